/*
 * Reads a report language's phrase file into tables, completes them from the English (US) file,
 * adjusts punctuation and hands them to the phrases object. LoadLangTexts drives the steps, and
 * their order matters: parsing records which entries were given, filling uses that record, and
 * settling works on the filled texts. Possessive forms come last, from a companion file. Problems
 * in a file do not stop the load; they are gathered into one notice per file path for the life of
 * the loader. The message about beta and prototype languages is separate and is remembered in the
 * registry.
 */
#include "report/language/LanguageLoader.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/Shell.h"
#include "core/Strings.h"
#include "core/TextLookup.h"
#include "platform/Registry.h"
#include "report/language/GenderAlternatives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace rw {

namespace {

constexpr char16_t NoBreakSpace = 0x00A0;
// Takes the place of the full stop that ends an era phrase; see SettleLoadedTables.
constexpr char16_t TerminalFullStop = 16;
// Stands directly behind the word in each stored possessive entry.
constexpr char16_t PossessiveMarker = 8;
constexpr int MaxNamedProblems = 30;

// With the section name below, the registry place of the "already warned" marks. Under another
// name the old marks are not found and the messages appear again.
const QString ReportProgram = QStringLiteral("Rootpress");
const QString ReportSection = QStringLiteral("RTPS");

// A whole number written with digits only (and an optional minus), of any length.
bool wholeNumber(QStringView text, int& value)
{
    // At most nine digits pass, so the largest value is 999999999, which fits an int and toInt
    // cannot overflow. A lone "-" fails, and value is left untouched on failure.
    const QStringView digits = text.startsWith(u'-') ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 9)
        return false;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    value = text.toInt();
    return true;
}

// Underscores become blanks only here, after the line was trimmed, so an underscore at the end of
// a line survives as a blank.
QString phraseText(QStringView raw)
{
    QString text = raw.toString();
    text.replace(u'_', u' ');
    text.replace(QStringLiteral("{"), GenderOpen);
    return text;
}

// Stores one tagged line; false when the line breaks the grammar.
bool storeLine(ParsedLanguageFile& parsed, QStringView tag, QStringView raw)
{
    // The forms are tried in a fixed order: number, substitution, ordinal, phrase tag. A tag that
    // starts with "Ordinal" or "SUB_OF_" therefore never reaches the phrase lookup.
    LanguageTables& tables = parsed.tables;
    int number = 0;
    if (wholeNumber(tag, number)) {
        // The number is the index into the table, so it must be checked before the write.
        if (number < 0 || number >= LangNumberCount)
            return false;
        tables.numbers[number] = phraseText(raw);
        parsed.numbers.set(number);
        return true;
    }
    // The count is checked for being a number and then dropped; the list grows with each "SUB_OF_"
    // line instead.
    if (tag == u"OF_SUBSTITUTIONS")
        return wholeNumber(TrimBlanks(raw), number) && number >= 0;
    if (tag.startsWith(u"SUB_OF_")) {
        // The text has the form "x=y*z" and is stored in the order y, x, z. With the equals sign
        // at 1 and the star at 3, mid(2, 1) is "y", first(1) is "x" and mid(4) is "z". The star is
        // looked for behind the equals sign, so one before it does not count.
        const QString text = phraseText(raw);
        const qsizetype equals = text.indexOf(u'=');
        const qsizetype star = equals < 0 ? -1 : text.indexOf(u'*', equals + 1);
        if (star < 0)
            return false;
        tables.substitutions.append(
            {text.mid(equals + 1, star - equals - 1), text.first(equals), text.mid(star + 1)});
        return true;
    }
    if (tag.startsWith(u"Ordinal")) {
        // Seven is the length of "Ordinal", so "Ordinal12" gives index 12.
        if (!wholeNumber(tag.sliced(7), number) || number < 0 || number >= LangOrdinalCount)
            return false;
        tables.ordinals[number] = phraseText(raw);
        parsed.ordinals.set(number);
        return true;
    }
    const int index = FindPhraseTag(tag);
    // An unknown tag is neither stored nor reported, and the line still counts as understood. A
    // known tag given again overwrites the earlier text and is listed once, however often it
    // recurs.
    if (index >= 0) {
        if (parsed.phrases.test(index) && !parsed.repeated.contains(tag))
            parsed.repeated.append(tag.toString());
        tables.texts[index] = phraseText(raw);
        parsed.phrases.set(index);
    }
    return true;
}

