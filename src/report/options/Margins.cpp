#include "report/options/Margins.h"

#include "report/options/ReportOptions.h"

namespace rw {

void SetDefaultMargins(ReportOptions& options)
{
    const ReportOptions fresh;
    options.MarginTop = fresh.MarginTop;
    options.MarginLeft = fresh.MarginLeft;
    options.MarginRight = fresh.MarginRight;
    options.MarginBottom = fresh.MarginBottom;
    options.BindingTop = fresh.BindingTop;
    options.BindingInner = fresh.BindingInner;
    options.BindingOuter = fresh.BindingOuter;
    options.BindingBottom = fresh.BindingBottom;
    options.DuplexOddTop = fresh.DuplexOddTop;
    options.DuplexOddBottom = fresh.DuplexOddBottom;
    options.DuplexEvenTop = fresh.DuplexEvenTop;
    options.DuplexEvenBottom = fresh.DuplexEvenBottom;
}

QString PageOptionsRefusal(const ReportOptions& options)
{
    struct Range {
        const char* key;
        float value;
        float low;
        float high;
        const char* unit;
    };
    const Range ranges[] = {
        {"SPGT", options.MarginTop, 0, 3, "inches"},
        {"SPGL", options.MarginLeft, 0, 3, "inches"},
        {"SPGR", options.MarginRight, 0, 3, "inches"},
        {"SPGB", options.MarginBottom, 0, 3, "inches"},
        {"DPGT", options.BindingTop, 0, 3, "inches"},
        {"DPGI", options.BindingInner, 0, 3, "inches"},
        {"DPGO", options.BindingOuter, 0, 3, "inches"},
        {"DPGB", options.BindingBottom, 0, 3, "inches"},
        {"RFSZ", options.ReportFontSize == 0 ? 10 : options.ReportFontSize, 1, 72, "points"},
    };
    for (const Range& r : ranges)
        if (!(r.value >= r.low && r.value <= r.high)) // NaN is outside too
            return QStringLiteral("The report option %1=%2 cannot make a report: %1 goes from %3 "
                                  "to %4 %5")
                .arg(QLatin1String(r.key), QString::number(r.value), QString::number(r.low),
                     QString::number(r.high), QLatin1String(r.unit));
    return QString();
}

} // namespace rw
