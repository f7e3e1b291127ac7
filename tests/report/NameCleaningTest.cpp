// The cleaning of names, places and texts, against the cases the loader's rules spell out.
#include "report/model/NameCleaning.h"

#include "dates/PhraseProvider.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Runs the cleaning functions on literal texts and compares what comes back with the exact
// expected text, blanks and control characters included. Tables serve where many inputs go through
// one function; single calls serve where flags or earlier results matter. Some functions change an
// argument in place, such as the prefix of JoinSurnamePieces or the NameParts of CheckNames, so
// the argument is inspected after the call. The tests share nothing that changes, only the
// separator Sep8, and can run in any order. Within a test the order counts where one call works on
// the result of another.
const QChar Sep8(0x08);

// Both functions read the same raw value independently, so a row shows that they agree on where
// the surname starts. In the first row "Jr", after the closing slash, ends up in neither part.
TEST(NameCleaning, NameValuesSplitIntoGivenNamesAndSurname)
{
    struct Case {
        const char* value;
        const char* given;
        // A surname needs both slashes with text between them: "Peter /Smith" gives <Unknown>, and
        // Smith does not fall back into the given names. "living" is replaced by two words only
        // when it is the whole value. A blank value gives <Unknown> twice, but "/Smith/" gives an
        // empty given name.
        const char* surname;
    } cases[] = {
        {"Peter Paul /van Dyke/ Jr", "Peter Paul", "van Dyke"},
        {"/Smith/", "", "Smith"},
        {"Peter /Smith", "Peter", "<Unknown>"},
        {"Peter //", "Peter", "<Unknown>"},
        {"Peter Smith", "Peter Smith", "<Unknown>"},
        {"living", "Living", "Individual"},
        {"LIVING /Smith/", "LIVING", "Smith"},
        {"   ", "<Unknown>", "<Unknown>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RemoveNameSlashes(QString::fromUtf8(c.value)), QString::fromUtf8(c.given));
        EXPECT_EQ(ExtractLastName(QString::fromUtf8(c.value)), QString::fromUtf8(c.surname));
    }
}

TEST(NameCleaning, GivenNamePiecesJoinWithBlanks)
{
    const struct {
        const char* givn;
        // Empty pieces vanish without leaving double blanks, so "Anna,,Maria, " becomes "Anna
        // Maria" and a lone comma becomes an empty text, not <Unknown>. Commas inside brackets are
        // separators too.
        const char* joined;
    } cases[] = {
        {"Joseph, Patrick", "Joseph Patrick"},
        {"Dr., James", "Dr. James"},
        {"Rosemary, (Rose, Marie)", "Rosemary (Rose Marie)"},
        {"Anna Maria", "Anna Maria"},
        {"Anna,,Maria, ", "Anna Maria"},
        {",", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.givn);
        EXPECT_EQ(JoinGivenNamePieces(QString::fromUtf8(c.givn)), QString::fromUtf8(c.joined));
    }
    const PhraseTable phrases = PhraseTable::englishUS();
    // The empty arguments add no blanks of their own, and the comma in the given names is cleaned
    // as in the table above.
    EXPECT_EQ(GetExtraName({}, QStringLiteral("Rose, Elizabeth"), {}, QStringLiteral("Kennedy"), {},
                           false, phrases),
              QStringLiteral("Rose Elizabeth Kennedy"));
}

// A quoted nickname inside brackets of the NAME value takes its brackets with it from the given
// names; a bracket without a nickname, and given names of a GIVN of their own, stay.
TEST(NameCleaning, NicknameBracketsLeaveTheGivenNames)
{
    const struct {
        const char* given; // as the import keeps it
        // The raw value is needed because the given names have already lost the quoted nickname:
        // "(Codenamed )" alone does not show that one stood there.
        const char* value; // the NAME value
        // The whole bracket goes, other words included: "(aka Smith)" disappears because the value
        // has "Nan" inside it. An unclosed bracket is kept, down to its trailing blank.
        const char* shown;
    } cases[] = {
        {"William (Codenamed )", "William (Codenamed \"Intrepid\") /Garner/", "William"},
        {"William ()", "William (\"Bill\") /Garner/", "William"},
        {"Anne (aka Smith) Mary", "Anne (aka \"Nan\" Smith) Mary /Boleyn/", "Anne Mary"},
        {"Robert Francis", "Robert Francis \"Bobby\" /Kennedy/", "Robert Francis"},
        {"(Sophia) Charlotte", "(Sophia) Charlotte \"Lottie\" /Weber/", "(Sophia) Charlotte"},
        {"William", "William (Codenamed \"Intrepid\") /Garner/", "William"}, // from GIVN
        {"William (Codenamed ", "William (Codenamed \"Intrepid\" /Garner/", "William (Codenamed "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DropNicknameBrackets(QString::fromUtf8(c.given), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown));
    }
}

// Several surnames in one SURN, each after its own prefix of the SPFX list, read as the NAME
// value writes them.
TEST(NameCleaning, SurnameListsJoinWithTheirPrefixes)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    const struct {
        const char* surn;
        // Prefixes match surnames by position, so the empty piece before the comma in ", von"
        // means that Garner has none and Zieliński gets "von".
        const char* spfx;
        const char* surname;
        // A prefix list that was dealt out comes back empty, so it cannot be applied twice. A
        // single "de" beside two surnames is no list: the surnames are joined without it and it is
        // left over.
        const char* prefixLeft; // the prefix still to apply to the whole surname
    } cases[] = {
        {"Garner, Zieliński", ", von", "Garner von Zieliński", ""},
        {"Fernandez, Fernández", ", El", "Fernandez El Fernández", ""},
        {"Garner, Zieliński", "", "Garner Zieliński", ""},
        {"Garner,Zieliński", "de", "Garner Zieliński", "de"},
        {"Holt, van", "", "Holt, van", ""}, // a prefix written after the surname
        {"Holt", "van", "Holt", "van"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surn);
        // JoinSurnamePieces changes this variable, so every row starts with its own copy.
        QString prefix = QString::fromUtf8(c.spfx);
        EXPECT_EQ(JoinSurnamePieces(QString::fromUtf8(c.surn), prefix, phrases),
                  QString::fromUtf8(c.surname));
        EXPECT_EQ(prefix, QString::fromUtf8(c.prefixLeft));
    }
}

