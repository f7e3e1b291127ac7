/*
 * Edits a pair of coordinates as degrees, minutes and seconds with a hemisphere for each axis. The
 * stored text is split into six boxes at the start and put together again on OK; value_ holds the
 * outcome and entry_ the text to fall back on. Typing, pasting and dropping all end in checkBox,
 * which refuses text that is not valid for its box. The filling_ flag marks changes made by the
 * dialog itself, which are not checked.
 */
#include "ui/weave/base/LatLongDialog.h"

#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>

namespace rw {

namespace {

// Boxes are numbered row by row: 0 to 2 are the latitude, 3 to 5 the longitude. Box 4 gives
// Longitude here and 4 % 3 = 1, the minutes, in KindOf.
Axis AxisOf(int box)
{
    return box < 3 ? Axis::Latitude : Axis::Longitude;
}
// The cast needs the values of DmsBox to run 0, 1, 2 in the order of the columns.
DmsBox KindOf(int box)
{
    return DmsBox(box % 3);
}

} // namespace

// The argument has been moved from by the time value_ is set, so value_ copies entry_ instead;
// entry_ must therefore be declared before it.
LatLongDialog::LatLongDialog(const EditorWindows& windows, QWidget* mainWindow, QString entryValue,
                             QWidget* parent)
    : StackedDialog(QStringLiteral("LatLong"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Coordinates")), parent),
      windows_(windows), entry_(std::move(entryValue)), value_(entry_)
{
    setAcceptDrops(true);
    auto* frame = new QGroupBox(gui("Geographic Coordinates"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    const char* headings[3] = {"Degrees (\xC2\xB0)", "Minutes (')", "Seconds (\")"};
    for (int c = 0; c < 3; ++c) {
        auto* heading = new Label(elementName(QStringLiteral("Label1"), c + 1), frame);
        heading->setText(gui(headings[c]));
        grid->addWidget(heading, 0, c + 1);
    }
    const char* rows[2] = {"Latitude:", "Longitude:"};
    const char* sides[2][2] = {{"North", "South"}, {"East", "West"}};
    for (int r = 0; r < 2; ++r) {
        auto* caption = new Label(elementName(QStringLiteral("Label1"), r + 4), frame);
        caption->setText(gui(rows[r]));
        grid->addWidget(caption, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // The last box of the longitude row has r = 1 and c = 2, so index 5, while its object
            // name is numbered from 1 and gets 6.
            const int index = r * 3 + c;
            auto* box = new TextBox(elementName(QStringLiteral("Text1"), index + 1), frame);
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(80);
            // textChanged also fires when the program sets the text, which is why fill and
            // checkBox raise filling_.
            connect(box, &QLineEdit::textChanged, this, [this, index] { checkBox(index); });
            boxes_[size_t(index)] = box;
            grid->addWidget(box, r + 1, c + 1);
        }
        auto* side = new ComboBox(elementName(QStringLiteral("Combo1"), r), frame);
        // The order matters: item 1, South or West, is read and set as the negative side
        // everywhere in the dialog.
        side->addItems({gui(sides[r][0]), gui(sides[r][1])});
        hemispheres_[size_t(r)] = side;
        grid->addWidget(side, r + 1, 4);
    }

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this, [this] { windows_.desktop.showHelp(23000); });
    auto* paste = new PictureButton(QStringLiteral("pastbut"), this);
    paste->setText(gui("Paste"));
    connect(paste, &QPushButton::clicked, this,
            [this] { insertLatLon(QApplication::clipboard()->text()); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addWidget(paste);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const bool comma = windows_.editor.start.DecimalComma;
    const qsizetype sep = entry_.indexOf(ListSep);
    // An entry without the separator, an empty one included, leaves all boxes blank.
    if (sep >= 0)
        fill(SplitCoordinate(QStringView(entry_).left(sep), Axis::Latitude, comma),
             SplitCoordinate(QStringView(entry_).mid(sep + 1), Axis::Longitude, comma));
}

void LatLongDialog::fill(const DmsCoordinate& latitude, const DmsCoordinate& longitude)
{
    // A stored value is shown as it was split, without beeps or shortened text.
    filling_ = true;
    const DmsCoordinate* parts[2] = {&latitude, &longitude};
    for (int r = 0; r < 2; ++r) {
        boxes_[size_t(r * 3)]->setText(parts[r]->degrees);
        boxes_[size_t(r * 3 + 1)]->setText(parts[r]->minutes);
        boxes_[size_t(r * 3 + 2)]->setText(parts[r]->seconds);
        hemispheres_[size_t(r)]->setCurrentIndex(parts[r]->negative ? 1 : 0);
    }
    filling_ = false;
}

void LatLongDialog::checkBox(int index)
{
    if (filling_)
        return;
    QLineEdit* box = boxes_[size_t(index)];
    const bool comma = windows_.editor.start.DecimalComma;
    // The lambda reads the box anew at each call, so the second call below judges the shortened
    // text.
    auto valid = [&] { return IsValidCoordData(KindOf(index), AxisOf(index), box->text(), comma); };
    // An empty box is allowed, or the user could not delete its contents to type something else.
    if (box->text().isEmpty() || valid())
        return;
    QApplication::beep();
    filling_ = true;
    // Takes back the last character, the usual culprit when typing at the end. If what is left is
    // still refused, as after a bad paste or an insertion in the middle, the box is emptied.
    box->setText(box->text().chopped(1));
    box->setCursorPosition(int(box->text().size()));
    if (!box->text().isEmpty() && !valid())
        box->clear();
    filling_ = false;
    box->setFocus();
}

void LatLongDialog::insertLatLon(const QString& text)
{
    DmsCoordinate latitude, longitude;
    // Text that cannot be read as coordinates leaves the boxes and hemispheres as they were.
    if (!ReadCoordinateText(text, windows_.editor.start.DecimalComma, latitude, longitude)) {
        QApplication::beep();
        return;
    }
    hemispheres_[0]->setCurrentIndex(latitude.negative ? 1 : 0);
    hemispheres_[1]->setCurrentIndex(longitude.negative ? 1 : 0);
    // Filled without the filling guard: each box is checked as if typed.
    const DmsCoordinate* parts[2] = {&latitude, &longitude};
    for (int r = 0; r < 2; ++r) {
        boxes_[size_t(r * 3)]->setText(parts[r]->degrees);
        boxes_[size_t(r * 3 + 1)]->setText(parts[r]->minutes);
        boxes_[size_t(r * 3 + 2)]->setText(parts[r]->seconds);
    }
}

DmsCoordinate LatLongDialog::boxes(int axis) const
{
    // The axis is 0 for latitude and 1 for longitude; axis 1 reads boxes 3, 4 and 5 and the second
    // hemisphere list.
    return {boxes_[size_t(axis * 3)]->text(), boxes_[size_t(axis * 3 + 1)]->text(),
            boxes_[size_t(axis * 3 + 2)]->text(), hemispheres_[size_t(axis)]->currentIndex() == 1};
}

void LatLongDialog::acceptDialog()
{
    const bool comma = windows_.editor.start.DecimalComma;
    const QString latitude = MakeCoordinate(boxes(0), Axis::Latitude, comma);
    const QString longitude = MakeCoordinate(boxes(1), Axis::Longitude, comma);
    // One empty half is enough to refuse. The dialog stays open with its boxes as typed, and
    // value_ is not touched.
    if (latitude.isEmpty() || longitude.isEmpty()) {
        // A total beyond the pole or the date line is refused rather than stored.
        windows_.desktop.message(this, gui("The coordinates are out of range."), gui("Coordinates"),
                                 0, 48);
        return;
    }
    // Joined with the same separator at which the constructor splits the entry.
    value_ = latitude + ListSep + longitude;
    unload();
}

void LatLongDialog::cancelDialog()
{
    // After Cancel the caller finds the text the dialog was opened with.
    value_ = entry_;
    unload();
}

void LatLongDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only if the drag was accepted on entering, so other data is turned away
    // here.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void LatLongDialog::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    // Dropped text takes the same way as the Paste button, including the beep when it cannot be
    // read.
    insertLatLon(event->mimeData()->text());
    event->acceptProposedAction();
}

} // namespace rw
