// GedcomInput: the lines of one GEDCOM file in the encoding the read loop settled on. The end
// of the file is reported in band: after the last line every call gives the line
// "99 RTPS-FILE-DONE". A last line without a final line break is delivered like any other.
// NUL characters are taken out of the lines, and so are the marks Chr(2) and Chr(5), which a
// stored text cannot hold (StorableText), and DEL, which no text means; the lines that held any
// are counted. A file longer than one chunk is read and decoded on a worker thread ahead of the
// lines taken. With a second encoding, the lines decoded in it are counted and the first of them
// named by number.
#pragma once

#include "platform/CodePage.h"
#include "platform/FileEncoding.h"
#include "platform/TextFile.h"

#include <QString>

#include <vector>

namespace rw {

inline constexpr char16_t GedcomEndLine[] = u"99 RTPS-FILE-DONE";

class GedcomInput {
public:
    explicit GedcomInput(CodePage ansi = CodePage());

    // Opens path to be read in encoding; a whole byte-order mark at the start is skipped.
    // False when the file cannot be opened (errorString() says why). With secondEncoding, a
    // file read in UTF-8 or ANSI takes each line in the encoding it is most likely written in
    // (TextBlockReader::setSecondEncoding).
    bool open(const QString& path, TextEncoding encoding, bool secondEncoding = false);
    void close();

    // The next line without its line break, its NUL characters and the marks, viewing a buffer
    // that the next call reuses.
    QStringView nextLine()
    {
        QStringView line;
        if (atEnd_ || !reader_.readLine(line)) {
            atEnd_ = true;
            return QStringView(GedcomEndLine);
        }
        ++lineNumber_;
        if (reader_.lineInSecondEncoding()) [[unlikely]]
            noteSecondEncodingLine();
        return reader_.lineMayHoldLowControl() ? withoutControls(line) : line;
    }
    // Lines read so far that held NUL characters, and the marks or DEL.
    qint64 nulLines() const { return nulLines_; }
    qint64 markLines() const { return markLines_; }
    qint64 controlLines() const { return controlLines_; } // that held any of them
    // Lines read so far in the second encoding, and the numbers of the first of them.
    qint64 secondEncodingLines() const { return secondLines_; }
    const std::vector<qint64>& firstSecondEncodingLines() const { return firstSecondLines_; }
    // The encoding the second-encoding lines were read in.
    TextEncoding secondEncoding() const
    {
        return encoding_ == TextEncoding::Utf8 ? TextEncoding::Ansi : TextEncoding::Utf8;
    }
    bool atEnd() const { return atEnd_; }
    // A read error ended the file early.
    bool failed() const { return !reader_.errorString().isEmpty(); }
    QString errorString() const { return error_.isEmpty() ? reader_.errorString() : error_; }

    qint64 size() const { return size_; }
    qint64 bytesRead() const { return reader_.bytesRead(); }

    // Line numbers a notice names at most.
    static constexpr size_t NamedLines = 10;

private:
    QStringView withoutControls(QStringView line);
    void noteSecondEncodingLine();

    TextFileReader reader_;
    qint64 size_ = 0;
    bool atEnd_ = true;
    QString error_;
    qint64 nulLines_ = 0;
    qint64 markLines_ = 0;
    qint64 controlLines_ = 0;
    TextEncoding encoding_ = TextEncoding::Ansi;
    qint64 lineNumber_ = 0;
    qint64 secondLines_ = 0;
    std::vector<qint64> firstSecondLines_;
    QString scratch_; // a line with its NUL characters or marks taken out
};

} // namespace rw