TEST(NameCleaning, PrefixesSuffixesInitialsAndPlaceholders)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    // The first name is skipped and three initials are the limit, so Sam adds nothing. The leading
    // blank is part of the result.
    EXPECT_EQ(MiddleInits(QStringLiteral("Peter Paul Quincy Robert Sam"), phrases),
              QStringLiteral(" P Q R"));
    // A word beginning with a digit gives no initial, and neither does the Paul after it.
    EXPECT_EQ(MiddleInits(QStringLiteral("Peter 2nd Paul"), phrases), QString());

    NameParts name{
        QStringLiteral("Karl"), QStringLiteral("Vandermeer"), QStringLiteral("Vandermeer"), {}};
    // The comparison ignores case and does not ask for a whole word: "van" is found at the start
    // of "Vandermeer".
    ApplySPFX(name, QStringLiteral("van"), true, true, phrases);
    EXPECT_EQ(name.surname, QStringLiteral("Vandermeer")); // already begins with the prefix

    NameParts suffixed;
    ApplyNSFX(suffixed, QStringLiteral("iii"), false, true, phrases);
    EXPECT_EQ(suffixed.nameSuffix, QStringLiteral(", III"));
    // The same NameParts is used again to show that a new suffix replaces the old one: the result
    // is ", jr." and not ", III, jr.". The numeral was put in capitals, while "jr" keeps its case
    // and gains a period.
    ApplyNSFX(suffixed, QStringLiteral("jr"), false, true, phrases);
    EXPECT_EQ(suffixed.nameSuffix, QStringLiteral(", jr."));

    NameParts unknown{QStringLiteral("???"), QStringLiteral("<Unknown>"), QStringLiteral("x"), {}};
    // Given names made only of question marks count as unknown; "? Peter" below has a real name in
    // it and is kept.
    CheckNames(unknown, phrases);
    EXPECT_EQ(unknown.givenNames, QStringLiteral(" Unknown"));
    EXPECT_EQ(unknown.indexSurname, QStringLiteral(" Unknown"));
    NameParts known{
        QStringLiteral("? Peter"), QStringLiteral("Smith"), QStringLiteral("Smith"), {}};
    CheckNames(known, phrases);
    EXPECT_EQ(known.givenNames, QStringLiteral("? Peter"));
}

