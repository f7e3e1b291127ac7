// Small GEDCOM files for the tests of a merge's last steps, and the decisions a user takes in
// the merge report, made directly on the match tables.
#pragma once

#include "merge/MergeData.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"

#include <QByteArray>

namespace rw::testing {

// A whole GEDCOM file around its records.
inline QByteArray GedcomFile(const char* records)
{
    return QByteArray("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n") + records + "0 TRLR\n";
}

// John and Mary with their son Peter, a note, a source and a repository.
inline const char* const SmithProject = "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n"
                                        "2 DATE 1 JAN 1900\n2 PLAC Leeds\n1 FAMS @F1@\n"
                                        "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 BIRT\n"
                                        "2 DATE 5 MAY 1902\n2 PLAC York\n1 FAMS @F1@\n"
                                        "0 @I3@ INDI\n1 NAME Peter /Smith/\n1 SEX M\n1 BIRT\n"
                                        "2 DATE 3 MAR 1930\n2 PLAC Leeds\n1 FAMC @F1@\n"
                                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                                        "1 MARR\n2 DATE 1925\n"
                                        "0 @N1@ NOTE Kept\tin the\n1 CONT family bible\n"
                                        "0 @S1@ SOUR\n1 TITL Parish register of Leeds\n"
                                        "0 @R1@ REPO\n1 NAME Leeds archive\n";

// John once more with a new wife, Susan, where his project family has Mary.
inline const char* const SmithWithSusan = "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n"
                                          "2 DATE 1 JAN 1900\n2 PLAC Leeds\n1 FAMS @F1@\n"
                                          "0 @I9@ INDI\n1 NAME Susan /Green/\n1 SEX F\n1 BIRT\n"
                                          "2 DATE 1905\n1 FAMS @F1@\n"
                                          "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I9@\n1 MARR\n"
                                          "2 DATE 1930\n";

inline Row IncomingRow(RecordStore& store, const MergeData& data, MergeKind kind, const char* id)
{
    return FindRecord(store.slot(1), kind, data.MergeIdPrefix + QString::fromLatin1(id));
}

// The user matched incoming record id to project record pid and confirmed the pair.
inline void MatchConfirmed(RecordStore& store, MergeData& data, MergeKind kind, const char* id,
                           const char* pid, qint16 score)
{
    const Row in = IncomingRow(store, data, kind, id);
    MatchRow& row = data.tables.row(kind, in);
    row.ProjectRow = FindRecord(store.slot(0), kind, QString::fromLatin1(pid));
    row.Score = row.ShownScore = score;
    row.MatchFlag = 1;
    row.ConfirmFlag = 1;
    data.marks.hit(kind, row.ProjectRow) = in;
}

// The user took incoming record id as nobody of the project and confirmed it as new.
inline void ConfirmedAsNew(RecordStore& store, MergeData& data, MergeKind kind, const char* id)
{
    MatchRow& row = data.tables.row(kind, IncomingRow(store, data, kind, id));
    if (row.ProjectRow > 0)
        data.marks.hit(kind, row.ProjectRow) = 0;
    row.ProjectRow = 0;
    row.Score = row.ShownScore = 0;
    row.MatchFlag = 0;
    row.ConfirmFlag = 1;
}

} // namespace rw::testing
