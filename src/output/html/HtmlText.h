// HtmlText: report text, with its in-band marks, as HTML. The marks of ReportMarks.h become
// tags here and nowhere else: a typed link becomes a link to the page and anchor that the
// site's resolver names for it (plain text when it names none, so that no link of the site
// leads nowhere), cross-reference numbers become raised links or go (by the option), a picture
// number a raised link, the note mark-up of running text ("«b»", "«i»", "«u»", "«s»", "«H»"
// with its address) bold, italic, underline, raised text and a web link. Everything else is
// data and is escaped; web addresses in it become links when they are http, https or mailto.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace rw {

// The href of a typed link ("I" and a report number, "P" a place entry, "A" a branch, "S" a
// source, "M" a picture ...); empty when the site holds no such place.
using HtmlLinkResolver = std::function<QString(QChar kind, QStringView target)>;

struct HtmlTextOptions {
    HtmlLinkResolver resolve;
    QString linkColour = QStringLiteral("#3333CC");
    bool numberLinks = false; // cross-reference numbers are raised links
    bool styleTokens = false; // the text holds the note mark-up of running text
    bool webLinks = true;     // web addresses in the text become links
};

QString ReportTextToHtml(QStringView text, const HtmlTextOptions& options);

} // namespace rw
