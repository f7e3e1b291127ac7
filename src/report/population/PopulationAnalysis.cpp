/*
 * Walks the family links outwards from the subject and fills in a Population. Run resets the
 * state, analyses the subject with Analyze, then the unconnected groups, and completes and indexes
 * the result. Within a root's analysis three queues pass persons between the ancestor, descendant
 * and spouse walks, and a person is placed by the walk that reaches it first. currentLatchRoot_
 * and unconnectedGroup_ tell reach which section and group a new person belongs to, so both are
 * set before a walk starts. Persons marked on the way become roots of further sections later. The
 * walks return early once processActive is off.
 */
#include "report/population/PopulationAnalysis.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/NumberingArithmetic.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <functional>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace rw {

namespace {

// "M", "F" or, for anything else, 0.
char SexLetterOf(const Text& sex)
{
    const QStringView s = sex.view();
    return s == u"M" ? 'M' : s == u"F" ? 'F' : 0;
}

// Extra ancestor-tree routes kept for one ancestor: a pedigree that collapses in every
// generation doubles them each step, and a chart has no room for more.
constexpr size_t MaxExtraTreeRoutes = 64;

// A part of an order code spelled in place: numbers in decimal with zeros on the left to a
// width (they are never negative here), and single digits; what passes its room is dropped.
class OrderDigits {
public:
    OrderDigits& number(qint64 value, int width)
    {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        // Zeros go in front until the width is reached, and a longer number keeps all its digits:
        // 7 to width 4 is "0007", 12345 stays "12345".
        for (qptrdiff k = end - digits; k < width; ++k)
            put('0');
        for (const char* c = digits; c != end; ++c)
            put(*c);
        return *this;
    }
    OrderDigits& digit(char d)
    {
        put(d);
        return *this;
    }
    std::string_view view() const { return {text_.data(), size_}; }

private:
    void put(char c)
    {
        if (size_ < text_.size())
            text_[size_++] = c;
    }
    std::array<char, 48> text_{};
    size_t size_ = 0;
};

// Routes are kept as their letters alone, without the letters "I" that pad each to 180: a
// step out adds its letter in place of the first "I" left, none once the 180 are used.
void AppendRoutes(std::string& existing, std::string_view routes, char letter)
{
    size_t kept =
        existing.empty() ? 0 : size_t(std::count(existing.begin(), existing.end(), '\7')) + 1;
    size_t start = 0;
    // The test is <= so that an empty text still counts as one route, the subject's own, and gives
    // the letter alone. With "F" kept already, the routes M and FM and the letter F, the result
    // holds F, MF and FMF.
    while (start <= routes.size() && kept < MaxExtraTreeRoutes) {
        size_t end = routes.find('\7', start);
        if (end == std::string_view::npos)
            end = routes.size();
        if (!existing.empty())
            existing.push_back('\7');
        existing.append(routes.substr(start, end - start));
        if (end - start < 180)
            existing.push_back(letter);
        ++kept;
        start = end + 1;
    }
}

} // namespace

PopulationAnalysis::PopulationAnalysis(ReportModel& model, const ReportOptions& options,
                                       RunContext& context, Population& out, AnalysisHooks hooks)
    : model_(model), options_(options), context_(context), pop_(out), hooks_(std::move(hooks))
{
}

bool PopulationAnalysis::active() const
{
    return context_.flags().processActive;
}

bool PopulationAnalysis::yield()
{
    // CheckStop runs before the flag is read; a walk that gets false returns at once, with its
    // queue partly taken.
    CheckStop(context_);
    return active();
}

void PopulationAnalysis::setLatchRoot(qint32 person, qint32 root)
{
    pop_[person].LatchRoot = root;
    // ReachedMark repeats in marks_ whether LatchRoot is set, so LatchRoot has to be changed
    // through here to keep the two in step. Ghosts, with their negative references, have no mark.
    if (person > 0 && size_t(person) < marks_.size()) {
        if (root)
            marks_[size_t(person)] |= ReachedMark;
        else
            marks_[size_t(person)] &= quint8(~ReachedMark);
    }
}

void PopulationAnalysis::showProcessed()
{
    // The subject's own section is not counted among the connected ones reported here.
    if (hooks_.counts)
        hooks_.counts(pop_.counts, pop_.ConnectedLatchCount - 1);
    if (!hooks_.progress)
        return;
    const qint64 n = model_.ReportIndis.count();
    const qint64 e = model_.totals.EmptyIdCount;
    const AnalysisCounts& c = pop_.counts;
    // For groups the progress covers just the persons no section has connected. With 100 rows, 2
    // of them empty, 40 direct and 30 indirect, it starts at 0 of 28 and stands at 10 of 28 once
    // ten more are reached.
    if (unconnectedGroup_ > 0)
        hooks_.progress({}, n - c.DirectCount - c.IndirectCount - c.UnreachedCount - e,
                        n - c.DirectCount - c.IndirectCount - e);
    else
        hooks_.progress({}, n - c.UnreachedCount, n);
}

// The reach step: the bookkeeping of a person reached for the first time.
void PopulationAnalysis::reach(qint32 person)
{
    setLatchRoot(person, currentLatchRoot_);
    PopulationPerson& x = pop_[person];
    x.ReachedFromRoot = currentLatchRoot_;
    x.ReachedInGroup = unconnectedGroup_;
    ++latchMemberCount_;
    // A link to a placeholder can be made only while one is in the model; the persons reached in
    // that time are noted, so that dropPlaceholders need not go through everyone.
    if (model_.ReportIndis.count() > realIndiCount_)
        reachedNearPlaceholder_.push_back(person);
    // A placeholder adds to latchMemberCount_ but not to the counts that are reported.
    if (!isReal(person))
        return;
    if (currentLatchRoot_ == pop_.ReportSubject)
        ++pop_.counts.DirectCount;
    else if (unconnectedGroup_ == 0)
        ++pop_.counts.IndirectCount;
    // Run sets ConnectedLatchCount to the rows present before the groups start, so this holds for
    // the groups' rows, which count their members as they are reached.
    if (pop_.LatchCount() > pop_.ConnectedLatchCount)
        ++pop_.LatchList[size_t(pop_.LatchCount())].MemberCount;
    --pop_.counts.UnreachedCount;
}

