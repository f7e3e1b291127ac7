// Whole HTML sites with every section on: every page parses, every link reaches a page and an
// anchor that exist, every page is reachable from the front page, and no tag of ours reaches a
// page as escaped text (a link or emphasis made above the writer and escaped again).
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "output/html/SiteScripts.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "support/EnglishReportTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace rw {
namespace {

struct SiteRun {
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

    // The site goes to a folder under outputRoot when one is given.
    explicit SiteRun(bool frames = false, const QString& outputRoot = QString())
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        for (qint16* on :
             {&options.IncludeIntroduction, &options.IncludeParentsAncestries,
              &options.IncludeDescendants, &options.IncludeIndirect, &options.IncludeAssociated,
              &options.IncludeUnconnected, &options.IncludeTreeCharts, &options.IncludeNotes,
              &options.IncludeSources, &options.IncludeMediaSection,
              &options.IncludeOccupationIndex, &options.IncludePlaceIndex,
              &options.IncludeDateIndex, &options.IncludeAnniversaryIndex,
              &options.IncludeDeathCauses, &options.IncludeRelationPaths,
              &options.IncludeIndividualsIndex, &options.IncludeCustomSections,
              &options.IncludeNameDerivations})
            *on = 1;
        options.OutputFormat = frames ? 5 : 4;
        request.format = ReportFormat::Html;
        request.htmlTemplatesFolder = rw::test::SourceDataPath("/HTML Templates");
        request.outputFolder =
            outputRoot.isEmpty() ? folder.filePath(QStringLiteral("out")) : outputRoot;
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.customFolder = folder.path();
        request.introTemplate = rw::test::SourceDataPath("/Languages/Reports/introduction_eng.txt");
    }

    bool load(const QString& path)
    {
        if (!LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded ||
            model.ReportIndis.count() == 0)
            return false;
        return PopulationAnalysis(model, options, run, population)
            .Run(model.ReportIndis[1].IndiId.toString());
    }

    // The folder of the site written; empty when the run failed.
    QString write()
    {
        outcome = DoReport(run, model, population, options, phrases, request, hooks);
        if (!outcome.ok)
            return QString();
        QDirIterator it(request.outputFolder, {QStringLiteral("contents.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? QFileInfo(it.next()).path() : QString();
    }

    // The same report as a text file, for the pages to be compared with; empty when the run
    // failed.
    QString writeText()
    {
        request.format = ReportFormat::Text;
        options.OutputFormat = 6;
        outcome = DoReport(run, model, population, options, phrases, request, hooks);
        return outcome.ok && !outcome.files.isEmpty() ? outcome.files.front() : QString();
    }
};

// Every file of a site folder by name, with its bytes.
QMap<QString, QByteArray> SiteFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.insert(it.fileName(), f.readAll());
    }
    return files;
}

QString PageText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                  (bytes.size() - 2) / 2);
    return QString::fromUtf8(bytes);
}

// The escaped tags on the pages of a site that the data itself does not hold: ours, escaped
// again after they were made.
QStringList EscapedTagsOfOurs(const QString& folder, const QByteArray& data)
{
    static const QRegularExpression escaped(
        QStringLiteral("&lt;/?(a|font|b|i|u|sup|small|br|p|table|tr|td|img)(?=[ &])"));
    const QByteArray lower = data.toLower();
    QStringList found;
    for (const QFileInfo& page : QDir(folder).entryInfoList({QStringLiteral("*.htm*")})) {
        const QString text = PageText(page.filePath());
        for (auto m = escaped.globalMatch(text); m.hasNext();) {
            const auto tag = m.next();
            const QByteArray asData = '<' + tag.captured(0).mid(4).toUtf8().toLower();
            if (!lower.contains(asData))
                found << page.fileName() + QStringLiteral(": ") + text.mid(tag.capturedStart(), 60);
        }
    }
    return found;
}

qint64 FolderSize(const QString& folder)
{
    qint64 size = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        size += file.size();
    return size;
}

