// Back references: the inverse of the forward references of one slot, kept in the referred-to
// records as BackRefEntry texts (a table's letter and a row, "B12" for citation 12). A part names
// its owner in its Owner field; a shared record (note, source, repository, media object, family)
// lists every referrer in BackRefs. Each record type's `Letter` (store/Records.h) names its table:
//   B citation  C citation text  D event  E family  F child link  G spouse link  H association
//   I individual  K submitter  N note  O repository  P repository citation  Q call number
//   R source data  S source event  T source  U media object  V personal name  W place detail
//   X change record  Y user reference number   (A, J and L name no table)
// Which fields refer to which records, and which of them their targets list back, is in the
// records' field lists; everything here is derived from them (store/References.h).
#pragma once

#include "store/Records.h"

namespace rw {

class RecordStore;

// The letters of the records a user opens, as ConvertRefToTarget gives them.
namespace TargetLetter {
inline constexpr char16_t Individual = u'I';
inline constexpr char16_t Family = u'F';
inline constexpr char16_t IndividualEvent = u'E';
inline constexpr char16_t FamilyEvent = u'e';
inline constexpr char16_t Submitter = u'B';
inline constexpr char16_t Note = u'N';
inline constexpr char16_t Repository = u'R';
inline constexpr char16_t Source = u'S';
inline constexpr char16_t RecordedEventSource = u's'; // a source reached through a recorded event
inline constexpr char16_t Media = u'M';
inline constexpr char16_t Place = u'P';
} // namespace TargetLetter

// Whether the back-reference walk runs on several threads: when the slot is large enough for
// them to pay, never, or always (which tests use on small slots).
enum class WalkThreads { BySize, One, Many };

// Appends to the owner fields and back-reference lists of every record of the active slot one
// entry per record that owns or refers to it, counts each media object's uses, and sets the
// owner keys of change records. It appends to what the fields hold, so callers start it on empty
// fields (a change record's owner is replaced). Yields between rows and stops, keeping what it
// built, when the run's processActive is cleared. The result is the same on any number of
// threads.
void InsertBackReferences(RecordStore& store, WalkThreads threads = WalkThreads::BySize);
// Empties every owner field and back-reference list of the active slot, and every use count,
// so that InsertBackReferences builds them again from the records alone.
void ClearBackReferences(RecordStore& store);
// Sets every use count of the active slot from the back-reference list beside it, as the walk
// counts it: one use per entry. A project file gives the lists; the counts follow from them.
void CountUsesFromBackReferences(RecordStore& store);

// True when the record named by referrer y still refers to the record named by target x through
// a reference that x lists back.
bool CheckRefExists(RecordStore& store, QStringView x, QStringView y);
// Follows an entry up to the level-0 record a user would open, as a TargetLetter and a row. Empty
// when the entry leads to no live record; a stale owner entry met on the way is dropped from its
// owner field.
QString ConvertRefToTarget(RecordStore& store, QStringView entry);
// The number of entries of a back-reference list that lead to a live record.
qint32 CountReferences(RecordStore& store, QStringView list);

} // namespace rw
