#include "gedcom/GedcomInput.h"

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
}

QStringView GedcomInput::withoutNuls(QStringView line)
{
    if (IndexOfEither(line, 0, 0) < 0)
        return line;
    ++nulLines_;
    scratch_ = line.toString();
    scratch_.remove(QChar(0));
    return scratch_;
}

qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

} // namespace rw
