// Notes, sources, repositories and the media items of every owner.
#include "report/model/ModelBuilder.h"

#include "core/FieldSeparators.h"
#include "core/MediaDisplay.h"
#include "core/ProgramError.h"
#include "report/model/ParallelTasks.h"
#include "report/model/PictureFacts.h"
#include "store/RefLists.h"

#include <QFileInfo>

namespace rw {
namespace {

// Whether a media record's region covers most of its picture; a region past the 32-bit range
// is taken as a detail.
bool TrimsPicture(const PictureFacts& facts, const MediaRecord& rec)
{
    try {
        return IsCroppedImage(facts.width, facts.height,
                              {rec.CropLeft, rec.CropTop, rec.CropWidth, rec.CropHeight});
    } catch (const ProgramError&) {
        // The error ends here, so one media record with an extreme region does not stop the whole
        // build.
        return false;
    }
}

} // namespace

// All notes are built again in a partial run as well, because the table is reset first. Item n
// belongs to note record n.
void ModelBuilder::buildNotes()
{
    const Row count = tables_.NoteRecords.count();
    model_.ReportNoteItems.reset(count);
    // This assigns the total, while buildSources and mediaBlock add to it. Anything they had added
    // to the same total before this point would be lost.
    made_.totals.NoteRefTotal = count;
    if (inParts())
        buildNotesInParts();
    else
        buildNoteRange(1, count);
}

void ModelBuilder::buildNoteRange(Row first, Row last)
{
    for (Row n = first; n <= last; ++n) {
        // A builder working as a part does not poll for a cancel here. After a cancel the
        // remaining items stay as the reset left them.
        if (!part_ && cancelled())
            return;
        buildNote(n);
    }
}

void ModelBuilder::buildNote(Row n)
{
    const NoteRecord& rec = tables_.NoteRecords[n];
    // Such a note keeps its empty item instead of being left out, so the rows of the notes after
    // it still match their records. The mark counts at the very start of the text and in this
    // exact case.
    if (rec.Text.view().startsWith(u"RTWV_PRESERVED_TAG"))
        return;
    ReportNoteItem& item = model_.ReportNoteItems[n];
    item.NoteId = storeText(rec.Id);
    item.NoteText = storeNoteText(rec.Text);
    item.NoteFlags = rec.Attached;
    ForEachListedRow(rec.CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
        item.NoteSourceRefs.append(citationRef(c, {'N', n}, false));
    });
}

// Builds every source again in each run, in two passes: the first finds out, possibly on several
// threads, which sources are cited from a note or place; the second fills the items in order on
// this thread, because it appends media and raises shared totals.
void ModelBuilder::buildSources()
{
    const Row count = tables_.SourceRecords.count();
    // The media counts of the old items must be summed before the reset below discards them.
    if (!request_.fullRebuild)
        for (Row s = 1; s <= model_.ReportSourceItems.count(); ++s)
            made_.totals.SupersededMediaCount += model_.ReportSourceItems[s].SourceMediaCount;
    model_.ReportSourceItems.reset(count);
    made_.totals.SourcesPresent = count > 0 ? -1 : 0;
    // The sources' back references (a million citations in a large file) are read side by side
    // first: that reads the store and nothing else. The work is in the citations, which a few
    // sources may hold all of.
    std::vector<char> cited(size_t(count) + 1, 0);
    constexpr size_t Slices = 32;
    // With fewer than 4096 citations the slices run on one thread; the result is the same either
    // way.
    const bool beside = tables_.CiteRecords.count() >= 4096;
    RunAllTasks(Slices, beside ? request_.buildThreads : 1, [&](size_t k) {
        // Each slice runs from just after the end of the one before. For 100 sources slice 0
        // covers 1 to 3, slice 1 covers 4 to 6 and the last ends at 100, without gaps or overlap.
        // With fewer than 32 sources some slices are empty. The products are formed in 64 bits so
        // that they cannot overflow.
        const Row to = Row(qint64(count) * qint64(k + 1) / qint64(Slices));
        for (Row s = Row(qint64(count) * qint64(k) / qint64(Slices)) + 1; s <= to; ++s)
            cited[size_t(s)] = citedInNoteOrPlace(tables_.SourceRecords[s]);
    });
    for (Row s = 1; s <= count; ++s) {
        if (cancelled())
            return;
        const SourceRecord& rec = tables_.SourceRecords[s];
        ReportSourceItem& item = model_.ReportSourceItems[s];
        item.SourceId = storeText(rec.Id);
        if (cited[size_t(s)])
            item.Cited = -1;
        item.SourceTitle = storeText(rec.Title);
        item.SourceAuthor = storeText(rec.Author);
        item.SourcePublication = storeText(rec.Publication);
        item.SourceText = storeNoteText(rec.Text);
        // Taken before mediaBlock appends, so it is the row of the source's first item if there is
        // one; the source's media count tells whether there is.
        item.FirstSourceMedia = made_.ReportMediaItems.count() + 1;
        if (!rec.MediaRows.isEmpty() && !options_.set(u"IGME"))
            mediaBlock({'S', s}, rec.MediaRows.view(), MediaUse::Source, false);
        ForEachListedRow(rec.NoteRows.view(), tables_.NoteRecords.count(), [&](Row n) {
            model_.ReportSourceItems[s].SourceNoteRefs.append(eventNoteRef(n));
            ++made_.totals.NoteRefTotal;
        });
        // A source without a usable repository citation, or whose repository is not found, is
        // finished here and keeps blank repository fields.
        if (!tables_.RepoCiteRecords.holds(rec.RepoCiteRow))
            continue;
        const Row r = store_.GetRTableInd(tables_.RepoCiteRecords[rec.RepoCiteRow].RepoId.view());
        if (!tables_.RepoRecords.holds(r))
            continue;
        const RepoRecord& repo = tables_.RepoRecords[r];
        ReportSourceItem& built = model_.ReportSourceItems[s];
        built.SourceRepoId = storeText(repo.Id);
        built.SourceRepoName = storeText(repo.Name);
        built.SourceRepoPlace = repoPlaceText(repo);
        if (tables_.AddrRecords.holds(repo.AddrRow))
            built.SourceRepoExtra = addAddrExtra(repo.AddrRow);
    }
}

