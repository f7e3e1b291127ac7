/*
 * Builds the labels of individuals and families from their name records, and finds the birth,
 * death and marriage years shown beside them. Name and NameRev make the text for one individual;
 * FamilyLabel calls one of them for each partner through a function pointer and joins the two. The
 * public routines are mostly thin Trap wrappers around these helpers. Years go through
 * CachedYearOf, which fills the event's display cache, except in ReadBirthDeathYears, which avoids
 * that write.
 */
#include "display/RecordLabels.h"

#include "display/DateDisplay.h"
#include "display/DisplaySupport_p.h"
#include "store/DatedEvents.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

constexpr const char* Module = "RTWVGUI";

auto RowArgs(Row row, IdMode mode)
{
    return [=] { return QStringList{Arg(row), Arg(int(mode))}; };
}

// IdMode::Never, like ByPreference under another ShowIdsMode setting, ends up false here.
bool ShowsId(const DisplayContext& d, IdMode mode)
{
    return mode == IdMode::Always ||
           (mode == IdMode::ByPreference && d.options.ShowIdsMode == IdsForAllReferences);
}

// Each part brings its own trailing space, so missing parts leave no double blanks; the caller
// chops the last one.
void AppendPart(QString& text, const Text& part)
{
    if (part.isEmpty())
        return;
    text += part.view();
    text += u' ';
}

void ChopTrailingSpaces(QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    text.truncate(n);
}

// The year of an event as the lists show it, filling its display cache; empty for row 0.
QString CachedYearOf(DisplayContext& d, Row event)
{
    return event == 0 ? QString() : CachedEventYear(d, d.active().EventRecords[event]).toString();
}

// The year when it is a whole number, else the empty text.
QString WholeYearText(QString year)
{
    // A year text that is not an integer is dropped whole, not cut down to its digits.
    return IsInteger(year) ? year : QString();
}

// Starts with a space of its own. After a text built by AppendPart this makes two blanks before
// the bracket, as in "Karl Berg  [I5]".
void AppendId(QString& text, QStringView id)
{
    text += u" [";
    text += id;
    text += u']';
}

// The first personal name of an individual, or null when it has none.
const NameRecord* FirstName(const DisplayContext& d, Row indi)
{
    const SlotTables& t = d.active();
    const Row nameRow = FirstListedRow(t.IndiRecords[indi].NameRows.view());
    // Points into the name table of the active slot, so use it at once and do not keep it. Only
    // the first entry of the list counts; later names are not consulted.
    return nameRow > 0 ? &t.NameRecords[nameRow] : nullptr;
}

QString Name(DisplayContext& d, Row indi, IdMode mode)
{
    const NameRecord* n = FirstName(d, indi);
    if (!n)
        return {};
    QString text;
    text.reserve(48);
    AppendPart(text, n->Rare->Prefix);
    AppendPart(text, n->Given);
    AppendPart(text, n->Rare->SurnamePrefix);
    AppendPart(text, n->Surname);
    AppendPart(text, n->Rare->Suffix);
    if (ShowsId(d, mode))
        AppendId(text, d.active().IndiRecords[indi].Id.view());
    // Matters when no id was added; after an id the text ends in "]" and nothing is chopped.
    ChopTrailingSpaces(text);
    return text;
}

// Builds the given and surname halves apart, because the comma belongs only between two halves
// that both hold text. With capitals only the surname half, with its prefix and suffix, is
// upper-cased; a given half standing alone stays as it is.
QString NameRev(DisplayContext& d, Row indi, IdMode mode, bool capitals)
{
    const NameRecord* n = FirstName(d, indi);
    if (!n)
        return {};
    QString given;
    AppendPart(given, n->Rare->Prefix);
    AppendPart(given, n->Given);
    QString surname;
    AppendPart(surname, n->Rare->SurnamePrefix);
    AppendPart(surname, n->Surname);
    AppendPart(surname, n->Rare->Suffix);
    QString text;
    if (given.isEmpty()) {
        text = surname;
        // With capitals the trailing blank goes before the id is added, so a lone surname reads
        // "BERG [I5]", while without capitals it reads "Berg  [I5]" with two blanks.
        if (capitals) {
            text = d.store().DataUCase(text);
            ChopTrailingSpaces(text);
        }
    } else if (surname.isEmpty()) {
        text = given;
    } else {
        // The blank left by AppendPart must go first, or the comma would stand apart: "Berg ,
        // Karl".
        ChopTrailingSpaces(surname);
        text = capitals ? d.store().DataUCase(surname) : surname;
        text += u", ";
        if (capitals)
            text += LRMark;
        text += given;
    }
    if (ShowsId(d, mode))
        AppendId(text, d.active().IndiRecords[indi].Id.view());
    ChopTrailingSpaces(text);
    return text;
}

