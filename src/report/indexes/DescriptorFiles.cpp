/*
 * Turns text files of bracketed headings into tables of descriptions, pictures and maps, and looks
 * entries up in them. Each Load function fills a DescFormat and hands it to DescReader, which
 * takes its lines from ReadDescriptorFile and opens a row at a heading; row 0 holds what stands
 * before the first one. The searches start at row 1, so 0 can mean that nothing was found.
 * Headings are upper-cased on loading, and GetPlace, GetNameDescRec and GetYearDesc expect a key
 * already in that case. CheckDescsExist reads the same files without building tables, and
 * ApplyDescPresence switches off the options whose material is absent.
 */
#include "report/indexes/DescriptorFiles.h"

#include "core/FileRoutines.h"
#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/PhraseProvider.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"
#include "report/model/IndexLists.h"
#include "report/options/ReportOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The notice list is optional: CheckDescsExist passes a null one and so reads the files silently.
void Notice(const DescriptorSource& source, const QString& line)
{
    if (source.notices)
        source.notices->append(line);
}

// Clears usable when the bytes cannot be taken as text; the caller then drops the whole file. Only
// a file without a byte-order mark gets a second chance, through the code page.
QString DecodeDescriptorBytes(const QByteArray& bytes, bool& usable)
{
    usable = true;
    int mark = 0;
    const TextEncoding encoding = DetectByteOrderMark(bytes, &mark);
    const QByteArray body = bytes.mid(mark);
    if (encoding == TextEncoding::Ansi) {
        // NUL bytes: UTF-16 without its mark, or no text at all.
        if (body.contains('\0')) {
            usable = false;
            return QString();
        }
        // Without a mark the file is ANSI; one that reads as UTF-8 throughout was written so
        // (the editors of this platform do) and reads the same where it is plain ASCII.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder converts lazily, when its result is assigned to a QString, so hasError()
        // means something only after this line. Being stateless, it also counts a sequence cut off
        // at the end as an error.
        const QString text = utf8(body);
        // A single invalid sequence sends the whole body through the code page, so the two
        // encodings are not mixed within a file.
        return utf8.hasError() ? CodePage().toUnicode(body) : text;
    }
    QStringDecoder decoder(encoding == TextEncoding::Utf8      ? QStringDecoder::Utf8
                           : encoding == TextEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                               : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    usable = !decoder.hasError();
    return text;
}

QString Trimmed(const QString& line)
{
    return TrimBlanks(line).toString();
}

// Expects a trimmed line: a blank after the closing bracket would turn the heading into
// description text.
bool IsHeading(const QString& line)
{
    return line.startsWith(u'[') && line.endsWith(u']');
}

// An empty folder stays empty, so a path key without a value cancels the folder set before it
// instead of pointing to the root.
QString WithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    return folder + u'\\';
}

bool HoldsSeparator(const QString& value)
{
    return value.contains(u'\\') || value.contains(u'/');
}

// The two keys of a place heading: the coordinates behind its first unit are moved to the end
// of Key and left out of MatchKey.
void PlaceHeadingKeys(const QString& heading, DescRecord& entry)
{
    const qsizetype p = heading.indexOf(PlaceCoordsSep);
    if (p < 0) {
        entry.Key = entry.MatchKey = heading;
        return;
    }
    // The search starts at the coordinates, so a comma before them is not taken for the end of the
    // first unit.
    const qsizetype q = heading.indexOf(u',', p);
    if (q < 0) {
        entry.Key = heading;
        entry.MatchKey = heading.left(p);
        return;
    }
    // With (sep) for the separator, "PARIS(sep)N48:E2, FRANCE" gives the MatchKey "PARIS, FRANCE"
    // and the Key "PARIS, FRANCE(sep)N48:E2". PlaceForms rearranges a searched place in the same
    // way; the two must stay in step or GetPlace finds no match.
    entry.MatchKey = heading.left(p) + heading.mid(q);
    entry.Key = entry.MatchKey + heading.mid(p, q - p);
}

// What a file's lines mean: which key lines it has, whether they count, and how its entries
// end and repeat.
struct DescFormat {
    bool pictureKeys = false; // PIC and PICPATH are keys of the file
    bool pictures = false;    // ... and count; else they vanish
    bool mapKeys = false;     // MAP, MAPPATH and AUTOMAP (places)
    // When false, the map lines are still consumed but set no folder, no map and no
    // mapsAvailable_.
    bool maps = false;
    bool placeHeadings = false; // coordinates in headings
    bool mergeRepeated = false; // a repeated heading continues the first entry (years)
    bool closingStop = false;   // a description ends with a full stop (years)
    bool trimRowZero = false;   // the lines before the first heading are tidied too (surnames)
};