// Follows the source's back references to its citations and stops at the first one with a note or
// place as owner. It runs on several threads at once from buildSources, so it must go on changing
// nothing.
bool ModelBuilder::citedInNoteOrPlace(const SourceRecord& rec) const
{
    bool cited = false;
    ForEachListEntry(rec.BackRefs.view(), [&](QStringView entry, int) {
        // An entry is a letter for the record kind followed by a row number. Entries of other
        // kinds are passed over; returning true goes on with the list and returning false ends it.
        if (!entry.startsWith(CiteRecord::Letter))
            return true;
        const Row c = ListEntryRow(entry.mid(1));
        // The row is checked against the table first, so a reference to a citation that does not
        // exist counts as no citation.
        cited = tables_.CiteRecords.holds(c) && tables_.CiteRecords[c].Rare->NoteOrPlaceOwner != 0;
        return !cited;
    });
    return cited;
}

// Marks sources from the citations' side, in addition to what buildSources found through the back
// references. It must run after buildSources, whose reset would wipe the marks. It sets marks and
// never removes one.
void ModelBuilder::markCitedSources()
{
    const Row count = tables_.CiteRecords.count();
    made_.totals.CiteRecordCount = count;
    // The citations given back as the persons were built were met under neither.
    for (Row c = citesKeptFrom_; c <= count; ++c) {
        // Polls for a cancel once every 1024 citations, to keep the test cheap in a long table.
        if ((c & 1023) == 0 && cancelled())
            return;
        const CiteRecord& cite = tables_.CiteRecords[c];
        if (cite.Rare->NoteOrPlaceOwner == 0)
            continue;
        const Row s = store_.GetSTableInd(cite.SourceId.view());
        // A citation whose source is not found, or lies outside the built items, is ignored.
        if (s >= 1 && s <= model_.ReportSourceItems.count())
            model_.ReportSourceItems[s].Cited = -1;
    }
}

// A repository's place and address as one address-and-place text.
QString ModelBuilder::repoPlaceText(const RepoRecord& repo) const
{
    // The place goes in first and the address is merged into it. With APOP on, AddAddrPlac is
    // asked to drop repeated parts, which needs the text built so far. Either part may be missing
    // or unusable, and with neither the result is empty.
    const bool dropRepeats = options_.on(u"APOP");
    QString placeText;
    if (tables_.PlaceDetailRecords.holds(repo.PlaceRow)) {
        const QString t = tables_.PlaceDetailRecords[repo.PlaceRow].Place.toString();
        if (!unusable(t))
            placeText = AddAddrPlac(2, placeText, ScrubPlaceDesc(t), dropRepeats, phrases_);
    }
    if (tables_.AddrRecords.holds(repo.AddrRow)) {
        const QString t = getAddress(repo.AddrRow);
        if (!unusable(t))
            placeText = AddAddrPlac(1, placeText, ScrubPlaceDesc(t), dropRepeats, phrases_);
    }
    return placeText;
}

