// What the build makes of small files: withheld records, the reconciliation of one-sided
// links, adoptions, event order, incremental rebuilds and damaged input.
#include "../core/RecordingShell.h"
#include "../core/StopChecks.h"
#include "../platform/LoopbackHttpServer.h"
#include "ModelTestSupport.h"

#include "gedcom/charset/Blob.h"
#include "report/model/ModelBuilder.h"
#include "report/model/ModelDump.h"
#include "support/TestPaths.h"

#include <tuple>
#include <utility>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace rw;
using namespace rw::testing;
using namespace Qt::StringLiterals;

namespace {

struct Loaded {
    QTemporaryDir dir;
    ReportModel model;
    LoadOutcome outcome;
    qint32 row(const char* id) const
    {
        for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
            if (model.ReportIndis[i].IndiId == QString::fromUtf8(id))
                return i;
        return 0;
    }
};

void Load(Loaded& loaded, const QByteArray& gedcom, const LoaderOptions& options = {})
{
    const QString path = WriteTestGedcom(loaded.dir, QStringLiteral("t.ged"), gedcom);
    RunContext context;
    loaded.outcome = LoadModelFromGedcom(path, loaded.model, options, context);
}

LoaderOptions Withholding()
{
    ReportOptions options;
    options.IgnorePrivateData = 1;
    options.IgnoreConfidentialData = 1;
    return LoaderOptions(options);
}

// An owner's events are ordered by a number where the run's keys all have one; it must order
// as the text key does, and be refused where the text would not be a fixed-width number.
// The load finds an option by its key in a table of slots: each key reads its own option, and
// keys the load does not read (longer, shorter, a prefix, another case) read 0.
TEST(ModelBuild, LoaderOptionKeysReadTheirOwnOptions)
{
    ReportOptions set;
    set.IgnorePrivateData = 1;
    set.IgnoreAllMedia = 2;
    set.SortChildrenByBirth = 3;
    set.BasmAsBatMitzvah = 4;
    set.ConvertQuarterDates = 5;
    const LoaderOptions options(set, 6);
    const struct {
        const char16_t* key;
        int value;
    } cases[] = {{u"PRIV", 1},  {u"IGME", 2}, {u"LdSC", 3}, {u"BATM", 4},
                 {u"CVQD", 5},  {u"AJPD", 6}, {u"LDSC", 0}, {u"PRI", 0},
                 {u"PRIVA", 0}, {u"", 0},     {u"XXXX", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(options.value(c.key), c.value) << QString::fromUtf16(c.key).toStdString();
    EXPECT_EQ(LoaderOptions().value(u"CONF"), ReportOptions().IgnoreConfidentialData);
}

// Tags are known exactly: whole, in upper case.
TEST(ModelBuild, EventCodesOfTags)
{
    const struct {
        const char16_t* tag;
        int code;
    } cases[] = {{u"BIRT", 1}, {u"CHR", 2},   {u"DIV", 52}, {u"MARS", 98}, {u"EVEN", 99},
                 {u"BIR", 0},  {u"BIRTH", 0}, {u"birt", 0}, {u"", 0},      {u"RESN", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetRTPSEventCode(c.tag), c.code) << QString::fromUtf16(c.tag).toStdString();
}

TEST(ModelBuild, EventOrderNumbersOrderAsTheirTexts)
{
    struct Key {
        int group;
        qint64 date;
        int rank;
    };
    const Key keys[] = {
        {1, 0, 1},  {3, 110185020615, 2}, {3, 110185020615, 4}, {3, 109995020615, 9},
        {4, 0, 1},  {4, 210000000000, 1}, {9, 999999999999, 3}, {2, 1850, 1},
        {2, 185, 1}};
    for (const Key& a : keys) {
        for (const Key& b : keys) {
            const auto na = EventOrderNumber(a.group, a.date, a.rank);
            const auto nb = EventOrderNumber(b.group, b.date, b.rank);
            ASSERT_TRUE(na && nb);
            EXPECT_EQ(*na < *nb, EventOrderText(a.group, a.date, a.rank) <
                                     EventOrderText(b.group, b.date, b.rank));
        }
    }
    EXPECT_EQ(EventOrderText(3, 1850, 2), QStringLiteral("0300000000185002"));
    EXPECT_FALSE(EventOrderNumber(2, -44, 1));
    EXPECT_FALSE(EventOrderNumber(2, 1000000000000, 1));
}

TEST(ModelBuild, RestrictionsAreComparedTrimmedAndWithoutRegardToCase)
{
    for (const char* resn :
         {"confidential", "Confidential", "CONFIDENTIAL", "Private", "private"}) {
        SCOPED_TRACE(resn);
        Loaded l;
        Load(l,
             QByteArray("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN ") + resn +
                 "\n0 @I2@ INDI\n1 NAME Bo /Lee/\n",
             Withholding());
        ASSERT_TRUE(l.outcome.loaded);
        EXPECT_EQ(l.model.ReportIndis[1].Withheld, FlagTrue);
        EXPECT_EQ(l.model.totals.WithheldIndiCount, 1);
        EXPECT_TRUE(l.model.ReportIndis[1].IndiId.isEmpty());
    }
    // Kept in the report, the person carries the flag that withholds his details.
    const struct {
        const char* resn;
        qint16 privateFlag, confidentialFlag;
    } flags[] = {{"CONFIDENTIAL", FlagFalse, FlagTrue},
                 {" Confidential", FlagFalse, FlagTrue},
                 {"Private", FlagTrue, FlagFalse},
                 {"PRIVACY", FlagTrue, FlagFalse},
                 {"locked", FlagFalse, FlagFalse}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.resn);
        Loaded l;
        Load(l, QByteArray("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN ") + f.resn + "\n");
        ASSERT_TRUE(l.outcome.loaded);
        EXPECT_EQ(l.model.ReportIndis[1].PrivateFlag, f.privateFlag);
        EXPECT_EQ(l.model.ReportIndis[1].ConfidentialFlag, f.confidentialFlag);
    }
}

// The subject named on the command line enters whatever its restriction; another person with
// it stays out. A model built so is another model where a restriction counts.
TEST(ModelBuild, TheCommandLinesSubjectEntersWhateverItsRestriction)
{
    const QByteArray gedcom = "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN private\n"
                              "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 RESN confidential\n";
    for (const char* admitted : {"I1", "I2", ""}) {
        SCOPED_TRACE(admitted);
        LoaderOptions options = Withholding();
        options.admitSubject(QString::fromLatin1(admitted));
        Loaded l;
        Load(l, gedcom, options);
        ASSERT_TRUE(l.outcome.loaded);
        for (qint32 row : {1, 2}) {
            const bool in = QStringLiteral("I%1").arg(row) == QLatin1String(admitted);
            EXPECT_EQ(l.model.ReportIndis[row].Withheld, in ? FlagFalse : FlagTrue) << row;
            EXPECT_EQ(l.model.ReportIndis[row].IndiId.isEmpty(), !in) << row;
        }
        EXPECT_EQ(l.model.totals.WithheldIndiCount, *admitted ? 1 : 2);
    }
    LoaderOptions first = Withholding(), second = Withholding();
    first.admitSubject(QStringLiteral("I1"));
    second.admitSubject(QStringLiteral("I2"));
    EXPECT_NE(first.signature(), second.signature());
    LoaderOptions open, openOther;
    open.admitSubject(QStringLiteral("I1"));
    openOther.admitSubject(QStringLiteral("I2"));
    EXPECT_EQ(open.signature(), openOther.signature()) << "no restriction counts";
}

// A media record's region is cut out by the build's cut-out maker, which gets the picture as
// found and the region; the cut-out copy places what it answers, with the region cut to the
// picture's edges. When it answers the picture itself, or there is none, the copy shows the
// whole picture. A cache naming a made cut-out that is gone is stale.
TEST(ModelBuild, CutoutsOfMediaRegionsComeFromTheCutoutMaker)
{
    struct Call {
        QString picture;
        qint32 left, top, width, height;
    };
    const QByteArray gedcom = "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE photo.png\n"
                              "2 FORM png\n2 _POSITION 30,5,100,10\n";
    const auto load = [&](Loaded& l, const CutoutMaker& maker) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(l.dir.filePath(QStringLiteral("photo.png")), "PNG"));
        const QString path = WriteTestGedcom(l.dir, QStringLiteral("t.ged"), gedcom);
        RunContext context;
        GedcomMedia media;
        media.makeCutout = maker;
        l.outcome = LoadModelFromGedcom(path, l.model, {}, context, media);
        ASSERT_TRUE(l.outcome.loaded);
    };
    const auto cutoutItem = [](const ReportModel& model) -> const ReportMediaItem* {
        for (qint32 i = 1; i <= model.ReportMediaItems.count(); ++i)
            if (model.ReportMediaItems[i].CutoutState == 1)
                return &model.ReportMediaItems[i];
        return nullptr;
    };

    Loaded made;
    std::vector<Call> calls;
    const QString cutout = made.dir.filePath(QStringLiteral("store/photo_c.jpg"));
    load(made, [&](const QString& picture, qint32 left, qint32 top, qint32& width, qint32& height) {
        calls.push_back({picture, left, top, width, height});
        width = 10; // the picture is 40 wide
        return cutout;
    });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].picture, made.dir.filePath(QStringLiteral("photo.png")));
    EXPECT_EQ(std::tuple(calls[0].left, calls[0].top, calls[0].width, calls[0].height),
              std::tuple(30, 5, 100, 10));
    const ReportMediaItem* item = cutoutItem(made.model);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MediaFile.toString(), cutout);
    EXPECT_EQ(item->PixelWidth, 10);
    EXPECT_EQ(item->PixelHeight, 10);
    EXPECT_EQ(item->DirectUse, FlagTrue);
    EXPECT_FALSE(CutoutsPresent(made.model));
    QDir().mkpath(made.dir.filePath(QStringLiteral("store")));
    QFile(cutout).open(QIODevice::WriteOnly);
    EXPECT_TRUE(CutoutsPresent(made.model));

    for (const bool withMaker : {true, false}) {
        Loaded whole;
        load(whole, withMaker ? CutoutMaker([](const QString& picture, qint32, qint32, qint32&,
                                               qint32&) { return picture; })
                              : CutoutMaker());
        item = cutoutItem(whole.model);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->MediaFile.toString(), whole.dir.filePath(QStringLiteral("photo.png")));
        EXPECT_EQ(item->PixelWidth, 100);
        EXPECT_EQ(item->DirectUse, 0);
        EXPECT_TRUE(CutoutsPresent(whole.model));
    }

    // A missing picture that keeps its place (PLCH 0) has its region made too: the maker cuts
    // it from the missing picture.
    Loaded missing;
    ReportOptions keepMissing;
    keepMissing.MissingMediaIgnored = 0;
    const QString path = WriteTestGedcom(missing.dir, QStringLiteral("t.ged"),
                                         "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE gone.png\n"
                                         "2 FORM png\n2 _POSITION 0,0,20,20\n");
    RunContext context;
    GedcomMedia media;
    QStringList asked;
    media.makeCutout = [&](const QString& picture, qint32, qint32, qint32&, qint32&) {
        asked << picture;
        return cutout;
    };
    missing.outcome =
        LoadModelFromGedcom(path, missing.model, LoaderOptions(keepMissing), context, media);
    ASSERT_TRUE(missing.outcome.loaded);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("gone.png"))) << asked[0].toStdString();
    item = cutoutItem(missing.model);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MediaFile.toString(), cutout);
}

