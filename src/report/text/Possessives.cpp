#include "report/text/Possessives.h"

#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"
#include "report/text/EventCleanup.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QStringList>

#include <algorithm>

namespace rw {

using namespace Qt::StringLiterals;

bool IsVowel(QStringView text)
{
    return !text.isEmpty() && rw::IsVowel(text.at(0));
}

namespace {

// One pass over the table: the first row whose marked word occurs is applied everywhere.
bool ApplyFirstPossessive(QString& text, const ReportPhrases& phrases)
{
    for (const LangPossessive& row : phrases.tables().possessives) {
        if (row.markedWord.isEmpty())
            continue;
        if (ContainsText(text, row.markedWord)) {
            ReplaceEvery(text, row.markedWord, row.form);
            return true;
        }
        const QString lowerWord = phrases.DataLCase(row.markedWord);
        if (ContainsText(text, lowerWord)) {
            ReplaceEvery(text, lowerWord, phrases.DataLCase(row.form));
            return true;
        }
    }
    return false;
}

// A name between two BulletMark characters at the start of the next part moves to the end of
// this one, so that it stays with the word it names.
void KeepNamesWithTheirWords(QStringList& parts)
{
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        QString& next = parts[i + 1];
        if (!next.startsWith(BulletMarker))
            continue;
        const qsizetype close = next.indexOf(BulletMarker, 1);
        if (close < 0)
            continue;
        parts[i] += next.left(close + 1);
        next.remove(0, close + 1);
    }
}

} // namespace

// The part as it follows the word before it: "of part " (or "de l'part " in French before a
// vowel), with the first matching substitution of the language applied.
QString LinkedPart(QString part, const SentenceContext& context)
{
    // A cousin's degree word ends in a blank ("primo hermano "): the particle follows one blank.
    TrimTrailingSpaces(part);
    const QString& particle = context.phrase(Phrase::REVERSE_POSSESSIVE_DEFAULT);
    // The elided article is the whole particle: "de l'arrière-petit-fils", never "du l'".
    if (context.isFrench() && IsVowel(part))
        return QStringLiteral("de l'") + part + u' ';
    // The substitution of the head word, the first of the part ("sobrino" of "sobrino nieto
    // segundo", "bisnieta" of "bisnieta de una prima tercera", "cousin" of "cousin, à 3
    // générations"); a part whose head no row names takes the first row found in it. The
    // particle changed is the part's own, at its start, not a "de" within it.
    qsizetype headEnd = 0;
    while (headEnd < part.size() && part.at(headEnd) != u' ' && part.at(headEnd) != u',')
        ++headEnd;
    const auto apply = [&](qsizetype to) -> QString {
        for (const LangSubstitution& row : context.phrases().tables().substitutions) {
            if (row.word.isEmpty())
                continue;
            QString area = part.left(to) + u' ';
            bool found = false;
            for (const QChar end : {u' ', u','}) {
                const QString word = row.word + end;
                if (ContainsText(area, word)) {
                    ReplaceEvery(area, word, QString(row.form + end));
                    found = true;
                }
            }
            if (found)
                return row.particle + area.chopped(1) + part.mid(to) + u' ';
        }
        return {};
    };
    if (QString linked = apply(headEnd); !linked.isEmpty())
        return linked;
    if (QString linked = apply(part.size()); !linked.isEmpty())
        return linked;
    return particle + u' ' + part + u' ';
}

QString SubCzechSlovakPoss(const QString& text, const ReportPhrases& phrases)
{
    QString out = text;
    while (out.contains(PossessiveMark)) {
        if (!ApplyFirstPossessive(out, phrases)) {
            out.replace(PossessiveMark, QStringLiteral(" --"));
            break;
        }
    }
    return out;
}

namespace {

// The marked words of a chain, trimmed, each without the qualifier after its comma, which
// gathers in qualifier.
QStringList ChainParts(const QString& text, QString& qualifier)
{
    QStringList parts = text.split(PossessiveMark);
    for (QString& part : parts) {
        part = part.trimmed();
        if (const qsizetype comma = part.indexOf(u','); comma >= 0) {
            qualifier += part.mid(comma);
            part.truncate(comma);
        }
    }
    return parts;
}

} // namespace

QString CzechSlovakPossessiveChain(const QString& text, const ReportPhrases& phrases)
{
    QString qualifier;
    QStringList parts = ChainParts(text, qualifier);
    const bool slovak = phrases.rules().is(Grammar::Slovak);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parts[i] = CzechSlovakGenitive(parts[i], slovak, false);
    std::reverse(parts.begin(), parts.end());
    parts.removeAll(QString());
    return parts.join(u' ') + qualifier;
}

ChainOfGenitives SplitCzechSlovakChain(QString& text, const ReportPhrases& phrases)
{
    ChainOfGenitives chain;
    QStringList parts = ChainParts(text, chain.qualifier);
    parts.removeAll(QString());
    if (parts.size() < 2) {
        text = parts.value(0);
        return chain;
    }
    const bool slovak = phrases.rules().is(Grammar::Slovak);
    text = parts.last();
    for (qsizetype i = parts.size() - 2; i >= 1; --i)
        chain.between += u' ' + CzechSlovakGenitive(parts[i], slovak, false);
    chain.nearest = u' ' + CzechSlovakGenitive(parts.front(), slovak, false);
    chain.nearestFemale = CzechSlovakPhraseIsFeminine(parts.front(), slovak);
    return chain;
}

