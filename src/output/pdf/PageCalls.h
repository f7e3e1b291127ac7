// PageCalls: the drawing calls a layout makes on a PDF target, kept in order with their
// arguments, to be made on the document's own target later (drawOn). A page maker of either back
// end (output/MadeOutput.h TakesMadePages) is its target's measuring side with the drawing calls
// kept (PagesMaker below): the document's target then makes every call itself, in the
// document's order, so the fonts it embeds, the letters it supplements, the links and the
// outline come out as if the layout had drawn on it. A back end can keep calls of its own among
// them instead (the single-byte one, its writer's calls as its maker recorded them, with the
// maker's state where they end: output/pdf/QuirePagesMaker.h).
//
// A picture is not kept: the document's target reads each picture once, synchronously, the
// first time it places it. A maker asked to place one is spoiled (spoiled()), and its pages
// must be laid out again on the document's target.
#pragma once

#include "output/MadeOutput.h"
#include "output/PageTarget.h"
#include "output/TextState.h"
#include "platform/UnnamedFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

class PageCalls {
public:
    enum Kind : quint8 {
        Font, // size, style, name (by number)
        Text, // x, y, text
        LinkColour,
        Link,
        Reference, // a reference link: its kind's letter and number
        Line,
        LineWidth,
        FillColour, // colour (by number), as the two below
        LineColour,
        TextColour,
        Rect,
        NewPage,
        BeginPage,
        EndPage,
        Destination,
        Bookmark,
        Mark,
        // A back end's own (drawOn's own):
        Posted, // calls a maker recorded for its writer, to go to the document's whole (bytes)
        Held,   // the maker's state there: font (name, size, style), text colour (kind, name)
    };

    void font(const QString& name, float size, qint32 style);
    void text(float x, float y, QStringView text);
    void linkColour(bool on);
    void link(QStringView destination);
    void reference(QChar kind, qint32 number);
    void line(float x1, float y1, float x2, float y2);
    void lineWidth(float width);
    void colour(Kind kind, const QString& colour); // FillColour, LineColour or TextColour
    void rect(float x, float y, float width, float height, int style);
    void destination(QStringView name, float y);
    void bookmark(QStringView title, int level, float y);
    void page(Kind kind); // NewPage, BeginPage or EndPage
    // A place in the calls, to call back at while they are drawn.
    void mark(qsizetype id);
    // Room for size bytes of calls a back end recorded, for the caller to fill.
    char* posted(qsizetype size);
    void held(const QString& font, float size, qint32 style, qint32 colourKind,
              const QString& colour);
    // Forgets what was kept so far.
    void forget();
    // Forgets what was kept so far, keeping the room of its first block for what comes next.
    void clear();
    // The bytes the calls kept so far take.
    qint64 bytes() const;
    // Holds at most about bytes of the calls in memory: past them, the blocks filled go aside in
    // an unnamed file in folder and are read back as they are drawn. Where nothing can be put
    // aside, they stay in memory.
    void holdAtMost(qint64 bytes, const QString& folder);

    class Reader;
    // Makes the kept calls on target in order, calling at(mark) at each mark; each line kept as
    // text goes to text where it is given (for a target that need not tell where the line
    // ends), else to the target's drawText; a back end's own calls go to own, which reads them.
    using TextLine = std::function<void(float x, float y, const QString& text)>;
    using OwnCall = std::function<void(Kind kind, Reader& calls)>;
    void drawOn(PageTarget& target, const std::function<void(qsizetype mark)>& at,
                const TextLine& text = {}, const OwnCall& own = {}) const;

    // Reads the calls back in order. A block that was put aside and cannot be read back throws
    // OutputLost.
    class Reader {
    public:
        explicit Reader(const PageCalls& calls) : calls_(calls) {}
        // Made pages are read back by the million calls: what reads a call is at hand inline.
        bool next(Kind& kind)
        {
            if (!here_ || at_ >= calls_.blocks_[block_].size)
                if (!nextBlock())
                    return false;
            kind = Kind(take<quint8>());
            return true;
        }
        float number() { return take<float>(); }
        qint64 whole() { return take<qint64>(); }
        qint32 whole32() { return take<qint32>(); }
        bool flag() { return take<quint8>() != 0; }
        QString text();
        QByteArrayView bytes()
        {
            const qint32 count = take<qint32>();
            const char* at = here_ + at_;
            at_ += count;
            return {at, count};
        }
        // a font's name or a colour, as kept
        const QString& named() { return calls_.names_[size_t(take<qint32>())]; }

