// The branch analysis over one small tree built to hold each kind of section (the subject's
// relatives, a wife's family, a brother-in-law's family reached through a placeholder mother,
// an associate and an unconnected couple), its relationship words in English and the Nordic
// languages, the branch export read back, and the inputs that must not hang it.
#include "branches/BranchAnalysis.h"
#include "branches/BranchExport.h"
#include "branches/BranchWords.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportLanguageList.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

using namespace rw;

namespace {

const QString Fixture = rw::test::FixturePath("/branches/sections.ged");

// One GEDCOM file read into a store of its own. The store is built from context, so context must
// stay declared before it; the reader lives only inside the constructor, while load and store
// remain for the test.
struct Loaded {
    RunContext context;
    RecordStore store{context};
    GedcomLoad load;
    bool ok = false;

    explicit Loaded(const QString& path)
    {
        GedcomReader reader(store, load, nullptr, nullptr);
        ok = reader.ReadGEDCOMFile(path);
    }
    // Takes the identifier without its at signs: "I2" finds the record written as @I2@ in the
    // file.
    Row indi(const char* id) const { return store.GetITableInd(QString::fromLatin1(id)); }
};

// A loaded file with its analysis already run. Loaded is the base class, so the file is in the
// store before d and analysis are built on it. Tests check ok first, since it stands for both the
// reading and the analysis.
struct Analysed : Loaded {
    DisplayContext d{store};
    BranchAnalysis analysis{d};

    explicit Analysed(const QString& path, const char* root = "I1",
                      BranchAnalysisOptions options = {})
        : Loaded(path)
    {
        // A file that failed to load is not analysed, and ok stays false.
        if (ok)
            ok = analysis.run(indi(root), options);
    }
    // The section's place in the window's list, by the person's section.
    qint32 shownSection(Row p) const
    {
        const Row root = analysis.person(p).FirstSectionRoot;
        // k is a place in the list, counted from 1, and GetLatchRef turns it into the row that
        // latch() takes. The two numbers need not agree, so a place must not be handed to latch()
        // directly.
        for (qint32 k = 1; k <= analysis.latchCount(); ++k)
            if (analysis.latch(analysis.GetLatchRef(k)).RootIndi == root)
                return k;
        // No listed section has this root, as for a person the analysis left unplaced.
        return 0;
    }
};

// Loads a report language from the source tree's own data, so the expected words are tested
// against the files in the tree. The language must be set before LoadLangTexts, which is given
// nothing but the phrases to tell it what to load.
ReportPhrases Shipped(const QString& language)
{
    RunContext run;
    LanguageLoadServices services;
    services.commonFolder = rw::test::SourceDataPath();
    // A notice from the loader fails the running test, instead of letting it go on with texts that
    // were not loaded as expected.
    services.notice = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    LanguageLoader loader(run.errorReporter(), services);
    ReportPhrases phrases;
    phrases.setReportLanguage(language);
    loader.LoadLangTexts(phrases);
    return phrases;
}

// A GEDCOM file of lines joined by line ends.
QString WriteGedcom(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    // The QFile closes when the function returns, so the text is on disk before a caller reads the
    // path. The check is an EXPECT because ASSERT macros need a function that returns void.
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    return path;
}

} // namespace

