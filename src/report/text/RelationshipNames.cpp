#include "report/text/RelationshipNames.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/NumberWords.h"
#include "report/language/CaseRules.h"
#include "report/language/CatalanElision.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/GreatForms.h"
#include "report/language/NordicRelations.h"
#include "report/language/RelativeGrammar.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/Membership.h"
#include "report/population/Population.h"
#include "report/text/AssociationText.h"
#include "report/text/ContextSwitches.h"
#include "report/text/LinkMarks.h"
#include "report/text/PathShape.h"
#include "report/text/PersonNames.h"
#include "report/text/Possessives.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace rw {

namespace {

// A path of one step to a parent and one to its child: the person is the root's sibling.
bool IsSiblingPath(const StepRuns& path)
{
    return path.size() == 2 && StepLetter::parent(path.at(0)) && StepLetter::child(path.at(1));
}

using P = Phrase::Tag;

// Counts of one call are 16-bit in the language files' world: a count past that ends the call.
void checkCount(int value)
{
    if (value > 32767 || value < -32768)
        throw ProgramError(OverflowError, QStringLiteral("Overflow"));
}

// The pairs of kinship words that a word for either sex names together ("fils" and "fille" as
// "enfant", "zoon" and "dochter" as "kind"), where the language has that word.
std::vector<NeutralWord> neutralKinWords(const ReportPhrases& ph)
{
    std::vector<NeutralWord> words;
    for (const auto& [male, female, either] :
         {std::tuple{P::REL_SON, P::REL_DAUGHTER, P::REL_CHILD},
          std::tuple{P::REL_GRANDSON, P::REL_GRANDDAUGHTER, P::REL_GRANDCHILD},
          std::tuple{P::REL_BROTHER, P::REL_SISTER, P::REL_SIBLING}}) {
        const QString word = GenderString(ph.text(either), u"M");
        if (word.isEmpty() || word.contains(u' ') || word.contains(u'/') ||
            word.compare(ph.text(male), Qt::CaseInsensitive) == 0)
            continue;
        words.push_back(
            {GenderString(ph.text(male), u"M"), GenderString(ph.text(female), u"F"), word});
    }
    return words;
}

// The first pair of blanks of every run made one, as report text is cleaned.
QString HalveBlankPairs(const QString& text)
{
    QString halved = text;
    ReplaceEvery(halved, u"  ", u" "); // most texts have none: one scan finds that
    return halved;
}

// Czech and Slovak make a possessive adjective of a plain name only: not of a name that
// ends in a regnal number ("Alfonso_XII") or holds an "of" part ("Raine of_Dartmouth"),
// which follow the words in the genitive instead ("matka osoby Alfonso_XII").
bool MakesPossessiveAdjective(const QString& name)
{
    static const QRegularExpression word(QStringLiteral("[^ _]+"));
    QStringList words;
    for (auto it = word.globalMatch(name); it.hasNext();)
        words.append(it.next().captured());
    if (words.isEmpty())
        return false;
    static const QRegularExpression regnal(QStringLiteral("^[IVXLC]+\\.?$"));
    if (words.size() > 1 && regnal.match(words.back()).hasMatch())
        return false;
    return !words.mid(1).contains(QStringLiteral("of"));
}

QString trimmedStart(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

// The marks a shape is made of; any of them left in a text makes it undetermined.
constexpr QStringView ShapeMarks = u"^=+*?@%!&~";

// A language that writes no step prefix has a word of its own for the step-grandparent
// ("Abuelastra", "Avó por afinidade", "Nonna acquisita"): the step parent one step up becomes
// that word before its greats are added, which then go onto it as onto the grandparent's word
// ("Bisabuelastra", "Heptavó por afinidade", "Trisavola acquisita").
void OwnStepGrandparentWord(const ReportPhrases& ph, QString& text)
{
    if (!ph.text(Phrase::STEP_PREFIX_M).isEmpty() || !ph.text(Phrase::STEP_PREFIX_F).isEmpty())
        return;
    const std::pair<Phrase::Tag, Phrase::Tag> steps[] = {
        {Phrase::REL_STEP_FATHER, Phrase::REL_STEP_GRANDFATHER},
        {Phrase::REL_STEP_MOTHER, Phrase::REL_STEP_GRANDMOTHER}};
    for (const auto& [parent, grand] : steps)
        if (const QString word = ph.text(parent); !word.isEmpty())
            text.replace(u'^' + word, ph.text(grand));
}

} // namespace

// What a relationship text is made from besides the model, the population, the options and the
// phrases: the call's arguments, the output and the switches as the names read them.
struct SharedRelations::Call {
    ContextSwitches switches;
    quint64 phrasesRevision = 0;
    int mode = 0;
    bool lowerCase = false;
    bool html = false;
    bool pdfLinks = false;
    bool inIndexOfIndividuals = false;

    friend bool operator==(const Call& a, const Call& b)
    {
        return a.switches == b.switches && a.phrasesRevision == b.phrasesRevision &&
               a.mode == b.mode && a.lowerCase == b.lowerCase && a.html == b.html &&
               a.pdfLinks == b.pdfLinks && a.inIndexOfIndividuals == b.inIndexOfIndividuals;
    }
};

// A slot a person: empty, being written or read, holding a text, or handed over. The kinds of
// call a run makes (a handful: they differ in a switch or two) are numbered in a list that
// only grows, read without a lock.
struct SharedRelations::Table {
    enum State : quint8 { Empty, Busy, Kept, Handed };
    struct Slot {
        std::atomic<quint8> state{Empty};
        quint8 call = 0; // the kind of call that made the text, in calls
        QString text;
    };
    static constexpr size_t MostCalls = 16;

    explicit Table(qint32 persons)
        : slots(std::make_unique<Slot[]>(size_t(persons) + 1)), persons(persons)
    {
    }

    // The number of the call's kind; a new kind is added where add says so and there is room.
    std::optional<quint8> numberOf(const Call& call, bool add)
    {
        size_t known = callCount.load(std::memory_order_acquire);
        for (size_t k = 0; k < known; ++k)
            if (calls[k] == call)
                return quint8(k);
        if (!add)
            return std::nullopt;
        std::lock_guard guard(adding);
        const size_t count = callCount.load(std::memory_order_relaxed);
        for (size_t k = known; k < count; ++k) // added meanwhile
            if (calls[k] == call)
                return quint8(k);
        if (count == MostCalls)
            return std::nullopt;
        calls[count] = call;
        callCount.store(count + 1, std::memory_order_release);
        return quint8(count);
    }

    std::unique_ptr<Slot[]> slots;
    const qint32 persons;
    std::array<Call, MostCalls> calls;
    std::atomic<size_t> callCount{0};
    std::mutex adding;
};

SharedRelations::SharedRelations(qint32 persons) : table_(std::make_unique<Table>(persons)) {}

SharedRelations::~SharedRelations() = default;

qint32 SharedRelations::persons() const
{
    return table_->persons;
}

bool SharedRelations::take(qint32 person, const Call& call, QString& text)
{
    Table::Slot& slot = table_->slots[size_t(person)];
    if (slot.state.load(std::memory_order_acquire) != Table::Kept)
        return false;
    const std::optional<quint8> number = table_->numberOf(call, false);
    quint8 expected = Table::Kept;
    if (!number || *number != slot.call ||
        !slot.state.compare_exchange_strong(expected, Table::Busy, std::memory_order_acquire))
        return false;
    text = std::move(slot.text);
    slot.text = QString();
    slot.state.store(Table::Handed, std::memory_order_release);
    return true;
}

void SharedRelations::keep(qint32 person, const Call& call, QString text)
{
    const std::optional<quint8> number = table_->numberOf(call, true);
    Table::Slot& slot = table_->slots[size_t(person)];
    quint8 expected = Table::Empty;
    if (!number ||
        !slot.state.compare_exchange_strong(expected, Table::Busy, std::memory_order_acquire))
        return;
    slot.call = *number;
    slot.text = std::move(text);
    slot.state.store(Table::Kept, std::memory_order_release);
}

// The working values of one call; the fold of the path holds its shape and what it counted.
struct RelationshipNames::Naming : FoldedShape {
    qint32 person = 0;
    int mode = 0;
    bool lowerCase = false;
    qint32 root = 0;
    QString personSex, rootSex;
    int personGeneration = 0, rootGeneration = 0;
    bool givenFemale = false;
    bool halfRelated = false;

    StepRuns path;
    bool removedSuppressed = false;
    int generationOffset = 0;
    bool relativeFemale = false;
    bool relativeSexUnknown = false; // the relative a spouse is married to has no recorded sex
    QString partnerWord;
    bool partnerFemale = false; // the path's partner step is a woman's
    // The sex a spouse's cousin is named by where the cousin's own is not recorded.
    std::optional<bool> cousinFemale;
    QChar sexLetter;
    QString spouseWord;
    bool siblingWordUsed = false;
    QString text;

