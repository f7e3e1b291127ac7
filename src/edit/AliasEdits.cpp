/*
 * Edits the alias links of an individual and merges an alias into it. StoreAliases writes the list
 * and passes the old and new lists on for the reverse links, while HeldAliasLists keeps what is
 * needed to put the lists back. A merge takes two steps: CombineAlias compares the two texts and
 * plans the link changes, then ApplyAliasCombine deletes the alias, carries out the plan and
 * rebuilds the record. The plan refers to families by row and finds the alias's role from the
 * families, so it must be made before the alias is deleted.
 */
#include "edit/AliasEdits.h"

#include "edit/BackRefUpkeep.h"
#include "merge/RecordRewrite.h"

#include <algorithm>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

int CountLines(const QStringList& lines, QLatin1StringView start)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(start); }));
}

// The family row a FAMS or FAMC line names: the text from its eighth character without "@".
Row FamilyOfLine(RecordStore& store, const QString& line)
{
    // "1 FAMS @F12@" gives "@F12@" here and "F12" once the marks are removed.
    QString id = line.mid(7);
    id.remove(u'@');
    return store.GetFTableInd(id.trimmed());
}

bool IsFamilyLine(const QString& line)
{
    return line.startsWith(QLatin1StringView("1 FAMS")) ||
           line.startsWith(QLatin1StringView("1 FAMC"));
}

} // namespace

QStringList ListEntries(QStringView list)
{
    QStringList entries;
    ForEachListEntry(list, [&](QStringView entry, int) {
        entries.append(entry.toString());
        return true;
    });
    return entries;
}

HeldAliasLists::HeldAliasLists(const RecordStore& store, Row current)
{
    const SlotTables& t = store.active();
    const QString list =
        t.IndiRecords.holds(current) ? t.IndiRecords[current].Rare->AliasIds.toString() : QString();
    // The individual's own list goes in first, even when it is empty or the row is not held,
    // because currentList() reads the front entry.
    lists_.emplace_back(current, list);
    ForEachListEntry(list, [&](QStringView id, int) {
        const Row r = store.GetITableInd(id);
        // An identifier that leads to no held individual is passed over; there is no list to put
        // back for it.
        if (t.IndiRecords.holds(r))
            lists_.emplace_back(r, t.IndiRecords[r].Rare->AliasIds.toString());
        return true;
    });
}

void HeldAliasLists::forget(const QString& id)
{
    // This covers the individual's own list too, so that restore() cannot bring back a link to the
    // individual that was merged away.
    for (auto& [row, list] : lists_)
        list = RemoveFromList(list, id);
}

void HeldAliasLists::restore(RecordStore& store) const
{
    RecordTable<IndiRecord>& people = store.active().IndiRecords;
    // The rows were noted at opening, and an individual may have been deleted since, for example
    // by a combine.
    for (const auto& [row, list] : lists_)
        if (people.holds(row) && !std::as_const(people)[row].Deleted)
            people[row].Rare.set(&IndiRare::AliasIds, list);
}

QString JoinedList(const QStringList& entries)
{
    QString list;
    // The separator stands before each entry, not between entries, so a filled list begins with
    // one. StoreAliases compares this text with the stored list, so the form matters.
    for (const QString& e : entries)
        if (!e.isEmpty())
            list += ListSep + e;
    return list;
}

bool StoreAliases(RecordEditing& edits, DisplayContext& d, Row current, const QStringList& entries,
                  const QString& heldList, const AliasHooks& hooks)
{
    SlotTables& t = edits.store().active();
    if (!t.IndiRecords.holds(current))
        return false;
    const QString list = JoinedList(entries);
    // The comparison must be made before the list is set below.
    IndiRecord& person = t.IndiRecords[current];
    // The ALIA lines are the list's entries in order, so the lists compare as the lines do.
    const bool changed = person.Rare->AliasIds.view() != list;
    person.Rare.set(&IndiRare::AliasIds, list);
    if (changed) {
        edits.store().changes().flag(ChangeKind::Aliases) = true;
        edits.SetIndiChange(current);
    }
    // This runs even when the individual's list did not change, since heldList comes from the
    // caller and may differ from what the record held just now.
    CheckComplementaryAliases(d, current, list, heldList, true, hooks);
    return changed;
}