TEST(HtmlSite, EverySiteOfTheTestDataLinksOnlyToWhatItHoldsAndShowsNoMarkup)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = test::TestdataGedcomFiles();
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir root;
    QStringList parsed = {QStringLiteral("--reachable")};
    QStringList linksOnly = {QStringLiteral("--reachable"), QStringLiteral("--links-only")};
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Frames on the small files; the pages of a large site read only for their links:
        // the parser of check_site.py takes most of a minute over thirty megabytes.
        for (const bool frames : {false, true}) {
            if (frames && QFileInfo(path).size() > 40000)
                break;
            const QString out = root.filePath(QString::number(parsed.size() + linksOnly.size()));
            QDir().mkpath(out);
            SiteRun run(frames, out);
            if (!run.load(path))
                break;
            const QString site = run.write();
            ASSERT_FALSE(site.isEmpty()) << run.outcome.error.toStdString();
            QFile gedcom(path);
            ASSERT_TRUE(gedcom.open(QIODevice::ReadOnly));
            const QStringList escaped = EscapedTagsOfOurs(site, gedcom.readAll());
            EXPECT_TRUE(escaped.isEmpty()) << escaped.join(u'\n').toStdString();
            (FolderSize(site) > 1000000 ? linksOnly : parsed) << site;
        }
    }
    EXPECT_GT(parsed.size() + linksOnly.size(), 25);
    // One run of the checker for all the sites of a kind, each site checked on its own.
    for (const QStringList& check : {parsed, linksOnly}) {
        const QByteArray faults = test::RunSiteScript("check_site.py", check);
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
}

// Mark-up, scripts and quotes in every field: the pages hold none of it as mark-up (the
// checker refuses scripts and event attributes, and every page must parse), the reader sees
// it as the text it is (the slashes of a name still mark its surname), and no link is broken.
TEST(HtmlSite, MarkupInEveryFieldIsShownAsTextOnEveryPage)
{
    for (const bool frames : {false, true}) {
        SiteRun run(frames);
        ASSERT_TRUE(run.load(rw::test::FixturePath("/html/hostile-site.ged")));
        const QString site = run.write();
        ASSERT_FALSE(site.isEmpty()) << run.outcome.error.toStdString();
        for (const char* page : {"individuals.htm", "places.htm", "relationships.htm",
                                 "occupations.htm", "deathcauses.htm", "dates.htm"})
            EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(QLatin1String(page)))) << page;
        const QByteArray faults = test::RunSiteScript(
            "check_site.py", {site, QStringLiteral("--reachable"), QStringLiteral("--text"),
                              QStringLiteral("<script>alert(3)<"),
                              QStringLiteral("<script>alert(\"occu\")</script> maker"),
                              QStringLiteral("<img src=x onerror=alert(1)> fever"),
                              QStringLiteral("</td></tr></table> Village")});
        EXPECT_TRUE(faults.isEmpty()) << (frames ? "frames: " : "") << faults.toStdString();
    }
}

// The report numbers of the Index of Individuals, in order: of the text report, the first
// number of each line under the column headings; of the site, the link of each number cell.
QList<qint32> TextIndexNumbers(const QStringList& lines)
{
    QList<qint32> numbers;
    static const QRegularExpression heading(QStringLiteral("^\\d+\\. INDEX OF INDIVIDUALS$"));
    static const QRegularExpression entry(QStringLiteral("^(\\d+) "));
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (heading.match(lines[i]).hasMatch())
            at = i; // the last one: the first is the contents' entry
    for (qsizetype i = at + 4; at >= 0 && i < lines.size(); ++i) {
        const auto m = entry.match(lines[i]);
        if (!m.hasMatch())
            break;
        numbers << m.captured(1).toInt();
    }
    return numbers;
}

QList<qint32> PageIndexNumbers(const QString& page)
{
    QList<qint32> numbers;
    static const QRegularExpression cell(
        QStringLiteral("<tr><td align=\"right\" width=\"5%\" valign=\"top\"><a "
                       "href=\"[^\"#]+#I(\\d+)\""));
    for (auto m = cell.globalMatch(page); m.hasNext();)
        numbers << m.next().captured(1).toInt();
    return numbers;
}

