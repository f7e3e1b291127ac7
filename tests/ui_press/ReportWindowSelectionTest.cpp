// The report window opens the branch tree and the section panel, and keeps what they choose.
#include "ui/press/ReportMainWindow.h"

#include "WindowTestSupport.h"
#include "dates/PrintQString.h"
#include "i18n/GuiStrings.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/ModalDriver.h"
#include "ui/base/WindowChecks.h"
#include "ui/press/BranchSelectionDialog.h"
#include "ui/press/SectionPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Canned figures with two indirect branches, roots I2 and I3 (I3 reached through I2).
class BranchWork : public CannedWork {
public:
    // The path that branchSelectionFile() hands out whatever its argument. A test can change it
    // between two openings of the dialog to send the next save elsewhere.
    QString file;
    // Each call makes the roots positive again from row 1 on, so the row number doubles as the
    // person's number and a sign set earlier is lost. The pointer goes to the member latchRows
    // itself, which is how a test can read the signs afterwards; the function turns a number into
    // an id, 2 into "I2".
    rw::BranchLatches latches() override
    {
        for (size_t i = 1; i < latchRows.size(); ++i)
            latchRows[i].RootIndi = qint32(i);
        return {&latchRows, 3, 3, [](qint32 p) { return QStringLiteral("I%1").arg(p); }};
    }
    std::vector<BranchEntry> branches(BranchClass kind) override
    {
        if (kind != BranchClass::Indirect)
            return {};
        BranchEntry a, b;
        // The second entry's viaRoot of 2 is this entry's root, which places Mary West beneath
        // John Smith in the tree. The row, root and id of each entry must agree with latches():
        // row 2, root 2, "I2".
        a.row = 2, a.root = 2, a.viaRoot = 1, a.members = 3, a.id = QStringLiteral("I2");
        a.name = QStringLiteral("John Smith");
        b.row = 3, b.root = 3, b.viaRoot = 2, b.members = 1, b.id = QStringLiteral("I3");
        b.name = QStringLiteral("Mary West");
        b.viaName = a.name;
        return {a, b};
    }
    qint32 subjectPerson() override { return 1; }
    QString branchSelectionFile(const QString&) override { return file; }
};

// Each test builds its window as a local variable, so the window is destroyed before the work, the
// desktop and the temporary folder that it uses.
struct ReportWindowSelection : ::testing::Test {
    QTemporaryDir folder;
    BranchWork work;
    RecordingDesktopServices desktop;

    // Besides filling the setup, this points work.file at the selection file, so it has to run
    // before a test opens the branch dialog, and running it again undoes a path the test set
    // there. The GEDCOM file is closed, and so fully written, when the function returns.
    ReportWindowSetup setup()
    {
        const QString gedcom = folder.filePath(QStringLiteral("a.ged"));
        QFile file(gedcom);
        // An EXPECT, since the ASSERT macros can only be used in a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // A header and a trailer with no person between them: the branches come from BranchWork,
        // not from this file.
        file.write("0 HEAD\n0 TRLR\n");
        work.file = folder.filePath(QStringLiteral("a_R_I1.secsel"));
        ReportWindowSetup s;
        s.text = &testing::RunLookedUpTexts();
        s.gedcomFile = gedcom;
        s.outputFolder = folder.filePath(QStringLiteral("reports"));
        s.settingsFolder = folder.path();
        s.reportFolder = folder.path();
        s.customFilesFolder = folder.filePath(QStringLiteral("Custom Files"));
        return s;
    }
    // The dialog's answer and the signal spy are both in place before start(), so neither a dialog
    // nor an early signal is missed. The window counts as ready after two workFinished signals;
    // the loop gives up after 400 waits of 50 ms, about 20 seconds.
    void runToReady(ReportMainWindow& window)
    {
        whenModalShown<QDialog>([](QDialog* dialog) { dialog->accept(); }, &window);
        QSignalSpy finished(&window, &ReportMainWindow::workFinished);
        window.start();
        for (int i = 0; i < 400 && finished.count() < 2; ++i)
            finished.wait(50);
        ASSERT_EQ(finished.count(), 2);
    }
};

