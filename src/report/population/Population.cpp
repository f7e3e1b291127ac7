#include "report/population/Population.h"

#include "core/ReportMarks.h"

#include <QByteArray>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdlib>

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
    qint32 n = 0;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && size_t(n) < limit; p = (*this)[p].PathFrom)
        if ((*this)[p].PathLetter)
            ++n;
    return n;
}

QString Population::PersonPath(qint32 person) const
{
    std::vector<qint32> rows;
    const size_t limit = ChainLimit(*this);
    for (qint32 p = person; p != 0 && rows.size() < limit; p = (*this)[p].PathFrom) {
        const PopulationPerson& x = (*this)[p];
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
    while (p > 0 && chain.size() < limit && persons[size_t(p)].AhnentafelSlot == 0) {
        chain.push_back(p);
        p = persons[size_t(p)].NumberFrom;
    }
    if (p <= 0 || persons[size_t(p)].AhnentafelSlot == 0)
        return; // no code, or a chain that leads to none
    const std::string& base = Ahnentafel(p);
    out.append(QLatin1StringView(base.data(), qsizetype(base.size())));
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

QString Population::ExtractIndexID(qint64 position) const
{
    if (position < 0 || position >= qint64(SortedIndiIndex.size()))
        return {};
    return QString::number(SortedIndiIndex[size_t(position)]);
}

qint32 Population::LatchSequence(qint32 root) const
{
    for (qint32 i = 1; i <= LatchCount(); ++i)
        if (std::abs(LatchList[size_t(i)].RootIndi) == std::abs(root))
            return i;
    return 0;
}

GenerationCell Population::GenerationIndex(qint32 generation, qint32 latch) const
{
    const auto it =
        std::lower_bound(generationRuns.begin(), generationRuns.end(), std::pair(latch, generation),
                         [](const GenerationRun& run, const std::pair<qint32, qint32>& key) {
                             return std::pair(run.Latch, run.Generation) < key;
                         });
    if (it == generationRuns.end() || it->Latch != latch || it->Generation != generation)
        return {};
    return it->cell;
}

} // namespace rw
