#include "report/text/EventCleanup.h"

#include "core/ReportMarks.h"
#include "report/language/LanguageRules.h"
#include "report/text/TextRoutines.h"

#include <QChar>
#include <QRegularExpression>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The fixed marker sequences of the finishing pass.
const QString BlanksBeforeBreak = QStringLiteral("  ") + LineBreak;
const QString BreakBeforeList =
    IndentMark + QStringLiteral("  ") + LineBreak + BulletMarker + IndentMark;
const QString BulletIndent = BulletMarker + IndentMark;
const QString BreakIndent = LineBreak + IndentMark;
const QString BreakBulletIndent = LineBreak + BulletMarker + IndentMark;
const QString BreakSeparator = LineBreak + SentenceSeparator;
const QString IndentBlankIndent = IndentMark + u' ' + IndentMark;
const QString IndentIndent = IndentMark + IndentMark;
const QString BreakBullet = LineBreak + BulletMarker;
const QString StopBreakBullet = u'.' + LineBreak + BulletMarker;
const QString BreakBlanks = LineBreak + QStringLiteral("  ");
const QString BlankBreak = u' ' + LineBreak;

// The clean-up of the punctuation that empty parts leave, in the order it is applied; the
// semicolons are the language's.
struct PunctuationFix {
    QStringView what;
    QStringView with;
    bool semicolon = false;
};
constexpr PunctuationFix PunctuationFixes[] = {
    {u": .", u"."},    {u": ;", {}, true}, {u",.", u"."},      {u",,", u","},
    {u" ,", u","},     {u",.", u"."},      {u", .", u"."},     {u".;", {}, true},
    {u",;", {}, true}, {u",,", u","},      {u", ;", {}, true}, {u",\u00A0;", u"\u00A0;"},
};

// Whether one of the PunctuationFixes stands around the comma, colon or semicolon at i (each
// fix holds one): those that begin there, and " ," and ".;" that end there.
bool FixAround(QStringView text, qsizetype i)
{
    const qsizetype size = text.size();
    const char16_t before = i > 0 ? text[i - 1].unicode() : u'\0';
    const char16_t next = i + 1 < size ? text[i + 1].unicode() : u'\0';
    const char16_t third = i + 2 < size ? text[i + 2].unicode() : u'\0';
    switch (text[i].unicode()) {
    case u',':
        return next == u'.' || next == u',' || next == u';' ||
               (next == u' ' && (third == u'.' || third == u';')) ||
               (next == 0xA0 && third == u';') || before == u' ';
    case u':':
        return next == u' ' && (third == u'.' || third == u';');
    default: // ';'
        return before == u'.';
    }
}

bool IsFixMark(char16_t c)
{
    return c == u',' || c == u':' || c == u';';
}

// True when text holds one of the PunctuationFixes. Without one, none of the fixes changes
// anything, and none can be made to appear by another. Every event sentence is asked, and most
// hold none: the text is read eight characters a step for the commas, colons and semicolons,
// and only around those is it looked at closely.
bool MayNeedPunctuationFix(QStringView text)
{
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi16(short(u','));
    const __m128i colon = _mm_set1_epi16(short(u':'));
    const __m128i semicolon = _mm_set1_epi16(short(u';'));
    for (; size - i >= 8; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i marks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(block, comma), _mm_cmpeq_epi16(block, colon)),
                         _mm_cmpeq_epi16(block, semicolon));
        // (two bits a character)
        for (unsigned mask = unsigned(_mm_movemask_epi8(marks)); mask != 0; mask &= mask - 1) {
            const int at = std::countr_zero(mask);
            if (at % 2 == 0 && FixAround(text, i + at / 2))
                return true;
        }
    }
#endif
    for (; i < size; ++i)
        if (IsFixMark(chars[i]) && FixAround(text, i))
            return true;
    return false;
}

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

