/*
 * Saves and loads the favourites and to-do lists and writes the view state, with failures raised
 * as ProgramError inside a Guard that has the error reporter. Saving joins the entries into one
 * text and writes it in a single call. Loading reads the lines, finds the record each entry's
 * identifier names in the store, and builds the display text again through the caller's name
 * functions. The two lists share this path and differ in how they find the identifier and in what
 * they do when no record matches. ConnectCompanionHooks ties the writers to the project's save
 * hooks.
 */
#include "store/CompanionFiles.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "platform/FileEncoding.h"
#include "platform/TextFile.h"
#include "store/RecordStore.h"

#include <QDir>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString ActionSeparator = QStringLiteral(" - ");

ErrorSite appFilesSite(const QString& procedure, const QString& file = {})
{
    return ErrorSite(QStringLiteral("RTWVAppFiles"), procedure,
                     file.isEmpty() ? QStringList() : QStringList{file});
}

// Writes the text whole or not at all; a failure becomes the error the reporter expects.
void writeOrThrow(const QString& path, const QString& text, TextEncoding encoding,
                  const CodePage& ansi)
{
    // A full disk is tested first so that it keeps its own error code; other failures are reported
    // as a file access error.
    const WriteResult written = WriteTextFile(path, text, encoding, ansi);
    if (written.status == WriteResult::DiskFull)
        throw ProgramError(DiskFullError, written.message);
    if (!written)
        throw ProgramError(PathFileAccessError, written.message);
}

void saveList(RunContext& context, const QString& procedure, const QString& path,
              const QStringList& items)
{
    // The result of Guard is dropped, so a caller of the save functions gets no sign of a failed
    // write except through the reporter.
    Guard(context.errorReporter(), appFilesSite(procedure), false, [&] {
        QString text;
        for (const QString& item : items)
            text += item + CrLf;
        writeOrThrow(path, text, TextEncoding::Utf8, CodePage());
        return true;
    });
}

// The non-empty lines of a list file; a missing file has none.
QStringList readListLines(const QString& path, const CodePage& ansi)
{
    QStringList lines;
    if (!FileExists(path))
        return lines;
    // The byte-order mark alone decides: a list without one is read through the ansi code page,
    // whatever it holds.
    const TextEncoding encoding =
        GetFileEncoding(path) == EncodingUtf8Bom ? TextEncoding::Utf8 : TextEncoding::Ansi;
    TextFileReader reader(ansi);
    if (!reader.open(path, encoding))
        throw ProgramError(PathFileAccessError, reader.errorString());
    QString line;
    while (reader.readLine(line)) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// The record an entry's identifier names: a family first when the text before the identifier
// holds the " + " of a couple, else (or when no family has it) an individual.
struct EntryRecord {
    // 0 or less means that no record was found.
    Row row = 0;
    bool family = false;
};

EntryRecord lookUp(const RecordStore& store, QStringView display, QStringView id)
{
    // A "+" is only a hint, since a person's own name may hold one. When no family has the
    // identifier, the search goes on among the individuals.
    if (display.contains(u'+')) {
        if (const Row fam = store.GetFTableInd(id); fam > 0)
            return {fam, true};
    }
    return {store.GetITableInd(id), false};
}

QString displayText(const RecordDisplayNames& names, const EntryRecord& record)
{
    // This test keeps a failed lookup from reaching the name functions. Those must be set by now,
    // which loadList checks through canRemake.
    if (record.row <= 0)
        return {};
    return record.family ? names.FamName(record.row) : names.IndiName(record.row);
}

bool canRemake(const RecordDisplayNames& names)
{
    // Both functions are required because an entry turns out to be a family or an individual only
    // after its lookup.
    return names.IndiName && names.FamName;
}

// A to-do entry split at its identifier: the display text with " [", the identifier, and the
// tail after the closing "]" (" - " and the action text, or nothing).
struct ToDoParts {
    qsizetype open = -1; // the "[" before the identifier
    // Both views point into the entry's own text, so the entry must stay alive and unchanged while
    // the parts are in use.
    QStringView id;
    QStringView tail;
};

// The places where an identifier may stand, in the order to try them: every "[ID]" followed by
// " - " or by the end of the entry, from the left, because the identifier comes right after the
// display text and an action text may hold brackets of its own; last, the text after the last
// "[" up to its first "]".
std::vector<ToDoParts> toDoCandidates(QStringView entry)
{
    // For "Anna Berg [I5] - ask [parish]" the first candidate is "I5" with the tail " - ask
    // [parish]", the second "parish" with an empty tail. The last step adds "parish" once more,
    // which is harmless because the caller stops at the first identifier that has a record.
    std::vector<ToDoParts> candidates;
    for (qsizetype close = entry.indexOf(u']'); close >= 0;
         close = entry.indexOf(u']', close + 1)) {
        const QStringView tail = entry.mid(close + 1);
        // Passes over brackets inside a name: in "Anna [Nan] Berg [I5]" the first "]" is followed
        // by " Berg", so "Nan" is not tried here.
        if (!tail.isEmpty() && !tail.startsWith(ActionSeparator))
            continue;
        // With "]" at position 0 the start would be -1, which lastIndexOf takes as the last
        // character, so it would search the whole entry.
        const qsizetype open = close > 0 ? entry.lastIndexOf(u'[', close - 1) : -1;
        if (open >= 0 && close > open + 1)
            candidates.push_back({open, entry.mid(open + 1, close - open - 1), tail});
    }
    // Without any "[" open is -1 and rest is the whole entry, so a bare "I5" is still tried as an
    // identifier.
    const qsizetype open = entry.lastIndexOf(u'[');
    const QStringView rest = entry.mid(open + 1);
    const qsizetype close = rest.indexOf(u']');
    if (close < 0)
        candidates.push_back({open, rest, {}});
    else
        candidates.push_back({open, rest.left(close), rest.mid(close + 1)});
    return candidates;
}

QString remakeToDo(const QString& entry, const RecordStore& store, const RecordDisplayNames& names)
{
    for (const ToDoParts& parts : toDoCandidates(entry)) {
        // left() with a negative length returns the whole view; the clamp gives an empty display
        // text when there is no "[".
        const QStringView display = QStringView(entry).left(std::max<qsizetype>(parts.open, 0));
        const EntryRecord record = lookUp(store, display, parts.id);
        // Only the part before the tail is made anew; the user's action text is carried over as it
        // was written.
        if (record.row > 0)
            return displayText(names, record) + parts.tail.toString();
    }
    return entry; // no record found: the user's text stays as it was
}

QString remakeFavorite(const QString& entry, const RecordStore& store,
                       const RecordDisplayNames& names)
{
    // Unlike a to-do, a favourite has no tail to keep and no fallback: the result is the record's
    // display text alone, empty when the lookup fails.
    const qsizetype open = entry.lastIndexOf(u'[');
    const QStringView display = QStringView(entry).left(std::max<qsizetype>(open, 0));
    return displayText(names, lookUp(store, display, BracketedId(entry)));
}

template <class Remake>
QStringList loadList(RunContext& context, const QString& procedure, const QString& path,
                     const CodePage& ansi, const RecordDisplayNames& names, Remake remake)
{
    // The empty list is Guard's fallback, so a list file that cannot be opened looks to the caller
    // like one without entries.
    return Guard(context.errorReporter(), appFilesSite(procedure), QStringList(), [&] {
        QStringList items = readListLines(path, ansi);
        // Calling an empty std::function throws, so without both name functions the lines are
        // returned as read.
        if (canRemake(names)) {
            for (QString& item : items)
                item = remake(item);
        }
        return items;
    });
}

QString listFile(const ProjectState& state, const char* name, bool recovery)
{
    // The name is joined on directly, so ProjectFolder must already end with its separator.
    QString file = state.ProjectFolder + QLatin1StringView(name);
    if (recovery)
        file += QStringLiteral("rec");
    return file;
}

} // namespace

