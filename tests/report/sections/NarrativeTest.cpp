// The narrative of whole reports, read from GEDCOM files: golden texts of an ancestors and a
// descendants report of a small family, every person of the outside test data written once
// under its number and code, Cancel, and bad input.
#include "support/GoldenText.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/recording/RecordingTarget.h"
#include "output/text/TextFileTarget.h"
#include "platform/TextFile.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationWalk.h"
#include "report/citations/ReportPictures.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/narrative/Narrative.h"
#include "report/narrative/NarrativePage.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/text/PartnerRelation.h"
#include "report/text/RelationshipNames.h"
#include "report/text/RelationshipWords.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace rw {
namespace {

QString Fixture(const char* name)
{
    return rw::test::FixturePath("/report/") + QLatin1String(name);
}

QStringList Lineage(const QString& file, const QString& mode, const QString& subject)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {rw::test::ToolPath("/lineage.py"), file, mode, subject});
    if (!python.waitForFinished(120000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// One report run over a loaded model: analysis from a subject, numbering, every narrative
// section to the text file.
struct NarrativeReport {
    RunContext run;
    ReportModel model;
    ReportOptions options;
    ReportPhrases phrases;
    Population pop;
    QTemporaryDir folder;
    qint32 total = 0;
    qint32 entries = 0;
    std::function<void(qint64 done)> onEntry;
    // The threads that make entries (0: the machine's); the processing log when kept.
    unsigned threads = 0;
    size_t batch = 64;
    // Asked of every entry, on the thread that makes it (the charts' phrase, here none).
    std::function<QString(const SentenceContext& context, qint32 person)> chartLinks;
    QStringList* log = nullptr;
    // No number given before the narrative: the lists number notes and sources at their first
    // citation as the narrative writes them.
    bool numberAsWritten = false;

    NarrativeReport()
    {
        phrases.setTables(testing::EnglishReportTables(), QStringLiteral("English (US)"));
        options.IncludeIndirect = 1;
        options.IncludeAssociated = 1;
        options.IncludeUnconnected = 1;
        options.ShowAhnentafelCodes = 1;
        options.ShowAbovilleCodes = 1;
        options.IncludeNotes = 1;
        options.IncludeSources = 1;
        run.flags().processActive = true;
    }

    // The report in a shipped language, loaded as a report loads it.
    void speak(const char* language)
    {
        LanguageLoadServices services;
        services.commonFolder = rw::test::SourceDataPath();
        LanguageLoader loader(run.errorReporter(), services);
        phrases = ReportPhrases();
        phrases.setReportLanguage(QString::fromUtf8(language));
        loader.LoadLangTexts(phrases);
    }

    bool load(const QString& path)
    {
        return LoadModelFromGedcom(path, model, LoaderOptions(options), run).loaded;
    }

    bool analyse(const QString& subject)
    {
        pop = Population();
        if (!PopulationAnalysis(model, options, run, pop).Run(subject))
            return false;
        run.flags().processActive = true;
        return true;
    }

    // Every narrative section written to target, in the given output format.
    void writeTo(OutputTarget& target, qint16 format,
                 const std::function<void(AttPrimitives&)>& open,
                 const std::function<void()>& close)
    {
        options.OutputFormat = format;
        const std::vector<qint32> order =
            GenerationOrder(pop, options, options.ReportAscending != 0 ? 1 : 2);
        SentenceContext context(model, pop, options, phrases);
        context.processLog = log;
        total = NumberReportPersons(model, pop, context.membership(), options, order);
        CitationRun citations(model);
        CitationContext cited{context, citations};
        ReportPictureList pictures;
        PrepareCitations(model, cited, pictures, order);
        if (numberAsWritten)
            for (std::vector<CitationMark>* marks : {&citations.sources, &citations.notes})
                for (CitationMark& mark : *marks)
                    mark.number = 0;
        context.StartReport();
        RelationshipWords words(phrases, options, run.errorReporter());
        RelationshipNames names(words, context);
        PartnerRelations partners(model, pop, names, run);
        const OutputSettings output = OutputSettingsFrom(options);
        AttPrimitives att(run, output, target);
        PageState pageState;
        pageState.SectionNumber = 1; // as the contents leave it
        PageLayout layout(att, pageState, options);
        layout.setPhrases(&phrases);
        // The same margin on every side, the pen at the top of the first page.
        pageState.PageTopMargin = pageState.PageBottomMargin = 40;
        layout.hooks().setMargins = [&att] {
            att.state().PageLeftMargin = 40;
            att.state().PageRightMargin = 40;
        };
        layout.hooks().setMargins();
        open(att);
        att.AttSetFont(QStringLiteral("Times"));
        att.AttSetFontSize(10);
        att.AttSetCurrentY(40);
        NarrativePage page(layout);
        NarrativeHooks hooks;
        hooks.progress = [&](const QString& caption, qint64 done, qint64) {
            if (caption.isEmpty()) {
                ++entries;
                if (onEntry)
                    onEntry(done);
            }
        };
        hooks.citations = &citations;
        hooks.pictures = &pictures;
        hooks.chartLinks = chartLinks;
        NarrativeWriter writer(context, names, page, run, hooks, &partners);
        writer.setComposerThreads(threads, batch);
        writer.StartReport(total);
        for (int code : {600, 700, 720, 750, 780, 800})
            writer.DoNarrative(code);
        close();
    }

    // The report of a GEDCOM text in a shipped language, one report line an item; empty when
    // the text does not load or the subject is not found.
    QStringList writeGedcom(const QString& gedcom, const char* language, const char* subject)
    {
        const QString path = folder.filePath(QStringLiteral("written.ged"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        out.write(gedcom.toUtf8());
        out.close();
        speak(language);
        if (!load(path) || !analyse(QString::fromUtf8(subject)))
            return {};
        return write().split(u'\n');
    }

    // The report as the text file holds it, one report line a line.
    QString write()
    {
        TextFileTarget target;
        const QString path = folder.filePath(QStringLiteral("RTPS.txt"));
        writeTo(
            target, 6, [&](AttPrimitives&) { target.TextFileOpen(path); },
            [&] { target.TextFileClose(); });
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll().mid(2);
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                          bytes.size() / 2);
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

void ExpectGolden(const QString& actual, const char* name)
{
    ExpectGoldenFile(actual, Fixture(name));
}

TEST(Narrative, GoldenDescendantsAndAncestorsReportsOfASmallFamily)
{
    const struct {
        const char* subject;
        qint16 ascending; // ancestors from the subject up; descendants down
        const char* golden;
    } reports[] = {{"I4", 0, "narrative_descendants.txt"}, {"I7", -1, "narrative_ancestors.txt"}};
    for (const auto& r : reports) {
        NarrativeReport report;
        report.options.ReportAscending = r.ascending;
        ASSERT_TRUE(report.load(Fixture("narrative.ged")));
        ASSERT_TRUE(report.analyse(QString::fromLatin1(r.subject)));
        const QString text = report.write();
        EXPECT_EQ(report.entries, report.total);
        EXPECT_FALSE(text.contains(
            QRegularExpression(QStringLiteral("[\\x01-\\x08\\x0b\\x0c\\x0e-\\x1f]"))));
        ExpectGolden(text, r.golden);
    }
}

// The descendants report of the small family in the languages whose books are read most
// closely; each golden text has been read through by a reader of its language.
TEST(Narrative, GoldenDescendantsReportInTheCheckedLanguages)
{
    const struct {
        const char* language;
        const char* golden;
    } reports[] = {{"German", "narrative_descendants_de.txt"},
                   {"French", "narrative_descendants_fr.txt"},
                   {"Spanish", "narrative_descendants_es.txt"},
                   {"Swedish", "narrative_descendants_sv.txt"},
                   {"Finnish", "narrative_descendants_fi.txt"},
                   {"Polish (Prototype)", "narrative_descendants_pl.txt"},
                   {"Czech", "narrative_descendants_cs.txt"},
                   {"Dutch", "narrative_descendants_nl.txt"},
                   {"Catalan", "narrative_descendants_ca.txt"}};
    for (const auto& r : reports) {
        NarrativeReport report;
        report.speak(r.language);
        ASSERT_TRUE(report.load(Fixture("narrative.ged")));
        ASSERT_TRUE(report.analyse(QStringLiteral("I4")));
        ExpectGolden(report.write(), r.golden);
    }
}

// An empty further name ("1 NAME //", which several programs write) says nothing: in every
// report language the entries read as those of the file without it, and a real further name
// beside empty ones is still told.
TEST(Narrative, AnEmptyFurtherNameIsLeftOut)
{
    const QString withEmpty = QStringLiteral(
        "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 NAME //\n1 SEX M\n"
        "1 BIRT\n2 DATE 1850\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Mary /Jones/\n1 NAME //\n"
        "1 NAME Polly /Jones/\n1 NAME / /\n1 SEX F\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I2@\n"
        "1 CHIL @I1@\n0 TRLR\n");
    QString without = withEmpty;
    without.remove(QStringLiteral("1 NAME //\n")).remove(QStringLiteral("1 NAME / /\n"));
    const char* languages[] = {"English (US)",
                               "English (UK)",
                               "German",
                               "French",
                               "French (Belgium)",
                               "Catalan",
                               "Spanish",
                               "Italian",
                               "Portuguese (Brazil)",
                               "Portuguese (Europe)",
                               "Slovak",
                               "Czech",
                               "Polish (Prototype)",
                               "Swedish",
                               "Finnish",
                               "Danish",
                               "Norwegian",
                               "Dutch"};
    QTemporaryDir folder;
    const auto report = [&](const char* language, const QString& gedcom) {
        const QString path = folder.filePath(QStringLiteral("names.ged"));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(gedcom.toUtf8()) < 0)
            return QString();
        out.close();
        NarrativeReport r;
        r.speak(language);
        if (!r.load(path) || !r.analyse(QStringLiteral("I1")))
            return QString();
        return r.write();
    };
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        const QString expected = report(language, without);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(report(language, withEmpty).toStdString(), expected.toStdString());
        EXPECT_TRUE(expected.contains(QStringLiteral("Polly Jones")));
    }
}

// Italian counts the subject's own ancestors past the quadrisavoli by their generation; a
// branch of indirect relations as far up is still headed by its own root's name, the root's own
// generation never "the same generation" as the subject's.
TEST(Narrative, ItalianFarGenerationsAreCountedOnlyFromTheSubject)
{
    // I1's father's line up to I8, seven generations above; I8's second wife Barbara, her
    // parents and her son.
    QString gedcom = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n");
    for (int i = 1; i <= 8; ++i) {
        gedcom +=
            QStringLiteral("0 @I%1@ INDI\n1 NAME Karl%1 /Stone/\n1 SEX M\n1 FAMC @F%1@\n").arg(i);
        if (i > 1)
            gedcom += QStringLiteral("1 FAMS @F%1@\n").arg(i - 1);
    }
    gedcom +=
        QStringLiteral("1 FAMS @F9@\n0 @I9@ INDI\n1 NAME Emma /Old/\n1 SEX F\n1 FAMS @F7@\n"
                       "0 @I20@ INDI\n1 NAME Barbara /Hauck/\n1 SEX F\n1 FAMC @F10@\n1 FAMS @F9@\n"
                       "0 @I21@ INDI\n1 NAME Philipp /Hauck/\n1 SEX M\n1 FAMS @F10@\n"
                       "0 @I22@ INDI\n1 NAME Eva /Ebert/\n1 SEX F\n1 FAMS @F10@\n"
                       "0 @I23@ INDI\n1 NAME Hans /Stone/\n1 SEX M\n1 FAMC @F9@\n");
    for (int f = 1; f <= 7; ++f)
        gedcom += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 CHIL @I%1@\n").arg(f).arg(f + 1);
    gedcom += QStringLiteral("1 WIFE @I9@\n0 @F9@ FAM\n1 HUSB @I8@\n1 WIFE @I20@\n1 CHIL "
                             "@I23@\n0 @F10@ FAM\n1 HUSB @I21@\n1 WIFE @I22@\n1 CHIL @I20@\n"
                             "0 TRLR\n");
    NarrativeReport r;
    const QStringList lines = r.writeGedcom(gedcom, "Italian", "I1");
    ASSERT_FALSE(lines.isEmpty());
    // The generation headings of each section, the section's own heading first.
    QStringList direct, indirect;
    QStringList* section = nullptr;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i + 1].startsWith(QLatin1String("---")) || lines[i].isEmpty())
            continue;
        if (lines[i].startsWith(QLatin1String("1. ")))
            section = &direct;
        else if (lines[i].startsWith(QLatin1String("2. ")))
            section = &indirect;
        else if (section)
            *section << lines[i];
    }
    EXPECT_EQ(direct.join(u'|').toStdString(),
              "Stessa generazione|Generazione dei genitori|Generazione dei nonni|Generazione dei "
              "bisnonni|Generazione dei trisavoli|Generazione dei quadrisavoli|6\u00AA "
              "generazione di antenati|7\u00AA generazione di antenati");
    EXPECT_EQ(indirect.join(u'|').toStdString(),
              "Generazione di Barbara|Generazione dei genitori di Barbara");
}

