#include "gedcom/writer/GedcomWriter.h"

#include "gedcom/charset/Ansel.h"
#include "gedcom/charset/AnselTable.h"
#include "platform/CodePage.h"

#include <QStringEncoder>
#include <QtEndian>

#include <algorithm>
#include <optional>

#include <vector>

namespace rw {

namespace {

constexpr int LongTextWindow = 100;
constexpr int LongTextWiden = 25;

struct CharSetName {
    ExportCharSet set;
    const char16_t* name;
};
constexpr CharSetName CharSetNames[] = {{ExportCharSet::Ascii, u"ASCII"},
                                        {ExportCharSet::Ansel, u"ANSEL"},
                                        {ExportCharSet::Ansi, u"ANSI"},
                                        {ExportCharSet::Utf8, u"UTF-8"},
                                        {ExportCharSet::Unicode, u"UNICODE"}};

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Calls f(part, index) for the parts of text between line breaks; CR LF, CR and LF each end a
// part, so a text ending in a break has an empty last part.
template <class F> void ForEachLine(QStringView text, F&& f)
{
    qsizetype start = 0;
    int index = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i]))
            continue;
        f(text.mid(start, i - start), index++);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    f(text.mid(start), index);
}

bool HasLineBreak(QStringView text)
{
    for (QChar c : text)
        if (IsLineBreak(c))
            return true;
    return false;
}

// A line may end before position i of value (0 < i < size) without cutting a character apart.
bool SafeCut(QStringView value, qsizetype i)
{
    const QChar next = value[i];
    if (next.isLowSurrogate() || next.isMark())
        return false;
    return !(next == u'@' && value[i - 1] == u'@');
}

// The places where a paragraph may be cut without parting a character, positions counted from
// 1 as the cutting rule is stated (a cut at a ends a piece before position a). A walk back to
// the last such place is short in prose; a long run of marks or of doubled "@" would make every
// piece walk it again, so a long paragraph looks the place up in a table made once.
class CutPlaces {
public:
    explicit CutPlaces(QStringView p) : p_(p)
    {
        if (p.size() <= TableFrom)
            return;
        last_.resize(size_t(p.size()) + 1);
        for (qsizetype i = 1; i <= p.size(); ++i)
            last_[size_t(i)] = safe(i) ? i : last_[size_t(i - 1)];
    }
    bool safe(qsizetype i) const { return i <= 1 || i > p_.size() || SafeCut(p_, i - 1); }
    // The last place in (floor, i] where a cut is safe, floor when there is none.
    qsizetype lastSafe(qsizetype i, qsizetype floor) const
    {
        if (!last_.empty())
            return std::max(last_[size_t(std::min(i, p_.size()))], floor);
        while (i > floor && !safe(i))
            --i;
        return std::max(i, floor);
    }

private:
    static constexpr qsizetype TableFrom = 4 * LongTextWindow;
    QStringView p_;
    std::vector<qsizetype> last_;
};

// The most characters of the set that one UTF-16 unit becomes, for the line limit. In ANSEL a
// unit is the bytes of its form: a letter with one mark two, with two marks three; one that ANSEL
// lacks is a "?". A value of units that cost the most at once fits without counting.
class UnitCost {
public:
    explicit UnitCost(ExportCharSet charSet)
        : ansel_(charSet == ExportCharSet::Ansel ? &LoadAnselTable() : nullptr)
    {
    }
    int operator()(QChar c) const
    {
        if (!ansel_ || c.unicode() < 0x80)
            return 1;
        return std::max(1, ansel_->form(c.unicode()).size());
    }
    int most() const { return ansel_ ? AnselForm::MaxBytes : 1; }

private:
    const AnselTable* ansel_;
};

// The decimal digits of a level (levels are small and never negative), as a view of digits.
QStringView LevelDigits(int level, char16_t (&digits)[12])
{
    int start = 12;
    unsigned v = level < 0 ? 0u : unsigned(level);
    do {
        digits[--start] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    return QStringView(digits + start, 12 - start);
}

QByteArray EncodeAscii(QStringView text, EncodeStats& stats)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out += char(c.unicode());
            continue;
        }
        if (c.isMark()) { // a mark after its letter: the letter stands for both
            ++stats.decomposed;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        QByteArray base;
        bool clean = !c.isSurrogate();
        if (clean) {
            for (QChar d : QString(c).normalized(QString::NormalizationForm_KD)) {
                if (d.unicode() < 0x80)
                    base += char(d.unicode());
                else if (!d.isMark())
                    clean = false;
            }
        }
        if (clean && !base.isEmpty()) {
            out += base;
            ++stats.decomposed;
        } else {
            out += '?';
            ++stats.replaced;
        }
    }
    return out;
}