// Checks place, generation, path and words of persons from all five sections. The path has one
// letter for each step from the section's root: ABT goes to the father, his mother and her son, an
// uncle. In these rows A and B take one from the generation, a child's letter adds one, and the
// spouse letters O and P leave it: -1 - 1 + 1 gives the uncle's -1.
TEST(BranchAnalysis, PlacesEveryPersonWithItsPathAndWords)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    const ReportPhrases english = Shipped(QStringLiteral("English (US)"));
    const ReportOptions options;
    const BranchWords words(a.analysis, a.d, english, options);
    const struct {
        const char* id;
        qint32 section;
        qint32 generation;
        const char* path;
        const char* words;
    } cases[] = {
        // The descendants step starts from the ancestors placed last, so siblings and uncles
        // are reached through the mother's side.
        {"I1", 1, 0, "", "The subject of this analysis"},
        {"I2", 1, -1, "A", "John Smith's Father"},
        {"I3", 1, -1, "B", "John Smith's Mother"},
        {"I4", 1, 0, "O", "John Smith's Wife"},
        {"I5", 1, 0, "BV", "John Smith's Sister"},
        {"I6", 1, -2, "AA", "John Smith's Grandfather"},
        {"I8", 1, -1, "ABT", "John Smith's Uncle"},
        {"I9", 1, -1, "ABTO", "John Smith's Aunt by marriage"},
        {"I10", 1, 0, "ABTT", "John Smith's First Cousin"},
        {"I11", 1, 1, "T", "John Smith's Son"},
        {"I12", 1, 1, "Y", "John Smith's Adopted Daughter"},
        {"I24", 1, 1, "x", "John Smith's Foster Son"},
        // Sam's wife is also Carl's daughter: she is placed once, on the line met first.
        {"I17", 1, 1, "ABTTV", "John Smith's First Cousin, once removed"},
        {"I18", 1, 2, "TT", "John Smith's Grandson"},
        {"I19", 1, 0, "BVP", "John Smith's Brother-in-law"},
        // The wife's family hangs on her; the brother-in-law's on him, through a placeholder
        // mother for the parent family that names nobody.
        {"I13", 2, -1, "OA", "Mary Brown's Father"},
        {"I15", 2, 0, "OBT", "Mary Brown's Brother"},
        {"I20", 3, 0, "BVPBT", "Max Klein's Brother"},
        {"I21", 4, 0, "", "Associated with John Smith (Godfather)"},
        {"I22", 5, 0, "", "Unconnected to John Smith"},
        {"I23", 5, 0, "O", "Ivan Loner's Wife"},
    };
    // The trace puts the identifier into each failure message. An unknown identifier has to stop
    // the test here, because row 0 names no person and the calls below take the row as given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Row p = a.indi(c.id);
        ASSERT_NE(p, 0);
        const BranchIndi& x = a.analysis.person(p);
        EXPECT_EQ(a.shownSection(p), c.section);
        EXPECT_EQ(x.Generation, c.generation);
        EXPECT_EQ(a.analysis.branchPath(p).toStdString(), c.path);
        EXPECT_EQ(words.RTWVDescRel(p, c.section).toStdString(), c.words);
    }
    EXPECT_EQ(a.analysis.lineCode(a.indi("I2")), QStringLiteral("11"));
    // Only the first three letters are compared; what follows them in the mask is left open.
    EXPECT_EQ(a.analysis.lineageMask(a.indi("I6")).left(3), QStringLiteral("FFI"));
    EXPECT_EQ(a.analysis.person(a.indi("I11")).ChildOrder, 101);
}

// Checks the order of the sections, their kinds and their counts. Of the five sections two are
// indirect and one holds associates, which leaves the subject's own and the unconnected one.
TEST(BranchAnalysis, SectionsComeInTheirKindsWithTheirCounts)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    const BranchAnalysis& b = a.analysis;
    // Stops the test on a wrong count, because the loop below asks for the places 1 to 5 without
    // testing them again.
    ASSERT_EQ(b.latchCount(), 5);
    EXPECT_EQ(b.indirectSectionCount(), 2);
    EXPECT_EQ(b.assocSectionCount(), 1);
    using K = BranchAnalysis::SectionKind;
    const K kinds[] = {K::Direct, K::Indirect, K::Indirect, K::Associates, K::Unconnected};
    // Counts persons under the root of the section that placed them first; a root not met before
    // starts from 0.
    std::map<Row, qint32> members;
    for (Row p = 1; p <= b.personCount(); ++p)
        ++members[b.person(p).FirstSectionRoot];
    for (qint32 k = 1; k <= 5; ++k) {
        const qint32 row = b.GetLatchRef(k);
        EXPECT_EQ(b.kindOf(row), kinds[k - 1]) << k;
        // A section's own root was placed in the section where it was met.
        const Row root = b.latch(row).RootIndi;
        // An indirect section passes whatever the map holds. For the other kinds at least one
        // person must have been placed first under the section's root.
        EXPECT_EQ(members.count(root) > 0 || b.kindOf(row) == K::Indirect, true) << k;
    }
    EXPECT_EQ(b.latch(b.GetLatchRef(1)).MemberCount, 16);
    EXPECT_EQ(b.directCount(), 16);
    // Compare the test with depth two, where three persons stay unplaced.
    EXPECT_EQ(b.unplacedCount(), 0);
    // The placeholder mother is gone again, and the store never saw her.
    EXPECT_EQ(b.personCount(), a.store.active().IndiRecords.count());
    EXPECT_EQ(b.GetLatchOffset(a.indi("I1")), -1);
    EXPECT_EQ(b.GetLatchOffset(a.indi("I4")), 0);
    EXPECT_EQ(b.BranchAssocNearest(a.indi("I21")), a.indi("I1"));
}

