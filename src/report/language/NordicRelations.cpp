#include "report/language/NordicRelations.h"

#include "core/Strings.h"
#include "report/language/CaseRules.h"
#include "report/language/GreatForms.h"
#include "report/language/ReportPhrases.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rw {

namespace {

constexpr char16_t RunMarker = 12;

using Rewrites = std::initializer_list<std::pair<const char*, const char*>>;

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void replaceEach(QString& t, Rewrites rewrites)
{
    for (const auto& [from, to] : rewrites)
        t.replace(q(from), q(to));
}

// The chain in upper case, its last character made the genitive ending, a blank in front.
QString chainWords(const QString& chain, const ReportPhrases& phrases, QChar ending)
{
    QString t = phrases.RTPSUCase(chain);
    if (!t.isEmpty())
        t.back() = ending;
    return u' ' + t;
}

// Every pattern of four words: the first two each one of up, the last two each one of down.
void mergeFourWords(QString& t, const QStringList& up, const QStringList& down,
                    const std::function<QString(const QString& last)>& merged)
{
    for (const QString& a : up) {
        for (const QString& b : up) {
            for (const QString& c : down) {
                for (const QString& d : down)
                    t.replace(u' ' + a + u' ' + b + u' ' + c + u' ' + d, merged(d));
            }
        }
    }
}

// Repeatedly replaces the first of the patterns (in their order) that occurs; the number of
// replacements made.
int replaceFirstFound(QString& t, Rewrites rewrites)
{
    int count = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [from, to] : rewrites) {
            const qsizetype at = t.indexOf(q(from));
            if (at >= 0) {
                t.replace(at, q(from).size(), q(to));
                ++count;
                found = true;
                break;
            }
        }
    }
    return count;
}

// Replaces, times times (or until none is left when times is negative), the pattern found at
// the smallest position; the number of replacements made.
int replaceLeftmost(QString& t, Rewrites rewrites, int times = -1)
{
    int count = 0;
    while (times < 0 || count < times) {
        qsizetype best = -1;
        QString from;
        QString to;
        for (const auto& [f, r] : rewrites) {
            const qsizetype at = t.indexOf(q(f));
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                from = q(f);
                to = q(r);
            }
        }
        if (best < 0)
            break;
        t.replace(best, from.size(), to);
        ++count;
    }
    return count;
}

// The pattern found last in t (the greatest position) replaced there only; false when none is.
bool replaceLastPair(QString& t, Rewrites rewrites)
{
    qsizetype best = -1;
    QString from;
    QString to;
    for (const auto& [f, r] : rewrites) {
        const qsizetype at = t.lastIndexOf(q(f));
        if (at > best) {
            best = at;
            from = q(f);
            to = q(r);
        }
    }
    if (best < 0)
        return false;
    t.replace(best, from.size(), to);
    return true;
}

void halfForms(QString& word, bool halfRelated, const ReportPhrases& phrases)
{
    if (!halfRelated)
        return;
    const std::pair<Phrase::Tag, Phrase::Tag> pairs[] = {
        {Phrase::REL_SISTER, Phrase::REL_HALF_SISTER},
        {Phrase::REL_BROTHER, Phrase::REL_HALF_BROTHER},
        {Phrase::REL_SIBLING, Phrase::REL_HALF_SIBLING},
    };
    for (const auto& [whole, half] : pairs)
        ReplaceWholeWords(word, phrases.text(whole), phrases.text(half));
}

// Character 2 as it stands, characters 3 to the last but one lower-cased.
QString capitalisedWord(const QString& t, const ReportPhrases& phrases)
{
    if (t.size() < 2)
        return QString();
    return t.mid(1, 1) + phrases.RTPSLCase(t.mid(2, t.size() - 3));
}

QString swedishCousinLetters(int degree)
{
    QString letters(degree / 26, u'Z');
    if (degree % 26 > 0)
        letters += QChar(u'A' + degree % 26 - 1);
    return letters;
}

