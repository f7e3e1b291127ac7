// The Introduction, from the template of the report language.
#include "platform/TextFile.h"
#include "report/citations/FontEmbeds.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/SectionHeadings.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"

namespace rw {

namespace {

// The adapter between the introduction writer and the run: its text goes through the layout, its
// empty lines and font changes straight to the output layer. It keeps a reference to the run's
// state, so it must not outlive it; DoIntroduction makes it on its own stack for one call.
class IntroPage : public IntroOutput {
public:
    explicit IntroPage(ReportRunState& state) : state_(state) {}

    void printParagraph(const QString& text) override
    {
        state_.layout->PrintWrap(0, 0, RemoveFontEmbeds(text), 0);
    }
    void printEmptyLine() override { state_.out->AttActionPrintOut(QString()); }
    void newPage() override { state_.layout->DoNewpage(); }
    int linesLeftOnPage() const override { return state_.layout->LinesLeftOnPage(); }
    void printSubtitle(const QString& title, bool atLeftMargin) override
    {
        // Bold is switched off again after either branch, so the paragraph after a subtitle does
        // not inherit it.
        state_.out->AttSetFontBold(true);
        if (atLeftMargin)
            state_.layout->PrintWrap(0, 0, title, 0);
        else
            state_.layout->PrintCentre(title);
        state_.out->AttSetFontBold(false);
    }

private:
    ReportRunState& state_;
};

IntroConditions ConditionsOf(const ReportRunState& state)
{
    const ReportOptions& o = state.options;
    IntroConditions c;
    // A run may have no trees; the tree conditions then keep the defaults of IntroConditions.
    if (state.trees) {
        c.treeCount = state.trees->ReportTreeCount();
        c.treesMultipleMarriages = state.trees->TreesMultipleMarriages;
        c.treesAdoptions = state.trees->TreesAdoptions;
    }
    c.relationshipPaths = o.IncludeRelationPaths == 1;
    c.cousinExplanation = o.CousinExplanation != 0;
    c.cousinDistanceMethod = o.CousinMethod;
    c.suppressRemoved = o.SuppressRemoved;
    c.swedishCousinStyle = o.SwedishCousinWords;
    c.englishCousinStyle = o.CousinNaming;
    c.englishReport = state.phrases.rules().is(Grammar::English);
    c.sources = state.sourcesListed();
    c.notes = state.notesListed();
    c.mediaSection = o.IncludeMediaSection == 1;
    // The counts come from the run's plates, so these must be built and sorted before the
    // introduction is written.
    for (qint16 code : {PhotographsSection, PlacesOfRestSection, DocumentsSection})
        c.mediaTotal += state.plates.membersOf(code);
    c.maps = state.indexes && state.indexes->MapsAvailable;
    // Custom sections count when some custom row of the list is in the report.
    qint32 custom = 0;
    for (qsizetype i = 0; i < state.sections.size(); ++i)
        custom += state.sections.rows[size_t(i)].isCustom() &&
                  AppInReport(state.sections, i, o, state.presence());
    // Two custom rows in the report give customSections true and countAppendices 2; custom rows
    // left out of the report add nothing to either.
    c.customSections = custom > 0;
    c.countAppendices = custom;
    return c;
}

} // namespace

void DoIntroduction(ReportRunState& state, const SectionEntry& row)
{
    // The heading is printed before the template is read, so a template that cannot be read leaves
    // a section with its heading and no text.
    PrintSectionHeading(*state.layout, state.phrases, state.heading(row), state.heading(row));
    const TextFileLines lines = ReadTextFileLines(state.request.introTemplate, false);
    if (!lines.read)
        return;
    IntroPage page(state);
    const LanguageRules& rules = state.phrases.rules();
    WriteIntroduction(lines.lines, state.statistics, ConditionsOf(state), rules.decimalComma(),
                      page, rules.averagesKeepDecimal(), CountGroupingOf(state.phrases),
                      rules.singularBelowTwo());
}

} // namespace rw
