// The family view painted with the real fonts: the drawing keeps its geometry (no text outside
// its box, no box over another, connectors on the right boxes), the boxes carry their colours
// and pictures, and in the main window's tree frame a click moves the current person.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "tree/SceneChecks.h"
#include "tree/TreeFixture.h"

#include "display/DisplayContext.h"
#include "edit/StoreInvariants.h"
#include "tree/TreeBoxes.h"
#include "tree/TreePictures.h"
#include "tree/TreeView.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/tree/NewIndividualDialog.h"
#include "ui/weave/tree/TreeCanvas.h"
#include "ui/weave/tree/TreeWindow.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTableView>
#include <QToolButton>

namespace rw::testing {
namespace {

class FamilyTreeCanvas : public StoreTest, public FamilyBuilder {
protected:
    FamilyTreeCanvas() : FamilyBuilder(store)
    {
        EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
        TreeDrawInput& in = view.drawInput();
        in.treeBackColour = 0xD0EDF0; // RGB(240, 237, 208)
        in.unknownSexColour = 0xEBEBEB;
        in.pictures = &pictures;
        pictures.setSearchFolders({dir.path()});
        canvas.resize(820, 430);
    }
    // A picture file of one colour, w x h pixels.
    QString picture(const QString& name, QColor colour, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        QPainter(&image).fillRect(w / 4, h / 4, w / 2, h / 2, colour.darker());
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    void primaryPicture(const QString& person, const QString& file)
    {
        SlotTables& t = store.active();
        const Row m = t.MediaRecords.append();
        t.MediaRecords[m].File = file;
        t.MediaRecords[m].Primary = "Y";
        t.IndiRecords[row(person)].MediaRows.append(ListEntry(m));
    }
    void show(Row fam, Row current = 0)
    {
        host.indi = current;
        view.load(fam);
        canvas.show();
        canvas.redraw(false);
        QCoreApplication::processEvents();
    }
    QImage painted()
    {
        QImage image(canvas.size(), QImage::Format_RGB32);
        QPainter p(&image);
        PaintTreeScene(p, view.scene(), canvas.fonts());
        return image;
    }

    QTemporaryDir dir;
    DisplayContext d{store};
    FakeHost host;
    ThumbnailCache cache;
    PrimaryPictureSource pictures{store, cache};
    TreeView view{d, host};
    TreeCanvas canvas{view, QStringLiteral("DejaVu Sans")};
};

TEST_F(FamilyTreeCanvas, EachShapeKeepsItsGeometryAndIsShot)
{
    const Row full = threeGenerations();
    primaryPicture("H", picture("hugo.png", QColor(40, 90, 160), 300, 400));
    primaryPicture("W", picture("wilma.jpg", QColor(170, 60, 90), 400, 300));
    primaryPicture("G1", "missing/nowhere.jpg"); // no file: no picture, nothing hangs
    const QString damaged = dir.filePath("damaged.jpg");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8 not a picture");
    file.close();
    primaryPicture("G2", damaged);
    const Row many = thirtyChildren();
    const Row alone = person("Z", "Zoe", "Without Parents", "F");
    const Row collapse = pedigreeCollapse();
    struct Case {
        const char* shot;
        Row family;
        Row current;
    } cases[] = {{"TreeView-three-generations", full, 0},
                 {"TreeView-thirty-children", many, 0},
                 {"TreeView-no-parents", 0, alone},
                 {"TreeView-pedigree-collapse", collapse, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        show(c.family, c.current);
        ExpectSoundGeometry(view.tree(), view.scene());
        EXPECT_EQ(ShootWindow(&canvas, c.shot), QStringList());
    }
    // The pictures of the couple stand one pixel inside their boxes' corners.
    show(full);
    ASSERT_EQ(view.scene().pictures.size(), 2u);
    const QImage image = painted();
    for (const ScenePicture& p : view.scene().pictures) {
        const TreeBox& b = view.tree()[p.box];
        EXPECT_EQ(p.rect.topLeft(), QPoint(b.Left + 1, b.Top + 1));
        const QColor seen = image.pixelColor(p.rect.topLeft() + QPoint(1, 1));
        const QColor made = p.box == 13 ? QColor(40, 90, 160) : QColor(170, 60, 90);
        EXPECT_LE(std::abs(seen.red() - made.red()) + std::abs(seen.green() - made.green()) +
                      std::abs(seen.blue() - made.blue()),
                  6) // the JPEG's rounding
            << p.box;
    }
    // Fills by sex, sampled below the text.
    const TreeBox& daughter = view.tree()[16];
    EXPECT_EQ(image.pixelColor(daughter.Left + 3, daughter.Bottom - 3), QColor(255, 234, 255));
    const TreeBox& son = view.tree()[15];
    EXPECT_EQ(image.pixelColor(son.Left + 3, son.Bottom - 3), QColor(225, 240, 255));
}

TEST_F(FamilyTreeCanvas, PicturesAreCachedByFullPathAndChange)
{
    // Two pictures with one base name in two folders: each person shows his own.
    QDir(dir.path()).mkpath("a");
    QDir(dir.path()).mkpath("b");
    person("A", "Anna", "Berg", "F");
    person("B", "Bert", "Berg");
    primaryPicture("A", picture("a/IMG_0001.jpg", Qt::red, 120, 160));
    primaryPicture("B", picture("b/IMG_0001.jpg", Qt::blue, 120, 160));
    auto colourOf = [&](const QString& id) {
        const QImage p = pictures.boxPicture(row(id), QSize(60, 60));
        return p.isNull() ? QColor() : p.pixelColor(1, 1);
    };
    EXPECT_GT(colourOf("A").red(), 200);
    EXPECT_GT(colourOf("B").blue(), 200);
    EXPECT_EQ(cache.size(), 2);
    // A new file under the same name is read again, not taken from the cache.
    QFile::remove(dir.filePath("a/IMG_0001.jpg"));
    picture("a/IMG_0001.jpg", Qt::green, 100, 100);
    EXPECT_GT(colourOf("A").green(), 100);
    // A path stored the Windows way, relative to the project, is found with its sub-folder.
    store.active().MediaRecords[1].File = "b\\IMG_0001.jpg";
    EXPECT_GT(colourOf("A").blue(), 200);
    // Never enlarged beyond the picture, fitted inside the room asked for.
    EXPECT_EQ(pictures.boxPicture(row("B"), QSize(300, 300)).size(), QSize(120, 160));
    EXPECT_EQ(pictures.boxPicture(row("B"), QSize(30, 80)).size(), QSize(30, 40));
    // A cut-out shows its part only (the darker middle); one that does not fit the picture
    // shows the whole.
    MediaRecord& media = store.active().MediaRecords[2];
    media.CutOut = "Y";
    media.CropLeft = 40;
    media.CropTop = 50;
    media.CropWidth = 40;
    media.CropHeight = 60;
    EXPECT_LT(colourOf("B").blue(), 150);
    EXPECT_EQ(pictures.boxPicture(row("B"), QSize(300, 300)).size(), QSize(40, 60));
    media.CropWidth = 400;
    EXPECT_GT(colourOf("B").blue(), 200);
    pictures.setEnabled(false);
    EXPECT_TRUE(pictures.boxPicture(row("B"), QSize(30, 80)).isNull());
}

class FamilyTreeFrame : public WeaveTest {
protected:
    // The editor on the small family, its tree shown in the main window's frame.
    MainTreeFrame* showFamilyInFrame()
    {
        startEditor();
        showAt(1000, 680);
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        window->openFile(writeFile("family.ged", FamilyGedcom));
        if (waitForLoad(finished) != LoadResult::Loaded)
            return nullptr;
        window->ShowTreeViewFrame();
        QCoreApplication::processEvents();
        return window->familyTree();
    }
};

TEST_F(FamilyTreeFrame, ClickMovesTheCurrentPerson)
{
    MainTreeFrame* tree = showFamilyInFrame();
    ASSERT_NE(tree, nullptr);
    TreeCanvas* canvas = tree->canvas();
    ASSERT_TRUE(canvas->isVisible());
    const FamilyTree& boxes = tree->view().tree();
    ASSERT_EQ(boxes.last(), 16);
    const Row eva = editor->store.GetITableInd(u"I3");
    const TreeBox& child = boxes[15];
    ASSERT_EQ(child.Person, eva);
    ExpectSoundGeometry(boxes, tree->view().scene());
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-tree"), QStringList());

    const QPoint at((child.Left + child.Right) / 2, child.Bottom - 4);
    const Row lineBefore = editor->recordList.IndiListRow;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    EXPECT_EQ(editor->project.View.CurrentIndi, eva);
    EXPECT_NE(editor->recordList.IndiListRow, lineBefore); // the list follows the tree
    EXPECT_EQ(boxes.TreeSelectedBox, 15);
    // And the tree follows the list: a click on Lars's line selects his box.
    auto* grid = window->findChild<QTableView*>("IndiGrid");
    ASSERT_NE(grid, nullptr);
    const Row lars = editor->store.GetITableInd(u"I2");
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QModelIndex index = grid->model()->index(r, 0);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        if (editor->project.View.CurrentIndi == lars)
            break;
    }
    ASSERT_EQ(editor->project.View.CurrentIndi, lars);
    EXPECT_EQ(boxes.TreeSelectedBox, 13);
    // The couple's gap selects the family.
    const TreeBox& husband = boxes[13];
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(husband.Right + 3, husband.Top + 4));
    EXPECT_EQ(boxes.TreeSelectedBox, -13);
    EXPECT_EQ(editor->project.View.CurrentFam, editor->store.GetFTableInd(u"F1"));
    EXPECT_TRUE(window->findChild<QWidget*>("TVFamEdit")->isEnabled());
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-tree-couple"), QStringList());
    // So does the line that joins them, below their boxes.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    ASSERT_FALSE(window->findChild<QWidget*>("TVFamEdit")->isEnabled());
    QTest::mouseClick(
        canvas, Qt::LeftButton, {},
        QPoint((husband.CoupleLinkX + boxes[14].CoupleLinkX) / 2, husband.CoupleLinkY));
    EXPECT_EQ(boxes.TreeSelectedBox, -13);
    EXPECT_TRUE(window->findChild<QWidget*>("TVFamEdit")->isEnabled());

