// Draws the programs' cube icons as PNG files for the icon theme and for the
// programs' built-in fallback:
//   draw-icons OUTPUT-DIR      writes OUTPUT-DIR/NxN/apps/NAME.png
//
// The large sizes follow the scalable drawing (data/icons/hicolor/scalable).
// The small ones are laid out on the pixel grid for each size: whole-pixel
// edges without smoothing, pips as solid squares, the lit front face's pips
// largest, so that the cube and its value read at 16 pixels.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Pip centres in the scalable drawing's coordinates.
struct Icon {
    const char *name;
    std::vector<QPointF> pips;
};

const Icon kIcons[] = {
    {"rondelay",
     {{70.5, 152.5}, {202.5, 128.5}, {157.5, 92.5}, {127.5, 62.5}, {37.5, 62.5}, {169.5, 20.5}, {82.5, 20.5}}},
    {"rondelay-adv",
     {{28.5, 104.5}, {112.5, 104.5}, {28.5, 152.5}, {112.5, 152.5}, {28.5, 194.5}, {112.5, 197.5}, {127.5, 62.5},
      {82.5, 20.5}, {202.5, 128.5}, {181.5, 110.5}, {157.5, 92.5}}},
};

// The scalable drawing's cube: front face and depth.
constexpr double kFrontLeft = 2.5, kFrontTop = 76.5, kFrontWidth = 140, kFrontHeight = 146, kDepth = 74;
// The front face's outermost pip rows and columns, as fractions of the face.
constexpr double kFrontPipFirst = 0.19, kFrontPipSpan = 0.6;

// A small size's cube on the pixel grid: the front face's outline from
// (left, top), `front` pixels wide and high, the back edges `depth` pixels
// up and to the right, edges `line` pixels thick; front pips `frontPip`
// pixels, the others `sidePip`.
struct Grid {
    int size, left, top, front, depth, line, frontPip, sidePip;
};

const Grid kGrids[] = {
    {16, 0, 5, 10, 5, 1, 3, 0},
    {22, 0, 7, 14, 7, 1, 3, 2},
    {24, 1, 7, 15, 7, 1, 3, 2},
    {32, 1, 10, 20, 10, 2, 4, 2},
};

enum class Face { Front, Top, Right };

// Where a pip of the scalable drawing lies: its face and its place on that
// face, u across and v down (or into the depth, for the top and right).
struct FacePlace {
    Face face;
    double u, v;
};

FacePlace facePlace(QPointF pip)
{
    if (pip.y() < kFrontTop) {
        const double t = (kFrontTop - pip.y()) / kDepth;
        return {Face::Top, (pip.x() - kFrontLeft - kDepth * t) / kFrontWidth, t};
    }
    if (pip.x() > kFrontLeft + kFrontWidth) {
        const double t = (pip.x() - kFrontLeft - kFrontWidth) / kDepth;
        return {Face::Right, t, (pip.y() - kFrontTop + kDepth * t) / kFrontHeight};
    }
    return {Face::Front, (pip.x() - kFrontLeft) / kFrontWidth, (pip.y() - kFrontTop) / kFrontHeight};
}

