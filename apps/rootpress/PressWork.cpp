/*
 * Carries out the report window's long steps as ReportJob runs over one shared session_, and
 * copies what the session then holds into plain structs for the window. The steps build on each
 * other: load leaves a model in the session, analyse leaves a population around one subject, and
 * create runs a job that has only an output. The public queries that read the model or the
 * population first check that it is there, and otherwise return an empty or zero result. Report
 * phrases are loaded on demand through loadReportLanguage, which can throw SessionFailure; the
 * queries catch it and fall back to plainer text or nothing, while create hands its message back.
 */
#include "PressWork.h"

#include "core/FileRoutines.h"
#include "dates/DatePhrasing.h"
#include "press/BranchSelectionFile.h"
#include "press/DescriptorEntries.h"
#include "press/ReportJob.h"
#include "report/indexes/DescriptorFiles.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportCache.h"
#include "report/model/ReportModel.h"
#include "report/options/SectionList.h"
#include "report/population/Population.h"
#include "report/run/ReportRun.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace rw {

namespace {

// The job's callbacks over the window's progress, Cancel and questions.
ReportJobCallbacks Callbacks(const WorkProgress& progress)
{
    ReportJobCallbacks callbacks;
    // Brings over the part of progress that job holds, including the ask callback that load wraps.
    // The callback notice is left unset here, because load and create each point it at their own
    // result.
    callbacks.job = progress;
    callbacks.largePicture = progress.largePicture;
    callbacks.pagesCreated = progress.pagesCreated;
    callbacks.indexRows = progress.indexRows;
    return callbacks;
}

} // namespace

LoadedData PressWork::load(const QString& gedcomFile, bool fullLoad, const QString& admittedSubject,
                           const WorkProgress& progress)
{
    session_.admitSubject(admittedSubject);
    LoadedData out;
    if (fullLoad) // the loading options changed: the cache of this file no longer fits
        QFile::remove(RecoveryFileName(gedcomFile, session_.folders().RTPSAppDataFolder));
    // Set before the run, so the option names this file even when the load then fails.
    // branchSelectionFile later builds its path from it.
    session_.options().CurrentGedFile = gedcomFile;
    ReportJobCallbacks callbacks = Callbacks(progress);
    callbacks.notice = [&out](const QString& line) { out.notices << line; };
    // The reader shows why it refuses a file itself; the window then does not say it again.
    QStringList shown;
    // An unset ask stays unset, so the wrapper never calls an empty function. The capture copies
    // the old ask before the assignment replaces it; calling callbacks.job.ask from inside the
    // wrapper would make it call itself.
    if (callbacks.job.ask)
        callbacks.job.ask = [&shown, ask = callbacks.job.ask](
                                const QString& text, const QString& title, int buttons, int icon) {
            shown << text.simplified();
            return ask(text, title, buttons, icon);
        };
    // The request holds a GEDCOM file, a subject and an output. Only the first is filled here,
    // analyse fills only the second, and create only the third.
    ReportJob job(session_, {gedcomFile, {}, std::nullopt}, callbacks);
    const ReportJobOutcome outcome = job.run();
    if (!outcome.ok || !session_.hasModel()) {
        // A cancelled run gives an empty message, which also keeps told false, so the window has
        // nothing to report.
        out.message = outcome.cancelled ? QString() : outcome.error;
        // True when the message contains one of the texts already shown through ask. Empty texts
        // are passed over, because every string contains the empty one and would match.
        out.told = !out.message.isEmpty() &&
                   std::any_of(shown.cbegin(), shown.cend(), [&](const QString& text) {
                       return !text.isEmpty() && out.message.contains(text);
                   });
        return out;
    }
    const ReportModel& m = session_.model();
    out.loaded = true;
    // Withheld persons and those without an ID are subtracted separately, so a row must be counted
    // in only one of the two totals. With 100 rows, 3 withheld and 2 without an ID, the window
    // gets 95.
    out.persons = m.ReportIndis.count() - m.totals.WithheldIndiCount - m.totals.EmptyIdCount;
    out.families = m.ReportFams.count() - m.totals.WithheldFamCount;
    out.mediaItems = m.totals.LoadedMediaCount;
    out.notes = m.totals.LoadedNoteCount;
    out.sources = m.totals.LoadedSourceCount;
    out.citations = m.totals.CiteRecordCount;
    out.placeEntries = m.PlaceIndex.count();
    out.occupationEntries = m.OccupationIndex.count();
    out.dateEntries = m.DateIndex.count();
    out.deathCauseEntries = m.DeathCauseIndex.count();
    // A reference into out, so the lines below fill the returned struct itself. Counts already
    // taken are reused, which keeps the facts equal to the figures beside them.
    ContentFacts& f = out.facts;
    f.dataLoaded = true;
    f.mediaCount = out.mediaItems;
    f.documentCount = m.totals.DocumentTotal;
    f.restingPlaceCount = m.totals.RestingPlaceTotal;
    f.thumbnailPersonCount = m.totals.PortraitTotal;
    f.noteCount = out.notes;
    f.sourcesPresent = m.totals.SourcesPresent != 0;
    f.placeEntries = out.placeEntries;
    f.occupationEntries = out.occupationEntries;
    f.dateEntries = out.dateEntries;
    f.deathCauseEntries = out.deathCauseEntries;
    ReadDescriptorFacts(session_.folders().CustomFilesFolder, f);
    return out;
}

