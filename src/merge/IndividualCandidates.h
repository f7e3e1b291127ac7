// The pair score of two individuals in its parts, and the project individuals an incoming one
// can reach the threshold with, looked up by name, sex and year instead of scoring every pair.
//
// The score adds four parts: the names (an equal surname 30, equal given names 20), the birth
// and the death year (15 each) and the sex (20), and a total below LowestCandidateTotal never
// reaches the threshold. Compared by spelling, a name scores above 0 only against an equal name
// or one that begins or ends it, so a pair that reaches the threshold has one of:
// - a related surname (the rest of the total from the given names and the facts);
// - related given names, and facts worth the rest of the total;
// - at a threshold low enough, facts worth the whole total.
// Each is looked up in a group of the project individuals who bear one name (or, for the last,
// in one group of all of them). Within a group the facts are looked up by sex, and by birth and
// death years, sorted: two year parts of at most 15 add up to k only when each is at least
// k - 15 and one at least half of k, and an unknown year gives 14 or 15.
//
// Compared by sound, two names of different keys still score by how far their keys line up, and
// most pairs of names line up a little: a bound by one name part leaves nearly every project
// individual, and only the two names and the facts together tell the few pairs that reach the
// threshold. Then every pair is scored.
#pragma once

#include "merge/NameScore.h"

#include <QHash>

#include <unordered_map>
#include <vector>

namespace rw {

constexpr int MostYearPoints = 15;
constexpr int SexPoints = 20;
constexpr int MostFactPoints = 2 * MostYearPoints + SexPoints;

// The name part of two name scores (0 to 25 each): surname x 1.2 and given names x 0.8, each
// rounded on its own.
int NamePoints(int surnameScore, int givenScore);
// The birth (or death) part of two years, 0 for an unknown year.
int YearPoints(qint32 a, qint32 b);
// The sex part of two sexes by id, 0 for none given.
int SexPointsOf(qint32 a, qint32 b);
// The pair score of a total of the four parts, before the assists: 95 x total / 100, and below
// 95 that squared over 95.
double ScoreOfTotal(int total);
// The lowest total whose score reaches the threshold once rounded (101 when none does).
int LowestCandidateTotal(qint16 threshold);
// The widest difference of two known years whose year part is still at least `points`.
int YearWindow(int points);

class IndividualCandidates {
public:
    // everyPair: every project individual is a candidate (the reference of the lookup).
    IndividualCandidates(const std::vector<MergeNameRow>& project, qint16 threshold, bool phonetic,
                         bool everyPair = false);

    // Every project individual is a candidate: asked for, or names compared by sound.
    bool everyPair() const { return everyPair_; }
    // Looks up the names of the incoming rows once, before the rows are collected (collect then
    // runs on any thread).
    void prepare(const std::vector<MergeNameRow>& incoming);
    // The project rows that can reach the threshold with `incoming`, ascending, each once;
    // excluded rows left out.
    void collect(const MergeNameRow& incoming, std::vector<Row>& out) const;
    // The name score of one part of a pair (MergeCompareNames), 0 at once for names it found
    // unrelated.
    int nameScore(NamePart part, const MergeNameRow& incoming, const MergeNameRow& project) const;

private:
    // Project individuals of one sex (0: none given) by their years.
    struct Years {
        qint32 sex = 0;
        std::vector<Row> rows;
        std::vector<std::pair<qint32, Row>> births, deaths; // known years, sorted
        std::vector<Row> noBirth, noDeath;
        void add(Row v, const MergeNameRow& row);
        void sort();
        // Appends the rows whose birth and death parts with `a` can add up to `points`.
        void collect(const MergeNameRow& a, int points, std::vector<Row>& out) const;
    };
    struct YearGroup {
        std::vector<Years> bySex;
        qsizetype size = 0;
        void add(Row v, const MergeNameRow& row, qint32 sex);
        void sort();
        // Appends the rows whose birth, death and sex parts can add up to `facts` with `a`.
        void collect(const MergeNameRow& a, qint32 sex, int facts, std::vector<Row>& out) const;
    };
    // A name a group bears, and the most its name part scores with the incoming name.
    struct Related {
        qint32 upperId = 0;
        int points = 0;
    };
    // The groups of one name part (surnames or given names).
    struct NameIndex {
        std::unordered_map<qint32, YearGroup> groups; // by upper-cased name
        QHash<QString, qint32> uppers;
        std::vector<std::pair<QString, qint32>> sorted, reversed; // the uppers, for prefixes
        std::vector<qsizetype> lengths; // of the uppers, each once, shortest first
        std::unordered_map<qint32, std::vector<Related>> related; // of each incoming name
        int equalPoints = 0, partialPoints = 0;

        void add(Row v, const MergeNameRow& row, const NameText& name, qint32 sex);
        void sort();
        void prepare(const NameText& incoming);
        const std::vector<Related>& relatedTo(const NameText& incoming) const;
        bool mayScore(const NameText& incoming, const NameText& project) const;
    };
    qint32 sexOf(const MergeNameRow& row) const;

    bool everyPair_ = false;
    bool phonetic_ = false;
    int lowestTotal_ = 0;
    NameIndex surnames_, given_;
    QHash<QString, qint32> sexes_;
    std::vector<Row> all_;
    YearGroup everyone_; // kept only when facts alone can reach the threshold
};

} // namespace rw
