// PdfFile: the file of one PDF document, written beside its final name and moved over it once
// the document is complete, so that an abandoned or failed run leaves the user's earlier file
// as it was, and a file this run did not create is never deleted.
#pragma once

#include "platform/ReplacementFile.h"

#include <QString>

#include <memory>

namespace rw {

class PdfFile {
public:
    explicit PdfFile(QString finalName) : finalName_(std::move(finalName)) {}

    // Makes the new file; throws OutputLost, with the reason, when it cannot be made.
    void create();
    // Where the back end writes the document.
    QString path() const { return file_ ? file_->path() : QString(); }
    // Its open descriptor, -1 when none is open.
    int handle() const { return file_ ? file_->handle() : -1; }
    // The document is complete: the new file takes the final name. Throws OutputLost when that
    // fails; the earlier file is then as it was.
    void commit();
    // Throws the new file away.
    void discard();
    // The error of a document that could not be written (a full folder, say); systemError is
    // the system's error number of the write that failed, 0 when there was none.
    [[noreturn]] void fail(const QString& why, int systemError = 0);

private:
    QString finalName_;
    std::unique_ptr<ReplacementFile> file_;
};

// Why a document could not be written, from the system's reason for the write that failed
// (errno; 0 when there was none) or else the writer's own words.
QString WriteFailure(int system, const QString& writerSays);

} // namespace rw
