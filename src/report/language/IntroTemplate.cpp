#include "report/language/IntroTemplate.h"

#include "core/FileRoutines.h"
#include "report/language/CatalanElision.h"
#include "report/language/LanguageFiles.h"
#include "report/language/ReportPhrases.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace rw {

namespace {

bool isDirectiveLine(const QString& line)
{
    return line.startsWith(u'#') || line.startsWith(u'~') || line.startsWith(u'{');
}

// 10 x sum / count rounded half to even, divided by 10; 0 without a count.
double average(double sum, int count)
{
    if (count <= 0)
        return 0;
    return std::nearbyint(10.0 * sum / count) / 10.0;
}

QString number(double value, bool decimalComma, bool keepDecimal = false)
{
    if (value == std::floor(value) && !keepDecimal)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 1);
    if (decimalComma)
        text.replace(u'.', u',');
    return text;
}

// A count as the language writes it in running text, its digits grouped from the right.
QString countText(int value, CountGrouping grouping)
{
    QString digits = QString::number(value);
    const qsizetype sign = value < 0 ? 1 : 0;
    if (grouping.mark.isEmpty() || grouping.fromDigits == 0 ||
        digits.size() - sign < grouping.fromDigits)
        return digits;
    for (qsizetype at = digits.size() - 3; at > sign; at -= 3)
        digits.insert(at, grouping.mark);
    return digits;
}

} // namespace

CountGrouping CountGroupingOf(const ReportPhrases& phrases)
{
    return {phrases.text(Phrase::COUNT_GROUPING_MARK), phrases.rules().countGroupedFromDigits()};
}

namespace {

// The older of a man and a woman: the woman only when she is strictly older.
const IntroPerson& older(const IntroPerson& man, const IntroPerson& woman)
{
    return woman.age > man.age ? woman : man;
}

// Direct first, then a strictly older indirect one, then a strictly older unconnected one.
IntroPerson oldestOfAll(const IntroPerson& direct, const IntroPerson& indirect,
                        const IntroPerson& unconnected)
{
    IntroPerson kept = direct;
    if (indirect.age > kept.age)
        kept = indirect;
    if (unconnected.age > kept.age)
        kept = unconnected;
    return kept;
}

bool cousinWordingAllowed(const IntroConditions& c)
{
    return !(c.englishReport && c.englishCousinStyle == 2);
}

bool keywordHolds(QStringView keyword, const IntroStatistics& s, const IntroConditions& c)
{
    const bool cousinA =
        c.cousinExplanation && c.cousinDistanceMethod != 0 && cousinWordingAllowed(c);
    const bool cousinS =
        c.cousinExplanation && c.cousinDistanceMethod != 1 && cousinWordingAllowed(c);
    const bool trees = c.treeCount != 0;
    // The age at death known for one person alone, or for several: a count of one reads in
    // the singular, with no average.
    const int aged = s.agedMales + s.agedFemales;
    if (keyword == u"ONEAGED")
        return aged == 1;
    if (keyword == u"MANYAGED")
        return aged > 1;
    // A book of one family tells its children without a count of families or an average.
    if (keyword == u"ONEFAMILY")
        return s.families == 1;
    if (keyword == u"MANYFAMILIES")
        return s.families > 1;
    if (keyword == u"INDIRECT")
        return s.indirectPersons != 0;
    if (keyword == u"UNCONNECTED")
        return s.unconnectedPersons != 0;
    if (keyword == u"DIRECTONLY")
        return s.indirectPersons <= 0 && s.unconnectedPersons <= 0;
    if (keyword == u"INDIRECTORUNCONNECTED")
        return s.indirectPersons != 0 || s.unconnectedPersons != 0;
    if (keyword == u"FAMILYTREES")
        return trees;
    if (keyword == u"FAMILYTREESMULTIPLEMARRIAGES")
        return trees && c.treesMultipleMarriages;
    if (keyword == u"FAMILYTREESADOPTIONS")
        return trees && c.treesAdoptions;
    if (keyword == u"RELATIONSHIPPATHS")
        return c.relationshipPaths;
    if (keyword == u"COUSINA")
        return cousinA;
    if (keyword == u"COUSINS")
        return cousinS;
    if (keyword == u"COUSINAR")
        return cousinA && c.suppressRemoved != 1;
    if (keyword == u"COUSINSR")
        return cousinS && c.suppressRemoved != 1;
    // The heading stands only over a text: English with every cousin named "cousin" (ECDI 2)
    // has none to explain.
    if (keyword == u"COUSINX")
        return c.cousinExplanation && cousinWordingAllowed(c);
    if (keyword == u"COUSIN1")
        return c.cousinExplanation && c.swedishCousinStyle == 0;
    if (keyword == u"COUSIN2")
        return c.cousinExplanation && c.swedishCousinStyle == 1;
    if (keyword == u"COUSIN3")
        return c.cousinExplanation && c.swedishCousinStyle == 2;
    if (keyword == u"SOURCES")
        return c.sources;
    if (keyword == u"NOTES")
        return c.notes;
    if (keyword == u"MEDIA")
        return c.mediaSection && c.mediaTotal != 0;
    if (keyword == u"MAPS")
        return c.maps;
    if (keyword == u"CUSTOMSECT")
        return c.customSections && c.countAppendices != 0;
    return true;
}

void flush(QString& paragraph, IntroOutput& output)
{
    while (paragraph.endsWith(u' '))
        paragraph.chop(1);
    if (!paragraph.isEmpty())
        output.printParagraph(paragraph);
    paragraph.clear();
}

} // namespace

