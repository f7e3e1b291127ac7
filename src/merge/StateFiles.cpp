/*
 * Saves and restores the state of a merge in two files beside the project: the match rows of the
 * incoming records, and the merged marks of the project records. Both are sequences of values
 * closed by a checksum line, and reading must ask for the values in the order in which writing
 * gave them. A load needs the project in slot 0, and for the match rows the incoming records in
 * slot 1. It fills local tables first and touches the merge only after the checksum has agreed, so
 * a refused file changes nothing.
 */
#include "merge/StateFiles.h"

#include "merge/SlotRecords.h"
#include "platform/FileEncoding.h"
#include "platform/ReplacementFile.h"
#include "store/ProjectFiles.h"
#include "store/ProjectValueLines.h"
#include "store/RecordStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace rw {

namespace {

const QString ChecksumWord = QStringLiteral("RTWV_SUM ");

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Values written, each also fed to the checksum.
class ValueSink {
public:
    explicit ValueSink(ProjectLineWriter& out) : out_(out) {}
    void text(const QString& value)
    {
        out_.write(value);
        feed(u'T', value);
    }
    void number(qint32 value)
    {
        out_.write(value);
        feed(u'N', QString::number(value));
    }
    // Any nonzero flag is written as -1, so the reader can accept just -1 and 0.
    void flag(qint16 value) { number(value ? -1 : 0); }
    // Must be the last call: it covers the values fed so far and is not fed itself.
    void checksum() { out_.write(ChecksumWord + QString::fromLatin1(hash_.result().toHex())); }

private:
    void feed(QChar kind, const QString& value)
    {
        // The kind letter keeps the text "5" apart from the number 5, and the line feed keeps
        // "ab", "c" apart from "a", "bc". The hash runs over the UTF-16 units in memory, not over
        // the bytes of the file, so the file's encoding does not alter it. ValueSource::feed must
        // build exactly the same item, or no saved file would load.
        const QString item = kind + value + u'\n';
        hash_.addData(QByteArrayView(reinterpret_cast<const char*>(item.utf16()),
                                     item.size() * qsizetype(sizeof(char16_t))));
    }
    ProjectLineWriter& out_;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

// Values read, checked and fed to the same checksum.
class ValueSource {
public:
    explicit ValueSource(ProjectLineReader& in) : in_(in) {}
    bool text(QString& value)
    {
        value.clear();
        in_.read(value);
        feed(u'T', value);
        return ok();
    }
    bool number(qint32& value, qint32 min, qint32 max)
    {
        value = 0;
        qint32 read = min - 1;
        in_.read(read);
        feed(u'N', QString::number(read));
        if (!ok() || read < min || read > max) {
            // Stays set, so one value out of range makes every later read fail through ok(), and
            // the checksum test with it.
            bad_ = true;
            return false;
        }
        value = read;
        return true;
    }
    bool number16(qint16& value, qint16 min, qint16 max)
    {
        // The range given must fit 16 bits, or the cast below would change the value. After a
        // failed read the result is 0.
        qint32 wide = 0;
        const bool good = number(wide, min, max);
        value = qint16(wide);
        return good;
    }
    bool flag(qint16& value) { return number16(value, -1, 0); }
    // The checksum line, and nothing after it.
    bool checksumMatches()
    {
        if (!ok())
            return false;
        // Taken before the checksum line is read. That line is not fed, just as it was not when
        // written.
        const QString expected = ChecksumWord + QString::fromLatin1(hash_.result().toHex());
        QString line;
        in_.read(line);
        if (in_.failed() || line != expected)
            return false;
        QString extra;
        // This read is meant to find nothing; a further line after the checksum makes the file
        // invalid.
        in_.read(extra);
        return in_.pastEnd();
    }
    bool ok() const { return !in_.failed() && !bad_; }

private:
    void feed(QChar kind, const QString& value)
    {
        const QString item = kind + value + u'\n';
        hash_.addData(QByteArrayView(reinterpret_cast<const char*>(item.utf16()),
                                     item.size() * qsizetype(sizeof(char16_t))));
    }
    ProjectLineReader& in_;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
    bool bad_ = false;
};

// A candidate list: empty, or items each after CandidateSep; scores as whole numbers.
bool CandidateListsValid(MergeKind kind, const QString& ids, const QString& scores)
{
    // Identifiers and scores are parallel lists, so one cannot be empty without the other. The
    // equal separator counts checked below let CandidatesHeld use one index for both.
    if (ids.isEmpty() != scores.isEmpty())
        return false;
    if (ids.isEmpty())
        return true;
    if (ids.front() != CandidateSep || scores.front() != CandidateSep ||
        ids.count(CandidateSep) != scores.count(CandidateSep))
        return false;
    const QStringList items = scores.split(CandidateSep);
    // Each list starts with a separator, so item 0 of the split is the empty text before it.
    for (qsizetype k = 1; k < items.size(); ++k) {
        const QString& item = items[k];
        // For kinds with years, a score may carry a blank where a minus sign would stand, as in "
        // 85" beside "-1".
        const bool signPosition = HasYears(kind) && item.startsWith(u' ');
        bool number = false;
        const int value = (signPosition ? item.mid(1) : item).toInt(&number);
        // Comparing with the number written out again refuses other spellings of it: "085" reads
        // as 85 but is not "85".
        if (!number || value < -1 || value > 100 || item.trimmed() != QString::number(value))
            return false;
    }
    return true;
}

// The candidates of valid lists, by their rows: a record the project no longer holds is no
// candidate.
std::vector<Candidate> CandidatesHeld(const SlotTables& project, MergeKind kind, const QString& ids,
                                      const QString& scores)
{
    // The lists must have passed CandidateListsValid, since the scores are indexed by the position
    // of the identifier. If the second of three identifiers is no longer found, the first and
    // third keep their own scores.
    std::vector<Candidate> out;
    if (ids.isEmpty())
        return out;
    const QStringList idItems = ids.split(CandidateSep);
    const QStringList scoreItems = scores.split(CandidateSep);
    for (qsizetype k = 1; k < idItems.size(); ++k)
        if (const Row r = FindRecord(project, kind, idItems[k]); r > 0)
            out.push_back({r, scoreItems[k].trimmed().toInt()});
    return out;
}

template <class Write>
StateFileResult WriteStateFileIn(const QString& path, qint16 encoding, Write& write, bool& lost)
{
    StateFileResult result;
    ReplacementFile file(path);
    if (!file.create()) {
        result.message = QStringLiteral("%1 cannot be written: %2")
                             .arg(Shown(path), QString::fromLocal8Bit(std::strerror(file.error())));
        return result;
    }
    ProjectLineWriter out(encoding);
    out.attach(file.handle());
    ValueSink sink(out);
    write(sink);
    sink.checksum();
    lost = out.lostCharacters() > 0;
    // Lost characters give a result that is not ok and has no message. The caller learns of them
    // through lost and writes again, and the unfinished file is dropped before that.
    if (lost) {
        out.abandon();
        file.discard();
        return result;
    }
    // The writer has to finish before the file is committed, and a failed finish skips the commit.
    // The writer's error number, when it has one, is reported ahead of the file's.
    if (!out.finish() || !file.commit()) {
        const int error = out.errorNumber() ? out.errorNumber() : file.error();
        result.message = QStringLiteral("%1 was not written: %2")
                             .arg(Shown(path), QString::fromLocal8Bit(std::strerror(error)));
        return result;
    }
    result.ok = true;
    return result;
}

// The merge's own files are read back by their byte-order mark: where the project's code page
// would lose a letter of an identifier, the file is written in UTF-16LE instead.
template <class Write>
StateFileResult WriteStateFile(const QString& path, qint16 encoding, Write write)
{
    bool lost = false;
    StateFileResult result = WriteStateFileIn(path, encoding, write, lost);
    // Only lost characters lead to a second attempt; a file that cannot be created or written is
    // reported at once. The second attempt calls write again from the beginning, so write must
    // give the same values each time and not use up what it reads.
    if (lost)
        result = WriteStateFileIn(path, qint16(EncodingUtf16LEBom), write, lost);
    return result;
}

StateFileResult Refused(const QString& path, const QString& why)
{
    // The message promises that the merge is unchanged, so a loader may return this only before
    // its first change to data or store.
    return {false, QStringLiteral("The merge file %1 cannot be used: %2. The merge in progress "
                                  "was not changed; cancel it and start a new merge.")
                       .arg(Shown(path), why)};
}

bool OpenStateFile(const QString& path, ProjectLineReader& in, StateFileResult& result)
{
    if (!QFileInfo(path).isFile()) {
        result = Refused(path, QStringLiteral("the file is missing"));
        return false;
    }
    // The encoding is detected from the file itself, because a save may have switched to UTF-16LE
    // whatever the project uses.
    if (!in.open(path, GetFileEncoding(path))) {
        result = Refused(path, QStringLiteral("the file cannot be read"));
        return false;
    }
    return true;
}

qint64 MatchRowCount(const MatchTables& tables)
{
    qint64 rows = 0;
    for (MergeKind kind : MergeKinds)
        rows += tables.count(kind);
    return rows;
}

qint64 ProjectRecordCount(const SlotTables& project)
{
    qint64 rows = 0;
    for (MergeKind kind : MergeKinds)
        rows += RecordCount(project, kind);
    return rows;
}

} // namespace

StateFileResult SaveMergeData(RecordStore& store, const MergeData& data, const QString& projectFile,
                              qint16 encoding, const ProjectProgress& progress)
{
    const SlotTables& project = store.slot(0);
    // The order of values here is the file format: the version line, a count per kind, then the
    // rows. LoadMergeData reads the same sequence, so the two must be changed together.
    return WriteStateFile(MergeComparisonFile(projectFile), encoding, [&](ValueSink& out) {
        RowProgress bar(progress, false, MatchRowCount(data.tables));
        qint64 done = 0;
        out.text(QString::fromLatin1(MergeStateVersionLine));
        for (MergeKind kind : MergeKinds)
            out.number(data.tables.count(kind));
        for (MergeKind kind : MergeKinds)
            for (Row r = 1; r <= data.tables.count(kind); ++r, bar.rowDone(++done)) {
                const MatchRow& row = data.tables.row(kind, r);
                out.flag(row.Done);
                out.flag(row.Applied);
                // The matched record is saved by identifier, not by row number, so that a load can
                // find it wherever it then stands. An empty text means no match.
                out.text(row.ProjectRow > 0 ? RecordId(project, kind, row.ProjectRow).toString()
                                            : QString());
                out.number(row.Score);
                out.text(CandidateIdsText(row.Candidates,
                                          [&](Row p) { return RecordId(project, kind, p); }));
                out.text(CandidateScoresText(kind, row.Candidates));
                // Years are present only for some kinds; the reader makes the same test, or it
                // would take the next values for years.
                if (HasYears(kind)) {
                    out.number(row.MergeYear);
                    out.number(row.ProjectYear);
                }
                out.number(row.MatchFlag);
                out.number(row.ConfirmFlag);
                out.number(row.ChoiceMark);
                out.number(row.ShownScore);
            }
    });
}

StateFileResult LoadMergeData(RecordStore& store, MergeData& data, const QString& projectFile,
                              const ProjectProgress& progress)
{
    const QString path = MergeComparisonFile(projectFile);
    StateFileResult result;
    ProjectLineReader reader;
    if (!OpenStateFile(path, reader, result))
        return result;
    ValueSource in(reader);
    const SlotTables& project = store.slot(0);
    const SlotTables& incoming = store.slot(1);
    QString version;
    if (!in.text(version) || version != QString::fromLatin1(MergeStateVersionLine))
        return Refused(path, QStringLiteral("it is not a merge comparison file of this version"));
    MatchTables tables;
    for (MergeKind kind : MergeKinds) {
        qint32 count = 0;
        if (!in.number(count, 0, std::numeric_limits<qint32>::max()))
            return Refused(path, QStringLiteral("its record counts cannot be read"));
        // Rows are tied to incoming records by position alone, so a differing count means that the
        // file describes other data.
        if (count != RecordCount(incoming, kind))
            return Refused(path,
                           QStringLiteral("it counts %1 %2 records where the merge data holds %3")
                               .arg(count)
                               .arg(KindTag(kind))
                               .arg(RecordCount(incoming, kind)));
        tables.resize(kind, count);
    }
    std::vector<std::pair<MergeKind, Row>> reopened;
    RowProgress bar(progress, false, MatchRowCount(tables));
    qint64 done = 0;
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= tables.count(kind); ++r, bar.rowDone(++done)) {
            MatchRow& row = tables.row(kind, r);
            QString id, candidateIds, candidateScores;
            // The chain stops at the first bad value, and the row is then refused as a whole.
            bool good = in.flag(row.Done) && in.flag(row.Applied) && in.text(id) &&
                        in.number16(row.Score, -1, 100) && in.text(candidateIds) &&
                        in.text(candidateScores);
            if (good && HasYears(kind))
                good = in.number16(row.MergeYear, -32768, 32767) &&
                       in.number16(row.ProjectYear, -32768, 32767);
            qint32 choice = 0;
            good = good && in.number16(row.MatchFlag, -1, 1) &&
                   in.number16(row.ConfirmFlag, -1, 1) && in.number(choice, NoValue, 1) &&
                   (choice == NoValue || choice == 1) && in.number16(row.ShownScore, -1, 100) &&
                   CandidateListsValid(kind, candidateIds, candidateScores);
            if (!good)
                return Refused(
                    path, QStringLiteral("its %1 row %2 is damaged").arg(KindTag(kind)).arg(r));
            // Candidates and the match are looked up afresh in the project; those not found drop
            // out without making the file invalid.
            row.Candidates = CandidatesHeld(project, kind, candidateIds, candidateScores);
            row.ChoiceMark = choice;
            // An applied row is opened again. Done must be reset before the match is looked up
            // below, because only rows not done get one: with Done -1 and a known identifier, the
            // row regains its project row if Applied is -1, but gets 0 if Applied is 0. The
            // incoming record is only noted here, since its deleted flag lies in the store and the
            // checksum has not yet been tested.
            if (row.Applied) {
                row.Done = 0;
                reopened.emplace_back(kind, r);
            }
            row.ProjectRow = !id.isEmpty() && row.Done == 0 ? FindRecord(project, kind, id) : 0;
        }
    if (!in.checksumMatches())
        return Refused(path, QStringLiteral("its checksum does not agree with its content; the "
                                            "file is damaged or incomplete"));
    // Every check passed: the merge takes the tables.
    data.tables = std::move(tables);
    // The hits are the reverse of ProjectRow, from project row to incoming row, and are not in the
    // file. They are cleared and built again from the rows just taken over; if two incoming rows
    // name the same project row, the later one stays.
    data.marks.clearHits();
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data.tables.count(kind); ++r)
            if (const Row p = data.tables.row(kind, r).ProjectRow; p > 0)
                data.marks.hit(kind, p) = r;
    // Lifts the deleted flag of the reopened records, which has an effect for individuals and
    // families only.
    for (const auto& [kind, r] : reopened)
        SetDeleted(store.slot(1), kind, r, false);
    result.ok = true;
    return result;
}

