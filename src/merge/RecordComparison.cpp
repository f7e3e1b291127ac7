#include "merge/RecordComparison.h"

#include "core/RunContext.h"
#include "merge/NameScore.h"
#include "store/RecordStore.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace rw {

MergeRenderer::MergeRenderer(RecordStore& store)
    : store_(store),
      render_(std::make_unique<RenderContext>(store, store.context().errorReporter()))
{
    render_->flags.mergeAnalysisMode = true;
}

MergeRenderer::~MergeRenderer() = default;

QString MergeRenderer::render(int slot, MergeKind kind, Row row)
{
    const int kept = store_.ActiveSlot();
    store_.setActiveSlot(slot);
    RenderContext& r = *render_;
    switch (kind) {
    case MergeKind::Indi:
        HoldINDIRec(r, 0, row, 0);
        break;
    case MergeKind::Fam:
        HoldFAMRec(r, 0, row, 0);
        break;
    case MergeKind::Note:
        HoldNOTERec(r, 0, row, 0);
        break;
    case MergeKind::Source:
        HoldSOURRec(r, 0, row, 0);
        break;
    case MergeKind::Repo:
        HoldREPORec(r, 0, row, 0);
        break;
    case MergeKind::Subm:
        HoldSUBMRec(r, 0, row, 0);
        break;
    }
    store_.setActiveSlot(kept);
    return r.buffers.element(HoldKind(int(kind)), 0);
}

int GetGedLevel(QStringView line)
{
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? -1 : line.left(blank).toInt();
}

