#include "report/run/ReportRun.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/LettersNotShown.h"
#include "output/OutputFileNames.h"
#include "output/PageTarget.h"
#include "output/Paper.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlTarget.h"
#include "platform/CodePage.h"
#include "report/charts/ChartReferences.h"
#include "report/charts/TreeCharts.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationText.h"
#include "report/citations/CitationWalk.h"
#include "report/citations/NotesSection.h"
#include "report/citations/SourcesSection.h"
#include "report/language/ReportPhrases.h"
#include "report/language/TitleArticles.h"
#include "report/layout/ImageStore.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/SectionHeadings.h"
#include "report/model/ReportModel.h"
#include "report/options/OptionRanges.h"
#include "report/options/ReportOptions.h"
#include "report/run/ChartPreparation.h"
#include "report/run/ChartSections.h"
#include "report/run/CitationNumbering.h"
#include "report/run/OutputDocuments.h"
#include "report/run/PageMetrics.h"
#include "report/run/ReportPopulation.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/run/ReportTargets.h"
#include "report/run/SectionsBeside.h"
#include "report/run/TreePreparation.h"
#include "report/run/html/HtmlMediaPages.h"
#include "report/run/html/HtmlSiteRun.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace rw {

namespace {

using P = Phrase::Tag;

struct HeadingTag {
    qint16 code;
    P tag;
};
constexpr HeadingTag HeadingTags[] = {
    {FrontPageSection, Phrase::FRONT_PAGE_SECT},
    {ContentsSection, Phrase::CONTENTS},
    {IntroductionSection, Phrase::INTRODUCTION_SECT},
    {PaternalAncestrySection, Phrase::PATERNAL_ANCESTRY_SECT},
    {MaternalAncestrySection, Phrase::MATERNAL_ANCESTRY_SECT},
    {DescendantsChartSection, Phrase::DESCENDANTS_SECT},
    {DirectRelationsCode, Phrase::DIRECT_RELATIONS_SECT},
    {IndirectRelationsCode, Phrase::INDIRECTLY_RELATED_SECT},
    {AssociatedSectionCode, Phrase::ASSOCIATED_SECTION_SECT},
    {AssociatedIndividualsCode, Phrase::ASSOCIATED_INDIVIDUALS_SECT},
    {UnconnectedSectionCode, Phrase::UNCONNECTED_SECTION_SECT},
    {UnconnectedIndividualsCode, Phrase::UNCONNECTED_INDIVIDUALS_SECT},
    {FamilyTreesSection, Phrase::FAMILY_TREES_SECT},
    {PhotographsSection, Phrase::PHOTOGRAPHS_SECT},
    {PlacesOfRestSection, Phrase::PLACES_OF_REST_SECT},
    {DocumentsSection, Phrase::DOCUMENTS_SECT},
    {NotesSectionCode, Phrase::NOTES_SECT},
    {SourcesSectionCode, Phrase::SOURCES_SECT},
    {NameDerivationsSection, Phrase::NAME_DERIVATIONS_SECT},
    {OccupationIndexSection, Phrase::INDEX_OF_OCCUPATIONS_SECT},
    {PlaceIndexSection, Phrase::INDEX_OF_PLACES_SECT},
    {AtlasSection, Phrase::MAPS_SECT},
    {DateIndexSection, Phrase::INDEX_OF_DATES_SECT},
    {AnniversaryIndexSection, Phrase::INDEX_OF_ANNIVERSARIES_SECT},
    {CausesOfDeathSection, Phrase::CAUSES_OF_DEATH_SECT},
    {RelationshipPathsSection, Phrase::RELATIONSHIP_PATHS_SECT},
    {IndividualIndexSection, Phrase::INDEX_OF_INDIVIDUALS_SECT},
};

constexpr qint16 NarrativeCodes[] = {DirectRelationsCode,    IndirectRelationsCode,
                                     AssociatedSectionCode,  AssociatedIndividualsCode,
                                     UnconnectedSectionCode, UnconnectedIndividualsCode};

bool IsNarrative(qint16 code)
{
    return std::find(std::begin(NarrativeCodes), std::end(NarrativeCodes), code) !=
           std::end(NarrativeCodes);
}

// The plate kinds in the order of the media sections of the list; kinds without a section
// follow in their own order.
std::vector<qint32> MediaSectionKinds(const SectionList& sections)
{
    std::vector<qint32> kinds;
    const auto add = [&kinds](qint32 kind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    };
    for (const SectionEntry& row : sections.rows) {
        if (!row.isStandard())
            continue;
        if (row.DEFAULT == PhotographsSection)
            add(1);
        else if (row.DEFAULT == PlacesOfRestSection)
            add(2);
        else if (row.DEFAULT == DocumentsSection)
            add(3);
    }
    for (const qint32 kind : {1, 2, 3})
        add(kind);
    return kinds;
}

bool AnyListed(const std::vector<CitationMark>& marks)
{
    return std::any_of(marks.begin(), marks.end(),
                       [](const CitationMark& m) { return m.number > 0 && m.inSection; });
}

// The output of the run and the files it has begun; what is not finished is removed. A file
// that its target writes beside its name and moves into place only when complete (a PDF) is
// left to the target: the name may still be the user's earlier report.
class RunFiles {
public:
    void add(const QString& path) { files_ << path; }
    void addKeptByTarget(const QString& path)
    {
        files_ << path;
        keptByTarget_ << path;
    }
    // A file the target kept for the user until its document was complete: complete now (a
    // finished volume), it is the run's, removed unless the whole report finishes.
    void finishedByTarget(const QString& path) { keptByTarget_.removeAll(path); }
    const QStringList& files() const { return files_; }
    void keep() { kept_ = true; }
    ~RunFiles()
    {
        if (!kept_)
            for (const QString& path : files_)
                if (!keptByTarget_.contains(path))
                    QFile::remove(path);
    }

private:
    QStringList files_;
    QStringList keptByTarget_;
    bool kept_ = false;
};

QString Extension(ReportFormat format)
{
    if (format == ReportFormat::Docx)
        return QStringLiteral("docx");
    return format == ReportFormat::Text ? QStringLiteral("txt") : QStringLiteral("pdf");
}

// A PDF has links ("PDF File with hyperlinks") when the output option asks for them.
ReportOutputKind OutputKindOf(const ReportRunRequest& request, const ReportOptions& options)
{
    ReportOutputKind kind;
    kind.OutputToPDF = request.format == ReportFormat::Pdf;
    kind.PDFHyperlinks = kind.OutputToPDF && PdfWithLinks(options);
    kind.OutputToHTML = request.format == ReportFormat::Html;
    kind.OutputToWord = request.format == ReportFormat::Docx;
    return kind;
}

// The reporter has shown the error itself; the outcome says in one line what could not be
// done, and why when an error since the run began tells it.
QString RunError(RunContext& run, quint64 errorsBefore, const QString& what)
{
    if (run.errorReporter().errorsSeen() == errorsBefore)
        return what;
    return what + QStringLiteral(": ") + run.errorReporter().lastDescription();
}

} // namespace

