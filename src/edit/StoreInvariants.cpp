/*
 * Checks the active tables of a record store for contradictions between individuals, families,
 * identifiers and back references, and returns each as a finding with a fault kind and a text. The
 * identifier check gathers the deleted ids, collectLinks gathers what each side of the family
 * links states, and the individual and family checks then compare both directions by look-up. The
 * back reference check comes last: it empties the stored back fields, has them filled anew,
 * compares, and puts the stored values back. The store is therefore altered while the check runs,
 * and nothing else may use it meanwhile.
 */
#include "edit/StoreInvariants.h"

#include "core/RunContext.h"
#include "store/BackRefs.h"
#include "store/LongWork.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

namespace rw {

// A new StoreFault needs its own case here; a value without one falls out of the switch and gets
// an empty name.
QString StoreFaultName(StoreFault fault)
{
    switch (fault) {
    case StoreFault::OneSidedLink:
        return QStringLiteral("one-sided-link");
    case StoreFault::NegativeChildCount:
        return QStringLiteral("negative-child-count");
    case StoreFault::AdoptionOutOfStep:
        return QStringLiteral("adoption-out-of-step");
    case StoreFault::DeletedReference:
        return QStringLiteral("deleted-reference");
    case StoreFault::ReusedIdentifier:
        return QStringLiteral("reused-identifier");
    case StoreFault::MissingBackReference:
        return QStringLiteral("missing-back-reference");
    case StoreFault::StaleBackReference:
        return QStringLiteral("stale-back-reference");
    }
    return {};
}

namespace {

// One Checker serves one run: its sets fill up as the checks proceed, and run() moves the findings
// out. It keeps references to the store and its active tables as well as views of their texts, so
// ids and link rows must stay as they are until run() returns.
class Checker {
public:
    explicit Checker(RecordStore& store) : store_(store), t_(store.active()) {}

    std::vector<StoreFinding> run()
    {
        // The identifier checks go first because missing() and the association check read the
        // deleted ids they gather. collectLinks must come before the individual and family checks:
        // with its sets still empty, sound links would be reported as one-sided.
        checkIdentifiers(t_.IndiRecords, IndexKind::Indi, HighIdNums::Individual, u'I');
        checkIdentifiers(t_.FamRecords, IndexKind::Fam, HighIdNums::Family, u'F');
        collectLinks();
        checkIndividuals();
        checkFamilies();
        checkBackReferences();
        return std::move(found_);
    }

private:
    void add(StoreFault fault, QString text) { found_.push_back({fault, std::move(text)}); }

    // A link of one side: the row of an individual or family and the identifier it names (a
    // view of the record's own text, which the checks leave alone).
    using Link = std::pair<Row, QStringView>;
    struct LinkHash {
        // The row serves as the seed, so the same family id held by thousands of persons spreads
        // over different hash values. Equality compares the characters of the view, so a view of
        // another copy of the id finds the entry.
        size_t operator()(const Link& link) const { return qHash(link.second, size_t(link.first)); }
    };
    using Links = std::unordered_set<Link, LinkHash>;

    // What each side states, collected once, so that asking of every member of a family with
    // thousands of members, or of a person with thousands of families, costs one look-up each.
    void collectLinks()
    {
        // Records start at row 1, row 0 being the work row. Deleted individuals and families are
        // left out, so a link stated only by a deleted record does not count as the other half of
        // a pair.
        for (Row r = 1; r <= t_.IndiRecords.count(); ++r) {
            const IndiRecord& person = t_.IndiRecords[r];
            if (person.Deleted)
                continue;
            collectFamilyIds(r, person.FamsRows.view(), t_.FamsLinkRecords, spouseLinks_);
            collectFamilyIds(r, person.FamcRows.view(), t_.FamcLinkRecords, childLinks_);
        }
        for (Row r = 1; r <= t_.FamRecords.count(); ++r) {
            const FamRecord& family = t_.FamRecords[r];
            if (family.Deleted)
                continue;
            ForEachListEntry(family.ChildIds.view(), [&](QStringView child, int) {
                listedChildren_.emplace(r, child);
                return true;
            });
        }
    }
    template <class LinkRecord>
    static void collectFamilyIds(Row person, QStringView rows, const RecordTable<LinkRecord>& links,
                                 Links& out)
    {
        // Family ids are entered without asking whether they name a live family; linkedFamilies
        // reports those that do not, and here they merely stay unmatched.
        ForEachListedRow(rows, links.count(),
                         [&](Row link) { out.emplace(person, links[link].FamilyId.view()); });
    }

