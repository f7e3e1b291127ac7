// Re-labelling open windows after the interface language changed.
//
// A window that takes texts from the interface language while it is built (menu entries, frame
// and box captions, button texts) implements Relabelling; the language switch calls relabel() on
// every open window that does, before the layout file's texts are applied over them. Such a
// window usually keeps its captions in a LanguageCaptions, which remembers each control's
// English text and gives it the text of the language in force again.
//
// A control that shows a record's data (a name, a place, a date) is marked with MarkRecordData:
// its text is the user's, never a caption, even where it reads like one.
#pragma once

#include "core/TranslationLookup.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QObject;
class QWidget;

namespace rw {

class GuiStrings;

class Relabelling {
public:
    virtual ~Relabelling() = default;
    // Gives the window's own texts in the language that now translates English texts into.
    virtual void relabel(const Translation& now) = 0;
};

// Marks a control whose text is a record's data: re-labelling and the layout file leave it alone.
void MarkRecordData(QObject& control);
bool HoldsRecordData(const QObject& control);
// The same for the columns of a list or grid (its model's, from 0) whose cells show a record's
// data: a name, a title, a place, a value the user typed.
void MarkRecordDataColumns(QAbstractItemView& view, std::initializer_list<int> columns);
bool ShowsRecordData(const QAbstractItemView& view, int column);
// Whether a control's property is what the re-labelling or the layout texts remember on it
// (the English a text came from, the text a layout text covered).
bool IsLanguageMemory(const QByteArray& property);

// The English text each displayed text was translated from, by the tables of the interface
// language that was in force; a text the tables do not know is its own English.
class ShownTexts {
public:
    ShownTexts() = default; // English in force: every text is its own
    explicit ShownTexts(const GuiStrings& strings);
    QString english(const QString& shown) const { return english_.value(shown, shown); }

private:
    QHash<QString, QString> english_; // translation -> English, the first entry winning
};

// Puts every open window of the program into the language now in force: each caption, tool tip,
// window title, fixed-list entry, tab text, column heading and empty-field hint that before gives
// an English text for is shown in its translation (now); then every window that implements
// Relabelling relabels itself (its texts built from values, which no table holds). Column
// headings a model cannot take are asked for again. Controls marked as record data keep their
// texts.
void RelabelOpenWindows(const ShownTexts& before, const Translation& now);
// The same for one window and its controls (its menus included), its own relabel() first when
// it implements Relabelling.
void RelabelWindow(QWidget& window, const ShownTexts& before, const Translation& now);

// Gives a button, label, frame, menu or menu entry its caption; false for a control that
// carries none.
bool SetControlCaption(QObject& control, const QString& caption);
void SetControlToolTip(QObject& control, const QString& tip);
// The caption of a control that carries one (as SetControlCaption sets it); nullopt otherwise.
std::optional<QString> ControlCaption(const QObject& control);
// The tool tip set on a widget or menu entry; empty when none was set.
QString ControlToolTip(const QObject& control);

// A list box measures its entries once: after they changed (into another language) it measures
// them again, and its layout gives it the width they now need.
void RemeasureList(QComboBox& list);

// A control of our own that paints a text of the program's (the status line of the main window)
// declares it as a QString property of this name: the re-labelling gives it in the new language,
// the window checks read it. nullopt for a control without one.
inline constexpr char PaintedTextProperty[] = "paintedText";
std::optional<QString> PaintedText(const QObject& control);
void SetPaintedText(QObject& control, const QString& text);

class LanguageCaptions {
public:
    using Lookup = Translation;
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

    // Every kept control in the language now translates into.
    void relabel(const Lookup& now) const;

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
