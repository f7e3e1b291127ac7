// Repeats: a text repeated a number of times, the one repetition routine of the whole program
// (indents, numbers padded with zeros, rules of dashes, nested list tags, repeated prefixes).
#pragma once

#include <QString>

namespace rw {

class ReportProgramError;

// count copies of text joined together. A one-character text takes any count up to the
// 32-bit range; a longer text at most 32767 copies. A negative count with a one-character
// text, or more than 32767 copies of a longer text, is reported to reporter (when given) under
// "Rtpsreporting:Repeats" and gives the empty text; a longer text with a count of 0 or less
// gives the empty text without a report.
QString Repeats(const QString& text, double count, ReportProgramError* reporter = nullptr);

} // namespace rw
