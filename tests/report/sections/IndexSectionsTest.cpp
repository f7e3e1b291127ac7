// The index sections in whole report runs to the plain text report: every reference of an
// index resolves to the narrative entry of the person it names, the Index of Individuals lists
// every reported person once, and the descriptor files add what they describe.
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/citations/CitationWalk.h"
#include "report/indexes/IndexRows.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// One report run with its own model, options and output folder. A test changes options, phrases or
// request after construction, then calls load(), then write(). request holds a pointer to this
// object's own targets member, so a run has to be used where it was built and not moved elsewhere.
struct IndexedRun {
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    Population population;
    // The folder goes away with the run, so whatever a test needs from the written files is read
    // while the run is still in scope.
    QTemporaryDir folder;
    FileTargets targets;
    ReportRunRequest request{.targets = &targets};
    ReportRunOutcome outcome;

    IndexedRun()
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        // The array holds pointers to the option members, so one loop sets them all. Options not
        // named here keep their defaults; the relationship paths, for one, are turned on by the
        // tests that need them.
        for (qint16* on :
             {&options.IncludeIndirect, &options.IncludeAssociated, &options.IncludeUnconnected,
              &options.IncludeIndividualsIndex, &options.IncludePlaceIndex,
              &options.IncludeOccupationIndex, &options.IncludeDeathCauses,
              &options.IncludeDateIndex, &options.IncludeAnniversaryIndex})
            *on = 1;
        // 6 is the plain text report, which write() reads back as lines. A test that wants a PDF
        // sets 1 over it before load().
        options.OutputFormat = 6;
        request.outputFolder = folder.filePath(QStringLiteral("out"));
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        // The folder that file() writes to, so a descriptor such as places.txt put there by a test
        // is found by the report run.
        request.customFilesFolder = folder.path();
    }

    // False when the file does not load or holds no person; the tests over all the test data skip
    // such files. The loader options are made from options here, so options have to be set before
    // this call.
    bool load(const QString& path)
    {
        if (!LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded ||
            model.ReportIndis.count() == 0)
            return false;
        // ReportIndis counts from 1, so the first person of the file becomes the subject of the
        // report. The count check above has to come first, since there may be no entry 1.
        return PopulationAnalysis(model, options, run, population)
            .Run(model.ReportIndis[1].IndiId.toString());
    }

    // Runs the report and returns the lines of its first file, or an empty list when the run
    // failed or wrote nothing. outcome is kept, so that a test can still look at the error, the
    // warnings and the file paths.
    QStringList write()
    {
        outcome = DoReport(run, model, population, options, phrases, request, {});
        if (!outcome.ok || outcome.files.isEmpty())
            return {};
        return ReadTextFileLines(outcome.files.front(), false).lines;
    }

    // Writes a file into the run's folder, lines joined by CR LF with none after the last. It
    // serves for descriptor files and for small GEDCOM inputs alike.
    void file(const QString& name, const QStringList& lines)
    {
        QFile f(folder.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
};

// The lines of the section under a heading (the line underlined by "-"), up to the next one.
QStringList SectionLines(const QStringList& lines, const QString& title)
{
    QStringList section;
    bool in = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A heading is a line whose next line is made of hyphens alone. The startsWith test keeps
        // an empty next line from counting: it has zero hyphens and a size of zero, so the counts
        // alone would agree.
        const bool heading = i + 1 < lines.size() && lines[i + 1].startsWith(u'-') &&
                             lines[i + 1].count(u'-') == lines[i + 1].size();
        if (heading) {
            in = lines[i].contains(title);
            // Steps over the underline, and the loop's own increment then goes to the first line
            // below it. Neither the heading nor its underline gets into the result.
            ++i;
            continue;
        }
        if (in)
            section << lines[i];
    }
    return section;
}

