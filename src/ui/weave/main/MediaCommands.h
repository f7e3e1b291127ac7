// Where the media windows are opened from: the media buttons of the person and family panels
// and of the record dialogs (the media list of the record), and the main window's "All Media"
// (the media library) and "Assign Primary Media".
#pragma once

#include "ui/weave/main/PanelDialogs.h"

#include <QString>

class QWidget;

namespace rw {

class EditScope;
class MainCommands;
class StackedDialog;
struct EditorWindows;
struct RecordDialogOpeners;

// Shows the media list of the owner ("I12", "E3", "T7", "B2", "D40", "K1") over parent (none:
// the main window) and gives back the list to keep: the new one after OK, list after Cancel.
// accepted, when given, tells which.
QString OpenMediaList(const EditorWindows& windows, QWidget* mainWindow, StackedDialog* parent,
                      EditScope* scope, const QString& list, const QString& ownerKey,
                      bool* accepted = nullptr);

// The panels' media buttons: the individual's or family's media list, kept in its record.
PanelDialogs::Opener PanelMediaList(const EditorWindows& windows, QWidget* mainWindow);

// The media list for the record dialogs that have a media button.
void RegisterMediaOpeners(RecordDialogOpeners& openers, const EditorWindows& windows,
                          QWidget* mainWindow);

// The Library menu's "All Media" and the Tools menu's "Assign Primary Media".
void RegisterMediaEntries(MainCommands& commands, const EditorWindows& windows,
                          QWidget* mainWindow);

} // namespace rw
