/*
 * Grows sections of relatives outward from one root person and records, for each person reached,
 * the section, generation, line code, path letters and distance. Work runs through three queues:
 * climbing to parents fills the ancestor queue and the descendant queue, walking down from those
 * finds children, and families still lacking a partner go to the spouse queue. Persons with
 * further ties wait as latches, and each then becomes the root of a section of its own. Codes and
 * paths are kept as small numbers into shared text stores, so the stores must outlive the persons
 * that refer to them. When growth ends, the sections are sorted first and the associate flags set
 * after, because section kinds are told by row ranges alone.
 */
#include "branches/BranchAnalysis.h"

#include "core/RunContext.h"
#include "core/Strings.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <tuple>

namespace rw {

using namespace Qt::StringLiterals;

namespace {

// Link kinds of a child to a parent family, as the path letters tell them apart.
enum class LinkKind { Birth, Foster, Other };

// Code 1 is birth and 2 foster. All else, 0 included, counts as Other and so as a link that is not
// by birth.
LinkKind KindOfPedigree(qint16 code)
{
    return code == 1 ? LinkKind::Birth : code == 2 ? LinkKind::Foster : LinkKind::Other;
}

// The empty text gives 0, meaning not known yet, which the placing methods later fill from the
// person's role as husband or wife. A text that is neither M nor F gives '?', which is kept as it
// is. The comparison is exact, so "m" gives '?'.
SexMark SexMarkOf(QStringView sex)
{
    if (sex.isEmpty())
        return 0;
    if (sex == u"M")
        return 'M';
    if (sex == u"F")
        return 'F';
    return '?';
}

// A first-in first-out queue of person rows, read from its head.
class Queue {
public:
    void push(Row row) { items_.push_back(row); }
    // The next row, or 0 once every row was read (the queue is then empty).
    Row take()
    {
        // Rows are read by moving the head, not by erasing, so rows may be pushed while the queue
        // is being read.
        if (head_ < items_.size())
            return items_[head_++];
        clear();
        return 0;
    }
    // The order reversed and reading restarted at the head.
    void reverse()
    {
        // Rows already taken are still in items_ until the queue runs empty, so after a reversal
        // they would be read again too.
        std::reverse(items_.begin(), items_.end());
        head_ = 0;
    }
    void clear()
    {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<Row> items_;
    size_t head_ = 0;
};

// A child's order in a line code: four digits at least.
QByteArray FourDigits(qint32 n)
{
    // Padding keeps codes of equal depth comparable as text: 102 becomes "0102". A number above
    // 9999 is written in full and takes more places.
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')).toLatin1();
}

} // namespace

// ---- grown texts -------------------------------------------------------------------------

void GrownTexts::clear()
{
    // Entry 0 stands for the empty text, and the chains of from links end there, so it must exist
    // before anything is appended. Text numbers handed out before a clear mean nothing afterwards.
    entries_.assign(1, Entry{});
    bases_.clear();
}

// A text is the number of an entry that holds only its last part and a link to the text before it.
// Persons sharing a beginning share its entries, and the text appended to is left unchanged.
qint32 GrownTexts::append(qint32 from, QLatin1StringView piece)
{
    Entry e;
    e.from = from;
    e.kind = Piece;
    // Only as much as fits in the entry's own array is kept, so pieces have to be short, such as
    // the five characters of "10101".
    e.count = qint32(std::min<qsizetype>(piece.size(), qsizetype(sizeof e.piece)));
    std::copy_n(piece.data(), e.count, e.piece);
    e.length = length(from) + e.count;
    entries_.push_back(e);
    return qint32(entries_.size()) - 1;
}

// A repeated letter makes a new entry with a higher count that links to what stood before the run,
// not to the shorter run. From "BAA", adding A gives an entry for three A's linked to "B", so a
// chain grows with the changes of letter rather than with the length.
qint32 GrownTexts::append(qint32 from, QChar letter)
{
    // This reference is read only before the push_back below, which may move the entries.
    const Entry& last = entries_[size_t(from)];
    Entry e;
    e.kind = Run;
    e.letter = letter.unicode();
    e.length = last.length + 1;
    if (from != 0 && last.kind == Run && last.letter == e.letter) {
        e.from = last.from;
        e.count = last.count + 1;
    } else {
        e.from = from;
        e.count = 1;
    }
    entries_.push_back(e);
    return qint32(entries_.size()) - 1;
}

// Gives a new text whose last character is one higher; the old number still spells the old text. A
// piece "11" is copied as "12". A run "BBB" is first cut to "BB" and then gets a C. A text ending
// in a change or a base is spelled out and stored whole.
qint32 GrownTexts::raiseLast(qint32 text)
{
    if (length(text) == 0)
        return text;
    // A copy, since the push_back calls below may move the entry it came from.
    const Entry last = entries_[size_t(text)];
    if (last.kind == Piece) {
        Entry e = last;
        ++e.piece[e.count - 1];
        entries_.push_back(e);
        return qint32(entries_.size()) - 1;
    }
    if (last.kind == Run) {
        qint32 before = last.from;
        if (last.count > 1) {
            Entry shorter = last;
            --shorter.count;
            --shorter.length;
            entries_.push_back(shorter);
            before = qint32(entries_.size()) - 1;
        }
        return append(before, QChar(char16_t(last.letter + 1)));
    }
    return base(IncrementAncOrder(spell(text)));
}

// Positions count from 1. A position past the end adds just one letter, as RepStrChar does when
// the text is spelled, so the length stored here has to follow the same rule: position 7 in a text
// of 3 gives length 4, not 7.
qint32 GrownTexts::replaceAt(qint32 text, qint32 position, QChar letter)
{
    if (position < 1)
        return text;
    Entry e;
    e.from = text;
    e.kind = Change;
    e.count = position;
    e.letter = letter.unicode();
    e.length = position > length(text) ? length(text) + 1 : length(text);
    entries_.push_back(e);
    return qint32(entries_.size()) - 1;
}

// The whole text goes to bases_ and count holds its place there. Spelling a base entry replaces
// whatever came before it, so it needs no earlier entry.
qint32 GrownTexts::base(const QString& text)
{
    if (text.isEmpty())
        return 0;
    Entry e;
    e.kind = Base;
    e.count = qint32(bases_.size());
    e.length = qint32(text.size());
    bases_.push_back(text);
    entries_.push_back(e);
    return qint32(entries_.size()) - 1;
}

QString GrownTexts::spell(qint32 text) const
{
    std::vector<qint32> chain;
    // The links lead only backwards, so the entries are gathered from the end and then played
    // forwards from the oldest.
    for (qint32 t = text; t != 0; t = entries_[size_t(t)].from)
        chain.push_back(t);
    QString out;
    out.reserve(length(text));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Entry& e = entries_[size_t(*it)];
        switch (e.kind) {
        case Run:
            // The entry's length is that of the whole text up to here, so resizing adds just the
            // letters of this run: "AB" with a run of three C's has length 5 and gains three.
            out.resize(e.length, QChar(e.letter));
            break;
        case Piece:
            out.append(QLatin1StringView(e.piece, e.count));
            break;
        case Change:
            out = RepStrChar(out, e.count, QChar(e.letter));
            break;
        case Base:
            out = bases_[size_t(e.count)];
            break;
        }
    }
    return out;
}

// Gives the letters after the first from characters as runs, without spelling the text where it
// can be helped. Entries are read from the end, so runs gather backwards and are turned round
// before the return. A from at or past the end gives an empty list.
std::vector<std::pair<QChar, qint32>> GrownTexts::runsAfter(qint32 text, qint32 from) const
{
    std::vector<std::pair<QChar, qint32>> runs;
    qint32 t = text;
    while (t != 0 && length(t) > from) {
        const Entry& e = entries_[size_t(t)];
        if (e.kind == Change || e.kind == Base) {
            // Not a text of pieces at its end: spelled out, one run per letter.
            runs.clear();
            // A change may lie anywhere in the text, so runs gathered so far cannot be trusted to
            // stand. The tail is read forwards here, which is why this way out skips the reversal.
            const QString tail = spell(text).mid(from);
            for (QChar c : tail) {
                if (!runs.empty() && runs.back().first == c)
                    ++runs.back().second;
                else
                    runs.emplace_back(c, 1);
            }
            return runs;
        }
        const qint32 start = length(e.from);
        // The part of the entry that lies beyond from. An entry covering characters 3 to 7 has
        // start 2 and length 7; with from 4, three of its letters are kept.
        const qint32 kept = e.length - std::max(start, from);
        const auto add = [&](QChar c, qint32 n) {
            if (!runs.empty() && runs.back().first == c)
                runs.back().second += n;
            else
                runs.emplace_back(c, n);
        };
        if (e.kind == Run) {
            add(QChar(e.letter), kept);
        } else {
            // Walks the last kept characters from the back: with count 4 and kept 2, k takes the
            // values 3 and 2.
            for (qint32 k = e.count; k-- > e.count - kept;)
                add(QChar(uchar(e.piece[k])), 1);
        }
        t = e.from;
    }
    std::reverse(runs.begin(), runs.end());
    return runs;
}

// The size of a distance counts marriage steps, and its sign tells whether a link on the way was
// not a marriage. Once negative it stays so: 0 with step 1 and married gives 1, then step 1
// unmarried gives -2, then step 0 married leaves -2. A size of 0 has no sign, so an unmarried link
// with step 0 leaves no mark on it.
qint32 SetByMar(qint32 distance, qint32 step, qint16 married)
{
    const qint32 value = std::abs(distance) + step;
    return distance < 0 || married != 1 ? -value : value;
}

// Raises the last character by one code unit with no carry into the one before: "11" gives "12",
// and "19" gives "1:".
QString IncrementAncOrder(const QString& code)
{
    if (code.isEmpty())
        return code;
    QString raised = code;
    raised.back() = QChar(raised.back().unicode() + 1);
    return raised;
}

// Positions count from 1: "III" with position 2 and F gives "IFI". Below 1 the text is returned as
// it was, and past its end the letter is appended once.
QString RepStrChar(const QString& text, qsizetype position, QChar letter)
{
    if (position < 1)
        return text;
    if (position > text.size())
        return text + letter;
    QString changed = text;
    changed[position - 1] = letter;
    return changed;
}

// Looks through the spouse links of a for a family that names b as husband or wife. Only the links
// of a are read, so the answer can differ when the two are swapped and just one of them lists the
// family.
bool BranchMarriage(const RecordStore& store, Row a, Row b)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(a) || !t.IndiRecords.holds(b))
        return false;
    // The walk over the rows is not cut short once a family matches; the test at the top of the
    // lambda keeps a later family from overwriting the answer.
    bool found = false;
    ForEachListedRow(t.IndiRecords[a].FamsRows.view(), t.FamsLinkRecords.count(), [&](Row link) {
        if (found)
            return;
        const Row fam = store.GetFTableInd(t.FamsLinkRecords[link].FamilyId.view());
        if (fam == 0)
            return;
        const FamRecord& f = t.FamRecords[fam];
        found = (!f.HusbandId.isEmpty() && store.GetITableInd(f.HusbandId.view()) == b) ||
                (!f.WifeId.isEmpty() && store.GetITableInd(f.WifeId.view()) == b);
    });
    return found;
}

