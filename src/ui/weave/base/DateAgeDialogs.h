// The date and age dialogs: a GEDCOM date or age typed into fields and given back. The date
// dialog ("Date Formatter") sits over the dialog that opened it without joining the stack of
// dialogs; the age dialog joins it. Both mirror weave/DateEntry.h and edit/AgeEntry.h: OK
// gives back the built text when the fields pass their checks, else shows the message and stays
// open; Cancel gives back the text the dialog was opened with.
#pragma once

#include "edit/AgeEntry.h"
#include "ui/base/Form.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/DateEntry.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rw {

class DisplayContext;

class DateDialog : public Form, public Relabelling {
    Q_OBJECT
public:
    // The reader's message about the incoming text follows a switch of language.
    void relabel(const Translation& now) override;

    DateDialog(const EditorWindows& windows, const QString& incoming, QWidget* parent = nullptr);

    // The date after the dialog has closed: the built date after OK, the incoming text after
    // Cancel.
    const QString& value() const { return value_; }
    DateFields fields() const;
    void showFields(const DateFields& fields);

    void pressOk();
    void pressCancel();

protected:
    // The title bar's close: the built date when the preference makes it OK and the date
    // passes its checks, else the incoming text; the window closes in either case.
    void closeEvent(QCloseEvent* event) override;
    // OK and Cancel close the whole chain of dialogs when released with the right button or a
    // modifier, as the preferences allow; the buttons light up under the mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOutSpan();
    void calendarChosen();
    void fillMonths(EntryCalendar calendar);
    void secondDateEdited();
    void showProblem(const QString& englishMessage);
    void hideProblem();

    const EditorWindows& windows_;
    DisplayContext& display_;
    QString incoming_;
    QString value_;
    EntryCalendar shownCalendar_ = EntryCalendar::Gregorian;
    bool filling_ = false;

    QComboBox* calendar_ = nullptr;
    QComboBox* span_ = nullptr;
    std::array<QComboBox*, 2> qualifier_{};
    std::array<QLineEdit*, 2> day_{};
    std::array<QComboBox*, 2> month_{};
    std::array<QLineEdit*, 2> year_{};
    std::array<QComboBox*, 2> era_{};
    std::array<QCheckBox*, 2> sunset_{};
    QLabel* qualifierLabel_ = nullptr;
    QLabel* joiner_ = nullptr;
    QLabel* paren_ = nullptr;
    QLineEdit* phrase_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* parserLine_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class AgeDialog : public StackedDialog {
    Q_OBJECT
public:
    AgeDialog(const EditorWindows& windows, QWidget* mainWindow, const QString& incoming,
              QWidget* parent = nullptr);

    // The age after the dialog has closed: the built age after OK, the incoming text (trimmed)
    // after Cancel.
    const QString& value() const { return value_; }
    AgeFields fields() const;

    void acceptDialog() override;
    void cancelDialog() override;

private:
    void kindChosen();
    void numberEdited();

    const DisplayContext& display_;
    QString incoming_;
    QString value_;
    QComboBox* kind_ = nullptr;
    std::array<QLineEdit*, 3> numbers_{};
    std::array<QLabel*, 4> numberLabels_{};
    QLabel* message_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace rw
