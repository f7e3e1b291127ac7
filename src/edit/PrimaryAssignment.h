// PrimaryAssignment: giving a primary picture to the individuals whose media links have none.
// The candidates are those of AssignMediaCandidates, one a picture. A picture made primary is
// marked in its media record at once, so the panels show it while the window is still open, and
// every candidate of an individual who now has a primary picture leaves the list. Each mark is
// told as an edit of its own (EditNotice), handed on to the assignment's scope. accept() (OK)
// records every individual so served as changed, in the order served; cancel() puts every record
// back as it was when the assignment began and records nothing.
#pragma once

#include "edit/MediaEdits.h"

#include <memory>
#include <vector>

namespace rw {

class EditScope;
class RecordEditing;

class PrimaryAssignment {
public:
    explicit PrimaryAssignment(RecordEditing& edits);
    ~PrimaryAssignment();
    PrimaryAssignment(const PrimaryAssignment&) = delete;
    PrimaryAssignment& operator=(const PrimaryAssignment&) = delete;

    int count() const { return int(candidates_.size()); }
    // Candidate `row`, from 1.
    const AssignEntry& at(int row) const { return candidates_[size_t(row - 1)]; }
    // The individuals served, in the order served.
    const std::vector<Row>& served() const { return served_; }

    // Makes the picture of candidate `row` its individual's primary one. The row to highlight
    // next: the one before `row` (row 1 stays row 1), the last when `row` is now beyond the
    // end, 0 when the list is empty or `row` was no candidate.
    int assign(int row);

    void accept();
    void cancel();

private:
    bool hasPrimary(Row indi) const;

    RecordEditing& edits_;
    std::unique_ptr<EditScope> scope_;
    std::vector<AssignEntry> candidates_;
    std::vector<Row> served_;
};

} // namespace rw
