// The persons and then the families of a full build in parts, side by side. Each part is a run
// of consecutive persons (or families) with a builder of its own: it writes the rows of its
// persons (families) in the model (no two parts share a row) and everything the build appends
// (events, media items, parent, spouse and child links, log lines, day/month order evidence,
// counters) to tables of its own. The run's thread takes the parts over in order as they are
// ready (and builds parts itself while none is), shifting their row numbers by what the parts
// before them appended, so the model is the one a build of every person and family in turn
// makes. What is carried from one person to the next (the subject's fallback) each part works
// out for its persons, and the run takes each part's choice over in order.
//
// A part may run on a helper thread: it copies the store's texts instead of sharing them (their
// reference counts belong to the run's thread), takes texts from its thread's pool, keeps its
// own caches of place and name texts, and does not let the run's events through (the run's
// thread does that between its parts, and a Cancel stops the parts not yet begun). The families'
// parts read the persons' rows, finished before they start.
#include "report/model/ModelBuilder.h"

#include "core/FieldSeparators.h"
#include "report/model/ParallelTasks.h"

#include <memory>
#include <utility>

namespace rw {

struct ModelBuilder::Part {
    Row first = 0;
    Row last = 0;
    ReportModel rows; // its events, media items, links and counters
    ProcessLog log;
    std::unique_ptr<ModelBuilder> builder;
};

namespace {

// The counters of a part added to the run's: sums, and the flags raised by either.
void AddPartTotals(ModelTotals& run, const ModelTotals& part)
{
    for (auto [to, from] : {std::pair{&run.PersonSequence, part.PersonSequence},
                            std::pair{&run.PortraitTotal, part.PortraitTotal},
                            std::pair{&run.DocumentTotal, part.DocumentTotal},
                            std::pair{&run.FamMediaTotal, part.FamMediaTotal},
                            std::pair{&run.SourceMediaTotal, part.SourceMediaTotal},
                            std::pair{&run.RestingPlaceTotal, part.RestingPlaceTotal},
                            std::pair{&run.NoteRefTotal, part.NoteRefTotal},
                            std::pair{&run.EmptyIdCount, part.EmptyIdCount},
                            std::pair{&run.WithheldIndiCount, part.WithheldIndiCount},
                            std::pair{&run.WithheldFamCount, part.WithheldFamCount},
                            std::pair{&run.SupersededMediaCount, part.SupersededMediaCount}})
        *to += from;
    if (part.SeveralSpouseFamilies != 0)
        run.SeveralSpouseFamilies = part.SeveralSpouseFamilies;
    if (part.SeveralParentFamilies != 0)
        run.SeveralParentFamilies = part.SeveralParentFamilies;
}

void Shift(qint32& row, qint32 by)
{
    if (row != 0)
        row += by;
}

} // namespace

void ModelBuilder::buildInParts(Row count, Row size, qint32 eventsPerPart,
                                const std::function<void(Part&)>& build,
                                const std::function<void(Part&)>& take)
{
    std::vector<Part> parts(size_t((count + size - 1) / size));
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k].first = Row(k) * size + 1;
        parts[k].last = std::min<Row>(count, parts[k].first + size - 1);
    }
    // A hint for the parts' text pools: about what the events of the persons make.
    const qint64 expected = qint64(tables_.EventRecords.count() + tables_.NameRecords.count()) * 48;
    const auto buildPart = [&](size_t k) {
        Part& part = parts[k];
        part.rows.ReportEvents.reserve(eventsPerPart);
        part.builder.reset(new ModelBuilder(*this, part.rows, part.log));
        build(part);
    };
    RunTasksInOrder(parts.size(), request_.buildThreads, expected, context_, buildPart,
                    [&](size_t k) {
                        take(parts[k]);
                        finishTakingPart(parts[k]);
                    });
}

void ModelBuilder::buildPersonsInParts()
{
    const Row count = tables_.IndiRecords.count();
    const Row size = request_.personsPerPart > 0 ? request_.personsPerPart : DefaultPersonsPerPart;
    // What the parts read of the run is read before they start: the run's tables change as it
    // takes the parts over.
    const qint32 eventsPerPart = qint32(EventsExpected(tables_) * size / std::max<Row>(1, count));
    const size_t rows = builtThisRun_.size();
    buildInParts(
        count, size, eventsPerPart,
        [&](Part& part) {
            part.rows.ParentLinks.reserve(size);
            part.rows.SpouseLinks.reserve(size);
            part.builder->builtThisRun_.assign(rows, false);
            part.builder->buildPersonRange(part.first, part.last);
        },
        [&](Part& part) { takePersonPart(part); });
    gatherPartEvents(familyEventRecords());
}

qint64 ModelBuilder::familyEventRecords() const
{
    qint64 events = 0;
    for (Row f = 1; f <= tables_.FamRecords.count(); ++f)
        events += tables_.FamRecords[f].EventRows.view().count(ListSep);
    return events;
}

void ModelBuilder::buildFamiliesInParts()
{
    const Row count = tables_.FamRecords.count();
    // Parts of half the persons' size: a file of some ten thousand families spreads over the
    // threads instead of making two parts, one of them on this thread.
    const Row size = std::max<Row>(
        1, (request_.personsPerPart > 0 ? request_.personsPerPart : DefaultPersonsPerPart) / 2);
    const qint32 eventsPerPart = qint32(qint64(size) * 2);
    buildInParts(
        count, size, eventsPerPart,
        [&](Part& part) {
            part.rows.ChildLinks.reserve(size * 2);
            part.builder->buildFamilyRange(part.first, part.last);
        },
        [&](Part& part) { takeFamilyPart(part); });
    gatherPartEvents(0);
}

