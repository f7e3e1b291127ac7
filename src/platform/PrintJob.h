// Handing a finished document to the desktop's printing system (CUPS, through its library),
// with the printer chosen (or the default one) and the document's title.
#pragma once

#include <QString>

namespace rw {

struct PrintJob {
    QString printer; // empty: the default printer
    QString title;   // the name the printer's queue shows
    QString file;    // a PDF document
};

// Empty when the printing system took the document; else why not, in words.
QString SubmitPrintJob(const PrintJob& job);

} // namespace rw
