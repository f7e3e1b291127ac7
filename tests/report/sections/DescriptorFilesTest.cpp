// The descriptor files of the index sections: what each kind of line means in each file, the
// keys and lookups of places with coordinates, the automatic maps found without regard to case,
// and what is done with files that cannot be used.
#include "report/indexes/DescriptorFiles.h"
#include "report/indexes/IndexText.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Writes small descriptor files into a temporary folder, loads them and checks the records,
// lookups and notices that come back. The loaders find each file by its fixed name in the folder,
// so a test writes a file first and loads it afterwards, and writing the same name again replaces
// the earlier text. One Folder serves a whole test, and its notice list grows from load to load,
// so the counts checked late in a test cover the loads before them too. Record numbers start at 1
// for the first heading. The last test needs no folder: it checks how event words, places and
// index letters are written.
struct Folder {
    QTemporaryDir dir;
    ReportPhrases phrases;
    QStringList notices;

    // The source carries pointers to this Folder's phrases and notices, not copies, so it must not
    // be used after the Folder is gone.
    DescriptorSource source() { return {dir.path(), &phrases, &notices}; }
    void write(const QString& name, const QByteArray& bytes)
    {
        // WriteOnly truncates an existing file. A failed ASSERT leaves only this helper, so the
        // test itself would run on without the file.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void lines(const QString& name, const QStringList& text)
    {
        // The line break goes between lines and not after the last one, so the last line of each
        // such file ends at the end of the file. No byte order mark is written.
        write(name, text.join(QStringLiteral("\r\n")).toUtf8());
    }
    void touch(const QString& path)
    {
        // Opening a file for writing does not create its folders, so the path down to "maps" has
        // to exist before write is called.
        QDir().mkpath(QFileInfo(dir.filePath(path)).path());
        write(path, "x");
    }
};

// The separator and coordinates can follow any level of a place name, not only the last. The tests
// put them after ENGLAND, with further levels behind them.
const QString Coords = QString(PlaceCoordsSep) + QStringLiteral("N51.5:W0.1275");

TEST(DescriptorFiles, PlaceFileLinesKeysAndPaths)
{
    Folder f;
    f.lines(QStringLiteral("places.txt"),
            {QStringLiteral("before any heading"), QStringLiteral("! a comment"),
             QStringLiteral("[England, Middlesex, London]"), QStringLiteral(""),
             QStringLiteral("First"), QStringLiteral(""), QStringLiteral(""),
             QStringLiteral("Second"), QStringLiteral(""), QStringLiteral("PIC: london.jpg"),
             QStringLiteral("pic:london.jpg"), QStringLiteral("PICPATH:C:\\Pictures"),
             QStringLiteral("[England, Kent]"), QStringLiteral("PIC:kent.jpg"),
             QStringLiteral("MAP:maps/kent.gif"),
             QStringLiteral("[ENGLAND") + Coords + QStringLiteral(", Surrey]"),
             QStringLiteral("[England, Middlesex, London]"), QStringLiteral("the second")});
    const PlaceDescriptors p = LoadPlaceDescs(f.source(), true, true);
    // Four headings give four records: the repeated London heading gets a record of its own and is
    // not merged into the first. Text before the first heading goes to record 0, which the count
    // leaves out.
    ASSERT_EQ(p.descs.count(), 4);
    EXPECT_EQ(p.descs[0].Description, QStringLiteral("before any heading"));
    const DescRecord& london = p.descs[1];
    EXPECT_EQ(london.Key, QStringLiteral("ENGLAND, MIDDLESEX, LONDON"));
    // The blank line right after the heading is dropped, while those between lines of text are
    // kept. The PIC line leaves no gap of its own, and "pic:" in small letters is ordinary text.
    EXPECT_EQ(london.Description,
              QStringLiteral("First\r\n\r\n\r\nSecond\r\n\r\npic:london.jpg")); // case counts
    EXPECT_EQ(london.Picture, QStringLiteral(" london.jpg")); // the blank is the value's
    // PICPATH applies to the pictures after it: Kent's gets the folder and a backslash, while
    // London's, read before that line, stays bare. The MAP value is not prefixed.
    EXPECT_EQ(p.descs[2].Picture, QStringLiteral("C:\\Pictures\\kent.jpg"));
    EXPECT_EQ(p.descs[2].Map, QStringLiteral("maps/kent.gif"));
    EXPECT_TRUE(p.MapsAvailable);
    // MatchKey is the upper-case heading without its coordinates, and Key keeps them. This is what
    // lets the lookups below find Surrey by its plain name.
    EXPECT_EQ(p.descs[3].MatchKey, QStringLiteral("ENGLAND, SURREY"));
    EXPECT_EQ(p.descs[3].Key, QStringLiteral("ENGLAND, SURREY") + Coords);
    // Lookups: with or without coordinates on either side, the first heading of a place wins,
    // the comparison is exact.
    EXPECT_EQ(GetPlace(p.descs, QStringLiteral("ENGLAND, MIDDLESEX, LONDON    ")), 1);
    EXPECT_EQ(GetPlace(p.descs, QStringLiteral("ENGLAND") + Coords + QStringLiteral(", KENT")), 2);
    EXPECT_EQ(GetPlace(p.descs, QStringLiteral("ENGLAND, SURREY")), 3);
    // The caller must pass the key in capitals. 0 means not found, even though record 0 holds text
    // here.
    EXPECT_EQ(GetPlace(p.descs, QStringLiteral("england, kent")), 0);
    EXPECT_TRUE(f.notices.isEmpty());

    // With the picture and map options off their lines vanish: neither key nor description.
    const PlaceDescriptors off = LoadPlaceDescs(f.source(), false, false);
    // Kent's heading has only PIC, MAP and the like below it, so with both options off its record
    // is left empty but still keeps its number.
    EXPECT_TRUE(off.descs[2].Picture.isEmpty());
    EXPECT_TRUE(off.descs[2].Map.isEmpty());
    EXPECT_TRUE(off.descs[2].Description.isEmpty());
    EXPECT_FALSE(off.MapsAvailable);
}

TEST(DescriptorFiles, AutomaticMapsAreFoundWithoutRegardToCase)
{
    Folder f;
    // A map file names the levels in the reverse order of the heading, smallest place first. Its
    // coordinates follow an underscore, with another underscore in place of the colon, which
    // Windows does not allow in file names.
    for (const char* name :
         {"maps/London, Middlesex, England_N51.5_W0.1275.jpg", "maps/Paris, France.JPG",
          "maps/paris, france.gif", "maps/NEW_SOUTH WALES.jpg"})
        f.touch(QString::fromUtf8(name));
    f.lines(QStringLiteral("places.txt"),
            {QStringLiteral("AUTOMAP:maps"), QStringLiteral("[England, Middlesex, London]"),
             QStringLiteral("[ENGLAND") + Coords + QStringLiteral(", MIDDLESEX, LONDON]"),
             QStringLiteral("[France, Paris]"), QStringLiteral("[Spain, Madrid]")});
    const PlaceDescriptors p = LoadPlaceDescs(f.source(), false, true);
    ASSERT_EQ(p.descs.count(), 4);
    EXPECT_TRUE(p.MapsAvailable);
    const QString london =
        f.dir.filePath(QStringLiteral("maps/London, Middlesex, England_N51.5_W0.1275.jpg"));
    // The heading without coordinates finds the file that has them, and so does the next heading,
    // which carries them itself.
    EXPECT_EQ(p.descs[1].Map, london); // the name as the folder holds it
    EXPECT_EQ(p.descs[2].Map, london);
    // On a file system that tells case apart, a path built from the upper-case key would not open,
    // so the record must hold the name found on disk.
    EXPECT_TRUE(QFileInfo::exists(p.descs[1].Map));
    EXPECT_EQ(p.descs[3].Map, f.dir.filePath(QStringLiteral("maps/paris, france.gif"))); // not .JPG
    EXPECT_TRUE(p.descs[4].Map.isEmpty());

    // The list is loaded directly here because the place records do not show the keys made from
    // the file names.
    const AutoMapList maps = LoadAutoMapFiles(f.dir.filePath(QStringLiteral("maps")), f.phrases);
    EXPECT_TRUE(maps.keys.contains(QStringLiteral("NEW"))); // cut at "_S"

    // A folder without maps clears the flag that an earlier MAP line set.
    f.lines(QStringLiteral("places.txt"),
            {QStringLiteral("MAP:x.jpg"), QStringLiteral("AUTOMAP:nothing\\here")});
    const PlaceDescriptors none = LoadPlaceDescs(f.source(), false, true);
    EXPECT_FALSE(none.MapsAvailable);
    // This is the only notice of both loads: Madrid, which has no map in an existing folder, did
    // not cause one.
    EXPECT_EQ(f.notices.size(), 1);
}

TEST(DescriptorFiles, SurnameOccupationDeathAndYearFiles)
{
    Folder f;
    f.lines(QStringLiteral("lastnames.txt"),
            {QStringLiteral("[SECTION:Preamble]"), QStringLiteral("Names."),
             QStringLiteral("[Smith]"), QStringLiteral("MAP:map.jpg"), QStringLiteral("PIC:s.jpg"),
             QStringLiteral("[ Jones ]")});
    const DescTable names = LoadNameDescs(f.source(), true);
    // A section heading is stored like a surname, with its whole text in capitals as the key.
    EXPECT_EQ(GetNameDescRec(names, QStringLiteral("SECTION:PREAMBLE")), 1);
    const qint32 smith = GetNameDesc(names, QStringLiteral("smith "), f.phrases);
    // An ASSERT, because the number is used as an index on the next lines.
    ASSERT_EQ(smith, 2);
    // MAP has no meaning in the surname file and stays in the description, whereas PIC is taken
    // out as the picture.
    EXPECT_EQ(names[smith].Description, QStringLiteral("MAP:map.jpg"));
    EXPECT_EQ(names[smith].Picture, QStringLiteral("s.jpg"));
    // The lookup ignores blanks around the name asked for, but the heading keeps its own, so "[
    // Jones ]" does not answer to "Jones".
    EXPECT_EQ(GetNameDesc(names, QStringLiteral("Jones"), f.phrases), 0); // blanks kept

    f.lines(QStringLiteral("occupations.txt"),
            {QStringLiteral("lost"), QStringLiteral("[Farmer]"), QStringLiteral("Works land."),
             QStringLiteral("PICPATH:pics"), QStringLiteral("PIC:farm.jpg"),
             QStringLiteral("[farmer]"), QStringLiteral("never shown")});
    const DescTable occ = LoadOccDescs(f.source(), true);
    // Case and outer blanks of the occupation asked for do not matter, and the first of the two
    // Farmer headings wins.
    EXPECT_EQ(GetOccDesc(occ, QStringLiteral(" fArmer "), f.phrases),
              QStringLiteral("Works land."));
    EXPECT_EQ(occ[GetOcc(occ, QStringLiteral("farmer"), f.phrases)].Picture,
              QStringLiteral("pics\\farm.jpg"));
    EXPECT_TRUE(LoadOccDescs(f.source(), false)[1].Picture.isEmpty());

    f.lines(QStringLiteral("death.txt"), {QStringLiteral("[Fever]"), QStringLiteral("PIC:x.jpg")});
    // The death file has no pictures, so its PIC line is description text. The lookup for
    // occupations serves this table as well.
    EXPECT_EQ(GetOccDesc(LoadDeathDescs(f.source()), QStringLiteral("FEVER"), f.phrases),
              QStringLiteral("PIC:x.jpg"));

    f.lines(QStringLiteral("years.txt"),
            {QStringLiteral("[1850]"), QStringLiteral("A year"), QStringLiteral("[1900]"),
             QStringLiteral("Why?"), QStringLiteral(""), QStringLiteral("[1850]"),
             QStringLiteral("More"), QStringLiteral("[1901]"), QStringLiteral("Done."),
             QStringLiteral("[1902]")});
    const DescTable years = LoadYearDescs(f.source());
    // Five headings make four records: unlike in the places file, the second [1850] is added to
    // the first.
    EXPECT_EQ(years.count(), 4);
    // The first block gets a full stop when it lacks one, then the later block follows on a new
    // line without a stop of its own.
    EXPECT_EQ(GetYearDesc(years, QStringLiteral("1850")), QStringLiteral("A year.\r\nMore"));
    // Only a full stop counts as an ending, so one is added even after a question mark. The blank
    // line before the next heading is dropped first.
    EXPECT_EQ(GetYearDesc(years, QStringLiteral("1900")), QStringLiteral("Why?."));
    EXPECT_EQ(GetYearDesc(years, QStringLiteral("1901")), QStringLiteral("Done."));
    // A year without text stays empty and does not become a lone full stop.
    EXPECT_EQ(GetYearDesc(years, QStringLiteral("1902")), QString());
}

TEST(DescriptorFiles, UnusableFilesAreLeftOutWithANotice)
{
    Folder f;
    f.write(QStringLiteral("places.txt"), "");
    EXPECT_EQ(LoadPlaceDescs(f.source(), true, true).descs.count(), 0);
    // This is "[Fever]" as UTF-16 in seven two-byte units. The length 14 must be given, since the
    // literal would otherwise end at its first zero byte.
    f.write(QStringLiteral("death.txt"), QByteArray("[\0F\0e\0v\0e\0r\0]\0", 14)); // no mark
    EXPECT_EQ(LoadDeathDescs(f.source()).count(), 0);
    // One character over the limit, the shortest line that is refused.
    const QByteArray longLine(MaxDescriptorLine + 1, 'x');
    f.write(QStringLiteral("occupations.txt"), "[Smith]\r\n" + longLine + "\r\nshort");
    const DescTable occ = LoadOccDescs(f.source(), false);
    // The overlong line is left out whole, not cut to the limit, and reading goes on with the line
    // after it.
    EXPECT_EQ(occ[1].Description, QStringLiteral("short"));
    // One notice for each of the three loads, in the order they ran, which the indexes below rely
    // on.
    ASSERT_EQ(f.notices.size(), 3);
    EXPECT_TRUE(f.notices[0].contains(QStringLiteral("is empty")));
    EXPECT_TRUE(f.notices[1].contains(QStringLiteral("not text")));
    EXPECT_TRUE(f.notices[2].contains(QStringLiteral("Line 2")));

    // Encodings: UTF-16 with its mark, UTF-8 without one, windows-1252 without one.
    f.write(QStringLiteral("years.txt"), QByteArray("\xFF\xFE[\0"
                                                    "1\0"
                                                    "]\0\r\0\n\0\xE9\0",
                                                    14));
    // The literal above is split before the 1 because "\01" would be read as a single octal escape
    // and lose the zero byte.
    EXPECT_EQ(GetYearDesc(LoadYearDescs(f.source()), QStringLiteral("1")), QStringLiteral("é."));
    f.write(QStringLiteral("years.txt"), "[1]\nCaf\xC3\xA9");
    EXPECT_EQ(GetYearDesc(LoadYearDescs(f.source()), QStringLiteral("1")), QStringLiteral("Café."));
    // A lone E9 byte at the end is not valid UTF-8, so the file is read as windows-1252, where it
    // is é.
    f.write(QStringLiteral("years.txt"), "[1]\nCaf\xE9");
    EXPECT_EQ(GetYearDesc(LoadYearDescs(f.source()), QStringLiteral("1")), QStringLiteral("Café."));
}

TEST(DescriptorFiles, PresenceFlags)
{
    Folder f;
    EXPECT_FALSE(CheckDescsExist(f.dir.path()).PlaceDescsExist);
    f.lines(QStringLiteral("places.txt"), {QStringLiteral("! only a comment")});
    // The picture line stands before the heading on purpose: the check ends there and does not get
    // to see [Farmer].
    f.lines(QStringLiteral("occupations.txt"),
            {QStringLiteral("PIC:a.jpg"), QStringLiteral("[Farmer]")});
    f.lines(QStringLiteral("lastnames.txt"),
            {QStringLiteral("  [Smith]"), QStringLiteral("pic:x")});
    // A heading without its closing bracket does not count as one, while the empty "[]" in the
    // next file does.
    f.lines(QStringLiteral("years.txt"), {QStringLiteral("[1850")});
    f.lines(QStringLiteral("death.txt"), {QStringLiteral("[]")});
    DescPresence has = CheckDescsExist(f.dir.path());
    EXPECT_TRUE(has.PlaceDescsExist);
    EXPECT_FALSE(has.PlacePicsExist || has.PlaceMapsExist);
    EXPECT_TRUE(has.OccPicsExist);
    EXPECT_FALSE(has.OccDescsExist); // the reading stopped at the picture
    EXPECT_TRUE(has.NameDescsExist);
    EXPECT_FALSE(has.NamePicsExist);
    EXPECT_FALSE(has.YearDescsExist);
    EXPECT_TRUE(has.DeathDescsExist);
    // Only places.txt is replaced, so the second check finds the other files as before.
    f.lines(QStringLiteral("places.txt"), {QStringLiteral("AUTOMAP:maps")});
    has = CheckDescsExist(f.dir.path());
    EXPECT_TRUE(has.PlaceMapsExist);

    // The choices follow exactly what the files hold.
    ReportOptions options;
    // All nine choices start switched on, so that each 0 expected below shows a choice being
    // switched off and not a default.
    for (qint16* on :
         {&options.PlaceDescriptions, &options.PlacePictures, &options.PlaceMaps,
          &options.OccupationDescriptions, &options.OccupationPictures, &options.YearDescriptions,
          &options.DeathDescriptions, &options.IncludeNameDerivations, &options.NamePictures})
        *on = 1;
    ApplyDescPresence(has, options);
    EXPECT_EQ(options.PlaceDescriptions, 1);
    EXPECT_EQ(options.PlacePictures, 0);
    EXPECT_EQ(options.PlaceMaps, 1);
    EXPECT_EQ(options.OccupationDescriptions, 0);
    EXPECT_EQ(options.OccupationPictures, 1);
    EXPECT_EQ(options.YearDescriptions, 0);
    EXPECT_EQ(options.DeathDescriptions, 1);
    EXPECT_EQ(options.IncludeNameDerivations, 1);
    EXPECT_EQ(options.NamePictures, 0);
}

TEST(IndexText, EventWordsPlaceFormsAndLetters)
{
    ReportPhrases phrases;
    LanguageTables tables;
    tables.texts[Phrase::EVENT_BIRTH] = QStringLiteral("Geburt");
    tables.texts[Phrase::EVENT_DEATH] = QStringLiteral("Tod");
    tables.texts[Phrase::EVENT_OCCUPATION] = QStringLiteral("Beruf");
    tables.texts[Phrase::EMPLOYED_AS] = QStringLiteral("als");
    tables.texts[Phrase::BIRTH_CHILDREN] = QStringLiteral("kinder");
    tables.texts[Phrase::EVENT_SLGC] = QStringLiteral("Siegelung an die Eltern (HLT)");
    tables.texts[Phrase::EVENT_SLGS] = QStringLiteral("Siegelung an den Ehepartner (HLT)");
    phrases.setTables(tables, QStringLiteral("German"));
    // Words must match in case and blanks, so "birth" and "Birth " pass unchanged. The \x07 mark
    // is written as "(?)". Occupation is matched as a beginning, which turns "Occupational" into
    // "Berufal". With nonEnglish set, "as" is translated and both commas go, but only when the
    // text ends in a comma.
    const struct {
        const char* word;
        bool nonEnglish;
        const char* expected;
    } cases[] = {
        {"Birth", false, "Geburt"},
        {"birth", false, "birth"},
        {"Birth ", false, "Birth "},
        {"Death\x07", false, "Tod(?)"},
        {"Children", false, "Kinder"},
        {"Sealing (LDS)", false, "Siegelung an die Eltern (HLT)"},
        {"Sealing to Spouse (LDS)", false, "Siegelung an den Ehepartner (HLT)"},
        {"Occupation, as farmer,", false, "Beruf, as farmer,"},
        {"Occupation, as farmer,", true, "Beruf als farmer"},
        {"Occupation, as farmer", true, "Beruf, as farmer"},
        {"Occupational", true, "Berufal"},
        {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateEvent(QString::fromUtf8(c.word), phrases, c.nonEnglish),
                  QString::fromUtf8(c.expected))
            << c.word;

    // Seconds are cut, not rounded: the .006 in 74.006 is 0 minutes and 21.6 seconds, written as
    // 21. Zero minutes or seconds at the end are left out, a negative value shows whole degrees
    // only, and text that is no number gives nothing.
    const struct {
        const char* in;
        const char* out;
    } degrees[] = {{"51.5", "51°30'"},      {"51", "51°"},     {"0.12", "0°7'11\""},
                   {"74.006", "74°0'21\""}, {"-33.5", "-33°"}, {"x", ""}};
    for (const auto& d : degrees)
        EXPECT_EQ(GeoDegrees(QString::fromUtf8(d.in)), QString::fromUtf8(d.out)) << d.in;
    const QString key =
        QStringLiteral("ENGLAND") + PlaceCoordsSep + QStringLiteral("N51.5:W0.12, LONDON    ");
    // The coordinates move from the middle of the name to its end, each with its compass letter
    // behind the figures, and the trailing blanks go.
    EXPECT_EQ(FormatPlaceLatLong(key), QString::fromUtf8("ENGLAND, LONDON (51°30'N, 0°7'11\"W)"));
    EXPECT_EQ(FormatPlaceNoLatLong(key), QStringLiteral("ENGLAND, LONDON"));
    // With the coordinates in the last level, the trailing blanks are kept and end up behind the
    // parenthesis.
    EXPECT_EQ(FormatPlaceLatLong(QStringLiteral("ENGLAND") + PlaceCoordsSep +
                                 QStringLiteral("N51.5:W0.12    ")),
              QString::fromUtf8("ENGLAND (51°30'N, 0°7'11\"W)    "));
    // Without a colon there is no latitude and longitude to separate, so the key comes back
    // unchanged, separator included.
    const QString noColon = QStringLiteral("ENGLAND") + PlaceCoordsSep + QStringLiteral("N51");
    EXPECT_EQ(FormatPlaceLatLong(noColon), noColon);

    TextOrder order(QStringLiteral("en_US"));
    // A name that begins with a blank, a digit or a dash gets an empty letter, and accented or
    // stroked letters fall under their base letter in this order.
    IndexLetters letters(order);
    for (const auto& [in, out] :
         std::initializer_list<std::pair<const char*, const char*>>{{" Unknown", ""},
                                                                    {"1", ""},
                                                                    {"-", ""},
                                                                    {"A", "A"},
                                                                    {"Z", "Z"},
                                                                    {"É", "E"},
                                                                    {"Ø", "O"}})
        EXPECT_EQ(letters.GetIndexLetter(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

} // namespace
} // namespace rw
