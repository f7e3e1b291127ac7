// The text work of the event sentences: joins that open the sentence before whatever way it
// ended, placeholders swept without eating punctuation, the finishing pass, and the behaviours
// of whole sentences that the golden text does not isolate (the death sentence's subject by the
// person's own run, residences without anything to list, a family event without a form).
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/language/GenderAlternatives.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace rw {
namespace {

using testing::TextFixture;

// Each case checks both halves of the contract: the text is cut back in place to the open
// sentence, and the return value says which kind of end was taken off.
TEST(EventCleanup, OpenLastSentenceFindsTheFullStopWhateverFollows)
{
    const QString sep = SentenceSeparator.toString();
    const QString brk = ParagraphBreak.toString();
    // The rows differ in what stands behind the last word. "He died." with a separator loses the
    // mark and the full stop, while "He is living" with a separator has no full stop and loses the
    // mark alone. Trailing blanks go too and count as Plain, and a text with nothing to remove
    // comes back unchanged, also as Plain.
    const struct {
        QString text;
        const char* open;
        SentenceEnd end;
    } cases[] = {
        {QStringLiteral("He died.") + sep, "He died", SentenceEnd::Separator},
        {QStringLiteral("He died.") + brk, "He died", SentenceEnd::ParagraphBreak},
        {QStringLiteral("He is living") + sep, "He is living", SentenceEnd::Separator},
        {QStringLiteral("He is living.  "), "He is living", SentenceEnd::Plain},
        {QStringLiteral("living"), "living", SentenceEnd::Plain},
    };
    for (const auto& c : cases) {
        // OpenLastSentence edits its argument, so it works on a copy of the const row.
        QString t = c.text;
        EXPECT_EQ(OpenLastSentence(t), c.end);
        EXPECT_EQ(t, QString::fromUtf8(c.open));
    }
}

TEST(EventCleanup, PlaceholdersGoWithTheirBlankAndKeepThePunctuation)
{
    // A placeholder takes the blank before it along: "christened <date> in" keeps one blank, not
    // two. In "living<type>, and" there is no blank to take and the comma stays. At the very start
    // the blank behind "<heshe>" is left standing, and markup such as <b> does not count as a
    // placeholder.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"was christened <date> in Leeds.", "was christened in Leeds."},
        {"is no longer living<type>, and was", "is no longer living, and was"},
        {"<heshe> was born", " was born"},
        {"a <b>bold</b> note", "a <b>bold</b> note"},
    };
    for (const auto& c : cases) {
        QString t = QString::fromUtf8(c.in);
        SweepPlaceholders(t);
        EXPECT_EQ(t, QString::fromUtf8(c.out));
        // The test for placeholders has to agree with the sweep. In the last row this also shows
        // that the <b> tags left in the text are not reported.
        EXPECT_FALSE(HasPlaceholder(t));
    }
}

TEST(EventCleanup, FinishingPassOverSeparatorsPunctuationAndLanguages)
{
    const QString sep = SentenceSeparator.toString();
    EventTextEnd english;
    english.language = QStringLiteral("English (US)");
    english.semicolon = QStringLiteral(";");
    // The gender forms are reached through a callback, here passed straight on to GenderString.
    english.genderString = [](QStringView t, QStringView s) { return GenderString(t, s); };
    // The other settings are copies of the English one with a single member changed, so a
    // different result can come from that member alone.
    EventTextEnd spanish = english;
    spanish.language = QStringLiteral("Spanish");
    EventTextEnd dutch = english;
    dutch.language = QStringLiteral("Dutch");
    EventTextEnd bullets = english;
    bullets.bullets = true;
    // Exactly two full stops in a row become one, but runs of three or five stay as they are. Two
    // blanks inside a sentence shrink to one, while the three behind "two." stay. A separator
    // turns into two blanks, and the blank that opens " murió." is absorbed, so the gap does not
    // grow to three. A text that is not empty opens with two blanks.
    const struct {
        const EventTextEnd* end;
        QString in;
        const char* out;
    } cases[] = {
        {&english, QStringLiteral("He died,,, aged 3,.") + sep + QStringLiteral("He was buried."),
         "  He died, aged 3.  He was buried."},
        {&english, QStringLiteral("One  two.   Three ."), "  One two.   Three."},
        {&english, QStringLiteral("Ends twice.."), "  Ends twice."},
        {&english, QStringLiteral("Ends thrice..."), "  Ends thrice..."},
        // A value's own full stop and the sentence's, wherever the sentence stands.
        {&english, QStringLiteral("He was a Col..") + sep + QStringLiteral("He was buried."),
         "  He was a Col.  He was buried."},
        {&english, QStringLiteral("Countess of S.. and so on... more....."),
         "  Countess of S. and so on... more....."},
        {&spanish, QStringLiteral("nació.") + sep + QStringLiteral(" murió."), "  Nació.  Murió."},
        {&dutch, QStringLiteral("In 1900, hij was boer."), "  In 1900, was hij boer."},
        {&bullets, QStringLiteral("One.") + sep + QStringLiteral("Two."),
         "  \r\n\x00One.\r\n\x00Two."},
        {&bullets, QStringLiteral("Only one."), "  Only one."},
        {&english, QString(), ""},
    };
    for (const auto& c : cases) {
        // strlen stops at the first zero byte, so for the row of two bullets this yields just the
        // blanks and the line break. That row gets its expected text below.
        QString expected = QString::fromUtf8(c.out, qsizetype(strlen(c.out)));
        // The separator decides here: a single sentence gets no bullet even with bullets on, and
        // so keeps the text of the table.
        if (c.end == &bullets && c.in.contains(sep))
            expected = QStringLiteral("  \r\n") + BulletMarker + QStringLiteral("One.\r\n") +
                       BulletMarker + QStringLiteral("Two.");
        EXPECT_EQ(FinishEventText(c.in, *c.end), expected) << c.in.toStdString();
    }
}

TEST(EventCleanup, PunctuationMendedAsByEachReplaceInTurn)
{
    // The reference: every mend as its own QString::replace, in the order of the pass.
    const auto replaced = [](QString text, const QString& semicolon) {
        const QString nbspSemicolon = QStringLiteral("\u00A0;");
        // The order decides the result, and two pairs stand twice because earlier steps can make
        // them anew: ",,." becomes ",." at the first ",." step and "." at the second. What arises
        // after its last step stays: ", , ,." turns into ", , .", then ",, .", then ",.", and the
        // function has to give that same ",.".
        const std::pair<QString, QString> steps[] = {
            {QStringLiteral(": ."), QStringLiteral(".")},
            {QStringLiteral(": ;"), semicolon},
            {QStringLiteral(",."), QStringLiteral(".")},
            {QStringLiteral(",,"), QStringLiteral(",")},
            {QStringLiteral(" ,"), QStringLiteral(",")},
            {QStringLiteral(",."), QStringLiteral(".")},
            {QStringLiteral(", ."), QStringLiteral(".")},
            {QStringLiteral(".;"), semicolon},
            {QStringLiteral(",;"), semicolon},
            {QStringLiteral(",,"), QStringLiteral(",")},
            {QStringLiteral(", ;"), semicolon},
            {u',' + nbspSemicolon, nbspSemicolon},
        };
        for (const auto& [what, with] : steps)
            text.replace(what, with);
        return text;
    };
    // The third semicolon opens with a blank and ends in a comma, so inserted text can complete a
    // later pair: ": ;," becomes " ;,,", which the next ",," step shortens to " ;,".
    const QString semicolons[] = {QStringLiteral(";"), QStringLiteral("\u00A0;"),
                                  QStringLiteral(" ;,")};
    // ":" and "end," stop on a character that could begin a pair, with nothing behind it to look
    // at.
    const QString table[] = {
        QString(),
        QStringLiteral("died, aged 3, in Cork."),
        QStringLiteral("died ,."),
        QStringLiteral("a: ; b"),
        QStringLiteral(",\u00A0;"),
        QStringLiteral(", , ,."),
        QStringLiteral("x.;,;y"),
        QStringLiteral(":"),
        QStringLiteral("end,"),
    };
    for (const QString& semicolon : semicolons)
        for (const QString& text : table) {
            QString mended = text;
            MendEmptyPartPunctuation(mended, semicolon);
            EXPECT_EQ(mended, replaced(text, semicolon)) << text.toStdString();
        }
    const char16_t alphabet[] = u",.;: \u00A0a";
    // The fixed seed gives the same texts on every run, so a failing one can be reproduced.
    std::mt19937 random(27);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // Lengths run from 0 to 39, and the alphabet is indexed by seven so that its closing zero
        // is never picked.
        for (int n = int(random() % 40); n > 0; --n) // (several blocks of eight)
            text += QChar(alphabet[random() % 7]);
        const QString& semicolon = semicolons[random() % 3];
        QString mended = text;
        MendEmptyPartPunctuation(mended, semicolon);
        // An assertion, so that the first difference ends the test instead of filling the output
        // with thousands more.
        ASSERT_EQ(mended, replaced(text, semicolon)) << text.toStdString();
    }
}

