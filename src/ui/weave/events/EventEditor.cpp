/*
 * Runs the modal editor for one event of a person or family, and a small dialog that adds a custom
 * event type. The form keeps its state in a draft: controls are read into it, a layout is computed
 * from it and the controls are placed to match, so a read comes before a new layout wherever typed
 * text has to survive. Two flags tell changes made by the code from those of the user. Child
 * dialogs write their results to the draft or the boxes, and saving checks the draft, stores it
 * and keeps the result for the caller.
 */
#include "ui/weave/events/EventEditor.h"

#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "display/ExactDates.h"
#include "display/PlaceLabels.h"
#include "display/RecordLabels.h"
#include "display/TextPreviews.h"
#include "platform/Colours.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/DateAgeDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/PlaceCompleter.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/events/EventPlaceDialogs.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

namespace {

// The design's twips become pixels at this scale: the dialog then fits a 1024x768 screen and
// its boxes are as high as the interface font needs.
constexpr qreal TwipsPerPixel = 12;
constexpr QRectF FramePlace(120, 60, 9435, 6255);
constexpr int EventHelpContext = 20200;
constexpr int AddEventHelpContext = 18900;
constexpr ColourValue WarningRed = 0x000099; // RGB 153, 0, 0

// Every place in the design passes through here. FramePlace, for example, becomes 10, 5 with a
// size of 786 by 521 pixels, because 9435 / 12 = 786.25 and 6255 / 12 = 521.25 are rounded.
QRect Pixels(const QRectF& twips)
{
    return QRectF(twips.left() / TwipsPerPixel, twips.top() / TwipsPerPixel,
                  twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel)
        .toRect();
}

// Which text box Text1(i) a control is, -1 for none.
int BoxIndex(EvCtl c)
{
    // The rest of the form uses these numbers bare, as in box(4) for the place, and CheckEventAges
    // returns one of them for the box to focus. Renumbering therefore has to reach fillControls,
    // readControls, boxKey and boxDoubleClicked too.
    switch (c) {
    case EvCtl::ValueBox:
        return 0;
    case EvCtl::TypeBox:
        return 1;
    case EvCtl::DateBox:
        return 2;
    case EvCtl::AddressBox:
        return 3;
    case EvCtl::PlaceBox:
        return 4;
    case EvCtl::AgeBox:
        return 5;
    case EvCtl::WifeAgeBox:
        return 6;
    case EvCtl::AgencyBox:
        return 7;
    case EvCtl::CauseBox:
        return 8;
    default:
        return -1;
    }
}

// The prefix of the name decides the widget class: build creates a Label for whatever matches
// here, and applyLayout colours by the same test.
bool IsLabelControl(EvCtl c)
{
    return EvCtlName(c).startsWith(u"Label1");
}

// build casts five of the controls to QComboBox without a check, so their names have to keep this
// prefix.
bool IsListControl(EvCtl c)
{
    return EvCtlName(c).startsWith(u"Combo");
}

// The small buttons show a picture; their tool tip says what they do.
QStyle::StandardPixmap ButtonPicture(EvCtl c)
{
    switch (c) {
    case EvCtl::NewTypeButton:
        return QStyle::SP_FileDialogNewFolder;
    case EvCtl::AgeCalc:
    case EvCtl::WifeAgeCalc:
        return QStyle::SP_BrowserReload;
    case EvCtl::FamilyButton:
        return QStyle::SP_DirHomeIcon;
    default:
        return QStyle::SP_FileDialogContentsView;
    }
}

// The short captions of the wide buttons.
const char* WideButtonCaption(EvCtl c)
{
    switch (c) {
    case EvCtl::PlaceNotes:
        return "Notes";
    case EvCtl::PlaceCites:
        return "Sources";
    case EvCtl::Notes:
        return "Notes";
    case EvCtl::Cites:
        return "Sources";
    case EvCtl::Media:
        return "Media";
    case EvCtl::Restriction:
        return "Restriction";
    case EvCtl::Help:
        return "Help";
    case EvCtl::Ok:
        return "OK";
    // This also catches every button that is not wide; build asks for a caption only after its own
    // test for the wide ones.
    default:
        return "Cancel";
    }
}

// The marker shape i frames this button.
constexpr EvCtl MarkedButtons[MarkerCount] = {EvCtl::Notes,      EvCtl::Cites,
                                              EvCtl::Media,      EvCtl::PlaceNotes,
                                              EvCtl::PlaceCites, EvCtl::Restriction};

} // namespace

// The order matters: build already reads the family flag, the caption and the list entries from
// the draft. filling_ stays set through fillControls and the first layOut, so setting the lists
// does not count as a choice by the user, and is cleared only when the form is consistent.
EventForm::EventForm(const EditorWindows& windows, QWidget* mainWindow, const EventOpening& opening,
                     EventLinkDialogs links, PendingBirth* pendingBirth, EditScope* parentScope,
                     QWidget* parent)
    : RecordDialog(QStringLiteral("EventForm"), windows, mainWindow, parentScope,
                   EditorGui(windows, opening.event > 0 ? "Edit" : "New"), parent),
      display_(windows.editor.display), links_(std::move(links)), pendingBirth_(pendingBirth)
{
    draft_ = LoadEventDraft(display_, windows.editor.project.CustomEvents, opening);
    build();
    fillControls();
    layOut();
    filling_ = false;
}

EventForm::~EventForm() = default;

