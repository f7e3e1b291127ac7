#include "ui/base/DialogPlacement.h"
#include "output/LettersNotShown.h"
#include "ui/base/Form.h"
#include "ui/base/MessageBoxDialog.h"
#include "ui/base/WindowChecks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace rw {
namespace {

QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Shows the dialog; on a real display, waits until the manager has framed it.
QWidget& Shown(QWidget& dialog)
{
    dialog.show();
    WaitForFrame(dialog);
    return dialog;
}

// How far the frame of a program's first window may stand from where it was asked: on a real
// display it is placed by a frame guessed before the manager drew one.
int FirstWindowSlack()
{
    return QGuiApplication::platformName() == u"xcb" ? 8 : 0;
}

// How far the dialog stands from the middle of over: its frame on a real display; offscreen,
// where no user sees the platform's pretend frame, the window inside it.
int Off(const QWidget& dialog, const QRect& over)
{
    const QSize size =
        QGuiApplication::platformName() == u"xcb" ? WindowFrame(dialog).size() : dialog.size();
    return (WindowFrame(dialog).topLeft() - CentredOver(over, size)).manhattanLength();
}

// The report program's message box stands over the report window once it is on the screen and
// in the middle of the screen before it is (during the start) and after it closed; a progress
// window without the report window opens at the screen's top-left corner. Each dialog's frame
// is placed, as the user sees it.
TEST(DialogPlacementTest, DialogsFollowTheReportWindowOrTakeTheirPlaceOnTheScreen)
{
    QWidget report;
    report.setObjectName(QStringLiteral("RTPSForm"));
    report.setGeometry(120, 60, 700, 500);

    {
        MessageBoxDialog atStart(nullptr, QStringLiteral("Starting"), QStringLiteral("Rootpress"),
                                 0, 64);
        EXPECT_LE(Off(Shown(atStart), ScreenArea()), FirstWindowSlack());
    }
    {
        QDialog progress;
        progress.resize(300, 120);
        PlaceSharedDialog(progress, SharedDialog::Progress);
        EXPECT_EQ(WindowFrame(Shown(progress)).topLeft(), ScreenArea().topLeft());
    }

    Shown(report);
    MessageBoxDialog shown(&report, QStringLiteral("Loaded"), QStringLiteral("Rootpress"), 4, 32);
    EXPECT_EQ(Off(Shown(shown), WindowFrame(report)), 0);
    QDialog progress;
    progress.resize(300, 120);
    PlaceSharedDialog(progress, SharedDialog::Progress);
    EXPECT_EQ(Off(Shown(progress), WindowFrame(report)), 0);
    // Moved, the report window takes the next dialog with it.
    report.move(10, 20);
    WaitForFrame(report);
    QDialog preferences;
    preferences.resize(400, 300);
    PlaceSharedDialog(preferences, SharedDialog::Preferences);
    EXPECT_EQ(Off(Shown(preferences), WindowFrame(report)), 0);
    for (QWidget* window :
         std::initializer_list<QWidget*>{&report, &shown, &progress, &preferences})
        window->close();

    MessageBoxDialog afterwards(nullptr, QStringLiteral("Bye"), QStringLiteral("Rootpress"), 0, 64);
    EXPECT_LE(Off(Shown(afterwards), ScreenArea()), FirstWindowSlack());
}

// A long message wraps: the box is never wider than the screen and its button stays on it. The
// notice of letters the PDF engine lacks names a few of them and where the engine is chosen.
// A window opens at the size its layout asks for wherever the screen has room for it (Qt alone
// keeps a first window within two thirds of the screen, with scroll bars or cut controls), never
// below what its content needs, never larger than the screen, and whole on it.
TEST(DialogPlacementTest, AWindowOpensWholeOnItsScreen)
{
    const QSize room = ScreenArea().size();
    FormRegistry forms;
    struct Case {
        QSize content;
        QSize expected;
    } const cases[] = {
        {room * 0.9, room * 0.9},           // more than two thirds of the screen, whole
        {QSize(200, 120), QSize(200, 120)}, // small: as asked
        {room * 1.2, QSize()},              // larger than the screen: what the screen holds
    };
    for (const Case& c : cases) {
        Form form(QStringLiteral("Sized"), forms);
        auto* content = new QWidget(&form);
        content->setObjectName(QStringLiteral("Content"));
        content->setMinimumSize(QSize(100, 80));
        content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        struct Hinted : QWidget {
            QSize hint;
            QSize sizeHint() const override { return hint; }
        };
        auto* hinted = new Hinted;
        hinted->hint = c.content;
        layout->addWidget(hinted);
        content->hide();
        form.move(ScreenArea().bottomRight() - QPoint(50, 50));
        form.showModeless();
        QCoreApplication::processEvents();
        WaitForFrame(form);
        if (c.expected.isValid())
            EXPECT_EQ(form.size(), c.expected) << c.content.width() << "x" << c.content.height();
        else
            EXPECT_GE(form.width(), room.width() * 0.9);
        // On a real display the window checks compare the frame itself with the screen.
        const QRect outer(form.pos(), form.size());
        EXPECT_TRUE(ScreenArea().contains(outer))
            << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
        form.unload();
    }
}

TEST(DialogPlacementTest, ALongMessageWrapsAndItsBoxStaysOnTheScreen)
{
    QString words;
    for (int i = 0; i < 300; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    QString letters;
    for (char16_t c = 0x10D0; c < 0x10F0; ++c)
        letters += QChar(c);
    const struct {
        const char* shot;
        QString text;
    } cases[] = {
        {"message-box-long", words},
        {"message-box-very-long", words.repeated(8)},
        {"message-box-letters", LettersWrittenMultilingual(letters).english()},
        {"message-box-paths", QStringLiteral("The report was written to:\r\n\r\n") +
                                  QStringLiteral("/home/a/").repeated(10) +
                                  QStringLiteral("b.pdf")},
    };
    const QRect screen = ScreenArea();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        MessageBoxDialog box(nullptr, c.text, QStringLiteral("Rootpress"), 0, 64);
        box.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_LE(box.frameGeometry().width(), screen.width());
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        auto* ok = box.findChild<QPushButton*>();
        ASSERT_TRUE(ok);
        const QRect button(ok->mapTo(&box, QPoint(0, 0)), ok->size());
        EXPECT_TRUE(box.rect().contains(button));
        EXPECT_TRUE(screen.contains(QRect(box.mapToGlobal(button.topLeft()), button.size())));
        const QStringList problems = ShootWindow(&box, QLatin1String(c.shot));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
    const QString notice = LettersWrittenMultilingual(letters).english();
    EXPECT_TRUE(notice.contains(u"(\u10D0 \u10D1 \u10D2 \u10D3 \u10D4 \u10D5 \u10D6 \u10D7 "
                                u"\u10D8 \u10D9 \u10DA \u10DB ...)"))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(u"Preferences")) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u"PDEN")) << notice.toStdString();
}

} // namespace
} // namespace rw
