#include "report/model/ReportModel.h"

#include "core/MarkerChars.h"

namespace rw {

void ReportModel::clear()
{
    *this = ReportModel();
}

namespace {

template <class R> size_t TableBytes(const ReportTable<R>& table)
{
    return table.capacity() * sizeof(R);
}

size_t TextBytes(const Text& t)
{
    return t.isEmpty() ? 0 : size_t(t.size()) * 2 + 16;
}

} // namespace

size_t ReportModel::memoryBytes() const
{
    size_t bytes = TableBytes(ReportIndis) + TableBytes(ReportFams) + TableBytes(ReportEvents) +
                   TableBytes(ReportMediaItems) + TableBytes(ReportNoteItems) +
                   TableBytes(ReportSourceItems) + TableBytes(ReportRepoItems) +
                   TableBytes(ChildLinks) + TableBytes(ParentLinks) + TableBytes(SpouseLinks) +
                   TableBytes(SubjectNameList);
    for (qint32 i = 1; i <= ReportIndis.count(); ++i) {
        const ReportIndi& p = ReportIndis[i];
        for (const Text* t : {&p.IndiId, &p.GivenNames, &p.MiddleInitials, &p.Surname,
                              &p.IndexSurname, &p.NameSuffix, &p.NamePrefix, &p.Sex, &p.Nickname,
                              &p.NoteRefs, &p.SourceRefs, &p.IndiRin, &p.AssocRefs})
            bytes += TextBytes(*t);
        const SubjectNameRow& s = SubjectNameList[i];
        bytes += TextBytes(s.Entry) + TextBytes(s.RowText) + TextBytes(s.Id);
    }
    for (qint32 e = 1; e <= ReportEvents.count(); ++e) {
        const ReportEvent& ev = ReportEvents[e];
        for (const Text* t :
             {&ev.EventText, &ev.DateText, &ev.EventDateCode, &ev.AltCalendarText, &ev.Cause,
              &ev.Agency, &ev.EventPlace, &ev.AddressExtra, &ev.EventSourceRefs, &ev.EventNoteRefs,
              &ev.TypeText, &ev.EventTag, &ev.ExtraTag})
            bytes += TextBytes(*t);
    }
    for (qint32 f = 1; f <= ReportFams.count(); ++f)
        bytes += TextBytes(ReportFams[f].FamId) + TextBytes(ReportFams[f].FamNoteRefs) +
                 TextBytes(ReportFams[f].FamSourceRefs);
    return bytes;
}

namespace {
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
    if (!surname.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + surname;
    return name + p.NameSuffix.toString();
}

bool IsNullEvent(const ReportEvent& ev, bool withAddress)
{
    const bool textEmpty =
        ev.EventText.isEmpty() || ev.EventText.toString() == ev.EventTag.toString() + ListSep;
    return ev.DateText.isEmpty() && ev.EventPlace.isEmpty() && ev.EventSourceRefs.isEmpty() &&
           ev.EventNoteRefs.isEmpty() && ev.TypeText.isEmpty() && ev.ExtraTag.isEmpty() &&
           ev.Cause.isEmpty() && ev.Agency.isEmpty() && textEmpty && ev.Age == 0 &&
           ev.SecondAge == 0 && (!withAddress || ev.AddressExtra.isEmpty());
}

} // namespace rw
