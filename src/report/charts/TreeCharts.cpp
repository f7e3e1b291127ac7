#include "report/charts/TreeCharts.h"

#include "core/RunContext.h"
#include "dates/CharClasses.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeNames.h"
#include "report/language/Euphony.h"
#include "report/language/PhraseTags.h"
#include "report/language/TitleArticles.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rw {

namespace {

// The nearest whole number, halves to the even one.
float N(float x)
{
    return std::nearbyint(x);
}

// The smallest size box text is set in; a line still too wide there is shortened.
constexpr float SmallestBoxSize = 3;

QString HexColour(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name().toUpper();
}

// The text at the size in force, where it is w wide, or smaller down to the smallest box size,
// and shortened with an ellipsis where even that is wider than room; the size is left in force.
QString FitToWidth(AttPrimitives& out, QString text, float room, float w)
{
    if (w <= room || w <= 0)
        return text;
    out.AttSetFontSize(std::max(SmallestBoxSize, out.AttGetFontSize() * room / w));
    const QChar ellipsis(0x2026);
    if (out.AttGetTextWidth(text) <= room)
        return text;
    while (text.size() > 1 && out.AttGetTextWidth(text + ellipsis) > room)
        text.chop(std::max<qsizetype>(1, text.size() / 10));
    return text + ellipsis;
}

} // namespace

TreeCharts::TreeCharts(AttPrimitives& out, PageLayout& layout, SentenceContext& text,
                       const ReportTreeSet& trees, RunContext& run)
    : out_(out), layout_(layout), page_(layout.page()), text_(text), trees_(trees), run_(run),
      letters_(std::make_unique<LetterTest>())
{
}

namespace {

float MainSize(const ReportOptions& o)
{
    return o.ReportFontSize > 0 ? o.ReportFontSize : 10;
}

bool OnPdf(const SentenceContext& text)
{
    return text.output().OutputToPDF;
}

} // namespace

TreeBoxGeometry TreeCharts::geometryFor(const ReportTreeSet& set, qint32 n, bool forDrawing)
{
    const ReportOptions& o = text_.options();
    TreeBoxGeometry g;
    const float mainSize = MainSize(o);
    g.lineUnit = out_.AttGetTextHeight(QStringLiteral("G"));
    if (forDrawing)
        g.lineUnit = g.lineUnit * 10 / mainSize;
    float f;
    if (mainSize >= 10) {
        out_.AttSetFontSize(10);
        f = OnPdf(text_) ? 4.1f : 3.7f;
    } else {
        f = OnPdf(text_) ? 4.6f : 4.3f;
    }
    float h = N(f * g.lineUnit);
    const float avail = out_.AttGetScaleHeight() - page_.PageBottomMargin;
    if (avail / 2 + h / 2 >= 9 * h) {
        g.compact = o.PDFShowRefNumbers == 0 && text_.output().PDFHyperlinks &&
                    set.tree(n).AdoptedChildFlag == 0;
    } else {
        g.compact = true;
    }
    if (g.compact)
        h = N(h - g.lineUnit);
    g.height = qint32(h);
    g.gap = h * (g.compact ? 0.12f : 0.15f);
    return g;
}

float TreeCharts::SizeTree(const ReportTreeSet& set, qint32 n)
{
    const ReportOptions& o = text_.options();
    out_.AttSetFont(o.TreeFontName);
    out_.AttSetFontSize(o.TreeFontMaxSize > 0 ? o.TreeFontMaxSize : 9);
    const TreeBoxGeometry g = geometryFor(set, n, false);
    const FamTreeRecord& t = set.tree(n);
    const float H = float(g.height);
    const float gg = out_.AttGetTextHeight(QStringLiteral("GG"));
    float h = 3 * out_.AttGetTextHeight(QStringLiteral("G"));
    const auto anyReported = [&](const auto& people, int count) {
        for (int i = 1; i <= count; ++i)
            if (IsInReport(text_, people[size_t(i)]))
                return true;
        return false;
    };
    if (anyReported(t.Grandparents, 8))
        h = N(h + 1.3f * H);
    if (anyReported(t.Parents, 4))
        h = N(h + 1.3f * H);
    h = N(h + 1.3f * H);
    float r;
    if (t.ChildCount < 1) {
        r = h + g.gap;
    } else {
        r = h + N(1.6f * H);
        const auto kids = set.children(n);
        const auto marriedInTree = [&](size_t from, size_t to) {
            for (size_t k = from; k < to && k < kids.size(); ++k) {
                bool shown = false;
                ForEachSpouseFamily(text_.model(), kids[k], [&](qint32 j, qint32 f) {
                    shown = j == 1 && set.WhichTree(f, text_.model()) != 0;
                    return true;
                });
                if (shown)
                    return true;
            }
            return false;
        };
        if (t.ChildCount < 9) {
            if (marriedInTree(0, 8))
                r += 1.3f * gg;
        } else {
            r += secondRowDrop(g);
            if (marriedInTree(8, 15))
                r += 1.3f * gg;
        }
    }
    // The boxes of the last row end one box height below their row's line, and a downward
    // reference takes a line under them.
    r += H + 1.3f * gg;
    out_.AttSetFont(o.ReportFontName);
    out_.AttSetFontSize(MainSize(o));
    return r;
}

