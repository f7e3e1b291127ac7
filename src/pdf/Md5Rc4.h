// Md5Rc4: the two primitives of the PDF standard security handler, the MD5 digest (RFC 1321)
// and the RC4 stream cipher, with the per-object key of an encrypted document.
#pragma once

#include <QByteArray>

namespace rw::pdf {

// The 16-byte MD5 digest of data.
QByteArray MD5Digest(const QByteArray& data);

// RC4 with the key schedule of the last key kept, since successive strings and streams of one
// object share their key. Encryption and decryption are the same operation.
class RC4Cipher {
public:
    QByteArray crypt(const QByteArray& key, const QByteArray& data);
    void clear() { cachedKey_.clear(); }

private:
    QByteArray cachedKey_;
    unsigned char schedule_[256] = {};
};

// The key of one indirect object: the MD5 of the file key, the object number (three bytes, low
// first) and generation 0, cut to the file key's length plus 5, at most 16 bytes.
QByteArray ObjectKey(const QByteArray& fileKey, int objectNumber);

} // namespace rw::pdf
