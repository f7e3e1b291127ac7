/*
 * Supplies the controls, layouts and event watchers that record dialogs are put together from.
 * Behaviour that hangs on events comes from small filter objects, each made with new and parented
 * to the widget it serves, so it goes when that widget goes and no caller deletes it. A filter
 * runs before the widget's own handling, and its return value decides whether the event goes on.
 * LongTextBox keeps a full text behind a shortened preview, and WebLinkField looks past that
 * preview for an address.
 */
#include "ui/weave/base/RecordDialogParts.h"

#include "display/DisplayContext.h"
#include "display/WebLinks.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Form.h"
#include "ui/base/WholeHeads.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/EditorContext.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace rw {

// A negative index gives the plain name; 0 and above go through elementName.
PictureButton* RecordButton(QWidget* parent, const QString& name, int index, const QString& tip,
                            const QIcon& picture)
{
    auto* button = new PictureButton(index < 0 ? name : elementName(name, index), parent);
    button->setPicture(picture);
    button->setToolTip(tip);
    return button;
}

// Made hidden, so the owner has to show it once it knows the record has something to mark.
QLabel* Marker(QWidget* parent, const QString& name, int index)
{
    auto* mark = new QLabel(QStringLiteral("\u25CF"), parent);
    nameControl(mark, name, index);
    mark->setVisible(false);
    return mark;
}

ChangeFrame MakeChangeFrame(QWidget* parent, const QString& caption, const QString& tip)
{
    ChangeFrame c;
    c.frame = new QGroupBox(caption, parent);
    c.frame->setObjectName(QStringLiteral("Frame2"));
    auto* rows = new QGridLayout(c.frame);
    c.date = new QLabel(c.frame);
    c.date->setObjectName(QStringLiteral("ChaDate"));
    c.time = new QLabel(c.frame);
    c.time->setObjectName(QStringLiteral("ChaTime"));
    c.button = RecordButton(c.frame, QStringLiteral("ChaNotes"), -1, tip,
                            c.frame->style()->standardIcon(QStyle::SP_FileDialogInfoView));
    c.notes = Marker(c.frame, QStringLiteral("ShapeCN"), -1);
    // Date and time span both columns, while the button and its mark share the third row. The
    // stretch on column 1 keeps the mark close to the button when the frame widens.
    rows->addWidget(c.date, 0, 0, 1, 2);
    rows->addWidget(c.time, 1, 0, 1, 2);
    rows->addWidget(c.button, 2, 0, Qt::AlignLeft);
    rows->addWidget(c.notes, 2, 1);
    rows->setColumnStretch(1, 1);
    return c;
}

void ChangeFrame::show(const SlotTables& t, qint32 changeRow) const
{
    // Each read of the record depends on this test, so a row the table does not hold gives blank
    // texts and a hidden mark.
    const bool has = t.ChanRecords.holds(changeRow);
    date->setText(has ? t.ChanRecords[changeRow].ChangeDate.toString() : QString());
    time->setText(has ? t.ChanRecords[changeRow].ChangeTime.toString() : QString());
    notes->setVisible(has && !t.ChanRecords[changeRow].NoteRows.isEmpty());
}

SideButton AddSideButton(QBoxLayout& column, QWidget* parent, int index, int markerIndex,
                         const QString& tip, const QIcon& picture, bool available)
{
    auto* row = new QHBoxLayout;
    SideButton side{RecordButton(parent, QStringLiteral("Command1"), index, tip, picture),
                    Marker(parent, QStringLiteral("Shape1"), markerIndex)};
    side.button->setEnabled(available);
    row->addWidget(side.button);
    row->addWidget(side.marker);
    column.addLayout(row);
    return side;
}

void LayOutRecordDialog(StackedDialog& dialog, QWidget* frame, QBoxLayout* side, int helpContext,
                        ColourValue ColourScheme::*frameColour)
{
    auto* top = new QHBoxLayout;
    top->addWidget(frame, 1);
    if (side) {
        // The stretch comes after the buttons and so pushes them to the top. addLayout takes the
        // column over, so it must not belong to another layout yet.
        side->addStretch();
        top->addLayout(side);
    }
    auto* foot = new QHBoxLayout;
    dialog.addHelpButton(*foot, helpContext);
    dialog.addOkCancel(*foot);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top, 1);
    layout->addLayout(foot);
    dialog.paintColours(frame, frameColour);
}