ReportRunState::ReportRunState(RunContext& run_, ReportModel& model_, const Population& population_,
                               const ReportOptions& options_, const ReportPhrases& phrases_,
                               const ReportRunRequest& request_)
    : run(run_), model(model_), population(population_), options(options_),
      output(OutputSettingsFrom(options_)), phrases(phrases_), request(request_)
{
}

// The helpers beside the walk read the rest of the state: they end first.
ReportRunState::~ReportRunState()
{
    sectionsBeside.reset();
    notesAhead.reset();
    sourcesAhead.reset();
}

bool ReportRunState::active() const
{
    return run.flags().processActive;
}

bool ReportRunState::notesListed() const
{
    return citations && options.IncludeNotes == 1 && AnyListed(citations->notes);
}

bool ReportRunState::sourcesListed() const
{
    return citations && options.IncludeSources == 1 && AnyListed(citations->sources);
}

bool ReportRunState::present(qint16 code) const
{
    switch (code) {
    case FrontPageSection:
    case ContentsSection:
        return true;
    case IntroductionSection:
        return options.IncludeIntroduction == 1 && !request.introTemplate.isEmpty() &&
               QFileInfo(request.introTemplate).isFile();
    case NotesSectionCode:
        return notesListed();
    case SourcesSectionCode:
        return sourcesListed();
    case FamilyTreesSection:
        return trees && trees->ReportTreeCount() > 0;
    case PaternalAncestrySection:
        return ancestry && (*ancestry)[0].present;
    case MaternalAncestrySection:
        return ancestry && (*ancestry)[1].present;
    case DescendantsChartSection:
        return descendants && descendants->DescChartLineCount() > 0;
    default:
        break;
    }
    if (IsNarrative(code))
        return NarrativeSectionExists(const_cast<ReportRunState&>(*this), code);
    if (indexes && IndexSectionPresent(*indexes, code))
        return true;
    return plates.membersOf(code) > 0;
}

bool ReportRunState::rowHasContent(qsizetype i) const
{
    const SectionEntry& row = sections.rows[size_t(i)];
    if (row.isStandard())
        return row.DEFAULT != FrontPageSection && present(row.DEFAULT);
    return row.isCustom() && customPresent(i);
}

bool ReportRunState::volumeHasContent(qsizetype breakRow) const
{
    for (qsizetype k = breakRow + 1; k < sections.size(); ++k) {
        if (sections.rows[size_t(k)].isVolumeBreak())
            return false;
        if (rowHasContent(k))
            return true;
    }
    return false;
}

bool ReportRunState::customPresent(qsizetype row) const
{
    const QString path = userFile(sections.rows[size_t(row)].FILE);
    return AppInReport(sections, row, options, presence()) && !path.isEmpty() &&
           QFileInfo(path).isFile();
}

QString ReportRunState::headingOf(qint16 code) const
{
    // Without documents and places of rest the photographs are the report's one media section.
    if (code == PhotographsSection && plates.mediaOnly)
        return phrases.text(Phrase::MEDIA_SECT);
    for (const HeadingTag& h : HeadingTags)
        if (h.code == code)
            return phrases.text(h.tag);
    return QString();
}

QString ReportRunState::heading(const SectionEntry& row) const
{
    return row.NAME.trimmed().isEmpty() ? headingOf(row.DEFAULT) : row.NAME.trimmed();
}

QString ReportRunState::userFile(const QString& name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (QFileInfo(trimmed).isAbsolute() || request.customFolder.isEmpty())
        return trimmed;
    return QDir(request.customFolder).filePath(trimmed);
}

void ReportRunState::progress(const QString& caption, qint64 done, qint64 total) const
{
    if (hooks.progress)
        hooks.progress(caption, done, total);
}

void ReportRunState::pagesCreated(qint32 pages) const
{
    if (hooks.pagesCreated)
        hooks.pagesCreated(pages);
}

