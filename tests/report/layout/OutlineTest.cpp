// Named destinations and the outline of a PDF report: the section entries and their "A."
// destinations, the narrative branches nested by group and depth, and the return destinations
// of the chart continuations.
#include "LayoutFixture.h"

#include "output/PageTarget.h"
#include "report/language/ReportPhrases.h"

namespace rw {
namespace {

using test::LayoutFixture;

class OutlineTest : public LayoutFixture {
protected:
    OutlineTest()
    {
        options.OutputFormat = 1;
        out.state().PDFHyperlinks = true;
        out.state().MainLineHeight = 12;
        phrases.setText(Phrase::INDIRECT_TREE, QStringLiteral("Indirect"));
        phrases.setText(Phrase::ASSOCIATES_TREE, QStringLiteral("Associates"));
        phrases.setText(Phrase::UNCONNECTED_TREE, QStringLiteral("Unconnected"));
        layout.setPhrases(&phrases);
        out.AttSetCurrentY(200);
        target.clear();
    }

    QStringList outline() const { return target.callsOf(QStringLiteral("addBookmark")); }
    QStringList destinations() const { return target.callsOf(QStringLiteral("defineDestination")); }

    ReportPhrases phrases;
};

TEST_F(OutlineTest, ASectionGetsItsEntryAndWithLinksItsDestination)
{
    layout.AddPDFBookmarkSect(0, QStringLiteral("Contents"));
    layout.AddPDFBookmarkSect(3, QStringLiteral("Sources"));
    EXPECT_EQ(outline(), (QStringList{QStringLiteral("addBookmark \"Contents\" 1 1"),
                                      QStringLiteral("addBookmark \"Sources\" 1 1")}));
    // A quarter line above the pen.
    EXPECT_EQ(destinations(), QStringList{QStringLiteral("defineDestination A.3 197")});

    target.clear();
    out.state().PDFHyperlinks = false; // "PDF File": the outline, no destinations
    options.OutputFormat = 0;
    layout.AddPDFBookmarkSect(4, QStringLiteral("Notes"));
    EXPECT_EQ(outline().size(), 1);
    EXPECT_TRUE(destinations().isEmpty());

    target.clear();
    target.setCapabilities({.plainText = true}); // the text file has no outline
    out.retarget(target);
    layout.AddPDFBookmarkSect(5, QStringLiteral("Notes"));
    EXPECT_TRUE(target.calls().isEmpty());
}

TEST_F(OutlineTest, NarrativeBranchesNestByGroupAndDepthWithTheTreeOption)
{
    struct Case {
        qint16 tree;
        qint16 code;
        QStringList entries; // title and level, the group entry first when there is one
    };
    const Case cases[] = {
        {0, 720, {"b0 1", "b1 1", "b2 1"}},
        {1, 600, {"b0 1", "b1 2", "b2 1"}},
        {1, 720, {"Associates 1", "b0 2", "b1 3", "b2 2"}},
        {1, 700, {"Indirect 1", "b0 2", "b1 3", "b2 2"}},
        {1, 800, {"Unconnected 1", "b0 2", "b1 3", "b2 2"}},
    };
    for (const Case& c : cases) {
        target.clear();
        std::fill(std::begin(page.NarrativeGroupMade), std::end(page.NarrativeGroupMade), false);
        options.PDFTreeBookmarks = c.tree;
        const qint32 depths[] = {0, 1, 0};
        for (int b = 0; b < 3; ++b)
            layout.AddPDFNarrativeBookmarkSect(c.code, depths[b], 10 + b,
                                               QStringLiteral("b%1").arg(b));
        QStringList got;
        for (const QString& call : outline())
            got << call.section(u' ', 1, -2).remove(u'"');
        EXPECT_EQ(got, c.entries) << c.tree << " " << c.code;
        EXPECT_EQ(destinations(), (QStringList{QStringLiteral("defineDestination A.10 197"),
                                               QStringLiteral("defineDestination A.11 197"),
                                               QStringLiteral("defineDestination A.12 197")}));
    }
    // The associated and the unconnected groups each span two section codes: one entry each.
    target.clear();
    layout.AddPDFNarrativeBookmarkSect(780, 0, 20, QStringLiteral("c"));
    EXPECT_EQ(outline(), QStringList{QStringLiteral("addBookmark \"c\" 2 1")});
}

TEST_F(OutlineTest, AContinuationEndLinksToItsPartnerAndMarksItselfALineUp)
{
    PageTarget& page = *target.pageTarget();
    page.writeLinkNow(u'X', 7);
    page.writeLinkNow(u'Z', 8);
    page.writeLinkNow(u'I', 4);
    page.writeLinkNow(u'a', 4); // kinds are capitals; K is no kind
    page.writeLinkNow(u'K', 4);
    EXPECT_EQ(
        target.callsOf(QStringLiteral("linkLastText")),
        (QStringList{QStringLiteral("linkLastText ref:X.7"), QStringLiteral("linkLastText ref:Z.8"),
                     QStringLiteral("linkLastText ref:I.4")}));
    // 1 1/4 lines above the pen, which stays where it was.
    EXPECT_EQ(destinations(), (QStringList{QStringLiteral("defineDestination X.8 185"),
                                           QStringLiteral("defineDestination Z.7 185")}));
    EXPECT_FLOAT_EQ(out.AttGetCurrentY(), 200);
}

} // namespace
} // namespace rw
