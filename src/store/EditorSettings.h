// EditorSettings: the editor's preferences, window places and remembered paths, kept in
// "rtwv.ini" in the application-data folder: UTF-16LE with its byte-order mark, one "KEY=value"
// line per setting in a fixed order, keys of four characters. The GEDCOM import options go to
// "rtwvimp.ini" beside it, written and read by their owner through ImportOptionsFiles.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <variant>

namespace rw {

class RunContext;

struct EditorSettings {
    QString ProjectFile;
    QString LastExportValue;
    QString LastImportFile;
    qint16 ReloadLastProject = 0;
    qint16 RestoreViewState = 1;
    qint16 AlwaysShowTreeView = 0;
    qint16 EnableRecovery = 0;
    qint16 CascadeCloseRight = 0;
    qint16 CascadeCloseShift = 0;
    qint16 SearchKeyDelay = 500;
    qint16 WinCascadeMode = 2;
    qint16 CloseButtonIsOK = 0;
    QString InterfaceFont;
    qint16 WheelScrollMode = 0;
    qint16 WheelScrollByPage = 0;
    bool ShowPreferredPictures = true;
    qint16 InterfaceContrast = 0;
    bool ShowGreatGrand = true;
    qint16 TreeViewSeparate = 0;
    qint16 SexFrameColours = 0;
    qint16 ShowIdsMode = 0;
    qint16 CacheThumbnails = 0;
    qint16 CacheCutouts = 0;
    qint16 ExportAttrNotes = 0;
    qint16 ExportUnlinkedNotes = 1;
    qint16 ExportRelativePaths = 0;
    qint16 ExportDatesAsEntered = 1;
    qint16 ExportSensitiveText = 2;
    QString ExportCharSet;
    qint16 ExportConfidential = 2;
    qint16 ExportUnknownTags = 1;
    qint16 ExportAddrWithPlac = 0;
    qint16 ShowExportPrefs = 0;
    qint16 ShowMergePrefs = 0;
    qint16 BackupAfterSave = 1;
    qint16 BackupBeforeRebuild = 1;
    qint16 BackupBeforeRestore = 1;
    qint16 ShowDatasheetPrefs = 0;
    qint16 EmbedImageLimit = 0;
    qint16 NewChildSurname = 0;
    QString SpellDictionary;
    qint16 NotesKeyboardSelector = 0;
    qint16 NameCheckIgnoreCase = 0;
    qint32 TreeViewWidth = 0; // twips
    qint32 TreeViewHeight = 0;
    qint32 TreeViewLeft = 0;
    qint32 TreeViewTop = 0;
    bool TreeViewOpen = false;   // written: the family view is showing
    bool TreeViewReopen = false; // read: show it again at start-up
    qint32 MainWidth = 0;        // twips; a value below 1 centres the main window
    qint32 MainHeight = 0;
    qint32 MainLeft = 0;
    qint32 MainTop = 0;
    bool MainMaximized = false;
    qint16 ShowIndiEvents = 0;
    qint16 ShowFamEvents = 0;
    QString GuiLanguage = QStringLiteral("English (US)");
    QString LastMediaFolder;
    qint16 MergeUseSonorill = 0;
    qint16 MergeIgnoreAccents = 0;
    qint16 MergeRelPathFilter = 1;
    qint16 MergePrivateAsRecords = 0;
    qint16 MergeThresholdIndex = 2;
    qint16 MergeKeepIdentical = 1;
    qint16 MergeUseXref = 0;
    qint16 MergeUseRin = 0;
    qint16 MergeThreads = 0; // worker threads of the matching; 0: those the machine leaves
    qint16 DatasheetLandscape = 0;
    qint16 DatasheetIndiBlanks = 0;
    qint16 DatasheetAddBirthDeath = 0;
    qint16 DatasheetFamIndiDetail = 0;
    qint16 DatasheetAddBMD = 0;
    qint16 DatasheetEventTags = 0;
    qint16 DatasheetIndiEarlier = 1;
    qint16 DatasheetIndiLater = 0;
    qint16 DatasheetFamEarlier = 1;
    qint16 DatasheetFamLater = 0;
    qint16 DatasheetKidBlanks = 0;
    qint16 DatasheetIndiFamBlank = 0;
    qint16 MapType = 0;
    QString MapPictureFolder;
    qint16 MapMarker = 0;
};

// The settings as one table. Each row is a key of the file and the member it keeps; the rows of
// the preferences dialog's options also give their page, what kind of control shows them, the
// values they take and the value "Set Category Defaults" gives.
using SettingMember = std::variant<QString EditorSettings::*, qint16 EditorSettings::*,
                                   qint32 EditorSettings::*, bool EditorSettings::*>;

// A value of the table: unset for a start value the read leaves alone, or for an option no reset
// touches.
struct SettingValue {
    constexpr SettingValue(std::nullopt_t) {}
    constexpr SettingValue(int value) : set(true), number(value) {}
    constexpr SettingValue(bool value) : set(true), number(value ? 1 : 0) {}
    constexpr SettingValue(const char16_t* value) : set(true), text(value) {}
    bool set = false;
    qint32 number = 0;
    const char16_t* text = nullptr;
};

enum class OptionKind : quint8 {
    None,    // not an option of the dialog
    Check,   // a check box: 0 or 1
    Boolean, // a check box kept as True or False
    Choice,  // option buttons: the index of the chosen one, 0 to count - 1
    List,    // a drop-down list: the position of the chosen entry, 0 to count - 1
    Delay,   // milliseconds chosen from a list of 250, 500, 750 and 1000
    Text,    // a text the dialog chooses from a list of its own
};

struct SettingKey {
    const char* key; // four characters
    SettingMember member;
    bool devOnly;       // written only in development mode (backups and datasheets)
    SettingValue start; // what a read sets before it looks at the file
    qint8 page = -1;    // the preferences page that shows it
    OptionKind kind = OptionKind::None;
    qint8 count = 0;                   // the values of a Choice or a List
    SettingValue reset = std::nullopt; // what "Set Category Defaults" gives
};

// Every row, in the order of the file after its version line.
std::span<const SettingKey> SettingKeys();
// The row of key; null for none.
const SettingKey* FindSettingKey(QStringView key);

// A number option's value (a Boolean as 1 or 0) and its setting.
qint32 OptionNumber(const EditorSettings& settings, const SettingKey& key);
void SetOptionNumber(EditorSettings& settings, const SettingKey& key, qint32 value);
// The value as the file writes it.
QString SettingText(const EditorSettings& settings, const SettingKey& key);
// Whether a number option holds a value its control can show.
bool OptionValueValid(const SettingKey& key, qint32 value);
// Puts the start value (0 when the read sets none) into every number option whose value its
// control cannot show; the others are left as they are.
void ClampOptions(EditorSettings& settings);

// The keystroke delay's list: the entry of a delay (delay / 250 - 1, a half going to the even
// neighbour; -1 for none, as for 0) and the delay of an entry.
int DelayPosition(qint32 milliseconds);
qint16 DelayOfPosition(int position);
inline constexpr int DelayEntries = 4;

// The owner of the import options writes and reads their file.
struct ImportOptionsFiles {
    std::function<void(const QString& file)> save;         // SaveImportINI
    std::function<void(const QString& file)> resetAndRead; // SetDefaultImportOpts, ReadImportINI
};

// "rtwvimp.ini" beside the settings file: its name up to the last "." and "imp.ini".
QString ImportOptionsFileBeside(const QString& settingsFile);

// The editor's settings file "rtwv.ini" in its settings folder.
QString EditorSettingsFile(const QString& appDataFolder);

// Writes every setting (the development-only keys when devMode is set), then the import options.
// A failed write is reported and leaves the old file whole.
void SaveRTWVini(RunContext& context, const EditorSettings& settings, const QString& file,
                 bool devMode, const ImportOptionsFiles& import = {});

// Sets the defaults, reads the file when it exists (a line that does not read leaves its setting
// as it was; an option's value its control cannot show gives the start value), then resets and
// reads the import options. Never reports.
void ReadRTWVini(EditorSettings& settings, const QString& file,
                 const ImportOptionsFiles& import = {});

} // namespace rw
