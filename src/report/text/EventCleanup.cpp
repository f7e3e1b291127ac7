#include "report/text/EventCleanup.h"

#include "core/MarkerChars.h"
#include "report/text/TextRoutines.h"

#include <QChar>

namespace rw {

namespace {

// The placeholders the report phrases use; nothing else in angle brackets is ours (notes keep
// their font codes such as "<b>" and "<i>").
constexpr QStringView Placeholders[] = {
    u"<heshe?>", u"<heshe>",   u"<hershe>",  u"<date>",   u"<place>",       u"<xplace>",
    u"<type>",   u"<parents>", u"<tree>",    u"<ana>",    u"<censusdesc>",  u"<customevent>",
    u"<name>",   u"<he>",      u"<her>",     u"<person>", u"<age>",         u"<hisage>",
    u"<herage>", u"<hisname>", u"<hername>", u"<num>",    u"<person_name>", u"<xdate>"};

const QString LineBreak = QStringLiteral("\r\n");

// The first letter after each separator (blanks skipped) and the first of the text capitalised:
// the languages that begin every sentence with a capital even after a lower-case phrase.
void CapitaliseSentenceStarts(QString& text)
{
    ReplaceEvery(text, QString(SentenceSeparator.toString() + u' '), SentenceSeparator.toString());
    auto capitalAt = [&](qsizetype i) {
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i < text.size())
            text[i] = text[i].toUpper();
    };
    for (qsizetype at = FindText(text, SentenceSeparator); at >= 0;
         at = text.indexOf(SentenceSeparator, at + SentenceSeparator.size()))
        capitalAt(at + SentenceSeparator.size());
    capitalAt(0);
}

void ResolveSeparators(QString& text, const EventTextEnd& end, bool leadingBreakRemoved)
{
    const QString sep = SentenceSeparator.toString();
    if (end.bullets) {
        if (!ContainsText(text, sep))
            return;
        ReplaceEvery(text, QString(sep + LineBreak), LineBreak);
        const QString item = end.html ? QString(LineBreak + QStringLiteral("- "))
                                      : QString(LineBreak + BulletMarker);
        ReplaceEvery(text, sep, item);
        text.prepend(leadingBreakRemoved ? LineBreak : item);
        const QString emptyItem = LineBreak + BulletMarker;
        if (text.endsWith(emptyItem))
            text.chop(emptyItem.size());
        return;
    }
    ReplaceEvery(text, sep, QStringLiteral("  "));
    if (text.endsWith(ParagraphBreak))
        text.chop(ParagraphBreak.size());
}

void DutchWordOrder(QString& text)
{
    ReplaceEvery(text, QStringLiteral(", zij was "), QStringLiteral(", was zij "));
    ReplaceEvery(text, QStringLiteral(", hij was "), QStringLiteral(", was hij "));
    ReplaceEvery(text, QStringLiteral(", zij werd "), QStringLiteral(", werd zij "));
    ReplaceEvery(text, QStringLiteral(", hij werd "), QStringLiteral(", werd hij "));
}

} // namespace

bool IsStandardEventTag(QStringView tag)
{
    static constexpr QStringView Standard =
        u" ADOP BAPM BARM BASM BIRT BLES BURI CENS CHR CHRA CONF CREM DEAT EMIG FCOM GRAD IMMI "
        u"NATU ORDN PROB RETI WILL ANUL DIV DIVF ENGA MARR MARB MARC MARL MARS ";
    if (tag.isEmpty() || tag.contains(u' '))
        return false;
    return ContainsText(Standard, QString(u' ' + tag.toString() + u' '));
}

void ResolveDeferredBrackets(QString& text)
{
    if (ContainsText(text, CloseBracketPair)) {
        ReplaceEvery(text, QString(CloseBracketPair + QStringLiteral(" (")), u": ");
        ReplaceEvery(text, CloseBracketPair, u")");
    }
    ReplaceEvery(text, OpenBracketPair, u"(");
}

bool HasPlaceholder(QStringView text)
{
    if (!text.contains(u'<'))
        return false;
    for (QStringView p : Placeholders)
        if (ContainsText(text, p))
            return true;
    return false;
}

void SweepPlaceholders(QString& text)
{
    if (!text.contains(u'<'))
        return;
    for (QStringView p : Placeholders) {
        for (qsizetype at = FindText(text, p); at >= 0; at = text.indexOf(p, at)) {
            qsizetype from = at;
            const qsizetype to = at + p.size();
            if (from > 0 && text[from - 1] == u' ')
                --from;
            text.remove(from, to - from);
            at = from;
        }
    }
}

SentenceEnd OpenLastSentence(QString& text)
{
    TrimTrailingSpaces(text);
    SentenceEnd found = SentenceEnd::Plain;
    if (text.endsWith(SentenceSeparator)) {
        text.chop(SentenceSeparator.size());
        found = SentenceEnd::Separator;
    } else if (text.endsWith(ParagraphBreak)) {
        text.chop(ParagraphBreak.size());
        found = SentenceEnd::ParagraphBreak;
    }
    TrimTrailingSpaces(text);
    if (text.endsWith(u'.'))
        text.chop(1);
    return found;
}

