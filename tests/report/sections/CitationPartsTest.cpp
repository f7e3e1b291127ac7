// The parts of citations on a model made by hand: source descriptions, citation and note
// texts, placement, list merging, plate references, quality wording, the citing-items list,
// font tags and the generation order of the walk.
#include "../text/TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationReferrers.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/citations/CitationWalk.h"
#include "report/citations/FontEmbeds.h"
#include "report/language/GenderAlternatives.h"
#include "report/text/LinkMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <random>

namespace rw {
namespace {

// Held as QString so that a list can open with a separator and go on with + and plain literals or
// numbers.
const QString E(EntrySep);
const QString L(ListSep);
const QString Lab(LabelMarker);

// Makes the control marks readable in expectations and failure messages. Both EntrySep and
// LinkTextMark come out as |, so in "|<S1|Source 1>" the first bar opens the entry and the second
// parts the link's target from its words.
std::string Str(const QString& s)
{
    QString shown = s;
    shown.replace(EntrySep, QStringLiteral("|")).replace(ListSep, QStringLiteral("~"));
    shown.replace(LabelMarker, QStringLiteral("^")).replace(LinkStartMark, QStringLiteral("<"));
    shown.replace(LinkTextMark, QStringLiteral("|")).replace(LinkEndMark, QStringLiteral(">"));
    return shown.toStdString();
}

// A test fills the model with source(), note(), person() or family() first, then calls start() and
// drives the functions through the context it returns. Options and the fields of run() may still
// be changed after that; the tests do so between calls and see the effect at once.
class Citations : public ::testing::Test, public testing::TextFixture {
protected:
    Citations() { options.IncludeNotes = options.IncludeSources = 1; }

    // Returns the row of the new source, which is what citation lists carry. Rows count from 1, so
    // the first source of a test is cited as "1". Without an id the source gets S and its row.
    qint32 source(const QString& title, const QString& id = QString())
    {
        const qint32 s = model.ReportSourceItems.append();
        model.ReportSourceItems[s].SourceId = id.isEmpty() ? QStringLiteral("S%1").arg(s) : id;
        model.ReportSourceItems[s].SourceTitle = title;
        return s;
    }
    // Works as source() does, with ids that start with N. Some tests pass an id ending in ListSep,
    // which is how they make a private note.
    qint32 note(const QString& text, const QString& id = QString())
    {
        const qint32 n = model.ReportNoteItems.append();
        model.ReportNoteItems[n].NoteId = id.isEmpty() ? QStringLiteral("N%1").arg(n) : id;
        model.ReportNoteItems[n].NoteText = text;
        return n;
    }
    // The run over the model as it stands.
    CitationContext& start(ReportOutputKind output = {})
    {
        // One element more than there are persons, because rows start at 1 and element 0 belongs
        // to no person.
        population.persons.resize(size_t(model.ReportIndis.count()) + 1);
        SentenceContext& text = context(output);
        // Everything the run should know must be in the model by now. A second start() replaces
        // both run and context, so a reference kept from an earlier call must not be used
        // afterwards.
        run_ = std::make_unique<CitationRun>(model);
        citations_ = std::make_unique<CitationContext>(CitationContext{text, *run_});
        return *citations_;
    }
    // May be called only after start(), since there is no run before it.
    CitationRun& run() { return *run_; }

private:
    // Declared before the context, so that it is destroyed after it: the context refers to this
    // run.
    std::unique_ptr<CitationRun> run_;
    std::unique_ptr<CitationContext> citations_;
};

TEST_F(Citations, SourceDescriptionsJoinTheirParts)
{
    // Each row pins one joining rule: a final comma of the title goes before the closing quote, a
    // title with its own full stop or question mark gets no second one, the address separator
    // becomes a comma, an address of separators alone adds no repository, and a source with
    // nothing in it is called undetermined.
    struct Case {
        const char* title;
        const char* author;
        const char* publication;
        const char* repository;
        QString address;
        const char* text;
        const char* expected;
    } cases[] = {
        {"Parish Register.", "", "", "", {}, "", "Parish Register."},
        {"Register,", "Smith", "", "", {}, "", "\"Register\" by Smith."},
        {"Register", "Smith", "London", "", {}, "", "\"Register\" by Smith in \"London\"."},
        {"", "", "London", "", {}, "", "Published in \"London\"."},
        {"Register", "", "", "Archive", QStringLiteral("1 Main St") + EntrySep + "Boston", "",
         "Register  (Repository: Archive, 1 Main St, Boston)."},
        {"Register", "", "", "", QString(EntrySep), "", "Register."},
        {"Why?", "", "", "", {}, "", "Why?"},
        {"Register", "", "", "", {}, "Seen!", "Register\r\nSeen!"},
        {"", "", "", "", {}, "", "(undetermined)."},
    };
    for (const Case& c : cases) {
        // Sources are appended in the order of the cases into an empty model, so row s belongs to
        // cases[s - 1] in the loop below.
        const qint32 s = source(QString::fromUtf8(c.title));
        ReportSourceItem& item = model.ReportSourceItems[s];
        item.SourceAuthor = QString::fromUtf8(c.author);
        item.SourcePublication = QString::fromUtf8(c.publication);
        item.SourceRepoName = QString::fromUtf8(c.repository);
        item.SourceRepoPlace = c.address;
        item.SourceText = QString::fromUtf8(c.text);
    }
    // Of the cases, only the one with a publication but neither title nor author prints this
    // phrase; after an author the publication follows a plain "in".
    phrase(Phrase::PUBLISHED_IN, QStringLiteral("Published in"));
    CitationContext& ctx = start();
    for (qint32 s = 1; s <= model.ReportSourceItems.count(); ++s)
        EXPECT_EQ(Str(CreateSourceString(ctx, s)), cases[s - 1].expected) << s;
}

TEST_F(Citations, ACitationIsInlineOrAReferenceByItsPlacement)
{
    const qint32 inlineSource = source(QStringLiteral("Family Bible"), QStringLiteral("S1") + L);
    const qint32 listed = source(QStringLiteral("Census"));
    CitationContext& ctx = start();
    // Placement is set by hand here. The other source keeps the default and is therefore written
    // out where it is cited.
    run().sources[size_t(listed)].inSection = true;
    run().pass = CitationPass::Numbering;
    // Reads "|1~P12|2~P3~Q2" in the signs of Str: each entry is a separator, the row of the source
    // and then its parts, with P for the page and Q for the quality.
    const QString cites = E + QString::number(inlineSource) + L + "P12" + E +
                          QString::number(listed) + L + "P3" + L + "Q2";
    // The numbering pass prints nothing: the reference gives the listed source its number and
    // both record the citing person; a picture owner records nothing.
    EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("7"), cites, QString())), "");
    EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("P3"), E + QString::number(listed),
                                 QStringLiteral("(Birth)"))),
              "");
    // Two citations have been made by now, yet the number is still 1: the first one gives it and
    // the second finds it. The inline source stays at 0, as nothing refers to it by number.
    EXPECT_EQ(run().sources[size_t(listed)].number, 1);
    EXPECT_EQ(run().sources[size_t(inlineSource)].number, 0);
    EXPECT_EQ(Str(run().sources[size_t(listed)].referrers), "|7");
    EXPECT_EQ(Str(run().sources[size_t(inlineSource)].referrers), "|7");

    run().pass = CitationPass::Writing;
    // Both entries come back in list order. The inline one gives the description with its final
    // stop replaced by the page; the listed one gives its number, the page and, after two blanks,
    // the wording of Q2.
    EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("7"), cites, QString())),
              "|Family Bible, page 12.|Source 1, page 3.  Secondary evidence.");
    // A label ends each entry after LabelMarker.
    EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("P3"), E + QString::number(listed),
                                 QStringLiteral("(Birth)"))),
              "|Source 1 ^(Birth).");
    // Person 7 has cited the source again in the writing pass, but the list still holds him once:
    // citing items are collected in the numbering pass.
    EXPECT_EQ(Str(run().sources[size_t(listed)].referrers), "|7");

    // The page part is left out under SOPG.
    options.ExcludeSourcePage = 1;
    // The option is read at each call, so setting it after start() is enough. The P part is still
    // in the list and is only left unprinted.
    EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("7"), E + QString::number(listed) + L + "P3",
                                 QString())),
              "|Source 1.");
}