QByteArray EncodeUtf16LE(QStringView text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), out.data());
    return out;
}

} // namespace

ExportCharSet ExportCharSetFromName(QStringView name)
{
    for (const auto& n : CharSetNames)
        if (name == QStringView(n.name))
            return n.set;
    return ExportCharSet::Unicode;
}

QString ExportCharSetName(ExportCharSet charSet)
{
    for (const auto& n : CharSetNames)
        if (n.set == charSet)
            return QString::fromUtf16(n.name);
    return QStringLiteral("UNICODE");
}

QString CheckFormats(QStringView value)
{
    QString out = value.toString();
    if (value.contains(u'@'))
        out.replace(u'@', QStringLiteral("@@"));
    return out;
}

std::vector<qsizetype> LongTextCuts(QStringView p)
{
    std::vector<qsizetype> cuts;
    const qsizetype len = p.size();
    const CutPlaces places(p);
    auto blank = [&](qsizetype i) { return i >= 1 && i <= len && p[i - 1] == u' '; };
    qsizetype start = 1;
    for (;;) {
        // The window from start widens in steps until it holds a blank: the first blank at or
        // after start says how many steps, and with no blank left the rest is one piece.
        const qsizetype firstBlank = p.indexOf(u' ', start - 1) + 1;
        if (firstBlank == 0)
            break;
        qsizetype off = start + LongTextWindow;
        if (firstBlank > off - 1)
            off += (firstBlank - off + LongTextWiden) / LongTextWiden * LongTextWiden;
        if (off > len)
            break;
        // The last safe place with no blank on either side, else the last safe place.
        qsizetype a = places.lastSafe(off, start);
        while (a > start && (blank(a) || blank(a - 1) || blank(a + 1)))
            a = places.lastSafe(a - 1, start);
        if (a <= start)
            a = places.lastSafe(off, start + 1);
        cuts.push_back(a - 1);
        start = a;
    }
    return cuts;
}

GedcomWriter::GedcomWriter(ExportCharSet charSet) : charSet_(charSet) {}

GedcomWriter::~GedcomWriter() = default;

// Appends the pieces: the room grows in large steps, so a line costs no size change of the text.
void GedcomWriter::append(std::initializer_list<QStringView> pieces)
{
    qsizetype size = 0;
    for (QStringView p : pieces)
        size += p.size();
    if (text_.size() < used_ + size)
        text_.resize(std::max<qsizetype>(2 * (used_ + size), 1 << 16));
    char16_t* to = reinterpret_cast<char16_t*>(text_.data()) + used_;
    // The pieces are a few characters each: a plain loop beats a call per piece.
    for (QStringView p : pieces)
        for (const char16_t *from = p.utf16(), *end = from + p.size(); from != end;)
            *to++ = *from++;
    used_ += size;
}

void GedcomWriter::WriteGEDCOMRecord(int level, QStringView tag, QStringView value)
{
    if (!HasLineBreak(value)) {
        emitValue(level, tag, value, false);
        return;
    }
    QStringView before;
    ForEachLine(value, [&](QStringView part, int index) {
        if (index == 0) {
            emitValue(level, tag, part, false);
        } else {
            noteLineBreak(before, part);
            emitValue(level + 1, u"CONT", part, true);
        }
        before = part;
    });
}

void GedcomWriter::noteLineBreak(QStringView before, QStringView after)
{
    if (!before.endsWith(u'>') || after.trimmed().isEmpty())
        return;
    if (gtLineEnds_++ == 0)
        firstGtLineEnd_ = before.toString();
}

void GedcomWriter::writeChecked(int level, QStringView tag, QStringView value)
{
    if (value.contains(u'@'))
        WriteGEDCOMRecord(level, tag, CheckFormats(value));
    else
        WriteGEDCOMRecord(level, tag, value);
}

void GedcomWriter::writePointer(int level, QStringView tag, QStringView id)
{
    rawBefore_.clear();
    lastLevel_ = level;
    char16_t digits[12];
    lastLineStart_ = used_;
    append({LevelDigits(level, digits), u" ", tag, u" @", id, u"@\r\n"});
    lastLineSize_ = used_ - 2 - lastLineStart_;
    ++lineCount_;
}

