/*
 * Lines up two GEDCOM texts as paired lines, colours and edits those pairs, and turns them back
 * into one record. The constructor runs compare, which aligns the texts, and prepare, which fills
 * lines_ with indented text and links; the buttons, colours and actions then work on lines_. The
 * actions number rows by a fresh ShownLines result, so a row number held from before an action may
 * be stale after it. Deleting and taking over change lines_ in place, while a move writes the
 * lines out as text and aligns them anew. StorePairOutcome needs no comparison object and writes
 * only to the match tables.
 */
#include "merge/PairComparison.h"

#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "merge/Equivalence.h"
#include "merge/RecordComparison.h"
#include "merge/SlotRecords.h"
#include "merge/SlotScope.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Returns a view into the caller's text, so that text must outlive the result. Only the blank
// character is skipped, not tabs.
QStringView WithoutLeadingBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

// Two levels deep gives ten blanks. A line without a readable level stays as it is, and because
// LineLevel skips leading blanks, the indented text still yields the same level later.
QString Indented(const QString& line)
{
    const int level = LineLevel(line);
    return level > 0 ? QString(5 * level, u' ') + line : line;
}

void AppendLine(QString& text, QStringView line)
{
    text += line;
    text += CrLf;
}

// A side holding nothing but blanks counts as empty here, whereas ShownLines and colours test for
// a text of length 0.
bool IsEmptySide(const QString& text)
{
    return WithoutLeadingBlanks(text).isEmpty();
}

} // namespace

int LineLevel(QStringView text)
{
    const QStringView line = WithoutLeadingBlanks(text);
    const qsizetype blank = line.indexOf(u' ');
    // An empty line and a line of a single word both end here, so "1" alone has no level while "1
    // BIRT" has level 1.
    if (blank < 1)
        return -1;
    bool ok = false;
    const int level = line.left(blank).toInt(&ok);
    return ok && level >= 0 ? level : -1;
}

std::vector<qsizetype> ShownLines(const std::vector<CompareLine>& lines, bool differencesOnly)
{
    std::vector<qsizetype> shown;
    const qsizetype n = qsizetype(lines.size());
    auto levelOf = [&](qsizetype k, bool merge) {
        return LineLevel(merge ? lines[size_t(k)].MergeText : lines[size_t(k)].ProjectText);
    };
    // The nearest level-1 line above k on one side, 0 for none.
    auto parentOf = [&](qsizetype k, bool merge) -> qsizetype {
        // Stops above index 0, which leaves 0 free to mean that no level-1 line was found.
        for (qsizetype i = k - 1; i >= 1; --i)
            if (levelOf(i, merge) == 1)
                return i;
        return 0;
    };
    qsizetype back = 0; // where the walk goes on after a context line (0: not in a jump)
    qsizetype lastMerge = 0, lastProject = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const CompareLine& line = lines[size_t(k)];
        if (line.MergeText.isEmpty() && line.ProjectText.isEmpty())
            continue;
        if (differencesOnly && line.MergeText == line.ProjectText)
            continue;
        // A deeper line sends the walk back to its level-1 line unless that was the last one shown
        // on its side; the project side is tried only if the merge side made no jump. With an
        // equal "1 BIRT" at index 1 and a differing "2 DATE" at index 2, k goes from 2 to 1 and
        // back becomes 2, so 1 and then 2 are pushed.
        if (differencesOnly && back == 0) {
            const qsizetype start = k;
            if (levelOf(k, true) > 1)
                if (const qsizetype i = parentOf(k, true); i > 0 && i != lastMerge) {
                    back = start;
                    k = i;
                }
            if (back == 0 && levelOf(k, false) > 1)
                if (const qsizetype i = parentOf(k, false); i > 0 && i != lastProject) {
                    back = start;
                    k = i;
                }
        }
        // While back is set no other jump can begin, which keeps the walk moving forward to the
        // line that caused the jump. That line is sure to be reached here, as it has already
        // passed the two tests above.
        if (k == back)
            back = 0;
        if (levelOf(k, true) == 1)
            lastMerge = k;
        if (levelOf(k, false) == 1)
            lastProject = k;
        shown.push_back(k);
    }
    return shown;
}

