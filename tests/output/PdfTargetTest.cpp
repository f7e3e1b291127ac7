// Both PDF back ends, driven through the output layer and read back with the readers people
// use: qpdf --check and its JSON, pdffonts and pdftotext.
#include "../core/RecordingShell.h"
#include "ScriptedSeries.h"
#include "support/FaultInjection.h"
#include "support/FlatJpeg.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/LettersNotShown.h"
#include "output/MadeOutput.h"
#include "output/OutputSettings.h"
#include "output/pdf/PdfTarget.h"
#include "output/pdf/QuirePdfTarget.h"
#include "output/pdf/ShapedPdfTarget.h"
#include "pdf/QuirePDF.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <thread>

namespace rw {
namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
};

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

QString PdfText(const QString& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).out;
}

// Where the links and outline entries of a file lead: for each, the page it stands on (links)
// or was made on, and the page its destination opens, from qpdf's JSON.
struct Jump {
    int from = 0; // pages count from 1
    int to = 0;
    QString title; // of an outline entry
};

struct Navigation {
    std::vector<Jump> links;
    std::vector<Jump> outline;
};

Navigation ReadNavigation(const QString& pdf)
{
    const QJsonObject json =
        QJsonDocument::fromJson(
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), pdf}).out.toUtf8())
            .object();
    QJsonObject objects;
    for (const QJsonValue& part : json.value(QStringLiteral("qpdf")).toArray()) {
        const QJsonObject some = part.toObject();
        for (auto it = some.begin(); it != some.end(); ++it)
            objects.insert(it.key(), it.value());
    }
    auto deref = [&](const QJsonValue& v) {
        if (v.isString() && v.toString().endsWith(QLatin1String(" R")))
            return objects.value(QStringLiteral("obj:") + v.toString())
                .toObject()
                .value(QStringLiteral("value"));
        return v;
    };
    QStringList pageObjects;
    for (const QJsonValue& page : json.value(QStringLiteral("pages")).toArray())
        pageObjects.append(page.toObject().value(QStringLiteral("object")).toString());

    QJsonObject root;
    for (const QJsonValue& v : objects) {
        const QJsonObject value = v.toObject().value(QStringLiteral("value")).toObject();
        if (value.value(QStringLiteral("/Type")).toString() == QLatin1String("/Catalog"))
            root = value;
    }
    const QJsonObject dests = deref(root.value(QStringLiteral("/Dests"))).toObject();
    auto pageOfDest = [&](QJsonValue dest) {
        if (dest.isString() && dest.toString().startsWith(u'/'))
            dest = deref(dests.value(dest.toString()));
        dest = deref(dest);
        const QJsonArray array = dest.toArray();
        return array.isEmpty() ? 0 : int(pageObjects.indexOf(array.at(0).toString())) + 1;
    };

    Navigation nav;
    for (int p = 0; p < pageObjects.size(); ++p) {
        const QJsonObject page = deref(pageObjects[p]).toObject();
        for (const QJsonValue& a : deref(page.value(QStringLiteral("/Annots"))).toArray()) {
            const QJsonObject annot = deref(a).toObject();
            if (annot.value(QStringLiteral("/Subtype")).toString() != QLatin1String("/Link") ||
                !annot.contains(QStringLiteral("/Dest")))
                continue;
            nav.links.push_back({p + 1, pageOfDest(annot.value(QStringLiteral("/Dest"))), {}});
        }
    }
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& entries) {
        for (const QJsonValue& e : entries) {
            const QJsonObject entry = e.toObject();
            nav.outline.push_back({0, entry.value(QStringLiteral("destpageposfrom1")).toInt(),
                                   entry.value(QStringLiteral("title")).toString()});
            walk(entry.value(QStringLiteral("kids")).toArray());
        }
    };
    walk(json.value(QStringLiteral("outlines")).toArray());
    return nav;
}

// The names of the fixture report, in the order they are printed.
const QStringList FixtureNames = {
    QStringLiteral("Νικόλαος Παπαδόπουλος"),
    QStringLiteral("Ирина Соколова"),
    QStringLiteral("דוד כהן"),
    QStringLiteral("Antonín Dvořák"),
    QStringLiteral("Růžena Šťastná"),
};
const QStringList CzechNames = {QStringLiteral("Antonín Dvořák"), QStringLiteral("Růžena Šťastná"),
                                QStringLiteral("Jiří Žďárský")};

// One run's folder, shell, context and settings.
struct RunSetup {
    RunSetup()
    {
        context.setShell(shell);
        context.flags().processActive = true;
    }
    QTemporaryDir folder;
    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
};

class PdfTargetTest : public ::testing::TestWithParam<int> {
protected:
    PdfTargetTest()
    {
        settings.pdf.engine = qint16(GetParam());
        settings.pdf.embedFonts = true;
        settings.pdf.compress = true;
        settings.page.paperSize = 2;
    }

    QString pdfPath() const { return folder.filePath(QStringLiteral("report.pdf")); }

    // The user's report of the same name from an earlier run.
    static void WriteEarlierReport(QFile& earlier)
    {
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier report");
        earlier.close();
    }

    PdfDocumentSettings documentSettings(bool centralEuropean = false)
    {
        return PdfSettingsFrom(settings, pdfPath(), QStringLiteral("Family Report"),
                               centralEuropean);
    }

    // A small report of two pages: each person's line on page 1 links to the person's entry on
    // page 2, which has a destination and an outline entry; page 1 has its own outline entry.
    void WriteFixture(PdfTarget& target, const QStringList& names)
    {
        AttPrimitives out(context, settings, target);
        out.state().PDFHyperlinks = true;
        target.beginDocument();
        out.AttSetFont(QStringLiteral("Times New Roman"));
        out.AttSetFontSize(12);
        target.addBookmark(QStringLiteral("Index of Persons"), 1, 72);
        out.AttSetCurrentY(72);
        for (int i = 0; i < names.size(); ++i) {
            out.AttSetCurrentX(72);
            out.AttActionPrintOut(LinkStartMark + QStringLiteral("I%1").arg(i + 1) + LinkTextMark +
                                  names[i] + LinkEndMark);
        }
        out.AttActionNewpage();
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontBold(true);
        out.AttSetCurrentY(72);
        target.addBookmark(QStringLiteral("Persons"), 1, 72);
        for (int i = 0; i < names.size(); ++i) {
            target.defineDestination(QStringLiteral("I.%1").arg(i + 1), out.state().PDFCurrentY);
            target.addBookmark(names[i], 2, out.state().PDFCurrentY);
            out.AttSetCurrentX(72);
            out.AttActionPrintOut(names[i]);
        }
        out.AttActionEndDoc();
    }

    RunSetup run;
    QTemporaryDir& folder = run.folder;
    test::RecordingShell& shell = run.shell;
    RunContext& context = run.context;
    OutputSettings& settings = run.settings;
};

// Both back ends: a well-formed file, the text in order, the line art where it belongs.
TEST_P(PdfTargetTest, ScriptedSeriesMakesAWellFormedFileWithItsTextInOrder)
{
    {
        auto target = MakePdfTarget(GetParam(), documentSettings());
        AttPrimitives out(context, settings, *target);
        target->beginDocument();
        test::RunScriptedSeries(out, 1);
    }
    ASSERT_TRUE(shell.messages.empty()) << shell.messages[0].text.toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath()}).exitCode, 0);
    const QString text = PdfText(pdfPath());
    qsizetype at = 0;
    for (const char* expected : {"Rootweave Family Report", "Anna Berg", "Children",
                                 "Indented paragraph", "Page 1", "\f", "Second page"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        ASSERT_GE(found, 0) << expected << " in order in:\n" << text.toStdString();
        at = found;
    }
    EXPECT_EQ(RunTool(QStringLiteral("pdfinfo"), {pdfPath()})
                  .out.contains(QLatin1String("Pages:           2")),
              true);
    if (GetParam() == 0) {
        // Compression on: the pages' contents are Deflate streams (qpdf --check inflates them).
        QFile file(pdfPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        EXPECT_TRUE(raw.contains("/Filter [/FlateDecode ]"));
        EXPECT_FALSE(raw.contains("/LZWDecode"));
    }
}

// Fonts embedded, every name in the text, every link and outline entry leading to the page of
// its entry.
TEST_P(PdfTargetTest, FixtureReportEmbedsLiberationAndItsJumpsLand)
{
    // Back end 0 sets text from left to right: it gets every name but the Hebrew one.
    const QStringList names = GetParam() == 0
                                  ? QStringList{QStringLiteral("Anna Berg"), FixtureNames[0],
                                                FixtureNames[1], FixtureNames[3], FixtureNames[4]}
                                  : FixtureNames;
    auto target = MakePdfTarget(GetParam(), documentSettings());
    WriteFixture(*target, names);
    ASSERT_TRUE(shell.messages.empty()) << shell.messages[0].text.toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath()}).exitCode, 0);

    const QString fonts = RunTool(QStringLiteral("pdffonts"), {pdfPath()}).out;
    for (const char* family : {"LiberationSerif", "LiberationSansBold"}) {
        bool embedded = false;
        for (QString line : fonts.split(u'\n'))
            if (line.remove(u'-').contains(QLatin1String(family)) &&
                line.contains(QLatin1String(" yes ")))
                embedded = true;
        EXPECT_TRUE(embedded) << family << " embedded in:\n" << fonts.toStdString();
    }

    const QString text = PdfText(pdfPath());
    const qsizetype secondPage = text.indexOf(u'\f');
    for (const QString& name : names) {
        EXPECT_GE(text.indexOf(name), 0) << name.toStdString() << " in:\n" << text.toStdString();
        EXPECT_GT(text.indexOf(name, secondPage), secondPage) << name.toStdString();
    }

    const Navigation nav = ReadNavigation(pdfPath());
    ASSERT_EQ(nav.links.size(), size_t(names.size()));
    for (const Jump& link : nav.links) {
        EXPECT_EQ(link.from, 1);
        EXPECT_EQ(link.to, 2);
    }
    // The document's own entry, then the report's.
    ASSERT_EQ(nav.outline.size(), size_t(names.size() + 3));
    EXPECT_EQ(nav.outline[0].title, QStringLiteral("Family Report"));
    EXPECT_EQ(nav.outline[1].title, QStringLiteral("Index of Persons"));
    EXPECT_EQ(nav.outline[0].to, 1);
    EXPECT_EQ(nav.outline[1].to, 1);
    for (size_t i = 2; i < nav.outline.size(); ++i)
        EXPECT_EQ(nav.outline[i].to, 2) << nav.outline[i].title.toStdString();
    EXPECT_EQ(nav.outline[3].title, names[0]);

    // Poppler's readers find the same destinations (under the writer's names), each on the
    // second page.
    const QString dests =
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-dests"), pdfPath()}).out;
    for (int i = 1; i <= names.size(); ++i)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ +2 .*[\"_]I\\.%1\"$").arg(i),
                                       QRegularExpression::MultilineOption)
                        .match(dests)
                        .hasMatch())
            << i << " in:\n"
            << dests.toStdString();
}

