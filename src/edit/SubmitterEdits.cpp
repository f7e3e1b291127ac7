/*
 * Reads and rewrites the submitters of the active slot, the lists that link to them, and the
 * single submission and header records. Individuals, families and the submission link by
 * identifier, which survives a change of row. Other entries name a submitter by row number, so a
 * reorder has to take those out and enter them again. The readers turn stored text into plain Qt
 * strings, and the savers take the same structures back and look for a difference. SaveResearchers
 * only returns whether it wrote, while the other savers also report the change to RecordEditing.
 */
#include "edit/SubmitterEdits.h"

#include "edit/BackRefUpkeep.h"
#include "edit/RecordEdits.h"
#include "edit/RecordRemovals.h"
#include "store/ChangeTests.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace rw {

namespace {

QStringList Entries(QStringView list)
{
    QStringList out;
    ForEachListEntry(list, [&](QStringView entry, int) {
        out << entry.toString();
        return true;
    });
    return out;
}

// The inverse of Entries: the separator goes before every entry, the first included, so U1 and U2
// become separator, U1, separator, U2. An empty list gives an empty string. SaveResearchers
// compares this text with the stored one, so the form must match what the records hold.
QString Joined(const QStringList& ids)
{
    QString out;
    for (const QString& id : ids)
        out.append(ListSep).append(id);
    return out;
}

// Calls f(id) for every submitter link: the lists of the individuals and families, and the
// submission's one identifier.
template <class F> void ForEachSubmitterLink(const SlotTables& t, F&& f)
{
    const auto each = [&](const Text& list) {
        ForEachListEntry(list.view(), [&](QStringView id, int) {
            f(id);
            return true;
        });
    };
    for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
        const IndiRecord& indi = t.IndiRecords[i];
        each(indi.SubmIds), each(indi.Rare->AnciIds), each(indi.Rare->DesiIds);
    }
    for (Row i = 1; i <= t.FamRecords.count(); ++i)
        each(t.FamRecords[i].SubmIds);
    // The submission holds a bare identifier rather than a list, so it goes to f directly, and
    // only when set. The header's SubmId is not visited here.
    if (!t.Subn.SubmId.isEmpty())
        f(t.Subn.SubmId.view());
}

