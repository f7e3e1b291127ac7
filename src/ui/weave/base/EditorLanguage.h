// The editor's interface language: the translation tables every window reads its texts from,
// the layout texts the windows are re-labelled with, and the switch between languages. The run's
// text lookup is these tables from the start on.
#pragma once

#include "i18n/GuiStrings.h"
#include "ui/base/InterfaceLanguageForm.h"
#include "ui/base/LanguageSwitch.h"

#include <functional>

class QWidget;

namespace rw {

class DesktopServices;
class EditorContext;
class FormRegistry;

class EditorLanguage {
public:
    // commonFolder holds "Languages/Interface/".
    EditorLanguage(EditorContext& editor, FormRegistry& forms, const QString& commonFolder);
    ~EditorLanguage();
    EditorLanguage(const EditorLanguage&) = delete;
    EditorLanguage& operator=(const EditorLanguage&) = delete;

    // Takes the language (English (US) when its files are missing, which the start's values
    // then say too) and re-labels every loaded form.
    void switchTo(const QString& language);
    // Re-labels a window that is not a form (the main window) from the layout texts.
    void applyTo(QWidget& window) const;

    // The Language entry: the interface-language window over the main window, with the flags of
    // the installed languages. A language applied there becomes the editor's (windows re-labelled,
    // the choice saved); true when it changed.
    bool choose(QWidget& mainWindow, DesktopServices& desktop);

    const GuiStrings& strings() const { return strings_; }
    // The layout texts of the language in force, for dialogs built outside the form registry.
    const LanguageSupport& layoutTexts() const { return support_; }
    const FlagPictures& flags() const { return flags_; }
    // The flag of the language in force; null for a language without one.
    QPixmap flag() const;
    // Shows the flag of the language in force at once and after every switch (the main tool
    // bar's Language button).
    void showFlagWith(std::function<void(const QPixmap& flag)> show);

private:
    EditorContext& editor_;
    FormRegistry& forms_;
    QString commonFolder_;
    FlagPictures flags_;
    GuiStrings strings_;
    LanguageSupport support_;
    LanguageSwitch switch_;
};

} // namespace rw
