/*
 * Reads and writes the report options as lines of key, equals sign and value, driven by the
 * ReportOptionKeys table in both directions. A read picks the file, sets start values, decodes the
 * bytes, applies line after line, and then runs closing steps that settle options depending on
 * each other, on a handed-over file or on the printer list. The context carries shared state
 * between calls: the mark of the last hand-over, the template flag and the import options, which
 * are loaded and saved along with the report settings. Templates and per-subject copies go through
 * the same read and save functions, so those closing steps hold for them too.
 */
#include "report/options/ReportSettingsFile.h"

#include "report/options/Margins.h"
#include "report/options/OptionValues.h"
#include "report/options/ReportOptionKeys.h"

#include "core/FlagScope.h"
#include "core/Strings.h"
#include "core/TextLookup.h"
#include "gedcom/ImportOptions.h"
#include "platform/CodePage.h"
#include "store/EditorSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

namespace rw {

namespace {

// With HandOverRetryMs this bounds the wait in takeHandOver: five tries with 20 ms after each
// block the calling thread for about 100 ms at most.
constexpr int HandOverDeleteTries = 5;
constexpr int HandOverRetryMs = 20;
constexpr int ProblemsShown = 8;

// Without a text lookup the English words themselves are used, so messages work before any
// language is loaded.
QString guiStr(const ReportSettingsContext& context, const char* english)
{
    const QString text = QString::fromLatin1(english);
    return context.text ? context.text->GuiStr(text) : text;
}

void warn(const ReportSettingsContext& context, const QString& message)
{
    if (context.warn)
        context.warn(message);
}

// A UTF-16 file without its byte-order mark shows as NULs in every other byte.
std::optional<TextEncoding> unmarkedUtf16(const QByteArray& bytes)
{
    // At most 512 bytes are looked at, rounded down to an even count so that bytes[i + 1] stays
    // inside the array; 7 bytes give a sample of 6.
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 512) & ~qsizetype(1);
    int evenNuls = 0, oddNuls = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenNuls += bytes[i] == '\0';
        oddNuls += bytes[i + 1] == '\0';
    }
    const int pairs = int(sample / 2);
    // One side must be NUL in at least three quarters of the pairs and the other in less than a
    // quarter. The four bytes 'A' 0 'B' 0 make 2 pairs with oddNuls 2 and evenNuls 0: 8 >= 6 and 0
    // < 2, so little-endian. A single pair is too little to judge by.
    if (pairs >= 2 && oddNuls * 4 >= pairs * 3 && evenNuls * 4 < pairs)
        return TextEncoding::Utf16LE;
    if (pairs >= 2 && evenNuls * 4 >= pairs * 3 && oddNuls * 4 < pairs)
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

QString decodeUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    const qsizetype units = (bytes.size() - from) / 2; // a trailing odd byte is dropped
    QString text(units, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData() + from);
    for (qsizetype i = 0; i < units; ++i) {
        const uchar a = data[2 * i], b = data[2 * i + 1];
        // Each unit is put together from its two bytes, so the result does not depend on the
        // machine's byte order: 00 41 read as big-endian gives 0x0041, 'A'.
        text[i] = QChar(char16_t(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return text;
}

// The text of a settings file in whatever encoding it has: by its byte-order mark; without one
// UTF-16 when its NULs say so, UTF-8 when it is valid UTF-8, else the ANSI code page.
QString decodeSettingsText(const QByteArray& bytes)
{
    int markLength = 0;
    // Three bytes are enough for the longest mark handled here, that of UTF-8.
    const TextEncoding marked = DetectByteOrderMark(bytes.left(3), &markLength);
    if (marked == TextEncoding::Utf16LE || marked == TextEncoding::Utf16BE)
        return decodeUtf16(bytes, markLength, marked == TextEncoding::Utf16BE);
    if (marked == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.mid(markLength));
    // This has to come before the UTF-8 test: a NUL is valid UTF-8, so plain Latin text in UTF-16
    // would pass that test and keep a NUL beside every letter.
    if (const std::optional<TextEncoding> utf16 = unmarkedUtf16(bytes))
        return decodeUtf16(bytes, 0, *utf16 == TextEncoding::Utf16BE);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Reached only for bytes that are not valid UTF-8; plain ASCII has already been returned
    // above.
    return CodePage().toUnicode(bytes);
}

// The file to read: in host mode the host-mode file, wherever the caller pointed.
QString fileToRead(const QString& path, const ReportSettingsContext& context)
{
    if (!context.hostMode)
        return path;
    const QString hostFile = context.hostDataFolder + u'/' + QLatin1String(HostSettingsFileName);
    // The run folder is the fallback and is not checked here; when the file is missing there too,
    // ReadRTPSini reports it through read.found.
    if (QFileInfo(hostFile).isFile())
        return hostFile;
    return context.runFolder + u'/' + QLatin1String(HostSettingsFileName);
}

// The values every read starts from, so that a file without these keys leaves them so.
void setStartValues(ReportOptions& options, const ReportSettingsContext& context)
{
    // Only the options set in this function are reset before a read. Others keep what the caller
    // passed in when the file lacks their key, so a caller who wants defaults for those runs
    // SetDefaultOpts first.
    SetDefaultMargins(options);
    const DefaultSubtitles subtitles = DefaultSubtitlesIn(context.text);
    options.SubtitleLine1 = subtitles.line1;
    options.SubtitleLine2 = subtitles.line2;
    options.SubtitleLine3.clear();
    options.GreatGreatLimit = 3;
    options.ImagesPerPage = 6;
    options.DocumentsPerPage = 1;
    options.GuiLanguage = QStringLiteral("English (US)");
}

// The key an option was last set with, where that is a key of older files taking the value as it
// stands, by the key that writes the option.
void noteOlderKey(const ReportOptionKey& key, QHash<QString, QString>& olderKeys)
{
    // A key that is still written cancels the note, so the last line for an option decides: an
    // older key followed by the current one leaves no entry, the other order leaves one.
    if (key.write != KeyWrite::Never) {
        olderKeys.remove(QLatin1String(key.key));
        return;
    }
    if (key.conversion != KeyConversion::Plain)
        return;
    // The match is by field, so if several written keys share the field, each gets an entry.
    for (const ReportOptionKey& writing : ReportOptionKeys())
        if (writing.field == key.field && writing.write != KeyWrite::Never)
            olderKeys.insert(QLatin1String(writing.key), QLatin1String(key.key));
}

void readLines(const QString& text, ReportOptions& options, const ReportSettingsContext& context,
               ReportSettingsRead& read)
{
    // One LineEffects serves the whole file, so what a line sets in it is still there for the
    // lines after it and for olderFile at the end.
    LineEffects effects;
    int lineNumber = 0;
    for (const QString& line : SplitLines(text)) {
        // Counted before unknown lines are skipped, so the number in a problem is the line's place
        // in the file.
        ++lineNumber;
        // Key and equals sign take the first five characters and the value starts at index 5.
        // Lines whose start is not in the table are passed over without a problem being noted.
        const ReportOptionKey* key = FindReportOptionKey(QStringView(line).left(5));
        if (!key)
            continue;
        const QString value = StripNulls(line.mid(5));
        switch (ReadOptionValue(options, *key, value, context, effects)) {
        case ValueTaken::Taken:
            ++read.keysRead;
            noteOlderKey(*key, read.olderKeys);
            break;
        case ValueTaken::Ignored:
            break;
        case ValueTaken::Bad:
            // The default replaces whatever the option held, including a good value from an
            // earlier line.
            ApplyOptionDefault(options, *key, context);
            // The line's text is inserted last, so a percent sign in it cannot be taken for a
            // placeholder; 80 characters keep the message short.
            read.problems << QStringLiteral("line %1: %2").arg(lineNumber).arg(line.left(80));
            break;
        }
    }
    read.olderFile = effects.olderFile;
}

QString problemsWarning(const ReportSettingsRead& read, const ReportSettingsContext& context)
{
    QString message = guiStr(context, "Some settings in %1 could not be read; their defaults "
                                      "are used and the file will be written anew:")
                          .arg(QDir::toNativeSeparators(read.path));
    // With 10 problems the first 8 are listed and the closing line says 2 more. The problems are
    // appended after arg() has run, so percent signs in them stay as they are.
    for (int i = 0; i < read.problems.size() && i < ProblemsShown; ++i)
        message += u'\n' + read.problems[i];
    if (read.problems.size() > ProblemsShown)
        message +=
            u'\n' + guiStr(context, "... and %1 more").arg(read.problems.size() - ProblemsShown);
    return message;
}

// The sub-boxes of the indexes follow the descriptor options, whatever doX0 to doX7 said.
void deriveIndexDetailBoxes(ReportOptions& options, const ReportSettingsContext& context,
                            ReportSettingsRead& read)
{
    // Only the value 1 ticks a box; any other value counts as not ticked.
    auto ticked = [](qint16 option) { return qint16(option == 1 ? 1 : 0); };
    auto& boxes = options.IndexDetailBoxes;
    boxes[1] = ticked(options.PlaceDescriptions);
    read.indexDetailEnabled.fill(true);
    // Boxes 3 and 4 can be used only with place descriptions on and with pictures or maps present.
    // Being disabled does not clear their ticks, which still follow PlacePictures and PlaceMaps
    // below.
    read.indexDetailEnabled[3] = options.PlaceDescriptions == 1 && context.placePicsExist;
    read.indexDetailEnabled[4] = options.PlaceDescriptions == 1 && context.placeMapsExist;
    boxes[3] = ticked(options.PlacePictures);
    boxes[4] = ticked(options.PlaceMaps);
    boxes[0] = ticked(options.OccupationDescriptions);
    boxes[7] = ticked(options.OccupationPictures);
    boxes[5] = ticked(options.DeathDescriptions);
    boxes[2] = ticked(options.YearDescriptions);
    boxes[6] = ticked(options.NamePictures);
}

// Size, time and content hash together identify one hand-over, so a file that could not be deleted
// is recognised at the next read.
HandOverMark handOverMark(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    return {info.size(), info.lastModified(),
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)};
}

// "rtpslast.ini": the GEDCOM file and subject that another program hands over, taken once and
// deleted. One that cannot be deleted is remembered, so that it is not taken again.
bool takeHandOver(ReportOptions& options, ReportSettingsContext& context)
{
    // During a template transfer the file is neither read nor deleted, so it stays for the next
    // ordinary read.
    if (context.templateTransfer || context.optionsFolder.isEmpty())
        return false;
    const QString path = context.optionsFolder + u'/' + QLatin1String(HandOverFileName);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const HandOverMark mark = handOverMark(path, bytes);
    // A file taken before is not applied again, but the loop below still tries to delete it.
    const bool alreadyTaken = mark == context.handOverTaken;
    if (!alreadyTaken) {
        for (const QString& line : SplitLines(decodeSettingsText(bytes))) {
            if (line.startsWith(QLatin1String("INFI=")))
                options.CurrentGedFile = line.mid(5);
            else if (line.startsWith(QLatin1String("INDI=")))
                options.SubjectIndiId = line.mid(5);
        }
    }
    for (int attempt = 0; attempt < HandOverDeleteTries; ++attempt) {
        // A file that is gone counts as deleted even if remove() failed, as when another program
        // removed it first.
        if (QFile::remove(path) || !QFileInfo::exists(path)) {
            // With the file gone the mark is cleared, so a later hand-over with the same content
            // is taken as new.
            context.handOverTaken = {};
            return !alreadyTaken;
        }
        QThread::msleep(HandOverRetryMs);
    }
    // Remembered in the context, which must therefore outlive this read for the mark to have any
    // effect.
    context.handOverTaken = mark;
    if (!alreadyTaken)
        warn(context, guiStr(context, "The hand-over file %1 could not be deleted; it has been "
                                      "applied once and will not be applied again.")
                          .arg(QDir::toNativeSeparators(path)));
    return !alreadyTaken;
}

void closingSteps(const QString& path, ReportOptions& options, ReportSettingsContext& context,
                  ReportSettingsRead& read)
{
    // Values outside 0 to 3 fall back to 1; a stored 7 becomes 1, while 0 stays.
    if (options.TabFormatting < 0 || options.TabFormatting > 3)
        options.TabFormatting = 1;
    deriveIndexDetailBoxes(options, context, read);
    if (read.olderFile && context.renewSectionControl)
        context.renewSectionControl();
    // Comes before the check of CurrentGedFile below, so that a handed-over path is tested for
    // existence like one from the settings file.
    read.handOverTaken = takeHandOver(options, context);
    if (options.PrepareTreeCharts == 0)
        options.IncludeTreeCharts = 0;
    if (!options.CurrentGedFile.isEmpty()) {
        const QFileInfo ged(options.CurrentGedFile);
        if (ged.isFile())
            read.gedFileTime = ged.lastModified();
        else
            options.CurrentGedFile.clear();
    }
    // The stored printer is replaced only when a printer list is there to compare with; with an
    // empty list the name is kept.
    if (context.printerAvailable && !context.printers.isEmpty() &&
        !context.printers.contains(options.ReportPrinter))
        options.ReportPrinter = context.defaultPrinter;
    context.loadedReportLanguage = options.ReportLanguage;
    if (context.loadReportLanguage)
        context.loadReportLanguage(options.ReportLanguage);
    if (!context.reportEmbedded && context.importOptions) {
        // Defaults go in first, so import options absent from the file beside the settings do not
        // keep values from an earlier read. Host mode stops at the defaults.
        SetDefaultImportOpts(*context.importOptions, ImportOptionsOwner::ReportProgram);
        if (!context.hostMode) {
            const ImportIniRead imported =
                ReadImportINI(ImportOptionsFileBeside(path), *context.importOptions,
                              ImportOptionsOwner::ReportProgram);
            // Import problems join the list of the report settings, with the file name in front to
            // tell them apart. ReadRTPSini builds its warning after this step for that reason.
            for (const QString& problem : imported.problems)
                read.problems << QFileInfo(ImportOptionsFileBeside(path)).fileName() +
                                     QStringLiteral(": ") + problem;
        }
    }
}

} // namespace

void SetDefaultOpts(ReportOptions& options, const ReportSettingsContext& context)
{
    for (const ReportOptionKey& key : ReportOptionKeys())
        ApplyOptionDefault(options, key, context);
    // Runs after the loop, so the margins set here win over any default the key table gave them.
    SetDefaultMargins(options);
}

DefaultSubtitles DefaultSubtitlesIn(const TextLookup* text)
{
    const auto in = [text](const char* english) {
        const QString words = QString::fromLatin1(english);
        return text ? text->GuiStr(words) : words;
    };
    return {in("Prepared by"), in("Preparer's Name")};
}

// A line changes only if it still equals the old default, as after a change of language: an
// untouched "Prepared by" is replaced by its new wording, while a line the user typed stays.
void FollowDefaultSubtitles(ReportOptions& options, const DefaultSubtitles& before,
                            const DefaultSubtitles& now)
{
    if (options.SubtitleLine1 == before.line1)
        options.SubtitleLine1 = now.line1;
    if (options.SubtitleLine2 == before.line2)
        options.SubtitleLine2 = now.line2;
}

// A missing file is not an error: found stays false, no warning about it is given, and the closing
// steps run all the same. Problems come back in the result, and the final warning is also passed
// to context.warn.
ReportSettingsRead ReadRTPSini(const QString& path, ReportOptions& options,
                               ReportSettingsContext& context)
{
    ReportSettingsRead read;
    read.path = fileToRead(path, context);
    setStartValues(options, context);
    QFile file(read.path);
    read.found = file.exists();
    if (read.found) {
        if (!file.open(QIODevice::ReadOnly)) {
            read.warning = guiStr(context, "The report settings file %1 could not be read (%2); "
                                           "the defaults are used.")
                               .arg(QDir::toNativeSeparators(read.path), file.errorString());
        } else {
            const QByteArray bytes = file.readAll();
            file.close();
            readLines(decodeSettingsText(bytes), options, context, read);
            // Ignored lines count neither as read nor as problems, so a file of unknown or ignored
            // lines ends up here.
            if (read.keysRead == 0 && read.problems.isEmpty())
                read.warning = guiStr(context, "The report settings file %1 holds no settings "
                                               "that could be read; the defaults are used.")
                                   .arg(QDir::toNativeSeparators(read.path));
        }
    }
    // Gets the caller's path, not read.path, because the import options are looked for beside the
    // former.
    closingSteps(path, options, context, read);
    if (!read.problems.isEmpty())
        read.warning = problemsWarning(read, context);
    if (!read.warning.isEmpty())
        warn(context, read.warning);
    return read;
}

// The lines follow the order of the key table, and options without a written value are left out.
// readLines cuts at five characters, so a key must have four to be read back.
QString ReportSettingsText(const ReportOptions& options, const ReportSettingsContext& context)
{
    QString text;
    text.reserve(8192);
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        const std::optional<QString> value = WrittenOptionValue(options, key, context);
        if (!value)
            continue;
        text += QLatin1String(key.key);
        text += u'=';
        text += *value;
        text += QLatin1String("\r\n");
    }
    return text;
}

