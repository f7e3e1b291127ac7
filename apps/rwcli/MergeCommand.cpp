// merge: the matching of a merge, from a project (or a GEDCOM file read as one) and an incoming
// GEDCOM file, one line per incoming record: its tag, its identifier, the project identifier it
// is matched to ("-" for none) and the score the report shows, separated by tabs. With --apply,
// every match the report's first view confirms is applied, with the records it points to (a
// matched one into its project record when the scores confirm the match, or a family's when its
// members do; else as a new record, which standard error names), and the merged project is
// written to a new file; the project itself is never changed. Once the matching has taken a
// second, its stages go to standard error as it reaches them.
#include "Batch.h"

#include "merge/ApplyMerge.h"
#include "merge/BatchConfirmation.h"
#include "merge/Confirmation.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/SlotRecords.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "weave/ProjectRecognition.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <new>
#include <unistd.h>
#include <vector>

namespace rw::cli {

namespace {

MergeOptions ReadOptionsFile(const QString& path)
{
    MergeOptions options;
    if (path.isEmpty())
        return options;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CommandFailure{QStringLiteral("%1: the merge options cannot be read").arg(path)};
    QString error;
    if (!ReadMergeOptions(QString::fromUtf8(file.readAll()), options, error))
        throw CommandFailure{path + QStringLiteral(": ") + error};
    return options;
}

// The stages of the matching as the progress window names them, a line each, from the first
// stage reached after a second (a short merge says nothing). On a terminal the line of the
// stage under way ends in how far it came.
class StageLines {
public:
    StageLines() : terminal_(isatty(fileno(stderr)) != 0)
    {
        clock_.start();
        hooks_.progress = [this](const QString& text, qint64 done, qint64 total) {
            if (!text.isEmpty())
                reached(text);
            else if (terminal_ && total > 0 && !shown_.isEmpty())
                advanced(int(done * 100 / total));
        };
    }
    ~StageLines()
    {
        if (terminal_ && !shown_.isEmpty())
            std::fputs("\n", stderr);
    }
    const ProjectProgress& progress() const { return hooks_; }

private:
    void reached(const QString& stage)
    {
        if (stage == shown_ || clock_.elapsed() < 1000)
            return;
        std::fprintf(stderr,
                     terminal_ && !shown_.isEmpty() ? "\nrwcli merge: %s" : "rwcli merge: %s",
                     qPrintable(stage));
        if (!terminal_)
            std::fputs("\n", stderr);
        std::fflush(stderr);
        shown_ = stage;
        percent_ = -1;
    }
    void advanced(int percent)
    {
        if (percent == percent_)
            return;
        percent_ = percent;
        std::fprintf(stderr, "\rrwcli merge: %s %d%%", qPrintable(shown_), percent);
        std::fflush(stderr);
    }