// At depth two the subject's section and the two indirect ones remain. The three persons left over
// are I21, I22 and I23, which the first test finds in places four and five.
TEST(BranchAnalysis, DepthTwoLeavesAssociatesAndUnconnectedUnplaced)
{
    BranchAnalysisOptions options;
    // Has to be set before Analysed is built, because its constructor already runs the analysis.
    options.depth = 2;
    Analysed a(Fixture, "I1", options);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.analysis.latchCount(), 3);
    EXPECT_EQ(a.analysis.unplacedCount(), 3);
    // A section root of 0 marks a person who belongs to no section.
    EXPECT_EQ(a.analysis.person(a.indi("I22")).SectionRoot, 0);
}

// Where the English words say only Uncle and Grandson, these languages name the line as well. The
// uncle's path ABT begins with the father, which gives Farbror, and TT, a son's son, gives Sonson.
TEST(BranchWords, NordicLanguagesNameTheBranchPath)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    const ReportOptions options;
    const struct {
        const char* language;
        const char* uncle;
        const char* sonsSon;
    } cases[] = {
        {"Swedish", "John Smiths Farbror", "John Smiths Sonson"},
        {"Finnish", "John Smithin Set\u00e4", "John Smithin Pojanpoika"},
        {"Danish", "John Smiths Farbror", "John Smiths S\u00f8nnes\u00f8n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const ReportPhrases phrases = Shipped(QString::fromLatin1(c.language));
        const BranchWords words(a.analysis, a.d, phrases, options);
        // The expected words are held as UTF-8. Read as Latin-1, the accented letter in the
        // Finnish or Danish word would become two wrong ones.
        EXPECT_EQ(words.RTWVDescRel(a.indi("I8"), 1), QString::fromUtf8(c.uncle));
        EXPECT_EQ(words.RTWVDescRel(a.indi("I18"), 1), QString::fromUtf8(c.sonsSon));
    }
}

// Runs each language that has a file over the whole fixture and looks for signs of an unfinished
// phrase. It does not know the right words, so a wrong but complete phrase passes here; the tables
// in the other tests cover those.
TEST(BranchWords, EveryShippedLanguageNamesEveryMember)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    const ReportOptions options;
    const QString data = rw::test::SourceDataPath();
    int languages = 0;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        const QString name = QLatin1String(spec->name);
        // The custom language and languages without a file in the data folder are passed over and
        // not counted.
        if (name == CustomLanguage || !QFileInfo::exists(ReportLanguageFilePath(data, *spec)))
            continue;
        ++languages;
        SCOPED_TRACE(name.toStdString());
        const ReportPhrases phrases = Shipped(name);
        const BranchWords words(a.analysis, a.d, phrases, options);
        for (Row p = 1; p <= a.analysis.personCount(); ++p) {
            const QString text = words.RTWVDescRel(p, a.shownSection(p));
            // Words, without the marks of a path left unnamed or a gender choice unresolved.
            EXPECT_FALSE(text.trimmed().isEmpty()) << p;
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\^=+@%!&~]"))))
                << p << " " << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("{\u00AC"))) << text.toStdString();
        }
    }
    // Without this floor a wrong data folder would skip all languages, and the test would pass
    // having checked nothing.
    EXPECT_GE(languages, 18);
}

namespace {

struct Exported {
    std::map<QString, std::set<QString>> records; // by level-0 tag
    QStringList dangling;                         // pointers that name no record of the file
};

// Reads an exported file as plain text, without the program's own reader, so that a mistake shared
// by writer and reader cannot hide. Each line is taken as a record, a pointer or neither, and
// pointers are resolved only after the last line.
Exported ReadExport(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"));
    Exported e;
    std::set<QString> all;
    QStringList pointers;
    // From "0 @I1@ INDI" this takes I1 and INDI. Lines such as "0 HEAD", which have no identifier,
    // do not match.
    static const QRegularExpression record(QStringLiteral("^0 @([^@]+)@ (\\w+)"));
    // The pointer must be the line's whole value, as in "1 FAMC @F1@"; a note that merely mentions
    // an identifier between other words is not taken for one.
    static const QRegularExpression pointer(QStringLiteral("^[1-9]\\d* \\w+ @([^@]+)@$"));
    for (const QString& line : lines) {
        if (const auto m = record.match(line); m.hasMatch()) {
            e.records[m.captured(2)].insert(m.captured(1));
            all.insert(m.captured(1));
        } else if (const auto p = pointer.match(line); p.hasMatch()) {
            pointers << p.captured(1);
        }
    }
    // A pointer may stand before the record it names, as a person's FAMC usually does before the
    // family, so this check has to wait until all identifiers are known.
    for (const QString& id : pointers)
        if (!all.count(id))
            e.dangling << id;
    return e;
}

std::set<QString> Ids(std::initializer_list<const char*> ids)
{
    std::set<QString> s;
    for (const char* id : ids)
        s.insert(QString::fromLatin1(id));
    return s;
}

} // namespace

