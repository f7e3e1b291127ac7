/*
 * Checks what the program shows, stores and closes when an unexpected error reaches the reporter.
 * ErrorSite gives the location text and ErrorReportText lays out the report; Guard and GuardLazily
 * catch what escapes from a piece of work and hand it to the reporter. The reporter then acts by
 * the error number and by what came before: the first unexpected error shows the full report, a
 * later one ends the run, and printer and disk-full errors have messages of their own. Since that
 * count lives in the reporter, the order of the report() calls within a test matters. A
 * RecordingShell stands in for the windows and the clipboard, and the sources are callbacks each
 * test replaces as needed.
 */
#include "core/ErrorReporter.h"

#include "RecordingShell.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rw {
namespace {

using test::RecordingShell;

ProgramIdentity Rootpress()
{
    return {Program::Rootpress, QStringLiteral("Rootpress"), QStringLiteral("rootpress")};
}

// A run of the report program with a recording shell and fixed system facts.
struct ReporterRun : ::testing::Test {
    // Runs after both members are constructed, so the shell can be handed over here. The system
    // facts are fixed to keep the report text independent of the machine. The support address is
    // set because without one the first report ends differently and the emailer stays closed.
    ReporterRun()
    {
        context.setShell(shell);
        sources().systemVersion = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
        sources().system64bit = [] { return false; };
        sources().supportEmail.supportAddress = QStringLiteral("help@example.org");
    }
    // Gives a reference into the reporter, so a source replaced here takes effect at the next
    // report.
    ErrorReportSources& sources() { return context.errorReporter().sources(); }
    ReportProgramError& reporter() { return context.errorReporter(); }

