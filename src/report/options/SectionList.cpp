/*
 * Loads, completes and writes the section control file. LoadAppendixConfig drives the rest:
 * ReadSectionFile parses the lines into a SectionList, and a file of format 1 or later is taken
 * once UnknownSection finds nothing to refuse. An older or absent file goes through
 * CheckAppendComplete and SaveAppendixConfig and is then read again. SectionFileLines mirrors the
 * parser, so a key added to one needs its counterpart in the other. The constant table of standard
 * sections decides which codes exist, both when a list is completed and when it is checked.
 */
#include "report/options/SectionList.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace rw {

namespace {

// Looked up by code, so the order of the entries does not matter here. CheckAppendComplete walks
// the codes in steps of ten up to IndividualIndexSection (2100): a code that is no multiple of
// ten, or lies above that end, would not be added to a list on its own account.
constexpr std::array<StandardSection, 27> Standard{{
    {FrontPageSection, "Front Page"},
    {ContentsSection, "Contents"},
    {IntroductionSection, "Introduction"},
    {PaternalAncestrySection, "Paternal Ancestry"},
    {MaternalAncestrySection, "Maternal Ancestry"},
    {DescendantsChartSection, "Descendants"},
    {DirectRelationsCode, "Direct Relations"},
    {IndirectRelationsCode, "Indirectly Related"},
    {AssociatedSectionCode, "Associated Section"},
    {AssociatedIndividualsCode, "Associated Individuals"},
    {UnconnectedSectionCode, "Unconnected Section"},
    {UnconnectedIndividualsCode, "Unconnected Individuals"},
    {FamilyTreesSection, "Family Trees"},
    {PhotographsSection, "Media/Photographs"},
    {PlacesOfRestSection, "Places of Rest"},
    {DocumentsSection, "Documents"},
    {NotesSectionCode, "Notes"},
    {SourcesSectionCode, "Sources"},
    {NameDerivationsSection, "Name Derivations"},
    {OccupationIndexSection, "Index of Occupations"},
    {PlaceIndexSection, "Index of Places"},
    {AtlasSection, "Atlas"},
    {DateIndexSection, "Index of Dates"},
    {AnniversaryIndexSection, "Index of Anniversaries"},
    {CausesOfDeathSection, "Causes of Death"},
    {RelationshipPathsSection, "Relationship Paths"},
    {IndividualIndexSection, "Index of Individuals"},
}};

// A row read with SECT 0 is placed between Relationship Paths and the Index of Individuals.
constexpr qint16 UnplacedRowSect = 2001;
// Written as LOGICVER. LoadAppendixConfig takes every value from 1 up as current, so this must
// stay at least 1, or each file written would read back as old.
constexpr qint16 FormatVersion = 3;
// Marks a FILE value whose introductory text is repeated at every branch.
constexpr QChar RepeatIntroMark{0x0B};

// Blanks only: the control characters that mark a value (ListSep, the repeat mark) stay.
QString TrimValue(const QString& text)
{
    return TrimBlanks(text).toString();
}

// Refuses what does not fit 16 bits instead of letting it wrap: 40000 gives nullopt, where a plain
// cast would give -25536. Blanks around the digits are accepted, an empty text is not.
std::optional<qint16> ShortNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

// A version of 0 means that no LOGICVER line was met, or that it held 0; a failed read leaves read
// false and says why in error.
struct ReadResult {
    bool read = false;
    int version = 0;
    QString error;
};

// Replaces list from the start, so after an error it holds only what was parsed before the bad
// line and should not be used.
ReadResult ReadSectionFile(const QString& path, SectionList& list)
{
    ReadResult result;
    list = SectionList{};
    const TextFileLines file = ReadTextFileLines(path, false);
    if (!file.read) {
        result.error = QStringLiteral("Cannot read the section file %1: %2").arg(path, file.error);
        return result;
    }
    for (qsizetype n = 0; n < file.lines.size(); ++n) {
        const QString line = TrimValue(file.lines[n]);
        // Only the first colon separates, so a value may hold more of them: "TITLE:Part 1: Europe"
        // gives the title "Part 1: Europe". Lines without a colon, such as the empty first line
        // that SectionFileLines writes, are passed over.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1);
        static const QStringList NumberKeys = {
            QStringLiteral("LOGICVER"), QStringLiteral("AUTOPREF"), QStringLiteral("AUTOAPP"),
            QStringLiteral("PLACEPIC"), QStringLiteral("NAMEPIC"),  QStringLiteral("OCCPIC"),
            QStringLiteral("MAPSPAGE"), QStringLiteral("SECT"),     QStringLiteral("INACT"),
            QStringLiteral("DEFAULT")};
        qint16 number = 0;
        // Numbers are parsed before the key is acted on, so a bad one ends the read even where the
        // row it belongs to was never begun. A key with nothing after the colon counts as bad too.
        if (NumberKeys.contains(key)) {
            const std::optional<qint16> parsed = ShortNumber(value);
            if (!parsed) {
                result.error = QStringLiteral("The section file %1 has no number after %2 "
                                              "in line %3")
                                   .arg(path, key)
                                   .arg(n + 1);
                return result;
            }
            number = *parsed;
        }
        // The key that opens a row depends on the format: SECT once a LOGICVER above 0 has been
        // read, FILE before that. LOGICVER therefore has to stand ahead of the first row,
        // otherwise the SECT lines before it open no rows.
        const bool startsRow =
            (key == u"SECT" && result.version > 0) || (key == u"FILE" && result.version == 0);
        if (startsRow)
            list.rows.emplace_back();
        // Fetched anew for each line, because emplace_back may move the rows and leave an earlier
        // pointer dangling.
        SectionEntry* row = list.rows.empty() ? nullptr : &list.rows.back();
        if (key == u"LOGICVER")
            result.version = number;
        else if (key == u"AUTOPREF")
            list.AutoPrefaces = number;
        else if (key == u"AUTOAPP")
            list.AutoAppendices = number;
        else if (key == u"PLACEPIC")
            list.PlacePicSize = number;
        else if (key == u"NAMEPIC")
            list.NamePicSize = number;
        else if (key == u"OCCPIC")
            list.OccPicSize = number;
        else if (key == u"MAPSPAGE")
            list.MapsPerPage = number;
        else if (!row)
            continue; // a row key before any row
        else if (key == u"SECT")
            row->SECT = number;
        else if (key == u"FILE") {
            row->FILE = value;
            // The mark is the last character of the value and is taken off, so that FILE holds the
            // bare text; SectionFileLines puts it back from RepeatIntro.
            if (row->FILE.endsWith(RepeatIntroMark)) {
                row->FILE.chop(1);
                row->RepeatIntro = true;
            }
        } else if (key == u"TITLE")
            row->TITLE = value;
        else if (key == u"NAME")
            row->NAME = value;
        else if (key == u"PLACE")
            row->PLACE = value;
        else if (key == u"OCC")
            row->OCC = value;
        else if (key == u"INACT")
            row->INACT = number;
        else if (key == u"DEFAULT")
            row->DEFAULT = number;
    }
    // A SECT of 0 would count as standard, being divisible by ten. 2001 makes the row a custom one
    // and gives it a place in the order that CheckAppendComplete can work with.
    for (SectionEntry& row : list.rows)
        if (row.SECT == 0)
            row.SECT = UnplacedRowSect;
    if (list.MapsPerPage == 0)
        list.MapsPerPage = 1;
    result.read = true;
    return result;
}

// Returns an empty string when every standard row has a known DEFAULT. A DEFAULT of 0, as left by
// a row without that line, is refused as well. Custom rows and volume breaks are not checked.
QString UnknownSection(const QString& path, const SectionList& list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const SectionEntry& row = list.rows[size_t(i)];
        if (row.isStandard() && !FindStandardSection(row.DEFAULT))
            return QStringLiteral("The section file %1 names an unknown section %2 in row %3%4")
                .arg(path)
                .arg(row.DEFAULT)
                .arg(i + 1)
                .arg(row.TITLE.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(row.TITLE));
    }
    return QString();
}

} // namespace

