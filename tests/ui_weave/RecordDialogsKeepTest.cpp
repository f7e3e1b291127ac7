// Every record dialog keeps what it does not show. Each row of the table opens one dialog on every
// record of rich files (a spread sample of the larger ones) and presses OK without a change:
// every stored field is as it was. Then it changes one field on a record: the GEDCOM export
// differs from the one before only in that field's lines, and every record those lines belong to
// carries today's change date. A dialog that leaves the change date to whoever opens it is opened
// the way a user reaches it (a double-click on the panel's event grid, a panel button), so that
// the check covers that road.
#include "WeaveTestSupport.h"

#include "edit/PanelContent.h"
#include "edit/RecordEdits.h"
#include "gedcom/writer/GedcomExport.h"
#include "store/RefLists.h"
#include "support/OutsideFiles.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"
#include "ui/weave/base/AddressForm.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/events/EventListDialog.h"
#include "ui/weave/events/EventPlaceDialogs.h"
#include "ui/weave/events/QuickEventDialog.h"
#include "ui/weave/main/MediaCommands.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/media/MediaItemWindow.h"
#include "ui/weave/notes/NoteEditor.h"
#include "ui/weave/notes/PlaceForm.h"
#include "ui/weave/notes/PlacesList.h"
#include "ui/weave/notes/RecordNotesDialog.h"
#include "ui/weave/records/AliasDialogs.h"
#include "ui/weave/records/AssociateDialogs.h"
#include "ui/weave/records/HeaderDialogs.h"
#include "ui/weave/records/NameDialogs.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "ui/weave/records/SubmitterDialogs.h"
#include "ui/weave/sources/CitationDialog.h"
#include "ui/weave/sources/CitationListDialog.h"
#include "ui/weave/sources/PrivateSourceDialog.h"
#include "ui/weave/sources/RecordedEventDialog.h"
#include "ui/weave/sources/SourceDataDialog.h"
#include "ui/weave/sources/SourceDialogs.h"
#include "ui/weave/sources/SourceEditorDialog.h"
#include "weave/RecordList.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace rw::testing {
namespace {

// One record a dialog opens on: its row, and the row of its owner where it has one.
struct Target {
    Row row = 0;
    Row owner = 0;
};

// What the change pass does in a dialog: false when the record has no such field (the pass
// then tries the next record).
using FieldEdit = std::function<bool(QWidget& dialog)>;

class RecordDialogsKeep;

// One row of the table: a dialog, the records it opens on, how it opens on one and is closed
// with OK (after edit, when one is given), the field the change pass edits and the export lines
// that edit may change (a pattern over tag paths such as "INDI/BIRT/DATE").
struct DialogRow {
    const char* name;
    std::function<std::vector<Target>(RecordStore&)> records;
    std::function<void(RecordDialogsKeep&, Target, const FieldEdit*)> okOn;
    FieldEdit edit = {};
    const char* changedLines = nullptr;
    // Where an edit of this field leaves its record's change date as it was, why; every other
    // record the edit changed carries today's date afterwards (a place's events too).
    const char* keepsChangeDate = nullptr;
};

// Types text into a line box (replacing its text) or at the end of a text box.
FieldEdit Type(const char* box, const char* text)
{
    return [=](QWidget& dialog) {
        auto* widget = dialog.findChild<QWidget*>(QString::fromLatin1(box));
        if (!widget || !widget->isVisibleTo(&dialog) || !widget->isEnabled())
            return false;
        widget->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (line->isReadOnly())
                return false;
            line->selectAll();
        } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
            edit->moveCursor(QTextCursor::End);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            plain->moveCursor(QTextCursor::End);
        } else {
            return false;
        }
        QTest::keyClicks(widget, QString::fromLatin1(text));
        return true;
    };
}

// Chooses the entry of a list that shows text.
FieldEdit Choose(const char* list, const char* text)
{
    return [=](QWidget& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(QString::fromLatin1(list));
        if (!combo || !combo->isEnabled())
            return false;
        const int index = combo->findText(QString::fromLatin1(text), Qt::MatchContains);
        if (index < 0 || index == combo->currentIndex())
            return false;
        combo->setCurrentIndex(index);
        return true;
    };
}

// Every n-th element, so that at most limit are left, spread over the whole list.
std::vector<Target> Spread(std::vector<Target> all, size_t limit)
{
    if (all.size() <= limit)
        return all;
    std::vector<Target> some;
    for (size_t i = 0; i < limit; ++i)
        some.push_back(all[i * all.size() / limit]);
    return some;
}

// The rows of a row list field.
std::vector<Row> Rows(const Text& list, Row count)
{
    std::vector<Row> rows;
    ForEachListedRow(list.view(), count, [&](Row r) { rows.push_back(r); });
    return rows;
}