// The generation headings of a written report, section by section, each section's own heading
// first: "1. DIRECT RELATIONS|Peer Generation|Generation of Children".
QStringList GenerationHeadingsOf(const QStringList& lines)
{
    QStringList headings;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1].startsWith(QLatin1String("---")) && !lines[i].isEmpty())
            headings << lines[i];
    return headings;
}

// A grandchild of two families whose parents are all in the report roots a latch of her own
// that brings in nobody; she is written among the direct relations and headed as the subject's
// grandchildren, not as a branch of her own.
TEST(Narrative, AChildOfTwoFamiliesAmongTheDirectRelationsIsHeadedByItsGeneration)
{
    const QString gedcom = QStringLiteral(
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Karl /Stone/\n1 SEX M\n1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Emma /Old/\n1 SEX F\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Hans /Stone/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n"
        "0 @I4@ INDI\n1 NAME Eva /Ebert/\n1 SEX F\n1 FAMS @F2@\n"
        "0 @I5@ INDI\n1 NAME Rosa /Hauck/\n1 SEX F\n1 FAMS @F3@\n"
        "0 @I6@ INDI\n1 NAME Ashely /Stone/\n1 SEX F\n1 FAMC @F2@\n1 FAMC @F3@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
        "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I6@\n"
        "0 @F3@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 CHIL @I6@\n0 TRLR\n");
    NarrativeReport r;
    const QStringList headings = GenerationHeadingsOf(r.writeGedcom(gedcom, "English (UK)", "I1"));
    EXPECT_EQ(headings.join(u'|').toStdString(),
              "1. DIRECT RELATIONS|Generation of Grandchildren|Generation of Children|Peer "
              "Generation");
}

