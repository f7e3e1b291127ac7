// rwcli report --format pdf on every file of the shared test data, on both PDF back ends, read
// back with the readers people use: qpdf finds no damage, pdffonts shows the Liberation fonts
// embedded, pdftotext gives the name of every person the text run of the same report names, and
// every link and outline entry lands on a page that holds what it points to.
#include "support/CliReports.h"
#include "support/OutsideFiles.h"
#include "support/PageNumbers.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using rw::test::FileModel;
using rw::test::PageFeet;
using rw::test::Person;
using rw::test::Ran;
using rw::test::ReadModel;
using rw::test::Run;
using rw::test::WrongPageNumbers;

// Text compared as a reader sees it: one space between words, no case, no soft hyphen.
QString Normalised(QString text)
{
    text.remove(QChar(0x00AD));
    return text.simplified().toCaseFolded();
}

QString ReadUtf16(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xFE"))
        bytes.remove(0, 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

// The objects of a qpdf --json=2 dump, by their "N G R" reference.
class PdfJson {
public:
    explicit PdfJson(const QJsonObject& root) : root_(root)
    {
        const QJsonArray qpdf = root.value(QStringLiteral("qpdf")).toArray();
        const QJsonObject objects = qpdf.size() > 1 ? qpdf[1].toObject() : QJsonObject{};
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it.key().startsWith(QStringLiteral("obj:")))
                objects_[it.key().mid(4)] = it.value().toObject().value(QStringLiteral("value"));
            else if (it.key() == u"trailer")
                objects_[it.key()] = it.value().toObject().value(QStringLiteral("value"));
        const QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
        for (int i = 0; i < pages.size(); ++i)
            pageNumbers_[pages[i].toObject().value(QStringLiteral("object")).toString()] = i + 1;
    }

    QJsonValue resolve(QJsonValue value) const
    {
        for (int depth = 0; depth < 8 && value.isString() && value.toString().endsWith(u" R");
             ++depth) {
            const auto it = objects_.find(value.toString());
            value = it == objects_.end() ? QJsonValue{} : it->second;
        }
        return value;
    }
    QJsonValue at(const QJsonValue& dict, const char* key) const
    {
        return resolve(resolve(dict).toObject().value(QLatin1String(key)));
    }
    int pageNumber(const QJsonValue& reference) const
    {
        const auto it = pageNumbers_.find(reference.toString());
        return it == pageNumbers_.end() ? 0 : it->second;
    }
    int pageCount() const { return int(pageNumbers_.size()); }
    const QJsonObject& root() const { return root_; }

    // A destination by its name, in the catalogue's name tree or its /Dests dictionary.
    QJsonValue namedDestination(const QString& name) const
    {
        const QJsonValue catalog = trailerRoot();
        const QJsonValue tree = at(at(catalog, "/Names"), "/Dests");
        if (const QJsonValue found = findInTree(tree, name, 0); !found.isUndefined())
            return found;
        return at(at(catalog, "/Dests"), (QStringLiteral("/") + name).toStdString().c_str());
    }

    // A destination array [page /XYZ left top zoom], through a /D dictionary where there is one.
    QJsonArray destinationArray(QJsonValue dest) const
    {
        dest = resolve(dest);
        if (dest.isString()) {
            QString name = dest.toString();
            if (name.startsWith(QStringLiteral("u:")) || name.startsWith(u'/'))
                name = name.mid(name.startsWith(u'/') ? 1 : 2);
            dest = resolve(namedDestination(name));
        }
        if (dest.isObject())
            dest = at(dest, "/D");
        return dest.toArray();
    }

private:
    QJsonValue trailerRoot() const
    {
        const QJsonValue trailer = objects_.count(QStringLiteral("trailer"))
                                       ? objects_.at(QStringLiteral("trailer"))
                                       : QJsonValue{};
        return at(trailer, "/Root");
    }
    QJsonValue findInTree(const QJsonValue& node, const QString& name, int depth) const
    {
        if (depth > 16 || !resolve(node).isObject())
            return QJsonValue(QJsonValue::Undefined);
        const QJsonArray names = at(node, "/Names").toArray();
        for (int i = 0; i + 1 < names.size(); i += 2)
            if (names[i].toString() == QStringLiteral("u:") + name || names[i].toString() == name)
                return names[i + 1];
        for (const QJsonValue& kid : at(node, "/Kids").toArray())
            if (const QJsonValue found = findInTree(kid, name, depth + 1); !found.isUndefined())
                return found;
        return QJsonValue(QJsonValue::Undefined);
    }

    QJsonObject root_;
    std::map<QString, QJsonValue> objects_;
    std::map<QString, int> pageNumbers_;
};

// The text of each page, as pdftotext gives it, pages split at form feeds.
QStringList PageTexts(const QString& pdf)
{
    const Ran ran =
        Run(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList pages = QString::fromUtf8(ran.out).split(u'\f');
    for (QString& page : pages)
        page = Normalised(page);
    return pages;
}

// Text the suite's own writer can show: Latin letters (its Western and Central European code
// pages) and punctuation; Greek, Cyrillic, Hebrew and the like need the painter.
bool SingleByteText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x250 && (c.unicode() < 0x2000 || c.unicode() > 0x206F) &&
            c.unicode() != 0x20AC && c.unicode() != 0x2122)
            return false;
    return true;
}

