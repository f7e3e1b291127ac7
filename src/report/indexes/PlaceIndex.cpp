// The Index of Places: every place of a reported person's or family's event, largest unit
// first, with the events under it; the place descriptions, pictures and map pointers of
// "places.txt"; and the place links that the narratives' place names jump to.
#include "report/indexes/IndexSections.h"

#include "core/FileRoutines.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "dates/DatePhrasing.h"
#include "output/AttPrimitives.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationPage.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRows.h"
#include "report/indexes/IndexRowsAhead.h"
#include "report/language/Euphony.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/text/CrossRefs.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

using P = Phrase::Tag;

} // namespace

// Folds keys that differ only in the blank after a comma or in blanks at the end: "Leeds,
// Yorkshire, England " becomes "Leeds,Yorkshire,England". placeLinkOfKey is filled and read with
// folded keys, so a lookup with a raw PlaceKey would miss.
QString PlaceMatchKey(const QString& key)
{
    QString match = key;
    ReplaceEvery(match, u", ", u",");
    return RightTrimmed(match);
}

// Numbers the places and has to run before the index is written, since newPlace takes its bookmark
// number from placeLinkOfKey. The lists are rebuilt from empty on each call.
void CreatePlaceLinks(IndexRun& run)
{
    const ReportModel& model = run.text.model();
    run.PlaceLinks.clear();
    run.placeLinkOfKey.clear();
    const bool links = run.text.output().OutputToHTML || run.text.output().PDFHyperlinks;
    for (qint32 i = 1; i <= model.PlaceIndex.count(); ++i) {
        const PlaceIndexRow& row = model.PlaceIndex[i];
        // (the place's text first: the rows of a place follow one another, and the persons of a
        // row lie anywhere in the model)
        if (!run.PlaceLinks.empty() && run.PlaceLinks.back().place == row.PlaceText.view())
            continue;
        // Skipped before the place is recorded, so a later row of the same place that does list
        // somebody still gives the place its number.
        if (!RowPersons(run.text, row).listed)
            continue;
        const QString place = row.PlaceText;
        const QString match = PlaceMatchKey(row.PlaceKey);
        run.PlaceLinks.push_back({place, match});
        // Taken after the push, so numbers start at 1 and 0 stays free to mean "no link".
        const qint32 number = qint32(run.PlaceLinks.size());
        // The index shows one heading for a key, at its first number: every place text of the
        // key links there.
        auto known = run.placeLinkOfKey.constFind(match);
        if (known == run.placeLinkOfKey.constEnd())
            known = run.placeLinkOfKey.insert(match, number);
        // With two place texts of one folded key, say numbers 4 and 5, both stay in PlaceLinks but
        // the second also gets heading 4.
        const qint32 heading = known.value();
        if (links) {
            const QString key = PlaceIndexKey(place, run.text.phrases());
            // The first place text to claim a narrative key keeps it; a later one with the same
            // key does not replace its heading.
            if (!run.text.placeIndexEntries.contains(key))
                run.text.placeIndexEntries.insert(key, heading);
        }
    }
}

// Tells whether at least one listed place has a map file that exists. The loop goes on after the
// first find because it also gathers a notice for the maps that are not there.
bool MapsInReport(IndexRun& run)
{
    const ReportModel& model = run.text.model();
    QString previous;
    bool found = false;
    for (qint32 i = 1; i <= model.PlaceIndex.count(); ++i) {
        // The stop request is looked at once in 1024 rows. A stopped run answers false, even if a
        // map was already found.
        if ((i & 1023) == 0) {
            CheckStop(run.run);
            if (!run.active())
                return false;
        }
        const PlaceIndexRow& row = model.PlaceIndex[i];
        const QString key = row.PlaceKey;
        // Rows of one key that follow one another are looked up once. The key is remembered only
        // from a row that lists somebody, so an unlisted first row does not hide the rows after
        // it.
        if (key == previous || !RowPersons(run.text, row).listed)
            continue;
        previous = key;
        const qint32 entry = GetPlace(run.places.descs, key);
        if (entry == 0)
            continue;
        const QString map = run.places.descs[entry].Map;
        if (map.isEmpty())
            continue;
        if (FileExists(ResolveDescriptorPath(map, run.customFolder)))
            found = true;
        else if (!run.missingMaps.contains(map)) {
            // The set keeps a map file named by several places to one notice, which names the
            // first of those places.
            run.missingMaps.insert(map);
            run.notices << QStringLiteral("The map %1 of the place %2 in places.txt was not "
                                          "found; the place has no map.")
                               .arg(map, RightTrimmed(FormatPlaceNoLatLong(key)));
        }
    }
    return found;
}

// Gives an empty string alike for no entry, an entry without a map and a map whose file is not
// found, so a caller needs only one test.
QString PlaceMapFile(const IndexRun& run, qint32 entry)
{
    if (entry <= 0)
        return QString();
    const QString map = run.places.descs[entry].Map;
    if (map.isEmpty())
        return QString();
    const QString path = ResolveDescriptorPath(map, run.customFolder);
    return FileExists(path) ? path : QString();
}