    // A live individual or family by id: its row, 0 when the id names none; a deleted one is
    // reported by the caller.
    template <class R> Row live(const RecordTable<R>& table, Row row) const
    {
        // Takes the row from the index look-up, so when two records share an id, the row the index
        // leads to stands for both.
        return table.holds(row) && !table[row].Deleted ? row : 0;
    }
    Row liveIndi(QStringView id) const { return live(t_.IndiRecords, store_.GetITableInd(id)); }
    Row liveFam(QStringView id) const { return live(t_.FamRecords, store_.GetFTableInd(id)); }

    // Whether a deleted record of the kind carries the id (so the reference names a deleted
    // record, not a missing one).
    QString missing(QStringView id, bool family) const
    {
        // Answers the word that goes into the finding's text. It is right only after
        // checkIdentifiers has run for the kind in question; before that, a deleted id would be
        // called missing.
        const auto& deleted = family ? deletedFams_ : deletedIndis_;
        return deleted.find(id) != 0 ? QStringLiteral("deleted") : QStringLiteral("missing");
    }

    template <class R>
    void checkIdentifiers(const RecordTable<R>& table, IndexKind kind, HighIdNums::Kind high,
                          QChar letter)
    {
        IdIndex seen;
        auto& deleted = letter == u'I' ? deletedIndis_ : deletedFams_;
        // The deleted ids get a pass of their own, so that a live record is compared with deleted
        // ones in later rows as well as in earlier ones.
        for (Row r = 1; r <= table.count(); ++r) {
            if (table[r].Deleted && !table[r].Id.isEmpty())
                deleted.insert(table[r].Id.view(), r);
        }
        for (Row r = 1; r <= table.count(); ++r) {
            const R& record = table[r];
            if (record.Deleted || record.Id.isEmpty())
                continue;
            const QStringView id = record.Id.view();
            // The insert fails when an earlier live row has the id, and find() then gives that
            // row: with I5 in rows 3 and 7, row 7 reports "I5 is held by rows 3 and 7". The index
            // can lead to only one of them, so the index test below reports at least one of the
            // two as well.
            if (!seen.insert(id, r))
                add(StoreFault::ReusedIdentifier, QStringLiteral("%1 is held by rows %2 and %3")
                                                      .arg(id.toString())
                                                      .arg(seen.find(id))
                                                      .arg(r));
            if (deleted.find(id) != 0)
                add(StoreFault::ReusedIdentifier,
                    QStringLiteral("%1 of row %2 was the id of a deleted record")
                        .arg(id.toString())
                        .arg(r));
            // With a highest number of 10, "I12" yields 12 and is reported, while "I10" passes. An
            // id with another first letter or a rest that is not a number is skipped, as it has no
            // number to compare.
            bool numeric = false;
            const double number = id.mid(1).toDouble(&numeric);
            if (id.startsWith(letter) && numeric && number > t_.HighIds[high])
                add(StoreFault::ReusedIdentifier,
                    QStringLiteral("%1 lies above the highest number %2, so a new record would "
                                   "take it again")
                        .arg(id.toString())
                        .arg(t_.HighIds[high], 0, 'f', 0));
            // The index has to lead back to this very row, since liveIndi and liveFam reach
            // records through it; a live record that the index misses would look deleted or
            // missing to the later checks.
            const Row indexed = store_.GetIndexRow(kind, id);
            if (indexed != r)
                add(StoreFault::ReusedIdentifier,
                    QStringLiteral("the index leads %1 to row %2, not %3")
                        .arg(id)
                        .arg(indexed)
                        .arg(r));
        }
        // An id that is deleted in one row and live in another is no fault of this kind as long as
        // the index leads to the live row, hence the comparison with r instead of a test for any
        // hit.
        for (Row r = 1; r <= table.count(); ++r) {
            const R& record = table[r];
            if (record.Deleted && !record.Id.isEmpty() &&
                store_.GetIndexRow(kind, record.Id.view()) == r)
                add(StoreFault::DeletedReference,
                    QStringLiteral("the index still leads %1 to its deleted row %2")
                        .arg(record.Id.toString())
                        .arg(r));
        }
    }

