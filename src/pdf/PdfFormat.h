// PdfFormat: how numbers and strings are spelled in the file.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace rw::pdf {

// Rounded half away from zero to three decimals, in single precision.
float Round3(float value);

// At most seven significant digits and three decimals, no exponent, "." as decimal point
// whatever the locale: 595.2756 -> "595.276", 12345.678 -> "12345.68", -0.0004 -> "0".
QByteArray FmtNum(double value);
// The same number appended to out, for the content lines written by the million.
void AppendNum(QByteArray& out, double value);

// The body of a literal string: "\", "(", ")", CR and LF escaped.
QByteArray EscapeText(const QByteArray& bytes);
void AppendEscaped(QByteArray& out, const QByteArray& bytes);
void AppendEscapedByte(QByteArray& out, char c);

// A PDF name's body: regular characters as they are, every other byte (blanks, delimiters,
// "#", anything outside printable ASCII) as #xx of its UTF-8 bytes.
QByteArray PdfName(const QString& name);

// The number at the start of a text ("+3x" -> 3, "-2.5" -> -2.5, "abc" -> 0).
double LeadingNumber(const QString& text);

// A colour argument in its normal form: "#RRGGBB" (from "#..", a grey "%p", "@r;g;b",
// "@c;m;y;k" or one of the colour names), a pattern name in upper case, or empty.
QString ParseColor(const QString& color);
// The colour that paints an uncoloured pattern: the normalised part after ";" of a pattern
// name ("GRID;RED" gives "#FF0000"), empty for a plain colour or a name alone.
QString PatternColor(const QString& color);

// A date as the information dictionary writes it: D:YYYYMMDDHHmmSS with the zone offset
// (+HH'mm', or Z for UTC).

QByteArray PdfDate(const QDateTime& local);
// The same moment in ISO 8601 for the metadata packet: YYYY-MM-DDTHH:mm:SS+HH:mm.
QString IsoDate(const QDateTime& local);

} // namespace rw::pdf
