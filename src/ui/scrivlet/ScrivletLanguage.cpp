/*
 * Finds the interface language and the common data folder that the suite's settings lead to, and
 * loads the translated texts for that language. A damaged language file does not stop the program:
 * it becomes a warning text kept in the object.
 */
#include "ui/scrivlet/ScrivletLanguage.h"

#include "core/DataFolders.h"
#include "core/ProgramError.h"
#include "i18n/LanguageTable.h"
#include "platform/Registry.h"
#include "store/EditorSettings.h"
#include "weave/StartUp.h"

#include <QFileInfo>

namespace rw::scrivlet {

QString SuiteInterfaceLanguage(const Registry& registry)
{
    // The environment variable wins over everything stored, as long as it is not empty.
    const QString given = qEnvironmentVariable(InterfaceLanguageVariable);
    if (!given.isEmpty())
        return ValidGuiLang(given);
    EditorFolders folders;
    SetRTWVFileLocations(folders, ReadEditorFolderSettings(registry), FolderMaking::NameOnly);
    const QString file = EditorSettingsFile(folders.AppDataFolder);
    // The registry is asked only while there is no settings file; once one exists, its language
    // counts.
    if (!QFileInfo::exists(file))
        return ValidGuiLang(registry.value(QLatin1String(EditorRegistryProgram),
                                           QLatin1String(EditorRegistrySection),
                                           QStringLiteral("InstallLanguage"), DefaultGuiLanguage));
    EditorSettings settings;
    ReadRTWVini(settings, file);
    return settings.GuiLanguage;
}

QString SuiteCommonFolder(const Registry& registry, const QString& programFolder)
{
    return SharedDataFolder(ReadDataFolderSettings(registry, programFolder, false));
}

ScrivletLanguage::ScrivletLanguage(const QString& language, const QString& commonFolder,
                                   const QString& fontName)
{
    // Only a ProgramError is turned into a warning; other exceptions leave the constructor.
    try {
        LoadInterfaceLanguageFiles(strings_, support_, commonFolder, language, fontName);
    } catch (const ProgramError& error) {
        // The description names the file and the line.
        warning_ = strings_.GuiStr(QStringLiteral("The interface language file is damaged; the "
                                                  "texts it lacks are shown in English.")) +
                   QStringLiteral("\r\n\r\n") + error.description();
    }
}

} // namespace rw::scrivlet
