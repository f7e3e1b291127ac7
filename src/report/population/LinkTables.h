// LinkTables: the family links of a report model as contiguous rows, copied once per analysis.
// The model chains each person's spouse families and each family's children through linked
// nodes spread over large tables, beside person and family rows of a few hundred bytes; a walk
// of a million-person tree that follows them waits on memory at nearly every step. These tables
// hold the same lists in the same order as consecutive rows, with the few family fields the
// walks read, and the analysis's own mark of a family taken. (The parent links are walked far
// less often and stay the model's.)
//
// Each list is what the model's walks of FamilyTests.h visit: a person's first SpouseFamCount
// spouse nodes, a family's first ChildCount child nodes, each ending early at a broken link. The
// values are copied as they stand (a family row of 0 or past the table included); holdsFamily tells
// the rows that name a family.
#pragma once

#include "report/population/LargeArrayAllocator.h"

#include <QtGlobal>

#include <algorithm>
#include <span>
#include <unordered_map>
#include <vector>

namespace rw {

class ReportModel;

class LinkTables {
public:
    struct Child {
        qint32 row = 0;
        qint16 kind = 0; // the link's kind: 0 adopted, 1 birth, 2 foster, 3 sealing
    };
    struct Family {
        qint32 husband = 0;
        qint32 wife = 0;
        qint32 status = 0;       // FamStatus: 1 married, -1 not, 0 not stated
        qint32 marriageYear = 0; // the year of the marriage event's date code; 0 none
        qint32 childBegin = 0;   // the family's first row of children_; the next family's ends it
        qint32 childCount = 0;   // ChildCount, as the model states it
        bool withheld = false;
        bool taken = false; // the analysis has taken the family (its FamilyTaken)
    };

    // The lists of every person and family of model; the earlier contents are dropped.
    void build(const ReportModel& model);
    // Back to empty, the memory returned.
    void release();

    qint32 personCount() const { return qint32(spouseStart_.size()) - 2; }
    qint32 familyCount() const { return qint32(families_.size()) - 2; }
    bool holdsFamily(qint32 family) const { return family > 0 && family <= familyCount(); }

    // Empty for a row outside the tables.
    std::span<const qint32> spouseFamilies(qint32 person) const
    {
        return Range(spouseFamilies_, spouseStart_, person);
    }
    std::span<const Child> children(qint32 family) const
    {
        if (!holdsFamily(family))
            return {};
        const qint32 begin = families_[size_t(family)].childBegin;
        return std::span<const Child>(children_).subspan(
            size_t(begin), size_t(families_[size_t(family) + 1].childBegin - begin));
    }
    // family must be held (holdsFamily).
    Family& family(qint32 family) { return families_[size_t(family)]; }
    const Family& family(qint32 family) const { return families_[size_t(family)]; }

    // As SpouseNumber and WasMarried of FamilyTests.h. A long list is looked up through the
    // positions of its partners, made at its first question, so that asking of each partner of
    // a person with thousands of families costs no more than the list.
    qint32 spouseNumber(qint32 p, qint32 q) const;
    qint32 wasMarried(qint32 p, qint32 q) const;
    // As PopulationAnalysis::AhnenFamSeq, with shown(child) telling the children that count
    // (those not withheld): the letter of family among person's spouse families that are not
    // withheld and have a child shown, when there are two or more such; else 0.
    template <class Shown> char familyLetter(qint32 person, qint32 family, Shown shown) const
    {
        qint32 counted = 0;
        char letter = 0;
        for (const qint32 f : spouseFamilies(person)) {
            if (!holdsFamily(f) || families_[size_t(f)].withheld)
                continue;
            const auto kids = children(f);
            if (std::none_of(kids.begin(), kids.end(),
                             [&](const Child& c) { return c.row > 0 && shown(c.row); }))
                continue;
            if (f == family && counted < 26)
                letter = char('a' + counted);
            ++counted;
        }
        return counted >= 2 ? letter : 0;
    }

    // Asks the memory ahead of time for what a walk will read of a person's links, one level a
    // call, each level reading what the call before asked for: the person's entry in the spouse
    // lists, then the list, then the rows of those families, then their children's lists. A walk
    // calls them on persons it will take a few steps later.
    void prefetchSpouseEntry(qint32 person) const
    {
        if (person > 0 && size_t(person) + 1 < spouseStart_.size())
            Prefetch(&spouseStart_[size_t(person)]);
    }
    void prefetchSpouseList(qint32 person) const
    {
        const auto list = spouseFamilies(person);
        if (!list.empty())
            Prefetch(list.data());
    }
    void prefetchFamilies(qint32 person) const
    {
        for (const qint32 f : spouseFamilies(person))
            if (holdsFamily(f))
                Prefetch(&families_[size_t(f)]);
    }
    void prefetchChildLists(qint32 person) const
    {
        for (const qint32 f : spouseFamilies(person)) {
            const auto kids = children(f);
            if (!kids.empty())
                Prefetch(kids.data());
        }
    }
    static void Prefetch(const void* address) { __builtin_prefetch(address); }

    // A person appended after the last row, with one spouse family: the placeholder partner
    // the analysis adds to the model. Invalidates the spans of spouseFamilies.
    void appendPerson(qint32 spouseFamily);
    // Drops the persons past count (the placeholders again).
    void truncatePersons(qint32 count);

private:
    template <class T>
    static std::span<const T> Range(const LargeVector<T>& rows, const LargeVector<qint32>& start,
                                    qint32 owner)
    {
        if (owner <= 0 || size_t(owner) + 1 >= start.size())
            return {};
        return std::span<const T>(rows).subspan(
            size_t(start[size_t(owner)]), size_t(start[size_t(owner) + 1] - start[size_t(owner)]));
    }

    // Of one partner in a person's spouse list: the number of the first family that names it
    // (spouseNumber), and the first family of the two as a couple, status signed (wasMarried).
    struct PartnerPlace {
        qint32 number = 0;
        qint32 married = 0;
    };
    using PartnerPlaces = std::unordered_map<qint32, PartnerPlace>;
    // The partners of a list of LongList families or more; an empty one for a shorter list.
    static constexpr size_t LongList = 32;
    const PartnerPlaces& partnerPlaces(qint32 person) const;

    // The list of person r runs from spouseStart_[r] to spouseStart_[r + 1]; row 0 is empty.
    LargeVector<qint32> spouseStart_{0, 0};
    LargeVector<qint32> spouseFamilies_;
    LargeVector<Child> children_;
    // Row 0 and the row after the last family are blank (the last ends the last's children).
    LargeVector<Family> families_{Family{}, Family{}};
    // The partner places of the long lists asked about; the analysis runs on one thread.
    mutable std::unordered_map<qint32, PartnerPlaces> partners_;
};

} // namespace rw
