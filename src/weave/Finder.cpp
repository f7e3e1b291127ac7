/*
 * Searches the individuals or families for typed words, sorts what was found and links a chosen
 * person into a family. FinderScan turns the text into upper-case words and goes through the rows
 * in steps; a large step can be split over threads. Each row is first checked by listed(), then
 * matched part by part or, with more than 64 words, as one joined text, and only a matching row is
 * described by hitOf(). Hits are gathered in row order; SortFinderHits rearranges a list of them
 * by column.
 */
#include "weave/Finder.h"

#include "core/Sorting.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/RecordEdits.h"
#include "platform/NaturalOrder.h"
#include "platform/SideBySide.h"
#include "store/FamilyLinks.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <exception>
#include <memory>

namespace rw {

namespace {

Row FirstListedRow(QStringView list)
{
    Row first = 0;
    ForEachListEntry(list, [&](QStringView entry, int) {
        first = ListEntryRow(entry);
        return false;
    });
    return first;
}

// The row of an individual's first name record, 0 when it has none.
Row FirstNameRow(const SlotTables& t, Row indi)
{
    const Row name = FirstListedRow(t.IndiRecords[indi].NameRows.view());
    // A row number outside the name table counts as no name, so callers can index with any result
    // above 0.
    return name >= 1 && name <= t.NameRecords.count() ? name : 0;
}

bool IsAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Below this many rows a thread costs more to start than it saves.
constexpr Row RowsPerShare = 5'000;

QString Joined(std::initializer_list<QStringView> parts)
{
    QString out;
    for (QStringView part : parts) {
        if (part.isEmpty())
            continue;
        if (!out.isEmpty())
            out += u' ';
        out += part;
    }
    return out;
}

} // namespace

bool FinderSearchesFamilies(qint16 mode)
{
    using namespace FinderMode;
    return mode == Family || mode == AdoptiveFamily || mode == SealingFamily ||
           mode == AssociateFamily || mode == TreeFamily;
}

QString FinderCaption(qint16 mode)
{
    using namespace FinderMode;
    switch (mode) {
    case Family:
    case TreeFamily:
        return QStringLiteral("Find Family");
    case Husband:
        return QStringLiteral("Find Husband");
    case Wife:
        return QStringLiteral("Find Wife");
    case Child:
        return QStringLiteral("Find Child");
    case Associate:
        return QStringLiteral("Find Associate");
    case Alias:
        return QStringLiteral("Find Alias");
    case AdoptiveFamily:
        return QStringLiteral("Find Adoptive Family");
    case SealingFamily:
        return QStringLiteral("Find Sealing Family");
    case AssociateFamily:
        return QStringLiteral("Find Associate Family");
    default:
        return QStringLiteral("Find Individual");
    }
}

QStringList FinderWords(const RecordStore& store, const QString& text)
{
    const QString upper = store.DataUCase(text);
    if (!text.contains(u' '))
        return {upper};
    // Empty parts are kept, so "john " gives JOHN and an empty word; the constructor decides what
    // an empty word means.
    return upper.split(u' ', Qt::KeepEmptyParts);
}

// The alphabet is upper-cased once to learn whether a to z simply become A to Z. Under a rule that
// maps i to a dotted capital, as in Turkish, asciiFast_ is false and the store's own upper-casing
// does all the work.
FinderScan::FinderScan(DisplayContext& d, bool families, const QString& text, bool matchAny,
                       unsigned threads)
    : d_(d), store_(d.store()), families_(families), matchAny_(matchAny),
      words_(FinderWords(d.store(), text)), threads_(threads),
      asciiFast_(d.store().DataUCase(u"abcdefghijklmnopqrstuvwxyz") ==
                 u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
      total_(families ? d.active().FamRecords.count() : d.active().IndiRecords.count())
{
    // An empty word is in every text, so a search of all words drops it, and a search of any
    // word that holds one lists everything.
    if (!matchAny_)
        words_.removeAll(QString());
    everyRecord_ = words_.isEmpty() || (matchAny_ && words_.contains(QString()));
    // One bit for each word: three words give 7. A shift by 64 is undefined, so 64 words get all
    // ones directly; with more, no mask is set here and the search uses the joined text.
    if (words_.size() <= 64)
        allWords_ =
            words_.size() == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << words_.size()) - 1;
}

namespace {

// Whether the ASCII text, upper-cased, holds the upper-case word.
bool AsciiHoldsUpper(QStringView text, QStringView word)
{
    const qsizetype n = text.size(), m = word.size();
    const char16_t* t = text.utf16();
    const char16_t* w = word.utf16();
    // A word longer than the text never enters the loop, so the answer is false. Taking 32 from a
    // lower-case letter gives its capital: 97 for a becomes 65 for A.
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype k = 0;
        for (; k < m; ++k) {
            const char16_t c = t[i + k];
            if ((c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) != w[k])
                break;
        }
        if (k == m)
            return true;
    }
    return false;
}

} // namespace