// An entry opens with the person's name in capitals; a numbered line of a note given in full
// ("7. A source note.") does not.
bool OpensWithAName(const QString& text)
{
    const QString word = text.section(u' ', 0, 0);
    return word.size() > 1 && word == word.toUpper();
}

// The entries of a written report: number to the entry's line.
QMultiHash<qint32, QString> Entries(const QString& text)
{
    static const QRegularExpression entry(QStringLiteral("^ {0,4}(\\d+)\\. (.*)$"));
    QMultiHash<qint32, QString> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto m = entry.match(line);
        const bool heading = i + 1 < lines.size() && lines[i + 1].startsWith(u'-');
        if (m.hasMatch() && !heading && OpensWithAName(m.captured(2)))
            out.insert(m.captured(1).toInt(), m.captured(2));
    }
    return out;
}

TEST(Narrative, EveryPersonOfTheTestDataOnceUnderItsNumberAndCode)
{
    RW_NEEDS_TESTDATA();
    RW_NEEDS_TOOLS();
    // Subjects with many relatives in the larger files; every other file of the test data from
    // its first person.
    struct Report {
        QString file;
        QString subject;
        bool withRelatives;
    };
    std::vector<Report> files;
    for (const auto& [file, subject] :
         {std::pair{"programs/kennedy.ged", "I1"}, std::pair{"programs/royal92.ged", "I100"},
          std::pair{"programs/EnglishTudorRoyalFamily.ged", "I1"},
          std::pair{"programs/bullinger.ged", "I0100"}})
        files.push_back(
            {rw::test::TestdataPath("/") + QLatin1String(file), QLatin1String(subject), true});
    for (const QString& path : test::TestdataGedcomFiles())
        if (std::none_of(files.begin(), files.end(),
                         [&](const Report& r) { return r.file == path; }))
            files.push_back({path, QString(), false});
    int compared = 0;
    for (const Report& f : files) {
        const QString& path = f.file;
        if (!QFile::exists(path))
            continue;
        SCOPED_TRACE(path.toStdString());
        NarrativeReport report;
        if (!report.load(path) || report.model.ReportIndis.count() == 0) {
            EXPECT_FALSE(f.withRelatives);
            continue;
        }
        const QString subject =
            f.subject.isEmpty() ? report.model.ReportIndis[1].IndiId.toString() : f.subject;
        bool present = false;
        for (qint32 p = 1; p <= report.model.ReportIndis.count() && !present; ++p)
            present = report.model.ReportIndis[p].IndiId == subject;
        if (!present)
            continue;
        ASSERT_TRUE(report.analyse(subject));
        const QString text = report.write();
        const QMultiHash<qint32, QString> entries = Entries(text);
        // Every reached person not left out has a number, and one entry under it.
        QHash<QString, QString> codeOf; // identifier to the code its entry shows
        QHash<QString, QString> codeInAnyBranch;
        qint32 numbered = 0;
        for (qint32 p = 1; p <= report.model.ReportIndis.count(); ++p) {
            const ReportIndi& x = report.model.ReportIndis[p];
            if (!report.pop.reached(p) || x.Suppressed == -1)
                continue;
            ++numbered;
            ASSERT_GT(x.EntryNumber, 0)
                << x.IndiId.toString().toStdString() << " root " << report.pop[p].LatchRoot
                << " from " << report.pop[p].ReachedFromRoot << " gen " << report.pop[p].Generation;
            ASSERT_EQ(entries.count(x.EntryNumber), 1) << x.EntryNumber;
            static const QRegularExpression label(QStringLiteral("Ahnentafel:([0-9.]+)"));
            const auto m = label.match(entries.value(x.EntryNumber));
            if (m.hasMatch() && report.pop[p].LatchRoot == report.pop.ReportSubject)
                codeOf.insert(x.IndiId.toString(), m.captured(1));
            // A descendant met first on the branch of another root keeps the subject's code.
            if (m.hasMatch())
                codeInAnyBranch.insert(x.IndiId.toString(), m.captured(1));
        }
        EXPECT_EQ(numbered, report.total);
        EXPECT_EQ(entries.size(), report.total);
        // The codes shown agree with the independent reading of the file.
        QSet<QString> ancestorNumbers;
        for (const QString& line : Lineage(path, QStringLiteral("--ancestors"), subject))
            ancestorNumbers.insert(line.section(u' ', 2, 2) + u' ' + line.section(u' ', 0, 0));
        qint32 ancestors = 0;
        for (auto it = codeOf.begin(); it != codeOf.end(); ++it) {
            if (it.value().contains(u'.'))
                continue;
            ++ancestors;
            EXPECT_TRUE(ancestorNumbers.contains(it.key() + u' ' + it.value()))
                << it.key().toStdString() << " " << it.value().toStdString();
        }
        QSet<QString> descendants;
        // Only records are persons: the checker reads GEDCOM 7's null pointer @VOID@ as one.
        QSet<QString> persons;
        for (qint32 p = 1; p <= report.model.ReportIndis.count(); ++p)
            persons.insert(report.model.ReportIndis[p].IndiId.toString());
        for (const QString& line : Lineage(path, QStringLiteral("--descendants"), subject))
            if (persons.contains(line.section(u' ', 2, 2)))
                descendants.insert(line.section(u' ', 2, 2));
        for (const QString& id : descendants)
            EXPECT_TRUE(codeInAnyBranch.contains(id)) << id.toStdString();
        if (f.withRelatives) {
            EXPECT_GT(ancestors + descendants.size(), 1);
        }
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(Narrative, CancelStopsBeforeTheNextPerson)
{
    // The small family is written one entry after the other; royal92 has sections long enough
    // for entries made ahead on helper threads, which are then never written.
    const struct {
        const char* file;
        const char* subject;
        unsigned threads;
        qint64 stopAt;
    } runs[] = {{"narrative.ged", "I4", 1, 3}, {"royal92.ged", "I100", 4, 200}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.file);
        NarrativeReport report;
        const QString file = QLatin1String(r.file) == QLatin1String("royal92.ged")
                                 ? rw::test::TestdataPath("/programs/royal92.ged")
                                 : Fixture(r.file);
        if (!QFile::exists(file))
            continue;
        report.threads = r.threads;
        ASSERT_TRUE(report.load(file));
        ASSERT_TRUE(report.analyse(QLatin1String(r.subject)));
        report.onEntry = [&](qint64 done) {
            if (done == r.stopAt)
                report.run.flags().processActive = false;
        };
        const QString text = report.write();
        EXPECT_EQ(report.entries, r.stopAt);
        EXPECT_EQ(Entries(text).size(), r.stopAt);
        EXPECT_GT(report.total, r.stopAt);
    }
}

// Entries made ahead on helper threads read exactly as those made one by one as they are
// written, with every sentence option that reads or sets the sentence switches on, the notes
// and citations listed, and the processing log in the same order. Where the lists would still
// give numbers as they are written, the first entry to give one stops the helpers and the
// section goes on one entry at a time, numbering as before.
TEST(Narrative, EntriesMadeSideBySideReadAsThoseMadeOneByOne)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file;
        const char* subject;
        bool numberAsWritten;
        bool slowHelpers; // helpers held up now and then, as on a busy machine
    } reports[] = {
        {"programs/kennedy.ged", "I1", false, false},
        {"programs/royal92.ged", "I100", false, false},
        {"programs/bullinger.ged", "I0100", false, false},
        {"programs/EnglishTudorRoyalFamily.ged", "I1", false, false},
        {"programs/kennedy.ged", "I1", true, false},
        {"programs/EnglishTudorRoyalFamily.ged", "I1", true, false},
        {"programs/royal92.ged", "I100", false, true},
    };
    int compared = 0;
    for (const auto& r : reports) {
        const QString path = rw::test::TestdataPath("/") + QLatin1String(r.file);
        if (!QFile::exists(path))
            continue;
        SCOPED_TRACE(std::string(r.file) + (r.numberAsWritten ? " numbered as written" : "") +
                     (r.slowHelpers ? " slow helpers" : ""));
        const std::thread::id writer = std::this_thread::get_id();
        std::atomic<int> madeByWriter{0};
        QString written[2];
        QStringList logs[2];
        qint32 totals[2] = {};
        for (int k = 0; k < 2; ++k) {
            NarrativeReport report;
            report.threads = k == 0 ? 1 : 4;
            report.batch = 8; // helpers for sections of 32 entries or more
            report.log = &logs[k];
            report.numberAsWritten = r.numberAsWritten;
            report.options.RelationshipDescriptions = 1;
            report.options.ReverseAssociations = 1;
            report.options.EmphasizeNicknames = 1;
            report.options.IncludeRelationPaths = 1;
            if (r.slowHelpers && k == 1)
                report.chartLinks = [&](const SentenceContext&, qint32 person) {
                    if (std::this_thread::get_id() == writer)
                        ++madeByWriter;
                    else if (person % 16 == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(3));
                    return QString();
                };
            ASSERT_TRUE(report.load(path));
            ASSERT_TRUE(report.analyse(QLatin1String(r.subject)));
            written[k] = report.write();
            totals[k] = report.total;
        }
        ASSERT_GT(totals[0], 64); // enough entries for the helpers
        // Held up, the helpers leave entries to the writer, which makes them itself.
        if (r.slowHelpers) {
            EXPECT_GT(madeByWriter.load(), 0);
        }
        EXPECT_EQ(totals[0], totals[1]);
        EXPECT_EQ(written[0], written[1]);
        EXPECT_EQ(logs[0], logs[1]);
        // The lists are there to compare: "Citation: ..." or "Citations:".
        if (QLatin1String(r.file) != QLatin1String("programs/royal92.ged")) {
            EXPECT_GT(written[0].count(QStringLiteral("Citation")), 50);
        }
        ++compared;
    }
    EXPECT_GE(compared, 5);
}

