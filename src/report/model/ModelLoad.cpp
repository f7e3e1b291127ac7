#include "report/model/ModelLoad.h"

#include "core/ErrorReporter.h"

#include "core/InternetFile.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"
#include "gedcom/GedcomLoad.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "gedcom/MediaPaths.h"
#include "gedcom/charset/Blob.h"
#include "gedcom/dates/DayMonthOrder.h"
#include "platform/Worker.h"
#include "report/model/IndexLists.h"
#include "report/model/ReportCache.h"
#include "report/model/ReportModel.h"
#include "report/model/SpouseOrder.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <mutex>

namespace rw {

namespace {

// A load that ended without persons: the message the user is shown.
void NoIndividuals(LoadOutcome& outcome, const QString& path, bool notGedcom55,
                   const RunContext& context)
{
    if (notGedcom55) {
        outcome.message =
            context.GuiStr(QStringLiteral("This file is not a GEDCOM 5.5 standard file."));
        outcome.title = context.GuiStr(QStringLiteral("Invalid File"));
    } else if (!path.toLower().contains(QStringLiteral(".ged"))) {
        // The whole path is read: a file in a folder named "data.gedcom" passes for GEDCOM.
        outcome.message =
            context.GuiStr(QStringLiteral("There are no INDI records in this GEDCOM file.")) +
            QStringLiteral("\r\n\r\n") +
            context.GuiStr(
                QStringLiteral("It appears to not comply with the GEDCOM 5.5 standards."));
        outcome.title = context.GuiStr(QStringLiteral("Invalid File"));
    } else {
        outcome.message =
            context.GuiStr(QStringLiteral("There are no INDI records in this GEDCOM file."));
        outcome.title = context.GuiStr(QStringLiteral("No Data"));
    }
}

// The date codes of the model's persons and families, for the day/month order pass.
class ModelDateCodes : public ReportDateCodes {
public:
    explicit ModelDateCodes(ReportModel& model) : model_(model) {}
    int personCount() const override { return model_.ReportIndis.count(); }
    EventRun personEvents(int person) const override
    {
        const ReportIndi& p = model_.ReportIndis[person];
        return {p.FirstEvent, p.EventCount};
    }
    int familyCount() const override { return model_.ReportFams.count(); }
    EventRun familyEvents(int family) const override
    {
        const ReportFam& f = model_.ReportFams[family];
        return {f.FirstFamEvent, f.FamEventCount};
    }
    QString eventDateCode(int event) const override
    {
        return inTable(event) ? model_.ReportEvents[event].EventDateCode.toString() : QString();
    }
    void setEventDateCode(int event, const QString& code) override
    {
        if (!inTable(event))
            return;
        Text& stored = model_.ReportEvents[event].EventDateCode;
        if (stored.view() != code)
            stored = code;
    }
    // Adoptions are dated by their events; the link nodes carry no date of their own.
    int linkNodeCount() const override { return 0; }
    QString linkDateCode(int) const override { return {}; }
    void setLinkDateCode(int, const QString&) override {}

private:
    bool inTable(int event) const { return event >= 1 && event <= model_.ReportEvents.count(); }
    ReportModel& model_;
};

// After the build: a file that has written its numeric dates month first, and never day first,
// has its ambiguous ones read month first too; then the index lists and the order of spouse and
// parent families.
void FinishLoad(LoadOutcome& outcome, ReportModel& model, const LoaderOptions& options,
                const BuildRequest& request, RunContext& context)
{
    if (!outcome.loaded)
        return;
    // Only a full build: a rebuild of the changed records would turn the dates of the others,
    // already read month first, back again.
    if (request.fullRebuild && model.totals.MDstackCount > 0) {
        DateOrderEvidence evidence;
        evidence.MonthFirstCount = model.totals.MDstackCount;
        evidence.DayFirstCount = model.totals.DMstackCount;
        ShowLoadStep(request.progress,
                     context.GuiStr(QStringLiteral("Checking date field formats")));
        ModelDateCodes codes(model);
        StandardizeRTPSDateFormats(codes, evidence, context, nullptr);
        outcome.loaded = context.flags().processActive;
        if (!outcome.loaded)
            return;
    }
    const PhraseTable english = PhraseTable::englishUS();
    if (IndexListsWanted(options))
        ShowLoadStep(request.progress, context.GuiStr(QStringLiteral("Preparing indexes")));
    outcome.loaded = PrepareIndexes(model, options, english, context, request.buildThreads,
                                    request.personsPerPart, request.progress);
    if (outcome.loaded &&
        (model.totals.SeveralSpouseFamilies || model.totals.SeveralParentFamilies)) {
        ShowLoadStep(request.progress,
                     context.GuiStr(QStringLiteral("Sorting spouses and parents")));
        outcome.loaded = SortSpousesAndParents(model, options, english, context);
    }
}

} // namespace

LoadOutcome LoadModelFromStore(const RecordStore& store, ReportModel& model,
                               const LoaderOptions& options, const BuildRequest& request,
                               RunContext& context)
{
    LoadOutcome outcome;
    const TokenStopScope stop(context, request.progress.cancel);
    context.flags().processActive = true;
    outcome.loaded = PrepareReportModel(store, model, options, request, context, outcome.log);
    if (outcome.loaded && model.ReportIndis.count() == 0) {
        outcome.loaded = false;
        NoIndividuals(outcome, QStringLiteral(".ged"), false, context);
    }
    FinishLoad(outcome, model, options, request, context);
    return outcome;
}

LoadOutcome LoadModelFromGedcom(const QString& gedcomPath, ReportModel& model,
                                const LoaderOptions& options, RunContext& context,
                                const GedcomMedia& media)
{
    LoadOutcome outcome;
    const QFileInfo info(gedcomPath);
    if (!info.isFile() || info.size() == 0) {
        outcome.message = context.GuiStr(QStringLiteral("This is an empty file."));
        outcome.title = context.GuiStr(QStringLiteral("No Data"));
        return outcome;
    }
    const TokenStopScope stop(context, media.progress.cancel);
    context.flags().processActive = true;
    auto store = std::make_unique<RecordStore>(context);
    BuildRequest request;
    request.makeCutout = media.makeCutout;
    request.fetchWebMedia = media.fetchWebMedia;
    request.progress = media.progress;
    bool unsupportedVersion = false;
    {
        GedcomLoad load;
        load.options = options.importOptions();
        load.options.PUNT = 0; // the model has no place for unrecognised lines
        load.GedcomFile = info.absoluteFilePath();
        load.MakeBackReferences = false; // the store goes once the model is built
        load.PlacePassingRecords = true; // and what the persons read goes as they are built
        // The same file is read again at every load: an object keeps the file it was decoded
        // into, and a reload writes nothing new.
        load.CacheFolder = media.imageStoreFolder;
        load.ReuseDecodedObjects = true;
        load.OptionsOwner = ImportOptionsOwner::ReportProgram;
        // The reader's own steps (its bar, the decoding of embedded objects) are the load's.
        ProjectProgress reading;
        reading.progress = media.progress.progress;
        GedcomReader reader(*store, load, nullptr, &reading);
        // An error while the lines are read names the line in its report.
        const LoaderInputScope input(context.errorReporter(),
                                     [&reader] { return reader.currentLineFields(); });
        if (!reader.ReadGEDCOMFile(info.absoluteFilePath())) {
            outcome.message = reader.refusal();
            outcome.title = context.GuiStr(QStringLiteral("Invalid File"));
            return outcome;
        }
        outcome.log = TextsOf(load.notices, store->context().textLookup());
        request.importMediaFolder = load.options.PMEF;
        unsupportedVersion = load.UnsupportedVersion;
    }
    request.mediaFolders.gedcomFile = info.absoluteFilePath();
    // The store is let go once the build reads it no more (see below): the model copies its texts.
    request.ownTexts = true;
    request.releaseAsBuilt = store.get();
    // Freeing the store gives back tens of millions of texts one by one. Nothing of it is used
    // after the build's last read and the model holds none of its texts, so a thread of its own
    // does it while this one finishes the model; where no thread starts, it is freed here.
    Worker release;
    const auto letGo = [&] {
        RecordStore* const released = store.release();
        if (!release.start([released] { delete released; }))
            delete released;
    };
    request.storeReadDone = letGo;
    context.flags().processActive = true;
    outcome.loaded = PrepareReportModel(*store, model, options, request, context, outcome.log);
    if (store) // a build that ended before its last read
        letGo();
    if (outcome.loaded && model.ReportIndis.count() == 0) {
        outcome.loaded = false;
        NoIndividuals(outcome, info.absoluteFilePath(), unsupportedVersion, context);
    }
    // The index lists take room of their own: the store is gone first (freed beside the build's
    // finishing passes, it is mostly gone by now).
    release.join();
    FinishLoad(outcome, model, options, request, context);
    return outcome;
}

QString DownloadedMediaFolder(const QString& imageStoreFolder)
{
    return imageStoreFolder.isEmpty()
               ? QString()
               : QDir(imageStoreFolder).filePath(QString::fromUtf16(InternetCacheFolderName));
}

WebMediaFetcher WebMediaIntoFolder(RunContext& context, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    auto oneAtATime = std::make_shared<std::mutex>();
    return [&context, folder, oneAtATime](const QString& address) {
        const std::lock_guard<std::mutex> lock(*oneAtATime);
        const QString local = QDir(folder).filePath(WebMediaCacheName(address));
        if (QFileInfo(local).isFile())
            return local;
        if (!QDir().mkpath(folder) || !RetrieveInternetFile(context, address, local))
            return QString();
        return local;
    };
}

// A made cut-out is the copy item right after its picture's, naming another file than the
// picture and than the record's own cut-out file.
bool CutoutsPresent(const ReportModel& model)
{
    const auto& items = model.ReportMediaItems;
    for (qint32 i = 2; i <= items.count(); ++i) {
        const ReportMediaItem& item = items[i];
        if (item.CutoutState == 1 && item.CutoutFile.isEmpty() &&
            item.MediaFile.view() != items[i - 1].MediaFile.view() &&
            !QFileInfo::exists(item.MediaFile.toString()))
            return false;
    }
    return true;
}

bool DecodedObjectsPresent(const ReportModel& model, const QString& decodedFolder)
{
    if (decodedFolder.isEmpty())
        return true;
    const QString prefix = QDir::cleanPath(decodedFolder) + u'/';
    const auto& items = model.ReportMediaItems;
    for (qint32 i = 1; i <= items.count(); ++i) {
        const QString file = items[i].MediaFile.toString();
        if (file.startsWith(prefix) && !QFileInfo::exists(file))
            return false;
    }
    return true;
}

namespace {

// True while none of the media files the model's build did not find is there now: one that has
// come (the user put the pictures beside the file after a report told they were missing) makes
// the kept model stale.
bool MissingMediaStillMissing(const ReportModel& model, const QString& gedcomPath)
{
    const Text& missing = model.totals.MissingMediaFiles;
    if (missing.isEmpty())
        return true;
    MediaFolders folders;
    folders.gedcomFile = QFileInfo(gedcomPath).absoluteFilePath();
    for (const QStringView file : missing.view().tokenize(u'\n'))
        if (!GetMediaLocation(file.toString(), folders).isEmpty())
            return false;
    return true;
}

} // namespace

LoadOutcome LoadModelCached(const QString& gedcomPath, const QString& cacheFolder,
                            ReportModel& model, const LoaderOptions& options, RunContext& context,
                            bool* restored, const GedcomMedia& media)
{
    if (restored)
        *restored = false;
    const QString cacheFile = RecoveryFileName(gedcomPath, cacheFolder);
    const bool keepCache = options.on(u"SAVR");
    // The options the model was built under travel in the cache's second header text: the same
    // file loaded under other options is another model.
    const QString signature = options.signature();
    const TokenStopScope stop(context, media.progress.cancel);
    if (keepCache && CanRecover(gedcomPath, cacheFile)) {
        context.flags().processActive = true;
        const ModelTotals before = model.totals;
        ShowLoadStep(media.progress, context.GuiStr(QStringLiteral("Recovering data")));
        if (RecoverRTPSData(gedcomPath, cacheFile, model, context)) {
            const QString decoded = media.imageStoreFolder.isEmpty()
                                        ? QString()
                                        : QDir(media.imageStoreFolder)
                                              .filePath(QString::fromUtf16(BlobCacheFolderName));
            if (model.totals.CacheHeaderText2.view() == signature && CutoutsPresent(model) &&
                DecodedObjectsPresent(model, decoded) &&
                MissingMediaStillMissing(model, gedcomPath)) {
                if (restored)
                    *restored = true;
                LoadOutcome outcome;
                outcome.loaded = true;
                return outcome;
            }
            QFile::remove(cacheFile);
            model.clear();
            model.totals = before;
        } else if (!context.flags().processActive) {
            return {};
        }
    }
    LoadOutcome outcome = LoadModelFromGedcom(gedcomPath, model, options, context, media);
    // In host mode the host program owns the data: a load neither writes nor deletes a cache.
    if (outcome.loaded && context.flags().hostMode)
        return outcome;
    if (!outcome.loaded || !keepCache) {
        QFile::remove(cacheFile);
        return outcome;
    }
    model.totals.CacheHeaderText2 = signature;
    ShowLoadStep(media.progress, context.GuiStr(QStringLiteral("Saving loaded data")));
    QString whyNot;
    if (SaveRTPSData(model, gedcomPath, cacheFile, context, &whyNot))
        PruneCacheFolder(cacheFolder, cacheFile);
    else if (!whyNot.isEmpty())
        outcome.log << context.GuiStr(QStringLiteral("The loaded data could not be saved: ")) +
                           whyNot;
    return outcome;
}

} // namespace rw
