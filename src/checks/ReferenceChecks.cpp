// The checks of references: media files that cannot be found, and notes, sources, repositories
// and submitters that nothing refers to.
#include "checks/CheckSupport_p.h"

#include "display/ReferenceRoots.h"
#include "store/RefLists.h"

#include <QSet>

namespace rw {

using namespace checks;

namespace {

// The path of a media library key (file name, Chr(8), folder with its final separator).
QString LibraryKeyPath(QStringView key)
{
    // Turns the key around: "a.jpg", the separator and "C:\pics\" give "C:\pics\a.jpg". A key
    // without the separator is taken as the path as it stands.
    const qsizetype sep = key.indexOf(MediaKeySep);
    if (sep < 0)
        return key.toString();
    const QStringView name = key.left(sep);
    QStringView folder = key.mid(sep + 1);
    if (folder.isEmpty())
        return name.toString();
    // The separator is picked before the final one is chopped, as that may be the only one in the
    // folder. For the folder "/" the chop leaves nothing, and the slash put back gives "/a.jpg".
    const QChar slash = folder.contains(u'\\') ? QChar(u'\\') : QChar(u'/');
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder.toString() + slash + name.toString();
}

// Goes by what RootRefs finds, not by whether the list of back references is empty.
bool Unreferenced(DisplayContext& d, const Text& backRefs)
{
    return RootRefs(d, backRefs.toString(), true).isEmpty();
}

// A row of a shared record that is not a free row nor a private record of one owner.
bool SharedRecordId(const Text& id)
{
    return !id.isEmpty() && !id.view().endsWith(ListSep);
}

CheckRow RecordRow(CheckTable table, Row r, const Text& id, const QString& title)
{
    CheckRow row;
    row.table = table;
    row.record = r;
    row.id = id.toString();
    row.text = JoinCells({row.id, title});
    return row;
}

// The submitter identifiers the project names, upper-cased: the header's and the submission's,
// and those of every individual and family.
QSet<QString> NamedSubmitters(DisplayContext& d)
{
    // Submitters are checked from the other side than notes, sources and repositories: the
    // identifiers in use are gathered first, and a submitter missing from them is unreferenced.
    const SlotTables& t = d.active();
    QSet<QString> named;
    const auto addId = [&](QStringView id) {
        // "@s1@" is entered as "S1". Text that is empty or made of @ signs alone adds nothing.
        while (id.startsWith(u'@'))
            id = id.mid(1);
        while (id.endsWith(u'@'))
            id.chop(1);
        if (!id.isEmpty())
            named.insert(id.toString().toUpper());
    };
    const auto addList = [&](const Text& list) {
        ForEachListEntry(list.view(), [&](QStringView id, int) {
            addId(id);
            // Returning true carries the walk on to the end of the list; false would stop it after
            // one submitter.
            return true;
        });
    };
    addId(t.Head.SubmId.view());
    addId(t.Subn.SubmId.view());
    for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
        const IndiRecord& indi = t.IndiRecords[i];
        addList(indi.SubmIds);
        addList(indi.Rare->AnciIds);
        addList(indi.Rare->DesiIds);
    }
    for (Row f = 1; f <= t.FamRecords.count(); ++f)
        addList(t.FamRecords[f].SubmIds);
    return named;
}

} // namespace

std::vector<CheckRow> ScanMissingFiles(DisplayContext& d, const MediaFolders& folders)
{
    std::vector<CheckRow> rows;
    const auto& library = d.active().MediaLibrary;
    for (Row i = 1; i <= library.count(); ++i) {
        const QStringView key = library[i].FileKey.view();
        const QString path = LibraryKeyPath(key);
        // Web addresses are ruled out first, so no location is looked up for them. An empty
        // location means that the file was not found.
        if (IsWebAddressEntry(d.active(), i) || !GetMediaLocation(path, folders).isEmpty())
            continue;
        const qsizetype sep = key.indexOf(MediaKeySep);
        CheckRow row;
        row.table = CheckTable::MediaLibrary;
        row.record = i;
        // The file name alone serves as id, while stored holds the full path. Without a separator
        // the whole key becomes the id and the folder cell stays empty.
        row.id = (sep < 0 ? key : key.left(sep)).toString();
        row.stored = path;
        row.text = JoinCells({row.id, QString::number(library[i].UseCount),
                              sep < 0 ? QString() : key.mid(sep + 1).toString()});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CheckRow> ScanUnreferencedNotes(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row n = 1; n <= t.NoteRecords.count(); ++n) {
        const NoteRecord& note = t.NoteRecords[n];
        // The identifier test comes first and spares free rows and private notes the search for
        // roots.
        if (SharedRecordId(note.Id) && Unreferenced(d, note.BackRefs))
            rows.push_back(RecordRow(CheckTable::Note, n, note.Id, note.Text.toString()));
    }
    return rows;
}

std::vector<CheckRow> ScanUncitedSources(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row s = 1; s <= t.SourceRecords.count(); ++s) {
        const SourceRecord& source = t.SourceRecords[s];
        if (SharedRecordId(source.Id) && Unreferenced(d, source.BackRefs))
            rows.push_back(RecordRow(CheckTable::Source, s, source.Id, source.Title.toString()));
    }
    return rows;
}

std::vector<CheckRow> ScanUncitedRepositories(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    for (Row r = 1; r <= t.RepoRecords.count(); ++r) {
        const RepoRecord& repo = t.RepoRecords[r];
        // Here just the rows without an identifier are passed over; the ListSep test made for
        // notes and sources is not applied.
        if (!repo.Id.isEmpty() && Unreferenced(d, repo.BackRefs))
            rows.push_back(RecordRow(CheckTable::Repository, r, repo.Id, repo.Name.toString()));
    }
    return rows;
}

std::vector<CheckRow> ScanUnreferencedSubmitters(DisplayContext& d)
{
    std::vector<CheckRow> rows;
    const SlotTables& t = d.active();
    // Built once before the loop, since it walks all individuals and families; each submitter then
    // costs a single lookup.
    const QSet<QString> named = NamedSubmitters(d);
    for (Row s = 1; s <= t.SubmRecords.count(); ++s) {
        const SubmRecord& subm = t.SubmRecords[s];
        // Upper-cased to match the entries of the set: a submitter "s1" would otherwise not be
        // found under "S1" and would be listed though in use.
        if (!subm.Id.isEmpty() && !named.contains(subm.Id.toString().toUpper()))
            rows.push_back(RecordRow(CheckTable::Submitter, s, subm.Id, subm.Name.toString()));
    }
    return rows;
}

} // namespace rw
