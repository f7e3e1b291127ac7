#include "report/language/TitleArticles.h"

#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace rw {

namespace {

enum class Sex : std::uint8_t { Unknown, Male, Female };

// A Romance language's articles and the prepositions that join them: "di" + "il" is "del".
struct Contraction {
    QStringView preposition, masculine, feminine;
};

struct RomanceArticles {
    Grammar grammar;
    QStringView masculine, feminine;
    Contraction contractions[5]; // the unused ones empty
};

const RomanceArticles* RomanceArticlesOf(Grammar grammar)
{
    static const RomanceArticles table[] = {
        {Grammar::Italian,
         u"il",
         u"la",
         {{u"di", u"del", u"della"},
          {u"a", u"al", u"alla"},
          {u"da", u"dal", u"dalla"},
          {u"in", u"nel", u"nella"},
          {u"su", u"sul", u"sulla"}}},
        {Grammar::Spanish, u"el", u"la", {{u"de", u"del", u"de la"}, {u"a", u"al", u"a la"}}},
        {Grammar::Catalan,
         u"el",
         u"la",
         {{u"de", u"del", u"de la"}, {u"a", u"al", u"a la"}, {u"per", u"pel", u"per la"}}},
        {Grammar::Portuguese,
         u"o",
         u"a",
         {{u"de", u"do", u"da"},
          {u"em", u"no", u"na"},
          {u"a", u"ao", u"\u00E0"},
          {u"por", u"pelo", u"pela"}}},
    };
    const auto found = std::find_if(std::begin(table), std::end(table),
                                    [&](const RomanceArticles& a) { return a.grammar == grammar; });
    return found == std::end(table) ? nullptr : found;
}

// The West Slavic cases a carrier word asks of the name after it.
enum class SlavicCase : std::uint8_t { None, Genitive, Dative, Accusative, Instrumental };

SlavicCase CaseOfCarrier(const ReportPhrases& phrases, QStringView word)
{
    static constexpr std::pair<CarrierCase, SlavicCase> cases[] = {
        {CarrierCase::Genitive, SlavicCase::Genitive},
        {CarrierCase::Dative, SlavicCase::Dative},
        {CarrierCase::Accusative, SlavicCase::Accusative},
        {CarrierCase::Instrumental, SlavicCase::Instrumental},
    };
    for (const auto& [carrierCase, asked] : cases) {
        const QString carrier = NameCarrier(phrases, carrierCase);
        if (!carrier.isEmpty() && word.compare(carrier, Qt::CaseInsensitive) == 0)
            return asked;
    }
    return SlavicCase::None;
}

// Czech and Slovak: the title "Pan", "Pán" in a case, the language file's ("pana", "pánovi"),
// and the endings a surname takes in it after a hard consonant ("Hillem") and after a soft one
// or a sibilant ("Goetzem").
struct SlavicForms {
    QString title;
    QStringView hardEnding, softEnding;
};

SlavicForms CzechOrSlovakForms(const ReportPhrases& phrases, SlavicCase asked)
{
    const bool slovak = phrases.rules().is(Grammar::Slovak);
    QStringView hard, soft;
    switch (asked) {
    case SlavicCase::Genitive:
    case SlavicCase::Accusative:
        hard = u"a";
        soft = slovak ? u"a" : u"e";
        break;
    case SlavicCase::Dative:
        hard = soft = u"ovi";
        break;
    case SlavicCase::Instrumental:
        hard = soft = slovak ? u"om" : u"em";
        break;
    case SlavicCase::None:
        return {};
    }
    // The cases in the order of SlavicCase, after its None.
    const QString title =
        phrases.text(Phrase::UNK_MR_CASES).split(u'/').value(qsizetype(asked) - 1).trimmed();
    return {title.isEmpty() ? phrases.text(Phrase::UNK_MR) : title, hard, soft};
}

// How a foreign surname declines as a masculine noun: after a hard consonant ("Hill", "Black",
// "Father") as "pán" does; after a sibilant or "j" ("Goetz", "Jones", "Marx") as Czech "muž"
// does ("Goetze", "Goetzem"), Slovak keeping the hard endings ("Goetza", "Goetzom"). A Latin
// "-us" drops in Czech, which the name cannot show: it stays, as a vowel, a capital, a digit or
// a sign at the end does. Particles joined by "_" stay before the declined word
// ("von_Merenberga").
enum class SurnameStem : std::uint8_t { Undeclined, Hard, Soft };

SurnameStem StemOf(QStringView word, bool slovak)
{
    if (const qsizetype joint = word.lastIndexOf(u'_'); joint >= 0)
        word = word.sliced(joint + 1);
    if (word.size() < 2 ||
        !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter() || c == u'-'; }) ||
        word.back().isUpper())
        return SurnameStem::Undeclined;
    const QChar last = word.back().toLower();
    if (QStringView(u"bdfghklmnprtvw").contains(last))
        return SurnameStem::Hard;
    if (!QStringView(u"jsxz").contains(last))
        return SurnameStem::Undeclined;
    if (slovak)
        return SurnameStem::Hard;
    return word.endsWith(u"us", Qt::CaseInsensitive) ? SurnameStem::Undeclined : SurnameStem::Soft;
}

