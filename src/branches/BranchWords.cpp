/*
 * Puts into words how a person is related to the head of a section. RTWVDescRel is the guarded
 * entry to describe(), which answers the subject and the extra roots with fixed phrases. For
 * others it takes the path from the head to the person out of the analysis, has the report engine
 * name it and passes the words to joinName(), which adds the head's name in the order the phrase
 * table asks for. The engine is built once, with the object, and serves all later calls.
 */
#include "branches/BranchWords.h"

#include "branches/BranchAnalysis.h"
#include "core/ErrorReporter.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "report/language/CatalanElision.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/PhraseTags.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/Possessives.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

using P = Phrase::Tag;

// The report engine's relationship naming over an empty report: only bare paths are named.
struct BranchWords::Engine {
    // Members are built in this order, so model and population exist before sentences takes them,
    // and words and sentences before names does.
    ReportModel model;
    Population population;
    RelationshipWords words;
    SentenceContext sentences;
    RelationshipNames names;

    Engine(const ReportPhrases& phrases, const ReportOptions& options, ReportProgramError& reporter)
        : words(phrases, options, reporter), sentences(model, population, options, phrases),
          names(words, sentences)
    {
    }
};

BranchWords::BranchWords(const BranchAnalysis& analysis, DisplayContext& d,
                         const ReportPhrases& phrases, const ReportOptions& options)
    : analysis_(analysis), d_(d), phrases_(phrases),
      engine_(std::make_unique<Engine>(phrases, options, d.reporter()))
{
}

// Defined here because the unique_ptr can destroy Engine only where its type is complete.
BranchWords::~BranchWords() = default;

// Compares the ids of the two birth families as text. F1 and F2 give true; F1 and no family give
// false, since an unknown family proves no difference.
bool BranchWords::BranchHalfRelated(Row first, Row second) const
{
    const SlotTables& t = d_.store().active();
    const auto birthFamily = [&](Row person) {
        QString family;
        if (!t.IndiRecords.holds(person))
            return family;
        ForEachListedRow(t.IndiRecords[person].FamcRows.view(), t.FamcLinkRecords.count(),
                         [&](Row link) {
                             const FamcLinkRecord& l = t.FamcLinkRecords[link];
                             if (family.isEmpty() && l.PediCode == 1)
                                 family = l.FamilyId.toString();
                         });
        return family;
    };
    const QString a = birthFamily(first);
    const QString b = birthFamily(second);
    return !a.isEmpty() && !b.isEmpty() && a != b;
}

QString BranchWords::RTWVDescRel(Row person, qint32 section) const
{
    return Guard(d_.reporter(),
                 ErrorSite(QStringLiteral("Rtwvbranchanal"), QStringLiteral("RTWVDescRel"),
                           {QString::number(person), QStringLiteral("1"), QString::number(section),
                            QStringLiteral("0"), QStringLiteral("0")}),
                 QString(), [&] { return describe(person, section); });
}

