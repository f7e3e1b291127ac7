// GedcomParser: the tag-by-tag GEDCOM parser. The read loop hands it one logical line at a time
// (level, second word, rest; continuation lines already joined) and it writes what the line
// says into the record tables of the store's active slot. Each line finds the structure it
// belongs to through the path of open structures, one GedPathEntry per level.
//
// The branches live in one file per kind of record or stage: Parser.cpp (the line's path entry
// and dispatch), ParseRecordStart.cpp (level-0 lines), ParseHeader.cpp, ParseIndividual.cpp
// (individuals and families), ParseDetails.cpp (the lines below events, places, addresses,
// names, links and submitters), ParseNotes.cpp (notes, change dates, user references, child
// relationship tags), ParseRecordWide.cpp (MAP, place definitions, RIN), ParseSources.cpp
// (citations, source records, repositories), ParseMedia.cpp (media objects and their areas),
// ParsePreserved.cpp (preserved and unknown tags) and ParseEnd.cpp (end of line, end of file).
// The state of each branch is grouped by the record kind or stage that owns it.
#pragma once

#include "gedcom/GedcomLoad.h"
#include "gedcom/GedcomTags_p.h"
#include "gedcom/ParserHooks.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/charset/Blob.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"
#include "store/Records.h"
#include "store/TextPool.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rw {

struct ErrorSite;
class RecordStore;
struct SlotTables;

// What structure a line opened (GedPathEntry::Context).
enum GedContext : qint16 {
    CtxNone = -999,
    CtxIndi = 0,
    CtxFam = 1,
    CtxSpouseLink = 2,
    CtxChildLink = 4,
    CtxAsso = 5,
    CtxNote = 6,
    CtxSource = 7,
    CtxMedia = 8,
    CtxName = 9,
    CtxCitation = 11,
    CtxEvent = 14,
    CtxPlace = 15,
    CtxSourceData = 20,
    CtxRepo = 21,
    CtxChange = 23,
    CtxSubm = 24,
    CtxHead = 25,
    CtxSubn = 27,
    CtxRepoCite = 28,
    CtxBlob = 30,
    CtxRefn = 31,
    CtxAddr = 34,
    CtxCiteText = 35,
    CtxSourceEvent = 36,
    CtxCallNumber = 37,
};

// A text of the path of open structures: a view of the line's text where the reader keeps that
// text in place (GedcomParser::ProcessLineInPlace), else a copy of the parser's own. Most path
// entries are replaced before any later line reads them, so a copy is made only when the reader
// is about to let its texts go (own()), or where the line changed its text.
class PathText {
public:
    QStringView view() const { return view_; }
    operator QStringView() const { return view_; }
    bool isEmpty() const { return view_.isEmpty(); }
    // A view of text, which the caller keeps until own() is called.
    void borrow(QStringView text)
    {
        view_ = text;
        borrowed_ = true;
    }
    // A copy of text (which may be a view of this text's own copy).
    void set(QStringView text)
    {
        AssignText(own_, text);
        view_ = own_;
        borrowed_ = false;
    }
    // The text of changed, whose buffer this text takes in exchange for its own.
    void take(QString& changed)
    {
        own_.swap(changed);
        view_ = own_;
        borrowed_ = false;
    }
    // A borrowed text is copied into the text's own buffer.
    void own()
    {
        if (borrowed_)
            set(view_);
    }

private:
    QStringView view_;
    QString own_;
    bool borrowed_ = false;
};

struct GedPathEntry {
    PathText Tag;   // the line's tag; on a record line the record tag ("INDI")
    PathText Value; // the line's value; on a record line the cross-reference with its at signs
    TagKey Key = 0; // key of Tag
    qint16 Context = CtxNone;
    rw::Row Row = 0; // row opened in the table of Context; kept from an earlier line until set
    bool IsXrefLine = false;
    bool FileTaken = false; // a media object whose FILE line was read
    bool KeptFile = false;  // a further FILE of the object, kept as it stands with its lines
};

// A child's relationship to a family as the family record gives it, applied to the child's
// link once the whole file is read.
struct PendingChildRel {
    QString FamilyXref; // with at signs
    QString ChildXref;  // with at signs
    QString Pedigree;   // NATU, BIRT, BIOL, ADOP, FOST, SEAL or UNKN
    bool FatherAdopted = false;
    bool MotherAdopted = false;
};