QStringList IntroTemplateEntries(const QStringList& lines)
{
    // Entries are counted from 1; a text line goes to the entry being filled, a directive opens
    // the next, and a continuation goes back one: after a directive that is the directive
    // itself, after text the directive before that text.
    QStringList entries(2);
    qsizetype n = 1;
    for (QString line : lines) {
        const bool continuation = line.startsWith(QLatin1String("+<"));
        if (continuation) {
            line.remove(0, 1);
            n = std::max<qsizetype>(0, n - 1);
        }
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        const bool directive = isDirectiveLine(line);
        if (directive)
            ++n;
        while (entries.size() <= n)
            entries.append(QString());
        entries[n] += line;
        if (continuation || directive)
            ++n;
    }
    entries.removeAll(QString());
    return entries;
}

namespace {

// The tag replaced by its text. A "de" before a name or a count becomes the elision form, which
// the page settles by the report language's rule ("famille d'Anna", "una mitjana d'1,0",
// "de Henry" in Spanish).
void replaceTag(QString& text, const IntroTag& tag)
{
    {
        for (const auto& [of, form] :
             {std::pair{u"de ", &CatalanOfForm}, std::pair{u"De ", &CatalanCapitalOfForm}}) {
            const QString lead = QString::fromUtf16(of) + tag.tag;
            for (qsizetype at = text.indexOf(lead); at >= 0; at = text.indexOf(lead, at)) {
                if (at > 0 && text.at(at - 1).isLetter()) {
                    at += lead.size();
                    continue;
                }
                text.replace(at, lead.size(), *form + tag.text);
                at += form->size() + tag.text.size();
            }
        }
    }
    text.replace(tag.tag, tag.text);
}

// Which of a count's three forms its number takes: the first for one, the second for a whole
// number ending in 2 to 4 but not in 12 to 14 and for a fraction, the third for every other
// ("1 osobę", "3 osoby", "22 osoby", "2,5 osoby", "12 osób", "39 osób").
int threeFormIndex(const QString& value, bool number, double amount)
{
    if (value == u"1")
        return 0;
    if (!number || amount != std::floor(amount))
        return number ? 1 : 2;
    const long long whole = std::llabs(static_cast<long long>(amount));
    const long long lastTwo = whole % 100;
    return whole % 10 >= 2 && whole % 10 <= 4 && (lastTwo < 12 || lastTwo > 14) ? 1 : 2;
}

// A word in the number of a count: "{<AGED>:persona|persones}" is the first word where the
// count is one, the second for any other count ("1 persona", "12 persones", "en va viure");
// with singularBelowTwo the first for any number below two ("1,5 enfant"). Three forms,
// "{<AGED>:osobę|osoby|osób}", follow the count as threeFormIndex reads it.
void chooseNumber(QString& text, const IntroTag& tag, bool singularBelowTwo)
{
    const QString value = tag.value.trimmed();
    bool number = false;
    const double amount = QString(value).replace(u',', u'.').toDouble(&number);
    const bool singular = value == u"1" || (singularBelowTwo && number && amount < 2);
    const QString open = u'{' + tag.tag + u':';
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at)) {
        const qsizetype start = at + open.size();
        const qsizetype end = text.indexOf(u'}', start);
        const QStringList forms = text.mid(start, end - start).split(u'|');
        if (end < 0 || forms.size() < 2 || forms.size() > 3) {
            at = start;
            continue;
        }
        const QString& word = forms.size() == 3 ? forms[threeFormIndex(value, number, amount)]
                              : singular        ? forms[0]
                                                : forms[1];
        text.replace(at, end + 1 - at, word);
        at += word.size();
    }
}

} // namespace

