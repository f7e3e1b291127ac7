// The merge's reading of the incoming GEDCOM file into slot 1, every identifier and pointer
// prefixed with "#", the project (slot 0) left alone whatever happens.
#pragma once

#include "merge/MergeData.h"

#include <QString>
#include <QStringList>

namespace rw {

class RecordStore;
struct ProjectProgress;

struct IncomingRead {
    bool ok = false;
    QString message;     // why the file was refused
    QStringList notices; // problems of a file that was read
};

// Reads path into slot 1 and leaves slot 0 active. A refusal leaves slot 1 empty.
IncomingRead ReadIncomingFile(RecordStore& store, MergeData& data, const QString& path,
                              const ProjectProgress* progress = nullptr);

// The number of records of the six merged kinds in a slot.
qint64 MergedRecordCount(const RecordStore& store, int slot);

} // namespace rw