QString BranchWords::describe(Row person, qint32 section) const
{
    if (person < 1 || person > analysis_.personCount() || !analysis_.completed())
        return {};
    const BranchIndi& x = analysis_.person(person);
    if (x.SectionRoot == 0)
        return {};
    const Row subject = analysis_.subject();
    if (person == subject)
        return d_.GuiStr(QStringLiteral("The subject of this analysis"));
    const QString subjectName = GetName(d_, subject, IdMode::Never);
    // The roots of the associates and unconnected sections (a partner whose own section gained
    // nobody keeps itself as section root, but heads nothing).
    if (x.IsExtraRoot) {
        // The list runs: subject's section, indirect, associates, unconnected. With 3 indirect and
        // 2 associates sections the limit is 1 + 3 + 2 = 6, so a root at place 7 is unconnected
        // and one at place 5 is an associate.
        if (section > 1 + analysis_.indirectSectionCount() + analysis_.assocSectionCount())
            return d_.GuiStr(QStringLiteral("Unconnected to ")) + subjectName;
        const SlotTables& t = d_.store().active();
        const QStringView subjectId = t.IndiRecords[subject].Id.view();
        QString note;
        ForEachListedRow(t.IndiRecords[person].Rare->AssoRows.view(), t.AssoRecords.count(),
                         [&](Row r) {
                             const AssoRecord& a = t.AssoRecords[r];
                             // An association counts only if it names the subject and states a
                             // relation; the first such one is shown.
                             if (note.isEmpty() && !a.Relation.isEmpty() &&
                                 a.AssocId.view().compare(subjectId, Qt::CaseInsensitive) == 0)
                                 note = QStringLiteral(" (") + a.Relation.toString() + u')';
                         });
        return d_.GuiStr(QStringLiteral("Associated with ")) + subjectName + note;
    }

    // The root of an indirect section is related through the section in which it was met.
    const Row head = x.SectionRoot == person ? x.FirstSectionRoot : x.SectionRoot;
    const BranchIndi& h = analysis_.person(head);
    RelationshipNames::RootedPath rooted;
    // The head's own path length is handed over so that the path is named from the head on, not
    // from the subject. For the subject as head it is 0.
    rooted.path = StepRuns::fromRuns(
        analysis_.pathRuns(person, head == subject ? 0 : analysis_.pathLength(head)));
    rooted.female = x.Sex == 'F';
    rooted.halfRelated = BranchHalfRelated(head, person);
    // Generations are counted from the head: 5 for the person and 3 for the head give 2.
    rooted.generation = x.Generation - h.Generation;
    if (h.Sex == 'M' || h.Sex == 'F')
        rooted.rootSex = QChar(h.Sex);
    const QString words = engine_->names.DescribePath(rooted);
    // A relationship without words gets no name either.
    if (words.isEmpty())
        return words;
    return joinName(words, head, false, rooted.female);
}

// The words joined to the name of the section's root, in the order of the language.
QString BranchWords::joinName(QString words, Row head, bool possessive, bool female) const
{
    auto T = [&](P tag) { return phrases_.text(tag); };
    if (T(P::REVERSE_POSSESSIVE) == u"Y") {
        words = ReversePossessive(words, engine_->sentences);
        if (T(P::LOWERCASE_RELATION) == u"Y") {
            // When a quotation mark opens the words, the mark and the letter after it are recased
            // together; otherwise only the first character is.
            const int first = words.startsWith(u'"') ? 2 : 1;
            words = phrases_.RTPSUCase(words.left(first)) + words.mid(first);
        }
    }
    // A comma left at the end would stand between the words and the name.
    if (words.endsWith(u','))
        words.chop(1);
    const QString name = GetName(d_, head, IdMode::Never);
    const QString nameFirst = T(P::POSSESSIVE_NAME_FIRST);
    QString text;
    // Y puts the name first in either case, S only for a possessive. describe() passes false, so S
    // gives the words first there.
    if (nameFirst != u"Y" && (nameFirst != u"S" || possessive)) {
        // Elision depends on the first letter, which markup may hide, hence the stripped name in
        // the test: "père" and "Anne" give "père d'Anne".
        if (phrases_.rules().is(Grammar::French) && FrenchElidesBefore(RemoveLeadingHTML(name)))
            text = words + QStringLiteral(" d'") + name;
        else
            text = words + u' ' + T(P::NAME_POSSESSIVE_SUFF) + u' ' + name;
    } else {
        text = NameInPossessive(phrases_, name) + u' ' + words;
    }
    // A possessive adjective before the words (Czech "Janův otec", "Janova matka") agrees with
    // the relative they name.
    text = GenderString(text, female ? QStringLiteral("F") : QStringLiteral("M"));
    text.replace(QStringLiteral(", ,"), QStringLiteral(","));
    // One pass is not enough: three blanks become two, which a second pass turns into one. Double
    // blanks arise when an empty suffix is joined between two blanks.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace rw
