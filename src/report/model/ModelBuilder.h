// ModelBuilder: the state of one build run and its builders (persons, their events, families,
// notes and sources, media items, the finalisation). Internal to the model library; the entry
// point is PrepareReportModel (ReportBuild.h).
#pragma once

#include "core/RunContext.h"
#include "dates/CharClasses.h"
#include "dates/DatePhrasing.h"
#include "dates/NormDate.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"
#include "gedcom/dates/DateParser.h"
#include "gedcom/dates/ReportDateServices.h"
#include "report/model/NameCleaning.h"
#include "report/model/PictureFacts.h"
#include "report/model/ReportBuild.h"
#include "report/model/ReportModel.h"
#include "store/RecordStore.h"

#include <QHash>
#include <QVarLengthArray>

#include <functional>

#include <optional>
#include <utility>
#include <vector>

namespace rw {

// A note or event text of the file as a report shows it: without blanks around it, so that a
// cause written " k. at Newbury" reads "died (k. at Newbury)".
QString FileText(QStringView value);
bool FileTextChanges(QStringView value);
// A note, text or description of the file as a report shows it: its FileText without the HTML
// of the program that wrote it ("<p>9th Earl</p>" is "9th Earl", "<DESC></DESC>" nothing).
QString NoteFileText(QStringView value);

// The report event code of a GEDCOM tag (exact comparison); 0 for a tag it does not know.
int GetRTPSEventCode(QStringView tag);

// True for a date made of digits, spaces, "/", "-", ".", "," and the Gregorian GEDCOM words
// (months and qualifiers) alone: AlternateCalendarDate gives it no other calendar and no notice.
bool PlainGregorianDate(QStringView date);

// The key of an event inside its owner's run as text: the group and the rank in two digits, the
// date number between them in twelve (zero-padded, longer when it needs more).
QString EventOrderText(int group, qint64 date, int rank);
// The same key as one number that orders as the text does; none when the date number is
// negative or has more than twelve digits, where only the text orders the run.
std::optional<qint64> EventOrderNumber(int group, qint64 date, int rank);

// One entry of a reference list (a citation, a note and its sources) as the build puts it
// together: its pieces go into one buffer on the stack, and the list it is appended to takes
// it as a view, so no text is made for any piece.
class EntryBuilder {
public:
    EntryBuilder& operator<<(QStringView s)
    {
        units_.append(s.utf16(), s.size());
        return *this;
    }
    EntryBuilder& operator<<(QChar c)
    {
        units_.append(c.unicode());
        return *this;
    }
    EntryBuilder& operator<<(char16_t c) { return *this << QChar(c); }
    // A number in decimal digits, as QString::number writes it.
    EntryBuilder& number(qint64 n)
    {
        char16_t digits[24];
        int at = 24;
        quint64 u = n < 0 ? 0 - quint64(n) : quint64(n);
        do {
            digits[--at] = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (n < 0)
            digits[--at] = u'-';
        units_.append(digits + at, 24 - at);
        return *this;
    }
    operator QStringView() const { return QStringView(units_.constData(), units_.size()); }

private:
    QVarLengthArray<char16_t, 256> units_;
};

// The owner of a run of events or media items being built.
struct OwnerRef {
    char kind = 'I'; // 'I' person, 'F' family, 'S' source
    qint32 row = 0;
};

// About how many events a build of the tables makes, with room to spare: its events, names and
// associations.
qint64 EventsExpected(const SlotTables& tables);

class ModelBuilder {
public:
    ModelBuilder(const RecordStore& store, ReportModel& model, const LoaderOptions& options,
                 const BuildRequest& request, RunContext& context, ProcessLog& log);

    bool run();

    void sortEvents();
    void reconcileLinks();
    void logRoleAgainstSex(qint32 p, qint32 f, bool husband);
    QString familyLogLine(qint32 f) const;

private:
    // The steps of reconcileLinks: whether family f has anything to add, mend or log (it only
    // reads), and the doing of it.
    bool familyNeedsReconciling(qint32 f) const;
    void reconcileFamily(qint32 f);
    bool reconcilable(qint32 p) const;
    // Whether partner p of family f lists f among its spouse families, from partnerLinks_.
    bool linkedAsSpouse(qint32 p, qint32 f) const;
    // Notes p's new spouse link to f in partnerLinks_.
    void markLinkedAsSpouse(qint32 p, qint32 f);
    bool linkedAsChild(const ReportIndi& child, qint32 f) const;
    friend class EventStep;
    struct Part;

    // The builder of one part of the persons or families, beside the run's: it writes the rows
    // of its persons (families) in the run's model and appends their events, media items and
    // link nodes to the part's own tables, its log lines to the part's log.
    ModelBuilder(const ModelBuilder& run, ReportModel& partRows, ProcessLog& partLog);
    // The year that dates in the future are told by is the run's, read once.
    ModelBuilder(const RecordStore& store, ReportModel& model, ReportModel& made, bool part,
                 int currentYear, const LoaderOptions& options, const BuildRequest& request,
                 RunContext& context, ProcessLog& log);