// Exports the subject's section and compares the identifiers for each tag as exact sets, so a
// record too many fails just like a missing one. The file is examined twice: as text, then through
// the program's reader.
TEST(BranchExport, WritesExactlyTheBranchAndWhatItRefersTo)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    QTemporaryDir dir;
    BranchExportChoice choice;
    // The choice takes rows as GetLatchRef gives them, not places in the window's list.
    choice.sections = {a.analysis.GetLatchRef(1)};
    const BranchMembers members = PrepareExportCollections(a.analysis, a.store, choice);
    ExportRequest request;
    request.path = dir.filePath(QStringLiteral("branch.ged"));
    const ExportResult result = ExportBranch(a.store, members, request);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(result.individuals, 16);

    const Exported e = ReadExport(request.path);
    // at() throws for a tag the file does not have, so a kind of record that is missing altogether
    // fails the test instead of comparing as empty.
    EXPECT_EQ(e.records.at(QStringLiteral("INDI")),
              Ids({"I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "I10", "I11", "I12", "I17",
                   "I18", "I19", "I24"}));
    // The wife's and the brother-in-law's parent families keep one member only: left out, and
    // so are the FAMC pointers to them.
    EXPECT_EQ(e.records.at(QStringLiteral("FAM")),
              Ids({"F1", "F2", "F3", "F5", "F6", "F9", "F11"}));
    EXPECT_EQ(e.records.at(QStringLiteral("SOUR")), Ids({"S1", "S3"}));
    EXPECT_EQ(e.records.at(QStringLiteral("REPO")), Ids({"R1"}));
    EXPECT_EQ(e.records.at(QStringLiteral("NOTE")), Ids({"N1", "N3", "N4"}));
    // U1, named by the file's header, and U2, by John.
    EXPECT_EQ(e.records.at(QStringLiteral("SUBM")), Ids({"U1", "U2"}));
    // Catches pointers to records that were left out, such as a FAMC to a family the export
    // dropped.
    EXPECT_TRUE(e.dangling.isEmpty()) << e.dangling.join(u' ').toStdString();

    // The file reads back with every record and link.
    Loaded back(request.path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.store.active().IndiRecords.count(), 16);
    // The seven families are the ones named in the FAM set above.
    EXPECT_EQ(back.store.active().FamRecords.count(), 7);
    const Row sam = back.indi("I11");
    ASSERT_NE(sam, 0);
    EXPECT_EQ(back.store.GetFTableInd(QStringLiteral("F6")) != 0, true);
}

// Most files name their submitter in the header and have no submission record: the branch
// keeps that submitter and the header keeps naming it.
TEST(BranchExport, KeepsTheSubmitterTheFileHeaderNamed)
{
    QTemporaryDir dir;
    // The header names S0 and nothing names S9. An export that copied all submitters would bring
    // S9 along, and one that followed only the individuals' pointers would lose S0.
    const QString path =
        WriteGedcom(dir, "named.ged",
                    {"0 HEAD",       "1 SOUR Other",  "1 SUBM @S0@",        "1 GEDC",
                     "2 VERS 5.5.1", "1 CHAR UTF-8",  "0 @S0@ SUBM",        "1 NAME Ada Holt",
                     "0 @S9@ SUBM",  "1 NAME Nobody", "0 @I1@ INDI",        "1 NAME John /Holt/",
                     "1 FAMS @F1@",  "0 @I2@ INDI",   "1 NAME Mary /Holt/", "1 FAMC @F1@",
                     "0 @F1@ FAM",   "1 HUSB @I1@",   "1 CHIL @I2@",        "0 TRLR"});
    Analysed a(path);
    ASSERT_TRUE(a.ok);
    BranchExportChoice choice;
    choice.sections = {a.analysis.GetLatchRef(1)};
    ExportRequest request;
    request.path = dir.filePath(QStringLiteral("branch.ged"));
    ASSERT_TRUE(
        ExportBranch(a.store, PrepareExportCollections(a.analysis, a.store, choice), request).ok);
    const Exported e = ReadExport(request.path);
    EXPECT_EQ(e.records.at(QStringLiteral("SUBM")), Ids({"S0"}));
    EXPECT_TRUE(e.dangling.isEmpty()) << e.dangling.join(u' ').toStdString();
    Loaded back(request.path);
    ASSERT_TRUE(back.ok);
    // The header keeps the pointer with its at signs, unlike the bare identifiers that ReadExport
    // collects.
    EXPECT_EQ(back.store.active().Head.SubmId, "@S0@");
}

