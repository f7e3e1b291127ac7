// The index sections (and on the text file the family trees and charts) made on helpers while
// the report writes its other sections, in the text file, on the web site and in the Word
// document: the report is the one made with every section in turn, byte for byte (every file of
// a site, its manifest in the same order; every part of a Word document but the date it was
// made), with the same warnings, on every road a section made beside can take (added at its
// row; made for another start and written again; failed on its helper and written again); a
// cancel leaves nothing.
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "press/FileTargets.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportFormat.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "support/EnglishReportTables.h"
#include "support/ZipParts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace rw {
namespace {

struct BesideRun {
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    Population population;
    QTemporaryDir folder;
    FileTargets targets;
    ReportRunRequest request{.targets = &targets};
    ReportRunHooks hooks;
    ReportRunOutcome outcome;

    explicit BesideRun(ReportFormat format)
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        for (qint16* on : {&options.IncludeIntroduction,     &options.IncludeParentsAncestries,
                           &options.IncludeDescendants,      &options.IncludeIndirect,
                           &options.IncludeAssociated,       &options.IncludeUnconnected,
                           &options.IncludeTreeCharts,       &options.IncludeNotes,
                           &options.IncludeSources,          &options.IncludeMediaSection,
                           &options.IncludeOccupationIndex,  &options.IncludePlaceIndex,
                           &options.IncludeDateIndex,        &options.IncludeAnniversaryIndex,
                           &options.IncludeDeathCauses,      &options.IncludeRelationPaths,
                           &options.IncludeIndividualsIndex, &options.IncludeCustomSections,
                           &options.IncludeNameDerivations,  &options.PlaceDescriptions,
                           &options.PlacePictures,           &options.NamePictures})
            *on = 1;
        options.OutputFormat = 1; // a PDF with links
        SetOutputChoice(options, format);
        options.PDFCompress = 0;
        request.format = format;
        request.htmlTemplatesFolder = rw::test::SourceDataPath("/HTML Templates");
        request.outputFolder = folder.filePath(QStringLiteral("out"));
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.customFolder = folder.path();
        request.customFilesFolder = folder.path();
        // The pictures a Word document shows where one cannot be read.
        request.noPictureFile = rw::test::SourceDataPath("/nopic.jpg");
        request.introTemplate = rw::test::SourceDataPath("/Languages/Reports/introduction_eng.txt");
        // Descriptor files that name pictures that are not there, told of once.
        write("places.txt", "[East Boston, , Suffolk County, MA, USA]\r\nA harbour town.\r\n"
                            "PIC:missing.jpg\r\n[Hyannis Port, , Barnstable County, MA, USA]\r\n"
                            "PIC:gone.jpg\r\n");
        write("lastnames.txt", "[SECTION:Preamble]\r\nWhere the names come from.\r\n[Kennedy]\r\n"
                               "From the Irish.\r\nPIC:missing.jpg\r\n");
    }

