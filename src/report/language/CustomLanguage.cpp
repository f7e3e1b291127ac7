/*
 * Runs a report in a language the user has written, by changing the shared ReportPhrases for one
 * report and undoing it afterwards. ReportLanguageRun's constructor reads the base language and
 * the replacement pairs, then saves and overwrites the English phrases the options affect; its
 * destructor writes the saved values back. It keeps a reference to the phrases, so they must
 * outlive it. A missing file is no error: it gives English (US) or an empty list without a read.
 */
#include "report/language/CustomLanguage.h"

#include "core/FileRoutines.h"
#include "i18n/LanguageTable.h"
#include "report/language/LanguageFiles.h"
#include "report/language/ReportPhrases.h"

namespace rw {

namespace {

QString customFile(const QString& commonFolder, const char* name)
{
    return ReportLanguageFolder(commonFolder) + QLatin1String(name);
}

} // namespace

QString CustomBaseLanguage(const QString& code)
{
    // The place in this list, counted from 1, is the number handed to LangFromSeq ("GERMAN" is 3),
    // so the order must match that function's numbering.
    static constexpr const char* Codes[] = {
        "ENGLISH_US", "ENGLISH_UK",   "GERMAN",  "DANISH",   "CATALAN", "CZECH",
        "DUTCH",      "FINNISH",      "FRENCH",  "FRENCH_B", "ITALIAN", "NORWEGIAN",
        "PORTUGUESE", "PORTUGUESE_B", "SPANISH", "SWEDISH",  "POLISH",  "SLOVAK",
    };
    QString cleaned = code;
    // Quotes go before the trim, so that blanks inside them are trimmed too.
    cleaned.remove(u'"');
    cleaned = cleaned.trimmed();
    for (int seq = 1; seq <= int(std::size(Codes)); ++seq) {
        if (cleaned == QLatin1String(Codes[seq - 1]))
            return LangFromSeq(seq);
    }
    return EnglishUSLanguage;
}

QString GetCustLangRef(ReportProgramError& reporter, const QString& commonFolder)
{
    const QString path = customFile(commonFolder, "custombase.txt");
    if (!FileExists(path))
        return EnglishUSLanguage;
    const QStringList lines = ReadFromFile(reporter, path, false);
    // A byte order mark left at the front is not a blank, so trimming would keep it and the exact
    // comparison would fail.
    QString first = lines.isEmpty() ? QString() : lines.first();
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1);
    return CustomBaseLanguage(first);
}

QList<CustomReplacement> ParseCustomReplacements(const QStringList& lines)
{
    QList<CustomReplacement> pairs;
    for (const QString& line : lines) {
        const qsizetype tilde = line.indexOf(u'~');
        // "a~b~c" searches "a" and writes "b~c"; "a~" deletes "a".
        if (tilde >= 0)
            pairs.append({line.first(tilde), line.mid(tilde + 1)});
    }
    return pairs;
}

QList<CustomReplacement> GetCustLangRepl(ReportProgramError& reporter, const QString& commonFolder)
{
    const QString path = customFile(commonFolder, "customrepl.txt");
    if (!FileExists(path))
        return {};
    return ParseCustomReplacements(ReadFromFile(reporter, path, false));
}

QString CustomReplace(QString text, const QList<CustomReplacement>& replacements)
{
    for (const CustomReplacement& pair : replacements) {
        // Replacing an empty search text would insert the replacement around every character.
        if (!pair.search.isEmpty() && text.contains(pair.search))
            text.replace(pair.search, pair.replacement);
    }
    return text;
}

ReportLanguageRun::ReportLanguageRun(ReportPhrases& phrases, ReportProgramError& reporter,
                                     const QString& commonFolder,
                                     const EnglishPhraseChoices& english)
    : phrases_(phrases)
{
    if (phrases.reportLanguage() == CustomLanguage) {
        phrases.setReportLanguage(GetCustLangRef(reporter, commonFolder));
        customActive_ = true;
        replacements_ = GetCustLangRepl(reporter, commonFolder);
    }
    // Asked only after the switch above, so that a Custom language based on English gets the
    // user's choices too.
    if (!phrases.rules().is(Grammar::English))
        return;
    // For any other value the saved phrase stays unset, which tells the destructor to leave this
    // phrase alone.
    if (english.possessiveForm == 1 || english.possessiveForm == 2) {
        loadedPossessiveAlt_ = phrases.text(Phrase::NAME_POSSESSIVE_PREF_ALT);
        phrases.setText(Phrase::NAME_POSSESSIVE_PREF_ALT,
                        english.possessiveForm == 1 ? QStringLiteral("'") : QString());
    }
    loadedGreatLimit_ = phrases.text(Phrase::GREAT_GREAT_LIMIT);
    phrases.setText(Phrase::GREAT_GREAT_LIMIT, QString::number(english.greatGreatLimit));
}

ReportLanguageRun::~ReportLanguageRun()
{
    // Tests whether a value was saved, not whether it has text, so a phrase that was loaded empty
    // is put back as well.
    if (loadedPossessiveAlt_)
        phrases_.setText(Phrase::NAME_POSSESSIVE_PREF_ALT, *loadedPossessiveAlt_);
    if (loadedGreatLimit_)
        phrases_.setText(Phrase::GREAT_GREAT_LIMIT, *loadedGreatLimit_);
    if (customActive_)
        phrases_.setReportLanguage(CustomLanguage);
}

} // namespace rw
