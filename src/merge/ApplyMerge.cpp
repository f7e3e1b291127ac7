#include "merge/ApplyMerge.h"

#include "core/ProgramError.h"
#include "dates/ChangeStamps.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "merge/Confirmation.h"
#include "merge/RecordComparison.h"
#include "merge/RecordRewrite.h"
#include "merge/SlotRecords.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/LongWork.h"
#include "store/ProjectLayout.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QDateTime>
#include <QSet>

#include <map>
#include <set>

namespace rw {

namespace {

// One row of the apply, worked out before the project changes.
struct Step {
    MergeKind kind;
    Row incoming = 0;
    Row project = 0; // the project row; for a new record set when reserved
    QString newId;   // the identifier of a new record
    bool isNew = false;
    bool unchanged = false;
};

HighIdNums::Kind CounterOf(MergeKind kind, bool isPrivate)
{
    switch (kind) {
    case MergeKind::Indi:
        return HighIdNums::Individual;
    case MergeKind::Fam:
        return HighIdNums::Family;
    case MergeKind::Source:
        return isPrivate ? HighIdNums::PrivateSource : HighIdNums::Source;
    case MergeKind::Repo:
        return HighIdNums::Repository;
    case MergeKind::Note:
        return isPrivate ? HighIdNums::PrivateNote : HighIdNums::Note;
    case MergeKind::Subm:
        break;
    }
    return HighIdNums::Submitter;
}

// The number of a new identifier of the kind ("I57", "12" + ListSep), 0 when it is none.
qint64 NewIdNumber(MergeKind kind, const QString& id, bool& isPrivate)
{
    static const char letters[] = {'I', 'F', 'N', 'S', 'R', 'U'};
    isPrivate = IsPrivate(id);
    QString digits = id;
    if (isPrivate) {
        if (kind != MergeKind::Note && kind != MergeKind::Source)
            return 0;
        digits.chop(1);
    } else {
        if (id.isEmpty() || id.front() != QLatin1Char(letters[KindIndex(kind)]))
            return 0;
        digits = id.mid(1);
    }
    bool number = false;
    const qint64 n = digits.toLongLong(&number);
    return number && n > 0 && QString::number(n) == digits ? n : 0;
}

QChar OwnerLetter(MergeKind kind)
{
    static const char16_t letters[] = {u'I', u'E', u'N', u'T', u'O', u'K'};
    return QChar(letters[KindIndex(kind)]);
}

// What the apply changes beside the rows it appends, kept to put back after an error.
struct Journal {
    std::vector<Row> counts;
    std::vector<std::pair<MergeKind, std::pair<Row, std::shared_ptr<void>>>> records;
    HighIdNums highIds;
    ChangeTracking changes;
    std::vector<IndLisRow> indLis;
    std::vector<FamLisRow> famLis;
    std::vector<std::pair<IndexKind, QString>> indexed;
    std::vector<QString> indListed, famListed;
    MatchTables tables;
    ProjectMarks marks;
    std::vector<std::pair<Row, TagRecord>> tagGroups; // emptied groups of kept lines
};

// f applied to record p of the kind's table.
template <class F> decltype(auto) WithRecord(SlotTables& t, MergeKind kind, Row p, F&& f)
{
    switch (kind) {
    case MergeKind::Indi:
        return f(t.IndiRecords[p]);
    case MergeKind::Fam:
        return f(t.FamRecords[p]);
    case MergeKind::Note:
        return f(t.NoteRecords[p]);
    case MergeKind::Source:
        return f(t.SourceRecords[p]);
    case MergeKind::Repo:
        return f(t.RepoRecords[p]);
    case MergeKind::Subm:
        break;
    }
    return f(t.SubmRecords[p]);
}

// What the merge's rendering of a record leaves out, so that its rewrite would lose it: the
// record number the other program gave it and the lines of that program kept from the import.
struct KeptFields {
    Text recordNumber, tagRows;
};

KeptFields KeptFieldsOf(SlotTables& t, MergeKind kind, Row p, bool withTags)
{
    return WithRecord(t, kind, p, [&](auto& record) {
        KeptFields kept;
        if constexpr (requires { record.RecordNumber; })
            kept.recordNumber = record.RecordNumber;
        if constexpr (requires { record.TagRows; })
            if (withTags)
                kept.tagRows = record.TagRows;
        return kept;
    });
}

// A record number this program made from a record's row ("RTWV_I17") when it wrote the file:
// it names a row of another project, which here is another record's. A new record is given its
// own from its row when the project is next written.
bool IsNumberMadeFromRow(QStringView number)
{
    return number.startsWith(u"RTWV_");
}

void RestoreKeptFields(SlotTables& t, MergeKind kind, Row p, const KeptFields& kept)
{
    WithRecord(t, kind, p, [&](auto& record) {
        if constexpr (requires { record.RecordNumber; })
            if (record.RecordNumber.isEmpty())
                record.RecordNumber = kept.recordNumber;
        if constexpr (requires { record.TagRows; })
            if (record.TagRows.isEmpty())
                record.TagRows = kept.tagRows;
    });
}

class Apply {
public:
    Apply(RecordStore& store, MergeData& data, const ApplyOptions& options)
        : store_(store), data_(data), options_(options),
          display_(std::make_unique<DisplayContext>(store)), renderer_(store), keptLines_(store),
          equivalence_(store.slot(1), store.slot(0), data), comparison_(equivalence_, *display_)
    {
        keptLines_.context().flags.preservedLines = true;
    }