void swedishCousinWords(QString& t, int degree, int style, const ReportPhrases& phrases,
                        const RelationshipOrdinals& ordinals)
{
    const QString cousin = QStringLiteral(" KUSINS");
    if (style == 0 && degree >= 1) {
        static constexpr const char* Words[] = {" SYSSLINGS", " BRYLLINGS", " PYSSLINGS",
                                                " TRASSLINGS"};
        if (degree <= 4) {
            t.replace(cousin, QLatin1String(Words[degree - 1]));
        } else {
            // The chain counts first cousins as degree 0, the ordinals count them as the first:
            // after the trassling (the fifth cousin) comes the "sjätte kusin".
            QString ordinal = phrases.RTPSUCase(ordinals.CousinType(degree + 1));
            ordinal.replace(QStringLiteral(". "), QStringLiteral(" "));
            t.replace(cousin, u' ' + ordinal + cousin);
            while (t.contains(QStringLiteral("  ")))
                t.replace(QStringLiteral("  "), QStringLiteral(" "));
        }
    } else if (style == 1 && degree >= 1) {
        t.replace(cousin, u' ' + swedishCousinLetters(degree) + QStringLiteral("-KUSINS"));
    } else if ((style == 2 || (style == 3 && degree >= 1)) && t.contains(cousin)) {
        const int number = degree + 2;
        QString word = number <= 99
                           ? u' ' + phrases.RTPSUCase(phrases.numberWord(number)) + q("MÄNNINGS")
                           : u' ' + QString::number(number) + q("-MÄNNINGS");
        t.replace(cousin, word);
        if (degree >= 1)
            t.replace(q("RYAMÄ"), q("RYMÄ"));
        t.replace(q("FYRAMÄNNING"), q("FYRMÄNNING"));
    }
}

// A line of ancestors from ten generations up is counted, as Swedish genealogists count it
// and as the ancestors' generations are headed: "farfars farfars farmors morfars farfar" is
// the "anfader i 10:e generationen", his sister the "anfaders syster i 10:e generationen".
// Nearer lines keep their words, which tell the side of each step. t is the chain in upper
// case, each word with its genitive ending, a blank in front.
constexpr int CountedAncestorGenerations = 10;

void swedishCountedAncestors(QString& t, const RelationshipOrdinals& ordinals,
                             const ReportPhrases& phrases)
{
    // The language's words for the ancestor by sex ("anfader/anmoder/ana") and for the
    // generation ("i <nth> generationen"); without them every step keeps its word.
    const QStringList ancestors = phrases.text(Phrase::REL_COUNTED_ANCESTOR).split(u'/');
    const QString generation = phrases.text(Phrase::REL_IN_GENERATION);
    if (ancestors.size() < 3 || !generation.contains(QLatin1String("<nth>")))
        return;
    struct Step {
        const char* word;
        int generations;
        QChar sex;
        const char* rest; // what the word leaves after the parent it names
    };
    static constexpr Step Steps[] = {
        {"FARFARS", 2, u'M', nullptr},
        {"FARMORS", 2, u'F', nullptr},
        {"MORFARS", 2, u'M', nullptr},
        {"MORMORS", 2, u'F', nullptr},
        {"FARS", 1, u'M', nullptr},
        {"MORS", 1, u'F', nullptr},
        {"F\u00D6R\u00C4LDERS", 1, u'?', nullptr},
        {"FARBRORS", 1, u'M', "BRORS"},
        {"FASTERS", 1, u'M', "SYSTERS"},
        {"MORBRORS", 1, u'F', "BRORS"},
        {"MOSTERS", 1, u'F', "SYSTERS"},
    };
    const QStringList words = t.split(u' ', Qt::SkipEmptyParts);
    int generations = 0;
    QChar sex;
    qsizetype taken = 0;
    QString firstKin;
    for (; taken < words.size(); ++taken) {
        const auto step = std::find_if(std::begin(Steps), std::end(Steps),
                                       [&](const Step& s) { return words[taken] == q(s.word); });
        if (step == std::end(Steps))
            break;
        generations += step->generations;
        sex = step->sex;
        if (step->rest) {
            firstKin = q(step->rest);
            ++taken;
            break;
        }
    }
    if (generations < CountedAncestorGenerations)
        return;
    QStringList kin = words.mid(taken);
    if (!firstKin.isEmpty())
        kin.prepend(firstKin);
    const QString& ancestor = ancestors[sex == u'M' ? 0 : sex == u'F' ? 1 : 2];
    QString counted = u' ' + phrases.RTPSUCase(ancestor.trimmed());
    // The ancestor's relative follows the ancestor's genitive; the generation ends the whole,
    // and the chain's last ending goes after it.
    if (!kin.isEmpty()) {
        kin.last().chop(1);
        counted += QStringLiteral("S ") + kin.join(u' ');
    }
    t = counted + u' ' +
        phrases.RTPSUCase(QString(generation)
                              .replace(QLatin1String("<nth>"), ordinals.Nth(generations))
                              .trimmed()) +
        u'S';
}

} // namespace

