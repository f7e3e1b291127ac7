// Whole report runs to the plain text report: the sections of the list in order, contents
// entries that equal the numbered headings, custom sections by their rules and filters, every
// reported person once under its number, and runs that end early leaving no file behind.
#include "../../core/RecordingShell.h"
#include "../text/ShippedLanguage.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/LayoutFixture.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "support/EnglishReportTables.h"
#include "support/PdfLinks.h"
#include "support/SectionTexts.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace rw {
namespace {

struct WholeRun {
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

    WholeRun()
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        for (qint16* on :
             {&options.IncludeIntroduction, &options.IncludeNotes, &options.IncludeSources,
              &options.IncludeIndirect, &options.IncludeAssociated, &options.IncludeUnconnected,
              &options.IncludeCustomSections, &options.ShowAhnentafelCodes})
            *on = 1;
        options.OutputFormat = 6;
        request.outputFolder = folder.filePath(QStringLiteral("out"));
        QDir().mkpath(request.outputFolder);
        request.sectionFile = folder.filePath(QStringLiteral("rtps.sec"));
        request.customFolder = folder.path();
        request.introTemplate = rw::test::SourceDataPath("/Languages/Reports/introduction_eng.txt");
    }

    bool load(const QString& path, QString subject = QString())
    {
        if (!LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded ||
            model.ReportIndis.count() == 0)
            return false;
        if (subject.isEmpty())
            subject = model.ReportIndis[1].IndiId.toString();
        return PopulationAnalysis(model, options, run, population).Run(subject);
    }

    QStringList write()
    {
        outcome = DoReport(run, model, population, options, phrases, request, hooks);
        if (!outcome.ok || outcome.files.isEmpty())
            return {};
        return ReadTextFileLines(outcome.files.front(), false).lines;
    }

    // The run written as format: a PDF (with links unless told otherwise), the site from the
    // bundled templates, or the text file.
    void writeAs(ReportFormat format, bool pdfLinks = true)
    {
        request.format = format;
        if (format == ReportFormat::Pdf)
            options.OutputFormat = pdfLinks ? 1 : 0;
        if (format == ReportFormat::Html) {
            options.OutputFormat = 4;
            request.htmlTemplatesFolder = rw::test::SourceDataPath("/HTML Templates");
        }
        if (format == ReportFormat::Docx)
            options.OutputFormat = 2;
    }

    QString file(const QString& name, const QStringList& lines)
    {
        const QString path = folder.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(lines.join(u'\n').toUtf8());
        return path;
    }
};

struct Numbered {
    qint32 number;
    QString text;
};

// The contents entries and the numbered headings (a line underlined by "-") after them.
struct ReadBack {
    QList<Numbered> contents;
    QList<Numbered> headings;
    QMultiHash<qint32, QString> entries; // narrative entries: number to line
};

// A narrative entry opens with the person's name in capitals; a numbered line of a note given
// in full does not.
bool IsEntry(const QString& text)
{
    const QString word = text.section(u' ', 0, 0);
    return word == word.toUpper();
}

ReadBack Read(const QStringList& lines)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. (.*)$"));
    ReadBack r;
    static const QRegularExpression narrative(
        QStringLiteral("^(DIRECT RELATIONS|INDIRECTLY RELATED|ASSOCIATED|UNCONNECTED)"));
    bool inContents = false;
    bool inNarrative = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool heading = i + 1 < lines.size() && lines[i + 1].startsWith(u'-') &&
                             lines[i + 1].count(u'-') == lines[i + 1].size();
        const auto m = numbered.match(lines[i]);
        if (heading) {
            inContents = lines[i] == u"CONTENTS";
            if (m.hasMatch()) {
                r.headings << Numbered{m.captured(1).toInt(), m.captured(2)};
                inNarrative = narrative.match(m.captured(2)).hasMatch();
            }
            continue;
        }
        if (!m.hasMatch())
            continue;
        if (inContents)
            r.contents << Numbered{m.captured(1).toInt(), m.captured(2)};
        else if (inNarrative && IsEntry(m.captured(2)))
            r.entries.insert(m.captured(1).toInt(), m.captured(2));
    }
    return r;
}

void ExpectContentsEqualHeadings(const ReadBack& r)
{
    ASSERT_EQ(r.contents.size(), r.headings.size());
    for (qsizetype k = 0; k < r.contents.size(); ++k) {
        EXPECT_EQ(r.contents[k].number, k + 1);
        EXPECT_EQ(r.headings[k].number, k + 1);
        const QString word = r.contents[k].text.section(u' ', 0, 0);
        EXPECT_TRUE(r.headings[k].text.startsWith(word))
            << r.contents[k].text.toStdString() << " / " << r.headings[k].text.toStdString();
    }
}

void ExpectEveryReportedPersonOnce(const WholeRun& run, const ReadBack& r)
{
    qint32 reported = 0;
    for (qint32 p = 1; p <= run.model.ReportIndis.count(); ++p) {
        const ReportIndi& x = run.model.ReportIndis[p];
        if (x.InReport == 0)
            continue;
        ++reported;
        EXPECT_EQ(r.entries.count(x.EntryNumber), 1)
            << x.IndiId.toString().toStdString() << " number " << x.EntryNumber;
    }
    EXPECT_EQ(reported, run.outcome.reportedPersons);
}

TEST(ReportRun, SectionsInOrderWithContentsCustomSectionsAndFilters)
{
    WholeRun run;
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    run.file(QStringLiteral("always.txt"),
             {QStringLiteral("The family of <SUBJECT>."), QStringLiteral("FONTBOLD:TRUE"),
              QStringLiteral("SUBTITLE:Where they lived"), QStringLiteral("Boston: a city."),
              QStringLiteral("Gr\u00FC\u00DFe aus K\u00F6ln.")}); // UTF-8 without a mark
    run.file(QStringLiteral("other.txt"), {QStringLiteral("Text.")});
    SectionList list;
    CheckAppendComplete(list);
    const auto custom = [&](qint16 sect, const char* title, const char* file, qint16 inact,
                            const char* name = "") {
        SectionEntry row;
        row.SECT = sect;
        row.TITLE = QLatin1String(title);
        row.FILE = QLatin1String(file);
        row.INACT = inact;
        row.NAME = QString::fromUtf8(name);
        const auto at = std::find_if(list.rows.begin(), list.rows.end(),
                                     [&](const SectionEntry& r) { return r.SECT > sect; });
        list.rows.insert(at, row);
    };
    custom(301, "Always", "always.txt", 0);
    custom(302, "Never", "other.txt", 1);
    custom(1201, "Smiths", "other.txt", 0, "smith");
    custom(1202, "Nobody", "other.txt", 0, "Nobody; I999");
    custom(1203, "Missing file", "missing.txt", 0);
    custom(2101, "After the index", "other.txt", 2); // the index is not written
    ASSERT_TRUE(SaveAppendixConfig(run.request.sectionFile, list));

    const QStringList lines = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    ASSERT_EQ(run.outcome.files.size(), 1);
    EXPECT_TRUE(run.outcome.files.front().endsWith(QStringLiteral("out/RTPS.txt")));
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    EXPECT_EQ(lines.value(0), run.phrases.text(Phrase::ROOTMERE_REPORT));
    const ReadBack r = Read(lines);
    ExpectContentsEqualHeadings(r);
    QStringList titles;
    for (const Numbered& h : r.headings)
        titles << h.text.section(u' ', 0, 1);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("INTRODUCTION"), QStringLiteral("ALWAYS"),
                                   QStringLiteral("DIRECT RELATIONS"), QStringLiteral("NOTES"),
                                   QStringLiteral("SOURCES"), QStringLiteral("SMITHS")}));
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("The family of John Smith.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Boston: a city.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gr\u00FC\u00DFe aus K\u00F6ln.")));
    EXPECT_TRUE(text.contains(QStringLiteral("It describes ")));
    ExpectEveryReportedPersonOnce(run, r);
    // Persons are numbered in report order: an ascending report begins with the latest
    // generation.
    EXPECT_TRUE(r.entries.value(1).startsWith(QStringLiteral("PETER SMITH")));
    EXPECT_TRUE(r.entries.value(2).startsWith(QStringLiteral("JOHN SMITH")));
}

// Appendices are numbered when there is more than one: an appendix kept only where the section
// before it is present counts as the walk will write it, here after the descendants chart.
TEST(ReportRun, AnAppendixKeptForTheSectionBeforeItIsCountedWithTheOthers)
{
    WholeRun run;
    run.options.IncludeDescendants = 1;
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    run.file(QStringLiteral("other.txt"), {QStringLiteral("Text.")});
    SectionList list;
    CheckAppendComplete(list);
    list.AutoAppendices = 1;
    const auto chart = std::find_if(list.rows.begin(), list.rows.end(), [](const SectionEntry& r) {
        return r.DEFAULT == DescendantsChartSection;
    });
    ASSERT_NE(chart, list.rows.end());
    SectionEntry appendix;
    appendix.FILE = QStringLiteral("other.txt");
    appendix.SECT = 2101;
    appendix.TITLE = QStringLiteral("Always");
    SectionEntry afterChart = appendix;
    afterChart.SECT = 2102;
    afterChart.TITLE = QStringLiteral("After the chart");
    afterChart.INACT = 2;
    list.rows.insert(chart + 1, {appendix, afterChart});
    ASSERT_TRUE(SaveAppendixConfig(run.request.sectionFile, list));

    const QStringList lines = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    const ReadBack r = Read(lines);
    ExpectContentsEqualHeadings(r);
    QStringList appendices;
    for (const Numbered& h : r.headings)
        if (h.text.startsWith(QStringLiteral("APPENDIX")))
            appendices << h.text;
    EXPECT_EQ(appendices.join(u'|').toStdString(),
              "APPENDIX 1 - \"ALWAYS\"|APPENDIX 2 - \"AFTER THE CHART\"");
}

TEST(ReportRun, AMissingSectionFileIsRecreatedAndTheRunRepeats)
{
    WholeRun run;
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/narrative.ged"), QStringLiteral("I4")));
    const QStringList first = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SectionList list;
    ASSERT_TRUE(LoadAppendixConfig(run.request.sectionFile, list).ok);
    EXPECT_EQ(list.size(), 27);
    // A second run over the same model and population writes the same report.
    const QStringList second = run.write();
    ASSERT_TRUE(run.outcome.ok);
    EXPECT_EQ(first.mid(4), second.mid(4)); // the front page carries the date
}

TEST(ReportRun, RunsThatEndEarlyLeaveNoFile)
{
    enum Case { Cancel, BadFolder, UnknownSection, FailingWrite, FailingPdfOpen };
    for (const Case c : {Cancel, BadFolder, UnknownSection, FailingWrite, FailingPdfOpen}) {
        SCOPED_TRACE(int(c));
        WholeRun run;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/narrative.ged"), QStringLiteral("I4")));
        if (c == Cancel)
            run.hooks.progress = [&](const QString& caption, qint64, qint64) {
                if (caption.contains(QStringLiteral("direct relations")))
                    run.run.flags().processActive = false;
            };
        if (c == BadFolder)
            run.request.outputFolder = run.folder.filePath(QStringLiteral("no/such/folder"));
        if (c == UnknownSection)
            run.file(QStringLiteral("rtps.sec"),
                     {QStringLiteral("LOGICVER:3"), QStringLiteral("SECT:100"),
                      QStringLiteral("DEFAULT:100"), QStringLiteral("SECT:130"),
                      QStringLiteral("DEFAULT:130")});
        if (c == FailingWrite) // a folder stands where the report file would be written
            QDir().mkpath(run.request.outputFolder + QStringLiteral("/RTPS.txt/x"));
        bool wroteSections = false;
        if (c == FailingPdfOpen) { // a name the file system refuses: no section is written
            run.request.format = ReportFormat::Pdf;
            run.request.baseName = QString(300, u'x');
            run.hooks.progress = [&](const QString& caption, qint64, qint64) {
                wroteSections = wroteSections || caption.contains(QStringLiteral("direct"));
            };
        }
        run.write();
        EXPECT_FALSE(wroteSections);
        EXPECT_FALSE(run.outcome.ok);
        EXPECT_FALSE(run.outcome.error.isEmpty());
        EXPECT_EQ(run.outcome.cancelled, c == Cancel);
        if (c != FailingWrite) {
            EXPECT_FALSE(QFile::exists(run.request.outputFolder + QStringLiteral("/RTPS.txt")));
        }
        if (c == FailingPdfOpen) {
            EXPECT_TRUE(QDir(run.request.outputFolder).entryList(QDir::Files).isEmpty());
        }
    }
}