// The original of a cut-out is the picture trimmed when the region covers most of it, and a
// picture a detail was taken from otherwise; the captions and the options that leave originals
// out read the difference.
TEST(ModelBuild, AnOriginalIsTrimmedOnlyWhenItsRegionCoversMostOfIt)
{
    const struct {
        const char* region; // left, top, width, height of a 40 x 30 picture
        qint16 state;
    } cases[] = {
        {"0,0,39,29", -1},   // the whole picture
        {"5,4,29,21", -1},   // three quarters both ways, in the middle
        {"2,2,9,9", -2},     // a quarter of its width: a detail
        {"0,0,19,29", -2},   // its left half, with nothing to its left
        {"30,5,100,10", -2}, // past its right edge
    };
    for (const auto& c : cases) {
        Loaded l;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::green);
        ASSERT_TRUE(picture.save(l.dir.filePath(QStringLiteral("photo.png")), "PNG"));
        const QString path =
            WriteTestGedcom(l.dir, QStringLiteral("t.ged"),
                            "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 OBJE\n2 FILE photo.png\n2 FORM png\n"
                            "2 _POSITION " +
                                QByteArray(c.region) + "\n");
        RunContext context;
        l.outcome = LoadModelFromGedcom(path, l.model, {}, context, GedcomMedia{});
        ASSERT_TRUE(l.outcome.loaded);
        ASSERT_EQ(l.model.ReportMediaItems.count(), 2) << c.region;
        EXPECT_EQ(l.model.ReportMediaItems[1].CutoutState, c.state) << c.region;
        EXPECT_EQ(l.model.ReportMediaItems[2].CutoutState, 1) << c.region;
    }
}

