// Report text with its marks as HTML: links only where the site has the page, data escaped.
#include "output/html/HtmlText.h"

#include "core/ReportMarks.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

HtmlTextOptions Options(bool numberLinks = false, bool styleTokens = false)
{
    HtmlTextOptions options;
    options.numberLinks = numberLinks;
    options.styleTokens = styleTokens;
    options.resolve = [](QChar kind, QStringView target) -> QString {
        if (kind == u'I' && target != u"99")
            return QStringLiteral("direct.htm#I") + target.toString();
        if (kind == u'S')
            return QStringLiteral("sources.htm#S") + target.toString();
        return QString();
    };
    return options;
}

// Both arguments go in as they are, so a caller passes text that is already escaped. The
// two-argument arg fills both places in one pass, so a percent sequence in target is not filled
// again.
QString Link(const QString& target, const QString& text)
{
    return QStringLiteral("<a href=\"%1\" style=\"text-decoration: none\"><font "
                          "color=\"#3333CC\">%2</font></a>")
        .arg(target, text);
}

TEST(ReportTextToHtml, TypedLinksWhereTheSiteHasThePage)
{
    const QString text = QStringLiteral("to ") + LinkStartMark + QStringLiteral("I12") +
                         LinkTextMark + QStringLiteral("Anna <Ö> & Co") + LinkEndMark +
                         QStringLiteral(" and ") + LinkStartMark + QStringLiteral("I99") +
                         LinkTextMark + QStringLiteral("Ben") + LinkEndMark;
    // I12 resolves and its text is escaped inside the link; I99 resolves to nothing, so only its
    // text Ben remains.
    EXPECT_EQ(
        ReportTextToHtml(text, Options()),
        QStringLiteral("to ") +
            Link(QStringLiteral("direct.htm#I12"), QStringLiteral("Anna &lt;Ö&gt; &amp; Co")) +
            QStringLiteral(" and Ben"));
}

TEST(ReportTextToHtml, CrossReferencesByTheOption)
{
    const QString text = QStringLiteral("Anna ") + CrossRefOpen + QStringLiteral("12; S3") +
                         CrossRefClose + QStringLiteral(" was");
    // Without number links the numbers go and their separator stays; the space before the opening
    // mark is dropped.
    EXPECT_EQ(ReportTextToHtml(text, Options(false)),
              QStringLiteral("Anna<small><sup>;</sup></small> was"));
    // The bare 12 is looked up as kind I, while S3 brings its own kind and keeps the letter in the
    // shown text.
    EXPECT_EQ(ReportTextToHtml(text, Options(true)),
              QStringLiteral("Anna<small><sup>") +
                  Link(QStringLiteral("direct.htm#I12"), QStringLiteral("12")) +
                  QStringLiteral("</sup></small><small><sup>;</sup></small><small><sup>") +
                  Link(QStringLiteral("sources.htm#S3"), QStringLiteral("S3")) +
                  QStringLiteral("</sup></small> was"));
}

TEST(ReportTextToHtml, NoteMarkupAndItsWebLinks)
{
    const HtmlTextOptions o = Options(false, true);
    // Bold closes while italic is still open, so italic is closed first and opened again after it,
    // which keeps the tags nested.
    EXPECT_EQ(ReportTextToHtml(u"«b»bold «i»both«/b» italic«/i»", o),
              QStringLiteral("<b>bold <i>both</i></b><i> italic</i>"));
    EXPECT_EQ(ReportTextToHtml(u"«H»https://a.org/x«h»the <page>«/h»", o),
              QStringLiteral("<a href=\"https://a.org/x\" target=\"_blank\" "
                             "rel=\"noopener\">the &lt;page&gt;</a>"));
    // A javascript address makes no link, and the label stays as plain text.
    EXPECT_EQ(ReportTextToHtml(u"«H»javascript:alert(1)«h»click«/h»", o), QStringLiteral("click"));
    // A style still open at the end of the text is closed there.
    EXPECT_EQ(ReportTextToHtml(u"«b»left open", o), QStringLiteral("<b>left open</b>"));
    EXPECT_EQ(ReportTextToHtml(u"«x» stays", o), QStringLiteral("«x» stays"));
}

TEST(ReportTextToHtml, DataAndStrayMarks)
{
    EXPECT_EQ(ReportTextToHtml(QStringLiteral("<script>alert(\"x\")</script>"), Options()),
              QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"));
    // The name stop mark becomes a full stop; a link start without its text and end marks
    // disappears, leaving I1 as text.
    EXPECT_EQ(ReportTextToHtml(QStringLiteral("St") + NameStopMark + QStringLiteral(" Ives ") +
                                   LinkStartMark + QStringLiteral("I1"),
                               Options()),
              QStringLiteral("St. Ives I1"));
    // The scheme is added to the href only, not to the shown address.
    EXPECT_EQ(ReportTextToHtml(QStringLiteral("see www.a.org"), Options()),
              QStringLiteral("see <a href=\"http://www.a.org\" target=\"_blank\" "
                             "rel=\"noopener\">www.a.org</a>"));
}

} // namespace
} // namespace rw