namespace {

// The section break of a target that keeps sections (Word): the new section's page headings
// and the number its page footers show, the one its heading is about to take.
void BeginTargetSection(ReportRunState& state, const QString& title, bool frontMatter,
                        bool contents)
{
    SectionStart start;
    start.heading = state.layout->PageHeadingText(true);
    if (start.heading.isEmpty() && state.text)
        start.heading = FullName(*state.text, false, state.text->ReportSubject());
    start.title = title;
    start.pageWord = state.layout->PageWord();
    start.number = state.pageState.SectionNumber;
    start.frontMatter = frontMatter;
    start.contents = contents;
    state.target->beginSection(start);
}

void NewSection(ReportRunState& state, bool& begun, qsizetype row = -1)
{
    if (begun) {
        if (state.target->keepsSections()) {
            const bool contents = row >= 0 && state.sections.rows[size_t(row)].isStandard() &&
                                  state.sections.rows[size_t(row)].DEFAULT == ContentsSection;
            BeginTargetSection(
                state, row >= 0 ? state.heading(state.sections.rows[size_t(row)]) : QString(),
                contents, contents);
        } else {
            state.layout->DoNewpage();
        }
        if (!state.contentsInList)
            state.pageState.FrontMatterActive = false;
    }
    begun = true;
}

void WriteNarrative(ReportRunState& state, const SectionEntry& row)
{
    state.narrative->DoNarrative(row.DEFAULT, SectionIntroOf(state, row));
}

void WriteCitationSection(ReportRunState& state, const SectionEntry& row)
{
    const SectionIntro intro = SectionIntroOf(state, row);
    state.progress(state.run.GuiStr(row.DEFAULT == NotesSectionCode
                                        ? QStringLiteral("Adding notes section")
                                        : QStringLiteral("Adding sources section")) +
                   QStringLiteral("..."));
    if (row.DEFAULT == NotesSectionCode)
        ReportNotes(*state.citationContext, state.citationPage.get(), state.notesAhead.get(),
                    intro);
    else
        ReportSources(*state.citationContext, state.citationPage.get(), state.sourcesAhead.get(),
                      intro);
}

// A plate of a document places the image store's copy of its picture, reduced to the plate or
// to the megapixels chosen.
void StoredPlatePicture(const ReportRunState& state, const PlateRow& plate, PlateContent& content)
{
    if (!state.pictureStore || plate.mediaIndex < 1 ||
        plate.mediaIndex > state.model.ReportMediaItems.count())
        return;
    const ReportMediaItem& item = state.model.ReportMediaItems[plate.mediaIndex];
    content.store = state.pictureStore.get();
    content.item = MediaItemSize{plate.mediaIndex, item.PixelWidth, item.PixelHeight,
                                 item.MediaKind, item.DirectUse != 0};
    content.copies.ImageResolution = state.options.ImageReduction;
    content.copies.PlatesPerPage = plate.plateClass == DocumentClass
                                       ? state.options.DocumentsPerPage
                                       : state.options.ImagesPerPage;
}

// A media section: its numbered heading, the contents list when asked, and its plates.
void WriteMediaSection(ReportRunState& state, qint16 code, const SectionEntry& row)
{
    MediaSectionSpec spec;
    MediaSectionOf(code, spec.section);
    const char* progress = code == DocumentsSection      ? "Adding documents section"
                           : code == PlacesOfRestSection ? "Adding places of rest section"
                           : state.plates.mediaOnly      ? "Adding media section"
                                                         : "Adding photographs section";
    state.progress(state.run.GuiStr(QString::fromLatin1(progress)) + QStringLiteral("..."));
    const QString title = state.heading(row);
    spec.heading = NumberSectionHeading(*state.layout, state.phrases, title, title);
    spec.contentsList = state.options.MediaContentsList == 1;
    spec.mediaOnly = state.plates.mediaOnly;
    spec.platesPerPage =
        code == DocumentsSection ? state.options.DocumentsPerPage : state.options.ImagesPerPage;
    spec.numberColumnWidth = state.out->AttGetTextWidth(QStringLiteral("9999. "));
    spec.noPicFile = state.out->hooks().NoPicFile;
    spec.introduction = SectionIntroOf(state, row);
    if (state.site) {
        WriteHtmlMediaPages(state, code, spec);
        return;
    }
    ReportMedia(*state.layout, state.plates.plates, spec, [&state](const PlateRow& plate) {
        PlateContent content = ReportPlateContent(*state.citationContext, plate, state.run);
        StoredPlatePicture(state, plate, content);
        return content;
    });
}

// The standard section of a row; false when it wrote nothing.
bool WriteStandardSection(ReportRunState& state, qsizetype i, bool& begun)
{
    const SectionEntry& row = state.sections.rows[size_t(i)];
    const qint16 code = row.DEFAULT;
    if (code == FrontPageSection)
        return true; // the driver writes the front page of volume 1 before the walk
    if (!state.present(code))
        return false;
    // The page heads of a section name it from its first page on, not the section before it;
    // the contents, in the front matter, have none.
    state.pageState.RunningSectionTitle = code == ContentsSection ? QString() : state.heading(row);
    NewSection(state, begun, i);
    if (state.sectionsBeside && state.sectionsBeside->take(i))
        return true;
    BeginSectionPage(state, i);
    if (code == ContentsSection)
        DoContentsSection(state, i);
    else if (code == IntroductionSection)
        DoIntroduction(state, row);
    else if (IsNarrative(code))
        WriteNarrative(state, row);
    else if (code == NotesSectionCode || code == SourcesSectionCode)
        WriteCitationSection(state, row);
    else if (code == FamilyTreesSection)
        DoTreeReport(state, row);
    else if (code == PaternalAncestrySection || code == MaternalAncestrySection)
        OutputAncestryChart(state, (*state.ancestry)[code == PaternalAncestrySection ? 0 : 1], row);
    else if (code == DescendantsChartSection)
        ReportDescendantChart(state, *state.descendants, row);
    else if (code == PhotographsSection || code == PlacesOfRestSection || code == DocumentsSection)
        WriteMediaSection(state, code, row);
    else if (state.indexes)
        WriteIndexSection(*state.indexes, code, state.heading(row), SectionIntroOf(state, row));
    return true;
}

} // namespace

namespace {

// A volume break that content follows: the volume begins in a file of its own, or on a new page
// of the one document (a right-hand page when sections start on them), with its front page.
void BeginVolume(ReportRunState& state, const QString& title)
{
    PageState& page = state.pageState;
    AttPrimitives& out = *state.out;
    page.VolumeBreakActive = true;
    if (state.separateVolumeFiles) {
        state.layout->PrintLastPageNumber();
        state.layout->tellPageCount();
        page.PagesBeforeVolume += out.AttGetPrinterPage();
        out.AttActionEndDoc();
        ++page.VolumeNumber;
        if (!state.active() || !state.openVolumeFile(page.VolumeNumber))
            return;
        page.VolumePageOffset = 0;
        page.UnnumberedPages = 1; // the front page
    } else if (state.target->keepsSections()) {
        // The volume's title page is a section of its own, begun on a right-hand page when
        // sections start on them.
        BeginTargetSection(state, QString(), true, false);
        ++page.VolumeNumber;
    } else {
        state.layout->DoNewpage();
        if (state.options.SectionsOnRightPages == 1 && out.AttGetPrinterPage() % 2 == 0)
            state.layout->DoBlankNewpage();
        ++page.VolumeNumber;
        page.VolumePageOffset = out.AttGetPrinterPage() - 1;
    }
    DoVolumePage(state, page.VolumeNumber, title, state.volumesInReport);
    page.VolumeBreakActive = false;
}

} // namespace

namespace {

// The subject's names that the page heading fills in: a plain, unlinked name, once with and
// once without the nickname (alternating headings leave it out), and the stored surname.
void SetSubjectHeadingNames(ReportRunState& state)
{
    const qint32 subject = state.text->ReportSubject();
    if (subject <= 0 || subject > state.model.ReportIndis.count())
        return;
    NameSwitches& names = state.text->names;
    const NameSwitches kept = names;
    const auto plainName = [&](bool withNickname) {
        names.HTMLNameLinks = 1;
        names.PDFNameLinks = 1;
        names.NoNicknameInName = !withNickname;
        return FullName(*state.text, false, subject);
    };
    PageState& page = state.pageState;
    page.SubjectName = plainName(true);
    page.SubjectNameNoNickname = plainName(false);
    page.SubjectSurname = state.model.ReportIndis[subject].Surname.toString();
    names = kept;
}

} // namespace

