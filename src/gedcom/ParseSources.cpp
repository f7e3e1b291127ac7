// Citations, private sources written in place, source records and repositories. A SOUR line of
// level 1 or deeper becomes a citation attached to the structure above it; when its value is
// the source's text instead of a pointer it also makes a private source, a source record that
// belongs to that one citation. The lines below a citation, a source's DATA and a repository
// citation reach their rows through the path of open structures, as everywhere in the parser.
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

// The value of a pointer line without its at signs; most pointers hold none inside.
Text pointerId(QStringView value)
{
    QString buffer;
    return Text(WithoutAtSigns(value, buffer));
}

// The citation list of the structure a path entry opened; nullptr when that structure takes no
// citations. noteOrPlace tells whether the owner is a note record or a place detail.
Text* citationListOf(SlotTables& s, const GedPathEntry& owner, bool& noteOrPlace)
{
    const Row r = owner.Row;
    auto in = [r](auto& table) -> decltype(&table[0]) {
        return table.holds(r) ? &table[r] : nullptr;
    };
    noteOrPlace = owner.Context == CtxNote || owner.Context == CtxPlace;
    // clang-format off
    switch (owner.Context) {
    case CtxIndi: if (auto* x = in(s.IndiRecords)) return &x->CiteRows; break;
    case CtxFam: if (auto* x = in(s.FamRecords)) return &x->CiteRows; break;
    case CtxAsso: if (auto* x = in(s.AssoRecords)) return &x->CiteRows; break;
    case CtxNote: if (auto* x = in(s.NoteRecords)) return &x->CiteRows; break;
    case CtxName: if (auto* x = in(s.NameRecords)) return &x->CiteRows; break;
    case CtxEvent: if (auto* x = in(s.EventRecords)) return &x->CiteRows; break;
    case CtxPlace: if (auto* x = in(s.PlaceDetailRecords)) return &x->CiteRows; break;
    case CtxMedia: if (auto* x = in(s.MediaRecords)) return &x->CiteRows; break;
    default: break;
    }
    // clang-format on
    return nullptr;
}

} // namespace

// SOUR below a record or structure: a citation, or a private source written in place. Below a
// structure that keeps no citations the line is left to the unrecognised lines, which keep it
// when they are kept, rather than read into a citation that nothing lists.
bool GedcomParser::parseSourceLine()
{
    SlotTables& s = t();
    bool noteOrPlace = false;
    Text* const list = citationListOf(s, parent(), noteOrPlace);
    if (!list)
        return false;
    const Row cite = s.CiteRecords.append();
    CiteRecord& citation = s.CiteRecords[cite];
    const QStringView value = line_.value;
    if (!value.isEmpty() && value.front() == u'@' && value.back() == u'@') {
        citation.SourceId = pointerId(value);
        opens(CtxCitation, cite);
    } else {
        const Row row = s.SourceRecords.append();
        const QString id = nextPrivateId(HighIdNums::PrivateSource);
        SourceRecord& source = s.SourceRecords[row];
        source.Id = id;
        source.Title = value;
        store_.AddToSTable(id, row);
        // Only the citation of the private source itself: a SOUR line below it (in one of its
        // notes, say) must not take its place.
        privateSource_.level = line_.level;
        privateSource_.row = row;
        privateSource_.citeRow = cite;
        opens(CtxSource, row);
        citation.SourceId = source.Id;
    }
    AppendListEntry(*list, cite);
    if (noteOrPlace)
        citation.Rare.set(&CiteRare::NoteOrPlaceOwner, FlagTrue);
    line_.handled = true;
    return true;
}

// A private source becomes a shared one (when the import options ask for it) at the first line
// that is not below its SOUR line: by then every line under it has been read, and its row is
// still the newest of the source table, which the conversion relies on when it drops a
// duplicate.
void GedcomParser::convertPendingPrivateSource()
{
    if (privateSource_.level < 1 || line_.level > privateSource_.level)
        return;
    if (load_.options.CVPS == 1 && !load_.RebuildActive)
        hooks_.ConvertPrivateSource(privateSource_.citeRow, privateSource_.row);
    privateSource_.level = CtxNone;
}

// The fields that a level-0 source record and a private source share; true when the tag was
// one of them.
bool GedcomParser::storeSourceField(SourceRecord& source)
{
    const QStringView value = line_.value;
    switch (line_.key) {
    case Tk("AUTH"):
        source.Author = value;
        break;
    case Tk("TITL"):
        source.Title = value;
        break;
    case Tk("ABBR"):
        source.Abbreviation = Trimmed(value);
        break;
    case Tk("PUBL"):
        source.Publication = value;
        break;
    case Tk("TEXT"):
        source.Text = value;
        break;
    case Tk("REPO"): {
        // A source holds one repository link: a further REPO, with its call numbers, is left
        // to the unrecognised lines, which keep it when they are kept.
        if (source.RepoCiteRow != 0)
            return false;
        SlotTables& s = t();
        const Row row = s.RepoCiteRecords.append();
        s.RepoCiteRecords[row].RepoId = Trimmed(pointerId(value).view());
        source.RepoCiteRow = row;
        opens(CtxRepoCite, row);
        break;
    }
    default:
        return false;
    }
    return true;
}

