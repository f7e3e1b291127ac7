// The GEDCOM files of the outside test data, sorted by path.
#pragma once

#include <QDirIterator>
#include <QStringList>

namespace rw::test {

inline QStringList TestdataGedcomFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(RW_TESTDATA_DIR),
                    {QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace rw::test
