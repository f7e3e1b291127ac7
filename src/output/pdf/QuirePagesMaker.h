// QuirePagesMaker: pages of a report's PDF laid out on another thread than the document's. The
// maker measures with the writer's width tables as the document's target does (a writer of its
// own, with no document, set up for the same page and fonts), and keeps every call the layout
// makes to draw, in order, with its arguments. The document's target later makes the same calls
// itself (QuirePdfTarget::drawMadePages), so the file is byte for byte the one the layout would
// have drawn on it: the fonts the writer is given, the letters it supplements, the links and the
// outline all come out of the document's own target in the document's order. A line the font
// shows whole is kept in its bytes, as the target would hand them to its writer.
//
// A picture is not kept: the document's target reads each picture once, synchronously, the
// first time it places it. A maker asked to place one is spoiled (spoiled()), and its pages
// must be laid out again on the document's target.
#pragma once

#include "output/pdf/QuirePdfTarget.h"

#include <QString>

#include <memory>
#include <vector>

namespace rw {

class QuirePagesMaker final : public QuirePdfTarget {
public:
    QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles);

    void selectFont(const QString& name, float size, qint32 style) override;
    float drawText(float x, float y, const QString& text) override;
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
    void defineDestination(const QString& name, float y) override;
    void addBookmark(const QString& title, int level, float y) override;
    // The page ends and the next begins when the document's target draws them: here only the
    // layer's page count moves on.
    void newPage() override;
    void beginPage() override;
    void endPage() override;
    void endDoc(bool complete) override;

    // A place in the calls, to call back at while they are drawn.
    void mark(qsizetype id);
    // A picture was asked for: what was kept cannot be drawn.
    bool spoiled() const { return spoiled_; }
    // Forgets what was kept so far (what a layout asked before the pages to keep).
    void forget();

    // The calls kept, in order.
    enum Kind : quint8 {
        Font,    // size, style, name (by number)
        Text,    // x, y, text
        Encoded, // x, y, the line's bytes in the current font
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
    };
    // Reads the calls back in order.
    class Reader {
    public:
        explicit Reader(const QuirePagesMaker& maker) : maker_(maker) {}
        bool next(Kind& kind);
        float number();
        qint64 whole();
        qint32 whole32();
        bool flag();
        QString text();
        QByteArrayView bytes();
        const QString& named(); // a font's name or a colour, as kept

    private:
        template <typename T> T take();
        const QuirePagesMaker& maker_;
        size_t block_ = 0;
        qsizetype at_ = 0;
    };

private:
    // The calls go in blocks of their bytes, each call whole in one block.
    static constexpr qsizetype BlockSize = qsizetype(1) << 20;
    struct Block {
        std::unique_ptr<char[]> data;
        qsizetype size = 0, room = 0;
    };
    std::vector<Block> blocks_;
    std::vector<QString> names_; // fonts and colours, each once
    char* room(qsizetype size);
    void put(Kind kind, qsizetype size, const void* data);
    void begin(Kind kind, qsizetype payload);
    template <typename T> void add(T value);
    void addText(QStringView text);
    void addName(const QString& name);
    char* at_ = nullptr; // where the call being added goes on
    bool spoiled_ = false;
};

} // namespace rw