TEST(BranchExport, SharedMediaRecordsOfOthersStayOut)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    QTemporaryDir dir;
    BranchExportChoice choice;
    choice.sections = {a.analysis.GetLatchRef(1)};
    const BranchMembers members = PrepareExportCollections(a.analysis, a.store, choice);
    ExportRequest request;
    request.target = TargetFamilyHistorian;
    request.path = dir.filePath(QStringLiteral("shared.ged"));
    ASSERT_TRUE(ExportBranch(a.store, members, request).ok);
    QFile file(request.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Both checks are needed: a file without any media would pass the second one alone, and a file
    // with all media the first.
    EXPECT_TRUE(text.contains(QStringLiteral("john.jpg")));
    EXPECT_FALSE(text.contains(QStringLiteral("ivan.jpg")));
    EXPECT_TRUE(ReadExport(request.path).dangling.isEmpty());
}

// Checks which individuals a choice of sections, member filter and roots yields, without writing a
// file. The subject I1 is in both the descendants and the ancestors, while the wives I4 and I17
// are in neither. With no section chosen the result is empty even when roots are asked for.
TEST(BranchExport, MemberFilterAndRootsChooseTheIndividuals)
{
    Analysed a(Fixture);
    ASSERT_TRUE(a.ok);
    const qint32 own = a.analysis.GetLatchRef(1);
    const qint32 wifes = a.analysis.GetLatchRef(2);
    const struct {
        std::vector<qint32> sections;
        ExportMemberFilter filter;
        bool roots;
        std::set<QString> ids;
    } cases[] = {
        {{own},
         ExportMemberFilter::DirectDescendants,
         false,
         Ids({"I1", "I11", "I12", "I18", "I24"})},
        {{own}, ExportMemberFilter::DirectAncestors, false, Ids({"I1", "I2", "I3", "I6", "I7"})},
        // An indirect section without its root: the root belongs to the section it was met in.
        {{wifes}, ExportMemberFilter::AllMembers, false, Ids({"I13", "I14", "I15"})},
        {{wifes}, ExportMemberFilter::AllMembers, true, Ids({"I4", "I13", "I14", "I15"})},
        {{}, ExportMemberFilter::AllMembers, true, {}},
    };
    for (const auto& c : cases) {
        // The values are given by position, so the order of the fields in BranchExportChoice
        // matters here.
        BranchExportChoice choice{c.sections, c.filter, c.roots};
        const BranchMembers m = PrepareExportCollections(a.analysis, a.store, choice);
        std::set<QString> ids;
        // Walks the whole store and asks for each identifier, so a member that should not be there
        // is noticed too. Rows count from 1.
        for (Row p = 1; p <= a.store.active().IndiRecords.count(); ++p) {
            const Text& id = a.store.active().IndiRecords[p].Id;
            if (m.individuals.find(id.view()) != 0)
                ids.insert(id.toString());
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// Three inputs that could trip the analysis, each in a block of its own: a lone person, a family
// loop and a root row that does not exist. The analysis runs inside Analysed's constructor, so an
// endless loop would show there, before a check is reached.
TEST(BranchAnalysis, BadInputGivesAnAnswerWithoutHanging)
{
    QTemporaryDir dir;
    {
        // One person: the subject's section alone.
        Analysed a(
            WriteGedcom(dir, "one.ged", {"0 HEAD", "0 @I1@ INDI", "1 NAME A /B/", "0 TRLR"}));
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(a.analysis.latchCount(), 1);
        EXPECT_EQ(a.analysis.sectionOrder(), (std::vector<qint32>{0, 1}));
    }
    {
        // A man recorded as his own father and his son's son: every family is expanded once.
        Analysed a(WriteGedcom(
            dir, "cycle.ged",
            {"0 HEAD", "0 @I1@ INDI", "1 SEX M", "1 FAMC @F1@", "1 FAMS @F1@", "1 FAMC @F2@",
             "0 @I2@ INDI", "1 SEX M", "1 FAMS @F2@", "1 FAMC @F1@", "0 @F1@ FAM", "1 HUSB @I1@",
             "1 CHIL @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I1@", "0 TRLR"}));
        ASSERT_TRUE(a.ok);
        // Both men have to be placed, although each can be reached again through the other.
        EXPECT_EQ(a.analysis.unplacedCount(), 0);
    }
    {
        // A root that names nobody falls back to the first person.
        Loaded l(Fixture);
        DisplayContext d(l.store);
        BranchAnalysis b(d);
        // The row lies far beyond the fixture's records, and run() still has to succeed.
        ASSERT_TRUE(b.run(99999));
        EXPECT_EQ(b.subject(), 1);
    }
}

// Nobody here has a family, so each person becomes a section and the count equals the number of
// people. The size matters as well: comparing each person with all earlier sections would take
// about five billion steps.
TEST(BranchAnalysis, ManyUnconnectedPeopleEachMakeTheirOwnBranch)
{
    QTemporaryDir dir;
    QStringList lines{"0 HEAD"};
    const int people = 100000;
    for (int i = 1; i <= people; ++i)
        lines << QStringLiteral("0 @I%1@ INDI").arg(i) << QStringLiteral("1 NAME P%1 /X/").arg(i);
    lines << "0 TRLR";
    Loaded l(WriteGedcom(dir, "many.ged", lines));
    ASSERT_TRUE(l.ok);
    DisplayContext d(l.store);
    BranchAnalysis b(d);
    ASSERT_TRUE(b.run(1));
    EXPECT_EQ(b.latchCount(), people);
    EXPECT_EQ(b.unplacedCount(), 0);
}

// The children's order as the moves are stated: pass after pass, each child with a year pulls
// every later child with an earlier year to its own place, one rotation at a time.
namespace {
// A slow, literal model that BirthYearMoves is compared with. The result lists the children's old
// indexes in their new order. Years 1805, 1803, 1804 become 1803, 1805, 1804 and then 1804, 1803,
// 1805 in the first pass; the second pass swaps the first two, and the result is 1, 2, 0.
std::vector<size_t> ReferenceBirthYearMoves(std::vector<qint32> years)
{
    const size_t n = years.size();
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // The limit only makes sure that the loop ends; normally the first pass without a move leaves
    // it.
    for (size_t pass = 0; pass < n * n; ++pass) {
        bool moved = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            // Year 0 means no year: such a child pulls nobody and is not pulled, but it shifts
            // when others move past it. Years 1805, 0, 1803 become 1803, 1805, 0.
            if (years[i] == 0)
                continue;
            // Copied because the rotations below put another child at place i. The rest of the row
            // is still compared with the year that stood there first, and this decides the order
            // within a pass.
            const qint32 y = years[i];
            for (size_t j = i + 1; j < n; ++j) {
                if (years[j] != 0 && years[j] < y) {
                    // Brings child j to place i and moves those between one place back in
                    // unchanged order. A plain swap would change their order. The years are
                    // rotated in the same way, so that both lists keep describing the same child
                    // at each place.
                    std::rotate(order.begin() + qsizetype(i), order.begin() + qsizetype(j),
                                order.begin() + qsizetype(j) + 1);
                    std::rotate(years.begin() + qsizetype(i), years.begin() + qsizetype(j),
                                years.begin() + qsizetype(j) + 1);
                    moved = true;
                }
            }
        }
        if (!moved)
            break;
    }
    return order;
}
} // namespace

// Families with equal years, children without one, years in order, reversed and in a sawtooth:
// the children come in the order of the stated moves.
TEST(BranchAnalysis, ChildrenOrderFollowsTheBirthYearMovesAsStated)
{
    // A fixed seed gives the same families on each run, so the round number in a failure is enough
    // to find the case again. The product wraps as unsigned arithmetic does, and the shift drops
    // the low bits, which repeat soonest in such a generator.
    quint32 seed = 95;
    auto random = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return qint32((seed >> 8) % n);
    };
    for (int round = 0; round < 3000; ++round) {
        // From 1 to 12 children, with years drawn from a span of 1 to 6, so equal years are
        // frequent; a span of 1 makes all known years 1800. About one child in four has no year.
        std::vector<qint32> years(size_t(1 + random(12)));
        const qint32 spread = 1 + random(6);
        for (qint32& y : years)
            y = random(4) == 0 ? 0 : 1800 + random(spread);
        EXPECT_EQ(BirthYearMoves(years), ReferenceBirthYearMoves(years)) << "round " << round;
    }
    std::vector<qint32> sawtooth, rising, falling;
    for (qint32 c = 0; c < 400; ++c) {
        // Long jumps up and down: c = 1, 2, 3 give 1837, 1874 and 1814, and each eleventh child,
        // beginning with the first, has no year.
        sawtooth.push_back(c % 11 == 0 ? 0 : 1800 + (c * 37) % 97);
        // Three children share each year and the years never fall, so nothing may move.
        rising.push_back(1800 + c / 3);
        // Runs from 2200 down to 1801, so each child is earlier than all before it and the whole
        // row has to turn round.
        falling.push_back(2200 - c);
    }
    for (const auto& years : {sawtooth, rising, falling})
        EXPECT_EQ(BirthYearMoves(years), ReferenceBirthYearMoves(years));
}

// The grown texts against the same steps done on whole texts: appends of pieces and of runs of
// one letter, raised last letters, replaced letters in and past the end, and the letters after
// any length as runs.
TEST(GrownTexts, SpellWhatTheWholeTextsWouldHold)
{
    GrownTexts grown;
    // whole[k] and entries[k] describe the same text, one spelled out and one as an entry of
    // grown. Both lists start with the empty text, entry 0, and must always grow together.
    std::vector<QString> whole{QString()};
    std::vector<qint32> entries{0};
    quint32 seed = 12345;
    const auto random = [&](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 4000; ++step) {
        // Picks any earlier text, not just the newest, so that many texts grow from the same one.
        // An entry spoiled by a later step is noticed when it is picked again and its result
        // compared.
        const size_t k = random(quint32(whole.size()));
        QString text = whole[k];
        qint32 entry = entries[k];
        switch (random(5)) {
        case 0: {
            // A stands twice in the choice, which makes runs of one letter more frequent.
            const QChar letter(u"AAB19"[random(5)]);
            text += letter;
            entry = grown.append(entry, letter);
            break;
        }
        case 1: {
            // Pads to at least four digits: 57 becomes 0057, while 12345 keeps its five.
            const QByteArray piece = QByteArray::number(random(100000)).rightJustified(4, '0');
            text += QString::fromLatin1(piece);
            entry = grown.append(entry, QLatin1StringView(piece));
            break;
        }
        case 2:
            // The expected text comes from IncrementAncOrder itself, so this step proves agreement
            // with that function and not what raising a letter should give.
            text = IncrementAncOrder(text);
            entry = grown.raiseLast(entry);
            break;
        case 3: {
            // Reaches from 0 to two beyond the text's length, so replacements past the end are
            // tried too.
            const qint32 at = qint32(random(quint32(text.size()) + 3));
            text = RepStrChar(text, at, u'F');
            entry = grown.replaceAt(entry, at, u'F');
            break;
        }
        default:
            // Starts a fresh text of 0 to 29 letters in about one step of a hundred. Otherwise
            // this branch changes nothing, and the same text is stored again under its old entry.
            if (random(20) == 0) {
                text = QString(int(random(30)), u'I');
                entry = grown.base(text);
            }
            break;
        }
        whole.push_back(text);
        entries.push_back(entry);
        // An ASSERT, because later steps build on this entry and would only repeat the first
        // difference.
        ASSERT_EQ(grown.spell(entry), text) << step;
        ASSERT_EQ(grown.length(entry), text.size()) << step;
        // May lie one past the end, where mid() gives an empty text and the runs must add up to
        // nothing.
        const qint32 from = qint32(random(quint32(text.size()) + 2));
        QString after;
        // Joins the runs back into letters: after position 1, AAB may come as one A and one B. How
        // the letters are divided into runs is not tested, only what they spell.
        for (const auto& [letter, count] : grown.runsAfter(entry, from))
            after.append(QString(count, letter));
        ASSERT_EQ(after, text.mid(from)) << step;
    }
}

// The Nordic words name a half sibling as one, and a sibling's child by the sibling's word
// alone: the child's birth family differs from the root's whether the sibling is a full or a
// half one.
TEST(BranchWords, NordicHalfWordsNameOnlyHalfSiblings)
{
    // Per (I2) has children in two families: Erik, Sara and Olof with Anna in F1, Lisa and Nils
    // with Eva in F2. For Erik that makes Olof and Sara full siblings and Nils and Lisa half ones.
    // Sara's son Jon and Lisa's son Ola must both get the plain word for a sister's son.
    QTemporaryDir dir;
    const QString path = WriteGedcom(dir, QStringLiteral("siblings.ged"),
                                     {"0 HEAD",
                                      "1 CHAR UTF-8",
                                      "0 @I1@ INDI",
                                      "1 NAME Erik /Berg/",
                                      "1 SEX M",
                                      "1 FAMC @F1@",
                                      "0 @I2@ INDI",
                                      "1 NAME Per /Berg/",
                                      "1 SEX M",
                                      "1 FAMS @F1@",
                                      "1 FAMS @F2@",
                                      "0 @I3@ INDI",
                                      "1 NAME Anna /Dahl/",
                                      "1 SEX F",
                                      "1 FAMS @F1@",
                                      "0 @I4@ INDI",
                                      "1 NAME Eva /Lund/",
                                      "1 SEX F",
                                      "1 FAMS @F2@",
                                      "0 @I5@ INDI",
                                      "1 NAME Sara /Berg/",
                                      "1 SEX F",
                                      "1 FAMC @F1@",
                                      "1 FAMS @F3@",
                                      "0 @I6@ INDI",
                                      "1 NAME Lisa /Berg/",
                                      "1 SEX F",
                                      "1 FAMC @F2@",
                                      "1 FAMS @F4@",
                                      "0 @I7@ INDI",
                                      "1 NAME Olof /Berg/",
                                      "1 SEX M",
                                      "1 FAMC @F1@",
                                      "0 @I8@ INDI",
                                      "1 NAME Nils /Berg/",
                                      "1 SEX M",
                                      "1 FAMC @F2@",
                                      "0 @I9@ INDI",
                                      "1 NAME Jon /Ek/",
                                      "1 SEX M",
                                      "1 FAMC @F3@",
                                      "0 @I10@ INDI",
                                      "1 NAME Ola /Ek/",
                                      "1 SEX M",
                                      "1 FAMC @F4@",
                                      "0 @F1@ FAM",
                                      "1 HUSB @I2@",
                                      "1 WIFE @I3@",
                                      "1 CHIL @I1@",
                                      "1 CHIL @I5@",
                                      "1 CHIL @I7@",
                                      "0 @F2@ FAM",
                                      "1 HUSB @I2@",
                                      "1 WIFE @I4@",
                                      "1 CHIL @I6@",
                                      "1 CHIL @I8@",
                                      "0 @F3@ FAM",
                                      "1 WIFE @I5@",
                                      "1 CHIL @I9@",
                                      "0 @F4@ FAM",
                                      "1 WIFE @I6@",
                                      "1 CHIL @I10@",
                                      "0 TRLR"});
    Analysed a(path);
    ASSERT_TRUE(a.ok);
    const ReportOptions options;
    // I9 and I10 expect the same word on purpose: one is the son of the full sister, the other of
    // the half sister. The two languages form their words differently, so both are listed.
    const struct {
        const char* language;
        const char* id;
        const char* words;
    } cases[] = {
        {"Swedish", "I7", "Erik Bergs Bror"},
        {"Swedish", "I8", "Erik Bergs Halvbror"},
        {"Swedish", "I5", "Erik Bergs Syster"},
        {"Swedish", "I6", "Erik Bergs Halvsyster"},
        {"Swedish", "I9", "Erik Bergs Systerson"},
        {"Swedish", "I10", "Erik Bergs Systerson"},
        {"Finnish", "I7", "Erik Bergin Veli"},
        {"Finnish", "I8", "Erik Bergin Velipuoli"},
        {"Finnish", "I5", "Erik Bergin Sisar"},
        {"Finnish", "I6", "Erik Bergin Sisarpuoli"},
        {"Finnish", "I9", "Erik Bergin Sisarenpoika"},
        {"Finnish", "I10", "Erik Bergin Sisarenpoika"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.id);
        const ReportPhrases phrases = Shipped(QString::fromLatin1(c.language));
        const BranchWords words(a.analysis, a.d, phrases, options);
        // All persons in the table are related to Erik by blood, so the section is given as 1
        // without looking it up.
        EXPECT_EQ(words.RTWVDescRel(a.indi(c.id), 1), QString::fromUtf8(c.words));
    }
}
