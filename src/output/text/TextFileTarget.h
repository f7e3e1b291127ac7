// TextFileTarget: the plain text report "RTPS.txt". UTF-16LE with the byte-order mark FF FE,
// one report line a file line, every line ended by CR LF; cross-reference numbers in square
// brackets; a line printed while underline is on is followed by a line of "-" as long. Layout is
// left to the reader: widths are 0 and the page is never too narrow.
//
// Lines go to the file in pieces of a few hundred kilobytes and at the close. Every write is
// checked: a file that cannot be created or written is reported (which stops the run), nothing
// more is written, and the unfinished file is not shown as a report. Text held for the next line
// when the file closes is written as its last line.
#pragma once

#include "output/OutputTarget.h"

#include <QFile>
#include <QString>

#include <vector>

namespace rw {

// The name of the text report in the folder of the GEDCOM file being reported.
inline constexpr char TextReportFileName[] = "RTPS.txt";

class TextFileTarget : public OutputTarget {
public:
    TextFileTarget() = default;
    ~TextFileTarget() override;

    // The file procedures that the report driver and the text writers call.
    void TextFileOpen(const QString& path);
    void TextFileWrite(const QString& text);
    void TextFileWriteNoLF(const QString& text);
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

private:
    template <typename Arguments, typename Work>
    void guarded(const char* procedure, Arguments&& arguments, Work&& work);
    // Writes the lines collected so far; a failure stops the run.
    void writeBuffer();
    void removeFile();

    QFile file_;
    QString path_;
    QString pending_;
    std::vector<char16_t> buffer_; // lines not yet in the file, UTF-16LE code units
    bool failed_ = false;
};

// The run as the text file shows it: cross-reference marks become square brackets.
QString WithBracketedReferences(const QString& run);

} // namespace rw
