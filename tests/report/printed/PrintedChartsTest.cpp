// The charts of whole report runs on the printer, printing into a PDF file: the family trees,
// the paternal and maternal ancestry charts and the descendants chart of a twenty-generation
// pedigree with collapse and a descendant tree larger than a page, of a family with
// marriages, an adoption and seventeen children, and of a family of five thousand children
// one of whom has a name of three hundred letters. The printer's boxes, lines and text runs are
// written down as they reach it; on every page no box overlaps another, no line crosses a box
// or the text of a line, and nothing runs into the footer. The file is read back by poppler.
// And every section's own introductory text, printed under its heading.
#include "core/RunContext.h"
#include "output/printer/PrinterTarget.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "support/EnglishReportTables.h"
#include "support/SectionTexts.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace rw {
namespace {

// What reached the printer, page by page, in its units (twips from the top-left corner, Y
// downwards).
struct PrintedPages {
    struct Page {
        std::vector<QRectF> boxes;
        std::vector<QLineF> lines;
        std::vector<QRectF> texts;
        QStringList words;
    };
    std::vector<Page> pages{1};
    float width = 0;
    float height = 0;
    float footerTop = 0; // the top of the page number's line
};

class RecordingPrinter : public PrinterTarget {
public:
    RecordingPrinter(PrinterChoice choice, PrintedPages& printed)
        : PrinterTarget(std::move(choice)), printed_(printed)
    {
    }

    void newPage() override
    {
        PrinterTarget::newPage();
        printed_.pages.emplace_back();
    }
    void printOut(const QString& run) override
    {
        note(run);
        PrinterTarget::printOut(run);
    }
    void printOutNoLF(const QString& run) override
    {
        note(run);
        PrinterTarget::printOutNoLF(run);
    }
    void drawHorLine(float x1, float y, float x2) override
    {
        PrinterTarget::drawHorLine(x1, y, x2);
        const float h = scaleHeight();
        page().lines.emplace_back(x1, h - y, x2, h - y);
    }
    void drawVertLine(float x, float y1, float y2, bool dashed) override
    {
        PrinterTarget::drawVertLine(x, y1, y2, dashed);
        const float h = scaleHeight();
        page().lines.emplace_back(x, h - y1, x, h - y2);
    }
    void drawBox(float x1, float y1, float x2, float y2) override
    {
        PrinterTarget::drawBox(x1, y1, x2, y2);
        const float h = scaleHeight();
        page().boxes.push_back(QRectF(QPointF(x1, h - y2), QPointF(x2, h - y1)).normalized());
    }
    void endDoc(bool complete) override
    {
        printed_.width = float(scaleWidth());
        printed_.height = scaleHeight();
        printed_.footerTop = printed_.height - textHeight(QStringLiteral("Page 9"));
        PrinterTarget::endDoc(complete);
    }

private:
    PrintedPages::Page& page() { return printed_.pages.back(); }

    void note(const QString& run)
    {
        QString shown;
        for (QChar c : run)
            if (c.unicode() >= 0x20)
                shown += c;
        if (shown.trimmed().isEmpty())
            return;
        page().texts.emplace_back(currentX(), currentY(), textWidth(shown), textHeight(shown));
        page().words << shown;
    }

    PrintedPages& printed_;
};

struct PrintedReport {
    QTemporaryDir folder;
    PrintedPages printed;
    ReportRunOutcome outcome;
    ReportModel model;
    // Options chosen after the defaults below.
    std::function<void(ReportOptions&)> choose;

    bool print(const QString& ged, const std::function<void(ReportModel&)>& change = {})
    {
        RunContext run;
        ReportOptions options;
        ReportPhrases phrases;
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        for (qint16* on : {&options.IncludeIndirect, &options.IncludeTreeCharts,
                           &options.IncludeParentsAncestries, &options.IncludeDescendants})
            *on = 1;
        if (choose)
            choose(options);
        options.OutputFormat = 3;
        run.flags().processActive = true;
        Population pop;
        if (!LoadModelFromGedcom(ged, model, LoaderOptions(options), run).loaded)
            return false;
        if (change)
            change(model);
        if (!PopulationAnalysis(model, options, run, pop).Run(QStringLiteral("I1")))
            return false;
        run.flags().processActive = true;
        FileTargets targets([this](const QString& path) {
            return std::make_unique<RecordingPrinter>(PrintIntoFile(path), printed);
        });
        ReportRunRequest request{.targets = &targets};
        request.format = ReportFormat::PrinterPdf;
        request.outputFolder = folder.path();
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.customFolder = folder.path();
        request.customFilesFolder = folder.path();
        outcome = DoReport(run, model, pop, options, phrases, request, {});
        return outcome.ok && !outcome.files.isEmpty();
    }

