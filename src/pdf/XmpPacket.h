// XmpPacket: the document information as an XMP metadata packet (PDF, XMP basic and Dublin
// Core schemas), UTF-8 encoded, every value XML-escaped.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace rw::pdf {

struct DocumentInfo {
    QString title, subject, keywords, author, creator, producer;
    QDateTime created;
};

QByteArray WriteMetadata(const DocumentInfo& info);

} // namespace rw::pdf
