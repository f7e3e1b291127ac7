// A page layout over the recording target (the shape of the PDF target): an A4 page in points
// with 50-point margins, Times at 10 points. Every character is 5 points wide, a blank 2.5.
#pragma once

#include "../../core/RecordingShell.h"

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/recording/RecordingTarget.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"

#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

namespace rw::test {

// A picture of one colour, w x h pixels, written in the format its name's extension gives.
inline QString WritePicture(const QString& path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path);
    return path;
}

class LayoutFixture : public ::testing::Test {
protected:
    LayoutFixture()
    {
        context.setShell(shell);
        context.flags().processActive = true;
        page.PageTopMargin = 50;
        page.PageBottomMargin = 50;
        layout.hooks().setMargins = [this] {
            out.state().PageLeftMargin = 50;
            out.state().PageRightMargin = 50;
        };
        layout.hooks().setMainFontSize = [this] { out.AttSetFontSize(10); };
        out.state().PageLeftMargin = 50;
        out.state().PageRightMargin = 50;
        out.state().HalfBlankWidth = 1.25f;
        out.AttSetFont(QStringLiteral("Times"));
        out.AttSetFontSize(10);
        out.AttSetCurrentY(50);
        target.clear();
    }

    // The texts drawn, one line per Y of each page, pieces in the order of their X.
    QStringList lines() const
    {
        QStringList result;
        QMap<float, QList<const RecordedText*>> byY;
        auto flush = [&] {
            for (auto& pieces : byY) {
                std::sort(pieces.begin(), pieces.end(),
                          [](auto* a, auto* b) { return a->x < b->x; });
                QString line;
                for (const RecordedText* piece : pieces)
                    line += piece->text;
                result.append(line);
            }
            byY.clear();
        };
        float lastY = -1;
        for (const RecordedText& text : target.texts()) {
            if (text.y < lastY - 20) // a new page begins at the top
                flush();
            byY[text.y].append(&text);
            lastY = text.y;
        }
        flush();
        return result;
    }

    test::RecordingShell shell;
    RunContext context;
    // After a change of the options the layer reads, settle() makes its settings again, as a
    // report run does when it starts.
    void settle() { output = OutputSettingsFrom(options); }

    ReportOptions options;
    OutputSettings output = OutputSettingsFrom(options);
    RecordingTarget target;
    AttPrimitives out{context, output, target};
    PageState page;
    PageLayout layout{out, page, options};
};

} // namespace rw::test
