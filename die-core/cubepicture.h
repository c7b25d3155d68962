#pragma once

// The cube picture beneath the pip spots: a blank cube seen from the front,
// a little from above and to the right. 221 x 235 pixels at scale 1, pure
// white with pure black strokes, drawn from its geometry at any scale so it
// stays crisp on a high-density screen.

#include <QImage>
#include <QSize>

namespace die {

inline constexpr QSize kCubePictureSize{221, 235};

// The picture for a device pixel ratio `scale`: its pixels are the device's,
// and its devicePixelRatio is `scale`, so it paints at 221 x 235 logical
// pixels. At scale 1 it is pixel-exact to the geometry.
QImage drawCubePicture(qreal scale = 1.0);

} // namespace die