    bool personSexUnknown() const { return person > 0 && personSex != u"M" && personSex != u"F"; }
};

RelationshipNames::RelationshipNames(const RelationshipWords& words, SentenceContext& context,
                                     RelationNameHooks hooks)
    : words_(words), context_(&context), model_(context.model()), pop_(context.population()),
      hooks_(std::move(hooks))
{
    output_.html = context.output().OutputToHTML;
    output_.pdfLinks = context.output().PDFHyperlinks;
    output_.pdf = context.output().OutputToPDF;
}

QString RelationshipNames::firstNameOf(qint32 person) const
{
    return hooks_.firstName ? hooks_.firstName(person) : FirstName(*context_, person, false);
}

QString RelationshipNames::assocDescOf(qint32 person) const
{
    if (hooks_.assocDesc)
        return hooks_.assocDesc(person);
    return AssocDesc(*context_, words_.reporter(), person, 0, output_.inIndexOfIndividuals,
                     [this](qint32 associate) { return fullNameOf(associate); });
}

QString RelationshipNames::fullNameOf(qint32 person) const
{
    return hooks_.fullName ? hooks_.fullName(person) : FullName(*context_, false, person);
}

QString RelationshipNames::DescribeRelation(qint32 person, int mode, bool lowerCase) const
{
    if (!sharesCall(person))
        return describeGuarded(person, mode, lowerCase);
    const SharedRelations::Call call = callOf(person, mode, lowerCase);
    QString text;
    if (shared_->take(person, call, text))
        return text;
    const ContextSwitches before = ContextSwitches::of(*context_);
    const ErrorScope errors(words_.reporter());
    text = describeGuarded(person, mode, lowerCase);
    if (!errors.errorSince() && before == ContextSwitches::of(*context_))
        shared_->keep(person, call, text);
    return text;
}

QString RelationshipNames::DescribeRelationAfterName(qint32 person, int mode) const
{
    const ReportPhrases& ph = words_.phrases();
    const QString text = DescribeRelation(person, mode, true);
    if (ph.text(P::REVERSE_POSSESSIVE) == u"Y" && ph.text(P::LOWERCASE_RELATION) == u"Y")
        return LowerFirstVisibleLetter(text, ph);
    return text;
}

// Only the names' own first and full names are known to read as another's: hooks may not.
bool RelationshipNames::sharesCall(qint32 person) const
{
    return shared_ && !hooks_.firstName && !hooks_.fullName && !hooks_.assocDesc && person > 0 &&
           person <= shared_->persons() && person <= model_.ReportIndis.count() &&
           size_t(person) < pop_.persons.size();
}

SharedRelations::Call RelationshipNames::callOf(qint32 person, int mode, bool lowerCase) const
{
    SharedRelations::Call call{ContextSwitches::of(*context_),
                               context_->phrases().revision(),
                               mode,
                               lowerCase,
                               output_.html,
                               output_.pdfLinks,
                               output_.inIndexOfIndividuals};
    // The nickname switches are read only where the options emphasize nicknames.
    if (context_->options().EmphasizeNicknames != 1)
        call.switches.names.NoNicknameInName = call.switches.names.NoNicknameInFirstName = false;
    // The index of individuals tells only the root of a section of its own otherwise.
    if (rootOf(person) != person || pop_[person].ReachedInGroup == 0)
        call.inIndexOfIndividuals = false;
    return call;
}

// The root of an indirect section is related through the one he was reached from; a partner
// reported with the root of a section left out, through that root.
qint32 RelationshipNames::rootOf(qint32 person) const
{
    const PopulationPerson& x = pop_[person];
    const bool rootLeftOut = x.ReachedFromRoot > 0 && x.ReachedFromRoot != person &&
                             x.LatchRoot != x.ReachedFromRoot &&
                             pop_[x.ReachedFromRoot].LatchRoot != x.ReachedFromRoot;
    return (x.LatchRoot == person && x.ReachedInGroup == 0) || rootLeftOut ? x.ReachedFromRoot
                                                                           : x.LatchRoot;
}

QString RelationshipNames::describeGuarded(qint32 person, int mode, bool lowerCase) const
{
    return GuardLazily(
        words_.reporter(),
        [&] {
            return ErrorSite(QStringLiteral("Rtpsformatting"), QStringLiteral("DescribeRelation"),
                             {QString::number(person), QString::number(mode),
                              lowerCase ? QStringLiteral("True") : QStringLiteral("False")});
        },
        QString(), [&] { return describe(person, mode, lowerCase, {}); });
}

QString RelationshipNames::DescribePath(const QString& path, bool female, bool halfRelated) const
{
    return DescribePath(RootedPath{path, female, halfRelated, 0, {}});
}

QString RelationshipNames::DescribePath(const RootedPath& rooted) const
{
    return Guard(words_.reporter(),
                 ErrorSite(QStringLiteral("Rtpsformatting"), QStringLiteral("DescribeRelation"),
                           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("False")}),
                 QString(), [&] { return describe(0, 0, false, rooted); });
}

QString RelationshipNames::describe(qint32 person, int mode, bool lowerCase,
                                    const RootedPath& given) const
{
    const StepRuns& givenPath = given.path;
    const bool givenFemale = given.female;
    const bool givenHalf = given.halfRelated;
    const ReportPhrases& ph = words_.phrases();
    const ReportOptions& opt = words_.options();
    const LanguageRules& rules = words_.rules();
    if (person < 0 || person > model_.ReportIndis.count() ||
        (person > 0 && size_t(person) >= pop_.persons.size()))
        throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range"));

    Naming n;
    n.person = person;
    n.mode = mode;
    n.lowerCase = lowerCase;
    n.givenFemale = givenFemale;
    n.personSex = model_.ReportIndis[person].Sex.toString();
    if (person > 0) {
        n.root = rootOf(person);
        n.personGeneration = pop_[person].Generation;
    } else {
        n.personGeneration = given.generation;
        n.rootSex = given.rootSex;
    }
    if (n.root > 0 && n.root <= model_.ReportIndis.count() &&
        size_t(n.root) < pop_.persons.size()) {
        n.rootSex = model_.ReportIndis[n.root].Sex.toString();
        n.rootGeneration = pop_[n.root].Generation;
    } else {
        n.root = 0;
    }

    // The subject, and the roots of associated and unconnected branches: lower case after the
    // name when the brackets are left out, unless the language keeps the capitals of its
    // relation words (German nouns: "die Hauptperson dieses Berichts").
    auto inSentence = [&](const QString& t) {
        return opt.NoParenthesizedRelations == 1 && ph.text(P::LOWERCASE_RELATION) != u"N"
                   ? ph.RTPSLCase(t)
                   : t;
    };
    if (person > 0 && person == pop_.ReportSubject)
        return inSentence(ph.text(P::SUBJECT_REPORT));
    if (person > 0 && n.root == person && pop_[person].ReachedInGroup > 0) {
        QString t;
        if (!output_.inIndexOfIndividuals) {
            t = ph.text(P::SUBJECT_SECTION);
        } else {
            if (isAssociatedRoot(person)) {
                QString a = assocDescOf(person);
                if (a.startsWith(u'(') && a.endsWith(u')') && a.size() >= 2)
                    a = a.mid(1, a.size() - 2);
                t = ph.text(P::SUBJECT_ASSOC_SECT) + u' ' + a;
            } else {
                t = ph.text(P::SUBJECT_UNC_SECT);
            }
        }
        return inSentence(t);
    }

    // The path counted from the root.
    if (person == 0)
        n.path = givenPath;
    else
        n.path = StepRuns::fromRuns(pop_.RelPathRuns(
            person, n.root == pop_.ReportSubject || n.root <= 0 ? 0 : pop_.RelPathLength(n.root)));
    n.halfRelated = person == 0 ? givenHalf : HalfRelated(model_, n.root, person);

    if (rules.chainKinship()) {
        // The half words name the root's own half siblings: a sister's son has another birth
        // family than the root whichever parents the sister shares with the root.
        n.text = NordicRelation(n.path.text(), n.halfRelated && IsSiblingPath(n.path),
                                n.person > 0 && n.personSex != u"M" && n.personSex != u"F");
    } else {
        // The words for the person's sex; a person of unknown sex is named by the words for
        // either where the language has them, else by both forms.
        auto name = [&](Naming& n, bool female) {
            n.relativeFemale = female;
            n.direction = n.rootGeneration < n.personGeneration   ? 1
                          : n.personGeneration < n.rootGeneration ? -1
                                                                  : 0;
            foldShape(n);
            chooseWord(n);
            if (n.text.contains(u'@')) {
                if (n.cousinFemale)
                    n.relativeFemale = *n.cousinFemale;
                cousinWords(n);
            }
            if (n.greats > 0) {
                OwnStepGrandparentWord(ph, n.text);
                // Portuguese keeps the hyphen of a great-nephew whatever his greats:
                // "sobrinho-neto", "sobrinho-bisneto".
                n.text = words_.AddGreats(n.text, n.greats + 1, n.direction <= 0);
            }
            if (!rules.is(Grammar::Catalan))
                n.text = GenderString(n.text,
                                      n.relativeFemale ? QStringLiteral("F") : QStringLiteral("M"));
            else // the Catalan word after a spouse's is the relative's: "marit de la neboda setena"
                n.text = GenderString(
                    n.text,
                    (n.spouseWord.isEmpty() && n.partnerWord.isEmpty() ? female : n.relativeFemale)
                        ? QStringLiteral("F")
                        : QStringLiteral("M"));
            languageRewrites(n);
            qualifiers(n);
            // The ordinal agrees with the relative it counts, the spouse's relative where the
            // person is a spouse: "marito della 4ª pronipote".
            const bool spouse = !n.spouseWord.isEmpty() || !n.partnerWord.isEmpty();
            n.text = OrdinalsAgreeWithRelative(ph, n.text, spouse ? n.relativeFemale : female);
            if (rules.is(Grammar::Italian))
                italianSiblingOfAncestor(n);
        };
        const Naming unnamed = n;
        const bool female = (person == 0 && givenFemale) || n.personSex == u"F";
        if (n.personSexUnknown() && rules.kinWordTakesBothForms()) {
            Naming asWoman = n;
            name(n, false);
            name(asWoman, true);
            // A spouse's word names the person; the relative's words are the relative's own.
            if (n.spouseWord.isEmpty() && n.partnerWord.isEmpty())
                n.text = BothForms(rules, n.text, asWoman.text, neutralKinWords(ph));
        } else {
            name(n, female);
        }
        // The spouse of a cousin whose sex is not recorded, where the spouse's word owns the
        // cousin's genitive: the cousin's words of both sexes ("Ehepartner des Cousins/der
        // Cousine", "echtgenoot van de neef/nicht").
        if (!n.spouseWord.isEmpty() && rules.kinWordTakesBothForms() &&
            rules.spouseBeforeRelativeGenitive() && relativeSexUnknown(n.person)) {
            Naming asMan = unnamed, asWoman = unnamed;
            asMan.cousinFemale = false;
            asWoman.cousinFemale = true;
            name(asMan, female);
            name(asWoman, female);
            n = asMan;
            n.text = BothForms(rules, asMan.text, asWoman.text, neutralKinWords(ph));
        }
    }
    finish(n);
    if (rules.is(Grammar::Italian))
        n.text = ItalianArticlesAgree(n.text);
    return n.text;
}

