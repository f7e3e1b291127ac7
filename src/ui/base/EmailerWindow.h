// RTPSEmailer: the window that offers to e-mail the product's support, opened by the error
// reporter after the first unexpected error (with the error report) and by the About windows
// (for an ordinary message). "Create eMail" hands the message to the desktop's mail program;
// the window says how to write the e-mail by hand otherwise.
#pragma once

#include "core/Shell.h"
#include "core/SupportEmail.h"
#include "ui/base/Form.h"
#include "ui/base/Relabelling.h"

#include <QEvent>
#include <QString>

class QCheckBox;
class QGroupBox;

namespace rw {

class DesktopServices;
class Label;
class PictureButton;
class RunContext;

class EmailerWindow : public Form, public Relabelling {
    Q_OBJECT
public:
    // The texts, built from parts and the support address, follow a switch of language.
    void relabel(const Translation& now) override;

    EmailerWindow(FormRegistry& forms, RunContext& context, EmailerMode mode,
                  QString reportText = {}, QWidget* parent = nullptr);

    EmailerMode mode() const { return mode_; }
    // True after a create attempt that did not reach the mail program; the window stays open.
    bool emailFailed() const { return emailFailed_; }

    static constexpr const char* FormName = "RTPSEmailer";

protected:
    void onLoad() override;
    bool onUnload() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showTexts(const TextLookup& text);
    // Sets the texts and the pointer each time the window is shown or activated.
    void activated(QEvent::Type event);
    void centerOverOwner();
    void createClicked();
    void cancelClicked();

    RunContext& context_;
    EmailerMode mode_;
    QString reportText_;
    bool emailFailed_ = false;
    MousePointer savedPointer_ = MousePointer::Default;
    Label* title_ = nullptr;
    Label* howToCreate_ = nullptr;
    Label* byHand_ = nullptr;
    QCheckBox* attachGedcom_ = nullptr;
    PictureButton* create_ = nullptr;
    PictureButton* cancel_ = nullptr;
    QGroupBox* mailProgramsFrame_ = nullptr;
    QGroupBox* otherMethodsFrame_ = nullptr;
};

// Shows the window modally in the given mode and discards it when it closes; what it tells the
// user goes through desktop.
void ShowEmailer(FormRegistry& forms, RunContext& context, DesktopServices& desktop,
                 EmailerMode mode, const QString& reportText = {});

// The About windows' e-mail link: an ordinary message to support; without a support address,
// the word that none is set.
void clickmenuemail(FormRegistry& forms, RunContext& context, DesktopServices& desktop);

// Lets the error reporter open the window after the first unexpected error of the run, on the
// windows' thread, whichever thread the error came on.
void InstallErrorEmailer(FormRegistry& forms, RunContext& context, DesktopServices& desktop);

} // namespace rw