    void write(const char* name, const char* text)
    {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    bool load(const QString& path)
    {
        if (!LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded ||
            model.ReportIndis.count() == 0)
            return false;
        return PopulationAnalysis(model, options, run, population)
            .Run(model.ReportIndis[1].IndiId.toString());
    }

    // Every file the run wrote, by name, with its bytes (a Word document's parts, by its name
    // and theirs, but the date it was made); empty when the run failed.
    QMap<QString, QByteArray> report()
    {
        outcome = DoReport(run, model, population, options, phrases, request, hooks);
        QMap<QString, QByteArray> files;
        if (!outcome.ok)
            return files;
        QDirIterator it(request.outputFolder, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            const QString name = QDir(request.outputFolder).relativeFilePath(f.fileName());
            if (name.endsWith(QStringLiteral(".docx")))
                addParts(name, f.fileName(), files);
            else if (f.open(QIODevice::ReadOnly))
                files.insert(name, WithoutDates(name, f.readAll()));
        }
        return files;
    }

    // A PDF's dates (of its information and its metadata) and identifier blanked.
    static QByteArray WithoutDates(const QString& name, QByteArray bytes)
    {
        if (!name.endsWith(QLatin1String(".pdf")))
            return bytes;
        static const QRegularExpression varying(
            QStringLiteral("D:\\d{14}[^)]*|\\d{4}-\\d\\d-\\d\\dT[\\d:]{8}Z|/ID ?\\[[^\\]]*\\]"));
        return QString::fromLatin1(bytes).replace(varying, QString()).toLatin1();
    }

    static void addParts(const QString& name, const QString& path, QMap<QString, QByteArray>& to)
    {
        QStringList order;
        for (const auto& [part, bytes] : test::ZipPartsOf(path)) {
            order << part;
            if (part != u"docProps/core.xml") // the date it was made
                to.insert(name + u'/' + part, bytes);
        }
        to.insert(name + QStringLiteral(" (parts)"), order.join(u'\n').toUtf8());
    }
};

const char* const Files[] = {"programs/kennedy.ged", "programs/royal92.ged",
                             "programs/EnglishTudorRoyalFamily.ged", "programs/bullinger.ged",
                             "torture/TGC55CLF.ged"};

QString TestFile(const char* file)
{
    return rw::test::TestdataPath("/") + QString::fromLatin1(file);
}

constexpr ReportFormat Formats[] = {ReportFormat::Text, ReportFormat::Html, ReportFormat::Docx,
                                    ReportFormat::Pdf};

// The report of path made in turn and beside (each changed by setUp first) are the same: beside
// with what is made held in memory, and with all but a section's first piece put aside on disk;
// in the Word document with its family trees drawn by one maker and by three.
void ExpectTheSameReport(ReportFormat format, const QString& path,
                         const std::function<void(BesideRun&)>& setUp = {})
{
    struct Road {
        unsigned threads;
        size_t heldBytes;
        unsigned treeMakers = 3;
    };
    std::vector<Road> roads{{1, 0}, {4, 0}, {4, 1}};
    if (format == ReportFormat::Docx)
        roads.push_back({4, 0, 1});
    std::vector<QMap<QString, QByteArray>> reports(roads.size());
    std::vector<QStringList> warnings(roads.size());
    for (size_t k = 0; k < roads.size(); ++k) {
        BesideRun run(format);
        run.request.indexPageThreads = roads[k].threads;
        run.request.indexHeldBytes = roads[k].heldBytes;
        run.request.treeMakers = roads[k].treeMakers;
        if (setUp)
            setUp(run);
        ASSERT_TRUE(run.load(path));
        reports[k] = run.report();
        ASSERT_FALSE(reports[k].isEmpty()) << run.outcome.error.toStdString();
        warnings[k] = run.outcome.warnings;
    }
    const std::string told = warnings[0].join(u'\n').toStdString();
    for (size_t k = 1; k < roads.size(); ++k) {
        SCOPED_TRACE(std::string(roads[k].heldBytes ? "put aside" : "held") +
                     (roads[k].treeMakers > 1 ? ", trees by several makers" : ", trees by one"));
        EXPECT_EQ(reports[0].keys(), reports[k].keys());
        for (auto file = reports[0].cbegin(); file != reports[0].cend(); ++file)
            EXPECT_TRUE(file.value() == reports[k].value(file.key())) << file.key().toStdString();
        EXPECT_EQ(told, warnings[k].join(u'\n').toStdString());
    }
    // A missing picture named by two sections is told once.
    EXPECT_LE(warnings[0].filter(QStringLiteral("missing.jpg")).size(), 1) << told;
}

const char* FormatName(ReportFormat format)
{
    return format == ReportFormat::Html   ? "site"
           : format == ReportFormat::Docx ? "Word"
           : format == ReportFormat::Pdf  ? "PDF"
                                          : "text";
}

// The sections made on helpers, by code, as the helpers tell them, and the parts of the family
// trees that makers of their own drew.
struct MadeBeside {
    std::mutex lock;
    std::set<qint16> codes;
    std::set<qint32> treeParts;

    void watch(BesideRun& run)
    {
        run.hooks.sectionMadeBeside = [this](qint16 code, qint32 part) {
            std::lock_guard guard(lock);
            codes.insert(code);
            if (code == FamilyTreesSection)
                treeParts.insert(part);
        };
    }
};

TEST(SectionsBeside, AReportMadeWithIndexSectionsBesideIsTheOneMadeInTurn)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : Formats) {
        for (const char* file : Files) {
            SCOPED_TRACE(std::string(FormatName(format)) + " " + file);
            MadeBeside made;
            ExpectTheSameReport(format, TestFile(file), [&](BesideRun& run) { made.watch(run); });
            EXPECT_TRUE(made.codes.contains(IndividualIndexSection));
            // Outside the site the trees and charts are made beside too.
            const bool charts = format != ReportFormat::Html;
            EXPECT_EQ(made.codes.contains(FamilyTreesSection), charts);
            EXPECT_EQ(made.codes.contains(DescendantsChartSection), charts);
        }
    }
}

