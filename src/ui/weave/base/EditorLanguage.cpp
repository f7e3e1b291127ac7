#include "ui/weave/base/EditorLanguage.h"

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "i18n/LanguageTable.h"
#include "store/ChangeTests.h"
#include "weave/EditorContext.h"

#include "ui/base/DesktopServices.h"

#include <QDir>
#include <QFontDatabase>
#include <QWidget>

namespace rw {

EditorLanguage::EditorLanguage(EditorContext& editor, FormRegistry& forms,
                               const QString& commonFolder)
    : editor_(editor), forms_(forms), commonFolder_(commonFolder),
      switch_(editor.run, strings_, forms, support_, commonFolder)
{
    // The flags of the installed languages, which the language lists draw.
    flags_.load(InterfaceLanguageFolder(commonFolder));
    editor.run.setTextLookup(strings_);
    // Every window takes the system's font, or the one chosen in the preferences.
    StartupValues& start = editor.start;
    start.SystemFontName = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    start.GuiFontName = editor.settings.InterfaceFont.isEmpty() ? start.SystemFontName
                                                                : editor.settings.InterfaceFont;
    switch_.setSystemFontName(start.GuiFontName);
    // The panels and lists phrase dates in the language just loaded, not the one they cached.
    switch_.editorHooks().resetDisplayDates = [this] {
        editor_.display.setGuiLanguage(strings_.GuiLanguage());
        ResetPrettyDates(editor_.store);
    };
    // A dialog opened later shows the layout texts of the language in force at once.
    forms.setLayoutTexts(&support_);
}

EditorLanguage::~EditorLanguage()
{
    // Windows that outlive the tables show English texts.
    static const TextLookup english;
    editor_.run.setTextLookup(english);
    forms_.setLayoutTexts(nullptr);
}

void EditorLanguage::switchTo(const QString& language)
{
    strings_.setGuiLanguage(language);
    switch_.SwitchRTWVGui(language);
    editor_.start.GuiLanguage = strings_.GuiLanguage();
    editor_.settings.GuiLanguage = strings_.GuiLanguage();
}

QPixmap EditorLanguage::flag() const
{
    return flags_.flag(SeqFromLang(strings_.GuiLanguage()));
}

void EditorLanguage::showFlagWith(std::function<void(const QPixmap& flag)> show)
{
    switch_.editorHooks().updateToolbar = [this, show] { show(flag()); };
    show(flag());
}

void EditorLanguage::applyTo(QWidget& window) const
{
    support_.ApplyToForm(window);
}

bool EditorLanguage::choose(QWidget& mainWindow, DesktopServices& desktop)
{
    InterfaceLanguageForm selector(forms_, editor_.run, strings_, support_, flags_, commonFolder_,
                                   &mainWindow);
    selector.setHelpHandler([&desktop](int context) { desktop.showHelp(context); });
    QString current = strings_.GuiLanguage();
    if (!RunInterfaceLanguageSelector(selector, strings_, current))
        return false;
    switchTo(current);
    applyTo(mainWindow);
    editor_.saveSettings();
    return true;
}

} // namespace rw
