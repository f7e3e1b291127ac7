// The reference lists of persons and families with their event labels, the details a report
// withholds, and the picture list with its labels and tallies, on models made by hand.
#include "../text/TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/citations/CitationFlagging.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationWalk.h"
#include "report/citations/ReportPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace rw {
namespace {

const QString E(EntrySep);
const QString L(ListSep);

std::string Str(const QString& s)
{
    QString shown = s;
    return shown.replace(ListSep, QStringLiteral("~")).toStdString();
}

QString Year(int year)
{
    return QStringLiteral("E0000") + QString::number(year) + QStringLiteral("00N0000000000");
}

// Random picks of a seeded generator.
struct Dice {
    std::mt19937 random;
    int operator()(int n) { return int(random() % unsigned(n)); }
};

class Lists : public ::testing::Test, public testing::TextFixture {
protected:
    Lists()
    {
        options.IncludeNotes = options.IncludeSources = 1;
        bible = model.ReportSourceItems.append();
        model.ReportSourceItems[bible].SourceId = QStringLiteral("S1") + L;
        model.ReportSourceItems[bible].SourceTitle = QStringLiteral("Family Bible");
    }

    // An event of the person's run citing the Bible.
    qint32 cited(qint32 person, qint32 code, int year = 0, const QString& text = QString())
    {
        const qint32 e =
            event(code, year ? Year(year) : QString(), year ? QString::number(year) : QString());
        model.ReportEvents[e].EventSourceRefs = E + QString::number(bible);
        model.ReportEvents[e].EventText = text;
        ReportIndi& p = model.ReportIndis[person];
        if (p.EventCount == 0)
            p.FirstEvent = e;
        ++p.EventCount;
        return e;
    }
    // Every person in one latch and generation, in row order.
    CitationContext& start()
    {
        population.persons.resize(size_t(model.ReportIndis.count()) + 1);
        population.LatchList.resize(2);
        population.LatchList[1].RootIndi = 1;
        population.SortedIndiIndex.clear();
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
            population.persons[size_t(i)].LatchRoot = 1;
            population.SortedIndiIndex.push_back(i);
        }
        population.generationRuns = {{1, 0, {0, model.ReportIndis.count() - 1}}};
        SentenceContext& text = context();
        run_ = std::make_unique<CitationRun>(model);
        citations_ = std::make_unique<CitationContext>(CitationContext{text, *run_, &pictures});
        return *citations_;
    }
    CitationRun& run() { return *run_; }

    // Forty sources besides the Bible, private and library ones, some with long texts, some
    // not cited, some with pictures; the Bible first.
    std::vector<qint32> randomSources(Dice& pick)
    {
        std::vector<qint32> sources{bible};
        for (int k = 0; k < 40; ++k) {
            const qint32 s = model.ReportSourceItems.append();
            ReportSourceItem& item = model.ReportSourceItems[s];
            item.SourceId =
                QStringLiteral("S%1").arg(s) + (k % 2 ? L : QString()); // private or not
            item.SourceTitle = QStringLiteral("Title %1").arg(pick(10));
            if (k % 3 == 0)
                item.SourceText = QStringLiteral("A long\r\ntext\r\nof lines\r\nand more");
            if (k % 7 == 0)
                item.Cited = -1;
            if (k % 5 == 0) {
                item.FirstSourceMedia = model.ReportMediaItems.append();
                model.ReportMediaItems[item.FirstSourceMedia].MediaKind = qint16(k % 2 ? 2 : 0);
                model.ReportMediaItems.append();
                item.SourceMediaCount = 2;
            }
            sources.push_back(s);
        }
        return sources;
    }
    // One to three citations of those sources at random (never the seventh), with pages, and
    // with sources that are not in the data among them.
    static QString randomCitations(Dice& pick, const std::vector<qint32>& sources)
    {
        QString list;
        for (int n = pick(4); n > 0; --n) {
            const int which = pick(48);
            list += E + (which < 41   ? QString::number(sources[size_t(which == 6 ? 7 : which)])
                         : which < 44 ? QStringLiteral("999")
                                      : QStringLiteral("x"));
            if (pick(2))
                list += L + QStringLiteral("P%1").arg(pick(100));
        }
        return list;
    }

