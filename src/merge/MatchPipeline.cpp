#include "merge/MatchPipeline.h"

#include "merge/MergeImpact.h"

#include "display/DisplayContext.h"
#include "merge/DuplicateClaims.h"
#include "merge/IndividualCandidates.h"
#include "merge/ParallelRows.h"
#include "merge/ProjectImpact.h"
#include "merge/RecordAlignment.h"
#include "merge/RecordCandidates.h"
#include "merge/RelationPaths.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>

namespace rw {

namespace {

// How far the merge's branch analyses reach from their anchors: two steps keep the filter's
// precision while a copy that lacks some of the people still matches (on a copy of a
// 3,000-person file with a tenth of the people gone, recall 0.98 against 0.45 for no limit).
constexpr int AnalysisDepth = 2;

qint16 Year16(qint32 year)
{
    return qint16(std::clamp(year, -32768, 32767));
}

// A row's candidate list, of project rows and their scores in row order.
std::vector<Candidate> CandidateList(const std::vector<std::pair<Row, qint32>>& listed)
{
    std::vector<Candidate> out;
    out.reserve(listed.size());
    for (const auto& [v, score] : listed)
        out.push_back({v, score});
    return out;
}

// A family pair's spouse role: the spouse part where both families have the spouse, 95 where
// neither has, 31 where only the incoming family has; none where only the project family has,
// for an incoming family without the spouse says nothing either way (a copy that lost him).
std::optional<int> SpouseRole(Row mine, Row theirs, int part)
{
    if (mine == 0)
        return theirs == 0 ? std::optional<int>(95) : std::nullopt;
    return theirs == 0 ? 31 : part;
}

// What a family pair loses for each spouse role only the project family has: a family that lost
// a spouse then ranks below the copy's whole family of the same couple (within a few points of
// 95) and above a wrong family whose role is empty.
constexpr int UnknownRolePoints = 12;

// The score of a family pair: the mean of its spouse roles (weighing 2 each) and its incoming
// children's best parts (1 each; `parts` holds those above 0), less the points of the roles
// unknown. The parts are whole numbers, so their sum is exact in any order.
int FamilyMean(std::optional<int> husband, std::optional<int> wife,
               std::span<const std::pair<size_t, int>> parts, size_t children)
{
    float weight = float(children), sum = 0;
    for (const std::optional<int>& role : {husband, wife})
        if (role) {
            weight += 2;
            sum += 2.0f * float(*role);
        }
    for (const auto& [place, part] : parts)
        sum += float(part);
    int f = weight > 0 ? RoundEven(double(sum / weight)) : 0;
    for (const std::optional<int>& role : {husband, wife})
        if (!role)
            f = std::max(0, f - UnknownRolePoints);
    return f;
}

} // namespace

MatchPipeline::MatchPipeline(RecordStore& store, MergeData& data, const MergeOptions& options,
                             MatchModes modes, MergeJob& job)
    : store_(store), incoming_(store.slot(1)), project_(store.slot(0)), data_(data),
      options_(options), modes_(modes), job_(job), threshold_(options.threshold()),
      display_(std::make_unique<DisplayContext>(store))
{
}

MatchPipeline::~MatchPipeline() = default;

bool MatchPipeline::goOn() const
{
    return job_.goOn();
}

bool MatchPipeline::DoMergeMatches()
{
    prepare();
    if (!loadNameRows())
        return false;
    for (MergeKind kind : {MergeKind::Repo, MergeKind::Source, MergeKind::Note, MergeKind::Subm})
        if (!matchRecords(kind))
            return false;
    if (!matchIndividuals() || !matchFamilies())
        return false;
    std::vector<Row> firstMatches(size_t(data_.tables.count(MergeKind::Indi)) + 1, 0);
    for (Row i = 1; i < Row(firstMatches.size()); ++i)
        firstMatches[size_t(i)] = data_.tables.row(MergeKind::Indi, i).ProjectRow;
    if (!crossCheck() || !rechooseMovedFamilies(firstMatches))
        return false;
    UnmatchNewSpouseFams();
    return alignRecords() && assessImpacts();
}

bool MatchPipeline::alignRecords()
{
    job_.showStage(QStringLiteral("Aligning merge record data"));
    RecordAligner aligner(store_, data_);
    const MatchTables& tables = data_.tables;
    qint64 total = 0, done = 0;
    for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam, MergeKind::Source})
        total += tables.count(kind);
    for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam, MergeKind::Source})
        for (Row r = 1; r <= tables.count(kind); ++r) {
            const Row p = tables.row(kind, r).ProjectRow;
            if (p >= 1) {
                if (kind == MergeKind::Indi)
                    aligner.IndiRecordShuffle(r, p);
                else if (kind == MergeKind::Fam)
                    aligner.FamRecordShuffle(r, p);
                else
                    aligner.SourRecordShuffle(r, p);
            }
            if (++done % 256 == 0) {
                job_.progress().setBar(int(done * 100 / std::max<qint64>(1, total)));
                if (!goOn())
                    return false;
            }
        }
    return goOn();
}

void MatchPipeline::prepare()
{
    MatchTables& tables = data_.tables;
    if (!modes_.rematch) {
        for (MergeKind kind : MergeKinds)
            tables.resize(kind, RecordCount(incoming_, kind));
    } else {
        for (MergeKind kind : MergeKinds)
            for (Row r = 1; r <= tables.count(kind); ++r) {
                MatchRow& row = tables.row(kind, r);
                if (modes_.rematchUnaltered && row.ChoiceMark != NoValue)
                    continue;
                MatchRow fresh;
                fresh.Done = row.Done;
                fresh.ChoiceMark = row.ChoiceMark;
                row = fresh;
            }
    }
    indiMatrix_ = CandidateMatrix(tables.count(MergeKind::Indi));
    famMatrix_ = CandidateMatrix(tables.count(MergeKind::Fam));
}

bool MatchPipeline::incomingTakesPart(MergeKind kind, Row row) const
{
    const MatchRow& r = data_.tables.row(kind, row);
    return r.Done == 0 && (!modes_.rematchUnaltered || r.ChoiceMark == NoValue);
}

// Name rows --------------------------------------------------------------------------------------

bool MatchPipeline::loadNameRows()
{
    // A rematch says which of the two it is; a new merge keeps the caption it came up with.
    QString caption;
    if (modes_.rematch)
        caption = modes_.rematchUnaltered ? QStringLiteral("Re-linking Individuals and Families")
                                          : QStringLiteral("Rematching Merge Data");
    job_.showStage(QStringLiteral("Preparing merge analysis"), caption);
    NameInterner names(options_);
    const Row projectCount = project_.IndiRecords.count();
    const Row incomingCount = incoming_.IndiRecords.count();
    if (!modes_.rematch)
        data_.marks.clearMerged(MergeKind::Indi);
    proj_.names.assign(size_t(projectCount) + 1, MergeNameRow{});
    in_.names.assign(size_t(incomingCount) + 1, MergeNameRow{});
    const qint64 total = std::max<qint64>(1, qint64(projectCount) + incomingCount);
    for (Row v = 1; v <= projectCount; ++v) {
        MergeNameRow& row = proj_.names[size_t(v)];
        if (project_.IndiRecords[v].Deleted != 0 || data_.marks.mergedOf(MergeKind::Indi, v) != 0)
            row.excluded = true;
        else
            FillNameRow(*display_, project_, v, names, row);
        if (v % 1024 == 0) {
            job_.progress().setBar(int(v * 100 / total));
            if (!goOn())
                return false;
        }
    }
    for (Row i = 1; i <= incomingCount; ++i) {
        MergeNameRow& row = in_.names[size_t(i)];
        // A row already applied takes no part, also when its record came back undeleted.
        const bool done = i <= data_.tables.count(MergeKind::Indi) &&
                          data_.tables.row(MergeKind::Indi, i).Done != 0;
        if (incoming_.IndiRecords[i].Deleted != 0 || done)
            row.excluded = true;
        else
            FillNameRow(*display_, incoming_, i, names, row);
        if (i % 1024 == 0) {
            job_.progress().setBar(int((projectCount + qint64(i)) * 100 / total));
            if (!goOn())
                return false;
        }
    }
    in_.pathIds.assign(in_.names.size(), 0);
    proj_.pathIds.assign(proj_.names.size(), 0);
    in_.along.assign(in_.names.size(), {});
    proj_.along.assign(proj_.names.size(), {});
    QHash<QString, qint32> sexes;
    for (Side* side : {&in_, &proj_}) {
        side->sexIds.assign(side->names.size(), 0);
        for (size_t r = 1; r < side->names.size(); ++r) {
            const MergeNameRow& row = side->names[r];
            nameIds_ = std::max({nameIds_, row.given.id, row.surname.id});
            if (!row.sex.isEmpty())
                side->sexIds[r] =
                    *sexes.insert(row.sex, sexes.value(row.sex, qint32(sexes.size()) + 1));
        }
    }
    return goOn();
}

