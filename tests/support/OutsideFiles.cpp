/*
 * Tests a path for being a directory, so a plain file there also yields the skip reason.
 */
#include "support/OutsideFiles.h"

#include <QFileInfo>

namespace rw::test {

std::string MissingOutsideFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    return "outside files not found in " + folder.toStdString() +
           " (configure with -DRW_SHARED_DIR=<their parent folder>)";
}

} // namespace rw::test
