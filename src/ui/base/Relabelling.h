// Re-labelling open windows after the interface language changed.
//
// A window that takes texts from the interface language while it is built (menu entries, frame
// and box captions, button texts) implements Relabelling; the language switch calls relabel() on
// every open window that does, before the layout file's texts are applied over them. Such a
// window usually keeps its captions in a LanguageCaptions, which remembers each control's
// English text and gives it the text of the language in force again.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QObject;

namespace rw {

class Relabelling {
public:
    virtual ~Relabelling() = default;
    // Gives the window's own texts in the interface language now in force.
    virtual void relabel() = 0;
};

// Calls relabel() on every window of the program that implements Relabelling.
void RelabelOpenWindows();

// Gives a button, label, frame, menu or menu entry its caption; false for a control that
// carries none.
bool SetControlCaption(QObject& control, const QString& caption);
void SetControlToolTip(QObject& control, const QString& tip);

class LanguageCaptions {
public:
    using Lookup = std::function<QString(const QString&)>;
    explicit LanguageCaptions(Lookup lookup) : lookup_(std::move(lookup)) {}

    // The control's caption (and, with tip, its tool tip) in the language in force, kept so that
    // relabel() gives it the text of a later language. Returns the control.
    template <class Control>
    Control* caption(Control* control, const QString& english, bool tip = false)
    {
        keep(control, english, tip);
        return control;
    }
    QString text(const QString& english) const { return lookup_ ? lookup_(english) : english; }

    void relabel() const;

private:
    struct Kept {
        QPointer<QObject> control;
        QString english;
        bool tip = false;
    };
    void keep(QObject* control, const QString& english, bool tip);

    Lookup lookup_;
    std::vector<Kept> kept_;
};

} // namespace rw
