#include "gedcom/writer/GedcomExport.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "gedcom/dates/DateParser.h"
#include "gedcom/writer/EmbeddedMedia.h"
#include "gedcom/writer/WriteSupport_p.h"
#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"
#include "store/EditorSettings.h"
#include "store/LongWork.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace rw {

ExportSettings ExportSettingsFrom(const EditorSettings& s)
{
    ExportSettings out;
    if (!s.ExportCharSet.isEmpty())
        out.charSet = ExportCharSetFromName(s.ExportCharSet);
    out.relativePaths = s.ExportRelativePaths;
    out.unknownTags = s.ExportUnknownTags;
    out.sensitiveText = s.ExportSensitiveText;
    out.confidential = s.ExportConfidential;
    out.addrWithPlac = s.ExportAddrWithPlac;
    out.datesAsEntered = s.ExportDatesAsEntered;
    out.unlinkedNotes = s.ExportUnlinkedNotes;
    out.mergePrivateAsRecords = s.MergePrivateAsRecords;
    return out;
}

int EmbedPixelLimitFor(int embedImageLimit)
{
    static constexpr int Limits[] = {0, 100, 250, 500, 750, 1000, 1500, 2000};
    if (embedImageLimit < 0 || embedImageLimit >= int(std::size(Limits)))
        return 0;
    return Limits[embedImageLimit];
}

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO));
}

// The lines are encoded and written out in blocks of about this many characters.
constexpr qsizetype FlushChars = 1 << 20;

// Characters written otherwise than they are: "?" for what the set cannot hold, and in ASCII
// letters without their marks as well (ANSEL keeps the marks).
qsizetype LostCharacters(const EncodeStats& stats, ExportCharSet set)
{
    return stats.replaced + (set == ExportCharSet::Ascii ? stats.decomposed : 0);
}

// What a shared media record stands for: the title, file and notes its media rows have in common.
struct SharedMedia {
    QString title;
    QString file;
    QString noteRows;
    QString form; // the FORM of the first media row
};

class GedExport {
public:
    GedExport(ExportJob& job, const QString& path)
        : job_(job), context_(job.store.context()), path_(path), writer_(job.settings.charSet),
          c_(job.store, writer_, context_.errorReporter()), out_(path),
          errors_(context_.errorReporter())
    {
        c_.target = job.target;
        c_.settings = job.settings;
        c_.flags = job.flags;
        c_.branch = job.branch;
        c_.dates = job.dates;
        c_.writingFile = true;
        c_.progress = job.progress;
        // Without a writer of its own the job embeds the files found at their stored paths.
        c_.saveBlob = job.saveBlob ? job.saveBlob : EmbeddedObjectWriter({});
        c_.now = job.now;
    }

    ExportOutcome run();

private:
    QString gui(const char* english) const { return context_.GuiStr(QString::fromLatin1(english)); }
    SlotTables& t() { return c_.t(); }
    int target() const { return job_.target; }

    void prepare();
    void buildSharedMedia();
    void showProgress();
    qint64 progressTotal();
    bool writeRecords();
    bool sharedMediaInBranch(qint32 n);
    template <class F>
    bool inFirstPointerOrder(Row count, const std::vector<Row>& order, F&& write);
    template <class F> bool eachRow(Row count, F&& write);
    bool next();
    // Shared record n, written with the identifier number idNumber.
    void writeFamilyHistorianMedia(qint32 n, qint32 idNumber);
    void writeEmbeddedMedia(qint32 n, qint32 idNumber);
    bool writeUnplacedTags();
    void writePlaceDefinitions();
    void writePlaceDefinition(const QString& place, const PlaceLibEntry& entry);
    void flushIfLarge();
    void flush();
    bool finish();
    void cancel();
    void end();
    void warnLostCharacters();
    void warnMissingTargets();
    void warnLeftOut();
    void noteMediaCitationsLeftOut();
    void counted(const LeftOutCount& left, const char* one, const char* many);
    LeftOutCount linesEndingInGt() const;

