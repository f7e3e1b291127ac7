#include "store/TextPool.h"
#include "StoreFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace rw {
namespace {

std::uintptr_t ChunkOf(const Text& t)
{
    return reinterpret_cast<std::uintptr_t>(t.view().utf16()) &
           ~(std::uintptr_t(TextPool::ChunkBytes) - 1);
}

// True while the page at `address` is mapped in this process (msync fails on unmapped memory).
bool Mapped(std::uintptr_t address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return msync(reinterpret_cast<void*>(address & ~(page - 1)), page, MS_ASYNC) == 0;
}

QString Numbered(int i)
{
    return QStringLiteral("I%1 Ødegård").arg(i) + QString(i % 37, QChar(u'x'));
}

// What the operations of a text give, written down so that a pooled run and an ordinary run can
// be compared.
QStringList Exercise()
{
    QStringList seen;
    const auto note = [&](const Text& t) {
        seen << (t.isEmpty() ? QStringLiteral("<empty>") : t.toString()) + u'/' +
                    QString::number(t.size());
    };
    Text name = QStringLiteral("Åsa Berg");
    Text latin = "BIRT";
    Text none = QString();
    note(name);
    note(latin);
    note(none);

    Text copy = name;
    name.append(u" (née Lund)"); // a shared block: the copy keeps its text
    note(name);
    note(copy);

    Text alone = u"\x07"
                 "B1";
    alone.append(u"\x07"
                 "B2");         // an unshared block grows
    alone.append(alone.view()); // appending itself copies before the block moves
    note(alone);

    Text assigned;
    assigned = copy;
    Text moved = std::move(assigned);
    assigned = moved; // a moved-from text takes a new value
    assigned = assigned;
    note(assigned);
    note(moved);

    seen << QString::number(copy == Text(QStringLiteral("Åsa Berg"))) +
                QString::number(copy == QStringLiteral("Åsa Berg")) +
                QString::number(latin == "BIRT") + QString::number(latin == name) +
                QString::number(none == Text());

    copy.clear();
    note(copy);
    copy += QStringView(u"again");
    note(copy);
    return seen;
}

TEST(TextPool, PooledTextsBehaveAsOrdinaryOnes)
{
    const QStringList ordinary = Exercise();
    QStringList pooled;
    {
        TextPool pool;
        pooled = Exercise();
    }
    EXPECT_EQ(pooled, ordinary);
    EXPECT_EQ(ordinary.value(3), QStringLiteral("Åsa Berg (née Lund)/19"));
    EXPECT_EQ(ordinary.value(5), QStringLiteral("\x07"
                                                "B1\x07"
                                                "B2\x07"
                                                "B1\x07"
                                                "B2/12"));
    EXPECT_EQ(ordinary.value(8), QStringLiteral("11101"));
}

// What a text's block takes: in a pool, its characters and an eight-byte head, up to the next
// block; otherwise at least its characters and head. Copies share the block and are counted.
TEST(TextPool, ATextTellsTheMemoryOfItsBlockAndHowManyShareIt)
{
    EXPECT_EQ(Text().blockBytes(), 0u);
    EXPECT_EQ(Text().shareCount(), 0);
    const Text ordinary = u"ordinary";
    EXPECT_GE(ordinary.blockBytes(), 8 * sizeof(char16_t) + 8);
    TextPool pool;
    for (const QString& text : {QStringLiteral("M"), QStringLiteral("BIRT"),
                                QStringLiteral("a longer text of a few words")}) {
        SCOPED_TRACE(text.toStdString());
        const Text first = text;
        const Text second = text;
        const Text copy = first;
        EXPECT_EQ(first.blockBytes(), second.blockBytes());
        const size_t room = size_t(text.size()) * sizeof(char16_t) + 8;
        EXPECT_EQ(first.blockBytes(),
                  ((room + TextPool::Granule - 1) & ~(TextPool::Granule - 1)) + TextPool::Guard);
        EXPECT_EQ(static_cast<const char*>(second.block()) -
                      static_cast<const char*>(first.block()),
                  std::ptrdiff_t(first.blockBytes()));
        EXPECT_EQ(copy.block(), first.block());
        EXPECT_EQ(first.shareCount(), 2);
        EXPECT_EQ(second.shareCount(), 1);
    }
}

TEST(TextPool, TextsOfEveryLengthAreCopiedWholeWithAndWithoutAPool)
{
    // Short texts are copied inline in pieces that overlap: every length around those pieces,
    // made new, appended and assigned, with a pool and without.
    QString source;
    for (int i = 0; i < 40; ++i)
        source += QChar(u'a' + i % 26 + (i % 3 == 0 ? 0x400 : 0));
    const auto check = [&] {
        for (qsizetype n = 0; n <= source.size(); ++n) {
            const QStringView wanted = QStringView(source).first(n);
            const Text made(wanted);
            ASSERT_EQ(made.view(), wanted) << n;
            Text grown = u"list";
            grown.append(wanted);
            grown.append(wanted);
            ASSERT_EQ(grown.view(), QStringLiteral("list") + wanted.toString() + wanted.toString())
                << n;
            Text assigned = u"old";
            assigned = made;
            assigned = assigned;
            ASSERT_EQ(assigned.view(), wanted) << n;
        }
    };
    check();
    TextPool pool;
    check();
}

TEST(TextPool, TextsOutliveThePoolAndTheStoreAndTheirChunkGoesWithTheLast)
{
    Text kept;
    std::uintptr_t chunk = 0;
    {
        RunContext ctx;
        auto store = std::make_unique<RecordStore>(ctx);
        TextPool pool;
        for (int i = 1; i <= 100; ++i) {
            IndiRecord& person = store->active().IndiRecords[store->active().IndiRecords.append()];
            person.Id = Numbered(i);
            person.Sex = QStringLiteral("F");
        }
        kept = store->active().IndiRecords[50].Id;
        chunk = ChunkOf(kept);
        EXPECT_EQ(ChunkOf(store->active().IndiRecords[1].Sex), chunk) << "one chunk serves";
        store.reset();
    }
    EXPECT_EQ(kept, Numbered(50));
    EXPECT_TRUE(Mapped(chunk));
    Text copy = kept;
    kept.clear();
    EXPECT_EQ(copy, Numbered(50));
    EXPECT_TRUE(Mapped(chunk));
    copy = Text();
    EXPECT_FALSE(Mapped(chunk)) << "the chunk of the last text goes back to the system";
}

TEST(TextPool, NestedPoolsServeTheInnerOneAndThenTheOuterAgain)
{
    Text outerFirst, inner, outerAfter;
    {
        TextPool outer;
        outerFirst = QStringLiteral("outer");
        {
            TextPool nested;
            inner = QStringLiteral("inner");
        }
        outerAfter = QStringLiteral("after");
        EXPECT_NE(ChunkOf(inner), ChunkOf(outerFirst));
        EXPECT_EQ(ChunkOf(outerAfter), ChunkOf(outerFirst));
        EXPECT_TRUE(Mapped(ChunkOf(inner)));
    }
    const std::uintptr_t innerChunk = ChunkOf(inner);
    EXPECT_EQ(inner, "inner");
    EXPECT_EQ(outerFirst, "outer");
    EXPECT_EQ(outerAfter, "after");
    inner.clear();
    EXPECT_FALSE(Mapped(innerChunk));
    EXPECT_TRUE(Mapped(ChunkOf(outerFirst)));
}

TEST(TextPool, TextsAcrossChunksAndLongerThanAPooledBlock)
{
    std::vector<Text> texts;
    std::set<std::uintptr_t> chunks;
    const QString longText(qsizetype(TextPool::ChunkBytes), QChar(u'L')); // twice a chunk in bytes
    const QString justPooled(qsizetype(TextPool::MaxPooledBytes / 2 - 8), QChar(u'p'));
    Text longOne, largest;
    {
        TextPool pool;
        // Enough texts of changing lengths for several chunks, each filled to its last bytes.
        for (int i = 0; chunks.size() < 4; ++i) {
            texts.emplace_back(Numbered(i));
            chunks.insert(ChunkOf(texts.back()));
        }
        longOne = longText;
        largest = justPooled;
    }
    EXPECT_EQ(longOne.view(), longText);
    EXPECT_EQ(largest.view(), justPooled);
    longOne.append(u"!");
    EXPECT_EQ(longOne.size(), longText.size() + 1);
    for (size_t i = 0; i < texts.size(); i += 2)
        texts[i].clear();
    for (size_t i = 1; i < texts.size(); i += 2)
        ASSERT_EQ(texts[i], Numbered(int(i))) << i;
    largest.clear();
    texts.clear();
    for (std::uintptr_t chunk : chunks)
        EXPECT_FALSE(Mapped(chunk));
}

// Records whose texts and rows are made in the Passing lane and let go in row order give their
// chunks back as they go, while the records made beside them in the Lasting lane stay.
TEST(TextPool, ATableLetGoInOrderGivesBackThePassingLaneWhileTheLastingLaneStays)
{
    RunContext ctx;
    auto store = std::make_unique<RecordStore>(ctx);
    SlotTables& s = store->active();
    const auto nameOf = [](Row i) { return Numbered(i) + QString(300, QChar(u'n')); };
    constexpr Row Persons = 20000; // some 600 bytes a name: several chunks of names
    std::set<std::uintptr_t> passing;
    std::set<std::uintptr_t> lasting;
    {
        TextPool pool;
        for (Row i = 1; i <= Persons; ++i) {
            const Row person = s.IndiRecords.append();
            s.IndiRecords[person].Id = Numbered(i);
            const TextPool::InLane inPassing(TextPool::Passing);
            const Row name = s.NameRecords.append();
            s.NameRecords[name].ImportedName = nameOf(i);
            // A list grows for as long as its record lives: it stays in the Lasting lane.
            s.IndiRecords[person].NameRows.append(QString::number(name));
            passing.insert(ChunkOf(s.NameRecords[name].ImportedName));
            lasting.insert(ChunkOf(s.IndiRecords[person].Id));
            lasting.insert(ChunkOf(s.IndiRecords[person].NameRows));
        }
        EXPECT_EQ(TextPool::useLane(TextPool::Lasting), TextPool::Lasting) << "the scope ended";
    }
    ASSERT_GE(passing.size(), 4u);
    for (std::uintptr_t chunk : passing)
        EXPECT_EQ(lasting.count(chunk), 0u) << "the lanes share no chunk";

    const std::uintptr_t firstNames = ChunkOf(s.NameRecords[1].ImportedName);
    const Row held = s.NameRecords.releaseThrough(Persons / 2);
    EXPECT_GT(held, Persons / 4);
    EXPECT_LE(held, Persons / 2 + 1);
    EXPECT_EQ(s.NameRecords.count(), Persons) << "the count stays";
    EXPECT_EQ(s.NameRecords.releaseThrough(10), held) << "what is released stays released";
    for (Row r = held; r <= Persons; ++r)
        ASSERT_EQ(s.NameRecords[r].ImportedName, nameOf(r)) << r;
    EXPECT_FALSE(Mapped(firstNames)) << "the first names' chunk went back";
    for (Row i = 1; i <= Persons; ++i)
        ASSERT_EQ(s.IndiRecords[i].Id, Numbered(i)) << i;

    EXPECT_EQ(s.NameRecords.releaseThrough(Persons), Persons + 1) << "every row released";
    for (std::uintptr_t chunk : passing)
        EXPECT_FALSE(Mapped(chunk));
    const std::uintptr_t someLasting = *lasting.begin();
    EXPECT_TRUE(Mapped(someLasting));
    store.reset();
    EXPECT_FALSE(Mapped(someLasting));
}

TEST(TextPoolDeathTest, UnderTheSanitizerOverrunsAndFreedBlocksAreCaught)
{
    if (!TextPool::Checked)
        GTEST_SKIP() << "only under AddressSanitizer";
    TextPool pool;
    const Text kept = u"kept"; // holds the chunk
    const char16_t* freed = nullptr;
    {
        const Text gone = u"gone";
        freed = gone.view().utf16();
    }
    const auto read = [](const char16_t* at) { return *static_cast<const volatile char16_t*>(at); };
    EXPECT_DEATH(read(freed), "use-after-poison");
    EXPECT_DEATH(read(kept.view().utf16() + kept.size()), "use-after-poison");
    EXPECT_EQ(read(kept.view().utf16() + kept.size() - 1), u't');
}

} // namespace
} // namespace rw
