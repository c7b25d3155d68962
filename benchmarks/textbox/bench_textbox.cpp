// textbox::TextBox side by side with QPlainTextEdit, in one run, on a run-on
// list of " d" pairs as the windows write it: appending one value and
// repainting, replacing the text, one keystroke at the start, the middle
// and the end, the memory a list character costs, and the memory through
// pastes over the whole list and their undos; and, on ours alone, edits to
// one line of 5 MiB characters of right-to-left words against Latin ones.
// Prints the ratios of ours to stock, and of ours at each length to ours
// on an empty box. A keystroke's figure counts what it leaves for later
// too: the event loop runs until idle, the repaint and every pending timer
// done, before its time ends.

#include "textbox.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The size of the main window's list box.
constexpr int kWidth = 202;
constexpr int kHeight = 247;
// Room left below the capacity for the timed appends and keystrokes.
constexpr qsizetype kHeadroom = 20'000;
constexpr qsizetype kLargest = textbox::TextBox::kCapacity - kHeadroom;
const qsizetype kLengths[] = {0, 20'000, 2'000'000, kLargest};
// QPlainTextEdit re-lays out the whole paragraph on every change; at the
// largest length one setup alone outlasts the rest of the run, so it is
// left out.
constexpr qsizetype kStockLargest = 2'000'000;

QString runOn(qsizetype length)
{
    QString text;
    text.reserve(length);
    quint32 state = 12345;
    while (text.size() + 2 <= length) {
        state = state * 1103515245u + 12345u;
        text += u' ';
        text += QChar(u'1' + (state >> 16) % 6);
    }
    return text;
}

// Runs the event loop until nothing is left to do now: posted events (the
// repaint) and zero-interval timers (work deferred to idle time), however
// many rounds they take. Timers with an interval, the caret's blink, are
// not due and do not count.
void runUntilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
    }
}

const QString kReport = QStringLiteral(" 1: 5461\r\n 2: 5462\r\n 3: 5460\r\n 4: 5463\r\n 5: 5461\r\n 6: 5460");

// One face of a box for the benchmarks, on either kind.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual QWidget *widget() = 0;
    virtual void setText(const QString &text) = 0;
    virtual void append(const QString &tail) = 0;
    virtual void caretToEnd() = 0;
    // Puts the caret at pos and scrolls it into view.
    virtual void caretTo(qsizetype pos) = 0;
    virtual void selectAll() = 0;
    virtual void paste() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;

    void show()
    {
        widget()->resize(kWidth, kHeight);
        widget()->show();
        QCoreApplication::processEvents();
    }
    void render()
    {
        m_image.fill(Qt::white);
        widget()->render(&m_image);
    }
    void scrollToEnd(QScrollBar *bar) { bar->setValue(bar->maximum()); }

private:
    QImage m_image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
};

class Ours : public Subject
{
public:
    QWidget *widget() override { return &m_box; }
    void setText(const QString &text) override { m_box.setText(text); }
    void append(const QString &tail) override { m_box.append(tail); }
    void caretToEnd() override
    {
        m_box.setCursorPosition(m_box.length());
        scrollToEnd(m_box.verticalScrollBar());
    }
    void caretTo(qsizetype pos) override
    {
        m_box.setCursorPosition(pos);
        m_box.ensureVisible(pos);
    }
    void selectAll() override { m_box.selectAll(); }
    void paste() override { m_box.paste(); }
    void undo() override { m_box.undo(); }
    void redo() override { m_box.redo(); }

private:
    textbox::TextBox m_box;
};