void PopulationAnalysis::setOrder(qint32 person, qint32 base, std::string_view suffix)
{
    PopulationPerson& x = pop_[person];
    if (suffix.size() > x.OrderSuffix.size())
        suffix = suffix.substr(0, x.OrderSuffix.size()); // 32-bit parts never come near this
    x.OrderBase = base;
    std::copy(suffix.begin(), suffix.end(), x.OrderSuffix.begin());
    x.OrderSuffixLength = qint8(suffix.size());
    // The base needs its own code first, because its length is read now: a base of length 1 and
    // the suffix "011" give 4. A later change of the base's code does not reach this number.
    x.OrderLength = (base ? pop_[base].OrderLength : 0) + qint32(suffix.size());
}

void PopulationAnalysis::copyOrder(qint32 person, qint32 from)
{
    const PopulationPerson& f = pop_[from];
    PopulationPerson& x = pop_[person];
    // The same base and suffix rather than a link to the other person: both spell the same code,
    // and changing one leaves the other as it is.
    x.OrderBase = f.OrderBase;
    x.OrderSuffix = f.OrderSuffix;
    x.OrderSuffixLength = f.OrderSuffixLength;
    x.OrderLength = f.OrderLength;
}

void PopulationAnalysis::setSexIfEmpty(qint32 person, const char* sex)
{
    // A sex recorded in the model is kept; otherwise the role in the family fills it in, in the
    // model row as well as here. The mark makes the first role filled in the final one.
    if (person > 0 && person <= model_.ReportIndis.count() && !hasMark(person, SexRecordedMark)) {
        model_.ReportIndis[person].Sex = Text(sex);
        pop_[person].SexLetter = sex[0];
        marks_[size_t(person)] |= SexRecordedMark;
    }
}

// SameSex of FamilyTests.h: the sex letters decide it, unless p's sex is recorded as something
// other than "M" or "F".
bool PopulationAnalysis::sameSex(qint32 p, qint32 q) const
{
    if (p <= 0 || q <= 0 || size_t(p) >= marks_.size() || size_t(q) >= marks_.size())
        return false;
    const char letter = pop_.persons[size_t(p)].SexLetter;
    if (letter)
        return pop_.persons[size_t(q)].SexLetter == letter;
    // Two persons without a recorded sex do not count as the same sex: the letter is 0 and the
    // mark is not set.
    return hasMark(p, SexRecordedMark) && SameSex(model_, p, q);
}

bool PopulationAnalysis::GenerationLimited(qint32 g) const
{
    if (options_.GenerationLimits == 0)
        return false;
    // A limit of 0 sets no bound on its side, and generation 0 is not limited. With LaterGenLimit
    // 3 generation 4 is out; with EarlierGenLimit 2 generation -3 is out, as -3 < -2.
    if (options_.LaterGenLimit > 0 && g > 0)
        return g > options_.LaterGenLimit;
    if (options_.EarlierGenLimit != 0 && g < 0)
        return g < -options_.EarlierGenLimit;
    return false;
}

bool PopulationAnalysis::DistanceLimited(qint32 person) const
{
    const PopulationPerson& p = pop_[person];
    // Breadth 0 does not go on to the children of collateral persons below the root's generation.
    if (options_.AnalysisBreadth == 0 && p.Generation > pop_[currentLatchRoot_].Generation &&
        p.RelDistance > 0)
        return true;
    if (options_.AnalysisBreadth != 1 || options_.DistanceLimit <= 0)
        return false;
    // A person at the limit is still kept, its children are not: with a limit of 2 the walk goes
    // no further down from distance 2.
    return p.RelDistance >= options_.DistanceLimit;
}

char PopulationAnalysis::AhnenFamSeq(qint32 person, qint32 family) const
{
    // Counts the families that are not withheld and have at least one child that is not withheld
    // either, so with a childless second family the first gets a and the third b. The families are
    // gone through to the end before the answer, because a single counted family gets no letter.
    qint32 counted = 0;
    char letter = 0;
    ForEachSpouseFamily(model_, person, [&](qint32, qint32 f) {
        if (f <= 0 || f > model_.ReportFams.count() || model_.ReportFams[f].FamWithheld)
            return false;
        const bool withChild = ForEachChild(
            model_, f, [&](qint32, const LinkNode& c) { return c.Row > 0 && !withheld(c.Row); });
        if (withChild) {
            if (f == family && counted < 26)
                letter = char('a' + counted);
            ++counted;
        }
        return false;
    });
    return counted >= 2 ? letter : 0;
}

char PopulationAnalysis::childLetter(qint32 child, qint16 kind) const
{
    const char sex = child > 0 && size_t(child) < pop_.persons.size()
                         ? pop_.persons[size_t(child)].SexLetter
                         : 0;
    // The column follows the sex and the text the kind of link: kind 1 gives V for a daughter,
    // kind 2 gives x for a son, and another kind with no sex letter gives Z.
    const int column = sex == 'M' ? 0 : sex == 'F' ? 1 : 2;
    static constexpr char Birth[] = "TVW", Foster[] = "xyz", Other[] = "XYZ";
    return kind == 1 ? Birth[column] : kind == 2 ? Foster[column] : Other[column];
}

// ---- the subject and the reset ------------------------------------------------------------