QString SwedishRelationWord(const QString& chain, bool halfRelated, int swedishCousinStyle,
                            const ReportPhrases& phrases, const RelationshipOrdinals& ordinals)
{
    QString t = chainWords(chain, phrases, u'S');
    // "Kusin", "syskon" and the cousin degrees name either sex: a child of unknown sex ("barn")
    // is counted with them ("farmors kusin", never "farmors farbrors barn").
    mergeFourWords(t, {QStringLiteral("FARS"), QStringLiteral("MORS")},
                   {QStringLiteral("SONS"), QStringLiteral("DOTTERS"), QStringLiteral("BARNS")},
                   [](const QString&) { return QStringLiteral(" KUSINS"); });
    const int degree = replaceFirstFound(t, {{" FARS KUSINS SONS", " KUSINS"},
                                             {" FARS KUSINS DOTTERS", " KUSINS"},
                                             {" FARS KUSINS BARNS", " KUSINS"},
                                             {" MORS KUSINS SONS", " KUSINS"},
                                             {" MORS KUSINS DOTTERS", " KUSINS"},
                                             {" MORS KUSINS BARNS", " KUSINS"}});
    replaceEach(t, {{" MORS DOTTERS", " SYSTERS"},
                    {" FARS DOTTERS", " SYSTERS"},
                    {" MORS SONS", " BRORS"},
                    {" FARS SONS", " BRORS"},
                    {" MORS BARNS", " SYSKONS"},
                    {" FARS BARNS", " SYSKONS"}});
    replaceEach(t, {{" BRORS SONS", " BRORSONS"},
                    {" BRORS DOTTERS", " BRORDOTTERS"},
                    {" SYSTERS SONS", " SYSTERSONS"},
                    {" SYSTERS DOTTERS", " SYSTERDOTTERS"}});
    swedishCousinWords(t, degree, swedishCousinStyle, phrases, ordinals);
    // Every pair of steps stays a word, however long the line: "farmors morfars farfars bror".
    replaceLeftmost(t, {{" FARS FARS", " FARFARS"},
                        {" FARS MORS", " FARMORS"},
                        {" MORS FARS", " MORFARS"},
                        {" MORS MORS", " MORMORS"}});
    replaceEach(t, {{" FARS BRORS", " FARBRORS"},
                    {" FARS SYSTERS", " FASTERS"},
                    {" MORS BRORS", " MORBRORS"},
                    {" MORS SYSTERS", " MOSTERS"}});
    replaceLeftmost(t, {{" SONS SONS", " SONSONS"},
                        {" SONS DOTTERS", " SONDOTTERS"},
                        {" DOTTERS SONS", " DOTTERSONS"},
                        {" DOTTERS DOTTERS", " DOTTERDOTTERS"}});
    swedishCountedAncestors(t, ordinals, phrases);
    QString word = capitalisedWord(t, phrases);
    halfForms(word, halfRelated, phrases);
    return word;
}