void CollapseSpacesKeepingStops(QString& text)
{
    if (!ContainsText(text, QStringLiteral("  ")))
        return;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'.' && i + 2 < text.size() && text[i + 1] == u' ' && text[i + 2] == u' ') {
            out += QStringLiteral(".  ");
            i += 3;
        } else if (c == u' ') {
            out += u' ';
            while (i < text.size() && text[i] == u' ')
                ++i;
        } else {
            out += c;
            ++i;
        }
    }
    text = out;
}

void TrimTrailingSpaces(QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    text.truncate(n);
}

void TrimLeadingSpaces(QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    text.remove(0, n);
}

void EventTail(QString& text)
{
    TrimLeadingSpaces(text);
    ResolveDeferredBrackets(text);
}

QString FinishEventText(QString text, const EventTextEnd& end)
{
    if (text.isEmpty())
        return {};
    const QString sep = SentenceSeparator.toString();
    const QString indent = IndentMark.toString();
    const QString bullet(BulletMarker);

    ReplaceEvery(text, u"<heshe?>", end.heSheLower);
    bool leadingBreakRemoved = false;
    if (end.listOpen) {
        if (text.startsWith(LineBreak)) {
            text.remove(0, LineBreak.size());
            leadingBreakRemoved = true;
        }
        TrimTrailingSpaces(text);
        text += u'.';
    }
    // A paragraph break directly before the list header goes; the header starts the paragraph.
    if (ContainsText(text, QString(QStringLiteral("  ") + LineBreak)))
        ReplaceEvery(text, QString(indent + QStringLiteral("  ") + LineBreak + bullet + indent),
                     QString(bullet + indent));
    if (ContainsText(text, indent)) {
        if (!end.paragraphs) {
            ReplaceEvery(text, QString(LineBreak + indent), sep);
            if (end.listOpen) {
                if (text.startsWith(bullet))
                    ReplaceEvery(text, QString(bullet + indent), QString(LineBreak + sep));
                ReplaceEvery(text, QString(LineBreak + bullet + indent), QString(LineBreak + sep));
            }
        } else if (end.listOpen) {
            if (text.startsWith(bullet))
                ReplaceEvery(text, QString(bullet + indent), LineBreak);
            ReplaceEvery(text, QString(LineBreak + bullet + indent), LineBreak);
        }
    }
    // Placeholders nothing filled, then the punctuation they leave.
    SweepPlaceholders(text);
    const QString semicolon = end.semicolon;
    const QString nbspSemicolon = QString(NoBreakSpace) + u';';
    const std::pair<QString, QString> punctuation[] = {
        {QStringLiteral(": ."), QStringLiteral(".")},
        {QStringLiteral(": ;"), semicolon},
        {QStringLiteral(",."), QStringLiteral(".")},
        {QStringLiteral(",,"), QStringLiteral(",")},
        {QStringLiteral(" ,"), QStringLiteral(",")},
        {QStringLiteral(",."), QStringLiteral(".")},
        {QStringLiteral(", ."), QStringLiteral(".")},
        {QStringLiteral(".;"), semicolon},
        {QStringLiteral(",;"), semicolon},
        {QStringLiteral(",,"), QStringLiteral(",")},
        {QStringLiteral(", ;"), semicolon},
        {QStringLiteral(",") + nbspSemicolon, nbspSemicolon},
    };
    for (const auto& [what, with] : punctuation)
        ReplaceEvery(text, what, with);
    CollapseSpacesKeepingStops(text);
    if (text.endsWith(QStringLiteral("..")) && !text.endsWith(QStringLiteral("...")))
        text.chop(1);
    ReplaceEvery(text, QStringLiteral(" ."), QStringLiteral("."));

    const QString& lang = end.language;
    if (lang == u"Spanish" || lang == u"Catalan" || lang == u"Italian" ||
        lang == u"Portuguese (Europe)" || lang == u"Portuguese (Brazil)")
        CapitaliseSentenceStarts(text);
    ResolveSeparators(text, end, leadingBreakRemoved);
    if (lang == u"Dutch")
        DutchWordOrder(text);
    if (end.genderString)
        text = end.genderString(text, end.sex);

    if (end.html) {
        if (text.endsWith(LineBreak + u'-'))
            text.chop(3);
        else if (text.endsWith(LineBreak + QStringLiteral("- ")))
            text.chop(4);
    } else {
        ReplaceEvery(text, QString(indent + u' ' + indent), QString(indent + indent));
    }
    if (end.bullets || end.paragraphs) {
        ReplaceEvery(text, QString(LineBreak + bullet),
                     QString(QStringLiteral(".") + LineBreak + bullet));
        ReplaceEvery(text, QStringLiteral(",."), QStringLiteral("."));
        ReplaceEvery(text, QStringLiteral(".."), QStringLiteral("."));
        ReplaceEvery(text, QStringLiteral(":.\r"), QStringLiteral(":\r"));
        if (text.startsWith(u'.'))
            text.remove(0, 1);
    } else {
        ReplaceEvery(text, QString(LineBreak + QStringLiteral("  ")), LineBreak);
    }
    // Blanks before a line break are never seen.
    while (ContainsText(text, QString(QStringLiteral(" ") + LineBreak)))
        ReplaceEvery(text, QString(QStringLiteral(" ") + LineBreak), LineBreak);
    TrimLeadingSpaces(text);
    TrimTrailingSpaces(text);
    if (text.isEmpty())
        return {};
    return QStringLiteral("  ") + text;
}

} // namespace rw