    ExportJob& job_;
    RunContext& context_;
    QString path_;
    GedcomWriter writer_;
    WriteContext c_;
    // The new file, moved over the target only when complete and written without an error.
    ReplacementFile out_;
    QFile file_; // out_ as a device
    // Errors the record writers report do not stop them; they keep the old file.
    ErrorScope errors_;
    QByteArray bytes_;
    ExportOutcome outcome_;
    ProjectProgress quietProgress_;
    std::optional<LongWork> work_;
    std::optional<RowProgress> bar_;
    qint64 rowsDone_ = 0;
    bool writeFailed_ = false;
    std::vector<SharedMedia> shared_{SharedMedia{}}; // from 1
};

ExportOutcome GedExport::run()
{
    try {
        context_.flags().processActive = true;
        context_.shell().setScreenMousePointer(MousePointer::ArrowHourglass);
        prepare();
        showProgress();
        if (job_.target == TargetRootweave && job_.flags.rebuildActive) {
            for (Row r = 1; r <= t().PlaceDetailRecords.count(); ++r) {
                if (!next()) {
                    cancel();
                    return outcome_;
                }
                CheckPlaceLatLongFormat(c_, r);
            }
        }
        if (!out_.create() ||
            !file_.open(out_.handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            outcome_.failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_),
                                                            systemError(out_.error()));
            context_.shell().messageBox(gui("GEDCOM file was not replaced.") +
                                            QStringLiteral("\r\n\r\n") + outcome_.failure,
                                        gui("Export Error"), MessageButtons::Ok, MessageIcon::Stop);
            end();
            return outcome_;
        }
        bytes_ = ExportByteOrderMark(job_.settings.charSet);
        SaveHeader(c_, path_);
        bar_.emplace(job_.progress ? *job_.progress : quietProgress_, !job_.progress,
                     progressTotal());
        if (!writeRecords()) {
            // A file that stopped taking bytes (a full disk) fails the export; only Cancel
            // cancels it.
            if (writeFailed_) {
                finish();
                end();
            } else {
                cancel();
            }
            return outcome_;
        }
        writer_.WriteGEDCOMRecord(0, u"TRLR");
        if (!finish()) {
            end();
            return outcome_;
        }
        outcome_.status = ExportStatus::Written;
        if (job_.progress)
            job_.progress->unload();
        if (job_.flags.branchExportActive)
            context_.shell().messageBox(CountedText(context_.textLookup(), outcome_.individuals,
                                                    QStringLiteral(" individual exported."),
                                                    QStringLiteral(" individuals exported.")),
                                        gui("Export Complete"), MessageButtons::Ok,
                                        MessageIcon::Information);
        warnLostCharacters();
        warnMissingTargets();
        warnLeftOut();
        end();
    } catch (...) {
        ReportWriteError(c_, "SaveGed", {path_});
        if (file_.isOpen())
            file_.close();
        out_.discard();
        outcome_.status = ExportStatus::Failed;
        end();
    }
    return outcome_;
}

void GedExport::prepare()
{
    for (Row r = 1; r <= t().TagRecords.count(); ++r)
        t().TagRecords[r].Written = 0;
    if (job_.settings.relativePaths == 1)
        c_.exportBaseFolder = FilePath(QFileInfo(path_).absoluteFilePath(), true);
    c_.noteRefWritten.assign(size_t(t().NoteRecords.count()) + 1, false);
    c_.notesByFirstRef.clear();
    c_.mediaByFirstLink.clear();
    c_.mediaLinked.assign(size_t(t().MediaRecords.count()) + 1, false);
    if (target() == TargetGedcom55Embedded)
        c_.embedPixelLimit = EmbedPixelLimitFor(job_.embedImageLimit);
    if (target() == TargetGedcom55Embedded || target() == TargetFamilyHistorian)
        buildSharedMedia();
    if (target() == TargetLegacy || target() == TargetRootsMagic)
        c_.placeDefnPrefixes.assign(size_t(t().PlaceLibrary.count()) + 1, QString());
}

