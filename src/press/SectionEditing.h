// SectionEditing: the section control panel's engine. It edits a SectionList in place: the
// current entry and the selected block, inserting custom sections and volume breaks, removing
// them, moving an entry or a block, the default order of the standard sections, the numbering
// of volumes, the list's lines and which commands are open, and the test whether the set
// differs from the one last loaded. Standard sections never leave the list and keep their slot
// numbers (SECT) with the positions when they change places.
#pragma once

#include "report/options/SectionList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw {

// The report-language names the panel shows: a standard section's name by its code, the front
// page's phrase and the word for a volume.
struct SectionNames {
    std::function<QString(qint16 code)> standardName;
    QString frontPage = QStringLiteral("Front Page");
    // The report language's word for a volume ("Band"); empty while the report language cannot
    // be had, when the interface language's word stands for it.
    QString volume;
    QString interfaceVolume = QStringLiteral("Volume");
};

// The name a volume break shows in the list and its frame: the report language's word for a
// volume and the number ("BAND 2"); the sections file keeps the English title ("VOLUME 2").
QString ShownVolumeName(const SectionEntry& entry);

// Which commands of the list are open.
struct SectionCommands {
    bool previous = false, next = false, remove = false, moveUp = false, moveDown = false;
};

// The kind of frame the settings of an entry take.
enum class SectionFrame { Empty, Custom, VolumeBreak, FrontPage, Standard };

class SectionEditing {
public:
    SectionEditing(SectionList& list, SectionNames names);

    // The list as freshly loaded (the panel's opening and a retrieved set): old rows take
    // their SECT as DEFAULT, standard rows their names, volume breaks their numbers; the set
    // is remembered for the change test and the first entry is current.
    void load();
    // The standard rows and the volume breaks named anew (the interface language changed while
    // the panel is open); the change test does not count it as an edit.
    void rename(SectionNames names);

    SectionList& list() { return list_; }
    const SectionList& list() const { return list_; }
    int count() const { return int(list_.rows.size()); }
    // 1-based; 0 while the list is empty.
    int current() const { return current_; }
    const SectionEntry& currentEntry() const { return list_.rows[size_t(current_ - 1)]; }
    SectionEntry& currentEntry() { return list_.rows[size_t(current_ - 1)]; }
    // 0-based lines of the selected block; equal for a single selection.
    int blockFirst() const { return blockFirst_; }
    int blockLast() const { return blockLast_; }
    bool isBlock() const { return blockLast_ > blockFirst_; }
    SectionFrame frame() const;

    // The list's lines, as a rebuild writes them (which name a standard section shows depends
    // on the current entry's kind at that moment).
    QStringList lines() const;
    SectionCommands commands() const;

    // The current entry alone selected: a click on one line, a wheel step, Previous, Next.
    void selectLine(int line);
    // A selection of several lines: the block runs from the first to the last of them.
    void selectLines(const std::vector<int>& lines, int clickedLine);
    void previous();
    void next();
    void wheel(bool towardsUser);

    void addSection(const QString& title);
    void addVolumeBreak();
    void remove();
    void moveUp();
    void moveDown();
    void defaultOrder();

    // The picture widths (0 to 7) and maps per page (1 or 2) as the panel's lists hold them
    // until OK or Save writes them into the set.
    qint16 workPlacePic = 2, workNamePic = 2, workOccPic = 2, workMapsPage = 1;
    // The working width of a section's code (1300, 1400, 1500); null for any other.
    qint16* workPicOf(qint16 code);
    void applyWorkingValues();

    bool HasChanged() const;

private:
    void insertAfterCurrent(SectionEntry entry);
    void exchange(int a, int b); // 0-based rows
    void CheckAppSeq();
    void ReseqVolumes();
    void setVolume(SectionEntry& entry, int number) const;
    void nameStandardRow(SectionEntry& entry) const;
    bool blockHoldsStandard() const;
    bool blockHoldsSlot(qint16 a, qint16 b) const;

    SectionList& list_;
    SectionNames names_;
    int current_ = 0;
    int blockFirst_ = 0, blockLast_ = 0;
    SectionList snapshot_;
};

// The entries of the settings frame and their meaning by kind: shown controls.
bool ShowsPrefaceBox(const SectionEntry& entry);  // a custom section after the front page
bool ShowsAppendixBox(const SectionEntry& entry); // a custom section after the last standard
bool HasPictureWidth(qint16 code);                // 1300, 1400, 1500
bool HasDescriptorFile(qint16 code);              // 1300, 1400, 1500, 1700, 1900
bool HasRepeatIntro(qint16 code);                 // 700 to 800
bool HasIntroductionControls(const SectionEntry& entry);

// The path of a new section text file in folder: the title trimmed, blanks as "_", without the
// characters a file name cannot hold (fallback when nothing is left), "_", the lowest number
// free, ".txt".
QString NewSectionFilePath(const QString& folder, const QString& title, const QString& fallback);
// Creates the file empty; false when it cannot be.
bool CreateEmptyFile(const QString& path);
// The user's copy of the introduction template `name` in customFolder, made from the one in
// installedFolder when there is none yet, and writable by its owner. `made` when it was copied
// now; an empty path when it could not be.
struct TemplateCopy {
    QString path;
    bool made = false;
};
TemplateCopy UserIntroTemplate(const QString& customFolder, const QString& installedFolder,
                               const QString& name);
// Removes the user's copy, so the installed template is used again; true when it is gone.
bool RemoveUserIntroTemplate(const QString& customFolder, const QString& name);
// The path of an index section's descriptor file in customFolder, the folder made when missing;
// `create` makes the file empty when it is not there. Empty for a section without one.
QString DescriptorFilePath(const QString& customFolder, qint16 code, bool create);

// The path a named set is saved to: ".con" (in any case) taken off and ".con" added.
QString NamedSetPath(const QString& chosen);

} // namespace rw