// True only for an adoption event that names this family and one adopting parent, HUSB or WIFE.
// Any other value, BOTH among them, leaves it false and the link keeps its kind.
bool RTWVWasKidAdoptedBy(const RecordStore& store, Row child, Row family)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(child))
        return false;
    bool adopted = false;
    ForEachListedRow(t.IndiRecords[child].EventRows.view(), t.EventRecords.count(), [&](Row r) {
        const EventRecord& e = t.EventRecords[r];
        if (!adopted && e.Tag == u"ADOP" && store.GetFTableInd(e.Rare->FamcId.view()) == family &&
            family != 0)
            adopted = e.Rare->AdoptedBy == u"HUSB" || e.Rare->AdoptedBy == u"WIFE";
    });
    return adopted;
}

// Builds the name from the imported text first and then lets separately stored parts replace it.
// "John /Smith/" gives John and Smith; with a single slash the surname is "<Unknown>". "/Smith/"
// leaves the given name empty, since only a wholly blank text makes that "<Unknown>".
BranchName BranchNameOf(const SlotTables& t, Row person)
{
    BranchName n;
    if (!t.IndiRecords.holds(person))
        return n;
    Row nameRow = 0;
    ForEachListedRow(t.IndiRecords[person].NameRows.view(), t.NameRecords.count(), [&](Row r) {
        if (nameRow == 0)
            nameRow = r;
    });
    if (nameRow == 0)
        return n;
    const NameRecord& name = t.NameRecords[nameRow];
    const QString value = name.ImportedName.toString();
    const qsizetype first = value.indexOf(u'/');
    const qsizetype last = value.lastIndexOf(u'/');
    const QString trimmed = value.trimmed();
    if (trimmed.compare(u"LIVING", Qt::CaseInsensitive) == 0) {
        n.GivenName = QStringLiteral("Living");
        n.Surname = QStringLiteral("Individual");
    } else {
        n.GivenName = first < 0 ? trimmed : value.left(first).trimmed();
        if (n.GivenName.isEmpty() && trimmed.isEmpty())
            n.GivenName = QStringLiteral("<Unknown>");
        n.Surname = first >= 0 && last > first ? value.mid(first + 1, last - first - 1).trimmed()
                                               : QString();
        if (n.Surname.isEmpty())
            n.Surname = QStringLiteral("<Unknown>");
    }
    if (!name.Given.isEmpty())
        n.GivenName = name.Given.toString();
    if (!name.Surname.isEmpty())
        n.Surname = name.Surname.toString();
    // The prefix and suffix come after the surname is settled, or a stored surname would wipe them
    // out: "van", "Berg" and "Jr" end as "van Berg, Jr".
    if (!name.Rare->SurnamePrefix.isEmpty())
        n.Surname = name.Rare->SurnamePrefix.toString() + u' ' + n.Surname;
    if (!name.Rare->Suffix.isEmpty())
        n.Surname += QStringLiteral(", ") + name.Rare->Suffix.toString();
    n.NamePrefix = name.Rare->Prefix.toString();
    return n;
}

