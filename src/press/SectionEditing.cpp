/*
 * Edits a report's section list in place and tells the panel what to show: the lines, the current
 * entry's frame and the open commands. load has to come first, since it completes the rows, copies
 * the working values and takes the snapshot that HasChanged compares with. The current entry is a
 * 1-based position, 0 for none, while the block bounds are 0-based lines. Removing and moving ask
 * commands() before they touch a row and renumber the volumes afterwards. The free functions at
 * the end choose an entry's controls and manage its text files.
 */
#include "press/SectionEditing.h"

#include "core/FieldSeparators.h"
#include "press/DescriptorEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

bool IsSlot(const SectionEntry& e, qint16 sect)
{
    return e.isStandard() && e.SECT == sect;
}

// OCC is skipped for standard rows because nameStandardRow fills it from the section's code; for
// custom rows and volume breaks it counts.
bool SameEntry(const SectionEntry& a, const SectionEntry& b)
{
    return a.FILE == b.FILE && a.TITLE == b.TITLE && a.NAME == b.NAME && a.PLACE == b.PLACE &&
           (a.isStandard() || a.OCC == b.OCC) && a.INACT == b.INACT && a.SECT == b.SECT &&
           a.RepeatIntro == b.RepeatIntro;
}

} // namespace

QString ShownVolumeName(const SectionEntry& entry)
{
    return entry.OCC.isEmpty() ? entry.TITLE : entry.OCC;
}

SectionEditing::SectionEditing(SectionList& list, SectionNames names)
    : list_(list), names_(std::move(names))
{
}

void SectionEditing::setVolume(SectionEntry& entry, int number) const
{
    // TITLE stays English in any language, because rename reads the number back from it.
    entry.TITLE = QStringLiteral("VOLUME ") + QString::number(number);
    const QString& word = names_.volume.isEmpty() ? names_.interfaceVolume : names_.volume;
    entry.OCC = word.toUpper() + u' ' + QString::number(number);
}

void SectionEditing::load()
{
    // What stands ahead of the first break counts as volume 1, so the first break becomes volume
    // 2.
    int volume = 1;
    for (SectionEntry& e : list_.rows) {
        if (e.isStandard()) {
            // DEFAULT stays with the section while SECT follows its position. It must be filled
            // before nameStandardRow, which looks the name up by it.
            if (e.DEFAULT == 0)
                e.DEFAULT = e.SECT;
            nameStandardRow(e);
        } else if (e.isVolumeBreak()) {
            setVolume(e, ++volume);
        }
    }
    // Taken once the rows are complete, so that filled-in defaults, names and volume numbers do
    // not count as edits.
    snapshot_ = list_;
    workPlacePic = list_.PlacePicSize;
    workNamePic = list_.NamePicSize;
    workOccPic = list_.OccPicSize;
    workMapsPage = list_.MapsPerPage;
    current_ = count() > 0 ? 1 : 0;
    blockFirst_ = blockLast_ = 0;
}

void SectionEditing::nameStandardRow(SectionEntry& e) const
{
    const QString name = names_.standardName ? names_.standardName(e.DEFAULT) : QString();
    // A code without a known standard section keeps the OCC it came with.
    if (e.isStandard() && FindStandardSection(e.DEFAULT))
        e.OCC = name;
}

void SectionEditing::rename(SectionNames names)
{
    names_ = std::move(names);
    // The snapshot is renamed too: SameEntry compares the OCC of volume breaks, so renaming the
    // list alone would make HasChanged report an edit.
    for (SectionList* list : {&list_, &snapshot_})
        for (SectionEntry& e : list->rows) {
            nameStandardRow(e);
            // A break keeps its number: "VOLUME 3" yields 3, and both names are built again with
            // the new word.
            if (e.isVolumeBreak())
                setVolume(e, e.TITLE.mid(QStringLiteral("VOLUME ").size()).toInt());
        }
}

SectionFrame SectionEditing::frame() const
{
    if (current_ < 1)
        return SectionFrame::Empty;
    const SectionEntry& e = currentEntry();
    if (e.isVolumeBreak())
        return SectionFrame::VolumeBreak;
    if (!e.isStandard())
        return SectionFrame::Custom;
    return e.SECT == FrontPageSection ? SectionFrame::FrontPage : SectionFrame::Standard;
}

