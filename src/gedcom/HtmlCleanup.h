// The HTML clean-up of the reader (HtmlCleanup_p.h) for the texts of a file that a report shows.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

// Whether a text holds HTML of the program that wrote it: a closing tag, or a paragraph, line
// break or block tag that programs write without closing it ("<p> aka Friedrich", "<br>").
bool HoldsHtmlMarkup(QStringView text);
// A note or text of the file as a report reads it, whatever the import options: where it holds
// HTML of the program that wrote it (HoldsHtmlMarkup), the HTML goes as HTMLClean removes it,
// while the note mark-up of this system stays (the font tags, <priv> and <sens>) and so do the
// text's own line ends, each line and the whole trimmed. A text without HTML comes back as it
// is.
QString HTMLCleanNoteText(QStringView text);

} // namespace rw
