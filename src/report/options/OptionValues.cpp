#include "report/options/OptionValues.h"

#include "report/options/ReportSettingsFile.h"

#include "core/TextLookup.h"
#include "i18n/LanguageTable.h"

#include <cmath>
#include <limits>

namespace rw {

namespace {

using RO = ReportOptions;

// The option a field names, as a reference of its own type (const when options is const).
template <class Options, class F>
decltype(auto) withOption(Options& options, const OptionField& field, F&& use)
{
    return std::visit(
        [&](auto member) -> decltype(auto) {
            if constexpr (requires { member.table; })
                return use((options.*(member.table))[member.index]);
            else
                return use(options.*member);
        },
        field);
}

template <class T> bool storeWhole(T& target, QStringView text)
{
    const std::optional<qint64> n = SettingsWholeNumber(text);
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        return false;
    target = T(*n);
    return true;
}

// The plain conversion of the key's form.
bool storePlain(RO& options, const OptionField& field, const QString& value)
{
    return withOption(options, field, [&](auto& option) {
        using T = std::remove_cvref_t<decltype(option)>;
        if constexpr (std::is_same_v<T, QString>) {
            option = value;
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            const std::optional<float> single = SettingsSingle(value);
            if (single)
                option = *single;
            return single.has_value();
        } else {
            return storeWhole(option, value);
        }
    });
}

QString plainText(const RO& options, const OptionField& field)
{
    return withOption(options, field, [](const auto& option) {
        using T = std::remove_cvref_t<decltype(option)>;
        if constexpr (std::is_same_v<T, QString>)
            return option;
        else if constexpr (std::is_same_v<T, float>)
            return SettingsSingleText(option);
        else
            return QString::number(option);
    });
}

// The older output codes of DEST, by their value text.
std::optional<qint16> olderOutputFormat(const QString& value)
{
    static constexpr qint16 Formats[] = {3, 0, 4, 6, 1, 5, 2};
    if (value.size() != 1 || value[0] < u'0' || value[0] > u'6')
        return std::nullopt;
    return Formats[value[0].unicode() - u'0'];
}

} // namespace

std::optional<qint64> SettingsWholeNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    bool ok = false;
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok)
        return whole;
    QString decimal = trimmed.toString();
    if (!decimal.contains(u'.'))
        decimal.replace(u',', u'.');
    const double real = decimal.toDouble(&ok);
    if (!ok || !std::isfinite(real) || std::fabs(real) > 9e18)
        return std::nullopt;
    return qint64(std::nearbyint(real));
}

std::optional<float> SettingsSingle(QStringView text)
{
    QString decimal = text.trimmed().toString();
    if (!decimal.contains(u'.'))
        decimal.replace(u',', u'.');
    bool ok = false;
    const float single = decimal.toFloat(&ok);
    if (!ok || !std::isfinite(single))
        return std::nullopt;
    return single;
}

QString SettingsSingleText(float value)
{
    return QString::number(double(value), 'g', 7);
}

