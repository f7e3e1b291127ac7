/*
 * Turns a name into two sound keys by walking an upper-cased, blank-padded copy from left to
 * right. DoubleMetaphone deals with special openings and then calls Step until the letters run
 * out. Step chooses by letter, appends to the shared Keys and returns the next position to read,
 * handing the harder letters to a rule function each. Inside a rule the tests run from special to
 * general and an earlier return shuts out the later ones, so their order is part of the result.
 * Each returned position lies beyond the one passed in, which is what ends the walk.
 */
#include "merge/DoubleMetaphone.h"

namespace rw {

// The search is case-sensitive, so patterns and text must agree in case; Word passes upper-cased
// text. An empty text is settled before any pattern is tried.
bool ContainsAnyOf(QStringView text, std::initializer_list<const char16_t*> patterns)
{
    if (text.isEmpty())
        return false;
    for (const char16_t* p : patterns)
        if (text.contains(QStringView(p)))
            return true;
    return false;
}

namespace {

// The rules' view of the work text: positions from 0; a window that starts before the first
// letter matches nothing, one past the end reads the padding blanks.
class Word {
public:
    // The length is taken after upper-casing, which can add letters: ß becomes SS, so a word of
    // four letters may count five. This relies on w_ being declared before length_.
    explicit Word(const QString& text) : w_(text.toUpper()), length_(int(w_.size()))
    {
        // The blanks let patterns that end in a blank, such as "IER ", match at the end of the
        // word. They are not part of length_, so the walk stops before them.
        w_ += QStringLiteral("       ");
        // A single W or K anywhere is enough, so the flag describes the whole text and not the
        // place being read.
        slavoGermanic_ = ContainsAnyOf(w_, {u"W", u"K", u"CZ", u"WITZ"});
    }

    int length() const { return length_; }
    int last() const { return length_ - 1; }
    bool slavoGermanic() const { return slavoGermanic_; }