// Brazilian Portuguese puts its "se" before the verb after a subject ("John se formou"), but a
// sentence the pronoun leaves without one opens with the verb: "Formou-se.", never "Se
// formou.".
void BrazilianEnclisisAtSentenceStart(QString& text)
{
    const QString separator = QRegularExpression::escape(SentenceSeparator.toString());
    static const QString verb = QStringLiteral("(\\p{Ll}+)(?![\\p{L}{])");
    const QRegularExpression opening(QStringLiteral("(^ *|%1 *)Se %2").arg(separator, verb));
    for (QRegularExpressionMatch m = opening.match(text); m.hasMatch();
         m = opening.match(text, m.capturedStart() + 1)) {
        QString moved = m.captured(2);
        moved[0] = moved[0].toUpper();
        text.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(1) + moved + QStringLiteral("-se"));
    }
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

// The Finnish passive takes the pronoun as its object: "Hänet haudattiin", never "Hän
// haudattiin"; a passive joined to another verb of the person names it again ("ei ole enää
// elossa, ja hänet saatettiin hautaan").
void FinnishPassiveObject(QString& text)
{
    if (!ContainsText(text, u"ttiin"))
        return;
    static const QRegularExpression subject(QStringLiteral("\\b([Hh])än (?=\\w+ttiin\\b)"));
    static const QRegularExpression joined(QStringLiteral(", ja (?=\\w+ttiin\\b)"));
    text.replace(subject, QStringLiteral("\\1änet "));
    text.replace(joined, QStringLiteral(", ja hänet "));
}

// Czech, Slovak and Polish leave out the subject pronoun the verb's ending already gives:
// "Zemřel 5. května 1910", "Od roku 1870, w wieku 20 lat, pracował jako rolnik", ", a bydlel",
// never "On zemřel", "on pracował". A sentence then opens with its verb, and a reflexive "se",
// "sa", "się", which cannot open one, follows it ("Vystěhovala se.", "Roku 1880 se
// vystěhoval").
// A verb with a capital; a verb that opens with its gender alternatives capitalises each
// ("{¬Przyjął/Przyjęła}"), one that ends in them keeps their letters ("Vystěhoval{¬/a}").
QString CapitalisedVerb(QString verb)
{
    const bool alternatives = verb.startsWith(u'{');
    for (qsizetype i = 0; i < verb.size() && verb[i] != u'}'; ++i) {
        const bool wordStart =
            i == 0 || (alternatives &&
                       (verb[i - 1] == u'{' || verb[i - 1] == u'\u00AC' || verb[i - 1] == u'/'));
        if (verb[i].isLetter() && wordStart)
            verb[i] = verb[i].toUpper();
        if (!alternatives && i > 0)
            break;
    }
    return verb;
}

void WestSlavicDropSubject(QString& text, const QString& heSheLower)
{
    if (heSheLower.isEmpty() || !text.contains(heSheLower, Qt::CaseInsensitive))
        return;
    const QString pronoun = QRegularExpression::escape(heSheLower.mid(1));
    const QString first = QRegularExpression::escape(heSheLower.left(1));
    const QString upperFirst = QRegularExpression::escape(heSheLower.left(1).toUpper());
    const QString separator = QRegularExpression::escape(SentenceSeparator.toString());
    // The verb, a gender alternative of it among them ("{přijal/přijala}").
    const QString verb = QStringLiteral("((?:\\p{Ll}|\\{)[\\p{L}{}/\u00AC]*)");
    const QString reflexive = QStringLiteral("(?:(se|sa|si\u0119) )?");
    const QRegularExpression leading(
        QStringLiteral("(^|%1 *)%2%3 %4%5").arg(separator, upperFirst, pronoun, reflexive, verb));
    for (QRegularExpressionMatch m = leading.match(text); m.hasMatch();
         m = leading.match(text, m.capturedStart() + 1)) {
        const QString clitic = m.captured(2).isEmpty() ? QString() : u' ' + m.captured(2);
        text.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(1) + CapitalisedVerb(m.captured(3)) + clitic);
    }
    // After a clause of date and age, with or without its comma ("ve věku 23 let"), and after
    // "and".
    const QRegularExpression afterClause(
        QStringLiteral("(,|\\d(?: \\p{L}+)?| a| i) %1%2 (?=\\p{Ll}|\\{)").arg(first, pronoun));
    text.replace(afterClause, QStringLiteral("\\1 "));
}

