// PrinterTarget: the report on paper, or in a PDF file the way a print to file makes one. The
// pages are written as a PDF document by the suite's own writer, with the text in the fonts it
// was measured in; on paper that document goes to the printing system (platform/PrintJob.h).
// The printer keeps its own pen and font; its units are twips, 1440 to the inch, measured from
// the top-left corner of the printable area.
#pragma once

#include "output/OutputTarget.h"
#include "platform/PrintJob.h"

#include <QString>

#include <functional>
#include <memory>

namespace rw {

struct PrinterChoice {
    QString printerName; // empty: the desktop's default printer
    QString outputFile;  // not empty: print into this PDF file instead
    QString watermark;   // a page-sized picture behind every page begun after the first
    QString title;       // the job's name in the printer's queue
    // The printing system: whether it has the printer (an empty name: a default printer), and
    // handing it the finished document (empty when it took it, else why not). Left empty: the
    // desktop's, CUPS as Qt lists its printers, and SubmitPrintJob.
    std::function<bool(const QString& printer)> hasPrinter;
    std::function<QString(const PrintJob&)> submit;
};

// A print into a PDF file.
inline PrinterChoice PrintIntoFile(const QString& file)
{
    PrinterChoice choice;
    choice.outputFile = file;
    return choice;
}

// Twips in an inch: the printer's scale.
inline constexpr int PrinterScale = 1440;

class PrinterTarget : public OutputTarget {
public:
    explicit PrinterTarget(PrinterChoice choice);
    ~PrinterTarget() override;

    OutputCapabilities capabilities() const override
    {
        return {.pages = true, .printerUnits = true};
    }

    void setFont(const QString& name) override;
    void setFontSize(float points) override;
    float fontSize() override;
    void setFontStyle(qint32 mask, bool on) override;
    qint32 fontStyle() override;
    void setCurrentX(float x) override;
    void setCurrentY(float y) override;
    float currentX() override;
    float currentY() override;
    qint32 scaleWidth() override;
    float scaleHeight() override;
    qint32 printerPage() override;
    float textWidth(const QString& text) override;
    float textWidthToLF(const QString& firstLine) override;
    float textHeight(const QString& text) override;
    void newPage() override;
    void endDoc(bool complete) override;
    void killDoc() override;
    void printOut(const QString& run) override;
    void printOutNoLF(const QString& run) override;
    void drawHorLine(float x1, float y, float x2) override;
    void drawVertLine(float x, float y1, float y2, bool dashed) override;
    void drawBox(float x1, float y1, float x2, float y2) override;
    void lineSpacer(float fraction) override;
    void drawTreeReference(TreeReference kind, float x1, float y, float x2,
                           const QString& ref) override;
    float treeReferenceY(TreeReference kind, float pageY, float size) override;
    bool placesPictures() const override { return true; }
    bool placesPicturesUnderLines() const override { return true; }
    void printPicture(const QString& file, float x, float y, float width, float height) override;

private:
    struct Device;
    Device& device(); // starts the print job on first use
    void print(const QString& run);
    void line(float x1, float y1, float x2, float y2);
    void finish(bool complete);
    void finishFile(bool written);
    void finishPaper(bool written);
    // False when the picture cannot be read.
    bool placePicture(const QString& file, float x, float y, float width, float height);

    PrinterChoice choice_;
    std::unique_ptr<Device> device_;
};

} // namespace rw
