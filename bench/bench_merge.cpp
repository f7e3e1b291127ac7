// The merge over generated files: a file of N individuals (RW_BENCH_PEOPLE, 10,000 unless set;
// RW_BENCH_MANY_NAMES, below, for names as varied as a real tree's)
// matched against a project holding the same people with every fifth birth a year off and every
// seventh given name misspelt, through every stage; then the apply of every confirmed row with
// "Do not update main project record" off, so that each matched record is rewritten.
// RW_BENCH_THREADS sets the worker threads of the pair loops (one per usable processor unless
// set); RW_BENCH_EVERY_PAIR=1 scores every pair, the reference whose tables_digest the lookups
// must give too; RW_BENCH_STAGES=1 adds the seconds of each matching stage; RW_BENCH_MERGE_OPTIONS
// sets merge options as a settings text ("MeSO=1;MeTO=0": names by sound, the lowest threshold);
// RW_BENCH_TEMPLATE_NOTES=1 gives every individual a note record made from one of three
// templates (a census line, a burial, a baptism), so that every note shares most of its words
// with thousands of others; RW_BENCH_KEEP_FILES=DIR keeps the two files of the merge there.
#include "BenchMain.h"
#include "BenchSupport.h"
#include "GedcomGenerator.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/ApplyMerge.h"
#include "merge/Confirmation.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/MergeReport.h"
#include "merge/MergeSession.h"
#include "merge/PairComparison.h"
#include "merge/PendingUpdates.h"
#include "merge/SlotRecords.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <random>

#include <benchmark/benchmark.h>

