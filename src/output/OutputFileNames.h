// The file names of the report outputs: whether a text can serve as a file name, a file name
// made from a report title, and the names of a report's files and volumes.
#pragma once

#include <QString>

namespace rw {

class CodePage;
class RunContext;

// The text without the characters a file name cannot hold (/ \ : * ? " < > | and the name-stop
// mark) and without those the ANSI code page cannot write, trimmed; the interface language's
// "Genealogy Report" when nothing is left.
QString MakeValidFilename(RunContext& context, const QString& text, const CodePage& ansi);

// The names of a report's files: "<folder><name>[_<seq>][_v1].<ext>" of the first volume, the
// one place that spells "_v" and the volume number.
QString AutomaticOutputPath(const QString& basePath, qint32 altNameSeq, bool volumesActive,
                            const QString& extension);
// The path of volume n from the previous volume's path.
QString VolumeOutputPath(const QString& previous, qint32 volume, const QString& extension);

} // namespace rw
