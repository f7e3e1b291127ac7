// ReportWork: the three long steps of the report window (load, analyse, create) as the window
// asks for them. Each call runs on a worker thread and reports through WorkProgress; the window
// never touches the model while one runs. The figures each step returns are what the window's
// frames show and what its content rules read.
#pragma once

#include "core/Job.h"
#include "platform/ImageHeader.h"
#include "press/ReportContentRules.h"
#include "press/SizeEstimate.h"
#include "report/model/ReportBuild.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw {

struct ReportOptions;

// A step on its worker thread: its progress (the caption ending in "..."), the window's Cancel
// and questions as every long task has them, and the large pictures it reads.
struct WorkProgress : JobHooks {
    // Told of a large picture while the step reads it: the text line says so meanwhile.
    LargePictureHooks largePicture;
    // The pages a report being created has come to, from 0 as its making begins.
    std::function<void(qint32 pages)> pagesCreated;
    // The rows of an index list so far, while a load collects them.
    std::function<void(IndexList list, qint32 rows)> indexRows;
};

struct LoadedData {
    bool loaded = false;
    QString title, message; // why it did not load, as the user is told
    bool told = false;      // the user has been shown the message already (the reader's refusal)
    QStringList notices;    // the processing log: what the load met and how it read it
    qint32 persons = 0, families = 0, mediaItems = 0, notes = 0, sources = 0, citations = 0;
    qint32 placeEntries = 0, occupationEntries = 0, dateEntries = 0, deathCauseEntries = 0;
    ContentFacts facts; // the data's part of what the content boxes can fill
};

// One person of the subject lists: surname and given names, dates, and the record id.
struct SubjectEntry {
    QString surname; // as lists and indexes show it (a prefix behind a comma)
    QString text;    // given names, then the suffix (which begins with ", ")
    QString id;
    QString span{};       // "1900-1980"; empty without dates or when the details are withheld
    QString givenNames{}; // the given names alone, which name the subject's kept settings
    qint32 person = 0;    // the person's number in the loaded data
};

// One branch of the last analysis, with the names its line in the branch tree shows.
struct BranchEntry {
    qint32 row = 0;     // its row of the latch list
    qint32 root = 0;    // the root person (positive)
    qint32 viaRoot = 0; // the root of the branch through which the analysis reached the root
    qint32 members = 0; // individuals in the branch
    QString id;         // the root's record id
    QString name;       // the root's full name, without name prefix
    QString reversed;   // the root's name, surname first
    QString associate;  // associated branches: the name of the root's associate
    QString viaName;    // the via-root's full name
};

struct AnalysisSummary {
    bool done = false;
    QString message; // why it did not complete; empty after a Cancel
    QString subjectName;
    qint32 related = 0, indirect = 0, sections = 0, associated = 0, associatedSegments = 0,
           unconnected = 0, unconnectedSegments = 0, earlier = 0, later = 0;
    ContentFacts facts;
};

struct CreateOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error;
    bool errorShown = false;    // the error reporter has shown the user why (the printer checklist)
    QString unopenedFile;       // the report's file that could not be opened: the run stopped there
    bool folderRefused = false; // the report's folder could not be made or written into
    QStringList files;          // the report files written
    QStringList notices;        // what the run mended or left out (a letter no font shows ...)
};

// The image store's commands of the Admin menu.
enum class ImageStoreCommand {
    Size,  // tells how many files the store holds and their megabytes
    Clear, // deletes its files and tells how many went
};

class ReportWork {
public:
    virtual ~ReportWork() = default;
    // The options the window's boxes and lists write; read by the steps.
    virtual ReportOptions& options() = 0;
    // admittedSubject: the subject named on the command line, whose person the load lets in
    // whatever its restriction; empty: none.
    virtual LoadedData load(const QString& gedcomFile, bool fullLoad,
                            const QString& admittedSubject, const WorkProgress& progress) = 0;
    // The loaded persons with a name, sorted for the subject lists.
    virtual std::vector<SubjectEntry> subjects() = 0;
    virtual AnalysisSummary analyse(const QString& subjectId, const WorkProgress& progress) = 0;
    // The branches of the last analysis, signed by the content rules.
    virtual BranchLatches latches() = 0;
    // The branches of one group of the last analysis, in latch order, and the subject's number.
    virtual std::vector<BranchEntry> branches(BranchClass) { return {}; }
    virtual qint32 subjectPerson() { return 0; }
    // The last analysis's subject named as a report file is named after it; empty when none.
    virtual QString subjectFileName() { return {}; }
    // Where the branch choice of the file and subject is kept; empty when nowhere.
    virtual QString branchSelectionFile(const QString&) { return {}; }
    // The items of a descriptor file's kind (the section code of its index), in index order:
    // surnames of every person, occupations, place index keys, year texts, causes of death.
    virtual QStringList descriptorItems(qint16) { return {}; }
    // A phrase of the report language by its number; empty when no language is loaded.
    virtual QString reportPhrase(int) { return {}; }
    // The loaded data's upper-casing of texts.
    virtual QString upperCase(const QString& text) { return text.toUpper(); }
    // The counts of the size estimate for the boxes ticked now, from the last analysis.
    virtual SizeEstimateInput sizeCounts() = 0;
    // baseName: the report file's name without its extension; empty: the program's own.
    virtual CreateOutcome create(const QString& outputFolder, const QString& baseName,
                                 const WorkProgress& progress) = 0;
    // Runs an image store command; what it tells is asked through progress.
    virtual void imageStore(ImageStoreCommand command, const WorkProgress& progress) = 0;
    // The image store's folder, for the file manager.
    virtual QString imageStoreFolder() = 0;
    // Deletes the working section file: the next report starts from the default set of
    // sections. False when a file was there and could not be deleted.
    virtual bool resetSectionFile() = 0;
};

} // namespace rw
