/*
 * Runs the reading and saving of the report settings file against real files in a temporary
 * folder. A typical test puts bytes at settingsPath(), starts from default options, reads, and
 * compares the resulting options; others go the opposite way, from options to the saved bytes or
 * to ReportSettingsText. The context passed to these calls carries the folders, flags and
 * callbacks, so tests set what they need there before the call. It also points at the import
 * options, which a read or save can move through a second file, rtpsimp.ini. Messages passed to
 * context.warn are gathered in a list, so tests can check how often the user is told something.
 */
#include "core/TextLookup.h"
#include "report/options/ReportOptionKeys.h"
#include "report/options/ReportSettingsFile.h"

#include "gedcom/ImportOptions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// GoogleTest builds a new fixture object for each test, so folder, context, options and warnings
// start fresh and no test depends on another having run.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("options"));
        QDir(dir.path()).mkpath(QStringLiteral("reports"));
        context.optionsFolder = dir.filePath(QStringLiteral("options"));
        context.reportDataFolder = dir.filePath(QStringLiteral("reports"));
        // The context keeps this address, so tests reset import by assigning to it; the pointer
        // stays valid and later reads still fill the same object.
        context.importOptions = &import;
        context.warn = [this](const QString& message) { warnings << message; };
    }
    QString settingsPath() const { return ReportSettingsPath(context); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Opening with WriteOnly empties an existing file, so a second call replaces the content. The
    // file is flushed and closed when it goes out of scope, before the caller reads it. A failed
    // assertion leaves only this helper, not the calling test.
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file; tests for absence
    // therefore use QFile::exists.
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Puts the byte order mark FF FE before the raw 16-bit units, in the machine's byte order,
    // which matches the mark on little-endian machines. The size is counted rather than searched
    // for, so a zero character inside the text is kept. Callers that want no mark cut it off with
    // mid(2).
    static QByteArray utf16(const QString& text)
    {
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return out;
    }
    // Defaults, then the file at path written from text.
    ReportSettingsRead readText(const QByteArray& fileBytes)
    {
        writeBytes(settingsPath(), fileBytes);
        // A test may call this several times; starting from a new value keeps an option set by an
        // earlier file from passing as the result of this one. The import options are not reset
        // here.
        options = ReportOptions();
        SetDefaultOpts(options, context);
        return ReadRTPSini(settingsPath(), options, context);
    }
    // Every option away from its default, each to a value that reads back as it is written.
    ReportOptions everyOptionChanged() const
    {
        ReportOptions changed;
        // Counts the keys from 1 and goes into each generated value, so that two options of one
        // type swapped between keys would compare unequal. The first key gets 1.25, 100001 or 101,
        // depending on its type.
        int n = 0;
        for (const ReportOptionKey& key : ReportOptionKeys()) {
            ++n;
            std::visit(
                [&](auto member) {
                    // Picks the value by the option's type. The text holds an equals sign, letters
                    // beyond ANSI and a closing space, all of which must survive. A quarter is
                    // exact in a float, so no rounding enters the comparison. The qint32 values
                    // lie above 32767 and would be lost if such a key were read as 16 bits.
                    auto set = [&](auto& option) {
                        using T = std::remove_cvref_t<decltype(option)>;
                        if constexpr (std::is_same_v<T, QString>)
                            option = QString::fromUtf8("Zoë=中 %1 ").arg(n);
                        else if constexpr (std::is_same_v<T, float>)
                            option = n + 0.25f;
                        else if constexpr (std::is_same_v<T, qint32>)
                            option = 100000 + n;
                        else
                            option = T(100 + n);
                    };
                    // A key's field is either a plain member pointer or an array member with an
                    // index. Because member is a template parameter here, the requires test
                    // chooses the branch at compile time and the other one is never instantiated.
                    if constexpr (requires { member.table; })
                        set((changed.*(member.table))[member.index]);
                    else
                        set(changed.*member);
                },
                key.field);
        }
        // Options whose reading leaves only some values as written.
        changed.PlacePicSize = 0;
        // These assignments must come after the loop, since they replace the numbers it generated
        // with values that a read gives back unchanged. TabFormatting shows why: a value such as 7
        // comes back as 1, so the loop's number could not round trip.
        changed.MapsPerPage = 0;
        changed.ImageReduction = 2;
        changed.PDFEngine = 1;
        changed.PDFMixedFonts = 1;
        changed.ScopeEarlier = -1;
        changed.ScopeLater = 0;
        changed.ScopeAll = 0;
        changed.ReportAscending = 0;
        changed.TabFormatting = 2;
        changed.PrepareTreeCharts = 1;
        changed.GuiLanguage = QStringLiteral("German");
        changed.SubjectIndiId = QStringLiteral("I12");
        // The path has to name an existing file, because reading empties CurrentGedFile when the
        // file is not there.
        changed.CurrentGedFile = gedFile();
        for (qint16 ReportOptions::*descriptor :
             {&ReportOptions::PlaceDescriptions, &ReportOptions::OccupationDescriptions,
              &ReportOptions::DeathDescriptions, &ReportOptions::YearDescriptions,
              &ReportOptions::PlacePictures, &ReportOptions::PlaceMaps,
              &ReportOptions::NamePictures, &ReportOptions::OccupationPictures})
            changed.*descriptor = 1;
        // The closing steps can change these boxes to match other options, so the boxes and the
        // descriptors above are all switched on together.
        for (int i = 0; i < 8; ++i)
            changed.IndexDetailBoxes[i] = 1;
        return changed;
    }
    // Creates the file on the first call and returns the same path afterwards. The space and the
    // accented letter in the name make each test that stores the path check its encoding too.
    QString gedFile() const
    {
        const QString ged = dir.filePath(QStringLiteral("family tree é.ged"));
        if (!QFile::exists(ged))
            writeBytes(ged, "0 HEAD\r\n0 TRLR\r\n");
        return ged;
    }

    // Declared first and so destroyed last; its destructor removes the folder with everything the
    // test wrote.
    QTemporaryDir dir;
    ReportSettingsContext context;
    ImportOptions import;
    ReportOptions options;
    QStringList warnings;
};

} // namespace

