#include "gedcom/GedcomReadLoop.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/TextLookup.h"
#include "gedcom/AncestryLoops_p.h"
#include "gedcom/GedcomInput_p.h"
#include "gedcom/LogicalLineSource_p.h"
#include "gedcom/LogicalLines_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "gedcom/charset/Ansel.h"
#include "store/BackRefs.h"
#include "store/ChangeTests.h"
#include "store/Libraries.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/TextPool.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <optional>

namespace rw {

namespace {

constexpr int YieldLines = 64; // physical lines between two yields

// The longest identifier read, without its "@"s. Identifiers are keys of every table, shown in
// lists and written in every file; one of a hundred thousand digits is an attack or damage,
// never data.
constexpr qsizetype MaxIdentifierLength = 255;

// Whether text is a cross-reference identifier ("@I1@"), escapes ("@@", "@#D...@") and
// texts with a blank left out.
bool IsIdentifierText(QStringView text)
{
    if (text.size() < 3 || text.front() != u'@' || text.back() != u'@' || text[1] == u'@' ||
        text[1] == u'#')
        return false;
    return !text.contains(u' ');
}

// Of an identifier too long to read: its first letters, enough to find it in the file.
QString ShownIdentifier(QStringView text)
{
    return text.first(24).toString() + QStringLiteral("...@");
}

// UTF-16 text without a byte-order mark: a GEDCOM file starts with "0", so its first two bytes
// are "0" and a zero byte in one order or the other.
std::optional<TextEncoding> sniffUtf16(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = file.read(2);
    if (start.size() < 2)
        return std::nullopt;
    if (start[0] != 0 && start[1] == 0)
        return TextEncoding::Utf16LE;
    if (start[0] == 0 && start[1] != 0)
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

// The number of a coordinate (the text after its hemisphere letter), with a point or a comma
// as the decimal sign; empty text has none.
std::optional<double> coordinateNumber(QStringView coordinate)
{
    if (coordinate.isEmpty())
        return std::nullopt;
    QString digits = coordinate.mid(1).toString();
    digits.replace(u',', u'.');
    return digits.toDouble();
}

bool bothZero(const PlaceDefn& d)
{
    const auto lat = coordinateNumber(d.Latitude);
    const auto lon = coordinateNumber(d.Longitude);
    return lat && lon && *lat == 0 && *lon == 0;
}

// "IBMPC" and "IBM-PC" name the DOS code page; "IBM WINDOWS" is the Windows one.
bool DeclaresIbmPc(QStringView charSet)
{
    const QStringView name = charSet.trimmed();
    return name.compare(u"IBMPC", Qt::CaseInsensitive) == 0 ||
           name.compare(u"IBM-PC", Qt::CaseInsensitive) == 0;
}

} // namespace

GedcomReader::GedcomReader(RecordStore& store, GedcomLoad& load, GedcomParserHooks* hooks,
                           const ProjectProgress* progress, CodePage ansi)
    : store_(store), load_(load), ownHooks_(store, load), hooks_(hooks ? *hooks : ownHooks_),
      progress_(progress ? *progress : ownProgress_), ansi_(std::move(ansi)),
      parser_(std::make_unique<GedcomParser>(store, load, &hooks_))
{
}

GedcomReader::~GedcomReader() = default;

QString GedcomReader::guiStr(const char* english) const
{
    return store_.context().GuiStr(QString::fromLatin1(english));
}

inline bool GedcomReader::cancelled() const // once a line: inline
{
    return !store_.context().flags().processActive;
}

// A file read into the project empties the incoming merge as well, whoever reads it; a file read
// for the merge leaves the project alone.
void GedcomReader::resetSlot()
{
    if (store_.ActiveSlot() == 1) {
        store_.ResetSlot(1);
    } else {
        store_.ResetTables();
        store_.IndLisRows.assign(1, IndLisRow{});
        store_.FamLisRows.assign(1, FamLisRow{});
        store_.ClearIndLisTable();
        store_.ClearFamLisTable();
    }
}

void GedcomReader::fail(const QString& message, const QString& title)
{
    refusal_ = message;
    store_.context().shell().messageBox(message, title, MessageButtons::Ok, MessageIcon::Stop);
    store_.context().flags().processActive = false;
}

bool GedcomReader::ReadGEDCOMFile(const QString& path)
{
    RunContext& context = store_.context();
    context.flags().processActive = true;
    refusal_.clear();
    if (store_.ActiveSlot() == 0)
        InitRTPSChangesFlags(store_);
    resetSlot();
    load_.SourceProgramCode = NoSourceProgram;
    load_.AnselInput = false;
    load_.UnsupportedVersion = false;
    load_.TrailerSeen = false;
    // The editor keeps other programs' private tags only when the import options ask; the
    // report engine on its own keeps those of the programs whose files need them.
    load_.AutoPreserveTags = !context.flags().reportEmbedded;
    load_.GenoProLinks.assign(1, GenoProLink{});
    load_.notices.clear();
    load_.lineNumber = 0;
    load_.GedcomFile = path;

    // The texts of the file live as long as the store: they come from large chunks.
    TextPool texts;
    texts.expectInput(QFileInfo(path).size());
    store_.flags().ReadingGedcom = true;
    const bool read = readLines(path);
    store_.flags().ReadingGedcom = false;
    if (read && !cancelled())
        afterFile();
    if (cancelled()) {
        // Cancel, a refusal or a failed read: nothing of the file stays.
        SetScreenMousepointer(context, MousePointer::Default);
        if (!context.flags().formsUnloaded)
            resetSlot();
        load_.PlaceDefns.assign(1, PlaceDefn{});
        return false;
    }
    return true;
}

TextEncoding GedcomReader::settleEncoding(const QString& path)
{
    ibmPc_ = false;
    const FileEncodingCode code = GetFileEncoding(path);
    if (code != EncodingAnsiCrLf && code != EncodingAnsiLoneEnd)
        return ReadingEncoding(code);
    if (const auto utf16 = sniffUtf16(path))
        return *utf16;
    // Without a mark, the header's CHAR line tells the character set.
    GedcomInput input(ansi_);
    if (!input.open(path, TextEncoding::Ansi))
        return TextEncoding::Ansi;
    TextEncoding encoding = TextEncoding::Ansi;
    bool first = true;
    while (!input.atEnd()) {
        const SplitLine line = SplitGedcomLine(TrimmedStart(input.nextLine()));
        if (line.level.isEmpty())
            continue;
        if (line.level == u"0" && (!first || line.tag != u"HEAD"))
            break;
        if (first && line.level != u"0")
            break; // not a GEDCOM header: the main pass says so
        first = false;
        if (line.level != u"1" || line.tag != u"CHAR")
            continue;
        store_.active().Head.CharSet = line.value;
        if (line.value == u"ANSEL") {
            load_.AnselInput = true;
        } else if (DeclaresIbmPc(line.value)) {
            // Brother's Keeper and old PAF files: DOS text, not the Windows page.
            ibmPc_ = true;
            load_.notices << Notice(
                                 QStringLiteral(
                                     "The header declares the character set %1; the file is read "
                                     "in the IBM PC code page 437."))
                                 .arg(line.value);
        } else if (line.value == u"UTF-8") {
            encoding = TextEncoding::Utf8;
        } else if (line.value.compare(u"UNICODE", Qt::CaseInsensitive) == 0) {
            // The header says UTF-16, but its bytes read as 8-bit text: reading them as UTF-16
            // would turn every line into noise, so they are read as they are.
            load_.notices << Notice(
                QStringLiteral("The header declares the UNICODE character set, but the "
                               "file is not written in UTF-16; it is read as ANSI text."));
        }
        break;
    }
    return encoding;
}

namespace {

// True when a file is written in UTF-8: it holds bytes beyond ASCII, and they are valid UTF-8
// throughout. A file that declares ANSEL and passes is UTF-8: ANSEL's marks come before a
// letter and its special characters stand alone, which UTF-8 never allows.
bool WrittenInUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 20;
    QByteArray bytes;
    bool beyondAscii = false;
    while (!file.atEnd()) {
        bytes += file.read(Chunk);
        // A character cut by the chunk's end waits for the rest: up to the last line break.
        const qsizetype whole = file.atEnd() ? bytes.size() : bytes.lastIndexOf('\n') + 1;
        const QByteArrayView part(bytes.constData(), whole);
        if (!IsValidUtf8(part))
            return false;
        beyondAscii =
            beyondAscii || std::any_of(part.begin(), part.end(), [](char c) { return c & 0x80; });
        bytes.remove(0, whole);
    }
    return beyondAscii && IsValidUtf8(bytes);
}

} // namespace

// The code page of a file read as 8-bit text: ANSEL is read byte for byte and converted value by
// value, an IBM PC file in code page 437, any other in the configured ANSI page.
CodePage GedcomReader::eightBitPage() const
{
    if (encoding_ != TextEncoding::Ansi)
        return ansi_;
    if (load_.AnselInput)
        return CodePage(QStringLiteral("ISO-8859-1"));
    if (ibmPc_)
        return CodePage(QStringLiteral("ibm-437"));
    return ansi_;
}

// One logical line into the parser, with the line after it as its look-ahead. A header that
// names an unsupported GEDCOM version refuses the file. Inline: the line's views stay in
// registers from the source to the parser.
[[gnu::always_inline]] inline void GedcomReader::parseLine(const LogicalLineView& line)
{
    if ((line.level == 0 && line.tag.size() > MaxIdentifierLength + 2) ||
        line.value.size() > MaxIdentifierLength + 2) [[unlikely]] {
        if (refuseLongIdentifier(line))
            return;
    }
    load_.lineNumber = line.lineNumber;
    load_.NextTag = line.nextTag;
    load_.NextValue = line.nextValue;
    parser_->ProcessLineInPlace(line.level, line.key, line.tag, line.value);
    load_.NextTag = {};
    load_.NextValue = {};
    if (load_.UnsupportedVersion && refusal_.isEmpty()) {
        const QString text = QString(24, u' ') + guiStr("This is a GEDCOM 6.0 file.") +
                             QStringLiteral("\r\n\r\nRootpress ") +
                             guiStr("supports the GEDCOM 5.5 standard.");
        fail(text, guiStr("Unsupported File Format"));
    }
}

// A line whose record identifier or pointer is longer than the identifiers the program reads
// refuses the file, naming the identifier by its start; true then.
bool GedcomReader::refuseLongIdentifier(const LogicalLineView& line)
{
    const QStringView id = line.level == 0 && IsIdentifierText(line.tag) ? line.tag
                           : IsIdentifierText(line.value)                ? line.value
                                                                         : QStringView();
    if (id.size() <= MaxIdentifierLength + 2 || !refusal_.isEmpty())
        return false;
    fail(guiStr("The identifier %1 is %2 characters long; identifiers of up to %3 characters "
                "can be read.")
             .arg(ShownIdentifier(id))
             .arg(id.size() - 2)
             .arg(MaxIdentifierLength),
         guiStr("Invalid Data Format"));
    return true;
}

bool GedcomReader::readLines(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        fail(guiStr("Path/File Access Error."), guiStr("Cannot Open File"));
        return false;
    }
    encoding_ = settleEncoding(path);
    if (load_.AnselInput && WrittenInUtf8(path)) {
        load_.AnselInput = false;
        encoding_ = TextEncoding::Utf8;
        load_.notices << Notice(
            QStringLiteral("The header declares the character set ANSEL, but the file is "
                           "written in UTF-8; it is read as UTF-8."));
    }
    // A file in UTF-8 or in the ANSI code page takes each line in the encoding it is most likely
    // written in, and the notices name the lines read otherwise.
    const bool byLine =
        encoding_ == TextEncoding::Utf8 || (encoding_ == TextEncoding::Ansi && !load_.AnselInput);
    // The input is the line worker's while it runs: on cache lines of its own, apart from this
    // thread's stack.
    OwnCacheLines<GedcomInput> ownInput(eightBitPage());
    GedcomInput& input = ownInput.value;
    if (!input.open(path, encoding_, byLine)) {
        fail(guiStr("Path/File Access Error."), guiStr("Cannot Open File"));
        return false;
    }
    const QFileInfo info(path);
    const QString step = (load_.RebuildActive   ? guiStr("Step 2 of 4: Re-importing project data")
                          : load_.ReadingGedcom ? guiStr("Importing GEDCOM file")
                                                : guiStr("Loading project")) +
                         QStringLiteral("...");
    progress_.start(store_.ActiveSlot() == 1
                        ? guiStr("Merging") + u' ' + info.fileName() + QStringLiteral("...")
                        : info.completeBaseName(),
                    step);
    progress_.setBar(0);
    // Objects embedded in the file are told of while they are decoded; then the step is shown
    // again.
    parser_->setDecodingShown([this, step](bool decoding) {
        progress_.setStep(decoding ? guiStr("Decoding embedded image...") : step);
    });
    parser_->ProcessGEDData(-1, {}, {});
    fontMarkerSeen_ = false;
    nulLines_ = 0;

