#include "gedcom/HtmlCleanup.h"
#include "gedcom/HtmlCleanup_p.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"

#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace rw;

namespace {

struct CleanCase {
    const char16_t* text;
    const char16_t* cleaned;
};

QString clean(const QString& text, bool keep, bool& fontCodesFound)
{
    return HTMLClean(text, keep, fontCodesFound);
}

QString cleanFresh(const QString& text, bool keep)
{
    bool fontCodesFound = false;
    return clean(text, keep, fontCodesFound);
}

QString cleanPlain(const QString& text)
{
    return cleanFresh(text, false);
}

template <std::size_t N>
void expectCleaned(const CleanCase (&cases)[N], QString (*cleaner)(const QString&) = cleanPlain)
{
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(cleaner(QString::fromUtf16(text)), QString::fromUtf16(cleaned))
            << QString::fromUtf16(text).toStdString();
}

TEST(HtmlCleanup, PlainTextOfMarkup)
{
    const CleanCase cases[] = {
        // The last </p> goes before the breaks are marked; other tags go as well.
        {u"<p>One <b>bold</b> word</p><p>Two</p>", u"One bold word\r\nTwo"},
        {u"line<br>next", u"line\r\nnext"},
        {u"<title>Smith</title>Body", u"Smith\r\nBody"},
        // Only the exact lower-case forms count.
        {u"<B>x</B><BR>y", u"xy"},
        {u"a<br/>b", u"ab"},
        {u"<b class=\"x\">w</b>", u"w"},
        // White space collapses; only the breaks become line ends.
        {u"word<br>\nnext", u"word\r\n next"},
        {u"a\t\tb \r\n  c\v\fd", u"a b c d"},
        {u"  lead", u" lead"},
        {u"a\u00A0\u00A0b", u"a\u00A0\u00A0b"},
        // Tags and angle brackets.
        {u"one <x> two", u"one two"},
        {u"a < b", u"a < b"},
        {u"a <tag\nspanning lines> b", u"a b"},
        {u"x<a href='<br>'>y", u"xy"},
        {u"3 > 2", u"3 > 2"},
        {u"a\bb", u"a\r\nb"},
        {u"", u""},
    };
    expectCleaned(cases);
}

TEST(HtmlCleanup, EntitiesAreDecodedOnce)
{
    const CleanCase cases[] = {
        // Non-breaking spaces become blanks before the collapse; ensp after it.
        {u"a&nbsp;&nbsp;b", u"a b"},
        {u"a&nbsp b", u"a b"},
        {u"a&ensp;&ensp;b", u"a  b"},
        {u"a&emsp;b", u"a b"},
        {u"&lt;&gt;&amp;&quot;&apos;", u"<>&\"'"},
        {u"caf&eacute; &AElig;&Ouml; &euro;5 &hellip;", u"caf\u00E9 \u00C6\u00D6 \u20AC5 \u2026"},
        {u"&thetasym;&sup1;&frac34;&zwj;&crarr;", u"\u03D1\u00B9\u00BE\u200D\u21B5"},
        // A reference that a decoded ampersand spells stays as it is.
        {u"&amp;lt;", u"&lt;"},
        {u"&amp;acute;", u"&acute;"},
        {u"&amp;amp))", u"&amp))"},
        {u"fish &amp)) chips", u"fish & chips"},
        // Numeric references, unknown names and other cases stay.
        {u"&#60; &#x3C; &AMP; &Amp; &bogus; &amp &lt",
         u"&#60; &#x3C; &AMP; &Amp; &bogus; &amp &lt"},
        // A reference split by a tag is whole once the tag has gone.
        {u"&e<span>acute;", u"\u00E9"},
    };
    expectCleaned(cases);
}

TEST(HtmlCleanup, EveryNamedReferenceHasItsCharacter)
{
    // The names by group, as the import has always known them; Qt's HTML reader says what each
    // stands for.
    const char* groups[] = {
        "acute, apos, amp, agrave, aacute, acirc, atilde, auml, aring, aelig, alpha",
        "brvbar, beta, bdquo, bull",
        "cedil, cent, copy, curren, ccedil, chi, circ, crarr, clubs",
        "deg, divide, delta, dagger, darr, diams",
        "egrave, eacute, ecirc, euml, eth, epsilon, eta, ensp, emsp, euro",
        "frac14, frac12, frac34, fnof",
        "gt, gamma",
        "hellip, harr, hearts",
        "iexcl, iquest, igrave, iacute, icirc, iuml, iota",
        "kappa",
        "laquo, lt, lambda, lrm, lsquo, ldquo, lsaquo, larr, lceil, lfloor, loz",
        "macr, micro, middot, mu, mdash",
        "nbsp, not, ntilde, nu, ndash",
        "ordf, ordm, ograve, oacute, ocirc, otilde, ouml, oslash, omicron, omega, oelig, oline",
        "para, plusmn, pound, pi, phi, psi, piv, permil, prime",
        "quot",
        "raquo, reg, rho, rlm, rsquo, rdquo, rsaquo, rarr, rceil, rfloor",
        "sect, shy, sup1, sup2, sup3, szlig, scaron, sigmaf, sigma, sbquo, spades",
        "times, thorn, theta, tau, thetasym, tilde, thinsp, trade",
        "uml, ugrave, uacute, ucirc, uuml, upsilon, upsih, uarr",
        "xi",
        "yen, yacute, yuml",
        "zeta, zwnj, zwj",
        "Agrave, Aacute, Acirc, Atilde, Auml, Aring, AElig, Alpha",
        "Beta",
        "Ccedil, Chi",
        "Delta, Dagger",
        "Egrave, Eacute, Ecirc, Euml, Epsilon, Eta, ETH",
        "Gamma",
        "Igrave, Iacute, Icirc, Iuml, Iota",
        "Kappa",
        "Lambda",
        "Mu",
        "Ntilde, Nu",
        "Ograve, Oacute, Ocirc, Otilde, Ouml, Oslash, Omicron, Omega, OElig",
        "Pi, Phi, Psi, Prime",
        "Rho",
        "Sigma, Scaron",
        "THORN, Theta, Tau",
        "Ugrave, Uacute, Ucirc, Uuml, Upsilon",
        "Xi",
        "Yacute, Yuml",
        "Zeta",
    };
    // Our own readings: apos, ensp and emsp, nbsp (a blank before white space collapses), and
    // thinsp, which Qt's plain text gives as a blank.
    const std::map<QString, QChar> ours = {
        {"apos", u'\''}, {"ensp", u' '}, {"emsp", u' '}, {"nbsp", u' '}, {"thinsp", QChar(0x2009)}};
    int names = 0;
    for (const char* group : groups) {
        for (const QString& name : QString::fromLatin1(group).split(QStringLiteral(", "))) {
            ++names;
            const QString reference = u'x' + (u'&' + name + u';') + u'x';
            const auto own = ours.find(name);
            const QString expected = own != ours.end()
                                         ? QStringLiteral("x%1x").arg(own->second)
                                         : QTextDocumentFragment::fromHtml(reference).toPlainText();
            EXPECT_EQ(cleanFresh(reference, false), expected) << name.toStdString();
        }
    }
    EXPECT_EQ(names, 203);
}

TEST(HtmlCleanup, EmphasisTagsStayWhenAsked)
{
    const QString text = QStringLiteral("<p>One <b>bold</b> word</p><p>Two</p>");
    bool fontCodesFound = false;
    EXPECT_EQ(clean(text, false, fontCodesFound), QStringLiteral("One bold word\r\nTwo"));
    EXPECT_FALSE(fontCodesFound);
    EXPECT_EQ(clean(text, true, fontCodesFound), QStringLiteral("One <b>bold</b> word\r\nTwo"));
    EXPECT_TRUE(fontCodesFound);

    bool fresh = false;
    EXPECT_EQ(clean(QStringLiteral("<i>a</i> <u>b</u> x<sup>2</sup> <B>c</B>"), true, fresh),
              QStringLiteral("<i>a</i> <u>b</u> x<sup>2</sup> c"));
}

TEST(HtmlCleanup, ClosingTagAloneIsKeptOnlyOnceAnOpeningOneWasSeen)
{
    bool fontCodesFound = false;
    EXPECT_EQ(clean(QStringLiteral("end</b> here"), true, fontCodesFound),
              QStringLiteral("end here"));
    EXPECT_FALSE(fontCodesFound);
    clean(QStringLiteral("<i>x</i>"), true, fontCodesFound);
    EXPECT_EQ(clean(QStringLiteral("end</b> here"), true, fontCodesFound),
              QStringLiteral("end</b> here"));
    // Keep off removes them whatever the flag says.
    EXPECT_EQ(clean(QStringLiteral("end</b> here"), false, fontCodesFound),
              QStringLiteral("end here"));
}

TEST(HtmlCleanup, MarkupSpelledByReferencesNeverBecomesLive)
{
    const CleanCase cases[] = {
        {u"&lt;b&gt;not bold&lt;/b&gt;", u"&lt;b&gt;not bold&lt;/b&gt;"},
        {u"&lt;sup>x", u"&lt;sup&gt;x"},
        {u"&lt;<span>i&gt;", u"&lt;i&gt;"},
        {u"&amp;lt;b&amp;gt;", u"&lt;b&gt;"},
        {u"&lt;script&gt;", u"<script>"},
        {u"\ab\a", u"\ab\a"},
    };
    for (bool keep : {false, true}) {
        for (const auto& [text, cleaned] : cases) {
            bool fontCodesFound = true;
            EXPECT_EQ(clean(QString::fromUtf16(text), keep, fontCodesFound),
                      QString::fromUtf16(cleaned))
                << QString::fromUtf16(text).toStdString() << " keep " << keep;
        }
    }
    // A kept tag beside a spelled one: only the real one is mark-up.
    bool fontCodesFound = false;
    EXPECT_EQ(clean(QStringLiteral("<b>x</b>&lt;b&gt;"), true, fontCodesFound),
              QStringLiteral("<b>x</b>&lt;b&gt;"));
}

// Values pieced together from fragments of mark-up and references: whatever the mix, the output
// holds no emphasis tag that the input did not hold itself, and with keep off none at all.
TEST(HtmlCleanup, CleaningNeverMakesNewEmphasisTags)
{
    const QString fragments[] = {"<", ">", "&lt;", "&gt;", "&amp;", "b",    "/",    "sup",
                                 "i", "u", " ",    "<b>",  "</b>",  "<br>", "</p>", "&nbsp;",
                                 "x", ";", "&",    "lt",   "gt",    "\a",   "\n"};
    const QString tags[] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<sup>", "</sup>"};
    std::mt19937 random(20121);
    std::uniform_int_distribution<int> pick(0, int(std::size(fragments)) - 1);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = 0; n < 12; ++n)
            text += fragments[pick(random)];
        for (bool keep : {false, true}) {
            bool fontCodesFound = true;
            const QString cleaned = clean(text, keep, fontCodesFound);
            for (const QString& tag : tags)
                EXPECT_LE(cleaned.count(tag), keep ? text.count(tag) : 0)
                    << text.toStdString() << " keep " << keep;
        }
    }
}

