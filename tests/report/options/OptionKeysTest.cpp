/*
 * Checks the table of report option keys against the settings text written from it and read back
 * through it. The helpers at the top cut that text into keys and lines, and build options that
 * differ from the defaults at each written key. Some tests walk the whole table and hold it to its
 * rules: unique four-character names, one written key for an option, and a default or none. Others
 * feed single lines through FindReportOptionKey and ReadOptionValue, the first five characters
 * naming the key and the rest being its value, and compare the resulting option. Each test builds
 * its own options and context, so they can run in any order.
 */
#include "report/options/OptionValues.h"
#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportSettingsFile.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// The order of the file as the key tables give it: the loading keys with the analysis limits
// after NOEX, the detail keys, the page keys, then the second half.
const char* const FileOrder =
    "PRIV CONF PIOO ASPP ASDO ASNP ASPC SUKN SULC AJDF CVQD LdSC LdSS UNKD SDSC NoPI NoPD NoAF "
    "NoAB NoLD RALI RALC RALP PIOP PIOC PIOD ASMR NCRP NCUF NOMC NCxT UNFC NPFX UCLN RLOS NOAL "
    "NOAA SAVR SAVC NMSN CVEV EXEV EXEL EVPT PLCH MNOP MEOP APOP IGAG IGTD IGAR SCBK IGME SCRD "
    "NSPD DATI NOEX ADEP DISL CIN1 GENL GEAR GLAT PFTC SEPA SHAO "
    "SOPR SOAL SOIT SOPG SOQY SONO SOME NONS SOQI SOQL SRSD SRLD SRSS SRLS SOLL REFS NOIS NRSD "
    "NRLD NRSS NRLS NOLL REFN NOIN NOSP ISTX IPTX NOFO RST1 RST2 RST3 RSUB NONP BARS BATM UNQU "
    "UNSP UNST ALFN EMNN CEXP RIND RRIN RAhn RdAb IADS DDES DOFW UDME EVAG RIXD RBAS BUEV REvT "
    "PARE PARI SNAR RELD ANCL XDYN "
    "ADPH ADPN ADSN PFON GSUB GNEW SEPP NRPA RFNM RFSZ TFNM MTFS BJUS PLND BRKR BFCD CLFS TABP "
    "RMTY INBY IBDY IDOB IPOB IDOD IPOD FTSL NOTC FASS NOUP RENM INTL TFNA DATS ERAF QTRF CACV "
    "CHDT RLAN "
    "SMbT ILMS IMLL ILMX TMFS FPME FPIM FPIF WMKF AWMK IMAR HTIL HTME PICF LAND IMED EXSP PPPg "
    "DPPg TSLT TSLB TSRT TSRB TSAD SPGT SPGL SPGR SPGB DPGT DPGI DPGO DPGB MARU GUIC PDEN PDFE "
    "PDFC PDFX PDSU PDFM PDHC PDBT PDOI GGlm eCM? ECDI ECLS NOCR nNN? nNC? iNI? iNZ? sKS? nSS? "
    "INFI INr1 INr2 INr3 INr4 INr5 INDI PRIN doIN doPA doDE doIR doAS doUN doFT doFD doNO doSR "
    "doSx doNT doMS doMx doIO doIP doID doIA doIC doRP doX0 doX1 doX2 doX3 doX4 doX5 doX6 doX7 "
    "doRN doII doCS exBM unMD unHC SHRO SCOP REPO inPG PGAF PDFL PDFP HTBN HTMS HTMF PHTF HTMC "
    "HTRF HTFZ TBXT colM colF colH coHB colP CUC0 CUC1 CUC2 CUC3 CUC4 CUC5 CUC6 CUC7 CUC8 CUC9 "
    "CUCA CUCB CUCC CUCD CUCE CUCF ILND IPLD IOCD IDED IYRD PlaP PlaM NamP OccP BINM SECR FBLP "
    "ALPH BBEP APPV SEPF OUTP GuiL";

// Keeps the order and any repeats of the lines, so the result can be held against FileOrder as a
// whole. "PRIV=0" gives "PRIV".
QStringList writtenKeys(const QString& text)
{
    QStringList keys;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        keys << line.left(4);
    return keys;
}

// The line of the key that expected begins with.
QString lineOf(const QString& text, const QString& expected)
{
    // Five characters take in the equals sign: for "SOAL=-1" the search is for "SOAL=", so a line
    // with another value is found too and the failed comparison shows what was written.
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        if (line.startsWith(expected.left(5)))
            return line;
    // A key that was not written gives a null string, which equals none of the non-empty lines
    // expected.
    return {};
}