// Both positions are checked before they are cast to size_t, so a row of -1 for no selection is
// refused too. With three rows, from 2 and delta 1 gives 3, which is past the end. The two entries
// are swapped and nothing else shifts.
bool MoveEntry(std::vector<Row>& rows, int from, int delta)
{
    const int to = from + delta;
    if (from < 0 || to < 0 || from >= int(rows.size()) || to >= int(rows.size()))
        return false;
    std::swap(rows[size_t(from)], rows[size_t(to)]);
    return true;
}

// count is the number of rows after the removal. Taking row 0 from three leaves 2 and gives 0;
// taking row 2 from three gives 1; taking row 1 from two leaves a single row and gives -1.
int RowAfterRemoval(int removed, int count)
{
    if (removed < count)
        return removed;
    return count > 1 ? removed - 1 : -1;
}

namespace {

// Runs refit on each Resize event of the widget. refit should not change the widget's size itself,
// as that would send another such event.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget& widget, std::function<void()> refit)
        : QObject(&widget), refit_(std::move(refit))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            refit_();
        // Returning false lets the widget handle its resize as well.
        return false;
    }

private:
    std::function<void()> refit_;
};

} // namespace

void RefitOnResize(QWidget& widget, std::function<void()> refit)
{
    new ResizeWatch(widget, std::move(refit));
}

// The read-only flag is the state of the box: while it is set the value is held_, and once it is
// cleared the value is whatever the box contains.
LongTextBox::LongTextBox(DisplayContext& d, const QString& name, QWidget* parent)
    : QLineEdit(parent), d_(d)
{
    setObjectName(name);
    setReadOnly(true);
}

void LongTextBox::setHeldText(const QString& text)
{
    // Stored first, because showPreview() shortens held_ and value() returns it while the box is
    // locked.
    held_ = text;
    // A simple text is typed into as it stands; any other stays locked behind its preview.
    setReadOnly(!IsSimpleText(d_, text));
    if (isReadOnly())
        showPreview();
    else
        setText(text);
}

void LongTextBox::showPreview()
{
    const FontMeasure measure(*this);
    // The room never falls below 20, even in a box not yet laid out: a contents width of 200 gives
    // 192, one of 15 gives 20.
    const int room = contentsRect().width() - 8;
    setText(TruncateText(d_, held_, std::max(room, 20), measure));
    // setText leaves the cursor at the end; moving it to 0 shows the beginning of the preview.
    setCursorPosition(0);
}

void LongTextBox::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys carry no text, so they reach QLineEdit and the box stays locked. Backspace and
    // Delete are recognised by key code, whatever text they carry.
    const bool typing = !event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
                        event->key() == Qt::Key_Delete;
    if (isReadOnly() && typing) {
        if (!IsSimpleText(d_, held_)) {
            event->accept();
            Q_EMIT editRequested();
            return;
        }
        setReadOnly(false);
        // Replaces the preview with the whole text and leaves the cursor at its end, so the key
        // that unlocked the box acts there.
        setText(held_);
    }
    QLineEdit::keyPressEvent(event);
}

void LongTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // Sent whether the box is locked or not. Typing does not update held_, so the text to edit
    // comes from value().
    Q_EMIT editRequested();
}

void LongTextBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // Only a preview is cut again for the new width; in an unlocked box this would overwrite what
    // the user typed.
    if (isReadOnly())
        showPreview();
}

WebLinkField::WebLinkField(DisplayContext& d, QLineEdit& box, QPushButton& button,
                           std::function<QString()> fullText)
    : QObject(&box), d_(d), box_(box), button_(button), fullText_(std::move(fullText))
{
    // textChanged also follows a setText made by code, but only if the shown text differs. Nothing
    // is checked here, so a box filled earlier needs a direct call of check().
    connect(&box_, &QLineEdit::textChanged, this, &WebLinkField::check);
}

void WebLinkField::check()
{
    const auto* longBox = qobject_cast<const LongTextBox*>(&box_);
    // The text comes from fullText_ if given, else from a LongTextBox's value, else from the box
    // itself. A preview may have cut an address short, so it is the last choice.
    link_ = WebLinkInString(d_, fullText_ ? fullText_() : longBox ? longBox->value() : box_.text());
    QPalette colours = box_.palette();
    colours.setColor(QPalette::Text,
                     link_.isEmpty() ? QColor(Qt::black) : ColourToQColor(LinkTextColour));
    box_.setPalette(colours);
    button_.setVisible(!link_.isEmpty());
}

void WebLinkField::openOnShiftClick(std::function<void(const QString&)> open)
{
    open_ = std::move(open);
    // The filter is installed only on this call; without it the field just colours the text and
    // shows the button.
    box_.installEventFilter(this);
}