// Media rows of equal title, file and notes stand for one shared record. Each record keeps its
// parts as they are, so a list of several notes comes back whole.
void GedExport::buildSharedMedia()
{
    const auto& media = t().MediaRecords;
    c_.sharedMediaNumber.assign(size_t(media.count()) + 1, 0);
    c_.sharedMediaRows.assign(1, QString());
    c_.sharedMediaByIdNumber.assign(1, 0);
    QHash<QString, qint32> numberOfKey;
    for (Row r = 1; r <= media.count(); ++r) {
        const MediaRecord& m = media[r];
        const QString key =
            m.Title.toString() + ListSep + m.File.toString() + ListSep + m.NoteRows.toString();
        qint32& number = numberOfKey[key];
        if (number == 0) {
            number = qint32(shared_.size());
            shared_.push_back({m.Title.toString(), m.File.toString(), m.NoteRows.toString(),
                               MediaFormOf(m.Format.view(), m.File.toString())});
            c_.sharedMediaRows.emplace_back();
        }
        c_.sharedMediaRows[size_t(number)] += ListSep + QString::number(r);
        c_.sharedMediaNumber[size_t(r)] = number;
    }
    c_.sharedMediaIdNumber.assign(shared_.size(), 0);
}

void GedExport::showProgress()
{
    if (!job_.progress)
        return;
    const char* step = job_.flags.rebuildActive      ? "Step 1 of 4: Exporting Project Data"
                       : target() != TargetRootweave ? "Exporting GEDCOM File"
                                                     : "Saving Project";
    job_.progress->start(job_.caption, gui(step) + QStringLiteral("..."));
    CheckStop(context_);
}

qint64 GedExport::progressTotal()
{
    qint64 total = t().IndiRecords.count() + t().FamRecords.count() + qint64(shared_.size()) - 1;
    if (target() != TargetGedcom55Minimal)
        total += t().SourceRecords.count() + t().RepoRecords.count() + t().NoteRecords.count() +
                 t().TagRecords.count();
    if (target() == TargetLegacy || target() == TargetRootsMagic)
        total += t().PlaceDetailRecords.count();
    return total;
}

// Before each record: the queued events run now and then, and the export goes on while the
// run is active and the file takes its bytes.
bool GedExport::next()
{
    if (!work_)
        work_.emplace(context_);
    if (!work_->next() || writeFailed_)
        return false;
    if (bar_)
        bar_->rowDone(++rowsDone_);
    flushIfLarge();
    return !writeFailed_;
}

template <class F> bool GedExport::eachRow(Row count, F&& write)
{
    for (Row r = 1; r <= count; ++r) {
        if (!next())
            return false;
        write(r);
    }
    return true;
}

bool GedExport::writeRecords()
{
    auto counted = [&](qint64& counter, auto save) {
        return [&, save](Row r) {
            const qint64 before = writer_.lineCount();
            save(c_, r);
            if (writer_.lineCount() != before)
                ++counter;
        };
    };
    if (!eachRow(t().IndiRecords.count(), counted(outcome_.individuals, SaveINDIRec)) ||
        !eachRow(t().FamRecords.count(), counted(outcome_.families, SaveFAMRec)))
        return false;
    const bool minimal = target() == TargetGedcom55Minimal;
    if (!minimal) {
        if (!eachRow(t().SourceRecords.count(), [&](Row r) { SaveSOURRec(c_, r); }) ||
            !eachRow(t().RepoRecords.count(), [&](Row r) { SaveREPORec(c_, r); }))
            return false;
    }
    if (target() == TargetFamilyHistorian || target() == TargetGedcom55Embedded) {
        // The records no link named take the numbers after the linked ones.
        const Row sharedCount = Row(shared_.size()) - 1;
        for (qint32 n = 1; n <= sharedCount; ++n)
            SharedMediaIdNumber(c_, n);
        const auto write = target() == TargetFamilyHistorian ? &GedExport::writeFamilyHistorianMedia
                                                             : &GedExport::writeEmbeddedMedia;
        if (!eachRow(sharedCount, [&](Row number) {
                (this->*write)(c_.sharedMediaByIdNumber[size_t(number)], number);
            }))
            return false;
    }
    if (target() == TargetRootweave &&
        !inFirstPointerOrder(t().MediaRecords.count(), c_.mediaByFirstLink,
                             [&](Row r) { SaveMediaRec(c_, r); }))
        return false;
    if (!minimal) {
        if (!inFirstPointerOrder(t().NoteRecords.count(), c_.notesByFirstRef,
                                 [&](Row r) { SaveNOTERec(c_, r); }) ||
            !writeUnplacedTags())
            return false;
    }
    if (target() == TargetLegacy || target() == TargetRootsMagic)
        writePlaceDefinitions();
    return true;
}

