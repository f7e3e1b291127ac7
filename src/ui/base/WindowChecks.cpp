#include "ui/base/WindowChecks.h"

#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/LayoutLines.h"
#include "ui/base/Relabelling.h"
#include "ui/base/X11Frames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace rw {

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr double LargeScale = 1.5;

// The controls the check looks at: our own, named; Qt's inner parts (scroll bars, viewports)
// are named "qt_..." or not at all.
bool Checked(const QWidget* w, const QWidget* window)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(u"qt_") && w->isVisibleTo(window) && !w->isWindow();
}

QString Name(const QWidget* w)
{
    return w->objectName();
}

// Text that a control shows in full only at its size hint.
bool ShowsText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty();
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return !frame->title().isEmpty();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// The width a column head needs for its text, as the header measures it.
int HeadingWidth(const QHeaderView& header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Raised;
    option.orientation = header.orientation();
    option.section = section;
    option.text = header.model()->headerData(section, header.orientation()).toString();
    option.textAlignment = header.defaultAlignment();
    option.fontMetrics = header.fontMetrics();
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return header.style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
        .width();
}

// The column heads of a list or grid too narrow for their text.
QStringList CutHeadings(const QHeaderView& header)
{
    QStringList problems;
    if (!header.model() || header.orientation() != Qt::Horizontal)
        return problems;
    for (int c = 0; c < header.count(); ++c) {
        const QString text = header.model()->headerData(c, Qt::Horizontal).toString();
        if (header.isSectionHidden(c) || header.sectionSize(c) == 0 || text.isEmpty())
            continue;
        if (header.sectionSize(c) < HeadingWidth(header, c))
            problems << QStringLiteral("%1 heading %2 (\"%3\") is too narrow for its text")
                            .arg(Name(header.parentWidget()))
                            .arg(c + 1)
                            .arg(text);
    }
    return problems;
}

// A fixed list narrower than the longest of its entries, which it would show cut once chosen.
// The box's own size hint is measured once: entries put into another language later do not
// change it, so the width is measured here from the entries themselves. A list sized to a number
// of characters on purpose (three lists side by side) need only show the entry chosen whole: the
// others show whole in its drop-down. A list of a record's data (places, sources) may be
// narrower than a long title on purpose.
std::optional<QString> CutEntry(const QComboBox& list)
{
    if (list.isEditable() || list.count() == 0 || HoldsRecordData(list))
        return std::nullopt;
    const bool sizedOnPurpose =
        list.sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
    const int first = sizedOnPurpose ? list.currentIndex() : 0;
    const int last = sizedOnPurpose ? list.currentIndex() : list.count() - 1;
    if (first < 0)
        return std::nullopt;
    int longest = first;
    const int need = EntriesWidth(list, first, last, &longest);
    if (list.width() >= need)
        return std::nullopt;
    return list.itemText(longest);
}

bool RealDisplay()
{
    return QGuiApplication::platformName() == u"xcb";
}

