// Pieces the GEDCOM record writers share: error trapping, list walks, the closing lines of a
// record (change block, REFN entries, record number) and the pointer tests.
#pragma once

#include "core/ErrorReporter.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/RefLists.h"

#include <QStringList>

namespace rw {

// Reports the exception being handled as "Rtwvappfiles:<procedure> (<arguments>)".
void ReportWriteError(WriteContext& c, const char* procedure, const QStringList& arguments);

// Runs work; an error is reported under the procedure's name with the arguments args() gives
// (built only when an error came).
template <class Args, class Work>
void Trap(WriteContext& c, const char* procedure, Args&& args, Work&& work)
{
    try {
        work();
    } catch (...) {
        ReportWriteError(c, procedure, args());
    }
}

// The arguments of a location text.
inline QStringList Args(Row row)
{
    return {QString::number(row)};
}
inline QStringList Args(int level, QStringView list)
{
    return {QString::number(level), list.toString()};
}

// Calls f(row) for every row of a row list; entries that name no row of the table are passed
// over.
template <class Table, class F> void ForEachRow(const Table& table, QStringView list, F&& f)
{
    ForEachListedRow(list, table.count(), std::forward<F>(f));
}

// Calls f(id) for every non-empty identifier of an identifier list.
template <class F> void ForEachId(QStringView list, F&& f)
{
    ForEachListEntry(list, [&](QStringView id, int) {
        if (!id.isEmpty())
            f(id);
        return true;
    });
}

// An identifier ending in ListSep: a note or source that belongs to one owner alone.
inline bool IsPrivateId(QStringView id)
{
    return !id.isEmpty() && id.back() == ListSep;
}

// The CHAN block of a change record at level 1.
void SaveChangeBlock(WriteContext& c, Row chanRow);
// The REFN entries of a record at level 1, each with its TYPE.
void SaveRefns(WriteContext& c, QStringView refnRows);
// The record number: an empty one becomes prefix + row for good; then the RIN line.
void SaveRecordNumber(WriteContext& c, Text& recordNumber, QStringView prefix, Row row);

// The closing lines of a level-0 record: REFN entries, the change block, the record number and
// the record's own preserved lines. The merge renderings leave out the record number and the
// preserved lines, and the change block as the record kind says.
struct ClosingLines {
    enum ChangeBlock { WithoutMergeModes, WithoutMergeAnalysis, Always };
    Text& recordNumber;
    QStringView prefix; // of a default record number: "RTWV_I", "RTWV_F" ...
    Row row;
    QStringView refnRows;
    Row chanRow;
    QStringView tagRows;
    ChangeBlock changeBlock;
    bool inlineAfterNumber = false; // the individual's preserved lines may follow its RIN
};
void SaveClosingLines(WriteContext& c, const ClosingLines& closing);

// The individual or family a HUSB, WIFE, CHIL, FAMC, FAMS, ALIA or ASSO line (tag) would point
// to is kept: in the branch, not held back, and, in a file, a record of the project that is not
// deleted. A pointer left out for want of its record is counted in c.missingTargets; a rendering
// shows the pointer as stored.
bool IndiPointerKept(WriteContext& c, QStringView tag, QStringView id);
bool FamPointerKept(WriteContext& c, QStringView tag, QStringView id);
// The submitter a SUBM, ANCI or DESI line would point to has a record in the slot (every export
// writes every submitter record).
bool SubmitterPointerKept(WriteContext& c, QStringView id);

// The combined PLAC value of an address and a place: the address's one-line form, then ", " and
// the place, the place not repeated when the address ends with it.
QString CombinedPlace(QString address, const QString& place);

} // namespace rw