// A note as a report reads it: the HTML of another program goes, this system's own note mark-up
// and the note's line ends stay, and a text without a closing tag is left as it was written.
TEST(HtmlCleanup, NoteTextKeepsItsOwnMarkupAndLines)
{
    const CleanCase cases[] = {
        {u"<p>9th Earl of Strathmore &amp; Kinghorne</p>", u"9th Earl of Strathmore & Kinghorne"},
        {u"<DESC></DESC>", u""},
        {u"<p> One </p>\r\n<p>Two</p>", u"One\r\n\r\nTwo"},
        {u"First line\r\n<div>second</div>\nthird", u"First line\r\nsecond\r\nthird"},
        {u"a <script>alert(1)</script> b", u"a alert(1) b"},
        // Private and sensitive passages and the font tags in all their forms stay.
        {u"<priv>secret</priv> <sens>told</sens> <div>x</div>",
         u"<priv>secret</priv> <sens>told</sens> x"},
        {u"<b>b</b><-i><s>s</s><sup>2</sup></span>", u"<b>b</b><-i><s>s</s><sup>2</sup>"},
        {u"<b class=\"x\">w</b>", u"w</b>"},
        // A spelled tag of the mark-up stays spelled.
        {u"&lt;priv&gt;shown</p>", u"&lt;priv&gt;shown"},
        // Paragraphs and line breaks that programs leave unclosed are HTML all the same.
        {u"<p> aka Friedrich the Elder", u"aka Friedrich the Elder"},
        {u"Some text.<br>More with &amp; sign.", u"Some text.\r\nMore with & sign."},
        {u"<P ALIGN=left>Upper case", u"Upper case"},
        // Without HTML nothing is touched: this system's own tags and angle brackets of text.
        {u" <Unknown> &amp; <b>kept ", u" <Unknown> &amp; <b>kept "},
        {u"<priv>kept <pa> <brother> <p", u"<priv>kept <pa> <brother> <p"},
    };
    expectCleaned(cases, [](const QString& text) { return HTMLCleanNoteText(text); });
}

