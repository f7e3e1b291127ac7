/*
 * Keeps the editor's settings in a text file and checks option values, driven by one table that
 * ties a four-character key to a member of EditorSettings. Saving walks the table in order and
 * writes all lines at once. Reading first puts in the start values, then lays the file's lines
 * over them, then replaces option values outside their range. std::visit picks the handling by the
 * member's type, so a new setting needs a table row, and code of its own only if it reads
 * differently from how it is written.
 */
#include "store/EditorSettings.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "core/Strings.h"
#include "i18n/LanguageTable.h"
#include "platform/TextFile.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

namespace rw {

namespace {

using S = EditorSettings;

using K = OptionKind;
using Key = SettingKey;
using Default = SettingValue;

// The keys in the order of the file, after the version line.
const Key Keys[] = {
    {"PROJ", &S::ProjectFile, false, std::nullopt},
    {"LEXP", &S::LastExportValue, false, std::nullopt},
    {"IMPF", &S::LastImportFile, false, std::nullopt},
    {"RELP", &S::ReloadLastProject, false, std::nullopt, 0, K::Check, 2, 0},
    {"RPPV", &S::RestoreViewState, false, 1, 0, K::Check, 2, 1},
    {"ASTV", &S::AlwaysShowTreeView, false, std::nullopt, 0, K::Check, 2, 0},
    {"AURE", &S::EnableRecovery, false, std::nullopt, 0, K::Check, 2, 0},
    {"MWCR", &S::CascadeCloseRight, false, std::nullopt, 0, K::Check, 2, 0},
    {"MWCS", &S::CascadeCloseShift, false, std::nullopt, 0, K::Check, 2, 0},
    {"MKYD", &S::SearchKeyDelay, false, 500, 0, K::Delay, 0, 500},
    {"CASC", &S::WinCascadeMode, false, 2, 0, K::List, 3, 2},
    {"WINC", &S::CloseButtonIsOK, false, std::nullopt, 0, K::Choice, 2, 0},
    {"GUIF", &S::InterfaceFont, false, std::nullopt, 1, K::Text, 0, std::nullopt},
    {"SCRM", &S::WheelScrollMode, false, std::nullopt, 1, K::Choice, 2, 0},
    {"SCBP", &S::WheelScrollByPage, false, 0, 1, K::Check, 2, 0},
    {"GUIP", &S::ShowPreferredPictures, false, true, 1, K::Boolean, 2, true},
    {"GUIC", &S::InterfaceContrast, false, std::nullopt, 1, K::List, 10, 0},
    {"SHGG", &S::ShowGreatGrand, false, true, 1, K::Boolean, 2, true},
    {"UTVF", &S::TreeViewSeparate, false, std::nullopt, 1, K::Check, 2, 0},
    {"INDT", &S::SexFrameColours, false, std::nullopt, 1, K::Check, 2, 0},
    {"SHID", &S::ShowIdsMode, false, std::nullopt, 1, K::Choice, 3, 0},
    {"CATH", &S::CacheThumbnails, false, std::nullopt, 2, K::Check, 2, 0},
    {"CATC", &S::CacheCutouts, false, std::nullopt, 2, K::Check, 2, 0},
    {"EAEN", &S::ExportAttrNotes, false, 0, 6, K::Check, 2, 0},
    {"EULN", &S::ExportUnlinkedNotes, false, 1, 6, K::Check, 2, 1},
    {"ExRP", &S::ExportRelativePaths, false, 0, 6, K::Check, 2, 0},
    {"EDAI", &S::ExportDatesAsEntered, false, 1, 6, K::Check, 2, 1},
    {"EXPS", &S::ExportSensitiveText, false, 2, 6, K::List, 3, 2},
    {"EXEN", &S::ExportCharSet, false, std::nullopt, 6, K::Text, 0, u"ASCII"},
    {"EXRE", &S::ExportConfidential, false, 2, 6, K::List, 3, 2},
    {"EXUT", &S::ExportUnknownTags, false, 1, 6, K::List, 3, 1},
    {"EXAP", &S::ExportAddrWithPlac, false, 0, 6, K::List, 2, 0},
    {"SHEP", &S::ShowExportPrefs, false, std::nullopt, 6, K::Check, 2, std::nullopt},
    {"SHMP", &S::ShowMergePrefs, false, std::nullopt, 7, K::Check, 2, std::nullopt},
    {"BuSA", &S::BackupAfterSave, true, 1, 8, K::Check, 2, std::nullopt},
    {"BuBU", &S::BackupBeforeRebuild, true, 1, 8, K::Check, 2, std::nullopt},
    {"BuRE", &S::BackupBeforeRestore, true, 1, 8, K::Check, 2, std::nullopt},
    {"WkSP", &S::ShowDatasheetPrefs, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"BLOB", &S::EmbedImageLimit, false, std::nullopt, 6, K::List, 8, 0},
    {"NCHN", &S::NewChildSurname, false, std::nullopt, 3, K::List, 3, 0},
    {"SPEL", &S::SpellDictionary, false, std::nullopt, 4, K::Text, 0, std::nullopt},
    {"EMKB", &S::NotesKeyboardSelector, false, std::nullopt, 4, K::Check, 2, 0},
    {"IVNC", &S::NameCheckIgnoreCase, false, std::nullopt, 5, K::Check, 2, 0},
    {"TVWW", &S::TreeViewWidth, false, std::nullopt},
    {"TVWH", &S::TreeViewHeight, false, std::nullopt},
    {"TVWL", &S::TreeViewLeft, false, std::nullopt},
    {"TVWT", &S::TreeViewTop, false, std::nullopt},
    {"TVWV", &S::TreeViewOpen, false, std::nullopt},
    {"WWID", &S::MainWidth, false, std::nullopt},
    {"WHGT", &S::MainHeight, false, std::nullopt},
    {"WLEF", &S::MainLeft, false, std::nullopt},
    {"WTOP", &S::MainTop, false, std::nullopt},
    {"WMAX", &S::MainMaximized, false, std::nullopt},
    {"SIEV", &S::ShowIndiEvents, false, std::nullopt},
    {"SFEV", &S::ShowFamEvents, false, std::nullopt},
    {"GuiL", &S::GuiLanguage, false, u"English (US)"},
    {"LUMP", &S::LastMediaFolder, false, std::nullopt},
    {"MeSN", &S::MergeUseSonorill, false, std::nullopt, 7, K::Check, 2, 0},
    {"MeAR", &S::MergeIgnoreAccents, false, std::nullopt, 7, K::Check, 2, 0},
    {"MeSR", &S::MergeRelPathFilter, false, 1, 7, K::Check, 2, 1},
    {"MePR", &S::MergePrivateAsRecords, false, std::nullopt, 7, K::Check, 2, 0},
    {"MeTO", &S::MergeThresholdIndex, false, 2, 7, K::List, 14, 2},
    {"MeNP", &S::MergeKeepIdentical, false, 1, 7, K::Check, 2, 1},
    {"MeXA", &S::MergeUseXref, false, std::nullopt, 7, K::Check, 2, 0},
    {"MeRA", &S::MergeUseRin, false, std::nullopt, 7, K::Check, 2, 0},
    {"MeTH", &S::MergeThreads, false, std::nullopt},
    {"WkLS", &S::DatasheetLandscape, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkIB", &S::DatasheetIndiBlanks, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkBD", &S::DatasheetAddBirthDeath, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkFD", &S::DatasheetFamIndiDetail, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkBM", &S::DatasheetAddBMD, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkET", &S::DatasheetEventTags, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkIE", &S::DatasheetIndiEarlier, true, 1, 9, K::List, 12, std::nullopt},
    {"WkIL", &S::DatasheetIndiLater, true, 0, 9, K::List, 12, std::nullopt},
    {"WkFE", &S::DatasheetFamEarlier, true, 1, 9, K::List, 12, std::nullopt},
    {"WkFL", &S::DatasheetFamLater, true, 0, 9, K::List, 12, std::nullopt},
    {"WkFK", &S::DatasheetKidBlanks, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"WkIF", &S::DatasheetIndiFamBlank, true, std::nullopt, 9, K::Check, 2, std::nullopt},
    {"GMTY", &S::MapType, false, std::nullopt},
    {"GMPA", &S::MapPictureFolder, false, std::nullopt},
    {"GMMK", &S::MapMarker, false, std::nullopt},
};

// A row without a start value keeps what the caller's object already holds, such as the window
// places and the last project, so reading into a used object does not reset them.
void applyDefault(S& settings, const Key& key)
{
    if (!key.start.set)
        return;
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            // The member's type decides whether the start value's text or its number is used, so a
            // text row must start from a text, as GuiL does, and the other rows from a number.
            if constexpr (std::is_same_v<T, QString>)
                settings.*member = QString::fromUtf16(key.start.text);
            else if constexpr (std::is_same_v<T, bool>)
                settings.*member = key.start.number != 0;
            else
                settings.*member = T(key.start.number);
        },
        key.member);
}

