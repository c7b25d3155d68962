#include "cubepicture.h"

#include <QColor>
#include <QPainter>

#include <cmath>

namespace die {

namespace {

// A stroke that runs along the picture's axes: the inclusive ranges of
// pixel columns and rows that it covers at scale 1.
struct AxisStroke {
    int left, right, top, bottom;
};

// The nine visible edges. Six run along the axes, 3 pixels thick: the front
// square's four sides, the top face's back edge and the right face's back
// edge.
constexpr AxisStroke kAxisStrokes[] = {
    {1, 3, 75, 223},     // front, left side
    {141, 143, 75, 223}, // front, right side
    {1, 143, 75, 77},    // front, top side
    {1, 143, 221, 223},  // front, bottom side
    {75, 215, 1, 3},     // top face, back edge
    {213, 215, 1, 151},  // right face, back edge
};

// The three receding edges run at 45 degrees, 4 pixels wide in each row.
// For a row whose vertical centre is at y, the stroke covers x from
// edge(y) - 4 to edge(y) on its outer right side, or from edge(y) to
// edge(y) + 4 on its outer left side. The rows are inclusive ranges.
struct RecedingStroke {
    int firstRow, lastRow;
    bool outerLeft;
    double (*edge)(double y);
};

constexpr RecedingStroke kRecedingStrokes[] = {
    // front square's top-left corner (1, 75) to the top face's back-left (75, 1)
    {1, 75, true, [](double y) { return 76.5 - y; }},
    // front square's top-right corner (143, 75) to the top-back corner (215, 1):
    // 72 across for 74 down, so its outer edge is a touch steeper than 45 degrees
    {1, 75, false, [](double y) { return 144.0 + (75.5 - y) * 72.0 / 74.0; }},
    // front square's bottom-right corner (143, 223) to the bottom-back corner (215, 151)
    {151, 223, false, [](double y) { return 144.0 + (223.5 - y); }},
};

constexpr double kRecedingWidth = 4.0;

} // namespace

QImage drawCubePicture(qreal scale)
{
    const auto device = [scale](double logical) { return int(std::lround(logical * scale)); };

    QImage image(device(kCubePictureSize.width()), device(kCubePictureSize.height()), QImage::Format_RGB32);
    image.fill(Qt::white);

    // Filled in device pixels, not painted with a pen, so each stroke covers
    // whole pixels: no grey edges at any scale.
    QPainter painter(&image);
    const auto fill = [&](int x0, int x1, int y0, int y1) {
        if (x1 > x0 && y1 > y0)
            painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), Qt::black);
    };

    for (const AxisStroke &s : kAxisStrokes)
        fill(device(s.left), device(s.right + 1), device(s.top), device(s.bottom + 1));

    for (const RecedingStroke &s : kRecedingStrokes) {
        for (int row = device(s.firstRow); row < device(s.lastRow + 1); ++row) {
            const double y = (row + 0.5) / scale;
            const double edge = s.edge(y);
            const double from = s.outerLeft ? edge : edge - kRecedingWidth;
            fill(device(from), device(from + kRecedingWidth), row, row + 1);
        }
    }
    painter.end();

    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace die