// An individual, family or repository record whose identifier an earlier record of its kind
// has; it gets an identifier of its own once the whole file is read.
struct RepeatedIdRecord {
    IndexKind kind;
    Row row = 0;
    qint64 line = 0; // where its record line is
    QString xref;    // with at signs
};

// An object embedded in the file as BLOB text, collected from its media object (and the records
// of a GEDCOM 5.5 chain that continue it) until the object is complete, then decoded into its
// cache file (ParseMedia.cpp).
struct EmbeddedObject {
    QString ReadyId;   // the identifier of the object whose BLOB this is
    QString FileName;  // the cache file the decoded object is written to
    QString AwaitedId; // the object record that continues the BLOB and is still to come
    QString BlobText;  // the BLOB characters collected so far
    Row MediaRow = 0;  // the media row of the object
};

// Unrecognised lines (left out, or kept), counted by tag while the file is read: most tags have
// a key, the rest are counted by their text.
class TagLineCounts {
public:
    void add(TagKey key, QStringView tag)
    {
        ++total_;
        if (key != 0 && key == lastKey_) { // such lines come in runs of one tag
            ++*lastCount_;
            return;
        }
        qint64& count = key != 0 ? keyed_[key] : other_[tag.toString()];
        ++count;
        lastKey_ = key;
        lastCount_ = &count;
    }
    qint64 total() const { return total_; }
    // The counts by tag, the most frequent first.
    std::vector<std::pair<QString, qint64>> byTag() const;

private:
    qint64 total_ = 0;
    std::unordered_map<TagKey, qint64> keyed_;
    std::map<QString, qint64> other_;
    TagKey lastKey_ = 0;
    qint64* lastCount_ = nullptr; // node-based maps keep it valid
};

// Where the keeping of unrecognised lines stands in a file (ParsePreserved.cpp).
struct PreservedTagState {
    bool sourceOverride = false;  // a _RTWV_FROM line named the program of the next groups
    Text sourceProgram;           // that program
    int blockLevel = 0;           // level of the first kept line of the newest group
    TagLineCounts dropped;        // unrecognised lines left out
    TagLineCounts kept;           // unrecognised lines kept
    bool newBlock = false;        // the next kept line starts a new group
    bool inUnknownRecord = false; // the open level-0 record is kept whole
    int keptBelow = -1;           // level of the kept line whose lines below are kept with it
};

// A marriage date that says there was none ("NOT MARRIED", "UNMARRIED", in any case).
bool SaysNotMarried(QStringView date);

class GedcomParser {
public:
    // The tag of the last line of a file.
    static constexpr char16_t EndMarkerTag[] = u"RTPS-FILE-DONE";
    // By pointer and length: GCC cannot take the array form for a constant under the
    // undefined-behaviour sanitizer.
    static constexpr QStringView EndMarker{EndMarkerTag, std::size(EndMarkerTag) - 1};

    GedcomParser(RecordStore& store, GedcomLoad& load, GedcomParserHooks* hooks = nullptr);
    GedcomParser(const GedcomParser&) = delete;
    GedcomParser& operator=(const GedcomParser&) = delete;

    // Parses one line; level -1 resets the parser for a new file. An error inside a line goes to
    // the error reporter and abandons that line only. The load's options, slot and merge prefix
    // are read when the parser is made and when it resets.
    void ProcessGEDData(int level, QStringView tag, QStringView value);
    // The same for a line whose tag key (TagKeyOf(tag)) the caller has.
    void ProcessGEDData(int level, TagKey key, QStringView tag, QStringView value);
    // The same for a line whose texts the caller keeps where they are, unchanged, until it calls
    // ownLineTexts(): the parser keeps views of them instead of copies.
    void ProcessLineInPlace(int level, TagKey key, QStringView tag, QStringView value);
    // Copies the texts of lines given in place that the parser still holds: call it before
    // those texts go.
    void ownLineTexts();

    // Told true before embedded objects are decoded, false after (the reader's step line says
    // so meanwhile).
    void setDecodingShown(std::function<void(bool decoding)> shown)
    {
        decodingShown_ = std::move(shown);
    }

