// Whole reports' citations read back from the recorded output: every reference number of the
// narrative names the section entry that describes what was cited, and every entry lists the
// items that cite it; the Sources section holds one entry per cited source, in title order.
#include "CitationTestSupport.h"
#include "support/OutsideFiles.h"
#include "support/PdfLinks.h"
#include "support/TestPaths.h"

#include "report/citations/CitationLists.h"
#include "report/citations/CitationReferrers.h"
#include "report/citations/CitationText.h"
#include "report/citations/FontEmbeds.h"
#include "report/citations/SourcesSection.h"
#include "report/model/NameCleaning.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::CitationReport;
using testing::ReadReport;

std::string Str(const QString& s)
{
    return s.toStdString();
}

QStringList ReportedNames(CitationReport& report, testing::NarrativeSink& sink)
{
    QStringList names;
    for (qint32 i = 1; i <= report.model.ReportIndis.count(); ++i)
        if (report.model.ReportIndis[i].InReport != 0)
            names << report.shown(sink.NameLine(i));
    return names;
}

ReadReport ReadBack(CitationReport& report)
{
    testing::NarrativeSink sink(*report.text, *report.page);
    return testing::Read(report.lines(), ReportedNames(report, sink));
}

// The sources an owner line cites in the model: its own and its events' citations.
QSet<qint32> ModelSourcesOf(const CitationReport& report, const QString& ownerLine,
                            const QStringList& names)
{
    QSet<qint32> rows;
    const auto add = [&](const Text& list) {
        for (const QString& entry : list.toString().split(EntrySep, Qt::SkipEmptyParts))
            rows.insert(EntryIndex(entry));
    };
    const ReportModel& m = report.model;
    const qsizetype at = names.indexOf(ownerLine);
    for (qint32 i = 1, seen = 0; i <= m.ReportIndis.count() && at >= 0; ++i) {
        if (m.ReportIndis[i].InReport == 0 || seen++ != at)
            continue;
        add(m.ReportIndis[i].SourceRefs);
        for (qint32 e = m.ReportIndis[i].FirstEvent;
             e < m.ReportIndis[i].FirstEvent + m.ReportIndis[i].EventCount; ++e)
            add(m.ReportEvents[e].EventSourceRefs);
    }
    return rows;
}

// Every number in the narrative has its entry, which lists the citing item; every item an
// entry lists cites that number.
void ExpectNumbersMatchEntries(CitationReport& report)
{
    const ReadReport r = ReadBack(report);
    testing::NarrativeSink sink(*report.text, *report.page);
    const QStringList names = ReportedNames(report, sink);
    for (auto it = r.sourcesCitedBy.begin(); it != r.sourcesCitedBy.end(); ++it) {
        for (const qint32 n : it.value()) {
            ASSERT_TRUE(r.sourceEntries.contains(n)) << Str(it.key()) << " cites Source " << n;
            if (!names.contains(it.key()))
                continue;
            EXPECT_TRUE(r.sourceCitedBy.value(n).contains(it.key()))
                << "entry " << n << " does not list " << Str(it.key());
            // The entry describes one of the sources the person cites.
            bool described = false;
            for (const qint32 s : ModelSourcesOf(report, it.key(), names)) {
                const QString title = RemoveFontEmbeds(
                    TrimTrailingPunc(report.model.ReportSourceItems[s].SourceTitle.toString()));
                if (report.context->run.sources[size_t(s)].number == n &&
                    r.sourceEntries.value(n).contains(title.left(10)))
                    described = true;
            }
            EXPECT_TRUE(described) << "entry " << n << " describes no source of " << Str(it.key());
        }
    }
    for (auto it = r.sourceCitedBy.begin(); it != r.sourceCitedBy.end(); ++it)
        for (const QString& item : it.value().chopped(1).split(QStringLiteral("; "))) {
            QString name = item;
            name.remove(QRegularExpression(QStringLiteral(" \\((twice|\\d+ times)\\)$")));
            if (!names.contains(name))
                continue;
            // A person's own lists, or those of a family of which the person is the one
            // partner named, cite it.
            bool cites = false;
            for (auto owner = r.sourcesCitedBy.begin(); owner != r.sourcesCitedBy.end(); ++owner)
                cites |= (owner.key() == name || owner.key().contains(name)) &&
                         owner.value().contains(it.key());
            cites |= r.sourcesInNotesOf.value(name).contains(it.key());
            EXPECT_TRUE(cites) << Str(name) << " is listed under Source " << it.key();
        }
    for (auto it = r.notesCitedBy.begin(); it != r.notesCitedBy.end(); ++it)
        for (const qint32 n : it.value()) {
            ASSERT_TRUE(r.noteEntries.contains(n)) << Str(it.key()) << " cites Note " << n;
            if (names.contains(it.key())) {
                EXPECT_TRUE(r.noteAppliesTo.value(n).contains(it.key()))
                    << "note " << n << " does not list " << Str(it.key());
            }
        }
    for (auto it = r.sourcesInNotesOf.begin(); it != r.sourcesInNotesOf.end(); ++it)
        for (const qint32 n : it.value())
            EXPECT_TRUE(r.sourceEntries.contains(n)) << Str(it.key()) << " cites Source " << n;
    // Entries are numbered 1 to n without gaps, in the order they stand.
    for (qsizetype k = 0; k < r.sourceOrder.size(); ++k)
        EXPECT_EQ(r.sourceOrder[k], k + 1);
    for (qsizetype k = 0; k < r.noteOrder.size(); ++k)
        EXPECT_EQ(r.noteOrder[k], k + 1);
}