    ApplyResult run()
    {
        ApplyResult result;
        if (!plan(result.message))
            return result;
        const int kept = store_.ActiveSlot();
        store_.setActiveSlot(0);
        // All or nothing: the rebuilds of the back references and the libraries at its end run
        // whole, in the editor (where no long operation is marked as running) as in a batch.
        const UnstoppableWork whole;
        remember();
        try {
            commit(result);
        } catch (const std::exception& e) {
            rollBack();
            store_.setActiveSlot(kept);
            const ProgramError* error = dynamic_cast<const ProgramError*>(&e);
            result = {};
            result.message =
                QStringLiteral("The merge was not applied: %1. The project is as it was before.")
                    .arg(error ? error->description() : QString::fromLocal8Bit(e.what()));
            return result;
        }
        store_.setActiveSlot(kept);
        result.ok = true;
        result.rowsLeft = data_.tables.rowsLeft();
        return result;
    }

private:
    bool plan(QString& message)
    {
        const SlotTables& project = store_.slot(0);
        std::set<std::pair<int, QString>> newIds;
        for (MergeKind kind : MergeKinds)
            for (Row i = 1; i <= data_.tables.count(kind); ++i) {
                const MatchRow& row = data_.tables.row(kind, i);
                if (row.Done != 0 || row.LockFlag == 0)
                    continue;
                Step step;
                step.kind = kind;
                step.incoming = i;
                QString ref = row.LockRef;
                const bool forcedNew =
                    !ref.isEmpty() && ref.front() == CandidateSep && HasYears(kind);
                if (forcedNew)
                    ref.remove(0, 1);
                const QString shown =
                    KindTag(kind) + u' ' +
                    WithoutPrefix(RecordId(store_.slot(1), kind, i), data_.MergeIdPrefix);
                if (ref.isEmpty() || ref.contains(CandidateSep)) {
                    message = QStringLiteral("The merge was not applied: the record %1 has no "
                                             "settled identifier in the project. Nothing was "
                                             "changed.")
                                  .arg(shown);
                    return false;
                }
                const Row existing = FindRecord(project, kind, ref);
                bool isPrivate = false;
                if (forcedNew || existing == 0 || !IsMatched(row)) {
                    if (existing != 0 || NewIdNumber(kind, ref, isPrivate) == 0 ||
                        !newIds.insert({KindIndex(kind), ref}).second) {
                        message = QStringLiteral("The merge was not applied: the new identifier "
                                                 "%1 of %2 %3. Nothing was changed.")
                                      .arg(ref.remove(ListSep), shown,
                                           existing ? QStringLiteral("is already in use")
                                                    : QStringLiteral("is not valid"));
                        return false;
                    }
                    step.isNew = true;
                    step.newId = ref;
                } else {
                    step.project = existing;
                }
                steps_.push_back(std::move(step));
            }
        for (Step& step : steps_) {
            if (step.isNew)
                continue;
            const MatchRow& row = data_.tables.row(step.kind, step.incoming);
            step.unchanged = row.Score == 95 && options_.noUpdatePerfect &&
                             comparison_.SameGedData(renderer_.render(1, step.kind, step.incoming),
                                                     renderer_.render(0, step.kind, step.project));
        }
        return true;
    }