    // A right click on the selected couple brings the family panel over the tree; a blank click
    // puts the panels back behind it.
    const auto stackedAbove = [&](const char* panel) {
        const QObjectList& order =
            window->findChild<QWidget*>("FamTreeFrame")->parent()->children();
        return order.indexOf(window->findChild<QWidget*>(panel)) >
               order.indexOf(window->findChild<QWidget*>("FamTreeFrame"));
    };
    QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(husband.Right + 3, husband.Top + 4));
    EXPECT_TRUE(stackedAbove("Frame3"));
    EXPECT_TRUE(tree->famPanelOverTree());
    // The panel hides the tree behind it: most of it shows its own background.
    QWidget* panel = window->findChild<QWidget*>("Frame3");
    const QImage over =
        window->grab(QRect(panel->mapTo(window.get(), QPoint(0, 0)), panel->size())).toImage();
    const QRgb own = panel->palette().color(QPalette::Window).rgb();
    int background = 0;
    for (int y = 0; y < over.height(); ++y)
        for (int x = 0; x < over.width(); ++x)
            background += over.pixel(x, y) == own;
    EXPECT_GT(background, over.width() * over.height() / 6);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(stackedAbove("Frame3"));
    EXPECT_FALSE(tree->famPanelOverTree());
    EXPECT_EQ(boxes.TreeSelectedBox, -13); // the frame keeps its selection
}

// The frame covers the panels: a person made from a vacant box is named in the person panel,
// which comes over the frame ready for the typing.
TEST_F(FamilyTreeFrame, APersonMadeInTheFrameIsTypedIntoThePanelOverIt)
{
    MainTreeFrame* tree = showFamilyInFrame();
    ASSERT_NE(tree, nullptr);
    const FamilyTree& boxes = tree->view().tree();
    const TreeBox& vacant = boxes[boxes.last()];
    ASSERT_TRUE(vacant.Vacant);
    QTest::mouseClick(tree->canvas(), Qt::LeftButton, {},
                      QPoint((vacant.Left + vacant.Right) / 2, vacant.Top + 4));
    QCoreApplication::processEvents();
    const Row child = editor->project.View.CurrentIndi;
    ASSERT_EQ(child, editor->store.active().IndiRecords.count());
    EXPECT_TRUE(tree->panelOverTree(false));
    auto* given = window->findChild<QLineEdit*>("Text1(6)");
    ASSERT_EQ(window->focusWidget(), given);
    QTest::keyClicks(given, QStringLiteral("Jozef"));
    window->recordPanels()->commitEditing();
    EXPECT_EQ(GetRTWVTreeFirstNames(editor->store, child), QStringLiteral("Jozef"));
}

TEST_F(FamilyTreeFrame, PanelIconsAndEditButtonsMoveThePanels)
{
    startEditor();
    showAt(1000, 680);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("family.ged", FamilyGedcom));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    const auto icon = [&](const char* name) {
        auto* button = window->findChild<QToolButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    };
    const std::pair<const char*, const char*> tips[] = {{"CloseIndiFrame", "Close"},
                                                        {"ShowIndiTreeFrame", "TreeView"},
                                                        {"CloseFamFrame", "Close"},
                                                        {"ShowTreeFrame", "TreeView"},
                                                        {"CloseTreeFrame", "Close TreeView"}};
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(icon(name)->toolTip(), tip) << name;
    // Closed, the panels offer the tree; open, they offer to go home.
    EXPECT_TRUE(icon("ShowTreeFrame")->isVisible());
    EXPECT_TRUE(icon("ShowIndiTreeFrame")->isVisible());
    EXPECT_FALSE(icon("CloseFamFrame")->isVisible());

