#include "merge/IndividualCandidates.h"

#include "merge/CandidateMatrix.h"

#include <algorithm>
#include <cstdlib>

namespace rw {

int NamePoints(int surnameScore, int givenScore)
{
    return RoundEven(surnameScore * 1.2) + RoundEven(givenScore * 0.8);
}

int YearPoints(qint32 a, qint32 b)
{
    if (a > 0 && b > 0) {
        if (a == b)
            return MostYearPoints;
        return std::max(0, RoundEven(MostYearPoints - 0.5 * std::abs(a - b)));
    }
    return a + b == 0 ? MostYearPoints : MostYearPoints - 1;
}

int SexPointsOf(qint32 a, qint32 b)
{
    return a == b || a == 0 || b == 0 ? SexPoints : 0;
}

double ScoreOfTotal(int total)
{
    double s = total * 95 / 100.0;
    if (s < 95)
        s = s * s / 95;
    return s;
}

int LowestCandidateTotal(qint16 threshold)
{
    for (int total = 0; total <= 100; ++total)
        if (RoundEven(ScoreOfTotal(total)) >= threshold)
            return total;
    return 101;
}

int YearWindow(int points)
{
    int difference = 0;
    while (YearPoints(2000, 2000 + difference + 1) >= points && difference < 100'000)
        ++difference;
    return difference;
}

namespace {

QString Reversed(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    std::reverse_copy(text.begin(), text.end(), out.begin());
    return out;
}

void AppendYears(const std::vector<std::pair<qint32, Row>>& years, qint32 year, int window,
                 std::vector<Row>& out)
{
    auto it =
        std::lower_bound(years.begin(), years.end(), std::pair<qint32, Row>(year - window, 0));
    for (; it != years.end() && it->first <= year + window; ++it)
        out.push_back(it->second);
}

// The names of `sorted` that begin with `text` and are longer.
template <class F>
void ForLonger(const std::vector<std::pair<QString, qint32>>& sorted, const QString& text, F&& f)
{
    auto it = std::lower_bound(sorted.begin(), sorted.end(), text,
                               [](const auto& entry, const QString& t) { return entry.first < t; });
    for (; it != sorted.end() && it->first.startsWith(text); ++it)
        if (it->first.size() > text.size())
            f(it->second);
}

} // namespace

// Year groups ------------------------------------------------------------------------------------

void IndividualCandidates::YearGroup::add(Row v, const MergeNameRow& row)
{
    rows.push_back(v);
    if (row.birthYear > 0)
        births.emplace_back(row.birthYear, v);
    else
        noBirth.push_back(v);
    if (row.deathYear > 0)
        deaths.emplace_back(row.deathYear, v);
    else
        noDeath.push_back(v);
}

void IndividualCandidates::YearGroup::sort()
{
    std::sort(births.begin(), births.end());
    std::sort(deaths.begin(), deaths.end());
}

void IndividualCandidates::YearGroup::collect(const MergeNameRow& a, int facts,
                                              std::vector<Row>& out) const
{
    if (facts > MostFactPoints)
        return;
    const int years = facts - SexPoints;
    // An unknown year of the incoming side gives every pair at least 14 for that part.
    if (years <= 0 || a.birthYear <= 0 || a.deathYear <= 0) {
        out.insert(out.end(), rows.begin(), rows.end());
        return;
    }
    // Two parts of at most 15 add up to `years` only when one is worth half of it.
    const int window = YearWindow((years + 1) / 2);
    out.insert(out.end(), noBirth.begin(), noBirth.end());
    out.insert(out.end(), noDeath.begin(), noDeath.end());
    AppendYears(births, a.birthYear, window, out);
    AppendYears(deaths, a.deathYear, window, out);
}

// Name groups ------------------------------------------------------------------------------------

void IndividualCandidates::NameIndex::add(Row v, const MergeNameRow& row, const NameText& name)
{
    YearGroup& group = groups[name.upperId];
    if (group.rows.empty() && !name.upper.isEmpty())
        uppers.insert(name.upper, name.upperId);
    group.add(v, row);
}

void IndividualCandidates::NameIndex::sort()
{
    for (auto& [id, group] : groups)
        group.sort();
    for (auto it = uppers.constBegin(); it != uppers.constEnd(); ++it) {
        sorted.emplace_back(it.key(), it.value());
        reversed.emplace_back(Reversed(it.key()), it.value());
    }
    std::sort(sorted.begin(), sorted.end());
    std::sort(reversed.begin(), reversed.end());
    for (const auto& [upper, id] : sorted)
        lengths.push_back(upper.size());
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
}

// The score of two names of different upper-cased texts is above 0 only when one begins or ends
// the other (16 or 14); equal ones score 25, and so do two empty names.
void IndividualCandidates::NameIndex::prepare(const NameText& incoming)
{
    if (related.count(incoming.upperId))
        return;
    std::vector<Related>& out = related[incoming.upperId];
    if (groups.count(incoming.upperId))
        out.push_back({incoming.upperId, equalPoints});
    const QString& upper = incoming.upper;
    if (upper.isEmpty())
        return;
    auto partial = [&](qint32 id) {
        if (id != incoming.upperId)
            out.push_back({id, partialPoints});
    };
    // Only the lengths the project's names have can begin or end this one: a long name is not
    // cut into every one of its prefixes.
    for (const qsizetype length : lengths) {
        if (length >= upper.size())
            break;
        for (const QString& part : {upper.left(length), upper.right(length)}) {
            const auto found = uppers.constFind(part);
            if (found != uppers.constEnd())
                partial(*found);
        }
    }
    ForLonger(sorted, upper, partial);
    ForLonger(reversed, Reversed(upper), partial);
    std::sort(out.begin(), out.end(),
              [](const Related& a, const Related& b) { return a.upperId < b.upperId; });
    out.erase(
        std::unique(out.begin(), out.end(),
                    [](const Related& a, const Related& b) { return a.upperId == b.upperId; }),
        out.end());
}

const std::vector<IndividualCandidates::Related>&
IndividualCandidates::NameIndex::relatedTo(const NameText& incoming) const
{
    return related.at(incoming.upperId);
}

bool IndividualCandidates::NameIndex::mayScore(const NameText& incoming,
                                               const NameText& project) const
{
    if (incoming.upperId == project.upperId)
        return true;
    const std::vector<Related>& names = relatedTo(incoming);
    const auto it =
        std::lower_bound(names.begin(), names.end(), project.upperId,
                         [](const Related& name, qint32 id) { return name.upperId < id; });
    return it != names.end() && it->upperId == project.upperId;
}

// The lookup -------------------------------------------------------------------------------------

IndividualCandidates::IndividualCandidates(const std::vector<MergeNameRow>& project,
                                           qint16 threshold, bool phonetic, bool everyPair)
    : everyPair_(phonetic || everyPair), phonetic_(phonetic),
      lowestTotal_(LowestCandidateTotal(threshold))
{
    surnames_.equalPoints = NamePoints(25, 0);
    surnames_.partialPoints = NamePoints(16, 0);
    given_.equalPoints = NamePoints(0, 25);
    given_.partialPoints = NamePoints(0, 16);
    const bool factsAlone = lowestTotal_ <= MostFactPoints;
    for (Row v = 1; v < Row(project.size()); ++v) {
        const MergeNameRow& row = project[size_t(v)];
        if (row.excluded)
            continue;
        if (everyPair_ || factsAlone) {
            everyone_.add(v, row);
            if (everyPair_)
                continue;
        }
        surnames_.add(v, row, row.surname);
        given_.add(v, row, row.given);
    }
    everyone_.sort();
    surnames_.sort();
    given_.sort();
}

void IndividualCandidates::prepare(const std::vector<MergeNameRow>& incoming)
{
    if (everyPair_)
        return;
    for (size_t i = 1; i < incoming.size(); ++i) {
        if (incoming[i].excluded)
            continue;
        surnames_.prepare(incoming[i].surname);
        given_.prepare(incoming[i].given);
    }
}

int IndividualCandidates::nameScore(NamePart part, const MergeNameRow& a,
                                    const MergeNameRow& b) const
{
    const bool given = part == NamePart::Given;
    const NameText& mine = given ? a.given : a.surname;
    const NameText& theirs = given ? b.given : b.surname;
    if (!everyPair_ && !(given ? given_ : surnames_).mayScore(mine, theirs))
        return 0;
    return CompareNameTexts(mine, theirs, true, phonetic_);
}

void IndividualCandidates::collect(const MergeNameRow& a, std::vector<Row>& out) const
{
    out.clear();
    if (everyPair_) {
        out = everyone_.rows;
        return;
    }
    const int mostGiven = given_.equalPoints;
    for (const Related& name : surnames_.relatedTo(a.surname))
        surnames_.groups.at(name.upperId).collect(a, lowestTotal_ - name.points - mostGiven, out);
    // Pairs of related surnames are all collected above: here the surnames score 0.
    for (const Related& name : given_.relatedTo(a.given))
        given_.groups.at(name.upperId).collect(a, lowestTotal_ - name.points, out);
    if (lowestTotal_ <= MostFactPoints)
        everyone_.collect(a, lowestTotal_, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace rw
