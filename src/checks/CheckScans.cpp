/*
 * Gives the checks their names and order, and sends a CheckId to the scan that does its work.
 * RunCheck() is the single switch from id to scan, and RunChecksSideBySide() calls it for several
 * checks at once, so both ways give the same rows. The name table and ValidationChecks() rely on
 * the numeric order of CheckId, which therefore has to change together with them.
 */
#include "checks/CheckScans.h"

#include "checks/CheckSupport_p.h"
#include "platform/SideBySide.h"

#include <array>
#include <memory>

namespace rw {

namespace {

// Looked up by the number of the CheckId, so the entries must stand in the order of the enum:
// "names" is entry 9 because IndividualNames is 9. The array's size comes from Count, and an entry
// left out at the end would be a null pointer.
constexpr std::array<const char*, size_t(CheckId::Count)> Names = {"non-events",
                                                                   "date-formats",
                                                                   "improbable-dates",
                                                                   "event-ages",
                                                                   "missing-files",
                                                                   "unreferenced-notes",
                                                                   "uncited-sources",
                                                                   "uncited-repositories",
                                                                   "unreferenced-submitters",
                                                                   "names",
                                                                   "unspecified-sex",
                                                                   "empty-families",
                                                                   "unmarried-partners",
                                                                   "partnership-sexes",
                                                                   "non-biological-children",
                                                                   "orphan-families",
                                                                   "add-ages"};

} // namespace

QString CheckName(CheckId id)
{
    // The id must be a real check; Count lies one past the end of the table.
    return QString::fromLatin1(Names[size_t(id)]);
}

std::optional<CheckId> CheckNamed(const QString& name)
{
    for (size_t i = 0; i < Names.size(); ++i) {
        // The comparison is exact, case included, and the position found is the id itself.
        if (name == QLatin1StringView(Names[i]))
            return CheckId(i);
    }
    return std::nullopt;
}

std::vector<CheckId> ValidationChecks()
{
    std::vector<CheckId> ids;
    // Takes the ids from 0 up to, but without, AddAges, which gives 16 checks. A new check joins
    // the all-checks run only if it stands before AddAges in the enum.
    for (int i = 0; i < int(CheckId::AddAges); ++i)
        ids.push_back(CheckId(i));
    return ids;
}

std::vector<CheckRow> RunCheck(DisplayContext& d, CheckId id, const CheckOptions& options)
{
    switch (id) {
    case CheckId::ImprobableDates:
        return ScanImprobableDates(d);
    case CheckId::EventAges:
        // One scan serves two checks: true lists stored ages that differ from the computed ones,
        // false lists events that have none yet.
        return ScanEventAges(d, true);
    case CheckId::AddAges:
        return ScanEventAges(d, false);
    case CheckId::DateFormats:
        return ScanDateFormats(d);
    case CheckId::NonEvents:
        return ScanNonEvents(d);
    case CheckId::PartnershipSexes:
        return ScanPartnershipSexes(d);
    case CheckId::IndividualNames:
        return ScanIndividualNames(d, options.ignoreNameCase);
    case CheckId::UnspecifiedSex:
        return ScanUnspecifiedSex(d);
    case CheckId::NonBiologicalChildren:
        return ScanNonBiologicalChildren(d);
    case CheckId::OrphanFamilies:
        return ScanOrphanFamilies(d);
    case CheckId::EmptyFamilies:
        return ScanEmptyFamilies(d);
    case CheckId::UnmarriedPartners:
        return ScanUnmarriedPartners(d);
    case CheckId::MissingFiles:
        return ScanMissingFiles(d, options.mediaFolders);
    case CheckId::UnreferencedNotes:
        return ScanUnreferencedNotes(d);
    case CheckId::UncitedSources:
        return ScanUncitedSources(d);
    case CheckId::UncitedRepositories:
        return ScanUncitedRepositories(d);
    case CheckId::UnreferencedSubmitters:
        return ScanUnreferencedSubmitters(d);
    // Not a check; it falls through to the empty list below.
    case CheckId::Count:
        break;
    }
    return {};
}

void RunChecksSideBySide(DisplayContext& d, const std::vector<CheckId>& ids,
                         const CheckOptions& options,
                         const std::function<void(CheckId, std::vector<CheckRow>&&)>& take)
{
    // Each check reads through a context of its own, made here before any thread starts.
    std::vector<std::unique_ptr<DisplayContext>> contexts;
    for (size_t k = 0; k < ids.size(); ++k)
        contexts.push_back(checks::ContextLike(d));
    // Sized in full before the run, so that each task writes only its own element and the vector
    // never moves under another thread. Work goes by position, not by id, so an id given twice is
    // simply run twice.
    std::vector<std::vector<CheckRow>> rows(ids.size());
    RunInOrder(
        ids.size(), 0, ids.size(),
        [&](size_t task, size_t) { rows[task] = RunCheck(*contexts[task], ids[task], options); },
        [&](size_t task, size_t) {
            take(ids[task], std::move(rows[task]));
            // The context is of no use once its rows are handed over, so it is freed here and not
            // at the end of the whole run.
            contexts[task].reset();
            return true;
        });
}

} // namespace rw
