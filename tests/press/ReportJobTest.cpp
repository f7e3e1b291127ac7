// The report job: a report written on a worker thread while the main thread's event loop runs
// and receives the job's progress (the case ThreadSanitizer watches in its build), a job stopped
// by its cancel callback leaving no report behind, the one-line failures of its steps, and the
// editor's report model kept from one report window to the next.
#include "press/ReportJob.h"
#include "press/WebReportLink.h"

#include "core/DataFolders.h"
#include "edit/EditNotice.h"
#include "edit/EditScope.h"
#include "edit/PlaceLibraryEdits.h"
#include "edit/RecordEdits.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/charset/Blob.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "store/ChangeTests.h"
#include "store/RefLists.h"
#include "support/LargePictures.h"
#include "support/OutsideFiles.h"
#include "support/PageNumbers.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

namespace rw {
namespace {

const QString Sample = rw::test::SourceDataPath("/samples/sample.ged");
const QString Kennedy = rw::test::TestdataPath("/programs/kennedy.ged");

// The notices of kennedy.ged (pictures it names that are not there) are not what is tested.
void Quiet(ReportJobCallbacks& callbacks)
{
    callbacks.notice = [](const QString&) {};
}

ReportJobRequest TextReport(const QString& file, const QString& subject, const QString& folder)
{
    return {file, subject, ReportOutput{ReportFormat::Text, folder, {}, {}}};
}

// The worker hands its progress over through a queue of its own that the main thread's timer
// drains, as a window's would through a queued signal; the hand-over takes a lock that the
// sanitizer sees (Qt's own event queue is built without it).
TEST(ReportJob, RunsOnAWorkerWhileTheEventLoopReceivesItsProgress)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir out;
    ReportSession session;
    session.useOptions({});
    session.loadLanguage();

    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex lock;
    QStringList handed; // under lock
    bool finished = false;
    ReportJobCallbacks callbacks;
    callbacks.job.progress = [&](const QString& caption, qint64, qint64) {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        const std::lock_guard<std::mutex> hold(lock);
        handed << caption;
    };
    Quiet(callbacks);
    ReportJob job(session, TextReport(Kennedy, QStringLiteral("I105"), out.path()), callbacks);
    ReportJobOutcome outcome;
    std::thread worker([&] {
        ReportJobOutcome ran = job.run();
        const std::lock_guard<std::mutex> hold(lock);
        outcome = std::move(ran);
        finished = true;
    });

    QStringList captions; // the main thread's own
    int updates = 0;
    int ticks = 0;
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        const std::lock_guard<std::mutex> hold(lock);
        for (const QString& caption : std::as_const(handed)) {
            ++updates;
            if (!caption.isEmpty())
                captions << caption;
        }
        handed.clear();
        if (finished)
            loop.quit();
    });
    timer.start(1);
    loop.exec();
    worker.join();

    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(outcome.cancelled);
    ASSERT_EQ(outcome.files.size(), 1);
    EXPECT_EQ(QFileInfo(outcome.files.front()).fileName(), QStringLiteral("RTPS.txt"));
    EXPECT_GT(QFileInfo(outcome.files.front()).size(), 10000);
    EXPECT_TRUE(captions.contains(QStringLiteral("Loading report data...")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing GEDCOM data...")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Analysing the population...")));
    EXPECT_GT(captions.size(), 3) << "the run's own captions";
    EXPECT_GT(updates, captions.size());
    EXPECT_GT(ticks, 1);
}

// With "Add shortcut to Rootpress Reports" a web report is linked from the reports folder: the
// link opens the site's folder, and a second run of the site keeps the one link.
TEST(ReportJob, AWebReportIsLinkedFromTheReportsFolder)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    DataFolders folders = session.folders();
    folders.RTPSUserFolder = home.filePath(QStringLiteral("Rootpress Reports"));
    session.moveFolders(folders);
    const QString webReports = home.filePath(QStringLiteral("Web Report Folders"));
    ReportJobCallbacks callbacks;
    Quiet(callbacks);
    for (const qint16 shortcut : {0, 1, 1}) {
        session.options().HTMLShortcut = shortcut;
        ReportJob job(
            session,
            {Kennedy, QStringLiteral("I105"), ReportOutput{ReportFormat::Html, webReports, {}, {}}},
            callbacks);
        const ReportJobOutcome outcome = job.run();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        ASSERT_FALSE(outcome.files.isEmpty());
        const QString site = QFileInfo(outcome.files.front()).absolutePath();
        const QFileInfo link(QDir(folders.RTPSUserFolder).filePath(WebReportLinkName(site)));
        EXPECT_TRUE(link.fileName().endsWith(QStringLiteral(" (Web Report)")));
        EXPECT_EQ(link.isSymLink(), shortcut == 1);
        if (shortcut == 1) {
            EXPECT_EQ(link.symLinkTarget(), site);
            EXPECT_TRUE(QFileInfo::exists(link.filePath() + QStringLiteral("/index.html")));
            EXPECT_EQ(QDir(folders.RTPSUserFolder)
                          .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{link.fileName()});
        }
    }
}

