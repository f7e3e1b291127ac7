// Plate captions: the base text, the date, the cut-out wording and the "see" references; and the
// frame drawn around a placed plate picture.
#include "LayoutFixture.h"

#include "core/ReportMarks.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PicturePlates.h"
#include "report/layout/PlateCaptions.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

class PlateCaptionTest : public ::testing::Test {
protected:
    PlateCaptionTest()
    {
        phrases.setText(Phrase::GENERAL_SOURCE, QStringLiteral("Source"));
        phrases.setText(Phrase::GENERAL_AND, QStringLiteral("and"));
        phrases.setText(Phrase::GENERAL_SEE, QStringLiteral("see"));
        phrases.setText(Phrase::IMAGE_FROM, QStringLiteral("image from"));
        phrases.setText(Phrase::IMAGE_CROPPED_FROM, QStringLiteral("cropped from"));
        source.plateNumber = 7;
        // the name as a link to the person's entry, and as plain text
        const QString reference =
            QString(CrossRefOpen) + QStringLiteral("12") + QString(CrossRefClose);
        source.ownerName = QString(LinkStartMark) + QStringLiteral("I12") + LinkTextMark +
                           QStringLiteral("John Smith") + LinkEndMark + reference;
        source.ownerPlainName = QStringLiteral("John Smith") + reference;
    }
    QString caption() { return PlateCaptionText(source, options, phrases).text; }
    bool namesOwner() { return PlateCaptionText(source, options, phrases).namesOwner; }
    QString quoted(const QString& text)
    {
        return phrases.openQuote() + text + phrases.closeQuote();
    }

    ReportPhrases phrases;
    ReportOptions options;
    PlateCaptionSource source;
};

// The title, or for want of one the owner's name (its in-band marks kept) or the source's number;
// the date only when dates are asked for.
TEST_F(PlateCaptionTest, TitleOwnerOrSourceThenTheDate)
{
    source.title = QStringLiteral("  Wedding ");
    EXPECT_EQ(caption(), QStringLiteral("7. Wedding"));
    source.title.clear();
    EXPECT_EQ(caption(), QStringLiteral("7. ") + source.ownerName);
    source.ownerKind = PlateOwnerKind::Source;
    source.sourceNumber = 3;
    EXPECT_EQ(caption(), QStringLiteral("7. Source 3"));

    source.ownerKind = PlateOwnerKind::Person;
    source.title = QStringLiteral("Wedding");
    source.mediaDate = QStringLiteral("12 JUN 1902");
    source.phrasedDate = QStringLiteral("12 June 1902");
    EXPECT_EQ(caption(), QStringLiteral("7. Wedding"));
    options.MediaDescDates = 1;
    EXPECT_EQ(caption(), QStringLiteral("7. Wedding (12 June 1902)"));
}

// A cut-out is named by its owner (in plain text, without the name's link) and the picture it was
// cut from, by the options on originals; a dated caption is no longer the bare title, so the rule
// leaves it alone.
TEST_F(PlateCaptionTest, CutOutsNameTheOwnerAndTheirOriginal)
{
    source.title = QStringLiteral("Wedding");
    source.cutoutState = 1;
    const QString owner = source.ownerPlainName;
    struct Case {
        qint16 previous;
        qint16 excludeCropped, excludeOthers, croppedIsName;
        QString expected;
        bool namesOwner;
    };
    const Case cases[] = {
        {-2, 1, 0, 0, owner + QStringLiteral(" (image from ") + quoted("Wedding") + u')', true},
        {-2, 1, 1, 0, owner, true},
        {-1, 0, 0, 0, owner + QStringLiteral(" (cropped from ") + quoted("Wedding") + u')', true},
        {-1, 1, 0, 1, owner, true},
        {-1, 1, 0, 0, QStringLiteral("Wedding"), false},
        {0, 0, 0, 1, QStringLiteral("Wedding"), false},
    };
    for (const Case& c : cases) {
        source.previousCutoutState = c.previous;
        options.ExcludeCroppedOriginals = c.excludeCropped;
        options.ExcludeOtherOriginals = c.excludeOthers;
        options.CroppedTitleIsName = c.croppedIsName;
        EXPECT_EQ(caption(), QStringLiteral("7. ") + c.expected) << c.previous;
        EXPECT_EQ(namesOwner(), c.namesOwner) << c.previous;
    }

    source.previousCutoutState = -2;
    options.ExcludeOtherOriginals = 0;
    source.mediaDate = QStringLiteral("1902");
    source.phrasedDate = QStringLiteral("1902");
    options.MediaDescDates = 1;
    EXPECT_EQ(caption(), QStringLiteral("7. Wedding (1902)"));
    EXPECT_FALSE(namesOwner());
    source.ownerKind = PlateOwnerKind::Source;
    source.mediaDate.clear();
    EXPECT_EQ(caption(), QStringLiteral("7. Wedding"));
}