using IndiLabel = QString (*)(DisplayContext&, Row, IdMode);

// The label of a partner by id. An id that names no individual gives the empty text, not the
// edit dialogs' work copy in row 0.
QString PartnerLabel(DisplayContext& d, const Text& id, IndiLabel label)
{
    const Row indi = id.isEmpty() ? 0 : d.store().GetITableInd(id.view());
    // Partners are labelled without their own ids, so the family's id is the only one that the
    // label adds.
    return indi > 0 ? label(d, indi, IdMode::Never) : QString();
}

// The partners come from the family's id fields, not from rows, and each may be missing. With no
// husband and the husband first, the text starts as " + " and is trimmed to "+ ", the mark and the
// wife's name.
QString FamilyLabel(DisplayContext& d, Row fam, IdMode mode, bool wifeFirst, IndiLabel label)
{
    const FamRecord& f = d.active().FamRecords[fam];
    const QString husband = PartnerLabel(d, f.HusbandId, label);
    const QString wife = PartnerLabel(d, f.WifeId, label);
    QString text = wifeFirst ? wife : husband;
    text += u" + ";
    text += LRMark;
    text += wifeFirst ? husband : wife;
    if (ShowsId(d, mode))
        AppendId(text, f.Id.view());
    // Both ends; the mark counts as text, so a missing second partner keeps " + " and the mark.
    return text.trimmed();
}

QString NameOf(DisplayContext& d, Row indi, IdMode mode)
{
    return Name(d, indi, mode);
}

// Fixes capitals to false so that NameRev fits the IndiLabel signature.
QString NameRevOf(DisplayContext& d, Row indi, IdMode mode)
{
    return NameRev(d, indi, mode, false);
}

Row PartnerNameRow(DisplayContext& d, const Text& partnerId)
{
    const Row indi = partnerId.isEmpty() ? 0 : d.store().GetITableInd(partnerId.view());
    return indi > 0 ? FirstListedRow(d.active().IndiRecords[indi].NameRows.view()) : 0;
}

} // namespace

QString GetName(DisplayContext& d, Row indi, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetName", RowArgs(indi, mode), QString(),
                [&] { return Name(d, indi, mode); });
}

QString GetNameRev(DisplayContext& d, Row indi, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetNameRev", RowArgs(indi, mode), QString(),
                [&] { return NameRev(d, indi, mode, false); });
}

QString GetNameRevCap(DisplayContext& d, Row indi, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetNameRevCap", RowArgs(indi, mode), QString(),
                [&] { return NameRev(d, indi, mode, true); });
}

QString GetFamName(DisplayContext& d, Row fam, IdMode mode)
{
    // Rows of 0 or less are answered here, before FamilyLabel reads the family table. The other
    // three family labels read the row they are given.
    return Trap(d.reporter(), Module, "GetFamName", RowArgs(fam, mode), QString(),
                [&] { return fam <= 0 ? QString() : FamilyLabel(d, fam, mode, false, NameOf); });
}

QString GetHerFamName(DisplayContext& d, Row fam, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetHerFamName", RowArgs(fam, mode), QString(),
                [&] { return FamilyLabel(d, fam, mode, true, NameOf); });
}

QString GetFamNameRev(DisplayContext& d, Row fam, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetFamNameRev", RowArgs(fam, mode), QString(),
                [&] { return FamilyLabel(d, fam, mode, false, NameRevOf); });
}