QList<IntroTag> IntroTags(const IntroStatistics& s, bool decimalComma, bool averagesKeepDecimal,
                          CountGrouping grouping)
{
    auto count = [&](int value) { return countText(value, grouping); };
    // An average of nothing stays "0": a condition reads it as nothing to tell.
    auto mean = [&](double value) {
        return number(value, decimalComma, averagesKeepDecimal && value != 0);
    };
    auto age = [](const IntroPerson& p) { return QString::number(p.age); };
    QList<IntroTag> tags;
    auto add = [&](const char* tag, const QString& text, const QString& value, bool name) {
        tags.append({QString::fromLatin1(tag), text, value, name});
    };
    auto addCount = [&](const char* tag, const QString& text) { add(tag, text, text, false); };
    auto addPerson = [&](const char* tag, const IntroPerson& p) {
        add(tag, p.name + p.reference, p.name, true);
    };
    auto addName = [&](const char* tag, const IntroPerson& p) { add(tag, p.name, p.name, true); };

    const int aged = s.agedMales + s.agedFemales;
    const IntroPerson oldestMale =
        oldestOfAll(s.oldestMaleDirect, s.oldestMaleIndirect, s.oldestMaleUnconnected);
    const IntroPerson oldestFemale =
        oldestOfAll(s.oldestFemaleDirect, s.oldestFemaleIndirect, s.oldestFemaleUnconnected);
    const double childAverage =
        s.familiesWithChildren > 0 ? average(s.childTotal, s.familiesWithChildren) : 0;

    addPerson("<SUBJECT>", s.subject);
    addCount("<INDICOUNT>", count(s.persons));
    addCount("<FAMCOUNT>", count(s.families));
    addCount("<MALECOUNT>", count(s.males));
    addCount("<FEMALECOUNT>", count(s.females));
    addCount("<FAMWITHCHILD>", count(s.familiesWithChildren));
    addCount("<FAMCHILDAVG>", mean(childAverage));
    addCount("<AGED>", count(aged));
    addCount("<AGEAVG>", mean(average(s.ageSumMales + s.ageSumFemales, aged)));
    addCount("<AGEDMALE>", count(s.agedMales));
    addCount("<AGEAVGMALE>", mean(average(s.ageSumMales, s.agedMales)));
    addCount("<AGEDFEMALE>", count(s.agedFemales));
    addCount("<AGEAVGFEMALE>", mean(average(s.ageSumFemales, s.agedFemales)));
    addPerson("<OLDESTMALE>", oldestMale);
    addCount("<OLDESTMALEAGE>", age(oldestMale));
    addPerson("<OLDESTFEMALE>", oldestFemale);
    addCount("<OLDESTFEMALEAGE>", age(oldestFemale));
    addPerson("<OLDESTMALEDIRECT>", s.oldestMaleDirect);
    addCount("<OLDESTMALEAGEDIRECT>", age(s.oldestMaleDirect));
    addPerson("<OLDESTFEMALEDIRECT>", s.oldestFemaleDirect);
    addCount("<OLDESTFEMALEAGEDIRECT>", age(s.oldestFemaleDirect));
    addPerson("<OLDESTMALEINDIRECT>", s.oldestMaleIndirect);
    addCount("<OLDESTMALEAGEINDIRECT>", age(s.oldestMaleIndirect));
    addPerson("<OLDESTFEMALEINDIRECT>", s.oldestFemaleIndirect);
    addCount("<OLDESTFEMALEAGEINDIRECT>", age(s.oldestFemaleIndirect));
    addPerson("<OLDESTMALEUNCONNECTED>", s.oldestMaleUnconnected);
    addCount("<OLDESTMALEAGEUNCONNECTED>", age(s.oldestMaleUnconnected));
    addPerson("<OLDESTFEMALEUNCONNECTED>", s.oldestFemaleUnconnected);
    addCount("<OLDESTFEMALEAGEUNCONNECTED>", age(s.oldestFemaleUnconnected));
    const IntroPerson& direct = older(s.oldestMaleDirect, s.oldestFemaleDirect);
    addName("<OLDESTPERSONDIRECT>", direct);
    addCount("<OLDESTPERSONAGEDIRECT>", age(direct));
    const IntroPerson& indirect = older(s.oldestMaleIndirect, s.oldestFemaleIndirect);
    addName("<OLDESTPERSONINDIRECT>", indirect);
    addCount("<OLDESTPERSONAGEINDIRECT>", age(indirect));
    const IntroPerson& unconnected = older(s.oldestMaleUnconnected, s.oldestFemaleUnconnected);
    addName("<OLDESTPERSONUNCONNECTED>", unconnected);
    addCount("<OLDESTPERSONAGEUNCONNECTED>", age(unconnected));
    const IntroPerson& oldest = older(oldestMale, oldestFemale);
    addName("<OLDESTPERSON>", oldest);
    addCount("<OLDESTPERSONAGE>", age(oldest));
    // The subject's name in the possessive, before a noun it owns: "Harry Potterin[4]".
    add("<SUBJECT'S>", s.subject.possessive + s.subject.reference, s.subject.name, true);
    return tags;
}