std::vector<SubjectEntry> PressWork::subjects()
{
    std::vector<SubjectEntry> list;
    if (!session_.hasModel())
        return list;
    const ReportModel& m = session_.model();
    // Model rows are numbered from 1, here and in the other loops over the model; 0 stands for no
    // person or no event.
    for (qint32 row = 1; row <= m.ReportIndis.count(); ++row) {
        const ReportIndi& p = m.ReportIndis[row];
        if (p.IndiId.view().isEmpty())
            continue;
        SubjectEntry e;
        e.surname = p.IndexSurname.toString();
        // The suffix is joined without a blank, so any gap before it has to be part of the suffix
        // itself.
        e.text = p.GivenNames.toString() + p.NameSuffix.toString();
        e.id = p.IndiId.toString();
        if (e.surname.trimmed().isEmpty() && e.text.trimmed().isEmpty())
            continue;
        e.givenNames = p.GivenNames.toString();
        e.span = lifeSpan(row);
        // The row in the model, not the position in this list. The two drift apart once a person
        // is skipped: if row 2 has no ID, the second entry carries person 3.
        e.person = row;
        list.push_back(std::move(e));
    }
    return list;
}

const ReportPhrases& PressWork::phrases()
{
    loadReportLanguage();
    return session_.phrases();
}

QString PressWork::lifeSpan(qint32 person)
{
    const ReportModel& m = session_.model();
    const ReportIndi& p = m.ReportIndis[person];
    if (p.Withheld != 0)
        return {};
    const auto& events = m.ReportEvents;
    // Gives one side of the span. A missing event or date becomes a single blank, so a birth in
    // 1900 without a death reads "1900- ". If ExtractDate returns an empty text, blankWhenEmpty
    // turns it into a blank for the death only; for the birth it stays empty, as in "-1980".
    const auto year = [&](qint32 event, bool blankWhenEmpty) {
        if (event <= 0 || event > events.count())
            return QStringLiteral(" ");
        const ReportEvent& e = events[event];
        if (e.EventDateCode.view().isEmpty() && e.AltCalendarText.view().isEmpty())
            return QStringLiteral(" ");
        try {
            const ReportPhrases& text = phrases();
            const QString date =
                ExtractDate(e.EventDateCode.toString(), e.DateText.toString(),
                            e.AltCalendarText.toString(), int(DateStyle::CompactQualifiedYear),
                            DatePhrasingOf(session_.options(), text), text);
            return date == u"0" || (blankWhenEmpty && date.isEmpty()) ? QStringLiteral(" ") : date;
        } catch (const SessionFailure&) {
            // Without the report language both sides come out blank, so the whole span ends up
            // empty and the subject list can still be built.
            return QStringLiteral(" ");
        }
    };
    const QString span = year(p.BirthEvent, false) + u'-' + year(p.DeathEvent, true);
    // Two blank sides leave just " - ", which is returned as an empty string.
    return span == u" - " ? QString() : span;
}