// A scroll bar that a scroll area shows although what it holds fits it whole without bars: the
// bar covers the content's right or bottom edge for nothing. A layout whose height follows its
// width keeps a bar once shown (see RemeasureScrollBars).
std::optional<QString> NeedlessScrollBar(const QScrollArea& scroll)
{
    const QWidget* held = scroll.widget();
    const auto shown = [&scroll](const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
        return bar->isVisibleTo(&scroll) && policy == Qt::ScrollBarAsNeeded;
    };
    const bool down = shown(scroll.verticalScrollBar(), scroll.verticalScrollBarPolicy());
    const bool across = shown(scroll.horizontalScrollBar(), scroll.horizontalScrollBarPolicy());
    if (!held || (!down && !across))
        return std::nullopt;
    // The room the content would have without the bars shown.
    QSize room = scroll.viewport()->size();
    if (scroll.verticalScrollBar()->isVisibleTo(&scroll))
        room.rwidth() += scroll.verticalScrollBar()->width();
    if (scroll.horizontalScrollBar()->isVisibleTo(&scroll))
        room.rheight() += scroll.horizontalScrollBar()->height();
    QSize need = held->size();
    if (scroll.widgetResizable()) {
        need = held->minimumSizeHint().expandedTo(held->minimumSize());
        const QLayout* layout = held->layout();
        if (layout ? layout->hasHeightForWidth() : held->sizePolicy().hasHeightForWidth())
            need.setHeight(qMax(need.height(), held->heightForWidth(room.width())));
    }
    if (need.width() > room.width() || need.height() > room.height())
        return std::nullopt;
    return QStringLiteral("%1 shows a %2 scroll bar over its %3x%4 content, which fits its %5x%6")
        .arg(scroll.objectName().isEmpty() ? QStringLiteral("a scroll area") : scroll.objectName())
        .arg(down ? QStringLiteral("vertical") : QStringLiteral("horizontal"))
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// The window's frame where the server has it, which a busy desktop can make other than Qt
// believes (a move asked for and not yet answered by the manager).
QRect ServerFrame(const QWidget& window)
{
    QRect frame = WindowFrame(window);
    if (const QWindow* handle = window.windowHandle())
        if (const std::optional<QPoint> inside = ServerPlace(*handle))
            frame.translate(*inside - window.geometry().topLeft());
    return frame;
}

// A window shows its content whole: it is at least as large as its content asks for, as far as
// its screen (at most a 1024x768 one) has room; and on a real display its frame lies on the
// screen.
QStringList FrameProblems(QWidget* window)
{
    QStringList problems;
    if (!window->isWindow() || !window->isVisible())
        return problems;
    const bool realDisplay = RealDisplay();
    WaitForFrame(*window);
    // A scroll area that hides part of what it holds, where the window could have grown to show
    // it all: the window was sized short of its content.
    const QSize room = RoomOnScreen(*window).boundedTo(QSize(ScreenWidth, ScreenHeight));
    for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        const QWidget* held = scroll->widget();
        if (!held || !scroll->isVisibleTo(window) || scroll->window() != window ||
            scroll->minimumSize() == scroll->maximumSize())
            continue; // a scroll area of a fixed size scrolls on purpose
        if (const std::optional<QString> bar = NeedlessScrollBar(*scroll))
            problems << Name(window) + QStringLiteral(": ") + *bar;
        const QSize need = scroll->widgetResizable()
                               ? held->sizeHint().expandedTo(held->minimumSizeHint())
                               : held->size();
        const QSize shown = scroll->viewport()->size();
        const QSize missing = (need - shown).expandedTo(QSize(0, 0));
        const QSize grown = window->size() + missing;
        if (!missing.isNull() && grown.width() <= room.width() && grown.height() <= room.height() &&
            grown.width() <= window->maximumWidth() && grown.height() <= window->maximumHeight())
            problems << QStringLiteral("%1 shows %2x%3 of its %4x%5 content in %6: the window "
                                       "could be %7x%8")
                            .arg(Name(window))
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(need.width())
                            .arg(need.height())
                            .arg(scroll->objectName().isEmpty() ? QStringLiteral("a scroll area")
                                                                : scroll->objectName())
                            .arg(grown.width())
                            .arg(grown.height());
    }
    if (!realDisplay || !window->screen())
        return problems;
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = ServerFrame(*window);
    if (!area.contains(frame))
        problems << QStringLiteral("%1's frame %2x%3 at %4,%5 goes past the screen's edge")
                        .arg(Name(window))
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(frame.x())
                        .arg(frame.y());
    return problems;
}

} // namespace

