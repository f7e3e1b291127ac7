// The checks of individuals and their names: sexes of partners, unspecified sexes, and names
// missing or not in the standard letter case.
#include "checks/CheckSupport_p.h"
#include "checks/NameRecasing.h"

#include "display/RecordLabels.h"
#include "store/RefLists.h"

namespace rw {

using namespace checks;

namespace {

// The partner's row, or 0 when the family names nobody there or a deleted individual.
Row LivePartner(DisplayContext& d, const Text& id)
{
    if (id.isEmpty())
        return 0;
    const Row r = d.store().GetITableInd(id.view());
    const SlotTables& t = d.active();
    // holds guards the index, so an identifier that leads to no row gives 0, just as a deleted
    // individual does.
    return t.IndiRecords.holds(r) && !t.IndiRecords[r].Deleted ? r : 0;
}

// The empty word for '?' is a signal: DescribeOddSexStat takes it to mean that there is no partner
// on that side. Any other character, a '-' included, reads as "Unknown".
QString SexWord(DisplayContext& d, QChar c)
{
    if (c == u'M')
        return d.GuiStr(QStringLiteral("Male"));
    if (c == u'F')
        return d.GuiStr(QStringLiteral("Female"));
    if (c == u'?')
        return {};
    return d.GuiStr(QStringLiteral("Unknown"));
}

// With ignoreCase both sides are upper-cased first, so "ANNA" against "Anna" is no difference. A
// moved particle still is one: the surname "van der Berg" is compared with "Berg".
bool PartsDiffer(const RecasedName& r, const NameRecord& n, bool ignoreCase, RecordStore& store)
{
    const auto differ = [&](const QString& a, const Text& b) {
        if (ignoreCase)
            return store.DataUCase(a) != store.DataUCase(b.view());
        return a != b.view();
    };
    return differ(r.prefix, n.Rare->Prefix) || differ(r.given, n.Given) ||
           differ(r.surnamePrefix, n.Rare->SurnamePrefix) || differ(r.surname, n.Surname) ||
           differ(r.suffix, n.Rare->Suffix);
}

// Empty parts are left out before joining, so a name without a prefix or suffix gets no doubled or
// outer blanks from them.
QString JoinNameParts(std::initializer_list<QStringView> parts)
{
    QStringList kept;
    for (QStringView p : parts) {
        if (!p.isEmpty())
            kept << p.toString();
    }
    return kept.join(u' ');
}

Row NameOwner(DisplayContext& d, const NameRecord& n)
{
    // The owner entry is ListSep, "I" and the individual's row.
    const QStringView owner = n.Owner.view();
    // Three characters are the least that hold the separator, the letter and one digit; the size
    // test also keeps owner[1] within the text.
    if (owner.size() < 3 || owner[1] != u'I')
        return 0;
    const Row r = ListEntryRow(owner.mid(2));
    const SlotTables& t = d.active();
    return t.IndiRecords.holds(r) && !t.IndiRecords[r].Deleted ? r : 0;
}

// Both first and last are included. Findings go to rows alone, and the tables are only read, which
// lets RunShares hand out separate ranges of names.
void ScanNames(DisplayContext& d, bool ignoreCase, Row first, Row last, std::vector<CheckRow>& rows)
{
    const SlotTables& t = d.active();
    for (Row n = first; n <= last; ++n) {
        const NameRecord& name = t.NameRecords[n];
        // A name of nobody (one of a deleted individual) is no name to mend.
        const Row owner = NameOwner(d, name);
        if (owner == 0)
            continue;
        // Most names are in the standard case already, told without recasing them.
        const bool standard = InStandardCase(name);
        // For a standard name r stays empty and must not be compared: PartsDiffer would find every
        // filled part changed. The !standard test below sees to that.
        const RecasedName r = standard ? RecasedName() : RecaseNameParts(name);
        const bool nonStandard = !standard && PartsDiffer(r, name, ignoreCase, d.store());
        // Two kinds of name get past this line: those that recasing would change, and those with
        // neither given name nor surname. A name with just the prefix "Dr" is listed with "Dr" as
        // stored and no recommendation.
        if (!nonStandard && (!name.Given.isEmpty() || !name.Surname.isEmpty()))
            continue;
        CheckRow row;
        row.table = CheckTable::Name;
        row.record = n;
        row.owner = owner;
        row.id = t.IndiRecords[owner].Id.toString();
        row.stored = JoinNameParts({name.Rare->Prefix.view(), name.Given.view(),
                                    name.Rare->SurnamePrefix.view(), name.Surname.view(),
                                    name.Rare->Suffix.view()});
        if (nonStandard) {
            row.recommended =
                JoinNameParts({r.prefix, r.given, r.surnamePrefix, r.surname, r.suffix});
            row.particleMoved = r.particleMoved;
        }
        // The mark is needed because a moved particle may not show in the joined texts. Given
        // "Jan" and surname "van der Berg" become "Jan", "van der" and "Berg", and both joins read
        // "Jan van der Berg".
        row.text = JoinCells({row.id, row.stored, row.recommended,
                              row.particleMoved ? QStringLiteral("NPFX") : QString()});
        rows.push_back(std::move(row));
    }
}

} // namespace

// Reads the first and last characters of a code built by ScanPartnershipSexes, husband before
// wife. "F-M" gives the words for female and male with a plus between; "?-M" gives the plus and
// the wife's word only. An empty sex leaves the '-' at that end, so "-F" starts with the word for
// unknown.
QString DescribeOddSexStat(DisplayContext& d, const QString& code)
{
    if (code.isEmpty())
        return {};
    const QString husband = SexWord(d, code.front());
    const QString wife = SexWord(d, code.back());
    if (husband.isEmpty())
        return QStringLiteral("+ ") + wife;
    if (wife.isEmpty())
        return husband + QStringLiteral(" +");
    return husband + QStringLiteral(" + ") + wife;
}

std::vector<CheckRow> ScanPartnershipSexes(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row f = 1; f <= t.FamRecords.count(); ++f) {
        const FamRecord& fam = t.FamRecords[f];
        if (fam.Deleted)
            continue;
        const Row h = LivePartner(d, fam.HusbandId);
        const Row w = LivePartner(d, fam.WifeId);
        // A partner who is absent or deleted is never odd. One who is present with an empty sex
        // is, as is the second partner of an "M-M" couple.
        const bool oddHusband = h > 0 && t.IndiRecords[h].Sex != u"M";
        const bool oddWife = w > 0 && t.IndiRecords[w].Sex != u"F";
        if (!oddHusband && !oddWife)
            continue;
        const QString hs = h > 0 ? t.IndiRecords[h].Sex.toString() : QStringLiteral("?");
        const QString ws = w > 0 ? t.IndiRecords[w].Sex.toString() : QStringLiteral("?");
        CheckRow row;
        row.table = CheckTable::Family;
        row.record = f;
        row.id = fam.Id.toString();
        row.stored = hs + u'-' + ws;
        row.text = JoinCells({fam.Id.toString(), GetFamName(d, f, IdMode::Never),
                              DescribeOddSexStat(d, row.stored)});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CheckRow> ScanUnspecifiedSex(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
        const IndiRecord& indi = t.IndiRecords[i];
        // The comparison is exact, so an empty value or a small "m" is listed too.
        if (indi.Sex == u"M" || indi.Sex == u"F" || indi.Deleted)
            continue;
        CheckRow row;
        row.table = CheckTable::Individual;
        row.record = i;
        row.id = indi.Id.toString();
        row.stored = indi.Sex.toString();
        row.text = JoinCells({indi.Id.toString(), GetName(d, i, IdMode::Never)});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CheckRow> ScanIndividualNames(DisplayContext& d, bool ignoreCase, int threads)
{
    std::vector<CheckRow> rows;
    RunShares(
        d, d.active().NameRecords.count(), threads,
        [ignoreCase](DisplayContext& c, Row first, Row last, std::vector<CheckRow>& out) {
            ScanNames(c, ignoreCase, first, last, out);
        },
        rows);
    return rows;
}

} // namespace rw
