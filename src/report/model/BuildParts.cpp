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
#include "platform/SideBySide.h"
#include "report/model/ParallelTasks.h"
#include "store/RefLists.h"

#include <memory>
#include <optional>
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

Row ModelBuilder::partSize(Row count, Row most) const
{
    return request_.personsPerPart > 0 ? request_.personsPerPart
                                       : EvenPartSize(count, most, request_.buildThreads);
}

qint64 ModelBuilder::eventTextBytes() const
{
    return qint64(tables_.EventRecords.count() + tables_.NameRecords.count()) * 48;
}

void ModelBuilder::buildInParts(Row count, Row size, qint32 eventsPerPart, qint64 textBytes,
                                const std::function<void(Part&)>& build,
                                const std::function<void(Part&)>& take)
{
    std::vector<Part> parts(size_t((count + size - 1) / size));
    for (size_t k = 0; k < parts.size(); ++k) {
        parts[k].first = Row(k) * size + 1;
        parts[k].last = std::min<Row>(count, parts[k].first + size - 1);
    }
    const auto buildPart = [&](size_t k) {
        Part& part = parts[k];
        part.rows.ReportEvents.reserve(eventsPerPart);
        part.builder.reset(new ModelBuilder(*this, part.rows, part.log));
        build(part);
    };
    RunTasksInOrder(parts.size(), request_.buildThreads, textBytes, context_, buildPart,
                    [&](size_t k) {
                        take(parts[k]);
                        finishTakingPart(parts[k]);
                    });
}

void ModelBuilder::buildPersonsInParts()
{
    const Row count = tables_.IndiRecords.count();
    const Row size = partSize(count, MostRowsPerPart);
    // What the parts read of the run is read before they start: the run's tables change as it
    // takes the parts over.
    const qint32 eventsPerPart = qint32(EventsExpected(tables_) * size / std::max<Row>(1, count));
    const size_t rows = builtThisRun_.size();
    // What the persons have read goes on a thread of its own, in the order the parts are taken,
    // while this one goes on taking parts.
    std::optional<TaskPool> release;
    if (request_.releaseAsBuilt) {
        planPassingRows(count, size);
        release.emplace(1);
    }
    buildInParts(
        count, size, eventsPerPart, eventTextBytes(),
        [&](Part& part) {
            part.rows.ParentLinks.reserve(size);
            part.rows.SpouseLinks.reserve(size);
            part.builder->builtThisRun_.assign(rows, false);
            part.builder->buildPersonRange(part.first, part.last);
        },
        [&](Part& part) {
            takePersonPart(part);
            if (release && (part.last / size) % 4 == 0) {
                const size_t nextPart = size_t(part.last / size) + (part.last % size != 0);
                release->post([this, nextPart] { releasePassingRows(nextPart); });
            }
        });
    // Every part is taken: what only the persons read goes before the families are built. The
    // parts' events are gathered meanwhile: that reads only the parts' rows.
    const qint64 familyEvents = familyEventRecords();
    if (release)
        release->post([this] { releasePassingRows(passingFrom_.size()); });
    gatherPartEvents(familyEvents);
    release.reset();
    passingFrom_.clear();
}