    // The person icon centres the tree on the current person's family, their box selected.
    const Row eva = editor->store.GetITableInd(u"I3");
    editor->project.View.CurrentIndi = eva;
    editor->project.View.CurrentFam = 0;
    QTest::mouseClick(icon("ShowIndiTreeFrame"), Qt::LeftButton);
    ASSERT_TRUE(window->treeFrameShown());
    EXPECT_TRUE(editor->settings.TreeViewOpen);
    MainTreeFrame* tree = window->familyTree();
    const FamilyTree& boxes = tree->view().tree();
    EXPECT_EQ(editor->project.View.CurrentFam, editor->store.GetFTableInd(u"F1"));
    EXPECT_EQ(boxes.TreeSelectedBox, boxes.boxOf(eva));
    EXPECT_GE(boxes.TreeSelectedBox, 15);
    EXPECT_TRUE(icon("CloseFamFrame")->isVisible());
    EXPECT_FALSE(icon("ShowTreeFrame")->isVisible());

    QWidget* treeFrame = window->findChild<QWidget*>("FamTreeFrame");
    QWidget* indi = window->findChild<QWidget*>("Frame1");
    QWidget* fam = window->findChild<QWidget*>("Frame3");
    const QPoint indiHome = indi->pos(), famHome = fam->pos();
    const auto above = [&](QWidget* panel) {
        const QObjectList& order = treeFrame->parent()->children();
        return order.indexOf(panel) > order.indexOf(treeFrame);
    };
    // The family buttons are offered for a selected couple, the person buttons for a person.
    const auto selectBox = [&](int box) {
        tree->view().tree().TreeSelectedBox = box;
        tree->view().draw(false);
    };
    EXPECT_FALSE(icon("TVFamEdit")->isEnabled());
    EXPECT_TRUE(icon("TVIndiEdit")->isEnabled());
    const int evasBox = boxes.TreeSelectedBox;
    // The couple: the family panel comes centred over the tree; a second press takes it back.
    selectBox(-13);
    QTest::mouseClick(icon("TVFamEdit"), Qt::LeftButton);
    EXPECT_TRUE(tree->panelOverTree(true));
    EXPECT_TRUE(above(fam));
    EXPECT_EQ(fam->x(), treeFrame->x() + (treeFrame->width() - fam->width()) / 2);
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-panel-over-tree"), QStringList());
    QTest::mouseClick(icon("TVFamEdit"), Qt::LeftButton);
    EXPECT_FALSE(tree->panelOverTree(true));
    EXPECT_EQ(fam->pos(), famHome);
    EXPECT_FALSE(above(fam));
    // The person panel takes the family panel's place over the tree; its close icon sends it home.
    QTest::mouseClick(icon("TVFamEdit"), Qt::LeftButton);
    selectBox(evasBox);
    QTest::mouseClick(icon("TVIndiEdit"), Qt::LeftButton);
    EXPECT_FALSE(tree->panelOverTree(true));
    EXPECT_EQ(fam->pos(), famHome);
    EXPECT_TRUE(tree->panelOverTree(false));
    EXPECT_TRUE(above(indi));
    EXPECT_EQ(indi->pos(), IndiPanelOverTree(treeFrame->geometry(), indi->width(),
                                             boxes[boxes.TreeSelectedBox].Left));
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-person-panel-over-tree"), QStringList());
    QTest::mouseClick(icon("CloseIndiFrame"), Qt::LeftButton);
    EXPECT_FALSE(tree->panelOverTree(false));
    EXPECT_EQ(indi->pos(), indiHome);
    EXPECT_FALSE(above(indi));
    // Closing a panel already at home changes nothing.
    QTest::mouseClick(icon("CloseFamFrame"), Qt::LeftButton);
    EXPECT_EQ(fam->pos(), famHome);
    EXPECT_TRUE(window->treeFrameShown());

