#include "report/text/PathShape.h"

#include "core/ProgramError.h"

#include <algorithm>

namespace rw {

namespace {

// Counts of one call are 16-bit in the language files' world: a count past that ends the call.
void checkCount(int value)
{
    if (value > 32767 || value < -32768)
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
}

// A shape as runs of one mark. Every step of the fold is a replacement of the shape's text
// (first match first, matches not overlapping) done on the runs: a pattern of a run's end and
// the next run's start matches once at each such pair of runs.
class MarkRuns {
public:
    void append(QChar mark, qint32 count)
    {
        if (count <= 0)
            return;
        if (!runs_.empty() && runs_.back().letter == mark)
            runs_.back().count += count;
        else
            runs_.push_back({mark, count});
    }

    bool isEmpty() const { return runs_.empty(); }
    bool contains(QChar mark) const
    {
        return std::any_of(runs_.begin(), runs_.end(),
                           [&](const StepRun& r) { return r.letter == mark; });
    }
    bool startsWith(QChar mark) const { return !isEmpty() && runs_.front().letter == mark; }
    bool endsWith(QChar mark) const { return !isEmpty() && runs_.back().letter == mark; }
    qint32 frontRun(QChar mark) const { return startsWith(mark) ? runs_.front().count : 0; }
    qint32 backRun(QChar mark) const { return endsWith(mark) ? runs_.back().count : 0; }
    void chopLast() { take(runs_.size() - 1, 1); }
    void setFrontCount(qint32 count) { runs_.front().count = count; }
    void setBackCount(qint32 count) { runs_.back().count = count; }

    // Where the first mark first is followed by a second: the index (into the shape's text) of
    // the last first before it, -1 when nowhere.
    qint32 findPair(QChar first, QChar second) const
    {
        qint32 at = 0;
        for (size_t i = 0; i + 1 < runs_.size(); ++i) {
            at += runs_[i].count;
            if (runs_[i].letter == first && runs_[i + 1].letter == second)
                return at - 1;
        }
        return -1;
    }
    // Some run of first with at least a marks is followed by one of second with at least b.
    bool hasPair(QChar first, qint32 a, QChar second, qint32 b) const
    {
        for (size_t i = 0; i + 1 < runs_.size(); ++i)
            if (isPair(i, first, a, second, b))
                return true;
        return false;
    }
    // Some run of mark has at least count marks.
    bool hasRun(QChar mark, qint32 count) const
    {
        return std::any_of(runs_.begin(), runs_.end(),
                           [&](const StepRun& r) { return r.letter == mark && r.count >= count; });
    }
    // Every a times first followed by b times second replaced by one mark.
    void replacePairs(QChar first, qint32 a, QChar second, qint32 b, QChar mark)
    {
        std::vector<StepRun> out;
        out.reserve(runs_.size() + 4);
        for (size_t i = 0; i < runs_.size(); ++i) {
            if (i + 1 < runs_.size() && isPair(i, first, a, second, b)) {
                push(out, {first, runs_[i].count - a});
                push(out, {mark, 1});
                push(out, {second, runs_[i + 1].count - b});
                ++i;
            } else {
                push(out, runs_[i]);
            }
        }
        runs_ = std::move(out);
    }
    // Every run of exactly k marks between a run of first and one of second grows by one mark
    // taken from each side; false when there was none.
    bool growBlocks(QChar first, QChar mark, qint32 k, QChar second)
    {
        bool found = false;
        for (size_t i = 1; i + 1 < runs_.size(); ++i)
            if (runs_[i].letter == mark && runs_[i].count == k && runs_[i - 1].letter == first &&
                runs_[i + 1].letter == second)
                found = true;
        if (!found)
            return false;
        std::vector<StepRun> out;
        out.reserve(runs_.size());
        for (size_t i = 0; i < runs_.size(); ++i) {
            if (i + 2 < runs_.size() && runs_[i].letter == first && runs_[i + 1].letter == mark &&
                runs_[i + 1].count == k && runs_[i + 2].letter == second) {
                push(out, {first, runs_[i].count - 1});
                push(out, {mark, k + 1});
                push(out, {second, runs_[i + 2].count - 1});
                i += 2;
            } else {
                push(out, runs_[i]);
            }
        }
        runs_ = std::move(out);
        return true;
    }
    // Every run of mark made a single mark.
    void singleRuns(QChar mark)
    {
        for (StepRun& r : runs_)
            if (r.letter == mark)
                r.count = 1;
    }

    QString text() const
    {
        QString out;
        for (const StepRun& r : runs_)
            out.append(QString(r.count, r.letter));
        return out;
    }

private:
    bool isPair(size_t i, QChar first, qint32 a, QChar second, qint32 b) const
    {
        return runs_[i].letter == first && runs_[i].count >= a && runs_[i + 1].letter == second &&
               runs_[i + 1].count >= b;
    }
    static void push(std::vector<StepRun>& out, StepRun run)
    {
        if (run.count <= 0)
            return;
        if (!out.empty() && out.back().letter == run.letter)
            out.back().count += run.count;
        else
            out.push_back(run);
    }
    void take(size_t i, qint32 count)
    {
        runs_[i].count -= count;
        if (runs_[i].count <= 0)
            runs_.erase(runs_.begin() + qsizetype(i));
    }

