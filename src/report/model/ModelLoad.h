// The two roads of a model load: from the record store the editor holds (the project road),
// and from a GEDCOM file read into a store of the load's own (the GEDCOM road). Both end in the
// same build run (ReportBuild.h), so the same data gives the same model.
#pragma once

#include "report/model/ReportBuild.h"

#include <QString>

namespace rw {

class RecordStore;
class ReportModel;
class RunContext;

struct LoadOutcome {
    bool loaded = false;
    // Why the load stopped, in the words and title the user is shown; empty after a Cancel.
    QString message;
    QString title;
    ProcessLog log;
};

// The project road: the model of the store's active slot.
LoadOutcome LoadModelFromStore(const RecordStore& store, ReportModel& model,
                               const LoaderOptions& options, const BuildRequest& request,
                               RunContext& context);

// What a GEDCOM load does with the pictures of the data: the cut-outs it makes, the web
// pictures it fetches and the folder that embedded objects are decoded into.
struct GedcomMedia {
    CutoutMaker makeCutout;
    WebMediaFetcher fetchWebMedia;
    // The report program's image store: embedded objects are decoded into its "Decoded Object
    // Files", each reusing the file that a load before decoded it into. Empty: they stay
    // undecoded.
    QString imageStoreFolder;
    // Shows each step of the load as it begins and how far it has come, the cache's reading and
    // writing too (BuildRequest::progress).
    LoadProgress progress;
};

// The GEDCOM road: the file read into a fresh store with the default import options, then built.
// The run flag of context is set for the load and left set when it completed.
LoadOutcome LoadModelFromGedcom(const QString& gedcomPath, ReportModel& model,
                                const LoaderOptions& options, RunContext& context,
                                const GedcomMedia& media = {});

// The GEDCOM road with the cache file of cacheFolder: with the option SAVR on, a cache made from
// the file as it is now under the same loading options is restored (restored is then set);
// otherwise the file is loaded and, with SAVR on, its cache written; with SAVR off, or when the
// load fails, a cache file of it is deleted. In host mode a load neither writes nor deletes it.
// A cache naming a cut-out or a decoded object of the image store that is gone (the image store
// was cleared) is stale too, and so is one whose build missed a media file that is there now.
LoadOutcome LoadModelCached(const QString& gedcomPath, const QString& cacheFolder,
                            ReportModel& model, const LoaderOptions& options, RunContext& context,
                            bool* restored = nullptr, const GedcomMedia& media = {});

// The folder of media files downloaded from the web: "Internet Files" in the image store.
QString DownloadedMediaFolder(const QString& imageStoreFolder);

// Fetches a picture that the data names by a web address into folder, once: a copy already
// there is taken as it is. One download at a time, whichever thread of the build asks; a
// download that fails leaves nothing behind.
WebMediaFetcher WebMediaIntoFolder(RunContext& context, const QString& folder);

// Whether every cut-out file the build made for model is there.
bool CutoutsPresent(const ReportModel& model);
// Whether every media file of model that lies in decodedFolder (where the embedded objects were
// decoded) is there.
bool DecodedObjectsPresent(const ReportModel& model, const QString& decodedFolder);

} // namespace rw