    // The family rows that an individual's links of one kind name, reporting links that name
    // no live family.
    template <class Link>
    std::vector<std::pair<Row, Row>> linkedFamilies(const IndiRecord& person, QStringView rows,
                                                    const RecordTable<Link>& links,
                                                    const QString& kind)
    {
        std::vector<std::pair<Row, Row>> out;
        // Walks the raw list entries, not ForEachListedRow, so that an entry whose row the table
        // does not hold can be named in a finding.
        ForEachListEntry(rows, [&](QStringView e, int) {
            const Row link = ListEntryRow(e);
            if (!links.holds(link)) {
                add(StoreFault::DeletedReference,
                    QStringLiteral("%1 lists %2 link row %3, which does not exist")
                        .arg(person.Id.toString(), kind, e.toString()));
                return true;
            }
            const QStringView famId = links[link].FamilyId.view();
            const Row fam = liveFam(famId);
            // An empty family id is a link without another side and counts as one-sided; an id
            // that leads to no live family counts as a deleted reference. Only live families get
            // into the result, so callers may index FamRecords with it directly.
            if (fam == 0)
                add(famId.isEmpty() ? StoreFault::OneSidedLink : StoreFault::DeletedReference,
                    famId.isEmpty()
                        ? QStringLiteral("%1 lists %2 link row %3, which links no family")
                              .arg(person.Id.toString(), kind)
                              .arg(link)
                        : QStringLiteral("%1's %2 link row %3 names the %4 family %5")
                              .arg(person.Id.toString(), kind)
                              .arg(link)
                              .arg(missing(famId, true), famId.toString()));
            else
                out.emplace_back(fam, link);
            return true;
        });
        return out;
    }

    void checkIndividuals()
    {
        for (Row r = 1; r <= t_.IndiRecords.count(); ++r) {
            const IndiRecord& person = t_.IndiRecords[r];
            if (person.Deleted)
                continue;
            const QString id = person.Id.toString();
            for (const auto& [fam, link] :
                 linkedFamilies(person, person.FamsRows.view(), t_.FamsLinkRecords,
                                QStringLiteral("spouse"))) {
                const FamRecord& family = t_.FamRecords[fam];
                // Either partner field will do, because the spouse link does not say which of the
                // two the person is. The opposite direction, from the family to the link, is
                // tested by checkMember.
                if (!(family.HusbandId == id) && !(family.WifeId == id))
                    add(StoreFault::OneSidedLink,
                        QStringLiteral("%1 is a partner of %2 by link row %3, which names neither "
                                       "as husband nor wife")
                            .arg(id, family.Id.toString())
                            .arg(link));
            }
            // The live families this person is a child of, kept for the ADOP events below, which
            // must name one of them.
            QList<Row> childOf;
            for (const auto& [fam, link] : linkedFamilies(
                     person, person.FamcRows.view(), t_.FamcLinkRecords, QStringLiteral("child"))) {
                const FamRecord& family = t_.FamRecords[fam];
                childOf.append(fam);
                if (!listedChildren_.contains({fam, QStringView(id)}))
                    add(StoreFault::OneSidedLink,
                        QStringLiteral("%1 is a child of %2 by link row %3, which does not list it")
                            .arg(id, family.Id.toString())
                            .arg(link));
                // Pedigree code 0 marks an adoption here. Such a link needs an ADOP event, while
                // other codes ask for none.
                const bool adopted = t_.FamcLinkRecords[link].PediCode == 0;
                if (adopted && !hasAdoption(person, family.Id.view()))
                    add(StoreFault::AdoptionOutOfStep,
                        QStringLiteral("%1 is adopted into %2 without an ADOP event")
                            .arg(id, family.Id.toString()));
            }
            ForEachListedRow(person.EventRows.view(), t_.EventRecords.count(), [&](Row e) {
                const EventRecord& event = t_.EventRecords[e];
                // An ADOP event that names no family has nothing to compare here, though
                // hasAdoption accepts it as the event for an adoptive link.
                if (!(event.Tag == u"ADOP") || event.Rare->FamcId.isEmpty())
                    return;
                const Row fam = liveFam(event.Rare->FamcId.view());
                // The dead family is tested first: childOf holds live families only, so without
                // this order a reference to a deleted family would be reported as an adoption out
                // of step.
                if (fam == 0)
                    add(StoreFault::DeletedReference,
                        QStringLiteral("%1's ADOP event %2 names the %3 family %4")
                            .arg(id)
                            .arg(e)
                            .arg(missing(event.Rare->FamcId.view(), true),
                                 event.Rare->FamcId.toString()));
                else if (!childOf.contains(fam))
                    add(StoreFault::AdoptionOutOfStep,
                        QStringLiteral("%1's ADOP event %2 names %3, which it is no child of")
                            .arg(id)
                            .arg(e)
                            .arg(event.Rare->FamcId.toString()));
            });
            ForEachListEntry(person.Rare->AliasIds.view(), [&](QStringView alias, int) {
                // Unlike the associations below, an alias that never existed is reported too, with
                // the word from missing() telling the two cases apart.
                if (liveIndi(alias) == 0)
                    add(StoreFault::DeletedReference,
                        QStringLiteral("%1 names the %2 individual %3 as an alias")
                            .arg(id, missing(alias, false), alias.toString()));
                return true;
            });
            ForEachListedRow(person.Rare->AssoRows.view(), t_.AssoRecords.count(), [&](Row a) {
                const AssoRecord& asso = t_.AssoRecords[a];
                const bool family = asso.AssocType == u"FAM";
                // An empty type is treated as an individual, like "INDI". Types other than these
                // and "FAM" are passed over, since their ids belong to neither of the two sets of
                // deleted ids.
                if (!family && !asso.AssocType.isEmpty() && !(asso.AssocType == u"INDI"))
                    return;
                const QStringView target = asso.AssocId.view();
                // Only targets known to be deleted go on, so an id that no record ever had gives
                // no finding. The live test that follows lets an id pass when a live record now
                // carries it; checkIdentifiers reports that reuse itself.
                if ((family ? deletedFams_ : deletedIndis_).find(target) == 0)
                    return;
                if ((family ? liveFam(target) : liveIndi(target)) == 0)
                    add(StoreFault::DeletedReference,
                        QStringLiteral("%1 is associated with the deleted record %2")
                            .arg(id, target.toString()));
            });
        }
    }