void PopulationAnalysis::InitAnalysis(const QString& subjectId)
{
    const qint32 n = model_.ReportIndis.count();
    pop_ = Population{};
    // Row 0 is blank, so that a model row is its own index and 0 can mean nobody.
    pop_.persons.assign(size_t(n) + 1, PopulationPerson{});
    marks_.assign(size_t(n) + 1, 0);
    pop_.WithheldIndiCount = model_.totals.WithheldIndiCount;
    pop_.counts.UnreachedCount = n - model_.totals.EmptyIdCount;
    maxPathLength_ = maxKeyPart_ = 0;
    ancestors_.reset();
    descendants_.reset();
    descSpouses_.reset();
    if (hooks_.progress)
        hooks_.progress(context_.GuiStr(QStringLiteral("Connecting direct relations")) +
                            QStringLiteral("..."),
                        0, 0);
    // Fixed before a walk can append placeholder partners: rows above this number are
    // placeholders, and dropPlaceholders cuts the tables back to it.
    realIndiCount_ = n;
    realSpouseLinkCount_ = model_.SpouseLinks.count();
    for (qint32 row = 1; row <= n; ++row) {
        if (row % 4096 == 0 && !yield())
            return;
        const ReportIndi& person = model_.ReportIndis[row];
        pop_.persons[size_t(row)].Withheld = person.Withheld != 0;
        marks_[size_t(row)] = quint8((person.Withheld ? WithheldMark : 0) |
                                     (person.Sex.isEmpty() ? 0 : SexRecordedMark) |
                                     (FirstParentFamily(model_, row) ? ParentFamilyMark : 0) |
                                     (person.SpouseFamCount >= 2 ? SeveralSpouseFamiliesMark : 0));
        pop_.persons[size_t(row)].SexLetter = SexLetterOf(person.Sex);
        pop_.persons[size_t(row)].SeveralParentFamilies = person.ParentFamCount > 1;
        if (pop_.ReportSubject == -1 && person.IndiId.view() == subjectId)
            pop_.ReportSubject = row;
    }
    // An id that is not found falls back to the first person; 0 is left for a model without
    // persons.
    if (pop_.ReportSubject == -1)
        pop_.ReportSubject = n >= 1 ? 1 : 0;
    pendingLatchCount_ = 0;
    pendingAhead_.clear();
    pendingBehind_.clear();
    sweepPosition_ = 0;
    rootPathLength_.clear();
    links_.build(model_);
    unconnectedGroup_ = 0;
    pop_.LatchList.assign(1, LatchRow{});
    pop_.ConnectedLatchCount = 0;
    const qint32 s = pop_.ReportSubject;
    if (s <= 0)
        return; // an empty model: nobody to analyse
    PopulationPerson& subject = pop_[s];
    subject.Generation = 0;
    subject.RelDistance = 0;
    subject.AncestorLine = true;
    // The starting values from which the codes grow: the father in the first parent family becomes
    // "1011" with number 2, the mother "1012" with number 3.
    setOrder(s, 0, "1");
    pop_.setAhnentafel(s, "1");
    subject.AncSeqLetter = 'S';
    setLatchRoot(s, s);
    subject.ReachedFromRoot = s;
    // The subject does not pass through reach, so it is counted here.
    ++pop_.counts.DirectCount;
    --pop_.counts.UnreachedCount;
    currentLatchRoot_ = s;
    LatchRow first;
    first.RootIndi = s;
    first.TopLevel = true;
    pop_.LatchList.push_back(first);
    pop_.ConnectedLatchCount = 1;
    showProcessed();
}

// ---- the passes ---------------------------------------------------------------------------

void PopulationAnalysis::Analyze(qint32 root)
{
    if (root <= 0)
        return;
    ancestors_.append(root);
    descendants_.append(root);
    descSpouses_.append(root);
    auto passes = [&] {
        // Birth links are followed first, with descendants and spouses, before other parent links
        // are admitted, so a person whom the first half can reach is placed by the birth line. The
        // second half repeats the steps for what the wider climb adds.
        const std::function<void()> steps[] = {
            [&] { addDirectAncestors(true); }, [&] { addDirectDescendants(); },
            [&] { addDirectDescSpouses(); },   [&] { addDirectAncestors(false); },
            [&] { addDirectDescendants(); },   [&] { addDirectDescSpouses(); }};
        for (const auto& step : steps) {
            step();
            if (!active())
                return false;
        }
        return true;
    };
    if (active() && passes()) {
        // Comes after the six steps, because it takes up partners of the root that they left
        // unreached.
        if (pop_.counts.UnreachedCount > 0)
            AddMissingSpouse(root);
        showProcessed();
        // reach adds to DirectCount under the subject's root alone, so a group's analysis that
        // comes through here writes the same number again.
        pop_.LatchList[1].MemberCount = pop_.counts.DirectCount;
        if (active() && options_.AnalysisBreadth > 1)
            connectIndirectRelations();
        if (unconnectedGroup_ == 0 && hooks_.progress)
            hooks_.progress({}, 100, 100);
        showProcessed();
    }
    // Reached after a stop as well, so that placeholders do not stay in the model.
    dropPlaceholders();
}

void PopulationAnalysis::addDirectAncestors(bool birthLinksOnly)
{
    ancestors_.append(currentLatchRoot_);
    for (;;) {
        const qint32 p = ancestors_.take();
        if (p == 0) {
            // The climb appended the ancestors in the order it found them; their order is turned
            // round before addDirectDescendants takes them.
            descendants_.reverse();
            return;
        }
        // The test is for the parents, one generation above p, so families whose parents would be
        // out of range are not looked at.
        if (GenerationLimited(pop_[p].Generation - 1) || withheld(p))
            continue;
        if (!yield())
            return;
        const qint32 count =
            p <= model_.ReportIndis.count() ? model_.ReportIndis[p].ParentFamCount : 0;
        qint32 node = p <= model_.ReportIndis.count() ? model_.ReportIndis[p].FirstParentLink : 0;
        for (qint32 i = 1; i <= count && node > 0; ++i, node = model_.ParentLinks[node].Next) {
            const LinkNode& link = model_.ParentLinks[node];
            const qint32 f = link.Row;
            if (!links_.holdsFamily(f))
                continue;
            const bool foster = link.Kind == 2;
            const bool nonBirth = link.Kind != 1 || WasKidAdoptedBy(model_, p, f);
            LinkTables::Family& fam = links_.family(f);
            // Taken now if no walk took the family before and it is not withheld; in the climb for
            // birth links alone a non-birth link has to wait.
            const bool taken = !fam.taken && !fam.withheld && (!birthLinksOnly || !nonBirth);
            if (taken) {
                fam.taken = true;
                const qint32 h = fam.husband;
                qint32 w = fam.wife;
                bool placeholder = false;
                // A family without known parents but with several children gets a placeholder
                // wife, through whom the brothers and sisters are connected. For an only child
                // there is nobody to connect.
                if (h == 0 && w == 0 && fam.childCount >= 2) {
                    w = CreatePseudoWife(f);
                    placeholder = true;
                }
                if (h > 0) {
                    if (!reached(h))
                        addParent(h, p, f, i, nonBirth, foster, true, false);
                    // Runs for a parent reached before as well, as this family can be another
                    // route to the same ancestor.
                    treeSequenceRule(h, p, 'F', nonBirth);
                }
                if (w > 0) {
                    if (!reached(w))
                        addParent(w, p, f, i, nonBirth, foster, false, placeholder);
                    treeSequenceRule(w, p, 'M', nonBirth);
                }
                showProcessed();
            } else if (fam.taken) {
                // The family was taken earlier, so its parents are not added again; this child can
                // contribute no more than a further route to them.
                if (fam.husband)
                    revisitRule(fam.husband, p, 'F', nonBirth);
                if (fam.wife)
                    revisitRule(fam.wife, p, 'M', nonBirth);
            } else if (nonBirth && pop_[p].LatchState == 0) {
                // A non-birth family left alone in this climb makes p a candidate for a section of
                // its own. The test for state 0 keeps p from being queued twice.
                markPending(p);
            }
        }
    }
}

