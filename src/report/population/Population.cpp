/*
 * Spells out texts that the analysis stored as links, by walking from a person towards the root of
 * its chain and writing the collected steps in reverse, so that the root's part comes first.
 * ChainLimit caps what a walk collects. Path lengths and runs come from the index built by
 * indexPaths, or from a walk when there is no index. Whatever changes the links has to drop or
 * rebuild the index, since its readers do not check whether it is current.
 */
#include "report/population/Population.h"

#include "core/ReportMarks.h"

#include <QByteArray>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace rw {

namespace {

// Links are followed at most this many steps: a chain is never longer than the persons of the
// analysis, and a damaged chain must not hang a report.
size_t ChainLimit(const Population& p)
{
    return p.persons.size() + p.ghosts.size() + 1;
}

} // namespace

void Population::appendOrderCode(qint32 person, std::string& out) const
{
    std::vector<qint32> chain;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && chain.size() < limit; p = (*this)[p].OrderBase)
        chain.push_back(p);
    // Written from the farthest base down: the suffix "1" of the subject followed by "011" of the
    // father gives "1011".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PopulationPerson& x = (*this)[*it];
        out.append(x.OrderSuffix.data(), size_t(x.OrderSuffixLength));
    }
}

QString Population::OrderCode(qint32 person) const
{
    if (person == 0)
        return {};
    std::string code;
    appendOrderCode(person, code);
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

QString Population::LinkOrderCode(qint32 person) const
{
    const PopulationPerson& x = (*this)[person];
    // The text "0" wins over a linked person, so LinkOrderOf is not looked at when both are set.
    if (x.LinkOrderZero)
        return QStringLiteral("0");
    return x.LinkOrderOf ? OrderCode(x.LinkOrderOf) : QString();
}

QString Population::RelPath(qint32 person) const
{
    // The chain is walked from the person back to the root, so its letters come last first:
    // gathered aside and written out reversed, into a text of their number.
    QVarLengthArray<char16_t, 128> letters;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && size_t(letters.size()) < limit; p = (*this)[p].PathFrom)
        if (const char letter = (*this)[p].PathLetter)
            letters.append(char16_t(uchar(letter)));
    QString path(letters.size(), Qt::Uninitialized);
    std::reverse_copy(letters.begin(), letters.end(), reinterpret_cast<char16_t*>(path.data()));
    return path;
}

qint32 Population::RelPathLength(qint32 person) const
{
    if (pathIndex_)
        return pathIndex_->length.at(indexSlot(person));
    qint32 n = 0;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && size_t(n) < limit; p = (*this)[p].PathFrom)
        if ((*this)[p].PathLetter)
            ++n;
    return n;
}

std::vector<std::pair<QChar, qint32>> Population::RelPathRuns(qint32 person, qint32 from) const
{
    std::vector<std::pair<QChar, qint32>> runs;
    // Both branches below deliver the path from its last letter to its first, so a letter equal to
    // the one before lengthens the last run; the reversal at the end restores the order.
    const auto add = [&](QChar letter, qint32 count) {
        if (count <= 0)
            return;
        if (!runs.empty() && runs.back().first == letter)
            runs.back().second += count;
        else
            runs.emplace_back(letter, count);
    };
    if (!pathIndex_) {
        const QString path = RelPath(person);
        for (qsizetype k = path.size(); k-- > from;)
            add(path[k], 1);
    } else {
        const PathIndex& index = *pathIndex_;
        // Goes from run to run instead of person to person. For the path AABBB with from = 1 the
        // first turn has end 5 and start 2 and adds B three times; the second has end 2 and start
        // 0 and adds A once, since max(0, 1) cuts off the first letter.
        for (qint32 p = index.lettered.at(indexSlot(person)); p != 0;) {
            const size_t slot = indexSlot(p);
            const qint32 end = index.length[slot];
            if (end <= from)
                break;
            const qint32 start = end - index.runLength[slot];
            add(QChar(uchar((*this)[p].PathLetter)), end - std::max(start, from));
            // The person before the run may carry no letter itself, so its lettered entry leads to
            // the end of the previous run.
            const qint32 before = (*this)[index.runStart[slot]].PathFrom;
            p = before == 0 ? 0 : index.lettered[indexSlot(before)];
        }
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

void Population::indexPaths()
{
    // Dropped first, so that each early return below leaves no index and the readers walk the
    // chains.
    pathIndex_.reset();
    auto index = std::make_shared<PathIndex>();
    const size_t slots = persons.size() + ghosts.size();
    for (std::vector<qint32>* column :
         {&index->length, &index->lettered, &index->runLength, &index->runStart})
        column->assign(slots, 0);
    // 0 is not visited, 2 is on the chain being gathered now, 1 is indexed.
    std::vector<char> done(slots, 0);
    if (slots > 0)
        done[0] = 1; // row 0: nobody, the end of every chain
    std::vector<qint32> chain;
    // The reverse of indexSlot: with 10 rows in persons, slot 9 is row 9 and slot 10 is the first
    // ghost, -1.
    const auto refOf = [&](size_t slot) {
        return slot < persons.size() ? qint32(slot) : -qint32(slot - persons.size()) - 1;
    };
    try {
        for (size_t first = 1; first < slots; ++first) {
            // The chain up to a person indexed already, then indexed from the top down. A chain
            // that comes back on itself is damaged: the chains are then walked as they are.
            chain.clear();
            for (qint32 p = refOf(first); p != 0 && !done[indexSlot(p)]; p = (*this)[p].PathFrom) {
                if (chain.size() >= slots)
                    return;
                done[indexSlot(p)] = 2;
                chain.push_back(p);
            }
            // Chains gathered earlier are all at 1 by now, so a 2 above the last person can only
            // be a member of this same chain: a loop.
            if (!chain.empty() && (*this)[chain.back()].PathFrom != 0 &&
                done[indexSlot((*this)[chain.back()].PathFrom)] == 2)
                return;
            // The person above has to be complete first, as each entry is taken from the one above
            // it.
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const qint32 p = *it;
                const size_t slot = indexSlot(p);
                const PopulationPerson& x = (*this)[p];
                const size_t up = x.PathFrom == 0 ? 0 : indexSlot(x.PathFrom);
                const qint32 upLettered = x.PathFrom == 0 ? 0 : index->lettered[up];
                index->length[slot] = index->length[up] + (x.PathLetter ? 1 : 0);
                if (x.PathLetter == 0) {
                    index->lettered[slot] = upLettered;
                } else {
                    index->lettered[slot] = p;
                    // A letter equal to the nearest one above carries that run on, one longer and
                    // with the same beginning; the letters A, A, B give the run lengths 1, 2, 1.
                    const bool sameRun =
                        upLettered != 0 && (*this)[upLettered].PathLetter == x.PathLetter;
                    index->runLength[slot] =
                        sameRun ? index->runLength[indexSlot(upLettered)] + 1 : 1;
                    index->runStart[slot] = sameRun ? index->runStart[indexSlot(upLettered)] : p;
                }
                done[slot] = 1;
            }
        }
    } catch (const std::out_of_range&) {
        return; // a link to no person: the chains are walked, as they were
    }
    pathIndex_ = std::move(index);
}

QString Population::PersonPath(qint32 person) const
{
    std::vector<qint32> rows;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && rows.size() < limit; p = (*this)[p].PathFrom) {
        const PopulationPerson& x = (*this)[p];
        // The root, which has no PathFrom, is not listed, and a cut ends the list before the
        // person that carries it.
        if (x.PersonPathCut || x.PathFrom == 0)
            break;
        rows.push_back(rowOf(p));
    }
    QString out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        out.append(ListSep);
        out.append(QString::number(*it));
    }
    return out;
}

