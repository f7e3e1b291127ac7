// ShapedPdfTarget: back end 1, the report with every script. Every line of text is shaped by
// QTextLayout, so every script and right-to-left text comes out right, in the font asked for
// or, where it lacks a letter, in one that has it; the suite's own writer draws the glyphs
// (output/pdf/GlyphRuns.h) and embeds each font once, cut down to the glyphs drawn. Links,
// destinations and the outline are the writer's. A protected document is written beside its
// file and written anew through qpdf, which encrypts it with AES.
#pragma once

#include "output/pdf/GlyphRuns.h"
#include "output/pdf/PageCalls.h"
#include "output/pdf/PdfFile.h"
#include "output/pdf/PdfTarget.h"
#include "output/pdf/ShortWidths.h"
#include "pdf/QuirePDF.h"

#include <QFont>
#include <QHash>
#include <QRectF>

#include <array>
#include <memory>
#include <vector>

namespace rw {

class LaidOutLine;
class PlainShaper;

class ShapedPdfTarget : public PdfTarget, public TakesKeptPages {
public:
    explicit ShapedPdfTarget(PdfDocumentSettings settings);
    ~ShapedPdfTarget() override;

    void beginDocument() override;
    void defineDestination(const QString& name, float y) override;
    void addBookmark(const QString& title, int level, float y) override;

    void selectFont(const QString& name, float size, qint32 style) override;
    float measure(const QString& text) override;
    float drawText(float x, float y, const QString& text) override;
    float lineAdvance() override;
    void setLinkColour(bool on) override;
    void linkLastText(const QString& destination) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void setLineWidth(float width) override;
    void setFillColour(const QString& colour) override;
    void setLineColour(const QString& colour) override;
    void setTextColour(const QString& colour) override;
    void drawRect(float x, float y, float width, float height, int style) override;
    void drawImage(const QString& file, float x, float y, float width, float height) override;
    float pageWidth() override;
    float pageHeight() override;
    void beginPage() override;
    void endPage() override {}
    void abandonDocument() override;

    // Pages laid out on another thread (output/pdf/ShapedPagesMaker.h), drawn here through the
    // calls above as the layout made them.
    std::unique_ptr<PageTarget> pageMaker() const override;
    void drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at) override;

protected:
    void writeDocument() override;
    // A target that only measures, for a page maker: no document, the page of settings.
    struct Measuring {};
    ShapedPdfTarget(PdfDocumentSettings settings, Measuring);
    // Lets go of every font and what was laid out in them (a font belongs to the thread it was
    // made on; a later measure makes what it needs again).
    void forgetFonts();

private:
    // The writer's paint: it fills text and shapes with one colour, so each asks for its own.
    void fillWith(const QString& colour);
    void strokeWith();
    void dropWritten();

    PdfDocumentSettings settings_;
    PdfFile file_;
    pdf::QuirePDF writer_;
    GlyphRuns runs_{writer_, 1};
    // A protected document is written beside the final file under a name of its own (the one
    // a killed run left goes when the next run begins one), any other into the final file.
    std::unique_ptr<ReplacementFile> written_;
    QSizeF page_; // in points; empty while no document is open
    // Each font the report selects, with what is known of it: a report goes back and forth
    // between a few fonts thousands of times, measures and draws the same words again and
    // again, and laying a text out is the dearest step. Short texts are kept laid out; of
    // longer ones only the width, and the few laid out last, one of which is usually drawn
    // next: a line is measured, then perhaps the rest of its paragraph (near a page's foot),
    // then the line is drawn.
    static constexpr qsizetype KeptLineLength = 64;
    static constexpr qsizetype KeptLines = 32768;
    struct FontState {
        QString name; // as selected
        float size = 0;
        qint32 style = 0;
        QFont font;
        std::unique_ptr<PlainShaper> plain; // the road most lines take, Qt's layout skipped
        float lineAdvance = 0;              // 0 until asked
        // Shared only in name: a QHash keeps its values copyable.
        QHash<QString, std::shared_ptr<LaidOutLine>> lines;
        QHash<QString, float> widths;
        ShortWidths shortWidths; // of words: a layout asks for them again and again
    };
    std::vector<std::unique_ptr<FontState>> fonts_;
    FontState* font_ = nullptr; // the one selected last
    FontState& font();
    LaidOutLine& laidOut(const QString& text);
    struct LongLine {
        QString text;
        const FontState* font = nullptr;
        std::unique_ptr<LaidOutLine> line;
    };
    static constexpr size_t KeptLongLines = 4;
    std::array<LongLine, KeptLongLines> longLines_; // the long lines laid out last
    size_t nextLongLine_ = 0;                       // the one laid out next goes here
    void forgetLongLines();
    // Colours as #rrggbb, and the writer's own of this page.
    QString linkColour_; // of link text, named once: links come and go by the thousand
    QString textColour_ = QStringLiteral("#000000");
    QString lineColour_ = QStringLiteral("#000000");
    QString fillColour_ = QStringLiteral("#ffffff");
    QString writerFill_, writerStroke_;
    double lineWidth_ = 1;
    double writerLineWidth_ = -1;
    QString watermark_; // the picture under every page; empty when there is none
    bool watermarkShown_ = true;
    QRectF lastText_; // the box of the text drawn last, from the page's top-left corner
};

} // namespace rw