// Whether the relative through whom the person is in the report has no recorded sex.
bool RelationshipNames::relativeSexUnknown(qint32 person) const
{
    if (person <= 0)
        return false;
    const qint32 relative = pop_[person].PathFrom;
    if (relative <= 0 || relative > model_.ReportIndis.count())
        return false;
    const QStringView sex = model_.ReportIndis[relative].Sex.view();
    return sex != u"M" && sex != u"F";
}

// The roots of the associated branches, gathered the first time one is asked for: the index of
// individuals asks for the root of every branch, and a large report has thousands of them.
bool RelationshipNames::isAssociatedRoot(qint32 person) const
{
    std::call_once(associatedRootsMade_, [this] {
        for (qint32 i = 1; i <= pop_.LatchCount(); ++i)
            if (pop_.LatchList[size_t(i)].Associated)
                associatedRoots_.insert(pop_.LatchList[size_t(i)].RootIndi);
    });
    return associatedRoots_.contains(person);
}

QString RelationshipNames::NordicRelation(const QString& path, bool halfRelated,
                                          bool sexUnknown) const
{
    const LanguageRules& rules = words_.rules();
    const ReportPhrases& ph = words_.phrases();
    // The relative's own step is a spouse's word where the relative's sex is not recorded.
    std::vector<StepForm> forms(size_t(path.size()));
    if (!forms.empty())
        forms.back().sexUnknown = sexUnknown;
    const QString chain = chainOfSteps(path, forms);
    if (rules.is(Grammar::Swedish))
        return SwedishRelationWord(chain, halfRelated, words_.options().SwedishCousinWords, ph,
                                   words_);
    if (rules.is(Grammar::Finnish))
        return FinnishRelationWord(chain, halfRelated, ph, words_);
    if (rules.is(Grammar::Danish))
        return DanishRelationWord(chain, halfRelated, true, ph);
    return QString();
}

// A step-grandparent or older named as the step-parent of the ancestor one generation nearer,
// the child of the one they married: the step word is owned like a spouse's ("Ojciec<mark>
// Ojczym": "ojczym ojca"), and that ancestor is named by the path without its last two steps.
void RelationshipNames::stepParentOfAncestor(Naming& n) const
{
    if (n.path.size() < 3 || !n.partnerWord.isEmpty() || !n.spouseWord.isEmpty())
        return;
    const QChar step = n.path.back();
    const auto& runs = n.path.runs();
    if ((step != u'K' && step != u'L') || runs.back().count != 1)
        return;
    if (!std::all_of(runs.begin(), runs.end() - 1,
                     [](const StepRun& r) { return StepLetter::parent(r.letter); }))
        return;
    // The one married is a parent by birth: an adoption or fostering on the way keeps its
    // qualifier with the step word of its own.
    const QChar married = n.path.at(n.path.size() - 2);
    if (married != u'A' && married != u'B')
        return;
    n.spouseWord = words_.phrases().text(step == u'K' ? P::REL_STEP_MOTHER : P::REL_STEP_FATHER);
    n.path.chopLast();
    n.path.chopLast();
    n.relativeFemale = StepLetter::mother(n.path.back());
}

// The partner at the end, the shape, cousins and removals, near relatives and
// greats, the cousin block and the generation offset.
void RelationshipNames::foldShape(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const ReportOptions& opt = words_.options();
    const LanguageRules& rules = words_.rules();

    if (n.path.size() > 1 && (n.path.endsWith(u'Q') || n.path.endsWith(u'R'))) {
        n.partnerWord = ph.text(P::REL_PARTNER);
        n.partnerFemale = n.path.endsWith(u'R');
        if (ContainsText(n.partnerWord, GenderOpen))
            n.partnerWord = GenderString(n.partnerWord, n.partnerFemale ? QStringLiteral("F")
                                                                        : QStringLiteral("M"));
        n.path.chopLast();
    }
    if (rules.stepAncestorIsStepParentOfAncestor())
        stepParentOfAncestor(n);

    const bool linkLanguage =
        words_.flags().portuguese || rules.is(Grammar::Italian) || rules.westSlavic();
    static_cast<FoldedShape&>(n) = FoldPathShape(n.path, n.direction, linkLanguage);
    if (n.otherSex)
        n.relativeFemale = !n.relativeFemale;
    if (n.cousinBlock)
        n.removedSuppressed = opt.SuppressRemoved == 1 && !words_.flags().nonEnglish;

    if (n.shape.contains(u'@')) {
        const QString code = ph.text(P::REMOVED_COUSINS);
        if ((code == u"E" || code == u"N") && opt.CousinMethod == 1 &&
            n.personGeneration < n.rootGeneration)
            n.generationOffset = n.rootGeneration - n.personGeneration;
        else if (rules.is(Grammar::Catalan) || rules.is(Grammar::Norwegian))
            n.generationOffset = n.rootGeneration - n.personGeneration;
    }
}

namespace {

// A language that names a nephew, a niece or their grandchildren after the sibling through whom
// they descend has those words in its file: Polish "Bratanek", a brother's son (the file's
// nephew), and "Siostrzeniec", a sister's; "Wnuk brata" and "Wnuk siostry" for the file's
// great-nephew "Wnuk rodzeństwa", which names the grandchild of a sibling not known. The sibling
// is the first step down the path.
void siblingsLine(const StepRuns& path, const ReportPhrases& ph, QString& word)
{
    const auto down = std::find_if(path.runs().begin(), path.runs().end(),
                                   [&](const StepRun& r) { return StepLetter::child(r.letter); });
    if (down == path.runs().end())
        return;
    const bool brother = StepLetter::son(down->letter);
    if (!brother && !StepLetter::daughter(down->letter))
        return;
    const struct {
        P given, byBrother, bySister;
    } words[] = {
        {P::REL_GREAT_NEPHEW, P::REL_GREAT_NEPHEW_BY_BROTHER, P::REL_GREAT_NEPHEW_BY_SISTER},
        {P::REL_GREAT_NIECE, P::REL_GREAT_NIECE_BY_BROTHER, P::REL_GREAT_NIECE_BY_SISTER},
        {P::REL_NEPHEW, P::REL_NEPHEW, P::REL_NEPHEW_BY_SISTER},
        {P::REL_NIECE, P::REL_NIECE, P::REL_NIECE_BY_SISTER},
    };
    for (const auto& w : words) {
        const QString& given = ph.text(w.given);
        const QString& line = ph.text(brother ? w.byBrother : w.bySister);
        if (!given.isEmpty() && !line.isEmpty() && given != line)
            ReplaceEvery(word, given, line);
    }
}

// every whole word from in word replaced by to ("Wuj" but not inside "Wujek").
void replaceWholeWord(QString& word, const QString& from, const QString& to)
{
    if (!to.isEmpty() && from != to)
        ReplaceWholeWords(word, from, to);
}

// A language that names an uncle after the parent whose brother he is, and a great-uncle or
// great-aunt after the line of the grandparent (or older ancestor) whose sibling they are, has
// those words in its file. Polish: a father's brother is "Stryj", a mother's "Wuj" (the file's
// uncle); a grandfather's brother "Dziadek stryjeczny" (its great-uncle), a grandmother's
// "Dziadek wujeczny"; a sister of either "Babka cioteczna" (its great-aunt). The spouse married
// into the line takes the line of the one they married: a great-aunt's husband is "Dziadek
// cioteczny", a great-uncle's wife "Babka stryjeczna" or "Babka wujeczna". The sibling is the
// first step down the path; the ancestor whose sibling it is stands two steps before it.
void uncleLine(const StepRuns& path, bool relativeMale, const ReportPhrases& ph, QString& word)
{
    qint32 down = 0;
    while (down < path.size() && !StepLetter::child(path.at(down)))
        ++down;
    if (down < 2 || down >= path.size())
        return;
    const QChar ancestor = path.at(down - 2);
    const QChar sibling = path.at(down);
    const bool viaMale = StepLetter::father(ancestor);
    if (!viaMale && !StepLetter::mother(ancestor))
        return;
    const bool siblingMale = StepLetter::son(sibling);
    if (!siblingMale && !StepLetter::daughter(sibling))
        return;
    if (siblingMale && relativeMale && viaMale)
        replaceWholeWord(word, ph.text(P::REL_UNCLE), ph.text(P::REL_PATERNAL_UNCLE));
    // The file's own great-uncle is of the father's line, its great-aunt of the aunt's.
    const QStringView sex = relativeMale ? u"M" : u"F";
    const P given = relativeMale ? P::REL_LINE_PATERNAL_UNCLE : P::REL_LINE_AUNT;
    const P line = !siblingMale ? P::REL_LINE_AUNT
                   : viaMale    ? P::REL_LINE_PATERNAL_UNCLE
                                : P::REL_LINE_MATERNAL_UNCLE;
    if (line != given)
        replaceWholeWord(word, GenderString(ph.text(given), sex), GenderString(ph.text(line), sex));
}

} // namespace

