// The index and appendix sections of a report run: the Index of Individuals, of Places, of
// Dates, of Anniversaries, of Occupations, the Causes of Death, the Atlas, the Name Derivations
// and the Relationship Paths. IndexRun holds
// what they share for one run (the sorted index of individuals, the place descriptors and
// links, the content flags, the letter flags of the PDF letter bars) and is prepared once,
// before any section is written; the report's section walk then asks whether each section has
// content and has it written.
//
// The texts written are data: names, places and headings go to the page layout as they are,
// with links as in-band marks, and each back end makes its own mark-up of them.
#pragma once

#include "core/Strings.h"
#include "report/indexes/DescriptorFiles.h"
#include "report/indexes/IndexText.h"
#include "report/layout/SectionHeadings.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace rw {

class ImageStore;
class PageLayout;
class RelationshipNames;
class RelationshipWords;
class ReportModel;
class RunContext;
class SentenceContext;

// One row of the Index of Individuals, in index order.
struct IndiIndexRow {
    QString Key;   // the index surname upper-cased, or the living-person surname phrase
    QString Given; // given names, suffix and title, or the living-person given-name phrase
    qint32 ReportNumber = 0;
    qint32 Person = 0;
};

// A reported surname that "lastnames.txt" describes or pictures.
struct NameDescRow {
    QString key; // as the Index of Individuals keys it
    QString description;
};

// A distinct place of the report: the target of the place links of the narratives.
struct PlaceLink {
    QString place;    // the place as the report shows it
    QString matchKey; // the index key with ", " read as "," and no trailing blanks
};

struct IndexRun {
    IndexRun(SentenceContext& text, RunContext& run, const QString& customFolder);

    SentenceContext& text;
    RunContext& run;
    PageLayout* layout = nullptr; // set before the sections are written
    // Where the copies of the pictures of a PDF or Word document are kept; none: the pictures
    // are placed from their own files.
    const ImageStore* pictureStore = nullptr;
    ReportModel* model = nullptr; // the run's model, where the relationship numbers go
    const RelationshipWords* words = nullptr;
    // From the section list: the picture sizes (steps of half an inch), the maps on a page,
    // and whether the list holds the Atlas at all.
    qint16 PlacePicSize = 2;
    qint16 NamePicSize = 2;
    qint16 OccPicSize = 2;
    qint16 MapsPerPage = 1;
    bool atlasListed = true;
    QString atlasHeading; // the Atlas's title, which the map notes of the places name
    QString customFolder;
    const RelationshipNames* names = nullptr; // the relationship phrases of the index
    QStringList notices;                      // what was left out, for the run's report
    // The numbered heading of a section (PrintSectionHeading of the page layout).
    std::function<void(const QString& heading)> sectionHeading;
    // The introductory text of the section being written (WriteIndexSection's).
    SectionIntro sectionText;
    std::function<void(const QString& caption, qint64 done, qint64 total)> progress;

    TextOrder order;
    IndexLetters letters;
    // Letter flags of the letter bars: each section marks base + 1 to base + 26.
    std::array<bool, 143> IndexLetterFlags{};

    std::vector<IndiIndexRow> IndiIndexTable;
    DescTable nameDescs; // "lastnames.txt", until the section is written
    std::vector<NameDescRow> ReportedNameDescs;
    std::vector<qint32> RelPathList; // the persons of the Relationship Paths, by number - 1
    PlaceDescriptors places;
    bool MapsAvailable = false;
    std::vector<PlaceLink> PlaceLinks; // from 0; a place's link number is its position + 1
    QHash<QString, qint32> placeLinkOfKey;
    QSet<QString> missingMaps; // maps named in places.txt that are not there
    // The notices of missingMaps, by the file each names, in the order they were added.
    std::vector<std::pair<qsizetype, QString>> missingNotices;

    bool OccsInReport = false;
    bool DeathCausesInReport = false;
    bool DatesInReport = false;

    // The threads that make the texts of an index's rows ahead of them (0: a few, as the
    // machine allows; 1: each in turn as its row is written).
    unsigned rowThreads = 0;

    // Set by another thread to stop the sections of a run made on a helper (Cancel).
    const std::atomic<bool>* stopped = nullptr;

    bool active() const;
    // The tables and settings of a prepared run, for a run of the section of code in the same
    // report on another sentence context (a helper thread's): everything but the links to the
    // run's objects (text, run, layout, model, words, names, the hooks) and its notices. Of the
    // tables of a row per person or place, only what the section reads: the sorted individuals
    // go to the Index of Individuals alone, and the place links (the narratives' targets, read
    // on the walk's thread) to none.
    void copyPreparedFrom(const IndexRun& prepared, qint16 code);
    // Adds the notices of a run made from this one (copyPreparedFrom), as if its sections had
    // been written here: a missing picture is told once.
    void addNoticesOf(const IndexRun& made);
    DescriptorSource descriptorSource();
    // The picture a descriptor file names for owner, as an existing file; empty, with a notice
    // the first time, when it is not there.
    QString descriptorPicture(const QString& file, const QString& owner);
};

// Sorts the individuals, gives the places their links, loads the place descriptors and runs
// the content tests, as the options of the run ask.
void PrepareIndexSections(IndexRun& run);
// Whether the section of a standard code is chosen and has something to list.
bool IndexSectionPresent(const IndexRun& run, qint16 code);
// Writes the section of the code; heading: its title, intro: the user's text it opens with.
void WriteIndexSection(IndexRun& run, qint16 code, const QString& heading,
                       const SectionIntro& intro = {});

// The steps of the preparation, for the tests.
void SortIndividuals(IndexRun& run);
// The reported surnames that "lastnames.txt" describes, in index order.
void CollectNameDescs(IndexRun& run);
// Numbers the relatives on the subject's branch that have a relationship path.
void PrepareRelationships(IndexRun& run);
void CreatePlaceLinks(IndexRun& run);
bool MapsInReport(IndexRun& run);
void CheckOccupationsInReport(IndexRun& run);
void CheckDeathCausesInReport(IndexRun& run);
void CheckDatesInReport(IndexRun& run);

// The section writers.
void ReportIndexOfIndividuals(IndexRun& run, const QString& heading);
void ReportPlaces(IndexRun& run, const QString& heading);
void ReportDates(IndexRun& run, const QString& heading);
void ReportAnnivs(IndexRun& run, const QString& heading);
void ReportOccupations(IndexRun& run, const QString& heading);
void ReportCausesOfDeath(IndexRun& run, const QString& heading);
void ReportMaps(IndexRun& run, const QString& heading);
void ReportNameDescs(IndexRun& run, const QString& heading);
void ReportRelationships(IndexRun& run, const QString& heading);

} // namespace rw
