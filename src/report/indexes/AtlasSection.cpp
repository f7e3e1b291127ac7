// The Atlas: the map of every place of the Index of Places that has one, one or two to a page,
// each under the place's name with its coordinates.
#include "report/indexes/IndexSections.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRows.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/IndexPictures.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

using P = Phrase::Tag;

class AtlasWriter {
public:
    explicit AtlasWriter(IndexRun& run)
        : run_(run), text_(run.text), frame_(run, 116), out_(frame_.out()),
          pictures_(*run.layout, run.pictureStore), toText_(out_.capabilities().plainText),
          site_(out_.capabilities().site)
    {
        settings_.mapsPerPage = run.MapsPerPage == 2 ? 2 : 1;
        // The map keeps the pictures' gap of a tenth of the number column under its heading.
        settings_.numberColumnWidth = out_.AttGetTextWidth(QStringLiteral("9999. "));
    }

    void write(const QString& heading)
    {
        const ReportModel& model = text_.model();
        frame_.title(heading);
        const bool whole = frame_.letterBar([&](const auto& key) {
            for (qint32 i = 1; i <= model.PlaceIndex.count(); ++i)
                if (!mapOf(model.PlaceIndex[i]).isEmpty())
                    key(QString(model.PlaceIndex[i].PlaceKey));
            return run_.active();
        });
        if (!whole)
            return;
        if (run_.progress)
            run_.progress(run_.run.GuiStr(QStringLiteral("Adding atlas section")) +
                              QStringLiteral("..."),
                          0, 0);
        // The section's own text stands on the page of its heading, the maps after it.
        if (frame_.sectionText()) {
            frame_.newPage();
            firstPage_ = false;
        }
        for (qint32 i = 1; i <= model.PlaceIndex.count() && run_.active(); ++i) {
            if ((i & 255) == 0) {
                CheckStop(run_.run);
                if (run_.progress)
                    run_.progress(QString(), i, model.PlaceIndex.count());
            }
            const PlaceIndexRow& row = model.PlaceIndex[i];
            const QString map = mapOf(row);
            if (map.isEmpty())
                continue;
            const QString key = row.PlaceKey;
            if (frame_.page() != lastPage_ || key != lastKey_)
                place(key, map);
        }
    }

private:
    // The existing map of a listed row's place; empty when the row brings no map.
    QString mapOf(const PlaceIndexRow& row)
    {
        if (!RowPersons(text_, row).listed)
            return QString();
        return PlaceMapFile(run_, GetPlace(run_.places.descs, row.PlaceKey));
    }

    void place(const QString& key, const QString& map)
    {
        frame_.emptyLine();
        if (pending_) {
            frame_.newPage();
            firstPage_ = false;
            frame_.emptyLine();
            pending_ = false;
        }
        out_.AttSetCurrentX(out_.state().PageLeftMargin);
        if (key == lastKey_) {
            frame_.headingLine(frame_.continued(
                RightTrimmed(text_.phrases().DataUCase(FormatPlaceNoLatLong(key)))));
        } else {
            newPlace(key, map);
        }
        lastKey_ = key;
        lastPage_ = frame_.page();
    }

    void newPlace(const QString& key, const QString& map)
    {
        TextState& state = out_.state();
        state.PictureBottomY = 0;
        const bool prepared =
            !toText_ && pictures_.IndexPicturePrepare(map, IndexPictureKind::Map, settings_);
        frame_.letterDestination(key);
        const qint32 position = run_.placeLinkOfKey.value(PlaceMatchKey(key), 0);
        if (position > 0)
            out_.AddPDFLinkBookmark(u'Q', position, 0);
        QString name = RightTrimmed(text_.phrases().DataUCase(FormatPlaceLatLong(key)));
        // The name leads back to the place's heading in the Index of Places.
        if ((frame_.pdfLinks() || site_) && position > 0)
            name = InBandLink(PlaceLinkKind, QString::number(position), name);
        frame_.headingLine(name);
        if (prepared) {
            pictures_.IndexPictureInsert(map, IndexPictureKind::Map, settings_);
            if (site_)
                out_.AttActionPrintOut(QString()); // the map under the name, in its cell
            ++mapCount_;
            if (mapCount_ % 2 == 0 || settings_.mapsPerPage == 1) {
                pending_ = true;
            } else {
                // The second map of the page goes to its lower half.
                const PageState& page = frame_.layout().page();
                const float half =
                    (out_.AttGetScaleHeight() - page.PageBottomMargin - page.PageTopMargin) / 2;
                out_.AttSetCurrentY(half + float(firstPage_ ? 5 : 4) *
                                               out_.AttGetTextHeight(QStringLiteral("Hg")));
                out_.AttSetCurrentX(0);
            }
        }
        state.IndexPicWrapOn = false;
        state.PictureBottomY = 0;
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    AttPrimitives& out_;
    IndexPictures pictures_;
    IndexPictureSettings settings_;
    bool toText_;
    bool site_;
    bool firstPage_ = true;
    bool pending_ = false;
    qint32 mapCount_ = 0;
    QString lastKey_;
    QString lastPage_;
};

} // namespace

void ReportMaps(IndexRun& run, const QString& heading)
{
    AtlasWriter(run).write(heading);
}

} // namespace rw