bool WebLinkField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ && event->type() == QEvent::MouseButtonRelease && open_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The modifiers must equal Shift exactly, so Ctrl+Shift does not count. A Shift click
        // extends the selection in a line edit, hence the deselect before the link is handed over.
        if (mouse->modifiers() == Qt::ShiftModifier && mouse->button() == Qt::LeftButton) {
            box_.deselect();
            open_(link_);
        }
    }
    return QObject::eventFilter(watched, event);
}

// An empty address returns false silently, while one that WebLinkUrl turns down is shown to the
// user in a message first. Anything else goes to BrowseWebLink, with the desktop service as the
// step that does the opening.
bool OpenRecordLink(const EditorWindows& windows, QWidget* owner, const QString& address)
{
    DisplayContext& d = windows.editor.display;
    if (address.isEmpty())
        return false;
    if (WebLinkUrl(address).isEmpty()) {
        windows.desktop.message(
            owner,
            d.GuiStr(QStringLiteral("Only web (http, https) and e-mail (mailto) addresses are "
                                    "opened. This link was not opened:")) +
                QStringLiteral("\n\n") + address,
            d.GuiStr(QStringLiteral("Web Link")), 0, 48);
        return false;
    }
    return BrowseWebLink(d, address, [&windows](const QUrl& url) {
        return windows.desktop.openWebAddress(url.toString(QUrl::FullyEncoded));
    });
}

QTableView* ListGrid(QWidget* parent, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    nameControl(grid, QStringLiteral("Grid"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    KeepHeadsWhole(*grid);
    return grid;
}

namespace {

// Watches the viewport and not the grid, so the width handed on leaves out the scroll bar, and the
// columns are laid out again when that bar appears or goes.
class GridWidthWatch : public QObject {
public:
    GridWidthWatch(QWidget& viewport, std::function<void(int)> layOut)
        : QObject(&viewport), layOut_(std::move(layOut))
    {
        viewport.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            layOut_(static_cast<QResizeEvent*>(event)->size().width());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> layOut_;
};

} // namespace

void FollowGridWidth(QTableView& grid, std::function<void(int viewportWidth)> layOut)
{
    // Called before the move in the next line, which leaves layOut unusable here. An empty
    // function would throw at this call.
    layOut(grid.viewport()->width());
    new GridWidthWatch(*grid.viewport(), std::move(layOut));
    KeepHeadsWhole(grid);
}

// Colour values are written blue, green, red, as LinkTextColour shows, so 0xFFFF00 is cyan;
// 0xC0FFC0 reads the same in either direction.
QColor LinkSelectionColour(bool rowHasLink)
{
    // A row with a web link is selected in pale cyan, any other in light green.
    return ColourToQColor(rowHasLink ? BlendColors(0xFFFF00, 0xFFFFFF, 70) : 0xC0FFC0);
}

namespace {

class DropDownWatch : public QObject {
public:
    DropDownWatch(QComboBox& list, QWidget& target) : QObject(&list), target_(target)
    {
        // The drop-down is a window of its own, so its closing arrives as a Hide event there and
        // not on the combo box.
        list.view()->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            target_.setFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    // Held by reference, so the target has to live as long as the list can still close its
    // drop-down.
    QWidget& target_;
};

} // namespace

void FocusAfterDropDown(QComboBox& list, QWidget& target)
{
    new DropDownWatch(list, target);
}

// Buttons left null are skipped. With three rows, row 0 allows down but not up, row 2 up but not
// down, and -1 disables all four.
void RowButtons::follow(int row, int count) const
{
    if (edit)
        edit->setEnabled(row >= 0);
    if (remove)
        remove->setEnabled(row >= 0);
    if (up)
        up->setEnabled(row > 0);
    if (down)
        down->setEnabled(row >= 0 && row < count - 1);
}

bool MovesBetweenControls(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
           key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool AsksToChoose(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonDblClick)
        return true;
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Tab, Enter and Escape carry text of their own, so they have to be ruled out by key code. The
    // cast above is valid only because other event types have already returned.
    return !key.text().isEmpty() && !MovesBetweenControls(key.key());
}

namespace {

class ChooserBox : public QObject {
public:
    ChooserBox(QLineEdit& box, std::function<void()> choose)
        : QObject(&box), choose_(std::move(choose))
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!AsksToChoose(*event))
            return QObject::eventFilter(watched, event);
        choose_();
        // The event stops here, so the box never handles the key or double click that ran choose.
        return true;
    }

private:
    std::function<void()> choose_;
};

} // namespace

void ChooseOnUse(QLineEdit& box, std::function<void()> choose)
{
    new ChooserBox(box, std::move(choose));
}

} // namespace rw