void PopulationAnalysis::addParent(qint32 x, qint32 child, qint32 family, qint32 i, bool nonBirth,
                                   bool foster, bool father, bool placeholder)
{
    ancestors_.append(x);
    PopulationPerson& X = pop_[x];
    const PopulationPerson& P = pop_[child];
    X.ReachedViaFam = family;
    X.Generation = P.Generation - 1;
    X.RelDistance = 0;
    reach(x);
    setSexIfEmpty(x, father ? "M" : "F");
    // The numbering follows the role in the family, the words the recorded sex.
    const bool male = ToldAsMale(model_.ReportIndis[x].Sex.view(), father);
    // A placeholder wife does not widen the generation range.
    if ((father || isReal(x)) && X.Generation < pop_.counts.MinGeneration)
        pop_.counts.MinGeneration = X.Generation;
    X.AncestorLine = true;
    // Two digits for the place of the parent family and one for the role: the mother in the second
    // family adds "022" to the child's code.
    setOrder(x, child, OrderDigits().number(i, 2).digit(father ? '1' : '2').view());
    const LinkTables::Family& fam = links_.family(family);
    X.MarriageSteps = child == currentLatchRoot_ ? 0 : SetByMar(P.MarriageSteps, 0, fam.status);
    X.PathFrom = child;
    // A and B stand for a birth link, C and D for a non-birth one, c and d for a foster one, the
    // male letter first in each pair.
    X.PathLetter = foster ? (male ? 'c' : 'd') : nonBirth ? (male ? 'C' : 'D') : (male ? 'A' : 'B');
    X.LinkOrderOf = child;
    X.SpouseOrder = father ? links_.spouseNumber(fam.wife, x) : links_.spouseNumber(fam.husband, x);
    X.SiblingOrder = 0;
    // The numbers follow birth lines without a break: child 5 gives father 10 and mother 11, while
    // a child without a number passes none on.
    if (!nonBirth && !placeholder && P.AhnentafelSlot != 0)
        pop_.setAhnentafel(x, ParentalAhnentafel(pop_.Ahnentafel(child), father ? 0 : 1));
    // At breadth 0 the other descendants of an ancestor are not looked for; a placeholder is
    // queued even then.
    if (options_.AnalysisBreadth > 0 || placeholder)
        descendants_.append(x);
}

bool PopulationAnalysis::treeSequenceTarget(qint32 x) const
{
    const PopulationPerson& X = pop_[x];
    // Sequences belong to the subject's straight line. Left out are placeholders, persons with
    // marriage steps, collateral relatives, those first reached from another root, and generations
    // from 0 down except the subject itself.
    return isReal(x) && X.MarriageSteps == 0 && X.RelDistance == 0 &&
           X.ReachedFromRoot == pop_.ReportSubject && (X.Generation < 0 || x == pop_.ReportSubject);
}

void PopulationAnalysis::treeSequenceRule(qint32 x, qint32 child, char letter, bool nonBirth)
{
    const PopulationPerson& P = pop_[child];
    if (nonBirth || !(P.AncSeqLetter || child == pop_.ReportSubject) || !treeSequenceTarget(x))
        return;
    PopulationPerson& X = pop_[x];
    // The first route is kept as a link; later ones are spelled out in treeRoutes, because a
    // person has room for a single AncSeqFrom.
    if (X.AncSeqLetter == 0) {
        X.AncSeqFrom = child;
        X.AncSeqLetter = letter;
    } else {
        AppendRoutes(pop_.treeRoutes[x], pop_.AncTreeLetters(child), letter);
    }
    // The further routes of the child lead to x too, each with this letter added.
    if (const auto it = pop_.treeRoutes.find(child); it != pop_.treeRoutes.end()) {
        const std::string routes = it->second; // x's entry may be new: copied first
        AppendRoutes(pop_.treeRoutes[x], routes, letter);
    }
}

void PopulationAnalysis::revisitRule(qint32 x, qint32 child, char letter, bool nonBirth)
{
    const PopulationPerson& P = pop_[child];
    // The subject is left out because a second climb comes past its parent family again; otherwise
    // its parents would get their first route a second time.
    if (nonBirth || !P.AncSeqLetter || child == pop_.ReportSubject || !treeSequenceTarget(x))
        return;
    AppendRoutes(pop_.treeRoutes[x], pop_.AncTreeLetters(child), letter);
}

// The persons a walk takes next are asked for in stages, each stage reading what an earlier one
// brought: their rows and spouse entries eight steps ahead, their spouse lists four, the rows of
// their families two, the families' children and the children's rows one.
void PopulationAnalysis::prefetchAhead(const WorkQueue& queue) const
{
    constexpr size_t AheadRow = 8, AheadSpouseList = 4, AheadFamilies = 2, AheadChildLists = 1,
                     AheadChildren = 0;
    // Prefetching changes no result. isReal is asked first in each stage, because the addresses
    // are worked out from the row.
    if (const qint32 q = queue.peek(AheadRow); isReal(q)) {
        LinkTables::Prefetch(&pop_.persons[size_t(q)]);
        LinkTables::Prefetch(&marks_[size_t(q)]);
        links_.prefetchSpouseEntry(q);
    }
    if (const qint32 q = queue.peek(AheadSpouseList); isReal(q))
        links_.prefetchSpouseList(q);
    if (const qint32 q = queue.peek(AheadFamilies); isReal(q))
        links_.prefetchFamilies(q);
    if (const qint32 q = queue.peek(AheadChildLists); isReal(q)) {
        links_.prefetchChildLists(q);
        for (const qint32 f : links_.spouseFamilies(q)) {
            if (!links_.holdsFamily(f))
                continue;
            const LinkTables::Family& fam = links_.family(f);
            // The partners' rows are fetched too, since the walks test whether a partner is
            // reached.
            for (const qint32 partner : {fam.husband, fam.wife})
                if (partner != q && isReal(partner))
                    LinkTables::Prefetch(&pop_.persons[size_t(partner)]);
        }
    }
    if (const qint32 q = queue.peek(AheadChildren); isReal(q))
        for (const qint32 f : links_.spouseFamilies(q))
            for (const LinkTables::Child& c : links_.children(f))
                if (isReal(c.row)) {
                    LinkTables::Prefetch(&pop_.persons[size_t(c.row)]);
                    LinkTables::Prefetch(&marks_[size_t(c.row)]);
                }
}

