/*
 * Edits the report options through a form whose rows come from the table PrefFields(). A row's
 * index serves as the key in form_, controls_, captions_ and groups_, so a single number carries
 * an edit from a control to the form and back. User input goes into form_ through userChanged or
 * userTyped, and refresh() then redraws the built controls from it. Pages are built on first
 * showing, so a null entry in controls_ means that the field's page has not been opened. The
 * caller's options are written when the form is applied or a template is retrieved, not while the
 * user edits.
 */
#include "ui/press/PreferencesDialog.h"
#include "ui/press/MarkedBoxes.h"

#include "report/options/ReportSettingsFile.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/InitializeSplash.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace rw {

namespace {

using K = PrefKind;
using B = PrefBinding;

constexpr QChar Bullet(0x2022);

// A caption with "&" shown as it stands; the design's captions of boxes and buttons already
// double it.
QString Literal(QString text)
{
    // A text with a doubled ampersand anywhere is taken as prepared and returned whole; otherwise
    // "A & B" becomes "A && B", which Qt shows as "A & B".
    return text.contains(QLatin1String("&&")) ? text : text.replace(u'&', QLatin1String("&&"));
}

QString ObjectName(const char* id)
{
    return QString::fromLatin1(id);
}

// "(name)", the name shortened with "..." until it fits width.
QString ShortFileName(const QString& path, const QFontMetrics& metrics, int width)
{
    if (path.isEmpty())
        return QString();
    QString name = QFileInfo(path).fileName();
    if (metrics.horizontalAdvance(u'(' + name + u')') <= width)
        return u'(' + name + u')';
    // Characters go from the end, so the extension is lost first. If no character fits, the loop
    // ends on an empty name and "(...)" is returned, even where that is wider than the width asked
    // for.
    while (!name.isEmpty() &&
           metrics.horizontalAdvance(u'(' + name + QStringLiteral("...)")) > width)
        name.chop(1);
    return u'(' + name + QStringLiteral("...)");
}

// Two columns of frames fill a page more evenly than one.
int Columns(int panel)
{
    switch (panel) {
    case 5:
    case 9:
    case 11:
    case 12:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 23:
    case 24:
    case 27:
        return 2;
    // With one column FramePage skips the width test and keeps a single column at every size.
    default:
        return 1;
    }
}

// A page of frames in two columns where they fit side by side in the scroll area's view, else in
// one, so that a language with long captions scrolls the page down rather than sideways. The
// rows under the frames span the page.
class FramePage : public QWidget {
public:
    FramePage(std::vector<QWidget*> frames, std::vector<QWidget*> below, int columns)
        : frames_(std::move(frames)), below_(std::move(below)), columns_(columns)
    {
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        // The width of the view is not known yet, so the page starts with its full number of
        // columns; resizeEvent goes down to one if they do not fit.
        arrange(columns_);
    }

    // In one column, the widest frame: the scroll area then never widens the page past its view.
    QSize minimumSizeHint() const override
    {
        QSize size = QWidget::minimumSizeHint();
        if (shown_ == 1) {
            int width = 0;
            for (const std::vector<QWidget*>* list : {&frames_, &below_})
                for (const QWidget* w : *list)
                    width = std::max(width, w->minimumSizeHint().width());
            size.setWidth(width);
        }
        return size;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // In a scroll area the parent is the viewport, so this is the width the user sees. The
        // page's own width can be larger than that and would make two columns seem to fit.
        const int view = parentWidget() ? parentWidget()->width() : width();
        const int fitting = columns_ > 1 && sideBySideWidth() <= view ? columns_ : 1;
        // Laid out again only on a change: arrange() calls updateGeometry(), which can bring on
        // another resize.
        if (fitting != shown_)
            arrange(fitting);
    }

private:
    // The width the frames take in their columns at the width they ask for.
    int sideBySideWidth() const
    {
        // Frames are dealt to the columns in turn, as in arrange(), and each column is as wide as
        // its widest frame. Frames of 300, 400 and 350 in two columns give 350 and 400, so 750
        // plus one spacing.
        std::vector<int> widths(size_t(columns_), 0);
        for (size_t n = 0; n < frames_.size(); ++n)
            widths[n % widths.size()] =
                std::max(widths[n % widths.size()], frames_[n]->sizeHint().width());
        int total = grid_->horizontalSpacing() * (columns_ - 1);
        for (int w : widths)
            total += w;
        return total;
    }

    void arrange(int columns)
    {
        shown_ = columns;
        // Taking a widget out of the grid neither deletes nor hides it; it keeps its parent and is
        // placed again below.
        for (const std::vector<QWidget*>* list : {&frames_, &below_})
            for (QWidget* w : *list)
                grid_->removeWidget(w);
        // A grid keeps its rows when widgets leave it, so the stretch of the former last row would
        // otherwise pull the new arrangement apart.
        for (int r = 0; r < grid_->rowCount(); ++r)
            grid_->setRowStretch(r, 0);
        int n = 0;
        for (QWidget* frame : frames_) {
            grid_->addWidget(frame, n / columns, n % columns);
            ++n;
        }
        // The first row under the frames, rounded up: five frames in two columns fill rows 0 to 2,
        // and (5 + 1) / 2 gives 3.
        int row = (n + columns - 1) / columns;
        for (QWidget* w : below_)
            grid_->addWidget(w, row++, 0, 1, columns);
        // The empty row after the last widget takes the spare height, which keeps the frames at
        // the top.
        grid_->setRowStretch(row, 1);
        updateGeometry();
    }

