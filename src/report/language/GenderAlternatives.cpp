#include "report/language/GenderAlternatives.h"

#include "core/Strings.h"
#include "report/language/LanguageRules.h"

#include <cstdint>

namespace rw {
namespace {

// text with each alternative replaced by what written() makes of it (the text between the
// braces); a "{¬" with no "}" after it is written as a plain "{" and the rest of the text.
template <typename Written> QString ResolveAlternatives(QStringView text, Written written)
{
    qsizetype open = FindText(text, GenderOpen);
    if (open < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    out += text.first(open);
    while (open >= 0) {
        const qsizetype start = open + GenderOpen.size();
        const qsizetype next = FindText(text, GenderOpen, start);
        const QStringView piece = text.sliced(start, (next < 0 ? text.size() : next) - start);
        const qsizetype close = piece.indexOf(u'}');
        if (close < 0) {
            out += u'{';
            out += piece;
        } else {
            written(out, piece.first(close));
            out += piece.sliced(close + 1);
        }
        open = next;
    }
    return out;
}

} // namespace

QString GenderString(QStringView text, QStringView sex)
{
    const bool female = sex == u"F";
    return ResolveAlternatives(text, [female](QString& out, QStringView alternative) {
        const qsizetype slash = alternative.indexOf(u'/');
        if (slash >= 0)
            out += female ? alternative.sliced(slash + 1) : alternative.first(slash);
        else if (female)
            out += alternative;
    });
}

namespace {

// Which alternatives a language gives both forms of for a person of unknown sex.
enum class UnknownSexForms : std::uint8_t {
    ManOnly,         // the man's form of each
    FeminineEndings, // a feminine ending alone, in brackets ("est né(e)")
    WordEndings,     // a pair of endings inside a word ("sepultado/a"), not a word of its own
    All,             // every alternative ("urodził(a) się", "rozwiódł/rozwiodła się")
};

UnknownSexForms UnknownSexFormsOf(const LanguageRules& rules)
{
    if (rules.feminineEndingInBrackets())
        return UnknownSexForms::FeminineEndings;
    if (rules.participleEndingsSlashed())
        return UnknownSexForms::WordEndings;
    return rules.bothFormsForUnknownSex() ? UnknownSexForms::All : UnknownSexForms::ManOnly;
}

} // namespace

QString GenderStringFor(const LanguageRules& rules, QStringView text, QStringView sex)
{
    if (sex == u"M" || sex == u"F")
        return GenderString(text, sex);
    const UnknownSexForms forms = UnknownSexFormsOf(rules);
    return ResolveAlternatives(text, [forms](QString& out, QStringView alternative) {
        const qsizetype slash = alternative.indexOf(u'/');
        const QStringView male = slash >= 0 ? alternative.first(slash) : QStringView();
        const QStringView female = slash >= 0 ? alternative.sliced(slash + 1) : alternative;
        const bool wordEnding = !male.isEmpty() && male.size() < 4 && female.size() < 5 &&
                                !alternative.contains(u' ') && !out.isEmpty() &&
                                out.back().isLetter();
        const bool both = forms == UnknownSexForms::All ||
                          (forms == UnknownSexForms::FeminineEndings && slash < 0) ||
                          (forms == UnknownSexForms::WordEndings && wordEnding);
        if (!both) {
            out += male;
        } else if (male.isEmpty()) {
            out += u'(';
            out += female;
            out += u')';
        } else {
            out += male;
            out += u'/';
            out += female;
        }
    });
}

namespace {

QString Joined(std::initializer_list<QStringView> parts)
{
    QString out;
    for (QStringView part : parts)
        out += part;
    return out;
}

// The word without the marks that close it ("germain," is "germain" and ",").
qsizetype LetterEnd(QStringView word)
{
    qsizetype end = word.size();
    while (end > 0 && !word.at(end - 1).isLetter())
        --end;
    return end;
}

QString BothWords(const LanguageRules& rules, QStringView male, QStringView female,
                  const std::vector<NeutralWord>& neutral)
{
    if (male == female)
        return male.toString();
    const qsizetype maleEnd = LetterEnd(male), femaleEnd = LetterEnd(female);
    const QStringView tail = male.sliced(maleEnd);
    if (tail != female.sliced(femaleEnd))
        return Joined({male, u"/", female});
    const QStringView m = male.first(maleEnd), f = female.first(femaleEnd);
    for (const NeutralWord& word : neutral) {
        if (m.compare(word.male, Qt::CaseInsensitive) == 0 &&
            f.compare(word.female, Qt::CaseInsensitive) == 0) {
            QString either = word.either;
            if (!either.isEmpty() && !m.isEmpty())
                either[0] =
                    m.front().isUpper() ? either.front().toUpper() : either.front().toLower();
            return Joined({either, tail});
        }
    }
    if (rules.kinFormsWrittenWhole())
        return Joined({m, u"/", f, tail});
    qsizetype common = 0;
    while (common < m.size() && common < f.size() && m.at(common) == f.at(common))
        ++common;
    // Both endings show: "irmão/ã", never "irmão/".
    if (common == f.size() && common > 0)
        --common;
    const QStringView maleEnding = m.sliced(common), femaleEnding = f.sliced(common);
    if (common >= 2 && maleEnding.isEmpty() && rules.feminineEndingInBrackets())
        return Joined({m, u"(", femaleEnding, u")", tail});
    if (common >= 2 && maleEnding.size() <= 2 && femaleEnding.size() <= 3)
        return Joined({m, u"/", femaleEnding, tail});
    // The second word of the pair goes on in the case of the first's rest: "Fratello/sorella".
    QString second = f.toString();
    if (!second.isEmpty() && m.size() > 1 && m.at(1).isLower())
        second[0] = second.front().toLower();
    return Joined({m, u"/", second, tail});
}

// The run of words from the first that differs to the last, the man's and the woman's, between
// the words the two share: "18-facher Urgroßonkel/18-fache Urgroßtante 2. Grades".
QString BothRunsOfWords(const QList<QStringView>& male, const QList<QStringView>& female)
{
    qsizetype first = 0, last = male.size() - 1;
    while (male[first] == female[first])
        ++first;
    while (male[last] == female[last])
        --last;
    const auto joined = [](const QList<QStringView>& words, qsizetype from, qsizetype to) {
        QStringList run;
        for (qsizetype i = from; i < to; ++i)
            run << words[i].toString();
        return run.join(u' ');
    };
    QStringList parts;
    if (first > 0)
        parts << joined(male, 0, first);
    parts << joined(male, first, last + 1) + u'/' + joined(female, first, last + 1);
    if (last + 1 < male.size())
        parts << joined(male, last + 1, male.size());
    return parts.join(u' ');
}

} // namespace

QString BothForms(const LanguageRules& rules, QStringView male, QStringView female,
                  const std::vector<NeutralWord>& neutral)
{
    if (male == female)
        return male.toString();
    const QList<QStringView> maleWords = male.split(u' ');
    const QList<QStringView> femaleWords = female.split(u' ');
    if (maleWords.size() != femaleWords.size())
        return Joined({male, u"/", female});
    // Past two words that differ, the pair reads better whole than slashed word by word: "tío
    // 19.º abuelo segundo/tía 19.ª abuela segunda", not "tío/a 19.º/ª abuelo/a segundo/a".
    qsizetype differing = 0;
    for (qsizetype i = 0; i < maleWords.size(); ++i)
        differing += maleWords[i] != femaleWords[i];
    if (differing > 2)
        return Joined({male, u"/", female});
    if (differing > 1 && rules.kinFormsWrittenWhole())
        return BothRunsOfWords(maleWords, femaleWords);
    QStringList words;
    words.reserve(maleWords.size());
    for (qsizetype i = 0; i < maleWords.size(); ++i)
        words << BothWords(rules, maleWords[i], femaleWords[i], neutral);
    return words.join(u' ');
}

} // namespace rw