qint32 PopulationAnalysis::CreatePseudoWife(qint32 family)
{
    // The model's rows, persons, marks_ and links_ run in parallel, so each of them grows by one
    // here; leaving one out would put later placeholders under different numbers.
    const qint32 n = model_.ReportIndis.append();
    pop_.persons.emplace_back().SexLetter = 'F';
    // Marked as recorded, so that setSexIfEmpty leaves her as she is.
    marks_.push_back(SexRecordedMark);
    ReportIndi& w = model_.ReportIndis[n];
    w.Sex = Text("F");
    const qint32 node =
        AppendListNode(model_.SpouseLinks, w.FirstSpouseLink, w.LastSpouseLink, w.SpouseFamCount);
    model_.SpouseLinks[node].Family = family;
    links_.appendPerson(family);
    return n;
}

void PopulationAnalysis::addDirectDescendants()
{
    for (;;) {
        const qint32 p = descendants_.take();
        if (p == 0)
            return;
        prefetchAhead(descendants_);
        if (withheld(p))
            continue;
        if (!yield())
            return;
        // The limits hold back the children alone; partners of p are still looked for.
        const bool childrenLimited =
            DistanceLimited(p) || GenerationLimited(pop_[p].Generation + 1);
        const auto families = links_.spouseFamilies(p);
        // The partners still to be reached are reached in one later walk of p's families,
        // however many of them lack one.
        bool partnersLeft = false;
        for (size_t k = 0; k < families.size(); ++k) {
            // The place among all of p's families, skipped ones included; it goes into the order
            // codes.
            const qint32 j = qint32(k) + 1;
            const qint32 f = families[k];
            if (!links_.holdsFamily(f) || links_.family(f).withheld)
                continue;
            LinkTables::Family& fam = links_.family(f);
            qint32 number = 0;
            // Cleared so that addChild looks up afresh whose number the children of this family
            // continue.
            coderFamily_ = 0;
            if (!childrenLimited) {
                const auto children = links_.children(f);
                for (size_t m = 0; m < children.size(); ++m) {
                    const qint32 child = children[m].row;
                    if (child <= 0 || child > realIndiCount_ || reached(child) || withheld(child))
                        continue;
                    // Every child added through the family takes the next number, by birth or
                    // not, so that no two children share a d'Aboville code.
                    ++number;
                    // Two counts go along: m + 1 is the place in the family's list, number counts
                    // the children added. If the second of three was reached before, the third has
                    // place 3 and number 2.
                    addChild(child, p, f, j, qint32(m) + 1, children[m], number);
                }
            }
            const bool partnerLeft =
                (fam.husband && !reached(fam.husband)) || (fam.wife && !reached(fam.wife));
            partnersLeft = partnersLeft || partnerLeft;
            // A family with a partner still unreached stays open; addDirectDescSpouses closes it.
            fam.taken = !partnerLeft;
        }
        if (partnersLeft)
            descSpouses_.append(p);
        showProcessed();
    }
}

void PopulationAnalysis::addChild(qint32 c, qint32 parent, qint32 family, qint32 j, qint32 n,
                                  const LinkTables::Child& link, qint32 number)
{
    const qint16 kind = link.kind;
    PopulationPerson& C = pop_[c];
    const PopulationPerson& P = pop_[parent];
    const PopulationPerson& root = pop_[currentLatchRoot_];
    C.Generation = P.Generation + 1;
    if (C.Generation > pop_.counts.MaxGeneration)
        pop_.counts.MaxGeneration = C.Generation;
    // Each step down adds 1 until the line has passed the root's generation, then the distance
    // stays. From a parent at 0, the root's sister has 1, her child 2 and her grandchild still 2.
    C.RelDistance = parent == currentLatchRoot_      ? 0
                    : P.Generation > root.Generation ? P.RelDistance
                                                     : P.RelDistance + 1;
    // A link other than birth, or a second parent family, can lead to relatives this walk does not
    // follow, so the child is marked for a section of its own.
    if (kind != 1 || C.SeveralParentFamilies)
        markPending(c);
    reach(c);
    const LinkTables::Family& fam = links_.family(family);
    if (P.OrderLength > 0) {
        if (parent == currentLatchRoot_) {
            // A child of the root starts a new code instead of extending the root's: with the
            // root's SiblingOrder 0 it is "10000".
            setOrder(c, 0, OrderDigits().digit('1').number(P.SiblingOrder, 4).view());
            C.MarriageSteps = 0;
        } else {
            // The parent's code is followed by the parent's SiblingOrder in four digits and the
            // family's place counted from 00: a child of "1011" with SiblingOrder 0, from the
            // first family, gets "1011000000".
            setOrder(c, parent, OrderDigits().number(P.SiblingOrder, 4).number(j - 1, 2).view());
            C.MarriageSteps = SetByMar(P.MarriageSteps, 0, fam.status);
        }
        const bool halfSibling =
            C.Generation == root.Generation && C.RelDistance == 1 &&
            FirstParentFamily(model_, c) != FirstParentFamily(model_, currentLatchRoot_);
        // Siblings of the root with a different first parent family get 50 added to the family's
        // place, which lifts their number above the full siblings': the third child of family 1
        // has 103, as a half sibling 5103.
        C.SiblingOrder = (halfSibling ? j + 50 : j) * 100 + n;
        C.SpouseOrder = 0;
        C.LinkOrderZero = true;
        auto hasCode = [&](qint32 x) {
            return x > 0 && x <= realIndiCount_ &&
                   (pop_[x].AhnentafelSlot != 0 || pop_[x].NumberFrom != 0);
        };
        if (coderFamily_ != family) { // once for the children of one family
            coderFamily_ = family;
            // The husband's code is continued when both partners have one; with neither the
            // children get no number.
            coder_ = hasCode(fam.husband) ? fam.husband : hasCode(fam.wife) ? fam.wife : 0;
            coderLetter_ =
                coder_ ? links_.familyLetter(coder_, family, [&](qint32 c) { return !withheld(c); })
                       : 0;
        }
        if (coder_) {
            C.NumberFrom = coder_;
            C.NumberK = number;
            C.NumberLetter = coderLetter_;
        }
        // Breadth 0 does not go on through children with marriage steps.
        if (options_.AnalysisBreadth != 0 || C.MarriageSteps <= 0)
            descendants_.append(c);
    }
    C.PathFrom = parent;
    C.PathLetter = childLetter(c, kind);
}

