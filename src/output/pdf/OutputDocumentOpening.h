// InitPDF_Word: the opening of a report's output document. It settles the path of the file (or
// of the current volume file), asks before an existing report is replaced, and begins the PDF on
// the back end that the options choose. The report driver calls it at the start of a report,
// after each answer of its "File In Use" choice and for each further volume file; it sets the
// layer's fonts on the target once the result is -1.
//
// The overwrite question goes through the run's Shell: a window asks the user; a batch run
// answers as its command line says. Nothing is created before the document is begun, and the
// file is written beside the final name, so a refused or failed opening leaves an earlier report
// of that name untouched.
#pragma once

#include "output/pdf/PdfTarget.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace rw {

class RunContext;

// What the driver knows of the document to open, and what the opening writes back.
struct OutputDocumentState {
    // Read.
    QString subjectName;        // the subject's full name, nickname left out
    bool outputToPdf = true;    // else Word, whose documents the opening only names (".doc")
    qint32 VolumeNumber = 1;    // 1 the first file; 2 and more the further volume files
    bool VolumesActive = false; // the report is split into volumes
    bool SeparateVolumeFiles = false;
    qint32 volumeCount = 0;        // with separate volume files: how many the report writes
    qint32 AltNameSeq = 0;         // > 0: "<name>_<n>", the File In Use choice's next free name
    bool hostMode = false;         // the host set OutputDocFile beforehand
    qint16 OutputFileLocation = 1; // 1 reports folder, 2 beside the GEDCOM file, 3 ask
    qint16 PDFInUseChoice = 0;     // 3: the File In Use choice asked for the save dialog
    QString reportsFolder;         // the reports folder; empty: beside the GEDCOM file
    QString CurrentGedFile;
    bool centralEuropean = false; // single-byte text in the Central European code page
    QString watermarkCopy; // the image store's page-shaped copy of the watermark, when in use

    // Written.
    QString OutputDocFile;  // the file's path; empty when the save dialog was cancelled
    QString ReportBasePath; // "<folder><name>" of an automatic first-volume name
    bool OutputDocAbandoned = false;
    bool OutputDocBegun = false;
};

// The save dialog: the chosen path, or an empty text when the user cancelled.
using SavePathQuestion =
    std::function<QString(const QString& startFolder, const QString& defaultName)>;

// Result codes of InitPDF_Word.
inline constexpr qint16 OutputDocumentOpened = -1;
inline constexpr qint16 OutputDocumentDeclined = 0; // refused, cancelled or stopped; no message
inline constexpr qint16 OutputDocumentFailed = 2;   // the failure was reported

// Opens the document of state; on -1 target holds the begun PDF. settings give the engine and
// the document's; askSavePath is needed only for the asking location.
qint16 InitPDF_Word(RunContext& context, const OutputSettings& settings, OutputDocumentState& state,
                    std::unique_ptr<PdfTarget>& target, const SavePathQuestion& askSavePath = {});

// The file name the save dialog gave, with its extension and volume suffix settled.
QString SavedOutputName(QString chosenName, bool separateVolumeFiles, const QString& extension);

} // namespace rw