// How far the second row of children stands below the first: a box and a little, and room
// for the numbers under the first row's boxes, which would stand on the second row's names.
float TreeCharts::secondRowDrop(const TreeBoxGeometry& g)
{
    const float H = float(g.height);
    const float size = out_.AttGetFontSize();
    out_.AttSetFontSize(std::min(MainSize(text_.options()), 9.f)); // the size of the numbers
    const float reference = out_.AttGetTextHeight(QStringLiteral("G"));
    out_.AttSetFontSize(size);
    return std::max(N((g.compact ? 1.33f : 1.25f) * H), N(H + 1.3f * reference + 1));
}

void TreeCharts::startSection(bool firstChartOwnsPage)
{
    slotOnPage_ = firstChartOwnsPage ? 0 : 1;
    slotsPerPage_ = 2;
    // Without a page of its own the first chart follows the explanation: its slot is the
    // second slot of a two-slot page, or the pen's place when the explanation reached further.
    slotTops_[2] =
        std::max(N((out_.AttGetScaleHeight() - page_.PageBottomMargin) / 2), out_.AttGetCurrentY());
}

void TreeCharts::chooseSlots(qint32 n, const TreeBoxGeometry& g)
{
    const float SH = out_.AttGetScaleHeight();
    const float top = page_.PageTopMargin, bottom = page_.PageBottomMargin;
    const float H = float(g.height), u = g.lineUnit;
    slotTops_[1] = N(top + N(H / 2));
    slotsPerPage_ = 2;
    slotTops_[2] = N((SH - bottom) / 2 + H / 2);
    if (text_.options().TwoTreesPerPage != 0)
        return;
    const float avail = SH - bottom - top;
    const auto size = [&](qint32 k) { return float(trees_.tree(k).ChartHeight); };
    const qint32 count = trees_.ReportTreeCount();
    if (n + 2 > count)
        return;
    const float s3 = size(n) + size(n + 1) + size(n + 2);
    if (!(s3 + 6 * u < avail))
        return;
    slotsPerPage_ = 3;
    float spacing = N((avail - s3) / 2);
    float s4 = 0;
    if (n + 3 <= count && s3 + size(n + 3) + 10 * u < avail) {
        s4 = s3 + size(n + 3);
        slotsPerPage_ = 4;
        spacing = N((avail - s4) / 3);
    }
    const int gaps = slotsPerPage_ - 1;
    const float used = slotsPerPage_ == 3 ? s3 : s4;
    const float lowest = N(bottom + slotTops_[1] + used + gaps * spacing + 3 * u);
    spacing = N((SH - lowest) / gaps + spacing);
    float at = slotTops_[1];
    for (int k = 2; k <= slotsPerPage_; ++k) {
        at += size(n + k - 2) + spacing;
        slotTops_[size_t(k)] = at;
    }
}

void TreeCharts::heading(qint32 n)
{
    const ReportOptions& o = text_.options();
    const FamTreeRecord& t = trees_.tree(n);
    out_.AttSetFont(o.ReportFontName);
    out_.AttSetFontSize(10);
    out_.AttSetFontUnderline(true);
    out_.AttSetFontBold(true);
    const ReportModel& model = text_.model();
    const bool h = t.Husband != 0 && model.ReportIndis[t.Husband].Suppressed == 0;
    const bool w = t.Wife != 0 && model.ReportIndis[t.Wife].Suppressed == 0;
    const auto name = [&](qint32 p) {
        text_.names.HTMLNameLinks = text_.names.PDFNameLinks = 1;
        return CheckDateNamePlacePeriods(WithoutTitleMarks(FullName(text_, false, p)));
    };
    QString title = QString::number(n) + QStringLiteral(". ");
    if (h && w) {
        title += JoinedWithAnd(text_.phrases(), name(t.Husband), name(t.Wife));
    } else if (h || w) {
        title += name(h ? t.Husband : t.Wife);
    } else {
        // The report language's phrase, not the interface's English words.
        title += NoRecordedParents(text_, trees_, n);
    }
    // The destination that the list, the references of other charts and the narrative jump to.
    if (out_.state().PDFHyperlinks)
        out_.AddPDFLinkBookmark(TreeLinkKind, n, 0);
    const float limit = out_.AttGetScaleWidth() * 0.95f - out_.state().PageLeftMargin -
                        out_.state().PageRightMargin;
    if (out_.AttGetTextWidth(title) > limit) {
        qsizetype p = title.indexOf(u' ', qsizetype(N(title.size() / 1.8f)));
        if (p < 0)
            p = title.lastIndexOf(u' ');
        if (p < 0)
            p = title.size() / 2;
        for (const QString& part : {title.left(p), title.mid(p + 1)}) {
            layout_.PrintCentre(FitToWidth(out_, part, limit, out_.AttGetTextWidth(part)));
            out_.AttSetFontSize(10);
        }
    } else {
        out_.AttActionPrintOut(QString());
        layout_.PrintCentre(title);
    }
    out_.AttSetFontUnderline(false);
    out_.AttSetFontBold(false);
    out_.AttSetFont(o.TreeFontName);
}