    std::vector<QWidget*> frames_;
    std::vector<QWidget*> below_;
    // The most columns the page may use; it stays as constructed.
    int columns_;
    // The columns in use now, 0 until the first arrange().
    int shown_ = 0;
    QGridLayout* grid_ = nullptr;
};

} // namespace

// form_ is initialised from setup_.setting and not from the parameter, which is moved from, so
// setup_ must stay declared before form_ in the class.
PreferencesDialog::PreferencesDialog(DesktopServices& desktop, PreferencesDialogSetup setup,
                                     int panel, QWidget* parent)
    : QDialog(parent), desktop_(desktop), setup_(std::move(setup)), form_(setup_.setting),
      controls_(PrefFields().size()), groups_(PrefFields().size()), captions_(PrefFields().size())
{
    setObjectName(QStringLiteral("RTPSOpts"));
    setModal(true);
    // A chooser given by the caller is kept. With this default in place chooseColour can call the
    // function without testing it.
    if (!setup_.choosers.colour)
        setup_.choosers.colour = [](QWidget* owner, ColourValue start, CustomColours& custom) {
            return ShowColor(owner, start, custom);
        };
    // The dialog works on its own copy of the custom colours; takeApplied writes them back, so a
    // cancelled dialog leaves the stored ones as they were.
    for (int i = 0; i < 16; ++i)
        customColours_[size_t(i)] = ColourValue(setup_.options->CustomColors[size_t(i)]);

    // The form needs its values before any page is built, because refresh() reads them. The names
    // of the misfits are kept for the message at the end of the constructor.
    const QStringList misfits = form_.fill(*setup_.options);

    auto* categoriesFrame = new QGroupBox(Literal(GuiStr("Categories")));
    categoriesFrame->setObjectName(QStringLiteral("OptsFrame"));
    categories_ = new QListWidget;
    categories_->setObjectName(QStringLiteral("OptSects"));
    // The entries are added empty because relabel() sets the text of item p for each panel and
    // needs them all to exist.
    for (int p = 0; p < PrefPanelCount; ++p)
        categories_->addItem(QString());
    // No control exists yet, so this call in effect names the categories, sets the width of the
    // list and keeps the function in captionsIn_ for boxCaption.
    relabel([this](const QString& english) { return GuiStr(english); });
    auto* listLayout = new QVBoxLayout(categoriesFrame);
    listLayout->addWidget(categories_);

    // Each page is built when it is first shown, in a scroll area so that the window can
    // shrink on a small screen.
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("Opts_Panel"));
    // One scroll area per panel, in panel order: the index in the stack is the panel number, which
    // panel() and showPanel() rely on. An area without a widget marks a page still to be built.
    for (int p = 0; p < PrefPanelCount; ++p) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        pages_->addWidget(scroll);
    }

    // The template buttons stand under the list, the others along the bottom.
    auto* templates = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    auto button = [this](QBoxLayout* row, const char* name, const char* tip, auto slot) {
        auto* b = new QPushButton(GuiStr(tip));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(GuiStr(tip));
        // Without this a focused button would take over as the default; now Enter on any of these
        // goes to Apply, the one set as default below.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    button(templates, "Command2", "Save", [this] { saveTemplateCommand(); });
    button(templates, "Command3", "Retrieve", [this] { retrieveTemplateCommand(); });
    listLayout->addLayout(templates);
    button(bottom, "Opts_Command5", "Set All Defaults", [this] { allDefaultsCommand(); });
    button(bottom, "Opts_Command4", "Set Category Defaults", [this] { categoryDefaultsCommand(); });
    button(bottom, "Opts_Command3", "Help", [this] { helpCommand(); });
    bottom->addStretch(1);
    button(bottom, "Opts_Command2", "Apply", [this] { applyCommand(); })->setDefault(true);
    button(bottom, "Opts_Command1", "Cancel", [this] { reject(); });

    auto* columns = new QHBoxLayout;
    columns->addWidget(categoriesFrame);
    columns->addWidget(pages_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // Connected once all the scroll areas exist, since showPanel takes them by index.
    connect(categories_, &QListWidget::currentRowChanged, this, &PreferencesDialog::showPanel);
    // The list's viewport receives the wheel events, so the filter is set there and not on the
    // list itself.
    categories_->viewport()->installEventFilter(this);
    resize(QSize(1000, 580)); // the widest English pages whole, within a 1024x768 screen
    // showPanel ignores a number out of range, which would leave an empty page on view. Clamped,
    // -1 opens panel 0 and a number too high opens the last panel.
    showPanel(std::clamp(panel, 0, PrefPanelCount - 1));
    // Placed after the first page, which may have made the window grow.
    PlaceSharedDialog(*this, SharedDialog::Preferences, setup_.fromEditor);
    if (!misfits.isEmpty())
        desktop_.message(parent,
                         GuiStr("These stored options had values out of their range and show "
                                "their defaults: ") +
                             misfits.join(QStringLiteral(", ")),
                         GuiStr("Preferences"), 0, 48);
}

// A page that needs more room than the window gives it (another language's captions) makes the
// window grow, as far as the screen has room, so that it shows without scroll bars.
void PreferencesDialog::growToPage(QScrollArea& scroll)
{
    if (!scroll.widget())
        return;
    SettleLayouts(*this);
    const QWidget& page = *scroll.widget();
    // The shortfall in each direction, negative where the view has room to spare. A page of
    // 1100x400 in a viewport of 800x500 needs 300x-100.
    const QSize need =
        page.sizeHint().expandedTo(page.minimumSizeHint()) - scroll.viewport()->size();
    const QSize room = RoomOnScreen(*this);
    // A negative need counts as 0, so a window of 1000x580 that lacks 300x-100 asks for 1300x580;
    // with room for only 1280x700 it gets 1280x580. The window shrinks only where it is larger
    // than the room on the screen.
    const QSize grown =
        (size() + need.expandedTo(QSize(0, 0))).boundedTo(room).expandedTo(size().boundedTo(room));
    if (grown == size())
        return;
    resize(grown);
    HoldSizeWhileAnswered(*this);
    RemeasureScrollBars(scroll);
    // While hidden the window is not moved here; the constructor places it after the first page is
    // built.
    if (isVisible())
        KeepOnScreen(*this);
}

// Shown, the page has the width it is laid out for (in one column where two do not fit) and the
// window its frame: it grows to the page once more, or comes down to the screen.
void PreferencesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The cast holds because the constructor puts nothing but scroll areas into pages_.
    growToPage(*static_cast<QScrollArea*>(pages_->currentWidget()));
}