namespace {

// One pass of the birth-year moves: each child with a year, in turn from the first, pulls every
// later child with an earlier year to its own place, the last one pulled ending first; the
// pulled ones then take their turns before the child that pulled them. Done as the pass of
// rotations it is, the pass costs the square of the children; here a turn that pulls nobody is
// told by the least year after it, and one that pulls splits the rest in two lists.
bool BirthYearPass(std::vector<size_t>& order, const std::vector<qint32>& years)
{
    // A child without a year counts as later than all others, so it is not pulled by anyone.
    constexpr qint32 None = std::numeric_limits<qint32>::max();
    auto yearOf = [&](size_t child) { return years[child] == 0 ? None : years[child]; };
    // Work in the order it is done: a list whose children take their turns, or one child placed.
    struct Task {
        std::vector<size_t> list;
        bool placeOnly = false;
        size_t child = 0;
    };
    // A stack: the task pushed last is done first, so tasks are pushed in the reverse of the order
    // in which their children must come out.
    std::vector<Task> tasks;
    tasks.push_back({std::move(order)});
    order.clear();
    bool moved = false;
    std::vector<qint32> leastAfter;
    while (!tasks.empty()) {
        Task task = std::move(tasks.back());
        tasks.pop_back();
        if (task.placeOnly) {
            order.push_back(task.child);
            continue;
        }
        const std::vector<size_t>& list = task.list;
        leastAfter.assign(list.size() + 1, None);
        // leastAfter[k] is the least year from k to the end, so leastAfter[k + 1] tells at once
        // whether the child at k has anyone to pull.
        for (size_t k = list.size(); k-- > 0;)
            leastAfter[k] = std::min(leastAfter[k + 1], yearOf(list[k]));
        size_t k = 0;
        for (; k < list.size(); ++k) {
            const size_t head = list[k];
            if (years[head] == 0 || leastAfter[k + 1] >= years[head]) {
                order.push_back(head);
                continue;
            }
            moved = true;
            std::vector<size_t> pulled, rest;
            for (size_t j = k + 1; j < list.size(); ++j)
                (yearOf(list[j]) < years[head] ? pulled : rest).push_back(list[j]);
            // With years 1850, 1840, 1845 the first child pulls both others, and this puts 1845
            // before 1840. The first of them goes straight out because its place has had its turn
            // in this pass, so the pass ends as 1845, 1840, 1850. The next pass brings 1840 to the
            // front.
            std::reverse(pulled.begin(), pulled.end());
            order.push_back(pulled.front());
            pulled.erase(pulled.begin());
            tasks.push_back({std::move(rest)});
            // The head needs no second turn: every child left in rest is of the same year, later
            // or without a year.
            tasks.push_back({{}, true, head});
            tasks.push_back({std::move(pulled)});
            break;
        }
    }
    return moved;
}

} // namespace

// Returns places in the given list, not years. With {1850, 0, 1840} the result is 2, 0, 1: the
// child of 1840 moves before that of 1850, and the one without a year falls behind. Equal years
// keep their order, as a child is pulled only by a strictly later one.
std::vector<size_t> BirthYearMoves(const std::vector<qint32>& years)
{
    std::vector<size_t> order(years.size());
    std::iota(order.begin(), order.end(), 0);
    const size_t n = years.size();
    // Passes until nobody moves; n * n passes bound it.
    for (size_t pass = 0; pass < n * n; ++pass)
        if (!BirthYearPass(order, years))
            break;
    return order;
}

// The growth of one analysis: the queues, the placement rules and the section sweeps.
class BranchAnalysis::Growth {
public:
    Growth(BranchAnalysis& a, const BranchAnalysisOptions& options)
        : a_(a), store_(a.store_), t_(a.store_.active()), options_(options),
          work_(a.d_.store().context())
    {
    }

    bool run(Row root);

private:
    using Fams = std::vector<Row>;

    // The reference lasts only until persons_ changes size. pseudoBranchesWife adds a row, so take
    // references after that call and not before it.
    BranchIndi& P(Row row) { return a_.persons_[size_t(row)]; }
    // SectionRoot doubles as the mark that a person was reached; the growth places nobody twice,
    // which is what brings it to an end.
    bool placed(Row row) { return P(row).SectionRoot != 0; }
    bool real(Row row) const { return row <= saved_; }
    // The flag is asked between the stages, and once it is down each of them returns early and the
    // run counts as not completed.
    bool active() { return a_.d_.store().context().flags().processActive; }
    bool next() { return work_.next(); }
    GrownTexts& codes() { return a_.codes_; }
    GrownTexts& paths() { return a_.paths_; }

    Row indiOf(const Text& id) const { return id.isEmpty() ? 0 : store_.GetITableInd(id.view()); }
    Row famOf(const Text& id) const { return id.isEmpty() ? 0 : store_.GetFTableInd(id.view()); }
    Row husbandOf(Row fam) const { return indiOf(t_.FamRecords[fam].HusbandId); }
    Row wifeOf(Row fam) const { return indiOf(t_.FamRecords[fam].WifeId); }

    // The families of a person's spouse links in list order (0 for a link naming no family).
    Fams spouseFamilies(Row person) const;
    const Fams& sortedSpouseFamilies(Row person);
    std::vector<Row> sortedFamilyChildren(Row fam);
    // The path letter of child in fam, and whether the link is not a birth link.
    QChar childRelation(Row fam, Row child, bool& notBirth);
    Row firstParents(Row person) const;
    int numberOfSpouses(Row person) const;
    int childLinkCount(Row person) const;

    void place(Row person);
    void countPlaced(Row person);
    // The fields a partner q takes from the relative r it was reached from in fam.
    void takePartnerFields(Row q, Row r, Row fam, bool husband);
    void markPending(Row person);
    Row pseudoBranchesWife(Row fam);
    void dropPlaceholders();

    void addBranchAncestors();
    void placeParent(Row child, Row parent, Row fam, LinkKind kind, bool father);
    void addBranchDescendants();
    void addBranchDescSpouses();
    void placePartner(Row q, Row r, Row fam, bool husband);
    QChar partnerLetter(Row q, Row r, Row fam, bool husband);
    void addMissingBranchSpouse(Row s);
    void placeMissingPartner(Row q, Row r, Row fam, bool husband);

    void analyzeBranches(Row root);
    void growSection(Row root);
    bool extraPass(bool associates);
    void complete();
    void orderSections();
    void setBranchCounts();
    void progress(const char* label = nullptr);

    BranchAnalysis& a_;
    const RecordStore& store_;
    const SlotTables& t_;
    const BranchAnalysisOptions& options_;
    LongWork work_;

    Row saved_ = 0;                 // the slot's individual count; placeholders lie above it
    std::vector<Row> placeholders_; // the family of each placeholder wife
    // By family row: 1 once its partners need no more work. Climbing skips such a family, and the
    // walk down sets it back to 0 when it finds a partner still to be placed.
    std::vector<char> famDone_;
    std::vector<Fams> sortedSpouses_;
    std::vector<char> spousesSorted_;
    // The persons whose families were sorted since the last root, so that only their marks need
    // resetting.
    std::vector<Row> spousesTouched_;
    Queue anc_, des_, spouses_;
    std::set<Row> pending_; // latch persons whose section is still to be grown
    Row current_ = 0;       // the root of the section being grown
    // 0 while the sections tied to the subject grow, then raised by one for each associate or
    // unconnected root.
    qint32 extraSectionNo_ = 0;
    // Newly placed persons in the section at hand; a latch section that ends with 0 is taken out
    // again.
    qint64 sectionAddCount_ = 0;
    QString label_;
    qint64 steps_ = 0;
};

BranchAnalysis::BranchAnalysis(DisplayContext& d) : d_(d), store_(d.store()) {}

bool BranchAnalysis::run(Row root, const BranchAnalysisOptions& options)
{
    completed_ = false;
    persons_.clear();
    latches_.clear();
    sectionOrder_.clear();
    if (store_.active().IndiRecords.count() == 0)
        return false;
    RunFlags& flags = d_.store().context().flags();
    const bool wasActive = flags.processActive;
    // The stages test this flag, so it must be up before growth begins. The caller's value is put
    // back whether or not the run completes.
    flags.processActive = true;
    Growth growth(*this, options);
    completed_ = growth.run(root);
    flags.processActive = wasActive;
    // A run that was stopped leaves rows and codes half made, so all of them are dropped together.
    if (!completed_) {
        persons_.clear();
        latches_.clear();
        sectionOrder_.clear();
        clearTexts();
    }
    return completed_;
}

void BranchAnalysis::clearTexts()
{
    codes_.clear();
    masks_.clear();
    paths_.clear();
}

// Reads the kind from the row number alone, which works only after setBranchCounts has put
// associates before the rest. With 5 connected rows and a last associate row of 8, row 5 is
// Indirect, 6 to 8 are Associates and 9 is Unconnected.
BranchAnalysis::SectionKind BranchAnalysis::kindOf(qint32 latchRow) const
{
    if (latchRow <= 1)
        return SectionKind::Direct;
    if (latchRow <= connectedLatchCount_)
        return SectionKind::Indirect;
    return latchRow <= lastAssocLatch_ ? SectionKind::Associates : SectionKind::Unconnected;
}

