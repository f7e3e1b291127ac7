// BranchWords: how a member of a tree section is related to the section's root, in the words of
// a report language ("second cousin once removed of John Smith"), for the Analysis window's
// tooltip and the branches command. The path letters of the analysis are named by the report
// engine's relationship naming, so the words are those of the reports; Swedish, Finnish and
// Danish name the branch path by their own words too. The subject, and the roots of associates
// and unconnected sections, are told in the interface language.
#pragma once

#include "store/Records.h"

#include <QString>

#include <memory>

namespace rw {

class BranchAnalysis;
class DisplayContext;
class ReportPhrases;
struct ReportOptions;

class BranchWords {
public:
    // phrases: the loaded phrase table of the language of the words.
    BranchWords(const BranchAnalysis& analysis, DisplayContext& d, const ReportPhrases& phrases,
                const ReportOptions& options);
    ~BranchWords();

    // The relationship of person to the root of its section, with the root's name; section is
    // the section's place in the window's list (it tells associates from unconnected roots).
    // Empty for row 0, an unplaced person, or after an error.
    QString RTWVDescRel(Row person, qint32 section) const;

    // Both persons have a birth family and the two differ.
    bool BranchHalfRelated(Row first, Row second) const;

private:
    struct Engine;
    QString describe(Row person, qint32 section) const;
    QString joinName(QString words, Row head, bool possessive, bool female) const;

    const BranchAnalysis& analysis_;
    DisplayContext& d_;
    const ReportPhrases& phrases_;
    std::unique_ptr<Engine> engine_;
};

} // namespace rw