// Record candidates ------------------------------------------------------------------------------

bool MatchPipeline::matchRecords(MergeKind kind)
{
    RecordCandidates candidates(store_, data_, options_, modes_.rematch, modes_.rematchUnaltered,
                                job_, everyPair_);
    if (!candidates.match(kind))
        return false;
    return checkClaims(kind);
}

bool MatchPipeline::checkClaims(MergeKind kind)
{
    ClaimContext c{data_.tables, data_.marks, kind, modes_.rematchUnaltered, {}, {}};
    c.projectYear = [&](Row p) -> qint16 {
        if (kind == MergeKind::Indi)
            return Year16(proj_.names[size_t(p)].birthYear);
        if (kind == MergeKind::Fam && size_t(p) < proj_.families.size())
            return proj_.families[size_t(p)].marriageYear;
        return 0;
    };
    if (kind == MergeKind::Fam)
        c.preference = [&](Row i, Row j) { return matchedSpouses(i, j); };
    c.goOn = [&] { return goOn(); };
    return CheckDups(c) && CheckNoMatch(c);
}

// Individuals ------------------------------------------------------------------------------------

bool MatchPipeline::individualAdmitted(Row incoming) const
{
    return !in_.names[size_t(incoming)].excluded && incomingTakesPart(MergeKind::Indi, incoming);
}

// Relatives missing from one tree count as unknown, not as disagreement: they make the paths of
// that tree longer, or leave a person without one, and a path walked in the fuller tree still
// leads to the person it names.
bool MatchPipeline::pathsDiffer(Row incoming, Row project) const
{
    const qint32 a = in_.pathIds[size_t(incoming)];
    const qint32 b = proj_.pathIds[size_t(project)];
    if (a == 0 || b == 0 || a == b)
        return false;
    auto leads = [](const std::vector<Row>& rows, Row to) {
        return std::binary_search(rows.begin(), rows.end(), to);
    };
    return !leads(in_.along[size_t(incoming)], project) &&
           !leads(proj_.along[size_t(project)], incoming);
}

// The filter may lower no score, and sinks no pair whose own facts all agree.
bool MatchPipeline::pathFilterSkips(Row incoming, Row project) const
{
    return options_.pathFilter && pathsDiffer(incoming, project) &&
           pairTotal(incoming, project) < 100;
}

void MatchPipeline::assist(double& score, MergeKind kind, Row incoming, Row project) const
{
    if (options_.xrefAssist &&
        WithoutPrefix(RecordId(incoming_, kind, incoming), data_.MergeIdPrefix) !=
            RecordId(project_, kind, project))
        score -= 2;
    if (options_.rinAssist && kind != MergeKind::Subm) {
        const QStringView a = RecordNumber(incoming_, kind, incoming);
        const QStringView b = RecordNumber(project_, kind, project);
        if (!a.isEmpty() && !b.isEmpty() && a != b)
            score -= 2;
    }
}

int MatchPipeline::pairTotal(Row i, Row v, NameMemo* memo, const IndividualCandidates* lookup) const
{
    const MergeNameRow& a = in_.names[size_t(i)];
    const MergeNameRow& b = proj_.names[size_t(v)];
    auto part = [&](NamePart which, std::vector<qint8>* known, qint32 id) -> int {
        if (lookup)
            return lookup->nameScore(which, a, b);
        if (!known)
            return MergeCompareNames(which, a, b, true, options_.phonetic);
        qint8& score = (*known)[size_t(id)];
        if (score < 0)
            score = qint8(MergeCompareNames(which, a, b, true, options_.phonetic));
        return score;
    };
    const int surname = part(NamePart::Surname, memo ? &memo->surname : nullptr, b.surname.id);
    const int given = part(NamePart::Given, memo ? &memo->given : nullptr, b.given.id);
    return NamePoints(surname, given) + YearPoints(a.birthYear, b.birthYear) +
           YearPoints(a.deathYear, b.deathYear) +
           SexPointsOf(in_.sexIds[size_t(i)], proj_.sexIds[size_t(v)]);
}

// The name-and-facts score of an admitted pair, before rounding; -1 for a pair not scored.
double MatchPipeline::pairScore(Row i, Row v, NameMemo* memo,
                                const IndividualCandidates* lookup) const
{
    const int total = pairTotal(i, v, memo, lookup);
    if (total < 100 && options_.pathFilter && pathsDiffer(i, v))
        return -1;
    double s = ScoreOfTotal(total);
    if (s >= threshold_)
        assist(s, MergeKind::Indi, i, v);
    return s;
}

qint32 MatchPipeline::individualScore(Row i, Row v) const
{
    if (i < 1 || v < 1 || !individualAdmitted(i) || proj_.names[size_t(v)].excluded)
        return 0;
    const double s = pairScore(i, v);
    return s < 0 ? 0 : RoundEven(s);
}

bool MatchPipeline::findAnchors()
{
    job_.showStage(QStringLiteral("Checking relationships"));
    // Project individuals that can be anchors, by the facts an anchor pair shares.
    QHash<QString, std::vector<Row>> candidates;
    auto keyOf = [](const MergeNameRow& r) {
        return QStringLiteral("%1|%2|%3|%4|")
                   .arg(r.surname.upperId)
                   .arg(r.given.upperId)
                   .arg(r.birthYear)
                   .arg(r.deathYear) +
               r.sex;
    };
    auto anchorFacts = [](const MergeNameRow& r) {
        return !r.excluded && r.birthYear > 0 && r.deathYear > 0 && !r.sex.isEmpty();
    };
    for (Row v = 1; v < Row(proj_.names.size()); ++v)
        if (anchorFacts(proj_.names[size_t(v)]))
            candidates[keyOf(proj_.names[size_t(v)])].push_back(v);
    // The names of the two upper-cased texts are shared ids, so equal ids mean equal texts.
    QHash<QString, qint32> pathIds;
    auto pathId = [&](const QString& path) -> qint32 {
        if (path.isEmpty())
            return 0;
        const auto found = pathIds.constFind(path);
        if (found != pathIds.constEnd())
            return *found;
        const qint32 id = qint32(pathIds.size()) + 1;
        pathIds.insert(path, id);
        return id;
    };
    const Row incomingCount = Row(in_.names.size()) - 1;
    for (Row i = 1; i <= incomingCount; ++i) {
        MergeNameRow& a = in_.names[size_t(i)];
        if (!a.path.isEmpty() || !individualAdmitted(i) || !anchorFacts(a))
            continue;
        const auto list = candidates.constFind(keyOf(a));
        if (list == candidates.constEnd())
            continue;
        for (Row v : *list) {
            if (!proj_.names[size_t(v)].path.isEmpty())
                continue;
            const std::vector<ReachedPath> projectPaths = RelationPaths(project_, v, AnalysisDepth);
            const std::vector<ReachedPath> incomingPaths =
                RelationPaths(incoming_, i, AnalysisDepth);
            proj_.names[size_t(v)].path = QStringLiteral("#");
            a.path = QStringLiteral("#");
            proj_.along[size_t(v)] = {i};
            in_.along[size_t(i)] = {v};
            for (const ReachedPath& p : projectPaths)
                if (!p.path.isEmpty()) {
                    proj_.names[size_t(p.row)].path = p.path;
                    proj_.along[size_t(p.row)] = RowsAlongPath(incoming_, i, p.path);
                }
            for (const ReachedPath& p : incomingPaths)
                if (!p.path.isEmpty() && size_t(p.row) < in_.names.size()) {
                    in_.names[size_t(p.row)].path = p.path;
                    in_.along[size_t(p.row)] = RowsAlongPath(project_, v, p.path);
                }
            break;
        }
        if (i % 256 == 0) {
            job_.progress().setBar(int(qint64(i) * 100 / incomingCount));
            if (!goOn())
                return false;
        }
    }
    for (size_t r = 1; r < in_.names.size(); ++r)
        in_.pathIds[r] = pathId(in_.names[r].path);
    for (size_t r = 1; r < proj_.names.size(); ++r)
        proj_.pathIds[r] = pathId(proj_.names[r].path);
    return goOn();
}

