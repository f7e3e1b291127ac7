/*
 * Finds out which descriptor files a folder holds, and appends a blank heading to one of them for
 * items it does not name yet. The Kinds table decides which sections have such a file;
 * AddBlankEntries and BlankEntriesMessage both look the section code up there. AddBlankEntries
 * reads the existing headings first, then filters the items, and writes only once the whole list
 * is known, so a run that finds nothing new neither creates nor touches the file.
 */
#include "press/DescriptorEntries.h"

#include "core/FieldSeparators.h"
#include "platform/TextFile.h"
#include "press/ReportContentRules.h"
#include "report/indexes/DescriptorFiles.h"
#include "report/options/SectionList.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace rw {

namespace {

// DescriptorKindOf hands out pointers into this table, which stay valid for the whole run. A
// section code without a row here is refused by AddBlankEntries.
constexpr DescriptorKind Kinds[] = {
    {NameDerivationsSection, "lastnames.txt", "name description entries."},
    {OccupationIndexSection, "occupations.txt", "occupation description entries."},
    {PlaceIndexSection, "places.txt", "place description entries."},
    {DateIndexSection, "years.txt", "date description entries."},
    {CausesOfDeathSection, "death.txt", "death description entries."},
};

// A place key as its heading writes it: the piece from the coordinates mark up to the next
// comma moved to the end.
QString PlaceHeadingText(const QString& key)
{
    // With "#" standing for the coordinates mark, "A#12,B" has p = 1 and q = 4 and becomes "A" +
    // ",B" + "#12". A key without the mark, or without a comma after it, is returned unchanged.
    const qsizetype p = key.indexOf(PlaceCoordsSep);
    const qsizetype q = p < 0 ? -1 : key.indexOf(u',', p);
    if (q < 0)
        return key;
    return key.left(p) + key.mid(q) + key.mid(p, q - p);
}

// Brings an item into the form in which it is compared with the file's headings. Places and years
// pass through as they are, so they must arrive upper-cased already.
QString ItemText(qint16 code, const QString& item,
                 const std::function<QString(const QString&)>& upper)
{
    switch (code) {
    case NameDerivationsSection:
        return QString(upper(item)).replace(QLatin1String(",  "), QLatin1String(", "));
    case OccupationIndexSection:
    case CausesOfDeathSection:
        return upper(item);
    default:
        return item;
    }
}

} // namespace

void ReadDescriptorFacts(const QString& folder, ContentFacts& facts)
{
    const DescPresence has = CheckDescsExist(folder);
    facts.occDescs = has.OccDescsExist;
    facts.occPics = has.OccPicsExist;
    facts.placeDescs = has.PlaceDescsExist;
    facts.placePics = has.PlacePicsExist;
    facts.placeMaps = has.PlaceMapsExist;
    facts.yearDescs = has.YearDescsExist;
    facts.deathDescs = has.DeathDescsExist;
    facts.namePics = has.NamePicsExist;
}

const DescriptorKind* DescriptorKindOf(qint16 code)
{
    for (const DescriptorKind& k : Kinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

QString DescriptorYearText(const QString& year)
{
    return year.startsWith(u'-') ? year.mid(1) + QStringLiteral(" BC") : year;
}

BlankEntriesOutcome AddBlankEntries(const QString& path, qint16 code, const QStringList& items,
                                    const std::function<QString(const QString&)>& upper)
{
    BlankEntriesOutcome out;
    if (!DescriptorKindOf(code)) {
        out.error = QStringLiteral("No descriptor file for section %1").arg(code);
        return out;
    }
    // An empty file counts as missing: it is not read, and it gets its byte-order mark below just
    // as a new one does.
    const bool missing = !QFileInfo(path).exists() || QFileInfo(path).size() == 0;
    QSet<QString> existing;
    if (!missing) {
        const TextFileLines file = ReadTextFileLines(path, false);
        if (!file.read) {
            out.error = file.error;
            return out;
        }
        for (const QString& line : file.lines)
            if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2)
                existing.insert(upper(line.mid(1, line.size() - 2)));
    }

    QStringList headings;
    QSet<QString> added;
    QString before;
    for (const QString& raw : items) {
        QString text = ItemText(code, raw, upper);
        const QString previous = std::exchange(before, text);
        // Equal neighbours are dropped here, and later repeats by added. Because before starts out
        // empty, an empty first item is dropped here too.
        if (text == previous)
            continue;
        QString heading = text;
        if (code == PlaceIndexSection) {
            // The padding blanks of a place key are trimmed before both the comparison and the
            // heading; the other sections compare their text untrimmed.
            const QString key = text.trimmed();
            heading = PlaceHeadingText(key);
            // Either form of the place may already stand in the file.
            if (existing.contains(key) || existing.contains(heading))
                continue;
        } else if (existing.contains(text)) {
            continue;
        }
        // The leading blank is part of the comparison, so a surname "UNKNOWN" without it still
        // gets a heading.
        if (code == NameDerivationsSection && text == QLatin1String(" UNKNOWN"))
            continue;
        if (heading.isEmpty() || added.contains(heading))
            continue;
        // Holds the finished heading, not the key, so two place keys that lead to the same heading
        // add one entry.
        added.insert(heading);
        headings << u'[' + heading + u']';
    }
    // Surnames are put in order of their UTF-16 code units, independent of the locale; the other
    // sections keep the order of items.
    if (code == NameDerivationsSection)
        std::sort(headings.begin(), headings.end(), [](const QString& a, const QString& b) {
            return QStringView(a) < QStringView(b);
        });
    if (headings.isEmpty())
        return out;

    QStringList lines;
    for (const QString& heading : headings)
        lines << QStringLiteral("!") << heading;
    // A new or empty file begins as UTF-8 with its mark, so that every name can be written.
    if (missing) {
        if (const WriteResult w = WriteFileAtomically(path, ByteOrderMark(TextEncoding::Utf8));
            !w) {
            out.error = w.message;
            return out;
        }
    }
    if (const WriteResult w = AppendTextFileLines(path, lines); !w) {
        out.error = w.message;
        return out;
    }
    // Set only after the append succeeded, so an outcome with an error has added 0.
    out.added = headings.size();
    return out;
}

QString BlankEntriesMessage(const BlankEntriesOutcome& outcome, qint16 code,
                            const std::function<QString(const QString&)>& tr)
{
    const DescriptorKind* kind = DescriptorKindOf(code);
    // A failed run also has added 0 and gets this text; error is not read here and has to be
    // looked at separately.
    if (outcome.added == 0 || !kind)
        return tr(QStringLiteral("No new entries."));
    return tr(QStringLiteral("Added ")) + QString::number(outcome.added) + u' ' +
           tr(QLatin1String(kind->word));
}

} // namespace rw