// The code page of a file without a byte-order mark: UTF-8 when its bytes are UTF-8 (as a Linux
// editor saves the file), else the Windows code page of its language.
CodePage AnsiReading(const QString& path, int codePage)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Stateless makes a character cut off at the end of the data an error; otherwise the
        // decoder would keep it waiting for more input. Plain ASCII passes as UTF-8, with the same
        // text as in a Windows code page.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(file.readAll());
        if (!utf8.hasError())
            return CodePage(QStringLiteral("UTF-8"));
    }
    // Also reached when the file cannot be opened.
    return CodePage(QStringLiteral("windows-%1").arg(codePage));
}

QString lineForNotice(int number, QStringView line)
{
    constexpr int Shown = 60;
    QString shown = line.size() > Shown ? line.first(Shown).toString() + QStringLiteral("...")
                                        : line.toString();
    // The number is filled in first, so a "%1" or "%2" inside the quoted line is not taken for a
    // place marker.
    return QStringLiteral("%1: %2").arg(number).arg(shown);
}

} // namespace

ParsedLanguageFile ParseLanguageLines(const QStringList& lines)
{
    ParsedLanguageFile parsed;
    int lineNumber = 0;
    for (const QString& line : lines) {
        // Counts comments and empty lines too, so the number in a notice is the one an editor
        // shows.
        ++lineNumber;
        const QStringView trimmed = TrimBlanks(line);
        if (trimmed.isEmpty() || trimmed.startsWith(u'!'))
            continue;
        // Only the first colon separates, so a phrase may contain colons. A line without one is
        // passed over and not reported.
        const qsizetype colon = trimmed.indexOf(u':');
        if (colon < 0)
            continue;
        if (!storeLine(parsed, trimmed.first(colon), trimmed.sliced(colon + 1)))
            parsed.badLines.append(lineForNotice(lineNumber, trimmed));
    }
    return parsed;
}

// Must run after the English phrases are filled in, so that they are adjusted too, and only once
// per set of tables: a second run would put another no-break space before each French separator.
void SettleLoadedTables(LanguageTables& tables, const ReportLanguageSpec& spec,
                        std::uint32_t systemCodePage)
{
    for (Phrase::Tag era : {Phrase::ERA_BC, Phrase::ERA_AD, Phrase::ERA_BCE, Phrase::ERA_CE}) {
        QString& text = tables.texts[era];
        // Only the last stop changes: "B.C." keeps the one after "B".
        if (text.endsWith(u'.'))
            text.back() = QChar(TerminalFullStop);
    }
    // The first character opens and the last closes, so a single character serves as both.
    // Characters between them are ignored, and an empty phrase leaves both marks empty.
    const QString& marks = tables.texts[Phrase::QUOTEMARKS];
    tables.openQuote = marks.isEmpty() ? QString() : marks.first(1);
    tables.closeQuote = marks.isEmpty() ? QString() : marks.last(1);
    QString& knownAs = tables.texts[Phrase::WAS_GENERALLY_KNOWN_AS];
    const QString space = QStringLiteral(" ");
    const QString noBreak{QChar(NoBreakSpace)};
    if (spec.frenchSeparators) {
        for (QString& separator : tables.separators)
            separator.prepend(noBreak);
        // The replacements in the phrase come before the marks get their own no-break space, since
        // they search for the bare mark beside a plain blank. An empty mark is skipped, or every
        // blank in the phrase would match.
        if (!tables.openQuote.isEmpty())
            knownAs.replace(tables.openQuote + space, tables.openQuote + noBreak);
        if (!tables.closeQuote.isEmpty())
            knownAs.replace(space + tables.closeQuote, noBreak + tables.closeQuote);
        tables.openQuote += noBreak;
        tables.closeQuote.prepend(noBreak);
    }
    if (systemCodePage == 932 || systemCodePage == 936 || systemCodePage == 949 ||
        systemCodePage == 950) {
        // Comes after the French step, so a French mark is found together with its no-break space,
        // and both give way to one plain double quote.
        for (const QString& mark : {tables.openQuote, tables.closeQuote}) {
            if (!mark.isEmpty())
                knownAs.replace(mark, QStringLiteral("\""));
        }
        tables.openQuote = tables.closeQuote = QStringLiteral("\"");
    }
}