// Stopped inside the report run, at a yield of the engine: the outcome says cancelled and the
// folder holds no report; the session runs the next job as if none had been stopped.
TEST(ReportJob, CancelStopsAtTheNextYieldAndLeavesNoReport)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir out;
    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    bool analysing = false, writing = false;
    CancelToken cancel;
    ReportJobCallbacks callbacks;
    callbacks.job.progress = [&](const QString& caption, qint64, qint64) {
        // A caption of the run itself, past the load's steps and the analysis: Cancel there.
        if (caption == u"Analysing the population...")
            analysing = true;
        else
            writing = writing || (analysing && !caption.isEmpty());
        if (writing)
            cancel.cancel();
    };
    callbacks.job.cancel = &cancel;
    Quiet(callbacks);
    ReportJob job(session, TextReport(Kennedy, QStringLiteral("I105"), out.path()), callbacks);
    const ReportJobOutcome outcome = job.run();
    EXPECT_TRUE(writing) << "the run reached its sections";
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.files.isEmpty());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList());

    // The model and the population stay; only the report is written again.
    ReportJob again(session, {{}, {}, ReportOutput{ReportFormat::Text, out.path(), {}, {}}});
    const ReportJobOutcome second = again.run();
    EXPECT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(second.files.size(), 1);
}

TEST(ReportJob, CancelledBeforeItStartsDoesNothing)
{
    QTemporaryDir out;
    ReportSession session;
    ReportJob job(session, TextReport(Sample, QStringLiteral("I1"), out.path()));
    job.cancel();
    const ReportJobOutcome outcome = job.run();
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(session.hasModel());
}

// Each step that cannot be done says why in one line; nothing is written.
TEST(ReportJob, FailuresSayWhyInOneLine)
{
    QTemporaryDir out;
    const QString missing = QDir(out.path()).filePath(QStringLiteral("missing.ged"));
    struct Case {
        ReportJobRequest request;
        QString error;
    };
    const Case cases[] = {
        {TextReport(missing, QStringLiteral("I1"), out.path()),
         QStringLiteral("Cannot open the GEDCOM file %1: no such file").arg(missing)},
        {TextReport(Sample, QStringLiteral("I999"), out.path()),
         QStringLiteral("No individual has the identifier I999 in %1").arg(Sample)},
        {{{}, {}, ReportOutput{ReportFormat::Text, out.path(), {}, {}}},
         QStringLiteral("No population has been analysed for the report")},
    };
    for (const Case& c : cases) {
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        QStringList notices;
        ReportJob job(session, c.request,
                      {{}, [&notices](const QString& line) { notices << line; }, {}, {}, {}});
        const ReportJobOutcome outcome = job.run();
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList());
    }
}

// The processing log reaches the job's notices line for line, its blocks set in as the load
// wrote them: the lines under "Dual Date Styles:" keep their leading blanks.
TEST(ReportJob, TheProcessingLogKeepsTheLayoutOfItsLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Al /Lee/\n1 BIRT\n2 DATE 12/25/1900\n"
               "0 @I2@ INDI\n1 NAME Bea /Lee/\n1 BIRT\n2 DATE 25/12/1901\n0 TRLR\n");
    file.close();
    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    QStringList notices;
    ReportJob job(session, {path, {}, std::nullopt},
                  {{}, [&notices](const QString& line) { notices << line; }, {}, {}, {}});
    ASSERT_TRUE(job.run().ok);
    const qsizetype block = notices.indexOf(QStringLiteral("Dual Date Styles:"));
    ASSERT_GE(block, 0) << notices.join(u'\n').toStdString();
    EXPECT_EQ(notices.mid(block),
              (QStringList{"Dual Date Styles:", "     Interpreted 1 date formatted dd/mm.",
                           "        I2: 25/12/1901", "     Interpreted 1 date formatted mm/dd.",
                           "        I1: 12/25/1900"}));
}

