// Text files as the suite reads and writes them: ANSI (the configured code page), UTF-8 and
// UTF-16 told apart by a whole byte-order mark, lines ended by CR LF, LF or a lone CR.
// Rewrites go to a temporary file that replaces the old one only when everything was written.
#pragma once

#include "platform/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <memory>
#include <optional>

namespace rw {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };
enum class LineEnd { None, CrLf, Lf, Cr }; // None: no line break seen

// The encoding announced by a byte-order mark at the start of bytes (Ansi when there is none)
// and the length of that mark. Only a complete mark counts: an ANSI text that starts with "ï"
// (EF) or "ÿ" (FF) is ANSI.
TextEncoding DetectByteOrderMark(const QByteArray& start, int* markLength = nullptr);
QByteArray ByteOrderMark(TextEncoding encoding); // empty for Ansi

// The position of the first a or b in text from `from`, or -1. Eight characters are tested at a
// time where the processor can, which pays on the long runs between line breaks and marks.
qsizetype IndexOfEither(QStringView text, char16_t a, char16_t b, qsizetype from = 0);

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
    void close();

    bool isOpen() const { return file_.isOpen(); }
    TextEncoding encoding() const { return encoding_; }
    bool hasByteOrderMark() const { return markLength_ > 0; }
    // The first line break met so far.
    LineEnd lineEnd() const { return lineEnd_; }
    QString errorString() const { return error_; }
    qint64 size() const { return file_.size(); }
    qint64 bytesRead() const { return bytesRead_; }

    bool atEnd();
    // Reads the next line without its break into line; false at the end of the file. The last
    // line comes even when the file does not end with a break.
    bool readLine(QString& line);
    // The same without a copy: line views the reader's buffer and stays valid until the next
    // call of any reading method.
    bool readLine(QStringView& line);

private:
    bool openFile(const QString& path, std::optional<TextEncoding> forced);
    bool fill(); // false at the end of the file
    void decode(bool last); // decodes carry_ into buffer_
    void noteLineEnd(LineEnd end);

    CodePage ansi_;
    QFile file_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    int markLength_ = 0;
    LineEnd lineEnd_ = LineEnd::None;
    QString error_;
    std::unique_ptr<CodePageDecoder> ansiDecoder_;
    QStringDecoder unicodeDecoder_;
    QByteArray carry_; // bytes read and not yet decoded (a character cut by a chunk's end)
    QString buffer_;
    qsizetype pos_ = 0;
    qint64 bytesRead_ = 0;
    bool eof_ = true;
};

struct TextFileContents {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::None; // the first break in the text
};

// Reads a whole file, decoded by its byte-order mark; nullopt when it cannot be read.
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
WriteResult WriteTextFile(const QString& path, const QString& text, TextEncoding encoding,
                          const CodePage& ansi = CodePage());

} // namespace rw
