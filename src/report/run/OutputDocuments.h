// OutputDocuments: the files of a report's output: the count of the volumes that hold content
// (the files' names come from output/OutputFileNames.h).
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

} // namespace rw