    private:
        template <typename T> T take()
        {
            T value;
            std::memcpy(&value, here_ + at_, sizeof value);
            at_ += qsizetype(sizeof value);
            return value;
        }
        // The first block with a call left, read; false past the last.
        bool nextBlock();
        const PageCalls& calls_;
        size_t block_ = 0;
        qsizetype at_ = 0;
        const char* here_ = nullptr; // the block read
        QByteArray readBack_;        // a block put aside, as read back
    };

private:
    // The calls go in blocks of their bytes, each call whole in one block.
    static constexpr qsizetype BlockSize = qsizetype(1) << 20;
    struct Block {
        std::unique_ptr<char[]> data; // none once put aside
        qsizetype size = 0, room = 0;
        qint64 at = -1; // where it was put aside
    };
    std::vector<Block> blocks_;
    qsizetype blockSize_ = BlockSize;
    qint64 heldMost_ = -1; // no bound
    qint64 held_ = 0;      // the room of the blocks in memory
    QString asideFolder_;
    UnnamedFile aside_;
    bool asideOpen_ = false;
    bool asideFailed_ = false;
    void putAside(Block& block);
    const char* dataOf(size_t block, QByteArray& readBack) const;
    std::vector<QString> names_; // fonts and colours, each once
    char* room(qsizetype size);
    void begin(Kind kind, qsizetype payload);
    template <typename T> void add(T value);
    void addText(QStringView text);
    void addName(const QString& name);
    char* at_ = nullptr; // where the call being added goes on
};

// What a page maker keeps: the calls, and whether it met one it cannot keep.
class PagesKept {
public:
    virtual ~PagesKept() = default;
    PageCalls& calls() { return calls_; }
    const PageCalls& calls() const { return calls_; }
    // Marks the place the calls have come to, and forgets what was kept: a maker that holds
    // calls of its own keeps them first, or drops them.
    virtual void markKept(qsizetype id) { calls_.mark(id); }
    virtual void forgetKept() { calls_.forget(); }
    // A picture was asked for: what was kept cannot be drawn.
    bool spoiled() const { return spoiled_; }

protected:
    PageCalls calls_;
    bool spoiled_ = false;
};

// A target whose page makers keep their calls (PagesMaker below): it marks, forgets and checks
// what they kept; it draws them as its kind does (drawMadePages).
class TakesKeptPages : public TakesMadePages {
public:
    void markMade(PageTarget& maker, qsizetype mark) const override
    {
        KeptBy(maker).markKept(mark);
    }
    void forgetMade(PageTarget& maker) const override { KeptBy(maker).forgetKept(); }
    bool keptAll(const PageTarget& maker) const override { return !KeptBy(maker).spoiled(); }
    void holdAtMost(PageTarget& maker, qint64 bytes, const QString& folder) const override
    {
        KeptBy(maker).calls().holdAtMost(bytes, folder);
    }

protected:
    static PagesKept& KeptBy(PageTarget& maker) { return dynamic_cast<PagesKept&>(maker); }
    static const PagesKept& KeptBy(const PageTarget& maker)
    {
        return dynamic_cast<const PagesKept&>(maker);
    }
};

// A page maker over Target's measuring side: every drawing call is kept, none drawn; the page
// ends and the next begins when the document's target draws them, so here only the layer's page
// count moves on. A back end adds its drawText (kept as text, or as its own encoded bytes).
template <typename Target> class PagesMaker : public Target, public PagesKept {
public:
    using Target::Target;

    void selectFont(const QString& name, float size, qint32 style) override
    {
        calls_.font(name, size, style);
        Target::selectFont(name, size, style); // the maker measures in it
    }
    void setLinkColour(bool on) override { calls_.linkColour(on); }
    void linkLastText(const QString& destination) override { calls_.link(destination); }
    void linkReference(QChar kind, qint32 number) override { calls_.reference(kind, number); }
    void drawLine(float x1, float y1, float x2, float y2) override { calls_.line(x1, y1, x2, y2); }
    void setLineWidth(float width) override { calls_.lineWidth(width); }
    void setFillColour(const QString& colour) override
    {
        calls_.colour(PageCalls::FillColour, colour);
    }
    void setLineColour(const QString& colour) override
    {
        calls_.colour(PageCalls::LineColour, colour);
    }
    void setTextColour(const QString& colour) override
    {
        calls_.colour(PageCalls::TextColour, colour);
    }
    void drawRect(float x, float y, float width, float height, int style) override
    {
        calls_.rect(x, y, width, height, style);
    }
    void drawImage(const QString&, float, float, float, float) override { this->spoiled_ = true; }
    void defineDestination(const QString& name, float y) override { calls_.destination(name, y); }
    void addBookmark(const QString& title, int level, float y) override
    {
        calls_.bookmark(title, level, y);
    }
    void newPage() override
    {
        calls_.page(PageCalls::NewPage);
        ++this->state().PDFPageCount;
    }
    void beginPage() override { calls_.page(PageCalls::BeginPage); }
    void endPage() override { calls_.page(PageCalls::EndPage); }
    void endDoc(bool) override {}
};

} // namespace rw
