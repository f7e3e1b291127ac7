/*
 * Derives the names of the files kept beside a project file by pure string work, touching no disk,
 * collects custom event types without duplicates, and turns row counts into progress bar
 * percentages.
 */
#include "store/ProjectFiles.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

QString withLastLetter(const QString& file, QChar letter)
{
    // An empty name stays empty; otherwise the letter alone would come back as a file name.
    if (file.isEmpty())
        return file;
    return file.chopped(1) + letter;
}

// The text before the last ".", the whole text when there is none.
QString stripExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

// Rounds halves to the even number, as the progress scale has it.
qint64 roundEven(double value)
{
    // nearbyint follows the current rounding mode, by default halves to even: 0.5 gives 0, 1.5 and
    // 2.5 give 2.
    return qint64(std::nearbyint(value));
}

} // namespace

RowProgress::RowProgress(const ProjectProgress& progress, bool quiet, qint64 total)
    : progress_(progress), quiet_(quiet)
{
    // At least 1, since rowDone divides by it. A total of 1,000,000 gives unit 10,000 and step
    // 100; below about 5,000 the step is 0, so the mark stays 0 and the bar is set on every call
    // with rows above 0.
    unit_ = std::max<qint64>(1, roundEven(double(total) / 100.0));
    step_ = roundEven(double(unit_) / 100.0);
    mark_ = step_;
}

void RowProgress::rowDone(qint64 rows)
{
    if (rows <= mark_ || quiet_)
        return;
    const qint64 percent = roundEven(double(rows) / double(unit_));
    // A unit rounded down can overshoot: with total 250 the unit is 2, and row 202 would show 101.
    if (percent <= 100)
        progress_.setBar(int(percent));
    mark_ += step_;
}

void CustomEventTypes::AddIndiCustomEvent(const QString& name, bool attribute)
{
    // The comparison is case-sensitive, and one name can stand twice, as event and as attribute.
    for (const IndiType& t : IndiCustomEvents) {
        if (t.name == name && t.attribute == attribute)
            return;
    }
    IndiCustomEvents.push_back({name, attribute});
}

void CustomEventTypes::AddFamCustomEvent(const QString& name)
{
    for (const QString& t : FamCustomEvents) {
        if (t == name)
            return;
    }
    FamCustomEvents.push_back(name);
}

QString MergeDatasetFile(const QString& projectFile)
{
    return withLastLetter(projectFile, u'm');
}

QString MergeComparisonFile(const QString& projectFile)
{
    return withLastLetter(projectFile, u'x');
}

QString MergeHistoryFile(const QString& projectFile)
{
    return withLastLetter(projectFile, u'd');
}

QString LastGoodCopyFile(const QString& projectFile)
{
    return projectFile + QStringLiteral(".lgv");
}

QString DamagedCopyFile(const QString& projectFile)
{
    return projectFile + QStringLiteral(".err");
}

QString ViewStateFile(const QString& projectFile)
{
    // The recovery copy keeps its own view state, so a recovery save leaves ".init" alone.
    const bool recovery = projectFile.endsWith(QLatin1StringView(".rtwvrec"), Qt::CaseSensitive);
    // For "a.rtwvrec" this gives "a.initrec", the name RecoverySetFiles lists; keep the two in
    // step.
    return stripExt(projectFile) +
           (recovery ? QStringLiteral(".initrec") : QStringLiteral(".init"));
}

QStringList RecoverySetFiles(const ProjectState& state)
{
    const QString stem = stripExt(state.ProjectFile);
    // The folder already ends in "/", so the names are joined directly.
    return {stem + QStringLiteral(".rtwvrec"), stem + QStringLiteral(".initrec"),
            state.ProjectFolder + QStringLiteral("bookmark.txtrec"),
            state.ProjectFolder + QStringLiteral("todo.txtrec")};
}

} // namespace rw