struct FileResult {
    QString file;
    QString skipped;
    QStringList problems;
    int links[2] = {0, 0};   // per back end: links that land on their entry
    int outline[2] = {0, 0}; // outline entries that land on their heading
};

// The destination name a link's /Dest names, without the writer's own prefix: "I.12".
QString DestinationName(const QJsonValue& dest)
{
    QString name = dest.isString() ? dest.toString() : QString();
    if (name.startsWith(u'/'))
        name.remove(0, 1);
    else if (name.startsWith(QStringLiteral("u:")))
        name.remove(0, 2);
    else
        return {};
    if (name.startsWith(QStringLiteral("_REF_")))
        name.remove(0, 5);
    return name;
}

// One back end's PDF of one file, against the names the text run gave.
void CheckPdf(const QString& pdf, const QString& label, const QStringList& names,
              QStringList& problems, int& links, int& outlineEntries)
{
    const auto fault = [&](const QString& what) {
        problems << label + QStringLiteral(": ") + what;
    };
    const Ran check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (check.status != 0 || check.out.contains("WARNING") || check.err.contains(u"WARNING"))
        fault(QStringLiteral("qpdf --check: ") + QString::fromUtf8(check.out).right(400) +
              check.err.right(400));
    const QString numbers = WrongPageNumbers(PageFeet(pdf));
    if (!numbers.isEmpty())
        fault(numbers);

    const Ran fonts = Run(QStringLiteral("pdffonts"), {pdf});
    const QStringList fontLines = QString::fromUtf8(fonts.out).split(u'\n', Qt::SkipEmptyParts);
    bool liberation = false;
    for (int i = 2; i < fontLines.size(); ++i) {
        const QStringList columns = fontLines[i].simplified().split(u' ');
        // name type [encoding] emb sub uni object ID: "emb" is the fifth from the end
        if (columns.size() < 7)
            continue;
        // Qt's painter may take a letter Liberation lacks from a fallback face: embedded too.
        if (columns[columns.size() - 5] != u"yes")
            fault(QStringLiteral("a font is not embedded: ") + fontLines[i]);
        liberation = liberation || columns[0].contains(QStringLiteral("Liberation"));
    }
    if (!liberation)
        fault(QStringLiteral("pdffonts lists no Liberation font"));

    const QStringList pages = PageTexts(pdf);
    const QString all = pages.join(u' ');
    for (const QString& name : names)
        if (!all.contains(name))
            fault(QStringLiteral("pdftotext lacks the name \"%1\"").arg(name));

    const Ran json = Run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), pdf});
    const PdfJson doc(QJsonDocument::fromJson(json.out).object());
    if (doc.pageCount() == 0) {
        fault(QStringLiteral("qpdf --json=2 shows no pages"));
        return;
    }
    // Every link's destination is a page of the document, its top within that page.
    const QJsonArray pageList = doc.root().value(QStringLiteral("pages")).toArray();
    for (int p = 0; p < pageList.size(); ++p) {
        const QJsonValue page = pageList[p].toObject().value(QStringLiteral("object"));
        for (const QJsonValue& annotation : doc.at(page, "/Annots").toArray()) {
            if (doc.at(annotation, "/Subtype").toString() != u"/Link")
                continue;
            QJsonValue dest = doc.at(annotation, "/Dest");
            if (dest.isUndefined() || dest.isNull())
                dest = doc.at(doc.at(annotation, "/A"), "/D");
            const QJsonArray array = doc.destinationArray(dest);
            const int target = array.isEmpty() ? 0 : doc.pageNumber(array[0]);
            if (target == 0) {
                fault(QStringLiteral("a link on page %1 leads nowhere (%2)")
                          .arg(p + 1)
                          .arg(QString::fromUtf8(
                              QJsonDocument(QJsonArray{dest}).toJson(QJsonDocument::Compact))));
                continue;
            }
            const QJsonArray box =
                doc.at(pageList[target - 1].toObject().value(QStringLiteral("object")), "/MediaBox")
                    .toArray();
            if (array.size() >= 4 && array[3].isDouble() && box.size() == 4 &&
                (array[3].toDouble() < box[1].toDouble() - 1 ||
                 array[3].toDouble() > box[3].toDouble() + 1))
                fault(QStringLiteral("a link on page %1 leads off page %2").arg(p + 1).arg(target));
            // A person's link lands on the page that shows the person's entry number.
            const QString name = DestinationName(dest);
            if (name.startsWith(QStringLiteral("I.")) &&
                !pages.value(target - 1).contains(name.mid(2) + u'.'))
                fault(QStringLiteral("the link to %1 on page %2 leads to page %3, which does not "
                                     "show the entry")
                          .arg(name)
                          .arg(p + 1)
                          .arg(target));
            ++links;
        }
    }
    // Every outline entry leads to the page that shows its title.
    std::vector<QJsonObject> outline;
    for (const QJsonValue& entry : doc.root().value(QStringLiteral("outlines")).toArray())
        outline.push_back(entry.toObject());
    for (size_t i = 0; i < outline.size(); ++i) {
        const QJsonObject entry = outline[i];
        for (const QJsonValue& kid : entry.value(QStringLiteral("kids")).toArray())
            outline.push_back(kid.toObject());
        const QString title = entry.value(QStringLiteral("title")).toString();
        const QJsonValue page = entry.value(QStringLiteral("destpageposfrom1"));
        if (!page.isDouble()) {
            fault(QStringLiteral("the outline entry \"%1\" leads nowhere").arg(title));
            continue;
        }
        const int number = page.toInt();
        ++outlineEntries;
        // The entries of the document and of its front page ("Front Page") open the front
        // page, which shows no such heading.
        if (number == 1)
            continue;
        if (number < 1 || number > pages.size() || !pages[number - 1].contains(Normalised(title)))
            fault(
                QStringLiteral("the outline entry \"%1\" leads to page %2, which does not show it")
                    .arg(title)
                    .arg(number));
    }
}

