// The datasheets, drawn on both PDF back ends and read back with the readers people use:
// pdftotext for the words and where they stand, qpdf for the file and its outline. The drawing's
// own record of its boxes and texts says where each cell is, so that every word a reader finds
// is checked to stand inside its box.
#include "../dates/PrintQString.h"

#include "core/RunContext.h"
#include "datasheets/DatasheetSheets.h"
#include "datasheets/Datasheets.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "gedcom/GedcomReadLoop.h"
#include "report/options/ReportOptions.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace rw {
namespace {

const QString Fixture = rw::test::FixturePath("/datasheets/family.ged");

// A family file read into a store, with what is needed to show it. The members are built in the
// order they are declared: the store needs the context and the display needs the store. Tests look
// at ok before they rely on any row.
struct Loaded {
    RunContext context;
    RecordStore store{context};
    GedcomLoad load;
    DisplayContext d{store};
    bool ok = false;

    explicit Loaded(const QString& path)
    {
        GedcomReader reader(store, load, nullptr, nullptr);
        ok = reader.ReadGEDCOMFile(path);
    }
    // Takes the id as it stands in the file but without the @ signs, and gives the row that the
    // drawing functions work with.
    Row indi(const char* id) const { return store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) const { return store.GetFTableInd(QString::fromLatin1(id)); }
};

QString RunTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Two minutes, because one test hands over a document of 10,000 pages; without the wait the
    // output would be read before the tool had finished.
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One word as pdftotext finds it on a page (pages from 1, points from the top left).
struct Word {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

std::vector<Word> WordsOf(const QString& pdf)
{
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Word> words;
    int page = 0;
    // One word to a line, with its four edges in the order of the fields of Word. Lines that hold
    // no word, such as the page lines, simply do not match.
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& line : html.split(u'\n')) {
        // The words carry no page number of their own, so the page lines are counted; the first
        // one makes it page 1.
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// The texts of a column of the drawing, in drawing order: 1 the labels (and tags), 0 the
// titles, subtitles and "Continued...".
QStringList TextsIn(const DatasheetDrawing& drawing, int column)
{
    QStringList texts;
    for (const DrawnText& t : drawing.texts)
        if (t.column == column)
            texts << t.text;
    return texts;
}

QStringList Labels(const DatasheetDrawing& drawing)
{
    return TextsIn(drawing, 1);
}

QStringList Titles(const DatasheetDrawing& drawing)
{
    return TextsIn(drawing, 0);
}

bool QpdfChecks(const QString& pdf)
{
    int code = -1;
    RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
    // qpdf ends with 0 only for a file without errors or warnings, so a mere warning fails the
    // check as well.
    return code == 0;
}

// The titles of the outline's entries, depth first, with their depth from 0.
QStringList OutlineOf(const QString& pdf)
{
    // The key limits the output to the outline, which spares parsing every object of the file.
    const QJsonObject json =
        QJsonDocument::fromJson(
            RunTool(QStringLiteral("qpdf"),
                    {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf})
                .toUtf8())
            .object();
    QStringList titles;
    // A std::function, because the lambda has to call itself for the entries below each entry.
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int depth) {
        for (const QJsonValue& item : items) {
            // The depth is written as leading > signs, so an entry directly below a top entry
            // reads ">Title" and nesting can be compared as plain text.
            titles << QString(depth, u'>') + item[QStringLiteral("title")].toString();
            walk(item[QStringLiteral("kids")].toArray(), depth + 1);
        }
    };
    walk(json[QStringLiteral("outlines")].toArray(), 0);
    return titles;
}

struct Sheet {
    DatasheetOutcome outcome;
    DatasheetDrawing drawing;
    QString file;
};

// The parameter is the number of the PDF engine, so each test below runs once per engine. The
// fixture is built anew for each run, and a setting changed in one test does not reach the next.
class Datasheets : public ::testing::TestWithParam<int> {
protected:
    Loaded data{Fixture};
    ReportOptions options;
    EditorSettings settings;
    QTemporaryDir folder;

    void SetUp() override { options.PaperSize = 2; } // A4

    // Draws one command into a file of the temporary folder and keeps the outcome, the record of
    // the drawing and the path together. For family commands a negative row asks for the family as
    // seen from the wife.
    Sheet make(DatasheetCommand command, Row current,
               const QString& name = QStringLiteral("sheet.pdf"))
    {
        Sheet sheet;
        sheet.file = folder.filePath(name);
        DatasheetOutput output;
        output.file = sheet.file;
        output.engine = GetParam();
        // The record is filled while the document is made; the pointer to it ends with this
        // function, before anyone reads the returned sheet.
        output.drawing = &sheet.drawing;
        sheet.outcome = MakeDatasheets(data.d, options, settings, command, current, output);
        return sheet;
    }

