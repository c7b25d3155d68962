#pragma once

// Twips, the unit of every place and size in the windows' layout tables:
// 1/1440 inch, so 15 twips make one pixel at 96 dots per inch. Qt lays out
// in device-independent pixels, which are that same pixel at scale 1, so
// this is the one place where twips become pixels; Qt scales the rest.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace die {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) noexcept
{
    // Every figure in the tables is a whole number of pixels; round the rest.
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A place and size from a layout table, in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const noexcept
    {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    }
};

constexpr QSize twipsToPixels(int width, int height) noexcept
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

} // namespace die
