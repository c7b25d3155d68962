#include "programicon.h"

#include <QIconEngine>

#include <optional>

namespace die {

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};

class ProgramIconEngine : public QIconEngine
{
public:
    explicit ProgramIconEngine(const QString &name) : m_name(name) {}

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : kSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }

    // `size` is in device pixels already: QIcon has scaled the request by
    // the screen's pixel ratio before it reaches the engine.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawings().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QString iconName() override { return m_name; }
    QString key() const override { return QStringLiteral("die::ProgramIconEngine"); }
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    // The drawings built into the program. The icon theme is not asked:
    // Qt asks for every size as it creates the X11 window, before the
    // first paint, and a lookup reads the theme's whole index; task bars
    // and docks find a themed icon through the desktop file themselves.
    const QIcon &drawings()
    {
        if (!m_drawings) {
            m_drawings.emplace();
            for (const int size : kSizes)
                m_drawings->addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(m_name),
                                    QSize(size, size));
        }
        return *m_drawings;
    }

    QString m_name;
    std::optional<QIcon> m_drawings;
};

} // namespace

QIcon programIcon(const QString &name)
{
    return QIcon(new ProgramIconEngine(name));
}

} // namespace die
