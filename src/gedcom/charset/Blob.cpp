/*
 * Converts embedded-object data between bytes and text that carries six bits per character, and
 * chooses the cache files for the decoded bytes. BlobDecode and BlobEncode pass whole groups of
 * four characters or three bytes through the small Convert functions and treat a shorter tail
 * separately. In DecodedObjectNames, pathFor or pathForObject cleans a name and claims it;
 * placeDecoded then compares the bytes with what is on disk and may move on to a numbered name.
 * Claimed names are remembered between calls, so objects sharing a folder must go through the same
 * instance to be kept apart.
 */
#include "gedcom/charset/Blob.h"

#include "core/ProgramError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

namespace {

// The alphabet, indexed by value.
constexpr std::array<char, 64> EncodeTable = [] {
    // The values run on without gaps: "." is 0, "0" is 2, "A" is 12, "a" is 38 and "z" is 63,
    // which fills the 64 places.
    std::array<char, 64> table{};
    int value = 0;
    for (char c = '.'; c <= '9'; ++c) // ".", "/" and the digits
        table[value++] = c;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[value++] = c;
    for (char c = 'a'; c <= 'z'; ++c)
        table[value++] = c;
    return table;
}();

// The value of each character code 0-128; characters outside the alphabet count as 0.
constexpr int DecodeTableSize = 129;
constexpr std::array<std::uint8_t, DecodeTableSize> DecodeTable = [] {
    std::array<std::uint8_t, DecodeTableSize> table{};
    for (int value = 0; value < 64; ++value)
        table[std::uint8_t(EncodeTable[value])] = std::uint8_t(value);
    return table;
}();

std::uint8_t valueOf(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // Checked before the lookup, because a code unit can be as high as U+FFFF while the table ends
    // at 128. The position in the message counts from 1.
    if (c >= DecodeTableSize)
        throw ProgramError(InvalidArgumentError,
                           QStringLiteral("The embedded object is damaged: its data holds the "
                                          "character U+%1 at position %2.")
                               .arg(unsigned(c), 4, 16, QLatin1Char('0'))
                               .arg(i + 1));
    return DecodeTable[c];
}

template <std::size_t N> void append(QByteArray& out, const std::array<std::uint8_t, N>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(N));
}

template <std::size_t N> void append(QString& out, const std::array<std::uint8_t, N>& values)
{
    for (std::uint8_t v : values)
        out.append(QLatin1Char(EncodeTable[v]));
}

QString cacheFolder(const QString& projectFolder, QStringView name)
{
    // Without this test an empty project folder would turn into "/" below, and the cache folder
    // would be created at the root of the file system.
    if (projectFolder.trimmed().isEmpty())
        throw ProgramError(InvalidArgumentError, QStringLiteral("No project folder is open."));
    QString folder = QString(projectFolder).replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folder += name;
    folder += u'/';
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw ProgramError(PathNotFoundError, QStringLiteral("The folder %1 cannot be created.")
                                                  .arg(QDir::toNativeSeparators(folder)));
    return folder;
}

} // namespace

// Joins the bytes into 24 bits and cuts them into four values, highest bits first. Bytes 1, 2, 3
// give 0, 16, 8, 3, which BlobEncode writes as ".E61".
std::array<std::uint8_t, 4> Convert3To4(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    const std::uint32_t n = (std::uint32_t(b1) << 16) | (std::uint32_t(b2) << 8) | b3;
    return {std::uint8_t(n >> 18), std::uint8_t((n >> 12) & 63), std::uint8_t((n >> 6) & 63),
            std::uint8_t(n & 63)};
}

std::array<std::uint8_t, 3> Convert2To3(std::uint8_t b1, std::uint8_t b2)
{
    const std::uint32_t n = ((std::uint32_t(b1) << 8) | b2) << 2;
    return {std::uint8_t(n >> 12), std::uint8_t((n >> 6) & 63), std::uint8_t(n & 63)};
}

// Four zero bits fill the byte up to two values: 0xFF gives 63 and 48, and Convert2To1 shifts the
// same four bits out again to get 0xFF.
std::array<std::uint8_t, 2> Convert1To2(std::uint8_t b1)
{
    const std::uint32_t n = std::uint32_t(b1) << 4;
    return {std::uint8_t(n >> 6), std::uint8_t(n & 63)};
}

