#pragma once

// Shared by the colour suites: how far one colour stands out from another,
// as accessibility guidelines measure it, and which colours an area of a
// grab shows.

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace contrast {

inline double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white).
inline double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Which pixels of an area, by their place in the image, a reading takes.
using PixelFilter = std::function<bool(int x, int y)>;

inline bool everyPixel(int, int)
{
    return true;
}

// The colour most of the pixels that `take` accepts in `area` show, or none
// where it accepts none; of colours shown equally often, the lowest value,
// so that a reading does not change from run to run with the hash's order.
inline std::optional<QRgb> commonest(const QImage &image, const QRect &area, const PixelFilter &take = everyPixel)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (take(x, y))
                counts[image.pixel(x, y) | 0xff000000u] += 1;
    std::optional<QRgb> most;
    int highest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest || (it.value() == highest && it.key() < *most)) {
            highest = it.value();
            most = it.key();
        }
    }
    return most;
}

// The colour most of the area shows: what lies behind the text on it.
inline QRgb backgroundOf(const QImage &image, const QRect &area)
{
    return commonest(image, area).value_or(0);
}

// The colour, among the pixels that `take` accepts in `area`, that stands
// out most from `behind`: the full colour of text or of a line drawn on it,
// whose smoothed edges lie between the two. None where every one of them is
// `behind`.
inline std::optional<QRgb> standingOut(const QImage &image, const QRect &area, QRgb behind,
                                       const PixelFilter &take = everyPixel)
{
    std::optional<QRgb> most;
    double highest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (!take(x, y) || pixel == behind)
                continue;
            if (const double r = ratio(pixel, behind); !most || r > highest) {
                highest = r;
                most = pixel;
            }
        }
    }
    return most;
}

} // namespace contrast