// A run that fails or is cancelled leaves the earlier report as it was and nothing beside it.
TEST_P(PdfTargetTest, AnAbandonedReportLeavesTheEarlierFileUntouched)
{
    QFile earlier(pdfPath());
    WriteEarlierReport(earlier);
    {
        auto target = MakePdfTarget(GetParam(), documentSettings());
        AttPrimitives out(context, settings, *target);
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("half a report"));
        context.flags().processActive = false; // cancelled
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier report"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Abandoned without an end (the error reporter gives up), or never finished at all.
    {
        auto target = MakePdfTarget(GetParam(), documentSettings());
        target->beginDocument();
        target->abandonDocument();
        auto another = MakePdfTarget(GetParam(), documentSettings());
        another->beginDocument();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The error reporter kills the document when a second error comes, and the section that met it
// may go on drawing before the run sees that it ended: what it draws goes nowhere, the
// earlier report stays, and the end writes nothing.
TEST_P(PdfTargetTest, AKilledDocumentTakesWhatTheReportStillDraws)
{
    QFile earlier(pdfPath());
    WriteEarlierReport(earlier);
    const QString picture = folder.filePath(QStringLiteral("farm.jpg"));
    test::WriteFlatJpeg(picture, 40, 30);
    {
        auto target = MakePdfTarget(GetParam(), documentSettings());
        AttPrimitives out(context, settings, *target);
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("before the error"));
        out.AttActionKillDoc();
        out.AttSetFont(QStringLiteral("Times New Roman"));
        out.AttSetFontSize(7);
        out.AttSetFontBold(true);
        out.AttActionPrintOut(QStringLiteral("after the error, a line longer than a phrase is, "
                                             "so that it is drawn as a line of its own"));
        out.AttActionPrintOutNoLF(QStringLiteral("Anna"));
        out.AttActionDrawBox(72, 72, 144, 108);
        out.AttActionDrawHorLine(72, 120, 144);
        out.PrintPicture(picture, 72, 200, 40, 30);
        out.AttActionNewpage();
        out.AttActionPrintOut(QStringLiteral("on a page of its own"));
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier report"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // and farm.jpg
}

// A folder that is not there: a clear message, and no file.
TEST_P(PdfTargetTest, AFileThatCannotBeCreatedStopsWithAClearMessage)
{
    const QString missing = folder.filePath(QStringLiteral("no such folder/report.pdf"));
    auto target = MakePdfTarget(GetParam(), PdfSettingsFrom(settings, missing, {}, false));
    try {
        target->beginDocument();
        FAIL() << "no error";
    } catch (const OutputLost& e) {
        EXPECT_TRUE(e.description().contains(missing)) << e.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

// A folder that fills up while the document is written: a clear message, the earlier report as
// it was, and nothing of the new one left.
TEST_P(PdfTargetTest, AFullFolderLeavesTheEarlierReportAndNoHalfFile)
{
    settings.pdf.compress = false;
    QFile earlier(pdfPath());
    WriteEarlierReport(earlier);
    auto target = MakePdfTarget(GetParam(), documentSettings());
    AttPrimitives out(context, settings, *target);
    target->beginDocument();
    out.AttSetFont(QStringLiteral("Arial"));
    out.AttSetFontSize(10);
    for (int page = 0; page < 20; ++page) {
        out.AttSetCurrentY(60);
        for (int line = 0; line < 50; ++line) {
            out.AttSetCurrentX(60);
            out.AttActionPrintOut(
                QStringLiteral("Line %1 of page %2 of a long report.").arg(line).arg(page));
        }
        out.AttActionNewpage();
    }
    {
        const testing::FileSizeLimit full(16 * 1024);
        out.AttActionEndDoc();
    }
    EXPECT_FALSE(context.flags().processActive);
    ASSERT_FALSE(shell.messages.empty());
    EXPECT_TRUE(shell.messages.back().text.contains(pdfPath()))
        << shell.messages.back().text.toStdString();
    if (GetParam() == 0) { // the size limit, told apart from a full disk
        EXPECT_TRUE(shell.messages.back().text.contains(QLatin1String("larger than the system")))
            << shell.messages.back().text.toStdString();
    }
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier report"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Protection restricts viewers to printing, with a key of each document's own.
TEST_P(PdfTargetTest, ProtectedDocumentsAllowPrintingAndShareNoIdentifier)
{
    settings.pdf.protect = true;
    QStringList ids;
    for (const QString& name : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}) {
        const QString path = folder.filePath(name);
        auto target = MakePdfTarget(GetParam(), PdfSettingsFrom(settings, path, {}, false));
        AttPrimitives out(context, settings, *target);
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("Protected text"));
        out.AttActionEndDoc();
        const QString encryption =
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), path}).out;
        EXPECT_TRUE(encryption.contains(QLatin1String("print low resolution: allowed")))
            << encryption.toStdString();
        EXPECT_TRUE(encryption.contains(QLatin1String("modify other: not allowed")))
            << encryption.toStdString();
        EXPECT_TRUE(PdfText(path).contains(QLatin1String("Protected text")));
        const QJsonObject trailer =
            QJsonDocument::fromJson(
                RunTool(QStringLiteral("qpdf"),
                        {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), path})
                    .out.toUtf8())
                .object();
        ids.append(QString::fromUtf8(QJsonDocument(trailer).toJson())
                       .section(QStringLiteral("\"/ID\""), 1)
                       .left(80));
    }
    ASSERT_FALSE(ids[0].isEmpty());
    EXPECT_NE(ids[0], ids[1]);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, PdfTargetTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Writer") : std::string("Shaped");
                         });

// Back end 1 shapes every script: each line reads back in its reading order, right-to-left
// letters, joined Arabic forms, ligatures and letters with marks laid over them too.
TEST(ShapedPdfTarget, EveryScriptReadsBackInReadingOrder)
{
    RunSetup run;
    auto& [folder, shell, context, settings] = run;
    settings.pdf.engine = 1;
    const QString path = folder.filePath(QStringLiteral("scripts.pdf"));
    // Each name amid left-to-right text (where a reader orders the parts of a line by its own
    // lights), and lines of one script each.
    QStringList mixed;
    for (const QString& name : FixtureNames)
        mixed.append(QStringLiteral("born ") + name + QStringLiteral(" 1901"));
    const QStringList lines = {
        QStringLiteral("דוד בן אברהם כהן"),                  // right to left alone
        QStringLiteral("عبد الله بن سلام"),                  // joined forms, lam-alef ligature
        QStringLiteral("office of the fifth official"),      // Latin ligatures
        QStringLiteral("Jose\u0301 Mari\u0301a Nu\u0303ez"), // marks after their letters
        QStringLiteral("n\uFE20o\uFE20t\uFE20u\uFE20v\uFE20w\uFE20x\uFE20"), // marks set high
    };
    {
        auto target = MakePdfTarget(1, PdfSettingsFrom(settings, path, {}, false));
        AttPrimitives out(context, settings, *target);
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Times New Roman"));
        out.AttSetFontSize(12);
        out.AttSetCurrentY(72);
        // Twice: the second time the glyphs' letters are known, and the lines are kept.
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& line : mixed + lines) {
                out.AttSetCurrentX(72);
                out.AttActionPrintOut(line);
            }
        }
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(shell.messages.empty());
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    // Read as a search reads it: joined forms as their letters, without the marks of direction
    // the reader adds around right-to-left text.
    const auto searched = [](QString text) {
        text.removeIf([](QChar c) { return c.unicode() >= 0x202A && c.unicode() <= 0x202E; });
        return text.normalized(QString::NormalizationForm_KC);
    };
    const QString text = searched(PdfText(path));
    for (const QString& name : FixtureNames)
        EXPECT_EQ(text.count(searched(name)), 2) << name.toStdString() << " in:\n"
                                                 << text.toStdString();
    const QStringList read = text.split(u'\n');
    for (const QString& line : lines)
        EXPECT_EQ(read.count(searched(line)), 2) << line.toStdString() << " in:\n"
                                                 << text.toStdString();
}

