#include "report/options/OptionRanges.h"

#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportOptions.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <variant>

namespace rw {

namespace {

struct RangeRow {
    const char* key;
    KeyRange range;
};

constexpr KeyRange Box{0, 1};                  // a check box: 0 cleared, 1 ticked
constexpr KeyRange Radio{-1, 0};               // a radio button: -1 chosen, 0 not
constexpr KeyRange Colour{0, 0xFFFFFF};        // red + 256 green + 65536 blue
constexpr KeyRange Margin{0, 3, {}, "inches"}; // the most the margin boxes take

constexpr KeyRange Positions(int last)
{
    return {0, double(last)};
}

constexpr int PerPage[] = {1, 2, 4, 6};
constexpr int ZeroOne[] = {0, 1}; // a flag kept as a single

// Every number key that is not a check box. A key that is none here holds 0 or 1 when it is a
// whole number; the duplex offsets, singles, keep the margins they move in range
// (DuplexRefusal).
const RangeRow Rows[] = {
    // Loading and analysis.
    {"DATI", Positions(2)},
    {"ADEP", Positions(3)},
    {"DISL", Positions(10)},
    {"GEAR", Positions(20)},
    {"GLAT", Positions(20)},
    // Sources and notes: the radio pairs and placement grids, the lists.
    {"SOPR", Radio},
    {"SOAL", Radio},
    {"SOQI", Radio},
    {"SOQL", Radio},
    {"SRSD", Radio},
    {"SRLD", Radio},
    {"SRSS", Radio},
    {"SRLS", Radio},
    {"SOLL", Positions(6)},
    {"REFS", Positions(3)},
    {"NRSD", Radio},
    {"NRLD", Radio},
    {"NRSS", Radio},
    {"NRLS", Radio},
    {"NOLL", Positions(6)},
    {"REFN", Positions(3)},
    // Fonts, format, families, trees, dates.
    {"RFSZ", {8, 16, {}, "points"}},
    {"MTFS", {6, 9, {}, "points"}},
    {"HTFZ", {1, 5}},
    {"CLFS", Positions(10)},
    {"TABP", Positions(2)},
    {"TFNA", Positions(2)},
    {"DATS", Positions(2)},
    {"QTRF", Positions(3)},
    // Pictures, pages and book formats.
    {"ILMS", Positions(7)},
    {"IMAR", Positions(3)},
    {"HTIL", Positions(5)},
    {"HTME", Positions(2)},
    {"PPPg", {1, 6, PerPage}},
    {"DPPg", {1, 6, PerPage}},
    {"SPGT", Margin},
    {"SPGL", Margin},
    {"SPGR", Margin},
    {"SPGB", Margin},
    {"DPGT", Margin},
    {"DPGI", Margin},
    {"DPGO", Margin},
    {"DPGB", Margin},
    {"MARU", {0, 1, ZeroOne}},
    // Output, PDF and HTML.
    {"GUIC", Positions(9)},
    {"PDEN", Positions(2)},
    {"PDFM", Positions(2)},
    {"PDFL", {1, 3}},
    {"PDFP", Positions(2)},
    {"OUTP", Positions(6)},
    // Colours and languages.
    {"colM", Colour},
    {"colF", Colour},
    {"GGlm", {3, 10}},
    {"ECDI", Positions(2)},
    {"ECLS", Positions(2)},
    {"nNN?", Positions(2)},
    {"sKS?", Positions(3)},
};

// The value of a number key's option; none for a text.
std::optional<double> NumberOf(const ReportOptions& options, const OptionField& field)
{
    return std::visit(
        [&options]<class Field>(const Field& f) -> std::optional<double> {
            if constexpr (std::is_same_v<Field, QString ReportOptions::*> ||
                          std::is_same_v<Field, OptionElement<QString, 5>>)
                return std::nullopt;
            else if constexpr (std::is_member_object_pointer_v<Field>)
                return double(options.*f);
            else
                return double((options.*(f.table))[size_t(f.index)]);
        },
        field);
}

bool IsWholeNumber(const OptionField& field)
{
    return !std::holds_alternative<float ReportOptions::*>(field);
}

// Keys whose reading bounds them, or that only older files hold (their options are checked
// under the keys that write them).
bool ReadingBounds(const ReportOptionKey& key)
{
    using enum KeyConversion;
    return key.write == KeyWrite::Never || key.conversion == Scope || key.conversion == Order;
}

// A whole number in full; a single as the file writes it, to six digits.
QString Number(double value)
{
    if (std::isfinite(value) && std::floor(value) == value && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value);
}

QString RangeInWords(const char* key, const KeyRange& range)
{
    const QString name = QLatin1String(key);
    if (!range.only.empty() || range.high - range.low == 1) {
        QStringList values;
        if (range.only.empty())
            values = {Number(range.low), Number(range.high)};
        else
            for (const int value : range.only)
                values << QString::number(value);
        const QString last = values.takeLast();
        return QStringLiteral("%1 is %2 or %3").arg(name, values.join(QStringLiteral(", ")), last);
    }
    QString words =
        QStringLiteral("%1 goes from %2 to %3").arg(name, Number(range.low), Number(range.high));
    if (*range.unit)
        words += u' ' + QLatin1String(range.unit);
    return words;
}

QString Refusal(const char* key, double value, const QString& range)
{
    return QStringLiteral("The report option %1=%2 cannot make a report: %3")
        .arg(QLatin1String(key), Number(value), range);
}

// The duplex offsets, where they apply, move the top and bottom margins of every other page:
// with them, each margin keeps to the margins' range.
QString DuplexRefusal(const ReportOptions& o)
{
    if (o.DuplexAdjust != 1)
        return QString();
    const bool binding = o.AlternateBinding == 1;
    const char* topKey = binding ? "DPGT" : "SPGT";
    const char* bottomKey = binding ? "DPGB" : "SPGB";
    const double top = binding ? o.BindingTop : o.MarginTop;
    const double bottom = binding ? o.BindingBottom : o.MarginBottom;
    const struct {
        const char* key;
        double offset;
        const char* marginKey;
        double margin;
    } shifts[] = {
        {"TSLT", o.DuplexOddTop, topKey, top},
        {"TSRT", o.DuplexEvenTop, topKey, top},
        {"TSLB", o.DuplexOddBottom, bottomKey, bottom},
        {"TSRB", o.DuplexEvenBottom, bottomKey, bottom},
    };
    for (const auto& shift : shifts) {
        const KeyRange range{Margin.low - shift.margin, Margin.high - shift.margin, {}, "inches"};
        if (!range.holds(shift.offset))
            return Refusal(shift.key, shift.offset,
                           QStringLiteral("with %1=%2, %3")
                               .arg(QLatin1String(shift.marginKey), Number(shift.margin),
                                    RangeInWords(shift.key, range)));
    }
    return QString();
}

} // namespace

bool KeyRange::holds(double value) const
{
    if (!only.empty())
        return std::find(only.begin(), only.end(), value) != only.end();
    return value >= low && value <= high; // NaN is outside too
}

const KeyRange* RangeOfKey(const ReportOptionKey& key)
{
    static const QHash<QByteArray, const KeyRange*> byKey = [] {
        QHash<QByteArray, const KeyRange*> rows;
        for (const RangeRow& row : Rows)
            rows.insert(QByteArray(row.key), &row.range);
        return rows;
    }();
    if (ReadingBounds(key) || !NumberOf(ReportOptions(), key.field))
        return nullptr;
    if (const KeyRange* listed = byKey.value(QByteArray(key.key)))
        return listed;
    if (std::holds_alternative<OptionElement<qint32, 16>>(key.field))
        return &Colour; // the colour chooser's custom colours
    return IsWholeNumber(key.field) ? &Box : nullptr;
}

QString OptionsRefusal(const ReportOptions& options, const QHash<QString, QString>& olderKeys)
{
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        const KeyRange* range = RangeOfKey(key);
        if (!range)
            continue;
        const double value = *NumberOf(options, key.field);
        if (range->holds(value) || (value == 0 && key.conversion == KeyConversion::ZeroIsDefault))
            continue;
        const QByteArray named =
            olderKeys.value(QLatin1String(key.key), QLatin1String(key.key)).toLatin1();
        return Refusal(named.constData(), value, RangeInWords(named.constData(), *range));
    }
    return DuplexRefusal(options);
}

} // namespace rw