TEST(ModelBuild, WithheldPartnersStayOutOfTheReconciliation)
{
    Loaded l;
    Load(l,
         "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 RESN private\n"
         "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 FAMS @F1@\n"
         "0 @I3@ INDI\n1 NAME Cy /Lee/\n"
         "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n",
         Withholding());
    ASSERT_TRUE(l.outcome.loaded);
    EXPECT_EQ(l.model.ReportIndis[1].SpouseFamCount, 0);
    // The child's missing FAMC is mended and logged; nothing is logged for the withheld wife.
    EXPECT_EQ(l.model.ReportIndis[3].ParentFamCount, 1);
    const QString log = l.outcome.log.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("FAMC record missing for individual I3")));
    EXPECT_FALSE(log.contains(QStringLiteral("FAMS record missing")));
}

// The report program keeps no unrecognised lines: its advice names an option its own import
// dialog shows.
TEST(ModelBuild, LinesLeftOutAreToldWithTheReportProgramsOption)
{
    Loaded l;
    Load(l, "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 _UID 7\n");
    ASSERT_TRUE(l.outcome.loaded);
    const QString log = l.outcome.log.join(u'\n');
    EXPECT_TRUE(log.contains(u"Lines with unrecognised tags left out: 1. List their tags under "
                             u"\"Process as NOTE Tags...\" in the import options"))
        << log.toStdString();
    EXPECT_FALSE(log.contains(u"Preserve unrecognized tags"));
}

// A date read with doubt is quoted in the log as a sentence would say it, words and all.
TEST(ModelBuild, ADoubtfulDateIsQuotedInTheLogAsASentenceSaysIt)
{
    Loaded l;
    Load(l, "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 11 AUG\n"
            "1 DEAT\n2 DATE CHRISTMAS 1850\n");
    ASSERT_TRUE(l.outcome.loaded);
    const QString log = l.outcome.log.join(u'\n');
    EXPECT_TRUE(log.contains(u"Interpreted as: \"on 11 August (in an unknown year)\""))
        << log.toStdString();
    EXPECT_TRUE(log.contains(u"Interpreted as: \"about 1850\"")) << log.toStdString();
}

// The Preferences' date choices reach the load: "Interpret Date Expressions..." (DATI), the
// parenthetic choices of "Ignore..." (SCRD, NSPD) and the quarters of "Adjust Dates..." (CVQD).
TEST(ModelBuild, TheDateChoicesOfThePreferencesSteerTheLoad)
{
    const QByteArray gedcom = "0 @I1@ INDI\n1 NAME Ann /Lee/\n"
                              "1 BIRT\n2 DATE (in the spring of 1850)\n"
                              "1 DEAT\n2 DATE 12.03.1890\n"
                              "1 BURI\n2 DATE BET JAN 1890 AND MAR 1890\n"
                              "1 RESI\n2 DATE 1870 (census)\n";
    const auto codes = [&](qint16 ReportOptions::*option, qint16 value) {
        ReportOptions options;
        if (option)
            options.*option = value;
        Loaded l;
        Load(l, gedcom, LoaderOptions(options));
        EXPECT_TRUE(l.outcome.loaded);
        QStringList found;
        for (qint32 e = 1; e <= l.model.ReportEvents.count(); ++e)
            found << l.model.ReportEvents[e].DateText.toString() + u'=' +
                         l.model.ReportEvents[e].EventDateCode.toString();
        return found;
    };
    const QStringList standard = codes(nullptr, 0);
    const auto code = [](const QStringList& list, const char* text) {
        for (const QString& entry : list)
            if (entry.startsWith(QLatin1String(text) + u'='))
                return entry.section(u'=', 1);
        return QString();
    };
    // By default a wholly bracketed date is no date, a remark in brackets goes, a numeric date
    // is read freely and a quarter's range stays a range.
    EXPECT_EQ(code(standard, "(in the spring of 1850)"), u"N0000000000N0000000000");
    EXPECT_EQ(code(standard, "1870 (census)").left(11), u"E0000187000");
    EXPECT_EQ(code(standard, "12.03.1890").left(11), u"E1203189000");
    EXPECT_NE(code(standard, "BET JAN 1890 AND MAR 1890").mid(11, 1), u"Q");

    const QStringList kept = codes(&ReportOptions::KeepWhollyParentheticDates, 1);
    EXPECT_NE(code(kept, "(in the spring of 1850)"), u"N0000000000N0000000000");
    const QStringList strict = codes(&ReportOptions::DateInterpretation, 2);
    EXPECT_NE(code(strict, "12.03.1890").left(11), u"E1203189000");
    const QStringList quarters = codes(&ReportOptions::ConvertQuarterDates, 1);
    EXPECT_EQ(code(quarters, "BET JAN 1890 AND MAR 1890"), u"C0002189000Q0000000000");
    const QStringList remarks = codes(&ReportOptions::IgnoreParentheticDates, 0);
    EXPECT_EQ(code(remarks, "1870 (census)").left(11), u"E0000187000");
    EXPECT_NE(code(remarks, "(in the spring of 1850)"), u"N0000000000N0000000000");
}

