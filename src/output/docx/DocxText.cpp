/*
 * Turns report text with in-band marks into Word runs in one pass from left to right. A Writer
 * looks at each character; the handler for an opening mark consumes what belongs to it and answers
 * where to go on, and visible text ends in put(). From there it goes into a DocxDocument with a
 * finished font, or into a DocxFormedRuns with only the style changes, which DocxRunStyle::over()
 * can lay over a font. Plain text is made by a separate loop that shares no state with the Writer.
 */
#include "output/docx/DocxText.h"

#include "core/ReportMarks.h"
#include "output/docx/XmlWriter.h"

#include <QStringList>

#include <algorithm>

namespace rw {

namespace {

constexpr QChar Guillemet{u'«'};
constexpr QChar GuillemetClose{u'»'};

// The style codes of running text and the attribute each switches.
enum class Style { Bold, Italic, Underline, Raised };

struct StyleCode {
    QStringView code;
    Style style;
};

constexpr StyleCode StyleCodes[] = {{u"b", Style::Bold},
                                    {u"i", Style::Italic},
                                    {u"u", Style::Underline},
                                    {u"s", Style::Raised},
                                    {u"sup", Style::Raised}};

// Writes report text into the document, or forms it into runs to be written later.
class Writer {
public:
    Writer(DocxDocument& document, const DocxFont& base, const DocxTextOptions& options)
        : doc_(&document), font_(base), o_(options)
    {
    }
    Writer(DocxFormedRuns& formed, const DocxTextOptions& options) : formed_(&formed), o_(options)
    {
    }

    // Each handler answers an index past i, even for a broken mark, so the loop ends. A style
    // switched inside a typed link's text stays on after it, as the Writer's members carry it.
    void run(QStringView text)
    {
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c == LinkStartMark)
                i = typedLink(text, i);
            else if (c == CrossRefOpen)
                i = crossReference(text, i);
            else if (c == EmbedLinkOpen)
                i = embeddedLink(text, i);
            else if (c == Guillemet && o_.styleTokens)
                i = styleToken(text, i);
            else
                i = dataUpToMark(text, i);
        }
    }

private:
    bool isMark(QChar c) const
    {
        return c == LinkStartMark || c == CrossRefOpen || c == EmbedLinkOpen ||
               (o_.styleTokens && c == Guillemet);
    }

    // The text up to the next mark, seen once: where it ends and whether it holds a control
    // character to clean.
    qsizetype dataUpToMark(QStringView text, qsizetype from)
    {
        // The first character is taken without asking whether it is a mark: it may be a guillemet
        // already judged to be text, and stopping there would make no progress.
        bool controls = text[from].unicode() < 0x20;
        qsizetype end = from + 1;
        for (; end < text.size(); ++end) {
            const QChar c = text[end];
            if (c.unicode() < 0x20) {
                // Link and reference marks are looked for only among the control characters; a
                // mark of 0x20 or above would not end the piece here.
                if (isMark(c))
                    break;
                controls = true;
            } else if (c == Guillemet && o_.styleTokens) {
                break;
            }
        }
        data(text.mid(from, end - from), controls);
        return end;
    }

    // Data: the marks that belong to no link become their text or go.
    void data(QStringView piece, bool controls)
    {
        if (!controls) {
            put(piece, font_, style_); // the common case: nothing to clean
            return;
        }
        QString cleaned;
        cleaned.reserve(piece.size());
        for (qsizetype k = 0; k < piece.size(); ++k) {
            const QChar c = piece[k];
            // The indent mark is a sequence, so it is tried before the single characters; the
            // loop's own step passes its last character.
            if (piece.mid(k).startsWith(IndentMark)) {
                cleaned += o_.indentText;
                k += IndentMark.size() - 1;
            } else if (c == NameStopMark) {
                cleaned += u'.';
            } else if (c == BulletMarker) {
                cleaned += QStringLiteral("\u2022 ");
            } else if (c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') {
                continue;
            } else {
                cleaned += c;
            }
        }
        put(cleaned, font_, style_);
    }

