// CompanionFiles: the project folder and the small files a project keeps in it beside the
// project file: the favourites ("bookmark.txt"), the to-do list ("todo.txt") and the view state
// (the project file's name with ".init"). While a recovery save runs they are written under
// their recovery names ("bookmark.txtrec", "todo.txtrec", ".initrec"); the loaders always read
// the normal names.
//
// A favourite is a record's display text with its identifier in brackets ("Anna Berg [I5]",
// a family "Carl Berg + <LRM>Anna Berg [F2]"); a to-do is the same, optionally followed by
// " - " and the user's action text. Loading re-makes each display text from the current record,
// so renamed people and re-married families show as they are now.
#pragma once

#include "platform/CodePage.h"
#include "store/ProjectFiles.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rw {

class RecordStore;

// The favourites and to-dos of the open project, in list order.
struct CompanionLists {
    QStringList BookmarkItems;
    QStringList ToDoItems;
};

// The display texts the main window's lists show, identifier always included: an individual's
// (GetName, mode 2) and a family's (GetFamName, mode 2). Row 0 gives the empty text. While a
// function is empty, entries keep the text they were saved with.
struct RecordDisplayNames {
    std::function<QString(Row indi)> IndiName;
    std::function<QString(Row fam)> FamName;
};

// The list files of the folder, by the running save's kind.
QString FavoritesFile(const ProjectState& state);
QString ToDosFile(const ProjectState& state);

// Write the list to "bookmark.txt" / "todo.txt" (the ".txtrec" names during a recovery save):
// UTF-8 with a byte-order mark, one entry per line ended by CR LF. Errors go to the reporter.
void SaveFavorites(RunContext& context, const ProjectState& state, const QStringList& items);
void SaveToDos(RunContext& context, const ProjectState& state, const QStringList& items);

// Read "bookmark.txt" / "todo.txt" of the project folder (UTF-8 after a byte-order mark, else
// ANSI); empty lines are dropped and each entry is re-made from the record its identifier names
// in the store's active slot. A missing file gives an empty list. A favourite whose record is
// gone becomes an empty entry (dropped by the next save and load); a to-do whose record cannot be
// found keeps its whole text.
QStringList LoadFavorites(RunContext& context, const ProjectState& state, const RecordStore& store,
                          const RecordDisplayNames& names, const CodePage& ansi = CodePage());
QStringList LoadToDos(RunContext& context, const ProjectState& state, const RecordStore& store,
                      const RecordDisplayNames& names, const CodePage& ansi = CodePage());

// The identifier of a favourite: the text after its last "[" without the final "]".
QString BracketedId(const QString& entry);

// Writes the view state file (ViewStateFile of the project file or recovery copy just written):
// ANSI, four lines ended by CR LF (current individual, current family, selected family-view box,
// "FamList" or "IndiList"). Errors go to the reporter.
void WriteViewStateFile(RunContext& context, const QString& viewStateFile, const ViewState& view,
                        const CodePage& ansi = CodePage());

// Points the save hooks for the view state, favourites and to-dos at these files, with the
// lists and view kept in lists and state.
void ConnectCompanionHooks(ProjectHooks& hooks, RunContext& context, ProjectState& state,
                           CompanionLists& lists, const CodePage& ansi = CodePage());

} // namespace rw
