// The file names of the report outputs: whether a text can serve as a file name, a file name
// made from a report title, and the names under which pictures are copied beside a web report.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace rw {

class CodePage;
class RunContext;

// False for an empty name or one holding / \ : * ? " < > |.
bool IsValidFilename(const QString& name);

// The text without the characters a file name cannot hold (those above and the name-stop mark)
// and without those the ANSI code page cannot write, trimmed; the interface language's "Genealogy
// Report" when nothing is left.
QString MakeValidFilename(RunContext& context, const QString& text, const CodePage& ansi);

// The names of the picture copies in one output folder: each source file gets one name, the
// same every time it is placed; two different files with the same bare name get different
// names ("photo.jpg", "photo_2.jpg", ...), so that no copy overwrites another.
class PictureCopyNames {
public:
    // The copy's file name for a source path (Windows separators are accepted).
    QString nameFor(const QString& sourcePath);

private:
    QHash<QString, QString> bySource_; // normalised source path -> copy name
    QSet<QString> taken_;              // copy names in use, folded for a case-blind folder
};

// The names of a report's files: "<folder><name>[_<seq>][_v1].<ext>" of the first volume, the
// one place that spells "_v" and the volume number.
QString AutomaticOutputPath(const QString& basePath, qint32 altNameSeq, bool volumesActive,
                            const QString& extension);
// The path of volume n from the previous volume's path.
QString VolumeOutputPath(const QString& previous, qint32 volume, const QString& extension);

// A source path as one file is known by: absolute, "/" separated, "." and ".." resolved.
QString NormalisedSourcePath(const QString& path);

} // namespace rw
