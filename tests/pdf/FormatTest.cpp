/*
 * Checks the writers that turn numbers, strings, names, colours and dates into PDF text. Fixed
 * tables pin the special cases, while two tests compare several hundred thousand random values
 * with slower references built on std::to_chars. The random generators have fixed seeds, so a
 * failing value comes back on the next run. The tests share no state and can run in any order.
 */
#include "pdf/PdfFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

using namespace rw::pdf;

TEST(PdfFormat, NumbersAreRoundedToThreeDecimalsAndSevenDigits)
{
    // The seven digits count those before the point, so 12345.678 keeps two decimals and 1000000
    // none. A small negative that rounds to zero loses its sign, and values beyond single
    // precision, infinities and NaN are written as 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {595.2756, "595.276"},
        {0.5, "0.5"},
        {-12.0004, "-12"},
        {12345.678, "12345.68"},
        {0.0005, "0.001"},
        {-0.0005, "-0.001"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {1, "1"},
        {72 * 8.5, "612"},
        {28.346456, "28.346"},
        {1000000, "1000000"},
        {-1.25, "-1.25"},
        {1e60, "0"},
        {-HUGE_VAL, "0"},
        {NAN, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FmtNum(c.value), QByteArray(c.text)) << c.value;
    // Near the end of single precision: all digits, no exponent.
    EXPECT_EQ(FmtNum(3e38).size(), 39);
    // A PDF number has no exponent form, so a value this large must be spelled out.
    EXPECT_FALSE(FmtNum(-3e38).contains('e'));
}

// The numbers of the page content are written from integers; the general road through
// to_chars is the reference for every one of them.
TEST(PdfFormat, FastNumbersAgreeWithToChars)
{
    const auto reference = [](double value) {
        // Narrowing to float comes first, so the reference starts from the same single precision
        // value before it is rounded.
        const double r = Round3(float(value));
        // For 12345.68 the logarithm is about 4.09, which gives 5 digits and leaves 7 - 5 = 2
        // decimals. Values below 1 count as one digit, which also keeps zero away from log10.
        const int intDigits = std::fabs(r) >= 1 ? int(std::floor(std::log10(std::fabs(r)))) + 1 : 1;
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, r, std::chars_format::fixed,
                                       std::max(0, std::min(3, 7 - intDigits)));
        QByteArray out(text, end.ptr - text);
        // The test for a point protects whole numbers: "10.000" shrinks to "10." and then "10",
        // where the loop stops before it can eat the last zero.
        while (out.contains('.') && (out.endsWith('0') || out.endsWith('.')))
            out.chop(1);
        return out == "-0" ? QByteArray("0") : out;
    };
    std::mt19937 random(20261227);
    std::uniform_real_distribution<double> page(-10000, 10000);
    for (int i = 0; i < 200000; ++i) {
        // Odd rounds cover the whole span of ±10000, even rounds only about ±10, where three
        // decimals are always kept.
        const double value = i % 2 ? page(random) : page(random) / 997;
        ASSERT_EQ(FmtNum(value), reference(value)) << value;
    }
    // Exact halves of a thousandth go to the even neighbour, as to_chars takes them.
    for (double value : {8192.0625, -8192.0625, 0.0625, 4096.0625, 9999.9995, -9999.9995})
        EXPECT_EQ(FmtNum(value), reference(value)) << value;
}

// Glyph positions to a millionth, written from integers: to_chars (six decimals, trailing zeros
// dropped) is the reference, near halves of a millionth and past the fast range too.
TEST(PdfFormat, FineNumbersAgreeWithToChars)
{
    // This reference works on the double itself, without narrowing. Six decimals are always
    // written, so a point is always there to stop the zeros: "7.000000" becomes "7." and then "7".
    const auto reference = [](double value) {
        char text[64];
        const auto end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        QByteArray out(text, end.ptr - text);
        while (out.endsWith('0'))
            out.chop(1);
        if (out.endsWith('.'))
            out.chop(1);
        return out == "-0" ? QByteArray("0") : out;
    };
    const auto fine = [](double value) {
        char text[MaxNumChars];
        // WriteFine returns the position after its last character, so the length comes from the
        // pointers and no closing zero is needed.
        return QByteArray(text, WriteFine(text, value) - text);
    };
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> page(-2000, 2000);
    for (int i = 0; i < 300000; ++i) {
        // Three scales take turns: up to 2000, below about 0.49, and up to 8 million.
        const double value = i % 3 == 0   ? page(random)
                             : i % 3 == 1 ? page(random) / 4093
                                          : page(random) * 4000;
        ASSERT_EQ(fine(value), reference(value)) << value;
    }
    for (double value : {0.0000005, -0.0000005, 0.0000015, 2.5e-7, 123.4567895, -0.00000049,
                         999999.9999995, 1e6, 5e8 + 0.5, 0.0, -0.0, 1e-300, 7.0, -7.25}) {
        EXPECT_EQ(fine(value), reference(value)) << value;
        // Most decimal halves are not exact doubles, so the nearest double on each side is tried
        // too; a neighbour may round the other way.
        EXPECT_EQ(fine(std::nextafter(value, 1e9)), reference(std::nextafter(value, 1e9)));
        EXPECT_EQ(fine(std::nextafter(value, -1e9)), reference(std::nextafter(value, -1e9)));
    }
}

