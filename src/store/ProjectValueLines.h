// Project value lines: the project file, the merge dataset and the merge state files are
// sequences of values, one value a line, in ANSI (the configured code page, no mark), UTF-8
// (EF BB BF) or UTF-16LE (FF FE), every line ended by CR LF. Three rules hold for every file:
//   - a value never spans lines: a line break inside a text travels as Chr(2);
//   - runs of empty values are written as one count line, the count followed by Chr(5);
//   - numbers are plain decimal digits with a leading "-" when negative (a True flag is "-1").
// The writer and the reader know nothing of what the values mean; the file's writer and its
// reader ask for the same values in the same order with the same types.
#pragma once

#include "platform/CodePage.h"
#include "platform/FileDescriptor.h"
#include "platform/FileEncoding.h"
#include "platform/TextFile.h"
#include "platform/WriteBehind.h"
#include "store/Text.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rw {

class EntryMemo;
class TextMemo;

inline constexpr QChar LineBreakMark{0x02}; // stands for CR LF inside a text value
inline constexpr QChar EmptyRunMark{0x05};  // ends a count line

// A text as the store may hold it: line breaks as CR LF pairs (a lone CR or LF becomes one),
// without the marks Chr(2) and Chr(5), which the project file could not give back. Input paths
// pass outside text through it: the GEDCOM reader every line that holds a mark (GedcomInput).
QString StorableText(QStringView text);

// The three encodings the files are written in; any other code of GetFileEncoding reads as ANSI.
TextEncoding ProjectTextEncoding(qint16 encodingCode);

// Bytes gathered through raw pointers: room(n) gives the place for n more bytes, growing the
// storage only when it is full, and the writer moves used on past what it wrote.
struct ByteBuffer {
    QByteArray storage; // its size is the capacity
    qsizetype used = 0;

    char* room(qsizetype bytes)
    {
        if (used + bytes > storage.size())
            storage.resize(std::max(used + bytes, storage.size() * 2));
        return storage.data() + used;
    }
    void moveTo(const char* end) { used = end - storage.constData(); }
};

// Turns UTF-16 text into the bytes of one encoding, fast for the common characters.
class LineEncoder {
public:
    LineEncoder(TextEncoding encoding, const CodePage& ansi);
    ~LineEncoder();
    // Appends the bytes of text, and with lineEnd the bytes of CR LF, to out.
    void append(QStringView text, ByteBuffer& out, bool lineEnd = false);
    // Appends text and CR LF when text holds no line break and no mark Chr(2) or Chr(5); false,
    // with out as it was, when it does.
    bool appendPlainLine(QStringView text, ByteBuffer& out);
    // Appends the decimal digits of value, a leading "-" when negative, then mark unless it is
    // 0 (Chr(5) ends a count line), and CR LF.
    void appendNumberLine(qint64 value, char mark, ByteBuffer& out);
    const CodePage& codePage() const { return ansi_; }
    // The characters appended in ANSI that the code page cannot hold: each went out as the
    // page's substitute ("?"), so the bytes do not give the text back.
    qint64 lostCharacters() const { return lost_; }
    void forgetLosses() { lost_ = 0; }

private:
    void appendAnsi(QStringView text, ByteBuffer& out);

    struct AnsiBytes {
        QByteArray bytes;
        bool kept = true; // the bytes give the character back
    };

    TextEncoding encoding_;
    CodePage ansi_;
    QStringEncoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    std::unordered_map<char32_t, AnsiBytes> ansiCache_; // non-ASCII characters met so far
    qint64 lost_ = 0;
};

// Writes value lines into a file (or into memory when no file is open). A failed write is
// sticky: every later write is dropped and finish() answers false, so an incomplete file is
// never taken for a complete one. A character that the ANSI code page cannot hold fails the
// writer in the same way (lostCharacters()): a file never holds a "?" in place of a letter.
class ProjectLineWriter {
public:
    ProjectLineWriter(qint16 encodingCode, const CodePage& ansi = CodePage());
    ~ProjectLineWriter();
    ProjectLineWriter(const ProjectLineWriter&) = delete;
    ProjectLineWriter& operator=(const ProjectLineWriter&) = delete;

    // Creates or truncates path and writes the byte-order mark of the encoding. False (with
    // errorNumber() set) when the file cannot be created.
    bool open(const QString& path);
    // Writes into the open file fd, which stays the caller's: finish() syncs it, but neither
    // finish() nor abandon() closes it.
    void attach(int fd);
    // Writes into memory from now on (bytes()); the byte-order mark comes first.
    void openInMemory();
    // Writes a share of the values into memory, for appendShare() of another writer in the same
    // encoding to join: no byte-order mark, and the empty values before the share's first line
    // and after its last are held back, since their run may go on in the neighbouring shares.
    // The memory of the writer's last share is used again.
    void openShare();
    // Joins what share holds, as if its values were written here one by one.
    void appendShare(const ProjectLineWriter& share);

