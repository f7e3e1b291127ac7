// Text files as the suite reads and writes them: ANSI (the configured code page), UTF-8 and
// UTF-16 told apart by a whole byte-order mark, lines ended by CR LF, LF or a lone CR.
// Rewrites go to a temporary file that replaces the old one only when everything was written.
#pragma once

#include "platform/CodePage.h"
#include "platform/FileEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QSaveFile;

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace rw {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };
enum class LineEnd { None, CrLf, Lf, Cr }; // None: no line break seen

// The encoding announced by a byte-order mark at the start of bytes (Ansi when there is none)
// and the length of that mark. Only a complete mark counts: an ANSI text that starts with "ï"
// (EF) or "ÿ" (FF) is ANSI.
TextEncoding DetectByteOrderMark(const QByteArray& start, int* markLength = nullptr);
QByteArray ByteOrderMark(TextEncoding encoding); // empty for Ansi

// True when bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate and nothing above U+10FFFF.
bool IsValidUtf8(QByteArrayView bytes);

// The position of the first a or b in text from `from`, or -1. Eight characters are tested at a
// time where the processor can, which pays on the long runs between line breaks and marks.
qsizetype IndexOfEither(QStringView text, char16_t a, char16_t b, qsizetype from = 0);

// Bytes of a text file read and decoded at a time.
inline constexpr qint64 TextChunkBytes = 256 * 1024;

// Where one line lies in a block's text, without its line break.
struct LineSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Decoded text that ends on a line break (the last block of a file may end without one) and the
// lines it holds, in order.
struct TextLineBlock {
    QString text;
    std::vector<LineSpan> lines;
    // A character from U+0000 to U+0005 or DEL somewhere in text: NUL, one of the control
    // characters that some formats give a meaning of their own, or the delete character.
    bool holdsLowControl = false;
    qint64 bytesRead = 0; // bytes of the file read when the block was complete
    // With a second encoding: the lines of the block, by index, that were decoded in it.
    std::vector<size_t> secondEncodingLines;
};

// Reads a text file as blocks of whole lines, decoding as it goes: a line, a CR LF pair or a
// character cut by the end of a chunk waits for the next one. Used by one thread at a time.
class TextBlockReader {
public:
    explicit TextBlockReader(CodePage ansi = CodePage());
    ~TextBlockReader();
    TextBlockReader(const TextBlockReader&) = delete;
    TextBlockReader& operator=(const TextBlockReader&) = delete;

    // Opens path in the forced encoding, else in the one its byte-order mark announces; a whole
    // mark of any kind at the start is skipped. False when the file cannot be opened.
    bool open(const QString& path, std::optional<TextEncoding> forced);
    // When set before a file in UTF-8 or ANSI is opened, each line is decoded in the encoding
    // it is most likely written in: a line that is not valid UTF-8 is ANSI, and in a file read
    // as ANSI a line of valid UTF-8 with characters beyond ASCII is UTF-8 (where the ANSI page
    // has one byte a character). Lines decoded in the encoding the file is not read in are
    // listed in their blocks.
    void setSecondEncoding(bool on) { secondEncoding_ = on; }
    void close();

    // Fills block with the next lines of the file, reusing its buffers; false when none are
    // left. A set stop ends the read between two chunks.
    bool read(TextLineBlock& block, const std::atomic<bool>* stop = nullptr);
    bool atEnd() const { return eof_ && tail_.isEmpty(); }

    TextEncoding encoding() const { return encoding_; }
    int markLength() const { return markLength_; }
    qint64 size() const { return size_; }
    qint64 bytesRead() const { return bytesRead_; }
    // Why the file could not be opened, or the read error that ended it early.
    QString errorString() const { return error_; }

private:
    void readChunk(QString& text);
    void decode(QString& text, bool last); // decodes carry_ onto text
    void decodeByLine(QString& text, bool last);
    void decodeUtf8(const char* bytes, qsizetype size, QString& text);
    void decodeAnsi(const char* bytes, qsizetype size, QString& text);
    qsizetype splitLines(TextLineBlock& block, qsizetype& lineStart, qsizetype scan) const;
    void listSecondEncodingLines(TextLineBlock& block, qsizetype tailStart);

    CodePage ansi_;
    QFile file_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    int markLength_ = 0;
    qint64 size_ = 0;
    QString error_;
    std::unique_ptr<CodePageDecoder> ansiDecoder_;
    QStringDecoder unicodeDecoder_;
    QByteArray carry_; // bytes read and not yet decoded (a character cut by a chunk's end)
    QString tail_;     // the unfinished line at the end of the last block
    qint64 bytesRead_ = 0;
    bool eof_ = true;
    bool secondEncoding_ = false;
    bool utf8Second_ = false; // ANSI is read, UTF-8 is the second encoding
    // Where lines decoded in the second encoding start, in the text being decoded (and, for the
    // unfinished line, in tail_).
    std::vector<qsizetype> secondStarts_;
    std::vector<qsizetype> tailSecondStarts_;
};

class TextReadAhead;

// Reads a text file line by line without holding all of it in memory.
class TextFileReader {
public:
    explicit TextFileReader(CodePage ansi = CodePage());
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens path and takes its encoding from the byte-order mark. False when the file cannot be
    // opened (errorString() says why).
    bool open(const QString& path);
    // Opens path and reads it in the given encoding whatever its mark says; a whole mark of any
    // kind at the start is skipped.
    bool open(const QString& path, TextEncoding encoding);
    // Stops a worker thread reading ahead and closes the file.
    void close();

