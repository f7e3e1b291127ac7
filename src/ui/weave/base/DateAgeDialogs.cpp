/*
 * Builds two modal forms that turn a date or age string into editable fields and back into a
 * string. Each constructor parses the incoming text into its fields and shows a message with a
 * beep when it can't be read. OK collects the widgets into a plain struct, checks it, and then
 * either stores the built text and unloads or shows the problem and stays open. In the date
 * dialog, showFields() is the way in for field values, and its filling_ flag keeps the calendar
 * and span handlers quiet meanwhile. List positions are cast straight to enum values, so list
 * order is part of the logic.
 */
#include "ui/weave/base/DateAgeDialogs.h"

#include "dates/MonthNames.h"
#include "display/DisplayContext.h"
#include "report/language/LanguageFiles.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace rw {

namespace {

// Index 0 means the name stands alone; a higher index makes the list one of a numbered group. The
// ternary is used only to choose the call.
QComboBox* List(QWidget* owner, const QString& name, int index = 0)
{
    auto* list = new QComboBox(owner);
    index ? nameControl(list, name, index) : nameControl(list, name);
    return list;
}

// The pattern must match the whole text, so the validator blocks a wrong character as it is typed.
// It belongs to the box and is deleted with it.
QLineEdit* Box(QWidget* owner, const QString& name, int index, const QString& digits)
{
    auto* box = new QLineEdit(owner);
    nameControl(box, name, index);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), box));
    return box;
}

// Starts hidden and takes no room in the layout until it is shown. Long translated messages wrap
// instead of widening the dialog.
QLabel* MessageLine(QWidget* owner, const QString& name)
{
    auto* line = new QLabel(owner);
    nameControl(line, name);
    line->setWordWrap(true);
    line->hide();
    return line;
}

// A picture button that lights up under the mouse until the mouse reaches the window.
QPushButton* Button(QWidget* owner, const QString& caption, int index)
{
    auto* button = new PictureButton(QString(), owner);
    nameControl(button, QStringLiteral("Command2"), index);
    button->setText(caption);
    button->setStickyHover(true);
    return button;
}

constexpr int DateHelpContext = 20100;
constexpr int AgeHelpContext = 23000;

QPushButton* HelpButton(QWidget* owner, const EditorWindows& windows, int context)
{
    const QString help = windows.editor.display.GuiStr(QStringLiteral("Help"));
    auto* button = new PictureButton(QString(), owner);
    nameControl(button, QStringLiteral("HelpCommand"));
    button->setText(help);
    button->setStickyHover(true);
    button->setToolTip(help);
    // The lambda keeps a reference to the desktop services, not to the EditorWindows parameter, so
    // those services must outlive the button.
    QObject::connect(button, &QPushButton::clicked, owner,
                     [&desktop = windows.desktop, context] { desktop.showHelp(context); });
    return button;
}

// Help at the left, OK and Cancel at the right.
QHBoxLayout* ButtonRow(QPushButton* help, QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// The colon that follows a label in the interface language: French writes a no-break space
// before it.
QString InterfaceColon(const QString& language)
{
    // The no-break space keeps the colon on the same line as the word before it.
    return ReportLanguageSpecFor(language).frenchSeparators ? QStringLiteral("\u00A0:")
                                                            : QStringLiteral(":");
}

// Both patterns accept an empty box, since parts of a date or age may be left out. DualYear also
// takes a slash with up to two digits: "1699/00" passes and "1699/" is allowed on the way there,
// but "1699/700" can't be typed.
const QString Digits = QStringLiteral("\\d*");
const QString DualYear = QStringLiteral("\\d*(/\\d{0,2})?");

} // namespace