    // The run.
    void init();
    // Whether the persons and families are built in parts (BuildParts.cpp).
    bool inParts() const;
    void populatePersonTables();
    // Before the families: their rows, made once the persons are built.
    void prepareFamilyTables();
    void checkAssocUpdates();
    bool cancelled();
    void buildPersons();
    void buildFamilies();
    void buildNotes();
    void buildNoteRange(Row first, Row last);
    void buildNote(Row n);
    void buildSources();
    // Whether a citation of a note or a place names the source.
    bool citedInNoteOrPlace(const SourceRecord& rec) const;
    void markCitedSources();
    void buildRepositories();
    QString repoPlaceText(const RepoRecord& repo) const;
    void finalise();
    void assignPersonalPhotos();
    void chooseSubjectFallback();
    bool wasKidAdoptedBy(qint32 child, qint32 family) const;
    bool sameRun(qint32 a, qint32 b) const; // two events of one owner's run
    // Sorts the runs of events first to last (whole runs), and with births reads the birth and
    // death of the person of each run sorted into it; false when the run was cancelled.
    bool sortRuns(qint32 first, qint32 last, bool yield, ProcessLog* births = nullptr);
    void birthsAndDeaths(qint32 first, qint32 last, ProcessLog& log);
    std::vector<std::pair<qint32, qint32>> associationEvents(qint32 first, qint32 last) const;
    void associationRefs();
    void checkEventYear(qint32 person, const ReportEvent& ev, const QString& birthYear,
                        ProcessLog& log) const;
    void familyEventPass();

    // Persons.
    bool processIndi(Row i);
    void withholdIndi(Row i);
    void buildPersonRange(Row first, Row last);
    // A full build of many persons: parts of them built side by side, then taken over in
    // order (BuildParts.cpp). A Cancel keeps the parts taken by then.
    void buildPersonsInParts();
    // Rows 1 to count in parts of `size`, each made by build(part) beside the others and handed
    // to take(part) in order; a part's tables get room for eventsPerPart events, its thread's
    // text pool a hint of textBytes for all parts together.
    void buildInParts(Row count, Row size, qint32 eventsPerPart, qint64 textBytes,
                      const std::function<void(Part&)>& build,
                      const std::function<void(Part&)>& take);
    // The rows of a part of `count` records: the request's size, or at most `most`.
    Row partSize(Row count, Row most) const;
    // About what the texts of the persons' and families' events make.
    qint64 eventTextBytes() const;
    // A full build of many notes: parts of them side by side.
    void buildNotesInParts();
    void takePersonPart(Part& part);
    // For a build that lets its store go (BuildRequest::releaseAsBuilt): the first rows of the
    // names, events, places, spouse family links and citations that the persons of parts k and
    // after, or a step after the persons, read; and the giving back of what lies below them
    // once part k - 1 is taken.
    void planPassingRows(Row count, Row size);
    void releasePassingRows(size_t nextPart);
    void takeFamilyPart(Part& part);
    void finishTakingPart(Part& part);
    // The events of the parts taken over, moved into the run's table side by side, in room for
    // laterEvents more.
    void gatherPartEvents(qint64 laterEvents);
    qint64 familyEventRecords() const;
    void buildPerson(Row i);
    void personNames(Row i, const IndiRecord& rec);
    void personLinks(Row i, const IndiRecord& rec);
    void personAssociations(Row i, const IndiRecord& rec);
    bool personEvents(Row i, const IndiRecord& rec); // true when it met an ADOP event
    void reconcileAdoptions(Row i, bool hadAdoption);
    void personStatus(Row i, const IndiRecord& rec);
    void trackSubject(Row i);
    void noteLowestId(QStringView id, double n);
    void writeSubjectName(Row i);
    bool restrictedOut(QStringView restriction) const;
    bool admitted(const IndiRecord& rec) const; // the subject the options let through
    // A text of the store for a field of the model: shared with the store on the run's own
    // thread; a copy of its own in a part, whose thread must not count the store's references,
    // and in a model that is to outlive its store (BuildRequest::ownTexts).
    // Rows of a part never share one block among themselves either: the passes after the build
    // copy rows in slices on several threads, and a block shared across two slices would have
    // its count changed from both.
    Text storeText(const Text& text) const
    {
        return part_ || request_.ownTexts ? Text(text.view()) : text;
    }
    // storeText of a note or text as a report shows it (NoteFileText).
    Text storeNoteText(const Text& text) const;

    // Families.
    bool processFam(Row f);
    void buildFamilyRange(Row first, Row last);
    void buildFamiliesInParts();
    void buildFamily(Row f);
    void familyChildren(Row f, const FamRecord& rec);
    void familyPreservedStatus(Row f, const FamRecord& rec);
    int redundantFamily(Row f) const;