TEST(ModelBuild, OneSidedLinksAreMendedAndAdoptionsLinkTheirFamilies)
{
    Loaded l;
    Load(l, "0 @I1@ INDI\n1 NAME Karl /van der Berg/\n1 SEX M\n1 BIRT\n2 DATE 1850\n"
            "1 FAMC @F1@\n1 FAMC @F2@\n2 PEDI foster\n"
            "0 @I2@ INDI\n1 NAME Eva /Berg/\n1 DEAT\n2 DATE 1890\n1 BIRT\n2 DATE 1820\n"
            "0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I1@\n"
            "0 @F2@ FAM\n1 CHIL @I1@\n");
    ASSERT_TRUE(l.outcome.loaded);
    const ReportIndi& karl = l.model.ReportIndis[1];
    EXPECT_EQ(karl.Surname, QStringLiteral("van der Berg"));
    EXPECT_EQ(karl.IndexSurname, QStringLiteral("Berg, van der"));
    // The foster link gives one adoption event naming F2 with the foster code.
    int adoptions = 0;
    for (qint32 x = karl.FirstEvent; x < karl.FirstEvent + karl.EventCount; ++x)
        if (l.model.ReportEvents[x].EventCode == 5) {
            ++adoptions;
            EXPECT_EQ(l.model.ReportEvents[x].ExtraTag, QChar(7) + QStringLiteral("F2"));
            EXPECT_EQ(l.model.ReportEvents[x].TypeText, QStringLiteral("2"));
        }
    EXPECT_EQ(adoptions, 1);
    // Eva's FAMS was missing: mended and logged; her events are in date order.
    const ReportIndi& eva = l.model.ReportIndis[2];
    EXPECT_EQ(eva.SpouseFamCount, 1);
    ASSERT_GT(eva.BirthEvent, 0);
    EXPECT_LT(eva.BirthEvent, eva.DeathEvent);
    EXPECT_TRUE(l.outcome.log.join(u'\n').contains(
        QStringLiteral("FAMS record missing for individual I2")));
    const QStringList dump = ModelPersonLines(l.model);
    ASSERT_EQ(dump.size(), 2);
    EXPECT_TRUE(dump[0].contains(QStringLiteral("F1:birth:-+I2 F2:foster:-+-"))) << Str(dump[0]);
}

// A divorce or annulment ends the marriage when the file says it happened; "1 DIV N" (written
// by several programs for a couple who never divorced) says it did not.
TEST(ModelBuild, OnlyADivorceThatHappenedEndsTheMarriage)
{
    const struct {
        const char* lines;
        const char* endKind;
    } cases[] = {
        {"1 DIV Y\n", "D"}, {"1 DIV\n2 DATE 1901\n", "D"}, {"1 ANUL Y\n", "A"}, {"1 DIV N\n", ""},
        {"1 ANUL N\n", ""}, {"1 DIV N\n1 ANUL Y\n", "A"},
    };
    for (const auto& c : cases) {
        Loaded l;
        Load(l, QByteArray("0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Mary /Brown/\n1 SEX F\n1 FAMS @F1@\n"
                           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n") +
                    c.lines + "1 MARR\n2 DATE 10 FEB 1840\n");
        ASSERT_TRUE(l.outcome.loaded) << c.lines;
        const ReportFam& fam = l.model.ReportFams[1];
        EXPECT_EQ(fam.EndKind.toString(), QString::fromLatin1(c.endKind)) << c.lines;
        EXPECT_EQ(fam.EndEvent != 0, *c.endKind != 0) << c.lines;
    }
}

// A family whose links are all in place still has its child link mended where the child's
// adoption names a parent of that family.
TEST(ModelBuild, AnAdoptionByAParentOfAFamilyWithSoundLinksMakesItsChildAdopted)
{
    const struct {
        const char* adoption;
        qint16 kind;
    } cases[] = {{"1 ADOP\n2 FAMC @F1@\n3 ADOP HUSB\n", 0}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adoption);
        Loaded l;
        Load(l, QByteArray("0 @I1@ INDI\n1 NAME Al /Ott/\n1 SEX M\n1 FAMS @F1@\n"
                           "0 @I2@ INDI\n1 NAME Bea /Ott/\n1 FAMC @F1@\n") +
                    c.adoption + "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n");
        ASSERT_TRUE(l.outcome.loaded);
        const ReportFam& family = l.model.ReportFams[1];
        ASSERT_EQ(family.ChildCount, 1);
        EXPECT_EQ(l.model.ChildLinks[family.FirstChildLink].Kind, c.kind);
        EXPECT_FALSE(l.outcome.log.join(u'\n').contains(QStringLiteral("record missing")));
    }
}

