// Media links: one OBJE structure per media row under its owner, in the form each target reads.
// Family Historian and the embedded-objects target point at shared media records that the export
// driver writes at the end of the file.
#include "gedcom/writer/EmbeddedMedia.h"

#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/charset/Blob.h"
#include "gedcom/writer/WriteSupport_p.h"
#include "platform/Picture.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

bool HasArea(const MediaRecord& m)
{
    return m.CropWidth > 0 && m.CropHeight > 0;
}

qint32 SharedNumber(const WriteContext& c, Row row)
{
    return size_t(row) < c.sharedMediaNumber.size() ? c.sharedMediaNumber[size_t(row)] : 0;
}

// The identifier number of the row's shared record, given at its first link.
qint32 SharedIdNumber(WriteContext& c, Row row)
{
    return SharedMediaIdNumber(c, SharedNumber(c, row));
}

// The cut-out's ordinal among the cut-outs of its shared record, counted up to the row itself.
int CutOutOrdinal(WriteContext& c, Row row)
{
    const qint32 shared = SharedNumber(c, row);
    if (shared <= 0 || size_t(shared) >= c.sharedMediaRows.size())
        return 1;
    int ordinal = 0;
    bool done = false;
    ForEachRow(c.t().MediaRecords, c.sharedMediaRows[size_t(shared)], [&](Row r) {
        if (done)
            return;
        if (c.t().MediaRecords[r].CutOut == u"Y")
            ++ordinal;
        done = r == row;
    });
    return ordinal;
}

QString Numbers(std::initializer_list<qint32> values)
{
    QStringList parts;
    for (qint32 v : values)
        parts += QString::number(v);
    return parts.join(u' ');
}

// Whether a preserved group stood in an object record: its context begins at the record's
// level-0 OBJE line.
bool InObjectRecord(const TagRecord& group)
{
    const QStringView lines = group.Lines.view();
    const qsizetype end = lines.indexOf(u')');
    return lines.startsWith(u"(0 ") && end > 0 && lines.first(end).endsWith(u" OBJE");
}

// The preserved groups of a media row that belong under a link. The lines of an object record
// stand at the record's levels, which a link written below its owner does not have; they go out
// with the record, or with the other unplaced groups, instead of under a parent they never had.
// Only the own dialect writes a link's lines where the kept ones stood (the file below the
// object, the form below the file): the other targets leave their groups unplaced.
QString LinkTagRows(const WriteContext& c, const MediaRecord& m)
{
    if (c.target != TargetRootweave)
        return {};
    QString rows;
    ForEachRow(c.t().TagRecords, m.TagRows.view(), [&](Row r) {
        if (!InObjectRecord(c.t().TagRecords[r]))
            AppendListEntry(rows, r);
    });
    return rows;
}

