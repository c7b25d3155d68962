// The yardstick bench_startup measures Rondelay Adv against: Rondelay Adv's
// main window as a plain Qt Widgets program would build it, with stock
// widgets only. The same size, the same kinds and number of controls at the
// same places, the same captions, and the same font families and sizes
// through the same substitutions, so that what is left between the two is
// what our own classes cost at start.

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

// Places in twips, as in Rondelay Adv's layout table; 15 twips a pixel.
QRect twips(int left, int top, int width, int height)
{
    const auto pixels = [](int t) { return (t + 7) / 15; };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QFont sansSerif(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

template <class Widget>
Widget *place(Widget *widget, const QRect &where, const QFont &font)
{
    widget->setGeometry(where);
    widget->setFont(font);
    return widget;
}

// A white picture of the cube's size with a few black lines, shown at its
// natural size as a stock program shows an image.
QPixmap cubePicture()
{
    QPixmap picture(221, 235);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawPolygon(QPolygon({{2, 60}, {150, 60}, {218, 2}, {70, 2}}));
    painter.drawRect(2, 60, 148, 172);
    painter.drawLine(150, 232, 218, 174);
    painter.drawLine(218, 174, 218, 2);
    return picture;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});

    QWidget window;
    window.setWindowTitle(QStringLiteral("     Pipcaster by Orvandel"));
    window.setFixedSize(506, 470);
    window.setFont(sansSerif(11));
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    const QFont font = sansSerif(18);

    auto *focusSink = new QPushButton(QStringLiteral("Command1"), &window);
    focusSink->setGeometry(twips(8100, 5715, 825, 555));

    auto *frame = new QGroupBox(&window);
    frame->setGeometry(twips(450, 4365, 6990, 2625));
    place(new QPushButton(QStringLiteral("Roll "), frame), twips(720, 675, 1545, 510), font);
    place(new QLabel(QStringLiteral("Value :"), frame), twips(360, 225, 1050, 420), font);
    place(new QLabel(frame), twips(1305, 180, 1500, 420), font);
    place(new QRadioButton(QStringLiteral("Roll Once"), frame), twips(3150, 450, 1590, 375), font);

    QFont titleFont(QStringLiteral("Comic Sans MS"));
    titleFont.setPixelSize(21);
    titleFont.setUnderline(true);
    place(new QLabel(QStringLiteral("Pipcaster Program"), &window), twips(270, 45, 3705, 600), titleFont)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *image = new QLabel(&window);
    image->setGeometry(twips(270, 765, 3315, 3525));
    image->setPixmap(cubePicture());
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    place(new QLabel(QStringLiteral("Output Values:"), &window), twips(4230, 135, 1995, 420), font)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *list = new QPlainTextEdit(&window);
    list->setGeometry(twips(4275, 585, 3030, 3705));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    place(new QRadioButton(QStringLiteral("Roll for                times"), &window),
          twips(3555, 5310, 3435, 465), font);
    auto *count = place(new QLineEdit(&window), twips(4815, 5310, 1005, 420), font);
    count->setText(QStringLiteral("0"));
    count->setAlignment(Qt::AlignCenter);

    place(new QPushButton(QStringLiteral("Clear List"), &window), twips(1170, 5670, 1545, 510), font);
    place(new QPushButton(QStringLiteral("Simulation"), &window), twips(1170, 6300, 1545, 510), font);
    place(new QPushButton(QStringLiteral("Exit"), &window), twips(4500, 6255, 1545, 510), font);

    focusSink->setFocus();
    window.show();
    return app.exec();
}
