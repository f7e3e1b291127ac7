/*
 * Works out the folder and name of a report file from the options, and tells whether a report is
 * already there. ChooseReportFilePlace makes the first proposal; if it sets askPath, the path the
 * user picks goes through ChosenReportFilePlace, which turns it back into a folder and a bare
 * name. FirstReportFile and ReportFileExists then work on either result. An empty extension runs
 * through all of them as the sign that no file is named here.
 */
#include "press/ReportFileNaming.h"

#include "output/OutputFileNames.h"
#include "report/options/ReportFormat.h"
#include "report/options/ReportOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace rw {

namespace {

// The extension of a report file named after its subject; empty for the outputs that keep their
// own names.
QString NamedExtension(const ReportOptions& options)
{
    switch (options.OutputFormat) {
    case 0:
    case 1:
        return QStringLiteral("pdf");
    case 2:
        return QStringLiteral("docx");
    default:
        return {};
    }
}

bool VolumesBreak(const ReportOptions& options)
{
    return options.ApplyVolumeBreaks == 1;
}

bool SeparateVolumes(const ReportOptions& options)
{
    // A PDF with links does not count as separate volumes, even when SeparateVolumeFiles is 1.
    return VolumesBreak(options) && options.SeparateVolumeFiles == 1 && !PdfWithLinks(options);
}

} // namespace

ReportFilePlace ChooseReportFilePlace(const ReportOptions& options, const QString& reportsFolder,
                                      const QString& subjectFileName)
{
    ReportFilePlace place;
    place.folder = reportsFolder;
    place.extension = NamedExtension(options);
    if (place.extension.isEmpty()) {
        // The text report sits beside the file it reports on.
        if (TextOutput(options) && !options.CurrentGedFile.isEmpty())
            place.folder = QFileInfo(options.CurrentGedFile).absolutePath();
        return place;
    }
    place.baseName = subjectFileName.isEmpty() ? QStringLiteral("RTPS") : subjectFileName;
    // With no GEDCOM file set, the reports folder stays and the user is still not asked.
    if (options.OutputFileNaming == 2 && !options.CurrentGedFile.isEmpty())
        place.folder = QFileInfo(options.CurrentGedFile).absolutePath();
    place.askPath = options.OutputFileNaming != 1 && options.OutputFileNaming != 2;
    return place;
}

ReportFilePlace ChosenReportFilePlace(const ReportOptions& options, const ReportFilePlace& offered,
                                      QString chosenPath)
{
    chosenPath.remove(QChar(u'\0'));
    const QFileInfo chosen(chosenPath);
    ReportFilePlace place = offered;
    place.askPath = false;
    place.folder = chosen.absolutePath();
    QString name = chosen.fileName();
    const QString dotted = u'.' + offered.extension;
    // Only the offered extension is cut, in either case: with pdf offered, "Smith.PDF" gives
    // "Smith", while "Smith.old" stays whole.
    if (name.endsWith(dotted, Qt::CaseInsensitive))
        name.chop(dotted.size());
    // Must follow the cut above, which brings "_v1" to the end: "Smith_v1.pdf" becomes "Smith_v1",
    // then "Smith". Left in, the suffix would be added a second time.
    if (VolumesBreak(options) && name.endsWith(QLatin1String("_v1")))
        name.chop(3);
    place.baseName = name;
    return place;
}

QString FirstReportFile(const ReportOptions& options, const ReportFilePlace& place)
{
    if (place.extension.isEmpty())
        return {};
    return AutomaticOutputPath(QDir(place.folder).filePath(place.baseName), 0,
                               VolumesBreak(options), place.extension);
}

bool ReportFileExists(const ReportOptions& options, const ReportFilePlace& place)
{
    const QString first = FirstReportFile(options, place);
    if (first.isEmpty())
        return false;
    if (QFileInfo::exists(first))
        return true;
    if (!SeparateVolumes(options))
        return false;
    // Any later volume of an earlier report of this name.
    const QRegularExpression volume(QStringLiteral("^%1_v[0-9]+\\.%2$")
                                        .arg(QRegularExpression::escape(place.baseName),
                                             QRegularExpression::escape(place.extension)),
                                    QRegularExpression::CaseInsensitiveOption);
    // A folder that does not exist gives an empty list, and so false.
    const QStringList files = QDir(place.folder).entryList(QDir::Files);
    return std::any_of(files.begin(), files.end(),
                       [&](const QString& file) { return volume.match(file).hasMatch(); });
}

} // namespace rw