qint32 PopulationAnalysis::marriageYear(qint32 family) const
{
    // Also 0 for a family the tables do not hold, which spouseStep treats like an unknown year.
    return links_.holdsFamily(family) ? links_.family(family).marriageYear : 0;
}

void PopulationAnalysis::spouseStep(qint32 s, qint32 d, qint32 family, bool missing)
{
    PopulationPerson& S = pop_[s];
    const PopulationPerson& D = pop_[d];
    const bool husband = links_.family(family).husband == s;
    S.Generation = D.Generation;
    // The partner of a further section's root starts at distance 0, whatever the root's own
    // distance; other partners take over that of d.
    S.RelDistance = !missing && d == currentLatchRoot_ && currentLatchRoot_ != pop_.ReportSubject
                        ? 0
                        : D.RelDistance;
    if (d == currentLatchRoot_) {
        S.MarriageSteps = SetByMar(0, 1, links_.family(family).status);
        // A partner of the root starts from "1" whatever the root's code; other partners share the
        // code of d.
        setOrder(s, 0, "1");
    } else {
        S.MarriageSteps = SetByMar(D.MarriageSteps, 1, links_.family(family).status);
        copyOrder(s, d);
    }
    if (!husband && D.AncestorLine) {
        const std::string suffix(S.OrderSuffix.data(), size_t(S.OrderSuffixLength));
        // In the ancestor line husband and wife differ in the last digit: "011" becomes "012", and
        // a wife of the subject gets "2". The base stays the same.
        setOrder(s, S.OrderBase, IncrementAncOrder(suffix));
    }
    S.SiblingOrder = D.SiblingOrder;
    S.SpouseOrder = links_.spouseNumber(d, s);
    S.LinkOrderOf = d;
    const qint32 h = husband ? s : d, w = husband ? d : s;
    const bool married = missing ? links_.wasMarried(h, w) > 0 : links_.wasMarried(s, d) > 0;
    const bool same = missing ? sameSex(h, w) : sameSex(s, d);
    // A husband or wife is told by the recorded sex, whatever the role.
    const bool male = ToldAsMale(model_.ReportIndis[s].Sex.view(), husband);
    // Two spouses of unrecorded sex are no same-sex couple: they are married, told by their
    // places in the family, and each is named a spouse.
    char letter;
    // The order of the cases matters: a married same-sex couple comes first, then the other parent
    // of the family in which d was reached, and after that the years of marriage decide.
    if (married && same && S.SexLetter != 0)
        letter = S.SexLetter == 'M' ? 'Q' : 'R';
    else if (married && family == D.ReachedViaFam)
        letter = male ? 'J' : 'I';
    else if (married && !missing) {
        // Compared with the marriage through which d was reached: with 1850 there, a marriage of
        // 1842 gives N or M and one of 1860 gives L or K. If the years are equal or one is
        // unknown, it is P or O.
        const qint32 year = marriageYear(family);
        const qint32 lineYear = marriageYear(D.ReachedViaFam);
        if (year != 0 && year < lineYear)
            letter = male ? 'N' : 'M';
        else if (lineYear != 0 && lineYear < year)
            letter = male ? 'L' : 'K';
        else
            letter = male ? 'P' : 'O';
    } else if (married)
        letter = male ? 'J' : 'I';
    else
        letter = male ? 'Q' : 'R';
    S.PathFrom = d;
    S.PathLetter = letter;
    S.PersonPathCut = missing;
    reach(s);
    // Filled in after the letter is chosen, because the cases above depend on whether a sex was
    // recorded and not on the role.
    setSexIfEmpty(s, husband ? "M" : "F");
    // A partner with parents or several marriages can lead to further relatives, so a section is
    // planned for it; with FirstIndirectionOnly set this is done from the subject's own section
    // alone.
    if (pop_[s].LatchState == 0 &&
        (options_.FirstIndirectionOnly == 0 || currentLatchRoot_ == pop_.ReportSubject) &&
        (hasMark(s, ParentFamilyMark) || hasMark(s, SeveralSpouseFamiliesMark)))
        markPending(s);
}

void PopulationAnalysis::addDirectDescSpouses()
{
    for (;;) {
        const qint32 p = descSpouses_.take();
        if (p == 0) {
            // The queue is empty, so the placeholders leave the model here, ahead of the next
            // climb, which can create new ones.
            dropPlaceholders();
            return;
        }
        prefetchAhead(descSpouses_);
        if (withheld(p))
            continue;
        if (!yield())
            return;
        for (const qint32 f : links_.spouseFamilies(p)) {
            if (!links_.holdsFamily(f))
                continue;
            LinkTables::Family& fam = links_.family(f);
            if (!fam.withheld) {
                // p itself is reached already, so at most one partner is left to add, and the
                // other one serves as the person it is reached from. Placeholder rows are passed
                // over.
                if (fam.husband && fam.husband <= realIndiCount_ && !reached(fam.husband))
                    spouseStep(fam.husband, fam.wife, f, false);
                else if (fam.wife && fam.wife <= realIndiCount_ && !reached(fam.wife))
                    spouseStep(fam.wife, fam.husband, f, false);
            }
            // Closed whether or not a partner was added, so that a later climb does not take the
            // family as new.
            fam.taken = true;
        }
        showProcessed();
    }
}

