// ReportTargets: how a report run gets the target that writes a file of its output. The run
// says which file and what the document shows of the report; the program around the run, which
// links the back ends, makes the target (press/FileTargets.h). A web site is the run's own: its
// pages are laid out by the run's web section code.
#pragma once

#include "report/options/ReportFormat.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace rw {

class OutputTarget;
class RunContext;
struct OutputSettings;

// One file of a report's output.
struct TargetOrder {
    ReportFormat format = ReportFormat::Text;
    QString path;  // the file, named by the run: no question, no save dialog
    QString title; // the subject's full name, which a PDF and a Word document carry
    qint32 volume = 1;
    bool volumesActive = false;
    bool separateVolumeFiles = false;
    bool centralEuropean = false; // single-byte text in the Central European code page
};

class ReportTargets {
public:
    virtual ~ReportTargets() = default;
    // The target that writes order's file, begun where its format begins on making (PDF);
    // nullptr when it cannot be, with error set unless the failure was reported.
    virtual std::unique_ptr<OutputTarget> make(RunContext& run, const OutputSettings& settings,
                                               const TargetOrder& order, QString& error) = 0;
};

} // namespace rw
