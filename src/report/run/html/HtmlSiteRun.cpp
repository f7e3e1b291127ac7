#include "report/run/html/HtmlSiteRun.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/Strings.h"
#include "output/OutputFileNames.h"
#include "output/PageTarget.h"
#include "output/html/FramePages.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlTarget.h"
#include "platform/CodePage.h"
#include "report/charts/FamilyTrees.h"
#include "report/indexes/IndexSections.h"
#include "report/language/LanguageFiles.h"
#include "report/language/ReportPhrases.h"
#include "report/language/TitleArticles.h"
#include "report/options/ReportFormat.h"
#include "report/population/ReportOrder.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/html/HtmlMediaPages.h"
#include "report/text/PersonNames.h"

#include <QDir>

#include <algorithm>

namespace rw {

namespace {

QString ContentsPage()
{
    return QStringLiteral("contents.htm");
}

// The page of each report number's entry: the page of the branch whose narrative holds the
// entry, found as the narrative finds the branch of a person. A report has few such pages.
void FillEntryPages(ReportRunState& state)
{
    const Population& pop = state.population;
    const BranchIndex branches(pop);
    const ReportModel& model = state.model;
    state.htmlEntryPages.assign(1, QString());
    state.htmlEntryPageOf.assign(size_t(model.ReportIndis.count()) + 2, 0);
    QHash<QString, qint32> rows;
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
        const qint32 number = model.ReportIndis[p].EntryNumber;
        if (number <= 0 || !pop.reached(p))
            continue;
        if (size_t(number) >= state.htmlEntryPageOf.size())
            state.htmlEntryPageOf.resize(size_t(number) + 1, 0);
        const QString page = BranchPageOf(state, branches.of(p));
        if (page.isEmpty())
            continue;
        auto row = rows.constFind(page);
        if (row == rows.cend()) {
            row = rows.insert(page, qint32(state.htmlEntryPages.size()));
            state.htmlEntryPages.push_back(page);
        }
        state.htmlEntryPageOf[size_t(number)] = *row;
    }
}

// A kind letter and a number ("P12") held in place, for anchors made without a string of
// their own.
class NumberedAnchor {
public:
    NumberedAnchor(QChar kind, qint32 n)
    {
        for (quint32 v = quint32(n); first_ == std::end(digits_) || v > 0; v /= 10)
            *--first_ = char16_t(u'0' + v % 10);
        *--first_ = kind.unicode();
    }
    QStringView view() const { return QStringView(first_, std::end(digits_)); }

private:
    char16_t digits_[12];
    char16_t* first_ = std::end(digits_);
};

// The number of a link target: its decimal digits read directly, anything else as toInt reads
// it; 0 when it is none.
qint32 TargetNumber(QStringView target)
{
    if (const std::optional<qint64> n = PlainDigitsValue(target, 9))
        return qint32(*n);
    return target.toInt();
}

// The row of the contents; -1 when the list has none.
qsizetype ContentsRow(const ReportRunState& state)
{
    for (qsizetype i = 0; i < state.sections.size(); ++i)
        if (state.sections.rows[size_t(i)].isStandard() &&
            state.sections.rows[size_t(i)].DEFAULT == ContentsSection)
            return i;
    return -1;
}

// The entries of every numbered section, from 1, numbered as the contents number them: from
// the row after the contents, or from the first row without them; pages receives their pages.
QStringList SectionEntries(ReportRunState& state, QStringList& pages)
{
    return ContentsEntries(state, FirstNumberedRow(state), nullptr, &pages);
}

QStringList SectionPages(ReportRunState& state)
{
    QStringList pages;
    SectionEntries(state, pages);
    return pages;
}

// An anchor on the page of a section; empty when the report has no such page. The page of
// each section is looked up once: the places and paths are linked from every entry.
QString SectionAnchor(ReportRunState& state, qint16 code, QStringView anchor)
{
    auto page = state.htmlAnchorPages.constFind(code);
    if (page == state.htmlAnchorPages.cend()) {
        const auto& rows = state.sections.rows;
        const auto row = std::find_if(rows.begin(), rows.end(), [code](const SectionEntry& r) {
            return r.isStandard() && r.DEFAULT == code;
        });
        page = state.htmlAnchorPages.insert(code, row == rows.end() || !state.present(code)
                                                      ? QString()
                                                      : SectionPageName(state, row - rows.begin()) +
                                                            u'#');
    }
    if (page->isEmpty())
        return QString();
    QString href;
    href.reserve(page->size() + anchor.size());
    href += *page;
    href += anchor;
    return href;
}

// A numbered anchor ("P12") on the page of a section.
QString SectionAnchor(ReportRunState& state, qint16 code, QChar kind, qint32 n)
{
    return SectionAnchor(state, code, NumberedAnchor(kind, n).view());
}

// The link of a report number's entry; empty when the site has none.
QString EntryLink(ReportRunState& state, qint32 n)
{
    if (state.htmlEntryPageOf.empty() && state.narrative)
        FillEntryPages(state);
    if (size_t(n) >= state.htmlEntryPageOf.size() || state.htmlEntryPageOf[size_t(n)] == 0)
        return QString();
    const QString& page = state.htmlEntryPages[size_t(state.htmlEntryPageOf[size_t(n)])];
    const NumberedAnchor anchor(u'I', n);
    QString href;
    href.reserve(page.size() + 1 + anchor.view().size());
    href += page;
    href += u'#';
    href += anchor.view();
    return href;
}

// A line of a chart page, by its anchor; empty when the report has no such chart page.
QString ChartAnchor(ReportRunState& state, qint16 code, QChar kind, qint32 n)
{
    return SectionAnchor(state, code, kind, n);
}

// An entry of the Relationship Paths section.
QString PathAnchor(ReportRunState& state, qint32 n)
{
    if (!state.indexes || size_t(n) > state.indexes->RelPathList.size())
        return QString();
    return SectionAnchor(state, RelationshipPathsSection, u'R', n);
}

// A picture reference's plate (M photographs or media, B places of rest, D documents) on its
// media page; empty when the site has no pages of that section or the section no such plate.
QString PlateAnchor(ReportRunState& state, QChar kind, qint32 n)
{
    static constexpr qint16 Codes[] = {PhotographsSection, PlacesOfRestSection, DocumentsSection};
    const qsizetype k = QStringView(u"MBD").indexOf(kind);
    if (k < 0)
        return QString();
    if (!state.htmlMediaPlates) {
        std::array<qint32, 3> plates{};
        for (size_t i = 0; i < plates.size(); ++i) {
            const auto& rows = state.sections.rows;
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const SectionEntry& r) {
                return r.isStandard() && r.DEFAULT == Codes[i];
            });
            plates[i] = listed ? state.plates.membersOf(Codes[i]) : 0;
        }
        state.htmlMediaPlates = plates;
    }
    return n <= (*state.htmlMediaPlates)[size_t(k)] ? HtmlPlateAnchor(state, Codes[k], n)
                                                    : QString();
}