namespace {

// The entry of a row under its place heading: the event, its persons, the address and the
// date. Each text is made once per person, event word and date: a large report has hundreds of
// thousands of events and far fewer of each.
class PlaceEntryTexts final : public IndexRowTexts {
public:
    // The three caches are bound to this one context, so a maker must not be used with another.
    explicit PlaceEntryTexts(SentenceContext& text)
        : text_(text), named_(text), events_(text), dates_(text, 3)
    {
    }

    // Row k + 1 of the model's place index; empty when it lists nobody.
    QString make(size_t k) override
    {
        const PlaceIndexRow& row = text_.model().PlaceIndex[qint32(k) + 1];
        const RowPersonsOf who = RowPersons(text_, row);
        // The empty text is the signal on which the writer's row() prints neither heading nor
        // entry. A key of blanks alone counts as no place.
        if (!who.listed || row.PlaceKey.view().trimmed().isEmpty())
            return QString();
        QStringView date = dates_.of(row.EventDateCode, row.DateText, row.AltCalendarText);
        const Text& eventWord = row.EventName;
        const QString address = row.AddressText;
        // The piece between persons and date brings its own blanks: a single one without an
        // address, otherwise the phrase and address with a blank on both sides.
        QString at = QStringLiteral(" ");
        if (!address.isEmpty()) {
            const P phrase = eventWord == u"Emigration"    ? P::PLACE_TO
                             : eventWord == u"Immigration" ? P::PLACE_FROM
                                                           : P::PLACE_AT;
            at = u' ' + text_.phrase(phrase) + u' ' + address + u' ';
        }
        // With no date the full stop follows directly, so the closing blank has to go; without an
        // address nothing is left of the piece.
        if (date.isEmpty())
            at = RightTrimmed(at);
        // A date phrased for the middle of a sentence may end in a comma: "on 5 May 1900," gives
        // "on 5 May 1900" before the full stop. Only the view is shortened, not the text it looks
        // at.
        if (date.endsWith(u','))
            date.chop(1);
        // The flag sits in the context's shared name settings, so it is raised only while the
        // persons' names are made and lowered at once. The event comes afterwards because
        // OfBeforeName needs the finished names.
        text_.names.GermanDative = text_.phrases().rules().titlesTakeDative();
        const QString persons = who.names(named_);
        text_.names.GermanDative = false;
        const QString event =
            OfBeforeName(text_.phrases(), events_.of(eventWord, who.first), persons);
        QString line;
        line.reserve(event.size() + persons.size() + at.size() + date.size() + 1);
        line.append(event).append(persons).append(at).append(date).append(u'.');
        return line;
    }

private:
    SentenceContext& text_;
    NamedPersons named_;
    EventTexts events_;
    PhrasedDates dates_;
};

// Writes the section row by row. previousKey_ and headingPage_ remember the last heading printed,
// and from them row() decides between a new heading, a continued one and none.
class PlaceIndexWriter {
public:
    explicit PlaceIndexWriter(IndexRun& run)
        : run_(run), text_(run.text), frame_(run, 26), out_(frame_.out()),
          descriptions_(text_.options().PlaceDescriptions == 1)
    {
    }

    void write(const QString& heading)
    {
        const ReportModel& model = text_.model();
        frame_.title(heading);
        // These date settings belong to the shared context. They are set before any entry is made
        // and taken back at the end of write(), also when the letter bar was not completed.
        text_.dates.weekdayInForce = text_.options().DatesWithWeekday == 1;
        text_.dates.inSentences = true;
        // The callback hands over the keys of rows that list somebody, so unlisted places add no
        // letter. It returns whether the run is still active, and the entries are written only if
        // letterBar returns true.
        const bool whole = frame_.letterBar([&](const auto& key) {
            for (qint32 i = 1; i <= model.PlaceIndex.count(); ++i)
                if (RowPersons(text_, model.PlaceIndex[i]).listed)
                    key(QString(model.PlaceIndex[i].PlaceKey));
            return run_.active();
        });
        if (whole) {
            if (run_.progress)
                run_.progress(run_.run.GuiStr(QStringLiteral("Adding places index...")), 0, 0);
            frame_.sectionText();
            preamble();
            const qint32 count = model.PlaceIndex.count();
            // Each maker is built on the context passed to the lambda, not on text_, because
            // PlaceEntryTexts keeps a reference to its context and caches texts from it.
            IndexRowsAhead entries(run_, size_t(count), [](SentenceContext& text, auto) {
                return std::make_unique<PlaceEntryTexts>(text);
            });
            // k counts from 0 and the place index from 1. The same k + 1 is used in
            // PlaceEntryTexts::make, so heading and entry come from one row.
            entries.eachRowShown(
                [&](size_t k) { row(model.PlaceIndex[qint32(k) + 1], entries, k); });
        }
        text_.dates.weekdayInForce = false;
        text_.dates.inSentences = false;
        text_.names.GermanDative = false;
    }

private:
    void preamble()
    {
        if (!descriptions_)
            return;
        // The introduction is an ordinary entry of the place descriptions under a reserved key;
        // without that entry nothing is printed, not even the empty line.
        const qint32 entry = GetPlace(run_.places.descs, QStringLiteral("SECTION:PREAMBLE"));
        if (entry == 0)
            return;
        frame_.emptyLine();
        frame_.descriptorText(run_.places.descs[entry].Description);
    }

