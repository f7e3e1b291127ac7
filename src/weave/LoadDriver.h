// LoadDriver: the one way the editor brings data into its project slot: opening a project (the
// open command, start-up, a restored backup), importing a GEDCOM file into a new project, and
// the project rebuild (reading back the project's own GEDCOM export). It locks the main window,
// empties the editor, chooses between the project loader and the GEDCOM reader, offers the
// recovery copy of an interrupted run, and afterwards has the window rebuilt from the loaded
// project, or left empty when the load failed.
//
// A project file that does not hold the project format is read as GEDCOM only when it holds
// GEDCOM text itself; an empty or damaged one is reported, with the offer of its last good
// copy, and never replaced by another file.
#pragma once

#include "core/Notice.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "store/CompanionFiles.h"
#include "store/ProjectFiles.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace rw {

class GedcomParserHooks;

// What a load leaves for the main window to show.
struct LoadedProject {
    bool ProjectFormatLoaded = false; // read by the project loader, not as GEDCOM
    bool RebuildActive = false;
};

// The main window as the load driver drives it. Progress goes through the ProjectProgress of
// the ProjectFiles (project loads, GEDCOM reads, the indexing step, its unloading); questions and
// messages through the run's Shell.
class LoadWindow {
public:
    virtual ~LoadWindow() = default;
    // Before anything is read: the family view's state reset, the hourglass pointer, the
    // caption "Rootweave 2012", the status box cleared, menus, tool bar and record buttons
    // disabled, empty panels, and the family view shown first when the settings ask for it.
    virtual void lockForLoad() {}
    // The window's part of emptying the editor: lists, visit stacks, caches and panels.
    virtual void resetMain() {}
    virtual void refresh() {}
    virtual void statusError(const QString& text) { (void)text; }
    // After a good load: the favourites and to-do boxes, the record list (re-selected after a
    // project load), panels, family view, caption, menus and tool bar; current individual and
    // family are in the project state's View.
    virtual void showLoaded(const LoadedProject& loaded) { (void)loaded; }
    // After a failed load: the empty editor with only "File", "Preferences" and the project
    // buttons enabled.
    virtual void showEmpty() {}
};

// What the caller prepares before the call, besides the project state's ProjectFile,
// ProjectBaseName, ProjectFolder and RebuildActive.
struct LoadRequest {
    bool ReadingGedcom = false; // an import or a rebuild: read ImportGedFile
    QString ImportGedFile;
    // A GEDCOM file opened as a new project, with no encoding chosen by the user: the project
    // takes one that keeps every letter of the data.
    bool EncodingFromData = false;
};

enum class LoadResult {
    Loaded,  // the project is loaded and shown
    Failed,  // the load failed or was cancelled: the editor is empty
    Stopped, // every window is being unloaded, or an error was reported
};

// An import makes a new project, whose file is written at once: the project is marked changed
// and saved, so a save that did not write it leaves the data to be saved.
void SaveImportedProject(ProjectFiles& files);

class LoadDriver {
public:
    LoadDriver(ProjectFiles files, CompanionLists& lists, LoadWindow& window);

    void setDisplayNames(RecordDisplayNames names) { names_ = std::move(names); }
    void setImportOptions(const ImportOptions& options) { options_ = options; }
    void setParserHooks(GedcomParserHooks* hooks) { parserHooks_ = hooks; }

    LoadResult GetFileData(const LoadRequest& request);

    // Empties the editor and reads the project file through the project loader; the run's
    // processActive is still set afterwards when the read succeeded.
    void ReadProjectFile();

    // The processing report of the last GEDCOM read, and the unrecognised lines it left out.
    const Notices& gedcomNotices() const { return notices_; }
    const DroppedLines& droppedLines() const { return dropped_; }

private:
    bool flagActive() const;
    void resetMain();
    void readProject();
    void readGedcom(const QString& path);
    void offerRecovery();
    void readUnrecognised();
    void chooseEncodingFor(const QString& gedcom);
    void chooseCurrentIndividual();
    bool loadLists();
    LoadResult succeed();
    LoadResult fail();
    void removeFailedProjectFolder();
    QString gui(const char* english) const;

    ProjectFiles files_;
    CompanionLists& lists_;
    LoadWindow& window_;
    RecordDisplayNames names_;
    ImportOptions options_;
    GedcomParserHooks* parserHooks_ = nullptr;

    bool readingGedcom_ = false; // the data came from a GEDCOM read
    bool importCheck_ = false;   // an import, which must bring individuals
    bool projectFormatLoaded_ = false;
    Notices notices_;
    DroppedLines dropped_;
    QSet<QString> entriesBefore_; // of the import's folders, when a GEDCOM read began
};

} // namespace rw
