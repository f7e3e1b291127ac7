// Protection: the values of the PDF standard security handler, revisions 2 (40-bit RC4) and 3
// (128-bit RC4), from the permissions, the two passwords and the file identifier.
//
// Permission flags are advisory: a reader that honours them enforces them; the encryption only
// keeps a document without the user password from being read.
#pragma once

#include <QByteArray>

namespace rw::pdf {

enum PermissionFlag : int {
    PermPrint = 4,
    PermModify = 8,
    PermCopy = 16,
    PermAnnotate = 32,
    PermFillForms = 256,
    PermAccessibility = 512,
    PermAssemble = 1024,
    PermPrintHigh = 2048,
    Protect128 = 4096,
};

struct SecurityValues {
    QByteArray fileKey;    // 5 or 16 bytes
    QByteArray ownerEntry; // /O, 32 bytes
    QByteArray userEntry;  // /U, 32 bytes
    int permission = 0;    // /P
    int revision = 2;      // 2 or 3
};

// The 32-byte password padding of the standard security handler.
QByteArray PasswordPadding();

// ownerPwd and userPwd are the passwords' bytes; an owner password must not be empty here
// (the writer puts a random one in its place).
SecurityValues ComputeSecurity(int mode, const QByteArray& ownerPwd, const QByteArray& userPwd,
                               const QByteArray& fileIdentifier);

} // namespace rw::pdf