QImage drawLarge(const Icon &icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 235.0, size / 235.0);
    p.translate(7, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-7, 0, 235, 235), 16, 16);
    // Edges and pips keep two pixels' weight at the smaller of these sizes,
    // where the drawing's own would fade to grey.
    const double pixel = 235.0 / size;
    QPen edge(Qt::black, std::max(3.0, 2 * pixel));
    edge.setJoinStyle(Qt::MiterJoin);
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 76.5, 140, 146));
    p.drawLine(QPointF(2.5, 76.5), QPointF(76.5, 2.5));
    p.drawLine(QPointF(76.5, 2.5), QPointF(214.5, 2.5));
    p.drawLine(QPointF(214.5, 2.5), QPointF(214.5, 150.5));
    p.drawLine(QPointF(214.5, 150.5), QPointF(142.5, 222.5));
    p.drawLine(QPointF(142.5, 76.5), QPointF(214.5, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const double radius = std::max(8.5, 2.5 * pixel);
    for (const QPointF &pip : icon.pips)
        p.drawEllipse(pip, radius, radius);
    return image;
}

QImage drawSmall(const Icon &icon, const Grid &g)
{
    QImage image(g.size, g.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int l = g.left, t = g.top, f = g.front, d = g.depth;
    // The three faces white, then their edges.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QPoint outline[] = {{l, t}, {l + d, t - d}, {l + f + d, t - d}, {l + f + d, t + f - d},
                              {l + f, t + f}, {l, t + f}};
    p.drawPolygon(outline, 6);
    auto line = [&](int x1, int y1, int x2, int y2) {
        // Whole pixels along the line, `g.line` thick towards the cube.
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = x1 + (steps ? (x2 - x1) * i / steps : 0);
            const int y = y1 + (steps ? (y2 - y1) * i / steps : 0);
            image.setPixelColor(x, y, Qt::black);
            for (int k = 1; k < g.line; ++k) {
                if (x1 == x2)
                    image.setPixelColor(x + (x1 == l + f + d ? -k : k), y, Qt::black);
                else
                    image.setPixelColor(x, y + (y1 == t + f && y2 == t + f ? -k : k), Qt::black);
            }
        }
    };
    p.end();
    line(l, t, l + f, t);
    line(l, t + f, l + f, t + f);
    line(l, t, l, t + f);
    line(l + f, t, l + f, t + f);
    line(l, t, l + d, t - d);
    line(l + d, t - d, l + f + d, t - d);
    line(l + f, t, l + f + d, t - d);
    line(l + f + d, t - d, l + f + d, t + f - d);
    line(l + f + d, t + f - d, l + f, t + f);

    QPainter pips(&image);
    pips.setPen(Qt::NoPen);
    pips.setBrush(Qt::black);
    // The faces' insides, edges excluded.
    const double inner = f - g.line - 1;
    const auto frontPips = std::count_if(icon.pips.begin(), icon.pips.end(),
                                         [](QPointF pip) { return facePlace(pip).face == Face::Front; });
    for (const QPointF &pip : icon.pips) {
        const FacePlace at = facePlace(pip);
        double x = 0, y = 0;
        int side = g.sidePip;
        switch (at.face) {
        case Face::Front: {
            // The front pips' rows and columns spread over the face's inside,
            // kept off the edges where there is room; a lone pip is larger.
            const bool lone = frontPips == 1;
            side = lone ? g.frontPip : g.frontPip - 1;
            const int across = g.front - g.line;    // inside, between the side edges
            const int down = g.front - 2 * g.line + 1; // between the top and bottom edges
            auto spread = [&](double fraction, int room, int count) {
                const int margin = std::clamp((room - count * side - (count - 1)) / 2, 0, 1);
                const double at = lone ? 0.5 : std::clamp((fraction - kFrontPipFirst) / kFrontPipSpan, 0.0, 1.0);
                return margin + int(std::lround(at * (room - 2 * margin - side)));
            };
            pips.drawRect(l + g.line + spread(at.u, across, 2), t + g.line + spread(at.v, down, 3), side, side);
            continue;
        }
        case Face::Top: {
            const double depth = at.v * (d - g.line - 1);
            x = l + g.line + at.u * inner + depth + 1;
            y = t - 1 - depth;
            break;
        }
        case Face::Right: {
            const double depth = at.u * (d - g.line - 1);
            x = l + f + g.line + depth;
            y = t + g.line + at.v * inner - depth;
            break;
        }
        }
        if (side == 0)
            continue; // too small to read: the lit front face alone
        const int px = int(std::lround(x - side / 2.0 + 0.5));
        const int py = int(std::lround(y - side / 2.0 + 0.5));
        pips.drawRect(px, py, side, side);
    }
    return image;
}

bool save(const QImage &image, const QString &directory, int size, const char *name)
{
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
    QDir().mkpath(folder);
    const QString file = QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(name));
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-DIR\n", argv[0]);
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const Icon &icon : kIcons) {
        for (const Grid &grid : kGrids)
            ok = save(drawSmall(icon, grid), directory, grid.size, icon.name) && ok;
        for (const int size : {48, 64, 128, 256})
            ok = save(drawLarge(icon, size), directory, size, icon.name) && ok;
    }
    return ok ? 0 : 1;
}