// An incremental rebuild of one changed person gives that person what a full rebuild gives,
// and association back references once each, however often the data is rebuilt.
TEST(ModelBuild, IncrementalRebuildEqualsFullRebuild)
{
    StoreRun run;
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    QTemporaryDir dir;
    const QString path =
        WriteTestGedcom(dir, QStringLiteral("a.ged"),
                        "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 1 MAR 1850\n2 PLAC Boston\n"
                        "1 ASSO @I2@\n2 TYPE INDI\n2 RELA Godmother\n"
                        "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 ASSO @F1@\n2 TYPE FAM\n2 RELA Witness\n"
                        "0 @F1@ FAM\n1 HUSB @I2@\n1 MARR\n2 DATE 1870\n");
    GedcomReader reader(run.store, load);
    ASSERT_TRUE(reader.ReadGEDCOMFile(path));
    const LoaderOptions options;
    ReportModel full;
    BuildRequest request;
    ASSERT_TRUE(LoadModelFromStore(run.store, full, options, request, run.context).loaded);

    ReportModel incremental;
    ASSERT_TRUE(LoadModelFromStore(run.store, incremental, options, request, run.context).loaded);
    request.fullRebuild = false;
    // Only Ann changed; Bo is rebuilt too, since associations name him.
    request.indiChangeList = QChar(7) + QStringLiteral("1");
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(
            LoadModelFromStore(run.store, incremental, options, request, run.context).loaded);

    for (qint32 i = 1; i <= 2; ++i) {
        const ReportIndi& a = full.ReportIndis[i];
        const ReportIndi& b = incremental.ReportIndis[i];
        EXPECT_EQ(a.GivenNames, b.GivenNames);
        EXPECT_EQ(a.AssocRefs, b.AssocRefs) << i;
        ASSERT_EQ(a.EventCount, b.EventCount);
        for (qint32 k = 0; k < a.EventCount; ++k)
            EXPECT_TRUE(FieldsEqual(full.ReportEvents[a.FirstEvent + k],
                                    incremental.ReportEvents[b.FirstEvent + k], NotStored));
        EXPECT_EQ(a.BirthEvent == 0, b.BirthEvent == 0);
        if (a.BirthEvent != 0) {
            EXPECT_EQ(a.BirthEvent - a.FirstEvent, b.BirthEvent - b.FirstEvent);
        }
    }
    // Bo is named by Ann's association and is the husband of the family his own names.
    EXPECT_EQ(full.ReportIndis[2].AssocRefs.toString(),
              QChar(7) + QStringLiteral("1") + QChar(7) + QStringLiteral("2"));
    EXPECT_EQ(full.ReportFams[1].FamAssocRefs.toString(), QChar(7) + QStringLiteral("2"));
    EXPECT_EQ(incremental.ReportFams[1].FamAssocRefs.toString(), QChar(7) + QStringLiteral("2"));
}

// Marriages in date order within the stretches between undated ones; a family of which the
// person is the only partner first.
TEST(ModelBuild, SpouseFamiliesAreOrderedAfterTheLoad)
{
    Loaded l;
    Load(l, "0 @I1@ INDI\n1 NAME Al /Lee/\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n"
            "0 @I2@ INDI\n1 NAME Bea /Lee/\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1850\n"
            "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
            "0 @F3@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1830\n"
            "0 @F4@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1820\n"
            "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 FAMS @F5@\n1 FAMS @F6@\n1 FAMS @F7@\n"
            "0 @F5@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n"
            "0 @F6@ FAM\n1 HUSB @I3@\n1 WIFE @I2@\n"
            "0 @F7@ FAM\n1 HUSB @I3@\n");
    ASSERT_TRUE(l.outcome.loaded);
    const auto order = [&](qint32 person) {
        QStringList ids;
        const ReportIndi& p = l.model.ReportIndis[person];
        qint32 node = p.FirstSpouseLink;
        for (qint32 k = 0; k < p.SpouseFamCount && node > 0; ++k) {
            ids << l.model.ReportFams[l.model.SpouseLinks[node].Family].FamId.toString();
            node = l.model.SpouseLinks[node].Next;
        }
        EXPECT_EQ(node, 0);
        return ids.join(u' ');
    };
    EXPECT_EQ(order(l.row("I1")), QStringLiteral("F1 F2 F4 F3"));
    EXPECT_EQ(order(l.row("I3")), QStringLiteral("F7 F5 F6"));
}

// A file that writes its numeric dates month first ("12/25/1900" can be read no other way) has
// its ambiguous ones read month first too; one that has also written a date day first keeps
// them as read.
TEST(ModelBuild, AmbiguousNumericDatesFollowTheOrderTheFileShowed)
{
    struct Case {
        const char* proof;
        const char* birthCode;
        const char16_t* marriageDayMonth;
    };
    const Case cases[] = {
        {"12/25/1900", "E0403196000N0000000000", u"0605"},
        {"25/12/1900", "E0304196000N0000000000", u"0506"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proof);
        Loaded l;
        Load(l, QByteArray("0 @I1@ INDI\n1 NAME Al /Lee/\n1 BIRT\n2 DATE ") + c.proof +
                    "\n0 @I2@ INDI\n1 NAME Bea /Lee/\n1 BIRT\n2 DATE 03/04/1960\n"
                    "1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I2@\n1 MARR\n2 DATE 05/06/1980\n");
        ASSERT_TRUE(l.outcome.loaded);
        const ReportIndi& bea = l.model.ReportIndis[l.row("I2")];
        ASSERT_GT(bea.BirthEvent, 0);
        EXPECT_EQ(l.model.ReportEvents[bea.BirthEvent].EventDateCode.toString(),
                  QLatin1String(c.birthCode));
        const ReportFam& family = l.model.ReportFams[1];
        ASSERT_GT(family.MarriageEvent, 0);
        EXPECT_EQ(l.model.ReportEvents[family.MarriageEvent].EventDateCode.view().mid(1, 4),
                  QStringView(c.marriageDayMonth));
    }
}

