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
using Member = std::variant<QString S::*, qint16 S::*, qint32 S::*, bool S::*>;

// The value a read sets before it looks at the file; unset for the settings that keep theirs.
struct Default {
    constexpr Default(std::nullopt_t) {}
    constexpr Default(int value) : set(true), number(value) {}
    constexpr Default(bool value) : set(true), number(value ? 1 : 0) {}
    constexpr Default(const char16_t* value) : set(true), text(value) {}
    bool set = false;
    qint32 number = 0;
    const char16_t* text = nullptr;
};

struct Key {
    const char* key;
    Member member;
    bool devOnly; // written only in development mode (backups and datasheets)
    Default value;
};

// The keys in the order of the file, after the version line.
const Key Keys[] = {
    {"PROJ", &S::ProjectFile, false, std::nullopt},
    {"LEXP", &S::LastExportValue, false, std::nullopt},
    {"IMPF", &S::LastImportFile, false, std::nullopt},
    {"RELP", &S::ReloadLastProject, false, std::nullopt},
    {"RPPV", &S::RestoreViewState, false, 1},
    {"ASTV", &S::AlwaysShowTreeView, false, std::nullopt},
    {"AURE", &S::EnableRecovery, false, std::nullopt},
    {"MWCR", &S::CascadeCloseRight, false, std::nullopt},
    {"MWCS", &S::CascadeCloseShift, false, std::nullopt},
    {"MKYD", &S::SearchKeyDelay, false, 500},
    {"CASC", &S::WinCascadeMode, false, 2},
    {"WINC", &S::CloseButtonIsOK, false, std::nullopt},
    {"GUIF", &S::InterfaceFont, false, std::nullopt},
    {"SCRM", &S::WheelScrollMode, false, std::nullopt},
    {"SCBP", &S::WheelScrollByPage, false, 0},
    {"GUIP", &S::ShowPreferredPictures, false, true},
    {"GUIC", &S::InterfaceContrast, false, std::nullopt},
    {"SHGG", &S::ShowGreatGrand, false, true},
    {"UTVF", &S::TreeViewSeparate, false, std::nullopt},
    {"INDT", &S::SexFrameColours, false, std::nullopt},
    {"SHID", &S::ShowIdsMode, false, std::nullopt},
    {"CATH", &S::CacheThumbnails, false, std::nullopt},
    {"CATC", &S::CacheCutouts, false, std::nullopt},
    {"EAEN", &S::ExportAttrNotes, false, 0},
    {"EULN", &S::ExportUnlinkedNotes, false, 1},
    {"ExRP", &S::ExportRelativePaths, false, 0},
    {"EDAI", &S::ExportDatesAsEntered, false, 1},
    {"EXPS", &S::ExportSensitiveText, false, 2},
    {"EXEN", &S::ExportCharSet, false, std::nullopt},
    {"EXRE", &S::ExportConfidential, false, 2},
    {"EXUT", &S::ExportUnknownTags, false, 1},
    {"EXAP", &S::ExportAddrWithPlac, false, 0},
    {"SHEP", &S::ShowExportPrefs, false, std::nullopt},
    {"SHMP", &S::ShowMergePrefs, false, std::nullopt},
    {"BuSA", &S::BackupAfterSave, true, 1},
    {"BuBU", &S::BackupBeforeRebuild, true, 1},
    {"BuRE", &S::BackupBeforeRestore, true, 1},
    {"WkSP", &S::ShowDatasheetPrefs, true, std::nullopt},
    {"BLOB", &S::EmbedImageLimit, false, std::nullopt},
    {"NCHN", &S::NewChildSurname, false, std::nullopt},
    {"SPEL", &S::SpellDictionary, false, std::nullopt},
    {"EMKB", &S::NotesKeyboardSelector, false, std::nullopt},
    {"IVNC", &S::NameCheckIgnoreCase, false, std::nullopt},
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
    {"MeSN", &S::MergeUseSonorill, false, std::nullopt},
    {"MeAR", &S::MergeIgnoreAccents, false, std::nullopt},
    {"MeSR", &S::MergeRelPathFilter, false, 1},
    {"MePR", &S::MergePrivateAsRecords, false, std::nullopt},
    {"MeTO", &S::MergeThresholdIndex, false, 2},
    {"MeNP", &S::MergeKeepIdentical, false, 1},
    {"MeXA", &S::MergeUseXref, false, std::nullopt},
    {"MeRA", &S::MergeUseRin, false, std::nullopt},
    {"WkLS", &S::DatasheetLandscape, true, std::nullopt},
    {"WkIB", &S::DatasheetIndiBlanks, true, std::nullopt},
    {"WkBD", &S::DatasheetAddBirthDeath, true, std::nullopt},
    {"WkFD", &S::DatasheetFamIndiDetail, true, std::nullopt},
    {"WkBM", &S::DatasheetAddBMD, true, std::nullopt},
    {"WkET", &S::DatasheetEventTags, true, std::nullopt},
    {"WkIE", &S::DatasheetIndiEarlier, true, 1},
    {"WkIL", &S::DatasheetIndiLater, true, 0},
    {"WkFE", &S::DatasheetFamEarlier, true, 1},
    {"WkFL", &S::DatasheetFamLater, true, 0},
    {"WkFK", &S::DatasheetKidBlanks, true, std::nullopt},
    {"WkIF", &S::DatasheetIndiFamBlank, true, std::nullopt},
    {"GMTY", &S::MapType, false, std::nullopt},
    {"GMPA", &S::MapPictureFolder, false, std::nullopt},
    {"GMMK", &S::MapMarker, false, std::nullopt},
};

