#include "report/charts/FamilyTreesSection.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "output/AttPrimitives.h"
#include "platform/TextFile.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeCharts.h"
#include "report/charts/TreeNames.h"
#include "report/language/PhraseTags.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/html/HtmlTreePages.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

const QString Unknown = QStringLiteral(" Unknown");

qint32 Shown(const SentenceContext& context, qint32 p)
{
    return p > 0 && context.model().ReportIndis[p].Suppressed == 0 ? p : 0;
}

// A partner's part of a list entry: "SURNAME, Given" and the suffix. sortKey gets the same
// with the sort's stand-in for given names that were not recorded.
struct PartnerPart {
    QString shown;
    QString sortKey;
};

PartnerPart PartOf(const SentenceContext& context, qint32 p, bool fixSuffix)
{
    const ReportIndi& x = context.model().ReportIndis[p];
    QString given, surname, key;
    if (context.membership().ReportAsLivingPer(p)) {
        given = context.phrase(Phrase::LIVING_PERSON_FIRST);
        surname = context.phrase(Phrase::LIVING_PERSON_LAST);
    } else {
        given = x.GivenNames.toString();
        surname = TreeCheckUnkLast(context, p);
    }
    key = given;
    if (given == Unknown) {
        const QString sex = x.Sex.toString();
        key = sex == u"M"   ? QStringLiteral(" Mr.")
              : sex == u"F" ? QStringLiteral(" Ms.")
                            : QStringLiteral(" Mr./Ms.");
        given = UnknownGivenNames(context, p);
    }
    const QString suffix =
        fixSuffix ? FixCommaSpace(x.NameSuffix.toString()) : x.NameSuffix.toString();
    const QString upper = context.phrases().DataUCase(surname) + QStringLiteral(", ");
    return {upper + given + suffix, upper + key + suffix};
}

QString CleanEntry(QString text, const QString& andWord)
{
    text = text.trimmed();
    if (text.startsWith(QStringLiteral(", ")))
        text.remove(0, 2);
    if (text.endsWith(QStringLiteral(" ,")))
        text.chop(2);
    if (text.endsWith(u','))
        text.chop(1);
    return text.replace(u' ' + andWord + QStringLiteral(" ,"), u' ' + andWord);
}

} // namespace

std::vector<TreeListEntry> TreeListEntries(SentenceContext& context, const ReportTreeSet& trees,
                                           bool sorted)
{
    const QString andWord = context.phrase(Phrase::GENERAL_AND);
    const QString joined = u' ' + andWord + u' ';
    struct Row {
        TreeListEntry entry;
        QString key;
        bool partnerless = false;
    };
    std::vector<Row> rows;
    for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i) {
        const qint32 h = Shown(context, trees.tree(i).Husband);
        const qint32 w = Shown(context, trees.tree(i).Wife);
        if (h == 0 && w == 0) {
            // Sorted after every surname by its flag, shown in the report's language.
            const QString text = NoRecordedParents(context, trees, i);
            rows.push_back({{text, i}, text, true});
            continue;
        }
        const PartnerPart hp = h ? PartOf(context, h, !sorted) : PartnerPart{};
        const PartnerPart wp = w ? PartOf(context, w, !sorted && h != 0) : PartnerPart{};
        if (!sorted) {
            const QString text = h && w ? hp.shown + joined + wp.shown : h ? hp.shown : wp.shown;
            rows.push_back({{CleanEntry(text, QString()), i}, QString(), false});
            continue;
        }
        if (h && w) {
            rows.push_back({{hp.shown + joined + wp.shown, i}, hp.sortKey + joined + wp.sortKey});
            rows.push_back({{wp.shown + joined + hp.shown, i}, wp.sortKey + joined + hp.sortKey});
        } else {
            const PartnerPart& one = h ? hp : wp;
            rows.push_back({{one.shown, i}, one.sortKey});
        }
    }
    if (sorted) {
        const TextOrder order;
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            if (a.partnerless != b.partnerless)
                return b.partnerless;
            return order.StrCmpLogical(a.key, b.key) < 0;
        });
    }
    std::vector<TreeListEntry> out;
    out.reserve(rows.size());
    for (Row& r : rows) {
        if (sorted && !r.partnerless)
            r.entry.text = CleanEntry(r.entry.text, andWord);
        out.push_back(std::move(r.entry));
    }
    return out;
}

