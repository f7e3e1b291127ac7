/*
 * Opens a GEDCOM file for line-by-line reading, keeps the counts for the report and cleans lines
 * that hold control characters. Opening starts with close, which resets the counts and the last
 * error.
 */
#include "gedcom/GedcomInput_p.h"

#include "store/ProjectValueLines.h"

#include <QFileInfo>

namespace rw {

GedcomInput::GedcomInput(CodePage ansi) : reader_(std::move(ansi))
{
    reader_.setReadAhead(true);
}

bool GedcomInput::open(const QString& path, TextEncoding encoding, bool secondEncoding)
{
    close();
    encoding_ = encoding;
    reader_.setSecondEncoding(secondEncoding);
    if (!reader_.open(path, encoding)) {
        error_ = reader_.errorString();
        return false;
    }
    size_ = reader_.size();
    atEnd_ = false;
    return true;
}

void GedcomInput::close()
{
    reader_.close();
    atEnd_ = true;
    error_.clear();
    nulLines_ = 0;
    markLines_ = 0;
    controlLines_ = 0;
    lineNumber_ = 0;
    secondLines_ = 0;
    firstSecondLines_.clear();
}

void GedcomInput::noteSecondEncodingLine()
{
    ++secondLines_;
    // nextLine has already counted the line, so the numbers start at 1.
    if (firstSecondLines_.size() < NamedLines)
        firstSecondLines_.push_back(lineNumber_);
}

QStringView GedcomInput::withoutControls(QStringView line)
{
    constexpr char16_t Delete = 0x7F;
    const bool nul = IndexOfEither(line, 0, 0) >= 0;
    const bool marks = IndexOfEither(line, LineBreakMark.unicode(), EmptyRunMark.unicode()) >= 0;
    const bool del = IndexOfEither(line, Delete, Delete) >= 0;
    // An unaffected line is passed on without a copy.
    if (!nul && !marks && !del)
        return line;
    ++controlLines_;
    nulLines_ += nul;
    // Marks and DEL share one count: a line with both adds one here and one to controlLines_.
    markLines_ += marks || del;
    scratch_ = marks ? StorableText(line) : line.toString();
    if (nul)
        scratch_.remove(QChar(0));
    if (del)
        scratch_.remove(QChar(Delete));
    return scratch_;
}

} // namespace rw
