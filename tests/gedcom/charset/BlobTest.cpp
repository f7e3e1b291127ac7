#include "gedcom/charset/Blob.h"

#include "CharsetTestSupport.h"
#include "core/ProgramError.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace rw {
namespace {

using namespace Qt::Literals::StringLiterals;

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

QByteArray randomBytes(std::mt19937& random, int size)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(random());
    return out;
}

TEST(Blob, EncodesAndDecodesGroups)
{
    const struct {
        QByteArray data;
        const char* text;
    } cases[] = {
        {{}, ""},
        {bytes({0, 0, 0}), "...."},
        {bytes({255, 255, 255}), "zzzz"},
        {bytes({65}), "EE"},
        {bytes({65, 66}), "EI6"},
        {bytes({1, 2, 3, 4}), ".E61/."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BlobEncode(c.data), QLatin1String(c.text));
        EXPECT_EQ(BlobDecode(QString::fromLatin1(c.text)), c.data) << c.text;
    }
}

// The BLOB alphabet is base64's in another order: ".", "/", digits, capitals, small letters
// for base64's capitals, small letters, digits, "+", "/". Standard base64 without padding, so
// mapped, must give the same text for any data.
TEST(Blob, NormalOrderIsBase64WithItsAlphabetMapped)
{
    const QByteArray base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QByteArray blob = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::mt19937 random(3);
    for (int size = 0; size < 200; ++size) {
        const QByteArray data = randomBytes(random, size);
        QByteArray expected = data.toBase64(QByteArray::OmitTrailingEquals);
        for (char& c : expected)
            c = blob[base64.indexOf(c)];
        ASSERT_EQ(BlobEncode(data), QString::fromLatin1(expected)) << size;
        ASSERT_EQ(BlobDecode(BlobEncode(data)), data) << size;
    }
}

// Reversed files write each full group least significant value first: decoding such a text
// gives the bytes of each full group in reverse, and the short last group as it is.
TEST(Blob, ReversedOrderDecodesEachFullGroupBackwards)
{
    EXPECT_EQ(BlobDecode(u"/...", true), bytes({1, 0, 0}));
    EXPECT_EQ(BlobDecode(u"/..."), bytes({4, 0, 0}));
    std::mt19937 random(4);
    for (int size = 0; size < 100; ++size) {
        const QByteArray data = randomBytes(random, size);
        QString text = BlobEncode(data);
        QByteArray expected = data;
        const qsizetype fullText = text.size() - text.size() % 4;
        for (qsizetype i = 0; i < fullText; i += 4)
            std::reverse(text.begin() + i, text.begin() + i + 4);
        for (qsizetype i = 0; i + 3 <= size - size % 3; i += 3)
            std::reverse(expected.begin() + i, expected.begin() + i + 3);
        ASSERT_EQ(BlobDecode(text, true), expected) << size;
    }
}

TEST(Blob, DecodesDamagedTextWithoutReadingPastIt)
{
    // A last group of one character is ignored: 4n + 1 characters give 3n bytes.
    EXPECT_EQ(BlobDecode(u"zzzzz"), bytes({255, 255, 255}));
    EXPECT_EQ(BlobDecode(u"z"), QByteArray());
    // A space or a line break counts as the value 0 and shifts what follows.
    EXPECT_EQ(BlobDecode(u"zz zzzzz"), BlobDecode(u"zz.zzzzz"));
    EXPECT_EQ(BlobDecode(u"zz\nz"), bytes({255, 240, 63}));
    // A character beyond the table means the object is damaged.
    try {
        BlobDecode(u"zz\u00E9z");
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), InvalidArgumentError);
        EXPECT_TRUE(e.description().contains(u"position 3")) << e.description().toStdString();
    }
    EXPECT_NO_THROW(BlobDecode(QString(QChar(128))));
}

