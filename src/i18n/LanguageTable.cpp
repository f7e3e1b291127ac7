/*
 * Answers questions about the interface languages from one constant table and finds the installed
 * ones on disk. Lookups scan the table by number or exact name, and an unknown one ends in the
 * fallback its function chooses. InstalledInterfaceLanguages joins the parts: it builds the
 * folder, turns numbers into names and names into base names, tests for both files, and sorts what
 * it found.
 */
#include "i18n/LanguageTable.h"

#include "core/TextLookup.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace rw {

namespace {

struct LanguageEntry {
    int seq;
    const char* name;
    const char* baseName;
    const char* locale; // the language's locale name; empty where none is one language
};

// Numbers 1 to 18 must have no gap, since InstalledInterfaceLanguages walks them one by one: a gap
// would give an empty name, whose base name falls back to "English_us".
constexpr std::array<LanguageEntry, 20> Languages{{
    {1, "English (US)", "English_us", "en_US"},
    {2, "English (UK)", "English_uk", "en_GB"},
    {3, "German", "Deutsch", "de"},
    {4, "Danish", "Dansk", "da"},
    {5, "Catalan", "Catala", "ca"},
    {6, "Czech", "Cestina", "cs"},
    {7, "Dutch", "Nederlands", "nl"},
    {8, "Finnish", "Finnish", "fi"},
    {9, "French", "Francais", "fr"},
    {10, "French (Belgium)", "FrancaisB", "fr_BE"},
    {11, "Italian", "Italiano", "it"},
    {12, "Norwegian", "Norsk", "nb"},
    {13, "Portuguese (Europe)", "Portugues", "pt_PT"},
    {14, "Portuguese (Brazil)", "PortuguesB", "pt_BR"},
    {15, "Spanish", "Espanol", "es"},
    {16, "Swedish", "Svenska", "sv"},
    {17, "Polish (Prototype)", "Polski", "pl"},
    {18, "Slovak", "Slovencina", "sk"},
    {CustomLanguageSeq, "Custom", "Custom", ""},
    {DevelopmentLanguageSeq, "Development", "Development", ""},
}};

const LanguageEntry* entryOfName(const QString& name)
{
    for (const LanguageEntry& entry : Languages) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

} // namespace

QString LangFromSeq(int seq)
{
    for (const LanguageEntry& entry : Languages) {
        if (entry.seq == seq)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

int SeqFromLang(const QString& name)
{
    const LanguageEntry* entry = entryOfName(name);
    return entry ? entry->seq : 0;
}

QString LangFileName(const QString& name)
{
    const LanguageEntry* entry = entryOfName(name);
    return QString::fromLatin1(entry ? entry->baseName : "English_us");
}

QString LangLocaleName(const QString& name)
{
    const LanguageEntry* entry = entryOfName(name);
    return QString::fromLatin1(entry ? entry->locale : "");
}

QString ValidGuiLang(const QString& name)
{
    // Every interface language with a flag ships its files, so its own name stands.
    const int seq = SeqFromLang(name);
    if (seq >= FirstLanguageSeq && seq <= LastFlaggedLanguageSeq)
        return name;
    // "German (Austria)" is in no row and becomes "German". "Custom" has number 101, outside the
    // range above, contains none of these words and ends as the default.
    for (const char* known : {"Catalan", "German", "French", "English (UK)"}) {
        if (name.contains(QLatin1String(known), Qt::CaseSensitive))
            return QString::fromLatin1(known);
    }
    return DefaultGuiLanguage;
}

QString LanguagesFolder(const QString& commonFolder, const QString& kind)
{
    QString folder = commonFolder;
    // An empty folder gets no slash, so the result stays relative, as in "Languages/Interface/",
    // instead of starting at the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("Languages/") + kind + u'/';
}

QString InterfaceLanguageFolder(const QString& commonFolder)
{
    return LanguagesFolder(commonFolder, QStringLiteral("Interface"));
}

bool InterfaceLanguageInstalled(const QString& languageFolder, const QString& baseName)
{
    // The parts are joined as they are, so the folder must end in "/", as LanguagesFolder makes
    // it. A directory with such a name does not count.
    return QFileInfo(languageFolder + baseName + QStringLiteral(".gui")).isFile() &&
           QFileInfo(languageFolder + baseName + QStringLiteral(".str")).isFile();
}

QList<InstalledLanguage> InstalledInterfaceLanguages(const QString& commonFolder,
                                                     const TextLookup& text)
{
    const QString folder = InterfaceLanguageFolder(commonFolder);
    QList<InstalledLanguage> found;
    for (int seq = FirstLanguageSeq; seq <= LastFlaggedLanguageSeq; ++seq) {
        const QString name = LangFromSeq(seq);
        const QString base = LangFileName(name);
        if (InterfaceLanguageInstalled(folder, base))
            found.append({seq, name, text.GuiStr(name), base});
    }
    // One text serves as name, base name and displayed name, which works because the table row has
    // the same text in both columns.
    const QString development = LangFromSeq(DevelopmentLanguageSeq);
    if (InterfaceLanguageInstalled(folder, development))
        found.append({DevelopmentLanguageSeq, development, development, development});
    // A stable sort keeps the table's order among names that collate alike.
    std::stable_sort(found.begin(), found.end(),
                     [](const InstalledLanguage& a, const InstalledLanguage& b) {
                         // Compares the translated names, so the order can change with the
                         // interface language.
                         return QString::localeAwareCompare(a.displayName, b.displayName) < 0;
                     });
    return found;
}

} // namespace rw
