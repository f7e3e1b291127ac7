/*
 * Builds an inverted index over the project texts once, then answers each incoming record with a
 * short list of rows worth scoring. The constructor numbers the words, turns each text into
 * tokens, ranks the tokens of a field by how many rows hold them and files each row under its
 * first few. collect translates an incoming record into the same tokens, gathers the rows filed
 * under its own first few, and keeps those with enough tokens in common. Both sides must use the
 * same ranking and the same filedCount, or pairs that could reach the score are lost. Lookups
 * leave the index unchanged.
 */
#include "merge/WordCandidates.h"

#include "merge/TextSimilarity.h"

#include <algorithm>

namespace rw {

namespace {

// The words of a text, or the text itself when it has none: then only an equal text scores.
QStringList WordsOf(const QString& text)
{
    QStringList words = SimilarityWords(text);
    // A text such as "..." becomes a single made-up word, so every text that is not empty yields
    // at least one token.
    if (words.isEmpty())
        words << QChar(0x01) + text;
    return words;
}

quint64 TokenKey(qint32 word, qint32 occurrence)
{
    // Word 3 at its second occurrence (1) gives 0x300000001. The casts to quint32 keep a sign bit
    // from spreading into the other half.
    return quint64(quint32(word)) << 32 | quint32(occurrence);
}

} // namespace

WordCandidates::WordCandidates(const std::vector<std::vector<QString>>& project,
                               const std::vector<char>& admitted, int least)
    : least_(least)
{
    // collect asks for this minimum once per gathered row and field, so lengths up to 1023 are
    // worked out beforehand.
    leastPaired_.resize(1024);
    for (size_t words = 0; words < leastPaired_.size(); ++words)
        leastPaired_[words] = std::max<qsizetype>(1, LeastPairedWords(qsizetype(words), least));
    size_t fieldCount = 0;
    for (const std::vector<QString>& texts : project)
        fieldCount = std::max(fieldCount, texts.size());
    fields_.resize(fieldCount);
    for (size_t row = 1; row < project.size(); ++row)
        if (const QString key = EqualKey(project[row]); admitted[row] && !key.isEmpty())
            equal_[key].push_back(Row(row));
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
                // A known word is put back with the number it has, and a new one takes the current
                // size of the table. The numbering is shared by all fields; tokens belong to one
                // field.
                const qint32 id = *words_.insert(word, words_.value(word, qint32(words_.size())));
                const quint64 key = TokenKey(id, occurrences[id]++);
                const auto [it, added] = field.tokens.emplace(key, qint32(holders.size()));
                if (added)
                    holders.push_back(0);
                // Occurrences make the tokens within one text distinct, so a text adds at most one
                // to each count and the count is of texts, not of uses.
                ++holders[size_t(it->second)];
                tokens[f][row].push_back(it->second);
            }
        }
        std::vector<qint32> order(holders.size());
        for (size_t t = 0; t < order.size(); ++t)
            order[t] = qint32(t);
        // Equal counts are settled by token number, which makes the order total.
        std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
            return holders[size_t(a)] != holders[size_t(b)]
                       ? holders[size_t(a)] < holders[size_t(b)]
                       : a < b;
        });
        // The inverse of order: counts {5, 1, 3} give order {1, 2, 0} and rank {2, 0, 1}.
        field.rank.resize(order.size());
        for (size_t k = 0; k < order.size(); ++k)
            field.rank[size_t(order[k])] = qint32(k);
        field.filed.resize(order.size());
        // Filing needs a second pass because the ranks are known only after every row is counted.
        // Rows are visited in ascending order, so each filed list is ascending too.
        for (size_t row = 1; row < project.size(); ++row) {
            std::vector<qint32>& mine = tokens[f][row];
            std::sort(mine.begin(), mine.end(), [&](qint32 a, qint32 b) {
                return field.rank[size_t(a)] < field.rank[size_t(b)];
            });
            const qsizetype filed = filedCount(qsizetype(mine.size()));
            for (qsizetype k = 0; k < filed; ++k)
                field.filed[size_t(mine[size_t(k)])].push_back(Row(row));
            std::sort(mine.begin(), mine.end());
            mine.shrink_to_fit();
        }
        // The tokens of a row lie from tokenStarts[row] up to tokenStarts[row + 1]; the extra last
        // entry closes the last row. A row not admitted gets an empty range.
        field.tokenStarts.assign(project.size() + 1, 0);
        for (size_t row = 1; row < project.size(); ++row) {
            field.tokenStarts[row] = qint32(field.rowTokens.size());
            field.rowTokens.insert(field.rowTokens.end(), tokens[f][row].begin(),
                                   tokens[f][row].end());
        }
        field.tokenStarts[project.size()] = qint32(field.rowTokens.size());
        // Swapping with an empty vector releases the memory, which clear() would keep, before the
        // next field is built.
        std::vector<std::vector<qint32>>().swap(tokens[f]);
    }
}