// The deciding letter, the relationship word, the spouse and partner words.
void RelationshipNames::chooseWord(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    QString& s = n.shape;

    if (s.endsWith(u"%=")) {
        // The spouse of an uncle or aunt is named by the word of the spouse's own sex, the aunt
        // reached by birth, adoption or fostering ("great-uncle by marriage"); a spouse whose
        // sex is not recorded by the other sex than the relative's.
        const bool female = n.person == 0 ? n.givenFemale : n.personSex == u"F";
        const bool male = n.person == 0 ? !n.givenFemale : n.personSex == u"M";
        const QChar relative = n.path.size() >= 2 ? n.path.at(n.path.size() - 2) : QChar();
        n.sexLetter = female                           ? u'V'
                      : male                           ? u'T'
                      : StepLetter::daughter(relative) ? u'T'
                      : StepLetter::son(relative)      ? u'V'
                                                       : relative;
        s.chop(1);
    } else {
        n.sexLetter = n.path.isEmpty() ? QChar() : n.path.back();
    }

    using Rewrites = std::initializer_list<std::pair<const char16_t*, P>>;
    auto rewrite = [&](Rewrites list) {
        for (const auto& [mark, tag] : list)
            if (ContainsText(s, mark)) // a shape holds few of the marks
                ReplaceEvery(s, mark, T(tag));
    };
    // The word for the person as a spouse: a husband or wife by the recorded sex, the
    // language's word for a spouse where no sex is recorded ("Ægtefælle", "Conjoint").
    // Its gender alternatives take the masculine, which stands for a person of either sex,
    // or both forms where the language gives a person of unknown sex both ("manžel(ka)").
    const bool sexUnknown = n.person > 0 && n.personSex != u"M" && n.personSex != u"F";
    auto spouseText = [&](bool wife) {
        return sexUnknown ? GenderStringFor(rules, T(P::REL_SPOUSE), u"U")
                          : T(wife ? P::REL_WIFE : P::REL_HUSBAND);
    };
    // The recorded sex of the relative the person is married to.
    auto relativeSex = [&]() -> QStringView {
        const qint32 relative = n.person > 0 ? pop_[n.person].PathFrom : 0;
        return relative > 0 && relative <= model_.ReportIndis.count()
                   ? model_.ReportIndis[relative].Sex.view()
                   : QStringView();
    };
    auto lineWords = [&](bool male) {
        if (!s.contains(u'@')) {
            if (male)
                rewrite({{u"^&", P::REL_GRANDFATHER},
                         {u"&", P::REL_FATHER},
                         {u"^%", P::REL_GREAT_UNCLE},
                         {u"%", P::REL_UNCLE},
                         {u"+~", P::REL_GRANDSON},
                         {u"!+", P::REL_GREAT_NEPHEW},
                         {u"!", P::REL_NEPHEW},
                         {u"~", P::REL_SON}});
            else
                rewrite({{u"^&", P::REL_GRANDMOTHER},
                         {u"&", P::REL_MOTHER},
                         {u"^%", P::REL_GREAT_AUNT},
                         {u"%", P::REL_AUNT},
                         {u"+~", P::REL_GRANDDAUGHTER},
                         {u"!+", P::REL_GREAT_NIECE},
                         {u"!", P::REL_NIECE},
                         {u"~", P::REL_DAUGHTER}});
            siblingsLine(n.path, ph, s);
            if (s.contains(T(male ? P::REL_UNCLE : P::REL_AUNT)) ||
                s.contains(T(male ? P::REL_GREAT_UNCLE : P::REL_GREAT_AUNT)))
                uncleLine(n.path, male, ph, s);
            if (ContainsText(s, u"^+")) {
                ReplaceEvery(s, QStringLiteral("^+"), T(male ? P::REL_BROTHER : P::REL_SISTER));
                n.siblingWordUsed = true;
            }
        }
        if (s.endsWith(u'='))
            --n.marriageSteps;
        if (s.contains(u'='))
            s.replace(u'=', spouseText(!male));
    };
    // M and N: the ex-partner of a parent or grandparent.
    auto exSpouse = [&](P grand, P parent, P ex) {
        if (ContainsText(s, u"^&"))
            ReplaceEvery(s, QStringLiteral("^&"), T(grand));
        else if (s.contains(u'&'))
            s.replace(u'&', T(parent));
        else
            return;
        n.spouseWord = T(ex);
        --n.marriageSteps;
    };
    // K and L: a later partner of a parent.
    auto stepParent = [&](P step) {
        if (s.contains(u'&')) {
            s.replace(u'&', T(step));
            --n.marriageSteps;
        }
    };
    // O and P: a spouse of any other family.
    auto otherSpouse = [&](bool wife) {
        const struct {
            const char16_t* shape;
            P word;
            bool spouse;
        } exact[] = {
            {u"~=", wife ? P::REL_DAUGHTER_IN_LAW : P::REL_SON_IN_LAW, false},
            {u"!=", wife ? P::REL_NEPHEW : P::REL_NIECE, true},
            {u"!+=", wife ? P::REL_GREAT_NEPHEW : P::REL_GREAT_NIECE, true},
            {u"+~=", wife ? P::REL_GRANDSON : P::REL_GRANDDAUGHTER, true},
            {u"^+=", wife ? P::REL_SISTER_IN_LAW : P::REL_BROTHER_IN_LAW, false},
        };
        const QString spouse = spouseText(wife);
        // A sibling's or a child's spouse of unrecorded sex has no in-law word of its own:
        // the relative's word and the spouse word ("Anna's sibling's spouse").
        if (sexUnknown && (s == u"^+=" || s == u"~=")) {
            const QStringView kin = relativeSex();
            const bool sibling = s == u"^+=";
            s = T(kin == u"M"   ? (sibling ? P::REL_BROTHER : P::REL_SON)
                  : kin == u"F" ? (sibling ? P::REL_SISTER : P::REL_DAUGHTER)
                                : (sibling ? P::REL_SIBLING : P::REL_CHILD));
            n.siblingWordUsed = sibling;
            n.spouseWord = spouse;
            n.relativeFemale = kin == u"F";
            --n.marriageSteps;
            return;
        }
        if (s == u"=") {
            s = spouse;
            siblingsLine(n.path, ph, s);
            --n.marriageSteps;
            return;
        }
        for (const auto& e : exact)
            if (s == QStringView(e.shape)) {
                s = T(e.word);
                siblingsLine(n.path, ph, s);
                if (e.spouse) {
                    n.spouseWord = spouse;
                    n.relativeFemale = !wife; // the wife's nephew, the husband's niece
                }
                --n.marriageSteps;
                return;
            }
        if (s.contains(u'@')) {
            s.remove(u'=');
            n.relativeFemale = !wife;
            n.relativeSexUnknown = relativeSex() != u"M" && relativeSex() != u"F";
        } else if (ContainsText(s, u"^&")) {
            ReplaceEvery(s, QStringLiteral("^&"),
                         T(wife ? P::REL_GRANDFATHER : P::REL_GRANDMOTHER));
        } else if (s.contains(u'&')) {
            s.replace(u'&', T(wife ? P::REL_FATHER : P::REL_MOTHER));
        } else {
            return;
        }
        n.spouseWord = spouse;
        --n.marriageSteps;
    };
    auto partner = [&](const char16_t* sex) {
        if (s == u"=") {
            s = GenderString(T(P::REL_PARTNER), sex);
            --n.partnerSteps;
        }
    };

    switch (n.sexLetter.unicode()) {
    case 'A':
    case 'C':
    case 'c':
    case 'J':
    case 'T':
    case 'X':
    case 'x':
    case 'E':
        lineWords(true);
        break;
    case 'B':
    case 'D':
    case 'd':
    case 'I':
    case 'V':
    case 'Y':
    case 'y':
    case 'F':
        lineWords(false);
        break;
    case 'M':
        exSpouse(P::REL_GRANDFATHER, P::REL_FATHER, P::REL_EX_WIFE);
        break;
    case 'K':
        stepParent(P::REL_STEP_MOTHER);
        break;
    case 'O':
        otherSpouse(true);
        break;
    case 'N':
        exSpouse(P::REL_GRANDMOTHER, P::REL_MOTHER, P::REL_EX_HUSBAND);
        break;
    case 'L':
        stepParent(P::REL_STEP_FATHER);
        break;
    case 'P':
        otherSpouse(false);
        break;
    case 'Q':
        partner(u"M");
        break;
    case 'R':
        partner(u"F");
        break;
    default:
        rewrite({{u"^&", P::REL_GRANDPARENT},
                 {u"&", P::REL_PARENT},
                 {u"^%", P::REL_GREAT_UNCLE_AUNT},
                 {u"%", P::REL_UNCLE_AUNT},
                 {u"+~", P::REL_GRANDCHILD},
                 {u"!+", P::REL_GREAT_NEPHEW_NIECE},
                 {u"!", P::REL_NEPHEW_NIECE},
                 {u"~", P::REL_CHILD}});
        if (ContainsText(s, u"^+")) {
            ReplaceEvery(s, QStringLiteral("^+"), T(P::REL_SIBLING));
            n.siblingWordUsed = true;
        }
        break;
    }

    // The relative a partner is the partner of: the other sex, or where the partner's sex is
    // not recorded, the other of the partner's place in the family (a wife's partner is no
    // "prima hermana").
    if (!n.partnerWord.isEmpty())
        n.relativeFemale = n.personSex == u"M"   ? true
                           : n.personSex == u"F" ? false
                                                 : !n.partnerFemale;
    if (s.endsWith(u'='))
        s.chop(1);
    n.text = s;

    if (T(P::REVERSE_POSSESSIVE) != u"Y" && !rules.spouseBeforeRelativeGenitive()) {
        const QString joiner =
            rules.westSlavic() ? QString(PossessiveMark) : T(P::NAME_POSSESSIVE_PREF);
        if (!n.spouseWord.isEmpty())
            n.text += joiner + u' ' + n.spouseWord;
        else if (!n.partnerWord.isEmpty())
            n.text += joiner + u' ' + n.partnerWord;
    }
}

