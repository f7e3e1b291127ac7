// MediaRelinks: the relinks of the missing-files window. A relink points every media record that
// uses a library file at the file the user chose, and forgets the cut-out and thumbnail made from
// the old one; the library entry takes the new file's key and moves to its place in the library's
// order (joining the entry of that file when the library has one), so a later search by key finds
// it. Cancel and Stop Cycle put back everything the window changed, the cut-out and thumbnail
// names included.
#pragma once

#include "store/RecordStore.h"

#include <array>
#include <map>
#include <optional>

namespace rw {

class MediaRelinks {
public:
    explicit MediaRelinks(RecordStore& store) : store_(store) {}

    // Relinks the library entry at libRow to path; false, changing nothing, for a row that is
    // no entry or an empty path.
    bool relink(Row libRow, const QString& path);
    // Everything back as it was before the first relink.
    void undoAll();
    bool changed() const { return library_.has_value(); }

private:
    RecordStore& store_;
    std::optional<LibraryTable<MediaLibEntry>> library_; // as it was before the first relink
    std::map<Row, std::array<Text, 3>> media_; // File, CutFile, ThumbFile before the first change
};

} // namespace rw