    qint32 bible = 0;
    ReportPictureList pictures;

private:
    std::unique_ptr<CitationRun> run_;
    std::unique_ptr<CitationContext> citations_;
};

TEST_F(Lists, EventLabelsNameAndDateTheEvents)
{
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    model.ReportIndis[mary].SourceRefs = E + QString::number(bible) + L + "P1";
    cited(mary, 1, 1850);  // a single birth: no date
    cited(mary, 16, 1920); // cited alike: merged with the birth
    cited(mary, 12, 1870); // residences are always dated
    cited(mary, 12, 1880);
    cited(mary, 99, 1851, QStringLiteral("BIRT") + L); // a second birth
    cited(mary, 6);                                    // BARM of a woman reads as a bat mitzvah
    const qint32 name = cited(mary, 19, 0, QStringLiteral("2"));
    model.ReportEvents[name].Cause = QStringLiteral("Polly");
    cited(mary, 90, 1900); // an association is never dated
    cited(mary, 77);       // a code without a label lists nothing
    CitationContext& ctx = start();
    const QStringList entries = PersonSourceRefStr(ctx, mary).split(EntrySep);
    EXPECT_EQ(entries.join(u"|").toStdString(),
              (QStringList{QStringLiteral("Family Bible, page 1."),
                           QStringLiteral("Family Bible (Birth; Death; Residence in 1870; "
                                          "Residence in 1880; Birth(?) in 1851; Bat Mitzvah; "
                                          "Name: Polly; Association).")})
                  .join(u"|")
                  .toStdString());

    // Principal sources only: the person's own citations.
    options.AllSources = 0;
    EXPECT_EQ(PersonSourceRefStr(ctx, mary), QStringLiteral("Family Bible, page 1."));
    // A person left out, or reported as living, lists nothing.
    options.AllSources = -1;
    model.ReportIndis[mary].Suppressed = -1;
    EXPECT_EQ(PersonSourceRefStr(ctx, mary), QString());
}

// A finished list mends the stops its joined parts leave doubled ("?." and "!.", a stop and four
// blanks) and leaves every other stop and blank as written; labels lose their marks.
TEST_F(Lists, FinishedListsMendOnlyTheDoubledStops)
{
    const struct {
        const char* citations; // the person's own, '|' between entries, '~' between parts
        const char* finished;
    } cases[] = {
        {"", ""},
        {"~P1", "Family Bible, page 1."},
        {"~TPlain", "Family Bible.  \r\nPlain."},
        {"~TWhy?", "Family Bible.  \r\nWhy?"},
        {"~TLook!", "Family Bible.  \r\nLook!"},
        {"~TOne.    Two", "Family Bible.  \r\nOne.  Two."},
        {"~TOne.     Two?", "Family Bible.  \r\nOne.   Two?"},
        {"~TWhy?.", "Family Bible.  \r\nWhy?"},
        {"~TA. B. ?.!", "Family Bible.  \r\nA. B. ?!"},
        {"~TStop.|~P2~TGo?", "Family Bible.  \r\nStop.|Family Bible, page 2.  \r\nGo?"},
    };
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    CitationContext& ctx = start();
    const auto shown = [](QString s) { return s.replace(EntrySep, u'|').toStdString(); };
    for (const auto& c : cases) {
        QString own;
        for (const QString& entry : QString::fromUtf8(c.citations).split(u'|'))
            if (!entry.isEmpty())
                own += E + QString::number(bible) + QString(entry).replace(u'~', ListSep);
        model.ReportIndis[mary].SourceRefs = own;
        EXPECT_EQ(shown(PersonSourceRefStr(ctx, mary)), c.finished) << c.citations;
    }
}

