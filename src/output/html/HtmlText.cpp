/*
 * Turns report text with in-band marks into HTML in one pass from left to right. A loop looks at
 * the character at its position, and the handler chosen for it appends to one shared output string
 * and returns where to go on. Text between marks is escaped on its way out, and link targets are
 * looked up through the resolver in the options. Link texts go through a nested converter that
 * writes to the same string but keeps its own list of open styles, so tags opened within a link
 * are closed before the link is.
 */
#include "output/html/HtmlText.h"

#include "core/ReportMarks.h"
#include "output/html/HtmlMarkup.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace rw {

namespace {

constexpr QChar Guillemet{u'«'};
constexpr QChar GuillemetClose{u'»'};

// Holds only a view of the text and references to the options and the output, so all three must
// outlive it. It is made for a single run.
class Converter {
public:
    // The HTML is appended to out, link texts and all: a nested converter writes into the same.
    Converter(QStringView text, const HtmlTextOptions& options, QString& out)
        : text_(text), o_(options), out_(out)
    {
    }

    void run()
    {
        // Each handler returns a position beyond the one it was given, even for a broken mark,
        // which is what ends this loop.
        qsizetype i = 0;
        while (i < text_.size()) {
            const QChar c = text_[i];
            if (c == LinkStartMark)
                i = typedLink(i);
            else if (c == CrossRefOpen)
                i = crossReference(i);
            else if (c == EmbedLinkOpen)
                i = embeddedLink(i);
            else if (c == Guillemet && o_.styleTokens)
                i = styleToken(i);
            else
                i = plainRun(i);
        }
        // Styles the text left open are closed here, so an unfinished bold cannot run on into
        // whatever HTML the caller puts after this text.
        closeStyles();
    }

private:
    bool isMark(QChar c) const
    {
        // Must name the same characters as the branches in run. A mark missing here would be
        // swallowed by plainRun as ordinary data whenever it follows other text.
        return c == LinkStartMark || c == CrossRefOpen || c == EmbedLinkOpen ||
               (o_.styleTokens && c == Guillemet);
    }

    // Data up to the next mark: escaped, its web addresses linked.
    qsizetype plainRun(qsizetype from)
    {
        // Starts one past from because run has already found that character to be no mark; this
        // also guarantees progress.
        qsizetype end = from + 1;
        while (end < text_.size() && !isMark(text_[end]))
            ++end;
        data(text_.mid(from, end - from));
        return end;
    }

    void data(QStringView piece)
    {
        // Most of the work is saved here for ordinary text: without control characters other than
        // line ends, the piece is passed on without a copy.
        const bool marked = std::any_of(piece.begin(), piece.end(), [](QChar c) {
            return c.unicode() < 0x20 && c != u'\r' && c != u'\n';
        });
        if (!marked) {
            append(piece);
            return;
        }
        QString cleaned;
        cleaned.reserve(piece.size());
        for (const QChar c : piece) {
            // The stop mark becomes a real full stop before append sees the text, so the search
            // for web addresses works on the text as the reader will see it.
            if (c == NameStopMark)
                cleaned += u'.';
            else if (c == BulletMarker)
                cleaned += QStringLiteral("\u2022 ");
            else if (c.unicode() < 0x20 && c != u'\r' && c != u'\n')
                continue; // marks that belong to no link here
            else
                cleaned += c;
        }
        append(cleaned);
    }

    // Data without marks: escaped, its web addresses linked.
    void append(QStringView piece)
    {
        // HTML does not allow a link within a link, so inside one a web address is only escaped.
        if (o_.webLinks && !inLink_)
            AppendURLLinks(out_, piece);
        else
            AppendHtmlEscaped(out_, piece);
    }

    qsizetype typedLink(qsizetype at)
    {
        const qsizetype textMark = text_.indexOf(LinkTextMark, at);
        const qsizetype end = textMark < 0 ? -1 : text_.indexOf(LinkEndMark, textMark);
        if (textMark < 0 || end < 0 || textMark < at + 2)
            return at + 1; // a broken mark: dropped, the rest is text
        const QChar kind = text_[at + 1];
        const QStringView target = text_.mid(at + 2, textMark - at - 2);
        // The resolver may be unset, and calling an empty std::function throws, so it is tested
        // first. Within a link nothing is resolved, which leaves the shown text plain.
        const QString href = o_.resolve && !inLink_ ? o_.resolve(kind, target) : QString();
        const QStringView shown = text_.mid(textMark + 1, end - textMark - 1);
        if (href.isEmpty()) {
            // Without a href the shown text keeps the caller's link state, so web addresses in it
            // can still become links when it stands outside one.
            inner(shown, inLink_);
        } else {
            AppendHtmlLinkOpening(out_, href, o_.linkColour);
            inner(shown, true);
            AppendHtmlLinkClosing(out_);
        }
        return end + 1;
    }

