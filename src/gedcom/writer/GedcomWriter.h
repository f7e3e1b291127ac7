// GedcomWriter: the line writer under every GEDCOM line the program writes, to an export file or
// to a record's text in memory. Lines are built as UTF-16 text, each ended by CR LF, into one
// growing buffer; an export drains the buffer into bytes of its character set between records
// (encodePending), a rendering takes the text as it is (takeText). The record writers never know
// which of the two they serve, so a record's text and its export lines are the same by
// construction.
//
// A value is data: CR LF, a lone CR and a lone LF inside it all start CONT lines, and a line that
// would pass the GEDCOM limit of 255 characters goes on in CONC lines. A CONC split never cuts a
// surrogate pair, never parts a letter from the combining marks that follow it (ANSEL writes the
// marks before their letter) and never halves a doubled "@".
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace rw {

class CodePage;

// The five character sets of an export (settings key "EXEN").
enum class ExportCharSet { Ascii, Ansel, Ansi, Utf8, Unicode };

// "ASCII", "ANSEL", "ANSI", "UTF-8" or "UNICODE" to its set; any other text is UNICODE.
ExportCharSet ExportCharSetFromName(QStringView name);
// The name written on the header's CHAR line.
QString ExportCharSetName(ExportCharSet charSet);

// The longest line of a file, in characters of its character set.
inline constexpr int MaxGedcomLine = 255;
// The longest value of one line: longer values go on in CONC lines.
inline constexpr int MaxGedcomValue = 248;

// The value check of every text value: each "@" doubled. Character-set conversion happens when
// the lines are encoded, never here.
QString CheckFormats(QStringView value);

// Where writeLongText cuts one paragraph (a text without line breaks) into pieces: the index at
// which each piece after the first begins, in order; none when the paragraph is one piece.
std::vector<qsizetype> LongTextCuts(QStringView paragraph);

// What the encoding had to change, so that the export can warn.
struct EncodeStats {
    qsizetype replaced = 0;   // characters the character set could not hold, written as "?"
    qsizetype decomposed = 0; // ASCII and ANSEL: letters written without or through their marks
};

// How a long text continues when a line is full.
enum class LongTextForm {
    Standard,    // CONC lines
    GtContinued, // CONT lines only, the line before each ending in ">" (Family Tree by GSP)
};

class GedcomWriter {
public:
    explicit GedcomWriter(ExportCharSet charSet = ExportCharSet::Unicode);
    ~GedcomWriter();
    GedcomWriter(const GedcomWriter&) = delete;
    GedcomWriter& operator=(const GedcomWriter&) = delete;

    ExportCharSet charSet() const { return charSet_; }

    // One line (level, tag, value); value written as given. For a level-0 record line the tag
    // is "@" id "@" and the value the record tag.
    void WriteGEDCOMRecord(int level, QStringView tag, QStringView value = {});
    // The same with the value through CheckFormats.
    void writeChecked(int level, QStringView tag, QStringView value);
    // (level, tag, "@" id "@").
    void writePointer(int level, QStringView tag, QStringView id);
    // (0, "@" id "@", recordTag).
    void writeRecordLine(QStringView id, QStringView recordTag);

    // A text of any length: the tag line with the first piece, then CONC and CONT lines at
    // level + 1. Pieces are cut near 100 characters at a place where neither side is a blank, so
    // joining the CONC values gives each paragraph back. Every piece goes through CheckFormats.
    // An empty text writes nothing.
    void writeLongText(int level, QStringView tag, QStringView text,
                       LongTextForm form = LongTextForm::Standard);

    // A line kept from an imported file, written as found (no value check, no splitting); the
    // last line built stays what it was.
    void writeRawLine(QStringView line);

    // The last line built, without its line end (valid until the next line is written).
    QStringView lastLine() const;
    // The last line with the CONC lines that go on with it joined to it, as a reader takes the
    // line back; the last line alone when its start was already encoded.
    QString lastJoinedLine() const;
    // The level of the last line written, kept lines among them (-1 before the first).
    int lastLevel() const { return lastLevel_; }
    // Lines written since the writer was made.
    qint64 lineCount() const { return lineCount_; }
    // The lines of values that end in ">" and are followed by a line of text: a reader that
    // takes such a line for one continued on the next (the form of Family Tree by GSP) joins
    // them. Counted with the first of them.
    qint64 linesEndingInGt() const { return gtLineEnds_; }
    const QString& firstLineEndingInGt() const { return firstGtLineEnd_; }

    // The lines not yet taken or encoded, each followed by CR LF.
    QStringView pendingText() const { return QStringView(text_).left(used_); }
    QString takeText();
    // Appends the pending lines to out in the character set and empties the text.
    void encodePending(QByteArray& out, EncodeStats& stats, const CodePage& ansi);

private:
    void emitValue(int level, QStringView tag, QStringView value, bool inContinuation);
    void emitLine(int level, QStringView tag, QStringView value);
    void append(std::initializer_list<QStringView> pieces);
    int valueLimit(int level, QStringView tag) const;
    qsizetype cutFor(QStringView value, int limit) const;
    void noteLineBreak(QStringView before, QStringView after);
    static qsizetype trailingBlanksCut(QStringView value);

    ExportCharSet charSet_;
    // The lines: text_ grows in large steps and only its first used_ characters are written.
    QString text_;
    qsizetype used_ = 0;
    qsizetype lastLineStart_ = 0;
    qsizetype lastLineSize_ = 0;
    qint64 lineCount_ = 0;
    qint64 gtLineEnds_ = 0;
    int lastLevel_ = -1;
    QString firstGtLineEnd_;
    QString rawBefore_; // the line written last when it was a kept line, else empty
};

// The byte-order mark an export file of the set begins with (empty for ASCII, ANSEL, ANSI).
QByteArray ExportByteOrderMark(ExportCharSet charSet);

// GEDCOM text in a character set: ASCII keeps 7-bit characters and writes a letter with marks as
// its base letter; ANSEL through the ANSEL tables; ANSI through the configured code page; UTF-8;
// UNICODE as UTF-16LE.
QByteArray EncodeGedcomText(QStringView text, ExportCharSet charSet, const CodePage& ansi,
                            EncodeStats& stats);

} // namespace rw