QString SurnameInCase(const QString& word, const SlavicForms& forms, bool slovak)
{
    switch (StemOf(word, slovak)) {
    case SurnameStem::Hard:
        return word + forms.hardEnding.toString();
    case SurnameStem::Soft:
        return word + forms.softEnding.toString();
    case SurnameStem::Undeclined:
        break;
    }
    return word;
}

// Where a name that begins at `at` ends: at its link's end, or after the title and the words of
// the name that follow it: words in capitals, and particles joined to one ("Pan Hill" in "s
// osobou Pan Hill spřízněna", "Pan von_Merenberg").
qsizetype NameEnd(const QString& text, qsizetype at, bool inLink)
{
    if (inLink) {
        const qsizetype end = text.indexOf(LinkEndMark, at);
        return end < 0 ? text.size() : end;
    }
    const auto wordEnd = [&](qsizetype i) {
        while (i < text.size() &&
               (text[i].isLetterOrNumber() || QStringView(u"-_'").contains(text[i])))
            ++i;
        return i;
    };
    const auto isNameWord = [&](qsizetype i) {
        const QStringView word = QStringView(text).sliced(i, wordEnd(i) - i);
        const qsizetype joint = word.lastIndexOf(u'_');
        return !word.isEmpty() &&
               (word.front().isUpper() ||
                (joint >= 0 && joint + 1 < word.size() && word.at(joint + 1).isUpper()));
    };
    qsizetype end = text.indexOf(u' ', at);
    if (end < 0)
        return text.size();
    while (end + 1 < text.size() && text[end] == u' ' && isNameWord(end + 1))
        end = wordEnd(end + 1);
    return end;
}

// Czech and Slovak: the title and a man's declinable surname words in the case asked.
QString CzechOrSlovakNameInCase(const ReportPhrases& phrases, const QString& name, SlavicCase asked)
{
    const bool slovak = phrases.rules().is(Grammar::Slovak);
    const SlavicForms forms = CzechOrSlovakForms(phrases, asked);
    const qsizetype titleEnd = name.indexOf(u' ');
    QString out = forms.title;
    if (titleEnd < 0)
        return out;
    const QStringList words = name.mid(titleEnd + 1).split(u' ');
    for (const QString& word : words) {
        out += u' ';
        out += SurnameInCase(word, forms, slovak);
    }
    return out;
}

// What stands before a title: the word of the sentence, a sentence's end, or neither.
struct Before {
    qsizetype wordStart = -1; // where the word (or the elision form) begins
    qsizetype wordEnd = -1;   // just after it
    QString word;             // "di", "de" for the elision form
    bool sentenceStart = false;
    // No word, yet inside the sentence: a number ("syntyi vuonna 1847 herra Blackin") or, in
    // a sentence, a comma ("Germany, herra Wiedemannin"). A label's comma (an index row's
    // "Black, Herra") is none.
    bool midSentence = false;
};