namespace rw {
namespace {

const int People = qEnvironmentVariableIntValue("RW_BENCH_PEOPLE") > 0
                       ? qEnvironmentVariableIntValue("RW_BENCH_PEOPLE")
                       : 10'000;

// The generated file changed as another researcher's copy would be.
QString ChangedCopy(const QString& path)
{
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    // The generator ends its lines with a line feed alone.
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    int birth = 0, name = 0, note = 0;
    for (QString& line : lines) {
        if (line.startsWith(u"0 @N") && ++note % 9 == 0)
            line.replace(QStringLiteral(" the "), QStringLiteral(" a "));
        if (line.startsWith(u"1 NAME ") && ++name % 7 == 0 && line.size() > 9)
            line.insert(9, line[9]);
        if (line.startsWith(u"2 DATE ") && ++birth % 5 == 0) {
            static const QRegularExpression year(QStringLiteral("(\\d{4})$"));
            const auto m = year.match(line);
            if (m.hasMatch())
                line.replace(m.capturedStart(1), 4, QString::number(m.captured(1).toInt() + 1));
        }
    }
    const QString out = path + QStringLiteral(".copy.ged");
    QFile file(out);
    file.open(QIODevice::WriteOnly);
    file.write(lines.join(u'\n').toUtf8());
    return out;
}

// RW_BENCH_MANY_NAMES=1 gives each generated surname a thousand variants and each given name a
// hundred (three and two syllables added), so that a person's candidates are a few, as in a
// tree of many families, not every tenth person. The syllables keep the variants of one name
// equally long: none begins or ends another.
QString WithManyNames(const QString& path)
{
    if (qEnvironmentVariableIntValue("RW_BENCH_MANY_NAMES") <= 0)
        return path;
    static const char* const Syllables[] = {"ba", "ko", "ri", "mu", "se",
                                            "ta", "ne", "lo", "di", "fu"};
    std::mt19937 random(69);
    const auto variant = [&](int syllables) {
        QString out;
        for (int k = 0; k < syllables; ++k)
            out += QLatin1StringView(Syllables[random() % std::size(Syllables)]);
        return out;
    };
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (!line.startsWith(u"1 NAME "))
            continue;
        const qsizetype slash = line.indexOf(u'/');
        const qsizetype end = line.lastIndexOf(u'/');
        if (slash < 8 || end <= slash)
            continue;
        const QString given = line.mid(7, slash - 8) + variant(2);
        const QString surname = line.mid(slash + 1, end - slash - 1) + variant(3);
        line = QStringLiteral("1 NAME %1 /%2/").arg(given, surname);
    }
    const QString out = path + QStringLiteral(".names.ged");
    QFile file(out);
    file.open(QIODevice::WriteOnly);
    file.write(lines.join(u'\n').toUtf8());
    return out;
}

// Every individual's note record, from one of three templates filled with the person's name, a
// place, a year and a few numbers.
QString WithTemplateNotes(const QString& path)
{
    static const char* const Places[] = {"Springfield", "Oakham",    "Kingsbridge", "Ashford",
                                         "Millbrook",   "Thornbury", "Eastleigh",   "Hollins"};
    static const char* const Occupations[] = {"farmer", "weaver",    "labourer", "smith",
                                              "miller", "carpenter", "clerk"};
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    QStringList out, notes;
    std::mt19937 random(71);
    auto pick = [&](const auto& list) {
        return QLatin1StringView(list[random() % std::size(list)]);
    };
    for (const QString& line : lines) {
        if (line == u"0 TRLR")
            out += notes;
        out << line;
        if (!line.startsWith(u"1 NAME "))
            continue;
        const QString name = line.mid(7).remove(u'/');
        const int n = int(notes.size()) + 1;
        const int year = 1750 + int(random() % 150);
        QString text;
        switch (n % 3) {
        case 0:
            text = QStringLiteral("In the census of %1 %2 was living at %3 as a %4 aged %5 with "
                                  "%6 children in the household.")
                       .arg(year)
                       .arg(name, pick(Places), pick(Occupations))
                       .arg(20 + random() % 50)
                       .arg(random() % 9);
            break;
        case 1:
            text = QStringLiteral("%1 was buried in the churchyard of %2 on %3 May %4; the stone "
                                  "was raised by the family.")
                       .arg(name, pick(Places))
                       .arg(1 + random() % 28)
                       .arg(year);
            break;
        default:
            text = QStringLiteral("Baptised at %1 in %2: %3, child of a %4, the godparents "
                                  "named in the register.")
                       .arg(pick(Places))
                       .arg(year)
                       .arg(name, pick(Occupations));
        }
        out << QStringLiteral("1 NOTE @N%1@").arg(n);
        notes << QStringLiteral("0 @N%1@ NOTE %2").arg(n).arg(text);
    }
    const QString written = path + QStringLiteral(".notes.ged");
    QFile file(written);
    file.open(QIODevice::WriteOnly);
    file.write(out.join(u'\n').toUtf8());
    return written;
}

// The generated file with the variants the environment asks for.
QString BenchFile(int people)
{
    QString path = WithManyNames(bench::GeneratedGedcomFile(people));
    if (qEnvironmentVariableIntValue("RW_BENCH_TEMPLATE_NOTES") > 0)
        path = WithTemplateNotes(path);
    return path;
}

// A digest of every match row and project mark, to compare two runs by.
double TablesDigest(RecordStore& store, const MergeData& data)
{
    QByteArray text;
    for (MergeKind kind : MergeKinds) {
        for (Row r = 1; r <= data.tables.count(kind); ++r) {
            const MatchRow& row = data.tables.row(kind, r);
            const auto idOf = [&](Row p) { return RecordId(store.slot(0), kind, p); };
            text += QStringLiteral("%1 %2 %3 %4 %5 %6|%7\n")
                        .arg(r)
                        .arg(row.ProjectRow)
                        .arg(row.Score)
                        .arg(row.ShownScore)
                        .arg(row.ProjectYear)
                        .arg(CandidateIdsText(row.Candidates, idOf),
                             CandidateScoresText(kind, row.Candidates))
                        .toUtf8();
        }
        for (Row p = 1; p <= RecordCount(store.slot(0), kind); ++p)
            text += QByteArray::number(data.marks.hitOf(kind, p)) + ' ';
    }
    // 48 bits stand exactly in a double.
    return double(qHash(text, 0) & ((quint64(1) << 48) - 1));
}

// The times of a merge job's stages, by the steps it shows.
class StageTimes {
public:
    StageTimes()
    {
        progress.progress = [this](const QString& text, qint64, qint64 total) {
            if (total != 0)
                return; // the bar
            finish();
            label_ = text;
            timer_.start();
        };
    }
    void finish()
    {
        if (!label_.isEmpty())
            seconds[label_] += timer_.elapsed() / 1000.0;
        label_.clear();
    }
    ProjectProgress progress;
    std::map<QString, double> seconds;

private:
    QString label_;
    QElapsedTimer timer_;
};

// A project read from one file and an incoming file read into slot 1.
struct LoadedMerge {
    LoadedMerge(const QString& project, const QString& incoming) : store(context)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        reader.ReadGEDCOMFile(project);
        ReadIncomingFile(store, data, incoming);
    }
    RunContext context;
    RecordStore store;
    MergeData data;
};

