// Control characters in the user's data are data, never the report's own marks. A file whose
// every value holds control characters (the place "Lon\x01\x01don, Eng\x03\x03land" among them),
// read as a GEDCOM file or as a project whose user text holds them, prints on every target what
// the same file without them prints: the letters as written, nothing dropped, no bracket or link
// that the data made, and no control character in a report or in the processing log.
#include <gtest/gtest.h>

#include "../core/RecordingShell.h"
#include "support/CliReports.h"
#include "support/PdfLinks.h"
#include "support/TestPaths.h"

#include "core/RunContext.h"
#include "store/ProjectFiles.h"
#include "store/ProjectLayout.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"
#include "store/RecordStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

namespace {

using rw::test::Ran;

// A family with a value in every field a report shows: names and their parts, events with
// their type, date, age, agency, cause, place and address, notes, citations with page, quality
// and text, sources with their repository, a picture's title, the submitter and the header. A
// wife recorded as male and a date that cannot be read put names and data into the processing
// log.
constexpr char CleanFile[] = R"(0 HEAD
1 SOUR Tester
1 SUBM @U1@
1 GEDC
2 VERS 5.5.1
2 FORM LINEAGE-LINKED
1 CHAR UTF-8
1 NOTE A file for the marks test
0 @U1@ SUBM
1 NAME Charles Babbage
1 ADDR Dorset Street
2 CITY London
0 @I1@ INDI
1 NAME Augusta Ada /Lovelace/
2 NPFX Lady
2 GIVN Augusta Ada
2 NICK Ada
2 SURN Lovelace
2 NSFX Countess
1 SEX F
1 TITL Countess of Lovelace
1 BIRT
2 DATE 10 DEC 1815
2 PLAC London, England
2 ADDR Piccadilly Terrace
3 CITY London
2 SOUR @S1@
3 PAGE Volume three, page twelve
3 QUAY 3
3 DATA
4 TEXT Born at Piccadilly Terrace
3 NOTE The register is torn
1 OCCU Mathematician
2 DATE FROM 1833 TO 1852
2 PLAC Ockham, Surrey
1 EDUC Private tutors
2 AGNC Mary Somerville
1 EVEN Analytical Engine notes
2 TYPE Publication
2 DATE 1843
2 PLAC London, England
1 DEAT
2 DATE 27 NOV 1852
2 AGE 36y
2 CAUS Uterine cancer
2 PLAC Marylebone, London, England
1 NOTE She wrote the first program.
2 CONT It computed Bernoulli numbers.
1 OBJE
2 FILE ada.jpg
2 TITL Portrait by Chalon
1 ASSO @I3@
2 RELA Tutor
1 FAMS @F1@
1 FAMC @F2@
0 @I2@ INDI
1 NAME William /King/
1 SEX M
1 BIRT
2 DATE 21 FEB 1805
2 PLAC Ockham, Surrey, England
1 FAMS @F1@
0 @I3@ INDI
1 NAME Mary /Somerville/
1 SEX F
1 BIRT
2 DATE 26 DEC 1780
2 PLAC Jedburgh, Scotland
1 RESI
2 DATE Winter of the comet
2 PLAC Chelsea, London
0 @I4@ INDI
1 NAME George Gordon /Byron/
1 SEX M
1 BIRT
2 DATE 22 JAN 1788
2 PLAC London, England
1 FAMS @F2@
0 @I5@ INDI
1 NAME Anne Isabella /Milbanke/
1 SEX M
1 FAMS @F2@
0 @I6@ INDI
1 NAME Byron /King/
1 SEX M
1 BIRT
2 DATE 12 MAY 1836
2 PLAC London, England
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I1@
1 CHIL @I6@
1 MARR
2 DATE 8 JUL 1835
2 PLAC Fordhook, Ealing
2 NOTE A quiet wedding
0 @F2@ FAM
1 HUSB @I4@
1 WIFE @I5@
1 CHIL @I1@
1 MARR
2 DATE 2 JAN 1815
2 PLAC Seaham, Durham
0 @S1@ SOUR
1 TITL Parish registers of St James
1 AUTH Church of England
1 PUBL Westminster archives
1 TEXT The entries of the year
1 REPO @R1@
2 CALN Box seven
0 @R1@ REPO
1 NAME Westminster City Archives
1 ADDR 10 St Ann's Street
2 CITY London
0 TRLR
)";

