// Applying a merge: every match row that takes part (locked by the dependency confirmation, not
// done) is written into the project, as a new record under its new identifier or merged line by
// line into its matched project record (the incoming line wins where both have one, the project
// lines fill the gaps). A top match that would change nothing is left alone when "Do not update
// main project record" is on. Changed records get a change stamp and enter the change lists; the
// person and family lists are kept current; identifier counters are raised past every new
// identifier.
//
// All or nothing: every LockRef is checked first (exactly one identifier, a project record or a
// new identifier no record bears), the texts are built, and only then is the project changed; an
// error on the way puts the project, the match tables and the counters back as they were.
#pragma once

#include "merge/MergeData.h"

#include <functional>

namespace rw {

class RecordStore;

struct ApplyResult {
    bool ok = false;
    QString message;     // why nothing was applied
    qint32 applied = 0;  // rows applied
    qint32 created = 0;  // of them new records
    qint32 merged = 0;   // rewritten project records
    qint32 rowsLeft = 0; // rows of the six tables not done afterwards (MergeRowsLeft)
};

struct ApplyOptions {
    bool noUpdatePerfect = true; // "Do not update main project record"
    // Called after each record written, for tests that make the apply fail half way.
    std::function<void(qint32 written)> afterRecord;
};

ApplyResult ApplyMergeToProject(RecordStore& store, MergeData& data, const ApplyOptions& options);

} // namespace rw