// The peak resident size from here on (VmHWM, which /proc/self/clear_refs sets back to the
// resident size), so that each benchmark of one process has its own.
void ResetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double PeakResidentSinceResetMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return bench::PeakResidentMiB();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return bench::PeakResidentMiB();
}

// The match and score of every row of every kind, to compare two runs by.
using Matches = std::vector<std::pair<Row, qint16>>;

// One merge of `copy` into a project read from `original`: matched (scoring every pair when
// `everyPair`), every individual with a match confirmed, applied; the figures go to `state`.
Matches MatchAndApply(benchmark::State& state, const QString& original, const QString& copy,
                      const MergeOptions& mergeOptions, bool everyPair)
{
    QElapsedTimer total;
    total.start();
    LoadedMerge loaded(original, copy);
    RecordStore& store = loaded.store;
    MergeData& data = loaded.data;
    state.counters["loaded_rss_MiB"] = bench::ResidentMiB();
    StageTimes times;
    MergeJob job(times.progress);
    job.threads = qEnvironmentVariableIntValue("RW_BENCH_THREADS");
    QElapsedTimer timer;
    timer.start();
    bool matched = false;
    {
        // As in the editor, the matching's own tables go once it has run.
        MatchPipeline pipeline(store, data, mergeOptions, {}, job);
        pipeline.scoreEveryPair(everyPair);
        matched = pipeline.DoMergeMatches();
    }
    times.finish();
    if (qEnvironmentVariableIntValue("RW_BENCH_STAGES") > 0)
        for (const auto& [label, seconds] : times.seconds)
            state.counters[label.toStdString()] = seconds;
    state.counters["match_s"] = timer.elapsed() / 1000.0;
    state.counters["match_peak_rss_MiB"] = PeakResidentSinceResetMiB();
    state.counters["matched_rss_MiB"] = bench::ResidentMiB();
    state.counters["tables_digest"] = TablesDigest(store, data);
    Matches matches;
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data.tables.count(kind); ++r)
            matches.emplace_back(data.tables.row(kind, r).ProjectRow,
                                 data.tables.row(kind, r).Score);
    // The pairs that reached the threshold: what no lookup can do without.
    auto listed = [&](MergeKind kind) {
        qint64 count = 0;
        for (Row r = 1; r <= data.tables.count(kind); ++r)
            count += qint64(data.tables.row(kind, r).Candidates.size());
        return double(count);
    };
    state.counters["individual_candidates"] = listed(MergeKind::Indi);
    state.counters["source_candidates"] = listed(MergeKind::Source);
    state.counters["note_candidates"] = listed(MergeKind::Note);
    data.tables.DeriveGridFlags();
    qint32 confirmed = 0;
    for (Row r = 1; r <= data.tables.count(MergeKind::Indi); ++r) {
        MatchRow& row = data.tables.row(MergeKind::Indi, r);
        if (row.ProjectRow > 0) {
            row.ConfirmFlag = row.MatchFlag = 1;
            ++confirmed;
        }
    }
    timer.restart();
    ConfirmMergeDependencies(store, data);
    state.counters["confirm_s"] = timer.elapsed() / 1000.0;
    // The confirmation window's list of every locked row.
    timer.restart();
    DisplayContext display(store);
    const std::vector<PendingUpdate> pending =
        LoadPendingUpdates(display, data, FamilyNameOrder::HusbandFirst, {});
    state.counters["pending_list_s"] = timer.elapsed() / 1000.0;
    state.counters["pending_rows"] = double(pending.size());
    timer.restart();
    SettleAlternatives(data, {});
    ApplyOptions options;
    options.noUpdatePerfect = false;
    const ApplyResult applied = ApplyMergeToProject(store, data, options);
    state.counters["apply_s"] = timer.elapsed() / 1000.0;
    state.counters["applied_rss_MiB"] = bench::ResidentMiB();
    state.counters["matched"] = matched;
    state.counters["confirmed_individuals"] = confirmed;
    state.counters["rows_applied"] = applied.applied;
    state.counters["total_s"] = total.elapsed() / 1000.0;
    return matches;
}

