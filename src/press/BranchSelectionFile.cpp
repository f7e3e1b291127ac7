/*
 * Loads and saves a report's three branch lists through BranchSelections, and turns a ProgramError
 * into false with an optional message. Groups fixes what each index means for reading and writing
 * alike: 0 indirect, 1 associated, 2 unconnected. ReportBranchSelectionPath() gives the path that
 * the other two functions can work on.
 */
#include "press/BranchSelectionFile.h"

#include "core/BranchSelection.h"
#include "core/ProgramError.h"

#include <QFileInfo>

namespace rw {

namespace {

// The lists are kept whatever the branches of the present analysis: the subject's latch alone.
BranchLatches NoBranches()
{
    BranchLatches latches;
    latches.latches.resize(1);
    return latches;
}

constexpr BranchGroup Groups[] = {BranchGroup::Indirect, BranchGroup::Associated,
                                  BranchGroup::Unconnected};

} // namespace

QString ReportBranchSelectionPath(const QString& folder, const QString& dataFile,
                                  const QString& subjectId)
{
    // Only the file's own name is searched for the dot: "/a.b/tree" gives an empty path, while
    // "/a.b/tree.x" goes on.
    if (subjectId.isEmpty() || !QFileInfo(dataFile).fileName().contains(u'.'))
        return QString();
    return BranchSelectionPath(folder, dataFile, Program::Rootpress, subjectId);
}

bool ReadBranchSelectionFile(const QString& path, std::array<QString, 3>& lists, QString* error)
{
    BranchSelections selections;
    try {
        selections.LoadBranchSelects(path, NoBranches());
    } catch (const ProgramError& e) {
        if (error)
            *error = e.description();
        // The lists are emptied on failure, so that a caller does not go on with what they held
        // before the call.
        lists = {};
        return false;
    }
    for (size_t i = 0; i < 3; ++i)
        lists[i] = selections.list(Groups[i]);
    return true;
}

bool WriteBranchSelectionFile(const QString& path, const std::array<QString, 3>& lists,
                              QString* error)
{
    BranchSelections selections;
    for (size_t i = 0; i < 3; ++i)
        selections.setList(Groups[i], lists[i]);
    try {
        // UTF-8, so that every record id is kept as it stands.
        selections.SaveBranchSelects(path, NoBranches(), CodePage(), TextEncoding::Utf8);
    } catch (const ProgramError& e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}

} // namespace rw