// A load names each of its steps as it begins, the writing and reading of its cache too; a file
// that wrote numeric dates in both orders has the dates of each order listed in the log.
TEST(ModelBuild, ALoadNamesItsStepsAndListsTheDatesOfBothOrders)
{
    QTemporaryDir dir;
    const QString path = WriteTestGedcom(
        dir, QStringLiteral("t.ged"),
        "0 @I1@ INDI\n1 NAME Al /Lee/\n1 BIRT\n2 DATE 12/25/1900\n1 FAMS @F1@\n1 FAMS @F2@\n"
        "1 OBJE\n2 FILE al.jpg\n"
        "0 @I2@ INDI\n1 NAME Bea /Lee/\n1 BIRT\n2 DATE 25/12/1901\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Cy /Lee/\n1 BIRT\n2 DATE 03/04/1930\n1 FAMC @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 @F2@ FAM\n1 HUSB @I1@\n");
    QImage portrait(20, 30, QImage::Format_RGB32);
    portrait.fill(Qt::gray);
    ASSERT_TRUE(portrait.save(dir.filePath(QStringLiteral("al.jpg")), "JPG"));
    ReportOptions options;
    options.SortChildrenByBirth = 1;
    options.PreparePlaceEntries = 1;
    options.FirstPictureAsPhoto = 1;
    QStringList shown;
    GedcomMedia media;
    media.progress.progress = [&shown](const QString& caption, qint64, qint64) {
        if (!caption.isEmpty())
            shown << caption;
    };
    RunContext context;
    ReportModel model;
    const LoadOutcome outcome =
        LoadModelCached(path, dir.path(), model, LoaderOptions(options), context, nullptr, media);
    ASSERT_TRUE(outcome.loaded);
    EXPECT_EQ(shown.join(u'|').toStdString(),
              "Processing GEDCOM data...|Sorting event data...|Sorting children...|"
              "Assigning personal photos...|Checking date field formats...|Preparing indexes...|"
              "Sorting occupations...|Sorting places...|Sorting dates...|"
              "Sorting causes of death...|Sorting spouses and parents...|Saving loaded data...");
    const qsizetype block = outcome.log.indexOf(QStringLiteral("Dual Date Styles:"));
    ASSERT_GE(block, 0) << outcome.log.join(u'\n').toStdString();
    EXPECT_EQ(outcome.log.mid(block),
              (QStringList{"Dual Date Styles:", "     Interpreted 1 date formatted dd/mm.",
                           "        I2: 25/12/1901", "     Interpreted 1 date formatted mm/dd.",
                           "        I1: 12/25/1900"}));

    shown.clear();
    bool restored = false;
    ReportModel again;
    ASSERT_TRUE(
        LoadModelCached(path, dir.path(), again, LoaderOptions(options), context, &restored, media)
            .loaded);
    EXPECT_TRUE(restored);
    EXPECT_EQ(shown, QStringList{"Recovering data..."});

    // Only the lists asked for are sorted, and named.
    for (const auto& [places, dates, steps] :
         {std::tuple{1, 0, "Preparing indexes...|Sorting places..."},
          std::tuple{0, 1, "Preparing indexes...|Sorting dates..."}, std::tuple{0, 0, ""}}) {
        ReportOptions some;
        some.PrepareOccupationEntries = 0;
        some.PrepareDeathCauseEntries = 0;
        some.PreparePlaceEntries = qint16(places);
        some.PrepareDateEntries = qint16(dates);
        QStringList asked;
        GedcomMedia quiet;
        quiet.progress.progress = [&asked](const QString& caption, qint64, qint64) {
            static const QStringList indexSteps = {"Preparing indexes...", "Sorting occupations...",
                                                   "Sorting places...", "Sorting dates...",
                                                   "Sorting causes of death..."};
            if (indexSteps.contains(caption))
                asked << caption;
        };
        ReportModel sorted;
        ASSERT_TRUE(LoadModelFromGedcom(path, sorted, LoaderOptions(some), context, quiet).loaded);
        EXPECT_EQ(asked.join(u'|').toStdString(), steps);
        EXPECT_EQ(sorted.DateIndex.count() > 0, dates == 1);
    }

    // One order alone is no news.
    Loaded single;
    Load(single, "0 @I1@ INDI\n1 NAME Al /Lee/\n1 BIRT\n2 DATE 12/25/1900\n"
                 "0 @I2@ INDI\n1 NAME Bea /Lee/\n1 BIRT\n2 DATE 03/04/1930\n");
    ASSERT_TRUE(single.outcome.loaded);
    EXPECT_FALSE(single.outcome.log.join(u'\n').contains(QStringLiteral("Dual Date Styles")));
}

// A picture that the data names by a web address is fetched once, through the download layer,
// and placed from its copy. A file found nowhere is named in the log with PLCH 1 and left out;
// with PLCH 0 it keeps its place, unreported, for the missing picture.
struct WebMedia : rw::test::Downloading {};