void BM_MergeMatchAndApply(benchmark::State& state)
{
    const QString original = BenchFile(People);
    const QString copy = ChangedCopy(original);
    // RW_BENCH_KEEP_FILES=DIR keeps the two files there, to merge them with rwcli too.
    if (const QString keep = qEnvironmentVariable("RW_BENCH_KEEP_FILES"); !keep.isEmpty())
        for (const QString& file : {original, copy})
            QFile::copy(file, keep + u'/' + QFileInfo(file).fileName());
    MergeOptions mergeOptions;
    QString optionsError;
    if (!ReadMergeOptions(qEnvironmentVariable("RW_BENCH_MERGE_OPTIONS").replace(u';', u'\n'),
                          mergeOptions, optionsError)) {
        state.SkipWithError(optionsError.toStdString().c_str());
        return;
    }
    ResetPeakResident();
    for (auto _ : state) {
        try {
            MatchAndApply(state, original, copy, mergeOptions,
                          qEnvironmentVariableIntValue("RW_BENCH_EVERY_PAIR") > 0);
        } catch (const std::bad_alloc&) {
            state.SkipWithError("not enough memory for this merge");
        }
    }
    state.counters["peak_rss_MiB"] = PeakResidentSinceResetMiB();
}
BENCHMARK(BM_MergeMatchAndApply)->Iterations(1)->Unit(benchmark::kSecond);