    // Exactly one of doc_ and formed_ is set. The document takes the font, the formed runs only
    // the style, so set() keeps both in step.
    void put(QStringView piece, const DocxFont& font, DocxRunStyle style)
    {
        if (doc_)
            doc_->addText(piece, font);
        else
            formed_->add(piece, style);
    }

    qsizetype typedLink(QStringView text, qsizetype at)
    {
        // At least one character must stand between the start mark and the text mark. With marks
        // at 0, 4 and 9, run() gets the four characters from 5 to 8 and reading goes on at 10.
        const qsizetype textMark = text.indexOf(LinkTextMark, at);
        const qsizetype end = textMark < 0 ? -1 : text.indexOf(LinkEndMark, textMark);
        if (textMark < 0 || end < 0 || textMark < at + 2)
            return at + 1; // a broken mark: dropped, the rest is text
        run(text.mid(textMark + 1, end - textMark - 1));
        return end + 1;
    }

    // CrossRefOpen, the items ("12", "12/13", "S4"; ";" between them), CrossRefClose.
    qsizetype crossReference(QStringView text, qsizetype at)
    {
        const qsizetype end = text.indexOf(CrossRefClose, at + 1);
        if (end < 0)
            return at + 1;
        const QStringView items = text.mid(at + 1, end - at - 1).trimmed();
        if (items.isEmpty())
            return end + 1;
        if (o_.bracketRefs) {
            QString bracketed = QStringLiteral(" [");
            bracketed += items;
            bracketed += u']';
            put(bracketed, font_, style_);
        } else {
            // font_ is switched and put back, while with() answers a changed copy, so text already
            // raised stays raised after the number.
            const bool wasRaised = font_.superscript;
            font_.superscript = true;
            put(items, font_, style_.with(DocxRunStyle::Raised, true));
            font_.superscript = wasRaised;
        }
        return end + 1;
    }

    qsizetype embeddedLink(QStringView text, qsizetype at)
    {
        // The character after the opening mark is passed over. With the opening at 10 and the
        // close at 17, the five characters from 12 to 16 are written.
        const qsizetype end = text.indexOf(EmbedLinkClose, at + 1);
        if (end < 0 || end < at + 2)
            return at + 1;
        put(text.mid(at + 2, end - at - 2), font_, style_);
        return end + 1;
    }

    // Switching is not counted: one «/b» ends bold however many «b» came before. Switching off is
    // recorded even when nothing was on, so a bold base font loses its bold.
    void set(Style style, bool on)
    {
        style_ = style_.with(StyleBit(style), on);
        switch (style) {
        case Style::Bold:
            font_.bold = on;
            break;
        case Style::Italic:
            font_.italic = on;
            break;
        case Style::Underline:
            font_.underline = on;
            break;
        case Style::Raised:
            font_.superscript = on;
            break;
        }
    }

    // One known code of the note mark-up; anything else between guillemets is text.
    qsizetype styleToken(QStringView text, qsizetype at)
    {
        // The longest code, "/sup", puts the closing guillemet five places after the opening one;
        // with the close further off there is no code to compare.
        const qsizetype close = text.indexOf(GuillemetClose, at + 1);
        if (close < 0 || close - at > 5)
            return literalGuillemet(text, at);
        const QStringView code = text.mid(at + 1, close - at - 1);
        const bool off = code.startsWith(u'/');
        const QStringView name = off ? code.mid(1) : code;
        for (const StyleCode& s : StyleCodes)
            if (name == s.code) {
                set(s.style, !off);
                return close + 1;
            }
        if (code == u"H")
            return webLink(text, close);
        if (code == u"h" || code == u"/h" || code == u"/H")
            return close + 1;
        return literalGuillemet(text, at);
    }

