// Bar codes: the symbols of the six symbologies and their drawing as filled rectangles.
#include "pdf/BarCodes.h"

#include "pdf/QuirePDF.h"

#include <algorithm>

namespace rw::pdf {

namespace {

// Accepts only the ASCII digits 0 to 9, where QChar::isDigit also takes the decimal digits of
// other scripts. DigitAt subtracts '0' and its result indexes ten-entry tables, so a wider test
// here would lead to reads outside them.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An empty text passes, so the callers test the length or emptiness themselves.
bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// The character must have passed IsDigit, as the result goes unchecked into the pattern tables.
int DigitAt(const QString& text, int i)
{
    return text.at(i).unicode() - '0';
}

// The GTIN check digit: weights 3, 1, 3, ... from the rightmost digit.
int Mod10Check(const QString& digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += DigitAt(digits, digits.size() - 1 - i) * (i % 2 == 0 ? 3 : 1);
    // The outer remainder turns 10 into 0: "1234567" sums to 21+6+15+4+9+2+3 = 60, which gives 0
    // and not 10.
    return (10 - sum % 10) % 10;
}

// Takes a single digit, 0 to 9; the check digit functions return nothing else.
QString DigitText(int d)
{
    return QString(QChar(u'0' + d));
}

// Adds one rectangle per dark module of a row of modules ('1' dark) starting at x.
void AddModules(BarCodeSymbol& s, double x, const QByteArray& modules,
                const std::vector<int>& guards = {})
{
    for (int i = 0; i < modules.size(); ++i) {
        if (modules[i] != '1')
            continue;
        // The guards are indexes into modules, not positions on the page. They only mark the bar's
        // height class; its width and place stay the same.
        const bool guard = std::find(guards.begin(), guards.end(), i) != guards.end();
        s.bars.push_back(
            {x + i * s.narrow, s.narrow, guard ? BarCodeSymbol::Guard : BarCodeSymbol::Regular});
    }
}

// A non-empty error is what marks a symbol as refused, and DrawBarCode looks at it before anything
// else; why must therefore not be empty.
BarCodeSymbol Refused(const QString& why)
{
    BarCodeSymbol s;
    s.error = why;
    return s;
}

// EAN (both lengths): the left-hand odd (A) and even (B) parity patterns and the right-hand
// (C) patterns of the digits.
constexpr const char* EanA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each B pattern is the C pattern of the same digit read backwards. A and B patterns begin light
// and end dark, so a left-hand digit never merges with the dark end of the start guard.
constexpr const char* EanB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                  "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each C pattern is the A pattern of the same digit with dark and light exchanged, so it begins
// dark and ends light and stays apart from the end guard.
constexpr const char* EanC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                  "1001110", "1010000", "1000100", "1001000", "1110100"};
// EAN-13: the parity of the six left digits, chosen by the first digit ('B' even).
constexpr const char* EanParity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// In inches at zoom 1, like the other sizes of a symbol; DrawBarCode scales them to user units.
constexpr double EanModule = 0.013;
// Counted in modules. The caption positions in BarCodeEAN13 and BarCodeEAN8 include the 11 modules
// before the bars and must move with them.
constexpr int EanQuietBefore = 11, EanQuietAfter = 7;

// Checks an EAN text: the data digits, then optionally the check digit (replaced anyway).
QString EanRefusal(const QString& name, const QString& code, int dataDigits)
{
    if ((code.size() != dataDigits && code.size() != dataDigits + 1) || !AllDigits(code))
        return QStringLiteral("%1 takes %2 digits, optionally followed by the check digit")
            .arg(name)
            .arg(dataDigits);
    // An empty text means the code is accepted.
    return {};
}

// The bars of the digits drawn in an EAN symbol, check digit included: the start guard, the
// left half in the given parities, the centre guard, the right half and the end guard.
BarCodeSymbol EanSymbol(const QString& digits, const char* leftParity, double defaultHeight)
{
    // The parity string also sets the length of the halves: six digits for EAN-13, four for EAN-8.
    // The digits passed in must be twice as many.
    const int half = int(qstrlen(leftParity));
    QByteArray modules = "101";
    for (int i = 0; i < half; ++i)
        modules += (leftParity[i] == 'A' ? EanA : EanB)[DigitAt(digits, i)];
    // Taken before "01010" is appended, whose dark modules are its second and fourth. In EAN-13
    // the modules so far are 3 + 6 * 7 = 45, so the dark ones are 46 and 48.
    const int centre = int(modules.size()) + 1; // the dark modules of "01010"
    modules += "01010";
    for (int i = half; i < digits.size(); ++i)
        modules += EanC[DigitAt(digits, i)];
    modules += "101";
    const int end = int(modules.size());

    BarCodeSymbol s;
    s.narrow = EanModule;
    s.defaultHeight = defaultHeight;
    s.textBeforeBars = true;
    AddModules(s, EanQuietBefore * s.narrow, modules, {0, 2, centre, centre + 2, end - 3, end - 1});
    // For EAN-13 the bars take 3 + 42 + 5 + 42 + 3 = 95 modules, and with the quiet zones 113, or
    // 1.469 inches.
    s.width = (EanQuietBefore + end + EanQuietAfter) * s.narrow;
    return s;
}

// Interleaved 2 of 5: the five elements of each digit, '1' wide.
constexpr const char* ItfDigits[10] = {"00110", "10001", "01001", "11000", "00101",
                                       "10100", "01100", "00011", "10010", "01010"};

// POSTNET: the five bars of each digit, '1' a full bar.
constexpr const char* PostnetDigits[10] = {"11000", "00011", "00101", "00110", "01001",
                                           "01010", "01100", "10001", "10010", "10100"};
constexpr double PostnetBar = 0.02, PostnetPitch = 0.05;

// Code 39: the characters in the order of their check values, then the start/stop character,
// and the nine elements (bar, space, ...) of each, '1' wide.
const char Code39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// The order must match Code39Chars, as Code39Index gives the place in both. The start/stop pattern
// is last, at 43, outside the values a remainder by Code39Modulus can give.
constexpr const char* Code39Patterns[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010", "010010100"};
constexpr int Code39Modulus = 43;

int Code39Index(char c)
{
    const char* p = std::find(std::begin(Code39Chars), std::end(Code39Chars) - 1, c);
    // The search stops before the literal's closing zero. Otherwise character 0 would be found as
    // a Code 39 character and index past the patterns instead of becoming "%U" in Code39Sequence.
    return p == std::end(Code39Chars) - 1 ? -1 : int(p - Code39Chars);
}

// The Full ASCII extension: the characters of Code 39 that stand for one of 0-127.
QByteArray Code39Sequence(int c)
{
    // The range is tested before the cast to char: U+0141 cut to eight bits would be 0x41 and pass
    // for "A".
    if (c < 128 && Code39Index(char(c)) >= 0)
        return QByteArray(1, char(c));
    // The letter is an offset from "A". The ranges below that share the "%" shift continue one
    // another: 27-31 give A to E, ";" to "?" F to J, "[" to "_" K to O, and "{" to 127 P to T.
    const auto pair = [](char shift, int letter) {
        QByteArray two(1, shift);
        return two.append(char('A' + letter));
    };
    if (c == 0)
        return "%U";
    if (c <= 26)
        return pair('$', c - 1);
    if (c <= 31)
        return pair('%', c - 27);
    if (c >= 'a' && c <= 'z')
        return pair('+', c - 'a');
    if (c >= '!' && c <= ',')
        return pair('/', c - '!');
    if (c == ':')
        return "/Z";
    if (c >= ';' && c <= '?')
        return pair('%', 5 + c - ';');
    if (c == '@')
        return "%V";
    if (c >= '[' && c <= '_')
        return pair('%', 10 + c - '[');
    if (c == '`')
        return "%W";
    if (c >= '{' && c <= 127)
        return pair('%', 15 + c - '{');
    // Empty for 128 and above, which BarCode39 takes as a refusal.
    return {};
}

// Code 128: the bar and space widths in modules of the values 0-105, then the stop pattern.
constexpr const char* Code128Patterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// In set C the values 0 to 99 are digit pairs, so 99 switches to set C only while set B is in
// force; within set C it is the pair "99".
enum Code128Value : int { CodeC = 99, CodeB = 100, StartB = 104, StartC = 105, Stop = 106 };
constexpr int Code128Modulus = 103;

// The values of a Code 128 symbol in code sets B and C, start and check included.
std::vector<int> Code128Values(const QByteArray& code)
{
    const int n = int(code.size());
    // False when fewer than count characters remain, so it never reads past the end and a lone
    // last digit does not count as a pair.
    const auto digitsAhead = [&](int i, int count) {
        if (n - i < count)
            return false;
        for (int k = i; k < i + count; ++k)
            if (code[k] < '0' || code[k] > '9')
                return false;
        return true;
    };
    std::vector<int> values;
    bool setC = false;
    // p is the weight of the symbol last added and s the weighted sum modulo 103. The start value
    // is left out of both and added at the end.
    int p = 0, s = 0;
    for (int i = 0; i < n;) {
        if (!setC) {
            // Set C must save more symbols than the switch costs. At the beginning the start
            // symbol selects it for free, and for the last four digits a switch and two pairs
            // replace four symbols. Elsewhere a second switch may follow, so six digits are
            // needed: five symbols instead of six.
            const int ahead = (i == 0 || n - i == 4) ? 4 : 6;
            if (digitsAhead(i, ahead)) {
                setC = true;
                if (i == 0) {
                    values.push_back(StartC);
                } else {
                    values.push_back(CodeC);
                    s = (s + ++p * CodeC) % Code128Modulus;
                }
                // No character has been consumed yet; the next pass takes the first pair in set C.
                continue;
            }
            if (i == 0)
                values.push_back(StartB);
            // Set B numbers the characters from the space: "A" is 65 - 32 = 33. BarCode128 lets
            // only 32 to 126 through, which keeps the value within 0 to 94.
            const int value = code[i++] - 32;
            values.push_back(value);
            s = (s + ++p * value) % Code128Modulus;
            continue;
        }
        ++p;
        if (digitsAhead(i, 2)) {
            const int value = (code[i] - '0') * 10 + (code[i + 1] - '0');
            values.push_back(value);
            s = (s + p * value) % Code128Modulus;
            i += 2;
        } else {
            // The switch takes the weight p already counted and the character after it the next
            // one. That character is consumed here, so each pass in set C moves forward.
            values.push_back(CodeB);
            s = (s + p * CodeB) % Code128Modulus;
            setC = false;
            const int value = code[i++] - 32;
            values.push_back(value);
            s = (s + ++p * value) % Code128Modulus;
        }
    }
    // The start value has weight 1. "12345" gives 105, 12, 34, 100, 21: 105 + 12 + 68 + 300 + 84 =
    // 569, so the check value is 54. The code must not be empty, or there is no front value.
    values.push_back((values.front() + s) % Code128Modulus);
    values.push_back(Stop);
    return values;
}

// Adds the bars of alternating bar and space widths (in narrow units, bar first) from x;
// each bar drawn `ink` of its width. Returns the x after the last element.
double AddElements(BarCodeSymbol& s, double x, const std::vector<int>& widths, double ink = 1)
{
    for (size_t i = 0; i < widths.size(); ++i) {
        const double w = widths[i] * s.narrow;
        // Less ink narrows the bar from its right edge only; x still moves by the full width, so
        // the elements keep their places.
        if (i % 2 == 0)
            s.bars.push_back({x, w * ink, BarCodeSymbol::Regular});
        x += w;
    }
    return x;
}

// Needs the final s.width, so it comes after the width is set.
void CentreCaption(BarCodeSymbol& s, const QString& text)
{
    s.captions.push_back({text, s.width / 2, AlignCenter});
}

} // namespace

// Weights count from the right, so the 12 digits of EAN-13 and the 7 of EAN-8 need no separate
// treatment.
int EanCheckDigit(const QString& digits)
{
    return Mod10Check(digits);
}

BarCodeSymbol BarCodeEAN13(const QString& code)
{
    const QString refusal = EanRefusal(QStringLiteral("EAN-13"), code, 12);
    if (!refusal.isEmpty())
        return Refused(refusal);
    const QString digits = code.left(12) + DigitText(EanCheckDigit(code.left(12)));
    // The first digit gets no bars of its own: it selects the parities of the next six. A code
    // beginning with 4 uses "ABAABB".
    BarCodeSymbol s = EanSymbol(digits.mid(1), EanParity[DigitAt(digits, 0)], 0.9);
    // In modules from the symbol's left edge: 3 lies in the quiet zone, 35 = 11 + 3 + 21 is the
    // middle of the left half, and 82 = 11 + 3 + 42 + 5 + 21 that of the right.
    s.captions = {{digits.left(1), 3 * s.narrow, AlignLeft},
                  {digits.mid(1, 6), 35 * s.narrow, AlignCenter},
                  {digits.mid(7, 6), 82 * s.narrow, AlignCenter}};
    return s;
}

BarCodeSymbol BarCodeEAN8(const QString& code)
{
    const QString refusal = EanRefusal(QStringLiteral("EAN-8"), code, 7);
    if (!refusal.isEmpty())
        return Refused(refusal);
    const QString digits = code.left(7) + DigitText(EanCheckDigit(code.left(7)));
    BarCodeSymbol s = EanSymbol(digits, "AAAA", 0.68);
    // The middles of the halves again, now 28 modules wide: 11 + 3 + 14 = 28 and 11 + 3 + 28 + 5 +
    // 14 = 61.
    s.captions = {{digits.left(4), 28 * s.narrow, AlignCenter},
                  {digits.mid(4, 4), 61 * s.narrow, AlignCenter}};
    return s;
}

BarCodeSymbol BarCode39(const QString& code, bool addCheck)
{
    if (code.isEmpty())
        return Refused(QStringLiteral("Code 39 needs a text"));
    QByteArray drawn = "*";
    for (QChar c : code) {
        const QByteArray sequence = Code39Sequence(c.unicode());
        if (sequence.isEmpty())
            return Refused(
                QStringLiteral("Code 39 carries only ASCII characters, not \"%1\"").arg(c));
        drawn += sequence;
    }
    if (addCheck) {
        // The sum runs over the characters drawn, shifts included: "a" is drawn as "+A", 41 + 10 =
        // 51, and 51 % 43 = 8 gives the check character "8".
        int sum = 0;
        for (char c : drawn)
            if (c != '*')
                sum += Code39Index(c);
        drawn += Code39Chars[sum % Code39Modulus];
    }
    drawn += '*';

    BarCodeSymbol s;
    s.narrow = 0.01;
    s.defaultHeight = 0.2;
    double x = 10 * s.narrow;
    for (char c : drawn) {
        std::vector<int> widths;
        for (const char* e = Code39Patterns[Code39Index(c)]; *e; ++e)
            widths.push_back(*e == '1' ? 3 : 1);
        // The patterns end with a bar, so one narrow space is added to part the characters.
        x = AddElements(s, x, widths, 0.8) + s.narrow;
    }
    // The gap after the last character is already in x, so nine more units complete a quiet zone
    // of ten.
    s.width = x + 9 * s.narrow;
    CentreCaption(s, code);
    return s;
}

BarCodeSymbol BarCode2of5(const QString& code, bool addCheck)
{
    if (code.isEmpty() || !AllDigits(code))
        return Refused(QStringLiteral("Interleaved 2 of 5 carries only digits"));
    QString digits = code;
    if (addCheck)
        digits += DigitText(Mod10Check(digits));
    // Digits are drawn in pairs, so an odd count gets a leading zero. This follows the check
    // digit, which changes the count: "1234567" with its check digit has eight digits and needs no
    // zero.
    if (digits.size() % 2 == 1)
        digits.prepend(QLatin1Char('0'));

    BarCodeSymbol s;
    s.narrow = 0.01;
    s.defaultHeight = 0.2;
    std::vector<int> widths = {1, 1, 1, 1};
    for (int i = 0; i < digits.size(); i += 2)
        for (int k = 0; k < 5; ++k) {
            // The first digit of a pair sets the widths of five bars and the second those of the
            // five spaces between them.
            widths.push_back(ItfDigits[DigitAt(digits, i)][k] == '1' ? 3 : 1);
            widths.push_back(ItfDigits[DigitAt(digits, i + 1)][k] == '1' ? 3 : 1);
        }
    // The last element falls on a space: it draws nothing but adds one narrow unit to the width.
    widths.insert(widths.end(), {3, 1, 1, 1});
    s.width = AddElements(s, 5 * s.narrow, widths) + 5 * s.narrow;
    CentreCaption(s, code);
    return s;
}

BarCodeSymbol BarCodePostnet(const QString& code)
{
    QString digits = code.left(5);
    // The character at index 5 is the separator; it is skipped without being tested.
    if (code.size() == 10)
        digits += code.mid(6);
    if (code.size() < 5 || !AllDigits(digits))
        return Refused(QStringLiteral("POSTNET takes a five-digit ZIP code, optionally followed "
                                      "by a separator and four digits"));
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += DigitAt(digits, i);
    QByteArray pattern = "1";
    for (int i = 0; i < digits.size(); ++i)
        pattern += PostnetDigits[DigitAt(digits, i)];
    // The check digit brings the sum to a multiple of ten: "12345" sums to 15 and gets 5.
    pattern += PostnetDigits[(10 - sum % 10) % 10];
    pattern += "1";

    BarCodeSymbol s;
    s.narrow = PostnetBar;
    s.defaultHeight = 0.125;
    double x = 5 * PostnetBar;
    for (char bar : pattern) {
        s.bars.push_back(
            {x, PostnetBar, bar == '1' ? BarCodeSymbol::PostnetFull : BarCodeSymbol::PostnetHalf});
        x += PostnetPitch;
    }
    // Measured from the last bar, since x has already moved on by a pitch. The two frame bars
    // ensure that there is one.
    s.width = s.bars.back().x + PostnetBar + 5 * PostnetBar;
    CentreCaption(s, code);
    return s;
}

BarCodeSymbol BarCode128(const QString& code)
{
    const bool printable = std::all_of(
        code.begin(), code.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
    if (code.isEmpty() || !printable)
        return Refused(QStringLiteral("Code 128 carries only the printable ASCII characters"));
    BarCodeSymbol s;
    s.narrow = 0.01;
    s.defaultHeight = 0.2;
    double x = 10 * s.narrow;
    for (int value : Code128Values(code.toLatin1())) {
        QByteArray modules;
        const char* pattern = Code128Patterns[value];
        // Widths become modules, dark first: "212222" becomes "11011001100". Each value takes 11
        // modules, the stop pattern 13.
        for (int i = 0; pattern[i]; ++i)
            modules += QByteArray(pattern[i] - '0', i % 2 == 0 ? '1' : '0');
        AddModules(s, x, modules);
        x += modules.size() * s.narrow;
    }
    s.width = x + 9 * s.narrow;
    CentreCaption(s, code);
    return s;
}

BarCodeSymbol LayOutBarCode(int type, const QString& code, bool addCheck)
{
    // Only Code 39 and Interleaved 2 of 5 look at addCheck; the other symbologies settle their
    // check digit or value themselves.
    switch (type) {
    case SymbolEan13:
        return BarCodeEAN13(code);
    case SymbolCode39:
        return BarCode39(code, addCheck);
    case SymbolInterleaved2of5:
        return BarCode2of5(code, addCheck);
    case SymbolPostnet:
        return BarCodePostnet(code);
    case SymbolCode128:
        return BarCode128(code);
    case SymbolEan8:
        return BarCodeEAN8(code);
    default:
        return Refused(QStringLiteral("Unknown bar code type %1").arg(type));
    }
}

double QuirePDF::DrawBarCode(int BarCodeType, const QString& Code, double X, double Y,
                             bool ShowCode, double ZoomFactor, double Height, bool AddCheck)
{
    const BarCodeSymbol symbol = LayOutBarCode(BarCodeType, Code, AddCheck);
    // A refused code draws nothing and returns a width of 0.
    if (!symbol.error.isEmpty()) {
        SetError(QStringLiteral("DrawBarCode"), 5, symbol.error, Code.left(80));
        return 0;
    }
    const double z = std::clamp(ZoomFactor, 0.8, 2.0);
    const double inch = 72 * z / scale_; // user units
    const double gap = ShowCode ? 0.065 * inch : 0;
    // A height given by the caller includes the gap for the text; 0 selects the symbology's own
    // height, to which the gap is not charged.
    double h = Height != 0 ? Height - gap : symbol.defaultHeight * inch;
    // A height used up by the gap, or a negative one, still leaves bars one narrow unit high.
    if (h <= 0)
        h = symbol.narrow * inch;
    const bool postnet = BarCodeType == SymbolPostnet;
    const double baseline = postnet ? Y + 0.2 * inch + gap : Y + h + 1.6 * gap;

    const auto drawCaptions = [&] {
        SetFont(QStringLiteral("CourierNew"), 0.14 * 72 * z, 0, 0);
        for (const BarCodeSymbol::Caption& c : symbol.captions)
            DrawText(X + c.x * inch, baseline, c.text, c.align);
    };
    if (ShowCode)
        PushGState();
    if (ShowCode && symbol.textBeforeBars)
        drawCaptions();
    for (const BarCodeSymbol::Bar& bar : symbol.bars) {
        double top = Y, height = h;
        // Guard bars reach down beside the digits by the gap. Without a caption the gap is 0 and
        // they are as long as the others.
        if (bar.height == BarCodeSymbol::Guard)
            height = h + gap;
        else if (bar.height == BarCodeSymbol::PostnetFull)
            height = 0.125 * inch;
        else if (bar.height == BarCodeSymbol::PostnetHalf)
            top = Y + (0.125 - 0.05) * inch, height = 0.05 * inch;
        OutContent(FmtUser(X + bar.x * inch) + " " + FmtUser(top) + " " +
                   FmtUser(bar.width * inch) + " " + FmtUser(height) + " re f*");
    }
    if (ShowCode && !symbol.textBeforeBars)
        drawCaptions();
    if (ShowCode)
        PopGState();
    return symbol.width * inch;
}

} // namespace rw::pdf