QString valueText(const S& settings, const Key& key)
{
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            // The member's type, not the row's kind, decides the form: ShowGreatGrand is a bool
            // and gives True, while a ticked AlwaysShowTreeView is a qint16 and gives 1.
            if constexpr (std::is_same_v<T, QString>)
                return settings.*member;
            else if constexpr (std::is_same_v<T, bool>)
                return settings.*member ? QStringLiteral("True") : QStringLiteral("False");
            else
                return QString::number(settings.*member);
        },
        key.member);
}

// A number as the settings file holds it, rounded to a whole number when written with decimals.
std::optional<qint64> wholeNumber(const QString& value)
{
    bool ok = false;
    // Tried before the reading as a double, which holds integers exactly only up to 2^53.
    const qint64 whole = value.trimmed().toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.trimmed().toDouble(&ok);
    // The bound keeps the cast below defined, as a qint64 ends near 9.2e18.
    if (!ok || !std::isfinite(real) || std::fabs(real) > 1e18)
        return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(real));
}

// A value that is no number or does not fit T leaves target as it was: 40000 for a qint16 member
// is refused, where a bare cast would wrap it to -25536.
template <class T> void readInteger(T& target, const QString& value)
{
    const std::optional<qint64> n = wholeNumber(value);
    if (n && *n >= std::numeric_limits<T>::min() && *n <= std::numeric_limits<T>::max())
        target = T(*n);
}

