// Lines kept from one line buffer and put back in another (the lines a report lays out ahead on
// another thread) draw exactly as the same lines buffered and drawn in place.
#include "../core/RecordingShell.h"

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/LineBuffer.h"
#include "output/OutputSettings.h"
#include "output/recording/RecordingTarget.h"

#include <gtest/gtest.h>

#include <functional>

namespace rw {
namespace {

// A recording target that draws text in bytes made ahead, as the PDF target does: a text of
// Latin-1 letters is shown in its own bytes, and drawn from them as drawText draws it.
class BytesTarget : public RecordingTarget {
public:
    bool encodePiece(QStringView text, char* bytes, double* width) override
    {
        for (const QChar c : text)
            if (c.unicode() > 0xFF)
                return false;
        for (qsizetype i = 0; i < text.size(); ++i)
            bytes[i] = char(text[i].unicode());
        *width = measure(text.toString());
        return true;
    }
    float drawEncodedPiece(float x, float y, QByteArrayView bytes, double width) override
    {
        const float end = drawText(x, y, QString::fromLatin1(bytes));
        EXPECT_EQ(end, x + float(width));
        return end;
    }
};

// One layer over its own target.
struct Layer {
    explicit Layer(bool justify)
    {
        context.setShell(shell);
        context.flags().processActive = true;
        settings.pdf.embedFonts = false;
        settings.justify = justify;
        out.AttSetFont(QStringLiteral("Times"));
        out.AttSetFontSize(10);
        out.state().PDFHyperlinks = true;
        target.clear();
    }
    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
    BytesTarget target;
    AttPrimitives out{context, settings, target};
};

// A line of running text as the text flow buffers it on base y, and the runs it raises (by
// their entry, the lift above the line).
using Line = std::function<void(AttPrimitives& out, float y)>;
using Lifts = std::vector<std::pair<qsizetype, float>>;

struct Case {
    const char* name;
    Line line;
    Lifts lifts;
};

void BufferRun(AttPrimitives& out, float x, float y, const QString& text, float size, qint32 style)
{
    out.state().PDFCurrentX = x;
    out.state().PDFCurrentY = y;
    out.BufferTextIn(text, size, style, out.AttGetTextWidth(text) * size / 10);
}

const Case Cases[] = {
    {"plain runs in three styles",
     [](AttPrimitives& out, float y) {
         BufferRun(out, 72, y, QStringLiteral("John Smith was born "), 10, 0);
         BufferRun(out, 170, y, QStringLiteral("in Leeds "), 10, StyleItalic);
         BufferRun(out, 220, y, QStringLiteral("in 1850, a weaver."), 10,
                   StyleBold | StyleUnderline);
     },
     {}},
    {"a name link and a raised reference that jumps",
     [](AttPrimitives& out, float y) {
         out.state().PDFHyperColourOn = true;
         BufferRun(out, 72, y, QStringLiteral("Mary Jones "), 10, 0);
         out.BufferPDFLink(u'I', 42);
         out.state().PDFHyperColourOn = false;
         BufferRun(out, 130, y, QStringLiteral("married him "), 10, 0);
         out.state().PDFCurrentX = 190;
         out.BufferTextAt(190, y - 3.5f, u"12", 7, StyleItalic, 7);
         out.BufferPDFLinkJump(QStringLiteral("ref:T.12"));
         BufferRun(out, 200, y, QStringLiteral(" in Ripon, a place of ÿ and €."), 10, 0);
     },
     {{3, 3.5f}}},
    {"an empty run and a blank alone",
     [](AttPrimitives& out, float y) {
         BufferRun(out, 72, y, QStringLiteral(" "), 10, 0);
         BufferRun(out, 80, y, QStringLiteral("Children of Ann and Tom: "), 10, StyleBold);
     },
     {}},
};

// Draws the lines of cases on layer, each on its base from y on: buffered there, or put back
// from kept (a place among the kept lines a line), after a run buffered before the first.
void DrawLines(Layer& layer, const LineBuffer::Kept* kept, float y, qint32 rightEdge)
{
    AttPrimitives& out = layer.out;
    out.state().LineBufferActive = true;
    BufferRun(out, 60, y, QStringLiteral("1. "), 10, StyleBold);
    qsizetype at = 0;
    for (const Case& c : Cases) {
        out.state().PDFCurrentY = y;
        if (kept)
            at = out.lineBuffer().put(*kept, at, y);
        else
            c.line(out, y);
        out.state().PDFCurrentY = y;
        out.state().JustifyRightEdge = rightEdge;
        out.AttOutputWrapBuffer();
        out.state().JustifyRightEdge = 0;
        y += 14;
    }
    out.state().LineBufferActive = false;
}

TEST(LineBuffer, LinesKeptAndPutBackDrawAsTheSameLinesDrawnInPlace)
{
    for (const bool justify : {false, true}) {
        SCOPED_TRACE(justify ? "justified" : "ragged");
        Layer keeping(justify);
        LineBuffer::Kept kept;
        keeping.out.state().LineBufferActive = true;
        for (const Case& c : Cases) {
            SCOPED_TRACE(c.name);
            c.line(keeping.out, 500);
            ASSERT_TRUE(
                keeping.out.lineBuffer().keep(kept, 500, c.lifts, keeping.out, &keeping.target));
            keeping.out.lineBuffer().clear();
        }
        EXPECT_EQ(kept.lines(), qsizetype(std::size(Cases)));
        EXPECT_TRUE(kept.raisesRuns());
        EXPECT_TRUE(keeping.target.callsOf(QStringLiteral("drawText")).isEmpty());

        Layer inPlace(justify), putBack(justify);
        DrawLines(inPlace, nullptr, 100, 400);
        DrawLines(putBack, &kept, 100, 400);
        EXPECT_GT(inPlace.target.callsOf(QStringLiteral("drawText")).size(), 8);
        EXPECT_EQ(putBack.target.calls(), inPlace.target.calls());
    }
}

// A line with more than runs, links and jumps on its base is not kept, and leaves the lines
// kept before as they were.
TEST(LineBuffer, ALineThatCannotBePutBackAlikeIsNotKept)
{
    Layer layer(false);
    AttPrimitives& out = layer.out;
    LineBuffer::Kept kept;
    out.state().LineBufferActive = true;
    Cases[0].line(out, 500);
    ASSERT_TRUE(out.lineBuffer().keep(kept, 500, {}, out, &layer.target));
    out.lineBuffer().clear();

    const struct {
        const char* name;
        Line line;
        Lifts lifts;
    } refused[] = {
        {"an embedded link",
         [](AttPrimitives& o, float y) {
             BufferRun(o, 72, y, QStringLiteral("See "), 10, 0);
             o.BufferPDFEmbed(QStringLiteral("note"));
         },
         {}},
        {"a run off the base, not raised",
         [](AttPrimitives& o, float y) { BufferRun(o, 72, y - 4, QStringLiteral("low"), 10, 0); },
         {}},
        {"a lift without its run",
         [](AttPrimitives& o, float y) { BufferRun(o, 72, y, QStringLiteral("flat"), 10, 0); },
         {{0, 3.5f}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        c.line(out, 500);
        EXPECT_FALSE(out.lineBuffer().keep(kept, 500, c.lifts, out, &layer.target));
        out.lineBuffer().clear();
    }
    EXPECT_EQ(kept.lines(), 1);
    EXPECT_FALSE(kept.raisesRuns());
}

} // namespace
} // namespace rw
