// HtmlIndexPages: the index sections of a web site (Individuals, Places, Occupations, Causes of
// Death, Dates, Anniversaries, Relationship Paths, Name Derivations, the Atlas) made on helper
// threads from the start of the section walk, while the report writes its narratives, trees
// and citations, and added to the site when the walk comes to their rows, in the order of the
// list, so that the site's pages and its list of files are those of one thread.
//
// Each section is made over copies of what it reads that change as the report is written: a
// sentence context, relationship words and names, a run, a page state, a text layer and a
// page maker of the site of its own; the link tables of the site are filled before the first
// helper starts and only read after. (The index pages link to entries, places, paths, charts and
// sections; never to a source or note, whose numbers the narratives give as they cite them.) A
// section is taken only as it was made for: when the walk reaches its row with another section
// number or font than the helper began with, or the helper met an error, the section is written
// again on the walk's thread, where its errors are reported as they always were. Cancel stops every
// helper. The pages go to the walk in pieces as they are made; a helper waits while the pieces held
// for the walk reach a bound, so that a large site does not hold its index pages in memory.
#pragma once

#include "output/html/HtmlSite.h"

#include <QtGlobal>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

class TaskPool;
struct ReportRunState;

class HtmlIndexPages {
public:
    // Starts the index sections of the state's section list on up to threads helpers (0: as
    // many as the machine allows). Made on the walk's thread before the first section.
    HtmlIndexPages(ReportRunState& state, unsigned threads);
    ~HtmlIndexPages(); // stops the helpers and waits for them
    HtmlIndexPages(const HtmlIndexPages&) = delete;
    HtmlIndexPages& operator=(const HtmlIndexPages&) = delete;

    // The section of a row made beside, added to the site in place of writing it: true when it
    // was (or the run was cancelled while it was awaited); false when the caller writes the
    // section itself.
    bool take(qsizetype row);
    // Stops the helpers: what they have not finished is dropped.
    void stop();

private:
    struct Section;
    // The most bytes of pages held for the walk before the helpers wait for it.
    static constexpr size_t HeldBytes = size_t(128) << 20;

    void make(Section& section);
    void hold(Section& section, HtmlSite::MadePiece piece);
    // The next piece of section's pages, waited for; false when there is none left or the run
    // was cancelled meanwhile.
    bool next(Section& section, HtmlSite::MadePiece& piece);

    ReportRunState& state_;
    std::vector<std::unique_ptr<Section>> sections_;
    std::mutex lock_;
    std::condition_variable changed_; // a piece held or taken, a section done, a stop
    size_t held_ = 0;                 // bytes of the pieces held, under lock_
    std::unique_ptr<TaskPool> pool_;  // last: its helpers end before the sections go
};

// Whether the index sections of a web site run are made beside the others: more than one
// thread asked for (0: the machine's choice) and a site with index sections.
bool HtmlIndexPagesWanted(const ReportRunState& state, unsigned threads);

} // namespace rw