// Works line by line: current_ names the row that receives text and keys until the next heading.
// The source is held by reference and must outlive the reader, and its phrases must not be null,
// since headings are upper-cased through them.
class DescReader {
public:
    DescReader(const DescriptorSource& source, const DescFormat& format)
        : source_(source), format_(format)
    {
    }

    DescTable read(const QString& name)
    {
        const QStringList lines = ReadDescriptorFile(source_, name);
        for (const QString& raw : lines)
            line(Trimmed(raw));
        // A heading closes the entry before it; the last entry has no heading after it and is
        // closed here.
        endEntry();
        // The table is moved out, so a reader serves for one file only; mapsAvailable() can still
        // be asked afterwards.
        return std::move(table_);
    }

    bool mapsAvailable() const { return mapsAvailable_; }

private:
    // Before the first heading this is row 0, which a new DescTable must therefore already
    // contain.
    DescRecord& current() { return table_.rows[size_t(current_)]; }

    // The order of the tests decides what a line is: remarks first, then headings, then the keys
    // the format knows. What is left is description, including a PIC line in a format without
    // picture keys.
    void line(const QString& text)
    {
        if (text.startsWith(u'!'))
            return;
        if (IsHeading(text))
            return heading(source_.phrases->DataUCase(text.mid(1, text.size() - 2)));
        if (format_.pictureKeys && keyLine(text, format_.pictures))
            return;
        if (format_.mapKeys && mapLine(text))
            return;
        DescRecord& entry = current();
        // Blank lines before the text vanish because the description is still empty, while those
        // inside it stay: "", "A", "", "B" become "A", an empty line and "B". Blank lines at the
        // end are removed by endEntry.
        if (entry.Description.isEmpty())
            entry.Description = text;
        else
            entry.Description += CrLf + text;
    }

    void heading(const QString& key)
    {
        // Ahead of the first heading there is only row 0, which is closed just for the format that
        // tidies it.
        if (table_.count() > 0 || format_.trimRowZero)
            endEntry();
        // Without merging, a repeated heading gets a second row, and the searches return the first
        // that matches.
        if (format_.mergeRepeated)
            for (qint32 row = 1; row <= table_.count(); ++row)
                if (table_[row].Key == key) {
                    current_ = row;
                    return;
                }
        table_.rows.emplace_back();
        current_ = table_.count();
        if (format_.placeHeadings)
            PlaceHeadingKeys(key, current());
        else
            current().Key = key;
    }

    // PIC and PICPATH; true when the line was one of them.
    bool keyLine(const QString& text, bool counts)
    {
        if (text.startsWith(QLatin1String("PICPATH:"))) {
            // The folder holds for the PIC lines that follow, across headings, until another
            // PICPATH replaces it.
            if (counts)
                pictureFolder_ = WithSeparator(text.mid(8));
            // True even when pictures do not count, otherwise the key line would be printed as
            // part of the description.
            return true;
        }
        if (text.startsWith(QLatin1String("PIC:"))) {
            if (counts)
                current().Picture = pathValue(text.mid(4), pictureFolder_);
            return true;
        }
        return false;
    }

    // Follows the same rule as keyLine: a recognised key is consumed whether or not maps count.
    bool mapLine(const QString& text)
    {
        if (text.startsWith(QLatin1String("MAPPATH:"))) {
            if (format_.maps)
                mapFolder_ = WithSeparator(text.mid(8));
            return true;
        }
        if (text.startsWith(QLatin1String("AUTOMAP:"))) {
            if (format_.maps) {
                autoFolder_ = WithSeparator(text.mid(8));
                // An AUTOMAP without a value leaves autoFolder_ empty, which stops endEntry from
                // seeking maps for the entries closed from then on.
                if (!autoFolder_.isEmpty()) {
                    autoMaps_ = LoadAutoMapFiles(ResolveDescriptorPath(autoFolder_, source_.folder),
                                                 *source_.phrases);
                    mapsAvailable_ = !autoMaps_.files.isEmpty();
                    if (!mapsAvailable_)
                        Notice(source_, QStringLiteral("The map folder %1 of places.txt holds no "
                                                       "maps (.jpg, .gif or .bmp).")
                                            .arg(autoFolder_));
                }
            }
            return true;
        }
        if (text.startsWith(QLatin1String("MAP:"))) {
            if (format_.maps) {
                current().Map = pathValue(text.mid(4), mapFolder_);
                // Set by the MAP line itself; whether the file exists is not looked at here.
                mapsAvailable_ = true;
            }
            return true;
        }
        return false;
    }

