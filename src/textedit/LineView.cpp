/*
 * Turns the editor's state into rows to draw, moves the view between remembered places, and words
 * the labels shown for pointers. VisibleRows reads the top line and selection that ShowView and
 * LineJump write. ViewHistory and Bookmarks both store ViewState entries counted from 1 and bring
 * them back through ShowView. LabelFor finds the record behind a pointer and picks a title reader
 * by the record's type; those readers scan the lines below the record and change nothing.
 */
#include "textedit/LineView.h"

namespace rw::textedit {

std::vector<ViewRow> VisibleRows(const LineEditor& editor, int count, bool scrolledSideways)
{
    const GedDocument& doc = editor.document();
    std::vector<ViewRow> rows;
    for (LineNo row = editor.CurrentLine; row && int(rows.size()) < count; row = doc.next(row)) {
        const GedLineRec& rec = doc.line(row);
        ViewRow view;
        view.row = row;
        // Level 2 is indented by 10 blanks, or by 6 once scrolled sideways; levels 0 and -1 get
        // none.
        view.indentBlanks = rec.level < 1 ? 0 : rec.level * (scrolledSideways ? 3 : 5);
        if (rec.level < 0) {
            view.data = doc.text(row).toString();
        } else {
            view.lead = QString::number(rec.level);
            if (rec.tagLength > 0)
                view.lead += u' ' + doc.tag(row);
            view.data = doc.data(row).toString();
            // On a record line the identifier is the tag and the value is the record type, so
            // level 0 is left out.
            view.pointer = rec.level > 0 && IsLinkTag(view.data);
        }
        // LineJump assigns SelStart without calling SetSelect for the new line, so the Selected
        // flag alone would not show its target.
        view.selected = rec.Selected || row == editor.SelStart;
        if (rec.Deleted)
            view.style = rec.Inserted ? RowStyle::DeletedInserted : RowStyle::Deleted;
        else if (rec.Inserted)
            view.style = rec.Changed ? RowStyle::InsertedChanged : RowStyle::Inserted;
        rows.push_back(std::move(view));
    }
    return rows;
}

void ViewHistory::add(const LineEditor& editor)
{
    const ViewState now{editor.CurrentLine, editor.SelStart, editor.SelEnd, editor.SelBackward};
    // While the top line stays the same, the current entry is overwritten; end_ is untouched, so
    // entries ahead of it survive.
    if (pos_ > 0 && entries_[size_t(pos_)].top == editor.CurrentLine) {
        entries_[size_t(pos_)] = now;
        return;
    }
    ++pos_;
    if (size_t(pos_) >= entries_.size())
        entries_.resize(size_t(pos_) * 2 + 1);
    entries_[size_t(pos_)] = now;
    // A new top line cuts off what lay ahead: adding from entry 2 of 5 makes entry 3 the last.
    end_ = pos_;
}

void ViewHistory::restore(LineEditor& editor, int at)
{
    ShowView(editor, entries_[size_t(at)]);
}

void ShowView(LineEditor& editor, const ViewState& view)
{
    // The old selection must go first, while SelStart still names it.
    editor.SetSelect(editor.SelStart, false);
    LineNo top = view.top;
    const GedDocument& doc = editor.document();
    // A remembered top line may have left the list since, as undo relinks lines. Its prev links
    // are followed to a line that is still listed, or the first line serves when there is none.
    while (top > 0 && editor.listPosition(top) == 0)
        top = doc.prev(top);
    editor.CurrentLine = top > 0 ? top : doc.first();
    editor.SelEnd = view.selEnd;
    editor.SetSelect(view.selStart, true);
    editor.SelBackward = view.backward;
}

void Bookmarks::add(const LineEditor& editor)
{
    ++pos_;
    if (size_t(pos_) >= entries_.size())
        entries_.resize(size_t(pos_) * 2 + 1);
    entries_[size_t(pos_)] = {editor.CurrentLine, editor.SelStart, editor.SelEnd,
                              editor.SelBackward};
    // Adding after going back discards the later bookmarks, since the count falls to the new
    // position.
    count_ = pos_;
}

void Bookmarks::back(LineEditor& editor)
{
    // At the first bookmark this shows the same one again; at least one must have been added.
    pos_ = qMax(1, pos_ - 1);
    ShowView(editor, entries_[size_t(pos_)]);
}

void Bookmarks::forward(LineEditor& editor)
{
    pos_ = qMin(count_, pos_ + 1);
    ShowView(editor, entries_[size_t(pos_)]);
}

bool LineJump(LineEditor& editor, LineNo line, ViewHistory& history)
{
    const GedDocument& doc = editor.document();
    const QStringView pointer = doc.data(line);
    if (!IsLinkTag(pointer))
        return false;
    LineNo found = 0;
    // The first level-0 line whose tag equals the pointer, ignoring case, wins; deleted lines are
    // not passed over.
    for (LineNo row = doc.first(); row && !found; row = doc.next(row))
        if (doc.level(row) == 0 && doc.tagView(row).compare(pointer, Qt::CaseInsensitive) == 0)
            found = row;
    if (!found || found == editor.CurrentLine)
        return false;
    editor.SetSelect(editor.SelStart, false);
    editor.SelStart = found;
    // Stores the view being left, with the target already as SelStart, so that going back returns
    // to the old top line. The second add then makes the entry for the target.
    history.add(editor);
    editor.CurrentLine = found;
    history.add(editor);
    return true;
}

namespace {

// The lines of a record after its level-0 line, deleted ones included, as the labels read them.
template <typename Visit> void WalkRecord(const GedDocument& doc, LineNo record, Visit visit)
{
    const qint16 level = doc.level(record);
    // A line of level -1 ends the record too.
    for (LineNo row = doc.next(record); row && doc.level(row) > level; row = doc.next(row))
        if (!visit(row))
            return;
}

} // namespace

QString GetName(const GedDocument& doc, LineNo record)
{
    QString name, given, surname;
    WalkRecord(doc, record, [&](LineNo row) {
        const QString data = doc.data(row).toString();
        // The first non-empty NAME at any depth ends the walk. GIVN and SURN values met before it
        // matter only when no such NAME turns up.
        if (doc.tagIs(row, u"NAME") && !data.isEmpty()) {
            name = data;
            return false;
        }
        if (doc.tagIs(row, u"GIVN") && !data.isEmpty())
            given = data;
        else if (doc.tagIs(row, u"SURN") && !data.isEmpty())
            surname = data;
        return true;
    });
    if (!name.isEmpty()) {
        // "John /Smith/" becomes "John  Smith " with two blanks inside, then "John Smith " and,
        // trimmed, "John Smith".
        name.replace(u'/', u' ');
        name.replace(QStringLiteral("  "), QStringLiteral(" "));
        return name.trimmed();
    }
    if (!given.isEmpty() || !surname.isEmpty())
        return given.trimmed() + u' ' + surname.trimmed();
    return {};
}

namespace {

// Reads only direct children of the record, so a deeper line with the same tag is ignored. With
// emptyToo the first such line settles the answer even when empty; without it, empty ones are
// passed over.
QString FirstOnLevelBelow(const GedDocument& doc, LineNo record, QStringView tag, bool emptyToo)
{
    QString found;
    const qint16 below = doc.level(record) + 1;
    WalkRecord(doc, record, [&](LineNo row) {
        if (doc.level(row) == below && doc.tagIs(row, tag) &&
            (emptyToo || !doc.data(row).isEmpty())) {
            found = doc.data(row).trimmed().toString();
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

QString GetSourceTitle(const GedDocument& doc, LineNo record)
{
    return FirstOnLevelBelow(doc, record, u"TITL", false);
}

QString GetRepoTitle(const GedDocument& doc, LineNo record)
{
    return FirstOnLevelBelow(doc, record, u"NAME", true);
}

QString GetNoteTitle(const GedDocument& doc, LineNo record)
{
    auto continuation = [&](LineNo row) {
        return row && (doc.tagIs(row, u"CONC") || doc.tagIs(row, u"CONT"));
    };
    // Only the two lines after the record line are looked at: the first supplies the text, and a
    // second continuation adds "..." to show there is more.
    const LineNo first = doc.next(record);
    if (!continuation(first))
        return {};
    QString text = doc.data(first).toString();
    if (continuation(doc.next(first)) && !text.isEmpty())
        text += QStringLiteral("...");
    return text.trimmed();
}

PointerLabel LabelFor(const GedDocument& doc, const LinkTables& links, LineNo line)
{
    const std::vector<LineNo> records = links.recordsOf(doc.data(line));
    if (records.empty())
        return {QStringLiteral("** DEAD LINK **"), LabelColour::DeadLink};
    const LineNo record = records.front();
    const QStringView type = doc.data(record);
    QString text;
    if (type == u"INDI" || type == u"SUBM") {
        text = GetName(doc, record);
    } else if (type == u"SOUR") {
        text = GetSourceTitle(doc, record);
    } else if (type == u"REPO") {
        text = GetRepoTitle(doc, record);
    } else if (type == u"NOTE") {
        text = GetNoteTitle(doc, record);
    } else if (type == u"FAM") {
        QString husband, wife;
        int found = 0;
        bool sawHusband = false, sawWife = false;
        WalkRecord(doc, record, [&](LineNo row) {
            const QStringView value = doc.data(row);
            const bool isHusband = doc.tagIs(row, u"HUSB"), isWife = doc.tagIs(row, u"WIFE");
            if ((isHusband || isWife) && !value.isEmpty()) {
                const std::vector<LineNo> person = links.recordsOf(value);
                if (!person.empty()) {
                    (isHusband ? husband : wife) = GetName(doc, person.front());
                    // Counts people whose record was found, named or not. A HUSB or WIFE line that
                    // is empty or leads nowhere still sets its saw flag, which helps end the walk,
                    // but is not counted here.
                    ++found;
                }
            }
            sawHusband = sawHusband || isHusband;
            sawWife = sawWife || isWife;
            return !(sawHusband && sawWife);
        });
        if (found == 2)
            text = husband + QStringLiteral(" + ") + wife;
        else if (found == 1)
            text = QStringLiteral(" + ") + (husband.isEmpty() ? wife : husband);
        else
            text = doc.tagIs(line, u"FAMC") ? QStringLiteral("(No Parents)")
                                            : QStringLiteral("(No Spouse)");
    } else {
        // Reached also by a note with its text on the record line, as its type then reads "NOTE
        // some text". The readers are tried in this order until one gives text.
        for (auto reader : {GetName, GetSourceTitle, GetNoteTitle, GetRepoTitle})
            if (text.isEmpty())
                text = reader(doc, record);
    }
    if (text.isEmpty() || text == u"* No Name *")
        return {QStringLiteral("* No Name *"), LabelColour::NoName};
    // A family whose people were found but have no names leaves just the joining " + ".
    if (text == u" + " || text == u"* No Names *")
        return {QStringLiteral("* No Names *"), LabelColour::NoName};
    return {text, LabelColour::Name};
}

} // namespace rw::textedit
