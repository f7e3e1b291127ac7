// Any bytes as a PDF file to import pages from: the reader ends every damaged, truncated or
// looping file with an error, and the document it is imported into is still written whole.
// The last byte switches the output's protection on, so that copies are encrypted too.
#include "pdf/ImportedPdf.h"
#include "pdf/QuirePDF.h"

#include "support/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    rw::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    rw::pdf::ImportedPdf reader(bytes);
    if (!reader.read() && reader.problem().isEmpty())
        std::abort();
    for (size_t i = 0; i < reader.pages().size() && i < 4; ++i) {
        const int page = reader.pages()[i];
        if (!reader.pageContent(page) && reader.problem().isEmpty())
            std::abort();
        (void)reader.inheritedKey(page, "Resources");
    }
    (void)rw::pdf::RewriteObjectText(
        bytes, [](int n, int) { return QByteArray::number(n + 1) + " 0 R"; },
        [](const QByteArray& s) { return "<" + s.toHex() + ">"; });

    const QString input = rw::fuzz::InputPath(QStringLiteral("input.pdf"));
    rw::fuzz::WriteInput(input, data, size);
    rw::pdf::QuirePDF pdf;
    if (size > 0 && (data[size - 1] & 1))
        pdf.SetProtection(0, QStringLiteral("owner"));
    pdf.BeginDoc(rw::fuzz::InputPath(QStringLiteral("output.pdf")));
    pdf.BeginPage();
    const int pages = pdf.GetInfo(input);
    for (int p = 1; p <= pages && p <= 3; ++p) {
        if (!pdf.ImportPage(input, p, 0, 0, 100, 0) && pdf.ErrNumber() == 0)
            std::abort(); // a failure must say why
        pdf.ImportPage(input, p, 100, 100);
    }
    if (!pdf.EndDoc())
        std::abort();
    return 0;
}