void EventForm::build()
{
    const ColourScheme colours = SetRTWVColors(windows_.editor.settings.InterfaceContrast);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColourToQColor(colours.FormBackColor));
    setPalette(back);

    // The design is drawn at a fixed scale on a canvas, which the dialog shows whole (its size
    // hint); only on a screen too small for it does the dialog scroll it.
    auto* scroll = new QScrollArea(this);
    nameControl(scroll, QStringLiteral("EventCanvasArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = canvas_ = new QWidget;
    // The sums give 10995 by 6915 twips, which is 916 by 576 pixels.
    canvas->setFixedSize(Pixels(QRectF(0, 0, 9720 + 1155 + 120, 6420 + 375 + 120)).size());
    // The scroll area takes ownership of its widget, so the canvas needs no parent of its own.
    scroll->setWidget(canvas);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    frame_ = new QFrame(canvas);
    nameControl(frame_, QStringLiteral("Frame1"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setAutoFillBackground(true);
    QPalette framePalette = frame_->palette();
    framePalette.setColor(QPalette::Window,
                          ColourToQColor(draft_.family ? colours.FamColor : colours.IndiColor));
    frame_->setPalette(framePalette);
    frame_->setGeometry(Pixels(FramePlace));
    auto* caption = new QLabel(draft_.frameCaption, frame_);
    nameControl(caption, QStringLiteral("Frame1Caption"));
    caption->move(Pixels(QRectF(240, 40, 0, 0)).topLeft());

    for (int i = 0; i < MarkerCount; ++i) {
        const EvCtl c = MarkedButtons[i];
        // A marker gets the same parent as its button, because applyLayout copies the button's
        // geometry to it and both must use the same coordinates.
        QWidget* owner = InEventFrame(c) ? static_cast<QWidget*>(frame_) : canvas;
        auto* marker = new QFrame(owner);
        nameControl(marker, QStringLiteral("Shape1"), i);
        marker->setFrameShape(QFrame::Box);
        marker->setLineWidth(2);
        marker->setProperty(DrawnBehindProperty, true);
        markers_[size_t(i)] = marker;
    }

    // Creates one widget for each EvCtl value and stores it under that value's number, which is
    // how control() results can be cast by kind. The tests run from label to list to text box, and
    // what is left becomes a button.
    for (int i = 0; i < EvCtlCount; ++i) {
        const auto c = EvCtl(i);
        QWidget* owner = InEventFrame(c) ? static_cast<QWidget*>(frame_) : canvas;
        const QString name = EvCtlName(c);
        QWidget* w = nullptr;
        if (IsLabelControl(c)) {
            w = new Label(name, owner);
        } else if (IsListControl(c)) {
            auto* list = new ComboBox(name, owner);
            list->setFocusPolicy(Qt::StrongFocus);
            list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            list->setMinimumContentsLength(4);
            w = list;
        } else if (const int b = BoxIndex(c); b >= 0) {
            auto* text = new TextBox(name, owner);
            text->installEventFilter(this);
            boxes_[size_t(b)] = text;
            w = text;
        } else {
            auto* button = new PictureButton(name, owner);
            // An auto-default button would become the default as soon as it got the focus. Here
            // the default is moved by hand between OK and the place button.
            button->setAutoDefault(false);
            w = button;
        }
        controls_[size_t(i)] = w;
    }
    types_ = static_cast<QComboBox*>(control(EvCtl::TypeList));
    temples_ = static_cast<QComboBox*>(control(EvCtl::TempleList));
    adoption_ = static_cast<QComboBox*>(control(EvCtl::AdoptionList));
    statuses_ = static_cast<QComboBox*>(control(EvCtl::StatusList));
    happened_ = static_cast<QComboBox*>(control(EvCtl::HappenedList));
    // Behind all their siblings, the markers show only as an edge around their buttons.
    for (int i = 0; i < MarkerCount; ++i)
        markers_[size_t(i)]->lower();

    // Captions and tool tips of the buttons.
    const EventLayout design = LayOutEvent(display_, EventLayoutInput{});
    for (int i = 0; i < EvCtlCount; ++i) {
        const auto c = EvCtl(i);
        // Labels, lists and text boxes fail this cast and are skipped.
        auto* button = qobject_cast<QPushButton*>(control(c));
        if (!button)
            continue;
        const QString tip = design[c].caption;
        button->setToolTip(tip);
        const bool wide = c == EvCtl::PlaceNotes || c == EvCtl::PlaceCites || c == EvCtl::Notes ||
                          c == EvCtl::Cites || c == EvCtl::Media || c == EvCtl::Restriction ||
                          c == EvCtl::Help || c == EvCtl::Ok || c == EvCtl::Cancel;
        if (wide)
            button->setText(gui(WideButtonCaption(c)));
        else
            button->setIcon(style()->standardIcon(ButtonPicture(c)));
    }
    setOkButton(static_cast<QPushButton*>(control(EvCtl::Ok)));
    setCancelButton(static_cast<QPushButton*>(control(EvCtl::Cancel)));
    static_cast<QPushButton*>(control(EvCtl::Ok))->setDefault(true);

    auto clicked = [this](EvCtl c, auto handler) {
        connect(static_cast<QPushButton*>(control(c)), &QPushButton::clicked, this, handler);
    };
    clicked(EvCtl::Help, [this] { windows_.desktop.showHelp(EventHelpContext); });
    clicked(EvCtl::DateButton, [this] { formatDate(); });
    clicked(EvCtl::AgeFormat, [this] { formatAge(0); });
    clicked(EvCtl::WifeAgeFormat, [this] { formatAge(1); });
    clicked(EvCtl::AgeCalc, [this] { calculateAge(0); });
    clicked(EvCtl::WifeAgeCalc, [this] { calculateAge(1); });
    clicked(EvCtl::NewTypeButton, [this] { addCustomType(); });
    clicked(EvCtl::FamilyButton, [this] { findFamily(); });
    clicked(EvCtl::Restriction, [this] { editRestriction(); });
    clicked(EvCtl::AddressButton, [this] { editAddress(); });
    clicked(EvCtl::PlaceButton, [this] { pickPlace(); });
    clicked(EvCtl::Notes, [this] { openLinked(Linked::Notes); });
    clicked(EvCtl::Cites, [this] { openLinked(Linked::Cites); });
    clicked(EvCtl::Media, [this] { openLinked(Linked::Media); });
    clicked(EvCtl::PlaceNotes, [this] { openLinked(Linked::PlaceNotes); });
    clicked(EvCtl::PlaceCites, [this] { openLinked(Linked::PlaceCites); });
    // Pairs each button that needs a dialog from outside with whether that dialog was supplied.
    // Buttons without one get the property rwNoDialog, which applyLayout and updatePlaceButtons
    // consult so that no later step enables them again.
    const std::pair<EvCtl, bool> given[] = {
        {EvCtl::Notes, linkedAvailable(Linked::Notes)},
        {EvCtl::Cites, linkedAvailable(Linked::Cites)},
        {EvCtl::Media, linkedAvailable(Linked::Media)},
        {EvCtl::PlaceNotes, linkedAvailable(Linked::PlaceNotes)},
        {EvCtl::PlaceCites, linkedAvailable(Linked::PlaceCites)},
        {EvCtl::FamilyButton, bool(links_.findFamily)},
        {EvCtl::Restriction, bool(links_.restriction)},
        {EvCtl::AddressButton, bool(links_.address)},
        {EvCtl::PlaceButton, bool(links_.places)}};
    for (const auto& [c, available] : given)
        if (!available)
            control(c)->setProperty("rwNoDialog", true);

    // The lists are filled before their signals are connected, because adding the first entries to
    // an empty list already changes its current index.
    types_->addItems(draft_.typeEntries);
    happened_->addItems({gui("Yes"), gui("No")});
    adoption_->addItems(
        {gui("By Both"), gui("By Husband"), gui("By Wife"), gui("Was Not Adopted")});
    temples_->addItems(draft_.temples.entries);

    // Every change of the type lays the dialog out for it, by mouse or by keyboard alike.
    connect(types_, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });
    auto relayOut = [this] {
        if (filling_)
            return;
        // What was typed goes into the draft first, since the layout is worked out from the draft
        // and not from the controls.
        readControls();
        layOut();
        control(EvCtl::Ok)->setFocus();
    };
    connect(adoption_, &QComboBox::currentIndexChanged, this, relayOut);
    connect(happened_, &QComboBox::currentIndexChanged, this, relayOut);
    // textChanged also fires for text set by code, so a date coming back from formatDate updates
    // the age buttons too. fillControls holds settingText_ to keep the first filling out.
    connect(box(2), &QLineEdit::textChanged, this, [this] { dateEdited(); });
    // The flag kept here tells editAddress whether the place text may end in bracketed coordinates
    // that have to be cut off.
    new PlaceCompleter(*box(4), display_, [this](bool hasCoords) {
        draft_.placeHasCoords = hasCoords;
        if (!box(4)->text().isEmpty())
            updatePlaceButtons();
    });
    // textEdited fires only for typing. The attention colour set by dateEdited goes once the user
    // changes the age; formatAge and calculateAge set the text by code and so clear it themselves.
    for (int i : {5, 6})
        connect(box(i), &QLineEdit::textEdited, this,
                [this, i] { box(i)->setStyleSheet(QString()); });
    // The canvas and the frame are watched for layout requests, which eventFilter answers by
    // fitting the labels again.
    canvas->installEventFilter(this);
    frame_->installEventFilter(this);
}

QSize EventForm::sizeHint() const
{
    // The two extra pixels each way leave the viewport larger than the canvas, so that no scroll
    // bars appear at this size.
    return canvas_->size() + QSize(2, 2);
}

// Copies the draft to the controls, the reverse of readControls. It leaves filling_ set on return;
// the constructor clears it after the first layout.
void EventForm::fillControls()
{
    filling_ = true;
    // Box 3 is missing from the table because the address may be shown shortened and is handled
    // below.
    const std::pair<int, const QString*> texts[] = {
        {0, &draft_.value}, {1, &draft_.type},    {2, &draft_.date},   {4, &draft_.place},
        {5, &draft_.age},   {6, &draft_.wifeAge}, {7, &draft_.agency}, {8, &draft_.cause}};
    // Without this flag, loading the date would count as a change of date and could colour ages
    // that are still right.
    settingText_ = true;
    for (const auto& [i, text] : texts)
        box(i)->setText(*text);
    QString address = draft_.address;
    // A complex address is cut to the box: 8175 twips are 681 pixels, less 8 makes 673. The draft
    // keeps the full text, and readControls takes care not to overwrite it with the cut one.
    if (draft_.addressComplex) {
        const QFontMetrics metrics(box(3)->font());
        struct Measure : TextMeasure {
            const QFontMetrics& m;
            explicit Measure(const QFontMetrics& metrics) : m(metrics) {}
            int textWidth(const QString& text) const override { return m.horizontalAdvance(text); }
        } measure(metrics);
        address =
            TruncateText(display_, address, Pixels(QRectF(0, 0, 8175, 1)).width() - 8, measure);
    }
    box(3)->setText(address);
    // The address always starts read-only. boxKey unlocks a simple one at the first key typed.
    box(3)->setReadOnly(true);
    settingText_ = false;
    types_->setCurrentIndex(draft_.typeIndex);
    adoption_->setCurrentIndex(draft_.adoptionIndex);
    happened_->setCurrentIndex(draft_.happenedIndex);
    temples_->setCurrentIndex(draft_.temples.selected);
    const bool place = !draft_.place.isEmpty();
    control(EvCtl::PlaceNotes)->setEnabled(place);
    control(EvCtl::PlaceCites)->setEnabled(place);
    updateAgeButtons();
    // This comes after the other enabling steps so that the lock has the last word over them.
    if (draft_.locked())
        enableEventForm(false);
    showFrameCaption();
}

// The text is built afresh from the draft's caption each time, so the lock mark is never added
// twice and goes away when the lock does.
void EventForm::showFrameCaption()
{
    QString text = draft_.frameCaption;
    if (draft_.locked())
        text += u' ' + gui("(LOCKED)");
    auto* caption = frame_->findChild<QLabel*>(QStringLiteral("Frame1Caption"));
    caption->setText(text);
    caption->adjustSize();
}

void EventForm::relabel(const Translation&)
{
    // The draft stores the caption without the lock mark, which showFrameCaption adds in the
    // language now in force.
    draft_.frameCaption = EventFrameCaption(display_, draft_);
    showFrameCaption();
    layOut();
}

// Copies the controls to the draft. It has to run before layOut, because layout_ must still
// describe the type whose controls are on the screen, not the one just chosen.
void EventForm::readControls()
{
    draft_.typeIndex = types_->currentIndex();
    const std::pair<int, QString*> texts[] = {
        {0, &draft_.value}, {1, &draft_.type},    {2, &draft_.date},   {4, &draft_.place},
        {5, &draft_.age},   {6, &draft_.wifeAge}, {7, &draft_.agency}, {8, &draft_.cause}};
    for (const auto& [i, text] : texts)
        *text = box(i)->text();
    // Skipped only for a complex address in a read-only box outside " SLGC ", where the box may
    // hold shortened text. For " SLGC " the box is filled by findFamily while it may still be
    // read-only, so its text is taken all the same.
    if (!box(3)->isReadOnly() || layout_.spacedTag == u" SLGC " || !draft_.addressComplex)
        draft_.address = box(3)->text();
    draft_.addressEditable = !box(3)->isReadOnly();
    draft_.adoptionIndex = adoption_->currentIndex();
    draft_.happenedIndex = happened_->currentIndex();
    draft_.temples.selected = temples_->currentIndex();
    // layOut fills the status list only for these layouts; in others its index would say nothing
    // about the draft.
    if (layout_.lds)
        draft_.statuses.selected = statuses_->currentIndex();
}

// Computes the layout from the draft and applies it. It does not read the controls, so callers
// that want typed text to count call readControls first.
void EventForm::layOut()
{
    // The old value is put back at the end instead of false, because the constructor calls this in
    // the middle of filling and needs the flag to stay set.
    const bool wasFilling = filling_;
    filling_ = true;
    layout_ = LayOutDraft(display_, draft_);
    if (layout_.lds) {
        statuses_->clear();
        statuses_->addItems(draft_.statuses.entries);
        statuses_->setCurrentIndex(draft_.statuses.selected);
    }
    // A custom type brings its own name, which replaces whatever the type box held; the next
    // readControls takes it into the draft.
    if (!layout_.customTypeName.isEmpty()) {
        settingText_ = true;
        box(1)->setText(layout_.customTypeName);
        settingText_ = false;
    }
    applyLayout();
    filling_ = wasFilling;
}

// Places, shows and colours every control by layout_. It can run any number of times, since
// positions start from the design's places and not from where an earlier call left the controls.
void EventForm::applyLayout()
{
    const ColourScheme colours = SetRTWVColors(windows_.editor.settings.InterfaceContrast);
    for (int i = 0; i < EvCtlCount; ++i) {
        const auto c = EvCtl(i);
        const ControlLayout& l = layout_[c];
        QWidget* w = control(c);
        QRect place = Pixels(l.place);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(l.caption);
            fitLabel(c);
        } else {
            // Boxes and lists may grow beyond the design's height when the interface font needs
            // it, but they never shrink below it.
            if (BoxIndex(c) >= 0 || IsListControl(c))
                place.setHeight(std::max(place.height(), w->sizeHint().height()));
            w->setGeometry(place);
        }
        w->setVisible(l.visible);
        // Left empty for an ordinary colour, so that a colour from an earlier layout is removed.
        QString style;
        if (l.colour == EvColour::Accent)
            style =
                QStringLiteral("color: %1").arg(ColourToQColor(colours.EmphasisTextColor).name());
        else if (l.colour == EvColour::Warning)
            style = QStringLiteral("color: %1").arg(ColourToQColor(WarningRed).name());
        // Other controls are left out: on the age boxes this would wipe the attention background
        // set by dateEdited.
        if (IsLabelControl(c) || c == EvCtl::ValueBox)
            w->setStyleSheet(style);
    }
    // Both steps read the geometry of neighbouring controls, so they can run only when every
    // control has its place.
    makeRoomBesideHappened();
    makeRoomForAdoptionList();
    // On a locked event these two would otherwise be enabled again at each layout.
    if (!draft_.locked()) {
        box(1)->setEnabled(layout_.typeBoxEnabled);
        happened_->setEnabled(layout_.happenedEnabled);
    }
    for (int i = 0; i < MarkerCount; ++i) {
        QWidget* button = control(MarkedButtons[i]);
        // The frame stands out three pixels on each side, so a button of 60 by 20 gets a marker of
        // 66 by 26.
        markers_[size_t(i)]->setGeometry(button->geometry().adjusted(-3, -3, 3, 3));
        // isVisibleTo asks whether the button would show together with the dialog. isVisible would
        // be false during the constructor, before the dialog is on the screen.
        markers_[size_t(i)]->setVisible(layout_.markers[size_t(i)] && button->isVisibleTo(this));
    }
    // This runs last, so buttons without a dialog end up disabled whatever fillControls or
    // enableEventForm did before.
    for (QWidget* w : controls_)
        if (w->property("rwNoDialog").toBool())
            w->setEnabled(false);
}

// A label is as wide as its text, so that labels drawn side by side never meet, and wider than
// its place when another language's caption needs it (within its frame); the temple's label
// stays right-aligned against its list.
void EventForm::fitLabel(EvCtl c)
{
    QWidget* label = control(c);
    QRect place = Pixels(layout_[c].place);
    // The right edge is noted before the width changes, for the label that is aligned to it.
    const int right = place.right();
    // In a parent 786 pixels wide, a label starting at 700 can be at most 86 wide, however long
    // its text. The lower limit of 1 below keeps the width positive when no room is left.
    const int room = label->parentWidget()->width() - place.left();
    place.setWidth(std::max(1, std::min(label->sizeHint().width(), room)));
    if (c == EvCtl::TempleLabel)
        place.moveRight(right);
    place.setHeight(std::min(place.height(), label->sizeHint().height()));
    label->setGeometry(place);
}

// A stored value sits beside the "Event Happened:" list; where that caption is longer than the
// room before the value's own (Catalan, Finnish), the value's label and box move right, the box
// keeping its right edge.
void EventForm::makeRoomBesideHappened()
{
    const QWidget* happened = control(EvCtl::HappenedLabel);
    QWidget* label = control(EvCtl::ValueLabel);
    QWidget* value = control(EvCtl::ValueBox);
    // Equal tops mean that both labels are on the same row; otherwise they cannot meet and nothing
    // moves.
    if (!layout_[EvCtl::HappenedLabel].visible || !layout_[EvCtl::ValueLabel].visible ||
        happened->geometry().top() != label->geometry().top())
        return;
    const int labelLeft = Pixels(layout_[EvCtl::ValueLabel].place).left();
    // With the caption ending at 150, an average character of 6 and the value's label designed at
    // 140, the shift is 16. It is measured from the design's place, so repeated calls do not add
    // up.
    const int shift =
        std::max(0, happened->geometry().right() + fontMetrics().averageCharWidth() - labelLeft);
    label->move(labelLeft + shift, label->y());
    QRect box = value->geometry();
    // setLeft moves only the left edge and so narrows the box by the shift.
    box.setLeft(Pixels(layout_[EvCtl::ValueBox].place).left() + shift);
    value->setGeometry(box);
}

// The adoption list is as wide as its longest entry in the language in force ("Wurde nicht
// adoptiert"); the adoptive family's box beside it gives up the room, keeping its right edge.
void EventForm::makeRoomForAdoptionList()
{
    if (!layout_[EvCtl::AdoptionList].visible)
        return;
    QWidget* list = control(EvCtl::AdoptionList);
    QRect place = Pixels(layout_[EvCtl::AdoptionList].place);
    // The designed gap between list and box is kept when the list grows. If the list ends at 199
    // and the box starts at 210, the gap is 11; a list widened to end at 229 pushes the box to
    // 240.
    const int gap = Pixels(layout_[EvCtl::ValueBox].place).left() - place.right();
    place.setHeight(list->height());
    place.setWidth(std::max(place.width(), EntriesWidth(*adoption_)));
    list->setGeometry(place);
    QWidget* value = control(EvCtl::ValueBox);
    QRect box = Pixels(layout_[EvCtl::ValueBox].place);
    box.setHeight(value->height());
    // A hidden box, or one on another row, has nothing to give up.
    if (!layout_[EvCtl::ValueBox].visible || box.top() > place.bottom() ||
        place.top() > box.bottom())
        return;
    box.setLeft(std::max(box.left(), place.right() + gap));
    value->setGeometry(box);
}

// Works out the markers by a full layout, after reading the controls so that text typed meanwhile
// is kept.
void EventForm::showMarkers()
{
    readControls();
    layOut();
}

void EventForm::enableEventForm(bool enable)
{
    // Direct children are enough, because Qt passes the disabled state on to the widgets inside
    // them.
    for (QWidget* w : frame_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(enable);
    for (EvCtl c : {EvCtl::Notes, EvCtl::Cites, EvCtl::Media})
        control(c)->setEnabled(enable);
}

void EventForm::showEvent(QShowEvent* event)
{
    StackedDialog::showEvent(event);
    // The focus goes to OK at the first showing only; when the dialog is hidden and shown again it
    // stays where it was.
    if (!laidOut_) {
        laidOut_ = true;
        control(EvCtl::Ok)->setFocus();
    }
}

void EventForm::typeChosen()
{
    // fillControls and addCustomType set the list by code under this flag and see to the layout
    // themselves.
    if (filling_)
        return;
    readControls();
    layOut();
    control(EvCtl::Ok)->setFocus();
}

// A changed date may make the ages entered for it wrong. They are kept but coloured, until the
// user types, formats or calculates them again.
void EventForm::dateEdited()
{
    if (settingText_ || !box(5)->isVisibleTo(this))
        return;
    updateAgeButtons();
    const ColourScheme colours = SetRTWVColors(windows_.editor.settings.InterfaceContrast);
    const QString attention =
        QStringLiteral("background: %1").arg(ColourToQColor(colours.SensitiveTextColor).name());
    if (!box(5)->text().isEmpty())
        box(5)->setStyleSheet(attention);
    if (draft_.family && !box(6)->text().isEmpty())
        box(6)->setStyleSheet(attention);
}

// An age can be calculated only when GetDOE finds something in the date text and the birth date is
// known; the wife's button also needs a family event.
void EventForm::updateAgeButtons()
{
    const QString exact = GetDOE(display_, box(2)->text());
    control(EvCtl::AgeCalc)->setEnabled(!exact.isEmpty() && !draft_.ownerBirthDate.isEmpty());
    control(EvCtl::WifeAgeCalc)
        ->setEnabled(draft_.family && !exact.isEmpty() && !draft_.wifeBirthDate.isEmpty());
}

void EventForm::setPlaceText(const QString& text)
{
    settingText_ = true;
    box(4)->setText(text);
    settingText_ = false;
    // Text set from a dialog is tested for coordinates here, because the flag from the previous
    // place no longer applies.
    draft_.placeHasCoords = IncludesLatLong(display_, text);
    updatePlaceButtons();
}

void EventForm::updatePlaceButtons()
{
    const bool place = !box(4)->text().isEmpty();
    // This also runs outside applyLayout, so it has to leave out the buttons without a dialog by
    // itself.
    for (EvCtl c : {EvCtl::PlaceNotes, EvCtl::PlaceCites})
        if (!control(c)->property("rwNoDialog").toBool())
            control(c)->setEnabled(place);
}

bool EventForm::eventFilter(QObject* watched, QEvent* event)
{
    // A label given another text (a caption in another language) asks its parent for room.
    if ((watched == canvas_ || watched == frame_) && event->type() == QEvent::LayoutRequest) {
        // Only the labels of the parent that asked are fitted. fitLabel puts them back at their
        // designed places, so the two shifts for long captions have to be made again afterwards.
        for (int i = 0; i < EvCtlCount; ++i)
            if (IsLabelControl(EvCtl(i)) && control(EvCtl(i))->parentWidget() == watched)
                fitLabel(EvCtl(i));
        makeRoomBesideHappened();
        makeRoomForAdoptionList();
        return false;
    }
    for (int i = 0; i < int(boxes_.size()); ++i) {
        if (watched != box(i))
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            // When boxKey returns true, the key never reaches the text box.
            return boxKey(i, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonDblClick:
            boxDoubleClicked(i);
            // The double click is used up even in boxes that open nothing, so it does not select a
            // word there.
            return true;
        case QEvent::FocusIn:
            // While the place box has the focus, Enter opens the place dialog instead of
            // confirming the form; the default goes back to OK when the focus leaves.
            if (i == 4) {
                static_cast<QPushButton*>(control(EvCtl::Ok))->setDefault(false);
                static_cast<QPushButton*>(control(EvCtl::PlaceButton))->setDefault(true);
            }
            break;
        case QEvent::FocusOut:
            if (i == 4) {
                updatePlaceButtons();
                static_cast<QPushButton*>(control(EvCtl::PlaceButton))->setDefault(false);
                static_cast<QPushButton*>(control(EvCtl::Ok))->setDefault(true);
            }
            break;
        default:
            break;
        }
        return StackedDialog::eventFilter(watched, event);
    }
    return StackedDialog::eventFilter(watched, event);
}

// True when the key is used up here.
bool EventForm::boxKey(int i, QKeyEvent* key)
{
    const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            key->key() == Qt::Key_Escape;
    // These keys pass through before any special case, so that the user can still leave or confirm
    // from a box that opens a dialog on typing.
    if (navigation)
        return false;
    // For this type a key typed in the value box opens the family search instead of entering text.
    if (i == 0 && layout_.spacedTag == u" ADOP ") {
        findFamily();
        return true;
    }
    if (i == 3) {
        if (layout_.spacedTag == u" SLGC ") {
            findFamily();
            return true;
        }
        if (draft_.addressComplex) {
            box(3)->setReadOnly(true);
            editAddress();
            return true;
        }
        // The filter sees the key before the box does, so the box is already editable when it
        // handles this same key, and the first character is not lost.
        box(3)->setReadOnly(false);
        return false;
    }
    const bool count = layout_.spacedTag == u" NMR " || layout_.spacedTag == u" NCHI ";
    // Keys without text, such as the arrows, pass. Backspace is excepted because it carries a
    // control character that would fail the digit test. A 7 is let through, while an x beeps and
    // is used up.
    if (i == 0 && count && !key->text().isEmpty() && key->key() != Qt::Key_Backspace) {
        const QChar c = key->text().at(0);
        if (c < u'0' || c > u'9') {
            QApplication::beep();
            if (windows_.mainWindow)
                windows_.mainWindow->statusError(gui("Total must be a number"));
            return true;
        }
    }
    return false;
}

void EventForm::boxDoubleClicked(int i)
{
    switch (i) {
    case 2:
        formatDate();
        break;
    case 3:
        // The visible family button shows that the layout expects a family in this box and not an
        // address.
        if (control(EvCtl::FamilyButton)->isVisibleTo(this))
            findFamily();
        else
            editAddress();
        break;
    case 4:
        pickPlace();
        break;
    case 5:
        formatAge(0);
        break;
    case 6:
        formatAge(1);
        break;
    default:
        break;
    }
}

// Both the set of openers and each opener in it can be absent. build asks this once to mark the
// buttons, and openLinked asks again before it calls.
bool EventForm::linkedAvailable(Linked which) const
{
    const RecordDialogOpeners* dialogs = windows_.dialogs;
    if (!dialogs)
        return false;
    switch (which) {
    case Linked::Notes:
    case Linked::PlaceNotes:
        return bool(dialogs->notes);
    case Linked::Media:
        return bool(dialogs->media);
    default:
        return bool(dialogs->citations);
    }
}

// The notes, media or citations of the event ("D" and its row) or of its place ("W" and the
// place detail's row, made for a place that has none yet).
void EventForm::openLinked(Linked which)
{
    if (!linkedAvailable(which))
        return;
    const RecordDialogOpeners& dialogs = *windows_.dialogs;
    const bool ofPlace = which == Linked::PlaceNotes || which == Linked::PlaceCites;
    // The condition makes sure that a place row is created only for the place's own lists. An
    // event in row 12 has the key D12.
    const QString ownerKey = ofPlace ? u'W' + QString::number(EnsurePlaceRow(display_, draft_))
                                     : u'D' + QString::number(draft_.eventRowNo);
    windows_.editor.formStack.recordPosition(frameGeometry().left(), frameGeometry().top());
    switch (which) {
    case Linked::Notes:
        draft_.notes = dialogs.notes(*this, scope(), draft_.notes, ownerKey);
        break;
    case Linked::PlaceNotes:
        draft_.placeNotes = dialogs.notes(*this, scope(), draft_.placeNotes, ownerKey);
        break;
    case Linked::Media:
        draft_.media = dialogs.media(*this, scope(), draft_.media, ownerKey);
        break;
    case Linked::Cites:
    case Linked::PlaceCites: {
        QString& list = which == Linked::Cites ? draft_.cites : draft_.placeCites;
        // Notes and media replace their list by whatever comes back, while citations may return
        // nothing, which leaves the list as it was.
        if (auto chosen = dialogs.citations(*this, scope(), ofPlace ? 15 : 14, list, ownerKey))
            list = *chosen;
        break;
    }
    }
    showMarkers();
    // Each method that opens a child dialog ends with this call, also when the dialog brought no
    // result.
    continueCascade();
}

void EventForm::formatDate()
{
    DateDialog dialog(windows_, box(2)->text(), this);
    showChild(dialog);
    // If the dialog returns the same text, no change is signalled and the ages are not coloured.
    box(2)->setText(dialog.value());
    continueCascade();
}

// Here and in calculateAge, 0 means the owner's age in box 5 and any other value the wife's in box
// 6.
void EventForm::formatAge(int which)
{
    QLineEdit* age = box(which == 0 ? 5 : 6);
    AgeDialog dialog(windows_, mainWindow(), age->text(), this);
    showChild(dialog);
    age->setText(dialog.value());
    age->setStyleSheet(QString());
    continueCascade();
}

void EventForm::calculateAge(int which)
{
    const QString exact = GetDOE(display_, box(2)->text());
    const QString birth = which == 0 ? draft_.ownerBirthDate : draft_.wifeBirthDate;
    const QString age = CalcAge(display_, exact, birth);
    QLineEdit* target = box(which == 0 ? 5 : 6);
    // When no age can be worked out, the one already entered stays.
    if (!age.isEmpty())
        target->setText(age);
    target->setStyleSheet(QString());
}

void EventForm::findFamily()
{
    if (!links_.findFamily)
        return;
    const bool sealing = layout_.spacedTag == u" SLGC ";
    // The family's name goes to the address box for " SLGC " and to the value box otherwise. An
    // empty id leaves the box unchanged.
    QLineEdit* target = box(sealing ? 3 : 0);
    const QString id = links_.findFamily(*this, scope(), sealing);
    if (!id.isEmpty())
        target->setText(
            GetFamName(display_, windows_.editor.store.GetFTableInd(id), IdMode::Always));
    continueCascade();
}

void EventForm::editRestriction()
{
    if (!links_.restriction)
        return;
    const std::optional<QString> chosen = links_.restriction(*this, scope(), draft_.restriction);
    // No result leaves the restriction and the lock as they are, whereas an empty text is a result
    // and replaces the restriction.
    if (!chosen) {
        continueCascade();
        return;
    }
    draft_.restriction = *chosen;
    enableEventForm(!draft_.locked());
    showFrameCaption();
    // This has to follow enableEventForm, which enables controls without regard to missing
    // dialogs; the layout disables those again.
    showMarkers();
    continueCascade();
}

void EventForm::editAddress()
{
    if (!links_.address)
        return;
    QString place = box(4)->text();
    if (draft_.placeHasCoords && place.contains(u'(')) {
        const qsizetype open = place.lastIndexOf(u'(');
        // Cuts the last bracket and the space before it: in "Leeds (1, 2)" the bracket is at 6, so
        // left(5) gives "Leeds". The lower limit matters for a text starting with the bracket,
        // since left() returns the whole string for a negative length.
        place = place.left(std::max<qsizetype>(0, open - 1));
    }
    const auto result = links_.address(*this, scope(), draft_.addrRow, box(3)->text(), place);
    if (!result) {
        continueCascade();
        return;
    }
    draft_.addrRow = result->row;
    if (!result->place.isEmpty())
        setPlaceText(result->place);
    // Whether the address is complex is settled for the new row before the box is set, because
    // that decides if it may be typed in. The draft's text is set here too, since readControls
    // skips a complex address.
    draft_.addressComplex = IsComplexAddress(display_, result->row);
    draft_.address = result->shown;
    box(3)->setReadOnly(draft_.addressComplex);
    box(3)->setText(result->shown);
    continueCascade();
}

void EventForm::pickPlace()
{
    if (!links_.places)
        return;
    // The result replaces the text unconditionally, so an empty one empties the box.
    setPlaceText(links_.places(*this, scope(), box(4)->text()));
    continueCascade();
}

void EventForm::addCustomType()
{
    CustomEventTypes& custom = windows_.editor.project.CustomEvents;
    // The dialog adds straight to the project's lists, so a grown list is the sign that a type was
    // added, and the new type is taken from its end.
    const size_t before =
        draft_.family ? custom.FamCustomEvents.size() : custom.IndiCustomEvents.size();
    AddEventDialog dialog(windows_, mainWindow(), draft_.family, this);
    showChild(dialog);
    const size_t after =
        draft_.family ? custom.FamCustomEvents.size() : custom.IndiCustomEvents.size();
    if (after == before) {
        continueCascade();
        return;
    }
    const QString name =
        draft_.family ? custom.FamCustomEvents.back() : custom.IndiCustomEvents.back().name;
    draft_.typeEntries =
        draft_.family ? FamEventEntries(display_, custom) : IndiEventEntries(display_, custom);
    // Clearing and refilling the list changes its index several times; the flag holds back
    // typeChosen, and one layout follows when the new type is selected.
    filling_ = true;
    types_->clear();
    types_->addItems(draft_.typeEntries);
    // The list shows names with a suffix, so the new name is compared with the event suffix and,
    // for a person, with the attribute suffix as well. Without a match the first entry is chosen.
    int chosen = -1;
    for (int i = 0; i < draft_.typeEntries.size() && chosen < 0; ++i) {
        const QString& entry = draft_.typeEntries[i];
        if (entry == name + CustomEventSuffix.toString() ||
            (!draft_.family && entry == name + CustomAttributeSuffix.toString()))
            chosen = i;
    }
    types_->setCurrentIndex(std::max(0, chosen));
    filling_ = false;
    readControls();
    layOut();
    continueCascade();
}

// Returning false means nothing was saved, and the box to correct has the focus with its text
// selected. Controls and layout are brought up to date first, since the checks work on the draft
// and the layout.
bool EventForm::saveRecord()
{
    readControls();
    layOut();
    if (const auto age = CheckEventAges(display_, draft_, layout_)) {
        windows_.desktop.message(this, age->message, windowTitle(), 0, 48);
        box(age->box)->setFocus();
        box(age->box)->selectAll();
        return false;
    }
    const CountCheck check = CheckStatedCount(display_, draft_, layout_);
    const QString title = check.title.isEmpty() ? windowTitle() : check.title;
    if (!check.refusal.isEmpty() || !check.question.isEmpty()) {
        // A refusal wins over a question and ends the saving whatever the answer; a question lets
        // it go on only with Yes.
        const bool refused = !check.refusal.isEmpty();
        const int answer = windows_.desktop.message(this, refused ? check.refusal : check.question,
                                                    title, refused ? 0 : 4, 48);
        if (refused || answer != MessageBoxAnswer::Yes) {
            box(0)->setFocus();
            box(0)->selectAll();
            return false;
        }
    }
    saved_ = SaveEventDraft(display_, windows_.editor.project, draft_, layout_, pendingBirth_);
    return true;
}

void EventForm::restoreValue()
{
    // Without a saved result, OpenEventEditor reports that nothing changed.
    saved_.reset();
}

// The key is a letter followed by the owner's row, so a letter with 12 after it means row 12, and
// the letter tells a family from a person. Returns true only when the form saved and the event
// really changed.
bool OpenEventEditor(const EditorWindows& windows, QWidget* mainWindow, Row event,
                     const QString& ownerKey)
{
    const bool family = ownerKey.startsWith(FamRecord::Letter);
    const Row owner = ownerKey.mid(1).toInt();
    EventLinkDialogs links;
    // The links have to be complete before the form is made, because its constructor checks once
    // which dialogs are there and marks the buttons of the others.
    AddPlaceDialogs(links, windows, mainWindow);
    EventForm form(windows, mainWindow, EventOpening{family, owner, event, {}, nullptr},
                   std::move(links));
    form.showModal();
    if (!form.saved())
        return false;
    // Only a newly created event is attached to the owner; one that was opened for editing is not
    // added again.
    if (form.saved()->created)
        AddEventToOwner(windows.editor.store, family, owner, form.saved()->event);
    return form.saved()->changed;
}

AddEventDialog::AddEventDialog(const EditorWindows& windows, QWidget* mainWindow, bool family,
                               QWidget* parent)
    : StackedDialog(QStringLiteral("AddEvent"), windows, mainWindow,
                    windows.editor.display.GuiStr(QStringLiteral("Add")), parent),
      custom_(windows.editor.project.CustomEvents), family_(family)
{
    const DisplayContext& d = windows.editor.display;
    auto* grid = new QGridLayout(this);
    auto* frame = new QFrame(this);
    nameControl(frame, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QGridLayout(frame);
    auto* caption = new QLabel(d.GuiStr(family ? QStringLiteral("Custom Event")
                                               : QStringLiteral("Custom Event / Attribute")),
                               frame);
    nameControl(caption, QStringLiteral("Frame1Caption"));
    inner->addWidget(caption, 0, 0, 1, 2);
    auto* label = new QLabel(d.GuiStr(QStringLiteral("Type")) + u':', frame);
    nameControl(label, QStringLiteral("Label1"));
    inner->addWidget(label, 1, 0, 1, 2);
    name_ = new QLineEdit(frame);
    nameControl(name_, QStringLiteral("Text1"));
    name_->setMinimumWidth(330);
    inner->addWidget(name_, 2, 0, 1, 2);
    auto* event = new QRadioButton(d.GuiStr(QStringLiteral("Event")), frame);
    nameControl(event, QStringLiteral("evatt"), 0);
    attribute_ = new QRadioButton(d.GuiStr(QStringLiteral("Attribute")), frame);
    nameControl(attribute_, QStringLiteral("evatt"), 1);
    event->setChecked(true);
    // Families have no attributes to choose, so both choices are hidden and acceptDialog does not
    // read them.
    event->setVisible(!family);
    attribute_->setVisible(!family);
    inner->addWidget(event, 3, 0);
    inner->addWidget(attribute_, 3, 1);
    grid->addWidget(frame, 0, 0);
    auto* row = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(d.GuiStr(QStringLiteral("Help")));
    connect(help, &QPushButton::clicked, this,
            [&desktop = windows.desktop] { desktop.showHelp(AddEventHelpContext); });
    row->addWidget(help);
    auto* ok = new PictureButton(elementName(QStringLiteral("Command1"), 0), this);
    ok->setText(d.GuiStr(QStringLiteral("OK")));
    auto* cancel = new PictureButton(elementName(QStringLiteral("Command1"), 1), this);
    cancel->setText(d.GuiStr(QStringLiteral("Cancel")));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    setOkButton(ok);
    setCancelButton(cancel);
    grid->addLayout(row, 1, 0);
}

// An empty name adds nothing but still closes the dialog; addCustomType then finds the list
// unchanged and keeps the current type.
void AddEventDialog::acceptDialog()
{
    const QString name = name_->text();
    if (!name.isEmpty()) {
        if (family_)
            custom_.AddFamCustomEvent(name);
        else
            custom_.AddIndiCustomEvent(name, attribute_->isChecked());
    }
    unload();
}

} // namespace rw