TEST(CitationReport, FixtureReferencesMatchTheirEntries)
{
    CitationReport report;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    report.write();
    const QStringList lines = report.lines();
    SCOPED_TRACE(Str(lines.join(u'\n')));
    ExpectNumbersMatchEntries(report);

    const ReadReport r = ReadBack(report);
    // Title order: Baptisms, Census, City Directory, Parish Register.
    ASSERT_GE(r.sourceEntries.size(), 4);
    EXPECT_TRUE(r.sourceEntries[1].startsWith(QStringLiteral("Baptisms & Burials")))
        << Str(r.sourceEntries[1]);
    EXPECT_TRUE(r.sourceEntries[2].startsWith(QStringLiteral("Census of 1880")));
    EXPECT_TRUE(r.sourceEntries[3].startsWith(QStringLiteral("City Directory")));
    EXPECT_TRUE(r.sourceEntries[4].startsWith(
        QStringLiteral("\"Parish Register of St Mary\" by Church of England in \"Boston, 1900\"  "
                       "(Repository: State Archive, 1 Main Street).")));

    // The birth and death cited alike merge into one entry with both labels; the two dated
    // residences keep one label each.
    const QString joined = lines.join(u'\n');
    EXPECT_TRUE(joined.contains(QStringLiteral("(Birth; Death)"))) << Str(joined);
    EXPECT_TRUE(joined.contains(QStringLiteral("(Residence in 1870; Residence in 1880)")));
    // A source text that ends in a full stop gets no second one.
    EXPECT_TRUE(joined.contains(QStringLiteral("Record of baptisms & burials.\n")));
    // John cites the Parish Register twice alike (birth, death) and his son once: the entry
    // lists each person once, in the order of first citation.
    EXPECT_TRUE(r.sourceCitedBy[4].contains(QStringLiteral("Peter Smith")))
        << Str(r.sourceCitedBy[4]);
    // Mary's private diary note is given in full, its private part withheld.
    EXPECT_TRUE(joined.contains(QStringLiteral("Mary's diary survives.")));
    EXPECT_FALSE(joined.contains(QStringLiteral("Elm Row")));
    // The library note shared by John and Mary is listed once and applies to both.
    ASSERT_FALSE(r.noteEntries.isEmpty());
    bool shared = false;
    for (auto it = r.noteAppliesTo.begin(); it != r.noteAppliesTo.end(); ++it)
        shared |= it.value().contains(QStringLiteral("John Smith")) &&
                  it.value().contains(QStringLiteral("Mary Jones"));
    EXPECT_TRUE(shared);
}

