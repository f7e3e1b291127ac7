// The interface languages: their names, the sequence numbers that tag them in the language
// lists and index their flags, the base names of their two files (".str" strings and ".gui"
// layout) in "Languages/Interface/" of the report engine's common folder, and which of them are
// installed.
#pragma once

#include <QList>
#include <QString>

namespace rw {

class TextLookup;

inline constexpr int FirstLanguageSeq = 1;
inline constexpr int LastFlaggedLanguageSeq = 18; // languages 1 to 18 have a flag
inline constexpr int CustomLanguageSeq = 101;
inline constexpr int DevelopmentLanguageSeq = 102;

inline const QString DefaultGuiLanguage = QStringLiteral("English (US)");

// The language name of a sequence number; empty for a number outside the table.
QString LangFromSeq(int seq);
// The sequence number of a language name, exact and case-sensitive; 0 for any other name.
int SeqFromLang(const QString& name);
// The base name of a language's files; "English_us" for any name outside the table.
QString LangFileName(const QString& name);
// The locale name of a language ("de", "pt_BR"); empty for Custom, Development and any name
// outside the table.
QString LangLocaleName(const QString& name);
// A stored language name as the interface can use it: the name of a language of the table
// (1 to 18) as it stands; any other name reduced to "Catalan", "German", "French" or
// "English (UK)" by the first of these it contains, else "English (US)".
QString ValidGuiLang(const QString& name);

// The environment variable in which a program of the suite names its interface language to a
// program it starts (Scrivlet from the report window), so that both speak the same.
inline constexpr char InterfaceLanguageVariable[] = "RW_INTERFACE_LANGUAGE";

// commonFolder + "/Languages/" + kind + "/" ("Interface", "Reports", "Spell").
QString LanguagesFolder(const QString& commonFolder, const QString& kind);
// commonFolder + "/Languages/Interface/".
QString InterfaceLanguageFolder(const QString& commonFolder);
// True when both the ".gui" and the ".str" file of the base name exist in the folder.
bool InterfaceLanguageInstalled(const QString& languageFolder, const QString& baseName);

struct InstalledLanguage {
    int seq = 0;         // 1 to 18, or DevelopmentLanguageSeq
    QString name;        // "German"; "Development"
    QString displayName; // the name in the interface language; "Development" untranslated
    QString baseName;    // "Deutsch"
};

// The languages 1 to 18 whose two files exist, and "Development" when its two files exist,
// sorted by displayed name as the selector shows them.
QList<InstalledLanguage> InstalledInterfaceLanguages(const QString& commonFolder,
                                                     const TextLookup& text);

} // namespace rw
