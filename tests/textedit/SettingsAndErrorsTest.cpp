// The settings file read back as written, and the error reporter's three ways to end the
// program, each after a recovery copy of the open file's edits.
#include "TextEditSupport.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "textedit/LineEditor.h"
#include "textedit/ScrivletErrors.h"
#include "textedit/ScrivletSettings.h"

#include <gtest/gtest.h>

#include <QDir>

namespace rw::textedit::test {
namespace {

// Drives the settings reader and writer, the error reporter and the recovery copy from outside,
// using real files in a temporary folder and hooks that only record. The settings test saves and
// rereads one file, then overwrites the same path with damaged content. Each reporter scenario
// sits in its own block with a new recorder and reporter, because the reporter carries what it has
// seen from one report to the next. The last test works on a document opened in the line editor.
TEST(Settings, TheFileRoundTripsAndABadNumberStopsTheReading)
{
    TempGed temp;
    const QString path = temp.dir.filePath(QStringLiteral("scrivlet.ini"));
    ScrivletSettings settings;
    settings.fileName = QStringLiteral("/home/ann/Family tree.ged");
    // State comes first, top third and width fourth, as the checks below show. The negative top
    // makes sure a signed position survives the trip.
    settings.placement = {2, 100, -20, 9000, 6000};
    settings.caseSensitive = 1;
    settings.nameFixMode = 1;
    settings.ansiFont = QStringLiteral("Liberation Sans");
    ASSERT_TRUE(SaveScrivletSettings(path, settings));
    const ScrivletSettings read = ReadScrivletSettings(path);
    EXPECT_EQ(read.fileName, settings.fileName);
    EXPECT_TRUE(read.placementRead);
    EXPECT_EQ(read.placement.state, 2);
    EXPECT_EQ(read.placement.top, -20);
    EXPECT_EQ(read.placement.width, 9000);
    EXPECT_EQ(read.caseSensitive, 1);
    EXPECT_EQ(read.nameFixMode, 1);
    EXPECT_EQ(read.ansiFont, u"Liberation Sans");
    // This font was not set above, so the default must come back.
    EXPECT_EQ(read.unicodeFont, QString::fromLatin1(DefaultDisplayFont));

    // A minimised window comes back normal; keys are exact; a bad number ends the reading at its
    // line, told as a type mismatch (an empty value too), or an overflow of a 16-bit value.
    struct Bad {
        const char* line;
        int number;
    };
    for (const Bad bad : {Bad{"WINW=wide", TypeMismatchError}, Bad{"NFIX=", TypeMismatchError},
                          Bad{"CASE=40000", OverflowError}}) {
        SCOPED_TRACE(bad.line);
        temp.write(Lines({"WINS=1", "WINL=10", "case=1", "NFIX=1", bad.line, "CASE=1"}),
                   QStringLiteral("scrivlet.ini"));
        SettingsFault fault;
        const ScrivletSettings partly = ReadScrivletSettings(path, &fault);
        EXPECT_EQ(fault.number, bad.number);
        EXPECT_EQ(fault.line, 5);
        EXPECT_TRUE(fault.description.contains(QString::fromLatin1(bad.line)));
        EXPECT_EQ(partly.nameFixMode, 1);
        EXPECT_EQ(partly.caseSensitive, 0) << "read after the bad line";
        // WINS and WINL were read before the fault, yet a placement read only in part must not
        // count as read.
        EXPECT_FALSE(partly.placementRead) << "no placement after a bad line";
    }
    // A write that fails is a file access error, a full disk its own.
    const QString folder = temp.dir.filePath(QStringLiteral("taken"));
    // A folder already standing at the target path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(folder));
    const SettingsFault unwritten = FaultOfWrite(SaveScrivletSettings(folder, settings));
    EXPECT_EQ(unwritten.number, PathFileAccessError);
    EXPECT_FALSE(unwritten.description.isEmpty());
    // The result is built by hand, since a test cannot readily fill a disk.
    EXPECT_EQ(FaultOfWrite({WriteResult::DiskFull, QStringLiteral("full")}).number, DiskFullError);
    EXPECT_FALSE(FaultOfWrite({}));
    temp.write(Lines({"WINS=1", "WINL=10"}), QStringLiteral("scrivlet.ini"));
    const ScrivletSettings minimised = ReadScrivletSettings(path);
    EXPECT_EQ(minimised.placement.state, 0);
    EXPECT_EQ(minimised.placement.left, 10);
    EXPECT_FALSE(ReadScrivletSettings(temp.dir.filePath(QStringLiteral("none.ini"))).placementRead);
}

// Records what the reporter asks for.
struct Recorded {
    QStringList titles;
    QString clipboard;
    int emailers = 0;
    int recoveries = 0;
    int exits = 0;
    // The hooks capture this object's address, so it must outlive the reporter and stay where it
    // is. Each block declares it before the reporter, which is therefore destroyed first.
    ErrorReporterHooks hooks()
    {
        ErrorReporterHooks h;
        h.message = [this](const QString& title, const QString&) { titles << title; };
        h.clipboard = [this](const QString& text) { clipboard = text; };
        h.showEmailer = [this](const QString&) { ++emailers; };
        h.recoveryWrite = [this] { ++recoveries; };
        // Only counts, so control returns to the test and the state after an exit can be checked.
        h.exit = [this](int) { ++exits; };
        h.supportAddress = QStringLiteral("support@example.org");
        return h;
    }
};

TEST(Errors, AFullDiskAThirdErrorAndARepeatEndTheProgramAfterARecoveryWrite)
{
    {
        Recorded r;
        ScrivletErrorReporter reporter(r.hooks());
        // Number 61 ends the program on the first report, with no earlier error needed.
        reporter.ReportProgramError(61, QStringLiteral("Disk full"),
                                    QStringLiteral("Scrvrout:Save"), 3);
        EXPECT_EQ(r.titles, QStringList{"No Disk Space"});
        EXPECT_EQ(r.recoveries, 1);
        EXPECT_EQ(r.exits, 1);
    }
    {
        Recorded r;
        ScrivletErrorReporter reporter(r.hooks());
        reporter.ReportProgramError(5, QStringLiteral("Bad call"), QStringLiteral("Scrvrout:A"), 1);
        EXPECT_EQ(r.exits, 0);
        EXPECT_EQ(r.emailers, 1);
        EXPECT_EQ(r.clipboard, QString::fromLatin1("To: support@example.org\r\nSubject: "
                                                   "Unexpected Program Error - scrivlet\r\n\r\n"
                                                   "Program: scrivlet\r\nVersion: 2012 (120810)\r\n"
                                                   "Location: Scrvrout:A\r\nLine: 1\r\n"
                                                   "Error: \"Bad call\" (5)"));
        // All four arguments match the first report, so the second one already ends the program
        // instead of the third.
        reporter.ReportProgramError(5, QStringLiteral("Bad call"), QStringLiteral("Scrvrout:A"), 1);
        EXPECT_EQ(r.titles.back(), u"Cannot Continue");
        EXPECT_EQ(r.recoveries, 1);
        EXPECT_EQ(r.exits, 1);
    }
    {
        Recorded r;
        ScrivletErrorReporter reporter(r.hooks());
        // Number, text, location and line differ in all three reports, so only their count can end
        // the program.
        reporter.ReportProgramError(5, QStringLiteral("One"), QStringLiteral("Scrvrout:A"), 1);
        reporter.ReportProgramError(9, QStringLiteral("Two"), QStringLiteral("Scrvrout:B"), 2);
        EXPECT_EQ(r.exits, 0);
        EXPECT_EQ(r.emailers, 2);
        reporter.ReportProgramError(13, QStringLiteral("Three"), QStringLiteral("Scrvrout:C"), 3);
        EXPECT_EQ(r.titles.back(), u"Cannot Continue");
        EXPECT_EQ(r.recoveries, 1);
        EXPECT_EQ(r.exits, 1);
    }
    {
        // No support address: no e-mail window, the report says so; no recipient.
        Recorded r;
        ErrorReporterHooks hooks = r.hooks();
        hooks.supportAddress.clear();
        QString said;
        // Replaces the recording hook to keep the message text as well. It refers to locals
        // declared before the reporter, so they are still alive whenever it calls.
        hooks.message = [&](const QString& title, const QString& text) {
            r.titles << title;
            said = text;
        };
        ScrivletErrorReporter reporter(std::move(hooks));
        reporter.ReportProgramError(5, QStringLiteral("Bad call"), QStringLiteral("Scrvrout:A"), 1);
        EXPECT_EQ(r.emailers, 0);
        EXPECT_EQ(r.titles, QStringList({"Unexpected Program Error"}));
        EXPECT_TRUE(said.endsWith(u"\r\n\r\nNo support e-mail address is set for this program."
                                  "\r\nThe error report has been placed on the clipboard."));
        EXPECT_TRUE(r.clipboard.startsWith(u"Subject: Unexpected Program Error - scrivlet"));
    }
}

// Covers both outcomes of the recovery write: an unedited document yields an empty path, an edited
// one yields the path of the copy.
TEST(Errors, TheRecoveryCopyHoldsTheUnsavedEdits)
{
    TempGed temp;
    LineEditor editor;
    ASSERT_TRUE(Open(editor, temp.write(Lines({"0 HEAD", "1 NOTE old", "0 TRLR"}))));
    EXPECT_EQ(WriteRecoveryCopy(editor), QString()) << "nothing to recover";
    // The editor changes a line by its row, so the position 2 is first turned into one.
    ASSERT_TRUE(editor.change(editor.lineAt(2), QStringLiteral("1 NOTE new")));
    const QString copy = WriteRecoveryCopy(editor);
    // The suffix goes after the whole name, extension included: test.ged gives
    // test.ged.recovered.ged.
    EXPECT_EQ(copy, editor.document().fileName() + QStringLiteral(".recovered.ged"));
    // Compared byte for byte, so the untouched lines and the CR LF endings must survive too.
    EXPECT_EQ(TempGed::contents(copy), Lines({"0 HEAD", "1 NOTE new", "0 TRLR"}));
}

} // namespace
} // namespace rw::textedit::test