TEST(CitationReport, ThePlainTextReportReadsTheSame)
{
    QTemporaryDir dir;
    CitationReport report;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    report.write({}, dir.filePath(QStringLiteral("RTPS.txt")));
    const QStringList lines = report.lines();
    SCOPED_TRACE(Str(lines.join(u'\n')));
    ASSERT_TRUE(lines.contains(QStringLiteral("SOURCES")));
    ExpectNumbersMatchEntries(report);
    EXPECT_EQ(ReadBack(report).sourceEntries.size(), 4);
}

TEST(CitationReport, ThePdfReadsTheSame)
{
    QTemporaryDir dir;
    CitationReport report;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    const QString pdf = dir.filePath(QStringLiteral("citations.pdf"));
    report.write({false, true, true, false}, QString(), pdf);
    ASSERT_TRUE(report.shell.messages.empty()) << Str(report.shell.messages[0].text);
    const QStringList lines = report.lines();
    SCOPED_TRACE(Str(lines.join(u'\n')));
    ASSERT_TRUE(lines.contains(QStringLiteral("SOURCES")));
    ExpectNumbersMatchEntries(report);
    const ReadReport r = ReadBack(report);
    EXPECT_EQ(r.sourceEntries.size(), 4);
    EXPECT_EQ(r.sourcesCitedBy.value(QStringLiteral("John Smith")).size(), 3);

    // Every link to a source or note lands on a destination the file defines (qpdf's reading).
    const PdfLinks links = ReadPdfLinks(pdf);
    ASSERT_TRUE(links.read);
    const QSet<QString>& jumps = links.jumps;
    const QSet<QString>& destinations = links.destinations;
    qint32 checked = 0;
    for (const QString& jump : jumps)
        if (jump.startsWith(QStringLiteral("/_REF_S.")) ||
            jump.startsWith(QStringLiteral("/_REF_N."))) {
            EXPECT_TRUE(destinations.contains(jump)) << Str(jump);
            ++checked;
        }
    EXPECT_EQ(checked, 7); // sources 1-4, notes 1-3
}

TEST(CitationReport, LinkedReferencesJumpToEntriesThatExist)
{
    CitationReport report;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    report.write({false, true, true, false});
    ExpectNumbersMatchEntries(report);
    const ReadReport r = ReadBack(report);
    QSet<QString> kinds;
    for (const QString& call : report.target.callsOf(QStringLiteral("linkLastText"))) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("ref:([SN])\\.(\\d+)")).match(call);
        if (!m.hasMatch())
            continue;
        kinds.insert(m.captured(1));
        const qint32 n = m.captured(2).toInt();
        EXPECT_TRUE(m.captured(1) == u"S" ? r.sourceEntries.contains(n) : r.noteEntries.contains(n))
            << Str(call);
    }
    EXPECT_EQ(kinds, (QSet<QString>{QStringLiteral("S"), QStringLiteral("N")}));
}

TEST(CitationReport, LibrarySourcesGivenInTheTextLeaveTheSectionToTheRest)
{
    CitationReport report;
    report.options.ShortSectionSourceInNarrative = -1;
    report.options.LongSectionSourceInNarrative = -1;
    report.options.SourcesContentsList = 1;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    report.write();
    const QStringList lines = report.lines();
    SCOPED_TRACE(Str(lines.join(u'\n')));
    ExpectNumbersMatchEntries(report);
    // The register and the directory are described where they are cited; the sources cited
    // by a note or carrying one stay listed, in title order, after their contents list.
    const QString joined = lines.join(u'\n');
    EXPECT_TRUE(joined.contains(QStringLiteral("\"Parish Register of St Mary\" by Church of "
                                               "England in \"Boston, 1900\"  (Repository: State "
                                               "Archive, 1 Main Street), page 40 (Birth).")));
    EXPECT_TRUE(joined.contains(QStringLiteral("City Directory (Residence in 1870")));
    const ReadReport r = ReadBack(report);
    ASSERT_EQ(r.sourceEntries.size(), 2);
    EXPECT_TRUE(r.sourceEntries[1].startsWith(QStringLiteral("Baptisms")));
    EXPECT_TRUE(r.sourceEntries[2].startsWith(QStringLiteral("Census of 1880")));
    const qsizetype contents = joined.indexOf(QStringLiteral("1. Baptisms & Burials"));
    const qsizetype census = joined.indexOf(QStringLiteral("2. Census of 1880"), contents);
    EXPECT_GE(contents, 0);
    EXPECT_GT(census, contents);
    EXPECT_GT(joined.indexOf(QStringLiteral("1.Baptisms & Burials"), census), census);
}

