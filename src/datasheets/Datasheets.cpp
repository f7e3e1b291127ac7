/*
 * Plans and draws one datasheet document per command. A set is planned first as a flat list of
 * entries by two separate walks from the starting row, one towards earlier and one towards later
 * generations. Each walk is breadth first: the callers supply a function that reports the
 * relatives of one row, and the walk stores them, drops loops and enforces the limit. Only when
 * both lists stand is the document built, the current record drawn first and the entries after it
 * in list order. The planning reads slot 0, which is also made the active slot for the length of a
 * run.
 */
#include "datasheets/Datasheets.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "datasheets/DatasheetSheets.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <QDir>

namespace rw {

namespace {

// A walk of one direction of a set: the entries appended generation by generation.
class SetWalk {
private:
    // Defined ahead of run(): clang will not call a function of deduced type before its body.
    auto adder()
    {
        return [this](Row row, const QString& subtitle) { add(row, subtitle); };
    }

public:
    // direction: translated, as the refusal names it.
    SetWalk(DisplayContext& d, QString direction) : d_(d), direction_(std::move(direction)) {}

    // relativesOf(row, add) calls add(relative, subtitle) for each relative of row.
    template <typename Relatives>
    std::vector<DatasheetSetEntry> run(Row start, qint16 setting, Relatives&& relativesOf)
    {
        // A setting that asks for no generations ends here, before the starting row is looked at,
        // so that direction adds no sheets.
        const int generations = DatasheetGenerations(setting);
        if (generations <= 0)
            return {};
        start_ = start;
        // The first generation hangs directly on the starting row, which has no entry of its own;
        // -1 says so.
        origin_ = -1;
        relativesOf(start, adder());
        qsizetype begin = 0;
        for (int generation = 2; generation <= generations; ++generation) {
            // begin to end marks the generation found last, and its relatives are appended behind
            // end while it is read. With two parents found, entries 0 and 1 are walked and the
            // grandparents land from 2 on; then begin becomes 2. The end must be taken before the
            // inner loop, or the new entries would be walked as part of the same generation.
            const qsizetype end = qsizetype(entries_.size());
            if (begin == end)
                break;
            // Walked by index and not by iterator, because add() appends to the same vector and
            // may reallocate it.
            for (qsizetype i = begin; i < end; ++i) {
                // Must be set before the relatives are asked for: add() stores it in the new
                // entries and starts its loop check from it.
                origin_ = i;
                relativesOf(entries_[size_t(i)].row, adder());
            }
            begin = end;
        }
        // A member is not moved implicitly on return, hence the explicit move. It takes the list
        // away, so a walk object serves for one run.
        return std::move(entries_);
    }

private:
    void add(Row row, const QString& subtitle)
    {
        // The loop test comes before the limit, so a relative who is dropped anyway cannot cause a
        // refusal.
        if (onItsOwnLine(row))
            return;
        // Entry 32767 is still accepted and the next one throws. The limit counts one direction
        // only, so a whole set can reach 1 + 2 × 32767 = 65535 sheets.
        if (qsizetype(entries_.size()) >= MostSheetsInADirection)
            throw DatasheetSetTooLarge{
                d_.GuiStr(QStringLiteral("The datasheet set would hold more than %1 sheets of %2; "
                                         "choose fewer generations."))
                    .arg(MostSheetsInADirection)
                    .arg(direction_)};
        entries_.push_back({row, subtitle, origin_});
    }
    // The row stands already on the line from the starting point to the entry being walked.
    bool onItsOwnLine(Row row) const
    {
        // Row 0 stands for no record, so meeting it twice on a line is not a loop.
        if (row == 0)
            return false;
        // The sign of a family row only says from which partner it is seen; 12 and -12 are the
        // same family and must compare equal.
        const Row r = row < 0 ? -row : row;
        if (r == (start_ < 0 ? -start_ : start_))
            return true;
        // Follows the origins back to the start. If start 5 led to row 8 and that to row 13, a
        // relative 8 of row 13 is found here and dropped, while an 8 on another branch is not seen
        // and gets its own sheet. The loop ends because an origin is always a smaller index than
        // its entry.
        for (qsizetype i = origin_; i >= 0; i = entries_[size_t(i)].origin) {
            const Row e = entries_[size_t(i)].row;
            if ((e < 0 ? -e : e) == r)
                return true;
        }
        return false;
    }

