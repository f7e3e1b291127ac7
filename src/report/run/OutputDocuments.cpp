#include "report/run/OutputDocuments.h"

#include "report/options/SectionList.h"

namespace rw {

qint32 CheckVolumeCount(const SectionList& list, qsizetype row,
                        const std::function<bool(qsizetype row)>& hasContent)
{
    qint32 breaks = 0;
    bool contentBefore = false; // since the last counted break
    bool pendingBreak = false;  // a break seen after content, waiting for content after it
    for (qsizetype i = std::max<qsizetype>(row, 0); i < list.size(); ++i) {
        if (list.rows[size_t(i)].isVolumeBreak()) {
            if (contentBefore)
                pendingBreak = true;
            continue;
        }
        if (!hasContent(i))
            continue;
        if (pendingBreak) {
            ++breaks;
            pendingBreak = false;
        }
        contentBefore = true;
    }
    return breaks;
}

} // namespace rw