// Records of a table in the order of their first pointers (order, which grows as records
// written point to others), then those nothing pointed to, in row order: a reader that numbers
// records as it meets them reads them back in the same order.
template <class F>
bool GedExport::inFirstPointerOrder(Row count, const std::vector<Row>& order, F&& write)
{
    std::vector<bool> written(size_t(count) + 1, false);
    size_t pointed = 0;
    const auto writeOne = [&](Row r) {
        if (r <= 0 || r > count || written[size_t(r)])
            return true;
        written[size_t(r)] = true;
        if (!next())
            return false;
        write(r);
        return true;
    };
    const auto writePointed = [&] {
        while (pointed < order.size())
            if (!writeOne(order[pointed++]))
                return false;
        return true;
    };
    if (!writePointed())
        return false;
    for (Row r = 1; r <= count; ++r)
        if (!writeOne(r) || !writePointed())
            return false;
    return true;
}

// In a branch export a shared object record is written when the branch shows one of its rows.
bool GedExport::sharedMediaInBranch(qint32 n)
{
    bool shown = false;
    ForEachRow(t().MediaRecords, c_.sharedMediaRows[size_t(n)],
               [&](Row r) { shown = shown || ExportMedia(c_, r); });
    return shown;
}

void GedExport::writeFamilyHistorianMedia(qint32 n, qint32 idNumber)
{
    if (!sharedMediaInBranch(n))
        return;
    const SharedMedia& s = shared_[size_t(n)];
    writer_.writeRecordLine(QString(u'O' + QString::number(idNumber)), u"OBJE");
    if (!s.title.isEmpty())
        writer_.writeChecked(1, u"TITL", s.title);
    if (!s.file.isEmpty()) {
        if (!s.form.isEmpty())
            writer_.writeChecked(1, u"FORM", s.form);
        writer_.WriteGEDCOMRecord(1, u"_FILE", s.file);
    }
    if (!s.noteRows.isEmpty())
        SaveNotes(c_, 1, s.noteRows);
    int cutOuts = 0;
    ForEachRow(t().MediaRecords, c_.sharedMediaRows[size_t(n)], [&](Row r) {
        const MediaRecord& m = t().MediaRecords[r];
        const bool excluded = m.Publish == u"N";
        if (m.CutOut == u"Y") {
            ++cutOuts;
            writer_.WriteGEDCOMRecord(1, u"NOTE");
            writer_.WriteGEDCOMRecord(2, u"_ASID", QString::number(cutOuts));
            writer_.WriteGEDCOMRecord(2, u"_AREA",
                                      QStringLiteral("{%1,%2,%3,%4}")
                                          .arg(m.CropTop)
                                          .arg(m.CropLeft)
                                          .arg(m.CropTop + m.CropHeight - 1)
                                          .arg(m.CropLeft + m.CropWidth - 1));
        }
        if (excluded)
            writer_.WriteGEDCOMRecord(2, u"_EXCL", u"ALL");
        if (m.Primary == u"Y") {
            writer_.WriteGEDCOMRecord(1, u"NOTE");
            writer_.WriteGEDCOMRecord(2, u"_PREF", u"Y");
        }
    });
    // The record stands for every object that shares it: their citations, each source and page
    // once.
    QString citeRows;
    QSet<QString> cited;
    ForEachRow(t().MediaRecords, c_.sharedMediaRows[size_t(n)], [&](Row r) {
        ForEachRow(t().CiteRecords, t().MediaRecords[r].CiteRows.view(), [&](Row cite) {
            const CiteRecord& x = t().CiteRecords[cite];
            const QString key = x.SourceId.toString() + ListSep + x.Page.toString();
            if (!cited.contains(key)) {
                cited.insert(key);
                citeRows += ListSep + QString::number(cite);
            }
        });
    });
    if (!citeRows.isEmpty())
        SaveCitations(c_, 1, citeRows);
}

