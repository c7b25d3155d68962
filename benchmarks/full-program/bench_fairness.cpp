// What the fairness window costs on a full list: ten million values (the
// 20 million characters a list box holds) read from the list's text,
// tallied, tested and drawn, against a plain pass over the same text that
// only adds up its digits.

#include "fairnesswindow.h"
#include "fonts.h"
#include "independencestats.h"
#include "listvalues.h"
#include "sequencetally.h"

#include "ratioreporter.h"

#include <QApplication>
#include <QPixmap>

#include <random>

namespace {

constexpr std::size_t kValues = 10'000'000;

const QString &fullList()
{
    static const QString text = [] {
        std::mt19937 generator(13);
        std::uniform_int_distribution<int> face(1, 6);
        QString list;
        list.reserve(2 * qsizetype(kValues));
        for (std::size_t i = 0; i < kValues; ++i) {
            list += QLatin1Char(' ');
            list += QChar(u'0' + face(generator));
        }
        return list;
    }();
    return text;
}

// The baseline: one pass over the text, adding up the digits.
void PlainPass(benchmark::State &state)
{
    const QString &text = fullList();
    for (auto _ : state) {
        unsigned long long sum = 0;
        for (QChar c : text)
            sum += c.unicode() - u' ';
        benchmark::DoNotOptimize(sum);
    }
}

void ReadList(benchmark::State &state)
{
    const QString &text = fullList();
    for (auto _ : state) {
        fairness::FaceValues values = fairness::listValues(text);
        benchmark::DoNotOptimize(values.data());
    }
}

void TallyAndTest(benchmark::State &state)
{
    const fairness::FaceValues values = fairness::listValues(fullList());
    for (auto _ : state) {
        const fairness::SequenceTally tally = fairness::tallySequence(values);
        const fairness::IndependenceStats stats(tally);
        benchmark::DoNotOptimize(stats.verdict());
    }
}

// What the user waits for when the window shows a full list: reading the
// list, every figure, and painting the whole window once.
void AnalyseAndDraw(benchmark::State &state)
{
    fairness::FairnessWindow window;
    window.setScopes({fairness::Scope::MainList});
    window.show();
    QPixmap picture(window.size());
    for (auto _ : state) {
        window.setContents({{}, std::make_shared<const fairness::FaceValues>(fairness::listValues(fullList()))});
        window.render(&picture);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    die::installFontSubstitutions();
    fullList();

    benchmark::RegisterBenchmark("PlainPass", PlainPass)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadList", ReadList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TallyAndTest", TallyAndTest)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AnalyseAndDraw", AnalyseAndDraw)->Unit(benchmark::kMillisecond);
    return runWithRatios(argc, argv,
                         {{"ReadList", "PlainPass"}, {"TallyAndTest", "PlainPass"}, {"AnalyseAndDraw", "PlainPass"}});
}
