// The paper-size code read once for every user of it: the code's paper, the sheet's size, and
// what the PDF back end makes of it.
#include "output/Paper.h"
#include "output/OutputSettings.h"
#include "output/pdf/PdfTarget.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(Paper, EachCodeNamesItsPaperAndTheSheetItsSize)
{
    const struct {
        qint16 code;
        bool landscape;
        Paper paper;
        QSizeF mm;
        bool pdfLetter; // the PDF is made without a printer: its paper is Letter
    } cases[] = {
        {0, false, Paper::Printers, {215.9, 279.4}, true},
        {1, false, Paper::Letter, {215.9, 279.4}, true},
        {2, false, Paper::A4, {210, 297}, false},
        {2, true, Paper::A4, {297, 210}, false},
        {1, true, Paper::Letter, {279.4, 215.9}, true},
        {3, false, Paper::Printers, {215.9, 279.4}, true}, // a code no version wrote
        {-1, false, Paper::Printers, {215.9, 279.4}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.landscape ? " landscape" : ""));
        EXPECT_EQ(PaperOfCode(c.code), c.paper);
        EXPECT_EQ(PaperMillimetres(c.paper, c.landscape), c.mm);
        OutputSettings settings;
        settings.page.paperSize = c.code;
        settings.page.landscape = c.landscape;
        const PdfDocumentSettings pdf = PdfSettingsFrom(settings, {}, {}, false);
        EXPECT_EQ(pdf.letter, c.pdfLetter);
        EXPECT_EQ(pdf.landscape, c.landscape);
    }
}

} // namespace
} // namespace rw
