#include "platform/FileEncoding.h"

#include <QFile>

namespace rw {

FileEncodingCode GetFileEncoding(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EncodingAnsiCrLf;
    const QByteArray head = file.read(3);
    if (head.startsWith("\xFF\xFE"))
        return EncodingUtf16LEBom;
    if (head.startsWith("\xFE\xFF"))
        return EncodingUtf16BEBom;
    if (head == "\xEF\xBB\xBF")
        return EncodingUtf8Bom;
    // The first three bytes take no part in the line-end scan, as other programs' readers of
    // these files expect: "AB" CR LF counts as a lone LF.
    bool afterCr = false;
    for (;;) {
        const QByteArray block = file.read(64 * 1024);
        if (block.isEmpty())
            return afterCr ? EncodingAnsiLoneEnd : EncodingAnsiCrLf;
        for (const char c : block) {
            if (afterCr)
                return c == '\n' ? EncodingAnsiCrLf : EncodingAnsiLoneEnd;
            if (c == '\n')
                return EncodingAnsiLoneEnd;
            afterCr = c == '\r';
        }
    }
}

} // namespace rw