    DisplayContext& d_;
    QString direction_;
    Row start_ = 0;
    qsizetype origin_ = -1;
    std::vector<DatasheetSetEntry> entries_;
};

// Read access to the records for planning. Rows the tables do not hold come back as null pointers
// and empty ids as row 0, so the walks can follow incomplete links without checks at every step.
struct Tables {
    RecordStore& store;
    SlotTables& t;
    explicit Tables(DisplayContext& d) : store(d.store()), t(d.store().slot(0)) {}
    const IndiRecord* person(Row row) const
    {
        return t.IndiRecords.holds(row) ? &t.IndiRecords[row] : nullptr;
    }
    const FamRecord* family(Row row) const
    {
        return t.FamRecords.holds(row) ? &t.FamRecords[row] : nullptr;
    }
    Row personOf(QStringView id) const { return id.isEmpty() ? 0 : store.GetITableInd(id); }
    Row familyOf(QStringView id) const { return id.isEmpty() ? 0 : store.GetFTableInd(id); }
    // The family of a person's first child link; 0 for none.
    Row parentsOf(const IndiRecord& p) const
    {
        Row fam = 0;
        ForEachListEntry(p.FamcRows.view(), [&](QStringView entry, int) {
            const Row link = ListEntryRow(entry);
            if (t.FamcLinkRecords.holds(link))
                fam = familyOf(t.FamcLinkRecords[link].FamilyId.view());
            // Returning false stops after the first entry, whether or not its link was held. If it
            // was not, the result stays 0 and no later link is tried.
            return false;
        });
        return fam;
    }
    // Calls f(family row) for each of a person's spouse links, in order.
    template <typename F> void ownFamilies(const IndiRecord& p, F&& f) const
    {
        ForEachListedRow(p.FamsRows.view(), t.FamsLinkRecords.count(),
                         [&](Row link) { f(familyOf(t.FamsLinkRecords[link].FamilyId.view())); });
    }
    template <typename F> void children(const FamRecord& fam, F&& f) const
    {
        ForEachListEntry(fam.ChildIds.view(), [&](QStringView id, int) {
            f(personOf(id));
            return true;
        });
    }
    QString sex(Row row) const
    {
        const IndiRecord* p = person(row);
        return p ? p->Sex.toString() : QString();
    }
};

// The word before the name of the person whose child the relative is; the family set's words
// end in a blank of their own.
QString ChildOf(DisplayContext& d, const QString& sex, bool familySet)
{
    // The words with and without the final blank are separate texts for translation, so the blank
    // is not added in code. Any other sex, also the empty one of a person not held, gives the
    // neutral word.
    if (sex == u"M")
        return familySet ? d.GuiStr(QStringLiteral("Son of ")) : d.GuiStr(QStringLiteral("Son of"));
    if (sex == u"F")
        return familySet ? d.GuiStr(QStringLiteral("Daughter of "))
                         : d.GuiStr(QStringLiteral("Daughter of"));
    return familySet ? d.GuiStr(QStringLiteral("Child of ")) : d.GuiStr(QStringLiteral("Child of"));
}

} // namespace

int DatasheetGenerations(qint16 setting)
{
    if (setting <= 0)
        return 0;
    // 10 stays 10, while 11 and above become 9999. That is a ceiling, not a cost: a walk stops at
    // the first generation that brings nobody new.
    return setting >= 11 ? 9999 : setting;
}

// The subtitle names the person being walked, not the starting person, so a grandfather reads as
// the father of the parent he was reached through.
std::vector<DatasheetSetEntry> IndividualSetEntries(DisplayContext& d, Row start, qint16 earlier,
                                                    qint16 later)
{
    const Tables tables(d);
    const auto named = [&](const QString& word, Row person) {
        return word + u' ' + GetName(d, person, IdMode::Never);
    };
    std::vector<DatasheetSetEntry> entries =
        SetWalk(d, d.GuiStr(QStringLiteral("ancestors")))
            .run(start, earlier, [&](Row row, auto add) {
                const IndiRecord* p = tables.person(row);
                // Only the family of the first child link is followed upwards; parents by further
                // links get no sheets in the set.
                const FamRecord* f = p ? tables.family(tables.parentsOf(*p)) : nullptr;
                if (!f)
                    return;
                // Father before mother for each person fixes the drawing order: the father's
                // parents come before the mother's in the next generation.
                if (!f->HusbandId.isEmpty())
                    add(tables.personOf(f->HusbandId.view()),
                        named(d.GuiStr(QStringLiteral("Father of")), row));
                if (!f->WifeId.isEmpty())
                    add(tables.personOf(f->WifeId.view()),
                        named(d.GuiStr(QStringLiteral("Mother of")), row));
            });
    std::vector<DatasheetSetEntry> descendants =
        SetWalk(d, d.GuiStr(QStringLiteral("descendants")))
            .run(start, later, [&](Row row, auto add) {
                const IndiRecord* p = tables.person(row);
                if (!p)
                    return;
                // Goes through all families of the person, so children of different partners stand
                // in one generation, ordered by family and then by place in the family.
                tables.ownFamilies(*p, [&](Row fam) {
                    if (const FamRecord* f = tables.family(fam))
                        tables.children(*f, [&](Row child) {
                            add(child, named(ChildOf(d, tables.sex(child), false), row));
                        });
                });
            });
    // Each entry's origin remains an index within its own walk, not into the joined list.
    entries.insert(entries.end(), std::make_move_iterator(descendants.begin()),
                   std::make_move_iterator(descendants.end()));
    return entries;
}

std::vector<DatasheetSetEntry> FamilySetEntries(DisplayContext& d, Row start, qint16 earlier,
                                                qint16 later)
{
    const Tables tables(d);
    std::vector<DatasheetSetEntry> entries =
        SetWalk(d, d.GuiStr(QStringLiteral("families of origin")))
            .run(start, earlier, [&](Row row, auto add) {
                // The walk may start from a negative row, but the tables are indexed by the
                // positive one.
                const FamRecord* f = tables.family(row < 0 ? -row : row);
                if (!f)
                    return;
                for (const Text* id : {&f->HusbandId, &f->WifeId}) {
                    const Row partner = tables.personOf(id->view());
                    const IndiRecord* p = tables.person(partner);
                    // A partner without a record or without any child link adds no entry, so the
                    // line ends there.
                    if (id->isEmpty() || !p || p->FamcRows.isEmpty())
                        continue;
                    add(tables.parentsOf(*p), d.GuiStr(QStringLiteral("Parents of ")) +
                                                  GetName(d, partner, IdMode::Never));
                }
            });
    std::vector<DatasheetSetEntry> children =
        SetWalk(d, d.GuiStr(QStringLiteral("children's families")))
            .run(start, later, [&](Row row, auto add) {
                const Row fam = row < 0 ? -row : row;
                const FamRecord* f = tables.family(fam);
                if (!f)
                    return;
                // The subtitle names the family in the same partner order in which its own sheet
                // shows it.
                const QString origin = row < 0 ? GetHerFamName(d, fam, IdMode::Never)
                                               : GetFamName(d, fam, IdMode::Never);
                tables.children(*f, [&](Row child) {
                    const IndiRecord* c = tables.person(child);
                    if (!c)
                        return;
                    const QString subtitle = ChildOf(d, tables.sex(child), true) + origin;
                    // A child with several families gives one entry for each, all with the same
                    // subtitle; a child with none gives no entry and ends the line.
                    tables.ownFamilies(*c, [&](Row own) {
                        const FamRecord* o = tables.family(own);
                        // The child's own side comes first on the sheet: a daughter who is the
                        // wife in family 12 yields -12, a son who is the husband yields 12.
                        const bool wife = o && tables.personOf(o->WifeId.view()) == child;
                        add(wife ? -own : own, subtitle);
                    });
                });
            });
    entries.insert(entries.end(), std::make_move_iterator(children.begin()),
                   std::make_move_iterator(children.end()));
    return entries;
}

QString DatasheetFolder(const QString& projectFolder)
{
    // Only joins the path; the folder is neither checked nor created here.
    return QDir(projectFolder).filePath(QStringLiteral("Datasheets"));
}

DatasheetOutcome MakeDatasheets(DisplayContext& d, ReportOptions& options,
                                const EditorSettings& settings, DatasheetCommand command,
                                Row current, DatasheetOutput output)
{
    RecordStore& store = d.store();
    RunContext& context = store.context();
    // The sheets show the open project whatever slot a merge left active.
    struct ActiveSlotKept {
        // Puts the former slot back on every way out, by return or by exception. Being declared
        // before the document and the sheets, it is destroyed after them, so slot 0 stays active
        // until both are gone.
        RecordStore& store;
        int slot;
        ~ActiveSlotKept() { store.setActiveSlot(slot); }
    } kept{store, store.ActiveSlot()};
    store.setActiveSlot(0);

    const bool family = command == DatasheetCommand::Family ||
                        command == DatasheetCommand::FamilySet ||
                        command == DatasheetCommand::BlankFamily;
    const bool set =
        command == DatasheetCommand::IndividualSet || command == DatasheetCommand::FamilySet;
    // A blank form ignores the row passed in; row 0 is what makes the sheets draw empty boxes.
    if (command == DatasheetCommand::BlankIndividual || command == DatasheetCommand::BlankFamily)
        current = 0;

    std::vector<DatasheetSetEntry> entries;
    if (set) {
        try {
            // Must run before the document is constructed: on a refusal the function returns with
            // the options untouched and the output not yet moved from.
            entries = family ? FamilySetEntries(d, current, settings.DatasheetFamEarlier,
                                                settings.DatasheetFamLater)
                             : IndividualSetEntries(d, current, settings.DatasheetIndiEarlier,
                                                    settings.DatasheetIndiLater);
        } catch (const DatasheetSetTooLarge& refused) {
            DatasheetOutcome outcome;
            // The text goes both into the outcome, for the caller, and into a message box, for the
            // user.
            outcome.refusal = refused.message;
            context.shell().messageBox(refused.message, d.GuiStr(QStringLiteral("Datasheets")),
                                       MessageButtons::Ok, MessageIcon::Exclamation);
            return outcome;
        }
    }

    DatasheetDocument document(context, options, settings, std::move(output));
    DatasheetSheets sheets(d, document);
    document.FirstSheet = true;
    document.MultiSheets = set;
    const auto draw = [&](Row row, const QString& subtitle) {
        if (family)
            sheets.CreateFamWorksheet(row, subtitle);
        else
            sheets.CreateIndiWorksheet(row, subtitle);
    };
    draw(current, QString());
    for (const DatasheetSetEntry& entry : entries) {
        // Checked after the current record's sheet and after each further one: once the document
        // is no longer open the remaining entries are skipped, but the closing call below still
        // runs and supplies the outcome.
        if (!document.isOpen())
            break;
        draw(entry.row, entry.subtitle);
    }
    return document.CloseWorksheet();
}

} // namespace rw