    // The text a step writes into its project record. Made as the record is written, not for
    // every step before the first: a merge of a million people would hold them all at once. Each
    // project record is the match of one step, so what the earlier steps wrote is not read here.
    QString textOf(const Step& step)
    {
        if (step.isNew)
            return keptLines_.render(1, step.kind, step.incoming);
        const QString incoming = renderer_.render(1, step.kind, step.incoming);
        return mergedText(step.kind, incoming, keptLines_.render(0, step.kind, step.project));
    }

    // The groups of kept lines that an updated record's rewrite read again into groups of its
    // own: emptied, so that no export writes them a second time as notes of their own.
    void releaseRenderedTags(MergeKind kind, Row p)
    {
        SlotTables& t = store_.slot(0);
        const std::vector<bool>& rendered = keptLines_.context().renderedTags;
        std::set<Row> listed; // the record's own groups, when they came back as they were
        ForEachListedRow(KeptFieldsOf(t, kind, p, true).tagRows.view(), t.TagRecords.count(),
                         [&](Row r) { listed.insert(r); });
        for (Row r = 1; r < Row(rendered.size()) && r <= t.TagRecords.count(); ++r) {
            if (!rendered[size_t(r)] || listed.count(r))
                continue;
            journal_.tagGroups.emplace_back(r, t.TagRecords[r]);
            t.TagRecords[r] = TagRecord{};
        }
    }

    QString mergedText(MergeKind kind, const QString& incoming, const QString& project) const
    {
        ComparedLines lines = comparison_.CompareMergeGEDData(incoming, project, kind);
        while (lines.merge.size() < lines.project.size())
            lines.merge << QString();
        for (qsizetype r = 1; r < lines.merge.size(); ++r)
            if (lines.merge[r].isEmpty() && r < lines.project.size() && !lines.project[r].isEmpty())
                lines.merge[r] = lines.project[r];
        lines.merge.removeAll(QString());
        return lines.merge.join(QStringLiteral("\r\n"));
    }

    void remember()
    {
        SlotTables& t = store_.slot(0);
        t.forEachTable([&](auto& table) { journal_.counts.push_back(table.count()); });
        for (const Step& step : steps_) {
            if (step.isNew || step.unchanged)
                continue;
            journal_.records.push_back(
                {step.kind, {step.project, copyOf(step.kind, step.project)}});
            journaled_.insert({step.kind, step.project});
        }
        journal_.highIds = t.HighIds;
        journal_.changes = store_.changes();
        journal_.indLis = store_.IndLisRows;
        journal_.famLis = store_.FamLisRows;
        journal_.tables = data_.tables;
        journal_.marks = data_.marks;
    }

    std::shared_ptr<void> copyOf(MergeKind kind, Row p)
    {
        return WithRecord(store_.slot(0), kind, p, [](const auto& record) -> std::shared_ptr<void> {
            return std::make_shared<std::decay_t<decltype(record)>>(record);
        });
    }

    void putBack(MergeKind kind, Row p, const std::shared_ptr<void>& copy)
    {
        WithRecord(store_.slot(0), kind, p, [&](auto& record) {
            record = *static_cast<std::decay_t<decltype(record)>*>(copy.get());
        });
    }