// A file's bytes with its dates and identifier left out (empty when it cannot be read).
QByteArray BytesWithoutDates(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString bytes = QString::fromLatin1(file.readAll());
    for (const char* varying : {R"(/(CreationDate|ModDate) ?\([^)]*\))", R"(/ID ?\[[^\]]*\])",
                                R"(<(\w+:\w*Date)>[^<]*</\1>)"})
        bytes.replace(QRegularExpression(QString::fromLatin1(varying)), QString());
    return bytes.toLatin1();
}

// Long lines are measured, then other long texts (the rest of a paragraph, the next pieces of
// the line), and drawn after: each is drawn as it is when drawn straight after its measure, and
// in the font it was measured in, where the same text was measured in another just before.
TEST(ShapedPdfTarget, LongLinesMeasuredBeforeTheyAreDrawnAreDrawnAsMeasured)
{
    // Each text upright, then in italics.
    QStringList texts;
    for (int k = 0; k < 5; ++k)
        texts.append(QStringLiteral("Line %1 of a paragraph long enough to be laid out alone, "
                                    "%2 born in Springfield")
                         .arg(k)
                         .arg(FixtureNames[k % FixtureNames.size()]));
    const int lines = int(2 * texts.size());
    const auto select = [](PageTarget& target, int line) {
        target.selectFont(QStringLiteral("Times New Roman"), 12, line % 2 ? StyleItalic : 0);
    };
    RunSetup run;
    run.settings.pdf.engine = 1;
    run.settings.pdf.compress = false;
    QByteArray files[2];
    for (const int ahead : {1, lines}) { // lines measured before the first of them is drawn
        const QString path = run.folder.filePath(QStringLiteral("ahead%1.pdf").arg(ahead));
        auto target = MakePdfTarget(1, PdfSettingsFrom(run.settings, path, {}, false));
        AttPrimitives out(run.context, run.settings, *target);
        target->beginDocument();
        for (int first = 0; first < lines; first += ahead) {
            for (int k = first; k < first + ahead; ++k) {
                select(*target, k);
                target->measure(texts[k / 2]);
            }
            for (int k = first; k < first + ahead; ++k) {
                select(*target, k);
                target->drawText(72, float(72 + 14 * k), texts[k / 2]);
            }
        }
        out.AttActionEndDoc();
        files[ahead == 1 ? 0 : 1] = BytesWithoutDates(path);
        EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {path}).out.contains(u"Italic")) << ahead;
    }
    ASSERT_TRUE(run.shell.messages.empty());
    ASSERT_GT(files[0].size(), 1000);
    EXPECT_TRUE(files[0] == files[1]);
}

// A page maker is used on the report's thread (a section's first page break) and then on a
// helper's. A font of Qt's used by two threads at once reads the other's glyphs, and a width
// comes out wrong now and then: the maker refuses a font another thread made, and once handed
// over it measures on the helper in fonts of the helper's own, in the font selected before.
TEST(ShapedPdfTarget, AMakerHandedToAnotherThreadMeasuresThereInTheFontSelectedBefore)
{
    RunSetup run;
    run.settings.pdf.engine = 1;
    const QString path = run.folder.filePath(QStringLiteral("handed.pdf"));
    auto target = MakePdfTarget(1, PdfSettingsFrom(run.settings, path, {}, false));
    const auto& pages = dynamic_cast<const TakesMadePages&>(*target);
    const QString text = QStringLiteral("This section shows how each individual is related");
    const std::unique_ptr<PageTarget> maker = pages.pageMaker();
    maker->selectFont(QStringLiteral("Times New Roman"), 12, StyleItalic);
    const float here = maker->measure(text);
    float plain = 0;
    {
        const std::unique_ptr<PageTarget> other = pages.pageMaker();
        other->selectFont(QStringLiteral("Times New Roman"), 10, 0);
        plain = other->measure(text);
        other->endDoc(true);
    }
    ASSERT_NE(here, plain);
    const auto onAnotherThread = [](const std::function<void()>& work) {
        std::exception_ptr thrown;
        std::thread([&] {
            try {
                work();
            } catch (...) {
                thrown = std::current_exception();
            }
        }).join();
        return thrown;
    };
    EXPECT_TRUE(onAnotherThread([&] { maker->measure(text); }));
    EXPECT_TRUE(onAnotherThread([&] { maker->selectFont(QStringLiteral("Arial"), 9, 0); }));

    pages.handOverMaker(*maker);
    float there = 0, sameSize = 0;
    const std::exception_ptr thrown = onAnotherThread([&] {
        there = maker->measure(text);
        maker->selectFont(QStringLiteral("Times New Roman"), 0, StyleItalic); // the size before
        sameSize = maker->measure(text);
        maker->endDoc(true); // its fonts go on the thread that made them
    });
    EXPECT_FALSE(thrown);
    EXPECT_EQ(there, here);
    EXPECT_EQ(sameSize, here);
}

