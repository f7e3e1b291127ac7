// OutputDocuments: the files of a report's output: the report file's name and the count of the
// volumes that hold content.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace rw {

struct SectionList;

// The volume breaks from row on (an index into list.rows) that start a volume: a break counts
// when some section with content stands before it since the last counted break (or since row)
// and some section with content follows it. hasContent tells whether a row writes anything.
qint32 CheckVolumeCount(const SectionList& list, qsizetype row,
                        const std::function<bool(qsizetype row)>& hasContent);

// "<folder>/<base>.<extension>", the report file of a batch run. The names of volume files
// come from output/OutputFileNames.h.
QString ReportFilePath(const QString& folder, const QString& base, const QString& extension);

} // namespace rw
