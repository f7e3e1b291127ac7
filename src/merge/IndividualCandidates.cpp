#include "merge/IndividualCandidates.h"

#include "merge/CandidateMatrix.h"
#include "merge/ParallelRows.h"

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

// Years ------------------------------------------------------------------------------------------

namespace {

// Appends the rows of `years` (sorted) whose year part with the known year `year` is at least
// `least`.
void AppendAtLeast(const std::vector<std::pair<qint32, Row>>& years, qint32 year, int least,
                   std::vector<Row>& out)
{
    if (least > MostYearPoints)
        return;
    if (least <= 0) {
        for (const auto& [known, row] : years)
            out.push_back(row);
        return;
    }
    AppendYears(years, year, YearWindow(least), out);
}

} // namespace

void IndividualCandidates::Years::add(Row v, const MergeNameRow& row)
{
    rows.push_back(v);
    Known& k = known[KnownOf(row.birthYear > 0, row.deathYear > 0)];
    k.rows.push_back(v);
    if (row.birthYear > 0)
        k.births.emplace_back(row.birthYear, v);
    if (row.deathYear > 0)
        k.deaths.emplace_back(row.deathYear, v);
}

void IndividualCandidates::Years::sort()
{
    for (Known& k : known) {
        std::sort(k.births.begin(), k.births.end());
        std::sort(k.deaths.begin(), k.deaths.end());
    }
}

void IndividualCandidates::Years::collect(const MergeNameRow& a, int points,
                                          std::vector<Row>& out) const
{
    if (points > 2 * MostYearPoints)
        return;
    if (points <= 0) {
        out.insert(out.end(), rows.begin(), rows.end());
        return;
    }
    const bool birth = a.birthYear > 0, death = a.deathYear > 0;
    for (const bool theirBirth : {false, true})
        for (const bool theirDeath : {false, true}) {
            const Known& k = known[KnownOf(theirBirth, theirDeath)];
            // A year known on both sides weighs its difference; otherwise its part is fixed.
            const bool births = birth && theirBirth, deaths = death && theirDeath;
            const int birthPart = birth || theirBirth ? MostYearPoints - 1 : MostYearPoints;
            const int deathPart = death || theirDeath ? MostYearPoints - 1 : MostYearPoints;
            if (!births && !deaths) {
                if (birthPart + deathPart >= points)
                    out.insert(out.end(), k.rows.begin(), k.rows.end());
            } else if (!deaths) {
                AppendAtLeast(k.births, a.birthYear, points - deathPart, out);
            } else if (!births) {
                AppendAtLeast(k.deaths, a.deathYear, points - birthPart, out);
            } else {
                // Two parts add up to `points` only when one is worth half of it.
                const int half = (points + 1) / 2;
                AppendAtLeast(k.births, a.birthYear, half, out);
                AppendAtLeast(k.deaths, a.deathYear, half, out);
            }
        }
}

void IndividualCandidates::YearGroup::add(Row v, const MergeNameRow& row, qint32 sex)
{
    auto it =
        std::find_if(bySex.begin(), bySex.end(), [&](const Years& y) { return y.sex == sex; });
    if (it == bySex.end()) {
        bySex.push_back(Years{sex, {}, {}});
        it = bySex.end() - 1;
    }
    it->add(v, row);
    ++size;
}

void IndividualCandidates::YearGroup::sort()
{
    for (Years& years : bySex)
        years.sort();
}

void IndividualCandidates::YearGroup::collect(const MergeNameRow& a, qint32 sex, int facts,
                                              std::vector<Row>& out) const
{
    if (facts > MostFactPoints)
        return;
    for (const Years& years : bySex) {
        const bool alike = sex == 0 || years.sex == 0 || years.sex == sex;
        years.collect(a, facts - (alike ? SexPoints : 0), out);
    }
}

// Name groups ------------------------------------------------------------------------------------

namespace {

quint64 RelatedKey(const NameText& name, bool phonetic)
{
    return quint64(quint32(name.upperId)) << 32 | quint32(phonetic ? name.keyId : 0);
}

quint64 CoupleKey(qint32 surname, qint32 given)
{
    return quint64(quint32(surname)) << 32 | quint32(given);
}

quint32 LettersOf(const QString& key)
{
    quint32 letters = 0;
    for (const QChar c : key)
        letters |= quint32(1) << (c.unicode() % 32);
    return letters;
}

} // namespace

