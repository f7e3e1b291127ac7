// The Python checkers of the HTML tests (check_site.py, page_structure.py), run with the
// system's Python, which the Debian package python3-html5lib serves.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "support/TestPaths.h"

namespace rw::test {

inline QByteArray RunSiteScript(const char* script, const QStringList& args)
{
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    QProcess process;
    process.start(python, QStringList{rw::test::SourceTreePath("/tests/output/html/") +
                                      QLatin1String(script)} +
                              args);
    process.waitForFinished(60000);
    return process.readAllStandardOutput() + process.readAllStandardError();
}

// The faults check_site.py finds in the pages of a folder, links left out; empty when none.
inline QByteArray PageFaults(const QString& folder)
{
    return RunSiteScript("check_site.py", {folder, QStringLiteral("--parse-only")});
}

} // namespace rw::test
