#include "ui/base/Relabelling.h"

#include "i18n/GuiStrings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>

namespace rw {

ShownTexts::ShownTexts(const GuiStrings& strings)
{
    for (qint32 n = 1; n <= strings.GuiTextCount(); ++n) {
        const QString english =
            strings.englishText(n).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        const QString shown =
            strings.translation(n).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (!english_.contains(shown))
            english_.insert(shown, english);
    }
}

namespace {

constexpr const char* RecordDataProperty = "rwRecordData";
constexpr const char* RecordDataColumnsProperty = "rwRecordDataColumns";
// Per control: for each text the re-labelling set ("caption", "tip", "item3"...), the English it
// came from and the text it set.
constexpr const char* EnglishProperty = "rwLanguageFrom";

struct Affixed {
    QString head; // a count and its blank
    QString core;
    QString tail; // " (3)", ":", " (3)..."
};
Affixed SplitAffixes(const QString& text)
{
    static const QRegularExpression parts(
        QStringLiteral("^(\\d+ )?(.*?[^\\d\\s].*?)( \\(\\d+\\)(?:\\.\\.\\.)?)?(:?)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = parts.match(text);
    if (!m.hasMatch())
        return {QString(), text, QString()};
    return {m.captured(1), m.captured(2), m.captured(3) + m.captured(4)};
}

// Gives a shown text in the new language. Where the re-labelling itself set the text, the
// English it came from is remembered on the control: two English texts one language translates
// alike ("First Name(s)", "Given Name(s)") each find their own way back.
class Relabeller {
public:
    Relabeller(const ShownTexts& before, const Translation& now) : before_(before), now_(now) {}

    QString operator()(QObject& control, const QString& slot, const QString& shown) const
    {
        QVariantHash memory = control.property(EnglishProperty).toHash();
        const QStringList kept = memory.value(slot).toStringList();
        const QString english = kept.size() == 2 && kept[1] == shown ? kept[0] : englishOf(shown);
        const QString text = translated(english);
        if (text != english || !kept.isEmpty()) {
            memory.insert(slot, QStringList{english, text});
            control.setProperty(EnglishProperty, memory);
        }
        return text;
    }

private:
    // A text of several lines (a message the window joined from texts and a path) is taken a
    // line at a time: the tables hold no line break.
    template <typename Line> static QString EachLine(const QString& text, Line line)
    {
        if (!text.contains(u'\n'))
            return line(text);
        QStringList lines = text.split(u'\n');
        for (QString& l : lines)
            l = line(l);
        return lines.join(u'\n');
    }
    // A caption the window built from a table's text with a count or a colon around it
    // ("Changes (3)", "4 individuals", "Cause:") is that text's, the count and colon kept.
    QString englishOf(const QString& shown) const
    {
        return EachLine(shown, [this](const QString& line) {
            return WithAmpersandsHalved(line, [this](const QString& part) {
                const QString english = before_.english(part);
                if (english != part)
                    return english;
                const Affixed a = SplitAffixes(part);
                return a.head + before_.english(a.core) + a.tail;
            });
        });
    }
    // A count before the text gives it the form the count takes in the new language.
    QString translated(const QString& english) const
    {
        return EachLine(english, [this](const QString& line) {
            return WithAmpersandsHalved(
                line, [this](const QString& part) { return translatedLine(part); });
        });
    }
    // A caption that shows an "&" holds it doubled ("Media && Margins") where the tables write
    // it once: a line that nothing changes as it stands is looked up so, and doubled again.
    template <typename Lookup> static QString WithAmpersandsHalved(const QString& line, Lookup look)
    {
        const QString found = look(line);
        if (found != line || !line.contains(QLatin1String("&&")))
            return found;
        const QString single = QString(line).replace(QLatin1String("&&"), QLatin1String("&"));
        const QString singleFound = look(single);
        return singleFound == single ? found
                                     : QString(singleFound).replace(u'&', QLatin1String("&&"));
    }
    QString translatedLine(const QString& line) const
    {
        const QString text = now_(line);
        if (text != line)
            return text;
        const Affixed a = SplitAffixes(line);
        if (a.core == line)
            return text;
        const QString core = a.head.isEmpty()
                                 ? now_(a.core)
                                 : CountedForm(TranslationLookup(now_),
                                               a.head.trimmed().toLongLong(), a.core, a.core);
        return a.head + core + a.tail;
    }

    const ShownTexts& before_;
    const Translation& now_;
};

QString Numbered(const char* slot, int i)
{
    return QString::fromLatin1(slot) + QString::number(i);
}

// Column headings the model can take are set in the new language; the others are asked for
// again (a model that looks its headings up each time).
void RelabelHeadings(QAbstractItemView& view, const Relabeller& translate)
{
    QAbstractItemModel& model = *view.model();
    const int columns = model.columnCount();
    if (columns <= 0)
        return;
    for (int c = 0; c < columns; ++c) {
        const QString heading = model.headerData(c, Qt::Horizontal).toString();
        if (const QString shown = translate(view, Numbered("heading", c), heading);
            shown != heading)
            model.setHeaderData(c, Qt::Horizontal, shown, Qt::DisplayRole);
    }
    Q_EMIT model.headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void RelabelControl(QObject& control, const Relabeller& translate)
{
    if (HoldsRecordData(control))
        return;
    if (const std::optional<QString> caption = ControlCaption(control)) {
        const QString shown = translate(control, QStringLiteral("caption"), *caption);
        if (shown != *caption)
            SetControlCaption(control, shown);
    }
    if (const QString tip = ControlToolTip(control); !tip.isEmpty()) {
        const QString shown = translate(control, QStringLiteral("tip"), tip);
        if (shown != tip)
            SetControlToolTip(control, shown);
    }
    if (const std::optional<QString> painted = PaintedText(control); painted && !painted->isEmpty())
        SetPaintedText(control, translate(control, QStringLiteral("painted"), *painted));
    auto* widget = qobject_cast<QWidget*>(&control);
    if (!widget)
        return;
    if (widget->isWindow() && !widget->windowTitle().isEmpty())
        widget->setWindowTitle(translate(control, QStringLiteral("title"), widget->windowTitle()));
    if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable()) {
        const QSignalBlocker quiet(list); // the choice stays the same
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, translate(control, Numbered("item", i), list->itemText(i)));
        RemeasureList(*list);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // The text shown for the lowest value ("No Limit"); the value is the user's.
        if (const QString none = spin->specialValueText(); !none.isEmpty())
            spin->setSpecialValueText(translate(control, QStringLiteral("none"), none));
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        // The hint an empty field shows; the field's text is the user's.
        if (const QString hint = box->placeholderText(); !hint.isEmpty())
            box->setPlaceholderText(translate(control, QStringLiteral("hint"), hint));
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, translate(control, Numbered("tab", i), tabs->tabText(i)));
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget);
               view && view->model() && !qobject_cast<QHeaderView*>(view)) {
        // A header view shows its grid's model: the grid relabels the headings, once.
        RelabelHeadings(*view, translate);
    }
}

// Each control once: a menu is a window of its own and a child of its window too.
void RelabelOnce(QWidget& window, const Relabeller& translate, QSet<QObject*>& done)
{
    if (!done.contains(&window)) {
        done.insert(&window);
        RelabelControl(window, translate);
    }
    for (QObject* control : window.findChildren<QObject*>()) {
        if (!done.contains(control)) {
            done.insert(control);
            RelabelControl(*control, translate);
        }
    }
}

} // namespace

