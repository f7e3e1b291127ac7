// PainterPdfTarget: back end 1, the report drawn by Qt's PDF painter. Every line of text is
// shaped by QTextLayout, so every script and right-to-left text comes out right, in the font
// asked for or, where it lacks a letter, in one that has it (all embedded). The painter writes
// no links, destinations or outline: they are kept while the pages are drawn and appended to
// the painted file as an incremental update. A protected document is painted beside its file
// and written anew through qpdf, which encrypts it.
#pragma once

#include "output/pdf/PdfFile.h"
#include "output/pdf/PdfTarget.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPdfWriter;
class QFile;
class QPDF;

namespace rw {

class IncrementalUpdate;
class LaidOutLine;

class PainterPdfTarget : public PdfTarget {
public:
    explicit PainterPdfTarget(PdfDocumentSettings settings);
    ~PainterPdfTarget() override;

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

    // What qpdf adds to the painted file; pages count from 0, y from the top of the page.
    struct Link {
        int page;
        QRectF area;
        QString target; // "ref:" and a destination name, or an address
    };
    struct Place {
        int page;
        float y;
    };
    struct Bookmark {
        QString title;
        int level;
        Place place;
    };

protected:
    void writeDocument() override;

private:
    // Adds the links, destinations and outline to the painted file (height is the page's, in
    // points): appended to it, or for a protected document written with them into the final
    // file.
    void addNavigation(double height);
    void addNavigation(QPDF& pdf, IncrementalUpdate& update, double height);
    int addOutline(IncrementalUpdate& update,
                   const std::function<void(QByteArray&, const Place&)>& destination);
    void dropPainted();

    PdfDocumentSettings settings_;
    PdfFile file_;
    // A protected document is painted beside the final file under a name of its own (the one
    // a killed run left goes when the next run begins one), any other into the final file;
    // painted_ is the device the writer paints into.
    std::unique_ptr<ReplacementFile> paintedFile_;
    std::unique_ptr<QFile> painted_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QFont font_;
    float lineAdvance_ = 0; // of font_; 0 until asked after a font change
    // The short texts laid out in each font (by its key), the current font's at hand: a report
    // measures and draws the same words again and again, and laying a text out is the dearest
    // step. Texts longer than the kept length are laid out each time they are drawn, and only
    // their widths are kept.
    static constexpr qsizetype KeptLineLength = 64;
    static constexpr size_t KeptLines = 32768;
    std::unordered_map<QString, QHash<QString, float>> widthsByFont_;
    QHash<QString, float>* widths_ = nullptr;
    const LaidOutLine& laidOut(const QString& text);
    std::unordered_map<QString, std::unordered_map<QString, std::unique_ptr<LaidOutLine>>>
        linesByFont_;
    std::unordered_map<QString, std::unique_ptr<LaidOutLine>>* lines_ = nullptr;
    std::unique_ptr<LaidOutLine> onceLaidOut_;
    QColor textColour_ = Qt::black;
    QColor lineColour_ = Qt::black;
    QColor fillColour_ = Qt::white;
    qreal lineWidth_ = 1;
    QHash<QString, QImage> pictures_; // one image per file, so the PDF holds its data once
    QImage watermark_;
    int page_ = -1;
    QRectF lastText_;
    std::vector<Link> links_;
    QHash<QString, Place> destinations_;
    std::vector<Bookmark> bookmarks_;
};

} // namespace rw
