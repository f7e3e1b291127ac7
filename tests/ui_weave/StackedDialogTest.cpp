// Dialogs on the form stack offscreen: their breadcrumb captions and places as three open over
// the main window and close again, the title bar's close as OK or Cancel by the preference, a
// chain closed at once with the right button, the lit buttons, the help button and the wheel
// over a list dialog's grid.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/StackedDialog.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw::testing {
namespace {

class TestDialog : public StackedDialog {
public:
    TestDialog(const QString& word, const EditorWindows& windows, QWidget* main, QSize size)
        : StackedDialog(word, windows, main, word)
    {
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("OKButton"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("CancelButton"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        setFixedSize(size);
        setOkButton(ok);
        setCancelButton(cancel);
    }
    void acceptDialog() override
    {
        result = "ok";
        unload();
    }
    void cancelDialog() override
    {
        result = "cancel";
        unload();
    }
    QString result;
};

class StackedDialogTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->move(100, 50);
        showAt(868, 600);
        editor->formStack.CascadeStep = 15;
        editor->formStack.reset(QStringLiteral("Library"));
    }
    std::unique_ptr<TestDialog> dialog(const QString& word, QSize size)
    {
        return std::make_unique<TestDialog>(word, *windows, window.get(), size);
    }
    // Shows the dialog as the user sees it: on a real display, framed and placed by its frame.
    static void show(TestDialog& dialog)
    {
        dialog.showModeless();
        WaitForFrame(dialog);
    }
};

TEST_F(StackedDialogTest, DialogsStackOverTheMainWindowInEachMode)
{
    const QRect main = WindowFrame(*window);
    QPointF anchor;
    // The anchor less k cascade steps, each position rounded as placed (a half to the even one).
    auto shifted = [&](int k) {
        return QPoint(int(std::nearbyint(anchor.x() - 15 * k)),
                      int(std::nearbyint(anchor.y() - 15 * k)));
    };
    for (const qint16 mode : {OverlayInCenter, CascadeFromTop, ShiftingCascade}) {
        SCOPED_TRACE(mode);
        editor->formStack.WinCascadeMode = mode;
        auto places = dialog("Place Library", QSize(400, 300));
        auto edit = dialog("Edit", QSize(300, 200));
        auto source = dialog("Source", QSize(200, 150));
        show(*places);
        // The first dialog centred on the main window, by its outer size.
        const QSize outer = WindowFrame(*places).size();
        anchor = QPointF(main.left() + (main.width() - outer.width()) / 2.0,
                         main.top() + (main.height() - outer.height()) / 2.0);
        const QPoint centre = shifted(0);
        show(*edit);
        show(*source);
        EXPECT_EQ(places->windowTitle(), u"Library•Place Library");
        EXPECT_EQ(source->windowTitle(), u"Library•Place Library•Edit•Source");
        const QPoint corner = main.topLeft() + QPoint(15, 15);
        switch (mode) {
        case OverlayInCenter:
            EXPECT_EQ(WindowFrame(*source).topLeft(), centre);
            EXPECT_EQ(WindowFrame(*places).topLeft(), centre);
            break;
        case CascadeFromTop:
            EXPECT_EQ(WindowFrame(*places).topLeft(), corner);
            EXPECT_EQ(WindowFrame(*source).topLeft(), corner + QPoint(30, 30));
            break;
        default:
            EXPECT_EQ(WindowFrame(*source).topLeft(), centre);
            EXPECT_EQ(WindowFrame(*edit).topLeft(), shifted(1));
            EXPECT_EQ(WindowFrame(*places).topLeft(), shifted(2));
        }
        EXPECT_EQ(source->size(), QSize(200, 150));
        source->unload();
        edit->unload();
        // With the others closed the first stands where it stood alone.
        EXPECT_EQ(WindowFrame(*places).topLeft(), mode == CascadeFromTop ? corner : centre);
        places->unload();
        EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    }
}

// A dialog that comes back from its child keeps the size it had when the child opened (grown,
// or as the user dragged it), so its OK and Cancel stay in sight, and in every mode stands
// where the pile then puts it.
// A dialog destroyed while open (its owner gone before it closed) leaves the stack: the next
// dialog takes its level, and placing the stack reaches no window that no longer exists.
TEST_F(StackedDialogTest, ADialogDestroyedWhileOpenLeavesTheStack)
{
    auto first = dialog(QStringLiteral("Place Library"), QSize(400, 300));
    first->showModeless();
    ASSERT_EQ(editor->formStack.FormStackCount(), 1);
    first.reset();
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    auto next = dialog(QStringLiteral("Notes"), QSize(300, 200));
    next->showModeless();
    EXPECT_EQ(editor->formStack.FormStackCount(), 1);
    EXPECT_EQ(editor->formStack.row(1).Hwnd, StackHandle(next.get()));
    EXPECT_EQ(next->windowTitle(), u"Library•Notes");
    next->cancelDialog();
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
}

TEST_F(StackedDialogTest, ADialogKeepsItsSizeWhenItsChildCloses)
{
    for (const qint16 mode : {OverlayInCenter, CascadeFromTop, ShiftingCascade}) {
        SCOPED_TRACE(mode);
        editor->formStack.WinCascadeMode = mode;
        auto edit = dialog("Edit", QSize(300, 200));
        auto notes = dialog("Notes", QSize(200, 150));
        edit->setMinimumSize(0, 0);
        edit->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        show(*edit);
        const QPoint alone = WindowFrame(*edit).topLeft();
        edit->resize(420, 330);
        QRect covered;
        whenModalShown<StackedDialog>(
            [&](StackedDialog* child) {
                covered = WindowFrame(*edit);
                EXPECT_EQ(child->size(), QSize(200, 150));
                child->close();
            },
            window.get());
        edit->openChild(*notes);
        WaitForFrame(*edit); // placed anew as its child left
        EXPECT_EQ(edit->size(), QSize(420, 330));
        EXPECT_EQ(covered.size(), WindowFrame(*edit).size());
        // Alone again it is placed by its present outer size: centred anew, or at its corner step.
        const QRect main = WindowFrame(*window);
        const FormStackEntry& row = editor->formStack.row(1);
        EXPECT_GE(row.WidthPx, 420);
        EXPECT_GE(row.HeightPx, 330);
        const QPoint centred(
            int(std::nearbyint(main.left() + (main.width() - row.WidthPx) / 2.0)),
            int(std::nearbyint(main.top() + (main.height() - row.HeightPx) / 2.0)));
        EXPECT_EQ(WindowFrame(*edit).topLeft(), mode == CascadeFromTop ? alone : centred);
        edit->unload();
    }
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
}

TEST_F(StackedDialogTest, TitleBarCloseActsAsOkOnlyWhenThePreferenceSaysAndOkIsEnabled)
{
    struct Case {
        qint16 closeIsOk;
        bool okEnabled;
        const char* result;
    };
    for (const Case& c : {Case{0, true, "cancel"}, Case{1, true, "ok"}, Case{1, false, "cancel"}}) {
        editor->settings.CloseButtonIsOK = c.closeIsOk;
        auto d = dialog("Edit", QSize(300, 200));
        d->showModeless();
        d->okButton()->setEnabled(c.okEnabled);
        d->close();
        EXPECT_EQ(d->result, c.result);
        EXPECT_FALSE(d->isLoaded());
    }
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
}

TEST_F(StackedDialogTest, RightButtonOkClosesTheWholeChain)
{
    editor->settings.CascadeCloseRight = 1;
    auto list = dialog("List", QSize(400, 300));
    auto edit = dialog("Edit", QSize(300, 200));
    whenModalShown<StackedDialog>(
        [&](StackedDialog* first) {
            whenModalShown<StackedDialog>(
                [&](StackedDialog* second) {
                    EXPECT_EQ(editor->formStack.FormStackCount(), 2);
                    QWidget* ok = second->okButton();
                    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                                        ok->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                                        Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(ok, &release);
                },
                window.get());
            first->openChild(*edit);
        },
        window.get());
    list->showModal();
    EXPECT_EQ(edit->result, u"ok");
    EXPECT_EQ(list->result, u"ok");
    EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    EXPECT_FALSE(editor->formStack.CascadeOK);
}

TEST_F(StackedDialogTest, AReleaseThatClosedNothingLeavesTheNextChildAlone)
{
    // A right-button release dragged off OK performs nothing: a child closed later from the
    // keyboard must not close its parent.
    editor->settings.CascadeCloseRight = 1;
    auto list = dialog("List", QSize(400, 300));
    auto edit = dialog("Edit", QSize(300, 200));
    list->showModeless();
    QWidget* ok = list->okButton();
    QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-20, -20),
                     ok->mapToGlobal(QPointF(-20, -20)), Qt::RightButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(ok, &away);
    EXPECT_TRUE(list->isLoaded());
    EXPECT_FALSE(editor->formStack.CascadeOK);
    editor->formStack.CascadeCancel = true; // as left by an earlier chain that stopped short
    whenModalShown<StackedDialog>([&](StackedDialog* child) { child->close(); }, window.get());
    list->openChild(*edit);
    EXPECT_EQ(edit->result, u"cancel");
    EXPECT_TRUE(list->isLoaded());
    EXPECT_EQ(list->result, u"");
    list->unload();
}