// Sources without a title ("1 TITL" empty, which some programs write for every source) are
// listed in the contents by what their entries open with, not as bare numbers.
TEST(CitationReport, TheContentsListNamesAnUntitledSourceByItsDescription)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("untitled.ged"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 1850\n"
                "2 SOUR @S1@\n1 DEAT\n2 DATE 1910\n2 SOUR @S2@\n1 RESI\n2 DATE 1900\n"
                "2 SOUR @S3@\n0 @S1@ SOUR\n1 TITL\n1 AUTH The vicar\n0 @S2@ SOUR\n1 TITL\n"
                "0 @S3@ SOUR\n1 TITL Census of 1900\n0 TRLR\n");
    }
    CitationReport report;
    report.options.SourcesContentsList = 1;
    report.options.ShortSectionSourceInNarrative = 0;
    report.options.LongSectionSourceInNarrative = 0;
    ASSERT_TRUE(report.load(path));
    report.write();
    const QStringList lines = report.lines();
    SCOPED_TRACE(Str(lines.join(u'\n')));
    const qsizetype vicar = lines.indexOf(QStringLiteral("1. by The vicar"));
    ASSERT_GE(vicar, 0);
    EXPECT_EQ(lines.value(vicar + 1), QStringLiteral("2. (undetermined)"));
    EXPECT_EQ(lines.value(vicar + 2), QStringLiteral("3. Census of 1900"));
    static const QRegularExpression bare(QStringLiteral("^\\d+\\. *$"));
    EXPECT_TRUE(lines.filter(bare).isEmpty());
}

TEST(CitationReport, BadInputGivesASoundSectionAndALineForWhatIsLeftOut)
{
    CitationReport report;
    ASSERT_TRUE(report.load(rw::test::FixturePath("/report/citations.ged"), QStringLiteral("I1")));
    report.write();
    const QString joined = report.lines().join(u'\n');
    // The citation of the missing source @S9@ prints no entry and no "Source 0".
    EXPECT_FALSE(joined.contains(QStringLiteral("Source 0")));
    EXPECT_FALSE(joined.contains(QStringLiteral("undetermined")));
    EXPECT_EQ(report.citations->leftOut.size(), 1) << Str(report.citations->leftOut.join(u'\n'));
    // The note that cites the source that carries it (N2 and S3) is written once in each
    // section: the walk ends.
    const ReadReport r = ReadBack(report);
    qint32 census = 0;
    for (auto it = r.sourceEntries.begin(); it != r.sourceEntries.end(); ++it)
        if (it.value().startsWith(QStringLiteral("Census of 1880")))
            ++census;
    EXPECT_EQ(census, 1);
    qint32 ward = 0;
    for (const QString& text : r.noteEntries)
        ward += text.contains(QStringLiteral("Enumerated by ward")) ? 1 : 0;
    EXPECT_EQ(ward, 1);
}

