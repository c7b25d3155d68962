#include "pipmodel.h"

namespace die {

const std::array<Spot, PipModel::kSpotCount> &PipModel::spots() noexcept
{
    // The boxes are not on an exact grid: spot 6 sits 45 twips below spot 5,
    // and spot 10 45 twips above spots 9 and 11.
    static constexpr std::array<Spot, kSpotCount> table{{
        {Face::Front, 450, 2205},  //  0 top-left
        {Face::Front, 1710, 2205}, //  1 top-right
        {Face::Front, 450, 2925},  //  2 middle-left
        {Face::Front, 1080, 2925}, //  3 centre
        {Face::Front, 1710, 2925}, //  4 middle-right
        {Face::Front, 450, 3555},  //  5 bottom-left
        {Face::Front, 1710, 3600}, //  6 bottom-right
        {Face::Top, 1935, 1575},   //  7 front-right
        {Face::Top, 585, 1575},    //  8 front-left
        {Face::Top, 2250, 1260},   //  9 middle-right
        {Face::Top, 1665, 1215},   // 10 centre
        {Face::Top, 900, 1260},    // 11 middle-left
        {Face::Top, 2565, 945},    // 12 back-right
        {Face::Top, 1260, 945},    // 13 back-left
        {Face::Right, 3060, 2565}, // 14 bottom-back
        {Face::Right, 2430, 3285}, // 15 bottom-front
        {Face::Right, 3060, 1935}, // 16 middle-back
        {Face::Right, 2745, 2295}, // 17 centre
        {Face::Right, 2430, 2700}, // 18 middle-front
        {Face::Right, 3060, 1395}, // 19 top-back
        {Face::Right, 2385, 2025}, // 20 top-front
    }};
    return table;
}

QRectF PipModel::discRect(int spot, QPoint pictureTwips) noexcept
{
    const Spot &s = spots()[std::size_t(spot)];
    const QPointF boxTopLeft(s.boxLeft - pictureTwips.x(), s.boxTop - pictureTwips.y());
    // The disc is as wide as the box is high, centred across the box.
    constexpr double inset = (kBoxWidthTwips - kBoxHeightTwips) / 2.0;
    const QPointF discTopLeft = boxTopLeft + QPointF(inset, 0);
    constexpr double diameter = kBoxHeightTwips;
    return QRectF(discTopLeft / kTwipsPerPixel, QSizeF(diameter, diameter) / kTwipsPerPixel);
}

int PipModel::pipsOn(Face face) const noexcept
{
    int count = 0;
    for (int spot = 0; spot < kSpotCount; ++spot)
        count += isShown(spot) && spots()[std::size_t(spot)].face == face;
    return count;
}

} // namespace die
