// The events of a family that the marriage sentence does not tell: censuses of the family,
// generic family events, banns, contracts, licences, settlements, divorce filings and sealings,
// each with its date, place and the partners' ages; and an associate whom both partners share,
// told once for the couple. They form one list after the phrase ALSO_FOLLOWING_INFO_FAMILY.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// The family's event list (family: a ReportFams row), or empty when there is nothing to tell
// or the details of either partner are excluded.
QString EventDetailFamily(SentenceContext& context, qint32 family);

// The label of a family in sentences and messages: "John Smith and Mary Jones", the one partner
// present, or "No Recorded Parents" when no partner may be named.
QString DescribeFamily(SentenceContext& context, qint32 family);

} // namespace rw