bool IsLanguageMemory(const QByteArray& property)
{
    return property.startsWith("rwLanguage");
}

void MarkRecordData(QObject& control)
{
    control.setProperty(RecordDataProperty, true);
}

bool HoldsRecordData(const QObject& control)
{
    return control.property(RecordDataProperty).toBool();
}

void MarkRecordDataColumns(QAbstractItemView& view, std::initializer_list<int> columns)
{
    QVariantList marked = view.property(RecordDataColumnsProperty).toList();
    for (int column : columns)
        marked << column;
    view.setProperty(RecordDataColumnsProperty, marked);
}

bool ShowsRecordData(const QAbstractItemView& view, int column)
{
    return view.property(RecordDataColumnsProperty).toList().contains(column);
}

void RelabelWindow(QWidget& window, const ShownTexts& before, const Translation& now)
{
    if (auto* relabelling = dynamic_cast<Relabelling*>(&window))
        relabelling->relabel(now);
    QSet<QObject*> done;
    RelabelOnce(window, Relabeller(before, now), done);
}

void RelabelOpenWindows(const ShownTexts& before, const Translation& now)
{
    const Relabeller translate(before, now);
    QSet<QObject*> done;
    for (QWidget* window : QApplication::topLevelWidgets())
        RelabelOnce(*window, translate, done);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* relabelling = dynamic_cast<Relabelling*>(window))
            relabelling->relabel(now);
}