void PreferencesDialog::relabel(const Translation& now)
{
    // The boxes with a button show their captions in the new language, dots and all.
    captionsIn_ = now;
    // captionsIn_ must already hold the new function, as boxCaption prefers it to GuiStr. The
    // widths are fitted for both states of a box, and refresh() then writes the text that applies.
    for (const auto& [field, button] : boxButtons_)
        FitMarkedBox(*static_cast<QCheckBox*>(controls_[size_t(field)]), boxCaption(field));
    refresh();
    for (int p = 0; p < PrefPanelCount; ++p)
        categories_->item(p)->setText(now(PrefPanelName(p)));
    // Measured after the names are set, so that the list fits the longest one in the new language.
    categories_->setFixedWidth(categories_->sizeHintForColumn(0) + 28);
    // The colour strips' words are looked up as they are drawn.
    if (htmlExample_ && pdfExample_)
        refreshColourExamples();
}

// The wheel over the category list moves the selection one entry, not the view.
bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == categories_->viewport() && event->type() == QEvent::Wheel) {
        // One entry for each wheel event, however far it turned. A negative delta, the wheel
        // turned towards the user, moves down the list.
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? 1 : -1;
        const int row = categories_->currentRow() + step;
        // At either end the selection stays where it is. A change of row raises currentRowChanged,
        // which shows the panel.
        if (row >= 0 && row < categories_->count())
            categories_->setCurrentRow(row);
        // The event is used up at the ends too, so the list does not scroll by itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString PreferencesDialog::boxCaption(int field) const
{
    const QString english = QString::fromUtf8(PrefFields()[size_t(field)].caption);
    return captionsIn_ ? captionsIn_(english) : GuiStr(english);
}

QString PreferencesDialog::GuiStr(const QString& english) const
{
    // The form's setting may carry no translation; the English text then serves as the caption.
    return form_.setting().guiStr ? form_.setting().guiStr(english) : english;
}

int PreferencesDialog::panel() const
{
    return pages_->currentIndex();
}

void PreferencesDialog::showPanel(int panel)
{
    // This also catches the -1 that the list reports when no row is current.
    if (panel < 0 || panel >= PrefPanelCount)
        return;
    {
        // Setting the row would raise currentRowChanged and enter showPanel a second time. When
        // the list itself made the call, the row is already right.
        const QSignalBlocker blocker(categories_);
        categories_->setCurrentRow(panel);
    }
    auto* scroll = static_cast<QScrollArea*>(pages_->widget(panel));
    // A page is built once and kept. Its new controls hold Qt's initial values until refresh()
    // fills them from the form.
    if (!scroll->widget()) {
        scroll->setWidget(buildPage(panel));
        refresh();
    }
    pages_->setCurrentIndex(panel);
    // The page must be the current one before its room in the window is measured.
    growToPage(*scroll);
    QString caption = GuiStr("Preferences") + Bullet + GuiStr(PrefPanelName(panel));
    if (setup_.fromEditor)
        caption = GuiStr("Rootpress") + Bullet + caption;
    setWindowTitle(caption);
}

QWidget* PreferencesDialog::buildPage(int panel)
{
    const auto fields = PrefFields();

    // Frames in the order of their first row; rows without a frame stand under the frames.
    std::vector<std::pair<QString, std::vector<int>>> frames;
    // The frames are kept in a vector because their order matters. Rows with the frames X, Y, X
    // give X with rows 0 and 2 and then Y with row 1, so the rows of a frame need not be
    // neighbours in the table.
    std::vector<int> loose;
    for (int i = 0; i < int(fields.size()); ++i) {
        const PrefField& f = fields[size_t(i)];
        if (f.panel != panel)
            continue;
        if (!*f.frame) {
            loose.push_back(i);
            continue;
        }
        const QString frame = QString::fromUtf8(f.frame);
        // Frames are matched by their untranslated names, so two frames whose translations happen
        // to agree stay apart.
        auto at = std::find_if(frames.begin(), frames.end(),
                               [&](const auto& fr) { return fr.first == frame; });
        if (at == frames.end())
            frames.push_back({frame, {i}});
        else
            at->second.push_back(i);
    }

    // Fills a box as a grid with the extras in column 2 and the labels and controls before them.
    // The rows are indexes into PrefFields(), in table order.
    auto fillBox = [this](QWidget* box, const std::vector<int>& rows) {
        auto* form = new QGridLayout(box);
        int line = 0;
        for (size_t n = 0; n < rows.size(); ++n) {
            const int i = rows[n];
            const PrefField& f = PrefFields()[size_t(i)];
            const int indent = f.indented ? 1 : 0;
            if (*f.rowLabel) {
                // Boxes or groups that share a row label stand side by side after it.
                auto* row = new QHBoxLayout;
                auto* label = new QLabel(GuiStr(f.rowLabel));
                row->addWidget(label);
                // Only neighbouring rows are gathered, and f stays on the first of them. Rows with
                // a row label get neither a caption label nor extras, as buildExtras is not
                // reached for them. string_view makes the comparison one of text, not of pointers.
                while (n < rows.size() &&
                       std::string_view(PrefFields()[size_t(rows[n])].rowLabel) == f.rowLabel) {
                    row->addWidget(buildControl(rows[n]));
                    ++n;
                }
                // The inner loop stops one past the last row it used and the for loop adds one
                // again. With rows 0 and 1 gathered n is 2, goes back to 1 here and comes to 2 for
                // the next round.
                --n;
                row->addStretch(1);
                form->addLayout(row, line++, 0, 1, 3);
                continue;
            }
            QWidget* control = buildControl(i);
            // Must come after buildControl: for some boxes buildExtras measures the control
            // through controls_.
            QWidget* extras = buildExtras(i);
            // A tick box carries its caption itself. For the other kinds a label is made and kept
            // in captions_, so that refreshControl can grey it together with its control.
            const bool labelled = *f.caption && f.kind != K::Check;
            if (labelled) {
                auto* label = new QLabel(GuiStr(f.caption));
                label->setBuddy(control);
                captions_[size_t(i)] = label;
                form->addWidget(label, line, indent);
                form->addWidget(control, line, indent + 1);
            } else {
                // Without a label the control ends before column 2, which is for the extras: it
                // spans columns 0 and 1, or column 1 alone when indented.
                form->addWidget(control, line, indent, 1, 2 - indent);
            }
            if (extras)
                form->addWidget(extras, line, 2);
            ++line;
        }
        form->setColumnMinimumWidth(0, 0);
        form->setColumnStretch(1, 1);
        // The row after the last one takes the spare height, so the rows stay together at the top
        // of a tall frame.
        form->setRowStretch(line, 1);
    };

    std::vector<QWidget*> boxes;
    for (const auto& [frame, rows] : frames) {
        auto* box = new QGroupBox(Literal(GuiStr(frame)));
        fillBox(box, rows);
        boxes.push_back(box);
    }
    std::vector<QWidget*> below;
    if (!loose.empty()) {
        auto* box = new QWidget;
        fillBox(box, loose);
        below.push_back(box);
    }
    if (panel == 25) {
        // Both strips are made together: refresh() tests only htmlExample_ before
        // refreshColourExamples writes to the two of them.
        htmlExample_ = new QLabel;
        htmlExample_->setObjectName(QStringLiteral("Opts_Picture1"));
        pdfExample_ = new QLabel;
        pdfExample_->setObjectName(QStringLiteral("Opts_Picture2"));
        for (QLabel* strip : {htmlExample_, pdfExample_}) {
            strip->setAlignment(Qt::AlignCenter);
            strip->setMinimumHeight(28);
            // Without this a label does not paint the background colour that refreshColourExamples
            // puts into its palette.
            strip->setAutoFillBackground(true);
            below.push_back(strip);
        }
    }
    if (panel == 21) {
        unitsLabel_ = new QLabel;
        unitsLabel_->setObjectName(QStringLiteral("Opts_Label13"));
        below.push_back(unitsLabel_);
    }
    // The boxes have no parent until the page's grid takes them in; the scroll area then owns the
    // page.
    auto* page = new FramePage(std::move(boxes), std::move(below), Columns(panel));
    page->setObjectName(QStringLiteral("Opts_Panel(%1)").arg(panel));
    return page;
}

// Makes the widget for row i, connects it with that index and records it in controls_. It sets no
// value; that is left to refresh().
QWidget* PreferencesDialog::buildControl(int i)
{
    const PrefField& f = PrefFields()[size_t(i)];
    QWidget* w = nullptr;
    // The kind decides the widget type, and refreshControl casts by the same kind. A new kind
    // needs a case in both places, since w would stay null here.
    switch (f.kind) {
    case K::Check: {
        auto* box = new QCheckBox(GuiStr(f.caption));
        // toggled also fires when refreshControl sets the box; userChanged drops that while
        // showing_ is set.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { userChanged(i, on ? 1 : 0); });
        w = box;
        break;
    }
    case K::Radio: {
        auto* holder = new QWidget;
        // The buttons stand side by side after a row label, and also on panel 14 where there are
        // just two of them.
        const bool across = *f.rowLabel || (f.items.size() == 2 && f.panel == 14);
        QBoxLayout* layout =
            across ? static_cast<QBoxLayout*>(new QHBoxLayout(holder)) : new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(holder);
        for (int n = 0; n < int(f.items.size()); ++n) {
            auto* button = new QRadioButton(GuiStr(f.items[size_t(n)]));
            button->setObjectName(QStringLiteral("%1(%2)").arg(ObjectName(f.id)).arg(n));
            // The button's id is its item index, which is the value the form stores and
            // refreshControl looks up.
            group->addButton(button, n);
            layout->addWidget(button);
        }
        if (across)
            layout->addStretch(1);
        // A click switches one button off and another on, and both are reported. Only the one
        // going on counts, or the old item would be stored as well.
        connect(group, &QButtonGroup::idToggled, this, [this, i](int id, bool on) {
            if (on)
                userChanged(i, id);
        });
        groups_[size_t(i)] = group;
        w = holder;
        break;
    }
    case K::List:
    case K::Font: {
        auto* list = new QComboBox;
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // activated and textActivated come from the user alone, not from setCurrentIndex. A list
        // stores the index of its entry, a font field the name.
        if (f.kind == K::List)
            connect(list, &QComboBox::activated, this, [this, i](int n) { userChanged(i, n); });
        else
            connect(list, &QComboBox::textActivated, this,
                    [this, i](const QString& name) { userTyped(i, name); });
        w = list;
        break;
    }
    case K::Limit: {
        auto* spin = new QSpinBox;
        // The special text stands for the minimum, so a value of 0 reads "No Limit". The offset of
        // the field serves as its upper bound.
        spin->setRange(0, f.offset);
        spin->setSpecialValueText(GuiStr("No Limit"));
        spin->setMaximumWidth(120);
        connect(spin, &QSpinBox::valueChanged, this, [this, i](int v) { userChanged(i, v); });
        w = spin;
        break;
    }
    case K::Text:
    case K::Length: {
        auto* edit = new QLineEdit;
        if (f.kind == K::Length) {
            edit->setAlignment(Qt::AlignCenter);
            edit->setMaximumWidth(80);
            // Up to three digits on each side of a point or comma, with an optional minus: "-12.5"
            // and "0,75" can be typed, "1234" cannot.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("-?\\d{0,3}([.,]\\d{0,3})?")), edit));
            // An empty text matches the pattern, so leaving an emptied field does raise
            // editingFinished, and 0 is stored in its place.
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, i] {
                if (edit->text().isEmpty())
                    userTyped(i, QStringLiteral("0"));
            });
        }
        // textEdited reports typing only, so the setText in refreshControl does not come back as
        // an edit.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { userTyped(i, t); });
        w = edit;
        break;
    }
    case K::File: {
        auto* edit = new QLineEdit;
        // The field shows a shortened name, not the path, so it must not be typed into; the path
        // lives in the form and comes from chooseFile.
        edit->setReadOnly(true);
        edit->setMinimumWidth(180);
        w = edit;
        break;
    }
    case K::Colour: {
        auto* swatch = new QLabel;
        swatch->setMinimumSize(60, 20);
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        w = swatch;
        break;
    }
    }
    w->setObjectName(ObjectName(f.id));
    controls_[size_t(i)] = w;
    return w;
}