// The label closes a citation with its own full stop: the quality or note reference before it
// gives up its stop, text lines after a listed source's quality keep it.
TEST_F(Citations, ALabelClosesTheCitationWithOneFullStop)
{
    const qint32 inlineSource = source(QStringLiteral("Family Bible"));
    const qint32 listed = source(QStringLiteral("Census"));
    const qint32 library = note(QStringLiteral("Came from Devon."));
    CitationContext& ctx = start();
    run().sources[size_t(listed)].inSection = true;
    // In parts, ~ stands for ListSep, the same sign Str prints for it. The third case shows the
    // rule best: page and quality keep their stops, the note reference "Note 1 applies" loses its
    // own, and the label then ends the entry with one stop.
    const struct {
        qint32 source;
        const char* parts;
        const char* expected;
    } cases[] = {
        {inlineSource, "~P12~Q2", "|Family Bible, page 12.  Secondary evidence ^(Birth)."},
        {listed, "~P3~Q2", "|Source 1, page 3.  Secondary evidence ^(Birth)."},
        {listed, "~P3~Q0~N1", "|Source 1, page 3.  Unreliable evidence.  Note 1 applies ^(Birth)."},
        {listed, "~P3~Q2~TA line",
         "|Source 1, page 3.  Secondary evidence.\r\nA line \r\n^(Birth)."},
        {listed, "~P3", "|Source 1, page 3 ^(Birth)."},
    };
    // The case strings name the note by a fixed row, so the test stops here if the note landed
    // elsewhere.
    ASSERT_EQ(library, 1); // the "N1" of the cases
    for (const auto& c : cases) {
        const QString parts =
            E + QString::number(c.source) + QString::fromUtf8(c.parts).replace(u'~', ListSep);
        // Each citation goes through both passes in their real order, so that the numbers and the
        // placement of the note exist when the text is written. The run is shared by the cases,
        // and Source 1 and Note 1 keep their numbers throughout.
        run().pass = CitationPass::Numbering;
        SourceItemDesc(ctx, QStringLiteral("7"), parts, QStringLiteral("(Birth)"));
        run().pass = CitationPass::Writing;
        EXPECT_EQ(Str(SourceItemDesc(ctx, QStringLiteral("7"), parts, QStringLiteral("(Birth)"))),
                  c.expected)
            << c.parts;
    }
}

TEST_F(Citations, LinksAreMarksAndTitlesStayData)
{
    // The title holds tags, an ampersand and quotes on purpose: all of them must come out
    // unchanged, since SourceItemDesc returns text with marks and not finished markup.
    const qint32 s = source(QStringLiteral("<b>Smith</b> & \"Sons\""));
    CitationContext& ctx = start({false, true, true, false});
    run().sources[size_t(s)].inSection = true;
    options.SourceTitleInNarrative = 1;
    // No pass is set, so the run's default applies: the text is printed, and the source gets
    // number 1 in the same call.
    const QString text = SourceItemDesc(ctx, QStringLiteral("1"), E + "1", QString());
    EXPECT_EQ(Str(text), "|<S1|Source 1>, \"<b>Smith</b> & \"Sons\"\".");
    EXPECT_FALSE(text.contains(QStringLiteral("<a ")));
}

