// ShapedPdfTarget: back end 1, the report with every script. Every line of text is shaped by
// QTextLayout, so every script and right-to-left text comes out right, in the font asked for
// or, where it lacks a letter, in one that has it; the suite's own writer draws the glyphs
// (output/pdf/GlyphRuns.h) and embeds each font once, cut down to the glyphs drawn. Links,
// destinations and the outline are the writer's. A protected document is written beside its
// file and written anew through qpdf, which encrypts it with AES.
//
// Thread notes. The target measures on the report's thread, in fonts of its own; what it is
// asked to draw it keeps as calls (output/pdf/PageCalls.h), handed over in batches to its
// drawing (output/pdf/ShapedDrawing.h), which writes them on a thread of its own
// (platform/OrderedWriter.h), while the report lays out what comes next. A text the plain road
// takes goes over as the glyphs it was measured in (ShapedCall), and one drawn before by its
// entry alone; any other the drawing lays out again in its own fonts. A picture, the end of the
// document and abandoning it wait for every call handed over to be drawn. Where no thread can be
// had, the calls are drawn as they are handed over.
#pragma once

#include "output/pdf/PageCalls.h"
#include "output/pdf/PdfFile.h"
#include "output/pdf/PdfTarget.h"
#include "output/pdf/ShapedDrawing.h"
#include "output/pdf/ShortWidths.h"
#include "platform/OrderedWriter.h"

#include <QHash>
#include <QSizeF>

#include <memory>
#include <vector>

namespace rw {

class ShapedPdfTarget : public PdfTarget, public TakesKeptPages {
public:
    // Where the pages are drawn: beside the report, or on its own thread as it goes (the same
    // file either way).
    enum class Drawn { Beside, InTurn };
    explicit ShapedPdfTarget(PdfDocumentSettings settings, Drawn drawn = Drawn::Beside);
    ~ShapedPdfTarget() override;

    void beginDocument() override;
    void defineDestination(const QString& name, float y) override;
    void addBookmark(const QString& title, int level, float y) override;

    void selectFont(const QString& name, float size, qint32 style) override;
    float measure(const QString& text) override;
    float drawText(float x, float y, const QString& text) override;
    float drawPiece(float x, float y, QStringView text, QString& piece) override;
    float lineAdvance() override;
    void setLinkColour(bool on) override;
    void linkLastText(const QString& destination) override;
    void linkReference(QChar kind, qint32 number) override;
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
    void handOverMaker(PageTarget& maker) const override;
    void drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at) override;

protected:
    void writeDocument() override;
    // A target that only measures, for a page maker: no document, the page of settings.
    struct Measuring {};
    ShapedPdfTarget(PdfDocumentSettings settings, Measuring);
    // Lets go of every font and what was measured in it (a font belongs to the thread it was
    // made on; a later measure makes what it needs again).
    void forgetFonts();
    // Whether the texts the plain road shapes here go to the drawing as their glyphs (the
    // default), or as their texts, laid out again there.
    void handOverGlyphs(bool on) { keepsGlyphs_ = on; }

private:
    // What is kept of each font measured in: a report measures the same words again and again,
    // and laying a text out is the dearest step.
    struct Widths {
        float lineAdvance = 0;        // 0 until asked
        QHash<QString, float> widths; // of texts longer than a phrase
        ShortWidths words;            // a layout asks for them again and again
        PhraseWidths phrases;
    };
    using Font = ShapedFonts<Widths>::Font;
    // The width text is laid out in, in font, nothing kept.
    static float WidthIn(Font& font, QStringView text);
    // The width of a text longer than a phrase, kept where keep says so.
    float lineWidth(Font& font, const QString& text, bool keep);
    // The entry of a text no longer than kept's, measured now if it is not kept, with the
    // glyphs the plain road gives it where this target draws.
    template <class Kept> qsizetype keptEntry(Font& font, Kept& kept, QStringView text);
    // Draws text in the font selected last; returns its width. keepLine for a text no longer
    // than a phrase, keepLongLine for a longer one, keepText for either.
    float keepText(float x, float y, const QString& text);
    float keepLine(float x, float y, QStringView text);
    float keepLongLine(float x, float y, const QString& text);
    // A text shaped here on the plain road goes to the drawing with its glyphs, and where it is
    // kept.
    void keepShaped(float x, float y, ShapedCall::Kept where, qsizetype entry, qint64 width,
                    qsizetype count, const quint16* glyphs, const qint32* pens);

    // The drawing calls kept and handed over. A batch goes over once it holds BatchBytes; the
    // last of a document has no calls and lets the drawing's fonts go.
    static constexpr qint64 BatchBytes = 64 * 1024;
    struct Batch {
        PageCalls calls;
        bool last = false;
    };
    using Piece = std::unique_ptr<Batch>;
    void kept(); // a call was kept: the batch goes over once it is full
    void handOver();
    Piece spareBatch();
    void drawBatch(Batch& batch);
    // Waits until every call kept so far is drawn; throws what drawing them threw.
    void drawKept();
    // Every call is drawn, the drawing lets go of its fonts on its own thread, and the thread
    // ends; the quiet one when the document is abandoned.
    void endDrawing();
    void endDrawingQuietly() noexcept;
    // The font of the text kept last, given to the drawing before the next text that has
    // another.
    void keepFont(const Font& font);
    // A line to draw at x, y in the font selected last, as its text.
    void keepTextCall(float x, float y, QStringView text);
    void dropWritten();

    PdfDocumentSettings settings_;
    Drawn drawn_;
    // What measures for another target keeps no glyphs: it draws none.
    bool keepsGlyphs_ = true;
    PdfFile file_;
    // A protected document is written beside the final file under a name of its own (the one
    // a killed run left goes when the next run begins one), any other into the final file.
    std::unique_ptr<ReplacementFile> written_;
    QSizeF page_; // in points; empty while no document is open
    ShapedFonts<Widths> fonts_;
    quint64 keptFont_ = 0;            // its serial
    std::vector<quint16> lineGlyphs_; // of a line longer than a phrase, room kept
    std::vector<qint32> linePens_;
    // While a document is open: its drawing (the writer's thread's once the thread runs), the
    // batch being filled, and the thread that draws the batches.
    std::unique_ptr<ShapedDrawing> drawing_;
    Piece batch_;
    std::unique_ptr<OrderedWriter<Piece>> drawer_;
};

} // namespace rw
