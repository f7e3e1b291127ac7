/*
 * Finds texts of a window that are still English although the language has its own for them. The
 * constructor sorts the string entries once into whole texts, fragments and one pattern for
 * entries with value places, and notes every translation as the language's own; leftInEnglish()
 * holds a shown text against these. Apart from that, VisibleTexts() walks a window and a
 * TextCollector turns its controls and actions into pairs of place and text.
 * EnglishLeftoverProblems() brings the two halves together. The sets are not updated later, so
 * another language needs a new EnglishLeftovers.
 */
#include "ui/base/EnglishLeftovers.h"

#include "i18n/GuiStrings.h"
#include "ui/base/LayoutLines.h"
#include "ui/base/Relabelling.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>

namespace rw {

namespace {

// An entry can hold a quote mark doubled where a single one is shown: Open ""%1"" becomes Open
// "%1". Without this such an entry would not equal the text on the screen.
QString ReducedQuotes(QString text)
{
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// One digit only: in "%12" the place is "%1" and the 2 is ordinary text.
const QRegularExpression& ValuePlace()
{
    static const QRegularExpression place(QStringLiteral("%\\d"));
    return place;
}

// An entry with value places as a pattern that a text with values filled in matches; none for an
// entry with too little text of its own to tell it from any other text.
QString ValuesPattern(const QString& entry)
{
    // There is one part more than there are places, so joining puts one ".+" at each place, also
    // at the ends. "Delete %1 from %2?" gives "Delete ", " from " and "?", and matches "Delete
    // Anna from list?". An empty value does not match, as ".+" needs a character.
    const QStringList parts = entry.split(ValuePlace());
    qsizetype letters = 0;
    for (const QString& part : parts)
        for (QChar c : part)
            letters += c.isLetter() ? 1 : 0;
    // "%1 of %2" has two letters and is dropped; its pattern would match nearly any text with " of
    // " in it.
    if (letters < 4)
        return {};
    QStringList escaped;
    // Escaped so that a "?" or "(" of the entry stands for itself in the pattern.
    for (const QString& part : parts)
        escaped << QRegularExpression::escape(part);
    return escaped.join(QStringLiteral(".+"));
}

// The forms of a shown text that may be an entry: as shown, and without the count before or
// after it or a closing colon.
QStringList EntryForms(const QString& shown)
{
    // The blank after the digits is required: "4 individuals" gives "individuals", while "1st"
    // stays whole.
    static const QRegularExpression countBefore(QStringLiteral("^\\d+\\s+"));
    static const QRegularExpression countAfter(QStringLiteral("\\s*\\(\\d+\\)$"));
    QStringList forms{shown.trimmed()};
    // The list grows while it is walked, so what one step strips is stripped further by a later
    // one: "4 Changes (3):" gives "4 Changes (3)", then "4 Changes", then "Changes". It ends
    // because no form is longer than its source and repeats are dropped, the first of them staying
    // in place.
    for (int i = 0; i < forms.size(); ++i) {
        const QString form = forms[i];
        QString bare = form;
        bare.remove(countBefore);
        forms << bare;
        bare = form;
        bare.remove(countAfter);
        forms << bare;
        if (form.endsWith(u':'))
            forms << form.chopped(1).trimmed();
        forms.removeDuplicates();
    }
    return forms;
}

// An entry that the code puts before or after a value ("Edit Event/Attribute for " + a name),
// long enough not to be found by chance inside another text.
bool IsFragment(const QString& entry)
{
    // A blank at either end marks a fragment. Entries with value places are left to the patterns.
    if (entry.trimmed() == entry || entry.contains(ValuePlace()))
        return false;
    // "Edit Event/Attribute for " has 21 letters and counts; " of " has two and does not.
    return std::count_if(entry.begin(), entry.end(), [](QChar c) { return c.isLetter(); }) >= 8;
}

bool HasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

EnglishLeftovers::EnglishLeftovers(const GuiStrings& strings)
{
    QStringList patterns;
    // Entries are numbered from 1, and the last number is included.
    for (qint32 n = 1; n <= strings.GuiTextCount(); ++n) {
        const QString english = ReducedQuotes(strings.englishText(n));
        const QString own = ReducedQuotes(strings.translation(n));
        // Noted before the skip below, so a word the language spells as English does is its own as
        // well and is not reported through another entry.
        own_.insert(own);
        if (own == english || own.isEmpty())
            continue;
        // The order decides: a fragment goes to the search inside texts, and only the rest is
        // split into whole texts and patterns.
        if (IsFragment(english))
            fragments_ << english;
        else if (!english.contains(ValuePlace()))
            english_.insert(english);
        else if (const QString pattern = ValuesPattern(english); !pattern.isEmpty())
            patterns << pattern;
    }
    // The group makes both anchors hold for each alternative; without it "^" would bind only the
    // first and "$" only the last. The dot also takes line breaks, so a value may run over lines.
    // With no patterns the member keeps its empty pattern.
    if (!patterns.isEmpty())
        withValues_ = QRegularExpression(QStringLiteral("^(?:%1)$").arg(patterns.join(u'|')),
                                         QRegularExpression::DotMatchesEverythingOption);
}

bool EnglishLeftovers::isEnglishEntry(const QString& text) const
{
    // This clears only the form at hand; leftInEnglish() still tries the other forms of the same
    // text.
    if (text.isEmpty() || own_.contains(text))
        return false;
    // The quick set lookup comes first. The test for an empty pattern is needed because an empty
    // expression matches every text.
    return english_.contains(text) || (withValues_.isValid() && !withValues_.pattern().isEmpty() &&
                                       withValues_.match(text).hasMatch());
}

bool EnglishLeftovers::leftInEnglish(const QString& shown) const
{
    // Numbers, dashes and the like belong to no language.
    if (!HasLetter(shown))
        return false;
    const QStringList forms = EntryForms(shown);
    if (std::any_of(forms.begin(), forms.end(),
                    [this](const QString& form) { return isEnglishEntry(form); }))
        return true;
    // Fragments are sought in the text as shown, not in its trimmed forms, because the blank at a
    // fragment's end is part of what must match.
    return !own_.contains(shown) &&
           std::any_of(fragments_.begin(), fragments_.end(),
                       [&](const QString& fragment) { return shown.contains(fragment); });
}

namespace {

// A control without an object name is reported by its class, such as "QLabel".
QString ControlName(const QObject& control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

QString PlainText(const QString& text, Qt::TextFormat format)
{
    // Markup would hide the words from the lookup: "<b>Date</b>" has to be compared as "Date".
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Appends to a list that belongs to the caller, which must outlive the collector.
class TextCollector {
public:
    explicit TextCollector(QList<ShownText>& texts) : texts_(texts) {}

    // A text as a whole and, when it runs over lines, each line.
    void add(const QString& where, const QString& text)
    {
        if (text.trimmed().isEmpty())
            return;
        texts_.append({where, text});
        // "Name\nDate" gives three records at the same place: the whole, "Name" and "Date". A text
        // of one line is recorded once.
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() > 1)
            for (const QString& line : lines)
                texts_.append({where, line});
    }

    // Caption, tool tip and painted text are asked of every widget; the chain after them adds what
    // only one kind of control has.
    void addWidget(QWidget& widget)
    {
        const QString name = ControlName(widget);
        if (auto* label = qobject_cast<QLabel*>(&widget))
            add(name, PlainText(label->text(), label->textFormat()));
        else if (const std::optional<QString> caption = ControlCaption(widget))
            add(name, *caption);
        add(name + QStringLiteral(" tip"), PlainText(widget.toolTip(), Qt::AutoText));
        if (const std::optional<QString> painted = PaintedText(widget))
            add(name, *painted);
        // An editable list fails this test and matches none of the later ones, so its entries are
        // not collected.
        if (auto* list = qobject_cast<QComboBox*>(&widget); list && !list->isEditable()) {
            for (int i = 0; i < list->count(); ++i)
                add(name + QStringLiteral(" entry %1").arg(i), list->itemText(i));
        } else if (auto* box = qobject_cast<QLineEdit*>(&widget)) {
            add(name + QStringLiteral(" hint"), box->placeholderText());
            // Text in a box open to typing is the user's, not the interface's; the hint is the
            // program's in both cases.
            if (box->isReadOnly())
                add(name, box->text());
        } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(name + QStringLiteral(" tab %1").arg(i), tabs->tabText(i));
                add(name + QStringLiteral(" tab %1 tip").arg(i), tabs->tabToolTip(i));
            }
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&widget)) {
            add(name + QStringLiteral(" none"), spin->specialValueText());
        } else if (auto* bar = qobject_cast<QStatusBar*>(&widget)) {
            add(name, bar->currentMessage());
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&widget); view && view->model()) {
            // Headings and rows use the model unchecked, so a view without one must not get past
            // this test.
            addHeadings(*view, name);
            addRows(*view, name);
        }
    }