// QPlainTextEdit set up as the windows' boxes were before.
class Stock : public Subject
{
public:
    Stock()
    {
        m_edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        m_edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QWidget *widget() override { return &m_edit; }
    void setText(const QString &text) override { m_edit.setPlainText(text); }
    void append(const QString &tail) override
    {
        QTextCursor end(m_edit.document());
        end.movePosition(QTextCursor::End);
        end.insertText(tail);
    }
    void caretToEnd() override
    {
        m_edit.moveCursor(QTextCursor::End);
        scrollToEnd(m_edit.verticalScrollBar());
    }
    void caretTo(qsizetype pos) override
    {
        QTextCursor cursor(m_edit.document());
        cursor.setPosition(int(pos));
        m_edit.setTextCursor(cursor);
        m_edit.ensureCursorVisible();
    }
    void selectAll() override { m_edit.selectAll(); }
    void paste() override { m_edit.paste(); }
    void undo() override { m_edit.undo(); }
    void redo() override { m_edit.redo(); }

private:
    QPlainTextEdit m_edit;
};

template <class Kind>
std::unique_ptr<Subject> filled(qsizetype length)
{
    auto subject = std::make_unique<Kind>();
    subject->show();
    subject->setText(runOn(length));
    subject->caretToEnd();
    subject->render();
    return subject;
}

template <class Kind>
void appendAndRepaint(benchmark::State &state, qsizetype length)
{
    auto subject = filled<Kind>(length);
    const QString value = QStringLiteral(" 4");
    for (auto _ : state) {
        subject->append(value);
        subject->render();
    }
}

template <class Kind>
void setReport(benchmark::State &state, qsizetype length)
{
    auto subject = filled<Kind>(length);
    const QString list = runOn(length);
    for (auto _ : state) {
        subject->setText(kReport);
        subject->render();
        state.PauseTiming();
        QCoreApplication::processEvents(); // what the event loop does after the repaint
        subject->setText(list);
        subject->render(); // the next click finds the box painted, its caches warm
        state.ResumeTiming();
    }
}

void pressKey(QWidget *target, Qt::Key key, const QString &text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// A keystroke at the start, the middle or the end of the list, with the
// repaint and whatever it left for the idle event loop.
template <class Kind>
void keystrokeAt(benchmark::State &state, qsizetype length, int where)
{
    auto subject = filled<Kind>(length);
    subject->caretTo(where == 0 ? 0 : where == 1 ? length / 2 : length);
    QWidget *target = subject->widget();
    target->setFocus();
    runUntilIdle();
    for (auto _ : state) {
        pressKey(target, Qt::Key_5, QStringLiteral("5"));
        runUntilIdle();
    }
}

template <class Kind>
void keystroke(benchmark::State &state, qsizetype length)
{
    keystrokeAt<Kind>(state, length, 2);
}

template <class Kind>
void keystrokeAtStart(benchmark::State &state, qsizetype length)
{
    keystrokeAt<Kind>(state, length, 0);
}

template <class Kind>
void keystrokeMidway(benchmark::State &state, qsizetype length)
{
    keystrokeAt<Kind>(state, length, 1);
}

template <class Kind>
void setWholeList(benchmark::State &state, qsizetype length)
{
    auto subject = filled<Kind>(0);
    const QString list = runOn(length);
    for (auto _ : state) {
        subject->setText(list);
        subject->render();
        state.PauseTiming();
        subject->setText(QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

qint64 residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

// The peak resident size since the last resetPeak().
qint64 peakResidentBytes()
{
    qint64 kib = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kib = std::atoll(line + 6);
        }
        std::fclose(f);
    }
    return kib * 1024;
}

void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

qint64 allocatedBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The list grown by simulation-sized appends, as the program grows it.
template <class Kind>
void memoryPerChar(benchmark::State &state, qsizetype length)
{
    const QString batch = runOn(65'534);
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 residentBefore = residentBytes();
        const qint64 allocatedBefore = allocatedBytes();
        {
            auto subject = filled<Kind>(0);
            qsizetype have = 0;
            while (have + batch.size() <= length) {
                subject->append(batch);
                have += batch.size();
            }
            subject->append(batch.left(length - have));
            subject->render();
            state.counters["resident_B_per_char"] = double(residentBytes() - residentBefore) / length;
            state.counters["allocated_B_per_char"] = double(allocatedBytes() - allocatedBefore) / length;
        }
    }
}

// A list of `length` characters, then, as a user might: `pastes` times
// select all and paste a list as long over it, undo every paste, redo
// every one. Records the process's peak resident size, less the two lists
// this benchmark keeps to paste, against the goal of 4 bytes a list
// character plus 64 MiB. The clipboard gets a copy of its own each time, as
// a paste from another program is, so that the box shares nothing with the
// two lists the measure leaves out.
template <class Kind>
void memoryThroughPastes(benchmark::State &state, qsizetype length, int pastes)
{
    const QString list = runOn(length);
    QString other = list;
    other.replace(u'1', u'2');
    for (auto _ : state) {
        auto subject = filled<Kind>(0);
        subject->setText(list);
        malloc_trim(0);
        resetPeak();
        for (int i = 0; i < pastes; ++i) {
            const QString &pasted = i % 2 ? list : other;
            QGuiApplication::clipboard()->setText(QString(pasted.constData(), pasted.size()));
            subject->selectAll();
            subject->paste();
            QCoreApplication::processEvents();
        }
        QGuiApplication::clipboard()->clear();
        for (int i = 0; i < pastes; ++i) {
            subject->undo();
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < pastes; ++i) {
            subject->redo();
            QCoreApplication::processEvents();
        }
        subject->render();
        const qint64 own = (list.capacity() + other.capacity()) * qint64(sizeof(QChar));
        state.counters["peak_MiB"] = double(peakResidentBytes() - own) / (1 << 20);
        state.counters["process_peak_MiB"] = double(peakResidentBytes()) / (1 << 20);
        state.counters["goal_MiB"] = double(4 * length + (qint64(64) << 20)) / (1 << 20);
    }
}

// A clipboard far longer than the capacity pasted into a list: refused.
void oversizedPaste(benchmark::State &state)
{
    auto subject = filled<Ours>(2'000'000);
    QGuiApplication::clipboard()->setText(QString(100'000'000, u'7'));
    malloc_trim(0);
    resetPeak();
    const qint64 before = residentBytes();
    for (auto _ : state) {
        subject->selectAll();
        subject->paste();
    }
    state.counters["peak_over_start_MiB"] = double(peakResidentBytes() - before) / (1 << 20);
    QGuiApplication::clipboard()->clear();
}

// A single line of 5 MiB characters: Latin words and numbers; words of
// Hebrew, Arabic and Latin letters and numbers, each right-to-left word in
// the place of a Latin word as long; and those with an emoji among them.
// The words are picked at random, or ten words are repeated, whose lines
// after an edit at the start need not meet the old ones again.
constexpr qsizetype kLongLine = 5 << 20;

enum class Words { Latin, Mixed, MixedEmoji };

QString longLine(Words kind, bool repeated)
{
    QStringList words = {
        QStringLiteral("shlm"), QStringLiteral("mrhba"), QStringLiteral("roll"), QStringLiteral("kubia"),
        QStringLiteral("42"), QStringLiteral("alam"), QStringLiteral("dice"), QStringLiteral("sfr"),
        QStringLiteral("ktab"), QStringLiteral("6"),
    };
    if (kind != Words::Latin) {
        words = {
            QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
            QStringLiteral("roll"), QStringLiteral("\u05E7\u05D5\u05D1\u05D9\u05D4"), QStringLiteral("42"),
            QStringLiteral("\u0639\u0627\u0644\u0645"), QStringLiteral("dice"), QStringLiteral("\u05E1\u05E4\u05E8"),
            QStringLiteral("\u0643\u062A\u0627\u0628"), QStringLiteral("6"),
        };
    }
    if (kind == Words::MixedEmoji)
        words.append(QStringLiteral("\U0001F3B2"));
    QString text;
    text.reserve(kLongLine + 8);
    quint32 state = 777;
    for (qsizetype w = 0; text.size() < kLongLine; ++w) {
        state = state * 1103515245u + 12345u;
        text += words[repeated ? w % words.size() : (state >> 16) % words.size()];
        text += u' ';
    }
    text.truncate(kLongLine);
    return text;
}

// The line pasted into an empty box, ten keys typed at its start, those
// keys undone and the paste undone: each with the repaint and the idle
// work it leaves.
void longLineEdits(benchmark::State &state, Words kind, bool repeated)
{
    const QString line = longLine(kind, repeated);
    double paste = 0, keys = 0, undoKeys = 0, undoPaste = 0;
    for (auto _ : state) {
        auto subject = filled<Ours>(0);
        QWidget *target = subject->widget();
        target->setFocus();
        QGuiApplication::clipboard()->setText(line);
        runUntilIdle();
        QElapsedTimer timer;
        timer.start();
        pressKey(target, Qt::Key_V, QString(), Qt::ControlModifier);
        runUntilIdle();
        paste += timer.nsecsElapsed() / 1e9;
        subject->caretTo(0);
        runUntilIdle();
        timer.restart();
        for (int i = 0; i < 10; ++i) {
            pressKey(target, Qt::Key_5, QStringLiteral("5"));
            runUntilIdle();
        }
        keys += timer.nsecsElapsed() / 1e9;
        timer.restart();
        pressKey(target, Qt::Key_Z, QString(), Qt::ControlModifier);
        runUntilIdle();
        undoKeys += timer.nsecsElapsed() / 1e9;
        timer.restart();
        pressKey(target, Qt::Key_Z, QString(), Qt::ControlModifier);
        runUntilIdle();
        undoPaste += timer.nsecsElapsed() / 1e9;
        QGuiApplication::clipboard()->clear();
    }
    const double n = double(state.iterations());
    state.counters["paste_s"] = paste / n;
    state.counters["ten_keys_s"] = keys / n;
    state.counters["undo_keys_s"] = undoKeys / n;
    state.counters["undo_paste_s"] = undoPaste / n;
}

// Console output plus a table of ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With --benchmark_repetitions the median stands for the runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            Figures &f = m_figures[run.run_name.function_name];
            if (f.fromMedian && !median)
                continue;
            f.fromMedian = median;
            f.micros = run.GetAdjustedRealTime(); // the unit is set to microseconds
            for (const auto &[name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }

    void printRatios() const
    {
        std::printf("\n%-18s %12s %14s %14s %12s %14s\n", "operation", "length", "ours (us)",
                    "stock (us)", "ours/stock", "ours/ours@0");
        for (const char *op : {"append2+repaint", "setText(report)", "keystroke+repaint",
                               "keystroke@start", "keystroke@middle", "setText(list)"}) {
            const double zero = micros(std::string(op) + "/ours/0");
            for (qsizetype length : kLengths) {
                const double ours = micros(name(op, "ours", length));
                const double stock = micros(name(op, "stock", length));
                if (ours < 0)
                    continue;
                std::printf("%-18s %12lld %14.2f ", op, (long long)length, ours);
                if (stock >= 0)
                    std::printf("%14.2f %12.4f ", stock, ours / stock);
                else
                    std::printf("%14s %12s ", "skipped", "-");
                if (zero > 0)
                    std::printf("%14.2f\n", ours / zero);
                else
                    std::printf("%14s\n", "-");
            }
        }
        std::printf("\n%-18s %12s %14s %14s\n", "memory (B/char)", "length", "resident", "allocated");
        for (const char *kind : {"ours", "stock"}) {
            for (qsizetype length : kLengths) {
                const auto it = m_figures.find(name("memory", kind, length));
                if (it == m_figures.end())
                    continue;
                std::printf("%-18s %12lld %14.3f %14.3f\n", kind, (long long)length,
                            it->second.counters.at("resident_B_per_char"),
                            it->second.counters.at("allocated_B_per_char"));
            }
        }
        std::printf("\n%-18s %12s %8s %14s %14s %14s %10s\n", "pastes+undos", "length", "pastes",
                    "process (MiB)", "peak (MiB)", "goal (MiB)", "peak/goal");
        for (const auto &[name, f] : m_figures) {
            if (name.rfind("pastes/", 0) != 0)
                continue;
            const double peak = f.counters.at("peak_MiB"), goal = f.counters.at("goal_MiB");
            std::printf("%-18s %12s %8s %14.1f %14.1f %14.1f %10.3f\n",
                        name.substr(7, name.find('/', 7) - 7).c_str(),
                        name.substr(name.find('/', 7) + 1, name.rfind('/') - name.find('/', 7) - 1).c_str(),
                        name.substr(name.rfind('/') + 1).c_str(), f.counters.at("process_peak_MiB"), peak,
                        goal, peak / goal);
        }
        for (const char *words : {"random", "repeated"}) {
            const auto latin = m_figures.find(std::string("longline/latin/") + words);
            if (latin == m_figures.end())
                continue;
            std::printf("\none line of 5 MiB chars, words %-8s %10s %12s %10s %12s %10s\n", words, "latin (s)",
                        "mixed (s)", "/latin", "+emoji (s)", "/latin");
            for (const char *counter : {"paste_s", "ten_keys_s", "undo_keys_s", "undo_paste_s"}) {
                const double a = latin->second.counters.at(counter);
                std::printf("%-38s %10.3f", counter, a);
                for (const char *kind : {"mixed", "emoji"}) {
                    const auto it = m_figures.find(std::string("longline/") + kind + "/" + words);
                    if (it == m_figures.end()) {
                        std::printf(" %12s %10s", "-", "-");
                        continue;
                    }
                    const double b = it->second.counters.at(counter);
                    std::printf(" %12.3f %10.2f", b, b / a);
                }
                std::printf("\n");
            }
        }
        if (const auto it = m_figures.find("paste(100M)/ours"); it != m_figures.end())
            std::printf("\nA 100,000,000-character paste into a 2,000,000-character list, refused: "
                        "%.1f ms, %.1f MiB resident above the start\n",
                        it->second.micros / 1000, it->second.counters.at("peak_over_start_MiB"));
        std::printf("\nPeak: the process's peak resident size less the two lists kept to paste.\n");
        std::printf("\nThe largest length is the capacity less %lld characters of room for the "
                    "timed appends; QPlainTextEdit is skipped there (its setup alone takes tens "
                    "of seconds).\n",
                    (long long)kHeadroom);
    }

    static std::string name(const char *op, const char *kind, qsizetype length)
    {
        return std::string(op) + "/" + kind + "/" + std::to_string(length);
    }

private:
    struct Figures
    {
        double micros = -1;
        bool fromMedian = false;
        std::map<std::string, double> counters;
    };
    double micros(const std::string &name) const
    {
        const auto it = m_figures.find(name);
        return it == m_figures.end() ? -1 : it->second.micros;
    }
    std::map<std::string, Figures> m_figures;
};

template <class Kind>
void registerAll(const char *kind, qsizetype largest)
{
    for (qsizetype length : {qsizetype(2'000'000), kLargest}) {
        if (length > largest)
            continue;
        benchmark::RegisterBenchmark(RatioReporter::name("memory", kind, length).c_str(),
                                     [length](benchmark::State &s) { memoryPerChar<Kind>(s, length); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // The same sequence on both at 2,000,000; ours also with the list at
    // 9,000,000 and 30 pastes, and at the largest length.
    struct PasteCase
    {
        qsizetype length;
        int pastes;
    };
    for (const PasteCase c : {PasteCase{2'000'000, 10}, PasteCase{9'000'000, 30}, PasteCase{kLargest, 10}}) {
        if (c.length > largest && c.length != 2'000'000)
            continue;
        const std::string name = "pastes/" + std::string(kind) + "/" + std::to_string(c.length) + "/"
                                 + std::to_string(c.pastes);
        benchmark::RegisterBenchmark(name.c_str(), [c](benchmark::State &s) {
            memoryThroughPastes<Kind>(s, c.length, c.pastes);
        })->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    using Fn = void (*)(benchmark::State &, qsizetype);
    struct Case
    {
        const char *op;
        Fn fn;
    };
    const Case cases[] = {
        {"append2+repaint", &appendAndRepaint<Kind>},
        {"setText(report)", &setReport<Kind>},
        {"keystroke+repaint", &keystroke<Kind>},
        {"keystroke@start", &keystrokeAtStart<Kind>},
        {"keystroke@middle", &keystrokeMidway<Kind>},
        {"setText(list)", &setWholeList<Kind>},
    };
    const bool stock = std::string(kind) == "stock";
    for (const Case &c : cases) {
        for (qsizetype length : kLengths) {
            if (length > largest)
                continue;
            const bool setsWhole = std::string(c.op).rfind("setText", 0) == 0;
            // Few iterations where one is slow or the setup of the next one
            // is; otherwise enough for a steady figure.
            qint64 iterations = 2000;
            if (length >= 2'000'000)
                iterations = stock ? 3 : (setsWhole ? 10 : 2000);
            else if (stock && length >= 20'000)
                iterations = 200;
            benchmark::RegisterBenchmark(RatioReporter::name(c.op, kind, length).c_str(),
                                         [fn = c.fn, length](benchmark::State &s) { fn(s, length); })
                ->Iterations(iterations)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A benchmark, not a program: it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // Warm the font caches, the style and the allocator, so the first
    // figures are not the dearest.
    for (auto *warm : {static_cast<Subject *>(new Ours), static_cast<Subject *>(new Stock)}) {
        warm->show();
        warm->setText(runOn(20'000));
        for (int i = 0; i < 500; ++i) {
            warm->append(QStringLiteral(" 4"));
            warm->render();
        }
        delete warm;
    }

    registerAll<Ours>("ours", kLargest);
    registerAll<Stock>("stock", kStockLargest);
    struct LongLineCase
    {
        const char *name;
        Words kind;
        bool repeated;
    };
    for (const LongLineCase c : {LongLineCase{"latin/random", Words::Latin, false},
                                 LongLineCase{"mixed/random", Words::Mixed, false},
                                 LongLineCase{"emoji/random", Words::MixedEmoji, false},
                                 LongLineCase{"latin/repeated", Words::Latin, true},
                                 LongLineCase{"mixed/repeated", Words::Mixed, true}}) {
        benchmark::RegisterBenchmark((std::string("longline/") + c.name).c_str(), [c](benchmark::State &s) {
            longLineEdits(s, c.kind, c.repeated);
        })->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RegisterBenchmark("paste(100M)/ours", &oversizedPaste)
        ->Iterations(10)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
