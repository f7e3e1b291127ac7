// The text similarity of two record texts (note texts, source fields, repository and submitter
// names), 0 to 100: words of one text found in the other count less the farther they moved, and
// every score below 95 is pressed down hard (s x s / 120), so that only near-identical texts
// score high. Symmetric.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

// The report language's semicolon and colon separators, removed before words are compared.
struct TextSeparators {
    QString semicolon = QStringLiteral(";");
    QString colon = QStringLiteral(":");
};

int StringSimilarity(const QString& first, const QString& second,
                     const TextSeparators& separators = {});

// A text made ready to be compared with many others: the text, its words as numbers and their
// positions ordered by word, so that a comparison sorts and allocates nothing. The text must
// outlive it.
struct PreparedText {
    const QString* text = nullptr;
    // The text's length and hash, so that most pairs are told apart without reading the texts.
    qsizetype length = 0;
    size_t hash = 0;
    std::vector<qint32> words;
    std::vector<qint32> byWord; // positions, by word and then position
};

// Numbers the words of texts; texts prepared by one numbering compare as their words do.
class SimilarityWordNumbers {
public:
    explicit SimilarityWordNumbers(TextSeparators separators = {}) : separators_(separators) {}
    PreparedText prepare(const QString& text);

private:
    TextSeparators separators_;
    QHash<QString, qint32> numbers_;
};

// StringSimilarity of two texts prepared by one numbering.
int PreparedSimilarity(const PreparedText& first, const PreparedText& second);

// The words of a text as the similarity pairs them: full stops, commas and the separators gone,
// line breaks and runs of blanks made one blank. None when nothing is left.
QStringList SimilarityWords(const QString& text, const TextSeparators& separators = {});

// The fewest words two texts must pair for their similarity to reach `score`, when the text of
// more words holds `words` of them: each word of that text left unpaired takes 100 / words off
// the score before it is pressed down. More than `words` when no pair of such texts reaches it.
qsizetype LeastPairedWords(qsizetype words, int score);

} // namespace rw