qint32 TreeCharts::SplitPoint(const QString& text)
{
    const qint32 L = qint32(text.size());
    const qint32 M = qint32(N(L / 2.f));
    const auto at = [&](qint32 pos) -> qint32 {
        if (pos < 1 || pos > L)
            return 0;
        const QChar c = text.at(pos - 1);
        if (c == u' ' || c == u')' || c == u'-' || c == u'.')
            return pos + 1;
        if (c == u'(')
            return pos;
        return 0;
    };
    for (qint32 k = 0;; ++k) {
        if (const qint32 r = at(M + k))
            return r;
        if (const qint32 r = at(M - k))
            return r;
        if (!(M + k + 1 < L && M - k - 1 > 1))
            break;
    }
    // None near the middle: the one nearest to it that leaves two parts ("Christopher" and
    // "G", not "Chris" and "topher G"); a word is broken only when it has none.
    qint32 best = 0, distance = L;
    for (qint32 pos = 2; pos < L; ++pos)
        if (const qint32 r = at(pos); r > 1 && r <= L && std::abs(pos - M) < distance) {
            best = r;
            distance = std::abs(pos - M);
        }
    return best > 0 ? best : M;
}

// A piece of a box row, in its own style; pieces of a row are set side by side.
struct BoxPiece {
    QString text;
    bool bold = false, italic = false;
    QString link; // where the piece jumps to on a linked PDF
};

// One row of box text: its pieces, centred together at one size.
struct BoxRow {
    enum Role { Name, Dates, Reference };
    std::vector<BoxPiece> pieces;
    Role role = Name;
};

// What a box's rows come to once measured: the rows that stay, each at its size with its height
// and width, and their pieces as shown, in their style, at the size each is printed in and the
// width it takes.
struct BoxLayout {
    struct Piece {
        QString shown, link;
        float size = 0, width = 0;
        bool bold = false, italic = false;
    };
    struct Row {
        BoxRow::Role role = BoxRow::Name;
        float size = 0, height = 0, width = 0;
        size_t end =
            0; // one past its last piece: the pieces of a row follow those of the row before
    };
    std::vector<Row> rows;
    std::vector<Piece> pieces;
    float pad = 0;    // above the first row and below the last
    float height = 0; // of all the rows
};

// A person's box as last made: the shape it was made in and its layout.
struct TreeCharts::KeptBox {
    BoxShape shape;
    BoxLayout layout;
};

TreeCharts::~TreeCharts() = default;

namespace {

void SetStyle(AttPrimitives& out, bool bold, bool italic)
{
    out.AttSetFontBold(bold);
    out.AttSetFontItalic(italic);
}

// What a box's rows measure: each piece's width and each row's height at the sizes the fitting
// tries, each measured once at a size, for the fitting asks again for widths at the size it
// settles on (with remembers false, each measured whenever asked: the slow road).
class BoxMeasures {
public:
    BoxMeasures(AttPrimitives& out, const std::vector<BoxRow>& rows, bool remembers)
        : out_(out), rows_(rows), remembers_(remembers), firstPiece_(rows.size() + 1)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            firstPiece_[i + 1] = firstPiece_[i] + rows[i].pieces.size();
        widths_.resize(firstPiece_.back());
    }

    // The piece's width at size, in its style.
    float pieceWidth(size_t row, size_t piece, float size)
    {
        Measure& m = widths_[firstPiece_[row] + piece];
        if (!remembers_ || m.size != size) {
            const BoxPiece& p = rows_[row].pieces[piece];
            SetStyle(out_, p.bold, p.italic);
            out_.AttSetFontSize(size);
            m = {size, out_.AttGetTextWidth(p.text)};
        }
        return m.value;
    }
    float rowWidth(size_t row, float size)
    {
        float width = 0;
        for (size_t k = 0; k < rows_[row].pieces.size(); ++k)
            width += pieceWidth(row, k, size);
        return width;
    }
    // The size, at most size, at which the row is no wider than room.
    float fittedSize(size_t row, float size, float room)
    {
        const float width = rowWidth(row, size);
        if (width <= room || width <= 0)
            return size;
        return std::max(SmallestBoxSize, size * room / width);
    }
    // The height a row takes at its size: the target's line height of "G", and one unit more,
    // for the pen stands on whole units.
    float rowHeight(float size)
    {
        const auto known = std::find_if(heights_.begin(), heights_.end(),
                                        [&](const Measure& m) { return m.size == size; });
        if (remembers_ && known != heights_.end())
            return known->value;
        out_.AttSetFontSize(size);
        heights_.push_back({size, out_.AttGetTextHeight(QStringLiteral("G")) + 1});
        return heights_.back().value;
    }

private:
    struct Measure {
        float size = -1, value = 0;
    };
    AttPrimitives& out_;
    const std::vector<BoxRow>& rows_;
    const bool remembers_;
    std::vector<size_t> firstPiece_; // by row, and one past the last piece
    std::vector<Measure> widths_;    // by piece, at the size last asked for
    std::vector<Measure> heights_;
};

// The pen's place for a row whose line begins at top: the baseline on the page targets (PDF),
// where text stands on the pen; the top of the line on the printer.
float PenY(bool onBaseline, float top, float size)
{
    return onBaseline ? top + 0.8f * size : top;
}

} // namespace

// Breaks a name wider than room in two at SplitPoint; a given-names line without a surname
// breaks at its middle blank.
void TreeCharts::breakName(std::vector<QString>& names, const QString& part, float size, float room,
                           bool atBlank)
{
    out_.AttSetFontSize(size);
    if (part.size() < 2 || out_.AttGetTextWidth(part) <= room) {
        if (!part.isEmpty())
            names.push_back(part);
        return;
    }
    qsizetype at;
    if (atBlank) {
        const qsizetype middle = qsizetype(N(part.size() / 2.f));
        at = part.indexOf(u' ', middle);
        if (at < 0)
            at = part.lastIndexOf(u' ', middle);
        at += 1; // 1-based: the second part begins after the blank
    } else {
        at = SplitPoint(part);
    }
    const QString head = part.left(at - 1).trimmed(), tail = part.mid(at - 1).trimmed();
    for (const QString& half : {head, tail})
        if (!half.isEmpty())
            names.push_back(half);
}