// The buttons that stand beside a control.
QWidget* PreferencesDialog::buildExtras(int i)
{
    const PrefField& f = PrefFields()[size_t(i)];
    const std::string_view id = f.id;
    auto make = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(GuiStr(caption));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(GuiStr(caption));
        b->setAutoDefault(false);
        return b;
    };
    // A box whose button shows while it is ticked: as wide as with its dots.
    const auto boxButton = [this, i](QPushButton* button) {
        // Pairs the box with its button, and refresh() then shows or hides the button as the form
        // says. The cast needs a field of kind Check whose control is already built.
        boxButtons_.push_back({i, button});
        FitMarkedBox(*static_cast<QCheckBox*>(controls_[size_t(i)]), boxCaption(i));
        return button;
    };
    if (id == "Opts_Check(76)") {
        QPushButton* specify = make("Command9", "Specify...");
        connect(specify, &QPushButton::clicked, this, [this] {
            chooseOverrideFolder();
            refresh();
        });
        return boxButton(specify);
    }
    if (id == "Opts_Check(47)") {
        QPushButton* explore = make("Opts_Command6", "Explore...");
        connect(explore, &QPushButton::clicked, this, [this] {
            // Without settings there is no folder to open and the button does nothing.
            if (setup_.settings)
                desktop_.openFile(setup_.settings->optionsFolder);
        });
        return boxButton(explore);
    }
    if (id == "Check2") {
        clearLimits_ = make("Command12", "Clear");
        connect(clearLimits_, &QPushButton::clicked, this, [this] {
            form_.clearGenerationLimits();
            refresh();
        });
        return clearLimits_;
    }
    if (f.kind == K::File) {
        auto* browse = make(id == "Text3" ? "Command4" : "Command8", "Browse...");
        connect(browse, &QPushButton::clicked, this, [this, i] { chooseFile(i); });
        return browse;
    }
    if (id == "Check14") {
        auto* holder = new QWidget;
        auto* row = new QVBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        // Counts down so that "Select All" comes first. The value is copied into the slot, since
        // the loop variable is gone when a button is clicked.
        for (int all = 1; all >= 0; --all) {
            auto* b = make(all ? "Command5(0)" : "Command5(1)", all ? "Select All" : "Select None");
            connect(b, &QPushButton::clicked, this, [this, all] {
                form_.selectPagination(all != 0);
                refresh();
            });
            row->addWidget(b);
        }
        return holder;
    }
    // Opts_Combo10 is not tested by kind but by name: its value stands for one of two fonts, which
    // refresh() translates into a family for the example.
    if (f.kind == K::Font || id == "Opts_Combo10") {
        auto* example = new QLabel(GuiStr("(Example)"));
        example->setObjectName(id == "Opts_Combo6" ? QStringLiteral("fontex1")
                               : id == "Combo1"    ? QStringLiteral("fontex2")
                                                   : QStringLiteral("fontex3"));
        examples_.push_back({i, example});
        return example;
    }
    if (f.kind == K::Colour) {
        // Takes the number out of the id, so that the two buttons carry the same one:
        // "Opts_Label20(4)" gives "4)" and then "4", and the first button becomes
        // "Opts_Command8(4)".
        const QString row = QString::fromLatin1(f.id).section(u'(', 1).chopped(1);
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        auto* change = make("", "Change...");
        change->setObjectName(QStringLiteral("Opts_Command8(%1)").arg(row));
        auto* reset = make("", "Reset");
        reset->setObjectName(QStringLiteral("Opts_Command9(%1)").arg(row));
        connect(change, &QPushButton::clicked, this, [this, i] { chooseColour(i); });
        connect(reset, &QPushButton::clicked, this, [this, i] {
            // Resets this one colour in the form; the options keep theirs until the form is
            // applied.
            form_.setValue(i, PrefFields()[size_t(i)].categoryDefault);
            refresh();
        });
        line->addWidget(change);
        line->addWidget(reset);
        return holder;
    }
    return nullptr;
}