void GedcomWriter::writeRecordLine(QStringView id, QStringView recordTag)
{
    rawBefore_.clear();
    lastLevel_ = 0;
    lastLineStart_ = used_;
    append({u"0 @", id, u"@ ", recordTag, u"\r\n"});
    lastLineSize_ = used_ - 2 - lastLineStart_;
    ++lineCount_;
}

void GedcomWriter::writeLongText(int level, QStringView tag, QStringView text, LongTextForm form)
{
    if (text.isEmpty())
        return;
    struct Pending {
        int level;
        QStringView tag;
        QString value;
    };
    std::vector<Pending> pending;
    int currentLevel = level;
    QStringView currentTag = tag;

    QStringView before;
    ForEachLine(text, [&](QStringView p, int index) {
        if (index > 0)
            noteLineBreak(before, p);
        before = p;
        qsizetype from = 0;
        for (const qsizetype cut : LongTextCuts(p)) {
            pending.push_back({currentLevel, currentTag, CheckFormats(p.mid(from, cut - from))});
            currentLevel = level + 1;
            currentTag = u"CONC";
            from = cut;
        }
        pending.push_back({currentLevel, currentTag, CheckFormats(p.mid(from))});
        currentLevel = level + 1;
        currentTag = u"CONT";
    });

    if (form == LongTextForm::GtContinued) {
        for (size_t i = pending.size() - 1; i >= 1; --i) {
            if (pending[i].tag == u"CONC") {
                pending[i].tag = u"CONT";
                pending[i - 1].value += u'>';
            }
        }
    }
    for (const Pending& line : pending)
        emitValue(line.level, line.tag, line.value, line.level != level);
}

void GedcomWriter::emitValue(int level, QStringView tag, QStringView value, bool inContinuation)
{
    const int contLevel = inContinuation ? level : level + 1;
    int limit = valueLimit(level, tag);
    while (value.size() > limit / UnitCost(charSet_).most()) {
        const qsizetype cut = cutFor(value, limit);
        if (cut >= value.size())
            break;
        emitLine(level, tag, value.left(cut));
        value = value.mid(cut);
        level = contLevel;
        tag = u"CONC";
        limit = valueLimit(level, tag);
    }
    if (level == 0 && value.endsWith(u' ')) {
        // A reader trims a record line's value: its closing blanks go on with the last
        // character before them, on a CONC line of their own.
        const qsizetype cut = trailingBlanksCut(value);
        emitLine(level, tag, value.left(cut));
        value = value.mid(cut);
        level = contLevel;
        tag = u"CONC";
    }
    emitLine(level, tag, value);
}

// Where a value ending in blanks is cut so that the first piece does not end in one: inside its
// last word where there is one, else after the last character that is no blank, 0 when there is
// none; never inside a character.
qsizetype GedcomWriter::trailingBlanksCut(QStringView value)
{
    auto blank = [&](qsizetype i) { return value[i] == u' '; };
    qsizetype last = value.size();
    while (last > 0 && blank(last - 1))
        --last;
    for (qsizetype a = last - 1; a > 0 && !blank(a); --a)
        if (!blank(a - 1) && SafeCut(value, a))
            return a;
    for (qsizetype a = last - 1; a > 0; --a)
        if (!blank(a - 1) && SafeCut(value, a))
            return a;
    return 0;
}

int GedcomWriter::valueLimit(int level, QStringView tag) const
{
    const int prefix = (level >= 10 ? 2 : 1) + 1 + int(tag.size()) + 1;
    return std::max(1, std::min(MaxGedcomValue, MaxGedcomLine - prefix));
}

// The length of the first line of a value that does not fit in limit: as long as fits, ending
// where neither side is a blank when such a place lies in the second half.
qsizetype GedcomWriter::cutFor(QStringView value, int limit) const
{
    const UnitCost unitCost(charSet_);
    qsizetype fit = 0;
    for (int cost = 0; fit < value.size(); ++fit) {
        cost += unitCost(value[fit]);
        if (cost > limit)
            break;
    }
    if (fit >= value.size())
        return fit;
    auto blank = [&](qsizetype i) { return value[i] == u' '; };
    for (qsizetype a = fit; a > fit / 2; --a)
        if (!blank(a) && !blank(a - 1) && SafeCut(value, a))
            return a;
    qsizetype a = fit;
    while (a > fit / 2 && !SafeCut(value, a))
        --a;
    return SafeCut(value, a) ? a : fit;
}