    const qint64 size = qMax<qint64>(1, input.size());
    int shown = 0;
    qint64 nextYield = 0;
    LogicalLineSource lines(input, LineRulesOf(load_), load_.SourceProgramCode);
    // The parser keeps views of the source's lines until it is told to copy them: before the
    // source's next call takes them away, and before the source goes.
    const auto ownLineTexts = qScopeGuard([this] {
        currentLine_ = nullptr;
        parser_->ownLineTexts();
    });
    LogicalLineView line;
    while (lines.next(line)) {
        currentLine_ = &line;
        // Cancel comes with the events, a refusal with a line: each is looked for after them.
        // Returning stops the source's worker.
        if (line.lineNumber >= nextYield) {
            showProgress(lines, size, shown);
            nextYield = (line.lineNumber / YieldLines + 1) * YieldLines;
            if (cancelled())
                return false;
        }
        parseLine(line);
        if (!lines.keepsTexts())
            parser_->ownLineTexts();
        if (cancelled())
            return false;
    }
    nulLines_ = input.nulLines(); // the input leaves NUL characters out of the lines
    const qint64 controlLines = input.controlLines(); // and the marks and DEL
    if (lines.notGedcom() || input.failed() || !lines.sawFirstLine()) {
        fail(guiStr("This does not appear to be a valid GEDCOM file."),
             guiStr("Invalid Data Format"));
        return false;
    }
    fontMarkerSeen_ = lines.fontMarkerSeen();
    LogicalLineView lastLine;
    if (lines.last(lastLine)) {
        currentLine_ = &lastLine;
        parseLine(lastLine);
    }
    parser_->ownLineTexts();
    if (cancelled())
        return false;
    parser_->ProcessGEDData(99, GedcomParser::EndMarkerTag, {});
    parser_->ProcessGEDData(0, GedcomParser::EndMarkerTag, {});
    noteSecondEncodingLines(input);
    input.close();
    hooks_.ConvertPrivateSource(-2, 0);
    progress_.setBar(100);
    if (controlLines > 0)
        load_.notices << Notice(
                             QStringLiteral(
                                 "Lines with control characters (NUL, Chr(2), Chr(5) or Chr(127)): "
                                 "%1. The characters were removed; the lines were read."))
                             .arg(controlLines);
    if (!load_.TrailerSeen)
        load_.notices << MissingTrailerNotice();
    return true;
}