QStringList TreeTextLines(SentenceContext& context, const ReportTreeSet& trees, qint32 i)
{
    const FamTreeRecord& t = trees.tree(i);
    const auto name = [&](qint32 p) { return p > 0 ? FullName(context, false, p) : QString(); };
    QString heading = QString::number(i) + QStringLiteral(". ");
    if (t.Husband && t.Wife)
        heading +=
            name(t.Husband) + u' ' + context.phrase(Phrase::GENERAL_AND) + u' ' + name(t.Wife);
    else
        heading += t.Husband ? name(t.Husband) : name(t.Wife);
    QStringList lines{heading, QString(heading.size(), u'-')};
    const QString g = QStringLiteral("G: "), p = QStringLiteral("    P: ");
    const auto side = [&](int parent, int grand, const QString& partnerPrefix, qint32 partner) {
        lines << g + name(t.Grandparents[size_t(grand)])
              << g + name(t.Grandparents[size_t(grand + 1)]) << p + name(t.Parents[size_t(parent)])
              << g + name(t.Grandparents[size_t(grand + 2)])
              << g + name(t.Grandparents[size_t(grand + 3)])
              << p + name(t.Parents[size_t(parent + 1)]) << partnerPrefix + name(partner);
    };
    side(1, 1, QStringLiteral("        H: "), t.Husband);
    side(3, 5, QStringLiteral("        W: "), t.Wife);
    for (const qint32 c : trees.children(i))
        lines << QStringLiteral("            C: ") + name(c);
    lines << QString();
    return lines;
}

QStringList TreeExplanationParagraphs(const QStringList& lines)
{
    // The lines become elements: a directive or a "#" line stands alone, a line beginning
    // "+<" joins the element before, every other line is appended to the current one.
    QStringList elements(11);
    qsizetype j = 1;
    const auto grow = [&] {
        if (j >= elements.size())
            elements.resize(j + 10);
    };
    for (QString line : lines) {
        bool continuation = false;
        if (line.startsWith(QStringLiteral("+<"))) {
            line.remove(0, 1);
            j = std::max<qsizetype>(j - 1, 0);
            continuation = true;
        }
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        const bool own = line.startsWith(u'{') || line.startsWith(u'#');
        if (own) {
            ++j;
            grow();
        }
        elements[j] += line;
        if (continuation || own) {
            ++j;
            grow();
        }
    }
    QStringList paragraphs;
    bool skipping = true, inBlock = false, atStart = true;
    QString collected;
    const auto flush = [&] {
        while (collected.endsWith(u' '))
            collected.chop(1);
        if (!collected.isEmpty())
            paragraphs << collected;
        collected.clear();
    };
    for (qsizetype k = 1; k <= j && k < elements.size(); ++k) {
        const QString& e = elements[k];
        if (e.isEmpty())
            continue;
        if (e.startsWith(QStringLiteral("{ENDIF}"))) {
            skipping = true;
            inBlock = false;
        } else if (e == u"#" && !skipping) {
            if (!atStart) {
                flush();
                paragraphs << QString(); // the empty line after a paragraph
            }
        } else if (e.startsWith(QStringLiteral("{IF}FAMILYTREES")) && e.size() == 15) {
            skipping = false;
            inBlock = true;
        } else if (e == u"{ELSE}" && inBlock) {
            skipping = !skipping;
        } else if (!skipping && !e.startsWith(u'#')) {
            collected += QString(e).replace(u'_', u' ');
            atStart = false;
        }
    }
    flush();
    return paragraphs;
}