// Front page, contents and introduction; a break to "Family" with the narrative; a break to a
// volume without content; a break to "Sources" with the notes and sources; a break at the end.
void WriteVolumeSections(WholeRun& run)
{
    run.file(QStringLiteral("rtps.sec"),
             QStringLiteral("LOGICVER:3|SECT:100|DEFAULT:100|FILE:The Smiths|SECT:200|DEFAULT:200|"
                            "SECT:300|DEFAULT:300|SECT:301|FILE:\x07|NAME:Family|SECT:600|"
                            "DEFAULT:600|SECT:601|FILE:\x07|NAME:Empty|SECT:1000|DEFAULT:1000|"
                            "SECT:1001|FILE:\x07|NAME:Sources|SECT:1100|DEFAULT:1100|SECT:1200|"
                            "DEFAULT:1200|SECT:2101|FILE:\x07|NAME:Nothing")
                 .split(u'|'));
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The lines of a PDF as pdftotext reads them, without the empty ones.
QString PdfLines(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines.join(u'\n');
}

TEST(ReportRun, VolumeBreaksGiveOneFilePerVolumeWithItsFrontPage)
{
    for (const bool separate : {true, false}) {
        SCOPED_TRACE(separate);
        WholeRun run;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        WriteVolumeSections(run);
        run.writeAs(ReportFormat::Pdf, false);
        run.options.ApplyVolumeBreaks = 1;
        run.options.SeparateVolumeFiles = separate ? 1 : 0;
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QStringList expected =
            separate ? QStringList{QStringLiteral("RTPS_v1.pdf"), QStringLiteral("RTPS_v2.pdf"),
                                   QStringLiteral("RTPS_v3.pdf")}
                     : QStringList{QStringLiteral("RTPS_v1.pdf")};
        EXPECT_EQ(FilesIn(run.request.outputFolder), expected);
        ASSERT_EQ(run.outcome.files.size(), expected.size());
        QStringList volumes;
        for (const QString& path : run.outcome.files)
            volumes << PdfLines(path);
        const QString all = volumes.join(u'\n');
        SCOPED_TRACE(all.toStdString());
        // Each volume opens with the report's title and its number; the contents lists the
        // volumes that hold entries, and numbers the sections across them.
        const QString title = run.phrases.text(Phrase::ROOTMERE_REPORT);
        EXPECT_EQ(all.count(title), 3);
        for (const char* line : {"Volume 1\nThe Smiths", "Volume 2\nFamily", "Volume 3\nSources",
                                 "VOLUME 1: The Smiths", "VOLUME 2: Family", "VOLUME 3: Sources"})
            EXPECT_TRUE(all.contains(QLatin1String(line))) << line;
        EXPECT_FALSE(all.contains(QStringLiteral("Volume 4")));
        EXPECT_FALSE(all.contains(QStringLiteral("Empty")));
        if (separate) {
            EXPECT_TRUE(volumes[0].startsWith(title));
            EXPECT_TRUE(volumes[0].contains(QStringLiteral("1. INTRODUCTION")));
            EXPECT_TRUE(volumes[1].startsWith(title));
            EXPECT_TRUE(volumes[1].contains(QStringLiteral("2. DIRECT RELATIONS")));
            EXPECT_FALSE(volumes[1].contains(QStringLiteral("3. NOTES")));
            EXPECT_TRUE(volumes[2].contains(QStringLiteral("3. NOTES")));
            EXPECT_TRUE(volumes[2].contains(QStringLiteral("4. SOURCES")));
        }
    }
}

// The text file and the printer have no volumes: the breaks of the section list are passed over
// and the report is one file.
TEST(ReportRun, VolumeBreaksLeaveTheTextReportWhole)
{
    WholeRun run;
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    WriteVolumeSections(run);
    run.options.ApplyVolumeBreaks = 1;
    run.options.SeparateVolumeFiles = 1;
    const QString all = run.write().join(u'\n');
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    EXPECT_EQ(FilesIn(run.request.outputFolder), QStringList{QStringLiteral("RTPS.txt")});
    EXPECT_EQ(all.count(run.phrases.text(Phrase::ROOTMERE_REPORT)), 1) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Volume"), Qt::CaseInsensitive)) << all.toStdString();
    for (const char* heading :
         {"1. INTRODUCTION\n---", "2. DIRECT RELATIONS\n---", "4. SOURCES\n---"})
        EXPECT_TRUE(all.contains(QLatin1String(heading))) << heading;
}

TEST(ReportRun, AVolumeFileThatCannotBeMadeEndsTheRunAndRemovesTheOthers)
{
    WholeRun run;
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    WriteVolumeSections(run);
    run.writeAs(ReportFormat::Pdf, false);
    run.options.ApplyVolumeBreaks = 1;
    run.options.SeparateVolumeFiles = 1;
    // A folder stands where the second volume's file would be written.
    ASSERT_TRUE(QDir().mkpath(run.request.outputFolder + QStringLiteral("/RTPS_v2.pdf")));
    run.write();
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_FALSE(run.outcome.cancelled);
    EXPECT_TRUE(run.outcome.error.contains(QStringLiteral("RTPS_v2.pdf")))
        << run.outcome.error.toStdString();
    EXPECT_TRUE(FilesIn(run.request.outputFolder).isEmpty())
        << FilesIn(run.request.outputFolder).join(u' ').toStdString();
}

// A report whose folder is gone by the time its file is put in place (or written whole, as the
// Word document is, or while a web site's pages are written) ends saying so in one line, the file
// and the system's reason named, on every target of a file: no error report of the program is
// shown, for it is none.
TEST(ReportRun, AFileThatCannotBeWrittenAtTheEndIsToldInOneLine)
{
    for (const auto& [format, engine] :
         {std::pair{ReportFormat::Text, 0}, std::pair{ReportFormat::Pdf, 0},
          std::pair{ReportFormat::Pdf, 1}, std::pair{ReportFormat::Docx, 0},
          std::pair{ReportFormat::Html, 0}}) {
        SCOPED_TRACE(::testing::Message() << int(format) << " engine " << engine);
        WholeRun run;
        test::RecordingShell shell;
        run.run.setShell(shell);
        run.writeAs(format, false);
        run.options.PDFEngine = qint16(engine);
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        // Gone once the narrative is being written, the report's file (or site) begun.
        const QString folder = run.request.outputFolder;
        const bool wholeAtTheEnd = format == ReportFormat::Docx || format == ReportFormat::Html;
        bool removed = false;
        run.hooks.progress = [&](const QString& caption, qint64, qint64) {
            const bool begun =
                format == ReportFormat::Html
                    ? caption.contains(QStringLiteral("direct"), Qt::CaseInsensitive)
                    : !QDir(folder).isEmpty(QDir::Files | QDir::Hidden) == !wholeAtTheEnd;
            if (!removed && begun)
                removed = QDir(folder).removeRecursively();
        };
        run.write();
        ASSERT_TRUE(removed);
        EXPECT_FALSE(run.outcome.ok);
        EXPECT_FALSE(run.outcome.cancelled);
        EXPECT_TRUE(run.outcome.error.startsWith(QStringLiteral("The report was not finished: ")))
            << run.outcome.error.toStdString();
        if (format != ReportFormat::Html) {
            EXPECT_TRUE(run.outcome.error.contains(QStringLiteral("could not be")))
                << run.outcome.error.toStdString();
        }
        EXPECT_TRUE(run.outcome.error.contains(QStringLiteral("No such file or directory")))
            << run.outcome.error.toStdString();
        EXPECT_EQ(run.outcome.error.count(u'\n'), 0);
        EXPECT_TRUE(shell.messages.empty()) << shell.messages.front().text.toStdString();
        EXPECT_EQ(run.run.errorReporter().errorsShown(), 0u);
    }
}

// The front page of a text report: title, the subject line with the life dates, subtitle and
// the foot, in that order.
TEST(ReportRun, TheFrontPageShowsTheSubjectLineWithItsLifeDates)
{
    const struct {
        const char* birth;
        const char* death;
        QString dates; // empty: no line
    } cases[] = {
        {"1850", "", QStringLiteral("1850 - ?")},
        {"1950", "", QStringLiteral("1950 - ")},
        {"", "1900", QStringLiteral("? - 1900")},
        {"1821", "1880", QStringLiteral("1821 - 1880")},
        {"", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        WholeRun run;
        QString ged = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anna /Berg/\n");
        if (*c.birth)
            ged += QStringLiteral("1 BIRT\n2 DATE %1\n").arg(QLatin1String(c.birth));
        if (*c.death)
            ged += QStringLiteral("1 DEAT\n2 DATE %1\n").arg(QLatin1String(c.death));
        ged += QStringLiteral("0 TRLR");
        ASSERT_TRUE(run.load(run.file(QStringLiteral("one.ged"), ged.split(u'\n'))));
        run.file(QStringLiteral("rtps.sec"),
                 QStringLiteral("LOGICVER:3|SECT:100|DEFAULT:100|NAME:The Bergs|"
                                "PLACE:<subject> of <lastname> <dates>|SECT:600|DEFAULT:600")
                     .split(u'|'));
        run.options.IncludeSubtitle = 1;
        run.options.SubtitleLine1 = QStringLiteral("Prepared by");
        run.options.SubtitleLine2 = QStringLiteral("A. Berg");
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        QStringList shown;
        for (const QString& line : lines.mid(0, lines.indexOf(QStringLiteral("\"Rootpress\"")) + 1))
            if (!line.isEmpty())
                shown << line;
        QStringList expected{QStringLiteral("The Bergs"), QStringLiteral("ANNA BERG of Berg")};
        if (!c.dates.isEmpty())
            expected << c.dates;
        expected << QStringLiteral("Prepared by") << QStringLiteral("A. Berg")
                 << QStringLiteral("Created on ") +
                        QLocale(QLocale::English)
                            .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))
                 << QStringLiteral("\"Rootpress\"");
        EXPECT_EQ(shown, expected);
    }
}

// The creation line in a language with a word before the date and in one without.
TEST(ReportRun, TheCreationLineHasOneBlankBeforeTheDate)
{
    const struct {
        const char* language;
        const char* lead;
    } cases[] = {
        {"English (US)", "Created on "},
        {"Finnish", "Laadittu "},
        {"French", "Créé le "},
    };
    for (const auto& c : cases) {
        WholeRun run;
        run.phrases = testing::ShippedLanguage(QString::fromUtf8(c.language));
        ASSERT_TRUE(
            run.load(run.file(QStringLiteral("one.ged"),
                              {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"),
                               QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME Anna /Berg/"),
                               QStringLiteral("0 TRLR")})));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString lead = QString::fromUtf8(c.lead);
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const QString& l) { return l.startsWith(lead); });
        ASSERT_NE(line, lines.end()) << c.language;
        EXPECT_TRUE(line->at(lead.size()).isDigit()) << line->toStdString();
    }
}

// A Central European report on the suite's own PDF writer: its text in that code page, every
// Czech letter intact, the fonts with the code page's differences.
TEST(ReportRun, ACzechPdfReportKeepsItsLettersInTheCentralEuropeanEncoding)
{
    WholeRun run;
    LanguageTables czech = testing::EnglishReportTables();
    czech.codePage = 1250;
    czech.charSet = 238;
    run.phrases.setTables(czech, QStringLiteral("Czech"));
    run.options.OutputFormat = 0; // PDF
    run.options.PDFEngine = 0;
    run.options.PDFEmbedFonts = 1;
    const QStringList names = {QStringLiteral("Jiří Dvořák"), QStringLiteral("Růžena Šťastná"),
                               QStringLiteral("Ľudmila Čermáková")};
    const QString gedcom = run.file(
        QStringLiteral("czech.ged"),
        {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"), QStringLiteral("0 @I1@ INDI"),
         QStringLiteral("1 NAME Jiří /Dvořák/"), QStringLiteral("1 SEX M"),
         QStringLiteral("1 FAMS @F1@"), QStringLiteral("0 @I2@ INDI"),
         QStringLiteral("1 NAME Růžena /Šťastná/"), QStringLiteral("1 SEX F"),
         QStringLiteral("1 FAMS @F1@"), QStringLiteral("0 @I3@ INDI"),
         QStringLiteral("1 NAME Ľudmila /Čermáková/"), QStringLiteral("1 SEX F"),
         QStringLiteral("1 FAMC @F1@"), QStringLiteral("0 @F1@ FAM"), QStringLiteral("1 HUSB @I1@"),
         QStringLiteral("1 WIFE @I2@"), QStringLiteral("1 CHIL @I3@"), QStringLiteral("0 TRLR")});
    ASSERT_TRUE(run.load(gedcom, QStringLiteral("I1")));
    run.request.format = ReportFormat::Pdf;
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    ASSERT_EQ(run.outcome.files.size(), 1);
    const auto tool = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString pdf = run.outcome.files.front();
    const QString text =
        tool(QStringLiteral("pdftotext"),
             {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
            .simplified();
    for (const QString& name : names)
        EXPECT_TRUE(text.contains(name)) << name.toStdString() << " in:\n" << text.toStdString();
    const QString raw = tool(QStringLiteral("qpdf"),
                             {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                              pdf, QStringLiteral("-")});
    EXPECT_TRUE(raw.contains(QLatin1String("/Differences"))) << "no Central European encoding";
    EXPECT_TRUE(raw.contains(QLatin1String("/rcaron")));
}

TEST(ReportRun, EveryFileOfTheTestDataReportsEachPersonOnce)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = test::TestdataGedcomFiles();
    ASSERT_FALSE(files.isEmpty());
    qint32 reported = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        WholeRun run;
        // Notes given in full in the narrative may hold numbered lines of their own.
        run.options.IncludeNotes = 0;
        if (!run.load(path))
            continue;
        const std::vector<LatchRow> latches = run.population.LatchList;
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const ReadBack r = Read(lines);
        ExpectContentsEqualHeadings(r);
        ExpectEveryReportedPersonOnce(run, r);
        reported += run.outcome.reportedPersons;
        // What the run pruned is its own: the caller's population is as it was.
        ASSERT_EQ(run.population.LatchList.size(), latches.size());
        for (size_t k = 0; k < latches.size(); ++k)
            EXPECT_EQ(run.population.LatchList[k].RootIndi, latches[k].RootIndi);
    }
    EXPECT_GT(reported, 1000);
}

// Every file of a report's output folder, by its path in the folder.
QMap<QString, QByteArray> OutputFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), f.readAll());
    }
    return files;
}

// Every section that the preparation before the first section makes something for.
void EveryPreparedSection(ReportOptions& options)
{
    for (qint16* on :
         {&options.IncludeMediaSection, &options.IncludeThumbnails, &options.IncludeTreeCharts,
          &options.IncludeParentsAncestries, &options.IncludeDescendants,
          &options.IncludeIndividualsIndex, &options.IncludePlaceIndex,
          &options.IncludeOccupationIndex, &options.IncludeDateIndex})
        *on = 1;
    options.AllSources = -1; // a radio button, chosen
}

// The sources and notes are numbered on a helper while the run prepares its indexes, trees and
// charts, and the family trees and the lineage charts of the text file on others: the text file
// and the site are those of a run that makes each step in its turn, byte for byte, with the same
// report of what was left out.
TEST(ReportRun, CitationsNumberedBesideThePreparationReadAsNumberedInTurn)
{
    RW_NEEDS_TESTDATA();
    const char* files[] = {
        "programs/kennedy.ged",   "programs/royal92.ged", "programs/EnglishTudorRoyalFamily.ged",
        "programs/bullinger.ged", "torture/TGC551LF.ged", "torture/TGC55CLF.ged"};
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Html}) {
        for (const char* file : files) {
            const QString path = rw::test::TestdataPath("/") + QString::fromLatin1(file);
            SCOPED_TRACE(std::string(file) + (format == ReportFormat::Html ? " html" : " text"));
            ASSERT_TRUE(QFileInfo::exists(path));
            QMap<QString, QByteArray> written[2];
            QStringList warnings[2];
            for (const unsigned threads : {1u, 4u}) {
                WholeRun run;
                EveryPreparedSection(run.options);
                run.writeAs(format);
                run.request.preparationThreads = threads;
                run.request.indexPageThreads = 1;
                ASSERT_TRUE(run.load(path));
                run.write();
                ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
                const size_t k = threads == 1 ? 0 : 1;
                written[k] = OutputFiles(run.request.outputFolder);
                warnings[k] = run.outcome.warnings;
            }
            ASSERT_FALSE(written[0].isEmpty());
            EXPECT_EQ(written[0].keys(), written[1].keys());
            for (auto f = written[0].cbegin(); f != written[0].cend(); ++f)
                EXPECT_TRUE(f.value() == written[1].value(f.key())) << f.key().toStdString();
            EXPECT_EQ(warnings[0].join(u'\n').toStdString(), warnings[1].join(u'\n').toStdString());
        }
    }
}

// A family of `persons` in which person p is the child of person p / 2, every one living 80
// years: the oldest are many, and the first of them in the file is named.
QString WriteLongLivedFamily(const QString& path, int persons)
{
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n";
    for (int p = 1; p <= persons; ++p) {
        const QByteArray id = QByteArray::number(p);
        int depth = 0;
        for (int q = p; q > 1; q /= 2)
            ++depth;
        const QByteArray born = QByteArray::number(1500 + 25 * depth);
        const QByteArray died = QByteArray::number(1580 + 25 * depth);
        ged += "0 @I" + id + "@ INDI\n1 NAME P" + id + " /Long/\n1 SEX " + (p % 2 ? "F" : "M") +
               "\n1 BIRT\n2 DATE 1 JAN " + born + "\n1 DEAT\n2 DATE 2 JAN " + died + "\n";
        if (p > 1)
            ged += "1 FAMC @F" + QByteArray::number(p / 2) + "@\n";
        if (2 * p <= persons)
            ged += "1 FAMS @F" + id + "@\n";
    }
    for (int p = 1; 2 * p <= persons; ++p) {
        const QByteArray id = QByteArray::number(p);
        ged += "0 @F" + id + "@ FAM\n1 " + (p % 2 ? "WIFE" : "HUSB") + " @I" + id + "@\n";
        for (int c = 2 * p; c <= std::min(2 * p + 1, persons); ++c)
            ged += "1 CHIL @I" + QByteArray::number(c) + "@\n";
    }
    ged += "0 TRLR\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(ged);
    return path;
}

// The introduction's statistics of a large report are counted in runs of persons side by side:
// the report is the one counted in a single pass, the first of the oldest named.
TEST(ReportRun, StatisticsCountedSideBySideAreThoseCountedInTurn)
{
    QTemporaryDir dir;
    const QString path = WriteLongLivedFamily(dir.filePath(QStringLiteral("long.ged")), 20000);
    QStringList written[2];
    for (const unsigned threads : {1u, 4u}) {
        WholeRun run;
        run.options.IncludeNotes = 0;
        run.options.IncludeSources = 0;
        run.request.preparationThreads = threads;
        ASSERT_TRUE(run.load(path, QStringLiteral("I1")));
        written[threads == 1 ? 0 : 1] = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    }
    const QStringList oldest = written[0].filter(QStringLiteral("longest-lived"));
    ASSERT_EQ(oldest.size(), 1) << written[0].mid(0, 40).join(u'\n').toStdString();
    EXPECT_TRUE(oldest[0].contains(QStringLiteral("man was P2 Long")) &&
                oldest[0].contains(QStringLiteral("woman was P1 Long")))
        << oldest[0].toStdString();
    ASSERT_EQ(written[0].size(), written[1].size());
    for (qsizetype k = 0; k < written[0].size(); ++k)
        ASSERT_EQ(written[0][k].toStdString(), written[1][k].toStdString()) << k;
}