    void inner(QStringView shown, bool inLink)
    {
        // A name or a place inside its link, as nearly every link text is: no mark, no web
        // address to look for, only the data escaped.
        if (inLink && std::none_of(shown.begin(), shown.end(), [this](QChar c) {
                return c.unicode() < 0x20 || (o_.styleTokens && c == Guillemet);
            })) {
            AppendHtmlEscaped(out_, shown);
            return;
        }
        // The nested converter starts with no open styles. A closing code in the link text
        // therefore cannot close a style opened outside it, which would cross the link's tags.
        Converter nested(shown, o_, out_);
        nested.inLink_ = inLink;
        nested.run();
    }

    // CrossRefOpen, the items ("12", "12/13", "S4"; ";" between them), CrossRefClose.
    qsizetype crossReference(qsizetype at)
    {
        const qsizetype end = text_.indexOf(CrossRefClose, at + 1);
        if (end < 0)
            return at + 1;
        // Takes back blanks already written, so the raised number sits directly against the word
        // before it. This works on the output, not the text, because the blanks were appended by
        // an earlier plainRun.
        while (out_.endsWith(u' '))
            out_.chop(1);
        const QList<QStringView> items =
            text_.mid(at + 1, end - at - 1).split(u';', Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < items.size(); ++k) {
            if (k > 0)
                out_ += QLatin1String("<small><sup>;</sup></small>");
            if (!o_.numberLinks)
                continue;
            const QStringView item = items[k].trimmed();
            const qsizetype slash = item.indexOf(u'/');
            const QStringView key = slash < 0 ? item : item.left(slash);
            const QString href = !o_.resolve || inLink_ ? QString()
                                 : key.startsWith(u'S') ? o_.resolve(u'S', key.mid(1))
                                 : key.startsWith(u'R') ? o_.resolve(u'R', key.mid(1))
                                                        : o_.resolve(u'I', key);
            if (href.isEmpty()) {
                out_ += QLatin1String("<small><sup>");
                AppendHtmlEscaped(out_, item);
                out_ += QLatin1String("</sup></small>");
            } else {
                AppendHtmlLinkOpening(out_, href, o_.linkColour, true);
                AppendHtmlEscaped(out_, item);
                AppendHtmlLinkClosing(out_, true);
            }
        }
        return end + 1;
    }

    // EmbedLinkOpen, the kind letter, the number, EmbedLinkClose: a raised number link.
    qsizetype embeddedLink(qsizetype at)
    {
        const qsizetype end = text_.indexOf(EmbedLinkClose, at + 1);
        // There must be a kind letter between the two marks; an empty number is let through.
        if (end < 0 || end < at + 2)
            return at + 1;
        const QChar kind = text_[at + 1];
        const QStringView number = text_.mid(at + 2, end - at - 2);
        const QString href = o_.resolve && !inLink_ ? o_.resolve(kind, number) : QString();
        if (href.isEmpty()) {
            AppendHtmlEscaped(out_, number);
        } else {
            AppendHtmlLinkOpening(out_, href, o_.linkColour);
            AppendHtmlEscaped(out_, number);
            AppendHtmlLinkClosing(out_);
        }
        return end + 1;
    }