    const GedPathEntry& path(int level) const { return path_[size_t(level)]; }
    QChar CurRecKind() const { return current_.kind; }
    Row CurRecRow() const { return current_.row; }
    // Entries from 1.
    const std::vector<PendingChildRel>& pendingChildRels() const { return childRels_; }

private:
    // The line being parsed. Its tag and value are the caller's texts until a step changes one:
    // the changed text is the line's own then.
    struct Line {
        int level = 0;
        QStringView tag;
        QStringView value;
        TagKey key = 0;
        bool handled = false;
        // Read into the data although left unhandled (a child's relationship to a parent, which
        // stays with the family for the export): not a line left out when none are kept.
        bool takenIn = false;
        bool tagChanged = false;
        bool valueChanged = false;
        QString tagText; // the changed tag and value
        QString valueText;

        void changeTag(QString text)
        {
            tagText = std::move(text);
            tag = tagText;
            tagChanged = true;
        }
        void changeValue(QString text)
        {
            valueText = std::move(text);
            value = valueText;
            valueChanged = true;
        }
    };

    void reset();
    void parseLine();
    TextPool::Lane laneOfLine();
    void parseGuarded(int level);
    [[gnu::cold, gnu::noinline]] void parseOddLevel(int level);   // -1 resets, others are errors
    [[gnu::cold, gnu::noinline]] void reportLineError(int level); // inside a catch block
    ErrorSite lineErrorSite(int level) const;
    void settleLineSteps(); // adaptsLines_ and preservesTags_ from the load and the program
    bool prologue();
    [[gnu::noinline]] bool adaptLine(); // option and program rewrites; false: the line is dropped
    void prefixMergeId();
    bool holdsNullPointer() const;
    bool belowKeptLine();
    void settleNullPointer();
    [[gnu::noinline]] void leaveAddress();
    [[gnu::noinline]] void enterOpenPlace();
    void setPathEntry();
    [[gnu::noinline]] void setXrefPathEntry(GedPathEntry& e);
    [[gnu::cold, gnu::noinline]] void clearSkippedLevels();
    void settlePathEntry();
    static void settlePathText(PathText& to, QStringView text, QString& changed, bool isChanged);
    bool dispatch(); // false: the line ends without the end-of-line steps
    void dispatchOutsideHeader();

    // Level-0 lines.
    void closeOpenRecords();
    void startRecord();
    void startXrefRecord(QStringView id);
    Row PrepareNewGedRec(TagKey recordTag, QStringView xref);
    void renameRepeatedIds();
    void parseSubmissionLine();

    void parseHeaderLine();
    bool
    parseRecordWideTag(); // MAP, place definitions, RIN, media areas; true when it took the tag
    // The tags parseRecordWideTag takes outside a place definition.
    static constexpr bool isRecordWideTag(TagKey key)
    {
        switch (key) {
        case Tk("MAP"):
        case Tk("RIN"):
        case Tk("_ASID"):
        case Tk("_AREA"):
        case Tk("_EXCL"):
        case Tk("_PREF"):
            return true;
        default:
            return false;
        }
    }
    void storeRecordNumber();

    void parseIndividualLine();
    void parseFamilyLine();
    void addIndividualEvent();
    void addFamilyEvent(bool individualTag);
    void settleMarriageEvent();
    void closeFamilyStatus();
    void addName();

    // Level 2 and deeper.
    void parseSubstructureLine();
    void parseEventDetail(Row event);
    void parsePlaceOfEvent(Row event);
    void parseIndividualDetail();
    void parseSubmitterLine();
    void parseGenoProLine();
    Row openAddress();
    // The address a contact line (PHON, EMAIL, WWW, FAX) of a record or event goes to: the
    // owner's own address once it has one (opened again), wherever the line stands in the
    // owner, else a new one that becomes the owner's.
    Row contactAddress(qint32& ownerAddress);
    bool storePhone(AddrRecord& address);
    // PHON, EMAIL, WWW or FAX into its field of the address; false when no phone slot was free
    // or the field holds one already.
    bool storeContact(AddrRecord& address);
    void storeAddressText(AddrRecord& address);

