// CheckScans: the data checks of the Validate menu as engine functions. Each scan reads the
// active slot and returns its rows in the order the check window lists them: the record a row
// is about, the text the window shows for it, and what a repair of the row needs (the owner,
// the stored and the recommended value, the probable range of years).
//
// The scans change no data, not even the display caches of the events they read.
#pragma once

#include "display/DisplayContext.h"
#include "gedcom/MediaPaths.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rw {

// The checks, in the order the all-checks run takes them; AddAges is the Tools command that
// lists the events without an age, and is not part of that run.
enum class CheckId {
    NonEvents,
    DateFormats,
    ImprobableDates,
    EventAges,
    MissingFiles,
    UnreferencedNotes,
    UncitedSources,
    UncitedRepositories,
    UnreferencedSubmitters,
    IndividualNames,
    UnspecifiedSex,
    EmptyFamilies,
    UnmarriedPartners,
    PartnershipSexes,
    NonBiologicalChildren,
    OrphanFamilies,
    AddAges,
    Count
};

// The command-line name of each check ("improbable-dates", ...), and back.
QString CheckName(CheckId id);
std::optional<CheckId> CheckNamed(const QString& name);
// The checks of the all-checks run, in its order.
std::vector<CheckId> ValidationChecks();

// The table a row's record is in.
enum class CheckTable {
    Event,
    Individual,
    Family,
    Name,
    FamilyLink,
    MediaLibrary,
    Note,
    Source,
    Repository,
    Submitter
};

struct CheckRow {
    CheckTable table = CheckTable::Event;
    Row record = 0; // the row of that table
    QString id;     // the identifier shown: the record's own, or its owner's for parts
    QString text;   // the row as the window shows it, cells joined by " | "
    Row owner = 0;  // the owning individual or family of an event or name; the family of a
                    // child link
    bool familyOwner = false;
    QString stored;       // the value the repair replaces (date, age, sex, status code)
    QString recommended;  // the repair's value; empty when the check has none to offer
    bool wifeAge = false; // an age row about the wife of a family event
    QString rangeFrom;    // improbable dates: the probable years
    QString rangeTo;
    qint32 windowYear = 0;      // the family year a birth or death was tested against
    bool particleMoved = false; // names: the recommendation moved a particle into SPFX
};

struct CheckOptions {
    bool ignoreNameCase = false; // the names check compares parts without regard to case
    MediaFolders mediaFolders;   // where the missing-files check also looks
};

// The rows of one check over the active slot.
std::vector<CheckRow> RunCheck(DisplayContext& d, CheckId id, const CheckOptions& options = {});

// The rows of several checks, each check on a thread of its own with a display context set up as
// d is (the scans only read the slot, which nothing may change meanwhile). take(id, rows) is
// called on this thread for each check in the order of ids, as soon as its rows and those of the
// checks before it are ready; the rows are those RunCheck gives.
void RunChecksSideBySide(DisplayContext& d, const std::vector<CheckId>& ids,
                         const CheckOptions& options,
                         const std::function<void(CheckId, std::vector<CheckRow>&&)>& take);

// The scans of events and names run on several threads on a large slot; threads 0 chooses their
// number by the slot's size, any other number is used as it stands. The rows are the same either
// way.
std::vector<CheckRow> ScanImprobableDates(DisplayContext& d, int threads = 0);
// validate: the events whose stored age differs from the computed one; otherwise the events
// without an age that could have one.
std::vector<CheckRow> ScanEventAges(DisplayContext& d, bool validate, int threads = 0);
std::vector<CheckRow> ScanDateFormats(DisplayContext& d, int threads = 0);
std::vector<CheckRow> ScanNonEvents(DisplayContext& d, int threads = 0);
std::vector<CheckRow> ScanPartnershipSexes(DisplayContext& d);
std::vector<CheckRow> ScanIndividualNames(DisplayContext& d, bool ignoreCase, int threads = 0);
std::vector<CheckRow> ScanUnspecifiedSex(DisplayContext& d);
std::vector<CheckRow> ScanNonBiologicalChildren(DisplayContext& d);
std::vector<CheckRow> ScanOrphanFamilies(DisplayContext& d);
std::vector<CheckRow> ScanEmptyFamilies(DisplayContext& d);
std::vector<CheckRow> ScanUnmarriedPartners(DisplayContext& d);
// The status word of an unmarried-partners row: "No" (not married) or "Unspecified".
QString UnmarriedStatusWord(DisplayContext& d, qint16 status);
std::vector<CheckRow> ScanMissingFiles(DisplayContext& d, const MediaFolders& folders);
std::vector<CheckRow> ScanUnreferencedNotes(DisplayContext& d);
std::vector<CheckRow> ScanUncitedSources(DisplayContext& d);
std::vector<CheckRow> ScanUncitedRepositories(DisplayContext& d);
std::vector<CheckRow> ScanUnreferencedSubmitters(DisplayContext& d);

// The status code of a family's partners ("M-M", "F-?", "?-M", "-F") and its text
// ("Male + Male", "Female +", "+ Male", "Unknown + Female").
QString DescribeOddSexStat(DisplayContext& d, const QString& code);

} // namespace rw