QStringList SectionEditing::lines() const
{
    // Standard rows show OCC only while the current entry is itself standard, else TITLE, so a
    // change of selection can alter the lines of other rows.
    const bool standardNames = current_ > 0 && currentEntry().isStandard();
    QStringList out;
    for (const SectionEntry& e : list_.rows) {
        QString name = e.isVolumeBreak() ? ShownVolumeName(e) : e.TITLE;
        if (e.isStandard() && standardNames)
            name = e.SECT == FrontPageSection ? names_.frontPage : e.OCC;
        const bool named = !e.NAME.trimmed().isEmpty();
        // INACT outranks the kind: 1 gives "[+ name]" and any other non-zero value "? name", so
        // the stars for a filled NAME appear only at 0.
        if (e.INACT == 1)
            out << QStringLiteral("[+ ") + name + u']';
        else if (e.INACT != 0)
            out << QStringLiteral("? ") + name;
        else if (e.isVolumeBreak())
            out << (named ? QStringLiteral("== *") + name + QStringLiteral("* ==")
                          : QStringLiteral("== ") + name + QStringLiteral(" =="));
        else if (!e.isStandard())
            out << QStringLiteral("+ ") + name;
        else
            out << (named ? u'*' + name + u'*' : name);
    }
    return out;
}

bool SectionEditing::blockHoldsStandard() const
{
    for (int i = blockFirst_; i <= blockLast_ && i < count(); ++i)
        if (list_.rows[size_t(i)].isStandard())
            return true;
    return false;
}

bool SectionEditing::blockHoldsSlot(qint16 a, qint16 b) const
{
    for (int i = blockFirst_; i <= blockLast_ && i < count(); ++i)
        if (IsSlot(list_.rows[size_t(i)], a) || IsSlot(list_.rows[size_t(i)], b))
            return true;
    return false;
}

SectionCommands SectionEditing::commands() const
{
    SectionCommands c;
    const int n = count();
    if (n == 0 || current_ < 1)
        return c;
    if (!isBlock()) {
        const int p = current_;
        const SectionEntry& e = currentEntry();
        c.previous = p >= 2;
        c.next = p < n;
        if (e.isStandard()) {
            // p is 1-based, so rows[p - 2] is the row above. A standard row from slot 300 on may
            // rise unless slot 200 is directly above it; a custom row there does not stop it.
            c.moveUp = p >= 2 && e.SECT >= 300 && !IsSlot(list_.rows[size_t(p - 2)], 200);
            c.moveDown = p < n && e.SECT != 100 && e.SECT != 200;
            c.remove = false;
        } else {
            // At p = 2 a custom row would displace the first row of the list, hence the limit of
            // 3.
            c.moveUp = p >= 3;
            c.moveDown = p < n;
            c.remove = true;
        }
        return c;
    }
    // Made 1-based to match the single-row limits; rows[f - 2] is the row above the block.
    const int f = blockFirst_ + 1;
    const int l = blockLast_ + 1;
    c.previous = f >= 2;
    c.next = l < n;
    // A block keeps the limits of its standard sections: the front page and the contents stay
    // in their places, no standard section passes them, and none is removed.
    const bool standard = blockHoldsStandard();
    const bool fixedSlots = blockHoldsSlot(100, 200);
    c.moveUp = f >= 3 && !(standard && (fixedSlots || IsSlot(list_.rows[size_t(f - 2)], 200) ||
                                        IsSlot(list_.rows[size_t(f - 2)], 100)));
    c.moveDown = l < n && !(standard && fixedSlots);
    c.remove = !standard && !currentEntry().isStandard();
    return c;
}

void SectionEditing::selectLine(int line)
{
    if (line < 0 || line >= count())
        return;
    current_ = line + 1;
    blockFirst_ = blockLast_ = line;
}

// The block is the whole span between the outermost lines: {2, 5} gives 2 to 5, with 3 and 4
// included. An empty selection changes nothing.
void SectionEditing::selectLines(const std::vector<int>& lines, int clickedLine)
{
    if (lines.empty())
        return;
    if (lines.size() == 1)
        return selectLine(lines.front());
    current_ = clickedLine + 1;
    blockFirst_ = *std::min_element(lines.begin(), lines.end());
    blockLast_ = *std::max_element(lines.begin(), lines.end());
}

void SectionEditing::previous()
{
    if (current_ > 1)
        selectLine(current_ - 2);
}

void SectionEditing::next()
{
    // Being 1-based, current_ read as a 0-based line already names the row below.
    if (current_ < count())
        selectLine(current_);
}

void SectionEditing::wheel(bool towardsUser)
{
    if (current_ < 1)
        return;
    if (towardsUser && current_ < count())
        ++current_;
    else if (!towardsUser && current_ > 1)
        --current_;
    // Runs at either end of the list too, where it reduces a block to the current row.
    selectLine(current_ - 1);
}

