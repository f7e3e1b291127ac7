// What the tag parser makes of the lines of each kind of record, on small crafted files.
#include "ReaderTestSupport.h"

#include "store/Libraries.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace rw::test {
namespace {

// Feeds small crafted GEDCOM texts to the reader and checks the records, row lists and flags that
// come out. File puts a fixed header and trailer round a test's body lines, ReaderRun reads the
// text into its store, and indi, name, event and fam then fetch rows of the active slot by number.
// Rows count from 1 in reading order, so moving a line in a body changes the numbers the checks
// below it use. Options and the merge prefix belong on run.load before readText is called, since
// they steer the read itself.
QString File(std::initializer_list<const char*> body, const char* source = "TEST")
{
    // The SOUR line is put together by hand, so it must bring its own CR LF; without it the first
    // body line would run into the source name.
    QString text = Ged({"0 HEAD", "1 CHAR UTF-8"}) + QStringLiteral("1 SOUR ") +
                   QString::fromLatin1(source) + QStringLiteral("\r\n");
    text += Ged(body);
    return text + Ged({"0 TRLR"});
}

// One NAME value and the pieces expected from it; an empty string means the piece must come out
// empty.
struct NameCase {
    const char* value;
    const char* given;
    const char* nick;
    const char* surname;
    const char* suffix;
};

TEST(ReaderParser, NameValuesSplitIntoPieces)
{
    // Only a closed pair of quotes makes a nickname: an unmatched quote stays in the given name,
    // and quotes between the slashes belong to the surname. Several nicknames are joined with a
    // comma and a space. The first pair of slashes ends the surname and the text up to the next
    // slash is the suffix, so "A /B/ C /D/" gives A, B and C, and D lands in no piece.
    const NameCase cases[] = {
        {"William \"Bill\" /Jones/ Jr.", "William", "Bill", "Jones", "Jr."},
        {"/Jones/", "", "", "Jones", ""},
        {"  William Henry ", "William Henry", "", "", ""},
        {"Ann \"Nan /Smith/", "Ann \"Nan", "", "Smith", ""},
        {"Ann /\"Big\" Smith/", "Ann", "", "\"Big\" Smith", ""},
        {"A /B/ C /D/", "A", "", "B", "C"},
        {"Sveide \"I\" \"The Sea King\" \"Havkongen\" /X/", "Sveide", "I, The Sea King, Havkongen",
         "X", ""},
        {"Jo \"J\" Ann \"Jojo /Y/", "Jo Ann \"Jojo", "J", "Y", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.value);
        ReaderRun run;
        const QString line = QStringLiteral("1 NAME ") + QString::fromUtf8(c.value);
        // The temporary byte array lives until the end of the full expression, so the pointer to
        // its data still holds while File copies the line.
        ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", line.toUtf8().constData()})));
        const NameRecord& name = run.name(1);
        // The imported name is the raw value, outer spaces included: for "  William Henry " only
        // the one space that follows the tag is taken away, while the given name is trimmed.
        EXPECT_EQ(name.ImportedName.toString(), QString::fromUtf8(c.value));
        EXPECT_EQ(name.Given.toString(), QString::fromUtf8(c.given));
        EXPECT_EQ(name.Rare->Nickname.toString(), QString::fromUtf8(c.nick));
        EXPECT_EQ(name.Surname.toString(), QString::fromUtf8(c.surname));
        EXPECT_EQ(name.Rare->Suffix.toString(), QString::fromUtf8(c.suffix));
    }
}

TEST(ReaderParser, IndividualRecordsFillTheirFieldsAndLists)
{
    ReaderRun run;
    // The events are numbered as they stand here: DEAT 1, BURI 2, CHR 3, OCCU 4. The unknown _XYZ
    // line must not disturb its neighbours.
    ASSERT_TRUE(run.readText(File({"0 @I007@ INDI",
                                   "1 NAME",
                                   "2 SURN  Smith ",
                                   "2 NPFX Dr.",
                                   "1 SEX M",
                                   "1 RESN Privacy",
                                   "1 DEAT Y",
                                   "1 BURI N",
                                   "1 CHR",
                                   "1 OCCU Miller",
                                   "1 FAMC @F1@",
                                   "2 PEDI Foster child",
                                   "1 FAMC @F2@",
                                   "2 PEDI sealed",
                                   "1 FAMS @F3@",
                                   "1 ASSO @I9@",
                                   "2 RELA Godfather ",
                                   "1 ALIA @I8@",
                                   "1 RIN 117",
                                   "1 _XYZ kept nowhere",
                                   "0 @I7a@ INDI",
                                   "1 RIN RIN"})));
    const SlotTables& s = run.slot();
    const IndiRecord& i = run.indi(1);
    EXPECT_EQ(i.Id.toString(), u"I007");
    // The number is taken from the id without its leading zeros, so I007 gives 7; the later I7a
    // leaves it at 7.
    EXPECT_EQ(s.HighIds[HighIdNums::Individual], 7);
    EXPECT_EQ(i.Sex.toString(), u"M");
    // The stored word is a fixed form, not the text of the file: "Privacy" becomes "private", as
    // the lower-case "privacy" of an event does in the next test.
    EXPECT_EQ(i.Restriction.toString(), u"private");
    // The NAME line has no value, so the surname can only come from the SURN line below it, with
    // the spaces on both sides removed.
    EXPECT_EQ(run.name(1).Surname.toString(), u"Smith");
    EXPECT_EQ(run.name(1).Rare->Prefix.toString(), u"Dr.");
    // A list is one string in which \x07 precedes each entry. The literal is broken after each
    // \x07 because a hex escape takes in the digits that follow: "\x071" would be the single
    // character 0x71.
    EXPECT_EQ(i.EventRows.toString(), u"\x07"
                                      "1\x07"
                                      "2\x07"
                                      "3\x07"
                                      "4");
    // The Y only asserts the event and is not kept as its descriptor, unlike the "Miller" of the
    // OCCU line.
    EXPECT_TRUE(run.event(1).Asserted && run.event(1).Rare->Descriptor.isEmpty()); // DEAT Y
    EXPECT_FALSE(run.event(2).Asserted);                                           // BURI N
    // An individual's event without a value still counts as having happened; only the explicit N
    // of BURI denies it.
    EXPECT_TRUE(run.event(3).Asserted);                                            // CHR
    EXPECT_EQ(run.event(4).Rare->Descriptor.toString(), u"Miller");
    EXPECT_EQ(run.event(4).OwnerId.toString(), u"I007");
    EXPECT_EQ(i.FamcRows.toString(), u"\x07"
                                     "1\x07"
                                     "2");
    // "Foster child" gets the same code as the plain "foster" of a later test, so neither case nor
    // the words after it matter.
    EXPECT_EQ(s.FamcLinkRecords[1].PediCode, 2);
    EXPECT_EQ(s.FamcLinkRecords[2].PediCode, 1) << "\"sealed\" is not \"seali\"";
    EXPECT_EQ(s.FamsLinkRecords[1].FamilyId.toString(), u"F3");
    EXPECT_EQ(s.AssoRecords[1].AssocId.toString(), u"I9");
    EXPECT_EQ(s.AssoRecords[1].Relation.toString(), u"Godfather");
    // No line below ASSO names a record type, so INDI is what the reader fills in by itself.
    EXPECT_EQ(s.AssoRecords[1].AssocType.toString(), u"INDI");
    EXPECT_EQ(i.Rare->AliasIds.toString(), u"\x07I8");
    EXPECT_EQ(i.RecordNumber.toString(), u"117");
    // A RIN line whose value merely repeats the tag leaves the record number empty, whereas the
    // 117 of the first individual is kept.
    EXPECT_TRUE(run.indi(2).RecordNumber.isEmpty());
}

TEST(ReaderParser, EventDetailsPlacesAndAddresses)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI",
                                   "1 RESI",
                                   "2 PHON 1",
                                   "2 ADDR 12 High Street",
                                   "3 CITY York",
                                   "3 PHON unhandled",
                                   "2 PHON 2",
                                   "2 PHON 3",
                                   "2 PHON 4",
                                   "2 PLAC York, England",
                                   "3 FORM Town, Country",
                                   "3 MAP",
                                   "4 LATI N53.96",
                                   "4 LONG W1.08",
                                   "2 AGE 30",
                                   "1 ADOP",
                                   "2 FAMC @F1@",
                                   "3 ADOP BOTH",
                                   "1 DEAT",
                                   "2 FAMC @F9@",
                                   "2 CAUS Fever",
                                   "2 RESN privacy",
                                   "2 PLAC",
                                   "0 @F1@ FAM",
                                   "1 MARR",
                                   "2 DATE Not Married",
                                   "2 HUSB",
                                   "3 AGE 25",
                                   "2 WIFE",
                                   "3 AGE 22"})));
    const SlotTables& s = run.slot();
    const EventRecord& resi = run.event(1);
    // The row is asserted, not just expected, because the address checks below read row 1 of the
    // table directly.
    ASSERT_EQ(resi.AddrRow, 1);
    const AddrRecord& a = s.AddrRecords[1];
    EXPECT_EQ(a.AddrText.toString(), u"12 High Street");
    EXPECT_EQ(a.City.toString(), u"York");
    // The numbers fill in file order, even the one standing before ADDR. The PHON nested below
    // ADDR takes no place, or "unhandled" would be Phone2, and the fourth PHON of the event finds
    // the three fields full.
    EXPECT_EQ(a.Phone1.toString(), u"1");
    EXPECT_EQ(a.Phone2.toString(), u"2");
    EXPECT_EQ(a.Phone3.toString(), u"3");
    ASSERT_EQ(resi.PlaceRow, 1);
    const PlaceDetailRecord& p = s.PlaceDetailRecords[1];
    EXPECT_EQ(p.Place.toString(), u"York, England");
    EXPECT_EQ(p.PlaceExtra.toString(), u"Town, Country");
    EXPECT_EQ(p.Latitude.toString(), u"N53.96");
    EXPECT_EQ(p.Longitude.toString(), u"W1.08");
    EXPECT_EQ(resi.Rare->Age.toString(), u"30");
    // The family and the adopting parent are read from two levels: FAMC below ADOP gives the id,
    // and the inner ADOP below that FAMC says which parent.
    EXPECT_EQ(run.event(2).Rare->FamcId.toString(), u"F1");
    EXPECT_EQ(run.event(2).Rare->AdoptedBy.toString(), u"BOTH");
    const EventRecord& deat = run.event(3);
    // The same FAMC line is taken for an adoption but not for a death, so F9 must leave no trace
    // here.
    EXPECT_TRUE(deat.Rare->FamcId.isEmpty());
    EXPECT_EQ(deat.Rare->Cause.toString(), u"Fever");
    EXPECT_EQ(deat.Restriction.toString(), u"private");
    // Row 0 stands for no place. A PLAC line without a value makes neither a place row nor a
    // library entry, which is why the library count below is 1.
    EXPECT_EQ(deat.PlaceRow, 0);
    const EventRecord& marr = run.event(4);
    EXPECT_EQ(marr.Date.toString(), u"Not Married");
    // The date text is stored as written, yet "Not Married" also withdraws the assertion of the
    // event.
    EXPECT_FALSE(marr.Asserted);
    // A family event has two ages: the one below HUSB goes to Age, the field an individual's event
    // uses, and the one below WIFE to WifeAge.
    EXPECT_EQ(marr.Rare->Age.toString(), u"25");
    EXPECT_EQ(marr.Rare->WifeAge.toString(), u"22");
    ASSERT_EQ(s.PlaceLibrary.count(), 1);
    EXPECT_EQ(s.PlaceLibrary[1].Place.toString(), u"York, England");
}