TEST_F(StackedDialogTest, ButtonsStayLitUntilTheMouseReachesTheBackground)
{
    TestDialog d("Edit", *windows, window.get(), QSize(300, 200));
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(d.layout())->addLayout(row);
    auto* frame = new QFrame(&d);
    frame->setObjectName("Frame1");
    d.layout()->addWidget(frame);
    PictureButton* help = d.addHelpButton(*row, 22200);
    auto* other = new PictureButton("Command1(0)", &d);
    row->addWidget(other);
    d.paintColours(frame, &ColourScheme::SourceColor);
    d.showModeless();
    QCoreApplication::processEvents();
    const ColourScheme colours = SetRTWVColors(0);
    EXPECT_EQ(ColourFromQColor(d.palette().color(QPalette::Window)), colours.FormBackColor);
    EXPECT_EQ(ColourFromQColor(frame->palette().color(QPalette::Window)), colours.SourceColor);

    auto enter = [](QWidget* w) {
        QEnterEvent in(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &in);
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(w, &out);
    };
    auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    enter(help);
    enter(other);
    EXPECT_EQ(help->backColor(), ButtonHoverColor);
    EXPECT_EQ(other->backColor(), ButtonHoverColor);
    moveOver(frame);
    EXPECT_TRUE(help->hasFaceColor());
    EXPECT_TRUE(other->hasFaceColor());
    enter(help);
    moveOver(&d);
    EXPECT_TRUE(help->hasFaceColor());

    help->click();
    EXPECT_EQ(desktop.calls, QStringList({"help 22200"}));
    d.unload();
}

