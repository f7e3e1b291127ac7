// The lines of the header record: the writing program (which steers the adaptations of the
// whole reader), its company address, dates, character set and the other HEAD structures.
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

// Pairs the exact text of a header's SOUR value with the program code that the other parsing steps
// test.
struct ProgramName {
    const char16_t* name;
    qint16 code;
};

// In the order they are compared; the comparison is whole and case-sensitive.
constexpr ProgramName ProgramNames[] = {
    {u"FTM", ProgramFTM},
    {u"Reunion", ProgramReunion},
    {u"GENEATIQUE", ProgramGeneatique},
    {u"Legacy", ProgramLegacy},
    {u"VELMORA", ProgramVelmora},
    {u"Disgen", ProgramDisgen},
    {u"MinSl\u00e4kt", ProgramMinSlakt},
    {u"FAMILY_HISTORIAN", ProgramFamilyHistorian},
    {u"TMG", ProgramTMG},
    {u"GENBOX", ProgramGenbox},
    {u"RootsMagic", ProgramRootsMagic},
    {u"PAF", ProgramPAF},
};

// Whether a Family Historian version text is below 4. A version that does not start with a
// number (or is empty) is not taken as an old one.
bool versionBelowFour(QStringView version)
{
    // Only the leading digits count: "3.1.2" gives 3 and is below four, "10.2" gives 10 and is
    // not, so the comparison is by number and not by text. "v3" has no leading digit and gives
    // false.
    const QStringView v = Trimmed(version);
    qsizetype digits = 0;
    while (digits < v.size() && v[digits].isDigit())
        ++digits;
    if (digits == 0)
        return false;
    return v.first(digits).toInt() < 4;
}

} // namespace