    bool terminal_;
    QElapsedTimer clock_;
    QString shown_;    // the stage last written
    int percent_ = -1; // how far it came, as last written
    ProjectProgress hooks_;
};

void PrintRows(RecordStore& store, const MergeData& data)
{
    QTextStream out(stdout);
    for (MergeKind kind : MergeKinds) {
        const QString tag = KindTag(kind);
        for (Row r = 1; r <= data.tables.count(kind); ++r) {
            const MatchRow& row = data.tables.row(kind, r);
            // Private notes and sources travel with the record that holds them.
            if (IsPrivate(RecordId(store.slot(1), kind, r)))
                continue;
            out << tag << '\t'
                << WithoutPrefix(RecordId(store.slot(1), kind, r), data.MergeIdPrefix) << '\t';
            if (row.ProjectRow > 0)
                out << RecordId(store.slot(0), kind, row.ProjectRow).toString() << '\t'
                    << row.ShownScore;
            else
                out << "-\t0";
            out << '\n';
        }
    }
}

// The declined matches on standard error, the first few by name.
QString DeclinedMatchesLine(RecordStore& store, const MergeData& data,
                            const std::vector<TakenAlong>& declined)
{
    constexpr qsizetype MaxShown = 5;
    if (declined.empty())
        return {};
    QStringList shown;
    for (const TakenAlong& t : declined) {
        if (shown.size() == MaxShown)
            break;
        shown << QStringLiteral("%1 %2, not into %3 (%4%)")
                     .arg(KindTag(t.kind),
                          WithoutPrefix(RecordId(store.slot(1), t.kind, t.row), data.MergeIdPrefix),
                          RecordId(store.slot(0), t.kind, t.projectRow).toString())
                     .arg(t.score);
    }
    const qsizetype count = qsizetype(declined.size());
    const QString what =
        count == 1 ? QStringLiteral("1 match that the scores do not confirm came in as a new "
                                    "record, as a confirmed record points to it: ")
                   : QStringLiteral("%1 matches that the scores do not confirm came in as new "
                                    "records, as confirmed records point to them: ")
                         .arg(count);
    return what + shown.join(QStringLiteral("; ")) +
           (count > MaxShown ? QStringLiteral(" ...") : QString());
}

int Merge(const QStringList& args)
{
    const QString usage =
        QStringLiteral("merge PROJECT.rtwv INCOMING.ged [--options FILE] [--apply OUT.rtwv]");
    const Arguments parsed =
        ParseArguments(args, {QStringLiteral("options"), QStringLiteral("apply")}, 2, usage);
    const QString& projectPath = parsed.positional[0];
    const QString& incomingPath = parsed.positional[1];
    const MergeOptions options = ReadOptionsFile(parsed.option(QStringLiteral("options")));
    const QString outPath = parsed.option(QStringLiteral("apply"));
    if (!outPath.isEmpty())
        RequireWriteTarget(
            outPath, {{projectPath, IsProjectFile(projectPath) ? "project file" : "GEDCOM file"},
                      {incomingPath, "incoming file"},
                      {parsed.option(QStringLiteral("options")), "merge options file"}});
    if (IsProjectFile(incomingPath))
        throw CommandFailure{
            QFileInfo(projectPath).canonicalFilePath() ==
                    QFileInfo(incomingPath).canonicalFilePath()
                ? QStringLiteral("%1 is the project itself; merge a GEDCOM file into it")
                      .arg(incomingPath)
                : QStringLiteral("%1 is a project file; merge a GEDCOM file").arg(incomingPath)};
    Batch batch;
    if (IsProjectFile(projectPath)) {
        batch.loadProject(projectPath, false);
    } else {
        QString encoding;
        ReadGedcomFile(batch, "merge", projectPath, encoding);
        batch.project.ProjectEncoding = ProjectEncodingNamed(QStringLiteral("utf16"));
    }
    RecordStore& store = batch.store;
    MergeData data;
    const IncomingRead read = ReadIncomingFile(store, data, incomingPath);
    if (!read.ok) {
        if (!HoldsGedcomText(incomingPath))
            throw CommandFailure{QStringLiteral("%1: not a GEDCOM file").arg(incomingPath)};
        throw CommandFailure{read.message};
    }
    QTextStream err(stderr);
    for (const QString& notice : read.notices)
        err << incomingPath << ": " << notice << '\n';
    const qint64 projectSize = MergedRecordCount(store, 0);
    if (projectSize > 0 && MergedRecordCount(store, 1) > 10 * projectSize)
        err << incomingPath << ": the incoming file holds more than ten times the records of the "
            << "project; most of it will come in as new records\n";
    err.flush(); // before the stages, which go to standard error themselves
    {
        StageLines stages;
        MergeJob job(stages.progress());
        job.threads = options.threads;
        // The matching's own tables go once it has run, before the apply needs room.
        MatchPipeline pipeline(store, data, options, {}, job);
        if (!pipeline.DoMergeMatches())
            throw CommandFailure{QStringLiteral("the matching did not complete")};
    }
    // The report's first view: its grids derive the flags from the scores.
    data.tables.DeriveGridFlags();
    PrintRows(store, data);
    if (outPath.isEmpty())
        return 0;
    const QString unconfirmed = DeclinedMatchesLine(store, data, ConfirmWithoutUser(store, data));
    ApplyOptions applying;
    applying.noUpdatePerfect = options.noUpdatePerfect;
    const ApplyResult applied = ApplyMergeToProject(store, data, applying);
    if (!applied.ok)
        throw CommandFailure{applied.message};
    batch.setProjectFile(QFileInfo(outPath).absoluteFilePath());
    // The rows count as applied once the merged project is on the disk.
    SaveProjectFile(batch);
    err << "rwcli merge: " << applied.applied << " rows applied (" << applied.created
        << " new records, " << applied.merged << " project records updated), " << applied.rowsLeft
        << " rows left\n";
    if (!unconfirmed.isEmpty())
        err << "rwcli merge: " << unconfirmed << '\n';
    return 0;
}

} // namespace

// Out of memory the merge ends with one line: the project and the incoming data are freed by
// then, and nothing was written.
int RunMerge(const QStringList& args)
{
    try {
        return Merge(args);
    } catch (const std::bad_alloc&) {
        throw CommandFailure{
            QStringLiteral("not enough memory for this merge; nothing was written")};
    }
}

} // namespace rw::cli
