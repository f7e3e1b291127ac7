// Any bytes at all through the RTF reader, as a note box's RTF: the conversion must end with a
// result of bounded size, give the same result when run again (nothing of one conversion reaches
// the next), and, when the RTF itself holds no tag and no Unicode escape, close every private and
// sensitive passage it opens, each kind opening and closing in turn.
#include "core/RunContext.h"
#include "rtf/RtfConverter.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Opening and closing tags of one kind alternate, starting with an opening and ending closed.
bool Alternates(const QString& markup, const QString& open, const QString& close)
{
    bool inside = false;
    for (qsizetype at = markup.indexOf(u'<'); at >= 0; at = markup.indexOf(u'<', at + 1)) {
        if (QStringView(markup).mid(at).startsWith(open)) {
            if (inside)
                return false;
            inside = true;
        } else if (QStringView(markup).mid(at).startsWith(close)) {
            if (!inside)
                return false;
            inside = false;
        }
    }
    return !inside;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static rw::RunContext context; // one run, as a program has; the quiet shell shows nothing
    if (size < 1)
        return 0;
    // The first byte picks the mode, the options and how the bytes are read.
    const uint8_t pick = data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    const QString rtf =
        pick & 4 ? QString::fromUtf8(bytes, length) : QString::fromLatin1(bytes, length);
    const bool mixedFonts = pick & 1;
    const QString options = pick & 2 ? QStringLiteral("+CR-FF") : QString();
    rw::NoteRtfSettings settings;
    settings.pdfFontName = QStringLiteral("MyArialFontNormal");
    if (pick & 8) // a mark colour whose blue part is below 16
        settings.privateMarkColour = 0x0000FFu;

    const QString markup =
        rw::rtf2html3(context.errorReporter(), rtf, mixedFonts, options, settings);
    if (markup.size() > 4096 + rtf.size() * 1000)
        std::abort();
    if (rw::rtf2html3(context.errorReporter(), rtf, mixedFonts, options, settings) != markup)
        std::abort();
    if (!rtf.contains(u'<') && !rtf.contains(u"\\u") &&
        (!Alternates(markup, QStringLiteral("<priv>"), QStringLiteral("</priv>")) ||
         !Alternates(markup, QStringLiteral("<sens>"), QStringLiteral("</sens>"))))
        std::abort();
    return 0;
}