Row BranchAnalysis::BranchAssocNearest(Row p) const
{
    const SlotTables& t = store_.active();
    if (!t.IndiRecords.holds(p) || size_t(p) >= persons_.size())
        return 0;
    // 9999 means nobody found yet and 9998 somebody outside the subject's section. The first such
    // outsider is held, but an associate in the subject's section with a lower degree replaces it,
    // and among those the least degree wins, the earlier one on a tie.
    qint32 best = 9999;
    Row result = 0;
    ForEachListedRow(t.IndiRecords[p].Rare->AssoRows.view(), t.AssoRecords.count(), [&](Row r) {
        const Text& id = t.AssoRecords[r].AssocId;
        const Row a = id.isEmpty() ? 0 : store_.GetITableInd(id.view());
        if (a == 0 || size_t(a) >= persons_.size() || persons_[size_t(a)].ExtraSection != 0 ||
            persons_[size_t(a)].SectionRoot == 0)
            return;
        const BranchIndi& x = persons_[size_t(a)];
        if (x.FirstSectionRoot == subject_) {
            if (x.CollateralDegree < best) {
                best = x.CollateralDegree;
                result = a;
            }
        } else if (best == 9999) {
            best = 9998;
            result = a;
        }
    });
    return best == 9999 ? 0 : result;
}

// Turns a place in the shown order into a latch row. Place 0 and places past the end give 0.
qint32 BranchAnalysis::GetLatchRef(qint32 k) const
{
    if (k < 1 || size_t(k) >= sectionOrder_.size())
        return 0;
    const qint32 row = sectionOrder_[size_t(k)];
    return row >= 1 && row <= latchCount() ? row : 0;
}

// Counts the sections between a person and the subject: -1 for the subject, 0 for someone met in
// the subject's section, 1 for someone met in the section of a latch that was itself met there. An
// associate or unconnected root is its own first root, which ends the chain.
qint32 BranchAnalysis::GetLatchOffset(Row p) const
{
    if (p == subject_ || p < 1 || size_t(p) >= persons_.size())
        return -1;
    qint32 count = 0;
    // The chain of section roots leads to the subject or to a root of its own; a damaged chain
    // cannot be longer than there are persons.
    for (size_t steps = 0; steps < persons_.size(); ++steps) {
        const Row up = persons_[size_t(p)].FirstSectionRoot;
        if (up == subject_ || up == p || up == 0)
            return count;
        p = up;
        ++count;
    }
    return count;
}

// ---- the growth -------------------------------------------------------------------------

BranchAnalysis::Growth::Fams BranchAnalysis::Growth::spouseFamilies(Row person) const
{
    // Placeholder wives have no record. With 500 individuals, row 501 is the first of them and its
    // one family is entry 0.
    if (!real(person))
        return {placeholders_[size_t(person - saved_ - 1)]};
    Fams fams;
    ForEachListedRow(t_.IndiRecords[person].FamsRows.view(), t_.FamsLinkRecords.count(),
                     [&](Row link) { fams.push_back(famOf(t_.FamsLinkRecords[link].FamilyId)); });
    return fams;
}

// Returns a reference into a cache that a call for a higher row may enlarge, so the walks copy the
// list before they work through it.
const BranchAnalysis::Growth::Fams& BranchAnalysis::Growth::sortedSpouseFamilies(Row person)
{
    if (size_t(person) >= sortedSpouses_.size()) {
        sortedSpouses_.resize(size_t(person) + 1);
        spousesSorted_.resize(size_t(person) + 1, 0);
    }
    if (spousesSorted_[size_t(person)])
        return sortedSpouses_[size_t(person)];
    Fams fams = spouseFamilies(person);
    if (fams.size() >= 2) {
        // Marriages without a year first, then by year; equal years keep their order.
        std::vector<std::pair<qint32, Row>> keyed;
        keyed.reserve(fams.size());
        for (Row f : fams)
            keyed.emplace_back(f == 0 ? 0 : GetMarriageYear(a_.d_, f).toInt(), f);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (size_t i = 0; i < fams.size(); ++i)
            fams[i] = keyed[i].second;
    }
    sortedSpouses_[size_t(person)] = std::move(fams);
    spousesSorted_[size_t(person)] = 1;
    spousesTouched_.push_back(person);
    return sortedSpouses_[size_t(person)];
}

// The children of a family moved by their birth years: each child with a year pulls every later
// child born before it to its own place. Children without a year neither start nor join a move.
std::vector<Row> BranchAnalysis::Growth::sortedFamilyChildren(Row fam)
{
    std::vector<Row> children;
    ForEachListEntry(t_.FamRecords[fam].ChildIds.view(), [&](QStringView id, int) {
        // An id that finds nobody stays in the list as 0, so the children after it keep their
        // number within the family.
        children.push_back(id.isEmpty() ? 0 : store_.GetITableInd(id));
        return true;
    });
    if (children.size() < 2)
        return children;
    std::vector<qint32> years(children.size(), 0);
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == 0)
            continue;
        // The call leaves its result in the display context, so the year has to be read before the
        // next child overwrites it. A text that is no number gives 0, the same as no year.
        GetBirtDeatYears(a_.d_, children[i]);
        years[i] = a_.d_.BirthYearText.toInt();
    }
    std::vector<Row> sorted;
    sorted.reserve(children.size());
    for (const size_t i : BirthYearMoves(years))
        sorted.push_back(children[i]);
    return sorted;
}

// The first link of the child that names this family decides. Birth gives T, V or W for male,
// female or neither, foster x, y or z, and other links X, Y or Z, so a foster daughter gets y. A
// child without such a link counts as born to the family.
QChar BranchAnalysis::Growth::childRelation(Row fam, Row child, bool& notBirth)
{
    notBirth = false;
    bool foster = false;
    if (real(child)) {
        const QStringView famId = t_.FamRecords[fam].Id.view();
        bool found = false;
        ForEachListedRow(t_.IndiRecords[child].FamcRows.view(), t_.FamcLinkRecords.count(),
                         [&](Row link) {
                             const FamcLinkRecord& l = t_.FamcLinkRecords[link];
                             if (found || l.FamilyId.view() != famId)
                                 return;
                             found = true;
                             notBirth = l.PediCode != 1;
                             foster = l.PediCode == 2;
                         });
    }
    const SexMark sex = P(child).Sex;
    const int column = sex == 'M' ? 0 : sex == 'F' ? 1 : 2;
    const char16_t* letters = !notBirth ? u"TVW" : foster ? u"xyz" : u"XYZ";
    return QChar(letters[column]);
}

Row BranchAnalysis::Growth::firstParents(Row person) const
{
    if (!real(person))
        return 0;
    // -1 means no link was read yet. The first link decides even if it names no known family,
    // which then gives 0.
    Row fam = -1;
    ForEachListedRow(t_.IndiRecords[person].FamcRows.view(), t_.FamcLinkRecords.count(),
                     [&](Row link) {
                         if (fam < 0)
                             fam = famOf(t_.FamcLinkRecords[link].FamilyId);
                     });
    return fam < 0 ? 0 : fam;
}

// Counts the entries of the spouse list, whether or not they name a known family. None gives -1
// rather than 0, and a placeholder has its one family.
int BranchAnalysis::Growth::numberOfSpouses(Row person) const
{
    if (!real(person))
        return 1;
    int n = 0;
    ForEachListEntry(t_.IndiRecords[person].FamsRows.view(), [&](QStringView, int) {
        ++n;
        return true;
    });
    return n == 0 ? -1 : n;
}

