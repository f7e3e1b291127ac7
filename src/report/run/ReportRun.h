// ReportRun: one report run, from a loaded model and an analysed population to the finished
// report files. DoReport reads the section list, numbers the persons of the report, flags and
// numbers the cited sources and notes, opens the output and writes the sections of the list in
// order (front page, contents, introduction, narratives, notes, sources, custom sections), then
// closes the document.
//
// Whatever ends the run (its end, Cancel, an error in a section or in the driver's own steps),
// the clean-up runs: a report that is not finished leaves no file behind, and the state that the
// run lent out (the model's report marks) is the run's own. The model is only marked (report
// numbers and flags), never changed in its data, so later runs reuse it; the population is
// copied for the run, so that what the run prunes stays with the run.
#pragma once

#include "core/WriteTarget.h"
#include "platform/ImageHeader.h"
#include "report/options/ReportFormat.h"
#include "report/run/PageMetrics.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace rw {

class OutputTarget;
class Population;
class ReportModel;
class ReportPhrases;
class ReportTargets;
class RunContext;
struct CustomReplacement;
struct ReportOptions;

struct ReportRunRequest {
    ReportFormat format = ReportFormat::Text;
    QString outputFolder{};        // where the report files go
    QString sectionFile{};         // the working section list ("rtps.sec")
    QString defaultSectionSet{};   // copied to sectionFile when that is missing ("custom.con")
    QString introTemplate{};       // the Introduction's template file; empty: no Introduction
    QString customFolder{};        // where custom section files named without a folder are found
    QString volumeFootFile{};      // the front page's foot text ("volume.txt"); empty: none
    QString partnerLogoFile{};     // host mode: the partner's logo on the front page; empty: none
    QString htmlTemplatesFolder{}; // the button pictures of the HTML site ("HTML Templates")
    QString customFilesFolder{};   // the descriptor files of the indexes ("places.txt" ...)
    QString noPictureFile{};       // shown in place of a picture that is missing ("nopic.jpg")
    // The options the settings file set under keys of older files (OptionsRefusal), which a
    // refusal names.
    QHash<QString, QString> olderOptionKeys{};
    // The image store, where the copies of the pictures a document places are kept (the
    // watermark's page-shaped copy); empty: the pictures are placed from their own files.
    QString imageStoreFolder{};
    // The replacements of a Custom report ("customrepl.txt"), applied to every printed line;
    // the caller's, alive for the run. None: the lines go out as written.
    const QList<CustomReplacement>* customReplacements = nullptr;
    QString baseName = QStringLiteral("RTPS"); // the report file's name without extension
    // The files the report is made from (its GEDCOM file or project, its settings file): a
    // report file of the same name is refused, never written over them.
    std::vector<ReadFile> readFiles{};
    // What makes the targets of every format but the web site (press/FileTargets.h); the
    // caller's, alive for the run.
    ReportTargets* targets = nullptr;
    // The selected printer's page, which a PDF whose paper follows the printer's keeps clear
    // of its unprintable strips; none read: the PDF takes its own paper.
    PrinterPageMetrics printer{};
    // The threads that make sections beside the others (the index sections on a web site and
    // in the text file, the family trees' boxes on a web site): 0 the default, 1 none (each
    // section in its turn on the run's thread).
    unsigned indexPageThreads = 0;
    // The makers that draw the family trees of a Word document beside the report, each a run
    // of its trees, where sections are made beside at all: 0 a few, 1 one.
    unsigned treeMakers = 0;
    // The most bytes of the index sections made beside that are held in memory for the walk
    // (0: 8 MB); past it, what they make is put aside on disk until the walk takes it.
    size_t indexHeldBytes = 0;
    // The threads that prepare the run before its first section (the numbering of its sources
    // and notes beside the indexes, trees and charts): 0 as the machine allows, 1 each step in
    // its turn on the run's thread.
    unsigned preparationThreads = 0;
    // The threads that make the texts of an index's rows ahead of them: 0 a few, 1 none (each
    // as its row is written).
    unsigned indexRowThreads = 0;
    // The threads that make the narrative's entries ahead of writing them (0 as many as the
    // machine allows, 1 each made as it is written), and the entries a helper takes at a time.
    unsigned narrativeThreads = 0;
    size_t narrativeBatch = 64;
    // The process ends right after the run (a command's run): the memory of what the run made
    // is left to the system instead of being freed piece by piece. Its files are closed and its
    // helpers ended as ever; under the address sanitizer everything is freed as usual.
    bool endsTheProcess = false;
};

struct ReportRunHooks {
    // Progress: a caption ending in "..." (empty: the caption shown stays), done of total.
    std::function<void(const QString& caption, qint64 done, qint64 total)> progress;
    // The pages the report has come to while it is made (web pages of a web site), from 0 as
    // the making begins; a text report tells none.
    std::function<void(qint32 pages)> pagesCreated;
    // Told of a large picture while the report reads it.
    LargePictureHooks largePicture;
    // Told on a helper's thread as it ends a section made beside the others (an index, the
    // family trees, a chart), before its last lines go out: what it throws fails the helper, and
    // the section is written again in its turn (for tests of that road).
    // A section drawn by several makers tells the end of each that drew a part of it, its
    // part counted from 0.
    std::function<void(qint16 section, qint32 part)> sectionMadeBeside;
};

struct ReportRunOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error;        // one line: why the run ended without a report
    QString unopenedFile; // the report's file that could not be opened, where the run stopped
    // The system's error number of the write that lost the report's file (ENOSPC for a full
    // disk), 0 when no write failed.
    int lostWrite = 0;
    QStringList files;    // the report files written, in order
    QStringList warnings; // what the run mended or left out, one line each
    qint32 reportedPersons = 0;
};

// The subject's name as a report's file is named after it: the full name without link marks or
// nickname, made a valid file name (empty when the population has no subject).
QString SubjectFileName(RunContext& run, const ReportModel& model, const Population& population,
                        const ReportOptions& options, const ReportPhrases& phrases);

// The run. order: 1 ascending (latest generation first), 2 descending.
ReportRunOutcome DoReport(RunContext& run, ReportModel& model, const Population& population,
                          const ReportOptions& options, const ReportPhrases& phrases,
                          const ReportRunRequest& request, const ReportRunHooks& hooks = {});

} // namespace rw