// On a page target (the recording target standing for PDF) the same report breaks pages and
// centres its headings; a heading too wide for the page is split at a blank after about half
// its length.
TEST(Narrative, PageTargetsBreakPagesAndSplitLongHeadings)
{
    NarrativeReport report;
    ASSERT_TRUE(report.load(Fixture("narrative.ged")));
    for (qint32 p = 1; p <= report.model.ReportIndis.count(); ++p)
        if (report.model.ReportIndis[p].IndiId == u"I6")
            report.model.ReportIndis[p].Surname =
                QStringLiteral("Berg of the Old Mill House by the River in the West Riding");
    ASSERT_TRUE(report.analyse(QStringLiteral("I4")));
    RecordingTarget target(400, 300);
    report.writeTo(
        target, 0, [](AttPrimitives&) {}, [] {});
    EXPECT_EQ(report.entries, report.total);
    QStringList lines;
    for (const RecordedText& t : target.texts())
        lines << t.text;
    const QString all = lines.join(u'\n');
    EXPECT_GT(target.callsOf(QStringLiteral("beginPage")).size(), 2);
    // "2. INDIRECTLY RELATED via ANNA BERG OF THE OLD MILL ..." on two lines, neither wider
    // than the page.
    qsizetype heading = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("INDIRECTLY")))
            heading = i;
    ASSERT_GE(heading, 0) << all.toStdString();
    ASSERT_LT(heading + 1, lines.size());
    EXPECT_TRUE(lines[heading].endsWith(QStringLiteral("OLD MILL"))) << all.toStdString();
    EXPECT_EQ(lines[heading + 1], QStringLiteral("HOUSE BY THE RIVER IN THE WEST RIDING"));
}