// The PDF of every script (text shaped by Qt: the second engine, and the one a report whose
// letters are past the single-byte code page falls back to) lays its index sections out beside
// too, with the document's page numbers on their feet.
TEST(SectionsBeside, AShapedPdfMadeWithIndexSectionsBesideIsTheOneMadeInTurn)
{
    RW_NEEDS_TESTDATA();
    for (const char* file : Files) {
        SCOPED_TRACE(file);
        MadeBeside made;
        // A helper's errors are told on its own, and its section written again in turn: the
        // same report, but for what was told. (The fonts a section's first page break was
        // measured in on the walk's thread are not the helper's to use.)
        ::testing::internal::CaptureStderr();
        ExpectTheSameReport(ReportFormat::Pdf, TestFile(file), [&](BesideRun& run) {
            run.options.PDFEngine = 1;
            made.watch(run);
        });
        const std::string told = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(told.find("Error:"), std::string::npos) << told;
        EXPECT_TRUE(made.codes.contains(IndividualIndexSection));
    }
    ExpectTheSameReport(ReportFormat::Pdf, TestFile("programs/kennedy.ged"), [](BesideRun& run) {
        run.options.PDFEngine = 1;
        run.options.PageNumbersBySection = 1;
        run.options.PageFootnote = QStringLiteral("Printed for the family");
    });
}

// A custom section counted when the helpers began is gone by its turn (its file removed while
// the report is written): the sections after it, made for a number one higher, are written
// again in turn. It stands before the charts, before the family trees, or among the indexes.
TEST(SectionsBeside, ASectionMadeForAnotherStartIsWrittenAgainInTurn)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : Formats)
        for (const qint16 vanishingRow : {qint16(351), qint16(851), qint16(1401)}) {
            SCOPED_TRACE(std::string(FormatName(format)) + " " + std::to_string(vanishingRow));
            ExpectTheSameReport(format, TestFile("programs/royal92.ged"), [&](BesideRun& run) {
                run.write("first.txt", "The first custom section.\r\n");
                run.write("vanishing.txt", "Gone before its turn.\r\n");
                SectionList list;
                CheckAppendComplete(list);
                const auto custom = [&](qint16 sect, const char* title, const char* file) {
                    SectionEntry row;
                    row.SECT = sect;
                    row.TITLE = QLatin1String(title);
                    row.FILE = QLatin1String(file);
                    list.rows.insert(
                        std::find_if(list.rows.begin(), list.rows.end(),
                                     [&](const SectionEntry& r) { return r.SECT > sect; }),
                        row);
                };
                custom(301, "First", "first.txt");
                custom(vanishingRow, "Vanishing", "vanishing.txt");
                ASSERT_TRUE(SaveAppendixConfig(run.request.sectionFile, list));
                const QString vanishing = run.folder.filePath(QStringLiteral("vanishing.txt"));
                run.hooks.progress = [vanishing](const QString& caption, qint64, qint64) {
                    if (caption.contains(QStringLiteral("\"First\"")))
                        QFile::remove(vanishing);
                };
            });
        }
}

// The feet of a PDF's pages made beside are drawn with the document's page numbers, counted
// through the document or by section, under a footnote or none; without page headings (the pen
// then stays where the page before left it, which pages made beside do not begin from) they are
// laid out in turn.
TEST(SectionsBeside, PagesMadeBesideTakeTheDocumentsPageNumbers)
{
    RW_NEEDS_TESTDATA();
    const std::function<void(ReportOptions&)> cases[] = {
        [](ReportOptions& o) { o.PageNumbersBySection = 1; },
        [](ReportOptions& o) { o.PageFootnote = QStringLiteral("Printed for the family"); },
        [](ReportOptions& o) { o.PageNumbers = 0; },
        [](ReportOptions& o) { o.PageHeadings = 0; },
        [](ReportOptions& o) {
            o.PageHeadings = 0;
            o.PageNumbers = 0;
        },
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        ExpectTheSameReport(ReportFormat::Pdf, TestFile("programs/kennedy.ged"),
                            [&](BesideRun& run) { cases[k](run.options); });
    }
}

