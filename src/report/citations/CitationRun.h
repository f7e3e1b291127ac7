// CitationRun: the marks one report run keeps on the sources and notes it cites, and the pass
// it is in.
//
// A report cites in two passes over one walk (CitationWalk.h). In the numbering pass nothing is
// printed: every reference builder runs, places each note and source (listed in the Notes or
// Sources section and cited by number, or given in full where it is cited), gives numbers at
// the first citation and records who cites what. In the writing pass the same builders run in
// the same order and print; placement is final, and every citation of one note or source takes
// the same form.
//
// The marks live here, not in the report model: the model is the loader's and outlives runs, a
// run starts from a fresh CitationRun. Row 0 of each table is no record; its number holds the
// last number given.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace rw {

class ReportModel;
class SentenceContext;
struct NotedList;
struct ReportPictureList;

enum class CitationPass { Numbering, Writing };

// The run's marks on one source (ReportSourceItems row) or note (ReportNoteItems row).
struct CitationMark {
    qint32 number = 0;      // report number; 0 none; a source flagged for numbering holds -1
    bool inSection = false; // listed in the Sources or Notes section and cited by number
    QString referrers;      // EntrySep and the key of every citing item, repeats included
    bool walked = false;    // its section entry has been walked in the numbering pass
};

// The picture tallies of the media sections that the citation flagging adds to.
struct CitationTallies {
    qint32 CitedSourceMediaTotal = 0; // media items of cited sources, per citation
    qint32 MediaTotal = 0;
    qint32 DocumentPictureCount = 0;
};

class CitationRun {
public:
    explicit CitationRun(const ReportModel& model);

    CitationPass pass = CitationPass::Writing;
    bool numbering() const { return pass == CitationPass::Numbering; }

    std::vector<CitationMark> sources; // by ReportSourceItems row
    std::vector<CitationMark> notes;   // by ReportNoteItems row
    bool SourcesSectionNeeded = false;
    bool NotesSectionNeeded = false;
    bool SourceRepRefsSet = false; // the sources have been numbered in title order once
    bool FontCodesSeen = false;    // the loaded notes held font codes
    qint32 ReportedNoteCount = 0;
    CitationTallies tallies;

    // The length test of placement measures a text in the font of the run. Without a measure
    // every width is 0, as on the text-file target: only hard line breaks count.
    std::function<float(QStringView)> textWidth;
    float placementWidth = 0; // the column a source or note description wraps in
    qint16 SourceShortLines = 1;
    qint16 NoteShortLines = 1;

    // Asked between rows of long loops; false when the user has cancelled the run.
    std::function<bool()> keepGoing;
    // Shows a step as it begins, by the English words of its caption ("Sorting source titles"),
    // which the receiver shows in the interface language, with 0 of 0; then how far it has come,
    // done of total, with no caption. None: unseen.
    std::function<void(const char* caption, qint64 done, qint64 total)> progress;

    // The threads that make the citing items of the Notes and Sources sections beside their
    // writer (0: as many as the machine gives; 1: each as its entry is written). The output is
    // the same either way.
    unsigned sectionThreads = 0;
    // The threads that read the reported persons' citations ahead of their flagging and of the
    // numbering pass (0: as many as the machine gives; 1: each in turn). The marks are the same
    // either way.
    unsigned flagThreads = 0;

    // Lines for the processing report: what the run left out and why, each cause once.
    QStringList leftOut;
    // True when the line is new.
    bool reportLeftOut(const QString& line);

    bool validSource(qint32 row) const { return row > 0 && size_t(row) < sources.size(); }
    bool validNote(qint32 row) const { return row > 0 && size_t(row) < notes.size(); }
};

// The rows of a table of marks that carry a number, in number order.
std::vector<qint32> NumberedRows(const std::vector<CitationMark>& marks);

// Calls walk for each numbered row not walked yet, in number order, marking it walked; the
// count of rows walked.
qint32 WalkUnwalked(std::vector<CitationMark>& marks, const std::function<void(qint32)>& walk);

// The lines a choice index of the options SOLL and NOLL stands for: 0..6 give 1, 2, 3, 5, 10,
// 15, 25; any other index 1.
qint16 ShortLinesOfChoice(qint32 choice);

// The leading index of a reference entry: the text before its first ListSep taken as a whole
// number; 0 when it is no number.
qint32 EntryIndex(QStringView entry);

// The citation services every builder shares: what the run and the sentences know.
struct CitationContext {
    SentenceContext& text;
    CitationRun& run;
    const ReportPictureList* pictures = nullptr;
    // Lists made side by side read the run and leave it as it stands: a builder that would
    // change it (give a first number, place a note in its section, report a new line of what is
    // left out) changes nothing and sets unsettled instead, and what it made is to be made
    // again where the run may change.
    bool readOnly = false;
    bool unsettled = false;
    // Lists read ahead of the numbering pass (CitationWalk.cpp): a builder notes here each list
    // it would describe, to be described later in turn (DescribeNoted), and describes none.
    std::vector<NotedList>* notedLists = nullptr;
};

// Sets one of the run's marks; a read-only context only notes that it would change.
void SetRunMark(CitationContext& context, bool& mark);

// Numbering at the first citation: the source or note named by the entry gets the next number
// when it has none and keeps it for the run. The result is the row, or 0 when the entry names
// no source (or, for notes, no note whose text is reportable); nothing changes then.
qint32 GetSourceRef(CitationContext& context, QStringView entry);
qint32 GetNoteRef(CitationContext& context, QStringView entry);

// Placement: whether the source or note is listed in its section or given in full where it is
// cited, by its kind (private: its identifier ends with ListSep; library otherwise), its
// length and the options. A listed one stays listed for the run. The result is the row; 0 for
// an entry that names none, which places nothing.
qint32 SetSourceLocation(CitationContext& context, QStringView entry);
// The same for the source of a row (its entry's index).
qint32 SetSourceRowLocation(CitationContext& context, qint32 row);
qint32 SetNoteLocation(CitationContext& context, QStringView entry);

// The text fits in limit lines of width: in HTML and Word by words (20 to a line), elsewhere by
// setting the words with the run's measure.
bool IsShortText(const CitationContext& context, const QString& text, float width, qint32 limit);

} // namespace rw