    // Every word the reader finds stands inside a box of its page, or inside a title, a
    // subtitle or "Continued..." as drawn; every text drawn in a box ends inside its cell.
    void expectEverythingInItsBox(const Sheet& sheet)
    {
        ASSERT_TRUE(sheet.outcome.written);
        EXPECT_TRUE(QpdfChecks(sheet.file));
        ASSERT_FALSE(sheet.drawing.boxes.empty());
        // The page width is not recorded, so it is worked out from a box: 575 wide plus 10 on
        // either side makes 595.
        const float w = sheet.drawing.boxes.front().width + 20; // boxes span 10 to W - 10
        EXPECT_NEAR(w, 595, 1);                                 // A4
        for (const DrawnText& t : sheet.drawing.texts) {
            // The right edge of each column, with a gap of 2 before the next. At a width of 595
            // the labels must end by 146.75, the second column by 325.25 and the rest by 585.
            const float right = t.column == 1   ? w * 0.25f - 2
                                : t.column == 2 ? w * 0.55f - 2
                                                : w - 10;
            EXPECT_LE(t.x + t.width, right + 0.5f)
                << t.text.toStdString() << " column " << t.column;
            EXPECT_GE(t.x, 10.0f);
        }
        const std::vector<Word> words = WordsOf(sheet.file);
        ASSERT_FALSE(words.empty());
        for (const Word& word : words) {
            // The boxes are tested with the edges of the word, but the titles with its centre, as
            // a reader's word box may stand a little above or below the drawn letters.
            const double cx = (word.xMin + word.xMax) / 2, cy = (word.yMin + word.yMax) / 2;
            bool inside = false;
            for (const DrawnBox& b : sheet.drawing.boxes) {
                // The whole word must fit into a single box of the same page, with half a point
                // allowed for rounding.
                if (b.page == word.page && word.xMin >= b.left - 0.5 &&
                    word.xMax <= b.left + b.width + 0.5 && word.yMin >= b.top - 0.5 &&
                    word.yMax <= b.top + b.height + 0.5) {
                    inside = true;
                    break;
                }
            }
            // Column 0 is the one whose texts stand outside the boxes. A word that already has its
            // box skips this search.
            for (const DrawnText& t : sheet.drawing.texts) {
                if (inside)
                    break;
                // The height of a line is taken as one text size above the baseline to a third
                // below it: for size 12, from 12 above to 4 below.
                inside = t.column == 0 && t.page == word.page && cx >= t.x - 1 &&
                         cx <= t.x + t.width + 1 && cy >= t.baseline - t.size &&
                         cy <= t.baseline + t.size / 3;
            }
            EXPECT_TRUE(inside) << "\"" << word.text.toStdString() << "\" on page " << word.page
                                << " at " << word.xMin << "," << word.yMin;
        }
    }
};

TEST_P(Datasheets, IndividualSheetHoldsEveryBoxInOrder)
{
    ASSERT_TRUE(data.ok);
    const Sheet sheet = make(DatasheetCommand::Individual, data.indi("I1"));
    expectEverythingInItsBox(sheet);
    EXPECT_EQ(Titles(sheet.drawing),
              QStringList{QStringLiteral("Individual Datasheet for John Smith")});
    // The order is part of the check: parents by birth, then adoptive and foster parents, the
    // person's events, and then each partner, with the children after the partner they belong to.
    EXPECT_EQ(Labels(sheet.drawing),
              (QStringList{"Father", "Mother", "Father (Adoptive)", "Mother (Adoptive)",
                           "Father (Foster)", "Mother (Foster)", "Birth", "Occupation", "Death",
                           "Burial", "Award", "Wife", "Son", "Daughter", "Child", "Partner"}));
    // The drawing's record could hold a text that never reached the file, so the contents are
    // looked up in what a reader extracts.
    const QString text = RunTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), sheet.file, QStringLiteral("-")});
    // The wide cell: the cause of a death, the TYPE text of a standard event, the value of an
    // other one; a parent's birth, a partner's marriage and each child's own birth, or the
    // placeholders.
    for (const char* shown :
         {"Pneumonia", "Churchyard", "Won the county fair", "Blacksmith", "12 March 1850",
          "Leeds, Yorkshire, England", "5 June 1874", "Mary Jones", "Tom Smith", "1875", "York",
          "Kate Black", "Adam Green", "Eve White", "Date", "Place"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(sheet.drawing.bookmarks.empty()); // a single sheet has no outline
    EXPECT_TRUE(OutlineOf(sheet.file).isEmpty());
    EXPECT_EQ(sheet.outcome.pages, 1);
}

TEST_P(Datasheets, BlankAndForcedBoxesFollowTheSettings)
{
    // One round of the test: a command on a person or family, the settings to change and the
    // labels that must come out, in drawing order.
    struct Case {
        const char* name;
        DatasheetCommand command;
        const char* id; // of the person or family
        std::function<void(EditorSettings&)> set;
        QStringList labels;
    };
    // The boxes a person gets when a form is left blank; they come back in the blank and the
    // extra-children cases.
    const QStringList blankPerson{"Birth", "Fact", "Fact", "Death"};
    const std::vector<Case> cases = {
        {"ann plain",
         DatasheetCommand::Individual,
         "I4",
         [](EditorSettings&) {},
         {"Father", "Mother", "Partner"}},
        {"ann forced birth and death",
         DatasheetCommand::Individual,
         "I4",
         [](EditorSettings& s) { s.DatasheetAddBirthDeath = 1; },
         {"Father", "Mother", "Birth", "Death", "Partner"}},
        {"ann blank facts and family",
         DatasheetCommand::Individual,
         "I4",
         [](EditorSettings& s) {
             // Together the two settings add two Fact boxes after the parents, and after the known
             // partner a blank one with two blank children.
             s.DatasheetIndiBlanks = 1;
             s.DatasheetIndiFamBlank = 1;
         },
         {"Father", "Mother", "Fact", "Fact", "Partner", "Husband/Partner", "Son/Daughter",
          "Son/Daughter"}},
        {"tags",
         DatasheetCommand::Individual,
         "I3",
         [](EditorSettings& s) {
             // Tags are drawn in the label column too, so each follows its label in the list:
             // Birth, BIRT, Death, DEAT.
             s.DatasheetEventTags = 1;
             s.DatasheetAddBirthDeath = 1;
         },
         {"Father", "Mother", "Birth", "BIRT", "Death", "DEAT", "Partner"}},
        {"blank individual", DatasheetCommand::BlankIndividual, "I1", [](EditorSettings&) {},
         blankPerson + QStringList{"Spouse/Partner", "Son/Daughter", "Son/Daughter"}},
        {"family plain",
         DatasheetCommand::Family,
         "F1",
         [](EditorSettings&) {},
         {"Husband", "Birth", "Death", "Wife", "Birth", "Marriage", "Son", "Birth", "Daughter",
          "Child"}},
        {"family forced and extra children", DatasheetCommand::Family, "F1",
         [](EditorSettings& s) {
             // Against the plain sheet of the same family, the husband's further events appear,
             // the wife and each child get a Death box though none is recorded, and two blank
             // children follow the known ones.
             s.DatasheetAddBMD = 1;
             s.DatasheetKidBlanks = 1;
             s.DatasheetFamIndiDetail = 1;
         },
         QStringList{"Husband", "Birth", "Occupation", "Death", "Burial", "Award",       "Wife",
                     "Birth",   "Death", "Marriage",   "Son",   "Birth",  "Death",       "Daughter",
                     "Birth",   "Death", "Child",      "Birth", "Death",  "Son/Daughter"} +
             blankPerson + QStringList{"Son/Daughter"} + blankPerson},
        {"family without marriage, forced",
         DatasheetCommand::Family,
         "F5",
         [](EditorSettings& s) { s.DatasheetAddBMD = 1; },
         {"Partner", "Birth", "Death", "Partner", "Birth", "Death", "Marriage"}},
        {"family of one partner",
         DatasheetCommand::Family,
         "F3",
         [](EditorSettings&) {},
         {"Partner", "Partner", "Birth", "Fact", "Fact", "Death", "Son", "Birth", "Death"}},
        {"blank family", DatasheetCommand::BlankFamily, "F1", [](EditorSettings&) {},
         QStringList{"Husband/Partner"} + blankPerson + QStringList{"Wife/Partner"} + blankPerson +
             QStringList{"Marriage", "Fact", "Fact", "Son/Daughter"} + blankPerson +
             QStringList{"Son/Daughter"} + blankPerson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults first, or the settings of one case would carry over into the labels
        // of the next.
        settings = EditorSettings();
        c.set(settings);
        // Persons and families are rows of different tables, so the command decides where the id
        // is looked up. The blank forms are given a row as well, but show nothing of it.
        const bool fam =
            c.command == DatasheetCommand::Family || c.command == DatasheetCommand::BlankFamily;
        const Sheet sheet = make(c.command, fam ? data.fam(c.id) : data.indi(c.id));
        ASSERT_TRUE(sheet.outcome.written);
        EXPECT_EQ(Labels(sheet.drawing), c.labels);
    }
}

TEST_P(Datasheets, BlankFormsAreTitledAndNamedAsForms)
{
    QTemporaryDir projectFolder;
    for (const auto& [command, title, file] :
         {std::tuple{DatasheetCommand::BlankIndividual,
                     QStringLiteral("Blank Individual Datasheet for ") + QString(40, u'_'),
                     QStringLiteral("Blank Individual Datasheet.pdf")},
          std::tuple{DatasheetCommand::BlankFamily,
                     QStringLiteral("Blank Family Datasheet for ") + QString(30, u'_') +
                         QStringLiteral(" + ") + QString(30, u'_'),
                     QStringLiteral("Blank Family Datasheet.pdf")}}) {
        DatasheetDrawing drawing;
        DatasheetOutput output;
        // A folder instead of a file: the name is then chosen by the command, which is what this
        // test looks at.
        output.folder = DatasheetFolder(projectFolder.path());
        output.engine = GetParam();
        output.drawing = &drawing;
        QString shown;
        // Called with the path of the document; below it must be the same path as the outcome's.
        output.showDocument = [&](const QString& path) { shown = path; };
        const DatasheetOutcome outcome =
            MakeDatasheets(data.d, options, settings, command, data.indi("I1"), output);
        ASSERT_TRUE(outcome.written);
        EXPECT_EQ(QFileInfo(outcome.file).fileName(), file);
        EXPECT_EQ(QFileInfo(outcome.file).absolutePath(),
                  QDir(projectFolder.path()).filePath(QStringLiteral("Datasheets")));
        EXPECT_EQ(shown, outcome.file);
        // The title has underscores to write on in place of a name, although a person was passed
        // as the current row.
        EXPECT_EQ(Titles(drawing), QStringList{title});
        EXPECT_TRUE(QpdfChecks(outcome.file));
    }
}

TEST_P(Datasheets, LandscapeSheetsLeaveTheReportsOrientation)
{
    settings.DatasheetLandscape = 1;
    options.LandscapePages = 0;
    // The report is set to the other engine and to portrait, the opposite of what the sheet uses,
    // so a setting that was not given back shows.
    options.PDFEngine = GetParam() == 0 ? 1 : 0;
    const Sheet sheet = make(DatasheetCommand::Family, data.fam("F1"));
    ASSERT_TRUE(sheet.outcome.written);
    // The reader's own page size, wide side first. The pattern allows 841 or 842 by 595 or 596, as
    // the engines may round A4 differently.
    EXPECT_TRUE(
        RunTool(QStringLiteral("pdfinfo"), {sheet.file})
            .contains(QRegularExpression(QStringLiteral("Page size: +84[12][.0-9]* x 59[56]"))));
    EXPECT_NEAR(sheet.drawing.boxes.front().width + 20, 842, 1);
    EXPECT_EQ(options.LandscapePages, 0);
    EXPECT_EQ(options.PDFEngine, GetParam() == 0 ? 1 : 0);
}

TEST_P(Datasheets, FamilySeenFromTheWifeNamesHerFirst)
{
    // The sign of the row carries the point of view: minus means seen from the wife.
    const Sheet sheet = make(DatasheetCommand::Family, -data.fam("F1"));
    ASSERT_TRUE(sheet.outcome.written);
    EXPECT_EQ(Titles(sheet.drawing),
              QStringList{QStringLiteral("Family Datasheet for ") +
                          GetHerFamName(data.d, data.fam("F1"), IdMode::Never)});
    // The boxes change places along with the title: the wife and her birth come before the husband
    // and his.
    EXPECT_EQ(Labels(sheet.drawing).mid(0, 4), (QStringList{"Wife", "Birth", "Husband", "Birth"}));
}

TEST_P(Datasheets, SetsHaveSubtitlesAndAnOutlineEntryPerSheet)
{
    // Two generations back and one forward: the person himself, 2 parents, 4 grandparents and 3
    // children make the 10 sheets counted below.
    settings.DatasheetIndiEarlier = 2;
    settings.DatasheetIndiLater = 1;
    const Sheet sheet = make(DatasheetCommand::IndividualSet, data.indi("I1"));
    expectEverythingInItsBox(sheet);
    const QStringList titles = Titles(sheet.drawing);
    // The first sheet has no subtitle. Each other one says how its person is related to someone on
    // an earlier sheet, a grandfather to the parent and not to the first person.
    const QStringList expected = {"Individual Datasheet for John Smith",
                                  "Individual Datasheet for Robert Smith",
                                  "(Father of John Smith)",
                                  "Individual Datasheet for Jane Brown",
                                  "(Mother of John Smith)",
                                  "Individual Datasheet for George Smith",
                                  "(Father of Robert Smith)",
                                  "Individual Datasheet for Alice Hill",
                                  "(Mother of Robert Smith)",
                                  "Individual Datasheet for Henry Brown",
                                  "(Father of Jane Brown)",
                                  "Individual Datasheet for Rose Lane",
                                  "(Mother of Jane Brown)",
                                  "Individual Datasheet for Tom Smith",
                                  "(Son of John Smith)",
                                  "Individual Datasheet for Ann Smith",
                                  "(Daughter of John Smith)",
                                  "Individual Datasheet for Pat Smith",
                                  "(Child of John Smith)"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(sheet.outcome.sheets, 10);
    // The expected outline comes from the titles: the first stands at the top, all others one
    // level below it, and subtitles, known by their bracket, have no entry.
    QStringList outline;
    for (const QString& t : titles)
        if (!t.startsWith(u'('))
            outline << (outline.isEmpty() ? t : u'>' + t);
    EXPECT_EQ(OutlineOf(sheet.file), outline);
    // One fewer than there are sheets, though the outline in the file has ten entries.
    EXPECT_EQ(sheet.drawing.bookmarks.size(), 9u);
}

TEST_P(Datasheets, FamilySetShowsADaughtersFamilyFromHer)
{
    settings.DatasheetFamEarlier = 1;
    settings.DatasheetFamLater = 1;
    const Sheet sheet = make(DatasheetCommand::FamilySet, data.fam("F1"));
    expectEverythingInItsBox(sheet);
    const QString parents = GetFamName(data.d, data.fam("F1"), IdMode::Never);
    // The daughter's family is the one named with GetHerFamName, as her sheet is drawn from her
    // side; the son's keeps the usual order.
    EXPECT_EQ(Titles(sheet.drawing),
              (QStringList{QStringLiteral("Family Datasheet for ") + parents,
                           QStringLiteral("Family Datasheet for ") +
                               GetFamName(data.d, data.fam("F2"), IdMode::Never),
                           QStringLiteral("(Parents of John Smith)"),
                           QStringLiteral("Family Datasheet for ") +
                               GetFamName(data.d, data.fam("F30"), IdMode::Never),
                           QStringLiteral("(Son of ") + parents + u')',
                           QStringLiteral("Family Datasheet for ") +
                               GetHerFamName(data.d, data.fam("F31"), IdMode::Never),
                           QStringLiteral("(Daughter of ") + parents + u')'}));
}

TEST_P(Datasheets, LongSheetsContinueOnFurtherPagesInsideTheirBoxes)
{
    // 200 events, 40 partners, 300 children, names and places of 300 characters.
    QTemporaryDir dir;
    const QString ged = dir.filePath(QStringLiteral("big.ged"));
    // The long runs of one letter have no place to break, the hardest case for fitting a text into
    // its cell.
    QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME ") +
                   QString(150, u'N') + u' ' + QString(143, u'M') +
                   QStringLiteral(" /Long/\n1 SEX M\n");
    // Each place ends in its own number: 296 letters and the digits 1000 to 1199 make 300
    // characters, and no two places are alike.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("1 EVEN %1\n2 TYPE Event %2\n2 DATE %3\n2 PLAC %4\n")
                    .arg(QString(300, u'v'))
                    .arg(i)
                    .arg(1800 + i)
                    .arg(QString(296, u'p') + QString::number(1000 + i));
    for (int f = 1; f <= 40; ++f)
        text += QStringLiteral("1 FAMS @F%1@\n").arg(f);
    for (int f = 1; f <= 40; ++f) {
        text += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I1@\n1 WIFE @W%1@\n").arg(f);
        // The first family alone has children, so its boxes must run over page ends in the middle
        // of a family.
        if (f == 1)
            for (int c = 1; c <= 300; ++c)
                text += QStringLiteral("1 CHIL @C%1@\n").arg(c);
        text += QStringLiteral("0 @W%1@ INDI\n1 NAME Wife%1 /%2/\n1 SEX F\n1 FAMS @F%1@\n")
                    .arg(f)
                    .arg(QString(280, u'w'));
    }
    for (int c = 1; c <= 300; ++c)
        text +=
            QStringLiteral("0 @C%1@ INDI\n1 NAME Child%1 /Long/\n1 SEX F\n1 FAMC @F1@\n").arg(c);
    text += QStringLiteral("0 TRLR\n");
    QFile file(ged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closed before it is read, since text still in the buffer would be missing from the file.
    file.close();

    Loaded big(ged);
    ASSERT_TRUE(big.ok);
    // Put together by hand, because make() draws from the fixture's own data and not from the file
    // written here.
    Sheet sheet;
    sheet.file = folder.filePath(QStringLiteral("big.pdf"));
    DatasheetOutput output;
    output.file = sheet.file;
    output.engine = GetParam();
    output.drawing = &sheet.drawing;
    sheet.outcome = MakeDatasheets(big.d, options, settings, DatasheetCommand::Individual,
                                   big.indi("I1"), output);
    expectEverythingInItsBox(sheet);
    EXPECT_GE(sheet.outcome.pages, 19);
    // Each further page is headed by the title and its number; every page but the last ends
    // with "Continued..." under its last box; no box runs off its page.
    const QStringList titles = Titles(sheet.drawing);
    // A document of n pages is continued n - 1 times; the last page must not promise another.
    EXPECT_EQ(titles.count(QStringLiteral("Continued...")), sheet.outcome.pages - 1);
    // In drawing order the titles begin with the heading of page 1, then its "Continued...", then
    // the heading of page 2 at index 2.
    EXPECT_TRUE(titles.at(2).endsWith(QStringLiteral(" (page 2)"))) << titles.at(2).toStdString();
    // Boxes must end at 820 or above, which keeps 22 points free at the foot of an A4 page.
    for (const DrawnBox& b : sheet.drawing.boxes)
        EXPECT_LE(b.top + b.height, 842 - 2 * 11);
}

// Runs every test of the class with engine 1 and engine 0. The engine's name becomes part of the
// test's name, where GoogleTest allows letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(BothEngines, Datasheets, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Builtin")
                                                    : std::string("Multilingual");
                         });

TEST(DatasheetLabels, SpouseTypeAndParentType)
{
    Loaded data(Fixture);
    ASSERT_TRUE(data.ok);
    ReportOptions options;
    EditorSettings settings;
    // Nothing is drawn in this test; the document is there because the sheets cannot be built
    // without one.
    DatasheetDocument document(data.context, options, settings, {});
    DatasheetSheets sheets(data.d, document);
    struct Case {
        const char* partner;
        const char* family;
        const char* label;
    };
    // Husband and Wife need both a marriage and two different recorded sexes. Spouse is for a
    // marriage where neither sex is known, and everything else is Partner.
    for (const Case& c : std::vector<Case>{
             {"I2", "F1", "Wife"}, // married man and woman
             {"I1", "F1", "Husband"},
             {"I10", "F5", "Partner"},  // recorded as not married
             {"I33", "F31", "Partner"}, // married status not recorded
             {"I12", "F10", "Spouse"},  // married, neither sex recorded
             {"I14", "F11", "Partner"}, // married, the same sex
             {"I15", "F12", "Partner"}, // the husband's sex not recorded, the partner's is
             {"I15", "F13", "Partner"}, // one partner only
         }) {
        EXPECT_EQ(sheets.GetSpouseType(data.indi(c.partner), data.fam(c.family)),
                  QString::fromLatin1(c.label))
            << c.partner << " in " << c.family;
    }
    // The texts start with a space because they are put straight after a label, as in "Father
    // (Adoptive)". Types 1 and 4 add nothing.
    EXPECT_EQ(sheets.GetParentType(0), QStringLiteral(" (Adoptive)"));
    EXPECT_EQ(sheets.GetParentType(1), QString());
    EXPECT_EQ(sheets.GetParentType(2), QStringLiteral(" (Foster)"));
    EXPECT_EQ(sheets.GetParentType(3), QStringLiteral(" (Sealed)"));
    EXPECT_EQ(sheets.GetParentType(4), QString());
}

TEST(DatasheetSets, WalkGenerationByGenerationWithoutEndlessLoops)
{
    Loaded data(Fixture);
    ASSERT_TRUE(data.ok);
    // Reduces the entries to their rows for comparison; the sign stays, so a family seen from the
    // wife is still told apart.
    auto rowsOf = [](const std::vector<DatasheetSetEntry>& entries) {
        std::vector<Row> rows;
        for (const DatasheetSetEntry& e : entries)
            rows.push_back(e.row);
        return rows;
    };
    // Parents through the first child link only; no generations asked, none walked.
    EXPECT_EQ(rowsOf(IndividualSetEntries(data.d, data.indi("I1"), 1, 0)),
              (std::vector<Row>{data.indi("I5"), data.indi("I6")}));
    // Zero in both directions leaves the set empty: the person asked about is not an entry
    // himself.
    EXPECT_TRUE(IndividualSetEntries(data.d, data.indi("I1"), 0, 0).empty());
    // "All" walks until a generation adds nobody; a person recorded as his own grandfather is
    // not walked again.
    EXPECT_EQ(rowsOf(IndividualSetEntries(data.d, data.indi("I1"), 11, 0)).size(), 6u);
    // The walks back and forward are separate, so the one person who is both his parent and his
    // child is listed once from each, and neither walk comes round to the start.
    EXPECT_EQ(rowsOf(IndividualSetEntries(data.d, data.indi("I40"), 11, 11)),
              (std::vector<Row>{data.indi("I41"), data.indi("I41")}));
    // The family set: the partners' families of origin, then the children's own families, a
    // daughter's seen from her.
    const std::vector<DatasheetSetEntry> families = FamilySetEntries(data.d, data.fam("F1"), 1, 1);
    // The minus marks the daughter's family, the same sign that MakeDatasheets takes for the
    // current row.
    EXPECT_EQ(rowsOf(families),
              (std::vector<Row>{data.fam("F2"), data.fam("F30"), -data.fam("F31")}));
    const QString parents = GetFamName(data.d, data.fam("F1"), IdMode::Never);
    // The subtitles have no brackets here; those on the sheets are added when the entry is drawn.
    EXPECT_EQ(families[0].subtitle, QStringLiteral("Parents of John Smith"));
    EXPECT_EQ(families[1].subtitle, QStringLiteral("Son of ") + parents);
    EXPECT_EQ(families[2].subtitle, QStringLiteral("Daughter of ") + parents);
}

// A chain of generations of one child each, and an ancestry whose two lines meet again in
// every generation (siblings married, fifteen generations deep).
QString WriteGenerations(const QString& path, int chain, int collapse)
{
    QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n");
    // Person i is a child in family i - 1 and the husband in family i. The first has no parents
    // and the last no family of his own, so no link points to a family that is not written.
    for (int i = 1; i <= chain; ++i) {
        text += QStringLiteral("0 @I%1@ INDI\n1 NAME Gen%1 /Chain/\n1 SEX M\n").arg(i);
        if (i > 1)
            text += QStringLiteral("1 FAMC @F%1@\n").arg(i - 1);
        if (i < chain)
            text += QStringLiteral("1 FAMS @F%1@\n").arg(i);
    }
    // One family fewer than there are persons: a chain of 3 has F1 with child I2 and F2 with child
    // I3.
    for (int i = 1; i < chain; ++i)
        text += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%1@\n1 CHIL @I%2@\n").arg(i).arg(i + 1);
    // Couple g (husband H<g>, wife W<g>) are both children of couple g + 1.
    for (int g = 1; g <= collapse; ++g) {
        // Both partners name the same parents, couple g + 1. The file grows by two persons a
        // generation, while the lines of ancestry through them double.
        for (const char* who : {"H", "W"}) {
            text +=
                QStringLiteral("0 @%1%2@ INDI\n1 NAME %1%2 /Collapse/\n1 SEX %3\n1 FAMS @G%2@\n")
                    .arg(QLatin1String(who))
                    .arg(g)
                    .arg(QLatin1String(*who == 'H' ? "M" : "F"));
            if (g < collapse)
                text += QStringLiteral("1 FAMC @G%1@\n").arg(g + 1);
        }
        text += QStringLiteral("0 @G%1@ FAM\n1 HUSB @H%1@\n1 WIFE @W%1@\n").arg(g);
        // Couple 1 is where the ancestry starts, with P1 as its child; every couple above it has
        // the couple below as its children.
        text += g > 1 ? QStringLiteral("1 CHIL @H%1@\n1 CHIL @W%1@\n").arg(g - 1)
                      : QStringLiteral("1 CHIL @P1@\n");
    }
    text += QStringLiteral("0 @P1@ INDI\n1 NAME Child /Collapse/\n1 FAMC @G1@\n0 TRLR\n");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

TEST(DatasheetSets, ThousandsOfGenerationsAndRefusedSets)
{
    QTemporaryDir dir;
    // Sixteen couples are 32 persons, but counted along every line they give 2 + 4 + ... + 65,536
    // = 131,070 entries, far more than the refusal's 32,767.
    Loaded data(WriteGenerations(dir.filePath(QStringLiteral("generations.ged")), 10000, 16));
    ASSERT_TRUE(data.ok);
    ReportOptions options;
    options.LandscapePages = 0;
    options.PDFEngine = 0;
    EditorSettings settings;
    settings.DatasheetIndiEarlier = 0;
    // Eleven stands for all generations, not for eleven of them; the chain is followed to its end.
    settings.DatasheetIndiLater = 11;

    // 9,999 generations of descendants, each sheet of its own.
    DatasheetOutput output;
    output.file = dir.filePath(QStringLiteral("chain.pdf"));
    output.engine = 0;
    const DatasheetOutcome chain = MakeDatasheets(
        data.d, options, settings, DatasheetCommand::IndividualSet, data.indi("I1"), output);
    ASSERT_TRUE(chain.written);
    // The 9,999 descendants and the person the set starts from.
    EXPECT_EQ(chain.sheets, 10000);
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {output.file})
                    .contains(QRegularExpression(QStringLiteral("Pages: +10000\n"))));

    // An ancestry that doubles in every generation is refused before anything is drawn, the
    // report settings as they were, an earlier file of the name kept.
    settings.DatasheetIndiEarlier = 11;
    settings.DatasheetIndiLater = 0;
    output.file = dir.filePath(QStringLiteral("refused.pdf"));
    {
        // In a block of its own, so that the file is closed and its text written out before the
        // set is asked for.
        QFile earlier(output.file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    options.PDFEngine = 0;
    // Landscape for the report and portrait for the sheets, so that a borrowed orientation left
    // behind would be noticed.
    options.LandscapePages = 1;
    settings.DatasheetLandscape = 0;
    const bool processActive = data.context.flags().processActive;
    const DatasheetOutcome refused =
        MakeDatasheets(data.d, options, settings, DatasheetCommand::IndividualSet,
                       data.store.GetITableInd(u"P1"), output);
    EXPECT_FALSE(refused.written);
    // The refusal has to tell the user the limit, not just that the set was turned down.
    EXPECT_TRUE(refused.refusal.contains(QStringLiteral("32767"))) << refused.refusal.toStdString();
    EXPECT_EQ(options.PDFEngine, 0);
    EXPECT_EQ(options.LandscapePages, 1);
    EXPECT_EQ(data.context.flags().processActive, processActive);
    // Read back from the disk: a document begun and then dropped would already have emptied or
    // replaced the earlier file.
    QFile earlier(output.file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

// Whatever ends a document (a close after an error, a set dropped half drawn, a file that
// cannot be begun), the report settings it borrowed are given back and no document is left.
TEST(DatasheetDocumentRun, GivesTheSettingsBackOnEveryPath)
{
    Loaded data(Fixture);
    ASSERT_TRUE(data.ok);
    QTemporaryDir dir;
    EditorSettings settings;
    settings.DatasheetLandscape = 1;
    // Path 0 closes after an error, path 1 leaves without closing, and path 2 cannot begin because
    // its folder does not exist.
    for (int path = 0; path < 3; ++path) {
        SCOPED_TRACE(path);
        ReportOptions options;
        options.PDFEngine = 0;
        options.LandscapePages = 0;
        // The loaded data is shared by the three rounds, so the flag is put back to a known state
        // before each.
        data.context.flags().processActive = false;
        DatasheetOutput output;
        output.file = path == 2 ? dir.filePath(QStringLiteral("no/such/folder/x.pdf"))
                                : dir.filePath(QStringLiteral("x%1.pdf").arg(path));
        // The engine and the orientation both differ from the report's, so that borrowing and
        // giving back can each be seen.
        output.engine = 1;
        {
            // The block ends the document's life before the checks after it. On path 1 nothing
            // calls CloseWorksheet, so giving the settings back is left to the destructor.
            DatasheetDocument document(data.context, options, settings, output);
            DatasheetSheets sheets(data.d, document);
            // As part of a set, the document stays open after its first sheet; the checks that the
            // settings are still borrowed depend on that.
            document.MultiSheets = true;
            sheets.CreateIndiWorksheet(data.indi("I1"), QString());
            // On path 2 no document was begun, so there is no borrowed state to look at inside the
            // block.
            if (path != 2) {
                EXPECT_EQ(options.PDFEngine, 1);
                EXPECT_EQ(options.LandscapePages, 1);
                EXPECT_TRUE(data.context.flags().processActive);
            }
            if (path == 0) {
                data.context.errorReporter().report(5, QStringLiteral("Injected"),
                                                    QStringLiteral("Test:Step"), 0);
                // An error reported while the document was open makes closing it answer that
                // nothing was written.
                EXPECT_FALSE(document.CloseWorksheet().written);
            }
        }
        EXPECT_EQ(options.PDFEngine, 0);
        EXPECT_EQ(options.LandscapePages, 0);
        EXPECT_FALSE(data.context.flags().processActive);
        EXPECT_FALSE(QFileInfo::exists(output.file));
        // Hidden files are listed too, so a half-written working file left in the folder would
        // fail the test as well as a finished one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
} // namespace rw