    // «H»address«/H»«h»text«/h» (the «/H» may be left out): the text links to the address when
    // it is a web or mail address.
    qsizetype webLink(QStringView text, qsizetype close)
    {
        // In "«H»a.b«/H»«h»c«/h»" close is 2, h is 10 and end is 14: the address part is
        // "a.b«/H»", cut to "a.b", the shown text is "c", and reading goes on at 18.
        const qsizetype h = text.indexOf(u"«h»", close + 1);
        const qsizetype end = h < 0 ? -1 : text.indexOf(u"«/h»", h + 3);
        if (h < 0 || end < 0)
            return close + 1;
        if (!doc_) {
            formed_->whole = false; // a link takes its number from the document
            return end + 4;
        }
        QStringView addressPart = text.mid(close + 1, h - close - 1);
        if (addressPart.endsWith(u"«/H»"))
            addressPart.chop(4);
        const QString address = addressPart.toString().trimmed();
        const QStringView shown = text.mid(h + 3, end - h - 3);
        // No link is begun inside one already open; the text then joins that link without the
        // colour and underline set here. endLink() is called only for a link begun here.
        const bool linked = !doc_->linkOpen() && doc_->beginLink(address);
        const DocxFont before = font_;
        if (linked) {
            font_.colour = QStringLiteral("0000FF");
            font_.underline = true;
        }
        run(shown.isEmpty() ? QStringView(address) : shown);
        // Takes back the link's colour and underline, and with them any style switched inside the
        // shown text.
        font_ = before;
        if (linked)
            doc_->endLink();
        return end + 4;
    }

    // The guillemet and the text up to the next mark stay as they are.
    qsizetype literalGuillemet(QStringView text, qsizetype at) { return dataUpToMark(text, at); }

    static quint8 StyleBit(Style style)
    {
        switch (style) {
        case Style::Bold:
            return DocxRunStyle::Bold;
        case Style::Italic:
            return DocxRunStyle::Italic;
        case Style::Underline:
            return DocxRunStyle::Underline;
        case Style::Raised:
            break;
        }
        return DocxRunStyle::Raised;
    }

    DocxDocument* doc_ = nullptr;
    DocxFormedRuns* formed_ = nullptr;
    DocxFont font_;      // the font of the runs written into the document
    DocxRunStyle style_; // what the text has switched of it so far
    const DocxTextOptions& o_;
};

} // namespace

// A skip sets i to the mark that ends the skipped part, and the loop's step passes that mark.
// Where it is missing, only the opening mark goes.
QString PlainReportText(QStringView text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == LinkStartMark) {
            const qsizetype shown = text.indexOf(LinkTextMark, i);
            if (shown >= 0)
                i = shown;
        } else if (c == CrossRefOpen) {
            const qsizetype end = text.indexOf(CrossRefClose, i);
            if (end >= 0)
                i = end;
        } else if (c == NameStopMark) {
            out += u'.';
        } else if (c.unicode() >= 0x20 || c == u'\t' ||
                   (keepLineBreaks && (c == u'\n' || c == u'\r'))) {
            out += c;
        }
    }
    return out;
}

void WriteReportText(DocxDocument& document, QStringView text, const DocxFont& base,
                     const DocxTextOptions& options)
{
    Writer(document, base, options).run(text);
}

DocxFont DocxRunStyle::over(DocxFont font) const
{
    // Only attributes in set are touched: with set = 3 and on = 1, bold goes on, italic off, and
    // underline and raised stay as the font has them.
    const auto apply = [this](bool& attribute, quint8 bit) {
        if (set & bit)
            attribute = (on & bit) != 0;
    };
    apply(font.bold, Bold);
    apply(font.italic, Italic);
    apply(font.underline, Underline);
    apply(font.superscript, Raised);
    return font;
}

void DocxFormedRuns::add(QStringView piece, DocxRunStyle style)
{
    if (piece.isEmpty())
        return; // as the document leaves out an empty run
    // A run begins where the one before it ends, so only ends are kept: "ab" and then "c" give
    // ends of 34 and 67 bytes, elements included.
    AppendRunText(content, piece);
    runs.push_back({style, content.size()});
}

// Forming goes on past a web link but leaves its text out of the runs, so whole must be looked at
// before they are used.
DocxFormedRuns FormReportText(QStringView text, const DocxTextOptions& options)
{
    DocxFormedRuns formed;
    Writer(formed, options).run(text);
    return formed;
}

} // namespace rw
