// FileTargets: the targets of a report run's files, the one place that makes them: the plain
// text file, the PDF on the back end the settings choose, the Word document, and the printed
// report through the printer's own maker, which only a program with the widgets can give.
#pragma once

#include "report/run/ReportTargets.h"

#include <functional>

namespace rw {

// The printer's page target, which prints into the PDF file at the path.
using PrinterTargetMaker = std::function<std::unique_ptr<OutputTarget>(const QString& path)>;

class FileTargets : public ReportTargets {
public:
    explicit FileTargets(PrinterTargetMaker printer = {}) : printer_(std::move(printer)) {}

    std::unique_ptr<OutputTarget> make(RunContext& run, const OutputSettings& settings,
                                       const TargetOrder& order, QString& error) override;

private:
    PrinterTargetMaker printer_;
};

} // namespace rw