struct Events : TextFixture {
    // Appends an event to a person's run, which is kept as a first index and a count. The events
    // of one person must therefore be added one after another, without another person's in
    // between.
    qint32 add(qint32 person, qint32 code, const char* tag, const QString& date = {})
    {
        // The date code is one fixed string whatever text is passed, which is why the tests here
        // pass no other date than "1900".
        const qint32 e = event(
            code, date.isEmpty() ? QString() : QStringLiteral("A00001900000N0000000000"), date);
        model.ReportEvents[e].EventTag = QString::fromUtf8(tag);
        model.ReportEvents[e].HappenedFlag = -1;
        ReportIndi& p = model.ReportIndis[person];
        if (p.EventCount == 0)
            p.FirstEvent = e;
        ++p.EventCount;
        return e;
    }
};

TEST(EventSentences, DeathNamesThePersonByThePositionInHisOwnRun)
{
    Events f;
    f.person(QStringLiteral("Early"), QStringLiteral("Smith"));
    const qint32 late = f.person(QStringLiteral("Late"), QStringLiteral("Smith"));
    // Early's death is the first event of his run, so it is told with the pronoun. Late has three
    // events before his death, and there the sentence names him.
    f.add(1, 16, "DEAT", QStringLiteral("1900"));
    // A person whose death stands far into the event table but first in his own run.
    for (int k = 0; k < 3; ++k)
        f.add(late, 11, "OCCU");
    f.add(late, 16, "DEAT", QStringLiteral("1900"));
    SentenceContext& context = f.context();
    EXPECT_TRUE(EventDetail(context, 1).startsWith(QStringLiteral("  He died")))
        << EventDetail(context, 1).toStdString();
    EXPECT_TRUE(EventDetail(context, late).contains(QStringLiteral("Late died")));
}

