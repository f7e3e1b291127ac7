// ReportJob: the long steps of a report session (loading the model, analysing the population,
// writing the report) run as one job on the thread that calls run(), typically a worker thread
// while a window's event loop goes on. The job never blocks on a window nor runs an event loop:
// its progress, its notices and its questions go through callbacks, called on the job's thread
// (a window posts them to its own and, for a question, waits for the answer), and it stops at the
// engine's next yield once cancel() is called or the callbacks' cancel token is raised.
//
//     ReportSession session;
//     session.useOptions(optionsFile);
//     session.loadLanguage();
//     ReportJob job(session, {dataFile, subject, ReportOutput{ReportFormat::Pdf, folder}},
//                   callbacks);
//     const ReportJobOutcome outcome = job.run(); // files written, or why not
#pragma once

#include "core/Job.h"
#include "core/Shell.h"
#include "platform/ImageHeader.h"
#include "press/ReportSession.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rw {

struct ReportJobRequest {
    QString dataFile; // a project or a GEDCOM file to load; empty: the session's model stays
    QString subject;  // the identifier to analyse around; empty: the session's population stays
    std::optional<ReportOutput> output; // the report to write; none: load and analyse only
};

struct ReportJobCallbacks {
    // The progress (a caption ending in "..."), the token checked at the engine's yields (its
    // Cancel stops the job; a load hears it as its own, LoadProgress) and the questions and
    // messages of the engine (none: the answer that changes no file).
    JobHooks job;
    // What a step tells on the side, one line each; none: the session's own notice.
    std::function<void(const QString& line)> notice;
    // Told of a large picture while the job reads it ("Processing large image").
    LargePictureHooks largePicture;
    // The pages the report has come to while it is written (ReportRunHooks::pagesCreated).
    std::function<void(qint32 pages)> pagesCreated;
    // The rows of an index list so far while a load collects them (LoadProgress::listRows).
    std::function<void(IndexList list, qint32 rows)> indexRows;
};

struct ReportJobOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error;        // one line: why the job ended without its result
    QString unopenedFile; // the report's file that could not be opened (the job stopped there)
    int lostWrite = 0;    // the system's error number of the write that lost it (ENOSPC), or 0
    QStringList files;    // the report files written, in order
    QStringList warnings; // what the report run mended or left out, one line each
};

class ReportJob {
public:
    ReportJob(ReportSession& session, ReportJobRequest request, ReportJobCallbacks callbacks = {});
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    // Runs the steps the request names, in order, on the calling thread.
    ReportJobOutcome run();
    // Runs one long command of the session's own (the image store's, say) in place of the
    // request's steps, with the job's progress, questions and Cancel; the run flag is set
    // around it. ok unless it was stopped.
    ReportJobOutcome run(const std::function<void()>& step);
    // Asks the job to stop; from any thread.
    void cancel() { stopAsked_.cancel(); }

private:
    ReportJobOutcome runWithCallbacks(const std::function<void(ReportJobOutcome&)>& steps);
    void runSteps(ReportJobOutcome& outcome);
    void progress(const QString& caption);
    bool stopping();

    ReportSession& session_;
    ReportJobRequest request_;
    ReportJobCallbacks callbacks_;
    CancelToken stopAsked_;
};

} // namespace rw
