// A part of a Word document's body made beside it, by a document of its own on another thread,
// and added where it stands: the document is the one written in turn, part for part, whatever
// the part gave out as it went (drawing ids, relationships of pictures and links, lists, the
// pictures' parts, a paragraph left open at its end) and however many pieces it came in; a part
// taken back leaves the document as if it had never been added.
#include "output/MadeOutput.h"
#include "output/docx/DocxDocument.h"

#include "DocxPictures.h"
#include "support/ZipParts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace rw {
namespace {

DocxPicture Picture(Qt::GlobalColor colour)
{
    DocxPicture picture = test::PngPicture(8, 6, colour);
    picture.width = 40;
    picture.height = 30;
    return picture;
}

DocxListShape Shape(float at)
{
    DocxListShape shape;
    shape.numberPosition = at;
    shape.numberRight = true;
    shape.tabPosition = shape.textPosition = at + 20;
    return shape;
}

// Text, pictures (one also shown before), links, lists and chart drawings: what the sections
// before write, and what an index writes.
void WriteBefore(DocxDocument& doc)
{
    doc.addText(u"Before the section.", {});
    doc.endParagraph();
    doc.addInlinePicture(Picture(Qt::red));
    doc.endParagraph();
    if (doc.beginLink(QStringLiteral("https://example.org/before"))) {
        doc.addText(u"a link", {});
        doc.endLink();
    }
    doc.endParagraph();
    DocxParagraphFormat item;
    item.listId = doc.newList(Shape(10));
    doc.beginParagraph(item);
    doc.addText(u"an item", {});
    doc.endParagraph();
    doc.addTextBox(50, 60, 100, 40, {QStringLiteral("A box")}, {});
    doc.addLine(10, 10, 90, 30, true);
    doc.endParagraph();
}

// The section: long enough to come in several pieces, and ending in a paragraph left open.
void WriteSection(DocxDocument& doc)
{
    const qint32 first = doc.newList(Shape(10)); // a shape used before
    const qint32 second = doc.newList(Shape(30), 4);
    for (int k = 0; k < 24000; ++k) {
        DocxParagraphFormat format;
        format.listId = k % 3 == 0 ? first : k % 3 == 1 ? second : 0;
        format.left = float(k % 5);
        doc.beginParagraph(format);
        doc.addText(QStringLiteral("Entry %1 of the index, with its page and its places.").arg(k),
                    {});
        if (k % 4000 == 0) {
            doc.addWrappedPicture(Picture(Qt::red), k % 8000 == 0, 2, 3); // shown before
            doc.addInlinePicture(Picture(k % 8000 == 0 ? Qt::blue : Qt::green));
        }
        if (k % 5000 == 1 && doc.beginLink(QStringLiteral("https://example.org/%1").arg(k))) {
            doc.addText(u"linked", {});
            doc.endLink();
        }
        if (k % 6000 == 2)
            doc.addTextBox(20, 30, 60, 20, {QStringLiteral("Box %1").arg(k)}, {});
        doc.endParagraph();
    }
    doc.beginParagraph({}); // its start tag open, to close as the writer that goes on ends it
}

void WriteAfter(DocxDocument& doc)
{
    doc.endParagraph();
    doc.addText(u"After the section.", {});
    doc.addInlinePicture(Picture(Qt::green));
    doc.addInlinePicture(Picture(Qt::yellow));
    if (doc.beginLink(QStringLiteral("https://example.org/after"))) {
        doc.addText(u"another link", {});
        doc.endLink();
    }
    DocxParagraphFormat item;
    item.listId = doc.newList(Shape(30));
    doc.beginParagraph(item);
    doc.addText(u"a last item", {});
    doc.addLine(5, 5, 50, 50, false);
    doc.endParagraph();
}

DocxPageSetup Page()
{
    DocxPageSetup page;
    page.title = QStringLiteral("Made beside");
    return page;
}

// The parts of the document but the date it was made.
test::ZipPartList Parts(DocxDocument& doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.docx"));
    QString error;
    EXPECT_TRUE(doc.save(path, error)) << error.toStdString();
    test::ZipPartList parts = test::ZipPartsOf(path);
    EXPECT_FALSE(parts.empty());
    std::erase_if(parts, [](const auto& part) { return part.first == u"docProps/core.xml"; });
    return parts;
}

void ExpectSameParts(const test::ZipPartList& expected, const test::ZipPartList& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(expected[k].first, actual[k].first);
        EXPECT_TRUE(expected[k].second == actual[k].second) << expected[k].first.toStdString();
    }
}