// Level-1 lines of a source record (DATA, AUTH, TITL, ABBR, PUBL, TEXT, REPO).
void GedcomParser::parseSourceRecordLine()
{
    SlotTables& s = t();
    const Row row = record().Row;
    if (!s.SourceRecords.holds(row))
        return;
    SourceRecord& source = s.SourceRecords[row];
    if (line_.key == Tk("DATA")) {
        const Row data = s.SourceDataRecords.append();
        source.DataRow = data;
        opens(CtxSourceData, data);
        line_.handled = true;
        return;
    }
    line_.handled = storeSourceField(source);
}

// Level-1 lines of a repository record (NAME, PLAC, ADDR and the contact lines).
void GedcomParser::parseRepositoryLine()
{
    SlotTables& s = t();
    const Row row = record().Row;
    if (!s.RepoRecords.holds(row))
        return;
    RepoRecord& repo = s.RepoRecords[row];
    switch (line_.key) {
    case Tk("NAME"):
        repo.Name = line_.value;
        line_.handled = true;
        break;
    case Tk("PLAC"):
        repo.PlaceRow = openPlaceDetail(RepoRecord::Letter, row);
        line_.handled = true;
        break;
    case Tk("ADDR"): {
        const Row address = openAddress();
        storeAddressText(s.AddrRecords[address]);
        repo.AddrRow = address;
        opens(CtxAddr, address);
        line_.handled = true;
        break;
    }
    case Tk("PHON"):
    case Tk("EMAIL"):
    case Tk("WWW"):
    case Tk("FAX"): {
        // Contact lines without an ADDR line still belong to the repository, so they are not
        // lost: the address they open becomes the repository's. Lines after the address's own
        // (a fourth PHON kept at the record's end) go to it too.
        const Row address = contactAddress(repo.AddrRow);
        opens(CtxAddr, address);
        line_.handled = storeContact(s.AddrRecords[address]);
        break;
    }
    default:
        break; // the rest are kept as preserved tags
    }
}

// The place detail that a PLAC value names: a new row, unless a place is open already (then the
// newest row, which the open place is). It waits at this line's level for the place library.
Row GedcomParser::openPlaceDetail(QChar ownerKind, Row ownerRow)
{
    SlotTables& s = t();
    const Row place =
        place_.libRow == 0 ? s.PlaceDetailRecords.append() : s.PlaceDetailRecords.count();
    s.PlaceDetailRecords[place].Place = line_.value;
    if (load_.SourceProgramCode == ProgramTMG)
        hooks_.CheckTMGLatLong(place);
    place_.libOwnerKind = ownerKind;
    place_.libOwnerRow = ownerRow;
    place_.libLevel = line_.level;
    place_.libRow = place;
    return place;
}

// Steps of the sub-structure dispatch that belong to citations, source data and call numbers;
// step is the step's number in that dispatch (2 to 7, 15 and 16). Each row comes from the
// ancestor that opened it, and a line whose ancestor opened no such row stays unhandled.
bool GedcomParser::parseSourceDetail(int step)
{
    SlotTables& s = t();
    const GedPathEntry& up = parent();
    const GedPathEntry& up2 = grandparent();
    switch (step) {
    case 2: // below a citation
        if (s.CiteRecords.holds(up.Row))
            parseCitationLine(up.Row);
        break;
    case 3: // below a citation's DATA
        if (s.CiteRecords.holds(up2.Row))
            parseCitationDataLine(up2.Row);
        break;
    case 4: { // ROLE, wherever it stands: only the EVEN of a citation takes it
        const Row cite = up2.Context == CtxCitation ? up2.Row
                         : up2.Context == CtxSource ? privateSourceCitation(up2.Row)
                                                    : 0;
        if (up.Key == Tk("EVEN") && cite != 0 && s.CiteRecords.holds(cite)) {
            s.CiteRecords[cite].Rare.set(&CiteRare::Role, Trimmed(line_.value));
            line_.handled = true;
        }
        break;
    }
    case 5: // below a private source: its fields, or the parts of the citation it belongs to
        if (s.SourceRecords.holds(up.Row))
            line_.handled = storeSourceField(s.SourceRecords[up.Row]);
        if (const Row cite = privateSourceCitation(up.Row); !line_.handled && cite != 0)
            parseCitationLine(cite);
        break;
    case 6: // below a source record's DATA, or a private source's citation's
        if (up.Context == CtxSourceData && s.SourceDataRecords.holds(up.Row))
            parseSourceDataLine(up.Row);
        else if (const Row cite = privateSourceCitation(up2.Row); cite != 0)
            parseCitationDataLine(cite);
        break;
    case 7: // below the EVEN of a DATA
        parseSourceEventLine();
        break;
    case 15: // CALN below a repository citation
        if (line_.key == Tk("CALN") && s.RepoCiteRecords.holds(up.Row)) {
            const Row call = s.RepoCallRecords.append();
            s.RepoCallRecords[call].CallNumber = line_.value;
            AppendListEntry(s.RepoCiteRecords[up.Row].CallRows, call);
            opens(CtxCallNumber, call);
            line_.handled = true;
        }
        break;
    case 16: // MEDI below a call number
        if (line_.key == Tk("MEDI") && up.Context == CtxCallNumber &&
            s.RepoCallRecords.holds(up.Row)) {
            s.RepoCallRecords[up.Row].MediaType = line_.value;
            line_.handled = true;
        }
        break;
    default:
        break;
    }
    return line_.handled;
}