QString Resolve(ReportRunState& state, QChar kind, QStringView target)
{
    const qint32 n = TargetNumber(target);
    if (n <= 0)
        return QString();
    switch (kind.unicode()) {
    case u'I':
        return EntryLink(state, n);
    case u'A': {
        // A section by its number, as the contents number the sections.
        if (!state.htmlSectionPages)
            state.htmlSectionPages = SectionPages(state);
        const QStringList& pages = *state.htmlSectionPages;
        return n <= pages.size() ? pages.at(n - 1) : QString();
    }
    case u'S':
        return state.sourcesListed() ? QStringLiteral("sources.htm#S") + QString::number(n)
                                     : QString();
    case u'N':
        return state.notesListed() ? QStringLiteral("notes.htm#N") + QString::number(n) : QString();
    case u'T':
        return state.trees && n <= state.trees->ReportTreeCount()
                   ? QStringLiteral("tree") + QString::number(n) + QStringLiteral(".htm")
                   : QString();
    case u'U':
        return ChartAnchor(state, PaternalAncestrySection, kind, n);
    case u'V':
        return ChartAnchor(state, MaternalAncestrySection, kind, n);
    case u'W':
    case u'Z':
        return ChartAnchor(state, DescendantsChartSection, kind, n);
    case u'M':
    case u'B':
    case u'D':
        return PlateAnchor(state, kind, n);
    case u'R':
        return PathAnchor(state, n);
    case u'P':
        return state.indexes && size_t(n) <= state.indexes->PlaceLinks.size()
                   ? SectionAnchor(state, PlaceIndexSection, u'P', n)
                   : QString();
    case u'Q': // a place's map in the Atlas
        return state.indexes && size_t(n) <= state.indexes->PlaceLinks.size()
                   ? SectionAnchor(state, AtlasSection, u'Q', n)
                   : QString();
    default:
        return QString();
    }
}

} // namespace

