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

} // namespace rw
