/*
 * Each method passes its arguments to a free routine along with references bound in the
 * constructor, so the objects behind those references must outlive this one.
 */
#include "gedcom/dates/ReportDateServices.h"

#include "dates/DatePhrasing.h"
#include "dates/LineHeads.h"

namespace rw {

QString ReportDateServices::noticeHead(const QString& ownerKind, int ownerIndex) const
{
    return ExceptHead(ownerKind, ownerIndex, owners_, gui_);
}

QString ReportDateServices::datePhrase(const DateCode& code) const
{
    return ExtractDate(code.text(), QString(), QString(), int(DateStyle::Phrase), phrasing_,
                       phrases_);
}

bool ReportDateServices::isStandardDate(const QString& text, bool strict) const
{
    return IsStandardDate(text, strict, parser_);
}

} // namespace rw
