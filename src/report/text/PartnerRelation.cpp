#include "report/text/PartnerRelation.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/GreatForms.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Population.h"
#include "report/text/PathShape.h"
#include "report/text/Possessives.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/TextRoutines.h"

#include <algorithm>
#include <unordered_map>

namespace rw {

namespace {

using P = Phrase::Tag;

// Persons taken from a queue between two yields.
constexpr int YieldEvery = 4096;

char childLetter(const LinkNode& link, const ReportModel& model)
{
    const QString sex = link.Row > 0 && link.Row <= model.ReportIndis.count()
                            ? model.ReportIndis[link.Row].Sex.toString()
                            : QString();
    const int column = sex == u"M" ? 0 : sex == u"F" ? 1 : 2;
    static constexpr char Birth[] = "TVW", Foster[] = "xyz", Other[] = "XYZ";
    return link.Kind == 1 ? Birth[column] : link.Kind == 2 ? Foster[column] : Other[column];
}

// The steps a removed cousin's words name, as the path has them: upwards the first partner's
// own parents up to the cousin's generation ("B": the cousin of the mother), downwards the
// cousin's children down to the second partner ("VT": the daughter's son). Where the run holds
// another kind of step, the steps of one line by the second partner's sex stand for it.
QString RemovalSteps(const QString& path, int removal, bool up, bool female)
{
    const QString run = up ? path.left(removal) : path.right(removal);
    const bool birthLine =
        run.size() == removal && std::all_of(run.begin(), run.end(), [up](QChar step) {
            return QStringView(up ? u"AB" : u"TV").contains(step);
        });
    if (birthLine)
        return run;
    return QString(removal, up ? (female ? u'B' : u'A') : (female ? u'V' : u'T'));
}

} // namespace

// What does not depend on the couple. Nodes 1 to persons are the model's persons; the nodes
// after them are the stand-in mothers, one for each family that has several children and no
// recorded partner.
struct PartnerRelations::Index {
    struct Parent {
        qint32 node;
        char letter; // A, B, C, D, c, d
    };
    qint32 persons = 0;
    std::vector<qint32> parentStart; // node -> first entry in parents; one more at the end
    std::vector<Parent> parents;
    std::vector<qint32> standInFamily; // stand-in k (node persons + 1 + k) -> its family
    std::vector<bool> upOk;            // a walk may go on to the node's parents
    std::vector<bool> downOk;          // ... to the node's children

    qint32 nodes() const { return persons + qint32(standInFamily.size()); }
    qint32 familyOfStandIn(qint32 node) const
    {
        return node > persons ? standInFamily[size_t(node - persons - 1)] : 0;
    }
};

// The work tables of one search, kept for the next: a table entry belongs to the current
// search when its stamp is the search's number.
struct PartnerRelations::Work {
    quint32 search = 0;
    std::vector<quint32> upStamp, downStamp;
    std::vector<qint32> order, up, back, level;
    std::vector<char> letter;
    std::vector<qint32> upQueue, downQueue;
    int taken = 0;