TEST_F(Citations, NotesAreGivenInFullOrByNumber)
{
    // Three notes for three outcomes: one that is listed, one with a private id that is short
    // enough to print in place, and one that has nothing left once its private text is taken out.
    const qint32 library = note(QStringLiteral("Came from Devon."));
    const qint32 privateNote = note(QStringLiteral("Kept a diary.,"), QStringLiteral("9") + L);
    const qint32 withheld = note(QStringLiteral("<priv>Secret</priv>"));
    const qint32 cited = source(QStringLiteral("Register"));
    CitationContext& ctx = start();
    run().pass = CitationPass::Numbering;
    // Reads "|1|2~S1|3" in the signs of Str. The S part belongs to the second note and cites the
    // source from within it.
    const QString list = E + QString::number(library) + E + QString::number(privateNote) + L + "S" +
                         QString::number(cited) + E + QString::number(withheld);
    EXPECT_EQ(Str(NoteItemDesc(ctx, QStringLiteral("4"), list, QStringLiteral("(Birth)"))), "");
    run().pass = CitationPass::Writing;
    // The note "Kept a diary.," ends up with a single full stop. Its source reference follows on a
    // line of its own, and the label closes the entry on another. The withheld note leaves no
    // entry at all, not even a separator.
    EXPECT_EQ(Str(NoteItemDesc(ctx, QStringLiteral("4"), list, QStringLiteral("(Birth)"))),
              "|Note 1 ^(Birth).|Kept a diary.\r\nSource 1 applies.\r\n^(Birth)  ");
    // The library note is listed and numbered, the short private one given in full, the note of
    // only private text neither.
    EXPECT_TRUE(run().notes[size_t(library)].inSection);
    EXPECT_EQ(run().notes[size_t(library)].number, 1);
    EXPECT_FALSE(run().notes[size_t(privateNote)].inSection);
    EXPECT_EQ(run().notes[size_t(withheld)].number, 0);
    EXPECT_TRUE(run().NotesSectionNeeded);
    // A source cited inside a note is numbered there, whatever its placement.
    EXPECT_EQ(run().sources[size_t(cited)].number, 1);
    // The citing item recorded is the person who owns the note, not the note the source is cited
    // in.
    EXPECT_EQ(Str(run().sources[size_t(cited)].referrers), "|4");
}

// A reference to a listed note names itself ("Note 1"), so the lists print it without their
// "Note:" label; a note given in full keeps the label.
TEST_F(Citations, AReferenceToAListedNoteNamesItself)
{
    const qint32 library = note(QStringLiteral("Came from Devon."));
    // The text opens like a reference, "Note 5", but goes on with words. It must not be taken for
    // one, or the list would drop its label.
    const qint32 privateNote =
        note(QStringLiteral("Note 5 of the diary."), QStringLiteral("9") + L);
    CitationContext& ctx = start();
    const QString list = E + QString::number(library) + E + QString::number(privateNote);
    run().pass = CitationPass::Numbering;
    NoteItemDesc(ctx, QStringLiteral("4"), list, QString());
    run().pass = CitationPass::Writing;
    // Empty parts are skipped because the list starts with a separator; otherwise the first entry
    // would be at index 1.
    const QStringList entries =
        NoteItemDesc(ctx, QStringLiteral("4"), list, QStringLiteral("(Birth)"))
            .split(E, Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 2);
    const QString note = QStringLiteral("Note");
    EXPECT_TRUE(NamesItsNote(entries[0], note)) << Str(entries[0]);
    EXPECT_FALSE(NamesItsNote(entries[1], note)) << Str(entries[1]);
    // A reference may also arrive wrapped as a link. The words of the link are then what counts,
    // not the marks before them.
    EXPECT_TRUE(NamesItsNote(InBandLink(NoteLinkKind, u"12", u"Note 12") + u'.', note));
    for (const char* text : {"Note 12", "Note 7.", "Note 7 (Birth).  Source 1 applies."})
        EXPECT_TRUE(NamesItsNote(QString::fromUtf8(text), note)) << text;
    // What follows the word must be a whole number: a plural, a number with a letter attached, the
    // bare word and an empty entry are all refused.
    for (const char* text : {"Notes 12.", "Note that he left.", "Note 12a.", "Note", ""})
        EXPECT_FALSE(NamesItsNote(QString::fromUtf8(text), note)) << text;
}

TEST_F(Citations, LabelledEntriesMergeAndRepeatsGo)
{
    const QString birth = QStringLiteral("Note 5 ") + Lab + "(Birth).";
    const QString death = QStringLiteral("Note 5 ") + Lab + "(Death).";
    // The second label joins the first within one pair of brackets, and the exact repeat adds
    // nothing. Entries without a label are never merged, so the two "Note 1." below both stay.
    EXPECT_EQ(Str(RationalizeRefs(E + birth + E + death + E + birth, QStringLiteral("; "))),
              "|Note 5 ^(Birth; Death).");
    EXPECT_EQ(Str(RationalizeRefs(E + "Note 1." + E + "Note 1.", QStringLiteral("; "))),
              "|Note 1.|Note 1.");
    // Different pages are different citations.
    const QString page2 = QStringLiteral("Source 1, page 2 ") + Lab + "(Birth).";
    // Entries merge only when everything outside the label is the same. Here the page differs, so
    // the list must come back untouched.
    const QString page3 = QStringLiteral("Source 1, page 3 ") + Lab + "(Death).";
    EXPECT_EQ(Str(RationalizeRefs(E + page2 + E + page3, QStringLiteral("; "))),
              Str(E + page2 + E + page3));
}

