// The datasheet set of a person with 10,000 descendants (a spouse and three children to every
// family, generation by generation), one sheet each, into one PDF on each back end. Target:
// under 5 s.
#include "core/RunContext.h"
#include "datasheets/Datasheets.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "report/options/ReportOptions.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <deque>

namespace rw::bench {
namespace {

// I1 and his descendants: every descendant of the first `descendants` born marries and has
// three children, breadth first.
QString DescendantTree(int descendants)
{
    // 0 in famc or fams means no family. That works because both vectors begin with an unused
    // element, so real numbers start at 1 and equal the ids in the file.
    struct Person {
        bool male;
        int famc = 0, fams = 0;
    };
    std::vector<Person> people{{true}, {true}}; // from 1
    struct Family {
        int husband, wife;
        std::vector<int> children;
    };
    std::vector<Family> families{{0, 0, {}}};
    std::deque<int> queue{1};
    // born counts children only, not spouses. I1 marries I2 as F1 and has I3, I4 and I5; I3 then
    // marries I6 as F2. Each round takes one person from the queue and adds at least one child, so
    // front() never meets an empty queue.
    for (int born = 0; born < descendants;) {
        const int parent = queue.front();
        queue.pop_front();
        const int spouse = int(people.size());
        people.push_back({!people[size_t(parent)].male});
        const int fam = int(families.size());
        const bool male = people[size_t(parent)].male;
        families.push_back({male ? parent : spouse, male ? spouse : parent, {}});
        people[size_t(parent)].fams = people[size_t(spouse)].fams = fam;
        // The second test cuts the last family short: 10,000 children need 3334 families, the last
        // with one child, which makes 13,335 people with the spouses.
        for (int k = 0; k < 3 && born < descendants; ++k, ++born) {
            const int child = int(people.size());
            people.push_back({k % 2 == 0, fam});
            families[size_t(fam)].children.push_back(child);
            queue.push_back(child);
        }
    }
    QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n");
    for (size_t i = 1; i < people.size(); ++i) {
        const Person& p = people[i];
        // arg fills both places of %1, so the number appears in the id and in the name. Birth
        // years follow the number rather than the generation and repeat after 300 people.
        text += QStringLiteral("0 @I%1@ INDI\n1 NAME Person%1 /Line/\n1 SEX %2\n1 BIRT\n2 DATE %3\n"
                               "2 PLAC Leeds, Yorkshire, England\n")
                    .arg(i)
                    .arg(p.male ? u'M' : u'F')
                    .arg(1700 + int(i % 300));
        // Spouses have no parents here and so get no FAMC line; descendants still waiting in the
        // queue at the end get no FAMS line.
        if (p.famc)
            text += QStringLiteral("1 FAMC @F%1@\n").arg(p.famc);
        if (p.fams)
            text += QStringLiteral("1 FAMS @F%1@\n").arg(p.fams);
    }
    for (size_t f = 1; f < families.size(); ++f) {
        text += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 WIFE @I%3@\n1 MARR\n2 DATE 1750\n")
                    .arg(f)
                    .arg(families[f].husband)
                    .arg(families[f].wife);
        for (const int child : families[f].children)
            text += QStringLiteral("1 CHIL @I%1@\n").arg(child);
    }
    return text + QStringLiteral("0 TRLR\n");
}

void BM_TenThousandDescendantsSet(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString ged = dir.filePath(QStringLiteral("descendants.ged"));
    QFile file(ged);
    if (!file.open(QIODevice::WriteOnly) || file.write(DescendantTree(10000).toUtf8()) < 0) {
        state.SkipWithError("cannot write the tree");
        return;
    }
    // Closing flushes the buffered text, so the reader finds the whole file on disk.
    file.close();
    RunContext context;
    RecordStore store(context);
    GedcomLoad load;
    GedcomReader reader(store, load, nullptr, nullptr);
    if (!reader.ReadGEDCOMFile(ged)) {
        state.SkipWithError("cannot read the tree");
        return;
    }
    DisplayContext d(store);
    ReportOptions options;
    EditorSettings settings;
    settings.DatasheetIndiEarlier = 0;
    // The tree goes nine generations below I1: eight full ones hold 3 + 9 + 27 and so on to 6561,
    // together 9840 children, and the last 160 are in the ninth. A larger tree may need a higher
    // figure.
    settings.DatasheetIndiLater = 11;
    DatasheetOutcome outcome;
    for (auto _ : state) {
        DatasheetOutput output;
        output.file = dir.filePath(QStringLiteral("set.pdf"));
        output.engine = int(state.range(0));
        outcome = MakeDatasheets(d, options, settings, DatasheetCommand::IndividualSet,
                                 store.GetITableInd(u"I1"), output);
    }
    // Checked after the loop, so a set that failed to write is reported as an error and not as a
    // fast run.
    if (!outcome.written)
        state.SkipWithError("the set was not written");
    state.counters["sheets"] = outcome.sheets;
}
// Each engine is a separate run of the function, with its own folder, tree file and store; reading
// the tree falls outside the timed loop.
BENCHMARK(BM_TenThousandDescendantsSet)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace rw::bench

// The painter's back end needs the graphical application (fonts), without a display as well.
int main(int argc, char** argv)
{
    // Set before the application object, whose constructor picks the platform plugin; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until main returns, so it is there for all the runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