// The number of a "U" identifier, 0 for any other text.
double SubmitterNumber(QStringView id)
{
    // "U12" gives 12, while "U", "X12", "Uabc" and "U-3" all give 0, so such identifiers never
    // raise a maximum taken over the results.
    if (id.size() < 2 || id[0] != u'U')
        return 0;
    bool ok = false;
    const double n = id.mid(1).toDouble(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

TaggedList LanguageList(const GuiText& gui, const QString& stored, bool sorted)
{
    struct Entry {
        QString text, tag;
    };
    std::vector<Entry> names;
    names.reserve(GedLanguageNames.size() + 1);
    for (const char* name : GedLanguageNames) {
        const QString tag = QString::fromLatin1(name);
        names.push_back({gui(tag), tag});
    }
    // An empty value counts as known because the blank entry added below already stands for it;
    // otherwise the list would show two blanks.
    const bool known = stored.isEmpty() || std::any_of(names.begin(), names.end(),
                                                       [&](auto& e) { return e.tag == stored; });
    if (!known)
        names.push_back({stored, stored});
    if (sorted) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Runs after an unknown stored value was added, so that value is sorted too. Names that
        // compare equal without regard to case keep their table order.
        std::stable_sort(names.begin(), names.end(), [&](const Entry& a, const Entry& b) {
            return collator.compare(a.text, b.text) < 0;
        });
    }
    TaggedList list;
    // Added after the sort so that the blank entry stays at index 0, which is also the index an
    // empty stored value selects.
    list.texts << QString();
    list.tags << QString();
    for (const Entry& e : names) {
        list.texts << e.text;
        list.tags << e.tag;
    }
    // Found by tag, never by text: two entries may show the same text.
    list.selected = std::max(0, int(list.tags.indexOf(stored)));
    return list;
}

TaggedList OrdinanceList(const GuiText& gui, const QString& stored)
{
    TaggedList list;
    const QString upper = stored.toUpper();
    // One of the branches below replaces -1. A stored "NO" gives the entries Yes, No with 1
    // selected; a stored "maybe" or an empty flag comes first and is selected at 0, with Yes and
    // No after it.
    list.selected = -1;
    if (upper != u"YES" && upper != u"NO") {
        list.texts << stored;
        list.tags << stored;
        list.selected = 0;
    }
    for (const char* word : {"Yes", "No"}) {
        const QString tag = QString::fromLatin1(word);
        list.texts << gui(tag);
        list.tags << tag;
        if (upper == tag.toUpper())
            list.selected = int(list.tags.size()) - 1;
    }
    return list;
}

// Takes the tags OrdinanceList hands out, compared exactly. A flag stored as "YES" is offered
// under the tag "Yes" and so comes back as "yes"; any other stored flag passes through unaltered.
QString OrdinanceValue(const QString& tag)
{
    if (tag == u"Yes")
        return QStringLiteral("yes");
    if (tag == u"No")
        return QStringLiteral("no");
    return tag;
}

bool IsGenerationCount(QStringView text)
{
    // One leading minus is dropped before the digit test, so "-" alone and "--5" fail while "-5"
    // passes. The empty text is accepted only when there was no minus. Length and size are not
    // limited.
    if (text.startsWith(u'-'))
        text = text.mid(1);
    else if (text.isEmpty())
        return true;
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// --- Submitters ----------------------------------------------------------------------------------

SubmitterSave SaveSubmitter(RecordEditing& edits, Row row, const SubmitterFields& fields)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    SubmitterSave result;
    // Any row the table does not hold counts as new, not only 0.
    const bool isNew = !t.SubmRecords.holds(row);
    if (isNew) {
        result.row = t.SubmRecords.append();
        t.SubmRecords[result.row].Id = store.NewRecordId(HighIdNums::Submitter);
    } else {
        result.row = row;
    }
    // A copy, not a reference, because the fields are overwritten below. For a new submitter it is
    // taken after the identifier is set.
    const SubmRecord before = t.SubmRecords[result.row];
    Row addr = fields.addrRow;
    bool addressChanged = false;
    // Without a typed address the address text stays untouched and the given row is only linked.
    // An empty address makes no new row, but it does clear the text of an existing one, which
    // stays linked.
    if (fields.address) {
        if (!t.AddrRecords.holds(addr) && !fields.address->isEmpty())
            addr = t.AddrRecords.append();
        if (t.AddrRecords.holds(addr) && t.AddrRecords[addr].AddrText != *fields.address) {
            t.AddrRecords[addr].AddrText = *fields.address;
            addressChanged = true;
            edits.MarkChanged(ChangeKind::Addresses);
        }
    }
    SubmRecord& subm = t.SubmRecords[result.row];
    subm.Name = fields.name;
    subm.Rfn = fields.rfn;
    subm.Language1 = fields.languages[0];
    subm.Language2 = fields.languages[1];
    subm.Language3 = fields.languages[2];
    // A row number the address table does not hold is stored as 0, meaning no address.
    subm.AddrRow = t.AddrRecords.holds(addr) ? addr : 0;
    subm.MediaRows = fields.mediaRows;
    const bool described = before.Name != subm.Name || before.Rfn != subm.Rfn ||
                           before.Language1 != subm.Language1 ||
                           before.Language2 != subm.Language2 || before.Language3 != subm.Language3;
    // The address text lives in its own table, so comparing the two submitter records cannot
    // reveal a changed text, and addressChanged has to carry it. The comparison comes before the
    // stamp below, which may alter ChanRow.
    result.changed = isNew || addressChanged || !UserFieldsEqual(before, subm);
    if (isNew || described) {
        StampChangeRecord(store, t.SubmRecords[result.row].ChanRow, SubmRecord::Letter, result.row,
                          edits.now());
        store.changes().flag(ChangeKind::ChangeRecords) = true;
    }
    if (result.changed)
        edits.MarkChanged(ChangeKind::Submitters);
    result.id = t.SubmRecords[result.row].Id.toString();
    return result;
}

int SubmitterLinkCount(const RecordStore& store, QStringView id)
{
    int links = 0;
    // Counts links, not records: an individual naming the submitter in two lists, or twice in one,
    // adds 2.
    ForEachSubmitterLink(store.active(), [&](QStringView linked) { links += linked == id; });
    return links;
}

bool ApplySubmitterOrder(RecordEditing& edits, const std::vector<Row>& order)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    RecordTable<SubmRecord>& table = t.SubmRecords;
    const Row count = table.count();
    // Indexed by row number; rows start at 1, so element 0 stays unused.
    std::vector<bool> kept(size_t(count) + 1, false);
    for (const Row r : order)
        if (table.holds(r))
            kept[size_t(r)] = true;
    RecordRemovals removals;
    for (Row r = 1; r <= count; ++r) {
        if (kept[size_t(r)] || !removals.mark(store, RemovedKind::Submitter, r))
            continue;
        // The submission and the header are single records, outside the tables the removal
        // walks.
        const QString id = table[r].Id.toString();
        if (t.Subn.SubmId == id)
            t.Subn.SubmId.clear();
        // The header may hold the identifier with or without the enclosing signs, as "@U3@" or
        // "U3", so both forms are compared.
        if (t.Head.SubmId == u'@' + id + u'@' || t.Head.SubmId == id)
            t.Head.SubmId.clear();
    }
    const bool removed = !removals.empty();
    if (removed)
        removals.apply(store, edits.project(), edits);

    std::vector<Row> identity(order.size());
    std::iota(identity.begin(), identity.end(), Row(1));
    // The size test catches rows cut from the end: with 3 rows and the order 1, 2 the sequence
    // equals the identity, yet the table must still shrink to 2.
    const bool moved = order != identity || Row(order.size()) != count;
    if (moved) {
        // Every entry naming a submitter by its row leaves with it and comes back at its new row.
        std::vector<SubmRecord> records;
        records.reserve(order.size());
        for (const Row r : order) {
            // References are released while the record still stands at its old row, since that
            // number is what they are entered under.
            ReleaseReferencesOf(store, table[r], r, true);
            records.push_back(table[r]);
        }
        // Writing starts only when all records are copied out. For the order 3, 1 of three rows,
        // old row 3 lands on row 1 and old row 1 on row 2; writing in place would have overwritten
        // row 1 before it was read.
        for (size_t k = 0; k < records.size(); ++k)
            table[Row(k) + 1] = std::move(records[k]);
        table.resize(Row(order.size()));
        for (Row k = 1; k <= table.count(); ++k)
            EnterReferencesOf(store, table[k], k, true);
    }
    if (table.count() == 0) {
        // The numbers start again, but never below one that something still names.
        double highest = 0;
        ForEachSubmitterLink(
            t, [&](QStringView id) { highest = std::max(highest, SubmitterNumber(id)); });
        // If a list still names U7 and nothing names a higher number, the counter becomes 7; with
        // no links at all it becomes 0.
        t.HighIds[HighIdNums::Submitter] = highest;
    }
    if (!removed && !moved)
        return false;
    edits.MarkChanged(ChangeKind::Submitters);
    return true;
}

