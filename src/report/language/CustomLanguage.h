// The Custom report language: a language the suite does not ship, written by the user in three
// files of the report language folder. "custom.txt" is a language file of its own (its phrases,
// number and ordinal words); the first line of "custombase.txt" names the shipped language whose
// grammar rules the report follows ("GERMAN", "FRENCH_B", ...); "customrepl.txt" lists
// replacements "search~replacement" applied to every printed line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace rw {

class ReportPhrases;
class ReportProgramError;

struct CustomReplacement {
    QString search;
    QString replacement;
};

// The base language of a code of custombase.txt ("ENGLISH_UK" gives "English (UK)"), compared
// exactly after double quotes and surrounding blanks are removed; English (US) for any other.
QString CustomBaseLanguage(const QString& code);
// The base language named by "custombase.txt" in whatever encoding it was saved; English (US)
// when the file is missing or empty.
QString GetCustLangRef(ReportProgramError& reporter, const QString& commonFolder);

// The pairs of lines holding a "~": the text before the first "~" is searched, the rest
// replaces it; nothing is trimmed. Lines without "~" are passed over.
QList<CustomReplacement> ParseCustomReplacements(const QStringList& lines);
// The pairs of "customrepl.txt"; none when it is missing.
QList<CustomReplacement> GetCustLangRepl(ReportProgramError& reporter, const QString& commonFolder);
// Every pair applied in file order, each to the result of the ones before; an empty search
// text changes nothing.
QString CustomReplace(QString text, const QList<CustomReplacement>& replacements);

// What the user's options make of two phrases of an English report.
struct EnglishPhraseChoices {
    int possessiveForm = 0;  // 1: "James'", 2: "James's"; any other: as the language file has it
    int greatGreatLimit = 3; // the greats written out before the numbered form
};

// The report language for the length of one report, over the phrases of the chosen language
// loaded already: for Custom, switches the rules to the base language and reads the
// replacements; when the language (or Custom's base) is English, writes the user's possessive
// form and great-great limit into their phrases. The destructor puts "Custom" and the phrases
// as loaded back, also when the report ends with an error.
class ReportLanguageRun {
public:
    ReportLanguageRun(ReportPhrases& phrases, ReportProgramError& reporter,
                      const QString& commonFolder, const EnglishPhraseChoices& english);
    ~ReportLanguageRun();
    ReportLanguageRun(const ReportLanguageRun&) = delete;
    ReportLanguageRun& operator=(const ReportLanguageRun&) = delete;

    bool customLangActive() const { return customActive_; }
    const QList<CustomReplacement>& replacements() const { return replacements_; }

private:
    ReportPhrases& phrases_;
    bool customActive_ = false;
    // The phrases as loaded, while the run has them changed.
    std::optional<QString> loadedPossessiveAlt_;
    std::optional<QString> loadedGreatLimit_;
    QList<CustomReplacement> replacements_;
};

} // namespace rw