// The C0 controls that the data may not bring in: all of them but tab, line feed and carriage
// return. A project's own line format has two more of its own (0x02 and 0x05), so a project
// can hold only the rest.
QList<char16_t> Controls(bool project)
{
    QList<char16_t> controls;
    for (char16_t c = 0; c < 0x20; ++c)
        if (c != u'\t' && c != u'\n' && c != u'\r' && !(project && (c == 0x02 || c == 0x05)))
            controls << c;
    return controls;
}

// The text with a doubled control after its third letter and another at its end, the
// controls taken in turn from next; a sentence mark doubled is what the report's own texts hold.
QString WithControls(const QString& text, const QList<char16_t>& controls, qsizetype& next)
{
    const QChar a(controls[next++ % controls.size()]);
    const QChar b(controls[next++ % controls.size()]);
    const qsizetype at = std::min<qsizetype>(3, text.size());
    return text.left(at) + a + a + text.mid(at) + b;
}

// The file with controls in every value but the pointers and the header's format lines; the
// place of the birth as the report's marks would misread it.
QByteArray MarkedFile()
{
    static const QRegularExpression line(QStringLiteral("^(\\d+ (?:@[^@]+@ )?(\\w+))( (.*))?$"));
    const QList<char16_t> controls = Controls(false);
    qsizetype next = 0;
    QStringList out;
    for (const QString& l : QString::fromUtf8(CleanFile).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        const QString tag = m.captured(2);
        const QString value = m.captured(4);
        if (!m.hasMatch() || value.isEmpty() || value.startsWith(u'@') ||
            QStringList{QStringLiteral("VERS"), QStringLiteral("FORM"), QStringLiteral("CHAR")}
                .contains(tag)) {
            out << l;
        } else if (value == u"London, England" && tag == u"PLAC" &&
                   out.last().contains(u"DATE 10")) {
            out << m.captured(1) + QStringLiteral(" Lon\x01\x01"
                                                  "don, Eng\x03\x03land");
        } else {
            out << m.captured(1) + u' ' + WithControls(value, controls, next);
        }
    }
    return out.join(u'\n').toUtf8();
}

// A project, imported from a GEDCOM file, whose user text is then given controls as a hand-
// edited file or another program could leave them; true when it was saved.
bool MarkProjectText(const QString& projectFile)
{
    rw::test::RecordingShell shell;
    rw::RunContext ctx;
    ctx.setShell(shell);
    rw::RecordStore store(ctx);
    rw::ProjectState state;
    state.ProjectFile = projectFile;
    state.ProjectFolder = QFileInfo(projectFile).absolutePath() + u'/';
    state.ProjectBaseName = QFileInfo(projectFile).completeBaseName();
    rw::ProjectProgress progress;
    rw::ProjectHooks hooks;
    rw::ProjectFiles files{ctx, store, state, progress, hooks};
    ctx.flags().processActive = true;
    rw::LoadProject(files);
    if (!ctx.flags().processActive)
        return false;
    const QList<char16_t> controls = Controls(true);
    qsizetype next = 0;
    const auto mark = [&](auto& record) {
        rw::forEachField(record, [&](const char*, auto& value, unsigned flags) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, rw::Text>) {
                if ((flags & rw::FreeText) && !value.isEmpty())
                    value = WithControls(value.toString(), controls, next);
            }
        });
    };
    rw::forEachFileTable(store.active(), [&](auto& table) {
        for (rw::Row r = 1; r <= table.count(); ++r)
            mark(table[r]);
    });
    mark(store.active().Head);
    for (rw::IndLisRow& row : store.IndLisRows)
        mark(row);
    if (next < 100)
        return false; // the import kept less user text than the file holds
    state.DataChanged = true;
    rw::SaveProject(files);
    return !state.DataChanged && shell.messages.empty();
}

