/*
 * Maps a report language's name to its fixed row of file name, code page and flags, and builds
 * file paths from that row. The rows sit in one compile-time table, and a second table points into
 * it in the order used for lists and for names a person typed. Exact lookups fall back to the last
 * row, English (US), while the lookup of typed names returns null when nothing matches. Nothing
 * here changes at run time, so references and pointers to rows stay valid for the whole program.
 */
#include "report/language/LanguageFiles.h"

#include "i18n/LanguageTable.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <string_view>

namespace rw {

namespace {

using N = LanguageNotice;

// In the order in which a name is looked for; English (US) stands for every other name.
constexpr std::array<ReportLanguageSpec, 20> Specs{{
    {"Polish (Prototype)", "polski.txt", 1250, 238, false, N::Prototype, true, "pl-PL", "pol"},
    {"Czech", "cestina.txt", 1250, 238, false, N::Beta, true, "cs-CZ", "ces"},
    {"French", "francais.txt", 1252, 0, true, N::None, false, "fr-FR", "fra"},
    {"French (Belgium)", "francaisb.txt", 1252, 0, true, N::None, false, "fr-BE", "frab"},
    {"German", "deutsch.txt", 1252, 0, false, N::None, false, "de-DE", "deu"},
    {"Catalan", "catala.txt", 1252, 0, false, N::None, false, "ca-ES", "cat"},
    {"Spanish", "espanol.txt", 1252, 0, false, N::None, false, "es-ES", "esp"},
    {"Italian", "italiano.txt", 1252, 0, false, N::None, false, "it-IT", "ita"},
    {"Portuguese (Brazil)", "portuguesb.txt", 1252, 0, false, N::None, false, "pt-BR", "porb"},
    {"Portuguese (Europe)", "portugues.txt", 1252, 0, false, N::None, false, "pt-PT", "por"},
    {"Slovak", "slovencina.txt", 1250, 238, false, N::None, true, "sk-SK", "slo"},
    {"Swedish", "svenska.txt", 1252, 0, false, N::None, false, "sv-SE", "sve"},
    {"Finnish", "finnish.txt", 1252, 0, false, N::None, false, "fi-FI", "fin"},
    {"Danish", "dansk.txt", 1252, 0, false, N::None, false, "da-DK", "dan"},
    {"Norwegian", "norsk.txt", 1252, 0, false, N::None, false, "nb-NO", "nor"},
    {"Dutch", "nederlands.txt", 1252, 0, false, N::None, false, "nl-NL", "ned"},
    {"English (UK)", "english_uk.txt", 1252, 0, false, N::None, false, "en-GB", "eng"},
    {"Development", "devlang.txt", 1252, 0, false, N::None, false, "", "dev"},
    {"Custom", "custom.txt", 1252, 0, false, N::None, false, "", "cus"},
    {"English (US)", "english_us.txt", 1252, 0, false, N::None, false, "en-US", "eng"},
}};

// Runs at compile time to fill ListOrder. A name there that matches no row still compiles and
// yields the English (US) row, so the spelling must equal the one in Specs.
constexpr const ReportLanguageSpec& spec(std::string_view name)
{
    for (const ReportLanguageSpec& entry : Specs) {
        if (std::string_view(entry.name) == name)
            return entry;
    }
    // Three functions rely on English (US) being the last row, so a new language goes above it.
    return Specs.back();
}

// The size is written out: with fewer entries than 20 the rest would be null pointers, which the
// loops over this list dereference.
constexpr std::array<const ReportLanguageSpec*, 20> ListOrder{
    &spec("Danish"),
    &spec("Catalan"),
    &spec("Czech"),
    &spec("Dutch"),
    &spec("German"),
    &spec("English (US)"),
    &spec("English (UK)"),
    &spec("Finnish"),
    &spec("French"),
    &spec("French (Belgium)"),
    &spec("Italian"),
    &spec("Norwegian"),
    &spec("Polish (Prototype)"),
    &spec("Portuguese (Europe)"),
    &spec("Portuguese (Brazil)"),
    &spec("Slovak"),
    &spec("Spanish"),
    &spec("Swedish"),
    &spec("Custom"),
    &spec("Development"),
};

// Each language's name in the language itself, by its English name.
constexpr struct {
    // Must equal the name in Specs, with "(Prototype)" where it has one; otherwise the lookup
    // falls back to the English name.
    const char* name;
    const char16_t* ownName;
} OwnNames[] = {
    {"German", u"Deutsch"},
    {"Danish", u"Dansk"},
    {"Catalan", u"Catal\u00E0"},
    {"Czech", u"\u010Ce\u0161tina"},
    {"Dutch", u"Nederlands"},
    {"Finnish", u"Suomi"},
    {"French", u"Fran\u00E7ais"},
    {"French (Belgium)", u"Fran\u00E7ais (Belgique)"},
    {"Italian", u"Italiano"},
    {"Norwegian", u"Norsk"},
    {"Portuguese (Europe)", u"Portugu\u00EAs"},
    {"Portuguese (Brazil)", u"Portugu\u00EAs (Brasil)"},
    {"Spanish", u"Espa\u00F1ol"},
    {"Swedish", u"Svenska"},
    {"Polish (Prototype)", u"Polski"},
    {"Slovak", u"Sloven\u010Dina"},
};

// A name as FindReportLanguage compares it: folded case, no accents, no "(Prototype)".
QString comparable(const QString& name)
{
    // Trimming comes first, so that blanks typed around the name do not count.
    QString folded = name.trimmed();
    folded.remove(QLatin1String(" (Prototype)"), Qt::CaseInsensitive);
    // Decomposition splits an accented letter into its base letter and a combining mark, and the
    // next step drops the marks: "Čeština" becomes "Cestina" and, after case folding, "cestina".
    // Without it the letter would be one character and keep its accent.
    folded = folded.normalized(QString::NormalizationForm_D);
    folded.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return folded.toCaseFolded();
}

} // namespace

QString ReportLanguageOwnName(const ReportLanguageSpec& spec)
{
    for (const auto& entry : OwnNames) {
        // The string_view makes this a comparison of characters; two plain char pointers would
        // compare by address.
        if (std::string_view(entry.name) == spec.name)
            return QString::fromUtf16(entry.ownName);
    }
    return QString::fromLatin1(spec.name);
}

const ReportLanguageSpec* FindReportLanguage(QStringView typed)
{
    const QString wanted = comparable(typed.toString());
    // Blank input names no language.
    if (wanted.isEmpty())
        return nullptr;
    // Whole names are compared, so "francais" finds French and "francais (belgique)" finds French
    // (Belgium). Both sides go through comparable(), which is why a stored "Polish (Prototype)"
    // answers to "polish".
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        if (comparable(QString::fromLatin1(spec->name)) == wanted ||
            comparable(ReportLanguageOwnName(*spec)) == wanted)
            return spec;
    }
    return nullptr;
}

