// A report's citations run over a GEDCOM file as a report run makes them: the model loaded, the
// population analysed around a subject, the persons numbered, the citations flagged and
// numbered, then the writing pass printed to the recording target: each reported person's name
// with its notes and citations (as the narrative prints them after the person), each family's
// lists after its partners' names, then the Notes and Sources sections.
//
// The recorded texts can then be read back the way a reader reads the report: the numbers in
// the narrative's references, the entries of the sections and the items each entry lists.
#pragma once

#include "../../core/RecordingShell.h"
#include "../text/TextTestSupport.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/pdf/PdfTarget.h"
#include "output/recording/RecordingTarget.h"
#include "output/text/TextFileTarget.h"
#include "report/citations/CitationPage.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationWalk.h"
#include "report/citations/ReportPictures.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/population/PopulationAnalysis.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace rw::testing {

// The writing pass as the narrative prints it: a name line, then the labelled blocks.
class NarrativeSink : public CitationSink {
public:
    NarrativeSink(SentenceContext& text, CitationPage& page) : text_(text), page_(page) {}

    void person(qint32 person, const QString& notes, const QString& sources) override
    {
        page_.wrap(0, 0, NameLine(person));
        blocks(notes, sources);
    }
    void family(qint32 family, const QString& notes, const QString& sources) override
    {
        const ReportFam& f = text_.model().ReportFams[family];
        page_.wrap(0, 0,
                   QStringLiteral("Family of ") + NameLine(f.Husband) + QStringLiteral(" and ") +
                       NameLine(f.Wife));
        blocks(notes, sources);
    }
    void picture(qint32, const QString& notes, const QString& sources) override
    {
        blocks(notes, sources);
    }
    CitationPage* sectionPage() override { return &page_; }

    QString NameLine(qint32 person)
    {
        if (person <= 0)
            return QString();
        return FullName(text_, false, person) +
               CrossRef(text_, text_.model().ReportIndis[person].EntryNumber);
    }

private:
    void blocks(const QString& notes, const QString& sources)
    {
        const float w = page_.numberColumn();
        const auto block = [&](const QString& list, Phrase::Tag one, Phrase::Tag several) {
            if (list.isEmpty())
                return;
            page_.labelledItems(w, 2 * w, text_.phrase(one) + QStringLiteral(": "),
                                text_.phrase(several) + QStringLiteral(": "), list.split(EntrySep));
        };
        block(notes, Phrase::GENERAL_NOTE, Phrase::GENERAL_NOTES);
        block(sources, Phrase::GENERAL_CITATION, Phrase::GENERAL_CITATIONS);
    }

    SentenceContext& text_;
    CitationPage& page_;
};

class CitationReport {
public:
    test::RecordingShell shell;
    RunContext run;
    ReportModel model;
    ReportOptions options;
    Population population;
    ReportPhrases phrases;
    ReportPictureList pictures;
    std::unique_ptr<SentenceContext> text;
    std::unique_ptr<CitationRun> citations;
    std::unique_ptr<CitationContext> context;
    RecordingTarget target{4000, 40000}; // large: few lines wrap, few pages break
    // The threads of the sections' citing items (CitationRun::sectionThreads).
    unsigned sectionThreads = 0;
    // Run on the citations between the numbering pass and the writing pass.
    std::function<void(CitationRun&)> beforeWriting;
    TextFileTarget textTarget;
    std::unique_ptr<PdfTarget> pdfTarget;
    OutputSettings outputSettings;
    std::unique_ptr<AttPrimitives> out;
    PageState pageState;
    std::unique_ptr<PageLayout> layout;
    std::unique_ptr<CitationPage> page;

private:
    QString textFile_;
    QString pdfFile_;

public:
    CitationReport()
    {
        run.setShell(shell);
        phrases.setTables(EnglishReportTables(), QStringLiteral("English (US)"));
        options.IncludeNotes = 1;
        options.IncludeSources = 1;
    }

