// The report window's long steps as jobs of the report session: the model of a GEDCOM file
// (through the report cache), the analysis around a subject, a report into a folder.
#pragma once

#include "output/OutputTarget.h"
#include "press/ReportSession.h"
#include "press/ReportWork.h"

#include <functional>
#include <memory>

namespace rw {

class PressWork : public ReportWork {
public:
    // The page target that prints on the named printer (empty: the desktop's default one).
    using PrinterMaker = std::function<std::unique_ptr<OutputTarget>(const QString& printer)>;

    // Without a printer maker a printed report is refused in words.
    explicit PressWork(PrinterMaker printer = {}) : printer_(std::move(printer)) {}

    ReportSession& session() { return session_; }
    ReportOptions& options() override { return session_.options(); }
    LoadedData load(const QString& gedcomFile, bool fullLoad, const QString& admittedSubject,
                    const WorkProgress& progress) override;
    std::vector<SubjectEntry> subjects() override;
    AnalysisSummary analyse(const QString& subjectId, const WorkProgress& progress) override;
    BranchLatches latches() override;
    std::vector<BranchEntry> branches(BranchClass kind) override;
    qint32 subjectPerson() override;
    QString subjectFileName() override;
    QString branchSelectionFile(const QString& subjectId) override;
    QStringList descriptorItems(qint16 sectionCode) override;
    QString upperCase(const QString& text) override;
    QString reportPhrase(int number) override;
    SizeEstimateInput sizeCounts() override;
    CreateOutcome create(const QString& outputFolder, const QString& baseName,
                         const WorkProgress& progress) override;
    void imageStore(ImageStoreCommand command, const WorkProgress& progress) override;
    QString imageStoreFolder() override;
    bool resetSectionFile() override;

private:
    // The phrases of the options' report language, loaded when it changed. Throws
    // SessionFailure.
    void loadReportLanguage();
    const ReportPhrases& phrases();
    // A person's life span as the subject lists show it ("1900-1980"); empty when withheld.
    QString lifeSpan(qint32 person);
    // The subject's name as the window's caption shows it: the name report text gives the
    // subject, without link marks.
    QString captionName(qint32 person);

    PrinterMaker printer_;
    ReportSession session_;
    QString languageLoaded_;
};

} // namespace rw