// The family trees of a PDF laid out beside are those drawn in turn, whatever their boxes, list
// and pages: tinted boxes (a fill colour for each sex), a sorted list or none, two trees a page,
// and a tree font the rest of the document never uses (new to the document at the trees).
TEST(SectionsBeside, TreesLaidOutBesideAreThoseDrawnInTurn)
{
    RW_NEEDS_TESTDATA();
    const std::function<void(ReportOptions&)> cases[] = {
        [](ReportOptions& o) { o.TintTreeBoxes = 1; },
        [](ReportOptions& o) { o.TreeListSorted = 1; },
        [](ReportOptions& o) { o.TreeListSection = 0; },
        [](ReportOptions& o) { o.TwoTreesPerPage = 1; },
        [](ReportOptions& o) { o.TreeFontName = QStringLiteral("Arial"); },
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        MadeBeside made;
        ExpectTheSameReport(ReportFormat::Pdf, TestFile("programs/kennedy.ged"),
                            [&](BesideRun& run) {
                                cases[k](run.options);
                                made.watch(run);
                            });
        EXPECT_TRUE(made.codes.contains(FamilyTreesSection));
    }
}

// The family trees of a Word document drawn by several makers, each a run of trees from a page
// that the run before ends full, are those that one draws: with the list of the trees, without
// it (the first chart then follows the explanation on its page), two trees a page, and tinted
// boxes after a sorted list.
TEST(SectionsBeside, WordTreesDrawnBySeveralMakersAreThoseDrawnByOne)
{
    RW_NEEDS_TESTDATA();
    const std::function<void(ReportOptions&)> cases[] = {
        [](ReportOptions&) {},
        [](ReportOptions& o) {
            o.TreeListSection = 0;
            o.IncludeIntroduction = 0;
        },
        [](ReportOptions& o) { o.TwoTreesPerPage = 1; },
        [](ReportOptions& o) {
            o.TintTreeBoxes = 1;
            o.TreeListSorted = 1;
        },
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        MadeBeside made;
        ExpectTheSameReport(ReportFormat::Docx, TestFile("programs/royal92.ged"),
                            [&](BesideRun& run) {
                                cases[k](run.options);
                                made.watch(run);
                            });
        EXPECT_EQ(made.treeParts, (std::set<qint32>{0, 1, 2}));
    }
}

// A later maker of a Word document's trees that fails has its run and those after it drawn in
// turn, from where the maker before it ended.
TEST(SectionsBeside, WordTreesWhoseLaterMakerFailsAreDrawnOnInTurn)
{
    RW_NEEDS_TESTDATA();
    for (const qint32 failing : {1, 2}) {
        SCOPED_TRACE(failing);
        auto failed = std::make_shared<std::atomic<int>>(0);
        ExpectTheSameReport(
            ReportFormat::Docx, TestFile("programs/royal92.ged"), [&](BesideRun& run) {
                run.hooks.sectionMadeBeside = [failing, failed](qint16 code, qint32 part) {
                    if (code == FamilyTreesSection && part == failing) {
                        ++*failed;
                        throw std::runtime_error("a maker fails");
                    }
                };
            });
        EXPECT_GT(failed->load(), 0) << "no maker drew that part";
    }
}

// A helper that fails, at the end of each section or of one, has its section written again in
// turn, where an error would be reported as it always was.
TEST(SectionsBeside, ASectionWhoseHelperFailsIsWrittenAgainInTurn)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : Formats)
        for (const qint16 failing :
             {qint16(0), qint16(IndividualIndexSection), qint16(FamilyTreesSection)}) {
            if (failing == FamilyTreesSection && format == ReportFormat::Html)
                continue; // the site makes its tree pages beside in a way of its own
            SCOPED_TRACE(std::string(FormatName(format)) + " " + std::to_string(failing));
            auto failed = std::make_shared<std::atomic<int>>(0);
            ExpectTheSameReport(format, TestFile("programs/royal92.ged"), [&](BesideRun& run) {
                run.hooks.sectionMadeBeside = [failing, failed](qint16 code, qint32) {
                    if (failing == 0 || code == failing) {
                        ++*failed;
                        throw std::runtime_error("a helper fails");
                    }
                };
            });
            EXPECT_GT(failed->load(), 0) << "no section was made beside";
        }
}