// Every "[n]" of an index section names a reported person with that number.
qint64 ExpectReferencesResolve(const IndexedRun& r, const QStringList& section)
{
    // The count of references checked is returned so that a caller can require a minimum; a
    // section with no references would otherwise pass unnoticed.
    qint64 checked = 0;
    // The number may follow the bracket directly or after a left-to-right mark (U+200E).
    static const QRegularExpression reference(QStringLiteral("\\[\\x{200E}?(\\d+)\\]"));
    // Maps an entry number back to the person's place in ReportIndis. Persons outside the report
    // are left out, so a reference to one of them fails as unknown.
    QHash<qint32, qint32> personOfNumber;
    for (qint32 p = 1; p <= r.model.ReportIndis.count(); ++p)
        if (r.model.ReportIndis[p].InReport != 0)
            personOfNumber.insert(r.model.ReportIndis[p].EntryNumber, p);
    for (const QString& line : section)
        for (auto m = reference.globalMatch(line); m.hasNext();) {
            const auto match = m.next();
            const qint32 number = match.captured(1).toInt();
            EXPECT_TRUE(personOfNumber.contains(number)) << line.toStdString();
            // EXPECT_TRUE does not stop the test, and operator[] on a missing key would insert 0,
            // which is no valid place in ReportIndis.
            if (!personOfNumber.contains(number))
                continue;
            const ReportIndi& person = r.model.ReportIndis[personOfNumber[number]];
            // Only the first given name is compared, as a line may show fewer names than the
            // person has. A person without given names is checked by number alone.
            const QString given = QString(person.GivenNames).section(u' ', 0, 0);
            if (!given.isEmpty()) {
                // The name has to stand before the number: for "Marriage of Ann Smith[12]" the
                // text searched is "Marriage of Ann Smith[". Letter case is ignored.
                EXPECT_TRUE(line.left(match.capturedStart(1)).contains(given, Qt::CaseInsensitive))
                    << line.toStdString();
            }
            ++checked;
        }
    return checked;
}

TEST(IndexSections, IndividualsAreListedOnceAndEveryReferenceResolves)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = test::TestdataGedcomFiles();
    ASSERT_FALSE(files.isEmpty());
    // Summed over all files and checked once at the end, because a single small file may rightly
    // have few references or none.
    qint64 references = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        IndexedRun r;
        if (!r.load(path))
            continue;
        const QStringList lines = r.write();
        ASSERT_TRUE(r.outcome.ok) << r.outcome.error.toStdString();
        const QStringList index = SectionLines(lines, QStringLiteral("INDEX OF INDIVIDUALS"));
        QHash<qint32, int> listed;
        static const QRegularExpression row(QStringLiteral("^(\\d+) (.*)$"));
        for (const QString& line : index)
            if (const auto m = row.match(line); m.hasMatch()) {
                // Counts the rows per number instead of keeping a set, so that a person listed
                // twice shows as 2 and fails the check below.
                ++listed[m.captured(1).toInt()];
            }
        qint32 reported = 0;
        for (qint32 p = 1; p <= r.model.ReportIndis.count(); ++p) {
            const ReportIndi& person = r.model.ReportIndis[p];
            if (person.InReport == 0)
                continue;
            ++reported;
            // value() gives 0 for a number that is not in the index, so a missing person and a
            // repeated one both fail here.
            EXPECT_EQ(listed.value(person.EntryNumber), 1)
                << person.IndiId.toString().toStdString();
        }
        // Catches what the loop over the persons cannot: an index row whose number belongs to no
        // reported person makes listed larger than reported.
        EXPECT_EQ(listed.size(), reported);
        for (const char* title : {"INDEX OF PLACES", "INDEX OF OCCUPATIONS", "CAUSES OF DEATH",
                                  "INDEX OF DATES", "INDEX OF ANNIVERSARIES"})
            references +=
                ExpectReferencesResolve(r, SectionLines(lines, QString::fromLatin1(title)));
    }
    EXPECT_GT(references, 1000); // the places of the royal family alone hold more
}