// Takes the words in any case and numbers too, so 1 and -1 read as true and 0 as false; any other
// text leaves target unchanged.
void readBoolean(bool& target, const QString& value)
{
    const QString v = value.trimmed();
    if (v.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0)
        target = true;
    else if (v.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0)
        target = false;
    else if (const std::optional<qint64> n = wholeNumber(v))
        target = *n != 0;
}

void readValue(S& settings, const Key& key, const QString& value)
{
    // holds_alternative has to come first, because std::get throws when the variant holds another
    // pointer type.
    if (std::holds_alternative<bool S::*>(key.member) &&
        std::get<bool S::*>(key.member) == &S::TreeViewOpen) {
        // TVWV is written from TreeViewOpen but read into TreeViewReopen, so loading asks for the
        // view at start-up without claiming that it is showing now.
        readBoolean(settings.TreeViewReopen, value);
        return;
    }
    if (std::holds_alternative<QString S::*>(key.member) &&
        std::get<QString S::*>(key.member) == &S::GuiLanguage) {
        // An empty value keeps the language the default step set.
        if (!value.isEmpty())
            settings.GuiLanguage = ValidGuiLang(value);
        return;
    }
    // Texts are stored untrimmed, spaces included, while the boolean and number readers trim and
    // may leave the old value standing.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                settings.*member = value;
            else if constexpr (std::is_same_v<T, bool>)
                readBoolean(settings.*member, value);
            else
                readInteger(settings.*member, value);
        },
        key.member);
}

// The lines of a UTF-16LE file, the byte-order mark left in front of the first one.
QStringList unicodeLines(const QByteArray& bytes)
{
    // Two bytes make one character, low byte first: 41 00 gives U+0041. The halving drops an odd
    // last byte, which keeps the index 2 * i + 1 inside the array.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)));
    return SplitLines(text);
}

// Rows of kind None may hold numbers too, such as the window places, but have no range to check
// against, so ClampOptions must pass them by.
bool isNumberKind(OptionKind kind)
{
    return kind != K::None && kind != K::Text;
}

} // namespace

// The span looks into a static table, so it and the pointers FindSettingKey gives stay valid while
// the program runs.
std::span<const SettingKey> SettingKeys()
{
    return Keys;
}

// The comparison heeds case: BuSA is found, BUSA is not.
const SettingKey* FindSettingKey(QStringView key)
{
    for (const Key& k : Keys)
        if (key == QLatin1StringView(k.key))
            return &k;
    return nullptr;
}

// A text member answers 0, so the kind has to be looked at before the number is taken for a
// setting.
qint32 OptionNumber(const EditorSettings& settings, const SettingKey& key)
{
    return std::visit(
        [&](auto member) -> qint32 {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                return 0;
            else
                return qint32(settings.*member);
        },
        key.member);
}

// Does no range check: the number is cast to the member's type, so one meant for a qint16 member
// must fit it. A text member is left alone.
void SetOptionNumber(EditorSettings& settings, const SettingKey& key, qint32 value)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                settings.*member = value != 0;
            else if constexpr (!std::is_same_v<T, QString>)
                settings.*member = T(value);
        },
        key.member);
}

QString SettingText(const EditorSettings& settings, const SettingKey& key)
{
    return valueText(settings, key);
}

// Delays off the list count as their nearest entry: 600 gives 1.4 and so entry 1, the 500 ms one.
// 1125 gives 3.5, rounds to 4 and is past the last entry, so the answer is -1.
int DelayPosition(qint32 milliseconds)
{
    const double position = std::nearbyint(double(milliseconds) / 250.0 - 1.0);
    return position >= 0 && position < DelayEntries ? int(position) : -1;
}

