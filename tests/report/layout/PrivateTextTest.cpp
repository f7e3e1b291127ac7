// Private and sensitive passages: kept without their tags or left out with their words.
#include "report/layout/PrivateText.h"
#include "report/options/ReportOptions.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Feeds short texts with sens and priv passages to ProcessPrivSens and compares the whole result,
// so blanks, stops and line breaks count as much as words. A row holds the two options, the input
// and the text expected; the fixture hands the rows one at a time to a single test body.
struct PrivacyCase {
    const char* name;
    // 1 keeps the words of that kind of passage, 0 leaves them out. The two act separately: with
    // 1, 0 the overlapping "a<sens>b<priv></sens>c</priv>d" keeps b, drops c and gives "abd".
    qint16 sensitive, privateTexts;
    QString text, expected;
};

class PrivateTextTest : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivateTextTest, PassagesAreKeptOrLeftOut)
{
    const PrivacyCase& c = GetParam();
    ReportOptions options;
    options.IncludeSensitiveTexts = c.sensitive;
    options.IncludePrivateTexts = c.privateTexts;
    EXPECT_EQ(ProcessPrivSens(c.text, options), c.expected);
}

const QString CRLF = QStringLiteral("\r\n");

// The last argument names each test after its row, so a name must be unique and hold only letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivateTextTest,
    ::testing::Values(
        PrivacyCase{"BothIncludedTagsVanish", 1, 1,
                    QStringLiteral("He <sens>drank</sens> and <priv>gambled</priv>."),
                    QStringLiteral("He drank and gambled.")},
        PrivacyCase{"IncludedLastSentenceKeepsOneStop", 1, 0,
                    QStringLiteral("Born. <sens>Jailed.</sens>."), QStringLiteral("Born. Jailed.")},
        PrivacyCase{"ExcludedBoldPassageKeepsItsTags", 0, 0,
                    QStringLiteral("A <priv><b>secret</b></priv> B"),
                    QStringLiteral("A <b></b> B")},
        PrivacyCase{"StyleTokensKeptOthersSkipped", 0, 0,
                    QStringLiteral("x<sens>«b»y«s»z«/b»<br></sens>"), QStringLiteral("x«b»«/b»")},
        PrivacyCase{"LoneParagraphLeavesNoEmptyLine", 0, 0,
                    QStringLiteral("One\r\n<priv>Two</priv>\r\nThree"),
                    QStringLiteral("One\r\nThree")},
        PrivacyCase{"OnlyAPassageAndBreaksIsEmpty", 0, 0,
                    QStringLiteral("\r\n<priv>all of it</priv>\r\n"), QString()},
        PrivacyCase{"TouchingPassagesFollowEachOther", 1, 0,
                    QStringLiteral("a<sens>b<priv></sens>c</priv>d"), QStringLiteral("abd")},
        PrivacyCase{"ClosingWithoutOpeningIsRemoved", 0, 0, QStringLiteral("a</priv>b"),
                    QStringLiteral("ab")},
        // Fails closed: a passage never closed is left out to the end of the text.
        PrivacyCase{"UnclosedPassageIsLeftOutToTheEnd", 0, 0,
                    QStringLiteral("Public. <priv>Private to the end"), QStringLiteral("Public. ")},
        PrivacyCase{"UnclosedSensitiveAlsoFailsClosed", 0, 1,
                    QStringLiteral("a<sens>b<priv>c</priv>"), QStringLiteral("a")},
        PrivacyCase{"RemovedLastPassageTakesItsStop", 0, 0,
                    QStringLiteral("Seen. <priv>Hidden</priv>."), QStringLiteral("Seen. ")}),
    [](const auto& info) { return std::string(info.param.name); });

// The bullet mark of running text (character 0) survives the removal of a passage.
TEST(PrivateTextBullets, ABulletMarkOutsideAPassageStays)
{
    // Nothing is set here, so the expected text relies on private passages being left out by
    // default. The blanks on both sides of the passage stay, hence two before "end".
    ReportOptions options;
    const QString text = QString(QChar(0)) + QStringLiteral("Item <priv>secret</priv> end");
    EXPECT_EQ(ProcessPrivSens(text, options), QString(QChar(0)) + QStringLiteral("Item  end"));
}

TEST(PrivateTextFormatTags, OnlyRecognisedTagsInOrder)
{
    // Tags needn't pair up: "</sup>" is kept though nothing opened it. "<x>" is not recognised,
    // and "«/s" lacks its closing mark, so both go with the letters.
    EXPECT_EQ(FormatTagsOnly(QStringLiteral("a<i>b</sup>«u»<x>«sup»c«/s")),
              QStringLiteral("<i></sup>«u»«sup»"));
    // QString() compares equal to any empty string, so null and empty results both pass.
    EXPECT_EQ(FormatTagsOnly(QStringLiteral("no tags")), QString());
}

} // namespace
} // namespace rw
