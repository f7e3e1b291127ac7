/*
 * Builds the choice of report languages by testing for each known language's file on disk, then
 * settles which entry is selected. The list is filled, sorted by displayed name and only then
 * searched, because the selected index refers to the sorted order. The result travels in one
 * ReportLanguageChoice, from which the plain names are read; a missing English file is only
 * flagged there, and its message is shown by a separate call.
 */
#include "report/language/ReportLanguageList.h"

#include "core/FileRoutines.h"
#include "core/Shell.h"
#include "core/TextLookup.h"
#include "report/language/LanguageFiles.h"

#include <algorithm>

namespace rw {

ReportLanguageChoice ListReportLanguages(const QString& commonFolder, const QString& reportLanguage,
                                         const TextLookup& text)
{
    ReportLanguageChoice choice;
    choice.reportLanguage = reportLanguage;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        const QString name = QLatin1String(spec->name);
        if (FileExists(ReportLanguageFilePath(commonFolder, *spec))) {
            choice.languages.append(
                {SeqFromLang(name), name, text.GuiStr(name), QLatin1String(spec->fileName)});
        } else {
            if (choice.reportLanguage == name)
                choice.reportLanguage = EnglishUSLanguage;
            if (name == EnglishUSLanguage)
                choice.englishMissing = true;
        }
    }
    std::stable_sort(choice.languages.begin(), choice.languages.end(),
                     [](const InstalledLanguage& a, const InstalledLanguage& b) {
                         return QString::localeAwareCompare(a.displayName, b.displayName) < 0;
                     });
    auto indexOf = [&](const QString& name) {
        for (int i = 0; i < choice.languages.size(); ++i) {
            if (choice.languages[i].name == name)
                return i;
        }
        return -1;
    };
    choice.selected = indexOf(choice.reportLanguage);
    // A name that matches no known language passes the loop above unchanged and is caught here.
    // With the English file missing too, the second search gives -1 again, so selected can stay -1
    // and must be tested before it indexes languages.
    if (choice.selected < 0) {
        choice.reportLanguage = EnglishUSLanguage;
        choice.selected = indexOf(EnglishUSLanguage);
    }
    return choice;
}

QStringList ReportLanguageNames(const ReportLanguageChoice& choice)
{
    QStringList names;
    for (const InstalledLanguage& language : choice.languages)
        names << language.name;
    return names;
}

void ShowEnglishLanguageMissing(Shell& shell, const TextLookup& text)
{
    shell.messageBox(text.GuiStr(QStringLiteral("English (US) language file is missing.")),
                     text.GuiStr(QStringLiteral("Installation error")), MessageButtons::OkCancel,
                     MessageIcon::Stop);
}

} // namespace rw
