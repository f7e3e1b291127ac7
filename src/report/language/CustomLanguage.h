// The Custom report language: a language the suite does not ship, written by the user in three
// files of the report language folder. "custom.txt" is a language file of its own (its phrases,
// number and ordinal words); the first line of "custombase.txt" names the shipped language whose
// grammar rules the report follows ("GERMAN", "FRENCH_B", ...); "customrepl.txt" lists
// replacements "search~replacement" applied to every printed line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// The report language for the length of one report, over the phrases of the chosen language
// loaded already: for Custom, switches the rules to the base language and reads the
// replacements. The destructor puts "Custom" back, also when the report ends with an error.
class ReportLanguageRun {
public:
    ReportLanguageRun(ReportPhrases& phrases, ReportProgramError& reporter,
                      const QString& commonFolder);
    ~ReportLanguageRun();
    ReportLanguageRun(const ReportLanguageRun&) = delete;
    ReportLanguageRun& operator=(const ReportLanguageRun&) = delete;

    bool customLangActive() const { return customActive_; }
    const QList<CustomReplacement>& replacements() const { return replacements_; }

private:
    ReportPhrases& phrases_;
    bool customActive_ = false;
    QList<CustomReplacement> replacements_;
};

} // namespace rw
