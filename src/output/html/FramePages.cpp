/*
 * Writes each page of the frame layout whole, from opening its file to closing it. The pages are
 * tied together only by strings: the frameset loads the files that the other two functions open,
 * and their links aim at its frame "main". Renaming a file or that frame therefore means changing
 * every function that mentions it.
 */
#include "output/html/FramePages.h"

#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"

namespace rw {

namespace {

// A button of the banner: its picture, linking to page in the main frame.
QString BannerButton(const char* page, const char* picture, int width, const QString& words)
{
    // The page name goes into the link as it stands, so it must need no encoding. The width is for
    // the picture alone; the cell keeps 100 even for a picture of 101.
    return QStringLiteral("<td width=\"100\" valign=\"top\"><a href=\"%1\" target=\"main\">")
               .arg(QLatin1String(page)) +
           ButtonPicture(picture, width, words) + QStringLiteral("</a></td>");
}

} // namespace

void HTMLDoFrameIndex(HtmlSite& site, const QString& noFrames)
{
    site.HTMLOpenFile(QStringLiteral("index.html"));
    site.HTMLHead(site.options().subjectName);
    // The outer frameset gives the banner 64 pixels and leaves the rest to the inner one.
    // Framesets take the place of a body, so HTMLBodyLine is not called here, and the noframes
    // text has to sit inside the outer frameset.
    for (const QString& line :
         {QStringLiteral("<frameset rows=\"64,*\">"),
          QStringLiteral("<frame name=\"banner\" scrolling=\"no\" src=\"banner.htm\">"),
          QStringLiteral("<frameset cols=\"16%, 84%\">"),
          QStringLiteral("<frame name=\"contents\" src=\"contentlist.htm\">"),
          QStringLiteral("<frame name=\"main\" src=\"") + QLatin1String(FramesFrontPageName) +
              QStringLiteral("\" scrolling=\"auto\">"),
          QStringLiteral("</frameset>"), QStringLiteral("<noframes>"),
          QStringLiteral("<p>") + HtmlEscaped(noFrames) + QStringLiteral("</p>"),
          QStringLiteral("</noframes>"), QStringLiteral("</frameset>"), QStringLiteral("</html>")})
        site.HTMLWrite(line);
    site.HTMLCloseFile();
}

void HTMLDoFrameBanner(HtmlSite& site, const QString& title, const QString& frontLine,
                       bool familyTrees, bool individualsIndex)
{
    // A title of blanks counts as empty. From here on shownTitle is HTML and must not be escaped
    // again, while the page head is given the unescaped title, or the subject's name in its place.
    const QString shownTitle =
        title.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : HtmlEscaped(title.trimmed());
    const HtmlSiteOptions& options = site.options();
    site.HTMLOpenFile(QStringLiteral("banner.htm"));
    site.HTMLHead(title.trimmed().isEmpty() ? options.subjectName : title.trimmed());
    site.HTMLBodyLine();
    site.HTMLWrite(QStringLiteral("<table border=\"0\" width=\"100%\" cellpadding=\"0\">"));
    site.HTMLWrite(QStringLiteral("<tr>"));
    const HtmlSiteOptions::ButtonWords& words = options.buttonWords;
    site.HTMLWrite(BannerButton(FramesFrontPageName, "frontbut.gif", 101, words.frontPage));
    site.HTMLWrite(BannerButton("contents.htm", "contentsbut.gif", 100, words.contents));
    site.HTMLWrite(QStringLiteral("<td align=\"center\"><font size=\"6\">"));
    site.HTMLWrite(shownTitle + u' ' + HtmlEscaped(frontLine) + QStringLiteral("</font></td>"));
    // A button left out still leaves its cell, so the row keeps five cells and the title stays
    // between two cells of 100 on either side.
    const QString empty = QStringLiteral("<td width=\"100\" valign=\"top\"></td>");
    site.HTMLWrite(familyTrees ? BannerButton("tree0.htm", "famtreebut.gif", 100, words.familyTrees)
                               : empty);
    site.HTMLWrite(individualsIndex
                       ? BannerButton("individuals.htm", "indexbut.gif", 100, words.index)
                       : empty);
    for (const char* line : {"</tr>", "</table>", "</body>", "</html>"})
        site.HTMLWrite(QLatin1String(line));
    site.HTMLCloseFile();
}

void HTMLDoContentFrame(HtmlSite& site, const std::vector<FrameContentsEntry>& entries)
{
    site.HTMLOpenFile(QStringLiteral("contentlist.htm"));
    site.HTMLHead(site.options().subjectName);
    site.HTMLBodyLine();
    site.HTMLWrite(QStringLiteral("<p align=\"left\">"));
    const QString colour = HtmlEscaped(site.options().linkColour);
    // The heading goes in unescaped, unlike the page name, which is encoded for the link. The font
    // element sits inside the link so that its colour wins over the browser's own link colour.
    // With no entries the paragraph is simply empty.
    for (const FrameContentsEntry& entry : entries)
        site.HTMLWrite(QStringLiteral("<font size=\"2\"><a href=\"") +
                       HTMLSrcFileEncode(entry.page) +
                       QStringLiteral("\" target=\"main\" style=\"text-decoration: none\">"
                                      "<font color=\"") +
                       colour + QStringLiteral("\">\u2022 ") + entry.heading +
                       QStringLiteral("</font></a></font><br>"));
    for (const char* line : {"</p>", "</body>", "</html>"})
        site.HTMLWrite(QLatin1String(line));
    site.HTMLCloseFile();
}

} // namespace rw
