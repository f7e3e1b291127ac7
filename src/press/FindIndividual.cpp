/*
 * Goes through the subject table once, row by row, and collects the rows whose text holds the
 * search words. FindWords lower-cases the words up front, so they can be compared directly with
 * the table's lower-cased entries.
 */
#include "press/FindIndividual.h"

#include "press/SubjectTable.h"

namespace rw {

QStringList FindWords(const QString& text)
{
    QStringList words;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts))
        words << part.toLower();
    return words;
}

FindOutcome FindIndividuals(const SelectionTable& table, const QString& text, bool anyWord,
                            qsizetype limit)
{
    const QStringList words = FindWords(text);
    FindOutcome out;
    for (qsizetype row = 0; row < table.count(); ++row) {
        const QStringView entry = table.lowerEntryText(row);
        // "All" starts from true and one absent word refutes it; "any" starts from false and one
        // hit proves it.
        bool match = !anyWord || words.isEmpty();
        for (const QString& word : words) {
            // Words match inside longer ones: "ann" is found in "hannah".
            const bool holds = entry.contains(word);
            if (anyWord && holds) {
                match = true;
                break;
            }
            if (!anyWord && !holds) {
                match = false;
                break;
            }
        }
        if (!match)
            continue;
        out.rows.push_back(row);
        // Exactly limit hits still make a list; the next one discards it.
        if (qsizetype(out.rows.size()) > limit) {
            out.rows.clear();
            out.kind = FindOutcome::TooMany;
            return out;
        }
    }
    out.kind = out.rows.empty() ? FindOutcome::NothingFound : FindOutcome::Found;
    return out;
}

} // namespace rw
