// The report window's long steps as jobs of the report session: the model of a GEDCOM file
// (through the report cache), the analysis around a subject, a report into a folder.
#pragma once

#include "press/ReportSession.h"
#include "press/ReportWork.h"

namespace rw {

class PressWork : public ReportWork {
public:
    PressWork() = default;

    ReportSession& session() { return session_; }
    ReportOptions& options() override { return session_.options(); }
    LoadedData load(const QString& gedcomFile, bool fullLoad,
                    const WorkProgress& progress) override;
    std::vector<SubjectEntry> subjects() override;
    AnalysisSummary analyse(const QString& subjectId, const WorkProgress& progress) override;
    BranchLatches latches() override;
    SizeEstimateInput sizeCounts() override;
    CreateOutcome create(const QString& outputFolder, const WorkProgress& progress) override;

private:
    ReportSession session_;
    QString languageLoaded_;
};

} // namespace rw
