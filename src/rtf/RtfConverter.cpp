#include "rtf/RtfConverter.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "rtf/OpenTags.h"
#include "rtf/RtfScanning.h"

#include <array>
#include <optional>

namespace rw {

namespace {

constexpr QStringView CrLf{u"\r\n"};

// Destination groups cut out before the text is read, in this order (the first two are read),
// and the mark of a list table.
constexpr std::array<QStringView, 7> Destinations{
    u"\\colortbl",  u"\\fonttbl",           u"\\stylesheet", u"\\info",
    u"\\listtable", u"\\listoverridetable", u"\\list\\"};
constexpr size_t CutGroups = 6;
constexpr size_t ListTableMark = 6;

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsDecimal(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsTypographicQuote(QChar c)
{
    return c == u'\u2018' || c == u'\u2019' || c == u'\u201C' || c == u'\u201D';
}

bool IsDoubleByteCharset(const QString& charset)
{
    return charset == u"128" || charset == u"129" || charset == u"134" || charset == u"136";
}

// The digits after prefix when token is prefix and digits only.
std::optional<QStringView> DigitsAfter(QStringView token, QStringView prefix)
{
    if (!token.startsWith(prefix) || token.size() == prefix.size())
        return std::nullopt;
    const QStringView digits = token.mid(prefix.size());
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits;
}

// The leading digits of text as a number; nullopt when it goes past 32 bits.
std::optional<qint64> LeadingNumber(QStringView text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 0xFFFFFFFFll)
            return std::nullopt;
    }
    return value;
}

// One conversion: every piece of state lives and dies with it.
class RtfConverter {
public:
    RtfConverter(ReportProgramError& reporter, const NoteRtfSettings& settings, bool mixedFonts,
                 QStringView lineEnd)
        : reporter_(reporter), settings_(settings), mixedFonts_(mixedFonts), lineEnd_(lineEnd)
    {
    }

    QString convert(const QString& rtf);

private:
    void prepare(const QString& rtf);
    void ProcessWord(QStringView token);
    void processControl(QStringView token);
    void writeText(QStringView item);
    void switchOn(NoteTag tag);
    void switchOff(NoteTag tag);
    void pushUnlessOutermost(NoteTag tag);
    void paragraphBreak();
    void byteEscape(QStringView token);
    void colourChange();
    void fontChange(QStringView token, QStringView digits);
    void highlightChange(QStringView token, QStringView digits);
    void alignment(QStringView word);
    void raise(QStringView digits);
    void unicodeCharacter(QStringView token, bool negative);
    void listText();
    void ClearFont() { alignOpenTag_.clear(); }
    void putAtLineFront(QChar c);
    void tokenError(QStringView token, int number, const QString& description);
    QStringView markOf(std::optional<quint32> colour, bool closing) const;

    ReportProgramError& reporter_;
    const NoteRtfSettings& settings_;
    const bool mixedFonts_;
    const QStringView lineEnd_;

