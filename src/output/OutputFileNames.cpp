/*
 * Filters a title character by character into a file name, and builds the paths of a report's
 * volumes. Each later volume's path is cut from the previous one at the marker the first path
 * carries, so both functions must spell it alike.
 */
#include "output/OutputFileNames.h"

#include "core/FileRoutines.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

namespace {

const QString ForbiddenInName = QStringLiteral("/\\:*?\"<>|");

} // namespace

QString MakeValidFilename(RunContext& context, const QString& text, const CodePage& ansi)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken whole, so the code page is asked about the full character, not
        // half of it.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        if (length == 1 && (character[0] == NameStopMark || ForbiddenInName.contains(character)))
            continue;
        if (ansi.isValid() && !ansi.canEncode(character))
            continue;
        kept += character;
    }
    kept = kept.trimmed();
    // Tested after trimming, so a title of only blanks or dropped characters also gets the
    // fallback.
    if (kept.isEmpty())
        return context.GuiStr(QStringLiteral("Genealogy Report"));
    return kept;
}

QString AutomaticOutputPath(const QString& basePath, qint32 altNameSeq, bool volumesActive,
                            const QString& extension)
{
    QString path = basePath;
    if (altNameSeq > 0)
        path += u'_' + QString::number(altNameSeq);
    if (volumesActive)
        path += QStringLiteral("_v1");
    return path + u'.' + extension;
}

QString VolumeOutputPath(const QString& previous, qint32 volume, const QString& extension)
{
    // The last marker counts: "a_vb_v1.pdf" with volume 2 gives "a_vb_v2.pdf".
    const qsizetype marker = previous.lastIndexOf(QLatin1String("_v"));
    const QString stem = marker < 0 ? StripExt(previous) : previous.left(marker);
    return stem + QStringLiteral("_v") + QString::number(volume) + u'.' + extension;
}

} // namespace rw