    bool hasAdoption(const IndiRecord& person, QStringView famId) const
    {
        bool found = false;
        ForEachListedRow(person.EventRows.view(), t_.EventRecords.count(), [&](Row e) {
            const EventRecord& event = t_.EventRecords[e];
            // An event without a family fits any adoption, so a person adopted into two families
            // with one such event passes for both.
            found = found || (event.Tag == u"ADOP" &&
                              (event.Rare->FamcId.isEmpty() || event.Rare->FamcId == famId));
        });
        return found;
    }

    void checkMember(const FamRecord& family, QStringView memberId, const QString& role, bool child)
    {
        const Row indi = liveIndi(memberId);
        // Without a live individual there is no row to look up, so the check ends with this one
        // finding and does not add a one-sided link for the same member.
        if (indi == 0) {
            add(StoreFault::DeletedReference,
                QStringLiteral("%1 names the %2 individual %3 as its %4")
                    .arg(family.Id.toString(), missing(memberId, false), memberId.toString(),
                         role));
            return;
        }
        // The sets are keyed by the individual's row and the family's id, the reverse of
        // listedChildren_, which is keyed by the family's row and the child's id. Swapping the two
        // would find nothing.
        const Links& back = child ? childLinks_ : spouseLinks_;
        if (!back.contains({indi, family.Id.view()}))
            add(StoreFault::OneSidedLink,
                QStringLiteral("%1 names %2 as its %3, but %2 has no %4 link to it")
                    .arg(family.Id.toString(), memberId.toString(), role,
                         child ? QStringLiteral("child") : QStringLiteral("spouse")));
    }

    void checkFamilies()
    {
        for (Row r = 1; r <= t_.FamRecords.count(); ++r) {
            const FamRecord& family = t_.FamRecords[r];
            if (family.Deleted)
                continue;
            if (family.ChildCount < 0)
                add(StoreFault::NegativeChildCount, QStringLiteral("%1 states %2 children")
                                                        .arg(family.Id.toString())
                                                        .arg(family.ChildCount));
            // An empty partner field means that no partner is recorded, which is no fault; without
            // this test it would be looked up as an id and reported as missing.
            if (!family.HusbandId.isEmpty())
                checkMember(family, family.HusbandId.view(), QStringLiteral("husband"), false);
            if (!family.WifeId.isEmpty())
                checkMember(family, family.WifeId.view(), QStringLiteral("wife"), false);
            ForEachListEntry(family.ChildIds.view(), [&](QStringView child, int) {
                checkMember(family, child, QStringLiteral("child"), true);
                return true;
            });
        }
    }