ColourValue CellColourValue(CellColour colour, const ColourScheme& scheme)
{
    switch (colour) {
    case CellColour::None:
    case CellColour::White:
        return 0xFFFFFF;
    case CellColour::Green:
        return scheme.GridGreenColor;
    case CellColour::Red:
        return scheme.GridRedColor;
    case CellColour::Cyan:
        return scheme.GridCyanColor;
    }
    return 0xFFFFFF;
}

// The merge colour is tested first, so its red or cyan decides whatever the project cell holds. A
// differing line outside alias mode is green beside red and gets the blend of both; in alias mode
// it is red beside green and takes the red branch. The last line serves rows with no cell colour,
// that is, equal lines.
ColourValue SelectionColour(LineColours row, bool severalSelected, const ColourScheme& scheme)
{
    constexpr ColourValue White = 0xFFFFFF, Black = 0, LightYellow = 0xC0FFFF;
    if (severalSelected)
        return LightYellow;
    const ColourValue green = scheme.GridGreenColor, red = scheme.GridRedColor,
                      cyan = scheme.GridCyanColor;
    if (row.merge == CellColour::Red)
        return BlendColors(red, White, 25);
    if (row.merge == CellColour::Cyan)
        return BlendColors(cyan, White, 25);
    const bool anyGreen = row.merge == CellColour::Green || row.project == CellColour::Green;
    if (anyGreen && row.project == CellColour::Red)
        return BlendColors(green, red, 50);
    if (anyGreen)
        return BlendColors(green, White, 25);
    return BlendColors(White, Black, 5);
}

