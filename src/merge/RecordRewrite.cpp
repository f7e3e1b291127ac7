/*
 * Rebuilds one stored record by feeding its GEDCOM text to the tag parser. The text is first
 * folded so that a continued value sits in one piece, the record is emptied down to its
 * identifier, and each piece is split into level, tag and value before it is fed. For the project
 * slot, pointers to incoming records are translated through the match rows on the way, and lines
 * left without a target are dropped and counted. The target slot is active while this runs, and
 * the slot that was active before is restored at the end.
 */
#include "merge/RecordRewrite.h"

#include "gedcom/RecordReplace.h"
#include "merge/Equivalence.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"

#include <QStringList>

namespace rw {

// A value that begins at a line break keeps that break, so an empty first line survives: "1 NOTE",
// CR LF, "abc" gives the tag NOTE and the value CR LF, "abc". A piece without a blank is all
// level. The results are views into piece and last only as long as its text.
void PieceTagValue(QStringView piece, QStringView& level, QStringView& tag, QStringView& value)
{
    const qsizetype blank = piece.indexOf(u' ');
    if (blank < 0) {
        level = piece;
        tag = value = {};
        return;
    }
    level = piece.left(blank);
    const QStringView rest = piece.mid(blank + 1);
    const qsizetype nextBlank = rest.indexOf(u' ');
    const qsizetype lineBreak = rest.indexOf(u"\r\n");
    qsizetype end = rest.size();
    bool byBreak = false;
    if (nextBlank >= 0 && (lineBreak < 0 || nextBlank < lineBreak))
        end = nextBlank;
    else if (lineBreak >= 0) {
        end = lineBreak;
        byBreak = true;
    }
    tag = rest.left(end);
    if (end >= rest.size())
        value = {};
    else
        value = byBreak ? rest.mid(end) : rest.mid(end + 1);
}

QStringList FoldContinuations(const QString& text)
{
    QStringList pieces = text.split(QStringLiteral("\r\n"));
    // Bottom up, so a line has taken in what follows it before it is folded itself: under "1 NOTE
    // ab", the lines "2 CONC cd" and "2 CONT ef" first join as "2 CONC cd", CR LF, "ef", and then
    // give "1 NOTE abcd", CR LF, "ef". Top down, the last line would be added to a piece already
    // emptied.
    for (qsizetype k = pieces.size() - 1; k >= 1; --k) {
        QStringView level, tag, value;
        PieceTagValue(pieces[k], level, tag, value);
        if (tag == u"CONT") {
            pieces[k - 1] += QStringLiteral("\r\n") + value.toString();
            pieces[k].clear();
        } else if (tag == u"CONC") {
            pieces[k - 1] += value.toString();
            pieces[k].clear();
        }
    }
    return pieces;
}

RecordRewriter::RecordRewriter(RecordStore& store, const MergeData& data, bool aliasMode)
    : store_(store), data_(data), aliasMode_(aliasMode), load_(std::make_unique<GedcomLoad>())
{
    SetDefaultImportOpts(load_->options);
    load_->MergeIdPrefix = data.MergeIdPrefix;
    parser_ = std::make_unique<RecordReplacer>(store, *load_);
}

// Defined here because the header only forward-declares the two owned types, and unique_ptr needs
// them complete to delete them.
RecordRewriter::~RecordRewriter() = default;

QString RecordRewriter::translated(QStringView tag, QStringView value) const
{
    const std::optional<MergeKind> kind = PointerTagKind(tag);
    if (!kind) // a link to an incoming media record, which stays out of the project
        return tag == u"OBJE" ? QString() : value.toString();
    const QString id = value.mid(1, value.size() - 2).toString();
    const Row m = FindRecord(store_.slot(1), *kind, id);
    if (m < 1 || m > data_.tables.count(*kind))
        return {};
    const MatchRow& row = data_.tables.row(*kind, m);
    if (!row.LockRef.isEmpty()) {
        // A LockRef may start with the candidate separator, which is not part of the identifier.
        const QString ref = row.LockRef.front() == CandidateSep ? row.LockRef.mid(1) : row.LockRef;
        return u'@' + ref + u'@';
    }
    if (row.ProjectRow < 1 || row.ConfirmFlag < 0 || row.MatchFlag < 0 ||
        row.ProjectRow > RecordCount(store_.slot(0), *kind))
        return {};
    return u'@' + RecordId(store_.slot(0), *kind, row.ProjectRow).toString() + u'@';
}

namespace {

template <class R> void EmptyKeepingId(R& record)
{
    Text id = record.Id;
    record = R{};
    record.Id = id;
}

} // namespace

void RecordRewriter::MergeReplaceRecord(int slot, MergeKind kind, Row row, const QString& text)
{
    const int kept = store_.ActiveSlot();
    store_.setActiveSlot(slot);
    leftOut_ = 0;
    struct Restore {
        RecordStore& store;
        int slot;
        ~Restore() { store.setActiveSlot(slot); }
    } restore{store_, kept};
    parser_->ProcessGEDData(-1, {}, {});
    const QStringList pieces = FoldContinuations(text);
    SlotTables& t = store_.active();
    QString context;
    switch (kind) {
    case MergeKind::Indi:
        EmptyKeepingId(t.IndiRecords[row]);
        context = QStringLiteral("RTWVGEDREC_INDI");
        break;
    case MergeKind::Fam:
        EmptyKeepingId(t.FamRecords[row]);
        context = QStringLiteral("RTWVGEDREC_FAM");
        break;
    case MergeKind::Note: {
        EmptyKeepingId(t.NoteRecords[row]);
        context = QStringLiteral("RTWVGEDREC_NOTE");
        const QString& head = pieces.value(0);
        const qsizetype at = head.indexOf(QStringLiteral(" NOTE "));
        const qsizetype broken = head.indexOf(QStringLiteral(" NOTE\r\n"));
        // The earlier match is the record's own tag; a later " NOTE " belongs to the text. "0 @N1@
        // NOTE abc" adds "abc" to the context. The text has to travel this way because the loop
        // below skips the level 0 line.
        if (at >= 0 && (broken < 0 || at < broken))
            context += u' ' + head.mid(at + 6);
        else if (broken >= 0)
            context += u' ' + head.mid(broken + 5);
        break;
    }
    case MergeKind::Source:
        EmptyKeepingId(t.SourceRecords[row]);
        context = QStringLiteral("RTWVGEDREC_SOUR");
        break;
    case MergeKind::Repo:
        EmptyKeepingId(t.RepoRecords[row]);
        context = QStringLiteral("RTWVGEDREC_REPO");
        break;
    case MergeKind::Subm:
        EmptyKeepingId(t.SubmRecords[row]);
        context = QStringLiteral("RTWVGEDREC_SUBM");
        break;
    }
    parser_->ProcessGEDData(0, context, QString::number(row));
    const QString incomingPointer = QLatin1Char('@') + data_.MergeIdPrefix;
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        QStringView levelText, tag, value;
        PieceTagValue(piece, levelText, tag, value);
        bool number = false;
        const int level = levelText.toInt(&number);
        if (!number || level < 1)
            continue;
        QString fed = value.toString();
        // Only pointers that carry the merge prefix are translated; others already name project
        // records or are kept as they stand.
        if (slot == 0 && !aliasMode_ && IsPointerValue(value) &&
            value.startsWith(incomingPointer)) {
            fed = translated(tag, value);
            if (fed.isEmpty()) {
                ++leftOut_;
                continue;
            }
        }
        parser_->ProcessGEDData(level, tag, fed);
    }
    parser_->ProcessGEDData(0, QStringLiteral("TRLR"), {});
}

} // namespace rw