// The flower picture that the torture test embeds in its one multimedia record: a QuickDraw
// PICT, whose header gives its own size and frame.
TEST(Blob, TortureTestObjectDecodesAndEncodesBack)
{
    RW_NEEDS_TESTDATA();
    const QString file = rw::test::TestdataPath("/torture/TGC551.ged");
    QString text;
    bool inBlob = false;
    for (const QByteArray& line : test::gedcomLines(test::readAll(file))) {
        if (line == "1 BLOB")
            inBlob = true;
        else if (inBlob && line.startsWith("2 CONT "))
            text += QString::fromLatin1(line.mid(7));
        else
            inBlob = false;
    }
    ASSERT_EQ(text.size(), 6 * 64 + 30);
    const QByteArray picture = BlobDecode(text);
    ASSERT_EQ(picture.size(), 103 * 3 + 1);
    EXPECT_EQ((quint8(picture[0]) << 8) | quint8(picture[1]), picture.size()); // picSize
    EXPECT_EQ(picture.mid(2, 8), bytes({0, 0, 0, 0, 0, 12, 0, 12}));           // a 12 x 12 frame
    EXPECT_EQ(picture.mid(10, 4), bytes({0x00, 0x11, 0x02, 0xFF}));            // version 2
    EXPECT_EQ(BlobEncode(picture), text);
}

class BlobCache : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString project() const { return dir.path() + u"/My Project"_s; }
};

TEST_F(BlobCache, FoldersAreMadeInsideTheProjectFolder)
{
    ASSERT_TRUE(QDir().mkpath(project()));
    const QString blobs = SetBlobCachePath(project());
    EXPECT_EQ(blobs, project() + u"/Decoded Object Files/"_s);
    EXPECT_TRUE(QFileInfo(blobs).isDir());
    EXPECT_EQ(SetBlobCachePath(project() + u'/'), blobs); // again: nothing changes
    EXPECT_EQ(SetBlobCachePath(QString(project()).replace(u'/', u'\\')), blobs);

    EXPECT_THROW(SetBlobCachePath(QString()), ProgramError);
    QFile blocker(dir.path() + u"/file"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        SetBlobCachePath(blocker.fileName());
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), PathNotFoundError);
    }
}

TEST_F(BlobCache, CacheFileHoldsExactlyTheBytes)
{
    const QString path = dir.path() + u"/M1.jpg"_s;
    CacheBlobFile(QByteArray(1000, 'x'), path);
    const QByteArray shorter = bytes({0, 1, 2, 255});
    CacheBlobFile(shorter, path);
    EXPECT_EQ(test::readAll(path), shorter);
    CacheBlobFile(QByteArray(), path);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    try {
        CacheBlobFile(shorter, dir.path() + u"/missing/M1.jpg"_s);
        FAIL() << "no error";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), PermissionDeniedError);
    }
}

TEST_F(BlobCache, ObjectNamesStayInsideTheFolderAndNeverCollide)
{
    const QString folder = SetBlobCachePath(dir.path());
    DecodedObjectNames names(folder);
    const struct {
        QString wanted;
        QString file;
    } cases[] = {
        {u"photo.jpg"_s, u"photo.jpg"_s},
        {u"C:\\Pictures\\photo.jpg"_s, u"photo (2).jpg"_s},
        {u"Photo.JPG"_s, u"Photo (3).JPG"_s},
        {u"../../../etc/passwd"_s, u"passwd"_s},
        {u".."_s, u"object"_s},
        {u".jpg"_s, u"object.jpg"_s},
        {u"M1/../x.pict"_s, u"x.pict"_s},
        {u"a\tb:c?.gif"_s, u"a_b_c_.gif"_s},
        {u"trailing. . "_s, u"trailing"_s},
        {u""_s, u"object (2)"_s},
    };
    for (const auto& c : cases) {
        const QString path = names.pathFor(c.wanted);
        EXPECT_EQ(path, folder + c.file) << c.wanted.toStdString();
        EXPECT_EQ(QFileInfo(path).absolutePath() + u'/', folder) << c.wanted.toStdString();
    }
    const QString longName = names.pathFor(QString(300, u'\u00E9') + u".png"_s);
    EXPECT_LE(QFileInfo(longName).fileName().toUtf8().size(), 200);
    EXPECT_TRUE(longName.endsWith(u".png"_s));
}

} // namespace
} // namespace rw