// The candidates an individual keeps are its best few: the lookup asks first for the pairs whose
// total can reach a high level, and lowers the level only while fewer pairs than an individual
// keeps score above the most any pair below the level can score. So among thousands of
// namesakes a person meets those of the nearest years, and the pairs it keeps are those that
// scoring every pair keeps, its provisional match among them.
void MatchPipeline::scoreCandidates(Row i, const IndividualCandidates& lookup, NameMemo* memo,
                                    std::vector<std::pair<Row, double>>& scored) const
{
    scored.clear();
    std::vector<Row> candidates, fresh, seen;
    const int lowest = lookup.lowestTotal();
    for (int level = lookup.everyPair() ? lowest : std::max(lowest, 100);; level -= LevelStep) {
        level = std::max(level, lowest);
        lookup.collect(in_.names[size_t(i)], candidates, level);
        fresh.clear();
        std::set_difference(candidates.begin(), candidates.end(), seen.begin(), seen.end(),
                            std::back_inserter(fresh));
        const size_t known = seen.size();
        seen.insert(seen.end(), fresh.begin(), fresh.end());
        std::inplace_merge(seen.begin(), seen.begin() + qsizetype(known), seen.end());
        for (Row v : fresh) {
            const double s = pairScore(i, v, memo, memo ? nullptr : &lookup);
            // A pair below the threshold is no candidate, also not the provisional match that
            // the family stage takes as evidence.
            if (s >= 0 && RoundEven(s) >= threshold_)
                scored.emplace_back(v, s);
        }
        if (level <= lowest)
            break;
        // A pair the level leaves out totals less than it: the assists only take points off.
        const qint32 ceiling = RoundEven(ScoreOfTotal(level - 1));
        const auto above = std::count_if(scored.begin(), scored.end(), [&](const auto& p) {
            return RoundEven(p.second) > ceiling;
        });
        if (size_t(above) >= MostKeptCandidates)
            break;
    }
    std::sort(scored.begin(), scored.end());
}

bool MatchPipeline::matchIndividuals()
{
    if (options_.pathFilter && !findAnchors())
        return false;
    job_.showStage(QStringLiteral("Matching individuals"));
    const Row incomingCount = Row(in_.names.size()) - 1;
    IndividualCandidates lookup(proj_.names, threshold_, options_.phonetic, everyPair_);
    lookup.prepare(in_.names, job_);
    std::vector<Row> best(size_t(incomingCount) + 1, 0);
    std::vector<qint32> bestScore(size_t(incomingCount) + 1, 0);
    const bool finished = ParallelRows(job_, incomingCount, [&](Row i) {
        if (!individualAdmitted(i))
            return;
        double m = 0;
        Row chosen = 0;
        // Scoring every pair, or by sound, the scores of a project name are worked out once.
        std::optional<NameMemo> memo;
        if (lookup.everyPair() || options_.phonetic)
            memo.emplace(NameMemo{std::vector<qint8>(size_t(nameIds_) + 1, -1),
                                  std::vector<qint8>(size_t(nameIds_) + 1, -1)});
        std::vector<std::pair<Row, double>> scored;
        scoreCandidates(i, lookup, memo ? &*memo : nullptr, scored);
        const MergeNameRow& a = in_.names[size_t(i)];
        std::optional<int> chosenLikeness; // worked out for ties only
        for (const auto& [v, s] : scored) {
            const qint32 stored = RoundEven(s);
            bool take = s > m;
            std::optional<int> likeness;
            if (!take && chosen > 0 && stored == m) {
                // The names nearer letter by letter win: a misspelt name scores as any other
                // against its namesakes, and the families and the cross-check build on this
                // choice.
                if (!chosenLikeness)
                    chosenLikeness = NameLikeness(a, proj_.names[size_t(chosen)]);
                likeness = NameLikeness(a, proj_.names[size_t(v)]);
                take = *likeness > *chosenLikeness;
            }
            if (take) {
                m = stored;
                chosen = v;
                chosenLikeness = likeness;
            }
        }
        indiMatrix_.setBest(i, scored, chosen);
        best[size_t(i)] = chosen;
        bestScore[size_t(i)] = RoundEven(m);
        in_.names[size_t(i)].bestCandidate = chosen;
    });
    if (!finished)
        return false;
    for (Row i = 1; i <= incomingCount; ++i) {
        if (!individualAdmitted(i))
            continue;
        MatchRow& row = data_.tables.row(MergeKind::Indi, i);
        if (row.ProjectRow > 0 && data_.marks.hitOf(MergeKind::Indi, row.ProjectRow) == i)
            data_.marks.hit(MergeKind::Indi, row.ProjectRow) = 0;
        const Row v = best[size_t(i)];
        row.ProjectRow = v;
        row.Score = v ? qint16(bestScore[size_t(i)]) : 0;
        row.MergeYear = Year16(in_.names[size_t(i)].birthYear);
        row.ProjectYear = v ? Year16(proj_.names[size_t(v)].birthYear) : 0;
        if (v)
            data_.marks.hit(MergeKind::Indi, v) = i;
    }
    return checkClaims(MergeKind::Indi);
}

// Families ---------------------------------------------------------------------------------------

// The project families each project individual is a member of, as a spouse or a child.
class MatchPipeline::Memberships {
public:
    explicit Memberships(const MatchPipeline& p)
    {
        const Row people = Row(p.proj_.names.size()) - 1;
        auto forMembers = [&](auto&& f) {
            for (Row j = 1; j < Row(p.proj_.families.size()); ++j) {
                const Family& b = p.proj_.families[size_t(j)];
                auto member = [&](Row person) {
                    if (person > 0 && person <= people)
                        f(j, person);
                };
                member(b.husband);
                member(b.wife);
                for (Row child : b.children)
                    member(child);
            }
        };
        std::vector<Row> counts(size_t(people) + 2, 0);
        forMembers([&](Row, Row person) { ++counts[size_t(person) + 1]; });
        for (size_t k = 1; k < counts.size(); ++k)
            counts[k] += counts[k - 1];
        offsets_ = counts;
        families_.resize(size_t(offsets_.back()));
        forMembers(
            [&](Row family, Row person) { families_[size_t(counts[size_t(person)]++)] = family; });
    }

    // In row order; none for a row that is no project individual.
    std::span<const Row> of(Row person) const
    {
        if (person <= 0 || size_t(person) + 1 >= offsets_.size())
            return {};
        return std::span<const Row>(families_).subspan(
            size_t(offsets_[size_t(person)]),
            size_t(offsets_[size_t(person) + 1] - offsets_[size_t(person)]));
    }

private:
    std::vector<Row> offsets_, families_;
};

// A family pair's score is the mean of its spouse and child parts, and a part exceeds what two
// strangers give only where the incoming member's pair with the project member reaches the
// threshold or is the member's match. A family pair reaches the threshold therefore through such
// a member pair (the project families of the candidates and the matches of the incoming
// members), or with strangers in every role: then its score depends only on which spouses the
// two families have, less the difference of their marriage years.
class MatchPipeline::FamilyLookup {
public:
    explicit FamilyLookup(const MatchPipeline& p) : p_(p)
    {
        if (p.everyPair_)
            return;
        members_.emplace(p);
        const Row people = Row(p.proj_.names.size()) - 1;
        for (Row j = 1; j < Row(p.proj_.families.size()); ++j) {
            const Family& b = p.proj_.families[size_t(j)];
            Shape& shape = shapes_[ShapeOf(b.husband != 0, b.wife != 0)];
            shape.all.push_back(j);
            if (b.marriageYear > 0)
                shape.years.emplace_back(b.marriageYear, j);
            else
                shape.undated.push_back(j);
        }
        for (Shape& shape : shapes_) {
            std::sort(shape.years.begin(), shape.years.end());
            for (const auto& entry : shape.years)
                shape.byYear.push_back(entry.second);
        }
        // The identifier and record-number assists tell every family apart.
        if (!p.options_.xrefAssist && !p.options_.rinAssist)
            for (Row person = 1; person <= people; ++person)
                if (qint64(members_->of(person).size()) > ManyFamilies)
                    prolific_.emplace(person, groupsOf(person));
    }

    // The project families that can reach the threshold with incoming family i, ascending.
    void collect(Row i, std::vector<Row>& out) const
    {
        const Family& a = p_.in_.families[size_t(i)];
        std::vector<Row> prolific;
        linked(a.husband, out, prolific);
        linked(a.wife, out, prolific);
        for (Row child : a.children)
            linked(child, out, prolific);
        std::sort(prolific.begin(), prolific.end());
        prolific.erase(std::unique(prolific.begin(), prolific.end()), prolific.end());
        for (Row person : prolific) {
            if (prolific.size() == 1)
                fewestOf(prolific_.at(person), a.marriageYear, out);
            else
                familiesOf(person, out); // two meet in families neither's best few may hold
        }
        for (int husband : {0, 1})
            for (int wife : {0, 1})
                strangersOf(i, StrangersScore(a, husband, wife), shapes_[ShapeOf(husband, wife)],
                            out);
        InRowOrder(out);
    }

private:
    // Sorts the rows and leaves each once: a list of many of the project's families (all those
    // of one person with thousands) by marking them, not by sorting.
    void InRowOrder(std::vector<Row>& rows) const
    {
        const size_t families = p_.proj_.families.size();
        if (rows.size() * 16 < families) {
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            return;
        }
        thread_local std::vector<char> marked;
        marked.assign(families, 0);
        for (Row j : rows)
            marked[size_t(j)] = 1;
        rows.clear();
        for (size_t j = 1; j < families; ++j)
            if (marked[j])
                rows.push_back(Row(j));
    }