    void write(QStringView text);
    void write(const Text& text) { write(text.view()); }
    void write(const QString& text) { write(QStringView(text)); }
    void write(qint16 value) { writeNumber(value); }
    void write(qint32 value) { writeNumber(value); }
    void write(double value);

    // Writes the count line of the empty values still held back.
    void flushEmptyRun();
    // Flushes the held-back run and the buffer, syncs the file to the disk and closes it. True
    // when every byte reached the file.
    bool finish();
    // Closes the file without finishing it (the caller deletes it).
    void abandon();

    // The encoding and the ANSI code page the writer was made with.
    qint16 encodingCode() const { return encodingCode_; }
    const CodePage& codePage() const { return encoder_.codePage(); }

    bool failed() const { return errno_ != 0 || lostCharacters() > 0; }
    // Characters the ANSI code page could not hold, in this writer and the shares it joined.
    qint64 lostCharacters() const { return encoder_.lostCharacters() + sharesLost_; }
    // The system error of the first failed write (ENOSPC, EFBIG, EACCES ...), 0 when none.
    int errorNumber() const { return errno_; }
    qint32 emptyRunCount() const { return emptyRun_; }
    qint64 bytesWritten() const { return written_ + buffer_.used; }
    // In memory, after finish(): everything written.
    const QByteArray& bytes() const { return buffer_.storage; }

private:
    // Forgets the last output: no error, nothing written, no values held back.
    void restart(bool inMemory, bool share);
    void writeNumber(qint64 value);
    void writeLine(QStringView line);
    void startValue();
    void startBuffer();
    void flushBuffer();
    // Writes the buffer out once it holds a chunk (not in memory).
    void flushWhenFull();
    void writeBytes(const char* bytes, qsizetype size);

    LineEncoder encoder_;
    qint16 encodingCode_;
    TextEncoding encoding_;
    ByteBuffer buffer_;
    QString scratch_;
    FileDescriptor owned_; // the file open() opened, closed by finish()
    int fd_ = -1;          // the file written: owned_'s, or one attached
    bool inMemory_ = false;
    bool share_ = false;
    bool shareStarted_ = false; // a line was written since openShare()
    qint32 leadingRun_ = 0;     // a share's empty values before its first line
    int errno_ = 0;
    qint64 sharesLost_ = 0;
    qint32 emptyRun_ = 0;
    qint64 written_ = 0;
    WriteBehind behind_; // hands what is written to the disk while the rest is formatted
};

// Reads value lines from a file, one buffer at a time. A value that cannot be read or does not
// convert to its target's type sets failed() and leaves the target unchanged; reading goes on.
// A value asked for after the last line also counts as failed: a complete file holds every value
// its reader asks for.
class ProjectLineReader {
public:
    explicit ProjectLineReader(const CodePage& ansi = CodePage());
    ~ProjectLineReader();
    ProjectLineReader(const ProjectLineReader&) = delete;
    ProjectLineReader& operator=(const ProjectLineReader&) = delete;

    // Opens path to be read in the encoding of encodingCode (GetFileEncoding's code) and skips a
    // byte-order mark FF FE or EF BB BF. False when the file cannot be opened.
    bool open(const QString& path, qint16 encodingCode);
    // Opens path in the same way at a value inside it: at the line that starts at offset, owing
    // emptyRun empty values of the count line before it (offset() and emptyRunCount() of
    // another reader there). A reader of one part of a file, beside others.
    bool openAt(const QString& path, qint16 encodingCode, qint64 offset, qint32 emptyRun);
    // Reads bytes held in memory instead.
    void openBytes(const QByteArray& bytes, qint16 encodingCode);
    void close();

    void read(Text& target) { readValue(target, static_cast<TextMemo*>(nullptr)); }
    // The same through the memo of the value's column: a TextMemo shares the values the column
    // repeats, an EntryMemo the owner's text among the parts of one owner.
    void read(Text& target, TextMemo& memo) { readValue(target, &memo); }
    void read(Text& target, EntryMemo& memo) { readValue(target, &memo); }
    void read(QString& target);
    void read(qint16& target);
    void read(qint32& target);
    void read(double& target);
    // Passes over count values as reads would, without decoding them; false when the input
    // ends first (failed() is then set, as a read past the end sets it).
    bool skipValues(qint64 count);
    // Passes over the rest of the line the reader is in, to the start of the next one; false
    // when the input ends first.
    bool skipLine();
    // Passes over the lines that start before the file offset end, and the empty values still
    // owed, and answers how many values they hold (each of a count line's empty ones). The
    // reader then stands at the first line from end on, or at the end of the input.
    qint64 countValuesBefore(qint64 end);
    // Where the line of the next value starts in the file (see openAt).
    qint64 offset() const { return bufferStart_ + pos_; }