// A private source stands for its citation as well: "2 SOUR" with "3 PAGE 12" below is a
// citation of a source described by nothing but the page. 0 unless source is the pending one.
Row GedcomParser::privateSourceCitation(Row source)
{
    const bool pending = privateSource_.level >= 1 && source == privateSource_.row;
    return pending && t().CiteRecords.holds(privateSource_.citeRow) ? privateSource_.citeRow : 0;
}

void GedcomParser::parseCitationLine(Row cite)
{
    CiteRecord& citation = t().CiteRecords[cite];
    const QStringView value = Trimmed(line_.value);
    switch (line_.key) {
    case Tk("PAGE"):
        citation.Page = value;
        break;
    case Tk("QUAY"):
        citation.Quality = value;
        break;
    case Tk("EVEN"):
        citation.Rare.set(&CiteRare::EventCited, value);
        break;
    case Tk("DATA"):
        break; // its DATE and TEXT lines follow
    case Tk("DATE"):
        // Legacy writes the data date straight below the citation, and so does a file
        // written for it. A second date is no data date: it stays a line of its own.
        if (load_.SourceProgramCode != ProgramLegacy && t().Head.Destination != u"Legacy")
            return;
        if (!citation.Rare->DataDate.isEmpty())
            return;
        citation.Rare.set(&CiteRare::DataDate, value);
        break;
    default:
        return;
    }
    line_.handled = true;
}

void GedcomParser::parseCitationDataLine(Row cite)
{
    SlotTables& s = t();
    CiteRecord& citation = s.CiteRecords[cite];
    if (line_.key == Tk("DATE")) {
        citation.Rare.set(&CiteRare::DataDate, Trimmed(line_.value));
    } else if (line_.key == Tk("TEXT")) {
        // The text keeps its blanks and line breaks; each TEXT line gives its own row.
        const Row text = s.CiteTextRecords.append();
        s.CiteTextRecords[text].Text = line_.value;
        AppendListEntry(citation.Rare.edit().CiteTextRows, text);
        opens(CtxCiteText, text);
    } else {
        return;
    }
    line_.handled = true;
}

void GedcomParser::parseSourceDataLine(Row data)
{
    SlotTables& s = t();
    if (line_.key == Tk("EVEN")) {
        const Row event = s.SourceEventRecords.append();
        s.SourceEventRecords[event].EventTypes = line_.value;
        AppendListEntry(s.SourceDataRecords[data].SourceEventRows, event);
        opens(CtxSourceEvent, event);
    } else if (line_.key == Tk("AGNC")) {
        s.SourceDataRecords[data].Agency = line_.value;
    } else {
        return;
    }
    line_.handled = true;
}

void GedcomParser::parseSourceEventLine()
{
    if (line_.level < 3)
        return;
    SlotTables& s = t();
    const GedPathEntry& up = parent();
    const bool ofSourceRecord = path(line_.level - 3).Context == CtxSource;
    if (!ofSourceRecord) {
        // The EVEN of some other DATA: only a phone is taken, into the open address.
        if (line_.key == Tk("PHON")) {
            const Row address = openAddress();
            opens(CtxAddr, address);
            line_.handled = storePhone(s.AddrRecords[address]);
        }
        return;
    }
    if (up.Context != CtxSourceEvent || !s.SourceEventRecords.holds(up.Row))
        return;
    SourceEventRecord& event = s.SourceEventRecords[up.Row];
    switch (line_.key) {
    case Tk("DATE"):
        event.Date = line_.value;
        break;
    case Tk("PLAC"):
        event.PlaceRow = openPlaceDetail(SourceEventRecord::Letter, up.Row);
        break;
    case Tk("ADDR"): {
        const Row address = openAddress();
        storeAddressText(s.AddrRecords[address]);
        event.AddrRow = address;
        opens(CtxAddr, address);
        break;
    }
    default:
        return;
    }
    line_.handled = true;
}

} // namespace rw