// A word holds no blank, so it occurs in a record's text (its parts joined by blanks) exactly
// when it occurs in one of the parts: the parts are matched one by one, none is copied.
std::uint64_t FinderScan::wordsIn(QStringView part) const
{
    if (part.isEmpty())
        return 0;
    // Bit i stands for words_[i]: with the words SMITH and JOHN, the part "Johnny" gives 2.
    // partsMatch gets here only when there are at most 64 words, which keeps the shift in range.
    std::uint64_t found = 0;
    if (asciiFast_ && IsAscii(part)) {
        for (qsizetype i = 0; i < words_.size(); ++i)
            if (AsciiHoldsUpper(part, words_[i]))
                found |= std::uint64_t(1) << i;
        return found;
    }
    const QString upper = store_.DataUCase(part);
    for (qsizetype i = 0; i < words_.size(); ++i)
        if (upper.contains(words_[i]))
            found |= std::uint64_t(1) << i;
    return found;
}

bool FinderScan::listed(Row row) const
{
    const SlotTables& t = d_.active();
    return families_ ? t.FamRecords[row].Deleted == 0
                     : t.IndiRecords[row].Deleted == 0 && !t.IndiRecords[row].NameRows.isEmpty();
}

bool FinderScan::recordMatches(Row row)
{
    if (allWords_ == 0 && !everyRecord_) { // more than 64 words: the joined text
        const QStringView text = textOf(row);
        return !text.isEmpty() && matches(text);
    }
    return partsMatch(row);
}

bool FinderScan::partsMatch(Row row) const
{
    const SlotTables& t = d_.active();
    // The bits of the parts are gathered, so the words may be spread: for SMITH and JOHN, the
    // surname Smith gives 1 and the given name John gives 2, together 3, which equals allWords_.
    // In a search of any word one bit is enough.
    std::uint64_t found = 0;
    const auto look = [&](QStringView part) { found |= wordsIn(part); };
    if (families_) {
        const FamRecord& fam = t.FamRecords[row];
        for (const Text* partner : {&fam.HusbandId, &fam.WifeId}) {
            if (partner->isEmpty())
                continue;
            const Row indi = store_.GetITableInd(partner->view());
            const Row name = indi > 0 ? FirstNameRow(t, indi) : 0;
            if (name > 0 && !everyRecord_) {
                look(t.NameRecords[name].Given.view());
                look(t.NameRecords[name].Surname.view());
            }
        }
        if (everyRecord_)
            return true;
        look(fam.Id.view());
    } else {
        const Row nameRow = FirstNameRow(t, row);
        // The name check comes before the shortcut, because hitOf needs a name row even when every
        // record is listed.
        if (nameRow == 0)
            return false;
        if (everyRecord_)
            return true;
        const NameRecord& name = t.NameRecords[nameRow];
        for (const Text* part : {&name.Rare->Prefix, &name.Given, &name.Rare->SurnamePrefix,
                                 &name.Surname, &name.Rare->Suffix})
            look(part->view());
        look(t.IndiRecords[row].Id.view());
    }
    return matchAny_ ? found != 0 : found == allWords_;
}

QStringView FinderScan::upper(QStringView text)
{
    if (asciiFast_ && IsAscii(text)) {
        upper_.resize(text.size());
        QChar* out = upper_.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            out[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        }
    } else {
        upper_ = store_.DataUCase(text);
    }
    return upper_;
}

void FinderScan::appendNamePart(QString& out, Row indiRowOrZero)
{
    if (indiRowOrZero <= 0)
        return;
    const SlotTables& t = d_.active();
    const Row name = FirstNameRow(t, indiRowOrZero);
    if (name == 0)
        return;
    out += t.NameRecords[name].Given.view();
    out += u' ';
    out += t.NameRecords[name].Surname.view();
}

QString FinderScan::recordText(Row row)
{
    return textOf(row).toString();
}