TEST_F(PlateCaptionTest, FamilyCaptionsFromThePartnersThereAre)
{
    const QString john = QStringLiteral("John Smith"), mary = QStringLiteral("Mary Jones");
    EXPECT_EQ(DefFamPicDesc(john, mary, phrases), QStringLiteral("John Smith and Mary Jones"));
    EXPECT_EQ(DefFamPicDesc(john, QString(), phrases), john);
    EXPECT_EQ(DefFamPicDesc(QString(), mary, phrases), mary);
    EXPECT_EQ(DefFamPicDesc(QString(), QString(), phrases), QString());
}

// Notes and sources are referred to only when their section is printed; an entry ended by a
// full stop before the next one's mark is ended by the language's separator instead, and the
// last separator is dropped.
TEST_F(PlateCaptionTest, SeeReferencesOnlyToPrintedSections)
{
    const QString notes = QStringLiteral("N3.");
    const QString sources = QStringLiteral("S1.") + EntrySep + QStringLiteral("S4.");
    EXPECT_EQ(MediaSeeReferences(notes, sources, options, phrases), QString());
    options.IncludeNotes = 1;
    EXPECT_EQ(MediaSeeReferences(notes, sources, options, phrases), QStringLiteral("  see: N3"));
    options.IncludeSources = 1;
    EXPECT_EQ(MediaSeeReferences(notes, sources, options, phrases),
              QStringLiteral("  see: N3; S1; S4"));
    EXPECT_EQ(MediaSeeReferences(QString(), QString(), options, phrases), QString());
}

// A placed plate picture gets a frame of four lines around it when frames are asked for.
class PlateFrameTest : public test::LayoutFixture {};

TEST_F(PlateFrameTest, PlatePicturesAreFramedOnRequest)
{
    RW_NEEDS_TESTDATA();
    const QString file = rw::test::TestdataPath("/torture/ImgFile.JPG");
    PlateGrid grid;
    grid.PlateKind = QStringLiteral("Pic");
    grid.PlatesPerPage = 1;
    PlateContent content;
    content.file = file;
    content.caption = QStringLiteral("1. Wedding");
    PicturePlate(layout, grid, content, QString());
    EXPECT_TRUE(target.callsOf(QStringLiteral("drawLine")).isEmpty());

    options.ImageEdgeFrames = 1;
    settle();
    PicturePlate(layout, grid, content, QString());
    const QStringList images = target.callsOf(QStringLiteral("drawImage"));
    ASSERT_EQ(images.size(), 2);
    const QStringList image = images[1].split(u' ');
    const float x = image[2].toFloat(), y = image[3].toFloat();
    const float w = image[4].toFloat(), h = image[5].toFloat();
    const QStringList lines = target.callsOf(QStringLiteral("drawLine"));
    ASSERT_EQ(lines.size(), 4);
    QStringList corners;
    for (const QString& line : lines) {
        const QStringList p = line.split(u' ');
        corners << p[1] + u',' + p[2];
    }
    auto at = [](float a, float b) {
        return QString::number(a, 'g', 8) + u',' + QString::number(b, 'g', 8);
    };
    EXPECT_EQ(corners, (QStringList{at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h)}));
}

} // namespace
} // namespace rw