bool IntroConditionHolds(const QString& entry, const QList<IntroTag>& tags,
                         const IntroStatistics& statistics, const IntroConditions& conditions)
{
    for (const IntroTag& tag : tags) {
        if (!entry.contains(tag.tag))
            continue;
        const QString value = tag.value.trimmed();
        if (value.isEmpty() || value == u"0")
            return false;
    }
    QStringView keyword = QStringView(entry).sliced(std::min<qsizetype>(4, entry.size()));
    const qsizetype tagStart = keyword.indexOf(u'<');
    if (tagStart >= 0)
        keyword = keyword.first(tagStart);
    return keywordHolds(keyword, statistics, conditions);
}

void WriteIntroduction(const QStringList& lines, const IntroStatistics& statistics,
                       const IntroConditions& conditions, bool decimalComma, IntroOutput& output,
                       bool averagesKeepDecimal, CountGrouping grouping, bool singularBelowTwo)
{
    const QList<IntroTag> tags = IntroTags(statistics, decimalComma, averagesKeepDecimal, grouping);
    QString paragraph;
    bool subtitlesLeft = false;
    bool skipping = false;
    bool inBlock = false;
    for (const QString& entry : IntroTemplateEntries(lines)) {
        if (entry.startsWith(QLatin1String("{ENDIF}"))) {
            skipping = inBlock = false;
        } else if (entry == u"{ELSE}" && inBlock) {
            skipping = !skipping;
        } else if (skipping) {
            continue;
        } else if (entry == u"#SUBTITLESLEFT#") {
            subtitlesLeft = true;
        } else if (entry == u"#SUBTITLESCENTER#") {
            subtitlesLeft = false;
        } else if (entry == u"#" || entry == u"~") {
            flush(paragraph, output);
            if (entry == u"#")
                output.printEmptyLine();
        } else if (entry == u"#NEWPAGE#") {
            flush(paragraph, output);
            output.newPage();
        } else if (entry.startsWith(QLatin1String("#SUBTITLE#"))) {
            flush(paragraph, output);
            if (output.linesLeftOnPage() < 9) {
                output.newPage();
                output.printEmptyLine();
            }
            output.printSubtitle(entry.mid(10), subtitlesLeft);
        } else if (entry.startsWith(QLatin1String("{IF}"))) {
            inBlock = true;
            skipping = !IntroConditionHolds(entry, tags, statistics, conditions);
        } else {
            QString text = entry;
            if (text.contains(u'<')) {
                for (const IntroTag& tag : tags)
                    chooseNumber(text, tag, singularBelowTwo);
                for (const IntroTag& tag : tags)
                    replaceTag(text, tag);
            }
            text.replace(u'_', u' ');
            paragraph += text;
        }
    }
    flush(paragraph, output);
}

QString GetIntroFilename(const QString& reportLanguage, bool customLangActive)
{
    if (customLangActive)
        return QStringLiteral("introduction_cus.txt");
    return QStringLiteral("introduction_%1.txt")
        .arg(QLatin1String(ReportLanguageSpecFor(reportLanguage).introductionCode));
}

QString IntroTemplatePath(const QString& fileName, const QString& customFilesFolder,
                          const QString& commonFolder)
{
    QString custom = customFilesFolder;
    if (!custom.isEmpty() && !custom.endsWith(u'/'))
        custom += u'/';
    if (!custom.isEmpty() && FileExists(custom + fileName))
        return custom + fileName;
    return ReportLanguageFolder(commonFolder) + fileName;
}

} // namespace rw
