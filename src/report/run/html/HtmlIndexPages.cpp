#include "report/run/html/HtmlIndexPages.h"

#include "core/ProgramError.h"
#include "output/OutputTarget.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlTarget.h"
#include "report/run/ReportRunState.h"
#include "report/run/html/HtmlSiteRun.h"

#include <utility>

namespace rw {

namespace {

HtmlTarget& SiteTarget(ReportRunState& state)
{
    return static_cast<HtmlTarget&>(*state.target);
}

// One section's page, made on a page maker of the site.
class HtmlSectionOutput : public SectionsBeside::Output {
public:
    HtmlSectionOutput(ReportRunState& state, qsizetype row, PieceSink sink)
        : state_(state), pageName_(SectionPageName(state, row)),
          heading_(state.heading(state.sections.rows[size_t(row)])),
          maker_(HtmlSite::pageMaker(*state.site)),
          target_(*maker_, [&walk = SiteTarget(state)](
                               QChar kind, QStringView to) { return walk.resolve(kind, to); }),
          sink_(std::move(sink))
    {
        maker_->sendPiecesTo([this](MadePiece piece) { writeOrSend(std::move(piece)); });
        target_.setFontSize(SiteTarget(state).fontSize());
    }

    OutputTarget& target() override { return target_; }
    void begin() override { target_.beginSitePage(pageName_, heading_); }
    void end() override { target_.closePage(); }
    void splice(const std::function<bool(MadePiece& piece)>& next) override
    {
        SiteTarget(state_).addPagesMadeBy(target_, [&](MadePiece& piece) {
            if (!next(piece))
                return false;
            open_ = piece.last ? QString() : piece.name;
            return true;
        });
    }
    // A page begun and not ended is ended empty.
    void undo() override
    {
        if (!open_.isEmpty())
            state_.site->addMadePiece({open_, QByteArray(), false, true, {}});
    }

private:
    // On the helper: each page is written whole into an unnamed file of the site's folder, which
    // the site puts in place under the page's name when its turn comes, so that neither the
    // memory nor the walk's thread carries its bytes; where no such file can be made, the
    // page's pieces go to the walk.
    void writeOrSend(MadePiece piece)
    {
        if (piece.first)
            page_ = state_.site->unnamedPageFile();
        if (!page_) {
            sink_(std::move(piece));
            return;
        }
        if (page_->append(piece.bytes) < 0)
            throw OutputLost(FileErrorNumber(page_->error()),
                             QStringLiteral("The page %1 could not be written").arg(piece.name));
        if (piece.last)
            sink_({piece.name, QByteArray(), true, true, std::exchange(page_, nullptr)});
    }

    ReportRunState& state_;
    const QString pageName_;
    const QString heading_;
    std::unique_ptr<HtmlSite> maker_;
    HtmlTarget target_;
    PieceSink sink_;
    std::shared_ptr<UnnamedFile> page_; // the page being written, on the helper
    QString open_;                      // a page begun on the site and not yet ended
};

class HtmlKind : public SectionsBeside::Kind {
public:
    explicit HtmlKind(ReportRunState& state) : state_(state)
    {
        // Every link a section makes is resolved from tables that are complete from here on.
        FillHtmlLinkTables(state);
    }

    std::unique_ptr<SectionsBeside::Output> make(qsizetype row, PieceSink sink) override
    {
        return std::make_unique<HtmlSectionOutput>(state_, row, std::move(sink));
    }
    float points() override { return SiteTarget(state_).fontSize(); }
    qint64 continues() override { return state_.site->HTMLIndentLevel; }

private:
    ReportRunState& state_;
};

} // namespace

std::unique_ptr<SectionsBeside::Kind> HtmlSectionsKind(ReportRunState& state)
{
    return std::make_unique<HtmlKind>(state);
}

} // namespace rw
