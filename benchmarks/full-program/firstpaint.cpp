// Preloaded into a program by bench_startup (LD_PRELOAD): at the end of the
// first paint of a top-level window it writes the time, CLOCK_MONOTONIC in
// nanoseconds, to standard output and ends the process at once. The program
// itself is unchanged, so the benchmark times it as it ships.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The window's children paint in the same pass; the timer runs
            // once that pass, and the flush to the screen, are done.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }
};

void installFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