// The cousin block "@" named in the cousin style of the language file.
void RelationshipNames::cousinWords(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const ReportOptions& opt = words_.options();
    const LanguageRules& rules = words_.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    auto bySex = [&](P female, P male) { return T(n.relativeFemale ? female : male); };
    const QString code = T(P::REMOVED_COUSINS);
    const int d = n.cousinDegree, g = n.generationOffset;
    int r = n.removals;
    checkCount(g + d + 1);
    QString& text = n.text;
    // A cousin of unknown sex, where the language gives such a person both forms: both words,
    // as its phrases for the nearer relatives write them ("Bratranec/Sestřenice" beside
    // "Strýc/Teta"). A spouse's word names the person; the cousin is then the relative, named
    // by both words where the relative's sex is not recorded.
    const bool spouse = !n.spouseWord.isEmpty() || !n.partnerWord.isEmpty();
    const bool bothCousins =
        rules.bothFormsForUnknownSex() && (spouse ? n.relativeSexUnknown : n.personSexUnknown());
    const QString cousin = bothCousins ? T(P::REL_COUSIN_M) + u'/' + T(P::REL_COUSIN_F)
                                       : bySex(P::REL_COUSIN_F, P::REL_COUSIN_M);
    const QString sex = n.relativeFemale ? QStringLiteral("F") : QStringLiteral("M");

    if (code == u"BYREL") {
        QString word = T(P::REL_COUSIN_M);
        if (rules.cousinWordTakesSex() && n.direction >= 0 && n.femaleLink)
            word = T(P::REL_COUSIN_F);
        if (r > 0 && rules.is(Grammar::Norwegian)) {
            // Norwegian names the relative through the cousin, whose degree counts it: the
            // cousin of an ancestor, the son, grandson ... of the root's own cousin.
            text.replace(u'@', throughTheCousin(n, [&](bool female) -> QString {
                             const QString cousinWord =
                                 T(female ? P::REL_COUSIN_F : P::REL_COUSIN_M);
                             if (d <= 1)
                                 return cousinWord;
                             return opt.NorwegianCousinWord == 1
                                        ? NorwegianMenning(cousinWord, words_.CousinType(d), ph)
                                        : words_.CousinType(d) + u' ' + cousinWord;
                         }));
            return;
        }
        QString kin;
        if (r > 0) {
            const QChar letter =
                n.direction <= 0 ? (n.femaleLink ? u'B' : u'A') : (n.relativeFemale ? u'V' : u'T');
            kin = describe(0, 0, false,
                           RootedPath{QString(r, letter), n.relativeFemale, false, 0, {}});
        }
        const int degree = rules.is(Grammar::Norwegian) ? d : g + d;
        if (degree > 1) {
            if (rules.is(Grammar::Norwegian) && opt.NorwegianCousinWord == 1)
                word = NorwegianMenning(word, words_.CousinType(degree), ph);
            else
                word = CousinWithDegree(word, words_.CousinType(degree), ph);
        }
        if (r > 0 && rules.is(Grammar::Italian)) {
            if (n.direction < 0) {
                // The ancestor the cousin link runs through takes the link's sex.
                if (n.femaleLink)
                    kin = kin == T(P::REL_FATHER) ? T(P::REL_MOTHER) : GenderString(kin, u"F");
                else
                    kin = kin == T(P::REL_MOTHER) ? T(P::REL_FATHER) : GenderString(kin, u"M");
                if (n.femaleLink)
                    word += QStringLiteral(" della ") + GenderString(kin, u"F");
                else
                    word += QStringLiteral(" del ") + GenderString(kin, u"M");
            } else if (n.direction > 0) {
                word = n.femaleLink ? kin + QStringLiteral(" della ") + GenderString(word, u"F")
                                    : kin + QStringLiteral(" del ") + GenderString(word, u"M");
            }
        } else if (r > 0 && rules.westSlavic()) {
            if (n.direction < 0)
                word = kin + PossessiveMark + u' ' + word;
            else if (n.direction > 0)
                word = word + PossessiveMark + u' ' + kin;
        }
        text.replace(u'@', word);
    } else if (code == u"F") {
        QString word = T(P::REL_COUSIN_M);
        if (r > 0) {
            const P prefix =
                n.direction <= 0
                    ? (n.relativeFemale ? P::COUSIN_REMOVED_UP_F : P::COUSIN_REMOVED_UP_M)
                    : (n.relativeFemale ? P::COUSIN_REMOVED_DOWN_F : P::COUSIN_REMOVED_DOWN_M);
            word = T(prefix) + word;
            if (r > 1)
                word = words_.AddGreats(word, r, n.direction <= 0);
            if (g + d > 1)
                word += u' ' + QString(T(P::COUSIN_DISTANCE))
                                   .replace(QStringLiteral("<nth>"), words_.CousinType(g + d));
        } else if (d > 1) {
            word += u' ' + QString(T(P::COUSIN_DISTANCE))
                               .replace(QStringLiteral("<nth>"), words_.CousinType(d));
        }
        text.replace(u'@', word);
    } else if (code == u"N") {
        QString degree = g + d > 1 ? u' ' + QString(T(P::COUSIN_DISTANCE))
                                                .replace(QStringLiteral("<nth>"), words_.Nth(g + d))
                                   : QString();
        // A language with a word of its own for the first cousin keeps it across generations,
        // as its marriages do: "cousin germain, à 2 générations d'écart".
        if (g + d == 1 && !T(P::REL_FIRST_COUSIN_DEGREE).isEmpty())
            degree =
                u' ' + GenderString(T(P::REL_FIRST_COUSIN_DEGREE), n.relativeFemale ? u"F" : u"M");
        // Czech, Slovak and Polish keep the degree with the cousin where a spouse word follows
        // ("manželka bratrance 3. stupně", "żona kuzyna 3. stopnia").
        if (rules.westSlavic()) {
            text.replace(u'@', cousin + degree);
        } else {
            text.replace(u'@', cousin);
            text += degree;
        }
        if (r == 1)
            text += QStringLiteral(", ") + T(P::COUSIN_REMOVED_ONCE);
        else if (r >= 2)
            text += QStringLiteral(", ") + QString(T(P::COUSIN_REMOVED_X_TIMES))
                                               .replace(QStringLiteral("<n>"), QString::number(r));
    } else if (code == u"P") {
        if (r > 0) {
            QString base, word;
            if (n.direction <= 0) {
                if (r == 1)
                    base = bySex(P::REL_AUNT, P::REL_UNCLE);
                else {
                    base = bySex(P::REL_GRANDMOTHER, P::REL_GRANDFATHER);
                    if (r > 2)
                        base = PortugueseAddGreats(base, r - 1, ph, words_);
                }
                word = r < 2 ? base : bySex(P::REL_AUNT, P::REL_UNCLE) + u'-' + base;
            } else {
                if (r == 1)
                    base = bySex(P::REL_NIECE, P::REL_NEPHEW);
                else {
                    base = bySex(P::REL_GRANDDAUGHTER, P::REL_GRANDSON);
                    if (r > 2)
                        base = words_.AddGreats(base, r - 2, false);
                }
                word = r < 2 ? base : bySex(P::REL_NIECE, P::REL_NEPHEW) + u' ' + base;
            }
            word += u' ' + words_.CousinType(d + 1);
            text.replace(u'@', GenderString(word, sex));
        } else {
            text.replace(u'@', cousin);
            if (d > 1)
                text += u' ' + words_.CousinType(d);
            text = GenderString(text, sex);
        }
    } else if (code == u"D") {
        if (r > 0) {
            const bool up = n.direction <= 0;
            QString word = up ? (r == 1 ? bySex(P::REL_AUNT, P::REL_UNCLE)
                                        : bySex(P::REL_GREAT_AUNT, P::REL_GREAT_UNCLE))
                              : (r == 1 ? bySex(P::REL_NIECE, P::REL_NEPHEW)
                                        : bySex(P::REL_GREAT_NIECE, P::REL_GREAT_NEPHEW));
            if (r > 2) {
                if (rules.is(Grammar::Spanish))
                    word = SpanishAddGreats(word, r - 1, up, ph, words_);
                else if (words_.flags().portuguese)
                    word = PortugueseAddGreats(word, r - 1, ph, words_);
                else if (rules.is(Grammar::Dutch))
                    word = DutchAddGreats(word, r - 1, up, ph);
                else if (up && rules.is(Grammar::Catalan) && g >= 1)
                    word = words_.AddGreats(word, 0, true);
                else
                    // The great-uncle's word holds the second generation: each generation
                    // beyond it is one great more, "Urgroßonkel" three generations removed,
                    // "Ururgroßonkel" four.
                    word = words_.AddGreats(word, r - 1, up);
            }
            r = g + d + 1;
            text.replace(u'@', word);
            if (!rules.is(Grammar::Catalan)) {
                if (r > 1) {
                    text += u' ' + T(P::COUSIN_REMOVED_X_TIMES);
                    if (rules.removalsInDigits())
                        ReplaceEvery(text, QStringLiteral("<int>"), QString::number(r));
                }
            } else if (g > 0) {
                text += u' ' + T(P::COUSIN_REMOVED_X_TIMES);
            }
        } else {
            text.replace(u'@', cousin);
            r = g + d;
            if ((rules.is(Grammar::Spanish) && r > 0) || r > 1) {
                text += u' ' + T(P::COUSIN_REMOVED_X_TIMES);
                ReplaceEvery(text, QStringLiteral("<int>"), QString::number(r));
                ReplaceEvery(text, QStringLiteral("<ntimes>"), words_.DescribeTimes(r));
            }
        }
        if (words_.flags().gendered) {
            if (!rules.is(Grammar::Catalan)) {
                ReplaceEvery(text, QStringLiteral("<nth>"), spanishOrdinalAfter(r, sex == u"F"));
            } else {
                const int ag = g < 0 ? -g : g;
                if (ag > 4)
                    ReplaceEvery(text, QStringLiteral("<nth>"), words_.CousinType(ag));
                else if (ag == 4 || ag == 3) {
                    // The word's own great prefix gives way to the count's: "oncle",
                    // "besoncle" and "rebesnebot" make "quadrioncle", "quadrinebot".
                    QString word = ph.RTPSLCase(text);
                    for (const QLatin1String prefix :
                         {QLatin1String("quadri"), QLatin1String("rebes"), QLatin1String("bes")})
                        if (word.startsWith(prefix)) {
                            word.remove(0, prefix.size());
                            break;
                        }
                    text = (ag == 4 ? QStringLiteral("Quadri") : QStringLiteral("Rebes")) + word;
                    RemoveEvery(text, QStringLiteral(" <nth>"));
                } else if (ag == 2 || ag == 1) {
                    RemoveEvery(text, QStringLiteral(" <nth>"));
                }
                if (g == 0) {
                    RemoveEvery(text, QStringLiteral(" <nth>"));
                    text += u' ' + ph.RTPSLCase(words_.CousinType(d));
                } else {
                    text += n.relativeFemale ? QStringLiteral(" valenciana")
                                             : QStringLiteral(" valencià");
                    if (d > 1)
                        text += u' ' + ph.RTPSLCase(words_.CousinType(d));
                }
            }
            // An ordinal that ends the word leaves the blank it keeps for a noun after it
            // ("sobrino nieto sexto "), which would stand before the slash of both forms.
            text = GenderString(text, sex).trimmed();
        }
    } else if (rules.is(Grammar::Dutch) && r > 0 && !n.removedSuppressed) {
        // Dutch names the relative through the cousin: "zoon van de achterneef", never a cousin
        // so many generations removed.
        text.replace(u'@', throughTheCousin(n, [&](bool female) -> QString {
                         return words_.CousinType(d) +
                                T(female ? P::REL_COUSIN_F : P::REL_COUSIN_M);
                     }));
    } else {
        if (g + d < 1)
            text.replace(u'@', cousin);
        else
            text.replace(u'@',
                         words_.CousinType(g + d) +
                             (rules.is(Grammar::Dutch) ? QStringLiteral("") : QStringLiteral(" ")) +
                             cousin);
        if (!n.removedSuppressed && r > 0) {
            if (r == 1)
                text += QStringLiteral(", ") + T(P::COUSIN_REMOVED_ONCE) + QStringLiteral(", ");
            else {
                QString removed = T(P::COUSIN_REMOVED_X_TIMES);
                ReplaceEvery(removed, QStringLiteral("<ntimes>"), words_.DescribeTimes(r));
                ReplaceEvery(removed, QStringLiteral("<int>"), QString::number(r));
                text += QStringLiteral(", ") + removed + QStringLiteral(", ");
            }
        }
    }
}

