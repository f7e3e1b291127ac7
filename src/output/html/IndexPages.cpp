/*
 * Writes an alphabetical index straight into the page open in the site: a row of letter buttons,
 * then a table that the page object opens when constructed, fills row by row and closes when
 * destroyed. The buttons and the rows meet only in the anchor names, so the flags given for the
 * buttons must agree with the letters given to the rows.
 */
#include "output/html/IndexPages.h"

#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"

#include <algorithm>

namespace rw {

void HTMLInsertButtonsAZ(HtmlSite& site, const std::array<bool, 26>& used)
{
    if (std::find(used.begin(), used.end(), true) == used.end())
        return;
    site.HTMLClosePara();
    site.HTMLWrite(QStringLiteral("<p align=\"center\">"));
    for (int n = 0; n < 26; ++n) {
        if (!used[size_t(n)])
            continue;
        // The anchor takes the capital and the picture file the small letter: n = 2 gives
        // "#LetterC" and "c.gif". A row's letter must be the capital too, or the button finds no
        // anchor.
        const QChar upper(char16_t(u'A' + n));
        const QChar lower(char16_t(u'a' + n));
        site.HTMLWrite(QStringLiteral("<a href=\"#Letter%1\"><img border=\"0\" src=\"%2.gif\" "
                                      "width=\"25\" height=\"20\" alt=\"%1\"></a>")
                           .arg(upper)
                           .arg(lower));
    }
    site.HTMLWrite(QStringLiteral("</p>"));
}

IndividualsIndexPage::IndividualsIndexPage(HtmlSite& site, bool treeColumn, const QString& refTitle,
                                           const QString& treeTitle, const QString& nameTitle)
    : site_(site), treeColumn_(treeColumn)
{
    site_.HTMLClosePara();
    site_.HTMLWrite(QStringLiteral("<p align=\"left\"></p>"));
    site_.HTMLWrite(QStringLiteral("<table border=\"0\" width=\"100%\" cellspacing=\"0\" "
                                   "cellpadding=\"0\">"));
    site_.HTMLWrite(QStringLiteral("<tr>"));
    site_.HTMLWrite(QStringLiteral("<td align=\"right\" width=\"5%\"><u>") + HtmlEscaped(refTitle) +
                    QStringLiteral("&nbsp;</u></td>"));
    // Without trees a narrow blank cell takes the column's place, so there are three cells either
    // way. row makes the same choice, and the two must stay in step.
    if (treeColumn_)
        site_.HTMLWrite(QStringLiteral("<td align=\"right\" width=\"4%\"><u>&nbsp;") +
                        HtmlEscaped(treeTitle) + QStringLiteral("&nbsp;&nbsp;&nbsp;</u></td>"));
    else
        site_.HTMLWrite(QStringLiteral("<td align=\"right\" width=\"1%\">&nbsp;&nbsp;</td>"));
    site_.HTMLWrite(QStringLiteral("<td><u>") + HtmlEscaped(nameTitle) +
                    QStringLiteral("</u></td>"));
    site_.HTMLWrite(QStringLiteral("</tr>"));
}

// The object's lifetime is the table's: destroy it before writing what follows the table and while
// the site still has this page open.
IndividualsIndexPage::~IndividualsIndexPage()
{
    site_.HTMLWrite(QStringLiteral("</table>"));
}

void IndividualsIndexPage::appendLink(QString& line, const QString& href, const QString& text) const
{
    if (!href.isEmpty())
        AppendHtmlLinkOpening(line, href, site_.options().linkColour);
    AppendHtmlEscaped(line, text);
    if (!href.isEmpty())
        AppendHtmlLinkClosing(line);
}

void IndividualsIndexPage::row(const IndividualsIndexRow& entry)
{
    QString line;
    line.reserve(320);
    line += QLatin1String("<tr><td align=\"right\" width=\"5%\" valign=\"top\">");
    appendLink(line, entry.numberHref, entry.number);
    line += QLatin1String("&nbsp;</td>");
    if (treeColumn_) {
        line += QLatin1String("<td align=\"right\" width=\"4%\" valign=\"top\">");
        appendLink(line, entry.treeHref, entry.tree);
        line += QLatin1String("&nbsp;&nbsp;&nbsp;</td>");
    } else {
        line += QLatin1String("<td align=\"right\" width=\"1%\" valign=\"top\">&nbsp;&nbsp;</td>");
    }
    line += QLatin1String("<td>");
    // The line so far is written first because the bookmark goes directly to the site; this puts
    // the anchor inside the name cell that has just been opened.
    site_.HTMLWrite(line);
    if (!entry.letter.isEmpty())
        site_.HTMLAddBookmark(QStringLiteral("Letter") + entry.letter);
    line.resize(0);
    // Goes in as it is, unlike the number and tree, which appendLink escapes.
    line += entry.nameHtml;
    line += QLatin1String("</td></tr>");
    site_.HTMLWrite(line);
}

} // namespace rw