TEST(HtmlCleanup, TagThatNeverClosesLeavesTheRestAsText)
{
    QString text = QStringLiteral("<p>start");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral(" <b>word");
    bool fontCodesFound = false;
    const QString cleaned = clean(text, false, fontCodesFound);
    EXPECT_TRUE(cleaned.startsWith(QStringLiteral("start word word")));
    EXPECT_TRUE(cleaned.endsWith(QStringLiteral(" word")));
    EXPECT_EQ(clean(QStringLiteral("text <never closed"), false, fontCodesFound),
              QStringLiteral("text <never closed"));
}

// The reader's form: a clean-up that fails goes to the error report and the value stays whole.
TEST(HtmlCleanup, AFailedCleanUpKeepsTheValue)
{
    struct SilentShell : QuietShell {
        MessageResult messageBox(const QString&, const QString&, MessageButtons,
                                 MessageIcon) override
        {
            return MessageResult::Ok;
        }
    } shell;
    RunContext run;
    run.setShell(shell);
    const QString value = QStringLiteral("<p>Born at <b>home</b></p>");
    bool fontCodesFound = false;
    EXPECT_EQ(HTMLCleanValue(run.errorReporter(), value, true, fontCodesFound),
              QStringLiteral("Born at <b>home</b>"));

    auto failing = [](QStringView, bool, bool&) -> QString {
        throw ProgramError(5, QStringLiteral("Invalid procedure call or argument"));
    };
    EXPECT_EQ(HTMLCleanValue(run.errorReporter(), value, true, fontCodesFound, failing), value);
    EXPECT_EQ(run.errorReporter().errorsSeen(), 1u);
    EXPECT_TRUE(shell.clipboardText().contains(QStringLiteral("Rtwvgedload:HTMLClean (") + value +
                                               QStringLiteral(", True)")))
        << shell.clipboardText().toStdString();
}

} // namespace
