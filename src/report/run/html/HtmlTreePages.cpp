#include "report/run/html/HtmlTreePages.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "dates/CharClasses.h"
#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlTarget.h"
#include "output/html/PagesBeside.h"
#include "output/html/TreePage.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeNames.h"
#include "report/language/Euphony.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportFormat.h"
#include "report/run/ReportRunState.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

namespace {

using P = Phrase::Tag;

// The texts of a person's box, made the first time the person stands in a tree and used again
// for the other trees that show them (most persons stand in several: as a child, a partner and
// a grandparent). Belongs to the one run that writes the tree pages.
class TreeBoxTexts {
public:
    // The box of person p, plain (a child's box outside the report links nothing) or not; none
    // until it is made.
    std::shared_ptr<const TreeBoxText>& of(qint32 p, bool plain)
    {
        const size_t at = size_t(p) * 2 + (plain ? 1 : 0);
        if (at >= boxes_.size())
            boxes_.resize(at + 2);
        return boxes_[at];
    }

private:
    std::vector<std::shared_ptr<const TreeBoxText>> boxes_;
};

// What the tree pages are laid out from: the sentence context names the persons; the rest is
// only read.
struct TreeSource {
    SentenceContext& text;
    const ReportOptions& options;
    const ReportTreeSet& trees;
    const HtmlTarget& target;
    const LetterTest& letters;
};

class TreeLayout {
public:
    TreeLayout(const TreeSource& source, qint32 n, TreeBoxTexts* boxes = nullptr)
        : options_(source.options), text_(source.text), model_(source.text.model()),
          trees_(source.trees), target_(source.target), n_(n), tree_(trees_.tree(n)),
          letters_(source.letters), boxes_(boxes)
    {
    }

    // Fills cells, default ones, with the tree's boxes.
    void fillInto(TreeCells& cells)
    {
        for (int i = 1; i <= 8; ++i) {
            const qint32 p = tree_.Grandparents[size_t(i)];
            if (!IsInReport(text_, p))
                continue;
            fill(cells[size_t(i)], p, false);
            if (const qint32 k = trees_.WhichTree(parentFamily(p), model_); k != 0)
                cells[size_t(i)].TreeLink = k;
        }
        for (int i = 1; i <= 4; ++i)
            if (const qint32 p = tree_.Parents[size_t(i)]; IsInReport(text_, p))
                fill(cells[size_t(8 + i)], p, false);
        partner(cells[13], tree_.Husband);
        partner(cells[14], tree_.Wife);
        children(cells);
    }

private:
    QString html(const QString& text) const { return target_.html(text); }

    qint32 parentFamily(qint32 p) const
    {
        const ReportIndi& person = model_.ReportIndis[p];
        return person.FirstParentLink > 0 ? model_.ParentLinks[person.FirstParentLink].Row : 0;
    }

    QString entryHref(qint32 p) const
    {
        const qint32 number = model_.ReportIndis[p].EntryNumber;
        return number > 0 ? target_.resolve(PersonLinkKind, QString::number(number)) : QString();
    }

    // The person's box: the name lines (links to the entry when names are links), the life
    // span, and the bracketed entry number when the numbers are the links.
    void fill(TreeCell& cell, qint32 p, bool child)
    {
        cell.Filled = -1;
        if (!boxes_) {
            cell.Text = boxText(p, child);
            return;
        }
        std::shared_ptr<const TreeBoxText>& box = boxes_->of(p, child && !IsInReport(text_, p));
        if (!box)
            box = boxText(p, child);
        cell.Text = box;
    }

    std::shared_ptr<const TreeBoxText> boxText(qint32 p, bool child)
    {
        auto made = std::make_shared<TreeBoxText>();
        fillTexts(*made, p, child);
        return made;
    }