    // The back fields of every table are compared, as sorted lists of entries, with what a
    // fresh walk enters into emptied fields; then the fields get their values back.
    void checkBackReferences()
    {
        // The work is split into steps because a record may be referred to from any table: all
        // back fields must be empty before the walk, and the walk must be complete before the
        // first comparison. The lists hold one closure per table that has a back field, each typed
        // for its records.
        std::vector<std::function<void()>> restore;
        std::vector<std::function<void()>> compare;
        t_.forEachTable([&](auto& table) {
            using R = typename std::remove_cvref_t<decltype(table)>::Record;
            constexpr int back = BackFieldOf<R>();
            if constexpr (back >= 0) {
                // Shared pointers, because the closures run after this call for the table has
                // ended and std::function needs them copyable.
                auto saved = std::make_shared<std::vector<Text>>();
                auto counts = std::make_shared<std::vector<qint32>>();
                // Row 0 is saved as well, so that the index into saved and counts equals the row
                // number and the work row also gets its content back.
                for (Row r = 0; r <= table.count(); ++r) {
                    R& record = r == 0 ? table.row0() : table[r];
                    Text& field = record.*(FieldAt<R, back>().member);
                    saved->push_back(field);
                    field.clear();
                    // Record types without a count field leave counts empty; the restore step
                    // makes the same test before it reads from it.
                    if constexpr (CountFieldOf<R>() >= 0) {
                        auto& count = record.*(FieldAt<R, CountFieldOf<R>()>().member);
                        counts->push_back(count);
                        count = 0;
                    }
                }
                compare.push_back([this, &table, saved] {
                    // Starts at row 1 although saved has an entry for row 0, because the work row
                    // is no record that others refer to.
                    for (Row r = 1; r <= table.count(); ++r) {
                        const R& record = table[r];
                        compareEntries(LetterOf<R>(), r, (*saved)[size_t(r)].view(),
                                       (record.*(FieldAt<R, back>().member)).view());
                    }
                });
                restore.push_back([&table, saved, counts] {
                    for (Row r = 0; r <= table.count(); ++r) {
                        R& record = r == 0 ? table.row0() : table[r];
                        record.*(FieldAt<R, back>().member) = (*saved)[size_t(r)];
                        if constexpr (CountFieldOf<R>() >= 0)
                            record.*(FieldAt<R, CountFieldOf<R>()>().member) = (*counts)[size_t(r)];
                    }
                });
            }
        });
        {
            // The guard covers the walk alone. A walk that ended early would enter too few
            // references, and the sound stored entries without a counterpart would be reported as
            // stale.
            const UnstoppableWork whole;
            InsertBackReferences(store_, WalkThreads::One);
        }
        // Comparing must come before restoring, which overwrites the fresh entries with the stored
        // ones. Until the second loop has run, the store holds the walk's values, so a step added
        // in between must not return early.
        for (auto& f : compare)
            f();
        for (auto& f : restore)
            f();
    }

    void compareEntries(QChar letter, Row row, QStringView stored, QStringView fresh)
    {
        // Equal texts are the usual case in a sound store and end here without splitting the
        // lists.
        if (stored == fresh)
            return;
        QStringList had, want;
        ForEachListEntry(stored, [&](QStringView e, int) {
            had << e.toString();
            return true;
        });
        ForEachListEntry(fresh, [&](QStringView e, int) {
            want << e.toString();
            return true;
        });
        if (had.size() == want.size() && had == want)
            return;
        // set_difference needs sorted input, and sorting also means that a mere difference in
        // order gives no finding.
        std::sort(had.begin(), had.end());
        std::sort(want.begin(), want.end());
        std::vector<QString> stale, absent;
        // Repeated entries count singly: stored a, a, b against fresh a, b, c gives one stale a
        // and one absent c.
        std::set_difference(had.begin(), had.end(), want.begin(), want.end(),
                            std::back_inserter(stale));
        std::set_difference(want.begin(), want.end(), had.begin(), had.end(),
                            std::back_inserter(absent));
        const QString where = QString(letter) + QString::number(row);
        // The two texts put the names in opposite order: for an absent entry the referring record
        // e comes first, for a stale one the record at where, whose list still holds e.
        for (const QString& e : absent)
            add(StoreFault::MissingBackReference,
                QStringLiteral("%1 refers to %2, which does not list it").arg(e, where));
        for (const QString& e : stale)
            add(StoreFault::StaleBackReference,
                QStringLiteral("%1 lists %2, which no longer refers to it").arg(where, e));
    }

    RecordStore& store_;
    // Bound to the tables active at construction, so the store must not switch its active slot
    // during a run.
    SlotTables& t_;
    // Filled by checkIdentifiers; find() answers 0 for an id that no deleted record of the kind
    // has.
    IdIndex deletedIndis_;
    IdIndex deletedFams_;
    Links spouseLinks_, childLinks_; // individual row, family id of its links
    Links listedChildren_;           // family row, child id
    std::vector<StoreFinding> found_;
};

} // namespace

std::vector<StoreFinding> CheckStoreInvariants(RecordStore& store)
{
    // Each call builds a fresh Checker, so no findings or link sets carry over from one check to
    // the next.
    return Checker(store).run();
}

} // namespace rw