    void rollBack()
    {
        SlotTables& t = store_.slot(0);
        for (const auto& [kind, saved] : journal_.records)
            putBack(kind, saved.first, saved.second);
        for (const auto& [row, group] : journal_.tagGroups)
            t.TagRecords[row] = group;
        size_t k = 0;
        t.forEachTable([&](auto& table) { table.resize(journal_.counts[k++]); });
        for (const auto& [index, id] : journal_.indexed)
            store_.RemoveFromIndex(index, id);
        for (const QString& id : journal_.indListed)
            store_.RemoveFromIndLisTable(id);
        for (const QString& id : journal_.famListed)
            store_.RemoveFromFamLisTable(id);
        t.HighIds = journal_.highIds;
        store_.changes() = journal_.changes;
        store_.IndLisRows = journal_.indLis;
        store_.FamLisRows = journal_.famLis;
        data_.tables = journal_.tables;
        data_.marks = journal_.marks;
        rebuildDerived();
    }

    // The back references, the place library and the media library follow the records.
    void rebuildDerived()
    {
        ClearBackReferences(store_);
        InsertBackReferences(store_);
        CreateMediaLibrary(store_, true);
        RecreatePlaceLibrary(store_);
    }

    Row reserve(MergeKind kind, const QString& id)
    {
        SlotTables& t = store_.slot(0);
        Row row = 0;
        IndexKind index = IndexKind::Indi;
        switch (kind) {
        case MergeKind::Indi:
            row = t.IndiRecords.append(), t.IndiRecords[row].Id = id;
            break;
        case MergeKind::Fam:
            row = t.FamRecords.append(), t.FamRecords[row].Id = id, index = IndexKind::Fam;
            break;
        case MergeKind::Note:
            row = t.NoteRecords.append(), t.NoteRecords[row].Id = id, index = IndexKind::Note;
            break;
        case MergeKind::Source:
            row = t.SourceRecords.append(), t.SourceRecords[row].Id = id, index = IndexKind::Source;
            break;
        case MergeKind::Repo:
            row = t.RepoRecords.append(), t.RepoRecords[row].Id = id, index = IndexKind::Repo;
            break;
        case MergeKind::Subm:
            row = t.SubmRecords.append(), t.SubmRecords[row].Id = id;
            return row;
        }
        store_.AddToIndex(index, id, row);
        journal_.indexed.emplace_back(index, id);
        return row;
    }

    void commit(ApplyResult& result)
    {
        SlotTables& t = store_.slot(0);
        // New identifiers first, with the counters raised at once past the numbers used.
        for (Step& step : steps_) {
            if (!step.isNew)
                continue;
            bool isPrivate = false;
            const qint64 n = NewIdNumber(step.kind, step.newId, isPrivate);
            step.project = reserve(step.kind, step.newId);
            double& high = t.HighIds[CounterOf(step.kind, isPrivate)];
            high = std::max(high, double(n));
        }
        RecordRewriter rewriter(store_, data_);
        const QString date = DateOfChange(QDate::currentDate());
        const QString time = TimeOfChange(QTime::currentTime());
        qint32 written = 0;
        std::set<LinkPair> linked; // the family links of the written records, before and after
        for (const Step& step : steps_) {
            if (!step.unchanged) {
                // A new record brings its record number; the lines its program's file kept come
                // with its text.
                KeptFields kept =
                    step.isNew ? KeptFieldsOf(store_.slot(1), step.kind, step.incoming, false)
                               : KeptFieldsOf(t, step.kind, step.project, true);
                if (step.isNew && IsNumberMadeFromRow(kept.recordNumber.view()))
                    kept.recordNumber.clear();
                addLinkPairs(step.kind, step.project, linked);
                rewriter.MergeReplaceRecord(0, step.kind, step.project, textOf(step));
                RestoreKeptFields(t, step.kind, step.project, kept);
                if (!step.isNew)
                    releaseRenderedTags(step.kind, step.project);
                addLinkPairs(step.kind, step.project, linked);
                stamp(step.kind, step.project, date, time);
                noteChange(step);
                ++(step.isNew ? result.created : result.merged);
                if (options_.afterRecord)
                    options_.afterRecord(++written);
            }
            data_.marks.merged(step.kind, step.project) = step.incoming;
        }
        completeLinks(rewriter, linked, date, time, result);
        extendChangeLists();
        rebuildDerived();
        for (const Step& step : steps_) {
            MatchRow& row = data_.tables.row(step.kind, step.incoming);
            row.Done = row.Applied = -1;
            SetDeleted(store_.slot(1), step.kind, step.incoming, true);
            ++result.applied;
        }
    }