// Life dates with an end unknown stand against what follows them: "1900- (the subject",
// "Tom, -1970" (were "1900-  (", ",  -1970").
TEST(IndexSections, AnOpenLifeSpanStandsAgainstItsCommas)
{
    IndexedRun r;
    // Set before load(), like every option of a run.
    r.options.IndexLifeDates = 1;
    // Ann has a birth and no death, Tom a death and no birth, which gives one span open at each
    // end: "1900-" and "-1970". Ann comes first in the file, so she is the subject and her row
    // goes on with "(the subject".
    r.file(QStringLiteral("open.ged"),
           {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann /Smith/", "1 SEX F", "1 BIRT",
            "2 DATE 1900", "1 FAMS @F1@", "0 @I2@ INDI", "1 NAME Tom /Smith/", "1 SEX M", "1 DEAT",
            "2 DATE 1970", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I1@", "0 TRLR"});
    ASSERT_TRUE(r.load(r.folder.filePath(QStringLiteral("open.ged"))));
    const QString index =
        SectionLines(r.write(), QStringLiteral("INDEX OF INDIVIDUALS")).join(u'\n');
    EXPECT_TRUE(index.contains(QStringLiteral("Ann, 1900- (the subject"))) << index.toStdString();
    EXPECT_TRUE(index.contains(QStringLiteral("Tom, -1970"))) << index.toStdString();
    EXPECT_FALSE(index.contains(QStringLiteral(",  "))) << index.toStdString();
}

// The descriptor files of a small family: descriptions under their headings, an automatic map
// whose name is in other letter case than the place, a map that is not there (a notice, and
// no map announced), a family recorded with its wife alone, and relationship numbers that
// start at 1.
TEST(IndexSections, DescriptorFilesFeedTheIndexesAndTheAtlas)
{
    RW_NEEDS_TESTDATA();
    IndexedRun r;
    for (qint16* on : {&r.options.PlaceDescriptions, &r.options.PlaceMaps, &r.options.PlacePictures,
                       &r.options.OccupationDescriptions, &r.options.DeathDescriptions,
                       &r.options.YearDescriptions, &r.options.IncludeNameDerivations,
                       &r.options.IncludeRelationPaths})
        *on = 1;
    ASSERT_TRUE(r.load(rw::test::FixturePath("/report/indexes.ged")));
    QDir(r.folder.path()).mkpath(QStringLiteral("maps"));
    // The picture's name is all lower case and runs from the smallest place to the largest, while
    // the heading in places.txt runs from the largest down. The run has to match the two to find
    // London's map.
    ASSERT_TRUE(
        QFile::copy(rw::test::TestdataPath("/torture/ImgFile.JPG"),
                    r.folder.filePath(QStringLiteral("maps/london, middlesex, england.jpg"))));
    // The descriptor files are written after load() and before write(), so it is the report run
    // that has to pick them up. Paris names a map file that is never made, which leads to the
    // warning checked below.
    r.file(QStringLiteral("places.txt"),
           {QStringLiteral("AUTOMAP:maps"), QStringLiteral("[SECTION:PREAMBLE]"),
            QStringLiteral("Where the family lived."),
            QStringLiteral("[England, Middlesex, London]"), QStringLiteral("The capital."),
            QStringLiteral("[France, Paris]"), QStringLiteral("MAP:missing.jpg"),
            QStringLiteral("A city.")});
    r.file(QStringLiteral("lastnames.txt"),
           {QStringLiteral("[Smith]"), QStringLiteral("A smith.")});
    r.file(QStringLiteral("occupations.txt"),
           {QStringLiteral("[FARMER]"), QStringLiteral("Works the land.")});
    r.file(QStringLiteral("death.txt"), {QStringLiteral("[Fever]"), QStringLiteral("A fever.")});
    // The text has no full stop, but the index is expected to show "A good year.": the report
    // closes the sentence itself.
    r.file(QStringLiteral("years.txt"), {QStringLiteral("[1850]"), QStringLiteral("A good year")});
    const QStringList lines = r.write();
    ASSERT_TRUE(r.outcome.ok) << r.outcome.error.toStdString();
    SCOPED_TRACE(lines.join(u'\n').toStdString());

    const QString places = SectionLines(lines, QStringLiteral("INDEX OF PLACES")).join(u'\n');
    EXPECT_TRUE(places.contains(QStringLiteral("Where the family lived.")));
    const QString london = QString::fromUtf8("ENGLAND, MIDDLESEX, LONDON (51°30'N, 0°7'38\"W)\n");
    // An assertion that ends the test, because the offset on the next line has no meaning unless
    // the heading was found. The line break at the end of london ensures that nothing follows the
    // coordinates on that line.
    ASSERT_TRUE(places.contains(london));
    const QString afterLondon = places.mid(places.indexOf(london) + london.size());
    // The report's own wording for an included map, taken from the phrases so that its absence can
    // be checked under Paris.
    const QString announced = r.phrases.text(Phrase::MAP_INCLUDED_2);
    EXPECT_TRUE(afterLondon.startsWith(
        QStringLiteral("A map of London, Middlesex, England is included in the Maps section.")));
    EXPECT_TRUE(afterLondon.contains(QStringLiteral("The capital.")));
    const QString paris = places.mid(places.indexOf(QStringLiteral("FRANCE, PARIS\n")));
    EXPECT_TRUE(paris.contains(QStringLiteral("A city.")));
    // Section 1 is the line directly below the Paris heading, where an announcement of a map would
    // stand.
    EXPECT_FALSE(paris.section(u'\n', 1, 1).contains(announced));
    EXPECT_TRUE(r.outcome.warnings.join(u' ').contains(QStringLiteral("missing.jpg")));
    EXPECT_TRUE(places.contains(QStringLiteral("ENGLAND, SOMERSET, BATH\n")));
    // The family recorded with its wife alone: the marriage names only her, and her reference
    // follows the name without a space.
    EXPECT_TRUE(places.contains(QStringLiteral("Marriage of Ann Smith[")));

    const QString atlas = SectionLines(lines, QStringLiteral("MAPS")).join(u'\n');
    EXPECT_TRUE(atlas.contains(QStringLiteral("ENGLAND, MIDDLESEX, LONDON")));
    EXPECT_FALSE(atlas.contains(QStringLiteral("PARIS")));

    const QStringList occupations = SectionLines(lines, QStringLiteral("INDEX OF OCCUPATIONS"));
    // count() on a list compares whole lines, so this asks for exactly one heading FARMER; the
    // word inside a longer line does not count.
    EXPECT_EQ(occupations.count(QStringLiteral("FARMER")), 1);
    EXPECT_TRUE(occupations.contains(QStringLiteral("Works the land.")));
    const QStringList causes = SectionLines(lines, QStringLiteral("CAUSES OF DEATH"));
    EXPECT_EQ(causes.count(QStringLiteral("FEVER")), 1);
    EXPECT_TRUE(causes.contains(QStringLiteral("A fever.")));
    // A place of several parts closes with its comma before the date.
    EXPECT_TRUE(causes.join(u'\n').contains(
        QStringLiteral(" in London, Middlesex, England, on 3 March 1910.")));
    const QStringList dates = SectionLines(lines, QStringLiteral("INDEX OF DATES"));
    EXPECT_TRUE(dates.contains(QStringLiteral("A good year.")));
    const QStringList names = SectionLines(lines, QStringLiteral("NAME DERIVATIONS"));
    EXPECT_TRUE(names.contains(QStringLiteral("SMITH")));
    EXPECT_TRUE(names.contains(QStringLiteral("A smith.")));
    // lastnames.txt describes only Smith, and a surname without a description gets no heading.
    EXPECT_FALSE(names.contains(QStringLiteral("JONES")));

    // The relationship numbers run from 1, each entry with its path.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. (.+)$"));
    qint32 expected = 1;
    for (const QString& line : SectionLines(lines, QStringLiteral("RELATIONSHIP PATHS")))
        if (const auto m = numbered.match(line); m.hasMatch()) {
            // expected goes up once for each numbered line, so a gap, a repeat or a start other
            // than 1 fails. Two entries "1." and "2." leave it at 3.
            EXPECT_EQ(m.captured(1).toInt(), expected++);
            EXPECT_TRUE(m.captured(2).contains(QStringLiteral(".  "))) << line.toStdString();
        }
    // Still 1 if no line matched, in which case the loop above would have checked nothing.
    EXPECT_GT(expected, 1);

    for (const char* title : {"INDEX OF PLACES", "INDEX OF OCCUPATIONS", "CAUSES OF DEATH",
                              "INDEX OF DATES", "INDEX OF ANNIVERSARIES", "RELATIONSHIP PATHS"})
        ExpectReferencesResolve(r, SectionLines(lines, QString::fromLatin1(title)));
}

// The names, event texts and dates that the place index keeps per person, event word and date
// read as those made afresh for every row, with and without the German dative.
TEST(IndexSections, KeptNamesAndEventTextsMatchThoseMadeAfresh)
{
    RW_NEEDS_TESTDATA();
    qint64 rows = 0;
    for (const QString& path : test::TestdataGedcomFiles()) {
        SCOPED_TRACE(path.toStdString());
        IndexedRun r;
        if (!r.load(path))
            continue;
        // Builds the sentence context directly instead of writing a report, so that single texts
        // can be compared. The report is started and the persons numbered before any name is made.
        SentenceContext text(r.model, r.population, r.options, r.phrases);
        text.StartReport();
        NumberReportPersons(r.model, r.population, text.membership(), r.options,
                            GenerationOrder(r.population, r.options, 2));
        // The three keepers are made once per file, outside the loop over the dative, so that
        // texts kept under one setting are still there when the setting changes.
        NamedPersons named(text);
        EventTexts events(text);
        // The 3 has to be the same as the one given to ExtractDate below, or the two sides would
        // be asked for different forms of the date.
        PhrasedDates dates(text, 3);
        // The setting goes back to false for a third pass: a text kept while the dative was on and
        // wrongly handed out afterwards shows up only then.
        for (const bool dative : {false, true, false}) {
            text.names.GermanDative = dative;
            for (qint32 i = 1; i <= r.model.PlaceIndex.count(); ++i) {
                const PlaceIndexRow& row = r.model.PlaceIndex[i];
                const RowPersonsOf who = RowPersons(text, row);
                if (!who.listed)
                    continue;
                ASSERT_EQ(who.names(named), who.names(text)) << i;
                ASSERT_EQ(events.of(row.EventName, who.first), EventText(text, row.EventName)) << i;
                ASSERT_EQ(dates.of(row.EventDateCode, row.DateText, row.AltCalendarText),
                          ExtractDate(row.EventDateCode, row.DateText, row.AltCalendarText, 3,
                                      text.dates, text.phrases()))
                    << i;
                // Counts a listed row once for each pass, so three times in all; 1000 comparisons
                // need some 334 rows.
                ++rows;
            }
        }
        text.names.GermanDative = false;
    }
    EXPECT_GT(rows, 1000);
}

// A shipped report language, loaded as a report loads it.
ReportPhrases ShippedPhrases(const QString& name)
{
    RunContext run;
    LanguageLoadServices services;
    services.commonFolder = rw::test::SourceDataPath();
    LanguageLoader loader(run.errorReporter(), services);
    ReportPhrases phrases;
    // The language is named before the texts are loaded, as LoadLangTexts gets nothing but the
    // phrases to tell it which language to load.
    phrases.setReportLanguage(name);
    loader.LoadLangTexts(phrases);
    return phrases;
}

// A written report as bytes, a PDF's dates and identifier blanked.
QByteArray ReportBytes(const QString& path)
{
    // An unreadable file gives empty bytes, which the caller's check on the report's size turns
    // into a failure.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // Matches "D:" with fourteen digits and the rest up to the closing parenthesis, and the
        // bracketed value after /ID. These may differ between two runs with the same content.
        static const QRegularExpression varying(
            QStringLiteral("D:\\d{14}[^)]*|/ID ?\\[[^\\]]*\\]"));
        // Latin-1 turns each byte into one character and back again, so the binary parts of the
        // PDF come through unchanged; a pass through UTF-8 would damage them.
        bytes = QString::fromLatin1(bytes).replace(varying, QString()).toLatin1();
    }
    return bytes;
}

// The rows of the index sections made ahead on helpers (relations, places, dates, anniversaries,
// occupations and causes of death; the individuals' rows made in slices before their sort) read
// as those made in turn: the whole report byte for byte,
// with and without the relationship paths the relations link to, in languages with their own
// possessives, datives and relation words, and as a PDF with name links.
TEST(IndexSections, RowsMadeAheadReadAsThoseMadeInTurn)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file;
        const char* language; // empty: English
        bool paths;
        bool pdf;
    } cases[] = {
        {"programs/kennedy.ged", "", false, false},
        {"programs/kennedy.ged", "", true, false},
        {"programs/EnglishTudorRoyalFamily.ged", "", false, false},
        {"programs/EnglishTudorRoyalFamily.ged", "", true, true},
        {"programs/bullinger.ged", "", true, false},
        {"torture/TGC55CLF.ged", "", true, false},
        {"programs/kennedy.ged", "German", true, false},
        {"programs/EnglishTudorRoyalFamily.ged", "Swedish", false, false},
        {"programs/kennedy.ged", "", true, true},
        {"programs/royal92.ged", "", false, false}, // its individuals sorted in several slices
    };
    for (const auto& c : cases) {
        const QString path = rw::test::TestdataPath("/") + QString::fromLatin1(c.file);
        SCOPED_TRACE(std::string(c.file) + " " + c.language + (c.paths ? " paths" : "") +
                     (c.pdf ? " pdf" : ""));
        // Element 0 holds the report made with one thread, element 1 the one made with four.
        QByteArray reports[2];
        for (const unsigned threads : {1u, 4u}) {
            // A fresh run for each thread count, so that the second report can take nothing over
            // from the model or phrases of the first.
            IndexedRun r;
            r.request.indexRowThreads = threads;
            r.options.IncludeRelationPaths = c.paths ? 1 : 0;
            if (c.pdf)
                r.options.OutputFormat = 1;
            if (*c.language)
                r.phrases = ShippedPhrases(QString::fromLatin1(c.language));
            // Options and phrases are settled above this line, since load() already reads the
            // options.
            ASSERT_TRUE(r.load(path));
            // Called for every case, as it is what writes the file; the lines themselves are used
            // only for the English text reports.
            const QStringList lines = r.write();
            ASSERT_TRUE(r.outcome.ok) << r.outcome.error.toStdString();
            reports[threads == 1 ? 0 : 1] = ReportBytes(r.outcome.files.front());
            // Looked at in the one-thread report only, because the comparison below carries the
            // result over to the other. The wording is English, and a PDF cannot be read as lines.
            if (threads == 1 && !c.pdf && !*c.language) {
                EXPECT_TRUE(SectionLines(lines, QStringLiteral("INDEX OF INDIVIDUALS"))
                                .join(u'\n')
                                .contains(QStringLiteral("(the subject of this report)")));
            }
        }
        // Two empty or broken reports would also be equal, so the first has to have a real size
        // before they are compared.
        ASSERT_GT(reports[0].size(), 1000);
        // Compared inside EXPECT_TRUE, so that a difference does not print both whole reports into
        // the test log.
        EXPECT_TRUE(reports[0] == reports[1]);
    }
}

} // namespace
} // namespace rw