void PopulationAnalysis::AddMissingSpouse(qint32 p)
{
    if (p <= 0 || p > realIndiCount_)
        return;
    // A copy: the walks below may add placeholder partners, which grow the tables.
    const auto listed = links_.spouseFamilies(p);
    const std::vector<qint32> families(listed.begin(), listed.end());
    for (const qint32 f : families) {
        if (!yield())
            return;
        if (!links_.holdsFamily(f))
            continue;
        const LinkTables::Family& fam = links_.family(f);
        if (fam.taken || fam.withheld)
            continue;
        qint32 s = 0;
        // p has to be one of the two partners and the other one unreached; otherwise there is
        // nobody to add.
        if (fam.wife == p && fam.husband && !reached(fam.husband))
            s = fam.husband;
        else if (fam.husband == p && fam.wife && !reached(fam.wife))
            s = fam.wife;
        if (s) {
            // Told as missing, which cuts the chain of persons at s and leaves the marriage years
            // out of the choice of letter.
            spouseStep(s, p, f, true);
            // The partner's descendants and their spouses are reached at once, before the next
            // family of p is looked at, which may find its own partner reached by then.
            descendants_.append(s);
            addDirectDescendants();
            addDirectDescSpouses();
            if (!active())
                return;
        }
        showProcessed();
    }
}

// Placeholder partners leave the model; the persons reached through one keep their links to it,
// which now name its copy among the population's ghosts.
void PopulationAnalysis::dropPlaceholders()
{
    // Returns at once when there is no placeholder, so it can be called after each spouse walk and
    // again at the end of a run.
    if (model_.ReportIndis.count() == realIndiCount_)
        return;
    std::unordered_map<qint32, qint32> ghostOf;
    for (qint32 row = realIndiCount_ + 1; row <= model_.ReportIndis.count(); ++row) {
        pop_.ghosts.push_back(pop_.persons[size_t(row)]);
        pop_.ghostRows.push_back(row);
        // References count down from -1: with 500 real rows, row 501 becomes -1 in the first drop.
        // Ghosts of later drops are added behind, so references made earlier keep their meaning.
        ghostOf[row] = -qint32(pop_.ghosts.size());
    }
    auto remap = [&](qint32& ref) {
        if (ref > realIndiCount_) {
            const auto it = ghostOf.find(ref);
            ref = it != ghostOf.end() ? it->second : 0;
        }
    };
    auto remapAll = [&](PopulationPerson& x) {
        remap(x.PathFrom);
        remap(x.OrderBase);
        remap(x.LinkOrderOf);
    };
    for (qint32 person : reachedNearPlaceholder_)
        if (person > 0 && person <= realIndiCount_)
            remapAll(pop_.persons[size_t(person)]);
    // Placeholders of this round may refer to one another; ghosts of earlier rounds were remapped
    // in their own.
    for (size_t g = pop_.ghosts.size() - ghostOf.size(); g < pop_.ghosts.size(); ++g)
        remapAll(pop_.ghosts[g]);
    reachedNearPlaceholder_.clear();
    // The cut comes after the rows are copied, and brings the model, the link tables, persons and
    // marks_ back to their real rows together.
    model_.ReportIndis.resize(realIndiCount_);
    model_.SpouseLinks.resize(realSpouseLinkCount_);
    links_.truncatePersons(realIndiCount_);
    pop_.persons.resize(size_t(realIndiCount_) + 1);
    marks_.resize(size_t(realIndiCount_) + 1);
}

// ---- further sections ---------------------------------------------------------------------

void PopulationAnalysis::markPending(qint32 person)
{
    pop_[person].LatchState = 2;
    ++pendingLatchCount_;
    // At row 40 of a sweep, a mark on row 57 is still met by that sweep, while one on row 12 waits
    // for the next.
    if (person > sweepPosition_) {
        pendingAhead_.push_back(person);
        std::push_heap(pendingAhead_.begin(), pendingAhead_.end(), std::greater<>());
    } else {
        pendingBehind_.push_back(person);
    }
}

// Sweeps over the persons in row order start a section for each one marked; a sweep that
// started any runs again from the first row, since a section can mark persons of lower rows.
// The marked rows wait in a heap, lowest row first, so a sweep visits them alone; those marked
// behind a sweep's position wait for the next sweep.
void PopulationAnalysis::connectIndirectRelations()
{
    if (unconnectedGroup_ == 0 && hooks_.progress)
        hooks_.progress(context_.GuiStr(QStringLiteral("Connecting indirect relations")) +
                            QStringLiteral("..."),
                        0, 0);
    const auto later = std::greater<>();
    while (pendingLatchCount_ != 0 && active()) {
        for (const qint32 row : pendingBehind_) {
            pendingAhead_.push_back(row);
            std::push_heap(pendingAhead_.begin(), pendingAhead_.end(), later);
        }
        pendingBehind_.clear();
        bool started = false;
        while (active() && !pendingAhead_.empty() && pendingAhead_.front() <= realIndiCount_) {
            std::pop_heap(pendingAhead_.begin(), pendingAhead_.end(), later);
            const qint32 p = pendingAhead_.back();
            pendingAhead_.pop_back();
            sweepPosition_ = p;
            // An entry whose person is no longer waiting is passed over.
            if (pop_[p].LatchState == 2) {
                startSection(p);
                started = true;
            }
        }
        // Back to 0, so that persons marked between sweeps count as ahead.
        sweepPosition_ = 0;
        // Ends the loop even if pendingLatchCount_ is not 0; after a sweep that started nothing,
        // another one would find nothing new.
        if (!started)
            break;
    }
}

// The length of the relationship path of a person about to start a section. The path runs back
// through the person's chain to the root of the section it was reached in, and on through that
// root's path, whose length is kept.
qint32 PopulationAnalysis::sectionPathLength(qint32 person) const
{
    qint32 n = 0;
    const size_t limit = pop_.persons.size() + pop_.ghosts.size() + 1;
    size_t steps = 0;
    for (qint32 p = person; p != 0 && steps < limit; p = pop_[p].PathFrom, ++steps) {
        // Tested before the letter of p is counted, as the kept length includes it: three letters
        // out from a root with length 5 give 8.
        if (p != person && hasMark(p, SectionRootMark)) {
            const auto it = rootPathLength_.find(p);
            if (it != rootPathLength_.end())
                return n + it->second;
        }
        if (pop_[p].PathLetter)
            ++n;
    }
    return n;
}

