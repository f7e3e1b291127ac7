// IndexRowsAhead: the texts of an index's rows (a place's event with its persons and date, the
// relation of a person to the subject), made ahead of the rows on helper threads and handed to
// the section's writer in row order.
//
// A row's text reads the model, the population and the phrases only; what it shows depends on
// the page (headings, page breaks, letters) stays with the writer. So a large index has its
// row texts made in batches beside the writer, each helper over a sentence context,
// relationship words and names of its own, copied from the section's when its rows start. A
// text made ahead is used only where it reads as the one made in turn: the helper started from
// the section's name and sentence switches and left them as they were, met no error, and the
// writer's switches are still those of the start. Any other row is made again in turn, where
// errors are reported. A section that itself runs on a helper thread may use it: everything it
// copies is the section's.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace rw {

struct ContextSwitches;
class RelationshipNames;
class SentenceContext;
struct IndexRun;

// What makes the texts of an index's rows over one sentence context (and its relationship
// names), remembering what it made before as it likes: one for each thread.
class IndexRowTexts {
public:
    virtual ~IndexRowTexts() = default;
    // The text of the row; rows are numbered from 0.
    virtual QString make(size_t row) = 0;
};

using IndexRowMaker = std::function<std::unique_ptr<IndexRowTexts>(SentenceContext& text,
                                                                   const RelationshipNames* names)>;

class IndexRowsAhead {
public:
    // The rows 0 to rows - 1 of run's section, their texts made by what maker makes; on
    // IndexRun::rowThreads threads when ahead (1: each in turn when the writer asks for it).
    IndexRowsAhead(IndexRun& run, size_t rows, IndexRowMaker maker, bool ahead = true);
    ~IndexRowsAhead();

    // Calls write(row) for each row in order, until it answers false; false then.
    bool eachRow(const std::function<bool(size_t row)>& write);
    // eachRow until the run is cancelled, its progress told and its events let through every
    // 256 rows.
    bool eachRowShown(const std::function<void(size_t row)>& write);
    // The text of the row, asked from inside write where the writer shows it.
    QString of(size_t row);

private:
    struct Made;
    struct Helper;
    struct Batches;

    IndexRun& run_;
    size_t rows_;
    IndexRowMaker maker_;
    bool ahead_;
    std::unique_ptr<IndexRowTexts> inTurn_;
    // While eachRow runs ahead: the switches the helpers started from, and their batches.
    const ContextSwitches* start_ = nullptr;
    const Batches* batches_ = nullptr;
};

} // namespace rw