// The flag reverses both the order of the values and that of the bytes. The values 1, 0, 0, 0 give
// the bytes 4, 0, 0 in normal order and 1, 0, 0 in reverse order.
std::array<std::uint8_t, 3> Convert4To3(const std::array<std::uint8_t, 4>& c, bool blobReverseOrder)
{
    if (blobReverseOrder) {
        const std::uint32_t n = (std::uint32_t(c[3]) << 18) | (std::uint32_t(c[2]) << 12) |
                                (std::uint32_t(c[1]) << 6) | c[0];
        return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16)};
    }
    const std::uint32_t n = (std::uint32_t(c[0]) << 18) | (std::uint32_t(c[1]) << 12) |
                            (std::uint32_t(c[2]) << 6) | c[3];
    return {std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

std::array<std::uint8_t, 2> Convert3To2(std::uint8_t c1, std::uint8_t c2, std::uint8_t c3)
{
    const std::uint32_t n = ((std::uint32_t(c1) << 12) | (std::uint32_t(c2) << 6) | c3) >> 2;
    return {std::uint8_t(n >> 8), std::uint8_t(n)};
}

std::uint8_t Convert2To1(std::uint8_t c1, std::uint8_t c2)
{
    return std::uint8_t(((std::uint32_t(c1) << 6) | c2) >> 4);
}

QByteArray BlobDecode(QStringView text, bool blobReverseOrder)
{
    const qsizetype length = text.size();
    const qsizetype full = length - length % 4;
    QByteArray out;
    out.reserve(length / 4 * 3 + 2);
    for (qsizetype i = 0; i < full; i += 4) {
        append(out, Convert4To3({valueOf(text, i), valueOf(text, i + 1), valueOf(text, i + 2),
                                 valueOf(text, i + 3)},
                                blobReverseOrder));
    }
    // The tail is read highest bits first whatever blobReverseOrder says. A single leftover
    // character has only six bits, too few for a byte, and adds nothing to the result.
    if (length % 4 == 2)
        out.append(char(Convert2To1(valueOf(text, full), valueOf(text, full + 1))));
    else if (length % 4 == 3)
        append(out,
               Convert3To2(valueOf(text, full), valueOf(text, full + 1), valueOf(text, full + 2)));
    return out;
}

// Length of the leading part that valueOf accepts, by the same limit, so BlobDecode can take that
// part without throwing.
qsizetype BlobSoundLength(QStringView blobText)
{
    for (qsizetype i = 0; i < blobText.size(); ++i) {
        if (blobText[i].unicode() >= DecodeTableSize)
            return i;
    }
    return blobText.size();
}

// Writes no padding characters: a tail of one byte becomes two characters and one of two bytes
// becomes three, and BlobDecode tells them apart by the text length modulo 4. Four bytes thus give
// six characters. The groups are in normal order, so they are to be read with blobReverseOrder
// false.
QString BlobEncode(QByteArrayView data)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(data.data());
    const qsizetype length = data.size();
    const qsizetype full = length - length % 3;
    QString out;
    out.reserve((length + 2) / 3 * 4);
    for (qsizetype i = 0; i < full; i += 3)
        append(out, Convert3To4(b[i], b[i + 1], b[i + 2]));
    if (length % 3 == 1)
        append(out, Convert1To2(b[full]));
    else if (length % 3 == 2)
        append(out, Convert2To3(b[full], b[full + 1]));
    return out;
}

void CacheBlobFile(QByteArrayView data, const QString& path)
{
    const WriteResult written = WriteFileAtomically(path, data.toByteArray());
    if (!written)
        throw ProgramError(written.status == WriteResult::DiskFull ? DiskFullError
                                                                   : PermissionDeniedError,
                           written.message);
}

QString SetBlobCachePath(const QString& projectFolder)
{
    return cacheFolder(projectFolder, BlobCacheFolderName);
}

DecodedObjectNames::DecodedObjectNames(const QString& cacheFolder, ExistingFiles existing)
    : folder_(cacheFolder.endsWith(u'/') ? cacheFolder : cacheFolder + u'/'), existing_(existing)
{
}

bool DecodedObjectNames::usable(const QString& candidate) const
{
    // Compared in lower case, since "Foto.jpg" and "foto.JPG" are one file on a file system that
    // ignores case.
    if (taken_.contains(candidate.toLower()))
        return false;
    const QFileInfo file(folder_ + candidate);
    // Must precede the exists() test, which follows links and would report a link with a missing
    // target as a free name.
    if (file.isSymLink())
        return false;
    if (!file.exists())
        return true;
    return existing_ == ExistingFiles::ReuseSame && file.isFile();
}

