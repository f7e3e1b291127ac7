// Branch selections: which branches of the three groups that join the subject's family through
// marriages (indirect relations, associated and unconnected branches) the user keeps in the
// report. The choice is remembered per data file and subject in a ".secsel" file of three lines
// in the ANSI code page, ended by CR LF:
//   INDIRECT:<list>   ASSOCIATED:<list>   UNCONNECTED:<list>
// where a list is empty or holds the latch persons' identifiers, each preceded by Chr(7), with
// one closing Chr(7): "\x07I12\x07I40\x07".
#pragma once

#include "core/RunContext.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

#include <QString>

#include <array>
#include <vector>

namespace rw {

enum class BranchGroup { Indirect = 0, Associated = 1, Unconnected = 2 };

// The latches of a completed analysis as the selection needs them. Latch 1 is the subject's own
// line and belongs to no group; the indirect group is latches 2 to lastIndirectLatch, the
// associated group up to lastAssociatedLatch, the unconnected group the rest.
struct BranchLatches {
    struct Latch {
        QString personId;      // the record identifier of the latch person ("I123")
        bool withheld = false; // kept out of the report for privacy: never counts as listed
    };
    std::vector<Latch> latches; // latches[0] is latch 1
    int lastIndirectLatch = 1;
    int lastAssociatedLatch = 1;
};

// The three lists (IndirectSelList, AssociatedSelList, UnconnectedSelList) and their states
// (IndirectSelState, ...), by group. What a group's state says:
//   0  the group's list is empty: every branch takes part;
//   1  some branch of the group is not listed: only listed branches take part;
//   2  every branch of the group is listed (also when the group has no branches).
class BranchSelections {
public:
    const QString& list(BranchGroup group) const { return lists_[index(group)]; }
    void setList(BranchGroup group, const QString& list) { lists_[index(group)] = list; }
    int state(BranchGroup group) const { return states_[index(group)]; }

    // Reads the file at path (lists empty and states 0 when there is none) and works out the
    // states. Throws ProgramError when the file exists but cannot be read.
    void LoadBranchSelects(const QString& path, const BranchLatches& latches,
                           const CodePage& ansi = CodePage());
    // Writes the three lists to path, replacing the old file only once the new one is
    // complete, and works out the states: in the ANSI code page, or in encoding (with its
    // byte-order mark). Throws ProgramError when it cannot be written.
    void SaveBranchSelects(const QString& path, const BranchLatches& latches,
                           const CodePage& ansi = CodePage(),
                           TextEncoding encoding = TextEncoding::Ansi);
    void CheckSelHits(const BranchLatches& latches);

private:
    static int index(BranchGroup group) { return static_cast<int>(group); }

    std::array<QString, 3> lists_;
    std::array<int, 3> states_{0, 0, 0};
};

// The file of the branch selections for the data file being reported and the subject:
// folder + "/" + the data file's base name + "_B_" (the editor) or "_R_" (the report program)
// + the subject's identifier + ".secsel". The identifier comes from the data, so any character
// but letters, digits, "_" and "-" is written as "%" and its hexadecimal UTF-8 bytes ("I/1"
// gives "I%2F1"); the path can never leave folder. Throws ProgramError for a data file name
// without ".".
QString BranchSelectionPath(const QString& folder, const QString& dataFile, Program program,
                            const QString& subjectId);

} // namespace rw
