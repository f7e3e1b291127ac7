// The small routines the sentences share: the unknown surname, the not-married test, leading
// tags, coded description parts, the vowel test and possessive chains in several languages.
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "dates/DatePhrasing.h"
#include "report/text/Possessives.h"
#include "report/text/TextRoutines.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rw {
namespace {

using testing::TextFixture;

TEST(TextRoutines, UnknownLastNameByOptions)
{
    struct Case {
        qint16 query, substitute;
        const char* expected;
    };
    // The query option wins over the substitute: with both set the result is "?", and "N.N."
    // appears only when the substitute is set alone.
    const Case cases[] = {{0, 0, "(unknown)"}, {0, 1, "N.N."}, {1, 0, "?"}, {1, 1, "?"}};
    for (const Case& c : cases) {
        TextFixture f;
        f.options.UnknownNameAsQuery = c.query;
        f.options.UnknownNameSubstitute = c.substitute;
        f.options.UnknownNameText = QStringLiteral("N.N.");
        EXPECT_EQ(UnknownLastName(f.context(), u"F"), QString::fromUtf8(c.expected))
            << c.query << c.substitute;
    }
    // The phrase agrees with the person's sex; every code but "F" takes the masculine.
    TextFixture f;
    // The braces hold two endings, the masculine before the slash and the feminine after it: "F"
    // picks "a", while "M" and "U" pick "o".
    f.phrases.setText(Phrase::UNK_UNKNOWN, QStringLiteral("(sconosciut{\u00ACo/a})"));
    EXPECT_EQ(UnknownLastName(f.context(), u"F"), QStringLiteral("(sconosciuta)"));
    EXPECT_EQ(UnknownLastName(f.context(), u"M"), QStringLiteral("(sconosciuto)"));
    EXPECT_EQ(UnknownLastName(f.context(), u"U"), QStringLiteral("(sconosciuto)"));
}

TEST(TextRoutines, NotMarriedUnlessStatusIsOne)
{
    TextFixture f;
    // The third argument is the status. Left out, the family counts as married; -1 and 0 both
    // count as not married.
    const qint32 married = f.family(0, 0);
    const qint32 never = f.family(0, 0, -1);
    const qint32 unknown = f.family(0, 0, 0);
    EXPECT_FALSE(NotMarried(f.model, married));
    EXPECT_TRUE(NotMarried(f.model, never));
    EXPECT_TRUE(NotMarried(f.model, unknown));
    EXPECT_TRUE(NotMarried(f.model, 99)); // past the table: nothing says they married
}

TEST(TextRoutines, LeadingTagsAndFirstCapital)
{
    // Only complete tags at the very start go. The blank after a tag stays, a tag behind the word
    // stays, and a "<" that is never closed ends the stripping, so "<b><unclosed" loses just its
    // first tag.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"<b><i>Word", "Word"},
                 {"<b> word", " word"},
                 {"<unclosed word", "<unclosed word"},
                 {"Word<br>", "Word<br>"},
                 {"<b><unclosed", "<unclosed"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RemoveLeadingHTML(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    TextFixture f;
    EXPECT_EQ(UpperCaseFirst(QStringLiteral("é"), f.phrases), QStringLiteral("É"));
    EXPECT_EQ(UpperCaseFirst(QStringLiteral("telephone: 1"), f.phrases),
              QStringLiteral("Telephone: 1"));
    // An empty text has no first character to case and must come back empty.
    EXPECT_EQ(UpperCaseFirst(QString(), f.phrases), QString());
}

TEST(TextRoutines, FirstCharacterCasedAsByCasingIt)
{
    // Every ASCII character and the letters that casing treats apart by locale, first in a text.
    QString firsts;
    // The loop starts at 1, leaving out the null character, and yields 127 characters; with the
    // eight added below, 135 first characters are tried under each pairing of locale and language.
    for (char16_t c = 1; c < 0x80; ++c)
        firsts += QChar(c);
    // Dotless and dotted i change case differently under Turkish rules, and the Kelvin sign has
    // the ordinary "k" as its small form, so a shortcut made for ASCII alone would show up here.
    firsts += QStringLiteral("\u0131\u0130\u00e9\u00c9\u03c3\u00a5\u00b9\u212a");
    const std::uint32_t locales[] = {1033, 1055, 1045};
    for (const std::uint32_t locale : locales) {
        TextFixture f;
        f.phrases.setSystemLocaleId(locale);
        for (const char* language : {"English (US)", "Polish (Prototype)"}) {
            f.phrases.setReportLanguage(QString::fromLatin1(language));
            for (const QChar first : firsts) {
                const QString text = first + QStringLiteral("ab");
                // The expected value is built the plain way, by casing a one-character text and
                // appending the rest untouched. UpperCaseFirst must agree with DataUCase and
                // LowerCaseFirst with RTPSLCase, so a change to either pair has to keep both sides
                // in step.
                EXPECT_EQ(UpperCaseFirst(text, f.phrases),
                          f.phrases.DataUCase(text.left(1)) + text.mid(1))
                    << int(first.unicode()) << " in " << locale;
                EXPECT_EQ(LowerCaseFirst(text, f.phrases),
                          f.phrases.RTPSLCase(text.left(1)) + text.mid(1))
                    << int(first.unicode()) << " in " << language;
            }
        }
    }
}

TEST(TextRoutines, DescriptionCodesBecomePhrases)
{
    TextFixture f;
    const QString code = QString(DescPartMark);
    // The last "HAI" carries neither mark nor colon and must stay as it is, while the marked
    // "HAI:" is translated both times it occurs. The mark itself vanishes from the result.
    const QString text = code + QStringLiteral("HAI: brown, ") + code +
                         QStringLiteral("EYE: blue, ") + code +
                         QStringLiteral("HAI: grey; HAI alone");
    EXPECT_EQ(TranslateBNQDescParts(text, f.context()),
              QStringLiteral("Hair: brown, Eyes: blue, Hair: grey; HAI alone"));
}

TEST(TextRoutines, ProcessLogLines)
{
    TextFixture f;
    SentenceContext& context = f.context();
    RTPSProcRepAddItem(context, QStringLiteral("not kept")); // no log: nothing happens
    QStringList log;
    // The context keeps only a pointer, so the list has to live as long as items are added; they
    // arrive in the order of the calls.
    context.processLog = &log;
    RTPSProcRepAddItem(context, QStringLiteral("line 1"));
    RTPSProcRepAddItem(context, QStringLiteral("line 2"));
    EXPECT_EQ(log, QStringList({QStringLiteral("line 1"), QStringLiteral("line 2")}));
}

TEST(Possessives, Vowels)
{
    // Only the first letter decides, in either case and with its accent: "île" counts, "Hôtel"
    // does not. "y" is a consonant here, and an empty text is no vowel.
    for (const char* v : {"a", "É", "u", "Øre", "île"})
        EXPECT_TRUE(IsVowel(QString::fromUtf8(v))) << v;
    for (const char* c : {"y", "b", "@", "", "Hôtel"})
        EXPECT_FALSE(IsVowel(QString::fromUtf8(c))) << c;
}

TEST(Possessives, CzechPossessiveForms)
{
    TextFixture f;
    LanguageTables tables = f.phrases.tables();
    const QString mark(PossessiveMark);
    // The rows are keyed by the word together with its mark and are written with a capital. The
    // small " bratr" in the chain below still finds its row and keeps its small letter in the
    // result.
    tables.possessives = {{QStringLiteral("Otec") + mark, QStringLiteral("Otcův")},
                          {QStringLiteral("Bratr") + mark, QStringLiteral("Bratrův")}};
    f.phrases.setTables(tables, QStringLiteral("Czech"));
    EXPECT_EQ(SubCzechSlovakPoss(QStringLiteral("Otec") + mark + QStringLiteral(" bratr") + mark +
                                     QStringLiteral(" syn"),
                                 f.phrases),
              QStringLiteral("Otcův bratrův syn"));
    // A word no row knows.
    EXPECT_EQ(
        SubCzechSlovakPoss(QStringLiteral("strýc") + mark + QStringLiteral(" syn"), f.phrases),
        QStringLiteral("strýc -- syn"));
    // With no rows at all each mark is still replaced, and no blank is added after it: "a", mark,
    // "b", mark gives "a --b --".
    TextFixture empty;
    EXPECT_EQ(
        SubCzechSlovakPoss(QStringLiteral("a") + mark + QStringLiteral("b") + mark, empty.phrases),
        QStringLiteral("a --b --"));
}

TEST(Possessives, ReversedChains)
{
    struct Case {
        const char* language;
        const char* particle;
        const char* in;
        const char* out;
    };
    // The chain is cut at each "'s" and joined backwards with the particle, so vader, broer, zoon
    // becomes "zoon van broer van vader". A lone word is left alone, a chain with nothing after
    // its last "'s" yields just the owner, and a text with a comma gains a closing one. French
    // puts "l'" before the vowel of "oncle" but not before "père".
    const Case cases[] = {
        {"Dutch", "van", "vader's broer's zoon", "zoon van broer van vader"},
        {"Dutch", "van", "zoon", "zoon"},
        {"Dutch", "van", "zoon, 2nd", "zoon, 2nd,"},
        {"Dutch", "van", "vader's ", "vader"},
        {"French", "de", "oncle's fils", "fils de l'oncle"},
        {"French", "de", "père's fils", "fils de père"},
        {"Swedish", "till", "far's bror", "bror till far"},
    };
    for (const Case& c : cases) {
        TextFixture f;
        f.language(c.language);
        f.phrase(Phrase::REVERSE_POSSESSIVE_DEFAULT, QString::fromUtf8(c.particle));
        EXPECT_EQ(ReversePossessive(QString::fromUtf8(c.in), f.context()), QString::fromUtf8(c.out))
            << c.in;
    }
}

TEST(Possessives, SubstitutionsContractTheParticle)
{
    // German: "von dem" contracts to "vom" before a masculine word.
    TextFixture f;
    f.language("German");
    LanguageTables tables = f.phrases.tables();
    tables.texts[Phrase::REVERSE_POSSESSIVE_DEFAULT] = QStringLiteral("von");
    // The row's first text, with its own blank, takes the place of the particle before the word it
    // names: "von " and "Vater" become "vom Vater".
    tables.substitutions = {
        {QStringLiteral("vom "), QStringLiteral("Vater"), QStringLiteral("Vater")}};
    f.phrases.setTables(tables, QStringLiteral("German"));
    f.language("German");
    EXPECT_EQ(ReversePossessive(QStringLiteral("Vater's Sohn"), f.context()),
              QStringLiteral("Sohn vom Vater"));
}

TEST(Possessives, NamesStayWithTheirWordsOnPaths)
{
    TextFixture f;
    f.options.IndexDetailBoxes[8] = 1;
    const QString n(BulletMarker);
    // The name stands between two markers after "father's". When the chain is turned round, the
    // name must move along with "father" and keep both markers, not end up beside "brother".
    const QString chain = QStringLiteral("father") + QStringLiteral("'s ") + n +
                          QStringLiteral("John") + n + QStringLiteral(" brother's son");
    EXPECT_EQ(ReversePossessive(chain, f.context()),
              QStringLiteral("son of brother of father") + n + QStringLiteral("John") + n);
}

// A context over an unshared copy of its phrases (a composer thread's own) writes as the one
// over the phrases: every text, the language and the revision alike and none of them shared, and
// dates of every style, eras and age wordings the same through the copy, from texts of its own.
TEST(TextRoutines, ContextOverUnsharedPhrasesWritesAsOverThePhrases)
{
    TextFixture f;
    // The phrase is changed before the copy is taken, so both sides start from the same era text.
    f.phrase(Phrase::ERA_BC, QStringLiteral("B.C."));
    f.options.EraStyle = 0;
    const SentenceContext& shared = f.context();
    const ReportPhrases own = f.phrases.unsharedCopy();
    // The second context starts as a copy of the first and differs only in where it reads its
    // phrases. It refers to the copied phrases and does not own them, so they must outlive it.
    SentenceContext over = shared;
    over.readPhrasesFrom(own);

    EXPECT_EQ(own.revision(), f.phrases.revision());
    EXPECT_EQ(own.reportLanguage(), f.phrases.reportLanguage());
    // The rules are the exception to the separation: both sets of phrases point at the same
    // object.
    EXPECT_EQ(&own.rules(), &f.phrases.rules());
    EXPECT_EQ(&over.phrases(), &own);
    // Equal content in different buffers is what proves a deep copy, since a plain QString copy
    // shares its buffer. Empty texts are exempt because they may share one buffer anyway.
    const auto unshared = [](const QString& a, const QString& b) {
        return a == b && (a.isEmpty() || a.constData() != b.constData());
    };
    int texts = 0;
    for (int tag = 0; tag < PhraseTagCount; ++tag) {
        const auto t = Phrase::Tag(tag);
        EXPECT_TRUE(unshared(own.text(t), f.phrases.text(t))) << tag;
        texts += !own.text(t).isEmpty();
    }
    // Empty texts pass the test above, so this count makes sure that enough real ones were
    // compared.
    EXPECT_GT(texts, 500);
    for (int n = 0; n < 100; ++n)
        EXPECT_TRUE(unshared(own.numberWord(n), f.phrases.numberWord(n))) << n;
    for (const LangSeparator s : {LangSeparator::Colon, LangSeparator::ColonSpace,
                                  LangSeparator::Semicolon, LangSeparator::SemicolonSpace})
        EXPECT_TRUE(unshared(own.separator(s), f.phrases.separator(s)));
    // The era texts were copied along with the context and would still share their buffers if
    // readPhrasesFrom did not fetch them anew.
    EXPECT_TRUE(unshared(over.dates.eraTexts.bc, shared.dates.eraTexts.bc));
    EXPECT_TRUE(unshared(over.dates.eraTexts.compactAd, shared.dates.eraTexts.compactAd));

    const char* codes[] = {"E0105188800N0000000000", "E0005188800N0000000000",
                           "E0000188800N0000000000", "B0000188800N0000000000",
                           "C0112004400N0000000000", "E0159190100N0000000000"};
    // Six codes in seven styles give 42 dates, compared by content alone.
    for (const char* code : codes)
        for (int style = 1; style <= 7; ++style) {
            const QString c = QString::fromLatin1(code);
            EXPECT_EQ(ExtractDate(c, QString(), QString(), style, over.dates, over.phrases()),
                      ExtractDate(c, QString(), QString(), style, shared.dates, shared.phrases()))
                << code << " style " << style;
        }
    // The loop takes YearOnly as the last wording; one added after it would go untested.
    for (int w = 0; w <= int(AgeWording::YearOnly); ++w)
        EXPECT_TRUE(unshared(AgeWordingText(AgeWording(w), over.dates, over.phrases()),
                             AgeWordingText(AgeWording(w), shared.dates, shared.phrases())))
            << w;
}

} // namespace
} // namespace rw