int BranchAnalysis::Growth::childLinkCount(Row person) const
{
    if (!real(person))
        return 0;
    int n = 0;
    ForEachListEntry(t_.IndiRecords[person].FamcRows.view(), [&](QStringView, int) {
        ++n;
        return true;
    });
    return n;
}

// Ties the person to the section being grown, so current_ and extraSectionNo_ must be set first.
// Both roots start out equal; only a person who later becomes a latch gets a SectionRoot of its
// own.
void BranchAnalysis::Growth::place(Row person)
{
    BranchIndi& x = P(person);
    x.SectionRoot = current_;
    x.FirstSectionRoot = current_;
    x.ExtraSection = extraSectionNo_;
    ++sectionAddCount_;
    countPlaced(person);
}

// The counts of one more person placed in the current section.
void BranchAnalysis::Growth::countPlaced(Row person)
{
    // Placeholders stand for nobody in the store and are left out of the totals, or the count of
    // unplaced persons would fall too far.
    if (real(person)) {
        if (current_ == a_.subject_)
            ++a_.directCount_;
        else if (extraSectionNo_ == 0)
            ++a_.indirectCount_;
        --a_.unplacedCount_;
    }
    // True only in the associate and unconnected passes, where connectedLatchCount_ stays fixed
    // while rows are added.
    if (a_.latchCount() > a_.connectedLatchCount_)
        ++a_.latches_.back().MemberCount;
}

void BranchAnalysis::Growth::markPending(Row person)
{
    // 2 is waiting and 1 is grown or being grown. A person is marked only when first placed, so
    // nobody is queued twice and the loop over pending_ ends.
    P(person).LatchState = 2;
    pending_.insert(person);
}

// Stands in for the parents of a family that names neither. Her one family is that of the child,
// so the walk down from her reaches the brothers and sisters.
Row BranchAnalysis::Growth::pseudoBranchesWife(Row fam)
{
    placeholders_.push_back(fam);
    BranchIndi wife;
    wife.Sex = 'F';
    a_.persons_.push_back(std::move(wife));
    const Row row = Row(a_.persons_.size()) - 1;
    if (size_t(row) < spousesSorted_.size())
        spousesSorted_[size_t(row)] = 0;
    return row;
}

// The placeholder wives leave again: their rows, and their sorted spouse families.
void BranchAnalysis::Growth::dropPlaceholders()
{
    // Called once the partner walk is over. Placeholders do not enter the ancestor or spouse
    // queue, and the descendant queue has been read out by then when growth was not stopped.
    if (placeholders_.empty())
        return;
    placeholders_.clear();
    a_.persons_.resize(size_t(saved_) + 1);
    if (sortedSpouses_.size() > size_t(saved_) + 1) {
        sortedSpouses_.resize(size_t(saved_) + 1);
        spousesSorted_.resize(size_t(saved_) + 1);
    }
}

void BranchAnalysis::Growth::progress(const char* label)
{
    if (label)
        label_ = QString::fromLatin1(label);
    if (!options_.progress)
        return;
    // A new label is reported at once, other steps only at every 4096th call. The number done is
    // taken from the unplaced count, so persons without an id count as done from the start.
    if (label || ++steps_ % 4096 == 0)
        options_.progress(label_, qint64(saved_) - a_.unplacedCount_, saved_);
}

// Climbs from the section root through all parent links, breadth first, and queues the parents for
// the walk down. The root may stand in the queue twice, which does no harm: its families are
// marked done the first time.
void BranchAnalysis::Growth::addBranchAncestors()
{
    anc_.push(current_);
    for (Row c = anc_.take(); c != 0; c = anc_.take()) {
        if (!next())
            return;
        if (!real(c))
            continue;
        std::vector<std::pair<Row, qint16>> links;
        ForEachListedRow(t_.IndiRecords[c].FamcRows.view(), t_.FamcLinkRecords.count(),
                         [&](Row link) {
                             const FamcLinkRecord& l = t_.FamcLinkRecords[link];
                             links.emplace_back(famOf(l.FamilyId), l.PediCode);
                         });
        for (const auto& [fam, pedigree] : links) {
            if (fam == 0 || famDone_[size_t(fam)])
                continue;
            LinkKind kind = KindOfPedigree(pedigree);
            // A birth link gives way to an adoption by one parent, so the path then gets C or D
            // and the parent counts as reached by a link not of birth.
            if (kind == LinkKind::Birth && RTWVWasKidAdoptedBy(store_, c, fam))
                kind = LinkKind::Other;
            famDone_[size_t(fam)] = 1;
            const Row father = husbandOf(fam);
            Row mother = wifeOf(fam);
            if (father == 0 && mother == 0)
                mother = pseudoBranchesWife(fam);
            if (father != 0 && !placed(father))
                placeParent(c, father, fam, kind, true);
            if (mother != 0 && !placed(mother))
                placeParent(c, mother, fam, kind, false);
            progress();
        }
    }
    // Parents were queued nearest first. Root, father, mother, father's father, father's mother
    // becomes the opposite order, so children are first sought under the farthest ancestors and
    // last under the root.
    des_.reverse();
}

void BranchAnalysis::Growth::placeParent(Row c, Row parent, Row fam, LinkKind kind, bool father)
{
    // A placeholder has no parents to climb to, but she is still queued below for the walk down.
    if (father || real(parent))
        anc_.push(parent);
    const BranchIndi child = P(c);
    BranchIndi& p = P(parent);
    p.ViaFamily = fam;
    p.Generation = child.Generation - 1;
    a_.minGeneration_ = std::min(a_.minGeneration_, p.Generation);
    p.CollateralDegree = 0;
    place(parent);
    if (p.Sex == 0)
        p.Sex = father ? 'M' : 'F';
    p.IsDirectAncestor = true;
    // The root's parents start the codes afresh at "11" and "12" with distance 0, whatever code
    // the root itself has. From there each step adds a digit: the mother of "11" is "112".
    if (c == current_) {
        p.LineCode = codes().append(0, father ? "11"_L1 : "12"_L1);
        p.RelDistance = 0;
    } else {
        p.LineCode = codes().append(child.LineCode, father ? "1"_L1 : "2"_L1);
        p.RelDistance = SetByMar(child.RelDistance, 0, t_.FamRecords[fam].Married);
    }
    const char16_t* letters = kind == LinkKind::Birth    ? u"AB"
                              : kind == LinkKind::Foster ? u"cd"
                                                         : u"CD";
    p.BranchPath = paths().append(child.BranchPath, QChar(letters[father ? 0 : 1]));
    p.ReachedFromCode = child.LineCode;
    p.ChildOrder = 0;
    p.NonBirthLinks = child.NonBirthLinks + (kind == LinkKind::Birth ? 0 : 1);
    des_.push(parent);
    // Only the subject's own birth ancestors in the subject's section carry a lineage mask.
    if (kind == LinkKind::Birth && (child.LineageMask != 0 || c == a_.subject_) &&
        p.RelDistance == 0 && p.CollateralDegree == 0 && p.FirstSectionRoot == a_.subject_ &&
        (p.Generation < 0 || parent == a_.subject_))
        p.LineageMask = a_.masks_.replaceAt(child.LineageMask, std::abs(child.Generation) + 1,
                                            father ? u'F' : u'M');
}

