// The open GEDCOM file as a chained list of lines. Each line keeps the bytes it was read from
// until an edit replaces it, so that saving an unchanged file writes it back byte for byte in
// whatever encoding and line ends it came with; the decoded text of every line sits in one
// arena, so a file of millions of lines costs a few allocations.
#pragma once

#include "platform/FileEncoding.h"
#include "platform/TextFile.h"
#include "textedit/LineParts.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

namespace rw::textedit {

using LineNo = qint32; // a row of the line table; 0 is the list head and names no line

struct GedLineRec {
    qint32 textStart = 0; // in the text arena (the edit arena when madeByEdit)
    qint32 textLength = 0;
    qint32 rawStart = -1; // a line of the file: where its bytes start; a line an edit made:
                          // -1 - the row whose line end it is written with
    qint32 tagLength = 0;
    LineNo PrevLine = 0;
    LineNo NextLine = 0;
    qint32 CreatedSeq = 0;
    qint32 DeletedSeq = 0;
    qint32 RedoCreatedSeq = 0;
    qint32 RedoDeletedSeq = 0;
    qint16 level = -1;
    quint8 tagStart = 0; // 0 for a line of level -1
    quint8 endBytes = 0; // bytes of the line end at the end of its bytes (0 for the last line)
    bool madeByEdit = false;
    bool Inserted = false;
    bool Deleted = false;
    bool Changed = false;
    bool RedoChanged = false;
    bool Selected = false;
    // The text reads exactly as the line is shown (ConstructRec), so a search through the
    // file's text finds in it what a search of its shown text finds.
    bool canonical = false;
};

// The character sets a line's bytes are decoded from and encoded to.
enum class LineCharset { Ansi, Ansel, Utf8, Utf16LE, Utf16BE };

class GedDocument {
public:
    GedDocument();

    // Rows 1 to lineCount() hold every line read or made, in the order of creation; the file's
    // order is the NextLine chain from the head (row 0).
    LineNo lineCount() const { return LineNo(lines_.size()) - 1; }
    const GedLineRec& line(LineNo row) const { return lines_[size_t(row)]; }
    GedLineRec& line(LineNo row) { return lines_[size_t(row)]; }
    LineNo first() const { return lines_[0].NextLine; }
    LineNo next(LineNo row) const { return lines_[size_t(row)].NextLine; }
    LineNo prev(LineNo row) const { return lines_[size_t(row)].PrevLine; }

    // The line's text as read (leading blanks dropped) or as an edit made it.
    QStringView text(LineNo row) const;
    qint16 level(LineNo row) const { return line(row).level; }
    // Where the tag and the value lie in text(row).
    LineParts parts(LineNo row) const;
    // The tag as written; tag() upper-cased, as it is shown and compared.
    QStringView tagView(LineNo row) const;
    QString tag(LineNo row) const { return tagView(row).toString().toUpper(); }
    bool tagIs(LineNo row, QStringView upperTag) const;
    QStringView data(LineNo row) const;
    // The line as the editor shows it: level, upper-cased tag, value.
    QString constructRec(LineNo row) const;

    // Appends a line made by an edit, unlinked; its text is split here. It is written with the
    // line end of row endOf, the line it replaces (0: the file's first line end).
    LineNo appendLine(const QString& text, LineNo endOf = 0);
    // Gives a line an edit made a new text in place.
    void rewriteLine(LineNo row, const QString& text);

    // Links row directly before `before` / after `after`, and takes it out of the chain.
    void linkBefore(LineNo row, LineNo before);
    void unlink(LineNo row);

    // The file the lines came from.
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& path) { fileName_ = path; }
    FileEncodingCode encoding() const { return encoding_; }
    void setEncoding(FileEncodingCode code) { encoding_ = code; }
    FileEncodingCode readEncoding() const { return readEncoding_; }
    LineCharset charset() const { return charset_; }
    LineCharset readCharset() const { return readCharset_; }
    // The bytes of the file's first line end (CR LF when it has none): new lines end with it.
    const QByteArray& fileLineEnd() const { return fileLineEnd_; }
    // The bytes of the line end that row is written with in the file's own encoding.
    QByteArray lineEndBytes(LineNo row) const;
    // The line of the file whose line end row is written with (0: the file's first line end).
    LineNo endSource(LineNo row) const;
    // The bytes of a line of the file, its line end included.
    qint32 rawLength(LineNo row) const;

    // The decoded text of the whole file, and the line of the file whose text holds a position
    // of it (0 for none).
    QStringView fileText() const { return text_; }
    LineNo fileLineCount() const { return fileLines_; }
    LineNo fileRowAt(qsizetype position) const;
    const QByteArray& rawBytes() const { return raw_; }
    // The bytes before the first line (a byte-order mark).
    qsizetype prefixLength() const { return prefixLength_; }

    // The charset of an encoding code for a file of this document: codes 0 and 1 keep ANSEL
    // when the file was ANSEL.
    LineCharset charsetFor(FileEncodingCode code) const;

private:
    friend class GedFileReader;

    void setParts(GedLineRec& rec, QStringView text);

    std::vector<GedLineRec> lines_;
    LineNo fileLines_ = 0; // rows 1 to fileLines_ are the lines of the file, in its order
    QString text_;         // decoded text of the lines read
    QString editText_;     // text of the lines edits made
    QByteArray raw_;
    qsizetype prefixLength_ = 0;
    QString fileName_;
    FileEncodingCode encoding_ = EncodingAnsiCrLf;
    FileEncodingCode readEncoding_ = EncodingAnsiCrLf;
    LineCharset charset_ = LineCharset::Ansi;
    LineCharset readCharset_ = LineCharset::Ansi;
    QByteArray fileLineEnd_ = QByteArrayLiteral("\r\n");
};

// Text to bytes in a line charset; unmappable characters make ok false. ansi: the ANSI code
// page's converter, made for the call when none is given.
QByteArray EncodeLine(QStringView text, LineCharset charset, bool* ok = nullptr,
                      const CodePage* ansi = nullptr);

} // namespace rw::textedit