WriteResult SaveRTPSini(const QString& path, const ReportOptions& options,
                        const ReportSettingsContext& context)
{
    // Host mode writes nothing and returns a default WriteResult without a warning.
    if (context.hostMode)
        return {};
    QString file = path;
    WriteResult written =
        WriteTextFile(path, ReportSettingsText(options, context), TextEncoding::Utf16LE);
    if (written && !context.reportEmbedded && context.importOptions) {
        // The import options are saved only after the report settings succeeded. The variable file
        // follows along so that the warning names the file that failed.
        file = ImportOptionsFileBeside(path);
        written = SaveImportINI(file, *context.importOptions, ImportOptionsOwner::ReportProgram);
    }
    if (!written)
        warn(context, guiStr(context, "The report settings could not be saved in %1: %2")
                          .arg(QDir::toNativeSeparators(file), written.message));
    return written;
}

QString ReportSettingsPath(const ReportSettingsContext& context)
{
    return context.optionsFolder + u'/' + QLatin1String(ReportSettingsFileName);
}

QString OptionsTemplateFolder(const ReportSettingsContext& context)
{
    const QString folder =
        context.reportDataFolder + u'/' + QLatin1String(OptionsTemplatesFolderName);
    // The folder is created on demand; an empty string tells the caller that this failed.
    return QDir().mkpath(folder) ? folder : QString();
}

