// The bare Qt program that bench_startup measures Rondelay Adv against: one
// QLabel window of the main window's size, shown, and the event loop.

#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Pipcaster Program"));
    label.resize(506, 470);
    label.show();
    return app.exec();
}