void IndividualCandidates::NameIndex::add(Row v, const MergeNameRow& row, const NameText& name,
                                          qint32 sex)
{
    YearGroup& group = groups[name.upperId];
    if (group.size == 0 && !name.upper.isEmpty())
        uppers.insert(name.upper, name.upperId);
    group.add(v, row, sex);
    if (phonetic && !name.text.isEmpty()) {
        YearGroup& byKey = keyGroups[name.keyId];
        if (byKey.size == 0)
            keys.push_back({name.keyId, name.key, LettersOf(name.key)});
        byKey.add(v, row, sex);
    }
}

void IndividualCandidates::NameIndex::sort()
{
    for (auto& [id, group] : groups)
        group.sort();
    for (auto& [id, group] : keyGroups)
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

std::vector<IndividualCandidates::Related>*
IndividualCandidates::NameIndex::listFor(const NameText& incoming)
{
    const auto [it, added] = related.try_emplace(RelatedKey(incoming, phonetic));
    return added ? &it->second : nullptr;
}

// The score of two names of different upper-cased texts is above 0 by spelling only when one
// begins or ends the other (16 or 14); equal ones score 25, and so do two empty names. By sound
// two names that are not empty score as far as their keys line up.
void IndividualCandidates::NameIndex::fill(const NameText& incoming,
                                           std::vector<Related>& out) const
{
    // Every name related by spelling is listed: mayScore reads the list.
    auto addName = [&](qint32 id, int score) {
        out.push_back({&groups.at(id), id, points(score)});
    };
    if (groups.count(incoming.upperId))
        addName(incoming.upperId, 25);
    const QString& upper = incoming.upper;
    if (upper.isEmpty())
        return;
    auto partial = [&](qint32 id) {
        if (id != incoming.upperId)
            addName(id, 16);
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
    if (!phonetic || incoming.text.isEmpty())
        return;
    // Keys line up at most as far as the shorter is long, and not at all without a letter in
    // common.
    int leastScore = 0;
    while (leastScore < 20 && points(leastScore) < leastPoints)
        ++leastScore;
    const quint32 letters = LettersOf(incoming.key);
    const qsizetype length = incoming.key.size();
    for (const Key& key : keys) {
        int score = 20;
        if (key.id != incoming.keyId) {
            const qsizetype shorter = std::min(length, key.text.size());
            const qsizetype longer = std::max(length, key.text.size());
            if ((key.letters & letters) == 0 ||
                20.0 * double(shorter) / double(longer) < leastScore - 0.5)
                continue;
            score = KeyLikeness(incoming.key, key.text);
        }
        if (score > 0 && points(score) >= leastPoints)
            out.push_back({&keyGroups.at(key.id), 0, points(score)});
    }
}

const std::vector<IndividualCandidates::Related>&
IndividualCandidates::NameIndex::relatedTo(const NameText& incoming) const
{
    return related.at(RelatedKey(incoming, phonetic));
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
    : phonetic_(phonetic), lowestTotal_(LowestCandidateTotal(threshold))
{
    surnames_.equalPoints = NamePoints(25, 0);
    surnames_.points = [](int score) { return NamePoints(score, 0); };
    given_.equalPoints = NamePoints(0, 25);
    given_.points = [](int score) { return NamePoints(0, score); };
    // A related surname may leave the rest to equal given names and all the facts; related
    // given names, to the facts (pairs of related surnames are all looked up by surname).
    surnames_.leastPoints = lowestTotal_ - given_.equalPoints - MostFactPoints;
    given_.leastPoints = lowestTotal_ - MostFactPoints;
    surnames_.phonetic = given_.phonetic = phonetic;
    // By sound below that threshold a surname that lines up a little is enough: every pair.
    everyPair_ = everyPair || (phonetic && surnames_.leastPoints <= 0);
    const bool factsAlone = lowestTotal_ <= MostFactPoints;
    for (Row v = 1; v < Row(project.size()); ++v) {
        const MergeNameRow& row = project[size_t(v)];
        if (row.excluded)
            continue;
        all_.push_back(v);
        if (everyPair_)
            continue;
        if (!row.sex.isEmpty() && !sexes_.contains(row.sex))
            sexes_.insert(row.sex, qint32(sexes_.size()) + 1);
        const qint32 sex = sexOf(row);
        if (factsAlone)
            everyone_.add(v, row, sex);
        surnames_.add(v, row, row.surname, sex);
        given_.add(v, row, row.given, sex);
        if (!phonetic_)
            couples_[CoupleKey(row.surname.upperId, row.given.upperId)].add(v, row, sex);
    }
    for (auto& [key, group] : couples_)
        group.sort();
    everyone_.sort();
    surnames_.sort();
    given_.sort();
}

qint32 IndividualCandidates::sexOf(const MergeNameRow& row) const
{
    // A sex no project individual has is alike only to none given.
    return row.sex.isEmpty() ? 0 : sexes_.value(row.sex, -1);
}

void IndividualCandidates::prepare(const std::vector<MergeNameRow>& incoming, MergeJob& job)
{
    if (everyPair_)
        return;
    // Each incoming name once; by sound each weighs the project's keys, on the worker threads.
    struct Pending {
        const NameIndex* index;
        const NameText* name;
        std::vector<Related>* list;
    };
    std::vector<Pending> names;
    for (size_t i = 1; i < incoming.size(); ++i) {
        if (incoming[i].excluded)
            continue;
        if (auto* list = surnames_.listFor(incoming[i].surname))
            names.push_back({&surnames_, &incoming[i].surname, list});
        if (auto* list = given_.listFor(incoming[i].given))
            names.push_back({&given_, &incoming[i].given, list});
    }
    ParallelRows(job, Row(names.size()), [&](Row k) {
        const Pending& p = names[size_t(k) - 1];
        p.index->fill(*p.name, *p.list);
    });
}

int IndividualCandidates::nameScore(NamePart part, const MergeNameRow& a,
                                    const MergeNameRow& b) const
{
    const bool given = part == NamePart::Given;
    const NameText& mine = given ? a.given : a.surname;
    const NameText& theirs = given ? b.given : b.surname;
    if (!everyPair_ && !phonetic_ && !(given ? given_ : surnames_).mayScore(mine, theirs))
        return 0;
    return CompareNameTexts(mine, theirs, true, phonetic_);
}

void IndividualCandidates::collect(const MergeNameRow& a, std::vector<Row>& out, int least) const
{
    out.clear();
    least = std::max(least, lowestTotal_);
    if (everyPair_) {
        out = all_;
        return;
    }
    const qint32 sex = sexOf(a);
    const int mostGiven = given_.equalPoints;
    const std::vector<Related>& surnames = surnames_.relatedTo(a.surname);
    const std::vector<Related>& given = given_.relatedTo(a.given);
    // Where the groups hold more than everyone together, everyone is the answer.
    auto overflows = [&] {
        if (out.size() < all_.size())
            return false;
        out = all_;
        return true;
    };
    // By spelling the pairs of related surnames and related given names are looked up by both
    // names: a surname's group gives those of other given names, which score 0.
    for (const Related& name : surnames) {
        name.group->collect(a, sex, least - name.points - (phonetic_ ? mostGiven : 0), out);
        if (overflows())
            return;
    }
    // Pairs of related surnames are all collected above or here: here the surnames score 0.
    for (const Related& name : given) {
        name.group->collect(a, sex, least - name.points, out);
        if (overflows())
            return;
    }
    if (!phonetic_)
        for (const Related& surname : surnames)
            for (const Related& givenName : given) {
                const auto couple = couples_.find(CoupleKey(surname.upperId, givenName.upperId));
                if (couple == couples_.end())
                    continue;
                couple->second.collect(a, sex, least - surname.points - givenName.points, out);
                if (overflows())
                    return;
            }
    if (least <= MostFactPoints)
        everyone_.collect(a, sex, least, out);
    if (overflows())
        return;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace rw