    // Outside the padded text this gives a null character, which equals no letter that the rules
    // compare with.
    QChar at(int pos) const { return pos < 0 || pos >= int(w_.size()) ? QChar() : w_[pos]; }
    // Y counts as a vowel, and the padding does not.
    bool isVowel(int pos) const
    {
        if (pos < 0 || pos >= length_)
            return false;
        const char16_t c = w_[pos].unicode();
        return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U' || c == u'Y';
    }
    // The window of `count` letters at pos equals one of the patterns (each of that length).
    bool stringAt(int pos, int count, std::initializer_list<const char16_t*> patterns) const
    {
        // Rules look back up to four letters without checking for the start of the word. There the
        // answer is false, so a negated test such as "not after S, K or L" holds.
        if (pos < 0)
            return false;
        const QStringView window = QStringView(w_).mid(pos, count);
        for (const char16_t* p : patterns)
            if (window == QStringView(p))
                return true;
        return false;
    }

private:
    QString w_;
    int length_;
    bool slavoGermanic_ = false;
};

// Collects both keys, which grow apart once a rule gives two different values. An empty main part
// adds to the secondary key alone, as for a final S that may be silent.
class Keys {
public:
    void add(const char16_t* both) { add(both, both); }
    // An alternative of " " adds nothing to the secondary key.
    void add(const char16_t* main, const char16_t* alt)
    {
        primary += QStringView(main);
        if (QStringView(alt) != u" ")
            secondary += QStringView(alt);
    }
    QString primary, secondary;
};

// Each rule function returns the next position to read: cur + 2 uses up a pair such as CH, cur + 3
// a group of three.
int RuleC(const Word& w, Keys& k, int cur)
{
    // Germanic "ach", as in "bacher", "macher".
    if (cur > 1 && !w.isVowel(cur - 2) && w.stringAt(cur - 1, 3, {u"ACH"}) &&
        w.at(cur + 2) != u'I' &&
        (w.at(cur + 2) != u'E' || w.stringAt(cur - 2, 6, {u"BACHER", u"MACHER"}))) {
        k.add(u"K");
        return cur + 2;
    }
    if (cur == 0 && w.stringAt(cur, 6, {u"CAESAR"})) {
        k.add(u"S");
        return cur + 2;
    }
    if (w.stringAt(cur, 4, {u"CHIA"})) {
        k.add(u"K");
        return cur + 2;
    }
    if (w.stringAt(cur, 2, {u"CH"})) {
        // Michael gives MKL and MXL through this branch.
        if (cur > 0 && w.stringAt(cur, 4, {u"CHAE"})) {
            k.add(u"K", u"X");
            return cur + 2;
        }
        // Openings such as CHEM or CHARIS are hard. CHORE would match HOR, so it is excluded and
        // falls through to X.
        if (cur == 0 &&
            (w.stringAt(cur + 1, 5, {u"HARAC", u"HARIS"}) ||
             w.stringAt(cur + 1, 3, {u"HOR", u"HYM", u"HIA", u"HEM"})) &&
            !w.stringAt(0, 5, {u"CHORE"})) {
            k.add(u"K");
            return cur + 2;
        }
        // CH is hard after a Germanic opening, before T or S, and between one of A, O, U, E and a
        // listed consonant or blank. In Koch the blank is the first one of the padding, and the
        // key is KK.
        if (w.stringAt(0, 4, {u"VAN ", u"VON "}) || w.stringAt(0, 3, {u"SCH"}) ||
            w.stringAt(cur - 2, 6, {u"ORCHES", u"ARCHIT", u"ORCHID"}) ||
            w.stringAt(cur + 2, 1, {u"T", u"S"}) ||
            ((w.stringAt(cur - 1, 1, {u"A", u"O", u"U", u"E"}) || cur == 0) &&
             w.stringAt(cur + 2, 1,
                        {u"L", u"R", u"N", u"M", u"B", u"H", u"F", u"V", u"W", u" "}))) {
            k.add(u"K");
        } else if (cur > 0) {
            if (w.stringAt(0, 2, {u"MC"}))
                k.add(u"K");
            else
                k.add(u"X", u"K");
        } else {
            k.add(u"X");
        }
        return cur + 2;
    }
    if (w.stringAt(cur, 2, {u"CZ"}) && !w.stringAt(cur - 2, 4, {u"WICZ"})) {
        k.add(u"S", u"X");
        return cur + 2;
    }
    // Tested on the first C of CCIA and ahead of the CC rule, so that the whole group gives a
    // single X. Reading goes on at the A.
    if (w.stringAt(cur + 1, 3, {u"CIA"})) {
        k.add(u"X");
        return cur + 3;
    }
    // The exception keeps names in MCC away from this rule; their C is treated by the last lines
    // of the function.
    if (w.stringAt(cur, 2, {u"CC"}) && !(cur == 1 && w.at(0) == u'M')) {
        if (w.stringAt(cur + 2, 1, {u"I", u"E", u"H"}) && !w.stringAt(cur + 2, 2, {u"HU"})) {
            // Accident takes the first way and gives AKSTNT, while Bacci takes the second and
            // gives PX.
            if ((cur == 1 && w.at(cur - 1) == u'A') || w.stringAt(cur - 1, 5, {u"UCCEE", u"UCCES"}))
                k.add(u"KS");
            else
                k.add(u"X");
            return cur + 3;
        }
        k.add(u"K");
        return cur + 2;
    }
    if (w.stringAt(cur, 2, {u"CK", u"CG", u"CQ"})) {
        k.add(u"K");
        return cur + 2;
    }
    if (w.stringAt(cur, 2, {u"CI", u"CE", u"CY"})) {
        if (w.stringAt(cur, 3, {u"CIO", u"CIE", u"CIA"}))
            k.add(u"S", u"X");
        else
            k.add(u"S");
        return cur + 2;
    }
    k.add(u"K");
    // A blank followed by C, Q or G is skipped with that letter, so Mac Caffrey gets one K for
    // both.
    if (w.stringAt(cur + 1, 2, {u" C", u" Q", u" G"}))
        return cur + 3;
    if (w.stringAt(cur + 1, 1, {u"C", u"K", u"Q"}) && !w.stringAt(cur + 1, 2, {u"CE", u"CI"}))
        return cur + 2;
    return cur + 1;
}

int RuleG(const Word& w, Keys& k, int cur)
{
    if (w.at(cur + 1) == u'H') {
        if (cur > 0 && !w.isVowel(cur - 1)) {
            k.add(u"K");
            return cur + 2;
        }
        if (cur == 0) {
            k.add(w.at(cur + 2) == u'I' ? u"J" : u"K");
            return cur + 2;
        }
        // Parker's rule: "hugh", "bough", "broughton".
        if ((cur > 1 && w.stringAt(cur - 2, 1, {u"B", u"H", u"D"})) ||
            (cur > 2 && w.stringAt(cur - 3, 1, {u"B", u"H", u"D"})) ||
            (cur > 3 && w.stringAt(cur - 4, 1, {u"B", u"H"})))
            return cur + 2;
        if (cur > 2 && w.at(cur - 1) == u'U' &&
            w.stringAt(cur - 3, 1, {u"C", u"G", u"L", u"R", u"T"}))
            k.add(u"F");
        else if (cur > 0 && w.at(cur - 1) != u'I')
            k.add(u"K");
        return cur + 2;
    }
    if (w.at(cur + 1) == u'N') {
        // Agnes has its G right after an initial vowel and gives AKNS and ANS. Elsewhere the order
        // is turned round and the silent G comes first.
        if (cur == 1 && w.isVowel(0) && !w.slavoGermanic())
            k.add(u"KN", u"N");
        else if (!w.stringAt(cur + 2, 2, {u"EY"}) && w.at(cur + 1) != u'Y' && !w.slavoGermanic())
            k.add(u"N", u"KN");
        else
            k.add(u"KN");
        return cur + 2;
    }
    // Tagliaro gives TKLR and TLR.
    if (w.stringAt(cur + 1, 2, {u"LI"}) && !w.slavoGermanic()) {
        k.add(u"KL", u"L");
        return cur + 2;
    }
    if (cur == 0 && (w.at(cur + 1) == u'Y' || w.stringAt(cur + 1, 2,
                                                         {u"ES", u"EP", u"EB", u"EL", u"EY", u"IB",
                                                          u"IL", u"IN", u"IE", u"EI", u"ER"}))) {
        k.add(u"K", u"J");
        return cur + 2;
    }
    // The three words are compared with the start of the text, and they go on to the soft G test
    // below.
    if ((w.stringAt(cur + 1, 2, {u"ER"}) || w.at(cur + 1) == u'Y') &&
        !w.stringAt(0, 6, {u"DANGER", u"RANGER", u"MANGER"}) &&
        !w.stringAt(cur - 1, 1, {u"E", u"I"}) && !w.stringAt(cur - 1, 3, {u"RGY", u"OGY"})) {
        k.add(u"K", u"J");
        return cur + 2;
    }
    // A Germanic opening or a following ET keeps the G hard. A final IER makes it soft in both
    // keys, and otherwise the hard sound is kept as the alternative.
    if (w.stringAt(cur + 1, 1, {u"E", u"I", u"Y"}) || w.stringAt(cur - 1, 4, {u"AGGI", u"OGGI"})) {
        if (w.stringAt(0, 4, {u"VAN ", u"VON "}) || w.stringAt(0, 3, {u"SCH"}) ||
            w.stringAt(cur + 1, 2, {u"ET"}))
            k.add(u"K");
        else if (w.stringAt(cur + 1, 4, {u"IER "}))
            k.add(u"J");
        else
            k.add(u"J", u"K");
        return cur + 2;
    }
    k.add(u"K");
    return w.at(cur + 1) == u'G' ? cur + 2 : cur + 1;
}

// Reads J as J, as a Spanish H, as a vowel at the start, or as nothing.
int RuleJ(const Word& w, Keys& k, int cur)
{
    if (w.stringAt(cur, 4, {u"JOSE"}) || w.stringAt(0, 4, {u"SAN "})) {
        // A blank after JOSE means that the word is complete, so Jose gives HS in both keys, while
        // a longer word such as Joseph keeps J as the primary sound.
        if ((cur == 0 && w.at(cur + 4) == u' ') || w.stringAt(0, 4, {u"SAN "}))
            k.add(u"H");
        else
            k.add(u"J", u"H");
        return cur + 1;
    }
    // Jan gives JN and AN.
    if (cur == 0 && !w.stringAt(cur, 4, {u"JOSE"})) {
        k.add(u"J", u"A");
    } else if (w.isVowel(cur - 1) && !w.slavoGermanic() &&
               (w.at(cur + 1) == u'A' || w.at(cur + 1) == u'O')) {
        k.add(u"J", u"H");
    } else if (cur == w.last()) {
        k.add(u"J", u" ");
    } else if (!w.stringAt(cur + 1, 1, {u"L", u"T", u"K", u"S", u"N", u"M", u"B", u"Z"}) &&
               !w.stringAt(cur - 1, 1, {u"S", u"K", u"L"})) {
        k.add(u"J");
    }
    return w.at(cur + 1) == u'J' ? cur + 2 : cur + 1;
}

int RuleL(const Word& w, Keys& k, int cur)
{
    if (w.at(cur + 1) == u'L') {
        // In a Spanish ending the LL counts for the primary key only. Cabrillo meets the first
        // test, with its LL three letters from the end, and gives KPRL and KPR; Gallegos meets the
        // second through ALLE and OS, and gives KLKS and KKS.
        if ((cur == w.length() - 3 && w.stringAt(cur - 1, 4, {u"ILLO", u"ILLA", u"ALLE"})) ||
            ((w.stringAt(w.last() - 1, 2, {u"AS", u"OS"}) ||
              w.stringAt(w.last(), 1, {u"A", u"O"})) &&
             w.stringAt(cur - 1, 4, {u"ALLE"}))) {
            k.add(u"L", u" ");
            return cur + 2;
        }
        k.add(u"L");
        return cur + 2;
    }
    k.add(u"L");
    return cur + 1;
}

int RuleS(const Word& w, Keys& k, int cur)
{
    // The S is silent, as in Isle or Carlisle.
    if (w.stringAt(cur - 1, 3, {u"ISL", u"YSL"}))
        return cur + 1;
    if (cur == 0 && w.stringAt(cur, 5, {u"SUGAR"})) {
        k.add(u"X", u"S");
        return cur + 1;
    }
    if (w.stringAt(cur, 2, {u"SH"})) {
        // SH is split into S and H in Germanic endings such as HEIM and HOLM; the H is skipped
        // with the S.
        k.add(w.stringAt(cur + 1, 4, {u"HEIM", u"HOEK", u"HOLM", u"HOLZ"}) ? u"S" : u"X");
        return cur + 2;
    }
    if (w.stringAt(cur, 3, {u"SIO", u"SIA"}) || w.stringAt(cur, 4, {u"SIAN"})) {
        if (!w.slavoGermanic())
            k.add(u"S", u"X");
        else
            k.add(u"S");
        return cur + 3;
    }
    // The alternative brings related spellings together: Smith gives SM0 and XMT, and Schmidt has
    // XMT as its primary key.
    if ((cur == 0 && w.stringAt(cur + 1, 1, {u"M", u"N", u"L", u"W"})) ||
        w.stringAt(cur + 1, 1, {u"Z"})) {
        k.add(u"S", u"X");
        return w.stringAt(cur + 1, 1, {u"Z"}) ? cur + 2 : cur + 1;
    }
    if (w.stringAt(cur, 2, {u"SC"})) {
        if (w.at(cur + 2) == u'H') {
            // School gets SK alone, whereas before ER and EN, as in Schenker, SK is only the
            // alternative to X.
            if (w.stringAt(cur + 3, 2, {u"OO", u"ER", u"EN", u"UY", u"ED", u"EM"})) {
                if (w.stringAt(cur + 3, 2, {u"ER", u"EN"}))
                    k.add(u"X", u"SK");
                else
                    k.add(u"SK");
                return cur + 3;
            }
            // Position 3 is the letter right after SCH, because this test needs cur to be 0.
            if (cur == 0 && !w.isVowel(3) && w.at(3) != u'W')
                k.add(u"X", u"S");
            else
                k.add(u"X");
            return cur + 3;
        }
        if (w.stringAt(cur + 2, 1, {u"I", u"E", u"Y"})) {
            k.add(u"S");
            return cur + 3;
        }
        k.add(u"SK");
        return cur + 3;
    }
    // A final S after AI or OI is silent in the primary key: Artois gives ART and ARTS.
    if (cur == w.last() && w.stringAt(cur - 2, 2, {u"AI", u"OI"}))
        k.add(u"", u"S");
    else
        k.add(u"S");
    return w.stringAt(cur + 1, 1, {u"S", u"Z"}) ? cur + 2 : cur + 1;
}

int RuleT(const Word& w, Keys& k, int cur)
{
    if (w.stringAt(cur, 4, {u"TION"})) {
        k.add(u"X");
        return cur + 3;
    }
    if (w.stringAt(cur, 3, {u"TIA", u"TCH"})) {
        k.add(u"X");
        return cur + 3;
    }
    if (w.stringAt(cur, 2, {u"TH"}) || w.stringAt(cur, 3, {u"TTH"})) {
        // Thomas meets the OM test and gives TMS. Without one of these exceptions the primary key
        // gets 0 and the secondary T.
        if (w.stringAt(cur + 2, 2, {u"OM", u"AM"}) || w.stringAt(0, 4, {u"VAN ", u"VON "}) ||
            w.stringAt(0, 3, {u"SCH"}))
            k.add(u"T");
        else
            k.add(u"0", u"T");
        return cur + 2;
    }
    k.add(u"T");
    return w.stringAt(cur + 1, 1, {u"T", u"D"}) ? cur + 2 : cur + 1;
}

int RuleW(const Word& w, Keys& k, int cur)
{
    // Serves a WR further inside the text, since DoubleMetaphone steps over the W of an initial
    // one.
    if (w.stringAt(cur, 2, {u"WR"})) {
        k.add(u"R");
        return cur + 2;
    }
    // Adds its key without returning, so the tests below still apply to the same W.
    if (cur == 0 && (w.isVowel(cur + 1) || w.stringAt(cur, 2, {u"WH"}))) {
        if (w.isVowel(cur + 1))
            k.add(u"A", u"F");
        else
            k.add(u"A");
    }
    // Arnow gives ARN and ARNF.
    if ((cur == w.last() && w.isVowel(cur - 1)) ||
        w.stringAt(cur - 1, 5, {u"EWSKI", u"EWSKY", u"OWSKI", u"OWSKY"}) ||
        w.stringAt(0, 3, {u"SCH"})) {
        k.add(u"", u"F");
        return cur + 1;
    }
    // Filipowicz gives FLPTS and FLPFX. All four letters are used up, so the CZ never reaches
    // RuleC.
    if (w.stringAt(cur, 4, {u"WICZ", u"WITZ"})) {
        k.add(u"TS", u"FX");
        return cur + 4;
    }
    return cur + 1;
}

// Appends `key` for the letter and skips its double.
int Single(const Word& w, Keys& k, int cur, char16_t letter, const char16_t* key)
{
    k.add(key);
    return w.at(cur + 1) == letter ? cur + 2 : cur + 1;
}

// Handles the one letter at cur, looking at its neighbours where needed, and returns where to read
// next.
int Step(const Word& w, Keys& k, int cur)
{
    const char16_t c = w.at(cur).unicode();
    switch (c) {
    case u'A':
    case u'E':
    case u'I':
    case u'O':
    case u'U':
    case u'Y':
        // All initial vowels share the key A, and later ones are dropped: Otto and Ada both give
        // AT.
        if (cur == 0)
            k.add(u"A");
        return cur + 1;
    case u'B':
        return Single(w, k, cur, u'B', u"P");
    case u'\u00C7': // Ç
        k.add(u"S");
        return cur + 1;
    case u'C':
        return RuleC(w, k, cur);
    case u'D':
        // Edge gives AJ and Edgar gives ATKR.
        if (w.stringAt(cur, 2, {u"DG"})) {
            if (w.stringAt(cur + 2, 1, {u"I", u"E", u"Y"})) {
                k.add(u"J");
                return cur + 3;
            }
            k.add(u"TK");
            return cur + 2;
        }
        k.add(u"T");
        return w.stringAt(cur, 2, {u"DT", u"DD"}) ? cur + 2 : cur + 1;
    case u'F':
        return Single(w, k, cur, u'F', u"F");
    case u'G':
        return RuleG(w, k, cur);
    case u'H':
        // H counts only before a vowel and at the start or after another vowel. That following
        // vowel would add nothing, so it is skipped as well.
        if ((cur == 0 || w.isVowel(cur - 1)) && w.isVowel(cur + 1)) {
            k.add(u"H");
            return cur + 2;
        }
        return cur + 1;
    case u'J':
        return RuleJ(w, k, cur);
    case u'K':
        return Single(w, k, cur, u'K', u"K");
    case u'L':
        return RuleL(w, k, cur);
    case u'M':
        k.add(u"M");
        // The B of UMB is silent at the end of the word and before ER, so Thumb ends in M.
        if ((w.stringAt(cur - 1, 3, {u"UMB"}) &&
             (cur + 1 == w.last() || w.stringAt(cur + 2, 2, {u"ER"}))) ||
            w.at(cur + 1) == u'M')
            return cur + 2;
        return cur + 1;
    case u'N':
        return Single(w, k, cur, u'N', u"N");
    case u'\u00D1': // Ñ
        k.add(u"N");
        return cur + 1;
    case u'P':
        if (w.at(cur + 1) == u'H') {
            k.add(u"F");
            return cur + 2;
        }
        k.add(u"P");
        // A B after P is skipped too, so Campbell gives KMPL.
        return w.stringAt(cur + 1, 1, {u"P", u"B"}) ? cur + 2 : cur + 1;
    case u'Q':
        return Single(w, k, cur, u'Q', u"K");
    case u'R':
        // A final R after IE is silent in the primary key, as in Rogier, which gives RJ and RJR.
        // The ME and MA test keeps some endings out of this.
        if (cur == w.last() && !w.slavoGermanic() && w.stringAt(cur - 2, 2, {u"IE"}) &&
            !w.stringAt(cur - 4, 2, {u"ME", u"MA"}))
            k.add(u"", u"R");
        else
            k.add(u"R");
        return w.at(cur + 1) == u'R' ? cur + 2 : cur + 1;
    case u'S':
        return RuleS(w, k, cur);
    case u'T':
        return RuleT(w, k, cur);
    case u'V':
        return Single(w, k, cur, u'V', u"F");
    case u'W':
        return RuleW(w, k, cur);
    case u'X':
        // The final X of endings such as the one in Breaux is silent, and the key is PR.
        if (!(cur == w.last() &&
              (w.stringAt(cur - 3, 3, {u"IAU", u"EAU"}) || w.stringAt(cur - 2, 2, {u"AU", u"OU"}))))
            k.add(u"KS");
        return w.stringAt(cur + 1, 1, {u"C", u"X"}) ? cur + 2 : cur + 1;
    case u'Z':
        if (w.at(cur + 1) == u'H') {
            k.add(u"J");
            return cur + 2;
        }
        if (w.stringAt(cur + 1, 2, {u"ZO", u"ZI", u"ZA"}) ||
            (w.slavoGermanic() && cur > 0 && w.at(cur - 1) != u'T'))
            k.add(u"S", u"TS");
        else
            k.add(u"S");
        return w.at(cur + 1) == u'Z' ? cur + 2 : cur + 1;
    // Blanks, hyphens, digits and other characters without a rule are stepped over.
    default:
        return cur + 1;
    }
}

} // namespace

MetaphoneKeys DoubleMetaphone(const QString& text)
{
    MetaphoneKeys result;
    result.word = text;
    // Both keys stay empty and keysDiffer stays false.
    if (text.isEmpty())
        return result;
    const Word w(text);
    Keys k;
    int cur = 0;
    // The first letter of these pairs is silent, so Knight starts at its N and gives NT, the same
    // as Night.
    if (w.stringAt(0, 2, {u"GN", u"KN", u"PN", u"WR", u"PS"}))
        cur = 1;
    // An initial X sounds like S, so RuleX-like handling in Step must not see it; moving to 1
    // prevents a KS.
    if (w.at(0) == u'X') {
        k.add(u"S");
        cur = 1;
    }
    // A step may end beyond the last letter, hence the comparison with less-than.
    while (cur < w.length())
        cur = Step(w, k, cur);
    result.primary = k.primary;
    result.secondary = k.secondary;
    result.keysDiffer = result.primary != result.secondary;
    return result;
}

} // namespace rw