QString ReportLanguageNamesForUse(const QString& commonFolder)
{
    QStringList names;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        // An empty folder skips the file check and names all the languages.
        if (!commonFolder.isEmpty() &&
            !QFileInfo(ReportLanguageFilePath(commonFolder, *spec)).isFile())
            continue;
        const QString english = QString::fromLatin1(spec->name);
        const QString own = ReportLanguageOwnName(*spec);
        // A language whose own name equals the English one appears once, as "Custom"; others
        // appear as "German or Deutsch".
        names << (own == english ? english : english + QStringLiteral(" or ") + own);
    }
    return names.join(QStringLiteral(", "));
}

const ReportLanguageSpec& ReportLanguageSpecFor(QStringView name)
{
    for (const ReportLanguageSpec& entry : Specs) {
        // Case, accents and blanks all count here, unlike in FindReportLanguage: "german" gets
        // English (US).
        if (name == QLatin1String(entry.name))
            return entry;
    }
    return Specs.back();
}

const ReportLanguageSpec& EnglishUSLanguageSpec()
{
    return Specs.back();
}

QString ReportLanguageFolder(const QString& commonFolder)
{
    return LanguagesFolder(commonFolder, QStringLiteral("Reports"));
}

QString ReportLanguageFilePath(const QString& commonFolder, const ReportLanguageSpec& spec)
{
    return ReportLanguageFolder(commonFolder) + QLatin1String(spec.fileName);
}

QString PossessiveCompanionPath(const QString& languageFilePath)
{
    // Four is the length of ".txt": "polski.txt" gives "polski_poss.txt". A path with another
    // ending keeps it and gets the suffix behind it.
    QString path = languageFilePath;
    if (path.endsWith(QLatin1String(".txt")))
        path.chop(4);
    return path + QStringLiteral("_poss.txt");
}

std::span<const ReportLanguageSpec* const> ReportLanguagesInListOrder()
{
    // The span views a static table, so callers may keep it and the pointers in it.
    return ListOrder;
}

} // namespace rw