TEST_F(SettingsFile, EveryOptionRoundTripsThroughTheFile)
{
    const ReportOptions changed = everyOptionChanged();
    import.IETC = 4;
    import.PMEF = QStringLiteral("/media/pictures");
    ASSERT_TRUE(SaveRTPSini(settingsPath(), changed, context));
    import = ImportOptions();
    // Puts options back to the defaults, so the equality below can come only from what the file
    // held.
    SetDefaultOpts(options, context);
    const ReportSettingsRead read = ReadRTPSini(settingsPath(), options, context);
    EXPECT_TRUE(read.found);
    EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
    EXPECT_TRUE(options == changed);
    for (const ReportOptionKey& key : ReportOptionKeys())
        if (key.write != KeyWrite::Never) {
            const QString line = QLatin1String(key.key);
            EXPECT_TRUE(ReportSettingsText(options, context).contains(line)) << key.key;
        }
    // import was replaced by a fresh value after the save, so these two values must have come back
    // from disk, through the separate import options file.
    EXPECT_EQ(import.IETC, 4);
    EXPECT_EQ(import.PMEF, QStringLiteral("/media/pictures"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("options/rtpsimp.ini"))));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(SettingsFile, TheFileIsUtf16WithMarkAndCrLf)
{
    ASSERT_TRUE(SaveRTPSini(settingsPath(), ReportOptions(), context));
    const QByteArray written = bytes(settingsPath());
    // The length is given because the bytes contain zeros, at which a plain string would end.
    // Twelve bytes are the mark of two plus the five characters of PRIV= at two bytes each.
    EXPECT_TRUE(written.startsWith(QByteArray("\xFF\xFEP\0R\0I\0V\0=\0", 12)));
    EXPECT_TRUE(written.endsWith(QByteArray("\r\0\n\0", 4)));
    EXPECT_FALSE(written.contains(QByteArray("\n\0\n\0", 4))); // no blank lines
}

TEST_F(SettingsFile, DecimalsAreWrittenWithAPointWhateverTheLocale)
{
    const QLocale before;
    // German writes 10.5 as 10,5, so number formatting that followed the default locale would show
    // here. The default holds for the whole process, so it is put back before the checks and other
    // tests do not inherit it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    options.ReportFontSize = 10.5f;
    options.MarginTop = 0.75f;
    const QString text = ReportSettingsText(options, context);
    QLocale::setDefault(before);
    EXPECT_TRUE(text.contains(QLatin1String("RFSZ=10.5\r\n")));
    EXPECT_TRUE(text.contains(QLatin1String("SPGT=0.75\r\n")));
}

