#include "store/IdIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace rw {
namespace {

using namespace Qt::StringLiterals;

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
    // Each case enters its keys in order, the first one naming how identifiers are numbered.
    // A key is new, another spelling of an earlier one (its index), or never entered.
    constexpr int New = -1, Absent = -2;
    struct Spelling {
        QString key;
        int same;
    };
    const std::vector<std::vector<Spelling>> cases = {
        {{u"I5"_s, New},
         {u"i5"_s, 0},
         {u"I05"_s, New}, // a leading zero makes another identifier
         {u"I50"_s, New},
         {u"5"_s, New},
         {u"XI5"_s, New},
         {u"I"_s, New},
         {u"I6"_s, Absent}},
        // Numbered with a mark after the number, as private notes are.
        {{u"12\x07"_s, New},
         {u"12"_s, New},
         {u"012\x07"_s, New},
         {u"12\x07\x07"_s, New},
         {u"12\x07"_s, 0},
         {u"13\x07"_s, Absent}},
        // A letter outside ASCII that folds to an ASCII one (the Kelvin sign folds to "k").
        {{u"K12"_s, New}, {u"\u212A12"_s, 0}, {u"k12"_s, 0}},
    };
    for (const auto& spellings : cases) {
        IdIndex index;
        for (size_t i = 0; i < spellings.size(); ++i) {
            if (spellings[i].same != Absent) {
                EXPECT_EQ(index.insert(spellings[i].key, Row(i) + 1), spellings[i].same == New)
                    << spellings[i].key.toStdString();
            }
        }
        for (size_t i = 0; i < spellings.size(); ++i) {
            const int same = spellings[i].same;
            const Row row = same == Absent ? 0 : Row(same == New ? i : size_t(same)) + 1;
            EXPECT_EQ(index.find(spellings[i].key), row) << spellings[i].key.toStdString();
        }
    }
    IdIndex kelvin;
    ASSERT_TRUE(kelvin.insert(u"K12", 8));
    EXPECT_TRUE(kelvin.remove(u"\u212A12"));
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