// The merging as first written, over split copies and a key built for every pair: the reading
// the list builders' merge must keep.
QString MergedBySplitting(const QString& list, const QString& semicolonSep)
{
    // A list with a single entry has nothing to merge and is returned as it is; a lone separator
    // gives an empty list.
    if (list.startsWith(EntrySep) && list.indexOf(EntrySep, 1) < 0)
        return list.size() > 1 ? list : QString();
    // Element 0 is whatever stood before the first separator. It is no entry, so the loops start
    // at 1 and that text is dropped. u is the index of the last entry.
    QStringList e = list.split(EntrySep);
    const qsizetype u = e.size() - 1;
    // Finds the bracket that closes the label by counting depth, so a nested pair does not end it
    // early: in "(Death (?))." the depth goes 1, 2, 1, 0 and the last bracket counts. A label that
    // is never closed ends at the end of the entry.
    const auto labelEnd = [](const QString& entry, qsizetype p) {
        int depth = 0;
        const auto closes = [&](QChar c) {
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            return c == u')' && depth == 0;
        };
        return qsizetype(std::find_if(entry.begin() + p + 1, entry.end(), closes) - entry.begin());
    };
    // The key is the entry without its label text. For "Note 5 ^(Birth)." the marker is at 7 and
    // the closing bracket at 14, so the key is "Note 5 ^()." and the label "Birth". Returns false
    // for an entry without a marker, which leaves both outputs alone.
    const auto split = [&](const QString& entry, QString& key, QString& label) {
        const qsizetype p = entry.indexOf(LabelMarker);
        if (p < 0)
            return false;
        const qsizetype c = labelEnd(entry, p);
        key = entry.left(p + 2) + entry.mid(c);
        // With the marker as the last character the length is -1, which mid reads as "to the end".
        // The start then lies past the end, so the label is empty.
        label = entry.mid(p + 2, c - p - 2);
        return true;
    };
    // The last entry needs no turn of its own, as there is nothing after it to take in. Entries
    // emptied by an earlier turn are passed over.
    for (qsizetype i = 1; i < u; ++i) {
        QString key;
        QString label;
        if (e[i].isEmpty() || !split(e[i], key, label))
            continue;
        QString collected;
        for (qsizetype j = i + 1; j <= u; ++j) {
            if (e[j].isEmpty())
                continue;
            // A full repeat is emptied without collecting its label, which would otherwise be
            // named twice. It is emptied and not erased so that the indexes of both loops stay
            // valid.
            if (e[j] == e[i]) {
                e[j].clear();
                continue;
            }
            QString otherKey;
            QString otherLabel;
            if (split(e[j], otherKey, otherLabel) && otherKey == key) {
                // Labels are compared with the first entry only, not with those collected so far.
                // Birth, Death, Birth, Death therefore gives "(Birth; Death; Death)", and the
                // merge under test must give the same.
                collected += semicolonSep + otherLabel;
                e[j].clear();
            }
        }
        // Inserted only after the inner loop, because the comparisons in it need the entry
        // unchanged. The text goes in just before the closing bracket, or at the end of the entry
        // if the label is unclosed.
        if (!collected.isEmpty())
            e[i].insert(labelEnd(e[i], e[i].indexOf(LabelMarker)), collected);
    }
    QString out;
    // Emptied entries disappear here together with those that were empty from the start, so
    // doubled and trailing separators are lost as well.
    for (qsizetype i = 1; i <= u; ++i)
        if (!e[i].isEmpty())
            out += EntrySep + e[i];
    return out;
}

TEST(CitationEntries, MergedListsReadAsMergingSplitCopies)
{
    // Lists of few letters, so that entries repeat, share keys, nest labels, leave a label
    // unclosed or end at its marker.
    const QString pieces[] = {E, E, E, Lab, Lab, "(", ")", "(?)", "a", "b", " ", "."};
    // A fixed seed, and the remainder in place of a library distribution, give the same 4000 lists
    // on each run, so a failure can be repeated. Lengths run from 0 to 23 pieces.
    std::mt19937 random(20261230);
    for (int round = 0; round < 4000; ++round) {
        QString list;
        const int length = int(random() % 24);
        for (int k = 0; k < length; ++k)
            list += pieces[random() % std::size(pieces)];
        EXPECT_EQ(Str(RationalizeRefs(list, QStringLiteral("; "))),
                  Str(MergedBySplitting(list, QStringLiteral("; "))))
            << Str(list);
    }
    const QString birth = QStringLiteral("Note 5 ") + Lab + "(Birth).";
    const QString death = QStringLiteral("Note 5 ") + Lab + "(Death (?)).";
    const QString other = QStringLiteral("Note 6 ") + Lab + "(Burial).";
    // Longer lists made by hand: a key whose entries are split by another one, text before the
    // first separator, a separator at the end, and a list of exact repeats only.
    for (const QString& list : {E + birth + E + other + E + death + E + birth + E + death,
                                "x" + E + E + birth + E + birth + E, E + other + E + other})
        EXPECT_EQ(Str(RationalizeRefs(list, QStringLiteral("; "))),
                  Str(MergedBySplitting(list, QStringLiteral("; "))))
            << Str(list);
}

