// Any bytes at all through the line editor: each input must open or be refused in words, and an
// input that opens must save back byte for byte, go through every check, and after an edit of
// its second line still open in the editor. Never a crash, a hang or a read out of bounds.
#include "textedit/Checks.h"
#include "textedit/GedFileSaver.h"
#include "textedit/LineEditor.h"

#include "support/FuzzSupport.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    rw::fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace rw::textedit;
    static const QString path = rw::fuzz::InputPath(QStringLiteral("input.ged"));
    rw::fuzz::WriteInput(path, data, size);
    LineEditor editor;
    const GedReadResult read = editor.open(path);
    if (!read) {
        if (read.message.isEmpty())
            std::abort(); // refused without words
        return 0;
    }
    const GedDocument& doc = editor.document();
    if (SavedBytes(doc, doc.encoding(), nullptr) !=
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        std::abort(); // an unchanged file must save as it was read
    LinkTables links;
    links.rebuild(doc);
    for (const CheckKind kind : AllChecks)
        RunCheck(doc, links, kind);
    if (const LineNo second = doc.next(doc.first())) {
        editor.selectLine(second);
        editor.change(second,
                      QStringLiteral("%1 NOTE edited").arg(qMax(0, int(doc.level(second)))));
        editor.deleteSelection();
        const QString saved = path + QStringLiteral(".saved");
        if (SaveGedFile(doc, saved, rw::EncodingUtf8Bom)) {
            LineEditor again;
            if (!again.open(saved))
                std::abort(); // an edit made a file the editor refuses
        }
    }
    return 0;
}
