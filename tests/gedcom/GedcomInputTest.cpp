// The GEDCOM input stream over files of many blocks, which a worker thread reads ahead: the same
// lines as the whole text split at once, NUL characters left out wherever they fall, and a load
// that stops early while the worker is still reading.
#include "ReaderTestSupport.h"

#include "gedcom/GedcomInput_p.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

// Individuals of five lines each, CR LF ended, as UTF-8 text of a little over size bytes.
QString People(qsizetype size)
{
    QString text = Ged({"0 HEAD", "1 CHAR UTF-8"});
    for (int i = 1; text.size() < size; ++i)
        text += QStringLiteral("0 @I%1@ INDI\r\n1 NAME Zoë%1 /Ångström/\r\n1 BIRT\r\n2 DATE "
                               "1 JAN 1900\r\n2 PLAC Town %1\r\n")
                    .arg(i);
    return text + Ged({"0 TRLR"});
}

TEST(GedcomInput, ManyBlocksGiveTheLinesOfTheWholeTextWithoutTheirNuls)
{
    ReaderRun run;
    QString text = People(5 * TextChunkBytes);
    // NULs in the first block, read by the taker, and in later ones, read by the worker; two
    // of them in one line.
    for (const qsizetype from :
         {qsizetype(100), 3 * TextChunkBytes, 3 * TextChunkBytes, text.size() - 2000})
        text.insert(text.indexOf(u"NAME ", from) + 5, QChar(0));
    QString clean = text;
    clean.remove(QChar(0));
    const QString path = run.write(text.toUtf8());

    GedcomInput input;
    ASSERT_TRUE(input.open(path, TextEncoding::Utf8));
    QStringList lines;
    for (QStringView line = input.nextLine(); !input.atEnd(); line = input.nextLine())
        lines.append(line.toString());
    EXPECT_FALSE(input.failed());
    const QStringList expected = SplitLines(clean);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], expected[i]) << "line " << i;
    EXPECT_EQ(input.nulLines(), 3); // two of the NULs share a line
    EXPECT_EQ(input.bytesRead(), input.size());
    EXPECT_EQ(input.nextLine(), QStringView(GedcomEndLine));
    EXPECT_EQ(input.nextLine(), QStringView(GedcomEndLine));
}

// Cancels the load once the progress has passed a share of the file.
ProjectProgress CancelPast(RunContext& context, int percent)
{
    ProjectProgress progress;
    progress.progress = [&context, percent](const QString&, qint64 done, qint64 total) {
        if (total > 0 && done * 100 / total >= percent)
            context.flags().processActive = false;
    };
    return progress;
}

TEST(GedcomInput, LoadCancelledWhileTheWorkerReadsAheadLeavesTheSlotEmpty)
{
    ReaderRun run;
    const QString path = run.write(People(6 * TextChunkBytes).toUtf8());
    const ProjectProgress progress = CancelPast(run.context, 30);
    EXPECT_FALSE(run.read(path, nullptr, &progress));
    EXPECT_TRUE(run.refusal.isEmpty());
    EXPECT_EQ(run.slot().IndiRecords.count(), 0);

    ReaderRun whole;
    ASSERT_TRUE(whole.read(path));
    const Row people = whole.slot().IndiRecords.count();
    EXPECT_GT(people, 15000);
    ASSERT_EQ(whole.slot().NameRecords.count(), people);
    EXPECT_EQ(whole.name(people).Given.toString(), QStringLiteral("Zoë%1").arg(people));
    EXPECT_EQ(whole.name(people).Surname.toString(), QString::fromUtf8("Ångström"));
}

} // namespace
} // namespace rw::test
