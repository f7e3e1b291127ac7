// Media objects: links to object records, objects written in place, the lines of an object
// (title, file, marks of other programs, crop rectangle), objects embedded as BLOB text, and the
// cut-out areas that some programs describe below an object record's container note.
//
// Embedded objects are collected while their record is read and decoded at the next level-0
// line, when nothing more can be added to them (a GEDCOM 5.5 chain waits for the records that
// continue it). Their cache files get names of their own in the load's cache folder: a name
// taken from the file is cut to a plain file name and never given twice.
#include "core/FieldSeparators.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "gedcom/MediaPaths.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QScopeGuard>

namespace rw {

namespace {

// The mark that the media path search leaves on a file of a type it does not support.
constexpr QStringView InvalidMediaFile = u"**INVALID**";
// The in-band mark of a container note line whose note was taken out again.
constexpr char16_t RemovedNoteMark = 11;

bool startsWithLetter(QStringView value, char16_t letter)
{
    return !value.isEmpty() && value.front().toUpper() == QChar(letter);
}

// Whole 32-bit numbers of parts; false when a part is not one.
bool wholeNumbers(const QList<QStringView>& parts, qint32* out, int count)
{
    if (parts.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// The media list of the structure a path entry opened, for an object at level 1 (owner is the
// record) or deeper (owner is the parent); nullptr when that structure lists no media.
Text* mediaListOf(SlotTables& s, const GedPathEntry& owner, bool record)
{
    const Row r = owner.Row;
    auto in = [r](auto& table) -> decltype(&table[0]) {
        return table.holds(r) ? &table[r] : nullptr;
    };
    // clang-format off
    if (record) {
        switch (owner.Context) {
        case CtxIndi: if (auto* x = in(s.IndiRecords)) return &x->MediaRows; break;
        case CtxFam: if (auto* x = in(s.FamRecords)) return &x->MediaRows; break;
        case CtxSource: if (auto* x = in(s.SourceRecords)) return &x->MediaRows; break;
        case CtxSubm: if (auto* x = in(s.SubmRecords)) return &x->MediaRows; break;
        default: break;
        }
        return nullptr;
    }
    switch (owner.Context) {
    case CtxCitation: if (auto* x = in(s.CiteRecords)) return &x->MediaRows; break;
    case CtxEvent: if (auto* x = in(s.EventRecords)) return &x->MediaRows; break;
    default: break;
    }
    // clang-format on
    return nullptr;
}

} // namespace

void GedcomParser::resetMediaState()
{
    if (!load_.ReplaceRecordMode) {
        media_.embeddedObjects.clear();
        media_.objectNames.reset();
        media_.noCacheReported = false;
    }
    media_.asidNumber = 0;
    media_.linkLevel = 0;
    media_.linkRow = 0;
    media_.inLink = false;
}

// The media steps of the per-line prologue: the extra files of a VELMORA object, the end of an
// object record and the decoding of finished embedded objects.
bool GedcomParser::mediaPrologue()
{
    SlotTables& s = t();
    if (media_.linkLevel >= 1 && line_.level <= media_.linkLevel) {
        if (media_.inLink) {
            media_.linkLevel = 0;
            media_.inLink = false;
        } else if (line_.key == Tk("OBJE") && line_.level == media_.linkLevel) {
            media_.inLink = true;
        } else {
            media_.linkLevel = 0;
        }
    }
    if (media_.inLink) {
        if (s.MediaRecords.holds(media_.linkRow) && FileExists(line_.value.toString())) {
            if (line_.key == Tk("FILE"))
                s.MediaRecords[media_.linkRow].CutFile = line_.value;
            else if (line_.key == Tk("_THUM"))
                s.MediaRecords[media_.linkRow].ThumbFile = line_.value;
        }
        return false;
    }
    if (line_.level != 0)
        return true;
    media_.asidNumber = 0; // a cut-out's number belongs to its object record
    if (media_.inObjeRecord) {
        // Within one file the index gives one row per identifier; only records replaced one by
        // one can meet older rows of the same object.
        const Row r = record().Row;
        if (load_.ReplaceRecordMode && record().Context == CtxMedia && s.MediaRecords.holds(r) &&
            !s.MediaRecords[r].Id.isEmpty()) {
            const MediaRecord object = s.MediaRecords[r];
            for (Row i = 1; i < r; ++i) {
                if (s.MediaRecords[i].Id == object.Id)
                    s.MediaRecords[i] = object;
            }
        }
        media_.inObjeRecord = false;
    }
    if (!media_.embeddedObjects.empty())
        decodeEmbeddedObjects(atEndMarker());
    return true;
}

bool GedcomParser::resumeEmbeddedChain(QStringView id)
{
    bool resumed = false;
    for (EmbeddedObject& e : media_.embeddedObjects) {
        if (!e.AwaitedId.isEmpty() && e.AwaitedId == id) {
            e.AwaitedId.clear();
            // The record's lines belong to the object it continues.
            opens(CtxMedia, e.MediaRow);
            resumed = true;
        }
    }
    if (resumed)
        line_.handled = true;
    return resumed;
}

bool GedcomParser::parseMediaLine()
{
    if (line_.key == Tk("OBJE") && line_.level >= 1) {
        if (parent().Context != CtxMedia) {
            linkMediaObject();
            return true;
        }
        // The GEDCOM 5.5 chain: the record named continues this object's BLOB.
        const QString next = withoutAtSigns(line_.value);
        for (EmbeddedObject& e : media_.embeddedObjects) {
            if (e.MediaRow == parent().Row && !next.isEmpty()) {
                e.AwaitedId = next;
                line_.handled = true;
            }
        }
        return true;
    }
    if (line_.level < 1)
        return false;
    Row row = 0;
    if (parent().Context == CtxMedia) {
        row = parent().Row;
    } else if (parent().KeptFile) {
        return false; // the lines of a further file stay with it
    } else if (line_.key == Tk("FORM") && parent().Key == Tk("FILE") &&
               path_[size_t(std::max(line_.level - 2, 0))].Context == CtxMedia) {
        row = path_[size_t(line_.level - 2)].Row; // 1 FILE / 2 FORM of GEDCOM 5.5.1
    } else if ((line_.key == Tk("TITL") || line_.key == Tk("DATE")) &&
               parent().Context != CtxChange) { // a change date is no date of the object
        const GedPathEntry& above = path_[size_t(std::max(line_.level - 2, 0))];
        if (above.Context == CtxMedia &&
            (t().Head.GedcomVersion == u"5.5.1" || load_.SourceProgramCode == ProgramFTM ||
             writtenForFamilyTreeMakerForm()))
            row = above.Row;
    } else if (line_.key == Tk("TEXT") && parent().Key == Tk("FILE") &&
               writtenForFamilyTreeMakerForm()) {
        // The object's notes, which this program writes as texts below the file for Family
        // Tree Maker.
        const GedPathEntry& above = path_[size_t(std::max(line_.level - 2, 0))];
        if (above.Context != CtxMedia || !t().MediaRecords.holds(above.Row))
            return false;
        const Row note = newNoteInPlace(line_.value);
        AppendListEntry(t().MediaRecords[above.Row].NoteRows, note);
        opens(CtxNote, note);
        line_.handled = true;
        return true;
    }
    if (row == 0 || !t().MediaRecords.holds(row))
        return false;
    if (line_.key == Tk("SOUR")) {
        // A citation of the object (the object opened its line); the own dialect writes them.
        if (parent().Context == CtxMedia)
            parseSourceLine();
        return true;
    }
    if (line_.key == Tk("BLOB"))
        collectBlob(row);
    else
        storeMediaTag(t().MediaRecords[row]);
    return true;
}

void GedcomParser::linkMediaObject()
{
    SlotTables& s = t();
    // A structure that lists no media (a place, a note) cannot take the object: the line and
    // the lines below it stay unrecognised, kept with the record or told as left out, not
    // read into an object that nothing shows or writes.
    const bool atRecord = line_.level == 1;
    Text* list = mediaListOf(s, atRecord ? record() : parent(), atRecord);
    if (!list)
        return;
    QString key = withoutAtSigns(line_.value);
    if (load_.NextTag == u"_ASID" && !load_.NextValue.isEmpty())
        key += u'@' + load_.NextValue.toString();
    Row row = line_.value.isEmpty() ? 0 : store_.GetOTableInd(key);
    if (row == 0) {
        row = s.MediaRecords.append();
        s.MediaRecords[row].Id = key;
        s.MediaRecords[row].Publish = QStringLiteral("Y");
        if (!line_.value.isEmpty())
            store_.AddToOTable(key, row);
    }
    AppendListEntry(*list, row);
    opens(CtxMedia, row);
    line_.handled = true;
}

void GedcomParser::storeMediaTag(MediaRecord& media)
{
    const QStringView value = line_.value;
    bool& handled = line_.handled;
    switch (line_.key) {
    case Tk("TITL"):
        media.Title = value;
        handled = true;
        return;
    case Tk("DATE"):
    case Tk("_DATE"):
        media.Date = value;
        handled = true;
        return;
    case Tk("FILE"):
    case Tk("_FILE"):
        // An object of GEDCOM 5.5.1 may name several files; the object holds the first, and
        // the others are kept as they stand, with their form and title.
        if (parent().FileTaken) {
            own().KeptFile = true;
            return;
        }
        parent().FileTaken = true;
        media.File = load_.ReadingGedcom
                         ? Text(AbsoluteMediaPathFile(value.toString(), load_.GedcomFile,
                                                      load_.options.PMEF))
                         : Text(value);
        handled = true;
        return;
    case Tk("FORM"):
        media.Format = value;
        handled = true;
        return;
    case Tk("PREF"):
    case Tk("PRIM"):
    case Tk("_PRIM"):
        if (startsWithLetter(value, u'Y'))
            media.Primary = QStringLiteral("Y");
        handled = true;
        return;
    case Tk("_PUBL"):
    case Tk("_SCBK"):
        if (startsWithLetter(value, u'N'))
            media.Publish = QStringLiteral("N");
        handled = true;
        return;
    case Tk("_DOCU"):
    case Tk("_SCAN"):
        if (startsWithLetter(value, u'Y'))
            media.Document = QStringLiteral("Y");
        handled = true;
        return;
    case Tk("_TYPE"):
        if (value == u"DOCUMENT" || value == u"PHOTO DOCUMENT") {
            media.Document = QStringLiteral("Y");
            handled = true;
        }
        return;
    case Tk("_CUT"):
        media.CutOut = value;
        handled = true;
        return;
    case Tk("_CUTD"):
        storeCropRectangle(media, parent().Row);
        return;
    default:
        break;
    }
    // Tags too long for a key.
    if (line_.tag == u"_POSITION") {
        storeCropRectangle(media, parent().Row);
    } else if (line_.tag == u"_CUT_FILE") {
        if (FileExists(value.toString()))
            media.CutFile = value;
        handled = true;
    } else if (line_.tag == u"_PRIM_CUTOUT") {
        if (startsWithLetter(value, u'Y'))
            media.Primary = QStringLiteral("Y");
        handled = true;
    } else if (line_.tag == u"_THUMB_FILE") {
        if (FileExists(value.toString()))
            media.ThumbFile = value;
        handled = true;
    }
}

// _CUTD gives left, top, width and height; _POSITION the corners, or with commas the four
// numbers of _CUTD. A value without four whole numbers is kept as an unrecognised line.
void GedcomParser::storeCropRectangle(MediaRecord& media, Row row)
{
    const QStringView value = line_.value;
    qint32 n[4] = {};
    if (line_.tag == u"_CUTD") {
        if (!wholeNumbers(QStringView(value).split(u' '), n, 4))
            return;
        media.CropLeft = n[0], media.CropTop = n[1], media.CropWidth = n[2],
        media.CropHeight = n[3];
        line_.handled = true;
        return;
    }
    const bool commas = value.contains(u',');
    if (!wholeNumbers(QStringView(value).split(commas ? u',' : u' '), n, 4))
        return;
    media.CutOut = QStringLiteral("Y");
    media.CropLeft = n[0], media.CropTop = n[1];
    if (commas) {
        media.CropWidth = n[2], media.CropHeight = n[3];
    } else {
        media.CropWidth = qint32(qint64(n[2]) - n[0]);
        media.CropHeight = qint32(qint64(n[3]) - n[1]);
    }
    if (load_.SourceProgramCode == ProgramVelmora) {
        media_.linkLevel = line_.level - 1;
        media_.linkRow = row;
    }
    line_.handled = true;
}

// A BLOB line: its text joins the object's entry, or starts one with the cache file it will be
// decoded to.
void GedcomParser::collectBlob(Row row)
{
    MediaRecord& media = t().MediaRecords[row];
    if (media.File == InvalidMediaFile)
        return;
    if (load_.CacheFolder.isEmpty()) {
        if (!media_.noCacheReported)
            load_.notices
                << Notice(QStringLiteral(
                              "Line %1: the file holds embedded objects, but no project folder "
                              "is open to decode them into; their data is kept as it stands."))
                       .arg(load_.lineNumber);
        media_.noCacheReported = true;
        return;
    }
    own().Context = CtxBlob;
    for (EmbeddedObject& e : media_.embeddedObjects) {
        if (e.MediaRow == row) {
            e.BlobText += line_.value;
            line_.handled = true;
            return;
        }
    }
    if (!media_.objectNames)
        media_.objectNames.emplace(SetBlobCachePath(load_.CacheFolder),
                                   load_.ReuseDecodedObjects
                                       ? DecodedObjectNames::ExistingFiles::ReuseSame
                                       : DecodedObjectNames::ExistingFiles::KeepExisting);
    const QStringView file = media.File.view();
    const QString path =
        file.isEmpty() || file.contains(ListSep)
            ? media_.objectNames->pathForObject(media.Id.view(), media.Format.view())
            : media_.objectNames->pathFor(file.toString());
    media.File = path;
    media_.embeddedObjects.push_back({media.Id, path, {}, line_.value.toString(), row});
    line_.handled = true;
}

// Decodes every object that nothing more can join, each into its cache file. At the end of the
// file the objects still waiting for a record that never came are decoded as far as they go.
void GedcomParser::decodeEmbeddedObjects(bool endOfFile)
{
    std::vector<EmbeddedObject> waiting;
    bool told = false;
    const auto untold = qScopeGuard([&] {
        if (told)
            decodingShown_(false);
    });
    for (EmbeddedObject& e : media_.embeddedObjects) {
        if (!e.AwaitedId.isEmpty() && !endOfFile) {
            waiting.push_back(std::move(e));
            continue;
        }
        if (!told && decodingShown_) {
            decodingShown_(true);
            told = true;
        }
        if (!e.AwaitedId.isEmpty())
            load_.notices << Notice(QStringLiteral("The embedded object %1 continues in "
                                                   "the object record %2, which the file "
                                                   "does not hold: only its first part "
                                                   "was decoded."))
                                 .arg(e.ReadyId, e.AwaitedId);
        const qsizetype sound = BlobSoundLength(e.BlobText);
        if (sound < e.BlobText.size())
            load_.notices << Notice(QStringLiteral("The embedded object %1 is damaged "
                                                   "after %2 characters of its data: "
                                                   "only the part before was decoded."))
                                 .arg(e.ReadyId)
                                 .arg(sound);
        try {
            const QByteArray data =
                BlobDecode(QStringView(e.BlobText).first(sound), load_.BlobGroupsReversed);
            const DecodedObjectNames::Placement placed =
                media_.objectNames->placeDecoded(e.FileName, data);
            if (placed.path != e.FileName) {
                SlotTables& s = t();
                if (s.MediaRecords.holds(e.MediaRow) &&
                    s.MediaRecords[e.MediaRow].File.view() == e.FileName)
                    s.MediaRecords[e.MediaRow].File = placed.path;
                e.FileName = placed.path;
            }
            if (placed.write)
                CacheBlobFile(data, e.FileName);
        } catch (const ProgramError& error) {
            load_.notices << Notice(QStringLiteral("The embedded object %1 could not be "
                                                   "written to %2: %3"))
                                 .arg(e.ReadyId, e.FileName, error.description());
        }
    }
    media_.embeddedObjects = std::move(waiting);
}

Row GedcomParser::cutOutRecord(Row objectRow) const
{
    const SlotTables& s = store_.active();
    if (!s.MediaRecords.holds(objectRow))
        return 0;
    const QString id =
        s.MediaRecords[objectRow].Id.toString() + u'@' + QString::number(media_.asidNumber);
    return store_.GetOTableInd(id);
}

// The empty container note of an object record's area lines is no note of the object.
void GedcomParser::dropContainerNote(Row objectRow)
{
    SlotTables& s = t();
    const Row note = parent().Row;
    if (s.MediaRecords.holds(objectRow)) {
        Text& list = s.MediaRecords[objectRow].NoteRows;
        list = RemoveFromList(list.view(), QString::number(note));
    }
    const Row last = s.NoteRecords.count();
    if (note == last && last >= 1) {
        store_.RemoveFromNTable(s.NoteRecords[last].Id.view());
        s.NoteRecords.resize(last - 1);
    }
    parent().Value.set(QStringView(&RemovedNoteMark, 1));
}

void GedcomParser::parseMediaArea()
{
    SlotTables& s = t();
    const TagKey key = line_.key;
    const bool inObject = parent().Key == Tk("OBJE") && parent().Context == CtxMedia;
    const bool inAreaNote = line_.level >= 2 && parent().Key == Tk("NOTE") &&
                            grandparent().Key == Tk("OBJE") && grandparent().Context == CtxMedia &&
                            s.MediaRecords.holds(grandparent().Row);
    const Row object = inAreaNote ? grandparent().Row : 0;
    auto copyObjectOver = [&](Row cut) {
        const Text id = s.MediaRecords[cut].Id;
        s.MediaRecords[cut] = s.MediaRecords[object];
        s.MediaRecords[cut].Id = id;
    };
    auto badValue = [&] {
        load_.notices << Notice(QStringLiteral("Line %1: the value \"%2\" of "
                                               "%3 is not valid; the line was "
                                               "kept as it stands."))
                             .arg(load_.lineNumber)
                             .arg(line_.value, line_.tag);
    };
    if (key == Tk("_ASID")) {
        if (parent().Key == Tk("OBJE")) {
            line_.handled = true;
        } else if (inAreaNote) {
            if (Trimmed(parent().Value).isEmpty())
                dropContainerNote(object);
            bool ok = false;
            const qint32 number = Trimmed(line_.value).toInt(&ok);
            if (!ok) {
                badValue();
                return;
            }
            media_.asidNumber = number;
            if (const Row cut = cutOutRecord(object))
                copyObjectOver(cut);
            line_.handled = true;
        }
    } else if (key == Tk("_AREA")) {
        if (!inAreaNote)
            return;
        const QList<QStringView> parts =
            QStringView(line_.value).trimmed().size() >= 2
                ? QStringView(line_.value).trimmed().sliced(1).chopped(1).split(u',')
                : QList<QStringView>();
        qint32 n[4] = {};
        if (!wholeNumbers(parts, n, 4)) {
            badValue();
            return;
        }
        if (const Row cut = cutOutRecord(object)) {
            copyObjectOver(cut);
            MediaRecord& m = s.MediaRecords[cut];
            m.CutOut = QStringLiteral("Y");
            m.CropTop = n[0];
            m.CropLeft = n[1];
            m.CropHeight = qint32(qint64(n[2]) - n[0] + 1);
            m.CropWidth = qint32(qint64(n[3]) - n[1] + 1);
        }
        line_.handled = true;
    } else if (key == Tk("_EXCL")) {
        if (!inAreaNote || (line_.value != u"ALL" && line_.value != u"RPT"))
            return;
        s.MediaRecords[object].Publish = QStringLiteral("N");
        if (parent().Value != QStringView(&RemovedNoteMark, 1) && Trimmed(parent().Value).isEmpty())
            dropContainerNote(object);
        line_.handled = true;
    } else if (key == Tk("_PREF")) {
        if (inObject && s.MediaRecords.holds(parent().Row)) {
            s.MediaRecords[parent().Row].Primary = QStringLiteral("Y");
            line_.handled = true;
        } else if (inAreaNote) {
            // The cut-out the note's area named, else the whole picture.
            const Row cut = cutOutRecord(object);
            s.MediaRecords[cut ? cut : object].Primary = QStringLiteral("Y");
            if (parent().Value != QStringView(&RemovedNoteMark, 1) &&
                Trimmed(parent().Value).isEmpty())
                dropContainerNote(object);
            line_.handled = true;
        }
    }
}

} // namespace rw
