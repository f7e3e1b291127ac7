/*
 * Holds the per-kind match rows and project marks of a merge, turns scores into match and confirm
 * flags, writes candidate lists as text and reads the option lines. The per-kind arrays are
 * indexed through KindIndex, so tables, marks and tags share one order. Entry 0 of a match table
 * is a placeholder, which the row walks skip by starting at 1. Done closes a row: neither the lock
 * clearing nor the flag derivation touches it afterwards.
 */
#include "merge/MergeTables.h"

#include <QStringList>

#include <algorithm>

namespace rw {

// The enum codes have gaps (Note is 6, Subm is 24), so they cannot index the six-element arrays
// themselves. The order here must stay that of MergeKinds and of the tag array in KindTag.
int KindIndex(MergeKind kind)
{
    switch (kind) {
    case MergeKind::Indi:
        return 0;
    case MergeKind::Fam:
        return 1;
    case MergeKind::Note:
        return 2;
    case MergeKind::Source:
        return 3;
    case MergeKind::Repo:
        return 4;
    case MergeKind::Subm:
        return 5;
    }
    return 0;
}

QString KindTag(MergeKind kind)
{
    static const char* const tags[] = {"INDI", "FAM", "NOTE", "SOUR", "REPO", "SUBM"};
    return QString::fromLatin1(tags[KindIndex(kind)]);
}

// The nth identifier belongs to the nth score of CandidateScoresText, because both walk the vector
// in order; neither may skip a candidate. An empty list gives an empty text.
QString CandidateIdsText(const std::vector<Candidate>& candidates,
                         const std::function<QStringView(Row)>& idOf)
{
    QString out;
    for (const Candidate& c : candidates) {
        out += CandidateSep;
        out += idOf(c.row);
    }
    return out;
}

QString CandidateScoresText(MergeKind kind, const std::vector<Candidate>& candidates)
{
    const bool signPosition = HasYears(kind);
    QString out;
    for (const Candidate& c : candidates) {
        out += CandidateSep;
        if (signPosition && c.score >= 0)
            out += u' ';
        out += QString::number(c.score);
    }
    return out;
}

void MatchTables::resize(MergeKind kind, Row count)
{
    // A count of 3 makes four entries, 0 to 3. References to the old rows must not be kept across
    // this call.
    rows(kind).assign(size_t(count) + 1, MatchRow{});
}

bool MatchTables::MergeIsFinished() const
{
    return rowsLeft() == 0;
}

qint32 MatchTables::rowsLeft() const
{
    // Entry 0 keeps its default Done of 0, so counting it would stop a merge from ever being
    // finished.
    qint32 left = 0;
    for (const auto& table : tables_)
        for (size_t r = 1; r < table.size(); ++r)
            left += table[r].Done == 0;
    return left;
}

void MatchTables::ClearMergeLocks()
{
    for (auto& table : tables_)
        for (size_t r = 1; r < table.size(); ++r)
            if (table[r].Done == 0) {
                table[r].LockFlag = 0;
                table[r].LockRef.clear();
            }
}

void MatchTables::DeriveGridFlags(bool keepChosen)
{
    for (auto& table : tables_)
        for (size_t r = 1; r < table.size(); ++r) {
            MatchRow& row = table[r];
            if (row.Done != 0 || (keepChosen && row.ChoiceMark != NoValue))
                continue;
            // A row without a project record is judged as score 0, whatever ShownScore still
            // holds.
            const int score = row.ProjectRow > 0 ? row.ShownScore : 0;
            if (score == 100)
                row.MatchFlag = row.ConfirmFlag = 1;
            // The tests overlap: 0 rejects and confirms, 25 only rejects, and 40 to 99 leave both
            // flags as they were.
            if (score < 40)
                row.MatchFlag = -1;
            if (score == 0)
                row.ConfirmFlag = 1;
        }
}

// Grows the column on demand with zeros: row 5 in an empty column makes six entries. Growth can
// move the column, so a returned reference must not outlive the next call for the same column. The
// row must not be negative.
qint32& ProjectMarks::at(Columns& c, MergeKind kind, Row row)
{
    std::vector<qint32>& column = c[size_t(KindIndex(kind))];
    if (size_t(row) >= column.size())
        column.resize(size_t(row) + 1);
    return column[size_t(row)];
}

qint32 ProjectMarks::get(const Columns& c, MergeKind kind, Row row)
{
    const std::vector<qint32>& column = c[size_t(KindIndex(kind))];
    // A row beyond the column reads as 0 without growing it, which is why the clear methods can
    // simply empty the columns.
    return row >= 0 && size_t(row) < column.size() ? column[size_t(row)] : 0;
}

void ProjectMarks::clearHits()
{
    for (auto& column : hits_)
        column.clear();
}

void ProjectMarks::clearMerged(MergeKind kind)
{
    merged_[size_t(KindIndex(kind))].clear();
}

bool ReadMergeOptions(const QString& text, MergeOptions& options, QString& error)
{
    int lineNumber = 0;
    for (QString line : text.split(u'\n')) {
        ++lineNumber;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Refuses both a missing equals sign (-1) and an empty key (0).
        bool ok = eq > 0;
        // The key keeps its equals sign, so "MeTO=4" splits into "MeTO=" and 4.
        const QString key = line.left(eq + 1);
        const int value = ok ? line.mid(eq + 1).trimmed().toInt(&ok) : 0;
        if (!ok) {
            error = QStringLiteral("line %1 is not KEY=number: %2").arg(lineNumber).arg(line);
            return false;
        }
        if (key == u"MeSO=")
            options.phonetic = value == 1;
        else if (key == u"MeAR=")
            options.ignoreAccents = value == 1;
        else if (key == u"MeSR=")
            options.pathFilter = value == 1;
        else if (key == u"MeTO=") {
            // Index 13 gives the highest threshold, 15 + 5 x 13 = 80.
            if (value < 0 || value > 13) {
                error = QStringLiteral("line %1: MeTO= takes 0 to 13 (thresholds 15 to 80)")
                            .arg(lineNumber);
                return false;
            }
            options.thresholdIndex = qint16(value);
        } else if (key == u"MePR=")
            options.privateAsRecords = value == 1;
        else if (key == u"MeNP=")
            options.noUpdatePerfect = value == 1;
        else if (key == u"MeXA=")
            options.xrefAssist = value == 1;
        else if (key == u"MeRA=")
            options.rinAssist = value == 1;
        else if (key == u"MeTH=") {
            if (value < 0 || value > 256) {
                error = QStringLiteral("line %1: MeTH= takes 0 (one for each processor) "
                                       "to 256 worker threads")
                            .arg(lineNumber);
                return false;
            }
            options.threads = value;
        }
    }
    return true;
}

} // namespace rw
