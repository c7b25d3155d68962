#pragma once

// Shared by the colour suites: how far one colour stands out from another,
// as accessibility guidelines measure it, and what lies behind the text of
// an area of a grab.

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <cmath>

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

// The colour most of the area shows: what lies behind the text on it.
inline QRgb backgroundOf(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            counts[image.pixel(x, y) | 0xff000000u] += 1;
    QRgb most = 0;
    int highest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return most;
}

} // namespace contrast