    desktop.calls.clear();
    QTest::mouseClick(icon("TVHelp"), Qt::LeftButton);
    EXPECT_EQ(desktop.calls, QStringList{"help 34600"});

    QTest::mouseClick(icon("TVIndiEdit"), Qt::LeftButton);
    QTest::mouseClick(icon("CloseTreeFrame"), Qt::LeftButton);
    EXPECT_FALSE(window->treeFrameShown());
    EXPECT_FALSE(editor->settings.TreeViewOpen);
    EXPECT_FALSE(tree->panelOverTree(false));
    EXPECT_EQ(indi->pos(), indiHome);
    EXPECT_TRUE(icon("ShowTreeFrame")->isVisible());
    EXPECT_FALSE(icon("CloseIndiFrame")->isVisible());

    // The family icon opens the tree on the current family and keeps the current person.
    QTest::mouseClick(icon("ShowTreeFrame"), Qt::LeftButton);
    EXPECT_TRUE(window->treeFrameShown());
    EXPECT_EQ(editor->project.View.CurrentIndi, eva);
    EXPECT_EQ(boxes.TreeFamily, editor->store.GetFTableInd(u"F1"));
    // The family tree action on a shown frame only brings it to the front, the panels home.
    selectBox(-13);
    QTest::mouseClick(icon("TVFamEdit"), Qt::LeftButton);
    ASSERT_TRUE(tree->panelOverTree(true));
    window->familyTreeAction();
    EXPECT_TRUE(window->treeFrameShown());
    EXPECT_FALSE(tree->panelOverTree(true));
    EXPECT_EQ(fam->pos(), famHome);
    EXPECT_FALSE(above(fam));
}