    using LinkPair = std::pair<Row, Row>; // a project individual and a project family

    // The individual-family pairs that a record's family links name.
    void addLinkPairs(MergeKind kind, Row p, std::set<LinkPair>& out) const
    {
        const SlotTables& t = store_.slot(0);
        if (kind == MergeKind::Indi) {
            const IndiRecord& indi = t.IndiRecords[p];
            auto family = [&](QStringView id) {
                if (const Row f = store_.GetFTableInd(id); f > 0)
                    out.insert({p, f});
            };
            ForEachListedRow(indi.FamsRows.view(), t.FamsLinkRecords.count(),
                             [&](Row l) { family(t.FamsLinkRecords[l].FamilyId.view()); });
            ForEachListedRow(indi.FamcRows.view(), t.FamcLinkRecords.count(),
                             [&](Row l) { family(t.FamcLinkRecords[l].FamilyId.view()); });
        } else if (kind == MergeKind::Fam) {
            const FamRecord& fam = t.FamRecords[p];
            auto member = [&](QStringView id) {
                if (const Row x = id.isEmpty() ? 0 : store_.GetITableInd(id); x > 0)
                    out.insert({x, p});
            };
            member(fam.HusbandId.view());
            member(fam.WifeId.view());
            ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
                member(id);
                return true;
            });
        }
    }

    // Every family link the apply leaves is stated on both sides. A merged record takes the
    // incoming record's links where both have one in a row, and a new record names project
    // records the apply does not write: where one side of a pair states the link and the other
    // does not, the other side gets the line it lacks. A spouse link to a family whose role is
    // another person's cannot be stated there: the spouse's line goes.
    void completeLinks(RecordRewriter& rewriter, const std::set<LinkPair>& pairs,
                       const QString& date, const QString& time, ApplyResult& result)
    {
        SlotTables& t = store_.slot(0);
        struct Lines {
            QStringList added, dropped;
        };
        std::map<std::pair<MergeKind, Row>, Lines> edits;
        auto hasLink = [](const Text& rows, const auto& links, QStringView familyId) {
            bool found = false;
            ForEachListedRow(rows.view(), links.count(),
                             [&](Row l) { found = found || links[l].FamilyId.view() == familyId; });
            return found;
        };
        for (const auto& [x, f] : pairs) {
            const IndiRecord& indi = t.IndiRecords[x];
            const FamRecord& fam = t.FamRecords[f];
            if (indi.Deleted || fam.Deleted)
                continue;
            const QString indiRef = u'@' + indi.Id.toString() + u'@';
            const QString famRef = u'@' + fam.Id.toString() + u'@';
            const bool spouse =
                fam.HusbandId.view() == indi.Id.view() || fam.WifeId.view() == indi.Id.view();
            const bool child = ChildSeq(fam.ChildIds.view(), indi.Id.view()) != 0;
            if (spouse && !hasLink(indi.FamsRows, t.FamsLinkRecords, fam.Id.view()))
                edits[{MergeKind::Indi, x}].added << QStringLiteral("1 FAMS ") + famRef;
            if (child && !hasLink(indi.FamcRows, t.FamcLinkRecords, fam.Id.view()))
                edits[{MergeKind::Indi, x}].added << QStringLiteral("1 FAMC ") + famRef;
            if (!spouse && hasLink(indi.FamsRows, t.FamsLinkRecords, fam.Id.view())) {
                const bool wife = indi.Sex.view() == u"F" ||
                                  (indi.Sex.view() != u"M" && !fam.HusbandId.isEmpty());
                if ((wife ? fam.WifeId : fam.HusbandId).isEmpty())
                    edits[{MergeKind::Fam, f}].added
                        << (wife ? QStringLiteral("1 WIFE ") : QStringLiteral("1 HUSB ")) + indiRef;
                else
                    edits[{MergeKind::Indi, x}].dropped << QStringLiteral("1 FAMS ") + famRef;
            }
            if (!child && hasLink(indi.FamcRows, t.FamcLinkRecords, fam.Id.view()))
                edits[{MergeKind::Fam, f}].added << QStringLiteral("1 CHIL ") + indiRef;
        }
        for (auto& [record, edit] : edits) {
            const auto [kind, p] = record;
            if (journaled_.insert({kind, p}).second)
                journal_.records.push_back({kind, {p, copyOf(kind, p)}});
            const KeptFields kept = KeptFieldsOf(t, kind, p, true);
            rewriter.MergeReplaceRecord(
                0, kind, p, edited(renderer_.render(0, kind, p), edit.added, edit.dropped));
            RestoreKeptFields(t, kind, p, kept);
            stamp(kind, p, date, time);
            noteChange(Step{kind, 0, p, {}, false, false});
            ++result.merged;
        }
    }