// Fonts, glyphs and pictures go into the file in the order they were first used, whatever order
// the program's hash tables hold them in: two runs write the same bytes (but for the dates and
// the identifier). Each run is a child process of its own, and so has hash tables of its own
// order.
TEST(ShapedPdfTarget, TwoRunsWriteTheSameFile)
{
    const QString childPath = qEnvironmentVariable("RW_TEST_SHAPED_FILE");
    if (!childPath.isEmpty()) {
        RunSetup run;
        run.settings.pdf.engine = 1;
        run.settings.pdf.compress = false; // the dates are left out of the comparison as text
        PdfDocumentSettings document =
            PdfSettingsFrom(run.settings, childPath, QStringLiteral("Family Report"), false);
        auto target = MakePdfTarget(1, document);
        AttPrimitives out(run.context, run.settings, *target);
        out.state().PDFHyperlinks = true;
        target->beginDocument();
        target->addBookmark(QStringLiteral("Persons"), 1, 72);
        out.AttSetCurrentY(72);
        for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
            out.AttSetFont(QString::fromLatin1(face));
            for (const bool bold : {false, true}) {
                out.AttSetFontBold(bold);
                out.AttSetCurrentX(72);
                out.AttActionPrintOut(FixtureNames.join(u' ') +
                                      QStringLiteral(" عبد الله ← ♂ ♀ ✝"));
            }
        }
        out.AttActionNewpage();
        target->defineDestination(QStringLiteral("I.1"), 72);
        out.AttActionEndDoc();
        EXPECT_TRUE(run.shell.messages.empty());
        return;
    }
    QTemporaryDir folder;
    QList<QByteArray> files;
    for (int run = 1; run <= 2; ++run) {
        const QString pdf = folder.filePath(QStringLiteral("run%1.pdf").arg(run));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RW_TEST_SHAPED_FILE"), pdf);
        environment.remove(QStringLiteral("QT_HASH_SEED"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                    {QStringLiteral("--gtest_filter=ShapedPdfTarget.TwoRunsWriteTheSameFile")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        files.append(BytesWithoutDates(pdf));
    }
    EXPECT_GT(RunTool(QStringLiteral("pdffonts"), {folder.filePath(QStringLiteral("run1.pdf"))})
                  .out.count(u'\n'),
              6); // several faces, and a fallback font for the Arabic and the signs
    EXPECT_TRUE(files[0] == files[1]);
}

// Pages of person lines as a report writes them, to compare the files of two ways of drawing
// them: faces and sizes switched page by page, an outline entry for each page, and for each line
// a destination and a reference link, with a box and a line every tenth. eachLine(page, line, y)
// runs before a line is printed, eachPage(page) after a page's lines.
struct PersonPages {
    int pages = 12;
    QStringList names;
    std::function<void(int page, int line, float y)> eachLine = [](int, int, float) {};
    std::function<void(int page)> eachPage = [](int) {};
};

void WritePersonPages(PdfTarget& target, AttPrimitives& out, const PersonPages& pages)
{
    out.state().PDFHyperlinks = true;
    target.beginDocument();
    for (int page = 0; page < pages.pages; ++page) {
        out.AttSetFont(QString::fromLatin1(page % 2 ? "Arial" : "Times New Roman"));
        out.AttSetFontSize(float(10 + page % 3));
        out.AttSetCurrentY(72);
        target.addBookmark(QStringLiteral("Page %1").arg(page + 1), 1, 72);
        for (int line = 0; line < 40; ++line) {
            const int person = page * 40 + line + 1;
            const float y = out.state().PDFCurrentY;
            target.defineDestination(QStringLiteral("I.%1").arg(person), y);
            pages.eachLine(page, line, y);
            out.AttSetCurrentX(72);
            out.AttActionPrintOut(LinkStartMark + QStringLiteral("I%1").arg(person % 300 + 1) +
                                  LinkTextMark + pages.names[line % pages.names.size()] +
                                  LinkEndMark + QStringLiteral(" born 1900"));
            if (line % 10 == 0) {
                target.setFillColour(QStringLiteral("#E0E0E0"));
                target.drawRect(60, y - 8, 8, 8, 4);
                target.setLineColour(QStringLiteral("#336699"));
                target.drawLine(60, y + 2, 300, y + 2);
            }
        }
        pages.eachPage(page);
        out.AttActionNewpage();
    }
}

// Pages drawn beside the report give the file of pages drawn on its own thread as it goes, with
// the calls a report makes: faces, sizes and styles switched (and fonts selected only to measure
// in), other scripts in fallback fonts, underlined and linked text, destinations and outline
// entries, colours, boxes and lines, a watermark under every page, a picture placed in the
// middle of a page (the report learns at once whether it could be read) and pages laid out by a
// page maker; enough of them for many batches of calls.
TEST(ShapedPdfTarget, PagesDrawnBesideWriteTheFileOfPagesDrawnInTurn)
{
    QTemporaryDir pictures;
    const QString watermark = pictures.filePath(QStringLiteral("mark.jpg"));
    const QString picture = pictures.filePath(QStringLiteral("photo.jpg"));
    test::WriteFlatJpeg(watermark, 40, 30);
    test::WriteFlatJpeg(picture, 20, 20);
    const QStringList names = {FixtureNames[0], FixtureNames[2], FixtureNames[3],
                               QStringLiteral("Anna (Berg) ♀ ✝ 1901"), QStringLiteral("عبد الله")};
    struct Way {
        ShapedPdfTarget::Drawn drawn;
        bool measuresBetween; // fonts selected and measured in between the lines drawn
    };
    QList<QByteArray> files;
    for (const Way way :
         {Way{ShapedPdfTarget::Drawn::InTurn, false}, Way{ShapedPdfTarget::Drawn::Beside, false},
          Way{ShapedPdfTarget::Drawn::Beside, true}}) {
        RunSetup run;
        run.settings.pdf.compress = false; // the dates are left out of the comparison as text
        const QString path = run.folder.filePath(QStringLiteral("report.pdf"));
        PdfDocumentSettings document =
            PdfSettingsFrom(run.settings, path, QStringLiteral("Family Report"), false);
        document.watermark = watermark;
        {
            ShapedPdfTarget target(document, way.drawn);
            AttPrimitives out(run.context, run.settings, target);
            PersonPages pages{30, names};
            pages.eachLine = [&](int page, int line, float y) {
                out.AttSetFontItalic(line % 7 == 3);
                out.AttSetFontUnderline(line % 11 == 5);
                if (way.measuresBetween)
                    target.measureIn(names[line % names.size()], 14, StyleBold);
                if (page == 7 && line == 20)
                    target.drawImage(picture, 400, y, 40, 40);
            };
            pages.eachPage = [&](int page) {
                if (page != 12)
                    return;
                // the rest of the page laid out by a maker
                const std::unique_ptr<PageTarget> maker = target.pageMaker();
                maker->selectFont(QStringLiteral("Courier New"), 9, StyleBold);
                for (int line = 0; line < 10; ++line) {
                    maker->drawText(72, float(650 + 10 * line), names[line % names.size()]);
                    maker->linkReference(u'I', line + 1);
                    target.markMade(*maker, line);
                }
                target.drawMadePages(*maker, [&](qsizetype mark) {
                    target.drawText(40, float(650 + 10 * mark), QStringLiteral("%1.").arg(mark));
                });
            };
            WritePersonPages(target, out, pages);
            EXPECT_THROW(
                target.drawImage(pictures.filePath(QStringLiteral("none.jpg")), 0, 0, 9, 9),
                ProgramError);
            out.AttActionEndDoc();
        }
        ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages[0].text.toStdString();
        files.append(BytesWithoutDates(path));
        if (files.size() == 1) {
            const QString text = PdfText(path);
            EXPECT_TRUE(text.contains(QStringLiteral("\n9.\n"))) << text.toStdString(); // a mark's
            EXPECT_EQ(files[0].count("/Subtype /Link"), 30 * 40 + 10);
            EXPECT_EQ(files[0].count("/_IMG_2 Do"), 1);
        }
    }
    for (qsizetype i = 1; i < files.size(); ++i) {
        EXPECT_EQ(files[0].size(), files[i].size()) << i;
        EXPECT_TRUE(files[0] == files[i]) << i;
    }
}

// The reference for texts handed over as glyphs: every text goes to the drawing as it is, and
// is laid out there.
class TextsLaidOutByTheDrawing : public ShapedPdfTarget {
public:
    explicit TextsLaidOutByTheDrawing(PdfDocumentSettings settings)
        : ShapedPdfTarget(std::move(settings))
    {
        handOverGlyphs(false);
    }
};

// Texts the report's side shapes go to the drawing as their glyphs, and are drawn again by
// their entry alone: the file is the one the drawing writes laying every text out itself. With
// words and phrases met again and again (their entries taken over by others in between), lines
// measured before they are drawn and lines not, letters the plain road leaves to Qt, underlined
// and linked text, more fonts than are kept at once, and pages laid out by a page maker.
TEST(ShapedPdfTarget, TextsHandedOverAsGlyphsAreDrawnAsTheDrawingLaysThemOut)
{
    QStringList words;
    for (int i = 0; i < 24000; ++i) // more than a font keeps
        words.append(QStringLiteral("Wa%1ve").arg(i * 7919 % 100003));
    const QStringList others =
        FixtureNames + QStringList{QStringLiteral("office fifth"), QStringLiteral("AVAWAY"), {}};
    const auto phrase = [&](int i) {
        return words[i % words.size()] + QStringLiteral(" of Yew Tree Farm, born 1901");
    };
    const auto line = [&](int i) {
        return QStringLiteral("Line %1 of a paragraph long enough to be laid out alone, %2 born")
            .arg(i)
            .arg(others[i % others.size()]);
    };
    QList<QByteArray> files;
    for (const bool handedOver : {true, false}) {
        RunSetup run;
        run.settings.pdf.compress = false;
        const QString path = run.folder.filePath(QStringLiteral("texts.pdf"));
        const PdfDocumentSettings document = PdfSettingsFrom(run.settings, path, {}, false);
        std::unique_ptr<ShapedPdfTarget> target =
            handedOver ? std::make_unique<ShapedPdfTarget>(document)
                       : std::make_unique<TextsLaidOutByTheDrawing>(document);
        AttPrimitives out(run.context, run.settings, *target);
        target->beginDocument();
        const QString face = QStringLiteral("Times New Roman");
        int drawn = 0;
        const auto draw = [&](const QString& text) {
            const float y = float(60 + 12 * (drawn % 60));
            if (drawn % 60 == 59)
                out.AttActionNewpage();
            target->selectFont(face, 11, drawn % 13 == 0 ? StyleUnderline : drawn % 5 ? 0 : 2);
            const float end = target->drawText(float(50 + drawn % 7), y, text);
            if (drawn % 17 == 0)
                target->linkReference(u'I', drawn);
            EXPECT_EQ(end, float(50 + drawn % 7) + target->measure(text)) << text.toStdString();
            ++drawn;
        };
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < words.size(); i += round + 1) {
                draw(words[i]);
                if (i % 5 == 0)
                    draw(phrase(i / 5 + round));
                if (i % 97 == 0) {
                    if (i % 2)
                        target->measure(line(i));
                    draw(line(i));
                    draw(others[i % others.size()]);
                }
                if (i % 4000 == 0) // more sizes than are kept, then the sizes of before
                    for (int size = 6; size < 80; ++size) {
                        target->selectFont(face, float(size), 0);
                        target->measure(words[size]);
                    }
            }
            const std::unique_ptr<PageTarget> maker = target->pageMaker();
            maker->selectFont(QStringLiteral("Arial"), 9, StyleBold);
            for (int i = 0; i < 200; ++i) {
                maker->drawText(72, float(60 + 3 * i), i % 3 ? words[i] : line(i));
                target->markMade(*maker, i);
            }
            out.AttActionNewpage();
            target->drawMadePages(*maker, [](qsizetype) {});
        }
        out.AttActionEndDoc();
        ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages[0].text.toStdString();
        files.append(BytesWithoutDates(path));
        if (handedOver) {
            const QString text = PdfText(path);
            for (const QString& expected : {words[0], phrase(7), line(97), others[0]})
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
        }
    }
    ASSERT_GT(files[0].size(), 100000);
    EXPECT_EQ(files[0].size(), files[1].size());
    EXPECT_TRUE(files[0] == files[1]);
}