// A person with 40 marriages, a family of 300 children, a note of 1 MB and an association to
// a person who is not in the file: written as far as sound, nothing dropped, no crash.
TEST(Narrative, BadInputIsWrittenAsFarAsSound)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.ged"));
    QString ged = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
                                 "0 @I1@ INDI\n1 NAME Adam /Many/\n1 SEX M\n"
                                 "1 NOTE ");
    const QString word = QStringLiteral("diary ");
    QString note;
    while (note.size() < 1024 * 1024)
        note += word;
    ged += note.trimmed() + QStringLiteral("\n1 ASSO @I99999@\n2 RELA Friend\n");
    for (int f = 1; f <= 40; ++f)
        ged += QStringLiteral("1 FAMS @F%1@\n").arg(f);
    for (int w = 1; w <= 40; ++w)
        ged +=
            QStringLiteral("0 @W%1@ INDI\n1 NAME Wife%1 /Number/\n1 SEX F\n1 FAMS @F%1@\n").arg(w);
    for (int c = 1; c <= 300; ++c)
        ged += QStringLiteral("0 @C%1@ INDI\n1 NAME Child%1 /Many/\n1 SEX M\n1 BIRT\n2 DATE %2\n"
                              "1 FAMC @F1@\n")
                   .arg(c)
                   .arg(1900 + c % 50);
    for (int f = 1; f <= 40; ++f) {
        ged += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I1@\n1 WIFE @W%1@\n1 MARR Y\n").arg(f);
        if (f == 1)
            for (int c = 1; c <= 300; ++c)
                ged += QStringLiteral("1 CHIL @C%1@\n").arg(c);
    }
    ged += QStringLiteral("0 TRLR\n");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ged.toUtf8());
    }
    NarrativeReport report;
    ASSERT_TRUE(report.load(path));
    ASSERT_TRUE(report.analyse(QStringLiteral("I1")));
    const QString text = report.write();
    EXPECT_EQ(report.entries, report.total);
    EXPECT_EQ(report.total, 1 + 40 + 300);
    // The further-marriages paragraph names every wife; the first family lists every child.
    const QString further = text.section(QStringLiteral("Adam married"), 1).section(u'\n', 0, 0);
    for (int w = 1; w <= 40; ++w)
        EXPECT_TRUE(further.contains(QStringLiteral("Wife%1 Number").arg(w))) << w;
    for (int c = 1; c <= 300; ++c)
        EXPECT_TRUE(text.contains(QStringLiteral("\nChild%1 Many[").arg(c))) << c;
    // The whole note is printed.
    EXPECT_TRUE(text.contains(note.trimmed().right(200)));
    EXPECT_GT(text.size(), 1024 * 1024);
}