Row SubmitterRow(const RecordStore& store, QStringView id)
{
    const RecordTable<SubmRecord>& table = store.active().SubmRecords;
    // Returns early so that an empty identifier cannot match a record whose own Id is empty.
    if (id.isEmpty())
        return 0;
    for (Row r = 1; r <= table.count(); ++r)
        if (table[r].Id.view() == id)
            return r;
    return 0;
}

QString SubmitterLabel(const RecordStore& store, const QString& id, const QString& missing)
{
    if (id.isEmpty())
        return QString();
    const Row r = SubmitterRow(store, id);
    const QString bracketed = QStringLiteral("[") + id + u']';
    // For an unknown U9 the result is "[U9]", or "? [U9]" when the caller's mark is "?".
    if (r == 0)
        return missing.isEmpty() ? bracketed : missing + u' ' + bracketed;
    return store.active().SubmRecords[r].Name.toString() + u' ' + bracketed;
}

// --- Researchers ---------------------------------------------------------------------------------

ResearcherLists ReadResearchers(const RecordStore& store, bool family, Row row)
{
    const SlotTables& t = store.active();
    ResearcherLists out;
    // A family fills only the first list. A row that is not held leaves all three empty.
    if (family) {
        if (t.FamRecords.holds(row))
            out.lists[0] = Entries(t.FamRecords[row].SubmIds.view());
    } else if (t.IndiRecords.holds(row)) {
        const IndiRecord& indi = t.IndiRecords[row];
        out.lists = {Entries(indi.SubmIds.view()), Entries(indi.Rare->AnciIds.view()),
                     Entries(indi.Rare->DesiIds.view())};
    }
    return out;
}