    // When set before the file is opened, a file longer than one chunk is read and decoded on a
    // worker thread a few chunks ahead of the lines taken. For big files read to their end.
    void setReadAhead(bool on) { readAhead_ = on; }
    // TextBlockReader::setSecondEncoding, before the file is opened.
    void setSecondEncoding(bool on) { blocks_.setSecondEncoding(on); }

    bool isOpen() const { return open_; }
    TextEncoding encoding() const { return blocks_.encoding(); }
    bool hasByteOrderMark() const { return blocks_.markLength() > 0; }
    // The first line break met so far.
    LineEnd lineEnd() const { return lineEnd_; }
    // Why the file could not be opened, or (once the end is reached) the read error that ended
    // it early.
    QString errorString() const { return error_; }
    qint64 size() const { return size_; }
    qint64 bytesRead() const { return bytesRead_; }

    // Reads the next line without its break into line; false at the end of the file. The last
    // line comes even when the file does not end with a break.
    bool readLine(QString& line);
    // The same without a copy: line views the reader's buffer and stays valid until the next
    // call of any reading method.
    bool readLine(QStringView& line)
    {
        if (next_ >= block_.lines.size() && !nextBlock()) {
            line = QStringView();
            return false;
        }
        const LineSpan& span = block_.lines[next_++];
        line = QStringView(block_.text).sliced(span.start, span.length);
        if (lineEnd_ == LineEnd::None)
            noteLineEnd(span);
        return true;
    }
    // False when the line last read is sure to hold no character from U+0000 to U+0005 or DEL.
    bool lineMayHoldLowControl() const { return block_.holdsLowControl; }
    // True when the line last read was decoded in the second encoding (setSecondEncoding).
    bool lineInSecondEncoding() const
    {
        return !block_.secondEncodingLines.empty() && lineListedSecond();
    }

private:
    bool openFile(const QString& path, std::optional<TextEncoding> forced);
    bool nextBlock(); // false at the end of the file
    void noteLineEnd(const LineSpan& line);
    bool lineListedSecond() const;

    TextBlockReader blocks_;
    std::unique_ptr<TextReadAhead> ahead_; // the worker, from the second block on
    bool readAhead_ = false;
    bool open_ = false;
    bool ended_ = false; // the last block was taken
    bool firstBlockTaken_ = false;
    TextLineBlock block_;
    size_t next_ = 0; // the next line of block_
    qint64 size_ = 0;
    qint64 bytesRead_ = 0;
    LineEnd lineEnd_ = LineEnd::None;
    QString error_;
};

struct TextFileContents {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::None; // the first break in the text
};

// True when bytes hold a character above U+007F and are valid UTF-8 throughout: a file without
// a byte-order mark that Linux editors wrote. text, when given, takes the decoded bytes.
bool ReadsAsUtf8(const QByteArray& bytes, QString* text = nullptr);
// Reads a whole file, decoded by its byte-order mark; without one, as UTF-8 where the bytes are
// valid UTF-8 (ReadsAsUtf8), else as ANSI. nullopt when it cannot be read.
std::optional<TextFileContents> ReadTextFile(const QString& path, const CodePage& ansi = CodePage(),
                                             QString* error = nullptr);
// The first line break in text.
LineEnd DetectLineEnd(const QString& text);
// Splits text at CR LF, LF and lone CR; a final break ends the last line rather than starting an
// empty one.
QStringList SplitLines(const QString& text);

struct WriteResult {
    enum Status { Ok, DiskFull, Failed };
    Status status = Ok;
    QString message; // empty when Ok
    explicit operator bool() const { return status == Ok; }
};

// The bytes of a file holding text in encoding: Utf8, Utf16LE and Utf16BE start with their
// byte-order mark, Ansi has none.
QByteArray EncodeText(const QString& text, TextEncoding encoding,
                      const CodePage& ansi = CodePage());
// Writes bytes to path through a temporary file renamed over the old one. On failure the old
// file is untouched and no temporary file is left.
WriteResult WriteFileAtomically(const QString& path, const QByteArray& bytes);
// Puts a save file's new file over the old one once all of it is written; false (and the new
// file dropped) when a write failed. Qt's own commit moves the new file into place even when the
// last write of what it still buffered fails (a full disk), so every save file commits here.
bool CommitSaveFile(QSaveFile& file);
WriteResult WriteTextFile(const QString& path, const QString& text, TextEncoding encoding,
                          const CodePage& ansi = CodePage());

// The encoding in which a file of an encoding code is read (codes 0 and 1 are ANSI).
TextEncoding ReadingEncoding(FileEncodingCode code);

// A small text file read whole into its lines, as the report engine reads its language files,
// settings, descriptor files and templates: decoded as ReadTextFile decodes,
// lines ended by CR LF, LF or a lone CR, the last line given even without a line end.
struct TextFileLines {
    QStringList lines;
    FileEncodingCode encoding = EncodingAnsiCrLf; // GetFileEncoding of the file
    bool read = false; // false when the file could not be read; error says why
    QString error;
};
// With dropEmptyLines, lines of length zero are left out (a line of blanks is kept).
TextFileLines ReadTextFileLines(const QString& path, bool dropEmptyLines,
                                const CodePage& ansi = CodePage());

// Adds lines at the end of a text file in the encoding the file already has (UTF-8 for one that
// ReadsAsUtf8; a missing file is created as ANSI), each ended by CR LF. When the file's last
// line has no line end, one is written first, so that line stays whole. The file is rewritten
// through a temporary file, so a failed append leaves it as it was.
WriteResult AppendTextFileLines(const QString& path, const QStringList& lines,
                                const CodePage& ansi = CodePage());

} // namespace rw