TEST_F(SettingsFile, AHandWrittenFileReadsAsTheLayoutSays)
{
    // Each entry tries one rule of the reader, and none of them may cause a warning. The literal
    // keeps its embedded zero character, which utf16() then writes out as well.
    const QString text = QStringLiteral(
        "PRIV=1\r\npriv=0\r\nREFS=2\r\nREFS=2\r\nREFS=3\r\nUNST=a=b\r\n"
        "RFSZ=12,5\r\nSPGT=0,5\r\nDPGI=1.25\r\nMTFS=0\r\nHTFZ=0\r\nPDEN=2\r\nCLFS=70000\r\n"
        "SCOP=5\r\nSCOP=7\r\nREPO=5\r\nGuiL=the German one\r\nINDI=Smith, Mary {I12}\r\n"
        "TABP=7\r\nPRIVATE\r\n\r\nGEAR=\r\nGLAT= 4 \r\nEXEL=BURI, CENS\r\nPDFL=2\0junk\r\n");
    const ReportSettingsRead read = readText(utf16(text));
    EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
    // Keys are case sensitive: priv=0 does not touch the option that PRIV=1 set, and PRIVATE, a
    // line without an equals sign, has no effect.
    EXPECT_EQ(options.IgnorePrivateData, 1);
    // When a key is repeated, the last line wins: 2, 2, 3 gives 3.
    EXPECT_EQ(options.SourceFontReduction, 3);
    // Only the first equals sign separates key and value; later ones belong to the value.
    EXPECT_EQ(options.UnknownNameText, QStringLiteral("a=b"));
    // A decimal comma is read like a point, so 12,5 gives 12.5; the save below writes it with a
    // point.
    EXPECT_EQ(options.ReportFontSize, 12.5f);
    EXPECT_EQ(options.MarginTop, 0.5f);
    EXPECT_EQ(options.BindingInner, 1.25f);
    // A zero font size stands for the default: MTFS=0 becomes 9 and HTFZ=0 becomes 3.
    EXPECT_EQ(options.TreeFontMaxSize, 9.f);
    EXPECT_EQ(options.HTMLFontSize, 3);
    // One key can set two options: PDEN=2 switches on both of these, and the writer joins them
    // into PDEN=2 again.
    EXPECT_EQ(options.PDFEngine, 1);
    EXPECT_EQ(options.PDFMixedFonts, 1);
    EXPECT_EQ(options.BlankLineCompression, 70000);
    // SCOP=5 sets both scope options to -1. The SCOP=7 after it changes nothing, as the text
    // written below still says SCOP=5.
    EXPECT_EQ(options.ScopeEarlier, -1);
    EXPECT_EQ(options.ScopeAll, -1);
    EXPECT_EQ(options.ReportAscending, -1);
    // The language is found inside the longer text, and the subject's id is taken from the braces
    // in the next check.
    EXPECT_EQ(options.GuiLanguage, QStringLiteral("German"));
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I12"));
    EXPECT_EQ(options.TabFormatting, 1);
    // GEAR with no value reads as 0 without a warning, while the bad input test counts an empty
    // ADPN as a problem; what an empty value means depends on the key. The spaces around the 4 of
    // GLAT are ignored.
    EXPECT_EQ(options.EarlierGenLimit, 0);
    EXPECT_EQ(options.LaterGenLimit, 4);
    EXPECT_EQ(options.CustomEventTypeList, QStringLiteral("BURI, CENS"));
    // The value ends at the zero character, so what follows it is dropped and 2 remains.
    EXPECT_EQ(options.OutputFileNaming, 2);
    // The next save writes what was read, in the writer's own forms.
    const QString written = ReportSettingsText(options, context);
    EXPECT_TRUE(written.contains(QLatin1String("\r\nPDEN=2\r\n")));
    EXPECT_TRUE(written.contains(QLatin1String("\r\nSCOP=5\r\n")));
    EXPECT_TRUE(written.contains(QLatin1String("\r\nRFSZ=12.5\r\n")));
}