    // One code of the note mark-up; any other text between guillemets stays text.
    qsizetype styleToken(qsizetype at)
    {
        // The nearest closing guillemet ends the code. If it is no known code, only the opening
        // guillemet is written here and the rest is read again as text, so marks inside it still
        // work.
        const qsizetype close = text_.indexOf(GuillemetClose, at + 1);
        if (close < 0)
            return plainGuillemet(at);
        const QStringView code = text_.mid(at + 1, close - at - 1);
        static const struct {
            const char16_t* code;
            const char* open;
            const char* close;
        } Styles[] = {{u"b", "<b>", "</b>"},
                      {u"i", "<i>", "</i>"},
                      {u"u", "<u>", "</u>"},
                      {u"s", "<sup>", "</sup>"},
                      {u"sup", "<sup>", "</sup>"}};
        // The index k identifies the style in styles_. "s" and "sup" give the same tag but are
        // separate styles, so each is closed only by its own code.
        for (int k = 0; k < int(std::size(Styles)); ++k) {
            if (code == QStringView(Styles[k].code)) {
                open(k, Styles[k].open);
                return close + 1;
            }
            if (code.startsWith(u'/') && code.mid(1) == QStringView(Styles[k].code)) {
                shut(k, Styles[k].close);
                return close + 1;
            }
        }
        if (code == u"H") {
            // «H»address«/H»«h»text«/h» (the «/H» may be left out): the text links to the
            // address when it is a web address.
            const qsizetype h = text_.indexOf(QStringLiteral("«h»"), close + 1);
            const qsizetype end = h < 0 ? -1 : text_.indexOf(QStringLiteral("«/h»"), h + 3);
            // Without a complete text part only the «H» code is dropped, and the address stays in
            // the running text.
            if (h < 0 || end < 0)
                return close + 1;
            QStringView addressPart = text_.mid(close + 1, h - close - 1);
            if (addressPart.endsWith(u"«/H»"))
                addressPart.chop(4);
            const QString address = addressPart.toString().trimmed();
            const QStringView shown = text_.mid(h + 3, end - h - 3);
            // The address comes from the data, so it becomes a href only if IsSafeWebAddress
            // accepts it; otherwise the shown text appears without a link and the address is left
            // out.
            if (IsSafeWebAddress(address) && !inLink_) {
                out_ += QLatin1String("<a href=\"");
                AppendHtmlEscaped(out_, address);
                out_ += QLatin1String("\" target=\"_blank\" rel=\"noopener\">");
                inner(shown, true);
                out_ += QLatin1String("</a>");
            } else {
                inner(shown, inLink_);
            }
            return end + 4;
        }
        if (code == u"h" || code == u"/h")
            return close + 1;
        return plainGuillemet(at);
    }

    qsizetype plainGuillemet(qsizetype at)
    {
        out_ += Guillemet;
        return at + 1;
    }

    // Styles nest as the text opens them; a close shuts the ones opened after it and opens
    // them again, so that the tags stay nested.
    void open(int style, const char* tag)
    {
        // Opening a style that is already open does nothing, so a single closing code ends it
        // however often it was opened.
        if (std::find(styles_.begin(), styles_.end(), style) != styles_.end())
            return;
        styles_.push_back(style);
        closers_.push_back(tag);
        out_ += QLatin1String(tag);
    }

    void shut(int style, const char* tag)
    {
        // A closing code with no matching open style is dropped, so no stray end tag is written.
        const auto it = std::find(styles_.begin(), styles_.end(), style);
        if (it == styles_.end())
            return;
        const size_t at = size_t(it - styles_.begin());
        // Copied before closeLast empties the lists. For «b»«i»x«/b»y«/i» the italic is
        // remembered, the output gets </i></b> and then <i> again, giving <b><i>x</i></b><i>y</i>.
        std::vector<int> reopen(styles_.begin() + qsizetype(at) + 1, styles_.end());
        std::vector<const char*> reopenTags(closers_.begin() + qsizetype(at) + 1, closers_.end());
        while (styles_.size() > at + 1)
            closeLast();
        styles_.pop_back();
        closers_.pop_back();
        out_ += QLatin1String(tag);
        for (size_t k = 0; k < reopen.size(); ++k)
            open(reopen[k], reopenTags[k]);
    }

    void closeLast()
    {
        const char* openTag = closers_.back();
        // closers_ holds the opening tags, in step with styles_. Skipping the first character
        // turns "<b>" into "</b>", which works only for tags without attributes.
        out_ += QLatin1String("</") + QLatin1String(openTag + 1);
        styles_.pop_back();
        closers_.pop_back();
    }

    void closeStyles()
    {
        while (!styles_.empty())
            closeLast();
    }

    QStringView text_;
    const HtmlTextOptions& o_;
    QString& out_;
    bool inLink_ = false;
    std::vector<int> styles_;
    std::vector<const char*> closers_;
};

} // namespace

QString ReportTextToHtml(QStringView text, const HtmlTextOptions& options)
{
    // Room for the text and the tags of its links, taken once: a narrative's paragraph holds
    // dozens of links of some ninety characters of tags each.
    const auto links = std::count_if(text.utf16(), text.utf16() + text.size(), [](char16_t c) {
        return c == LinkStartMark || c == CrossRefOpen || c == EmbedLinkOpen;
    });
    QString out;
    // An estimate, not a limit: 400 characters with 2 links reserve 400 + 100 + 192 = 692, and the
    // string still grows if the tags need more.
    out.reserve(text.size() + text.size() / 4 + qsizetype(links) * 96);
    Converter(text, options, out).run();
    return out;
}

} // namespace rw
