// A note's characters with their marks: the stored text comes back with the same characters and
// spans, and the misspelt words are marked with the first one's suggestions.
#include "weave/NoteSpelling.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(NoteSpelling, StoredTextComesBackWithItsSpans)
{
    struct Case {
        const char* stored;
        const char* saved;
    };
    const Case cases[] = {
        {"plain\r\nline two", "plain\r\nline two"},
        {"a <b>bold</b> and <i>italic</i>", "a <b>bold</b> and <i>italic</i>"},
        // Opening tags come before closing ones where the marks change between two letters.
        {"<b>x</b><i>y</i>", "<b>x<i></b>y</i>"},
        // Private wins over sensitive, raised over lowered; other tags stay text.
        {"<priv>a<sens>b</sens></priv> <sub>c</sub>", "<priv>ab</priv> <sub>c</sub>"},
        {"<sup><sub>x</sub></sup> <br><font>", "<sup>x</sup> <br><font>"},
        {"<s>gone</s> H<sub>2</sub>O", "<s>gone</s> H<sub>2</sub>O"},
        // A list item closes before its line end and after everything inside it.
        {"<li><b>Anna</b>, 1801</li>\r\n<li>Karl<i> 1803</li>\r\nafter",
         "<li><b>Anna</b>, 1801</li>\r\n<li>Karl<i> 1803</li>\r\nafter</i>"},
        {"<li>open <b>to the end", "<li>open <b>to the end</b></li>"},
        // Marks run across line ends.
        {"<b>one\r\ntwo</b>", "<b>one\r\ntwo</b>"},
        // An unclosed tag is closed at the end; repeated tags give one span.
        {"<u>under <u>still", "<u>under still</u>"},
        {"<i><b>both", "<i><b>both</b></i>"},
        {"text typed as &lt;priv&gt; and \"<PRIV>\"", "text typed as &lt;priv&gt; and \"<PRIV>\""},
    };
    for (const Case& c : cases) {
        NoteSpelling note;
        note.LoadTextArray(QString::fromUtf8(c.stored));
        EXPECT_EQ(NoteSpelling::StoredText(note.chars()), QString::fromUtf8(c.saved)) << c.stored;
    }
    NoteSpelling note;
    note.LoadTextArray(QStringLiteral("a<sup>2</sup>\r\nb"));
    EXPECT_EQ(note.MakeTextForSpellCheck(false), "a2\nb");
    EXPECT_TRUE(note.chars()[1].Superscript);
}

// Text that spells a tag is guarded when stored, so no reader of notes takes it for mark-up, and
// reads back as the same characters.
TEST(NoteSpelling, TypedTagTextStaysText)
{
    auto typed = [](const QString& text) {
        std::vector<SpellChar> chars;
        for (const QChar c : text)
            chars.push_back(SpellChar{c});
        return chars;
    };
    const QString guard(LiteralTagGuard);
    struct Case {
        QString typed;
        QString stored;
    };
    const Case cases[] = {
        {"a <priv> b </priv>", "a <" + guard + "priv> b <" + guard + "/priv>"},
        {"<b>", "<" + guard + "b>"},
        {"</font> <table>", "<" + guard + "/font> <" + guard + "table>"},
        // A "<" that starts no tag needs no guard.
        {"a < b, <br>, <PRIV>, <", "a < b, <br>, <PRIV>, <"},
    };
    for (const Case& c : cases) {
        const QString stored = NoteSpelling::StoredText(typed(c.typed));
        EXPECT_EQ(stored, c.stored) << c.typed.toStdString();
        QString back;
        for (const SpellChar& ch : NoteSpelling::ReadStored(stored)) {
            EXPECT_FALSE(ch.Private || ch.Bold) << c.typed.toStdString();
            back.append(ch.Char);
        }
        EXPECT_EQ(back, c.typed);
    }
    // Inside a private passage the typed closing tag cannot end the passage.
    std::vector<SpellChar> chars = typed("x</priv>y");
    for (SpellChar& c : chars)
        c.Private = true;
    const std::vector<SpellChar> back = NoteSpelling::ReadStored(NoteSpelling::StoredText(chars));
    ASSERT_EQ(back.size(), chars.size());
    EXPECT_TRUE(back.back().Private);
    // A guard before text that is no tag is kept as text.
    EXPECT_EQ(NoteSpelling::ReadStored("<" + guard + "x").size(), 3u);
}

TEST(NoteSpelling, MisspeltWordsAreMarkedAndTheFirstGetsSuggestions)
{
    SpellChecker checker;
    for (const SpellDictionary& d : InstalledSpellDictionaries())
        if (d.name == u"en_US") {
            ASSERT_TRUE(checker.load(d, {}));
        }
    ASSERT_TRUE(checker.loaded());
    NoteSpelling note;
    note.LoadTextArray(QStringLiteral("He did <b>recieve</b> the\r\nletter from his neice."));
    ASSERT_TRUE(note.SpellCheckText(checker));
    const QString plain = note.MakeTextForSpellCheck(false);
    EXPECT_EQ(plain.sliced(note.FirstErrorStart, note.FirstErrorEnd - note.FirstErrorStart + 1),
              "recieve");
    EXPECT_EQ(note.LastBadWord, "recieve");
    EXPECT_TRUE(note.AlternativesFound);
    EXPECT_TRUE(note.SpellAlternatives.contains("receive"));
    QString marked;
    for (const SpellChar& c : note.chars())
        marked.append(c.Misspelled ? c.Char : QChar(u'.'));
    EXPECT_EQ(marked.count(u'.'), plain.size() - 7 - 5);
    EXPECT_TRUE(marked.contains(u"neice"));
    // The stored form keeps the bold span and none of the marks.
    EXPECT_EQ(NoteSpelling::StoredText(note.chars()),
              "He did <b>recieve</b> the\r\nletter from his neice.");

    note.LoadTextArray(QStringLiteral("All words right."));
    EXPECT_FALSE(note.SpellCheckText(checker));
    EXPECT_EQ(note.FirstErrorStart, -1);
}

} // namespace
} // namespace rw