void ReportSections(ReportRunState& state)
{
    SetSubjectHeadingNames(state);
    bool begun = true; // the front page is on the first page
    // The contents start the numbering at 1 when they are written; without them it starts here.
    const bool contents = std::any_of(
        state.sections.rows.begin(), state.sections.rows.end(),
        [](const SectionEntry& r) { return r.isStandard() && r.DEFAULT == ContentsSection; });
    state.pageState.SectionNumber = contents ? 0 : 1;
    state.contentsInList = contents;
    // The front page (and the contents) are front matter: their pages carry no page number,
    // and the body's pages are numbered from 1.
    state.pageState.FrontMatterActive = true;
    std::fill(std::begin(state.pageState.NarrativeGroupMade),
              std::end(state.pageState.NarrativeGroupMade), false);
    NumberBranchSections(state);
    if (SectionsBesideWanted(state, state.request.indexPageThreads))
        state.sectionsBeside =
            std::make_unique<SectionsBeside>(state, state.request.indexPageThreads);
    for (qsizetype i = 0; i < state.sections.size() && state.active(); ++i) {
        const SectionEntry& row = state.sections.rows[size_t(i)];
        if (row.isStandard()) {
            WriteStandardSection(state, i, begun);
        } else if (row.isCustom()) {
            if (state.customPresent(i)) {
                // The page heads name the section from its first page on, as standard ones.
                const QString title = CustomSectionTitle(state, i);
                state.pageState.RunningSectionTitle = title;
                NewSection(state, begun, i);
                BeginSectionPage(state, i);
                ReportAppendix(state, i, title);
            }
        } else if (row.isVolumeBreak() && state.volumeBreaks && state.volumeHasContent(i)) {
            BeginVolume(state, row.NAME);
        }
    }
}

namespace {

void SetMainFontSize(ReportRunState& state)
{
    state.out->AttSetFontSize(state.options.ReportFontSize > 0 ? state.options.ReportFontSize : 10);
}

// The first page of a new document: the report font, plain, the page's margins and the pen at
// their corner.
void BeginDocument(ReportRunState& state)
{
    AttPrimitives& out = *state.out;
    out.AttSetFont(state.options.ReportFontName);
    out.AttSetFontBold(false);
    out.AttSetFontItalic(false);
    out.AttSetFontUnderline(false);
    SetMainFontSize(state);
    SetMargins(state);
    out.AttSetCurrentX(out.state().PageLeftMargin);
    out.AttSetCurrentY(state.pageState.PageTopMargin);
}

// The target that writes the file at path, with the fault that stops it told in error.
std::unique_ptr<OutputTarget> MakeTarget(ReportRunState& state, const QString& path, QString& error)
{
    const ReportRunRequest& request = state.request;
    if (request.format == ReportFormat::Html)
        return BeginHtmlSite(state);
    TargetOrder order;
    order.format = request.format;
    order.path = path;
    order.volume = state.pageState.VolumeNumber;
    order.volumesActive = state.volumeBreaks;
    order.separateVolumeFiles = state.separateVolumeFiles;
    // The Central European report languages write their text in that code page.
    order.centralEuropean = state.phrases.tables().charSet == 238;
    if (request.format == ReportFormat::Pdf || request.format == ReportFormat::Docx) {
        // The document's title is the subject's name without its link marks.
        state.text->names.HTMLNameLinks = 1;
        state.text->names.PDFNameLinks = 1;
        order.title = FullName(*state.text, false, state.text->ReportSubject());
    }
    if (!request.targets) {
        error = QStringLiteral("No output target is available to this run");
        return nullptr;
    }
    return request.targets->make(state.run, state.output, order, error);
}

// Why a volume could not be begun. A printer's job is named after the file without writing it.
QString CannotBegin(const ReportRunState& state, const QString& path)
{
    if (state.request.format == ReportFormat::PrinterPdf)
        return QStringLiteral("The report could not be printed");
    return QStringLiteral("Cannot write %1").arg(path);
}

// Begins the file of a volume (1: the report's first file) and points the run's output at it.
// The file of a later volume is named from the one before it. false, with error set, when the
// file cannot be begun: the run then ends as when its first file cannot be, by its cancel
// path, and the files it has begun are removed.
// A report file that would replace one of the files the report is made from is refused.
bool InputInTheWay(ReportRunState& state, const QString& path, QString& error)
{
    if (state.request.format == ReportFormat::Html)
        return false; // a web folder holding other files than a report's is refused anyway
    error = WriteTargetProblem(path, state.request.readFiles, &state.run.textLookup());
    if (error.isEmpty())
        return false;
    state.run.flags().processActive = false;
    return true;
}

bool OpenVolumeFile(ReportRunState& state, RunFiles& files, qint32 volume, QString& error)
{
    if (volume > 1)
        state.outputPath =
            VolumeOutputPath(state.outputPath, volume, Extension(state.request.format));
    const QString path = state.outputPath;
    if (InputInTheWay(state, path, error))
        return false;
    const quint64 errorsBefore = state.run.errorReporter().errorsSeen();
    std::unique_ptr<OutputTarget> target = MakeTarget(state, path, error);
    if (!target) {
        error =
            RunError(state.run, errorsBefore, error.isEmpty() ? CannotBegin(state, path) : error);
        state.run.flags().processActive = false;
        return false;
    }
    // The document ended before stays alive until the layer has left it.
    const std::unique_ptr<OutputTarget> previous = std::move(state.target);
    state.target = std::move(target);
    if (state.out)
        state.out->retarget(*state.target);
    else
        state.out = std::make_unique<AttPrimitives>(state.run, state.output, *state.target);
    state.target->beginFile(path);
    if (volume > 1)
        BeginDocument(state);
    else
        state.out->AttSetFont(state.options.ReportFontName); // a printer begins its job here
    if (state.active()) {
        // Every target keeps an earlier file of its name (or the earlier site of its folder)
        // until its own document is complete; a complete volume is the run's, removed unless
        // the run finishes. A site is opened at its "index.html", the frameset where it has
        // frames.
        if (state.request.format == ReportFormat::Html)
            files.addKeptByTarget(
                QDir(state.site->folder()).filePath(QStringLiteral("index.html")));
        else
            files.addKeptByTarget(path);
        return true;
    }
    error = RunError(state.run, errorsBefore, CannotBegin(state, path));
    state.run.flags().processActive = false;
    return false;
}

} // namespace