// Each branch recognises a line by its level, its tag and its ancestors on the path, then returns.
// A line that no branch takes leaves line_.handled as it was, so a new tag needs a branch that
// calls handled().
void GedcomParser::parseHeaderLine()
{
    SlotTables& s = t();
    HeadRecord& head = s.Head;
    const int level = line_.level;
    const QStringView value = line_.value;
    const TagKey key = line_.key;
    // The level-1 ancestor tells apart tags that recur in the header: VERS stands below SOUR, GEDC
    // and CHAR, and each goes to a different field.
    const TagKey level1 = path_[1].Key;
    const bool underSour = level1 == Tk("SOUR");
    auto handled = [&] { line_.handled = true; };

    if (level == 1 && key == Tk("SOUR")) {
        head.SourceSystem = value;
        // A name that is not in the table leaves SourceProgramCode unchanged; the text itself is
        // kept in SourceSystem either way. settleLineSteps() runs only on a match, after the new
        // code is set.
        for (const ProgramName& p : ProgramNames) {
            if (value == QStringView(p.name)) {
                load_.SourceProgramCode = p.code;
                settleLineSteps();
                break;
            }
        }
        return handled();
    }
    if (level == 2 && underSour && key == Tk("VERS")) {
        head.SourceVersion = value;
        // NAME and VERS may come in either order, so each branch tests the value the other has
        // stored. With VERS first, SourceName is still empty here and the NAME branch decides;
        // with NAME first, "3.1" sets the flag here.
        if (head.SourceName == u"Family Historian" && versionBelowFour(value))
            load_.BlobGroupsReversed = true;
        return handled();
    }
    if (level == 2 && underSour && key == Tk("NAME")) {
        head.SourceName = value;
        if (value == u"Family Historian" && !head.SourceVersion.isEmpty() &&
            versionBelowFour(head.SourceVersion.view()))
            load_.BlobGroupsReversed = true;
        return handled();
    }
    if (level == 2 && underSour && key == Tk("CORP")) {
        head.Corporation = value;
        return handled();
    }
    // The row is stored in the path entry by opens(), where the address parts one level deeper
    // pick it up as path_[3].Row. The SOUR line above has already set the program code that
    // storeAddressText() tests for Legacy's "n/a" line.
    if (level == 3 && key == Tk("ADDR") && path_[2].Key == Tk("CORP")) {
        const Row row = openAddress();
        storeAddressText(s.AddrRecords[row]);
        head.CorpAddrRow = row;
        opens(CtxAddr, row);
        return handled();
    }
    // This stands before the general contact branch, so that WWW, EMAIL and FAX below the
    // company's ADDR go to the row of that very address.
    if (level == 4 && path_[3].Key == Tk("ADDR") && path_[2].Key == Tk("CORP") &&
        address_.level >= 1) {
        AddrRecord& address = s.AddrRecords[path_[3].Row];
        switch (key) {
        case Tk("ADR1"):
            address.Adr1 = value;
            break;
        case Tk("ADR2"):
            address.Adr2 = value;
            break;
        case Tk("CITY"):
            address.City = value;
            break;
        case Tk("STAE"):
            address.State = value;
            break;
        case Tk("POST"):
            address.Post = value;
            break;
        case Tk("CTRY"):
            address.Country = value;
            break;
        case Tk("WWW"):
            address.Web = value;
            break;
        case Tk("EMAIL"):
            address.Email = value;
            break;
        case Tk("FAX"):
            address.Fax = value;
            break;
        default:
            return;
        }
        return handled();
    }
    // Contact lines are taken at whatever level they stand and go to the open address, or to a new
    // one if none is open. PHON fills the first empty of three phone fields; a fourth number finds
    // no room and stays unhandled.
    if (key == Tk("PHON") || key == Tk("EMAIL") || key == Tk("WWW") || key == Tk("FAX")) {
        const Row row = openAddress();
        AddrRecord& address = s.AddrRecords[row];
        opens(CtxAddr, row);
        if (key == Tk("PHON")) {
            line_.handled = storePhone(address);
            return;
        }
        (key == Tk("EMAIL") ? address.Email : key == Tk("WWW") ? address.Web : address.Fax) = value;
        return handled();
    }
    // The level is part of the test because DATE and COPR also occur at level 1, where they belong
    // to the header itself and not to the source's data.
    if (underSour && ((level == 2 && key == Tk("DATA")) ||
                      (level == 3 && (key == Tk("DATE") || key == Tk("COPR"))))) {
        (key == Tk("DATA")   ? head.SourceDataName
         : key == Tk("DATE") ? head.SourceDataDate
                             : head.SourceDataCopr) = value;
        return handled();
    }
    if (level == 1) {
        switch (key) {
        case Tk("DEST"):
            head.Destination = value;
            break;
        case Tk("DATE"):
            head.HeadDate = value;
            break;
        case Tk("SUBM"):
            head.SubmId = value;
            break;
        case Tk("SUBN"):
            head.SubnId = value;
            break;
        case Tk("FILE"):
            head.FileName = value;
            break;
        case Tk("COPR"):
            head.HeadCopr = value;
            break;
        // GEDC and PLAC have no value stored here; they are marked handled, and their content
        // comes from the level-2 lines below them.
        case Tk("GEDC"):
            break;
        case Tk("CHAR"):
            head.CharSet = value;
            break;
        case Tk("LANG"):
            head.Language = value;
            break;
        case Tk("PLAC"):
            break;
        case Tk("NOTE"):
            head.HeadNote = value;
            break;
        default:
            return;
        }
        return handled();
    }
    if (level == 2) {
        if (key == Tk("TIME") && level1 == Tk("DATE")) {
            head.HeadTime = value;
            return handled();
        }
        if (level1 == Tk("GEDC") && (key == Tk("VERS") || key == Tk("FORM"))) {
            if (key == Tk("VERS")) {
                head.GedcomVersion = value;
                // Called only once GedcomVersion holds the new value.
                settleNullPointer();
                // GEDCOM 6.0 was never more than a draft and is read by no program; say so
                // rather than load it half.
                if (Trimmed(value).startsWith(u"6.0"))
                    load_.UnsupportedVersion = true;
            } else {
                head.GedcomForm = value;
            }
            return handled();
        }
        if (level1 == Tk("CHAR") && key == Tk("VERS")) {
            head.CharSetVersion = value;
            return handled();
        }
        if (level1 == Tk("PLAC") && key == Tk("FORM")) {
            head.HeadPlaceForm = value;
            return handled();
        }
    }
}

} // namespace rw