LanguageLoader::LanguageLoader(ReportProgramError& reporter, LanguageLoadServices services)
    : reporter_(reporter), services_(std::move(services))
{
}

QString LanguageLoader::GuiStr(const QString& english) const
{
    // Without a text service the English wording is shown as it is.
    return services_.text ? services_.text->GuiStr(english) : english;
}

QStringList LanguageLoader::readLines(const QString& path, int codePage)
{
    // The encoding is decided for each file by itself, so a UTF-8 language file may have a
    // companion in a Windows code page.
    return ReadFromFile(reporter_, path, true, nullptr, AnsiReading(path, codePage));
}

void LanguageLoader::LoadLangTexts(ReportPhrases& phrases)
{
    const QString language = phrases.reportLanguage();
    // An unknown language name gets the English (US) row, but the tables are still handed over
    // under the name that was asked for.
    const ReportLanguageSpec& spec = ReportLanguageSpecFor(language);
    if (spec.notice != LanguageNotice::None && services_.registry && services_.shell &&
        services_.text)
        CheckLangBeta(language, spec.notice, *services_.registry, *services_.shell,
                      *services_.text);

    const QString path = ReportLanguageFilePath(services_.commonFolder, spec);
    // A language whose file is gone (named by an edited settings file, or removed since the
    // list was made) reports in English (US) instead of stopping the report with an error.
    const bool fileFound = FileExists(path);
    // A missing file is parsed as no lines, which leaves every entry ungiven, and fillFromEnglish
    // then supplies them.
    ParsedLanguageFile parsed =
        ParseLanguageLines(fileFound ? readLines(path, spec.codePage) : QStringList());
    // Must come before fillFromEnglish: it marks the path as noticed, which keeps noticeProblems
    // from listing every phrase of the absent file.
    if (!fileFound)
        noticeMissingFile(path);
    // Set before the possessives are read, since readPossessives takes the code page from the
    // tables.
    parsed.tables.codePage = spec.codePage;
    parsed.tables.charSet = spec.charSet;
    fillFromEnglish(parsed, path);
    SettleLoadedTables(parsed.tables, spec, services_.systemCodePage);
    if (spec.possessiveCompanion)
        readPossessives(parsed.tables, path);
    // The tables are moved out, so parsed.tables must not be used after this.
    phrases.setTables(std::move(parsed.tables), language);
}

void LanguageLoader::noticeMissingFile(const QString& languageFile)
{
    // The set is shared with noticeProblems: a path gets one notice of either kind.
    if (noticed_.contains(languageFile))
        return;
    noticed_.insert(languageFile);
    tell(GuiStr(QStringLiteral("The report language file was not found:")) + QStringLiteral("\n") +
         QDir::toNativeSeparators(languageFile) + QStringLiteral("\n\n") +
         GuiStr(QStringLiteral("The report is written with the phrases of English (US).")));
}

void LanguageLoader::tell(const QString& text)
{
    // The callback wins over the message box; with neither, the text is dropped.
    if (services_.notice)
        services_.notice(text);
    else if (services_.shell)
        services_.shell->messageBox(text, GuiStr(QStringLiteral("Report language")),
                                    MessageButtons::Ok, MessageIcon::Information);
}