namespace {

// The run's steps before the sections: list, output, population, citations, fonts.
// The length test that places a source or note in its section or in the text: the options'
// line limits, and on a page the report font's widths and the column of a numbered entry.
// The text file measures nothing, and the site and Word documents count words instead.
void SetPlacementTest(ReportRunState& state, CitationRun& citations)
{
    citations.SourceShortLines = ShortLinesOfChoice(state.options.SourceShortLinesChoice);
    citations.NoteShortLines = ShortLinesOfChoice(state.options.NoteShortLinesChoice);
    AttPrimitives& out = *state.out;
    if (!out.target().pageTarget())
        return;
    citations.textWidth = [&out](QStringView text) { return out.AttGetTextWidth(text); };
    const float numberColumn = out.AttGetTextWidth(QStringLiteral("9999. "));
    citations.placementWidth = float(out.AttGetScaleWidth()) * 0.99f - out.state().PageRightMargin -
                               out.state().PageLeftMargin - 2 * numberColumn;
}

// The citing items of the Notes and Sources sections in the list, begun once the numbering has
// found every referrer, and made while the sections before them are written.
void BeginCitingItemsAhead(ReportRunState& state)
{
    if (state.citations->sectionThreads == 1)
        return; // each made as its entry is written
    const auto listed = [&state](qint16 code) {
        return state.present(code) &&
               std::any_of(
                   state.sections.rows.begin(), state.sections.rows.end(),
                   [code](const SectionEntry& r) { return r.isStandard() && r.DEFAULT == code; });
    };
    if (state.citations->NotesSectionNeeded && listed(NotesSectionCode))
        state.notesAhead = std::make_unique<CitingItemsAhead>(*state.citationContext, NoteLinkKind);
    if (state.citations->SourcesSectionNeeded && listed(SourcesSectionCode))
        state.sourcesAhead =
            std::make_unique<CitingItemsAhead>(*state.citationContext, SourceLinkKind);
}

// A PDF or Word document lays its watermark over the whole page: the picture goes in as the
// image store's copy cut to the page's shape and held to the picture size chosen, never
// stretched out of its proportions. Where no copy can be made the picture is left out.
void ShapeWatermark(ReportRunState& state, ReportRunOutcome& outcome)
{
    QString& watermark = state.output.watermark;
    const ReportFormat format = state.request.format;
    if (watermark.isEmpty() || (format != ReportFormat::Pdf && format != ReportFormat::Docx))
        return;
    if (state.request.imageStoreFolder.isEmpty())
        return;
    const PageSettings& page = state.output.page;
    const QSizeF sheet = PaperMillimetres(PaperOfCode(page.paperSize), page.landscape);
    const double width = sheet.width(), height = sheet.height();
    QString whyNot;
    const ImageStore store(state.request.imageStoreFolder, &state.hooks.largePicture);
    const QString copy =
        store.CreateWatermarkImage(watermark, width, height, state.options.ImageReduction, &whyNot);
    if (copy.isEmpty()) {
        outcome.warnings << whyNot + QStringLiteral(" The watermark is left out.");
        watermark.clear();
        return;
    }
    watermark = copy;
}

bool PrepareRun(ReportRunState& state, RunFiles& files, ReportRunOutcome& outcome)
{
    const ReportRunRequest& request = state.request;
    const SectionFileOutcome list =
        LoadAppendixConfig(request.sectionFile, state.sections, request.defaultSectionSet,
                           [&](const QString& english) { return state.run.GuiStr(english); });
    outcome.warnings << list.warnings;
    if (!list.ok) {
        outcome.error = list.error;
        return false;
    }
    if (!QFileInfo(request.outputFolder).isDir()) {
        outcome.error =
            QStringLiteral("The output folder %1 does not exist").arg(request.outputFolder);
        return false;
    }
    if (const QString refusal = OptionsRefusal(state.options, request.olderOptionKeys);
        !refusal.isEmpty()) {
        outcome.error = refusal;
        return false;
    }

    state.text =
        std::make_unique<SentenceContext>(state.model, state.population, state.options,
                                          state.phrases, OutputKindOf(request, state.options));
    state.progress(state.run.GuiStr(QStringLiteral("Structuring report (generation groups)")) +
                   QStringLiteral("..."));
    state.generations = GenerationOrder(state.population, state.options,
                                        state.options.ReportAscending != 0 ? 1 : 2);
    state.reportedPersons = PrepareReportPopulation(state);
    state.text->StartReport();
    // Every copy of the context (the helpers' own) names a person as the others have.
    state.text->sharedNames =
        std::make_shared<SharedNameTexts>(state.text->ReportIndiCount(), state.phrases.revision());
    if (!state.active())
        return false;

    // The output: the first volume's file ("_v1" when the volume breaks apply). Volumes are
    // books of pages: the breaks apply to the PDF and the Word document only.
    state.volumeBreaks =
        state.options.ApplyVolumeBreaks == 1 &&
        (request.format == ReportFormat::Pdf || request.format == ReportFormat::Docx);
    state.separateVolumeFiles = state.volumeBreaks && state.options.SeparateVolumeFiles == 1 &&
                                !PdfWithLinks(state.options);
    state.outputPath = AutomaticOutputPath(QDir(request.outputFolder).filePath(request.baseName), 0,
                                           state.volumeBreaks, Extension(request.format));
    ShapeWatermark(state, outcome);
    // A document holds its pictures as the store's copies, reduced to the size chosen.
    if (!request.imageStoreFolder.isEmpty() &&
        (request.format == ReportFormat::Pdf || request.format == ReportFormat::Docx))
        state.pictureStore =
            std::make_unique<ImageStore>(request.imageStoreFolder, &state.hooks.largePicture);
    state.openVolumeFile = [&state, &files, &outcome](qint32 volume) {
        files.finishedByTarget(state.outputPath); // the volume before, ended
        return OpenVolumeFile(state, files, volume, outcome.error);
    };
    if (!OpenVolumeFile(state, files, 1, outcome.error)) {
        // A printer that cannot start holds no file that another program could have open, and
        // a file refused for being an input is no file in use.
        if (request.format != ReportFormat::PrinterPdf &&
            WriteTargetProblem(state.outputPath, request.readFiles).isEmpty())
            outcome.unopenedFile = state.outputPath;
        return false;
    }
    AttPrimitives& out = *state.out;
    if (!request.noPictureFile.isEmpty())
        out.hooks().NoPicFile = request.noPictureFile;
    out.hooks().largePicture = state.hooks.largePicture;
    state.layout = std::make_unique<PageLayout>(out, state.pageState, state.options);
    state.layout->setPhrases(&state.phrases);
    state.layout->setCustomReplacements(request.customReplacements);
    state.layout->hooks().setMargins = [&state] { SetMargins(state); };
    state.layout->hooks().setMainFontSize = [&state] { SetMainFontSize(state); };
    state.layout->hooks().notice = [&outcome](const QString& line) { outcome.warnings << line; };
    state.layout->hooks().showPageCount = [&state](qint32 pages) { state.pagesCreated(pages); };
    state.progress(state.run.GuiStr(QStringLiteral("Creating report")) + QStringLiteral("..."));
    if (request.format != ReportFormat::Text)
        state.pagesCreated(0);
    BeginDocument(state);
    out.state().PDFHyperlinks = state.text->output().PDFHyperlinks;
    if (out.target().pageTarget()) {
        // The advance of one line of main text: that of an empty printed line.
        const float y = out.AttGetCurrentY();
        out.AttActionPrintOut(QString());
        out.state().MainLineHeight = out.AttGetCurrentY() - y;
        // The margins again, now with the room of whole lines (the PDF writer's offset, the
        // footnote's two lines).
        SetMargins(state);
        out.AttSetCurrentX(out.state().PageLeftMargin);
        out.AttSetCurrentY(state.pageState.PageTopMargin);
    }
    // What a paragraph of the narrative begins with: five blanks with "...and indent".
    out.state().ParaIndentText =
        state.options.EventParagraphIndent == 1 ? QStringLiteral("     ") : QString();
    // The indent of narrative text after an entry's number, in the main font.
    state.pageState.NumberColumnWidth =
        out.capabilities().ownFlow ? 8 : out.AttGetTextWidth(QStringLiteral("9999. "));

    state.citations = std::make_unique<CitationRun>(state.model);
    state.citations->keepGoing = [&state] { return state.active(); };
    state.citations->progress = [&state](const char* caption, qint64 done, qint64 total) {
        state.progress(caption ? state.run.GuiStr(QLatin1String(caption)) + QStringLiteral("...")
                               : QString(),
                       done, total);
    };
    state.citations->flagThreads = request.preparationThreads;
    SetPlacementTest(state, *state.citations);
    state.citationContext =
        std::make_unique<CitationContext>(CitationContext{*state.text, *state.citations});
    if (state.options.IncludeNotes == 1 || state.options.IncludeSources == 1)
        state.progress(state.run.GuiStr(QStringLiteral("Cross-referencing sources and notes")) +
                       QStringLiteral("..."));
    // The numbering pass runs beside the preparation of the indexes, trees and charts, which
    // neither read what it makes nor make what it reads; the trees and the charts are prepared
    // beside the indexes (TreePreparation.h, ChartPreparation.h). Where they measure, each
    // measures on a measure of the output of its own (BesideMeasure.h).
    CitationNumbering numbering(state, state.request.preparationThreads);
    if (!state.active())
        return false;
    if (state.options.IncludeCustomSections == 1)
        ApplyAppendixFilters(state.sections, *state.text);
    TreePreparation trees(state, state.request.preparationThreads);
    ChartPreparation charts(state, state.request.preparationThreads);
    state.indexes = std::make_unique<IndexRun>(*state.text, state.run, request.customFilesFolder);
    state.indexes->progress = [&state](const QString& caption, qint64 done, qint64 total) {
        state.progress(caption, done, total);
    };
    state.indexes->model = &state.model;
    state.indexes->pictureStore = state.pictureStore.get();
    state.indexes->rowThreads = request.indexRowThreads;
    state.indexes->PlacePicSize = state.sections.PlacePicSize;
    state.indexes->NamePicSize = state.sections.NamePicSize;
    state.indexes->OccPicSize = state.sections.OccPicSize;
    state.indexes->MapsPerPage = state.sections.MapsPerPage;
    state.indexes->atlasHeading = state.headingOf(AtlasSection);
    for (const SectionEntry& row : state.sections.rows)
        if (row.isStandard() && row.DEFAULT == AtlasSection)
            state.indexes->atlasHeading = state.heading(row);
    state.indexes->atlasListed = std::any_of(
        state.sections.rows.begin(), state.sections.rows.end(),
        [](const SectionEntry& r) { return r.isStandard() && r.DEFAULT == AtlasSection; });
    PrepareIndexSections(*state.indexes);
    if (!state.active())
        return false;

    state.narrativePage = std::make_unique<NarrativePage>(*state.layout);
    state.citationPage = std::make_unique<CitationPage>(
        *state.layout, out.AttGetTextWidth(QStringLiteral("9999. ")));
    state.words = std::make_unique<RelationshipWords>(state.phrases, state.options,
                                                      state.run.errorReporter());
    state.names = std::make_unique<RelationshipNames>(*state.words, *state.text);
    // The entries and the index of individuals ask for most persons' relationship alike.
    state.names->shareTexts(std::make_shared<SharedRelations>(state.text->ReportIndiCount()));
    state.partners =
        std::make_unique<PartnerRelations>(state.model, state.population, *state.names, state.run);
    // Found here while the helpers prepare: nothing after changes who is in the report.
    FindActiveBranches(state);
    trees.finish();
    charts.finish();
    numbering.finish();
    if (!state.active())
        return false;
    BeginCitingItemsAhead(state);
    NarrativeHooks hooks;
    hooks.progress = [&state](const QString& caption, qint64 done, qint64 total) {
        state.progress(caption, done, total);
    };
    hooks.citations = &state.citationContext->run;
    hooks.pictures = state.citationContext->pictures;
    state.indexes->layout = state.layout.get();
    state.indexes->names = state.names.get();
    state.indexes->words = state.words.get();
    state.indexes->sectionHeading = [&state](const QString& heading) {
        PrintSectionHeading(*state.layout, state.phrases, heading, heading);
    };
    if (state.options.ChartReferences == 1 && (state.ancestry || state.descendants))
        hooks.chartLinks = AddAncDecLinks;
    if (state.options.IncludeThumbnails == 1) {
        state.inlinePictures =
            std::make_unique<InlinePictures>(*state.layout, state.pictureStore.get());
        hooks.inlinePictures = state.inlinePictures.get();
        // The output layer places the pending person's picture as a line ends (PDF and the
        // printer); the Word writer as it writes the entry's paragraph, after preparing it.
        out.hooks().placeInlinePicture = [&state](qint32 person) {
            InlinePictures& pictures = *state.inlinePictures;
            if (state.out->capabilities().ownFlow)
                pictures.InlinePicturePrepare(
                    InlinePictureSourceOf(*state.text, person, !state.run.flags().reportEmbedded));
            pictures.InlinePictureInsert();
        };
    }
    if (state.options.IncludeMediaSection == 1) {
        hooks.pictureRefs = [&state](const QString& refs, const PictureRefsWording& wording) {
            return PictureRefsSentence(*state.citationContext, refs, wording);
        };
        hooks.mediaSectionKinds = MediaSectionKinds(state.sections);
    }
    if (state.options.IncludeTreeCharts == 1 && state.trees) {
        hooks.trees = state.trees.get();
        state.text->adoptionTree = [&state](qint32 father, qint32 mother, qint32 child) {
            const qint32 t = state.trees->FindTree(father, mother, child, 0);
            return t == 0 ? QString()
                          : ShownInTreeClause(*state.text, t,
                                              state.model.ReportIndis[child].Sex.view());
        };
    }
    state.narrative = std::make_unique<NarrativeWriter>(
        *state.text, *state.names, *state.narrativePage, state.run, hooks, state.partners.get());
    state.narrative->setComposerThreads(state.request.narrativeThreads,
                                        state.request.narrativeBatch);
    state.narrative->run().GenerationOrder = state.generations;
    state.narrative->StartReport(state.reportedPersons, &state.activeLatches);
    // The user's replacement headings of the narrative sections.
    for (const SectionEntry& row : state.sections.rows)
        for (size_t k = 0; k < std::size(NarrativeCodes); ++k)
            if (row.isStandard() && row.DEFAULT == NarrativeCodes[k] &&
                !row.NAME.trimmed().isEmpty())
                state.narrative->run().SectionHeadings[k] = row.NAME.trimmed();
    // The prefaces and appendices are counted once every section knows whether it is present:
    // one kept for a section beside it must see that section as the walk will.
    state.prefApp = SetPrefAppCounts(state.sections, state.options, state.presence());
    return state.active();
}

} // namespace