void TreeCharts::drawBox(qint32 n, float x, float y, qint32 person, bool adopted)
{
    const ReportOptions& o = text_.options();
    const float B = float(box_.width), H = float(box_.height);
    const float SH = out_.AttGetScaleHeight();
    const ReportModel& model = text_.model();
    QString fill = QStringLiteral("#FFFFFF");
    if (person > 0 && o.TintTreeBoxes == 1) {
        const QString sex = model.ReportIndis[person].Sex.toString();
        if (sex == u"M")
            fill = HexColour(o.MaleBoxColor);
        else if (sex == u"F")
            fill = HexColour(o.FemaleBoxColor);
    }
    out_.state().BoxFillColour = fill;
    out_.AttActionDrawBox(x, y, x + B, y + H);

    const float maxSize = o.TreeFontMaxSize > 0 ? o.TreeFontMaxSize : 9;
    const float nameSize = std::min({MainSize(o), 9.f, maxSize});
    if (person < 0) {
        drawBoxRows(measureBoxRows(countRows(-person), nameSize), x, SH - y - H, true);
    } else {
        const KeptBox& box = personBox(person, shapeOf(n, person, adopted, nameSize));
        drawBoxRows(box.layout, x, SH - y - H, false);
    }
    out_.AttSetFontBold(false);
    out_.AttSetFontItalic(false);
    out_.AttSetFontSize(MainSize(o) >= 10 ? 10 : MainSize(o));
}

// The box that counts the children the chart has no room for.
std::vector<BoxRow> TreeCharts::countRows(qint32 count)
{
    const QString number = QString::number(count);
    std::vector<BoxRow> rows;
    for (const Phrase::Tag phrase :
         {Phrase::EXCESS_CHILDREN_1, Phrase::EXCESS_CHILDREN_2, Phrase::EXCESS_CHILDREN_3})
        rows.push_back({{{QString(text_.phrase(phrase)).replace(QStringLiteral("<n>"), number),
                          true,
                          true,
                          {}}},
                        BoxRow::Name});
    return rows;
}

TreeCharts::BoxShape TreeCharts::shapeOf(qint32 n, qint32 person, bool adopted, float nameSize)
{
    const ReportOptions& o = text_.options();
    const ReportIndi& p = text_.model().ReportIndis[person];
    BoxShape shape{box_.width, box_.height, nameSize, box_.compact, out_.state().PDFHyperlinks};
    shape.datesLast =
        o.PDFShowRefNumbers == 0 && shape.linked && trees_.tree(n).AdoptedChildFlag == 0;
    shape.noNumber = o.PDFShowRefNumbers == 0 && shape.linked && !shape.datesLast;
    if (adopted && p.TreeAsChild != 0 && p.TreeAsChild != n)
        shape.birthTree = std::abs(p.TreeAsChild);
    return shape;
}

// The rows of a person's box: the names (each broken in two where too wide for the box even at
// the smaller size the box may take), the dates and the reference row.
std::vector<BoxRow> TreeCharts::personRows(qint32 person, const BoxTexts& texts,
                                           const BoxShape& shape)
{
    const ReportOptions& o = text_.options();
    const qint32 number = text_.model().ReportIndis[person].EntryNumber;
    std::vector<BoxRow> rows;
    const auto addRow = [&](BoxRow::Role role, std::vector<BoxPiece> pieces) {
        rows.push_back({std::move(pieces), role});
    };
    const QString link =
        number > 0 && shape.linked ? QStringLiteral("ref:I.") + QString::number(number) : QString();
    const float smaller = shape.nameSize * (shape.compact ? 3.f / 4 : 4.f / 5);
    const float room = 0.93f * float(shape.width);
    out_.AttSetFontBold(true);
    out_.AttSetFontItalic(false);
    std::vector<QString> names;
    breakName(names, texts.given, smaller, room,
              texts.surname.isEmpty() && texts.given.contains(u' '));
    breakName(names, texts.surname, smaller, room, false);
    for (const QString& name : names)
        addRow(BoxRow::Name, {{name, true, false, link}});

    // Linked PDF without numbers: the names are the links and the dates take the last row;
    // otherwise the dates come before the reference row.
    const QString& dates = texts.dates;
    if (shape.datesLast) {
        if (!dates.isEmpty())
            addRow(BoxRow::Reference, {{dates, false, false, {}}});
        return rows;
    }
    if (!shape.compact && !dates.isEmpty())
        addRow(BoxRow::Dates, {{dates, true, false, {}}});
    std::vector<BoxPiece> reference;
    if (shape.birthTree != 0) {
        reference.push_back({QStringLiteral("="), false, false, {}});
        reference.push_back(
            {QString::number(shape.birthTree), false, false,
             shape.linked ? QStringLiteral("ref:") + TreeDestination(shape.birthTree) : QString()});
    }
    if (number > 0 && !shape.noNumber) {
        if (!reference.empty())
            reference.push_back({QStringLiteral(" "), false, false, {}});
        reference.push_back(
            {o.BracketRefs == 1 ? u'[' + QString::number(number) + u']' : QString::number(number),
             false,
             o.BracketRefs == 0,
             {}});
    }
    if (!reference.empty())
        addRow(BoxRow::Reference, std::move(reference));
    return rows;
}