AnalysisSummary PressWork::analyse(const QString& subjectId, const WorkProgress& progress)
{
    AnalysisSummary out;
    ReportJob job(session_, {{}, subjectId, std::nullopt}, Callbacks(progress));
    const ReportJobOutcome outcome = job.run();
    if (!outcome.ok || !session_.hasPopulation()) {
        out.message = outcome.cancelled ? QString() : outcome.error;
        return out;
    }
    out.done = true;
    const Population& p = session_.population();
    // Comes after the hasPopulation check because captionName builds its sentence context from the
    // population.
    out.subjectName = captionName(session_.findSubject(subjectId));
    out.related = p.counts.DirectCount;
    out.indirect = p.counts.IndirectCount;
    out.sections = p.LatchCount();
    out.associated = p.counts.AssociatedMemberCount;
    // The latch rows lie in three runs: connected, then associated, then unconnected. With
    // ConnectedLatchCount 5, LastAssociatedLatch 8 and 12 rows in all, there are 3 associated and
    // 4 unconnected segments. branches cuts the list at the same two borders.
    out.associatedSegments = p.LastAssociatedLatch - p.ConnectedLatchCount;
    out.unconnected = p.counts.UnreachedCount;
    out.unconnectedSegments = p.LatchCount() - p.LastAssociatedLatch;
    // Generations before the subject are negative, so a MinGeneration of -4 is shown as 4 earlier
    // generations.
    out.earlier = -p.counts.MinGeneration;
    out.later = p.counts.MaxGeneration;
    out.facts.analysisDone = true;
    out.facts.indirectRelationCount = p.counts.IndirectCount;
    out.facts.subjectHasAncestors = p.counts.MinGeneration < 0;
    out.facts.subjectHasDescendants = p.counts.MaxGeneration > 0;
    return out;
}

QString PressWork::captionName(qint32 person)
{
    try {
        // A context that writes no HTML or PDF makes no links.
        SentenceContext context(session_.model(), session_.population(), session_.options(),
                                phrases());
        return FullName(context, false, person);
    } catch (const SessionFailure&) {
        // Fallback when the report language cannot be loaded: the recorded names, with surplus
        // blanks removed by simplified. The row is not checked here, so person must be a valid row
        // of the model.
        const ReportIndi& p = session_.model().ReportIndis[person];
        return (p.GivenNames.toString() + u' ' + p.Surname.toString() + p.NameSuffix.toString())
            .simplified();
    }
}

BranchLatches PressWork::latches()
{
    BranchLatches out;
    if (!session_.hasPopulation())
        return out;
    Population& p = session_.population();
    // Points into the session's population, and personId below keeps a pointer to its model.
    // Nothing is copied, so the result must not be used after the session replaces either of them;
    // fetch it again after a new load or analysis.
    out.rows = &p.LatchList;
    out.lastIndirect = p.ConnectedLatchCount;
    out.lastAssociated = p.LastAssociatedLatch;
    const ReportModel* model = &session_.model();
    out.personId = [model](qint32 person) {
        return person > 0 && person <= model->ReportIndis.count()
                   ? model->ReportIndis[person].IndiId.toString()
                   : QString();
    };
    return out;
}