// A document with embedded fonts and a watermark, drawn with page helpers, left uncompressed
// (the dates are left out of comparisons as text).
PdfDocumentSettings WatermarkedDocument(RunSetup& run, const QString& path, int pageThreads,
                                        const QString& watermark)
{
    run.settings.pdf.embedFonts = true;
    run.settings.pdf.compress = false;
    PdfDocumentSettings document =
        PdfSettingsFrom(run.settings, path, QStringLiteral("Family Report"), false);
    document.pageThreads = pageThreads;
    document.watermark = watermark;
    return document;
}

// Pages drawn on helper sheets give the file of every page drawn in turn, with the calls a
// report makes: faces and sizes switched, reference links, destinations and outline entries,
// letters from the fonts' supplements (found as the pages go), colours, boxes and lines, and a
// watermark under every page (read on the first).
TEST(QuirePdfTarget, PagesDrawnBesideWriteTheFileOfPagesDrawnInTurn)
{
    QTemporaryDir pictures;
    const QString watermark = pictures.filePath(QStringLiteral("mark.jpg"));
    test::WriteFlatJpeg(watermark, 40, 30);
    const QStringList names = {FixtureNames[0], FixtureNames[1], FixtureNames[3], FixtureNames[4],
                               QStringLiteral("Anna (Berg)")};
    QList<QByteArray> files;
    for (const int threads : {1, 3, 6}) {
        RunSetup run;
        const QString path = run.folder.filePath(QStringLiteral("report.pdf"));
        const PdfDocumentSettings document = WatermarkedDocument(run, path, threads, watermark);
        {
            QuirePdfTarget target(document);
            AttPrimitives out(run.context, run.settings, target);
            WritePersonPages(target, out, {12, names});
            out.AttActionEndDoc();
        }
        ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages[0].text.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(file.readAll());
        for (const char* varying :
             {R"(/(CreationDate|ModDate) ?\([^)]*\))", R"(<(\w+:\w*Date)>[^<]*</\1>)"})
            text.replace(QRegularExpression(QString::fromLatin1(varying)), QString());
        files.append(text.toLatin1());
    }
    EXPECT_EQ(files[0].count("/Subtype /Link"), 12 * 40);
    EXPECT_EQ(files[0].count("/_IMG_1 Do"), 13);
    EXPECT_TRUE(files[0].contains("_U1")); // a supplement's letters
    for (qsizetype i = 1; i < files.size(); ++i) {
        EXPECT_EQ(files[0].size(), files[i].size()) << i;
        EXPECT_TRUE(files[0] == files[i]) << i;
    }
}

// A page of an index as a report lays it out on a target: faces, sizes and styles switched (a
// size of 0 keeps the one before), linked names in the link colour, some with letters beyond the
// code page (drawn from the fonts' supplements), reference links, destinations and an outline
// entry, boxes and rules in kept colours, and a text colour asked for last with nothing drawn in
// it.
void DrawIndexPage(PageTarget& target, const QStringList& names, int page)
{
    const QString arial = QStringLiteral("MyArialFontNormal"),
                  times = QStringLiteral("MyTimesFontNormal");
    target.selectFont(page % 2 ? arial : times, float(9 + page % 3), page % 3 == 1 ? StyleBold : 0);
    target.addBookmark(QStringLiteral("Index page %1").arg(page + 1), 2, 72);
    for (int line = 0; line < 30; ++line) {
        const float y = float(72 + 12 * line);
        target.defineDestination(QStringLiteral("X.%1").arg(page * 30 + line), y);
        if (line % 7 == 3)
            target.selectFont(times, 0, StyleItalic);
        target.setLinkColour(true);
        const float x = target.drawText(72, y, names[(page + line) % names.size()]);
        target.linkLastText(QStringLiteral("ref:I.%1").arg(line + 1));
        target.setLinkColour(false);
        target.drawText(x, y, QStringLiteral(" born 19%1").arg(line, 2, 10, QLatin1Char('0')));
        target.linkReference(u'X', page * 30 + line);
        if (line % 10 == 4) {
            target.setFillColour(QStringLiteral("#E0E0E0"));
            target.drawRect(60, y - 8, 8, 8, 4);
            target.setLineColour(QStringLiteral("#336699"));
            target.drawLine(60, y + 2, 300, y + 2);
        }
    }
    target.setTextColour(QStringLiteral("#993300"));
}

// Index pages laid out beside the report, on a page maker on another thread, give the file of
// the same pages drawn on the document's target in turn: the writer's calls the maker recorded go
// to the writer whole, and the document's target draws the page feet at the maker's marks (in a
// face and colour of their own), the new pages (each with its watermark) and the lines beyond the
// code page itself. The text before them uses every face the index does and leaves a font and
// link colour that the index does not ask for again; the text after them is drawn in the font and
// colour the index left, and a picture is placed on either side.
TEST(QuirePdfTarget, PagesMadeBesideWriteTheFileOfTheSamePagesDrawnInTurn)
{
    QTemporaryDir pictures;
    const QString watermark = pictures.filePath(QStringLiteral("mark.jpg"));
    const QString picture = pictures.filePath(QStringLiteral("photo.jpg"));
    test::WriteFlatJpeg(watermark, 40, 30);
    test::WriteFlatJpeg(picture, 20, 20);
    // every third page without a letter beyond the code page: the document's target draws
    // nothing of it
    const QStringList plain = {QStringLiteral("Anna (Berg)"), QStringLiteral("Jean-Luc Lefèvre")};
    const QStringList names = plain + QStringList{FixtureNames[3], FixtureNames[4]};
    const auto drawPage = [&](PageTarget& on, int page) {
        DrawIndexPage(on, page % 3 == 2 ? plain : names, page);
    };
    constexpr int Pages = 9;
    QList<QByteArray> files;
    for (const int threads : {1, 3}) {
        for (const bool beside : {false, true}) {
            RunSetup run;
            const QString path = run.folder.filePath(QStringLiteral("index.pdf"));
            const PdfDocumentSettings document = WatermarkedDocument(run, path, threads, watermark);
            {
                QuirePdfTarget target(document);
                AttPrimitives out(run.context, run.settings, target);
                const auto foot = [&](qsizetype page) {
                    target.selectFont(QStringLiteral("Courier New"), 8, 0);
                    target.setTextColour(QStringLiteral("#404040"));
                    target.drawText(280, 760, QStringLiteral("Page %1").arg(page + 2));
                };
                target.beginDocument();
                for (const char* face : {"MyArialFontNormal", "MyTimesFontNormal"})
                    for (const qint32 style : {qint32(StyleBold), qint32(StyleItalic), 0}) {
                        target.selectFont(QString::fromLatin1(face), 10, style);
                        target.drawText(72, 40, QStringLiteral("Before the index"));
                    }
                target.drawImage(picture, 300, 72, 20, 20);
                target.setLinkColour(true);
                target.drawText(72, 90, QStringLiteral("a link"));
                foot(-1);
                target.newPage();
                if (!beside) {
                    for (int page = 0; page < Pages; ++page) {
                        drawPage(target, page);
                        if (page + 1 < Pages) {
                            foot(page);
                            target.newPage();
                        }
                    }
                } else {
                    const std::unique_ptr<PageTarget> maker = target.pageMaker();
                    AttPrimitives makerOut(run.context, run.settings, *maker);
                    std::thread helper([&] {
                        for (int page = 0; page < Pages; ++page) {
                            drawPage(*maker, page);
                            if (page + 1 < Pages) {
                                target.markMade(*maker, page);
                                maker->newPage();
                            }
                        }
                        maker->endDoc(true);
                    });
                    helper.join();
                    ASSERT_TRUE(target.keptAll(*maker));
                    target.drawMadePages(*maker, foot);
                }
                target.drawText(72, 500, QStringLiteral("After the index"));
                target.drawImage(picture, 300, 500, 20, 20);
                out.AttActionEndDoc();
            }
            ASSERT_TRUE(run.shell.messages.empty()) << run.shell.messages[0].text.toStdString();
            files.append(BytesWithoutDates(path));
            if (files.size() == 1) {
                const QString text = PdfText(path);
                EXPECT_TRUE(text.contains(QStringLiteral("Page 9"))) << text.toStdString();
                EXPECT_TRUE(text.contains(FixtureNames[3])) << text.toStdString();
                EXPECT_EQ(files[0].count("/Subtype /Link"), 2 * Pages * 30);
                EXPECT_TRUE(files[0].contains("_U1")); // a supplement's letters
            }
        }
    }
    for (qsizetype i = 1; i < files.size(); ++i) {
        EXPECT_EQ(files[0].size(), files[i].size()) << i;
        EXPECT_TRUE(files[0] == files[i]) << i;
    }
}

