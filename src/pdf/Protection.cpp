/*
 * Derives a PDF's encryption key and password entries. The owner password is hashed into a key
 * that encrypts the padded user password; that result, with the permissions and file identifier,
 * is hashed into the file key, which in turn encrypts the user entry. Each step needs the one
 * before, so their order is fixed.
 */
#include "pdf/Protection.h"

#include "pdf/Md5Rc4.h"

namespace rw::pdf {

QByteArray PasswordPadding()
{
    static const unsigned char pad[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41,
                                          0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
                                          0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80,
                                          0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
    return QByteArray(reinterpret_cast<const char*>(pad), 32);
}

namespace {

// A 5-byte password gets the first 27 padding bytes, an empty one becomes the padding itself, and
// bytes past 32 are dropped.
QByteArray Padded(const QByteArray& password)
{
    return (password.left(32) + PasswordPadding()).left(32);
}

QByteArray Md5Repeated(QByteArray digest, int extraRounds, int keyLength)
{
    for (int i = 0; i < extraRounds; ++i)
        digest = MD5Digest(digest.left(keyLength));
    return digest.left(keyLength);
}

// RC4 under the key, then 19 passes with the key's bytes XORed with the pass number.
QByteArray Rc4TwentyPasses(RC4Cipher& rc4, const QByteArray& key, QByteArray data)
{
    data = rc4.crypt(key, data);
    for (int pass = 1; pass <= 19; ++pass) {
        // A fresh copy each pass, so the XORs don't accumulate.
        QByteArray k = key;
        for (auto& c : k)
            c = char(c ^ pass);
        data = rc4.crypt(k, data);
    }
    return data;
}

// Low byte first: -60 gives C4 FF FF FF.
QByteArray PermissionBytes(int p)
{
    QByteArray out(4, '\0');
    for (int k = 0; k < 4; ++k)
        out[k] = char((p >> (8 * k)) & 0xFF);
    return out;
}

} // namespace

SecurityValues ComputeSecurity(int mode, const QByteArray& ownerPwd, const QByteArray& userPwd,
                               const QByteArray& fileIdentifier)
{
    SecurityValues v;
    RC4Cipher rc4;
    const QByteArray u = Padded(userPwd);
    const QByteArray o = Padded(ownerPwd);
    if (mode & Protect128) {
        v.revision = 3;
        // Bits 64, 128 and all from 4096 up come out set: PermPrint alone gives 4 - 3904 = -3900.
        v.permission = (mode & 4095) - 3904;
        const QByteArray ownerKey = Md5Repeated(MD5Digest(o), 50, 16);
        v.ownerEntry = Rc4TwentyPasses(rc4, ownerKey, u);
        v.fileKey = Md5Repeated(
            MD5Digest(u + v.ownerEntry + PermissionBytes(v.permission) + fileIdentifier), 50, 16);
        // The digest fills only 16 bytes; spaces bring the entry to 32.
        v.userEntry =
            Rc4TwentyPasses(rc4, v.fileKey, MD5Digest(PasswordPadding() + fileIdentifier)) +
            QByteArray(16, ' ');
    } else {
        v.revision = 2;
        // The mask drops flags above 255: PermPrint alone gives 196 - 256 = -60.
        v.permission = ((mode - 64) & 255) - 256;
        const QByteArray ownerKey = MD5Digest(o).left(5);
        v.ownerEntry = rc4.crypt(ownerKey, u);
        v.fileKey =
            MD5Digest(u + v.ownerEntry + PermissionBytes(v.permission) + fileIdentifier).left(5);
        v.userEntry = rc4.crypt(v.fileKey, PasswordPadding());
    }
    return v;
}

} // namespace rw::pdf
