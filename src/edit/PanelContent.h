// What the person and family panels show for a record, read from the active slot: the name
// parts, sex, markers, restriction and caption, the events with their cached display dates, the
// relatives, and for a family the partners with their labels and the corrected number of
// children. The panels only mirror these.
#pragma once

#include "edit/RecordEdits.h"
#include "edit/RelativesLists.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace rw {

class DisplayContext;

struct PanelEvent {
    Row event = 0;
    QString what;  // "Birth", "Hunting trip (EVEN)"
    QString date;  // the cached display date
    QString third; // the place, or the description
};

// The markers beside the panels' buttons.
struct PanelMarkers {
    bool notes = false, sources = false, media = false, events = false, associates = false,
         aliases = false, names = false, researchers = false, lastChange = false;
};

struct PersonPanelContent {
    Row indi = 0; // 0: the empty panel
    QString id;
    NameParts name;
    Row nameRow = 0;   // the first name's row, 0 when the individual has none
    int sexChoice = 2; // 0 male, 1 female, 2 unknown
    bool locked = false;
    QString caption; // the name with its restriction mark
    PanelMarkers markers;
    std::vector<PanelEvent> events;
    RelativesList parents;
    RelativesList spouses;
    RelativesList grandparents;      // the parents' parent families
    RelativesList greatGrandparents; // theirs
};

struct FamilyPanelContent {
    Row fam = 0;
    QString id;
    Row husband = 0, wife = 0;
    QString husbandText, wifeText;
    QString husbandLabel, wifeLabel; // "Husband"/"Wife", or "Partner" for both
    int marriedChoice = 2;           // 0 married, 1 not married, 2 unspecified
    bool marriedByEvents = false;    // a marriage event settles the status: the list is not offered
    qint16 childCount = 0;           // the stated number, raised to the children listed
    bool countCorrected = false;     // a stated number below the children listed was raised
    bool locked = false;
    QString caption;
    PanelMarkers markers;
    std::vector<PanelEvent> events;
    RelativesList children;
    RelativesList grandchildren;
    RelativesList greatGrandchildren;
};

// Where each panel lists the other panel's record: the individual as the family's husband, wife
// or child (its position in the children list), the family among the individual's parent and
// spouse families (positions in those lists); -1 where it is not listed.
struct PanelConnections {
    bool husband = false;
    bool wife = false;
    int child = -1;
    int parent = -1;
    int spouse = -1;
};
PanelConnections ShowFrameConnects(const PersonPanelContent& person,
                                   const FamilyPanelContent& family);

// Puts the individual's (or family's) events in date order, as a click on the event grid's date
// heading asks; when the order changed, the record is marked changed. True when it changed.
bool SortPanelEvents(DisplayContext& d, RecordEditing& edit, Row owner, bool family);

// The name a new child of the family starts with, by the preference for new children's surnames
// ("NCHN"): 0 the father's surname prefix and surname; 1 the first words of the father's and the
// mother's surnames ("Garcia Perez"), the father's name as for 0 when the mother has no name;
// any other rule nothing. Nothing either when the family's husband has no name.
std::optional<NameParts> NewChildName(DisplayContext& d, Row fam, qint16 rule);

// The person panel's content; a deleted or missing individual gives the empty panel. With
// descriptions the events' third column holds their descriptions instead of their places.
PersonPanelContent LoadPersonPanel(DisplayContext& d, Row indi, bool descriptions = false);
// The family panel's content. The number of children shown is at least the number listed. A
// stated number below it is raised to it in the record and reported through countCorrected (the
// family is not marked changed for it); a family that states none keeps stating none.
FamilyPanelContent LoadFamilyPanel(DisplayContext& d, Row fam);

// The seven relatives lists of the two panels.
enum class PanelList {
    Parents,
    Spouses,
    Grandparents,
    GreatGrandparents,
    Children,
    Grandchildren,
    GreatGrandchildren
};
// What a patch rewrote: the person panel's header (caption, name parts, markers), the family
// panel's partners and caption, and the list entries (positions from 0) whose text changed.
struct PanelPatch {
    bool person = false;
    bool family = false;
    std::vector<std::pair<PanelList, int>> entries;
};

// After the name of indi changed: every text of the two panels that shows the name is written
// afresh in place, as a load would write it, and nothing else is touched, so the lists keep
// their order and their selection. The spouse and parent families of which indi is a partner,
// the entries that are indi, the person panel when it shows indi and the family panel's partners
// and caption when indi is one of them.
PanelPatch PatchRenamedPerson(DisplayContext& d, PersonPanelContent& person,
                              FamilyPanelContent& family, Row indi);

} // namespace rw