// Removes one ending before adding it, so "plain" and "plain.opt" both give "plain.opt".
QString OptionsTemplatePath(const QString& chosen)
{
    QString path = chosen;
    if (path.endsWith(QLatin1String(".opt")))
        path.chop(4);
    return path + QStringLiteral(".opt");
}

WriteResult SaveOptionsTemplate(const QString& chosen, const ReportOptions& options,
                                ReportSettingsContext& context)
{
    const FlagScope transfer(context.templateTransfer);
    return SaveRTPSini(OptionsTemplatePath(chosen), options, context);
}

TemplateRetrieved RetrieveOptionsTemplate(const QString& path, ReportOptions& options,
                                          ReportSettingsContext& context)
{
    // The read overwrites options in place, so a full copy is needed to find out afterwards what
    // changed.
    const ReportOptions before = options;
    const qint16 textCodesBefore = context.importOptions ? context.importOptions->IETC : 0;
    TemplateRetrieved retrieved;
    {
        // The inner block limits the flag to the read; while it is set, takeHandOver leaves a
        // waiting hand-over alone and the template's own file and subject stand.
        const FlagScope transfer(context.templateTransfer);
        retrieved.read = ReadRTPSini(path, options, context);
    }
    const OptionChanges changes = ChangedOptionEffects(before, options);
    // IETC belongs to the import options, which the key table comparison does not cover, so it is
    // compared on its own.
    retrieved.reloadNeeded =
        changes.reload || (context.importOptions && context.importOptions->IETC != textCodesBefore);
    retrieved.reanalysisNeeded = changes.reanalysis;
    return retrieved;
}