// The numbering pass cites what the writing pass prints: an event's references only where the
// event has a label, over every code, the tags of code 99 and the bar mitzvah by sex.
TEST_F(Lists, TheNumberingPassCitesTheEventsTheWritingPassLabels)
{
    const qint32 diary = model.ReportNoteItems.append();
    model.ReportNoteItems[diary].NoteId = QStringLiteral("N1");
    model.ReportNoteItems[diary].NoteText = QStringLiteral("Kept a diary.");
    model.ReportNoteItems[diary].NoteFlags = 1; // listed in the Notes section, so it is numbered
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const qint32 e = cited(mary, 0);
    model.ReportEvents[e].EventNoteRefs = E + QString::number(diary);

    struct Case {
        qint32 code;
        QString text;
        const char* sex;
    };
    std::vector<Case> cases;
    for (qint32 code = 0; code <= 120; ++code)
        cases.push_back({code, QString(), "F"});
    for (const char* tag : {"CAST", "DSCR", "IDNO", "NATI", "PROP", "RELI", "SSN", "TITL", "WILL",
                            "PROB", "NMR", "EVEN", "BIRT", "DEAT", "NCHI", "XYZ", ""})
        cases.push_back({99, QString::fromUtf8(tag) + L + QStringLiteral("value"), "F"});
    cases.push_back({99, QStringLiteral("a text without a tag"), "F"});
    for (const char* sex : {"F", "M", "U"})
        for (const qint32 code : {6, 7})
            cases.push_back({code, QString(), sex});

    for (const qint16 adjust : {qint16(0), qint16(1)})
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "code " << c.code << " " << Str(c.text) << " sex "
                                              << c.sex << " adjusted " << adjust);
            options.AdjustBarMitzvahBySex = adjust;
            model.ReportEvents[e].EventCode = c.code;
            model.ReportEvents[e].EventText = c.text;
            model.ReportIndis[mary].Sex = QString::fromUtf8(c.sex);
            CitationContext& ctx = start();
            const bool sourcePrinted = !PersonSourceRefStr(ctx, mary).isEmpty();
            const bool notePrinted = !PersonNoteRefStr(ctx, mary).isEmpty();
            run().pass = CitationPass::Numbering;
            EXPECT_TRUE(PersonSourceRefStr(ctx, mary).isEmpty());
            EXPECT_TRUE(PersonNoteRefStr(ctx, mary).isEmpty());
            run().pass = CitationPass::Writing;
            EXPECT_EQ(!run().sources[size_t(bible)].referrers.isEmpty(), sourcePrinted);
            EXPECT_EQ(!run().notes[size_t(diary)].referrers.isEmpty(), notePrinted);
        }

    // By sex, either ceremony reads as the person's own.
    options.AdjustBarMitzvahBySex = 1;
    for (const auto& [sex, code, word] :
         {std::tuple{"M", 7, "(Bar Mitzvah)"}, std::tuple{"F", 6, "(Bat Mitzvah)"},
          std::tuple{"U", 7, "(Bat Mitzvah)"}}) {
        model.ReportEvents[e].EventCode = code;
        model.ReportIndis[mary].Sex = QString::fromUtf8(sex);
        CitationContext& ctx = start();
        EXPECT_TRUE(PersonSourceRefStr(ctx, mary).contains(QString::fromUtf8(word)))
            << sex << " " << code << ": " << Str(PersonSourceRefStr(ctx, mary));
    }
}

