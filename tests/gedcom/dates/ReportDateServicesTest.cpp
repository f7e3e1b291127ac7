/*
 * Feeds three raw dates through NormDate with ReportDateServices wired in, and checks the notice
 * headings and date codes that come back. The services take the owner table for IDs and names, the
 * phrasing for wording and a parser context for reading. One context serves all three calls, so a
 * change to the options between calls shows in the next result.
 */
#include "gedcom/dates/ReportDateServices.h"
#include "dates/DatePhrasing.h"
#include "dates/DateTestSupport.h"
#include "dates/LineHeads.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

class Owners : public NoticeOwners {
public:
    QString individualId(int index) const override { return QStringLiteral("I%1").arg(index); }
    QString individualName(int) const override { return QStringLiteral("Ann Lee"); }
    QString familyId(int index) const override { return QStringLiteral("F%1").arg(index); }
    QString noteId(int) const override { return {}; }
    QString noteText(int) const override { return {}; }
};

// The normaliser of a report load, with its notices headed from the report tables, phrased by
// the date phrasing and gated by the GEDCOM date parser.
TEST(ReportDateServices, WireTheNormaliserToTheReportRoutines)
{
    rw::test::Normaliser n;
    const Owners owners;
    const DatePhrasingOptions phrasing;
    const DateParserContext parser{n.letters, n.phrases, n.gui, false};
    const ReportDateServices services(owners, n.gui, phrasing, n.phrases, parser);
    NormDateContext context(n.options, n.phrases, n.gui, n.letters, services, n.evidence, 2026);

    NormDateResult r = NormDate(0, QStringLiteral("I"), 12, QStringLiteral("12 MAR"), context);
    // ASSERT stops here on any other count, since notices 0 and 2 are indexed below.
    ASSERT_EQ(r.notices.size(), 3);
    EXPECT_EQ(r.notices[0], QStringLiteral("Individual I12 (Ann Lee):"));
    EXPECT_TRUE(r.notices[2].contains(QStringLiteral("March"))) << r.notices[2].toStdString();

    // The context is not rebuilt: the same "abt. 1850" fails under 2 and gives a code under 1
    // below, so the options are read at call time.
    n.options.dateInterpretation = 2;
    r = NormDate(0, QStringLiteral("F"), 3, QStringLiteral("abt. 1850"), context);
    EXPECT_EQ(r.code.text(), QStringLiteral("PARSEFAIL"));
    EXPECT_EQ(r.notices.value(0), QStringLiteral("Family F3 (Family data):"));
    n.options.dateInterpretation = 1;
    r = NormDate(0, QStringLiteral("F"), 3, QStringLiteral("abt. 1850"), context);
    EXPECT_EQ(r.code.text(), QStringLiteral("C0000185000N0000000000"));
}

} // namespace
