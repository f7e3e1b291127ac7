// The clean-up of HTML in imported note and text values: paragraph and line breaks become line
// ends, every other tag goes, white space collapses and named character references are decoded.
// On request the emphasis tags <b>, <i>, <u> and <sup> (with their closing tags) stay, as the
// system's own text mark-up. What comes out is data: references are decoded once, and text that
// only spells an emphasis tag through references stays encoded, so nothing from the file turns
// into mark-up that the reports later trust.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

// The cleaned value. With keep set, a value holding an opening emphasis tag sets fontCodesFound
// (which only the caller clears, when a file or a report starts); once it is set, the emphasis
// tags of every later value with keep set are kept.
QString HTMLClean(QStringView text, bool keep, bool& fontCodesFound);

class ReportProgramError;

// The form of HTMLClean that HTMLCleanValue runs.
using HtmlCleaner = QString (*)(QStringView text, bool keep, bool& fontCodesFound);

// HTMLClean (or the cleaner given) for the reader: an error goes to the reporter and the value
// comes back as it was, so a failed clean-up never costs the user a note.
QString HTMLCleanValue(ReportProgramError& reporter, const QString& value, bool keep,
                       bool& fontCodesFound, HtmlCleaner clean = HTMLClean);

} // namespace rw