TEST(NameCleaning, PlaceholdersAndPlaceTexts)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    const PlaceholderSwitches none{false, false, false};
    const PlaceholderSwitches unknown{true, false, false};
    EXPECT_FALSE(UnuseableData(QString(), none));
    // The placeholder must be the whole text, not just its first word. Case and surrounding blanks
    // do not matter, as the next lines show.
    EXPECT_FALSE(UnuseableData(QStringLiteral("Unknown person"), unknown));
    EXPECT_TRUE(UnuseableData(QStringLiteral("UNKNOWN"), unknown));
    EXPECT_TRUE(UnuseableData(QStringLiteral("unkn"), unknown));
    EXPECT_TRUE(UnuseableData(QStringLiteral(" Private "), {false, true, false}));
    // The ASCII comparison in place gives what upper-casing gives, for every switch; texts
    // with other characters take the upper-casing itself.
    const char* const texts[] = {"",
                                 " ",
                                 "Unknown",
                                 "UNK",
                                 "unk.",
                                 "Un k",
                                 "??",
                                 " ?? ",
                                 "?-",
                                 "---",
                                 "private",
                                 "PRIVATE ",
                                 "Privat",
                                 "confidential",
                                 "Confidential!",
                                 "Leeds",
                                 "pr\u0131vate",
                                 "stra\u00DFe",
                                 "UN\u212A",
                                 "\u00FCnk",
                                 "\t unknown\n"};
    for (const char* t : texts)
        for (int bits = 0; bits < 8; ++bits) {
            // The three low bits of the counter set the switches, so 0 to 7 covers every
            // combination; 5, for example, sets the first and the third.
            const PlaceholderSwitches s{bool(bits & 1), bool(bits & 2), bool(bits & 4)};
            const QString text = QString::fromUtf8(t);
            // The non-ASCII texts are those where upper-casing surprises: the dotless i becomes a
            // plain I, which turns that text into PRIVATE, and the sharp s grows into two letters.
            EXPECT_EQ(UnuseableData(text, s), UnuseableDataByUpperCase(text, s)) << t << bits;
        }

    // Text added with 2 goes behind the separator, which is written even when nothing stands
    // before it.
    EXPECT_EQ(AddAddrPlac(2, QString(), QStringLiteral("Boston"), true, phrases),
              Sep8 + QStringLiteral("Boston"));
    const QString boston = AddAddrPlac(2, QString(), QStringLiteral("Boston"), true, phrases);
    EXPECT_EQ(AddAddrPlac(2, boston, QStringLiteral("Boston"), true, phrases), boston);
    // Only the flag differs from the call before: without it a repeated place is added again.
    EXPECT_EQ(AddAddrPlac(2, boston, QStringLiteral("Boston"), false, phrases),
              Sep8 + QStringLiteral("Boston, Boston"));
    // Text added with 1 goes before the separator, and its ending ", Boston" is dropped because
    // the place behind the separator already says so.
    EXPECT_EQ(AddAddrPlac(1, boston, QStringLiteral("12 Main St, Boston"), true, phrases),
              QStringLiteral("12 Main St") + Sep8 + QStringLiteral("Boston"));

    EXPECT_EQ(ScrubPlaceDesc(QStringLiteral("Boston ,, Mass.")), QStringLiteral("Boston, Mass"));
    // The final period stays here, although the one of "Mass." was removed.
    EXPECT_EQ(ScrubPlaceDesc(QStringLiteral("Washington, D.C.")),
              QStringLiteral("Washington, D.C."));
    EXPECT_EQ(TrimTrailingPunc(QStringLiteral(".,.")), QString());
    // Punctuation is found in front of closing tags too, and the tags stay.
    EXPECT_EQ(TrimTrailingPunc(QStringLiteral("Note.</b></i>")), QStringLiteral("Note</b></i>"));
    // Each character of a CR LF pair becomes a blank, hence two of them; a lone line feed is left
    // as it is.
    EXPECT_EQ(RemoveNewline(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b\nc"));
    EXPECT_EQ(TrimTrailingPeriod(QStringLiteral("Fever.")), QStringLiteral("Fever"));
    // Only a single final period is removed; two in a row both stay.
    EXPECT_EQ(TrimTrailingPeriod(QStringLiteral("etc..")), QStringLiteral("etc.."));
}

// The host program's two coded forms of a physical description as labelled parts: a known label
// as its code (which the report puts into its language), any other tag capitalised.
TEST(NormDSCR, BothCodedFormsBecomeLabelledParts)
{
    const PhraseTable phrases = PhraseTable::englishUS();
    // This control character stands before a coded label such as HAI; a label without a code, like
    // Build, is written without it.
    const QString mark(QChar(0x02));
    const struct {
        const char* in;
        // Parts without a value are dropped, as Weight is in both forms. A text that opens with
        // "Eye Color" is returned unchanged, as is free text. In the tagged form &apos; and &quot;
        // are decoded, but &amp; stays as written.
        QString out;
    } cases[] = {
        {"Hair Color: Brown; Eye Color: Blue; Weight:", mark + "HAI: Brown, " + mark + "EYE: Blue"},
        {"Hair Color: Brown; Build: slim", mark + "HAI: Brown, Build: slim"},
        {"Eye Color: Blue; Hair Color: Brown", "Eye Color: Blue; Hair Color: Brown"},
        {"<DESC><HAIR>brown</HAIR><EYES>blue</EYES></DESC>",
         mark + "HAI: brown, " + mark + "EYE: blue"},
        {"<DESC><WEIGHT></WEIGHT><HEIGHT>6&apos;2&quot;</HEIGHT></DESC>", mark + "HEI: 6'2\""},
        {"<DESC><BUILD>slim &amp; tall</BUILD></DESC>", "Build: slim &amp; tall"},
        {"tall and thin", "tall and thin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormDSCR(QString::fromUtf8(c.in), phrases), c.out) << c.in;
}

} // namespace