TEST_F(StackedDialogTest, WheelOverAListGridStepsOrScrollsByThePreference)
{
    QTableView grid;
    QStandardItemModel rows(40, 1);
    grid.setModel(&rows);
    grid.resize(200, 400);
    std::vector<int> highlighted;
    new ListGridWheel(grid, editor->settings, [&](int row) {
        highlighted.push_back(row);
        grid.setCurrentIndex(rows.index(row, 0));
    });
    grid.show();
    QCoreApplication::processEvents();
    auto turn = [&](bool down, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(),
                          QPoint(0, down ? -120 : 120), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(grid.viewport(), &wheel);
    };
    QScrollBar* bar = grid.verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();

    struct Case {
        const char* what;
        qint16 wheelAction;
        int current; // -1 none
        bool down;
        Qt::KeyboardModifiers modifiers;
        int selectedAfter;
        int scrolledBy;
    };
    const Case cases[] = {
        {"steps down", 0, 5, true, Qt::NoModifier, 6, 0},
        {"steps up", 0, 5, false, Qt::NoModifier, 4, 0},
        {"no wrap at the foot", 0, 39, true, Qt::NoModifier, 39, 0},
        {"no wrap at the top", 0, 0, false, Qt::NoModifier, 0, 0},
        {"Ctrl still steps", 0, 5, true, Qt::ControlModifier, 6, 0},
        {"Shift scrolls", 0, 5, true, Qt::ShiftModifier, 5, lines},
        {"no row scrolls", 0, -1, true, Qt::NoModifier, -1, lines},
        {"preference to scroll", 1, 5, true, Qt::NoModifier, 5, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->settings.WheelScrollMode = c.wheelAction;
        grid.setCurrentIndex(c.current < 0 ? QModelIndex() : rows.index(c.current, 0));
        bar->setValue(c.current == 39 ? bar->maximum() : 10);
        const int before = bar->value();
        turn(c.down, c.modifiers);
        EXPECT_EQ(grid.currentIndex().isValid() ? grid.currentIndex().row() : -1, c.selectedAfter);
        if (c.scrolledBy) {
            EXPECT_EQ(bar->value(), before + c.scrolledBy);
        }
    }
    // Page scrolling: one notch moves a page of rows.
    editor->settings.WheelScrollMode = 1;
    editor->settings.WheelScrollByPage = 1;
    bar->setValue(0);
    turn(true);
    EXPECT_GT(bar->value(), lines);
}

} // namespace
} // namespace rw::testing