    // A value with a separator of its own is taken as it stands; a bare file name goes into the
    // folder in force.
    static QString pathValue(const QString& value, const QString& folder)
    {
        return HoldsSeparator(value) ? value : folder + value;
    }

    // The entry created last loses its trailing line breaks; a place takes its automatic map.
    void endEntry()
    {
        const qint32 row = format_.trimRowZero ? current_ : table_.count();
        if (row == 0 && !format_.trimRowZero)
            return;
        DescRecord& entry = table_.rows[size_t(row)];
        // The breaks must go before the check for a full stop: "Peace." followed by a blank line
        // would otherwise end in a break and get a second stop.
        while (entry.Description.endsWith(CrLf))
            entry.Description.chop(2);
        if (format_.closingStop && !entry.Description.isEmpty() &&
            !entry.Description.endsWith(u'.'))
            entry.Description += u'.';
        // A MAP line takes precedence over the automatic map. The folder in force when the entry
        // closes counts, so an AUTOMAP below a heading already serves that entry.
        if (format_.mapKeys && !autoFolder_.isEmpty() && entry.Map.isEmpty() && row > 0)
            entry.Map =
                SeekAutoMapFile(autoMaps_, ResolveDescriptorPath(autoFolder_, source_.folder),
                                entry.Key, *source_.phrases);
    }

    const DescriptorSource& source_;
    DescFormat format_;
    DescTable table_;
    qint32 current_ = 0;
    QString pictureFolder_;
    QString mapFolder_;
    QString autoFolder_;
    AutoMapList autoMaps_;
    bool mapsAvailable_ = false;
};

// "##0.###########" with a decimal point: at least one digit before it, at most eleven after,
// trailing zeros dropped, the point kept ("51.").
QString MapDegrees(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return text;
    QString formatted = QString::number(value, 'f', 11);
    // The point ends the loop, so zeros of the whole part survive: 50 becomes "50.00000000000" and
    // then "50.".
    while (formatted.endsWith(u'0'))
        formatted.chop(1);
    return formatted;
}

// The first character is kept and the rest is put into the form of MapDegrees: "N51,50" becomes
// "N51.5".
QString Coordinate(const QString& piece)
{
    return piece.isEmpty() ? piece : piece.left(1) + MapDegrees(piece.mid(1));
}

// The bare and the full form of a place given as an index key (see GetPlace).
void PlaceForms(const QString& place, QString& bare, QString& full)
{
    const QString s = Trimmed(place);
    const qsizetype p = s.indexOf(PlaceCoordsSep);
    // An empty full form tells GetPlace that the place has no coordinates and that only the bare
    // form is to be compared.
    full.clear();
    if (p < 0) {
        bare = s;
        return;
    }
    const qsizetype q = s.indexOf(u',', p);
    if (q < 0) {
        bare = s.left(p);
        full = s;
        return;
    }
    bare = s.left(p) + s.mid(q);
    full = bare + s.mid(p, q - p);
}

} // namespace

// Returns no lines for a missing file, without a notice, since these files are optional. A file
// that is there but unreadable, undecodable or blank is reported and also gives no lines.
QStringList ReadDescriptorFile(const DescriptorSource& source, const QString& name)
{
    const QString path = QDir(source.folder).filePath(name);
    // The folder is tested too because QDir takes an empty path for the current directory, where a
    // file of the same name might lie.
    if (source.folder.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Notice(source, QStringLiteral("The descriptor file %1 cannot be read: %2.")
                           .arg(path, file.errorString()));
        return {};
    }
    const QByteArray bytes = file.readAll();
    bool usable = true;
    const QString text = DecodeDescriptorBytes(bytes, usable);
    if (!usable) {
        Notice(source, QStringLiteral("The descriptor file %1 is not text in ANSI, UTF-8 or "
                                      "UTF-16 with a byte-order mark and was not used.")
                           .arg(path));
        return {};
    }
    if (text.trimmed().isEmpty()) {
        Notice(source, QStringLiteral("The descriptor file %1 is empty.").arg(path));
        return {};
    }
    QStringList lines = SplitLines(text);
    for (qsizetype n = 0; n < lines.size(); ++n)
        if (lines[n].size() > MaxDescriptorLine) {
            Notice(source, QStringLiteral("Line %1 of the descriptor file %2 is longer than %3 "
                                          "characters and was left out.")
                               .arg(n + 1)
                               .arg(path)
                               .arg(MaxDescriptorLine));
            // Emptied rather than removed, so that the index still gives the right line number in
            // later notices.
            lines[n].clear();
        }
    return lines;
}

