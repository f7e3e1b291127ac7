#include "gedcom/ImportAdaptations.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "gedcom/HtmlCleanup_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/TmgPlaceCoordinates_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <array>
#include <optional>

namespace rw {

namespace {

const QString Module = QStringLiteral("RTWVGedLoad");

ErrorSite site(const char* procedure, QStringList arguments = {})
{
    return ErrorSite(Module, QString::fromLatin1(procedure), std::move(arguments));
}

QString trimmedBlanks(QStringView s)
{
    return Trimmed(s).toString();
}

// Replaces every occurrence of from by to until none is left, as collapsing runs needs.
void replaceAll(QString& text, QStringView from, QStringView to)
{
    while (text.contains(from))
        text.replace(from.toString(), to.toString());
}

struct SensMarkers {
    QStringView begin;
    QStringView end;
};

std::optional<SensMarkers> sensMarkersOf(QStringView program)
{
    if (program == u"TMG")
        return SensMarkers{u"{", u"}"};
    if (program == u"Legacy")
        return SensMarkers{u"[[", u"]]"};
    return std::nullopt;
}

QString convertSensitive(const QString& text, SensMarkers m)
{
    QString out = text;
    const qsizetype last = out.lastIndexOf(m.begin);
    if (last >= 0 && out.indexOf(m.end, last) < 0)
        out += m.end;
    out.replace(m.begin.toString(), QStringLiteral("<sens>"));
    out.replace(m.end.toString(), QStringLiteral("</sens>"));
    return out;
}

// PAF marks a private line by a leading "~"; consecutive private lines form one span that keeps
// its line ends inside.
QString convertPrivateLines(const QString& text)
{
    static const QString Open = QStringLiteral("<priv>");
    static const QString Close = QStringLiteral("</priv>");
    QString out = text;
    bool inside = out.startsWith(u'~');
    qsizetype pos = 0;
    if (inside) {
        out.replace(0, 1, Open);
        pos = Open.size();
    }
    for (;;) {
        if (inside) {
            const qsizetype end = out.indexOf(u"\r\n", pos);
            if (end < 0) {
                out += Close;
                break;
            }
            out.insert(end, Close);
            pos = end + Close.size();
            inside = false;
        } else {
            const qsizetype next = out.indexOf(u"\r\n~", pos);
            if (next < 0)
                break;
            out.replace(next + 2, 1, Open);
            pos = next + 2 + Open.size();
            inside = true;
        }
    }
    out.replace(Close + QStringLiteral("\r\n") + Open, QStringLiteral("\r\n"));
    return out;
}

// The number of a private source's identifier: "12" of "12" ListSep, or of the merge prefix,
// "12" and ListSep in the merge file's slot.
QStringView privateNumber(QStringView id, QStringView mergePrefix)
{
    if (id.endsWith(ListSep))
        id.chop(1);
    if (!mergePrefix.isEmpty() && id.startsWith(mergePrefix))
        id = id.mid(mergePrefix.size());
    return id;
}

// Whether a duplicate private source holds anything that merging it into the shared source of
// the same key would lose: fields outside the key, or links to rows of other tables.
bool holdsMoreThan(const SourceRecord& duplicate, const SourceRecord& shared)
{
    return duplicate.Author != shared.Author || duplicate.Abbreviation != shared.Abbreviation ||
           duplicate.Publication != shared.Publication || !duplicate.MediaRows.isEmpty() ||
           !duplicate.RefnRows.isEmpty() || !duplicate.TagRows.isEmpty() ||
           duplicate.DataRow != 0 || duplicate.RepoCiteRow != 0 || duplicate.ChanRow != 0;
}

} // namespace

QString ReformatCommas(QStringView place)
{
    QString text = trimmedBlanks(place);
    while (text.startsWith(u',')) {
        text.remove(0, 1);
        text = trimmedBlanks(text);
    }
    while (text.endsWith(u',')) {
        text.chop(1);
        text = trimmedBlanks(text);
    }
    replaceAll(text, u", ", u",");
    replaceAll(text, u" ,", u",");
    replaceAll(text, u",,", u",");
    text.replace(u',', QStringLiteral(", "));
    return text;
}

QString ConvertSensMarkers(const QString& text, QStringView program)
{
    if (const auto markers = sensMarkersOf(program))
        return convertSensitive(text, *markers);
    if (program == u"PAF")
        return convertPrivateLines(text);
    return text;
}

QString ConvertLegacyFontCodes(QString text, bool anselInput)
{
    struct Code {
        const char16_t* code;
        const char16_t* replacement;
    };
    static constexpr std::array<Code, 9> Codes = {{
        {u"\u00abi\u00bb", u"<i>"},
        {u"\u00ab/i\u00bb", u"</i>"},
        {u"\u00abb\u00bb", u"<b>"},
        {u"\u00ab/b\u00bb", u"</b>"},
        {u"\u00abu\u00bb", u"<u>"},
        {u"\u00ab/u\u00bb", u"</u>"},
        {u"\u00absup\u00bb", u"<sup>"},
        {u"\u00ab/sup\u00bb", u"</sup>"},
        {u"\u00abtab\u00bb", u"\t"},
    }};
    if (anselInput)
        text.replace(u'\u00b1', u'\u00ab');
    for (const Code& c : Codes)
        text.replace(QString::fromUtf16(c.code), QString::fromUtf16(c.replacement));
    return text;
}

DisgenName SplitDisgenName(QStringView name)
{
    QString value = name.toString();
    QString callNames;
    for (qsizetype star = value.indexOf(u'*'); star >= 0; star = value.indexOf(u'*')) {
        const qsizetype blank = QStringView(value).first(star).lastIndexOf(u' ');
        callNames += u' ';
        callNames += QStringView(value).mid(blank + 1, star - blank - 1);
        value.remove(star, 1);
    }
    callNames = trimmedBlanks(callNames);
    callNames.replace(u'_', u' ');
    value.replace(u'_', u' ');
    DisgenName out{value, {}};
    if (callNames.contains(u' ') || !value.startsWith(callNames))
        out.nickname = callNames;
    return out;
}

ImportAdaptations::ImportAdaptations(RecordStore& store, const GedcomLoad& load)
    : store_(store), load_(load)
{
}

SlotTables& ImportAdaptations::active()
{
    return store_.active();
}

QStringView ImportAdaptations::mergePrefix() const
{
    return store_.ActiveSlot() == 1 ? QStringView(load_.MergeIdPrefix) : QStringView();
}

QString ImportAdaptations::HTMLClean(const QString& value, bool keepMarkup)
{
    return HTMLCleanValue(store_.context().errorReporter(), value, keepMarkup, fontCodesFound_);
}

QString ImportAdaptations::ReformatCommas(const QString& place)
{
    return Guard(store_.context().errorReporter(), site("ReformatCommas", {place}), place,
                 [&] { return rw::ReformatCommas(place); });
}

QString ImportAdaptations::ProcessDisgenName(const QString& value, Row nameRow)
{
    return Guard(store_.context().errorReporter(),
                 site("ProcessDisgenName", {value, QString::number(nameRow)}), value, [&] {
                     DisgenName name = SplitDisgenName(value);
                     SlotTables& s = active();
                     if (!name.nickname.isEmpty() && s.NameRecords.holds(nameRow))
                         s.NameRecords[nameRow].Rare.set(&NameRare::Nickname, name.nickname);
                     return name.value;
                 });
}

void ImportAdaptations::CheckTMGLatLong(Row placeRow)
{
    Guard(store_.context().errorReporter(), site("CheckTMGLatLong", {QString::number(placeRow)}),
          [&] {
              SlotTables& s = active();
              if (s.PlaceDetailRecords.holds(placeRow))
                  rw::CheckTMGLatLong(s.PlaceDetailRecords[placeRow]);
          });
}

void ImportAdaptations::ConvertPrivateSource(Row citeRow, Row sourceRow)
{
    if (citeRow == -1) {
        // A new file: nothing converted yet, no emphasis tags kept yet.
        convertedSources_.clear();
        fontCodesFound_ = false;
        return;
    }
    if (citeRow == -2) {
        convertedSources_.clear();
        return;
    }
    if (citeRow <= 0)
        return;
    Guard(store_.context().errorReporter(),
          site("ConvertPrivateSource", {QString::number(citeRow), QString::number(sourceRow)}),
          [&] { convertPrivateSource(citeRow, sourceRow); });
}

// The key under which private sources count as the same source: the title, and with the texts
// kept at the source also its TEXT and its notes.
QString ImportAdaptations::sourceKey(const SourceRecord& source) const
{
    QString key = source.Title;
    if (load_.options.CVSL == 1) {
        key += ListSep;
        key += source.Text.view();
        key += ListSep;
        key += source.NoteRows.view();
    }
    return key;
}

void ImportAdaptations::convertPrivateSource(Row citeRow, Row sourceRow)
{
    SlotTables& s = active();
    if (!s.CiteRecords.holds(citeRow) || !s.SourceRecords.holds(sourceRow))
        return;
    // The private source's own citation: the row given, or, when citations of notes below the
    // private source came after it, the newest one before them that names the source.
    const QStringView privateId = s.SourceRecords[sourceRow].Id.view();
    while (citeRow >= 1 && s.CiteRecords[citeRow].SourceId.view() != privateId)
        --citeRow;
    if (citeRow < 1)
        return;
    CiteRecord& citation = s.CiteRecords[citeRow];
    const QString key = sourceKey(s.SourceRecords[sourceRow]);
    const auto known = convertedSources_.constFind(key);
    if (known != convertedSources_.cend() && dropDuplicate(citation, sourceRow, *known))
        return;
    makeShared(citation, sourceRow);
    if (known == convertedSources_.cend())
        convertedSources_.insert(key, s.SourceRecords[sourceRow].Id);
}

// The private source becomes a library source of its own, "xS" and its number.
void ImportAdaptations::makeShared(CiteRecord& citation, Row sourceRow)
{
    SlotTables& s = active();
    SourceRecord& source = s.SourceRecords[sourceRow];
    s.HighIds[HighIdNums::Source] += 1;
    const QString id =
        QStringLiteral("xS") + privateNumber(source.Id.view(), mergePrefix()).toString();
    store_.RemoveFromSTable(source.Id.view());
    source.Id = id;
    store_.AddToSTable(id, sourceRow);
    citation.SourceId = id;
    if (load_.options.CVSL != 1)
        moveTextsToCitation(citation, source, true);
}

// A private source equal to one converted before: its citation points to the shared source and
// the private row goes. False (nothing changed) when the private source holds more than the
// shared one would keep, or when its row is not the newest of the table, which is the only row
// that can go without renumbering the others.
bool ImportAdaptations::dropDuplicate(CiteRecord& citation, Row sourceRow, const QString& sharedId)
{
    SlotTables& s = active();
    SourceRecord& source = s.SourceRecords[sourceRow];
    const Row sharedRow = store_.GetSTableInd(sharedId);
    if (sourceRow != s.SourceRecords.count() || !s.SourceRecords.holds(sharedRow) ||
        holdsMoreThan(source, s.SourceRecords[sharedRow]))
        return false;
    citation.SourceId = sharedId;
    if (load_.options.CVSL != 1)
        moveTextsToCitation(citation, source, false);
    double& counter = s.HighIds[HighIdNums::PrivateSource];
    if (privateNumber(source.Id.view(), mergePrefix()) == QString::number(qint64(counter)))
        counter -= 1;
    store_.RemoveFromSTable(source.Id.view());
    s.SourceRecords.resize(sourceRow - 1);
    return true;
}

// The private source's notes and TEXT belong to the one citation that made it.
void ImportAdaptations::moveTextsToCitation(CiteRecord& citation, SourceRecord& source,
                                            bool keptSource)
{
    citation.NoteRows = source.NoteRows;
    if (keptSource)
        source.NoteRows.clear();
    if (source.Text.isEmpty())
        return;
    SlotTables& s = active();
    const Row row = s.CiteTextRecords.append();
    s.CiteTextRecords[row].Text = source.Text;
    citation.Rare.edit().CiteTextRows.clear();
    AppendListEntry(citation.Rare.edit().CiteTextRows, row);
    source.Text.clear();
}

// Visits the texts that carry other programs' mark-up: the header's note, every note, the
// title, author, publication and text of every source, and every citation text. Only a text
// holding the needle is converted; one whose conversion fails keeps its value, and the others
// go on.
template <class Convert>
void ImportAdaptations::convertImportedTexts(const char* procedure, QStringView needle,
                                             Convert&& convert)
{
    SlotTables& s = active();
    ReportProgramError& reporter = store_.context().errorReporter();
    auto visit = [&](Text& field) {
        if (!field.view().contains(needle))
            return;
        const QString before = field;
        field = Guard(reporter, site(procedure, {before}), before, [&] { return convert(before); });
    };
    visit(s.Head.HeadNote);
    for (Row r = 1; r <= s.NoteRecords.count(); ++r)
        visit(s.NoteRecords[r].Text);
    for (Row r = 1; r <= s.SourceRecords.count(); ++r) {
        SourceRecord& source = s.SourceRecords[r];
        visit(source.Title);
        visit(source.Author);
        visit(source.Publication);
        visit(source.Text);
    }
    for (Row r = 1; r <= s.CiteTextRecords.count(); ++r)
        visit(s.CiteTextRecords[r].Text);
}

void ImportAdaptations::ProcessSpecialTags(const QString& convention)
{
    QStringView marker;
    if (const auto markers = sensMarkersOf(convention))
        marker = markers->begin;
    else if (convention == u"PAF")
        marker = u"~";
    else
        return;
    convertImportedTexts("ConvertSensMarkers", marker,
                         [&](const QString& text) { return ConvertSensMarkers(text, convention); });
}

void ImportAdaptations::ConvertLegacyFonts()
{
    const bool ansel = load_.AnselInput;
    convertImportedTexts("ConvertLegacyFontCodes", u"\u00bb",
                         [&](const QString& text) { return ConvertLegacyFontCodes(text, ansel); });
}

// GenoPro gives an individual's families in a link record of its own. A link naming no
// individual of the file has nobody to attach to and is left out.
void ImportAdaptations::AddGenoProLinks(const std::vector<GenoProLink>& links)
{
    Guard(store_.context().errorReporter(), site("AddGenoProLinks"), [&] {
        SlotTables& s = active();
        for (size_t i = 1; i < links.size(); ++i) {
            const GenoProLink& link = links[i];
            const Row indiRow = store_.GetITableInd(link.IndiId);
            if (!s.IndiRecords.holds(indiRow))
                continue;
            IndiRecord& indi = s.IndiRecords[indiRow];
            if (!link.FamcId.isEmpty()) {
                const Row row = s.FamcLinkRecords.append();
                s.FamcLinkRecords[row].FamilyId = link.FamcId;
                s.FamcLinkRecords[row].PediCode = 1;
                AppendListEntry(indi.FamcRows, row);
            }
            if (!link.FamsId.isEmpty()) {
                const Row row = s.FamsLinkRecords.append();
                s.FamsLinkRecords[row].FamilyId = link.FamsId;
                AppendListEntry(indi.FamsRows, row);
            }
        }
    });
}

} // namespace rw