// Cancel at any point of a run whose index sections are made beside: the run ends cancelled,
// its helpers stopped, and no file of it is left.
TEST(SectionsBeside, ACancelWhileIndexSectionsAreMadeBesideLeavesNothing)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : Formats)
        for (const int at : {1, 5, 20, 60, 200}) {
            SCOPED_TRACE(std::string(FormatName(format)) + " " + std::to_string(at));
            BesideRun run(format);
            run.request.indexPageThreads = 4;
            ASSERT_TRUE(run.load(TestFile("programs/royal92.ged")));
            int calls = 0;
            run.hooks.progress = [&](const QString&, qint64, qint64) {
                if (++calls == at)
                    run.run.flags().processActive = false;
            };
            EXPECT_TRUE(run.report().isEmpty());
            EXPECT_TRUE(run.outcome.cancelled) << run.outcome.error.toStdString();
            QDirIterator left(run.request.outputFolder, QDir::Files | QDir::Hidden,
                              QDirIterator::Subdirectories);
            EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
        }
}

// Cancel while the family trees of the text file, the PDF or the Word document are made beside
// (there by several makers, which with heldBytes set wait at their bound for the walk): the
// caption the helper's section tells is shown by the walk, which cancels there while the helper
// waits inside the section; the run ends cancelled and leaves nothing.
void CancelWhileTheTreesAreMadeBeside(ReportFormat format, size_t heldBytes = 0)
{
    BesideRun run(format);
    run.request.indexPageThreads = 4;
    run.request.indexHeldBytes = heldBytes;
    ASSERT_TRUE(run.load(TestFile("programs/royal92.ged")));
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    auto waited = std::make_shared<std::atomic<bool>>(false);
    run.hooks.progress = [&run, cancelled](const QString& caption, qint64, qint64) {
        if (caption.contains(QStringLiteral("family trees"))) {
            run.run.flags().processActive = false;
            *cancelled = true;
        }
    };
    run.hooks.sectionMadeBeside = [cancelled, waited](qint16 code, qint32) {
        if (code != FamilyTreesSection)
            return;
        for (int i = 0; i < 2000 && !*cancelled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        *waited = cancelled->load();
    };
    EXPECT_TRUE(run.report().isEmpty());
    EXPECT_TRUE(run.outcome.cancelled) << run.outcome.error.toStdString();
    EXPECT_TRUE(waited->load()) << "the walk did not cancel while the trees were made";
    QDirIterator left(run.request.outputFolder, QDir::Files | QDir::Hidden,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

TEST(SectionsBeside, ACancelWhileTheTreesAreMadeBesideLeavesNothing)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Pdf, ReportFormat::Docx}) {
        SCOPED_TRACE(FormatName(format));
        CancelWhileTheTreesAreMadeBeside(format);
    }
    SCOPED_TRACE("Word, the makers at their bound");
    CancelWhileTheTreesAreMadeBeside(ReportFormat::Docx, 1);
}

// The threads and open files of this process.
size_t Entries(const char* folder)
{
    return size_t(
        QDir(QLatin1String(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

// A run whose process ends right after it leaves its memory to the system, but not its work:
// its helpers have ended and its files are closed when it returns, and it wrote the report the
// run that frees everything writes.
TEST(SectionsBeside, ARunThatEndsTheProcessLeavesNoHelperOrFileBehind)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : Formats) {
        SCOPED_TRACE(FormatName(format));
        QMap<QString, QByteArray> reports[2];
        for (const bool ends : {false, true}) {
            BesideRun run(format);
            run.request.indexPageThreads = 4;
            run.request.endsTheProcess = ends;
            ASSERT_TRUE(run.load(TestFile("programs/kennedy.ged")));
            const size_t threads = Entries("/proc/self/task");
            const size_t files = Entries("/proc/self/fd");
            reports[ends] = run.report();
            ASSERT_FALSE(reports[ends].isEmpty()) << run.outcome.error.toStdString();
            EXPECT_EQ(Entries("/proc/self/task"), threads);
            EXPECT_EQ(Entries("/proc/self/fd"), files);
        }
        EXPECT_TRUE(reports[0] == reports[1]);
    }
}

} // namespace
} // namespace rw