// What a reader sees of a report.
QString Readable(const QString& format, const QString& path)
{
    QString text;
    if (format == u"text") {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll().mid(2);
        text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    } else if (format == u"docx") {
        text = QString::fromUtf8(
            rw::test::Run(rw::test::SystemPython(),
                          {QStringLiteral("-c"),
                           QStringLiteral("import sys,zipfile;"
                                          "sys.stdout.buffer.write(zipfile.ZipFile("
                                          "sys.argv[1]).read('word/document.xml'))"),
                           path})
                .out);
    } else if (format == u"html") {
        QStringList pages;
        for (QDirIterator it(QFileInfo(path).path(), {QStringLiteral("*.htm*")}); it.hasNext();)
            pages << it.next();
        pages.sort();
        for (const QString& name : std::as_const(pages)) {
            QFile page(name);
            page.open(QIODevice::ReadOnly);
            const QByteArray bytes = page.readAll();
            QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
            text += QFileInfo(name).fileName() + u'\n' + QString(decoder(bytes)) + u'\n';
        }
    } else {
        text = QString::fromUtf8(rw::test::Run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                path, QStringLiteral("-")})
                                     .out);
        text.replace(u'\f', u'\n'); // pdftotext's page breaks
    }
    return text;
}

// Where two texts part, with a little of each from there; empty when they are equal.
std::string FirstDifference(const QString& got, const QString& expected)
{
    if (got == expected)
        return {};
    qsizetype at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 30);
    return "at " + std::to_string(at) + ": \"" + got.mid(from, 80).toStdString() +
           "\"\ninstead of \"" + expected.mid(from, 80).toStdString() + '"';
}

struct Target {
    const char* name;
    const char* format;
    const char* options; // the report options file's lines
};

const Target Targets[] = {
    {"text", "text", ""},
    {"pdf engine 0", "pdf", "PDEN=0\r\nOUTP=1\r\n"},
    {"pdf engine 1", "pdf", "PDEN=1\r\nOUTP=1\r\n"},
    {"printer", "printer", ""},
    {"html", "html", "OUTP=4\r\n"},
    {"docx", "docx", ""},
};

// Every section and index, so that every path from the data to a page is taken.
constexpr char EverySection[] =
    "doIN=1\r\ndoNO=1\r\ndoSR=1\r\ndoIR=1\r\ndoAS=1\r\ndoUN=1\r\ndoPA=1\r\ndoDE=1\r\n"
    "doFT=1\r\ndoII=1\r\ndoIP=1\r\ndoID=1\r\ndoIO=1\r\ndoIC=1\r\ndoIA=1\r\ndoRP=1\r\n"
    "doFD=1\r\ndoMS=1\r\ndoNT=1\r\ndoRN=1\r\ndoCS=1\r\n";

struct Printed {
    QString text;           // what a reader sees
    QSet<QString> pdfJumps; // a PDF's links
    QString path;           // the report's first file
};

