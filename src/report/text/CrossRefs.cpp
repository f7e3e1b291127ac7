#include "report/text/CrossRefs.h"

#include "report/language/CatalanElision.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/TitleArticles.h"

#include "core/ReportMarks.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/PersonNames.h"
#include "report/text/Possessives.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

qint32 NumberOf(const SentenceContext& context, qint32 person)
{
    if (person <= 0 || person > context.ReportIndiCount())
        return 0;
    return context.model().ReportIndis[person].EntryNumber;
}

bool Usable(const SentenceContext& context, qint32 parent)
{
    return parent > 0 && parent <= context.ReportIndiCount() &&
           context.model().ReportIndis[parent].Withheld == 0;
}

// The parent's name and cross-reference; where the language elides, a name before which "de"
// elides is marked so that a "de " before it elides.
QString NamedParent(SentenceContext& context, qint32 parent, bool elides)
{
    QString mark;
    if (elides) {
        context.names.HTMLNameLinks = 1;
        context.names.PDFNameLinks = 1;
        if (ElidesBefore(context.phrases().rules().ofElision(),
                         RemoveLeadingHTML(FullName(context, false, parent))))
            mark = VowelNameMark;
    }
    return mark + FullName(context, false, parent) + CrossRef(context, NumberOf(context, parent));
}

} // namespace

QString CrossRef(const SentenceContext& context, qint32 number)
{
    if (number == 0)
        return {};
    const DecimalText decimal(number);
    const QStringView digits = decimal.view();
    if (context.output().PDFHyperlinks) {
        if (context.options().PDFShowRefNumbers == 0)
            return {};
        if (context.options().BracketRefs != 0)
            return u' ' + CrossRefOpen + digits + CrossRefClose;
        return CrossRefOpen + QStringLiteral("*") + digits + CrossRefClose;
    }
    return CrossRefOpen + digits + CrossRefClose;
}

QString CrossRefFam(const SentenceContext& context, qint32 family, bool withMarkers)
{
    if (family <= 0 || family > context.model().ReportFams.count())
        return {};
    const ReportFam& fam = context.model().ReportFams[family];
    const qint32 a = NumberOf(context, fam.Husband);
    const qint32 b = NumberOf(context, fam.Wife);
    if (a == 0 && b == 0)
        return {};
    QString out;
    if (withMarkers)
        out += u' ' + CrossRefOpen;
    if (a != 0)
        out += QString::number(a) + (b != 0 ? QStringLiteral("/") : QString());
    if (b != 0)
        out += QString::number(b);
    if (withMarkers)
        out += CrossRefClose;
    return out;
}

QString ToParents(SentenceContext& context, qint32 person)
{
    if (person <= 0 || person > context.ReportIndiCount())
        return {};
    const ReportModel& model = context.model();
    const ReportIndi& p = model.ReportIndis[person];
    if (p.ParentFamCount <= 0 || p.FirstParentLink <= 0 ||
        p.FirstParentLink > model.ParentLinks.count())
        return {};
    const LinkNode& link = model.ParentLinks[p.FirstParentLink];
    if (link.Row <= 0 || link.Row > model.ReportFams.count() || link.Kind != 1)
        return {};
    const ReportFam& fam = model.ReportFams[link.Row];

    // French and Catalan elide "de" before a name that opens with a vowel: "et d'Ethel".
    const bool elides = context.phrases().rules().ofElision() != OfElision::None;
    const bool withFather = Usable(context, fam.Husband);
    const bool withMother = Usable(context, fam.Wife);
    QString father, mother;
    if (withFather) {
        father = NameAfterPreposition(context.phrases(), NamedParent(context, fam.Husband, elides));
    }
    if (withMother)
        mother = NamedParent(context, fam.Wife, elides);
    // Polish "syn"/"córka" govern the parents' names in the genitive. Czech and Slovak name
    // both parents after "rodičů", "rodičov", as they stand ("rodičů pan Wiedemann a Katharina
    // Kolb"); a father alone called by his title takes the genitive of "syn" ("syn pana
    // Blacka").
    if (context.phrases().rules().is(Grammar::Polish)) {
        father = PolishNameInCase(context.phrases(), father, false, PolishCase::Genitive);
        mother = PolishNameInCase(context.phrases(), mother, true, PolishCase::Genitive);
    } else if (!withMother) {
        father = TitledManInGenitive(context.phrases(), father);
    }
    // Both parents are named with the phrase between them; one alone must have a name.
    const bool both = withFather && withMother;
    const QString& alone = withFather ? father : mother;
    if (!both && alone.isEmpty())
        return {};

    const Phrase::Tag lead = p.Sex == QStringView(u"M")   ? Phrase::BORN_AS_MALE_TO
                             : p.Sex == QStringView(u"F") ? Phrase::BORN_AS_FEMALE_TO
                                                          : Phrase::BORN_TO;
    const QString& leadPhrase = context.phrase(lead);
    QString text =
        u' ' + (both ? ChildOfParents(context.phrases(), leadPhrase, father, mother)
                     : ChildOfOneParent(context.phrases(), leadPhrase, alone, !withFather));
    if (elides) {
        ReplaceEvery(text, QString(QStringLiteral("de ") + VowelNameMark), QStringLiteral("d'"));
        // A vowel mark that met no "de " has done its work; left in, it would draw as a bullet.
        text.remove(VowelNameMark);
    }
    return text;
}

} // namespace rw