// value_ starts as the incoming text, so a caller that reads it before OK gets the date back
// unchanged.
DateDialog::DateDialog(const EditorWindows& windows, const QString& incoming, QWidget* parent)
    : Form(QStringLiteral("DateForm"), windows.forms, parent), windows_(windows),
      display_(windows.editor.display), incoming_(incoming), value_(incoming)
{
    DisplayContext& display = display_;
    auto gui = [&](const char* english) { return display.GuiStr(QString::fromUtf8(english)); };
    setWindowTitle(gui("Date Formatter"));
    // Catalan gets this fixed wording in place of the translated "About", in the span list and
    // both qualifier lists.
    const QString about = display.catalan() ? QStringLiteral("Al voltant de") : gui("About");

    // The entries must stay in the order of EntryCalendar, because the selected index is cast to
    // it and back.
    calendar_ = List(this, QStringLiteral("ComboCal"));
    calendar_->addItems({gui("Gregorian"), gui("Hebrew"), gui("Julian"), gui("French Republican")});
    // The same holds here for EntrySpan: the blank first entry is its value 0, and a new entry has
    // to go in at the same place in both.
    span_ = List(this, QStringLiteral("ComboSpan"));
    span_->addItems({QString(), about, gui("Before"), gui("After"), gui("To"), gui("Estimated"),
                     gui("Calculated"), gui("Between"), gui("From"), gui("Interpreted")});
    span_->setMaxVisibleItems(10);
    for (int i = 0; i < 2; ++i) {
        qualifier_[i] = List(this, QStringLiteral("ComboQual"), i + 1);
        qualifier_[i]->addItems({QString(), about, gui("Estimated"), gui("Calculated")});
        day_[i] = Box(this, QStringLiteral("TextDay"), i + 1, Digits);
        day_[i]->setMaximumWidth(60);
        month_[i] = List(this, QStringLiteral("ComboMth"), i + 1);
        month_[i]->setMaxVisibleItems(14);
        year_[i] = Box(this, QStringLiteral("TextYear"), i + 1, DualYear);
        year_[i]->setMaximumWidth(90);
        era_[i] = List(this, QStringLiteral("ComboAD"), i + 1);
        era_[i]->addItems({gui("A.D."), gui("B.C.")});
        sunset_[i] = new QCheckBox(gui("After sunset"), this);
        nameControl(sunset_[i], QStringLiteral("ctlSunset"), i + 1);
        sunset_[i]->hide();
        // Looks only at the calendar and the day text, not at whether the span has a second date.
        // Filling by program also fires it, which is why showFields() sets the visibility again at
        // its end.
        connect(day_[i], &QLineEdit::textChanged, this, [this, i] {
            sunset_[i]->setVisible(calendar_->currentIndex() == int(EntryCalendar::Hebrew) &&
                                   !day_[i]->text().isEmpty());
        });
    }
    qualifierLabel_ = new QLabel(gui("Qualification:"), this);
    nameControl(qualifierLabel_, QStringLiteral("Label4"));
    joiner_ = new QLabel(this);
    nameControl(joiner_, QStringLiteral("Label1"));
    paren_ = new QLabel(QStringLiteral(")"), this);
    nameControl(paren_, QStringLiteral("Parenlab"));
    phrase_ = new QLineEdit(this);
    nameControl(phrase_, QStringLiteral("Text5"));
    message_ = MessageLine(this, QStringLiteral("Text1"));
    parserLine_ = MessageLine(this, QStringLiteral("Text2"));
    ok_ = Button(this, gui("OK"), 0);
    cancel_ = Button(this, gui("Cancel"), 1);
    // The filter lets eventFilter() see mouse releases on these two buttons before the buttons
    // handle them.
    for (QPushButton* button : {ok_, cancel_})
        button->installEventFilter(this);

    // The date's fields in a frame of the scheme's neutral colour; the messages and buttons
    // below it on the window's background.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("DateFields"));
    PaintDialogColours(*this, frame, &ColourScheme::NeutralColor,
                       windows.editor.settings.InterfaceContrast);
    // Without tracking, move events would arrive only while a mouse button is held, and
    // mouseMoveEvent() could not put out a lit button.
    setMouseTracking(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    auto* calendarLabel = new QLabel(gui("Calendar:"), this);
    nameControl(calendarLabel, QStringLiteral("Label2"));
    grid->addWidget(calendarLabel, 0, 0);
    grid->addWidget(calendar_, 0, 1, 1, 2);
    grid->addWidget(span_, 1, 0);
    const char* headings[] = {"Day:", "Month:", "Year:"};
    for (int c = 0; c < 3; ++c) {
        auto* heading = new QLabel(gui(headings[c]), this);
        nameControl(heading, QStringLiteral("Label3"), c);
        grid->addWidget(heading, 1, c + 1);
    }
    grid->addWidget(qualifierLabel_, 1, 5);
    // Each date takes two grid rows: the first has its fields in row 2 and its sunset box in row
    // 3, the second uses rows 4 and 5.
    for (int i = 0; i < 2; ++i) {
        const int row = 2 + 2 * i;
        grid->addWidget(day_[i], row, 1);
        grid->addWidget(month_[i], row, 2);
        grid->addWidget(year_[i], row, 3);
        grid->addWidget(era_[i], row, 4);
        grid->addWidget(qualifier_[i], row, 5);
        grid->addWidget(sunset_[i], row + 1, 1, 1, 3);
    }
    grid->addWidget(joiner_, 4, 0);
    grid->addWidget(paren_, 4, 6);
    grid->addWidget(phrase_, 4, 1, 1, 5); // in place of the second date, never shown with it
    outer->addWidget(message_);
    outer->addWidget(parserLine_);
    outer->addLayout(ButtonRow(HelpButton(this, windows, DateHelpContext), ok_, cancel_));

    // Skipped while showFields() runs, since that sets the qualifiers itself and lays out the span
    // once all fields are in.
    connect(span_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_)
            return;
        layOutSpan();
        for (QComboBox* q : qualifier_)
            q->setCurrentIndex(0); // a new span kind starts without qualifiers
        hideProblem();
    });
    connect(calendar_, &QComboBox::currentIndexChanged, this, [this] { calendarChosen(); });
    // These signals fire for changes by program as well as by the user, so the text between the
    // two dates follows the second date however it is changed.
    connect(month_[1], &QComboBox::currentIndexChanged, this, [this] { secondDateEdited(); });
    connect(day_[1], &QLineEdit::textChanged, this, [this] { secondDateEdited(); });
    connect(year_[1], &QLineEdit::textChanged, this, [this] { secondDateEdited(); });
    // textEdited and, below, activated fire only for the user's own actions. Fields filled by
    // program therefore don't clear a message.
    for (QWidget* field : {static_cast<QWidget*>(day_[0]), static_cast<QWidget*>(day_[1]),
                           static_cast<QWidget*>(year_[0]), static_cast<QWidget*>(year_[1])})
        connect(static_cast<QLineEdit*>(field), &QLineEdit::textEdited, this,
                [this] { hideProblem(); });
    for (QComboBox* list : {calendar_, span_, month_[0], month_[1], era_[0], era_[1]})
        connect(list, &QComboBox::activated, this, [this] { hideProblem(); });
    connect(ok_, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { pressCancel(); });

    auto* frameCaption =
        new QLabel(incoming.isEmpty() ? gui("Specify Date") : gui("Edit Date"), this);
    nameControl(frameCaption, QStringLiteral("Frame1"));
    frameCaption->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(frameCaption, 0, 3, 1, 4);

    // The fields are filled even when the text was not understood, with whatever the reading
    // holds. The parser's line appears only if there is a message, but the beep sounds either way.
    const DateReading reading = ReadDateFields(display_, incoming);
    showFields(reading.fields);
    if (!reading.understood) {
        parserLine_->setText(reading.parserMessage);
        parserLine_->setVisible(!reading.parserMessage.isEmpty());
        QApplication::beep();
    }
    ok_->setDefault(true);
    ok_->setFocus();
}

