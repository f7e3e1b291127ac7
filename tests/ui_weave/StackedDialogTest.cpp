// Dialogs on the form stack offscreen: their breadcrumb captions and places as three open over
// the main window and close again, the title bar's close as OK or Cancel by the preference, and
// a chain closed at once with the right button.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "ui/weave/StackedDialog.h"

#include <QMouseEvent>
#include <QPushButton>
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
};

TEST_F(StackedDialogTest, DialogsStackOverTheMainWindowInEachMode)
{
    const QRect main = window->frameGeometry();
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
        places->showModeless();
        // The first dialog centred on the main window, by its outer size.
        const QSize outer = places->frameGeometry().size();
        anchor = QPointF(main.left() + (main.width() - outer.width()) / 2.0,
                         main.top() + (main.height() - outer.height()) / 2.0);
        const QPoint centre = shifted(0);
        edit->showModeless();
        source->showModeless();
        EXPECT_EQ(places->windowTitle(), u"Library•Place Library");
        EXPECT_EQ(source->windowTitle(), u"Library•Place Library•Edit•Source");
        const QPoint corner = main.topLeft() + QPoint(15, 15);
        switch (mode) {
        case OverlayInCenter:
            EXPECT_EQ(source->frameGeometry().topLeft(), centre);
            EXPECT_EQ(places->frameGeometry().topLeft(), centre);
            break;
        case CascadeFromTop:
            EXPECT_EQ(places->frameGeometry().topLeft(), corner);
            EXPECT_EQ(source->frameGeometry().topLeft(), corner + QPoint(30, 30));
            break;
        default:
            EXPECT_EQ(source->frameGeometry().topLeft(), centre);
            EXPECT_EQ(edit->frameGeometry().topLeft(), shifted(1));
            EXPECT_EQ(places->frameGeometry().topLeft(), shifted(2));
        }
        EXPECT_EQ(source->size(), QSize(200, 150));
        source->unload();
        edit->unload();
        // With the others closed the first stands where it stood alone.
        EXPECT_EQ(places->frameGeometry().topLeft(), mode == CascadeFromTop ? corner : centre);
        places->unload();
        EXPECT_EQ(editor->formStack.FormStackCount(), 0);
    }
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

} // namespace
} // namespace rw::testing