TEST(CitationEntries, TheRowOfAnEntryReadsAsAWholeNumberOrNone)
{
    // Plain digits take a short way; every other form must read as the general parse does.
    const QString cases[] = {"7",  "123456789", "1234567890", "007", "",  "+5",
                             "-3", " 4",        "4 ",         "4a",  "x", "99999999999"};
    for (const QString& digits : cases) {
        bool ok = false;
        // The expected value comes from toInt itself, so the test holds EntryIndex to that reading
        // and not to a table. Where toInt fails, the row must be 0, which no item has.
        const qint32 general = digits.toInt(&ok);
        EXPECT_EQ(EntryIndex(digits + L + "P12"), ok ? general : 0) << Str(digits);
        EXPECT_EQ(EntryIndex(digits), ok ? general : 0) << Str(digits);
    }
}

TEST(CitationEntries, AListOfOneEntryHasNothingToMerge)
{
    // A single entry keeps its label and marker as they are, and a list without any entry gives an
    // empty string, not a separator.
    const QString entry = QStringLiteral("Source 1, page 2 ") + Lab + "(Birth).";
    EXPECT_EQ(Str(RationalizeRefs(E + entry, QStringLiteral("; "))), Str(E + entry));
    EXPECT_EQ(Str(RationalizeRefs(E, QStringLiteral("; "))), "");
    EXPECT_EQ(Str(RationalizeRefs(QString(), QStringLiteral("; "))), "");
    // Text before the first separator is no entry.
    EXPECT_EQ(Str(RationalizeRefs("x" + E + entry, QStringLiteral("; "))), Str(E + entry));
}

