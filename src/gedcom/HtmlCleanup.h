// The HTML clean-up of the reader (HtmlCleanup_p.h) for the texts of a file that a report shows.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

// A note or text of the file as a report reads it, whatever the import options: where it holds
// HTML of the program that wrote it (a closing tag), the HTML goes as HTMLClean removes it, while
// the note mark-up of this system stays (the font tags, <priv> and <sens>) and so do the text's
// own line ends, each line and the whole trimmed. A text without a closing tag comes back as it
// is.
QString HTMLCleanNoteText(QStringView text);

} // namespace rw
