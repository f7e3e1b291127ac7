#include "merge/TextSimilarity.h"

#include <QStringList>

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
    const QString a = Normalised(first, separators);
    const QString b = Normalised(second, separators);
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const QStringList A = a.split(u' ');
    const QStringList B = b.split(u' ');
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
    int s = int(std::nearbyint(score));
    if (s < 0)
        s = 0;
    if (s < 95)
        s = s * s / 120;
    return s;
}

} // namespace rw
