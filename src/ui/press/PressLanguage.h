// The report program's interface language: the translation tables the report window reads its
// texts from, the layout texts it is re-labelled with, and the switch between languages. The
// run's text lookup is these tables from the start on.
#pragma once

#include "i18n/GuiStrings.h"
#include "ui/base/Form.h"
#include "ui/base/InterfaceLanguageForm.h"
#include "ui/base/LanguageSwitch.h"

#include <QIcon>

#include <functional>

namespace rw {

class DesktopServices;
class ReportMainWindow;
struct ReportOptions;

class PressLanguage {
public:
    // commonFolder holds "Languages/Interface/"; saveSettings writes the settings file.
    PressLanguage(RunContext& run, ReportOptions& options, const QString& commonFolder,
                  std::function<void()> saveSettings);
    PressLanguage(const PressLanguage&) = delete;
    PressLanguage& operator=(const PressLanguage&) = delete;

    // Takes the language (English (US) when its files are missing) and keeps it in the options;
    // the front page's default subtitle lines follow it (FollowDefaultSubtitles).
    void switchTo(const QString& language);
    // The window the switch re-labels from now on: its caption, lists, tool bar and recent files
    // through the switch's hooks, the rest from the layout texts.
    void attach(ReportMainWindow& window);

    // The Language entry: the interface-language window over the report window, with the flags
    // of the installed languages. A language applied there becomes the program's (the window
    // re-labelled, the choice saved); true when it changed.
    bool choose(DesktopServices& desktop);

    const GuiStrings& strings() const { return strings_; }
    // The layout texts of the language in force, for dialogs built outside the form registry.
    const LanguageSupport& layoutTexts() const { return support_; }
    // The flag of the interface language, for the tool bar; null when it has none.
    QIcon flag() const;

private:
    RunContext& run_;
    ReportOptions& options_;
    QString commonFolder_;
    std::function<void()> saveSettings_;
    FormRegistry forms_;
    FlagPictures flags_;
    GuiStrings strings_;
    LanguageSupport support_;
    LanguageSwitch switch_;
    ReportMainWindow* window_ = nullptr;
};

} // namespace rw