TEST(CitationReport, ASourceCitedTenThousandTimesIsOneEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray ged = "0 HEAD\n1 CHAR UTF-8\n0 @I0@ INDI\n1 NAME Adam /Root/\n1 SEX M\n"
                     "1 FAMS @F1@\n1 BIRT\n2 SOUR @S1@\n3 PAGE 1\n1 DEAT\n2 SOUR @S1@\n3 PAGE 2\n"
                     "1 BURI\n2 SOUR @S1@\n3 PAGE 3\n0 @F1@ FAM\n1 HUSB @I0@\n";
    const int children = 10000;
    for (int c = 1; c <= children; ++c)
        ged += "1 CHIL @I" + QByteArray::number(c) + "@\n";
    for (int c = 1; c <= children; ++c)
        ged += "0 @I" + QByteArray::number(c) + "@ INDI\n1 NAME Child" + QByteArray::number(c) +
               " /Root/\n1 FAMC @F1@\n1 SOUR @S1@\n";
    ged += "0 @S1@ SOUR\n1 TITL Family Bible\n0 TRLR\n";
    file.write(ged);
    file.close();

    CitationReport report;
    ASSERT_TRUE(report.load(path, QStringLiteral("I0")));
    QElapsedTimer timer;
    timer.start();
    report.write();
    EXPECT_LT(timer.elapsed(), 60000);
    const ReadReport r = ReadBack(report);
    ASSERT_EQ(r.sourceEntries.size(), 1);
    QString cited = r.sourceCitedBy.value(1);
    cited.remove(CrossRefOpen).remove(CrossRefClose);
    // The children come first (latest generation first); the father, who cites the Bible for
    // three events, once, with the count.
    EXPECT_TRUE(cited.startsWith(QStringLiteral("Child1 Root1; Child2 Root2;")))
        << Str(cited.left(80));
    EXPECT_TRUE(cited.endsWith(QStringLiteral("; Adam Root10001 (3 times).")))
        << Str(cited.right(80));
    EXPECT_EQ(cited.count(QStringLiteral("Child")), children);
}

// The files of the outside test data that carry sources: one entry per source that the
// reported persons and families cite, counted from the file's text.
QSet<QString> CitedSourceIds(const QString& path, const QSet<QString>& reportedRecords)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression Line(
        QStringLiteral("^\\s*(\\d+)\\s+(@[^@]+@\\s+)?(\\S+)\\s*(.*)$"));
    QSet<QString> defined;
    QSet<QString> cited;
    QStringList tags; // the tags open above the current line
    bool inPersonOrFamily = false;
    for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QRegularExpressionMatch m = Line.match(raw);
        if (!m.hasMatch())
            continue;
        const int level = m.captured(1).toInt();
        const QString tag = m.captured(3);
        const QString value = m.captured(4).trimmed();
        while (tags.size() > level)
            tags.removeLast();
        if (level == 0) {
            const QString id = m.captured(2).trimmed();
            inPersonOrFamily = (tag == u"INDI" || tag == u"FAM") &&
                               reportedRecords.contains(id.mid(1, id.size() - 2));
            if (tag == u"SOUR")
                defined.insert(m.captured(2).trimmed());
        } else if (inPersonOrFamily && tag == u"SOUR" && value.startsWith(u'@') &&
                   !tags.contains(QStringLiteral("NOTE")) &&
                   !tags.contains(QStringLiteral("OBJE"))) {
            cited.insert(value);
        }
        tags << tag;
    }
    return cited & defined;
}

TEST(CitationReport, OutsideFilesGiveOneEntryPerCitedSource)
{
    RW_NEEDS_TESTDATA();
    const char* files[] = {"programs/kennedy.ged",
                           "programs/gramps-sample.ged",
                           "programs/EnglishTudorRoyalFamily.ged",
                           "programs/bullinger.ged",
                           "torture/TGC551LF.ged",
                           "eichmann/ALLGED.GED"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QString path = rw::test::TestdataPath("/") + QLatin1StringView(name);
        CitationReport report;
        report.options.IncludeNotes = 0; // sources cited inside notes stay out of the count
        report.options.IncludeIndirect = 1;
        report.options.IncludeAssociated = 1;
        report.options.IncludeUnconnected = 1;
        ASSERT_TRUE(report.load(path));
        report.write();
        ExpectNumbersMatchEntries(report);
        // The records whose citations the report gives: reported persons, and families with a
        // reported partner whose details are not withheld.
        const ReportModel& m = report.model;
        QSet<QString> reported;
        for (qint32 i = 1; i <= m.ReportIndis.count(); ++i)
            if (m.ReportIndis[i].InReport != 0 && !ExcludePersonDetail(*report.text, i))
                reported.insert(m.ReportIndis[i].IndiId.toString());
        for (qint32 f = 1; f <= m.ReportFams.count(); ++f) {
            const ReportFam& fam = m.ReportFams[f];
            const auto in = [&](qint32 p) { return p > 0 && m.ReportIndis[p].InReport != 0; };
            if ((in(fam.Husband) || in(fam.Wife)) && !ExcludeFamilyDetail(*report.text, f) &&
                !report.text->membership().FamilyHasLivingPerson(f))
                reported.insert(fam.FamId.toString());
        }
        const QSet<QString> cited = CitedSourceIds(path, reported);
        const ReadReport r = ReadBack(report);
        EXPECT_EQ(r.sourceEntries.size(), cited.size());
        QSet<QString> listed;
        for (size_t s = 1; s < report.context->run.sources.size(); ++s)
            if (report.context->run.sources[s].number > 0)
                listed.insert(u'@' + report.model.ReportSourceItems[qint32(s)].SourceId.toString() +
                              u'@');
        EXPECT_EQ(listed, cited);
    }
}

