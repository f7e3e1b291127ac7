/*
 * Fills the comparison row of a person from the record tables and scores how alike two names are.
 * FillNameRow collects names, sex, years and families, then has the interner derive the
 * upper-cased text, the phonetic key and an id for each. The comparisons test those ids first and
 * look at letters only when they differ. Both sides must therefore be prepared by the same
 * interner, since ids of different interners are unrelated.
 */
#include "merge/NameScore.h"

#include "dates/CharClasses.h"
#include "display/DisplayContext.h"
#include "merge/DoubleMetaphone.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <cmath>

namespace rw {

// Ids count up from 1 in order of first appearance, so equal texts in one map get equal ids. Each
// map numbers on its own: a text id and a key id must not be compared with each other.
qint32 NameInterner::idOf(QHash<QString, qint32>& map, const QString& text)
{
    const auto found = map.constFind(text);
    if (found != map.constEnd())
        return *found;
    const qint32 id = qint32(map.size()) + 1;
    map.insert(text, id);
    return id;
}

void NameInterner::prepare(NameText& name)
{
    name.upper = name.text.toUpper();
    name.id = idOf(texts_, name.text);
    name.upperId = idOf(uppers_, name.upper);
    // Accents are folded for the key only. The upper-cased text keeps them, so names that differ
    // just by an accent still have different upperIds.
    name.key = DoubleMetaphone(RemoveAccents(name.text, options_.ignoreAccents)).primary;
    name.keyId = idOf(keys_, name.key);
}

// With folding on, the result is also upper-cased: "é" becomes "É", decomposes to E plus a
// combining accent, and yields "E". With folding off, the text comes back unchanged, case
// included.
QString RemoveAccents(const QString& text, bool ignoreAccents)
{
    if (!ignoreAccents)
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const QString upper = QString(c).toUpper();
        // Upper-casing one character can give several, as "ß" gives "SS", so each resulting
        // character is handled.
        for (const QChar u : upper) {
            if (u.unicode() <= 0x7F || u.unicode() >= 0x8000) {
                out += u;
            } else if (u.unicode() == 0x2C6B) {
                out += u'Z';
            } else {
                const QString base = QString(u).normalized(QString::NormalizationForm_D);
                // Only a base letter A to Z replaces the character; others, such as Greek letters
                // or "Ø", stay as they are.
                out += base.front().unicode() >= u'A' && base.front().unicode() <= u'Z'
                           ? base.front()
                           : u;
            }
        }
    }
    return out;
}

namespace {

QChar CharAt(const QString& text, int position)
{
    // Positions count from 1, and a position outside the text gives a null character. AlignedCount
    // relies on this when it looks one character ahead at the end of a key.
    return position < 1 || position > text.size() ? QChar() : text[position - 1];
}

// The count of key characters that line up, walking the longer key.
int AlignedCount(const QString& incoming, const QString& project)
{
    // At equal length the incoming key is the one walked. Each step adds at most one, so the count
    // cannot exceed the longer length.
    const bool incomingLonger = incoming.size() >= project.size();
    const QString& L = incomingLonger ? incoming : project;
    const QString& S = incomingLonger ? project : incoming;
    int p = 1;
    int count = 0;
    for (int k = 1; k <= L.size(); ++k) {
        // For KRSTN against KSTN, K matches, R waits because S follows it, then S, T and N match:
        // 4. For ABCD against AXBC, B skips the X and the count is 3.
        if (CharAt(L, k) == CharAt(S, p)) {
            ++p;
            ++count;
        } else if (CharAt(L, k + 1) == CharAt(S, p)) {
            // L holds an extra character: the pointer waits.
        } else if (CharAt(S, p + 1) == CharAt(L, k)) {
            // S holds an extra character just before this match: the pair is taken.
            p += 2;
            ++count;
        }
    }
    return count;
}

} // namespace

int MergeCompareNames(NamePart part, const MergeNameRow& incoming, const MergeNameRow& project,
                      bool partial, bool phonetic)
{
    return part == NamePart::Given
               ? CompareNameTexts(incoming.given, project.given, partial, phonetic)
               : CompareNameTexts(incoming.surname, project.surname, partial, phonetic);
}