// Entry 3 gives 1000. A negative position gives 0, the one delay without an entry that
// OptionValueValid accepts.
qint16 DelayOfPosition(int position)
{
    return position < 0 ? 0 : qint16((position + 1) * 250);
}

bool OptionValueValid(const SettingKey& key, qint32 value)
{
    switch (key.kind) {
    case K::Check:
    case K::Boolean:
        return value == 0 || value == 1;
    case K::Choice:
    case K::List:
        // A count of 3 admits 0 to 2.
        return value >= 0 && value < key.count;
    case K::Delay:
        // Delays between the entries pass too, since DelayPosition rounds: 600 is valid and stays
        // 600.
        return value == 0 || DelayPosition(value) >= 0;
    case K::None:
    case K::Text:
        break;
    }
    return true;
}

void ClampOptions(EditorSettings& settings)
{
    // CASC has 3 entries and starts at 2, so a 7 becomes 2; SCRM has no start value, so a 5
    // becomes 0. The row's reset value plays no part here.
    for (const Key& key : Keys)
        if (isNumberKind(key.kind) && !OptionValueValid(key, OptionNumber(settings, key)))
            SetOptionNumber(settings, key, key.start.set ? key.start.number : 0);
}

QString EditorSettingsFile(const QString& appDataFolder)
{
    return appDataFolder + QStringLiteral("/rtwv.ini");
}

QString ImportOptionsFileBeside(const QString& settingsFile)
{
    // Turns rtwv.ini into rtwvimp.ini. Save and read both derive the name here, so they meet at
    // the same file.
    const qsizetype dot = settingsFile.lastIndexOf(u'.');
    return (dot < 0 ? settingsFile : settingsFile.left(dot)) + QStringLiteral("imp.ini");
}

void SaveRTWVini(RunContext& context, const EditorSettings& settings, const QString& file,
                 bool devMode, const ImportOptionsFiles& import)
{
    QString text = QStringLiteral("VERS=1\r\n");
    for (const Key& key : Keys) {
        // Outside development mode a save drops these keys from the file, so the next read finds
        // only their start values or what the object held.
        if (key.devOnly && !devMode)
            continue;
        text +=
            QLatin1StringView(key.key) + u'=' + valueText(settings, key) + QStringLiteral("\r\n");
    }
    const WriteResult written = WriteTextFile(file, text, TextEncoding::Utf16LE);
    if (!written) {
        const ErrorSite site(QStringLiteral("RTWVAppFiles"), QStringLiteral("SaveRTWVini"), {file});
        // A full disk has its own error; any other failed status is reported as a permission
        // error, with the writer's message alongside.
        context.errorReporter().report(
            written.status == WriteResult::DiskFull ? DiskFullError : PermissionDeniedError,
            written.message, site.location(), 0);
        // Leaving here means the import options are not saved either when the settings could not
        // be.
        return;
    }
    // The callback is empty by default, and calling an empty std::function throws.
    if (import.save)
        import.save(ImportOptionsFileBeside(file));
}

void ReadRTWVini(EditorSettings& settings, const QString& file, const ImportOptionsFiles& import)
{
    // Has to come before the file, since a key that is missing or unreadable there keeps what is
    // set here.
    for (const Key& key : Keys)
        applyDefault(settings, key);
    QFile in(file);
    // A file that does not open is no error: the steps after this block still run on the defaults.
    if (in.open(QIODevice::ReadOnly)) {
        for (const QString& raw : unicodeLines(in.readAll())) {
            const QString line = StripNulls(raw);
            const QStringView name = QStringView(line).left(5);
            // The size test comes first because a shorter line has no name[4]. The version line
            // needs no rule of its own: behind a byte-order mark its fifth character is S, and
            // without one VERS matches no row.
            if (name.size() < 5 || name[4] != u'=')
                continue;
            for (const Key& key : Keys) {
                if (name.left(4) == QLatin1StringView(key.key)) {
                    // Everything after the first equals sign is the value, so it may hold more of
                    // them. When a key comes twice, the later readable value wins.
                    readValue(settings, key, line.mid(5));
                    break;
                }
            }
        }
    }
    // Waits for all lines so that it judges the final values, and runs without a file too, since
    // members with no start value may hold anything.
    ClampOptions(settings);
    // SPEL has no start value and ClampOptions skips texts, so an empty SPEL line in the file ends
    // up here as well.
    if (settings.SpellDictionary.isEmpty())
        settings.SpellDictionary = QStringLiteral("en_us.jsp");
    if (import.resetAndRead)
        import.resetAndRead(ImportOptionsFileBeside(file));
}

} // namespace rw
