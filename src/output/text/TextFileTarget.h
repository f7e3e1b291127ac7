// TextFileTarget: the plain text report "RTPS.txt". UTF-16LE with the byte-order mark FF FE,
// one report line a file line, every line ended by CR LF; cross-reference numbers in square
// brackets; a line printed while underline is on is followed by a line of "-" as long. Layout is
// left to the reader: widths are 0 and the page is never too narrow.
//
// Lines go to the file in pieces of a few hundred kilobytes and at the close. A long line given
// whole (writeLine) is not copied into the piece: the piece holds the line's text and the file
// takes it from where it stands, so that the report's thread does not read the text of a line
// another thread made. The report is
// written beside its name (ReplacementFile) and takes the name only when the document ends
// complete, so that a failed, cancelled or killed run leaves the earlier report as it was. Every
// write is checked: a file that cannot be created or written is reported (which stops the run),
// nothing more is written, and the unfinished file is thrown away. Text held for the next line
// when the file closes is written as its last line.
//
// Thread notes. The report's thread fills one piece while an ordered writer (OrderedWriter.h)
// writes the one before on its thread, so that the report does not wait for the file system.
// The first piece is written on the report's thread: a file that takes no text at all stops the
// run at once. A later piece that fails is reported at the next hand-over or at the close. Only
// the writer touches the file between a hand-over and its drain at the close. Where no thread
// can be started, every piece is written on the report's thread.
//
// Sections made beside the report (MadeOutput.h) are made by a text maker, which sends its lines
// in pieces of UTF-16LE code units instead of writing a file; the report's target adds them to
// its lines as they come (a large piece goes to the writer as it came, after the lines before
// it), and can take them back out (from the file too) when the maker failed.
#pragma once

#include "output/MadeOutput.h"
#include "output/OutputTarget.h"
#include "platform/OrderedWriter.h"
#include "platform/ReplacementFile.h"
#include "platform/WriteBehind.h"

#include <QString>

#include <memory>
#include <vector>

namespace rw {

// The name of the text report in the folder of the GEDCOM file being reported.
inline constexpr char TextReportFileName[] = "RTPS.txt";

class TextFileTarget : public OutputTarget, public TakesMadePieces {
public:
    TextFileTarget() = default;
    ~TextFileTarget() override;

    OutputCapabilities capabilities() const override { return {.plainText = true}; }
    void beginFile(const QString& path) override { TextFileOpen(path); }
    bool writeLine(const QString& line) override
    {
        TextFileWrite(line);
        return true;
    }

    // The file procedures that the report driver and the text writers call.
    void TextFileOpen(const QString& path);
    void TextFileWrite(const QString& text);
    void TextFileWriteNoLF(const QString& text);
    // Writes what is held and gives the finished file the report's name.
    void TextFileClose();

    const QString& TextFilePath() const { return path_; }
    const QString& TextLinePending() const { return pending_; }
    // A step of the file failed since it was opened.
    bool failed() const { return failed_; }

    qint32 scaleWidth() override;
    void endDoc(bool complete) override;
    void killDoc() override;
    void printOut(const QString& run) override;
    void printOutNoLF(const QString& run) override;
    bool writesIndentAsText() const override { return true; }

    std::unique_ptr<OutputTarget> pieceMaker(PieceSink sink) const override;
    qint64 heldLength() const override { return pending_.size(); }
    qint64 madeMark() const override { return handed_ + bufferedUnits(); }
    void addMadePiece(MadePiece piece) override;
    void continueFrom(const OutputTarget& maker) override;
    void takeBackTo(qint64 mark) override;

private:
    template <typename Arguments, typename Work>
    void guarded(const char* procedure, Arguments&& arguments, Work&& work);
    // TextFileWrite, the text's cross-reference marks shown in brackets where bracketed says.
    void writeFileLine(const QString& text, bool bracketed);
    // Hands the lines collected so far to the writer, with a made piece's bytes after them
    // (writes them here when there is none); a failure stops the run.
    void writeBuffer(QByteArray made = {});
    // Writes the collected lines and the made bytes on this thread; a failure stops the run.
    void writeNow(const QByteArray& made = {});
    // Waits for the piece handed over and ends the writer; a failure of it stops the run.
    void finishWriter();
    // Ends the writer, dropping what it has not written.
    void abandonWriter();
    // A long line held as its text before units[at] of the lines collected (see the file's
    // notes above).
    struct HeldLine {
        size_t at;
        QString text;
    };
    // The code units collected so far, the lines held among them counted.
    qint64 bufferedUnits() const { return qint64(buffer_.size()) + heldUnits_; }
    // Whether text goes into the lines collected as a held line.
    bool holds(const QString& text) const;
    // Drops what was collected after the first count code units, lines held counted.
    void keepBuffered(qint64 count);
    // Writes the code units with the lines held among them, then the made bytes, into the file
    // and empties the units and held lines, keeping their room; throws OutputLost with the
    // system's reason when that fails.
    void put(std::vector<char16_t>& units, std::vector<HeldLine>& held,
             const QByteArray& made = {});
    // A maker's: sends the lines collected so far to the sink.
    void sendPiece();
    // The finished file takes the report's name; a failure stops the run.
    void commitFile();
    void discardFile();
    // Drops what is not written and throws the unfinished file away.
    void abandonFile();

    std::unique_ptr<ReplacementFile> file_;
    bool open_ = false;
    QString path_;
    QString pending_;
    std::vector<char16_t> buffer_; // lines not yet in the file, UTF-16LE code units
    std::vector<HeldLine> held_;   // the long lines among them, in their order
    qint64 heldUnits_ = 0;         // the code units of held_
    bool failed_ = false;
    bool firstPieceWritten_ = false;
    qint64 handed_ = 0; // code units handed to the file (or its writer) since it was opened
    // What put() has written: the file on its way to the disk as it grows, so that the sync
    // that completes the report has little left to wait for.
    qint64 fileBytes_ = 0;
    WriteBehind writeBehind_;
    PieceSink sink_; // a maker's: where its lines go, in pieces, instead of a file
    // A piece on its way to the file: the lines collected, then a made piece as it came.
    struct Piece {
        std::vector<char16_t> units;
        std::vector<HeldLine> held;
        QByteArray made;
    };
    // The pieces after the first, written on a thread of their own while the next is filled.
    std::unique_ptr<OrderedWriter<Piece>> writer_; // last: ended first
};

// The run as the text file shows it: cross-reference marks become square brackets.
QString WithBracketedReferences(const QString& run);

} // namespace rw
