// Where the report engine keeps its settings, its shipped data and the user's report files.
// SetRTPSFileLocations decides the folders at each program's start (and again when the user
// changes the override folder in the report preferences) and creates the ones it needs. The
// standard layout follows the desktop's folders:
//   settings        $XDG_DATA_HOME/Rootpress (in host mode $XDG_DATA_HOME/Rootpress - BNQ)
//   shipped data    share/rootweave beside the programs, or CommonAppDataPath + "/Rootpress"
//   report files    the documents folder + "/Rootpress Reports", holding "Image Store/",
//                   "Custom Files/" and "Web Report Folders/"
// With the override switch on and an existing override folder, everything but the shipped data
// lives in that folder instead.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace rw {

class Registry;

// The folder of the user's report documents, under the documents folder or the override. A
// folder of the name that earlier versions gave it is used as it is where it exists and the
// present name does not.
inline constexpr char ReportsFolderName[] = "Rootpress Reports";
inline constexpr char EarlierReportsFolderName[] = "Vo Veruvuzuz Irizara";

// What the folder decision reads from the rest of the program.
struct DataFolderSettings {
    QString RTPSProgramFolder;       // the folder of the running program
    bool RTPSFolderOverride = false; // the registry value FolderOverride is 1
    QString RTPSFolderLocation;      // the registry value FolderLocation
    bool HostMode = false;           // started by the host program
    QString CommonAppDataPath;       // the editor's registry value; normally empty
};

// The override values from the report program's registry section ("Rootpress", "RTPS") and
// CommonAppDataPath from the editor's ("Rootweave", "RTWV"), both trimmed.
DataFolderSettings ReadDataFolderSettings(const Registry& registry, const QString& programFolder,
                                          bool hostMode);

// The report engine's folders. The three with a trailing "/" keep it, as their users append
// file names directly.
struct DataFolders {
    QString RTPSAppDataFolder; // settings "rtps.ini", report caches, branch selections
    QString HostModeFolder;    // host-mode settings "rtpsbnq.ini"; set in host mode only
    QString RTPSCommonFolder;  // shipped data: "Languages/Interface/", "HTML Templates/", ...
    QString RTPSUserFolder;    // the user's report folder
    QString ImageStoreFolder;  // converted and cached pictures (ends in "/")
    QString CustomFilesFolder; // descriptor files and introduction texts (ends in "/")
    QString WebReportsFolder;  // default parent of web report folders (ends in "/")

    // The folder of the report settings file.
    const QString& IniPath() const { return RTPSAppDataFolder; }
    // Each folder as "Name", path, in a fixed order, for listings.
    QList<QPair<QString, QString>> listing() const;
};

// Decides every folder for settings, creating the settings folder, the report folder, and in
// the override layout the image store and the web reports folder. Also renames an old
// "introduction.txt" of the custom files folder to "introduction_eng.txt". Folders that cannot
// be created are still named; the file operations on them report for themselves.
void SetRTPSFileLocations(DataFolders& folders, const DataFolderSettings& settings);
// The report engine's shipped data (RTPSCommonFolder), which SetRTPSFileLocations names; the
// programs that only read it (Scrivlet's interface language) ask for it alone.
QString SharedDataFolder(const DataFolderSettings& settings);

// The special folder of the given shell number (see platform/SpecialFolders.h) without a
// trailing "/"; for common application data (35) a non-empty commonAppDataPath stands instead.
QString GetSpecialfolder(int id, const QString& commonAppDataPath = {});

// The editor's folders. Standard layout (the desktop's folders):
//   settings        $XDG_DATA_HOME/Rootweave ("rtwv.ini", "rtwvimp.ini")
//   projects        the documents folder + "/My Genealogy Projects", one folder per project
//   shared data     CommonAppDataPath + "/Rootweave" when set, else the shipped data folder
// With the override switch on and an existing override folder, the settings go to its
// "Application Data" sub-folder and the projects into the override folder itself.
struct EditorFolderSettings {
    bool FolderOverrideOn = false; // the editor's registry value FolderOverride is 1
    QString FolderLocationPath;    // the editor's registry value FolderLocation
    QString CommonAppDataPath;     // the editor's registry value; normally empty
};

// The override values and CommonAppDataPath from the editor's registry section ("Rootweave",
// "RTWV"), trimmed.
EditorFolderSettings ReadEditorFolderSettings(const Registry& registry);
// Writes FolderOverride ("0" or "1") and then FolderLocation; false, with the registry's
// errorString(), when a value could not be written.
bool WriteEditorFolderOverride(Registry& registry, bool overrideOn, const QString& location);

struct EditorFolders {
    QString AppDataFolder;    // no trailing "/"
    QString ProjectsRoot;     // no trailing "/"
    QString CommonDataFolder; // its "Languages/Spell/" holds the spelling dictionaries
    QString TempFolderPath;   // with its trailing "/", or empty
};

// Whether SetRTWVFileLocations makes the folders it names: the editor does; a batch command that
// only reads the settings names them and creates nothing.
enum class FolderMaking { Create, NameOnly };

// Decides the editor's folders and creates the settings folder and the projects root. Folders
// that cannot be created are still named; the file operations on them report for themselves.
void SetRTWVFileLocations(EditorFolders& folders, const EditorFolderSettings& settings,
                          FolderMaking making = FolderMaking::Create);

// The system's temporary folder with a trailing "/"; empty when there is none to write to.
QString GetTempFolderPath();

// The picture caches of one project folder.
struct CacheFolders {
    QString ThumbnailFolder; // projectFolder + "Image Cache/Thumbnails"
    QString CutoutFolder;    // projectFolder + "Image Cache/Cutouts"
};

// Creates "Image Cache" in the project folder (which ends with "/") and in it the folder of
// each cache that is on, setting its member of folders; the member of a cache that is off
// keeps its value. Nothing happens without a project folder or with both caches off.
void CheckCacheFolders(CacheFolders& folders, const QString& projectFolder, bool cacheThumbnails,
                       bool cacheCutouts);

} // namespace rw