Before WhatStandsBefore(const QString& text, qsizetype outer, TextOpening opening)
{
    Before before;
    for (const QString& form : {CatalanOfForm, CatalanCapitalOfForm}) {
        if (QStringView(text).first(outer).endsWith(form)) {
            before.wordStart = outer - form.size();
            before.wordEnd = outer - 1; // the form's own blank stays
            before.word = form == CatalanOfForm ? QStringLiteral("de") : QStringLiteral("De");
            return before;
        }
    }
    qsizetype p = outer - 1;
    while (p >= 0 && (text[p] == u' ' || text[p] == NoBreakSpace))
        --p;
    if (p < 0) {
        before.sentenceStart = opening == TextOpening::Sentence;
        return before;
    }
    const QChar c = text[p];
    if (c.isLetter()) {
        qsizetype start = p;
        while (start > 0 && text[start - 1].isLetter())
            --start;
        before.wordStart = start;
        before.wordEnd = p + 1;
        before.word = text.mid(start, p + 1 - start);
        return before;
    }
    before.midSentence = c.isDigit() || (c == u',' && opening == TextOpening::Sentence);
    // Sentences are set apart by two blanks; a list's number by one.
    const bool stop = (c == u'.' || c == u'!' || c == u'?' || c == NameStopMark) && outer - p > 2;
    before.sentenceStart =
        stop || c == SentenceMark || c == u'\n' || c == u'\r' || c == IndentMark[0];
    return before;
}

QString Capitalised(QStringView word)
{
    return word.isEmpty() ? QString()
                          : word.first(1).toString().toUpper() + word.sliced(1).toString();
}

void SetFirstLetterLower(QString& text, qsizetype at)
{
    if (at < text.size())
        text[at] = text[at].toLower();
}

// The words of a text without link targets, cross-references and brackets.
QStringList VisibleWords(QStringView text)
{
    QString visible;
    int skipping = 0;
    for (const QChar c : text) {
        if (c == LinkStartMark || c == CrossRefOpen || c == u'(')
            ++skipping;
        else if ((c == LinkTextMark || c == CrossRefClose || c == u')') && skipping > 0)
            --skipping;
        else if (skipping == 0)
            visible += c == NoBreakSpace ? QChar(u' ') : c;
    }
    return visible.split(u' ', Qt::SkipEmptyParts);
}

bool IsTitleMark(QChar c)
{
    return c == TitleNameMark || c == WomansTitleMark;
}

// The contraction of "of" where it governs a pair of names, the title's after the language's
// "and": "di" in "Matrimonio di Anna Rossi e <title>", "di <title> Hill e <title>". Nothing where a
// word other than a name or a title stands between them, or a comma. The titles before are read
// as the sentence wrote them, before their own articles join them.
const Contraction* GoverningContraction(const RomanceArticles& articles, QStringView before)
{
    static constexpr QStringView Ands[] = {u"e", u"ed", u"y", u"i"};
    QStringList words = VisibleWords(before.last(std::min<qsizetype>(before.size(), 300)));
    if (words.isEmpty() ||
        std::find(std::begin(Ands), std::end(Ands), QStringView(words.back())) == std::end(Ands))
        return nullptr;
    words.removeLast();
    // A name of a title keeps the small words of its surname: "Sra. de la Cruz y". The title
    // where the word at i is one of them, else -1.
    const auto particleOfTitledName = [&](qsizetype i) -> qsizetype {
        if (i + 1 >= words.size())
            return -1;
        const QString& next = words[i + 1];
        if (next.front().isLower() || IsTitleMark(next.front()))
            return -1;
        for (qsizetype j = i, particles = 0; j >= 0 && particles <= 3; --j, ++particles) {
            if (IsTitleMark(words[j].front()))
                return j;
            if (words[j].size() > 4 || !words[j].front().isLower())
                return -1;
        }
        return -1;
    };
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        QString word = words[i];
        word.removeIf(IsTitleMark);
        if (word.isEmpty())
            continue;
        if (word.front().isUpper()) {
            if (QStringView(u",;:").contains(word.back()))
                return nullptr;
            continue;
        }
        if (const qsizetype title = particleOfTitledName(i); title >= 0) {
            i = title + 1;
            continue;
        }
        // Only "of" governs a pair ("di", "de"): after a place's "a" or "in" the "and" begins a
        // clause of its own.
        const Contraction& of = articles.contractions[0];
        return word == of.preposition || word == of.masculine || word == of.feminine ? &of
                                                                                     : nullptr;
    }
    return nullptr;
}