bool SaveResearchers(RecordEditing& edits, bool family, Row row, const ResearcherLists& lists)
{
    SlotTables& t = edits.store().active();
    bool changed = false;
    // Writes list k where it differs from the stored one.
    const auto save = [&](size_t k, QStringView stored, const auto& write) {
        // The joined texts are compared, so a different order or an added duplicate counts as a
        // change.
        const QString joined = Joined(lists.lists[k]);
        if (stored == joined)
            return;
        // The view in stored looks into the field being replaced here, so it must not be used
        // after this call.
        write(joined);
        changed = true;
    };
    if (family && t.FamRecords.holds(row)) {
        FamRecord& fam = t.FamRecords[row];
        save(0, fam.SubmIds.view(), [&](const QString& list) { fam.SubmIds = list; });
    } else if (!family && t.IndiRecords.holds(row)) {
        IndiRecord& indi = t.IndiRecords[row];
        save(0, indi.SubmIds.view(), [&](const QString& list) { indi.SubmIds = list; });
        // Fields in Rare are read through the pointer but written through set, unlike SubmIds,
        // which is assigned directly.
        save(1, indi.Rare->AnciIds.view(),
             [&](const QString& list) { indi.Rare.set(&IndiRare::AnciIds, list); });
        save(2, indi.Rare->DesiIds.view(),
             [&](const QString& list) { indi.Rare.set(&IndiRare::DesiIds, list); });
    }
    return changed;
}

// --- Submission and header -----------------------------------------------------------------------

SubmissionFields ReadSubmission(const RecordStore& store)
{
    const SubnRecord& s = store.active().Subn;
    return {s.SubmId.toString(),       s.FamilyFile.toString(),     s.Temple.toString(),
            s.AncestorGens.toString(), s.DescendantGens.toString(), s.Ordinance.toString()};
}

bool SaveSubmission(RecordEditing& edits, const SubmissionFields& f)
{
    SubnRecord& s = edits.store().active().Subn;
    // The fields are written first and then compared with this copy, so an unchanged save only
    // rewrites equal values and is not marked.
    const SubnRecord before = s;
    s.SubmId = f.submitterId;
    s.FamilyFile = f.familyFile;
    s.Temple = f.temple;
    s.AncestorGens = f.ancestorGens;
    s.DescendantGens = f.descendantGens;
    s.Ordinance = f.ordinance;
    if (UserFieldsEqual(before, s))
        return false;
    edits.MarkChanged(ChangeKind::Submission);
    return true;
}

HeaderFields ReadHeader(const RecordStore& store)
{
    const HeadRecord& h = store.active().Head;
    QString note = h.HeadNote.toString();
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {h.HeadCopr.toString(), h.Language.toString(), h.HeadPlaceForm.toString(), note};
}

bool SaveHeader(RecordEditing& edits, const HeaderFields& f)
{
    HeadRecord& h = edits.store().active().Head;
    QString note = f.note;
    // Line ends are first brought to "\n" and then widened. Without the first step a note already
    // holding "\r\n" would end up with "\r\r\n". The comparison below needs this stored form too.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    note.replace(u'\n', QStringLiteral("\r\n"));
    const bool changed = h.HeadCopr != f.copyright || h.Language != f.language ||
                         h.HeadPlaceForm != f.placeForm || h.HeadNote != note;
    if (!changed)
        return false;
    h.HeadCopr = f.copyright;
    h.Language = f.language;
    h.HeadPlaceForm = f.placeForm;
    h.HeadNote = note;
    edits.MarkChanged(ChangeKind::Header);
    return true;
}

std::array<QString, 19> HeaderDetails(const RecordStore& store)
{
    const SlotTables& t = store.active();
    const HeadRecord& h = t.Head;
    // Starts out blank, so a header without a held address row yields empty address and phone
    // texts.
    AddrRecord corp;
    if (t.AddrRecords.holds(h.CorpAddrRow))
        corp = t.AddrRecords[h.CorpAddrRow];
    QString address = corp.AddrText.toString();
    address.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    return {h.SourceSystem.toString(),
            h.SourceVersion.toString(),
            h.SourceName.toString(),
            h.Corporation.toString(),
            address,
            corp.Phone1.toString(),
            corp.Phone2.toString(),
            corp.Phone3.toString(),
            h.SourceDataName.toString(),
            h.SourceDataDate.toString(),
            h.SourceDataCopr.toString(),
            h.Destination.toString(),
            h.HeadDate.toString(),
            h.HeadTime.toString(),
            h.FileName.toString(),
            h.GedcomForm.toString(),
            h.GedcomVersion.toString(),
            h.CharSet.toString(),
            h.CharSetVersion.toString()};
}

} // namespace rw