namespace {

void PrintExplanation(ReportRunState& state)
{
    AttPrimitives& out = *state.out;
    QString path = state.request.introTemplate;
    const QString own = state.userFile(QFileInfo(path).fileName());
    if (!own.isEmpty() && QFileInfo(own).isFile())
        path = own;
    const QStringList lines = path.isEmpty() ? QStringList() : ReadTextFileLines(path, false).lines;
    out.AttActionPrintOut(QString());
    for (const QString& p : TreeExplanationParagraphs(lines)) {
        if (p.isEmpty())
            out.AttActionPrintOut(QString());
        else
            state.layout->PrintWrap(0, 0, p, 0);
    }
    out.AttActionPrintOut(QString());
}

QString Linked(const ReportRunState& state, qint32 tree, const QString& text)
{
    if (!state.text->output().PDFHyperlinks && !state.text->output().OutputToHTML)
        return text;
    return InBandLink(TreeLinkKind, QString::number(tree), text);
}

void PrintList(ReportRunState& state, bool sorted)
{
    AttPrimitives& out = *state.out;
    PageLayout& layout = *state.layout;
    const float column = out.AttGetTextWidth(QStringLiteral("9999. "));
    const bool pdf = state.text->output().OutputToPDF;
    for (const TreeListEntry& e : TreeListEntries(*state.text, *state.trees, sorted)) {
        GoDoEvents(state.run);
        if (!state.active())
            return;
        if (layout.LinesLeftOnPage() < 4)
            layout.DoNewpage();
        out.AttSetCurrentX(0);
        const QString number = QString::number(e.tree) + QStringLiteral(". ");
        const QString text = Linked(state, e.tree, e.text);
        const float numberWidth = out.AttGetTextWidth(number);
        if (out.target().beginListItem(ListLayout::Plain, e.tree)) {
            layout.PrintWrap(0, 0, text, 0);
        } else if (!sorted) {
            layout.PrintWrap(-numberWidth, 3 * column, number + text, 0);
        } else if (pdf) {
            // The number right-aligned before the column that holds the link.
            layout.PrintWrap(0, 2 * column - numberWidth, number, 0);
            out.AttOutputWrapBuffer();
            out.AttSetCurrentY(out.AttGetCurrentY() - out.state().MainLineHeight);
            layout.PrintWrap(0, 2 * column, text, 0);
        } else {
            layout.PrintWrap(-numberWidth, 2 * column, number + text, 0);
        }
    }
    out.target().endList();
}

} // namespace

void DoTreeReport(ReportRunState& state, const SectionEntry& row)
{
    if (!state.trees)
        return;
    AttPrimitives& out = *state.out;
    SentenceContext& text = *state.text;
    const ReportTreeSet& trees = *state.trees;
    const bool textFile = state.request.format == ReportFormat::Text;
    state.progress(state.run.GuiStr(QStringLiteral("Adding ")) +
                   QString::number(trees.ReportTreeCount()) + u' ' +
                   state.run.GuiStr(QStringLiteral("family trees")) + QStringLiteral("..."));
    out.AttSetFontItalic(false);
    const QString heading = state.heading(row);
    PrintSectionHeading(state, heading, heading, true);
    // Living persons are masked in the trees whatever the rest of the run does.
    const bool writing = text.names.ReportWriting;
    text.names.ReportWriting = true;
    text.names.TreeTextNames = true;
    const auto done = [&] {
        text.names.TreeTextNames = false;
        text.names.ReportWriting = writing;
    };
    if (textFile) {
        for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i) {
            GoDoEvents(state.run);
            if (!state.active())
                break;
            for (const QString& line : TreeTextLines(text, trees, i))
                out.AttActionPrintOut(line);
        }
        done();
        return;
    }
    const QString own = state.userFile(row.FILE);
    const bool sectionText = !own.isEmpty() && QFileInfo(own).isFile();
    if (sectionText) {
        for (const QString& line : ReadTextFileLines(own, false).lines) {
            if (line.trimmed().isEmpty())
                out.AttActionPrintOut(QString());
            else
                state.layout->PrintWrap(0, 0, line, 0);
        }
    } else if (state.options.IncludeIntroduction == 0) {
        PrintExplanation(state);
    } else {
        out.AttActionPrintOut(QString());
        out.AttSetCurrentX(out.state().PageLeftMargin);
        out.AttActionPrintOut(QString());
    }
    if (state.site) {
        // The site lists the trees on the section's page, each tree on its own page.
        PrintList(state, state.options.TreeListSorted == 1);
        WriteHtmlTreePages(state);
        done();
        return;
    }
    TreeCharts charts(state);
    const bool list = state.options.TreeListSection == 1;
    if (list)
        PrintList(state, state.options.TreeListSorted == 1);
    charts.startSection(list || sectionText || state.options.IncludeIntroduction != 0);
    if (list || sectionText)
        state.layout->DoNewpage();
    for (qint32 i = 1; i <= trees.ReportTreeCount() && state.active(); ++i) {
        GoDoEvents(state.run);
        if (!state.active())
            break;
        state.progress(QString(), i, trees.ReportTreeCount());
        charts.DrawTree(i);
    }
    done();
}

} // namespace rw
