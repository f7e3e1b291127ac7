// Scrivlet's interface language. Scrivlet offers no language choice of its own: it speaks the
// suite's interface language, the one the editor keeps in its settings file, and before the
// editor has written that file, the one the installer chose. The language is taken at the start;
// every window applies its layout texts when it is built.
#pragma once

#include "i18n/GuiStrings.h"
#include "ui/base/LanguageSwitch.h"

#include <QString>

namespace rw {
class Registry;
} // namespace rw

namespace rw::scrivlet {

// The interface language Scrivlet speaks: the one the program that started it speaks, which it
// names in the environment variable below; else the one the editor starts in, found as the editor
// finds it: the language its settings file keeps when the file exists, else the registry's
// InstallLanguage.
QString SuiteInterfaceLanguage(const Registry& registry);
// The folder whose "Languages/Interface/" holds the language files, as the editor and the
// report program find it.
QString SuiteCommonFolder(const Registry& registry, const QString& programFolder);

class ScrivletLanguage {
public:
    // Loads the language's string and layout files from commonFolder (English (US) when either is
    // missing); the windows take fontName. A damaged string file keeps the texts read before the
    // damage, the rest shows in English, and warning() says which file it was.
    ScrivletLanguage(const QString& language, const QString& commonFolder, const QString& fontName);
    ScrivletLanguage(const ScrivletLanguage&) = delete;
    ScrivletLanguage& operator=(const ScrivletLanguage&) = delete;

    const GuiStrings& strings() const { return strings_; }
    const LanguageSupport& support() const { return support_; }
    // Empty when the files loaded whole; else the one warning to show.
    const QString& warning() const { return warning_; }

private:
    GuiStrings strings_;
    LanguageSupport support_;
    QString warning_;
};

} // namespace rw::scrivlet
