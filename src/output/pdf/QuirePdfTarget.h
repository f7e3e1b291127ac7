// QuirePdfTarget: back end 0, the report drawn by the suite's own PDF writer. Text is single
// bytes in the Western or, for Central European reports, the Central European code page; the
// embedded fonts are the Liberation files, registered under the aliases the layer selects
// ("MyArialFontNormal", "MyTimesFontBold", ...) the first time each is used. Letters beyond
// the code page that an embedded file has are drawn in its supplements (pdf::QuirePDF).
//
// The writer draws on a thread of its own (output/pdf/WriterQueue.h): the target measures the
// text itself, with the writer's width tables, and checks that its code page holds every
// letter before it hands a line over. Calls whose outcome the report needs at once (a new
// font, a picture placed for the first time, the end of the document) wait for the writer.
#pragma once

#include "output/pdf/PageCalls.h"
#include "output/pdf/PdfFile.h"
#include "output/pdf/PdfTarget.h"
#include "output/pdf/WriterQueue.h"
#include "pdf/PdfFont.h"
#include "pdf/QuirePDF.h"

#include <QHash>
#include <QSet>

#include <array>
#include <deque>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace rw {

class QuirePdfTarget : public PdfTarget, public TakesKeptPages {
public:
    explicit QuirePdfTarget(PdfDocumentSettings settings);
    ~QuirePdfTarget() override;
    QString lettersNotShown() const override;

    void beginDocument() override;
    void defineDestination(const QString& name, float y) override;
    // A line of the built-in writer stands a line height from its position.
    float PDF_VertAdjust() override { return state().MainLineHeight; }
    void addBookmark(const QString& title, int level, float y) override;

    void selectFont(const QString& name, float size, qint32 style) override;
    float measure(const QString& text) override;
    float measureIn(QStringView text, float size, qint32 style) override;
    const WidthTable* widthTable() override { return &table_; }
    float widthOfSum(const WidthSum& sum) override;
    bool widthTableIn(qint32 style, WidthTable* table) override;
    float widthOfSumIn(const WidthSum& sum, float size) override;
    float drawText(float x, float y, const QString& text) override;
    float drawPiece(float x, float y, QStringView text, QString& piece) override;
    bool encodePiece(QStringView text, char* bytes, double* width) override
    {
        return encodesWhole(text, bytes, width);
    }
    float drawEncodedPiece(float x, float y, QByteArrayView bytes, double width) override;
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
    void endPage() override;
    void abandonDocument() override;

    // Pages laid out on another thread (output/pdf/QuirePagesMaker.h): the writer's calls as the
    // maker recorded them go to the writer whole; what only this target knows (the feet, lines
    // beyond the code page, new pages) it draws itself between them.
    std::unique_ptr<PageTarget> pageMaker() const override;
    void drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at) override;

protected:
    void writeDocument() override;
    // A target that only measures, for a page maker: no document, the writer set up for the
    // page of settings; fontFiles: the files of the embedded fonts' aliases, as found before.
    QuirePdfTarget(PdfDocumentSettings settings, QHash<QString, QString> fontFiles);
    // Whether the current font shows text whole in its single bytes, as drawText would draw it
    // at once: its bytes then in out (room for text.size()), its width in *width.
    bool encodesWhole(QStringView text, char* out, double* width) const
    {
        bool shown = true;
        return font_ && pdf::EncodeLatin1(*font_, text, spacing_, out, width, &shown) && shown;
    }
    // A line the current font shows whole, posted left aligned at x, y (its width in *width);
    // false for any other, with nothing drawn.
    bool postShownWhole(float x, float y, QStringView text, double* width);

    // For a maker whose calls are recorded for the document's writer (QuirePagesMaker): the
    // calls go into room(size) a batch at a time from here on (output/pdf/WriterQueue.h).
    void recordCalls(WriterQueue::RecordRoom room) { queue_.record(std::move(room)); }
    void handRecorded() { queue_.sync(); } // what was recorded so far, into its room
    void forgetRecorded() { queue_.forgetRecorded(); }
    bool knownFont(const QString& name, qint32 style) { return knownChoice(name, style) >= 0; }
    // What the writer has is no longer known: the font and the text colour go to it again
    // before the next line.
    void forgetWhatTheWriterHas()
    {
        posted_ = -1;
        postedColour_ = {TextColour::Unknown};
    }
    // The font selected and the text colour asked for last, kept in calls for the document's
    // target to take as its own where the calls recorded end (takeHeld).
    void holdState(PageCalls& calls) const;
    // A page begins in the writer's own colour.
    void textColourOfNewPage()
    {
        wantedColour_ = {TextColour::Writer};
        postedColour_ = {TextColour::Unknown};
    }

