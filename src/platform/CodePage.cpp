/*
 * Converts text to and from a named code page through ICU. A CodePage keeps just the resolved name
 * and whether ICU knows it; its conversions open a converter for the one call and close it again,
 * so calls share no converter state. CodePageDecoder instead holds one converter open from piece
 * to piece, and CodePage::toUnicode is a single last piece given to such a decoder. The name
 * behind "ANSI" is the one value shared by the whole process.
 */
#include "platform/CodePage.h"

#include <unicode/ucnv.h>

namespace rw {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openConverter(const QString& name)
{
    // ICU reports through status, and a name it does not know ends as a null pointer, which the
    // callers test.
    UErrorCode status = U_ZERO_ERROR;
    ConverterPtr converter(ucnv_open(name.toLatin1().constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // A converter that refuses the one-byte "?" is still returned, with its own substitute: this
    // status is not looked at.
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &status); // only for single-byte targets
    return converter;
}

// A static inside the function is set up on first use, so the name is there even for code that
// runs before main.
QString& ansiCodePageName()
{
    static QString name = QString::fromLatin1(DefaultAnsiCodePage);
    return name;
}

} // namespace

QString AnsiCodePageName()
{
    return ansiCodePageName();
}

void SetAnsiCodePageName(const QString& name)
{
    const bool known = !name.isEmpty() && openConverter(name) != nullptr;
    ansiCodePageName() = known ? name : QString::fromLatin1(DefaultAnsiCodePage);
}

// The name is resolved once and copied: a later SetAnsiCodePageName does not change a CodePage
// that exists already.
CodePage::CodePage(const QString& name, const QString& ansiName)
    : name_(name.compare(QLatin1String("ANSI"), Qt::CaseInsensitive) == 0 ? ansiName : name)
{
    valid_ = !name_.isEmpty() && openConverter(name_) != nullptr;
}

bool CodePage::isSingleByte() const
{
    // ICU gives the longest character in bytes: 1 for windows-1252, 3 for UTF-8. An unknown name
    // counts as not single-byte.
    const ConverterPtr converter = openConverter(name_);
    return converter && ucnv_getMaxCharSize(converter.get()) == 1;
}

QString CodePage::toUnicode(const QByteArray& bytes) const
{
    CodePageDecoder decoder(*this);
    QString text;
    decoder.decode(bytes.constData(), bytes.size(), true, text);
    return text;
}

QByteArray CodePage::fromUnicode(const QString& text) const
{
    ConverterPtr converter = openConverter(name_);
    if (!converter || text.isEmpty())
        return {};
    // ICU's macro allows for ten characters more than the text has: 5 characters in a single-byte
    // page reserve (5 + 10) x 1 = 15 bytes. The unused rest is cut off below.
    QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter.get())),
                   Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.utf16()),
                                      static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

bool CodePage::canEncode(const QString& text) const
{
    // A character replaced by "?" comes back as "?" and so differs, while a real "?" passes.
    // Without the test of valid_, empty text would pass for an unknown page.
    return valid_ && toUnicode(fromUnicode(text)) == text;
}

CodePageDecoder::CodePageDecoder(const CodePage& codePage)
    : converter_(openConverter(codePage.name()).release())
{
}

CodePageDecoder::~CodePageDecoder()
{
    if (converter_)
        ucnv_close(converter_);
}

void CodePageDecoder::decode(const char* bytes, qsizetype size, bool last, QString& out)
{
    if (!converter_)
        return;
    const char* source = bytes;
    const char* sourceEnd = bytes + size;
    // Each byte gives at most two UTF-16 units; the loop copes with converters that hold more.
    const qsizetype start = out.size();
    // The text already in out stays in front; 4 bytes added to an empty string reserve 2 x 4 + 16
    // = 24 units.
    out.resize(start + 2 * size + 16);
    UChar* target = reinterpret_cast<UChar*>(out.data()) + start;
    for (;;) {
        UChar* targetEnd = reinterpret_cast<UChar*>(out.data()) + out.size();
        // A fresh status each round, since ICU does nothing when handed one that already holds an
        // error.
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_, &target, targetEnd, &source, sourceEnd, nullptr, last, &status);
        const qsizetype written = target - reinterpret_cast<UChar*>(out.data());
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // Growing may move the buffer, so target is worked out again from the units written;
            // source stays where ICU left it, and the next round goes on from there.
            out.resize(out.size() * 2);
            target = reinterpret_cast<UChar*>(out.data()) + written;
            continue;
        }
        // On an error the text of this piece is dropped, and what out held before the call
        // remains.
        out.truncate(U_FAILURE(status) ? start : written);
        return;
    }
}

} // namespace rw
