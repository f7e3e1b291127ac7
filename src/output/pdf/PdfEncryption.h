// A finished PDF document written anew, encrypted by qpdf (AES, 128 bits) so that viewers that
// honour the restriction only print it. The owner password is new for each document: no two
// share one, and none is kept.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace rw {

// The encrypted document could not be made: qpdf's reason, and the system's error number when
// it was a write of the new file that the system refused (ENOSPC for a full disk), else 0.
class EncryptionFailed : public std::runtime_error {
public:
    EncryptionFailed(const std::string& what, int systemError)
        : std::runtime_error(what), systemError_(systemError)
    {
    }
    int systemError() const { return systemError_; }

private:
    int systemError_ = 0;
};

// Writes the document of file from, encrypted, into the open file to (a descriptor, written
// from where it stands) whose name is toName. Throws EncryptionFailed when the document cannot
// be read or written.
void WriteEncrypted(const QString& from, int to, const QString& toName);

} // namespace rw
