// Page targets for benchmarks of page layout, the road of the PDF target without the PDF file:
//   MeasuringPageTarget  A4 in points, text measured like a proportional font (a blank a quarter
//                        of the size, a capital 0.7, other characters half), nothing drawn;
//   MeasuringPdfTarget   the suite's PDF writer measuring in its own fonts' width tables (the
//                        same lines and pages as the PDF file), but drawing nothing and writing
//                        no file.
#pragma once

#include "output/PageTarget.h"
#include "output/pdf/QuirePdfTarget.h"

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

class MeasuringPdfTarget : public rw::QuirePdfTarget {
public:
    using QuirePdfTarget::QuirePdfTarget;
    float drawText(float x, float, const QString& text) override
    {
        ++runs;
        return x + measure(text);
    }
    void linkLastText(const QString&) override {}
    void defineDestination(const QString&, float) override {}
    void addBookmark(const QString&, int, float) override {}
    void drawLine(float, float, float, float) override {}
    void drawRect(float, float, float, float, int) override {}
    void drawImage(const QString&, float, float, float, float) override {}
    void beginPage() override
    {
        if (pagesOut)
            ++*pagesOut;
    }
    void endPage() override {}
    qint64 runs = 0;
    qint64* pagesOut = nullptr; // counts the pages begun, when set

protected:
    // The document is never written: the writer and its file are let go.
    void writeDocument() override { abandonDocument(); }
};

} // namespace rw::bench
