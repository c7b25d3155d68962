#pragma once

// The pip board's model: which of the 21 pip spots are shown, and the face
// pattern table that ShowFace() follows. No widget here; PipBoard paints it.

#include "facedraw.h"
#include "twips.h"

#include <QPoint>
#include <QRectF>

#include <array>
#include <bitset>
#include <span>

namespace die {

enum class Face { Front, Top, Right };

// One pip spot: the face it lies on and its layout box, in twips from the
// host window's client area.
struct Spot {
    Face face;
    int boxLeft;
    int boxTop;
};

class PipModel
{
public:
    static constexpr int kSpotCount = 21;
    // Every spot's layout box is this size; the disc fills its height and is
    // centred across its width.
    static constexpr int kBoxWidthTwips = 495;
    static constexpr int kBoxHeightTwips = 255;

    static const std::array<Spot, kSpotCount> &spots() noexcept;

    // The disc of `spot` in the pixels of a cube picture whose top-left
    // corner stands at `pictureTwips` in the host window.
    static QRectF discRect(int spot, QPoint pictureTwips) noexcept;

    // The spots ShowFace() shows for `value`, in the order it shows them.
    static std::span<const int> pattern(FaceValue value) noexcept;

    // A board is created with every spot shown; its host clears it on load.
    PipModel() { m_shown.set(); }

    // Hides all 21 spots.
    void ClearPips() noexcept { m_shown.reset(); }

    // Shows the spots of the pattern for `value`, leaving every other spot
    // as it was. Values other than 1..5 show a six.
    void ShowFace(FaceValue value) noexcept;

    bool isShown(int spot) const { return m_shown.test(std::size_t(spot)); }
    int shownCount() const noexcept { return int(m_shown.count()); }

    // How many shown spots lie on `face`: the value the face shows.
    int pipsOn(Face face) const noexcept;

    friend bool operator==(const PipModel &, const PipModel &) = default;

private:
    std::bitset<kSpotCount> m_shown;
};

} // namespace die
