#include "output/pdf/PdfEncryption.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

// qpdf's smart-pointer transition: we use its classes as they are, without the old PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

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

} // namespace

void WriteEncrypted(const QString& from, const QString& to)
{
    const QByteArray fromName = QFile::encodeName(from);
    QPDF pdf;
    pdf.processFile(fromName.constData());
    // The writer keeps the name it is given until it has written: it must outlive the writer.
    const QByteArray toName = QFile::encodeName(to);
    QPDFWriter writer(pdf, toName.constData());
    const std::string owner = RandomPassword();
    writer.setR4EncryptionParametersInsecure("", owner.c_str(), true, false, false, false, false,
                                             false, qpdf_r3p_full, true, true);
    writer.write();
}

} // namespace rw