// Reads the incoming text again, because the message is made in the current language during
// reading. Only the message is used; the fields keep what the user has typed. isHidden() tests the
// line's own state, so this also works before the window is on screen.
void DateDialog::relabel(const Translation&)
{
    if (!parserLine_->isHidden())
        parserLine_->setText(ReadDateFields(display_, incoming_).parserMessage);
}

// Rebuilds both month lists, which loses their selection, so the month must be set afterwards, as
// showFields() does. The blank first entry makes the list index equal the month number, with 0 for
// no month. Only calendars with eras get translated month names; the others show the names as
// LongMonthEnglish() gives them.
void DateDialog::fillMonths(EntryCalendar calendar)
{
    const int code = static_cast<int>(calendar);
    const bool translated = CalendarHasEras(calendar);
    for (int i = 0; i < 2; ++i) {
        month_[i]->clear();
        month_[i]->addItem(QString());
        for (int m = 1; m <= MonthsInCalendar(calendar); ++m) {
            const QString name = LongMonthEnglish(code, m);
            month_[i]->addItem(translated ? display_.GuiStr(name) : name);
        }
        // Only the Gregorian calendar accepts a dual year such as 1699/00; the others take plain
        // digits.
        year_[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(calendar == EntryCalendar::Gregorian ? DualYear : Digits),
            year_[i]));
        if (!translated)
            era_[i]->setCurrentIndex(0);
    }
    // Remembers which calendar the lists and typed values belong to. calendarChosen() needs this
    // because the calendar list already shows the new choice by then.
    shownCalendar_ = calendar;
}

