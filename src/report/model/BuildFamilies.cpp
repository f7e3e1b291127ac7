// The family builder: one family of the record store as one ReportFam, with its partners,
// child list, media, events, notes and citations.
#include "report/model/ModelBuilder.h"

#include "core/FieldSeparators.h"
#include "store/RefLists.h"

#include <algorithm>
#include <limits>

namespace rw {

// Decides whether buildFamilyRange builds family f. A full rebuild takes every family not kept out
// and leaves the model row alone; otherwise a family kept out has its old row cleared, and of the
// rest only those listed in changedFams_ are built. False therefore means either kept out or
// unchanged.
bool ModelBuilder::processFam(Row f)
{
    const FamRecord& rec = tables_.FamRecords[f];
    const bool out = rec.Deleted != 0 || restrictedOut(rec.Restriction.view());
    if (request_.fullRebuild)
        return !out;
    if (out) {
        model_.ReportFams[f] = ReportFam{};
        return false;
    }
    // The separators on both sides make the match whole: row 12 is not found inside 112.
    return changedFams_.contains(ListSep + QString::number(f) + ListSep);
}

void ModelBuilder::buildFamilies()
{
    prepareFamilyTables();
    if (inParts())
        buildFamiliesInParts();
    else
        buildFamilyRange(1, tables_.FamRecords.count());
}

// Both bounds are inclusive and rows count from 1, so an empty table (last = 0) builds nothing.
// The serial run and the builder of each part both come through here.
void ModelBuilder::buildFamilyRange(Row first, Row last)
{
    for (Row f = first; f <= last; ++f) {
        if (!processFam(f)) {
            const FamRecord& rec = tables_.FamRecords[f];
            // processFam also says false for an unchanged family, whose row must stay as it is, so
            // the reason is tested again before the row is flagged and counted.
            if (rec.Deleted != 0 || restrictedOut(rec.Restriction.view())) {
                model_.ReportFams[f].FamWithheld = FlagTrue;
                ++made_.totals.WithheldFamCount;
            }
            continue;
        }
        // Only the run's own builder asks for a cancel here; a part builds its range to the end.
        if (!part_ && cancelled())
            return;
        buildFamily(f);
        if (redundantFamily(f) == 2)
            log_ << guiStr("Family ") + model_.ReportFams[f].FamId.toString() + u' ' +
                        guiStr("is redundant.  It records no individuals.");
    }
}

void ModelBuilder::buildFamily(Row f)
{
    const FamRecord& rec = tables_.FamRecords[f];
    ReportFam& fam = model_.ReportFams[f];
    // The row still holds the previous build. Its media count has to be added to the superseded
    // total before the reset wipes it.
    if (!request_.fullRebuild) {
        made_.totals.SupersededMediaCount += fam.FamMediaCount;
        fam = ReportFam{};
    }
    // Taken before anything is appended, so the family's rows run on from here: with 40 events in
    // the table FirstFamEvent is 41, and three events fill 41 to 43. In a part these numbers are
    // local until takeFamilyPart shifts them.
    fam.FirstFamMedia = made_.ReportMediaItems.count() + 1;
    fam.FirstFamEvent = made_.ReportEvents.count() + 1;
    ++made_.totals.PersonSequence;
    fam.FamId = storeText(rec.Id);
    fam.Husband = store_.GetITableInd(rec.HusbandId.view());
    fam.Wife = store_.GetITableInd(rec.WifeId.view());
    fam.FamStatus = rec.Married;
    familyChildren(f, rec);
    if (!rec.MediaRows.isEmpty() && !options_.set(u"IGME"))
        mediaBlock({'F', f}, rec.MediaRows.view(), MediaUse::Own, false);
    int marks[3] = {0, 0, 0};
    ForEachListedRow(rec.EventRows.view(), tables_.EventRecords.count(),
                     [&](Row r) { familyEventStep(f, r, marks); });
    ForEachListedRow(rec.NoteRows.view(), tables_.NoteRecords.count(),
                     [&](Row n) { model_.ReportFams[f].FamNoteRefs.append(ownerNoteRef(n)); });
    ForEachListedRow(rec.CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
        model_.ReportFams[f].FamSourceRefs.append(citationRef(c, {'F', f}, false));
        // Under IGME the citation is still referenced; only its media are left out.
        if (!options_.set(u"IGME"))
            mediaBlock({'F', f}, tables_.CiteRecords[c].MediaRows.view(), MediaUse::Citation,
                       false);
    });
    // Must come before the ASMR step: a status these tags set to 0 is then raised to 1, while -1
    // stays.
    familyPreservedStatus(f, rec);
    ReportFam& built = model_.ReportFams[f];
    if (built.FamStatus == 0 && options_.on(u"ASMR"))
        built.FamStatus = 1;
    // takeFamilyPart shifts only rows holding this value, and redundantFamily passes over withheld
    // ones, so it is set before either looks.
    built.FamWithheld = FlagFalse;
}