Notice MissingTrailerNotice()
{
    return Notice(QStringLiteral("The file ends without its trailer (0 TRLR): it may have been "
                                 "cut short. Everything up to its last line was read."));
}

// The lines that were not written in the encoding the file is read in, by number.
void GedcomReader::noteSecondEncodingLines(const GedcomInput& input)
{
    const qint64 count = input.secondEncodingLines();
    if (count == 0)
        return;
    QStringList numbers;
    for (const qint64 number : input.firstSecondEncodingLines())
        numbers << QString::number(number);
    QString lines = numbers.join(QStringLiteral(", "));
    if (count > qint64(numbers.size()))
        lines += QStringLiteral(", ...");
    load_.notices << Notice(input.secondEncoding() == TextEncoding::Ansi
                                ? QStringLiteral("Lines that are not valid UTF-8, the character "
                                                 "set the file is read in, were read in the code "
                                                 "page %2: %1. Line numbers: %3.")
                                : QStringLiteral("Lines written in UTF-8 rather than in the code "
                                                 "page %2 the file is read in were read as "
                                                 "UTF-8: %1. Line numbers: %3."))
                         .arg(QString::number(count), eightBitPage().name(), lines);
}

QStringList GedcomReader::currentLineFields() const
{
    if (!currentLine_)
        return {};
    return {QString::number(currentLine_->level), currentLine_->tag.toString(),
            currentLine_->value.toString()};
}