// Shows the widgets that the chosen span and calendar need and hides the rest. It reads the
// selection from the lists, so those must be set before the call.
void DateDialog::layOutSpan()
{
    const auto span = static_cast<EntrySpan>(span_->currentIndex());
    const bool second = SpanHasSecondLine(span);
    const bool eras = CalendarHasEras(static_cast<EntryCalendar>(calendar_->currentIndex()));
    day_[1]->setVisible(second);
    month_[1]->setVisible(second);
    year_[1]->setVisible(second);
    era_[0]->setVisible(eras);
    era_[1]->setVisible(second && eras);
    // Only the sunset mark is cleared. The second day, month and year keep their contents while
    // hidden, and return if a span with two dates is chosen again.
    if (!second) {
        sunset_[1]->hide();
        sunset_[1]->setChecked(false);
    }
    const bool qualified = SpanHasQualifiers(span);
    qualifierLabel_->setVisible(qualified);
    qualifier_[0]->setVisible(qualified);
    qualifier_[1]->setVisible(SpanHasSecondQualifier(span));
    phrase_->setVisible(span == EntrySpan::Interpreted);
    QFont bold = joiner_->font();
    bold.setBold(second);
    joiner_->setFont(bold);
    joiner_->setVisible(second || span == EntrySpan::Interpreted);
    if (span == EntrySpan::Interpreted)
        joiner_->setText(display_.GuiStr(QStringLiteral("From")) +
                         InterfaceColon(display_.GuiLanguage()));
    // Hidden first for all spans; for From, the call to secondDateEdited() at the end shows it
    // again if the second date is empty.
    paren_->setVisible(false);
    if (span == EntrySpan::Between)
        joiner_->setText(display_.GuiStr(QStringLiteral("and")));
    if (span == EntrySpan::From)
        secondDateEdited();
}

// With From, the second date is optional, and brackets around it say so. While its day, month and
// year are all empty the line reads "( to ... )"; typing 1910 as the year changes it to a plain
// "to". Other spans return early and keep the text layOutSpan() gave them.
void DateDialog::secondDateEdited()
{
    if (static_cast<EntrySpan>(span_->currentIndex()) != EntrySpan::From)
        return;
    const bool filled =
        !day_[1]->text().isEmpty() || month_[1]->currentIndex() > 0 || !year_[1]->text().isEmpty();
    joiner_->setText(display_.GuiStr(filled ? QStringLiteral("to") : QStringLiteral("( to")));
    paren_->setVisible(!filled);
}

// Converts the dates on screen to the newly chosen calendar. The filling_ check stops
// showFields(), which sets the calendar list itself, from starting a second conversion.
void DateDialog::calendarChosen()
{
    if (filling_)
        return;
    const auto chosen = static_cast<EntryCalendar>(calendar_->currentIndex());
    DateFields shown = fields();
    // fields() has just read the new calendar from the list, but the days and months are still in
    // the old one. Going from Gregorian to Julian, this puts Gregorian back as the source, and
    // Julian is passed as the target.
    shown.calendar = shownCalendar_;
    showFields(ChangeCalendar(shown, chosen));
    hideProblem();
    ok_->setFocus();
}

// Takes the widgets as they stand, hidden ones included, and checks nothing. Month 0 means none
// chosen, and day and year stay text, so they may be empty.
DateFields DateDialog::fields() const
{
    DateFields f;
    f.calendar = static_cast<EntryCalendar>(calendar_->currentIndex());
    f.span = static_cast<EntrySpan>(span_->currentIndex());
    f.phrase = phrase_->text();
    for (int i = 0; i < 2; ++i) {
        DateLine& line = f.lines[i];
        line.day = day_[i]->text();
        line.month = month_[i]->currentIndex();
        line.year = year_[i]->text();
        line.bc = era_[i]->currentIndex() == 1;
        line.qualifier = qualifier_[i]->currentIndex();
        line.afterSunset = sunset_[i]->isChecked();
    }
    return f;
}