void PreferencesDialog::userChanged(int field, int value)
{
    // While refresh() fills the controls their signals arrive here too. Taken as edits they would
    // be stored again and start another refresh from within the first.
    if (showing_)
        return;
    form_.setValue(field, value);
    // Ticking the override box without a folder asks for one at once, so that the box does not
    // stay ticked with nothing behind it.
    if (std::string_view(PrefFields()[size_t(field)].id) == "Opts_Check(76)" && value == 1 &&
        form_.overrideFolder().isEmpty()) {
        chooseOverrideFolder(); // no folder chosen: the box clears itself
    }
    // Every built control is redrawn, because one value can decide whether others are enabled,
    // which items they offer or which buttons show.
    refresh();
}

void PreferencesDialog::userTyped(int field, const QString& text)
{
    if (showing_)
        return;
    form_.setText(field, text);
    refresh();
}

void PreferencesDialog::refresh()
{
    // Set until the end of the function, so that userChanged and userTyped ignore the signals
    // raised by the updates.
    showing_ = true;
    for (int i = 0; i < int(PrefFields().size()); ++i)
        if (controls_[size_t(i)])
            refreshControl(i);
    for (const auto& [field, button] : boxButtons_) {
        const bool shown = form_.buttonShown(PrefFields()[size_t(field)].id);
        const QString caption = boxCaption(field);
        auto* box = static_cast<QCheckBox*>(controls_[size_t(field)]);
        // Without the mark the caption loses all its full stops, not only those at the end:
        // "Name..." is shown as "Name".
        box->setText(shown ? MarkedCaption(caption, box->fontMetrics())
                           : QString(caption).remove(u'.'));
        button->setVisible(shown);
    }
    if (clearLimits_)
        clearLimits_->setVisible(form_.clearLimitsVisible());
    if (unitsLabel_)
        unitsLabel_->setText(form_.shownUnit() ? GuiStr("Units: Centimeters")
                                               : GuiStr("Units: Inches"));
    if (htmlExample_)
        refreshColourExamples();
    for (const auto& [field, label] : examples_) {
        QFont font = label->font();
        // A font field shows its example in the chosen family. The other field with an example
        // holds a number, 0 for Arial and anything else for Times New Roman.
        font.setFamily(PrefFields()[size_t(field)].kind == K::Font ? form_.text(field)
                       : form_.value(field) == 0                   ? QStringLiteral("Arial")
                                                 : QStringLiteral("Times New Roman"));
        label->setFont(font);
    }
    showing_ = false;
}