// A link to a reference ("ref:K.N") goes to the writer as the reference itself, without its
// text; any other destination as text. Either way the file names each destination as the
// writer's own LinkTo names it, drawn on the writer's thread or on its page helpers.
TEST(QuirePdfTarget, EveryLinkNamesItsDestinationAsTheWriterNamesIt)
{
    const QStringList destinations = {
        QStringLiteral("ref:I.7"),
        QStringLiteral("ref:I.0"),
        QStringLiteral("ref:S.123456789"),
        QStringLiteral("ref:t.42"),
        QStringLiteral("ref:I.007"),
        QStringLiteral("ref:I.-3"),
        QStringLiteral("ref:I.1234567890"),
        QStringLiteral("ref:I."),
        QStringLiteral("ref:I.12a"),
        QStringLiteral("ref:II.5"),
        QStringLiteral("ref:\u00c4.4"),
        QStringLiteral("ref:5.5"),
        QStringLiteral("https://example.org/a b"),
    };
    const QRegularExpression named(QStringLiteral("/Dest /_REF_(\\S+)"));
    const auto namesIn = [&](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList names;
        for (const auto& m : named.globalMatch(QString::fromLatin1(file.readAll())))
            names << m.captured(1);
        return names;
    };
    QTemporaryDir folder;
    const QString reference = folder.filePath(QStringLiteral("writer.pdf"));
    {
        pdf::QuirePDF writer;
        writer.BeginDoc(reference);
        writer.BeginPage();
        writer.SetFont(QStringLiteral("Arial"), 10);
        for (qsizetype i = 0; i < destinations.size(); ++i) {
            writer.DrawText(72, 72 + 12 * double(i), QStringLiteral("line"));
            writer.LinkTo(destinations[i]);
        }
        writer.EndPage();
        ASSERT_TRUE(writer.EndDoc());
    }
    const QStringList expected = namesIn(reference);
    ASSERT_EQ(expected.size(), destinations.size() - 1); // the address is no reference
    for (const int threads : {1, 3}) {
        RunSetup run;
        run.settings.pdf.compress = false;
        const QString path = run.folder.filePath(QStringLiteral("links.pdf"));
        PdfDocumentSettings document = PdfSettingsFrom(run.settings, path, {}, false);
        document.pageThreads = threads;
        QuirePdfTarget target(document);
        target.beginDocument();
        target.selectFont(QStringLiteral("Arial"), 10, 0);
        for (qsizetype i = 0; i < destinations.size(); ++i) {
            target.drawText(72, float(72 + 12 * i), QStringLiteral("line"));
            target.linkLastText(destinations[i]);
        }
        target.finishDocument(true);
        EXPECT_EQ(namesIn(path), expected) << threads << " threads";
    }
}

// A picture cannot be placed on pages made beside (the document reads each one once, in order):
// the maker says it did not keep all it was asked to draw.
TEST(QuirePdfTarget, APictureOnPagesMadeBesideSpoilsThem)
{
    RunSetup run;
    QuirePdfTarget target(
        PdfSettingsFrom(run.settings, run.folder.filePath(QStringLiteral("index.pdf")), {}, false));
    const std::unique_ptr<PageTarget> maker = target.pageMaker();
    AttPrimitives makerOut(run.context, run.settings, *maker);
    maker->selectFont(QStringLiteral("Arial"), 10, 0);
    maker->drawText(72, 72, QStringLiteral("a line"));
    EXPECT_TRUE(target.keptAll(*maker));
    maker->drawImage(run.folder.filePath(QStringLiteral("photo.jpg")), 72, 90, 20, 20);
    EXPECT_FALSE(target.keptAll(*maker));
}

// Back end 0 writes Czech in the Central European code page, with one font object per face.
TEST(QuirePdfTarget, CzechReportUsesTheCentralEuropeanEncoding)
{
    RunSetup run;
    auto& [folder, shell, context, settings] = run;
    settings.pdf.embedFonts = true;
    const QString path = folder.filePath(QStringLiteral("czech.pdf"));
    {
        QuirePdfTarget target(PdfSettingsFrom(settings, path, {}, true));
        AttPrimitives out(context, settings, target);
        target.beginDocument();
        out.AttSetCurrentY(72);
        for (const char* face : {"Times New Roman", "Arial", "Times New Roman", "Arial"}) {
            out.AttSetFont(QString::fromLatin1(face));
            out.AttSetFontSize(11);
            for (const QString& name : CzechNames) {
                out.AttSetCurrentX(72);
                out.AttActionPrintOut(name);
            }
        }
        out.AttActionEndDoc();
    }
    ASSERT_TRUE(shell.messages.empty()) << shell.messages[0].text.toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    const QString text = PdfText(path);
    for (const QString& name : CzechNames)
        EXPECT_EQ(text.count(name), 4) << name.toStdString() << " in:\n" << text.toStdString();
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {path}).out.split(u'\n');
    // Two faces, each embedded once, with the Central European differences.
    EXPECT_EQ(fonts.filter(QStringLiteral("Liberation")).size(), 2)
        << fonts.join(u'\n').toStdString();
    EXPECT_EQ(fonts.filter(QStringLiteral(" yes ")).size(), 2);
    const QString raw = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"),
                                                         QStringLiteral("--object-streams=disable"),
                                                         path, QStringLiteral("-")})
                            .out;
    EXPECT_TRUE(raw.contains(QLatin1String("/Differences"))) << "no Central European encoding";
    EXPECT_TRUE(raw.contains(QLatin1String("/scaron"))) << "no Central European encoding";
}

// Fonts chosen only to measure in never reach the writer: each line is drawn in the font and
// size selected last before it, whatever was selected in between.
TEST(QuirePdfTarget, EachLineIsDrawnInTheFontSelectedLastBeforeIt)
{
    RunSetup run;
    const QString path = run.folder.filePath(QStringLiteral("fonts.pdf"));
    run.settings.pdf.compress = false;
    QuirePdfTarget target(PdfSettingsFrom(run.settings, path, {}, false));
    target.beginDocument();
    const QString arial = QStringLiteral("Arial"), courier = QStringLiteral("Courier New");
    QStringList expected;
    for (int line = 0; line < 12; ++line) {
        target.selectFont(courier, 7, StyleBold); // measured in, never drawn
        target.measure(QStringLiteral("[12]"));
        const bool second = line % 3 == 0;
        target.selectFont(second ? courier : arial, second ? 9 : 11, 0);
        if (line % 4 == 0)
            target.selectFont(arial, 0, 0); // a size of 0 keeps the one before
        target.drawText(72, float(100 + 14 * line), QStringLiteral("line %1").arg(line));
        expected << (second && line % 4 != 0 ? QStringLiteral("/CourierNew 9 Tf")
                                             : QStringLiteral("/Arial %1 Tf").arg(second ? 9 : 11));
    }
    target.finishDocument(true);
    const QString raw =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), path, QStringLiteral("-")}).out;
    QStringList drawn;
    for (const auto& m : QRegularExpression(QStringLiteral("/\\S+ [0-9.]+ Tf")).globalMatch(raw))
        drawn << m.captured();
    EXPECT_EQ(drawn, expected);
}

// A text colour goes to the writer only with text drawn in it: each line is drawn in the colour
// asked for last before it on its page (a page begins black), however many were asked for in
// between, with a picture drawn by the writer itself and more kept colours than the target
// keeps at once among them.
TEST(QuirePdfTarget, EachLineIsDrawnInTheTextColourAskedForLastOnItsPage)
{
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("photo.jpg"));
    test::WriteFlatJpeg(picture, 20, 20);
    for (const int threads : {1, 3}) {
        RunSetup run;
        const QString path = run.folder.filePath(QStringLiteral("colours.pdf"));
        run.settings.pdf.compress = false;
        PdfDocumentSettings document = PdfSettingsFrom(run.settings, path, {}, false);
        document.pageThreads = threads;
        QuirePdfTarget target(document);
        target.beginDocument();
        target.selectFont(QStringLiteral("Arial"), 10, 0);
        const QString black = QStringLiteral("0 0 0"), link = QStringLiteral("0 0 0.502"),
                      rust = QStringLiteral("0.6 0.2 0");
        QStringList expected;
        float y = 100;
        const auto line = [&](const QString& colour) {
            target.drawText(72, y += 12, QStringLiteral("line %1").arg(expected.size()));
            expected << colour;
        };
        line(black);
        target.setLinkColour(true);
        line(link);
        line(link);
        target.setLinkColour(false); // on and off with nothing drawn between
        target.setLinkColour(true);
        target.setLinkColour(false);
        line(black);
        target.setTextColour(QStringLiteral("#993300"));
        target.setLinkColour(true);
        target.setTextColour(QStringLiteral("#993300"));
        line(rust);
        const auto newPage = [&] {
            target.endPage();
            target.beginPage();
        };
        target.setLinkColour(true);
        newPage(); // asked for on the page before
        line(black);
        target.setLinkColour(true);
        target.drawImage(picture, 300, 300, 20, 20); // read and drawn by the writer itself
        line(link);
        target.setTextColour(QStringLiteral("#993300"));
        for (int i = 0; i < 70; ++i) // kept colours, past the target's room for them
            target.setFillColour(QStringLiteral("#%1").arg(i, 6, 16, QLatin1Char('0')));
        line(rust);
        target.setLinkColour(false);
        line(black);
        newPage();
        target.setTextColour(QStringLiteral("#993300"));
        line(rust);
        target.finishDocument(true);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString raw = QString::fromLatin1(file.readAll());
        // the fill colour in effect at each text shown
        QStringList drawn;
        QString fill = black;
        static const QRegularExpression operators(
            QStringLiteral("([0-9.]+ [0-9.]+ [0-9.]+) rg|\\) ?Tj|\\] ?TJ"));
        for (const auto& m : operators.globalMatch(raw)) {
            if (m.captured(1).isEmpty())
                drawn << fill;
            else
                fill = m.captured(1);
        }
        EXPECT_EQ(drawn.join(u'|').toStdString(), expected.join(u'|').toStdString())
            << threads << " threads";
    }
}