// The parts listed in a row list field of each owner (events, names, associations); `list` is
// the field's member or reads it.
template <class R, class List>
std::vector<Target> PartsOf(const RecordTable<R>& owners, List list, Row count)
{
    std::vector<Target> out;
    for (Row o = 1; o <= owners.count(); ++o)
        if (!owners[o].Deleted)
            for (Row r : Rows(std::invoke(list, owners[o]), count))
                out.push_back({r, o});
    return out;
}
std::vector<Target> IndiEvents(RecordStore& s)
{
    return PartsOf(s.active().IndiRecords, &IndiRecord::EventRows, s.active().EventRecords.count());
}
std::vector<Target> FamEvents(RecordStore& s)
{
    return PartsOf(s.active().FamRecords, &FamRecord::EventRows, s.active().EventRecords.count());
}
std::vector<Target> AllEvents(RecordStore& s)
{
    std::vector<Target> out = IndiEvents(s);
    for (Target e : FamEvents(s))
        out.push_back({e.row, -e.owner}); // a family owner is negative
    return out;
}
std::vector<Target> AddressedEvents(RecordStore& s)
{
    std::vector<Target> out;
    for (Target e : AllEvents(s))
        if (s.active().EventRecords[e.row].AddrRow > 0)
            out.push_back(e);
    return out;
}
// Every row of a table, with a test on the row.
template <class R>
std::vector<Target> RowsOf(const RecordTable<R>& table,
                           const std::function<bool(const R&)>& wanted = {})
{
    std::vector<Target> out;
    for (Row r = 1; r <= table.count(); ++r)
        if (!wanted || wanted(table[r]))
            out.push_back({r, 0});
    return out;
}
// The project's own records (header, submission): one of each.
std::vector<Target> TheProject(RecordStore&)
{
    return {{1, 0}};
}
// The individuals and families that are not deleted.
std::vector<Target> Individuals(RecordStore& s)
{
    return RowsOf<IndiRecord>(s.active().IndiRecords,
                              [](const IndiRecord& r) { return !r.Deleted; });
}
std::vector<Target> Families(RecordStore& s)
{
    return RowsOf<FamRecord>(s.active().FamRecords, [](const FamRecord& r) { return !r.Deleted; });
}
bool IsPrivateId(const Text& id)
{
    return id.view().endsWith(ListSep);
}
// The citations of individuals and of families (the owner negative) whose source is private, or
// shared.
std::vector<Target> PanelCitations(RecordStore& s, bool privateSource)
{
    const SlotTables& t = s.active();
    std::vector<Target> out;
    const auto wanted = [&](Row c) {
        const Row source = s.GetSTableInd(t.CiteRecords[c].SourceId.view());
        return source > 0 && IsPrivateId(t.SourceRecords[source].Id) == privateSource;
    };
    for (Target c : PartsOf(t.IndiRecords, &IndiRecord::CiteRows, t.CiteRecords.count()))
        if (wanted(c.row))
            out.push_back(c);
    for (Target c : PartsOf(t.FamRecords, &FamRecord::CiteRows, t.CiteRecords.count()))
        if (wanted(c.row))
            out.push_back({c.row, -c.owner});
    return out;
}

// What changed between two exports: the lines taken out and put in, each with its tag path.
struct ExportLine {
    QString path; // the tags from the record down ("INDI/BIRT/DATE")
    QString text;
    QString record; // the record's line up to its tag ("0 @I1@ INDI"; a note's text left out)
};
std::vector<ExportLine> PathsOf(const QStringList& lines)
{
    std::vector<ExportLine> out;
    QStringList tags;
    QString record;
    for (const QString& line : lines) {
        const QStringList parts = line.split(u' ');
        const int level = parts.value(0).toInt();
        QString tag = parts.value(1);
        if (tag.startsWith(u'@') && parts.size() > 2)
            tag = parts[2];
        if (level == 0)
            record = parts.mid(0, 3).join(u' ');
        tags = tags.mid(0, level);
        tags << tag;
        out.push_back({tags.join(u'/'), line, record});
    }
    return out;
}
// The lines of a and b outside their longest common subsequence, after the common head and tail
// are set aside (an edit changes one record, so the middle is short).
std::vector<ExportLine> ChangedLines(const QStringList& before, const QStringList& after)
{
    const std::vector<ExportLine> a = PathsOf(before), b = PathsOf(after);
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].text == b[head].text)
        ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail].text == b[b.size() - 1 - tail].text)
        ++tail;
    const size_t n = a.size() - head - tail, m = b.size() - head - tail;
    std::vector<ExportLine> out;
    if (n * m > 4'000'000) {
        out.insert(out.end(), a.begin() + qsizetype(head), a.end() - qsizetype(tail));
        out.insert(out.end(), b.begin() + qsizetype(head), b.end() - qsizetype(tail));
        return out;
    }
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = a[head + i].text == b[head + j].text
                               ? common[i + 1][j + 1] + 1
                               : std::max(common[i + 1][j], common[i][j + 1]);
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[head + i].text == b[head + j].text) {
            ++i, ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            out.push_back(
                {a[head + i].path, QStringLiteral("- ") + a[head + i].text, a[head + i].record});
            ++i;
        } else {
            out.push_back(
                {b[head + j].path, QStringLiteral("+ ") + b[head + j].text, b[head + j].record});
            ++j;
        }
    }
    return out;
}