// The report on the editor's open project is made from the editor's store, as the editor holds
// it; the project file itself is not read (here it does not even exist).
// A picture of 10.1 megapixels placed in a PDF is told of before it is read and after it was
// placed, between the run's own captions; one of 10.0 megapixels is not. Both are placed.
TEST(ReportJob, ALargePictureIsToldOfWhileThePdfPlacesIt)
{
    QTemporaryDir out;
    const QString large = out.filePath(QStringLiteral("large.png"));
    const QString ten = out.filePath(QStringLiteral("ten.png"));
    const QString gedcom = out.filePath(QStringLiteral("pictures.ged"));
    ASSERT_TRUE(test::WriteGreyPicture(large, test::LargePictureSize));
    ASSERT_TRUE(test::WriteGreyPicture(ten, test::TenMegaPixSize));
    ASSERT_TRUE(test::WriteGedcomShowing(gedcom, {ten, large}));

    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    session.options().IncludeMediaSection = 1;
    QStringList told; // in order: captions, "large <megapixels>", "read"
    ReportJobCallbacks callbacks;
    callbacks.job.progress = [&told](const QString& caption, qint64, qint64) {
        if (!caption.isEmpty())
            told << caption;
    };
    callbacks.largePicture.starts = [&told](double megaPix) {
        told << QStringLiteral("large %1").arg(megaPix);
    };
    callbacks.largePicture.ends = [&told] { told << QStringLiteral("read"); };
    const QString folder = out.filePath(QStringLiteral("report"));
    ReportJob job(session,
                  {gedcom, QStringLiteral("I1"), ReportOutput{ReportFormat::Pdf, folder, {}, {}}},
                  callbacks);
    const ReportJobOutcome outcome = job.run();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.warnings, QStringList()) << "both pictures placed";
    SCOPED_TRACE(told.join(u'|').toStdString());
    ASSERT_EQ(told.count(QStringLiteral("large 10.1")), 1);
    EXPECT_EQ(told.filter(QStringLiteral("large ")).size(), 1);
    const qsizetype at = told.indexOf(QStringLiteral("large 10.1"));
    ASSERT_LT(at + 1, told.size());
    EXPECT_EQ(told[at + 1], QStringLiteral("read"));
    EXPECT_EQ(told.count(QStringLiteral("read")), 1);
    EXPECT_GT(at, told.indexOf(QStringLiteral("Analysing the population..."))) << "the run's";
}

// A 24-bit BMP of width x height pixels with the 124-byte header (colour masks, colour space
// and rendering intent) that ImageMagick writes.
bool WriteLongHeaderBmp(const QString& path, int width, int height)
{
    const auto put = [](QByteArray& to, quint32 value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            to += char((value >> (8 * k)) & 0xFF);
    };
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels += QByteArray("\x00\xC8\xFF", 3); // orange, blue first
        pixels += QByteArray(rowBytes - width * 3, '\0');
    }
    QByteArray bmp = "BM";
    put(bmp, quint32(14 + 124 + pixels.size()), 4);
    put(bmp, 0, 4);
    put(bmp, 14 + 124, 4);
    for (const quint32 field : {124u, quint32(width), quint32(height)})
        put(bmp, field, 4);
    put(bmp, 1, 2);  // planes
    put(bmp, 24, 2); // bits a pixel
    for (const quint32 field :
         {0u, quint32(pixels.size()), 2835u, 2835u, 0u, 0u, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u})
        put(bmp, field, 4);
    bmp += "BGRs";
    bmp += QByteArray(36 + 12, '\0');            // end points, gamma
    for (const quint32 field : {4u, 0u, 0u, 0u}) // intent, profile, reserved
        put(bmp, field, 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bmp + pixels) == bmp.size() + pixels.size();
}

// Such a BMP, which FreeImage refuses, is read by the desktop's own picture reader: the PDF and
// the Word document place it as any picture, with nothing to tell.
TEST(ReportJob, ABmpWithTheLongestHeaderIsPlacedInPdfAndWord)
{
    QTemporaryDir out;
    const QString bmp = out.filePath(QStringLiteral("gradient.bmp"));
    const QString gedcom = out.filePath(QStringLiteral("pictures.ged"));
    ASSERT_TRUE(WriteLongHeaderBmp(bmp, 25, 15));
    ASSERT_TRUE(test::WriteGedcomShowing(gedcom, {bmp}));
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Docx}) {
        SCOPED_TRACE(int(format));
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        session.options().IncludeMediaSection = 1;
        const QString folder = out.filePath(QStringLiteral("report%1").arg(int(format)));
        ReportJob job(session,
                      {gedcom, QStringLiteral("I1"), ReportOutput{format, folder, {}, {}}});
        const ReportJobOutcome outcome = job.run();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(outcome.warnings, QStringList());
        ASSERT_EQ(outcome.files.size(), 1);
        // The picture at its own size: in the PDF as pdfimages lists it, in the document as
        // its media part decodes.
        QProcess list;
        if (format == ReportFormat::Pdf)
            list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), outcome.files[0]});
        else
            list.start(QStringLiteral("unzip"),
                       {QStringLiteral("-p"), outcome.files[0], QStringLiteral("word/media/*")});
        ASSERT_TRUE(list.waitForFinished(60000));
        const QByteArray listed = list.readAllStandardOutput();
        if (format == ReportFormat::Pdf)
            EXPECT_TRUE(QString::fromUtf8(listed).contains(
                QRegularExpression(QStringLiteral(" image +25 +15 "))))
                << listed.toStdString();
        else
            EXPECT_EQ(QImage::fromData(listed).size(), QSize(25, 15));
    }
}