// The site's Index of Individuals lists the text report's entries in the same order, each
// number a link; the names of the chart pages link to their entries.
TEST(HtmlSite, TheIndexPageListsTheEntriesOfTheTextReportsIndex)
{
    RW_NEEDS_TESTDATA();
    const QString path = rw::test::TestdataPath("/programs/kennedy.ged");
    SiteRun site;
    ASSERT_TRUE(site.load(path));
    const QString folder = site.write();
    ASSERT_FALSE(folder.isEmpty()) << site.outcome.error.toStdString();
    SiteRun text;
    ASSERT_TRUE(text.load(path));
    const QString textFile = text.writeText();
    ASSERT_FALSE(textFile.isEmpty()) << text.outcome.error.toStdString();
    const QList<qint32> expected = TextIndexNumbers(ReadTextFileLines(textFile, false).lines);
    EXPECT_GT(expected.size(), 100);
    const QList<qint32> shown =
        PageIndexNumbers(PageText(QDir(folder).filePath(QStringLiteral("individuals.htm"))));
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i], expected[i]) << "entry " << i;
    for (const char* chart : {"paternal.htm", "maternal.htm", "descendants.htm"}) {
        const QString page = PageText(QDir(folder).filePath(QLatin1String(chart)));
        EXPECT_GT(page.count(QStringLiteral(".htm#I")), 5) << chart;
    }
}