// Fills what the file lacks from the English (US) file, and tells of it once.
void LanguageLoader::fillFromEnglish(ParsedLanguageFile& parsed, const QString& languageFile)
{
    QStringList missing;
    for (int tag = 0; tag < PhraseTagCount; ++tag) {
        // Reserved and optional tags may be absent without being named as missing.
        if (!parsed.phrases.test(tag) && !IsReservedPhraseTag(tag) && !IsOptionalPhraseTag(tag))
            missing.append(QLatin1String(PhraseTagName(tag)));
    }
    for (int n = 0; n < LangNumberCount; ++n) {
        if (!parsed.numbers.test(n))
            missing.append(QString::number(n));
    }
    for (int n = 0; n < LangOrdinalCount; ++n) {
        if (!parsed.ordinals.test(n))
            missing.append(QStringLiteral("Ordinal%1").arg(n));
    }
    // A complete file without problems ends here, and the English file is not read.
    if (missing.isEmpty() && parsed.badLines.isEmpty() && parsed.repeated.isEmpty())
        return;
    const QString englishFile =
        ReportLanguageFilePath(services_.commonFolder, EnglishUSLanguageSpec());
    // The English file cannot fill its own gaps, so it is not read a second time. When it is
    // absent, the missing entries stay empty.
    if (!missing.isEmpty() && QFileInfo(englishFile) != QFileInfo(languageFile) &&
        FileExists(englishFile)) {
        const ParsedLanguageFile english =
            ParseLanguageLines(readLines(englishFile, EnglishUSLanguageSpec().codePage));
        LanguageTables& tables = parsed.tables;
        for (int tag = 0; tag < PhraseTagCount; ++tag) {
            // Optional tags stay empty, because their absence is the language's own choice;
            // reserved ones are copied although they are not named as missing.
            if (!parsed.phrases.test(tag) && !IsOptionalPhraseTag(tag))
                tables.texts[tag] = english.tables.texts[tag];
        }
        for (int n = 0; n < LangNumberCount; ++n) {
            if (!parsed.numbers.test(n))
                tables.numbers[n] = english.tables.numbers[n];
        }
        for (int n = 0; n < LangOrdinalCount; ++n) {
            if (!parsed.ordinals.test(n))
                tables.ordinals[n] = english.tables.ordinals[n];
        }
    }
    // The list was made before the filling, so it still names what the file itself lacked.
    noticeProblems(languageFile, missing, parsed);
}

void LanguageLoader::noticeProblems(const QString& languageFile, const QStringList& missing,
                                    const ParsedLanguageFile& parsed)
{
    if (noticed_.contains(languageFile))
        return;
    noticed_.insert(languageFile);
    auto named = [&](const QStringList& items) {
        // With 34 items, the first 30 are named and "and 4 more" follows.
        QStringList shown = items.mid(0, MaxNamedProblems);
        if (items.size() > MaxNamedProblems)
            shown.append(
                GuiStr(QStringLiteral("and %1 more")).arg(items.size() - MaxNamedProblems));
        return shown.join(QStringLiteral(", "));
    };
    QString text = GuiStr(QStringLiteral("Report language file")) + QStringLiteral(" ") +
                   QFileInfo(languageFile).fileName() + QStringLiteral(":");
    if (!missing.isEmpty())
        text +=
            QStringLiteral("\n\n") +
            GuiStr(QStringLiteral("These phrases are missing and are taken from English (US):")) +
            QStringLiteral("\n") + named(missing);
    if (!parsed.repeated.isEmpty())
        text += QStringLiteral("\n\n") +
                GuiStr(QStringLiteral("These phrases are given twice; the later line is used:")) +
                QStringLiteral("\n") + named(parsed.repeated);
    if (!parsed.badLines.isEmpty())
        text += QStringLiteral("\n\n") +
                GuiStr(QStringLiteral("These lines were not understood and are left out:")) +
                QStringLiteral("\n") + named(parsed.badLines);
    tell(text);
}

