#include "output/pdf/PdfEncryption.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

// qpdf's smart-pointer transition: we use its classes as they are, without the old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace rw {

namespace {

std::string RandomPassword()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          bytes.size() / 4);
    return bytes.toHex().toStdString();
}

// The end of qpdf's output: our own file, so that a write the system refuses keeps its error
// number (qpdf's own file writer tells only a text). A refused write is not reported to qpdf,
// which may finish its pipelines while it unwinds: what follows is dropped and the caller asks
// afterwards.
struct Sink {
    int fd = -1;
    int error = 0; // the system's error number of the write that failed, 0 while none has
};

ssize_t WriteToSink(void* cookie, const char* data, size_t length)
{
    Sink& sink = *static_cast<Sink*>(cookie);
    for (size_t left = length; left > 0 && sink.error == 0;) {
        const ssize_t n = ::write(sink.fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            sink.error = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= size_t(n);
    }
    return ssize_t(length);
}

} // namespace

void WriteEncrypted(const QString& from, int to, const QString& toName)
{
    Sink sink{to};
    FILE* file = fopencookie(&sink, "w", {nullptr, WriteToSink, nullptr, nullptr});
    if (!file)
        throw EncryptionFailed(std::strerror(errno), errno);
    std::setvbuf(file, nullptr, _IOFBF, 256 * 1024);
    try {
        const QByteArray fromName = QFile::encodeName(from);
        QPDF pdf;
        pdf.processFile(fromName.constData());
        // The name goes into the document's identifier, with the time, so that no two documents
        // share one; it outlives the writer.
        const QByteArray name = QFile::encodeName(toName);
        QPDFWriter writer(pdf);
        writer.setOutputFile(name.constData(), file, false);
        const std::string owner = RandomPassword();
        writer.setR4EncryptionParametersInsecure("", owner.c_str(), true, false, false, false,
                                                 false, false, qpdf_r3p_full, true, true);
        writer.write();
    } catch (const std::exception& e) {
        std::fclose(file);
        throw EncryptionFailed(e.what(), sink.error);
    }
    std::fclose(file);
    if (sink.error != 0)
        throw EncryptionFailed(std::strerror(sink.error), sink.error);
}

} // namespace rw