QString DecodedObjectNames::numbered(const NameParts& parts, int n)
{
    return n < 2 ? parts.stem + parts.extension
                 : parts.stem + QStringLiteral(" (%1)").arg(n) + parts.extension;
}

QString DecodedObjectNames::claim(const QString& candidate, const NameParts& parts,
                                  const QString& wantedName)
{
    const QString path = folder_ + candidate;
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir(folder_).absolutePath())
        throw ProgramError(InvalidArgumentError,
                           QStringLiteral("The file name %1 leaves the folder %2.")
                               .arg(wantedName, QDir::toNativeSeparators(folder_)));
    // The parts are kept with the name so that placeDecoded can go on counting from the original
    // stem, giving "photo (3).jpg" and not a second number behind the first.
    taken_.insert(candidate.toLower());
    parts_.insert(candidate.toLower(), parts);
    return path;
}

QString DecodedObjectNames::pathFor(const QString& wantedName)
{
    // Only the last piece of a path counts, whichever system wrote it.
    const qsizetype cut = std::max(wantedName.lastIndexOf(u'/'), wantedName.lastIndexOf(u'\\'));
    QString name = wantedName.mid(cut + 1);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u":*?\"<>|").contains(c))
            c = u'_';
    }
    // Windows drops dots and spaces at the end of a file name, so the name on disk would differ
    // from the one remembered here.
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    name = name.trimmed();
    if (name.isEmpty() || name.startsWith(u'.')) // nothing left, "..", or a hidden file
        name.prepend(u"object");

    constexpr qsizetype MaxExtension = 16;
    constexpr qsizetype MaxNameBytes = 200; // well inside the 255 bytes of a file name
    const qsizetype dot = name.lastIndexOf(u'.');
    NameParts parts;
    parts.extension = dot > 0 && name.size() - dot <= MaxExtension ? name.mid(dot) : QString();
    parts.stem = name.left(name.size() - parts.extension.size());
    // Only the stem is shortened, so the extension survives. A surrogate pair is removed whole, as
    // half of one is no valid character. The limit leaves room for the counter that numbered adds
    // afterwards.
    while ((parts.stem + parts.extension).toUtf8().size() > MaxNameBytes)
        parts.stem.chop(parts.stem.size() > 1 && parts.stem.back().isLowSurrogate() ? 2 : 1);

    int n = 1;
    while (!usable(numbered(parts, n)))
        ++n;
    return claim(numbered(parts, n), parts, wantedName);
}

// The second value returned is false when the file already holds exactly these bytes. Without
// ReuseSame there is nothing to compare, because usable has turned down names that exist on disk.
DecodedObjectNames::Placement DecodedObjectNames::placeDecoded(const QString& path,
                                                               QByteArrayView data)
{
    if (existing_ != ExistingFiles::ReuseSame)
        return {path, true};
    const auto holdsData = [&data](const QString& file) {
        QFile existing(file);
        // Sizes are compared first, so a file of another length is not read. A file that cannot be
        // opened counts as holding other bytes.
        return existing.size() == data.size() && existing.open(QIODevice::ReadOnly) &&
               existing.readAll() == data;
    };
    const auto isFree = [](const QString& file) {
        const QFileInfo info(file);
        return !info.exists() && !info.isSymLink();
    };
    if (isFree(path))
        return {path, true};
    if (holdsData(path))
        return {path, false};
    // The name holds another object's bytes (another file's object of the same name): the
    // counter goes on, past the names this import gave, to a free file or one of these bytes.
    const QString given = QFileInfo(path).fileName();
    const NameParts parts = parts_.value(given.toLower(), NameParts{given, QString()});
    for (int n = 2;; ++n) {
        const QString candidate = numbered(parts, n);
        if (!usable(candidate))
            continue;
        // Claimed before its content is known, so a name found to hold other bytes is not tried
        // again for later objects.
        const QString next = claim(candidate, parts, given);
        if (isFree(next))
            return {next, true};
        if (holdsData(next))
            return {next, false};
    }
}

QString DecodedObjectNames::pathForObject(QStringView id, QStringView form)
{
    auto piece = [](QStringView text) {
        QString out = text.toString();
        // pathFor keeps only what follows the last separator, so the id "A/12" with the form "jpg"
        // would shrink to "12.jpg"; replaced first, it becomes "A_12.jpg".
        out.replace(u'/', u'_').replace(u'\\', u'_');
        return out;
    };
    QString name = piece(id);
    if (!form.isEmpty())
        name += u'.' + piece(form);
    return pathFor(name);
}

} // namespace rw