// Events and progress between lines, every YieldLines physical lines.
void GedcomReader::showProgress(const LogicalLineSource& lines, qint64 size, int& shown)
{
    CheckStop(store_.context());
    const int percent = int(lines.bytesRead() * 100 / size);
    if (percent != shown)
        progress_.setBar(shown = qMin(percent, 100));
}

namespace {
constexpr int MaxNamedLoops = 20; // individuals the processing report names
} // namespace

void GedcomReader::afterFile()
{
    SlotTables& s = store_.active();
    if (load_.ReadingGedcom) {
        QString convention;
        switch (load_.options.IETC) {
        case 1:
            switch (load_.SourceProgramCode) {
            case ProgramTMG:
            case ProgramGenbox:
            case ProgramRootsMagic:
                convention = QStringLiteral("TMG");
                break;
            case ProgramLegacy:
            case ProgramFamilyHistorian:
                convention = QStringLiteral("Legacy");
                break;
            case ProgramPAF:
                convention = QStringLiteral("PAF");
                break;
            default: {
                const QStringView dest = s.Head.Destination.view();
                if (dest.contains(u"TMG") || dest.contains(u"GENBOX") ||
                    dest.contains(u"RootsMagic"))
                    convention = QStringLiteral("TMG");
                else if (dest.contains(u"Legacy"))
                    convention = QStringLiteral("Legacy");
                else if (dest.contains(u"PAF"))
                    convention = QStringLiteral("PAF");
                break;
            }
            }
            break;
        case 2:
            convention = QStringLiteral("Legacy");
            break;
        case 3:
            convention = QStringLiteral("TMG");
            break;
        case 4:
            convention = QStringLiteral("PAF");
            break;
        default:
            break;
        }
        if (!convention.isEmpty())
            hooks_.ProcessSpecialTags(convention);
        if (fontMarkerSeen_)
            hooks_.ConvertLegacyFonts();
        if (load_.GenoProLinks.size() > 1)
            hooks_.AddGenoProLinks(load_.GenoProLinks);
    }
    // The loop search reads only the family links, which the back-reference walk leaves alone,
    // so it runs beside the walk.
    std::optional<AncestryLoopSearch> loops;
    if (load_.ReadingGedcom)
        loops.emplace(store_, MaxNamedLoops);
    if (load_.MakeBackReferences)
        InsertBackReferences(store_);
    if (loops)
        reportAncestryLoops(loops->result());
    if (load_.ReadingGedcom)
        noteMissingFamilyLinks();
    if (cancelled())
        return;
    if (store_.ActiveSlot() == 0) {
        CreateMediaLibrary(store_, false);
        if (cancelled())
            return;
        SortPlaceLibrary(store_);
        if (cancelled())
            return;
    }
    if (!load_.ReadingGedcom)
        return;
    coordinatesFromPlaceDefinitions();
    load_.PlaceDefns.assign(1, PlaceDefn{});
}