// Null for any code not in the table, 0 included. The pointer refers to the constant table, so it
// stays valid for the whole run and the caller does not own it.
const StandardSection* FindStandardSection(qint16 code)
{
    const auto it = std::find_if(Standard.begin(), Standard.end(),
                                 [code](const StandardSection& s) { return s.code == code; });
    return it == Standard.end() ? nullptr : &*it;
}

// A standard row is never a volume break, even when its FILE is the single separator character.
bool SectionEntry::isVolumeBreak() const
{
    return !isStandard() && FILE.size() == 1 && FILE[0] == ListSep;
}

// Kept rows retain their order and content. With rows 300 and 1000 held, 100 and 200 go in before
// the first, 400 to 900 between the two, and 1030 to 2100 after the second.
void CheckAppendComplete(SectionList& list, const std::function<QString(const QString&)>& titleOf)
{
    const std::vector<SectionEntry> held = std::move(list.rows);
    list.rows.clear();
    // Looks through all held rows, not just those already passed, so a standard section that comes
    // later out of order is not added a second time.
    const auto have = [&held](qint16 code) {
        return std::any_of(held.begin(), held.end(),
                           [code](const SectionEntry& row) { return row.SECT == code; });
    };
    // Shared by all calls of fillUpTo and only ever moved forward, so each code is considered once
    // and a kept row with a lower SECT adds nothing. It is 32 bits wide because the step past a
    // SECT near 32767 would overflow a qint16.
    qint32 next = 10;
    const auto fillUpTo = [&](qint32 last) {
        for (; next <= last; next += 10) {
            const StandardSection* standard = FindStandardSection(qint16(next));
            if (!standard || have(standard->code))
                continue;
            SectionEntry row;
            const QString title = QString::fromLatin1(standard->title);
            row.TITLE = titleOf ? titleOf(title) : title;
            row.SECT = standard->code;
            row.DEFAULT = standard->code;
            list.rows.push_back(row);
        }
    };
    for (const SectionEntry& row : held) {
        fillUpTo(row.SECT);
        list.rows.push_back(row);
    }
    fillUpTo(IndividualIndexSection);
}