// The store and the data are kept by reference and must outlive this object. In the body pair_ has
// to be used, since the parameter has been moved from, and equivalence_ must be set before
// compare, which dereferences it. An alias pair lives wholly in slot 0, hence the same slot on
// both sides.
PairComparison::PairComparison(RecordStore& store, const MergeData& data, ComparedPair pair)
    : store_(store), data_(data), pair_(std::move(pair)),
      display_(std::make_unique<DisplayContext>(store))
{
    if (pair_.alias)
        equivalence_ = std::make_unique<MergeEquivalence>(store.slot(0), store.slot(0), data, true);
    else
        equivalence_ = std::make_unique<MergeEquivalence>(store.slot(1), store.slot(0), data);
    compare(pair_.mergeText, pair_.projectText);
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, whose
// deletion needs the complete types.
PairComparison::~PairComparison() = default;

void PairComparison::compare(const QString& mergeText, const QString& projectText)
{
    const RecordComparison comparison(*equivalence_, *display_);
    const ComparedLines aligned =
        comparison.CompareMergeGEDData(mergeText, projectText, pair_.kind);
    // The third argument keeps the project column empty when there is no project text, whatever
    // lines the alignment returns for that side.
    prepare(aligned.merge, aligned.project, projectText.isEmpty());
}

void PairComparison::prepare(const QStringList& merge, const QStringList& project, bool noProject)
{
    const qsizetype n = std::max(merge.size(), project.size());
    // Every entry is reset, so no text or link from before a move survives; the links are looked
    // up again from the new lines.
    lines_.assign(size_t(n), CompareLine{});
    for (qsizetype i = 0; i < n; ++i) {
        CompareLine& line = lines_[size_t(i)];
        if (i < merge.size())
            line.MergeText = Indented(merge[i]);
        if (!noProject && i < project.size())
            line.ProjectText = Indented(project[i]);
        line.MergeLink = linkOf(mergeSlot(), line.MergeText);
        line.ProjectLink = linkOf(0, line.ProjectText);
    }
}

// Turns a pointer line into the record it names, or an empty link at the first test that fails.
// The value must be an identifier between two @ signs: "@I12@" gives I12, while "@@" is too short.
// A pointer to a record that the slot does not hold also gives an empty link.
LineLink PairComparison::linkOf(int slot, QStringView text)
{
    if (!text.contains(u'@'))
        return {};
    const LineTokens t = SplitLine(WithoutLeadingBlanks(text));
    if (t.value.size() < 3 || t.value.front() != u'@' || t.value.back() != u'@')
        return {};
    const std::optional<MergeKind> kind = PointerTagKind(t.tag);
    if (!kind)
        return {};
    const QStringView id = t.value.mid(1, t.value.size() - 2);
    const Row row = FindRecord(store_.slot(slot), *kind, id);
    if (row < 1)
        return {};
    return LineLink{slot, *kind, row, QStringLiteral(" = ") + linkName(slot, *kind, row)};
}

QString PairComparison::linkName(int slot, MergeKind kind, Row row)
{
    // GetName and GetFamName are given no slot, unlike RecordText, so the scope has to be in place
    // before they are called and last until the name is built.
    const SlotScope active(store_, slot);
    if (kind == MergeKind::Indi)
        return GetName(*display_, row, IdMode::Never);
    if (kind == MergeKind::Fam)
        return GetFamName(*display_, row, IdMode::Never);
    return RecordText(store_.slot(slot), kind, row);
}

QString PairComparison::mergeIdText() const
{
    // Row 0 stands for no record, and the upper bound keeps RecordId from being asked for a row
    // beyond the slot's table.
    if (pair_.mergeRow < 1 || pair_.mergeRow > RecordCount(store_.slot(mergeSlot()), pair_.kind))
        return {};
    return u'[' + RecordId(store_.slot(mergeSlot()), pair_.kind, pair_.mergeRow).toString() + u']';
}

QString PairComparison::projectIdText() const
{
    if (pair_.projectRow < 1 || pair_.projectRow > RecordCount(store_.slot(0), pair_.kind))
        return {};
    return u'[' + RecordId(store_.slot(0), pair_.kind, pair_.projectRow).toString() + u']';
}

// The tests run from plain text to linked records: a one-sided line, equal texts, lines without
// two links, then pairs of links. Equal texts return early, so their links are never compared.
LineColours PairComparison::colours(qsizetype index) const
{
    const CompareLine& line = lines_[size_t(index)];
    using C = CellColour;
    if (line.MergeText.isEmpty())
        return {C::White, C::Green};
    if (line.ProjectText.isEmpty())
        return {C::Green, C::White};
    if (line.MergeText == line.ProjectText)
        return {};
    // Green marks the text MakeNewGedRecord would keep from a differing line and red the one it
    // would drop: the project side wins in alias mode, the merge side otherwise.
    const LineColours differ =
        pair_.alias ? LineColours{C::Red, C::Green} : LineColours{C::Green, C::Red};
    const LineLink& m = line.MergeLink;
    const LineLink& p = line.ProjectLink;
    if (!m || !p)
        return LineLevel(line.MergeText) == 0 ? LineColours{C::Cyan, C::Cyan} : differ;
    if (m.kind != p.kind)
        return differ;
    // Two links to one record (a line taken over, or an alias pair) agree outright.
    if (m.slot == p.slot)
        return m.row == p.row ? LineColours{C::Green, C::Green} : differ;
    // Only links from different slots get this far, so m.row is an incoming row and p.row a
    // project row, as the match table lookup below needs. Equivalent records are cyan until their
    // match is confirmed, then green.
    if (!equivalence_->EquivRecord(m.kind, m.row, p.row))
        return differ;
    const bool confirmed = data_.tables.row(m.kind, m.row).ConfirmFlag == 1;
    return confirmed ? LineColours{C::Green, C::Green} : LineColours{C::Cyan, C::Cyan};
}

LineButtons PairComparison::buttons(const std::vector<qsizetype>& shown, int current,
                                    const std::vector<int>& selected, bool differencesOnly,
                                    bool confirmListOpen) const
{
    LineButtons b;
    // The line actions take rows of the full view, and with only the differences shown the same
    // number would mean another line, so everything stays disabled there.
    if (current < 0 || current >= int(shown.size()) || differencesOnly)
        return b;
    if (current == 0 && selected.size() <= 1)
        return b; // the level-0 pair alone
    const CompareLine& line = lines_[size_t(shown[size_t(current)])];
    const bool single = selected.size() < 2;
    b.view = (line.MergeLink || line.ProjectLink) && single;
    if (confirmListOpen) {
        // From the pending updates, lines are edited only where no selected line points to a
        // record: the pointers are settled there.
        bool pointer = false;
        for (int r : selected) {
            // The selected rows are used as indexes unchecked, so the caller must pass only rows
            // that exist in shown.
            const CompareLine& s = lines_[size_t(shown[size_t(r)])];
            pointer = pointer || s.MergeLink || s.ProjectLink;
        }
        const bool edit = !selected.empty() && !pointer;
        b.deleteMerge = b.useProject = b.deleteProject = b.useMerge = edit;
    } else {
        b.deleteMerge = b.useMerge = !IsEmptySide(line.MergeText);
        b.useProject = b.deleteProject = !IsEmptySide(line.ProjectText);
    }
    // Looks at the merge line alone, not at its neighbours; moving the first structure up is
    // therefore enabled but answers -1.
    b.moveUp = b.moveDown = single && LineLevel(line.MergeText) == 1;
    return b;
}

void PairComparison::deleteMergeData(const std::vector<int>& selectedRows)
{
    deleteSide(selectedRows, true);
}

void PairComparison::deleteProjectData(const std::vector<int>& selectedRows)
{
    deleteSide(selectedRows, false);
}

// Clears the selected lines of one side and the deeper lines after them. Selecting "1 BIRT" sets
// cascade to 1, so the "2 DATE" below goes too, and the next "1 DEAT" ends the cascade. Entries
// stay in lines_ even when both sides are empty, but allRows then omits them and later rows move
// up.
void PairComparison::deleteSide(const std::vector<int>& selectedRows, bool mergeSide)
{
    const std::vector<qsizetype> rows = allRows();
    std::vector<bool> selected(rows.size(), false);
    for (int r : selectedRows)
        if (r > 0 && r < int(rows.size()))
            selected[size_t(r)] = true;
    int cascade = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        CompareLine& line = lines_[size_t(rows[r])];
        QString& text = mergeSide ? line.MergeText : line.ProjectText;
        LineLink& link = mergeSide ? line.MergeLink : line.ProjectLink;
        if (selected[r]) {
            if (LineLevel(text) >= 0) {
                // The level must be read before the text is cleared, since an empty text has level
                // -1.
                cascade = LineLevel(text);
                text.clear();
                link = {};
            }
        } else if (cascade > 0) {
            // A line only the other side holds stands among the sub-lines: the cascade passes.
            if (IsEmptySide(text))
                continue;
            if (LineLevel(text) > cascade) {
                text.clear();
                link = {};
            } else {
                cascade = 0;
            }
        }
    }
}

