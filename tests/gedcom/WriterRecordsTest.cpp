// The record writers: individuals, families, events, citations, notes, addresses, sources,
// repositories, submitters and the header, with the differences between export targets.
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"

#include <QRegularExpression>

using namespace rw;
using namespace rw::test;

namespace {

using Lines = QStringList;

// Compares the whole record line by line, so it fixes the order of the lines as well as their
// text. lines() takes out what was written since its last call, which is why the second export can
// be compared on its own.
TEST_F(WriterTest, IndividualWithNamesLinksAndEvents)
{
    const Row i = addIndi("I1", "Ada Maria", "Holt");
    // No other individual is added while this reference is held, so the table it points into does
    // not grow.
    IndiRecord& indi = t().IndiRecords[i];
    indi.Sex = "F";
    // Row 1 is the name that addIndi made for the first individual, as rows count from 1.
    t().NameRecords[1].Rare.edit().Prefix = "Dr.";
    t().NameRecords[1].Rare.edit().SurnamePrefix = "van";
    t().NameRecords[1].Rare.edit().Suffix = "Jr.";
    addFam("F1", "I9", "I1");
    const Row famc = t().FamcLinkRecords.append();
    // F2 has no family record in this store, and the FAMC line is written all the same: outside a
    // restricted or branch export the link alone decides.
    t().FamcLinkRecords[famc].FamilyId = "F2";
    // Code 4 is written as "unknown" on the PEDI line.
    t().FamcLinkRecords[famc].PediCode = 4;
    const Row fams = t().FamsLinkRecords.append();
    t().FamsLinkRecords[fams].FamilyId = "F1";
    indi.FamcRows = RowList({famc});
    indi.FamsRows = RowList({fams});
    const Row birth = addEvent("BIRT", "5 JAN 1850", "Leeds");
    indi.EventRows = RowList({birth});
    indi.Rare.edit().AliasIds = List({"I7"});

    SaveINDIRec(c, i);
    EXPECT_EQ(lines(),
              (Lines{"0 @I1@ INDI", "1 NAME Dr. Ada Maria /van Holt/Jr.", "2 NPFX Dr.",
                     "2 GIVN Ada Maria", "2 SPFX van", "2 SURN Holt", "2 NSFX Jr.", "1 SEX F",
                     "1 ALIA @I7@", "1 FAMS @F1@", "1 FAMC @F2@", "2 PEDI unknown", "1 BIRT",
                     "2 DATE 5 JAN 1850", "2 PLAC Leeds", "1 RIN RTWV_I1"}));
    // Writing also changes the store: the number on the RIN line is kept in the record.
    EXPECT_EQ(t().IndiRecords[i].RecordNumber, "RTWV_I1");

    // The minimal target keeps the composed NAME value but drops its part lines, the PEDI line and
    // the RIN line.
    c.target = TargetGedcom55Minimal;
    SaveINDIRec(c, i);
    EXPECT_EQ(lines(),
              (Lines{"0 @I1@ INDI", "1 NAME Dr. Ada Maria /van Holt/Jr.", "1 SEX F", "1 ALIA @I7@",
                     "1 FAMS @F1@", "1 FAMC @F2@", "1 BIRT", "2 DATE 5 JAN 1850", "2 PLAC Leeds"}));
}

// Checks how the value of a NAME line is put together when no imported value plays a part.
TEST_F(WriterTest, NameValuesFromTheirParts)
{
    struct Case {
        const char *prefix, *given, *spfx, *surname, *suffix, *value;
    };
    // A blank follows the title, the particle goes inside the slashes before the surname, and the
    // suffix follows the closing slash with no blank. The slashes stay without a surname, so a
    // name with no parts gives "//".
    const Case cases[] = {{"Dr.", "Ada Maria", "van", "Holt", "Jr.", "Dr. Ada Maria /van Holt/Jr."},
                          {"", "Ada", "", "", "", "Ada //"},
                          {"", "", "", "", "", "//"},
                          {"", "", "", "Holt", "III", "/Holt/III"}};
    for (const Case& k : cases) {
        NameRecord n;
        n.Rare.edit().Prefix = k.prefix, n.Given = k.given, n.Rare.edit().SurnamePrefix = k.spfx;
        n.Surname = k.surname, n.Rare.edit().Suffix = k.suffix;
        EXPECT_EQ(MakeNameRec(n), QString::fromUtf8(k.value));
    }
}

// An edit replaces the text of the parts it changed and keeps the rest of the value as written:
// particles, commas, the blank before a suffix, and a title the value never carried.
TEST(EditedNameValue, KeepsWhatTheEditDidNotTouch)
{
    struct Parts {
        const char *prefix, *given, *nick, *spfx, *surname, *suffix;
    };
    // These parts do not simply spell the value below: the value lacks the title "Dr.", and its
    // particle stands between the two surnames, which the parts list with a comma. Composing it
    // anew would lose that form.
    const Parts lewis{"Dr.", "Lewis Anderson", "", "von", "Garner, Zieliński", "Sr"};
    const char* const lewisValue = "Lewis Anderson /Garner von Zieliński/ Sr";
    // The cases on this value show how far an edit reaches. From "von" to "van" changes the
    // particle where it stands; from "Dr." to "Prof." changes nothing, as the value holds no
    // title; cutting the surname to "Garner" replaces what is between the slashes by "von Garner".
    struct Case {
        const char* value; // the NAME as imported
        Parts before, after;
        const char* edited;
    } const cases[] = {
        {lewisValue,
         lewis,
         {"Dr.", "Lewis Andersen", "", "von", "Garner, Zieliński", "Sr"},
         "Lewis Andersen /Garner von Zieliński/ Sr"},
        {lewisValue,
         lewis,
         {"Dr.", "Lewis Anderson", "", "von", "Garner, Zieliński", "Jr"},
         "Lewis Anderson /Garner von Zieliński/ Jr"},
        {lewisValue,
         lewis,
         {"Dr.", "Lewis Anderson", "", "van", "Garner, Zieliński", "Sr"},
         "Lewis Anderson /Garner van Zieliński/ Sr"},
        {lewisValue,
         lewis,
         {"Prof.", "Lewis Anderson", "", "von", "Garner, Zieliński", "Sr"},
         lewisValue},
        {lewisValue,
         lewis,
         {"Dr.", "Lewis Anderson", "", "von", "Garner", "Sr"},
         "Lewis Anderson /von Garner/ Sr"},
        {"Dr. Anna /Berg/",
         {"Dr.", "Anna", "", "", "Berg", ""},
         {"", "Anna", "", "", "Berg", ""},
         "Anna /Berg/"},
        {"/Berg/ Jr",
         {"", "", "", "", "Berg", "Jr"},
         {"", "Anna", "", "", "Berg", "Jr"},
         "Anna /Berg/ Jr"},
        {"Anna \"Annie\" /Berg/",
         {"", "Anna", "Annie", "", "Berg", ""},
         {"", "Anna", "Ann", "", "Berg", ""},
         "Anna \"Ann\" /Berg/"},
        {"Anna /Berg/",
         {"", "Anna", "", "", "Berg", ""},
         {"Dr.", "Anne", "", "", "Berg", ""},
         "Dr. Anne /Berg/"}, // composed from its parts, it follows them
    };
    // Both records of a case get the same imported value, because an edit changes the parts and
    // leaves the value as it was read.
    auto record = [](const char* value, const Parts& p) {
        NameRecord n;
        n.ImportedName = QString::fromUtf8(value);
        n.Rare.edit().Prefix = QString::fromUtf8(p.prefix), n.Given = QString::fromUtf8(p.given);
        n.Rare.edit().Nickname = QString::fromUtf8(p.nick),
        n.Rare.edit().SurnamePrefix = QString::fromUtf8(p.spfx);
        n.Surname = QString::fromUtf8(p.surname),
        n.Rare.edit().Suffix = QString::fromUtf8(p.suffix);
        return n;
    };
    for (const Case& k : cases) {
        const NameRecord before = record(k.value, k.before);
        NameRecord after = record(k.value, k.after);
        EXPECT_EQ(EditedNameValue(before, after), QString::fromUtf8(k.edited)) << k.value;
    }
    // No part changed: the value the record holds stays, also when it is empty.
    const NameRecord same = record(lewisValue, lewis);
    // record() fills the imported value and the parts alone. With equal parts the result is
    // therefore empty, and not the imported text.
    EXPECT_EQ(EditedNameValue(same, same), QString());
}

// In both halves the record itself is sound; the deletion mark or the branch is what keeps it out,
// and not even its "0 @I1@ INDI" line is written.
TEST_F(WriterTest, DeletedAndWithheldRecordsWriteNothing)
{
    const Row i = addIndi("I1", "Ada", "Holt");
    t().IndiRecords[i].Deleted = FlagTrue;
    SaveINDIRec(c, i);
    EXPECT_TRUE(lines().isEmpty());

    t().IndiRecords[i].Deleted = 0;
    // This branch has no members, so with the flag on, I1 lies outside it. The context holds a
    // pointer, so the branch has to outlive the call.
    BranchMembers branch;
    c.branch = &branch;
    c.flags.branchExportActive = true;
    SaveINDIRec(c, i);
    EXPECT_TRUE(lines().isEmpty());
}

// A restricted export points at nothing it leaves out, whatever the case of the restriction.
TEST_F(WriterTest, RestrictedExportFiltersEveryPointer)
{
    const Row mother = addIndi("I1", "Ada", "Holt");
    const Row child = addIndi("I2", "Bo", "Holt");
    const Row alias = addIndi("I3", "Cy", "Holt");
    // The restrictions in this test come in mixed, upper and lower case, and as both "PRIVATE" and
    // "privacy", so an exact comparison of text would let some through.
    t().IndiRecords[child].Restriction = "Confidential";
    t().IndiRecords[alias].Restriction = "PRIVATE";
    t().IndiRecords[mother].Rare.edit().AliasIds = List({"I3"});
    const Row asso = t().AssoRecords.append();
    t().AssoRecords[asso].AssocId = "I2";
    t().IndiRecords[mother].Rare.edit().AssoRows = RowList({asso});
    // The family has no husband, and both its children are restricted, so its wife is the one
    // member left to write.
    const Row f = addFam("F1", {}, "I1");
    t().FamRecords[f].ChildIds = List({"I2", "I3"});
    const Row secret = addFam("F2", "I1");
    t().FamRecords[secret].Restriction = "privacy";
    const Row link = t().FamsLinkRecords.append();
    t().FamsLinkRecords[link].FamilyId = "F2";
    t().IndiRecords[mother].FamsRows = RowList({link});
    // Submitter pointers keep only the submitters that have a record.
    const Row subm = t().SubmRecords.append();
    t().SubmRecords[subm].Id = "U1";
    t().IndiRecords[mother].SubmIds = List({"U1", "U9"});
    t().IndiRecords[mother].Rare.edit().AnciIds = List({"U9"});
    t().IndiRecords[mother].Rare.edit().DesiIds = List({"U9"});

    // Restrictions take effect with this flag on; setting 0 then holds back both private and
    // confidential records.
    c.flags.gedExportActive = true;
    c.settings.confidential = 0;
    // First the restricted records themselves, which write nothing, then the two open records that
    // point at them.
    SaveINDIRec(c, child);
    SaveINDIRec(c, alias);
    SaveFAMRec(c, secret);
    EXPECT_TRUE(lines().isEmpty());
    SaveINDIRec(c, mother);
    SaveFAMRec(c, f);
    const QString text = lines().join(u'\n');
    // I2 is reachable as associate and child, I3 as alias and child, F2 through the spouse link,
    // and U9 through three lists of submitters though it has no record.
    for (const char* absent : {"@I2@", "@I3@", "@F2@", "@U9@"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    // Without these two checks the test would also pass on an empty export.
    EXPECT_TRUE(text.contains(QLatin1String("1 WIFE @I1@")));
    EXPECT_TRUE(text.contains(QLatin1String("1 SUBM @U1@")));

    // A rendering shows everything.
    c.flags.gedExportActive = false;
    SaveFAMRec(c, f);
    EXPECT_TRUE(lines().contains("1 CHIL @I3@"));
}

// "private" in either case becomes "privacy", the word for the file; the other values pass
// unchanged. The rest of the test asks which records are held back at which setting.
TEST_F(WriterTest, RestrictionValuesAndHoldBack)
{
    EXPECT_EQ(CheckRESNDesc(u"private"), u"privacy");
    EXPECT_EQ(CheckRESNDesc(u"Private"), u"privacy");
    EXPECT_EQ(CheckRESNDesc(u"confidential"), u"confidential");
    EXPECT_EQ(CheckRESNDesc(u"locked"), u"locked");

    const Row i = addIndi("I1");
    c.flags.gedExportActive = true;
    struct Case {
        const char* restriction;
        qint16 setting;
        bool held;
    };
    // Setting 0 holds back private and confidential, setting 1 private alone, and setting 2 lets
    // private through as well. "locked" restricts changes and not export, so it is written even at
    // setting 0.
    const Case cases[] = {{"private", 0, true},       {"PRIVACY", 0, true},
                          {"confidential", 0, true},  {"Confidential", 0, true},
                          {"locked", 0, false},       {"private", 1, true},
                          {"confidential", 1, false}, {"private", 2, false}};
    for (const Case& k : cases) {
        t().IndiRecords[i].Restriction = k.restriction;
        c.settings.confidential = k.setting;
        EXPECT_EQ(INDIExportRestrict(c, i), k.held) << k.restriction << " " << k.setting;
    }
    // An id that no record has counts as not restricted and reports nothing, unlike the row
    // numbers without a record further down.
    EXPECT_FALSE(INDIExportRestrictID(c, u"I404"));

    // A test that fails holds the record back, and the error is reported.
    const quint64 errors = run.errorReporter().errorsSeen();
    c.settings.confidential = 0;
    EXPECT_TRUE(INDIExportRestrict(c, 999));
    EXPECT_TRUE(FAMExportRestrict(c, 999));
    EXPECT_EQ(run.errorReporter().errorsSeen(), errors + 2);
}

TEST_F(WriterTest, FamilyMarriageStatusByTarget)
{
    // The family may be made before its members, since it refers to them by id and not by row.
    const Row f = addFam("F1", "I1", "I2");
    addIndi("I1");
    addIndi("I2");
    struct Case {
        int target;
        qint16 married;
        const char* line; // empty: no status line
    };
    // Status 1, -1 and 0 stand for married, not married and unknown. Target 0 has a line for each
    // of them; the others can state only a marriage, as "1 MARR Y", and write nothing for the
    // rest.
    const Case cases[] = {{0, 1, "1 _MARRIED Y"},
                          {0, -1, "1 _MARRIED N"},
                          {0, 0, "1 _MARRIED U"},
                          {1, 1, "1 MARR Y"},
                          {1, -1, ""},
                          {4, 0, ""}};
    for (const Case& k : cases) {
        c.target = k.target;
        t().FamRecords[f].Married = k.married;
        SaveFAMRec(c, f);
        const Lines written = lines();
        EXPECT_EQ(written.mid(0, 3), (Lines{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"}));
        // The pattern matches "_MARRIED" as well as "MARR", so a second status line of either form
        // would show up.
        const Lines status = written.filter(QRegularExpression("MARR"));
        EXPECT_EQ(status, *k.line ? Lines{k.line} : Lines{}) << k.target << " " << k.married;
    }
    // A marriage event of a married family takes the place of the status line; any other
    // status is stated beside it, as the dated event alone reads back as married.
    c.target = 0;
    // This event is dated but not marked as asserted: the "Y" in the first result below goes with
    // the family's status 1 and is gone at status 0.
    t().FamRecords[f].EventRows = RowList({addEvent("MARR", "1870")});
    t().FamRecords[f].Married = 1;
    SaveFAMRec(c, f);
    EXPECT_EQ(lines().filter(QRegularExpression("MARR")), (Lines{"1 MARR Y"}));
    t().FamRecords[f].Married = 0;
    SaveFAMRec(c, f);
    EXPECT_EQ(lines().filter(QRegularExpression("MARR")), (Lines{"1 MARR", "1 _MARRIED U"}));
    // A target without the own status line writes the event with no "Y", and the status -1 is not
    // stated.
    c.target = 1;
    t().FamRecords[f].Married = -1;
    SaveFAMRec(c, f);
    EXPECT_EQ(lines().filter(QRegularExpression("MARR")), (Lines{"1 MARR"}));
}

// Every status comes back from the own dialect, with and without a marriage event.
TEST_F(WriterTest, FamilyMarriageStatusReadsBackFromTheOwnDialect)
{
    addIndi("I1");
    addIndi("I2");
    const Row f = addFam("F1", "I1", "I2");
    const Row dated = addEvent("MARR", "12 JUN 1870", "Leeds, England");
    const Row bare = addEvent("MARR");
    // With no date or place below it, a bare event has its "Y" to say that it took place.
    t().EventRecords[bare].Asserted = FlagTrue;
    const QString withoutEvent;
    // Three lists of events times three statuses make nine round trips, each written from the same
    // family.
    for (const QString& events : {withoutEvent, RowList({dated}), RowList({bare})}) {
        for (const qint16 married : {qint16(1), qint16(0), qint16(-1)}) {
            SCOPED_TRACE(
                QStringLiteral("events %1, status %2").arg(events).arg(married).toStdString());
            c.target = TargetRootweave;
            t().FamRecords[f].Married = married;
            t().FamRecords[f].EventRows = events;
            WriteAllRecords(c, QStringLiteral("status.ged"));
            // Takes the text out of the writer, so the next round starts empty; the file name
            // given to WriteAllRecords is not opened here.
            const QString text = out.takeText();
            ReaderRun back;
            ASSERT_TRUE(back.readText(text)) << text.toStdString();
            ASSERT_EQ(back.slot().FamRecords.count(), 1);
            // The hard case is status -1 or 0 beside a dated event: the event alone would read
            // back as married, so the status line has to outweigh it.
            EXPECT_EQ(back.fam(1).Married, married) << text.toStdString();
        }
    }
}

// A family with several members is left out when just one of them is in the branch. One with a
// single member stays, because none of its members lies outside.
TEST_F(WriterTest, BranchExportLeavesOutFamiliesWithOneMemberInside)
{
    for (const char* id : {"I1", "I2", "I3", "I4"})
        addIndi(id);
    const Row couple = addFam("F1", "I1", "I2");
    // Of this family I1 is inside and I4 outside.
    const Row half = addFam("F2", "I1", "I4");
    const Row parent = addFam("F3", "I4");
    // A child counts as a member like a spouse: I2 is inside as the child, but the parent I4 is
    // outside, so this family is left out too.
    t().FamRecords[parent].ChildIds = List({"I2"});
    const Row single = addFam("F4", "I1");
    BranchMembers branch;
    for (const char* id : {"I1", "I2"})
        branch.individuals.insert(QString::fromLatin1(id), 1);
    // The branch lists the four families, so what separates them below is their members alone.
    for (const char* id : {"F1", "F2", "F3", "F4"})
        branch.families.insert(QString::fromLatin1(id), 1);
    c.branch = &branch;
    c.flags.branchExportActive = true;
    EXPECT_FALSE(SkipFamExport(c, couple));
    EXPECT_TRUE(SkipFamExport(c, half));
    EXPECT_TRUE(SkipFamExport(c, parent));
    EXPECT_FALSE(SkipFamExport(c, single));
    SaveFAMRec(c, couple);
    SaveFAMRec(c, half);
    // The pattern keeps the level 0 lines, so the result shows which records were written whatever
    // their content.
    EXPECT_EQ(lines().filter(QRegularExpression("^0")), Lines{"0 @F1@ FAM"});
}

// Checks what stands behind the event's tag: a "Y", the descriptor or nothing.
TEST_F(WriterTest, EventTagLineByTarget)
{
    const Row e = addEvent("BIRT");
    t().EventRecords[e].Asserted = FlagTrue;
    struct Case {
        int target;
        const char* descriptor;
        const char* line;
    };
    // Targets 6 and 7 get no "Y" for an asserted event. Where a descriptor is allowed on a birth
    // it takes the place of the "Y", as for 0 and 12; target 1 drops the descriptor and keeps the
    // "Y".
    const Case cases[] = {{0, "", "1 BIRT Y"},
                          {1, "", "1 BIRT Y"},
                          {6, "", "1 BIRT"},
                          {7, "", "1 BIRT"},
                          {0, "at home", "1 BIRT at home"},
                          {1, "at home", "1 BIRT Y"},
                          {12, "at home", "1 BIRT at home"}};
    for (const Case& k : cases) {
        c.target = k.target;
        t().EventRecords[e].Rare.edit().Descriptor = k.descriptor;
        SaveEvents(c, 1, RowList({e}), 0);
        EXPECT_EQ(lines(), Lines{k.line}) << k.target << " " << k.descriptor;
    }
    // An occupation, unlike a birth, carries its descriptor in standard GEDCOM 5.5 too.
    const Row occu = addEvent("OCCU");
    t().EventRecords[occu].Rare.edit().Descriptor = "Miller";
    c.target = TargetGedcom55;
    SaveEvents(c, 1, RowList({occu}), 0);
    EXPECT_EQ(lines(), Lines{"1 OCCU Miller"});
    c.target = TargetGedcom55Minimal;
    SaveEvents(c, 1, RowList({occu}), 0);
    // The minimal target leaves out the whole event and not just its value.
    EXPECT_TRUE(lines().isEmpty());
}

// The fields are set in a different order from the lines expected: the writer fixes the order, and
// some parts sit one or two levels deeper, such as the adopting parent under FAMC and the
// coordinates under MAP.
TEST_F(WriterTest, EventPartsAndTheirOrder)
{
    addFam("F12");
    const Row adop = addEvent("ADOP", "1850", "London");
    EventRecord& e = t().EventRecords[adop];
    e.Rare.edit().FamcId = "F12";
    e.Rare.edit().AdoptedBy = "BOTH";
    e.Restriction = "locked";
    e.Rare.edit().EventType = "legal";
    e.Rare.edit().Age = "3y";
    e.Rare.edit().Cause = "at @ court";
    // addEvent made a place row for "London", and the coordinates belong to that row, not to the
    // event.
    t().PlaceDetailRecords[e.PlaceRow].Latitude = "N51.5";
    t().PlaceDetailRecords[e.PlaceRow].Longitude = "W0.12";
    c.target = TargetGedcom551;
    SaveEvents(c, 1, RowList({adop}), 0);
    EXPECT_EQ(lines(), (Lines{"1 ADOP", "2 RESN locked", "2 TYPE legal", "2 FAMC @F12@",
                              "3 ADOP BOTH", "2 DATE 1850", "2 PLAC London", "3 MAP",
                              "4 LATI N51.5", "4 LONG W0.12", "2 AGE 3y", "2 CAUS at @@ court"}));
    c.target = TargetMasterGenealogist;
    SaveEvents(c, 1, RowList({adop}), 0);
    // This target has the coordinates in the place value, as degrees, minutes and seconds: 51.5 is
    // 51 degrees 30 minutes, so 513000N, and 0.12 is 7 minutes 12 seconds, so 0000712W.
    EXPECT_TRUE(lines().contains("2 PLAC London, 513000N0000712W"));

    // Family events carry both ages; the own dialect keeps temple and status.
    const Row marr = addEvent("SLGS");
    t().EventRecords[marr].Rare.edit().Age = "30y";
    t().EventRecords[marr].Rare.edit().WifeAge = "25y";
    t().EventRecords[marr].Rare.edit().Temple = "LONDO";
    t().EventRecords[marr].Rare.edit().OrdStatus = "COMPLETED";
    c.target = TargetRootweave;
    // The last argument 1 marks a family event: its ages go under HUSB and WIFE, whereas the
    // adoption above, with 0, has a plain AGE line.
    SaveEvents(c, 1, RowList({marr}), 1);
    EXPECT_EQ(lines(), (Lines{"1 SLGS", "2 TEMP LONDO", "2 STAT COMPLETED", "2 HUSB", "3 AGE 30y",
                              "2 WIFE", "3 AGE 25y"}));
}

// The same three events are written under three sets of switches, so a change in the result comes
// from the switches.
TEST_F(WriterTest, RestrictedEventsLeftOutOnlyInAnExportToFile)
{
    const Row priv = addEvent("BIRT", "1850");
    const Row conf = addEvent("DEAT", "1900");
    const Row locked = addEvent("BURI", "1900");
    t().EventRecords[priv].Restriction = "private";
    t().EventRecords[conf].Restriction = "Confidential";
    t().EventRecords[locked].Restriction = "locked";
    const QString all = RowList({priv, conf, locked});
    // Keeps the tag lines of the events and drops their dates; the call also empties the writer
    // for the next step.
    auto tags = [&] { return lines().filter(QRegularExpression("^1")); };
    c.flags.gedExportActive = true;
    c.settings.confidential = 0;
    SaveEvents(c, 1, all, 0);
    EXPECT_EQ(tags(), Lines{"1 BURI"});
    // Setting 1 lets the confidential death through and still holds back the private birth.
    c.settings.confidential = 1;
    SaveEvents(c, 1, all, 0);
    EXPECT_EQ(tags(), (Lines{"1 DEAT", "1 BURI"}));
    c.settings.confidential = 0;
    // Setting 0 is the strictest, yet with the export flag off it has no effect and the three
    // events appear.
    c.flags.gedExportActive = false;
    SaveEvents(c, 1, all, 0);
    EXPECT_EQ(tags(), (Lines{"1 BIRT", "1 DEAT", "1 BURI"}));
}

// With this setting the address goes into the PLAC value, and no ADDR line is written beside it.
TEST_F(WriterTest, CombinedAddressAndPlace)
{
    c.target = TargetGedcom55;
    c.settings.addrWithPlac = 1;
    struct Case {
        const char* address;
        const char* place;
        const char* line;
    };
    // A place that the address already ends with is not repeated, otherwise it is added after a
    // comma. When one of the two is empty the other stands alone, without a comma.
    const Case cases[] = {{"12 High Street, London", "London", "2 PLAC 12 High Street, London"},
                          {"12 High Street", "London", "2 PLAC 12 High Street, London"},
                          {"London", "London", "2 PLAC London"},
                          {"12 High Street", "", "2 PLAC 12 High Street"},
                          {"", "London", "2 PLAC London"}};
    for (const Case& k : cases) {
        const Row e = addEvent("RESI", {}, k.place);
        // An event without an address keeps its address row at zero; a row with an empty text
        // would be a different case.
        if (*k.address)
            t().EventRecords[e].AddrRow = addAddress(k.address);
        SaveEvents(c, 1, RowList({e}), 0);
        // Skips the event's tag line and compares the whole rest, so an extra address line would
        // fail the test.
        EXPECT_EQ(lines().mid(1), Lines{k.line}) << k.address << " / " << k.place;
    }
}

TEST_F(WriterTest, AddressStructure)
{
    const Row a = addAddress("Mill House\r\nHigh Street");
    t().AddrRecords[a].City = "Leeds";
    t().AddrRecords[a].Phone1 = "0113";
    t().AddrRecords[a].Phone2 = "0114";
    t().AddrRecords[a].Email = "a@b.uk";
    c.target = TargetGedcom55;
    SaveAddress(c, 2, a);
    // The second line of the address becomes a CONT and the city a sub-line, both one level down,
    // while the phones stand on the level of ADDR. The e-mail address is not written for this
    // target.
    EXPECT_EQ(lines(), (Lines{"2 ADDR Mill House", "3 CONT High Street", "3 CITY Leeds",
                              "2 PHON 0113", "2 PHON 0114"}));
    c.target = TargetRootweave;
    SaveAddress(c, 2, a);
    // The own dialect does write the e-mail address, with its "@" doubled.
    EXPECT_TRUE(lines().contains("2 EMAIL a@@b.uk"));

    const Row parts = t().AddrRecords.append();
    t().AddrRecords[parts].Adr1 = "Mill House";
    SaveAddress(c, 2, parts);
    // An address known by its parts alone still needs an ADDR line, without a value, to carry
    // them.
    EXPECT_EQ(lines(), (Lines{"2 ADDR", "3 ADR1 Mill House"}));
    // The one-line form joins the lines of the address by commas and leaves out the city, although
    // this row has one. The calls below give the same string from separate parts, and an empty one
    // for row 0.
    EXPECT_EQ(CreateAddrString(c, a), u"Mill House, High Street");
    t().AddrRecords[parts].Adr2 = "High Street";
    EXPECT_EQ(CreateAddrString(c, parts), u"Mill House, High Street");
    EXPECT_EQ(CreateAddrString(c, 0), u"");
}

TEST_F(WriterTest, CitationsOfSharedAndPrivateSources)
{
    // No source S3 exists in this store; the pointer is written from the id in the citation.
    const Row cite = addCite("S3");
    t().CiteRecords[cite].Page = "12";
    t().CiteRecords[cite].Quality = "2";
    SaveCitations(c, 1, RowList({cite}));
    EXPECT_EQ(lines(), (Lines{"1 SOUR @S3@", "2 PAGE 12", "2 QUAY 2"}));

    const Row data = addCite("S3");
    t().CiteRecords[data].Rare.edit().DataDate = "1850";
    // GEDCOM has the role below an event line, so a role without an event still brings an EVEN
    // line with no value.
    t().CiteRecords[data].Rare.edit().Role = "WITN";
    for (const char* text : {"one", "two"}) {
        const Row r = t().CiteTextRecords.append();
        t().CiteTextRecords[r].Text = text;
        // Rows are added to the list as separator and number, so several texts hang on one
        // citation and keep their order.
        t().CiteRecords[data].Rare.edit().CiteTextRows += ListSep + QString::number(r);
    }
    c.target = TargetGedcom55;
    SaveCitations(c, 2, RowList({data}));
    EXPECT_EQ(lines(), (Lines{"2 SOUR @S3@", "3 EVEN", "4 ROLE WITN", "3 DATA", "4 DATE 1850",
                              "4 TEXT one", "4 TEXT two"}));
    c.target = TargetLegacy;
    SaveCitations(c, 2, RowList({data}));
    // Skips the source, event and role lines, which are as before. This target has the date beside
    // DATA, not below it.
    EXPECT_EQ(lines().mid(3), (Lines{"3 DATE 1850", "3 DATA", "4 TEXT one", "4 TEXT two"}));

    // A private source with an empty title still heads its text, and its citation's page
    // follows on every target.
    const QString privateId = QStringLiteral("5") + ListSep;
    const Row s = addSource(privateId);
    t().SourceRecords[s].Text = "Parish book";
    // The citation uses the private id like that of a shared source; the separator in it makes the
    // writer put the source's text in place of a pointer.
    const Row own = addCite(privateId);
    t().CiteRecords[own].Page = "p. 4";
    for (int target : {TargetGedcom55, TargetRootweave}) {
        c.target = target;
        SaveCitations(c, 1, RowList({own}));
        EXPECT_EQ(lines(), (Lines{"1 SOUR", "2 TEXT Parish book", "2 PAGE p. 4"})) << target;
    }
}

TEST_F(WriterTest, NotesSharedPrivateAndWhollyPrivate)
{
    const Row shared = addNote("N4", "shared");
    const Row own = addNote(QStringLiteral("7") + ListSep, "line one\r\nline two");
    const Row secret = addNote(QStringLiteral("8") + ListSep, "<priv>secret</priv>");
    // A shared note gives a pointer and a private one its text; the list decides their order.
    SaveNotes(c, 1, RowList({shared, own}));
    EXPECT_EQ(lines(), (Lines{"1 NOTE @N4@", "1 NOTE line one", "2 CONT line two"}));
    EXPECT_TRUE(c.noteRefWritten.empty()); // a rendering marks nothing

    c.writingFile = true;
    SaveNotes(c, 1, QString::number(shared)); // one row without a separator
    EXPECT_EQ(lines(), Lines{"1 NOTE @N4@"});
    // The marks are indexed by the row of the note, so a later step can tell which notes the file
    // has already pointed at.
    EXPECT_TRUE(c.noteRefWritten.at(size_t(shared)));

    c.target = TargetBrannoch;
    // The whole text is marked private. Setting 1 takes marked text out, which leaves nothing to
    // write; setting 2 keeps it, and this target then adds a line that says so.
    c.settings.sensitiveText = 1;
    SaveNotes(c, 1, RowList({secret}));
    EXPECT_TRUE(lines().isEmpty());
    c.settings.sensitiveText = 2;
    SaveNotes(c, 1, RowList({secret}));
    EXPECT_EQ(lines(), (Lines{"1 NOTE secret", "2 _PRIV Y"}));

    // A private note with an empty text still heads its citations; without any it is nothing.
    const Row empty = addNote(QStringLiteral("9") + ListSep, "");
    c.target = TargetGedcom55;
    SaveNotes(c, 1, RowList({empty}));
    EXPECT_TRUE(lines().isEmpty());
    // The same empty note is now written, because its citation needs a NOTE line above it.
    t().NoteRecords[empty].CiteRows = RowList({addCite("S3")});
    SaveNotes(c, 1, RowList({empty}));
    EXPECT_EQ(lines(), (Lines{"1 NOTE", "2 SOUR @S3@"}));
}

TEST_F(WriterTest, SourceRepositoryAndNoteRecords)
{
    // A source with nothing but an id still gets its record line, so that pointers to it lead
    // somewhere, and its RIN number is stored in the record.
    const Row s = addSource("S1");
    SaveSOURRec(c, s);
    EXPECT_EQ(lines(), (Lines{"0 @S1@ SOUR", "1 RIN RTWV_S1"}));
    EXPECT_EQ(t().SourceRecords[s].RecordNumber, "RTWV_S1");

    const Row repo = t().RepoRecords.append();
    t().RepoRecords[repo].Id = "R1";
    t().RepoRecords[repo].Name = "Archive";
    // The way to a call number has three steps: the source holds a repository citation row, and
    // that holds rows of call records. The call record here is empty and still gives a CALN line.
    const Row rc = t().RepoCiteRecords.append();
    t().RepoCiteRecords[rc].RepoId = "R1";
    const Row call = t().RepoCallRecords.append();
    t().RepoCiteRecords[rc].CallRows = RowList({call});
    t().SourceRecords[s].RepoCiteRow = rc;
    t().SourceRecords[s].Title = "Census";
    SaveSOURRec(c, s);
    EXPECT_EQ(lines(),
              (Lines{"0 @S1@ SOUR", "1 TITL Census", "1 REPO @R1@", "2 CALN", "1 RIN RTWV_S1"}));
    SaveREPORec(c, repo);
    EXPECT_EQ(lines(), (Lines{"0 @R1@ REPO", "1 NAME Archive", "1 RIN RTWV_R1"}));

    const Row empty = addNote("N1", {});
    SaveNOTERec(c, empty);
    EXPECT_EQ(lines(), (Lines{"0 @N1@ NOTE", "1 RIN RTWV_N1"}));
    const Row text = addNote("N2", "first\r\nsecond");
    // While a file is being written, a note that nothing has pointed at is a matter of a setting:
    // 0 leaves it out and 1 writes it. N2 is in no list, so it counts as such.
    c.writingFile = true;
    c.settings.unlinkedNotes = 0;
    SaveNOTERec(c, text);
    EXPECT_TRUE(lines().isEmpty());
    c.settings.unlinkedNotes = 1;
    SaveNOTERec(c, text);
    // On a record line the text follows the tag and its further lines are at level 1, not 2 as
    // under a NOTE line of level 1.
    EXPECT_EQ(lines(), (Lines{"0 @N2@ NOTE first", "1 CONT second", "1 RIN RTWV_N2"}));

    // Private records appear only while the merge compares them.
    const Row own = addSource(QStringLiteral("9") + ListSep);
    SaveSOURRec(c, own);
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(WriterTest, HeaderSubmissionAndSubmitters)
{
    // A fixed time makes the date lines predictable. The hour has no leading zero, but minutes and
    // seconds have two digits: 9:05:07.
    c.now = QDateTime(QDate(2013, 1, 5), QTime(9, 5, 7));
    t().Head.Language = "German";
    const Row u = t().SubmRecords.append();
    t().SubmRecords[u].Id = "U1";
    t().SubmRecords[u].Language2 = "Welsh";
    c.target = TargetGedcom551;
    // The call writes more than the header: the submission and the submitter records follow it. Of
    // the path only the file name goes into the file.
    SaveHeader(c, QStringLiteral("/home/ada/trees/holt.ged"));
    const Lines written = lines();
    EXPECT_EQ(written.mid(0, 7),
              (Lines{"0 HEAD", "1 SOUR RTWV", "2 NAME Rootweave", "2 VERS 1.0.0.0",
                     "2 CORP Rootweave Project", "3 ADDR https://rootweave.example", "4 CTRY UK"}));
    // The optional lines of an empty header are left out, not written without a value.
    EXPECT_EQ(written.mid(7), (Lines{"1 SUBN @RTWV_SUBN@", "1 DEST GEDCOM551", "1 DATE 5 JAN 2013",
                                     "2 TIME 9:05:07", "1 FILE holt.ged", "1 GEDC", "2 VERS 5.5",
                                     "2 FORM LINEAGE-LINKED",
                                     "1 LANG German", // the file's one language
                                     "1 CHAR UNICODE", "0 @RTWV_SUBN@ SUBN", "1 RIN RTWV_SUB0",
                                     "0 @U1@ SUBM", "1 NAME", "1 LANG Welsh"}));
    // The ids made up for the submission are stored, as the header's SUBN line points at the
    // record by them.
    EXPECT_EQ(t().Subn.Id, "RTWV_SUBN");
    EXPECT_EQ(t().Subn.RecordNumber, "RTWV_SUB0");
    // A target number without a name of its own, such as 99, gives the name for standard GEDCOM
    // 5.5.
    for (auto [target, dest] :
         {std::pair{0, "RTWV"}, {11, "VELMORA"}, {12, "GEDCOM55"}, {99, "GEDCOM55"}})
        EXPECT_EQ(ExportDestination(target), QString::fromLatin1(dest));

    // With their values they are written, each where it belongs; a data date alone still has
    // its DATA line above it.
    t().Head.SourceDataDate = "1 MAR 2001";
    t().Head.HeadCopr = "(c) Ada Holt";
    t().Head.CharSetVersion = "1.0";
    SaveHeader(c, QStringLiteral("holt.ged"));
    const Lines full = lines();
    // Each run has to be found as neighbouring lines, which shows that a line stands below the
    // right parent without repeating the whole header.
    for (const Lines& run :
         {Lines{"4 CTRY UK", "2 DATA", "3 DATE 1 MAR 2001", "1 SUBN @RTWV_SUBN@"},
          Lines{"1 FILE holt.ged", "1 COPR (c) Ada Holt", "1 GEDC"},
          Lines{"1 CHAR UNICODE", "2 VERS 1.0", "0 @RTWV_SUBN@ SUBN"}})
        EXPECT_NE(std::search(full.begin(), full.end(), run.begin(), run.end()), full.end())
            << run.join(u' ').toStdString();
}

// The header names the submission's submitter, or else the one the file read named in its
// header, as long as that submitter is still there.
TEST_F(WriterTest, HeaderNamesTheSubmitter)
{
    for (const char* id : {"U1", "S0"}) {
        const Row r = t().SubmRecords.append();
        t().SubmRecords[r].Id = id;
    }
    // The submission holds a plain id and the header one between "@" signs. In the first case the
    // submission wins although S0 exists too; in the third, S7 has no record, so nobody is named.
    const struct {
        const char* submission;
        const char* header;
        const char* named;
    } cases[] = {{"U1", "@S0@", "U1"}, {"", "@S0@", "S0"}, {"", "@S7@", ""}, {"", "", ""}};
    for (const auto& [submission, header, named] : cases) {
        t().Subn.SubmId = submission;
        t().Head.SubmId = header;
        EXPECT_EQ(HeaderSubmitter(t()), QString::fromLatin1(named)) << header;
        SaveHeader(c, QStringLiteral("out.ged"));
        Lines head = lines();
        // Cuts off the submission record and what follows, because a submitter line there would
        // otherwise count as one of the header.
        head = head.mid(0, head.indexOf("0 @RTWV_SUBN@ SUBN"));
        const QString line = QStringLiteral("1 SUBM @%1@").arg(QString::fromLatin1(named));
        EXPECT_EQ(head.filter("1 SUBM").join(u' '), *named ? line : QString()) << header;
    }
}

TEST_F(WriterTest, SubmitterReferencesInOrder)
{
    // The third record repeats the id U1: references go to the first record with an id, so this
    // one stays empty.
    for (const char* id : {"U1", "U2", "U1"}) {
        const Row r = t().SubmRecords.append();
        t().SubmRecords[r].Id = id;
    }
    t().Subn.SubmId = "U1";
    for (Row i = 1; i <= 7; ++i)
        addIndi(QStringLiteral("I%1").arg(i));
    t().IndiRecords[3].SubmIds = List({"U1"});
    // U9 has no record, and its reference is dropped.
    t().IndiRecords[7].Rare.edit().AnciIds = List({"U1", "U9"});
    t().IndiRecords[7].Rare.edit().DesiIds = List({"U2"});
    BuildSubmitterRefs(store, run.errorReporter());
    // An entry is a kind followed by a row number: UP for the submission, US, UA and UD for the
    // three lists of an individual. US3 thus says that individual 3 names U1 as submitter.
    EXPECT_EQ(t().SubmRecords[1].BackRefs, List({"UP1", "US3", "UA7"}));
    EXPECT_EQ(t().SubmRecords[2].BackRefs, List({"UD7"}));
    EXPECT_TRUE(t().SubmRecords[3].BackRefs.isEmpty());
    t().IndiRecords[1].SubmIds = List({"U2"});
    BuildSubmitterRefs(store, run.errorReporter()); // built afresh each time
    // UD7 appears once, so the second build has replaced the list and not added to it. US1 comes
    // first although it was set last, as the order is that of the build.
    EXPECT_EQ(t().SubmRecords[2].BackRefs, List({"US1", "UD7"}));
}

TEST_F(WriterTest, DatesRepairedAndHebrewAfterSunset)
{
    // With 0, stored dates are repaired on their way out; the last step of the test switches this
    // off.
    c.settings.datesAsEntered = 0;
    struct Case {
        int target;
        const char* stored;
        Lines lines;
    };
    // The "/NY" inside the calendar mark is not GEDCOM, so it is cut out; the own dialect keeps it
    // on a line below and target 1 loses it. A text that is no date becomes a phrase in brackets,
    // brackets already there are not doubled, and an empty phrase leaves no value.
    const Case cases[] = {
        {0, "@#DHEBREW/NY@ 5 TSH 5610", {"2 DATE @#DHEBREW@ 5 TSH 5610", "3 _AFTSUN NY"}},
        {1, "@#DHEBREW/NY@ 5 TSH 5610", {"2 DATE @#DHEBREW@ 5 TSH 5610"}},
        {0, "sometime in spring", {"2 DATE (sometime in spring)"}},
        {0, "(a phrase)", {"2 DATE (a phrase)"}},
        {0, "()", {"2 DATE"}},
        {0, "ABT 1850", {"2 DATE ABT 1850"}}};
    for (const Case& k : cases) {
        c.target = k.target;
        WriteGEDCOMDate(c, 2, u"DATE", QString::fromUtf8(k.stored));
        EXPECT_EQ(lines(), k.lines) << k.stored;
    }
    c.settings.datesAsEntered = 1;
    WriteGEDCOMDate(c, 2, u"DATE", u"sometime in spring");
    EXPECT_EQ(lines(), Lines{"2 DATE sometime in spring"});
}

TEST_F(WriterTest, MasterGenealogistCoordinates)
{
    struct Case {
        const char *lat, *dms;
    };
    // 0.5074 degrees are 30.444 minutes, and 0.444 minutes are 26.64 seconds, rounded to 27:
    // 513027N. For 51.99999 the seconds round to 60 and carry through the minutes into 52 degrees.
    // Text without a number gives an empty result.
    for (const Case& k : {Case{"N51.5074", "513027N"}, Case{"S33.8688", "335208S"},
                          Case{"N51.99999", "520000N"}, Case{"N5", "050000N"}, Case{"x", ""}})
        EXPECT_EQ(MakeTMGLati(QString::fromLatin1(k.lat)), QString::fromLatin1(k.dms)) << k.lat;
    // A longitude has three digits for the degrees, so W0.1278 becomes 000, 07 and 40.
    for (const Case& k :
         {Case{"W0.1278", "0000740W"}, Case{"W0.12", "0000712W"}, Case{"E151.2093", "1511233E"}})
        EXPECT_EQ(MakeTMGLong(QString::fromLatin1(k.lat)), QString::fromLatin1(k.dms)) << k.lat;

    // The stored coordinates pass the coordinate checks first: the rebuild's repair leaves them
    // as plain numbers.
    struct Place {
        const char *lat, *lon, *plac;
    };
    // A minus sign, a small letter, a decimal comma and outer blanks all lead to the same place
    // value. If one of the two coordinates is unreadable or empty, neither is added, and the place
    // keeps even its closing blank.
    for (const Place& k : {Place{"N51.5074", "W0.1278", "London, 513027N0000740W"},
                           Place{"51.5074", "-0.1278", "London, 513027N0000740W"},
                           Place{" n51,5074 ", "w0.1278", "London, 513027N0000740W"},
                           Place{"north", "W0.1278", "London "}, Place{"N51.5", "", "London "}}) {
        const Row p = t().PlaceDetailRecords.append();
        t().PlaceDetailRecords[p].Latitude = k.lat;
        t().PlaceDetailRecords[p].Longitude = k.lon;
        EXPECT_EQ(AddTMGLatLong(c, QStringLiteral("London "), p), QString::fromLatin1(k.plac))
            << k.lat << " " << k.lon;
    }
}

TEST_F(WriterTest, PreservedLinesInlineAtTheEndOrAsNotes)
{
    const Row tag = t().TagRecords.append();
    t().TagRecords[tag].Origin = "PAF";
    // The line in brackets names the line under which the rest once stood; the rest is what has to
    // be written again.
    t().TagRecords[tag].Lines = "(1 BIRT)\r\n2 _UID 42";
    const Row i = addIndi("I1");
    const Row birth = addEvent("BIRT");
    t().EventRecords[birth].TagRows = RowList({tag});
    t().IndiRecords[i].EventRows = RowList({birth});

    c.target = TargetGedcom55;
    CheckForInlineTags(c, RowList({tag}));
    // No event line has been written yet that matches "1 BIRT", so there is no place for the
    // preserved lines.
    EXPECT_TRUE(lines().isEmpty());
    SaveINDIRec(c, i);
    EXPECT_EQ(lines(), (Lines{"0 @I1@ INDI", "1 BIRT", "2 _UID 42", "1 RIN RTWV_I1"}));

    c.target = TargetRootweave;
    // The context remembers the rendered tags from one call to the next, so the set is emptied to
    // let the same tag appear in the next rendering.
    c.renderedTags.clear();
    SaveINDIRec(c, i);
    EXPECT_EQ(lines(),
              (Lines{"0 @I1@ INDI", "1 BIRT", "2 _RTWV_FROM PAF", "2 _UID 42", "1 RIN RTWV_I1"}));

    c.renderedTags.clear();
    c.settings.unknownTags = 2;
    SaveTags(c, 0, RowList({tag}));
    // As a note the preserved lines become plain text: origin and former place go into the first
    // line, and "2 _UID 42" with its old level number follows as a CONT value.
    EXPECT_EQ(lines(), (Lines{"1 NOTE RTWV_PRESERVED_TAG [PAF](1 BIRT)", "2 CONT 2 _UID 42"}));

    // Unmatched at level 0 it waits for the end of the file; one level down it is written,
    // in the own dialect with its origin.
    c.renderedTags.clear();
    c.settings.unknownTags = 1;
    SaveTags(c, 0, RowList({tag}));
    EXPECT_TRUE(lines().isEmpty());
    SaveTags(c, 2, RowList({tag}));
    EXPECT_EQ(lines(), (Lines{"2 _RTWV_FROM PAF", "2 _UID 42"}));
}

// A row number that leads nowhere stands for damaged data: the record is not given up as a whole.
TEST_F(WriterTest, ErrorsAreReportedAndTheWriterGoesOn)
{
    const Row i = addIndi("I1", "Ada", "Holt");
    t().IndiRecords[i].ChanRow = 99; // no such change record
    const quint64 before = run.errorReporter().errorsSeen();
    SaveINDIRec(c, i);
    EXPECT_EQ(run.errorReporter().errorsSeen(), before + 1);
    // What was written before the failing part stays in the output, here the record line and the
    // name.
    EXPECT_EQ(lines().mid(0, 2), (Lines{"0 @I1@ INDI", "1 NAME Ada /Holt/"}));
}

} // namespace

namespace {

TEST(WriterFontCodesTest, MarkupByTargetAndSetting)
{
    struct Case {
        int target;
        int sensitive;
        const char* text;
        const char* result;
    };
    // Setting 0 removes the text in both kinds of mark, 1 keeps the sensitive and removes the
    // private, and 2 keeps both. A mark left open reaches to the end of the text: "a<sens>b" gives
    // "a". Target 6 puts kept text in double brackets, one pair for two marks side by side, 9 uses
    // braces, and 8 gives its lines a "~". Target 0 keeps the markup itself.
    const Case cases[] = {
        {1, 0, "a<sens>b</sens>c<priv>d</priv>e", "ace"},
        {1, 0, "a<sens>b", "a"},
        {1, 0, "<i>x</i> <b>y</b>", "x y"}, // no raw tag in any mode
        {1, 1, "a<sens>b</sens>c<priv>d</priv>e", "abce"},
        {1, 2, "a<sens>b</sens>c<priv>d</priv>e", "abcde"},
        {6, 2, "<priv>x</priv><sens>y</sens>", "[[xy]]"},
        {6, 2, "<b>bold\tend", "«b»bold«tab»end"},
        {9, 2, "see <sens>here</sens>", "see {here}"},
        {8, 2, "Born.<sens>one\r\ntwo</sens> Died.", "Born.\r\n~one\r\n~two\r\n Died."},
        {0, 0, "a<sens>b</sens><i>c</i>", "a<sens>b</sens><i>c</i>"},
        {1, 1, "no tags\there", "no tags\there"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CheckFontCodes(QString::fromUtf8(k.text), k.target, k.sensitive),
                  QString::fromUtf8(k.result))
            << k.target << " " << k.sensitive << " " << k.text;
}

} // namespace