// Walks down from each queued person to the children of all their families and queues those
// children in turn. Partners are not placed here; a parent with a family lacking one goes to the
// spouse queue for the next stage.
void BranchAnalysis::Growth::addBranchDescendants()
{
    const Row root = current_;
    for (Row parent = des_.take(); parent != 0; parent = des_.take()) {
        if (!next())
            return;
        const Fams fams = sortedSpouseFamilies(parent);
        // The parent's partners still to be placed are placed in one later walk of its
        // families, however many of them lack one.
        bool partnerMissing = false;
        int k = 0;
        for (const Row fam : fams) {
            // Links that name no family are counted too, so k is the place in the sorted list of
            // families.
            ++k;
            if (fam == 0)
                continue;
            int j = 0;
            for (const Row kid : sortedFamilyChildren(fam)) {
                ++j;
                if (kid == 0 || placed(kid))
                    continue;
                const BranchIndi p = P(parent);
                const BranchIndi& r = P(root);
                BranchIndi& x = P(kid);
                x.Generation = p.Generation + 1;
                a_.maxGeneration_ = std::max(a_.maxGeneration_, x.Generation);
                // The degree rises for each step down until the root's own generation is passed.
                // With a root in generation 0, a brother has 1 and a nephew 2, and the nephew's
                // child keeps 2 because its parent already lies below the root.
                x.CollateralDegree = parent == root                ? 0
                                     : p.Generation > r.Generation ? p.CollateralDegree
                                                                   : p.CollateralDegree + 1;
                if (p.IsDirectDescendant)
                    x.IsDirectDescendant = true;
                // These steps do by hand what place() does for the others, so a change to one
                // belongs in the other as well.
                ++sectionAddCount_;
                x.SectionRoot = current_;
                x.ExtraSection = extraSectionNo_;
                bool notBirth = false;
                const QChar letter = childRelation(fam, kid, notBirth);
                x.BranchPath = paths().append(p.BranchPath, letter);
                // A child tied by another link than birth, or with several parent links, may have
                // more parents to follow, so it gets a section of its own later.
                if (notBirth) {
                    x.NonBirthLinks = p.NonBirthLinks + 1;
                    markPending(kid);
                } else {
                    x.NonBirthLinks = p.NonBirthLinks;
                    if (childLinkCount(kid) > 1)
                        markPending(kid);
                }
                if (p.LineCode != 0) {
                    // The code takes the order of the parent, not of the child. A root with order
                    // 0 gives its children "10000", and a child among them with order 102 gives
                    // its own children "100000102".
                    if (parent == root) {
                        x.LineCode =
                            codes().append(0, QLatin1StringView("1" + FourDigits(p.ChildOrder)));
                        x.RelDistance = 0;
                    } else {
                        x.LineCode =
                            codes().append(p.LineCode, QLatin1StringView(FourDigits(p.ChildOrder)));
                        x.RelDistance = SetByMar(p.RelDistance, 0, t_.FamRecords[fam].Married);
                    }
                    // The third child of the second family gets 203; as a half sibling of the root
                    // it would get 5203.
                    x.ChildOrder = k * 100 + j;
                    // A half or step sibling of the root sorts after its full siblings.
                    if (x.Generation == r.Generation && x.CollateralDegree == 1 &&
                        firstParents(kid) != firstParents(root))
                        x.ChildOrder += 5000;
                    x.ReachedFromCode = codes().append(0, "0"_L1);
                    // With depth 0 a child at a distance above 0 is placed and counted, but the
                    // walk does not go on below it.
                    if (!(options_.depth == 0 && x.RelDistance > 0))
                        des_.push(kid);
                }
                x.FirstSectionRoot = current_;
                countPlaced(kid);
            }
            const Row h = husbandOf(fam);
            const Row w = wifeOf(fam);
            const bool missing = (h != 0 && !placed(h)) || (w != 0 && !placed(w));
            // Left open while a partner is missing, so that later stages look at the family again.
            famDone_[size_t(fam)] = missing ? 0 : 1;
            partnerMissing = partnerMissing || missing;
        }
        if (partnerMissing)
            spouses_.push(parent);
        progress();
    }
}

// Places a partner only beside one who is already placed; a family with neither is passed over.
// Partners are not queued for climbing or descending, so their own relatives come in only if they
// are marked as latches.
void BranchAnalysis::Growth::addBranchDescSpouses()
{
    for (Row p = spouses_.take(); p != 0; p = spouses_.take()) {
        if (!next())
            break;
        const Fams fams = sortedSpouseFamilies(p);
        for (const Row fam : fams) {
            if (fam == 0)
                continue;
            const Row h = husbandOf(fam);
            const Row w = wifeOf(fam);
            if (h != 0 && !placed(h)) {
                if (w != 0 && placed(w))
                    placePartner(h, w, fam, true);
            } else if (w != 0 && !placed(w)) {
                if (h != 0 && placed(h))
                    placePartner(w, h, fam, false);
            }
            famDone_[size_t(fam)] = 1;
        }
        progress();
    }
    dropPlaceholders();
}

void BranchAnalysis::Growth::takePartnerFields(Row q, Row r, Row fam, bool husband)
{
    const BranchIndi& from = P(r);
    const qint16 married = t_.FamRecords[fam].Married;
    BranchIndi& x = P(q);
    x.Generation = from.Generation;
    x.CollateralDegree = from.CollateralDegree;
    // Distance is measured from the section root, so its partner starts anew at 1, or at -1 when
    // not married, instead of adding to the root's own distance.
    if (r == current_) {
        x.RelDistance = SetByMar(0, 1, married);
        x.LineCode = codes().append(0, "1"_L1);
    } else {
        x.RelDistance = SetByMar(from.RelDistance, 1, married);
        x.LineCode = from.LineCode;
    }
    // A wife beside an ancestor takes the next line code ("11" gives "12").
    if (!husband && from.IsDirectAncestor)
        x.LineCode = codes().raiseLast(x.LineCode);
    x.NonBirthLinks = from.NonBirthLinks;
    x.ChildOrder = from.ChildOrder;
    x.ReachedFromCode = from.LineCode;
    x.FirstSectionRoot = current_;
}

QChar BranchAnalysis::Growth::partnerLetter(Row q, Row r, Row fam, bool husband)
{
    const QChar married = husband ? u'P' : u'O';
    const QChar partner = husband ? u'Q' : u'R';
    // The couple through which the relative was reached keeps the married letter without a look at
    // the records. Otherwise q must list the marriage among its own spouse links, and for two of
    // the same sex the sex of q picks the letter, not the role in the family.
    if (fam == P(r).ViaFamily)
        return married;
    if (real(q) && real(r) && BranchMarriage(store_, q, r)) {
        const SexMark qs = P(q).Sex;
        if (qs == 0 || qs != P(r).Sex)
            return married;
        return qs == 'M' ? u'Q' : u'R';
    }
    return partner;
}

void BranchAnalysis::Growth::placePartner(Row q, Row r, Row fam, bool husband)
{
    const QChar letter = partnerLetter(q, r, fam, husband);
    takePartnerFields(q, r, fam, husband);
    BranchIndi& x = P(q);
    if (r == current_ && current_ != a_.subject_)
        x.CollateralDegree = 0;
    x.BranchPath = paths().append(P(r).BranchPath, letter);
    place(q);
    // Filled in only after the letter was chosen. A husband of unknown sex beside a partner marked
    // M gets P; had the sex been set first, the pair would count as of the same sex and give Q.
    if (x.Sex == 0)
        x.Sex = husband ? 'M' : 'F';
    // With firstIndirectionOnly, partners met outside the subject's section do not open sections,
    // so indirect sections stop spreading through partners.
    if (x.LatchState == 0 && (!options_.firstIndirectionOnly || current_ == a_.subject_) &&
        numberOfSpouses(q) > 0)
        markPending(q);
}

void BranchAnalysis::Growth::addMissingBranchSpouse(Row s)
{
    // This list is a copy, so it stays whole while the growth started inside the loop fills the
    // cache of sorted families.
    for (const Row fam : spouseFamilies(s)) {
        if (fam == 0 || famDone_[size_t(fam)])
            continue;
        const Row h = husbandOf(fam);
        const Row w = wifeOf(fam);
        if (h != 0 && !placed(h) && s == w) {
            placeMissingPartner(h, w, fam, true);
            if (!active())
                return;
        } else if (w != 0 && !placed(w) && s == h) {
            placeMissingPartner(w, h, fam, false);
            if (!active())
                return;
        }
        progress();
    }
}

