#include "store/IdIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace rw {
namespace {

// The folded form the index compares by: letters folded one UTF-16 unit at a time.
QString Folded(const QString& key)
{
    QString folded = key;
    for (QChar& c : folded)
        c = c.toCaseFolded();
    return folded;
}

// Keys of every shape the index tells apart: numbered ones in both letter cases, leading zeros,
// other prefixes, numbers far beyond the others, keys too long to keep inline, plain texts.
QString RandomKey(std::mt19937& rng)
{
    const int n = int(rng() % 400) + 1;
    switch (rng() % 11) {
    case 0:
        return QStringLiteral("i%1").arg(n);
    case 1:
        return QStringLiteral("I0%1").arg(n);
    case 2:
        return QStringLiteral("F%1").arg(n);
    case 3:
        return QStringLiteral("I%1").arg(900'000'000 + n);
    case 4:
        return QStringLiteral("I%1").arg(qint64(n) * 10'000'000'000);
    case 5:
        return QStringLiteral("LongPrefix-%1").arg(n);
    case 6:
        return QStringLiteral("Place %1, County").arg(n);
    case 7:
        return QStringLiteral("%1\x07").arg(n); // a private note's identifier
    default:
        return QStringLiteral("I%1").arg(n);
    }
}

TEST(IdIndex, RandomInsertsFindsAndRemovalsAgreeWithAReferenceMap)
{
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        IdIndex index;
        if (seed == 2)
            index.reserve(500); // room made before the first key must not change any answer
        std::map<QString, Row> reference;
        for (int step = 0; step < 30000; ++step) {
            const QString key = RandomKey(rng);
            const QString spelled = rng() % 2 ? key.toUpper() : key;
            const auto it = reference.find(Folded(key));
            const Row expected = it == reference.end() ? 0 : it->second;
            switch (rng() % 4) {
            case 0:
                ASSERT_EQ(index.remove(spelled), expected != 0) << spelled.toStdString();
                reference.erase(Folded(key));
                break;
            case 1:
                ASSERT_EQ(index.find(spelled), expected) << spelled.toStdString();
                break;
            default: {
                const Row row = Row(rng() % 100000) + 1;
                ASSERT_EQ(index.insert(spelled, row), expected == 0) << spelled.toStdString();
                reference.emplace(Folded(key), row);
            }
            }
            ASSERT_EQ(index.size(), qsizetype(reference.size()));
        }
        for (const auto& [key, row] : reference)
            EXPECT_EQ(index.find(key), row) << key.toStdString();
        index.clear();
        EXPECT_EQ(index.size(), 0);
        EXPECT_EQ(index.find(u"I1"), 0);
    }
}

TEST(IdIndex, TellsNumberedIdentifiersApartOnlyByTheirLetterCase)
{
    IdIndex index;
    ASSERT_TRUE(index.insert(u"I5", 1));
    EXPECT_FALSE(index.insert(u"i5", 2)) << "the same identifier in other letters";
    EXPECT_TRUE(index.insert(u"I05", 3)) << "a leading zero makes another identifier";
    EXPECT_TRUE(index.insert(u"I50", 4));
    EXPECT_TRUE(index.insert(u"5", 5));
    EXPECT_TRUE(index.insert(u"XI5", 6));
    EXPECT_TRUE(index.insert(u"I", 7));
    EXPECT_EQ(index.find(u"i5"), 1);
    EXPECT_EQ(index.find(u"I05"), 3);
    EXPECT_EQ(index.find(u"i50"), 4);
    EXPECT_EQ(index.find(u"5"), 5);
    EXPECT_EQ(index.find(u"xi5"), 6);
    EXPECT_EQ(index.find(u"i"), 7);
    EXPECT_EQ(index.find(u"I6"), 0);

    // Numbered with a mark after the number, as private notes are.
    IdIndex marked;
    ASSERT_TRUE(marked.insert(u"12\x07", 1));
    EXPECT_TRUE(marked.insert(u"12", 2));
    EXPECT_TRUE(marked.insert(u"012\x07", 3));
    EXPECT_TRUE(marked.insert(u"12\x07\x07", 4));
    EXPECT_FALSE(marked.insert(u"12\x07", 5));
    EXPECT_EQ(marked.find(u"12\x07"), 1);
    EXPECT_EQ(marked.find(u"12"), 2);
    EXPECT_EQ(marked.find(u"012\x07"), 3);
    EXPECT_EQ(marked.find(u"12\x07\x07"), 4);
    EXPECT_EQ(marked.find(u"13\x07"), 0);

    // A letter outside ASCII that folds to an ASCII one (the Kelvin sign folds to "k").
    IdIndex kelvin;
    ASSERT_TRUE(kelvin.insert(u"K12", 8));
    EXPECT_EQ(kelvin.find(u"\u212A12"), 8);
    EXPECT_FALSE(kelvin.insert(u"\u212A12", 9));
    EXPECT_TRUE(kelvin.remove(u"k12"));
    EXPECT_EQ(kelvin.find(u"K12"), 0);
}

TEST(IdIndex, AKeyEnteredBeforeItsNumberFitsIsStillFoundAndRefusedTwice)
{
    // A number far beyond the others is kept apart; once the others reach it, the same
    // identifier must still be found, refused and removed.
    IdIndex index;
    ASSERT_TRUE(index.insert(u"I1", 1));
    ASSERT_TRUE(index.insert(u"I5000", 2));
    for (Row n = 2; n <= 6000; ++n) {
        if (n != 5000) {
            ASSERT_TRUE(index.insert(QStringLiteral("I%1").arg(n), n + 10));
        }
    }
    EXPECT_EQ(index.find(u"i5000"), 2);
    EXPECT_FALSE(index.insert(u"I5000", 3));
    EXPECT_EQ(index.size(), 6000);
    EXPECT_TRUE(index.remove(u"I5000"));
    EXPECT_EQ(index.find(u"I5000"), 0);
    EXPECT_TRUE(index.insert(u"I5000", 4));
    EXPECT_EQ(index.find(u"I5000"), 4);
    EXPECT_EQ(index.find(u"I6000"), 6010);
    EXPECT_FALSE(index.insert(u"I7", 0)) << "row 0 names no record";
    EXPECT_EQ(index.find(u"I7"), 17);
}

} // namespace
} // namespace rw
