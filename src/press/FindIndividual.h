// The Find Individual dialog's search: the words of the search text looked for in the subject
// table's entries, lower-cased, in table order. A row matches when it holds every word ("All of
// the above") or any ("Any of the above"); no words match every row. More than MaxFindResults
// hits make no list.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

class SelectionTable;

inline constexpr qsizetype MaxFindResults = 10000;

// The words of a search text: trimmed, split at blanks, each lower-cased; no empty words.
QStringList FindWords(const QString& text);

struct FindOutcome {
    enum Kind { Found, NothingFound, TooMany };
    Kind kind = NothingFound;
    std::vector<qsizetype> rows; // the hits in table order (Found only)
};

FindOutcome FindIndividuals(const SelectionTable& table, const QString& text, bool anyWord,
                            qsizetype limit = MaxFindResults);

// The text of the last search with hits, replayed when the dialog opens again; kept for the
// program's run by whoever opens the dialog.
struct FindMemory {
    QString LastFindText;
    // Records a search: its text when it had hits, nothing otherwise.
    void searched(const QString& text, const FindOutcome& outcome)
    {
        LastFindText = outcome.kind == FindOutcome::Found ? text : QString();
    }
};

} // namespace rw