// The built-in writer draws a line in the report's code page. With an embedded font, a letter
// the code page lacks but the font file has is drawn from the same file (a supplement of the
// font); any other letter is drawn as "?", and the document is refused at its end, naming each
// such letter once. The pen moves by the width measure() gives, invisible marks left out, and
// that a sum in the target's width table gives; what is drawn reads back with every letter,
// every font embedded.
TEST(QuirePdfTarget, ALineIsDrawnInTheCodePageOrItsFontAndOtherLettersAreNamed)
{
    const QString builtIn = QStringLiteral("Arial"), embedded = QStringLiteral("MyTimesFontNormal");
    const struct {
        bool centralEuropean;
        const QString& font;
        const char16_t* line;
        const char16_t* missing; // the letters named, or null when none
    } cases[] = {
        {true, builtIn, u"Antonín Dvořák", nullptr},
        {true, builtIn, u"José Peña", u"ñ"},
        {false, builtIn, u"José Peña (1802)\u200e", nullptr},
        {false, builtIn, u"Antonín Dvořák", u"ř"},
        {true, builtIn, u"Ivo Brešić\u200e", nullptr},
        {false, embedded, u"José Peña of Zürich", nullptr},
        {false, embedded, u"Karataş, Adana, Türkiye; Łódź, Polska", nullptr},
        {false, embedded, u"Θεσσαλονίκη (1802)\u200e Новгород", nullptr},
        {true, embedded, u"José Peña of Dvořák's Karataş", nullptr},
        {false, embedded, u"Kyōto 京都 Łódź", u"京都"},
        {false, embedded, u"דוד כהן", u"דוכהן"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString());
        RunSetup run;
        QuirePdfTarget target(
            PdfSettingsFrom(run.settings, run.folder.filePath("t.pdf"), {}, c.centralEuropean));
        target.beginDocument();
        target.selectFont(c.font, 10, 0);
        const float end = target.drawText(72, 100, line);
        // A piece of a longer text is drawn as the text alone; its letters are named once.
        const QString around = QStringLiteral("<<") + line + QStringLiteral(">>");
        QString piece;
        EXPECT_EQ(target.drawPiece(72, 120, QStringView(around).mid(2, line.size()), piece), end);
        EXPECT_EQ(end, 72 + target.measure(line));
        // Callers that add the widths up themselves come to the same width.
        WidthSum sum;
        if (TableSum(*target.widthTable(), line, &sum)) {
            EXPECT_FLOAT_EQ(target.widthOfSum(sum), target.measure(line));
        }
        EXPECT_GT(end, 72 + 4 * line.size());
        const QString missing = c.missing ? QString::fromUtf16(c.missing) : QString();
        EXPECT_EQ(target.lettersNotShown(), missing);
        try {
            target.finishDocument(true);
            EXPECT_TRUE(missing.isEmpty()) << "written";
        } catch (const OutputRefused& e) {
            EXPECT_FALSE(missing.isEmpty()) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(u'(' + SomeLetters(missing) + u')'))
                << e.description().toStdString();
            EXPECT_FALSE(QFile::exists(run.folder.filePath("t.pdf")));
            continue;
        }
        const QString pdf = run.folder.filePath("t.pdf");
        EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
        if (&c.font == &embedded) {
            EXPECT_EQ(PdfText(pdf).count(QString(line).remove(QChar(0x200e))), 2)
                << PdfText(pdf).toStdString();
            const QStringList fonts =
                RunTool(QStringLiteral("pdffonts"), {pdf}).out.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_GT(fonts.size(), 2);
            for (const QString& font : fonts.mid(2))
                EXPECT_TRUE(font.contains(QLatin1String(" yes "))) << font.toStdString();
        }
    }
}

// Lines beyond U+00FF, with or without invisible marks, and lines too long to add up in one
// int are measured and drawn as the writer measures what it shows.
TEST(QuirePdfTarget, EveryLineIsMeasuredAsTheWriterMeasuresIt)
{
    RunSetup run;
    run.settings.pdf.embedFonts = false;
    QuirePdfTarget target(PdfSettingsFrom(run.settings, run.folder.filePath("w.pdf"), {}, true));
    target.beginDocument();
    target.selectFont(QStringLiteral("Arial"), 10, 0);
    pdf::QuirePDF writer;
    writer.SetFont(QStringLiteral("Arial"), 10, 0, 2);
    const QString lines[] = {QStringLiteral("Antonín Dvořák"), QStringLiteral("Łukasz\u200e 1850"),
                             QStringLiteral("Zoë [\u200e12]"), QString(20000, u'W') + u'ř',
                             QString(20000, u'W')};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.left(20).toStdString());
        QString shown = line;
        shown.remove(QChar(0x200E));
        const float expected = float(writer.TextLength(shown));
        EXPECT_EQ(target.measure(line), expected);
        EXPECT_EQ(target.drawText(72, 100, line), 72 + expected);
        EXPECT_GT(expected, 0);
    }
    target.abandonDocument();
}

// The width table sums what measure() measures, to the unit: every character from U+0100 to
// U+2FFF and some past it (surrogates, invisible marks), among Latin-1 letters and blanks, in
// a text face and a symbolic one, in both code pages. A character the table cannot tell about
// is left to measure(); most letters of the code page can be summed.
TEST(QuirePdfTarget, TheWidthTableSumsAsMeasureMeasures)
{
    for (const bool centralEuropean : {false, true}) {
        RunSetup run;
        run.settings.pdf.embedFonts = false;
        QuirePdfTarget target(
            PdfSettingsFrom(run.settings, run.folder.filePath("s.pdf"), {}, centralEuropean));
        target.beginDocument();
        for (const char* face : {"Arial", "Symbol"}) {
            target.selectFont(QString::fromLatin1(face), 10.5f, 0);
            const WidthTable& table = *target.widthTable();
            ASSERT_NE(table.spacing, nullptr);
            int summed = 0;
            std::vector<char16_t> characters;
            for (char16_t c = 0x100; c < 0x3000; ++c)
                characters.push_back(c);
            for (const char16_t c : {0x200E, 0xD835, 0xDC00, 0xFB01, 0xFFFD})
                characters.push_back(c);
            for (const char16_t c : characters) {
                const QString text =
                    QStringLiteral("Zo") + QChar(c) + QStringLiteral(" é ") + QChar(c);
                SCOPED_TRACE(QStringLiteral("%1 %2 U+%3")
                                 .arg(QString::fromLatin1(face))
                                 .arg(centralEuropean)
                                 .arg(int(c), 4, 16, QChar(u'0'))
                                 .toStdString());
                WidthSum sum;
                if (!TableSum(table, text, &sum))
                    continue;
                ++summed;
                ASSERT_EQ(TableWidth(table, sum), target.measure(text));
                ASSERT_EQ(target.widthOfSum(sum), target.measure(text));
            }
            // the code page's letters past U+00FF (Œ, ž, ł, ...), and "?" for the rest below U+2000
            EXPECT_GT(summed, 0x1E00) << face;
        }
        target.abandonDocument();
    }
}

// A text measured in another size and style of the current face gives what selecting that font
// and measuring gives, whether the font was chosen before or not, and the font selected stays;
// so does a text summed in that style's width table, where the table can tell.
TEST(QuirePdfTarget, MeasuringInAnotherFontMeasuresAsSelectingItDoes)
{
    RunSetup run;
    run.settings.pdf.embedFonts = true;
    QuirePdfTarget target(PdfSettingsFrom(run.settings, run.folder.filePath("m.pdf"), {}, false));
    AttPrimitives out(run.context, run.settings, target);
    target.beginDocument();
    out.AttSetFont(QStringLiteral("Times New Roman"));
    out.AttSetFontSize(10);
    const QString name = out.state().PDFFontName;
    const QString plain = QStringLiteral("Smith was born");
    const float plainWidth = target.measure(plain);
    const QString texts[] = {QStringLiteral("12"),       QStringLiteral(" "),
                             QStringLiteral("S3"),       QStringLiteral("Łukasz 1850"),
                             QStringLiteral("12\u200e"), QString(20000, u'W')};
    int summed = 0; // texts the tables could tell
    for (const qint32 style : {qint32(StyleItalic), qint32(StyleBold | StyleItalic), 0}) {
        for (const float size : {7.0f, 6.3f, 10.0f}) {
            for (const QString& text : texts) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(style)
                                 .arg(size)
                                 .arg(text.left(12))
                                 .toStdString());
                const float measuredIn = target.measureIn(text, size, style);
                EXPECT_EQ(target.measure(plain), plainWidth);
                target.selectFont(name, size, style);
                const float selected = target.measure(text);
                target.selectFont(name, 10, 0);
                EXPECT_EQ(measuredIn, selected);
                EXPECT_EQ(target.measureIn(text, size, style), selected);
                EXPECT_GT(selected, 0);
                WidthTable table;
                WidthSum sum;
                ASSERT_TRUE(target.widthTableIn(style, &table));
                if (TableSum(table, text, &sum)) {
                    ++summed;
                    EXPECT_EQ(target.widthOfSumIn(sum, size), selected);
                }
                EXPECT_EQ(target.measure(plain), plainWidth);
            }
        }
    }
    EXPECT_GE(summed, 3 * 3 * 3); // "12", " " and "S3" at least, in each style and size
    target.abandonDocument();
}

