// The import adaptations to other programs' files: one small file per program
// (tests/fixtures/gedcom/prog-*.ged) read through the reader with its default adaptations, the
// text conversions on their own, private sources turned into shared ones, and the outside test
// files read with every adaptation on.
#include "ReaderTestSupport.h"

#include "gedcom/ImportAdaptations.h"
#include "store/RefLists.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace rw::test {
namespace {

using namespace Qt::StringLiterals;

// The name has to be plain Latin-1, since QLatin1StringView turns each byte into one character.
QString Fixture(const char* name)
{
    return rw::test::FixturePath("/gedcom/") + QLatin1StringView(name);
}

// Looks a note up by its id. Row 0 stands for an id that was not found, so a note lost in the read
// shows up as "(no note)" in the failed comparison and no record is read at row 0.
QString NoteText(ReaderRun& run, const char16_t* id)
{
    const Row row = run.store.GetNTableInd(QStringView(id));
    return row ? run.slot().NoteRecords[row].Text.toString() : QStringLiteral("(no note)");
}

// The reference points into the tables of the run, so the run must outlive it and no name may be
// added while it is in use. The individual must exist and have a name: with an empty list the row
// stays 0 and name(0) is asked for.
const NameRecord& MainName(ReaderRun& run, const char16_t* indiId)
{
    const Row indi = run.store.GetITableInd(QStringView(indiId));
    Row row = 0;
    // The list holds the names in order, and the test for 0 keeps the first: with rows 4 and 7
    // listed, 4 is stored and 7 finds the row already set.
    ForEachListedRow(run.indi(indi).NameRows.view(), run.slot().NameRecords.count(), [&](Row r) {
        if (row == 0)
            row = r;
    });
    return run.name(row);
}

// The individual's child links as "family:pedigree" and spouse links as family, in order.
QString FamilyLinks(ReaderRun& run, const char16_t* indiId)
{
    const SlotTables& s = run.slot();
    const IndiRecord& indi = run.indi(run.store.GetITableInd(QStringView(indiId)));
    QStringList out;
    // Child links come first, each with its pedigree code after a colon. "F1:1 F1:1 F2" therefore
    // reads as two child links to F1 with code 1 and one spouse link to F2. Equal links are listed
    // as often as they occur, so a duplicate can be seen.
    ForEachListedRow(indi.FamcRows.view(), s.FamcLinkRecords.count(), [&](Row r) {
        out << s.FamcLinkRecords[r].FamilyId.toString() + u':' +
                   QString::number(s.FamcLinkRecords[r].PediCode);
    });
    ForEachListedRow(indi.FamsRows.view(), s.FamsLinkRecords.count(),
                     [&](Row r) { out << s.FamsLinkRecords[r].FamilyId.toString(); });
    return out.join(u' ');
}

// One value to look at after a fixture has been read. The getter is a plain function pointer, so
// the lambdas in the table below can capture nothing and must take all they need from the run
// passed to them. The label is printed when the values differ.
struct Probe {
    const char* what;
    QString (*actual)(ReaderRun&);
    const char16_t* expected;
};

// One fixture with its checks. The file is read once and the probes then share that run, so a
// probe should only look and leave the tables as they are.
struct ProgramCase {
    const char* fixture;
    qint16 program; // SourceProgramCode the header gives
    std::vector<Probe> probes;
};

// clang-format off
const ProgramCase ProgramCases[] = {
    {"prog-tmg.ged", ProgramTMG, {
        {"unclosed brace closed at the end",
         [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"a <sens>b</sens> c <sens>d</sens>"},
        {"another program's markers untouched",
         [](ReaderRun& r) { return NoteText(r, u"N2"); }, u"[[not braces]]"},
        {"citation text, markers without pairing",
         [](ReaderRun& r) { return r.slot().CiteTextRecords[1].Text.toString(); },
         u"x </sens> y <sens> z</sens>"},
        {"source title",
         [](ReaderRun& r) { return r.slot().SourceRecords[1].Title.toString(); },
         u"Census <sens>private</sens>"},
        {"coordinate code leaves the place text",
         [](ReaderRun& r) { return r.slot().PlaceDetailRecords[1].Place.toString(); },
         u"Springfield"},
        {"coordinates",
         [](ReaderRun& r) {
             // Both halves are joined with one blank so that a single expected string covers them.
             // The code that was taken out of the place text has to turn up here.
             const PlaceDetailRecord& p = r.slot().PlaceDetailRecords[1];
             return p.Latitude.toString() + u' ' + p.Longitude.toString();
         }, u"N51.5 W0.25"},
        {"place without a code",
         [](ReaderRun& r) { return r.slot().PlaceDetailRecords[2].Place.toString(); }, u"Boston"},
    }},
    {"prog-genbox.ged", ProgramGenbox, {
        {"braces", [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"<sens>hidden</sens>"},
    }},
    {"prog-rootsmagic.ged", ProgramRootsMagic, {
        {"header note", [](ReaderRun& r) { return r.slot().Head.HeadNote.toString(); },
         u"Exported <sens>for family only</sens>"},
    }},
    {"prog-dest-rootsmagic.ged", NoSourceProgram, {
        {"destination names the convention",
         [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"<sens>x</sens>"},
    }},
    {"prog-dest-lowercase.ged", NoSourceProgram, {
        {"destination compared case-sensitively",
         [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"{x}"},
    }},
    {"prog-legacy.ged", ProgramLegacy, {
        {"double brackets", [](ReaderRun& r) { return NoteText(r, u"N1"); },
         u"<sens>x</sens> and <sens>y</sens>"},
        {"font codes", [](ReaderRun& r) { return NoteText(r, u"N2"); },
         u"<b>bold</b> and <i>it</i>\tx"},
        {"codes match whole and case-sensitively",
         [](ReaderRun& r) { return NoteText(r, u"N3"); }, u"\u00abB\u00bb and \u00abbold\u00bb stay"},
        {"braces are not Legacy's", [](ReaderRun& r) { return NoteText(r, u"N4"); },
         u"{braces} stay"},
        {"source author", [](ReaderRun& r) { return r.slot().SourceRecords[1].Author.toString(); },
         u"<u>Smith</u>"},
        {"source publication",
         [](ReaderRun& r) { return r.slot().SourceRecords[1].Publication.toString(); },
         u"<sup>2</sup> <sens>copy</sens>"},
    }},
    {"prog-legacy-ansel.ged", ProgramLegacy, {
        {"plus-minus read as the opening guillemet",
         [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"<b>bold</b>"},
    }},
    {"prog-family-historian.ged", ProgramFamilyHistorian, {
        {"double brackets", [](ReaderRun& r) { return NoteText(r, u"N1"); },
         u"<sens>secret</sens> open"},
    }},
    {"prog-paf.ged", ProgramPAF, {
        {"tilde line", [](ReaderRun& r) { return NoteText(r, u"N1"); }, u"<priv>hidden</priv>"},
        {"consecutive private lines form one span",
         [](ReaderRun& r) { return NoteText(r, u"N2"); },
         u"plain\r\n<priv>second\r\nthird</priv>"},
        {"tilde alone", [](ReaderRun& r) { return NoteText(r, u"N3"); }, u"<priv></priv>"},
        {"tilde inside a line stays", [](ReaderRun& r) { return NoteText(r, u"N4"); },
         u"a~b\r\n<priv>private</priv>\r\nopen"},
        {"source text", [](ReaderRun& r) { return r.slot().SourceRecords[1].Text.toString(); },
         u"<priv>kept from view</priv>"},
    }},
    {"prog-disgen.ged", ProgramDisgen, {
        {"call name first: marks go",
         [](ReaderRun& r) { return MainName(r, u"I1").ImportedName.toString(); },
         u"Karl Johan /Andersson/"},
        {"call name first: no nickname",
         [](ReaderRun& r) { return MainName(r, u"I1").Rare->Nickname.toString(); }, u""},
        {"call name second",
         [](ReaderRun& r) { return MainName(r, u"I2").Rare->Nickname.toString(); }, u"Karl"},
        {"joined call name",
         [](ReaderRun& r) { return MainName(r, u"I3").ImportedName.toString(); },
         u"Anna Maria /Svensson/"},
        {"joined call name as nickname",
         [](ReaderRun& r) { return MainName(r, u"I3").Rare->Nickname.toString(); }, u"Anna Maria"},
        {"a name without a call-name mark keeps its underscore",
         [](ReaderRun& r) { return MainName(r, u"I4").ImportedName.toString(); },
         u"Per_Olof /Berg/"},
    }},
    {"prog-minslakt.ged", ProgramMinSlakt, {
        {"two call names",
         [](ReaderRun& r) { return MainName(r, u"I1").Rare->Nickname.toString(); }, u"Karl Johan"},
        {"name", [](ReaderRun& r) { return MainName(r, u"I1").ImportedName.toString(); },
         u"Karl Johan /Berg/"},
    }},
    {"prog-genopro.ged", NoSourceProgram, {
        {"link records add child and spouse links, even beside an equal one",
         [](ReaderRun& r) { return FamilyLinks(r, u"I5"); }, u"F1:1 F1:1 F2"},
        {"links of an unknown individual and empty links add nothing",
         [](ReaderRun& r) {
             // These are counts over the whole slot, child links before spouse links. "2 1" is
             // just what I5 accounts for in the probe above (F1 twice as a child, F2 once as a
             // spouse), so a link made for an unknown individual or from an empty link would raise
             // one of the numbers.
             return QString::number(r.slot().FamcLinkRecords.count()) + u' ' +
                    QString::number(r.slot().FamsLinkRecords.count());
         }, u"2 1"},
    }},
};
// clang-format on

TEST(ImportAdaptations, EachProgramsConventionsGiveTheirResults)
{
    // Each case gets a new run, so no records, options or program code carry over from the file
    // before. The trace puts the fixture's name into each failure message, which the probe labels
    // alone would not tell.
    for (const ProgramCase& c : ProgramCases) {
        SCOPED_TRACE(c.fixture);
        ReaderRun run;
        // A refused file ends the test here, with the reader's reason, because the probes index
        // fixed rows such as SourceRecords[1] that would not be there.
        ASSERT_TRUE(run.read(Fixture(c.fixture))) << run.refusal.toStdString();
        // The program code alone does not settle the convention: prog-dest-rootsmagic.ged gives
        // NoSourceProgram here and its note still has {x} turned into a marked span.
        EXPECT_EQ(run.load.SourceProgramCode, c.program);
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.actual(run), QString::fromUtf16(p.expected)) << p.what;
    }
}

// The sensitive-text option chooses the convention, or none, whatever program wrote the file.
TEST(ImportAdaptations, TheSensitiveTextOptionChoosesTheConvention)
{
    // The same Legacy file is read once for each value. N1 holds double brackets and N4 braces, so
    // the two results together show which convention ran: 1, the default, and 2 convert the
    // brackets, 3 converts the braces, and 0, 4 and 5 leave both notes as they were written. No
    // row converts both, since one convention at most is in force for a file.
    const struct {
        qint16 ietc;
        const char16_t* brackets; // note N1 of the Legacy file
        const char16_t* braces;   // note N4
    } cases[] = {
        {0, u"[[x]] and [[y", u"{braces} stay"},
        {1, u"<sens>x</sens> and <sens>y</sens>", u"{braces} stay"},
        {2, u"<sens>x</sens> and <sens>y</sens>", u"{braces} stay"},
        {3, u"[[x]] and [[y", u"<sens>braces</sens> stay"},
        {4, u"[[x]] and [[y", u"{braces} stay"},
        {5, u"[[x]] and [[y", u"{braces} stay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ietc);
        ReaderRun run;
        // The option must be set before the read, because the texts are converted while the file
        // is being read.
        run.load.options.IETC = c.ietc;
        ASSERT_TRUE(run.read(Fixture("prog-legacy.ged")));
        EXPECT_EQ(NoteText(run, u"N1"), QString::fromUtf16(c.brackets));
        EXPECT_EQ(NoteText(run, u"N4"), QString::fromUtf16(c.braces));
        // Font codes follow the file's guillemets, not the option.
        EXPECT_EQ(NoteText(run, u"N2"), u"<b>bold</b> and <i>it</i>\tx");
    }
}

// The marker conversion on its own, with the program given by name and no file involved. Names and
// markers have to fit together: braces mean nothing in a Legacy text, and for GEDitCOM none of the
// three notations is converted.
TEST(ImportAdaptations, SensitiveAndPrivateMarkers)
{
    // Braces are replaced where they stand, without pairing, so the result need not be balanced:
    // "{a}}" gives one opening and two closing tags. The tag added at the end does not come from
    // comparing counts either, as "a } b { c" has one brace of each kind and still gets it, its
    // last brace being an opening one. For PAF a tilde counts at the start of a line only.
    // Neighbouring tilde lines share one span, which closes before the line break that leads to an
    // open line, so "open" stays outside it.
    const struct {
        const char16_t* program;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"TMG", u"a {b} c {d", u"a <sens>b</sens> c <sens>d</sens>"},
        {u"TMG", u"a } b { c", u"a </sens> b <sens> c</sens>"},
        {u"TMG", u"{a}}", u"<sens>a</sens></sens>"},
        {u"Legacy", u"[[x]] and [[y", u"<sens>x</sens> and <sens>y</sens>"},
        {u"Legacy", u"[x] {y}", u"[x] {y}"},
        {u"PAF", u"~hidden", u"<priv>hidden</priv>"},
        {u"PAF", u"~", u"<priv></priv>"},
        {u"PAF", u"a~b", u"a~b"},
        {u"PAF", u"~one\r\n~two\r\nopen\r\n~three",
         u"<priv>one\r\ntwo</priv>\r\nopen\r\n<priv>three</priv>"},
        {u"PAF", u"open\r\n~", u"open\r\n<priv></priv>"},
        {u"GEDitCOM", u"{a} [[b]] ~c", u"{a} [[b]] ~c"},
    };
    // The input text is added to the message, as the rows have no label of their own.
    for (const auto& c : cases)
        EXPECT_EQ(ConvertSensMarkers(QString::fromUtf16(c.text), c.program),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

// Font codes stand between guillemets, U+00AB and U+00BB, and become tags of the same name, apart
// from the tab code, which becomes a tab character and has no closing form. A code must match
// whole and in lower case: "B" and "bold" between guillemets stay as they are.
TEST(ImportAdaptations, LegacyFontCodes)
{
    // The flag says that the text came from an ANSEL file, where the plus-minus sign U+00B1 stands
    // in the place of the opening guillemet. With the flag, each such sign in the row is replaced,
    // also the one before the 5, which starts no code. Without it the sign is ordinary text, and
    // the same "i" codes are left alone.
    const struct {
        const char16_t* text;
        bool ansel;
        const char16_t* expected;
    } cases[] = {
        {u"\u00abb\u00bbbold\u00ab/b\u00bb", false, u"<b>bold</b>"},
        {u"\u00absup\u00bb1\u00ab/sup\u00bb\u00abtab\u00bb\u00abu\u00bbu\u00ab/u\u00bb", false,
         u"<sup>1</sup>\t<u>u</u>"},
        {u"\u00abB\u00bb \u00abbold\u00bb", false, u"\u00abB\u00bb \u00abbold\u00bb"},
        {u"\u00b1i\u00bbx\u00b1/i\u00bb", false, u"\u00b1i\u00bbx\u00b1/i\u00bb"},
        {u"\u00b1i\u00bbx\u00b1/i\u00bb \u00b15", true, u"<i>x</i> \u00ab5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertLegacyFontCodes(QString::fromUtf16(c.text), c.ansel),
                  QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

// A star behind a given name marks a call name, and an underscore joins two names under one star.
// The value is the name without these marks.
TEST(ImportAdaptations, DisgenCallNames)
{
    // A nickname is given when the call name says more than the order of the names does. "Karl*
    // Johan" has its one call name in first place and gives none, while "Johan Karl*" gives Karl.
    // Two starred names, or two joined ones, give both even at the start. A star in front of a
    // name, as in "*Eva", is removed and gives no nickname.
    const struct {
        const char16_t* name;
        const char16_t* value;
        const char16_t* nickname;
    } cases[] = {
        {u"Karl* Johan /Andersson/", u"Karl Johan /Andersson/", u""},
        {u"Johan Karl* /Andersson/", u"Johan Karl /Andersson/", u"Karl"},
        {u"Anna_Maria* Svensson", u"Anna Maria Svensson", u"Anna Maria"},
        {u"Karl* Johan* /Berg/", u"Karl Johan /Berg/", u"Karl Johan"},
        {u"*Eva /Ek/", u"Eva /Ek/", u""},
    };
    for (const auto& c : cases) {
        // Value and nickname are checked apart, since the marks must leave the value in the rows
        // without a nickname too.
        const DisgenName n = SplitDisgenName(c.name);
        EXPECT_EQ(n.value, QString::fromUtf16(c.value)) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(n.nickname, QString::fromUtf16(c.nickname))
            << QString::fromUtf16(c.name).toStdString();
    }
}

// The place is cut at its commas, each part is trimmed, empty parts are dropped, and the rest is
// joined with a comma and one blank. In "Leeds,,, Yorkshire ,,England" three parts survive out of
// six. A text of commas and blanks alone comes out empty, and one without a comma, such as "St.
// Ives", is unchanged.
TEST(ImportAdaptations, CommaForm)
{
    const struct {
        const char16_t* place;
        const char16_t* expected;
    } cases[] = {
        {u"  , , ,  ", u""},
        {u"Leeds,,, Yorkshire ,,England", u"Leeds, Yorkshire, England"},
        {u"Leeds,  England", u"Leeds, England"},
        {u", Leeds , England,", u"Leeds, England"},
        {u"St. Ives", u"St. Ives"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReformatCommas(QStringView(c.place)), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.place).toStdString();
}

// Wraps the given lines into a whole file with a header and a trailer, so the tests below list
// just the records they are about. Record numbers in their checks can be counted from those lines.
QString WithHeader(std::initializer_list<const char*> body)
{
    return Ged({"0 HEAD", "1 SOUR TEST", "1 CHAR UTF-8"}) + Ged(body) + Ged({"0 TRLR"});
}

// HTML clean-up and the comma form act on the lines as they are read, when the options say so.
TEST(ImportAdaptations, LineCleanUpsFollowTheImportOptions)
{
    // The note carries entities that were escaped twice. They are decoded by one level only, so
    // "&amp;lt;i&amp;gt;" ends as "&lt;i&gt;" and does not turn into an italic tag, while the
    // paragraph tags go and the bold ones stay.
    const QString text = WithHeader({"0 @N1@ NOTE <p>Hello <b>world</b> &amp;lt;i&amp;gt;</p>",
                                     "0 @I1@ INDI", "1 BIRT", "2 PLAC ,Leeds ,, England,"});
    // The pass with the options off is the control: it shows that the same lines are otherwise
    // stored as written, down to the leading comma of the place.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ReaderRun run;
        run.load.options.HTMS = on;
        run.load.options.HTKF = on;
        run.load.options.NOCO = on;
        ASSERT_TRUE(run.readText(text));
        EXPECT_EQ(NoteText(run, u"N1"), on ? u"Hello <b>world</b> &lt;i&gt;"
                                           : u"<p>Hello <b>world</b> &amp;lt;i&amp;gt;</p>");
        EXPECT_EQ(run.slot().PlaceDetailRecords[1].Place.toString(),
                  on ? u"Leeds, England" : u",Leeds ,, England,");
    }
}

// Private sources as shared library sources: equal ones become one, the rest stay apart, and
// no row of another source is touched.
TEST(ImportAdaptations, PrivateSourcesBecomeSharedSources)
{
    // "Parish register" is cited four times here, once with an author, and "Family letters" once.
    // The first register becomes xS1, the one at the death and the last one are merged into it,
    // the one with the author becomes xS2 and the letters xS3. The ordinary source S1 stands
    // between them, so a merge that removed the wrong row would show.
    const QString text = WithHeader({
        "0 @I1@ INDI",
        "1 BIRT",
        "2 SOUR Parish register",
        "3 TEXT baptised 3 May",
        "3 NOTE seen in 1990",
        "1 DEAT",
        "2 SOUR Parish register",
        "3 TEXT buried 9 June",
        "1 SOUR Parish register",
        "2 AUTH Vicar",
        "0 @S1@ SOUR",
        "1 TITL Real source",
        "0 @I2@ INDI",
        "1 SOUR Family letters",
        "1 SOUR Parish register",
    });
    ReaderRun run;
    // CVPS turns the conversion on, and it is off by default. CVSL stays off here, so the texts
    // move to the citations and registers with different texts can still be merged.
    run.load.options.CVPS = 1;
    ASSERT_TRUE(run.readText(text));
    const SlotTables& s = run.slot();
    QStringList ids;
    for (Row r = 1; r <= s.SourceRecords.count(); ++r)
        ids << s.SourceRecords[r].Id.toString();
    // The second register is merged and its number reused by the register with an author, which
    // holds more than the shared source could keep and so stays a source of its own.
    EXPECT_EQ(ids, (QStringList{u"xS1"_s, u"xS2"_s, u"S1"_s, u"xS3"_s}));
    // Five private sources were read and two merged away. The counter steps back with each merge,
    // so it ends at 3 and the shared ids have no gaps.
    EXPECT_EQ(s.HighIds[HighIdNums::PrivateSource], 3);
    // The id index has to agree with the rows. S1 was added after the merged register had given up
    // its row, which makes it the third row and not the fourth.
    EXPECT_EQ(run.store.GetSTableInd(u"S1"), 3);
    EXPECT_EQ(s.SourceRecords[3].Title.toString(), u"Real source");

    // The citations keep the order of the file: birth, death, the individual's own, then the two
    // of I2. Merging sources changes the id a citation holds and never removes the citation.
    QStringList citedIds;
    for (Row c = 1; c <= s.CiteRecords.count(); ++c)
        citedIds << s.CiteRecords[c].SourceId.toString();
    EXPECT_EQ(citedIds, (QStringList{u"xS1"_s, u"xS1"_s, u"xS2"_s, u"xS3"_s, u"xS1"_s}));
    // While it is private, a source is filed under its number followed by ListSep. That temporary
    // id must be gone from the index, or a later lookup would lead to a row that now belongs to
    // another source.
    EXPECT_EQ(run.store.GetSTableInd(QStringLiteral("2") + ListSep), 0);

    // Each citation takes its own private source's TEXT and notes; the shared source has none.
    const SourceRecord& shared = s.SourceRecords[1];
    EXPECT_TRUE(shared.Text.isEmpty());
    EXPECT_TRUE(shared.NoteRows.isEmpty());
    // Only the citations at the birth and the death had a TEXT line, so there are two text rows,
    // one listed by each.
    ASSERT_EQ(s.CiteTextRecords.count(), 2);
    EXPECT_EQ(s.CiteRecords[1].Rare->CiteTextRows.toString(), ListEntry(1));
    EXPECT_EQ(s.CiteTextRecords[1].Text.toString(), u"baptised 3 May");
    EXPECT_EQ(s.CiteRecords[2].Rare->CiteTextRows.toString(), ListEntry(2));
    EXPECT_EQ(s.CiteTextRecords[2].Text.toString(), u"buried 9 June");
    // The note itself stays in row 1 of the notes; it is the reference to it that goes from the
    // source to the citation.
    EXPECT_EQ(s.CiteRecords[1].NoteRows.toString(), ListEntry(1));
    EXPECT_EQ(s.SourceRecords[2].Author.toString(), u"Vicar");
}

// With CVSL on, a text stays with its source and so has to be equal before two sources are merged.
// Three citations of "Register" with page 1, page 2 and page 1 again give two sources, and the
// third citation goes back to xS1. No text is left over for the citations, hence the count of 0 at
// the end.
TEST(ImportAdaptations, TextsKeptWithTheSourceTakePartInItsKey)
{
    const QString text = WithHeader({
        "0 @I1@ INDI",
        "1 SOUR Register",
        "2 TEXT page 1",
        "1 SOUR Register",
        "2 TEXT page 2",
        "1 SOUR Register",
        "2 TEXT page 1",
    });
    ReaderRun run;
    run.load.options.CVPS = 1;
    run.load.options.CVSL = 1;
    ASSERT_TRUE(run.readText(text));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.SourceRecords.count(), 2);
    EXPECT_EQ(s.SourceRecords[1].Text.toString(), u"page 1");
    EXPECT_EQ(s.SourceRecords[2].Text.toString(), u"page 2");
    EXPECT_EQ(s.CiteRecords[3].SourceId.toString(), u"xS1");
    EXPECT_EQ(s.CiteTextRecords.count(), 0);
}

// In the merge file's slot the private sources carry the merge prefix; their shared sources do
// not, and are numbered as in the project's slot.
TEST(ImportAdaptations, PrivateSourcesOfAMergeFileBecomeSharedSources)
{
    ReaderRun run;
    // The slot is chosen before the read, as the records go into the active one and run.slot() is
    // expected to show them afterwards.
    run.store.setActiveSlot(1);
    // The prefix must not get into the shared ids. Two equal Bibles and one Diary give xS1 and
    // xS2, without "M2" in front, and leave the counter at 2.
    run.load.MergeIdPrefix = QStringLiteral("M2");
    run.load.options.CVPS = 1;
    ASSERT_TRUE(
        run.readText(WithHeader({"0 @I1@ INDI", "1 SOUR Bible", "1 SOUR Bible", "1 SOUR Diary"})));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.SourceRecords.count(), 2);
    EXPECT_EQ(s.SourceRecords[1].Id.toString(), u"xS1");
    EXPECT_EQ(s.SourceRecords[2].Id.toString(), u"xS2");
    EXPECT_EQ(s.CiteRecords[2].SourceId.toString(), u"xS1");
    EXPECT_EQ(s.HighIds[HighIdNums::PrivateSource], 2);
}

// A note below a private source may cite a source of its own; the private source still goes
// with its own citation.
TEST(ImportAdaptations, APrivateSourceWithACitedNoteConvertsItsOwnCitation)
{
    // The note's citation of S1 is read before the lines of the private source have come to an
    // end, so it is already row 2 when the source is converted. The conversion must therefore go
    // by the citation that belongs to the source, row 1, and not by the newest one.
    const QString text = WithHeader({
        "0 @I1@ INDI",
        "1 BIRT",
        "2 SOUR Parish register",
        "3 NOTE copied by a cousin",
        "4 SOUR @S1@",
        "1 DEAT",
        "0 @S1@ SOUR",
        "1 TITL Cousin's letters",
    });
    ReaderRun run;
    run.load.options.CVPS = 1;
    ASSERT_TRUE(run.readText(text));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.CiteRecords.count(), 2);
    EXPECT_EQ(s.CiteRecords[1].SourceId.toString(), u"xS1");
    // If the newest citation were taken, this one would lose its link to S1 and the birth would
    // keep an id that no longer exists.
    EXPECT_EQ(s.CiteRecords[2].SourceId.toString(), u"S1");
    EXPECT_EQ(run.store.GetSTableInd(u"xS1"), 1);
}

// A duplicate private source that is not the newest source row (an older or a foreign caller's
// order) must not cost the newest source its row.
TEST(ImportAdaptations, ADuplicateThatIsNotTheNewestRowKeepsEveryOtherSource)
{
    // The hook is called directly here, because rows in this order are set up by hand and not by a
    // read.
    ReaderRun run;
    ImportAdaptations hooks(run.store, run.load);
    SlotTables& s = run.slot();
    // Adds a source the way the conversion expects to find it: a row with id and title, and an
    // entry in the id index, which the checks at the end ask for.
    auto addSource = [&](const QString& id, const char16_t* title) {
        const Row row = s.SourceRecords.append();
        s.SourceRecords[row].Id = id;
        s.SourceRecords[row].Title = QStringView(title);
        run.store.AddToSTable(id, row);
        return row;
    };
    hooks.ConvertPrivateSource(-1, 0);
    // The reader would have counted the two private sources added below; without it the counter
    // has to be set by hand. S7 has an ordinary id and does not count.
    s.HighIds[HighIdNums::PrivateSource] = 2;
    const Row first = addSource(QStringLiteral("1") + ListSep, u"Bible");
    const Row second = addSource(QStringLiteral("2") + ListSep, u"Bible");
    // This source comes after the duplicate and so takes the newest row. Removing the last row to
    // get rid of the duplicate would remove this one.
    const Row real = addSource(QStringLiteral("S7"), u"Real");
    const Row c1 = s.CiteRecords.append();
    s.CiteRecords[c1].SourceId = s.SourceRecords[first].Id;
    const Row c2 = s.CiteRecords.append();
    s.CiteRecords[c2].SourceId = s.SourceRecords[second].Id;
    hooks.ConvertPrivateSource(c1, first);
    // The title equals that of the first source, yet the row is not the last one. So the source is
    // not merged but kept in its own row as xS2, and the count stays at 3.
    hooks.ConvertPrivateSource(c2, second);
    ASSERT_EQ(s.SourceRecords.count(), 3);
    EXPECT_EQ(s.SourceRecords[real].Title.toString(), u"Real");
    EXPECT_EQ(run.store.GetSTableInd(u"S7"), real);
    EXPECT_EQ(s.CiteRecords[c2].SourceId.toString(), u"xS2");
    EXPECT_EQ(run.store.GetSTableInd(u"xS2"), second);
}

// The letters and digits of a text without the mark-up the adaptations put in.
std::string Substance(QStringView text)
{
    // The pattern is built once and names just the six tags that the conversions insert, opening
    // and closing. They must be removed before the characters are filtered, since the letters in
    // "sens" or "priv" would otherwise count as text.
    static const QRegularExpression markup(QStringLiteral("</?(sens|priv|b|i|u|sup)>"));
    const QString bare = text.toString().remove(markup);
    QString out;
    // Dropping all but letters and digits evens out braces, tildes, commas, blanks and line
    // breaks, so "{x}" and "<sens>x</sens>" both come down to "x". The test goes by 16-bit units,
    // so characters outside the basic plane, stored as surrogate pairs, are left out on both
    // sides.
    for (const QChar c : bare)
        if (c.isLetterOrNumber())
            out += c;
    return out.toStdString();
}

// The outside files, read with every adaptation on, hold every record and every note, source,
// citation and place text of a read without adaptations (whose records ReaderFiles counts
// against the outside counter).
TEST(ImportAdaptations, OutsideFilesLoseNothingToTheAdaptations)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ReaderRun plain;
        // The base class of the hooks adapts nothing, which makes this read the yardstick for the
        // other one.
        GedcomParserHooks none;
        ASSERT_TRUE(plain.read(file, &none));
        ReaderRun run;
        // A reference into the run, so the settings are in place when it reads the file. CVPS
        // keeps its default of 0: merged sources would change the number of rows, and the
        // comparisons below pair the two reads row by row.
        ImportOptions& o = run.load.options;
        o.HTMS = o.HTKF = o.NOCO = 1;
        ASSERT_TRUE(run.read(file)) << run.refusal.toStdString();
        const SlotTables& s = run.slot();
        const SlotTables& p = plain.slot();
        EXPECT_EQ(s.IndiRecords.count(), p.IndiRecords.count());
        EXPECT_EQ(s.FamRecords.count(), p.FamRecords.count());
        EXPECT_EQ(s.RepoRecords.count(), p.RepoRecords.count());
        EXPECT_EQ(s.MediaRecords.count(), p.MediaRecords.count());
        EXPECT_EQ(s.FamcLinkRecords.count(), p.FamcLinkRecords.count());
        EXPECT_EQ(s.FamsLinkRecords.count(), p.FamsLinkRecords.count());
        // From here on a difference ends the test, because the loops below go by the row count of
        // the adapted read and use the same row numbers in the plain one.
        ASSERT_EQ(s.NoteRecords.count(), p.NoteRecords.count());
        ASSERT_EQ(s.SourceRecords.count(), p.SourceRecords.count());
        ASSERT_EQ(s.PlaceDetailRecords.count(), p.PlaceDetailRecords.count());
        ASSERT_EQ(s.CiteTextRecords.count(), p.CiteTextRecords.count());
        EXPECT_EQ(Substance(s.Head.HeadNote.view()), Substance(p.Head.HeadNote.view()));
        for (Row r = 1; r <= s.NoteRecords.count(); ++r)
            EXPECT_EQ(Substance(s.NoteRecords[r].Text.view()),
                      Substance(p.NoteRecords[r].Text.view()))
                << "note " << r;
        for (Row r = 1; r <= s.SourceRecords.count(); ++r) {
            const SourceRecord& a = s.SourceRecords[r];
            const SourceRecord& b = p.SourceRecords[r];
            // The four fields are stripped one by one and then joined in the same order on both
            // sides, so one comparison covers the texts of a source.
            EXPECT_EQ(Substance(a.Title.view()) + Substance(a.Author.view()) +
                          Substance(a.Publication.view()) + Substance(a.Text.view()),
                      Substance(b.Title.view()) + Substance(b.Author.view()) +
                          Substance(b.Publication.view()) + Substance(b.Text.view()))
                << "source " << r;
        }
        for (Row r = 1; r <= s.CiteTextRecords.count(); ++r)
            EXPECT_EQ(Substance(s.CiteTextRecords[r].Text.view()),
                      Substance(p.CiteTextRecords[r].Text.view()))
                << "citation text " << r;
        for (Row r = 1; r <= s.PlaceDetailRecords.count(); ++r)
            EXPECT_EQ(Substance(s.PlaceDetailRecords[r].Place.view()),
                      Substance(p.PlaceDetailRecords[r].Place.view()))
                << "place " << r;
    }
}

} // namespace
} // namespace rw::test
