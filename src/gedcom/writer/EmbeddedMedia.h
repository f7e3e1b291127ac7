// The object data of the embedded-objects export: each shared media record's file, found where
// the project keeps its media, goes into the GEDCOM file as BLOB text. Pictures larger than the
// export's limit are scaled down, and pictures that are not JPEG files are converted to JPEG.
#pragma once

#include "gedcom/MediaPaths.h"
#include "gedcom/writer/WriteContext.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace rw {

// Writes the FORM, _FILE and BLOB lines (levels 1 and 2) of shared media record number for the
// stored file, or nothing when the file is not found. A picture that cannot be read or converted
// is embedded as it is.
void SaveBlob(WriteContext& c, const MediaFolders& folders, qint32 number, const QString& file);

// SaveBlob over the folders, in the form ExportJob::saveBlob takes.
std::function<void(WriteContext&, qint32, const QString&)>
EmbeddedObjectWriter(MediaFolders folders);

} // namespace rw
