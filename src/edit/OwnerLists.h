// The lists of parts that an individual or a family keeps (its citations, its media), named by a
// panel's owner key: the record's letter and row, "I12" or "E7".
#pragma once

#include "store/Records.h"

#include <QString>

#include <optional>

namespace rw {

class RecordEditing;
class RecordStore;

enum class OwnerList { Citations, Media };

// The owner's list; nothing when the key names no individual or family of the active slot.
std::optional<QString> ReadOwnerList(const RecordStore& store, const QString& ownerKey,
                                     OwnerList which);

// `list` becomes the owner's list. False when the key names no individual or family.
bool StoreOwnerList(RecordStore& store, const QString& ownerKey, OwnerList which,
                    const QString& list);

// The notes list of any record that keeps one, named by its owner key ("I12", "D3", "B7"...);
// nothing, or false, when the key names no such record.
std::optional<QString> ReadOwnerNotes(const RecordStore& store, const QString& ownerKey);
bool StoreOwnerNotes(RecordStore& store, const QString& ownerKey, const QString& notes);

// A recorded event's place detail: `row` when the active slot holds it, else a new row (which
// the event dialog's scope withdraws unless OK saves the event). Its notes and its citations.
Row PlaceDetailRow(RecordStore& store, Row row);
void StorePlaceDetailNotes(RecordStore& store, Row row, const QString& notes);
void StorePlaceDetailCitations(RecordStore& store, Row row, const QString& citations);

// The citations dialog's OK from a panel: the list stored, and when the dialog changed the
// citations, the owner marked changed with the sources' reload flag.
void StoreOwnerCitations(RecordEditing& edits, const QString& ownerKey, const QString& list,
                         bool changed);

} // namespace rw
