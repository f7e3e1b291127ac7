// Scrivlet's small windows: the copy buffer, the options, the About box and the support
// e-mail. Each is modal and centred over the main window.
#pragma once

#include "textedit/LineEditor.h"
#include "textedit/ScrivletSettings.h"
#include "ui/base/Relabelling.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QRadioButton;

namespace rw {
class PictureButton;
}

namespace rw::scrivlet {

struct ScrivletServices;

// Centres a dialog over its parent window, halves going to the even neighbour.
void CenterOverParent(QWidget* dialog);

// ScrvClip: the lines of the copy buffer, each level indented by five more blanks.
class CopyBufferWindow : public QDialog {
    Q_OBJECT
public:
    CopyBufferWindow(const ScrivletServices& services,
                     const std::vector<textedit::CopiedLine>& lines, QWidget* parent);
    static QStringList ListTexts(const std::vector<textedit::CopiedLine>& lines);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListView* list_ = nullptr;
    PictureButton* ok_ = nullptr;
};

// ScrvOpt: the two display fonts and the form of names. OK gives the settings with the
// choices; Cancel leaves them.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    OptionsWindow(const ScrivletServices& services, const textedit::ScrivletSettings& settings,
                  const QStringList& fonts, QWidget* parent);
    textedit::ScrivletSettings settings() const { return settings_; }
    // The installed font families as the lists offer them: sorted, no "@" names.
    static QStringList InstalledFonts();
    // OK: the choices into the settings.
    void accept() override;

private:
    void showSample(QComboBox* box, QLabel* sample);

    textedit::ScrivletSettings settings_;
    QComboBox* ansiFont_ = nullptr;
    QComboBox* unicodeFont_ = nullptr;
    QLabel* ansiSample_ = nullptr;
    QLabel* unicodeSample_ = nullptr;
    QRadioButton* fullNames_ = nullptr;
    QRadioButton* simpleNames_ = nullptr;
    bool loading_ = true;
};

// ScrivletAbout: title, version and build, the web site and the support e-mail.
class AboutBox : public QDialog, public Relabelling {
    Q_OBJECT
public:
    AboutBox(const ScrivletServices& services, QString gedFile, QWidget* parent);

    void openHomePage();
    void openEmail();
    // The version and build lines in the language now in force.
    void relabel(const Translation& now) override;

private:
    const ScrivletServices& services_;
    QString gedFile_;
    QLabel* version_ = nullptr;
    QLabel* build_ = nullptr;
};

// Emailer: the message to support, after an unexpected error (with the report; the open file
// goes with it only when the box is ticked) or from the About box (an empty message).
class EmailWindow : public QDialog, public Relabelling {
    Q_OBJECT
public:
    enum Mode { ErrorReport = 1, Support = 3 };
    EmailWindow(const ScrivletServices& services, Mode mode, QString report, QString gedFile,
                QWidget* parent);

    void createEmail();
    QCheckBox* attachBox() const { return attach_; }
    // The two explanations in the language now in force.
    void relabel(const Translation& now) override;

private:
    const ScrivletServices& services_;
    Mode mode_;
    QString report_;
    QString gedFile_;
    QCheckBox* attach_ = nullptr;
    QLabel* howTo_ = nullptr;
    QLabel* byHand_ = nullptr;
};

} // namespace rw::scrivlet
