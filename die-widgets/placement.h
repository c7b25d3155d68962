#pragma once

// Where a top-level window goes when it is first shown: its frame, title bar
// included, centred on the screen's available area. A frame larger than the
// area keeps its top-left corner, and so the title bar, on the screen and
// shows as much of the rest as fits.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace die {

constexpr QPoint framePosition(QSize frame, QRect available) noexcept
{
    const int x = available.left() + std::max(0, (available.width() - frame.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - frame.height()) / 2);
    return QPoint(x, y);
}

} // namespace die
