/*
 * Derives the run's Windows code page and locale identifier from the POSIX locale variables. A
 * locale name becomes an identifier through ICU, and the script and language behind that
 * identifier pick a code page. GetLocale then decodes a few fixed bytes in the ANSI page and
 * accepts an identifier only if its own page can encode the result. AdoptSystemLocale runs this
 * chain and keeps the outcome for the process, so it has to come before code that relies on
 * SystemLocaleId.
 */
#include "gedcom/charset/Locale.h"

#include "core/ProgramError.h"

#include <QByteArray>

#include <unicode/uloc.h>

#include <algorithm>
#include <initializer_list>

namespace rw {

namespace {

// The six bytes of the upper half of a code page whose characters must survive the trip.
constexpr char LocaleTestBytes[] = {char(225), char(133), char(224),
                                    char(216), char(129), char(166)};

constexpr std::uint32_t EnglishUnitedStates = 1033;

// Handed out by reference for both reading and writing, without a lock, so adoption belongs before
// any threads that ask for the identifier.
std::uint32_t& adoptedLocaleId()
{
    static std::uint32_t id = EnglishUnitedStates;
    return id;
}

QString localeNameOf(std::uint32_t localeId)
{
    if (localeId == 0)
        return {};
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(localeId, name, sizeof name, &status);
    // ICU reports a name that exactly fills the buffer as a warning, which U_FAILURE does not
    // catch. Without the second test, fromLatin1 would read on past an unterminated array.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return QString::fromLatin1(name);
}

// The locale with its most likely script and region filled in ("sr_CS" gives "sr_Cyrl_CS").
QString likelyScript(const QString& localeName)
{
    char full[ULOC_FULLNAME_CAPACITY] = {};
    char script[ULOC_SCRIPT_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(localeName.toLatin1().constData(), full, sizeof full, &status);
    // ICU calls return at once when status already holds a failure, so the one check at the end
    // covers both calls.
    uloc_getScript(full, script, sizeof script, &status);
    return U_SUCCESS(status) ? QString::fromLatin1(script) : QString();
}

QString languageOf(const QString& localeName)
{
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(localeName.toLatin1().constData(), language, sizeof language, &status);
    return U_SUCCESS(status) ? QString::fromLatin1(language) : QString();
}

bool isOneOf(const QString& language, std::initializer_list<QStringView> languages)
{
    return std::find(languages.begin(), languages.end(), QStringView(language)) != languages.end();
}

// Windows' ANSI code page of a Latin-script language.
std::uint32_t latinCodePage(const QString& language)
{
    // Serbian here, and Azeri and Uzbek below, arrive only when their script resolves to Latin;
    // their Cyrillic forms get 1251 from the script table.
    if (isOneOf(language,
                {u"cs", u"hu", u"pl", u"ro", u"hr", u"sk", u"sl", u"sq", u"bs", u"sr", u"tk"}))
        return 1250;
    if (isOneOf(language, {u"tr", u"az", u"uz"}))
        return 1254;
    if (isOneOf(language, {u"et", u"lv", u"lt"}))
        return 1257;
    if (language == u"vi")
        return 1258;
    return 1252;
}

// Whether the test text comes back unchanged from the ANSI code page of localeId.
bool survivesCodePageOf(std::uint32_t localeId, const QString& testText)
{
    const std::uint32_t codePage = GetCodePageForLocale(localeId);
    if (codePage == 0)
        return false;
    const CodePage page(CodePageName(codePage));
    return page.canEncode(testText);
}

} // namespace

SystemLocale SystemLocale::fromEnvironment(const QString& ansiCodePage)
{
    QString name;
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        // A variable that is set but empty counts as unset, and the search goes on to the next. If
        // all three are empty, LocaleIdForName answers 1033.
        name = QString::fromLocal8Bit(qgetenv(variable));
        if (!name.isEmpty())
            break;
    }
    SystemLocale system;
    system.defaultLocaleId = LocaleIdForName(name);
    system.defaultLangId = system.defaultLocaleId & 0xFFFF;
    system.ansiCodePage = ansiCodePage;
    return system;
}

QString GetLocale(const SystemLocale& system)
{
    const CodePage ansi(system.ansiCodePage);
    if (!ansi.isValid())
        throw ProgramError(InvalidArgumentError,
                           QStringLiteral("Unknown code page: %1").arg(system.ansiCodePage));
    if (system.defaultLocaleId == 0)
        throw ProgramError(InternalError, QStringLiteral("The system names no default locale."));

    // The same bytes give different characters in each page: 225 is "á" in windows-1252 but "б" in
    // windows-1251, which a locale with page 1252 cannot encode.
    const QString testText = ansi.toUnicode(QByteArray(LocaleTestBytes, sizeof LocaleTestBytes));
    std::uint32_t locale = system.defaultLocaleId;
    if (!survivesCodePageOf(locale, testText)) {
        // For 4105 (0x1009) the mask leaves 9, English without a country; 2057 (0x0809) stays as
        // it is.
        locale = system.defaultLangId & 0xFFF;
        if (!survivesCodePageOf(locale, testText))
            locale = EnglishUnitedStates;
    }
    return QString::number(locale);
}

AdoptedLocale AdoptSystemLocale(const SystemLocale& system)
{
    SystemLocale adopted = system;
    const std::uint32_t codePage = GetCodePageForLocale(system.defaultLocaleId);
    const QString name = codePage != 0 ? CodePageName(codePage) : QString();
    adopted.ansiCodePage =
        CodePage(name).isValid() ? name : QString::fromLatin1(DefaultAnsiCodePage);
    // Set before the locale is worked out, so the page stays adopted even when GetLocale throws
    // and only the identifier falls back to 1033.
    SetAnsiCodePageName(adopted.ansiCodePage);
    AdoptedLocale result;
    result.ansiCodePage = adopted.ansiCodePage;
    try {
        result.localeId = GetLocale(adopted).toUInt();
    } catch (const ProgramError&) {
        result.localeId = EnglishUnitedStates; // the environment names no locale we know
    }
    adoptedLocaleId() = result.localeId;
    return result;
}

std::uint32_t SystemLocaleId()
{
    return adoptedLocaleId();
}

// The script decides first, and the language counts only for Latin: 1049 is Cyrillic and gives
// 1251, while 1045 is Latin and Polish and gives 1250.
std::uint32_t GetCodePageForLocale(std::uint32_t localeId)
{
    const QString name = localeNameOf(localeId);
    if (name.isEmpty())
        return 0;
    const QString script = likelyScript(name);
    if (script == u"Latn")
        return latinCodePage(languageOf(name));
    static const struct {
        const char16_t* script;
        std::uint32_t codePage;
    } byScript[] = {
        {u"Cyrl", 1251}, {u"Grek", 1253}, {u"Hebr", 1255}, {u"Arab", 1256}, {u"Thai", 874},
        {u"Jpan", 932},  {u"Hans", 936},  {u"Kore", 949},  {u"Hant", 950},
    };
    for (const auto& entry : byScript) {
        if (script == entry.script)
            return entry.codePage;
    }
    return 0; // written in Unicode only, as Windows has it for Hindi, Armenian, Georgian ...
}

QString CodePageName(std::uint32_t codePage)
{
    return QStringLiteral("windows-%1").arg(codePage);
}

std::uint32_t LocaleIdForName(const QString& localeName)
{
    // Cuts off the charset and then any modifier, so "C.UTF-8" is recognised as "C" and
    // "de_DE@euro" is looked up as "de_DE".
    QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return EnglishUnitedStates;
    return uloc_getLCID(name.toLatin1().constData());
}

} // namespace rw
