// ShapedDrawing: the drawing side of back end 1 (output/pdf/ShapedPdfTarget.h). It owns the
// document's writer and lays out, for drawing, every line the report draws: shaped once per
// font, its glyphs handed to the writer by glyph number (output/pdf/GlyphRuns.h), with the
// colours, lines, boxes, links, destinations and outline entries of the pages in between.
//
// Thread notes. The report's target keeps its drawing calls (output/pdf/PageCalls.h) and they
// are made here on a thread of the drawing's own, in order, while the report lays out what comes
// next; the target touches the drawing (its writer, a picture) only once every call handed over
// has been made. The fonts made here belong to the thread that made them: forget() lets go of
// them there.
#pragma once

#include "output/PageTarget.h"
#include "output/pdf/GlyphRuns.h"
#include "output/pdf/PageCalls.h"
#include "output/pdf/PlainShaping.h"
#include "pdf/QuirePDF.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rw {

// The font a report's selection (face, size in points, FontStyleBits) is shaped in: the Windows
// faces of reports and the writer's aliases stand for the Liberation families.
QFont ShapingFont(const QString& name, float points, qint32 style);

// The fonts one thread selects for shaping, each made once with what the thread keeps of it: a
// report goes back and forth between a few fonts thousands of times. A font of Qt's belongs to
// the thread that made it (two threads using one at once read each other's glyphs): the fonts
// are used on that thread only, until they are let go of there; another thread that asks for
// one meets a logic_error.
template <class Kept> class ShapedFonts {
public:
    struct Font {
        QString name; // as selected
        float size = 0;
        qint32 style = 0;
        QFont font;
        std::unique_ptr<PlainShaper> plain; // the road most lines take, Qt's layout skipped
        quint64 serial = 0;                 // of the fonts made here, never the same twice
        Kept kept;
    };

    // A size of 0 keeps the one before.
    Font& select(const QString& name, float size, qint32 style)
    {
        checkThread();
        const float points = size > 0          ? size
                             : current_        ? current_->size
                             : selectedBefore_ ? selectedBefore_->size
                                               : 0;
        selectedBefore_.reset();
        if (current_ && current_->size == points && current_->style == style &&
            current_->name == name)
            return *current_;
        for (const auto& known : fonts_)
            if (known->size == points && known->style == style && known->name == name)
                return *(current_ = known.get());
        if (fonts_.size() >= 64) // a long run of new fonts starts afresh
            forget();
        if (fonts_.empty())
            thread_ = std::this_thread::get_id();
        auto made = std::make_unique<Font>();
        made->name = name;
        made->size = points;
        made->style = style;
        made->font = ShapingFont(name, points, style);
        made->plain = std::make_unique<PlainShaper>(made->font);
        made->serial = ++made_;
        fonts_.push_back(std::move(made));
        return *(current_ = fonts_.back().get());
    }
    // The font selected last; before any, the default one.
    Font& current()
    {
        if (current_) {
            checkThread();
            return *current_;
        }
        if (selectedBefore_) {
            const Selection selected = *std::exchange(selectedBefore_, std::nullopt);
            return select(selected.name, selected.size, selected.style);
        }
        return select(QString(), 0, 0);
    }
    // Lets go of every font and what was kept of it.
    void forget()
    {
        selectedBefore_.reset();
        dropFonts();
    }
    // Lets go of every font as forget does, the selection kept: the font asked for next is the
    // one selected last, made anew on the thread that asks.
    void forgetAllButSelection()
    {
        if (current_)
            selectedBefore_ = Selection{current_->name, current_->size, current_->style};
        dropFonts();
    }
    // The serial of the first font still kept, or of the next made.
    quint64 firstKept() const { return firstKept_; }

private:
    struct Selection {
        QString name;
        float size = 0;
        qint32 style = 0;
    };
    void checkThread() const
    {
        if (!fonts_.empty() && thread_ != std::this_thread::get_id())
            throw std::logic_error("fonts for shaping used on a thread that did not make them");
    }
    // Lets go of every font made; what was selected before any is left as it is.
    void dropFonts()
    {
        current_ = nullptr;
        fonts_.clear();
        firstKept_ = made_ + 1;
    }

    std::vector<std::unique_ptr<Font>> fonts_;
    Font* current_ = nullptr;
    std::optional<Selection> selectedBefore_; // while no font is made: the one to make first
    std::thread::id thread_;                  // that made the fonts
    quint64 made_ = 0;
    quint64 firstKept_ = 1;
};

// The calls by which the report's target hands over the texts it shaped on the plain road
// (output/pdf/PlainShaping.h), so that the drawing does not shape them again. The target keeps
// what it shaped, by font, in numbered entries (output/pdf/ShortWidths.h); the drawing keeps
// what it drew of each entry under the same number, so a text drawn again is named by its entry
// alone. Each is a call of the drawing's own among the page calls (PageCalls::posted).
struct ShapedCall {
    enum Kind : quint8 {
        Font,   // the target's font the texts after it are kept in (serial), and the first of
                // its fonts it still keeps (firstKept): the entries of those before are gone
        Shaped, // a text and its glyphs, kept where kept and entry say
        Again,  // a text drawn before, kept where kept and entry say
    };
    enum Kept : quint8 { Words, Phrases, Nowhere };
    static constexpr int KeptKinds = 2; // Nowhere keeps nothing