void WaitForFrame(const QWidget& window)
{
    if (!RealDisplay() || !window.isVisible())
        return;
    QElapsedTimer waited;
    waited.start();
    const auto framed = [&window] { return !ManagedFrame(window).isNull(); };
    while ((!framed() || PlacementPending(window)) && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The server answers each move and resize in turn: the window stands where the last one put
    // it once the server has it where Qt does (a move the manager has not answered yet leaves
    // it behind) and no answer changes it for a while.
    QRect last = ServerFrame(window);
    for (QElapsedTimer still; waited.elapsed() < 3000;) {
        if (!still.isValid())
            still.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QRect now = ServerFrame(window);
        if (now != last) {
            last = now;
            still.invalidate();
        } else if (still.elapsed() >= 40 && now == WindowFrame(window)) {
            break;
        }
    }
}

QStringList WindowGeometryProblems(QWidget* window)
{
    // Layouts settle what the last changes asked for before anything is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList problems = FrameProblems(window);
    // A window fits the smallest screen users have; on a real display (the frames passes), the
    // screen it is on.
    const QSize screen = RealDisplay() && window->screen()
                             ? window->screen()->availableGeometry().size()
                             : QSize(ScreenWidth, ScreenHeight);
    const QSize size = WindowFrame(*window).size();
    if (size.width() > screen.width() || size.height() > screen.height())
        problems << QStringLiteral("%1 is %2x%3, larger than the screen")
                        .arg(Name(window))
                        .arg(size.width())
                        .arg(size.height());
    // The window manager shortens a title wider than its window ("Data Change... Been Saved"),
    // unless the title could not fit the screen either.
    const bool titled = window->isWindow() && !window->windowTitle().isEmpty() &&
                        !window->windowFlags().testFlag(Qt::FramelessWindowHint) &&
                        window->windowType() != Qt::SplashScreen;
    const int room = window->screen() ? window->screen()->availableGeometry().width() : ScreenWidth;
    if (titled && window->width() < qMin(TitleBarWidth(*window), qMin(room, ScreenWidth)))
        problems << QStringLiteral("%1 is narrower than its title \"%2\"")
                        .arg(Name(window), window->windowTitle());
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (smallest.width() * LargeScale > ScreenWidth ||
        smallest.height() * LargeScale > ScreenHeight)
        problems << QStringLiteral("%1 cannot shrink below %2x%3, too large at a 1.5 scale")
                        .arg(Name(window))
                        .arg(smallest.width())
                        .arg(smallest.height());
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    const bool texts = TextsChecked();
    for (QWidget* w : all) {
        if (const auto* header = qobject_cast<const QHeaderView*>(w);
            header && texts && header->isVisibleTo(window) && header->window() == window &&
            Checked(header->parentWidget(), window))
            problems << CutHeadings(*header);
        if (!Checked(w, window))
            continue;
        const QWidget* parent = w->parentWidget();
        // What a scroll area holds may go beyond its viewport: it scrolls.
        const bool scrolled = parent->objectName() == u"qt_scrollarea_viewport";
        if (!scrolled && !parent->rect().contains(w->geometry()))
            problems << QStringLiteral("%1 is cut off by %2").arg(Name(w), Name(parent));
        if (ShowsText(w) && (w->width() < w->minimumSizeHint().width() ||
                             w->height() < w->minimumSizeHint().height()))
            problems << QStringLiteral("%1 is too small for its text").arg(Name(w));
        if (const auto* list = qobject_cast<const QComboBox*>(w))
            if (const std::optional<QString> entry = CutEntry(*list))
                problems
                    << QStringLiteral("%1 is too narrow for its entry \"%2\"").arg(Name(w), *entry);
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
            problems << QStringLiteral("%1 is too short for its text").arg(Name(w));
        if (w->property(DrawnBehindProperty).toBool())
            continue;
        for (QObject* other : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(other);
            if (!sibling || sibling <= w || !Checked(sibling, window) ||
                sibling->property(DrawnBehindProperty).toBool())
                continue;
            if (w->geometry().intersects(sibling->geometry()))
                problems << QStringLiteral("%1 overlaps %2")
                                .arg(qMin(Name(w), Name(sibling)), qMax(Name(w), Name(sibling)));
        }
    }
    problems.removeDuplicates();
    return problems;
}

bool TextsChecked()
{
    return !qEnvironmentVariable("RW_CHECK_TEXTS").isEmpty();
}

QStringList ShootWindow(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("RW_SCREENSHOTS_DIR");
    if (!folder.isEmpty()) {
        // The picture shows the window as the checks measure it, its layouts settled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QDir().mkpath(folder);
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    return WindowGeometryProblems(window) + LayoutAndLanguageProblems(window, name, folder);
}

QStringList AccessKeyClashes(QWidget* window)
{
    QMap<QString, QStringList> holders;
    const auto hold = [&holders](const QString& text) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            holders[key.toString()] << text;
    };
    const auto shown = [window](const QWidget* w) {
        return w->window() == window && w->isVisibleTo(window);
    };
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (shown(bar))
            for (const QAction* menu : bar->actions())
                if (menu->isVisible())
                    hold(menu->text());
    // Tool buttons show pictures; a tool bar's commands have their keys in the menus.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (shown(button) && !qobject_cast<const QToolButton*>(button))
            hold(button->text());
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (shown(label) && label->buddy())
            hold(label->text());
    // A frame's key moves the focus into it (or ticks it, when it has a box).
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (shown(frame))
            hold(frame->title());
    QStringList clashes;
    for (auto held = holders.cbegin(); held != holders.cend(); ++held)
        if (held.value().size() > 1)
            clashes << held.key() + QStringLiteral(": ") + held.value().join(QStringLiteral(", "));
    return clashes;
}

QStringList FocusStepsUp(QWidget* frame)
{
    QStringList steps;
    const QWidget* last = nullptr;
    int lastTop = 0;
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w) || !w->isVisibleTo(frame) || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect place(w->mapTo(frame, QPoint(0, 0)), w->size());
        // A control on the row above ends above the middle of the last one.
        if (last && place.bottom() < lastTop)
            steps << last->objectName() + QStringLiteral(" -> ") + w->objectName();
        last = w;
        lastTop = place.top() + place.height() / 2;
    }
    return steps;
}

} // namespace rw
