// NarrativeText: the sentences that only the narrative writes, built from the phrases of the
// report language around the names and cross-references of the report model:
//
//   DescribeAKA        ", also recorded as A and B," after a person's name;
//   MarriedParentage   a couple's marriage sentence and how many children they had;
//   SingleParentage    the one-parent form: "fathered two sons:";
//   DescKidAdoptedBy   "(adoption by Mary Smith)" for a child adopted by one partner;
//   ExtraMarriages     "John married three times.  He was married to A, B and C.";
//   DescPartners       "A and B", the two partners of a family;
//   GetMarrRelation    "married his second cousin, Anna Berg[12]": partners related by blood;
//   BackAssocs         "Associated with A[3] (as godfather)": who named this person or family.
//
// Every routine returns text with the in-band marks of core/ReportMarks.h (cross-references,
// links of names): names and relation texts stay data, the output layer escapes them. An
// error is reported under "Rtpsreporting:<routine> (<arguments>)" and gives the empty text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rw {

struct LanguageRules;
class PartnerRelations;
class RelationshipWords;
class ReportProgramError;
class SentenceContext;

// The row of stops that leads to a page number: one stop shorter than the longest row whose
// measure still fits in width. Stops at once when width is not positive, and when a further
// stop no longer widens the row (a target that measures every text as 0).
QString Dots(const std::function<float(const QString&)>& measure, float width);

class NarrativeText {
public:
    // partners answers the blood relationship of two partners; none: no such sentence.
    NarrativeText(SentenceContext& context, ReportProgramError& reporter,
                  PartnerRelations* partners = nullptr);
    ~NarrativeText();

    SentenceContext& context() { return ctx_; }

    QString DescribeAKA(qint32 person);

    // The natural children of a family in the report: their number; when exactly one, -1 for
    // a daughter, -2 for a child of other sex, 1 for a son.
    qint32 NaturalChildren(qint32 family);
    // "M", "F" or "X": the sex the natural (SexNatural) or other (SexAdopt) children share.
    QString SexNatural(qint32 family);
    QString SexAdopt(qint32 family);
    QString MarriedParentage(qint32 person, qint32 family, qint32 prevEntry);
    QString SingleParentage(qint32 person, qint32 family);

    QString DescKidAdoptedBy(qint32 child, qint32 family);
    QString ExtraMarriages(qint32 person, bool single);
    QString DescPartners(qint32 person, qint32 family, bool withRefs);
    QString GetMarrRelation(qint32 person, qint32 family, bool brief);
    // kind 0: the holders of associations to person index; kind 1: to family index.
    QString BackAssocs(int kind, qint32 index);

    // Set to 1 when a partners' relationship was told (the HTML indent level of the family).
    qint16 narrativeIndent = 0;

private:
    // arguments gives the error site's argument texts; it runs only for an error report.
    template <typename Arguments, typename Work>
    QString guarded(const char* routine, Arguments&& arguments, Work&& work);
    const LanguageRules& rules() const;
    QString sexOf(qint32 person) const;
    qint32 numberOf(qint32 person) const;
    QString sexOfChildren(qint32 family, bool natural);
    struct Counts;
    Counts countChildren(qint32 family, bool married);
    QString nameWithRef(qint32 person);
    // The person told as what every association gives as the one role the language words
    // ("fu padrino di Avis Dunn"); empty when the associations give no such role.
    QString associatesInRole(qint32 person,
                             const std::vector<std::pair<QStringList, QString>>& entries) const;
    QString MarriedTimes(qint32 count) const;

    SentenceContext& ctx_;
    ReportProgramError& reporter_;
    PartnerRelations* partners_;
    std::unique_ptr<RelationshipWords> words_;
};

} // namespace rw