    // Events (person and family steps share the fields below).
    qint32 appendEvent(const OwnerRef& owner);
    // A new event row of `owner` for a stored event, with its tag and whether it happened.
    qint32 startEvent(const OwnerRef& owner, const EventRecord& rec);
    void dropLastEvent(const OwnerRef& owner);
    void eventDate(const OwnerRef& owner, ReportEvent& ev, QString date);
    double eventAge(qint32 person, const QString& age);
    void eventPlaceAndAddress(const OwnerRef& owner, ReportEvent& ev, const EventRecord& rec,
                              bool occupationPlace);
    void eventNotesAndCitations(const OwnerRef& owner, ReportEvent& ev, const EventRecord& rec);
    bool includeEvent(const QString& text) const;
    bool personEventStep(Row i, Row r, bool& adoption);
    void adoptionStep(Row i, ReportEvent& ev, const EventRecord& rec, bool& adoption);
    void eventTypeAndText(ReportEvent& ev, const QString& tag, const QString& type,
                          const QString& value, bool& keep);
    void typeOption(ReportEvent& ev, const QString& tag);
    void eventMedia(const OwnerRef& owner, const EventRecord& rec, bool burial);
    void familyEventStep(Row f, Row r, int marks[3]);

    // References.
    EntryBuilder citationRef(Row cite, const OwnerRef& owner, bool privateSourceNotes);
    EntryBuilder eventNoteRef(Row note);
    EntryBuilder ownerNoteRef(Row note);
    QString formatSourceText(const OwnerRef& owner, const CiteRecord& cite);
    Row sourceIndex(QStringView id) const;
    Row noteIndex(QStringView id) const;

    // Media.
    enum class MediaUse { Own, Event, Citation, Source };
    void mediaBlock(const OwnerRef& owner, QStringView mediaRows, MediaUse use, bool burial);
    // found gets the picture's path as found (empty in host mode, where nothing is looked for).
    bool checkMediaValid(const OwnerRef& owner, const QString& file, PictureFacts& facts,
                         QString& found);
    PictureFacts pictureFacts(const QString& path);
    bool noteMarks(Row note, QStringView mark) const;
    void raiseOwnerMedia(const OwnerRef& owner, MediaUse use);

    // Texts.
    QString getAddress(Row addr) const;
    QString addAddrExtra(Row addr) const;
    QString descriptionText(QStringView value) const;
    QString place(QStringView text) const;
    bool unusable(const QString& text) const;
    QString guiStr(const char* english) const
    {
        return context_.GuiStr(QString::fromUtf8(english));
    }
    QString ownerId(const OwnerRef& owner) const;
    // ScrubPlaceDesc of a place or address text, worked out once for each distinct text.
    const QString& scrubbedPlace(const QString& text);
    // ReCase of a name, worked out once for each distinct name, mode and prefix option.
    const QString& recased(const QString& name, int mode, bool prefixLast);

    const RecordStore& store_;
    const SlotTables& tables_;
    ReportModel& model_;
    // Where the events, media items, parent and spouse links and the run's counters go: the
    // model itself, or the tables of a part.
    ReportModel& made_;
    const bool part_ = false;
    const LoaderOptions& options_;
    const BuildRequest& request_;
    RunContext& context_;
    ProcessLog& log_;
    PlaceholderSwitches placeholders_;
    PhraseTable phrases_ = PhraseTable::englishUS();
    LetterTest letters_;
    DateReadOptions dateOptions_;
    DatePhrasingOptions phrasing_;
    DateParserContext parserContext_;
    ReportDateServices dateServices_;
    DateOrderEvidence evidence_;
    NormDateContext dateContext_;
    QHash<QString, PictureFacts> pictures_;
    QStringList missingMedia_; // the files looked for and not found, as the data names them
    QHash<QString, QString> scrubbedPlaces_;
    QHash<QString, QString> recasedNames_[2][2]; // by mode 1 or 2, then prefix option
    QString changedIndis_;                       // Chr(7) list & Chr(7)
    QString changedFams_;

    // Run-wide state of the person step.
    double lowestIdNumber_ = -1;
    QString lowestId_;
    bool subjectFound_ = false;
    bool linkNodesAdded_ = false;
    struct AdoptionLink {
        QString familyId;
        qint16 kind = 0;
    };
    std::vector<AdoptionLink> adoptionLinks_;
    std::vector<bool> builtThisRun_; // persons (re)built by this run, by row
    bool inParts_ = false;           // of inParts()
    struct PassingRows {
        Row names = 0;
        Row events = 0;
        Row places = 0;
        Row cites = 0;
        Row spouseLinks = 0;
    };
    std::vector<PassingRows> passingFrom_; // of planPassingRows, by part; the last: the later steps
    Row citesKeptFrom_ = 1;                // the first citation not given back

    // The events of the parts taken over, in order, until they are gathered; a part's owner
    // sequence numbers are shifted by what the parts before it began.
    struct TakenEvents {
        ReportTable<ReportEvent> rows;
        qint32 sequenceShift = 0;
    };
    std::vector<TakenEvents> takenEvents_;
    qint32 eventsTaken_ = 0;
    // By family, while the links are reconciled: 1 its husband lists it, 2 its wife does.
    std::vector<char> partnerLinks_;
};

} // namespace rw