FileResult CheckFile(const QString& file)
{
    FileResult result;
    result.file = file;
    const FileModel model = ReadModel(file);
    if (model.persons.empty()) {
        result.skipped = QStringLiteral("no persons");
        return result;
    }
    if (model.subject.isEmpty()) {
        result.skipped = QStringLiteral("no person has a relative");
        return result;
    }
    QTemporaryDir home;
    const QString options = home.filePath(QStringLiteral("pdf%1.ini"));
    for (int engine : {0, 1}) {
        QFile ini(options.arg(engine));
        if (!ini.open(QIODevice::WriteOnly))
            result.problems << QStringLiteral("cannot write the options file");
        ini.write(QStringLiteral("PDEN=%1\r\nPDFE=1\r\nOUTP=1\r\n").arg(engine).toLatin1());
    }
    const auto report = [&](const QString& folder, const QString& format, const QString& ini) {
        QStringList args{QStringLiteral("report"),    file,
                         QStringLiteral("--subject"), model.subject,
                         QStringLiteral("--out"),     home.filePath(folder),
                         QStringLiteral("--format"),  format};
        if (!ini.isEmpty())
            args << QStringLiteral("--options") << ini;
        return Run(rw::test::CliProgramPath(), args, home.path());
    };
    const Ran text = report(QStringLiteral("text"), QStringLiteral("text"), options.arg(0));
    const QStringList textFiles = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    if (text.status != 0 || textFiles.isEmpty()) {
        result.problems << QStringLiteral("the text run failed: ") + text.err;
        return result;
    }
    const QString reportText = Normalised(ReadUtf16(textFiles.front()));
    QStringList names;
    for (const Person& person : model.persons) {
        QString name = Normalised(person.name);
        if (!reportText.contains(name))
            name = Normalised(person.surname);
        if (name.size() > 3 && reportText.contains(name) && !names.contains(name))
            names << name;
    }
    if (names.isEmpty())
        result.problems << QStringLiteral("the text run names no person of the file");
    for (int engine : {0, 1}) {
        const QString label = QStringLiteral("back end %1").arg(engine);
        const Ran pdf =
            report(QStringLiteral("pdf%1").arg(engine), QStringLiteral("pdf"), options.arg(engine));
        const QStringList files = QString::fromUtf8(pdf.out).split(u'\n', Qt::SkipEmptyParts);
        // Letters beyond the single-byte code pages: the suite's writer says which engine
        // shows them, and writes no file.
        if (engine == 0 && !SingleByteText(reportText) && pdf.status != 0) {
            result.skipped = label + QStringLiteral(": letters beyond its single-byte code pages");
            if (!pdf.err.contains(QStringLiteral("\"Multilingual\"")) ||
                !QDir(home.filePath(QStringLiteral("pdf0"))).entryList(QDir::Files).isEmpty())
                result.problems << label + QStringLiteral(": no clear refusal: ") + pdf.err;
            continue;
        }
        if (pdf.status != 0 || files.isEmpty()) {
            result.problems << label + QStringLiteral(": the run failed: ") + pdf.err;
            continue;
        }
        CheckPdf(files.front(), label, names, result.problems, result.links[engine],
                 result.outline[engine]);
    }
    return result;
}

