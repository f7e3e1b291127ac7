// The pair score of two individuals in its parts, and the project individuals an incoming one
// can reach the threshold with, looked up by name, sex and year instead of scoring every pair.
//
// The score adds four parts: the names (an equal surname 30, equal given names 20), the birth
// and the death year (15 each) and the sex (20), and a total below LowestCandidateTotal never
// reaches the threshold. Compared by spelling, a name scores above 0 only against an equal name
// or one that begins or ends it; compared by sound also against a name whose key lines up with
// its own in part, by exactly how far (the project's keys are weighed once per incoming name).
// So a pair that reaches the threshold has one of:
// - a related surname (the rest of the total from the given names and the facts);
// - related given names, and facts worth the rest of the total;
// - at a threshold low enough, facts worth the whole total.
// Each is looked up in a group of the project individuals who bear one name or one key (or, for
// the last, in one group of all of them). Within a group the facts are looked up by sex, and by
// birth and death years, sorted: two year parts of at most 15 add up to k only when each is at
// least k - 15 and one at least half of k, and an unknown year gives 14 or 15.
//
// Compared by spelling, a pair of a related surname and related given names is looked up in the
// group of both names, so that a surname's group alone counts no points for the given names.
// The pair loop asks first for the pairs that can reach a high total and lowers it only while
// the best candidates are not yet known (MatchPipeline::scoreCandidates).
//
// Compared by sound, most pairs of names line up a little, and below a threshold of about 50
// (a total of 70, all the facts and equal given names) a surname that lines up in part can reach
// it with any project individual: there every pair is scored. At the default threshold one pair
// in twenty reaches it by sound, so no lookup would keep much fewer.
#pragma once

#include "merge/MergeData.h"
#include "merge/NameScore.h"

#include <QHash>
#include <QString>

#include <array>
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

    // Every project individual is a candidate: asked for, or names compared by sound below the
    // threshold where a surname bounds the pairs.
    bool everyPair() const { return everyPair_; }
    // Looks up the names of the incoming rows once, before the rows are collected (collect then
    // runs on any thread).
    void prepare(const std::vector<MergeNameRow>& incoming, MergeJob& job);
    // The project rows that can reach the threshold with `incoming`, ascending, each once;
    // excluded rows left out. With `least` above the lowest candidate total, only those whose
    // total can reach `least` (and maybe some others).
    void collect(const MergeNameRow& incoming, std::vector<Row>& out, int least = 0) const;
    // The lowest total of the parts that reaches the threshold.
    int lowestTotal() const { return lowestTotal_; }
    // The name score of one part of a pair (MergeCompareNames), 0 at once for names it found
    // unrelated.
    int nameScore(NamePart part, const MergeNameRow& incoming, const MergeNameRow& project) const;

private:
    // Project individuals of one sex (0: none given) by their years: apart by which of the two
    // years they have, as a year known on one side only is worth 14, unknown on both 15.
    struct Years {
        struct Known {
            std::vector<Row> rows;
            std::vector<std::pair<qint32, Row>> births, deaths; // sorted, where known
        };
        qint32 sex = 0;
        std::vector<Row> rows;
        std::array<Known, 4> known; // by KnownOf
        static size_t KnownOf(bool birth, bool death) { return size_t(birth) * 2 + size_t(death); }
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
    // A group of project individuals, and the most its name part scores with the incoming name.
    struct Related {
        const YearGroup* group = nullptr;
        qint32 upperId = 0; // 0 for a group of one key
        int points = 0;
    };
    // A key of the project's names, and its letters (one bit each).
    struct Key {
        qint32 id = 0;
        QString text;
        quint32 letters = 0;
    };
    // The groups of one name part (surnames or given names).
    struct NameIndex {
        std::unordered_map<qint32, YearGroup> groups; // by upper-cased name
        QHash<QString, qint32> uppers;
        std::vector<std::pair<QString, qint32>> sorted, reversed; // the uppers, for prefixes
        std::vector<qsizetype> lengths; // of the uppers, each once, shortest first
        // Compared by sound: by the key of a name that is not empty.
        std::unordered_map<qint32, YearGroup> keyGroups;
        std::vector<Key> keys;
        // Of each incoming name, by its upper-cased name and key.
        std::unordered_map<quint64, std::vector<Related>> related;
        int equalPoints = 0;
        int (*points)(int score) = nullptr; // the part's points of a name score
        int leastPoints = 0; // below these a group can reach the threshold with nobody
        bool phonetic = false;

        void add(Row v, const MergeNameRow& row, const NameText& name, qint32 sex);
        void sort();
        // The list of one incoming name, made empty the first time (null after); fill weighs it.
        std::vector<Related>* listFor(const NameText& incoming);
        void fill(const NameText& incoming, std::vector<Related>& out) const;
        const std::vector<Related>& relatedTo(const NameText& incoming) const;
        // By spelling (the groups of names come first, by name).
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
    // Compared by spelling, by surname and given names together (upper-cased ids), for the
    // pairs where both are related: a surname group alone then assumes no points for the given
    // names.
    std::unordered_map<quint64, YearGroup> couples_;
};

} // namespace rw