// A contact line belongs to its event's address wherever it stands in the event: a DATE
// between them closes the ADDR structure, not the address. Each address holds one e-mail, fax
// and web address: a second one is kept as a line of its own, and a word where a submitter
// pointer belongs (Ancestris's "1 ANCI HIGH") too.
TEST(ReaderParser, ContactLinesStayWithTheirEventsAddress)
{
    ReaderRun run;
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(File(
        {"0 @I1@ INDI", "1 ANCI HIGH", "1 RESI", "2 ADDR 1 Main St", "3 CITY Leeds", "2 DATE 1900",
         "2 PHON 0113 1", "2 EMAIL ann@example.org", "2 EMAIL second@example.org", "1 OCCU Miller",
         "2 PHON 0113 9", "2 DATE 1910", "2 ADDR The Mill", "2 FAX 0113 8"})));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.AddrRecords.count(), 2) << "no address without its event";
    const AddrRecord& home = s.AddrRecords[run.event(1).AddrRow];
    EXPECT_EQ(home.AddrText.toString(), u"1 Main St");
    EXPECT_EQ(home.City.toString(), u"Leeds");
    EXPECT_EQ(home.Phone1.toString(), u"0113 1");
    EXPECT_EQ(home.Email.toString(), u"ann@example.org");
    const AddrRecord& mill = s.AddrRecords[run.event(2).AddrRow];
    EXPECT_EQ(mill.AddrText.toString(), u"The Mill");
    // This PHON stood before both the DATE and the ADDR of its event. It opens the address row
    // that the later ADDR line then fills, so the occupation still ends up with a single address.
    EXPECT_EQ(mill.Phone1.toString(), u"0113 9");
    EXPECT_EQ(mill.Fax.toString(), u"0113 8");
    EXPECT_TRUE(run.indi(1).Rare->AnciIds.isEmpty());
    EXPECT_EQ(run.load.kept.total, 2) << "the second EMAIL and the ANCI word";
}