TEST_F(SettingsFile, OtherEncodingsReadAlike)
{
    // The lines end in LF, CR and CRLF in turn, so each encoding is also tried with all three line
    // ends.
    const QString text = QString::fromUtf8("PRIV=1\nRST3=Zoë Ångström\rINFI=x\r\nRFSZ=11\n");
    const QByteArray utf16le = utf16(text).mid(2);
    QByteArray utf16be;
    // Swaps the two bytes of each unit. Reading at i + 1 stays in range because UTF-16 text has an
    // even number of bytes.
    for (qsizetype i = 0; i < utf16le.size(); i += 2)
        utf16be.append(utf16le[i + 1]).append(utf16le[i]);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The accented bytes of the ANSI entry do not form valid UTF-8, which sets it apart from the
    // unmarked UTF-8 entry.
    const Case cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 without mark", text.toUtf8()},
        {"ANSI", QByteArray("PRIV=1\nRST3=Zo\xEB \xC5ngstr\xF6m\rINFI=x\r\nRFSZ=11\n")},
        {"UTF-16LE without mark", utf16le},
        {"UTF-16BE with mark", "\xFE\xFF" + utf16be},
    };
    for (const Case& c : cases) {
        const ReportSettingsRead read = readText(c.bytes);
        EXPECT_EQ(options.IgnorePrivateData, 1) << c.name;
        EXPECT_EQ(options.SubtitleLine3, QString::fromUtf8("Zoë Ångström")) << c.name;
        EXPECT_EQ(options.ReportFontSize, 11.f) << c.name;
        EXPECT_TRUE(read.warning.isEmpty()) << c.name;
    }
}

TEST_F(SettingsFile, BadInputKeepsDefaultsWarnsOnceAndReadsOn)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int problems;
        bool warned;
    };
    // Starts with a line end so that it closes the bad line before it. Its values differ from the
    // defaults or need a closing step, which shows that reading went on past the bad line.
    const QByteArray goodTail = "\r\nTABP=9\r\nRFSZ=14\r\nGuiL=French\r\n";
    // CONF=1 takes twelve bytes; cutting three leaves CONF and half of the equals sign, so no
    // complete assignment remains. The two whole lines before it must still count, and no problem
    // is reported.
    QByteArray truncated = utf16(QStringLiteral("PRIV=1\r\nRFSZ=13\r\nCONF=1"));
    truncated.chop(3); // half a character and the rest of the line are gone
    QByteArray binary;
    // A fixed sequence, so every run sees the same bytes: 13, 252, 235 and so on. As 7919 is odd,
    // any 256 steps in a row produce each byte value once, zeros and line ends included.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) % 256));
    // The number of problems and the warning are separate: an empty or binary file has no problem
    // to list but still warns, while unknown and repeated keys do neither. 70000 is refused
    // because it does not fit a 16-bit option.
    const Case cases[] = {
        {"16-bit key holding 70000", "PRIV=70000\r\nSOLL=70000" + goodTail, 2, true},
        {"letters and empty values", "ADPH=yes\r\nADPN=\r\nRFSZ=big" + goodTail, 3, true},
        {"unknown and repeated keys", "ZZZZ=1\r\nPRIVATE=1\r\nRFSZ=9\r\nRFSZ=10" + goodTail, 0,
         false},
        {"empty file", "", 0, true},
        {"binary", binary, 0, true},
    };
    for (const Case& c : cases) {
        warnings.clear();
        const ReportSettingsRead read = readText(c.bytes);
        EXPECT_EQ(read.problems.size(), c.problems) << c.name;
        // One warning covers the whole read, even for the case with three problems.
        EXPECT_EQ(warnings.size(), c.warned ? 1 : 0) << c.name;
        EXPECT_EQ(read.needsRewrite(), c.warned) << c.name;
        if (c.bytes.endsWith(goodTail)) {
            EXPECT_EQ(options.ReportFontSize, 14.f) << c.name << ": later lines are read";
            EXPECT_EQ(options.TabFormatting, 1) << c.name << ": the closing steps ran";
            EXPECT_EQ(options.GuiLanguage, QStringLiteral("French")) << c.name;
        }
        EXPECT_EQ(options.IgnorePrivateData, 0) << c.name;
        EXPECT_EQ(options.SourceShortLinesChoice, 0) << c.name;
        EXPECT_EQ(options.PageHeadings, 1) << c.name;
        EXPECT_EQ(options.PageNumbers, 1) << c.name;
        // The next write is clean and reads without a word.
        ASSERT_TRUE(SaveRTPSini(settingsPath(), options, context));
        warnings.clear();
        // The second read starts from these same options rather than from defaults, so it must
        // neither change a value nor find anything to report in the file just saved.
        const ReportOptions kept = options;
        EXPECT_TRUE(ReadRTPSini(settingsPath(), options, context).warning.isEmpty()) << c.name;
        EXPECT_TRUE(options == kept) << c.name;
    }
    const ReportSettingsRead read = readText(truncated);
    EXPECT_EQ(options.IgnorePrivateData, 1);
    EXPECT_EQ(options.ReportFontSize, 13.f);
    EXPECT_TRUE(read.problems.isEmpty());
}