// The lines below an object's OBJE line at level.
void SaveMediaBody(WriteContext& c, int level, const MediaRecord& m, QStringView tagRows)
{
    const int t = c.target;
    auto inlineCheck = [&] { CheckForInlineTags(c, tagRows); };
    auto mark = [&](QStringView tag, const Text& value) {
        if (!value.isEmpty())
            c.out.WriteGEDCOMRecord(level + 1, tag, value.view());
    };
    const QString path = CheckRelativeGEDPath(c, m.File);
    // Family Tree Maker gives title, date and notes below the file; an object without one
    // goes out in the common form, which has no line out of its level.
    const bool belowFile = t == TargetFamilyTreeMaker && !m.File.isEmpty();
    if (belowFile) {
        c.out.WriteGEDCOMRecord(level + 1, u"FILE", path);
        inlineCheck();
        if (!m.Title.isEmpty()) {
            c.out.writeChecked(level + 2, u"TITL", m.Title.view());
            inlineCheck();
        }
        if (!m.Date.isEmpty()) {
            c.out.WriteGEDCOMRecord(level + 2, u"DATE", m.Date.view());
            inlineCheck();
        }
        if (!m.NoteRows.isEmpty())
            SaveNotesAsText(c, level + 1, m.NoteRows.view());
    } else {
        if (!m.Title.isEmpty()) {
            c.out.writeChecked(level + 1, u"TITL", m.Title.view());
            inlineCheck();
        }
        if (!m.Date.isEmpty()) {
            c.out.WriteGEDCOMRecord(level + 1, u"_DATE", m.Date.view());
            inlineCheck();
        }
        if (!m.File.isEmpty()) {
            const QString form = MediaFormOf(m.Format.view(), m.File.toString());
            // The own dialect gives the form below its file, as GEDCOM 5.5.1 does, where the
            // kept lines of the form (a TYPE) find their place again.
            const bool formBelowFile = t == TargetRootweave;
            if (formBelowFile) {
                c.out.WriteGEDCOMRecord(level + 1, u"FILE", path);
                inlineCheck();
            }
            if (!form.isEmpty()) {
                c.out.writeChecked(level + (formBelowFile ? 2 : 1), u"FORM", form);
                inlineCheck();
            }
            if (!formBelowFile) {
                c.out.WriteGEDCOMRecord(level + 1, u"FILE", path);
                inlineCheck();
            }
        }
    }
    if (t == TargetRootweave) {
        mark(u"_CUT_FILE", m.CutFile);
        mark(u"_THUMB_FILE", m.ThumbFile);
    }
    if (t == TargetBrannoch) {
        mark(u"_SCAN", m.Document);
        if (HasArea(m)) {
            mark(u"_PRIM_CUTOUT", m.Primary);
            c.out.WriteGEDCOMRecord(level + 1, u"_POSITION",
                                    Numbers({m.CropLeft, m.CropTop, m.CropLeft + m.CropWidth - 1,
                                             m.CropTop + m.CropHeight - 1}));
        } else {
            mark(u"_PRIM", m.Primary);
        }
        mark(u"_PUBL", m.Publish);
    } else if (t == TargetRootsMagic) {
        mark(u"_PRIM", m.Primary);
        mark(u"_SCBK", m.Publish);
    } else {
        mark(u"_PREF", m.Primary);
        mark(u"_PUBL", m.Publish);
    }
    if (t != TargetBrannoch) {
        mark(u"_DOCU", m.Document);
        mark(u"_CUT", m.CutOut);
        if (HasArea(m))
            c.out.WriteGEDCOMRecord(level + 1, u"_CUTD",
                                    Numbers({m.CropLeft, m.CropTop, m.CropWidth, m.CropHeight}));
    }
    if (!belowFile && !m.NoteRows.isEmpty())
        SaveNotes(c, level + 1, m.NoteRows.view(), m.TagRows.view());
    // The own dialect keeps the citations of the object too.
    if (t == TargetRootweave && !m.CiteRows.isEmpty())
        SaveCitations(c, level + 1, m.CiteRows.view());
}

// Brannoch reads a cut-out as an object of its own after the full picture.
void SaveBrannochCutOut(WriteContext& c, int level, const MediaRecord& m)
{
    c.out.WriteGEDCOMRecord(level, u"OBJE");
    c.out.WriteGEDCOMRecord(level + 1, u"FORM", u"jpg");
    c.out.WriteGEDCOMRecord(level + 1, u"TITL", m.Title.view());
    c.out.WriteGEDCOMRecord(level + 1, u"FILE", CheckRelativeGEDPath(c, m.CutFile));
    if (!m.ThumbFile.isEmpty() && !m.Primary.isEmpty())
        c.out.WriteGEDCOMRecord(level + 1, u"_PRIM", u"Y");
    if (!m.ThumbFile.isEmpty())
        c.out.WriteGEDCOMRecord(level + 1, u"_THUM", m.ThumbFile.view());
    c.out.WriteGEDCOMRecord(level + 1, u"_CUTOUT", u"Y");
}

// The own dialect writes a media object's citations under its link, Family Historian under the
// shared object record; the other targets' media links have no place for them.
bool MediaCitationsKept(int target)
{
    return target == TargetRootweave || target == TargetFamilyHistorian;
}

void NoteCitationsLeftOut(WriteContext& c, Row row, const MediaRecord& m)
{
    if (c.writingFile && !m.CiteRows.isEmpty() && !MediaCitationsKept(c.target))
        c.mediaCitationsLeftOut.push_back(row);
}

// The own dialect writes an object that came from an object record as a record of its own,
// with its change date, reference numbers, record number and kept lines, and its links point to
// it; an object written in place (or a cut-out, whose id names its area) stays in place.
bool WrittenAsRecord(const WriteContext& c, const MediaRecord& m)
{
    return c.target == TargetRootweave && c.writingFile && !c.mergeModes() && !m.Id.isEmpty() &&
           !m.Id.view().contains(u'@');
}