void applyDefault(S& settings, const Key& key)
{
    if (!key.value.set)
        return;
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                settings.*member = QString::fromUtf16(key.value.text);
            else if constexpr (std::is_same_v<T, bool>)
                settings.*member = key.value.number != 0;
            else
                settings.*member = T(key.value.number);
        },
        key.member);
}

QString valueText(const S& settings, const Key& key)
{
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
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
    const qint64 whole = value.trimmed().toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(real) || std::fabs(real) > 1e18)
        return std::nullopt;
    return qint64(std::nearbyint(real));
}

template <class T> void readInteger(T& target, const QString& value)
{
    const std::optional<qint64> n = wholeNumber(value);
    if (n && *n >= std::numeric_limits<T>::min() && *n <= std::numeric_limits<T>::max())
        target = T(*n);
}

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
    if (std::holds_alternative<bool S::*>(key.member) &&
        std::get<bool S::*>(key.member) == &S::TreeViewOpen) {
        readBoolean(settings.TreeViewReopen, value);
        return;
    }
    if (std::holds_alternative<QString S::*>(key.member) &&
        std::get<QString S::*>(key.member) == &S::GuiLanguage) {
        if (!value.isEmpty())
            settings.GuiLanguage = ValidGuiLang(value);
        return;
    }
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
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)));
    return SplitLines(text);
}

} // namespace

QString ImportOptionsFileBeside(const QString& settingsFile)
{
    const qsizetype dot = settingsFile.lastIndexOf(u'.');
    return (dot < 0 ? settingsFile : settingsFile.left(dot)) + QStringLiteral("imp.ini");
}

void SaveRTWVini(RunContext& context, const EditorSettings& settings, const QString& file,
                 bool devMode, const ImportOptionsFiles& import)
{
    QString text = QStringLiteral("VERS=1\r\n");
    for (const Key& key : Keys) {
        if (key.devOnly && !devMode)
            continue;
        text +=
            QLatin1StringView(key.key) + u'=' + valueText(settings, key) + QStringLiteral("\r\n");
    }
    const WriteResult written = WriteTextFile(file, text, TextEncoding::Utf16LE);
    if (!written) {
        const ErrorSite site(QStringLiteral("RTWVAppFiles"), QStringLiteral("SaveRTWVini"), {file});
        context.errorReporter().report(
            written.status == WriteResult::DiskFull ? DiskFullError : PermissionDeniedError,
            written.message, site.location(), 0);
        return;
    }
    if (import.save)
        import.save(ImportOptionsFileBeside(file));
}

void ReadRTWVini(EditorSettings& settings, const QString& file, const ImportOptionsFiles& import)
{
    for (const Key& key : Keys)
        applyDefault(settings, key);
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QString& raw : unicodeLines(in.readAll())) {
            const QString line = StripNulls(raw);
            const QStringView name = QStringView(line).left(5);
            if (name.size() < 5 || name[4] != u'=')
                continue;
            for (const Key& key : Keys) {
                if (name.left(4) == QLatin1StringView(key.key)) {
                    readValue(settings, key, line.mid(5));
                    break;
                }
            }
        }
    }
    if (settings.SpellDictionary.isEmpty())
        settings.SpellDictionary = QStringLiteral("en_us.jsp");
    if (import.resetAndRead)
        import.resetAndRead(ImportOptionsFileBeside(file));
}

} // namespace rw