    RunContext context{Rootpress()};
    RecordingShell shell;
};

// Holds only the data of the basic report; tests add the optional parts to their own copy.
ErrorReportInput BasicInput()
{
    ErrorReportInput in;
    in.systemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    in.programFileName = QStringLiteral("rootpress");
    in.location = QStringLiteral("Rtpsroutinelib:MoveFiles (pdf, /a, /b)");
    in.lineReached = 10020;
    in.description = QStringLiteral("Path not found");
    in.errorNumber = 76;
    return in;
}

// The basic input gives six lines, from System to Error, separated by CR LF with nothing after the
// last one. A caller that adds text must supply its own separator.
TEST(ErrorReportText, HasItsSevenLinesWithoutFinalLineEnd)
{
    EXPECT_EQ(ErrorReportText(BasicInput(), TextLookup()),
              QStringLiteral("System: Debian GNU/Linux 12 (bookworm)\r\n"
                             "Program: rootpress\r\n"
                             "Version: 2012 (120929)\r\n"
                             "Location: Rtpsroutinelib:MoveFiles (pdf, /a, /b)\r\n"
                             "Line: 10020\r\n"
                             "Error: Path not found (76)"));
}

TEST(ErrorReportText, OptionalLinesAppearOnlyWithTheirData)
{
    ErrorReportInput in = BasicInput();
    // Adds "(64-bit)" to the System line rather than a line of its own.
    in.system64bit = true;
    in.wordLineWanted = true; // with an empty version name the label stands alone
    // The no-break spaces belong to the quote marks, and the report adds no spacing of its own.
    in.openQuote = QStringLiteral("\u00AB\u00A0");
    in.closeQuote = QStringLiteral("\u00A0\u00BB");
    in.baseId = QStringLiteral("@I12@");
    in.loaderInputWanted = true;
    // The fields are joined by a broken bar, U+00A6, so the three here read 1¦FAMS¦@F3@.
    in.loaderInputFields = {QStringLiteral("1"), QStringLiteral("FAMS"), QStringLiteral("@F3@")};
    EXPECT_EQ(ErrorReportText(in, TextLookup()),
              QStringLiteral("System: Debian GNU/Linux 12 (bookworm) (64-bit)\r\n"
                             "Microsoft Word: \r\n"
                             "Program: rootpress\r\n"
                             "Version: 2012 (120929)\r\n"
                             "Location: Rtpsroutinelib:MoveFiles (pdf, /a, /b)\r\n"
                             "Line: 10020\r\n"
                             "Error: \u00AB\u00A0Path not found\u00A0\u00BB (76)\r\n"
                             "BaseID: @I12@\r\n"
                             "Input: 1\u00A6FAMS\u00A6@F3@"));
}

TEST(ErrorReportText, LabelsGoThroughTheInterfaceLanguage)
{
    struct Shouting : TextLookup {
        QString GuiStr(const QString& english) const override { return english.toUpper(); }
    };
    // Only the labels pass through GuiStr; "Debian" and the location keep their own case.
    const QString text = ErrorReportText(BasicInput(), Shouting());
    EXPECT_TRUE(text.startsWith(QStringLiteral("SYSTEM: Debian")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nLOCATION: Rtpsroutinelib:MoveFiles")));
}

TEST(ErrorReportText, LocationIsCutAfter250CharactersAndNumbersShowInFull)
{
    struct Case {
        int length;
        QString shown;
    };
    const QString a250(250, QLatin1Char('a'));
    // The limit applies to the location itself: 250 characters stay whole, 251 become 250 plus
    // three dots, which is 253 shown. An empty location still keeps its label and line.
    for (const Case& c : {Case{250, a250}, Case{251, a250 + QStringLiteral("...")},
                          Case{1000, a250 + QStringLiteral("...")}, Case{0, QString()}}) {
        ErrorReportInput in = BasicInput();
        in.location = QString(c.length, QLatin1Char('a'));
        in.errorNumber = -2147221164; // an automation error number, far outside 16 bits
        const QString text = ErrorReportText(in, TextLookup());
        EXPECT_TRUE(
            text.contains(QStringLiteral("\r\nLocation: ") + c.shown + QStringLiteral("\r\n")))
            << c.length;
        EXPECT_TRUE(text.endsWith(QStringLiteral("(-2147221164)")));
    }
}

TEST(ErrorSite, WritesModuleWithOnlyItsFirstLetterInUpperCase)
{
    // The module's remaining letters are lowered, so "RTPSSystem" becomes "Rtpssystem", while the
    // procedure name is left as written. Without arguments there are no brackets.
    EXPECT_EQ((ErrorSite{QStringLiteral("RTPSSystem"), QStringLiteral("DoWordPadEdit")}.location()),
              QStringLiteral("Rtpssystem:DoWordPadEdit"));
    // An empty argument keeps its place between the commas, so the position of the others can
    // still be read.
    EXPECT_EQ((ErrorSite{QStringLiteral("PDFLowLevel"),
                         QStringLiteral("PDF_KillDoc"),
                         {QStringLiteral("pdf"), QString(), QStringLiteral("/b")}}
                   .location()),
              QStringLiteral("Pdflowlevel:PDF_KillDoc (pdf, , /b)"));
}

TEST_F(ReporterRun, FirstErrorShowsTheReportFillsClipboardAndOpensEmailer)
{
    QString emailed;
    // Keeps the text handed to the emailer, to be compared with the clipboard below.
    sources().showEmailer = [&](const QString& report) { emailed = report; };
    sources().supportEmail.supportAddress = QStringLiteral("help@example.org");
    // Set beforehand to show that a first error leaves the running operation alone; a later error
    // clears this flag.
    context.flags().processActive = true;

    reporter().report(76, QStringLiteral("Path not found"), QStringLiteral("Mod:Proc"), 10020);

    EXPECT_EQ(reporter().unexpectedCount(), 1);
    EXPECT_TRUE(context.flags().processActive) << "the running operation goes on";
    EXPECT_TRUE(shell.unloads.isEmpty());
    ASSERT_EQ(shell.messages.size(), 1u);
    const auto& shown = shell.messages[0];
    EXPECT_EQ(shown.title, QStringLiteral("Unexpected Program Error"));
    EXPECT_EQ(shown.icon, MessageIcon::Stop);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    // The message box wraps the report in an introduction and closing advice. Neither goes to the
    // clipboard or to the emailer.
    EXPECT_TRUE(shown.text.startsWith(
        QStringLiteral("IMPORTANT: PLEASE EMAIL RTPS SUPPORT with regard to THE FOLLOWING:\r\n\r\n"
                       "System: ")));
    // The recipient header belongs to the clipboard text only.
    EXPECT_FALSE(shown.text.contains(QStringLiteral("To: ")));
    EXPECT_TRUE(shown.text.endsWith(
        QStringLiteral("Error: Path not found (76)\r\n\r\n"
                       "IT WOULD BE MOST HELPFUL IF YOUR GEDCOM FILE IS ATTACHED.\r\n"
                       "  (Complete privacy of your file is guaranteed.  It will be deleted\r\n"
                       "   from our system as soon as the problem has been identified.)\r\n\r\n"
                       "When you press \"OK\", details of how to notify RTPS Support of this\r\n"
                       "error will be displayed, after which RTPS will attempt to continue.")));
    // The clipboard is a ready mail: recipient, subject, a blank line, then exactly the report the
    // emailer received.
    EXPECT_EQ(shell.clipboard,
              QStringLiteral("To: help@example.org\r\n"
                             "Subject: Unexpected Program Error - rootpress\r\n\r\n") +
                  emailed);
    EXPECT_TRUE(emailed.startsWith(QStringLiteral("System: ")));
    EXPECT_TRUE(emailed.endsWith(QStringLiteral("Error: Path not found (76)")));
}

// A run context made without an identity is the program's the process says it is (each main
// sets it): the error report names rwcli in rwcli, not the editor.
TEST(ErrorReporterProgram, AContextMadeWithoutAnIdentityNamesTheProcesssProgram)
{
    // The identity is global to the process, so it is kept here and put back below.
    const ProgramIdentity kept = ThisProgram();
    EXPECT_EQ(RunContext().identity().fileName, QStringLiteral("rootweave")) << "until set";
    SetThisProgram({Program::Rootweave, QStringLiteral("Rootweave"), QStringLiteral("rwcli")});
    // Declared outside the inner block so that it outlives the context that uses it and can still
    // be examined afterwards.
    RecordingShell shell;
    {
        RunContext context;
        context.setShell(shell);
        context.errorReporter().report(76, QStringLiteral("Path not found"),
                                       QStringLiteral("Mod:Proc"), 1);
    }
    // Restored before the ASSERT, which would leave the test on failure and let later tests run as
    // rwcli.
    SetThisProgram(kept);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("\r\nProgram: rwcli\r\n")))
        << shell.messages[0].text.toStdString();
    EXPECT_TRUE(shell.clipboard.contains(QStringLiteral("Unexpected Program Error - rwcli")));
}

// An error the work tells in its own words is counted and kept, and shows nothing.
TEST_F(ReporterRun, AnErrorKeptUntoldShowsNothing)
{
    reporter().keepUntold(QStringLiteral("The text report \"a.txt\" could not be written"));
    EXPECT_TRUE(shell.messages.empty());
    // The error counts as seen, so a check for errors notices it, but neither as shown nor as
    // unexpected.
    EXPECT_EQ(reporter().errorsSeen(), 1u);
    EXPECT_EQ(reporter().errorsShown(), 0u);
    EXPECT_EQ(reporter().lastDescription(),
              QStringLiteral("The text report \"a.txt\" could not be written"));
    EXPECT_EQ(reporter().unexpectedCount(), 0);
}

// Without a support address the report says none is set in place of the e-mail it offers, and
// the clipboard holds the report without a recipient.
TEST_F(ReporterRun, FirstErrorWithoutASupportAddressSaysNoneIsSet)
{
    bool emailerShown = false;
    sources().showEmailer = [&](const QString&) { emailerShown = true; };
    // Undoes the address the fixture sets.
    sources().supportEmail.supportAddress.clear();
    reporter().report(76, QStringLiteral("Path not found"), QStringLiteral("Mod:Proc"), 10020);
    EXPECT_FALSE(emailerShown);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Unexpected Program Error"));
    EXPECT_TRUE(shell.messages[0].text.endsWith(
        QStringLiteral("Error: Path not found (76)\r\n\r\n"
                       "No support e-mail address is set for this program.\r\n"
                       "The error report has been placed on the clipboard.")));
    // The "To:" line is left out whole rather than kept with an empty recipient.
    EXPECT_TRUE(shell.clipboard.startsWith(
        QStringLiteral("Subject: Unexpected Program Error - rootpress\r\n\r\nSystem: ")));
}

TEST_F(ReporterRun, FirstErrorHidesTheProgressWindowAndShowsItAgain)
{
    QStringList calls;
    // Stands for a progress window on the screen, which the reporter must take away and bring
    // back.
    context.flags().progressShown = true;
    sources().closeProgress = [&] { calls << QStringLiteral("close"); };
    sources().reshowProgress = [&] { calls << QStringLiteral("reshow"); };
    sources().showEmailer = [&](const QString&) { calls << QStringLiteral("emailer"); };
    reporter().report(5, QStringLiteral("Invalid procedure call"), QStringLiteral("M:P"), 1);
    // The window returns only after the emailer call has come back.
    EXPECT_EQ(calls, (QStringList{"close", "emailer", "reshow"}));
}

TEST_F(ReporterRun, ReportReadsSubjectQuotesAndLoaderLineFromTheirOwners)
{
    sources().quoteMarks = [] { return std::pair{QStringLiteral("\""), QStringLiteral("\"")}; };
    sources().reportSubjectId = [] { return QStringLiteral("@I1@"); };
    sources().loaderInputFields = [] { return QStringList{"0", "@I1@", "INDI"}; };
    // Marks the loader as running; the Input line is then built from the fields its source
    // returns.
    reporter().setLoaderActive(true);
    reporter().report(13, QStringLiteral("Type mismatch"), QStringLiteral("M:P"), 7);
    EXPECT_TRUE(shell.clipboard.endsWith(QStringLiteral(
        "Error: \"Type mismatch\" (13)\r\nBaseID: @I1@\r\nInput: 0\u00A6@I1@\u00A6INDI")));
}

TEST_F(ReporterRun, AFailingStepIsSkippedAndTheRestRuns)
{
    bool emailerShown = false;
    // The return types must be spelled out, since a lambda that only throws would otherwise be
    // deduced as void.
    sources().quoteMarks = []() -> std::pair<QString, QString> { throw std::runtime_error("no"); };
    sources().reportSubjectId = []() -> QString { throw std::runtime_error("no"); };
    sources().showEmailer = [&](const QString&) { emailerShown = true; };
    // The message box fails too, yet the emailer must still open after it.
    shell.onMessage = [] { throw std::runtime_error("window failed"); };
    reporter().report(5, QStringLiteral("Invalid"), QStringLiteral("M:P"), 1);
    // Each failing source costs only its own part: the description stands without quotes and the
    // BaseID line is missing, but the report is whole otherwise.
    EXPECT_TRUE(shell.clipboard.endsWith(QStringLiteral("Error: Invalid (5)")));
    EXPECT_TRUE(emailerShown);
    EXPECT_EQ(reporter().unexpectedCount(), 1);
}

TEST_F(ReporterRun, AShellThatFailsEverywhereStillGetsOneReportThrough)
{
    // Pointer and clipboard calls throw, while the inherited message and unload recording still
    // works.
    struct BrokenShell : RecordingShell {
        void setScreenMousePointer(MousePointer) override
        {
            throw std::runtime_error("no pointer");
        }
        void setClipboardText(const QString&) override { throw std::runtime_error("no clipboard"); }
    } broken;
    // Replaces the fixture's shell for the rest of the test.
    context.setShell(broken);
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    ASSERT_EQ(broken.messages.size(), 1u);
    EXPECT_EQ(broken.messages[0].title, QStringLiteral("Unexpected Program Error"));
    EXPECT_EQ(reporter().errorsSeen(), 1u);

    // The next report is a later one, so it takes the exit path, now with the message box failing
    // as well.
    broken.onMessage = [] { throw std::runtime_error("no message box"); };
    reporter().report(5, QStringLiteral("second"), QStringLiteral("M:P"), 1);
    // The expected list holds one entry, an empty name, and is not an empty list: exactly one
    // unload was asked for. An empty name is also what the other exits of the whole program pass.
    EXPECT_EQ(broken.unloads, QStringList{QString()}) << "the windows close all the same";
}

TEST_F(ReporterRun, LaterErrorEndsTheProgramAfterSavingTheRecoverySet)
{
    QStringList calls;
    bool pdfOpen = true;
    sources().pdfDocOpen = [&] { return pdfOpen; };
    // Clears pdfOpen as a real close would, so that asking again finds no open document.
    sources().pdfKillDoc = [&] {
        pdfOpen = false;
        calls << QStringLiteral("kill pdf");
    };
    sources().writeRecoverySet = [&] { calls << QStringLiteral("recovery"); };
    shell.onMessage = [&] { calls << QStringLiteral("message"); };
    shell.onUnload = [&] { calls << QStringLiteral("unload"); };
    // Uses up the first-error branch. Its calls and messages are cleared afterwards, so only the
    // second report is judged.
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    calls.clear();
    shell.messages.clear();
    context.flags().processActive = true;

    reporter().report(9, QStringLiteral("second"), QStringLiteral("M:Q"), 2);

    // The order is the point of this test: the open PDF is dropped before the message, and the
    // recovery set is written before the windows unload.
    EXPECT_EQ(calls, (QStringList{"kill pdf", "message", "recovery", "unload"}));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, QStringLiteral("Cannot continue."));
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Program Exit"));
    EXPECT_EQ(shell.unloads, QStringList{QString()});
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_TRUE(context.flags().formsUnloaded);
}