void PairComparison::useProjectData(const std::vector<int>& selectedRows)
{
    copySide(selectedRows, true);
}

void PairComparison::useMergeData(const std::vector<int>& selectedRows)
{
    copySide(selectedRows, false);
}

// Copies the selected lines with any missing parents, but not their sub-lines, which must be
// selected themselves. Sorting makes a selected parent arrive before its children, whose search
// then stops at it.
void PairComparison::copySide(const std::vector<int>& selectedRows, bool fromProject)
{
    const std::vector<qsizetype> rows = allRows();
    std::vector<int> order(selectedRows);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    auto from = [&](size_t r) -> CompareLine& { return lines_[size_t(rows[r])]; };
    auto copy = [&](CompareLine& line) {
        if (fromProject) {
            line.MergeText = line.ProjectText;
            // The link travels with its text and keeps the slot it came from, by which colours
            // recognises a line taken over.
            line.MergeLink = line.ProjectLink;
        } else {
            line.ProjectText = line.MergeText;
            line.ProjectLink = line.MergeLink;
        }
    };
    for (int selected : order) {
        if (selected < 1 || selected >= int(rows.size()))
            continue;
        CompareLine& line = from(size_t(selected));
        const QString& source = fromProject ? line.ProjectText : line.MergeText;
        // Taking over nothing would only empty the other side: "Delete" does that.
        if (IsEmptySide(source))
            continue;
        int wanted = LineLevel(source);
        // The missing parents, up to the first one the other side holds (the level-0 line
        // too when it is missing).
        for (int n = selected - 1; n >= 0 && wanted >= 1 && LineLevel(source) >= 2; --n) {
            CompareLine& above = from(size_t(n));
            const QString& a = fromProject ? above.ProjectText : above.MergeText;
            if (LineLevel(a) != wanted - 1)
                continue;
            if (!IsEmptySide(fromProject ? above.MergeText : above.ProjectText))
                break;
            copy(above);
            wanted = LineLevel(a);
        }
        copy(line);
    }
}

int PairComparison::moveUp(int row)
{
    return move(row, true);
}

int PairComparison::moveDown(int row)
{
    return move(row, false);
}