    void addAction(QAction& action)
    {
        if (action.isSeparator() || !action.isVisible())
            return;
        const QString name = ControlName(action);
        add(name, action.text());
        add(name + QStringLiteral(" tip"), ControlToolTip(action));
    }

private:
    void addHeadings(QAbstractItemView& view, const QString& name)
    {
        // Other views have no column heads and leave this null.
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(&view))
            header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(&view))
            header = tree->header();
        if (!header || header->isHidden())
            return;
        const QAbstractItemModel& model = *view.model();
        // Hidden columns are skipped but still counted, so "heading 3" is the model's third column
        // whether or not the second is shown.
        for (int c = 0; c < model.columnCount(); ++c)
            if (!header->isSectionHidden(c))
                add(name + QStringLiteral(" heading %1").arg(c + 1),
                    model.headerData(c, Qt::Horizontal).toString());
    }

    // A list view shows a single column of its model; a view of another kind leaves the decision
    // to the rectangle test in addRows().
    static bool ColumnShown(const QAbstractItemView& view, int column)
    {
        if (const auto* table = qobject_cast<const QTableView*>(&view))
            return !table->isColumnHidden(column);
        if (const auto* tree = qobject_cast<const QTreeView*>(&view))
            return !tree->isColumnHidden(column);
        if (const auto* list = qobject_cast<const QListView*>(&view))
            return list->modelColumn() == column;
        return true;
    }

    // The rows the view shows now, the children of an open branch of a tree with them; a few
    // hundred at most, however long the list.
    void addRows(QAbstractItemView& view, const QString& name)
    {
        constexpr int MostRows = 300;
        const QAbstractItemModel& model = *view.model();
        const QRect shown = view.viewport()->rect();
        const auto* tree = qobject_cast<const QTreeView*>(&view);
        std::vector<QModelIndex> parents{view.rootIndex()};
        // Counts the rows walked, shown or not, over all branches together, which bounds the work
        // on a long list.
        int visited = 0;
        while (!parents.empty() && visited < MostRows) {
            const QModelIndex parent = parents.back();
            parents.pop_back();
            for (int r = 0; r < model.rowCount(parent) && visited < MostRows; ++r, ++visited) {
                for (int c = 0; c < model.columnCount(parent); ++c) {
                    const QModelIndex cell = model.index(r, c, parent);
                    // visualRect() is in viewport coordinates, as shown is, and is empty for a
                    // cell that is not laid out, which then meets nothing.
                    if (!ColumnShown(view, c) || ShowsRecordData(view, c) ||
                        !view.visualRect(cell).intersects(shown))
                        continue;
                    // Rows count from 1 within their own branch, so the first child of any open
                    // branch is "row 1".
                    add(name + QStringLiteral(" row %1 column %2").arg(r + 1).arg(c + 1),
                        model.data(cell).toString());
                }
                // A tree hangs its children on the first column. The branch is taken up even when
                // its own row is scrolled out, as its children may still be in view.
                const QModelIndex first = model.index(r, 0, parent);
                if (tree && tree->isExpanded(first))
                    parents.push_back(first);
            }
        }
    }

    QList<ShownText>& texts_;
};

} // namespace

