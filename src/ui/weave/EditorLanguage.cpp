/*
 * Ties the translation tables, the layout texts and the language switch to the editor's state:
 * construction makes the tables the run's text lookup and settles the window font, and each switch
 * writes the language taken back to the start's values and the settings.
 */
#include "ui/weave/EditorLanguage.h"

#include "core/RunContext.h"
#include "editor/EditorContext.h"

#include <QFontDatabase>
#include <QWidget>

namespace rw {

EditorLanguage::EditorLanguage(EditorContext& editor, FormRegistry& forms,
                               const QString& commonFolder)
    : editor_(editor), switch_(editor.run, strings_, forms, support_, commonFolder)
{
    editor.run.setTextLookup(strings_);
    // Every window takes the system's font, or the one chosen in the preferences.
    StartupValues& start = editor.start;
    start.SystemFontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    start.GuiFontName = editor.settings.InterfaceFont.isEmpty() ? start.SystemFontName
                                                                : editor.settings.InterfaceFont;
    switch_.setSystemFontName(start.GuiFontName);
}

void EditorLanguage::switchTo(const QString& language)
{
    strings_.setGuiLanguage(language);
    switch_.SwitchRTWVGui(language);
    // Read back from the tables, not copied from the argument, as a language without files ends as
    // English (US).
    editor_.start.GuiLanguage = strings_.GuiLanguage();
    editor_.settings.GuiLanguage = strings_.GuiLanguage();
}

void EditorLanguage::applyTo(QWidget& window) const
{
    support_.ApplyToForm(window);
}

} // namespace rw
