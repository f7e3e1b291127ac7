// The editor's small windows: the unsaved-changes question (ExitCheck), the about box and the
// progress window of long work.
#pragma once

#include "ui/base/Form.h"
#include "ui/base/JobRunner.h"
#include "ui/base/Relabelling.h"
#include "weave/ExitCheck.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace rw {

class DesktopServices;
class PictureButton;
class TextLookup;

// "Data Changes Have Not Been Saved": save, do not save, cancel, left to right. Closing it any
// other way answers Cancel.
class ExitCheckDialog : public Form {
    Q_OBJECT
public:
    ExitCheckDialog(FormRegistry& forms, const TextLookup& text, QWidget* owner);
    ExitAnswer answer() const { return answer_; }
    PictureButton* button(ExitAnswer answer) const;

    // Shows the question modally over owner and returns the answer.
    static ExitAnswer Ask(FormRegistry& forms, const TextLookup& text, QWidget* owner);

protected:
    void onLoad() override;

private:
    void answerWith(ExitAnswer answer);
    ExitAnswer answer_ = ExitAnswer::Cancel;
    PictureButton* buttons_[3] = {};
};

class AboutDialog : public Form, public Relabelling {
    Q_OBJECT
public:
    // emailSupport opens the support e-mail window from the e-mail address; an empty
    // supportAddress reads that none is set.
    AboutDialog(FormRegistry& forms, const TextLookup& text, DesktopServices& desktop,
                QWidget* owner, std::function<void()> emailSupport = {},
                const QString& supportAddress = {});

    // The version and build lines follow a switch of language.
    void relabel(const Translation&) override { showVersion(); }

private:
    void showVersion();

    const TextLookup& text_;
};

// The progress of long work: a step line, a bar, a second line and Stop. Stop runs onStop (the
// work's cancel) and closes the window; the work closes it when it ends.
class ProgressWindow : public Form {
    Q_OBJECT
public:
    ProgressWindow(FormRegistry& forms, const TextLookup& text, QWidget* owner);

    void setStep(const QString& step);
    void setSecondLine(const QString& line);
    void setPercent(int percent);
    // Centres the window on its owner.
    void CenterMe();
    std::function<void()> onStop;

    QLabel* stepLabel() const { return step_; }
    QProgressBar* bar() const { return bar_; }
    PictureButton* stopButton() const { return stop_; }

private:
    QLabel* step_ = nullptr;
    QLabel* second_ = nullptr;
    QProgressBar* bar_ = nullptr;
    PictureButton* stop_ = nullptr;
};

// A job's progress in a progress window: up, modal and centred, once the job has taken a while.
class ModalProgress : public JobView {
public:
    explicit ModalProgress(ProgressWindow& window) : window_(window) {}
    void showProgress() override;
    void hideProgress() override;

private:
    ProgressWindow& window_;
};

} // namespace rw