TEST_F(ReporterRun, LaterErrorInsideTheEditorClosesOnlyTheReportWindow)
{
    bool recovered = false;
    sources().writeRecoverySet = [&] { recovered = true; };
    // With both flags set, a later error unloads one named window instead of passing the empty
    // name, and the recovery set is not written.
    context.flags().reportEmbedded = true;
    context.flags().reportWindowShown = true;
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    reporter().report(5, QStringLiteral("second"), QStringLiteral("M:P"), 1);
    EXPECT_EQ(shell.unloads, QStringList{QStringLiteral("RTWVMain")});
    EXPECT_FALSE(recovered) << "the editor stays open with its project";
}

TEST_F(ReporterRun, ErrorWhileTheEmailerIsOpenTakesTheLaterBranch)
{
    int emailers = 0;
    // Reports a second error from inside the first report. The count must already be raised when
    // the emailer is called; otherwise the inner report would take the first branch again, open
    // another emailer and repeat without end.
    sources().showEmailer = [&](const QString&) {
        ++emailers;
        reporter().report(5, QStringLiteral("from a timer"), QStringLiteral("M:T"), 3);
    };
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    EXPECT_EQ(emailers, 1);
    // The first report's message and the inner one's "Program Exit", nothing more.
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[1].title, QStringLiteral("Program Exit"));
}