    struct Shape {
        std::vector<Row> all;                      // ascending
        std::vector<Row> undated;                  // ascending
        std::vector<std::pair<qint16, Row>> years; // dated marriages, sorted
        std::vector<Row> byYear;                   // the rows of `years`, in its order
        // The families married in a year, ascending.
        std::span<const Row> ofYear(int year) const
        {
            const auto from = std::lower_bound(years.begin(), years.end(), year,
                                               [](const auto& e, int y) { return e.first < y; });
            const auto to = std::upper_bound(from, years.end(), year,
                                             [](int y, const auto& e) { return y < e.first; });
            return std::span<const Row>(byYear).subspan(size_t(from - years.begin()),
                                                        size_t(to - from));
        }
    };

    // The families of a shape whose members are all strangers to incoming family i's score
    // `most` (StrangersScore) less the distance of their marriage years, or less where the
    // relationship paths keep a spouse pair apart or the assists differ. They are walked in the
    // order of that most, then by row (undated ones and those of the same year first, then a
    // year off either side, ...), each scored, until a family's best few are held among those
    // walked: every family left then scores at most the level reached and stands after them.
    void strangersOf(Row i, int most, const Shape& shape, std::vector<Row>& out) const
    {
        const int threshold = p_.threshold_;
        if (most < threshold)
            return;
        std::array<int, 102> held{}; // walked families by their score
        int above = 0;               // walked families scoring above the level
        int atLevel = 0;             // walked families of this level scoring it
        auto visit = [&](Row j, int level) {
            if (above + atLevel >= int(MostKeptCandidates))
                return false;
            out.push_back(j);
            const int f = std::min(p_.familyScore(i, j), 101);
            if (f >= threshold) {
                ++held[size_t(f)];
                above += f > level;
                atLevel += f == level;
            }
            return true;
        };
        // One level: the rows of two ascending lists, merged.
        auto walk = [&](int level, std::span<const Row> x, std::span<const Row> y) {
            above = std::accumulate(held.begin() + level + 1, held.end(), 0);
            atLevel = 0;
            auto m = x.begin(), n = y.begin();
            while (m != x.end() || n != y.end()) {
                const bool first = n == y.end() || (m != x.end() && *m < *n);
                if (!visit(first ? *m++ : *n++, level))
                    return false;
            }
            return true;
        };
        const qint16 year = p_.in_.families[size_t(i)].marriageYear;
        if (year <= 0) {
            walk(most, shape.all, {}); // no year to take off: all of the shape score alike
            return;
        }
        for (int distance = 0; distance <= most - threshold; ++distance) {
            const std::span<const Row> later = shape.ofYear(year + distance);
            if (!walk(most - distance, later,
                      distance == 0 ? std::span<const Row>(shape.undated)
                                    : shape.ofYear(year - distance)))
                return;
        }
    }
    static size_t ShapeOf(bool husband, bool wife) { return size_t(husband) * 2 + size_t(wife); }

    void familiesOf(Row person, std::vector<Row>& out) const
    {
        const std::span<const Row> families = members_->of(person);
        out.insert(out.end(), families.begin(), families.end());
    }

    // The families of the project individuals an incoming member can lift a family with; those
    // with many families are left to `prolific`.
    void linked(Row member, std::vector<Row>& out, std::vector<Row>& prolific) const
    {
        if (member <= 0)
            return;
        auto reach = [&](Row person) {
            if (prolific_.count(person))
                prolific.push_back(person);
            else
                familiesOf(person, out);
        };
        for (const MatrixCell& cell : p_.indiMatrix_.cells(member))
            reach(cell.v);
        const Row matched = p_.data_.tables.row(MergeKind::Indi, member).ProjectRow;
        if (matched > 0)
            reach(matched);
    }

    // A person with thousands of families lifts every one of them with each incoming family he
    // is in. Of his families that nothing else lifts, each scores by its own facts alone: his
    // role in it, which spouses it has and its marriage year (the assists off). Those alike score
    // alike, and as a family keeps its best few (the lower row first of equal scores), only the
    // first few of each kind can be kept. So a prolific person's families are held in groups by
    // his role and their spouses, each group's undated families and those of each year by
    // their first few rows.
    static constexpr qint64 ManyFamilies = 4 * qint64(MostKeptCandidates);
    struct Group {
        std::vector<Row> first;                     // the first few, dated or not
        std::vector<Row> undated;                   // the first few undated
        std::vector<std::pair<qint16, Row>> byYear; // the first few of each year, by year
    };
    using Groups = std::vector<Group>;

    Groups groupsOf(Row person) const
    {
        Groups groups(4 * 8);
        std::map<std::pair<size_t, qint16>, size_t> perYear;
        const size_t few = MostKeptCandidates;
        for (const Row j : members_->of(person)) {
            if (p_.project_.FamRecords[j].Deleted != 0 ||
                p_.data_.marks.mergedOf(MergeKind::Fam, j) != 0)
                continue; // scores 0
            const Family& b = p_.proj_.families[size_t(j)];
            const size_t role =
                size_t(b.husband == person) | size_t(b.wife == person) << 1 |
                size_t(std::find(b.children.begin(), b.children.end(), person) != b.children.end())
                    << 2;
            Group& g = groups[ShapeOf(b.husband != 0, b.wife != 0) * 8 + role];
            if (g.first.size() < few)
                g.first.push_back(j);
            if (b.marriageYear <= 0) {
                if (g.undated.size() < few)
                    g.undated.push_back(j);
            } else if (perYear[{size_t(&g - groups.data()), b.marriageYear}]++ < few) {
                g.byYear.emplace_back(b.marriageYear, j);
            }
        }
        for (Group& g : groups)
            std::stable_sort(g.byYear.begin(), g.byYear.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
        return groups;
    }

    // The families of each group that can be among an incoming family's best few: with no
    // marriage year all of a group score alike; with one, the undated first, then the dated by
    // their distance from it, until the nearest few are held.
    static void fewestOf(const Groups& groups, qint16 year, std::vector<Row>& out)
    {
        const size_t few = MostKeptCandidates;
        for (const Group& g : groups) {
            if (year <= 0) {
                out.insert(out.end(), g.first.begin(), g.first.end());
                continue;
            }
            out.insert(out.end(), g.undated.begin(), g.undated.end());
            const auto& y = g.byYear;
            auto right = std::lower_bound(y.begin(), y.end(), year,
                                          [](const auto& e, qint16 v) { return e.first < v; });
            auto left = right; // [left, right) taken
            size_t taken = 0;
            while (taken < few && (left != y.begin() || right != y.end())) {
                const int dl = left != y.begin() ? year - std::prev(left)->first : 1 << 20;
                const int dr = right != y.end() ? right->first - year : 1 << 20;
                const int d = std::min(dl, dr);
                // Every family at this distance, on both sides.
                while (left != y.begin() && year - std::prev(left)->first == d) {
                    --left;
                    out.push_back(left->second);
                    ++taken;
                }
                while (right != y.end() && right->first - year == d) {
                    out.push_back(right->second);
                    ++right;
                    ++taken;
                }
            }
        }
    }

    const MatchPipeline& p_;
    std::optional<Memberships> members_;
    std::array<Shape, 4> shapes_;
    std::unordered_map<Row, Groups> prolific_;
};

void MatchPipeline::loadFamilies(const SlotTables& slot, Side& side, bool project)
{
    const Row count = slot.FamRecords.count();
    side.families.assign(size_t(count) + 1, Family{});
    const IdIndex& indis = slot.Indexes[size_t(IndexKind::Indi)];
    for (Row f = 1; f <= count; ++f) {
        const FamRecord& fam = slot.FamRecords[f];
        Family& out = side.families[size_t(f)];
        out.husband = fam.HusbandId.isEmpty() ? 0 : indis.find(fam.HusbandId.view());
        out.wife = fam.WifeId.isEmpty() ? 0 : indis.find(fam.WifeId.view());
        // A child the file names but never defines is no member: it would count as a child
        // that matches nobody and sink the pair of two copies of one family.
        ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
            if (const Row child = indis.find(id); child > 0)
                out.children.push_back(child);
            return true;
        });
        if (project) {
            for (size_t l = 0; l < out.children.size(); ++l)
                out.byRow.emplace_back(out.children[l], quint32(l));
            std::sort(out.byRow.begin(), out.byRow.end());
        }
        const bool counted =
            fam.Deleted == 0 && (!project || data_.marks.mergedOf(MergeKind::Fam, f) == 0);
        if (!counted)
            continue;
        // The year of the last dated marriage.
        ForEachListedRow(fam.EventRows.view(), slot.EventRecords.count(), [&](Row e) {
            const EventRecord& event = slot.EventRecords[e];
            if (event.Tag.view() == u"MARR" && !event.Date.isEmpty()) {
                const qint32 year = DateYear(*display_, event.Date.toString());
                if (year)
                    out.marriageYear = Year16(year);
            }
        });
    }
}

