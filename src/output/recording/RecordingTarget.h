// RecordingTarget: a page target that draws nothing and writes down every call it receives,
// with its arguments, so that tests of the layer and of the report writers can assert on what
// was printed, where and in which font. Text is measured by a fixed rule: every character is
// half the font size wide, a blank a quarter.
#pragma once

#include "output/PageTarget.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

struct RecordedText {
    float x = 0;
    float y = 0;
    QString text;
    QString font;
    float size = 0;
    qint32 style = 0;
    float endX = 0;
};

class RecordingTarget : public PageTarget {
public:
    RecordingTarget(float pageWidth = 595, float pageHeight = 842)
        : pageWidth_(pageWidth), pageHeight_(pageHeight)
    {
    }

    // Answers as the target it stands in for: a target of pages unless a test sets another.
    OutputCapabilities capabilities() const override { return capabilities_; }
    void setCapabilities(const OutputCapabilities& capabilities) { capabilities_ = capabilities; }

    // Every call, one line each: the operation's name and its arguments.
    const QStringList& calls() const { return calls_; }
    // The calls whose line starts with the operation's name.
    QStringList callsOf(const QString& operation) const;
    const std::vector<RecordedText>& texts() const { return texts_; }
    void clear();

    void selectFont(const QString& name, float size, qint32 style) override;
    float measure(const QString& text) override;
    // Measured by the same rule at that size, with no font selected for it.
    float measureIn(QStringView text, float size, qint32 style) override;
    float drawText(float x, float y, const QString& text) override;
    void setLinkColour(bool on) override;
    void linkLastText(const QString& destination) override;
    void defineDestination(const QString& name, float y) override;
    void addBookmark(const QString& title, int level, float y) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void setLineWidth(float width) override;
    void setFillColour(const QString& colour) override;
    void setLineColour(const QString& colour) override;
    void setTextColour(const QString& colour) override;
    void drawRect(float x, float y, float width, float height, int style) override;
    void drawImage(const QString& file, float x, float y, float width, float height) override;
    float pageWidth() override { return pageWidth_; }
    float pageHeight() override { return pageHeight_; }
    void beginPage() override;
    void endPage() override;
    void finishDocument(bool complete) override;
    void abandonDocument() override;

private:
    OutputCapabilities capabilities_{.pages = true};
    void record(const QString& operation, const QStringList& arguments);
    static float measureAt(QStringView text, float size);

    float pageWidth_;
    float pageHeight_;
    QString font_;
    float size_ = 0;
    qint32 style_ = 0;
    QStringList calls_;
    std::vector<RecordedText> texts_;
};

} // namespace rw
