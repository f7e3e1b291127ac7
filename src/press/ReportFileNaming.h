// Where the report window's Create Report writes a PDF or Word report, as the Output File option
// (PDFL) says: named after the subject in the reports folder (1) or in the folder of the GEDCOM
// file (2), or named by the user in the save dialog, which starts in the reports folder (3). The
// text report and the web site keep their own names ("RTPS.txt", a folder per subject); the text
// report is written in the folder of the GEDCOM file, the site under the reports folder. The
// window asks before an earlier report of the same name is replaced.
#pragma once

#include <QString>

namespace rw {

struct ReportOptions;

struct ReportFilePlace {
    QString folder;
    QString baseName;     // the file's name without extension; empty: the program's own ("RTPS")
    QString extension;    // of the first file, without the dot; empty: no file of its own is named
    bool askPath = false; // the save dialog names the file, offered folder and baseName
};

// The place of the report file for the options' output choice. subjectFileName is the subject's
// name made a file name; reportsFolder the reports folder.
ReportFilePlace ChooseReportFilePlace(const ReportOptions& options, const QString& reportsFolder,
                                      const QString& subjectFileName);

// The place of the file the save dialog chose: its folder, and its name without the extension
// (added when missing) and without the first volume's "_v1", which the run adds itself.
ReportFilePlace ChosenReportFilePlace(const ReportOptions& options, const ReportFilePlace& offered,
                                      QString chosenPath);

// The report's first file at place, as the run names it ("_v1" when the volumes break).
QString FirstReportFile(const ReportOptions& options, const ReportFilePlace& place);

// True when the run would replace an earlier report: its first file, or with separate volume
// files any volume file of its name.
bool ReportFileExists(const ReportOptions& options, const ReportFilePlace& place);

} // namespace rw