// A picture embedded in the GEDCOM file is told of while the report's load decodes it, and the
// load goes on under its own caption.
TEST(ReportJob, AnEmbeddedPictureIsToldOfWhileItIsDecoded)
{
    QTemporaryDir out;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    QByteArray gedcom = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5\n0 @I1@ INDI\n"
                        "1 NAME Ann /Lee/\n1 OBJE @M1@\n0 @M1@ OBJE\n1 FORM png\n"
                        "1 TITL Farm\n1 BLOB\n";
    const QByteArray blob = BlobEncode(png).toLatin1();
    for (qsizetype at = 0; at < blob.size(); at += 72)
        gedcom += "2 CONT " + blob.mid(at, 72) + "\n";
    gedcom += "0 TRLR\n";
    const QString path = out.filePath(QStringLiteral("embedded.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(gedcom) == gedcom.size());
    file.close();

    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    QStringList captions;
    ReportJobCallbacks callbacks;
    callbacks.job.progress = [&captions](const QString& caption, qint64, qint64) {
        if (!caption.isEmpty() && !captions.endsWith(caption))
            captions << caption;
    };
    ReportJob job(session, {path, QStringLiteral("I1"), std::nullopt}, callbacks);
    ASSERT_TRUE(job.run().ok);
    SCOPED_TRACE(captions.join(u'|').toStdString());
    const qsizetype decoding = captions.indexOf(QStringLiteral("Decoding embedded image..."));
    ASSERT_GT(decoding, captions.indexOf(QStringLiteral("Loading report data...")));
    ASSERT_LT(decoding + 1, captions.size());
    EXPECT_NE(captions[decoding + 1], captions[decoding]);
    ASSERT_EQ(session.model().ReportMediaItems.count(), 1);
    EXPECT_EQ(QImage(session.model().ReportMediaItems[1].MediaFile.toString()).size(),
              QSize(30, 20));
}

// A report's making is told as "Creating report..." with the pages it has come to, from 0 on,
// the web pages of a site after "Preparing HTML folder...": the last count is the report's. A
// text report counts none.
TEST(ReportJob, CreatingAReportCountsItsPages)
{
    const struct {
        ReportFormat format;
        bool html;
        bool counted;
    } cases[] = {{ReportFormat::Pdf, false, true},
                 {ReportFormat::Docx, false, true},
                 {ReportFormat::Html, true, true},
                 {ReportFormat::Text, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        QTemporaryDir out;
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        QStringList captions;
        QList<qint32> pages;
        ReportJobCallbacks callbacks;
        Quiet(callbacks);
        callbacks.job.progress = [&](const QString& caption, qint64, qint64) {
            if (!caption.isEmpty() && !captions.endsWith(caption))
                captions << caption;
        };
        callbacks.pagesCreated = [&](qint32 count) {
            pages << count;
            captions << QStringLiteral("pages");
        };
        ReportJob job(session,
                      {Sample, QStringLiteral("I1"), ReportOutput{c.format, out.path(), {}, {}}},
                      callbacks);
        const ReportJobOutcome outcome = job.run();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        SCOPED_TRACE(captions.join(u'|').toStdString());
        const qsizetype creating = captions.indexOf(QStringLiteral("Creating report..."));
        ASSERT_GE(creating, 0);
        EXPECT_EQ(captions.contains(QStringLiteral("Preparing HTML folder...")), c.html);
        if (c.html) {
            EXPECT_LT(captions.indexOf(QStringLiteral("Preparing HTML folder...")), creating);
        }
        if (!c.counted) {
            EXPECT_TRUE(pages.isEmpty());
            continue;
        }
        ASSERT_GE(pages.size(), 2);
        EXPECT_EQ(pages.front(), 0);
        EXPECT_EQ(captions.indexOf(QStringLiteral("pages")), creating + 1) << "from the start";
        EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end()));
        if (c.html)
            EXPECT_EQ(
                pages.back(),
                QDir(QFileInfo(outcome.files.front()).absolutePath())
                    .entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files)
                    .size());
        else
            EXPECT_GT(pages.back(), 1);
    }
}