// The media rows of one record share its notes (they are part of what makes them one record),
// so the notes are written once, for the record.
void GedExport::writeEmbeddedMedia(qint32 n, qint32 idNumber)
{
    if (!sharedMediaInBranch(n))
        return;
    const SharedMedia& s = shared_[size_t(n)];
    writer_.writeRecordLine(QStringLiteral("BLOBJE_") + QString::number(idNumber), u"OBJE");
    if (!s.title.isEmpty())
        writer_.writeChecked(1, u"TITL", s.title);
    if (!s.noteRows.isEmpty())
        SaveNotes(c_, 1, s.noteRows);
    // The marks of its rows, each value once and tag by tag: the record is read back as one
    // object, which writes them so again.
    constexpr const char16_t* Marks[] = {u"_PREF", u"_PUBL", u"_DOCU", u"_CUT", u"_CUTD"};
    std::array<QStringList, std::size(Marks)> values;
    ForEachRow(t().MediaRecords, c_.sharedMediaRows[size_t(n)], [&](Row r) {
        const MediaRecord& m = t().MediaRecords[r];
        const QString crop = m.CropWidth > 0 ? QStringLiteral("%1 %2 %3 %4")
                                                   .arg(m.CropLeft)
                                                   .arg(m.CropTop)
                                                   .arg(m.CropWidth)
                                                   .arg(m.CropHeight)
                                             : QString();
        const QString of[] = {m.Primary.toString(), m.Publish.toString(), m.Document.toString(),
                              m.CutOut.toString(), crop};
        for (size_t i = 0; i < std::size(Marks); ++i)
            if (!of[i].isEmpty() && !values[i].contains(of[i]))
                values[i] << of[i];
    });
    for (size_t i = 0; i < std::size(Marks); ++i)
        for (const QString& value : values[i])
            writer_.WriteGEDCOMRecord(1, Marks[i], value);
    if (s.file.isEmpty())
        return;
    const qint64 before = writer_.lineCount();
    if (c_.saveBlob)
        c_.saveBlob(c_, idNumber, s.file);
    // A file that could not be embedded keeps its path, which the reader takes back.
    if (writer_.lineCount() == before) {
        if (!s.form.isEmpty())
            writer_.writeChecked(1, u"FORM", s.form);
        writer_.WriteGEDCOMRecord(1, u"_FILE", CheckRelativeGEDPath(c_, s.file));
    }
}

// Preserved lines that no writer gave back go out as note records at the end of the file.
bool GedExport::writeUnplacedTags()
{
    if (job_.flags.branchExportActive || job_.flags.aliasMergeMode ||
        job_.settings.unknownTags == 0)
        return true;
    qint64 j = 0;
    return eachRow(t().TagRecords.count(), [&](Row r) {
        const TagRecord& group = t().TagRecords[r];
        if (group.Written)
            return;
        ++j;
        if (group.Lines.isEmpty())
            return;
        QString text = QStringLiteral("NOTE\r\n");
        if (!group.Origin.isEmpty())
            text += u'[' + group.Origin.toString() + QStringLiteral("]\r\n");
        text += group.Lines.toString();
        SaveTextString(c_, 0, QStringLiteral("@RTWV_UNK_TAG_%1@").arg(j), text);
    });
}

void GedExport::writePlaceDefinitions()
{
    const auto& library = t().PlaceLibrary;
    for (Row r = 1; r <= library.count(); ++r) {
        if (bar_)
            bar_->rowDone(++rowsDone_);
        const PlaceLibEntry& entry = library[r];
        if (entry.Latitude.isEmpty() && entry.Longitude.isEmpty())
            continue;
        if (job_.settings.addrWithPlac == 0) {
            writePlaceDefinition(entry.Place.toString(), entry);
            continue;
        }
        const QString prefixes =
            size_t(r) < c_.placeDefnPrefixes.size() ? c_.placeDefnPrefixes[size_t(r)] : QString();
        const QStringList elements = prefixes.split(ListSep);
        for (qsizetype i = 1; i < elements.size(); ++i)
            writePlaceDefinition(elements[i] + entry.Place.toString(), entry);
    }
}

