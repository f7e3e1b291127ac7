// Host mode: another genealogy program (the host) starts the report program to turn a GEDCOM file
// into a PDF book without a window, and follows the run through a few text values in the
// registry store, under "Software\Rootpress\RTPS_BNQ" or, with a key text, a group below it:
//
//     rootpress /BNQ -Kt1 /home/ann/tree.ged {I1}
//
// The host leaves Result, the path of the PDF to write. At its start the report program reads
// and deletes Result, identifies itself (BuildNumber, VersionNumber, RunPath, ProcessSeq "0") and
// clears what an earlier run left (Status, ProcessText and the Error values); at the end it
// writes Status: "0" the PDF is complete, "-2" the PDF file cannot be written (Result written
// back), "-1" the run failed (ErrorDesc says why), "-3" it was stopped. The process always ends
// with an exit status that tells the same.
#pragma once

#include "core/Job.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rw {

class Registry;

// The start of the report program as its command line asks for it.
struct StartArguments {
    bool hostMode = false;       // "/BNQ" or "/BNQD"
    bool keywordsSwitch = false; // "/BNQD"
    bool hasHostKey = false;     // a "-K" word stood on the line
    QString hostKey;             // the text after "-K" (may be empty)
    QString gedcomPath;          // the path of the GEDCOM file, quotes taken off; empty: none
    bool hasSubject = false;     // a "{...}" part stood on the line
    QString subject;             // the identifier between the braces
};

// The words of the command line as the system hands them over (the program's name left out):
// exactly "/BNQ" or "/BNQD", a word that begins with "-K", a word "{...}", and the rest, joined
// by blanks, the path. A path that holds "/BNQ" or "-K" inside a folder name stays whole.
StartArguments ParseStartArguments(const QStringList& words);

// Why a key text cannot name a group of the registry store ("/", "\", "]" or a control
// character in it); empty when it can.
QString HostKeyProblem(const QString& key);

// "RTPS_BNQ", or "RTPS_BNQ\<key>" for a key text that is not empty.
QString HostExchangeSection(const StartArguments& arguments);

// The exit status of a host-mode run, which tells the host the same as Status.
enum class HostExit : int {
    Done = 0,        // Status "0"
    Failed = 1,      // Status "-1": the file, the subject, the options or the report failed
    BadCommand = 2,  // nothing written: the key text cannot name a group
    CannotStart = 3, // Status "-2": the PDF file at Result cannot be written
    Stopped = 4,     // Status "-3": the run was stopped (a termination signal)
    NoExchange = 5,  // the registry store cannot be written: the host cannot be told
};

// The exchange values of one run under the section, in the report program's part of the store.
class HostExchange {
public:
    HostExchange(Registry& store, QString section);

    // Reads and deletes Result, writes the start values and deletes what an earlier run left.
    // Returns Result as the host left it (trimmed). False in ok when the store cannot be written.
    QString start(const QString& programFolder, bool* ok = nullptr);
    bool finished();                         // Status "0"
    bool cannotStart(const QString& result); // Status "-2", then Result
    bool failed(const QString& why);         // ErrorDesc, then Status "-1"
    bool stopped();                          // Status "-3"

    const QString& section() const { return section_; }
    QString errorString() const;

private:
    bool write(const QString& name, const QString& value);

    Registry& store_;
    QString section_;
};

// What a host-mode run needs from the program around it.
struct HostRunSetup {
    StartArguments arguments;
    QString programFolder; // the folder of the running program (RunPath)
    Registry* store = nullptr;
    // Raised once the run is to stop (checked at the engine's yields); a signal handler may
    // raise it.
    const CancelToken* stop = nullptr;
    // Lines for the program's standard error: what happened, once.
    std::function<void(const QString& line)> log;
};

// Why the PDF file at path cannot be written (no such folder, a folder of that name, no right to
// write); empty when it can. Nothing is created.
QString PdfPathProblem(const QString& path);

// The whole run: start values, the options of the host-mode settings file, the GEDCOM file
// loaded, the subject's population analysed, the PDF written at Result, then Status. Needs no
// display and no event loop.
HostExit RunHostMode(const HostRunSetup& setup);

} // namespace rw
