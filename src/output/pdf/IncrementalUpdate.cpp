#include "output/pdf/IncrementalUpdate.h"

#include <QByteArray>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

namespace rw {

QPDFObjectHandle IncrementalUpdate::make(QPDFObjectHandle object)
{
    QPDFObjectHandle made = pdf_.makeIndirectObject(object);
    changed(made);
    return made;
}

void IncrementalUpdate::changed(QPDFObjectHandle object)
{
    if (object.isIndirect() && listed_.insert(object.getObjGen()).second)
        objects_.push_back(object);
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

bool IncrementalUpdate::appendTo(QIODevice& out, qint64 size, qint64 previous)
{
    std::sort(objects_.begin(), objects_.end(), [](QPDFObjectHandle& a, QPDFObjectHandle& b) {
        return a.getObjGen() < b.getObjGen();
    });
    // The file may end without an end of line after its "%%EOF".
    QByteArray body("\n");
    std::vector<qint64> offsets;
    offsets.reserve(objects_.size());
    int highest = 0;
    for (QPDFObjectHandle& object : objects_) {
        const QPDFObjGen id = object.getObjGen();
        offsets.push_back(size + body.size());
        body += QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " obj\n";
        const std::string value = object.unparseResolved();
        body.append(value.data(), qsizetype(value.size()));
        body += "\nendobj\n";
        highest = std::max(highest, id.getObj());
    }

    // Runs of consecutive numbers make one subsection each.
    const qint64 table = size + body.size();
    body += "xref\n";
    for (size_t first = 0; first < objects_.size();) {
        size_t end = first + 1;
        while (end < objects_.size() &&
               objects_[end].getObjectID() == objects_[end - 1].getObjectID() + 1)
            ++end;
        body += QByteArray::number(objects_[first].getObjectID()) + ' ' +
                QByteArray::number(qint64(end - first)) + '\n';
        for (size_t i = first; i < end; ++i)
            AppendEntry(body, offsets[i], objects_[i].getGeneration());
        first = end;
    }

    QPDFObjectHandle trailer = pdf_.getTrailer().shallowCopy();
    trailer.removeKey("/XRefStm");
    const long long before = trailer.hasKey("/Size") && trailer.getKey("/Size").isInteger()
                                 ? trailer.getKey("/Size").getIntValue()
                                 : 0;
    trailer.replaceKey("/Size",
                       QPDFObjectHandle::newInteger(std::max<long long>(before, highest + 1)));
    trailer.replaceKey("/Prev", QPDFObjectHandle::newInteger(previous));
    if (!trailer.hasKey("/ID")) {
        // The identifier readers use to tell files apart: the file had none.
        QByteArray id(16, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(id.data()), 4);
        const QPDFObjectHandle part = QPDFObjectHandle::newString(id.toStdString());
        trailer.replaceKey("/ID", QPDFObjectHandle::newArray(std::vector{part, part}));
    }
    const std::string trailerText = trailer.unparse();
    body += "trailer\n";
    body.append(trailerText.data(), qsizetype(trailerText.size()));
    body += "\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return out.write(body) == body.size();
}

qint64 IncrementalUpdate::LastCrossReference(QByteArrayView file)
{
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
    return ok && offset < file.size() ? offset : -1;
}

} // namespace rw
