// CitationWalk: the one walk of a report's references, used by both citation passes.
//
// Numbers of notes and sources are given at their first citation, so the numbering pass must
// meet every reference in exactly the order in which the writing pass prints it, or every
// number after the first difference shifts. There is therefore one walk, and the pass is its
// parameter: persons in report order (latch by latch, generation by generation, as the
// narrative writes them) with their notes before their sources; each family where its
// later-narrated partner is written; the pictures; then the Notes section and the Sources
// section, which number what only they cite. The numbering pass drops what the builders
// return; the writing pass hands it to a CitationSink to print.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

struct CitationContext;
class CitationPage;
class Membership;
class Population;
class ReportModel;
class SentenceContext;
struct ReportOptions;
struct ReportPictureList;

// The generations in the order the narrative sections write them: latest first for order 1
// (ascending report), earliest first otherwise; the subject's first under PGAF.
std::vector<qint32> GenerationOrder(const Population& population, const ReportOptions& options,
                                    int order);

// The generation is part of the report by the scope options.
bool ReportThisGen(const ReportOptions& options, qint32 generation);

// Every person placed in the report's latches and generations, in report order, whether or not
// reported; visit returns false to stop the walk. Only the first reported latch is walked when
// the report leaves out indirect relations, associated and unconnected persons.
void ForEachReportPosition(const ReportModel& model, const Population& population,
                           const ReportOptions& options, const std::vector<qint32>& generations,
                           const std::function<bool(qint32 person)>& visit);

// Marks the persons of the report and gives them their report numbers in report order: a
// person placed in its own latch and generation and not left out is in the report. Returns the
// count of reported persons.
qint32 NumberReportPersons(ReportModel& model, const Population& population,
                           const Membership& membership, const ReportOptions& options,
                           const std::vector<qint32>& generations);

// Where the writing pass prints what the walk builds. A sink that prints nothing of an item
// still receives it, so that it may count it.
class CitationSink {
public:
    virtual ~CitationSink() = default;
    virtual void person(qint32 person, const QString& notes, const QString& sources) = 0;
    virtual void family(qint32 family, const QString& notes, const QString& sources) = 0;
    virtual void picture(qint32 row, const QString& notes, const QString& sources) = 0;
    // The page the Notes and Sources sections are written to; null writes no section.
    virtual CitationPage* sectionPage() = 0;
};

// The step of the walk for one person: the person's notes and citations, then those of each
// family built with this partner (the later-narrated one; lastNumber is the highest report
// number). A writer that walks the persons itself (the narrative) calls this step for each
// person it writes, in the walk's order, so that both passes meet the references alike.
void CitePerson(CitationContext& context, qint32 person, qint32 lastNumber, CitationSink* sink);
qint32 LastReportNumber(const ReportModel& model);
// The numbering pass's step for each of the persons, in their order, without a sink. The lists
// are read ahead in slices of persons side by side on up to `threads` threads (0: as many as the
// machine gives; 1: each person in turn) and described in the persons' order, which gives the
// numbers, the placements and the order of the referrers: the marks are the same either way.
void NumberPersonsCitations(CitationContext& context, const std::vector<qint32>& persons,
                            qint32 lastNumber, unsigned threads);

// Walks the references of the report in the given pass. In the numbering pass the sink may be
// null; the pass ends, whatever happens, with the run back in the writing pass. The numbering
// pass ends by numbering every listed source in title order (SetSourceRepRefs), so that the
// Sources section's entries, written in that order, carry the numbers the text cites.
void WalkCitations(CitationContext& context, const std::vector<qint32>& generations,
                   CitationSink* sink, bool numberingPass);

// The citation steps of a report run before its sections are written, over persons already
// numbered (NumberReportPersons): the sources cited by reported persons and by families with a
// reported partner are flagged and numbered in title order, the picture list is built and its
// citations flagged, the plates are numbered (numberPlates, when given: a picture's notes and
// sources are cited under its plate) and the numbering pass runs. context.pictures is pointed
// at pictures.
void PrepareCitations(ReportModel& model, CitationContext& context, ReportPictureList& pictures,
                      const std::vector<qint32>& generations,
                      const std::function<void()>& numberPlates = {});

} // namespace rw
