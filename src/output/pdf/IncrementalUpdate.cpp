/*
 * Gathers objects as PDF text in one buffer and writes it behind the file's bytes in a single
 * call. write() notes where each object starts in the buffer, and appendTo() adds the file's size
 * to get its place in the file. Call appendTo() once, after the last write(): it extends the same
 * buffer with table and trailer. LastCrossReference() reads the value that appendTo() takes as
 * previous.
 */
#include "output/pdf/IncrementalUpdate.h"

#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace rw {

void IncrementalUpdate::write(int number, int generation, QByteArrayView value)
{
    // Taken before the header is added, so the entry points at the object's number. In a file of
    // 5000 bytes the first object lands at 5001, after the buffer's opening line end.
    entries_.push_back({number, generation, body_.size()});
    body_ += QByteArray::number(number) + ' ' + QByteArray::number(generation) + " obj\n";
    body_ += value;
    body_ += "\nendobj\n";
}

namespace {

// One cross-reference entry: exactly 20 bytes.
void AppendEntry(QByteArray& table, qint64 offset, int generation)
{
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010lld %05d n \n", static_cast<long long>(offset),
                  generation);
    table.append(entry, 20);
}

} // namespace

bool IncrementalUpdate::appendTo(QIODevice& out, qint64 size, qint64 previous,
                                 QPDFObjectHandle trailer)
{
    // Runs are found by comparing neighbours: 5, 6, 7 and 12 become the subsections "5 3" and "12
    // 1".
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    // Runs of consecutive numbers make one subsection each.
    const qint64 table = size + body_.size();
    body_ += "xref\n";
    for (size_t first = 0; first < entries_.size();) {
        size_t end = first + 1;
        while (end < entries_.size() && entries_[end].number == entries_[end - 1].number + 1)
            ++end;
        body_ += QByteArray::number(entries_[first].number) + ' ' +
                 QByteArray::number(qint64(end - first)) + '\n';
        for (size_t i = first; i < end; ++i)
            AppendEntry(body_, size + entries_[i].offset, entries_[i].generation);
        first = end;
    }

    // A handle shares its dictionary, so the changes below need a copy to leave the caller's
    // trailer alone.
    trailer = trailer.shallowCopy();
    trailer.removeKey("/XRefStm");
    const long long before = trailer.hasKey("/Size") && trailer.getKey("/Size").isInteger()
                                 ? trailer.getKey("/Size").getIntValue()
                                 : 0;
    // /Size never falls below the file's own, even if next_ started lower.
    trailer.replaceKey("/Size", QPDFObjectHandle::newInteger(std::max<long long>(before, next_)));
    trailer.replaceKey("/Prev", QPDFObjectHandle::newInteger(previous));
    if (!trailer.hasKey("/ID")) {
        // The identifier readers use to tell files apart: the file had none.
        QByteArray id(16, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(id.data()), 4);
        const QPDFObjectHandle part = QPDFObjectHandle::newString(id.toStdString());
        trailer.replaceKey("/ID", QPDFObjectHandle::newArray(std::vector{part, part}));
    }
    const std::string trailerText = trailer.unparse();
    body_ += "trailer\n";
    body_.append(trailerText.data(), qsizetype(trailerText.size()));
    body_ += "\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return out.write(body_) == body_.size();
}

qint64 IncrementalUpdate::LastCrossReference(QByteArrayView file)
{
    // Earlier updates leave a "startxref" of their own, so the last one counts.
    const QByteArrayView end = file.last(std::min<qsizetype>(file.size(), 1024));
    const qsizetype at = end.lastIndexOf(QByteArrayView("startxref"));
    if (at < 0)
        return -1;
    QByteArrayView number = end.sliced(at + 9).trimmed();
    qsizetype digits = 0;
    while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9')
        ++digits;
    bool ok = false;
    const qint64 offset = number.first(digits).toLongLong(&ok);
    // Without digits the conversion fails, which also gives -1.
    return ok && offset < file.size() ? offset : -1;
}

} // namespace rw
