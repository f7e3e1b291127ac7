#include "gedcom/GedcomReadLoop.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "gedcom/AncestryLoops.h"
#include "gedcom/Ansel.h"
#include "gedcom/ParserText.h"
#include "store/BackRefs.h"
#include "store/ChangeTests.h"
#include "store/Libraries.h"
#include "store/LongWork.h"
#include "store/RecordStore.h"
#include "store/TextPool.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace rw {

namespace {

constexpr int YieldLines = 64; // physical lines between two yields

bool holdsMoreThanBlanks(QStringView s)
{
    return !Trimmed(s).isEmpty();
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

} // namespace

QString ApplyHebrewSunset(const QString& date, const QString& flag)
{
    if (flag == u"N")
        return date;
    QString out = date;
    out.replace(QStringLiteral("@#DHEBREW@"), QStringLiteral("@#DHEBREW/") + flag + u'@');
    return out;
}

GedcomReader::GedcomReader(RecordStore& store, GedcomLoad& load, GedcomParserHooks* hooks,
                           LoadProgress* progress, CodePage ansi)
    : store_(store), load_(load), ownHooks_(store, load), hooks_(hooks ? *hooks : ownHooks_),
      progress_(progress ? *progress : ownProgress_), ansi_(std::move(ansi)),
      parser_(store, load, &hooks_)
{
}

QString GedcomReader::guiStr(const char* english) const
{
    return store_.context().GuiStr(QString::fromLatin1(english));
}

inline bool GedcomReader::cancelled() const // twice a line: inline
{
    return !store_.context().flags().processActive;
}

void GedcomReader::resetSlot()
{
    store_.ResetSlot(store_.ActiveSlot());
    if (store_.ActiveSlot() == 0) {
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
        } else if (line.value == u"UTF-8") {
            encoding = TextEncoding::Utf8;
        } else if (line.value.compare(u"UNICODE", Qt::CaseInsensitive) == 0) {
            // The header says UTF-16, but its bytes read as 8-bit text: reading them as UTF-16
            // would turn every line into noise, so they are read as they are.
            load_.notices << guiStr("The header declares the UNICODE character set, but the "
                                    "file is not written in UTF-16; it is read as ANSI text.");
        }
        break;
    }
    return encoding;
}

bool GedcomReader::readLines(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        fail(guiStr("Path/File Access Error."), guiStr("Cannot Open File"));
        return false;
    }
    encoding_ = settleEncoding(path);
    // ANSEL text is read byte for byte and converted value by value.
    GedcomInput input(load_.AnselInput && encoding_ == TextEncoding::Ansi
                          ? CodePage(QStringLiteral("ISO-8859-1"))
                          : ansi_);
    if (!input.open(path, encoding_)) {
        fail(guiStr("Path/File Access Error."), guiStr("Cannot Open File"));
        return false;
    }
    const QFileInfo info(path);
    progress_.start(store_.ActiveSlot() == 1 ? guiStr("Merging") + u' ' + info.fileName() +
                                                   QStringLiteral("...")
                                             : info.completeBaseName(),
                    (load_.RebuildActive ? guiStr("Step 2 of 4: Re-importing project data")
                     : load_.ReadingGedcom ? guiStr("Importing GEDCOM file")
                                           : guiStr("Loading project")) +
                        QStringLiteral("..."));
    progress_.setValue(0);
    parser_.ProcessGEDData(-1, {}, {});
    pendingExists_ = false;
    reunionNoteFlag_ = false;
    fontMarkerSeen_ = false;
    nulLines_ = 0;

    RunContext& context = store_.context();
    const qint64 size = qMax<qint64>(1, input.size());
    int shown = 0;
    bool first = true;
    for (;;) {
        if (load_.lineNumber % YieldLines == 0) {
            GoDoEvents(context);
            const int percent = int(input.bytesRead() * 100 / size);
            if (percent != shown)
                progress_.setValue(shown = qMin(percent, 100));
        }
        if (cancelled())
            return false;
        const QStringView raw = input.nextLine();
        if (input.atEnd())
            break;
        ++load_.lineNumber;
        if (!takeLine(raw, first))
            return false;
    }
    nulLines_ = input.nulLines(); // the input leaves NUL characters out of the lines
    if (input.failed()) {
        fail(guiStr("This is does not appear to be a valid GEDCOM file."),
             guiStr("Invalid Data Format"));
        return false;
    }
    if (first) {
        fail(guiStr("This is does not appear to be a valid GEDCOM file."),
             guiStr("Invalid Data Format"));
        return false;
    }
    closePending();
    if (cancelled())
        return false;
    parser_.ProcessGEDData(99, GedcomParser::EndMarkerTag, {});
    parser_.ProcessGEDData(0, GedcomParser::EndMarkerTag, {});
    input.close();
    hooks_.ConvertPrivateSource(-2, 0);
    progress_.setValue(100);
    if (nulLines_ > 0)
        load_.notices << guiStr("%1 lines held NUL characters; they were left out.")
                             .arg(nulLines_);
    if (!load_.TrailerSeen)
        load_.notices << guiStr("The file ends without its trailer (0 TRLR): it may have been "
                                "cut short. Everything up to its last line was read.");
    return true;
}