namespace {

bool SameSwitches(const NameSwitches& a, const NameSwitches& b)
{
    return a.HTMLNameLinks == b.HTMLNameLinks && a.PDFNameLinks == b.PDFNameLinks &&
           a.NoNicknameInName == b.NoNicknameInName &&
           a.NoNicknameInFirstName == b.NoNicknameInFirstName && a.GermanDative == b.GermanDative &&
           a.LinkNextFirstName == b.LinkNextFirstName && a.TreeTextNames == b.TreeTextNames &&
           a.ReportWriting == b.ReportWriting;
}

} // namespace

const TreeCharts::BoxTexts& TreeCharts::boxTexts(qint32 person)
{
    if (!boxSwitches_ || !SameSwitches(*boxSwitches_, text_.names)) {
        boxSwitches_ = std::make_unique<NameSwitches>(text_.names);
        boxTexts_.clear();
        boxTexts_.resize(size_t(text_.model().ReportIndis.count()) + 1);
    }
    BoxTexts& texts = boxTexts_[size_t(person)];
    if (texts.made)
        return texts;
    if (text_.membership().ReportAsLivingPer(person)) {
        texts.given = text_.phrase(Phrase::LIVING_PERSON_FIRST);
        texts.surname = text_.phrase(Phrase::LIVING_PERSON_LAST);
    } else {
        texts.given = GetTreeFirstNames(text_, *letters_, person);
        texts.surname = TreeCheckUnkLast(text_, person);
        QString suffix = text_.model().ReportIndis[person].NameSuffix.toString();
        if (suffix.startsWith(QStringLiteral(", ")))
            suffix = u' ' + suffix.mid(2);
        texts.surname += suffix;
    }
    texts.dates = BornDied(text_, person, false);
    texts.made = true;
    return texts;
}

// A person stands in several trees, and the box is made and measured again only where its shape
// differs from the one it was last made in.
const TreeCharts::KeptBox& TreeCharts::personBox(qint32 person, const BoxShape& shape)
{
    const BoxTexts& texts = boxTexts(person);
    std::unique_ptr<KeptBox>& kept = boxTexts_[size_t(person)].box;
    if (!kept || !keepsBoxLayouts_ || !(kept->shape == shape)) {
        kept = std::make_unique<KeptBox>(
            KeptBox{shape, measureBoxRows(personRows(person, texts, shape), shape.nameSize)});
    }
    return *kept;
}

// The rows measured for a box of the chart's size: each row no wider than 0.93 of the box, the
// name rows at one size, the reference row at 0.85 of it; sizes come down together until every
// row fits the box's height, and where even the smallest size does not, the dates give way.
// Each piece wider than the box at its row's size is set smaller or shortened.
BoxLayout TreeCharts::measureBoxRows(const std::vector<BoxRow>& rows, float nameSize)
{
    const float B = float(box_.width), H = float(box_.height);
    const float room = 0.93f * B;
    BoxMeasures measures(out_, rows, keepsBoxLayouts_);
    BoxLayout layout;
    layout.pad = std::max(1.f, 0.15f * measures.rowHeight(nameSize));
    std::vector<float> sizes(rows.size());
    const auto fitWidths = [&](float scale) {
        float names = nameSize * scale;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].role == BoxRow::Name)
                names = std::min(names, measures.fittedSize(i, nameSize * scale, room));
        for (size_t i = 0; i < rows.size(); ++i)
            sizes[i] =
                rows[i].role == BoxRow::Name
                    ? names
                    : measures.fittedSize(
                          i, (rows[i].role == BoxRow::Reference ? 0.85f : 1.f) * names, room);
    };
    std::vector<size_t> kept(rows.size());
    std::iota(kept.begin(), kept.end(), size_t(0));
    const auto height = [&] {
        float h = 0;
        for (const size_t i : kept)
            h += measures.rowHeight(sizes[i]);
        return h;
    };
    fitWidths(1);
    const float inner = H - 2 * layout.pad;
    float total = height(), scale = 1;
    // Each row's height is its size's and one unit; a few steps bring the sizes to the room.
    for (int step = 0; step < 4 && total > inner && scale > SmallestBoxSize / nameSize; ++step) {
        const float rows1 = float(rows.size());
        scale = std::max(SmallestBoxSize / nameSize,
                         scale * (inner - rows1) / std::max(1.f, total - rows1) * 0.999f);
        fitWidths(scale);
        total = height();
    }
    while (total > inner && kept.size() > 1) {
        const auto dates = std::find_if(kept.begin(), kept.end(),
                                        [&](size_t i) { return rows[i].role == BoxRow::Dates; });
        kept.erase(dates != kept.end() ? dates : kept.end() - 2);
        total = height();
    }
    layout.height = total;
    layout.rows.reserve(kept.size());
    layout.pieces.reserve(
        std::accumulate(kept.begin(), kept.end(), size_t(0),
                        [&](size_t n, size_t i) { return n + rows[i].pieces.size(); }));
    for (const size_t i : kept) {
        const float size = sizes[i];
        BoxLayout::Row row{rows[i].role, size, measures.rowHeight(size), measures.rowWidth(i, size),
                           0};
        for (size_t k = 0; k < rows[i].pieces.size(); ++k) {
            const BoxPiece& piece = rows[i].pieces[k];
            const float width = measures.pieceWidth(i, k, size);
            SetStyle(out_, piece.bold, piece.italic);
            out_.AttSetFontSize(size);
            BoxLayout::Piece shown{FitToWidth(out_, piece.text, 0.96f * B, width),
                                   piece.link,
                                   size,
                                   width,
                                   piece.bold,
                                   piece.italic};
            shown.size = out_.AttGetFontSize();
            if (shown.size != size || shown.shown != piece.text)
                shown.width = out_.AttGetTextWidth(shown.shown); // set smaller or shortened
            layout.pieces.push_back(std::move(shown));
        }
        row.end = layout.pieces.size();
        layout.rows.push_back(row);
    }
    return layout;
}