// An entry's paragraphs formed ahead are written as formed: a bulleted reference by its item,
// which a plain paragraph of the same text never takes (nor the other way round).
TEST(Narrative, FormedParagraphsAreTakenByTheirTextAndBullet)
{
    RunContext run;
    run.flags().processActive = true;
    ReportOptions options;
    const OutputSettings output = OutputSettingsFrom(options);
    RecordingTarget target;
    AttPrimitives att(run, output, target);
    PageState pageState;
    pageState.PageTopMargin = pageState.PageBottomMargin = 40;
    PageLayout layout(att, pageState, options);
    att.AttSetFont(QStringLiteral("Times"));
    att.AttSetFontSize(10);
    att.AttSetCurrentY(40);
    layout.formsAhead();
    const QString item = QStringLiteral("Parish register");
    // Formed from texts of their own, so that the page shows which was taken.
    const std::vector<FormedText> formed = {
        {item, layout.formParagraph(QStringLiteral("bulleted as formed"), false), true},
        {QStringLiteral("plain"), layout.formParagraph(QStringLiteral("plain as formed"), false)},
    };
    NarrativePage page(layout);
    page.setFormed(&formed);
    page.PrintBulleted(0, 0, item, 0);
    page.PrintWrap(0, 0, item, 0);
    page.PrintBulleted(0, 0, QStringLiteral("plain"), 0);
    page.PrintWrap(0, 0, QStringLiteral("plain"), 0);
    QStringList lines;
    for (const RecordedText& t : target.texts())
        lines << t.text;
    EXPECT_EQ(lines.join(u'|').toStdString(), "bulleted as formed|Parish register|"
                                              "\u2022 plain|plain as formed");
}

} // namespace
} // namespace rw