// The kinds of sample text an option can take; unlikeDefaults picks its value by them.
enum class OptionForm { Number, Single, Text };

OptionForm FormOf(const ReportOptionKey& key)
{
    // The field is a variant of member pointers, so the type of the pointer alone tells the form;
    // no options value is needed.
    return std::visit(
        [](auto member) {
            using M = decltype(member);
            // Elements of the five-string array count as text. Whatever is neither float nor
            // string falls through to Number, so a field type added to the variant lands there
            // unless it gets a branch of its own.
            if constexpr (std::is_same_v<M, float ReportOptions::*>)
                return OptionForm::Single;
            else if constexpr (std::is_same_v<M, QString ReportOptions::*> ||
                               std::is_same_v<M, OptionElement<QString, 5>>)
                return OptionForm::Text;
            else
                return OptionForm::Number;
        },
        key.field);
}

// Options whose every member differs from the defaults, so that a default that is set shows.
ReportOptions unlikeDefaults()
{
    ReportOptions options;
    ReportSettingsContext context;
    LineEffects effects;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        // A key that is only read can share its field with a written one. Reading the sample
        // through it as well would put a second value over the first.
        if (key.write == KeyWrite::Never)
            continue;
        switch (FormOf(key)) {
        case OptionForm::Number:
            ReadOptionValue(options, key, QStringLiteral("77"), context, effects);
            break;
        case OptionForm::Single:
            ReadOptionValue(options, key, QStringLiteral("7.75"), context, effects);
            break;
        case OptionForm::Text:
            ReadOptionValue(options, key, QStringLiteral("German, not a default"), context,
                            effects);
            break;
        }
    }
    // The opposite of the 0, 0 and -1 that the defaults test expects of these three after
    // SetDefaultOpts, so each of them has to change there.
    options.ScopeEarlier = options.ScopeLater = -1;
    options.ScopeAll = 0;
    // Set after the loop, so that these values stand whatever the samples left in the two options.
    options.PDFMixedFonts = 1;
    options.ReportAscending = 0;
    return options;
}

} // namespace

TEST(ReportOptionKeys, TheWriterPutsTheKeysInTheOrderOfTheFile)
{
    ReportSettingsContext context;
    const QString text = ReportSettingsText(ReportOptions(), context);
    // Compared as one joined string, so a missing, added, repeated or swapped key fails.
    EXPECT_EQ(writtenKeys(text).join(u' '), QLatin1String(FileOrder));
    EXPECT_TRUE(text.startsWith(QLatin1String("PRIV=0\r\n")));
    // The last line ends with a line break like the others.
    EXPECT_TRUE(text.endsWith(QLatin1String("GuiL=English (US)\r\n")));
}

TEST(ReportOptionKeys, EveryKeyIsFourCharactersAndUnique)
{
    QSet<QString> seen;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        const QString name = QLatin1String(key.key);
        EXPECT_EQ(name.size(), 4) << key.key;
        EXPECT_FALSE(seen.contains(name)) << key.key;
        seen.insert(name);
        // Compares addresses: the lookup must return the entry of the table itself, and the table
        // must be the same object at each call.
        EXPECT_EQ(FindReportOptionKey(QString(name + u'=')), &key);
    }
    // The lookup minds upper and lower case, and without the equals sign it finds nothing.
    EXPECT_EQ(FindReportOptionKey(u"priv="), nullptr);
    EXPECT_EQ(FindReportOptionKey(u"PRIV"), nullptr);
}

TEST(ReportOptionKeys, DefaultsOfTheTableAreThoseOfAFreshValue)
{
    const ReportOptions fresh;
    const ReportOptions unlike = unlikeDefaults();
    // Starts away from the defaults, so an option that SetDefaultOpts sets can be told from one it
    // leaves alone.
    ReportOptions defaulted = unlike;
    ReportSettingsContext context;
    SetDefaultOpts(defaulted, context);
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        if (key.write == KeyWrite::Never)
            continue;
        if (key.hasDefault()) {
            EXPECT_TRUE(SameOptionValue(defaulted, fresh, key)) << key.key << " " << key.option;
        } else {
            // A key without a default must come through SetDefaultOpts untouched.
            EXPECT_TRUE(SameOptionValue(defaulted, unlike, key)) << key.key << " keeps its value";
        }
        // Guards the two checks above: were the sample equal to the default, they would pass
        // whether or not SetDefaultOpts had touched the option.
        EXPECT_FALSE(SameOptionValue(unlike, fresh, key)) << key.key << " test value is a default";
    }
    EXPECT_EQ(defaulted.ScopeEarlier, 0);
    EXPECT_EQ(defaulted.ScopeLater, 0);
    EXPECT_EQ(defaulted.ScopeAll, -1);
}

