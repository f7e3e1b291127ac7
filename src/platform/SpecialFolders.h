// The desktop's special folders, in place of the Windows shell folders the suite was written
// against, and the folder of the data shipped with the programs.
#pragma once

#include <QString>

namespace rw {

// The shell's special-folder numbers that the programs ask for.
enum SpecialFolderId : int {
    DocumentsFolderId = 5,      // the user's documents (XDG_DOCUMENTS_DIR)
    FontsFolderId = 20,         // the user's fonts (~/.local/share/fonts)
    AppDataFolderId = 26,       // per-user application data (XDG_DATA_HOME)
    CommonAppDataFolderId = 35, // data shared by every user (the first system data folder)
    ProgramFilesFolderId = 38,  // the installation prefix of the running program
};

// The folder's path without a trailing "/", or the empty text for a number we do not know.
QString SpecialFolderPath(int id);

// The data shipped with the programs (language files, descriptor files, samples): "share/rootweave"
// beside the binary's folder when installed, else the source tree's data/ folder.
QString ShippedDataFolder();

} // namespace rw