qsizetype FirstNumberedRow(const ReportRunState& state)
{
    return ContentsRow(state) + 1;
}

void FillHtmlLinkTables(ReportRunState& state)
{
    if (state.htmlEntryPageOf.empty() && state.narrative)
        FillEntryPages(state);
    if (!state.htmlSectionPages)
        state.htmlSectionPages = SectionPages(state);
    for (const qint16 code :
         {PaternalAncestrySection, MaternalAncestrySection, DescendantsChartSection,
          RelationshipPathsSection, PlaceIndexSection, AtlasSection})
        SectionAnchor(state, code, QStringView());
    PlateAnchor(state, u'M', 1);
}

QString BranchPageOf(const ReportRunState& state, qint32 latch)
{
    if (!state.narrative)
        return QString();
    const std::vector<QString>& pages = state.narrative->run().BranchPages;
    return latch > 0 && size_t(latch) < pages.size() ? pages[size_t(latch)] : QString();
}

namespace {

QString SubjectId(const ReportRunState& state)
{
    const qint32 subject = state.text->ReportSubject();
    return subject >= 1 && subject <= state.model.ReportIndis.count()
               ? state.model.ReportIndis[subject].IndiId.toString()
               : QString();
}

} // namespace

std::unique_ptr<OutputTarget> BeginHtmlSite(ReportRunState& state)
{
    state.text->names.HTMLNameLinks = 1;
    state.text->names.NoNicknameInName = true;
    const QString name = FullName(*state.text, false, state.text->ReportSubject());
    state.text->names.NoNicknameInName = false;
    HtmlSiteOptions options =
        HtmlSiteOptionsFrom(state.output.site, state.phrases.tables().codePage);
    // The words are those of the file loaded: a Custom report's are the user's own language.
    options.languageTag =
        QLatin1String(ReportLanguageSpecFor(state.phrases.loadedLanguage()).languageTag);
    options.buttonWords = {
        state.phrases.text(Phrase::FRONT_PAGE_SECT), state.phrases.text(Phrase::CONTENTS),
        state.phrases.text(Phrase::INDEX_SECT), state.phrases.text(Phrase::FAMILY_TREES_SECT),
        state.phrases.text(Phrase::FAMILY_TREE)};
    options.subjectName = WithoutTitleMarks(WithoutLinkMarks(name, 0));
    options.subjectName.replace(NameStopMark, u'.');
    options.individualsIndex =
        state.options.IncludeIndividualsIndex == 1 &&
        std::any_of(state.sections.rows.begin(), state.sections.rows.end(),
                    [](const SectionEntry& r) {
                        return r.isStandard() && r.DEFAULT == IndividualIndexSection;
                    });
    options.familyTrees = state.options.IncludeTreeCharts == 1; // the trees come later
    const QString fileName = MakeValidFilename(state.run, options.subjectName, CodePage());
    const QString folder =
        state.options.HTMLChooseFolder != 0
            ? state.request.outputFolder
            : WebFolderFor(state.request.outputFolder, fileName, SubjectId(state));
    state.progress(state.run.GuiStr(QStringLiteral("Preparing HTML folder")) +
                   QStringLiteral("..."));
    state.site = std::make_unique<HtmlSite>(folder, options, HTMLInitFolder(folder));
    state.site->pageCountChanged = [&state](qint32 pages) { state.pagesCreated(pages); };
    CopyButtonPictures(*state.site, state.request.htmlTemplatesFolder,
                       state.options.ReportLanguage);
    return std::make_unique<HtmlTarget>(
        *state.site,
        [&state](QChar kind, QStringView target) { return Resolve(state, kind, target); },
        [&state] { FillHtmlLinkTables(state); });
}

