// MeasuringPageTarget: a page target of A4 in points that measures text like a proportional
// font (a blank a quarter of the size, a capital 0.7, other characters half) and draws nothing:
// the road of the PDF target without the PDF file, for benchmarks of page layout.
#pragma once

#include "output/PageTarget.h"

namespace rw::bench {

class MeasuringPageTarget : public rw::PageTarget {
public:
    void selectFont(const QString&, float size, qint32) override { size_ = size; }
    float measure(const QString& text) override
    {
        float width = 0;
        for (QChar c : text)
            width += c == u' ' ? 0.25f : (c.isUpper() ? 0.7f : 0.5f);
        return width * size_;
    }
    float drawText(float x, float, const QString& text) override
    {
        ++runs;
        return x + measure(text);
    }
    void setLinkColour(bool) override {}
    void linkLastText(const QString&) override {}
    void drawLine(float, float, float, float) override {}
    void setLineWidth(float) override {}
    void setFillColour(const QString&) override {}
    void drawRect(float, float, float, float, int) override {}
    void drawImage(const QString&, float, float, float, float) override {}
    float pageWidth() override { return 595; }
    float pageHeight() override { return 842; }
    void beginPage() override { ++pages; }
    void endPage() override {}
    void finishDocument(bool) override {}
    void abandonDocument() override {}
    qint64 runs = 0;
    qint64 pages = 1;

private:
    float size_ = 10;
};

} // namespace rw::bench