// A family whose names are in four scripts, reported on the multilingual back end: every letter
// is in the PDF's text, Hebrew in reading order, and the links still land on their entries.
TEST(RwcliReportPdf, FourScriptsOnTheMultilingualBackEndKeepEveryLetter)
{
    struct Name {
        const char* given;
        const char* surname;
    };
    const Name names[] = {{"Jiří", "Dvořák"},
                          {"Νικόλαος", "Παπαδόπουλος"},
                          {"Иван", "Петров"},
                          {"דוד", "כהן"},
                          {"Růžena", "Šťastná"}};
    QTemporaryDir home;
    const QString gedcom = home.filePath(QStringLiteral("scripts.ged"));
    {
        QByteArray text = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
        int id = 0;
        for (const Name& name : names) {
            ++id;
            text += "0 @I" + QByteArray::number(id) + "@ INDI\n1 NAME " + name.given + " /" +
                    name.surname + "/\n1 SEX " + (id == 5 ? "F" : "M") + "\n1 BIRT\n2 DATE " +
                    QByteArray::number(1850 + 20 * id) + "\n" +
                    (id < 5 ? "1 FAMS @F" + QByteArray::number(id) + "@\n" : QByteArray()) +
                    (id > 1 ? "1 FAMC @F" + QByteArray::number(id - 1) + "@\n" : QByteArray());
        }
        for (int family = 1; family < 5; ++family)
            text += "0 @F" + QByteArray::number(family) + "@ FAM\n1 HUSB @I" +
                    QByteArray::number(family) + "@\n1 CHIL @I" + QByteArray::number(family + 1) +
                    "@\n";
        QFile file(gedcom);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + "0 TRLR\n");
    }
    const QString options = home.filePath(QStringLiteral("pdf1.ini"));
    {
        QFile ini(options);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("PDEN=1\r\nPDFE=1\r\nOUTP=1\r\n");
    }
    const Ran ran = rw::test::Run(rw::test::CliProgramPath(),
                                  {QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                                   QStringLiteral("I1"), QStringLiteral("--out"),
                                   home.filePath(QStringLiteral("out")), QStringLiteral("--format"),
                                   QStringLiteral("pdf"), QStringLiteral("--options"), options},
                                  home.path());
    const QStringList files = QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    ASSERT_EQ(files.size(), 1);
    QStringList expected;
    for (const Name& name : names)
        expected << Normalised(QString::fromUtf8(name.given) + u' ' +
                               QString::fromUtf8(name.surname));
    QStringList problems;
    int links = 0, outline = 0;
    CheckPdf(files.front(), QStringLiteral("back end 1"), expected, problems, links, outline);
    for (const QString& problem : problems)
        ADD_FAILURE() << problem.toStdString();
    EXPECT_GE(links, 4);
}

