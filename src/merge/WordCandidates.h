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

    // The project rows one of whose fields can reach the least similarity with the same field
    // of `incoming`, ascending, each once.
    void collect(const std::vector<QString>& incoming, std::vector<Row>& out) const;

private:
    // The words of one field, ranked by how few project texts hold them.
    struct Field {
        std::unordered_map<quint64, qint32> tokens; // (word id, occurrence) -> token
        std::vector<qint32> rank;                   // of each token, rarest first
        std::vector<std::vector<Row>> filed;        // the rows filed under each token
    };
    // The tokens of a text in one field, rarest first; -1 for words the project never uses,
    // which come first. Empty for an empty text.
    std::vector<qint32> tokensOf(const Field& field, const QString& text) const;
    qint32 wordId(const QString& word) const;
    // How many of the rarest tokens of a text of `count` tokens it is filed or looked up under.
    qsizetype filedCount(qsizetype count) const;

    int least_ = 0;
    QHash<QString, qint32> words_;
    std::vector<Field> fields_;
};

} // namespace rw