OptionChanges ChangedOptionEffects(const ReportOptions& before, const ReportOptions& after)
{
    OptionChanges changes;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        if (key.effect == OptionEffect::None || SameOptionValue(before, after, key))
            continue;
        (key.effect == OptionEffect::Reload ? changes.reload : changes.reanalysis) = true;
    }
    return changes;
}

// Surname "Smith", given names "Ann" and id "I12" give "Smith_Ann_I12.ini". Characters dropped by
// ValidFileString cannot be recovered from the name.
QString SubjectConfigFileName(const SubjectConfigName& subject)
{
    return ValidFileString(subject.surname) + u'_' + ValidFileString(subject.givenNames) + u'_' +
           ValidFileString(subject.id) + QStringLiteral(".ini");
}

// Splits from the end, so underscores in the surname survive: "Van_Dyke_Ann_I12.ini" gives id
// "I12", given names "Ann" and surname "Van_Dyke". Given names and id must hold none to come back
// unchanged. A name with fewer than two underscores gives an empty result.
SubjectConfigName ParseSubjectConfigFileName(const QString& fileName)
{
    QString name =
        fileName.mid(std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\')) + 1);
    if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    SubjectConfigName subject;
    const qsizetype last = name.lastIndexOf(u'_');
    if (last < 0)
        return subject;
    subject.id = name.mid(last + 1);
    const qsizetype before = name.lastIndexOf(u'_', last - 1);
    // With last at 0 the search above started from -1, which Qt takes as the last character, and
    // found the same underscore again; the second test catches that.
    if (before < 0 || last == 0)
        return {};
    subject.givenNames = name.mid(before + 1, last - before - 1);
    subject.surname = name.left(before);
    return subject;
}

QString SubjectConfigFolder(const ReportOptions& options, const ReportSettingsContext& context)
{
    const QString folder =
        context.reportDataFolder + u'/' + QLatin1String(SubjectConfigsFolderName);
    // The path is returned whether or not the folder exists; it is created only while copies are
    // switched on.
    if (options.SaveSubjectConfigs == 1)
        QDir().mkpath(folder);
    return folder;
}

// Copies the settings file as it is on disk, byte for byte; options serve only to find the folder.
// Changes not yet saved with SaveRTPSini are therefore not in the copy.
WriteResult SaveSubjectConfig(const SubjectConfigName& subject, const ReportOptions& options,
                              const ReportSettingsContext& context)
{
    const QString target =
        SubjectConfigFolder(options, context) + u'/' + SubjectConfigFileName(subject);
    QFile source(ReportSettingsPath(context));
    WriteResult copied;
    if (!source.open(QIODevice::ReadOnly))
        copied = {WriteResult::Failed, source.errorString()};
    else
        copied = WriteFileAtomically(target, source.readAll());
    if (!copied)
        warn(context, guiStr(context, "The settings of this report could not be kept in %1: %2")
                          .arg(QDir::toNativeSeparators(target), copied.message));
    return copied;
}

ReportSettingsRead RecoverSubjectConfig(const QString& copyPath, ReportOptions& options,
                                        ReportSettingsContext& context)
{
    const QString settings = ReportSettingsPath(context);
    QFile copy(copyPath);
    WriteResult restored;
    if (!copy.open(QIODevice::ReadOnly))
        restored = {WriteResult::Failed, copy.errorString()};
    else
        restored = WriteFileAtomically(settings, copy.readAll());
    // Returns before any option is touched, so a failed restore leaves the current options as they
    // were.
    if (!restored) {
        ReportSettingsRead failed;
        failed.path = copyPath;
        failed.warning = guiStr(context, "The configuration file %1 could not be restored: %2")
                             .arg(QDir::toNativeSeparators(copyPath), restored.message);
        warn(context, failed.warning);
        return failed;
    }
    // The copy carries its own value for this option. The present one is put back after the read
    // and saved, so that recovering an old report does not switch the keeping of copies on or off.
    const qint16 keepCopies = options.SaveSubjectConfigs;
    ReportSettingsRead read = ReadRTPSini(settings, options, context);
    options.SaveSubjectConfigs = keepCopies;
    SaveRTPSini(settings, options, context);
    return read;
}

// "Ann Smith {I12}" gives "I12", and text without an opening brace is returned trimmed. An opening
// brace with no matching closing one after it gives an empty string.
QString ExtractINDI(const QString& text)
{
    if (!text.contains(u'{'))
        return text.trimmed();
    // The last closing brace, and the last opening one before it.
    const qsizetype close = text.lastIndexOf(u'}');
    const qsizetype open = close < 0 ? -1 : text.lastIndexOf(u'{', close);
    return open < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// Characters are removed, not replaced, so "A/B: C" becomes "AB C" and different texts can give
// the same name. Underscores stay, which matters to ParseSubjectConfigFileName.
QString ValidFileString(const QString& text)
{
    QString valid = text;
    for (const char16_t c : {u'"', u'*', u'\u00A6', u'\\', u'/', u':', u'<', u'>', u'?'})
        valid.remove(QChar(c));
    return valid;
}

} // namespace rw
