/*
 * Keeps the translation tables, the options and the attached report window on one interface
 * language. The constructor makes the tables the run's text lookup, switchTo changes tables and
 * options together, and choose puts the selection window in front of switchTo and saves
 * afterwards. Until attach is called there is no window, and choose then skips the window steps.
 */
#include "ui/press/PressLanguage.h"

#include "core/RunContext.h"
#include "i18n/LanguageTable.h"
#include "report/options/ReportOptions.h"
#include "report/options/ReportSettingsFile.h"
#include "ui/base/DesktopServices.h"
#include "ui/press/ReportMainWindow.h"

#include <QFontDatabase>

namespace rw {

// switch_ is built from strings_, forms_ and support_, so it must stay declared after them in the
// class: members are constructed in declaration order, whatever this list says.
PressLanguage::PressLanguage(RunContext& run, ReportOptions& options, const QString& commonFolder,
                             std::function<void()> saveSettings)
    : run_(run), options_(options), commonFolder_(commonFolder),
      saveSettings_(std::move(saveSettings)), switch_(run, strings_, forms_, support_, commonFolder)
{
    // The flags of the installed languages, which the language lists and the tool bar draw.
    flags_.load(InterfaceLanguageFolder(commonFolder));
    run.setTextLookup(strings_);
    switch_.setSystemFontName(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

void PressLanguage::switchTo(const QString& language)
{
    // Must be read before setGuiLanguage: afterwards strings_ gives only the new language's lines,
    // and the two sets passed to FollowDefaultSubtitles would be the same.
    const DefaultSubtitles before = DefaultSubtitlesIn(&strings_);
    strings_.setGuiLanguage(language);
    switch_.SwitchRTPSGui(language);
    options_.GuiLanguage = strings_.GuiLanguage();
    FollowDefaultSubtitles(options_, before, DefaultSubtitlesIn(&strings_));
}

void PressLanguage::attach(ReportMainWindow& window)
{
    window_ = &window;
    switch_.reportHooks() = window.languageHooks();
}

bool PressLanguage::choose(DesktopServices& desktop)
{
    InterfaceLanguageForm selector(forms_, run_, strings_, support_, flags_, commonFolder_,
                                   window_);
    selector.setHelpHandler([&desktop](int context) { desktop.showHelp(context); },
                            InterfaceLanguageForm::ReportProgramHelpContext);
    // Goes in as the language in force and comes back as the chosen one; on false nothing has been
    // switched or saved.
    QString current = strings_.GuiLanguage();
    if (!RunInterfaceLanguageSelector(selector, strings_, current))
        return false;
    switchTo(current);
    if (window_) {
        support_.ApplyToForm(*window_);
        window_->growToPanels(); // with the layout file's captions in place
    }
    // Comes after switchTo, which puts the language into options_; an earlier save would miss the
    // choice.
    if (saveSettings_)
        saveSettings_();
    return true;
}

QIcon PressLanguage::flag() const
{
    const QPixmap picture = flags_.flag(SeqFromLang(strings_.GuiLanguage()));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace rw