// A relative of another generation than the root's cousin the path runs through, named
// through that cousin: an older relative as the cousin of the root's ancestor of the
// relative's generation ("oldefars fetter", "nicht van de grootvader"), a younger one as the
// son, grandson ... of the root's cousin ("tredje kusines tippoldebarn", "zoon van de
// achterneef"). The path's letters tell the ancestor's and the cousin's sex; a spouse step at
// its end is the spouse's own. cousinWord names a cousin of the degree of either sex.
QString
RelationshipNames::throughTheCousin(const Naming& n,
                                    const std::function<QString(bool female)>& cousinWord) const
{
    const ReportPhrases& ph = words_.phrases();
    const qint32 r = n.removals;
    const StepRuns& path = n.path;
    const qint32 end = path.size() - (!path.isEmpty() && StepLetter::spouse(path.back()) ? 1 : 0);
    // The word of r steps up or down to a person of the sex: "oldefar", "tippoldebarn".
    const auto kin = [&](bool up, bool female) -> QString {
        const QChar step = up ? (female ? u'B' : u'A') : (female ? u'V' : u'T');
        return describe(0, 0, false, RootedPath{QString(r, step), female, false, 0, {}});
    };
    QString owner, owned;
    if (n.direction <= 0) {
        // The ancestor of the root's line in the relative's generation, r steps up the path.
        const bool ancestorFemale = r <= end && StepLetter::mother(path.at(r - 1));
        owner = kin(true, ancestorFemale);
        owned = cousinWord(n.relativeFemale);
    } else {
        // The root's cousin the relative descends from, r steps before the path's end.
        const qint32 at = end - r - 1;
        owner = cousinWord(at >= 0 && StepLetter::daughter(path.at(at)));
        owned = kin(false, n.relativeFemale);
    }
    // "Oldefars fetter" where the language names the owner first, as it names the root,
    // "nicht van de grootvader" where the owner follows its "of".
    if (ph.text(P::POSSESSIVE_NAME_FIRST) == u"Y")
        return owner + ph.text(P::NAME_POSSESSIVE_PREF) + u' ' + owned;
    return owned + u' ' + ph.text(P::REL_OF_RELATIVE) + u' ' + ph.RTPSLCase(owner);
}

// Dutch joins the step word to the grandparent's own word and counts the greats there, as the
// direct line counts them: "stiefgrootmoeder", "stiefovergrootvader", "stiefbetovergrootmoeder".
// The text is the step parent's word after its up marks, with the greats already before it.
QString RelationshipNames::dutchStepAncestor(const Naming& n) const
{
    const qsizetype up = n.text.indexOf(u'^');
    if (up < 0)
        return n.text;
    const ReportPhrases& ph = words_.phrases();
    const QStringView stepParent = QStringView(n.text).mid(up + 1);
    const struct {
        P stepParent, grandparent, prefix;
    } steps[] = {{P::REL_STEP_MOTHER, P::REL_GRANDMOTHER, P::STEP_PREFIX_F},
                 {P::REL_STEP_FATHER, P::REL_GRANDFATHER, P::STEP_PREFIX_M}};
    for (const auto& step : steps) {
        if (stepParent.compare(ph.text(step.stepParent), Qt::CaseInsensitive) != 0)
            continue;
        const QString grandparent = ph.text(step.grandparent);
        return ph.text(step.prefix) +
               ph.RTPSLCase(n.greats > 0 ? DutchAddGreats(grandparent, n.greats + 1, true, ph)
                                         : grandparent);
    }
    return n.text;
}

// The ordinal of a degree after the cousin's word. Spanish writes a degree past the ordinal
// words in digits, and the digits agree as the words do: "prima 25.ª", "primo 25.º". Every
// other language keeps its ordinal as it is (Portuguese counts the "grau", a masculine word).
QString RelationshipNames::spanishOrdinalAfter(int degree, bool female) const
{
    const QString ordinal = words_.CousinType(degree);
    return words_.rules().is(Grammar::Spanish)
               ? OrdinalsAgreeWithRelative(words_.phrases(), ordinal, female)
               : ordinal;
}

// Dutch and Italian words, step-grandparents, the step prefix, Italian greats,
// Czech "pra", reversed possessives, the feminine cousin word.
void RelationshipNames::languageRewrites(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const ReportOptions& opt = words_.options();
    const LanguageRules& rules = words_.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    QString& text = n.text;

    if (rules.is(Grammar::Italian)) {
        if (ContainsText(text, u" \"di \"")) {
            if (opt.ItalianGrandsonWord == 0)
                ReplaceEvery(text, QStringLiteral("Nipote (di nonni)"), QStringLiteral("Nipote"));
            if (opt.ItalianNephewWord == 0)
                ReplaceEvery(text, QStringLiteral("Nipote (di zii)"), QStringLiteral("Nipote"));
        }
    } else if (rules.is(Grammar::Dutch)) {
        text = DutchRelationWords(dutchStepAncestor(n), opt, n.rootSex == u"F");
    }

    if (text.contains(u'^')) {
        const std::pair<P, P> steps[] = {{P::REL_FATHER, P::REL_GRANDFATHER},
                                         {P::REL_MOTHER, P::REL_GRANDMOTHER},
                                         {P::REL_STEP_FATHER, P::REL_STEP_GRANDFATHER},
                                         {P::REL_STEP_MOTHER, P::REL_STEP_GRANDMOTHER}};
        for (const auto& [parent, grand] : steps)
            text.replace(u'^' + T(parent), T(grand));
    }

    if (n.greats > 0) {
        for (P prefix : {P::STEP_PREFIX_M, P::STEP_PREFIX_F}) {
            const QString step = T(prefix);
            if (!ContainsText(text, step))
                continue;
            if (!step.isEmpty())
                text = StepWordFirst(ph, text, step);
            if (rules.is(Grammar::Norwegian)) {
                ReplaceEvery(text, QStringLiteral("Oldebeste"), QStringLiteral("Olde"));
                ReplaceEvery(text, QStringLiteral("oldebeste"), QStringLiteral("olde"));
            }
            break;
        }
        if (rules.is(Grammar::Italian))
            text = CheckItalianGreats(text, n.greats, n.relativeFemale);
    }
    if (rules.westSlavic())
        text = CheckCzechPra(text);

    if (T(P::REVERSE_POSSESSIVE) == u"Y") {
        if (rules.is(Grammar::Italian)) {
            const QString of =
                n.relativeFemale ? QStringLiteral(" della ") : QStringLiteral(" del ");
            if (!n.spouseWord.isEmpty())
                text = n.spouseWord + of + text;
            if (!n.partnerWord.isEmpty())
                text = n.partnerWord + of + text;
        } else if (!rules.spouseBeforeRelativeGenitive()) {
            if (!n.spouseWord.isEmpty())
                text += QStringLiteral("'s ") + n.spouseWord;
            if (!n.partnerWord.isEmpty())
                text += QStringLiteral("'s ") + n.partnerWord;
        }
    }

    const QString male = T(P::REL_COUSIN_M), female = T(P::REL_COUSIN_F);
    if (n.relativeFemale && !male.isEmpty() && ContainsText(text, male) &&
        (female.isEmpty() || !ContainsText(text, female))) {
        // Where the removed generations are named apart, the cousin word is someone else's.
        const bool limited = rules.is(Grammar::Italian) || rules.westSlavic();
        const bool named = rules.is(Grammar::Norwegian) && n.removals > 0;
        if (!named && (!limited || n.direction < 0 || n.removals == 0))
            ReplaceEvery(text, male, female);
    }
}

