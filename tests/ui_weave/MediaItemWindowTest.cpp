// The media item window offscreen: a new item opens the file dialog, a picture shows fitted
// into the preview, a document shows its icon and hides the picture-only marks, a drop fills an
// empty title, Cancel puts every field of the store back, "View / Edit / Execute" opens
// documents and refuses scripts, a damaged picture says so; and the cut-out window returns a
// dragged rectangle in pixels of the picture's file.
#include "WeaveTestSupport.h"

#include "gedcom/GedcomReadLoop.h"
#include "i18n/GuiStrings.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/media/MediaItemWindow.h"
#include "ui/weave/media/MediaPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace rw::testing {
namespace {

class MediaItemWindowTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        QImage photo(980, 196, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        ASSERT_TRUE(photo.save(dir.filePath("wide.png")));
        QImage small(50, 40, QImage::Format_RGB32);
        small.fill(Qt::darkGreen);
        ASSERT_TRUE(small.save(dir.filePath("small.png")));
        writeFile("letter.pdf", "%PDF-1.4\n%%EOF\n");
        writeFile("run.sh", "#!/bin/sh\necho hello\n");
        writeFile("broken.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile(
            "media.ged", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n"
                         "0 @M1@ OBJE\n1 FILE " +
                             dir.filePath("wide.png").toUtf8() + "\n2 TITL Wide\n0 TRLR\n")));
    }
    std::unique_ptr<MediaItemWindow> open(Row media)
    {
        auto w = std::make_unique<MediaItemWindow>(*windows, window.get(), media);
        w->showModeless();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        waitForPreview(*w);
        return w;
    }
    static void waitForPreview(MediaItemWindow& w)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.preview()->loading(); }, 20'000));
    }
    template <class W> static W* control(QWidget& w, const char* name)
    {
        return w.findChild<W*>(QString::fromLatin1(name));
    }
    static void press(QWidget& w, const char* name)
    {
        control<QPushButton>(w, name)->click();
        QCoreApplication::processEvents();
    }
    MediaRecord& media(Row m) { return editor->store.active().MediaRecords[m]; }
};

TEST_F(MediaItemWindowTest, AnExistingItemShowsItsPictureAndCancelPutsItBack)
{
    const StoreSnapshot before(editor->store);
    auto w = open(1);
    EXPECT_TRUE(w->windowTitle().endsWith(u"Edit"));
    EXPECT_EQ(control<QLineEdit>(*w, "Text1(1)")->text(), "Wide");
    EXPECT_TRUE(desktop.calls.isEmpty()); // no file dialog for an item that has a file
    // 980 x 196 fitted into 240 x 240, never enlarged.
    EXPECT_EQ(w->preview()->picture().size(), QSize(240, 48));
    EXPECT_TRUE(control<QCheckBox>(*w, "Check1(0)")->isVisible());
    EXPECT_EQ(ShootWindow(w.get(), "Multimedia-edit").join(u"\n").toStdString(), "");

    control<QLineEdit>(*w, "Text1(1)")->setText("Changed");
    control<QCheckBox>(*w, "Check1(0)")->click();
    w->processMedia(dir.filePath("small.png"), false);
    waitForPreview(*w);
    EXPECT_EQ(w->preview()->picture().size(), QSize(50, 40));
    EXPECT_EQ(control<QLineEdit>(*w, "Text1(0)")->text(), dir.filePath("small.png"));
    press(*w, "Command2(1)");
    EXPECT_EQ(w->dialogValue(), dir.filePath("wide.png"));
    EXPECT_TRUE(before.unchanged());
}

