/*
 * Turns a row of indexed buttons into commands on individuals and families. A click goes through
 * click() to run(), which picks the command by index; then the button states are worked out again
 * and the command is ended. The index is the shared key: Looks, run() and updateStates() all use
 * it, so their numbering must agree. Button states follow the visit histories, the current records
 * and whether a project is loaded.
 */
#include "ui/weave/main/RecordActions.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/Finder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

namespace rw {

namespace {

// The look of one button. tip is the key given to GuiStr and not the final text, so it must match
// the interface table to the letter.
struct ActionLook {
    const char* tip;
    QStyle::StandardPixmap icon;
};

// The tooltip of "Family Tree " ends in a space, as the interface table has it.
constexpr std::array<ActionLook, RecordActionButtons> Looks{{
    {"Previous", QStyle::SP_ArrowLeft},
    {"Next", QStyle::SP_ArrowRight},
    {"Next", QStyle::SP_ArrowRight},
    {"Previous", QStyle::SP_ArrowLeft},
    {"New Individual", QStyle::SP_FileDialogNewFolder},
    {"Delete Individual", QStyle::SP_TrashIcon},
    {"Delete Family", QStyle::SP_TrashIcon},
    {"New Family", QStyle::SP_FileDialogNewFolder},
    {"Search for Individual", QStyle::SP_FileDialogContentsView},
    {"Search for Family", QStyle::SP_FileDialogContentsView},
    {"Switch View", QStyle::SP_FileDialogDetailedView},
    {"Switch View", QStyle::SP_FileDialogDetailedView},
    {"Family Tree ", QStyle::SP_FileDialogListView},
}};

} // namespace

RecordActions::RecordActions(WeaveMainWindow& window, const EditorWindows& windows)
    : QObject(&window), window_(window), windows_(windows)
{
}

// An index out of range or a null button is ignored. Attach a button once only: a second call
// would add a second connection, and one click would then run the command twice.
void RecordActions::attach(int index, QAbstractButton* button)
{
    if (index < 0 || index >= RecordActionButtons || !button)
        return;
    buttons_[size_t(index)] = button;
    const ActionLook& look = Looks[size_t(index)];
    const QString tip = windows_.editor.run.GuiStr(QString::fromLatin1(look.tip));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(button->style()->standardIcon(look.icon));
    connect(button, &QAbstractButton::clicked, this, [this, index] { click(index); });
}

// The states are refreshed after run(), whether or not the command was carried out, because a step
// or a deletion changes what is possible next. endOfCommand is skipped when run() returns false.
void RecordActions::click(int index)
{
    Guard(windows_.editor.run.errorReporter(),
          ErrorSite(QStringLiteral("Rtwvmain"), QStringLiteral("Command4_Click"),
                    {QString::number(index)}),
          [&] {
              QToolTip::hideText();
              window_.StatusReady();
              const bool done = run(index);
              updateStates();
              if (done && window_.commandsReady())
                  window_.commands().endOfCommand();
          });
}

// The panels are dereferenced before the switch, so they must exist for every index, even for
// commands that don't use them. Only the two deletions can return false.
bool RecordActions::run(int index)
{
    RecordPanels& panels = *window_.recordPanels();
    switch (index) {
    // The two pairs are mirrored: for individuals 0 goes back and 1 forward, for families 2 goes
    // forward and 3 back.
    case 0:
    case 1:
        step(false, index == 1);
        return true;
    case 2:
    case 3:
        step(true, index == 2);
        return true;
    case 4:
        // A new record makes the last branch analysis out of date.
        panels.editing().MarkAnalysisStale();
        panels.newIndividual(NewIndiRole::None);
        // The field is looked up by object name among the window's children. If there is none, the
        // focus stays where it is.
        if (auto* given = window_.findChild<QLineEdit*>(QStringLiteral("Text1(6)")))
            given->setFocus();
        return true;
    case 5:
        return panels.deleteIndividual();
    case 6:
        return panels.deleteFamily();
    case 7:
        panels.newFamily();
        panels.editing().MarkAnalysisStale();
        return true;
    case 8:
    case 9:
        find(index == 9);
        return true;
    case 10:
    case 11:
        panels.toggleEventGrid(index == 11);
        return true;
    case 12:
        window_.showFamilyTree();
        return true;
    default:
        return true;
    }
}

// A step shows the entry as every navigation does, without adding to the history it came from.
void RecordActions::step(bool families, bool forward)
{
    VisitHistories& histories = windows_.editor.histories;
    VisitHistory& history = families ? histories.families : histories.individuals;
    const Row record = forward ? history.forward() : history.back();
    // Anything below 1 is no record, so the window is left as it is.
    if (record < 1)
        return;
    // Raised for this one showRecord call and lowered at once, or later visits would pass for
    // history steps too.
    histories.navigating = true;
    window_.showRecord(families ? ListKind::Families : ListKind::Individuals, record, true);
    histories.navigating = false;
}

void RecordActions::find(bool families)
{
    const std::optional<FinderChoice> choice = FinderDialog::Ask(
        windows_, &window_, families ? FinderMode::Family : FinderMode::Individual);
    if (choice)
        window_.showRecord(families ? ListKind::Families : ListKind::Individuals, choice->row,
                           true);
}

// Enabling first turns every attached button on, then updateStates switches off those that don't
// apply. Button 12 isn't touched there, so it depends on this call alone.
void RecordActions::setAllEnabled(bool enabled)
{
    enabled_ = enabled;
    for (QAbstractButton* b : buttons_)
        if (b)
            b->setEnabled(enabled);
    updateStates();
}

void RecordActions::updateStates()
{
    // While everything is disabled, this keeps the refresh after a click from switching single
    // buttons on again.
    if (!enabled_)
        return;
    const EditorContext& editor = windows_.editor;
    const VisitHistories& h = editor.histories;
    const auto set = [this](int index, bool on) {
        if (QAbstractButton* b = buttons_[size_t(index)])
            b->setEnabled(on);
    };
    set(0, h.individuals.canGoBack());
    set(1, h.individuals.canGoForward());
    set(2, h.families.canGoForward());
    set(3, h.families.canGoBack());
    set(5, editor.project.View.CurrentIndi > 0);
    set(6, editor.project.View.CurrentFam > 0);
    // New records, the finders and the event grids wait for a project.
    const bool open = !window_.commandsReady() || window_.commands().projectLoaded();
    // Before commandsReady() is true, commands() isn't asked and these buttons count as available.
    for (const int index : {4, 7, 8, 9, 10, 11})
        set(index, open);
}

} // namespace rw