// The measured rows inside the box whose upper edge is at page position top: names from the top,
// the reference row on the box's lower edge and the dates no higher than 60 % of the way down;
// the rows of the box that counts children (counted) stand in its middle.
void TreeCharts::drawBoxRows(const BoxLayout& layout, float x, float top, bool counted)
{
    const float B = float(box_.width), H = float(box_.height);
    PageTarget* page = out_.target().pageTarget();
    const std::vector<BoxLayout::Row>& rows = layout.rows;
    // Where the rows begin: names from the top, the last rows from the bottom up.
    std::vector<float> tops(rows.size());
    float at = top + layout.pad;
    if (counted)
        at = top + (H - layout.height) / 2; // the count box's three rows stand in the middle
    for (size_t i = 0; i < rows.size(); ++i) {
        tops[i] = at;
        at += rows[i].height;
    }
    float floor = top + H - layout.pad;
    for (size_t i = rows.size(); i-- > 0 && !counted;) {
        if (rows[i].role == BoxRow::Name)
            break;
        const float h = rows[i].height;
        float want =
            rows[i].role == BoxRow::Reference ? floor - h : std::max(tops[i], top + 0.6f * H);
        tops[i] = std::max(tops[i], std::min(want, floor - h));
        floor = tops[i];
    }
    size_t k = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BoxLayout::Row& row = rows[i];
        float penX = x + (B - row.width) / 2;
        for (; k < row.end; ++k) {
            const BoxLayout::Piece& piece = layout.pieces[k];
            SetStyle(out_, piece.bold, piece.italic);
            out_.AttSetFontSize(row.size);
            if (piece.size != row.size)
                out_.AttSetFontSize(piece.size); // set smaller to fit
            out_.AttSetCurrentX(penX);
            out_.AttSetCurrentY(PenY(page != nullptr, tops[i], row.size));
            if (piece.shown.isEmpty())
                continue;
            const bool jumps = page && !piece.link.isEmpty();
            if (jumps)
                page->hyperColour(true);
            out_.AttActionPrintOutNoLF(piece.shown);
            if (jumps) {
                page->hyperColour(false);
                page->linkLastText(piece.link);
            }
            penX += piece.width;
        }
    }
}

void TreeCharts::ancestorLines(qint32 n, int i, float x, float y, bool parent)
{
    const FamTreeRecord& t = trees_.tree(n);
    const ReportModel& model = text_.model();
    const float B = float(box_.width), H = float(box_.height), g = N(box_.gap);
    const float mid = x + B / 2;
    const float gap = parent ? columns_[10] - columns_[9] - B : grandGap_;
    const float to = i % 2 == 1 ? mid + (gap + B) / 2 : mid - (gap + B) / 2;
    out_.AttActionDrawVertLine(mid, y, y - g);
    out_.AttActionDrawHorLine(mid, y - g, to);
    const qint32 person = parent ? t.Parents[size_t(i)] : t.Grandparents[size_t(i)];
    const qint32 family = FirstParentFamily(model, person);
    if (!parent) {
        if (family > 0)
            if (const qint32 up = trees_.WhichTree(family, model))
                out_.AttActionDrawVertRefUp(mid, y + H, y + N(1.15f * H), QString::number(up));
        return;
    }
    if (IsInReport(text_, t.Grandparents[size_t(2 * i - 1)]) ||
        IsInReport(text_, t.Grandparents[size_t(2 * i)]))
        out_.AttActionDrawVertLine(mid, y + H, y + N(1.15f * H));
    if (family > 0 && model.ReportFams[family].ChildCount > 1) {
        const qint32 siblings = trees_.WhichTree(family, model);
        if (siblings != n && siblings != 0)
            out_.AttActionDrawHorRef(x, y + N(0.5f * H), x - g, QString::number(siblings));
    }
    if (model.ReportIndis[person].SpouseFamCount > 1) {
        const qint32 partner = i <= 2 ? t.Husband : t.Wife;
        const qint32 pf = FirstParentFamily(model, partner);
        if (partner > 0 && pf > 0 && model.ReportFams[pf].ChildCount == 1 &&
            !trees_.ChildInTree(partner)) {
            if (const qint32 p = trees_.PrevMarriageTree(n, person))
                out_.AttActionDrawMarrRef(x + B, y + N(0.67f * H), x - g, QString::number(p));
            if (const qint32 q = trees_.NextMarriageTree(n, person))
                out_.AttActionDrawMarrRef(x + B, y + N(0.33f * H), x - g, QString::number(q));
        }
    }
}