std::vector<BranchEntry> PressWork::branches(BranchClass kind)
{
    std::vector<BranchEntry> out;
    if (!session_.hasPopulation())
        return out;
    const Population& pop = session_.population();
    const ReportModel& m = session_.model();
    const qint32 count = pop.LatchCount();
    // The range for the remaining class, the connected branches. Row 1 is left out; the other two
    // classes start just after the previous run ends.
    qint32 first = 2, last = pop.ConnectedLatchCount;
    if (kind == BranchClass::Associated) {
        first = pop.ConnectedLatchCount + 1;
        last = pop.LastAssociatedLatch;
    } else if (kind == BranchClass::Unconnected) {
        first = pop.LastAssociatedLatch + 1;
        last = count;
    }
    const auto person = [&](qint32 p) -> const ReportIndi* {
        return p > 0 && p <= m.ReportIndis.count() ? &m.ReportIndis[p] : nullptr;
    };
    const auto fullName = [&](qint32 p) {
        const ReportIndi* i = person(p);
        return i ? (i->GivenNames.toString() + u' ' + i->Surname.toString() +
                    i->NameSuffix.toString())
                       .trimmed()
                 : QString();
    };
    // The tree lists roots surname first, as the report's person lists write them; without
    // the report language the surname and given names stand as recorded.
    std::unique_ptr<SentenceContext> context;
    // One context serves all rows. If the language fails to load, the pointer stays null and
    // reversed falls back to the recorded names.
    try {
        context = std::make_unique<SentenceContext>(m, pop, session_.options(), phrases());
    } catch (const SessionFailure&) {
    }
    const auto reversed = [&](qint32 p, const ReportIndi& r) {
        return context ? ReverseName(*context, p)
                       : r.IndexSurname.toString() + QStringLiteral(", ") + r.GivenNames.toString();
    };
    // The bounds are clamped once more: with ConnectedLatchCount 0 the associated range would
    // start at row 1, and the lower limit lifts it to 2. A range whose first row lies beyond its
    // last gives no entries.
    for (qint32 row = std::max(first, 2); row <= std::min(last, count); ++row) {
        const LatchRow& latch = pop.LatchList[size_t(row)];
        BranchEntry e;
        e.row = row;
        // RootIndi may be negative; only its size is the person's row, so the sign is dropped
        // before it is used as an index.
        e.root = std::abs(latch.RootIndi);
        e.members = latch.MemberCount;
        // Stays 0 when the root was not reached, and fullName(0) then leaves viaName empty.
        e.viaRoot = pop.reached(e.root) ? pop[e.root].ReachedFromRoot : 0;
        if (const ReportIndi* r = person(e.root)) {
            e.id = r->IndiId.toString();
            e.name = fullName(e.root);
            e.reversed = reversed(e.root, *r);
            // The associate: the first person whose associations name the root.
            const QStringList refs = r->AssocRefs.toString().split(QChar(7), Qt::SkipEmptyParts);
            // References are rows separated by character 7, so 12 and 40 in that order give person
            // 12. Text that is no number becomes 0, which yields an empty name.
            if (!refs.isEmpty())
                e.associate = fullName(refs.front().toInt());
        }
        e.viaName = fullName(e.viaRoot);
        out.push_back(std::move(e));
    }
    return out;
}

qint32 PressWork::subjectPerson()
{
    return session_.hasPopulation() ? session_.population().ReportSubject : 0;
}

QString PressWork::subjectFileName()
{
    if (!session_.hasModel() || !session_.hasPopulation())
        return {};
    try {
        return SubjectFileName(session_.context, session_.model(), session_.population(),
                               session_.options(), phrases());
    } catch (const SessionFailure&) {
        return {}; // without the report language the report keeps the program's own name
    }
}

QString PressWork::branchSelectionFile(const QString& subjectId)
{
    return ReportBranchSelectionPath(session_.folders().IniPath(),
                                     session_.options().CurrentGedFile, subjectId);
}