// Swaps two neighbouring level-1 structures, g being the upper and h the lower. The caller should
// pass a row whose merge line has level 1, as buttons requires, because current is taken as the
// start of a structure without a test.
int PairComparison::move(int current, bool up)
{
    const std::vector<qsizetype> rows = allRows();
    const int count = int(rows.size());
    if (current < 1 || current >= count)
        return -1;
    auto startsStructure = [&](int r) {
        return WithoutLeadingBlanks(lines_[size_t(rows[size_t(r)])].MergeText).startsWith(u"1 ");
    };
    auto structureEnd = [&](int from) { // the row after the structure starting at from
        int r = from + 1;
        while (r < count && !startsStructure(r))
            ++r;
        return r;
    };
    int g = -1, h = -1;
    if (up) {
        h = current;
        for (int r = current - 1; r >= 1 && g < 0; --r)
            if (startsStructure(r))
                g = r;
    } else {
        g = current;
        for (int r = current + 1; r < count && h < 0; ++r)
            if (startsStructure(r))
                h = r;
    }
    // Happens for the first structure moved up and the last one moved down; row 0 is never a
    // candidate.
    if (g < 0 || h < 0)
        return -1;
    // Only the lower structure needs its end looked up, as the upper one ends where h begins. With
    // structures at rows 1 to 2 and 3 to 4, moving row 3 up gives g 1, h 3, after 5 and the order
    // 0, 3, 4, 1, 2.
    const int after = structureEnd(h);
    std::vector<int> order;
    for (int r = 0; r < g; ++r)
        order.push_back(r);
    for (int r = h; r < after; ++r)
        order.push_back(r);
    for (int r = g; r < h; ++r)
        order.push_back(r);
    for (int r = after; r < count; ++r)
        order.push_back(r);
    QString merge, project;
    int position = -1, added = 0;
    for (int r : order) {
        const QString& text = lines_[size_t(rows[size_t(r)])].MergeText;
        if (IsEmptySide(text))
            continue;
        // Counts merge lines rather than rows, because the new alignment may put lines held only
        // by the project at other places, which shifts the row numbers.
        if (r == current)
            position = added;
        AppendLine(merge, WithoutLeadingBlanks(text));
        ++added;
    }
    // The project side keeps what the user did to it: in alias mode it becomes the record.
    if (pair_.alias) {
        for (qsizetype r : rows)
            if (!IsEmptySide(lines_[size_t(r)].ProjectText))
                AppendLine(project, WithoutLeadingBlanks(lines_[size_t(r)].ProjectText));
    } else {
        // Outside alias mode the project column returns to its original text, undoing edits made
        // there; MakeNewGedRecord does not read that side in this mode.
        project = pair_.projectText;
    }
    compare(merge, project);
    // The moved line's row: the position-th row whose merge side is not empty.
    const std::vector<qsizetype> now = allRows();
    for (size_t r = 0, seen = 0; r < now.size(); ++r)
        if (!IsEmptySide(lines_[size_t(now[r])].MergeText) && int(seen++) == position)
            return int(r);
    return -1;
}

// Entries emptied on both sides add nothing, so deleting every line gives an empty record.
QString PairComparison::MakeNewGedRecord() const
{
    QString record;
    for (const CompareLine& line : lines_) {
        QStringView text = WithoutLeadingBlanks(line.MergeText);
        if (pair_.alias && !WithoutLeadingBlanks(line.ProjectText).isEmpty())
            text = WithoutLeadingBlanks(line.ProjectText);
        if (!text.isEmpty())
            AppendLine(record, text);
    }
    return record;
}

bool StorePairOutcome(MatchTables& tables, const ComparedPair& pair, qint16 confirmFlag,
                      bool emptied)
{
    // The match table is indexed by incoming rows, so an alias pair, whose mergeRow belongs to the
    // project, must be turned away before the lookup.
    if (pair.alias || pair.mergeRow < 1 || pair.mergeRow > tables.count(pair.kind))
        return false;
    MatchRow& row = tables.row(pair.kind, pair.mergeRow);
    if (emptied) {
        // A row already done is still set to -1 but reported as unchanged. The confirm flag is
        // left alone for an emptied record.
        const bool changed = row.Done == 0;
        row.Done = -1;
        return changed;
    }
    if (confirmFlag == NoValue || row.ConfirmFlag == confirmFlag)
        return false;
    row.ConfirmFlag = confirmFlag;
    return true;
}

} // namespace rw
