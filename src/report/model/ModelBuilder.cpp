// The build run: sizing, the builders in their order, and the finalisation that reconciles the
// links the data records on one side only.
#include "report/model/ModelBuilder.h"

#include "core/ReportMarks.h"
#include "core/RunControl.h"
#include "report/model/ChildBirthOrder.h"
#include "report/model/ParallelTasks.h"
#include "store/RefLists.h"
#include "store/TextPool.h"

#include <QDate>
#include <QLocale>

#include <optional>

namespace rw {

qint64 EventsExpected(const SlotTables& tables)
{
    const qint64 records = qint64(tables.EventRecords.count()) + tables.NameRecords.count() +
                           tables.AssoRecords.count();
    return records * 11 / 10;
}

namespace {

// How the load reads dates: "Interpret Date Expressions..." and the date choices of "Ignore..."
// and "Adjust Dates...".
DateReadOptions DateReadOptionsFrom(const LoaderOptions& options)
{
    DateReadOptions reading;
    reading.dateInterpretation = options.value(u"DATI");
    reading.ignoreDateParenthetics = options.on(u"SCRD");
    reading.keepWhollyParentheticDates = options.on(u"NSPD");
    reading.convertQuarterDates = options.on(u"CVQD");
    return reading;
}

} // namespace

ModelBuilder::ModelBuilder(const RecordStore& store, ReportModel& model,
                           const LoaderOptions& options, const BuildRequest& request,
                           RunContext& context, ProcessLog& log)
    : ModelBuilder(store, model, model, false, QDate::currentDate().year(), options, request,
                   context, log)
{
}

ModelBuilder::ModelBuilder(const ModelBuilder& run, ReportModel& partRows, ProcessLog& partLog)
    : ModelBuilder(run.store_, run.model_, partRows, true, run.dateContext_.currentYear,
                   run.options_, run.request_, run.context_, partLog)
{
}

ModelBuilder::ModelBuilder(const RecordStore& store, ReportModel& model, ReportModel& made,
                           bool part, int currentYear, const LoaderOptions& options,
                           const BuildRequest& request, RunContext& context, ProcessLog& log)
    : store_(store), tables_(store.active()), model_(model), made_(made), part_(part),
      options_(options), request_(request), context_(context),
      log_(log), placeholders_{options.on(u"UNKD"), options.on(u"PRIV"), options.on(u"CONF")},
      letters_(QLocale(QLocale::English, QLocale::UnitedStates)),
      dateOptions_(DateReadOptionsFrom(options)), parserContext_{letters_, phrases_,
                                                                 context.textLookup(), false},
      dateServices_(model, context.textLookup(), phrasing_, phrases_, parserContext_),
      dateContext_(dateOptions_, phrases_, context.textLookup(), letters_, dateServices_, evidence_,
                   currentYear)
{
    phrasing_.reportDataLoading = true;
    phrasing_.ignoreDateParenthetics = dateOptions_.ignoreDateParenthetics;
    // Settled once: the finishing passes ask too, after the store may be gone.
    inParts_ =
        request.fullRebuild && request.buildThreads != 1 &&
        (request.personsPerPart > 0 || tables_.IndiRecords.count() >= 2 * DefaultPersonsPerPart);
    changedIndis_ = request.indiChangeList + ListSep;
    changedFams_ = request.famChangeList + ListSep;
}

bool ModelBuilder::cancelled()
{
    CheckStop(context_);
    return !context_.flags().processActive;
}

void ModelBuilder::init()
{
    if (!request_.fullRebuild) {
        model_.ReportIndis.resize(tables_.IndiRecords.count());
        model_.ReportFams.resize(tables_.FamRecords.count());
        model_.SubjectNameList.reset(tables_.IndiRecords.count());
        checkAssocUpdates();
        return;
    }
    const Text subject = model_.totals.SubjectIndiId;
    const Text header1 = model_.totals.CacheHeaderText1;
    const qint32 sourceMedia = model_.totals.SourceMediaTotal;
    model_.clear();
    model_.totals.SubjectIndiId = subject;
    model_.totals.CacheHeaderText1 = header1;
    model_.totals.SourceMediaTotal = sourceMedia;
    const qint32 persons = tables_.IndiRecords.count();
    model_.ReportIndis.reserve(persons);
    model_.ReportFams.reserve(tables_.FamRecords.count());
    model_.SubjectNameList.reserve(persons);
    // A build in parts makes the room for its events once it knows their number.
    if (!inParts())
        model_.ReportEvents.reserve(qint32(std::min<qint64>(EventsExpected(tables_), 1 << 30)));
    model_.ChildLinks.reserve(persons);
    model_.ParentLinks.reserve(persons);
    model_.SpouseLinks.reserve(persons);
    if (inParts())
        populatePersonTables();
    model_.ReportIndis.reset(persons);
    model_.SubjectNameList.reset(persons);
    // The families' rows take their room when the families are built: while the persons are,
    // the store they read from is still there beside the model.
}

bool ModelBuilder::inParts() const
{
    return inParts_;
}

namespace {

// A build in parts fills its big tables from several threads at once; their pages are faulted
// in side by side first, sparing the run's thread the faults of the rows it takes over.
template <class... Tables>
void PopulateSideBySide(unsigned threads, RunContext& context, Tables&... tables)
{
    constexpr size_t Slices = 32;
    RunTasks(Slices, threads, 0, context, [&](size_t k) {
        (tables.populateRoom(k, Slices), ...);
        return true;
    });
}

} // namespace

void ModelBuilder::populatePersonTables()
{
    PopulateSideBySide(request_.buildThreads, context_, model_.ReportIndis, model_.SubjectNameList,
                       model_.ReportEvents, model_.ParentLinks, model_.SpouseLinks);
}

// A full build's family rows, blank, in room faulted in side by side for a build in parts.
void ModelBuilder::prepareFamilyTables()
{
    if (!request_.fullRebuild)
        return;
    if (inParts())
        PopulateSideBySide(request_.buildThreads, context_, model_.ReportFams, model_.ChildLinks);
    model_.ReportFams.reset(tables_.FamRecords.count());
}

// An incremental rebuild rebuilds every person with associations and every person they name
// (and the families named), so that association events always point at current rows.
void ModelBuilder::checkAssocUpdates()
{
    const auto listed = [](const QString& list, Row row) {
        return list.contains(ListSep + QString::number(row) + ListSep);
    };
    const auto add = [&](QString& list, Row row) {
        if (!listed(list, row))
            list += QString::number(row) + ListSep;
    };
    std::vector<Row> pending;
    for (Row i = 1; i <= tables_.IndiRecords.count(); ++i)
        if (!tables_.IndiRecords[i].Rare->AssoRows.isEmpty())
            pending.push_back(i);
    while (!pending.empty()) {
        const Row i = pending.back();
        pending.pop_back();
        add(changedIndis_, i);
        ForEachListedRow(tables_.IndiRecords[i].Rare->AssoRows.view(), tables_.AssoRecords.count(),
                         [&](Row a) {
                             const AssoRecord& asso = tables_.AssoRecords[a];
                             if (asso.AssocType == u"FAM") {
                                 const Row f = store_.GetFTableInd(asso.AssocId.view());
                                 if (f > 0)
                                     add(changedFams_, f);
                                 return;
                             }
                             const Row j = store_.GetITableInd(asso.AssocId.view());
                             if (j > 0 && !listed(changedIndis_, j)) {
                                 add(changedIndis_, j);
                                 if (!tables_.IndiRecords[j].Rare->AssoRows.isEmpty())
                                     pending.push_back(j);
                             }
                         });
    }
}

// Links that only the family records hold are added to the persons; a person withheld from
// the report stays out of it, so it is neither re-linked nor reported. What a family adds
// touches no other family's check, so the few families with something to do are found side by
// side and then reconciled in turn.
void ModelBuilder::reconcileLinks()
{
    const qint32 families = model_.ReportFams.count();
    // Each person's spouse list walked once, so that a person with thousands of families is
    // not walked again for each of them.
    partnerLinks_.assign(size_t(families) + 1, 0);
    for (qint32 p = 1; p <= model_.ReportIndis.count(); ++p) {
        const ReportIndi& person = model_.ReportIndis[p];
        qint32 node = person.FirstSpouseLink;
        for (qint32 k = 0; k < person.SpouseFamCount && node > 0; ++k) {
            markLinkedAsSpouse(p, model_.SpouseLinks[node].Family);
            node = model_.SpouseLinks[node].Next;
        }
    }
    std::vector<char> needed(size_t(families) + 1, 0);
    constexpr qint64 Slices = 32;
    RunAllTasks(size_t(Slices), inParts() ? request_.buildThreads : 1, [&](size_t k) {
        const qint64 from = 1 + qint64(families) * qint64(k) / Slices;
        const qint64 to = qint64(families) * qint64(k + 1) / Slices;
        for (qint64 f = from; f <= to; ++f)
            needed[size_t(f)] = familyNeedsReconciling(qint32(f));
    });
    for (qint32 f = 1; f <= families; ++f)
        if (needed[size_t(f)])
            reconcileFamily(f);
    partnerLinks_ = {};
}

bool ModelBuilder::familyNeedsReconciling(qint32 f) const
{
    const ReportFam& fam = model_.ReportFams[f];
    if (fam.FamWithheld != 0)
        return false;
    for (const bool husband : {true, false}) {
        const qint32 p = husband ? fam.Husband : fam.Wife;
        if (!reconcilable(p))
            continue;
        const ReportIndi& person = model_.ReportIndis[p];
        if (person.Sex.view() == (husband ? u"F" : u"M") || !linkedAsSpouse(p, f))
            return true;
    }
    qint32 childNode = fam.FirstChildLink;
    for (qint32 k = 0; k < fam.ChildCount && childNode > 0; ++k) {
        const LinkNode& link = model_.ChildLinks[childNode];
        if (reconcilable(link.Row) && (!linkedAsChild(model_.ReportIndis[link.Row], f) ||
                                       (link.Kind == 1 && wasKidAdoptedBy(link.Row, f))))
            return true;
        childNode = link.Next;
    }
    return false;
}

void ModelBuilder::reconcileFamily(qint32 f)
{
    const auto logMissing = [&](const char* what, qint32 p) {
        if (!linkNodesAdded_)
            return;
        log_ << guiStr(what) + model_.ReportIndis[p].IndiId.toString() + QStringLiteral(" (") +
                    model_.displayName(p) + QStringLiteral(") ")
             << familyLogLine(f)
             << QStringLiteral("    ") + guiStr("This GEDCOM inconsistency has been reconciled");
    };
    ReportFam& fam = model_.ReportFams[f];
    for (const bool husband : {true, false})
        if (const qint32 p = husband ? fam.Husband : fam.Wife; reconcilable(p))
            logRoleAgainstSex(p, f, husband);
    for (qint32 p : {fam.Husband, fam.Wife}) {
        if (!reconcilable(p) || linkedAsSpouse(p, f))
            continue;
        ReportIndi& person = model_.ReportIndis[p];
        const qint32 added = AppendListNode(model_.SpouseLinks, person.FirstSpouseLink,
                                            person.LastSpouseLink, person.SpouseFamCount);
        model_.SpouseLinks[added].Family = f;
        markLinkedAsSpouse(p, f);
        if (person.SpouseFamCount > 1)
            model_.totals.SeveralSpouseFamilies = -1;
        logMissing("FAMS record missing for individual ", p);
    }
    qint32 childNode = fam.FirstChildLink;
    for (qint32 k = 0; k < fam.ChildCount && childNode > 0; ++k) {
        const qint32 c = model_.ChildLinks[childNode].Row;
        if (reconcilable(c)) {
            ReportIndi& child = model_.ReportIndis[c];
            if (!linkedAsChild(child, f)) {
                const qint32 added = AppendListNode(model_.ParentLinks, child.FirstParentLink,
                                                    child.LastParentLink, child.ParentFamCount);
                model_.ParentLinks[added].Row = f;
                model_.ParentLinks[added].Kind = 1;
                if (child.ParentFamCount > 1)
                    model_.totals.SeveralParentFamilies = -1;
                logMissing("FAMC record missing for individual ", c);
            }
            if (model_.ChildLinks[childNode].Kind == 1 && wasKidAdoptedBy(c, f))
                model_.ChildLinks[childNode].Kind = 0;
        }
        childNode = model_.ChildLinks[childNode].Next;
    }
}

bool ModelBuilder::reconcilable(qint32 p) const
{
    return p > 0 && p <= model_.ReportIndis.count() && model_.ReportIndis[p].Withheld == 0;
}

namespace {

// Whether the list of `count` nodes from `first` holds a node whose `field` is `value`.
template <class Node>
bool ListHolds(const ReportTable<Node>& nodes, qint32 first, qint32 count, qint32 Node::*field,
               qint32 value)
{
    qint32 node = first;
    for (qint32 k = 0; k < count && node > 0; ++k) {
        if (nodes[node].*field == value)
            return true;
        node = nodes[node].Next;
    }
    return false;
}

} // namespace

bool ModelBuilder::linkedAsSpouse(qint32 p, qint32 f) const
{
    const ReportFam& fam = model_.ReportFams[f];
    const char links = partnerLinks_[size_t(f)];
    return (fam.Husband == p && (links & 1)) || (fam.Wife == p && (links & 2));
}

void ModelBuilder::markLinkedAsSpouse(qint32 p, qint32 f)
{
    if (f <= 0 || f > model_.ReportFams.count())
        return;
    const ReportFam& fam = model_.ReportFams[f];
    partnerLinks_[size_t(f)] |= char((fam.Husband == p ? 1 : 0) | (fam.Wife == p ? 2 : 0));
}

bool ModelBuilder::linkedAsChild(const ReportIndi& child, qint32 f) const
{
    return ListHolds(model_.ParentLinks, child.FirstParentLink, child.ParentFamCount,
                     &LinkNode::Row, f);
}

// A husband recorded as female, or a wife recorded as male: the report tells the person by the
// recorded sex, and the log says where the file contradicts itself.
void ModelBuilder::logRoleAgainstSex(qint32 p, qint32 f, bool husband)
{
    if (model_.ReportIndis[p].Sex.view() != (husband ? u"F" : u"M"))
        return;
    log_ << guiStr("Individual ") + model_.ReportIndis[p].IndiId.toString() + QStringLiteral(" (") +
                model_.displayName(p) + QStringLiteral(") ") +
                guiStr(husband ? "is recorded as female and as the husband of"
                               : "is recorded as male and as the wife of")
         << familyLogLine(f)
         << QStringLiteral("    ") + guiStr("The report follows the recorded sex");
}

// "    Family F1 (John Smith and Mary Jones)." under a log line about one of its members.
QString ModelBuilder::familyLogLine(qint32 f) const
{
    QString family = DescribeFamily(model_, f, context_);
    family.replace(NameStopMark, u'.');
    return QStringLiteral("    ") + guiStr("Family ") + model_.ReportFams[f].FamId.toString() +
           QStringLiteral(" (") + family + QStringLiteral(").");
}

bool ModelBuilder::wasKidAdoptedBy(qint32 child, qint32 f) const
{
    const ReportIndi& p = model_.ReportIndis[child];
    const ReportFam& fam = model_.ReportFams[f];
    // "HUSB" or "WIFE", the separator and the family's identifier.
    const auto adoptedBy = [&](QStringView extra, QLatin1StringView role) {
        return extra.size() == role.size() + 1 + fam.FamId.size() && extra.startsWith(role) &&
               extra[role.size()] == ListSep && extra.endsWith(fam.FamId.view());
    };
    for (qint32 x = p.FirstEvent; x < p.FirstEvent + p.EventCount; ++x) {
        const ReportEvent& ev = model_.ReportEvents[x];
        if (ev.EventCode != 5)
            continue;
        const QStringView extra = ev.ExtraTag.view();
        if ((adoptedBy(extra, QLatin1StringView("HUSB")) && fam.Husband != 0) ||
            (adoptedBy(extra, QLatin1StringView("WIFE")) && fam.Wife != 0))
            return true;
    }
    return false;
}

void ModelBuilder::assignPersonalPhotos()
{
    if (!options_.on(u"ASPP") || model_.ReportMediaItems.count() < 1)
        return;
    ShowLoadStep(request_.progress, guiStr("Assigning personal photos"));
    for (qint32 i = 1; i <= model_.ReportIndis.count(); ++i) {
        ReportIndi& p = model_.ReportIndis[i];
        if (p.MediaCount <= 0 || p.PortraitNo != 0)
            continue;
        for (qint32 j = p.FirstMedia; j < p.FirstMedia + p.MediaCount; ++j) {
            const ReportMediaItem& m = model_.ReportMediaItems[j];
            if (m.MediaOwnerKind != u"INDI" || m.PlateMark != 0 || m.CutoutState == -1 ||
                m.CutoutState == -2 || m.MediaKind == 1 || m.MediaKind == 2)
                continue;
            if (options_.set(u"ASPC") && m.CutoutState != 1)
                break;
            p.PortraitNo = qint32(j - p.FirstMedia + 1);
            ++model_.totals.PortraitTotal;
            break;
        }
    }
}

void ModelBuilder::finalise()
{
    reconcileLinks();
    // Room of exactly the events, unless little of it is spare (a build in parts makes room for
    // its persons' events and the families' event records).
    const qint32 events = model_.ReportEvents.count();
    if (model_.ReportEvents.capacity() > size_t(events) + 1 + size_t(events) / 64)
        RebuildRows(model_.ReportEvents, {}, request_.buildThreads);
    model_.ReportMediaItems.shrink();
    ShowLoadStep(request_.progress, guiStr("Sorting event data"));
    sortEvents();
    if (!context_.flags().processActive)
        return;
    if (options_.on(u"LdSC"))
        ShowLoadStep(request_.progress, guiStr("Sorting children"));
    if (options_.on(u"LdSC") && !SortChildren(model_, phrasing_, phrases_, context_, log_,
                                              inParts() ? request_.buildThreads : 1))
        return;
    assignPersonalPhotos();
}

void ModelBuilder::chooseSubjectFallback()
{
    if (!request_.embedded && !subjectFound_ && !lowestId_.isEmpty())
        model_.totals.SubjectIndiId = lowestId_;
}

bool ModelBuilder::run()
{
    init();
    buildPersons();
    if (!context_.flags().processActive)
        return false;
    buildFamilies();
    if (!context_.flags().processActive)
        return false;
    buildNotes();
    if (!context_.flags().processActive)
        return false;
    buildSources();
    markCitedSources();
    buildRepositories();
    if (!context_.flags().processActive)
        return false;
    // Nothing from here on reads the store.
    if (request_.storeReadDone)
        request_.storeReadDone();
    model_.totals.LoadedMediaCount = model_.ReportMediaItems.count();
    if (!request_.fullRebuild && !model_.totals.MissingMediaFiles.isEmpty())
        missingMedia_.prepend(model_.totals.MissingMediaFiles.toString());
    model_.totals.MissingMediaFiles = Text(missingMedia_.join(u'\n'));
    chooseSubjectFallback();
    finalise();
    model_.totals.MDstackCount = evidence_.MonthFirstCount;
    model_.totals.DMstackCount = evidence_.DayFirstCount;
    log_ << DualDateStyles(evidence_, context_, phrases_.separator(LangSeparator::Colon));
    model_.totals.LoadedNoteCount = model_.ReportNoteItems.count();
    model_.totals.LoadedSourceCount = model_.ReportSourceItems.count();
    return context_.flags().processActive;
}

bool PrepareReportModel(const RecordStore& store, ReportModel& model, const LoaderOptions& options,
                        const BuildRequest& request, RunContext& context, ProcessLog& log)
{
    // A full build makes tens of millions of texts that live as long as the model: their blocks
    // come from a pool instead of one allocation each.
    std::optional<TextPool> pool;
    if (request.fullRebuild)
        pool.emplace();
    const TokenStopScope stop(context, request.progress.cancel);
    ShowLoadStep(request.progress,
                 context.GuiStr(request.embedded ? QStringLiteral("Processing project data")
                                                 : QStringLiteral("Processing GEDCOM data")));
    ModelBuilder builder(store, model, options, request, context, log);
    return builder.run();
}

void ShowLoadStep(const LoadProgress& progress, const QString& caption)
{
    progress.show(caption + QStringLiteral("..."));
}

void ShowLoadCount(const LoadProgress& progress, qint64 done, qint64 total)
{
    progress.show(QString(), done, total);
}

namespace {

// The summary line of one order and, when they are fewer than 12, its dates.
void AddDateOrder(ProcessLog& log, const QList<DateOrderEntry>& dates, const RunContext& context,
                  const QString& formatted)
{
    const qsizetype n = dates.size();
    log << QStringLiteral("     ") + context.GuiStr(QStringLiteral("Interpreted ")) +
               QString::number(n) + u' ' +
               context.GuiStr(n == 1 ? QStringLiteral("date") : QStringLiteral("dates")) + u' ' +
               formatted;
    if (n >= 12)
        return;
    for (const DateOrderEntry& date : dates)
        log << QStringLiteral("        ") + date.ownerKind + QString::number(date.ownerIndex) +
                   QStringLiteral(": ") + date.dateText;
}

} // namespace

ProcessLog DualDateStyles(const DateOrderEvidence& evidence, const RunContext& context,
                          const QString& colon)
{
    ProcessLog log;
    if (!evidence.BothDateTypes())
        return log;
    log << context.GuiStr(QStringLiteral("Dual Date Styles")) + colon;
    AddDateOrder(log, evidence.DMstack, context,
                 context.GuiStr(QStringLiteral("formatted dd/mm.")));
    AddDateOrder(log, evidence.MDstack, context,
                 context.GuiStr(QStringLiteral("formatted mm/dd.")));
    return log;
}

} // namespace rw