    // The lines on pages that show one of these words.
    qint64 linesOnPagesWith(const QString& word) const
    {
        qint64 lines = 0;
        for (const PrintedPages::Page& page : printed.pages)
            if (page.words.join(u'\n').contains(word))
                lines += qint64(page.lines.size());
        return lines;
    }
};

bool Crosses(const QLineF& line, const QRectF& inside)
{
    for (int k = 0; k <= 40; ++k)
        if (inside.contains(line.pointAt(k / 40.0)))
            return true;
    return false;
}

// A text run's core: its letters between their ascent and the baseline, less a margin on each
// side, which a line may touch but not pass through.
QRectF Core(const QRectF& text)
{
    const qreal m = text.height() * 0.3;
    return text.adjusted(m, m, -m, -m);
}

void ExpectSoundPages(const PrintedPages& printed)
{

    ASSERT_GT(printed.height, 0);
    constexpr qreal Hair = 10; // half a point
    for (size_t p = 0; p < printed.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const PrintedPages::Page& page = printed.pages[p];
        for (size_t i = 0; i < page.boxes.size(); ++i) {
            const QRectF& box = page.boxes[i];
            EXPECT_GE(box.left(), -Hair);
            EXPECT_LE(box.right(), printed.width + Hair);
            EXPECT_LE(box.bottom(), printed.footerTop + Hair);
            for (size_t k = i + 1; k < page.boxes.size(); ++k)
                EXPECT_FALSE(box.adjusted(Hair, Hair, -Hair, -Hair).intersects(page.boxes[k]))
                    << "boxes " << i << " and " << k;
        }
        for (const QLineF& line : page.lines) {
            EXPECT_GE(std::min(line.y1(), line.y2()), -Hair);
            EXPECT_LE(std::max(line.y1(), line.y2()), printed.footerTop + Hair);
            for (const QRectF& box : page.boxes)
                EXPECT_FALSE(Crosses(line, box.adjusted(Hair, Hair, -Hair, -Hair)))
                    << "a line from (" << line.x1() << ", " << line.y1() << ") to (" << line.x2()
                    << ", " << line.y2() << ") crosses a box";
            for (size_t t = 0; t < page.texts.size(); ++t)
                EXPECT_FALSE(Crosses(line, Core(page.texts[t])))
                    << "a line from (" << line.x1() << ", " << line.y1() << ") to (" << line.x2()
                    << ", " << line.y2() << ") crosses \"" << page.words[qsizetype(t)].toStdString()
                    << '"';
        }
    }
}

// The pages of the printed file as poppler counts and renders them.
qint32 RenderedPages(const QString& pdf, const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf,
                folder + QStringLiteral("/page")});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return -1;
    return qint32(QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files).size());
}

TEST(PrintedCharts, PedigreeOfTwentyGenerationsAndDescendantsOverPages)
{
    PrintedReport r;
    ASSERT_TRUE(r.print(rw::test::FixturePath("/report/lineage.ged")))
        << r.outcome.error.toStdString();
    ExpectSoundPages(r.printed);
    // The charts are there, with their connectors.
    EXPECT_GT(r.linesOnPagesWith(QStringLiteral("PATERNAL ANCESTRY")), 10);
    EXPECT_GT(r.linesOnPagesWith(QStringLiteral("DESCENDANTS")), 10);
    // A section's first page is headed with its own title.
    for (const PrintedPages::Page& page : r.printed.pages)
        if (page.words.contains(QStringLiteral("2. MATERNAL ANCESTRY")) &&
            !page.words.contains(QStringLiteral("CONTENTS"))) {
            EXPECT_TRUE(page.words.contains(QStringLiteral("Maternal Ancestry")));
            EXPECT_FALSE(page.words.contains(QStringLiteral("Paternal Ancestry")));
        }
    QTemporaryDir images;
    EXPECT_EQ(RenderedPages(r.outcome.files.front(), images.path()),
              qint32(r.printed.pages.size()));
}

