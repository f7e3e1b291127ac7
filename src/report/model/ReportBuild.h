// The build run: the report model made from the records of the record store's active slot,
// wholly or, after edits in the editor, only for the persons and families that changed. The
// same run serves both roads of a load (ModelLoad.h): the project's record tables, and the
// tables a GEDCOM file was just read into.
#pragma once

#include "core/Job.h"
#include "gedcom/MediaPaths.h"
#include "report/model/LoaderOptions.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rw {

class DateOrderEvidence;
class RecordStore;
class ReportModel;
class RunContext;

using CutoutMaker = std::function<QString(const QString& picture, qint32 left, qint32 top,
                                          qint32& width, qint32& height)>;
using WebMediaFetcher = std::function<QString(const QString& address)>;

// The four index lists of a load, as their running counts are told.
enum class IndexList { Places, Occupations, DeathCauses, Dates };

// How a load tells of its progress, on the load's thread, and hears its Cancel: the hooks of
// every long task (each step's caption as it begins, "Sorting event data..." in the interface
// language, with 0 of 0; then how far a step that counts its work has come, done of total, with
// an empty caption; the token the load's stops check), and the index lists' running counts.
struct LoadProgress : JobHooks {
    // The rows an index list holds so far, as its rows are collected; none: the counts are seen
    // once the load ends.
    std::function<void(IndexList list, qint32 rows)> listRows;
};

struct BuildRequest {
    // True: every table is sized and filled afresh. False: only the rows on the change lists
    // (and the persons their associations reach) are rebuilt; every other row stays.
    bool fullRebuild = true;
    QString indiChangeList; // ListSep-joined rows of the changed individuals
    QString famChangeList;  // the same for families
    bool embedded = false;  // the report engine works on the editor's open project
    // Where the media files the records name are looked for.
    MediaFolders mediaFolders;
    QString importMediaFolder; // the import options' default media folder ("PMEF")
    bool hostMode = false;
    // A full build of many persons builds them in parts side by side: on up to this many
    // threads (0: as many as the machine offers; 1: one after the other on this thread), in
    // parts of this many persons (0: parts even over the threads, of at most MostRowsPerPart
    // persons, and a file of fewer than twice DefaultPersonsPerPart persons in one go). The
    // model is the same whichever way it is built.
    unsigned buildThreads = 0;
    qint32 personsPerPart = 0;
    // The model shares no text with the store: it copies what it takes. A load that lets go of
    // its store on another thread while the model is still in use asks for it (the counts of
    // shared texts belong to one thread).
    bool ownTexts = false;
    // The store of the build, when it is let go once the model is built (with ownTexts): a build
    // in parts then gives back the rows the persons read once (their names, events and the
    // places of those events) as it takes the persons over, so that the store shrinks while the
    // model grows. What the build reads after the persons stays.
    RecordStore* releaseAsBuilt = nullptr;
    // Called once when the build reads the store no more (before the model's finishing passes):
    // a load that lets its store go starts that then. Not called when the build ends earlier.
    std::function<void()> storeReadDone;
    // Fetches a media file that the data names by a web address and that is found nowhere on
    // this computer; answers the local copy, or nothing when it cannot be had. Called on the
    // build's threads. None: such a file counts as missing.
    WebMediaFetcher fetchWebMedia;
    // Makes the cut-out of a media record's region of a picture and answers the file to place:
    // the cut-out, or the picture itself when none can be made; width and height come back cut
    // to the picture's edges. Called on the build's threads. None: a cut-out shows the picture.
    CutoutMaker makeCutout;
    // Shows each step of the load as it begins and how far it has come; its token stops the
    // build as a Stop of the run does.
    LoadProgress progress;
};

inline constexpr qint32 DefaultPersonsPerPart = 8192;

// The revision of the model the build makes. Bump it with every change of the build that gives
// another model for the same records (a field filled anew, another order, another repair): the
// cache file records it, and a cache written under another revision is stale and rebuilt, so
// no run restores what an older build made.
inline constexpr char ReportLoaderRevision[] = "19";

// The problems met in the data, one line each, in the order met (the processing log).
using ProcessLog = QStringList;

// Shows the caption of a load's step (in the interface language), followed by "...", with 0 of 0.
void ShowLoadStep(const LoadProgress& progress, const QString& caption);
// Shows how far the step shown last has come.
void ShowLoadCount(const LoadProgress& progress, qint64 done, qint64 total);

// The "Dual Date Styles" block of the processing log, for a load whose numeric dates were read
// both day first and month first: the count of each order and, when fewer than 12, its dates.
// Nothing when the load met only one order.
ProcessLog DualDateStyles(const DateOrderEvidence& evidence, const RunContext& context,
                          const QString& colon);

// Builds model from store's active slot. The run flag of context must be set; a Cancel (the
// flag cleared at a yield) stops the build with the tables as far as they got. True when the
// build completed.
bool PrepareReportModel(const RecordStore& store, ReportModel& model, const LoaderOptions& options,
                        const BuildRequest& request, RunContext& context, ProcessLog& log);

} // namespace rw