class ReportControlChars : public ::testing::Test {
protected:
    void SetUp() override
    {
        clean = home.filePath(QStringLiteral("clean/family.ged"));
        marked = home.filePath(QStringLiteral("marked/family.ged"));
        write(clean, CleanFile);
        write(marked, MarkedFile());
    }
    void write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Printed print(const QString& data, const Target& target)
    {
        const QString folder = QFileInfo(data).path();
        const QString out = folder + u'/' + QString::fromLatin1(target.name).replace(u' ', u'-');
        const QString options = rw::test::WriteOptionsFile(
            folder, QStringLiteral("report.ini"), QByteArray(EverySection) + target.options);
        const Ran ran = rw::test::Run(rw::test::CliProgramPath(),
                                      {QStringLiteral("report"), data, QStringLiteral("--subject"),
                                       QStringLiteral("I1"), QStringLiteral("--out"), out,
                                       QStringLiteral("--format"), QLatin1String(target.format),
                                       QStringLiteral("--options"), options},
                                      home.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        Printed printed;
        printed.path = QString::fromUtf8(ran.out).split(u'\n').value(0);
        printed.text = Readable(QLatin1String(target.format), printed.path);
        if (QLatin1String(target.format) == u"pdf")
            printed.pdfJumps = rw::ReadPdfLinks(printed.path).jumps;
        return printed;
    }
    // The log of a model built afresh (a home of its own, so no cache serves).
    QString processingLog(const QString& data)
    {
        QTemporaryDir fresh;
        const Ran ran =
            rw::test::Run(rw::test::CliProgramPath(),
                          {QStringLiteral("model"), data, QStringLiteral("--log")}, fresh.path());
        EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
        return QString::fromUtf8(ran.out) + ran.err;
    }
    // Both files print alike on every target, and alike in the processing log.
    void expectPrintedAlike(const QString& cleanData, const QString& markedData)
    {
        static const QRegularExpression control(
            QStringLiteral("[\\x{0}-\\x{8}\\x{B}\\x{C}\\x{E}-\\x{1F}]"));
        const auto noControl = [](const QString& text, const char* what) {
            const QRegularExpressionMatch found = control.match(text);
            EXPECT_FALSE(found.hasMatch())
                << what << ": U+" << (found.hasMatch() ? found.captured().front().unicode() : 0)
                << " in \""
                << text.mid(std::max<qsizetype>(0, found.capturedStart() - 40), 80).toStdString()
                << '"';
        };
        for (const Target& target : Targets) {
            SCOPED_TRACE(target.name);
            const Printed expected = print(cleanData, target);
            const Printed got = print(markedData, target);
            ASSERT_FALSE(expected.text.isEmpty()) << expected.path.toStdString();
            EXPECT_TRUE(expected.text.contains(u"London, England"));
            EXPECT_EQ(FirstDifference(got.text, expected.text), "");
            EXPECT_EQ(got.pdfJumps, expected.pdfJumps);
            noControl(got.text, target.name);
        }
        // The reader says how many lines held the controls it is most wary of; the rest of
        // the log is the clean file's.
        static const QRegularExpression readerNotice(
            QStringLiteral("^Lines with control characters \\(NUL, Chr\\(2\\), Chr\\(5\\) or "
                           "Chr\\(127\\)\\): \\d+\\. The characters were removed; the lines "
                           "were read\\.\n"),
            QRegularExpression::MultilineOption);
        const QString log = processingLog(markedData).remove(readerNotice);
        EXPECT_TRUE(log.contains(u"Winter of the comet")) << log.toStdString();
        EXPECT_EQ(FirstDifference(log, processingLog(cleanData)), "");
        noControl(log, "processing log");
    }

    QTemporaryDir home;
    QString clean;
    QString marked;
};

TEST_F(ReportControlChars, AGedcomFilePrintsAsWithoutThem)
{
    expectPrintedAlike(clean, marked);
}

TEST_F(ReportControlChars, AProjectPrintsAsWithoutThem)
{
    const QString cleanProject = home.filePath(QStringLiteral("clean/family.rtwv"));
    const QString markedProject = home.filePath(QStringLiteral("marked/family.rtwv"));
    for (const QString& project : {cleanProject, markedProject}) {
        const Ran ran = rw::test::Run(rw::test::CliProgramPath(),
                                      {QStringLiteral("import"), clean, project}, home.path());
        ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    }
    ASSERT_TRUE(MarkProjectText(markedProject));
    expectPrintedAlike(cleanProject, markedProject);
}

} // namespace