// One physical line; false when the file is refused.
bool GedcomReader::takeLine(QStringView raw, bool& first)
{
    const QStringView line = TrimmedStart(raw);
    if (line.isEmpty())
        return true;
    const SplitLine split = SplitGedcomLine(line);
    const int level = split.levelNumber;
    if (first) {
        // A GEDCOM file begins with its header; anything else is not one.
        if (level != 0) {
            fail(guiStr("This is does not appear to be a valid GEDCOM file."),
                 guiStr("Invalid Data Format"));
            return false;
        }
        first = false;
    }
    if (level < 0) {
        continueValue(split.level, split.tag, split.value);
        return true;
    }
    // The tag stays in registers: a copy taken by reference would be read back from the stack
    // right after its halves were written there, which stalls.
    const char16_t* renamed = nullptr;
    const TagKey key =
        mayAdaptLine() ? adaptLine(split.tag, split.key, split.value, renamed) : split.key;
    const QStringView tag = renamed ? QStringView(renamed) : split.tag;
    if (key == Tk("CONT")) {
        AppendText(pending_.value, u"\r\n");
        AppendText(pending_.value, split.value);
        return true;
    }
    if (key == Tk("CONC")) {
        if (load_.options.SPCO == 1 && !split.value.isEmpty() && pending_.key != Tk("BLOB"))
            AppendText(pending_.value, u" ");
        AppendText(pending_.value, split.value);
        return true;
    }
    if (key == Tk("_AFTSUN")) {
        QString flag = split.value.toString().toUpper();
        flag.remove(u' ');
        pending_.value = ApplyHebrewSunset(pending_.value, flag);
        return true;
    }
    load_.NextTag = tag;
    load_.NextValue = split.value;
    closePending();
    load_.NextTag = {};
    load_.NextValue = {};
    pending_.level = level;
    pending_.key = key;
    AssignText(pending_.tag, tag);
    AssignText(pending_.value, split.value);
    pendingExists_ = true;
    return !cancelled() || refusal_.isEmpty();
}

// A line without a level: text that belongs to the value before it.
void GedcomReader::continueValue(QStringView levelText, QStringView tag, QStringView value)
{
    pending_.value.append(u"\r\n");
    pending_.value.append(levelText);
    if (!tag.isEmpty()) {
        pending_.value.append(u' ');
        pending_.value.append(tag);
    }
    if (!value.isEmpty()) {
        pending_.value.append(u' ');
        pending_.value.append(value);
    }
}

// The tag rewrites that import options and the writing program ask for, given the tag and its
// key; the key of the tag they leave (renamed then points to the new tag's text).
namespace {

// True when the blank-separated list (a blank at each end) holds word as one of its words.
bool listHoldsWord(QStringView list, QStringView word)
{
    if (word.isEmpty())
        return false;
    for (qsizetype at = list.indexOf(word); at >= 0; at = list.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if (at > 0 && list[at - 1] == u' ' && end < list.size() && list[end] == u' ')
            return true;
    }
    return false;
}

} // namespace

// False when adaptLine leaves every line as it is: no option that rewrites lines, no program
// whose lines are rewritten, no embedded object open. Most loads, so the call is saved.
inline bool GedcomReader::mayAdaptLine() const
{
    const ImportOptions& options = load_.options;
    const qint16 program = load_.SourceProgramCode;
    return pending_.key == Tk("BLOB") || options.UNWC == 1 || options.SUNC == 1 ||
           !options.PSNT.isEmpty() || program == ProgramFTM || program == ProgramReunion ||
           program == ProgramDisgen;
}

