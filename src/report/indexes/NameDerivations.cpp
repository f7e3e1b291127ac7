// The Name Derivations section: every reported surname that "lastnames.txt" describes or
// pictures, in the order of the Index of Individuals, with the file's preamble.
#include "report/indexes/IndexSections.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "report/indexes/IndexFrame.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

namespace rw {

// Picks the reported surnames that have a description or a picture, then prints them as a section.
// The collecting step reads IndiIndexTable, so that table must be filled and sorted before it
// runs, and it leaves the loaded records in nameDescs and the chosen rows in ReportedNameDescs.
// The writer goes through those rows and looks each key up again in nameDescs to find its picture.
// Writing the section empties nameDescs, so the records must be collected anew before the section
// could be written again.
void CollectNameDescs(IndexRun& run)
{
    const ReportOptions& o = run.text.options();
    run.nameDescs = LoadNameDescs(run.descriptorSource(), o.NamePictures == 1);
    run.ReportedNameDescs.clear();
    QString previous;
    bool first = true;
    for (const IndiIndexRow& row : run.IndiIndexTable) {
        // Comparing with the row before is enough because equal keys follow each other: SMITH,
        // SMITH, STONE makes two lookups. The flag lets an empty key in the first row through,
        // which would otherwise equal the still empty previous.
        if (!first && row.Key == previous)
            continue;
        first = false;
        previous = row.Key;
        const qint32 entry = GetNameDesc(run.nameDescs, row.Key, run.text.phrases());
        if (entry == 0)
            continue;
        const DescRecord& d = run.nameDescs[entry];
        // A record with only a picture counts too, so a collected row can have an empty
        // description.
        if (!d.Description.isEmpty() || !d.Picture.isEmpty())
            run.ReportedNameDescs.push_back({row.Key, d.Description});
    }
}

namespace {

class NameDerivationsWriter {
public:
    explicit NameDerivationsWriter(IndexRun& run) : run_(run), text_(run.text), frame_(run, 0) {}

    void write(const QString& heading)
    {
        frame_.title(heading);
        if (run_.progress)
            run_.progress(run_.run.GuiStr(QStringLiteral("Adding name derivations section")) +
                              QStringLiteral("..."),
                          0, 0);
        frame_.sectionText();
        const qint32 preamble = GetNameDescRec(run_.nameDescs, QStringLiteral("SECTION:PREAMBLE"));
        if (preamble > 0 && !run_.nameDescs[preamble].Description.isEmpty()) {
            frame_.emptyLine();
            frame_.descriptorText(run_.nameDescs[preamble].Description);
        }
        const qint64 n = qint64(run_.ReportedNameDescs.size());
        for (qint64 i = 0; i < n && run_.active(); ++i) {
            CheckStop(run_.run);
            if (run_.progress)
                run_.progress(QString(), i + 1, n);
            entry(run_.ReportedNameDescs[size_t(i)]);
        }
        // The page state belongs to the layout and outlives this writer, so the last surname's
        // continued heading must not stay in it.
        run_.layout->page().ContinuedHeading.clear();
    }

private:
    void entry(const NameDescRow& row)
    {
        PageState& page = run_.layout->page();
        const QString before = frame_.page();
        // The surname before is finished here, so its continued heading is cleared before the page
        // turns.
        if (frame_.linesLeft() < 6) {
            page.ContinuedHeading.clear();
            frame_.newPage();
        }
        const qint32 e = GetNameDescRec(run_.nameDescs, row.key);
        const QString picture =
            e > 0 ? run_.descriptorPicture(run_.nameDescs[e].Picture, row.key) : QString();
        frame_.preparePicture(picture, run_.NamePicSize, true);
        // The blank line separates entries on one page; it is left out when the room test or the
        // picture has turned the page.
        if (frame_.page() == before)
            frame_.emptyLine();
        const float w = frame_.W();
        if (row.key == lastSurname_ && frame_.page() != lastPage_) {
            frame_.headingLine(frame_.continued(row.key));
        } else {
            // A stricter test than the one above: with 8 lines left the entry passes the first and
            // moves to a new page here.
            if (frame_.linesLeft() < 10) {
                page.ContinuedHeading.clear();
                frame_.newPage();
            }
            frame_.headingLine(row.key);
            // Set only once the heading stands, so that the page turns before it do not carry this
            // surname.
            page.ContinuedHeading = frame_.continued(row.key);
            page.ContinuedHeadingIndent = w;
        }
        lastSurname_ = row.key;
        // Taken before the description is laid out, so it names the page of the heading even when
        // the text runs on.
        lastPage_ = frame_.page();
        frame_.out().target().beginIndexEntry(); // a web page's description has a row of its own
        frame_.insertPicture();
        frame_.descriptorText(row.description, w);
        frame_.endPicture();
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    QString lastSurname_;
    QString lastPage_;
};

} // namespace

void ReportNameDescs(IndexRun& run, const QString& heading)
{
    NameDerivationsWriter(run).write(heading);
    run.nameDescs.clear();
}

} // namespace rw