TEST_F(MediaItemWindowTest, ANewItemAsksForItsFileAndOkKeepsWhatWasChosen)
{
    const Row m = editor->store.active().MediaRecords.append();
    media(m).Publish = "Y";
    desktop.fileAnswers = {dir.filePath("letter.pdf")};
    auto w = open(m);
    EXPECT_TRUE(w->windowTitle().endsWith(u"Add"));
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0], "file dialog [Select Media File]");
    // A document: its icon, and none of the picture-only marks.
    EXPECT_EQ(w->preview()->picture().size(), QSize(32, 32));
    EXPECT_FALSE(control<QCheckBox>(*w, "Check1(0)")->isVisible());
    EXPECT_TRUE(control<QCheckBox>(*w, "Check1(2)")->isVisible());
    EXPECT_EQ(ShootWindow(w.get(), "Multimedia-add-document").join(u"\n").toStdString(), "");

    press(*w, "Command2(2)"); // View / Edit / Execute
    EXPECT_EQ(desktop.openedFiles, QStringList{dir.filePath("letter.pdf")});
    control<QLineEdit>(*w, "Text1(1)")->setText("Letter");
    press(*w, "Command2(0)");
    EXPECT_EQ(w->dialogValue(), dir.filePath("letter.pdf"));
    EXPECT_EQ(media(m).Title, u"Letter");
    EXPECT_EQ(media(m).File, dir.filePath("letter.pdf"));
    EXPECT_TRUE(editor->project.DataChanged);
}

// The read-only File box asks for a file when something is typed in it or it is double-clicked;
// Tab, Shift on its own and Escape do what they do everywhere else: move on, or close.
TEST_F(MediaItemWindowTest, TheFileBoxAsksForAFileOnlyWhenTypedIn)
{
    auto w = open(1);
    auto* file = control<QLineEdit>(*w, "Text1(0)");
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool asks;
    } cases[] = {
        {"a letter", Qt::Key_A, Qt::NoModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false},
        {"an arrow", Qt::Key_Right, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.calls.clear();
        w->activateWindow();
        file->setFocus();
        QTest::keyClick(file, c.key, c.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(desktop.calls.filter("file dialog").size(), c.asks ? 1 : 0)
            << desktop.calls.join(u'\n').toStdString();
    }
    QTest::mouseDClick(file, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.calls.filter("file dialog").size(), 1);

    desktop.calls.clear();
    file->setFocus();
    QTest::keyClick(file, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(desktop.calls.filter("file dialog").isEmpty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MediaItemWindowTest, ScriptsAreNotRunAndBrokenPicturesSaySo)
{
    auto w = open(1);
    w->processMedia(dir.filePath("missing.png"), false); // not there: nothing changes
    EXPECT_EQ(media(1).File, dir.filePath("wide.png"));
    w->processMedia(dir.filePath("run.sh"), false);
    press(*w, "Command2(2)");
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    ASSERT_FALSE(desktop.calls.isEmpty());
    EXPECT_TRUE(desktop.calls.last().startsWith(u"message [View / Edit / Execute]"));

    w->processMedia(dir.filePath("broken.jpg"), false);
    waitForPreview(*w);
    EXPECT_FALSE(w->preview()->problem().isEmpty());
    EXPECT_FALSE(w->preview()->picture().isNull()); // the placeholder
}

// The reason a picture is not shown is worded in the interface language, as the rest of the box.
TEST_F(MediaItemWindowTest, AMissingPictureSaysSoInTheInterfaceLanguage)
{
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    lookedUp.answerFrom(&german);
    media(1).File = dir.filePath("gone.png");
    auto w = open(1);
    EXPECT_EQ(w->preview()->problem(), "Die Datei ist nicht vorhanden.");
    lookedUp.answerFrom(nullptr);
}

TEST_F(MediaItemWindowTest, ADroppedFileFillsAnEmptyTitle)
{
    media(1).Title = Text();
    auto w = open(1);
    const QString before = media(1).File;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("small.png")),
                  QUrl::fromLocalFile(dir.filePath("letter.pdf"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return media(1).File != before; }));
    EXPECT_EQ(media(1).File, dir.filePath("small.png")); // the first file only
    EXPECT_EQ(control<QLineEdit>(*w, "Text1(1)")->text(), "small");
}

TEST_F(MediaItemWindowTest, TheCutoutComesBackInPixelsOfTheFile)
{
    QImage reduced(490, 98, QImage::Format_RGB32); // as loaded: half the file's size
    reduced.fill(Qt::gray);
    MediaCutoutWindow cut(*windows, reduced, QSize(980, 196), {}, window.get());
    cut.showModeless();
    QCoreApplication::processEvents();
    CutoutCanvas* canvas = cut.canvas();
    ASSERT_EQ(canvas->size(), QSize(400, 80)); // enlarged to fill the box
    EXPECT_EQ(ShootWindow(&cut, "MediaCutout").join(u"\n").toStdString(), "");
    // Dragged from bottom right to top left, past the picture's edge.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 70));
    QMouseEvent move(QEvent::MouseMove, QPointF(-20, 10), QPointF(-20, 10), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-20, 10));
    EXPECT_EQ(canvas->end, QPoint(0, 10));
    press(cut, "Command2(0)");
    const double fx = 980.0 / 400, fy = 196.0 / 80;
    EXPECT_EQ(cut.edges(),
              (CutoutEdges{0, qint32(std::nearbyint(300 * fx)), qint32(std::nearbyint(10 * fy)),
                           qint32(std::nearbyint(70 * fy))}));

    // A right click takes the rectangle away: OK gives all 0.
    MediaCutoutWindow again(*windows, reduced, QSize(980, 196), {100, 300, 20, 120}, window.get());
    again.showModeless();
    EXPECT_TRUE(again.canvas()->rectShown);
    QTest::mouseClick(again.canvas(), Qt::RightButton, {}, QPoint(5, 5));
    press(again, "Command2(0)");
    EXPECT_TRUE(again.edges().isZero());
}

