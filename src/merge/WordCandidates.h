// The project records whose texts can reach a similarity with an incoming record's, looked up by
// their words instead of comparing every pair.
//
// Two texts reach a similarity only when they pair a share of the words of the longer one
// (LeastPairedWords), and two word sets that share t words share one among the |A| - t + 1
// rarest words of each, when both are ranked alike. So each project text is filed under its
// rarest words only, as many as it could lose and still reach the similarity with a text no
// longer than itself, and an incoming text looks up as many of its own. A word that occurs
// twice in a text is two words (its first and its second occurrence), as the pairing takes each
// word once; a text that is no words at all (only full stops and commas, say) is filed under
// itself, as only an equal text scores with it.
//
// A record has several fields (a source's title, author, publication and text); a pair is
// looked up when one field, present on both sides, can reach the least similarity.
//
// Texts made from one template (a census line per person, the same burial note on a thousand
// records) share their rarest words with thousands of others, and every pair of them can reach
// the threshold. So each incoming record meets at most MostScored project records: first those
// whose words are its own (an equal text), then those that share the most of its rarest words,
// a word's records taken in row order as far as the room goes. Where the words lead to fewer
// records than that, these are all the records the words allow, and the lookup is exact. The
// records found are ranked by the share of the words they hold, the most their similarity can
// be, and those that hold too few to reach it are passed over.
#pragma once

#include "merge/MergeTables.h"

#include <QHash>
#include <QString>

#include <unordered_map>
#include <vector>

namespace rw {

class WordCandidates {
public:
    // project[row][field], rows from 1; a row with admitted[row] 0 takes no part. least: the
    // similarity one field of a pair must reach (above 0).
    WordCandidates(const std::vector<std::vector<QString>>& project,
                   const std::vector<char>& admitted, int least);

    // The most project records scored with one incoming record.
    static constexpr qsizetype MostScored = 100;

    // The texts of a record as the similarity sees them: records of one key pair every word.
    // Empty for a record without a word.
    static QString EqualKey(const std::vector<QString>& texts);

    // The project rows worth scoring with `incoming`, at most MostScored, ascending, each once:
    // `first` (0 for none), then those of an equal text, then those one of whose fields can
    // reach the least similarity with the same field of `incoming`, the most words shared
    // first. equalRank: how many incoming records before this one have its key; among many
    // equal project texts it meets those from that place on, so that each finds its own.
    void collect(const std::vector<QString>& incoming, qint32 equalRank, Row first,
                 std::vector<Row>& out) const;

private:
    // The words of one field, ranked by how few project texts hold them.
    struct Field {
        std::unordered_map<quint64, qint32> tokens; // (word id, occurrence) -> token
        std::vector<qint32> rank;                   // of each token, rarest first
        std::vector<std::vector<Row>> filed;        // the rows filed under each token
        std::vector<qint32> tokenStarts, rowTokens; // of each row, ascending, one after another
    };
    // The tokens of a text in one field, rarest first; -1 for words the project never uses,
    // which come first. Empty for an empty text.
    std::vector<qint32> tokensOf(const Field& field, const QString& text) const;
    qint32 wordId(const QString& word) const;
    // How many of the rarest tokens of a text of `count` tokens it is filed or looked up under.
    qsizetype filedCount(qsizetype count) const;
    // The fewest words (at least one) two texts must share when the longer has `words`.
    qsizetype leastPaired(qsizetype words) const;

    int least_ = 0;
    std::vector<qsizetype> leastPaired_; // by words, for the common lengths
    QHash<QString, qint32> words_;
    QHash<QString, std::vector<Row>> equal_; // by EqualKey, ascending
    std::vector<Field> fields_;
};

} // namespace rw