TagKey GedcomReader::adaptLine(QStringView tag, TagKey key, QStringView value,
                               const char16_t*& renamed)
{
    const ImportOptions& options = load_.options;
    auto become = [&](const char16_t* newTag, TagKey newKey) {
        tag = QStringView(newTag);
        renamed = newTag;
        key = newKey;
    };
    // The lines of a preserved group written back by this program (a NOTE "RTWV_PRESERVED_TAG
    // [program]" or a note record "@RTWV_UNK_TAG_n@") travel on CONT lines that must stay
    // lines: the import options that join continuation lines leave them alone.
    auto inPreservedGroup = [this] {
        static constexpr QStringView NoteMark = u"RTWV_PRESERVED_TAG";
        static constexpr QStringView RecordMark = u"RTWV_UNK_TAG";
        return pending_.value.startsWith(NoteMark) ||
               (pending_.level == 0 && pending_.tag.contains(RecordMark));
    };
    const bool unwraps = options.UNWC == 1 || options.SUNC == 1;
    if (pending_.key == Tk("BLOB")) {
        if (key == Tk("CONT"))
            become(u"CONC", Tk("CONC")); // embedded object text is joined without breaks
    } else if (unwraps && key == Tk("CONT") && !inPreservedGroup()) {
        if (options.UNWC == 1 && holdsMoreThanBlanks(value)) {
            pending_.value.append(u' ');
            become(u"CONC", Tk("CONC"));
        } else if (options.SUNC == 1 && holdsMoreThanBlanks(value) &&
                   pending_.value.endsWith(u'>')) {
            pending_.value.chop(1);
            become(u"CONC", Tk("CONC"));
        }
    }
    if (pending_.key != Tk("BLOB")) {
        if (!options.PSNT.isEmpty() && listHoldsWord(options.PSNT, tag))
            become(u"NOTE", Tk("NOTE"));
        if (key == Tk("ALIA") && load_.SourceProgramCode == ProgramFTM)
            become(u"NAME", Tk("NAME"));
    }
    if (load_.SourceProgramCode == ProgramReunion) {
        // Reunion writes the first line of a note's text as a CONT.
        if (pending_.level == 0 && pendingExists_) {
            if (pending_.value == u"NOTE") {
                if (key == Tk("CONT") && !reunionNoteFlag_) {
                    become(u"CONC", Tk("CONC"));
                    reunionNoteFlag_ = true;
                } else if (key != Tk("CONC")) {
                    reunionNoteFlag_ = false;
                }
            } else {
                reunionNoteFlag_ = false;
            }
        } else if (key == Tk("CONT") && pending_.key == Tk("NOTE") && !reunionNoteFlag_) {
            reunionNoteFlag_ = true;
            if (pending_.value.isEmpty())
                become(u"CONC", Tk("CONC"));
        } else if (key != Tk("CONC")) {
            reunionNoteFlag_ = false;
        }
    }
    if (load_.SourceProgramCode == ProgramDisgen && key == Tk("TYPE") &&
        pending_.key == Tk("MARR") &&
        (pending_.value == u"-Sambo" || pending_.value == u"-Utom \u00e4ktenskap" ||
         pending_.value == u"-F\u00f6re \u00e4ktenskapet")) {
        pending_.tag = QStringLiteral("EVEN");
        pending_.key = Tk("EVEN");
        pending_.value.remove(0, 1);
    }
    return key;
}

void GedcomReader::closePending()
{
    if (!pendingExists_)
        return;
    pendingExists_ = false;
    QString& value = pending_.value;
    if (load_.AnselInput)
        value = ConvertFromAnsel(value);
    // One pass finds both the doubled at signs and Legacy's font marker (whose fonts are
    // converted after the file): a search for the first of either, then a walk over the rest.
    const QStringView text = value;
    bool doubledAt = false;
    const qsizetype first =
        HoldsEither(text, u'@', u'\u00bb') ? IndexOfEither(text, u'@', u'\u00bb') : -1;
    for (qsizetype at = first < 0 ? text.size() : first; at < text.size(); ++at) {
        if (text[at] == u'@')
            doubledAt = doubledAt || (at + 1 < text.size() && text[at + 1] == u'@');
        else if (text[at] == u'\u00bb' && load_.ReadingGedcom)
            fontMarkerSeen_ = true;
    }
    if (doubledAt)
        value.replace(QStringLiteral("@@"), QStringLiteral("@"));
    if (load_.options.ATTR == 1 && pending_.key == Tk("_ATTR")) {
        pending_.tag = QStringLiteral("EVEN");
        pending_.key = Tk("EVEN");
    }
    parser_.TakeGEDLine(pending_.level, pending_.key, pending_.tag, value);
    if (load_.UnsupportedVersion && refusal_.isEmpty()) {
        const QString text = QString(24, u' ') + guiStr("This is a GEDCOM 6.0 file.") +
                             QStringLiteral("\r\n\r\nRootpress ") +
                             guiStr("supports the GEDCOM 5.5 standard.");
        fail(text, guiStr("Unsupported File Format"));
    }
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
        case 2: convention = QStringLiteral("Legacy"); break;
        case 3: convention = QStringLiteral("TMG"); break;
        case 4: convention = QStringLiteral("PAF"); break;
        default: break;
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
    std::future<AncestryLoopsFound> loops;
    if (load_.ReadingGedcom)
        loops = FindAncestryLoopsBeside(store_, MaxNamedLoops);
    InsertBackReferences(store_);
    if (loops.valid())
        reportAncestryLoops(loops.get());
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
        load_.notices << guiStr("@%1@ is recorded as their own ancestor: the child and partner "
                                "links of the families lead back to them.")
                             .arg(id);
    if (found.more)
        load_.notices << guiStr("More individuals are recorded as their own ancestors; only the "
                                "first %1 are named.")
                             .arg(MaxNamedLoops);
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
