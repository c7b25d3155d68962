// Every window stays readable whatever colour scheme the desktop has: each
// caption, each box's text and the frame's line must stand out from what
// lies behind them, with the application's palette dark or high-contrast
// before the window is built, as a desktop's colour scheme sets it.

#include "contrast.h"
#include "programwindows.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A palette whose text colours are light, as dark desktop schemes have.
QPalette darkScheme()
{
    return QPalette(QColor(0x35, 0x35, 0x35));
}

// Yellow on black, as high-contrast schemes have.
QPalette highContrastScheme()
{
    const QColor black(Qt::black), yellow(Qt::yellow), grey(0x80, 0x80, 0x80);
    return QPalette(yellow, black, grey, grey, grey, yellow, Qt::white, black, black);
}

// How many pixels of `image` stand out from its commonest colour, the
// background, as text that can be read does (large text's 3:1).
int inkPixels(const QImage &image)
{
    const QRgb background = contrast::backgroundOf(image, image.rect());
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += contrast::ratio(image.pixel(x, y) | 0xff000000u, background) >= 3.0;
    return ink;
}

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void textStandsOut_data();
    void textStandsOut();
    void frameLineStandsOut_data() { textStandsOut_data(); }
    void frameLineStandsOut();
    void cleanup() { QApplication::setPalette(m_desktop); }

private:
    // The window of the row, built under the row's palette and shown.
    std::unique_ptr<QWidget> shownWindow();

    const QPalette m_desktop = QApplication::palette();
};

void TestPalette::textStandsOut_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPalette>("scheme");
    const auto kinds = programwindows::all();
    const std::pair<const char *, QPalette> schemes[] = {
        {"desktop", QApplication::palette()}, {"dark", darkScheme()}, {"high contrast", highContrastScheme()}};
    for (const auto &[schemeName, scheme] : schemes) {
        for (int i = 0; i < int(kinds.size()); ++i)
            QTest::addRow("%s, %s", kinds[std::size_t(i)].name, schemeName) << i << scheme;
    }
}

std::unique_ptr<QWidget> TestPalette::shownWindow()
{
    QFETCH(int, index);
    QFETCH(QPalette, scheme);
    QApplication::setPalette(scheme);
    auto window = programwindows::all()[std::size_t(index)].make();
    // Text in every box, as after a few rolls.
    for (textbox::TextBox *box : window->findChildren<textbox::TextBox *>())
        box->setText(QStringLiteral(" 4 2 6 1 5 3"));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestPalette::textStandsOut()
{
    const auto window = shownWindow();
    QVERIFY(window);
    const QImage shown = window->grab().toImage();
    int checked = 0;
    QStringList unreadable;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const programwindows::Caption caption = programwindows::captionOf(control);
        if (caption.text.trimmed().isEmpty())
            continue;
        const QRect room = QRect(control->mapTo(window.get(), caption.room.topLeft()), caption.room.size())
                               .intersected(window->rect());
        // The focus sink lies beyond the client area and is never seen.
        if (room.isEmpty())
            continue;
        const int ink = inkPixels(shown.copy(room));
        if (ink < 10)
            unreadable << QStringLiteral("\"%1\" in %2 (%3 pixels stand out)").arg(caption.text, control->objectName()).arg(ink);
        ++checked;
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("unreadable: ") + unreadable.join(QStringLiteral(", "))));
    QVERIFY2(checked >= 4, "too few captions found to check");
}

void TestPalette::frameLineStandsOut()
{
    const auto window = shownWindow();
    QVERIFY(window);
    const QImage shown = window->grab().toImage();
    const QList<QFrame *> frames = window->findChildren<QFrame *>(QStringLiteral("Frame1"));
    if (frames.isEmpty())
        QSKIP("this window has no frame");
    const QRect frame(frames.first()->mapTo(window.get(), QPoint(0, 0)), frames.first()->size());
    // The line's middle on the left edge against the window just outside it.
    const QPoint line(frame.left(), frame.center().y());
    const QRgb behind = shown.pixel(line - QPoint(2, 0));
    QVERIFY2(contrast::ratio(shown.pixel(line), behind) >= 3.0,
             qPrintable(QStringLiteral("the frame's line is %1 on %2")
                            .arg(QColor(shown.pixel(line)).name(), QColor(behind).name())));
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
