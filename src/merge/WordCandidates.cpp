#include "merge/WordCandidates.h"

#include "merge/TextSimilarity.h"

#include <algorithm>

namespace rw {

namespace {

// The words of a text, or the text itself when it has none: then only an equal text scores.
QStringList WordsOf(const QString& text)
{
    QStringList words = SimilarityWords(text);
    if (words.isEmpty())
        words << QChar(0x01) + text;
    return words;
}

quint64 TokenKey(qint32 word, qint32 occurrence)
{
    return quint64(quint32(word)) << 32 | quint32(occurrence);
}

} // namespace

WordCandidates::WordCandidates(const std::vector<std::vector<QString>>& project,
                               const std::vector<char>& admitted, int least)
    : least_(least)
{
    size_t fieldCount = 0;
    for (const std::vector<QString>& texts : project)
        fieldCount = std::max(fieldCount, texts.size());
    fields_.resize(fieldCount);
    // The tokens of every project text, then the count of texts that hold each token.
    std::vector<std::vector<std::vector<qint32>>> tokens(
        fieldCount, std::vector<std::vector<qint32>>(project.size()));
    for (size_t f = 0; f < fieldCount; ++f) {
        Field& field = fields_[f];
        std::vector<qint32> holders;
        for (size_t row = 1; row < project.size(); ++row) {
            if (!admitted[row] || f >= project[row].size() || project[row][f].isEmpty())
                continue;
            QHash<qint32, qint32> occurrences;
            for (const QString& word : WordsOf(project[row][f])) {
                const qint32 id = *words_.insert(word, words_.value(word, qint32(words_.size())));
                const quint64 key = TokenKey(id, occurrences[id]++);
                const auto [it, added] = field.tokens.emplace(key, qint32(holders.size()));
                if (added)
                    holders.push_back(0);
                ++holders[size_t(it->second)];
                tokens[f][row].push_back(it->second);
            }
        }
        std::vector<qint32> order(holders.size());
        for (size_t t = 0; t < order.size(); ++t)
            order[t] = qint32(t);
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
            return holders[size_t(a)] != holders[size_t(b)]
                       ? holders[size_t(a)] < holders[size_t(b)]
                       : a < b;
        });
        field.rank.resize(order.size());
        for (size_t k = 0; k < order.size(); ++k)
            field.rank[size_t(order[k])] = qint32(k);
        field.filed.resize(order.size());
        for (size_t row = 1; row < project.size(); ++row) {
            std::vector<qint32>& mine = tokens[f][row];
            std::sort(mine.begin(), mine.end(), [&](qint32 a, qint32 b) {
                return field.rank[size_t(a)] < field.rank[size_t(b)];
            });
            const qsizetype filed = filedCount(qsizetype(mine.size()));
            for (qsizetype k = 0; k < filed; ++k)
                field.filed[size_t(mine[size_t(k)])].push_back(Row(row));
            std::vector<qint32>().swap(mine);
        }
    }
}

qint32 WordCandidates::wordId(const QString& word) const
{
    return words_.value(word, -1);
}

qsizetype WordCandidates::filedCount(qsizetype count) const
{
    const qsizetype paired = LeastPairedWords(count, least_);
    if (paired > count)
        return 0;
    return count - std::max<qsizetype>(paired, 1) + 1;
}

std::vector<qint32> WordCandidates::tokensOf(const Field& field, const QString& text) const
{
    std::vector<qint32> out;
    if (text.isEmpty())
        return out;
    QHash<qint32, qint32> occurrences;
    for (const QString& word : WordsOf(text)) {
        const qint32 id = wordId(word);
        if (id < 0) {
            out.push_back(-1);
            continue;
        }
        const auto found = field.tokens.find(TokenKey(id, occurrences[id]++));
        out.push_back(found == field.tokens.end() ? -1 : found->second);
    }
    std::sort(out.begin(), out.end(), [&](qint32 a, qint32 b) {
        if (a < 0 || b < 0)
            return a < 0 && b >= 0;
        return field.rank[size_t(a)] < field.rank[size_t(b)];
    });
    return out;
}

void WordCandidates::collect(const std::vector<QString>& incoming, std::vector<Row>& out) const
{
    out.clear();
    for (size_t f = 0; f < std::min(incoming.size(), fields_.size()); ++f) {
        const Field& field = fields_[f];
        const std::vector<qint32> tokens = tokensOf(field, incoming[f]);
        const qsizetype looked = filedCount(qsizetype(tokens.size()));
        for (qsizetype k = 0; k < looked; ++k)
            if (const qint32 token = tokens[size_t(k)]; token >= 0)
                out.insert(out.end(), field.filed[size_t(token)].begin(),
                           field.filed[size_t(token)].end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace rw