// The citing items of the Notes and Sources sections made ahead on helper threads read as those
// made one by one, names linked or not; where the sections' own lists would still number notes
// as they are written, the first entry to number one stops the helpers and the rest is made in
// turn, numbering as before.
TEST(CitationReport, SectionsMadeSideBySideReadAsThoseMadeOneByOne)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file;
        bool linked;
        bool notesNumberedAsWritten;
    } reports[] = {
        {"programs/EnglishTudorRoyalFamily.ged", false, false},
        {"programs/EnglishTudorRoyalFamily.ged", true, false},
        {"programs/kennedy.ged", true, false},
        {"programs/bullinger.ged", false, false},
        {"torture/TGC551LF.ged", true, false},
        {"programs/EnglishTudorRoyalFamily.ged", false, true},
        {"torture/TGC551LF.ged", false, true},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(std::string(r.file) + (r.linked ? " linked" : "") +
                     (r.notesNumberedAsWritten ? " notes numbered as written" : ""));
        const QString path = rw::test::TestdataPath("/") + QLatin1StringView(r.file);
        QStringList lines[2];
        qsizetype citingLists = 0;
        for (int k = 0; k < 2; ++k) {
            CitationReport report;
            report.sectionThreads = k == 0 ? 1 : 4;
            report.options.IncludeIndirect = 1;
            report.options.IncludeUnconnected = 1;
            if (r.notesNumberedAsWritten)
                report.beforeWriting = [](CitationRun& run) {
                    for (CitationMark& note : run.notes)
                        if (note.inSection)
                            note.number = 0;
                };
            ASSERT_TRUE(report.load(path));
            ReportOutputKind output;
            output.OutputToPDF = r.linked;
            output.PDFHyperlinks = r.linked;
            report.write(output);
            lines[k] = report.lines();
            if (k == 0)
                citingLists = ReadBack(report).sourceCitedBy.size();
        }
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_GE(citingLists, 3); // the sections are there to compare, with their citing items
    }
}