void Population::appendNumberingCode(qint32 person, QString& out) const
{
    std::vector<qint32> chain;
    const size_t limit = ChainLimit(*this);
    qint32 p = person;
    // Climbs to the nearest person with an Ahnentafel number. persons is indexed without a range
    // check here, so a link of 0 or to a ghost ends the climb.
    while (p > 0 && chain.size() < limit && persons[size_t(p)].AhnentafelSlot == 0) {
        chain.push_back(p);
        p = persons[size_t(p)].NumberFrom;
    }
    if (p <= 0 || persons[size_t(p)].AhnentafelSlot == 0)
        return; // no code, or a chain that leads to none
    const std::string& base = Ahnentafel(p);
    out.append(QLatin1StringView(base.data(), qsizetype(base.size())));
    // The steps follow the number from the top down: 6, then child 2 with letter a, then child 1
    // gives "6.2a.1".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PopulationPerson& x = persons[size_t(*it)];
        out.append(u'.');
        out.append(QString::number(x.NumberK));
        if (x.NumberLetter)
            out.append(QChar::fromLatin1(x.NumberLetter));
    }
}

QString Population::NumberingCode(qint32 person) const
{
    QString out;
    if (person > 0 && size_t(person) < persons.size())
        appendNumberingCode(person, out);
    return out;
}

std::string Population::AncTreeLetters(qint32 person) const
{
    std::string letters;
    const size_t limit = ChainLimit(*this);
    qint32 p = person;
    while (p > 0 && letters.size() < limit) {
        const PopulationPerson& x = persons[size_t(p)];
        // A gap in the chain leaves no sequence at all, not a shortened one.
        if (x.AncSeqLetter == 0)
            return {};
        if (x.AncSeqLetter == 'S')
            break;
        letters.push_back(x.AncSeqLetter);
        p = x.AncSeqFrom;
    }
    if (p <= 0)
        return {};
    std::reverse(letters.begin(), letters.end());
    if (letters.size() > 180)
        letters.resize(180);
    return letters;
}

namespace {

// The subject's 180 letters "I" with the first of them replaced by the route's letters.
QString Spelled(std::string_view letters)
{
    std::string seq(180, 'I');
    std::copy_n(letters.begin(), std::min<size_t>(letters.size(), 180), seq.begin());
    return QString::fromLatin1(seq.data(), qsizetype(seq.size()));
}

} // namespace

QString Population::AncTreeSeq(qint32 person) const
{
    // The subject and a person without a sequence both have no letters, so the difference is
    // settled here: the subject gets 180 times "I", the other an empty text.
    if (person <= 0 || size_t(person) >= persons.size() ||
        persons[size_t(person)].AncSeqLetter == 0)
        return {};
    return Spelled(AncTreeLetters(person));
}

QString Population::AncTreeSeqMore(qint32 person) const
{
    const auto it = treeRoutes.find(person);
    if (it == treeRoutes.end())
        return {};
    QStringList routes;
    for (const auto& route : QByteArray::fromStdString(it->second).split('\7'))
        routes << Spelled(std::string_view(route.constData(), size_t(route.size())));
    return routes.join(ListSep);
}

qint32 Population::LatchSequence(qint32 root) const
{
    // Row 0 is blank and left out, which lets 0 stand for no match; with two rows of the same root
    // the first one wins.
    for (qint32 i = 1; i <= LatchCount(); ++i)
        if (std::abs(LatchList[size_t(i)].RootIndi) == std::abs(root))
            return i;
    return 0;
}

} // namespace rw
