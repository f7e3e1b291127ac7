// The entries that open the editor's Preferences: "General" under the Preferences menu, and the
// export, merge and datasheet commands, which show it first on their own page when the user asked
// for that. After Apply the main window shows the new font, layout, panels and recovery timer.
#pragma once

#include "ui/weave/base/EditorWindows.h"

namespace rw {

class WeaveMainWindow;
struct PreferencesApplied;

// The entry names the export and datasheet commands open.
inline constexpr char ExportPreferencesEntry[] = "exportPreferences";
inline constexpr char DatasheetPreferencesEntry[] = "datasheetPreferences";
inline constexpr char MergePreferencesEntry[] = "mergePreferences";

void RegisterPreferencesCommands(WeaveMainWindow& window, const EditorWindows& windows);

// What the main window does after Apply.
void ShowAppliedPreferences(WeaveMainWindow& window, const EditorWindows& windows,
                            const PreferencesApplied& applied);

} // namespace rw
