#include "merge/TextSimilarity.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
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

} // namespace

int StringSimilarity(const QString& first, const QString& second, const TextSeparators& separators)
{
    if (first.isEmpty() || second.isEmpty())
        return 0;
    if ((second.size() > 30 && first.size() > 2 * second.size()) ||
        (first.size() > 30 && second.size() > 2 * first.size()))
        return 0;
    if (first == second)
        return 100;
    const QStringList A = SimilarityWords(first, separators);
    const QStringList B = SimilarityWords(second, separators);
    if (A.isEmpty() || B.isEmpty())
        return 0;
    const qsizetype nA = A.size(), nB = B.size();
    if (std::abs(nA - nB) > 30)
        return 0;
    std::vector<qsizetype> distA(size_t(nA), nB), distB(size_t(nB), nA);
    std::vector<char> paired(size_t(nB), 0);
    for (qsizetype i = 0; i < nA; ++i)
        for (qsizetype j = 0; j < nB; ++j)
            if (!paired[size_t(j)] && A[i] == B[j]) {
                paired[size_t(j)] = 1;
                distA[size_t(i)] = distB[size_t(j)] = std::abs(i - j);
                break;
            }
    double sum = 0;
    double score;
    if (nA > nB) {
        for (qsizetype d : distA)
            sum += double(d) / double(nB);
        score = 100 - 100 * sum / double(nA);
    } else {
        for (qsizetype d : distB)
            sum += double(d) / double(nA);
        score = 100 - 100 * sum / double(nB);
    }
    return Pressed(std::max(0, int(std::nearbyint(score))));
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