TEST_F(SettingsFile, ABadImportOptionsLineJoinsTheOneWarning)
{
    writeBytes(dir.filePath(QStringLiteral("options/rtpsimp.ini")), "IETC=9\r\nHTMS=1\r\n");
    readText("PRIV=x\r\nCONF=1\r\n");
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QLatin1String("PRIV=x")));
    EXPECT_TRUE(warnings[0].contains(QLatin1String("rtpsimp.ini: IETC=9")));
    EXPECT_EQ(options.IgnoreConfidentialData, 1);
    // The refused 9 leaves IETC at 1, and the HTMS line after it is still read.
    EXPECT_EQ(import.IETC, 1);
    EXPECT_EQ(import.HTMS, 1);
}

TEST_F(SettingsFile, AMissingFileGivesTheStartValuesAndRunsTheClosingSteps)
{
    // These values are set by hand, without SetDefaultOpts, to tell apart what a missing file
    // resets, what the closing steps correct (TabFormatting from 5 to 1) and what stays as it was.
    options.SubtitleLine2 = QStringLiteral("Ann Smith");
    options.GreatGreatLimit = 7;
    options.MarginTop = 2;
    options.TabFormatting = 5;
    options.IgnorePrivateData = 1;
    QString loaded;
    context.loadReportLanguage = [&](const QString& language) { loaded = language; };
    const ReportSettingsRead read = ReadRTPSini(settingsPath(), options, context);
    EXPECT_FALSE(read.found);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(options.SubtitleLine2, QStringLiteral("Preparer's Name"));
    EXPECT_EQ(options.GreatGreatLimit, 3);
    EXPECT_EQ(options.MarginTop, 0.5f);
    EXPECT_EQ(options.TabFormatting, 1);
    EXPECT_EQ(options.IgnorePrivateData, 1); // other options keep their values
    EXPECT_EQ(loaded, QStringLiteral("English (US)"));
}

// A new settings file takes the cover's lines in the interface language.
TEST_F(SettingsFile, TheStartValuesAreInTheInterfaceLanguage)
{
    struct German : TextLookup {
        // Hands back any other text unchanged, so only the two lines of the cover differ from the
        // English start values.
        QString GuiStr(const QString& english) const override
        {
            if (english == u"Prepared by")
                return QStringLiteral("Erstellt von");
            return english == u"Preparer's Name" ? QStringLiteral("Name des Verfassers") : english;
        }
    } german;
    // The context keeps only the address, so the lookup object has to live until the read is done.
    context.text = &german;
    EXPECT_FALSE(ReadRTPSini(settingsPath(), options, context).found);
    EXPECT_EQ(options.SubtitleLine1, QStringLiteral("Erstellt von"));
    EXPECT_EQ(options.SubtitleLine2, QStringLiteral("Name des Verfassers"));
}

