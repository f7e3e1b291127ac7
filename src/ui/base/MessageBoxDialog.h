// RTPSMessBox: the report side's own message box, with the button sets and answers of
// DesktopServices::message.
#pragma once

#include <QDialog>

class QLabel;

namespace rw {

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    MessageBoxDialog(QWidget* owner, const QString& text, const QString& title, int buttons,
                     int icon);
    // 6 Yes, 7 No (also when closed without a button), 1 OK.
    int answer() const { return answer_; }

protected:
    void reject() override;

private:
    void answerWith(int code);
    int answer_ = 7;
};

// Shows the box modally and returns its answer; a box without buttons is not waited for and
// returns the button set (the caller deletes it).
int RunMessageBox(QWidget* owner, const QString& text, const QString& title, int buttons, int icon);

} // namespace rw
