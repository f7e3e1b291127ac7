#include "merge/TextSimilarity.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace rw {

namespace {

QString Normalised(QString text, const TextSeparators& separators)
{
    text.remove(u'.');
    // Blanks only, as the words are split at blanks: a line break at either end is kept.
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    text = text.mid(start, end - start);
    text.remove(u',');
    text.remove(separators.semicolon);
    text.remove(separators.colon);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

// Every score below 95 pressed down hard, so that only near-identical texts score high.
int Pressed(int score)
{
    return score < 95 ? score * score / 120 : score;
}

// Steps 1 and 2 of the similarity, on the lengths alone: 0 for a pair that cannot be alike.
bool LengthsCanBeAlike(qsizetype first, qsizetype second)
{
    if (first == 0 || second == 0)
        return false;
    return !((second > 30 && first > 2 * second) || (first > 30 && second > 2 * first));
}

// The positions of a list of words ordered by word, equal words by position.
template <class Words> std::vector<qint32> PositionsByWord(const Words& words)
{
    std::vector<qint32> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qint32 a, qint32 b) { return words[size_t(a)] < words[size_t(b)]; });
    return order;
}

// The score of two lists of words: each word of A pairs with the first equal word of B not yet
// paired, and each word of the longer list counts its position difference over the other
// list's length (1 when unpaired). The words of A equal to a word thus take B's in their order:
// the k-th of a word in A pairs with the k-th in B, found by walking both lists by word at once,
// so that a long note costs its length, not its length squared.
template <class Words>
int PairedScore(const Words& A, const std::vector<qint32>& byWordA, const Words& B,
                const std::vector<qint32>& byWordB)
{
    const qsizetype nA = qsizetype(A.size()), nB = qsizetype(B.size());
    if (nA == 0 || nB == 0)
        return 0;
    if (std::abs(nA - nB) > 30)
        return 0;
    // Only the longer list's distances are summed (B's when the two are as long).
    const bool longerA = nA > nB;
    const qsizetype longer = longerA ? nA : nB, other = longerA ? nB : nA;
    thread_local std::vector<qsizetype> dist;
    dist.assign(size_t(longer), other);
    for (size_t a = 0, b = 0; a < byWordA.size() && b < byWordB.size();) {
        const qint32 i = byWordA[a], j = byWordB[b];
        if (A[size_t(i)] < B[size_t(j)]) {
            ++a;
        } else if (B[size_t(j)] < A[size_t(i)]) {
            ++b;
        } else {
            dist[size_t(longerA ? i : j)] = std::abs(i - j);
            ++a;
            ++b;
        }
    }
    double sum = 0;
    for (qsizetype d : dist)
        sum += double(d) / double(other);
    const double score = 100 - 100 * sum / double(longer);
    return Pressed(std::max(0, int(std::nearbyint(score))));
}

} // namespace

int StringSimilarity(const QString& first, const QString& second, const TextSeparators& separators)
{
    if (!LengthsCanBeAlike(first.size(), second.size()))
        return 0;
    if (first == second)
        return 100;
    const QStringList a = SimilarityWords(first, separators);
    const QStringList b = SimilarityWords(second, separators);
    return PairedScore(a, PositionsByWord(a), b, PositionsByWord(b));
}

PreparedText SimilarityWordNumbers::prepare(const QString& text)
{
    PreparedText out;
    out.text = &text;
    out.length = text.size();
    out.hash = qHash(text);
    for (const QString& word : SimilarityWords(text, separators_))
        out.words.push_back(*numbers_.insert(word, numbers_.value(word, qint32(numbers_.size()))));
    out.byWord = PositionsByWord(out.words);
    return out;
}

int PreparedSimilarity(const PreparedText& first, const PreparedText& second)
{
    if (!LengthsCanBeAlike(first.length, second.length))
        return 0;
    if (first.length == second.length && first.hash == second.hash && *first.text == *second.text)
        return 100;
    return PairedScore(first.words, first.byWord, second.words, second.byWord);
}

QStringList SimilarityWords(const QString& text, const TextSeparators& separators)
{
    const QString normalised = Normalised(text, separators);
    return normalised.isEmpty() ? QStringList() : normalised.split(u' ');
}

qsizetype LeastPairedWords(qsizetype words, int score)
{
    int raw = 0;
    while (raw <= 100 && Pressed(raw) < score)
        ++raw;
    if (raw > 100)
        return words + 1;
    // The rounded score reaches `raw` from raw - 0.5 up, and the score is at most
    // 100 x paired / words: paired >= words x (raw - 0.5) / 100. In whole numbers, with twice
    // the values: paired x 200 >= words x (2 raw - 1).
    const qint64 needed = qint64(words) * (2 * raw - 1);
    return qsizetype(std::max<qint64>(0, (needed + 199) / 200));
}

} // namespace rw