// Half siblings, adoption and fostering, marriages and partnerships, the
// undetermined relationship.
void RelationshipNames::qualifiers(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    auto T = [&](P tag) { return ph.text(tag); };
    QString& text = n.text;

    if (n.siblingWordUsed && n.halfRelated) {
        n.adoptionSteps = 0;
        // The Dutch words come here in capitals ("BROER"): they are matched in any case. One
        // pass, the longest word first: the Portuguese "irmã" is the start of "irmão", and a
        // half word written in is never matched again ("Meia-Meio-irmão").
        std::pair<QString, QString> words[] = {{T(P::REL_BROTHER), T(P::REL_HALF_BROTHER)},
                                               {T(P::REL_SISTER), T(P::REL_HALF_SISTER)},
                                               {T(P::REL_SIBLING), T(P::REL_HALF_SIBLING)}};
        std::stable_sort(std::begin(words), std::end(words), [](const auto& a, const auto& b) {
            return a.first.size() > b.first.size();
        });
        QString halved;
        for (qsizetype i = 0; i < text.size();) {
            const auto found = std::find_if(std::begin(words), std::end(words), [&](const auto& w) {
                return !w.first.isEmpty() &&
                       QStringView(text).sliced(i).startsWith(w.first, Qt::CaseInsensitive);
            });
            if (found == std::end(words)) {
                halved += text.at(i++);
            } else {
                halved += found->second;
                i += found->first.size();
            }
        }
        text = halved;
    }

    if (n.adoptionSteps == 1 && n.path.size() == 1) {
        static constexpr std::pair<char16_t, P> Single[] = {
            {u'X', P::ADOPTED_SON},     {u'Y', P::ADOPTED_DAUGHTER}, {u'Z', P::ADOPTED_CHILD},
            {u'x', P::FOSTER_SON},      {u'y', P::FOSTER_DAUGHTER},  {u'z', P::FOSTER_CHILD},
            {u'C', P::ADOPTIVE_FATHER}, {u'D', P::ADOPTIVE_MOTHER},  {u'c', P::FOSTER_FATHER},
            {u'd', P::FOSTER_MOTHER}};
        for (const auto& [letter, tag] : Single)
            if (n.path.at(0) == letter)
                text = T(tag);
    } else if (n.adoptionSteps == 1) {
        text +=
            u' ' + T(n.fosterSeen ? P::VIA_FOSTERING : P::VIA_AN_ADOPTION) + QStringLiteral(", ");
    } else if (n.adoptionSteps > 1) {
        if (text.endsWith(u", "))
            text.chop(2);
        QString via = T(P::VIA_N_ADOPTIONS);
        ReplaceEvery(via, QStringLiteral("<n>"), ph.RTPSLCase(TextInteger(n.adoptionSteps, ph)));
        ReplaceEvery(via, QString(GenderOpen + QStringLiteral("dois/duas}")),
                     QStringLiteral("duas")); // adoptions are feminine
        text = u'"' + trimmedStart(text) + QStringLiteral("\", ") + via + QStringLiteral(", ");
    }

    if (n.marriageSteps == 1) {
        // The word names the partner of the blood relative, of the other sex.
        text = RelativeByMarriage(ph, text, !n.relativeFemale);
    } else if (n.marriageSteps > 1) {
        QString via = T(P::VIA_X_MARRIAGES);
        ReplaceEvery(via, QStringLiteral("<n>"), QString::number(n.marriageSteps));
        text = u'"' + text + QStringLiteral("\",   ") + via;
    }

    if (n.partnerSteps == 1) {
        text = u'"' + text + QStringLiteral("\" ") + T(P::VIA_A_RELATIONSHIP);
    } else if (n.partnerSteps > 1) {
        QString via = T(P::VIA_N_RELATIONSHIPS);
        ReplaceEvery(via, QStringLiteral("<n>"), QString::number(n.partnerSteps));
        text = u'"' + text + QStringLiteral("\", ") + via;
    }

    ReplaceEvery(text, QStringLiteral(", \" "), QStringLiteral("\", "));

    for (QChar mark : ShapeMarks)
        if (text.contains(mark)) {
            text = T(P::REL_UNDETERMINED);
            break;
        }
}

namespace {

// Whether word is the file's great-uncle or great-aunt (REL_GREAT_UNCLE, REL_GREAT_AUNT) behind
// one great prefix or more (REL_GREAT_UP), perhaps counted ("9° pro-prozio") and perhaps
// followed by the by-marriage word ("pro-prozia acquisita"), in any case; female tells the aunt.
bool isPrefixedGreatUncle(const QString& word, const ReportPhrases& ph, bool& female)
{
    QString rest = word.toLower();
    qsizetype digits = 0;
    while (digits < rest.size() && rest.at(digits).isDigit())
        ++digits;
    if (digits > 0) {
        const QStringView mark = QStringView(rest).sliced(digits);
        if (!(mark.startsWith(u"\u00B0 ") || mark.startsWith(u"\u00AA ")))
            return false;
        rest.remove(0, digits + 2);
    }
    for (const QStringView sex : {u"M", u"F"}) {
        const QString byMarriage = u' ' + GenderString(ph.text(P::REL_BY_MARRIAGE), sex).toLower();
        if (byMarriage.size() > 1 && rest.endsWith(byMarriage)) {
            rest.chop(byMarriage.size());
            break;
        }
    }
    const QString great = ph.text(P::REL_GREAT_UP).toLower();
    if (great.isEmpty() || !rest.startsWith(great))
        return false;
    while (rest.startsWith(great))
        rest.remove(0, great.size());
    female = rest == ph.text(P::REL_GREAT_AUNT).toLower();
    return female || rest == ph.text(P::REL_GREAT_UNCLE).toLower();
}

} // namespace

// Past the prozio (the grandparent's brother) an Italian great-uncle is named as an Italian
// family book names him, not by "pro-" prefixes ("pro-pro-pro-prozio", "9° pro-prozio"): the
// brother of the ancestor, who is named as the direct ancestors are ("fratello del bisnonno",
// "sorella del quadrisavolo", "fratello del 12° nonno"); a great-aunt by marriage is the wife
// of such a brother ("moglie del fratello del ...").
void RelationshipNames::italianSiblingOfAncestor(Naming& n) const
{
    bool wordFemale = false;
    if (!isPrefixedGreatUncle(n.text, words_.phrases(), wordFemale))
        return;
    const ReportPhrases& ph = words_.phrases();
    QString path = n.path.text();
    QString spouse;
    if (path.endsWith(u'O') || path.endsWith(u'P')) {
        spouse = ph.text(path.endsWith(u'O') ? P::REL_WIFE : P::REL_HUSBAND);
        path.chop(1);
    }
    const QChar sibling = path.isEmpty() ? QChar() : path.back();
    if (path.size() < 3 || !(sibling == u'T' || sibling == u'V' || sibling == u'W'))
        return;
    // A child of no known sex (W) is the brother or sister that the word names: the word's own
    // sex, or the partner's opposite when the word is the partner's.
    const bool sister =
        sibling == u'V' ||
        (sibling == u'W' && (spouse.isEmpty() ? wordFemale : n.path.endsWith(u'P')));
    const QString ancestorPath = path.chopped(2);
    for (const QChar step : ancestorPath)
        if (step != u'A' && step != u'B')
            return;
    QString ancestor =
        describe(0, 0, false, RootedPath{ancestorPath, ancestorPath.back() == u'B', false, 0, {}});
    if (ancestor.isEmpty())
        return;
    ancestor = ph.RTPSLCase(ancestor);
    QString text =
        ph.text(sister ? P::REL_SISTER : P::REL_BROTHER) + QStringLiteral(" del ") + ancestor;
    if (!spouse.isEmpty())
        text = spouse + QStringLiteral(" del ") + ph.RTPSLCase(text.left(1)) + text.mid(1);
    n.text = ItalianArticlesAgree(text);
}

// Case, clean-up, gender by the root, the link, the root's name, words placed
// last.
void RelationshipNames::finish(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const LanguageRules& rules = words_.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    QString& text = n.text;

    if (T(P::LOWERCASE_RELATION) == u"Y" && n.lowerCase)
        text = ph.RTPSLCase(text);
    ReplaceEvery(text, QStringLiteral(",,"), QStringLiteral(","));
    text = HalveBlankPairs(text.trimmed());
    if (text.endsWith(u','))
        text.chop(1);
    text = GenderString(text, n.rootSex);

    // Polish puts the genitive after the word it belongs to: "mąż wnuczki" before the name.
    if (rules.is(Grammar::Polish) && text.contains(PossessiveMark))
        text = PolishPossessiveChain(text, ph);
    // German: the spouse of a relative stands before the relative's genitive ("Ehefrau des
    // Onkels"); the genitive falls on the word itself, before its path number and the root's
    // name join, unless the name comes first.
    const bool spouseFirst = rules.spouseBeforeRelativeGenitive();
    const bool spouseAfterName = n.person != 0 && nameFirst(n);
    const bool lowered = T(P::LOWERCASE_RELATION) == u"Y" && n.lowerCase;
    auto spouseOfRelative = [&] {
        for (const QString* owner : {&n.spouseWord, &n.partnerWord}) {
            if (!owner->isEmpty())
                text = SpouseOfRelative(ph, text, lowered ? ph.RTPSLCase(*owner) : *owner,
                                        n.relativeFemale, spouseAfterName);
        }
    };
    if (spouseFirst && !spouseAfterName)
        spouseOfRelative();
    // A relationship without words (the root of a branch of its own) gets no name either.
    if (n.person > 0 && !text.isEmpty())
        joinRootName(n);

    if (spouseFirst) {
        if (spouseAfterName)
            spouseOfRelative();
    } else if (rules.westSlavic() && text.contains(PossessiveMark)) {
        // A possessive adjective (Czech "synova manželka", "synův manžel") agrees with the word
        // after it, which names the person described.
        text = SubCzechSlovakPoss(text, ph);
        const bool female = (n.person == 0 && n.givenFemale) || n.personSex == u"F";
        text = GenderString(text, female ? QStringLiteral("F") : QStringLiteral("M"));
    }
    for (const QString* owner : {&n.spouseWord, &n.partnerWord})
        text = SpouseOfRemovedCousin(ph, text, *owner);
    ReplaceEvery(text, QStringLiteral(", ,"), QStringLiteral(","));
    text = HalveBlankPairs(text);
}