// Places recur in every file: the library a read builds must be the one made afresh from the
// events, whatever case, coordinates and brackets each use brings.
TEST(ReaderParser, RecurringPlacesEnterTheLibraryOnce)
{
    ReaderRun run;
    // Eight uses for three entries: plain York three times, once as "york"; York with coordinates
    // twice; Bergen three times, where the numbers in brackets and the same numbers below MAP must
    // meet in one entry.
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI",
                                   "1 BIRT",
                                   "2 PLAC York",
                                   "1 RESI",
                                   "2 PLAC york",
                                   "1 DEAT",
                                   "2 PLAC York",
                                   "3 MAP",
                                   "4 LATI N53.96",
                                   "4 LONG W1.08",
                                   "0 @I2@ INDI",
                                   "1 BIRT",
                                   "2 PLAC Bergen (N60.39, E5.32)",
                                   "1 RESI",
                                   "2 PLAC Bergen",
                                   "3 MAP",
                                   "4 LATI N60.39",
                                   "4 LONG E5.32",
                                   "1 DEAT",
                                   "2 PLAC York",
                                   "1 BURI",
                                   "2 PLAC Bergen (N60.39, E5.32)",
                                   "1 CHR",
                                   "2 PLAC York",
                                   "3 MAP",
                                   "4 LATI N53.96",
                                   "4 LONG W1.08"})));
    SlotTables& s = run.slot();
    using Entry = std::tuple<QString, QString, QString, QString, QString, qint32>;
    // The table is captured by reference and its texts are copied out, so a second call sees the
    // rebuilt library while the first snapshot stays as it was. Rows start at 1.
    auto library = [&] {
        std::vector<Entry> entries;
        for (Row r = 1; r <= s.PlaceLibrary.count(); ++r) {
            const PlaceLibEntry& e = s.PlaceLibrary[r];
            entries.emplace_back(e.Place.toString(), e.Latitude.toString(), e.Longitude.toString(),
                                 e.PlaceKey.toString(), e.Referrers.toString(), e.UseCount);
        }
        return entries;
    };
    const std::vector<Entry> read = library();
    ASSERT_EQ(read.size(), 3u); // York, York with coordinates, Bergen with coordinates
    // The use counts must add up to the eight PLAC lines, 3 + 2 + 3, whatever order the entries
    // have. A use lost or counted twice while coordinates arrive after the name would show here.
    EXPECT_EQ(std::get<5>(read[0]) + std::get<5>(read[1]) + std::get<5>(read[2]), 8);
    RecreatePlaceLibrary(run.store);
    // The comparison covers row order, place keys and referrers as well as names, so the library
    // grown line by line must equal the rebuilt one in each of these fields.
    EXPECT_EQ(library(), read);
}

