// UnnamedFile: a file without a name, made in a folder of the caller's choosing: bytes put aside
// on disk while they wait for their reader, or a file written ahead of its turn and given its
// name only then (PlaceUnnamedFile). Nothing of it is left whatever ends the process unless it
// is given a name. Made unnamed where the file system can (O_TMPFILE); elsewhere named and
// removed at once, which leaves it as unnamed but unable to take a name later (PlaceUnnamedFile
// copies its bytes then). One thread writes at a time; what is written may be read back from
// any thread once append() has returned.
#pragma once

#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace rw {

class UnnamedFile {
public:
    // A file in folder, with the permissions mode (less the process's mask) if it is given a
    // name. False, with error() set, when it cannot be made.
    bool create(const QString& folder, unsigned mode = 0600);
    // Appends bytes; returns where they begin, or -1 with error() set.
    qint64 append(const QByteArray& bytes);
    // The size bytes at offset; false with error() set when they cannot be read.
    bool read(qint64 offset, qsizetype size, QByteArray& bytes) const;
    int handle() const { return file_.get(); }
    // Whether it was made without a name, so that PlaceUnnamedFile names it without a copy.
    bool canTakeName() const { return canTakeName_; }
    // The system error of the last step that failed.
    int error() const { return error_; }

private:
    FileDescriptor file_;
    qint64 end_ = 0;
    bool canTakeName_ = false;
    mutable int error_ = 0;
};

// Gives the file the name path, replacing a file of that name; where it cannot take a name, its
// bytes are copied into a file of that name. False, with errno set, when neither can be done.
bool PlaceUnnamedFile(const UnnamedFile& file, const QString& path);

} // namespace rw
