// PathShape: a relationship path kept as runs of one step letter, and its fold into the shape
// of marks that relationship naming chooses its words by ("^" up, "+" down, "=" a spouse, "@"
// a cousin block, "%" uncle or aunt, "!" nephew or niece, "&" and "~" the last step of a
// straight line). A line of ten thousand generations is one run: what is told of it costs its
// turns, not its steps, so that naming every person of a long line stays linear.
#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace rw {

// What a step letter of a path reaches (the letters of Population::RelPath): a parent (A father,
// B mother by birth; C, D adoptive; c, d foster), a child (T son, V daughter, W child by birth;
// X, Y, Z adopted; x, y, z foster), a sibling (E, F, G), a spouse (I to P) or an unmarried
// partner (Q, R).
struct StepLetter {
    static bool parent(QChar step) { return QStringView(u"ABCDcd").contains(step); }
    static bool father(QChar step) { return QStringView(u"ACc").contains(step); }
    static bool mother(QChar step) { return QStringView(u"BDd").contains(step); }
    static bool child(QChar step) { return QStringView(u"TVWXYZxyz").contains(step); }
    static bool son(QChar step) { return QStringView(u"TXx").contains(step); }
    static bool daughter(QChar step) { return QStringView(u"VYy").contains(step); }
    static bool sibling(QChar step) { return QStringView(u"EFG").contains(step); }
    static bool spouse(QChar step) { return QStringView(u"IJKLMNOP").contains(step); }
    // A mother, a daughter, a sister, a wife, a female partner.
    static bool toWoman(QChar step) { return QStringView(u"BDdVYyFIKMOR").contains(step); }
};

// One letter repeated count times.
struct StepRun {
    QChar letter;
    qint32 count = 0;
    friend bool operator==(const StepRun&, const StepRun&) = default;
};

// A path of step letters as its runs, each run a letter other than the one before.
class StepRuns {
public:
    StepRuns() = default;
    // A path text is a path: the texts convert.
    StepRuns(QStringView path);
    StepRuns(const QString& path) : StepRuns(QStringView(path)) {}
    static StepRuns fromRuns(const std::vector<std::pair<QChar, qint32>>& runs);

    qint32 size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    const std::vector<StepRun>& runs() const { return runs_; }
    // The letter at index (from 0); index must lie inside the path.
    QChar at(qint32 index) const;
    QChar back() const { return runs_.back().letter; }
    bool endsWith(QChar letter) const { return size_ > 0 && back() == letter; }
    // One letter more at the end, or the last one gone.
    void append(QChar letter, qint32 count = 1);
    void chopLast();
    QString text() const;

    friend bool operator==(const StepRuns&, const StepRuns&) = default;

private:
    std::vector<StepRun> runs_;
    qint32 size_ = 0;
};

// The fold of a path, and what it counted on the way.
struct FoldedShape {
    QString shape;
    int adoptionSteps = 0;
    bool fosterSeen = false;
    int marriageSteps = 0;
    int partnerSteps = 0;
    int cousinDegree = 0;
    int removals = 0;
    int direction = 0;
    bool femaleLink = false;
    bool cousinBlock = false; // the path held a cousin block, and its removals were counted
    int greats = 0;
    QString trailingMark;  // "=" when a spouse step at the end was held aside
    bool otherSex = false; // the relative's sex is the other one (a spouse at the end)
};

// The shape of path (a partner step at its end already taken off). direction is the direction
// of the generations (1 down, -1 up, 0 level) before the fold; linkLanguage, for Portuguese,
// Italian and the West Slavic languages, notes a female link into a cousin block. Throws
// ProgramError (overflow) when a count passes what the language files hold.
FoldedShape FoldPathShape(const StepRuns& path, int direction, bool linkLanguage);

} // namespace rw
