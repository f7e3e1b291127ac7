// Whole HTML sites with every section on: every page parses, every link reaches a page and an
// anchor that exist, every page is reachable from the front page, and no tag of ours reaches a
// page as escaped text (a link or emphasis made above the writer and escaped again).
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "output/html/SiteScripts.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/sections/ReportRun.h"
#include "support/EnglishReportTables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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
    ReportRunRequest request;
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
        request.htmlTemplatesFolder = QStringLiteral(RW_SOURCE_DATA_DIR "/HTML Templates");
        request.outputFolder =
            outputRoot.isEmpty() ? folder.filePath(QStringLiteral("out")) : outputRoot;
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.customFolder = folder.path();
        request.introTemplate =
            QStringLiteral(RW_SOURCE_DATA_DIR "/Languages/Reports/introduction_eng.txt");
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
};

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
        ASSERT_TRUE(run.load(QStringLiteral(RW_FIXTURES_DIR "/html/hostile-site.ged")));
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

} // namespace
} // namespace rw