// Individuals recorded as their own ancestors load as they are; the processing report names them.
void GedcomReader::reportAncestryLoops(const AncestryLoopsFound& found)
{
    for (const QString& id : found.ids)
        load_.notices << Notice(QStringLiteral(
                                    "@%1@ is recorded as their own ancestor: the child and partner "
                                    "links of the families lead back to them."))
                             .arg(id);
    if (found.more)
        load_.notices << Notice(
                             QStringLiteral(
                                 "More individuals are recorded as their own ancestors; only the "
                                 "first %1 are named."))
                             .arg(MaxNamedLoops);
}

// Links between individuals and families whose other end the file lacks load as they are, to
// be mended in the editor; the processing report names the first of them as the file writes
// them. (GEDCOM 7's null pointer @VOID@ is no link: the parser keeps it as a line.)
void GedcomReader::noteMissingFamilyLinks()
{
    constexpr qsizetype MaxNamed = 10;
    const SlotTables& s = store_.active();
    // The merge's incoming file holds its identifiers with the merge prefix.
    const QStringView prefix =
        store_.ActiveSlot() == 1 ? QStringView(load_.MergeIdPrefix) : QStringView();
    const auto asWritten = [&](QStringView id) {
        return !prefix.isEmpty() && id.startsWith(prefix) ? id.mid(prefix.size()) : id;
    };
    qint64 count = 0;
    QStringList named;
    const auto missing = [&](QStringView tag, QStringView id) {
        if (++count <= MaxNamed)
            named << tag.toString() + QStringLiteral(" @") + asWritten(id).toString() + u'@';
    };
    const auto family = [&](QStringView tag, const Text& id) {
        if (!id.isEmpty() && store_.GetFTableInd(id.view()) == 0)
            missing(tag, id.view());
    };
    const auto person = [&](QStringView tag, QStringView id) {
        if (!id.isEmpty() && store_.GetITableInd(id) == 0)
            missing(tag, id);
    };
    for (Row r = 1; r <= s.FamcLinkRecords.count(); ++r)
        family(u"FAMC", s.FamcLinkRecords[r].FamilyId);
    for (Row r = 1; r <= s.FamsLinkRecords.count(); ++r)
        family(u"FAMS", s.FamsLinkRecords[r].FamilyId);
    for (Row r = 1; r <= s.FamRecords.count(); ++r) {
        const FamRecord& f = s.FamRecords[r];
        person(u"HUSB", f.HusbandId.view());
        person(u"WIFE", f.WifeId.view());
        for (const QStringView child : f.ChildIds.view().split(ListSep))
            person(u"CHIL", child);
    }
    if (count == 0)
        return;
    QString list = named.join(QStringLiteral(", "));
    if (count > MaxNamed)
        list += QStringLiteral(", ...");
    load_.notices << Notice(
                         QStringLiteral(
                             "Links to records that are not in the file: %1 (%2). They were read "
                             "as they stand."))
                         .arg(QString::number(count), list);
}