TEST(ReportOptionKeys, NineDetailOptionsOfTheFirstHalfHaveNoDefault)
{
    QStringList without;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        // Relies on the order of the table: the first walk ends before PFTC, the second runs from
        // SOPR up to SMbT. Moving keys across these three changes the lists expected.
        if (QLatin1String(key.key) == QLatin1String("PFTC"))
            break;
        if (!key.hasDefault())
            without << QLatin1String(key.key);
    }
    // CIN1 belongs to the analysis keys written among them.
    EXPECT_EQ(without.join(u' '), QLatin1String("ASPP ASDO ASNP ASPC CIN1"));
    without.clear();
    bool inDetail = false;
    for (const ReportOptionKey& key : ReportOptionKeys()) {
        // Once SOPR is met this stays true, so SOPR itself and the keys behind it are looked at.
        inDetail = inDetail || QLatin1String(key.key) == QLatin1String("SOPR");
        if (QLatin1String(key.key) == QLatin1String("SMbT"))
            break;
        if (inDetail && !key.hasDefault())
            without << QLatin1String(key.key);
    }
    EXPECT_EQ(without.join(u' '), QLatin1String("UNST IADS PARE PARI SNAR"));
}

TEST(ReportOptionKeys, DefaultsAsTheFileWritesThem)
{
    ReportOptions options;
    ReportSettingsContext context;
    // The values below are those for a context without a printer, whatever the machine running the
    // test has.
    context.printerAvailable = false;
    SetDefaultOpts(options, context);
    const QString text = ReportSettingsText(options, context);
    for (const char* line : {"SOAL=-1",
                             "SOQI=-1",
                             "RST1=Prepared by",
                             "RST2=Preparer's Name",
                             "RST3=",
                             "RFSZ=10",
                             "MTFS=9",
                             "RFNM=Times New Roman",
                             "TABP=1",
                             "QTRF=1",
                             "RLAN=English (US)",
                             "ILMS=2",
                             "IMAR=1",
                             "HTME=2",
                             "PPPg=6",
                             "DPPg=1",
                             "SPGT=0.5",
                             "SPGB=0",
                             "DPGI=1",
                             "DPGO=0.4",
                             "PDEN=0",
                             "PDHC=1",
                             "GGlm=3",
                             "ECDI=1",
                             "nNN?=1",
                             "SCOP=7",
                             "REPO=3",
                             "PDFL=1",
                             "PDFP=1",
                             "HTMS=1",
                             "HTRF=Arial",
                             "HTFZ=3",
                             "colM=16773345",
                             "colF=16771839",
                             "colH=#3333CC",
                             "coHB=#FFFFFF",
                             "colP=#000080",
                             "ADEP=3",
                             "NOEX=0"}) {
        const QString expected = QLatin1String(line);
        // The whole line must match: "IMAR=1" would not accept "IMAR=10", and "RST3=" asks for an
        // empty value.
        EXPECT_EQ(lineOf(text, expected), expected) << line;
    }
}

TEST(ReportOptionKeys, KeysOfOlderFilesShareTheOptionOfTheirSuccessor)
{
    for (const ReportOptionKey& older : ReportOptionKeys()) {
        if (older.write != KeyWrite::Never)
            continue;
        int successors = 0;
        // Each match adds one. An older key must find exactly one written key with its field, the
        // section control key none.
        for (const ReportOptionKey& key : ReportOptionKeys())
            successors += key.write != KeyWrite::Never && key.field == older.field;
        const bool sectionControl = older.conversion == KeyConversion::OlderSectionControlKey;
        EXPECT_EQ(successors, sectionControl ? 0 : 1) << older.key;
    }
    for (const ReportOptionKey& a : ReportOptionKeys())
        for (const ReportOptionKey& b : ReportOptionKeys())
            if (&a != &b && a.write != KeyWrite::Never && b.write != KeyWrite::Never) {
                // Two written keys on one field would let the later line of a file overwrite the
                // earlier one.
                EXPECT_FALSE(a.field == b.field) << a.key << " and " << b.key;
            }
}