// A text, or a view into one, is measured by the target's width table where the table can add
// it up, and comes to what the target's own measure gives, in every face, size and style.
TEST(QuirePdfTarget, ATextAddedUpInTheTableMeasuresAsTheTargetMeasuresIt)
{
    const QString linked = LinkStartMark + QStringLiteral("I12") + LinkTextMark +
                           QStringLiteral("John Smith") + LinkEndMark + QStringLiteral(" was");
    const QString texts[] = {
        QStringLiteral("Smith"),       QStringLiteral(" was born in 1850,"),
        QStringLiteral("trailing  "),  QStringLiteral("Zo\u00eb M\u00fcller\u00a0Jr."),
        QStringLiteral("\u0141ukasz"), QStringLiteral("12\u200e"),
        QString(20000, u'W'),          linked};
    for (const int embed : {0, 1}) {
        RunSetup run;
        run.settings.pdf.embedFonts = embed;
        QuirePdfTarget target(
            PdfSettingsFrom(run.settings, run.folder.filePath("v.pdf"), {}, false));
        AttPrimitives out(run.context, run.settings, target);
        target.beginDocument();
        for (const bool links : {false, true}) {
            out.state().PDFHyperlinks = links;
            for (const QString& face :
                 {QStringLiteral("Times New Roman"), QStringLiteral("Arial")}) {
                out.AttSetFont(face);
                for (const qint32 style : {0, qint32(StyleBold | StyleItalic)}) {
                    out.AttSetFontBold(style != 0);
                    out.AttSetFontItalic(style != 0);
                    for (const float size : {10.0f, 6.3f}) {
                        out.AttSetFontSize(size);
                        for (const QString& text : texts) {
                            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                                             .arg(embed)
                                             .arg(face)
                                             .arg(style)
                                             .arg(size)
                                             .arg(text.left(12))
                                             .toStdString());
                            const float measured = target.textWidth(text);
                            EXPECT_EQ(out.AttGetTextWidth(text), measured);
                            EXPECT_EQ(out.AttGetTextWidth(QStringView(text)), measured);
                        }
                    }
                }
            }
        }
        target.abandonDocument();
    }
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// The suite's writer reads JPEG, BMP, TGA and GIF itself; any other picture goes in through a
// JPEG copy, made once per document. A damaged one is refused by name.
TEST(QuirePdfTarget, PicturesOfOtherFormatsArePlacedThroughACopy)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("plan.png"));
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(png, "PNG"));
    const QString damaged = folder.filePath(QStringLiteral("torn.png"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG torn");
    file.close();

    OutputSettings settings;
    settings.page.paperSize = 2;
    const QString pdf = folder.filePath(QStringLiteral("pictures.pdf"));
    QuirePdfTarget target(PdfSettingsFrom(settings, pdf, QStringLiteral("Pictures"), false));
    target.beginDocument();
    target.beginPage();
    target.drawImage(png, 72, 72, 120, 80);
    target.drawImage(png, 72, 200, 60, 40);
    try {
        target.drawImage(damaged, 72, 300, 60, 40);
        ADD_FAILURE() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_TRUE(e.description().contains(damaged)) << e.description().toStdString();
    }
    target.endPage();
    target.finishDocument(true);
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
    const QString images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out;
    EXPECT_EQ(images.count(QStringLiteral(" jpeg ")), 2) << images.toStdString();
    EXPECT_TRUE(images.contains(QStringLiteral("120    80"))) << images.toStdString();
}

// A JPEG of 30,000 x 30,000 pixels (a full decode would take 3.6 GB) loads reduced by a quarter,
// the least reduction within the loadable bound, and goes into the PDF through a reduced copy;
// its colour stays.
TEST(QuirePdfTarget, AnEnormousJpegIsPlacedReduced)
{
    QTemporaryDir folder;
    const QString huge = folder.filePath(QStringLiteral("survey.jpg"));
    test::WriteFlatJpeg(huge, 30000, 30000);
    ASSERT_LT(QFileInfo(huge).size(), 64 * 1024 * 1024);

    int w = 0, h = 0;
    ASSERT_TRUE(Picture::probeSize(huge, w, h));
    EXPECT_EQ(w, 30000);
    EXPECT_TRUE(Picture::canLoad(huge, w, h));
    Picture picture;
    ASSERT_TRUE(picture.load(huge));
    EXPECT_EQ(picture.width(), 7500);
    EXPECT_EQ(picture.height(), 7500);
    ASSERT_TRUE(picture.scale(0.1));
    QByteArray jpeg;
    ASSERT_TRUE(picture.toJpeg(jpeg, 90));
    const QColor middle = QImage::fromData(jpeg, "JPEG").pixelColor(375, 375);
    EXPECT_GT(middle.red(), 150); // the lowest quality moves the colour a little
    EXPECT_LT(middle.green(), 90);

    OutputSettings settings;
    settings.page.paperSize = 2;
    const QString pdf = folder.filePath(QStringLiteral("survey.pdf"));
    QuirePdfTarget target(PdfSettingsFrom(settings, pdf, QStringLiteral("Survey"), false));
    target.beginDocument();
    target.beginPage();
    target.drawImage(huge, 72, 72, 300, 300);
    target.endPage();
    target.finishDocument(true);
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}).exitCode, 0);
    const QString images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out;
    EXPECT_TRUE(images.contains(QStringLiteral("7500  7500"))) << images.toStdString();

    // Back end 1 draws it too, from the same reduced load.
    const QString painted = folder.filePath(QStringLiteral("painted.pdf"));
    auto painter = MakePdfTarget(1, PdfSettingsFrom(settings, painted, {}, false));
    painter->beginDocument();
    painter->beginPage();
    painter->drawImage(huge, 72, 72, 300, 300);
    painter->endPage();
    painter->finishDocument(true);
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), painted}).exitCode, 0);
    EXPECT_EQ(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), painted})
                  .out.count(QStringLiteral("\n")),
              3);
}

// A protected run of back end 1 that was killed leaves its first document beside the report;
// the next run removes it, and keeps the one of a run still going.
TEST(ShapedPdfTarget, TheNextRunRemovesTheFileOfAKilledOne)
{
    QTemporaryDir folder;
    QProcess gone, running;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 killed = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const auto leftOver = [&](qint64 pid) {
        return folder.filePath(QStringLiteral(".t.pdf.painted.%1-a1b2c3.tmp").arg(pid));
    };
    for (const qint64 pid : {killed, running.processId()}) {
        QFile file(leftOver(pid));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    OutputSettings settings;
    auto target = MakePdfTarget(1, PdfSettingsFrom(settings, folder.filePath("t.pdf"), {}, false));
    target->beginDocument();
    target->endPage();
    target->finishDocument(true);
    EXPECT_FALSE(QFile::exists(leftOver(killed)));
    EXPECT_TRUE(QFile::exists(leftOver(running.processId())));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    running.kill();
    running.waitForFinished();
}

// A font that is not installed stops the report with the font's name and leaves no file. The
// check runs in a child process whose fontconfig knows no fonts at all.
TEST(QuirePdfTarget, AMissingFontStopsTheReportWithItsName)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("fontless.pdf"));
    if (qEnvironmentVariableIsSet("RW_TEST_NO_FONTS")) {
        RunSetup run;
        run.settings.pdf.embedFonts = true;
        auto target = MakePdfTarget(0, PdfSettingsFrom(run.settings, pdf, {}, false));
        AttPrimitives out(run.context, run.settings, *target);
        target->beginDocument();
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("A line that needs its font."));
        out.AttActionEndDoc();
        EXPECT_FALSE(run.context.flags().processActive);
        ASSERT_FALSE(run.shell.messages.empty());
        EXPECT_TRUE(run.shell.messages.front().text.contains(QStringLiteral("Liberation Sans")))
            << run.shell.messages.front().text.toStdString();
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        return;
    }
    const QString config = folder.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><cachedir>%1</cachedir>"
                              "</fontconfig>")
                   .arg(folder.filePath(QStringLiteral("cache")))
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    environment.insert(QStringLiteral("RW_TEST_NO_FONTS"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
        {QStringLiteral("--gtest_filter=QuirePdfTarget.AMissingFontStopsTheReportWithItsName")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace rw