// Places that the file gives without coordinates take them from a place definition record
// (_PLAC, _PLAC_DEFN) of the same place text.
void GedcomReader::coordinatesFromPlaceDefinitions()
{
    const std::vector<PlaceDefn>& defns = load_.PlaceDefns;
    if (defns.size() <= 1)
        return;
    // The first definition of each place that gives coordinates, found in one pass, so that
    // a file with many places and definitions is not read once per place.
    QHash<QString, const PlaceDefn*> firstDefinition;
    firstDefinition.reserve(qsizetype(defns.size()));
    for (size_t i = 1; i < defns.size(); ++i) {
        const PlaceDefn& d = defns[i];
        if ((!d.Latitude.isEmpty() || !d.Longitude.isEmpty()) && !bothZero(d))
            if (!firstDefinition.contains(d.Place))
                firstDefinition.insert(d.Place, &d);
    }
    auto definitionOf = [&](QStringView place) -> const PlaceDefn* {
        const auto found = firstDefinition.constFind(place.toString());
        return found == firstDefinition.constEnd() ? nullptr : *found;
    };
    auto fill = [&](auto& entry) {
        if (!entry.Latitude.isEmpty() || !entry.Longitude.isEmpty())
            return;
        if (const PlaceDefn* d = definitionOf(entry.Place.view())) {
            entry.Latitude = d->Latitude;
            entry.Longitude = d->Longitude;
        }
    };
    SlotTables& s = store_.active();
    LongWork work(store_.context());
    for (Row r = 1; r <= s.PlaceDetailRecords.count(); ++r) {
        if (!work.next())
            return;
        fill(s.PlaceDetailRecords[r]);
    }
    for (Row r = 1; r <= s.PlaceLibrary.count(); ++r) {
        if (!work.next())
            return;
        fill(s.PlaceLibrary[r]);
    }
}

} // namespace rw
