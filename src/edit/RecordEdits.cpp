/*
 * Carries out the edits on individuals and families and keeps both sides of every link in step. A
 * link lives in three places: the id in the family, a link row in the individual's list, and the
 * back entry in the link row that names its owner. The attach, detach and delete methods change
 * them together through small private helpers. The public methods check that the rows exist, so
 * the helpers can index freely, and then finish by marking: a change record is stamped, the
 * project is marked changed and the hooks are called. Rows are never removed from the tables;
 * deleted records are emptied and flagged.
 */
#include "edit/RecordEdits.h"

#include "dates/ChangeStamps.h"
#include "edit/BackRefUpkeep.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/ChangeMarks.h"
#include "store/FamilyLinks.h"
#include "store/ProjectFiles.h"
#include "store/RecordEdits.h"
#include "store/RefLists.h"

#include <algorithm>
#include <limits>

namespace rw {

namespace {

// The list with every entry equal to `entry` taken out.
QString WithoutEntry(QStringView list, QStringView entry)
{
    // A list has a separator before every entry, the first included. With | as the separator,
    // |3|5|3 without 3 becomes |5, and a list that loses its last entry becomes empty.
    QString out;
    out.reserve(list.size());
    ForEachListEntry(list, [&](QStringView e, int) {
        if (e != entry)
            out += ListSep, out += e;
        return true;
    });
    return out;
}

// The entries of a list, in order.
QList<QStringView> Entries(QStringView list)
{
    // The views point into the text of the list, so they hold only while that text lives and is
    // not changed.
    QList<QStringView> out;
    ForEachListEntry(list, [&](QStringView e, int) {
        out.append(e);
        return true;
    });
    return out;
}

QString Joined(const QList<QStringView>& entries)
{
    QString out;
    for (QStringView e : entries)
        out += ListSep, out += e;
    return out;
}

// Exchanges the entry at `position` (from 1) of a list with the one `delta` places away; false,
// changing nothing, when that would leave the list.
bool MoveEntry(Text& list, int position, int delta)
{
    // The views still read the old text, so Joined builds the new one in full before the list is
    // assigned. For position 3 and delta -1 the indexes are from 2 and to 1, and the two entries
    // trade places.
    QList<QStringView> entries = Entries(list.view());
    const int from = position - 1;
    const int to = from + delta;
    if (delta == 0 || from < 0 || from >= entries.size() || to < 0 || to >= entries.size())
        return false;
    std::swap(entries[from], entries[to]);
    list = Text(Joined(entries));
    return true;
}

// Trimming after the join means that an empty a or b leaves no stray blank at the ends.
QString Trimmed(const QString& a, const QString& b)
{
    return (a + u' ' + b).trimmed();
}

} // namespace

Row StoreAddressLine(SlotTables& t, Row addrRow, const std::optional<QString>& typed)
{
    // No typed value leaves the address as it is. An empty text clears the line of an existing row
    // but does not create a row just to hold nothing. The caller must store the returned row, as
    // it may be a new one.
    if (typed) {
        if (!t.AddrRecords.holds(addrRow) && !typed->isEmpty())
            addrRow = t.AddrRecords.append();
        if (t.AddrRecords.holds(addrRow))
            t.AddrRecords[addrRow].AddrText = *typed;
    }
    return t.AddrRecords.holds(addrRow) ? addrRow : 0;
}

IndLisRow IndiListRowOf(const NameRecord& name, QStringView id)
{
    IndLisRow row;
    // Prefix and given name share one column; the suffix goes with the surname and the particle
    // comes last, so that lines sort by the main surname. Surname Berg, suffix Jr and particle van
    // give "Berg Jr, van".
    row.GivenText = Trimmed(name.Rare->Prefix.toString(), name.Given.toString());
    QString surname = Trimmed(name.Surname.toString(), name.Rare->Suffix.toString());
    const QString particle = name.Rare->SurnamePrefix.toString().trimmed();
    if (!particle.isEmpty())
        surname += QStringLiteral(", ") + particle;
    row.SurnameText = surname;
    row.IndiId = id;
    return row;
}

RecordEditing::RecordEditing(RecordStore& store, ProjectState& project)
    : store_(store), project_(project)
{
}

QDateTime RecordEditing::now() const
{
    // The hook, when set, replaces the system clock for the change dates that go through stamp().
    return hooks.clock ? hooks.clock() : QDateTime::currentDateTime();
}

void RecordEditing::staleAnalysis()
{
    // A negative root marks the analysis as out of date while still telling whose it was. Taking
    // the absolute value first makes repeated calls harmless: 12 becomes -12 and stays -12, and 0
    // stays 0.
    project_.BranchAnalysisRoot = -std::abs(project_.BranchAnalysisRoot);
    if (hooks.branchesChanged)
        hooks.branchesChanged();
}

void RecordEditing::modified()
{
    markChanged(project_);
}

void StampChangeRecord(RecordStore& store, qint32& chanRow, char16_t letter, Row row,
                       const QDateTime& when)
{
    // chanRow is the caller's own field, taken by reference so that the row of a newly made change
    // record is stored in the edited record at once.
    RecordTable<ChanRecord>& changes = store.active().ChanRecords;
    // The back entry is made only along with a new row; later stamps just overwrite date and time.
    if (!changes.holds(chanRow)) {
        chanRow = changes.append();
        EnterBackEntry(changes[chanRow], EntryText(letter, row).view());
    }
    changes[chanRow].ChangeDate = DateOfChange(when.date());
    changes[chanRow].ChangeTime = TimeOfChange(when.time());
}

void RecordEditing::stamp(qint32& chanRow, char16_t letter, Row row)
{
    StampChangeRecord(store_, chanRow, letter, row, now());
}

void RecordEditing::SetIndiChange(Row indi)
{
    if (!t().IndiRecords.holds(indi))
        return;
    // Only the hook is called here. The analysis root keeps its sign, since marking an individual
    // does not by itself change who is related to whom; edits that do call staleAnalysis()
    // themselves.
    if (hooks.branchesChanged)
        hooks.branchesChanged();
    // The stamp comes before the indiMarked hook, so a listener that reads the record finds the
    // new change date.
    stamp(t().IndiRecords[indi].ChanRow, IndiRecord::Letter, indi);
    modified();
    if (hooks.indiMarked)
        hooks.indiMarked(indi);
}

void RecordEditing::SetRepoChange(Row repo)
{
    if (!t().RepoRecords.holds(repo))
        return;
    stamp(t().RepoRecords[repo].ChanRow, RepoRecord::Letter, repo);
    ChangeTracking& changes = store_.changes();
    changes.flag(ChangeKind::Repositories) = true;
    // The list holds row numbers, each once however often the repository is edited.
    changes.RepoChangeList = AddIfAbsent(changes.RepoChangeList.view(), QString::number(repo));
    modified();
}

void RecordEditing::SetFamChange(Row fam)
{
    // A family row of 0, as a failed id lookup may give, ends here without marking the project.
    if (!t().FamRecords.holds(fam))
        return;
    stamp(t().FamRecords[fam].ChanRow, FamRecord::Letter, fam);
    modified();
    if (hooks.famMarked)
        hooks.famMarked(fam);
}

void RecordEditing::SetSourceChange(Row source, qint32 changeRow)
{
    RecordTable<SourceRecord>& sources = t().SourceRecords;
    if (!sources.holds(source))
        return;
    SourceRecord& record = sources[source];
    // A source whose id contains the separator gets no change record, but it still enters the list
    // of changed sources below.
    if (!record.Id.view().contains(ListSep)) {
        // A change row supplied by the caller is adopted only if the source has none yet. The back
        // entry is added here because stamp() makes one only for rows it appends itself. Without a
        // usable changeRow, stamp() creates the record.
        if (record.ChanRow == 0 && t().ChanRecords.holds(changeRow)) {
            record.ChanRow = changeRow;
            EnterBackEntry(t().ChanRecords[changeRow],
                           EntryText(SourceRecord::Letter, source).view());
        }
        stamp(record.ChanRow, SourceRecord::Letter, source);
    }
    ChangeTracking& changes = store_.changes();
    changes.SourceChangeList =
        AddIfAbsent(changes.SourceChangeList.view(), QString::number(source));
    MarkChanged(ChangeKind::Sources);
}

void RecordEditing::MarkChanged(ChangeKind kind)
{
    // Sets the flag for the kind as well as the project's own changed state; no record is stamped.
    store_.changes().flag(kind) = true;
    modified();
}

Row RecordEditing::AddIndi(NewIndiRole role, Row fam, const NameParts& parts)
{
    SlotTables& tables = t();
    const Row indi = tables.IndiRecords.append();
    const Row nameRow = tables.NameRecords.append();
    const QString id = store_.NewRecordId(HighIdNums::Individual);
    // The references to the new person and name stay in use to the end, so nothing below may
    // append to these two tables.
    IndiRecord& person = tables.IndiRecords[indi];
    person.Id = id;
    person.NameRows = ListEntry(nameRow);
    NameRecord& name = tables.NameRecords[nameRow];
    EnterBackEntry(name, EntryText(IndiRecord::Letter, indi).view());
    name.Rare.set(&NameRare::Prefix, parts.prefix);
    name.Given = parts.given;
    name.Rare.set(&NameRare::Nickname, parts.nickname);
    name.Rare.set(&NameRare::SurnamePrefix, parts.surnamePrefix);
    name.Surname = parts.surname;
    name.Rare.set(&NameRare::Suffix, parts.suffix);
    // The full name value is made from the separate parts, so it has to come after all of them are
    // set.
    name.Rare.set(&NameRare::NameValue, MakeNameRec(name));
    store_.AddToITable(id, indi);
    store_.IndLisRows.push_back(IndiListRowOf(name, id));
    // The lookup table stores the index in IndLisRows, which after the push is the size less one.
    // RefreshListLine and removeListLine take an index below 1 as no line.
    store_.AddToIndLisTable(id, Row(store_.IndLisRows.size()) - 1);
    // With no role, or a family row that is not held, the individual is still created and
    // returned, only unattached.
    if (role != NewIndiRole::None && tables.FamRecords.holds(fam)) {
        switch (role) {
        case NewIndiRole::Husband:
            person.Sex = u"M";
            attachPartner(indi, fam, &FamRecord::HusbandId);
            break;
        case NewIndiRole::Wife:
            person.Sex = u"F";
            attachPartner(indi, fam, &FamRecord::WifeId);
            break;
        default:
            // Every role but husband and wife that gets this far is a child: its id goes to the
            // end of the child list and its link gets pedigree 1.
            tables.FamRecords[fam].ChildIds.append(ListSep + id);
            appendChildLink(indi, fam, 1);
            break;
        }
    }
    // The project is marked changed, but this method does not stamp the new individual or the
    // family.
    modified();
    return indi;
}

Row RecordEditing::AddFam()
{
    SlotTables& tables = t();
    const Row fam = tables.FamRecords.append();
    const QString id = store_.NewRecordId(HighIdNums::Family);
    tables.FamRecords[fam].Id = id;
    // A new family starts with status code 1 and no partners or children.
    tables.FamRecords[fam].Married = 1;
    store_.AddToFTable(id, fam);
    // The family list shares the field name IndiId with the person list; here it holds the
    // family's id. The name cells start empty.
    FamLisRow line;
    line.IndiId = id;
    store_.FamLisRows.push_back(line);
    store_.AddToFamLisTable(id, Row(store_.FamLisRows.size()) - 1);
    modified();
    return fam;
}

Row RecordEditing::appendSpouseLink(Row indi, Row fam)
{
    // Makes the individual's side of a partnership only; the caller sets the id in the family.
    // Both rows must exist, as nothing is checked here.
    SlotTables& tables = t();
    const Row link = tables.FamsLinkRecords.append();
    tables.FamsLinkRecords[link].FamilyId = tables.FamRecords[fam].Id;
    EnterBackEntry(tables.FamsLinkRecords[link], EntryText(IndiRecord::Letter, indi).view());
    AppendListEntry(tables.IndiRecords[indi].FamsRows, link);
    return link;
}

Row RecordEditing::appendChildLink(Row indi, Row fam, qint16 pedigree)
{
    // Makes the individual's side only, as appendSpouseLink does for partners; the id in ChildIds
    // is the caller's task. A pedigree of 0 means adoption to SetPedigree, which also creates the
    // event; this helper creates none.
    SlotTables& tables = t();
    const Row link = tables.FamcLinkRecords.append();
    tables.FamcLinkRecords[link].FamilyId = tables.FamRecords[fam].Id;
    tables.FamcLinkRecords[link].PediCode = pedigree;
    EnterBackEntry(tables.FamcLinkRecords[link], EntryText(IndiRecord::Letter, indi).view());
    AppendListEntry(tables.IndiRecords[indi].FamcRows, link);
    return link;
}

// Takes the first of the partner's spouse links to the family off the partner's list and leaves
// the link row linking nothing. The partner's row, 0 when the id names nobody or no link.
Row RecordEditing::removeSpouseFamFromIndi(QStringView partnerId, Row fam)
{
    SlotTables& tables = t();
    const Row partner = store_.GetITableInd(partnerId);
    if (!tables.IndiRecords.holds(partner) || !tables.FamRecords.holds(fam))
        return 0;
    IndiRecord& person = tables.IndiRecords[partner];
    const Text famId = tables.FamRecords[fam].Id;
    Row found = 0;
    // The walk goes on over the whole list, so the test on found is what keeps the first match.
    ForEachListedRow(person.FamsRows.view(), tables.FamsLinkRecords.count(), [&](Row link) {
        if (found == 0 && tables.FamsLinkRecords[link].FamilyId == famId)
            found = link;
    });
    if (found == 0)
        return 0;
    // Three things are undone together: the list entry, the back entry and the family id. The row
    // stays in its table, so the numbers of other link rows keep their meaning.
    person.FamsRows = RemoveFromList(person.FamsRows.view(), QString::number(found));
    FamsLinkRecord& link = tables.FamsLinkRecords[found];
    ReleaseBackEntry(link, EntryText(IndiRecord::Letter, partner).view());
    link.FamilyId.clear();
    return partner;
}

void RecordEditing::attachPartner(Row indi, Row fam, Text FamRecord::*role)
{
    SlotTables& tables = t();
    FamRecord& family = tables.FamRecords[fam];
    // A partner already in the role is unlinked first, while the family still holds the id by
    // which to find them. Otherwise they would keep a spouse link to a family that no longer names
    // them.
    if (!(family.*role).isEmpty())
        removeSpouseFamFromIndi((family.*role).view(), fam);
    staleAnalysis();
    tables.FamRecords[fam].*role = tables.IndiRecords[indi].Id;
    appendSpouseLink(indi, fam);
}

void RecordEditing::AttachHusband(Row indi, Row fam)
{
    attachAndMark(indi, fam, &FamRecord::HusbandId);
}

void RecordEditing::AttachWife(Row indi, Row fam)
{
    attachAndMark(indi, fam, &FamRecord::WifeId);
}

void RecordEditing::attachAndMark(Row indi, Row fam, Text FamRecord::*role)
{
    // Both rows are checked before anything is touched, because attachPartner indexes them
    // unchecked. The marks come last, so the hooks see the finished link.
    if (!t().IndiRecords.holds(indi) || !t().FamRecords.holds(fam))
        return;
    attachPartner(indi, fam, role);
    SetIndiChange(indi);
    SetFamChange(fam);
}

void RecordEditing::AttachChild(Row indi, Row fam)
{
    SlotTables& tables = t();
    if (!tables.IndiRecords.holds(indi) || !tables.FamRecords.holds(fam))
        return;
    staleAnalysis();
    // The new id is added at the end, after the children already listed. The stated number of
    // children is not changed here.
    tables.FamRecords[fam].ChildIds.append(ListSep + tables.IndiRecords[indi].Id.toString());
    appendChildLink(indi, fam, 1);
    SetIndiChange(indi);
    SetFamChange(fam);
}

void RecordEditing::detachPartner(Row fam, Text FamRecord::*role)
{
    SlotTables& tables = t();
    if (!tables.FamRecords.holds(fam))
        return;
    staleAnalysis();
    // A copy is needed: the field is cleared further down, while the id is used both for the
    // lookup and for removing the link.
    const Text partnerId = tables.FamRecords[fam].*role;
    const Row partner = store_.GetITableInd(partnerId.view());
    removeSpouseFamFromIndi(partnerId.view(), fam);
    (tables.FamRecords[fam].*role).clear();
    // When the id names nobody, the family still loses it and is marked; only the individual's
    // mark is left out.
    if (tables.IndiRecords.holds(partner))
        SetIndiChange(partner);
    SetFamChange(fam);
}

void RecordEditing::DetachHusband(Row fam)
{
    detachPartner(fam, &FamRecord::HusbandId);
}

void RecordEditing::DetachWife(Row fam)
{
    detachPartner(fam, &FamRecord::WifeId);
}

// Takes every occurrence of the id out of the family's child list; a stated number of children
// at least the listed number before goes down by one, never below 0. True when the id was listed.
bool RecordEditing::removeChildId(Row fam, QStringView id)
{
    FamRecord& family = t().FamRecords[fam];
    qint32 listed = 0;
    bool found = false;
    ForEachListEntry(family.ChildIds.view(), [&](QStringView e, int) {
        // listed counts every entry before the removal, which is the number that the stated count
        // is compared with.
        ++listed;
        found = found || e == id;
        return true;
    });
    if (!found)
        return false;
    family.ChildIds = WithoutEntry(family.ChildIds.view(), id);
    // With 3 listed, a stated 5 becomes 4, since the family had one more known child than remains.
    // A stated 2 is below the listed number and is left alone, as is 0, which states nothing.
    if (family.ChildCount > 0 && family.ChildCount >= listed)
        --family.ChildCount;
    return true;
}

// Takes every child link of the individual to the family off its list, leaving the link rows
// linking nothing. True when there was one.
bool RecordEditing::removeChildLinks(Row indi, QStringView famId)
{
    SlotTables& tables = t();
    IndiRecord& person = tables.IndiRecords[indi];
    const EntryText owner(IndiRecord::Letter, indi);
    QString kept;
    bool removed = false;
    ForEachListEntry(person.FamcRows.view(), [&](QStringView e, int) {
        // Entries that point to no held row, or to a link with another family, are copied over
        // unchanged and in order.
        const Row link = ListEntryRow(e);
        if (tables.FamcLinkRecords.holds(link) &&
            tables.FamcLinkRecords[link].FamilyId.view() == famId) {
            ReleaseBackEntry(tables.FamcLinkRecords[link], owner.view());
            EmptyRecordWithParts(store_, tables.FamcLinkRecords[link], link);
            removed = true;
        } else {
            kept += ListSep, kept += e;
        }
        return true;
    });
    // The list is written back only when a link went, so an individual with no such link is not
    // touched.
    if (removed)
        person.FamcRows = kept;
    return removed;
}

void RecordEditing::addAdoption(Row indi, QStringView famId, bool byHusband, bool byWife)
{
    SlotTables& tables = t();
    // A false result means that no event was added, and then there is nothing to connect.
    if (!CheckAddEventADOP(store_, indi, famId, byHusband, byWife))
        return;
    // Relies on the new event standing last in the individual's list. last() must not be called on
    // an empty list, so the check above has to come first.
    const Row event = ListEntryRow(Entries(tables.IndiRecords[indi].EventRows.view()).last());
    EventRecord& adoption = tables.EventRecords[event];
    adoption.OwnerId = tables.IndiRecords[indi].Id;
    EnterBackEntry(adoption, EntryText(IndiRecord::Letter, indi).view());
    // The event is entered in the family's back references too; DeleteFam finds the adoption
    // events of a family through that list.
    const Row fam = store_.GetFTableInd(famId);
    if (tables.FamRecords.holds(fam))
        EnterBackEntry(tables.FamRecords[fam], EntryText(EventRecord::Letter, event).view());
}

void RecordEditing::removeAdoption(Row indi, QStringView famId)
{
    // Row 0 means that there is no such event, so callers may ask without checking beforehand.
    const Row event = FindAdoptionEvent(store_, indi, famId);
    if (event == 0)
        return;
    // A copy goes through the emptying, its parts and kept lines with it; the row itself is
    // emptied and taken off the individual's list below.
    EventRecord adoption = t().EventRecords[event];
    EmptyRecordWithParts(store_, adoption, event);
    CheckRemoveEventADOP(store_, indi, famId);
}

void RecordEditing::DetachChild(Row indi, Row fam)
{
    SlotTables& tables = t();
    if (!tables.IndiRecords.holds(indi) || !tables.FamRecords.holds(fam))
        return;
    // Both ids are copied up front, as the steps below work on the lists and links that refer to
    // them.
    const Text id = tables.IndiRecords[indi].Id;
    const Text famId = tables.FamRecords[fam].Id;
    removeChildLinks(indi, famId.view());
    staleAnalysis();
    removeChildId(fam, id.view());
    // The project is marked changed, but neither SetIndiChange nor SetFamChange is called here,
    // unlike in detachPartner.
    modified();
    removeAdoption(indi, famId.view());
}

bool RecordEditing::MoveSpouseFam(Row indi, int position, int delta)
{
    if (!t().IndiRecords.holds(indi) || !MoveEntry(t().IndiRecords[indi].FamsRows, position, delta))
        return false;
    // The list is read again after the move, so this is the entry that was moved, at its new
    // place: position 3 with delta -1 now stands at index 1.
    const Row link =
        ListEntryRow(Entries(t().IndiRecords[indi].FamsRows.view()).value(position - 1 + delta));
    SetIndiChange(indi);
    // The family of the moved link is marked along with the individual; the family it changed
    // places with is not.
    if (t().FamsLinkRecords.holds(link))
        SetFamChange(store_.GetFTableInd(t().FamsLinkRecords[link].FamilyId.view()));
    return true;
}

bool RecordEditing::MoveParentFam(Row indi, int position, int delta)
{
    if (!t().IndiRecords.holds(indi) || !MoveEntry(t().IndiRecords[indi].FamcRows, position, delta))
        return false;
    // Only the order in the individual's own list changed, so no family is marked.
    SetIndiChange(indi);
    return true;
}

bool RecordEditing::MoveChild(Row fam, int position, int delta)
{
    // ChildIds holds record ids rather than row numbers, but MoveEntry only shifts whole entries,
    // so it serves both kinds of list.
    if (!t().FamRecords.holds(fam) || !MoveEntry(t().FamRecords[fam].ChildIds, position, delta))
        return false;
    SetFamChange(fam);
    return true;
}

bool RecordEditing::SetPedigree(Row indi, Row fam, qint16 code, bool byHusband, bool byWife)
{
    SlotTables& tables = t();
    if (!tables.IndiRecords.holds(indi) || !tables.FamRecords.holds(fam))
        return false;
    const Text famId = tables.FamRecords[fam].Id;
    Row found = 0;
    ForEachListedRow(tables.IndiRecords[indi].FamcRows.view(), tables.FamcLinkRecords.count(),
                     [&](Row link) {
                         if (found == 0 && tables.FamcLinkRecords[link].FamilyId == famId)
                             found = link;
                     });
    if (found == 0)
        return false;
    // The old code is kept before it is overwritten, because leaving adoption has to be told apart
    // from a change between two other codes.
    const qint16 old = tables.FamcLinkRecords[found].PediCode;
    tables.FamcLinkRecords[found].PediCode = code;
    // Code 0 is adoption and goes with an adoption event. Going from 1 to 0 asks for the event,
    // from 0 to 2 removes it, and from 1 to 2 touches no event.
    if (code == 0)
        addAdoption(indi, famId.view(), byHusband, byWife);
    else if (old == 0)
        removeAdoption(indi, famId.view());
    // Reached whenever the link exists, even if the code stayed the same; SavePedigreeLink
    // therefore compares the codes before it calls.
    SetIndiChange(indi);
    return true;
}

bool RecordEditing::SavePedigreeLink(Row link, const QString& notes, qint16 code)
{
    if (!t().FamcLinkRecords.holds(link))
        return false;
    const FamcLinkRecord& record = std::as_const(t().FamcLinkRecords)[link];
    bool changed = false;
    // Changed notes mark the project but stamp no record; a change of pedigree below stamps the
    // child through SetPedigree.
    if (record.NoteRows.view() != notes) {
        t().FamcLinkRecords[link].NoteRows = Text(notes);
        markChanged(project_);
        changed = true;
    }
    const Row fam = store_.GetFTableInd(record.FamilyId.view());
    const QStringView owner = record.Owner.view();
    // The owner list begins with a separator and the record letter, so the row number starts at
    // the third character. An owner that is not an individual gives 0, and the pedigree is then
    // left alone.
    const Row child =
        owner.size() > 2 && owner[1] == IndiRecord::Letter ? ListEntryRow(owner.mid(2)) : 0;
    // Codes outside 0 to 3 are ignored rather than stored. SetPedigree stands left of the || so
    // that it runs even when the notes have already set changed.
    if (code >= 0 && code <= 3 && code != record.PediCode && child > 0 && fam > 0)
        changed = SetPedigree(child, fam, code) || changed;
    return changed;
}

bool RecordEditing::SetSexChoice(Row indi, int choice)
{
    // StoreSexChoice reports whether it changed anything, so choosing the same value again leaves
    // the change date alone.
    if (!t().IndiRecords.holds(indi) || !StoreSexChoice(store_, indi, choice))
        return false;
    SetIndiChange(indi);
    return true;
}

bool RecordEditing::SetMarriedChoice(Row fam, int choice)
{
    if (!t().FamRecords.holds(fam) || !StoreMarriedChoice(store_, fam, choice))
        return false;
    // Marks the project only; the family gets no new change date from this.
    modified();
    return true;
}

ChildCountResult RecordEditing::SetChildCount(Row fam, QStringView text)
{
    if (!t().FamRecords.holds(fam))
        return ChildCountResult::Refused;
    FamRecord& family = t().FamRecords[fam];
    const QStringView digits = text.trimmed();
    // An empty field stores nothing. Emptied only tells the caller that a stated number is still
    // there.
    if (digits.isEmpty())
        return family.ChildCount > 0 ? ChildCountResult::Emptied : ChildCountResult::Unchanged;
    // The digit test comes first because toLongLong would also accept a sign, as in +5. The
    // conversion then sets ok to false for a number too long for 64 bits.
    bool ok =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const qint64 value = ok ? digits.toLongLong(&ok) : -1;
    // The field is a qint16, so 32767 is the most it can hold; 40000 is refused here instead of
    // wrapping round in the cast below.
    if (!ok || value < 0 || value > std::numeric_limits<qint16>::max())
        return ChildCountResult::Refused;
    // Every entry has its own leading separator, so counting separators counts children. With
    // three listed, 2 is turned down and 3 is accepted.
    if (value < family.ChildIds.view().count(ListSep))
        return ChildCountResult::BelowListed;
    if (family.ChildCount == qint16(value))
        return ChildCountResult::Unchanged;
    family.ChildCount = qint16(value);
    SetFamChange(fam);
    return ChildCountResult::Stored;
}

bool HasNameDelimiter(const NameParts& parts)
{
    // A slash encloses the surname in a GEDCOM name value, so one inside a part would make the
    // name split differently when it is read again.
    const QString* all[] = {&parts.prefix,        &parts.given,   &parts.nickname,
                            &parts.surnamePrefix, &parts.surname, &parts.suffix};
    return std::any_of(std::begin(all), std::end(all),
                       [](const QString* p) { return p->contains(u'/'); });
}

void RecordEditing::RefreshListLine(Row indi)
{
    SlotTables& tables = t();
    if (!tables.IndiRecords.holds(indi))
        return;
    const IndiRecord& person = tables.IndiRecords[indi];
    const Row line = store_.GetIndLisTableInd(person.Id.view());
    // An individual without a line in the list, or with an index beyond its end, is passed over
    // quietly.
    if (line < 1 || line >= Row(store_.IndLisRows.size()))
        return;
    Row nameRow = 0;
    ForEachListedRow(person.NameRows.view(), tables.NameRecords.count(), [&](Row r) {
        if (nameRow == 0)
            nameRow = r;
    });
    // An individual with no name row gets the texts of a default name record. Only the two text
    // cells are replaced; the id of the line stays.
    const IndLisRow fresh =
        IndiListRowOf(nameRow ? tables.NameRecords[nameRow] : NameRecord{}, person.Id.view());
    store_.IndLisRows[size_t(line)].GivenText = fresh.GivenText;
    store_.IndLisRows[size_t(line)].SurnameText = fresh.SurnameText;
}

bool RecordEditing::SetNameParts(Row indi, const NameParts& parts)
{
    SlotTables& tables = t();
    // A part with a slash refuses the whole edit before any field is written.
    if (!tables.IndiRecords.holds(indi) || HasNameDelimiter(parts))
        return false;
    IndiRecord& person = tables.IndiRecords[indi];
    Row nameRow = 0;
    ForEachListedRow(person.NameRows.view(), tables.NameRecords.count(), [&](Row r) {
        if (nameRow == 0)
            nameRow = r;
    });
    // The name edited is the first one that the list leads to. When there is none, a new row is
    // put at the front of the list, so that it is the one found next time.
    if (nameRow == 0) {
        nameRow = tables.NameRecords.append();
        person.NameRows = ListEntry(nameRow) + person.NameRows.toString();
        EnterBackEntry(tables.NameRecords[nameRow], EntryText(IndiRecord::Letter, indi).view());
    }
    NameRecord& name = tables.NameRecords[nameRow];
    // A full copy, because it is needed twice after the fields are overwritten: to derive the name
    // value and to see whether anything changed.
    const NameRecord before = name;
    name.Rare.set(&NameRare::Prefix, parts.prefix);
    name.Given = parts.given;
    name.Rare.set(&NameRare::Nickname, parts.nickname);
    name.Rare.set(&NameRare::SurnamePrefix, parts.surnamePrefix);
    name.Surname = parts.surname;
    name.Rare.set(&NameRare::Suffix, parts.suffix);
    // Has to follow the setting of the parts, since it compares the old record with the edited
    // one.
    name.Rare.set(&NameRare::NameValue, EditedNameValue(before, name));
    if (FieldsEqual(name, before, 0))
        return false;
    // The list line is refreshed before the individual is marked, so the indiMarked hook finds the
    // new name in the list.
    RefreshListLine(indi);
    SetIndiChange(indi);
    return true;
}

// Takes the associations that name the record out of their owners' lists: an association with
// somebody who no longer exists would be dropped by every GEDCOM export as a broken pointer.
void RecordEditing::removeAssociationsOf(QStringView id, bool family)
{
    SlotTables& tables = t();
    RecordTable<AssoRecord>& associations = tables.AssoRecords;
    // The whole table is searched, as the deleted record is named only from the association's
    // side.
    for (Row a = 1; a <= associations.count(); ++a) {
        AssoRecord& asso = associations[a];
        const bool namesFamily = asso.AssocType == u"FAM";
        // An association without a type counts as one with an individual.
        const bool namesIndi = asso.AssocType.isEmpty() || asso.AssocType == u"INDI";
        if (asso.AssocId.view() != id || !(family ? namesFamily : namesIndi))
            continue;
        const QStringView owner = asso.Owner.view();
        if (owner.size() < 3 || owner[1] != IndiRecord::Letter)
            continue;
        // The row is read out of the owner view before ReleaseBackEntry changes the text that the
        // view points into.
        const Row indi = ListEntryRow(owner.mid(2));
        if (!tables.IndiRecords.holds(indi))
            continue;
        IndiRecord& person = tables.IndiRecords[indi];
        person.Rare.set(&IndiRare::AssoRows,
                        RemoveFromList(person.Rare->AssoRows.view(), QString::number(a)));
        ReleaseBackEntry(asso, EntryText(IndiRecord::Letter, indi).view());
    }
}

// Takes the record's line out of the person or family list; the lines below move up one.
void RecordEditing::removeListLine(std::vector<IndLisRow>& rows, bool families, QStringView id)
{
    // The line number has to be fetched before the id leaves the lookup table, which is the only
    // way to it here.
    const Row line = families ? store_.GetFamLisTableInd(id) : store_.GetIndLisTableInd(id);
    if (families)
        store_.RemoveFromFamLisTable(id);
    else
        store_.RemoveFromIndLisTable(id);
    if (line < 1 || line >= Row(rows.size()))
        return;
    rows.erase(rows.begin() + line);
    for (Row r = line; r < Row(rows.size()); ++r) {
        if (families)
            store_.AddToFamLisTable(rows[size_t(r)].IndiId.view(), r);
        else
            store_.AddToIndLisTable(rows[size_t(r)].IndiId.view(), r);
    }
}

DeleteOutcome RecordEditing::DeleteIndi(Row indi)
{
    SlotTables& tables = t();
    DeleteOutcome outcome;
    // A second deletion of the same record does nothing and returns an outcome without an id, so
    // the count of deleted individuals goes up once.
    if (!tables.IndiRecords.holds(indi) || tables.IndiRecords[indi].Deleted)
        return outcome;
    IndiRecord& person = tables.IndiRecords[indi];
    // Copied because the record is emptied further down, while the id is needed for every search
    // and is put back at the end.
    const Text id = person.Id;
    outcome.id = id.toString();
    staleAnalysis();

    // The families the individual is a partner in lose their partner; those it is a child of
    // lose their child. Both are found through the individual's own links.
    // A family that loses its partner or child has changed: its change date follows.
    std::vector<Row> touched;
    // Clears one role if this individual holds it, together with its cell in the family list,
    // where GivenText belongs to the husband and SurnameText to the wife.
    const auto clearPartner = [&](Row fam, Text FamRecord::*role, Text IndLisRow::*cell) {
        FamRecord& family = tables.FamRecords[fam];
        if (!(family.*role == id))
            return false;
        (family.*role).clear();
        const Row line = store_.GetFamLisTableInd(family.Id.view());
        if (line >= 1 && line < Row(store_.FamLisRows.size()))
            (store_.FamLisRows[size_t(line)].*cell).clear();
        return true;
    };
    const auto leaveFamily = [&](Row fam) {
        if (!tables.FamRecords.holds(fam))
            return;
        // All three are evaluated before the test, so that none is skipped when an earlier one
        // succeeds: the same person may be entered in more than one role.
        const bool husband = clearPartner(fam, &FamRecord::HusbandId, &IndLisRow::GivenText);
        const bool wife = clearPartner(fam, &FamRecord::WifeId, &IndLisRow::SurnameText);
        const bool child = removeChildId(fam, id.view());
        if (husband || wife || child) {
            outcome.familiesTouched = true;
            touched.push_back(fam);
        }
    };
    // Serves both link tables, whose records each have a FamilyId. A second link to the same
    // family finds nothing left to remove, so a family enters touched only once.
    const auto unlink = [&](auto& links, QStringView rows) {
        ForEachListedRow(rows, links.count(), [&](Row link) {
            const Row fam = store_.GetFTableInd(links[link].FamilyId.view());
            leaveFamily(fam);
            links[link].FamilyId.clear();
        });
    };
    unlink(tables.FamsLinkRecords, person.FamsRows.view());
    unlink(tables.FamcLinkRecords, person.FamcRows.view());

    // Aliases are kept in both directions, so the individual's own list finds the others.
    ForEachListEntry(person.Rare->AliasIds.view(), [&](QStringView alias, int) {
        const Row other = store_.GetITableInd(alias);
        // The individual's own record is left out; it is emptied as a whole below.
        if (tables.IndiRecords.holds(other) && other != indi) {
            IndiRecord& o = tables.IndiRecords[other];
            o.Rare.set(&IndiRare::AliasIds, WithoutEntry(o.Rare->AliasIds.view(), id.view()));
        }
        return true;
    });
    // The families are marked only after all links and aliases are gone, so the famMarked hook
    // does not meet a half-removed individual in them.
    for (const Row fam : touched)
        SetFamChange(fam);
    removeAssociationsOf(id.view(), false);
    removeListLine(store_.IndLisRows, false, id.view());
    store_.RemoveFromITable(id.view());

    // The row stays in the table with its id and the deleted flag, so other row numbers remain
    // valid. The emptying comes first because it would take the id along.
    EmptyRecordWithParts(store_, tables.IndiRecords[indi], indi);
    tables.IndiRecords[indi].Id = id;
    tables.IndiRecords[indi].Deleted = FlagTrue;
    // staleAnalysis() has already made the root negative, hence the absolute value. An analysis
    // that started from this individual has lost its starting point and is dropped.
    if (std::abs(project_.BranchAnalysisRoot) == indi) {
        project_.BranchAnalysisRoot = 0;
        if (hooks.branchesChanged)
            hooks.branchesChanged();
    }
    modified();
    project_.ReportDataStale = true;
    ++tables.DelIndiCount;
    outcome.deleted = true;
    return outcome;
}

DeleteOutcome RecordEditing::DeleteFam(Row fam)
{
    SlotTables& tables = t();
    DeleteOutcome outcome;
    if (!tables.FamRecords.holds(fam) || tables.FamRecords[fam].Deleted)
        return outcome;
    FamRecord& family = tables.FamRecords[fam];
    // A copy, for the same reason as in DeleteIndi: the family is emptied before its id is written
    // back.
    const Text famId = family.Id;
    outcome.id = famId.toString();
    staleAnalysis();

    // Adoption events that name the family are listed in its back references.
    QList<Row> adopted;
    // The individuals are only collected here and handled after the walk, so the list is not
    // altered while it is being read. A back entry is a letter and a row number, while the event's
    // owner list has a separator in front, hence mid(1) here and mid(2) below.
    ForEachListEntry(family.BackRefs.view(), [&](QStringView entry, int) {
        if (entry.startsWith(EventRecord::Letter)) {
            const Row event = ListEntryRow(entry.mid(1));
            if (tables.EventRecords.holds(event)) {
                const QStringView owner = tables.EventRecords[event].Owner.view();
                if (owner.size() > 2 && owner[1] == IndiRecord::Letter)
                    adopted.append(ListEntryRow(owner.mid(2)));
            }
        }
        return true;
    });
    for (const Row child : adopted) {
        // Repeated because one individual may have several adoption events for this family. The
        // loop ends when none is left, or at an event whose FamcId is empty, which is not removed.
        while (tables.IndiRecords.holds(child)) {
            const Row event = FindAdoptionEvent(store_, child, famId.view());
            if (event == 0 || tables.EventRecords[event].Rare->FamcId.isEmpty())
                break;
            removeAdoption(child, famId.view());
        }
    }

    // An individual that loses a link to the family has changed: its change date follows.
    std::vector<Row> touched;
    const auto dropSpouseLinks = [&](QStringView partnerId) {
        const Row partner = store_.GetITableInd(partnerId);
        if (!tables.IndiRecords.holds(partner))
            return;
        // Compared with the size later on, so that a partner with several links to the family is
        // entered, and then stamped, once.
        const size_t before = touched.size();
        IndiRecord& person = tables.IndiRecords[partner];
        const EntryText owner(IndiRecord::Letter, partner);
        QString kept;
        // Takes all links to the family, where removeSpouseFamFromIndi takes just the first. Links
        // to other families are kept in their order.
        ForEachListEntry(person.FamsRows.view(), [&](QStringView e, int) {
            const Row link = ListEntryRow(e);
            if (tables.FamsLinkRecords.holds(link) &&
                tables.FamsLinkRecords[link].FamilyId == famId) {
                ReleaseBackEntry(tables.FamsLinkRecords[link], owner.view());
                EmptyRecordWithParts(store_, tables.FamsLinkRecords[link], link);
                outcome.individualsTouched = true;
                if (touched.size() == before)
                    touched.push_back(partner);
            } else {
                kept += ListSep, kept += e;
            }
            return true;
        });
        person.FamsRows = kept;
    };
    dropSpouseLinks(family.HusbandId.view());
    dropSpouseLinks(family.WifeId.view());
    ForEachListEntry(tables.FamRecords[fam].ChildIds.view(), [&](QStringView childId, int) {
        const Row child = store_.GetITableInd(childId);
        // If an id stands twice in the child list, the second pass finds no links any more and
        // returns false, so the child is not marked twice.
        if (tables.IndiRecords.holds(child) && removeChildLinks(child, famId.view())) {
            outcome.individualsTouched = true;
            touched.push_back(child);
        }
        return true;
    });
    // Marking waits until every link is gone, so the indiMarked hook sees individuals who no
    // longer lead to the family.
    for (const Row indi : touched)
        SetIndiChange(indi);

    removeAssociationsOf(famId.view(), true);
    // The list line and the id lookup are removed separately, since the id is entered in two
    // tables.
    removeListLine(store_.FamLisRows, true, famId.view());
    store_.RemoveFromFTable(famId.view());
    // As with individuals, the row is kept as an empty, flagged record, and id and flag are
    // written after the emptying.
    EmptyRecordWithParts(store_, tables.FamRecords[fam], fam);
    tables.FamRecords[fam].Id = famId;
    tables.FamRecords[fam].Deleted = FlagTrue;
    modified();
    ++tables.DelFamCount;
    outcome.deleted = true;
    return outcome;
}

} // namespace rw