void PopulationAnalysis::startSection(qint32 p)
{
    PopulationPerson& P = pop_[p];
    // The person no longer waits, and the tests for state 0 elsewhere keep it from being marked
    // again.
    P.LatchState = 1;
    --pendingLatchCount_;
    currentLatchRoot_ = p;
    // The root moves from the section it was reached in to its own; ReachedFromRoot still names
    // the old one, which ReachedOnBranch relies on.
    setLatchRoot(p, p);
    P.ReachedInGroup = unconnectedGroup_;
    LatchRow row;
    row.RootIndi = p;
    // Kept for the sections that start further out, which then count just the part of their path
    // beyond this root.
    row.PathLength = sectionPathLength(p);
    rootPathLength_[p] = row.PathLength;
    marks_[size_t(p)] |= SectionRootMark;
    row.KeyPart = 4;
    row.RootGeneration = P.Generation;
    maxPathLength_ = std::max(maxPathLength_, row.PathLength);
    maxKeyPart_ = std::max(maxKeyPart_, row.KeyPart);
    pop_.LatchList.push_back(row);
    if (unconnectedGroup_ == 0)
        ++pop_.ConnectedLatchCount;
    showProcessed();
    if (!yield())
        return;
    // Counts the persons this section reaches from here on; its root is not among them.
    latchMemberCount_ = 0;
    descendants_.append(p);
    ancestors_.append(p);
    auto run = [&](auto step) {
        step();
        return active();
    };
    // Without a parent family there is nothing to climb to, so the section begins with the
    // descendants.
    if (hasMark(p, ParentFamilyMark)) {
        ancestors_.append(p);
        if (!run([&] { addDirectAncestors(true); }) || !run([&] { addDirectDescendants(); }) ||
            !run([&] { addDirectDescSpouses(); }) || !run([&] { addDirectAncestors(false); }))
            return;
    }
    if (!run([&] { addDirectDescendants(); }) || !run([&] { addDirectDescSpouses(); }))
        return;
    const auto families = links_.spouseFamilies(p);
    if (pop_.counts.UnreachedCount > 0 && !families.empty() && families.front() != 0) {
        AddMissingSpouse(currentLatchRoot_);
        showProcessed();
    }
    if (latchMemberCount_ != 0) {
        pop_.LatchList.back().MemberCount = latchMemberCount_;
    } else {
        pop_.LatchList.pop_back(); // the section reached nobody: its row is taken back
        if (unconnectedGroup_ == 0)
            --pop_.ConnectedLatchCount;
    }
}

// Under breadth 3, a top-level section for each person still unreached: first those named by
// an association, then the rest, each analysed as its own root.
void PopulationAnalysis::AnalyzeGroups()
{
    if (options_.AnalysisBreadth != 3 || pop_.counts.UnreachedCount <= 0)
        return;
    // UnreachedCount falls while the groups are walked. Three counts are put back at the end, so
    // the persons of unconnected groups still count as unreached; the generation range keeps what
    // the groups added.
    const AnalysisCounts saved = pop_.counts;
    for (int associatedPass = 1; associatedPass >= 0 && active(); --associatedPass) {
        for (qint32 r = 1; r <= realIndiCount_ && active(); ++r) {
            const ReportIndi& person = model_.ReportIndis[r];
            // The first pass takes persons with AssocRefs, the second those without; someone an
            // earlier group has reached is passed over in both.
            if (reached(r) || person.Withheld || person.IndiId.isEmpty() ||
                person.AssocRefs.isEmpty() == bool(associatedPass))
                continue;
            // A number above 0 keeps reach from counting the group's persons as indirect
            // relations.
            ++unconnectedGroup_;
            LatchRow row;
            row.RootIndi = r;
            row.TopLevel = true;
            row.KeyPart = 4;
            // This is the root itself; reach adds the others.
            row.MemberCount = 1;
            maxKeyPart_ = std::max(maxKeyPart_, row.KeyPart);
            pop_.LatchList.push_back(row);
            PopulationPerson& root = pop_[r];
            root.Generation = 0;
            root.RelDistance = 0;
            root.AncestorLine = true;
            // The root gets an order code but no Ahnentafel number, so no numbering code starts
            // from it.
            setOrder(r, 0, "1");
            setLatchRoot(r, r);
            root.ReachedFromRoot = r;
            root.ReachedInGroup = unconnectedGroup_;
            --pop_.counts.UnreachedCount;
            currentLatchRoot_ = r;
            Analyze(r);
        }
    }
    pop_.counts.DirectCount = saved.DirectCount;
    pop_.counts.IndirectCount = saved.IndirectCount;
    pop_.counts.UnreachedCount = saved.UnreachedCount;
    unconnectedGroup_ = 0;
    showProcessed();
}

bool PopulationAnalysis::Run(const QString& subjectId)
{
    context_.flags().processActive = true;
    // The index describes the links of the previous result and must not be read while they change.
    pop_.dropPathIndex();
    const bool completed =
        Guard(context_.errorReporter(),
              ErrorSite(QStringLiteral("RTPSAnalysis"), QStringLiteral("Analyze"), {subjectId}),
              false, [&] {
                  InitAnalysis(subjectId);
                  if (!active() || pop_.ReportSubject <= 0)
                      return false;
                  Analyze(pop_.ReportSubject);
                  pop_.ConnectedLatchCount = pop_.LatchCount();
                  if (active())
                      AnalyzeGroups();
                  if (active())
                      CompleteAnalysis();
                  // InitAnalysis sets AnalysisDone back to false and a stopped run skips
                  // CompleteAnalysis, so a stop counts as not completed.
                  return pop_.AnalysisDone;
              });
    dropPlaceholders(); // also after an error: the model keeps no placeholder
    // Done after the placeholders are gone, because the index gives ghosts the slots behind
    // persons and needs the final links.
    if (completed)
        pop_.indexPaths();
    ancestors_.reset();
    descendants_.reset();
    descSpouses_.reset();
    links_.release();
    // The flag stays on after a completed run and is cleared after a stop, an error or an empty
    // model.
    if (!completed)
        context_.flags().processActive = false;
    return completed;
}

} // namespace rw