// Brings backslashes to slashes before the path is tested or joined: "maps\" with the folder
// "D:/data" gives "D:/data/maps/". Absolute and empty paths are not joined to the folder.
QString ResolveDescriptorPath(const QString& path, const QString& folder)
{
    QString local = path;
    local.replace(u'\\', u'/');
    if (local.isEmpty() || QDir::isAbsolutePath(local) || folder.isEmpty())
        return local;
    return QDir(folder).filePath(local);
}

// Fills three lists that run in parallel, with one element in each per map file. Sorting by name
// makes the choice repeatable when several files fit a place.
AutoMapList LoadAutoMapFiles(const QString& folder, const PhraseProvider& phrases)
{
    AutoMapList maps;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString ext = FileExt(name);
        if (ext != u"jpg" && ext != u"gif" && ext != u"bmp")
            continue;
        // Finds where the coordinates begin: "Berlin_N52.5_E13.4.jpg" is cut at 6, giving the key
        // "BERLIN", while upper keeps "BERLIN_N52.5_E13.4". The cut is found in the name but
        // applied to its upper-case form, so both must have the same length.
        qsizetype cut = name.indexOf(QLatin1String("_N"));
        if (cut < 0)
            cut = name.indexOf(QLatin1String("_S"));
        const QString upper = phrases.DataUCase(name);
        maps.files << name;
        maps.keys << phrases.DataUCase(cut >= 0 ? upper.left(cut) : StripExt(upper));
        maps.upper << StripExt(upper);
    }
    return maps;
}

QString SeekAutoMapFile(const AutoMapList& maps, const QString& folder, const QString& place,
                        const PhraseProvider& phrases)
{
    const QString key = phrases.DataUCase(place);
    const qsizetype p = key.indexOf(PlaceCoordsSep);
    // Expects the coordinates at the end of the place, as PlaceHeadingKeys leaves them in Key;
    // what follows the separator is then coordinates alone.
    const QString wanted = ReversePlace(p < 0 ? key : key.left(p));
    QString full;
    if (p >= 0) {
        const QStringList pieces = key.mid(p + 1).split(u':');
        // value() yields an empty string for a missing piece, so a place with only one coordinate
        // does not run past the list.
        full = wanted + u'_' + Coordinate(pieces.value(0)) + u'_' + Coordinate(pieces.value(1));
    }
    // The first file that meets either test wins; an empty result means that there is no map.
    for (qsizetype i = 0; i < maps.files.size(); ++i)
        if (maps.keys[i] == wanted || (!full.isEmpty() && maps.upper[i] == full))
            return QDir(folder).filePath(maps.files[i]);
    return QString();
}

PlaceDescriptors LoadPlaceDescs(const DescriptorSource& source, bool pictures, bool maps)
{
    DescFormat format;
    // The keys are recognised even when pictures or maps are not wanted, so that their lines stay
    // out of the text.
    format.pictureKeys = true;
    format.pictures = pictures;
    format.mapKeys = true;
    format.maps = maps;
    format.placeHeadings = true;
    DescReader reader(source, format);
    PlaceDescriptors result;
    result.descs = reader.read(QStringLiteral("places.txt"));
    // Has its value only after read() has gone through the file.
    result.MapsAvailable = reader.mapsAvailable();
    return result;
}

// As both sides are compared without coordinates, a heading that has them also answers for a place
// given without them, and the reverse.
qint32 GetPlace(const DescTable& descs, const QString& place)
{
    QString bare;
    QString full;
    PlaceForms(place, bare, full);
    for (qint32 row = 1; row <= descs.count(); ++row)
        if (descs[row].MatchKey == bare || (!full.isEmpty() && descs[row].Key == full))
            return row;
    return 0;
}

DescTable LoadNameDescs(const DescriptorSource& source, bool pictures)
{
    DescFormat format;
    format.pictureKeys = true;
    format.pictures = pictures;
    // The text before the first heading is kept in row 0 and loses its trailing blank lines like
    // an entry.
    format.trimRowZero = true;
    return DescReader(source, format).read(QStringLiteral("lastnames.txt"));
}

qint32 GetNameDesc(const DescTable& descs, const QString& surname, const PhraseProvider& phrases)
{
    return GetNameDescRec(descs, phrases.DataUCase(surname));
}

qint32 GetNameDescRec(const DescTable& descs, const QString& key)
{
    const QString wanted = Trimmed(key);
    for (qint32 row = 1; row <= descs.count(); ++row)
        if (descs[row].Key == wanted)
            return row;
    return 0;
}