void TreeCharts::partnerLines(qint32 n, bool husband, float x, float y)
{
    const FamTreeRecord& t = trees_.tree(n);
    const ReportModel& model = text_.model();
    const float B = float(box_.width), H = float(box_.height), g = N(box_.gap);
    const float mid = x + B / 2;
    const float gs = columns_[14] - columns_[13] - B;
    out_.AttActionDrawVertLine(mid, y, y - g);
    out_.AttActionDrawHorLine(mid, y - g, husband ? mid + (gs + B) / 2 : mid - (gs + B) / 2);
    const int first = husband ? 1 : 3;
    if (IsInReport(text_, t.Parents[size_t(first)]) ||
        IsInReport(text_, t.Parents[size_t(first + 1)]))
        out_.AttActionDrawVertLine(mid, y + H, y + N(1.15f * H));
    const qint32 person = husband ? t.Husband : t.Wife;
    const qint32 family = FirstParentFamily(model, person);
    if (family > 0 && model.ReportFams[family].ChildCount >= 1) {
        const qint32 siblings = trees_.WhichTree(family, model);
        if (siblings != n && siblings != 0)
            out_.AttActionDrawHorRef(x, y + N(0.5f * H), x - g, QString::number(siblings));
    }
    if (model.ReportIndis[person].SpouseFamCount > 1) {
        if (const qint32 p = trees_.PrevMarriageTree(n, person))
            out_.AttActionDrawMarrRef(x + B, y + N(0.67f * H), x - g, QString::number(p));
        if (const qint32 q = trees_.NextMarriageTree(n, person))
            out_.AttActionDrawMarrRef(x + B, y + N(0.33f * H), x - g, QString::number(q));
    }
}

void TreeCharts::children(qint32 n, float y)
{
    const FamTreeRecord& t = trees_.tree(n);
    const auto kids = trees_.children(n);
    const qint32 count = qint32(kids.size());
    if (count == 0)
        return;
    const float B = float(box_.width), H = float(box_.height), g = N(box_.gap);
    // Adoption flags of the children drawn, and whether every one of them is adopted.
    std::array<bool, 16> adopted{};
    bool allAdopted = true;
    for (qint32 k = 1; k <= std::min(count, 15); ++k) {
        adopted[size_t(k)] = IsAdopted(text_.model(), t.Husband, t.Wife, kids[size_t(k - 1)]);
        allAdopted &= adopted[size_t(k)];
        if (k == 14 && count > 15) {
            allAdopted = false;
            break;
        }
    }
    out_.state().DashedLineNext = allAdopted;
    out_.AttActionDrawVertLine(centre_, y - g, y - 0.45f * H);

    const float yc = y - N(1.6f * H);
    const float gc = count % 2 == 1 && count <= 8 ? (usable_ - 7 * B) / 6 : (usable_ - 8 * B) / 7;
    const float yb = yc + N(1.15f * H);
    const float left = out_.state().PageLeftMargin;
    const auto childRefDown = [&](float mid, float rowY, qint32 child) {
        const ReportIndi& c = text_.model().ReportIndis[child];
        if (c.SpouseFamCount >= 1 && c.TreeAsPartner != 0)
            out_.AttActionDrawVertRefDown(mid, rowY, rowY - g,
                                          QString::number(std::abs(c.TreeAsPartner)));
    };
    // The first row: columns used from the middle outwards; a child left for the second row
    // is skipped over.
    struct Column {
        qint32 used, leftForRow2;
    };
    static constexpr Column firstRow[8] = {{6, 99}, {4, 13}, {2, 11}, {0, 9},
                                           {1, 8},  {3, 10}, {5, 12}, {7, 99}};
    qint32 c = 0, firstLeft = 0;
    float x = left;
    for (int col = 0; col < 8; ++col, x += B + gc) {
        if (count <= firstRow[col].used)
            continue;
        qint32 person;
        bool isAdopted = false;
        ++c;
        if (col == 7) {
            if (count > 15) {
                person = 14 - count;
            } else {
                const qint32 k = count == 15 ? 15 : c;
                person = kids[size_t(k - 1)];
                isAdopted = adopted[size_t(k)];
            }
        } else {
            if (count > firstRow[col].leftForRow2) {
                if (firstLeft == 0)
                    firstLeft = c;
                ++c;
            }
            person = kids[size_t(c - 1)];
            isAdopted = adopted[size_t(c)];
        }
        drawBox(n, x, yc, person, isAdopted);
        if (!run_.flags().processActive)
            return;
        const float mid = x + B / 2;
        out_.state().DashedLineNext = isAdopted;
        out_.AttActionDrawVertLine(mid, yc + H, yb);
        float to = col < 4 ? mid + (gc + B) / 2 + B : mid - (gc + B) / 2 - B;
        if (col == 3)
            to -= N(B / 2);
        if (col == 4)
            to += N(B / 2);
        if (col != 3 || count >= 2)
            out_.AttActionDrawHorLine(mid, yb, to);
        if (person > 0)
            childRefDown(mid, yc, person);
    }
    if (count <= 8)
        return;
    const float y2 = yc - secondRowDrop(box_);
    static constexpr qint32 secondRow[7][2] = {{14, 1}, {12, 1}, {10, 1}, {8, 0},
                                               {10, 0}, {12, 0}, {14, 0}};
    c = firstLeft - 2;
    x = left + (gc + B) / 2;
    for (int col = 0; col < 7; ++col, x += B + gc) {
        const bool draw =
            secondRow[col][1] ? count >= secondRow[col][0] : count > secondRow[col][0];
        if (!draw)
            continue;
        c += 2;
        if (c < 1 || c > count || c > 15)
            continue;
        const qint32 person = kids[size_t(c - 1)];
        drawBox(n, x, y2, person, adopted[size_t(c)]);
        if (!run_.flags().processActive)
            return;
        const float mid = x + B / 2;
        out_.state().DashedLineNext = adopted[size_t(c)];
        out_.AttActionDrawVertLine(mid, y2 + H, yb);
        childRefDown(mid, y2, person);
    }
}