// The possessive forms of Czech, Slovak and Polish: lines "any:word=form", the part before the
// colon unused; a line without "=" is passed over.
void LanguageLoader::readPossessives(LanguageTables& tables, const QString& languageFile)
{
    // The companion is optional: without it the list of possessives stays as it is and nothing is
    // reported.
    const QString path = PossessiveCompanionPath(languageFile);
    if (!FileExists(path))
        return;
    for (const QString& line : readLines(path, tables.codePage)) {
        if (TrimBlanks(line).isEmpty())
            continue;
        const qsizetype colon = line.indexOf(u':');
        // A line without a colon is taken whole, so "x:ab=cd" and "ab=cd" give the same entry.
        const QString entry = colon < 0 ? line : line.mid(colon + 1);
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            continue;
        // The marker is added to the word only, not to the form. The text does not go through
        // phraseText, so underscores stay underscores here.
        tables.possessives.append(
            {entry.first(equals) + QChar(PossessiveMarker), entry.mid(equals + 1)});
    }
}

void CheckLangBeta(const QString& language, LanguageNotice level, Registry& registry, Shell& shell,
                   const TextLookup& text)
{
    // Any level other than Beta is treated as a prototype, so the caller must filter out None, as
    // LoadLangTexts does.
    const bool beta = level == LanguageNotice::Beta;
    QString shortName = language;
    // The suffix is searched for in its translated form and goes only where the name contains that
    // wording: with English texts, "Polish (Prototype)" becomes "Polish". "Czech" has no suffix
    // and stays.
    shortName.remove(QStringLiteral(" ") +
                     text.GuiStr(beta ? QStringLiteral("(Beta)") : QStringLiteral("(Prototype)")));
    // Gives "Beta Warned - Czech" or "Proto Warned - Polish", so each language is remembered
    // separately, and one that moves from prototype to beta is announced again.
    const QString valueName =
        (beta ? QStringLiteral("Beta Warned - ") : QStringLiteral("Proto Warned - ")) + shortName;
    // Any text in the value counts as warned, not just "YES".
    if (!registry.value(ReportProgram, ReportSection, valueName).isEmpty())
        return;
    // Written before the box opens, so the message counts as shown from here on.
    registry.setValue(ReportProgram, ReportSection, valueName, QStringLiteral("YES"));
    const QString quote = QStringLiteral("\"");
    // The sentence is joined before GuiStr gets it, so the quotation marks belong to the text that
    // is looked up.
    const QString tail =
        text.GuiStr(QStringLiteral("please contact the email address in the ") + quote +
                    QStringLiteral("About") + quote + QStringLiteral(" window.")) +
        QStringLiteral("\n\n") + text.GuiStr(QStringLiteral("This message will not appear again."));
    QString message;
    QString title;
    if (beta) {
        // Each piece is translated by itself around the language name, so changing the English
        // wording of a piece changes the text it is looked up by.
        message = text.GuiStr(QStringLiteral("The translation of reports to ")) + shortName +
                  QStringLiteral(" ") + text.GuiStr(QStringLiteral("is currently in beta test.")) +
                  QStringLiteral("\n\n") +
                  text.GuiStr(QStringLiteral(
                      "If you wish to participate in finalizing this translation,")) +
                  QStringLiteral("\n") + tail;
        title = text.GuiStr(QStringLiteral("NOTE: ")) + shortName + QStringLiteral(" ") +
                text.GuiStr(QStringLiteral("is in ")) + quote +
                text.GuiStr(QStringLiteral("Beta Test")) + quote;
    } else {
        message =
            text.GuiStr(QStringLiteral("The capability to translate reports to ")) + shortName +
            QStringLiteral(" ") + text.GuiStr(QStringLiteral("is currently a prototype.")) +
            QStringLiteral("\n\n") +
            text.GuiStr(
                QStringLiteral("If you wish to participate in correcting this translation,")) +
            QStringLiteral("\n") + tail;
        title = text.GuiStr(QStringLiteral("NOTE: ")) + shortName + QStringLiteral(" ") +
                text.GuiStr(QStringLiteral("is a prototype"));
    }
    shell.messageBox(message, title, MessageButtons::Ok, MessageIcon::Information);
}

} // namespace rw