    // Loads the file and analyses it around the subject (the first person when none is
    // given); false when either fails.
    bool load(const QString& path, const QString& subject = QString())
    {
        if (!LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded)
            return false;
        const QString id = subject.isEmpty() && model.ReportIndis.count() > 0
                               ? model.ReportIndis[1].IndiId.toString()
                               : subject;
        return PopulationAnalysis(model, options, run, population).Run(id);
    }

    // Both passes; the writing pass goes to the recording target, or with a path to the plain
    // text report written there.
    void write(ReportOutputKind output = {}, const QString& textFile = QString(),
               const QString& pdfFile = QString())
    {
        const std::vector<qint32> generations = GenerationOrder(population, options, 1);
        const Membership membership(model, population, options);
        NumberReportPersons(model, population, membership, options, generations);
        text = std::make_unique<SentenceContext>(model, population, options, phrases, output);
        text->StartReport();
        citations = std::make_unique<CitationRun>(model);
        context = std::make_unique<CitationContext>(CitationContext{*text, *citations});
        PrepareCitations(model, *context, pictures, generations);
        citations->sectionThreads = sectionThreads;
        if (beforeWriting)
            beforeWriting(*citations);
        run.flags().processActive = true;
        textFile_ = textFile;
        options.OutputFormat = textFile.isEmpty() ? (output.PDFHyperlinks ? 1 : 0) : 6;
        OutputTarget* chosen = &target;
        if (!textFile.isEmpty()) {
            chosen = &textTarget;
        } else if (!pdfFile.isEmpty()) {
            PdfDocumentSettings settings;
            settings.file = pdfFile;
            settings.title = QStringLiteral("Citations");
            pdfTarget = MakePdfTarget(0, settings);
            chosen = pdfTarget.get();
        }
        outputSettings = OutputSettingsFrom(options);
        out = std::make_unique<AttPrimitives>(run, outputSettings, *chosen);
        if (!textFile.isEmpty())
            textTarget.TextFileOpen(textFile);
        if (pdfTarget)
            pdfTarget->beginDocument();
        out->state().PDFHyperlinks = output.PDFHyperlinks;
        layout = std::make_unique<PageLayout>(*out, pageState, options);
        layout->setPhrases(&phrases);
        pageState.PageTopMargin = pageState.PageBottomMargin = 36;
        AttPrimitives& o = *out;
        layout->hooks().setMargins = [&o] {
            o.state().PageLeftMargin = 36;
            o.state().PageRightMargin = 36;
        };
        layout->hooks().setMargins();
        out->AttSetFont(QStringLiteral("Times"));
        out->AttSetFontSize(10);
        out->AttSetCurrentY(36);
        page = std::make_unique<CitationPage>(*layout, 30);
        NarrativeSink sink(*text, *page);
        WalkCitations(*context, generations, &sink, false);
        out->AttOutputWrapBuffer();
        if (!textFile.isEmpty())
            textTarget.TextFileClose();
        if (pdfTarget)
            out->AttActionEndDoc();
        pdfFile_ = pdfFile;
    }

    // A name as the output shows it: its full stop merged, cross-references bracketed in the
    // plain text report and raised on a page.
    QString shown(const QString& text) const
    {
        QString out = text;
        out.replace(NameStopMark, u'.'); // a name's own full stop, merged by the layout
        if (!textFile_.isEmpty())
            return WithBracketedReferences(out);
        return WithoutLinkMarks(out, 0).remove(CrossRefOpen).remove(CrossRefClose);
    }

    // The recorded texts in order, one line each: a text more than half a line above or
    // below the line's first text (not a raised cross-reference) starts a new line.
    QStringList lines() const
    {
        // The text file marks the direction of a bracketed number (U+200E), which a reader
        // does not see.
        if (!textFile_.isEmpty())
            return ReadTextFileLines(textFile_, true)
                .lines.replaceInStrings(QChar(0x200E), QString());
        if (!pdfFile_.isEmpty()) {
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"), {pdfFile_, QStringLiteral("-")});
            pdftotext.waitForFinished(60000);
            return QString::fromUtf8(pdftotext.readAllStandardOutput())
                .split(u'\n', Qt::SkipEmptyParts);
        }
        QStringList out;
        float y = -1;
        for (const RecordedText& t : target.texts()) {
            if (out.isEmpty() || std::abs(t.y - y) > 5) {
                out << t.text;
                y = t.y;
            } else {
                out.back() += t.text;
            }
        }
        return out;
    }
};