    void row(const PlaceIndexRow& row, IndexRowsAhead& entries, size_t k)
    {
        bool fresh = false;
        // The break comes before the page number is read, so that a place carried over to the new
        // page is seen to need its heading again.
        if (frame_.linesLeft() < 4) {
            frame_.newPage();
            fresh = true;
        }
        // Empty for a row that lists nobody or names no place.
        const QString line = entries.of(k);
        if (line.isEmpty())
            return;
        const QStringView key = row.PlaceKey.view();
        const qint32 page = frame_.pageNumber();
        const bool samePlace = key == previousKey_.view();
        // If a place's heading stands on page 4 and its next entry falls on page 5, the key is the
        // same but the page is not, and a continued heading is printed. For the first entry
        // previousKey_ is empty while its key is not, so it takes the newPlace path.
        if (page != headingPage_ || !samePlace) {
            if (!fresh)
                frame_.emptyLine();
            if (samePlace)
                frame_.headingLine(frame_.continued(
                    RightTrimmed(text_.phrases().DataUCase(FormatPlaceNoLatLong(key.toString())))));
            else
                newPlace(key.toString(), row.PlaceText);
            previousKey_ = row.PlaceKey;
            // Read again rather than copied from page, because newPlace may itself have started a
            // new page; the old number would cause a needless continued heading at the next entry.
            headingPage_ = frame_.pageNumber();
        }
        frame_.entry(line);
    }

    void newPlace(const QString& key, const QString& place)
    {
        if (frame_.linesLeft() < 5)
            frame_.newPage();
        frame_.letterDestination(key);
        // The folded key finds the number given by CreatePlaceLinks; 0 means there is none, and
        // then no bookmark is set.
        const qint32 position = run_.placeLinkOfKey.value(PlaceMatchKey(key), 0);
        if (position > 0)
            out_.AddPDFLinkBookmark(u'P', position, 0);
        // With descriptions switched off the entry is 0, which also leaves out the picture and the
        // map sentence, as they depend on it too.
        const qint32 entry = descriptions_ ? GetPlace(run_.places.descs, key) : 0;
        const QString heading = RightTrimmed(text_.phrases().DataUCase(FormatPlaceLatLong(key)));
        // The picture is prepared before the next test of the lines left, and inserted only after
        // the heading and the map sentence.
        if (entry > 0 && text_.options().PlacePictures == 1)
            frame_.preparePicture(run_.descriptorPicture(run_.places.descs[entry].Picture,
                                                         RightTrimmed(FormatPlaceNoLatLong(key))),
                                  run_.PlacePicSize);
        if (frame_.linesLeft() < 6)
            frame_.newPage();
        frame_.headingLine(heading);
        if (entry == 0)
            return;
        // The Atlas shows a place's map only when the file is there: announce no other.
        if (IndexSectionPresent(run_, AtlasSection) && !PlaceMapFile(run_, entry).isEmpty()) {
            // "A map of" place "is included in the" Atlas "section.": the phrases leave the
            // place and the Atlas's title to be filled in; the title links to the map.
            QString atlas = run_.atlasHeading;
            // The link to the map carries the same number as the place's own bookmark, told apart
            // by the letter. Without a number the Atlas title stays plain text.
            if ((frame_.pdfLinks() || out_.capabilities().site) && position > 0)
                atlas = InBandLink(u'Q', QString::number(position), atlas);
            frame_.layout().PrintWrap(0, 0,
                                      text_.phrase(P::MAP_INCLUDED_1) + u' ' +
                                          PlaceNameOnly(place) + u' ' +
                                          text_.phrase(P::MAP_INCLUDED_2) + u' ' + atlas + u' ' +
                                          text_.phrase(P::MAP_INCLUDED_3),
                                      0);
        }
        // The description has to stay between insertPicture and endPicture, which enclose the text
        // that goes with the picture.
        frame_.insertPicture();
        frame_.description(heading, run_.places.descs[entry].Description);
        frame_.endPicture();
    }

    // Members are initialised in this order, and the constructor relies on it: out_ is taken from
    // frame_, and descriptions_ reads the options through text_.
    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    AttPrimitives& out_;
    bool descriptions_;
    Text previousKey_;
    qint32 headingPage_ = -1;
};

} // namespace

void ReportPlaces(IndexRun& run, const QString& heading)
{
    PlaceIndexWriter(run).write(heading);
}

} // namespace rw