QString GetHerFamNameRev(DisplayContext& d, Row fam, IdMode mode)
{
    return Trap(d.reporter(), Module, "GetHerFamNameRev", RowArgs(fam, mode), QString(),
                [&] { return FamilyLabel(d, fam, mode, true, NameRevOf); });
}

Row GetHusbandNameRec(DisplayContext& d, Row fam)
{
    return Trap(
        d.reporter(), Module, "GetHusbandNameRec", [=] { return QStringList{Arg(fam)}; }, Row(0),
        [&] { return PartnerNameRow(d, d.active().FamRecords[fam].HusbandId); });
}

Row GetWifeNameRec(DisplayContext& d, Row fam)
{
    return Trap(
        d.reporter(), Module, "GetWifeNameRec", [=] { return QStringList{Arg(fam)}; }, Row(0),
        [&] { return PartnerNameRow(d, d.active().FamRecords[fam].WifeId); });
}

QString LatinName(DisplayContext& d, Row fatherName, Row motherName)
{
    return Trap(
        d.reporter(), Module, "LatinName",
        [=] {
            return QStringList{Arg(fatherName), Arg(motherName)};
        },
        QString(),
        [&] {
            // Cuts at the first space: "Garcia Lopez" gives "Garcia". A surname without a space is
            // taken whole. The view looks into the name record and is copied when the two words
            // are joined.
            const auto firstWord = [&](Row name) {
                const QStringView surname = d.active().NameRecords[name].Surname.view();
                const qsizetype space = surname.indexOf(u' ');
                return space < 0 ? surname : surname.left(space);
            };
            // Trimming removes the joining space when one of the parents has no surname.
            return (firstWord(fatherName).toString() + u' ' + firstWord(motherName).toString())
                .trimmed();
        });
}

QString IDPart(const QString& label)
{
    // The last "[" is used because a name may hold brackets too: "Karl [x] [I5]" gives "I5". The
    // "]" is searched for only after it.
    const qsizetype open = label.lastIndexOf(u'[');
    if (open < 0)
        return {};
    const qsizetype close = label.indexOf(u']', open + 1);
    if (close < 0)
        return {};
    return label.mid(open + 1, close - open - 1);
}

void GetBirtDeatYears(DisplayContext& d, Row indi)
{
    // Cleared before the lookup, so that a failure there leaves empty texts and not the years of
    // the individual asked for before.
    d.BirthYearText.clear();
    d.DeathYearText.clear();
    Trap(
        d.reporter(), Module, "GetBirtDeatYears", [=] { return QStringList{Arg(indi)}; }, 0,
        [&] {
            SlotTables& t = d.active();
            const LifeEvents life = LastDatedBirthDeath(t, indi, DamagedEntry::Fails);
            d.BirthYearText = WholeYearText(CachedYearOf(d, life.birth));
            d.DeathYearText = WholeYearText(CachedYearOf(d, life.death));
            return 0;
        });
}

// Runs without Trap and gives its results through the parameters, not the shared texts in the
// context. If the event lookup throws, birth and death keep what they held.
void ReadBirthDeathYears(DisplayContext& d, Row indi, QString& birth, QString& death)
{
    const SlotTables& t = d.active();
    const LifeEvents life = LastDatedBirthDeath(t, indi, DamagedEntry::Fails);
    const auto yearOf = [&](Row event) {
        return event == 0 ? QString() : WholeYearText(EventYearOf(d, t.EventRecords[event]));
    };
    birth = yearOf(life.birth);
    death = yearOf(life.death);
}

QString GetMarriageYear(DisplayContext& d, Row fam)
{
    return Trap(
        d.reporter(), Module, "GetMarriageYear", [=] { return QStringList{Arg(fam)}; }, QString(),
        [&] {
            const Row marriage = LastDatedMarriage(d.active(), fam, DamagedEntry::Fails);
            if (marriage == 0)
                return QString();
            const QString year = CachedYearOf(d, marriage);
            // Separates a dated marriage without a year ("0") from no dated marriage (empty).
            // Unlike the birth and death years, the text is not tested for being a whole number.
            return year.isEmpty() ? QStringLiteral("0") : year;
        });
}

} // namespace rw