// The report as a reader reads it: who cites which number, and what each section entry says.
struct ReadReport {
    // Narrative: the name line of each person or family, and the numbers of its references.
    QMap<QString, QList<qint32>> sourcesCitedBy;
    QMap<QString, QList<qint32>> notesCitedBy;
    QMap<QString, QList<qint32>> sourcesInNotesOf; // cited in the notes block
    // Sections: entry number to its first line and to its citing-items text.
    QMap<qint32, QString> sourceEntries;
    QMap<qint32, QString> sourceCitedBy;
    QMap<qint32, QString> noteEntries;
    QMap<qint32, QString> noteAppliesTo;
    QList<qint32> sourceOrder;
    QList<qint32> noteOrder;
};

inline ReadReport Read(const QStringList& lines, const QStringList& names)
{
    ReadReport r;
    static const QRegularExpression SourceRef(QStringLiteral("Source (\\d+)"));
    static const QRegularExpression NoteRef(QStringLiteral("Note (\\d+)"));
    static const QRegularExpression Entry(QStringLiteral("^(\\d+)\\. ?(.*)$"));
    enum { Narrative, Notes, Sources } part = Narrative;
    QString owner;
    bool inNotes = false;
    qint32 entry = 0;
    QString* continued = nullptr; // the citing-items list that a wrapped line continues
    bool entryTextPending = false;
    for (const QString& line : lines) {
        if (line.endsWith(QStringLiteral("NOTES")) && !line.contains(u':')) {
            part = Notes;
            continue;
        }
        if (line.endsWith(QStringLiteral("SOURCES")) && !line.contains(u':')) {
            part = Sources;
            continue;
        }
        if (part == Narrative) {
            if (names.contains(line) || line.startsWith(QStringLiteral("Family of "))) {
                owner = line;
                continue;
            }
            // The notes block names notes (and the sources cited in them), the citations
            // block the sources the item cites.
            if (line.startsWith(QStringLiteral("Note")))
                inNotes = true;
            else if (line.startsWith(QStringLiteral("Citation")))
                inNotes = false;
            auto it = NoteRef.globalMatch(line);
            while (it.hasNext())
                r.notesCitedBy[owner] << it.next().captured(1).toInt();
            for (it = SourceRef.globalMatch(line); it.hasNext();)
                (inNotes ? r.sourcesInNotesOf : r.sourcesCitedBy)[owner]
                    << it.next().captured(1).toInt();
            continue;
        }
        if (entryTextPending) { // the number stood alone on its line
            entryTextPending = false;
            (part == Sources ? r.sourceEntries : r.noteEntries)[entry] = line;
            continue;
        }
        const QRegularExpressionMatch m = Entry.match(line);
        if (m.hasMatch()) {
            continued = nullptr;
            entryTextPending = m.captured(2).trimmed().isEmpty();
        }
        if (m.hasMatch()) {
            entry = m.captured(1).toInt();
            (part == Sources ? r.sourceEntries : r.noteEntries)[entry] = m.captured(2);
            QList<qint32>& order = part == Sources ? r.sourceOrder : r.noteOrder;
            if (!order.isEmpty() && entry <= order.last())
                order.clear(); // what stood before was the section's contents list
            order << entry;
            continue;
        }
        if (part == Sources && line.startsWith(QStringLiteral("Cited by: "))) {
            r.sourceCitedBy[entry] = line.mid(10);
            continued = &r.sourceCitedBy[entry];
        } else if (part == Notes && line.startsWith(QStringLiteral("Applies to: "))) {
            r.noteAppliesTo[entry] = line.mid(12);
            continued = &r.noteAppliesTo[entry];
        } else if (continued) {
            *continued += u' ' + line; // the list wrapped: it ends its entry
        }
    }
    return r;
}

} // namespace rw::testing
