/*
 * Moves the editor's options between the live settings, the registry and a draft that a dialog can
 * edit. LoadPreferences fills the draft, SetDefaults rewrites parts of it, and ApplyPreferences is
 * the one step that stores it in the settings, the registry and the settings file. Apply compares
 * the new values with a copy taken at its start to tell the caller what to show again. Its order
 * matters: the folder locations move before the settings are saved, since the settings file's path
 * comes from them.
 */
#include "weave/EditorPreferences.h"

#include "core/DataFolders.h"
#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "platform/Registry.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

namespace rw {

namespace {

// The character sets of buttons 0 to 4.
constexpr const char16_t* CharSetNames[] = {u"ASCII", u"ANSEL", u"UNICODE", u"ANSI", u"UTF-8"};

// A key takes part only if it has a default and its page is 0 to 7; which then picks one page or,
// as -1, all of these. With which 3, a key of page 3 resets and one of page 4 does not.
bool resets(const SettingKey& key, int which)
{
    return key.reset.set && key.page >= 0 && key.page <= LastResetPage &&
           (which == -1 || which == key.page);
}

} // namespace

QStringList PrefsSectionNames(bool devMode)
{
    QStringList names{QStringLiteral("Operational"),   QStringLiteral("Interface"),
                      QStringLiteral("Media Caching"), QStringLiteral("Families"),
                      QStringLiteral("Languages"),     QStringLiteral("Validation"),
                      QStringLiteral("Export"),        QStringLiteral("Merge")};
    if (devMode)
        names << QStringLiteral("Backup") << QStringLiteral("Datasheets");
    return names;
}

int CharSetButton(const QString& charSet)
{
    // The last button has no name in the table, so the search stops before it.
    for (int button = 0; button < OtherCharSet; ++button)
        if (charSet == QStringView(CharSetNames[button]))
            return button;
    return 0;
}

QString CharSetOfButton(int button, const QString& keep)
{
    if (button < 0 || button >= OtherCharSet)
        return keep;
    return QString::fromUtf16(CharSetNames[button]);
}

QString SpellDictionaryFile(const QString& dictionaryName)
{
    return dictionaryName.toLower() + QStringLiteral(".jsp");
}

QString AddedWordsFile(const QString& folder, const QString& dictionaryFile)
{
    // "en_us.jsp" loses its last character and becomes "en_us.jsu". chopped() must not be asked
    // for more characters than there are, hence the 0 for an empty name.
    return folder + u'/' + dictionaryFile.chopped(dictionaryFile.isEmpty() ? 0 : 1) + u'u';
}

void ClearAddedWords(const QString& folder, const QString& dictionaryFile)
{
    QFile::remove(AddedWordsFile(folder, dictionaryFile));
}

QString TileServerSetting(const Registry& registry, int which)
{
    return registry
        .value(QLatin1String(EditorRegistryProgram), QLatin1String(EditorRegistrySection),
               QLatin1String(TileServerKeys[which]))
        .trimmed();
}

PreferencesDraft LoadPreferences(const EditorContext& editor)
{
    PreferencesDraft draft;
    draft.values = editor.settings;
    // The clamp works on the draft's copy, so an out-of-range value stays in editor.settings until
    // Apply.
    ClampOptions(draft.values);
    draft.charSetButton = CharSetButton(draft.values.ExportCharSet);
    draft.folderOverride = editor.start.RTWVFolders.FolderOverrideOn;
    draft.folderPath = editor.start.RTWVFolders.FolderLocationPath;
    draft.font = draft.values.InterfaceFont.isEmpty() ? editor.start.SystemFontName
                                                      : draft.values.InterfaceFont;
    draft.dictionary = draft.values.SpellDictionary;
    for (int i = 0; i < TileServerCount; ++i)
        draft.tileServers[size_t(i)] = TileServerSetting(editor.registry, i);
    return draft;
}

void SetDefaults(PreferencesDraft& draft, int which)
{
    for (const SettingKey& key : SettingKeys()) {
        if (!resets(key, which))
            continue;
        // The default of EXEN is a text, but the draft holds the character set as a button, so the
        // text is turned into its button number.
        if (&key == FindSettingKey(u"EXEN"))
            draft.charSetButton = CharSetButton(QString::fromUtf16(key.reset.text));
        else
            SetOptionNumber(draft.values, key, key.reset.number);
    }
}

PreferencesApplied ApplyPreferences(EditorContext& editor, const PreferencesDraft& draft)
{
    EditorSettings& settings = editor.settings;
    // settings is a reference to the live object, so this copy must be taken before the first
    // assignment; otherwise the comparisons below would find no change.
    const EditorSettings before = settings;
    const QString keptCharSet = settings.ExportCharSet;
    const QString keptFont = settings.InterfaceFont;
    const QString keptDictionary = settings.SpellDictionary;

    for (const SettingKey& key : SettingKeys())
        if (key.page >= 0 && key.kind != OptionKind::Text)
            SetOptionNumber(settings, key, OptionNumber(draft.values, key));
    // Replaces any delay the loop stored by the one at its list position, so it has to come after
    // the loop.
    settings.SearchKeyDelay = DelayOfPosition(DelayPosition(draft.values.SearchKeyDelay));
    settings.ExportCharSet = CharSetOfButton(draft.charSetButton, keptCharSet);
    settings.InterfaceFont = draft.font.isEmpty() ? keptFont : draft.font;
    settings.SpellDictionary = draft.dictionary.isEmpty() ? keptDictionary : draft.dictionary;

    PreferencesApplied applied;
    applied.picturesChanged = settings.ShowPreferredPictures != before.ShowPreferredPictures;
    applied.contrastChanged = settings.InterfaceContrast != before.InterfaceContrast;
    applied.greatGrandChanged = settings.ShowGreatGrand != before.ShowGreatGrand;
    applied.fontChosen = !draft.font.isEmpty();
    applied.reloadPanels = applied.picturesChanged || settings.ShowIdsMode != before.ShowIdsMode ||
                           settings.SexFrameColours != before.SexFrameColours;

    CacheFolders caches;
    CheckCacheFolders(caches, editor.project.ProjectFolder, settings.CacheThumbnails == 1,
                      settings.CacheCutouts == 1);

    EditorFolderSettings& folders = editor.start.RTWVFolders;
    if (draft.folderOverride != folders.FolderOverrideOn ||
        draft.folderPath != folders.FolderLocationPath) {
        // The override for this run changes even if the registry refuses it; the failure is
        // reported and the locations still move.
        folders.FolderOverrideOn = draft.folderOverride;
        folders.FolderLocationPath = draft.folderPath;
        if (!WriteEditorFolderOverride(editor.registry, draft.folderOverride, draft.folderPath)) {
            const ErrorSite site(QStringLiteral("Rtwvopts"), QStringLiteral("Opts_Command2_Click"),
                                 {editor.registry.filePath()});
            editor.run.errorReporter().report(PermissionDeniedError, editor.registry.errorString(),
                                              site.location(), 0);
        }
        SetRTWVFileLocations(editor.folders, folders);
        applied.foldersMoved = true;
    }
    for (int i = 0; i < TileServerCount; ++i) {
        const QString& typed = draft.tileServers[size_t(i)];
        // An address that was not edited is not written, so it cannot cause a failure report.
        if (typed == TileServerSetting(editor.registry, i))
            continue;
        if (!editor.registry.setValue(QLatin1String(EditorRegistryProgram),
                                      QLatin1String(EditorRegistrySection),
                                      QLatin1String(TileServerKeys[i]), typed)) {
            const ErrorSite site(QStringLiteral("Rtwvopts"), QStringLiteral("Opts_Command2_Click"),
                                 {editor.registry.filePath()});
            editor.run.errorReporter().report(PermissionDeniedError, editor.registry.errorString(),
                                              site.location(), 0);
            // One failure ends the loop, so the user gets one report rather than up to four; the
            // settings are still saved below.
            break;
        }
    }
    editor.saveSettings();
    applied.settingsWritten = true;
    return applied;
}

} // namespace rw