// In a list with rows, current_ must be at least 1, because the row above is read at current_ - 1.
void SectionEditing::insertAfterCurrent(SectionEntry entry)
{
    auto& rows = list_.rows;
    if (rows.empty()) {
        entry.SECT = 1;
        rows.push_back(std::move(entry));
        current_ = 1;
    } else {
        const SectionEntry& above = rows[size_t(current_ - 1)];
        // A new row below standard 1300 gets 1301, and one below custom 1301 gets 1301 as well.
        // The number is read before the insertion, which may move the rows and leave `above`
        // dangling.
        entry.SECT = above.isStandard() ? qint16(above.SECT + 1) : above.SECT;
        rows.insert(rows.begin() + current_, std::move(entry));
        ++current_;
    }
    blockFirst_ = blockLast_ = current_ - 1;
}

void SectionEditing::addSection(const QString& title)
{
    SectionEntry e;
    insertAfterCurrent(std::move(e));
    currentEntry().TITLE = title;
}

void SectionEditing::addVolumeBreak()
{
    SectionEntry e;
    e.FILE = QString(ListSep);
    // The 0 is provisional: ReseqVolumes numbers the breaks by their order in the list.
    setVolume(e, 0);
    insertAfterCurrent(std::move(e));
    ReseqVolumes();
}

void SectionEditing::remove()
{
    if (current_ < 1 || !commands().remove)
        return;
    list_.rows.erase(list_.rows.begin() + (current_ - 1));
    if (current_ > count())
        current_ = count();
    ReseqVolumes();
    blockFirst_ = blockLast_ = std::max(current_ - 1, 0);
}

// Swapping SECT back leaves slot numbers with the positions: when 300 and 400 change places, the
// section with DEFAULT 400 comes first with SECT 300, and the other follows with SECT 400.
void SectionEditing::exchange(int a, int b)
{
    auto& rows = list_.rows;
    std::swap(rows[size_t(a)], rows[size_t(b)]);
    if (rows[size_t(a)].isStandard() && rows[size_t(b)].isStandard())
        std::swap(rows[size_t(a)].SECT, rows[size_t(b)].SECT);
}

void SectionEditing::moveUp()
{
    if (!commands().moveUp)
        return;
    // Ascending order carries the row above down through the block: X A B becomes A X B, then A B
    // X. Descending order would lift only the last row.
    for (int i = blockFirst_; i <= blockLast_; ++i)
        exchange(i, i - 1);
    if (!isBlock())
        --current_;
    --blockFirst_;
    --blockLast_;
    CheckAppSeq();
    ReseqVolumes();
}

void SectionEditing::moveDown()
{
    if (!commands().moveDown)
        return;
    // Descending for the mirrored reason: the row below has to pass each row of the block in turn.
    for (int i = blockLast_; i >= blockFirst_; --i)
        exchange(i, i + 1);
    if (!isBlock())
        ++current_;
    ++blockFirst_;
    ++blockLast_;
    CheckAppSeq();
    ReseqVolumes();
}

// Sorts the standard rows among the positions they already hold, so custom rows and volume breaks
// stay on their lines: 400, custom, 300 becomes 300, custom, 400. As no break moves, the volumes
// need no renumbering.
void SectionEditing::defaultOrder()
{
    auto& rows = list_.rows;
    std::vector<size_t> slots;
    std::vector<SectionEntry> standard;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].isStandard()) {
            rows[i].SECT = rows[i].DEFAULT;
            slots.push_back(i);
            standard.push_back(rows[i]);
        }
    std::stable_sort(standard.begin(), standard.end(),
                     [](const SectionEntry& a, const SectionEntry& b) { return a.SECT < b.SECT; });
    for (size_t k = 0; k < slots.size(); ++k)
        rows[slots[k]] = std::move(standard[k]);
    CheckAppSeq();
}

// Gives each custom row the SECT of the nearest standard row above plus its own last digit: 1301
// moved below 1500 becomes 1501. Ahead of any standard row the base is 0.
void SectionEditing::CheckAppSeq()
{
    qint16 base = 0;
    for (SectionEntry& e : list_.rows) {
        if (e.isStandard())
            base = e.SECT;
        else
            e.SECT = qint16(base + e.SECT % 10);
    }
}

void SectionEditing::ReseqVolumes()
{
    int volume = 1;
    for (SectionEntry& e : list_.rows)
        if (e.isVolumeBreak())
            setVolume(e, ++volume);
}

// The pointer leads into this object, so a write through it reaches the list only with
// applyWorkingValues, and load overwrites it.
qint16* SectionEditing::workPicOf(qint16 code)
{
    switch (code) {
    case NameDerivationsSection:
        return &workNamePic;
    case OccupationIndexSection:
        return &workOccPic;
    case PlaceIndexSection:
        return &workPlacePic;
    default:
        return nullptr;
    }
}