TEST_F(SettingsFile, ClosingStepsBringTheOptionsIntoLine)
{
    context.placePicsExist = true;
    context.printers = {QStringLiteral("Laser"), QStringLiteral("Inkjet")};
    context.defaultPrinter = QStringLiteral("Inkjet");
    int renewed = 0;
    context.renewSectionControl = [&] { ++renewed; };
    // The first file holds settings that contradict each other or name things that do not exist:
    // the lost file is emptied, the unknown printer gives way to the default one, and PlaP=0 goes
    // with box 3 ending at 0 although IPLD asks for 1.
    readText(utf16(QStringLiteral("IPLD=1\r\nPlaP=0\r\ndoX3=1\r\ndoRN=1\r\nIOCD=1\r\n"
                                  "PFTC=0\r\ndoFT=1\r\nINFI=/nowhere/lost.ged\r\nPRIN=Gone\r\n")));
    EXPECT_EQ(options.IndexDetailBoxes[3], 0);
    EXPECT_EQ(options.IndexDetailBoxes[1], 1);
    EXPECT_EQ(options.IndexDetailBoxes[0], 1);
    EXPECT_EQ(options.IndexDetailBoxes[8], 1);
    EXPECT_EQ(options.IncludeTreeCharts, 0);
    EXPECT_TRUE(options.CurrentGedFile.isEmpty());
    EXPECT_EQ(options.ReportPrinter, QStringLiteral("Inkjet"));
    EXPECT_EQ(renewed, 0);

    const ReportSettingsRead read = readText(utf16(
        QStringLiteral("IPLD=0\r\nPlaP=1\r\nPlaS=3\r\nPRIN=Laser\r\nINFI=%1\r\n").arg(gedFile())));
    // The opposite case: PlaP=1 switches box 3 on against IPLD=0, and the read reports the box as
    // not enabled, so its state is fixed by the other option.
    EXPECT_EQ(options.IndexDetailBoxes[3], 1);
    EXPECT_FALSE(read.indexDetailEnabled[3]);
    EXPECT_EQ(options.ReportPrinter, QStringLiteral("Laser"));
    EXPECT_EQ(options.CurrentGedFile, gedFile());
    EXPECT_TRUE(read.gedFileTime.isValid());
    // PlaS belongs to older files: reading it marks the file as old, and the next save leaves the
    // key out.
    EXPECT_TRUE(read.olderFile);
    EXPECT_EQ(renewed, 1);
    EXPECT_FALSE(ReportSettingsText(options, context).contains(QLatin1String("PlaS=")));
}

TEST_F(SettingsFile, TheCustomLanguageIsWrittenAndReadWhileActive)
{
    // The options say German and the file below says French, yet Custom is both written and read
    // while customLangActive is set; clearing the flag makes the file's language count again.
    options.ReportLanguage = QStringLiteral("German");
    context.customLangActive = true;
    EXPECT_TRUE(
        ReportSettingsText(options, context).contains(QLatin1String("\r\nRLAN=Custom\r\n")));
    readText(utf16(QStringLiteral("RLAN=French\r\n")));
    EXPECT_EQ(options.ReportLanguage, QStringLiteral("Custom"));
    context.customLangActive = false;
    readText(utf16(QStringLiteral("RLAN=French\r\n")));
    EXPECT_EQ(options.ReportLanguage, QStringLiteral("French"));
}

TEST_F(SettingsFile, CommandLineFileAndSubjectAreNotOverwritten)
{
    context.subjectFromCommandLine = true;
    context.gedFileFromCommandLine = true;
    // INFI names a file that exists, so an empty CurrentGedFile below proves the line was ignored
    // and not emptied for want of a file. The test reads directly because readText would wipe the
    // subject set next.
    writeBytes(settingsPath(), utf16(QStringLiteral("INDI=I9\r\nINFI=%1\r\n").arg(gedFile())));
    options.SubjectIndiId = QStringLiteral("I1");
    ReadRTPSini(settingsPath(), options, context);
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I1"));
    EXPECT_TRUE(options.CurrentGedFile.isEmpty());
}

TEST_F(SettingsFile, TemplatesLeaveOutTheFileTheRecentFilesAndTheSubject)
{
    ReportOptions current;
    current.CurrentGedFile = gedFile();
    current.RecentGedFiles[0] = QStringLiteral("/a.ged");
    current.SubjectIndiId = QStringLiteral("I7");
    current.IgnoreAgeData = 1;
    current.AnalysisBreadth = 1;
    const QString folder = OptionsTemplateFolder(context);
    ASSERT_FALSE(folder.isEmpty());
    import.IETC = 3;
    // The name is given without an ending; the save adds .opt for the options and writes the
    // import options beside it as Bookimp.ini.
    ASSERT_TRUE(SaveOptionsTemplate(folder + QStringLiteral("/Book"), current, context));
    EXPECT_FALSE(context.templateTransfer);
    const QString templatePath = folder + QStringLiteral("/Book.opt");
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes(templatePath).constData() + 2));
    for (const char* key : {"INFI=", "INr1=", "INr5=", "INDI="})
        EXPECT_FALSE(text.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Bookimp.ini")));

    // A template that holds them (written by hand) changes none of them, nor takes a hand-over.
    writeBytes(templatePath,
               bytes(templatePath) +
                   utf16(QStringLiteral("INFI=/x.ged\r\nINDI=I99\r\nINr1=/y\r\n")).mid(2));
    // A waiting hand-over file belongs to a normal start. Retrieving a template must neither take
    // its subject nor delete it, so it still exists at the end.
    writeBytes(context.optionsFolder + QStringLiteral("/rtpslast.ini"), "INDI=I55\r\n");
    options = ReportOptions();
    options.SubjectIndiId = QStringLiteral("I3");
    options.RecentGedFiles[0] = QStringLiteral("/mine.ged");
    import.IETC = 1;
    // The template's own options and its import options arrive (IgnoreAgeData 1, IETC 3), while
    // the subject and the recent files keep the values set just above.
    const TemplateRetrieved retrieved = RetrieveOptionsTemplate(templatePath, options, context);
    EXPECT_FALSE(context.templateTransfer);
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I3"));
    EXPECT_EQ(options.RecentGedFiles[0], QStringLiteral("/mine.ged"));
    EXPECT_EQ(options.IgnoreAgeData, 1);
    EXPECT_EQ(import.IETC, 3);
    EXPECT_TRUE(retrieved.reloadNeeded);
    EXPECT_TRUE(retrieved.reanalysisNeeded);
    EXPECT_TRUE(QFile::exists(context.optionsFolder + QStringLiteral("/rtpslast.ini")));
    EXPECT_EQ(OptionsTemplatePath(QStringLiteral("a.opt")), QStringLiteral("a.opt"));
}

