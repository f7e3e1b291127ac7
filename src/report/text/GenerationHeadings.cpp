#include "report/text/GenerationHeadings.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/GreatForms.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/population/Population.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

using P = Phrase::Tag;

QString danishGreats(const QString& base, qint32 g)
{
    QString text;
    int k = 0;
    if (base == u"Bedsteforældre" && g <= -3) {
        text = QStringLiteral("Oldeforældre");
        k = g + 3 < 0 ? -(g + 3) : g + 3;
    } else if (base == u"Børnebørn" && g >= 3) {
        text = QStringLiteral("Oldebørn");
        k = g - 3;
    } else {
        return base;
    }
    if (k <= 3)
        text = QStringLiteral("Tip-").repeated(k) + text;
    else
        text = QString::number(k) + QStringLiteral("-gange-tip") + text;
    return text.replace(QStringLiteral("Tip-Tip-Olde"), QStringLiteral("Tip-Tipolde"));
}

// The subject's first name in the possessive in front of a word, as the language writes it.
QString possessiveFirst(const QString& word, QString name, const ReportPhrases& ph)
{
    const LanguageRules& rules = ph.rules();
    const QString pref = ph.text(P::NAME_POSSESSIVE_PREF);
    const QString alt = ph.text(P::NAME_POSSESSIVE_PREF_ALT);
    if (rules.is(Grammar::German) && name.startsWith(u"Herr "))
        name.replace(0, 5, QStringLiteral("Herrn "));
    if (!name.isEmpty() && !pref.isEmpty() && name.back() == pref.back() && !alt.isEmpty())
        return name + alt + u' ' + word;
    if (!rules.is(Grammar::German))
        return name + (rules.westSlavic() ? QStringLiteral(" --") : pref) + u' ' + word;
    const QString lower = ph.DataLCase(name);
    const bool sibilant = lower.endsWith(u"ce") || lower.endsWith(u's') ||
                          lower.endsWith(QChar(0xDF)) || lower.endsWith(u'z') ||
                          lower.endsWith(u'x');
    return name + (sibilant ? QStringLiteral("'") : pref) + u' ' + word;
}

QString describeGeneration(const RelationshipNames& names, qint32 g, qint32 person)
{
    const RelationshipWords& words = names.words();
    const ReportPhrases& ph = words.phrases();
    const Population& pop = names.population();
    const ReportModel& model = names.model();
    const LanguageRules& rules = words.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    const qint32 subject = pop.ReportSubject;
    const PopulationPerson nobody{};
    const PopulationPerson& x =
        person > 0 && size_t(person) < pop.persons.size() ? pop[person] : nobody;
    // A branch of indirect relations or of unconnected persons is headed from its own root: the
    // generation of the root's parents, not of the subject's, over the parents of a grandson's
    // wife.
    const bool indirect =
        x.LatchRoot != 0 && x.LatchRoot != subject && size_t(x.LatchRoot) < pop.persons.size();
    const qint32 root = indirect ? x.LatchRoot : subject;
    if (indirect)
        g -= pop[root].Generation;

    QString text;
    if (g == 0) {
        if (indirect) {
            QString name = names.firstNameOf(root);
            if (rules.is(Grammar::German) && name.startsWith(u"Herr "))
                name.replace(0, 5, QStringLiteral("Herrn "));
            if (rules.westSlavic())
                name += QStringLiteral(" --");
            return QString(T(P::PEER_GENERATION_OF)).replace(QStringLiteral("<name>"), name);
        }
        text = T(P::GEN_PEERS);
    } else {
        text = T(g == -1  ? P::GEN_PARENTS
                 : g < -1 ? P::GEN_GRANDPARENTS
                 : g == 1 ? P::GEN_CHILDREN
                          : P::GEN_GRANDCHILDREN);
    }

    if (rules.is(Grammar::Danish)) {
        text = danishGreats(text, g);
    } else if (rules.is(Grammar::Italian) && g <= -3) {
        text = names.DescribePath(QString(-g, u'A'), false);
        if (text.endsWith(u'o'))
            text.back() = u'i';
    } else if (g < -2) {
        text = words.AddGreats(text, -g - 1, true);
    } else if (g > 2) {
        if (rules.is(Grammar::Spanish) && g == 5) {
            text = QStringLiteral("4ta Nietos");
        } else if (rules.is(Grammar::Swedish) && g <= ph.greatGreatLimit() + 2) {
            // One compound: "Barnbarnsbarnens" for the grandchildren's children.
            text = ph.RTPSLCase(T(g % 2 != 0 ? P::GEN_CHILDREN : P::GEN_GRANDCHILDREN));
            const int times = (g - 2 + 1) / 2; // the smallest whole number not below (g - 2) / 2
            text = QStringLiteral("Barnbarns") + QStringLiteral("barnbarns").repeated(times - 1) +
                   text;
        } else {
            text = words.AddGreats(text, g - 1, false);
        }
    }

    if (words.flags().portuguese)
        ReplaceEvery(text, QString(GenderOpen + QStringLiteral("o/a}")), QStringLiteral("o"));
    if (rules.is(Grammar::French)) {
        RemoveEvery(text, QString(GenderOpen + QStringLiteral("e}")));
        text = ph.RTPSLCase(text);
    }

    bool nameFirst = false; // "Karls Eltern"
    if (indirect && x.ReachedInGroup == 0 && g != 0) {
        const QString name = names.firstNameOf(root);
        const QString first = T(P::POSSESSIVE_NAME_FIRST);
        nameFirst = first == u"Y" || first == u"S";
        if (!nameFirst)
            text = text + u' ' + T(P::NAME_POSSESSIVE_SUFF) + u' ' + name;
        else
            text = possessiveFirst(text, name, ph);
        text = GenderString(text, model.ReportIndis[root > 0 ? root : 0].Sex.view());
    }

    // The generation words of German, Czech, Slovak and Polish are genitives of their own
    // ("Generation der Kinder", "Pokolenie dzieci"); Finnish and Swedish put theirs first
    // ("Lasten sukupolvi", "Barnens generation").
    QString connect;
    if (rules.is(Grammar::French))
        connect = T(P::GENERAL_OF_POSSESS) + QStringLiteral("s ");
    else if (rules.is(Grammar::Italian))
        connect = QStringLiteral("dei ");
    else if (rules.is(Grammar::German) && !nameFirst)
        connect = QStringLiteral("der ");
    else if (!rules.westSlavic())
        connect = T(P::GENERAL_OF_POSSESS) + u' ';

    if (rules.is(Grammar::Danish)) {
        text = ph.RTPSLCase(text);
    } else if (rules.is(Grammar::Catalan)) {
        text = GenderString(text, u"M");
    } else if (rules.westSlavic()) {
        ReplaceEvery(text, QStringLiteral("násobný"), QStringLiteral("násobní"));
        text = ph.RTPSLCase(CheckCzechPra(text));
    }
    QString heading = rules.is(Grammar::Finnish) || rules.is(Grammar::Swedish)
                          ? QString(text + u' ' + ph.RTPSLCase(T(P::GENERATION)))
                          : QString(T(P::GENERATION) + u' ' + connect + text);
    return heading.replace(QStringLiteral("  "), QStringLiteral(" "));
}

} // namespace

QString DescribeGeneration(const RelationshipNames& names, qint32 generation, qint32 person)
{
    return Guard(names.words().reporter(),
                 ErrorSite(QStringLiteral("Rtpsformatting"), QStringLiteral("DescribeGeneration"),
                           {QString::number(generation), QString::number(person)}),
                 QString(), [&] { return describeGeneration(names, generation, person); });
}

} // namespace rw