// Cancel while the sources and notes are numbered beside the preparation (on the PDF, measured
// there as the document measures): the run ends cancelled, its helpers stopped, and no file of it
// is left.
TEST(ReportRun, ACancelWhileCitationsAreNumberedBesideLeavesNothing)
{
    RW_NEEDS_TESTDATA();
    const QString path = rw::test::TestdataPath("/programs/royal92.ged");
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Pdf})
        for (const char* caption : {"Sorting individuals", "Constructing tree sections",
                                    "Adding paternal ancestry chart", "Adding descendants chart"}) {
            SCOPED_TRACE(caption);
            SCOPED_TRACE(format == ReportFormat::Pdf ? "pdf" : "text");
            WholeRun run;
            EveryPreparedSection(run.options);
            run.writeAs(format);
            run.request.preparationThreads = 4;
            ASSERT_TRUE(run.load(path));
            bool asked = false;
            run.hooks.progress = [&](const QString& shown, qint64, qint64) {
                if (shown.contains(QLatin1String(caption))) {
                    asked = true;
                    run.run.flags().processActive = false;
                }
            };
            EXPECT_TRUE(run.write().isEmpty());
            EXPECT_TRUE(asked);
            EXPECT_TRUE(run.outcome.cancelled) << run.outcome.error.toStdString();
            QDirIterator left(run.request.outputFolder, QDir::Files | QDir::Hidden,
                              QDirIterator::Subdirectories);
            EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
        }
}

} // namespace
} // namespace rw

namespace rw {
namespace {

// The media section of the torture test's pictures on the text target: its contents list and
// heading numbered as the contents say, every plate once under its number, with its caption,
// the owners' numbers (each a reported entry) and the file line in the language's quote marks.
TEST(ReportRun, TheMediaSectionListsEveryPlateOnceWithItsFile)
{
    RW_NEEDS_TESTDATA();
    WholeRun run;
    run.options.IncludeMediaSection = 1;
    run.options.MediaContentsList = 1;
    ASSERT_TRUE(
        run.load(rw::test::TestdataPath("/torture/TGC551LF.ged"), QStringLiteral("PERSON1")));
    const QStringList lines = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    const ReadBack r = Read(lines);
    ExpectContentsEqualHeadings(r);
    const auto heading = std::find_if(r.headings.begin(), r.headings.end(),
                                      [](const Numbered& h) { return h.text == u"MEDIA"; });
    ASSERT_NE(heading, r.headings.end());

    // The heading is the line that the underline follows (the contents name it first).
    const QString title = QString::number(heading->number) + QStringLiteral(". MEDIA");
    qsizetype at = lines.indexOf(title);
    while (at >= 0 && !lines.value(at + 1).startsWith(u'-'))
        at = lines.indexOf(title, at + 1);
    ASSERT_GT(at, 0);
    at += 3;
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. (.*)$"));
    QStringList listed; // the contents list of the section
    for (; at < lines.size() && numbered.match(lines[at]).hasMatch(); ++at)
        listed << lines[at];
    ASSERT_FALSE(listed.isEmpty());
    static const QRegularExpression plateLine(
        QStringLiteral("^(\\d+)\\. (.*)\\.(?: \\[([0-9/; ]+)\\]|  Source (\\d+))"));
    const QRegularExpression fileLine(QStringLiteral("^(Missing File|File): ") +
                                      QRegularExpression::escape(run.phrases.openQuote()) +
                                      QStringLiteral("(.+)") +
                                      QRegularExpression::escape(run.phrases.closeQuote()) + u'$');
    qint32 plates = 0;
    for (; at + 1 < lines.size() && plates < listed.size(); ++at) {
        const auto m = plateLine.match(lines[at]);
        if (!m.hasMatch())
            continue;
        ++plates;
        EXPECT_EQ(m.captured(1).toInt(), plates);
        EXPECT_TRUE(
            listed[plates - 1].startsWith(m.captured(1) + QStringLiteral(". ") + m.captured(2)))
            << listed[plates - 1].toStdString();
        for (const QString& owner : m.captured(3).split(
                 QRegularExpression(QStringLiteral("[/; ]+")), Qt::SkipEmptyParts)) {
            EXPECT_EQ(r.entries.count(owner.toInt()), 1) << owner.toStdString();
        }
        const auto file = fileLine.match(lines[at + 1]);
        ASSERT_TRUE(file.hasMatch()) << lines[at + 1].toStdString();
        EXPECT_EQ(file.captured(1) == u"File", QFileInfo::exists(file.captured(2)));
    }
    EXPECT_EQ(plates, listed.size());
    EXPECT_GE(plates, 8);
}

// The torture file with pictures, its media section given an introductory text.
bool LoadWithMediaIntroduction(WholeRun& run)
{
    if (!run.load(rw::test::TestdataPath("/torture/TGC551LF.ged"), QStringLiteral("PERSON1")))
        return false;
    run.file(QStringLiteral("pictures.txt"), {QStringLiteral("Pictures kept by the family.")});
    SectionList list;
    CheckAppendComplete(list);
    for (SectionEntry& row : list.rows) {
        if (row.DEFAULT == PhotographsSection)
            row.FILE = QStringLiteral("pictures.txt");
    }
    return SaveAppendixConfig(run.request.sectionFile, list);
}

// A media section's introductory text stands under its heading, before the contents list.
TEST(ReportRun, TheMediaSectionOpensWithItsIntroduction)
{
    RW_NEEDS_TESTDATA();
    WholeRun run;
    run.options.IncludeMediaSection = 1;
    run.options.MediaContentsList = 1;
    ASSERT_TRUE(LoadWithMediaIntroduction(run));
    const QStringList lines = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SCOPED_TRACE(lines.join(u'\n').toStdString());
    qsizetype heading = -1;
    for (qsizetype i = 0; i + 1 < lines.size() && heading < 0; ++i) {
        if (lines[i].endsWith(QStringLiteral(". MEDIA")) && lines[i + 1].startsWith(u'-'))
            heading = i;
    }
    ASSERT_GE(heading, 0);
    const qsizetype intro = lines.indexOf(QStringLiteral("Pictures kept by the family."), heading);
    ASSERT_GT(intro, heading);
    const qsizetype firstEntry =
        lines.indexOf(QRegularExpression(QStringLiteral("1\\. .*")), heading);
    EXPECT_GT(firstEntry, intro);
}

// On the web site the introduction stands on the media section's first page, between its
// heading and the first picture.
TEST(ReportRun, TheMediaPageOfTheSiteOpensWithItsIntroduction)
{
    RW_NEEDS_TESTDATA();
    WholeRun run;
    run.writeAs(ReportFormat::Html);
    run.options.IncludeMediaSection = 1;
    ASSERT_TRUE(LoadWithMediaIntroduction(run));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    QString page;
    QDirIterator files(run.request.outputFolder, {QStringLiteral("media1.htm")}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext());
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    page = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
    const qsizetype heading = page.indexOf(QStringLiteral(". MEDIA</"));
    const qsizetype intro = page.indexOf(QStringLiteral("Pictures kept by the family."));
    const qsizetype picture = page.indexOf(QStringLiteral("<img border="), heading);
    ASSERT_GE(heading, 0) << page.toStdString();
    EXPECT_GT(intro, heading) << page.toStdString();
    EXPECT_GT(picture, intro) << page.toStdString();
}

// Where a note stands is decided by its length: a short one in the text where it is cited, a
// long one in the Notes section (with the options below). On a page its length is the lines
// it wraps to in the report font; the text file counts only its own line breaks. The options
// set how many lines still count as short.
TEST(ReportRun, ANoteIsPlacedByTheLinesItTakesOnThePage)
{
    const QString oneLongLine =
        QStringLiteral("Zanzibarian ") +
        QStringLiteral("the family farmed the valley for years ").repeated(30).trimmed();
    const QStringList threeShortLines = {QStringLiteral("Zanzibarian one."),
                                         QStringLiteral("2 CONT Two words."),
                                         QStringLiteral("2 CONT Three words.")};
    const struct {
        const char* name;
        ReportFormat format;
        bool wrapped; // the long line, else three short lines
        qint16 noteLinesChoice;
        bool inSection;
    } cases[] = {
        {"a long line on a page is long", ReportFormat::Pdf, true, 0, true},
        {"up to 25 lines it is short", ReportFormat::Pdf, true, 6, false},
        {"the text file sees one line", ReportFormat::Text, true, 0, false},
        {"three lines in the text file are long", ReportFormat::Text, false, 0, true},
        {"a limit of 2 lines keeps them short", ReportFormat::Text, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.options.ShortSectionNoteInNarrative = -1; // short notes in the text, long ones listed
        run.options.NoteShortLinesChoice = c.noteLinesChoice;
        if (c.format == ReportFormat::Pdf) {
            run.options.OutputFormat = 0;
            run.options.PDFEngine = 0;
        }
        QStringList gedcom = {QStringLiteral("0 HEAD"),      QStringLiteral("1 CHAR UTF-8"),
                              QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME John /Smith/"),
                              QStringLiteral("1 SEX M"),     QStringLiteral("1 NOTE @N1@")};
        if (c.wrapped)
            gedcom << QStringLiteral("0 @N1@ NOTE ") + oneLongLine;
        else
            gedcom << QStringLiteral("0 @N1@ NOTE ") + threeShortLines.front()
                   << threeShortLines.mid(1);
        gedcom << QStringLiteral("0 TRLR");
        ASSERT_TRUE(run.load(run.file(QStringLiteral("note.ged"), gedcom), QStringLiteral("I1")));
        run.request.format = c.format;
        QString text;
        if (c.format == ReportFormat::Pdf) {
            run.write();
            ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"),
                            {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                             run.outcome.files.front(), QStringLiteral("-")});
            ASSERT_TRUE(pdftotext.waitForFinished(60000));
            text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        } else {
            text = run.write().join(u'\n');
            ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        }
        const qsizetype section = text.lastIndexOf(QStringLiteral("NOTES"));
        const qsizetype note = text.indexOf(QStringLiteral("Zanzibarian"));
        ASSERT_GE(note, 0) << text.toStdString();
        EXPECT_EQ(section >= 0 && note > section, c.inSection) << text.toStdString();
    }
}

// The jumps of a PDF to destinations that begin with one of prefixes, each checked to have its
// destination in the file.
QSet<QString> ResolvedJumps(const PdfLinks& links, std::initializer_list<QStringView> prefixes)
{
    QSet<QString> found;
    for (const QString& jump : links.jumps)
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&jump](QStringView prefix) { return jump.startsWith(prefix); })) {
            EXPECT_TRUE(links.destinations.contains(jump)) << jump.toStdString();
            found.insert(jump);
        }
    return found;
}

