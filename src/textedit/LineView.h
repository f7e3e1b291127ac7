// What the line view shows, for a window to draw: the rows from the top line with their indent,
// edit-state style, selection and the place of a pointer value; the back and forward history of
// views; following a pointer to its record; and the label a pointer shows under the mouse (the
// name of the person, the spouses of a family, the title of a source, repository or note).
#pragma once

#include "textedit/LineEditor.h"
#include "textedit/LinkTables.h"

#include <QString>

#include <vector>

namespace rw::textedit {

enum class RowStyle {
    Normal,
    Inserted,        // bold blue
    InsertedChanged, // bold dark green
    Deleted,         // bold red, struck through
    DeletedInserted, // struck through in its inserted colour
};

struct ViewRow {
    LineNo row = 0;
    int indentBlanks = 0; // 5 blanks a level, 3 when scrolled sideways
    QString lead;         // the level and the tag
    QString data;         // the value, after a blank
    bool pointer = false; // the value is a pointer the row can follow
    bool selected = false;
    RowStyle style = RowStyle::Normal;
};

// The rows from the top line on, at most count of them.
std::vector<ViewRow> VisibleRows(const LineEditor& editor, int count, bool scrolledSideways);

// The views visited, for Back and Forward.
class ViewHistory {
public:
    // Records the view shown now: the selection of the same top line is updated in place, a new
    // top line becomes a new entry that drops the forward ones.
    void add(const LineEditor& editor);
    bool canBack() const { return pos_ >= 2; }
    bool canForward() const { return pos_ < end_; }
    void back(LineEditor& editor) { restore(editor, --pos_); }
    void forward(LineEditor& editor) { restore(editor, ++pos_); }
    void clear() { entries_.assign(1, ViewState()), pos_ = end_ = 0; }
    int position() const { return pos_; }
    int count() const { return end_; }

private:
    void restore(LineEditor& editor, int at);

    std::vector<ViewState> entries_ = std::vector<ViewState>(1);
    int pos_ = 0;
    int end_ = 0;
};

// The views the user marked: Add puts the view after the current mark and drops the later
// ones; Previous and Next stop at the first and the last mark.
class Bookmarks {
public:
    void add(const LineEditor& editor);
    bool canBack() const { return pos_ > 1; }
    bool canForward() const { return pos_ < count_; }
    void back(LineEditor& editor);
    void forward(LineEditor& editor);
    void clear() { entries_.assign(1, ViewState()), pos_ = count_ = 0; }
    int position() const { return pos_; }
    int count() const { return count_; }

private:
    std::vector<ViewState> entries_ = std::vector<ViewState>(1);
    int pos_ = 0;
    int count_ = 0;
};

// Shows a stored view: its top line and its selection. A top line that an undo took out of the
// list gives way to the nearest line before it that is still there (bookmarks too, so that no
// view starts outside the file).
void ShowView(LineEditor& editor, const ViewState& view);

// Follows the line's pointer to the first record line that carries it (identifiers compared
// without regard to case) and makes that the top and selected line, recording the view before
// and after. False when no record carries it or it is the top line already.
bool LineJump(LineEditor& editor, LineNo line, ViewHistory& history);

enum class LabelColour { Name, NoName, DeadLink };
struct PointerLabel {
    QString text;
    LabelColour colour = LabelColour::Name;
};
// The label of the record a line's pointer names.
PointerLabel LabelFor(const GedDocument& doc, const LinkTables& links, LineNo line);

QString GetName(const GedDocument& doc, LineNo record);
QString GetSourceTitle(const GedDocument& doc, LineNo record);
QString GetRepoTitle(const GedDocument& doc, LineNo record);
QString GetNoteTitle(const GedDocument& doc, LineNo record);

} // namespace rw::textedit