qint32 WordCandidates::wordId(const QString& word) const
{
    return words_.value(word, -1);
}

qsizetype WordCandidates::leastPaired(qsizetype words) const
{
    if (size_t(words) < leastPaired_.size())
        return leastPaired_[size_t(words)];
    return std::max<qsizetype>(1, LeastPairedWords(words, least_));
}

qsizetype WordCandidates::filedCount(qsizetype count) const
{
    // With a least score of 50, a raw score of 78 is needed (78 x 78 / 120 = 50), so 8 of 10 words
    // must pair and 10 - 8 + 1 = 3 are filed. A text that pairs 8 can miss only two of those
    // three. No tokens give 0.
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
            // Unknown words stay in the list because they count towards the text's length. If 3 of
            // 10 words are unknown and 8 must pair, the three looked-up places are all -1 and
            // nothing is gathered, rightly so.
            out.push_back(-1);
            continue;
        }
        const auto found = field.tokens.find(TokenKey(id, occurrences[id]++));
        out.push_back(found == field.tokens.end() ? -1 : found->second);
    }
    // No project text holds an unknown word, so it ranks as rarer than any token. Testing for it
    // first also keeps -1 from being used as an index into rank.
    std::sort(out.begin(), out.end(), [&](qint32 a, qint32 b) {
        if (a < 0 || b < 0)
            return a < 0 && b >= 0;
        return field.rank[size_t(a)] < field.rank[size_t(b)];
    });
    return out;
}

QString WordCandidates::EqualKey(const std::vector<QString>& texts)
{
    QString key;
    bool words = false;
    for (const QString& text : texts) {
        const QStringList list = SimilarityWords(text);
        words = words || !list.isEmpty();
        // The separator after each field keeps {"a b", ""} apart from {"a", "b"}.
        key += list.join(u' ') + QChar(0x1F);
    }
    return words ? key : QString();
}