QString SubFinnPosses(const QString& text)
{
    QString t = text;
    replaceEach(t, {{"MIESN", "MIEHEN"},
                    {"POIKAN", "POJAN"},
                    {"TYTÄRN", "TYTTÄREN"},
                    {"LAPSENN", "LAPSEN"},
                    {"SISARUSN", "SISARUKSEN"},
                    {"ÄITIN", "ÄIDIN"},
                    {"VELIN", "VELJEN"},
                    {"SISARN", "SISAREN"},
                    {"SETÄN", "SEDÄN"},
                    {"LAPSIN", "LAPSEN"},
                    {"SERKKUN", "SERKUN"},
                    {"PUOLIN", "PUOLEN"},
                    {"LANKON", "LANGON"},
                    {"TYTTÖ", "TYTTÄREN"},
                    {"TÄTIN", "TÄDIN"}});
    return t;
}

QString FinnishStepGenitives(const QString& text)
{
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        const QString upper = word.toUpper();
        const QString proper = SubFinnPosses(upper);
        if (proper == upper)
            continue;
        const bool lower = word == word.toLower();
        const bool capital = !lower && word.mid(1) == word.mid(1).toLower();
        word = lower     ? proper.toLower()
               : capital ? proper.left(1) + proper.mid(1).toLower()
                         : proper;
    }
    return words.join(u' ');
}

namespace {

// Keeps the last two words of a run of more than six ancestor steps; the number removed.
int shortenAncestorRun(QString& t)
{
    if (!t.contains(q(" ISÄN")) && !t.contains(q(" ÄITIN")))
        return 0;
    QString m = t;
    m.replace(q(" ISÄN"), QString(QChar(RunMarker)));
    m.replace(q(" ÄITIN"), QString(QChar(RunMarker)));
    int run = 0;
    while (run < m.size() && m.at(run) == QChar(RunMarker))
        ++run;
    if (run <= 6)
        return 0;
    for (int i = 0; i < run - 2; ++i) {
        const qsizetype blank = t.indexOf(u' ', 1);
        if (blank < 0)
            break;
        t = t.mid(blank);
    }
    return run - 2;
}

// Keeps the last two words of a run of more than six descendant steps, with the generation of
// the run less one counted before them by the language's words ("7. polven lapsenlapsi": a bare
// "7. lapsenlapsi" reads as the seventh grandchild); the number removed.
int shortenDescendantRun(QString& t, const ReportPhrases& phrases)
{
    if (!t.contains(q("TYTÄRN")) && !t.contains(q("POIKAN")) && !t.contains(q("LAPSIN")))
        return 0;
    const QString marker{QChar(RunMarker)};
    QString m = t;
    for (const char* word : {" LAPSIN", " TYTÄRN", " POIKAN"})
        m.replace(q(word), marker);
    for (const char* word : {"POIKAN", "TYTÄRN", "LAPSIN"})
        m.replace(q(word) + marker, marker + marker);
    const qsizetype last = m.lastIndexOf(marker);
    if (last < 0)
        return 0;
    QString s = t;
    const QString tail = m.mid(last + 1);
    if (!tail.isEmpty()) {
        m.truncate(last + 1);
        s.chop(tail.size());
    }
    const qsizetype first = m.indexOf(marker);
    QString head;
    if (first > 0) {
        head = m.first(first) + u' ';
        m = m.mid(first);
        s = s.mid(head.size() - 1);
    }
    int run = 0;
    while (run < m.size() && m.at(m.size() - 1 - run) == QChar(RunMarker))
        ++run;
    if (run <= 6)
        return 0;
    for (int i = 0; i < run - 2; ++i) {
        const qsizetype blank = s.indexOf(u' ', 1);
        if (blank < 0)
            break;
        s = s.mid(blank + 1);
    }
    t = (head.isEmpty() ? QStringLiteral(" ") : head) +
        UpperOneToOne(GenerationNumbered(phrases, run - 1)) + u' ' + s + tail;
    return run - 2;
}

} // namespace