TEST(ReportOptionKeys, OfTwoKeysOfOneOptionTheLaterLineDecides)
{
    struct Case {
        const char* lines;
        qint16 ReportOptions::*option;
        qint16 expected;
    };
    // COUS and eCM? share an option: "COUS=A" gives 1 and a following "eCM?=0" makes it 0, while
    // the reverse order ends at 1. DEST counts the formats differently from OUTP: 1 gives 0, 6
    // gives 2, 0 after "OUTP=4" gives 3, and 9 after "OUTP=5" still ends at 5.
    const Case cases[] = {
        {"COUS=A\neCM?=0", &ReportOptions::CousinMethod, 0},
        {"eCM?=0\nCOUS=A", &ReportOptions::CousinMethod, 1},
        {"COUS=a", &ReportOptions::CousinMethod, 0},
        {"NOIR=1", &ReportOptions::ImageReduction, 3},
        {"NOIR=0", &ReportOptions::ImageReduction, 0},
        {"NOIR=1\nIMAR=2", &ReportOptions::ImageReduction, 2},
        {"IMAR=4", &ReportOptions::ImageReduction, 3},
        {"DUPX=1", &ReportOptions::DuplexAdjust, 1},
        {"DUPX=1\nTSAD=0", &ReportOptions::DuplexAdjust, 0},
        {"DEST=1", &ReportOptions::OutputFormat, 0},
        {"DEST=6", &ReportOptions::OutputFormat, 2},
        {"OUTP=4\nDEST=0", &ReportOptions::OutputFormat, 3},
        {"DEST=0\nOUTP=4", &ReportOptions::OutputFormat, 4},
        {"OUTP=5\nDEST=9", &ReportOptions::OutputFormat, 5},
    };
    for (const Case& c : cases) {
        ReportOptions options;
        ReportSettingsContext context;
        LineEffects effects;
        // The options live through all lines of a case, which is what lets the later one decide.
        // "COUS=A" splits into "COUS=" and "A". The result of the lookup is dereferenced
        // unchecked, so a case may only use keys that the table has.
        for (const QString& line : QString::fromLatin1(c.lines).split(u'\n'))
            ReadOptionValue(options, *FindReportOptionKey(QStringView(line).left(5)), line.mid(5),
                            context, effects);
        EXPECT_EQ(options.*(c.option), c.expected) << c.lines;
    }
}

TEST(ReportOptionKeys, ChangesAskForLoadingOrAnalysisByTheirMarks)
{
    struct Case {
        const char* line;
        bool reload;
        bool reanalysis;
    };
    // A value must differ from the default to count as a change: "ADEP=0" does, as the default is
    // written as 3. "RFSZ=12" differs from 10 too, yet asks for neither.
    const Case cases[] = {
        {"NOAL=1", false, false},   {"IGAG=1", true, false}, {"NOUP=1", true, false},
        {"EXEL=BURI", true, false}, {"NOEX=1", true, false}, {"ADEP=0", false, true},
        {"GLAT=4", false, true},    {"PFTC=0", false, true}, {"RFSZ=12", false, false},
    };
    for (const Case& c : cases) {
        ReportOptions after;
        ReportSettingsContext context;
        LineEffects effects;
        const QString line = QLatin1String(c.line);
        ReadOptionValue(after, *FindReportOptionKey(QStringView(line).left(5)), line.mid(5),
                        context, effects);
        // Both sides start from fresh options, so the one line read is the only difference between
        // them.
        const OptionChanges changes = ChangedOptionEffects(ReportOptions(), after);
        EXPECT_EQ(changes.reload, c.reload) << c.line;
        EXPECT_EQ(changes.reanalysis, c.reanalysis) << c.line;
    }
}

TEST(ReportOptionKeys, NumbersTakeAPointOrACommaAndRoundHalvesToEven)
{
    struct Case {
        const char* text;
        std::optional<qint64> whole;
    };
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2, "0,5" gives 0 and "3,5" gives 4.
    // Empty text, letters and a number too large for a double give no value instead of zero.
    const Case cases[] = {{" 1", 1},          {"1.5", 2},          {"2.5", 2},
                          {"-1", -1},         {"0,5", 0},          {"3,5", 4},
                          {"", std::nullopt}, {"x", std::nullopt}, {"1e400", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(SettingsWholeNumber(QString::fromLatin1(c.text)), c.whole) << c.text;
    // 10.5 and 0.5 are exact in binary, so plain equality holds.
    EXPECT_EQ(SettingsSingle(u"10,5"), 10.5f);
    EXPECT_EQ(SettingsSingle(u" 0.5 "), 0.5f);
    EXPECT_EQ(SettingsSingle(u"nan"), std::nullopt);
    EXPECT_EQ(SettingsSingleText(10.5f), QStringLiteral("10.5"));
    // 0.4 has no exact float; widened to double it would show further digits, so the text must be
    // made at single precision.
    EXPECT_EQ(SettingsSingleText(0.4f), QStringLiteral("0.4"));
    EXPECT_EQ(SettingsSingleText(10.f), QStringLiteral("10"));
}