TEST(EventSentences, EmptyResidencesAddNoEmptyItems)
{
    Events f;
    const qint32 p = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
    f.add(p, 12, "RESI");
    const qint32 phone = f.add(p, 12, "RESI");
    // The phone number is followed by empty contact fields. They must leave nothing behind, hence
    // the check that the text ends in "555.".
    f.model.ReportEvents[phone].AddressExtra = QStringLiteral("555") + QString(5, ContactSep);
    const QString text = EventDetail(f.context(), p);
    EXPECT_FALSE(text.contains(QStringLiteral("; ;"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(":;")));
    EXPECT_TRUE(text.contains(QStringLiteral("555"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("555."))) << text.toStdString();
}

// A residence without a place has nothing to put after its verb: no "Ann resided." nor "In
// 1914 he resided." (bullinger). A bare "Y" tells nothing; a date or a type is listed with
// the other facts; one with a place still has its sentence.
TEST(EventSentences, AResidenceWithoutAPlaceWritesNoBareVerb)
{
    Events f;
    const qint32 p = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
    f.model.ReportEvents[f.add(p, 12, "RESI")].EventText = QStringLiteral("Y");
    // With nothing to tell, the whole text is empty, without even a heading.
    EXPECT_EQ(EventDetail(f.context(), p), QString());
    f.model.ReportEvents[f.add(p, 12, "RESI")].TypeText = QStringLiteral("married");
    f.add(p, 12, "RESI", QStringLiteral("1900"));
    f.model.ReportEvents[f.add(p, 12, "RESI")].EventPlace = QStringLiteral("Leeds");
    const QString text = EventDetail(f.context(), p);
    // By now the person has four residences, since add keeps extending the same run. Just the one
    // in Leeds may use the verb.
    EXPECT_EQ(text.count(QStringLiteral("resided")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("resided in Leeds"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Residence (married)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Residence [a-z ]*1900"))))
        << text.toStdString();
}

TEST(FamilyEvents, AnEventWithoutAFormTellsNothingAndRepeatsNothing)
{
    Events f;
    const qint32 h = f.person(QStringLiteral("Tom"), QStringLiteral("Lee"));
    const qint32 w = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
    const qint32 fam = f.family(h, w);
    // Does for a family what add does for a person: the first event fixes the start of the run,
    // each later one raises the count.
    auto famEvent = [&](qint32 code, const char* text) {
        const qint32 e = f.event(code, QString(), QString());
        f.model.ReportEvents[e].EventText = QString::fromUtf8(text);
        ReportFam& r = f.model.ReportFams[fam];
        if (r.FamEventCount == 0)
            r.FirstFamEvent = e;
        ++r.FamEventCount;
    };
    famEvent(99, "Reunion");
    famEvent(12, ""); // a family residence: no form of its own
    famEvent(12, "");
    const QString text = EventDetailFamily(f.context(), fam);
    // The two empty residences behind the reunion must neither repeat its text nor add an item of
    // their own, so "Reunion." stays the end.
    EXPECT_EQ(text.count(QStringLiteral("Reunion")), 1) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Reunion."))) << text.toStdString();
}

} // namespace
} // namespace rw
