// ReportDateServices: what the date normaliser needs of a report load, wired to the real
// routines: notice heads from the report tables (ExceptHead), "Interpreted as" phrases from the
// date phrasing (ExtractDate, sentence style) and the standard-date gate from the GEDCOM date
// parser (IsStandardDate).
#pragma once

#include "dates/NormDate.h"
#include "gedcom/dates/DateParser.h"

namespace rw {

class NoticeOwners;
struct DatePhrasingOptions;

class ReportDateServices : public NormDateServices {
public:
    ReportDateServices(const NoticeOwners& owners, const TextLookup& gui,
                       const DatePhrasingOptions& phrasing, const PhraseProvider& phrases,
                       const DateParserContext& parser)
        : owners_(owners), gui_(gui), phrasing_(phrasing), phrases_(phrases), parser_(parser)
    {
    }

    QString noticeHead(const QString& ownerKind, int ownerIndex) const override;
    QString datePhrase(const DateCode& code) const override;
    bool isStandardDate(const QString& text, bool strict) const override;

private:
    const NoticeOwners& owners_;
    const TextLookup& gui_;
    const DatePhrasingOptions& phrasing_;
    const PhraseProvider& phrases_;
    const DateParserContext& parser_;
};

} // namespace rw