// A pair beyond the best candidates an individual keeps counts as none, scoring every pair too.
qint32 MatchPipeline::memberScore(Row incoming, Row project) const
{
    return incoming > 0 && project > 0 ? indiMatrix_.get(incoming, project) : 0;
}

// The children of one large incoming family by the project individuals they pair with: each
// child's scored pairs and its match, by the project row. A family pair with far fewer project
// children then finds its children's pairs from the project side, in a few look-ups, where the
// incoming side would walk every child. It holds the matches as they stand: it lives while one
// stage scores families (`FamilyScoring`), made the first time a pair needs it.
class MatchPipeline::IncomingChildren {
public:
    struct Pair {
        Row v = 0;
        quint32 k = 0;  // the child's place in the incoming family
        qint32 hv = -1; // the pair's score; -1 for the child's match alone
        bool operator<(const Pair& other) const
        {
            return std::tie(v, k, hv) < std::tie(other.v, other.k, other.hv);
        }
    };

    // Large enough to be looked up from the project side.
    static bool Large(const Family& a) { return a.children.size() > MostKeptCandidates; }

    const std::vector<Pair>& pairs(const MatchPipeline& p, const Family& a) const
    {
        std::call_once(made_, [&] {
            for (size_t k = 0; k < a.children.size(); ++k) {
                const Row c = a.children[k];
                for (const MatrixCell& cell : p.indiMatrix_.cells(c))
                    pairs_.push_back({cell.v, quint32(k), cell.hv});
                if (const Row matched = p.data_.tables.row(MergeKind::Indi, c).ProjectRow;
                    matched > 0)
                    pairs_.push_back({matched, quint32(k), -1});
            }
            std::sort(pairs_.begin(), pairs_.end());
        });
        return pairs_;
    }

private:
    mutable std::once_flag made_;
    mutable std::vector<Pair> pairs_;
};

// While a stage scores family pairs the matches stand still: the large incoming families may be
// indexed by them.
class MatchPipeline::FamilyScoring {
public:
    explicit FamilyScoring(MatchPipeline& p) : p_(p)
    {
        for (size_t i = 1; i < p.in_.families.size(); ++i)
            if (IncomingChildren::Large(p.in_.families[i]))
                p.largeIncoming_.emplace(Row(i), std::make_unique<IncomingChildren>());
    }
    ~FamilyScoring() { p_.largeIncoming_.clear(); }
    FamilyScoring(const FamilyScoring&) = delete;
    FamilyScoring& operator=(const FamilyScoring&) = delete;

private:
    MatchPipeline& p_;
};

// Every pair of children is weighed, and in one large family every child is a candidate of every
// other. An incoming child's best so far walks the project children in their order; away from
// its scored pairs and its match it only falls (to 0 in a few children), so only those places
// are visited, the children between counted. The places are found from the side with fewer
// children: each incoming child's pairs looked up among the project children by row, or each
// project child's among a large incoming family's (scoring every pair, every child is walked,
// the reference of both).
void MatchPipeline::childParts(Row i, Row j, std::vector<ChildPart>& parts) const
{
    parts.clear();
    const Family& a = in_.families[size_t(i)];
    const Family& b = proj_.families[size_t(j)];
    const size_t n = a.children.size(), m = b.children.size();
    if (n == 0 || m == 0)
        return;
    // One project child: the best so far drops to 0 below the threshold and, below 95, is lifted
    // towards 95 at the child's match or halved at every other project child.
    auto step = [this](int best, int score, bool match) {
        best = std::max(best, score);
        if (best < threshold_)
            best = 0;
        if (best < 95)
            best = match ? (best + 190) / 3 : RoundEven(best / 2.0);
        return best;
    };
    auto idle = [&](int best, size_t children) {
        for (; children > 0 && best > 0 && best < 95; --children)
            best = step(best, 0, false);
        return best;
    };
    auto matchOf = [&](Row c) { return data_.tables.row(MergeKind::Indi, c).ProjectRow; };
    if (everyPair_) {
        for (size_t k = 0; k < n; ++k) {
            const Row c = a.children[k], matched = matchOf(c);
            int best = 0;
            for (const Row C : b.children)
                best = step(best, memberScore(c, C), matched == C);
            if (best > 0)
                parts.emplace_back(k, best);
        }
        return;
    }
    // The places where incoming children meet a scored pair or their match.
    struct Place {
        quint32 k = 0, l = 0; // the incoming child's place and the project child's
        qint32 score = 0;
        // By child and place, a scored pair before the match alone at one place.
        bool operator<(const Place& o) const
        {
            return k != o.k ? k < o.k : l != o.l ? l < o.l : score > o.score;
        }
    };
    thread_local std::vector<Place> places;
    // Walks the places of one child, in order, to its best part.
    auto walk = [&](std::span<const Place> of) {
        const Row matched = matchOf(a.children[of.front().k]);
        int best = 0;
        size_t walked = 0; // project children
        for (const Place& place : of) {
            if (place.l < walked)
                continue; // the match alone at a scored place
            best = step(idle(best, place.l - walked), place.score, b.children[place.l] == matched);
            walked = place.l + 1;
        }
        best = idle(best, m - walked);
        if (best > 0)
            parts.emplace_back(of.front().k, best);
    };
    places.clear();
    const auto large = largeIncoming_.find(i);
    if (large != largeIncoming_.end() && m < n) {
        const std::vector<IncomingChildren::Pair>& pairs = large->second->pairs(*this, a);
        for (size_t l = 0; l < m; ++l)
            for (auto it = std::lower_bound(pairs.begin(), pairs.end(),
                                            IncomingChildren::Pair{b.children[l], 0, -1});
                 it != pairs.end() && it->v == b.children[l]; ++it)
                places.push_back({it->k, quint32(l), std::max(it->hv, 0)});
        std::sort(places.begin(), places.end());
        for (auto from = places.begin(); from != places.end();) {
            const auto to =
                std::find_if(from, places.end(), [&](const Place& p) { return p.k != from->k; });
            walk(std::span<const Place>(from, to));
            from = to;
        }
        return;
    }
    const auto& byRow = b.byRow;
    auto placesOf = [&](Row v) {
        return std::equal_range(byRow.begin(), byRow.end(), std::pair(v, quint32(0)),
                                [](const auto& x, const auto& y) { return x.first < y.first; });
    };
    for (size_t k = 0; k < n; ++k) {
        const Row c = a.children[k];
        const std::vector<MatrixCell>& cells = indiMatrix_.cells(c);
        places.clear();
        if (cells.size() > 8 * m) {
            for (const auto& [row, l] : byRow)
                if (const auto it =
                        std::lower_bound(cells.begin(), cells.end(), row,
                                         [](const MatrixCell& cell, Row r) { return cell.v < r; });
                    it != cells.end() && it->v == row)
                    places.push_back({quint32(k), l, it->hv});
        } else {
            for (const MatrixCell& cell : cells)
                for (auto [it, end] = placesOf(cell.v); it != end; ++it)
                    places.push_back({quint32(k), it->second, cell.hv});
        }
        if (const Row matched = matchOf(c); matched > 0)
            for (auto [it, end] = placesOf(matched); it != end; ++it)
                places.push_back({quint32(k), it->second, 0});
        if (!places.empty()) {
            std::sort(places.begin(), places.end());
            walk(places);
        }
    }
}

// The score of family a against a project family of that shape with strangers in every role
// (before the marriage years and the assists, which only lower it): two strangers' spouse part
// is 0, and so is every child's.
int MatchPipeline::StrangersScore(const Family& a, bool husband, bool wife)
{
    if (!a.husband && !a.wife && a.children.empty() && (husband || wife))
        return 0; // no member: see familyScore
    return FamilyMean(SpouseRole(a.husband, Row(husband), 0), SpouseRole(a.wife, Row(wife), 0), {},
                      a.children.size());
}

// How many of the incoming family's spouses are matched to the project family's in their role.
int MatchPipeline::matchedSpouses(Row i, Row j) const
{
    const Family& a = in_.families[size_t(i)];
    const Family& b = proj_.families[size_t(j)];
    auto matched = [&](Row incoming, Row project) {
        return incoming > 0 && project > 0 &&
               data_.tables.row(MergeKind::Indi, incoming).ProjectRow == project;
    };
    return int(matched(a.husband, b.husband)) + int(matched(a.wife, b.wife));
}