void SaveOneMedia(WriteContext& c, int level, Row row)
{
    if (std::find(c.openMedia.begin(), c.openMedia.end(), row) != c.openMedia.end())
        return;
    c.openMedia.push_back(row);
    struct Close {
        std::vector<Row>& open;
        ~Close() { open.pop_back(); }
    } close{c.openMedia};
    const MediaRecord& m = c.t().MediaRecords[row];
    NoteCitationsLeftOut(c, row, m);
    const QString tagRows = LinkTagRows(c, m);
    if (level == 1 && c.flags.mergeAnalysisMode && c.lineMaps)
        c.lineMaps->media.push_back(
            {FileFromPath(m.File), m.Title.toString(), m.Date.toString(), c.out.lineCount() + 1});
    if (c.target == TargetFamilyHistorian) {
        c.out.writePointer(level, u"OBJE", QString(u'O' + QString::number(SharedIdNumber(c, row))));
        if (m.CutOut == u"Y")
            c.out.WriteGEDCOMRecord(level + 1, u"_ASID", QString::number(CutOutOrdinal(c, row)));
    } else if (c.target == TargetGedcom55Embedded) {
        c.out.writePointer(level, u"OBJE",
                           QStringLiteral("BLOBJE_") + QString::number(SharedIdNumber(c, row)));
    } else if (WrittenAsRecord(c, m)) {
        c.out.writePointer(level, u"OBJE", m.Id.view());
        if (size_t(row) < c.mediaLinked.size() && !c.mediaLinked[size_t(row)]) {
            c.mediaLinked[size_t(row)] = true;
            c.mediaByFirstLink.push_back(row);
        }
    } else {
        c.out.WriteGEDCOMRecord(level, u"OBJE");
        SaveMediaBody(c, level, m, tagRows);
    }
    if (!tagRows.isEmpty())
        SaveTags(c, level + 1, tagRows);
    if (c.target == TargetBrannoch && HasArea(m) && !m.CutFile.isEmpty())
        SaveBrannochCutOut(c, level, m);
}

} // namespace

qint32 SharedMediaIdNumber(WriteContext& c, qint32 shared)
{
    if (shared <= 0 || size_t(shared) >= c.sharedMediaIdNumber.size())
        return shared;
    qint32& number = c.sharedMediaIdNumber[size_t(shared)];
    if (number == 0) {
        number = qint32(c.sharedMediaByIdNumber.size());
        c.sharedMediaByIdNumber.push_back(shared);
    }
    return number;
}

QString CheckRelativeGEDPath(const WriteContext& c, const QString& path)
{
    if (c.settings.relativePaths == 1 && !c.exportBaseFolder.isEmpty() &&
        path.startsWith(c.exportBaseFolder))
        return path.mid(c.exportBaseFolder.size());
    return path;
}

QString MediaFormOf(QStringView storedForm, const QString& file)
{
    if (!Trimmed(storedForm).isEmpty())
        return Trimmed(storedForm).toString();
    QStringView name = file;
    const qsizetype scheme = name.indexOf(u"://");
    if (scheme >= 0) {
        // A link: only a path after the host names a file; a query or fragment is no part of it.
        const qsizetype path = name.indexOf(u'/', scheme + 3);
        if (path < 0)
            return {};
        name = name.mid(path);
        for (QChar stop : {u'?', u'#'})
            if (const qsizetype end = name.indexOf(stop); end >= 0)
                name = name.first(end);
    }
    const QString ext = FileExt(FileFromPath(name.toString()));
    constexpr qsizetype LongestExtension = 5;
    if (ext.isEmpty() || ext.size() > LongestExtension)
        return {};
    for (QChar ch : ext)
        if (ch.unicode() >= 0x80 || !ch.isLetterOrNumber())
            return {};
    return ext;
}

void SaveMediaRec(WriteContext& c, Row row)
{
    MediaRecord& m = c.t().MediaRecords[row];
    // A cut-out's id holds "@" and its area; an object written in place has no id.
    if (m.Id.isEmpty() || m.Id.view().contains(u'@') || !ExportMedia(c, row))
        return;
    if (!WrittenAsRecord(c, m) && !m.BackRefs.isEmpty())
        return; // written at its links
    Trap(
        c, "SaveMediaRec", [&] { return Args(row); },
        [&] {
            c.out.writeRecordLine(m.Id.view(), u"OBJE");
            SaveMediaBody(c, 0, m, m.TagRows.view());
            SaveRefns(c, m.RefnRows.view());
            SaveChangeBlock(c, m.ChanRow);
            if (!m.RecordNumber.isEmpty())
                c.out.WriteGEDCOMRecord(1, u"RIN", m.RecordNumber.view());
            if (!m.TagRows.isEmpty())
                SaveTags(c, 1, m.TagRows.view());
        });
}

