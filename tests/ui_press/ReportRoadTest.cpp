// The whole road through the window on the engine itself: a GEDCOM file loaded, a subject
// picked from the name lists, sections ticked, a PDF created and opened through the launcher.
#include "PressWork.h"
#include "WindowTestSupport.h"
#include "dates/PrintQString.h"
#include "support/RecordingDesktopServices.h"
#include "ui/ModalDriver.h"
#include "ui/base/WindowChecks.h"
#include "ui/press/ReportMainWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace rw {
namespace {

TEST(ReportRoad, GedcomToPdfThroughTheWindow)
{
    QTemporaryDir out;
    PressWork work;
    RecordingDesktopServices desktop;
    ReportWindowSetup setup;
    setup.gedcomFile = QStringLiteral(RW_SOURCE_DATA_DIR "/samples/sample.ged");
    setup.outputFolder = out.path();
    setup.reportLanguages = {QStringLiteral("English (US)")};
    ReportMainWindow window(work, desktop, setup);
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    QString subject;
    whenModalShown<QDialog>(
        [&subject](QDialog* dialog) {
            auto* first = dialog->findChild<QComboBox*>(QStringLiteral("FirstNameCombo"));
            first->setCurrentIndex(0);
            subject = first->currentData().toString();
            dialog->accept();
        },
        &window);
    window.start();
    for (int i = 0; i < 600 && finished.count() < 2; ++i)
        finished.wait(50);
    ASSERT_EQ(finished.count(), 2) << desktop.calls.join(u'\n').toStdString();
    ASSERT_FALSE(subject.isEmpty());
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString());
    ASSERT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());

    for (const char* box : {"Check25", "Check3"}) {
        auto* check = window.findChild<QCheckBox*>(QLatin1String(box));
        ASSERT_TRUE(check->isEnabled()) << box;
        check->click();
    }
    EXPECT_EQ(work.options().IncludeIndividualsIndex, 1);
    auto* type = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    type->setCurrentIndex(0);
    Q_EMIT type->activated(0);
    EXPECT_EQ(work.options().OutputFormat, 0);

    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_TRUE(desktop.calls.last().startsWith(QStringLiteral("message [Report Size Estimate]")));
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral(" Index Entries ("))) << "ticked";

    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    ASSERT_EQ(desktop.openedFiles.size(), 1) << desktop.calls.join(u'\n').toStdString();
    const QString pdf = desktop.openedFiles.front();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral(".pdf"))) << pdf.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Index")) << "no index of individuals";
    EXPECT_FALSE(window.busy());
    // The window is ready for another report, its boxes as they were.
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check25"))->isEnabled());
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check25"))->isChecked());
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-report-written")),
              QStringList{});
}

} // namespace
} // namespace rw
