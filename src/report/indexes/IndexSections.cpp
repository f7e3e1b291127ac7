/*
 * Prepares the data the index sections share, decides which sections have something to list and
 * passes each one by its code to its writer. PrepareIndexSections has to come first, since
 * IndexSectionPresent reads the tables and flags it leaves in the IndexRun. For a section made on
 * a helper thread, copyPreparedFrom fills a second run from the prepared one, and addNoticesOf
 * later merges that run's notices and letter flags back. Missing pictures are tracked in step with
 * the notices, so the merge can tell which notices are repeats.
 */
#include "report/indexes/IndexSections.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/text/SentenceContext.h"

namespace rw {

// letters is built from order, so order must stay declared before letters in the struct: members
// are constructed in order of declaration.
IndexRun::IndexRun(SentenceContext& text_, RunContext& run_, const QString& customFolder_)
    : text(text_), run(run_), customFolder(customFolder_), letters(order)
{
}

bool IndexRun::active() const
{
    // stopped may be null, for a run no other thread cancels. A relaxed load is enough because the
    // flag stands alone and no other data is read on the strength of it.
    return run.flags().processActive && !(stopped && stopped->load(std::memory_order_relaxed));
}

void IndexRun::copyPreparedFrom(const IndexRun& prepared, qint16 code)
{
    PlacePicSize = prepared.PlacePicSize;
    NamePicSize = prepared.NamePicSize;
    OccPicSize = prepared.OccPicSize;
    MapsPerPage = prepared.MapsPerPage;
    atlasListed = prepared.atlasListed;
    atlasHeading = prepared.atlasHeading;
    customFolder = prepared.customFolder;
    IndexLetterFlags = prepared.IndexLetterFlags;
    // A run copied for another section keeps this table empty, so IndexSectionPresent would answer
    // false for the Index of Individuals on it.
    if (code == IndividualIndexSection)
        IndiIndexTable = prepared.IndiIndexTable;
    nameDescs = prepared.nameDescs;
    ReportedNameDescs = prepared.ReportedNameDescs;
    RelPathList = prepared.RelPathList;
    places = prepared.places;
    MapsAvailable = prepared.MapsAvailable;
    placeLinkOfKey = prepared.placeLinkOfKey;
    // With the files already told as missing copied, the new run adds no second notice for them.
    // missingNotices stays behind, since its positions count in the other run's notices.
    missingMaps = prepared.missingMaps;
    OccsInReport = prepared.OccsInReport;
    DeathCausesInReport = prepared.DeathCausesInReport;
    DatesInReport = prepared.DatesInReport;
    rowThreads = prepared.rowThreads;
}

void IndexRun::addNoticesOf(const IndexRun& made)
{
    // missingNotices is in ascending order of position, so one cursor keeps pace with i. With
    // three notices and a single entry at position 1, only the second notice is tested as a
    // picture.
    size_t picture = 0;
    for (qsizetype i = 0; i < made.notices.size(); ++i) {
        const bool missing =
            picture < made.missingNotices.size() && made.missingNotices[picture].first == i;
        if (missing) {
            // The cursor moves on before the duplicate test; a skipped notice would otherwise hold
            // it back and the later pictures would pass as ordinary notices.
            const QString& file = made.missingNotices[picture++].second;
            if (missingMaps.contains(file))
                continue;
            missingMaps.insert(file);
            // The position is taken before the notice is appended below, so it is the index the
            // notice gets in this run's list.
            missingNotices.push_back({notices.size(), file});
        }
        notices << made.notices[i];
    }
    // Flags are only ever added, so letters marked by sections written here survive the merge.
    for (size_t n = 0; n < IndexLetterFlags.size(); ++n)
        IndexLetterFlags[n] = IndexLetterFlags[n] || made.IndexLetterFlags[n];
}

DescriptorSource IndexRun::descriptorSource()
{
    // The source points into this run, so it must not outlive it.
    return DescriptorSource{customFolder, &text.phrases(), &notices};
}

QString IndexRun::descriptorPicture(const QString& file, const QString& owner)
{
    if (file.isEmpty())
        return QString();
    const QString path = ResolveDescriptorPath(file, customFolder);
    if (FileExists(path))
        return path;
    // The name as the descriptor file gives it is the key, not the resolved path. A second owner
    // of the same missing file gets an empty result without a notice.
    if (!missingMaps.contains(file)) {
        missingMaps.insert(file);
        missingNotices.push_back({notices.size(), file});
        notices << QStringLiteral("The picture %1 of %2 in a descriptor file was not found; it "
                                  "is left out.")
                       .arg(file, owner);
    }
    return QString();
}

void PrepareIndexSections(IndexRun& run)
{
    const ReportOptions& o = run.text.options();
    // Name derivations alone also need the sort, as CollectNameDescs lists the surnames in index
    // order. Each step asks active() again, so a cancelled run skips the rest and the flags not
    // reached stay false.
    if ((o.IncludeIndividualsIndex == 1 || o.IncludeNameDerivations == 1) && run.active())
        SortIndividuals(run);
    if (o.IncludeNameDerivations == 1 && run.active())
        CollectNameDescs(run);
    if (o.IncludeRelationPaths == 1 && run.active())
        PrepareRelationships(run);
    if (o.IncludePlaceIndex == 1 && run.active()) {
        CreatePlaceLinks(run);
        if (o.PlaceDescriptions == 1) {
            run.places =
                LoadPlaceDescs(run.descriptorSource(), o.PlacePictures == 1, o.PlaceMaps == 1);
            if (run.places.MapsAvailable && run.progress)
                run.progress(
                    run.run.GuiStr(QStringLiteral("Structuring report (indexing places)")) +
                        QStringLiteral("..."),
                    0, run.text.model().PlaceIndex.count());
            // MapsInReport is asked only when the descriptors offer maps. Without place
            // descriptions the flag keeps its false and the Atlas is left out.
            run.MapsAvailable = run.places.MapsAvailable && MapsInReport(run);
        }
    }
    if (o.IncludeOccupationIndex == 1 && run.active())
        CheckOccupationsInReport(run);
    if (o.IncludeDeathCauses == 1 && run.active())
        CheckDeathCausesInReport(run);
    if ((o.IncludeDateIndex == 1 || o.IncludeAnniversaryIndex == 1) && run.active())
        CheckDatesInReport(run);
}

bool IndexSectionPresent(const IndexRun& run, qint16 code)
{
    const ReportOptions& o = run.text.options();
    switch (code) {
    case IndividualIndexSection:
        return o.IncludeIndividualsIndex == 1 && !run.IndiIndexTable.empty();
    case PlaceIndexSection:
        // Being chosen is enough here and for the Relationship Paths; neither has a content test.
        return o.IncludePlaceIndex == 1;
    case AtlasSection:
        return o.IncludePlaceIndex == 1 && o.PlaceDescriptions == 1 && run.MapsAvailable &&
               run.atlasListed;
    case NameDerivationsSection:
        return o.IncludeNameDerivations == 1 && !run.ReportedNameDescs.empty();
    case RelationshipPathsSection:
        return o.IncludeRelationPaths == 1;
    case OccupationIndexSection:
        return o.IncludeOccupationIndex == 1 && run.OccsInReport;
    case CausesOfDeathSection:
        return o.IncludeDeathCauses == 1 && run.DeathCausesInReport;
    case DateIndexSection:
        return o.IncludeDateIndex == 1 && run.DatesInReport;
    case AnniversaryIndexSection:
        return o.IncludeAnniversaryIndex == 1 && run.DatesInReport;
    default:
        return false;
    }
}

namespace {

void WriteSectionOfCode(IndexRun& run, qint16 code, const QString& heading)
{
    switch (code) {
    case IndividualIndexSection:
        return ReportIndexOfIndividuals(run, heading);
    case PlaceIndexSection:
        return ReportPlaces(run, heading);
    case AtlasSection:
        return ReportMaps(run, heading);
    case NameDerivationsSection:
        return ReportNameDescs(run, heading);
    case RelationshipPathsSection:
        return ReportRelationships(run, heading);
    case OccupationIndexSection:
        return ReportOccupations(run, heading);
    case CausesOfDeathSection:
        return ReportCausesOfDeath(run, heading);
    case DateIndexSection:
        return ReportDates(run, heading);
    case AnniversaryIndexSection:
        return ReportAnnivs(run, heading);
    default:
        return;
    }
}

} // namespace

void WriteIndexSection(IndexRun& run, qint16 code, const QString& heading,
                       const SectionIntro& intro)
{
    if (!run.layout)
        return;
    // The writer finds the intro in the run; it is cleared afterwards so that it cannot open a
    // later section.
    run.sectionText = intro;
    WriteSectionOfCode(run, code, heading);
    run.sectionText = {};
}

} // namespace rw