void SectionEditing::applyWorkingValues()
{
    list_.PlacePicSize = workPlacePic;
    list_.NamePicSize = workNamePic;
    list_.OccPicSize = workOccPic;
    list_.MapsPerPage = workMapsPage;
}

// The row counts are compared first, which keeps the later indexing of the snapshot in range.
// Widths and maps per page are compared with the list itself, so they differ only until
// applyWorkingValues has run.
bool SectionEditing::HasChanged() const
{
    if (count() != snapshot_.size() || list_.AutoPrefaces != snapshot_.AutoPrefaces ||
        list_.AutoAppendices != snapshot_.AutoAppendices)
        return true;
    if (list_.MapsPerPage != workMapsPage || list_.PlacePicSize != workPlacePic ||
        list_.NamePicSize != workNamePic || list_.OccPicSize != workOccPic)
        return true;
    for (int i = 0; i < count(); ++i)
        if (!SameEntry(list_.rows[size_t(i)], snapshot_.rows[size_t(i)]))
            return true;
    return false;
}

// The integer division accepts 100 to 109, the numbers CheckAppSeq gives to custom rows behind
// slot 100.
bool ShowsPrefaceBox(const SectionEntry& e)
{
    return !e.isStandard() && e.SECT / 10 == 10;
}

bool ShowsAppendixBox(const SectionEntry& e)
{
    return !e.isStandard() && e.SECT / 10 == 210;
}

bool HasPictureWidth(qint16 code)
{
    return code == NameDerivationsSection || code == OccupationIndexSection ||
           code == PlaceIndexSection;
}

bool HasDescriptorFile(qint16 code)
{
    return HasPictureWidth(code) || code == DateIndexSection || code == CausesOfDeathSection;
}

bool HasRepeatIntro(qint16 code)
{
    return code >= IndirectRelationsCode && code <= UnconnectedIndividualsCode;
}

// Tests DEFAULT because SECT tells the position, which another section may have taken.
bool HasIntroductionControls(const SectionEntry& e)
{
    return e.isStandard() && e.DEFAULT != FrontPageSection && e.DEFAULT != IntroductionSection;
}

// "Family Photos: 1900" becomes "Family_Photos_1900_1.txt", or "_2" when that exists. The path is
// only chosen here; no file is made.
QString NewSectionFilePath(const QString& folder, const QString& title, const QString& fallback)
{
    QString base = title.trimmed().replace(u' ', u'_');
    for (const char16_t c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        base.remove(QChar(c));
    base.removeIf([](QChar c) { return c.unicode() < 32; });
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = fallback;
    if (base.isEmpty())
        base = QStringLiteral("custom");
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString path =
            dir.filePath(base + u'_' + QString::number(n) + QStringLiteral(".txt"));
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool CreateEmptyFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // NewOnly refuses an existing file instead of truncating it, and the second test then reports
    // success with its content untouched.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || QFileInfo(path).isFile();
}

TemplateCopy UserIntroTemplate(const QString& customFolder, const QString& installedFolder,
                               const QString& name)
{
    QDir().mkpath(customFolder);
    const QString copy = QDir(customFolder).filePath(name);
    if (QFileInfo::exists(copy))
        return {copy, false};
    if (!QFile::copy(QDir(installedFolder).filePath(name), copy))
        return {};
    // An installed template is read-only; the user's copy is theirs to edit.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    return {copy, true};
}

bool RemoveUserIntroTemplate(const QString& customFolder, const QString& name)
{
    const QString copy = QDir(customFolder).filePath(name);
    return QFileInfo::exists(copy) && QFile::remove(copy);
}

// The path is returned whether or not the file exists; a code without a descriptor kind returns
// before any folder is made.
QString DescriptorFilePath(const QString& customFolder, qint16 code, bool create)
{
    const DescriptorKind* kind = DescriptorKindOf(code);
    if (!kind)
        return {};
    QDir().mkpath(customFolder);
    const QString path = QDir(customFolder).filePath(QLatin1String(kind->file));
    if (create && !QFileInfo::exists(path))
        CreateEmptyFile(path);
    return path;
}

QString NamedSetPath(const QString& chosen)
{
    QString path = chosen;
    // One ending is taken off, so "family.CON" and "family" both give "family.con".
    if (path.right(4).toLower() == QLatin1String(".con"))
        path.chop(4);
    return path + QStringLiteral(".con");
}

} // namespace rw