QString GenerationNumbered(const ReportPhrases& phrases, int n)
{
    QString words = phrases.text(Phrase::GENERATION_NUMBERED);
    if (words.trimmed().isEmpty())
        return QString::number(n) + u'.';
    return words.replace(QLatin1String("<n>"), QString::number(n));
}

QString FinnishRelationWord(const QString& chain, bool halfRelated, const ReportPhrases& phrases,
                            const RelationshipOrdinals& ordinals)
{
    QString t = chainWords(chain, phrases, u'N');
    // "Serkku", its degrees and "sisarus" name either sex: a child of unknown sex ("lapsi") is
    // counted with them ("neljännen polven serkku", "isän sisarus"), never spelled out as
    // "isänisän veljen lapsen pojantyttären poika".
    mergeFourWords(t, {q("ISÄN"), q("ÄITIN")}, {q("POIKAN"), q("TYTÄRN"), q("LAPSIN")},
                   [](const QString&) { return QStringLiteral(" SERKKUN"); });
    const int degree = replaceFirstFound(t, {{" ISÄN SERKKUN POIKAN", " SERKKUN"},
                                             {" ISÄN SERKKUN TYTÄRN", " SERKKUN"},
                                             {" ISÄN SERKKUN LAPSIN", " SERKKUN"},
                                             {" ÄITIN SERKKUN POIKAN", " SERKKUN"},
                                             {" ÄITIN SERKKUN TYTÄRN", " SERKKUN"},
                                             {" ÄITIN SERKKUN LAPSIN", " SERKKUN"}});
    replaceEach(t, {{" ÄITIN TYTÄRN", " SISARN"},
                    {" ISÄN TYTÄRN", " SISARN"},
                    {" ÄITIN POIKAN", " VELIN"},
                    {" ISÄN POIKAN", " VELIN"},
                    {" ÄITIN LAPSIN", " SISARUSN"},
                    {" ISÄN LAPSIN", " SISARUSN"}});
    replaceEach(t, {{" VELIN POIKAN", " VELJENPOIKAN"},
                    {" VELIN TYTÄRN", " VELJENTYTÄRN"},
                    {" SISARN POIKAN", " SISARNPOIKAN"},
                    {" SISARN TYTÄRN", " SISARNTYTÄRN"}});
    if (degree == 1) {
        t.replace(QStringLiteral(" SERKKUN"), QStringLiteral(" PIKKUSERKKUN"));
    } else if (degree >= 2) {
        const QString ordinal =
            degree + 1 <= 20 ? phrases.ordinalWord(degree + 1) : ordinals.Nth(degree + 1);
        t.replace(QStringLiteral(" SERKKUN"), u' ' + ordinal + QStringLiteral(" POLVEN SERKKUN"));
        while (t.contains(QStringLiteral("  ")))
            t.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    const int ancestorsCut = shortenAncestorRun(t);
    const int descendantsCut = shortenDescendantRun(t, phrases);
    replaceLeftmost(t, {{" ISÄN ISÄN", " ISÄNISÄN"},
                        {" ISÄN ÄITIN", " ISÄNÄITIN"},
                        {" ÄITIN ISÄN", " ÄITINISÄN"},
                        {" ÄITIN ÄITIN", " ÄITINÄITIN"}});
    replaceEach(t, {{" ISÄN VELIN", " SETÄN"},
                    {" ISÄN SISARN", " TÄTIN"},
                    {" ÄITIN VELIN", " ENON"},
                    {" ÄITIN SISARN", " TÄTIN"}});
    replaceLeftmost(t, {{" POIKAN POIKAN", " POIKANPOIKAN"},
                        {" POIKAN TYTÄRN", " POIKANTYTÄRN"},
                        {" TYTÄRN POIKAN", " TYTÄRNPOIKAN"},
                        {" TYTÄRN TYTÄRN", " TYTÄRNTYTÄRN"}});
    replaceEach(t, {{" TYTÄRN LAPSIN", " TYTÄRNLAPSIN"},
                    {" POIKAN LAPSIN", " POIKANLAPSIN"},
                    {" LAPSIN LAPSIN", " LAPSINLAPSIN"}});
    t = SubFinnPosses(t.size() >= 2 ? t.mid(1, t.size() - 2) : QString());
    // A shortened run of ancestors is counted by its generation as the descendants are:
    // "6. polven isoisä".
    QString word;
    if (ancestorsCut + descendantsCut == 0) {
        word = t.first(std::min<qsizetype>(1, t.size())) + phrases.RTPSLCase(t.mid(1));
    } else {
        word =
            ancestorsCut > 0 ? QString::number(ancestorsCut + 1) + QStringLiteral(". ") : QString();
        word += t.first(std::min<qsizetype>(1, t.size())) + phrases.RTPSLCase(t.mid(1));
        replaceEach(word, {{"Isän", "Iso"}, {"Äidin", "Iso"}});
        if (word.contains(q("är")))
            replaceEach(word, {{"Tyttären", "Lapsen"}, {"tyttären", "lapsen"}, {"tytär", "lapsi"}});
        if (word.contains(QStringLiteral("Po")))
            replaceEach(word, {{"Pojan", "Lapsen"}});
        if (word.contains(QStringLiteral("po")))
            replaceEach(word, {{"pojan", "lapsen"}, {"poika", "lapsi"}});
        if (ancestorsCut > 0) {
            const qsizetype at = word.indexOf(u' ') + 1;
            word = GenerationNumbered(phrases, ancestorsCut + 1) + u' ' +
                   phrases.RTPSLCase(word.mid(at, 1)) + word.mid(at + 1);
        }
    }
    halfForms(word, halfRelated, phrases);
    return word;
}

namespace {

// The runs of "TIP-" made the count phrase (its "<N>" the digits) once one of them is longer
// than the limit allows, or when every run is asked to be: a label counts all its runs one way,
// "3x tipoldefars brors 5x tipoldesøn", never "tip-tip-tipoldefars brors 5x tipoldesøn". Each
// run is counted on its own, a sibling's descendant apart from the ancestor. The count is of
// every "tip", the one joined to "olde" too: "13x tipoldemor" is "tip" thirteen times before
// "oldemor". True when the runs were counted.
bool numberTipRuns(QString& t, const QString& counted, int limit, bool everyRun)
{
    static const QRegularExpression runs(QStringLiteral("(?:TIP-)+"));
    std::vector<QRegularExpressionMatch> found;
    for (auto it = runs.globalMatch(t); it.hasNext();)
        found.push_back(it.next());
    const auto tooLong = [limit](const QRegularExpressionMatch& run) {
        return run.capturedLength() / 4 > limit - 1;
    };
    if (found.empty() || !(everyRun || std::any_of(found.begin(), found.end(), tooLong)))
        return false;
    // From the last run back, so that the places of the earlier ones hold.
    for (auto match = found.rbegin(); match != found.rend(); ++match) {
        const int count = int(match->capturedLength() / 4);
        QString phrase = counted;
        phrase.replace(QStringLiteral("<N>"), QString::number(count + 1));
        qsizetype length = match->capturedLength();
        if (phrase.endsWith(QStringLiteral("TIP")) &&
            QStringView(t).mid(match->capturedEnd()).startsWith(QStringLiteral("TIPOLDE")))
            length += 3;
        t.replace(match->capturedStart(), length, phrase);
    }
    return true;
}

// The "TIP-" prefixes of the remaining parent or child words of a Danish chain, counted by the
// phrase numbered when a run is too long to spell out or everyRun asks it (the ancestor's runs
// were counted); true when counted.
bool danishTipPrefixes(QString& t, Rewrites words, Rewrites olde, Phrase::Tag numbered,
                       const ReportPhrases& phrases, bool grand, bool everyRun)
{
    for (const auto& [from, to] : words) {
        t.replace(q(from), q(to));
        t.replace(q(from), q(to));
    }
    replaceEach(t, olde);
    replaceEach(t, {{"TIP- OLDE", "TIPOLDE"}, {"TIP- ", "TIP-"}});
    if (!t.contains(QStringLiteral("TIP-")))
        return false;
    const bool counted = numberTipRuns(t, UpperOneToOne(phrases.text(numbered)),
                                       phrases.greatGreatLimit(), everyRun);
    if (grand && t.contains(QStringLiteral("GRAND")))
        t.replace(QStringLiteral("TIP-"), QStringLiteral("GRAND-"));
    return counted;
}

} // namespace

QString DanishRelationWord(const QString& chain, bool halfRelated, bool special,
                           const ReportPhrases& phrases)
{
    QString t = chainWords(chain, phrases, u'S');
    if (special) {
        mergeFourWords(
            t, {q("FARS"), q("MORS")}, {q("SØNS"), q("DATTERS")},
            [](const QString& last) { return last == q("SØNS") ? q(" FÆTTERS") : q(" KUSINES"); });
        replaceFirstFound(t, {{" FARS FÆTTERS SØNS", " HALVFÆTTERS"},
                              {" FARS KUSINES SØNS", " HALVFÆTTERS"},
                              {" FARS FÆTTERS DATTERS", " HALVKUSINES"},
                              {" FARS KUSINES DATTERS", " HALVKUSINES"},
                              {" MORS FÆTTERS SØNS", " HALVFÆTTERS"},
                              {" MORS KUSINES SØNS", " HALVFÆTTERS"},
                              {" MORS FÆTTERS DATTERS", " HALVKUSINES"},
                              {" MORS KUSINES DATTERS", " HALVKUSINES"}});
        replaceEach(t, {{" FARS FÆTTERS", " HALVONKELS"},
                        {" MORS FÆTTERS", " HALVONKELS"},
                        {" FARS KUSINES", " HALVTANTES"},
                        {" MORS KUSINES", " HALVTANTES"}});
    }
    // A parent's child of unknown sex is the parent's "søskende", never "farmors barn", which
    // would take in the parent.
    replaceEach(t, {{" MORS DATTERS", " SØSTERS"},
                    {" FARS DATTERS", " SØSTERS"},
                    {" MORS SØNS", " BRORS"},
                    {" FARS SØNS", " BRORS"},
                    {" MORS BARNS", " SØSKENDES"},
                    {" FARS BARNS", " SØSKENDES"}});
    if (special)
        replaceEach(t, {{" BRORS SØNS", " NEVØS"},
                        {" SØSTERS SØNS", " NEVØS"},
                        {" BRORS DATTERS", " NIECES"},
                        {" SØSTERS DATTERS", " NIECES"}});
    const bool ancestorMerge = replaceLastPair(t, {{" FARS FARS", " FARFARS"},
                                                   {" FARS MORS", " FARMORS"},
                                                   {" MORS FARS", " MORFARS"},
                                                   {" MORS MORS", " MORMORS"}});
    if (special)
        replaceEach(t, {{" FARFARS BRORS", " GRANDONKELS"},
                        {" FARMORS BRORS", " GRANDONKELS"},
                        {" MORFARS BRORS", " GRANDONKELS"},
                        {" MORMORS BRORS", " GRANDONKELS"},
                        {" FARFARS SØSTERS", " GRANDTANTES"},
                        {" FARMORS SØSTERS", " GRANDTANTES"},
                        {" MORFARS SØSTERS", " GRANDTANTES"},
                        {" MORMORS SØSTERS", " GRANDTANTES"}});
    const bool ancestorsCounted =
        ancestorMerge &&
        danishTipPrefixes(t, {{" FARS ", " TIP- "}, {" MORS ", " TIP- "}},
                          {{"TIP- FAR", "OLDE"}, {"TIP- MOR", "OLDE"}, {"TIP- GRAND", "OLDE"}},
                          Phrase::N_TIMES_GREAT_UP, phrases, true, false);
    if (t.contains(QStringLiteral(" BRORS")))
        replaceEach(t, {{" FARS BRORS", " FARBRORS"}, {" MORS BRORS", " MORBRORS"}});
    if (t.contains(q(" SØSTERS")))
        replaceEach(t, {{" FARS SØSTERS", " FASTERS"}, {" MORS SØSTERS", " MOSTERS"}});
    // A last child of no known sex closes the pair as "barn" does the generic words: "oldebarn",
    // "tipoldebarn", never "tipoldesøns barn".
    const bool descendantMerge = replaceLastPair(t, {{" SØNS SØNS", " SØNSØNS"},
                                                     {" SØNS DATTERS", " SØNDATTERS"},
                                                     {" DATTERS SØNS", " DATTERSØNS"},
                                                     {" DATTERS DATTERS", " DATTERDATTERS"},
                                                     {" SØNS BARNS", " SØNBARNS"},
                                                     {" DATTERS BARNS", " DATTERBARNS"}});
    // A long line of descendants counts the ancestor's runs still spelled out with its own, by
    // the descendants' phrase.
    if (descendantMerge)
        danishTipPrefixes(t, {{" SØNS ", " TIP- "}, {" DATTERS ", " TIP- "}},
                          {{"TIP- SØN", "OLDE"}, {"TIP- DATTER", "OLDE"}},
                          Phrase::N_TIMES_GREAT_DOWN, phrases, false, ancestorsCounted);
    replaceEach(t, {{" SØNSØNS", " SØNNESØNS"},
                    {" SØNDATTERS", " SØNNEDATTERS"},
                    {" SØNBARNS", " SØNNEBARNS"}});
    QString word = capitalisedWord(t, phrases);

    // A half-cousin word followed by more steps, or an "olde" form beside one, cannot be said:
    // the plain chain instead.
    const qsizetype halv = word.indexOf(QStringLiteral("halv"));
    if (special && halv >= 0) {
        const qsizetype blank = word.indexOf(u' ', halv);
        const QString after = blank < 0 ? QString() : word.mid(blank + 1).trimmed();
        const bool moreSteps =
            halv > 0 && blank >= 0 && after != q("ægtemand") && after != QStringLiteral("hustru");
        if (moreSteps || word.contains(QStringLiteral("olde")))
            return DanishRelationWord(chain, halfRelated, false, phrases);
    }
    const QString byMarriage = phrases.text(Phrase::REL_BY_MARRIAGE);
    if (word.endsWith(q("tantes ægtemand")))
        word = word.chopped(15) + QStringLiteral("onkel ") + byMarriage;
    else if (word.endsWith(QStringLiteral("onkels hustru")))
        word = word.chopped(13) + QStringLiteral("tante ") + byMarriage;
    halfForms(word, halfRelated, phrases);
    return word;
}

QString CheckSwedishAlt(const QString& phrase, bool condition1, bool condition2)
{
    const QString open = QStringLiteral("{\u00AC");
    const qsizetype start = phrase.indexOf(open);
    if (start < 0)
        return phrase;
    const qsizetype end = phrase.indexOf(u'}', start);
    if (end < 0)
        return phrase;
    const QString group = phrase.mid(start + open.size(), end - start - open.size());
    const qsizetype bar = group.indexOf(u'\u00A6');
    if (group.isEmpty() || bar < 0)
        return phrase;
    const QString chosen = condition1 || condition2 ? group.mid(bar + 1) : group.first(bar);
    return phrase.first(start) + chosen + phrase.mid(end + 1);
}

} // namespace rw
