/*
 * Builds a message from English sentences and their values, translating each sentence first and
 * filling it afterwards. The lookup therefore sees the unfilled text, which is its key, and a
 * translation may put the places in another order.
 */
#include "core/Notice.h"

#include "core/TextLookup.h"

namespace rw {

namespace {

// text with %1 ... %9 replaced by the values of their numbers, in one pass; a place without a
// value stays as written.
QString Filled(const QString& text, const QStringList& values)
{
    if (values.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 16 * values.size());
    // Inserted values are not scanned again. Only one digit is read: "%12" is value 1 followed by
    // "2". With two values, "%3" is copied as written.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const qsizetype n = text[i + 1].unicode() - u'1';
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

Notice& Notice::arg(const QString& value)
{
    // back() needs an element, so a value given to an empty notice opens a sentence with no text.
    if (sentences_.isEmpty())
        sentences_.push_back({});
    sentences_.back().values << value;
    return *this;
}

Notice& Notice::then(const Notice& next)
{
    // Later arg() calls now fill the last sentence taken over from next.
    sentences_ << next.sentences_;
    return *this;
}

QString Notice::in(const TextLookup& text) const
{
    QStringList said;
    for (const Sentence& s : sentences_)
        said << Filled(text.GuiStr(s.english), s.values);
    return said.join(u' ');
}

QString Notice::english() const
{
    return in(TextLookup());
}

QStringList TextsOf(const Notices& notices, const TextLookup& text)
{
    QStringList texts;
    texts.reserve(notices.size());
    for (const Notice& notice : notices)
        texts << notice.in(text);
    return texts;
}

QStringList EnglishOf(const Notices& notices)
{
    return TextsOf(notices, TextLookup());
}

} // namespace rw