TEST(PrintedCharts, FamilyTreesOfMarriagesAnAdoptionAndSeventeenChildren)
{
    PrintedReport r;
    ASSERT_TRUE(r.print(rw::test::FixturePath("/report/trees.ged")))
        << r.outcome.error.toStdString();
    ExpectSoundPages(r.printed);
    size_t boxes = 0;
    for (const PrintedPages::Page& page : r.printed.pages)
        boxes += page.boxes.size();
    EXPECT_GT(boxes, 30u);
    QTemporaryDir images;
    EXPECT_EQ(RenderedPages(r.outcome.files.front(), images.path()),
              qint32(r.printed.pages.size()));
}

// Five thousand children of one couple, the first with a name of 300 letters: the tree shows
// fourteen and a box that counts the rest, the descendants chart runs over pages (and says
// so), the long name stays in its box.
TEST(PrintedCharts, FiveThousandChildrenAndANameOfThreeHundredLetters)
{
    QTemporaryDir folder;
    const QString ged = folder.filePath(QStringLiteral("many.ged"));
    {
        QByteArray text = "0 HEAD\n1 CHAR UTF-8\n"
                          "0 @I1@ INDI\n1 NAME Adam /Many/\n1 SEX M\n1 FAMS @F1@\n"
                          "0 @I2@ INDI\n1 NAME Eve /Many/\n1 SEX F\n1 FAMS @F1@\n";
        QByteArray family = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
        for (int c = 3; c < 5003; ++c) {
            const QByteArray id = "@I" + QByteArray::number(c) + '@';
            const QByteArray given =
                c == 3 ? QByteArray(300, 'x') : "Child" + QByteArray::number(c);
            text += "0 " + id + " INDI\n1 NAME " + given + " /Many/\n1 SEX M\n1 FAMC @F1@\n";
            family += "1 CHIL " + id + '\n';
        }
        QFile file(ged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + family + "0 TRLR\n");
    }
    PrintedReport r;
    ASSERT_TRUE(r.print(ged)) << r.outcome.error.toStdString();
    ExpectSoundPages(r.printed);
    bool counted = false;
    for (const PrintedPages::Page& page : r.printed.pages)
        counted |= page.words.join(u'\n').contains(QStringLiteral("4986"));
    EXPECT_TRUE(counted);
    // The children stand a whole step right of their parents: the long name, which no step
    // would fit, does not squeeze the chart.
    const auto xOf = [&](const QString& word) {
        for (const PrintedPages::Page& page : r.printed.pages)
            for (qsizetype t = 0; t < page.words.size(); ++t)
                if (page.words[t].startsWith(word))
                    return page.texts[size_t(t)].x();
        return qreal(-1);
    };
    EXPECT_GT(xOf(QStringLiteral("Child4 Many")) - xOf(QStringLiteral("Adam Many")), 400);
    EXPECT_TRUE(r.outcome.warnings.join(u'\n').contains(
        QStringLiteral("Descendants chart: the group (0) of 5002 lines is longer than a page")))
        << r.outcome.warnings.join(u'\n').toStdString();
}

// Every section's own text stands under its heading on the printed pages, as poppler reads
// them.
TEST(PrintedReport, EverySectionOpensWithItsOwnText)
{
    PrintedReport r;
    r.choose = test::EverySectionOfTheFamily;
    const QString family = test::WriteSectionTextsFamily(
        r.folder.path(), r.folder.filePath(QStringLiteral("rtps.sec")));
    ASSERT_TRUE(r.print(family)) << r.outcome.error.toStdString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {r.outcome.files.front(), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString shown = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QMap<qint16, int> found;
    test::ExpectTextsUnderTheirHeadings(shown, found);
    test::ExpectEverySectionsText(found, shown);
}

} // namespace
} // namespace rw