void GedExport::writePlaceDefinition(const QString& place, const PlaceLibEntry& entry)
{
    int base = 1;
    if (target() == TargetLegacy) {
        writer_.WriteGEDCOMRecord(0, u"_PLAC_DEFN");
        writer_.WriteGEDCOMRecord(1, u"PLAC", place);
        base = 2;
    } else {
        writer_.WriteGEDCOMRecord(0, u"_PLAC", place);
    }
    writer_.WriteGEDCOMRecord(base, u"MAP");
    if (!entry.Latitude.isEmpty())
        writer_.WriteGEDCOMRecord(base + 1, u"LATI", entry.Latitude.view());
    if (!entry.Longitude.isEmpty())
        writer_.WriteGEDCOMRecord(base + 1, u"LONG", entry.Longitude.view());
}

void GedExport::flushIfLarge()
{
    if (writer_.pendingText().size() >= FlushChars)
        flush();
}

void GedExport::flush()
{
    writer_.encodePending(bytes_, outcome_.stats, job_.ansi);
    // Straight to the file, so that a failure keeps the system's reason (a full disk).
    if (!writeFailed_ &&
        !WriteAll(out_.handle(), std::span<const char>(bytes_.constData(), bytes_.size()))) {
        writeFailed_ = true;
        outcome_.failure =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_), systemError(errno));
    }
    bytes_.resize(0); // keeps its memory for the next block
}

// The last bytes, on the disk, then the move over the target file, unless an error was
// reported on the way.
bool GedExport::finish()
{
    flush();
    if (!writeFailed_ && !file_.flush()) {
        writeFailed_ = true;
        outcome_.failure =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_), file_.errorString());
    }
    file_.close();
    if (!writeFailed_ && errors_.errorSince()) {
        writeFailed_ = true;
        outcome_.failure = QDir::toNativeSeparators(path_) + QStringLiteral(": ") +
                           gui("an error was reported while it was written, so the file was "
                               "not replaced.");
    }
    if (!writeFailed_ && !out_.commit()) {
        writeFailed_ = true;
        outcome_.failure = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_),
                                                        systemError(out_.error()));
    }
    if (!writeFailed_)
        return true;
    out_.discard();
    if (job_.progress)
        job_.progress->unload();
    context_.shell().messageBox(gui("GEDCOM file was not replaced.") + QStringLiteral("\r\n\r\n") +
                                    outcome_.failure,
                                gui("Export Error"), MessageButtons::Ok, MessageIcon::Stop);
    return false;
}

void GedExport::cancel()
{
    outcome_.status = ExportStatus::Cancelled;
    if (file_.isOpen())
        file_.close();
    out_.discard();
    if (job_.progress) {
        job_.progress->unload();
        job_.progress->beep();
    }
    if (!job_.flags.rebuildActive) {
        const char* text =
            FileExists(path_) ? "GEDCOM file was not replaced." : "Project was not exported.";
        context_.shell().messageBox(gui(text), gui("Operation Canceled"), MessageButtons::Ok,
                                    MessageIcon::Stop);
    }
    job_.flags.rebuildActive = false;
    end();
}

void GedExport::end()
{
    c_.noteRefWritten.resize(1);
    c_.notesByFirstRef.clear();
    c_.mediaByFirstLink.clear();
    context_.flags().processActive = false;
    context_.shell().setScreenMousePointer(MousePointer::Default);
}

// Letters that the character set could not hold were written as "?" (or, in ASCII, without
// their marks): the file is complete but not faithful, so the user is told.
void GedExport::warnLostCharacters()
{
    const ExportCharSet set = job_.settings.charSet;
    const qsizetype lost = LostCharacters(outcome_.stats, set);
    if (lost == 0)
        return;
    context_.shell().messageBox(
        QString::number(lost) + gui(" characters could not be written in the character set ") +
            ExportCharSetName(set) + gui(" and were replaced. Export in UTF-8 to keep them."),
        gui("Export Complete"), MessageButtons::Ok, MessageIcon::Exclamation);
}

