// The controls the source and citation dialogs share: picture buttons named as in the designs,
// the marker that tells a record has notes or media, the one-line box of a long text, the web
// link of a box, and the grids of their lists.
#pragma once

#include "display/ColourScheme.h"
#include "display/TextPreviews.h"
#include "store/Records.h"
#include "ui/base/Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGroupBox;

namespace rw {

class DisplayContext;
class StackedDialog;
struct EditorWindows;

// Widths of texts in a widget's font, for the one-line previews.
class FontMeasure : public TextMeasure {
public:
    explicit FontMeasure(const QWidget& widget) : metrics_(widget.font()) {}
    int textWidth(const QString& text) const override { return metrics_.horizontalAdvance(text); }

private:
    QFontMetrics metrics_;
};

// Calls refit whenever the widget is given another size: a shortened preview measured before the
// dialog's layout settled (or before another language widened it) is shortened again.
void RefitOnResize(QWidget& widget, std::function<void()> refit);

// A picture button with its tooltip, named "Name" or "Name(i)".
PictureButton* RecordButton(QWidget* parent, const QString& name, int index, const QString& tip,
                            const QIcon& picture);

// The small mark beside a button that is shown while the record has what the button opens.
QLabel* Marker(QWidget* parent, const QString& name, int index);

// The "Last Change..." frame of a record dialog ("Frame2"): the date and time of the record's
// last change ("ChaDate", "ChaTime"), the button that opens its change record ("ChaNotes") and
// the mark shown while the change has notes ("ShapeCN").
struct ChangeFrame {
    QGroupBox* frame = nullptr;
    PictureButton* button = nullptr;
    QLabel* notes = nullptr;
    QLabel* date = nullptr;
    QLabel* time = nullptr;
    // Shows the change record of the row; an empty frame for none.
    void show(const SlotTables& t, qint32 changeRow) const;
};
ChangeFrame MakeChangeFrame(QWidget* parent, const QString& caption, const QString& tip);

// A button beside the dialog's frame ("Notes", "Media") with its marker, added to the column.
struct SideButton {
    PictureButton* button = nullptr;
    QLabel* marker = nullptr;
};
SideButton AddSideButton(QBoxLayout& column, QWidget* parent, int index, int markerIndex,
                         const QString& tip, const QIcon& picture, bool available);

// Lays out a record dialog: its frame of working controls with the column beside it (may be
// null), and at the foot Help, OK and Cancel; the dialog and its frame in the editor's colours.
void LayOutRecordDialog(StackedDialog& dialog, QWidget* frame, QBoxLayout* side, int helpContext,
                        ColourValue ColourScheme::*frameColour);

// The ordered rows of a list dialog: a move of one entry up (-1) or down (+1), false at either
// end; and the row to highlight after the row at `removed` left a list of `count` rows (the row
// that took its place, else the new last row while two or more are left, else none: -1).
bool MoveEntry(std::vector<Row>& rows, int from, int delta);
int RowAfterRemoval(int removed, int count);

// A box of one line that shows a text which may hold line breaks or mark-up. Locked, it shows
// a preview and the held text is its value; the first key pressed unlocks a simple text (the whole
// text is put into the box first, so nothing cut off for the preview is lost) and is typed, while
// on any other text the key is swallowed and editRequested() asks for the long-text editor.
class LongTextBox : public QLineEdit {
    Q_OBJECT
public:
    LongTextBox(DisplayContext& d, const QString& name, QWidget* parent = nullptr);

    void setHeldText(const QString& text);
    QString value() const { return isReadOnly() ? held_ : text(); }
    bool locked() const { return isReadOnly(); }

Q_SIGNALS:
    void editRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPreview();

    DisplayContext& d_;
    QString held_;
};

// The web address found in the box's text: the text turns blue and the "WWW" button shows while
// there is one. link() is the address.
class WebLinkField : public QObject {
    Q_OBJECT
public:
    // fullText: the text the box previews, when the box shows it shortened.
    WebLinkField(DisplayContext& d, QLineEdit& box, QPushButton& button,
                 std::function<QString()> fullText = {});
    void check();
    const QString& link() const { return link_; }
    // A click in the box with Shift alone held hands the link to open (an empty one too).
    void openOnShiftClick(std::function<void(const QString&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DisplayContext& d_;
    QLineEdit& box_;
    QPushButton& button_;
    std::function<QString()> fullText_;
    std::function<void(const QString&)> open_;
    QString link_;
};

// The keys that move between a dialog's controls (Tab, Escape, Enter), which a box that opens a
// dialog on a key lets pass.
bool MovesBetweenControls(int key);

// Whether an event in the read-only box of a chosen record or file asks to choose one: a double
// click, or a key that types something other than those that move between controls (a Shift or
// an arrow on its own types nothing).
bool AsksToChoose(const QEvent& event);
// The read-only box of a chosen record or file: what AsksToChoose says asks runs choose, as the
// box's Find or Browse button does, and is taken.
void ChooseOnUse(QLineEdit& box, std::function<void()> choose);

// Opens a web address from a record in the browser; only http, https and mailto addresses are
// opened, anything else is refused in words. True when it was handed to the desktop.
bool OpenRecordLink(const EditorWindows& windows, QWidget* owner, const QString& address);

// The grid of a list dialog: whole rows selected one at a time, rows of one line and a fixed
// height (a list of many thousand rows is never measured row by row), no editing in place.
QTableView* ListGrid(QWidget* parent, QAbstractItemModel* model);
// Lays a grid's columns out by its width: layOut is given the viewport's width now and again at
// every size the viewport takes, so the columns keep their shares from the first showing on;
// none is narrower than its head (ui/base/WholeHeads.h).
void FollowGridWidth(QTableView& grid, std::function<void(int viewportWidth)> layOut);
// The colour of a row's text that holds a web link, and of the selection on such a row.
inline constexpr ColourValue LinkTextColour = 0xFF0000; // blue
QColor LinkSelectionColour(bool rowHasLink);

// Once the user has chosen from the list's drop-down, the focus goes to `target` (the dialog's
// OK), so that Enter confirms the choice. Choosing with the keys in the closed list leaves it.
void FocusAfterDropDown(QComboBox& list, QWidget& target);

// Enables each button by whether `row` (from 0, -1 none) of `count` rows allows it.
struct RowButtons {
    QWidget* edit = nullptr;
    QWidget* up = nullptr;
    QWidget* down = nullptr;
    QWidget* remove = nullptr;
    void follow(int row, int count) const;
};

} // namespace rw