TEST(ReaderParser, FamilyRecords)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(
        File({"0 @F1@ FAM",   "1 HUSB @I1@",   "1 HUSB @I2@",  "1 HUSB @I3@", "1 NCHI 3",
              "1 _MARRIED y", "1 CHIL @I4@  ", "1 SUBM @U1@ ", "1 MARR Y",    "1 OCCU Farmers",
              "1 SLGS",       "0 @F2@ FAM",    "1 WIFE @I5@",  "1 HUSB @I6@", "1 NCHI three",
              "1 _NMR Y",     "1 MARR",        "2 DATE 1900",  "0 @F3@ FAM",  "1 _MARRIED Y"})));
    const FamRecord& f1 = run.fam(1);
    EXPECT_EQ(f1.HusbandId.toString(), u"I1");
    // A second HUSB takes the free wife's place, so I2 is not lost; the third HUSB finds both
    // places taken, and neither id changes.
    EXPECT_EQ(f1.WifeId.toString(), u"I2");
    EXPECT_EQ(f1.ChildCount, 3);
    // The child's pointer loses its trailing spaces, while the submitter's pointer in the next
    // check keeps the one behind it.
    EXPECT_EQ(f1.ChildIds.toString(), u"\x07I4");
    EXPECT_EQ(f1.SubmIds.toString(), u"\x07U1 ");
    EXPECT_EQ(f1.Married, 1) << "MARR Y";
    EXPECT_EQ(f1.EventRows.toString(), u"\x07"
                                       "1\x07"
                                       "2\x07"
                                       "3");
    const EventRecord& occu = run.event(2);
    // An occupation is not an event a family can have by its own tag, so it is turned into a
    // general EVEN whose type names it and whose descriptor holds the value.
    EXPECT_EQ(occu.Tag.toString(), u"EVEN");
    EXPECT_EQ(occu.Rare->EventType.toString(), u"Occupation");
    EXPECT_EQ(occu.Rare->Descriptor.toString(), u"Farmers");
    EXPECT_FALSE(occu.Asserted);
    EXPECT_TRUE(run.event(3).IsFamilyEvent);
    EXPECT_FALSE(run.event(3).Asserted) << "SLGS without value";
    const FamRecord& f2 = run.fam(2);
    EXPECT_EQ(f2.WifeId.toString(), u"I5");
    EXPECT_EQ(f2.HusbandId.toString(), u"I6");
    // "three" is not a number and counts as 0; no CHIL lines are counted in its stead.
    EXPECT_EQ(f2.ChildCount, 0);
    EXPECT_EQ(f2.Married, -1) << "_NMR Y before a dated MARR";
    EXPECT_EQ(run.fam(3).Married, 1);
}