// The article before a Romance title, joined with its preposition.
void AddRomanceArticle(QString& text, const RomanceArticles& articles, const Before& before,
                       qsizetype outer, bool female, const Contraction* governing)
{
    const QStringView article = female ? articles.feminine : articles.masculine;
    if (governing) {
        const QStringView joined = female ? governing->feminine : governing->masculine;
        text.insert(outer, joined.toString() + u' ');
        return;
    }
    if (!before.word.isEmpty()) {
        for (const Contraction& c : articles.contractions) {
            if (c.preposition.isEmpty() ||
                before.word.compare(c.preposition, Qt::CaseInsensitive) != 0)
                continue;
            const QStringView joined = female ? c.feminine : c.masculine;
            const QString written =
                before.word.front().isUpper() ? Capitalised(joined) : joined.toString();
            text.replace(before.wordStart, before.wordEnd - before.wordStart, written);
            return;
        }
        text.insert(outer, article.toString() + u' ');
        return;
    }
    if (before.sentenceStart)
        text.insert(outer, Capitalised(article) + u' ');
}

// Czech, Slovak and Polish: the carrier before the title dropped, the name in its case.
bool DeclineAfterCarrier(QString& text, const ReportPhrases& phrases, const Before& before,
                         qsizetype outer, qsizetype nameAt, bool inLink, bool female)
{
    const LanguageRules& rules = phrases.rules();
    const SlavicCase asked = CaseOfCarrier(phrases, before.word);
    if (asked == SlavicCase::None)
        return false;
    const qsizetype end = NameEnd(text, nameAt, inLink);
    const QString name = text.mid(nameAt, end - nameAt);
    QString declined;
    if (rules.is(Grammar::Polish)) {
        const PolishCase polish = asked == SlavicCase::Genitive     ? PolishCase::Genitive
                                  : asked == SlavicCase::Accusative ? PolishCase::Accusative
                                                                    : PolishCase::Instrumental;
        declined = PolishNameInCase(phrases, name, female, polish);
    } else if (female) {
        // "Paní", "pani" do not decline; the surname follows the language's rule for women.
        if (!WestSlavicNameStandsUndeclined(name, true))
            return false;
        declined = name;
    } else {
        declined = CzechOrSlovakNameInCase(phrases, name, asked);
    }
    text.replace(nameAt, end - nameAt, declined);
    if (!before.word.front().isUpper())
        SetFirstLetterLower(text, nameAt);
    text.remove(before.wordStart, outer - before.wordStart);
    return true;
}

} // namespace

QString WithoutTitleMarks(QString text)
{
    text.removeIf(IsTitleMark);
    return text;
}

QString JoinedAfterPreposition(const ReportPhrases& phrases, const QString& lead,
                               const QString& next)
{
    const RomanceArticles* romance = RomanceArticlesOf(phrases.rules().grammar);
    if (!romance)
        return lead + u' ' + next;
    for (const Contraction& c : romance->contractions) {
        if (c.preposition.isEmpty() || !lead.endsWith(c.preposition) ||
            (lead.size() > c.preposition.size() &&
             lead.at(lead.size() - c.preposition.size() - 1) != u' '))
            continue;
        const QString before = lead.chopped(c.preposition.size());
        for (const auto& [article, joined] :
             {std::pair{romance->masculine, c.masculine}, std::pair{romance->feminine, c.feminine}})
            if (next.startsWith(article) && next.size() > article.size() &&
                next.at(article.size()) == u' ')
                return before + joined.toString() + next.sliced(article.size());
    }
    return lead + u' ' + next;
}

