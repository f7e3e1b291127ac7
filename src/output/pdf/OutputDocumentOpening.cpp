/*
 * Settles the path, asks about replacing a file and begins the target, in that order, since each
 * step uses the OutputDocFile left by the one before. A first file gets an automatic or chosen
 * path; a further volume's path is derived from the previous volume's, so the same state must be
 * passed along from volume to volume. When state.hostMode is set, the path is used as it stands.
 * The caller receives a target only after beginDocument() has returned; on every other way out it
 * is empty.
 */
#include "output/pdf/OutputDocumentOpening.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "core/Shell.h"
#include "output/OutputFileNames.h"
#include "output/OutputSettings.h"
#include "output/OutputTarget.h"
#include "platform/CodePage.h"

namespace rw {

namespace {

const QString Module = QStringLiteral("Rtpsoutputdoc");

QString ExtensionOf(const OutputDocumentState& state)
{
    return state.outputToPdf ? QStringLiteral("pdf") : QStringLiteral("doc");
}

// "<folder>/" of the automatic names: the reports folder, else the GEDCOM file's own.
QString OutputFolder(const OutputDocumentState& state)
{
    if (!state.reportsFolder.isEmpty())
        return state.reportsFolder.endsWith(u'/') ? state.reportsFolder
                                                  : state.reportsFolder + u'/';
    return FilePath(state.CurrentGedFile, true);
}

// Cancelled and Failed both stem from an empty dialog answer; InitPDF_Word turns them into
// different result codes.
enum class PathOutcome { Ready, Cancelled, Failed };

// The first volume's path, automatic or from the save dialog.
PathOutcome FirstVolumePath(RunContext& context, OutputDocumentState& state,
                            const SavePathQuestion& askSavePath)
{
    const QString extension = ExtensionOf(state);
    const QString name = MakeValidFilename(context, state.subjectName, CodePage());
    state.ReportBasePath = OutputFolder(state) + name;
    state.OutputDocFile =
        AutomaticOutputPath(state.ReportBasePath, state.AltNameSeq, state.VolumesActive, extension);
    // The automatic path is worked out even when the user is asked, because its file name is the
    // dialog's suggestion.
    if (state.OutputFileLocation != 3 && state.PDFInUseChoice != 3)
        return PathOutcome::Ready;

    // Without a callback the answer counts as empty, just like a cancelled dialog.
    const QString chosen = askSavePath
                               ? askSavePath(state.reportsFolder, FileFromPath(state.OutputDocFile))
                               : QString();
    if (chosen.isEmpty()) {
        state.OutputDocFile.clear();
        // Only the dialog asked for by the File In Use choice ends the run when cancelled; with
        // location 3 alone, processActive keeps its value.
        if (state.PDFInUseChoice == 3) {
            context.flags().processActive = false;
            return PathOutcome::Cancelled;
        }
        return PathOutcome::Failed;
    }
    state.OutputDocFile =
        FilePath(chosen, true) +
        SavedOutputName(FileFromPath(chosen), state.SeparateVolumeFiles, extension);
    return PathOutcome::Ready;
}

// The overwrite question of a first file; false when the user keeps the existing one.
bool MayReplace(RunContext& context, const OutputDocumentState& state)
{
    // Further volumes are not asked about again; the check for the first file passes the number of
    // volumes along.
    if (state.VolumeNumber >= 2)
        return true;
    const int volumes = state.SeparateVolumeFiles ? state.volumeCount : 0;
    if (FileWriteable(state.OutputDocFile, volumes) != 1)
        return true;
    if (state.hostMode || state.VolumeNumber < 1)
        return true;
    const QString question = state.SeparateVolumeFiles
                                 ? QStringLiteral("Overwrite existing file(s)?")
                                 : QStringLiteral("Overwrite existing file?");
    // Any answer other than No lets the file be replaced.
    return context.shell().messageBox(
               context.GuiStr(question), context.GuiStr(QStringLiteral("File Exists")),
               MessageButtons::YesNo, MessageIcon::Question) != MessageResult::No;
}

} // namespace

QString SavedOutputName(QString chosenName, bool separateVolumeFiles, const QString& extension)
{
    chosenName.remove(QChar(u'\0'));
    const QString dotted = u'.' + extension;
    // Four characters fit a dot and the three letters of "pdf" or "doc". Case is ignored, so
    // "Tree.PDF" keeps its ending, while "Tree" becomes "Tree.pdf".
    if (chosenName.right(4).toLower() != dotted)
        chosenName += dotted;
    const QString firstVolume = QStringLiteral("_v1") + dotted;
    // Seven characters are the length of "_v1.pdf". With separate volumes "Tree.pdf" becomes
    // "Tree_v1.pdf", and a name already ending so is kept.
    if (separateVolumeFiles && chosenName.right(7) != firstVolume)
        chosenName = StripExt(chosenName) + firstVolume;
    return chosenName;
}

qint16 InitPDF_Word(RunContext& context, const OutputSettings& settings, OutputDocumentState& state,
                    std::unique_ptr<PdfTarget>& target, const SavePathQuestion& askSavePath)
{
    // Dropped first, so that no early return leaves the caller holding the target of an earlier
    // document.
    target.reset();
    const ErrorSite site(Module, QStringLiteral("InitPDF_Word"));
    if (!state.outputToPdf) {
        // Word documents have no writer here: the report cannot go on.
        state.OutputDocAbandoned = true;
        context.flags().processActive = false;
        // This value is none of the three named result codes, so a caller that tests only for
        // those will not recognise it.
        return -999;
    }

    if (!state.hostMode) {
        // OutputDocFile still holds the previous volume's path here and is replaced by the next
        // one's.
        if (state.VolumeNumber >= 2) {
            state.OutputDocFile =
                VolumeOutputPath(state.OutputDocFile, state.VolumeNumber, ExtensionOf(state));
        } else {
            switch (FirstVolumePath(context, state, askSavePath)) {
            case PathOutcome::Ready:
                break;
            case PathOutcome::Cancelled:
                return OutputDocumentDeclined;
            case PathOutcome::Failed:
                return OutputDocumentFailed;
            }
        }
    }

    if (!MayReplace(context, state)) {
        state.OutputDocAbandoned = true;
        return OutputDocumentDeclined;
    }

    PdfDocumentSettings document =
        PdfSettingsFrom(settings, state.OutputDocFile, state.subjectName, state.centralEuropean);
    document.hostMode = context.flags().hostMode;
    // The copy only stands in for a watermark the settings already ask for; on its own it does not
    // switch one on.
    if (!document.watermark.isEmpty() && !state.watermarkCopy.isEmpty())
        document.watermark = state.watermarkCopy;
    // Kept in a local until the document has begun; if beginDocument() throws, it is destroyed on
    // return and target stays empty.
    auto begun = MakePdfTarget(settings.pdf.engine, std::move(document));
    try {
        begun->beginDocument();
    } catch (const FileNotWritten& error) {
        // A file the system will not let be made is no fault of the program: the caller asks
        // about it (a full disk keeps the reporter's own message).
        state.OutputDocBegun = false;
        if (error.fullDisk())
            ReportError(context.errorReporter(), site, error);
        else
            context.errorReporter().keepUntold(error.description());
        context.flags().processActive = false;
        return OutputDocumentFailed;
    } catch (const OutputLost& error) {
        state.OutputDocBegun = false;
        ReportError(context.errorReporter(), site, error);
        return OutputDocumentFailed;
    }
    state.OutputDocBegun = true;
    target = std::move(begun);
    return OutputDocumentOpened;
}

} // namespace rw