// Needs a control that has been built; refresh() checks this before the call.
void PreferencesDialog::refreshControl(int i)
{
    const PrefField& f = PrefFields()[size_t(i)];
    QWidget* w = controls_[size_t(i)];
    const bool enabled = form_.enabled(i);
    w->setEnabled(enabled);
    if (captions_[size_t(i)])
        captions_[size_t(i)]->setEnabled(enabled);
    switch (f.kind) {
    case K::Check:
        static_cast<QCheckBox*>(w)->setChecked(form_.value(i) != 0);
        break;
    case K::Radio: {
        QButtonGroup* group = groups_[size_t(i)];
        // Single items can be unavailable while the group as a whole is enabled.
        for (QAbstractButton* b : group->buttons())
            b->setEnabled(form_.itemEnabled(i, group->id(b)));
        // A value that matches no button leaves the group's selection as it was.
        if (QAbstractButton* chosen = group->button(form_.value(i)))
            chosen->setChecked(true);
        break;
    }
    case K::List:
    case K::Font: {
        auto* list = static_cast<QComboBox*>(w);
        const QStringList items = form_.items(i);
        QStringList shown;
        for (int n = 0; n < list->count(); ++n)
            shown << list->itemText(n);
        // The entries are replaced only when the form offers different ones, as this runs after
        // each edit anywhere in the dialog.
        if (shown != items) {
            list->clear();
            list->addItems(items);
        }
        // A font name missing from the list gives -1, which leaves the combo box with no entry
        // selected.
        list->setCurrentIndex(f.kind == K::List ? form_.value(i) : items.indexOf(form_.text(i)));
        break;
    }
    case K::Limit:
        static_cast<QSpinBox*>(w)->setValue(form_.value(i));
        break;
    case K::Text:
    case K::Length: {
        auto* edit = static_cast<QLineEdit*>(w);
        // setText moves the cursor to the end. Skipping it for an equal text lets the user go on
        // typing in the middle of a field.
        if (edit->text() != form_.text(i))
            edit->setText(form_.text(i));
        break;
    }
    case K::File: {
        auto* edit = static_cast<QLineEdit*>(w);
        // The name gets the field's width less 8: at 240 it may take 232, and a field narrower
        // than its minimum of 180 counts as 180 and gives 172. The full path goes into the tool
        // tip.
        edit->setText(ShortFileName(form_.text(i), edit->fontMetrics(),
                                    std::max(edit->width(), edit->minimumWidth()) - 8));
        edit->setToolTip(form_.text(i));
        break;
    }
    case K::Colour: {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, ColourToQColor(ColourValue(form_.value(i))));
        w->setPalette(palette);
        break;
    }
    }
}