TEST_F(Lists, FamilyListsLabelTheirEventsAndAnExcludedChildWithholdsThem)
{
    const qint32 john = person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const qint32 son = person(QStringLiteral("Peter"), QStringLiteral("Smith"));
    const qint32 f = couple(john, mary, {son});
    ReportFam& fam = model.ReportFams[f];
    const auto familyEvent = [&](qint32 code, int year, const char* tag) {
        const qint32 e =
            event(code, year ? Year(year) : QString(), year ? QString::number(year) : QString());
        model.ReportEvents[e].EventSourceRefs =
            E + QString::number(bible) + L + "P" + QString::number(e);
        model.ReportEvents[e].EventTag = QString::fromUtf8(tag);
        return e;
    };
    fam.MarriageEvent = familyEvent(50, 1875, "MARR");
    fam.EndKind = QStringLiteral("D");
    fam.EndEvent = familyEvent(52, 1890, "DIV");
    fam.FirstFamEvent = familyEvent(20, 1880, "CENS");
    fam.FamEventCount = 1;
    CitationContext& ctx = start();
    const QString list = FamilySourceRefStr(ctx, f);
    EXPECT_TRUE(list.contains(QStringLiteral("(Marriage)"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("(Divorce)"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("(Census in 1880)"))) << list.toStdString();

    model.ReportIndis[son].Suppressed = -1;
    EXPECT_TRUE(ExcludeFamilyDetail(ctx.text, f));
    EXPECT_EQ(FamilySourceRefStr(ctx, f), QString());
}

TEST_F(Lists, PicturesAreListedLabelledAndTallied)
{
    const qint32 john = person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const auto media = [&](qint16 kind, const char* file, qint16 cut = 0) {
        const qint32 m = model.ReportMediaItems.append();
        model.ReportMediaItems[m].MediaKind = kind;
        model.ReportMediaItems[m].MediaFile = QString::fromUtf8(file);
        model.ReportMediaItems[m].CutoutState = cut;
        return m;
    };
    ReportIndi& j = model.ReportIndis[john];
    j.FirstMedia = media(0, "john.jpg");
    media(0, "john-cut.jpg", 1);
    media(0, ""); // no file: never a row
    j.MediaCount = 3;
    j.PortraitNo = 1;
    ReportSourceItem& s = model.ReportSourceItems[bible];
    s.FirstSourceMedia = media(0, "bible.jpg");
    media(2, "bible-page.jpg");
    s.SourceMediaCount = 2;
    model.ReportMediaItems[s.FirstSourceMedia].MediaSourceRefs = E + QString::number(bible);
    model.totals.DocumentTotal = 1;
    for (const qint32 p : {john, mary})
        model.ReportIndis[p].SourceRefs = E + QString::number(bible);
    options.IncludeMediaSection = 1;
    options.ExcludeAllCutouts = 1;
    CitationContext& ctx = start();

    // Three citations of a source with a picture and a document.
    FlagIndSources(ctx, john);
    FlagIndSources(ctx, mary);
    FlagIndSources(ctx, john);
    EXPECT_EQ(run().tallies.CitedSourceMediaTotal, 6);
    EXPECT_EQ(run().tallies.MediaTotal, 6);
    EXPECT_EQ(run().tallies.DocumentPictureCount, 3);
    SetSourceRepRefs(ctx);
    EXPECT_EQ(run().sources[size_t(bible)].number, 1);

    BuildReportPictures(model, ctx.text, run(), pictures);
    ASSERT_EQ(pictures.ReportPictureCount(), 3);
    EXPECT_EQ(pictures.rows[1].PictureFile, QStringLiteral("john.jpg"));
    EXPECT_TRUE(pictures.rows[1].PictureIsPrimary);
    EXPECT_EQ(pictures.rows[1].PictureCaption, QStringLiteral("John Smith"));
    EXPECT_EQ(pictures.rows[2].PictureOwnerNumber, -bible);
    EXPECT_EQ(pictures.rows[2].PictureCaption, QStringLiteral("Source 1"));
    EXPECT_EQ(pictures.rows[3].PicturePlateKind, 3);
    CompleteSourcePictures(pictures, run());
    EXPECT_EQ(pictures.rows[2].PictureOwnerNumber, 1);

    // The model has a document, so pictures are labelled by kind; the source's own picture
    // cites it.
    FlagMediaSourcesNotes(ctx, true);
    EXPECT_EQ(run().sources[size_t(bible)].referrers.split(EntrySep).last(), QStringLiteral("P2"));
}

// The persons' citations read ahead side by side flag the sources as flagging each person in
// turn does: the placement that the media tally forces, the numbers, the tallies, over random
// citations of persons, notes and events in a shuffled order with repeats.
TEST_F(Lists, PersonsReadSideBySideAreFlaggedAsInTurn)
{
    Dice pick{std::mt19937(50)};
    const std::vector<qint32> sources = randomSources(pick);
    // The first person alone cites a private source with pictures, before any other picture
    // is tallied: its placement depends on the order.
    const qint32 alone = sources[6];
    const qint32 first = person(QStringLiteral("First"), QStringLiteral("Cited"));
    model.ReportIndis[first].SourceRefs = E + QString::number(alone);
    const qint32 note = model.ReportNoteItems.append();
    model.ReportNoteItems[note].NoteText = QStringLiteral("A note.");
    const auto citations = [&] { return randomCitations(pick, sources); };
    const auto noteCitations = [&] {
        QString list;
        for (int n = pick(3); n > 0; --n)
            list += E + QString::number(note) + L + u'S' + QString::number(pick(5) + 1) +
                    (pick(2) ? L + u'S' + QString::number(pick(5) + 1) : QString());
        return list;
    };
    for (int k = 0; k < 7000; ++k) {
        const qint32 p = person(QStringLiteral("P"), QStringLiteral("Q"));
        ReportIndi& row = model.ReportIndis[p];
        row.SourceRefs = citations();
        row.NoteRefs = noteCitations();
        if (pick(20) == 0)
            row.Suppressed = -1;
        for (int n = pick(3); n > 0; --n) {
            const qint32 e = event(1, QString(), QString());
            model.ReportEvents[e].EventSourceRefs = citations();
            model.ReportEvents[e].EventNoteRefs = noteCitations();
            if (model.ReportIndis[p].EventCount == 0)
                model.ReportIndis[p].FirstEvent = e;
            ++model.ReportIndis[p].EventCount;
        }
    }
    std::vector<qint32> order;
    for (qint32 p = 2; p <= model.ReportIndis.count(); ++p)
        order.push_back(p);
    std::shuffle(order.begin(), order.end(), pick.random);
    for (int k = 0; k < 500; ++k)
        order.push_back(order[size_t(pick(int(order.size())))]);
    order.insert(order.begin(), first);

    const auto flagged = [&](unsigned threads) {
        CitationContext& ctx = start();
        FlagPersonsSources(ctx, order, threads);
        QStringList marks;
        for (size_t s = 1; s < run().sources.size(); ++s)
            marks << QStringLiteral("%1:%2")
                         .arg(run().sources[s].number)
                         .arg(run().sources[s].inSection);
        const CitationTallies& t = run().tallies;
        marks << QStringLiteral("tallies %1 %2 %3, section %4")
                     .arg(t.CitedSourceMediaTotal)
                     .arg(t.MediaTotal)
                     .arg(t.DocumentPictureCount)
                     .arg(run().SourcesSectionNeeded);
        return marks.join(u' ').toStdString();
    };
    for (const qint16 media : {qint16(0), qint16(1)})
        for (const qint16 all : {qint16(0), qint16(-1)})
            for (const qint16 notes : {qint16(0), qint16(1)}) {
                SCOPED_TRACE(::testing::Message()
                             << "media " << media << " all " << all << " notes " << notes);
                options.IncludeMediaSection = media;
                options.AllSources = all;
                options.IncludeNotes = notes;
                const std::string inTurn = flagged(1);
                EXPECT_EQ(flagged(4), inTurn);
                EXPECT_EQ(flagged(0), inTurn);
            }
}

// The numbering pass's persons, their lists read ahead in slices side by side and numbered in
// their order, get the numbers, placements and referrers the persons cited in turn get, with the
// same lines of what was left out: random citations of persons, events and families, notes that
// cite sources, long, private and flagged notes, references to rows not in the data, withheld
// and suppressed persons, over more persons than a slice holds.
TEST_F(Lists, PersonsNumberedFromListsReadAheadAreNumberedAsInTurn)
{
    Dice pick{std::mt19937(51)};
    const std::vector<qint32> sources = randomSources(pick);
    std::vector<qint32> notes;
    for (int k = 0; k < 30; ++k) {
        const qint32 n = model.ReportNoteItems.append();
        ReportNoteItem& note = model.ReportNoteItems[n];
        note.NoteId = QStringLiteral("N%1").arg(n) + (k % 2 ? L : QString());
        note.NoteText = k % 3 ? QStringLiteral("A note.") : QStringLiteral("A long\r\nnote");
        note.NoteFlags = k % 7 == 0 ? 1 : 0;
        notes.push_back(n);
    }
    const auto noteCitations = [&] {
        QString list;
        for (int n = pick(3); n > 0; --n) {
            const int which = pick(33);
            list +=
                E + (which < 30 ? QString::number(notes[size_t(which)]) : QStringLiteral("777"));
            if (pick(2))
                list += L + u'S' + QString::number(sources[size_t(pick(int(sources.size())))]);
        }
        return list;
    };
    const auto citeAtRandom = [&](Text& sourceRefs, Text& noteRefs) {
        sourceRefs = randomCitations(pick, sources);
        noteRefs = noteCitations();
    };
    std::vector<qint32> persons;
    for (int k = 0; k < 6000; ++k) {
        const qint32 p = person(QStringLiteral("P"), QStringLiteral("Q"), k % 2 ? "F" : "M");
        ReportIndi& row = model.ReportIndis[p];
        citeAtRandom(row.SourceRefs, row.NoteRefs);
        if (pick(25) == 0)
            row.Suppressed = -1;
        if (pick(25) == 0)
            row.LivingFlag = 1;
        for (int n = pick(3); n > 0; --n) {
            const qint32 e = event(pick(3) ? 1 : 16, QString(), QString());
            ReportEvent& ev = model.ReportEvents[e];
            citeAtRandom(ev.EventSourceRefs, ev.EventNoteRefs);
            if (model.ReportIndis[p].EventCount == 0)
                model.ReportIndis[p].FirstEvent = e;
            ++model.ReportIndis[p].EventCount;
        }
        persons.push_back(p);
    }
    for (int k = 0; k < 2500; ++k) {
        const qint32 f = family(persons[size_t(pick(6000))], persons[size_t(pick(6000))]);
        ReportFam& fam = model.ReportFams[f];
        citeAtRandom(fam.FamSourceRefs, fam.FamNoteRefs);
        fam.MarriageEvent = event(51, QString(), QString());
        ReportEvent& marriage = model.ReportEvents[fam.MarriageEvent];
        citeAtRandom(marriage.EventSourceRefs, marriage.EventNoteRefs);
    }
    options.ExcludeLivingDetails = 1;

    const auto numbered = [&](unsigned threads) {
        CitationContext& ctx = start();
        run().pass = CitationPass::Numbering;
        NumberPersonsCitations(ctx, persons, LastReportNumber(model), threads);
        QStringList marks;
        for (const std::vector<CitationMark>* table : {&run().sources, &run().notes})
            for (const CitationMark& m : *table)
                marks << QStringLiteral("%1:%2:%3")
                             .arg(m.number)
                             .arg(m.inSection)
                             .arg(QString(m.referrers).replace(EntrySep, u','));
        marks << run().leftOut;
        marks << QStringLiteral("sections %1 %2")
                     .arg(run().SourcesSectionNeeded)
                     .arg(run().NotesSectionNeeded);
        return marks.join(u' ').toStdString();
    };
    for (const qint16 all : {qint16(0), qint16(-1)}) {
        SCOPED_TRACE(::testing::Message() << "all sources " << all);
        options.AllSources = all;
        const std::string inTurn = numbered(1);
        EXPECT_EQ(numbered(4), inTurn);
        EXPECT_EQ(numbered(0), inTurn);
    }
}

} // namespace
} // namespace rw
