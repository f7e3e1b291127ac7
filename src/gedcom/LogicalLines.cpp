#include "gedcom/LogicalLines_p.h"

#include "gedcom/ParserText_p.h"
#include "gedcom/charset/Ansel.h"

namespace rw {

namespace {

bool holdsMoreThanBlanks(QStringView s)
{
    return !Trimmed(s).isEmpty();
}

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

LineRules LineRulesOf(const GedcomLoad& load)
{
    return LineRules{load.options, load.SourceProgramCode, load.AnselInput, load.ReadingGedcom};
}

QString ApplyHebrewSunset(const QString& date, const QString& flag)
{
    if (flag == u"N")
        return date;
    QString out = date;
    out.replace(QStringLiteral("@#DHEBREW@"), QStringLiteral("@#DHEBREW/") + flag + u'@');
    return out;
}

bool MayStartHeader(const LogicalLine& line)
{
    static constexpr QStringView Head = u"HEAD";
    return line.level == 0 &&
           (line.tag.contains(Head) || line.value.contains(Head) || line.value.contains(u"</"));
}

LogicalLineBuilder::LogicalLineBuilder(LineRules rules) : rules_(std::move(rules))
{
    // Every load with a list applies it, whatever the file's encoding.
    const QString list = rules_.options.IGNT.trimmed();
    if (!list.isEmpty())
        ignoredTags_ = u' ' + list + u' ';
}

LineStep LogicalLineBuilder::take(QStringView raw)
{
    ++taken_;
    const QStringView line = TrimmedStart(raw);
    if (line.isEmpty())
        return LineStep::Within;
    const SplitLine split = SplitGedcomLine(line);
    const int level = split.levelNumber;
    if (first_) {
        // A GEDCOM file begins with its header; anything else is not one.
        if (level != 0)
            return LineStep::NotGedcom;
        first_ = false;
    }
    if (ignoringBelow_ >= 0) {
        if (level < 0 || level > ignoringBelow_)
            return LineStep::Within;
        ignoringBelow_ = -1;
    }
    if (level < 0) {
        continueValue(split.level, split.tag, split.value);
        return LineStep::Within;
    }
    // The tag stays in registers: a copy taken by reference would be read back from the stack
    // right after its halves were written there, which stalls.
    const char16_t* renamed = nullptr;
    const TagKey key =
        mayAdaptLine() ? adaptLine(split.tag, split.key, split.value, renamed) : split.key;
    const QStringView tag = renamed ? QStringView(renamed) : split.tag;
    if (!ignoredTags_.isEmpty() && listHoldsWord(ignoredTags_, tag)) {
        ignoringBelow_ = level;
        return LineStep::Within;
    }
    if (key == Tk("CONT")) {
        AppendText(pending_.value, u"\r\n");
        AppendText(pending_.value, split.value);
        return LineStep::Within;
    }
    if (key == Tk("CONC")) {
        if (rules_.options.SPCO == 1 && !split.value.isEmpty() && pending_.key != Tk("BLOB"))
            AppendText(pending_.value, u" ");
        AppendText(pending_.value, split.value);
        return LineStep::Within;
    }
    if (key == Tk("_AFTSUN")) {
        QString flag = split.value.toString().toUpper();
        flag.remove(u' ');
        keepOpening();
        pending_.value = ApplyHebrewSunset(pending_.value, flag);
        return LineStep::Within;
    }
    opening_ = Opening{level, key, tag, split.value};
    openingTaken_ = taken_;
    if (!pendingExists_) {
        open();
        return LineStep::Within;
    }
    complete();
    return LineStep::Closes;
}

void LogicalLineBuilder::open()
{
    pendingTaken_ = openingTaken_;
    pending_.level = opening_.level;
    pending_.key = opening_.key;
    AssignText(pending_.tag, opening_.tag);
    AssignText(pending_.value, opening_.value);
    opened_.valueSize = opening_.value.size();
    opened_.saved = false;
    pendingExists_ = true;
}

void LogicalLineBuilder::keepOpening()
{
    if (opened_.saved)
        return;
    AssignText(opened_.tag, pending_.tag);
    AssignText(opened_.value, QStringView(pending_.value).first(opened_.valueSize));
    opened_.saved = true;
}

bool LogicalLineBuilder::closeLast()
{
    if (!pendingExists_)
        return false;
    opening_ = Opening{};
    complete();
    return true;
}

void LogicalLineBuilder::renewBuffers()
{
    for (QString* text : {&pending_.tag, &pending_.value}) {
        QString fresh;
        fresh.reserve(qMax<qsizetype>(text->capacity(), 64));
        fresh.append(*text);
        text->swap(fresh);
    }
}

// A line without a level: text that belongs to the value before it.
void LogicalLineBuilder::continueValue(QStringView levelText, QStringView tag, QStringView value)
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

// False when adaptLine leaves every line as it is: no option that rewrites lines, no program
// whose lines are rewritten, no embedded object open. Most loads, so the call is saved.
inline bool LogicalLineBuilder::mayAdaptLine() const
{
    const ImportOptions& options = rules_.options;
    const qint16 program = rules_.program;
    return pending_.key == Tk("BLOB") || options.UNWC == 1 || options.SUNC == 1 ||
           !options.PSNT.isEmpty() || program == ProgramFTM || program == ProgramReunion ||
           program == ProgramDisgen;
}

// The lines of a preserved group written back by this program (a NOTE "RTWV_PRESERVED_TAG
// [program]" or a note record "@RTWV_UNK_TAG_n@") travel on CONT lines that must stay lines:
// the import option that joins every continuation line leaves them alone.
bool LogicalLineBuilder::inPreservedGroup() const
{
    static constexpr QStringView NoteMark = u"RTWV_PRESERVED_TAG";
    static constexpr QStringView RecordMark = u"RTWV_UNK_TAG";
    return pending_.value.startsWith(NoteMark) ||
           (pending_.level == 0 && pending_.tag.contains(RecordMark));
}

// The tag rewrites that import options and the writing program ask for, given the tag and its
// key; the key of the tag they leave (renamed then points to the new tag's text).
TagKey LogicalLineBuilder::adaptLine(QStringView tag, TagKey key, QStringView value,
                                     const char16_t*& renamed)
{
    const ImportOptions& options = rules_.options;
    auto become = [&](const char16_t* newTag, TagKey newKey) {
        tag = QStringView(newTag);
        renamed = newTag;
        key = newKey;
    };
    if (pending_.key == Tk("BLOB")) {
        if (key == Tk("CONT"))
            become(u"CONC", Tk("CONC")); // embedded object text is joined without breaks
    } else if ((options.UNWC == 1 || options.SUNC == 1) && key == Tk("CONT")) {
        // A group's lines stay lines, but one that its writer continued in the form of ">"
        // (a long one) is joined again.
        if (options.UNWC == 1 && holdsMoreThanBlanks(value) && !inPreservedGroup()) {
            pending_.value.append(u' ');
            become(u"CONC", Tk("CONC"));
        } else if (options.SUNC == 1 && holdsMoreThanBlanks(value) &&
                   pending_.value.endsWith(u'>')) {
            keepOpening();
            pending_.value.chop(1);
            become(u"CONC", Tk("CONC"));
        }
    }
    if (pending_.key != Tk("BLOB")) {
        if (!options.PSNT.isEmpty() && listHoldsWord(options.PSNT, tag))
            become(u"NOTE", Tk("NOTE"));
        if (key == Tk("ALIA") && rules_.program == ProgramFTM)
            become(u"NAME", Tk("NAME"));
    }
    if (rules_.program == ProgramReunion) {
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
    if (rules_.program == ProgramDisgen && key == Tk("TYPE") && pending_.key == Tk("MARR") &&
        (pending_.value == u"-Sambo" || pending_.value == u"-Utom \u00e4ktenskap" ||
         pending_.value == u"-F\u00f6re \u00e4ktenskapet")) {
        keepOpening();
        pending_.tag = QStringLiteral("EVEN");
        pending_.key = Tk("EVEN");
        pending_.value.remove(0, 1);
    }
    return key;
}

// The pending line made ready for the parser: its value converted from ANSEL and freed of stray
// control characters, its doubled at signs made single, an _ATTR line read as EVEN where the
// options ask.
void LogicalLineBuilder::complete()
{
    pendingExists_ = false;
    QString& value = pending_.value;
    if (rules_.ansel) {
        keepOpening();
        value = ConvertFromAnsel(value);
    }
    if (HoldsStrayControl(value)) {
        keepOpening();
        RemoveStrayControls(value);
    }
    // One pass finds both the doubled at signs and Legacy's font marker: a search for the first
    // of either, then a walk over the rest.
    const QStringView text = value;
    bool doubledAt = false;
    const qsizetype first =
        HoldsEither(text, u'@', u'\u00bb') ? IndexOfEither(text, u'@', u'\u00bb') : -1;
    for (qsizetype at = first < 0 ? text.size() : first; at < text.size(); ++at) {
        if (text[at] == u'@')
            doubledAt = doubledAt || (at + 1 < text.size() && text[at + 1] == u'@');
        else if (text[at] == u'\u00bb' && rules_.fontMarkers)
            fontMarkerSeen_ = true;
    }
    if (doubledAt) {
        keepOpening();
        value.replace(QStringLiteral("@@"), QStringLiteral("@"));
    }
    if (rules_.options.ATTR == 1 && pending_.key == Tk("_ATTR")) {
        keepOpening();
        pending_.tag = QStringLiteral("EVEN");
        pending_.key = Tk("EVEN");
    }
}

} // namespace rw
