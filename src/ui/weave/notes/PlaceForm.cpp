/*
 * Edits one place as a single string of three parts joined by ListSep, one part for each text box.
 * Typed, pasted, dropped and calculated coordinates all end up in the same two boxes, and OK
 * checks only what the boxes then hold. given_ keeps the string from opening and value_ is what
 * the caller reads once the form has closed, so Cancel simply copies the first over the second.
 * The message label is shown by a refused OK and hidden when the user goes on working.
 */
#include "ui/weave/notes/PlaceForm.h"

#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "store/Coordinates.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/LatLongDialog.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>

namespace rw {

namespace {

QString CaptionWord(const EditorWindows& windows, const QString& value)
{
    return windows.editor.run.GuiStr(value.isEmpty() ? QStringLiteral("New")
                                                     : QStringLiteral("Edit"));
}

} // namespace

PlaceForm::PlaceForm(const EditorWindows& windows, QWidget* mainWindow, QString value,
                     bool fromLibrary, QWidget* parent)
    : StackedDialog(QStringLiteral("PlaceForm"), windows, mainWindow, CaptionWord(windows, value),
                    parent),
      windows_(windows), given_(std::move(value)), value_(given_)
{
    setAcceptDrops(true);
    // An empty value splits into one empty part; value(i) below gives an empty string for a part
    // that is not there, so a new place starts with three empty boxes.
    const QStringList parts = given_.split(ListSep);
    auto* frame = new QGroupBox(gui("Details"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // frame_ stays null for other openers, and relabel() relies on that to leave the ordinary
    // title alone.
    if (fromLibrary) {
        // The frame names this opening's change, over the caption the layout file gives it.
        frame_ = frame;
        MarkRecordData(*frame_);
        nameFrame();
    }
    auto* grid = new QGridLayout(frame);
    const char* captions[3] = {"Place:", "Latitude:", "Longitude:"};
    // The element names do not follow the rows: the latitude label is number 2 and the longitude
    // label number 1. The message label below takes number 3.
    const int labelIndex[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        auto* label = new Label(elementName(QStringLiteral("Label1"), labelIndex[i]), frame);
        label->setText(gui(captions[i]));
        auto* box = new TextBox(elementName(QStringLiteral("Text1"), i), frame);
        box->setText(parts.value(i));
        box->installEventFilter(this);
        if (i == 0)
            box->setMinimumWidth(360);
        boxes_[size_t(i)] = box;
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
    }
    message_ = new Label(elementName(QStringLiteral("Label1"), 3), frame);
    message_->hide();
    grid->addWidget(message_, 3, 0, 1, 2);

    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    connect(help, &QPushButton::clicked, this, [this] { windows_.desktop.showHelp(22900); });
    auto* paste = new PictureButton(QStringLiteral("pastbut"), this);
    paste->setText(gui("Paste"));
    connect(paste, &QPushButton::clicked, this,
            [this] { insertLatLon(QApplication::clipboard()->text()); });
    auto* degrees = new PictureButton(elementName(QStringLiteral("Command2"), 2), this);
    degrees->setText(gui("Degrees..."));
    degrees->setToolTip(gui("Calculate from Degrees, Minutes, Seconds"));
    connect(degrees, &QPushButton::clicked, this, [this] { openLatLong(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addWidget(paste);
    bottom->addWidget(degrees);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
}

// Fills both boxes or neither: text that cannot be read, or a half that cannot be made into a
// coordinate, beeps and leaves what was typed before. The place name is never touched.
void PlaceForm::insertLatLon(const QString& text)
{
    const bool comma = windows_.editor.start.DecimalComma;
    DmsCoordinate latitude, longitude;
    if (!ReadCoordinateText(text, comma, latitude, longitude)) {
        QApplication::beep();
        return;
    }
    const QString lat = MakeCoordinate(latitude, Axis::Latitude, false);
    const QString lon = MakeCoordinate(longitude, Axis::Longitude, false);
    if (lat.isEmpty() || lon.isEmpty()) {
        QApplication::beep();
        return;
    }
    boxes_[1]->setText(lat);
    boxes_[2]->setText(lon);
}

// Checks the two boxes separately and joins the messages, so both can be reported at once. The
// spaces after the first sentence part it from the second; trimming drops them when only the
// latitude is wrong.
QString PlaceForm::ValidateLatLong() const
{
    const bool comma = windows_.editor.start.DecimalComma;
    QString message;
    if (!IsStorableCoordinate(boxes_[1]->text(), Axis::Latitude, comma))
        message += gui("Invalid Latitude.  ");
    if (!IsStorableCoordinate(boxes_[2]->text(), Axis::Longitude, comma))
        message += gui("Invalid Longitude.");
    return message.trimmed();
}

void PlaceForm::nameFrame()
{
    // A given value whose first part is Paris makes the English title: Change "Paris" to... The
    // name comes from given_, so typing in the box does not alter the title.
    frame_->setTitle(given_.isEmpty() ? gui("Add Place")
                                      : gui("Change ") + u'"' + given_.section(ListSep, 0, 0) +
                                            QStringLiteral("\" ") + gui("to..."));
}

void PlaceForm::relabel(const Translation&)
{
    if (frame_)
        nameFrame();
    // The message is built again from the boxes, since its text is not kept in a form that could
    // be translated. A hidden message needs nothing.
    if (!message_->isHidden())
        message_->setText(ValidateLatLong());
}

void PlaceForm::openLatLong()
{
    message_->hide();
    LatLongDialog coordinates(windows_, mainWindow(),
                              boxes_[1]->text() + ListSep + boxes_[2]->text(), this);
    openChild(coordinates);
    const QString result = coordinates.dialogValue();
    // The result is cut at the first separator. A result without one empties both boxes.
    const qsizetype sep = result.indexOf(ListSep);
    boxes_[1]->setText(sep < 0 ? QString() : result.left(sep));
    boxes_[2]->setText(sep < 0 ? QString() : result.mid(sep + 1));
}

// The check comes before any change, so a refused OK leaves boxes and value_ as they were and the
// form open.
void PlaceForm::acceptDialog()
{
    const QString problem = ValidateLatLong();
    if (!problem.isEmpty()) {
        message_->setText(problem);
        message_->show();
        QApplication::beep();
        return;
    }
    for (int i : {1, 2})
        boxes_[size_t(i)]->setText(boxes_[size_t(i)]->text().toUpper());
    QString latitude = boxes_[1]->text();
    QString longitude = boxes_[2]->text();
    // The check above reads the boxes by the decimal comma setting, but the value handed back has
    // decimal points under either setting: an accepted 12,5 goes back as 12.5.
    latitude.replace(u',', u'.');
    longitude.replace(u',', u'.');
    value_ = boxes_[0]->text() + ListSep + latitude + ListSep + longitude;
    unload();
}

void PlaceForm::cancelDialog()
{
    value_ = given_;
    unload();
}

bool PlaceForm::eventFilter(QObject* watched, QEvent* event)
{
    // The user moving into a box takes the message away; the window coming back to the front
    // (another window was active) leaves it.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
        message_->hide();
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == boxes_[1] || watched == boxes_[2])) {
        // Returning true keeps the double click from the text box, which would otherwise select a
        // word in it.
        openLatLong();
        return true;
    }
    return StackedDialog::eventFilter(watched, event);
}

void PlaceForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void PlaceForm::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    insertLatLon(event->mimeData()->text());
    event->acceptProposedAction();
}

} // namespace rw