// Real files write a marriage as "1 MARR" with its date and place below it; only a status
// line of the record stands above what the marriage events say.
TEST(ReaderParser, MarriageStatusFromMarriageEventsAndStatusLines)
{
    // A status has three values: 1 for married, -1 for not married and 0 when the lines do not
    // say.
    struct Case {
        std::initializer_list<const char*> lines;
        qint16 married;
    };
    // A value other than N, a date, a filled place or a type makes a marriage; a bare MARR or an
    // empty PLAC says nothing. A denying date outweighs the place beside it. Of several MARR
    // events the last one that says something counts, so N followed by a dated MARR gives 1 and a
    // later bare MARR changes nothing. A valid _MARRIED or _NMR line wins from either side of the
    // events, even U, which sets 0, while the unknown X is passed over.
    const Case cases[] = {
        {{"1 MARR Y"}, 1},
        {{"1 MARR", "2 DATE 12 JUN 1870"}, 1},
        {{"1 MARR", "2 PLAC Leeds, England"}, 1},
        {{"1 MARR", "2 TYPE Religious"}, 1},
        {{"1 MARR Civil"}, 1},
        {{"1 MARR"}, 0},
        {{"1 MARR", "2 PLAC"}, 0},
        {{"1 MARR N"}, -1},
        {{"1 MARR", "2 DATE NOT MARRIED"}, -1},
        {{"1 MARR", "2 DATE unmarried", "2 PLAC Leeds"}, -1},
        {{"1 _MARRIED N", "1 MARR", "2 DATE 1870"}, -1},
        {{"1 MARR", "2 DATE 1870", "1 _MARRIED N"}, -1},
        {{"1 MARR Y", "1 _MARRIED U"}, 0},
        {{"1 _NMR Y", "1 MARR Y"}, -1},
        {{"1 _MARRIED X", "1 MARR", "2 DATE 1870"}, 1},
        {{"1 MARR", "2 DATE 1870", "1 MARR N"}, -1},
        {{"1 MARR N", "1 MARR", "2 DATE 1870"}, 1},
        {{"1 MARR", "2 DATE 1870", "1 MARR"}, 1},
    };
    for (const Case& k : cases) {
        std::vector<const char*> body{"0 @F1@ FAM"};
        body.insert(body.end(), k.lines.begin(), k.lines.end());
        // The bare MARR of the second family says nothing by itself, so a status or a status-line
        // mark carried over from the first family would show as something other than 0.
        body.push_back("0 @F2@ FAM");
        body.push_back("1 MARR");
        // File takes an initializer list, which cannot be filled at run time, so the header and
        // trailer are written out here round the collected lines.
        QString text = Ged({"0 HEAD", "1 CHAR UTF-8", "1 SOUR TEST"});
        for (const char* line : body)
            text += QString::fromLatin1(line) + QStringLiteral("\r\n");
        text += Ged({"0 TRLR"});
        SCOPED_TRACE(text.toStdString());
        ReaderRun run;
        ASSERT_TRUE(run.readText(text));
        EXPECT_EQ(run.fam(1).Married, k.married);
        EXPECT_EQ(run.fam(2).Married, 0) << "the next family starts afresh";
    }
}

TEST(ReaderParser, MarriageDatesThatDenyTheMarriageAndOccupationPlaces)
{
    struct DateCase {
        const char* date;
        bool asserted;
    };
    // The whole date text must match, whatever its case. A longer "NOT MARRIED YET" or a shorter
    // "UNMARRIE" is an ordinary date and leaves the marriage asserted.
    const DateCase dates[] = {{"NOT MARRIED", false},
                              {"unmarried", false},
                              {"NOT MARRIED YET", true},
                              {"UNMARRIE", true},
                              {"1900", true}};
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.date);
        ReaderRun run;
        // The array needs a name of its own because File is given only a pointer into its data.
        const QByteArray date = QByteArray("2 DATE ") + c.date;
        ASSERT_TRUE(run.readText(File({"0 @F1@ FAM", "1 MARR", date.constData()})));
        EXPECT_EQ(run.event(1).Asserted == FlagTrue, c.asserted);
    }
    struct PlaceCase {
        qint16 ajpd;
        const char* place;
        const char* descriptor;
        const char* placeText; // of the event's place row, "" when it has none
    };
    // With AJPD at 1 the place of an occupation is split: the text before the brackets stays the
    // place and the text after "Occupation:" becomes the descriptor. A value without that mark is
    // taken wholly as the occupation and leaves no place. With AJPD at 0 the PLAC text is kept
    // untouched.
    const PlaceCase places[] = {
        {1, "Leeds)) Occupation: Miller", "Miller", "Leeds"},
        {1, "Miller", "Miller", ""},
        {0, "Leeds)) Occupation: Miller", "", "Leeds)) Occupation: Miller"},
    };
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(c.place);
        ReaderRun run;
        run.load.options.AJPD = c.ajpd;
        const QByteArray place = QByteArray("2 PLAC ") + c.place;
        ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 OCCU", place.constData()})));
        const EventRecord& occu = run.event(1);
        EXPECT_EQ(occu.Rare->Descriptor.toString(), QString::fromLatin1(c.descriptor));
        // The row is tested first because 0 means that the event has no place, not that row 0
        // describes one.
        const QString placeText =
            occu.PlaceRow > 0 ? run.slot().PlaceDetailRecords[occu.PlaceRow].Place.toString()
                              : QString();
        EXPECT_EQ(placeText, QString::fromLatin1(c.placeText));
    }
}