bool TreeCharts::placeChart(qint32 n, bool breakPage)
{
    const ReportOptions& o = text_.options();
    const FamTreeRecord& t = trees_.tree(n);
    out_.AttSetFont(o.TreeFontName);
    const float left = out_.state().PageLeftMargin;
    const float SH = out_.AttGetScaleHeight();
    usable_ = (out_.AttGetScaleWidth() - left - out_.state().PageRightMargin) * 0.98f;
    centre_ = usable_ / 2 + left;
    const float a = usable_ / 200;
    box_ = geometryFor(trees_, n, true);
    box_.width = qint32(N((usable_ - 10 * a) / 8 - 1));
    out_.state().TreeBoxWidth = float(box_.width);
    grandGap_ = (usable_ - 8 * float(box_.width)) / 10;

    if (++slotOnPage_ > slotsPerPage_)
        slotOnPage_ = 1;
    if (slotOnPage_ == 1)
        chooseSlots(n, box_);
    // A chart that would run past the bottom margin starts the next page.
    const float height = t.ChartHeight > 0 ? float(t.ChartHeight) : SizeTree(trees_, n);
    out_.AttSetFont(o.TreeFontName);
    const float bottom = SH - page_.PageBottomMargin;
    if (slotOnPage_ > 1 && slotTops_[size_t(slotOnPage_)] + height > bottom) {
        if (breakPage)
            layout_.DoNewpage();
        slotOnPage_ = 1;
        chooseSlots(n, box_);
        return true;
    }
    return false;
}

bool TreeCharts::pageFull(qint32 n) const
{
    return slotOnPage_ == slotsPerPage_ && n != trees_.ReportTreeCount();
}

std::vector<TreeCharts::PageBreak> TreeCharts::pageBreaks(bool firstChartOwnsPage)
{
    const ReportOptions& o = text_.options();
    std::vector<PageBreak> breaks;
    startSection(firstChartOwnsPage);
    for (qint32 n = 1; n <= trees_.ReportTreeCount(); ++n) {
        if (placeChart(n, false) && n > 1)
            breaks.push_back({n, true});
        out_.AttSetFont(o.ReportFontName);
        out_.AttSetFontSize(MainSize(o));
        if (pageFull(n))
            breaks.push_back({n + 1, false});
    }
    startSection(firstChartOwnsPage);
    return breaks;
}

void TreeCharts::startPage()
{
    slotOnPage_ = 0;
    slotsPerPage_ = 2;
}

void TreeCharts::DrawTree(qint32 n)
{
    const ReportOptions& o = text_.options();
    const FamTreeRecord& t = trees_.tree(n);
    placeChart(n, true);
    const float left = out_.state().PageLeftMargin;
    const float SH = out_.AttGetScaleHeight();
    const float B = float(box_.width), H = float(box_.height);

    out_.AttSetCurrentY(slotTops_[size_t(slotOnPage_)]);
    float y = N(SH - out_.AttGetCurrentY() - H - 3 * out_.AttGetTextHeight(QStringLiteral("G")));
    heading(n);

    columns_[1] = left;
    for (int k = 2; k <= 8; ++k)
        columns_[size_t(k)] =
            columns_[size_t(k - 1)] + B + (k % 2 == 0 ? grandGap_ : 2 * grandGap_);
    for (int k = 0; k < 4; ++k)
        columns_[size_t(9 + k)] = columns_[size_t(1 + 2 * k)] +
                                  (columns_[size_t(2 + 2 * k)] - columns_[size_t(1 + 2 * k)]) / 2;
    columns_[13] = columns_[9] + (columns_[10] - columns_[9]) / 2;
    columns_[14] = columns_[11] + (columns_[12] - columns_[11]) / 2;

    const auto row = [&](const auto& people, int count, int firstColumn, bool parent) {
        bool drawn = false;
        for (int i = 1; i <= count; ++i) {
            const qint32 p = people[size_t(i)];
            if (!IsInReport(text_, p))
                continue;
            const float x = columns_[size_t(firstColumn + i - 1)];
            drawBox(n, x, y, p, false);
            if (!run_.flags().processActive)
                return false;
            ancestorLines(n, i, x, y, parent);
            drawn = true;
        }
        if (drawn)
            y = N(y - 1.3f * H);
        return true;
    };
    if (!row(t.Grandparents, 8, 1, false) || !row(t.Parents, 4, 9, true))
        return;
    for (const bool husband : {true, false}) {
        const qint32 p = husband ? t.Husband : t.Wife;
        if (!IsInReport(text_, p))
            continue;
        const float x = columns_[husband ? 13 : 14];
        drawBox(n, x, y, p, false);
        if (!run_.flags().processActive)
            return;
        partnerLines(n, husband, x, y);
    }
    children(n, y);
    if (!run_.flags().processActive)
        return;
    out_.AttSetFont(o.ReportFontName);
    out_.AttSetFontSize(MainSize(o));
    if (pageFull(n))
        layout_.DoNewpage();
}

} // namespace rw
