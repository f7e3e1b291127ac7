/*
 * Ties each Preferences entry to an opener with its starting page, and carries an applied change
 * into the main window. Running an opener resets the form stack, fills a setup and opens the
 * dialog with a callback, which ends in ShowAppliedPreferences.
 */
#include "ui/weave/main/PreferencesCommands.h"

#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/preferences/EditorPreferencesDialog.h"
#include "weave/EditorContext.h"
#include "weave/EditorPreferences.h"

namespace rw {

void RegisterPreferencesCommands(WeaveMainWindow& window, const EditorWindows& windows)
{
    // The registered lambdas outlive this call, so they hold their own copy of windows. The main
    // window is held by reference and has to outlive them.
    const auto opener = [&window, windows](int page) {
        return [&window, windows, page] {
            window.commands().resetFormStack("Preferences");
            EditorPreferencesSetup setup;
            setup.page = page;
            // Cleared added words reach the notes' checker at its next use.
            setup.restartSpelling = [&editor = windows.editor] { editor.speller.restart(); };
            OpenEditorPreferences(windows.editor, windows.desktop, setup, &window,
                                  [&window, windows](const PreferencesApplied& applied) {
                                      ShowAppliedPreferences(window, windows, applied);
                                  });
        };
    };
    MainCommands& commands = window.commands();
    commands.registerOpener(QStringLiteral("menuPrefGeneral"), opener(PrefsOperational));
    commands.registerOpener(QString::fromLatin1(ExportPreferencesEntry), opener(PrefsExport));
    commands.registerOpener(QString::fromLatin1(MergePreferencesEntry), opener(PrefsMerge));
    commands.registerOpener(QString::fromLatin1(DatasheetPreferencesEntry),
                            opener(PrefsDatasheets));
}

void ShowAppliedPreferences(WeaveMainWindow& window, const EditorWindows& windows,
                            const PreferencesApplied& applied)
{
    EditorContext& editor = windows.editor;
    if (applied.fontChosen) {
        // The start-up name is updated first because the window's font is built from it. Only the
        // family is replaced, so size and weight stay.
        editor.start.GuiFontName = editor.settings.InterfaceFont;
        QFont font = window.font();
        font.setFamily(editor.start.GuiFontName);
        window.setFont(font);
    }
    if (applied.picturesChanged || applied.greatGrandChanged || applied.contrastChanged)
        window.AdjustWindowLayout(true);
    if (applied.reloadPanels && window.recordPanels())
        window.recordPanels()->reload();
    // These last two steps run after every Apply, whichever flags are set.
    window.commands().followRecoverySetting();
    window.StatusReady();
}

} // namespace rw
