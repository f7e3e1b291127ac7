// BranchExport: which records a branch export writes. The members of the chosen sections are
// taken under a member filter, and with them every family, note, source, repository, media
// object and submitter that their records point to, so that the file holds exactly the branch
// and no pointer in it names a record left out. The sets are the GEDCOM writer's
// BranchMembers, which its record writers consult while a branch export runs.
#pragma once

#include "gedcom/writer/GedcomExport.h"
#include "gedcom/writer/WriteContext.h"

#include <vector>

namespace rw {

class BranchAnalysis;
class RecordStore;

// Which members of a chosen section are taken.
enum class ExportMemberFilter {
    AllMembers = 0,
    DirectLine = 1, // direct ancestors and direct descendants
    DirectAncestors = 2,
    DirectDescendants = 3,
};

struct BranchExportChoice {
    std::vector<qint32> sections; // section rows of the analysis (1 the subject's section)
    ExportMemberFilter filter = ExportMemberFilter::AllMembers;
    bool includeRoots = true; // each chosen section's root person too
};

// The sets of a branch export: the chosen members and everything they refer to. A person is a
// member of a section when its FirstSectionRoot is the section's root; sections outside the
// analysis are passed over. Empty sets for no section.
BranchMembers PrepareExportCollections(const BranchAnalysis& analysis, const RecordStore& store,
                                       const BranchExportChoice& choice);

// The branch written as a GEDCOM file through the export of the batch tool.
ExportResult ExportBranch(RecordStore& store, const BranchMembers& members, ExportRequest request);

} // namespace rw