void WordCandidates::collect(const std::vector<QString>& incoming, qint32 equalRank, Row first,
                             std::vector<Row>& out) const
{
    out.clear();
    if (first > 0)
        out.push_back(first);
    // Equal texts: from the incoming record's place among its equals, at the end those left.
    if (const auto equal = equal_.constFind(EqualKey(incoming)); equal != equal_.constEnd()) {
        const std::vector<Row>& rows = *equal;
        const qsizetype room = MostScored - qsizetype(out.size());
        // With 250 equal rows and room for 100, rank 40 takes rows 40 to 139 of the list, and rank
        // 200 is held back to 150 so that the last 100 are taken.
        const qsizetype from =
            std::clamp<qsizetype>(equalRank, 0, std::max<qsizetype>(0, rows.size() - room));
        const qsizetype to = std::min<qsizetype>(rows.size(), from + room);
        out.insert(out.end(), rows.begin() + from, rows.begin() + to);
    }
    // The records under each looked-up word, rarest first, as far as eight times the room goes.
    const qsizetype gathering = 8 * MostScored;
    thread_local std::vector<Row> gathered;
    gathered.clear();
    std::vector<std::vector<qint32>> mine(std::min(incoming.size(), fields_.size()));
    for (size_t f = 0; f < mine.size(); ++f) {
        const Field& field = fields_[f];
        mine[f] = tokensOf(field, incoming[f]);
        const qsizetype looked = filedCount(qsizetype(mine[f].size()));
        // The limit of 800 counts repeats and runs across the fields, so a field that uses it up
        // leaves no lookups to the later ones.
        for (qsizetype k = 0; k < looked && qsizetype(gathered.size()) < gathering; ++k) {
            const qint32 token = mine[f][size_t(k)];
            if (token < 0)
                continue;
            const std::vector<Row>& filed = field.filed[size_t(token)];
            const qsizetype take =
                std::min<qsizetype>(filed.size(), gathering - qsizetype(gathered.size()));
            gathered.insert(gathered.end(), filed.begin(), filed.begin() + take);
        }
    }
    // A row can be gathered under several tokens and in several fields; from here on it stands
    // once.
    std::sort(gathered.begin(), gathered.end());
    gathered.erase(std::unique(gathered.begin(), gathered.end()), gathered.end());
    // Each record by the share of the longer text's words the two have in common, the most the
    // similarity can be; a record that shares too few in every field is no candidate. The
    // incoming tokens are marked, and each record's tokens counted against the marks.
    thread_local std::vector<qint32> best; // of each gathered record
    best.assign(gathered.size(), -1);
    for (size_t f = 0; f < mine.size(); ++f) {
        if (mine[f].empty())
            continue;
        // The incoming tokens marked with a stamp of their own, which no earlier marking used.
        const Field& field = fields_[f];
        thread_local std::vector<quint32> marks; // by token
        thread_local quint32 stamp = 0;
        // Token numbers of different fields overlap in marks, and a new stamp voids the earlier
        // marks without clearing them. When the counter wraps to 0, the value of unused entries,
        // old stamps could match again, so all are wiped.
        if (++stamp == 0) {
            std::fill(marks.begin(), marks.end(), 0);
            stamp = 1;
        }
        if (marks.size() < field.rank.size())
            marks.resize(field.rank.size(), 0);
        for (const qint32 token : mine[f])
            if (token >= 0)
                marks[size_t(token)] = stamp;
        const qsizetype count = qsizetype(mine[f].size());
        // The records lie anywhere in the project: their words are asked for a few ahead.
        constexpr size_t Ahead = 8;
        for (size_t k = 0; k < std::min(Ahead, gathered.size()); ++k)
            __builtin_prefetch(&field.tokenStarts[size_t(gathered[k])]);
        for (size_t k = 0; k < gathered.size(); ++k) {
            // The prefetches are hints and do not affect the result: the offsets are asked for
            // eight rows ahead, the tokens four ahead, once their offset is likely to have
            // arrived.
            if (k + Ahead < gathered.size()) {
                __builtin_prefetch(&field.tokenStarts[size_t(gathered[k + Ahead])]);
                __builtin_prefetch(field.rowTokens.data() +
                                   field.tokenStarts[size_t(gathered[k + Ahead / 2])]);
            }
            const auto begin = field.rowTokens.begin() + field.tokenStarts[size_t(gathered[k])];
            const auto end = field.rowTokens.begin() + field.tokenStarts[size_t(gathered[k]) + 1];
            if (begin == end)
                continue;
            qsizetype common = 0;
            for (auto it = begin; it != end; ++it)
                common += marks[size_t(*it)] == stamp;
            const qsizetype longer = std::max<qsizetype>(count, end - begin);
            // With a least score of 50 and texts of 10 and 12 words, 10 must be common: 9 are
            // passed over, 10 give 10 x 1000 / 12 = 833. Word order is ignored here, so the real
            // score may be lower.
            if (common >= leastPaired(longer))
                best[k] = std::max(best[k], qint32(common * 1000 / longer));
        }
    }
    thread_local std::vector<std::pair<qint32, Row>> shared; // (-share in thousandths, row)
    shared.clear();
    for (size_t k = 0; k < gathered.size(); ++k)
        if (best[k] >= 0)
            shared.emplace_back(-best[k], gathered[k]);
    // `first` may also be among the equal rows; removing the repeat frees its place for a shared
    // row.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    const size_t known = out.size();
    // Shares are negated, so the ascending sort puts the largest first and the lower row first
    // among equals.
    std::sort(shared.begin(), shared.end());
    for (const auto& [share, row] : shared) {
        if (qsizetype(out.size()) >= MostScored)
            break;
        // Only the first `known` entries are sorted, so the search must stop there; the rows of
        // shared are already distinct among themselves.
        if (!std::binary_search(out.begin(), out.begin() + qsizetype(known), row))
            out.push_back(row);
    }
    std::sort(out.begin(), out.end());
}

} // namespace rw
