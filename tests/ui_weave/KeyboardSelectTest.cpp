// Keyboard layouts in the editor's text boxes: a chosen layout types its characters into a note
// and into a name box, the Keyboard Selector lists and switches the layouts, and a keyboard file
// with bad lines is told once while the rest of it works.
#include "WeaveTestSupport.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/base/KeyboardSelect.h"
#include "ui/weave/notes/NoteBox.h"
#include "ui/weave/notes/NoteEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rw::testing {
namespace {

class KeyboardSelectTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        editor->settings.NotesKeyboardSelector = 1;
    }
    std::unique_ptr<NoteEditor> openNote()
    {
        NoteEditorSetup setup;
        setup.openerKind = 33; // a text: nothing is written
        auto dialog = std::make_unique<NoteEditor>(*windows, window.get(), std::move(setup));
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    // Answers the selector that the next step opens: the entry at position, OK.
    static void chooseWhenShown(int position)
    {
        QTimer::singleShot(0, [position] {
            auto* shown = qobject_cast<KeyboardSelect*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            shown->findChild<QComboBox*>("kblist")->setCurrentIndex(position);
            shown->okCommand();
        });
    }
    KeyboardLayouts shippedLayouts() const
    {
        return LoadKeyboardTable({editor->folders.CommonDataFolder + "/Keyboards"}, "English");
    }
};

TEST_F(KeyboardSelectTest, AChosenLayoutTypesIntoTheNoteUntilTheButtonSwitchesBack)
{
    auto note = openNote();
    auto* button = note->findChild<QPushButton*>("butkeyboard");
    ASSERT_TRUE(button && button->isVisible());
    ASSERT_EQ(note->keyboards().table.size(), 3u); // English (the desktop's), Greek, Russian
    chooseWhenShown(2);
    button->click();
    EXPECT_TRUE(button->isChecked());
    QTest::keyClicks(&note->box(), "Ghbdtn vbh");
    EXPECT_EQ(note->box().toPlainText(), QStringLiteral("Привет мир"));
    button->click(); // back to the desktop's layout, no selector
    EXPECT_FALSE(button->isChecked());
    QTest::keyClicks(&note->box(), " ok");
    EXPECT_EQ(note->box().toPlainText(), QStringLiteral("Привет мир ok"));

    editor->settings.NotesKeyboardSelector = 0;
    auto plain = openNote();
    EXPECT_FALSE(plain->findChild<QPushButton*>("butkeyboard")->isVisible());
}

TEST_F(KeyboardSelectTest, ANameBoxTypesTheLayoutsCharactersToo)
{
    KeyboardLayouts layouts = shippedLayouts();
    QLineEdit name;
    new KeyboardInput(name, layouts);
    name.show();
    QTest::keyClicks(&name, "Anna");
    SwitchKeyboard(layouts, "00000408");
    QTest::keyClicks(&name, " Kalimera");
    QTest::keyClick(&name, Qt::Key_A, Qt::ControlModifier); // shortcuts are left alone
    EXPECT_EQ(name.selectedText(), QStringLiteral("Anna Καλιμερα"));
}

TEST_F(KeyboardSelectTest, TheSelectorMarksTheDefaultAndStartsTheOnScreenKeyboardOnOK)
{
    KeyboardLayouts layouts = shippedLayouts();
    int started = 0;
    KeyboardSelect select(*editor, layouts, {[&started] { ++started; }}, window.get());
    select.show();
    auto* list = select.findChild<QComboBox*>("kblist");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("English - Default"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(ShootWindow(&select, "KeyboardSelect").join(u'\n').toStdString(), "");
    select.findChild<QCheckBox*>("OSK")->setChecked(true);
    select.cancelCommand();
    EXPECT_EQ(started, 0);
    select.okCommand(); // no other layout chosen: only the on-screen keyboard starts
    EXPECT_EQ(started, 1);
    EXPECT_EQ(layouts.ActiveKeyboard, layouts.DefaultKeyboard);

    KeyboardSelect without(*editor, layouts, {}, window.get());
    EXPECT_TRUE(without.findChild<QCheckBox*>("OSK")->isHidden());
}

TEST_F(KeyboardSelectTest, AKeyboardFileWithBadLinesIsToldOnceAndTheRestWorks)
{
    QDir().mkpath(editor->folders.AppDataFolder + "/Keyboards");
    QFile own(editor->folders.AppDataFolder + "/Keyboards/own.kbd");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("layout=00000401\nlanguage=Arabic\nh=\xD8\xA7\nbroken line\nj==\n");
    own.close();
    auto note = openNote();
    const QStringList messages = desktop.calls.filter("message [Keyboard Selector]");
    ASSERT_EQ(messages.size(), 1) << desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains("own.kbd: line 4")) << messages[0].toStdString();
    ASSERT_EQ(note->keyboards().table.size(), 4u);
    chooseWhenShown(0); // Arabic sorts first
    note->keyboardCommand();
    QTest::keyClicks(&note->box(), "hj");
    EXPECT_EQ(note->box().toPlainText(), QStringLiteral("\u0627="));
}

} // namespace
} // namespace rw::testing