TEST_F(WebMedia, PicturesAreFetchedOnceAndMissingOnesFollowThePlaceholderOption)
{
    QFile png(rw::test::FixturePath("/gedcom/media-pixels.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    rw::test::LoopbackHttpServer server;
    rw::test::CannedAnswer picture;
    picture.body = png.readAll();
    server.answer("/pics/a.png", picture);
    const QString address = server.url("/pics/a.png").toString();
    QTemporaryDir dir;
    const QString copies = dir.filePath(QStringLiteral("Internet Files"));
    const QString path = WriteTestGedcom(dir, QStringLiteral("t.ged"),
                                         "0 @I1@ INDI\n1 NAME Al /Lee/\n1 OBJE\n2 FILE " +
                                             address.toUtf8() + "\n1 OBJE\n2 FILE gone.jpg\n");
    for (const qint16 placeholder : {1, 0, 1}) {
        SCOPED_TRACE(placeholder);
        ReportOptions options;
        options.MissingMediaIgnored = placeholder;
        RunContext context;
        ReportModel model;
        GedcomMedia media;
        media.fetchWebMedia = WebMediaIntoFolder(context, copies);
        const LoadOutcome outcome =
            LoadModelFromGedcom(path, model, LoaderOptions(options), context, media);
        ASSERT_TRUE(outcome.loaded);
        ASSERT_EQ(model.ReportMediaItems.count(), placeholder ? 1 : 2);
        EXPECT_EQ(model.ReportMediaItems[1].MediaFile.toString(),
                  copies + QStringLiteral("/127001:%1_pics_a.png").arg(server.url("/").port()));
        EXPECT_EQ(outcome.log.join(u'\n').contains(u"Media file not found"), placeholder == 1);
        EXPECT_EQ(server.requests(), 1) << "the copy is taken the next time";
    }
}

// The report load decodes embedded objects into the image store's "Decoded Object Files", made
// when missing. A reload takes each object's file as it is and writes nothing; another file's
// object of the same name but other bytes gets a file of its own beside it, and the first file
// keeps its object.
TEST(ModelBuild, EmbeddedObjectsDecodeIntoTheImageStoreOnceForAllReloads)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("Reports/Image Store/"));
    const QString decoded = store + QStringLiteral("Decoded Object Files/");
    const QString first = rw::test::FixturePath("/gedcom/media-embedded.ged");
    QByteArray otherPicture;
    {
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QBuffer buffer(&otherPicture);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
    }
    const QString other = WriteTestGedcom(
        dir, QStringLiteral("other.ged"),
        "0 @I1@ INDI\n1 NAME Bo /Lee/\n1 OBJE @M1@\n0 @M1@ OBJE\n1 FORM png\n1 BLOB\n2 CONT " +
            BlobEncode(otherPicture).toLatin1() + "\n");
    const auto load = [&](const QString& path) {
        RunContext context;
        ReportModel model;
        GedcomMedia media;
        media.imageStoreFolder = store;
        const LoadOutcome outcome = LoadModelFromGedcom(path, model, {}, context, media);
        EXPECT_TRUE(outcome.loaded) << outcome.message.toStdString();
        QStringList files;
        for (qint32 i = 1; i <= model.ReportMediaItems.count(); ++i)
            files << model.ReportMediaItems[i].MediaFile.toString();
        return files;
    };
    // Each file's name, bytes and time of writing; the times are set back so that a file
    // written again shows.
    const QDateTime long_ago(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto folder = [&] {
        QStringList listing;
        for (const QFileInfo& file : QDir(decoded).entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(file.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            listing << file.fileName() + u' ' + QString::fromLatin1(f.readAll().toHex()) + u' ' +
                           (file.lastModified() == long_ago ? u"old"_s : u"new"_s);
            f.setFileTime(long_ago, QFileDevice::FileModificationTime);
        }
        return listing;
    };

    const QStringList placed = load(first);
    ASSERT_FALSE(placed.isEmpty());
    for (const QString& file : placed)
        EXPECT_TRUE(file.startsWith(decoded) && QFileInfo(file).isFile()) << file.toStdString();
    const QStringList decodedOnce = folder();
    EXPECT_EQ(decodedOnce.size(), 4);
    EXPECT_EQ(decodedOnce.filter(u" new"_s).size(), 4);

    EXPECT_EQ(load(first), placed);
    QStringList unchanged = decodedOnce;
    unchanged.replaceInStrings(u" new"_s, u" old"_s);
    EXPECT_EQ(folder(), unchanged) << "a reload writes nothing";

    load(other);
    const QStringList withOther = folder();
    EXPECT_EQ(withOther.size(), 5);
    EXPECT_EQ(
        withOther.filter(u" new"_s),
        QStringList{u"M1 (2).png "_s + QString::fromLatin1(otherPicture.toHex()) + u" new"_s});
    EXPECT_EQ(load(first), placed);
    EXPECT_EQ(load(other), QStringList{decoded + u"M1 (2).png"_s});
    EXPECT_TRUE(folder().filter(u" new"_s).isEmpty());
}

TEST(ModelBuild, DamagedInputLoadsAsFarAsSound)
{
    QByteArray lines;
    for (int k = 0; k < 10000; ++k)
        lines += "2 NOTE line " + QByteArray::number(k) + "\n";
    Loaded l;
    Load(l, "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE 12 MAR 12345\n1 FAMC @F1@\n1 FAMS @F2@\n"
            "1 FAMC @F3@\n"
            "0 @I2@ INDI\n1 NAME Bo /Lee/\n1 FAMS @F1@\n1 FAMC @F2@\n"
            "1 RESI\n" +
                lines +
                "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n1 CHIL @I99@\n"
                "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
                "0 @F3@ FAM\n1 CHIL @I1@\n");
    ASSERT_TRUE(l.outcome.loaded);
    EXPECT_EQ(l.model.ReportIndis[1].ParentFamCount, 2);
    EXPECT_EQ(l.model.ReportFams[1].ChildCount, 1); // the missing child is left out
    EXPECT_EQ(ModelPersonLines(l.model).size(), 2);
}

TEST(ModelBuild, EmptyFilesAndFilesWithoutPersonsAreRefused)
{
    RunContext context;
    ReportModel model;
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.ged"));
    QFile(empty).open(QIODevice::WriteOnly);
    LoadOutcome outcome = LoadModelFromGedcom(empty, model, {}, context);
    EXPECT_FALSE(outcome.loaded);
    EXPECT_EQ(outcome.message, QStringLiteral("This is an empty file."));
    EXPECT_EQ(outcome.title, QStringLiteral("No Data"));

    Loaded l;
    Load(l, "0 @F1@ FAM\n");
    EXPECT_FALSE(l.outcome.loaded);
    EXPECT_EQ(l.outcome.title, QStringLiteral("No Data"));

    // Without persons, a path that does not name a GEDCOM file says the file may be none.
    const QString noPersons = QStringLiteral("There are no INDI records in this GEDCOM file.");
    const QString notStandard =
        noPersons +
        QStringLiteral("\r\n\r\nIt appears to not comply with the GEDCOM 5.5 standards.");
    struct Case {
        const char* path;
        QString title;
        QString message;
    } cases[] = {
        {"family.GED", QStringLiteral("No Data"), noPersons},
        {"family.txt", QStringLiteral("Invalid File"), notStandard},
        // The whole path is read: a folder's name counts.
        {"data.gedcom/family.txt", QStringLiteral("No Data"), noPersons},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.path));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 @F1@ FAM\n0 TRLR\n");
        file.close();
        ReportModel none;
        const LoadOutcome refused = LoadModelFromGedcom(path, none, {}, context);
        EXPECT_FALSE(refused.loaded) << c.path;
        EXPECT_EQ(refused.title, c.title) << c.path;
        EXPECT_EQ(refused.message, c.message) << c.path;
    }
}

} // namespace