QString SectionPageName(const ReportRunState& state, qsizetype row)
{
    const SectionEntry& entry = state.sections.rows[size_t(row)];
    if (entry.isCustom())
        return QStringLiteral("appendix%1.htm").arg(row);
    if (!entry.isStandard())
        return QString();
    switch (entry.DEFAULT) {
    case FrontPageSection:
        return HtmlTarget::frontPageName(HtmlWithFrames(state.options));
    case ContentsSection:
        return ContentsPage();
    case IntroductionSection:
        return QStringLiteral("introduction.htm");
    case NotesSectionCode:
        return QStringLiteral("notes.htm");
    case FamilyTreesSection:
        return QStringLiteral("tree0.htm");
    case PaternalAncestrySection:
        return QStringLiteral("paternal.htm");
    case MaternalAncestrySection:
        return QStringLiteral("maternal.htm");
    case DescendantsChartSection:
        return QStringLiteral("descendants.htm");
    case SourcesSectionCode:
        return QStringLiteral("sources.htm");
    case PhotographsSection:
    case PlacesOfRestSection:
    case DocumentsSection:
        return HtmlMediaPageName(state, entry.DEFAULT, 1);
    case NameDerivationsSection:
        return QStringLiteral("names.htm");
    case OccupationIndexSection:
        return QStringLiteral("occupations.htm");
    case PlaceIndexSection:
        return QStringLiteral("places.htm");
    case AtlasSection:
        return QStringLiteral("maps.htm");
    case DateIndexSection:
        return QStringLiteral("dates.htm");
    case AnniversaryIndexSection:
        return QStringLiteral("anniversaries.htm");
    case CausesOfDeathSection:
        return QStringLiteral("deathcauses.htm");
    case RelationshipPathsSection:
        return QStringLiteral("relationships.htm");
    case IndividualIndexSection:
        return QStringLiteral("individuals.htm");
    default:
        return QString(); // the narrative names its branch pages itself
    }
}

void WriteHtmlFramePages(ReportRunState& state)
{
    if (!state.site || !state.site->options().frames)
        return;
    HtmlSite& site = *state.site;
    const HtmlTarget& target = static_cast<const HtmlTarget&>(*state.target);
    HTMLDoFrameIndex(site, state.run.GuiStr(QStringLiteral(
                               "This page uses frames, but your browser doesn't support them.")));
    const QString& name = site.options().subjectName;
    HTMLDoFrameBanner(site, ReportTitle(state, name), name, state.present(FamilyTreesSection),
                      site.options().individualsIndex);
    std::vector<FrameContentsEntry> entries;
    if (const qsizetype row = ContentsRow(state); row >= 0)
        entries.push_back(
            {ContentsPage(), target.html(state.heading(state.sections.rows[size_t(row)]))});
    QStringList pages;
    const QStringList texts = SectionEntries(state, pages);
    for (qsizetype i = 0; i < texts.size() && i < pages.size(); ++i)
        if (!pages[i].isEmpty())
            entries.push_back({pages[i], target.html(texts[i])});
    HTMLDoContentFrame(site, entries);
}

void BeginSectionPage(ReportRunState& state, qsizetype row)
{
    if (!state.site)
        return;
    const QString page = SectionPageName(state, row);
    const SectionEntry& entry = state.sections.rows[size_t(row)];
    // A custom section's page is titled as its heading, which the run has just set.
    if (!page.isEmpty())
        state.target->beginSitePage(page, entry.isCustom() ? state.pageState.RunningSectionTitle
                                                           : state.heading(entry));
}

} // namespace rw
