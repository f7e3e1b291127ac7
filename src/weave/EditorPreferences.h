// EditorPreferences: what the editor's preferences dialog does, without a window. The dialog
// holds a draft of the options as its controls show them; the draft is filled from the settings
// when the dialog opens, reset page by page by the defaults buttons, and stored back by Apply,
// which also writes the settings file and the folder override and says what the windows must
// show again. Until Apply the settings keep their values, so Cancel changes nothing.
#pragma once

#include "store/EditorSettings.h"

#include <array>

#include <QString>
#include <QStringList>

#include <array>

namespace rw {

class EditorContext;
class Registry;

// The pages, in the order of the section list.
enum PrefsPage : int {
    PrefsOperational = 0,
    PrefsInterface,
    PrefsMediaCaching,
    PrefsFamilies,
    PrefsLanguages,
    PrefsValidation,
    PrefsExport,
    PrefsMerge,
    PrefsBackup,
    PrefsDatasheets,
    PrefsPageCount,
};
// The last page that the defaults buttons reset.
inline constexpr int LastResetPage = PrefsMerge;

// The English section names; Backup and Datasheets only in development mode.
QStringList PrefsSectionNames(bool devMode);

// The character-set buttons: 0 "ASCII", 1 "ANSEL", 2 "UNICODE", 3 "ANSI", 4 "UTF-8", 5 "Other".
inline constexpr int CharSetButtons = 6;
inline constexpr int OtherCharSet = 5;
// The button of a stored character set; 0 for any other text.
int CharSetButton(const QString& charSet);
// The text a button stores; keep for "Other".
QString CharSetOfButton(int button, const QString& keep);

// The stored name of an installed dictionary ("en_US" is kept as "en_us.jsp"), and the file of
// the words the user added to it: in folder, the stored name with its last character made "u".
QString SpellDictionaryFile(const QString& dictionaryName);
QString AddedWordsFile(const QString& folder, const QString& dictionaryFile);
// Resets the dictionary to its installed words: the file of the added words goes (none there is
// nothing to do). The spell checker in use reads the dictionary again when told to restart.
void ClearAddedWords(const QString& folder, const QString& dictionaryFile);

// The tile servers of the map types: the road map, terrain, satellite and hybrid views. Values of
// the editor's registry section, each an address with {z}, {x} and {y}; none set: OpenStreetMap's
// standard tiles for the road map, no server (the type not offered) for the others.
inline constexpr int TileServerCount = 4;
inline constexpr const char* TileServerKeys[TileServerCount] = {
    "MapTileServer", "MapTileServerTerrain", "MapTileServerSatellite", "MapTileServerHybrid"};

struct PreferencesDraft {
    EditorSettings values; // each option as its control shows it
    int charSetButton = 0; // the chosen character-set button
    bool folderOverride = false;
    QString folderPath;
    // The font list's and the dictionary list's selection; empty when nothing is selected.
    QString font;
    QString dictionary;
    std::array<QString, TileServerCount> tileServers; // as typed, trimmed
};

// The tile server the settings name for a map type (TileServerKeys), empty when none.
QString TileServerSetting(const Registry& registry, int which);

// The draft of the dialog that opens: every option that its control cannot show takes its start
// value, the others as the settings hold them.
PreferencesDraft LoadPreferences(const EditorContext& editor);

// "Set Category Defaults" (page) and "Set All Defaults" (-1): the defaults of the options that
// reset, of the pages up to Merge; the rest of the draft stays.
void SetDefaults(PreferencesDraft& draft, int which);

// What Apply asks the windows to show again.
struct PreferencesApplied {
    bool picturesChanged = false;   // re-lay the picture areas of the panels
    bool contrastChanged = false;   // recompute the colours and recolour the main window
    bool greatGrandChanged = false; // re-lay the main window
    bool fontChosen = false;        // apply InterfaceFont to the main window
    bool reloadPanels = false;      // the pictures, the ids or the colouring by sex changed
    bool foldersMoved = false;      // the folder override changed: the file locations moved
    bool settingsWritten = false;
};

// Stores the draft into the settings (the delay as its list entry gives it, the character set as
// its button gives it, the font and dictionary only when one is selected), writes the folder
// override to the registry and moves the file locations when it changed, then writes the
// settings file.
PreferencesApplied ApplyPreferences(EditorContext& editor, const PreferencesDraft& draft);

} // namespace rw