// Chains the children in the order the record lists them, taking each one's kind from the child's
// own link back to this family.
void ModelBuilder::familyChildren(Row f, const FamRecord& rec)
{
    ReportFam& fam = model_.ReportFams[f];
    // A child the file names without a record of his own is no entry, but he is one of the
    // family's children: told in the processing log, counted in the family's total.
    qint32 missing = 0;
    ForEachListEntry(rec.ChildIds.view(), [&](QStringView id, int) {
        const Row k = store_.GetITableInd(id);
        if (k == 0) {
            ++missing;
            log_ << guiStr("Family ") + rec.Id.toString() + guiStr(".  Missing child") + u':'
                 << QStringLiteral("        ") + guiStr("No record for individual ") +
                        id.toString().remove(u'@');
            return true;
        }
        const IndiRecord& child = tables_.IndiRecords[k];
        const qint32 links = qint32(child.FamcRows.view().count(ListSep));
        // A child whose own links hold none to this family is linked by birth.
        qint16 kind = 1;
        bool found = false;
        ForEachListedRow(child.FamcRows.view(), tables_.FamcLinkRecords.count(), [&](Row l) {
            const FamcLinkRecord& link = tables_.FamcLinkRecords[l];
            // The first link to this family wins; later ones are ignored.
            if (found || link.FamilyId != rec.Id)
                return;
            found = true;
            kind = link.PediCode;
        });
        // Code 4 depends on the child's number of links: a sole link counts as 1, one of several
        // as 0, or with NOUP the child is left out of the chain.
        if (found && kind == 4) {
            if (links > 1 && options_.set(u"NOUP"))
                return true;
            kind = links == 1 ? 1 : 0;
        }
        if (kind < 0 || kind > 3)
            kind = 1;
        const qint32 node =
            AppendListNode(made_.ChildLinks, fam.FirstChildLink, fam.LastChildLink, fam.ChildCount);
        made_.ChildLinks[node].Row = k;
        made_.ChildLinks[node].Kind = kind;
        return true;
    });
    using Total = decltype(fam.ChildTotal);
    // Three linked children and one missing make 4; a record count of 6 raises the total to 6, one
    // of 2 leaves it at 4. The sum is made in 64 bits and capped so that the cast can't wrap.
    const qint64 named =
        std::min<qint64>(qint64(fam.ChildCount) + missing, std::numeric_limits<Total>::max());
    fam.ChildTotal = Total(std::max<qint64>(named, rec.ChildCount));
}

// Tags are read in order and a later one overrides an earlier. A _STAT with any other wording
// leaves the status as it was.
void ModelBuilder::familyPreservedStatus(Row f, const FamRecord& rec)
{
    ReportFam& fam = model_.ReportFams[f];
    ForEachListedRow(rec.TagRows.view(), tables_.TagRecords.count(), [&](Row t) {
        const QString upper = tables_.TagRecords[t].Lines.toString().toUpper();
        if (upper.contains(u"_MSTAT")) {
            fam.FamStatus = -1;
        } else if (upper.contains(u"_STAT")) {
            const QString u = phrases_.DataUCase(upper);
            if (u.contains(u"_STAT UNMARRIED") || u.contains(u"_STAT NOT MARRIED") ||
                u.contains(u"_STAT NEVER MARRIED"))
                fam.FamStatus = -1;
            else if (u.contains(u"_STAT UNKNOWN"))
                fam.FamStatus = 0;
        }
    });
}

// Gives 0 for a family worth keeping, 1 for an empty one with a single partner and 2 for an empty
// one with none; buildFamilyRange logs only the 2. A missing child has no link and so doesn't
// count as content here.
int ModelBuilder::redundantFamily(Row f) const
{
    const ReportFam& fam = model_.ReportFams[f];
    if (fam.FamWithheld != 0 || fam.FirstChildLink != 0 || (fam.Husband != 0 && fam.Wife != 0))
        return 0;
    const auto empty = [](const ReportEvent& ev) {
        return ev.DateText.isEmpty() && ev.EventPlace.isEmpty() && ev.EventNoteRefs.isEmpty() &&
               ev.EventSourceRefs.isEmpty();
    };
    if (!empty(made_.ReportEvents[fam.MarriageEvent]) || !empty(made_.ReportEvents[fam.EndEvent]))
        return 0;
    if (!fam.FamNoteRefs.isEmpty() || !fam.FamSourceRefs.isEmpty() || fam.FamMediaCount != 0)
        return 0;
    for (qint32 x = fam.FirstFamEvent; x < fam.FirstFamEvent + fam.FamEventCount; ++x)
        if (!empty(made_.ReportEvents[x]))
            return 0;
    // A status of 0 or -1 is itself information, so such a family is not redundant.
    if (fam.FamStatus != 1)
        return 0;
    return fam.Husband == 0 && fam.Wife == 0 ? 2 : 1;
}

} // namespace rw