    bool failed() const { return failed_; }
    void setFailed() { failed_ = true; }
    void clearFailed() { failed_ = false; }
    // Empty values still owed by the last count line.
    qint32 emptyRunCount() const { return emptyRun_; }
    // The size of the input in bytes, mark included.
    qint64 size() const { return size_; }
    // True when a value was asked for after the end of the input.
    bool pastEnd() const { return pastEnd_; }

private:
    // Reads a text value, through memo when there is one.
    template <class Memo> void readValue(Text& target, Memo* memo)
    {
        // Most values of a row are empty and owed by a count line: no call for them.
        if (emptyRun_ > 0) {
            --emptyRun_;
            if (!target.isEmpty())
                target.clear();
            return;
        }
        readText(target, memo);
    }
    // Reads a text value that no count line owes, through memo when there is one.
    template <class Memo> void readText(Text& target, Memo* memo);
    // The next value's line (decoded), or false for an empty value.
    bool nextValue(QStringView& line);
    // The same as bytes of the input, not decoded.
    bool nextValue(const char*& bytes, qsizetype& size);
    // The bytes of the next line without its line end, valid until the next call.
    bool nextLine(const char*& bytes, qsizetype& size);
    bool findLine(const char*& bytes, qsizetype& size); // across buffer ends, and in UTF-16
    bool isCountLine(const char* bytes, qsizetype size) const;
    // The whole number of a line, within min and max.
    bool parseLine(const char* bytes, qsizetype size, qint64 min, qint64 max, qint64& value);
    // The same through the decoded text, for what is not plain digits.
    bool parseDecoded(const char* bytes, qsizetype size, qint64 min, qint64 max, qint64& value);
    bool fillBuffer();
    // A new buffer of `bytes` bytes (and the padding) that starts with the `keep` bytes from
    // keepFrom of the old one.
    void allocateBuffer(qsizetype bytes, qsizetype keepFrom, qsizetype keep);
    void decode(const char* bytes, qsizetype size);
    void prepareSingleByteTable();
    void decodeSingleByte(const char* bytes, qsizetype size);
    // Room for count units; of the units there, the first keep stay.
    char16_t* unitsFor(qsizetype count, qsizetype keep = 0);
    void growUnits(qsizetype count, qsizetype keep);
    QStringView decoded() const { return QStringView(units_.get(), unitCount_); }
    template <class Int> void readInteger(Int& target);

    CodePage ansi_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    std::unique_ptr<char16_t[]> singleByteTable_; // ANSI pages of one byte a character
    bool tableTried_ = false; // singleByteTable_ was built, or the page has none
    bool asciiSelf_ = false;  // the page gives every ASCII byte its own character
    FileDescriptor fd_;
    // The input bytes, read up to filled_ and taken up to pos_. Readable bytes follow filled_,
    // so that the scans may load whole blocks across the end of the last line.
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_ = 0; // the bytes the buffer holds before that padding
    qsizetype filled_ = 0;
    qsizetype pos_ = 0;
    qint64 bufferStart_ = 0; // the file offset of the buffer's first byte
    bool eof_ = true;
    qint64 size_ = 0;
    // The units of the last decoded line.
    std::unique_ptr<char16_t[]> units_;
    qsizetype unitCapacity_ = 0;
    qsizetype unitCount_ = 0;
    bool lineHasBreak_ = false; // the decoded line holds the mark Chr(2)
    QStringDecoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    qint32 emptyRun_ = 0;
    bool failed_ = false;
    bool pastEnd_ = false;
};

// Where a value lies in a file of value lines: the start of its line, and the empty values of
// the count line before it still owed (see ProjectLineReader::openAt).
struct ValuePlace {
    qint64 offset = 0;
    qint32 emptyRun = 0;
};

// Finds the places of the values numbered `at` (ascending; 0 is the value at `from`) in the file
// of `size` bytes, passing over it in slices of at least leastSlice bytes side by side: the values
// of each slice are counted, in file order, until the slices counted hold the last value looked
// for; then each slice finds the places that fall in it. A slice begins at the first line start
// its bytes show (a line longer than a slice makes the slice it begins in longer), which the
// slice before must reach to the byte, so a file whose lines do not read as one pass over it
// would read them answers false, as does one that ends before the last place; the caller then
// passes over the values in one go. What lies past the last place is not read.
bool FindValuePlaces(const QString& path, qint16 encoding, const CodePage& ansi, qint64 size,
                     qint64 leastSlice, ValuePlace from, const std::vector<qint64>& at,
                     std::vector<ValuePlace>& places);

} // namespace rw