struct MadePieces {
    std::vector<std::pair<QByteArray, std::shared_ptr<MadeExtra>>> pieces;
};

// The section made on a thread of its own before the document before it is written.
std::unique_ptr<DocxDocument> MakeSection(MadePieces& made)
{
    auto maker = DocxDocument::makeBeside(
        Page(), [&made](QByteArray bytes, std::shared_ptr<MadeExtra> extra) {
            made.pieces.emplace_back(std::move(bytes), std::move(extra));
        });
    std::thread helper([&] {
        WriteSection(*maker);
        maker->sendBody();
    });
    helper.join();
    return maker;
}

TEST(DocxMadeBeside, APartMadeBesideIsThePartWrittenInTurn)
{
    for (const unsigned compressors : {1u, 0u}) {
        SCOPED_TRACE(compressors);
        DocxDocument inTurn(Page(), compressors);
        WriteBefore(inTurn);
        WriteSection(inTurn);
        WriteAfter(inTurn);

        MadePieces made;
        const std::unique_ptr<DocxDocument> maker = MakeSection(made);
        EXPECT_GT(made.pieces.size(), 1u) << "the section came in one piece";
        DocxDocument beside(Page(), compressors);
        WriteBefore(beside);
        ASSERT_TRUE(beside.atSectionStart());
        for (auto& [bytes, extra] : made.pieces)
            beside.addMadePiece(std::move(bytes), *extra);
        beside.continueFrom(*maker);
        WriteAfter(beside);

        ExpectSameParts(Parts(inTurn), Parts(beside));
    }
}

TEST(DocxMadeBeside, APartTakenBackLeavesTheDocumentAsItWas)
{
    DocxDocument inTurn(Page());
    WriteBefore(inTurn);
    WriteSection(inTurn);
    WriteAfter(inTurn);

    MadePieces made;
    const std::unique_ptr<DocxDocument> maker = MakeSection(made);
    DocxDocument beside(Page());
    WriteBefore(beside);
    for (auto& [bytes, extra] : made.pieces)
        beside.addMadePiece(std::move(bytes), *extra);
    beside.takeBackMade();
    WriteSection(beside);
    WriteAfter(beside);

    ExpectSameParts(Parts(inTurn), Parts(beside));
}

// What only the document that goes on can give where the part stands: the part's maker says
// it was asked for it.
TEST(DocxMadeBeside, AMakerAskedForWhatOnlyTheDocumentKnowsSaysSo)
{
    const std::function<void(DocxDocument&)> asks[] = {
        [](DocxDocument& doc) { doc.endSection(DocxSection{}); },
        [](DocxDocument& doc) {
            doc.beginCapture();
            doc.addInlinePicture(Picture(Qt::red));
            doc.endCapture();
        },
        [](DocxDocument& doc) {
            doc.beginCapture();
            doc.beginLink(QStringLiteral("https://example.org"));
            doc.endCapture();
        },
    };
    for (size_t k = 0; k < std::size(asks); ++k) {
        SCOPED_TRACE(k);
        MadePieces made;
        auto maker = DocxDocument::makeBeside(
            Page(), [&made](QByteArray bytes, std::shared_ptr<MadeExtra> extra) {
                made.pieces.emplace_back(std::move(bytes), std::move(extra));
            });
        WriteBefore(*maker);
        EXPECT_FALSE(maker->askedForOwn());
        asks[k](*maker);
        EXPECT_TRUE(maker->askedForOwn());
    }
}

} // namespace
} // namespace rw
