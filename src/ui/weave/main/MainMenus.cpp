/*
 * Builds the main window's menus and tool bar from two constant tables, one of menu rows and one
 * of button rows. BuildMainMenus walks the menu rows first and records their actions by name; the
 * button rows then look their entries up by those names, so the two passes cannot be swapped. A
 * button and its menu entry share one QAction, and a change to its text, icon or state reaches
 * both. A menu click triggers that action directly, while a button click calls the toolClicked
 * callback with the button's key. The returned MainMenuBar lets the caller find the actions again.
 */
#include "ui/weave/main/MainMenus.h"

#include "core/TextLookup.h"
#include "gedcom/writer/GedcomExport.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace rw {

namespace {

using K = EntryKind;

// Rows appear on screen in this order, and a menu's own row must stand before its entries, because
// the builder looks the menu up as it goes. A row whose first two names are equal is a menu on the
// bar; menuExport under menuFile is a submenu. When a whole menu is marked devOnly, all its rows
// need the mark, as with menuworksheets: an unmarked row would look for a menu that was never
// made. Captions go to the text lookup exactly as written, ampersands and trailing spaces
// included.
constexpr MenuEntry Entries[] = {
    {"menuFile", "menuFile", "&File", K::Menu},
    {"menuFile", "MenuFileNew", "New Project", K::Command},
    {"menuFile", "menuFileOpen", "Open Project...", K::Command},
    {"menuFile", "menuFileSave", "Save Project", K::Command},
    {"menuFile", "menuProjectSaveAs", "Save Project as...", K::Command},
    {"menuFile", "dumfile1", "", K::Separator},
    {"menuFile", "menuImport2", "Import GEDCOM File", K::Command},
    {"menuFile", "dumfile2", "", K::Separator},
    {"menuFile", "menuExport", "Export for...", K::Menu},
    {"menuFile", "menuExportBranch", "Branch Export for...", K::Menu},
    {"menuFile", "dumbackup", "", K::Separator, true},
    {"menuFile", "menuBackup", "Backup Project", K::Command, true},
    {"menuFile", "menuBackupRestore", "Restore Project", K::Command, true},
    {"menuFile", "dumfile3", "", K::Separator},
    {"menuFile", "menuFileExit", "Exit", K::Command},

    {"menuDetails", "menuDetails", "&Project", K::Menu},
    {"menuDetails", "menuHeader", "Header - Content", K::Opener},
    {"menuDetails", "menuHeaderDetail", "Header - Details", K::Opener},
    {"menuDetails", "menuSubmission", "Submission", K::Opener},
    {"menuDetails", "menuSubmitter", "Submitter(s)", K::Opener},

    {"menumergeged", "menumergeged", "&Merge", K::Menu},
    {"menumergeged", "menumergenew", "New", K::Opener},
    {"menumergeged", "dummerge1", "", K::Separator},
    {"menumergeged", "menumergeresume", "Resume", K::Opener},
    {"menumergeged", "dummerge2", "", K::Separator},
    {"menumergeged", "menumergereanalyze", "Rematch All", K::Opener},
    {"menumergeged", "menumergelinkupd", "Rematch Unaltered", K::Opener},
    {"menumergeged", "dummerge3", "", K::Separator},
    {"menumergeged", "menumergecancel", "Cancel", K::Opener},

    {"menuLibrary", "menuLibrary", "&Library", K::Menu},
    {"menuLibrary", "menuLibrariesSources", "Source Records", K::Opener},
    {"menuLibrary", "menuLibrariesRepositories", "Repository Records", K::Opener},
    {"menuLibrary", "menuLibrariesNotes", "Note Records", K::Opener},
    {"menuLibrary", "menuLibrariesMedia", "All Media", K::Opener},
    {"menuLibrary", "menuLibrariesPlaces", "All Places", K::Opener},

    {"menuvalidate", "menuvalidate", "&Validate", K::Menu},
    {"menuvalidate", "menuNonEvents", "Non-Events", K::Opener},
    {"menuvalidate", "menuNonEventDates", "Event Date Formats", K::Opener},
    {"menuvalidate", "menuImprobDates", "Improbable Event Dates ", K::Opener},
    {"menuvalidate", "menuValAges", "Event Ages", K::Opener},
    {"menuvalidate", "dumval1", "", K::Separator},
    {"menuvalidate", "menunonfiles", "Missing Files", K::Opener},
    {"menuvalidate", "dumval2", "", K::Separator},
    {"menuvalidate", "menuNoNoteRef", "Unreferenced Notes", K::Opener},
    {"menuvalidate", "menuNoCite", "Uncited Sources", K::Opener},
    {"menuvalidate", "menuNoRepo", "Uncited Repositories", K::Opener},
    {"menuvalidate", "menuNoSubmitter", "Unreferenced Submitters", K::Opener},
    {"menuvalidate", "dumval3", "", K::Separator},
    {"menuvalidate", "menunonnames", "Individual Names", K::Opener},
    {"menuvalidate", "menunosex", "Non-Sexed Individuals", K::Opener},
    {"menuvalidate", "dumval4", "", K::Separator},
    {"menuvalidate", "menunonfamilies", "Non-Families", K::Opener},
    {"menuvalidate", "menuunmarried", "Unmarried Partners", K::Opener},
    {"menuvalidate", "menunonmalefemale", "Partnership Sexes", K::Opener},
    {"menuvalidate", "menunonbio", "Non-Biological Children", K::Opener},
    {"menuvalidate", "menuOrphans", "Orphans", K::Opener},
    {"menuvalidate", "dumval5", "", K::Separator},
    {"menuvalidate", "menuvalidateall", "All Of The Above", K::Opener},

    {"menuReport", "menuReport", "Rootpress", K::Menu},
    {"menuReport", "menuCreateReport", "Create", K::Command},
    {"menuReport", "menuRTPSoptions", "Preferences", K::Command},

    {"menuBranches", "menuBranches", "&Branches", K::Menu},
    {"menuBranches", "menunewanalysis", "Analyze", K::Opener},
    {"menuBranches", "adum", "", K::Separator},
    {"menuBranches", "menushowanalysis", "Show", K::Opener},

    {"menuworksheets", "menuworksheets", "&Datasheets", K::Menu, true},
    {"menuworksheets", "menuwksindi", "Individual Datasheet", K::Opener, true},
    {"menuworksheets", "menuwksindimulti", "Individual Datasheets (Multi-Generation)", K::Opener,
     true},
    {"menuworksheets", "menuwksindiblank", "Blank Individual Datasheet", K::Opener, true},
    {"menuworksheets", "menuwksfam", "Family Datasheet", K::Opener, true},
    {"menuworksheets", "menuwksfammulti", "Family Datasheets (Multi-Generation)", K::Opener, true},
    {"menuworksheets", "menuwksfamblank", "Blank Family Datasheet", K::Opener, true},

    {"menuView", "menuView", "Vie&w", K::Menu},
    {"menuView", "menurecentchanges", "Change History", K::Opener},
    {"menuView", "menutagnotes", "Preserved Tags", K::Opener},
    {"menuView", "dumview1", "", K::Separator},
    {"menuView", "menuGEDIndi", "GEDCOM - Individual", K::Opener},
    {"menuView", "menuGEDFam", "GEDCOM - Family", K::Opener},

    {"menuTools", "menuTools", "&Tools", K::Menu},
    {"menuTools", "menurebuild", "Rebuild Project File", K::Command},
    {"menuTools", "menuAllNoteSpell", "Spell Check All Notes", K::Opener},
    {"menuTools", "dumtools1", "", K::Separator},
    {"menuTools", "menuassignmedia", "Assign Primary Media", K::Opener},
    {"menuTools", "menuAddAges", "Add Ages To Events", K::Opener},
    {"menuTools", "menuLibNoteConvert", "Reassign All Library Notes as Private", K::Opener},

    {"menuPreferences", "menuPreferences", "P&references", K::Menu},
    {"menuPreferences", "menuguilang", "Language", K::Opener},
    {"menuPreferences", "menuPrefGeneral", "General", K::Opener},
    {"menuPreferences", "menuimport", "Importing", K::Opener},

    {"menuHelp", "menuHelp", "&Help", K::Menu},
    {"menuHelp", "menuHelpContents", "Contents", K::Command},
    {"menuHelp", "dumhelp1", "", K::Separator},
    {"menuHelp", "menuHelpAbout", "About", K::Command},
    {"menuHelp", "dumhelp2", "", K::Separator},
    {"menuHelp", "menucheckupdate", "Check For Updates...", K::Opener},
    {"menuHelp", "dumhelp3", "", K::Separator},
    {"menuHelp", "menuforum", "Online Discussion Forum", K::Opener},
};

// The tool bar's buttons by key, with the entry each shows and runs; an empty key is a separator.
struct ToolButtonRow {
    // Picks the icon in ToolIcon, is handed to toolClicked on a click and indexes
    // MainMenuBar::tools.
    const char* key;
    // Must equal a name in Entries, case included (MenuFileNew has a capital M); a row whose entry
    // is not found gets no button.
    const char* entry;
};

// Left to right order of the bar. Separators are added whether or not the buttons beside them are,
// so leaving out a button does not remove its separator.
constexpr ToolButtonRow ToolRows[] = {
    {"op", "menuFileOpen"},
    {"", ""},
    {"np", "MenuFileNew"},
    {"im", "menuImport2"},
    {"", ""},
    {"sp", "menuFileSave"},
    {"sa", "menuProjectSaveAs"},
    {"", ""},
    {"newanal", "menunewanalysis"},
    {"anal", "menushowanalysis"},
    {"", ""},
    {"rtpsrep", "menuCreateReport"},
    {"rtpsopts", "menuRTPSoptions"},
    {"", ""},
    {"glang", "menuguilang"},
    {"pim", "menuimport"},
    {"pop", "menuPrefGeneral"},
    {"", ""},
    {"he", "menuHelpContents"},
    {"", ""},
    {"ex", "menuFileExit"},
};

// The standard picture for a button key, found by a linear search. BuildMainMenus and
// ShowLanguageFlag both use it, so the language button falls back to the same picture it began
// with.
QStyle::StandardPixmap ToolIcon(QStringView key)
{
    static const std::pair<const char16_t*, QStyle::StandardPixmap> icons[] = {
        {u"op", QStyle::SP_DialogOpenButton},
        {u"np", QStyle::SP_FileIcon},
        {u"im", QStyle::SP_ArrowDown},
        {u"sp", QStyle::SP_DialogSaveButton},
        {u"sa", QStyle::SP_DriveFDIcon},
        {u"newanal", QStyle::SP_FileDialogDetailedView},
        {u"anal", QStyle::SP_FileDialogInfoView},
        {u"rtpsrep", QStyle::SP_FileDialogContentsView},
        {u"rtpsopts", QStyle::SP_FileDialogListView},
        {u"glang", QStyle::SP_ComputerIcon},
        {u"pim", QStyle::SP_DirOpenIcon},
        {u"pop", QStyle::SP_DesktopIcon},
        {u"he", QStyle::SP_DialogHelpButton},
        {u"ex", QStyle::SP_DialogCloseButton},
    };
    for (const auto& [name, icon] : icons)
        if (key == QStringView(name))
            return icon;
    // Each key now in ToolRows has a picture above; this answer is for a key added there without
    // one, and stands for no particular standard picture.
    return QStyle::SP_CustomBase;
}

// A tool bar button over its menu entry: it shows the entry's picture, caption (as its tip) and
// state, and hands its click to the tool bar, which drops a click while a command it started
// still runs and otherwise triggers the entry. The button stays in the bar when its entry is
// hidden (the Branches menu hides the one of Analyze and Show that does not apply), disabled.
class EntryToolButton final : public QToolButton {
public:
    // The entry is borrowed, not owned. The click function must not be empty, since nextCheckState
    // calls it without a test.
    EntryToolButton(QAction& entry, std::function<void()> click) : click_(std::move(click))
    {
        setDefaultAction(&entry);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        // Has to come last: setDefaultAction copies the action's own tip and enabled state to the
        // button, and this puts the full caption and the visibility rule over them.
        showEntry();
    }

protected:
    // Qt calls this on each click. QToolButton's own version would trigger the default action at
    // once, so calling only click_ is what leaves the decision to the tool bar's handler.
    void nextCheckState() override { click_(); }
    // The tip is the entry's caption as the menu shows it, dots included, in the interface
    // language of the moment.
    void actionEvent(QActionEvent* event) override
    {
        // The base class goes first because it copies the changed action's properties to the
        // button again, tip and enabled state included; showEntry then corrects those two.
        QToolButton::actionEvent(event);
        showEntry();
    }

private:
    void showEntry()
    {
        const QAction* entry = defaultAction();
        // The button has no default action once its entry is removed or destroyed, and that
        // removal also arrives through actionEvent.
        if (!entry)
            return;
        // text() returns a copy, so stripping the ampersands leaves the menu's keyboard mnemonic
        // alone. The tip is built from the text because an action's default tip drops the dots:
        // "Open Project..." would show as "Open Project".
        setToolTip(entry->text().remove(u'&'));
        setEnabled(entry->isEnabled() && entry->isVisible());
    }