QString CzechSlovakOwnerInGenitive(bool rootFemale, bool relativeFemale, bool slovak)
{
    if (slovak)
        return rootFemale ? (relativeFemale ? u"inej"_s : u"inho"_s)
                          : (relativeFemale ? u"ovej"_s : u"ovho"_s);
    return rootFemale ? (relativeFemale ? u"iny"_s : u"ina"_s)
                      : (relativeFemale ? u"ovy"_s : u"ova"_s);
}

// Each word the table declines: the noun and the adjectives that agree with it ("córki
// adoptowanej", "brata przyrodniego", "przybranego dziadka"). A word the table does not know, a
// count or a genitive already ("wnuczki rodzeństwa", "kuzyna 3. stopnia"), stays. Both forms of
// a word decline each: "kuzyna/kuzynki".
QString PolishGenitive(const QString& part, const ReportPhrases& phrases)
{
    QStringList words = part.split(u' ');
    for (QString& word : words) {
        QStringList forms = word.split(u'/');
        for (QString& form : forms) {
            QString genitive = form + PossessiveMark;
            if (ApplyFirstPossessive(genitive, phrases))
                form = genitive;
        }
        word = forms.join(u'/');
    }
    return words.join(u' ');
}

QString WestSlavicPartnerOfRelative(const ReportPhrases& phrases, const QString& lead,
                                    const QString& partner, const QString& relation,
                                    QStringView partnerSex)
{
    const LanguageRules& rules = phrases.rules();
    const bool female = partnerSex == u"F";
    const bool indirect = relation == phrases.text(Phrase::REL_INDIRECT);
    QString before = lead, name = partner, relative;
    if (rules.is(Grammar::Polish)) {
        const QString carrier = u' ' + NameCarrier(phrases, CarrierCase::Genitive);
        if ((female || partnerSex == u"M") && carrier.size() > 1 && before.endsWith(carrier)) {
            before.chop(carrier.size());
            name = PolishNameInCase(phrases, partner, female, PolishCase::Genitive);
        }
        // A relative of no kinship word is a distant relative ("swojej dalekiej krewnej"); a
        // cousin's removal keeps its case, in brackets ("swojego kuzyna (różnica jednego
        // pokolenia)").
        const qsizetype comma = relation.indexOf(QStringLiteral(", "));
        const QString kin = comma < 0 ? relation : relation.left(comma);
        const QString distant =
            indirect ? WestSlavicDistantRelative(phrases, WordCase::Genitive, female) : QString();
        relative = WestSlavicOwnPossessive(phrases, WordCase::Genitive, female) + u' ' +
                   (distant.isEmpty() ? PolishGenitive(kin, phrases) : distant);
        if (comma >= 0)
            relative += QStringLiteral(" (") + relation.mid(comma + 2) + u')';
    } else {
        const bool slovak = rules.is(Grammar::Slovak);
        const QString word = WestSlavicRelativeWord(phrases, relation, female);
        const bool feminine = CzechSlovakPhraseIsFeminine(word, slovak) || (indirect && female);
        relative = WestSlavicOwnPossessive(phrases, WordCase::Genitive, feminine) + u' ' +
                   CzechSlovakGenitive(word, slovak, female);
    }
    return before + u' ' + name + QStringLiteral(", ") + relative;
}

QString PolishPossessiveChain(const QString& text, const ReportPhrases& phrases)
{
    QString qualifier;
    QStringList parts = ChainParts(text, qualifier);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        parts[i] = PolishGenitive(parts[i], phrases);
    std::reverse(parts.begin(), parts.end());
    parts.removeAll(QString());
    return parts.join(u' ') + qualifier;
}

QString ReversePossessive(const QString& text, const SentenceContext& context)
{
    const bool withNames = context.options().IndexDetailBoxes[8] == 1;
    QStringList parts = text.split(QStringLiteral("'s "));
    if (withNames && text.contains(BulletMarker))
        KeepNamesWithTheirWords(parts);

    QString result;
    bool taken = false;
    bool lastHadComma = false;
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QString& part = parts[i];
        if (part.trimmed().isEmpty())
            continue;
        if (!taken) {
            result = part;
            taken = true;
            lastHadComma = part.contains(u',');
            continue;
        }
        if (lastHadComma)
            result += u',';
        const QString linked = LinkedPart(part, context);
        result += u' ';
        result += linked.chopped(1);
        lastHadComma = linked.contains(u',');
    }
    if (lastHadComma)
        result += u',';
    if (withNames) {
        while (ContainsText(result, QStringLiteral("  ")))
            ReplaceEvery(result, QStringLiteral("  "), QStringLiteral(" "));
        qsizetype lead = 0;
        while (lead < result.size() && result.at(lead) == u' ')
            ++lead;
        result.remove(0, lead);
    }
    return result;
}

} // namespace rw
