// A finished PDF document written anew, encrypted by qpdf (AES, 128 bits) so that viewers that
// honour the restriction only print it. The owner password is new for each document: no two
// share one, and none is kept.
#pragma once

#include <QString>

namespace rw {

// Writes the document of file from into file to, encrypted; throws std::exception with qpdf's
// reason when either cannot be read or written.
void WriteEncrypted(const QString& from, const QString& to);

} // namespace rw
