/*
 * Tells subscribers which rows an edit touched and gathers several such notices into one. Row
 * lists are kept sorted, so lookups are binary searches and merging is a set union. The hub lets
 * subscribers come and go while a notice is being told. EditsSeen listens to it while its own
 * command scope is open, then adds what its own commit reports; MarkNoticeForReports turns a
 * notice into the change lists and flags for reports.
 */
#include "edit/EditNotice.h"

#include "edit/EditScope.h"

#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

namespace {

// Needs the rows in ascending order; in an unsorted list the search can miss a row that is there.
bool Holds(const std::vector<Row>& rows, Row row)
{
    return std::binary_search(rows.begin(), rows.end(), row);
}

void MergeRows(std::vector<Row>& into, const std::vector<Row>& more)
{
    if (more.empty())
        return;
    // Merging 1, 3, 5 with 3, 4 gives 1, 3, 4, 5: still sorted, with a shared row kept once.
    std::vector<Row> merged;
    merged.reserve(into.size() + more.size());
    std::set_union(into.begin(), into.end(), more.begin(), more.end(), std::back_inserter(merged));
    into = std::move(merged);
}

} // namespace

bool EditNotice::holds(EditedTable table, Row row) const
{
    return Holds(of(table), row);
}

bool EditNotice::holdsIndividual(Row indi) const
{
    return Holds(individuals, indi);
}

bool EditNotice::holdsFamily(Row fam) const
{
    return Holds(families, fam);
}

bool EditNotice::isRenamed(Row indi) const
{
    return Holds(renamed, indi);
}

bool EditNotice::isEmpty() const
{
    return !header && !placeLibrary && !mediaLibrary &&
           std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r.empty(); });
}

void EditNotice::merge(const EditNotice& other)
{
    for (size_t t = 0; t < rows.size(); ++t)
        MergeRows(rows[t], other.rows[t]);
    MergeRows(individuals, other.individuals);
    MergeRows(families, other.families);
    MergeRows(renamed, other.renamed);
    header = header || other.header;
    placeLibrary = placeLibrary || other.placeLibrary;
    mediaLibrary = mediaLibrary || other.mediaLibrary;
    undone = undone || other.undone;
    // Unlike the flags above, this one survives only if both notices have it: one part not handed
    // on is enough for MarkNoticeForReports to act on the whole.
    handedOn = handedOn && other.handedOn;
    depth = std::min(depth, other.depth);
}

// The moved-from subscription loses its hub, so its destructor does not end the one that moved
// here.
EditNotices::Subscription::Subscription(Subscription&& other) noexcept
    : hub_(std::exchange(other.hub_, nullptr)), id_(other.id_)
{
}

EditNotices::Subscription& EditNotices::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        if (hub_)
            hub_->unsubscribe(id_);
        hub_ = std::exchange(other.hub_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

EditNotices::Subscription::~Subscription()
{
    if (hub_)
        hub_->unsubscribe(id_);
}

EditNotices::Subscription EditNotices::subscribe(Subscriber subscriber)
{
    const int id = nextId_++;
    subscribers_.push_back({id, std::move(subscriber)});
    return Subscription(this, id);
}

void EditNotices::unsubscribe(int id)
{
    const auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                                    [id](const Entry& e) { return e.id == id; });
    if (found != subscribers_.end())
        found->subscriber = nullptr; // taken out after the notice being told, if any
    // Erasing during a publish would shift the entries under its index loop and pass one over, so
    // the outermost publish sweeps the emptied entries when it ends.
    if (!publishing_)
        std::erase_if(subscribers_, [](const Entry& e) { return !e.subscriber; });
}

void EditNotices::publish(const EditNotice& notice)
{
    if (notice.isEmpty())
        return;
    // A count and not a flag, because a subscriber may publish in its turn.
    ++publishing_;
    // By id: the subscribers added meanwhile are told from the next notice on.
    const int last = nextId_ - 1;
    // Ids rise in list order, so with last at 3 a subscriber added now gets 4 and ends the loop.
    // An index survives the list growing, and the copied function stays alive even if it
    // unsubscribes itself while running.
    for (size_t i = 0; i < subscribers_.size() && subscribers_[i].id <= last; ++i)
        if (const Subscriber subscriber = subscribers_[i].subscriber)
            subscriber(notice);
    if (--publishing_ == 0)
        std::erase_if(subscribers_, [](const Entry& e) { return !e.subscriber; });
}

EditsSeen::EditsSeen(RecordStore& store, EditScope* parent)
    : scope_(std::make_unique<CommandScope>(store, parent))
{
    EditNotices* hub = store.notices();
    if (!hub)
        return;
    depth_ = hub->openScopes(); // the scopes opened from now on, beside this one's own
    subscription_ = hub->subscribe([this](const EditNotice& notice) {
        if (notice.depth == depth_ && !notice.undone)
            seen_.merge(notice);
    });
}

EditsSeen::~EditsSeen() = default;

EditScope* EditsSeen::scope() const
{
    return scope_.get();
}

const EditNotice& EditsSeen::notice()
{
    if (scope_) {
        // The subscription ends first, so what the commit reports comes in only through its return
        // value. Later calls find no scope and return the same notice.
        subscription_ = {};
        seen_.merge(scope_->commitTelling());
        scope_.reset();
    }
    return seen_;
}

void MarkNoticeForReports(ChangeTracking& changes, const EditNotice& notice)
{
    if (notice.undone || notice.handedOn)
        return;
    // An edit of many records at once (a merge, a clean-up) is cheaper built afresh than listed.
    constexpr size_t ManyRecords = 2000;
    // Exactly 2000 rows are still listed; 1500 individuals with 501 families ask for the rebuild,
    // and neither lists nor flags are then set.
    if (notice.individuals.size() + notice.families.size() > ManyRecords) {
        changes.ReportRebuildNeeded = true;
        return;
    }
    const auto mark = [](Text& list, const std::vector<Row>& rows) {
        if (rows.empty())
            return;
        QString marked = list.toString();
        // A row still marked from an earlier edit is not entered twice.
        for (const Row row : rows)
            marked = AddIfAbsent(marked, QString::number(row));
        list = Text(marked);
    };
    mark(changes.IndiChangeList, notice.individuals);
    mark(changes.FamChangeList, notice.families);
    // A changed media record asks for a full build: pictures are placed with their persons.
    mark(changes.MediaChangeList, notice.of(EditedTable::Media));
    if (!notice.individuals.empty())
        changes.flag(ChangeKind::Individuals) = true;
    if (!notice.families.empty())
        changes.flag(ChangeKind::Families) = true;
}

} // namespace rw
