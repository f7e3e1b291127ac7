/*
 * Decides whether an unexpected error is reported or ends the program, and writes the recovery
 * copy of an edited file. ReportProgramError tests for a full disk, then for too many errors, then
 * for a repeat; an error that passes all three is counted and reported through the hooks. The
 * other cases go to endProgram. A hook that is not set is skipped.
 */
#include "textedit/ScrivletErrors.h"

#include "core/SupportEmail.h"
#include "textedit/GedFileSaver.h"
#include "textedit/LineEditor.h"
#include "textedit/ScrivletVersion.h"

namespace rw::textedit {
namespace {

const QString Paragraph = QStringLiteral("\r\n\r\n");

} // namespace

QString ScrivletErrorReporter::reportText(qint64 number, const QString& description,
                                          const QString& location, qint64 line) const
{
    return QStringLiteral("Program: %1\r\nVersion: %2 (%3)\r\nLocation: %4\r\nLine: %5\r\n"
                          "Error: \"%6\" (%7)")
        .arg(hooks_.programName)
        .arg(ScrivletVersion)
        .arg(ScrivletBuild)
        .arg(location)
        .arg(line)
        .arg(description)
        .arg(number);
}

// The recovery hook has to run before exit, which may not come back. As exit is a hook that can
// also return, the callers return straight after this call.
void ScrivletErrorReporter::endProgram(const QString& title, const QString& text)
{
    if (hooks_.message)
        hooks_.message(title, text);
    if (hooks_.recoveryWrite)
        hooks_.recoveryWrite();
    if (hooks_.exit)
        hooks_.exit(1);
}

void ScrivletErrorReporter::ReportProgramError(qint64 number, const QString& description,
                                               const QString& location, qint64 line)
{
    // Tested first, so a full disk ends the program even as the first error and is not counted.
    if (number == 61) {
        endProgram(gui("No Disk Space"),
                   gui("The disk is full.") + Paragraph + gui("Cannot continue."));
        return;
    }
    if (errorCount_ >= 2) {
        endProgram(gui("Cannot Continue"),
                   gui("Multiple errors encountered.") + Paragraph + gui("Cannot continue."));
        return;
    }
    // The description is not part of the key: the same number at the same place is a repeat even
    // when its text differs. Keeping one key is enough, as the count stops a third error anyway.
    const QString key = location + QString::number(line) + QString::number(number);
    if (key == lastErrorKey_) {
        endProgram(gui("Cannot Continue"), gui("Unable to proceed past previous error."));
        return;
    }
    // Set before the hooks run, so that the same error raised from within a hook is already seen
    // as a repeat.
    lastErrorKey_ = key;
    ++errorCount_;
    const QString report = reportText(number, description, location, line);
    const bool addressSet = !hooks_.supportAddress.isEmpty();
    // The clipboard is filled before the message appears, whose text may refer to the report
    // there.
    if (hooks_.clipboard)
        hooks_.clipboard(
            (addressSet ? QStringLiteral("To: %1\r\n").arg(hooks_.supportAddress) : QString()) +
            QStringLiteral("Subject: Unexpected Program Error - %1\r\n\r\n")
                .arg(hooks_.programName) +
            report);
    // Without a support address the report says so in place of the e-mail it offers.
    const QString ending =
        addressSet
            ? QStringLiteral("\r\n\r\nIT WOULD BE MOST HELPFUL IF YOUR GEDCOM FILE IS "
                             "ATTACHED.\r\n  (Complete privacy of your file is guaranteed.  It "
                             "will be deleted\r\n   from our system as soon as the problem has "
                             "been identified.)\r\n\r\nWhen you press \"OK\", details of how to "
                             "notify RTPS Support of this\r\nerror will be displayed, after "
                             "which RTPS will attempt to continue.")
            : Paragraph + NoSupportAddressText(lookup()) + QStringLiteral("\r\n") +
                  ReportOnClipboardText(lookup());
    if (hooks_.message)
        hooks_.message(gui("Unexpected Program Error"),
                       QStringLiteral("IMPORTANT: PLEASE EMAIL SCRIVLET SUPPORT with regard to THE "
                                      "FOLLOWING:\r\n\r\n") +
                           report + ending);
    // Comes after the message, which announces that these details follow once it is closed.
    if (addressSet && hooks_.showEmailer)
        hooks_.showEmailer(report);
}

QString WriteRecoveryCopy(const LineEditor& editor)
{
    const GedDocument& doc = editor.document();
    // An unchanged, unnamed or empty document needs no copy.
    if (!editor.isModified() || doc.fileName().isEmpty() || doc.lineCount() == 0)
        return {};
    // The suffix is added to the whole name, so "a.ged" gives "a.ged.recovered.ged" and the open
    // file is not the one written.
    const QString path = doc.fileName() + QStringLiteral(".recovered.ged");
    // The file's own encoding when it can hold every line, else UTF-8.
    if (SaveGedFile(doc, path, doc.encoding()))
        return path;
    if (SaveGedFile(doc, path, EncodingUtf8Bom))
        return path;
    return {};
}

} // namespace rw::textedit