// The family view opens on the family the panel shows, not on the first family it ever drew:
// a child's own family reached from the panel is the one the tree opens on, its couple selected.
TEST_F(FamilyTreeFrame, TheTreeOpensOnTheCurrentFamily)
{
    startEditor();
    showAt(1000, 680);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("two.ged",
                               "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                               "0 @I1@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                               "0 @I2@ INDI\r\n1 NAME Anna /Holm/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                               "0 @I3@ INDI\r\n1 NAME Erik /Berg/\r\n1 SEX M\r\n1 FAMC @F1@\r\n"
                               "1 FAMS @F2@\r\n"
                               "0 @I4@ INDI\r\n1 NAME Sara /Lund/\r\n1 SEX F\r\n1 FAMS @F2@\r\n"
                               "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
                               "0 @F2@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I4@\r\n0 TRLR\r\n"));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    const Row first = editor->store.GetFTableInd(u"F1");
    const Row second = editor->store.GetFTableInd(u"F2");
    ASSERT_EQ(editor->project.View.CurrentFam, first);
    // Erik, a child of the first family, and his own family are chosen in the record list.
    const Row erik = editor->store.GetITableInd(u"I3");
    window->showRecord(ListKind::Individuals, erik, true);
    window->showRecord(ListKind::Families, second, true);
    ASSERT_EQ(editor->project.View.CurrentFam, second);

    auto* button = window->findChild<QAbstractButton*>("Command4(12)");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(window->treeFrameShown());
    const FamilyTree& boxes = window->familyTree()->view().tree();
    EXPECT_EQ(boxes.TreeFamily, second);
    EXPECT_EQ(boxes.personIn(13), erik);
    EXPECT_EQ(boxes.TreeSelectedBox, -13);
    EXPECT_EQ(editor->project.View.CurrentFam, second);
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-family-tree-current-family"), QStringList());

    // Closed and opened again after the family changed, it follows again.
    QTest::mouseClick(window->findChild<QAbstractButton*>("CloseTreeFrame"), Qt::LeftButton);
    ASSERT_FALSE(window->treeFrameShown());
    window->showRecord(ListKind::Families, first, true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(boxes.TreeFamily, first);
    EXPECT_EQ(boxes.TreeSelectedBox, -13);
}