// The captions of a Word report of every section that has steps of its own, each caption once
// and in the order the run takes its steps: the generations and the persons, the sorts of the
// index of individuals, the places' maps, the sources' titles and the pictures, the notes and
// sources sections, and the document put together with its watermark last.
TEST(ReportJob, AReportShowsEachOfItsStepsInOrder)
{
    QTemporaryDir out;
    const QString picture = out.filePath(QStringLiteral("ann.png"));
    ASSERT_TRUE(test::WriteGreyPicture(picture, {40, 30}));
    const QString gedcom = out.filePath(QStringLiteral("steps.ged"));
    QFile file(gedcom);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n"
               "2 DATE 1850\n2 PLAC Leeds, Yorkshire\n2 SOUR @S1@\n1 NOTE @N1@\n1 OBJE\n2 FILE " +
               picture.toUtf8() +
               "\n2 TITL Ann\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Bo /Lee/\n1 SEX M\n"
               "1 FAMS @F1@\n0 @I3@ INDI\n1 NAME Cy /Lee/\n1 BIRT\n2 DATE 1875\n"
               "2 PLAC Leeds, Yorkshire\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
               "1 CHIL @I3@\n0 @S1@ SOUR\n1 TITL Parish register of Leeds\n"
               "0 @N1@ NOTE Ann kept the register.\n0 TRLR\n");
    file.close();

    ReportSession session;
    DataFolders folders = session.folders();
    folders.CustomFilesFolder = out.filePath(QStringLiteral("custom/"));
    folders.ImageStoreFolder = out.filePath(QStringLiteral("store/"));
    ASSERT_TRUE(QDir().mkpath(folders.CustomFilesFolder + QStringLiteral("maps")));
    ASSERT_TRUE(QDir().mkpath(folders.ImageStoreFolder));
    ASSERT_TRUE(test::WriteGreyPicture(folders.CustomFilesFolder + QStringLiteral("maps/leeds.png"),
                                       {20, 20}));
    QFile places(folders.CustomFilesFolder + QStringLiteral("places.txt"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    places.write("[Yorkshire, Leeds]\nA town.\nMAP:maps/leeds.png\n");
    places.close();
    session.moveFolders(folders);
    session.useOptions({});
    session.loadLanguage();
    ReportOptions& o = session.options();
    o.IncludeNotes = o.IncludeSources = o.IncludeMediaSection = 1;
    o.IncludeIndividualsIndex = o.IncludePlaceIndex = o.PlaceDescriptions = o.PlaceMaps = 1;
    o.WatermarkFile = picture;
    o.WatermarkOption = 1;
    QStringList captions;
    ReportJobCallbacks callbacks;
    Quiet(callbacks);
    callbacks.job.progress = [&captions](const QString& caption, qint64, qint64) {
        if (!caption.isEmpty() && !captions.contains(caption))
            captions << caption;
    };
    ReportJob job(
        session,
        {gedcom, QStringLiteral("I1"),
         ReportOutput{ReportFormat::Docx, out.filePath(QStringLiteral("report")), {}, {}}},
        callbacks);
    const ReportJobOutcome outcome = job.run();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    SCOPED_TRACE(captions.join(u'|').toStdString());
    const auto inOrder = [&captions](const QStringList& steps) {
        QStringList shown;
        for (const QString& caption : captions)
            if (steps.contains(caption))
                shown << caption;
        EXPECT_EQ(shown, steps);
    };
    // The numbering of the citations and pictures is made beside the index sections' sorts.
    inOrder({"Analysing the population...", "Structuring report (generation groups)...",
             "Structuring report (sequencing individuals)...", "Creating report...",
             "Cross-referencing sources and notes...", "Sorting individuals...",
             "Sorting index of individuals...", "Structuring report (indexing places)...",
             "Adding notes section...", "Adding sources section...",
             "Compiling and watermarking document..."});
    inOrder({"Cross-referencing sources and notes...", "Sorting source titles...",
             "Sorting images...", "Adding notes section..."});
    EXPECT_EQ(captions.last(), QStringLiteral("Compiling and watermarking document..."));
}

// The pages of a PDF file, as pdfinfo counts them.
int PdfPages(const QString& pdf)
{
    const test::Ran info = test::Run(QStringLiteral("pdfinfo"), {pdf});
    return QString::fromUtf8(info.out)
        .section(QStringLiteral("Pages:"), 1)
        .simplified()
        .section(u' ', 0, 0)
        .toInt();
}

// The PDF LibreOffice makes of a Word document, in the folder given.
QString WordAsPdf(const QString& docx, const QTemporaryDir& out)
{
    const QString converted = out.filePath(QStringLiteral("converted"));
    test::Run(QStringLiteral("soffice"),
              {QStringLiteral("-env:UserInstallation=file://") + out.filePath(QStringLiteral("lo")),
               QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
               QStringLiteral("--outdir"), converted, docx},
              out.path());
    return QDir(converted).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
}

// The pages a Word report tells while it is written come near the pages the word processor
// lays out: the document's own page model is no exact copy of its layout.
void ExpectNearWordPages(qint32 told, int pages)
{
    EXPECT_NEAR(told, pages, std::max(2, pages / 12)) << told << " told for " << pages;
}

// A report in volume files, PDF or Word: each file is numbered as a book of its own (no number
// on its front page, "Page 1" on the first page of its body), the Word documents read through
// LibreOffice's PDF of them; and the pages told while it is written come to the pages of all
// its files, each file counted once.
TEST(ReportJob, VolumeFilesAreNumberedAndCountedAsWritten)
{
    RW_NEEDS_TESTDATA();
    for (const ReportFormat format : {ReportFormat::Pdf, ReportFormat::Docx}) {
        SCOPED_TRACE(int(format));
        QTemporaryDir out;
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        QFile sections(QDir(session.folders().IniPath()).filePath(QStringLiteral("rtps.sec")));
        ASSERT_TRUE(sections.open(QIODevice::WriteOnly));
        sections.write("LOGICVER:3\r\nSECT:100\r\nDEFAULT:100\r\nSECT:200\r\nDEFAULT:200\r\n"
                       "SECT:600\r\nDEFAULT:600\r\nSECT:1001\r\nFILE:\x07\r\n"
                       "NAME:The Sources\r\nSECT:1100\r\nDEFAULT:1100\r\nSECT:1200\r\n"
                       "DEFAULT:1200\r\nSECT:2100\r\nDEFAULT:2100\r\n");
        sections.close();
        ReportOptions& options = session.options();
        options.IncludeNotes = options.IncludeSources = options.IncludeIndividualsIndex = 1;
        options.ApplyVolumeBreaks = options.SeparateVolumeFiles = 1;
        qint32 told = -1;
        ReportJobCallbacks callbacks;
        Quiet(callbacks);
        callbacks.pagesCreated = [&told](qint32 pages) { told = pages; };
        const QString folder = out.filePath(QStringLiteral("report"));
        ReportJob job(session,
                      {Kennedy, QStringLiteral("I1"), ReportOutput{format, folder, {}, {}}},
                      callbacks);
        const ReportJobOutcome outcome = job.run();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        ASSERT_EQ(outcome.files.size(), 2);
        int pages = 0;
        for (const QString& file : outcome.files) {
            SCOPED_TRACE(file.toStdString());
            const QString pdf = format == ReportFormat::Docx ? WordAsPdf(file, out) : file;
            ASSERT_TRUE(QFileInfo::exists(pdf));
            const QStringList feet = test::PageFeet(pdf);
            EXPECT_EQ(test::WrongPageNumbers(feet), QString()) << feet.join(u'|').toStdString();
            pages += PdfPages(pdf);
        }
        if (format == ReportFormat::Pdf)
            EXPECT_EQ(told, pages);
        else
            ExpectNearWordPages(told, pages);
    }
}

// What fills a Word report's pages beside its running text: the narrative's numbered entries
// with their pictures, pictures of their own, the plates of the media pages, the rows of the
// charts. The pages told come near the pages the document has.
TEST(ReportJob, WordPagesToldAreThePagesOfTheDocument)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* name;
        QString file;
        const char* subject;
        std::function<void(ReportOptions&)> set;
    } cases[] = {
        {"entries, notes, sources and indexes", Kennedy, "I1",
         [](ReportOptions& o) {
             o.IncludeNotes = o.IncludeSources = o.IncludeIndividualsIndex = 1;
             o.IncludePlaceIndex = o.IncludeDateIndex = 1;
         }},
        {"pictures in the entries and media pages", rw::test::TestdataPath("/torture/TGC55C.ged"),
         "PERSON1",
         [](ReportOptions& o) {
             o.IncludeMediaSection = o.IncludeThumbnails = o.IncludeNotes = 1;
             o.IncludeSources = 1;
         }},
        {"charts and family trees", Kennedy, "I1",
         [](ReportOptions& o) {
             o.IncludeTreeCharts = o.IncludeParentsAncestries = o.IncludeDescendants = 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        ReportSession session;
        session.useOptions({});
        session.loadLanguage();
        c.set(session.options());
        qint32 told = -1;
        ReportJobCallbacks callbacks;
        Quiet(callbacks);
        callbacks.pagesCreated = [&told](qint32 pages) { told = pages; };
        ReportJob job(
            session,
            {c.file, QLatin1String(c.subject),
             ReportOutput{ReportFormat::Docx, out.filePath(QStringLiteral("report")), {}, {}}},
            callbacks);
        const ReportJobOutcome outcome = job.run();
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        ASSERT_EQ(outcome.files.size(), 1);
        const QString pdf = WordAsPdf(outcome.files.first(), out);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        ExpectNearWordPages(told, PdfPages(pdf));
    }
}

// The editor's side: the sample read into the store of a session of its own.
bool ReadSampleIntoEditor(ReportSession& editor)
{
    editor.context.flags().processActive = true;
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    GedcomReader reader(editor.store, load);
    return reader.ReadGEDCOMFile(Sample);
}

TEST(ReportJob, TheEditorsProjectIsReportedFromItsStore)
{
    QTemporaryDir out;
    ReportSession editor;
    ASSERT_TRUE(ReadSampleIntoEditor(editor));
    const Row people = editor.store.active().IndiRecords.count();

    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    session.useEditorStore(&editor.store);
    ReportJobCallbacks callbacks;
    Quiet(callbacks);
    const QString project = out.filePath(QStringLiteral("Sample/Sample.rtwv"));
    ReportJob job(session, {project, {}, std::nullopt}, callbacks);
    const ReportJobOutcome outcome = job.run();
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    ASSERT_TRUE(session.hasModel());
    EXPECT_EQ(session.model().ReportIndis.count(), people);
    EXPECT_FALSE(QFileInfo::exists(project));
}

// One report window over the editor's store: a text report of I1's family, with the model left
// to keep (when given) for the next window; updated tells whether the window's load brought a
// kept model up to date.
QString ReportWindow(ReportSession& editor, const QString& root, KeptReportModel* keep,
                     bool* updated)
{
    ReportSession session;
    session.useOptions({});
    session.loadLanguage();
    session.useEditorStore(&editor.store, keep);
    ReportJobCallbacks callbacks;
    Quiet(callbacks);
    const QString folder = root + QStringLiteral("/report");
    QDir(folder).removeRecursively();
    const QString project = root + QStringLiteral("/Sample/Sample.rtwv");
    ReportJob job(session, TextReport(project, QStringLiteral("I1"), folder), callbacks);
    const ReportJobOutcome outcome = job.run();
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    *updated = session.lastLoadUpdatedKeptModel();
    if (session.keepModel())
        ReportModelBuilt(editor.store.changes());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_EQ(files.size(), 1);
    QFile text(QDir(folder).filePath(files.value(0)));
    QStringDecoder utf16(QStringDecoder::Utf16);
    return text.open(QIODevice::ReadOnly) ? QString(utf16(text.readAll())) : QString();
}

// The editor's notices over its store, each edit kept for good marked for the report model as
// the editor marks it.
class ReportMarks {
public:
    explicit ReportMarks(RecordStore& store) : store_(store)
    {
        store.setNotices(&hub_);
        marks_ = hub_.subscribe(
            [&store](const EditNotice& n) { MarkNoticeForReports(store.changes(), n); });
    }
    ~ReportMarks() { store_.setNotices(nullptr); }
    ReportMarks(const ReportMarks&) = delete;
    ReportMarks& operator=(const ReportMarks&) = delete;

private:
    RecordStore& store_;
    EditNotices hub_;
    EditNotices::Subscription marks_;
};

// The editor keeps the report model from one report window to the next: the next window
// rebuilds only the records edited in between, and its report is the one a fresh build gives.
TEST(ReportJob, AKeptModelIsBroughtUpToDateWithTheEdits)
{
    QTemporaryDir out;
    ReportSession editor;
    ASSERT_TRUE(ReadSampleIntoEditor(editor));
    const ReportMarks marks(editor.store);
    KeptReportModel kept;
    const auto reportWindow = [&](KeptReportModel* keep, bool* updated) {
        return ReportWindow(editor, out.path(), keep, updated);
    };
    bool updated = true;
    const QString before = reportWindow(&kept, &updated);
    EXPECT_FALSE(updated) << "a loaded project is built afresh";
    ASSERT_TRUE(kept.model);
    ASSERT_TRUE(before.contains(u"Friedrich"));

    {
        RecordEditing edits(editor.store, editor.project);
        CommandScope scope(editor.store);
        ASSERT_TRUE(edits.SetNameParts(
            3, NameParts{{}, QStringLiteral("Fritz"), {}, {}, QStringLiteral("Weber"), {}}));
        const Row child = edits.AddIndi(
            NewIndiRole::Child, 2,
            NameParts{{}, QStringLiteral("Karl"), {}, {}, QStringLiteral("Weber"), {}});
        edits.SetIndiChange(child);
        edits.SetFamChange(2);
        ASSERT_TRUE(edits.DeleteIndi(7).deleted);
    }

    const QString afterEdits = reportWindow(&kept, &updated);
    EXPECT_TRUE(updated);
    EXPECT_TRUE(afterEdits.contains(u"Fritz") && afterEdits.contains(u"Karl"));
    EXPECT_FALSE(afterEdits.contains(u"Friedrich"));
    bool fresh = true;
    EXPECT_EQ(afterEdits, reportWindow(nullptr, &fresh));
    EXPECT_FALSE(fresh);

    // With nothing edited since, the kept model serves as it is; a merge or a project loaded
    // anew asks for a full build.
    EXPECT_EQ(reportWindow(&kept, &updated), afterEdits);
    EXPECT_TRUE(updated);
    InitRTPSChangesFlags(editor.store);
    EXPECT_EQ(reportWindow(&kept, &updated), afterEdits);
    EXPECT_FALSE(updated);
}

// Every kind of edit, made as the editor makes it (in a scope whose notice marks what changed),
// leaves the kept model to give the report a fresh build gives.
TEST(ReportJob, EveryKindOfEditReachesTheKeptModel)
{
    const auto eventOf = [](const SlotTables& t, Row indi, QStringView tag) {
        Row found = 0;
        ForEachListedRow(t.IndiRecords[indi].EventRows.view(), t.EventRecords.count(),
                         [&](Row e) { found = t.EventRecords[e].Tag == tag ? e : found; });
        return found;
    };
    struct Case {
        const char* what;
        std::function<void(RecordEditing&, SlotTables&)> edit;
    };
    const NameParts karl{{}, QStringLiteral("Karl"), {}, {}, QStringLiteral("Weber"), {}};
    const std::vector<Case> cases = {
        {"a rename",
         [](RecordEditing& e, SlotTables&) {
             e.SetNameParts(
                 3, NameParts{{}, QStringLiteral("Fritz"), {}, {}, QStringLiteral("Weber"), {}});
         }},
        {"a sex changed", [](RecordEditing& e, SlotTables&) { e.SetSexChoice(4, 0); }},
        {"an occupation written by its event's dialog",
         [&](RecordEditing&, SlotTables& t) {
             t.EventRecords[eventOf(t, 1, u"OCCU")].Rare.edit().Descriptor =
                 QStringLiteral("Master weaver");
         }},
        {"a child's birth place written by its event's dialog",
         [&](RecordEditing&, SlotTables& t) {
             const EventRecord& birth = t.EventRecords[eventOf(t, 6, u"BIRT")];
             t.PlaceDetailRecords[birth.PlaceRow].Place =
                 QStringLiteral("Xenia, Greene, Ohio, USA");
         }},
        {"a wife taken out", [](RecordEditing& e, SlotTables&) { e.DetachWife(2); }},
        {"a child taken out", [](RecordEditing& e, SlotTables&) { e.DetachChild(7, 2); }},
        {"a new child",
         [&](RecordEditing& e, SlotTables&) { e.AddIndi(NewIndiRole::Child, 2, karl); }},
        {"a new family of a daughter",
         [&](RecordEditing& e, SlotTables&) {
             const Row fam = e.AddFam();
             e.AttachWife(4, fam);
             e.AddIndi(NewIndiRole::Husband, fam, karl);
         }},
        {"a couple not married", [](RecordEditing& e, SlotTables&) { e.SetMarriedChoice(2, 1); }},
        {"the stated number of children",
         [](RecordEditing& e, SlotTables&) { e.SetChildCount(2, u"5"); }},
        {"a family deleted", [](RecordEditing& e, SlotTables&) { e.DeleteFam(2); }},
        {"an individual deleted", [](RecordEditing& e, SlotTables&) { e.DeleteIndi(5); }},
        {"a place renamed in the place library",
         [](RecordEditing& e, SlotTables& t) {
             Row dayton = 1;
             while (dayton < t.PlaceLibrary.count() &&
                    !t.PlaceLibrary[dayton].Place.view().startsWith(u"Dayton"))
                 ++dayton;
             RenameLibraryPlace(e.store(), e.project(), dayton, QStringLiteral("Dayton, Ohio, USA"),
                                {}, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir out;
        ReportSession editor;
        ASSERT_TRUE(ReadSampleIntoEditor(editor));
        const ReportMarks marks(editor.store);
        KeptReportModel kept;
        bool updated = false;
        const QString before = ReportWindow(editor, out.path(), &kept, &updated);
        ASSERT_TRUE(kept.model);
        {
            RecordEditing edits(editor.store, editor.project);
            CommandScope scope(editor.store);
            c.edit(edits, editor.store.active());
        }
        const QString afterEdit = ReportWindow(editor, out.path(), &kept, &updated);
        EXPECT_TRUE(updated);
        bool fresh = true;
        const QString rebuilt = ReportWindow(editor, out.path(), nullptr, &fresh);
        EXPECT_NE(rebuilt, before) << "the edit shows in the report";
        EXPECT_EQ(afterEdit, rebuilt);
    }
}

} // namespace
} // namespace rw