StateFileResult SaveMergeDoneData(RecordStore& store, const MergeData& data,
                                  const QString& projectFile, qint16 encoding,
                                  const ProjectProgress& progress)
{
    const SlotTables& project = store.slot(0);
    return WriteStateFile(MergeHistoryFile(projectFile), encoding, [&](ValueSink& out) {
        RowProgress bar(progress, false, ProjectRecordCount(project));
        qint64 done = 0;
        // One number per project record, with no identifiers, counts or version line. The position
        // alone says which record a number belongs to, so the file fits only the project as it
        // stood at this save.
        for (MergeKind kind : MergeKinds)
            for (Row p = 1; p <= RecordCount(project, kind); ++p, bar.rowDone(++done))
                out.number(data.marks.mergedOf(kind, p));
    });
}

StateFileResult LoadMergeDoneData(RecordStore& store, MergeData& data, const QString& projectFile,
                                  const ProjectProgress& progress)
{
    const QString path = MergeHistoryFile(projectFile);
    StateFileResult result;
    ProjectLineReader reader;
    if (!OpenStateFile(path, reader, result))
        return result;
    ValueSource in(reader);
    const SlotTables& project = store.slot(0);
    std::vector<std::vector<qint32>> merged;
    RowProgress bar(progress, false, ProjectRecordCount(project));
    qint64 done = 0;
    for (MergeKind kind : MergeKinds) {
        // One element more than there are records, so that rows counted from 1 can index it
        // directly; element 0 stays unused.
        std::vector<qint32>& column = merged.emplace_back(size_t(RecordCount(project, kind)) + 1);
        for (Row p = 1; p <= RecordCount(project, kind); ++p, bar.rowDone(++done))
            if (!in.number(column[size_t(p)], 0, std::numeric_limits<qint32>::max()))
                return Refused(path, QStringLiteral("its %1 value %2 is damaged or missing")
                                         .arg(KindTag(kind))
                                         .arg(p));
    }
    // Also catches a file with more values than the project has records: a number then stands
    // where the checksum line is expected.
    if (!in.checksumMatches())
        return Refused(path, QStringLiteral("it does not agree with the project's records; the "
                                            "file is damaged or belongs to another save"));
    for (size_t k = 0; k < MergeKinds.size(); ++k) {
        // Old marks go first, as only nonzero values are stored below; without this, a record
        // whose saved value is 0 would keep its earlier mark.
        data.marks.clearMerged(MergeKinds[k]);
        for (size_t p = 1; p < merged[k].size(); ++p)
            if (merged[k][p])
                data.marks.merged(MergeKinds[k], Row(p)) = merged[k][p];
    }
    result.ok = true;
    return result;
}

} // namespace rw