TEST_F(Citations, PlateReferencesAreCountedAndRanged)
{
    // The first digit of a plate reference is its kind and the rest its number: "112" is plate 12
    // of kind 1, "34" plate 4 of kind 3 and "17" plate 7 of kind 1. The counts are indexed by
    // kind.
    const std::array<qint32, 4> counts = CountRefs(E + "112" + E + "34" + E + "17");
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 1);

    CitationContext& ctx = start();
    const QString nb(NoBreakSpace);
    const QString photos = phrases.text(Phrase::PHOTOGRAPHS_SECT);
    const QString rest = phrases.text(Phrase::PLACES_OF_REST_SECT);
    struct Case {
        QString word;
        qint32 kind;
        QStringList plates;
        // Neighbouring numbers close up into a range, even when there are only two, and "and"
        // stands before the last group: 3, 4, 5, 8, 12 gives "3-5, 8 and 12". A plate named twice
        // is printed once. A single place of rest takes the singular phrase in place of the word
        // passed in.
        QString expected;
    } cases[] = {
        {photos, 1, {"13", "14", "15", "18", "112"}, photos + nb + "3-5, 8 and 12"},
        {rest, 2, {"27"}, phrases.text(Phrase::PLACE_OF_REST_SINGULAR) + nb + "7"},
        {rest, 2, {"27", "28"}, rest + nb + "7-8"},
        {rest, 2, {"21", "23", "24", "24"}, rest + nb + "1 and 3-4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PicRefs(ctx, c.word, c.kind, E + c.plates.join(E)), c.expected);
}

// Where an owner's pictures are shown: the count in words, the kinds in the order asked for,
// and the English "relating to ... shown as" form where the references are of one kind.
TEST_F(Citations, PictureSentencesTellWhereTheOwnersPicturesAreShown)
{
    const QString nb(NoBreakSpace);
    LanguageTables portuguese = phrases.tables();
    // The number two is given in both genders; the last expectation shows that the feminine one is
    // chosen for the images.
    portuguese.numbers[2] = GenderOpen + QStringLiteral("Dois/Duas}");
    // A family's or a source's sentence, a person's (a semicolon in his name does not keep the
    // English form from him), or one that leaves out the picture beside the entry.
    enum Owner { Family, Person, Others };
    // Sets tables and language first and then starts a new run, so that no sentence depends on the
    // one before it. The plates are written with blanks between them and become a separated list.
    const auto sentence = [&](const char* language, const char* plates, std::vector<qint32> kinds,
                              const char* owner, Owner form) {
        if (QByteArray(language).startsWith("Portuguese"))
            phrases.setTables(portuguese, QStringLiteral("English (US)"));
        else
            phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        this->language(language);
        CitationContext& ctx = start();
        PictureRefsWording wording;
        wording.oneWord = phrases.text(Phrase::IMAGE);
        if (form == Others)
            wording.othersWord = phrases.text(Phrase::IMAGE_OTHER) + u' ';
        wording.owner = QString::fromUtf8(owner);
        wording.kinds = std::move(kinds);
        // For a family or a source, a semicolon in the owner's name rules out the one-sentence
        // form. A person's sentence is exempt.
        wording.plainOnlyWithoutSemicolon = form != Person;
        return PictureRefsSentence(ctx, E + QString::fromUtf8(plates).split(u' ').join(E), wording);
    };
    // One plate takes the singular in the verb and in the word for the plate; several of the same
    // kind become "Media" with their numbers as ranges.
    EXPECT_EQ(sentence("English (US)", "13", {1, 3}, "John Smith", Family),
              "Image relating to John Smith is shown as Picture" + nb + "3.");
    EXPECT_EQ(sentence("English (US)", "13 14 17", {1, 3}, "John Smith", Family),
              "Three images relating to John Smith are shown as Media" + nb + "3-4 and 7.");
    EXPECT_EQ(sentence("English (US)", "13 14", {1, 3}, "John Smith", Others),
              "Two other images relating to John Smith are shown as Media" + nb + "3-4.");
    // The references come in the order of kinds, here 3, 2, 1, and not in that of the list: "31"
    // is Document 1, "22" Place of Rest 2 and "13" Picture 3. With more than one kind the sentence
    // is split at "See:".
    EXPECT_EQ(sentence("English (UK)", "31 13 22", {3, 2, 1}, "John Smith", Person),
              "Three images relate to John Smith.  See: Document" + nb + "1; Place of Rest" + nb +
                  "2; Picture" + nb + "3.");
    // The family's and the source's sentences list no places of rest.
    EXPECT_EQ(sentence("English (US)", "22", {1, 3}, "John Smith", Family), "");
    EXPECT_EQ(sentence("English (US)", "13 14", {1, 3}, "Smith; Jones", Family),
              "Two images relate to Smith; Jones.  See: Media" + nb + "3-4.");
    EXPECT_EQ(sentence("English (US)", "13 14", {1, 2, 3}, "Smith; Jones", Person),
              "Two images relating to Smith; Jones are shown as Media" + nb + "3-4.");
    // The tables are still the English ones, so the words stay English; the language alone makes
    // the sentence take the form with "See:".
    EXPECT_EQ(sentence("German", "13", {1, 3}, "John Smith", Family),
              "Image relates to John Smith.  See: Picture" + nb + "3.");
    EXPECT_EQ(sentence("Portuguese (Europe)", "13 14", {1, 3}, "John Smith", Family),
              "Duas images relate to John Smith.  See: Media" + nb + "3-4.");
}

TEST_F(Citations, QualityIsWordedByTheOption)
{
    CitationContext& ctx = start();
    // With the option at -1 a known value is put into words, and with 0 it is shown as it stands.
    // A value that is no number is quoted in both, and "03" is not read as 3.
    const struct {
        qint16 narrative;
        const char* value;
        const char* expected;
    } cases[] = {
        {-1, "2", "Secondary evidence"},
        {-1, "7", "Evidence not assessed: 7"},
        {-1, "good", "Evidence not assessed: 'good'"},
        {-1, "03", "Evidence not assessed: 03"},
        {0, "2", "Quality of evidence: 2"},
        {0, "good", "Quality of evidence: 'good'"},
    };
    for (const auto& c : cases) {
        options.QualityAsNarrative = c.narrative;
        EXPECT_EQ(QualDesc(ctx, QString::fromUtf8(c.value)).toStdString(), c.expected);
    }
}

TEST_F(Citations, TheLengthTestCountsWordsOrLineBreaks)
{
    CitationContext& html = start({true, false, false, false});
    // Twenty words in all: nineteen with a blank after them and a last one without. That is the
    // most that still counts as short here with a limit of 1; one word more and the answer
    // changes.
    const QString twenty = QStringLiteral("w ").repeated(19) + u'w';
    EXPECT_TRUE(IsShortText(html, twenty, 0, 1));
    EXPECT_FALSE(IsShortText(html, twenty + QStringLiteral(" w"), 0, 1));

    // The text file measures nothing: only hard line breaks count, and one inside the last
    // word is not seen.
    CitationContext& text = start();
    // Words are cut at blanks, so the second break sits in "d\r\ne". With another word after it,
    // it counts and makes two; in the next line it is part of the last word and only one is
    // counted.
    EXPECT_FALSE(IsShortText(text, QStringLiteral("a b\r\nc d\r\ne f"), 100, 1));
    EXPECT_TRUE(IsShortText(text, QStringLiteral("a b\r\nc d\r\ne"), 100, 1));
    // With a measure, a text that wraps once is short with a limit of one line.
    run().textWidth = [](QStringView t) { return float(t.size()); };
    // Each character is 1 wide. "aaaa bbbb" takes 9 of the 10, so "cccc" wraps once, which the
    // limit allows. In the next text "eeee" needs a second wrap, which is one too many.
    EXPECT_TRUE(IsShortText(text, QStringLiteral("aaaa bbbb cccc"), 10, 1));
    EXPECT_FALSE(IsShortText(text, QStringLiteral("aaaa bbbb cccc dddd eeee ffff"), 10, 1));
}

// A note is placed by its note string's length; on the text file, where only hard line breaks
// count, one whose own text has none is taken as short without the string being made.
TEST_F(Citations, NotesArePlacedByTheLengthOfTheirNoteString)
{
    // The texts put breaks in the middle, at the end, behind a font tag and in halves, where a
    // look at the raw text and one at the finished note string could easily disagree.
    const QStringList texts = {
        QStringLiteral("Came from Devon."),
        QStringLiteral("One line\r\nand another\r\nand a third."),
        QStringLiteral("Only the last\r\nword\r\nbreaks\r\n."), // the last breaks not counted
        QStringLiteral("<i>Kept</i> a diary\r\nin <b>Latin</b>,\r\n\r\n"),
        QStringLiteral("Ends in breaks.\r\n\r\n</i>"),
        QStringLiteral("No\nfeed counts, only\rcarriage returns with feeds."),
    };
    for (const QString& text : texts)
        note(text);
    options.ShortSectionNoteInNarrative = 1; // a short library note in the text, a long one listed
    options.InterpretFontCodes = 1;
    CitationContext& ctx = start();
    run().NoteShortLines = 1;
    for (qint32 n = 1; n <= model.ReportNoteItems.count(); ++n) {
        SCOPED_TRACE(texts[n - 1].toStdString());
        // The expected placement is worked out the long way, by making the note string and
        // measuring it, with the same width and limit as the run.
        const bool isShort =
            IsShortText(ctx, CreateNoteString(ctx, n), run().placementWidth, run().NoteShortLines);
        EXPECT_EQ(SetNoteLocation(ctx, QString::number(n)), n);
        EXPECT_EQ(run().notes[size_t(n)].inSection, !isShort);
    }
    // Two fixed answers, so that the comparison above cannot pass by treating all notes alike: the
    // first has no break, the second has two against a limit of one.
    EXPECT_FALSE(run().notes[1].inSection);
    EXPECT_TRUE(run().notes[2].inSection);
}

// Every text of letters up to longest characters long, the empty one first.
std::vector<QString> EveryText(std::initializer_list<QChar> letters, size_t longest)
{
    std::vector<QString> texts{QString()};
    // Each round extends the texts of the previous length, those from from up to to, by every
    // letter. They are reached by index because push_back may move the vector's storage. Four
    // letters up to length 7 give 21845 texts, five give 97656.
    for (size_t from = 0, length = 1; length <= longest; ++length) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i)
            for (QChar c : letters)
                texts.push_back(texts[i] + c);
        from = to;
    }
    return texts;
}