// Czech, Slovak and Polish set no comma before the "and" that joins two verbs of one sentence
// ("pracoval jako farmer a bydlel v místě", "został skremowany ... i spoczął").
void WestSlavicAndWithoutComma(QString& text)
{
    static const QRegularExpression joined(QStringLiteral(", (a|i) (?=\\p{Ll}|\\{)"));
    text.replace(joined, QStringLiteral(" \\1 "));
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

void MendEmptyPartPunctuation(QString& text, QStringView semicolon)
{
    if (!MayNeedPunctuationFix(text))
        return;
    for (const PunctuationFix& fix : PunctuationFixes)
        ReplaceEvery(text, fix.what, fix.semicolon ? semicolon : fix.with);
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

void MergeDoubledStops(QString& text)
{
    for (qsizetype at = text.indexOf(QStringLiteral("..")); at >= 0;
         at = text.indexOf(QStringLiteral(".."), at + 1)) {
        qsizetype end = at + 2;
        while (end < text.size() && text[end] == u'.')
            ++end;
        const bool run = (at > 0 && text[at - 1] == u'.') || end > at + 2;
        if (!run)
            text.remove(at, 1);
        else
            at = end - 1;
    }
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
    if (ContainsText(text, BlanksBeforeBreak))
        ReplaceEvery(text, BreakBeforeList, BulletIndent);
    if (ContainsText(text, IndentMark)) {
        if (!end.paragraphs) {
            ReplaceEvery(text, BreakIndent, SentenceSeparator);
            if (end.listOpen) {
                if (text.startsWith(BulletMarker))
                    ReplaceEvery(text, BulletIndent, BreakSeparator);
                ReplaceEvery(text, BreakBulletIndent, BreakSeparator);
            }
        } else if (end.listOpen) {
            if (text.startsWith(BulletMarker))
                ReplaceEvery(text, BulletIndent, LineBreak);
            ReplaceEvery(text, BreakBulletIndent, LineBreak);
        }
    }
    // Placeholders nothing filled, then the punctuation they leave.
    SweepPlaceholders(text);
    MendEmptyPartPunctuation(text, end.semicolon);
    CollapseSpacesKeepingStops(text);
    ReplaceEvery(text, QStringLiteral(" ."), QStringLiteral("."));
    MergeDoubledStops(text);

    const LanguageRules& rules = LanguageRulesFor(end.language);
    if (rules.westSlavic()) {
        WestSlavicDropSubject(text, end.heSheLower);
        WestSlavicAndWithoutComma(text);
    }
    if (rules.capitalSentenceStarts())
        CapitaliseSentenceStarts(text);
    if (rules.encliticAtSentenceStart)
        BrazilianEnclisisAtSentenceStart(text);
    ResolveSeparators(text, end, leadingBreakRemoved);
    if (rules.is(Grammar::Dutch))
        DutchWordOrder(text);
    else if (rules.is(Grammar::Finnish))
        FinnishPassiveObject(text);
    if (end.genderString)
        text = end.genderString(text, end.sex);

    if (end.html) {
        if (text.endsWith(LineBreak + u'-'))
            text.chop(3);
        else if (text.endsWith(LineBreak + QStringLiteral("- ")))
            text.chop(4);
    } else {
        ReplaceEvery(text, IndentBlankIndent, IndentIndent);
    }
    if (end.bullets || end.paragraphs) {
        ReplaceEvery(text, BreakBullet, StopBreakBullet);
        ReplaceEvery(text, u",.", u".");
        MergeDoubledStops(text);
        ReplaceEvery(text, u":.\r", u":\r");
        if (text.startsWith(u'.'))
            text.remove(0, 1);
    } else {
        ReplaceEvery(text, BreakBlanks, LineBreak);
    }
    // Blanks before a line break are never seen.
    while (ContainsText(text, BlankBreak))
        ReplaceEvery(text, BlankBreak, LineBreak);
    TrimLeadingSpaces(text);
    TrimTrailingSpaces(text);
    if (text.isEmpty())
        return {};
    return QStringLiteral("  ") + text;
}

} // namespace rw
