// LoadLangTexts: the language file of the report language into a fresh set of LanguageTables.
//
// A language file is a text file in ANSI, UTF-8 or UTF-16 of lines "TAG:text". Lines are trimmed
// of blanks; empty ones and those starting with "!" are comments, lines without ":" are passed
// over. In the text "_" stands for a blank (one that survives the trimming) and "{" opens a
// gender alternative. The tag decides where the text goes: a whole number 0-99 to the number
// words, "Ordinal0" to "Ordinal20" to the ordinal words, "OF_SUBSTITUTIONS" and "SUB_OF_..." to
// the possessive substitutions ("word=particle*form"), any other tag to its phrase; an unknown
// tag is passed over and a later line for the same place wins.
//
// Every load starts from empty tables. Phrases, number words and ordinal words that the file
// lacks are taken from English (US), and one notice per language and run names them and any
// line that breaks the grammar; the rest of the file loads all the same.
#pragma once

#include "report/language/LanguageFiles.h"
#include "report/language/ReportPhrases.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <functional>

namespace rw {

class Registry;
class ReportProgramError;
class Shell;
class TextLookup;

// The lines of one language file read into tables, with what they defined.
struct ParsedLanguageFile {
    LanguageTables tables;
    std::bitset<PhraseTagCount> phrases;
    std::bitset<LangNumberCount> numbers;
    std::bitset<LangOrdinalCount> ordinals;
    QStringList badLines; // "line N: the line", for lines that break the grammar
    QStringList repeated; // the phrase tags given on more than one line, in file order
};
ParsedLanguageFile ParseLanguageLines(const QStringList& lines);

// What a load needs of the rest of the program.
struct LanguageLoadServices {
    QString commonFolder;                // the shipped data folder with "Languages/Reports/"
    std::uint32_t systemCodePage = 1252; // the system locale's ANSI code page
    Registry* registry = nullptr;        // remembers that a beta or prototype notice was shown
    Shell* shell = nullptr;              // shows that notice
    const TextLookup* text = nullptr;    // the interface language of the notices
    // The notice of phrases taken from English and lines not understood; shown in a message
    // box through shell when empty.
    std::function<void(const QString&)> notice;
};

class LanguageLoader {
public:
    LanguageLoader(ReportProgramError& reporter, LanguageLoadServices services);

    // Loads the language file of phrases.reportLanguage() into phrases.
    void LoadLangTexts(ReportPhrases& phrases);

    const LanguageLoadServices& services() const { return services_; }

private:
    QStringList readLines(const QString& path, int codePage);
    void fillFromEnglish(ParsedLanguageFile& parsed, const QString& languageFile);
    void noticeMissingFile(const QString& languageFile);
    void tell(const QString& text);
    void noticeProblems(const QString& languageFile, const QStringList& missing,
                        const ParsedLanguageFile& parsed);
    void readPossessives(LanguageTables& tables, const QString& languageFile);
    QString GuiStr(const QString& english) const;

    ReportProgramError& reporter_;
    LanguageLoadServices services_;
    QSet<QString> noticed_; // language files whose problems were told in this run
};

// The one-time notice of a language in beta test or a prototype, remembered per user in the
// report program's settings ("Beta Warned - <name>", "Proto Warned - <name>").
void CheckLangBeta(const QString& language, LanguageNotice level, Registry& registry, Shell& shell,
                   const TextLookup& text);

// The later rewrites of a load: eras ending in a full stop end in the terminal full-stop marker,
// the quote marks come from QUOTEMARKS, French spacing and East Asian plain quotes.
void SettleLoadedTables(LanguageTables& tables, const ReportLanguageSpec& spec,
                        std::uint32_t systemCodePage);

} // namespace rw