TEST_F(ReporterRun, DiskFullAndPrinterErrorsKeepTheirMessagesAfterAnEarlierError)
{
    // An ordinary error comes first, so that the next ones would end the program if only the count
    // decided. The error number is looked at before that.
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    shell.messages.clear();

    context.flags().processActive = true;
    reporter().report(PrinterError, QStringLiteral("Printer error"), QStringLiteral("M:P"), 1);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Printer Error"));
    EXPECT_EQ(
        shell.messages[0].text,
        QStringLiteral("There is a printer error.  Please check that:\r\n"
                       "\r\n  1. You have a printer installed in the system's printer settings."
                       "\r\n  2. Your printer is online."
                       "\r\n  3. Your printer is not jammed or out of paper."
                       "\r\n  4. You are not printing to a printer that can accept only text."
                       "\r\n\r\nCannot continue."));
    // A printer error stops the running operation but unloads nothing, whereas the disk-full error
    // below does both.
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_TRUE(shell.unloads.isEmpty()) << "the program goes on";

    // Set again because the printer error has just cleared it.
    context.flags().processActive = true;
    reporter().report(DiskFullError, QStringLiteral("Disk full"), QStringLiteral("M:P"), 1);
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[1].title, QStringLiteral("No Disk Space"));
    EXPECT_EQ(shell.messages[1].text, QStringLiteral("The disk is full.\r\n\r\nCannot continue."));
    EXPECT_EQ(shell.unloads, QStringList{QString()});
    EXPECT_FALSE(context.flags().processActive);
    // Still 1 after three reports: printer and disk-full errors are not added to the count.
    EXPECT_EQ(reporter().unexpectedCount(), 1);
}

