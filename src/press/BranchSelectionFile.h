// The branch choice of a data file and subject as the report program keeps it: the three
// groups' saved selections in the ".secsel" file of the settings folder.
#pragma once

#include <QString>

#include <array>

namespace rw {

// The file's path; empty when the data file's name has no extension. The subject's id is
// written so that the path cannot leave the folder.
QString ReportBranchSelectionPath(const QString& folder, const QString& dataFile,
                                  const QString& subjectId);

// The indirect, associated and unconnected selections (empty lists when there is no file). The
// file is written in UTF-8 with a byte-order mark and read in ANSI, UTF-8 or UTF-16.
// False, with the reason, when the file exists but cannot be read or cannot be written.
bool ReadBranchSelectionFile(const QString& path, std::array<QString, 3>& lists,
                             QString* error = nullptr);
bool WriteBranchSelectionFile(const QString& path, const std::array<QString, 3>& lists,
                              QString* error = nullptr);

} // namespace rw
