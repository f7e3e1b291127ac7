// The editor's interface language: the translation tables every window reads its texts from,
// the layout texts the windows are re-labelled with, and the switch between languages. The run's
// text lookup is these tables from the start on.
#pragma once

#include "i18n/GuiStrings.h"
#include "ui/base/LanguageSwitch.h"

class QWidget;

namespace rw {

class EditorContext;
class FormRegistry;

class EditorLanguage {
public:
    // commonFolder holds "Languages/Interface/".
    EditorLanguage(EditorContext& editor, FormRegistry& forms, const QString& commonFolder);
    EditorLanguage(const EditorLanguage&) = delete;
    EditorLanguage& operator=(const EditorLanguage&) = delete;

    // Takes the language (English (US) when its files are missing, which the start's values
    // then say too) and re-labels every loaded form.
    void switchTo(const QString& language);
    // Re-labels a window that is not a form (the main window) from the layout texts.
    void applyTo(QWidget& window) const;

    const GuiStrings& strings() const { return strings_; }

private:
    EditorContext& editor_;
    GuiStrings strings_;
    LanguageSupport support_;
    LanguageSwitch switch_;
};

} // namespace rw
