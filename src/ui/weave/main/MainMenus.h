// MainMenus: the main window's menu bar and tool bar, built from tables: every menu with its
// entries in order, the export submenus from the export targets, and the tool bar's buttons by
// key. Each entry is a QAction named as the entry is; the commands connect to them by name, and
// the entries whose windows are registered later (checks, branches, merge, libraries, media,
// datasheets ...) open through WindowOpeners and stay disabled until their window is there.
#pragma once

#include "ui/weave/base/WindowOpeners.h"

#include <QString>

#include <functional>
#include <map>
#include <span>

class QAction;
class QMainWindow;
class QPixmap;
class QMenu;
class QToolBar;

namespace rw {

class TextLookup;

// How an entry is served.
enum class EntryKind {
    Command, // a command of the main window
    Opener,  // opens a window registered with WindowOpeners
    Separator,
    Menu, // a top-level menu (its name is the menu's)
};

struct MenuEntry {
    const char* menu; // the object name of the top-level menu it is in
    const char* name; // the action's object name
    const char* caption;
    EntryKind kind;
    bool devOnly = false; // shown only in development mode
};

// The menus and their entries in menu order (the export submenus excepted).
std::span<const MenuEntry> MainMenuEntries();

// The menus and tool bar of one main window, by object name.
struct MainMenuBar {
    std::map<QString, QAction*> actions; // entries, menus (their menuAction) and submenus
    std::map<QString, QAction*> tools;   // the entry of each tool bar button, by its key
    QToolBar* toolBar = nullptr;

    QAction* action(const QString& name) const;
};

// Builds the menus on window; the export submenus call exportTo(target, branch). Entries marked
// for development mode are left out unless devMode; "rtpsopts" only when reportInstalled.
// Every entry calls beforeCommand first, ahead of anything connected later. A tool bar button
// shows its entry (picture, tip, enabled with it, disabled while it is hidden) and hands its
// click to toolClicked(key).
MainMenuBar BuildMainMenus(QMainWindow& window, const TextLookup& text, bool devMode,
                           bool reportInstalled,
                           const std::function<void(int target, bool branch)>& exportTo,
                           const std::function<void()>& beforeCommand,
                           const std::function<void(const QString& key)>& toolClicked);

// The picture of the Language entry and its button: the flag of the interface language, or a
// plain picture for a language without a flag.
void ShowLanguageFlag(QAction& languageEntry, const QPixmap& flag);

} // namespace rw