    std::function<void()> click_;
};

} // namespace

// The span views a constant table and stays valid for the whole run. It includes devOnly rows even
// when the menus were built without them, and it does not list the single export targets, which
// the builder adds.
std::span<const MenuEntry> MainMenuEntries()
{
    return Entries;
}

// Null for a name that was not recorded: an unknown name, a devOnly entry left out of the build,
// or a separator such as dumfile1. Callers have to test for it.
QAction* MainMenuBar::action(const QString& name) const
{
    const auto found = actions.find(name);
    return found == actions.end() ? nullptr : found->second;
}

// The pointers in the result belong to the window's menus and tool bar, so they must not be used
// after the window is gone. Captions are looked up once, during this call. beforeCommand may be
// empty, but exportTo and toolClicked are called without a test and must be set.
MainMenuBar BuildMainMenus(QMainWindow& window, const TextLookup& text, bool devMode,
                           bool reportInstalled,
                           const std::function<void(int target, bool branch)>& exportTo,
                           const std::function<void()>& beforeCommand,
                           const std::function<void(const QString& key)>& toolClicked)
{
    MainMenuBar bar;
    // Holds only the menus on the bar, not the export submenus. Looking up an absent name with []
    // yields a null pointer, hence the order rule of the table.
    std::map<QString, QMenu*> menus;
    auto gui = [&](const char* english) { return text.GuiStr(QString::fromLatin1(english)); };
    // Slots run in the order they were connected, so this one runs before the command's own.
    auto command = [&](QAction* a) {
        // Commands, openers and export targets all pass through here; menus and separators do not.
        if (beforeCommand)
            QObject::connect(a, &QAction::triggered, &window, beforeCommand);
        return a;
    };
    for (const MenuEntry& entry : Entries) {
        if (entry.devOnly && !devMode)
            continue;
        const QString name = QString::fromLatin1(entry.name);
        const QString menuName = QString::fromLatin1(entry.menu);
        if (entry.kind == EntryKind::Menu) {
            QMenu* menu = name == menuName ? window.menuBar()->addMenu(gui(entry.caption))
                                           : menus[menuName]->addMenu(gui(entry.caption));
            menu->setObjectName(name);
            // The menu's action carries the same name and is the one recorded, so a whole menu can
            // be found, disabled or hidden just like a single entry.
            menu->menuAction()->setObjectName(name);
            bar.actions[name] = menu->menuAction();
            if (name == menuName) {
                menus[name] = menu;
                continue;
            }
            // The export submenus: the same targets in the same order for the whole project
            // and for a branch.
            const bool branch = name == u"menuExportBranch";
            // Any submenu row comes here, so a new one that is not for exports would still be
            // filled with the export targets.
            for (const ExportMenuEntry& target : ExportMenuEntries()) {
                // A negative target marks a separator; 0 and above are real targets.
                if (target.target < 0) {
                    menu->addSeparator();
                    continue;
                }
                QAction* a = command(menu->addAction(gui(target.caption)));
                // Target 3, for example, becomes menuExport3 in the project submenu and
                // menuExportBranch3 in the branch submenu, so the two do not overwrite each other
                // in bar.actions.
                a->setObjectName(QStringLiteral("menuExport%1%2")
                                     .arg(branch ? QStringLiteral("Branch") : QString())
                                     .arg(target.target));
                // The target and the branch flag are copied into the lambda because it outlives
                // this loop. Connecting after command() keeps beforeCommand ahead of the export.
                QObject::connect(a, &QAction::triggered, &window,
                                 [exportTo, t = target.target, branch] { exportTo(t, branch); });
                bar.actions[a->objectName()] = a;
            }
            continue;
        }
        QMenu* menu = menus[menuName];
        if (entry.kind == EntryKind::Separator) {
            menu->addSeparator()->setObjectName(name);
            continue;
        }
        // Commands and openers are built alike, with only beforeCommand connected. What the entry
        // does is connected later through bar.actions, and so runs second.
        QAction* a = command(menu->addAction(gui(entry.caption)));
        a->setObjectName(name);
        // The desktop's key for saving (Ctrl+S) saves the project.
        if (name == u"menuFileSave")
            a->setShortcut(QKeySequence::Save);
        bar.actions[name] = a;
    }

    bar.toolBar = window.addToolBar(gui("Tool Bar"));
    bar.toolBar->setObjectName(QStringLiteral("ctlUniToolBarXP1"));
    bar.toolBar->setMovable(false);
    bar.toolBar->setIconSize(QSize(20, 20));
    for (const ToolButtonRow& row : ToolRows) {
        const QString key = QString::fromLatin1(row.key);
        if (key.isEmpty()) {
            bar.toolBar->addSeparator();
            continue;
        }
        // Only the button is left out; the menuRTPSoptions entry stays in its menu, and bar.tools
        // gets no rtpsopts key.
        if (key == u"rtpsopts" && !reportInstalled)
            continue;
        QAction* entry = bar.action(QString::fromLatin1(row.entry));
        // Reached when a button's entry was renamed or marked devOnly in Entries; the button is
        // then skipped without a message.
        if (!entry)
            continue;
        // The icon is set on the shared entry, not on the button, so a later change of the entry's
        // icon shows on the bar too. The next line keeps it out of the menu.
        entry->setIcon(window.style()->standardIcon(ToolIcon(key)));
        entry->setIconVisibleInMenu(false);
        // Created without a parent; addWidget below gives the button to the tool bar, which then
        // owns it.
        auto* button = new EntryToolButton(*entry, [toolClicked, key] { toolClicked(key); });
        button->setIconSize(bar.toolBar->iconSize());
        bar.toolBar->addWidget(button);
        // Maps the key to the shared action, not to the button: tools under "op" is the same
        // action as menuFileOpen in bar.actions.
        bar.tools[key] = entry;
    }
    return bar;
}

// Sets the icon on the entry, and the tool-bar button follows through its action event. A null
// pixmap brings back the standard picture, so a language without a flag does not leave the button
// blank.
void ShowLanguageFlag(QAction& languageEntry, const QPixmap& flag)
{
    languageEntry.setIcon(flag.isNull() ? QApplication::style()->standardIcon(ToolIcon(u"glang"))
                                        : QIcon(flag));
}

} // namespace rw