TEST_F(ReportWindowSelection, BranchChoiceIsSignedWrittenAndReadBack)
{
    ReportMainWindow window(work, desktop, setup());
    window.show();
    runToReady(window);
    window.findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    // The answer is arranged before the click, because a modal dialog keeps click() from returning
    // until it is closed.
    whenModalShown<BranchSelectionDialog>(
        [](BranchSelectionDialog* dialog) {
            dialog->toggle(1); // I3 left out
            dialog->accept();
        },
        &window);
    window.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QFile saved(work.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file begins with the UTF-8 byte order mark, then the kept branch's id between two \x07
    // characters. The line end directly after I2 shows that I3 is not listed. Each hex escape ends
    // at the letter I, which is no hex digit.
    EXPECT_TRUE(saved.readAll().startsWith("\xEF\xBB\xBFINDIRECT:\x07I2\x07\r\n"));
    // A root's sign holds the choice: positive for a branch kept, negative for one left out.
    EXPECT_GT(work.latchRows[2].RootIndi, 0);
    EXPECT_LT(work.latchRows[3].RootIndi, 0);
    // The frame that tells of a partial choice follows OK at once.
    const auto* surround = window.findChild<QFrame*>(QStringLiteral("indisurround"));
    ASSERT_TRUE(surround);
    EXPECT_EQ(surround->frameShape(), QFrame::Box);

    // The next opening shows the choice as saved; Cancel keeps it.
    bool unticked = false;
    whenModalShown<BranchSelectionDialog>(
        [&](BranchSelectionDialog* dialog) {
            // John is the first top row and Mary his first child. The flag starts as false, so the
            // check after the click also fails if the dialog never opened.
            const QModelIndex john = dialog->view()->model()->index(0, 0);
            unticked = dialog->view()->model()->index(0, 0, john).data(Qt::CheckStateRole) ==
                       int(Qt::Unchecked);
            dialog->reject();
        },
        &window);
    window.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(unticked);
    EXPECT_LT(work.latchRows[3].RootIndi, 0);
    EXPECT_EQ(surround->frameShape(), QFrame::Box);

    // Every branch chosen again takes the frame away, also when the choice cannot be saved.
    work.file = folder.filePath(QStringLiteral("missing/folder/a_R_I1.secsel"));
    // Nothing creates the folders missing/folder, so the selection file cannot be opened for
    // writing there.
    whenModalShown<BranchSelectionDialog>(
        [](BranchSelectionDialog* dialog) {
            dialog->selectAll(true);
            dialog->accept();
        },
        &window);
    window.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(surround->frameShape(), QFrame::NoFrame);
    EXPECT_GT(work.latchRows[3].RootIndi, 0);
}

// Select All marks boxes with ellipses and shows the buttons beside them, Deselect All takes
// them away again: the panels have room for both from the start, so the window keeps its size,
// nothing in it moves and no frame is cut at its right edge.
TEST_F(ReportWindowSelection, SelectAllKeepsTheWindowAndItsPanelsAsTheyAre)
{
    ReportMainWindow window(work, desktop, setup());
    window.show();
    runToReady(window);
    // Lets pending layout events run first, so that the sizes taken as the reference are settled
    // ones.
    QCoreApplication::processEvents();
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("PanelScroll"));
    ASSERT_TRUE(scroll);
    const auto* output = window.findChild<QWidget*>(QStringLiteral("Frame1"));
    const auto* estimate = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_TRUE(output && estimate);
    // Reads the live geometry at each call, as text so that a mismatch names what moved. The
    // panels are measured by size hint, which grows with their content even where the scroll area
    // would hide it, and the estimate button in window coordinates, so that a shift of a parent
    // shows too.
    const auto layout = [&] {
        return QStringList{QStringLiteral("window %1x%2").arg(window.width()).arg(window.height()),
                           QStringLiteral("panels %1x%2")
                               .arg(scroll->widget()->sizeHint().width())
                               .arg(scroll->widget()->sizeHint().height()),
                           QStringLiteral("output at %1,%2").arg(output->x()).arg(output->y()),
                           QStringLiteral("estimate at %1,%2")
                               .arg(estimate->mapTo(&window, QPoint()).x())
                               .arg(estimate->mapTo(&window, QPoint()).y())};
    };
    const QStringList before = layout();
    // Select, deselect, select: the last round leaves the boxes ticked for the check after the
    // loop. Each round is compared with the first layout, so small shifts cannot add up unnoticed.
    for (const char* button : {"Command10(0)", "Command10(1)", "Command10(0)"}) {
        SCOPED_TRACE(button);
        window.findChild<QPushButton*>(QLatin1String(button))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(layout(), before);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    }
    // Select All did show buttons that were hidden before.
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command13"))->isVisible());
}

