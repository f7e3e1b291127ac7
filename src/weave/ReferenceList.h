// ReferenceList: the rows of the References dialog, every record that refers to one note,
// source, repository, submitter, media library entry or place, read from the target's back
// references. Each entry of the list leads, through the parts that own it, to the record a user
// would open; an entry whose record is gone gives no row. A row's key names that record for the
// dialog's actions: a letter and a row of the open project (I individual, F family, E an
// individual's event, e a family's, M media, N note, R repository, S source, s source through
// its recorded events, B submitter) or "SUBMISSION".
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace rw {

class DisplayContext;
class RecordStore;

// The kinds of target, as the openers name them.
namespace ReferenceTarget {
inline constexpr qint16 Note = 6;
inline constexpr qint16 Source = 7;
inline constexpr qint16 MediaEntry = 8;
inline constexpr qint16 Place = 15;
inline constexpr qint16 Repository = 21;
inline constexpr qint16 Submitter = 24;
} // namespace ReferenceTarget

struct ReferenceRow {
    QString kind; // "Individual", "Birth (Citation)", ... in the interface language
    QString name; // the record's name or title, untruncated
    QString key;  // the record the actions open
};

// The rows of a back-reference list (entries each after ListSep), in list order. A submitter's
// list is the one BuildSubmitterRefs makes ("UP1", "US"/"UA"/"UD" and an individual's row).
std::vector<ReferenceRow> ReferenceRows(DisplayContext& d, qint16 targetKind, QStringView backRefs);

// Whether a media target's identifier is a media library entry's key (file name, MediaKeySep,
// folder) rather than a media object's identifier.
bool IsMediaLibraryKey(const QString& id);
// The back-reference list of the shared note, source, repository or media record with the
// identifier, or the referrers of a media library entry by its key; nothing when there is none.
std::optional<QString> TargetBackRefs(const RecordStore& store, qint16 kind, const QString& id);

// The frame caption: "1 reference for Name [id]" or "n references for Name [id]" (the brackets
// only with an id).
QString ReferencesCaption(DisplayContext& d, std::size_t rows, const QString& targetName,
                          const QString& targetId);

// The name a target shows in the caption: a media library entry's key gives its file name.
QString ReferenceTargetName(qint16 targetKind, const QString& displayName);

} // namespace rw