// Without a measure the words are not made at all; the answers are those of the word-by-word
// walk with a measure that finds every word 0 wide, on every text of four letters up to seven
// long.
TEST_F(Citations, TheUnmeasuredLengthTestAgreesWithTheWalkWithZeroWidths)
{
    CitationContext& text = start();
    const std::vector<QString> texts = EveryText({u'a', u' ', u'\r', u'\n'}, 7);
    // Collects the answers in a fixed order of texts and limits, so that two rounds can be
    // compared as whole vectors.
    const auto answers = [&] {
        std::vector<bool> all;
        for (const QString& t : texts)
            for (qint32 limit = 0; limit <= 2; ++limit)
                all.push_back(IsShortText(text, t, 0, limit));
        return all;
    };
    run().textWidth = nullptr;
    const std::vector<bool> unmeasured = answers();
    // With no word wider than 0, no line ever exceeds the width of 0, which leaves the hard breaks
    // as the only thing counted.
    run().textWidth = [](QStringView) { return 0.0f; };
    EXPECT_EQ(unmeasured, answers());
}

// The measured length test as a plain walk that measures every word for its fit and again as
// it joins the line: the reference for the walk that measures a word once where it can.
bool ShortByEveryMeasure(const std::function<float(QStringView)>& measure, const QString& text,
                         float width, qint32 limit)
{
    // The measure is never asked about an empty text.
    const auto width0 = [&](const QString& t) { return t.isEmpty() ? 0.0f : measure(t); };
    const auto trimLeading = [](QString t) {
        while (t.startsWith(u' '))
            t.remove(0, 1);
        return t;
    };
    const auto trimTrailing = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    const QString whole = trimTrailing(text);
    // A text without a line feed that fits with a tenth to spare is short whatever the limit, even
    // 0. The walk below is needed only for the others.
    if (width0(whole) * 1.1f < width && !whole.contains(u'\n'))
        return true;
    qint32 breaks = 0;
    QString rest = text;
    qsizetype start = 0;
    float line = 0;
    for (;;) {
        // A blank belongs to the word after it. When the rest starts with one, the search moves on
        // by one place, so that " bbbb" is taken as a word with its leading blank.
        const qsizetype p = rest.indexOf(u' ', start);
        if (p == 0) {
            ++start;
            continue;
        }
        // The last word either fits or costs one more break. It returns before hard breaks are
        // looked for, which is why one inside the last word does not count.
        if (p < 0)
            return line + width0(rest) <= width || ++breaks <= limit;
        QString word = rest.left(p);
        qsizetype next = p;
        bool hard = false;
        // The rest starts at the line feed, not after it, so the next word may carry it in front.
        // A line feed on its own ends a word as well, but counts as no break.
        if (const qsizetype q = word.indexOf(QStringLiteral("\r\n")); q >= 0) {
            word.truncate(q);
            next = q + 1;
            hard = true;
        } else if (const qsizetype lf = word.indexOf(u'\n'); lf >= 0) {
            word.truncate(lf);
            next = lf + 1;
        }
        rest = rest.mid(next);
        // Trailing blanks do not count for the fit. A word that does not fit costs a break and
        // opens the new line without its leading blanks.
        if (line + width0(trimTrailing(word)) > width) {
            if (++breaks > limit)
                return false;
            line = 0;
            word = trimLeading(word);
        }
        // A line feed left over from a hard break adds no width to the line.
        if (word != u"\n" && word != u"\r\n")
            line += width0(word.startsWith(u'\n') ? word.mid(1) : word);
        if (hard) {
            if (++breaks > limit)
                return false;
            line = 0;
            rest = trimLeading(rest);
        }
    }
}

// Every text of up to seven letters of "ab \r\n", in widths where a leading blank, a trailing
// blank and the letters all tell.
TEST_F(Citations, TheMeasuredLengthTestAgreesWithMeasuringEveryWordTwice)
{
    CitationContext& text = start();
    // A blank in front costs an extra half, so " a" is 5 wide and a word's width depends on where
    // it is cut. The values are multiples of a quarter, which float adds without rounding.
    const auto measure = [](QStringView t) {
        float w = t.startsWith(u' ') ? 0.5f : 0;
        for (const QChar c : t)
            w += c == u'a' ? 3 : c == u'b' ? 2.25f : c == u' ' ? 1.5f : 0.25f;
        return w;
    };
    run().textWidth = measure;
    const std::vector<QString> texts = EveryText({u'a', u'b', u' ', u'\r', u'\n'}, 7);
    // Differences are counted, not reported one by one: there are over a million comparisons, and
    // one expectation at the end keeps the output short.
    qsizetype differ = 0;
    for (const QString& t : texts)
        for (const float width : {2.0f, 4.5f, 6.0f, 9.0f})
            for (qint32 limit = 0; limit <= 2; ++limit)
                differ += IsShortText(text, t, width, limit) !=
                          ShortByEveryMeasure(measure, t, width, limit);
    EXPECT_EQ(differ, 0);
}