TEST_F(ReporterRun, PrinterErrorBeforeAnyOtherLeavesTheFirstReportToCome)
{
    reporter().report(PrinterError, QStringLiteral("Printer error"), QStringLiteral("M:P"), 1);
    // Since the printer error is not counted, the next ordinary error is still treated as the
    // first and gets the full report.
    EXPECT_EQ(reporter().unexpectedCount(), 0);
    reporter().report(5, QStringLiteral("first"), QStringLiteral("M:P"), 1);
    EXPECT_EQ(shell.messages.back().title, QStringLiteral("Unexpected Program Error"));
}

TEST_F(ReporterRun, GuardReportsWhatEscapesAndReturnsTheNeutralResult)
{
    const ErrorSite site{
        QStringLiteral("RTPSRoutineLib"), QStringLiteral("MoveFiles"), {QStringLiteral("pdf")}};
    int throwLine = 0;
    // The third argument is the result handed back when the work throws, here -1.
    const int result = Guard(reporter(), site, -1, [&]() -> int {
        // The report must name the line where the ProgramError is made. The throw therefore has to
        // stay directly below this line; anything put between the two makes the expected number
        // wrong.
        throwLine = __LINE__ + 1;
        throw ProgramError(PathNotFoundError, QStringLiteral("Path not found"));
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(
        shell.clipboard.contains(QStringLiteral("Location: Rtpsroutinelib:MoveFiles (pdf)\r\n"
                                                "Line: %1\r\n")
                                     .arg(throwLine)));
    EXPECT_TRUE(shell.clipboard.endsWith(QStringLiteral("Error: Path not found (76)")));

    // This form takes no fallback value. The result of work that succeeds passes through
    // unchanged, and the count below stays at 1.
    EXPECT_EQ(Guard(reporter(), site, [] { return 42; }), 42) << "no error, no report";
    EXPECT_EQ(reporter().errorsSeen(), 1u);
}

TEST_F(ReporterRun, GuardGivesStandardExceptionsANumber)
{
    const ErrorSite site{QStringLiteral("Mod"), QStringLiteral("Proc")};
    // A standard exception carries no error number, so it is reported as 51 with its what() text
    // as the description.
    Guard(reporter(), site, [] { throw std::runtime_error("broken"); });
    EXPECT_TRUE(shell.clipboard.endsWith(QStringLiteral("Error: broken (51)")));
    // Without a given fallback, failed work returns a default-constructed value of its type, here
    // a null QString.
    EXPECT_EQ(Guard(reporter(), site, []() -> QString { throw std::out_of_range("row 9"); }),
              QString());
    EXPECT_EQ(reporter().errorsSeen(), 2u);
}

TEST_F(ReporterRun, GuardLazilyMakesTheSiteOnlyForAReport)
{
    int sitesMade = 0;
    // Counts how often the site is asked for. Building the argument text costs time on every call,
    // which the lazy form spends only when something fails.
    const auto makeSite = [&] {
        ++sitesMade;
        return ErrorSite{
            QStringLiteral("RTPSReporting"), QStringLiteral("PrintKids"), {QString::number(17)}};
    };
    // Success with a value, then success without one: neither may call makeSite.
    EXPECT_EQ(GuardLazily(reporter(), makeSite, -1, [] { return 42; }), 42);
    GuardLazily(reporter(), makeSite, [] {});
    EXPECT_EQ(sitesMade, 0) << "no error, no site";

    EXPECT_EQ(
        GuardLazily(reporter(), makeSite, -1, []() -> int { throw std::runtime_error("broken"); }),
        -1);
    GuardLazily(reporter(), makeSite, [] { throw std::out_of_range("row 9"); });
    // One site for each of the two failures, the one with a fallback value and the one without.
    EXPECT_EQ(sitesMade, 2);
    EXPECT_EQ(reporter().errorsSeen(), 2u);
    EXPECT_TRUE(shell.clipboard.contains(QStringLiteral("Location: Rtpsreporting:PrintKids (17)")))
        << "the same location text as Guard with the site made beforehand";
}

// A save asks its scope at the end whether an error came meanwhile, and then keeps the old file.
TEST_F(ReporterRun, ErrorScopeTellsOfAnErrorSinceItBegan)
{
    // An error from before the scope, which must not count against it.
    Guard(reporter(), ErrorSite{QStringLiteral("Load"), QStringLiteral("Records")},
          [] { throw ProgramError(InternalError, QStringLiteral("before")); });
    const ErrorScope scope(reporter());
    EXPECT_FALSE(scope.errorSince()) << "an error before the scope is not its own";
    // Guard swallows the exception, so the code after it runs on as if nothing had happened. The
    // scope is how the saving code can still learn that a record was lost.
    Guard(reporter(), ErrorSite{QStringLiteral("Save"), QStringLiteral("Records")},
          [] { throw ProgramError(InternalError, QStringLiteral("lost a record")); });
    EXPECT_TRUE(scope.errorSince());
}

} // namespace
} // namespace rw