    Kind kind = Font;
    quint64 serial = 0;
    quint64 firstKept = 0;
    Kept kept = Nowhere;
    qint32 entry = -1;
    float x = 0;
    float y = 0;
    qint64 width = 0; // in 1/64 units, as the pens
    std::vector<quint32> glyphs;
    std::vector<qint32> pens;

    static void PostFont(PageCalls& calls, quint64 serial, quint64 firstKept);
    static void PostShaped(PageCalls& calls, Kept kept, qint32 entry, float x, float y,
                           qint64 width, qsizetype count, const quint16* glyphs,
                           const qint32* pens);
    static void PostAgain(PageCalls& calls, Kept kept, qint32 entry, float x, float y);
    // Reads a call posted (its room kept from call to call).
    void read(QByteArrayView call);
};

class LaidOutLine;

class ShapedDrawing final : public PageTarget {
public:
    // page: in points; linkColour: of link text (a colour Qt reads, else dark blue); watermark:
    // the picture under every page, or empty.
    ShapedDrawing(QSizeF page, const QString& linkColour, QString watermark);
    ~ShapedDrawing() override;

    pdf::QuirePDF& writer() { return writer_; }
    // Lets go of the fonts, the lines laid out in them and the glyph runs' fonts, on the thread
    // that made them; the writer keeps what it embeds.
    void forget();

    void selectFont(const QString& name, float size, qint32 style) override;
    float measure(const QString& text) override;
    float drawText(float x, float y, const QString& text) override;
    // Makes a call of ShapedCall's: a text shaped by the report's target is drawn in the font
    // selected last.
    void drawShaped(QByteArrayView call);
    void setLinkColour(bool on) override;
    void linkLastText(const QString& destination) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void setLineWidth(float width) override;
    void setFillColour(const QString& colour) override;
    void setLineColour(const QString& colour) override;
    void setTextColour(const QString& colour) override;
    void drawRect(float x, float y, float width, float height, int style) override;
    // Throws ProgramError for a picture that cannot be read.
    void drawImage(const QString& file, float x, float y, float width, float height) override;
    float pageWidth() override { return float(page_.width()); }
    float pageHeight() override { return float(page_.height()); }
    void beginPage() override;
    void endPage() override {}
    void defineDestination(const QString& name, float y) override;
    void addBookmark(const QString& title, int level, float y) override;
    void finishDocument(bool) override {}
    void abandonDocument() override {}

private:
    // The writer's paint: it fills text and shapes with one colour, so each asks for its own.
    void fillWith(const QString& colour);
    void strokeWith();
    // Where the text drawn last lies, and its underline where the font has one.
    void drawnAt(float x, float y, qreal width, qreal ascent, qreal descent);

    pdf::QuirePDF writer_;
    GlyphRuns runs_{writer_, 1};
    QSizeF page_; // in points
    // Short lines are kept laid out, per font: the labels, placeholders and repeated words of a
    // document are drawn thousands of times, and laying a line out costs more than drawing it.
    // Of longer ones only the few laid out last.
    static constexpr qsizetype KeptLineLength = 64;
    static constexpr qsizetype KeptLines = 32768;
    struct Lines {
        // Shared only in name: a QHash keeps its values copyable.
        QHash<QString, std::shared_ptr<LaidOutLine>> lines;
        // The face of the plain road in the writer, once a text shaped in it is drawn.
        bool plainKnown = false;
        GlyphRuns::Face plain;
        qreal ascent = 0;
        qreal descent = 0;
    };
    ShapedFonts<Lines> fonts_;
    LaidOutLine& laidOut(const QString& text);
    struct LongLine {
        QString text;
        quint64 font = 0; // its serial
        std::unique_ptr<LaidOutLine> line;
    };
    static constexpr size_t KeptLongLines = 4;
    std::array<LongLine, KeptLongLines> longLines_; // the long lines laid out last
    size_t nextLongLine_ = 0;                       // the one laid out next goes here
    // What was drawn of a text the report's target shaped: the glyphs as the writer shows
    // them, the first one's pen and the text's width (in the layout's units).
    struct KeptShown {
        QByteArray shown;
        qreal first = 0;
        qreal width = 0;
    };
    // By the target's font (its serial): by entry, what was drawn of each kept.
    struct Mirror {
        std::array<std::vector<KeptShown>, ShapedCall::KeptKinds> kept;
    };
    std::unordered_map<quint64, std::unique_ptr<Mirror>> mirrors_;
    Mirror* mirror_ = nullptr; // the target's font selected last
    quint64 firstKept_ = 0;
    ShapedCall call_;             // read last
    std::vector<double> offsets_; // of its glyphs from the first
    void selectMirror(quint64 serial, quint64 firstKept);
    Lines& plainFont(); // the font selected last, its plain face known
    KeptShown shownOf(const ShapedCall& call);
    void drawShown(const KeptShown& text, float x, float y);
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
