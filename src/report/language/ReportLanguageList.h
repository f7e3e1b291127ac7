// The report language list: the languages whose file is installed in "Languages/Reports/", by
// their names in the interface language and in that order, each tagged with its sequence number
// (which also picks its flag: languages 1 to 18 have one, Custom and Development none).
#pragma once

#include "i18n/LanguageTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rw {

class Shell;
class TextLookup;

struct ReportLanguageChoice {
    QList<InstalledLanguage> languages; // sorted by displayed name
    int selected = -1;                  // index of the report language in languages
    QString reportLanguage;             // the report language, English (US) when its file is gone
    bool englishMissing = false;        // "english_us.txt" is missing: the installation is broken
};

// The installed languages and the choice of the current one. A report language whose file is
// missing, or that names no language, falls back to English (US).
ReportLanguageChoice ListReportLanguages(const QString& commonFolder, const QString& reportLanguage,
                                         const TextLookup& text);

// The names of the languages a choice lists, in its order.
QStringList ReportLanguageNames(const ReportLanguageChoice& choice);

// The message of a missing English (US) file: the installation is broken. The report program
// then ends; the editor opens no report window.
void ShowEnglishLanguageMissing(Shell& shell, const TextLookup& text);

} // namespace rw