QStringList PressWork::descriptorItems(qint16 sectionCode)
{
    QStringList items;
    if (!session_.hasModel())
        return items;
    const ReportModel& m = session_.model();
    switch (sectionCode) {
    case NameDerivationsSection:
        // Lists the surname of every person row in model order. Repeated and empty surnames stay
        // in, and nothing is sorted here.
        for (qint32 row = 1; row <= m.ReportIndis.count(); ++row)
            items << m.ReportIndis[row].IndexSurname.toString();
        break;
    case OccupationIndexSection:
        for (qint32 row = 1; row <= m.OccupationIndex.count(); ++row)
            items << m.OccupationIndex[row].Occupation.toString();
        break;
    case CausesOfDeathSection:
        for (qint32 row = 1; row <= m.DeathCauseIndex.count(); ++row)
            items << m.DeathCauseIndex[row].Cause.toString();
        break;
    case PlaceIndexSection:
        for (qint32 row = 1; row <= m.PlaceIndex.count(); ++row)
            items << m.PlaceIndex[row].PlaceKey.toString();
        break;
    case DateIndexSection:
        try {
            const ReportPhrases& text = phrases();
            const DatePhrasingOptions dates = DatePhrasingOf(session_.options(), text);
            for (qint32 row = 1; row <= m.DateIndex.count(); ++row) {
                const DateIndexRow& d = m.DateIndex[row];
                items << DescriptorYearText(ExtractDate(
                    d.EventDateCode.toString(), d.DateText.toString(), d.AltCalendarText.toString(),
                    int(DateStyle::YearNumber), dates, text));
            }
        } catch (const SessionFailure&) {
            // Drops rows added before a failure, so the caller gets either the full list of years
            // or none.
            items.clear();
        }
        break;
    default:
        break;
    }
    return items;
}

QString PressWork::reportPhrase(int number)
{
    // Checked before the cast to Phrase::Tag, so only numbers from 0 to PhraseTagCount - 1 reach
    // the phrase table.
    if (number < 0 || number >= PhraseTagCount)
        return {};
    try {
        return phrases().text(Phrase::Tag(number));
    } catch (const SessionFailure&) {
        return {};
    }
}

QString PressWork::upperCase(const QString& text)
{
    try {
        return phrases().DataUCase(text);
    } catch (const SessionFailure&) {
        // Qt's own conversion, which does not depend on the report language, stands in for the
        // language's upper-case rules.
        return text.toUpper();
    }
}

SizeEstimateInput PressWork::sizeCounts()
{
    if (!session_.hasPopulation())
        return {};
    std::vector<bool> reached;
    // Also fills reached, which the tree count below takes as input, so this call has to come
    // first.
    SizeEstimateInput in =
        CountForSizeEstimate(session_.model(), session_.population(), session_.options(), &reached);
    if (in.trees) {
        try {
            loadReportLanguage();
            in.treeCount =
                CountTreesForEstimate(session_.model(), session_.population(), session_.options(),
                                      session_.phrases(), session_.context, reached);
        } catch (const SessionFailure&) {
            // Without the report language the trees go uncounted; the rest of the estimate stands.
        }
    }
    return in;
}

void PressWork::loadReportLanguage()
{
    if (languageLoaded_ != session_.options().ReportLanguage) {
        session_.loadLanguage();
        // Recorded only after loadLanguage has returned. If it throws, the old name stays and the
        // next call tries again.
        languageLoaded_ = session_.options().ReportLanguage;
    }
}

