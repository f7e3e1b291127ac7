// The fold of a relationship path done on its runs of one letter, against the fold done letter
// by letter on the shape's text, over paths of every kind of step with runs short and long.
#include "report/text/PathShape.h"

#include "core/ProgramError.h"
#include "core/Strings.h"

#include <gtest/gtest.h>

using namespace rw;
using namespace Qt::StringLiterals;

namespace {

// The fold as the shape's text is rewritten step by step.
FoldedShape ReferenceFold(const QString& path, int direction, bool linkLanguage)
{
    FoldedShape f;
    f.direction = direction;
    // The counts must fit a signed 16-bit number; a value outside it ends the fold with the
    // overflow error.
    const auto check = [](int value) {
        if (value > 32767 || value < -32768)
            throw ProgramError(OverflowError, QStringLiteral("Overflow"));
    };
    QString s;
    // Each letter gives exactly one mark, so at first a position in s is the same position in
    // path. Letters outside the sets become ?, which also keeps a literal ^, + or = in a path such
    // as ^+ from being taken for a step.
    for (QChar c : path) {
        if (QStringView(u"AB").contains(c)) {
            s += u'^';
        } else if (QStringView(u"CDcd").contains(c)) {
            s += u'^';
            ++f.adoptionSteps;
            f.fosterSeen = f.fosterSeen || c.isLower();
        } else if (QStringView(u"TVW").contains(c)) {
            s += u'+';
        } else if (QStringView(u"XYZxyz").contains(c)) {
            s += u'+';
            ++f.adoptionSteps;
            f.fosterSeen = f.fosterSeen || c.isLower();
        } else if (QStringView(u"IJKLMNOP").contains(c)) {
            s += u'=';
            ++f.marriageSteps;
        } else if (QStringView(u"QR").contains(c)) {
            s += u'=';
            ++f.partnerSteps;
        } else if (QStringView(u"EFG").contains(c)) {
            s += u'*';
        } else {
            s += u'?';
        }
        // Checked after each letter, so a path with too many adoption steps throws before any
        // rewriting starts. The marriage and partner counts have no such check.
        check(f.adoptionSteps);
    }
    if (ContainsText(s, u"^^++")) {
        f.cousinBlock = true;
        f.cousinDegree = 1;
        ReplaceEvery(s, QStringLiteral("^^++"), QStringLiteral("@"));
        // Each round widens the block by one step on both sides, and k is the number of @ it holds
        // so far. AAATTT starts as ^^^+++, becomes ^@+ and then @@, which leaves cousinDegree at
        // 2.
        for (int k = 1;; ++k) {
            const QString block = u'^' + QString(k, u'@') + u'+';
            if (!ContainsText(s, block))
                break;
            ReplaceEvery(s, block, QString(k + 1, u'@'));
            f.cousinDegree = k + 1;
            check(f.cousinDegree);
        }
        // What is left beside a block is taken off one step per round, up steps before down steps.
        // AAAATT is ^^@ here and needs two rounds: removals is 2 and direction -1. With no round
        // at all the caller's direction stays.
        for (;;) {
            if (const qsizetype at = FindText(s, u"^@"); at >= 0) {
                // Only the first removal looks a letter up in path, since the marks before the
                // first block still stand at their path's positions; later rewrites shift them.
                if (f.removals == 0 && linkLanguage && at < path.size() && path[at] == u'B')
                    f.femaleLink = true;
                ReplaceEvery(s, QStringLiteral("^@"), QStringLiteral("@"));
                f.direction = -1;
            } else if (const qsizetype down = FindText(s, u"@+"); down >= 0) {
                const qsizetype p = down + f.cousinDegree + 2;
                if (f.removals == 0 && linkLanguage && p < path.size() && path[p] == u'V')
                    f.femaleLink = true;
                ReplaceEvery(s, QStringLiteral("@+"), QStringLiteral("@"));
                f.direction = 1;
            } else {
                break;
            }
            ++f.removals;
            check(f.removals);
        }
    }
    if (s.contains(u'^') || s.contains(u'+')) {
        // These two patterns can't compete for the same marks, because ^^++, the one text holding
        // both, was replaced above.
        ReplaceEvery(s, QStringLiteral("^^+"), QStringLiteral("%"));
        ReplaceEvery(s, QStringLiteral("^++"), QStringLiteral("!"));
        // One closing = is set aside so that the tests below see the step before it. TTP is ++=
        // here, becomes +~ without its mark and ends as +~=.
        if (s.endsWith(u'=')) {
            s.chop(1);
            f.trailingMark = QStringLiteral("=");
            f.otherSex = true;
        }
        if (s.startsWith(u'^') && s.endsWith(u'^'))
            s.back() = u'&';
        else if (s.startsWith(u'+') && s.endsWith(u'+'))
            s.back() = u'~';
        // After & the mark isn't put back into the shape; AAO ends as ^& and the = is told by
        // trailingMark and otherSex alone.
        if (!s.endsWith(u'&'))
            s += f.trailingMark;
        const auto frontRun = [&](QChar step) {
            qsizetype run = 0;
            while (run < s.size() && s[run] == step)
                ++run;
            return run;
        };
        // One mark of a leading run stays and the rest are counted. AAAA is ^^^& by now, so the
        // run of three gives greats 2 and the shape ^&.
        if (const qsizetype up = frontRun(u'^'); up >= 2) {
            f.greats += int(up - 1);
            s.remove(0, up - 1);
        } else if (const qsizetype down = frontRun(u'+'); down >= 2) {
            f.greats += int(down - 1);
            s.remove(0, down - 1);
        } else if (ContainsText(s, u"++")) {
            // With no long run in front, a run at the end is cut instead. The closing = would hide
            // it from endsWith, so it is lifted off and put back: =++= becomes =+= with greats 1.
            const bool held = s.endsWith(u'=');
            if (held)
                s.chop(1);
            while (s.endsWith(u"++")) {
                ++f.greats;
                s.chop(1);
            }
            if (held)
                s += u'=';
        }
        check(f.greats);
    }
    // The degree is already in cousinDegree, so a block of any length is written as a single @.
    if (s.contains(u'@'))
        while (ContainsText(s, u"@@"))
            ReplaceEvery(s, QStringLiteral("@@"), QStringLiteral("@"));
    f.shape = s;
    return f;
}

// One check per field, so a failure names the field that differs.
void ExpectSameFold(const FoldedShape& a, const FoldedShape& b)
{
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.adoptionSteps, b.adoptionSteps);
    EXPECT_EQ(a.fosterSeen, b.fosterSeen);
    EXPECT_EQ(a.marriageSteps, b.marriageSteps);
    EXPECT_EQ(a.partnerSteps, b.partnerSteps);
    EXPECT_EQ(a.cousinDegree, b.cousinDegree);
    EXPECT_EQ(a.removals, b.removals);
    EXPECT_EQ(a.direction, b.direction);
    EXPECT_EQ(a.femaleLink, b.femaleLink);
    EXPECT_EQ(a.cousinBlock, b.cousinBlock);
    EXPECT_EQ(a.greats, b.greats);
    EXPECT_EQ(a.trailingMark, b.trailingMark);
    EXPECT_EQ(a.otherSex, b.otherSex);
}

} // namespace