// Joins the parts with blanks and returns them in upper case, as a view into upper_ that the next
// call overwrites. An individual's empty parts still add their blank, which does no harm because
// no word contains one: John Smith with the id I12 gives JOHN, SMITH and I12 with double blanks
// between.
QStringView FinderScan::textOf(Row row)
{
    const SlotTables& t = d_.active();
    buffer_.clear();
    if (families_) {
        const FamRecord& fam = t.FamRecords[row];
        if (fam.Deleted)
            return {};
        if (!fam.HusbandId.isEmpty())
            appendNamePart(buffer_, store_.GetITableInd(fam.HusbandId.view()));
        if (!fam.WifeId.isEmpty()) {
            const Row wife = store_.GetITableInd(fam.WifeId.view());
            if (wife > 0 && FirstNameRow(t, wife) > 0) {
                buffer_ += u' ';
                appendNamePart(buffer_, wife);
            }
        }
        buffer_ += u' ';
        buffer_ += fam.Id.view();
    } else {
        const IndiRecord& indi = t.IndiRecords[row];
        if (indi.Deleted)
            return {};
        const Row nameRow = FirstNameRow(t, row);
        if (nameRow == 0)
            return {};
        const NameRecord& name = t.NameRecords[nameRow];
        for (const Text* part : {&name.Rare->Prefix, &name.Given, &name.Rare->SurnamePrefix,
                                 &name.Surname, &name.Rare->Suffix}) {
            buffer_ += part->view();
            buffer_ += u' ';
        }
        buffer_ += indi.Id.view();
    }
    return upper(buffer_);
}

bool FinderScan::matches(QStringView text) const
{
    if (words_.isEmpty())
        return true;
    for (const QString& word : words_) {
        const bool found = word.isEmpty() || text.contains(word);
        if (found && matchAny_)
            return true;
        if (!found && !matchAny_)
            return false;
    }
    // The end is reached in two ways: in a search of all words none was missing, so true; in a
    // search of any word none was found, so false.
    return !matchAny_;
}

// Takes the display context as a parameter instead of using d_, so that each thread can pass its
// own. The row must have matched already: for an individual, FirstNameRow is then known to be
// above 0.
FinderHit FinderScan::hitOf(DisplayContext& d, Row row, bool sharedYears) const
{
    const SlotTables& t = d.active();
    FinderHit hit;
    hit.row = row;
    if (families_) {
        const FamRecord& fam = t.FamRecords[row];
        hit.first = fam.HusbandId.isEmpty()
                        ? QString()
                        : GetName(d, store_.GetITableInd(fam.HusbandId.view()), IdMode::Never);
        hit.second = fam.WifeId.isEmpty()
                         ? QString()
                         : GetName(d, store_.GetITableInd(fam.WifeId.view()), IdMode::Never);
        hit.id = fam.Id.toString();
    } else {
        const NameRecord& name = t.NameRecords[FirstNameRow(t, row)];
        hit.first = Joined({name.Rare->Prefix.view(), name.Given.view()});
        hit.second = Joined(
            {name.Rare->SurnamePrefix.view(), name.Surname.view(), name.Rare->Suffix.view()});
        if (sharedYears) {
            ReadBirthDeathYears(d, row, hit.birth, hit.death);
        } else {
            GetBirtDeatYears(d, row);
            hit.birth = d.BirthYearText;
            hit.death = d.DeathYearText;
        }
        hit.id = t.IndiRecords[row].Id.toString();
    }
    return hit;
}

void FinderScan::appendHit(Row row)
{
    hits_.push_back(hitOf(d_, row, false));
}

bool FinderScan::step(Row rows)
{
    // The sum is made in 64 bits so that a large rows cannot overflow it. With next_ 1, rows 1000
    // and total_ 300, end is 300.
    const Row end = std::min<qint64>(qint64(next_) + rows - 1, total_);
    // The joined text of a search of more than 64 words is made in one buffer: on this thread.
    const bool byParts = allWords_ != 0 || everyRecord_;
    // A set thread count is capped at the number of rows, so no share is empty; with 0, one share
    // for each full 5,000 rows is proposed, so 12,000 rows propose 2. An end before next_ leaves
    // nothing to scan.
    const size_t shares =
        !byParts || end < next_
            ? 1
            : (threads_ > 0 ? std::min<size_t>(threads_, size_t(end - next_ + 1))
                            : SideBySideThreads(size_t((end - next_ + 1) / RowsPerShare), 0));
    if (shares > 1) {
        stepOnThreads(end, shares);
        return done();
    }
    for (; next_ <= end; ++next_) {
        // The deleted and nameless records are never listed: passed over before any text is made.
        if (listed(next_) && recordMatches(next_))
            appendHit(next_);
    }
    return done();
}