TEST_F(ReportWindowSelection, SectionsMenuOpensThePanelOnTheWorkingFile)
{
    ReportMainWindow window(work, desktop, setup());
    // A descriptor file written while the panel is open counts once it closes with OK.
    QDir().mkpath(folder.filePath(QStringLiteral("Custom Files")));
    // Opening for writing creates the file but not its folder, hence the mkpath before it. The
    // window already exists by now, so its facts are still without the descriptions.
    QFile occupations(folder.filePath(QStringLiteral("Custom Files/occupations.txt")));
    ASSERT_TRUE(occupations.open(QIODevice::WriteOnly));
    occupations.write("[FARMER]\r\nWorks the land.\r\n");
    occupations.close();
    EXPECT_FALSE(window.rules().facts().occDescs);
    // Sections whose report phrases read alike are listed apart, by their interface names.
    work.phrases = {{7, QStringLiteral("Indirectly Related")},
                    {472, QStringLiteral("Associated Individuals")},
                    {473, QStringLiteral("Associated Individuals")},
                    {8, QStringLiteral("Unconnected Individuals")},
                    {474, QStringLiteral("Unconnected Individuals")}};
    // Filled while the panel is open and checked after it has closed.
    QStringList lines;
    whenModalShown<SectionPanel>(
        [&](SectionPanel* panel) {
            for (int i = 0; i < panel->list()->count(); ++i)
                lines << panel->list()->item(i)->text();
            panel->okCommand();
        },
        &window);
    window.findChild<QAction*>(QStringLiteral("menuSections"))->trigger();
    EXPECT_EQ(lines.size(), 27); // no working file yet: the standard sections
    for (const char* title : {"Indirectly Related", "Associated Section", "Associated Individuals",
                              "Unconnected Section", "Unconnected Individuals"})
        EXPECT_EQ(lines.count(QLatin1String(title)), 1) << title << "\n"
                                                        << lines.join(u'\n').toStdString();
    // OK wrote the working file into the folder that setup() names as both settings and report
    // folder.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("rtps.sec"))).isFile());
    EXPECT_TRUE(window.rules().facts().occDescs);
}

// The panel is a window of the interface: under a German or Finnish interface it names the
// standard sections in that language, whatever the report language's phrases say.
TEST_F(ReportWindowSelection, SectionsPanelNamesTheSectionsInTheInterfaceLanguage)
{
    const struct {
        const char* file;
        const char* frontPage;
        const char* paternal;
        const char* atlas;
    } cases[] = {
        {"Deutsch", "Titelseite", "V\u00E4terliche Vorfahren", "Atlas"},
        {"Finnish", "Nimi\u00F6lehti", "Is\u00E4n puoleiset esivanhemmat", "Kartasto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Declared before the window, which is given its address, so that it outlives the window
        // in each round.
        GuiStrings interface;
        interface.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/") +
                                    QLatin1String(c.file) + QStringLiteral(".str"));
        ReportWindowSetup s = setup();
        s.text = &interface;
        // English phrases on purpose: a panel that took its names from the report language would
        // list "Front Page" and fail below.
        work.phrases = {{1, QStringLiteral("Front Page")},
                        {3, QStringLiteral("Paternal Ancestry")}};
        ReportMainWindow window(work, desktop, s);
        QStringList lines;
        QStringList faults;
        whenModalShown<SectionPanel>(
            [&](SectionPanel* panel) {
                for (int i = 0; i < panel->list()->count(); ++i)
                    lines << panel->list()->item(i)->text();
                // The picture has to be taken before okCommand() closes the panel.
                faults = ShootWindow(panel, QStringLiteral("section-panel-") +
                                                QString::fromLatin1(c.file).toLower());
                panel->okCommand();
            },
            &window);
        window.findChild<QAction*>(QStringLiteral("menuSections"))->trigger();
        const QString all = lines.join(u'\n');
        for (const char* name : {c.frontPage, c.paternal, c.atlas})
            EXPECT_TRUE(all.contains(QString::fromUtf8(name))) << name << "\n" << all.toStdString();
        for (const char* english : {"Front Page", "Paternal Ancestry", "Places of Rest"})
            EXPECT_FALSE(all.contains(QLatin1String(english))) << english;
        EXPECT_EQ(faults, QStringList{});
        // Both rounds share one folder, so without this the Finnish panel would open on the
        // working file left by the German one.
        QFile::remove(folder.filePath(QStringLiteral("rtps.sec")));
    }
}

} // namespace
} // namespace rw
