// What a program tells the desktop about itself when it starts: the name
// of its desktop file, so that task bars pair its windows with its menu
// entry, and its window icon, the cube drawn for each small size.

#include "program.h"

#include <QIcon>
#include <QImage>
#include <QTest>

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void namesItsDesktopFile();
    void windowIconHasTheSmallSizes_data();
    void windowIconHasTheSmallSizes();
    void windowIconHasNoOtherSize();
};

void TestProgramStart::namesItsDesktopFile()
{
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("rondelay-adv"));
}

void TestProgramStart::windowIconHasTheSmallSizes_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64})
        QTest::addRow("%d px", size) << size;
}

void TestProgramStart::windowIconHasTheSmallSizes()
{
    QFETCH(int, size);
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // In device pixels: up to twice the size on a screen of twice the
    // density (the largest built-in drawing is 64 pixels), never more.
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.width(), image.height());
    QVERIFY2(image.width() >= size && image.width() <= size * qApp->devicePixelRatio(),
             qPrintable(QStringLiteral("%1 pixels wide").arg(image.width())));
    // Drawn for this size: solid black edges and pips on white faces, a
    // good share of the picture, not a faint scaled-down outline.
    int black = 0, white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && pixel.value() < 40)
                ++black;
            else if (pixel.alpha() == 255 && pixel.value() > 215)
                ++white;
        }
    }
    const int pixels = image.width() * image.height();
    QVERIFY2(black * 100 >= pixels * 12, qPrintable(QStringLiteral("%1 black pixels").arg(black)));
    QVERIFY2(white * 10 >= pixels * 3, qPrintable(QStringLiteral("%1 white pixels").arg(white)));
}

// The X11 platform copies every size the icon offers into each window's
// icon property, and window managers drop one as large as the biggest
// drawing would make it.
void TestProgramStart::windowIconHasNoOtherSize()
{
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(QApplication::windowIcon().availableSizes(), expected);
}

int main(int argc, char **argv)
{
    die::Application app("rondelay-adv");
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programstart.moc"