    void fillTexts(TreeBoxText& box, qint32 p, bool child)
    {
        const ReportIndi& person = model_.ReportIndis[p];
        if (options_.TintTreeBoxes == 1)
            box.Sex = HtmlEscaped(person.Sex.toString());
        const bool numberLinks = options_.HTMLLinkByNumber != 0;
        const QString href = entryHref(p);
        if (!numberLinks && !href.isEmpty() && (!child || IsInReport(text_, p)))
            box.NameHref = href;
        if (text_.membership().ReportAsLivingPer(p)) {
            box.Lines[1] = html(text_.phrase(P::LIVING_PERSON_FIRST));
            box.Lines[2] = html(text_.phrase(P::LIVING_PERSON_LAST));
        } else {
            QString suffix = person.NameSuffix.toString();
            const QString surname = TreeCheckUnkLast(text_, p);
            if (suffix.startsWith(QStringLiteral(", ")))
                suffix = u' ' + suffix.mid(2);
            if (suffix.startsWith(QStringLiteral(" , ")) && surname.isEmpty())
                suffix = suffix.mid(3);
            box.Lines[1] = html(GetTreeFirstNames(text_, letters_, p));
            box.Lines[2] = html(surname + suffix);
        }
        box.Lines[3] = html(BornDied(text_, p, false));
        if (numberLinks && !href.isEmpty()) {
            box.NumberHref = href;
            box.EntryNumber = person.EntryNumber;
        }
    }

    void partner(TreeCell& cell, qint32 p)
    {
        if (!IsInReport(text_, p))
            return;
        fill(cell, p, false);
        const qint32 f = parentFamily(p);
        if (f > 0 && model_.ReportFams[f].ChildCount > 0)
            if (const qint32 k = trees_.WhichTree(f, model_); k != 0 && k != n_)
                cell.TreeLink = k;
        if (model_.ReportIndis[p].SpouseFamCount > 1) {
            if (const qint32 k = trees_.PrevMarriageTree(n_, p); k >= 1)
                cell.Marriages[1] = k;
            if (const qint32 k = trees_.NextMarriageTree(n_, p); k >= 1)
                cell.Marriages[2] = k;
        }
    }

    void children(TreeCells& cells)
    {
        const std::span<const qint32> kids = trees_.children(n_);
        const qint32 count = qint32(kids.size());
        cells[0].Filled = count;
        const std::vector<int> boxes = ChildBoxes(count);
        for (size_t c = 0; c < boxes.size(); ++c) {
            TreeCell& cell = cells[size_t(boxes[c])];
            const qint32 p = kids[c];
            fill(cell, p, true);
            const ReportIndi& person = model_.ReportIndis[p];
            cell.NotByBirth = IsAdopted(model_, tree_.Husband, tree_.Wife, p) ? -1 : 0;
            if (cell.NotByBirth && person.TreeAsChild != 0 && person.TreeAsChild != n_)
                cell.ChildTree = std::abs(person.TreeAsChild);
            if (person.SpouseFamCount > 0 && person.TreeAsPartner != 0)
                cell.TreeLink = std::abs(person.TreeAsPartner);
        }
        if (count >= 16) {
            TreeCell& note = cells[22];
            note = TreeCell{};
            note.Filled = -1;
            note.Note = true;
            auto lines = std::make_shared<TreeBoxText>();
            lines->Lines[1] = html(text_.phrase(P::EXCESS_CHILDREN_1));
            lines->Lines[2] =
                html(QString(text_.phrase(P::EXCESS_CHILDREN_2))
                         .replace(QStringLiteral("<n>"), QString::number(count - 14)));
            lines->Lines[3] = html(text_.phrase(P::EXCESS_CHILDREN_3));
            note.Text = std::move(lines);
        }
    }