QStringList SectionFileLines(const SectionList& list)
{
    QStringList lines{QString(),
                      QStringLiteral("LOGICVER:%1").arg(FormatVersion),
                      QStringLiteral("AUTOPREF:%1").arg(list.AutoPrefaces),
                      QStringLiteral("AUTOAPP:%1").arg(list.AutoAppendices),
                      QStringLiteral("PLACEPIC:%1").arg(list.PlacePicSize),
                      QStringLiteral("NAMEPIC:%1").arg(list.NamePicSize),
                      QStringLiteral("OCCPIC:%1").arg(list.OccPicSize),
                      QStringLiteral("MAPSPAGE:%1").arg(list.MapsPerPage)};
    // Empty values get no line, and the reader then leaves the field empty. The suffix is added
    // after trimming so that it ends the line, where the reader looks for it; without a text the
    // suffix is dropped too.
    const auto text = [&lines](const char* key, const QString& value, const QString& suffix = {}) {
        const QString trimmed = TrimValue(value);
        if (!trimmed.isEmpty())
            lines << QString::fromLatin1(key) + u':' + trimmed + suffix;
    };
    for (const SectionEntry& row : list.rows) {
        // SECT must come first in each row, since the reader opens a row on it and gives the lines
        // that follow to that row.
        lines << QStringLiteral("SECT:%1").arg(row.SECT);
        if (row.isStandard())
            lines << QStringLiteral("DEFAULT:%1").arg(row.DEFAULT != 0 ? row.DEFAULT : row.SECT);
        text("TITLE", row.TITLE);
        // A volume break's FILE is the one control character, which trimming would drop.
        if (row.isVolumeBreak())
            lines << QStringLiteral("FILE:") + row.FILE;
        else
            text("FILE", row.FILE, row.RepeatIntro ? QString(RepeatIntroMark) : QString());
        text("NAME", row.NAME);
        text("PLACE", row.PLACE);
        if (!row.isStandard())
            text("OCC", row.OCC);
        if (row.INACT != 0)
            lines << QStringLiteral("INACT:%1").arg(row.INACT);
    }
    return lines;
}

// error is set only on failure and may be null. LoadAppendixConfig relies on its staying empty
// after a good write to choose between its two warnings.
bool SaveAppendixConfig(const QString& path, const SectionList& list, QString* error)
{
    QString text;
    for (const QString& line : SectionFileLines(list))
        text += line + QStringLiteral("\r\n");
    const WriteResult written = WriteTextFile(path, text, TextEncoding::Utf16LE);
    if (!written && error)
        *error = QStringLiteral("Cannot write the section file %1: %2").arg(path, written.message);
    return bool(written);
}

SectionFileOutcome LoadAppendixConfig(const QString& path, SectionList& list,
                                      const QString& defaultSet,
                                      const std::function<QString(const QString&)>& titleOf)
{
    SectionFileOutcome outcome;
    if (!QFileInfo::exists(path) && !defaultSet.isEmpty() && QFileInfo(defaultSet).isFile())
        QFile::copy(defaultSet, path);
    // An old file (or none) is completed, written back and read once more. When the copy
    // written still reads as old (the write failed), the completed set is used as it stands.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ReadResult read;
        if (QFileInfo::exists(path)) {
            read = ReadSectionFile(path, list);
            // An unreadable file or a bad number ends the load before anything is written, so the
            // user's file stays as it is.
            if (!read.read || !read.error.isEmpty()) {
                outcome.error = read.error;
                return outcome;
            }
        } else {
            list = SectionList{};
        }
        if (read.version >= 1) {
            outcome.error = UnknownSection(path, list);
            outcome.ok = outcome.error.isEmpty();
            return outcome;
        }
        // Rows read from an old file are kept, and the missing standard sections are added around
        // them. Rows that had no SECT arrive here as 2001 and so end up between 2000 and 2100.
        CheckAppendComplete(list, titleOf);
        QString writeError;
        // The save comes first in the condition, so the second attempt also writes the file before
        // giving up. Both ways in report ok with a warning, because the list in memory is
        // complete.
        if (!SaveAppendixConfig(path, list, &writeError) || attempt == 1) {
            outcome.warnings << (writeError.isEmpty()
                                     ? QStringLiteral("The section file %1 could not be "
                                                      "renewed; the standard sections are used")
                                           .arg(path)
                                     : writeError + QStringLiteral("; the standard sections "
                                                                   "are used"));
            outcome.ok = true;
            return outcome;
        }
    }
    outcome.ok = true;
    return outcome;
}

} // namespace rw