TEST_F(FamilyTreeFrame, TheFamilyTreeActionShowsAndHidesTheOwnWindowWithoutClosingIt)
{
    startEditor();
    editor->settings.TreeViewSeparate = 1;
    showAt(1000, 680);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("family.ged", FamilyGedcom));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    window->familyTreeAction();
    TreeWindow* own = window->familyTree()->ownWindow();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(window->treeFrameShown());
    window->familyTreeAction();
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(window->familyTree()->ownWindow(), own) << "hidden, not closed";
    window->familyTreeAction();
    EXPECT_TRUE(own->isVisible());
    own->hide();
}

TEST_F(FamilyTreeFrame, OwnWindowKeepsItsRectangleAndFollowsClicks)
{
    startEditor();
    editor->settings.TreeViewSeparate = 1;
    showAt(1000, 680);
    QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
    window->openFile(writeFile("family.ged", FamilyGedcom));
    ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
    window->ShowTreeViewFrame();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->treeFrameShown());
    TreeWindow* own = window->familyTree()->ownWindow();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->isVisible());
    EXPECT_EQ(own->size(), TreeWindow::DesignSize);
    // First use: the rectangle is written at once.
    EXPECT_GT(editor->settings.TreeViewWidth, 0);
    const FamilyTree& boxes = own->view().tree();
    ASSERT_EQ(boxes.TreeFamily, editor->store.GetFTableInd(u"F1"));
    EXPECT_EQ(own->windowTitle(), "Family Tree of Lars Berg + \u200EAnna Berg");
    ExpectSoundGeometry(boxes, own->view().scene());
    EXPECT_EQ(ShootWindow(own, "TreeView"), QStringList());

    // A click selects and hands the person to the main window.
    const TreeBox& child = boxes[15];
    QTest::mouseClick(own->canvas(), Qt::LeftButton, {},
                      QPoint((child.Left + child.Right) / 2, child.Bottom - 4));
    EXPECT_EQ(editor->project.View.CurrentIndi, editor->store.GetITableInd(u"I3"));
    EXPECT_EQ(boxes.TreeSelectedBox, 15);
    EXPECT_EQ(own->findChild<QWidget*>("Command3(0)")->isEnabled(), true);
    // A blank click clears the selection in this window.
    QTest::mouseClick(own->canvas(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(boxes.TreeSelectedBox, 0);
    auto* addFamily = own->findChild<QToolButton*>("Command4(0)");
    EXPECT_FALSE(addFamily->isEnabled());
    // Add Family for the wife: a new family with her as its wife, shown with her selected.
    const Row anna = editor->store.GetITableInd(u"I1");
    QTest::mouseClick(own->canvas(), Qt::LeftButton, {},
                      QPoint((boxes[14].Left + boxes[14].Right) / 2, boxes[14].Top + 4));
    ASSERT_TRUE(addFamily->isEnabled());
    addFamily->click();
    EXPECT_NE(boxes.TreeFamily, editor->store.GetFTableInd(u"F1"));
    EXPECT_EQ(boxes[14].Person, anna);
    EXPECT_TRUE(boxes[13].Vacant);
    EXPECT_EQ(boxes.TreeSelectedBox, 14);
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());
    EXPECT_EQ(ShootWindow(own, "TreeView-new-family"), QStringList());

    // Never smaller than its minimum; a resize is written once it has settled.
    own->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(own->size(), TreeWindow::MinimumSize);
    own->resize(640, 420);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return editor->settings.TreeViewHeight == own->frameGeometry().height() * 15;
    })) << editor->settings.TreeViewHeight;
    ExpectSoundGeometry(boxes, own->view().scene());
    // A click on the vacant child box asks the new child's name and sex; an unknown sex is
    // asked about, and No keeps the dialog open. Cancel removes the new child again.
    whenModalShown<NewIndividualDialog>(
        [&](NewIndividualDialog* ask) {
            EXPECT_EQ(ask->windowTitle(), "Name and sex of new individual");
            ask->findChild<QLineEdit*>("Given")->setText("Ida");
            ask->findChild<QLineEdit*>("Surname")->setText("Berg");
            ask->findChild<QComboBox*>("Sex")->setCurrentIndex(2);
            desktop.answers["Are you sure?"] = 7;
            ask->accept();
            EXPECT_TRUE(ask->isVisible());
            desktop.answers["Are you sure?"] = 6;
            ask->accept();
        },
        own);
    own->view().load(editor->store.GetFTableInd(u"F1"));
    own->view().draw(false);
    const TreeBox& vacant = boxes[boxes.last()];
    QTest::mouseClick(own->canvas(), Qt::LeftButton, {},
                      QPoint((vacant.Left + vacant.Right) / 2, vacant.Top + 4));
    ASSERT_EQ(boxes.last(), 17);
    EXPECT_EQ(boxes[16].FirstNames, "Ida");
    EXPECT_EQ(boxes[16].Sex, "");
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());
    whenModalShown<NewIndividualDialog>([](NewIndividualDialog* ask) { ask->reject(); }, own);
    const TreeBox& next = boxes[boxes.last()];
    QTest::mouseClick(own->canvas(), Qt::LeftButton, {},
                      QPoint((next.Left + next.Right) / 2, next.Top + 4));
    EXPECT_EQ(boxes.last(), 17);
    EXPECT_EQ(boxes.TreeSelectedBox, 0);
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());

    // It never stays maximised: maximising gives its design size.
    own->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !own->isMaximized() && own->size() == TreeWindow::DesignSize;
    })) << own->size().width()
        << "x" << own->size().height();
    // The same command hides it again.
    window->ShowTreeViewFrame();
    EXPECT_FALSE(own->isVisible());
}

} // namespace
} // namespace rw::testing
