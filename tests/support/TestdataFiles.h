// The GEDCOM files of the outside test data, sorted by path.
#pragma once

#include <QDirIterator>
#include <QStringList>

#include "support/TestPaths.h"

namespace rw::test {

// The GEDCOM files anywhere under a folder, sorted by path.
inline QStringList GedcomFilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

inline QStringList TestdataGedcomFiles()
{
    return GedcomFilesUnder(rw::test::TestdataPath());
}

// Every parts-th file from the part-th on, so that a test over all files can be run as parts
// tests side by side.
inline QStringList TestdataGedcomFiles(int part, int parts)
{
    const QStringList all = TestdataGedcomFiles();
    QStringList files;
    for (qsizetype i = part; i < all.size(); i += parts)
        files << all[i];
    return files;
}

} // namespace rw::test
