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

// The GEDCOM road: the file read into a fresh store with the default import options, then built.
// The run flag of context is set for the load and left set when it completed.
LoadOutcome LoadModelFromGedcom(const QString& gedcomPath, ReportModel& model,
                                const LoaderOptions& options, RunContext& context);

// Reads the loading options of a report settings file of KEY=value lines into options; keys
// the load does not read are passed over. False when the file cannot be read.
bool ReadLoaderOptionsFile(const QString& path, LoaderOptions& options);

} // namespace rw
