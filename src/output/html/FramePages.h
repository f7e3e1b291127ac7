// FramePages: the three pages of a site with frames ("HTML Folder with frames"). "index.html"
// holds the frameset: the banner across the top, below it the narrow contents frame beside the
// main frame, which opens on "frontpage.htm". "banner.htm" carries the navigation buttons and
// the report's title with the subject's name; "contentlist.htm" one link for every section
// page of the report. Every link of the banner and of the contents opens in the main frame.
#pragma once

#include <QString>

#include <vector>

namespace rw {

class HtmlSite;

// The name of the page that the main frame opens on.
inline constexpr char FramesFrontPageName[] = "frontpage.htm";

// "index.html": titled with the subject's name; noFrames is the text shown by a browser that
// has no frames.
void HTMLDoFrameIndex(HtmlSite& site, const QString& noFrames);

// "banner.htm": title and frontLine are text (the report's title, the line naming the
// subject); "&nbsp;" stands for an empty title. The buttons to the family trees and to the index
// of individuals stand where the site has those pages.
void HTMLDoFrameBanner(HtmlSite& site, const QString& title, const QString& frontLine,
                       bool familyTrees, bool individualsIndex);

// One entry of the content list: the section's page and its heading (HTML).
struct FrameContentsEntry {
    QString page;
    QString heading;
};

// "contentlist.htm": a bulleted link per entry, in order.
void HTMLDoContentFrame(HtmlSite& site, const std::vector<FrameContentsEntry>& entries);

} // namespace rw