CreateOutcome PressWork::create(const QString& outputFolder, const QString& baseName,
                                const WorkProgress& progress)
{
    CreateOutcome out;
    ReportOutput output;
    output.folder = outputFolder;
    output.baseName = baseName;
    // Any format number without a case of its own, 3 for example, falls to the default branch and
    // is printed.
    switch (session_.options().OutputFormat) {
    case 0:
    case 1:
        output.format = ReportFormat::Pdf;
        break;
    case 2:
        output.format = ReportFormat::Docx;
        break;
    case 4:
    case 5:
        output.format = ReportFormat::Html;
        break;
    case 6:
        output.format = ReportFormat::Text;
        break;
    default:
        if (!printer_) {
            out.error = QStringLiteral("No printer is available to this program.");
            return out;
        }
        // The report goes to the chosen printer; the run's file name only names the job.
        output.format = ReportFormat::PrinterPdf;
        // The printer name is copied into the function, so a later change of the option does not
        // affect this run. The captured this means the PressWork object must outlive the job.
        output.makePrinterTarget = [this, name = session_.options().ReportPrinter](const QString&) {
            return printer_(name);
        };
        break;
    }
    try {
        // Loaded before the folder is made, so a missing language or printer ends the call without
        // creating a folder.
        loadReportLanguage();
    } catch (const SessionFailure& failure) {
        out.error = failure.message;
        return out;
    }
    try {
        output.folder = MakeOutputFolder(outputFolder);
    } catch (const SessionFailure& failure) {
        out.error = failure.message;
        // Set only here, so the caller can tell a refused folder from the other failures, which
        // also arrive as text in error.
        out.folderRefused = true;
        return out;
    }
    ReportJobCallbacks callbacks = Callbacks(progress);
    callbacks.notice = [&out](const QString& line) { out.notices << line; };
    ReportJob job(session_, {{}, {}, output}, callbacks);
    const quint64 errorsBefore = session_.context.errorReporter().errorsShown();
    const ReportJobOutcome outcome = job.run();
    out.ok = outcome.ok;
    out.cancelled = outcome.cancelled;
    out.error = outcome.error;
    // Compares the reporter's count before and after the run: 2 before and 3 after a failed run
    // means the user has already seen an error. A successful run leaves this false even if the
    // count rose.
    out.errorShown = !out.ok && session_.context.errorReporter().errorsShown() != errorsBefore;
    out.unopenedFile = outcome.unopenedFile;
    if (output.format != ReportFormat::PrinterPdf) // a printed report leaves no file to open
        out.files = outcome.files;
    return out;
}

// Image store commands and section-file reset.

namespace {

// The progress of a folder routine as the window's.
class FolderProgress : public ProgressDisplay {
public:
    // Keeps a reference to progress, not a copy, so the object must not outlive it. imageStore
    // holds it as a local for the length of one call.
    explicit FolderProgress(const WorkProgress& progress) : progress_(progress) {}
    void show(const QString& caption, qint64 done, qint64 total) override
    {
        progress_.show(caption, done, total);
    }
    void unload() override {}

private:
    const WorkProgress& progress_;
};

QString WithoutTrailingSlash(QString folder)
{
    // The size test keeps the root folder intact: "/a//" becomes "/a", while "/" stays as it is.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

void PressWork::imageStore(ImageStoreCommand command, const WorkProgress& progress)
{
    const QString folder = imageStoreFolder();
    FolderProgress shown(progress);
    ReportJob job(session_, {}, Callbacks(progress));
    // This form of run takes the work as a function, so the folder routine runs as a job of the
    // session with the same callbacks as a report. The request is empty because no file, subject
    // or output is involved.
    job.run([&] {
        // Every command other than Size ends in the branch that clears the folder, so a new
        // ImageStoreCommand value needs its own test here.
        if (command == ImageStoreCommand::Size)
            SizeFolderContents(session_.context, shown, folder);
        else
            ClearFolderContents(session_.context, shown, folder, true);
    });
}

QString PressWork::imageStoreFolder()
{
    return WithoutTrailingSlash(session_.folders().ImageStoreFolder);
}

bool PressWork::resetSectionFile()
{
    const QString file = QDir(session_.folders().IniPath()).filePath(QStringLiteral("rtps.sec"));
    // A file that does not exist counts as reset. The result is false only when the file is there
    // and cannot be removed.
    return !QFile::exists(file) || QFile::remove(file);
}

} // namespace rw