QString FamCountChange(const DisplayContext& d, const QString& name, const QString& oldText,
                       const QString& newText)
{
    const QStringList before = oldText.split(CrLf);
    const QStringList after = newText.split(CrLf);
    QStringList lines;
    const auto count = [&](QLatin1StringView tag, const char* english) {
        const int o = CountLines(before, tag), n = CountLines(after, tag);
        // Only the numbers are compared: one family exchanged for another gives no line.
        if (o == n)
            return;
        // The English text is the lookup key, so the placeholders are filled in only after the
        // translation.
        QString text = d.GuiStr(QString::fromLatin1(english));
        text.replace(QLatin1StringView("<ocount>"), QString::number(o));
        text.replace(QLatin1StringView("<ncount>"), QString::number(n));
        lines.append(QString(5, u' ') + text);
    };
    count(QLatin1StringView("1 FAMS"),
          "Number of spousal families changing from <ocount> to <ncount>.");
    count(QLatin1StringView("1 FAMC"),
          "Number of parental families changing from <ocount> to <ncount>.");
    if (lines.isEmpty())
        return {};
    return name + QStringLiteral("...") + CrLf + lines.join(CrLf) + CrLf + CrLf;
}

CombinedAlias CombineAlias(RecordStore& store, Row current, const QString& combined,
                           const QString& currentText, Row alias)
{
    SlotTables& t = store.active();
    // The current row is read without a test, so it must be held; the alias row may be missing,
    // which leaves its identifier empty.
    const QString currentId = t.IndiRecords[current].Id.toString();
    const QString aliasId =
        t.IndiRecords.holds(alias) ? t.IndiRecords[alias].Id.toString() : QString();
    const QString aliasLine = QStringLiteral("1 ALIA @") + aliasId + u'@';
    const QString selfLine = QStringLiteral("1 ALIA @") + currentId + u'@';

    CombinedAlias out;
    const auto add = [&](char from, Row fam, char kind) {
        out.linkChanges.append({current, fam, QString(QChar(from)) + QChar(kind)});
    };
    const QStringList before = currentText.split(CrLf);
    // The first line is the record's own header, not a link.
    for (qsizetype i = 1; i < before.size(); ++i) {
        const QString& line = before[i];
        if (!IsFamilyLine(line))
            continue;
        // A spousal link counts as H only if the family names the individual as husband, otherwise
        // as W, even for a family that is not held. ApplyAliasCombine passes over such families.
        const Row fam = FamilyOfLine(store, line);
        if (line.startsWith(QLatin1StringView("1 FAMC")))
            add('X', fam, 'C');
        else
            add('X', fam,
                t.FamRecords.holds(fam) && t.FamRecords[fam].HusbandId == currentId ? 'H' : 'W');
    }
    QStringList lines = combined.split(CrLf);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString& line = lines[i];
        if (line == aliasLine || line == selfLine) {
            // The line is emptied rather than removed, so the loop's index stays right; removeIf
            // drops it afterwards.
            line.clear();
            continue;
        }
        if (!IsFamilyLine(line))
            continue;
        const Row fam = FamilyOfLine(store, line);
        if (line.startsWith(QLatin1StringView("1 FAMC"))) {
            add('Y', fam, 'C');
            continue;
        }
        if (!t.FamRecords.holds(fam))
            continue;
        const FamRecord& f = t.FamRecords[fam];
        // The current individual's own role goes before the alias's. If the family has only the
        // alias as wife, the entry is YW under the current individual, who thereby takes her
        // place. A family that names neither gets no entry.
        if (f.HusbandId == currentId)
            add('Y', fam, 'H');
        else if (f.WifeId == currentId)
            add('Y', fam, 'W');
        else if (!aliasId.isEmpty() && f.HusbandId == aliasId)
            add('Y', fam, 'H');
        else if (!aliasId.isEmpty() && f.WifeId == aliasId)
            add('Y', fam, 'W');
    }
    // Sorted, the X and Y entries of one family and kind lie side by side, X first; a pair means
    // the link stays as it is.
    std::stable_sort(out.linkChanges.begin(), out.linkChanges.end(),
                     [](const LinkChange& a, const LinkChange& b) {
                         // The order is family, kind, then letter: XC and YC of family 4 become
                         // neighbours, with XH of family 4 after them.
                         return std::tuple(a.fam, a.code.at(1), a.code.at(0)) <
                                std::tuple(b.fam, b.code.at(1), b.code.at(0));
                     });
    QList<LinkChange> paired;
    for (qsizetype k = 0; k < out.linkChanges.size(); ++k) {
        LinkChange c = out.linkChanges[k];
        // XC and YC of family 4 become a single ZC, and the extra step keeps the Y from being
        // listed again.
        if (k + 1 < out.linkChanges.size()) {
            const LinkChange& next = out.linkChanges[k + 1];
            if (c.code.at(0) == u'X' && next.code.at(0) == u'Y' && next.fam == c.fam &&
                next.code.at(1) == c.code.at(1)) {
                c.code[0] = u'Z';
                ++k;
            }
        }
        paired.append(c);
    }
    out.linkChanges = paired;
    lines.removeIf([](const QString& l) { return l.isEmpty(); });
    out.text = lines.join(CrLf);
    // Dropping the empty lines also dropped the empty piece after a final line break, so that
    // break is put back.
    if (combined.endsWith(CrLf) && !out.text.endsWith(CrLf))
        out.text += CrLf;
    return out;
}