TEST_F(SettingsFile, PerSubjectCopiesAreKeptAndRecovered)
{
    const SubjectConfigName subject{QStringLiteral("Sm?ith"), QStringLiteral("Mary Ann"),
                                    QStringLiteral("I12")};
    // The question mark is dropped, since it cannot stand in a Windows file name.
    EXPECT_EQ(SubjectConfigFileName(subject), QStringLiteral("Smith_Mary Ann_I12.ini"));
    // Parsing works from the end: the last underscore sets off the id, the one before it the given
    // names, and the rest is the surname. Extra underscores therefore stay in the surname, as in
    // van der Berg_Jan.
    const SubjectConfigName parsed =
        ParseSubjectConfigFileName(QStringLiteral("C:\\Reports\\Configuration Files\\"
                                                  "van der Berg_Jan_Piet_I4.ini"));
    EXPECT_EQ(parsed.surname, QStringLiteral("van der Berg_Jan"));
    EXPECT_EQ(parsed.givenNames, QStringLiteral("Piet"));
    EXPECT_EQ(parsed.id, QStringLiteral("I4"));
    EXPECT_TRUE(ParseSubjectConfigFileName(QStringLiteral("nounderscore.ini")).id.isEmpty());

    ReportOptions report;
    report.SaveSubjectConfigs = 1;
    report.SubjectIndiId = QStringLiteral("I12");
    report.CurrentGedFile = gedFile();
    report.DateStyle = 2;
    ASSERT_TRUE(SaveRTPSini(settingsPath(), report, context));
    ASSERT_TRUE(SaveSubjectConfig(subject, report, context));
    const QString copy =
        SubjectConfigFolder(report, context) + u'/' + SubjectConfigFileName(subject);
    EXPECT_EQ(bytes(copy), bytes(settingsPath()));

    options = ReportOptions();
    options.SaveSubjectConfigs = 0;
    ASSERT_TRUE(SaveRTPSini(settingsPath(), options, context));
    const ReportSettingsRead read = RecoverSubjectConfig(copy, options, context);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I12"));
    EXPECT_EQ(options.CurrentGedFile, gedFile());
    EXPECT_EQ(options.DateStyle, 2);
    // The copy was saved from a report with 1 here, but recovering it keeps the current choice of
    // 0; the subject, the file and the date style do come from the copy.
    EXPECT_EQ(options.SaveSubjectConfigs, 0);
    EXPECT_TRUE(ReportSettingsText(options, context).contains(QLatin1String("\r\nDATS=2\r\n")));
}

TEST_F(SettingsFile, TheHandOverFileIsTakenOnce)
{
    const QString handOver = context.optionsFolder + QStringLiteral("/rtpslast.ini");
    // Only the file and the subject are taken from a hand-over file; PRIV=1 has no effect. The
    // spaces around I8 are kept, unlike those around a number in the settings file.
    writeBytes(handOver, "INFI=" + gedFile().toLocal8Bit() + "\r\nINDI= I8 \r\nPRIV=1\r\n");
    ReadRTPSini(settingsPath(), options, context);
    EXPECT_EQ(options.CurrentGedFile, gedFile());
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral(" I8 "));
    EXPECT_EQ(options.IgnorePrivateData, 0);
    EXPECT_FALSE(QFile::exists(handOver));
}

