// What a user waits for: a click of Roll in the main window, a simulation
// batch and a keystroke typed into a list, each from the event to the
// repainted window, at list lengths from empty to 20,000,000 characters.
// The same work is also timed with Qt's stock QPlainTextEdit and QLabel
// doing what the window's controls do, and the ratios printed at the end.
//
//     build/benchmarks/bench_clicks

#include "facedraw.h"
#include "form1.h"
#include "form2.h"
#include "fonts.h"
#include "ratioreporter.h"
#include "textbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <type_traits>

using rondelayadv::Form1;

namespace {

QString runOnList(qsizetype characters)
{
    QString list;
    list.reserve(characters);
    for (qsizetype i = 0; i < characters / 2; ++i)
        list += QStringLiteral(" 4");
    return list;
}

// Paints `window` as the screen would after an event.
void repaint(QWidget &window, QImage &canvas)
{
    QPainter painter(&canvas);
    window.render(&painter);
}

template <class T>
T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

void MainWindowClick(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    const auto rolls = state.range(1);
    Form1 window;
    window.show();
    QImage canvas(window.size(), QImage::Format_RGB32);
    child<QRadioButton>(window, "Option1(1)")->click();
    child<QLineEdit>(window, "txtINP")->setText(QString::number(rolls));
    auto *list = child<textbox::TextBox>(window, "txtOP");
    auto *roll = child<QPushButton>(window, "cmdRoll");
    const QString before = runOnList(listLength);
    QElapsedTimer clock;
    qint64 clickNanoseconds = 0;
    list->setText(before);
    for (auto _ : state) {
        // A full list stays as it is; any other is set back.
        if (list->length() != before.size()) {
            state.PauseTiming();
            list->setText(before);
            repaint(window, canvas);
            state.ResumeTiming();
        }
        clock.start();
        roll->click();
        clickNanoseconds += clock.nsecsElapsed();
        repaint(window, canvas);
    }
    // How much of it the click's handler takes; the rest is the repaint.
    state.counters["click us"] = double(clickNanoseconds) / 1000.0 / double(state.iterations());
    state.counters["rolls/s"] = benchmark::Counter(double(rolls) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The least a many-roll click can cost: for every roll a clock read, a
// reseed, a draw and the two characters of the value stored, into a buffer
// allocated for the whole click.
void FloorLoop(benchmark::State &state)
{
    const auto rolls = state.range(0);
    for (auto _ : state) {
        const auto store = std::make_unique_for_overwrite<char16_t[]>(std::size_t(2 * rolls));
        char16_t *out = store.get();
        for (qint64 i = 0; i < rolls; ++i) {
            die::ReseedFromClock();
            const die::FaceValue value = die::DrawFace();
            *out++ = u' ';
            *out++ = char16_t(u'0' + value);
        }
        benchmark::DoNotOptimize(store.get());
        benchmark::ClobberMemory();
    }
}

// The same single roll done with Qt's stock box: the main window with a
// QPlainTextEdit in place of its list, taking the caption and the two
// characters a roll writes, then the same repaint.
void StockClick(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    Form1 window;
    auto *ours = child<textbox::TextBox>(window, "txtOP");
    auto *list = new QPlainTextEdit(&window);
    list->setGeometry(ours->geometry());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // as the window's list shows it
    ours->hide();
    auto *label = child<QLabel>(window, "Label1");
    window.show();
    QImage canvas(window.size(), QImage::Format_RGB32);
    list->setPlainText(runOnList(listLength));
    repaint(window, canvas);
    int value = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral(" %1").arg(++value % 6 + 1);
        label->setText(text);
        QTextCursor end(list->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        repaint(window, canvas);
    }
}

void SimulationBatch(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    rondelayadv::Form2 window;
    window.show();
    QImage canvas(window.size(), QImage::Format_RGB32);
    child<QLineEdit>(window, "txtINP")->setText(QStringLiteral("32767"));
    auto *list = child<textbox::TextBox>(window, "txtOP");
    auto *report = child<textbox::TextBox>(window, "Text1");
    auto *roll = child<QPushButton>(window, "cmdRoll");
    const QString before = runOnList(listLength);
    for (auto _ : state) {
        state.PauseTiming();
        list->setText(before);
        report->setText(QString());
        repaint(window, canvas);
        state.ResumeTiming();
        roll->click();
        repaint(window, canvas);
    }
}

template <class Box>
void Keystroke(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    QWidget window;
    window.resize(506, 470);
    auto *box = new Box(&window);
    box->setGeometry(285, 39, 202, 247);
    // The list's scroll bar is always shown; painting it is most of a
    // repaint, so the stock box must show it too.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.show();
    QImage canvas(window.size(), QImage::Format_RGB32);
    if constexpr (std::is_same_v<Box, QPlainTextEdit>)
        box->setPlainText(runOnList(listLength));
    else
        box->setText(runOnList(listLength));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    repaint(window, canvas);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_5);
        repaint(window, canvas);
        // Take the digit back, so every box types into the same text however
        // many iterations it runs.
        state.PauseTiming();
        QTest::keyClick(box, Qt::Key_Backspace);
        repaint(window, canvas);
        state.ResumeTiming();
    }
}

void StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<Form1>();
        window->show();
        QImage canvas(window->size(), QImage::Format_RGB32);
        repaint(*window, canvas);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void ListMemory(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    for (auto _ : state) {
        Form1 window;
        window.show();
        QImage canvas(window.size(), QImage::Format_RGB32);
        repaint(window, canvas);
        const long base = residentBytes();
        child<textbox::TextBox>(window, "txtOP")->setText(runOnList(listLength));
        repaint(window, canvas);
        state.counters["bytes/char"] = double(residentBytes() - base) / double(listLength);
    }
}

void StockListMemory(benchmark::State &state)
{
    const qsizetype listLength = state.range(0);
    for (auto _ : state) {
        QPlainTextEdit box;
        box.resize(202, 247);
        box.show();
        QImage canvas(box.size(), QImage::Format_RGB32);
        const long base = residentBytes();
        box.setPlainText(runOnList(listLength));
        QPainter painter(&canvas);
        box.render(&painter);
        state.counters["bytes/char"] = double(residentBytes() - base) / double(listLength);
    }
}

// The largest leaves room under the capacity for a whole simulation batch.
constexpr qint64 kLengths[] = {0, 20'000, 2'000'000, 19'900'000};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    die::installFontSubstitutions();

    for (qint64 length : kLengths) {
        benchmark::RegisterBenchmark("MainWindowClick/1", MainWindowClick)->Args({length, 1})->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("SimulationBatch", SimulationBatch)->Arg(length)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Keystroke/TextBox", Keystroke<textbox::TextBox>)->Arg(length)->Unit(benchmark::kMicrosecond);
    }
    for (qint64 length : {qint64(0), qint64(20'000), qint64(2'000'000)}) {
        benchmark::RegisterBenchmark("StockClick", StockClick)->Arg(length)->Unit(benchmark::kMicrosecond)->Iterations(20);
        benchmark::RegisterBenchmark("Keystroke/QPlainTextEdit", Keystroke<QPlainTextEdit>)->Arg(length)->Unit(benchmark::kMicrosecond)->Iterations(20);
    }
    // A full list takes no more values; its clicks must cost what an empty
    // list's do.
    constexpr qint64 kFull = textbox::TextBox::kCapacity;
    benchmark::RegisterBenchmark("MainWindowClick/1", MainWindowClick)->Args({kFull, 1})->Unit(benchmark::kMicrosecond);
    for (qint64 length : {qint64(0), kFull})
        benchmark::RegisterBenchmark("MainWindowClick/1000000", MainWindowClick)->Args({length, 1'000'000})->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FloorLoop", FloorLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MainWindowClick/max", MainWindowClick)
        ->Args({0, qint64(Form1::kMaxRollsPerClick)})->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("StartUp", StartUp)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListMemory", ListMemory)->Arg(19'900'000)->Iterations(1);
    benchmark::RegisterBenchmark("StockListMemory", StockListMemory)->Arg(2'000'000)->Iterations(1);

    RatioReporter::Pairs pairs;
    for (qint64 length : {qint64(0), qint64(20'000), qint64(2'000'000)}) {
        const std::string n = std::to_string(length);
        pairs.push_back({"MainWindowClick/1/" + n + "/1", "StockClick/" + n + "/iterations:20"});
        pairs.push_back({"Keystroke/TextBox/" + n, "Keystroke/QPlainTextEdit/" + n + "/iterations:20"});
    }
    for (qint64 length : kLengths) {
        const std::string n = std::to_string(length);
        pairs.push_back({"MainWindowClick/1/" + n + "/1", "MainWindowClick/1/0/1"});
        pairs.push_back({"SimulationBatch/" + n, "SimulationBatch/0"});
        pairs.push_back({"Keystroke/TextBox/" + n, "Keystroke/TextBox/0"});
    }
    const std::string full = std::to_string(kFull);
    pairs.push_back({"MainWindowClick/1/" + full + "/1", "MainWindowClick/1/0/1"});
    pairs.push_back({"MainWindowClick/1000000/" + full + "/1000000", "MainWindowClick/1000000/0/1000000"});
    pairs.push_back({"MainWindowClick/1000000/0/1000000", "FloorLoop/1000000"});
    return runWithRatios(argc, argv, pairs);
}