void PreferencesDialog::refreshColourExamples()
{
    const QColor back = ColourToQColor(ColourValue(form_.value("Opts_Label20(4)")));
    // The link colours are turned into "#rrggbb" text for the style attribute in the strips'
    // markup.
    const QString html = ColourToQColor(ColourValue(form_.value("Opts_Label20(2)"))).name();
    const QString pdf = ColourToQColor(ColourValue(form_.value("Opts_Label20(3)"))).name();
    auto strip = [this](QLabel* label, const QColor& background, const QString& family,
                        const char* first, const QString& link) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
        QFont font = label->font();
        font.setFamily(family);
        label->setFont(font);
        // The text is shown as markup, so the translated words are escaped: a "<" or "&" in them
        // stays a character. All four are passed to one arg() call, so that a "%2" inside a
        // translation is not taken for a place to fill.
        label->setText(QStringLiteral("%1<span style=\"color:%2\">%3</span> %4")
                           .arg(GuiStr(first).toHtmlEscaped(), link,
                                GuiStr("Hyperlink").toHtmlEscaped(),
                                GuiStr("Example").toHtmlEscaped()));
    };
    strip(htmlExample_, back,
          form_.value("Opts_Combo10") == 0 ? QStringLiteral("Arial")
                                           : QStringLiteral("Times New Roman"),
          "HTML ", html);
    // The PDF example stands on white whatever background is chosen; that colour applies to the
    // HTML strip alone.
    strip(pdfExample_, Qt::white, form_.text("Opts_Combo6"), "PDF ", pdf);
}

void PreferencesDialog::chooseFile(int field)
{
    const bool front = std::string_view(PrefFields()[size_t(field)].id) == "Text3";
    FileDialogRequest request;
    request.title = GuiStr(front ? "Select Front Page Image File" : "Select Watermark File");
    request.filter = WindowsFilter(GuiStr("Image Files (*.jpg, *.gif, *bmp)"),
                                   QStringLiteral("*.jpg; *.gif; *.bmp"));
    request.defaultFile = front ? setup_.options->FrontPicFile : setup_.options->WatermarkFile;
    const QString chosen = desktop_.fileDialog(this, request);
    // An empty answer leaves the file already in the form as it is.
    if (chosen.isEmpty())
        return;
    form_.setText(field, chosen);
    refresh();
}

void PreferencesDialog::chooseColour(int field)
{
    // The chooser gets the custom colours by reference and may change them in place. Whatever
    // colour it returns is stored.
    const ColourValue chosen =
        setup_.choosers.colour(this, ColourValue(form_.value(field)), customColours_);
    form_.setValue(field, int(chosen));
    refresh();
}

// Ends with the new folder stored, with an earlier folder kept, or, where there was none, with the
// box cleared. It does not redraw the controls, so a caller must refresh() afterwards, as both
// callers do.
void PreferencesDialog::chooseOverrideFolder()
{
    const QString folder =
        desktop_.folderDialog(this, {GuiStr("Select Folder for User and Application Files") + u':',
                                     form_.overrideFolder()});
    if (!folder.isEmpty()) {
        if (const QString why = form_.overrideFolderRefusal(folder); !why.isEmpty()) {
            desktop_.message(this, why, GuiStr("Preferences"), 0, 48);
            // A refused folder does not displace one chosen earlier; the box is cleared only if
            // there is no such folder.
            if (form_.overrideFolder().isEmpty())
                form_.setOverrideFolder(QString()); // the box clears itself, as on a cancel
            return;
        }
        form_.setOverrideFolder(folder);
    } else if (form_.overrideFolder().isEmpty())
        form_.setOverrideFolder(QString()); // clears the override box
}

// Copies a successful result of the form into the caller's options and collects what must follow
// from it.
void PreferencesDialog::takeApplied(const PreferencesApplied& applied)
{
    ReportOptions& options = *setup_.options;
    options = applied.options;
    // Comes after the assignment of the whole options, which would overwrite the custom colours.
    for (int i = 0; i < 16; ++i)
        options.CustomColors[size_t(i)] = qint32(customColours_[size_t(i)]);
    // The flags are only ever switched on. The form can be applied twice, first for a template
    // that then fails to be written and again by Apply; the need found the first time must not be
    // lost.
    reloadNeeded_ = reloadNeeded_ || applied.reloadNeeded;
    reanalysisNeeded_ = reanalysisNeeded_ || applied.reanalysisNeeded;
    // A changed folder is handed on only if the caller gave a function for it and the settings,
    // where present, are not in host mode.
    if (applied.folderChanged && setup_.keepFolders &&
        !(setup_.settings && setup_.settings->hostMode))
        setup_.keepFolders(applied.folderOverride, applied.folderLocation);
}

bool PreferencesDialog::applyForm()
{
    const PreferencesApplied applied = form_.apply(*setup_.options);
    if (!applied.ok) {
        // The field may be on a page not opened so far. showPanel builds it, and without that the
        // entry in controls_ could be null in the next step.
        showPanel(PrefFields()[size_t(applied.failedField)].panel);
        controls_[size_t(applied.failedField)]->setFocus();
        desktop_.message(this, applied.error, GuiStr("Preferences"), 0, 48);
        return false;
    }
    // Reached only with a form that passed, so a refused one changes neither the options nor the
    // flags.
    takeApplied(applied);
    return true;
}

