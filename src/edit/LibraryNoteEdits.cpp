/*
 * Gives every row that refers to a shared library note a private copy of its own. After the user
 * agrees, ConvertLibraryNotes runs a Conversion, which walks the tables that carry note lists,
 * swaps library entries for rows of new notes and keeps the back references in step. The counts
 * gathered on the way drive the progress bar and the closing message. Work done before a stop or
 * an error is not undone here.
 */
#include "edit/LibraryNoteEdits.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "store/ChangeMarks.h"
#include "store/LongWork.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <cmath>
#include <optional>
#include <utility>

namespace rw {

namespace {

const QString TwoLines = QStringLiteral("\r\n\r\n");

class Conversion {
public:
    Conversion(DisplayContext& d, ProjectState& state, ProjectProgress& progress)
        : store_(d.store()), t_(d.active()), state_(state), progress_(progress),
          work_(store_.context())
    {
    }

    // Filled in while the run goes on, so the counts can still be read after a stop or an error.
    NoteConversion result;

    // False when the run was stopped.
    bool run()
    {
        // The && chain ends at the first pass that was stopped, and later tables are then left
        // untouched.
        return pass(t_.IndiRecords) && pass(t_.FamRecords) && pass(t_.CiteRecords) &&
               pass(t_.EventRecords) && pass(t_.FamcLinkRecords) && pass(t_.FamsLinkRecords) &&
               pass(t_.AssoRecords) && pass(t_.RepoRecords) && pass(t_.RepoCiteRecords) &&
               pass(t_.SourceRecords) && pass(t_.MediaRecords) && pass(t_.NameRecords) &&
               pass(t_.PlaceDetailRecords) && pass(t_.ChanRecords);
    }

    qint32 total() const
    {
        // Has to add up the same tables that run() walks, or the bar would not end at 100.
        // NoteRecords is in neither, so appended copies do not change the total.
        return t_.IndiRecords.count() + t_.FamRecords.count() + t_.CiteRecords.count() +
               t_.EventRecords.count() + t_.FamcLinkRecords.count() + t_.FamsLinkRecords.count() +
               t_.AssoRecords.count() + t_.RepoRecords.count() + t_.RepoCiteRecords.count() +
               t_.SourceRecords.count() + t_.MediaRecords.count() + t_.NameRecords.count() +
               t_.PlaceDetailRecords.count() + t_.ChanRecords.count();
    }

private:
    // Reads every row through the const table, so that only the rows it converts are written.
    template <class Table> bool pass(Table& table)
    {
        const Table& rows = table;
        for (Row r = 1; r <= rows.count(); ++r) {
            const Text& notes = rows[r].NoteRows;
            if (!notes.isEmpty())
                if (std::optional<QString> list = converted(notes, Table::Record::Letter, r))
                    table[r].NoteRows = *list;
            // Counts rows, with or without notes, and before the stop test, so the row just
            // finished is included.
            ++result.visited;
            showBar();
            if (!work_.next())
                return false;
        }
        return true;
    }

    // The notes list with each library note replaced by a private copy; none when it names none.
    std::optional<QString> converted(const Text& list, char16_t letter, Row owner)
    {
        QStringList pieces = list.toString().split(ListSep);
        bool changed = false;
        // Starts at 1 because a list begins with its separator: splitting one with entries 4 and 9
        // gives an empty piece, "4" and "9". The empty piece stays, so join() restores the leading
        // separator.
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const Row n = RowOfEntry(pieces[i]); // a damaged entry stops the conversion
            // An id ending in ListSep marks a note that is private already; its entry stays as it
            // is.
            if (std::as_const(t_.NoteRecords)[n].Id.view().endsWith(ListSep))
                continue;
            pieces[i] = QString::number(privateCopy(n, QChar(letter) + QString::number(owner)));
            changed = true;
            // Counts references, not notes: a library note used by three rows adds three.
            ++result.converted;
            markChanged(state_);
        }
        if (!changed)
            return std::nullopt;
        return pieces.join(ListSep);
    }