void SaveMedia(WriteContext& c, int level, QStringView mediaRows)
{
    Trap(
        c, "SaveMedia", [&] { return Args(level, mediaRows); },
        [&] {
            ForEachRow(c.t().MediaRecords, mediaRows, [&](Row r) { SaveOneMedia(c, level, r); });
        });
}

namespace {

// The extension of the file name, as stored; empty without one.
QString FileNameExt(const QString& path)
{
    return FileExt(FileFromPath(path));
}

// The quality of the JPEG copies of embedded pictures.
constexpr int EmbedJpegQuality = 90;
// The BLOB text goes out in CONT lines of this many characters.
constexpr qsizetype BlobLineLength = 64;

// The scale that brings a picture within the longest side limit (0: no limit).
float EmbedScale(int width, int height, int limit)
{
    float scale = 1;
    if (limit > 0 && width > limit)
        scale = float(limit) / float(width);
    if (limit > 0 && height > limit && float(limit) / float(height) < scale)
        scale = float(limit) / float(height);
    return scale;
}

} // namespace

void SaveBlob(WriteContext& c, const MediaFolders& folders, qint32 number, const QString& file)
{
    Trap(
        c, "SaveBlob",
        [&] {
            return QStringList{QString::number(number), file, FileNameExt(file)};
        },
        [&] {
            const QString found = GetMediaLocation(file, folders);
            if (found.isEmpty())
                return;
            if (!HoldsMediaContent(found)) {
                c.notices << c.store.context()
                                 .GuiStr(QStringLiteral("The file %1 of media object %2 was not "
                                                        "embedded: it is not a picture, sound, "
                                                        "video or PDF file."))
                                 .arg(found)
                                 .arg(number);
                return;
            }
            QString form = FileNameExt(file);
            QString name = FileFromPath(found);
            QByteArray bytes;
            bool converted = false;
            Picture picture;
            if (IsImageMedia(found) && picture.load(found)) {
                const float scale =
                    EmbedScale(picture.width(), picture.height(), c.embedPixelLimit);
                const bool convert = scale < 1 || FileNameExt(found) != u"jpg";
                if (convert && (scale >= 1 || picture.scale(scale)) &&
                    picture.toJpeg(bytes, EmbedJpegQuality)) {
                    form = QStringLiteral("jpg");
                    name = FileFromPath(file) + QStringLiteral(".jpg");
                    converted = true;
                }
            }
            if (bytes.isEmpty()) {
                QFile in(found);
                if (!in.open(QIODevice::ReadOnly))
                    throw ProgramError(PermissionDeniedError,
                                       QStringLiteral("The media file %1 cannot be read: %2")
                                           .arg(found, in.errorString()));
                bytes = in.readAll();
            }
            const RunContext& run = c.store.context();
            if (c.progress)
                c.progress->setStep(
                    run.GuiStr(QStringLiteral("Encoding media object")) + u' ' +
                    QString::number(number) + u' ' + run.GuiStr(QStringLiteral("of")) + u' ' +
                    QString::number(qsizetype(c.sharedMediaRows.size()) - 1) +
                    QStringLiteral(" (") +
                    (converted ? run.GuiStr(QStringLiteral("jpg converted")) : form) + u')');
            c.out.WriteGEDCOMRecord(1, u"FORM", form);
            c.out.WriteGEDCOMRecord(1, u"_FILE", name);
            c.out.WriteGEDCOMRecord(1, u"BLOB");
            const QString text = BlobEncode(bytes);
            for (qsizetype at = 0; at < text.size(); at += BlobLineLength)
                c.out.WriteGEDCOMRecord(2, u"CONT", QStringView(text).mid(at, BlobLineLength));
            if (c.progress)
                c.progress->setStep(QString());
        });
}

std::function<void(WriteContext&, qint32, const QString&)>
EmbeddedObjectWriter(MediaFolders folders)
{
    return [folders = std::move(folders)](WriteContext& c, qint32 number, const QString& file) {
        SaveBlob(c, folders, number, file);
    };
}

} // namespace rw