TEST_F(Citations, CitingItemsAreGroupedAndCounted)
{
    const qint32 john = person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 mary = person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const qint32 f = family(john, mary);
    note(QStringLiteral("A note."));
    CitationContext& ctx = start();
    // Set unlike the note's row, 1, so that the expected "Note 4" shows the number being printed
    // and not the row.
    run().notes[1].number = 4;
    const QString list = E + "P3" + E + "F" + QString::number(f) + E + QString::number(john) + E +
                         QString::number(john) + E + "N1" + E + "P3" + E + "P3";
    QString shown = DescribeRefered(ctx, list, SourceLinkKind);
    shown.remove(CrossRefOpen).remove(CrossRefClose);
    // Persons and couples come before notes and pictures, whatever the order of the list, which
    // starts with a picture here. Repeats are counted and named once: John is there twice, the
    // picture three times.
    EXPECT_EQ(shown.toStdString(),
              "John Smith1 and Mary Jones2; John Smith1 (twice); Note 4; Photograph 3 (3 times).");
    // A note's own kind is not listed; nothing listed gives nothing, not a lone full stop.
    EXPECT_EQ(DescribeRefered(ctx, E + "N1", NoteLinkKind), QString());
    EXPECT_EQ(DescribeRefered(ctx, E, NoteLinkKind), QString());
}

TEST_F(Citations, FontTagsBecomeTokensOrGo)
{
    EXPECT_EQ(CheckFontEmbeds(QStringLiteral("<i>a</i> <-b>")).toStdString(), "«i»a«/i» «/b»");
    EXPECT_EQ(CheckFontEmbeds(QStringLiteral("<sup>2<-sup> <s>3</s>")).toStdString(),
              "«sup»2«/sup» «s»3«/s»");
    EXPECT_EQ(CheckFontEmbeds(QStringLiteral("<I>x</I> <sens>y</sens>")).toStdString(),
              "<I>x</I> <sens>y</sens>");
    // Drops the tags known above without leaving a token and leaves unknown ones in the text.
    EXPECT_EQ(RemoveFontEmbeds(QStringLiteral("<b>x</b> <sens>y</sens>")).toStdString(),
              "x <sens>y</sens>");
}

TEST_F(Citations, TheWalkOrdersGenerationsByTheReportOrder)
{
    population.counts.MinGeneration = -2;
    population.counts.MaxGeneration = 2;
    // The first argument puts generation 0 ahead of the rest; the second chooses the direction, 1
    // from the highest generation down and 2 from the lowest up. Generation 0 is not repeated at
    // its usual place when it has gone first.
    const auto order = [&](qint16 subjectFirst, int direction) {
        options.PeerGenerationFirst = subjectFirst;
        return GenerationOrder(population, options, direction);
    };
    EXPECT_EQ(order(1, 1), (std::vector<qint32>{0, 2, 1, -1, -2}));
    EXPECT_EQ(order(1, 2), (std::vector<qint32>{0, -2, -1, 1, 2}));
    EXPECT_EQ(order(0, 1), (std::vector<qint32>{2, 1, 0, -1, -2}));
    EXPECT_EQ(order(0, 2), (std::vector<qint32>{-2, -1, 0, 1, 2}));
}

TEST_F(Citations, NumbersAreGivenAtTheFirstCitationAndKept)
{
    source(QStringLiteral("A"));
    note(QStringLiteral("Text"));
    note(QString());
    CitationContext& ctx = start();
    // Rows start at 1, so element 0 is no source; its number serves as the counter of those given
    // so far.
    run().sources[0].number = -3; // a negative counter restarts at 0
    // Only the row in front of ListSep matters here, so the page part changes nothing. Citing the
    // source again returns the same row and uses up no new number.
    EXPECT_EQ(GetSourceRef(ctx, QStringLiteral("1") + L + "P4"), 1);
    EXPECT_EQ(run().sources[1].number, 1);
    EXPECT_EQ(GetSourceRef(ctx, QStringLiteral("1")), 1);
    EXPECT_EQ(run().sources[1].number, 1);
    // No row can be read from "x", and row 9 does not exist in this model. Both give 0, the value
    // for no source.
    EXPECT_EQ(GetSourceRef(ctx, QStringLiteral("x")), 0);
    EXPECT_EQ(GetSourceRef(ctx, QStringLiteral("9")), 0);
    EXPECT_EQ(GetNoteRef(ctx, QStringLiteral("2")), 0); // empty text: not reportable
    EXPECT_EQ(GetNoteRef(ctx, QStringLiteral("1")), 1);
}

TEST(ShortLines, TheListPositionGivesTheLinesAndAnyOtherOne)
{
    // The choice is a position in a list of seven, counted from 0: position 3 means 5 lines.
    // Positions outside the list, on either side, fall back to one line.
    const qint16 expected[] = {1, 2, 3, 5, 10, 15, 25};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(ShortLinesOfChoice(c), expected[c]);
    EXPECT_EQ(ShortLinesOfChoice(7), 1);
    EXPECT_EQ(ShortLinesOfChoice(-1), 1);
}

} // namespace
} // namespace rw
