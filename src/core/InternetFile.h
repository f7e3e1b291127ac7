// Pictures and other files fetched from the internet while a long operation runs (media
// references of a GEDCOM file that are web addresses), and the check of a text for a well-formed
// web address.
#pragma once

#include "platform/Download.h"

#include <QString>

#include <functional>

namespace rw {

class RunContext;

// Shows the text of the current step in the progress window; an empty text clears it.
using ShowProgressStep = std::function<void(const QString& step)>;

struct InternetFileOptions {
    DownloadLimits limits{60000, 64LL * 1024 * 1024, 5};
    ShowProgressStep showStep; // set while a GEDCOM import shows its progress window
};

// Downloads address into localFile. True when the whole answer was written. The download runs
// only while the operation's run flag is set and stops when it is cleared (Cancel). A failed
// download (no connection, an answer other than 2xx, an error page, too long, canceled) writes
// nothing and leaves an existing local file as it was. Nothing is reported to the user; whyNot
// gets the reason in words.
bool RetrieveInternetFile(RunContext& context, const QString& address, const QString& localFile,
                          const InternetFileOptions& options = {}, QString* whyNot = nullptr);

// True when the bytes of a block of the answer read as an error page (they hold both "<html>"
// and "404"). Exposed for the tests of that rule.
bool LooksLikeErrorPage(QByteArrayView block);

} // namespace rw