// The persons read the rows of their names and events, the places of those events, their
// spouse family links and the citations of all of these once and (as a GEDCOM file lists them)
// about in the order of the persons; after the persons only the families' events, their places
// and citations, the places of repositories and of sources' recorded events, the notes'
// citations and those met under a note or a place are read again. Each part's first rows are
// found side by side before the parts begin.
void ModelBuilder::planPassingRows(Row count, Row size)
{
    const SlotTables& t = tables_;
    const auto lowest = [](Row& first, Row row) { first = std::min(first, row); };
    const auto citesOf = [&](PassingRows& first, QStringView rows) {
        ForEachListedRow(rows, t.CiteRecords.count(), [&](Row c) { lowest(first.cites, c); });
    };
    const auto eventOf = [&](PassingRows& first, Row event) {
        lowest(first.events, event);
        const EventRecord& rec = t.EventRecords[event];
        citesOf(first, rec.CiteRows.view());
        if (t.PlaceDetailRecords.holds(rec.PlaceRow)) {
            lowest(first.places, rec.PlaceRow);
            citesOf(first, t.PlaceDetailRecords[rec.PlaceRow].CiteRows.view());
        }
    };
    const auto laterSteps = [&](PassingRows& first) {
        for (Row f = 1; f <= t.FamRecords.count(); ++f) {
            ForEachListedRow(t.FamRecords[f].EventRows.view(), t.EventRecords.count(),
                             [&](Row r) { eventOf(first, r); });
            citesOf(first, t.FamRecords[f].CiteRows.view());
        }
        for (Row r = 1; r <= t.RepoRecords.count(); ++r)
            if (t.PlaceDetailRecords.holds(t.RepoRecords[r].PlaceRow))
                lowest(first.places, t.RepoRecords[r].PlaceRow);
        for (Row r = 1; r <= t.SourceEventRecords.count(); ++r)
            if (t.PlaceDetailRecords.holds(t.SourceEventRecords[r].PlaceRow))
                lowest(first.places, t.SourceEventRecords[r].PlaceRow);
        for (Row n = 1; n <= t.NoteRecords.count(); ++n)
            citesOf(first, t.NoteRecords[n].CiteRows.view());
        for (Row s = 1; s <= t.SourceRecords.count(); ++s)
            ForEachListEntry(t.SourceRecords[s].BackRefs.view(), [&](QStringView entry, int) {
                if (entry.startsWith(CiteRecord::Letter))
                    lowest(first.cites, ListEntryRow(entry.mid(1)));
                return true;
            });
        for (Row c = 1; c <= t.CiteRecords.count(); ++c)
            if (t.CiteRecords[c].Rare->NoteOrPlaceOwner != 0)
                lowest(first.cites, c);
    };
    const auto personsOf = [&](PassingRows& first, Row from, Row to) {
        for (Row i = from; i <= to; ++i) {
            const IndiRecord& rec = t.IndiRecords[i];
            ForEachListedRow(rec.NameRows.view(), t.NameRecords.count(), [&](Row n) {
                lowest(first.names, n);
                citesOf(first, t.NameRecords[n].CiteRows.view());
            });
            ForEachListedRow(rec.EventRows.view(), t.EventRecords.count(),
                             [&](Row r) { eventOf(first, r); });
            ForEachListedRow(rec.FamsRows.view(), t.FamsLinkRecords.count(),
                             [&](Row l) { lowest(first.spouseLinks, l); });
            ForEachListedRow(rec.Rare->AssoRows.view(), t.AssoRecords.count(),
                             [&](Row a) { citesOf(first, t.AssoRecords[a].CiteRows.view()); });
            citesOf(first, rec.CiteRows.view());
        }
    };
    const PassingRows none{t.NameRecords.count() + 1, t.EventRecords.count() + 1,
                           t.PlaceDetailRecords.count() + 1, t.CiteRecords.count() + 1,
                           t.FamsLinkRecords.count() + 1};
    const size_t parts = size_t((count + size - 1) / size);
    passingFrom_.assign(parts + 1, none);
    RunAllTasks(parts + 1, request_.buildThreads, [&](size_t k) {
        if (k == parts)
            laterSteps(passingFrom_[k]);
        else
            personsOf(passingFrom_[k], Row(k) * size + 1, std::min<Row>(count, Row(k + 1) * size));
    });
    for (size_t k = parts; k-- > 0;) {
        PassingRows& first = passingFrom_[k];
        const PassingRows& after = passingFrom_[k + 1];
        first = {std::min(first.names, after.names), std::min(first.events, after.events),
                 std::min(first.places, after.places), std::min(first.cites, after.cites),
                 std::min(first.spouseLinks, after.spouseLinks)};
    }
}

// Every part before nextPart is taken: what none of the others and no later step reads goes.
// The parts being built meanwhile read only rows above it, which stay where they are.
void ModelBuilder::releasePassingRows(size_t nextPart)
{
    if (passingFrom_.empty())
        return;
    const PassingRows& first = passingFrom_[std::min(nextPart, passingFrom_.size() - 1)];
    SlotTables& t = request_.releaseAsBuilt->active();
    t.NameRecords.releaseThrough(first.names - 1);
    t.EventRecords.releaseThrough(first.events - 1);
    t.PlaceDetailRecords.releaseThrough(first.places - 1);
    t.FamsLinkRecords.releaseThrough(first.spouseLinks - 1);
    citesKeptFrom_ = t.CiteRecords.releaseThrough(first.cites - 1);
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
    // A file of some ten thousand families spreads over the threads instead of making two
    // parts, one of them on this thread; parts asked for are of half the persons' size.
    const Row size = request_.personsPerPart > 0 ? std::max<Row>(1, request_.personsPerPart / 2)
                                                 : partSize(count, MostRowsPerPart);
    const qint32 eventsPerPart = qint32(qint64(size) * 2);
    buildInParts(
        count, size, eventsPerPart, eventTextBytes(),
        [&](Part& part) {
            part.rows.ChildLinks.reserve(size * 2);
            part.builder->buildFamilyRange(part.first, part.last);
        },
        [&](Part& part) { takeFamilyPart(part); });
    gatherPartEvents(0);
}