bool PreferencesDialog::applyCommand()
{
    if (!applyForm())
        return false;
    // The settings are stored before accept() ends the dialog, so this is done by the time the
    // caller goes on.
    if (setup_.saveSettings)
        setup_.saveSettings();
    accept();
    return true;
}

void PreferencesDialog::saveTemplateCommand()
{
    if (!setup_.settings)
        return;
    FileDialogRequest request;
    request.save = true;
    request.title = GuiStr("Save Options Template As") + QStringLiteral("...");
    request.filter =
        WindowsFilter(GuiStr("Option Template Files (*.opt)"), QStringLiteral("*.opt"));
    request.startFolder = OptionsTemplateFolder(*setup_.settings);
    const QString chosen = desktop_.fileDialog(this, request);
    if (chosen.isEmpty())
        return;
    // The template holds what the user set: the dialog is applied first.
    if (!applyForm())
        return;
    // The path is worked out again for the message, so that it names the file as
    // OptionsTemplatePath gives it rather than as typed.
    const QString path = OptionsTemplatePath(chosen);
    const WriteResult written = SaveOptionsTemplate(chosen, *setup_.options, *setup_.settings);
    // Not made to depend on the template: the options were applied above, so they are stored even
    // if the template could not be written.
    if (setup_.saveSettings)
        setup_.saveSettings();
    // A failed write leaves the dialog open, so the user can choose another place.
    if (!written) {
        desktop_.message(this, written.message, GuiStr("Options Saved"), 0, 48);
        return;
    }
    desktop_.message(this,
                     GuiStr("Options applied and template saved as ") + u'"' +
                         QFileInfo(path).fileName() + QStringLiteral("\"."),
                     GuiStr("Options Saved"), 0, 64);
    accept();
}

void PreferencesDialog::retrieveTemplateCommand()
{
    if (!setup_.settings)
        return;
    FileDialogRequest request;
    request.title = GuiStr("Select Options Template File");
    request.filter =
        WindowsFilter(GuiStr("Option Template Files (*.opt)"), QStringLiteral("*.opt"));
    request.startFolder = OptionsTemplateFolder(*setup_.settings);
    const QString chosen = desktop_.fileDialog(this, request);
    if (chosen.isEmpty())
        return;
    // The template is read into a copy, so a file with no options in it leaves the current ones as
    // they are.
    ReportOptions retrieved = *setup_.options;
    const TemplateRetrieved read = RetrieveOptionsTemplate(chosen, retrieved, *setup_.settings);
    const QString name = QFileInfo(chosen).fileName();
    // A file that was not found and one that holds no known key get the same answer, and the
    // dialog stays open.
    if (!read.read.found || read.read.keysRead == 0) {
        desktop_.message(this,
                         GuiStr("The file ") + u'"' + name + u'"' + u' ' +
                             GuiStr("holds no options; nothing was changed."),
                         GuiStr("Options Retrieved"), 0, 48);
        return;
    }
    // A template carries options only: the file, the recent files and the subject stay, even
    // where reading would drop a file that is missing.
    retrieved.CurrentGedFile = setup_.options->CurrentGedFile;
    retrieved.RecentGedFiles = setup_.options->RecentGedFiles;
    retrieved.SubjectIndiId = setup_.options->SubjectIndiId;
    *setup_.options = retrieved;
    // Kept on if an earlier apply in this dialog already set them.
    reloadNeeded_ = reloadNeeded_ || read.reloadNeeded;
    reanalysisNeeded_ = reanalysisNeeded_ || read.reanalysisNeeded;
    QString text =
        GuiStr("The options from ") + u'"' + name + u'"' + u' ' + GuiStr("have been applied.");
    if (!read.read.warning.isEmpty())
        text += QStringLiteral("\r\n") + read.read.warning;
    desktop_.message(this, text, GuiStr("Options Retrieved"), 0,
                     read.read.warning.isEmpty() ? 64 : 48);
    // The dialog closes without applying the form. form_ still holds the values from before, and
    // applying it now would put them over the retrieved ones.
    accept();
}

void PreferencesDialog::categoryDefaultsCommand()
{
    // Changes the form only; the defaults reach the options when the user applies them, and Cancel
    // drops them.
    form_.setCategoryDefaults(panel());
    refresh();
}

void PreferencesDialog::allDefaultsCommand()
{
    // The form holds the fields of every panel, so pages not built yet show the defaults when they
    // are opened.
    form_.setAllDefaults();
    refresh();
}

void PreferencesDialog::helpCommand()
{
    desktop_.showHelp(PrefPanelHelpTopic(panel()));
}

ReportPreferencesOutcome OpenReportPreferences(DesktopServices& desktop,
                                               PreferencesDialogSetup setup, int panel,
                                               QWidget* owner)
{
    // The dialog builds its panels behind the splash, which goes once it has.
    FormRegistry forms;
    // Uses the translation while setup still holds it; setup is moved into the dialog below.
    auto splash = std::make_unique<InitializeSplash>(forms, setup.setting.guiStr, owner);
    splash->showPainted();
    // The list must be complete before the move, as the dialog builds its form from this setting.
    // Fonts given by the caller are left as they are.
    if (setup.setting.installedFonts.isEmpty())
        setup.setting.installedFonts = QFontDatabase::families();
    PreferencesDialog dialog(desktop, std::move(setup), panel, owner);
    // The splash is taken down before exec(), which does not return until the user has answered.
    splash->unload();
    splash.reset();
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, dialog.reloadNeeded(), dialog.reanalysisNeeded()};
}

} // namespace rw