// The model's memory counts each text block once, however many rows share it.
TEST(ModelBuild, MemoryCountsEachTextBlockOnce)
{
    ReportModel model;
    model.ReportIndis.reset(2);
    model.SubjectNameList.reset(2);
    const size_t blank = model.memoryBytes();
    model.ReportIndis[1].IndiId = QStringLiteral("I1234567");
    const size_t block = model.ReportIndis[1].IndiId.blockBytes();
    EXPECT_EQ(model.memoryBytes(), blank + block);
    model.ReportIndis[2].IndiId = model.ReportIndis[1].IndiId;
    model.SubjectNameList[1].Id = model.ReportIndis[1].IndiId;
    EXPECT_EQ(model.memoryBytes(), blank + block);
    model.ReportIndis[2].IndiId = QStringLiteral("I1234567");
    EXPECT_EQ(model.memoryBytes(), blank + 2 * block);
}

namespace {

QByteArray Encoded(const QByteArray& utf8, const char* encoding)
{
    if (qstrcmp(encoding, "UTF-16") == 0) {
        const QString text = QString::fromUtf8(utf8);
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    if (qstrcmp(encoding, "UTF-8") == 0)
        return QByteArray("\xEF\xBB\xBF") + utf8;
    return utf8; // ANSI: the text is ASCII
}

} // namespace

// The tags of the report program's ignore list go with every line below them, in a file of any
// encoding; the line after them at their own level stays.
TEST(ModelBuild, IgnoredTagsGoWithTheirLinesInEveryEncoding)
{
    const QByteArray file = "0 HEAD\n1 CHAR %CHAR%\n0 @I1@ INDI\n1 NAME Ann /Lind/\n1 BIRT\n"
                            "2 DATE 1900\n2 PLAC Lund\n3 _UID abc\n1 _UID 123\n2 _X deep\n"
                            "1 DEAT\n2 DATE 1970\n1 OCCU Baker\n0 TRLR\n";
    for (const char* encoding : {"ANSI", "UTF-8", "UTF-16"}) {
        SCOPED_TRACE(encoding);
        const QByteArray bytes = Encoded(QByteArray(file).replace("%CHAR%", encoding), encoding);
        ImportOptions imports;
        Loaded all;
        Load(all, bytes, LoaderOptions(ReportOptions(), imports));
        imports.IGNT = QStringLiteral("BIRT _UID");
        Loaded ignoring;
        Load(ignoring, bytes, LoaderOptions(ReportOptions(), imports));
        ASSERT_TRUE(all.outcome.loaded);
        ASSERT_TRUE(ignoring.outcome.loaded);
        const ReportIndi& person = ignoring.model.ReportIndis[ignoring.row("I1")];
        EXPECT_EQ(person.EventCount, all.model.ReportIndis[all.row("I1")].EventCount - 1);
        EXPECT_EQ(person.BirthEvent, 0);
        EXPECT_NE(person.DeathEvent, 0);
    }
}

namespace {

// An error while the report loader reads the file's lines names the line it was on; after the
// load the report has no input line.
TEST(ModelBuild, AnErrorDuringTheReadNamesTheLineItCameOn)
{
    test::RecordingShell shell;
    bool reported = false;
    QByteArray gedcom = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    for (int i = 1; i <= 200; ++i)
        gedcom += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME Anna /Berg/\r\n";
    gedcom += "0 TRLR\r\n";
    QTemporaryDir dir;
    const QString path = WriteTestGedcom(dir, QStringLiteral("t.ged"), gedcom);
    RunContext context;
    context.setShell(shell);
    // A few checks of Stop into the file, past its header.
    test::StopChecks checks(context);
    checks.onCheck = [&](int check) {
        if (check == 3 && !std::exchange(reported, true))
            context.errorReporter().report(5, QStringLiteral("midway"), QStringLiteral("M:P"), 1);
    };
    ReportModel model;
    EXPECT_TRUE(LoadModelFromGedcom(path, model, {}, context).loaded);
    ASSERT_TRUE(reported);
    const qsizetype input = shell.clipboard.indexOf(QStringLiteral("\r\nInput: "));
    ASSERT_GT(input, 0) << shell.clipboard.toStdString();
    const QStringList fields = shell.clipboard.mid(input + 9).split(QChar(0x00A6));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_TRUE(fields[0] == u"0" ? fields[2] == u"INDI" : fields[1] == u"NAME")
        << shell.clipboard.mid(input).toStdString();
    EXPECT_FALSE(context.errorReporter().loaderActive());
}

} // namespace
