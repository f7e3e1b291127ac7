// HtmlMediaPages: the media sections of an HTML site. Each section's plates go on numbered pages
// ("media1.htm" or "photographs1.htm", "burials1.htm", "documents1.htm", then 2, 3 ...) of as
// many pictures as the page limit allows, each page ending with a link to the next. With the
// option to copy media, each picture file is copied into the web folder and named there by its
// file name; a picture that cannot be found is left out of the copy, with a notice, and the page
// shows the missing-picture file in its place.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

struct MediaSectionSpec;
struct ReportRunState;

// The page of a media section (1000, 1030, 1060) by its number from 1; empty for another code.
QString HtmlMediaPageName(const ReportRunState& state, qint16 code, qint32 page);

// The anchor of plate n of a media section (its place in the section, from 1) on the page that
// shows it: "photographs2.htm#M23"; empty for another code or a page limit option out of range.
QString HtmlPlateAnchor(const ReportRunState& state, qint16 code, qint32 n);

// The section's pages; its first page is open, and heading is its numbered heading.
void WriteHtmlMediaPages(ReportRunState& state, qint16 code, const MediaSectionSpec& spec);

} // namespace rw