QList<ShownText> VisibleTexts(QWidget* window)
{
    QList<ShownText> texts;
    TextCollector collect(texts);
    // "[*]" is Qt's place for the mark of a changed document and is not shown as such.
    QString title = window->windowTitle();
    collect.add(ControlName(*window) + QStringLiteral(" title"),
                title.remove(QStringLiteral("[*]")));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A menu is a window of its own and hidden most of the time, so the tests below would drop
        // it; it is judged by the window that owns it.
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (OwningWindow(menu) == window && !HoldsRecordData(*menu))
                collect.add(ControlName(*menu), menu->title());
            continue;
        }
        // isVisibleTo() asks whether the widget would show if the window did, so this works on a
        // window not shown yet, while pages behind another tab are left out.
        if (widget->window() != window || !widget->isVisibleTo(window) || HoldsRecordData(*widget))
            continue;
        collect.addWidget(*widget);
    }
    // Menu entries come in here as actions, not through the menus above.
    for (QAction* action : window->findChildren<QAction*>())
        if (OwningWindow(action) == window && !HoldsRecordData(*action))
            collect.addAction(*action);
    return texts;
}

QStringList EnglishLeftoverProblems(QWidget* window, const EnglishLeftovers& leftovers)
{
    QStringList problems;
    // One arg() call puts in all three values at once, so a "%1" inside a shown text is not taken
    // for a place to fill.
    for (const ShownText& shown : VisibleTexts(window))
        if (leftovers.leftInEnglish(shown.text))
            problems << QStringLiteral("[%1] %2 shows English \"%3\"")
                            .arg(window->objectName(), shown.where, shown.text);
    // The same text can be collected twice at one place, for example as caption and as painted
    // text.
    problems.removeDuplicates();
    return problems;
}

} // namespace rw