// Pointers to records the project lacks were left out, so that the file stays valid; the user
// is told which, to mend the project. The rebuild drops them without a word.
void GedExport::noteMediaCitationsLeftOut()
{
    std::vector<Row>& rows = c_.mediaCitationsLeftOut;
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    qsizetype citations = 0;
    QStringList shown;
    for (Row r : rows) {
        const MediaRecord& m = t().MediaRecords[r];
        ForEachListEntry(m.CiteRows.view(), [&](QStringView, int) {
            ++citations;
            return true;
        });
        if (shown.size() < MissingTargets::MaxShown)
            shown << (m.File.isEmpty() ? m.Title.toString() : FileFromPath(m.File.toString()));
    }
    QString text = CountedText(context_.textLookup(), citations,
                               QStringLiteral(" citation of a media object was left out: the "
                                              "target has no place for it: "),
                               QStringLiteral(" citations of media objects were left out: the "
                                              "target has no place for them: ")) +
                   shown.join(QStringLiteral(", "));
    if (qsizetype(rows.size()) > shown.size())
        text += QStringLiteral(" ...");
    c_.notices << text;
}

void GedExport::warnMissingTargets()
{
    outcome_.missing = c_.missingTargets;
    if (outcome_.missing.count == 0 || job_.flags.rebuildActive)
        return;
    const QString text =
        MissingTargetsText(outcome_.missing, [this](const char* english) { return gui(english); });
    context_.shell().messageBox(text, gui("Export Complete"), MessageButtons::Ok,
                                MessageIcon::Exclamation);
}

// One notice of what was left out: its count in words as the language counts ("3 event values
// were left out: ..."), then the first of them.
void GedExport::counted(const LeftOutCount& left, const char* one, const char* many)
{
    if (left.count == 0)
        return;
    c_.notices << CountedText(context_.textLookup(), left.count, QString::fromLatin1(one),
                              QString::fromLatin1(many)) +
                      left.first.simplified() +
                      (left.count > 1 ? QStringLiteral(" ...") : QString());
}

// A line of Family Tree by GSP's form that ends in ">" continues on the next: one of the text's
// own that ends so reads back joined with the line after it.
LeftOutCount GedExport::linesEndingInGt() const
{
    if (target() != TargetFamilyTreeGsp)
        return {};
    return {writer_.linesEndingInGt(), writer_.firstLineEndingInGt()};
}

// Files that the media paths named but that hold no media were not embedded, citations of
// media objects found no place in the target's media links, values of events none in the
// target's event lines, kinds of child links none in its words, e-mail, fax and web addresses
// none in its addresses, and lines of text that end as the target's continued lines do; the
// user hears which, once for the export.
void GedExport::warnLeftOut()
{
    noteMediaCitationsLeftOut();
    counted(c_.eventValuesLeftOut, " event value was left out: the target has no place for it: ",
            " event values were left out: the target has no place for them: ");
    counted(c_.pedigreesLeftOut,
            " child link of unknown kind was written without its kind: the target has no word "
            "for it, and a reader takes it for a birth: ",
            " child links of unknown kind were written without their kind: the target has no "
            "word for it, and a reader takes them for births: ");
    counted(c_.contactsLeftOut,
            " e-mail, fax or web address was left out: the target has no place for it: ",
            " e-mail, fax and web addresses were left out: the target has no place for them: ");
    counted(linesEndingInGt(),
            " line of text ends in \">\", which the target reads as continued on the next line: ",
            " lines of text end in \">\", which the target reads as continued on the next "
            "lines: ");
    outcome_.notices = c_.notices;
    if (outcome_.notices.isEmpty() || job_.flags.rebuildActive)
        return;
    context_.shell().messageBox(outcome_.notices.join(QStringLiteral("\r\n")),
                                gui("Export Complete"), MessageButtons::Ok,
                                MessageIcon::Exclamation);
}

} // namespace

QString MissingTargetsText(const MissingTargets& missing,
                           const std::function<QString(const char*)>& translate)
{
    QString text =
        QString::number(missing.count) +
        translate(missing.count == 1
                      ? " link to a record that is not in the project was left out: "
                      : " links to records that are not in the project were left out: ") +
        missing.shown.join(QStringLiteral(", "));
    if (missing.count > missing.shown.size())
        text += QStringLiteral(" ...");
    return text;
}