    void parseNoteLine();
    QString nextPrivateId(HighIdNums::Kind counter);
    Row newNoteInPlace(QStringView text);
    // A file this program wrote for a GEDCOM 5.5 reader (SOUR RTWV, DEST GEDCOM55): a title,
    // date or text below an object's FILE is then one written in the form of Family Tree Maker,
    // the only one of those targets to put them there.
    bool writtenForFamilyTreeMakerForm() const;
    void commonTail();
    // The tags commonTail acts on, at any level.
    static constexpr bool takenByCommonTail(TagKey key)
    {
        switch (key) {
        case Tk("CHAN"):
        case Tk("REFN"):
        case Tk("DATE"):
        case Tk("TYPE"):
        case Tk("_FREL"):
        case Tk("_MREL"):
        case Tk("_STAT"):
        case Tk("TIME"):
            return true;
        default:
            return false;
        }
    }
    [[gnu::noinline]] void openChangeDate();      // CHAN
    [[gnu::noinline]] void openReferenceNumber(); // REFN
    // A _FREL, _MREL or _STAT line, for the link of child (cross-reference) to family.
    void collectChildRelation(QStringView family, QStringView child);

    void endOfLine();
    [[gnu::noinline]] void markPrivateNote(); // a _PRIV line that no branch took
    [[gnu::cold, gnu::noinline]] void endOfFile();
    void applyPendingChildRels();

    // Citations, sources, repositories and media objects.
    bool parseSourceLine();             // SOUR at level 1 and deeper
    void parseSourceRecordLine();       // level 1 of a source record
    void parseRepositoryLine();         // level 1 of a repository record
    bool parseSourceDetail(int step);   // the citation and source-data steps of the sub-structures
    void convertPendingPrivateSource(); // the prologue's turn of a private source
    bool storeSourceField(SourceRecord& source); // AUTH ... REPO of any source
    void parseCitationLine(Row cite);            // PAGE, QUAY, EVEN, DATA under a citation
    void parseCitationDataLine(Row cite);        // DATE and TEXT under a citation's DATA
    Row privateSourceCitation(Row source);       // the citation of a pending private source
    void parseSourceDataLine(Row data);          // EVEN and AGNC under a source's DATA
    void parseSourceEventLine();                 // DATE, PLAC, ADDR, PHON under a DATA's EVEN
    Row openPlaceDetail(QChar ownerKind, Row ownerRow); // a place detail from a PLAC value
    bool parseMediaLine();                    // OBJE lines and the lines below a media object
    void parseMediaArea();                    // _ASID, _AREA, _EXCL and _PREF of media cut-outs
    void resetMediaState();                   // the reset call's share for media objects
    bool mediaPrologue();                     // per-line media steps; false: the line is consumed
    bool resumeEmbeddedChain(QStringView id); // a level-0 OBJE record that continues a BLOB
    void linkMediaObject();                   // OBJE at level 1 and deeper outside a media object
    void storeMediaTag(MediaRecord& media);
    void storeCropRectangle(MediaRecord& media, Row row);
    void collectBlob(Row row);
    void decodeEmbeddedObjects(bool endOfFile);
    Row cutOutRecord(Row objectRow) const;
    void dropContainerNote(Row objectRow);
    bool readPreservedTagNote();                // preserved-tag notes written back by this program
    void preserveUnhandledLine();               // keeps an unrecognised line as a preserved tag
    [[gnu::noinline]] void keepUnhandledLine(); // its keeping, apart from the per-line tests
    void finishPreservedTags();                 // the end of the file's share
    Row newTagRow(Text origin);                 // a new, empty group of TagRecords
    Text tagSourceProgram() const;              // the program that wrote the lines being kept