QString FavoritesFile(const ProjectState& state)
{
    return listFile(state, "bookmark.txt", state.RecoverySave);
}

QString ToDosFile(const ProjectState& state)
{
    return listFile(state, "todo.txt", state.RecoverySave);
}

void SaveFavorites(RunContext& context, const ProjectState& state, const QStringList& items)
{
    saveList(context, QStringLiteral("SaveFavorites"), FavoritesFile(state), items);
}

void SaveToDos(RunContext& context, const ProjectState& state, const QStringList& items)
{
    saveList(context, QStringLiteral("SaveToDos"), ToDosFile(state), items);
}

QString BracketedId(const QString& entry)
{
    // The final character is cut off without being looked at, so the entry must end with "]". For
    // "Anna Berg [I5]" open is 10 and the size 14, which gives two characters from 11: "I5". The
    // clamp covers an empty entry and one that ends in "[", where the length would be -1, which
    // mid() reads as "up to the end".
    const qsizetype open = entry.lastIndexOf(u'[');
    return entry.mid(open + 1, std::max<qsizetype>(0, entry.size() - open - 2));
}

QStringList LoadFavorites(RunContext& context, const ProjectState& state, const RecordStore& store,
                          const RecordDisplayNames& names, const CodePage& ansi)
{
    return loadList(context, QStringLiteral("LoadFavorites"),
                    listFile(state, "bookmark.txt", false), ansi, names,
                    [&](const QString& entry) { return remakeFavorite(entry, store, names); });
}

QStringList LoadToDos(RunContext& context, const ProjectState& state, const RecordStore& store,
                      const RecordDisplayNames& names, const CodePage& ansi)
{
    return loadList(context, QStringLiteral("LoadToDos"), listFile(state, "todo.txt", false), ansi,
                    names, [&](const QString& entry) { return remakeToDo(entry, store, names); });
}

void WriteViewStateFile(RunContext& context, const QString& viewStateFile, const ViewState& view,
                        const CodePage& ansi)
{
    Guard(context.errorReporter(), appFilesSite(QStringLiteral("SaveCurs"), viewStateFile), false,
          [&] {
              // The lines carry no labels, so their order is the file format; a reader can tell
              // the values apart by position only.
              const QString text = QString::number(view.CurrentIndi) + CrLf +
                                   QString::number(view.CurrentFam) + CrLf +
                                   QString::number(view.TreeSelectedBox) + CrLf +
                                   (view.ListShowsFamilies ? QStringLiteral("FamList")
                                                           : QStringLiteral("IndiList")) +
                                   CrLf;
              writeOrThrow(viewStateFile, text, TextEncoding::Ansi, ansi);
              return true;
          });
}

void ConnectCompanionHooks(ProjectHooks& hooks, RunContext& context, ProjectState& state,
                           CompanionLists& lists, const CodePage& ansi)
{
    // The hooks hold context, state and lists by reference, so these three must outlive the hooks,
    // and each save writes what they contain at that moment. The code page is copied because the
    // default argument is a temporary that is gone once this call ends.
    hooks.SaveCurs = [&context, &state, ansi](const QString& viewStateFile) {
        WriteViewStateFile(context, viewStateFile, state.View, ansi);
    };
    hooks.SaveFavorites = [&context, &state, &lists] {
        SaveFavorites(context, state, lists.BookmarkItems);
    };
    hooks.SaveToDos = [&context, &state, &lists] { SaveToDos(context, state, lists.ToDoItems); };
}

} // namespace rw