TEST_F(MediaItemWindowTest, DefineCutoutStoresTheRectangleAndItsCacheFile)
{
    editor->settings.CacheCutouts = 1;
    editor->project.ProjectFolder = dir.path() + u'/';
    media(1).ThumbFile = "old-thumbnail.jpg";
    auto w = open(1);
    // The cut-out window: a rectangle from the middle to past the right edge, confirmed.
    QTimer::singleShot(0, [] {
        auto* cut = qobject_cast<MediaCutoutWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(cut, nullptr);
        CutoutCanvas* canvas = cut->canvas();
        canvas->rectShown = true;
        canvas->start = QPoint(canvas->width() / 2, 0);
        canvas->end = QPoint(canvas->width(), canvas->height() / 2);
        cut->findChild<QPushButton*>("Command2(0)")->click();
    });
    control<QCheckBox>(*w, "Check1(3)")->click(); // Cutout ticked without a rectangle
    EXPECT_EQ(media(1).CutOut, u"Y");
    EXPECT_EQ(media(1).CropLeft, 490);
    EXPECT_EQ(media(1).CropWidth, 490); // to the right edge, in pixels of the file
    EXPECT_EQ(media(1).CropHeight, 98);
    EXPECT_TRUE(media(1).ThumbFile.isEmpty());
    EXPECT_TRUE(QFileInfo(media(1).CutFile.toString()).isFile());
    EXPECT_TRUE(media(1).CutFile.toString().startsWith(dir.filePath("Image Cache/Cutouts")));
    waitForPreview(*w);
    EXPECT_EQ(w->preview()->picture().size(), QSize(240, 48)); // the cut-out, fitted

    // No rectangle dragged: the cut-out goes and the box is cleared.
    QTimer::singleShot(0, [] {
        auto* cut = qobject_cast<MediaCutoutWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(cut, nullptr);
        cut->canvas()->rectShown = false;
        cut->findChild<QPushButton*>("Command2(0)")->click();
    });
    w->defineCutout();
    EXPECT_TRUE(media(1).CutOut.isEmpty());
    EXPECT_EQ(media(1).CropWidth, 0);
    EXPECT_FALSE(control<QCheckBox>(*w, "Check1(3)")->isChecked());
}

} // namespace
} // namespace rw::testing