// Makes a file that nobody, root included, can delete: the immutable flag of ext file systems.
// Cleared again when it goes out of scope, so that the temporary folder can be removed.
class UndeletableFile {
public:
    explicit UndeletableFile(const QString& path) : path_(path)
    {
        // execute returns a negative value when the program cannot start or crashes, so a system
        // without chattr, missing rights or an unsuitable file system all leave set_ false, and
        // the test is skipped.
        set_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~UndeletableFile()
    {
        if (set_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    bool holds() const { return set_; }

private:
    QString path_;
    bool set_ = false;
};

TEST_F(SettingsFile, AHandOverFileThatCannotBeDeletedIsNotTakenTwice)
{
    const QString handOver = context.optionsFolder + QStringLiteral("/rtpslast.ini");
    writeBytes(handOver, "INDI=I8\r\n");
    // A local of the test, so the flag is cleared before the fixture removes its temporary folder.
    const UndeletableFile undeletable(handOver);
    if (!undeletable.holds())
        GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    QElapsedTimer timer;
    timer.start();
    const ReportSettingsRead first = ReadRTPSini(settingsPath(), options, context);
    // Bounds the time a read may spend on a file it cannot delete.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(first.handOverTaken);
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I8"));
    EXPECT_EQ(warnings.size(), 1);
    // Set to another subject so that taking the file a second time would show as I8. The second
    // read must not repeat the warning either.
    options.SubjectIndiId = QStringLiteral("I2");
    const ReportSettingsRead second = ReadRTPSini(settingsPath(), options, context);
    EXPECT_FALSE(second.handOverTaken);
    EXPECT_EQ(options.SubjectIndiId, QStringLiteral("I2"));
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(SettingsFile, HostModeReadsItsOwnFileAndWritesNothing)
{
    context.hostMode = true;
    context.hostDataFolder = path(QStringLiteral("host"));
    context.runFolder = path(QStringLiteral("run"));
    QDir().mkpath(context.hostDataFolder);
    QDir().mkpath(context.runFolder);
    // Only the run folder has a file at first, so its DATS=1 is used; once the host data folder
    // has one too, that file comes first and gives 2.
    writeBytes(context.runFolder + QStringLiteral("/rtpsbnq.ini"), "DATS=1\r\n");
    import.IETC = 5;
    writeBytes(dir.filePath(QStringLiteral("options/rtpsimp.ini")), "IETC=4\r\n");
    ReadRTPSini(settingsPath(), options, context);
    EXPECT_EQ(options.DateStyle, 1);
    EXPECT_EQ(import.IETC, 1); // defaults only; the import file is not read
    writeBytes(context.hostDataFolder + QStringLiteral("/rtpsbnq.ini"), "DATS=2\r\n");
    ReadRTPSini(settingsPath(), options, context);
    EXPECT_EQ(options.DateStyle, 2);
    // The save reports success although it writes no settings file, so callers need no special
    // case for host mode.
    EXPECT_TRUE(SaveRTPSini(settingsPath(), options, context));
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(SettingsFile, InsideTheEditorTheImportOptionsFileIsLeftAlone)
{
    context.reportEmbedded = true;
    import.IETC = 5;
    ASSERT_TRUE(SaveRTPSini(settingsPath(), options, context));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("options/rtpsimp.ini"))));
    ReadRTPSini(settingsPath(), options, context);
    // Neither the file nor the defaults touch the import options here; in host mode the same 5
    // would have gone back to 1.
    EXPECT_EQ(import.IETC, 5);
}

TEST_F(SettingsFile, AFailedWriteIsToldAndLeavesTheOldFileWhole)
{
    ASSERT_TRUE(SaveRTPSini(settingsPath(), options, context));
    const QByteArray before = bytes(settingsPath());
    const QString blocked = path(QStringLiteral("blocked"));
    // A plain file in place of the folder makes the write fail for every user, root included,
    // which file permissions would not.
    writeBytes(blocked, "a file where a folder should be");
    const WriteResult failed = SaveRTPSini(blocked + QStringLiteral("/rtps.ini"), options, context);
    EXPECT_FALSE(failed);
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(bytes(settingsPath()), before);
    // Counting the files shows that the failed save left nothing extra behind in the options
    // folder.
    EXPECT_TRUE(QDir(context.optionsFolder).entryList(QDir::Files).size() == 2); // and rtpsimp.ini
}