    // A copy of library note n for the one referrer, under a new private id.
    Row privateCopy(Row n, const QString& referrer)
    {
        NoteRecord copy = std::as_const(t_.NoteRecords)[n];
        copy.Id = store_.NewRecordId(HighIdNums::PrivateNote);
        copy.BackRefs = ListSep + referrer;
        // The library note stays in the table and just loses this referrer. The reference is last
        // used before append(), which may move the rows.
        NoteRecord& library = t_.NoteRecords[n];
        library.BackRefs = RemoveFromList(library.BackRefs.view(), referrer);
        const Row m = t_.NoteRecords.append();
        // Must come before the move below, which empties copy.
        store_.AddToNTable(copy.Id.view(), m);
        t_.NoteRecords[m] = std::move(copy);
        return m;
    }

    void showBar()
    {
        // Rounds to whole percent, so 3 of 200 rows, 1.5, shows as 2; the zero test avoids a
        // division by zero.
        const int percent =
            result.total == 0 ? 0
                              : int(std::nearbyint(100.0 * result.visited / double(result.total)));
        if (percent != percent_)
            progress_.setBar(percent_ = percent);
    }

    RecordStore& store_;
    SlotTables& t_;
    ProjectState& state_;
    ProjectProgress& progress_;
    LongWork work_;
    // Starts outside 0 to 100, so the first call sets the bar even at 0.
    int percent_ = -1;
};

void Finish(DisplayContext& d, ProjectProgress& progress)
{
    d.store().context().flags().processActive = false;
    progress.unload();
    d.store().context().shell().setScreenMousePointer(MousePointer::Default);
}

} // namespace

NoteConversion ConvertLibraryNotes(DisplayContext& d, ProjectState& state,
                                   ProjectProgress& progress)
{
    RunContext& run = d.store().context();
    Shell& shell = run.shell();
    const QString question =
        d.GuiStr(QStringLiteral(
            "This process will reassign all Library Note references to Private Notes.")) +
        TwoLines + d.GuiStr(QStringLiteral("Proceed?"));
    if (shell.messageBox(question, d.GuiStr(QStringLiteral("Are you sure?")), MessageButtons::YesNo,
                         MessageIcon::Question) == MessageResult::No)
        return {};
    // Set before the work starts, so it holds even when the run is stopped partway.
    state.ReportDataStale = true;
    shell.setScreenMousePointer(MousePointer::Hourglass);

    Conversion conversion(d, state, progress);
    conversion.result.confirmed = true;
    conversion.result.total = conversion.total();
    run.flags().processActive = true;
    progress.start(d.GuiStr(QStringLiteral("Converting Notes")) + QStringLiteral("..."), {});
    // A stop by the user and an error are kept apart: the body returns true even when stopped, so
    // a false ran means it did not finish.
    bool stopped = true;
    const bool ran =
        Guard(d.reporter(),
              ErrorSite(QStringLiteral("RTWVROUTINES"), QStringLiteral("ConvertLibraryNotes")),
              false, [&] {
                  stopped = !conversion.run();
                  return true;
              });
    // Every way out leaves the run flag cleared and the progress window closed.
    Finish(d, progress);
    NoteConversion result = conversion.result;
    // After an error the counts go back without a closing message and with completed unset.
    if (!ran)
        return result;
    if (stopped) {
        shell.messageBox(QString::number(result.visited) + u' ' + d.GuiStr(QStringLiteral("of")) +
                             u' ' + QString::number(result.total) +
                             d.GuiStr(QStringLiteral(" notes checked.")) + TwoLines +
                             QString::number(result.converted) + u' ' +
                             d.GuiStr(QStringLiteral("notes converted.")),
                         d.GuiStr(QStringLiteral("Notes Conversion Teminated")), MessageButtons::Ok,
                         MessageIcon::Information);
        return result;
    }
    result.completed = true;
    shell.messageBox(QString::number(result.visited) + d.GuiStr(QStringLiteral(" notes checked.")) +
                         TwoLines + QString::number(result.converted) + u' ' +
                         d.GuiStr(QStringLiteral("notes reassigned.")),
                     d.GuiStr(QStringLiteral("Notes Conversion Complete")), MessageButtons::Ok,
                     MessageIcon::Information);
    return result;
}

} // namespace rw