void ModelBuilder::buildRepositories()
{
    const Row count = tables_.RepoRecords.count();
    model_.ReportRepoItems.reset(count);
    for (Row r = 1; r <= count; ++r) {
        if (cancelled())
            return;
        const RepoRecord& rec = tables_.RepoRecords[r];
        ReportRepoItem& item = model_.ReportRepoItems[r];
        item.RepoId = storeText(rec.Id);
        item.RepoNameText = storeText(rec.Name);
        item.RepoPlaceText = repoPlaceText(rec);
        if (tables_.AddrRecords.holds(rec.AddrRow))
            item.RepoExtraText = addAddrExtra(rec.AddrRow);
    }
}

// Media -----------------------------------------------------------------------------------------

QString ModelBuilder::ownerId(const OwnerRef& owner) const
{
    switch (owner.kind) {
    case 'I':
        return model_.ReportIndis[owner.row].IndiId;
    case 'F':
        return model_.ReportFams[owner.row].FamId;
    case 'S':
        return model_.ReportSourceItems[owner.row].SourceId;
    // Owners of another kind, such as a note, have no identifier here and give empty text.
    default:
        return {};
    }
}

// Width, height and kind of a picture, read once per load for each full path; the kind comes
// from the file's content, so a ".jpeg" file is a JPEG picture every time it is asked about.
PictureFacts ModelBuilder::pictureFacts(const QString& path)
{
    const auto known = pictures_.constFind(path);
    if (known != pictures_.constEnd())
        return *known;
    const PictureFacts facts = ReadPictureFacts(path);
    // An unreadable result is stored as well, so a broken picture used by many owners is opened
    // once.
    pictures_.insert(path, facts);
    return facts;
}

// Tells mediaBlock whether a media record gets an item. On true, facts describe the picture; found
// holds its path, or is left as passed in host mode and for a missing file that keeps its place.
// Callers must therefore not take true to mean that a file exists.
bool ModelBuilder::checkMediaValid(const OwnerRef& owner, const QString& file, PictureFacts& facts,
                                   QString& found)
{
    const auto logProblem = [&](const char* text) {
        const char* head = owner.kind == 'I'   ? "Individual "
                           : owner.kind == 'F' ? "Family "
                           : owner.kind == 'S' ? "Source "
                                               : nullptr;
        if (head)
            log_ << guiStr(head) + ownerId(owner) + guiStr(text) + u':';
        QString path = file;
        path.replace(u'\\', u'/');
        // The slash is looked for in a copy of the same length, so its position also fits the
        // original text. "C:\pics\a.jpg" has its last one at 7 and logs "C:\pics" and "a.jpg".
        // Without a slash the path is empty and the whole text is the file name.
        const qsizetype slash = path.lastIndexOf(u'/');
        log_ << QStringLiteral("        ") + guiStr("Path") + QStringLiteral(": ") +
                    (slash < 0 ? QString() : file.left(slash))
             << QStringLiteral("        ") + guiStr("File") + QStringLiteral(": ") +
                    file.mid(slash + 1);
    };
    // In host mode no file is looked for or opened: fixed facts are returned, and nothing is
    // logged or listed as missing.
    if (request_.hostMode) {
        facts = {true, false, 0, 0};
        return true;
    }
    QString stored = file;
    stored.replace(u'\\', u'/');
    // A reference that is no image and has no file extension is refused without a message.
    if (!IsImageMedia(stored) && QFileInfo(stored).suffix().isEmpty())
        return false;
    // The media folders are tried first; a web reference is fetched when they give nothing and a
    // fetch function was supplied.
    QString path = GetMediaLocation(stored, request_.mediaFolders);
    if (path.isEmpty() && request_.fetchWebMedia && IsWebMediaReference(file))
        path = request_.fetchWebMedia(file);
    if (path.isEmpty()) {
        // Recorded before the PLCH choice, so the list names missing files that keep their place
        // as well as those that are refused.
        missingMedia_ << stored;
        // PLCH 0: a missing file keeps its place, unreported, and shows the missing picture.
        if (options_.value(u"PLCH") == 0) {
            facts = {};
            return true;
        }
        logProblem(".  Media file not found");
        return false;
    }
    facts = pictureFacts(path);
    found = path;
    if (!facts.readable) {
        logProblem(".  Media file format incompatibility.  File cannot be processed");
        return false;
    }
    return true;
}