// What differs from the snapshot, but for the display caches of dates that a list fills in as it
// shows them.
std::vector<std::string> Changes(const StoreSnapshot& snapshot)
{
    static const QRegularExpression cache(QStringLiteral("\\.(DisplayDate|DateKey): \"\" -> "));
    std::vector<std::string> out;
    for (const std::string& d : snapshot.differences())
        if (!cache.match(QString::fromStdString(d)).hasMatch())
            out.push_back(d);
    return out;
}

// The files of the test: every record of the smaller ones, a spread sample of the larger ones.
struct TestFile {
    const char* path; // under the outside test data, or "fixtures/..." for ours
    size_t sample;    // the most records a dialog opens on
};
const TestFile Files[] = {
    {"fixtures/weave/keeps.ged", 1000}, {"torture/TGC551.ged", 1000},
    {"torture/TGC55C.ged", 1000},       {"eichmann/ALLGED.GED", 1000},
    {"programs/assess.ged", 40},        {"programs/gramps-sample.ged", 40},
    {"programs/kennedy.ged", 15},       {"programs/royal92.ged", 10},
};

// Double-clicks a row of a grid, as a user opens the entry it shows.
void DoubleClickRow(QTableView& grid, int row)
{
    const QModelIndex index = grid.model()->index(row, 0);
    grid.scrollTo(index);
    const QPoint at = grid.visualRect(index).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

class RecordDialogsKeep : public WeaveTest, public ::testing::WithParamInterface<TestFile> {
public:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(GetParam().path);
        const bool fixture = name.startsWith(u"fixtures/");
        if (!fixture) {
            RW_NEEDS_TESTDATA();
        }
        startEditor({}, &openers);
        RegisterMediaOpeners(openers, *windows, window.get());
        RegisterRepositoryDialogs(openers, *windows);
        window->show();
        const QString path =
            fixture ? rw::test::FixturePath("/") + name.mid(9) : rw::test::TestdataPath("/") + name;
        ASSERT_TRUE(readGedcom(path)) << path.toStdString();
        ASSERT_TRUE(LoadIndiList(editor->display, editor->recordList));
        ASSERT_TRUE(LoadFamList(editor->display, editor->recordList));
        editor->formStack.reset("Library");
        // A window the table did not expect to open is closed after a while, and said.
        watchdog_.callOnTimeout([this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal_) {
                findings_.push_back("an unexpected window stayed open: " +
                                    modal->objectName().toStdString());
                if (auto* stacked = qobject_cast<StackedDialog*>(modal))
                    stacked->cancelDialog();
                else
                    modal->hide();
            }
            lastModal_ = modal;
        });
        watchdog_.start(4000);
    }

    const EditorWindows& w() const { return *windows; }
    RecordEditing& edits() { return window->recordPanels()->editing(); }
    SlotTables& t() { return editor->store.active(); }
    QWidget* main() { return window.get(); }

    // Makes the edit when one is given (or Cancels when the record has no such field) and presses
    // OK.
    void finish(StackedDialog& dialog, const FieldEdit* edit)
    {
        if (edit && !(*edit)(dialog)) {
            skipped_ = true;
            dialog.cancelDialog();
            return;
        }
        ok(dialog);
    }
    void press(StackedDialog& dialog, const FieldEdit* edit)
    {
        dialog.showModeless();
        QCoreApplication::processEvents();
        finish(dialog, edit);
    }
    // Runs steps on the next modal window of kind Child opened before the returned timer goes.
    template <class Child>
    static std::unique_ptr<QTimer> onModal(const std::function<void(Child&)>& steps)
    {
        auto poll = std::make_unique<QTimer>();
        QTimer* timer = poll.get();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
            if (auto* child = qobject_cast<Child*>(QApplication::activeModalWidget())) {
                timer->stop();
                steps(*child);
            }
        });
        poll->start(1);
        return poll;
    }
    // In the owner on the screen: opens a child dialog of kind Child with the button, edits it
    // when asked, OK in both.
    template <class Child>
    void finishChild(StackedDialog& owner, const char* button, const FieldEdit* edit)
    {
        auto* open = owner.findChild<QPushButton*>(QString::fromLatin1(button));
        if (!open || !open->isEnabled()) {
            skipped_ = true;
            owner.cancelDialog();
            return;
        }
        bool shown = false, edited = true;
        const auto poll = onModal<Child>([&](Child& child) {
            shown = true;
            if (edit && !(*edit)(child)) {
                edited = false;
                child.cancelDialog();
                return;
            }
            ok(child);
        });
        open->click();
        QCoreApplication::processEvents();
        if (!shown)
            findings_.push_back(std::string(button) + " opened no " +
                                Child::staticMetaObject.className());
        if (!shown || !edited) {
            skipped_ = true;
            owner.cancelDialog();
            return;
        }
        ok(owner);
    }
    template <class Child>
    void pressChild(StackedDialog& owner, const char* button, const FieldEdit* edit)
    {
        owner.showModeless();
        QCoreApplication::processEvents();
        finishChild<Child>(owner, button, edit);
    }

    // The roads a user takes to the dialogs that leave the change date to their opener.
    RecordPanels& panels() { return *window->recordPanels(); }
    // The citations of an owner (a family's row negative) in the order its list shows them.
    std::vector<Row> citeRowsOf(Row owner)
    {
        const Text& list =
            owner < 0 ? t().FamRecords[-owner].CiteRows : t().IndiRecords[owner].CiteRows;
        return Rows(list, t().CiteRecords.count());
    }
    // The editor of one of the owner's citations (or of its private source) that the button of
    // the owner's citation list opens on it.
    template <class Child>
    void throughCitationList(Target citation, const char* button, const FieldEdit* edit)
    {
        const Row owner = citation.owner;
        throughButton<CitationListDialog>(owner, owner < 0 ? 19 : 1, [&](CitationListDialog& list) {
            list.highlightRow(positionIn(citeRowsOf(owner), citation.row));
            finishChild<Child>(list, button, edit);
        });
    }
    static int positionIn(const std::vector<Row>& rows, Row row)
    {
        const auto at = std::find(rows.begin(), rows.end(), row);
        return at == rows.end() ? -1 : int(at - rows.begin());
    }
    // The panels show the owner: an individual, or a family (its row negative).
    void showOwner(Row owner) { owner < 0 ? panels().showFam(-owner) : panels().showIndi(owner); }
    // Runs steps on the dialog of kind D that open() shows; a record that none opens on (a
    // locked one, an entry the list does not show) is passed over.
    template <class D>
    void through(const std::function<void()>& open, const std::function<void(D&)>& steps)
    {
        bool shown = false;
        const auto poll = onModal<D>([&](D& dialog) {
            shown = true;
            steps(dialog);
        });
        open();
        QCoreApplication::processEvents();
        if (!shown)
            skipped_ = true;
    }
    // The event editor as a double-click on the event's row of the panel's grid opens it.
    void throughEventGrid(Target e, const std::function<void(EventForm&)>& steps)
    {
        const bool family = e.owner < 0;
        const Row owner = family ? -e.owner : e.owner;
        showOwner(e.owner);
        const std::vector<PanelEvent> events = family
                                                   ? LoadFamilyPanel(editor->display, owner).events
                                                   : LoadPersonPanel(editor->display, owner).events;
        const auto at = std::find_if(events.begin(), events.end(),
                                     [&](const PanelEvent& p) { return p.event == e.row; });
        auto* grid = window->findChild<QTableView*>(family ? QStringLiteral("FamEvGrid")
                                                           : QStringLiteral("IndiEvGrid"));
        if (at == events.end() || !grid) {
            skipped_ = true;
            return;
        }
        through<EventForm>([&] { DoubleClickRow(*grid, int(at - events.begin())); }, steps);
    }
    // The dialog a panel button opens on the owner.
    template <class D>
    void throughButton(Row owner, int button, const std::function<void(D&)>& steps)
    {
        showOwner(owner);
        through<D>([&] { panels().pressButton(button); }, steps);
    }

    void ok(StackedDialog& dialog)
    {
        if (QPushButton* button = dialog.okButton())
            button->click();
        else
            dialog.acceptDialog();
        QCoreApplication::processEvents();
        if (dialog.isLoaded()) {
            findings_.push_back("OK left " + dialog.objectName().toStdString() + " open" +
                                (desktop.calls.isEmpty()
                                     ? std::string()
                                     : ": " + desktop.calls.last().toStdString()));
            dialog.cancelDialog();
        }
    }

    // The export of the project as it stands, lines without their ends.
    QStringList exported()
    {
        const QString path = dir.filePath(QStringLiteral("export.ged"));
        ExportRequest request;
        request.path = path;
        request.charSet = QStringLiteral("UTF-8");
        const ExportResult result = ExportGedcom(editor->store, request);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // The header's date and time are the export's own.
        lines.removeIf(
            [](const QString& l) { return l.startsWith(u"1 DATE ") || l.startsWith(u"2 TIME "); });
        return lines;
    }

    // The row's two passes over this file; what went wrong, one line each.
    std::vector<std::string> run(const DialogRow& row)
    {
        findings_.clear();
        std::vector<Target> targets = Spread(row.records(editor->store), GetParam().sample);
        auto snapshot = std::make_unique<StoreSnapshot>(editor->store);
        for (const Target target : targets) {
            row.okOn(*this, target, nullptr);
            const std::vector<std::string> found = Changes(*snapshot);
            if (!found.empty()) {
                std::string text = "OK on record " + std::to_string(target.row) + " changed " +
                                   std::to_string(found.size()) + " fields:";
                for (size_t i = 0; i < found.size() && i < 8; ++i)
                    text += "\n    " + found[i];
                findings_.push_back(text);
                snapshot = std::make_unique<StoreSnapshot>(editor->store);
            }
        }
        if (row.edit) {
            for (const Target target : targets) {
                const QStringList before = exported();
                skipped_ = false;
                row.okOn(*this, target, &row.edit);
                if (skipped_)
                    continue;
                checkChange(row, target, before, exported());
                break;
            }
        }
        return findings_;
    }

    void checkChange(const DialogRow& row, Target target, const QStringList& before,
                     const QStringList& after)
    {
        const QRegularExpression field(QString::fromLatin1(row.changedLines));
        static const QRegularExpression change(QStringLiteral("/CHAN(/|$)"));
        bool fieldChanged = false;
        std::string stray;
        QSet<QString> edited;
        const std::vector<ExportLine> changed = ChangedLines(before, after);
        for (const ExportLine& line : changed) {
            if (field.match(line.path).hasMatch()) {
                fieldChanged = true;
                edited.insert(line.record);
            } else if (!change.match(line.path).hasMatch()) {
                stray += "\n    " + line.path.toStdString() + ": " + line.text.toStdString();
            }
        }
        const std::string record = " on record " + std::to_string(target.row);
        if (!fieldChanged)
            findings_.push_back("the edit" + record + " changed no line of " + row.changedLines);
        if (!stray.empty())
            findings_.push_back("the edit" + record + " changed other lines too:" + stray);
        if (row.keepsChangeDate)
            return;
        // Every record the edit changed carries today's change date, where its kind has one
        // (an earlier row may have dated it today already).
        static const QRegularExpression dated(
            QStringLiteral("^0 @[^@]+@ (INDI|FAM|SOUR|REPO|OBJE|NOTE|SUBM)"));
        const QString today = QStringLiteral("2 DATE ") +
                              QLocale(QLocale::English)
                                  .toString(QDate::currentDate(), QStringLiteral("d MMM yyyy"))
                                  .toUpper();
        QSet<QString> datedToday;
        for (const ExportLine& line : PathsOf(after))
            if (line.path.endsWith(u"/CHAN/DATE") && line.text == today)
                datedToday.insert(line.record);
        for (const QString& owner : std::as_const(edited))
            if (dated.match(owner).hasMatch() && !datedToday.contains(owner))
                findings_.push_back("the " + std::string(row.name) + " edit" + record +
                                    " left the change date of " + owner.toStdString() +
                                    " as it was");
    }

    RecordDialogOpeners openers;
    QTimer watchdog_;
    QPointer<QWidget> lastModal_;
    std::vector<std::string> findings_;
    bool skipped_ = false;
};