bool ApplyAliasCombine(RecordEditing& edits, Row current, Row alias, const CombinedAlias& combine)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    const auto live = [&](Row r) { return t.IndiRecords.holds(r) && !t.IndiRecords[r].Deleted; };
    // Tested before anything is written, so a refusal leaves the store as it was.
    if (!live(current) || !live(alias) || current == alias)
        return false;
    // The alias goes first, so that its places in the families are free when the current
    // individual is attached there.
    edits.DeleteIndi(alias);
    for (const LinkChange& c : combine.linkChanges) {
        // Z links already stand as wanted, and rows that are no held family cannot be changed.
        if (!t.FamRecords.holds(c.fam) || c.code.at(0) == u'Z')
            continue;
        const QChar kind = c.code.at(1);
        if (c.code.at(0) == u'X') {
            if (kind == u'C')
                edits.DetachChild(c.indi, c.fam);
            else if (kind == u'H')
                edits.DetachHusband(c.fam);
            else
                edits.DetachWife(c.fam);
        } else {
            if (kind == u'C')
                edits.AttachChild(c.indi, c.fam);
            else if (kind == u'H')
                edits.AttachHusband(c.indi, c.fam);
            else
                edits.AttachWife(c.indi, c.fam);
        }
    }

    // The record is rebuilt from the text without its family lines: the links just made are
    // the ones the combined record names, and the families list the individual through them.
    IndiRecord& person = t.IndiRecords[current];
    // These are copies, taken after the loop so that they include the new links, and needed
    // because the rewrite below replaces the record's content.
    const Text famsRows = person.FamsRows, famcRows = person.FamcRows;
    QStringList kept;
    const QStringList pieces = combine.text.split(CrLf);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& line = pieces[i];
        if (IsFamilyLine(line)) {
            // Its own lines below (PEDI, NOTE of the link) go with it.
            while (i + 1 < pieces.size() && !pieces[i + 1].startsWith(u'1') &&
                   !pieces[i + 1].startsWith(u'0'))
                ++i;
            continue;
        }
        kept.append(line);
    }
    // The old references must be released while the record still holds the content they come from.
    ReleaseReferencesOf(store, person, current);
    MergeData none;
    RecordRewriter rewriter(store, none, true);
    rewriter.MergeReplaceRecord(store.ActiveSlot(), MergeKind::Indi, current, kept.join(CrLf));
    // The record is fetched again after the rewrite, and its family rows are put back before the
    // references are entered, so that it is complete by then.
    IndiRecord& rebuilt = t.IndiRecords[current];
    rebuilt.FamsRows = famsRows;
    rebuilt.FamcRows = famcRows;
    EnterReferencesOf(store, rebuilt, current);
    edits.RefreshListLine(current);
    edits.SetIndiChange(current);
    return true;
}

} // namespace rw
