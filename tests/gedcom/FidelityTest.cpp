// What a file says survives import and export: citations, ages, denied events, media forms and
// the characters of every character set, read from small GEDCOM texts and written through the
// export driver for the targets that keep them.
#include "ReaderTestSupport.h"
#include "WriterTestSupport.h"
#include "gedcom/writer/GedcomExport.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace rw;
using namespace rw::test;

namespace {

// Every target that writes citations (the minimal one writes none).
constexpr int CitingTargets[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// True when lines holds run as consecutive lines.
bool HasRun(const QStringList& lines, const QStringList& run)
{
    for (qsizetype i = 0; i + run.size() <= lines.size(); ++i) {
        if (std::equal(run.begin(), run.end(), lines.begin() + i))
            return true;
    }
    return false;
}

// The lines of the structure that starts with the line `first` (up to the next line of its
// level or above); empty when no line is `first`.
QStringList Block(const QStringList& lines, const QString& first)
{
    const qsizetype at = lines.indexOf(first);
    if (at < 0)
        return {};
    const int level = first.section(u' ', 0, 0).toInt();
    QStringList block{first};
    for (qsizetype i = at + 1; i < lines.size() && lines[i].section(u' ', 0, 0).toInt() > level;
         ++i)
        block << lines[i];
    return block;
}

class FidelityTest : public ::testing::Test {
protected:
    std::unique_ptr<ReaderRun> reader = std::make_unique<ReaderRun>();
    QTemporaryDir dir;
    ExportOutcome outcome;

    void read(const QString& text, bool keepUnrecognised = false)
    {
        reader->load.options.PUNT = keepUnrecognised ? 1 : 0;
        ASSERT_TRUE(reader->readText(text)) << reader->refusal.toStdString();
    }
    void readBytes(const QByteArray& bytes)
    {
        ASSERT_TRUE(reader->read(reader->write(bytes))) << reader->refusal.toStdString();
    }

    QByteArray exportBytes(int target, ExportCharSet set = ExportCharSet::Utf8)
    {
        ExportJob job(reader->store);
        job.target = target;
        job.settings.charSet = set;
        job.flags.gedExportActive = true;
        const QString path = dir.filePath(QStringLiteral("out.ged"));
        outcome = SaveGed(job, path);
        EXPECT_EQ(outcome.status, ExportStatus::Written) << "target " << target;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList exportLines(int target)
    {
        QByteArray bytes = exportBytes(target);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return SplitWritten(QString::fromUtf8(bytes));
    }

    // Exported in the own dialect and read back into a fresh store.
    void rebuild()
    {
        const QByteArray bytes = exportBytes(TargetRootweave);
        const bool keep = reader->load.options.PUNT == 1;
        reader = std::make_unique<ReaderRun>();
        reader->load.options.PUNT = keep ? 1 : 0;
        readBytes(bytes);
    }
    const EventRecord& eventOf(const Text& eventRows, int index)
    {
        return reader->event(eventRows.view().split(ListSep).at(index + 1).toInt());
    }
};

const QString Citations =
    Ged({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME John /Smith/", "1 BIRT", "2 DATE 1850",
         "2 SOUR", "3 PAGE Census 1851, piece 12", "3 QUAY 2", "1 SOUR Family bible", "2 PAGE p. 4",
         "2 DATA", "3 TEXT Born at home", "0 TRLR"});

TEST_F(FidelityTest, CitationsWithoutASourcePointerKeepTheirPartsOnEveryTarget)
{
    read(Citations);
    for (int target : CitingTargets) {
        const QStringList lines = exportLines(target);
        EXPECT_TRUE(HasRun(lines, {"2 SOUR", "3 PAGE Census 1851, piece 12", "3 QUAY 2"}))
            << "target " << target << "\n"
            << lines.join(u'\n').toStdString();
        EXPECT_TRUE(HasRun(lines, {"1 SOUR Family bible", "2 PAGE p. 4"})) << "target " << target;
        EXPECT_TRUE(lines.filter(QStringLiteral("TEXT Born at home")).size() == 1)
            << "target " << target;
    }
    // Made shared sources on import, the citations keep their pages.
    reader = std::make_unique<ReaderRun>();
    reader->load.options.CVPS = 1;
    read(Citations);
    const QStringList lines = exportLines(TargetGedcom551);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^[12] SOUR @xS\\d+@$"))).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("PAGE Census 1851, piece 12")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("PAGE p. 4")).size(), 1);
}

const QString Ages = Ged({"0 HEAD",      "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME John /Smith/",
                          "1 BIRT",      "2 AGE 0",      "2 HUSB",      "3 AGE 28",
                          "2 WIFE",      "3 AGE 25",     "1 FAMS @F1@", "0 @F1@ FAM",
                          "1 HUSB @I1@", "1 MARR",       "2 AGE 23",    "2 HUSB",
                          "3 AGE 30",    "2 WIFE",       "3 AGE 27",    "0 TRLR"});

// A parent's age at a birth is not the child's, and an age under a family event that names no
// partner is not the husband's.
TEST_F(FidelityTest, AgesStayWithThePersonTheyBelongTo)
{
    read(Ages);
    const EventRecord& birth = eventOf(reader->indi(1).EventRows, 0);
    const EventRecord& marriage = eventOf(reader->fam(1).EventRows, 0);
    EXPECT_EQ(birth.Rare->Age.toString(), "0");
    EXPECT_TRUE(birth.Rare->WifeAge.isEmpty());
    EXPECT_EQ(marriage.Rare->Age.toString(), "30");
    EXPECT_EQ(marriage.Rare->WifeAge.toString(), "27");

    const QStringList lines = exportLines(TargetGedcom551);
    const QStringList birthLines = Block(lines, QStringLiteral("1 BIRT Y"));
    EXPECT_EQ(birthLines, QStringList({"1 BIRT Y", "2 AGE 0"}));
    EXPECT_EQ(Block(lines, QStringLiteral("1 MARR Y")),
              QStringList({"1 MARR Y", "2 HUSB", "3 AGE 30", "2 WIFE", "3 AGE 27"}));

    // Kept as unrecognised lines, they are written back where they stood.
    reader = std::make_unique<ReaderRun>();
    read(Ages, true);
    const QStringList own = exportLines(TargetRootweave);
    const QStringList ownBirth = Block(own, QStringLiteral("1 BIRT Y"));
    EXPECT_TRUE(HasRun(ownBirth, {"2 HUSB", "3 AGE 28"})) << ownBirth.join(u'\n').toStdString();
    EXPECT_TRUE(HasRun(ownBirth, {"2 WIFE", "3 AGE 25"}));
    EXPECT_FALSE(ownBirth.contains(QStringLiteral("2 AGE 28")));
    const QStringList ownMarriage =
        Block(own, own.filter(QRegularExpression(QStringLiteral("^1 MARR"))).value(0));
    EXPECT_TRUE(ownMarriage.contains(QStringLiteral("2 AGE 23")));
    EXPECT_FALSE(HasRun(ownMarriage, {"2 HUSB", "3 AGE 23"}));
    rebuild();
    EXPECT_EQ(eventOf(reader->indi(1).EventRows, 0).Rare->Age.toString(), "0");
    EXPECT_EQ(eventOf(reader->fam(1).EventRows, 0).Rare->Age.toString(), "30");
}

TEST_F(FidelityTest, DeniedEventsAreWrittenAsDenialsOnEveryTarget)
{
    read(
        Ged({"0 HEAD", "1 CHAR UTF-8", "0 @F1@ FAM", "1 DIV N", "1 ANUL n", "1 ENGA Y", "0 TRLR"}));
    for (int target : CitingTargets) {
        const QStringList lines = exportLines(target);
        EXPECT_TRUE(lines.contains(QStringLiteral("1 DIV N"))) << "target " << target;
        EXPECT_TRUE(lines.contains(QStringLiteral("1 ANUL N"))) << "target " << target;
        EXPECT_FALSE(lines.contains(QStringLiteral("1 DIV"))) << "target " << target;
    }
    rebuild();
    const EventRecord& divorce = eventOf(reader->fam(1).EventRows, 0);
    EXPECT_TRUE(IsDeniedEvent(divorce));
    EXPECT_FALSE(IsDeniedEvent(eventOf(reader->fam(1).EventRows, 2)));
}

// What the own dialect writes of a child link and a name it reads back as it was: a link of
// unknown kind stays unknown (not birth), a nickname keeps its blanks.
TEST_F(FidelityTest, PedigreesAndNicknamesComeBackAsWrittenInTheOwnDialect)
{
    read(Ged({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ifor /Bach/", "2 NICK  Llwyd",
              "1 FAMC @F1@", "2 PEDI unknown", "1 FAMC @F2@", "2 PEDI foster", "0 @F1@ FAM",
              "1 CHIL @I1@", "0 @F2@ FAM", "1 CHIL @I1@", "0 TRLR"}));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "read" : "rebuilt");
        const auto links = reader->indi(1).FamcRows.view().split(ListSep);
        ASSERT_EQ(links.size(), 3);
        EXPECT_EQ(reader->slot().FamcLinkRecords[links[1].toInt()].PediCode, 4);
        EXPECT_EQ(reader->slot().FamcLinkRecords[links[2].toInt()].PediCode, 2);
        const NameRecord& name = reader->name(reader->indi(1).NameRows.view().mid(1).toInt());
        EXPECT_EQ(name.Rare->Nickname.toString(), " Llwyd");
        const QStringList lines = exportLines(TargetRootweave);
        EXPECT_TRUE(HasRun(lines, {"1 FAMC @F1@", "2 PEDI unknown"}));
        EXPECT_TRUE(HasRun(lines, {"1 FAMC @F2@", "2 PEDI foster"}));
        EXPECT_TRUE(lines.contains(QStringLiteral("2 NICK  Llwyd")));
        rebuild();
    }
}

TEST_F(FidelityTest, MediaFormIsTheStoredFormOrARealExtension)
{
    const struct {
        const char* file;
        const char* form;    // as stored; "" for none
        const char* written; // the FORM written; "" for no FORM line
    } cases[] = {
        {"ftp://host/GEDCOM/", "URL", "URL"}, {"ftp://host/GEDCOM/", "", ""},
        {"http://www.example.com", "", ""},   {"C:\\Photos\\Anderson", "", ""},
        {"photos/smith.jpeg", "", "jpeg"},    {"http://host/page.htm?id=1.2", "", "htm"},
        {"photos/smith.jpg", "bmp", "bmp"},
    };
    for (const auto& c : cases) {
        reader = std::make_unique<ReaderRun>();
        QString text =
            QStringLiteral("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 OBJE\r\n2 FILE ") +
            QString::fromLatin1(c.file) + QStringLiteral("\r\n");
        if (*c.form)
            text +=
                QStringLiteral("2 FORM ") + QString::fromLatin1(c.form) + QStringLiteral("\r\n");
        read(text + QStringLiteral("0 TRLR\r\n"));
        for (int target : {TargetGedcom551, TargetFamilyHistorian}) {
            const QStringList forms =
                exportLines(target).filter(QRegularExpression(QStringLiteral("^\\d FORM ")));
            QStringList expected;
            if (*c.written)
                expected << QString::fromLatin1(c.written);
            QStringList values;
            for (const QString& line : forms)
                if (line != u"2 FORM LINEAGE-LINKED") // the header's
                    values << line.section(u' ', 2);
            EXPECT_EQ(values, expected) << c.file << " target " << target;
        }
    }
}

const QString Unheld = Ged(
    {"0 HEAD",      "1 CHAR UTF-8",        "0 @U1@ SUBM", "1 NAME Ann Roe",  "1 NOTE Sent in 1999",
     "0 @I1@ INDI", "1 NAME John /Smith/", "1 FAMC @F1@", "2 SOUR @S1@",     "3 PAGE 9",
     "0 @F1@ FAM",  "1 CHIL @I1@",         "0 @S1@ SOUR", "1 TITL Register", "1 REPO @R1@",
     "2 CALN 111",  "1 REPO @R2@",         "2 CALN 222",  "3 MEDI Film",     "0 @R1@ REPO",
     "1 NAME One",  "0 @R2@ REPO",         "1 NAME Two",  "0 TRLR"});

// What the records cannot hold (a second repository of a source, a submitter's note, a
// citation of a child's link) is kept as unrecognised lines where they are kept, and counted
// where they are not; never read into a row that nothing lists.
TEST_F(FidelityTest, WhatNoRecordHoldsIsKeptAsUnrecognisedLines)
{
    read(Unheld, true);
    const QStringList lines = exportLines(TargetRootweave);
    EXPECT_TRUE(HasRun(Block(lines, QStringLiteral("0 @U1@ SUBM")).filter(QStringLiteral("NOTE")),
                       {"1 NOTE Sent in 1999"}));
    EXPECT_TRUE(HasRun(lines, {"1 FAMC @F1@"}));
    const QStringList link = Block(lines, QStringLiteral("1 FAMC @F1@"));
    EXPECT_TRUE(HasRun(link, {"2 SOUR @S1@", "3 PAGE 9"})) << link.join(u'\n').toStdString();
    const QStringList source = Block(lines, QStringLiteral("0 @S1@ SOUR"));
    EXPECT_TRUE(HasRun(source, {"1 REPO @R1@", "2 CALN 111"}));
    EXPECT_TRUE(HasRun(source, {"1 REPO @R2@", "2 CALN 222", "3 MEDI Film"}))
        << source.join(u'\n').toStdString();

    reader = std::make_unique<ReaderRun>();
    read(Unheld);
    EXPECT_EQ(reader->slot().CiteRecords.count(), 0);
    EXPECT_EQ(reader->slot().NoteRecords.count(), 0);
    QStringList tags;
    for (const auto& [tag, count] : reader->load.dropped.byTag)
        tags << tag;
    tags.sort();
    EXPECT_EQ(tags, QStringList({"CALN", "MEDI", "NOTE", "PAGE", "REPO", "SOUR"}));
}

// The own dialect writes each linked object in place under its links, with its citations; one
// that nothing links to goes out as a record of its own and comes back as it was.
TEST_F(FidelityTest, MediaRecordsKeepTheirCitations)
{
    read(Ged({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 OBJE @M1@", "0 @M1@ OBJE",
              "1 FILE linked.jpg", "1 SOUR @S1@", "2 PAGE 3", "0 @M2@ OBJE", "1 FILE lonely.jpg",
              "1 TITL Lonely", "1 SOUR @S1@", "2 PAGE 7", "0 @S1@ SOUR", "1 TITL Register",
              "0 TRLR"}));
    const QStringList lines = exportLines(TargetRootweave);
    // The own dialect writes both object records and links to the first.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^0 @M\\d@ OBJE$"))),
              QStringList({"0 @M1@ OBJE", "0 @M2@ OBJE"}));
    const QStringList record = Block(lines, QStringLiteral("0 @M2@ OBJE"));
    EXPECT_TRUE(HasRun(record, {"1 SOUR @S1@", "2 PAGE 7"})) << record.join(u'\n').toStdString();
    EXPECT_TRUE(record.contains(QStringLiteral("1 TITL Lonely")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1 OBJE @M1@")));
    EXPECT_TRUE(HasRun(Block(lines, QStringLiteral("0 @M1@ OBJE")), {"1 SOUR @S1@", "2 PAGE 3"}));
    // Family Historian links shared records, which hold their citations.
    const QStringList shared = exportLines(TargetFamilyHistorian);
    EXPECT_TRUE(HasRun(Block(shared, QStringLiteral("0 @O1@ OBJE")), {"1 SOUR @S1@", "2 PAGE 3"}))
        << shared.join(u'\n').toStdString();
    rebuild();
    EXPECT_EQ(reader->slot().MediaRecords.count(), 2);
    EXPECT_EQ(reader->slot().CiteRecords.count(), 2);
    EXPECT_EQ(exportLines(TargetRootweave).filter(QStringLiteral("PAGE 7")).size(), 1);
}

// Midline e and o are U+1D49 and U+1D52 in every character set but ANSEL, which keeps the bytes.
TEST_F(FidelityTest, AnselMidlineLettersAreWrittenAsTheirCharacters)
{
    readBytes("0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME J\xCDr /N\xCE/\r\n0 TRLR\r\n");
    const QString name = QStringLiteral("1 NAME J\u1D49r /N\u1D52/");
    EXPECT_TRUE(exportLines(TargetGedcom551).contains(name));
    QByteArray utf16 = exportBytes(TargetGedcom551, ExportCharSet::Unicode);
    ASSERT_TRUE(utf16.startsWith("\xFF\xFE"));
    QStringDecoder decode(QStringDecoder::Utf16LE);
    EXPECT_TRUE(QString(decode(utf16.mid(2))).contains(name));
    EXPECT_TRUE(
        exportBytes(TargetGedcom551, ExportCharSet::Ansel).contains("1 NAME J\xCDr /N\xCE/"));
}

// A character ANSEL does not define is never written as the byte of its code.
TEST_F(FidelityTest, AnselExportReplacesCharactersWithoutAnAnselCode)
{
    read(Ged(
        {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann \u00BBNan\u00AB /Roe/", "0 TRLR"}));
    const QByteArray bytes = exportBytes(TargetGedcom551, ExportCharSet::Ansel);
    EXPECT_TRUE(bytes.contains("1 NAME Ann ?Nan? /Roe/"));
    EXPECT_FALSE(bytes.contains('\xBB') || bytes.contains('\xAB'));
    EXPECT_EQ(outcome.stats.replaced, bytes.count('?')); // the NAME line and its GIVN
}

// The interface language sets the default locale, for the windows' month names and numbers; the
// dates, ages and places a file holds are read and written the same in every one.
TEST_F(FidelityTest, DatesAndAgesAreTheSameWhateverTheDefaultLocale)
{
    const QString text = Ged({"0 HEAD",
                              "1 CHAR UTF-8",
                              "0 @I1@ INDI",
                              "1 NAME Anna /Berg/",
                              "1 BIRT",
                              "2 DATE 12 JUN 1850",
                              "2 PLAC Turku, Finland",
                              "3 MAP",
                              "4 LATI N60.4518",
                              "4 LONG E22.2666",
                              "1 CHR",
                              "2 DATE @#DJULIAN@ 1 MAR 1700/01",
                              "1 RESI",
                              "2 DATE BET 1 JAN 1900 AND 2 FEB 1901",
                              "1 DEAT",
                              "2 DATE ABT 3 SEP 1939",
                              "2 AGE 89y 2m 21d",
                              "1 BURI",
                              "2 DATE (about midsummer)",
                              "0 TRLR"});
    const auto exported = [&] {
        reader = std::make_unique<ReaderRun>();
        read(text);
        QStringList lines = exportLines(TargetRootweave);
        lines.removeIf([](const QString& line) { return line.startsWith(u"2 TIME "); });
        return lines;
    };
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const QStringList english = exported();
    ASSERT_TRUE(english.contains(QStringLiteral("2 DATE 12 JUN 1850")));
    ASSERT_TRUE(english.contains(QStringLiteral("4 LATI N60.4518")));
    for (const char* locale : {"de", "fi", "pl", "pt_BR", "fr_BE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(exported(), english) << locale;
    }
    QLocale::setDefault(before);
}

// A header names one language whatever the file said, and a project read back from its own
// export (the rebuild) keeps it without gaining a line each time.
TEST_F(FidelityTest, TheHeaderHasOneLanguageThroughRebuilds)
{
    const struct {
        const char* header; // the LANG line of the file read, "" for none
        const char* written;
    } cases[] = {{"", "1 LANG English"},
                 {"1 LANG German", "1 LANG German"},
                 {"1 LANG English", "1 LANG English"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        reader = std::make_unique<ReaderRun>();
        std::vector<const char*> file{"0 HEAD", "1 CHAR UTF-8"};
        if (*c.header)
            file.push_back(c.header);
        file.insert(file.end(), {"0 @I1@ INDI", "1 NAME Ann /Holt/", "0 TRLR"});
        read(Ged(file));
        for (int turn = 0; turn < 3; ++turn) {
            const QStringList lines = exportLines(TargetRootweave);
            EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^1 LANG "))),
                      QStringList{QString::fromLatin1(c.written)})
                << "turn " << turn;
            rebuild();
        }
    }
}

} // namespace