void BranchAnalysis::Growth::placeMissingPartner(Row q, Row r, Row fam, bool husband)
{
    takePartnerFields(q, r, fam, husband);
    BranchIndi& x = P(q);
    x.BranchPath = paths().append(P(r).BranchPath, husband ? u'J' : u'I');
    place(q);
    if (x.Sex == 0)
        x.Sex = husband ? 'M' : 'F';
    // Stricter than for other partners: one spouse link is the family just handled, so only known
    // parents or a second family give a reason for a section.
    if (x.LatchState == 0 && (!options_.firstIndirectionOnly || current_ == a_.subject_) &&
        (firstParents(q) != 0 || numberOfSpouses(q) > 1))
        markPending(q);
    des_.push(q);
    addBranchDescendants();
}

// The root's section, then every indirect section reachable from it.
void BranchAnalysis::Growth::analyzeBranches(Row root)
{
    // Sorted lists are made anew for each root. Only the touched marks are reset, as this runs
    // once per extra root and clearing them all would cost the whole store each time.
    for (const Row p : spousesTouched_)
        if (size_t(p) < spousesSorted_.size())
            spousesSorted_[size_t(p)] = 0;
    spousesTouched_.clear();

    anc_.push(root);
    if (active()) {
        des_.push(root);
        spouses_.push(root);
    }
    growSection(root);
    if (!active())
        return;
    if (a_.unplacedCount_ > 0) {
        addMissingBranchSpouse(a_.subject_);
        progress();
    }
    a_.latches_[1].MemberCount = qint32(a_.directCount_);
    // Depth 0 and 1 end with the root's own section; latches are followed from 2 upwards.
    if (options_.depth <= 1 || !active())
        return;

    progress("Connecting indirect relations...");
    // Latch persons in row order; one met ahead of the sweep is taken in the same sweep, one
    // met behind it waits for the next.
    Row cursor = 0;
    while (!pending_.empty() && active()) {
        // With the cursor at 7 and rows 3 and 9 waiting, 9 comes first; then nothing lies above,
        // the cursor goes back to 0 and 3 is taken.
        auto it = pending_.upper_bound(cursor);
        if (it == pending_.end()) {
            cursor = 0;
            continue;
        }
        const Row latch = *it;
        pending_.erase(it);
        cursor = latch;
        BranchIndi& x = P(latch);
        x.LatchState = 1;
        current_ = latch;
        // Only SectionRoot moves to the latch itself. FirstSectionRoot still names the section in
        // which it was met, and the offsets and the tree order are found by following that.
        x.SectionRoot = latch;
        x.ExtraSection = extraSectionNo_;
        BranchLatchRow row;
        row.RootIndi = latch;
        row.PathLength = paths().length(x.BranchPath);
        row.LatchWidth = 4;
        row.RootGeneration = x.Generation;
        a_.maxPathLength_ = std::max(a_.maxPathLength_, row.PathLength);
        a_.latches_.push_back(row);
        if (extraSectionNo_ == 0)
            ++a_.connectedLatchCount_;
        progress();
        sectionAddCount_ = 0;
        des_.push(latch);
        // Without known parents there is nothing to climb to, and the steps after this block alone
        // cover the families and partners.
        if (firstParents(latch) != 0) {
            anc_.push(latch);
            addBranchAncestors();
            if (active())
                addBranchDescendants();
            if (active())
                addBranchDescSpouses();
            if (active())
                addBranchAncestors();
        }
        if (active())
            addBranchDescendants();
        if (active())
            addBranchDescSpouses();
        if (active() && numberOfSpouses(latch) > 0 && a_.unplacedCount_ > 0)
            addMissingBranchSpouse(current_);
        if (!active())
            return;
        // The latch was placed and counted in an earlier section, so the count holds only newly
        // placed persons. A section that brought nobody new is removed, and its row is still the
        // last one because sections are not grown inside each other.
        if (sectionAddCount_ > 0) {
            a_.latches_.back().MemberCount = qint32(sectionAddCount_);
        } else {
            a_.latches_.pop_back();
            if (extraSectionNo_ == 0)
                --a_.connectedLatchCount_;
        }
    }
}

// Each stage works on what the one before has queued, so the order matters. The second round takes
// up families that the first left open, and the flag is asked before every stage.
void BranchAnalysis::Growth::growSection(Row)
{
    const auto step = [&](auto f) {
        if (active())
            (this->*f)();
    };
    step(&Growth::addBranchAncestors);
    step(&Growth::addBranchDescendants);
    step(&Growth::addBranchDescSpouses);
    step(&Growth::addBranchAncestors);
    step(&Growth::addBranchDescendants);
    step(&Growth::addBranchDescSpouses);
}

// The associates pass (roots with associations) or the unconnected pass (anyone left).
bool BranchAnalysis::Growth::extraPass(bool associates)
{
    progress(associates ? "Analyzing associated individuals..."
                        : "Analyzing unconnected individuals...");
    for (Row r = 1; r <= saved_; ++r) {
        if (!next())
            return false;
        const IndiRecord& indi = t_.IndiRecords[r];
        // Taken in row order, so the lowest row of an unreached group becomes its root and the
        // others are mostly placed by the time their turn comes.
        if (placed(r) || indi.Deleted || indi.Id.isEmpty() ||
            (associates && indi.Rare->AssoRows.isEmpty()))
            continue;
        ++extraSectionNo_;
        BranchIndi& x = P(r);
        x.IsExtraRoot = true;
        x.Generation = 0;
        x.CollateralDegree = 0;
        x.IsDirectAncestor = true;
        x.LineCode = codes().append(0, "1"_L1);
        x.ViaFamily = 0;
        x.ReachedFromCode = 0;
        x.ChildOrder = 0;
        BranchLatchRow row;
        // The root counts itself here because it was not placed before, unlike a latch;
        // countPlaced then adds the others.
        row.MemberCount = 1;
        row.RootIndi = r;
        row.TopLevel = true;
        row.PathLength = paths().length(x.BranchPath);
        row.LatchWidth = 4;
        row.RootGeneration = 0;
        a_.maxPathLength_ = std::max(a_.maxPathLength_, row.PathLength);
        a_.latches_.push_back(row);
        x.FirstSectionRoot = r;
        x.SectionRoot = r;
        --a_.unplacedCount_;
        x.ExtraSection = extraSectionNo_;
        progress();
        current_ = r;
        analyzeBranches(r);
        if (!active())
            return false;
    }
    return true;
}