TEST(ReaderParser, HeaderAndSourceProgram)
{
    ReaderRun run;
    // The text is built without File, which would bring a header of its own. VERS, FORM and ADDR
    // can only be told apart here by the line they stand under.
    ASSERT_TRUE(run.readText(Ged({"0 HEAD",
                                  "1 SOUR Legacy",
                                  "2 VERS 3.5",
                                  "2 NAME Family Historian",
                                  "2 CORP Firm",
                                  "3 ADDR n/a",
                                  "4 CONT 12 High Street",
                                  "4 CITY Leeds",
                                  "3 PHON 0113",
                                  "1 DEST PAF",
                                  "1 DATE 1 JAN 2000",
                                  "2 TIME 12:00",
                                  "1 GEDC",
                                  "2 VERS 5.5.1",
                                  "2 FORM LINEAGE-LINKED",
                                  "1 CHAR UTF-8",
                                  "1 PLAC",
                                  "2 FORM City, Country",
                                  "1 NOTE Header",
                                  "2 CONT note",
                                  "0 TRLR"})));
    const HeadRecord& h = run.slot().Head;
    EXPECT_EQ(run.load.SourceProgramCode, ProgramLegacy);
    EXPECT_TRUE(run.load.BlobGroupsReversed);
    EXPECT_EQ(h.SourceVersion.toString(), u"3.5");
    EXPECT_EQ(h.Corporation.toString(), u"Firm");
    ASSERT_EQ(h.CorpAddrRow, 1);
    const AddrRecord& a = run.slot().AddrRecords[1];
    // The "n/a" on the ADDR line is dropped when the real address follows in CONT, so no empty
    // first line or placeholder remains.
    EXPECT_EQ(a.AddrText.toString(), u"12 High Street");
    EXPECT_EQ(a.City.toString(), u"Leeds");
    // This PHON stands beside ADDR, not below it, and still goes to the corporation's address row.
    EXPECT_EQ(a.Phone1.toString(), u"0113");
    EXPECT_EQ(h.Destination.toString(), u"PAF");
    EXPECT_EQ(h.HeadTime.toString(), u"12:00");
    // The header has two VERS lines: the 3.5 below SOUR is the program's version and the one below
    // GEDC is that of the format. Mixing up the parents would swap them.
    EXPECT_EQ(h.GedcomVersion.toString(), u"5.5.1");
    EXPECT_EQ(h.CharSet.toString(), u"UTF-8");
    EXPECT_EQ(h.HeadPlaceForm.toString(), u"City, Country");
    EXPECT_EQ(h.HeadNote.toString(), u"Header\r\nnote");

    for (const char* other : {"ftm", "FTW", "Reunion 8"}) {
        ReaderRun none;
        // The search text includes the line end, so that only the SOUR line without a value is
        // replaced by one with the name under test.
        ASSERT_TRUE(
            none.readText(Ged({"0 HEAD", "1 SOUR"})
                              .replace(QStringLiteral("1 SOUR\r\n"),
                                       QStringLiteral("1 SOUR ") + QString::fromLatin1(other) +
                                           QStringLiteral("\r\n")) +
                          Ged({"0 TRLR"})));
        EXPECT_EQ(none.load.SourceProgramCode, NoSourceProgram) << other;
    }
}

// The tags the import options name are read as notes; only whole words of the list count.
TEST(ReaderParser, TagsNamedInTheOptionsAreReadAsNotes)
{
    ReaderRun run;
    run.load.options.PSNT = QStringLiteral(" _TEXT _MEMO ");
    // _MEM and EXT are pieces of listed tags, which a plain substring search would accept, and
    // _TEXTS only begins like one. Two notes out of five candidate lines prove the match on whole
    // tags.
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 _MEMO Kept as a note", "1 _MEM not one",
                                   "1 _TEXTS not one", "1 EXT not one", "1 _TEXT Another"})));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.NoteRecords.count(), 2);
    EXPECT_EQ(s.NoteRecords[1].Text.toString(), u"Kept as a note");
    EXPECT_EQ(s.NoteRecords[2].Text.toString(), u"Another");
}

