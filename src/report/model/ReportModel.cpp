/*
 * Answers questions about a loaded model without changing it, apart from emptying it: the memory
 * it takes, the identifiers, names and note texts of its rows, and whether an event says anything.
 * The memory count walks the tables through each record's Fields(). The lookups by row share one
 * range check and give an empty string for a row that is not there.
 */
#include "report/model/ReportModel.h"

#include "core/ReportMarks.h"

namespace rw {

// Each table returns to its single blank row 0, which count() relies on.
void ReportModel::clear()
{
    *this = ReportModel();
}

namespace {

// The memory of the model's texts, each block once: a block that only one text holds is counted
// as it is met, a shared one once among all that hold it (also where the store holds it too).
class TextMemory {
public:
    void add(const Text& t)
    {
        // Three fields holding one shared 40-byte block add three equal pairs here, and total()
        // counts 40 bytes, not 120.
        if (t.shareCount() == 1)
            bytes_ += t.blockBytes();
        else if (!t.isEmpty())
            shared_.push_back({t.block(), t.blockBytes()});
    }
    // Takes the number fields; a Text prefers the overload above.
    template <class T> void add(const T&) {}

    // A text is counted only when its record's Fields() lists it.
    template <class R> void addRows(const ReportTable<R>& table)
    {
        for (qint32 r = 1; r <= table.count(); ++r)
            std::apply([&](const auto&... f) { (add(table[r].*f.member), ...); }, R::Fields());
    }

    // Call once, after the last row: the shared blocks are added into bytes_ itself.
    size_t total()
    {
        std::sort(shared_.begin(), shared_.end());
        const auto end = std::unique(shared_.begin(), shared_.end());
        for (auto it = shared_.begin(); it != end; ++it)
            bytes_ += it->second;
        return bytes_;
    }

private:
    size_t bytes_ = 0;
    std::vector<std::pair<const void*, size_t>> shared_;
};

template <class R> size_t RoomBytes(const ReportTable<R>& table)
{
    return table.capacity() * sizeof(R);
}

} // namespace

size_t ReportModel::memoryBytes() const
{
    TextMemory texts;
    size_t bytes = 0;
    const auto add = [&](const auto& table) {
        bytes += RoomBytes(table);
        texts.addRows(table);
    };
    add(ReportIndis);
    add(ReportFams);
    add(ReportEvents);
    add(ReportMediaItems);
    add(ReportNoteItems);
    add(ReportSourceItems);
    add(ReportRepoItems);
    add(ChildLinks);
    add(ParentLinks);
    add(SpouseLinks);
    add(SubjectNameList);
    return bytes + texts.total();
}

namespace {
// Row 0 exists but is only the blank sentinel, so it is refused too; beyond the count, or below 0,
// the table's at() would throw.
template <class R> bool Holds(const ReportTable<R>& table, int row)
{
    return row >= 1 && row <= table.count();
}
} // namespace

QString ReportModel::individualId(int index) const
{
    return Holds(ReportIndis, index) ? ReportIndis[index].IndiId.toString() : QString();
}

QString ReportModel::individualName(int index) const
{
    return Holds(ReportIndis, index) ? displayName(index) : QString();
}

QString ReportModel::familyId(int index) const
{
    return Holds(ReportFams, index) ? ReportFams[index].FamId.toString() : QString();
}

QString ReportModel::noteId(int index) const
{
    return Holds(ReportNoteItems, index) ? ReportNoteItems[index].NoteId.toString() : QString();
}

QString ReportModel::noteText(int index) const
{
    return Holds(ReportNoteItems, index) ? ReportNoteItems[index].NoteText.toString() : QString();
}

QString ReportModel::displayName(qint32 person) const
{
    if (!Holds(ReportIndis, person))
        return {};
    const ReportIndi& p = ReportIndis[person];
    QString name = p.GivenNames.toString().trimmed();
    const QString surname = p.Surname.toString().trimmed();
    // "Ann" and "Berg" give "Ann Berg", a surname alone "Berg" with no leading space; the suffix
    // brings its own separator, as in ", Jr.".
    if (!surname.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + surname;
    return name + p.NameSuffix.toString();
}

bool IsNullEvent(const ReportEvent& ev, bool withAddress)
{
    // A text of just the tag and ListSep carries no value.
    const bool textEmpty =
        ev.EventText.isEmpty() || ev.EventText.toString() == ev.EventTag.toString() + ListSep;
    // Ages are compared with 0 because negative ones have meaning: -1 (CHILD) keeps the event.
    return ev.DateText.isEmpty() && ev.EventPlace.isEmpty() && ev.EventSourceRefs.isEmpty() &&
           ev.EventNoteRefs.isEmpty() && ev.TypeText.isEmpty() && ev.ExtraTag.isEmpty() &&
           ev.Cause.isEmpty() && ev.Agency.isEmpty() && textEmpty && ev.Age == 0 &&
           ev.SecondAge == 0 && (!withAddress || ev.AddressExtra.isEmpty());
}

} // namespace rw