// The order of the tests decides the score: a prefix or suffix hit returns before the phonetic
// keys are looked at, so ANN against ANNA gives 16 whatever their keys are. Two missing names
// count as equal (25), one missing name gives 0.
int CompareNameTexts(const NameText& a, const NameText& b, bool partial, bool phonetic)
{
    const bool aEmpty = a.text.isEmpty();
    const bool bEmpty = b.text.isEmpty();
    if (aEmpty && bEmpty)
        return 25;
    if (aEmpty || bEmpty)
        return 0;
    if (a.id == b.id || a.upperId == b.upperId)
        return 25;
    if (!partial)
        return 0;
    const bool incomingLonger = a.text.size() > b.text.size();
    const QString& longer = incomingLonger ? a.upper : b.upper;
    const QString& shorter = incomingLonger ? b.upper : a.upper;
    if (!shorter.isEmpty() && !longer.isEmpty()) {
        if (longer.front() == shorter.front() && longer.startsWith(shorter))
            return 16;
        if (longer.back() == shorter.back() && longer.endsWith(shorter))
            return 14;
    }
    if (!phonetic)
        return 0;
    if (a.keyId == b.keyId)
        return 20;
    return KeyLikeness(a.key, b.key);
}

int KeyLikeness(const QString& incomingKey, const QString& projectKey)
{
    if (incomingKey == projectKey)
        return 20;
    if (incomingKey.isEmpty() || projectKey.isEmpty())
        return 0;
    const int longest = int(std::max(incomingKey.size(), projectKey.size()));
    // Dividing by the longer length charges for unmatched letters: 4 of 5 gives 16. In the default
    // rounding mode halves go to the even number, so 1 of 8 (2.5) gives 2 and 3 of 8 (7.5) gives
    // 8.
    return int(std::nearbyint(20.0 * AlignedCount(incomingKey, projectKey) / longest));
}

// Adds two likenesses of 0 to 20, for a range of 0 to 40. It compares upper-cased spellings, not
// phonetic keys: ANNA MEYER against ANNA MEIER gives 20 + 16 = 36.
int NameLikeness(const MergeNameRow& incoming, const MergeNameRow& project)
{
    // Equal upper-cased texts share an id: those line up wholly without a look at the letters.
    auto likeness = [](const NameText& a, const NameText& b) {
        return a.upperId == b.upperId ? 20 : KeyLikeness(a.upper, b.upper);
    };
    return likeness(incoming.given, project.given) + likeness(incoming.surname, project.surname);
}

// 0 stands for no year, whether the date is empty or its year part is not an integer.
qint32 DateYear(DisplayContext& d, const QString& date)
{
    if (date.isEmpty())
        return 0;
    DateParts parts;
    ProcessDate(date, false, 0, parts, d.parser());
    const QString& year = parts.Year[1];
    return IsInteger(year) ? year.toInt() : 0;
}

void FillNameRow(DisplayContext& d, const SlotTables& slot, Row row, NameInterner& names,
                 MergeNameRow& out)
{
    // Fields that find no source in the records are not reset, so the row passed in must be fresh.
    const IndiRecord& indi = slot.IndiRecords[row];
    ForEachListEntry(indi.NameRows.view(), [&](QStringView entry, int) {
        const Row nameRow = ListEntryRow(entry);
        if (slot.NameRecords.holds(nameRow)) {
            out.given.text = slot.NameRecords[nameRow].Given.toString();
            out.surname.text = slot.NameRecords[nameRow].Surname.toString();
        }
        return false;
    });
    // The names must be in place by now, as ids and keys are derived from them. A person without a
    // name is prepared too, so that the empty text gets its ids.
    names.prepare(out.given);
    names.prepare(out.surname);
    out.sex = indi.Sex.toString();
    // The first event of each tag decides, even if it has no year: after an undated BIRT, a later
    // dated one is ignored. Testing the year for 0 instead would let the later one in.
    bool birth = false, death = false;
    ForEachListedRow(indi.EventRows.view(), slot.EventRecords.count(), [&](Row e) {
        const EventRecord& event = slot.EventRecords[e];
        if (!birth && event.Tag.view() == u"BIRT") {
            birth = true;
            out.birthYear = DateYear(d, event.Date.toString());
        } else if (!death && event.Tag.view() == u"DEAT") {
            death = true;
            out.deathYear = DateYear(d, event.Date.toString());
        }
    });
    const IdIndex& families = slot.Indexes[size_t(IndexKind::Fam)];
    auto firstFamily = [&](QStringView links, auto linkTable) {
        Row found = 0;
        bool taken = false;
        ForEachListedRow(links, linkTable->count(), [&](Row link) {
            const QStringView id = (*linkTable)[link].FamilyId.view();
            // The first link with an identifier settles the family; later links are not tried,
            // whatever the lookup returns.
            if (!taken && !id.isEmpty()) {
                taken = true;
                found = families.find(id);
            }
        });
        return found;
    };
    out.spouseFamily = firstFamily(indi.FamsRows.view(), &slot.FamsLinkRecords);
    out.parentFamily = firstFamily(indi.FamcRows.view(), &slot.FamcLinkRecords);
}

} // namespace rw