TEST(ReaderParser, NotesChangeDatesAndReferences)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(
        File({"0 @N3@ NOTE First text", "1 CONT second", "1 REFN 42", "2 TYPE user", "0 @I1@ INDI",
              "1 NOTE @N12@", "1 NOTE @N3@", "1 NOTE In place", "1 BIRT", "2 NOTE Under the birth",
              "1 CHAN", "2 DATE 1 JAN 2001", "3 TIME 10:11:12", "2 NOTE Why it changed",
              "1 REFN R-1", "0 @S1@ SOUR", "1 NOTE Source side"})));
    const SlotTables& s = run.slot();
    // The rows in reading order: N3, the N12 that is only pointed to, "In place", the birth note,
    // the change note and the source's note.
    ASSERT_EQ(s.NoteRecords.count(), 6);
    EXPECT_EQ(s.NoteRecords[1].Text.toString(), u"First text\r\nsecond");
    // A pointer to a note not met so far creates its row at once, so that the individual's list
    // can refer to it; its number also raises the highest note id to 12.
    EXPECT_EQ(s.NoteRecords[2].Id.toString(), u"N12");
    EXPECT_EQ(s.HighIds[HighIdNums::Note], 12);
    // Notes written in place get a running number followed by \x07 as their id, counted apart from
    // the rows: row 3 is the first such note and row 4 the second.
    EXPECT_EQ(s.NoteRecords[3].Id.toString(), QStringLiteral("1\x07"));
    EXPECT_EQ(s.NoteRecords[4].Id.toString(), QStringLiteral("2\x07"));
    // The list keeps the order of the NOTE lines, not that of the rows: N12 is row 2, N3 is row 1
    // and the note in place is row 3.
    EXPECT_EQ(run.indi(1).NoteRows.toString(), u"\x07"
                                               "2\x07"
                                               "1\x07"
                                               "3");
    EXPECT_EQ(run.event(1).NoteRows.toString(), u"\x07"
                                                "4");
    EXPECT_FALSE(s.NoteRecords[4].Attached);
    EXPECT_TRUE(s.NoteRecords[6].Attached) << "a note of a source record";
    ASSERT_EQ(run.indi(1).ChanRow, 1);
    EXPECT_EQ(s.ChanRecords[1].ChangeDate.toString(), u"1 JAN 2001");
    EXPECT_EQ(s.ChanRecords[1].ChangeTime.toString(), u"10:11:12");
    EXPECT_EQ(s.ChanRecords[1].NoteRows.toString(), u"\x07"
                                                    "5");
    // Reference numbers of different kinds of record share one table: the note's REFN is row 1 and
    // the individual's is row 2, and the note's TYPE line is found in SpareRecords under row 1.
    EXPECT_EQ(s.NoteRecords[1].RefnRows.toString(), u"\x07"
                                                    "1");
    EXPECT_EQ(s.SpareRecords[1].RefnType.toString(), u"user");
    EXPECT_EQ(run.indi(1).RefnRows.toString(), u"\x07"
                                               "2");
}

TEST(ReaderParser, ChildRelationshipsOfFamiliesReachTheChildLinks)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(
        File({"0 @I4@ INDI", "1 FAMC @F1@", "0 @I5@ INDI", "1 FAMC @F1@", "2 PEDI foster",
              "0 @I6@ INDI", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I4@",
              "2 _FREL Adopted", "2 _MREL Natural", "1 CHIL @I5@", "2 _FREL Adopted", "1 CHIL @I6@",
              "2 _MREL sealing", "2 _FREL adopted", "2 _STAT Private"})));
    const SlotTables& s = run.slot();
    // Adoption by one parent alone leaves the link's code at 0. It is recorded as an ADOP event of
    // the child instead, which names the adopting parent by role: _FREL stands for HUSB.
    EXPECT_EQ(s.FamcLinkRecords[1].PediCode, 0);
    // Without an event there would be no row 1 to look at, so the test stops here before reading
    // it.
    ASSERT_FALSE(run.indi(1).EventRows.isEmpty());
    const EventRecord& adop = run.event(1);
    EXPECT_EQ(adop.Tag.toString(), u"ADOP");
    EXPECT_EQ(adop.Rare->AdoptedBy.toString(), u"HUSB");
    EXPECT_EQ(s.FamcLinkRecords[2].PediCode, 2) << "a stated pedigree stays";
    // The sealing is read first and the adoption after it, so the later line must not overwrite
    // the code.
    EXPECT_EQ(s.FamcLinkRecords[3].PediCode, 3) << "SEAL wins over ADOP";
}

// Gramps writes a child's relations to each parent under the child's own FAMC line; they are
// read as those under the family's CHIL line are.
TEST(ReaderParser, ChildRelationshipsOfTheChildsFamilyLinkReachIt)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(
        File({"0 @I4@ INDI", "1 FAMC @F1@", "2 _FREL Birth", "2 _MREL Adopted", "0 @I5@ INDI",
              "1 FAMC @F1@", "2 PEDI birth", "2 _FREL Stepchild", "2 _MREL Birth", "0 @F1@ FAM",
              "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I4@", "1 CHIL @I5@"})));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.FamcLinkRecords[1].PediCode, 0);
    ASSERT_FALSE(run.indi(1).EventRows.isEmpty());
    const EventRecord& adop = run.event(1);
    EXPECT_EQ(adop.Tag.toString(), u"ADOP");
    // Here the _MREL line says adopted and the _FREL line birth, so the role is WIFE, although the
    // individual is read before the family that names its parents.
    EXPECT_EQ(adop.Rare->AdoptedBy.toString(), u"WIFE");
    // The PEDI line above says birth, and unlike the "foster" of the previous test that does not
    // hold the code against a different relation to one parent.
    EXPECT_EQ(s.FamcLinkRecords[2].PediCode, 4) << "a relation of no known kind";
    EXPECT_TRUE(run.indi(2).EventRows.isEmpty());
}

