// The project reader's scans over whole blocks of bytes: lines and characters that fall on every
// position of a block, in each encoding; the places of values found by slices of a file side by
// side; the reference lists that the loader checks in one pass over their characters; and the
// last good copy that is made while the load runs.
#include "ProjectTestSupport.h"

#include "StoreFixture.h"
#include "platform/SideBySide.h"
#include "store/ProjectLoader.h"
#include "store/ProjectValueLines.h"
#include "support/Temporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <variant>
#include <vector>

namespace rw::testing {
namespace {

using Value = std::variant<QString, qint32>;

// Texts of every length up to 40 with one special character at every position: a character
// beyond ASCII, a line break and a lone line feed (the mark Chr(2) in the file), a literal
// Chr(2), a UTF-16 unit whose bytes hold the line feed byte, and texts ending in a mark-like
// Chr(5) or CR, between numbers and empty runs.
std::vector<Value> ShortLineShapes(bool ansi)
{
    const QString specials[] = {QStringLiteral("é"),
                                QStringLiteral("\r\n"),
                                QStringLiteral("\n"),
                                QStringLiteral("\x02"),
                                ansi ? QStringLiteral("ÿ") : QStringLiteral("\u0A0A"),
                                ansi ? QStringLiteral("\x7F") : QStringLiteral("日")};
    std::vector<Value> values;
    for (int length = 0; length <= 40; ++length) {
        QString plain;
        for (int i = 0; i < length; ++i)
            plain += QChar(u'a' + i % 26);
        values.emplace_back(plain);
        values.emplace_back(qint32(length * 1000 - 20'000));
        for (const QString& special : specials) {
            for (int at = 0; at <= length; ++at)
                values.emplace_back(plain.left(at) + special + plain.mid(at));
        }
        values.emplace_back(QString());
        values.emplace_back(QString());
        values.emplace_back(plain + QStringLiteral(" \t"));
    }
    return values;
}

TEST(ProjectLineScan, EveryShortLineShapeReadsBackInEachEncoding)
{
    for (qint16 code :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        const std::vector<Value> values = ShortLineShapes(code == EncodingAnsiCrLf);
        ProjectLineWriter writer(code);
        writer.openInMemory();
        for (const Value& v : values)
            std::visit([&](const auto& x) { writer.write(x); }, v);
        ASSERT_TRUE(writer.finish());
        ProjectLineReader reader;
        reader.openBytes(writer.bytes(), code);
        for (size_t i = 0; i < values.size(); ++i) {
            if (const auto* number = std::get_if<qint32>(&values[i])) {
                qint32 back = 0;
                reader.read(back);
                ASSERT_EQ(back, *number) << "value " << i << " code " << code;
                continue;
            }
            QString back;
            reader.read(back);
            ASSERT_EQ(back, StorableText(std::get<QString>(values[i])))
                << "value " << i << " code " << code;
        }
        EXPECT_FALSE(reader.failed()) << code;
        EXPECT_EQ(reader.emptyRunCount(), 0) << code;
    }
}

// Lines as another writer may leave them: lone line feeds, a last line without a line end, a
// line feed byte inside UTF-16 units, and a CR that belongs to the text of the line before.
TEST(ProjectLineScan, LinesEndOnlyAtTheirLineFeed)
{
    {
        ProjectLineReader reader;
        reader.openBytes("\xEF\xBB\xBF"
                         "abcdefghijklmnopq\nr\r\n\r\r\nlast",
                         EncodingUtf8Bom);
        QString a, b, c, d;
        reader.read(a), reader.read(b), reader.read(c), reader.read(d);
        EXPECT_EQ(a, "abcdefghijklmnopq");
        EXPECT_EQ(b, "r");
        EXPECT_EQ(c, "\r");
        EXPECT_EQ(d, "last");
        EXPECT_FALSE(reader.failed());
    }
    {
        // U+0A0A and U+010A hold the byte 0A; only the unit 0A 00 ends a line.
        const char16_t text[] = u"\u0A0A\u010Ax\r\nyz\nw";
        QByteArray bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text), qsizetype(sizeof text) - 2);
        bytes.append('\x41'); // half a unit at the end
        ProjectLineReader reader;
        reader.openBytes(bytes, EncodingUtf16LEBom);
        QString a, b, c;
        reader.read(a), reader.read(b), reader.read(c);
        EXPECT_EQ(a, QStringView(u"\u0A0A\u010Ax"));
        EXPECT_EQ(b, "yz");
        EXPECT_EQ(c, QStringLiteral("w") + QChar(QChar::ReplacementCharacter));
        EXPECT_FALSE(reader.failed());
    }
}

// The values of a file as a project lays them out: numbers, texts of many lengths and runs of
// empty values, then `tail` values of an appendix; with `longLine`, a text many slices long
// among the first values, and with `badTail`, a count line that does not read in the appendix.
struct PlacesFile {
    QByteArray bytes;
    qint64 tables = 0; // the values up to the appendix
};

PlacesFile PlacesFileOf(qint16 code, bool longLine, bool badTail)
{
    ProjectLineWriter writer(code);
    writer.openInMemory();
    PlacesFile file;
    for (int i = 0; i < 10; ++i) // a run the pass starts inside
        writer.write(QString());
    for (int i = 0; i < 3000; ++i) {
        writer.write(qint32(i));
        writer.write(QStringLiteral("name %1 ").arg(i).repeated(1 + i % 7));
        for (int e = 0; e < i % 5; ++e)
            writer.write(QString());
        if (longLine && i == 1500)
            writer.write(QStringLiteral("a long note ").repeated(4000));
    }
    file.tables = 10 + 3000 * 2 + 2 * 3000 + (longLine ? 1 : 0);
    for (int i = 0; i < 6000; ++i)
        writer.write(QStringLiteral("tail %1").arg(i));
    EXPECT_TRUE(writer.finish());
    file.bytes = writer.bytes();
    if (badTail) {
        const QByteArray bad = code == EncodingUtf16LEBom ? QByteArray("x\0\x05\0\r\0\n\0", 8)
                                                          : QByteArray("x\x05\r\n");
        file.bytes.append(bad);
    }
    return file;
}

// Where a slice pass finds values, a reader passing over them from the first finds them too: in
// each encoding, with a line longer than many slices (which joins the slice it begins in), and
// with an appendix past the last place that would not read (the pass stops before it).
TEST(ProjectLineScan, ValuePlacesFoundBySlicesAreThoseOfOnePass)
{
    if (SideBySideThreads(2, 0) < 2)
        GTEST_SKIP() << "a pass by slices needs two threads";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.rtwv"));
    struct Case {
        const char* what;
        bool longLine;
        bool badTail;
    };
    for (const Case& c :
         {Case{"plain values", false, false}, Case{"a long line", true, false},
          Case{"an appendix that does not read", false, true}, Case{"both", true, true}}) {
        for (qint16 code :
             {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", encoding " << code);
            const PlacesFile file = PlacesFileOf(code, c.longLine, c.badTail);
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(file.bytes);
            out.close();

            ProjectLineReader onePass;
            ASSERT_TRUE(onePass.open(path, code));
            ASSERT_TRUE(onePass.skipValues(4)); // into the run of empty values
            const ValuePlace from{onePass.offset(), onePass.emptyRunCount()};
            ASSERT_GT(from.emptyRun, 0);
            std::vector<qint64> at;
            for (qint64 v = 0; v < file.tables - 4; v += 97)
                at.push_back(v);
            at.push_back(file.tables - 4); // the tables' end
            std::vector<ValuePlace> expected;
            qint64 done = 0;
            for (const qint64 v : at) {
                ASSERT_TRUE(onePass.skipValues(v - done));
                done = v;
                expected.push_back({onePass.offset(), onePass.emptyRunCount()});
            }

            std::vector<ValuePlace> places;
            ASSERT_TRUE(
                FindValuePlaces(path, code, CodePage(), file.bytes.size(), 512, from, at, places));
            ASSERT_EQ(places.size(), expected.size());
            for (size_t i = 0; i < at.size(); ++i) {
                EXPECT_EQ(places[i].offset, expected[i].offset) << "value " << at[i];
                EXPECT_EQ(places[i].emptyRun, expected[i].emptyRun) << "value " << at[i];
            }
            // A place past the file's last value is not there to be found.
            at.push_back(file.tables + 7000);
            EXPECT_FALSE(
                FindValuePlaces(path, code, CodePage(), file.bytes.size(), 512, from, at, places));
        }
    }
}

TEST(ProjectLineScan, RowAndBackReferenceListsAreCheckedEntryByEntry)
{
    struct Case {
        const char* what;
        QString eventRows; // an individual's row list into 3 events
        QString owner;     // a name's owner, a back-reference list
        bool ok;
    };
    const QString sep = ListSep;
    const Case cases[] = {
        {"plain rows and owners", List({"1", "3"}), List({"I2", "D3"}), true},
        {"empty lists", QString(), QString(), true},
        {"text before the first separator", QStringLiteral("x") + List({"2"}), "junk", true},
        {"empty entries", sep + sep + QStringLiteral("3") + sep, sep + sep + "I1" + sep, true},
        {"a row of ten digits", List({"0000000001"}), List({"I0000000001"}), true},
        {"a row beyond the table", List({"4"}), QString(), false},
        {"row 0", List({"0"}), QString(), false},
        {"a row with a letter", List({"1a"}), QString(), false},
        {"a negative row", List({"-1"}), QString(), false},
        {"a row of eleven digits", List({"00000000001"}), QString(), false},
        {"a row beyond 32 bits", List({"4294967297"}), QString(), false},
        {"an owner beyond its table", QString(), List({"I3"}), false},
        {"an owner of a lower-case kind", QString(), List({"i1"}), false},
        {"an owner without a row", QString(), List({"I"}), false},
        {"an owner of no kind", QString(), List({"11"}), false},
        {"an owner of an unknown kind", QString(), List({"J1"}), false},
        {"an owner whose row has a blank", QString(), List({"I1 "}), false},
    };
    for (const Case& c : cases) {
        RunContext ctx;
        RecordStore store(ctx);
        SlotTables& t = store.active();
        t.IndiRecords.resize(2);
        t.EventRecords.resize(3);
        t.NameRecords.resize(1);
        t.IndiRecords[1].EventRows = c.eventRows;
        t.NameRecords[1].Owner = c.owner;
        EXPECT_EQ(ReferencesInRange(t, true), c.ok) << c.what;
    }
}

// Every kind of reference field, one at a time: row fields and row lists are checked against
// their own table, identifiers and the fields a file does not store are not.
TEST(ProjectLineScan, EachRowReferenceIsCheckedAgainstItsOwnTable)
{
    struct Case {
        const char* what;
        void (*set)(SlotTables&);
        bool ok;
    };
    const Case cases[] = {
        {"an event's place beyond the place details",
         [](SlotTables& t) { t.EventRecords[1].PlaceRow = 2; }, false},
        {"an event's place in range", [](SlotTables& t) { t.EventRecords[1].PlaceRow = 1; }, true},
        {"a negative address row", [](SlotTables& t) { t.RepoRecords[1].AddrRow = -1; }, false},
        {"the header's address beyond the addresses", [](SlotTables& t) { t.Head.CorpAddrRow = 2; },
         false},
        {"a media object's change record beyond the changes",
         [](SlotTables& t) { t.MediaRecords[1].ChanRow = 2; }, false},
        {"preserved lines beyond the tag records",
         [](SlotTables& t) { t.SourceRecords[1].TagRows = List({"2"}); }, false},
        {"call numbers counted in their own table, not the repositories'",
         [](SlotTables& t) { t.RepoCiteRecords[1].CallRows = List({"2"}); }, false},
        {"an unknown family id",
         [](SlotTables& t) { t.EventRecords[1].Rare.edit().FamcId = u"F99"; }, true},
        {"a change record's owner beyond its table",
         [](SlotTables& t) { t.ChanRecords[1].Owner = List({"T2"}); }, false},
        {"a call number's owner, which files do not hold",
         [](SlotTables& t) { t.RepoCallRecords[1].Owner = List({"P9"}); }, true},
    };
    for (const Case& c : cases) {
        RunContext ctx;
        RecordStore store(ctx);
        SlotTables& t = store.active();
        t.forEachTable([](auto& table) { table.resize(1); });
        t.RepoRecords.resize(2);
        c.set(t);
        EXPECT_EQ(ReferencesInRange(t, true), c.ok) << c.what;
    }
}

class LastGoodCopyDuringLoad : public ProjectTest {};

// The copy is written beside the last good copy while the file loads; only a good load puts it
// over the old one, and no load leaves it behind.
TEST_F(LastGoodCopyDuringLoad, OnlyAGoodLoadReplacesTheCopyAndNoneLeavesItsTemporary)
{
    FillStore(store, 21, 5);
    save(EncodingUtf8Bom);
    const QString lastGood = LastGoodCopyFile(state.ProjectFile);
    const QByteArray good = fileBytes(state.ProjectFile);
    {
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded));
    }
    FinishLastGoodCopy(state);
    EXPECT_EQ(fileBytes(lastGood), good);
    EXPECT_EQ(QFileInfo(lastGood).permissions(), QFileInfo(state.ProjectFile).permissions());
    EXPECT_TRUE(TemporariesOf(lastGood).isEmpty());