// A note reads the store alone and writes its own row; its citations' dates go to the part's log
// and order evidence, taken over in order as the persons' are.
void ModelBuilder::buildNotesInParts()
{
    const Row count = tables_.NoteRecords.count();
    buildInParts(
        count, partSize(count, MostRowsPerPart), 0, 0,
        [&](Part& part) { part.builder->buildNoteRange(part.first, part.last); }, [](Part&) {});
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
// counters, the media files it did not find, log lines and day/month order evidence.
void ModelBuilder::finishTakingPart(Part& part)
{
    ModelBuilder& built = *part.builder;
    ReportModel& rows = part.rows;
    if (rows.ReportEvents.count() > 0) {
        eventsTaken_ += rows.ReportEvents.count();
        takenEvents_.push_back({std::exchange(rows.ReportEvents, {}), made_.totals.PersonSequence});
    }
    made_.ReportMediaItems.takeRows(rows.ReportMediaItems);
    AddPartTotals(made_.totals, rows.totals);
    missingMedia_ << built.missingMedia_;
    log_ << part.log;
    for (const DateOrderEntry& entry : built.evidence_.MDstack)
        evidence_.AddMDstack(entry);
    for (const DateOrderEntry& entry : built.evidence_.DMstack)
        evidence_.AddDMstack(entry);
    part.log = {};
    part.builder.reset();
}

// The run's event table gets room for the parts' events (and `laterEvents` more, for what is
// built after them); each part's events are then moved into their place, their owner sequence
// numbers shifted, and the part's table given back, on up to 8 threads at once. That goes in
// batches of about an eighth of the events, each batch's room faulted in side by side first:
// the room is taken as the parts' tables go, and the two never stand beside each other whole.
// A batch of fewer events than a round of threads is worth goes on this thread alone.
void ModelBuilder::gatherPartEvents(qint64 laterEvents)
{
    ReportTable<ReportEvent>& events = made_.ReportEvents;
    events.reserve(qint32(std::min<qint64>(events.count() + eventsTaken_ + laterEvents, 1 << 30)));
    constexpr qint64 EventsBeside = 1 << 16;
    const qint64 batchEvents = std::max<qint64>(EventsBeside, eventsTaken_ / 8);
    constexpr size_t Slices = 32;
    for (size_t first = 0; first < takenEvents_.size();) {
        size_t end = first;
        qint64 batch = 0;
        while (end < takenEvents_.size() && (end == first || batch < batchEvents))
            batch += takenEvents_[end++].rows.count();
        const unsigned threads = batch < EventsBeside ? 1 : request_.buildThreads;
        RunAllTasks(Slices, threads,
                    [&](size_t k) { events.populateRoom(k, Slices, size_t(batch)); });
        const qint32 start = events.count() + 1;
        events.resize(start + qint32(batch) - 1);
        std::vector<qint32> firstRow{start};
        for (size_t k = first; k + 1 < end; ++k)
            firstRow.push_back(firstRow.back() + takenEvents_[k].rows.count());
        RunAllTasks(end - first, threads, [&](size_t j) {
            ReportTable<ReportEvent>& rows = takenEvents_[first + j].rows;
            const qint32 shift = takenEvents_[first + j].sequenceShift;
            for (qint32 e = 1; e <= rows.count(); ++e) {
                ReportEvent& ev = events[firstRow[j] + e - 1];
                ev = std::move(rows[e]);
                ev.OwnerSeq += shift;
            }
            rows = {};
        });
        first = end;
    }
    takenEvents_.clear();
    eventsTaken_ = 0;
}

} // namespace rw