// Each share matches and describes its own stretch of rows with a display context of its own,
// reading the store only. A stretch that throws (a damaged record) is done again on this thread
// the usual way, so that its error is reported as the scan on one thread reports it.
void FinderScan::stepOnThreads(Row end, size_t shares)
{
    const Row first = next_;
    // The first row of a share, with the rounding spread over the shares: rows 1 to 10 in 3 shares
    // start at 1, 4 and 7. from(shares) is end + 1, so the shares meet without gap or overlap.
    const auto from = [&](size_t share) {
        return Row(first + qint64(end - first + 1) * qint64(share) / qint64(shares));
    };
    // Each task writes only to its own slot in these two lists, so they need no lock.
    std::vector<std::vector<FinderHit>> found(shares);
    std::vector<std::exception_ptr> failed(shares);
    RunAllTasks(shares, unsigned(shares), [&](size_t share) {
        try {
            // The language and options are copied so that a hit is worded by the same choices as
            // one made with d_.
            DisplayContext context(d_.store());
            context.setGuiLanguage(d_.GuiLanguage());
            context.options = d_.options;
            for (Row row = from(share); row < from(share + 1); ++row)
                if (listed(row) && partsMatch(row))
                    found[share].push_back(hitOf(context, row, true));
        } catch (...) {
            failed[share] = std::current_exception();
        }
    });
    // The shares are joined in order, which keeps hits_ in row order however the threads finished.
    for (size_t share = 0; share < shares; ++share) {
        if (failed[share]) {
            // The hits the failed share had already found are not used, so none is listed twice.
            // next_ itself counts the rows, so if the error is thrown again it stands on the row
            // that caused it.
            for (next_ = from(share); next_ < from(share + 1); ++next_)
                if (listed(next_) && recordMatches(next_))
                    appendHit(next_);
            continue;
        }
        std::move(found[share].begin(), found[share].end(), std::back_inserter(hits_));
    }
    next_ = end + 1;
}

void SortFinderHits(std::vector<FinderHit>& hits, bool families, int column, const Collator& order)
{
    // The sign of column gives the direction, its size the column counted from 1. Individuals have
    // five columns, families three; a column outside these leaves the order alone.
    const int which = std::abs(column);
    if (which < 1 || which > (families ? 3 : 5) || hits.size() < 2)
        return;
    // In the name columns the other name and the id follow the chosen name in the key, so equal
    // names are ordered by these.
    const auto key = [&](const FinderHit& h) -> QString {
        const QChar tab(u'\t');
        switch (which) {
        case 1:
            return families ? h.first + tab + h.second + h.id
                            : h.first + tab + h.second + tab + h.id;
        case 2:
            return families ? h.second + tab + h.first + h.id
                            : h.second + tab + h.first + tab + h.id;
        case 3:
            return families ? h.id : h.birth;
        case 4:
            return h.death;
        default:
            return h.id;
        }
    };
    // The sort works on entries 1 to last, hence one extra slot at 0. SortRef carries each hit's
    // old index: hits C, A, B sort upwards to the references 1, 2, 0.
    TempSort rows(hits.size() + 1);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        rows[i + 1].SortKeyText = key(hits[i]);
        rows[i + 1].SortRef = QString::number(i);
    }
    const int last = int(hits.size());
    if (column > 0)
        QuickSortText(rows, 1, last, order);
    else
        QuickSortTextRev(rows, 1, last, order);
    std::vector<FinderHit> sorted;
    sorted.reserve(hits.size());
    for (int i = 1; i <= last; ++i)
        sorted.push_back(std::move(hits[rows[i].SortRef.toUInt()]));
    hits = std::move(sorted);
}

int TypeAheadHit(const RecordStore& store, const std::vector<FinderHit>& hits, int column,
                 const QString& prefix)
{
    const int which = std::abs(column);
    if (which != 1 && which != 2)
        return -1;
    const QString wanted = store.DataUCase(prefix);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const QString& name = which == 1 ? hits[i].first : hits[i].second;
        // Only as many characters as the upper-cased prefix has are compared: "sm" finds "Smith".
        // The first match from the top wins, so the list need not be sorted.
        if (store.DataUCase(QStringView(name).left(wanted.size())) == wanted)
            return int(i);
    }
    return -1;
}

FinderLink LinkIntoFamily(RecordEditing& editing, qint16 mode, Row indi, Row fam)
{
    const SlotTables& t = editing.store().active();
    // holds() is asked first, since Deleted can be read only from a row that exists. The checks
    // come before the first edit, so a refusal changes nothing.
    if (!t.IndiRecords.holds(indi) || t.IndiRecords[indi].Deleted || !t.FamRecords.holds(fam) ||
        t.FamRecords[fam].Deleted)
        return FinderLink::NoSuchRecord;
    if (IndiInFam(editing.store(), indi, fam))
        return FinderLink::AlreadyMember;
    switch (mode) {
    case FinderMode::Husband:
        editing.AttachHusband(indi, fam);
        break;
    case FinderMode::Wife:
        editing.AttachWife(indi, fam);
        break;
    case FinderMode::Child:
        editing.AttachChild(indi, fam);
        break;
    default:
        // Modes other than husband, wife and child link nothing and give the same answer as a
        // missing record.
        return FinderLink::NoSuchRecord;
    }
    return FinderLink::Linked;
}

} // namespace rw
