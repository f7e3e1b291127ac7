// The editor's tool dialogs in the editor's colours: each window, or its working frame, in the
// colour of what it shows; and the wheel rule over a plain list (the project list), which steps
// the chosen project a notch at a time when the preference says so.
#include "WeaveTestSupport.h"

#include "display/ColourScheme.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/GedcomViewDialog.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "ui/weave/base/PreservedTagsDialog.h"
#include "ui/weave/main/ProjectDialogs.h"
#include "ui/weave/records/ChangeHistoryDialog.h"
#include "ui/weave/records/ReferencesDialog.h"

#include <QListView>
#include <QWheelEvent>

#include <functional>

namespace rw::testing {
namespace {

// Builds each dialog on a freshly started editor whose store holds one small family, then checks
// the live widget and not a picture of it. The first test runs a table of factories and compares
// each widget's palette with the scheme colour named in the same row. The second fills the
// projects folder, shows the project list and sends it wheel events. Both rely on the editor,
// windows and main window that startEditor creates, so SetUp calls it before anything else.
class ToolDialogColoursTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        // Read straight into the store on this thread, so there is no load to wait for; it
        // supplies the family F1 that the GEDCOM view row looks up.
        ASSERT_TRUE(readGedcom(writeFile("family.ged", FamilyGedcom)));
        editor->folders.ProjectsRoot = dir.filePath("projects");
        QDir().mkpath(editor->folders.ProjectsRoot);
    }
    // Takes a pointer to member so that a table row can name a colour without holding its value;
    // the scheme is worked out at each call from the contrast setting then in force.
    QColor scheme(ColourValue ColourScheme::*colour) const
    {
        return ColourToQColor(SetRTWVColors(editor->settings.InterfaceContrast).*colour);
    }
    static QColor background(QWidget* w) { return w->palette().color(QPalette::Window); }
};

TEST_F(ToolDialogColoursTest, EachDialogIsPaintedInTheColourOfWhatItShows)
{
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // The factories capture by reference and run only in the loop below, so one dialog exists at a
    // time and is destroyed before the next is made.
    const struct {
        const char* dialog;
        Make make;
        const char* painted; // the frame's name, or empty for the window itself
        ColourValue ColourScheme::*colour;
    } cases[] = {
        {"Finder (family)",
         [&] { return std::make_unique<FinderDialog>(*windows, window.get(), FinderMode::Family); },
         "", &ColourScheme::FamColor},
        {"Finder (husband)",
         [&] {
             return std::make_unique<FinderDialog>(*windows, window.get(), FinderMode::Husband);
         },
         "", &ColourScheme::IndiColor},
        {"References (note)",
         [&] {
             return std::make_unique<ReferencesDialog>(
                 *windows, window.get(), ReferenceTargetInfo{ReferenceTarget::Note, "N", "", ""});
         },
         "Frame1", &ColourScheme::PlaceColor},
        {"References (media file)",
         [&] {
             return std::make_unique<ReferencesDialog>(
                 *windows, window.get(),
                 ReferenceTargetInfo{ReferenceTarget::MediaEntry, "a.png", "", ""});
         },
         "Frame1", &ColourScheme::MediaColor},
        {"Change History",
         [&] { return std::make_unique<ChangeHistoryDialog>(*windows, window.get()); }, "Frame1",
         &ColourScheme::SourceColor},
        {"GEDCOM view (family)",
         [&] {
             return std::make_unique<GedcomViewDialog>(*windows, window.get(), ExtractKind::Family,
                                                       editor->store.GetFTableInd(u"F1"));
         },
         "", &ColourScheme::FamColor},
        {"Preserved Tags",
         [&] { return std::make_unique<PreservedTagsDialog>(*windows, window.get()); }, "Frame1",
         &ColourScheme::NoteColor},
        {"Pending entry",
         [&] { return std::make_unique<PendingActionDialog>(*windows, window.get()); }, "Frame1",
         &ColourScheme::NeutralColor},
        {"Restriction",
         [&] { return std::make_unique<RestrictionDialog>(*windows, window.get(), QString()); }, "",
         &ColourScheme::FormBackColor},
        {"Project list",
         [&] {
             return std::make_unique<ProjectListDialog>(*windows, window.get(),
                                                        ProjectListMode::Select);
         },
         "", &ColourScheme::FormBackColor},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QWidget> dialog = c.make();
        QWidget* painted =
            *c.painted ? dialog->findChild<QWidget*>(QString::fromLatin1(c.painted)) : dialog.get();
        // findChild gives null when no descendant has that name; the assertion ends the test
        // before the pointer is used.
        ASSERT_NE(painted, nullptr) << c.dialog;
        EXPECT_EQ(background(painted), scheme(c.colour)) << c.dialog;
        // Qt fills a child widget with its palette's window colour only when this flag is set, so
        // a matching palette alone would not prove the colour is seen.
        EXPECT_TRUE(painted->autoFillBackground()) << c.dialog;
    }
}

TEST_F(ToolDialogColoursTest, TheWheelStepsThroughTheProjectList)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        QDir().mkpath(editor->folders.ProjectsRoot + u'/' + QString::fromLatin1(name));
    ProjectListDialog dialog(*windows, window.get(), ProjectListMode::SaveAs);
    dialog.showModeless();
    // Lets the show and layout events through, so the viewport has its real size before its centre
    // is taken.
    QCoreApplication::processEvents();
    QListView* list = dialog.projectList();
    // Two steps down from row 0 need a row 2 to land on.
    ASSERT_GE(list->model()->rowCount(), 3);
    editor->settings.WheelScrollMode = 0;
    list->setCurrentIndex(list->model()->index(0, 0));
    const QPoint centre = list->viewport()->rect().center();
    for (int notch = 0; notch < 2; ++notch) {
        // Qt counts the angle in eighths of a degree: 120 is 15 degrees, one notch of a common
        // mouse wheel, and a negative y turns it down.
        QWheelEvent down(centre, list->viewport()->mapToGlobal(centre), {}, QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &down);
    }
    // One row a notch: 0, 1, 2. Scrolling alone would leave the current row at 0.
    EXPECT_EQ(list->currentIndex().row(), 2);
}

} // namespace
} // namespace rw::testing