ValueTaken ReadOptionValue(RO& options, const ReportOptionKey& key, const QString& value,
                           const ReportSettingsContext& context, LineEffects& effects)
{
    auto taken = [](bool ok) { return ok ? ValueTaken::Taken : ValueTaken::Bad; };
    switch (key.conversion) {
    case KeyConversion::Plain:
        return taken(storePlain(options, key.field, value));
    case KeyConversion::ZeroIsDefault: {
        RO read = options;
        if (!storePlain(read, key.field, value))
            return ValueTaken::Bad;
        if (plainText(read, key.field) == u"0")
            return taken(storePlain(options, key.field, QString::fromUtf16(key.defaultValue)));
        return taken(storePlain(options, key.field, value));
    }
    case KeyConversion::ImageReduction:
    case KeyConversion::OlderImageReduction: {
        qint16 reduction = 0;
        if (!storeWhole(reduction, value))
            return ValueTaken::Bad;
        const qint16 older = key.conversion == KeyConversion::ImageReduction ? 4 : 1;
        options.ImageReduction = reduction == older ? 3 : reduction;
        return ValueTaken::Taken;
    }
    case KeyConversion::KeepWhenEmpty:
        if (value.trimmed().isEmpty())
            return ValueTaken::Ignored;
        return taken(storePlain(options, key.field, value));
    case KeyConversion::PdfEngine: {
        qint16 engine = 0;
        if (!storeWhole(engine, value))
            return ValueTaken::Bad;
        options.PDFEngine = engine == 2 ? 1 : engine;
        options.PDFMixedFonts = engine == 2 ? 1 : 0;
        return ValueTaken::Taken;
    }
    case KeyConversion::OlderOutput:
        if (const std::optional<qint16> format = olderOutputFormat(value))
            options.OutputFormat = *format;
        return ValueTaken::Taken;
    case KeyConversion::OlderCousinMethod:
        options.CousinMethod = value == u"A" ? 1 : 0;
        return ValueTaken::Taken;
    case KeyConversion::ReportLanguage:
        options.ReportLanguage = context.customLangActive ? QStringLiteral("Custom") : value;
        return ValueTaken::Taken;
    case KeyConversion::GedFile:
        if (context.templateTransfer || context.gedFileFromCommandLine)
            return ValueTaken::Ignored;
        options.CurrentGedFile = value;
        return ValueTaken::Taken;
    case KeyConversion::RecentFile:
        if (context.templateTransfer)
            return ValueTaken::Ignored;
        return taken(storePlain(options, key.field, value));
    case KeyConversion::SubjectId:
        if (context.templateTransfer || context.subjectFromCommandLine)
            return ValueTaken::Ignored;
        options.SubjectIndiId = ExtractINDI(value);
        return ValueTaken::Taken;
    case KeyConversion::Scope: {
        const QString scope = value.trimmed();
        if (scope == u"5" || scope == u"6") {
            options.ScopeEarlier = scope == u"5" ? -1 : 0;
            options.ScopeLater = scope == u"6" ? -1 : 0;
            options.ScopeAll = 0;
        } else if (scope == u"7") {
            options.ScopeAll = -1;
        }
        return ValueTaken::Taken;
    }
    case KeyConversion::Order: {
        const QString order = value.trimmed();
        if (order == u"3" || order == u"4")
            options.ReportAscending = order == u"3" ? -1 : 0;
        return ValueTaken::Taken;
    }
    case KeyConversion::GuiLanguage:
        if (!value.isEmpty())
            options.GuiLanguage = ValidGuiLang(value);
        return ValueTaken::Taken;
    case KeyConversion::OlderSectionControlKey:
        effects.olderFile = true;
        return taken(storePlain(options, key.field, value));
    }
    return ValueTaken::Ignored;
}

std::optional<QString> WrittenOptionValue(const RO& options, const ReportOptionKey& key,
                                          const ReportSettingsContext& context)
{
    switch (key.write) {
    case KeyWrite::Never:
        return std::nullopt;
    case KeyWrite::NotInTemplate:
        if (context.templateTransfer)
            return std::nullopt;
        break;
    case KeyWrite::WhenScopeSet:
        if (options.ScopeEarlier)
            return QStringLiteral("5");
        if (options.ScopeLater)
            return QStringLiteral("6");
        if (options.ScopeAll)
            return QStringLiteral("7");
        return std::nullopt;
    case KeyWrite::Always:
        break;
    }
    switch (key.conversion) {
    case KeyConversion::Order:
        return QString::fromLatin1(options.ReportAscending ? "3" : "4");
    case KeyConversion::PdfEngine:
        return QString::number(
            options.PDFEngine == 1 && options.PDFMixedFonts == 1 ? 2 : options.PDFEngine);
    case KeyConversion::ReportLanguage:
        return context.customLangActive ? QStringLiteral("Custom") : options.ReportLanguage;
    case KeyConversion::SubjectId:
        return ExtractINDI(options.SubjectIndiId);
    default:
        return plainText(options, key.field);
    }
}

bool ApplyOptionDefault(RO& options, const ReportOptionKey& key,
                        const ReportSettingsContext& context)
{
    QString value = QString::fromUtf16(key.defaultValue ? key.defaultValue : u"");
    switch (key.defaultKind) {
    case DefaultKind::None:
        return false;
    case DefaultKind::Fixed:
        break;
    case DefaultKind::Translated:
        if (context.text)
            value = context.text->GuiStr(value);
        break;
    case DefaultKind::WithPrinter:
        if (!context.printerAvailable)
            value = QStringLiteral("1");
        break;
    }
    if (key.conversion == KeyConversion::Scope) {
        options.ScopeEarlier = 0;
        options.ScopeLater = 0;
    }
    if (key.conversion == KeyConversion::PdfEngine) {
        storeWhole(options.PDFEngine, value);
        return true;
    }
    return storePlain(options, key.field, value);
}

bool SameOptionValue(const RO& a, const RO& b, const ReportOptionKey& key)
{
    return withOption(a, key.field, [&](const auto& left) {
        return withOption(b, key.field, [&](const auto& right) {
            if constexpr (std::is_same_v<decltype(left), decltype(right)>)
                return left == right;
            else
                return false;
        });
    });
}

} // namespace rw