// The citing items of the Sources section made ahead, from the end of the numbering, are the
// ones the section makes itself; where the writer's context or marks have moved since they were
// begun, or the rows differ, none is taken and the section makes them all in turn.
TEST(CitationReport, CitingItemsMadeAheadAreTakenOnlyWhileTheyStillHold)
{
    RW_NEEDS_TESTDATA();
    using Change = void (*)(CitationReport&, std::vector<qint32>&);
    const struct {
        const char* what;
        bool linked;
        Change change; // after the items were begun
        bool taken;
    } cases[] = {
        {"nothing moved", false, nullptr, true},
        {"nothing moved, names linked on a PDF", true, nullptr, true},
        {"the PDF's name links moved on a page without them", false,
         [](CitationReport& r, std::vector<qint32>&) { r.text->names.PDFNameLinks = 2; }, true},
        {"a name switch moved", false,
         [](CitationReport& r, std::vector<qint32>&) { r.text->names.NoNicknameInName = true; },
         false},
        {"a name link pause pending", true,
         [](CitationReport& r, std::vector<qint32>&) { r.text->names.PDFNameLinks = 1; }, false},
        {"every source cited twice as often", false,
         [](CitationReport& r, std::vector<qint32>&) {
             for (CitationMark& source : r.citations->sources)
                 source.referrers += source.referrers;
         },
         false},
        {"other rows", false, [](CitationReport&, std::vector<qint32>& rows) { rows.pop_back(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CitationReport report;
        ASSERT_TRUE(report.load(rw::test::TestdataPath("/programs/kennedy.ged")));
        ReportOutputKind output;
        output.OutputToPDF = c.linked;
        output.PDFHyperlinks = c.linked;
        report.write(output);
        CitingItemsAhead ahead(*report.context, SourceLinkKind);
        std::vector<qint32> rows = NumberedRows(report.citations->sources);
        ASSERT_GE(rows.size(), 3u);
        if (c.change)
            c.change(report, rows);
        const std::vector<std::optional<QString>> items = ahead.take(*report.context, rows);
        if (!c.taken) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            ASSERT_TRUE(items[k].has_value()) << k;
            EXPECT_EQ(Str(*items[k]),
                      Str(DescribeRefered(*report.context,
                                          report.citations->sources[size_t(rows[k])].referrers,
                                          SourceLinkKind)));
        }
    }
}

// The section written again with its citing items made ahead reads as the one written in turn.
TEST(CitationReport, ASourcesSectionWithItsCitingItemsMadeAheadReadsAsInTurn)
{
    RW_NEEDS_TESTDATA();
    QStringList sections[2];
    for (int k = 0; k < 2; ++k) {
        CitationReport report;
        ASSERT_TRUE(report.load(rw::test::TestdataPath("/programs/kennedy.ged")));
        report.write();
        const qsizetype before = report.lines().size();
        CitingItemsAhead ahead(*report.context, SourceLinkKind);
        ReportSources(*report.context, report.page.get(), k == 1 ? &ahead : nullptr);
        report.out->AttOutputWrapBuffer();
        sections[k] = report.lines().mid(before);
    }
    EXPECT_GE(sections[0].filter(QStringLiteral("Cited by: ")).size(), 3);
    EXPECT_EQ(Str(sections[0].join(u'\n')), Str(sections[1].join(u'\n')));
}

// The Notes and Sources sections on a PDF, their citing items' paragraphs formed and laid out in
// lines on helpers (long lists ended over the pages' ends as the flow ends them, the line before
// a page's end left ragged when lines are justified), read as those laid out in turn, page by
// page.
TEST(CitationReport, CitingListsLaidOutAheadReadAsThoseLaidOutInTurn)
{
    RW_NEEDS_TESTDATA();
    const struct {
        const char* file;
        bool linked;
        bool justified = false;
    } reports[] = {
        {"programs/EnglishTudorRoyalFamily.ged", true},
        {"programs/EnglishTudorRoyalFamily.ged", false},
        {"programs/EnglishTudorRoyalFamily.ged", true, true},
        {"programs/kennedy.ged", true},
        {"programs/kennedy.ged", false, true},
        {"programs/bullinger.ged", false},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(std::string(r.file) + (r.linked ? " linked" : "") +
                     (r.justified ? " justified" : ""));
        QStringList pages[2];
        for (int k = 0; k < 2; ++k) {
            CitationReport report;
            report.sectionThreads = k == 0 ? 1 : 4;
            report.options.IncludeIndirect = 1;
            report.options.IncludeUnconnected = 1;
            report.options.BlockJustify = r.justified;
            ASSERT_TRUE(report.load(rw::test::TestdataPath("/") + QLatin1StringView(r.file)));
            QTemporaryDir dir;
            ReportOutputKind output;
            output.OutputToPDF = true;
            output.PDFHyperlinks = r.linked;
            report.write(output, QString(), dir.filePath(QStringLiteral("sources.pdf")));
            pages[k] = report.lines().join(u'\n').split(u'\f');
        }
        EXPECT_GE(pages[0].size(), 3); // the lists run over pages
        EXPECT_GE(pages[0].join(QString()).count(QStringLiteral("Cited by: ")), 3);
        ASSERT_EQ(pages[0].size(), pages[1].size());
        for (qsizetype p = 0; p < pages[0].size(); ++p)
            EXPECT_EQ(Str(pages[0][p]), Str(pages[1][p])) << "page " << p + 1;
    }
}

} // namespace
} // namespace rw
