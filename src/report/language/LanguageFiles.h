// The report languages: for each, its name (the value every language rule compares), its file in
// "Languages/Reports/" of the shipped data folder, the code page and font character set of its
// report text, its separators, whether it is in beta test or a prototype, and whether it has a
// file of possessive forms beside it.
#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace rw {

enum class LanguageNotice { None = 0, Beta = 1, Prototype = 2 };

struct ReportLanguageSpec {
    const char* name;
    const char* fileName;
    qint16 codePage;
    qint16 charSet;
    bool frenchSeparators; // a no-break space before each separator
    LanguageNotice notice;
    bool possessiveCompanion;     // "<file>_poss.txt"
    const char* languageTag;      // language and region as web pages name them ("fr-BE"); empty
                                  // where the language is the user's own
    const char* introductionCode; // its introduction template: "introduction_<code>.txt"
};

inline const QString EnglishUSLanguage = QStringLiteral("English (US)");
inline const QString CustomLanguage = QStringLiteral("Custom");

// The language of a name, compared exactly; English (US) for any other name.
const ReportLanguageSpec& ReportLanguageSpecFor(QStringView name);
const ReportLanguageSpec& EnglishUSLanguageSpec();

// commonFolder + "/Languages/Reports/".
QString ReportLanguageFolder(const QString& commonFolder);
// The language file of a spec, and its possessive companion.
QString ReportLanguageFilePath(const QString& commonFolder, const ReportLanguageSpec& spec);
QString PossessiveCompanionPath(const QString& languageFilePath);

// The twenty languages in the order in which the language list looks for their files.
std::span<const ReportLanguageSpec* const> ReportLanguagesInListOrder();

// The language's name in the language itself ("Deutsch" for German, "Polski" for Polish
// (Prototype)); the English name where it has none of its own (Custom, Development).
QString ReportLanguageOwnName(const ReportLanguageSpec& spec);
// The language a person typed: its English name or its own name, in any case, with or without
// its accents ("Francais", "cestina") and without a "(Prototype)"; nullptr when none is called so.
const ReportLanguageSpec* FindReportLanguage(QStringView typed);
// The names FindReportLanguage knows, for a message: "..., German or Deutsch, ...", in list
// order; with commonFolder, only those of the languages installed there.
QString ReportLanguageNamesForUse(const QString& commonFolder = {});

} // namespace rw