TEST(RwcliReportPdf, EveryTestFileReadsBackOnBothBackEnds)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_FALSE(files.isEmpty());

    std::vector<FileResult> results(files.size());
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::max(2u, std::min(6u, std::thread::hardware_concurrency() / 2));
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < files.size(); i = next++)
                results[i] = CheckFile(files[i]);
        });
    for (std::thread& worker : workers)
        worker.join();

    int checked = 0;
    int links[2] = {0, 0};
    for (const FileResult& result : results) {
        for (int engine : {0, 1})
            links[engine] += result.links[engine];
        // Every report has its front page, contents and the subject's own section.
        if (result.skipped.isEmpty() && result.problems.isEmpty()) {
            for (int engine : {0, 1}) {
                EXPECT_GE(result.outline[engine], 2)
                    << result.file.toStdString() << " on back end " << engine;
            }
        }
        const std::string name =
            QDir(rw::test::TestdataPath()).relativeFilePath(result.file).toStdString();
        if (!result.skipped.isEmpty())
            std::printf("skipped %s: %s\n", name.c_str(), result.skipped.toUtf8().constData());
        if (result.skipped.isEmpty() || result.skipped.startsWith(u"back end"))
            ++checked;
        for (const QString& problem : result.problems)
            ADD_FAILURE() << name << ": " << problem.toStdString();
    }
    EXPECT_GT(checked, files.size() / 2);
    // The checks above must have had something to check: the reports link their persons.
    EXPECT_GT(links[0], 1000);
    EXPECT_GT(links[1], 1000);
}

// The page heads carry the subject's name, and given names that GEDCOM lists as pieces
// ("Joseph, Patrick") read as one name everywhere in the report.
TEST(RwcliReportPdf, PageHeadsNameTheSubjectWithHisGivenNamesJoined)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QString gedcom = rw::test::TestdataPath("/programs/kennedy.ged");
    const Ran ran = rw::test::Run(rw::test::CliProgramPath(),
                                  {QStringLiteral("report"), gedcom, QStringLiteral("--subject"),
                                   QStringLiteral("I105"), QStringLiteral("--out"),
                                   home.filePath(QStringLiteral("out")), QStringLiteral("--format"),
                                   QStringLiteral("pdf")},
                                  home.path());
    ASSERT_EQ(ran.status, 0) << ran.err.toStdString();
    const QStringList files = QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(files.size(), 1);
    const QStringList pages = PageTexts(files.front()); // case-folded
    int headed = 0;
    for (const QString& page : pages) {
        EXPECT_FALSE(page.contains(QStringLiteral("joseph, patrick")));
        if (page.startsWith(QStringLiteral("joseph patrick kennedy ")))
            ++headed;
    }
    // Every page after the front matter opens with the heading.
    EXPECT_GT(headed, pages.size() / 2);
}

// Every report section on: the options of a report that holds each section the file can fill.
QByteArray EverySectionOn()
{
    QByteArray lines;
    for (const char* key :
         {"doIN", "doPA", "doDE", "doIR", "doAS", "doUN", "doFT", "doNO", "doSR", "doMS", "doIO",
          "doIP", "doID", "doIA", "doIC", "doRP", "doII", "doCS", "ILND", "PDFE", "OUTP"})
        lines += QByteArray(key) + "=1\r\n";
    return lines;
}