TEST(ReaderParser, ContinuationLinesAndImportOptions)
{
    struct Case {
        ImportOptions options;
        const char* expected;
    };
    ImportOptions spco;
    spco.SPCO = 1;
    ImportOptions unwc;
    unwc.UNWC = 1;
    ImportOptions sunc;
    sunc.SUNC = 1;
    // CONT starts a new line and CONC joins directly, so C and D give "CD", or "C D" with SPCO.
    // UNWC turns the break before a CONT with text into a space, but an empty CONT and the lines
    // without a tag keep theirs. SUNC drops a closing ">" and joins the next CONT to it, giving
    // "A<bB"; B does not end in that sign, so the break after it stays.
    const Case cases[] = {
        {ImportOptions{}, "A<b>\r\nB\r\nCD\r\n\r\nplain text line\r\n123 more"},
        {spco, "A<b>\r\nB\r\nC D\r\n\r\nplain text line\r\n123 more"},
        {unwc, "A<b> B CD\r\n\r\nplain text line\r\n123 more"},
        {sunc, "A<bB\r\nCD\r\n\r\nplain text line\r\n123 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ReaderRun run;
        run.load.options = c.options;
        // The last two lines have no level and tag that could be read, not even the one starting
        // with a number, so they continue the note, each on a new line.
        ASSERT_TRUE(run.readText(File({"0 @N1@ NOTE A<b>", "1 CONT B", "1 CONT C", "1 CONC D",
                                       "1 CONT", "plain text line", "123 more"})));
        EXPECT_EQ(run.slot().NoteRecords[1].Text.toString(), QString::fromUtf8(c.expected));
    }
}

TEST(ReaderParser, DoubledAtSignsInValuesBecomeOne)
{
    ReaderRun run;
    // The pair may be split by a CONC line; a single at sign stays as it is.
    ASSERT_TRUE(run.readText(File({"0 @N1@ NOTE Write to anna@", "1 CONC @example.org or to",
                                   "1 CONT bo@@example.org, not to @ alone @@@"})));
    // Pairs can only be reduced after the CONC line has been joined, or "anna@" and "@example.org"
    // would keep both signs. Three signs in a row give two: the first pair becomes one and the
    // third stays.
    EXPECT_EQ(run.slot().NoteRecords[1].Text.toString(),
              u"Write to anna@example.org or to\r\nbo@example.org, not to @ alone @@");
}

TEST(ReaderParser, AMergeReadsIntoSlotOneAndLeavesTheProjectAlone)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 NAME Project /One/"})));
    // The active slot decides both where readText stores its records and which tables the
    // accessors show, so the checks up to the switch back look at the merged file.
    run.store.setActiveSlot(1);
    run.load.MergeIdPrefix = QStringLiteral("M");
    ASSERT_TRUE(run.readText(File({"0 @I5@ INDI", "1 FAMC @F2@", "0 @MI6@ INDI"})));
    EXPECT_EQ(run.slot().IndiRecords.count(), 2);
    // The prefix goes before ids and pointers alike, so I5 becomes MI5 and its family link MF2. An
    // id that already starts with it is left alone: MI6 does not become MMI6.
    EXPECT_EQ(run.indi(1).Id.toString(), u"MI5");
    EXPECT_EQ(run.slot().FamcLinkRecords[1].FamilyId.toString(), u"MF2");
    EXPECT_EQ(run.indi(2).Id.toString(), u"MI6");
    run.store.setActiveSlot(0);
    // The project's slot must still hold its one individual and the name read first; the merge
    // neither adds to it nor clears it.
    ASSERT_EQ(run.slot().IndiRecords.count(), 1);
    EXPECT_EQ(run.name(1).Surname.toString(), u"One");

    // A file read into the project again leaves no merge behind.
    ASSERT_TRUE(run.readText(File({"0 @I2@ INDI"})));
    EXPECT_EQ(run.store.slot(1).IndiRecords.count(), 0);
    // The index must be emptied along with the records, or MI5 would still lead to a row that is
    // gone; 0 is the answer for an id not found.
    EXPECT_EQ(run.store.slot(1).Indexes[size_t(IndexKind::Indi)].find(u"MI5"), 0);
    // A second read into the project replaces its records, so the count stays at 1 instead of
    // growing to 2.
    EXPECT_EQ(run.slot().IndiRecords.count(), 1);
}

} // namespace
} // namespace rw::test