// The order matters: the month lists must match the calendar before a month index is set, and the
// layout comes last because it depends on the selected span and calendar.
void DateDialog::showFields(const DateFields& f)
{
    filling_ = true;
    calendar_->setCurrentIndex(static_cast<int>(f.calendar));
    // shownCalendar_ starts as Gregorian, so the count test is what fills the empty lists the
    // first time a Gregorian date is shown.
    if (f.calendar != shownCalendar_ || month_[0]->count() == 0)
        fillMonths(f.calendar);
    span_->setCurrentIndex(static_cast<int>(f.span));
    phrase_->setText(f.phrase);
    for (int i = 0; i < 2; ++i) {
        const DateLine& line = f.lines[i];
        day_[i]->setText(line.day);
        month_[i]->setCurrentIndex(line.month);
        year_[i]->setText(line.year);
        era_[i]->setCurrentIndex(line.bc ? 1 : 0);
        qualifier_[i]->setCurrentIndex(line.qualifier);
        sunset_[i]->setChecked(line.afterSunset);
    }
    filling_ = false;
    layOutSpan();
    // Needed even though the day boxes have their own handler: that one ignores the span, and it
    // doesn't fire when the calendar changes but the day text stays the same.
    for (int i = 0; i < 2; ++i)
        sunset_[i]->setVisible(f.calendar == EntryCalendar::Hebrew && !day_[i]->text().isEmpty() &&
                               (i == 0 || SpanHasSecondLine(f.span)));
}

// Takes the English text and translates it here. The parser's line is hidden so that the two
// messages never stand together.
void DateDialog::showProblem(const QString& englishMessage)
{
    message_->setText(display_.GuiStr(englishMessage));
    message_->show();
    parserLine_->hide();
    QApplication::beep();
}

void DateDialog::hideProblem()
{
    message_->hide();
}

// On a problem, value_ is left alone and the dialog stays open with the typed fields. Otherwise
// the value is stored before the form unloads, ready for the caller.
void DateDialog::pressOk()
{
    const DateFields f = fields();
    if (const QString problem = DateFieldsProblem(display_, f); !problem.isEmpty()) {
        showProblem(problem);
        return;
    }
    value_ = BuildDatePhrase(f);
    unload();
}

void DateDialog::pressCancel()
{
    value_ = incoming_;
    unload();
}

bool DateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && !qobject_cast<QPushButton*>(watched))
        RestorePictureButtonColours(this);
    // A handled release ends here with true, so the button doesn't act on it as an ordinary click
    // too.
    if (CascadeRelease(windows_.editor, watched, event, ok_, cancel_,
                       [this](bool ok) { ok ? pressOk() : pressCancel(); }))
        return true;
    return Form::eventFilter(watched, event);
}

// The buttons keep their highlight when the mouse leaves them, so movement over the window's own
// surface has to restore their colours.
void DateDialog::mouseMoveEvent(QMouseEvent* event)
{
    RestorePictureButtonColours(this);
    Form::mouseMoveEvent(event);
}

void DateDialog::closeEvent(QCloseEvent* event)
{
    // Once the form is no longer loaded, value_ already holds the result of OK or Cancel and must
    // not be overwritten.
    if (isLoaded()) {
        const DateFields f = fields();
        // Closing counts as OK only if the preference is 1, the button is enabled and the fields
        // pass. A failed check gives no message here: the incoming text is returned and the window
        // closes.
        const bool asOk = windows_.editor.settings.CloseButtonIsOK == 1 && ok_->isEnabled() &&
                          DateFieldsProblem(display_, f).isEmpty();
        value_ = asOk ? BuildDatePhrase(f) : incoming_;
    }
    Form::closeEvent(event);
}

