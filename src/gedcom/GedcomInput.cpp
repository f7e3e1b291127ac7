#include "gedcom/GedcomInput_p.h"

#include "store/ProjectValueLines.h"

#include <QFileInfo>

namespace rw {

GedcomInput::GedcomInput(CodePage ansi) : reader_(std::move(ansi))
{
    reader_.setReadAhead(true);
}

bool GedcomInput::open(const QString& path, TextEncoding encoding)
{
    close();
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
}

QStringView GedcomInput::withoutControls(QStringView line)
{
    const bool nul = IndexOfEither(line, 0, 0) >= 0;
    const bool marks = IndexOfEither(line, LineBreakMark.unicode(), EmptyRunMark.unicode()) >= 0;
    if (!nul && !marks)
        return line;
    nulLines_ += nul;
    markLines_ += marks;
    scratch_ = marks ? StorableText(line) : line.toString();
    if (nul)
        scratch_.remove(QChar(0));
    return scratch_;
}

qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

} // namespace rw