private:
    int encoding() const { return settings_.centralEuropean ? 2 : 0; }
    // A line that encodesWhole gave the bytes of, drawn left aligned at x, y.
    void drawEncoded(float x, float y, QByteArrayView bytes);
    // The state a maker held where its recorded calls end (holdState), taken as this target's:
    // what the writer has then is the recorded calls' doing.
    void takeHeld(PageCalls::Reader& calls);
    // Registers the Liberation file behind an embedded font's alias, once.
    void registerFont(const QString& alias, qint32 style);
    // The file the writer places for a picture: itself, or a JPEG copy of a format it does not
    // read (PNG, TIFF, ...), made once per document. Throws for a picture that cannot be read.
    QString placeableFile(const QString& file);
    // The width of text in font at spacing, and of text as shown.
    // original: the text as a string, when there is one.
    float measureWith(const pdf::FontRecord* font, const pdf::TextSpacing& spacing,
                      QStringView text, const QString* original) const;
    float measureShown(const pdf::FontRecord* font, const pdf::TextSpacing& spacing,
                       const QString& shown) const;
    // The choice of name in style made before, or -1. The layer names its face by one string
    // all along: its styles are found by the string's data.
    qsizetype knownChoice(const QString& name, qint32 style)
    {
        if (style >= 0 && style < qint32(byStyle_.size()) && byStyle_[size_t(style)] >= 0 &&
            name.constData() == styledFace_.constData() && name.size() == styledFace_.size())
            return byStyle_[size_t(style)];
        return findChoice(name, style);
    }
    qsizetype findChoice(const QString& name, qint32 style);
    // Notes the letters of text that the report's code page does not hold; they are drawn as
    // "?", and the document is refused when it is finished.
    void noteMissing(const QString& text);
    QString missing_; // each such letter once
    // Letters the code page lacks and the embedded font file has: whether c is one in the
    // current font, the supplement and code the writer gave it, and the line drawn piece by
    // piece with them (its width).
    bool inSupplement(QChar c) const;
    const pdf::FontRecord* supplementCode(QChar letter, unsigned char* code);
    float drawInPieces(float x, float y, const QString& text);
    QHash<std::pair<const pdf::FontRecord*, char16_t>,
          std::pair<const pdf::FontRecord*, unsigned char>>
        supplementCodes_;

    PdfDocumentSettings settings_;
    pdf::QuirePDF writer_;
    WriterQueue queue_; // after the writer: it stops before the writer goes
    PdfFile file_;
    QSet<QString> registered_;          // aliases the writer has
    QHash<QString, QString> fontFiles_; // the file of each alias, once found
    // The writer's paper, scale and margins, as every document of the settings has them.
    void setUpPage();
    struct FontChoice {
        QString name;
        qint32 style = 0;
        QString writerName; // what the writer is asked for: the name, or the registered alias
        qint32 writerStyle = 0;
        const pdf::FontRecord* font = nullptr; // what the writer chose for it
        bool announced = false; // the writer has had it in this document (and wrote its font)
    };
    std::vector<FontChoice> fontChoices_; // selectFont's arguments, and what they ask of the writer
    // The choices of the face looked up last, by style (FontStyleBits, 0 to 7; -1: not known).
    QString styledFace_;
    std::array<qsizetype, 8> byStyle_;
    void forgetStyles();
    // The choice selected last, and the one (at the size) the writer was given last.
    qsizetype chosen_ = -1, posted_ = -1;
    double postedSize_ = 0;
    // Hands the writer the font selected last, unless it has it already.
    void postChosenFont()
    {
        if (chosen_ >= 0 && (chosen_ != posted_ || spacing_.size != postedSize_))
            postFont();
    }
    void postFont();
    // The measuring state of the font selected last, the target's own copy of the writer's.
    const pdf::FontRecord* font_ = nullptr;
    pdf::TextSpacing spacing_;
    pdf::ByteEncoding bytes_;
    WidthTable table_; // of font_ at spacing_, for callers that add widths up themselves
    void tableFollowsFont() { table_ = tableOf(font_); }
    // The width table of font at the current spacing.
    WidthTable tableOf(const pdf::FontRecord* font) const
    {
        WidthTable table;
        TakeWidthsOf(font, table);
        table.countsBlanks = spacing_.wordSpacing != 0;
        table.spacing = &spacing_;
        table.plainSpacing = pdf::IsPlainSpacing(spacing_);
        return table;
    }
    // The parts of a width table that come from its font.
    static void TakeWidthsOf(const pdf::FontRecord* font, WidthTable& table)
    {
        table.units = font ? font->latin1Widths.data() : nullptr;
        table.bytes = font ? font->latin1Bytes.data() : nullptr;
        table.exactLength = font ? font->exactLength : 0;
        table.beyond = font ? font->beyondWidths.data() : nullptr;
        table.beyondCount = font ? qsizetype(font->beyondWidths.size()) : 0;
        // "?" stands for a letter without a byte; from U+2000 on measure() first looks for
        // invisible marks to leave out, so the table sums no letter there it does not list.
        table.missingUnits = font ? font->widths['?'] : 0;
        table.missingBelow = 0x2000;
    }
    // The colours posted, each kept as it is until the writer has drawn with it (posted by
    // reference, without a copy).
    const QString& keptColour(const QString& colour);
    std::deque<QString> keptColours_;
    // The text colour. A report asks for one around every link, often with no text drawn
    // between (a link's colour on, then off): the colour asked for last goes to the writer only
    // when text is drawn in it, and only when the writer has another.
    struct TextColour {
        enum Kind : quint8 {
            Writer,  // what the writer has: nothing asked since the page began (wanted only)
            Unknown, // (posted only)
            Black,
            Link,
            Kept, // a colour of keptColours_
        } kind;
        const QString* kept = nullptr;
        bool operator==(const TextColour&) const = default;
    };
    TextColour wantedColour_{TextColour::Writer}, postedColour_{TextColour::Unknown};
    void wantTextColour(TextColour colour) { wantedColour_ = colour; }
    // Hands the writer the colour asked for last, unless it has it already.
    void postTextColour()
    {
        if (wantedColour_.kind != TextColour::Writer && !(wantedColour_ == postedColour_))
            postColour();
    }
    void postColour();
    void postReference(QChar kind, qint32 number); // "ref:K.N", kind an ASCII letter
    float pageWidth_ = 0, pageHeight_ = 0;
    QSet<QString> placedPictures_; // files the writer has read once in this document
    std::unique_ptr<QTemporaryDir> copyFolder_;
    QHash<QString, QString> jpegCopies_; // source -> copy
};

} // namespace rw
