/*
 * Sends a file to a CUPS queue and reports failure as text. SubmitPrintJob uses the named printer
 * or else asks DefaultPrinter, and stops before submitting when neither gives a name.
 */
#include "platform/PrintJob.h"

#include <QFile>

#include <cups/cups.h>

namespace rw {

namespace {

// The printing system's default printer; empty when it has none.
QByteArray DefaultPrinter()
{
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    // The result points into the destination list, so the name is copied before the list is freed.
    const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, destinations);
    const QByteArray name = chosen ? QByteArray(chosen->name) : QByteArray();
    cupsFreeDests(count, destinations);
    return name;
}

} // namespace

QString SubmitPrintJob(const PrintJob& job)
{
    const QByteArray printer = job.printer.isEmpty() ? DefaultPrinter() : job.printer.toUtf8();
    if (printer.isEmpty())
        return QStringLiteral("The printing system has no default printer.");
    const QByteArray file = QFile::encodeName(job.file);
    const QByteArray title = job.title.toUtf8();
    // CUPS returns a job number above 0, or 0 on failure.
    if (cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.constData(), file.constData(), title.constData(),
                       0, nullptr) > 0)
        return {};
    const char* why = cupsLastErrorString();
    // An empty reason would read as success to the caller, hence the fixed text.
    return why && *why ? QString::fromUtf8(why)
                       : QStringLiteral("The printing system refused the document.");
}

} // namespace rw