// Whether the root's name stands before the relationship ("Annas Onkel") or after it.
bool RelationshipNames::nameFirst(const Naming& n) const
{
    const QString first = words_.phrases().text(P::POSSESSIVE_NAME_FIRST);
    return first == u"Y" || (first == u"S" && (n.spouseWord.isEmpty() || n.partnerWord.isEmpty()));
}

void RelationshipNames::joinRootName(Naming& n) const
{
    const ReportPhrases& ph = words_.phrases();
    const ReportOptions& opt = words_.options();
    const LanguageRules& rules = words_.rules();
    auto T = [&](P tag) { return ph.text(tag); };
    QString& text = n.text;
    const bool reversed = T(P::REVERSE_POSSESSIVE) == u"Y";
    // Only a relative with an entry in the Relationship Paths section is referred to it.
    const bool pathLink = opt.IncludeRelationPaths == 1 && pop_[n.person].ReachedInGroup == 0 &&
                          model_.ReportIndis[n.person].RelPathEntry > 0;
    const QString pathNumber = QString::number(model_.ReportIndis[n.person].RelPathEntry);

    if (reversed) {
        text = ReversePossessive(text, *context_);
        if (T(P::LOWERCASE_RELATION) == u"Y") {
            const int head = text.startsWith(u'"') ? 2 : 1;
            text = ph.RTPSUCase(text.left(head)) + text.mid(head);
        }
    }
    if (text.endsWith(u','))
        text.chop(1);
    // Czech and Slovak: a chain of words ("sestřenice<mark> manžel") names the person by the
    // last word, the others following in the genitive, the root's nearest relative last:
    // "manžel Victoriiny sestřenice", "otec manželky osoby Diana Frances Spencer".
    const bool czechSlovak = rules.is(Grammar::Czech) || rules.is(Grammar::Slovak);
    ChainOfGenitives chain;
    if (czechSlovak && text.contains(PossessiveMark))
        chain = SplitCzechSlovakChain(text, ph);
    // A West Slavic qualifier of generations ("rozdíl generací: 3") follows the name: it is
    // kept out of the link.
    QString qualifier = chain.qualifier;
    if (rules.westSlavic()) {
        if (const qsizetype comma = text.indexOf(QStringLiteral(", ")); comma > 0) {
            qualifier = text.mid(comma);
            text.truncate(comma);
        }
    }
    // Lower-cased before it becomes a link, so that the link's kind letter keeps its case.
    if (reversed && opt.NoParenthesizedRelations == 1 && T(P::LOWERCASE_RELATION) == u"Y" &&
        n.lowerCase)
        text = ph.RTPSLCase(text);
    // The path entry's link travels as a mark; the PDF and HTML back ends make it a link.
    if (pathLink && (output_.pdfLinks || output_.html))
        text = InBandLink(u'R', pathNumber, text);

    const qint32 subject = pop_.ReportSubject;
    QString rootName;
    if (n.root == subject || n.root <= 0)
        rootName = firstNameOf(subject);
    else if (n.mode == 1 || n.mode == 2)
        rootName = fullNameOf(n.root);
    else
        rootName = firstNameOf(n.root);

    // The starred number of a path, never to be read as a person's reference. A PDF's page
    // layer takes a leading star for a number drawn without a jump, as persons' numbers are
    // marked where their names are the links: the path's own star comes second, and shows.
    if (pathLink && !output_.html && (!output_.pdfLinks || opt.PDFShowRefNumbers == 1)) {
        const QString star = output_.pdf ? QStringLiteral("**") : QStringLiteral("*");
        // A Czech or Slovak chain takes it after its last genitive, before the name's word.
        QString& after = chain.nearest.isEmpty() ? text : chain.nearest;
        after += CrossRefOpen + star + pathNumber + CrossRefClose;
    }

    if (rules.is(Grammar::Polish) && !rootName.contains(u'<')) {
        // The name in the genitive after the words ("wuj Josepha", "mąż wnuczki Victorii"),
        // before the qualifier of a cousin's generations.
        text += u' ' + PolishNameInCase(ph, rootName, n.rootSex == u"F", PolishCase::Genitive) +
                qualifier;
        return;
    }
    if (!nameFirst(n)) {
        // French and Catalan elide "de" before a vowel: "frère d'Anna", "germà d'Anna".
        if (rules.is(Grammar::French) ||
            (rules.is(Grammar::Catalan) && T(P::NAME_POSSESSIVE_SUFF) == u"de")) {
            if (ElidesBefore(rules.ofElision(), RemoveLeadingHTML(rootName)))
                text += QStringLiteral(" d'") + rootName;
            else
                text += u' ' + T(P::NAME_POSSESSIVE_SUFF) + u' ' + rootName;
        } else {
            text += u' ' + T(P::NAME_POSSESSIVE_SUFF) + u' ' + NameAfterPreposition(ph, rootName);
        }
        return;
    }
    if (!rules.westSlavic()) {
        text = NameInPossessive(ph, rootName) + u' ' + text;
        return;
    }
    // Czech and Slovak: a full name, which makes no possessive adjective, follows the words
    // in the genitive of "osoba" ("vnukova manželka osoby Diana Frances Spencer"), or alone
    // where it does not decline ("vnukova manželka Anne Boleyn"); so does a name that no
    // ending can follow, one shortened ("Kath.") or opening with figures ("01-PEDI"), and a
    // title with a surname, which takes the case itself ("manželka pana Hilla").
    const bool takesEnding = !rootName.isEmpty() && rootName.back().isLetterOrNumber() &&
                             !rootName.front().isDigit() && !rootName.contains(TitleNameMark) &&
                             !rootName.contains(WomansTitleMark) &&
                             MakesPossessiveAdjective(rootName);
    // Both forms of a word ("strýc/teta", "manžel(ka)") have no one gender for an adjective to
    // agree with: "strýc/teta osoby Walburga", never "Walburgin strýc/teta".
    const QString& owned = chain.nearest.isEmpty() ? text : chain.nearest;
    const bool bothForms = owned.contains(u'/') || owned.contains(u'(');
    if (n.mode == 1 || n.mode == 2 || !takesEnding || bothForms) {
        text += chain.between + chain.nearest;
        if (!WestSlavicNameStandsUndeclined(rootName, n.rootSex == u"F"))
            text += u' ' + T(P::NAME_POSSESSIVE_SUFF);
        text += u' ' + rootName + qualifier;
        return;
    }
    // A possessive adjective of the name, agreeing with the person described, or in a chain
    // with the root's nearest relative, in the genitive.
    const QString pref = T(P::NAME_POSSESSIVE_PREF);
    QString ending;
    if (!chain.nearest.isEmpty()) {
        ending = CzechSlovakOwnerInGenitive(n.rootSex == u"F", chain.nearestFemale,
                                            rules.is(Grammar::Slovak));
    } else if (n.rootSex != u"F") {
        ending =
            GenderString(pref, n.personSex != u"F" ? QStringLiteral("M") : QStringLiteral("F"));
    } else {
        ending = n.personSex != u"F" ? QStringLiteral("in") : QStringLiteral("ina");
    }
    // A person of unknown sex is named by a neuter noun, which the adjective agrees with:
    // "Phineasovo vnouče", "Mariino dítě".
    if (chain.nearest.isEmpty() && n.personSex != u"F" && n.personSex != u"M" &&
        CzechSlovakPhraseIsNeuter(text, rules.is(Grammar::Slovak))) {
        ending = GenderString(pref, u"F");
        if (n.rootSex == u"F")
            ending = QStringLiteral("ina");
        ending.back() = u'o';
    }
    if (!rootName.isEmpty()) {
        static const QString Vowels =
            QStringLiteral("a\u00E1\u00E4e\u00E9i\u00EDy\u00FDo\u00F3u\u00FA");
        const QChar last = rootName.back();
        if (Vowels.contains(last.toLower())) {
            // A woman's name drops the vowel it ends in ("Annin", "Mariin" of Marie), but an
            // English -y or -i, which sounds, stays: "Maryin", "Naomiin".
            const bool sounds = last.toLower() == u'y' || last.toLower() == u'i';
            if (n.rootSex == u"F" && !sounds)
                rootName.chop(1);
        } else {
            const QString lower = rootName.toLower();
            if (lower == u"peter" || lower == u"pavol" || lower == u"pavel")
                rootName = rootName.left(3) + rootName.back();
        }
    }
    if (!chain.nearest.isEmpty())
        text += chain.between + u' ' + rootName + ending + chain.nearest + qualifier;
    else
        text = rootName + ending + u' ' + text + qualifier;
}

} // namespace rw