// A page of the site as text (the site writes UTF-16 with its byte-order mark); empty when the
// run wrote no such page.
QString SitePage(const WholeRun& run, const QString& name)
{
    QDirIterator files(run.request.outputFolder, {name}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return QString();
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

QString ToolOutput(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The front page of a report made for the host program: the title at 0.3 of the page, not
// 0.4; the foot raised above the room of the partner's logo, which stands centred 45 points
// above the bottom margin, 44 points square. Without the logo file the foot has none.
TEST(ReportRun, AHostModeFrontPageRaisesItsFootOverThePartnersLogo)
{
    struct Page {
        double name = 0, foot = 0; // tops of the subject's name and of the program's name
        QRect logo;                // the logo's red, in points; empty: none
        QSize size;
    };
    const auto frontPage = [](bool hostMode, bool logo) {
        WholeRun run;
        run.writeAs(ReportFormat::Pdf, false);
        run.run.flags().hostMode = hostMode;
        if (logo) {
            QImage red(60, 60, QImage::Format_RGB32);
            red.fill(Qt::red);
            run.request.partnerLogoFile = run.folder.filePath(QStringLiteral("verodudavar.edu"));
            red.save(run.request.partnerLogoFile, "PNG");
        }
        Page page;
        if (!run.load(run.file(QStringLiteral("one.ged"),
                               {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"),
                                QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME Anna /Berg/"),
                                QStringLiteral("0 TRLR")})))
            return page;
        run.write();
        if (!run.outcome.ok)
            return page;
        const QString pdf = run.outcome.files.front();
        const QString words =
            ToolOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                        QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        for (auto m = word.globalMatch(words); m.hasNext();) {
            const auto w = m.next();
            if (w.captured(2) == u"ANNA")
                page.name = w.captured(1).toDouble();
            if (w.captured(2).contains(u"Rootpress"))
                page.foot = w.captured(1).toDouble();
        }
        const QString png = run.folder.filePath(QStringLiteral("front"));
        ToolOutput(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        const QImage shown(png + QStringLiteral(".png"));
        page.size = shown.size();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    page.logo |= QRect(x, y, 1, 1);
            }
        return page;
    };
    const Page own = frontPage(false, true);
    const Page host = frontPage(true, true);
    const Page bare = frontPage(true, false);
    ASSERT_GT(own.name, 0);
    ASSERT_GT(host.name, 0);
    ASSERT_FALSE(own.size.isEmpty());
    EXPECT_TRUE(own.logo.isEmpty()) << "no logo outside host mode";
    // 0.3 against 0.4 of the page above its bottom margin.
    EXPECT_GT(own.name - host.name, 0.08 * own.size.height());
    EXPECT_LT(own.name - host.name, 0.11 * own.size.height());
    // Raised by one and a half lines and the logo's room.
    EXPECT_GT(own.foot - host.foot, 45);
    EXPECT_NEAR(bare.foot, host.foot, 0.5);
    EXPECT_TRUE(bare.logo.isEmpty());
    ASSERT_FALSE(host.logo.isEmpty());
    EXPECT_NEAR(host.logo.width(), 44, 2);
    EXPECT_NEAR(host.logo.height(), 44, 2);
    EXPECT_NEAR(host.logo.center().x(), own.size.width() / 2.0, 2);
    EXPECT_GT(host.logo.top(), host.foot) << "below the program's name";
}

// Persons I1 to In, the first the parent of the others, each with a picture of his own
// (w x h pixels) marked as his primary picture, and a life of many events.
QString PicturedFamily(WholeRun& run, int persons, int w, int h)
{
    QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
    for (int i = 1; i <= persons; ++i) {
        const QString picture = run.folder.filePath(QStringLiteral("p%1.png").arg(i));
        test::WritePicture(picture, w, h);
        gedcom << QStringLiteral("0 @I%1@ INDI").arg(i)
               << QStringLiteral("1 NAME Person%1 /Smith/").arg(i) << QStringLiteral("1 SEX M")
               << QStringLiteral("1 BIRT") << QStringLiteral("2 DATE %1 MAR 1900").arg(i % 28 + 1)
               << QStringLiteral("2 PLAC Springfield, Illinois");
        for (int k = 0; k < 12; ++k)
            gedcom << QStringLiteral("1 OCCU Farmer of the valley %1").arg(k)
                   << QStringLiteral("2 DATE %1").arg(1920 + k)
                   << QStringLiteral("2 PLAC Springfield, Illinois");
        gedcom << QStringLiteral("1 OBJE") << QStringLiteral("2 FILE ") + picture
               << QStringLiteral("2 FORM png") << QStringLiteral("2 TITL Portrait %1").arg(i)
               << QStringLiteral("2 _PRIM Y");
        gedcom << (i == 1 ? QStringLiteral("1 FAMS @F1@") : QStringLiteral("1 FAMC @F1@"));
    }
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I1@");
    for (int i = 2; i <= persons; ++i)
        gedcom << QStringLiteral("1 CHIL @I%1@").arg(i);
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("pictured.ged"), gedcom);
}

// A web page's picture is fitted into 704 x 968 pixels where it has a row of its own (one or
// two pictures a printed page, or a wide one with "two landscape per page"), else 352 x 484;
// a smaller one keeps its size.
TEST(ReportRun, WebPicturesFitTheBoxOfTheirPlate)
{
    const struct {
        qint16 perPage, landscapePairs;
        int w, h;
        const char* shown; // width x height on the page
    } cases[] = {
        {1, 0, 2000, 3000, "645x968"}, {2, 0, 3000, 2000, "704x469"}, {4, 0, 2000, 3000, "323x484"},
        {6, 0, 3000, 2000, "352x235"}, {4, 1, 3000, 2000, "704x469"}, {4, 1, 2000, 3000, "323x484"},
        {4, 0, 300, 200, "300x200"},   {1, 0, 900, 968, "704x757"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        WholeRun run;
        run.writeAs(ReportFormat::Html);
        run.options.IncludeMediaSection = 1;
        run.options.ImagesPerPage = c.perPage;
        run.options.TwoLandscapePerPage = c.landscapePairs;
        ASSERT_TRUE(run.load(PicturedFamily(run, 1, c.w, c.h), QStringLiteral("I1")));
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString page = SitePage(run, QStringLiteral("media1.htm"));
        static const QRegularExpression picture(QStringLiteral(
            "<a id=\"M1\"></a>.*?<img [^>]*width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        const auto m = picture.match(page);
        ASSERT_TRUE(m.hasMatch()) << page.toStdString();
        EXPECT_EQ(QStringLiteral("%1x%2")
                      .arg(qRound(m.captured(1).toDouble()))
                      .arg(qRound(m.captured(2).toDouble())),
                  QLatin1String(c.shown));
    }
}

// With the contents list on, the media page of the site lists every plate, each entry a link
// to the plate's anchor on the page file that shows it, also where the plates go over pages.
TEST(ReportRun, EveryContentsLinkOfTheSiteReachesItsPicture)
{
    WholeRun run;
    run.writeAs(ReportFormat::Html);
    run.options.IncludeMediaSection = 1;
    run.options.MediaContentsList = 1;
    run.options.HTMLImagesPerPage = 5; // 20 pictures a page
    ASSERT_TRUE(run.load(PicturedFamily(run, 25, 40, 60), QStringLiteral("I1")));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QString first = SitePage(run, QStringLiteral("media1.htm"));
    ASSERT_FALSE(SitePage(run, QStringLiteral("media2.htm")).isEmpty());
    static const QRegularExpression link(
        QStringLiteral("<p align=\"left\">(\\d+)\\. <a href=\"(media\\d+\\.htm)#M(\\d+)\""));
    QSet<QString> pages;
    qint32 entries = 0;
    for (auto m = link.globalMatch(first); m.hasNext();) {
        const auto entry = m.next();
        ++entries;
        EXPECT_EQ(entry.captured(1).toInt(), entries);
        EXPECT_EQ(entry.captured(3).toInt(), entries);
        const QString page = SitePage(run, entry.captured(2));
        EXPECT_TRUE(page.contains(QStringLiteral("<a id=\"M%1\">").arg(entry.captured(3))))
            << entry.captured(0).toStdString();
        pages.insert(entry.captured(2));
    }
    EXPECT_EQ(entries, 25);
    EXPECT_EQ(pages, (QSet<QString>{QStringLiteral("media1.htm"), QStringLiteral("media2.htm")}));
    // The list comes before the first picture, three empty lines after it.
    const qsizetype list = first.lastIndexOf(QStringLiteral("#M25\""));
    EXPECT_LT(list, first.indexOf(QStringLiteral("<a id=\"M1\">")));
    EXPECT_TRUE(first.mid(list).contains(QStringLiteral("<br>\r\n<br>\r\n<br>")) ||
                first.mid(list).contains(QStringLiteral("<br>\n<br>\n<br>")) ||
                first.mid(list).contains(QStringLiteral("<br><br><br>")));
}

// "Thumbnails in Narrative": the person's picture beside his entry, once, on every target
// in its own way; without the option nothing of it.
TEST(ReportRun, AnEntryShowsItsPersonsPictureBesideItsText)
{
    const struct {
        const char* name;
        ReportFormat format;
        qint16 thumbnails;
    } cases[] = {
        {"PDF", ReportFormat::Pdf, 1},   {"PDF without", ReportFormat::Pdf, 0},
        {"text", ReportFormat::Text, 1}, {"text without", ReportFormat::Text, 0},
        {"HTML", ReportFormat::Html, 1}, {"HTML without", ReportFormat::Html, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.options.IncludeThumbnails = c.thumbnails;
        run.writeAs(c.format, false);
        ASSERT_TRUE(run.load(PicturedFamily(run, 3, 400, 600), QStringLiteral("I1")));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString pictureOf2 = run.folder.filePath(QStringLiteral("p2.png"));
        if (c.format == ReportFormat::Text) {
            const QString quoted = run.phrases.openQuote() + pictureOf2 + run.phrases.closeQuote();
            const qsizetype line = lines.indexOf(QStringLiteral("Thumbnail: ") + quoted);
            EXPECT_EQ(line >= 0, c.thumbnails == 1) << lines.join(u'\n').toStdString();
            if (line >= 0) {
                EXPECT_TRUE(lines[line - 1].contains(QStringLiteral("PERSON2 SMITH")));
            }
            continue;
        }
        if (c.format == ReportFormat::Html) {
            const QString page = SitePage(run, QStringLiteral("direct.htm"));
            ASSERT_FALSE(page.isEmpty());
            static const QRegularExpression image(
                QStringLiteral("<p align=\"left\">.{0,80}?\\d+\\. (?:</font>)?<img border=\"0\" "
                               "src=\"([^\"]*)\" width=\"52\" height=\"(\\d+)\" align=\"left\">"
                               "(?:<[^>]*>)*PERSON(\\d) SMITH"));
            qint32 found = 0;
            for (auto m = image.globalMatch(page); m.hasNext(); ++found) {
                const auto picture = m.next();
                if (picture.captured(3) == u"2") {
                    EXPECT_TRUE(picture.captured(1).endsWith(QStringLiteral("p2.png")));
                    EXPECT_EQ(picture.captured(2), QStringLiteral("78"));
                }
            }
            EXPECT_EQ(found, c.thumbnails == 1 ? 3 : 0) << page.toStdString();
            continue;
        }
        const QString pdf = run.outcome.files.front();
        const QStringList images =
            ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                .split(u'\n', Qt::SkipEmptyParts)
                .mid(2);
        EXPECT_EQ(images.size(), c.thumbnails == 1 ? 3 : 0) << images.join(u'\n').toStdString();
        // The lines of Person2's entry: beside the picture they start right of it, below it
        // at the indent again.
        const QString words = ToolOutput(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        // In reading order a line's words; a raised reference stands a little higher on its
        // line.
        std::vector<double> starts; // the leftmost word of each line
        double lineTop = -100;
        bool inEntry = false;
        for (auto m = word.globalMatch(words); m.hasNext();) {
            const auto w = m.next();
            if (w.captured(3) == u"PERSON2")
                inEntry = true;
            else if (inEntry && w.captured(3) == u"2.") // the next entry's number
                break;
            if (!inEntry)
                continue;
            const double top = w.captured(2).toDouble();
            const double x = w.captured(1).toDouble();
            if (top > lineTop + 5) {
                starts.push_back(x);
                lineTop = top;
            } else {
                starts.back() = std::min(starts.back(), x);
            }
        }
        ASSERT_GT(starts.size(), 10u);
        const double indent = starts.front();
        int narrowed = 0;
        for (size_t i = 1; i < starts.size(); ++i) {
            if (starts[i] > indent + 50)
                ++narrowed;
            else
                EXPECT_NEAR(starts[i], indent, 1) << i;
        }
        if (c.thumbnails == 1) {
            EXPECT_GE(narrowed, 6); // 78 points of picture beside lines of 10-point text
            EXPECT_LE(narrowed, 8);
            EXPECT_GT(starts[1], indent + 50); // the picture stands under the first line
            EXPECT_NEAR(starts.back(), indent, 1);
        } else {
            EXPECT_EQ(narrowed, 0);
        }
    }
}

// "Report marriage/source/note information below thumbnail": the lists of an entry beside its
// picture (its notes here) begin below the picture, at the entry's indent; without the option
// they stand beside it.
TEST(ReportRun, AnEntrysListsStartBelowThePictureWhenTheOptionAsks)
{
    std::optional<std::pair<double, double>> beside; // where "Note:" stands without
    for (const qint16 below : {0, 1}) {
        SCOPED_TRACE(below);
        WholeRun run;
        run.options.IncludeThumbnails = 1;
        run.options.IncludeNotes = 1;
        run.options.ThumbnailFamilyInfo = below;
        run.writeAs(ReportFormat::Pdf, false);
        const QString picture = run.folder.filePath(QStringLiteral("john.png"));
        test::WritePicture(picture, 400, 600);
        const QString file = run.file(
            QStringLiteral("john.ged"),
            {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"),
             QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME John /Smith/"),
             QStringLiteral("1 SEX M"), QStringLiteral("1 BIRT"), QStringLiteral("2 DATE 1900"),
             QStringLiteral("1 NOTE He kept a diary of the farm."), QStringLiteral("1 OBJE"),
             QStringLiteral("2 FILE ") + picture, QStringLiteral("2 FORM png"),
             QStringLiteral("2 _PRIM Y"), QStringLiteral("0 TRLR")});
        ASSERT_TRUE(run.load(file, QStringLiteral("I1")));
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString words =
            ToolOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-bbox"), run.outcome.files.front(), QStringLiteral("-")});
        static const QRegularExpression note(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Note:</word>"));
        const QRegularExpressionMatch m = note.match(words);
        ASSERT_TRUE(m.hasMatch()) << words.toStdString();
        const std::pair<double, double> at{m.captured(1).toDouble(), m.captured(2).toDouble()};
        if (!beside) {
            beside = at;
            continue;
        }
        EXPECT_LT(at.first, beside->first - 40) << "the column's full width again";
        EXPECT_GT(at.second, beside->second + 30) << "below the picture";
    }
}

// A couple with a son: the father with two pictures, the mother with one, the first of each
// parent's pictures the primary one; the couple's family with a document.
QString PicturedCouple(WholeRun& run)
{
    QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
    const auto picture = [&](const QString& name) {
        const QString path = run.folder.filePath(name + QStringLiteral(".png"));
        test::WritePicture(path, 40, 60);
        gedcom << QStringLiteral("1 OBJE") << QStringLiteral("2 FILE ") + path
               << QStringLiteral("2 FORM png") << QStringLiteral("2 TITL ") + name;
    };
    gedcom << QStringLiteral("0 @I1@ INDI") << QStringLiteral("1 NAME John /Smith/")
           << QStringLiteral("1 SEX M") << QStringLiteral("1 FAMS @F1@");
    picture(QStringLiteral("John at home"));
    gedcom << QStringLiteral("2 _PRIM Y");
    picture(QStringLiteral("John at work"));
    gedcom << QStringLiteral("0 @I2@ INDI") << QStringLiteral("1 NAME Mary /Jones/")
           << QStringLiteral("1 SEX F") << QStringLiteral("1 FAMS @F1@");
    picture(QStringLiteral("Mary"));
    gedcom << QStringLiteral("2 _PRIM Y");
    gedcom << QStringLiteral("0 @I3@ INDI") << QStringLiteral("1 NAME Paul /Smith/")
           << QStringLiteral("1 SEX M") << QStringLiteral("1 FAMC @F1@");
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I1@")
           << QStringLiteral("1 WIFE @I2@") << QStringLiteral("1 CHIL @I3@")
           << QStringLiteral("1 MARR") << QStringLiteral("2 DATE 1900");
    picture(QStringLiteral("The wedding"));
    gedcom << QStringLiteral("2 _TYPE DOCUMENT");
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("couple.ged"), gedcom);
}

// A person's and a family's entry say where their pictures are shown: in English reworded,
// in another language as "see"; the picture beside the entry is "this image", or with the
// media sections leaving it out the other is "another image". On a PDF with links and on the
// site each plate number jumps to its plate. Without the media section no entry speaks of
// pictures.
TEST(ReportRun, EntriesSayWhereTheirPicturesAreShown)
{
    const QString nb(NoBreakSpace);
    const QString two = QStringLiteral("Two images relating to John Smith are shown as "
                                       "Photographs") +
                        nb + QStringLiteral("1-2.");
    const QString wedding = QStringLiteral("Image relating to John Smith and Mary Jones is "
                                           "shown as Document") +
                            nb + u'1';
    const QString one = QStringLiteral("Image relating to Mary Jones is shown as Photograph") + nb;
    const struct {
        const char* name;
        ReportFormat format;
        const char* language;
        qint16 media;
        qint16 beside; // the picture beside the entry; 2: left out of the media sections
        QString father;
        QString mother; // empty: none
        QString family;
    } cases[] = {
        {"text", ReportFormat::Text, "English (US)", 1, 0, two, one + u'3', wedding},
        {"text, German", ReportFormat::Text, "German", 1, 0,
         QStringLiteral("Two images relate to John Smith.  See: Photographs") + nb +
             QStringLiteral("1-2."),
         QStringLiteral("Image relates to Mary Jones.  See: Photograph") + nb + u'3',
         QStringLiteral("Image relates to John Smith and Mary Jones.  See: Document") + nb + u'1'},
        {"text, beside", ReportFormat::Text, "English (US)", 1, 1, two,
         QStringLiteral("This image relating to Mary Jones is shown as Photograph") + nb + u'3',
         wedding},
        {"text, beside only",
         ReportFormat::Text,
         "English (US)",
         1,
         2,
         QStringLiteral("Another image relating to John Smith is shown as Photograph") + nb +
             QStringLiteral("1."),
         {},
         wedding},
        {"text without media", ReportFormat::Text, "English (US)", 0, 0, {}, {}, {}},
        {"PDF", ReportFormat::Pdf, "English (US)", 1, 0, two, {}, {}},
        {"HTML", ReportFormat::Html, "English (US)", 1, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.options.IncludeMediaSection = c.media;
        run.options.IncludeThumbnails = c.beside > 0 ? 1 : 0;
        run.options.ThumbsNotInMediaSection = c.beside == 2 ? 1 : 0;
        run.phrases.setReportLanguage(QString::fromUtf8(c.language));
        run.writeAs(c.format);
        ASSERT_TRUE(run.load(PicturedCouple(run), QStringLiteral("I1")));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        if (c.format == ReportFormat::Text) {
            const QString all = lines.join(u'\n');
            SCOPED_TRACE(all.toStdString());
            if (c.media == 0) {
                EXPECT_FALSE(all.contains(QStringLiteral("image")));
                continue;
            }
            // A person's sentence closes his own text; the family's follows the children of
            // the marriage.
            const qsizetype father = all.indexOf(QStringLiteral("JOHN SMITH"));
            const qsizetype mother = all.indexOf(QStringLiteral("MARY JONES"));
            const qsizetype marriage = all.indexOf(QStringLiteral("married Mary Jones"));
            const qsizetype his = all.indexOf(u'\n' + c.father + u'\n');
            EXPECT_GT(his, father);
            EXPECT_LT(his, mother);
            const QString hers = all.mid(mother, marriage - mother);
            if (c.mother.isEmpty())
                EXPECT_FALSE(hers.contains(QStringLiteral("image")));
            else
                EXPECT_TRUE(hers.contains(u'\n' + c.mother + QStringLiteral(".\n")));
            const qsizetype theirs = all.indexOf(u'\n' + c.family + QStringLiteral(".\n"));
            EXPECT_GT(theirs, all.indexOf(QStringLiteral("Paul Smith"), marriage));
            continue;
        }
        if (c.format == ReportFormat::Pdf) {
            const QString pdf = run.outcome.files.front();
            const QString words =
                ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            EXPECT_TRUE(
                words.simplified().contains(QString(c.father).replace(nb, QStringLiteral(" "))))
                << words.toStdString();
            const PdfLinks links = ReadPdfLinks(pdf);
            ASSERT_TRUE(links.read);
            EXPECT_EQ(ResolvedJumps(links, {u"/_REF_M.", u"/_REF_D."}),
                      (QSet<QString>{QStringLiteral("/_REF_M.1"), QStringLiteral("/_REF_M.2"),
                                     QStringLiteral("/_REF_M.3"), QStringLiteral("/_REF_D.1")}));
            continue;
        }
        const QString page = SitePage(run, QStringLiteral("direct.htm"));
        ASSERT_FALSE(page.isEmpty());
        static const QRegularExpression link(
            QStringLiteral("<a "
                           "href=\"((photographs|documents)\\d+\\.htm)#(M\\d+)\"[^>]*><font[^>]*>("
                           "\\d+)</font></a>"));
        QSet<QString> reached;
        for (auto m = link.globalMatch(page); m.hasNext();) {
            const auto found = m.next();
            EXPECT_EQ(found.captured(3), u'M' + found.captured(4));
            EXPECT_TRUE(SitePage(run, found.captured(1))
                            .contains(QStringLiteral("<a id=\"%1\">").arg(found.captured(3))))
                << found.captured(0).toStdString();
            reached.insert(found.captured(2) + u'#' + found.captured(3));
        }
        EXPECT_EQ(reached,
                  (QSet<QString>{QStringLiteral("photographs#M1"), QStringLiteral("photographs#M2"),
                                 QStringLiteral("photographs#M3"), QStringLiteral("documents#M1")}))
            << page.toStdString();
    }
}

// Three generations: Owen and Catherine with their only son John; John and Mary with Paul and
// Anne; Paul married to Sue, without children. The grandparents' small family is drawn inside
// John and Mary's tree (2), above John; Paul and Sue get a tree of their own (1).
QString ThreeGenerations(WholeRun& run)
{
    QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
    const auto person = [&](const char* id, const char* name, const char* sex,
                            std::initializer_list<const char*> links) {
        gedcom << QStringLiteral("0 @%1@ INDI").arg(QLatin1String(id))
               << QStringLiteral("1 NAME ") + QString::fromUtf8(name)
               << QStringLiteral("1 SEX ") + QLatin1String(sex);
        for (const char* link : links)
            gedcom << QString::fromUtf8(link);
    };
    person("I1", "John /Tudor/", "M", {"1 FAMC @F1@", "1 FAMS @F2@"});
    person("I2", "Owen /Tudor/", "M", {"1 FAMS @F1@"});
    person("I3", "Catherine /Valois/", "F", {"1 FAMS @F1@"});
    person("I4", "Mary /Beaufort/", "F", {"1 FAMS @F2@"});
    person("I5", "Paul /Tudor/", "M", {"1 FAMC @F2@", "1 FAMS @F3@"});
    person("I6", "Anne /Tudor/", "F",
           {"1 FAMC @F2@", "1 ADOP", "2 DATE 1962", "2 FAMC @F2@", "3 ADOP BOTH"});
    person("I7", "Sue /Grey/", "F", {"1 FAMS @F3@"});
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I2@")
           << QStringLiteral("1 WIFE @I3@") << QStringLiteral("1 CHIL @I1@");
    gedcom << QStringLiteral("0 @F2@ FAM") << QStringLiteral("1 HUSB @I1@")
           << QStringLiteral("1 WIFE @I4@") << QStringLiteral("1 CHIL @I5@")
           << QStringLiteral("1 CHIL @I6@");
    gedcom << QStringLiteral("0 @F3@ FAM") << QStringLiteral("1 HUSB @I5@")
           << QStringLiteral("1 WIFE @I7@") << QStringLiteral("1 MARR")
           << QStringLiteral("2 DATE 1950");
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("tudors.ged"), gedcom);
}

// With the family trees in the report, an entry's parentage names the tree that shows the
// parents with this child, a family with its children says which tree shows it (as its own
// tree, or within a larger one), and a childless couple points to its tree. On a PDF with links
// each reference jumps to its tree's chart, on the site to the tree's page. Without the trees no
// entry speaks of them.
TEST(ReportRun, EntriesSayInWhichFamilyTreeTheyAreShown)
{
    const QString nb(NoBreakSpace);
    const auto tree = [&nb](int n) {
        return QStringLiteral("Family Tree") + nb + QString::number(n);
    };
    const struct {
        const char* name;
        qint16 trees;
        ReportFormat format;
    } cases[] = {
        {"text", 1, ReportFormat::Text},
        {"text without trees", 0, ReportFormat::Text},
        {"PDF", 1, ReportFormat::Pdf},
        {"HTML", 1, ReportFormat::Html},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.options.IncludeTreeCharts = c.trees;
        run.writeAs(c.format);
        ASSERT_TRUE(run.load(ThreeGenerations(run), QStringLiteral("I1")));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        if (c.format == ReportFormat::Pdf) {
            const PdfLinks links = ReadPdfLinks(run.outcome.files.front());
            ASSERT_TRUE(links.read);
            EXPECT_EQ(ResolvedJumps(links, {u"/_REF_T."}),
                      (QSet<QString>{QStringLiteral("/_REF_T.1"), QStringLiteral("/_REF_T.2")}));
            continue;
        }
        if (c.format == ReportFormat::Html) {
            QString site;
            for (QDirIterator it(run.request.outputFolder, {QStringLiteral("*.htm")}, QDir::Files,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                if (QFileInfo(path).fileName().startsWith(QStringLiteral("tree")))
                    continue;
                site += ReadTextFileLines(path, false).lines.join(u'\n');
            }
            SCOPED_TRACE(site.toStdString());
            const QRegularExpression link(
                QStringLiteral("<a href=\"(tree\\d+\\.htm)\"[^>]*><font[^>]*>Family Tree&nbsp;"
                               "\\d+</font></a>"));
            qsizetype links = 0;
            for (auto m = link.globalMatch(site); m.hasNext(); ++links) {
                const QString page = m.next().captured(1);
                EXPECT_FALSE(SitePage(run, page).isEmpty()) << page.toStdString();
            }
            EXPECT_GE(links, 4);
            EXPECT_TRUE(site.contains(QStringLiteral("This family is shown as&nbsp;<a")));
            continue;
        }
        const QString all = lines.join(u'\n');
        SCOPED_TRACE(all.toStdString());
        if (c.trees == 0) {
            EXPECT_FALSE(all.contains(QStringLiteral("Family Tree")));
            continue;
        }
        // The parentage of the entry: John's parents stand above him in his own family's tree.
        const qsizetype john = all.indexOf(QStringLiteral(". JOHN TUDOR ("));
        const qsizetype paul = all.indexOf(QStringLiteral(". PAUL TUDOR ("));
        ASSERT_GE(john, 0);
        ASSERT_GE(paul, 0);
        const QString johnEntry = all.mid(john, all.indexOf(u'\n', john) - john);
        EXPECT_TRUE(johnEntry.contains(QStringLiteral(", as shown within") + nb + tree(2) + u'.'))
            << johnEntry.toStdString();
        const QString paulEntry = all.mid(paul, all.indexOf(u'\n', paul) - paul);
        EXPECT_TRUE(paulEntry.contains(QStringLiteral(", as shown in") + nb + tree(2) + u'.'))
            << paulEntry.toStdString();
        // The family block: the children first, then the tree, on a line of its own.
        const qsizetype anne = all.indexOf(QStringLiteral("\nAnne Tudor["), john);
        const qsizetype shownAs = all.indexOf(u'\n' + QStringLiteral("This family is shown as") +
                                              nb + tree(2) + QStringLiteral(".\n"));
        EXPECT_GT(shownAs, anne);
        EXPECT_GT(anne, john);
        const qsizetype within = all.indexOf(u'\n' + QStringLiteral("This family is shown within") +
                                             nb + tree(2) + QStringLiteral(".\n"));
        const qsizetype owen = all.indexOf(QStringLiteral(". OWEN TUDOR ("));
        EXPECT_GT(within, owen);
        EXPECT_GT(owen, 0);
        // The childless couple's marriage sentence ends with its own tree.
        const QRegularExpression see(QStringLiteral("\\n[^\\n]*married Sue Grey[^\\n]*\\.  See ") +
                                     tree(1) + QStringLiteral("\\.\\n"));
        EXPECT_TRUE(see.match(all).hasMatch());
        // Anne's adoption names the parents who adopted her and the tree that shows them so.
        const QRegularExpression adopted(
            QStringLiteral(
                "adopted by John Tudor\\[[^]]*\\] and Mary Beaufort\\[[^]]*\\], as shown in") +
            nb + tree(2) + u'.');
        EXPECT_TRUE(adopted.match(all).hasMatch());
        EXPECT_FALSE(all.contains(QStringLiteral("Family Tree Family Tree")));
    }
}

// Every part of a Word package by name, with its bytes; the package's dates left out.
QMap<QString, QByteArray> PackageParts(const QString& docx)
{
    QMap<QString, QByteArray> parts;
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), docx});
    list.waitForFinished(60000);
    for (const QByteArray& name : list.readAllStandardOutput().split('\n')) {
        if (name.isEmpty() || name == "docProps/core.xml")
            continue;
        QProcess part;
        part.start(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, QString::fromUtf8(name)});
        part.waitForFinished(60000);
        parts.insert(QString::fromUtf8(name), part.readAllStandardOutput());
    }
    return parts;
}

// Every standard section's own text stands under its heading, on the text file, a PDF, the
// site and a Word document (the printer's: PrintedChartsTest).
TEST(ReportRun, EverySectionOpensWithItsOwnTextOnEveryTarget)
{
    for (const ReportFormat format :
         {ReportFormat::Text, ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Docx}) {
        SCOPED_TRACE(int(format));
        WholeRun run;
        test::EverySectionOfTheFamily(run.options);
        run.writeAs(format);
        run.request.customFilesFolder = run.folder.path();
        const QString family =
            test::WriteSectionTextsFamily(run.folder.path(), run.request.sectionFile);
        ASSERT_TRUE(run.load(family, QStringLiteral("I1")));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        QMap<qint16, int> found;
        QString shown; // what a reader gets, the site's pages one after the other
        if (format == ReportFormat::Text) {
            shown = lines.join(u'\n');
            test::ExpectTextsUnderTheirHeadings(shown, found);
        } else if (format == ReportFormat::Html) {
            QDirIterator pages(run.request.outputFolder, {QStringLiteral("*.htm")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (pages.hasNext()) {
                const QString page = SitePage(run, QFileInfo(pages.next()).fileName())
                                         .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
                test::ExpectTextsUnderTheirHeadings(page, found);
                shown += page;
            }
        } else if (format == ReportFormat::Docx) {
            const QMap<QString, QByteArray> parts = PackageParts(run.outcome.files.front());
            shown = QString::fromUtf8(parts.value(QStringLiteral("word/document.xml")))
                        .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            test::ExpectTextsUnderTheirHeadings(shown, found);
        } else {
            shown = ToolOutput(QStringLiteral("pdftotext"),
                               {run.outcome.files.front(), QStringLiteral("-")});
            test::ExpectTextsUnderTheirHeadings(shown, found);
        }
        test::ExpectEverySectionsText(found, shown);
    }
}

// On a PDF with links an entry of the Index of Individuals links its name to the person's
// entry and, beside it, the name of the branch's root in its relationship to the root's: the
// links do not nest, which left a gap before the entry's full stop.
TEST(ReportRun, TheIndexOfIndividualsLinksTheNameAndTheRootBesideEachOther)
{
    WholeRun run;
    run.options.IncludeIndividualsIndex = 1;
    run.writeAs(ReportFormat::Pdf);
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/section_texts.ged"), QStringLiteral("I1")));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QString pdf = run.outcome.files.front();
    const QString shown = ToolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString index = shown.mid(shown.lastIndexOf(QStringLiteral("INDEX OF INDIVIDUALS")));
    static const QRegularExpression tom(QStringLiteral("Tom \\(Mary Jones' father\\)\\."));
    EXPECT_TRUE(index.contains(tom)) << index.toStdString();
    EXPECT_FALSE(index.contains(QStringLiteral(") ."))) << index.toStdString();
    const PdfLinks links = ReadPdfLinks(pdf);
    ASSERT_TRUE(links.read);
    for (const qint32 person : {6, 10}) { // Mary Jones and Tom Jones
        const QString jump =
            QStringLiteral("/_REF_I.%1").arg(run.model.ReportIndis[person].EntryNumber);
        EXPECT_TRUE(links.jumps.contains(jump)) << jump.toStdString();
        EXPECT_TRUE(links.destinations.contains(jump)) << jump.toStdString();
    }
}

// The page of the Sources' contents list ends as every page does, with its page number, and
// the page of the entries after it begins with the running heading.
TEST(ReportRun, TheSourcesContentsPageKeepsItsFootAndTheNextItsHeading)
{
    WholeRun run;
    run.options.SourcesContentsList = 1;
    run.options.PageHeadings = 1;
    run.writeAs(ReportFormat::Pdf);
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/section_texts.ged"), QStringLiteral("I1")));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QStringList pages =
        ToolOutput(QStringLiteral("pdftotext"), {run.outcome.files.front(), QStringLiteral("-")})
            .split(u'\f');
    const auto list = std::find_if(pages.begin(), pages.end(), [](const QString& page) {
        return page.contains(QStringLiteral("Parish register of Bath"));
    });
    ASSERT_NE(list, pages.end());
    ASSERT_NE(list + 1, pages.end());
    static const QRegularExpression foot(QStringLiteral("Page \\d+\\s*$"));
    EXPECT_TRUE(list->contains(foot)) << list->toStdString();
    EXPECT_TRUE((list + 1)->startsWith(QStringLiteral("John Smith"))) << (list + 1)->toStdString();
}

// After the contents of an English report that has no introduction (whose template explains
// cousins itself), how cousins are named: the symmetric paragraphs or, with the asymmetric
// removal, from both sides; without the paragraphs on removal when "removed" is suppressed;
// nothing when every cousin is called a cousin or the report is in another language.
TEST(ReportRun, TheContentsExplainCousinsWhenNoIntroductionDoes)
{
    const struct {
        const char* name;
        const char* language;
        qint16 introduction;
        qint16 method;
        qint16 suppressRemoved;
        qint16 naming;
        QStringList paragraphs; // their first words, in order
    } cases[] = {
        {"symmetric",
         "English (US)",
         0,
         0,
         0,
         1,
         {"Cousin relationships are determined",
          "Distance is determined as one less than the "
          "lower",
          "Removal is determined"}},
        {"asymmetric",
         "English (UK)",
         0,
         1,
         0,
         1,
         {"Cousin relationships are determined", "Distance is determined from a person's",
          "Removal is determined", "When cousins are of different generations"}},
        {"removal suppressed",
         "English (US)",
         0,
         1,
         1,
         1,
         {"Cousin relationships are determined", "Distance is determined from a person's"}},
        {"the introduction explains", "English (US)", 1, 0, 0, 1, {}},
        {"all as cousin", "English (US)", 0, 0, 0, 2, {}},
        {"another language", "German", 0, 0, 0, 1, {}},
    };
    const QStringList anyParagraph = {
        QStringLiteral("Cousin relationships"), QStringLiteral("Distance is determined"),
        QStringLiteral("Removal is determined"), QStringLiteral("When cousins are")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.phrases = testing::ShippedLanguage(QString::fromLatin1(c.language));
        run.options.CousinExplanation = 1;
        run.options.IncludeIntroduction = c.introduction;
        run.options.CousinMethod = c.method;
        run.options.SuppressRemoved = c.suppressRemoved;
        run.options.CousinNaming = c.naming;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        SCOPED_TRACE(lines.join(u'\n').toStdString());
        const qsizetype heading = lines.indexOf(QStringLiteral("COUSIN RELATIONSHIPS"));
        QStringList shown;
        for (const QString& line : lines)
            if (std::any_of(anyParagraph.begin(), anyParagraph.end(),
                            [&](const QString& p) { return line.startsWith(p); }))
                shown << line;
        ASSERT_EQ(shown.size(), c.paragraphs.size());
        for (qsizetype k = 0; k < shown.size(); ++k)
            EXPECT_TRUE(shown[k].startsWith(c.paragraphs[k])) << shown[k].toStdString();
        if (c.paragraphs.isEmpty()) {
            EXPECT_LT(heading, 0);
            continue;
        }
        // Under the contents' entries, before the first section after them.
        const qsizetype lastEntry =
            lines.lastIndexOf(QRegularExpression(QStringLiteral("^\\d+\\. [A-Z ]+$")), heading);
        const qsizetype firstSection =
            lines.indexOf(QStringLiteral("1. DIRECT RELATIONS"), heading);
        EXPECT_GT(heading, lines.indexOf(QStringLiteral("CONTENTS")));
        EXPECT_GT(heading, lastEntry);
        EXPECT_GT(lines.indexOf(shown.back()), heading);
        EXPECT_GT(firstSection, lines.indexOf(shown.back()));
    }
}

// The narrative on Word with its entries made ahead on helpers, their paragraphs formed into
// runs there, gives the document of the entries made one by one as they are written, part for
// part: notes and sources with their emphasis, web links and bulleted items, references raised
// or bracketed.
TEST(ReportRun, WordEntriesFormedBesideReadAsThoseWrittenInTurn)
{
    RW_NEEDS_TESTDATA();
    const char* files[] = {"programs/kennedy.ged", "programs/EnglishTudorRoyalFamily.ged",
                           "torture/TGC55C.ged"};
    for (const char* file : files) {
        for (const qint16 brackets : {0, 1}) {
            const QString path = rw::test::TestdataPath("/") + QString::fromLatin1(file);
            SCOPED_TRACE(file);
            SCOPED_TRACE(brackets);
            QMap<QString, QByteArray> documents[2];
            for (const unsigned threads : {1u, 4u}) {
                WholeRun run;
                run.options.IncludeIndividualsIndex = 1;
                run.options.RelationshipDescriptions = 1;
                run.options.BracketRefs = brackets;
                run.writeAs(ReportFormat::Docx);
                run.request.narrativeThreads = threads;
                run.request.narrativeBatch = 4; // helpers for sections of 16 entries or more
                ASSERT_TRUE(run.load(path));
                run.outcome = DoReport(run.run, run.model, run.population, run.options, run.phrases,
                                       run.request, run.hooks);
                ASSERT_TRUE(run.outcome.ok && !run.outcome.files.isEmpty())
                    << run.outcome.error.toStdString();
                documents[threads == 1 ? 0 : 1] = PackageParts(run.outcome.files.front());
            }
            ASSERT_TRUE(documents[0].contains(QStringLiteral("word/document.xml")));
            EXPECT_EQ(documents[0].keys(), documents[1].keys());
            for (auto part = documents[0].cbegin(); part != documents[0].cend(); ++part)
                EXPECT_TRUE(part.value() == documents[1].value(part.key()))
                    << part.key().toStdString();
        }
    }
}

// Word volumes in files of their own, the index sections made beside from the start of the
// walk and the break before them: each volume is the document the sections written in turn
// make, part for part, and the later volume holds the indexes.
TEST(ReportRun, WordVolumeFilesAfterABreakHoldTheIndexesMadeBeside)
{
    QList<QMap<QString, QByteArray>> volumes[2];
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        WholeRun run;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        run.file(QStringLiteral("rtps.sec"),
                 QStringLiteral("LOGICVER:3|SECT:100|DEFAULT:100|SECT:200|DEFAULT:200|SECT:600|"
                                "DEFAULT:600|SECT:601|FILE:\x07|NAME:Indexes|SECT:1500|"
                                "DEFAULT:1500|SECT:2100|DEFAULT:2100")
                     .split(u'|'));
        run.writeAs(ReportFormat::Docx);
        run.options.IncludeIndividualsIndex = 1;
        run.options.IncludePlaceIndex = 1;
        run.options.ApplyVolumeBreaks = 1;
        run.options.SeparateVolumeFiles = 1;
        run.request.indexPageThreads = threads;
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        EXPECT_EQ(FilesIn(run.request.outputFolder),
                  (QStringList{QStringLiteral("RTPS_v1.docx"), QStringLiteral("RTPS_v2.docx")}));
        for (const QString& path : run.outcome.files)
            volumes[threads == 1 ? 0 : 1] << PackageParts(path);
    }
    ASSERT_EQ(volumes[0].size(), 2);
    ASSERT_EQ(volumes[1].size(), 2);
    const QString second =
        QString::fromUtf8(volumes[0][1].value(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(second.contains(QStringLiteral("INDEX OF INDIVIDUALS"))) << second.toStdString();
    for (qsizetype v = 0; v < 2; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(volumes[0][v].keys(), volumes[1][v].keys());
        for (auto part = volumes[0][v].cbegin(); part != volumes[0][v].cend(); ++part)
            EXPECT_TRUE(part.value() == volumes[1][v].value(part.key()))
                << part.key().toStdString();
    }
}

// A father and his children, each with an occupation that holds a word wider than a line: a
// web address, or a plain word.
QString LongWordFamily(WholeRun& run, int persons, bool address = true)
{
    const QString keeper = address ? QStringLiteral("1 OCCU Keeper of www.example.org/")
                                   : QStringLiteral("1 OCCU Keeper of ");
    QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
    for (int i = 1; i <= persons; ++i) {
        gedcom << QStringLiteral("0 @I%1@ INDI").arg(i)
               << QStringLiteral("1 NAME Person%1 /Smith/").arg(i) << QStringLiteral("1 SEX M")
               << keeper + QString(180 + i, u'x') + QStringLiteral(" and of the valley")
               << (i == 1 ? QStringLiteral("1 FAMS @F1@") : QStringLiteral("1 FAMC @F1@"));
    }
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I1@");
    for (int i = 2; i <= persons; ++i)
        gedcom << QStringLiteral("1 CHIL @I%1@").arg(i);
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("long.ged"), gedcom);
}

// A father and his children whose entries end in long italic paragraphs: each child's note,
// and every third child's second one (with bold words among the italic), printed with the entry
// and wrapping over several lines; and on the father's entry the children named by their
// association with him, one long italic paragraph of linked names. The father's own father
// lists him as his child, born at a place so long that the line, bold as a direct ancestor's,
// wraps.
QString NotedFamily(WholeRun& run, int persons)
{
    const QStringList words =
        QStringLiteral(
            "the parish register records that this person was baptised in the old stone church "
            "beside the river and that the godparents travelled from the neighbouring valley to "
            "stand "
            "for the child at the font")
            .split(u' ');
    const auto noteOf = [&](int person, int length) {
        QStringList note;
        for (int k = 0; k < length; ++k)
            note << words[(k * 7 + person) % words.size()];
        return note.join(u' ');
    };
    QStringList gedcom = {QStringLiteral("0 HEAD"),      QStringLiteral("1 CHAR UTF-8"),
                          QStringLiteral("0 @I0@ INDI"), QStringLiteral("1 NAME Elder /Smith/"),
                          QStringLiteral("1 SEX M"),     QStringLiteral("1 FAMS @F0@"),
                          QStringLiteral("0 @F0@ FAM"),  QStringLiteral("1 HUSB @I0@"),
                          QStringLiteral("1 CHIL @I1@")};
    for (int i = 1; i <= persons; ++i) {
        gedcom << QStringLiteral("0 @I%1@ INDI").arg(i)
               << QStringLiteral("1 NAME Person%1 /Smith/").arg(i) << QStringLiteral("1 SEX M")
               << QStringLiteral("1 NOTE ") + noteOf(i, 60 + i);
        if (i == 1)
            gedcom << QStringLiteral("1 BIRT") << QStringLiteral("2 DATE 3 MAR 1850")
                   << QStringLiteral("2 PLAC The Old Farm beside the Mill on the Long Road between "
                                     "the Upper Village and the Lower Village, Northern Parish")
                   << QStringLiteral("1 FAMC @F0@");
        if (i % 3 == 0)
            gedcom << QStringLiteral("1 NOTE A second note, with <b>bold words</b> among the "
                                     "italic ones, and on: ") +
                          noteOf(i + 1, 20 + i);
        if (i > 1)
            gedcom << QStringLiteral("1 ASSO @I1@") << QStringLiteral("2 RELA godfather");
        gedcom << (i == 1 ? QStringLiteral("1 FAMS @F1@") : QStringLiteral("1 FAMC @F1@"));
    }
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I1@");
    for (int i = 2; i <= persons; ++i)
        gedcom << QStringLiteral("1 CHIL @I%1@").arg(i);
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("noted.ged"), gedcom);
}

// A PDF's bytes with its dates and identifier blanked.
QByteArray PdfWithoutDates(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression varying(
        QStringLiteral("D:\\d{14}[^)]*|\\d{4}-\\d\\d-\\d\\dT[\\d:]{8}Z|/ID ?\\[[^\\]]*\\]"));
    return QString::fromLatin1(f.readAll()).replace(varying, QString()).toLatin1();
}

// The narrative on PDF with its entries made ahead on helpers, each paragraph looked through
// there (its words split and summed in the font it is formed for, or, on the engine of every
// script, which has no width table, measured in it there), gives the document of the entries
// made one by one as they are written: links on and off, references raised or bracketed,
// paragraphs over page breaks, entries beside their pictures, words cut over lines, long
// italic paragraphs (measured ahead in the italic face) and italic ones with bold words, lines
// ragged or justified, direct ancestors' lines as children in bold (laid out ahead in bold).
TEST(ReportRun, PageEntriesLookedThroughBesideReadAsThoseWrittenInTurn)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file; // or "pictured": long entries beside their pictures; "long": a web
                          // address wider than a line in each entry, "long word" a plain word;
                          // "noted": long italic notes
        bool links;
        qint16 brackets;
        qint16 engine = 0;
        bool justified = false;
        bool boldAncestors = false; // direct ancestors' lines as children in bold
    } cases[] = {
        {"programs/kennedy.ged", true, 0},
        {"programs/kennedy.ged", false, 1},
        {"programs/kennedy.ged", false, 0},
        {"programs/EnglishTudorRoyalFamily.ged", true, 1},
        {"programs/bullinger.ged", true, 0},
        {"programs/royal92.ged", true, 0},
        {"pictured", true, 0},
        {"long", true, 0},
        {"noted", true, 0},
        {"long word", true, 0},
        {"long word", false, 1},
        {"programs/kennedy.ged", true, 0, 1},
        {"programs/kennedy.ged", false, 1, 1},
        {"programs/royal92.ged", true, 0, 1},
        {"torture/TGC55CLF.ged", true, 0, 1},
        {"long", true, 0, 1},
        {"noted", true, 0, 1},
        {"noted", false, 1, 1},
        {"programs/kennedy.ged", true, 0, 0, true},
        {"programs/kennedy.ged", false, 1, 0, true},
        {"noted", true, 0, 0, true},
        {"long word", false, 1, 0, true},
        {"noted", true, 0, 1, true},
        {"programs/royal92.ged", true, 0, 0, false, true},
        {"programs/kennedy.ged", false, 1, 0, false, true},
        {"programs/royal92.ged", true, 0, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(c.links);
        SCOPED_TRACE(c.brackets);
        SCOPED_TRACE(c.engine);
        SCOPED_TRACE(c.justified);
        SCOPED_TRACE(c.boldAncestors);
        QByteArray documents[2];
        for (const unsigned threads : {1u, 4u}) {
            WholeRun run;
            run.options.IncludeIndividualsIndex = 1;
            run.options.RelationshipDescriptions = 1;
            run.options.BracketRefs = c.brackets;
            run.writeAs(ReportFormat::Pdf, c.links);
            run.options.PDFEngine = c.engine;
            run.options.BlockJustify = c.justified;
            run.options.BoldDirectAncestors = c.boldAncestors;
            run.request.narrativeThreads = threads;
            run.request.narrativeBatch = 4; // helpers for sections of 16 entries or more
            if (file == u"pictured") {
                run.options.IncludeThumbnails = 1;
                ASSERT_TRUE(run.load(PicturedFamily(run, 24, 400, 600), QStringLiteral("I1")));
            } else if (file.startsWith(u"long")) {
                ASSERT_TRUE(
                    run.load(LongWordFamily(run, 24, file == u"long"), QStringLiteral("I1")));
            } else if (file == u"noted") {
                // the notes printed with their entries, their tags read as emphasis; a
                // child's line with the birth's date and place, bold for a direct ancestor
                run.options.ShortSectionNoteInNarrative = -1;
                run.options.LongSectionNoteInNarrative = -1;
                run.options.InterpretFontCodes = 1;
                run.options.BoldDirectAncestors = 1;
                run.options.ChildBirthYearOnly = 0;
                run.options.ChildBirthDate = 1;
                run.options.ChildBirthPlace = 1;
                ASSERT_TRUE(run.load(NotedFamily(run, 24), QStringLiteral("I1")));
            } else {
                ASSERT_TRUE(run.load(rw::test::TestdataPath("/") + file));
            }
            run.outcome = DoReport(run.run, run.model, run.population, run.options, run.phrases,
                                   run.request, run.hooks);
            ASSERT_TRUE(run.outcome.ok && !run.outcome.files.isEmpty())
                << run.outcome.error.toStdString();
            documents[threads == 1 ? 0 : 1] = PdfWithoutDates(run.outcome.files.front());
        }
        ASSERT_GT(documents[0].size(), 10000);
        EXPECT_TRUE(documents[0] == documents[1]);
    }
}

// Three generations under the subject, with his parents and grandparents: families of twelve
// children (a second row in their trees), every child with a note and a source of its own, each a
// little longer than the one before, so that the lines they take in the report's font decide for
// some whether they are printed with the entry or in their section.
QString PlacedFamily(WholeRun& run)
{
    const QStringList words =
        QStringLiteral("the register of the old parish notes that the family farmed the land by "
                       "the river for many generations before the mill was built")
            .split(u' ');
    const auto textOf = [&](int seed, int length) {
        QStringList text;
        for (int k = 0; k < length; ++k)
            text << words[(k * 5 + seed) % words.size()];
        return text.join(u' ');
    };
    QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8")};
    const auto person = [&](const QString& id, const QString& name, const QString& sex) {
        gedcom << QStringLiteral("0 @%1@ INDI").arg(id)
               << QStringLiteral("1 NAME %1 /Miller/").arg(name)
               << QStringLiteral("1 SEX %1").arg(sex);
    };
    // The subject, his parents and his father's parents.
    person(QStringLiteral("I1"), QStringLiteral("John"), QStringLiteral("M"));
    gedcom << QStringLiteral("1 FAMC @FP@") << QStringLiteral("1 FAMS @F1@");
    person(QStringLiteral("IF"), QStringLiteral("Thomas"), QStringLiteral("M"));
    gedcom << QStringLiteral("1 FAMC @FG@") << QStringLiteral("1 FAMS @FP@");
    person(QStringLiteral("IM"), QStringLiteral("Mary"), QStringLiteral("F"));
    gedcom << QStringLiteral("1 FAMS @FP@");
    person(QStringLiteral("IGF"), QStringLiteral("William"), QStringLiteral("M"));
    gedcom << QStringLiteral("1 FAMS @FG@");
    person(QStringLiteral("IGM"), QStringLiteral("Anne"), QStringLiteral("F"));
    gedcom << QStringLiteral("1 FAMS @FG@");
    person(QStringLiteral("IW"), QStringLiteral("Sarah"), QStringLiteral("F"));
    gedcom << QStringLiteral("1 FAMS @F1@");
    QStringList families = {QStringLiteral("0 @FG@ FAM"),   QStringLiteral("1 HUSB @IGF@"),
                            QStringLiteral("1 WIFE @IGM@"), QStringLiteral("1 CHIL @IF@"),
                            QStringLiteral("0 @FP@ FAM"),   QStringLiteral("1 HUSB @IF@"),
                            QStringLiteral("1 WIFE @IM@"),  QStringLiteral("1 CHIL @I1@")};
    QStringList sources;
    // Twelve children of the subject; the first two have twelve children each.
    int child = 0;
    for (int family = 1; family <= 3; ++family) {
        const QString famId = QStringLiteral("F%1").arg(family);
        families << QStringLiteral("0 @%1@ FAM").arg(famId)
                 << QStringLiteral("1 HUSB @%1@")
                        .arg(family == 1 ? QStringLiteral("I1")
                                         : QStringLiteral("C%1").arg(family - 1))
                 << QStringLiteral("1 MARR") << QStringLiteral("2 DATE %1").arg(1870 + 25 * family);
        for (int k = 1; k <= 12; ++k) {
            const QString id = QStringLiteral("C%1").arg(++child);
            families << QStringLiteral("1 CHIL @%1@").arg(id);
            person(id, QStringLiteral("Child%1").arg(child),
                   k % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            gedcom << QStringLiteral("1 BIRT")
                   << QStringLiteral("2 DATE %1").arg(1870 + 25 * family + k)
                   << QStringLiteral("1 FAMC @%1@").arg(famId)
                   << QStringLiteral("1 NOTE ") + textOf(child, 20 + 2 * child)
                   << QStringLiteral("1 SOUR @S%1@").arg(child);
            if (family == 1 && k <= 2)
                gedcom << QStringLiteral("1 FAMS @F%1@").arg(k + 1);
            sources << QStringLiteral("0 @S%1@ SOUR").arg(child)
                    << QStringLiteral("1 TITL ") + textOf(child + 3, 21 + 2 * child)
                    << QStringLiteral("1 AUTH The Parish Clerk");
        }
    }
    gedcom << families << sources << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("placed.ged"), gedcom);
}

// On PDF the preparation steps that measure with the report's output (the placement of the
// sources and notes by the lines they take, the heights of the family trees on pages of their
// own, the widths of the lineage charts' lines) measure beside it, each on a measure of that
// output of its own: the document is that of a run that makes each step in its turn, on both
// engines, with links and without, with the same report of what was left out.
TEST(ReportRun, PageTargetPreparationMeasuredBesideReadsAsMeasuredInTurn)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file; // or "placed": notes and sources that the placement test decides
        qint16 engine;
        bool links;
        const char* treeFont = "Times New Roman";
    } cases[] = {
        {"placed", 0, true},
        {"placed", 0, false},
        {"placed", 1, true},
        {"placed", 0, true, "Arial"},
        {"programs/royal92.ged", 0, true},
        {"programs/royal92.ged", 0, false, "Arial"},
        {"programs/kennedy.ged", 1, false},
        {"programs/kennedy.ged", 1, true, "Arial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SCOPED_TRACE(c.engine);
        SCOPED_TRACE(c.links);
        SCOPED_TRACE(c.treeFont);
        const QString file = QString::fromLatin1(c.file);
        QByteArray documents[2];
        QStringList warnings[2];
        for (const unsigned threads : {1u, 4u}) {
            WholeRun run;
            EveryPreparedSection(run.options);
            run.options.IncludeThumbnails = 0; // no picture: each made in its turn
            run.options.IncludeMediaSection = 0;
            run.writeAs(ReportFormat::Pdf, c.links);
            run.options.PDFEngine = c.engine;
            run.options.TwoTreesPerPage = 0; // each tree sized for a page of its own
            run.options.TreeFontName = QString::fromLatin1(c.treeFont);
            // Two lines at most for a short note or source: short ones with the entry, long
            // ones in their section.
            run.options.NoteShortLinesChoice = 1;
            run.options.SourceShortLinesChoice = 1;
            run.options.LongDataNoteAsSection = -1;
            run.options.LongDataSourceAsSection = -1;
            run.request.preparationThreads = threads;
            run.request.indexPageThreads = 1;
            if (file == u"placed")
                ASSERT_TRUE(run.load(PlacedFamily(run), QStringLiteral("I1")));
            else
                ASSERT_TRUE(run.load(rw::test::TestdataPath("/") + file));
            run.outcome = DoReport(run.run, run.model, run.population, run.options, run.phrases,
                                   run.request, run.hooks);
            ASSERT_TRUE(run.outcome.ok && !run.outcome.files.isEmpty())
                << run.outcome.error.toStdString();
            const size_t k = threads == 1 ? 0 : 1;
            documents[k] = PdfWithoutDates(run.outcome.files.front());
            warnings[k] = run.outcome.warnings;
        }
        ASSERT_GT(documents[0].size(), 10000);
        EXPECT_TRUE(documents[0] == documents[1]);
        EXPECT_EQ(warnings[0].join(u'\n').toStdString(), warnings[1].join(u'\n').toStdString());
    }
}

// A couple with more children than a page holds, under the subject's father: the descendants
// chart's group of them is longer than a page.
QString LargeFamily(WholeRun& run, int children)
{
    QStringList gedcom = {QStringLiteral("0 HEAD"),
                          QStringLiteral("1 CHAR UTF-8"),
                          QStringLiteral("0 @I1@ INDI"),
                          QStringLiteral("1 NAME Adam /Large/"),
                          QStringLiteral("1 SEX M"),
                          QStringLiteral("1 FAMC @F0@"),
                          QStringLiteral("1 FAMS @F1@"),
                          QStringLiteral("0 @I2@ INDI"),
                          QStringLiteral("1 NAME Eve /Wood/"),
                          QStringLiteral("1 SEX F"),
                          QStringLiteral("1 FAMS @F1@"),
                          QStringLiteral("0 @I3@ INDI"),
                          QStringLiteral("1 NAME Old /Large/"),
                          QStringLiteral("1 SEX M"),
                          QStringLiteral("1 FAMS @F0@"),
                          QStringLiteral("0 @F0@ FAM"),
                          QStringLiteral("1 HUSB @I3@"),
                          QStringLiteral("1 CHIL @I1@")};
    for (int c = 1; c <= children; ++c)
        gedcom << QStringLiteral("0 @C%1@ INDI").arg(c)
               << QStringLiteral("1 NAME Child%1 /Large/").arg(c) << QStringLiteral("1 SEX M")
               << QStringLiteral("1 BIRT") << QStringLiteral("2 DATE %1").arg(1800 + c)
               << QStringLiteral("1 FAMC @F1@");
    gedcom << QStringLiteral("0 @F1@ FAM") << QStringLiteral("1 HUSB @I1@")
           << QStringLiteral("1 WIFE @I2@");
    for (int c = 1; c <= children; ++c)
        gedcom << QStringLiteral("1 CHIL @C%1@").arg(c);
    gedcom << QStringLiteral("0 TRLR");
    return run.file(QStringLiteral("large.ged"), gedcom);
}

// The lineage charts prepared beside the indexes tell what they met as the charts prepared in
// turn do: a descendants group longer than a page is told once, in the same place of the run's
// report, on both engines.
TEST(ReportRun, AChartPreparedBesideTellsWhatItMetAsInTurn)
{
    for (const qint16 engine : {0, 1}) {
        SCOPED_TRACE(engine);
        QStringList warnings[2];
        for (const unsigned threads : {1u, 4u}) {
            WholeRun run;
            EveryPreparedSection(run.options);
            run.options.IncludeThumbnails = 0;
            run.options.IncludeMediaSection = 0;
            run.writeAs(ReportFormat::Pdf);
            run.options.PDFEngine = engine;
            run.request.preparationThreads = threads;
            run.request.indexPageThreads = threads;
            ASSERT_TRUE(run.load(LargeFamily(run, 80), QStringLiteral("I1")));
            run.write();
            ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
            warnings[threads == 1 ? 0 : 1] = run.outcome.warnings;
        }
        EXPECT_EQ(warnings[0].filter(QStringLiteral("longer than a page")).size(), 1)
            << warnings[0].join(u'\n').toStdString();
        EXPECT_EQ(warnings[0].join(u'\n').toStdString(), warnings[1].join(u'\n').toStdString());
    }
}
// A custom section's text file with a person link by name and by display text, a web link,
// font tags, a picture beside text, a frame and a centred picture: each comes out as the
// target shows it, and the section's first page is headed by its own title.
TEST(ReportRun, CustomSectionMarkUpOnEveryTarget)
{
    for (const ReportFormat format :
         {ReportFormat::Text, ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Docx}) {
        SCOPED_TRACE(int(format));
        WholeRun run;
        run.options.PageHeadings = 1;
        run.writeAs(format);
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        const QString picture = run.folder.filePath(QStringLiteral("farm.png"));
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture));
        run.file(
            QStringLiteral("ours.txt"),
            {QStringLiteral("We remember <l>\"the eldest son\"=@I3@<-l> and <l>@I2@<-l>."),
             QStringLiteral("Some <b>bold</b> words, and <h>\"our site\"=example.org/family<-h>."),
             QStringLiteral("PICWIDTH:60"), QStringLiteral("PIC:") + picture,
             QStringLiteral("Beside the picture."), QStringLiteral("FRAME:START"),
             QStringLiteral("Inside the frame."), QStringLiteral("FRAME:END"),
             QStringLiteral("PICCENTER:TRUE"), QStringLiteral("PIC:") + picture,
             QStringLiteral("After the picture.")});
        SectionList list;
        CheckAppendComplete(list);
        SectionEntry row;
        row.SECT = 301;
        row.TITLE = QStringLiteral("Our Family");
        row.FILE = QStringLiteral("ours.txt");
        list.rows.insert(std::find_if(list.rows.begin(), list.rows.end(),
                                      [](const SectionEntry& r) { return r.SECT > 301; }),
                         row);
        ASSERT_TRUE(SaveAppendixConfig(run.request.sectionFile, list));
        const QStringList lines = run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const qint32 peter = run.model.ReportIndis[3].EntryNumber;
        ASSERT_GT(peter, 0);

        QString shown; // the words as a reader gets them
        if (format == ReportFormat::Text) {
            shown = lines.join(u'\n');
        } else if (format == ReportFormat::Pdf) {
            const QString pdf = run.outcome.files.front();
            shown = ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            const PdfLinks links = ReadPdfLinks(pdf);
            ASSERT_TRUE(links.read);
            EXPECT_TRUE(links.jumps.contains(QStringLiteral("/_REF_I.%1").arg(peter)))
                << QStringList(links.jumps.values()).join(u' ').toStdString();
            const QStringList images =
                ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                    .split(u'\n', Qt::SkipEmptyParts)
                    .mid(2);
            EXPECT_EQ(images.size(), 2) << images.join(u'\n').toStdString();
            // The section's first page is headed by its title, not by the section before it.
            const QStringList pages = shown.split(u'\f');
            const auto first = std::find_if(pages.begin(), pages.end(), [](const QString& page) {
                return page.contains(QStringLiteral("We remember"));
            });
            ASSERT_NE(first, pages.end());
            EXPECT_TRUE(first->left(first->indexOf(QStringLiteral("OUR FAMILY")))
                            .contains(QStringLiteral("Our Family")))
                << first->toStdString();
        } else if (format == ReportFormat::Html) {
            const QString page = SitePage(run, QStringLiteral("appendix*.htm"));
            ASSERT_FALSE(page.isEmpty());
            shown = page;
            EXPECT_TRUE(page.contains(QStringLiteral("<b>bold</b>"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("href=\"http://example.org/family\"")))
                << page.toStdString();
            EXPECT_TRUE(page.contains(QRegularExpression(
                QStringLiteral("<a href=\"[^\"]*#I%1\"[^>]*>(?:<[^>]*>)*the eldest son")
                    .arg(peter))))
                << page.toStdString();
            EXPECT_EQ(page.count(QStringLiteral("farm.png")), 2);
            // PICWIDTH:60 is 60 pixels wide on the page, 45 high as the picture's shape.
            EXPECT_EQ(page.count(QStringLiteral("width=\"60\" height=\"45\"")), 2);
            EXPECT_TRUE(page.contains(QStringLiteral("<table border=\"1\"")));
            EXPECT_TRUE(page.contains(QStringLiteral(" - Our Family</title>")));
        } else {
            const QMap<QString, QByteArray> parts = PackageParts(run.outcome.files.front());
            const QString document =
                QString::fromUtf8(parts.value(QStringLiteral("word/document.xml")));
            shown = document;
            EXPECT_EQ(document.count(QStringLiteral("<pic:pic")), 2);
            EXPECT_TRUE(document.contains(
                QRegularExpression(QStringLiteral("<w:b/>(?:(?!</w:r>).)*<w:t[^>]*>bold</w:t>"))));
            EXPECT_TRUE(document.contains(QStringLiteral("<w:hyperlink")));
            EXPECT_EQ(document.count(QStringLiteral("<w:pBdr>")), 1);
        }
        for (const char* wanted : {"the eldest son", "Mary Jones", "our site", "Inside the frame"})
            EXPECT_TRUE(shown.contains(QLatin1String(wanted))) << wanted;
        for (const char* unwanted : {"<l>", "<-l>", "=@I3@", "&lt;b&gt;", "<h>", "PIC:", "FRAME:"})
            EXPECT_FALSE(shown.contains(QLatin1String(unwanted))) << unwanted;
    }
}

// A contents list longer than a page goes on under its heading and CONTINUED, and no page
// of it ends with an entry cut from the rest of its text.
TEST(ReportRun, ContentsOverPagesGoOnUnderTheirHeading)
{
    WholeRun run;
    run.writeAs(ReportFormat::Pdf, false);
    ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    run.file(QStringLiteral("part.txt"), {QStringLiteral("Text.")});
    SectionList list;
    CheckAppendComplete(list);
    for (qint16 k = 1; k <= 90; ++k) {
        SectionEntry row;
        row.SECT = qint16(300 + k + (k - 1) / 9); // 301 to 399, no standard section's tens
        row.TITLE = QStringLiteral("Part %1").arg(k);
        row.FILE = QStringLiteral("part.txt");
        list.rows.insert(std::find_if(list.rows.begin(), list.rows.end(),
                                      [&](const SectionEntry& r) { return r.SECT > row.SECT; }),
                         row);
    }
    ASSERT_TRUE(SaveAppendixConfig(run.request.sectionFile, list));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QStringList pages =
        ToolOutput(QStringLiteral("pdftotext"), {run.outcome.files.front(), QStringLiteral("-")})
            .split(u'\f');
    const QString heading = run.phrases.RTPSUCase(run.phrases.text(Phrase::CONTENTS));
    qsizetype first = 0;
    while (first < pages.size() && !pages[first].startsWith(heading + u'\n'))
        ++first;
    ASSERT_LT(first, pages.size());
    const QString continued = heading + u' ' + run.phrases.text(Phrase::CONTINUED);
    qsizetype last = first;
    while (last + 1 < pages.size() && pages[last + 1].startsWith(continued))
        ++last;
    EXPECT_GE(last, first + 1) << pages.mid(first, 3).join(u'\f').toStdString();
    const QString all = pages.mid(first, last - first + 1).join(u'\n');
    for (const int k : {1, 45, 90})
        EXPECT_TRUE(all.contains(QStringLiteral("PART %1\n").arg(k))) << k;
}

// The watermark goes under the pages of a PDF and a Word document as the image store's copy
// cut to the page's shape, never the picture itself stretched over the page.
TEST(ReportRun, TheWatermarkIsCutToThePagesShape)
{
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Docx}) {
        SCOPED_TRACE(int(format));
        WholeRun run;
        run.writeAs(format);
        run.options.PaperSize = 2; // A4: 210 x 297
        run.request.imageStoreFolder = run.folder.filePath(QStringLiteral("store/"));
        QDir().mkpath(run.request.imageStoreFolder);
        const QString picture = run.folder.filePath(QStringLiteral("wide.png"));
        QImage image(600, 297, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        ASSERT_TRUE(image.save(picture));
        run.options.WatermarkOption = 1;
        run.options.WatermarkFile = picture;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QStringList copies =
            QDir(run.request.imageStoreFolder).entryList({QStringLiteral("wide_210x297*")});
        ASSERT_EQ(copies.size(), 1)
            << QDir(run.request.imageStoreFolder).entryList().join(u' ').toStdString();
        const QImage copy(QDir(run.request.imageStoreFolder).filePath(copies.front()));
        EXPECT_EQ(copy.size(), QSize(210, 297));
        if (format == ReportFormat::Pdf) {
            const QString images = ToolOutput(QStringLiteral("pdfimages"),
                                              {QStringLiteral("-list"), run.outcome.files.front()});
            EXPECT_TRUE(images.contains(QRegularExpression(QStringLiteral("\\s210\\s+297\\s"))))
                << images.toStdString();
        } else {
            const QMap<QString, QByteArray> parts = PackageParts(run.outcome.files.front());
            const auto media =
                std::find_if(parts.keyValueBegin(), parts.keyValueEnd(), [](const auto& part) {
                    return part.first.startsWith(u"word/media/");
                });
            ASSERT_NE(media, parts.keyValueEnd());
            EXPECT_EQ(QImage::fromData(media->second).size(), QSize(210, 297));
        }
    }
}

// On a PDF a relationship's path number keeps the star that tells it from a person's number,
// with links (numbers shown) and without, as the text file and Word show it.
TEST(ReportRun, PathNumbersOnAPdfAreStarred)
{
    for (const bool links : {false, true}) {
        SCOPED_TRACE(links);
        WholeRun run;
        run.writeAs(ReportFormat::Pdf, links);
        run.options.RelationshipDescriptions = 1;
        run.options.IncludeRelationPaths = 1;
        run.options.PDFShowRefNumbers = 1;
        ASSERT_TRUE(run.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString text = ToolOutput(QStringLiteral("pdftotext"),
                                        {run.outcome.files.front(), QStringLiteral("-")});
        static const QRegularExpression starred(QStringLiteral("John's son ?\\*\\d+\\)"));
        EXPECT_TRUE(text.contains(starred)) << text.toStdString();
    }
}

// An index entry under the dots of a repeated surname that runs over its line goes on in the
// name column, where the lines of every other entry begin.
TEST(ReportRun, AnIndexEntryUnderDotsGoesOnInTheNameColumn)
{
    WholeRun run;
    run.writeAs(ReportFormat::Pdf, false);
    run.options.IncludeIndividualsIndex = 1;
    const QString given = QStringLiteral("Bartholomew Maximilian Theodoric Wolfgang Amadeus "
                                         "Ferdinand Leopold Sigismund Casimir Ignatius");
    const QString gedcom = run.file(
        QStringLiteral("long.ged"),
        {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"), QStringLiteral("0 @I1@ INDI"),
         QStringLiteral("1 NAME Adam /Smith/"), QStringLiteral("1 SEX M"),
         QStringLiteral("1 FAMS @F1@"), QStringLiteral("0 @I2@ INDI"),
         QStringLiteral("1 NAME ") + given + QStringLiteral(" Zacharias Quirinus /Smith/"),
         QStringLiteral("1 SEX M"), QStringLiteral("1 FAMC @F1@"), QStringLiteral("0 @F1@ FAM"),
         QStringLiteral("1 HUSB @I1@"), QStringLiteral("1 CHIL @I2@"), QStringLiteral("0 TRLR")});
    ASSERT_TRUE(run.load(gedcom, QStringLiteral("I1")));
    run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QString words =
        ToolOutput(QStringLiteral("pdftotext"),
                   {QStringLiteral("-bbox"), run.outcome.files.front(), QStringLiteral("-")});
    // The index is the last page: the left edge of its lines' first words.
    const QString last = words.mid(words.lastIndexOf(QStringLiteral("<page ")));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    double nameColumn = -1, continued = -1, previousY = -1;
    bool inLongEntry = false;
    for (auto it = word.globalMatch(last); it.hasNext();) {
        const auto m = it.next();
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        const bool lineStart = std::abs(y - previousY) > 3;
        previousY = y;
        if (m.captured(3) == u"SMITH,")
            nameColumn = x;
        if (m.captured(3) == u"Bartholomew")
            inLongEntry = true;
        else if (inLongEntry && lineStart && continued < 0)
            continued = x;
    }
    ASSERT_GT(nameColumn, 0) << last.toStdString();
    ASSERT_GT(continued, 0) << last.toStdString();
    EXPECT_NEAR(continued, nameColumn, 1.0);
}

// A family whose facts take the roads the audit found wrong: a confidential wife reported as
// living, an adopted daughter with a husband and a child, recorded values that end in a full
// stop, an address with its contact details, a coded physical description, a Julian birth with
// a dual year and a death in a quarter.
struct FactsRun : WholeRun {
    FactsRun()
    {
        options.ConfidentialAsLiving = 1;
        for (qint16* on : {&options.IncludeDescendants, &options.IncludeDateIndex,
                           &options.IncludeAnniversaryIndex, &options.IncludeRelationPaths,
                           &options.IncludeIndividualsIndex})
            *on = 1;
    }
    bool load() { return WholeRun::load(rw::test::FixturePath("/report/family_facts.ged")); }

    // The text of every file the run wrote (the pages of a site too) as a reader gets it.
    QString shown() const
    {
        QString all;
        QDirIterator it(request.outputFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral(".pdf")))
                all += ToolOutput(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            else if (const auto text = ReadTextFile(path))
                all += text->text;
        }
        return all;
    }
};

// "Report as living" names the person the same way in every section and on every target: the
// narrative's heading and marriage sentence, the indexes, the relationship paths, the charts.
TEST(ReportRun, APersonReportedAsLivingIsNamedSoEverywhere)
{
    for (const ReportFormat format : {ReportFormat::Text, ReportFormat::Pdf, ReportFormat::Html}) {
        SCOPED_TRACE(int(format));
        FactsRun run;
        ASSERT_TRUE(run.load());
        run.writeAs(format);
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        const QString all = run.shown();
        EXPECT_GT(all.count(QStringLiteral("Living Person"), Qt::CaseInsensitive), 5);
        EXPECT_FALSE(all.contains(QStringLiteral("Jane"), Qt::CaseInsensitive))
            << all.toStdString();
        EXPECT_FALSE(all.contains(QStringLiteral("Secret"), Qt::CaseInsensitive));
        EXPECT_TRUE(all.contains(QStringLiteral("SAM SMITH SR.")));
    }
}

// The sentences of recorded facts, as the text report prints them.
TEST(ReportRun, RecordedFactsReadAsTheyWereRecorded)
{
    FactsRun run;
    ASSERT_TRUE(run.load());
    const QString all = run.write().join(u'\n');
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SCOPED_TRACE(all.toStdString());
    for (const char* text : {
             // the contact details under their own labels
             "He resided at 1 Main St; Telephone: 555-1; Fax: 555-2; Web site: www.example.org; "
             "E-mail: me@example.org.",
             // a value's own full stop ends its sentence
             "Sam became a Col.  ",
             // the parts of a coded description, labelled
             "Physical description: Hair: brown, Eyes: blue.",
             // the year after the slash counts from 1 January
             "was born on 22 February 1732 (Julian calendar: 11 February 1731/32)",
         })
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    static const QRegularExpression doubled(QStringLiteral("[^.]\\.\\.(?!\\.)"));
    EXPECT_FALSE(all.contains(doubled));
}

// The adopted daughter is a relative of the subject's own branch: she has her relationship path
// like her husband and her child, and her relation in the narrative leads to it.
TEST(ReportRun, AnAdoptedChildHasHerRelationshipPath)
{
    FactsRun run;
    ASSERT_TRUE(run.load());
    const QStringList lines = run.write();
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const QString all = lines.join(u'\n');
    SCOPED_TRACE(all.toStdString());
    const qsizetype paths = all.lastIndexOf(QStringLiteral("RELATIONSHIP PATHS\n"));
    ASSERT_GE(paths, 0);
    const QString section =
        all.mid(paths, all.indexOf(QStringLiteral("INDEX OF INDIVIDUALS\n"), paths) - paths);
    static const QRegularExpression entry(
        QStringLiteral("\n(\\d+)\\. ANNA SMITH\\[[^\\]]*\\]\\.  Adopted daughter\\.\n"));
    const QRegularExpressionMatch m = entry.match(section);
    ASSERT_TRUE(m.hasMatch()) << section.toStdString();
    EXPECT_TRUE(section.contains(QStringLiteral("Adopted daughter's husband.")));
    EXPECT_TRUE(section.contains(QStringLiteral("Adopted daughter's daughter.")));
    static const QRegularExpression narrative(
        QStringLiteral("ANNA SMITH \\(Sam's adopted daughter\\[\\W*\\*(\\d+)\\]\\)"));
    const QRegularExpressionMatch link = narrative.match(all);
    ASSERT_TRUE(link.hasMatch());
    EXPECT_EQ(link.captured(1), m.captured(1));
}

// A quarter has no month of its own: a death "Q2 1830" stands in the Index of Dates, not among
// the anniversaries of May.
TEST(ReportRun, AQuarterDateHasNoAnniversary)
{
    FactsRun run;
    ASSERT_TRUE(run.load());
    const QString all = run.write().join(u'\n');
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    const qsizetype dates = all.lastIndexOf(QStringLiteral("INDEX OF DATES\n"));
    const qsizetype anniversaries = all.lastIndexOf(QStringLiteral("INDEX OF ANNIVERSARIES\n"));
    const qsizetype paths = all.lastIndexOf(QStringLiteral("RELATIONSHIP PATHS\n"));
    ASSERT_TRUE(dates >= 0 && dates < anniversaries && anniversaries < paths) << all.toStdString();
    const QString death = QStringLiteral("Death of Old Smith");
    EXPECT_TRUE(all.mid(dates, anniversaries - dates).contains(death));
    const QString calendar = all.mid(anniversaries, paths - anniversaries);
    EXPECT_FALSE(calendar.contains(death)) << calendar.toStdString();
    EXPECT_TRUE(calendar.contains(QStringLiteral("MAY\n5. Birth of Anna Smith")));
}

// Report dates by their year alone, or as the file records them: the events show their years
// (a Julian one too) or their recorded text, while the front page still says on which day the
// report was made.
TEST(ReportRun, YearOnlyOrRecordedDatesLeaveTheDayOfWritingWhole)
{
    const QString created =
        QStringLiteral("Created on ") +
        QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    FactsRun run;
    ASSERT_TRUE(run.load());
    run.options.DateStyle = 2;
    const QString all = run.write().join(u'\n');
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    SCOPED_TRACE(all.toStdString());
    EXPECT_TRUE(all.contains(created));
    EXPECT_TRUE(all.contains(QStringLiteral("OLD SMITH (Sam's father[")));
    EXPECT_TRUE(all.contains(QStringLiteral("was born in 1732 (Julian calendar: 1731/32)")));
    EXPECT_TRUE(all.contains(QStringLiteral("was born in 1950")));
    EXPECT_FALSE(all.contains(QStringLiteral("22 February")));

    run.options.DateStyle = 0;
    run.options.DatesAsRecorded = 1;
    const QString recorded = run.write().join(u'\n');
    ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
    EXPECT_TRUE(recorded.contains(created)) << recorded.toStdString();
}

// A subject whose name ends in a full stop names the report file without a second one.
TEST(ReportRun, TheSubjectsNameEndingInAFullStopNamesTheFile)
{
    FactsRun run;
    ASSERT_TRUE(run.load());
    EXPECT_EQ(SubjectFileName(run.run, run.model, run.population, run.options, run.phrases),
              QStringLiteral("Sam Smith Sr"));
}

// The pixel sizes of the pictures a document holds: pdfimages's list of a PDF, the media of a
// Word package, smallest first.
QList<QSize> HeldPictureSizes(const QString& file)
{
    QList<QSize> sizes;
    if (file.endsWith(QStringLiteral(".pdf"))) {
        const QStringList rows =
            ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                .split(u'\n', Qt::SkipEmptyParts)
                .mid(2);
        for (const QString& row : rows) {
            const QStringList cells = row.simplified().split(u' ');
            sizes << QSize(cells.value(3).toInt(), cells.value(4).toInt());
        }
    } else {
        const QMap<QString, QByteArray> parts = PackageParts(file);
        for (auto part = parts.begin(); part != parts.end(); ++part)
            if (part.key().startsWith(QStringLiteral("word/media/")))
                sizes << QImage::fromData(part.value()).size();
    }
    std::sort(sizes.begin(), sizes.end(),
              [](QSize a, QSize b) { return a.width() * a.height() < b.width() * b.height(); });
    return sizes;
}

// The pictures of the plates go into a document as the image store's copies, made to the size
// chosen: a 3000 x 2000 photograph at 2 megapixels, a 16-bit greyscale PNG in 8-bit samples.
// Without a store the PDF takes the pictures whole, the greyscale one too.
TEST(ReportRun, PlatePicturesGoInAsCopiesOfTheSizeChosen)
{
    const struct {
        const char* name;
        ReportFormat format;
        bool store;
        QSize photo;
    } cases[] = {
        {"PDF", ReportFormat::Pdf, true, QSize(1774, 1182)},
        {"Word", ReportFormat::Docx, true, QSize(1774, 1182)},
        {"PDF without a store", ReportFormat::Pdf, false, QSize(3000, 2000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        run.writeAs(c.format, false);
        run.options.IncludeMediaSection = 1;
        run.options.ImageReduction = 1; // 2 megapixels
        const QString store = run.folder.filePath(QStringLiteral("Image Store/"));
        if (c.store)
            run.request.imageStoreFolder = store;
        const QString photo = run.folder.filePath(QStringLiteral("photo.jpg"));
        QImage wide(3000, 2000, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        ASSERT_TRUE(wide.save(photo, "JPG"));
        const QString grey = run.folder.filePath(QStringLiteral("grey16.png"));
        QImage deep(300, 200, QImage::Format_Grayscale16);
        deep.fill(QColor(90, 90, 90));
        ASSERT_TRUE(deep.save(grey, "PNG"));
        QStringList gedcom = {QStringLiteral("0 HEAD"), QStringLiteral("1 CHAR UTF-8"),
                              QStringLiteral("0 @I1@ INDI"), QStringLiteral("1 NAME Ann /Lee/"),
                              QStringLiteral("1 SEX F")};
        for (const QString& file : {photo, grey})
            gedcom << QStringLiteral("1 OBJE") << QStringLiteral("2 FILE ") + file
                   << QStringLiteral("2 TITL Picture ") + QFileInfo(file).baseName();
        gedcom << QStringLiteral("0 TRLR");
        ASSERT_TRUE(run.load(run.file(QStringLiteral("pictures.ged"), gedcom)));
        run.write();
        ASSERT_TRUE(run.outcome.ok) << run.outcome.error.toStdString();
        EXPECT_EQ(HeldPictureSizes(run.outcome.files.front()),
                  (QList<QSize>{QSize(300, 200), c.photo}));
        EXPECT_EQ(QDir(store).entryList(QDir::Files).size(), c.store ? 2 : 0);
    }
}

} // namespace
} // namespace rw