ExportOutcome SaveGed(ExportJob& job, const QString& path)
{
    GedExport run(job, path);
    return run.run();
}

namespace {

std::optional<ExportCharSet> CharSetNamed(const QString& name)
{
    for (ExportCharSet set : {ExportCharSet::Ascii, ExportCharSet::Ansel, ExportCharSet::Ansi,
                              ExportCharSet::Utf8, ExportCharSet::Unicode})
        if (name.compare(ExportCharSetName(set), Qt::CaseInsensitive) == 0)
            return set;
    if (name.compare(u"UTF8", Qt::CaseInsensitive) == 0)
        return ExportCharSet::Utf8;
    return std::nullopt;
}

ExportResult Refused(const QString& message)
{
    ExportResult result;
    result.message = message;
    return result;
}

} // namespace

ExportResult ExportGedcom(RecordStore& store, const ExportRequest& request)
{
    if (request.target < TargetRootweave || request.target > TargetDisgen)
        return Refused(QStringLiteral("Unknown export target %1: use a number from 0 to 14")
                           .arg(request.target));
    std::optional<ExportCharSet> set;
    if (!request.charSet.isEmpty() && !(set = CharSetNamed(request.charSet)))
        return Refused(QStringLiteral("Unknown character set \"%1\": use ASCII, ANSEL, ANSI, "
                                      "UTF-8 or UNICODE")
                           .arg(request.charSet));
    if (request.path.isEmpty())
        return Refused(QStringLiteral("No GEDCOM file to write was given"));
    const QFileInfo info(request.path);
    if (info.isDir())
        return Refused(QStringLiteral("Cannot write %1: it is a folder").arg(request.path));
    if (!info.absoluteDir().exists())
        return Refused(QStringLiteral("Cannot write %1: the folder %2 does not exist")
                           .arg(request.path, QDir::toNativeSeparators(info.absolutePath())));

    const EditorSettings defaults;
    const EditorSettings& settings = request.settings ? *request.settings : defaults;
    ExportJob job(store);
    job.target = request.target;
    job.settings = ExportSettingsFrom(settings);
    if (set)
        job.settings.charSet = *set;
    job.embedImageLimit = settings.EmbedImageLimit;
    job.flags.gedExportActive = true;
    job.flags.branchExportActive = request.branch != nullptr;
    job.branch = request.branch;
    job.caption = request.caption;
    job.progress = request.progress;
    // Dates are repaired by the English month names and phrases of GEDCOM.
    const LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    const PhraseTable phrases = PhraseTable::englishUS();
    const DateParserContext dates{letters, phrases, store.context().textLookup(), false};
    job.dates = &dates;

    const ExportOutcome outcome = SaveGed(job, info.absoluteFilePath());
    ExportResult result;
    result.individuals = outcome.individuals;
    result.families = outcome.families;
    result.notices = outcome.notices;
    switch (outcome.status) {
    case ExportStatus::Written: {
        result.ok = true;
        const qsizetype lost = LostCharacters(outcome.stats, job.settings.charSet);
        QStringList warnings;
        if (lost > 0) {
            result.untold = QStringLiteral("%1 characters could not be written in %2 and were "
                                           "replaced; use UTF-8 to keep them")
                                .arg(lost)
                                .arg(ExportCharSetName(job.settings.charSet));
            warnings << result.untold;
        }
        if (outcome.missing.count > 0)
            warnings << MissingTargetsText(
                outcome.missing, [](const char* english) { return QString::fromLatin1(english); });
        result.message = warnings.join(QStringLiteral("; "));
        break;
    }
    case ExportStatus::Cancelled:
        result.message = QStringLiteral("The GEDCOM file %1 was not written: the export stopped "
                                        "at an error")
                             .arg(request.path);
        break;
    case ExportStatus::Failed:
        result.message =
            outcome.failure.isEmpty()
                ? QStringLiteral("The GEDCOM file %1 was not written").arg(request.path)
                : QStringLiteral("The GEDCOM file was not written: %1").arg(outcome.failure);
        break;
    }
    return result;
}

} // namespace rw