    QString text_;        // the RTF being read; lines and tokens are views of it
    QStringView line_;    // the rest of the current source line (RtfLine)
    ColourTable colours_; // of this RTF only
    FontTable fonts_;     // of this RTF only
    OpenTags tags_;
    QString out_;          // OutText
    QString beforeText_;   // due before the next text item: closings, raises, highlight openings
    QString breakText_;    // due after it: line ends, highlight closings
    QString alignOpenTag_; // the opening of the alignment table being set up
    QString lastFontKey_;
    std::optional<quint32> highlight_; // the highlight colour in force, none for no highlight
    qint64 skipDepth_ = 0;
    int skipWords_ = 0;
    bool newParagraph_ = false;
    bool hasListTable_ = false;
    bool upActive_ = false;
    bool dbcsFont_ = false;
    bool dbcsLeadSeen_ = false;
};

QString RtfConverter::convert(const QString& rtf)
{
    prepare(rtf);
    QStringView rest(text_);
    while (!rest.isEmpty()) {
        line_ = NabNextLine(rest);
        while (!line_.isEmpty()) {
            const QStringView token = NabNextWord(line_);
            if (skipDepth_ > 0) {
                // Inside a destination that is skipped, up to and with its closing brace.
                if (token == u"{")
                    ++skipDepth_;
                else if (token == u"}")
                    --skipDepth_;
                continue;
            }
            if (token.size() >= 2 && token[0] == u'\\' && (token[1] == u'*' || token[1] == u'p')) {
                if (token == u"\\*" || token == u"\\pict") {
                    skipDepth_ = 1;
                    continue;
                }
                if (token == u"\\pntext")
                    skipDepth_ = 1; // the bullet text goes, the list item it starts stays
            }
            ProcessWord(token);
        }
    }
    out_ += beforeText_;
    breakText_.remove(CrLf.toString()); // no line end at the very end
    out_ += breakText_;
    // A highlight or a raised run never switched off ends here.
    out_ += markOf(highlight_, true);
    if (upActive_)
        out_ += QStringView(u"</sup>");
    out_ += tags_.GetActiveCodes();
    return out_;
}

void RtfConverter::prepare(const QString& rtf)
{
    const QString normalised = NormaliseLineEnds(rtf);
    QStringView body = TrimAll(normalised);
    if (body.size() >= 2 && body.front() == u'{' && body.back() == u'}')
        body = body.mid(1, body.size() - 2);
    text_ = body.toString();
    // One pass says which destinations there are; only those are looked for (and a word that a
    // cut may have joined together around its place).
    unsigned present = ControlWordsPresent(text_, Destinations.data(), int(Destinations.size()));
    hasListTable_ = present & (1u << ListTableMark);
    for (size_t i = 0; i < CutGroups; ++i) {
        const QStringView word = Destinations[i];
        if (!(present & (1u << i)))
            continue;
        const qsizetype at = text_.indexOf(word);
        if (at < 0)
            continue;
        const QString group = NabSection(text_, at);
        if (i == 0)
            colours_ = GetColorTable(group);
        else if (i == 1)
            fonts_ = GetFontTable(group, reporter_);
        const qsizetype window = std::max<qsizetype>(at - 20, 0);
        present |= ControlWordsPresent(QStringView(text_).mid(window, 40), Destinations.data(),
                                       int(CutGroups));
    }
    text_.detach(); // control words write characters in front of the line they are read from
    out_.reserve(text_.size());
}

void RtfConverter::ProcessWord(QStringView token)
{
    if (skipWords_ > 0) {
        --skipWords_;
        return;
    }
    const QChar first = token.front();
    const bool escaped = first == u'\\' && token.size() >= 2 &&
                         (token[1] == u'\\' || token[1] == u'{' || token[1] == u'}');
    if ((first == u'\\' || first == u'{' || first == u'}') && !escaped) {
        processControl(TrimSpaces(token));
        return;
    }
    if (mixedFonts_ && token.size() == 1 && IsTypographicQuote(first) &&
        lastFontKey_ != settings_.pdfFontName)
        out_ += FontSwitchOpen + settings_.pdfFontName + FontSwitchClose;
    writeText(escaped ? token.mid(1, 1) : token);
}

void RtfConverter::processControl(QStringView token)
{
    if (token == u"}") {
        tags_.KillAll(OpenTags::State::ActiveGroup);
        tags_.ClearNext(NoteTag::ListItem);
        ClearFont();
        return;
    }
    if (token.size() < 2)
        return; // "{" and a lone backslash do nothing
    switch (token[1].unicode()) {
    case u'\'':
        byteEscape(token);
        break;
    case u'b':
        if (token == u"\\b")
            switchOn(NoteTag::Bold);
        else if (token == u"\\bullet")
            tags_.PushNext(NoteTag::ListItem, OpeningTag(NoteTag::ListItem).toString());
        else if (token == u"\\b0")
            switchOff(NoteTag::Bold);
        break;
    case u'c':
        if (token != u"\\cf0" && DigitsAfter(token, u"\\cf"))
            colourChange();
        break;
    case u'f':
        if (DigitsAfter(token, u"\\fs"))
            break;
        if (const auto digits = DigitsAfter(token, u"\\f"))
            fontChange(token, *digits);
        break;
    case u'h':
        if (!settings_.highlightMarks)
            break;
        if (const auto digits = DigitsAfter(token, u"\\highlight"))
            highlightChange(token, *digits);
        break;
    case u'i':
        if (token == u"\\i")
            switchOn(NoteTag::Italic);
        else if (token == u"\\i0")
            switchOff(NoteTag::Italic);
        break;
    case u'l':
        if (token == u"\\line")
            paragraphBreak();
        break;
    case u'n':
        if (token == u"\\nosupersub") {
            switchOff(NoteTag::Sub);
            switchOff(NoteTag::Super);
        }
        break;
    case u'p':
        if (token == u"\\par") {
            paragraphBreak();
        } else if (token == u"\\pard") {
            tags_.KillGroups();
            if (!hasListTable_ && tags_.InCodes(NoteTag::ListItem, false)) {
                tags_.KillCode(NoteTag::ListItem, std::nullopt);
                tags_.RemoveFromNext(NoteTag::ListItem);
            }
            newParagraph_ = true;
        } else if (token == u"\\plain") {
            tags_.KillAll(OpenTags::State::ActiveGroup);
            ClearFont();
        } else if (token == u"\\pnlvlblt") {
            if (!tags_.InNext(NoteTag::ListItem))
                tags_.PushNext(NoteTag::ListItem, OpeningTag(NoteTag::ListItem).toString());
        } else if (token == u"\\pntxta" || token == u"\\pntxtb") {
            skipWords_ = 1; // the bullet's text
        } else if (token == u"\\pntext") {
            listText();
        }
        break;
    case u'q':
        if (token == u"\\qc")
            alignment(u"center");
        else if (token == u"\\qr")
            alignment(u"right");
        break;
    case u's':
        if (token == u"\\strike")
            pushUnlessOutermost(NoteTag::Strike);
        else if (token == u"\\super")
            pushUnlessOutermost(NoteTag::Super);
        else if (token == u"\\sub")
            pushUnlessOutermost(NoteTag::Sub);
        else if (token == u"\\strike0")
            switchOff(NoteTag::Strike);
        break;
    case u't':
        if (token == u"\\tab")
            putAtLineFront(u'\t');
        break;
    case u'u':
        if (token == u"\\ul") {
            switchOn(NoteTag::Underline);
        } else if (token == u"\\ulnone") {
            switchOff(NoteTag::Underline);
        } else if (const auto digits = DigitsAfter(token, u"\\up")) {
            raise(*digits);
        } else if (token.size() > 2 && IsDecimal(token[2])) {
            unicodeCharacter(token, false);
        } else if (token.size() > 3 && token[2] == u'-' && IsDecimal(token[3])) {
            unicodeCharacter(token, true);
        }
        break;
    default:
        break;
    }
}

void RtfConverter::writeText(QStringView item)
{
    beforeText_ += tags_.ProcessAfterTextCodes(lineEnd_);
    tags_.Next2Codes();
    QString opening;
    if (newParagraph_) {
        opening = tags_.GetAllCodesBeg();
        newParagraph_ = false;
    } else {
        // Inside a paragraph an alignment table waits for the next one.
        opening = tags_.GetAllCodesBegTill(NoteTag::Table);
    }
    tags_.RemoveBlanks();
    out_ += beforeText_;
    out_ += breakText_;
    out_ += opening;
    out_ += item;
    beforeText_.clear();
    breakText_.clear();
}

void RtfConverter::switchOn(NoteTag tag)
{
    if (!tags_.InCodes(tag, true))
        tags_.PushNext(tag, OpeningTag(tag).toString());
}

void RtfConverter::switchOff(NoteTag tag)
{
    if (tags_.InCodes(tag, false)) {
        tags_.Codes2NextTill(tag);
        tags_.KillCode(tag, std::nullopt);
    }
    if (tags_.InNext(tag))
        tags_.RemoveFromNext(tag);
}

void RtfConverter::pushUnlessOutermost(NoteTag tag)
{
    const OpenTags::Entry* outermost = tags_.Outermost();
    if (outermost && outermost->tag == tag && !outermost->opening.isEmpty())
        return;
    tags_.PushNext(tag, OpeningTag(tag).toString());
}

void RtfConverter::paragraphBreak()
{
    if (tags_.InCodes(NoteTag::ListItem, false)) {
        tags_.KillCode(NoteTag::ListItem, std::nullopt);
        tags_.RemoveFromNext(NoteTag::ListItem);
    } else {
        breakText_ += lineEnd_;
    }
    newParagraph_ = true;
}

// A byte escape becomes a placeholder that the note editor fills from the box's plain text; in
// a double-byte font a lead and a trail byte share one.
void RtfConverter::byteEscape(QStringView token)
{
    if (token.size() != 4 || !IsHexDigit(token[2]) || !IsHexDigit(token[3]))
        return; // cut short at the end of the text: dropped
    if (dbcsFont_) {
        const bool lead = !dbcsLeadSeen_;
        dbcsLeadSeen_ = !dbcsLeadSeen_;
        if (!lead)
            return;
    }
    putAtLineFront(BytePlaceholder);
}

// A colour change leaves only a font entry, which closes with "</font>" and marks nothing.
void RtfConverter::colourChange()
{
    if (tags_.InNext(NoteTag::Font) || tags_.FontEntries() >= OpenTags::MaxFontEntries)
        return;
    const bool open = tags_.InCodes(NoteTag::Font, false);
    tags_.PushNext(NoteTag::Font, QString());
    if (open)
        tags_.KillCode(NoteTag::Font, std::nullopt);
}

void RtfConverter::fontChange(QStringView token, QStringView digits)
{
    const std::optional<qint64> number = LeadingNumber(digits);
    if (!number || *number >= qint64(fonts_.charsets.size())) {
        tokenError(token, SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        return;
    }
    dbcsFont_ = IsDoubleByteCharset(fonts_.charsets[size_t(*number)]);
    dbcsLeadSeen_ = false;
    const QString& key = fonts_.keys[size_t(*number)];
    if (mixedFonts_ && key != lastFontKey_) {
        lastFontKey_ = key;
        out_ += FontSwitchOpen + key + FontSwitchClose;
    }
}

QStringView RtfConverter::markOf(std::optional<quint32> colour, bool closing) const
{
    if (!colour)
        return {};
    if (*colour == settings_.sensitiveMarkColour)
        return closing ? QStringView(u"</sens>") : QStringView(u"<sens>");
    if (*colour == settings_.privateMarkColour)
        return closing ? QStringView(u"</priv>") : QStringView(u"<priv>");
    return {};
}

// Highlights bypass the tag state: only the next highlight ends one. Colours compare as values,
// and a colour the table does not have ends the highlight in force. A mark switched on again
// before any text since it was switched off goes on as one passage: its closing would otherwise
// come after the new opening and leave the text that follows unmarked.
void RtfConverter::highlightChange(QStringView token, QStringView digits)
{
    breakText_ += markOf(highlight_, true);
    highlight_.reset();
    const std::optional<qint64> number = LeadingNumber(digits);
    if (!number || *number >= qint64(colours_.size())) {
        tokenError(token, SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));
        return;
    }
    highlight_ = colours_[size_t(*number)];
    if (highlight_ == 0xFFFFFFu)
        highlight_.reset(); // white is no highlight
    const QStringView closing = markOf(highlight_, true);
    const qsizetype pending = closing.isEmpty() ? -1 : breakText_.lastIndexOf(closing);
    if (pending >= 0)
        breakText_.remove(pending, closing.size());
    else
        beforeText_ += markOf(highlight_, false);
}

void RtfConverter::alignment(QStringView word)
{
    if (tags_.InNext(NoteTag::Table)) {
        // The first alignment word since the last text stays in force.
        tags_.ReplaceInNextBeg(NoteTag::Table, alignOpenTag_);
        return;
    }
    alignOpenTag_ = TableOpening(word);
    const bool open = tags_.InCodes(NoteTag::Table, false);
    tags_.PushNext(NoteTag::Table, alignOpenTag_);
    if (open)
        tags_.Codes2NextTill(NoteTag::Table);
}

void RtfConverter::raise(QStringView digits)
{
    if (digits == u"0") {
        if (upActive_) {
            beforeText_ += QStringView(u"</sup>");
            upActive_ = false;
        }
    } else {
        beforeText_ += QStringView(u"<sup>");
        upActive_ = true;
    }
}

void RtfConverter::unicodeCharacter(QStringView token, bool negative)
{
    const std::optional<qint64> number = LeadingNumber(token.mid(negative ? 3 : 2));
    if (!number) {
        tokenError(token, OverflowError, QStringLiteral("Overflow"));
        return;
    }
    const qint64 code = negative ? 65536 - *number : *number;
    if (code < 0 || code > 0xFFFF) {
        tokenError(token, InvalidArgumentError,
                   QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    const QChar character{char16_t(code)};
    writeText(QStringView(&character, 1));
}

// "\pntext" starts a list item: everything open closes and comes back inside it.
void RtfConverter::listText()
{
    if (tags_.InNext(NoteTag::ListItem))
        return;
    tags_.PushNext(NoteTag::ListItem, OpeningTag(NoteTag::ListItem).toString());
    tags_.Codes2NextTill(NoteTag::None);
    tags_.KillAll(std::nullopt);
}

// The character comes back as the start of the next text token. The word it stands for has just
// been taken off the line, so the place in front of the line is the converter's own to write.
void RtfConverter::putAtLineFront(QChar c)
{
    QChar* const front = const_cast<QChar*>(line_.data()) - 1;
    Q_ASSERT(front >= text_.constData() && front < text_.constData() + text_.size());
    *front = c;
    line_ = QStringView(front, line_.size() + 1);
}

void RtfConverter::tokenError(QStringView token, int number, const QString& description)
{
    ReportError(
        reporter_,
        ErrorSite(QStringLiteral("Rtf2html3"), QStringLiteral("ProcessWord"), {token.toString()}),
        ProgramError(number, description));
}

} // namespace

QString rtf2html3(ReportProgramError& reporter, const QString& rtf, bool mixedFonts,
                  const QString& options, const NoteRtfSettings& settings)
{
    return Guard(
        reporter,
        ErrorSite(QStringLiteral("Rtf2html3"), QStringLiteral("rtf2html3"),
                  {rtf, mixedFonts ? QStringLiteral("True") : QStringLiteral("False"), options}),
        QString(), [&] {
            const QStringView lineEnd = options.contains(u"+CR") ? CrLf : QStringView();
            RtfConverter converter(reporter, settings, mixedFonts, lineEnd);
            return converter.convert(rtf);
        });
}

} // namespace rw