const DialogRow Table[] = {
    {"individual event", IndiEvents,
     [](RecordDialogsKeep& k, Target e, const FieldEdit* edit) {
         k.throughEventGrid(e, [&](EventForm& form) { k.finish(form, edit); });
     },
     Type("Text1(2)", "1 JAN 1901"), "^INDI/[^/]+/DATE$"},
    {"family event", FamEvents,
     [](RecordDialogsKeep& k, Target e, const FieldEdit* edit) {
         k.throughEventGrid({e.row, -e.owner}, [&](EventForm& form) { k.finish(form, edit); });
     },
     Type("Text1(2)", "1 JAN 1901"), "^FAM/[^/]+/DATE$"},
    {"event restriction", AllEvents,
     [](RecordDialogsKeep& k, Target e, const FieldEdit* edit) {
         k.throughEventGrid(e, [&](EventForm& form) {
             k.finishChild<RestrictionDialog>(form, "Command1(6)", edit);
         });
     },
     Choose("Combo2", "locked"), "^(INDI|FAM)/[^/]+/RESN$"},
    {"event address", AddressedEvents,
     [](RecordDialogsKeep& k, Target e, const FieldEdit* edit) {
         k.throughEventGrid(
             e, [&](EventForm& form) { k.finishChild<AddressForm>(form, "Command3", edit); });
     },
     Type("Text1(6)", "555 0100"), "^(INDI|FAM)/[^/]+/PHON$"},
    {"quick entry of an individual", Individuals,
     [](RecordDialogsKeep& k, Target i, const FieldEdit* edit) {
         k.throughButton<EventListDialog>(i.row, 3, [&](EventListDialog& list) {
             k.finishChild<QuickEventDialog>(list, "Command2(11)", edit);
         });
     },
     Type("Text1(2)", "1901"), "^INDI/BIRT(/DATE)?$"},
    {"quick entry of a family", Families,
     [](RecordDialogsKeep& k, Target f, const FieldEdit* edit) {
         k.throughButton<EventListDialog>(-f.row, 17, [&](EventListDialog& list) {
             k.finishChild<QuickEventDialog>(list, "Command2(11)", edit);
         });
     },
     Type("Text1(2)", "1901"), "^FAM/ENGA(/DATE)?$"},
    {"name",
     [](RecordStore& s) {
         return PartsOf(s.active().IndiRecords, &IndiRecord::NameRows,
                        s.active().NameRecords.count());
     },
     [](RecordDialogsKeep& k, Target n, const FieldEdit* edit) {
         NameDialog dialog(k.w(), k.main(), k.edits(), n.row,
                           k.t().IndiRecords[n.owner].Id.toString(), false);
         k.press(dialog, edit);
     },
     Type("Text1(6)", "Jon"), "^INDI/NAME(/GIVN)?$"},
    {"names of an individual", Individuals,
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         NamesDialog dialog(k.w(), k.main(), k.edits(), i.row);
         k.press(dialog, nullptr);
     }},
    {"aliases",
     [](RecordStore& s) {
         return RowsOf<IndiRecord>(s.active().IndiRecords,
                                   [](const IndiRecord& r) { return !r.Rare->AliasIds.isEmpty(); });
     },
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         AliasesDialog dialog(k.w(), k.main(), k.edits(), i.row, {});
         k.press(dialog, nullptr);
     }},
    {"association",
     [](RecordStore& s) {
         return PartsOf(
             s.active().IndiRecords,
             [](const IndiRecord& r) -> const Text& { return r.Rare->AssoRows; },
             s.active().AssoRecords.count());
     },
     [](RecordDialogsKeep& k, Target a, const FieldEdit* edit) {
         k.throughButton<AssociatesDialog>(a.owner, 4, [&](AssociatesDialog& list) {
             list.highlightRow(int(list.entries().indexOf(QString::number(a.row))));
             k.finishChild<AssocDialog>(list, "Command2(7)", edit);
         });
     },
     Type("Text1(0)", "Witness"), "^INDI/ASSO/RELA$"},
    {"associates of an individual",
     [](RecordStore& s) {
         return RowsOf<IndiRecord>(s.active().IndiRecords,
                                   [](const IndiRecord& r) { return !r.Rare->AssoRows.isEmpty(); });
     },
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         AssociatesDialog dialog(k.w(), k.main(), k.edits(), i.row, {});
         k.press(dialog, nullptr);
     }},
    {"source",
     [](RecordStore& s) {
         return RowsOf<SourceRecord>(s.active().SourceRecords,
                                     [](const SourceRecord& r) { return !IsPrivateId(r.Id); });
     },
     [](RecordDialogsKeep& k, Target s, const FieldEdit* edit) {
         SourceEditorDialog dialog(k.w(), k.main(), nullptr,
                                   k.t().SourceRecords[s.row].Id.toString());
         k.press(dialog, edit);
     },
     Type("Text1(1)", "Short"), "^SOUR/ABBR$"},
    {"private source of an individual's or a family's citation",
     [](RecordStore& s) { return PanelCitations(s, true); },
     [](RecordDialogsKeep& k, Target c, const FieldEdit* edit) {
         k.throughCitationList<PrivateSourceDialog>(c, "Command2(7)", edit);
     },
     Type("RichTextBox1", " More."), "/SOUR/TEXT(/CON[CT])?$"},
    {"source data",
     [](RecordStore& s) {
         return RowsOf<SourceRecord>(s.active().SourceRecords,
                                     [](const SourceRecord& r) { return r.DataRow > 0; });
     },
     [](RecordDialogsKeep& k, Target s, const FieldEdit* edit) {
         SourceDataDialog dialog(k.w(), k.main(), nullptr, s.row,
                                 k.t().SourceRecords[s.row].DataRow);
         k.press(dialog, edit);
     },
     Type("Text1(0)", "Town clerk"), "^SOUR/DATA/AGNC$"},
    {"recorded event", [](RecordStore& s) { return RowsOf(s.active().SourceEventRecords); },
     [](RecordDialogsKeep& k, Target e, const FieldEdit* edit) {
         RecordedEventDialog dialog(k.w(), k.main(), nullptr, e.row);
         k.press(dialog, edit);
     },
     Type("Text1(1)", "1901"), "^SOUR/DATA/EVEN/DATE$"},
    {"citations of an individual",
     [](RecordStore& s) {
         return RowsOf<IndiRecord>(s.active().IndiRecords,
                                   [](const IndiRecord& r) { return !r.CiteRows.isEmpty(); });
     },
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         const auto poll = RecordDialogsKeep::onModal<CitationListDialog>(
             [&](CitationListDialog& list) { k.ok(list); });
         EditOwnerCitations(k.w(), k.main(), QString(IndiRecord::Letter) + QString::number(i.row));
     }},
    {"notes of an individual",
     [](RecordStore& s) {
         return RowsOf<IndiRecord>(s.active().IndiRecords,
                                   [](const IndiRecord& r) { return !r.NoteRows.isEmpty(); });
     },
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         const auto poll = RecordDialogsKeep::onModal<RecordNotesDialog>(
             [&](RecordNotesDialog& list) { k.ok(list); });
         OpenRecordNotes(k.w(), k.main(), QString(IndiRecord::Letter) + QString::number(i.row));
     }},
    {"notes of an individual without notes: the new note's editor it opens",
     [](RecordStore& s) {
         return Spread(RowsOf<IndiRecord>(
                           s.active().IndiRecords,
                           [](const IndiRecord& r) { return !r.Deleted && r.NoteRows.isEmpty(); }),
                       12);
     },
     [](RecordDialogsKeep& k, Target i, const FieldEdit*) {
         // The list opens the editor of a new note by itself; OK there, then OK on the list.
         bool noted = false;
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
             QWidget* modal = QApplication::activeModalWidget();
             if (auto* note = qobject_cast<NoteEditor*>(modal)) {
                 noted = true;
                 k.ok(*note);
             } else if (auto* list = qobject_cast<RecordNotesDialog*>(modal); list && noted) {
                 poll.stop();
                 k.ok(*list);
             }
         });
         poll.start(1);
         OpenRecordNotes(k.w(), k.main(), QString(IndiRecord::Letter) + QString::number(i.row));
         if (!noted)
             k.findings_.push_back("the notes list opened no note editor");
     }},
    {"citation of an individual or a family",
     [](RecordStore& s) { return PanelCitations(s, false); },
     [](RecordDialogsKeep& k, Target c, const FieldEdit* edit) {
         k.throughCitationList<CitationDialog>(c, "Command2(8)", edit);
     },
     Type("Text1(1)", "p. 99"), "/SOUR/PAGE$"},
    {"repository", [](RecordStore& s) { return RowsOf(s.active().RepoRecords); },
     [](RecordDialogsKeep& k, Target r, const FieldEdit* edit) {
         RepositoryDialog dialog(k.w(), k.main(), k.edits(),
                                 k.t().RepoRecords[r.row].Id.toString());
         k.press(dialog, edit);
     },
     Type("Text1(0)", "City archive"), "^REPO/NAME$"},
    {"repository citation", [](RecordStore& s) { return RowsOf(s.active().RepoCiteRecords); },
     [](RecordDialogsKeep& k, Target c, const FieldEdit*) {
         RepoCiteDialog dialog(k.w(), k.main(), k.edits(), c.row);
         k.press(dialog, nullptr);
     }},
    {"call number", [](RecordStore& s) { return RowsOf(s.active().RepoCallRecords); },
     [](RecordDialogsKeep& k, Target c, const FieldEdit* edit) {
         RepoCallDialog dialog(k.w(), k.main(), k.edits(), c.row);
         k.press(dialog, edit);
     },
     Type("Text1(1)", "A-17"), "/REPO/CALN$"},
    {"shared note",
     [](RecordStore& s) {
         return RowsOf<NoteRecord>(s.active().NoteRecords,
                                   [](const NoteRecord& n) { return !IsPrivateId(n.Id); });
     },
     [](RecordDialogsKeep& k, Target n, const FieldEdit* edit) {
         NoteEditorSetup setup;
         setup.openerKind = 6;
         setup.dialogValue = k.t().NoteRecords[n.row].Id.toString();
         NoteEditor dialog(k.w(), k.main(), std::move(setup));
         k.press(dialog, edit);
     },
     Type("RTBox", " And more."), "^NOTE(/CON[CT])?$"},
    {"private note of an individual",
     [](RecordStore& s) {
         std::vector<Target> out;
         for (Target n : PartsOf(s.active().IndiRecords, &IndiRecord::NoteRows,
                                 s.active().NoteRecords.count()))
             if (IsPrivateId(s.active().NoteRecords[n.row].Id))
                 out.push_back(n);
         return out;
     },
     [](RecordDialogsKeep& k, Target n, const FieldEdit* edit) {
         k.throughButton<RecordNotesDialog>(n.owner, 0, [&](RecordNotesDialog& list) {
             const int at = k.positionIn(
                 Rows(k.t().IndiRecords[n.owner].NoteRows, k.t().NoteRecords.count()), n.row);
             k.through<NoteEditor>([&] { DoubleClickRow(list.grid(), at); },
                                   [&](NoteEditor& note) { k.finish(note, edit); });
             if (k.skipped_)
                 list.cancelDialog();
             else
                 k.ok(list);
         });
     },
     Type("RTBox", " And more."), "(^|/)NOTE(/CON[CT])?$"},
    {"place",
     [](RecordStore& s) {
         std::vector<Target> out;
         for (Row r = 1; r <= s.active().PlaceLibrary.count(); ++r)
             out.push_back({r, 0});
         return out;
     },
     [](RecordDialogsKeep& k, Target p, const FieldEdit* edit) {
         PlacesList library(k.w(), k.main(), true);
         library.showModeless();
         QCoreApplication::processEvents();
         // The place is chosen as a user chooses it: a click on its row.
         QTableView& grid = library.grid();
         const QModelIndex index = grid.model()->index(int(p.row) - 1, 0);
         grid.scrollTo(index);
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
         bool edited = true;
         const auto poll = RecordDialogsKeep::onModal<PlaceForm>([&](PlaceForm& form) {
             if (edit && !(*edit)(form)) {
                 edited = false;
                 form.cancelDialog();
             } else {
                 k.ok(form);
             }
         });
         library.editPlace();
         k.skipped_ = !edited;
         k.ok(library);
     },
     Type("Text1(0)", "Malmo"), "/PLAC$"},
    {"repository address",
     [](RecordStore& s) {
         return RowsOf<RepoRecord>(s.active().RepoRecords,
                                   [](const RepoRecord& r) { return r.AddrRow > 0; });
     },
     [](RecordDialogsKeep& k, Target r, const FieldEdit* edit) {
         RepositoryDialog dialog(k.w(), k.main(), k.edits(),
                                 k.t().RepoRecords[r.row].Id.toString());
         k.pressChild<AddressForm>(dialog, "Command3", edit);
     },
     Type("Text1(6)", "555 0100"), "^REPO/PHON$"},
    {"repository without an address or place, Format Address",
     [](RecordStore& s) {
         return RowsOf<RepoRecord>(s.active().RepoRecords, [](const RepoRecord& r) {
             return r.AddrRow == 0 && r.PlaceRow == 0;
         });
     },
     [](RecordDialogsKeep& k, Target r, const FieldEdit*) {
         RepositoryDialog dialog(k.w(), k.main(), k.edits(),
                                 k.t().RepoRecords[r.row].Id.toString());
         k.pressChild<AddressForm>(dialog, "Command3", nullptr);
     }},
    {"submitter address",
     [](RecordStore& s) {
         return RowsOf<SubmRecord>(s.active().SubmRecords,
                                   [](const SubmRecord& r) { return r.AddrRow > 0; });
     },
     [](RecordDialogsKeep& k, Target u, const FieldEdit* edit) {
         SubmitterDialog dialog(k.w(), k.main(), k.edits(), u.row);
         k.pressChild<AddressForm>(dialog, "Command3", edit);
     },
     Type("Text1(6)", "555 0100"), "^SUBM/PHON$",
     "the submitter's address or media alone is no change of the submitter"},
    {"submitter", [](RecordStore& s) { return RowsOf(s.active().SubmRecords); },
     [](RecordDialogsKeep& k, Target u, const FieldEdit* edit) {
         SubmitterDialog dialog(k.w(), k.main(), k.edits(), u.row);
         k.press(dialog, edit);
     },
     Type("Text1(0)", "Karin Ek"), "^SUBM/NAME$"},
    {"submission", TheProject,
     [](RecordDialogsKeep& k, Target, const FieldEdit* edit) {
         SubmissionDialog dialog(k.w(), k.main(), k.edits());
         k.press(dialog, edit);
     },
     Type("Text1(0)", "Family file"), "^SUBN/FAMF$"},
    {"header", TheProject,
     [](RecordDialogsKeep& k, Target, const FieldEdit* edit) {
         HeaderDialog dialog(k.w(), k.main(), k.edits());
         k.press(dialog, edit);
     },
     Type("Text1(11)", "Copyright"), "^HEAD/COPR$"},
    {"media", [](RecordStore& s) { return RowsOf(s.active().MediaRecords); },
     [](RecordDialogsKeep& k, Target m, const FieldEdit* edit) {
         MediaItemWindow dialog(k.w(), k.main(), m.row);
         k.press(dialog, edit);
     },
     Type("Text1(1)", "A picture"), "OBJE(/FILE)?/TITL$",
     "the media item window's OK adds no change record of its own (its owners are marked)"},
    {"individual's restriction and change", Individuals,
     [](RecordDialogsKeep& k, Target i, const FieldEdit* edit) {
         LastChangeDialog dialog(k.w(), k.main(), k.edits(), {IndiRecord::Letter, i.row});
         k.press(dialog, edit);
     },
     Choose("Combo2", "locked"), "^INDI/RESN$"},
    {"family's restriction and change", Families,
     [](RecordDialogsKeep& k, Target f, const FieldEdit* edit) {
         LastChangeDialog dialog(k.w(), k.main(), k.edits(), {FamRecord::Letter, f.row});
         k.press(dialog, edit);
     },
     Choose("Combo2", "locked"), "^FAM/RESN$"},
};

TEST_P(RecordDialogsKeep, OkKeepsEveryRecordAndAnEditChangesOnlyItsLines)
{
    for (const DialogRow& row : Table) {
        std::string text;
        for (const std::string& found : run(row))
            text += "\n  " + found;
        EXPECT_EQ(text, "") << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RecordDialogsKeep, ::testing::ValuesIn(Files),
                         [](const ::testing::TestParamInfo<TestFile>& info) {
                             QString name =
                                 QFileInfo(QString::fromLatin1(info.param.path)).completeBaseName();
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QString());
                             return name.toStdString();
                         });

} // namespace
} // namespace rw::testing