// Template notes (a note each, as RW_BENCH_TEMPLATE_NOTES gives) at 2,000 and 8,000 people,
// looked up and then scored every pair, side by side: the run of every pair tells the share of
// rows whose match and score the lookup gave too (same_matches). Each run has its own peak
// (peak_rss_MiB) from the resident size it began at (begin_rss_MiB, what the runs before left):
// the lookups run first, the smaller first.
void BM_MergeTemplateNotes(benchmark::State& state)
{
    const int people = int(state.range(0));
    const bool everyPair = state.range(1) != 0;
    const QString original = WithTemplateNotes(bench::GeneratedGedcomFile(people));
    const QString copy = ChangedCopy(original);
    static std::map<int, Matches> lookedUp;
    state.counters["begin_rss_MiB"] = bench::ResidentMiB();
    ResetPeakResident();
    for (auto _ : state) {
        const Matches matches = MatchAndApply(state, original, copy, MergeOptions{}, everyPair);
        if (!everyPair) {
            lookedUp[people] = matches;
        } else if (const auto it = lookedUp.find(people);
                   it != lookedUp.end() && it->second.size() == matches.size()) {
            qsizetype same = 0;
            for (size_t k = 0; k < matches.size(); ++k)
                same += matches[k] == it->second[k];
            state.counters["same_matches"] =
                double(same) / double(std::max<size_t>(1, matches.size()));
        }
    }
    state.counters["peak_rss_MiB"] = PeakResidentSinceResetMiB();
}
BENCHMARK(BM_MergeTemplateNotes)
    ->ArgNames({"people", "every_pair"})
    ->Args({2000, 0})
    ->Args({8000, 0})
    ->Args({2000, 1})
    ->Args({8000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The shapes real files reach, each merged with itself, matched and applied: one person with
// `size` families (a wife each), one family of `size` children, one person whose note has `size`
// lines, a line of `size` generations whose last child is the first one's father, `size`
// families of a husband alone each (men of a few dozen names, married in thirty years), and a
// couple's `size` sons each with a family of his own and a son. The sons' shape is also merged
// with another copy that lost every twentieth son (with his family and his son) and has every
// seventh son's name misspelt and every fifth son born a year later.
enum class Shape { Spouses, Children, NoteLines, Loop, Husbands, Sons };

QString ShapeText(Shape shape, int size, bool otherCopy = false)
{
    QString out = QStringLiteral("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n");
    auto person = [&](int i, const QString& name, QChar sex, int year) {
        out += QStringLiteral("0 @I%1@ INDI\n1 NAME %2\n1 SEX %3\n1 BIRT\n2 DATE %4\n")
                   .arg(i)
                   .arg(name, sex)
                   .arg(year);
    };
    switch (shape) {
    case Shape::Spouses:
        person(1, QStringLiteral("Adam /Many/"), u'M', 1800);
        for (int f = 1; f <= size; ++f)
            out += QStringLiteral("1 FAMS @F%1@\n").arg(f);
        for (int f = 1; f <= size; ++f) {
            person(f + 1, QStringLiteral("Wife%1 /Other%2/").arg(f).arg(f % 97), u'F',
                   1780 + f % 40);
            out += QStringLiteral("1 FAMS @F%1@\n0 @F%1@ FAM\n1 HUSB @I1@\n1 WIFE @I%2@\n")
                       .arg(f)
                       .arg(f + 1);
        }
        break;
    case Shape::Children:
        person(1, QStringLiteral("Father /Many/"), u'M', 1780);
        out += QStringLiteral("1 FAMS @F1@\n");
        person(2, QStringLiteral("Mother /Many/"), u'F', 1782);
        out += QStringLiteral("1 FAMS @F1@\n");
        for (int c = 1; c <= size; ++c) {
            person(c + 2, QStringLiteral("Child%1 /Many/").arg(c), c % 2 ? u'M' : u'F',
                   1800 + c % 97);
            out += QStringLiteral("1 FAMC @F1@\n");
        }
        out += QStringLiteral("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n");
        for (int c = 1; c <= size; ++c)
            out += QStringLiteral("1 CHIL @I%1@\n").arg(c + 2);
        break;
    case Shape::NoteLines:
        person(1, QStringLiteral("Scribe /Long/"), u'M', 1800);
        out += QStringLiteral("1 NOTE The diary begins.\n");
        for (int l = 1; l <= size; ++l)
            out += QStringLiteral("2 CONT Day %1: rain at %2, the mill stood still.\n")
                       .arg(l)
                       .arg(l % 24);
        break;
    case Shape::Loop:
        // Person i is the child of family i, whose husband is person i + 1; the last family's
        // husband is person 1.
        for (int i = 1; i <= size; ++i) {
            person(i, QStringLiteral("Gen%1 /Loop/").arg(i), u'M', 1900 - i % 300);
            out += QStringLiteral("1 FAMC @F%1@\n").arg(i);
            if (i > 1)
                out += QStringLiteral("1 FAMS @F%1@\n").arg(i - 1);
            else
                out += QStringLiteral("1 FAMS @F%1@\n").arg(size);
        }
        for (int f = 1; f <= size; ++f)
            out += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 CHIL @I%3@\n")
                       .arg(f)
                       .arg(f % size + 1)
                       .arg(f);
        break;
    case Shape::Sons: {
        person(1, QStringLiteral("Father /Root/"), u'M', 1780);
        out += QStringLiteral("1 FAMS @F1@\n");
        person(2, QStringLiteral("Mother /Root/"), u'F', 1782);
        out += QStringLiteral("1 FAMS @F1@\n");
        QString families = QStringLiteral("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n");
        QString own;
        for (int k = 1; k <= size; ++k) {
            if (otherCopy && k % 20 == 7)
                continue;
            const QString given =
                otherCopy && k % 7 == 3 ? QStringLiteral("Sonn%1") : QStringLiteral("Son%1");
            person(2 * k + 1, given.arg(k) + QStringLiteral(" /Root/"), u'M',
                   1800 + k % 97 + (otherCopy && k % 5 == 0));
            out += QStringLiteral("1 FAMC @F1@\n1 FAMS @F%1@\n").arg(k + 1);
            person(2 * k + 2, QStringLiteral("Grandson%1 /Root/").arg(k), u'M', 1830 + k % 97);
            out += QStringLiteral("1 FAMC @F%1@\n").arg(k + 1);
            families += QStringLiteral("1 CHIL @I%1@\n").arg(2 * k + 1);
            own += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 CHIL @I%3@\n")
                       .arg(k + 1)
                       .arg(2 * k + 1)
                       .arg(2 * k + 2);
        }
        out += families + own;
        break;
    }
    case Shape::Husbands:
        for (int f = 1; f <= size; ++f) {
            person(f, QStringLiteral("Man%1 /Alone%2/").arg(f % 7).arg(f % 5), u'M', 1780 + f % 30);
            out += QStringLiteral("1 FAMS @F%1@\n0 @F%1@ FAM\n1 HUSB @I%1@\n1 MARR\n2 DATE %2\n")
                       .arg(f)
                       .arg(1800 + f % 30);
        }
        break;
    }
    return out + QStringLiteral("0 TRLR\n");
}

void BM_MergeShape(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const int size = int(state.range(1));
    const bool changed = state.range(2) != 0;
    static QTemporaryDir dir;
    auto written = [&](bool otherCopy) {
        const QString path = dir.filePath(
            QStringLiteral("shape-%1-%2-%3.ged").arg(state.range(0)).arg(size).arg(otherCopy));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(ShapeText(shape, size, otherCopy).toUtf8());
        return path;
    };
    const QString path = written(false);
    const QString incoming = changed ? written(true) : path;
    ResetPeakResident();
    for (auto _ : state) {
        LoadedMerge loaded(path, incoming);
        RecordStore& store = loaded.store;
        MergeData& data = loaded.data;
        StageTimes times;
        MergeJob job(times.progress);
        job.threads = qEnvironmentVariableIntValue("RW_BENCH_THREADS");
        QElapsedTimer timer;
        timer.start();
        {
            MatchPipeline pipeline(store, data, MergeOptions{}, {}, job);
            state.counters["matched"] = pipeline.DoMergeMatches();
        }
        times.finish();
        if (qEnvironmentVariableIntValue("RW_BENCH_STAGES") > 0)
            for (const auto& [label, seconds] : times.seconds)
                state.counters[label.toStdString()] = seconds;
        state.counters["match_s"] = timer.elapsed() / 1000.0;
        timer.restart();
        data.tables.DeriveGridFlags();
        ConfirmMergeDependencies(store, data);
        SettleAlternatives(data, {});
        const ApplyResult applied = ApplyMergeToProject(store, data, ApplyOptions{});
        state.counters["apply_s"] = timer.elapsed() / 1000.0;
        state.counters["rows_applied"] = applied.applied;
    }
    state.counters["peak_rss_MiB"] = PeakResidentSinceResetMiB();
}
// Each shape at a size and at four times it.
BENCHMARK(BM_MergeShape)
    ->ArgNames({"shape", "size", "changed"})
    ->Args({int(Shape::Spouses), 5000, 0})
    ->Args({int(Shape::Spouses), 20000, 0})
    ->Args({int(Shape::Children), 10000, 0})
    ->Args({int(Shape::Children), 40000, 0})
    ->Args({int(Shape::NoteLines), 2500, 0})
    ->Args({int(Shape::NoteLines), 10000, 0})
    ->Args({int(Shape::Loop), 1250, 0})
    ->Args({int(Shape::Loop), 5000, 0})
    ->Args({int(Shape::Husbands), 5000, 0})
    ->Args({int(Shape::Husbands), 20000, 0})
    ->Args({int(Shape::Sons), 1250, 0})
    ->Args({int(Shape::Sons), 5000, 0})
    ->Args({int(Shape::Sons), 1250, 1})
    ->Args({int(Shape::Sons), 5000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A pair lined up, made into lines, coloured and shown, once an iteration.
void ComparePair(benchmark::State& state, const ComparedPair& pair)
{
    RunContext context;
    RecordStore store(context);
    MergeData data;
    for (auto _ : state) {
        PairComparison c(store, data, pair);
        qint64 coloured = 0;
        for (qsizetype k : ShownLines(c.lines(), false))
            coloured += c.colours(k).merge != CellColour::None;
        benchmark::DoNotOptimize(coloured);
        benchmark::DoNotOptimize(ShownLines(c.lines(), true).size());
    }
}

// A pair of 5,000-line (10,000-line) records: 1,250 (2,500) events of four lines, every tenth
// date differing and every twentieth event only on one side; lined up, made into lines,
// coloured and shown.
void BM_CompareLargePair(benchmark::State& state)
{
    const int events = int(state.range(0));
    auto record = [events](bool incoming) {
        QString text =
            incoming ? QStringLiteral("0 @#I1@ INDI\r\n") : QStringLiteral("0 @I1@ INDI\r\n");
        for (int e = 0; e < events; ++e) {
            if (e % 20 == (incoming ? 3 : 7))
                continue;
            const int year = 1800 + e % 150 + (incoming && e % 10 == 0 ? 1 : 0);
            text += QStringLiteral("1 EVEN\r\n2 TYPE Census %1\r\n2 DATE %2\r\n2 PLAC Town %3\r\n")
                        .arg(e)
                        .arg(year)
                        .arg(e % 40);
        }
        return text;
    };
    ComparePair(state, {MergeKind::Indi, 1, 1, record(true), record(false), false});
}
BENCHMARK(BM_CompareLargePair)->Arg(1250)->Arg(2500)->Unit(benchmark::kMillisecond);

// A family of 1,250 (5,000) children against a copy that lost every 20th, renumbered every
// 30th, added one after every 40th and moved a few far (alias mode: a child is the same by its
// identifier): lined up, made into lines, coloured and shown.
void BM_CompareChildrenPair(benchmark::State& state)
{
    const int children = int(state.range(0));
    auto record = [children](bool copy) {
        QString text = QStringLiteral("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n");
        QStringList lines;
        for (int c = 0; c < children; ++c) {
            if (copy && c % 20 == 7)
                continue;
            lines
                << QStringLiteral("1 CHIL @%1%2@\r\n").arg(copy && c % 30 == 11 ? 'D' : 'C').arg(c);
            if (copy && c % 40 == 13)
                lines << QStringLiteral("1 CHIL @N%1@\r\n").arg(c);
        }
        if (copy)
            for (qsizetype k = 0; k + 1000 < lines.size(); k += 1000)
                lines.swapItemsAt(k + 100, k + 900);
        return text + lines.join(QString());
    };
    ComparePair(state, {MergeKind::Fam, 1, 1, record(false), record(true), true});
}
BENCHMARK(BM_CompareChildrenPair)->Arg(1250)->Arg(5000)->Unit(benchmark::kMillisecond);

// The merge report's individuals page over a merge of RW_BENCH_PEOPLE x 10 individuals
// (100,000 unless set) into a project of as many: every line named and its project match named,
// sorted by score; then a confirmation toggle on one line, which is all a release costs.
void BM_ReportPage(benchmark::State& state)
{
    const int people = People * 10;
    const QString file = bench::GeneratedGedcomFile(people);
    RunContext context;
    RecordStore store(context);
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    GedcomReader reader(store, load);
    reader.ReadGEDCOMFile(file);
    ProjectState project;
    MergeSession session(context, store, project);
    ReadIncomingFile(store, session.data(), file);
    MatchTables& tables = session.tables();
    const Row count = RecordCount(store.slot(1), MergeKind::Indi);
    tables.resize(MergeKind::Indi, count);
    for (Row r = 1; r <= count; ++r) {
        MatchRow& row = tables.row(MergeKind::Indi, r);
        row.ProjectRow = r % 10 == 0 ? 0 : r;
        row.Score = row.ShownScore = qint16(r % 101);
    }
    DisplayContext display(store);
    MergeReport report(session, display);
    double fill = 0, toggle = 0;
    for (auto _ : state) {
        report.page(MergeKind::Indi).built = false;
        QElapsedTimer timer;
        timer.start();
        report.build(MergeKind::Indi);
        fill = timer.nsecsElapsed() / 1e6;
        timer.restart();
        report.releaseOnConfirm(MergeKind::Indi, 5, false);
        toggle = timer.nsecsElapsed() / 1e6;
    }
    state.counters["lines"] = double(report.page(MergeKind::Indi).lines.size());
    state.counters["fill_ms"] = fill;
    state.counters["toggle_ms"] = toggle;
}
BENCHMARK(BM_ReportPage)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace rw

int main(int argc, char** argv)
{
    return rw::bench::RunBenchmarks(argc, argv);
}