    // A record's text with the lines dropped (with the lines below them) and the lines added.
    static QString edited(const QString& text, QStringList added, const QStringList& dropped)
    {
        QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qsizetype k = 1; k < lines.size();) {
            if (!dropped.contains(lines[k])) {
                ++k;
                continue;
            }
            const int level = GetGedLevel(lines[k]);
            lines.removeAt(k);
            while (k < lines.size() && GetGedLevel(lines[k]) > level)
                lines.removeAt(k);
        }
        added.removeDuplicates();
        return (lines + added).join(QStringLiteral("\r\n"));
    }

    void stamp(MergeKind kind, Row p, const QString& date, const QString& time)
    {
        SlotTables& t = store_.slot(0);
        qint32* chanRow = WithRecord(t, kind, p, [](auto& record) { return &record.ChanRow; });
        if (!t.ChanRecords.holds(*chanRow)) {
            *chanRow = t.ChanRecords.append();
            t.ChanRecords[*chanRow].Owner =
                ListSep + QString(OwnerLetter(kind)) + QString::number(p);
        }
        t.ChanRecords[*chanRow].ChangeDate = date;
        t.ChanRecords[*chanRow].ChangeTime = time;
    }

    void noteChange(const Step& step)
    {
        ChangeTracking& c = store_.changes();
        switch (step.kind) {
        case MergeKind::Indi:
            c.flag(ChangeKind::Individuals) = true;
            personListRow(step);
            break;
        case MergeKind::Fam:
            c.flag(ChangeKind::Families) = true;
            familyListRow(step);
            break;
        case MergeKind::Note:
            c.flag(ChangeKind::Notes) = true;
            break;
        case MergeKind::Source:
            c.flag(ChangeKind::Sources) = true;
            break;
        case MergeKind::Repo:
            c.flag(ChangeKind::Repositories) = true;
            break;
        case MergeKind::Subm:
            return; // submitters have no change list
        }
        changed_[size_t(KindIndex(step.kind))].push_back(step.project);
    }

    // The changed rows enter the change lists once each, the lists read once.
    void extendChangeLists()
    {
        ChangeTracking& c = store_.changes();
        // A merge moves links between records of every kind: the report model is built afresh.
        c.ReportRebuildNeeded = true;
        Text* lists[] = {&c.IndiChangeList, &c.FamChangeList, &c.NoteChangeList,
                         &c.SourceChangeList, &c.RepoChangeList};
        for (size_t k = 0; k < std::size(lists); ++k) {
            if (changed_[k].empty())
                continue;
            QSet<Row> listed;
            ForEachListEntry(lists[k]->view(), [&](QStringView entry, int) {
                listed.insert(ListEntryRow(entry));
                return true;
            });
            QString list = lists[k]->toString();
            for (Row row : changed_[k])
                if (!listed.contains(row)) {
                    listed.insert(row);
                    list += ListSep + QString::number(row);
                }
            *lists[k] = list;
        }
    }

    void personListRow(const Step& step)
    {
        SlotTables& t = store_.slot(0);
        const IndiRecord& indi = t.IndiRecords[step.project];
        Row listRow = step.isNew ? 0 : store_.GetIndLisTableInd(indi.Id.view());
        if (listRow < 1 || size_t(listRow) >= store_.IndLisRows.size()) {
            listRow = Row(store_.IndLisRows.size());
            store_.IndLisRows.emplace_back();
            store_.AddToIndLisTable(indi.Id.view(), listRow);
            journal_.indListed.push_back(indi.Id.toString());
        }
        IndLisRow& row = store_.IndLisRows[size_t(listRow)];
        QString given, surname;
        ForEachListEntry(indi.NameRows.view(), [&](QStringView entry, int) {
            const Row n = ListEntryRow(entry);
            if (t.NameRecords.holds(n)) {
                const NameRecord& name = t.NameRecords[n];
                given = (name.Rare->Prefix.toString() + u' ' + name.Given.toString()).trimmed();
                surname = (name.Surname.toString() + u' ' + name.Rare->Suffix.toString()).trimmed();
                if (!name.Rare->SurnamePrefix.toString().trimmed().isEmpty())
                    surname += QStringLiteral(", ") + name.Rare->SurnamePrefix.toString().trimmed();
            }
            return false;
        });
        GetBirtDeatYears(*display_, step.project);
        row.GivenText = given;
        row.SurnameText = surname;
        row.BirthYear = display_->BirthYearText;
        row.DeathYear = display_->DeathYearText;
        row.IndiId = indi.Id;
    }

    void familyListRow(const Step& step)
    {
        SlotTables& t = store_.slot(0);
        const FamRecord& fam = t.FamRecords[step.project];
        Row listRow = step.isNew ? 0 : store_.GetFamLisTableInd(fam.Id.view());
        if (listRow < 1 || size_t(listRow) >= store_.FamLisRows.size()) {
            listRow = Row(store_.FamLisRows.size());
            store_.FamLisRows.emplace_back();
            store_.AddToFamLisTable(fam.Id.view(), listRow);
            journal_.famListed.push_back(fam.Id.toString());
        }
        FamLisRow& row = store_.FamLisRows[size_t(listRow)];
        auto nameOf = [&](const Text& id) {
            const Row r = id.isEmpty() ? 0 : store_.GetITableInd(id.view());
            return r > 0 ? GetNameRevCap(*display_, r, IdMode::Never) : QString();
        };
        row.GivenText = nameOf(fam.HusbandId);
        row.SurnameText = nameOf(fam.WifeId);
        row.BirthYear = GetMarriageYear(*display_, step.project);
        row.IndiId = fam.Id;
    }

    RecordStore& store_;
    MergeData& data_;
    const ApplyOptions& options_;
    std::unique_ptr<DisplayContext> display_;
    MergeRenderer renderer_;
    // Renderings with the lines kept from other programs: a new record brings those of its file,
    // and an updated project record keeps its own where they stand.
    MergeRenderer keptLines_;
    MergeEquivalence equivalence_;
    RecordComparison comparison_;
    std::vector<Step> steps_;
    std::array<std::vector<Row>, 6> changed_; // rows changed, by kind
    Journal journal_;
    std::set<std::pair<MergeKind, Row>> journaled_; // the records the journal holds a copy of
};

} // namespace

ApplyResult ApplyMergeToProject(RecordStore& store, MergeData& data, const ApplyOptions& options)
{
    return Apply(store, data, options).run();
}

} // namespace rw