    void size(qint32 nodes)
    {
        const size_t n = size_t(nodes) + 1;
        upStamp.assign(n, 0);
        downStamp.assign(n, 0);
        order.assign(n, 0);
        up.assign(n, 0);
        back.assign(n, 0);
        level.assign(n, 0);
        letter.assign(n, 0);
    }
    void next()
    {
        if (++search == 0) { // wrapped: no stamp may pass for the new search
            std::fill(upStamp.begin(), upStamp.end(), 0);
            std::fill(downStamp.begin(), downStamp.end(), 0);
            search = 1;
        }
        upQueue.clear();
        downQueue.clear();
    }
};

PartnerRelations::PartnerRelations(const ReportModel& model, const Population& population,
                                   const RelationshipNames& names, RunContext& context,
                                   RelationSearchLimits limits)
    : model_(model), pop_(population), names_(names), context_(context), limits_(std::move(limits)),
      work_(std::make_unique<Work>())
{
    auto index = std::make_shared<Index>();
    Index& ix = *index;
    ix.persons = model.ReportIndis.count();
    auto generationOf = [&](qint32 person) {
        return size_t(person) < pop_.persons.size() ? pop_.persons[size_t(person)].Generation : 0;
    };
    auto generationLimited = [&](qint32 g) {
        return limits_.generationLimited && limits_.generationLimited(g);
    };

    std::unordered_map<qint32, qint32> standIns; // family -> node
    std::vector<qint32> standInGeneration;
    ix.parentStart.assign(size_t(ix.persons) + 2, 0);
    ix.parents.reserve(size_t(model.ParentLinks.count()) * 2);
    for (qint32 person = 1; person <= ix.persons; ++person) {
        ix.parentStart[size_t(person)] = qint32(ix.parents.size());
        const ReportIndi& x = model.ReportIndis[person];
        qint32 node = x.FirstParentLink;
        for (qint32 i = 1; i <= x.ParentFamCount && node > 0 && node <= model.ParentLinks.count();
             ++i, node = model.ParentLinks[node].Next) {
            const LinkNode& link = model.ParentLinks[node];
            const qint32 fam = link.Row;
            if (fam <= 0 || fam > model.ReportFams.count())
                continue;
            // A birth link to a family that adopted the child counts as an adoption, in every
            // search alike; the link itself is left as the loader made it.
            const bool adopted = link.Kind != 1 && link.Kind != 2
                                     ? true
                                     : link.Kind == 1 && WasKidAdoptedBy(model, person, fam);
            const bool foster = link.Kind == 2;
            const ReportFam& f = model.ReportFams[fam];
            qint32 husband = f.Husband, wife = f.Wife;
            if (husband <= 0 && wife <= 0 && f.ChildCount > 1) {
                auto [at, made] = standIns.try_emplace(fam, 0);
                if (made) {
                    ix.standInFamily.push_back(fam);
                    standInGeneration.push_back(generationOf(person) - 1);
                    at->second = ix.persons + qint32(ix.standInFamily.size());
                }
                wife = at->second;
            }
            // Father or mother by the recorded sex; a stand-in is the mother.
            const auto parent = [&](qint32 row, bool isHusband) {
                const bool male =
                    row <= ix.persons && ToldAsMale(model.ReportIndis[row].Sex.view(), isHusband);
                ix.parents.push_back({row, foster    ? (male ? 'c' : 'd')
                                           : adopted ? (male ? 'C' : 'D')
                                                     : (male ? 'A' : 'B')});
            };
            if (husband > 0 && husband <= ix.persons)
                parent(husband, true);
            if (wife > 0)
                parent(wife, false);
        }
    }
    ix.parentStart[size_t(ix.persons) + 1] = qint32(ix.parents.size());
    // Stand-ins have no parents: their entries are empty ranges at the end.
    ix.parentStart.resize(size_t(ix.nodes()) + 2, qint32(ix.parents.size()));

    ix.upOk.assign(size_t(ix.nodes()) + 1, false);
    ix.downOk.assign(size_t(ix.nodes()) + 1, false);
    for (qint32 person = 1; person <= ix.persons; ++person) {
        const bool withheld = model.ReportIndis[person].Withheld != 0;
        const qint32 g = generationOf(person);
        ix.upOk[size_t(person)] = !withheld && !generationLimited(g - 1);
        ix.downOk[size_t(person)] = !withheld && !generationLimited(g + 1) &&
                                    !(limits_.distanceLimited && limits_.distanceLimited(person));
    }
    for (size_t k = 0; k < ix.standInFamily.size(); ++k)
        ix.downOk[size_t(ix.persons) + 1 + k] = !generationLimited(standInGeneration[k] + 1);

    work_->size(ix.nodes());
    index_ = std::move(index);
}

PartnerRelations::PartnerRelations(const PartnerRelations& shared, const RelationshipNames& names,
                                   RunContext& context)
    : model_(shared.model_), pop_(shared.pop_), names_(names), context_(context),
      limits_(shared.limits_), index_(shared.index_), work_(std::make_unique<Work>())
{
    work_->size(index_->nodes());
}

PartnerRelations::~PartnerRelations() = default;

qint32 PartnerRelations::standInCount() const
{
    return qint32(index_->standInFamily.size());
}

bool PartnerRelations::active()
{
    if (++work_->taken % YieldEvery == 0) {
        CheckStop(context_);
    }
    return context_.flags().processActive;
}

QString PartnerRelations::FindIncestRelationship(qint32 person1, qint32 person2)
{
    const PartnerFinding found = Find(person1, person2);
    return found.related ? GetIncestRelDesc(found, person1, person2) : QString();
}

PartnerFinding PartnerRelations::Find(qint32 person1, qint32 person2)
{
    return Guard(context_.errorReporter(),
                 ErrorSite(QStringLiteral("Rtpsrelcalc"), QStringLiteral("FindIncestRelationship"),
                           {QString::number(person1), QString::number(person2)}),
                 PartnerFinding{}, [&] { return find(person1, person2); });
}

PartnerFinding PartnerRelations::find(qint32 p1, qint32 p2)
{
    const Index& ix = *index_;
    Work& w = *work_;
    PartnerFinding none;
    if (p1 <= 0 || p2 <= 0 || p1 > ix.persons || p2 > ix.persons || p1 == p2)
        return none;
    const bool wasActive = context_.flags().processActive;
    auto cancelled = [&] { return wasActive && !active(); };
    CheckStop(context_);
    if (cancelled())
        return none;
    w.next();
    const quint32 id = w.search;

    auto upPath = [&](qint32 node) {
        QString letters;
        for (qint32 x = node; x != p1; x = w.back[size_t(x)])
            letters.prepend(QChar::fromLatin1(w.letter[size_t(x)]));
        return letters;
    };

    // Upwards from the first partner, each ancestor once, by the first path that reaches it.
    w.upStamp[size_t(p1)] = id;
    w.order[size_t(p1)] = 0;
    w.up[size_t(p1)] = 0;
    w.upQueue.push_back(p1);
    for (size_t i = 0; i < w.upQueue.size(); ++i) {
        const qint32 cur = w.upQueue[i];
        if (!ix.upOk[size_t(cur)])
            continue;
        if (cancelled())
            return none;
        for (qint32 e = ix.parentStart[size_t(cur)]; e < ix.parentStart[size_t(cur) + 1]; ++e) {
            const Index::Parent& par = ix.parents[size_t(e)];
            if (w.upStamp[size_t(par.node)] == id)
                continue;
            w.upStamp[size_t(par.node)] = id;
            w.order[size_t(par.node)] = qint32(w.upQueue.size());
            w.up[size_t(par.node)] = w.up[size_t(cur)] + 1;
            w.back[size_t(par.node)] = cur;
            w.letter[size_t(par.node)] = par.letter;
            w.upQueue.push_back(par.node);
            if (par.node == p2)
                return {true, -w.up[size_t(p2)], 0, upPath(p2)};
        }
    }

    // Upwards from the second partner, level by level, through the persons a downward walk
    // may leave; the first level holding an ancestor of the first partner decides.
    w.downStamp[size_t(p2)] = id;
    w.level[size_t(p2)] = 0;
    w.downQueue.push_back(p2);
    qint32 source = 0;
    size_t levelStart = 0;
    for (qint32 level = 0; levelStart < w.downQueue.size() && source == 0; ++level) {
        const size_t levelEnd = w.downQueue.size();
        if (level > 0)
            for (size_t i = levelStart; i < levelEnd; ++i) {
                const qint32 x = w.downQueue[i];
                if (w.upStamp[size_t(x)] == id &&
                    (source == 0 || w.order[size_t(x)] < w.order[size_t(source)]))
                    source = x;
            }
        if (source != 0)
            break;
        for (size_t i = levelStart; i < levelEnd; ++i) {
            const qint32 x = w.downQueue[i];
            if (cancelled())
                return none;
            const bool leaves = x <= ix.persons; // stand-ins have no parents
            if (!leaves)
                continue;
            for (qint32 e = ix.parentStart[size_t(x)]; e < ix.parentStart[size_t(x) + 1]; ++e) {
                const qint32 par = ix.parents[size_t(e)].node;
                if (!ix.downOk[size_t(par)] || w.downStamp[size_t(par)] == id)
                    continue;
                w.downStamp[size_t(par)] = id;
                w.level[size_t(par)] = level + 1;
                w.downQueue.push_back(par);
            }
        }
        levelStart = levelEnd;
    }
    if (source == 0)
        return none;

    // Down from the source to the second partner: at each step the first child, in the order
    // of the families and their child lists, that is one step nearer.
    QString path = upPath(source);
    auto nearer = [&](qint32 cur, qint32 wanted) -> std::pair<qint32, char> {
        std::pair<qint32, char> hit{0, 0};
        auto tryFamily = [&](qint32 fam) {
            return ForEachChild(model_, fam, [&](qint32, const LinkNode& link) {
                const qint32 c = link.Row;
                if (c > 0 && c <= ix.persons && w.downStamp[size_t(c)] == id &&
                    w.level[size_t(c)] == wanted) {
                    hit = {c, childLetter(link, model_)};
                    return true;
                }
                return false;
            });
        };
        if (const qint32 fam = ix.familyOfStandIn(cur))
            tryFamily(fam);
        else
            ForEachSpouseFamily(model_, cur, [&](qint32, qint32 fam) { return tryFamily(fam); });
        return hit;
    };
    qint32 cur = source;
    for (qint32 l = w.level[size_t(source)]; l > 0; --l) {
        const auto [child, letter] = nearer(cur, l - 1);
        if (child == 0) { // the model's lists disagree; the distances stand
            path += QChar(u'?');
            break;
        }
        path += QChar::fromLatin1(letter);
        cur = child;
    }

    const qint32 k = w.level[size_t(source)];
    const qint32 u = w.up[size_t(source)];
    PartnerFinding found;
    found.related = true;
    found.generation = k - u;
    found.lateral = source == p1 ? 0 : std::min(k, u + 1);
    found.path = path;
    return found;
}

QString PartnerRelations::GetIncestRelDesc(const PartnerFinding& finding, qint32 person1,
                                           qint32 person2) const
{
    return Guard(context_.errorReporter(),
                 ErrorSite(QStringLiteral("Rtpsrelcalc"), QStringLiteral("GetIncestRelDesc")),
                 QString(), [&] { return describe(finding, person1, person2); });
}

QString PartnerRelations::describe(const PartnerFinding& found, qint32 p1, qint32 p2) const
{
    const RelationshipWords& words = names_.words();
    const ReportPhrases& ph = words.phrases();
    const ReportOptions& opt = words.options();
    const LanguageRules& rules = words.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    const bool half = HalfRelated(model_, p1, p2);

    if (rules.chainKinship()) {
        const QString word = names_.NordicRelation(found.path, half);
        return T(P::LOWERCASE_RELATION) == u"Y" ? ph.RTPSLCase(word) : word;
    }

    const QString sex = model_.ReportIndis[p2].Sex.toString();
    const bool female = sex == u"F";
    auto bySex = [&](P m, P f, P other) { return T(sex == u"M" ? m : female ? f : other); };
    const int d = found.generation;
    const int f = found.lateral;
    const int af = f < 0 ? -f : f;
    const QString code = T(P::REMOVED_COUSINS);
    constexpr QChar CousinMark = u'\x01';
    QString text;
    int degree = 0;
    int greats = 0;
    // No great at all leaves the word as it is (a niece reached across a half line is a niece,
    // not a "0.ª sobrina" or "primeira sobrinha").
    auto greatsOf = [&](const QString& word, int generations, bool up) {
        greats = generations;
        return generations > 0 ? words.AddGreats(word, generations, up) : word;
    };

    if (d == 0) {
        if (f == 0 || f == 1)
            text = half ? bySex(P::REL_HALF_BROTHER, P::REL_HALF_SISTER, P::REL_HALF_SIBLING)
                        : bySex(P::REL_BROTHER, P::REL_SISTER, P::REL_SIBLING);
        else {
            text = CousinMark;
            degree = af - 1;
        }
    } else if (d == -1) {
        if (f == 0)
            text = bySex(P::REL_FATHER, P::REL_MOTHER, P::REL_PARENT);
        else if (af == 1)
            text = bySex(P::REL_UNCLE, P::REL_AUNT, P::REL_UNCLE_AUNT);
        else {
            text = CousinMark;
            degree = (code == u"E" || code == u"N") && opt.CousinMethod == 1 ? af : af - 1;
        }
    } else if (d < -1) {
        if (f == 0)
            text = greatsOf(bySex(P::REL_GRANDFATHER, P::REL_GRANDMOTHER, P::REL_GRANDPARENT),
                            -(d + 1), true);
        else if (af == 1)
            text = greatsOf(bySex(P::REL_GREAT_UNCLE, P::REL_GREAT_AUNT, P::REL_GREAT_UNCLE_AUNT),
                            -(d + 1), true);
        else {
            text = CousinMark;
            degree = code == u"E" && opt.CousinMethod == 1 ? af + 1 : af + d + 1;
        }
    } else if (d == 1) {
        if (f == 0)
            text = bySex(P::REL_SON, P::REL_DAUGHTER, P::REL_CHILD);
        else if (f == 1)
            text = bySex(P::REL_NEPHEW, P::REL_NIECE, P::REL_NEPHEW_NIECE);
        else if (f == 2)
            text = greatsOf(bySex(P::REL_NEPHEW, P::REL_NIECE, P::REL_NEPHEW_NIECE), d - 1, false);
        else {
            text = CousinMark;
            degree = af - 2;
        }
    } else {
        if (f == 0)
            text = greatsOf(bySex(P::REL_GRANDSON, P::REL_GRANDDAUGHTER, P::REL_GRANDCHILD), d - 1,
                            false);
        else if (f == 2)
            text =
                greatsOf(bySex(P::REL_GREAT_NEPHEW, P::REL_GREAT_NIECE, P::REL_GREAT_NEPHEW_NIECE),
                         d - 1, false);
        else {
            text = CousinMark;
            degree = af - 2;
        }
    }

    const int removal = d < 0 ? -d : d;
    int count = removal; // what the phrases' "<int>", "<n>", "<ntimes>" and "<nth>" count
    const bool up = d <= 0;
    // Dutch names a partner of another generation related through a cousin as the
    // relationship lines name such a relative ("dochter van de neef"), not by a cousin so many
    // generations removed.
    if (text.contains(CousinMark) && removal > 0 && rules.is(Grammar::Dutch)) {
        const RelationshipNames::RootedPath rooted{found.path, female, half, found.generation,
                                                   model_.ReportIndis[p1].Sex.toString()};
        if (const QString line = names_.DescribePath(rooted); !line.isEmpty())
            return T(P::LOWERCASE_RELATION) == u"Y" ? ph.RTPSLCase(line) : line;
    }
    if (text.contains(CousinMark)) {
        const QString sexCode = female ? QStringLiteral("F") : QStringLiteral("M");
        auto pick = [&](P femaleTag, P maleTag) { return T(female ? femaleTag : maleTag); };
        QString cousin;
        if (code == u"BYREL") {
            // The cousin's own sex downwards, the step that reaches the cousin; upwards the
            // cousin is the second partner.
            bool cousinFemale = female;
            bool ancestorFemale = female;
            QString steps;
            if (removal > 0) {
                // Norwegian names an older partner as the parent of a cousin of a younger
                // generation ("andre fetters mor"): the steps are the partner's own.
                steps = up && rules.is(Grammar::Norwegian)
                            ? QString(removal, female ? u'B' : u'A')
                            : RemovalSteps(found.path, removal, up, female);
                if (up)
                    ancestorFemale = StepLetter::toWoman(steps.back());
                else if (const qsizetype at = found.path.size() - removal - 1; at >= 0)
                    cousinFemale = StepLetter::daughter(found.path.at(at));
            }
            // Italian names a younger partner through the cousin ("figlia del cugino"): the word
            // is the cousin's, in the cousin's sex.
            const bool throughCousin = rules.is(Grammar::Italian) && removal > 0 && !up;
            cousin = T(P::REL_COUSIN_M);
            if ((throughCousin ? cousinFemale : female) && rules.cousinWordTakesSex())
                cousin = T(P::REL_COUSIN_F);
            QString rel;
            if (removal > 0) {
                rel = names_.DescribePath(steps, StepLetter::toWoman(steps.back()));
                if (rules.is(Grammar::Norwegian)) {
                    cousin += T(P::NAME_POSSESSIVE_PREF) + u' ' + rel;
                    // An older partner is the father, mother ... of a cousin of the
                    // partner's children's generation, removal degrees further out.
                    if (up)
                        degree += removal;
                    else if (const qsizetype at = found.path.size() - removal - 1;
                             at >= 0 && StepLetter::daughter(found.path.at(at)))
                        cousin.replace(0, T(P::REL_COUSIN_M).size(), T(P::REL_COUSIN_F));
                }
            }
            if (degree > 1) {
                if (rules.is(Grammar::Norwegian) && opt.NorwegianCousinWord == 1)
                    cousin = NorwegianMenning(cousin, words.CousinType(degree), ph);
                else
                    cousin = CousinWithDegree(cousin, words.CousinType(degree), ph);
            }
            if (rules.is(Grammar::Italian) && removal > 0) {
                // The article agrees with the relative it stands before: "cugino della madre",
                // "figlia del cugino".
                if (up) {
                    rel = GenderString(rel, ancestorFemale ? u"F" : u"M");
                    cousin +=
                        (ancestorFemale ? QStringLiteral(" della ") : QStringLiteral(" del ")) +
                        rel;
                    if (!female)
                        cousin = GenderString(cousin, u"M");
                } else {
                    cousin = rel +
                             (cousinFemale ? QStringLiteral(" della ") : QStringLiteral(" del ")) +
                             GenderString(cousin, cousinFemale ? u"F" : u"M");
                }
            }
            text.replace(CousinMark, cousin);
        } else if (code == u"F") {
            cousin = pick(P::REL_COUSIN_F, P::REL_COUSIN_M);
            if (removal > 0) {
                cousin = (up ? pick(P::COUSIN_REMOVED_UP_F, P::COUSIN_REMOVED_UP_M)
                             : pick(P::COUSIN_REMOVED_DOWN_F, P::COUSIN_REMOVED_DOWN_M)) +
                         cousin;
                if (removal > 1)
                    cousin = words.AddGreats(cousin, removal - 1, up);
            }
            if (degree > 1)
                cousin += u' ' + QString(T(P::COUSIN_DISTANCE))
                                     .replace(QStringLiteral("<nth>"), words.CousinType(degree));
            text.replace(CousinMark, cousin);
        } else if (code == u"P") {
            if (removal > 0) {
                QString w, c;
                if (up) {
                    w = removal == 1 ? pick(P::REL_AUNT, P::REL_UNCLE)
                                     : pick(P::REL_GRANDMOTHER, P::REL_GRANDFATHER);
                    if (removal > 2)
                        w = PortugueseAddGreats(w, removal - 1, ph, words);
                    c = removal == 1 ? w : pick(P::REL_AUNT, P::REL_UNCLE) + u'-' + w;
                } else {
                    w = removal == 1 ? pick(P::REL_NIECE, P::REL_NEPHEW)
                                     : pick(P::REL_GRANDDAUGHTER, P::REL_GRANDSON);
                    if (removal > 2)
                        w = words.AddGreats(w, removal - 2, false);
                    c = removal == 1 ? w : pick(P::REL_NIECE, P::REL_NEPHEW) + u' ' + w;
                }
                if (degree > 0)
                    c += u' ' + words.CousinType(degree + 1);
                c = GenderString(c, sexCode);
                text.replace(CousinMark, c + u' ' + w);
            } else {
                text.replace(CousinMark, pick(P::REL_COUSIN_F, P::REL_COUSIN_M));
                if (degree > 1)
                    text += u' ' + words.CousinType(degree);
                text = GenderString(text, sexCode);
            }
        } else if (code == u"D") {
            int r = removal;
            if (r > 0) {
                QString word = up ? (r == 1 ? pick(P::REL_AUNT, P::REL_UNCLE)
                                            : pick(P::REL_GREAT_AUNT, P::REL_GREAT_UNCLE))
                                  : (r == 1 ? pick(P::REL_NIECE, P::REL_NEPHEW)
                                            : pick(P::REL_GREAT_NIECE, P::REL_GREAT_NEPHEW));
                if (r > 2)
                    word = words.AddGreats(word, r - 2, up);
                r = degree + 1;
                text.replace(CousinMark, word);
            } else {
                text.replace(CousinMark, T(P::REL_COUSIN_M));
                r = degree;
            }
            if (r > 1)
                text += u' ' + T(P::COUSIN_REMOVED_X_TIMES);
            count = r;
        } else {
            cousin = pick(P::REL_COUSIN_F, P::REL_COUSIN_M);
            if (rules.cousinDegreeAfterWord()) {
                // French, Czech, Slovak and Polish count degrees after the word as their entries
                // do: "cousin germain", "cousine au 2e degré", "bratranec 2. stupně", "kuzyn 3.
                // stopnia", never the English "premier cousin", "druhý bratranec"; the West
                // Slavic first cousin is bare.
                if (degree == 1 && !T(P::REL_FIRST_COUSIN_DEGREE).isEmpty())
                    cousin +=
                        u' ' + GenderString(T(P::REL_FIRST_COUSIN_DEGREE), female ? u"F" : u"M");
                else if (degree > 1)
                    cousin += u' ' + QString(T(P::COUSIN_DISTANCE))
                                         .replace(QStringLiteral("<nth>"), words.Nth(degree));
            } else if (degree >= 1) {
                // The first cousin too takes its degree word: "First cousin", not a bare "cousin".
                cousin = words.CousinType(degree) + cousin;
            }
            text.replace(CousinMark, cousin);
            if (removal == 1)
                text += QStringLiteral(", ") + T(P::COUSIN_REMOVED_ONCE) + QStringLiteral(", ");
            else if (removal > 1) {
                QString removed = T(P::COUSIN_REMOVED_X_TIMES);
                ReplaceEvery(removed, QStringLiteral("<int>"), QString::number(removal));
                ReplaceEvery(removed, QStringLiteral("<n>"), QString::number(removal));
                ReplaceEvery(removed, QStringLiteral("<ntimes>"), words.DescribeTimes(removal));
                text += QStringLiteral(", ") + removed + QStringLiteral(", ");
            }
        }
    }

    if (rules.is(Grammar::Italian) && greats > 0)
        text = CheckItalianGreats(text, greats, female);
    if (rules.is(Grammar::Dutch))
        text = DutchRelationWords(text, opt, false);
    // The cousin word takes the partner's sex, and so do the ordinals before it, before the
    // words lose their capitals.
    const QString maleCousin = T(P::REL_COUSIN_M), femaleCousin = T(P::REL_COUSIN_F);
    const bool cousinNamedApart = rules.is(Grammar::Norwegian) && removal > 0;
    // In an Italian chain only the partner's own word: the cousin the partner descends from
    // keeps its own ("figlia del quarto cugino").
    const qsizetype chain = rules.is(Grammar::Italian) ? text.indexOf(QLatin1String(" del")) : -1;
    QString own = chain < 0 ? text : text.left(chain);
    if (female && !cousinNamedApart && !maleCousin.isEmpty() &&
        (femaleCousin.isEmpty() || !ContainsText(own, femaleCousin))) {
        ReplaceEvery(own, maleCousin, femaleCousin);
        text = chain < 0 ? own : own + text.mid(chain);
    }
    // The counts the phrases hold: of the removal, or of the degree where the style counts
    // the cousins by their degree alone ("Cousin 2. Grades").
    if (count > 0) {
        ReplaceEvery(text, QStringLiteral("<int>"), QString::number(count));
        ReplaceEvery(text, QStringLiteral("<n>"), QString::number(count));
        ReplaceEvery(text, QStringLiteral("<ntimes>"), words.DescribeTimes(count));
        // A Spanish ordinal after its noun agrees with it, in digits too: "prima 25.ª".
        ReplaceEvery(text, QStringLiteral("<nth>"),
                     rules.is(Grammar::Spanish)
                         ? OrdinalsAgreeWithRelative(ph, words.CousinType(count), female)
                         : words.CousinType(count));
    }
    text = OrdinalsAgreeWithRelative(ph, text, female);
    if (T(P::LOWERCASE_RELATION) == u"Y")
        text = ph.RTPSLCase(text);
    text = text.trimmed();
    if (text.endsWith(u','))
        text.chop(1);
    text = GenderString(text, female ? u"F" : u"M");
    if (T(P::REVERSE_POSSESSIVE) == u"Y")
        text = ReversePossessive(text, names_.context());
    while (ContainsText(text, u"  "))
        ReplaceEvery(text, QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

} // namespace rw