// A report of every section, written to a PDF on either back end or printed into one; the file.
QString ReportWithEverySection(const QTemporaryDir& home, const QString& gedcom,
                               const QString& subject, const QString& format, int engine,
                               const QByteArray& more, const QString& folder)
{
    const QString options = rw::test::WriteOptionsFile(
        home.path(), folder + QStringLiteral(".ini"),
        EverySectionOn() + "PDEN=" + QByteArray::number(engine) + "\r\n" + more);
    const Ran ran =
        rw::test::Run(rw::test::CliProgramPath(),
                      {QStringLiteral("report"), gedcom, QStringLiteral("--subject"), subject,
                       QStringLiteral("--out"), home.filePath(folder), QStringLiteral("--format"),
                       format, QStringLiteral("--options"), options},
                      home.path());
    const QStringList files = QString::fromUtf8(ran.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    return files.size() == 1 ? files.front() : QString();
}

// Every page of a book after its front page carries its number, on both PDF back ends and the
// printer, with the numbers counted through the report or within sections, and the footnote
// under each number.
TEST(RwcliReportPdf, EveryPageAfterTheFrontPageCarriesItsNumberOnEveryPageTarget)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const QString gedcom = rw::test::TestdataPath("/programs/kennedy.ged");
    const QString footnote = QStringLiteral("Printed for the family");
    struct Case {
        const char* name;
        QByteArray options;
        bool withinSections;
    };
    const Case cases[] = {{"default", "", false},
                          {"within sections", "ADSN=1\r\n", true},
                          {"footnote", "PFON=" + footnote.toLatin1() + "\r\n", false}};
    struct Target {
        const char* format;
        int engine;
    };
    const Target targets[] = {{"pdf", 0}, {"pdf", 1}, {"printer", 0}};
    int folder = 0;
    for (const Case& c : cases) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(c.name) + " on " + t.format + std::to_string(t.engine));
            const QString pdf = ReportWithEverySection(
                home, gedcom, QStringLiteral("I1"), QString::fromLatin1(t.format), t.engine,
                c.options, QStringLiteral("out%1").arg(++folder));
            ASSERT_FALSE(pdf.isEmpty());
            int footnotes = 0;
            const QStringList feet =
                PageFeet(pdf, c.options.startsWith("PFON") ? footnote : QString(), &footnotes);
            ASSERT_GT(feet.size(), 20);
            EXPECT_EQ(WrongPageNumbers(feet, c.withinSections).toStdString(), "");
            if (c.options.startsWith("PFON")) {
                int numbered = 0;
                for (const QString& foot : feet)
                    numbered += foot.startsWith(QStringLiteral("Page ")) ? 1 : 0;
                EXPECT_EQ(footnotes, numbered);
            }
        }
    }
}

// A report of every section keeps each destination name once (the letters of the indexes meet
// their letters again further on) and numbers all its pages (no branch heading printed over
// the foot of a full page).
TEST(RwcliReportPdf, EverySectionOfAReportPassesQpdfWithoutAWarning)
{
    RW_NEEDS_TESTDATA();
    QTemporaryDir home;
    const struct {
        const char* file;
        const char* subject;
        int engine;
    } reports[] = {{"programs/EnglishTudorRoyalFamily.ged", "I1", 0},
                   {"programs/EnglishTudorRoyalFamily.ged", "I1", 1},
                   {"programs/bullinger.ged", "I0934", 1}};
    int folder = 0;
    for (const auto& r : reports) {
        SCOPED_TRACE(std::string(r.file) + " on " + std::to_string(r.engine));
        const QString gedcom = rw::test::TestdataPath("/") + QString::fromLatin1(r.file);
        const QString pdf = ReportWithEverySection(home, gedcom, QString::fromLatin1(r.subject),
                                                   QStringLiteral("pdf"), r.engine, {},
                                                   QStringLiteral("every%1").arg(++folder));
        ASSERT_FALSE(pdf.isEmpty());
        const Ran check = rw::test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        EXPECT_EQ(check.status, 0);
        EXPECT_FALSE(check.out.contains("WARNING")) << check.out.left(600).toStdString();
        EXPECT_EQ(WrongPageNumbers(PageFeet(pdf)).toStdString(), "");
    }
}

} // namespace
