// Saving the live lines of a document. In the encoding the file was read in, every line that no
// edit touched is written with the bytes it was read from, so an unchanged file is saved byte for
// byte; an edited line is encoded anew and ends as the line it replaced did. In another encoding
// every line is encoded anew, each ended by CR LF, after the encoding's byte-order mark, and the
// header's CHAR line names the new encoding. The file is written to a temporary file that
// replaces the old one only once all of it is written.
#pragma once

#include "core/TextLookup.h"
#include "textedit/GedDocument.h"

#include <QByteArrayView>
#include <QStringList>

#include <functional>

namespace rw::textedit {

struct GedSaveResult {
    enum Status { Saved, Unmappable, DiskFull, Failed };
    Status status = Saved;
    QString message;                     // empty when saved
    std::vector<qint64> unmappableLines; // Unmappable: file line numbers, from 1
    explicit operator bool() const { return status == Saved; }
};

// The CHAR value that names an encoding code in a header.
QString CharValueFor(LineCharset charset);

// The bytes a save writes, handed to write in pieces; false when write failed. The lines that
// hold characters the encoding cannot hold go to unmappable (file line numbers, from 1).
bool WriteSaved(const GedDocument& doc, FileEncodingCode encoding, std::vector<qint64>* unmappable,
                const std::function<bool(QByteArrayView)>& write);
// The same bytes at once.
QByteArray SavedBytes(const GedDocument& doc, FileEncodingCode encoding,
                      std::vector<qint64>* unmappable);

// The message of a refused or failed save is in the interface language of text (English when
// none).
GedSaveResult SaveGedFile(const GedDocument& doc, const QString& path, FileEncodingCode encoding,
                          const TextLookup* text = nullptr);

} // namespace rw::textedit