// Every index page lists the lines of its section in the text report of the same file: the
// headings and entries in the same order, each entry linking the persons the text report
// numbers (index_entries.py compares them).
TEST(HtmlSite, EveryIndexPageListsTheLinesOfItsSectionInTheTextReport)
{
    RW_NEEDS_TESTDATA();
    const QStringList pages = {QStringLiteral("occupations.htm=INDEX OF OCCUPATIONS"),
                               QStringLiteral("places.htm=INDEX OF PLACES"),
                               QStringLiteral("dates.htm=INDEX OF DATES"),
                               QStringLiteral("anniversaries.htm=INDEX OF ANNIVERSARIES"),
                               QStringLiteral("deathcauses.htm=CAUSES OF DEATH"),
                               QStringLiteral("relationships.htm=RELATIONSHIP PATHS"),
                               QStringLiteral("individuals.htm=INDEX OF INDIVIDUALS")};
    for (const QString& path : {rw::test::FixturePath("/report/indexes.ged"),
                                rw::test::TestdataPath("/programs/kennedy.ged")}) {
        SCOPED_TRACE(path.toStdString());
        SiteRun site;
        ASSERT_TRUE(site.load(path));
        const QString folder = site.write();
        ASSERT_FALSE(folder.isEmpty()) << site.outcome.error.toStdString();
        SiteRun text;
        ASSERT_TRUE(text.load(path));
        const QString textFile = text.writeText();
        ASSERT_FALSE(textFile.isEmpty()) << text.outcome.error.toStdString();
        QStringList present; // kennedy.ged records no cause of death
        for (const QString& page : pages)
            if (QFileInfo::exists(QDir(folder).filePath(page.section(u'=', 0, 0))))
                present << page;
        EXPECT_GE(present.size(), path.endsWith(u"indexes.ged") ? pages.size() : 6);
        const QByteArray faults =
            test::RunSiteScript("index_entries.py", QStringList{textFile, folder} + present);
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
}

// The rows of the tables on a page, a row as its cells' texts (tags dropped, spaces made one)
// joined by " | "; a cell over n columns begins "^n ", an anchor in a cell shows as "#name ".
QStringList TableRows(const QString& page)
{
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span(QStringLiteral("colspan=\"(\\d+)\""));
    static const QRegularExpression anchor(QStringLiteral("<a id=\"([^\"]+)\"></a>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList rows;
    for (auto r = row.globalMatch(page); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
            const auto m = c.next();
            QString shown = m.captured(2);
            shown.replace(anchor, QStringLiteral("#\\1 ")).remove(tag);
            shown.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            shown = shown.simplified();
            if (const auto n = span.match(m.captured(1)); n.hasMatch())
                shown.prepend(u'^' + n.captured(1) + u' ');
            cells << shown;
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// The anniversaries stand in three columns under their months, the day in a column of its own
// (empty for a further event of the day, spanned by an event of no known day); each
// relationship path is a row with its number and the anchor its links jump to in the first
// column.
TEST(HtmlSite, AnniversariesAndRelationshipPathsSetTheirNumbersInAColumnOfTheirOwn)
{
    SiteRun site;
    ASSERT_TRUE(site.load(rw::test::FixturePath("/report/indexes.ged")));
    const QString folder = site.write();
    ASSERT_FALSE(folder.isEmpty()) << site.outcome.error.toStdString();
    const QStringList days =
        TableRows(PageText(QDir(folder).filePath(QStringLiteral("anniversaries.htm"))));
    const qsizetype june = days.indexOf(QStringLiteral("^3 JUNE"));
    ASSERT_GE(june, 0) << days.join(u'\n').toStdString();
    EXPECT_EQ(
        days.mid(june + 1).join(u'\n').toStdString(),
        (QStringList{
            QStringLiteral(" | 12. | Birth of John Smith in London, Middlesex, England, in 1850"),
            QStringLiteral(" |  | Birth of Mary Jones in Paris, France, in 1852"),
            QStringLiteral(" | ^2 Birth of Peter Smith in Bath, Somerset, England, in 1882")}
             .join(u'\n')
             .toStdString()));
    const QStringList paths =
        TableRows(PageText(QDir(folder).filePath(QStringLiteral("relationships.htm"))));
    EXPECT_EQ(paths.join(u'\n').toStdString(),
              (QStringList{QStringLiteral("#R1 1. | MARY JONES. Wife."),
                           QStringLiteral("#R2 2. | PETER SMITH. Son."),
                           QStringLiteral("#R3 3. | ANN SMITH. Daughter."),
                           QStringLiteral("#R4 4. | CARL LANG. Daughter's son.")}
                   .join(u'\n')
                   .toStdString()));
}

// The output of headless Chromium opening page, console messages included; empty when the
// browser did not finish.
QString ChromiumConsole(const QString& page, const QString& profile)
{
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("--disable-gpu"),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--disable-background-networking"),
                        QStringLiteral("--disable-component-update"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--allow-file-access-from-files"),
                        QStringLiteral("--enable-logging=stderr"),
                        QStringLiteral("--v=0"),
                        QStringLiteral("--virtual-time-budget=5000"),
                        QStringLiteral("--user-data-dir=") + profile,
                        QStringLiteral("--dump-dom"),
                        QUrl::fromLocalFile(page).toString()};
    if (geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox")); // the sandbox refuses to run as root
    QProcess browser;
    browser.start(QStandardPaths::findExecutable(QStringLiteral("chromium")), args);
    if (!browser.waitForFinished(90000))
        return QString();
    return QString::fromUtf8(browser.readAllStandardError());
}

// One page of each kind, and both front pages, opened in the browser inside one page of frames
// that says when each has loaded: every page loads, and no page logs an error.
TEST(HtmlSite, EveryKindOfPageOpensInChromiumWithoutConsoleErrors)
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    QStringList pages;
    std::vector<std::unique_ptr<SiteRun>> runs;
    // The indexes with and without frames; the ancestry charts of the lineage file.
    const struct {
        const char* file;
        bool frames;
    } sites[] = {{"indexes.ged", false}, {"indexes.ged", true}, {"lineage.ged", false}};
    static const QRegularExpression laterTree(QStringLiteral("^tree([2-9]|\\d\\d+)\\.htm$"));
    for (const auto& s : sites) {
        runs.push_back(std::make_unique<SiteRun>(s.frames));
        SiteRun& run = *runs.back();
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/") + QLatin1String(s.file)));
        const QString site = run.write();
        ASSERT_FALSE(site.isEmpty()) << run.outcome.error.toStdString();
        for (const QFileInfo& page : QDir(site).entryInfoList({QStringLiteral("*.htm*")}))
            if (!laterTree.match(page.fileName()).hasMatch())
                pages << page.filePath();
    }
    QTemporaryDir dir;
    QStringList frames;
    for (qsizetype k = 0; k < pages.size(); ++k)
        frames << QStringLiteral("<iframe src=\"%1\" onload=\"console.log('loaded %2 ' + "
                                 "this.contentDocument.body.childElementCount)\"></iframe>")
                      .arg(QUrl::fromLocalFile(pages[k]).toString(QUrl::FullyEncoded))
                      .arg(k);
    const QString all = dir.filePath(QStringLiteral("all.html"));
    QFile file(all);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<!DOCTYPE html><html><body>" + frames.join(u'\n') + "</body></html>").toUtf8());
    file.close();
    const QString log = ChromiumConsole(all, dir.filePath(QStringLiteral("profile")));
    ASSERT_FALSE(log.isEmpty()) << "the browser did not finish";
    static const QRegularExpression console(QStringLiteral("CONSOLE[^\\]]*\\] \"(.*)\""));
    QSet<qsizetype> loaded;
    for (auto m = console.globalMatch(log); m.hasNext();) {
        const QString message = m.next().captured(1);
        static const QRegularExpression shown(QStringLiteral("^loaded (\\d+) ([1-9]\\d*)$"));
        const auto ok = shown.match(message);
        EXPECT_TRUE(ok.hasMatch()) << message.toStdString();
        if (ok.hasMatch())
            loaded.insert(ok.captured(1).toInt());
    }
    for (qsizetype k = 0; k < pages.size(); ++k)
        EXPECT_TRUE(loaded.contains(k)) << pages[k].toStdString() << " did not load";
}

// Every page names the language and region of its words; a Custom report's words are the
// user's own language, which no name of ours fits.
TEST(HtmlSite, EveryPageNamesTheLanguageOfItsWords)
{
    const struct {
        const char* language;
        const char* html;
    } cases[] = {{"French (Belgium)", "<html lang=\"fr-BE\">"},
                 {"Portuguese (Brazil)", "<html lang=\"pt-BR\">"},
                 {"English (US)", "<html lang=\"en-US\">"},
                 {"Custom", "<html>"}};
    for (const auto& c : cases) {
        SiteRun site;
        site.phrases.setTables(testing::EnglishReportTables(), QLatin1String(c.language));
        ASSERT_TRUE(site.load(rw::test::FixturePath("/report/narrative.ged")));
        const QString folder = site.write();
        ASSERT_FALSE(folder.isEmpty()) << site.outcome.error.toStdString();
        int pages = 0;
        QDirIterator it(folder, {QStringLiteral("*.htm")}, QDir::Files);
        while (it.hasNext()) {
            const QString page = PageText(it.next());
            ++pages;
            EXPECT_TRUE(page.contains(QLatin1String(c.html)))
                << c.language << " " << it.fileName().toStdString();
        }
        EXPECT_GT(pages, 3) << c.language;
    }
}

// The narrative's entries made ahead on helpers, their paragraphs already in the site's
// mark-up, give the pages of the entries made one by one as they are written, byte for byte.
TEST(HtmlSite, NarrativeEntriesMadeBesideAreThoseMadeInTurn)
{
    RW_NEEDS_TESTDATA();
    const char* files[] = {"programs/kennedy.ged", "programs/EnglishTudorRoyalFamily.ged",
                           "programs/royal92.ged"};
    for (const char* file : files) {
        const QString path = rw::test::TestdataPath("/") + QString::fromLatin1(file);
        SCOPED_TRACE(file);
        ASSERT_TRUE(QFileInfo::exists(path));
        QMap<QString, QByteArray> sites[2];
        for (const unsigned threads : {1u, 4u}) {
            SiteRun run;
            run.request.narrativeThreads = threads;
            run.request.narrativeBatch = 4; // helpers for sections of 16 entries or more
            run.options.RelationshipDescriptions = 1;
            ASSERT_TRUE(run.load(path));
            const QString site = run.write();
            ASSERT_FALSE(site.isEmpty()) << run.outcome.error.toStdString();
            sites[threads == 1 ? 0 : 1] = SiteFiles(site);
        }
        ASSERT_GT(sites[0].size(), 5);
        EXPECT_EQ(sites[0].keys(), sites[1].keys());
        for (auto page = sites[0].cbegin(); page != sites[0].cend(); ++page)
            EXPECT_TRUE(page.value() == sites[1].value(page.key())) << page.key().toStdString();
    }
}

} // namespace
} // namespace rw