DescTable LoadOccDescs(const DescriptorSource& source, bool pictures)
{
    DescFormat format;
    format.pictureKeys = true;
    format.pictures = pictures;
    return DescReader(source, format).read(QStringLiteral("occupations.txt"));
}

DescTable LoadDeathDescs(const DescriptorSource& source)
{
    return DescReader(source, DescFormat{}).read(QStringLiteral("death.txt"));
}

DescTable LoadYearDescs(const DescriptorSource& source)
{
    DescFormat format;
    format.mergeRepeated = true;
    // Two [1850] headings in succession with "War" and "Peace" make one entry: "War." is closed at
    // the second heading, and "Peace." follows on a new line.
    format.closingStop = true;
    return DescReader(source, format).read(QStringLiteral("years.txt"));
}

qint32 GetOcc(const DescTable& descs, const QString& key, const PhraseProvider& phrases)
{
    return GetNameDescRec(descs, phrases.DataUCase(Trimmed(key)));
}

// An empty result can mean a missing entry or one without text; GetOcc tells them apart.
QString GetOccDesc(const DescTable& descs, const QString& key, const PhraseProvider& phrases)
{
    const qint32 row = GetOcc(descs, key, phrases);
    return row > 0 ? descs[row].Description : QString();
}

// The key is compared exactly as given, neither trimmed nor upper-cased.
QString GetYearDesc(const DescTable& descs, const QString& key)
{
    for (qint32 row = 1; row <= descs.count(); ++row)
        if (descs[row].Key == key)
            return descs[row].Description;
    return QString();
}

DescPresence CheckDescsExist(const QString& folder)
{
    DescPresence has;
    // Without phrases the source serves only for reading lines; DescReader would need them for its
    // headings.
    const DescriptorSource source{folder, nullptr, nullptr};
    // The picture and map flags may be null for files where those keys have no meaning. done()
    // ends the scan once nothing more can be learned.
    const auto scan = [&](const QString& name, bool* heading, bool* picture, bool* map,
                          const auto& done) {
        for (const QString& raw : ReadDescriptorFile(source, name)) {
            const QString line = Trimmed(raw);
            if (line.startsWith(u'!'))
                continue;
            if (IsHeading(line)) {
                *heading = true;
            } else if (picture && line.startsWith(QLatin1String("PIC:"))) {
                *picture = true;
            } else if (map && (line.startsWith(QLatin1String("MAP:")) ||
                               line.startsWith(QLatin1String("AUTOMAP:")))) {
                *map = true;
            }
            if (done())
                return;
        }
    };
    if (FileExists(QDir(folder).filePath(QStringLiteral("places.txt")))) {
        // The mere presence of places.txt counts as descriptions, whereas the other files need at
        // least one heading.
        has.PlaceDescsExist = true;
        scan(QStringLiteral("places.txt"), &has.PlaceDescsExist, &has.PlacePicsExist,
             &has.PlaceMapsExist, [&] { return has.PlacePicsExist && has.PlaceMapsExist; });
    }
    scan(QStringLiteral("occupations.txt"), &has.OccDescsExist, &has.OccPicsExist, nullptr,
         [&] { return has.OccPicsExist; });
    scan(QStringLiteral("years.txt"), &has.YearDescsExist, nullptr, nullptr,
         [&] { return has.YearDescsExist; });
    scan(QStringLiteral("death.txt"), &has.DeathDescsExist, nullptr, nullptr,
         [&] { return has.DeathDescsExist; });
    scan(QStringLiteral("lastnames.txt"), &has.NameDescsExist, &has.NamePicsExist, nullptr,
         [&] { return has.NamePicsExist; });
    return has;
}

// Only switches options off: where the material exists, the value chosen before is left as it is.
void ApplyDescPresence(const DescPresence& has, ReportOptions& options)
{
    const std::pair<bool, qint16*> choices[] = {
        {has.PlaceDescsExist, &options.PlaceDescriptions},
        {has.PlacePicsExist, &options.PlacePictures},
        {has.PlaceMapsExist, &options.PlaceMaps},
        {has.OccDescsExist, &options.OccupationDescriptions},
        {has.OccPicsExist, &options.OccupationPictures},
        {has.YearDescsExist, &options.YearDescriptions},
        {has.DeathDescsExist, &options.DeathDescriptions},
        {has.NameDescsExist, &options.IncludeNameDerivations},
        {has.NamePicsExist, &options.NamePictures},
    };
    for (const auto& [present, option] : choices)
        if (!present)
            *option = 0;
}

} // namespace rw