// value_ is initialised from the trimmed incoming_, which relies on incoming_ being declared
// before it in the class.
AgeDialog::AgeDialog(const EditorWindows& windows, QWidget* mainWindow, const QString& incoming,
                     QWidget* parent)
    : StackedDialog(QStringLiteral("AgeForm"), windows, mainWindow,
                    windows.editor.display.GuiStr(QStringLiteral("Age")), parent),
      display_(windows.editor.display), incoming_(incoming.trimmed()), value_(incoming_)
{
    auto gui = [&](const char* english) { return display_.GuiStr(QString::fromUtf8(english)); };
    // The message, the kind and the numbers in the frame; the buttons below it.
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(gui("Age Formatter"), this);
    nameControl(frame, QStringLiteral("Frame1"));
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    message_ = MessageLine(this, QStringLiteral("errlab"));
    grid->addWidget(message_, 0, 0, 1, 5);
    kind_ = List(this, QStringLiteral("Combo1"));
    // The order must match AgeKind, because the index is cast to it in fields() and set from it
    // below.
    kind_->addItems({gui("Exact"), gui("Less than"), gui("More than"), gui("Child"), gui("Infant"),
                     gui("Stillborn")});
    grid->addWidget(kind_, 2, 0);
    const char* labels[] = {"Years:", "Months:", "Days:", "Age:"};
    // The first three labels are headings above the number boxes; the fourth, "Age:", stands to
    // the left of them in the same row.
    for (int k = 0; k < 4; ++k) {
        numberLabels_[k] = new QLabel(gui(labels[k]), this);
        nameControl(numberLabels_[k], QStringLiteral("Label1"), k + 1);
    }
    grid->addWidget(numberLabels_[3], 2, 1);
    for (int k = 0; k < 3; ++k) {
        numbers_[k] = Box(this, QStringLiteral("Text1"), k + 1, Digits);
        numbers_[k]->setMaximumWidth(70);
        grid->addWidget(numberLabels_[k], 1, k + 2);
        grid->addWidget(numbers_[k], 2, k + 2);
        connect(numbers_[k], &QLineEdit::textEdited, this, [this] { numberEdited(); });
    }
    ok_ = Button(this, gui("OK"), 0);
    auto* cancel = Button(this, gui("Cancel"), 1);
    outer->addLayout(ButtonRow(HelpButton(this, windows, AgeHelpContext), ok_, cancel));
    setOkButton(ok_);
    setCancelButton(cancel);

    if (const auto read = ReadAgeFields(incoming_)) {
        kind_->setCurrentIndex(static_cast<int>(read->kind));
        numbers_[0]->setText(read->years);
        numbers_[1]->setText(read->months);
        numbers_[2]->setText(read->days);
    } else {
        // An age that can't be read leaves the boxes empty and OK off, so the old text can't be
        // replaced by accident. The first edit of a number or change of kind turns OK on again.
        message_->setText(UnreadableAgeMessage(incoming_, gui("is not a valid Age format")));
        message_->show();
        ok_->setEnabled(false);
        QApplication::beep();
    }
    // Called directly because the signal is connected only below, so setting the kind above did
    // not update the layout.
    kindChosen();
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        kindChosen();
        numberEdited();
        ok_->setFocus();
    });
}

AgeFields AgeDialog::fields() const
{
    return AgeFields{static_cast<AgeKind>(kind_->currentIndex()), numbers_[0]->text(),
                     numbers_[1]->text(), numbers_[2]->text()};
}

// Only hides the boxes; numbers already typed stay in them and are still returned by fields().
void AgeDialog::kindChosen()
{
    const bool numbers = fields().hasNumbers();
    for (QLabel* label : numberLabels_)
        label->setVisible(numbers);
    for (QLineEdit* box : numbers_)
        box->setVisible(numbers);
}

// Runs on the user's typing and on a change of kind. It doesn't check the new values; that waits
// until acceptDialog().
void AgeDialog::numberEdited()
{
    ok_->setEnabled(true);
    message_->hide();
}

// When the check fails, OK stays enabled and the message remains until the next edit, so the user
// can correct the fields and try again.
void AgeDialog::acceptDialog()
{
    const AgeFields f = fields();
    if (const QString problem = AgeFieldsProblem(f); !problem.isEmpty()) {
        message_->setText(display_.GuiStr(problem));
        message_->show();
        QApplication::beep();
        return;
    }
    value_ = BuildAge(f);
    unload();
}

// Gives back the trimmed text, so an incoming " 5y " comes back as "5y" even after Cancel.
void AgeDialog::cancelDialog()
{
    value_ = incoming_;
    unload();
}

} // namespace rw