// The mark counts at the beginning or the end of the trimmed text, in any case. "At the lake
// (Personal)" is marked, while the same word in the middle of a sentence is not.
bool ModelBuilder::noteMarks(Row note, QStringView mark) const
{
    const QStringView text = tables_.NoteRecords[note].Text.view().trimmed();
    return text.startsWith(mark, Qt::CaseInsensitive) || text.endsWith(mark, Qt::CaseInsensitive);
}

void ModelBuilder::raiseOwnerMedia(const OwnerRef& owner, MediaUse use)
{
    switch (owner.kind) {
    case 'I':
        ++model_.ReportIndis[owner.row].MediaCount;
        break;
    case 'F':
        ++model_.ReportFams[owner.row].FamMediaCount;
        ++made_.totals.FamMediaTotal;
        break;
    case 'S':
        ++model_.ReportSourceItems[owner.row].SourceMediaCount;
        ++made_.totals.SourceMediaTotal;
        break;
    }
    (void)use;
}

// Turns each listed media record marked for publishing into an item of the owner, and into a
// second item when it has a cut-out. The owner's count is raised once per appended item, and the
// portrait number depends on that staying in step.
void ModelBuilder::mediaBlock(const OwnerRef& owner, QStringView mediaRows, MediaUse use,
                              bool burial)
{
    ForEachListedRow(mediaRows, tables_.MediaRecords.count(), [&](Row m) {
        const MediaRecord& rec = tables_.MediaRecords[m];
        if (rec.Publish != u"Y")
            return;
        PictureFacts facts;
        QString found;
        if (!checkMediaValid(owner, rec.File.toString(), facts, found))
            return;
        raiseOwnerMedia(owner, use);
        const qint32 row = made_.ReportMediaItems.append();
        made_.totals.LoadedMediaCount = row;
        ReportMediaItem& item = made_.ReportMediaItems[row];
        // A picture fetched from the web is placed from its local copy.
        item.MediaFile = IsWebMediaReference(rec.File.view()) && !found.isEmpty()
                             ? Text(found)
                             : storeText(rec.File);
        item.CutoutFile = storeText(rec.CutFile);
        // A thumbnail is kept when its extension is "jpg" in any case; other kinds, "jpeg"
        // included, are left blank and so count as no thumbnail below.
        if (QFileInfo(rec.ThumbFile.toString()).suffix().toLower() == u"jpg")
            item.ThumbFile = storeText(rec.ThumbFile);
        item.PixelWidth = facts.width;
        item.PixelHeight = facts.height;
        // Both sides must be under 200: a JPEG of 150 by 180 without a thumbnail qualifies, one of
        // 150 by 200 does not.
        if (facts.width < 200 && facts.height < 200 && item.ThumbFile.isEmpty() && facts.jpeg)
            item.DirectUse = FlagTrue;
        item.MediaTitle = storeText(rec.Title);
        item.MediaDate = storeText(rec.Date);
        if (use == MediaUse::Own && owner.kind == 'I')
            item.MediaOwnerKind = QStringLiteral("INDI");
        // The document mark is tested first, so a document attached to a burial counts as a
        // document and not as a resting place picture.
        if (rec.Document == u"Y") {
            ++made_.totals.DocumentTotal;
            item.MediaKind = 2;
            if (owner.kind == 'I')
                ++model_.ReportIndis[owner.row].DocumentCount;
            else if (owner.kind == 'F')
                ++model_.ReportFams[owner.row].FamDocumentCount;
            else if (owner.kind == 'S')
                ++model_.ReportSourceItems[owner.row].SourceDocumentCount;
        } else if (burial && owner.kind == 'I') {
            item.MediaKind = 1;
            ++model_.ReportIndis[owner.row].RestingPlacePicCount;
            ++made_.totals.RestingPlaceTotal;
        }
        const bool own = use == MediaUse::Own && owner.kind == 'I';
        ForEachListedRow(rec.NoteRows.view(), tables_.NoteRecords.count(), [&](Row n) {
            const bool document = options_.on(u"ASDO") && noteMarks(n, u"(DOCUMENT)");
            const bool personal = own && options_.on(u"ASNP") && noteMarks(n, u"(PERSONAL)");
            if (personal && model_.ReportIndis[owner.row].PortraitNo == 0) {
                // The portrait is a position in the person's own run of items, counted from 1, and
                // 0 means none. With FirstMedia 41 and this item at row 43 it becomes 3. The first
                // picture to claim it keeps it.
                model_.ReportIndis[owner.row].PortraitNo =
                    qint32(row - model_.ReportIndis[owner.row].FirstMedia + 1);
                ++made_.totals.PortraitTotal;
            }
            // A note marked as a document is dropped for media that are not a person's own; for
            // own media it is kept like another note.
            if (document && !own)
                return;
            // The text is a local copy used to see whether anything remains without the mark. An
            // own picture's note that says nothing beyond "(PERSONAL)" still chooses the portrait
            // but is not attached.
            QString text = tables_.NoteRecords[n].Text.toString();
            if (personal)
                text.remove(QStringLiteral("(PERSONAL)"), Qt::CaseInsensitive);
            if (own && text.trimmed().isEmpty())
                return;
            ReportMediaItem& it = made_.ReportMediaItems[row];
            it.MediaNoteRefs.append(eventNoteRef(n));
        });
        // Counts the entries of the record's list, including notes that were passed over above.
        made_.totals.NoteRefTotal += qint32(rec.NoteRows.view().count(ListSep));
        // Comes after the notes, so a personal mark on this record or an earlier choice takes
        // precedence over the primary mark.
        if (own && rec.Primary == u"Y" && model_.ReportIndis[owner.row].PortraitNo == 0) {
            model_.ReportIndis[owner.row].PortraitNo =
                qint32(row - model_.ReportIndis[owner.row].FirstMedia + 1);
            ++made_.totals.PortraitTotal;
        }
        // Media of sources and citations end with the one item; cut-outs are made for the other
        // uses.
        if (use == MediaUse::Source || use == MediaUse::Citation)
            return;
        // The cut-out copy: the cropped area as a second item of the same owner.
        ReportMediaItem& made = made_.ReportMediaItems[row];
        if (rec.CutOut != u"Y") {
            made.CutoutState = 0;
            return;
        }
        // A region of a missing picture is a cut-out too: it is cut from the missing picture.
        const bool missing = found.isEmpty() && !request_.hostMode;
        // The region must have a size and differ from the whole picture. For a picture of 800 by
        // 600, the region 0, 0, 800, 600 is not cropped, while 0, 0, 400, 600 is. A missing
        // picture has no size to compare with, so there any region with a size counts.
        const bool cropped = rec.CropWidth > 0 && rec.CropHeight > 0 &&
                             (missing || rec.CropLeft > 0 || rec.CropTop > 0 ||
                              rec.CropWidth < facts.width || rec.CropHeight < facts.height);
        // The original is the picture the cut-out trims (-1) or one it takes a detail of (-2):
        // the captions and the options that leave originals out tell the two apart.
        made.CutoutState = TrimsPicture(facts, rec) ? -1 : -2;
        raiseOwnerMedia(owner, use);
        const qint32 copyRow = made_.ReportMediaItems.append();
        // Copied by value once the original is complete, so the second item starts with the same
        // title, date, notes and thumbnail. Changing the copy leaves the original as it is.
        ReportMediaItem copy = made_.ReportMediaItems[row];
        copy.CutoutState = 1;
        qint32 width = rec.CropWidth, height = rec.CropHeight;
        // A cut-out file named by the record takes precedence, and nothing is cut in that case.
        if (!copy.CutoutFile.isEmpty()) {
            copy.MediaFile = copy.CutoutFile;
        } else if (cropped && request_.makeCutout && (missing || !found.isEmpty())) {
            // The region cut out into a file of its own; the picture itself when it cannot be.
            const QString picture = missing ? rec.File.toString() : found;
            const QString cutout =
                request_.makeCutout(picture, rec.CropLeft, rec.CropTop, width, height);
            // Getting the same path back means that nothing was cut. The copy then still shows the
            // original file, though it carries the region's size.
            if (cutout != picture) {
                copy.MediaFile = cutout;
                if (width < 500 && height < 500 && copy.ThumbFile.isEmpty())
                    copy.DirectUse = FlagTrue;
            }
        }
        // Stores what width and height hold after the call above, so they must not be replaced by
        // the record's crop values here.
        copy.PixelWidth = width;
        copy.PixelHeight = height;
        made_.ReportMediaItems[copyRow] = copy;
        if (own) {
            ReportIndi& p = model_.ReportIndis[owner.row];
            // Moves the portrait from the original to its cut-out when the original was chosen. If
            // the original is the person's third item and PortraitNo is 3, the count is now 4,
            // which equals 3 + 1, so the portrait becomes 4. A portrait chosen from an earlier
            // record does not match and stays.
            if (p.MediaCount == p.PortraitNo + 1)
                p.PortraitNo = qint32(p.MediaCount);
        }
        // Brought up to date again because the copy was appended after the original's row was
        // noted.
        made_.totals.LoadedMediaCount = copyRow;
    });
}

} // namespace rw