    shell.answerYesNo = MessageResult::No;
    for (const QByteArray& damaged : {good.left(good.size() - 40), good.left(good.size() / 2)}) {
        writeBytes(state.ProjectFile, damaged);
        RecordStore loaded(ctx);
        EXPECT_FALSE(loadInto(loaded));
        EXPECT_EQ(fileBytes(lastGood), good);
        EXPECT_TRUE(TemporariesOf(lastGood).isEmpty());
    }
}

// A good load returns before its copy has reached the disk, but not before every byte is
// copied: a write over the project in place does not reach the copy, and the next save finds the
// copy in place with nothing left beside it.
TEST_F(LastGoodCopyDuringLoad, AGoodLoadsCopyIsApartAtOnceAndInPlaceBeforeTheNextSave)
{
    FillStore(store, 400, 5);
    save(EncodingUtf16LEBom);
    const QString lastGood = LastGoodCopyFile(state.ProjectFile);
    const QByteArray good = fileBytes(state.ProjectFile);
    for (int round = 0; round < 3; ++round) {
        RecordStore loaded(ctx);
        ASSERT_TRUE(loadInto(loaded));
        writeBytes(state.ProjectFile, QByteArray(good.size(), 'x'));
        save(EncodingUtf16LEBom);
        EXPECT_EQ(fileBytes(lastGood), good);
        EXPECT_TRUE(TemporariesOf(lastGood).isEmpty());
        EXPECT_EQ(fileBytes(state.ProjectFile), good);
    }
}

// The copy goes in steps around the page cache, with the last piece (less than a block) through
// it: every size around a block and a step gives the same bytes and the source's permissions,
// over a longer file as over none.
TEST_F(LastGoodCopyDuringLoad, ACopyHoldsEveryByteWhateverTheSize)
{
    const QString source = dir.filePath("source.bin");
    const QString target = dir.filePath("target.bin");
    writeBytes(target, QByteArray(9 << 20, 'z'));
    for (const qsizetype size :
         {0, 1, 4095, 4096, 4097, (2 << 20) - 1, 2 << 20, (2 << 20) + 1, (5 << 20) + 123}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 4096);
        writeBytes(source, bytes);
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        ASSERT_TRUE(CopyReplacing(source, target)) << size;
        EXPECT_TRUE(fileBytes(target) == bytes) << size;
        EXPECT_EQ(QFileInfo(target).permissions(), QFileInfo(source).permissions()) << size;
        EXPECT_TRUE(TemporariesOf(target).isEmpty()) << size;
    }
}

} // namespace
} // namespace rw::testing