    bool atEndMarker() const { return line_.tag == EndMarker; }
    GedPathEntry& own() { return path_[size_t(line_.level)]; }
    GedPathEntry& parent() { return path_[size_t(line_.level - 1)]; }
    GedPathEntry& grandparent() { return path_[size_t(line_.level - 2)]; }
    GedPathEntry& record() { return path_[0]; }
    void opens(qint16 context, Row row)
    {
        own().Context = context;
        own().Row = row;
    }
    // The text of a short tag or value (key: its TagKeyOf, 0 for none), shared with the texts of
    // the same key made before: most event rows carry one of a few tags, most SEX values are one
    // of three.
    Text sharedText(TagKey key, QStringView text);
    QString withoutAtSigns(QStringView value) const;
    // The same as views, of value or of a buffer of the parser that the next call reuses: for
    // storing at once. bareIdItem is one item of an identifier list (ListSep first).
    QStringView bareId(QStringView value) { return WithoutAtSigns(value, idBuffer_); }
    QStringView bareIdItem(QStringView value, bool trimmed = false)
    {
        return IdListItem(value, trimmed, idBuffer_);
    }
    SlotTables& t() { return store_.active(); }

    RecordStore& store_;
    GedcomLoad& load_;
    GedcomParserHooks ownHooks_;
    GedcomParserHooks& hooks_;
    std::function<void(bool decoding)> decodingShown_;

    Line line_;
    int previousLevel_ = 0;
    QString recordNoteText_;
    QString idBuffer_; // of bareId and bareIdItem
    std::array<GedPathEntry, MaxGedLevel + 1> path_;
    struct KeyedText {
        TagKey key = 0;
        Text text;
    };
    std::array<KeyedText, 16> sharedTexts_; // of sharedText, by a hash of the key
    // Where the line's tag and value go when it is done: the Tag and Value of its path entry
    // (crossed over on a record line); null once they are there.
    PathText* tagGoesTo_ = nullptr;
    PathText* valueGoesTo_ = nullptr;
    int borrowedLevels_ = -1;    // path entries up to this level may hold borrowed texts
    bool adaptsLines_ = true;    // an option or the writing program may rewrite lines (adaptLine)
    bool preservesTags_ = false; // unrecognised lines are kept as preserved tags
    bool voidIsNull_ = false;    // GEDCOM 7: a pointer @VOID@ points to no record

    std::vector<PendingChildRel> childRels_ = std::vector<PendingChildRel>(1);
    std::vector<RepeatedIdRecord> repeatedIds_;
    PreservedTagState preserved_;

    // The record that the last level-0 line opened.
    struct CurrentRecord {
        QChar kind;
        Row row = 0;
        bool inUserIndi = false; // an _INDI record (GenoPro's individual data)
    } current_;

    // The events of the open individual or family (ParseIndividual.cpp).
    struct EventState {
        Row indiBase = -1;
        Row famBase = -1;
        bool indiPending = false;
        bool famPending = false;
        // The family's marriage status as its MARR events give it (0: they say nothing), the
        // newest MARR event still open for details, what its own value said, and whether a
        // status line (_MARRIED, _NMR) has stated the status, which then no event changes.
        qint16 marriageStatus = 0;
        Row marriageRow = 0;
        qint16 marriageValueSays = 0;
        bool statusStated = false;
    } events_;

    // Place texts and the place library row of the open PLAC line (ParseDetails.cpp,
    // ParseRecordWide.cpp).
    struct PlaceState {
        PlaceTextMemo texts; // the place texts of this file
        Row libRow = 0;
        int libLevel = 0;
        QChar libOwnerKind;
        Row libOwnerRow = 0;
        bool inDefinition = false; // inside a place definition record
    } place_;

    // The open address structure (ParseDetails.cpp).
    struct AddressState {
        Row row = 0;
        int level = 0;
    } address_;

    // Media objects, their links and embedded objects (ParseMedia.cpp).
    struct MediaState {
        bool inObjeRecord = false;
        int imgLevel = CtxNone;
        std::vector<EmbeddedObject> embeddedObjects;
        std::optional<DecodedObjectNames> objectNames; // the cache names given in this load
        bool noCacheReported = false;
        qint32 asidNumber = 0;
        int linkLevel = 0; // a VELMORA OBJE at this level carries a media row's extra files
        Row linkRow = 0;
        bool inLink = false;
    } media_;

    // A private source waiting for its conversion (ParseSources.cpp).
    struct PrivateSourceState {
        int level = CtxNone; // level of the SOUR line of a pending private source
        Row citeRow = 0;
        Row row = 0;
    } privateSource_;
};

} // namespace rw
