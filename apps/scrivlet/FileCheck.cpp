/*
 * Reads a GEDCOM file into a document, rebuilds the link tables from it, then runs each kind of
 * check over both and prints the findings as they come.
 */
#include "FileCheck.h"

#include "textedit/Checks.h"
#include "textedit/GedFileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rw::scrivlet {

int CheckFile(const QString& path, QTextStream& out, QTextStream& err)
{
    using namespace rw::textedit;
    GedDocument doc;
    const GedReadResult read = GedFileReader::Read(path, doc);
    if (!read) {
        // value() gives an empty text for a missing entry, and value(1, why) falls back to the
        // first one, so a short message list is never read past its end.
        QString why = read.message.value(0);
        if (read.status == GedReadResult::CannotOpen)
            why = read.message.value(1, why);
        else if (read.status == GedReadResult::Refused)
            why = QStringLiteral("not a GEDCOM file: line %1 is no GEDCOM line")
                      .arg(read.refusedLine);
        err << "scrivlet: " << path << ": " << why << Qt::endl;
        return 2;
    }
    LinkTables links;
    links.rebuild(doc);
    int count = 0;
    for (const CheckKind kind : AllChecks) {
        const QString name = CheckName(kind);
        for (const Finding& finding : RunCheck(doc, links, kind)) {
            out << finding.position << '\t' << name << '\t' << finding.text << '\n';
            ++count;
        }
    }
    // Two buffers are emptied in turn: the stream's text goes to stdout, then stdout to the file
    // or pipe, where a full disk may first show. EIO stands in when errno is 0.
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        err << "scrivlet: " << path << ": the findings could not be written: "
            << QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)) << Qt::endl;
        return OutputLost;
    }
    return count == 0 ? 0 : 1;
}

} // namespace rw::scrivlet