void ModelBuilder::takePersonPart(Part& part)
{
    ModelBuilder& built = *part.builder;
    const qint32 events = eventsTaken_;
    const qint32 media = made_.ReportMediaItems.count();
    const qint32 parentLinks = made_.ParentLinks.count();
    const qint32 spouseLinks = made_.SpouseLinks.count();
    for (Row i = part.first; i <= part.last; ++i) {
        if (!built.builtThisRun_[size_t(i)])
            continue;
        builtThisRun_[size_t(i)] = true;
        ReportIndi& p = model_.ReportIndis[i];
        p.FirstEvent += events;
        p.FirstMedia += media;
        Shift(p.FirstParentLink, parentLinks);
        Shift(p.LastParentLink, parentLinks);
        Shift(p.FirstSpouseLink, spouseLinks);
        Shift(p.LastSpouseLink, spouseLinks);
    }
    ReportModel& rows = part.rows;
    for (qint32 n = 1; n <= rows.ParentLinks.count(); ++n)
        Shift(rows.ParentLinks[n].Next, parentLinks);
    for (qint32 n = 1; n <= rows.SpouseLinks.count(); ++n)
        Shift(rows.SpouseLinks[n].Next, spouseLinks);
    made_.ParentLinks.takeRows(rows.ParentLinks);
    made_.SpouseLinks.takeRows(rows.SpouseLinks);
    linkNodesAdded_ = linkNodesAdded_ || built.linkNodesAdded_;
    if (!built.lowestId_.isEmpty())
        noteLowestId(built.lowestId_, built.lowestIdNumber_);
    subjectFound_ = subjectFound_ || built.subjectFound_;
}

// The families' events follow the persons' ones, gathered before the families begin.
void ModelBuilder::takeFamilyPart(Part& part)
{
    const qint32 events = made_.ReportEvents.count() + eventsTaken_;
    const qint32 media = made_.ReportMediaItems.count();
    const qint32 childLinks = made_.ChildLinks.count();
    for (Row f = part.first; f <= part.last; ++f) {
        ReportFam& fam = model_.ReportFams[f];
        if (fam.FamWithheld != FlagFalse)
            continue; // withheld: not built
        fam.FirstFamEvent += events;
        fam.FirstFamMedia += media;
        Shift(fam.FirstChildLink, childLinks);
        Shift(fam.LastChildLink, childLinks);
    }
    ReportModel& rows = part.rows;
    for (qint32 n = 1; n <= rows.ChildLinks.count(); ++n)
        Shift(rows.ChildLinks[n].Next, childLinks);
    made_.ChildLinks.takeRows(rows.ChildLinks);
}

// What every part hands over the same way: its events (moved into place later), media items,
// counters, log lines and day/month order evidence.
void ModelBuilder::finishTakingPart(Part& part)
{
    ModelBuilder& built = *part.builder;
    ReportModel& rows = part.rows;
    eventsTaken_ += rows.ReportEvents.count();
    takenEvents_.push_back({std::exchange(rows.ReportEvents, {}), made_.totals.PersonSequence});
    made_.ReportMediaItems.takeRows(rows.ReportMediaItems);
    AddPartTotals(made_.totals, rows.totals);
    log_ << part.log;
    for (const DateOrderEntry& entry : built.evidence_.MDstack)
        evidence_.AddMDstack(entry);
    for (const DateOrderEntry& entry : built.evidence_.DMstack)
        evidence_.AddDMstack(entry);
    part.log = {};
    part.builder.reset();
}

// The run's event table gets room for the parts' events (and `laterEvents` more, for what is
// built after them), faulted in side by side; each part's events are then moved into their
// place, their owner sequence numbers shifted, and the part's table given back, on up to 8
// threads at once.
void ModelBuilder::gatherPartEvents(qint64 laterEvents)
{
    ReportTable<ReportEvent>& events = made_.ReportEvents;
    const size_t room = events.capacity();
    events.reserve(qint32(std::min<qint64>(events.count() + eventsTaken_ + laterEvents, 1 << 30)));
    constexpr size_t Slices = 32;
    if (events.capacity() != room)
        RunAllTasks(Slices, request_.buildThreads,
                    [&](size_t k) { events.populateRoom(k, Slices); });
    std::vector<qint32> firstRow;
    qint32 next = events.count() + 1;
    for (const TakenEvents& taken : takenEvents_) {
        firstRow.push_back(next);
        next += taken.rows.count();
    }
    events.resize(next - 1);
    RunAllTasks(takenEvents_.size(), request_.buildThreads, [&](size_t k) {
        ReportTable<ReportEvent>& rows = takenEvents_[k].rows;
        for (qint32 e = 1; e <= rows.count(); ++e) {
            ReportEvent& ev = events[firstRow[k] + e - 1];
            ev = std::move(rows[e]);
            ev.OwnerSeq += takenEvents_[k].sequenceShift;
        }
        rows = {};
    });
    takenEvents_.clear();
    eventsTaken_ = 0;
}

} // namespace rw
