#pragma once

// The pip board's model: which of the 21 pip spots are shown, and the face
// pattern table that ShowFace() follows. No widget here; PipBoard paints it.

#include "facedraw.h"
#include "twips.h"

#include <QPoint>
#include <QRectF>

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

namespace die {

namespace facepattern {

// The spots each value shows. Front value, then the companions on the top
// and right faces; no two of a row's three values add up to 7. Spots 9, 11,
// 16 and 18 are in no row.
inline constexpr int kOne[] = {3, 14, 20, 7, 8, 12, 13};            // 1, top 4, right 2
inline constexpr int kTwo[] = {0, 6, 10, 14, 15, 19, 20};           // 2, top 1, right 4
inline constexpr int kThree[] = {0, 3, 6, 7, 13, 17};               // 3, top 2, right 1
inline constexpr int kFour[] = {0, 1, 5, 6, 10, 14, 20};            // 4, top 1, right 2
inline constexpr int kFive[] = {0, 1, 3, 5, 6, 17, 7, 8, 12, 13};   // 5, top 4, right 1
inline constexpr int kSix[] = {0, 1, 2, 4, 5, 6, 7, 13, 14, 17, 20}; // 6, top 2, right 3

// The spots of a row go up together, as nothing is drawn in between: one
// mask a row, made from the table at compile time.
constexpr std::uint32_t maskOf(std::span<const int> row) noexcept
{
    std::uint32_t mask = 0;
    for (int spot : row)
        mask |= std::uint32_t(1) << spot;
    return mask;
}
inline constexpr std::array<std::uint32_t, 6> kMasks{
    maskOf(kOne), maskOf(kTwo), maskOf(kThree), maskOf(kFour), maskOf(kFive), maskOf(kSix),
};
// The mask for each value 0 to 7, so that showing a rolled face does not
// branch on the value: a branch that goes one way for a six and the other
// for the rest is mispredicted every few rolls.
inline constexpr std::array<std::uint32_t, 8> kMasksByValue{
    kMasks[5], kMasks[0], kMasks[1], kMasks[2], kMasks[3], kMasks[4], kMasks[5], kMasks[5],
};

constexpr std::uint32_t maskFor(FaceValue value) noexcept
{
    const auto index = std::uint16_t(value);
    return index < kMasksByValue.size() ? kMasksByValue[index] : kMasks[5];
}

} // namespace facepattern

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

    // A board is created with every spot shown; its host clears it on load.
    PipModel() { m_shown.set(); }

    // Hides all 21 spots.
    void ClearPips() noexcept { m_shown.reset(); }

    // Shows the spots of the pattern for `value`, leaving every other spot
    // as it was. Values other than 1..5 show a six.
    // Inline: a many-roll click shows a face a million times.
    void ShowFace(FaceValue value) noexcept
    {
        m_shown |= std::bitset<kSpotCount>(facepattern::maskFor(value));
    }

    bool isShown(int spot) const { return m_shown.test(std::size_t(spot)); }
    int shownCount() const noexcept { return int(m_shown.count()); }

    // How many shown spots lie on `face`: the value the face shows.
    int pipsOn(Face face) const noexcept;

    friend bool operator==(const PipModel &, const PipModel &) = default;

private:
    std::bitset<kSpotCount> m_shown;
};

} // namespace die