TEST(PdfFormat, StringsAndNamesAreEscaped)
{
    EXPECT_EQ(EscapeText("a\\(b)"), "a\\\\\\(b\\)");
    // A raw CR inside a PDF string would be read as a line feed, so both line ends are written as
    // letters.
    EXPECT_EQ(EscapeText("\r\n"), "\\r\\n");
    EXPECT_EQ(PdfName(QStringLiteral("A b/(c)#")), "A#20b#2F#28c#29#23");
    // Names are escaped by UTF-8 byte, so one letter can give two escapes.
    EXPECT_EQ(PdfName(QStringLiteral("é")), "#C3#A9");
    // Short ASCII names and all others are escaped alike, appended to what stands before them.
    QByteArray dest = "/_REF_";
    AppendPdfName(dest, u"I.12");
    EXPECT_EQ(dest, "/_REF_I.12");
    EXPECT_EQ(PdfName(QString(64, u'#')), QByteArray("#23").repeated(64));
    EXPECT_EQ(PdfName(QString(65, u'#')), QByteArray("#23").repeated(65));
    EXPECT_EQ(PdfName(QString(63, u'a') + u'\x01' + u'\x7f'), QByteArray(63, 'a') + "#01#7F");
    EXPECT_EQ(PdfName(QString(63, u'a') + u'é'), QByteArray(63, 'a') + "#C3#A9");
}

// The content lines are written through reserved room: the array keeps what went before and
// exactly what was written.
TEST(PdfFormat, RoomWriterKeepsWhatWasWrittenAndNoMore)
{
    QByteArray content = "q";
    {
        // Forty bytes go into room for 200, and the array is compared only after the block has
        // ended and the writer is destroyed.
        RoomWriter out(content, 200);
        out.put("\r1 0 0 -1 ");
        out.num(595.2756);
        out.put(' ');
        out.num(-0.0004);
        out.put(" Tm (");
        for (const char c : {'a', '(', ')', '\\', '\r', '\n', 'z'})
            out.escaped(c);
        out.put(QByteArray(") Tj"));
    }
    EXPECT_EQ(content, "q\r1 0 0 -1 595.276 0 Tm (a\\(\\)\\\\\\r\\nz) Tj");
    QByteArray all;
    // The counter is an int because an unsigned char could never reach 256.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(EscapeText(all).size(), 256 + 5); // only \\ ( ) CR LF are escaped
}

TEST(PdfFormat, ColoursTakeEveryForm)
{
    // A percentage is the share of black: %33 gives 255 * 0.67 = 170.85, rounded to AB. Out of
    // range values keep their low byte, so 300 becomes 2C. With four parts, black is added to each
    // ink and the result is cut, not rounded: 20 and 10 leave 255 * 0.7 = 178.5, written B2. Of
    // several names the first counts, and an unknown one comes back in capitals.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"#ff8000", "#ff8000"},
        {"#12", "#12"},
        {"%50", "#808080"},
        {"%0", "#FFFFFF"},
        {"%100", "#000000"},
        {"%33", "#ABABAB"},
        {"%120", "#CDCDCD"},
        {"@255;128;0", "#FF8000"},
        {"@127,5;0;0", "#800000"},
        {"@300;0;0", "#2C0000"},
        {"@0;0;0;0", "#FFFFFF"},
        {"@0;0;0;100", "#000000"},
        {"@0;0;0;50", "#7F7F7F"},
        {"@20;40;60;10", "#B27F4C"},
        {"@1;2", ""},
        {"Navy;Red", "#000080"},
        {" red ", "#FF0000"},
        {"Orange", "#FF7F00"},
        {"grid;other", "GRID"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColor(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(PdfFormat, DatesCarryTheRealZoneOffset)
{
    const QDate day(2026, 7, 1);
    const QTime time(9, 5, 7);
    EXPECT_EQ(PdfDate(QDateTime(day, time, Qt::OffsetFromUTC, 0)), "D:20260701090507Z");
    // The offset is in seconds, and its sign must cover both hours and minutes: -19800 is -05'30'.
    EXPECT_EQ(PdfDate(QDateTime(day, time, Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60))),
              "D:20260701090507-05'30'");
    EXPECT_EQ(IsoDate(QDateTime(day, time, Qt::OffsetFromUTC, 7200)), "2026-07-01T09:05:07+02:00");
}