TEST(PathShape, FoldsAsTheShapeTextIsRewritten)
{
    // Paths met in families, then random ones: a few runs of any step letter, short and long.
    QStringList paths{u""_s,         u"A"_s,       u"AB"_s,     u"AAAA"_s,   u"ABT"_s,
                      u"ABTO"_s,     u"AAVT"_s,    u"ABTTV"_s,  u"BVP"_s,    u"TT"_s,
                      u"Y"_s,        u"AATTT"_s,   u"AAATT"_s,  u"ABVTVP"_s, u"OAT"_s,
                      u"AAAATTTT"_s, u"ATTTT"_s,   u"AAABTV"_s, u"TTP"_s,    u"TTPP"_s,
                      u"AATTAATT"_s, u"AAT=ATT"_s, u"EFG?"_s,   u"^+"_s};
    // The fixed seed gives the same draws on each run, so a failing path can be met again.
    quint32 seed = 2026;
    const auto random = [&](quint32 below) {
        // Unsigned arithmetic wraps by definition, which the generator relies on. The low eight
        // bits are dropped because they repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    // A, B, T and V stand twice and so are drawn twice as often, which makes cousin blocks and
    // long lines more likely; ? stands for a letter of no known step.
    const QString letters = QStringLiteral("AABBTTVVWCDcdXYZxyzIJKOPQREG?");
    for (int i = 0; i < 3000; ++i) {
        QString path;
        const quint32 runs = 1 + random(7);
        // About one run in four may reach 40 letters, the others at most 4. Neighbouring runs can
        // draw the same letter.
        for (quint32 r = 0; r < runs; ++r)
            path +=
                QString(int(1 + random(random(4) == 0 ? 40 : 4)), letters[random(letters.size())]);
        paths << path;
    }
    for (const QString& path : paths) {
        for (const bool link : {false, true}) {
            // The direction passed in shows in the result only where no removal sets it, so all
            // three values are tried.
            for (const int direction : {-1, 0, 1}) {
                SCOPED_TRACE(path.toStdString());
                ExpectSameFold(FoldPathShape(StepRuns(path), direction, link),
                               ReferenceFold(path, direction, link));
            }
        }
    }
}

TEST(PathShape, RunsTellTheLettersOfTheirPath)
{
    // The positions read below lie at the borders of the runs: 2 is the last A, 3 the lone B and 7
    // the last T.
    const StepRuns path(u"AAABTTTT"_s);
    EXPECT_EQ(path.size(), 8);
    EXPECT_EQ(path.runs().size(), 3u);
    EXPECT_EQ(path.at(2), u'A');
    EXPECT_EQ(path.at(3), u'B');
    EXPECT_EQ(path.at(7), u'T');
    StepRuns chopped = path;
    chopped.chopLast();
    EXPECT_EQ(chopped.text(), u"AAABTTT"_s);
    // Neighbouring runs of one letter and a run of length zero are accepted; the text is that of
    // the letters they add up to.
    EXPECT_EQ(StepRuns::fromRuns({{u'A', 2}, {u'A', 1}, {u'T', 0}, {u'V', 2}}).text(), u"AAAVV"_s);
}

// A line of thirty thousand generations is folded by its one run; past the counts the
// language files hold, the fold ends with an overflow.
TEST(PathShape, ALongLineFoldsByItsRun)
{
    // The 30000 up steps become 29999 marks ^ and a closing &. One ^ stays, so greats is 29998,
    // still within 32767; 40000 steps would give 39998.
    const FoldedShape f = FoldPathShape(StepRuns::fromRuns({{u'A', 29999}, {u'B', 1}}), -1, false);
    EXPECT_EQ(f.shape, u"^&"_s);
    EXPECT_EQ(f.greats, 29998);
    EXPECT_THROW(FoldPathShape(StepRuns::fromRuns({{u'A', 40000}}), -1, false), ProgramError);
}