namespace {

const QString CrLf = QStringLiteral("\r\n");

QStringView PrefixOf(QStringView line)
{
    const qsizetype blank = line.size() > 3 ? line.indexOf(u' ', 3) : -1;
    return blank < 0 ? line : line.left(blank);
}

QStringView TagOf(QStringView line)
{
    const QStringView prefix = PrefixOf(line);
    return prefix.right(4);
}

// A list of tags between blanks, asked whether it holds a tag as a search of its text answers (a
// part of a listed tag counts too): a tag without a blank by one look-up among the parts of the
// listed tags, made once.
class TagList {
public:
    explicit TagList(const char* list) : text_(QString::fromLatin1(list))
    {
        for (QStringView tag : QStringView(text_).split(u' ', Qt::SkipEmptyParts))
            for (qsizetype from = 0; from < tag.size(); ++from)
                for (qsizetype length = 1; from + length <= tag.size(); ++length)
                    parts_.insert(tag.mid(from, length));
    }
    bool holds(QStringView tag) const
    {
        if (tag.isEmpty())
            return false;
        return tag.contains(u' ') ? text_.contains(tag) : parts_.contains(tag);
    }

private:
    QString text_;
    QSet<QStringView> parts_; // of text_
};

const TagList EventTags(
    " ADOP BAPM BARM BASM BIRT BLES BURI CAST CENS CHR CHRA CONF CREM DEAT EDUC EMIG FCOM GRAD "
    "IMMI IDNO NATI NATU NCHI NMR OCCU ORDN PROB DSCR PROP RELI RESI RETI SSN TITL WILL BAPL CONL "
    "ENDL SLGC ANUL CENS DIV DIVF ENGA MARR MARB MARC MARL MARS SLGS EVEN ");
const TagList RepeatableTags(
    " ADOP BLES CENS EDUC EMIG GRAD IMMI IDNO NATI NATU OCCU DSCR PROP RELI RESI RETI SSN TITL "
    "WILL DIVF ENGA MARB MARC MARL MARS EVEN ");
const TagList ValuedTags(" CAST EDUC IDNO NATI NATU NCHI NMR OCCU DSCR PROP RESI SSN TITL ");

// The TITL and FILE of a media link, from the lines below it.
std::pair<QString, QString> MediaTitleFile(const QStringList& lines, qsizetype from)
{
    QString title, file;
    for (qsizetype k = from + 1; k < lines.size() && !lines[k].startsWith(u"1 "); ++k) {
        const QString& line = lines[k];
        if (line.startsWith(u"2 TITL ") && line.size() > 7)
            title = line.mid(7);
        else if (line.startsWith(u"2 FILE ") && line.size() > 7)
            file = line.mid(7);
        if (!title.isEmpty() && !file.isEmpty())
            break;
    }
    return {title, file};
}

// One bit per pair of lines: two records of 10,000 lines take 12 MB a table.
class Table {
public:
    Table(qsizetype rows, qsizetype columns)
        : columns_(columns + 1), cells_(size_t((rows + 1) * (columns + 1)), false)
    {
    }
    std::vector<bool>::reference operator()(qsizetype r, qsizetype c)
    {
        return cells_[size_t(r * columns_ + c)];
    }
    bool operator()(qsizetype r, qsizetype c) const { return cells_[size_t(r * columns_ + c)]; }

private:
    qsizetype columns_;
    std::vector<bool> cells_;
};

// Where a pair of offsets (a, b) from the current lines comes in the order the window searches
// visit pairs: first the square up to `square` row by row, then the new edge of each larger
// square, its last column top down and then its last row left to right. The order grows with a
// and with b, so the first pair of a row that can hit is the first to look at.
struct WindowPlace {
    qsizetype shell = 0, part = 0, index = 0;
    auto operator<=>(const WindowPlace&) const = default;
};

WindowPlace PlaceInWindow(qsizetype a, qsizetype b, qsizetype square)
{
    const qsizetype w = std::max(a, b);
    if (w <= square)
        return {0, a, b};
    if (b == w && a < w)
        return {w, 0, a};
    return {w, 1, b};
}

// The first line, from a point that only moves on, of a sorted list of candidates that passes a
// test which never changes its answer for a pair: each row keeps its place in its list.
class RowCursors {
public:
    explicit RowCursors(qsizetype rows) : lists_(size_t(rows + 1), nullptr), at_(lists_.size(), 0)
    {
    }
    void setList(qsizetype row, const std::vector<qint32>* list) { lists_[size_t(row)] = list; }
    // The first candidate of `row` in [from, end) that `passes`, -1 for none.
    template <typename Test>
    qsizetype first(qsizetype row, qsizetype from, qsizetype end, Test passes)
    {
        const std::vector<qint32>* list = lists_[size_t(row)];
        if (!list)
            return -1;
        size_t& at = at_[size_t(row)];
        while (at < list->size() && ((*list)[at] < from || !passes(row, (*list)[at])))
            ++at;
        return at < list->size() && (*list)[at] < end ? (*list)[at] : -1;
    }

private:
    std::vector<const std::vector<qint32>*> lists_;
    std::vector<size_t> at_;
};

// Rows left behind once they can no longer hold a hit: a jump to the next row that still may.
class LiveRows {
public:
    explicit LiveRows(qsizetype rows) : next_(size_t(rows + 2))
    {
        for (size_t r = 0; r < next_.size(); ++r)
            next_[r] = qsizetype(r);
    }
    qsizetype from(qsizetype row)
    {
        qsizetype live = row;
        while (next_[size_t(live)] != live)
            live = next_[size_t(live)];
        while (next_[size_t(row)] != live)
            row = std::exchange(next_[size_t(row)], live);
        return live;
    }
    void drop(qsizetype row) { next_[size_t(row)] = row + 1; }

private:
    std::vector<qsizetype> next_;
};

} // namespace

qint32 RecordComparison::eventYear(const QStringList& lines, qsizetype from) const
{
    for (qsizetype k = from; k < lines.size() && !lines[k].startsWith(u"1 "); ++k)
        if (lines[k].startsWith(u"2 DATE ") && lines[k].size() > 7)
            return DateYear(display_, lines[k].mid(7));
    return 0;
}

bool RecordComparison::SameGedData(const QString& mergeText, const QString& projectText) const
{
    const QStringList m = mergeText.split(CrLf);
    const QStringList p = projectText.split(CrLf);
    if (m.size() != p.size())
        return false;
    for (qsizetype k = 0; k < m.size(); ++k)
        if (!equivalence_.EquivMergeRecord(m[k], p[k]))
            return false;
    return true;
}