    std::vector<StepRun> runs_;
};

// The mark of a step letter, and what the step counts.
QChar MarkOf(QChar letter, FoldedShape& f, qint32 count)
{
    switch (letter.unicode()) {
    case 'A':
    case 'B':
        return u'^';
    case 'C':
    case 'D':
        f.adoptionSteps += count;
        return u'^';
    case 'c':
    case 'd':
        f.adoptionSteps += count;
        f.fosterSeen = true;
        return u'^';
    case 'T':
    case 'V':
    case 'W':
        return u'+';
    case 'X':
    case 'Y':
    case 'Z':
        f.adoptionSteps += count;
        return u'+';
    case 'x':
    case 'y':
    case 'z':
        f.adoptionSteps += count;
        f.fosterSeen = true;
        return u'+';
    case 'I':
    case 'J':
    case 'K':
    case 'L':
    case 'M':
    case 'N':
    case 'O':
    case 'P':
        f.marriageSteps += count;
        return u'=';
    case 'Q':
    case 'R':
        f.partnerSteps += count;
        return u'=';
    case 'E':
    case 'F':
    case 'G':
        return u'*';
    default:
        return u'?';
    }
}

} // namespace

StepRuns::StepRuns(QStringView path)
{
    for (QChar c : path)
        append(c);
}

StepRuns StepRuns::fromRuns(const std::vector<std::pair<QChar, qint32>>& runs)
{
    StepRuns path;
    for (const auto& [letter, count] : runs)
        path.append(letter, count);
    return path;
}

QChar StepRuns::at(qint32 index) const
{
    for (const StepRun& r : runs_) {
        if (index < r.count)
            return r.letter;
        index -= r.count;
    }
    return {};
}

void StepRuns::append(QChar letter, qint32 count)
{
    if (count <= 0)
        return;
    if (!runs_.empty() && runs_.back().letter == letter)
        runs_.back().count += count;
    else
        runs_.push_back({letter, count});
    size_ += count;
}

void StepRuns::chopLast()
{
    if (runs_.empty())
        return;
    --size_;
    if (--runs_.back().count == 0)
        runs_.pop_back();
}

QString StepRuns::text() const
{
    QString out;
    out.reserve(size_);
    for (const StepRun& r : runs_)
        out.append(QString(r.count, r.letter));
    return out;
}

FoldedShape FoldPathShape(const StepRuns& path, int direction, bool linkLanguage)
{
    FoldedShape f;
    f.direction = direction;
    MarkRuns s;
    for (const StepRun& r : path.runs()) {
        s.append(MarkOf(r.letter, f, r.count), r.count);
        checkCount(f.adoptionSteps);
    }

    // Cousins: up twice and down twice is a first cousin; each step up and down around the
    // block one degree more; the steps left over on one side are removals.
    if (s.hasPair(u'^', 2, u'+', 2)) {
        f.cousinBlock = true;
        f.cousinDegree = 1;
        s.replacePairs(u'^', 2, u'+', 2, u'@');
        for (qint32 k = 1; s.growBlocks(u'^', u'@', k, u'+'); ++k) {
            f.cousinDegree = k + 1;
            checkCount(f.cousinDegree);
        }
        for (;;) {
            if (const qint32 at = s.findPair(u'^', u'@'); at >= 0) {
                if (f.removals == 0 && linkLanguage && at < path.size() && path.at(at) == u'B')
                    f.femaleLink = true;
                s.replacePairs(u'^', 1, u'@', 1, u'@');
                f.direction = -1;
            } else if (const qint32 down = s.findPair(u'@', u'+'); down >= 0) {
                const qint32 p = down + f.cousinDegree + 2;
                if (f.removals == 0 && linkLanguage && p < path.size() && path.at(p) == u'V')
                    f.femaleLink = true;
                s.replacePairs(u'@', 1, u'+', 1, u'@');
                f.direction = 1;
            } else {
                break;
            }
            ++f.removals;
            checkCount(f.removals);
        }
    }

    if (s.contains(u'^') || s.contains(u'+')) {
        s.replacePairs(u'^', 2, u'+', 1, u'%');
        s.replacePairs(u'^', 1, u'+', 2, u'!');
        if (s.endsWith(u'=')) {
            s.chopLast();
            f.trailingMark = QStringLiteral("=");
            f.otherSex = true;
        }
        if (s.startsWith(u'^') && s.endsWith(u'^')) {
            s.chopLast();
            s.append(u'&', 1);
        } else if (s.startsWith(u'+') && s.endsWith(u'+')) {
            s.chopLast();
            s.append(u'~', 1);
        }
        if (!s.endsWith(u'&') && !f.trailingMark.isEmpty())
            s.append(u'=', 1);
        // Each step of a run of steps up (or down) at the front beyond the last is a "great".
        if (const qint32 up = s.frontRun(u'^'); up >= 2) {
            f.greats += up - 1;
            s.setFrontCount(1);
        } else if (const qint32 down = s.frontRun(u'+'); down >= 2) {
            f.greats += down - 1;
            s.setFrontCount(1);
        } else if (s.hasRun(u'+', 2)) {
            const bool held = s.endsWith(u'=');
            if (held)
                s.chopLast();
            if (const qint32 last = s.backRun(u'+'); last >= 2) {
                f.greats += last - 1;
                s.setBackCount(1);
            }
            if (held)
                s.append(u'=', 1);
        }
        checkCount(f.greats);
    }

    if (s.contains(u'@'))
        s.singleRuns(u'@');
    f.shape = s.text();
    return f;
}

} // namespace rw