bool BranchAnalysis::Growth::run(Row root)
{
    saved_ = t_.IndiRecords.count();
    // One entry more than there are persons, so that a row number is also the index; entry 0 is
    // unused. The latch rows below are laid out the same way.
    a_.persons_.assign(size_t(saved_) + 1, BranchIndi{});
    a_.clearTexts();
    famDone_.assign(size_t(t_.FamRecords.count()) + 1, 0);
    sortedSpouses_.assign(size_t(saved_) + 1, {});
    spousesSorted_.assign(size_t(saved_) + 1, 0);
    a_.latches_.assign(1, BranchLatchRow{});
    a_.directCount_ = a_.indirectCount_ = 0;
    a_.minGeneration_ = a_.maxGeneration_ = a_.maxPathLength_ = 0;
    a_.connectedLatchCount_ = a_.lastAssocLatch_ = 0;
    a_.unplacedCount_ = 0;
    progress("Connecting direct relations...");
    for (Row r = 1; r <= saved_; ++r) {
        if (!next())
            return false;
        const IndiRecord& indi = t_.IndiRecords[r];
        a_.persons_[size_t(r)].Sex = SexMarkOf(indi.Sex.view());
        if (!indi.Id.isEmpty())
            ++a_.unplacedCount_;
    }
    // A root that the store does not hold is replaced by the first individual; the caller has
    // already turned away an empty store.
    a_.subject_ = t_.IndiRecords.holds(root) ? root : 1;
    const Row s = a_.subject_;
    BranchIndi& x = P(s);
    x.Generation = 0;
    x.CollateralDegree = 0;
    x.IsDirectAncestor = x.IsDirectDescendant = true;
    x.LineCode = codes().append(0, "1"_L1);
    x.FirstSectionRoot = x.SectionRoot = s;
    x.LineageMask = a_.masks_.base(QString(180, u'I'));
    ++a_.directCount_;
    --a_.unplacedCount_;
    current_ = s;
    BranchLatchRow first;
    first.RootIndi = s;
    first.TopLevel = true;
    a_.latches_.push_back(first);
    a_.connectedLatchCount_ = 1;

    analyzeBranches(s);
    if (!active())
        return false;
    // Fixes the border between connected sections and the extra ones before the passes below add
    // rows behind it.
    a_.connectedLatchCount_ = a_.latchCount();
    if (options_.depth == 3) {
        // Associates go first, so a person with associations becomes a root before the second pass
        // takes whoever is left.
        for (const bool associates : {true, false}) {
            if (associates && t_.AssoRecords.count() == 0)
                continue;
            if (a_.unplacedCount_ > 0 && !extraPass(associates))
                return false;
        }
    }
    extraSectionNo_ = 0;
    complete();
    return active();
}

// ---- completion -------------------------------------------------------------------------

void BranchAnalysis::Growth::complete()
{
    dropPlaceholders();
    // Must come before setBranchCounts, which sorts only the rows behind the connected ones and so
    // needs the two blocks in place.
    orderSections();
    anc_.clear();
    des_.clear();
    spouses_.clear();
    if (active())
        setBranchCounts();
}

// The sections by kind, distance from the subject's generation and path length; then the
// indirect sections shown as a tree, each after the section in which its root was met.
void BranchAnalysis::Growth::orderSections()
{
    const qint32 count = a_.latchCount();
    const qint32 connected = a_.connectedLatchCount_;
    const Row subject = a_.subject_;
    std::vector<qint32>& order = a_.sectionOrder_;
    order.assign(size_t(count) + 1, 0);
    std::iota(order.begin(), order.end(), 0);
    if (count < 2)
        return;

    using Key = std::tuple<int, qint32, qint32, int, qint32, qint32, qint32, qint32>;
    std::vector<std::pair<Key, qint32>> keyed;
    keyed.reserve(size_t(count));
    for (qint32 i = 1; i <= count; ++i) {
        const BranchLatchRow& l = a_.latches_[size_t(i)];
        const BranchIndi& r = P(l.RootIndi);
        Key key;
        if (i == 1)
            key = {0, 0, 0, 0, 0, 0, 0, i};
        else if (i <= connected)
            key = {1,
                   std::abs(l.RootGeneration),
                   l.PathLength,
                   r.FirstSectionRoot == subject ? 1 : 2,
                   r.FirstSectionRoot,
                   10000 - r.Generation,
                   r.CollateralDegree,
                   i};
        else
            key = {2, std::abs(l.RootGeneration), l.PathLength, l.TopLevel ? 1 : 2, 0, 0, 0, i};
        keyed.emplace_back(key, i);
    }
    // The row number ends each key, so no two are equal and the result is the same on each run.
    // The leading 0, 1 or 2 keeps the subject's section first and the extra sections last.
    std::sort(keyed.begin(), keyed.end());
    std::vector<BranchLatchRow> sorted(1);
    sorted.reserve(size_t(count) + 1);
    for (const auto& [key, i] : keyed)
        sorted.push_back(a_.latches_[size_t(i)]);
    a_.latches_ = std::move(sorted);

    if (connected < 2)
        return;
    // Built after the rows were sorted, since the tree keys need the new row numbers.
    QHash<Row, qint32> rowOfRoot;
    for (qint32 i = 2; i <= connected; ++i)
        rowOfRoot.insert(a_.latches_[size_t(i)].RootIndi, i);
    // A key lists the roots from the outermost section inwards, led by that section's row. Row 2
    // with root 40 has {2, 40}, row 5 with root 17 met inside it {2, 40, 17}, and row 3 with root
    // 60 {3, 60}. Sorting gives 2, 5, 3: a section's key begins the keys of those below it and so
    // comes before them.
    std::vector<std::pair<std::vector<qint64>, qint32>> tree;
    tree.reserve(size_t(connected));
    for (qint32 i = 2; i <= connected; ++i) {
        const Row r = a_.latches_[size_t(i)].RootIndi;
        std::vector<qint64> key{r};
        Row up = P(r).FirstSectionRoot;
        for (size_t steps = 0; steps <= a_.persons_.size(); ++steps) {
            if (up == subject || up == 0) {
                key.insert(key.begin(), i);
                break;
            }
            if (P(up).FirstSectionRoot == subject) {
                if (const qint32 v = rowOfRoot.value(up, 0); v != 0)
                    key.insert(key.begin(), {qint64(v), qint64(up)});
                break;
            }
            key.insert(key.begin(), up);
            up = P(up).FirstSectionRoot;
        }
        tree.emplace_back(std::move(key), i);
    }
    std::sort(tree.begin(), tree.end());
    // Place 1 belongs to the subject's section, so the tree starts at place 2. Extra sections keep
    // their own row number as their place.
    for (size_t k = 0; k < tree.size(); ++k)
        order[k + 2] = tree[k].second;
}

void BranchAnalysis::Growth::setBranchCounts()
{
    const qint32 count = a_.latchCount();
    const qint32 connected = a_.connectedLatchCount_;
    for (qint32 j = connected + 1; j <= count; ++j) {
        BranchLatchRow& l = a_.latches_[size_t(j)];
        l.HasAssociate = a_.BranchAssocNearest(std::abs(l.RootIndi)) != 0;
    }
    if (count - connected >= 2) {
        const TextOrder order;
        // Sort keys of the locale order, made once per section: comparing the texts themselves
        // with the collator costs a second for a few hundred thousand sections.
        std::vector<std::pair<QByteArray, BranchLatchRow>> keyed;
        keyed.reserve(size_t(count - connected));
        const QChar sep(8);
        for (qint32 j = connected + 1; j <= count; ++j) {
            const BranchLatchRow& l = a_.latches_[size_t(j)];
            const Row top = P(l.RootIndi).FirstSectionRoot;
            const BranchName name = BranchNameOf(t_, top);
            // The leading 1 or 2 brings sections with an associate to the front, which kindOf
            // relies on. Then come the name and id, and last a 0 for the top root or 1 for a
            // section below it.
            const QString key = QString(l.HasAssociate ? u'1' : u'2') + name.Surname.toUpper() +
                                QStringLiteral(", ") + name.GivenName + sep +
                                t_.IndiRecords[l.RootIndi].Id.toString() + sep +
                                (top == l.RootIndi ? u'0' : u'1');
            keyed.emplace_back(order.SortKey(key), l);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (qint32 j = connected + 1; j <= count; ++j)
            a_.latches_[size_t(j)] = keyed[size_t(j - connected - 1)].second;
    }
    // With no associate the border stays at the last connected row, so the range of associates is
    // empty. Otherwise the loop ends on the last flagged row.
    a_.lastAssocLatch_ = connected;
    for (qint32 j = connected + 1; j <= count; ++j)
        if (a_.latches_[size_t(j)].HasAssociate)
            a_.lastAssocLatch_ = j;
}

} // namespace rw