namespace {

// A Word document is put together from its parts as it ends, its watermark laid over every
// page then.
void TellCompiling(const ReportRunState& state)
{
    if (state.request.format != ReportFormat::Docx)
        return;
    state.progress(state.run.GuiStr(state.output.watermark.isEmpty()
                                        ? QStringLiteral("Compiling document")
                                        : QStringLiteral("Compiling and watermarking document")) +
                   QStringLiteral("..."));
}

// A run whose process ends right after it: its helpers end and its targets close as ever, so
// that nothing runs or stays open while the process exits; the rest of its memory is left to
// the system, which takes it back at once where freeing it piece by piece takes a while.
void LeaveToProcessEnd(std::unique_ptr<ReportRunState> state)
{
#if defined(__SANITIZE_ADDRESS__)
    state.reset(); // freed, for the leak check
#else
    if (state->sectionsBeside)
        state->sectionsBeside->endHelpers();
    state->notesAhead.reset();
    state->sourcesAhead.reset();
    state->target.reset();
    state->site.reset();
    (void)state.release();
#endif
}

// For the length of a run the error reporter can abandon the document the run is writing.
class DocumentAbandonScope {
public:
    DocumentAbandonScope(ReportProgramError& reporter, ReportRunState& state)
        : sources_(reporter.sources()), keptOpen_(std::move(sources_.pdfDocOpen)),
          keptKill_(std::move(sources_.pdfKillDoc))
    {
        sources_.pdfDocOpen = [&state] { return state.out && state.target; };
        sources_.pdfKillDoc = [&state] { state.out->AttActionKillDoc(); };
    }
    ~DocumentAbandonScope()
    {
        sources_.pdfDocOpen = std::move(keptOpen_);
        sources_.pdfKillDoc = std::move(keptKill_);
    }
    DocumentAbandonScope(const DocumentAbandonScope&) = delete;
    DocumentAbandonScope& operator=(const DocumentAbandonScope&) = delete;

private:
    ErrorReportSources& sources_;
    std::function<bool()> keptOpen_;
    std::function<void()> keptKill_;
};

// "Add blank booklet endpages": a paged report that ends on a right-hand (odd) page gets a
// blank left-hand page after it, so that its pages fill whole sheets printed on both sides.
void AddBookletEndpage(ReportRunState& state)
{
    AttPrimitives& out = *state.out;
    if (state.options.BookletEndpages != 1 || !out.target().pageTarget() ||
        out.AttGetPrinterPage() % 2 == 0)
        return;
    out.AttSetCurrentY(100);
    out.AttActionNewpage();
    SetMargins(state);
}

ReportRunOutcome RunReportOnce(RunContext& run, ReportModel& model, const Population& population,
                               const ReportOptions& options, const ReportPhrases& phrases,
                               const ReportRunRequest& request, const ReportRunHooks& hooks,
                               QString& lettersNotShown)
{
    ReportRunOutcome outcome;
    RunFiles files;
    const bool wasActive = run.flags().processActive;
    const quint64 errorsBefore = run.errorReporter().errorsSeen();
    run.flags().processActive = true;
    {
        auto owned =
            std::make_unique<ReportRunState>(run, model, population, options, phrases, request);
        ReportRunState& state = *owned;
        state.hooks = hooks;
        // An error that ends the program abandons the document being written first.
        const DocumentAbandonScope abandon(run.errorReporter(), state);
        bool finished = false;
        Guard(run.errorReporter(),
              ErrorSite(QStringLiteral("Rtpsreporting"), QStringLiteral("DoReport"),
                        {QStringLiteral("1")}),
              [&] {
                  if (!PrepareRun(state, files, outcome))
                      return;
                  const qint32 volumes =
                      state.volumeBreaks
                          ? CheckVolumeCount(state.sections, 0,
                                             [&](qsizetype k) { return state.rowHasContent(k); }) +
                                1
                          : 1;
                  state.volumesInReport = volumes;
                  // The first volume's title is the FILE text of the front-page row.
                  const auto front =
                      std::find_if(state.sections.rows.begin(), state.sections.rows.end(),
                                   [](const SectionEntry& r) {
                                       return r.isStandard() && r.DEFAULT == FrontPageSection;
                                   });
                  WriteHtmlFramePages(state);
                  if (front != state.sections.rows.end()) {
                      BeginSectionPage(state, front - state.sections.rows.begin());
                      DoVolumePage(state, 1, volumes > 1 ? front->FILE : QString(), volumes);
                  }
                  state.PrefaceSeq = 0;
                  state.AppendixSeq = 0;
                  ReportSections(state);
                  if (!state.active())
                      return;
                  state.layout->PrintLastPageNumber();
                  AddBookletEndpage(state);
                  // The count ends at the pages written, whatever the document counted last.
                  state.layout->tellPageCount();
                  TellCompiling(state);
                  state.out->AttActionEndDoc();
                  finished = state.active();
              });
        if (!finished) {
            // A document that cannot hold the report has said why.
            if (outcome.error.isEmpty() && state.out && !state.out->refusal().isEmpty())
                outcome.error = state.out->refusal();
            if (state.out)
                outcome.lostWrite = state.out->lostWrite();
            outcome.cancelled =
                outcome.error.isEmpty() && run.errorReporter().errorsSeen() == errorsBefore;
            if (state.out)
                state.out->AttActionKillDoc();
            if (outcome.error.isEmpty())
                outcome.error = outcome.cancelled
                                    ? QStringLiteral("The report was cancelled")
                                    : RunError(run, errorsBefore,
                                               QStringLiteral("The report was not finished"));
        }
        outcome.reportedPersons = state.reportedPersons;
        if (state.citations)
            outcome.warnings << state.citations->leftOut;
        if (state.indexes)
            outcome.warnings << state.indexes->notices;
        if (state.descendants)
            outcome.warnings << state.descendants->notices;
        if (state.target) {
            outcome.warnings << state.target->notices();
            lettersNotShown = state.target->lettersNotShown();
        }
        if (finished) {
            outcome.ok = true;
            outcome.files = files.files();
            files.keep();
        }
        if (request.endsTheProcess)
            LeaveToProcessEnd(std::move(owned));
    }
    run.flags().processActive = wasActive;
    return outcome;
}

// The run's shell while a refusal of letters would be followed by a second attempt: the
// refusal's message (an OK box titled "Report") is held, and shown only when this attempt
// stands; every other message and question goes through.
class HeldRefusals : public Shell {
public:
    explicit HeldRefusals(RunContext& run) : run_(run), inner_(run.shell())
    {
        run_.setShell(*this);
    }
    ~HeldRefusals() override { run_.setShell(inner_); }
    HeldRefusals(const HeldRefusals&) = delete;
    HeldRefusals& operator=(const HeldRefusals&) = delete;

    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override
    {
        if (buttons != MessageButtons::Ok || icon != MessageIcon::Exclamation ||
            title != run_.GuiStr(QStringLiteral("Report")))
            return inner_.messageBox(text, title, buttons, icon);
        held_.push_back({text, title});
        return MessageResult::Ok;
    }
    void setClipboardText(const QString& text) override { inner_.setClipboardText(text); }
    void unloadAllForms(const QString& keepForm) override { inner_.unloadAllForms(keepForm); }
    void setScreenMousePointer(MousePointer pointer) override
    {
        inner_.setScreenMousePointer(pointer);
    }
    MousePointer screenMousePointer() const override { return inner_.screenMousePointer(); }