qint32 MatchPipeline::familyScore(Row i, Row j) const
{
    if (i < 1 || j < 1 || !incomingTakesPart(MergeKind::Fam, i) ||
        project_.FamRecords[j].Deleted != 0 || data_.marks.mergedOf(MergeKind::Fam, j) != 0)
        return 0;
    const Family& a = in_.families[size_t(i)];
    const Family& b = proj_.families[size_t(j)];
    // A family without members (its people all left out of the file) has nothing to pair by
    // but its emptiness: against a family with a spouse its empty roles would count as agreeing.
    auto empty = [](const Family& f) { return !f.husband && !f.wife && f.children.empty(); };
    if (empty(a) && !empty(b))
        return 0;
    const MatchTables& tables = data_.tables;
    auto matchedTo = [&](Row incoming, Row project) {
        return incoming > 0 && tables.row(MergeKind::Indi, incoming).ProjectRow == project;
    };
    // The part of two spouses, -1 where the relationship paths keep them apart.
    auto spouse = [&](Row h, Row H) -> int {
        if (h == 0 || H == 0)
            return 0;
        if (pathFilterSkips(h, H))
            return -1;
        int s = memberScore(h, H);
        if (s < 95)
            s = matchedTo(h, H) ? (s + 190) / 3 : RoundEven(s / 4.0);
        return s;
    };
    const int husband = spouse(a.husband, b.husband);
    const int wife = spouse(a.wife, b.wife);
    if (husband == -1 || wife == -1)
        return 0;
    const size_t n = a.children.size(), m = b.children.size();
    thread_local std::vector<ChildPart> childBest;
    childParts(i, j, childBest);
    if (!childBest.empty() && childBest.back().first == n - 1)
        childBest.back().second =
            std::max(0, childBest.back().second - 3 * int(std::abs(qint64(n) - qint64(m))));
    int f = FamilyMean(SpouseRole(a.husband, b.husband, husband), SpouseRole(a.wife, b.wife, wife),
                       childBest, n);
    // A couple matched to the project family's couple makes the two one family, whatever
    // children either lists: the pair scores at least as its spouses alone.
    if (b.husband > 0 && b.wife > 0 && matchedTo(a.husband, b.husband) && matchedTo(a.wife, b.wife))
        f = std::max(f, RoundEven((husband + wife) / 2.0));
    if (in_.families[size_t(i)].marriageYear > 0 && b.marriageYear > 0)
        f = std::max(0, f - std::abs(in_.families[size_t(i)].marriageYear - b.marriageYear));
    if (f >= threshold_) {
        double assisted = f;
        assist(assisted, MergeKind::Fam, i, j);
        f = RoundEven(assisted);
    }
    return f;
}

std::vector<qint32> MatchPipeline::familyScores(const std::vector<std::pair<Row, Row>>& pairs)
{
    const FamilyScoring scoring(*this);
    std::vector<qint32> out;
    out.reserve(pairs.size());
    for (const auto& [i, j] : pairs)
        out.push_back(familyScore(i, j));
    return out;
}

bool MatchPipeline::matchFamilies()
{
    job_.showStage(QStringLiteral("Matching families"));
    if (!modes_.rematch)
        data_.marks.clearMerged(MergeKind::Fam);
    loadFamilies(project_, proj_, true);
    loadFamilies(incoming_, in_, false);
    std::vector<Row> rows;
    for (Row i = 1; i <= data_.tables.count(MergeKind::Fam); ++i)
        if (incomingTakesPart(MergeKind::Fam, i))
            rows.push_back(i);
    return chooseFamilies(rows);
}

bool MatchPipeline::chooseFamilies(const std::vector<Row>& rows)
{
    std::optional<FamilyScoring> scoring(std::in_place, *this);
    const Row projectCount = project_.FamRecords.count();
    const FamilyLookup lookup(*this);
    std::vector<Row> best(rows.size(), 0);
    std::vector<qint32> bestScore(rows.size(), 0);
    const bool finished = ParallelRows(job_, Row(rows.size()), [&](Row k) {
        const Row i = rows[size_t(k) - 1];
        qint32 top = 0;
        Row chosen = 0;
        std::vector<Row> candidates;
        if (everyPair_) {
            candidates.resize(size_t(projectCount));
            std::iota(candidates.begin(), candidates.end(), 1);
        } else {
            lookup.collect(i, candidates);
        }
        std::vector<std::pair<Row, double>> scored;
        int topSpouses = -1; // of the best so far, worked out on a tie
        for (Row j : candidates) {
            // A family below the threshold is no candidate and no match: its evidence would
            // lift its members' pairs as if the families were one.
            const qint32 f = familyScore(i, j);
            if (f < threshold_)
                continue;
            scored.emplace_back(j, f);
            bool take = f > top;
            int spouses = -1;
            if (f == top) {
                // Of two that score alike, the one whose spouses are the spouses' matches.
                if (topSpouses < 0)
                    topSpouses = matchedSpouses(i, chosen);
                spouses = matchedSpouses(i, j);
                take = spouses > topSpouses;
            }
            if (take) {
                top = f;
                chosen = j;
                topSpouses = spouses;
            }
        }
        famMatrix_.setBest(i, scored, chosen);
        best[size_t(k) - 1] = chosen;
        bestScore[size_t(k) - 1] = top;
    });
    scoring.reset();
    if (!finished)
        return false;
    ProjectMarks& marks = data_.marks;
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row i = rows[k];
        MatchRow& row = data_.tables.row(MergeKind::Fam, i);
        if (row.ProjectRow > 0 && marks.hitOf(MergeKind::Fam, row.ProjectRow) == i)
            marks.hit(MergeKind::Fam, row.ProjectRow) = 0;
        std::vector<std::pair<Row, qint32>> listed;
        for (const MatrixCell& cell : famMatrix_.cells(i))
            listed.emplace_back(cell.v, cell.hv);
        row.Candidates = CandidateList(listed);
        row.ProjectRow = best[k];
        row.Score = qint16(bestScore[k]);
        row.MergeYear = in_.families[size_t(i)].marriageYear;
        row.ProjectYear = row.ProjectRow ? proj_.families[size_t(row.ProjectRow)].marriageYear : 0;
    }
    return checkClaims(MergeKind::Fam);
}

// The family stage chose with the individual stage's first matches, and the cross-check moves
// some of them where family evidence tells namesakes apart. A family with a member whose match
// moved is chosen again with the moved matches: a wife moved to her namesake takes her family
// along, where it would otherwise stay unmatched and be added as a second copy.
bool MatchPipeline::rechooseMovedFamilies(const std::vector<Row>& firstMatches)
{
    const MatchTables& tables = data_.tables;
    auto moved = [&](Row person) {
        return person > 0 && size_t(person) < firstMatches.size() &&
               tables.row(MergeKind::Indi, person).ProjectRow != firstMatches[size_t(person)];
    };
    std::vector<Row> rows;
    for (Row i = 1; i <= tables.count(MergeKind::Fam); ++i) {
        if (!incomingTakesPart(MergeKind::Fam, i))
            continue;
        const Family& a = in_.families[size_t(i)];
        if (moved(a.husband) || moved(a.wife) || std::ranges::any_of(a.children, moved))
            rows.push_back(i);
    }
    return rows.empty() || chooseFamilies(rows);
}

// Cross-check ------------------------------------------------------------------------------------

// The children of one large project family, arranged so that an incoming individual's pairs with
// them are bounded by groups: by sex and birth year, and apart those whose given names begin or
// end the individual's or are begun or ended by it (the only ones whose given names score).
class MatchPipeline::ChildGroups {
public:
    struct Group {
        qint32 sexId = 0;
        qint32 birthYear = 0;
        // Of married children: which spouses their (first) spouse family has.
        bool husband = false, wife = false;
        std::vector<Row> rows; // ascending
    };
    std::vector<Group> groups;    // all children
    std::vector<Group> unmarried; // those without a spouse family
    std::vector<Group> married;   // those with one, also by the spouses of that family

    ChildGroups(const Side& project, const std::vector<Row>& children)
    {
        using Key = std::tuple<qint32, qint32, bool, bool>;
        std::map<Key, std::vector<Row>> all, single, wed;
        for (const Row v : children) {
            const MergeNameRow& b = project.names[size_t(v)];
            const Key key(project.sexIds[size_t(v)], b.birthYear, false, false);
            all[key].push_back(v);
            if (b.spouseFamily > 0) {
                const Family& own = project.families[size_t(b.spouseFamily)];
                wed[Key(std::get<0>(key), std::get<1>(key), own.husband != 0, own.wife != 0)]
                    .push_back(v);
            } else {
                single[key].push_back(v);
            }
            names_.emplace_back(b.given.upper, v);
            reversed_.emplace_back(Reversed(b.given.upper), v);
        }
        for (auto [map, out] :
             {std::pair(&all, &groups), std::pair(&single, &unmarried), std::pair(&wed, &married)})
            for (auto& [key, rows] : *map) {
                const auto [sexId, birthYear, husband, wife] = key;
                out->push_back(Group{sexId, birthYear, husband, wife, std::move(rows)});
            }
        std::sort(names_.begin(), names_.end());
        std::sort(reversed_.begin(), reversed_.end());
    }