    const ReportOptions& options_;
    SentenceContext& text_;
    const ReportModel& model_;
    const ReportTreeSet& trees_;
    const HtmlTarget& target_;
    const qint32 n_;
    const FamTreeRecord& tree_;
    const LetterTest& letters_;
    TreeBoxTexts* boxes_;
};

bool Counts(const ReportModel& model, qint32 p)
{
    return p > 0 && model.ReportIndis[p].Suppressed == 0;
}

// Whether the title of tree n names its husband or wife.
bool TitleNamesAPartner(const ReportModel& model, const FamTreeRecord& tree)
{
    return Counts(model, tree.Husband) || Counts(model, tree.Wife);
}

// The title of tree n's page (HTML): its number and the couple, or the first child's family.
QString TreeTitle(const TreeSource& source, qint32 n)
{
    SentenceContext& text = source.text;
    const FamTreeRecord& tree = source.trees.tree(n);
    auto plain = [&](qint32 p) {
        text.names.HTMLNameLinks = 1;
        return FullName(text, false, p);
    };
    const bool h = Counts(text.model(), tree.Husband);
    const bool w = Counts(text.model(), tree.Wife);
    QString title = QString::number(n) + QStringLiteral(". ");
    if (h && w)
        title += JoinedWithAnd(text.phrases(), plain(tree.Husband), plain(tree.Wife));
    else if (h || w)
        title += plain(h ? tree.Husband : tree.Wife);
    else // the report language's phrase, as on the other targets
        title += NoRecordedParents(text, source.trees, n);
    return source.target.html(title);
}

// Asks pages for the page of every report tree, its boxes filled from source, while going()
// (asked before each tree) says so.
void AskForTreePages(const TreeSource& source, PagesBeside& pages,
                     std::shared_ptr<const TreePageStyle> style,
                     const std::function<bool(qint32 n)>& going)
{
    const qint32 count = source.trees.ReportTreeCount();
    // The texts of the boxes are made once a person; the pages are written from them on the
    // helpers, each with the cell attributes of its own.
    TreeBoxTexts boxes;
    auto attributes = std::make_shared<std::vector<TreeCellAttributes>>(pages.helpers());
    for (qint32 n = 1; n <= count && going(n); ++n) {
        // Filled where the request keeps them: the 30 boxes are not moved again on their way.
        auto cells = std::make_shared<TreeCells>();
        TreeLayout(source, n, &boxes).fillInto(*cells);
        QString title = TreeTitle(source, n);
        pages.make([n, title = std::move(title), cells = std::shared_ptr<const TreeCells>(cells),
                    style, attributes](HtmlSite& page, unsigned helper) {
            HTMLWriteTree(page, n, title, *cells, *style, (*attributes)[helper]);
        });
    }
}

// The boxes of the tree pages filled beside the report, over a sentence context of their own:
// the walk's as it stands now, so that they read as those the walk would fill.
void FeedTreePages(ReportRunState& state, PagesBeside& pages,
                   std::shared_ptr<const TreePageStyle> style)
{
    // Every link of a box is resolved from tables that are complete from here on.
    FillHtmlLinkTables(state);
    auto text = std::make_shared<SentenceContext>(*state.text);
    text->nameMemo = {};          // it remembers the names it makes itself
    text->processLog = nullptr;   // the boxes log nothing
    text->adoptionTree = nullptr; // nor name the trees of adoptions
    const ReportOptions& options = state.options;
    const ReportTreeSet& trees = *state.trees;
    const HtmlTarget& target = static_cast<const HtmlTarget&>(*state.target);
    pages.feedFrom([text, &options, &trees, &target, style](PagesBeside& feeding) {
        const LetterTest letters;
        AskForTreePages({*text, options, trees, target, letters}, feeding, style,
                        [&feeding](qint32) { return !feeding.stopping(); });
    });
    // The walk's name switches go on as the titles leave them: any title that names a person
    // leaves them as the last does.
    for (qint32 n = trees.ReportTreeCount(); n >= 1; --n) {
        if (TitleNamesAPartner(state.model, trees.tree(n))) {
            const LetterTest letters;
            TreeTitle({*state.text, options, trees, target, letters}, n);
            break;
        }
    }
}

} // namespace

void WriteHtmlTreePages(ReportRunState& state)
{
    if (!state.site || !state.trees)
        return;
    HtmlTarget& target = static_cast<HtmlTarget&>(*state.target);
    target.closePage();
    auto style = std::make_shared<TreePageStyle>();
    style->fontSize = state.site->options().fontSize;
    style->numberLinks = state.options.HTMLLinkByNumber != 0;
    style->maleColour = HexColor(state.options.MaleBoxColor);
    style->femaleColour = HexColor(state.options.FemaleBoxColor);
    style->buttons = !HtmlWithFrames(state.options);
    style->linkColour = state.options.HTMLLinkColor;
    const qint32 count = state.trees->ReportTreeCount();
    QStringList names;
    names.reserve(count);
    for (qint32 n = 1; n <= count; ++n)
        names << TreePageName(n);
    PagesBeside& pages = state.site->makeBeside(names, PagesBeside::defaultHelpers());
    if (state.request.indexPageThreads != 1) {
        FeedTreePages(state, pages, style);
        return;
    }
    const LetterTest letters;
    const TreeSource source{*state.text, state.options, *state.trees,
                            static_cast<const HtmlTarget&>(*state.target), letters};
    AskForTreePages(source, pages, style, [&](qint32 n) {
        CheckStop(state.run);
        if (!state.active())
            return false;
        state.progress(QString(), n, count);
        return true;
    });
}

} // namespace rw