    // The attempt stands: what it held is shown after all.
    void release()
    {
        for (const auto& [text, title] : held_)
            inner_.messageBox(text, title, MessageButtons::Ok, MessageIcon::Exclamation);
        held_.clear();
    }

private:
    RunContext& run_;
    Shell& inner_;
    std::vector<std::pair<QString, QString>> held_;
};

} // namespace

// A report with letters that the built-in PDF writer's code page lacks is written again by the
// multilingual engine, which shows every script, with one notice that names a few of them; the
// built-in engine's refusal is then not shown.
ReportRunOutcome DoReport(RunContext& run, ReportModel& model, const Population& population,
                          const ReportOptions& options, const ReportPhrases& phrases,
                          const ReportRunRequest& request, const ReportRunHooks& hooks)
{
    const bool fallsBack = request.format == ReportFormat::Pdf && options.PDFEngine == 0;
    QString letters;
    ReportRunOutcome outcome;
    {
        std::optional<HeldRefusals> held;
        if (fallsBack)
            held.emplace(run);
        outcome = RunReportOnce(run, model, population, options, phrases, request, hooks, letters);
        if (outcome.ok || outcome.cancelled || letters.isEmpty() || !fallsBack) {
            if (held)
                held->release();
            return outcome;
        }
    }
    ReportOptions multilingual = options;
    multilingual.PDFEngine = 1;
    QString none;
    outcome = RunReportOnce(run, model, population, multilingual, phrases, request, hooks, none);
    outcome.warnings.prepend(LettersWrittenMultilingual(letters).in(run.textLookup()));
    return outcome;
}

QString SubjectFileName(RunContext& run, const ReportModel& model, const Population& population,
                        const ReportOptions& options, const ReportPhrases& phrases)
{
    if (population.ReportSubject <= 0)
        return {};
    SentenceContext text(model, population, options, phrases);
    text.names.HTMLNameLinks = 1;
    text.names.PDFNameLinks = 1;
    text.names.NoNicknameInName = true;
    QString name =
        WithoutTitleMarks(WithoutLinkMarks(FullName(text, false, text.ReportSubject()), 0));
    name.replace(NameStopMark, u'.');
    // "John Smith Sr." gives "John Smith Sr.pdf": the name's own full stop would run into the
    // one before the extension.
    name = name.trimmed();
    while (name.endsWith(u'.'))
        name.chop(1);
    return MakeValidFilename(run, name.trimmed(), CodePage());
}

} // namespace rw