QString TitledManInGenitive(const ReportPhrases& phrases, const QString& name)
{
    const LanguageRules& rules = phrases.rules();
    const qsizetype mark = name.indexOf(TitleNameMark);
    const QString& title = phrases.text(Phrase::UNK_MR);
    if (mark < 0 || title.isEmpty() || !(rules.is(Grammar::Czech) || rules.is(Grammar::Slovak)))
        return name;
    const qsizetype at = mark + 1;
    const QStringView rest = QStringView(name).sliced(at);
    if (!rest.startsWith(title) || rest.startsWith(phrases.text(Phrase::UNK_MR_MS)))
        return name;
    const bool inLink = mark > 0 && name[mark - 1] == LinkTextMark;
    const qsizetype end = NameEnd(name, at, inLink);
    QString declined =
        CzechOrSlovakNameInCase(phrases, name.mid(at, end - at), SlavicCase::Genitive);
    // The title keeps its capital for TitlesInRunningText, which settles it in the sentence.
    declined.front() = declined.front().toUpper();
    return name.left(at) + declined + name.mid(end);
}

QString TitlesInRunningText(const ReportPhrases& phrases, const QString& text, TextOpening opening)
{
    if (std::none_of(text.begin(), text.end(), IsTitleMark))
        return text;
    const LanguageRules& rules = phrases.rules();
    const RomanceArticles* romance = RomanceArticlesOf(rules.grammar);
    if (!rules.titlesInRunningText())
        return WithoutTitleMarks(text);
    QString out = text;
    // From the last title to the first: each reads the words before it as the sentence wrote
    // them, and changes nothing after its own name.
    for (qsizetype nameAt = out.size() - 1; nameAt >= 0; --nameAt) {
        if (!IsTitleMark(out[nameAt]))
            continue;
        const bool female = out[nameAt] == WomansTitleMark;
        out.remove(nameAt, 1);
        qsizetype titleEnd = out.indexOf(u' ', nameAt);
        for (const QChar stop : {LinkEndMark, CrossRefOpen})
            if (const qsizetype at = out.indexOf(stop, nameAt);
                at >= 0 && (titleEnd < 0 || at < titleEnd))
                titleEnd = at;
        const QString title = out.mid(nameAt, titleEnd < 0 ? -1 : titleEnd - nameAt);
        if (title.toUpper() == title && title.toLower() != title)
            continue; // a heading's name in capitals
        // The title inside a link: what goes before it goes before the link.
        const bool inLink = nameAt > 0 && out[nameAt - 1] == LinkTextMark;
        qsizetype outer = nameAt;
        if (inLink) {
            const qsizetype start = out.lastIndexOf(LinkStartMark, nameAt - 1);
            if (start >= 0)
                outer = start;
        }
        const Before before = WhatStandsBefore(out, outer, opening);
        if (romance) {
            if (rules.is(Grammar::Italian) && (!before.word.isEmpty() || before.sentenceStart))
                SetFirstLetterLower(out, nameAt);
            const Contraction* governing =
                before.word.isEmpty()
                    ? nullptr
                    : GoverningContraction(*romance, QStringView(out).first(before.wordEnd));
            AddRomanceArticle(out, *romance, before, outer, female, governing);
        } else if (rules.titlesInSmallLettersOnly()) {
            if (!before.word.isEmpty() || before.midSentence)
                SetFirstLetterLower(out, nameAt);
        } else if (!before.word.isEmpty() &&
                   !DeclineAfterCarrier(out, phrases, before, outer, nameAt, inLink, female)) {
            SetFirstLetterLower(out, nameAt);
        }
    }
    return out;
}

} // namespace rw