void GedcomWriter::emitLine(int level, QStringView tag, QStringView value)
{
    rawBefore_.clear();
    lastLevel_ = level;
    char16_t digits[12];
    lastLineStart_ = used_;
    if (value.isEmpty())
        append({LevelDigits(level, digits), u" ", tag, u"\r\n"});
    else
        append({LevelDigits(level, digits), u" ", tag, u" ", value, u"\r\n"});
    lastLineSize_ = used_ - 2 - lastLineStart_;
    ++lineCount_;
}

void GedcomWriter::writeRawLine(QStringView line)
{
    // Kept lines go on in CONT lines of their own: "2 CONT" and a value.
    static constexpr QStringView Cont = u" CONT ";
    const qsizetype blank = line.indexOf(u' ');
    if (blank > 0 && line.mid(blank).startsWith(Cont))
        noteLineBreak(rawBefore_, line.mid(blank + Cont.size()));
    append({line, u"\r\n"});
    ++lineCount_;
    rawBefore_ = line.toString();
    bool isLevel = false;
    if (const int level = line.left(blank).toInt(&isLevel); isLevel)
        lastLevel_ = level;
}

QStringView GedcomWriter::lastLine() const
{
    return QStringView(text_).mid(lastLineStart_, lastLineSize_);
}

namespace {

// The value of a CONC line ("3 CONC value"), or nothing for another line.
std::optional<QStringView> ConcValue(QStringView line)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank <= 0 || line.mid(blank + 1, 4) != u"CONC")
        return std::nullopt;
    const QStringView rest = line.mid(blank + 5);
    if (rest.isEmpty())
        return rest;
    if (rest.front() != u' ')
        return std::nullopt;
    return rest.mid(1);
}

} // namespace

QString GedcomWriter::lastJoinedLine() const
{
    const QStringView text(text_.constData(), used_);
    qsizetype start = lastLineStart_;
    QStringView line = text.mid(start, lastLineSize_);
    QString tail;
    while (const std::optional<QStringView> value = ConcValue(line)) {
        if (start < 2)
            return lastLine().toString();
        tail.prepend(*value);
        const qsizetype end = start - 2; // the line before ends with its CR LF
        start = text.lastIndexOf(u'\n', end - 1) + 1;
        line = text.mid(start, end - start);
    }
    return line.toString() + tail;
}

QString GedcomWriter::takeText()
{
    text_.resize(used_);
    QString out = std::move(text_);
    text_ = QString();
    used_ = 0;
    lastLineStart_ = lastLineSize_ = 0;
    return out;
}

void GedcomWriter::encodePending(QByteArray& out, EncodeStats& stats, const CodePage& ansi)
{
    if (charSet_ == ExportCharSet::Utf8) {
        // Straight into the caller's buffer, which keeps its room from chunk to chunk.
        const QString replaced = AnselCarriersReplaced(pendingText());
        QStringEncoder utf8(QStringEncoder::Utf8);
        const qsizetype at = out.size();
        out.resize(at + utf8.requiredSpace(used_));
        char* end = utf8.appendToBuffer(out.data() + at,
                                        replaced.isNull() ? pendingText() : QStringView(replaced));
        out.resize(end - out.constData());
    } else {
        out += EncodeGedcomText(pendingText(), charSet_, ansi, stats);
    }
    used_ = 0;
    lastLineStart_ = lastLineSize_ = 0;
}

QByteArray ExportByteOrderMark(ExportCharSet charSet)
{
    switch (charSet) {
    case ExportCharSet::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case ExportCharSet::Unicode:
        return QByteArray("\xFF\xFE", 2);
    default:
        return {};
    }
}

QByteArray EncodeGedcomText(QStringView text, ExportCharSet charSet, const CodePage& ansi,
                            EncodeStats& stats)
{
    QString replaced;
    if (charSet != ExportCharSet::Ansel) {
        replaced = AnselCarriersReplaced(text);
        if (!replaced.isNull())
            text = replaced;
    }
    switch (charSet) {
    case ExportCharSet::Ascii:
        return EncodeAscii(text, stats);
    case ExportCharSet::Ansel: {
        AnselWriteStats ansel;
        QByteArray out = EncodeAnsel(text, &ansel);
        stats.replaced += ansel.replaced;
        stats.decomposed += ansel.decomposed;
        return out;
    }
    case ExportCharSet::Ansi: {
        const QString whole = text.toString();
        QByteArray out = ansi.fromUnicode(whole);
        stats.replaced += out.count('?') - whole.count(u'?');
        return out;
    }
    case ExportCharSet::Utf8:
        return text.toUtf8();
    case ExportCharSet::Unicode:
        return EncodeUtf16LE(text);
    }
    return {};
}

} // namespace rw