ComparedLines RecordComparison::CompareMergeGEDData(const QString& mergeText,
                                                    const QString& projectText, MergeKind kind,
                                                    AlignmentTables tables) const
{
    ComparedLines out;
    if (mergeText.isEmpty() || projectText.isEmpty()) {
        auto withoutLastBreak = [](const QString& text) {
            const qsizetype last = text.lastIndexOf(CrLf);
            return last < 0 ? text : text.left(last);
        };
        auto breaksOf = [](const QString& text) { return text.count(CrLf); };
        if (!mergeText.isEmpty())
            out.merge = withoutLastBreak(mergeText).split(CrLf);
        else if (!projectText.isEmpty())
            out.merge = QString(CrLf).repeated(breaksOf(projectText)).split(CrLf);
        if (!projectText.isEmpty())
            out.project = withoutLastBreak(projectText).split(CrLf);
        else if (!mergeText.isEmpty())
            out.project = QString(CrLf).repeated(breaksOf(mergeText)).split(CrLf);
        return out;
    }
    const QStringList m = mergeText.split(CrLf);
    const QStringList p = projectText.split(CrLf);
    const qsizetype Em = m.size() - 1, Ep = p.size() - 1;
    const bool exhaustive = tables == AlignmentTables::Exhaustive;
    // The tables of every pair tested: one bit per pair, the square of the lines. The lookup
    // tests a pair when the alignment asks for it instead.
    Table compat(exhaustive ? Em : 0, exhaustive ? Ep : 0),
        equiv(exhaustive ? Em : 0, exhaustive ? Ep : 0);
    const bool alias = equivalence_.aliasMode();
    // Equal texts, prefixes and level-and-tag keys of the lines of both sides share a number, so
    // that a pair compares two numbers.
    QHash<QStringView, qint32> numbers;
    auto numberOf = [&](QStringView key) {
        const auto it = numbers.constFind(key);
        if (it != numbers.constEnd())
            return *it;
        const qint32 number = qint32(numbers.size());
        numbers.insert(key, number);
        return number;
    };
    auto numberIfAny = [&](QStringView key) { return numbers.value(key, -1); };
    auto tagKey = [](QStringView line) {
        const LineTokens t = SplitLine(line);
        return line.left(t.level.size() + 1 + t.tag.size());
    };
    // How the lookup finds the project lines a merge line may be equivalent to.
    enum class EquivBy : char { Text, Tag, Any };
    struct Keys {
        qint32 text = -1, prefix = -1, tag = -1;
        EquivBy by = EquivBy::Text;
    };
    std::vector<Keys> keysP(size_t(Ep + 1)), keysM(size_t(Em + 1));
    for (qsizetype l = 0; l <= Ep; ++l) {
        Keys& key = keysP[size_t(l)];
        key.text = numberOf(p[l]);
        key.prefix = numberOf(PrefixOf(p[l]));
        key.tag = numberOf(tagKey(p[l]));
    }
    for (qsizetype k = 0; k <= Em; ++k) {
        Keys& key = keysM[size_t(k)];
        const QString& line = m[k];
        key.text = numberIfAny(line);
        key.prefix = numberIfAny(PrefixOf(line));
        key.tag = numberIfAny(tagKey(line));
        if (line.contains(u'@') && !line.contains(u"@@")) {
            const LineTokens t = SplitLine(line);
            key.by = t.level == u"0" || t.tag.isEmpty() ? EquivBy::Any : EquivBy::Tag;
        }
    }
    auto sameText = [&](qsizetype k, qsizetype l) {
        return keysM[size_t(k)].text >= 0 && keysM[size_t(k)].text == keysP[size_t(l)].text;
    };
    auto samePrefix = [&](qsizetype k, qsizetype l) {
        return keysM[size_t(k)].prefix >= 0 && keysM[size_t(k)].prefix == keysP[size_t(l)].prefix;
    };
    // What the tests below read of each merge line, found once per line.
    struct Facts {
        QStringView tag;
        bool level1 = false, event = false, repeatable = false, valued = false;
        bool at = false, doubled = false, noteNext = false;
    };
    std::vector<Facts> facts(size_t(Em + 1));
    for (qsizetype k = 1; k <= Em; ++k) {
        Facts& f = facts[size_t(k)];
        f.tag = TagOf(m[k]);
        f.level1 = m[k].startsWith(u"1 ");
        f.event = EventTags.holds(f.tag);
        f.repeatable = RepeatableTags.holds(f.tag);
        f.valued = ValuedTags.holds(f.tag);
        f.at = m[k].contains(u'@');
        f.doubled = m[k].contains(u"@@");
    }
    auto continued = [](QStringView tag) { return tag == u"CONC" || tag == u"CONT"; };
    std::vector<char> projectContinued(size_t(Ep + 2), 0), mergeContinued(size_t(Em + 2), 0);
    for (qsizetype l = 1; l < Ep; ++l)
        projectContinued[size_t(l)] = continued(TagOf(p[l + 1]));
    for (qsizetype k = 1; k < Em; ++k)
        mergeContinued[size_t(k)] = continued(TagOf(m[k + 1]));
    // The years of the events below each line, and the title and file of each media link, read
    // once per line.
    std::vector<std::optional<qint32>> yearM(size_t(Em + 2)), yearP(size_t(Ep + 2));
    auto yearBelow = [&](const QStringList& lines, std::vector<std::optional<qint32>>& cache,
                         qsizetype from) {
        std::optional<qint32>& year = cache[size_t(from)];
        if (!year)
            year = eventYear(lines, from);
        return *year;
    };
    auto yearsOf = [&](qsizetype k, qsizetype l) {
        if (!facts[size_t(k)].repeatable)
            return std::pair<qint32, qint32>{0, 0};
        return std::pair<qint32, qint32>{yearBelow(m, yearM, k + 1), yearBelow(p, yearP, l + 1)};
    };
    using TitleFile = std::pair<QString, QString>;
    std::vector<std::optional<TitleFile>> mediaM(size_t(Em + 1)), mediaP(size_t(Ep + 1));
    auto mediaOf = [](const QStringList& lines, std::vector<std::optional<TitleFile>>& cache,
                      qsizetype at) -> const TitleFile& {
        std::optional<TitleFile>& media = cache[size_t(at)];
        if (!media)
            media = MediaTitleFile(lines, at);
        return *media;
    };
    auto compatible = [&](qsizetype k, qsizetype l) {
        const Facts& f = facts[size_t(k)];
        const QStringView tag = f.tag;
        bool c = false;
        if (f.at && !f.doubled) {
            c = tag == u"HUSB" || tag == u"WIFE" || tag == u"REPO" ||
                (tag == u"NAME" && kind == MergeKind::Subm) || (alias && sameText(k, l));
        } else if (f.doubled) {
            c = true;
        } else if (f.level1 && f.event) {
            const auto [a, b] = yearsOf(k, l);
            if (a == b)
                c = f.valued ? sameText(k, l) : true;
        } else if (tag != u"OBJE") {
            c = true;
        } else {
            const auto& [ta, fa] = mediaOf(m, mediaM, k);
            const auto& [tb, fb] = mediaOf(p, mediaP, l);
            const bool titles = ta == tb || ta.isEmpty() || tb.isEmpty();
            const bool files = fa == fb || fa.isEmpty() || fb.isEmpty();
            c = titles || files;
        }
        if (tag == u"NOTE" && (mergeContinued[size_t(k)] || projectContinued[size_t(l)]))
            c = false;
        return c;
    };
    auto looselyCompatible = [&](qsizetype k, qsizetype l) {
        const Facts& f = facts[size_t(k)];
        if (!f.level1 || !f.event)
            return false;
        const auto [a, b] = yearsOf(k, l);
        return (a == b || a == 0 || b == 0) && (f.valued ? sameText(k, l) : true);
    };
    // Two lines of the same prefix are compatible as the tests above say.
    auto compatibleOnce = [&](qsizetype k, qsizetype l) {
        return k >= 1 && l >= 1 && samePrefix(k, l) &&
               (compatible(k, l) || looselyCompatible(k, l));
    };
    auto isCompat = [&](qsizetype k, qsizetype l) {
        return exhaustive ? bool(compat(k, l)) : compatibleOnce(k, l);
    };
    // A pointer line's equivalence depends on the two texts alone: found once per pair of texts.
    QHash<qint64, bool> pointerEquiv;
    auto equivalentTexts = [&](qsizetype k, qsizetype l) {
        if (keysM[size_t(k)].by == EquivBy::Text)
            return equivalence_.EquivMergeRecord(m[k], p[l]);
        const qint64 key = qint64(k) << 32 | quint32(keysP[size_t(l)].text);
        const auto it = pointerEquiv.constFind(key);
        if (it != pointerEquiv.constEnd())
            return *it;
        return *pointerEquiv.insert(key, equivalence_.EquivMergeRecord(m[k], p[l]));
    };
    auto equivalent = [&](qsizetype k, qsizetype l) {
        bool e = equivalentTexts(k, l);
        const Facts& f = facts[size_t(k)];
        if (e && (f.tag == u"OBJE" || f.event))
            e = l >= 1 && isCompat(k, l);
        return e;
    };
    // Only equal lines are equivalent unless they hold pointers, and pointer lines only at the
    // same level and tag.
    auto isEquiv = [&](qsizetype k, qsizetype l) {
        if (exhaustive)
            return bool(equiv(k, l));
        if (k < 1)
            return false;
        const Keys& key = keysM[size_t(k)];
        const bool candidate =
            key.by == EquivBy::Any ||
            (key.by == EquivBy::Text ? sameText(k, l)
                                     : key.tag >= 0 && key.tag == keysP[size_t(l)].tag);
        return candidate && equivalent(k, l);
    };
    if (exhaustive) {
        for (qsizetype k = 1; k <= Em; ++k)
            for (qsizetype l = 1; l <= Ep; ++l)
                if (PrefixOf(m[k]) == PrefixOf(p[l]))
                    compat(k, l) = compatible(k, l);
        for (qsizetype k = 1; k <= Em; ++k)
            for (qsizetype l = 1; l <= Ep; ++l)
                if (!compat(k, l) && PrefixOf(m[k]) == PrefixOf(p[l]) && looselyCompatible(k, l))
                    compat(k, l) = true;
        for (qsizetype k = 1; k <= Em; ++k)
            for (qsizetype l = 0; l <= Ep; ++l)
                equiv(k, l) = equivalent(k, l);
    }

    auto emit = [&](const QString& a, const QString& b) {
        out.merge << a;
        out.project << b;
    };
    emit(m[0], p[0]);
    qsizetype i = 1, j = 1;
    // Whether the pair at offsets (a, b) from (i, j) ends the search for an equivalent line, and
    // where the alignment goes on then.
    using Pair = std::pair<qsizetype, qsizetype>;
    auto equivalentAt = [&](qsizetype a, qsizetype b) -> std::optional<Pair> {
        const qsizetype i2 = std::min(i + a, Em), j2 = std::min(j + b, Ep);
        if (i2 == Em && j2 == Ep)
            return Pair{i, Ep};
        if (isEquiv(i2, j))
            return Pair{i2, j};
        if (isEquiv(i, j2))
            return Pair{i, j2};
        if (isEquiv(i2, j2) && i + a <= Em)
            return Pair{i2, j};
        return std::nullopt;
    };
    // The same for a compatible line: 1 a result, 0 go on with the next b, -1 leave this a.
    auto compatibleAt = [&](qsizetype a, qsizetype b, Pair& hit) {
        const qsizetype i2 = std::min(i + a, Em), j2 = std::min(j + b, Ep);
        if (i2 == Em && j2 == Ep) {
            hit = {i, Ep};
            return 1;
        }
        if (i2 == Em) {
            hit = {Em, j};
            return 1;
        }
        if (j2 == Ep)
            return -1;
        if (isCompat(i2, j))
            hit = {i2, j};
        else if (isCompat(i, j2))
            hit = {i, j2};
        else if (isCompat(i2, j2))
            hit = {i2, j};
        else
            return 0;
        return 1;
    };
    // The window searches pair by pair, the reference: the first (a, b) in the order a outer, b
    // inner within a square window that grows from `first`; a window is searched again from
    // (0, 0), so only pairs on its new edge can be hits.
    auto walkEquivalent = [&]() -> Pair {
        const qsizetype first = Em > Ep ? i : j;
        for (qsizetype a = 0; a <= first; ++a)
            for (qsizetype b = 0; b <= first; ++b)
                if (auto hit = equivalentAt(a, b))
                    return *hit;
        for (qsizetype W = first + 1;; ++W) {
            for (qsizetype a = 0; a < W; ++a)
                if (auto hit = equivalentAt(a, W))
                    return *hit;
            for (qsizetype b = 0; b <= W; ++b)
                if (auto hit = equivalentAt(W, b))
                    return *hit;
        }
    };
    auto walkCompatible = [&]() -> Pair {
        Pair hit;
        for (qsizetype W = 1;; ++W) {
            for (qsizetype a = 0; a <= W; ++a) {
                // Pairs inside the last window were searched already.
                for (qsizetype b = a < W && W > 1 ? W : 0; b <= W; ++b) {
                    const int r = compatibleAt(a, b, hit);
                    if (r == 1)
                        return hit;
                    if (r == -1)
                        break;
                }
            }
        }
    };

    // The same searches by look-up. A pair (a, b) hits when the line i + a and the line j + b
    // pair (or the row or the column of one that does, or the end); the first pair of a row that
    // can hit is its first line that pairs, so the first hit of the whole window is the earliest
    // of the end and of each row's first pairing line, and rows are looked at only while they
    // can still come earlier. Every line keeps the sorted lines of the other side that may pair
    // with it, and a pair is tested only as the search reaches it.
    RowCursors equivRows(exhaustive ? 0 : Em), compatRows(exhaustive ? 0 : Em);
    LiveRows equivLive(exhaustive ? 0 : Em), compatLive(exhaustive ? 0 : Em);
    using Lines = std::vector<qint32>;
    QHash<qint32, Lines> projectByText, projectByTag, projectByPrefix;
    QHash<qint64, Lines> projectByRecord; // pointer lines by tag key and the record named
    Lines projectLines;
    auto pointerOf = [](QStringView line) -> std::optional<std::pair<MergeKind, QStringView>> {
        const LineTokens t = SplitLine(line);
        if (const std::optional<MergeKind> kind = PointerTagKind(t.tag))
            return std::pair{*kind, t.rest};
        return std::nullopt;
    };
    // The record a pointer names, -1 for none: the project row (read through the matches for an
    // incoming pointer), or in alias mode the number of the identifier as it stands.
    auto namedInProject = [&](MergeKind kind, QStringView id) -> qint32 {
        if (alias)
            return numberOf(id);
        const Row row = equivalence_.ProjectRecord(kind, id);
        return row > 0 ? row : -1;
    };
    auto namedByIncoming = [&](MergeKind kind, QStringView id) -> qint32 {
        if (alias)
            return numberIfAny(id);
        const Row row = equivalence_.MatchedProjectRecord(kind, id);
        return row > 0 ? row : -1;
    };
    auto recordKey = [](qint32 tag, qint32 named) { return qint64(tag) << 32 | quint32(named); };
    if (!exhaustive) {
        for (qsizetype l = 1; l <= Ep; ++l) {
            const Keys& key = keysP[size_t(l)];
            projectLines.push_back(qint32(l));
            projectByText[key.text].push_back(qint32(l));
            projectByTag[key.tag].push_back(qint32(l));
            projectByPrefix[key.prefix].push_back(qint32(l));
            if (const auto pointer = pointerOf(p[l]))
                if (const qint32 named = namedInProject(pointer->first, pointer->second);
                    named >= 0)
                    projectByRecord[recordKey(key.tag, named)].push_back(qint32(l));
        }
        auto listOf = [](const QHash<qint32, Lines>& lists, qint32 key) -> const Lines* {
            const auto it = lists.constFind(key);
            return it == lists.constEnd() ? nullptr : &*it;
        };
        for (qsizetype k = 1; k <= Em; ++k) {
            const Keys& key = keysM[size_t(k)];
            const Facts& f = facts[size_t(k)];
            const Lines* equivalents = nullptr;
            if (key.by == EquivBy::Any) {
                equivalents = &projectLines;
            } else if (key.by == EquivBy::Text) {
                equivalents = listOf(projectByText, key.text);
            } else if (key.tag >= 0) {
                const LineTokens t = SplitLine(m[k]);
                const std::optional<MergeKind> pointerKind = PointerTagKind(t.tag);
                if (!pointerKind || !IsPointerValue(t.rest)) {
                    equivalents = listOf(projectByTag, key.tag);
                } else if (const qint32 named = namedByIncoming(*pointerKind, t.rest); named >= 0) {
                    const auto it = projectByRecord.constFind(recordKey(key.tag, named));
                    equivalents = it == projectByRecord.constEnd() ? nullptr : &*it;
                }
            }
            equivRows.setList(k, equivalents);
            // A pointer line under another tag than these is compatible with nothing but its
            // own text, and that only in alias mode.
            const bool pointerOnly = f.at && !f.doubled && !(f.level1 && f.event) &&
                                     f.tag != u"HUSB" && f.tag != u"WIFE" && f.tag != u"REPO" &&
                                     !(f.tag == u"NAME" && kind == MergeKind::Subm);
            if (!pointerOnly)
                compatRows.setList(k, listOf(projectByPrefix, key.prefix));
            else if (alias)
                compatRows.setList(k, listOf(projectByText, key.text));
        }
    }
    // The first hit of a window of rows [i, lastRow] whose rows hit at their line `firstOf`
    // returns, or at `end` when none comes earlier.
    auto firstHit = [&](qsizetype square, Pair end, qsizetype lastRow, LiveRows& live,
                        auto firstOf) {
        Pair best = end;
        WindowPlace bestPlace = PlaceInWindow(end.first, end.second, square);
        for (qsizetype k = live.from(i); k <= lastRow; k = live.from(k + 1)) {
            const qsizetype a = k - i;
            if (!(PlaceInWindow(a, 0, square) < bestPlace))
                break;
            const qsizetype l = firstOf(k);
            if (l < 0) {
                live.drop(k); // i and j only grow: a row without a line left stays without
                continue;
            }
            if (const WindowPlace place = PlaceInWindow(a, l - j, square); place < bestPlace) {
                best = {a, l - j};
                bestPlace = place;
            }
        }
        return best;
    };
    auto searchEquivalent = [&]() -> Pair {
        if (exhaustive)
            return walkEquivalent();
        const auto [a, b] =
            firstHit(Em > Ep ? i : j, {Em - i, Ep - j}, Em, equivLive,
                     [&](qsizetype k) { return equivRows.first(k, j, Ep + 1, isEquiv); });
        if (const auto hit = equivalentAt(a, b))
            return *hit;
        Q_ASSERT(false);
        return walkEquivalent();
    };
    auto searchCompatible = [&]() -> Pair {
        if (exhaustive)
            return walkCompatible();
        const auto [a, b] = firstHit(1, {Em - i, 0}, Em - 1, compatLive, [&](qsizetype k) {
            return compatRows.first(k, j, Ep, isCompat);
        });
        Pair hit;
        if (compatibleAt(a, b, hit) == 1)
            return hit;
        Q_ASSERT(false);
        return walkCompatible();
    };
    for (;;) {
        if (i >= Em) {
            for (qsizetype r = j; r < Ep; ++r)
                out.project << p[r];
            break;
        }
        if (j >= Ep) {
            for (qsizetype r = i; r < Em; ++r)
                out.merge << m[r];
            break;
        }
        for (int a = GetGedLevel(m[i]), b = GetGedLevel(p[j]); a != b && a != -1 && b != -1;
             a = GetGedLevel(m[i]), b = GetGedLevel(p[j])) {
            if (a > b)
                emit(m[i++], QString());
            else
                emit(QString(), p[j++]);
        }
        if (isEquiv(i, j) || isCompat(i, j)) {
            emit(m[i++], p[j++]);
            continue;
        }
        const auto eq = searchEquivalent();
        const auto co = searchCompatible();
        const auto [ni, nj] = eq.first < co.first ? eq : co;
        for (; i < ni; ++i)
            emit(m[i], QString());
        for (; j < nj; ++j)
            emit(QString(), p[j]);
    }
    return out;
}

} // namespace rw