    // The children whose upper-cased given names begin or end `name` or are begun or ended by
    // it, ascending.
    std::vector<Row> related(const QString& name) const
    {
        std::vector<Row> out;
        if (name.isEmpty()) { // an empty name scores only with another
            for (auto it = names_.begin(); it != names_.end() && it->first.isEmpty(); ++it)
                out.push_back(it->second);
            std::sort(out.begin(), out.end());
            return out;
        }
        relatedIn(names_, name, out);
        relatedIn(reversed_, Reversed(name), out);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    using Names = std::vector<std::pair<QString, Row>>;
    static QString Reversed(const QString& text)
    {
        QString out(text.size(), Qt::Uninitialized);
        std::reverse_copy(text.begin(), text.end(), out.begin());
        return out;
    }
    // Those whose name begins `name` (its own first letters, down to none) or begins with it.
    static void relatedIn(const Names& names, const QString& name, std::vector<Row>& out)
    {
        auto from = [&](QStringView text) {
            return std::lower_bound(
                names.begin(), names.end(), text,
                [](const auto& e, QStringView t) { return QStringView(e.first) < t; });
        };
        for (qsizetype length = 0; length < name.size(); ++length)
            for (auto it = from(QStringView(name).left(length));
                 it != names.end() && it->first.size() == length &&
                 QStringView(it->first) == QStringView(name).left(length);
                 ++it)
                out.push_back(it->second);
        for (auto it = from(name); it != names.end() && it->first.startsWith(name); ++it)
            out.push_back(it->second);
    }
    Names names_, reversed_;
};

// The project families with a member that is a candidate or the match of a member of the
// incoming family, and the family's match, ascending: with every other family its members are
// strangers.
std::vector<Row> MatchPipeline::linkedTo(Row incomingFamily, const Memberships& memberships) const
{
    std::vector<Row> out;
    auto reach = [&](Row person) {
        const std::span<const Row> families = memberships.of(person);
        out.insert(out.end(), families.begin(), families.end());
    };
    auto member = [&](Row incoming) {
        if (incoming <= 0)
            return;
        for (const MatrixCell& cell : indiMatrix_.cells(incoming))
            reach(cell.v);
        reach(data_.tables.row(MergeKind::Indi, incoming).ProjectRow);
    };
    const Family& a = in_.families[size_t(incomingFamily)];
    member(a.husband);
    member(a.wife);
    for (const Row child : a.children)
        member(child);
    if (const Row matched = data_.tables.row(MergeKind::Fam, incomingFamily).ProjectRow;
        matched > 0)
        out.push_back(matched);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool MatchPipeline::crossCheck()
{
    job_.showStage(QStringLiteral("Cross-checking individuals and families"));
    const Row incomingCount = Row(in_.names.size()) - 1;
    const Row projectCount = Row(proj_.names.size()) - 1;
    bySpouseFamily_.assign(size_t(project_.FamRecords.count()) + 1, {});
    byParentFamily_.assign(size_t(project_.FamRecords.count()) + 1, {});
    for (Row v = 1; v <= projectCount; ++v) {
        const MergeNameRow& b = proj_.names[size_t(v)];
        if (b.excluded)
            continue;
        if (b.spouseFamily > 0)
            bySpouseFamily_[size_t(b.spouseFamily)].push_back(v);
        if (b.parentFamily > 0)
            byParentFamily_[size_t(b.parentFamily)].push_back(v);
    }
    // Names compared by sound can relate any two: their children are scored one by one.
    childGroups_.clear();
    if (!everyPair_ && !options_.phonetic)
        for (Row j = 1; j < Row(byParentFamily_.size()); ++j)
            if (byParentFamily_[size_t(j)].size() > MostKeptCandidates)
                childGroups_.emplace(
                    j, std::make_unique<ChildGroups>(proj_, byParentFamily_[size_t(j)]));
    std::optional<Memberships> memberships;
    if (!childGroups_.empty())
        memberships.emplace(*this);
    const MatchTables& tables = data_.tables;
    // The family-as-spouse or family-as-child score of two families of the pair.
    auto familyEvidence = [&](Row incomingFamily, Row projectFamily) -> qint32 {
        if (tables.row(MergeKind::Fam, incomingFamily).ProjectRow == projectFamily)
            return 95;
        return familyScore(incomingFamily, projectFamily);
    };
    // The project families whose evidence can lift a pair to the threshold.
    auto strongFamilies = [&](Row incomingFamily) {
        std::vector<Row> out;
        for (const MatrixCell& cell : famMatrix_.cells(incomingFamily))
            if (cell.hv >= threshold_)
                out.push_back(cell.v);
        const Row matched = tables.row(MergeKind::Fam, incomingFamily).ProjectRow;
        if (matched > 0)
            out.push_back(matched);
        return out;
    };
    // Each row's choice, whose MergeHitRow mark is then set in row order. The candidates it
    // takes on the way leave no mark: another row's claim on one of them stays as it was.
    struct Outcome {
        Row chosen = 0;
        qint16 score = -1;
        std::vector<Candidate> candidates;
    };
    std::vector<Outcome> outcomes(size_t(incomingCount) + 1);
    std::optional<FamilyScoring> scoring(std::in_place, *this);
    const bool finished = ParallelRows(job_, incomingCount, [&](Row i) {
        if (!individualAdmitted(i))
            return;
        const MergeNameRow& a = in_.names[size_t(i)];
        // The pairs that can reach the threshold: the candidates and those with strong family
        // evidence. The children of a large family are walked on their own (below).
        const std::vector<MatrixCell>& cells = indiMatrix_.cells(i);
        std::vector<Row> vs;
        vs.reserve(cells.size());
        for (const MatrixCell& cell : cells)
            vs.push_back(cell.v);
        // Each list is in row order: merged in, not sorted again.
        auto mergeIn = [&](const std::vector<Row>& members) {
            const auto middle = vs.insert(vs.end(), members.begin(), members.end());
            std::inplace_merge(vs.begin(), middle, vs.end());
        };
        if (a.spouseFamily > 0)
            for (Row j : strongFamilies(a.spouseFamily))
                mergeIn(bySpouseFamily_[size_t(j)]);
        std::vector<Row> large; // families whose children are walked
        if (a.parentFamily > 0)
            for (Row j : strongFamilies(a.parentFamily)) {
                if (childGroups_.contains(j))
                    large.push_back(j);
                else
                    mergeIn(byParentFamily_[size_t(j)]);
            }
        vs.erase(std::unique(vs.begin(), vs.end()), vs.end());
        std::sort(large.begin(), large.end());
        large.erase(std::unique(large.begin(), large.end()), large.end());
        // One family pair often serves several candidates (siblings, spouses).
        QHash<Row, qint32> spouseScores, parentScores;
        auto evidence = [&](QHash<Row, qint32>& known, Row mine, Row theirs) {
            const auto found = known.constFind(theirs);
            if (found != known.constEnd())
                return *found;
            const qint32 value = familyEvidence(mine, theirs);
            known.insert(theirs, value);
            return value;
        };
        // A pair's name-and-facts score with its family evidence, as stored; `assisted` false
        // for a bound, which the assists (that only take points off) would not lower.
        struct Scored {
            Row v = 0;
            qint32 score = 0, fs = 0, fc = 0;
        };
        // `spouseBound`, where given, stands for the spouse families' score in a bound.
        auto withEvidence = [&](Row v, qint32 base, bool assisted, bool ownSpouses = true,
                                std::optional<qint32> spouseBound = {}) {
            const MergeNameRow& b = proj_.names[size_t(v)];
            const bool spouses = ownSpouses && a.spouseFamily > 0 && b.spouseFamily > 0;
            const bool parents = a.parentFamily > 0 && b.parentFamily > 0;
            Scored out{v, base, 0, 0};
            if (spouses)
                out.fs = spouseBound ? *spouseBound
                                     : evidence(spouseScores, a.spouseFamily, b.spouseFamily);
            out.fc = parents ? evidence(parentScores, a.parentFamily, b.parentFamily) : 0;
            float sum = float(base), weight = 1.0f;
            if (spouses) {
                sum += 1.3f * float(out.fs);
                weight += 1.3f;
            }
            if (parents) {
                sum += 1.6f * float(out.fc);
                weight += 1.6f;
            }
            if (weight > 1) {
                double mean = double(sum / weight);
                if (mean != double(base)) {
                    if (assisted && mean >= threshold_)
                        assist(mean, MergeKind::Indi, i, v);
                    out.score = RoundEven(mean);
                }
            }
            return out;
        };
        std::vector<Scored> scored;
        qint32 best = -1;
        // The best MostKeptCandidates of the scored pairs that reach the threshold, by score and
        // then the lower row, as the candidates are kept: the worst of them first (a heap).
        std::vector<std::pair<qint32, Row>> kept;
        auto better = [](const std::pair<qint32, Row>& x, const std::pair<qint32, Row>& y) {
            return x.first != y.first ? x.first > y.first : x.second < y.second;
        };
        auto keep = [&](const Scored& pair) {
            scored.push_back(pair);
            best = std::max(best, pair.score);
            if (pair.score < threshold_)
                return;
            kept.emplace_back(pair.score, pair.v);
            std::push_heap(kept.begin(), kept.end(), better);
            if (kept.size() > MostKeptCandidates) {
                std::pop_heap(kept.begin(), kept.end(), better);
                kept.pop_back();
            }
        };
        auto cell = cells.begin();
        for (const Row v : vs) {
            if (proj_.names[size_t(v)].excluded || pathFilterSkips(i, v))
                continue;
            // The matrix holds the score of every pair that reached the threshold.
            while (cell != cells.end() && cell->v < v)
                ++cell;
            const qint32 base = cell != cells.end() && cell->v == v ? cell->hv : 0;
            keep(withEvidence(v, base != 0 ? base : individualScore(i, v), true));
        }
        // A child of a large family that is not among i's candidates scores at most as the
        // least of them (below the threshold when i has fewer than it keeps), and at most as its
        // sex, birth year and given name allow: names that neither begin nor end the other
        // score 0. So the children are scored by groups of one sex and birth year, the named
        // ones alone. A pair can change the choice only if its bound reaches the best so far,
        // and the candidates only if it would stand among the best kept: the rows of a group
        // are walked in order while that holds.
        qint32 others = threshold_ - 1;
        if (cells.size() >= MostKeptCandidates)
            others = std::min_element(cells.begin(), cells.end(), [](const auto& x, const auto& y) {
                         return x.hv < y.hv;
                     })->hv;
        auto mayCount = [&](qint32 bound, Row v) {
            if (bound < threshold_)
                return false;
            return bound >= best || kept.size() < MostKeptCandidates ||
                   better({bound, v}, kept.front());
        };
        // The most a child can total with i whose given name is unrelated to i's.
        auto unnamedBase = [&](qint32 sexId, qint32 birthYear) {
            const int total = NamePoints(25, 0) + YearPoints(a.birthYear, birthYear) +
                              MostYearPoints + SexPointsOf(in_.sexIds[size_t(i)], sexId);
            return std::min(others, RoundEven(ScoreOfTotal(total)));
        };
        auto scoreChild = [&](Row v) {
            if (!std::binary_search(vs.begin(), vs.end(), v) && !pathFilterSkips(i, v))
                keep(withEvidence(v, individualScore(i, v), true));
        };
        // The groups of one family, the highest bound first; `apart` tells the children scored
        // on their own.
        auto scoreGroups = [&](const std::vector<ChildGroups::Group>& groups, auto&& boundOf,
                               auto&& apart) {
            std::vector<std::pair<qint32, const ChildGroups::Group*>> bounds;
            for (const ChildGroups::Group& group : groups)
                bounds.emplace_back(boundOf(group), &group);
            std::sort(bounds.begin(), bounds.end(),
                      [](const auto& x, const auto& y) { return x.first > y.first; });
            for (const auto& [bound, group] : bounds)
                for (const Row v : group->rows) {
                    if (apart(v))
                        continue;
                    if (!mayCount(bound, v))
                        break;
                    scoreChild(v);
                }
        };
        // A child with a spouse family of its own weighs that family's evidence too. That
        // family scores with i's as strangers in every role do, unless one of its members is
        // a candidate or the match of one of the members of i's, or it is that family's match:
        // the married children of those families are bounded one by one, the others by groups.
        const bool ownEvidence = a.spouseFamily > 0;
        std::vector<Row> linkedFamilies;
        if (ownEvidence && !large.empty())
            linkedFamilies = linkedTo(a.spouseFamily, *memberships);
        auto linked = [&](Row v) {
            return std::binary_search(linkedFamilies.begin(), linkedFamilies.end(),
                                      proj_.names[size_t(v)].spouseFamily);
        };
        for (const Row j : large) {
            const ChildGroups& family = *childGroups_.at(j);
            std::vector<Row> named = family.related(a.given.upper);
            for (const Row v : named)
                scoreChild(v);
            auto isNamed = [&](Row v) { return std::binary_search(named.begin(), named.end(), v); };
            auto unmarriedBound = [&](const ChildGroups::Group& group) {
                return withEvidence(group.rows.front(), unnamedBase(group.sexId, group.birthYear),
                                    false, false)
                    .score;
            };
            if (!ownEvidence) {
                scoreGroups(family.groups, unmarriedBound, isNamed);
                continue;
            }
            scoreGroups(family.unmarried, unmarriedBound, isNamed);
            for (const Row f : linkedFamilies)
                for (const Row v : bySpouseFamily_[size_t(f)]) {
                    if (proj_.names[size_t(v)].parentFamily != j || isNamed(v))
                        continue;
                    const qint32 base =
                        unnamedBase(proj_.sexIds[size_t(v)], proj_.names[size_t(v)].birthYear);
                    if (mayCount(withEvidence(v, base, false).score, v))
                        scoreChild(v);
                }
            scoreGroups(
                family.married,
                [&](const ChildGroups::Group& group) {
                    const qint32 strangers = StrangersScore(in_.families[size_t(a.spouseFamily)],
                                                            group.husband, group.wife);
                    return withEvidence(group.rows.front(),
                                        unnamedBase(group.sexId, group.birthYear), false, true,
                                        strangers)
                        .score;
                },
                [&](Row v) { return isNamed(v) || linked(v); });
        }
        std::sort(scored.begin(), scored.end(),
                  [](const Scored& x, const Scored& y) { return x.v < y.v; });
        Outcome& out = outcomes[size_t(i)];
        // The stored score, the family evidence and the names' likeness of the current choice.
        qint32 chosenStored = 0, chosenFs = 0, chosenFc = 0;
        std::optional<int> chosenLikeness;
        std::vector<std::pair<Row, qint32>> listed;
        for (const auto& [v, score, fs, fc] : scored) {
            const qint32 stored = score;
            if (score < threshold_)
                continue;
            bool take = score > out.score;
            std::optional<int> likeness; // worked out for ties only
            if (!take && score == out.score) {
                // Family evidence is 0 where either side lacks the family.
                if (chosenFs < fs)
                    take = true;
                else if (chosenFc < fc)
                    take = true;
                else if (score > 0 && score > chosenStored)
                    take = true;
                else if (fs == chosenFs && fc == chosenFc && stored == chosenStored) {
                    // Nothing else tells the two apart: the names nearer letter by letter win
                    // (a copy's misspelt name scores as any other against its namesakes).
                    if (!chosenLikeness)
                        chosenLikeness = NameLikeness(a, proj_.names[size_t(out.chosen)]);
                    likeness = NameLikeness(a, proj_.names[size_t(v)]);
                    take = *likeness > *chosenLikeness;
                }
            }
            if (take) {
                chosenLikeness = likeness;
                out.score = qint16(score);
                out.chosen = v;
                chosenStored = stored;
                chosenFs = fs;
                chosenFc = fc;
            }
            listed.emplace_back(v, score);
        }
        KeepBestCandidates(listed, out.chosen);
        out.candidates = CandidateList(listed);
    });
    scoring.reset();
    if (!finished)
        return false;
    ProjectMarks& marks = data_.marks;
    for (Row i = 1; i <= incomingCount; ++i) {
        if (!individualAdmitted(i))
            continue;
        MatchRow& row = data_.tables.row(MergeKind::Indi, i);
        if (row.ProjectRow > 0 && marks.hitOf(MergeKind::Indi, row.ProjectRow) == i)
            marks.hit(MergeKind::Indi, row.ProjectRow) = 0;
        Outcome& out = outcomes[size_t(i)];
        if (out.chosen > 0)
            marks.hit(MergeKind::Indi, out.chosen) = i;
        row.ProjectRow = out.chosen;
        row.Score = out.score;
        row.ProjectYear = out.chosen ? Year16(proj_.names[size_t(out.chosen)].birthYear) : 0;
        row.Candidates = std::move(out.candidates);
    }
    return checkClaims(MergeKind::Indi);
}

// A family whose incoming spouse is new, where the matched project family has a spouse in that
// role, is contradicted: it loses its match.
void MatchPipeline::UnmatchNewSpouseFams()
{
    rw::UnmatchNewSpouseFams(store_, data_);
}

bool MatchPipeline::assessImpacts()
{
    job_.showStage(QStringLiteral("Assessing project data impacts"));
    ImpactAssessor impact(store_, data_);
    qint64 total = 0, done = 0;
    for (MergeKind kind : MergeKinds)
        total += data_.tables.count(kind);
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data_.tables.count(kind); ++r) {
            impact.SetProjectImpact(kind, r, data_.tables.row(kind, r).ProjectRow);
            if (++done % 256 == 0) {
                job_.progress().setBar(int(done * 100 / std::max<qint64>(1, total)));
                if (!goOn())
                    return false;
            }
        }
    return goOn();
}

} // namespace rw