bool SetControlCaption(QObject& control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        // The same text again changes nothing: a label the window gave mark-up of its own (a
        // link) keeps it.
        if (label->text() == caption)
            return true;
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText); // a caption is text, never mark-up
        label->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
        frame->setTitle(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(&control)) {
        menu->setTitle(caption);
    } else if (auto* entry = qobject_cast<QAction*>(&control)) {
        entry->setText(caption);
    } else {
        return false;
    }
    return true;
}

void SetControlToolTip(QObject& control, const QString& tip)
{
    if (auto* widget = qobject_cast<QWidget*>(&control)) {
        // A picture button that screen readers name by its tip keeps the name in step.
        if (!widget->accessibleName().isEmpty() && widget->accessibleName() == widget->toolTip())
            widget->setAccessibleName(tip);
        widget->setToolTip(tip);
    } else if (auto* entry = qobject_cast<QAction*>(&control))
        entry->setToolTip(tip);
}

std::optional<QString> ControlCaption(const QObject& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->title();
    if (const auto* menu = qobject_cast<const QMenu*>(&control))
        return menu->title();
    if (const auto* entry = qobject_cast<const QAction*>(&control))
        return entry->text();
    return std::nullopt;
}

void RemeasureList(QComboBox& list)
{
    // Only a change of style makes the box forget both its size hints.
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(&list, &changed);
}

std::optional<QString> PaintedText(const QObject& control)
{
    const QVariant text = control.property(PaintedTextProperty);
    if (!text.isValid())
        return std::nullopt;
    return text.toString();
}

void SetPaintedText(QObject& control, const QString& text)
{
    if (control.property(PaintedTextProperty).isValid())
        control.setProperty(PaintedTextProperty, text);
}

QString ControlToolTip(const QObject& control)
{
    if (const auto* widget = qobject_cast<const QWidget*>(&control))
        return widget->toolTip();
    if (const auto* entry = qobject_cast<const QAction*>(&control)) {
        // An entry without a tip of its own answers its stripped text, as its icon text does.
        const QString tip = entry->toolTip();
        return tip == entry->iconText() ? QString() : tip;
    }
    return {};
}

void LanguageCaptions::keep(QObject* control, const QString& english, bool tip)
{
    kept_.push_back({control, english, tip});
    const QString shown = text(english);
    SetControlCaption(*control, shown);
    if (tip)
        SetControlToolTip(*control, shown);
}

void LanguageCaptions::relabel(const Lookup& now) const
{
    for (const Kept& k : kept_) {
        if (!k.control)
            continue;
        const QString shown = now ? now(k.english) : k.english;
        SetControlCaption(*k.control, shown);
        if (k.tip)
            SetControlToolTip(*k.control, shown);
    }
}

} // namespace rw
