// NOTE lines below records and structures, and the common tail that every line of level 1 and
// deeper passes: change dates, user reference numbers and the relationship tags of children.
#include "gedcom/ParserRecords_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

void RaiseHighIdNum(HighIdNums& high, HighIdNums::Kind kind, char16_t letter, QStringView xref);

namespace {

// The note list of the structure a path entry opened, and whether a note there belongs to the
// source side of the data; nullptr when such a structure takes no notes.
Text* noteListOf(SlotTables& s, const GedPathEntry& owner, bool& sourceSide)
{
    const Row r = owner.Row;
    sourceSide = false;
    auto in = [r](auto& table) -> decltype(&table[0]) {
        return table.holds(r) ? &table[r] : nullptr;
    };
    switch (owner.Context) {
    case CtxIndi:
        if (auto* x = in(s.IndiRecords))
            return &x->NoteRows;
        break;
    case CtxFam:
        if (auto* x = in(s.FamRecords))
            return &x->NoteRows;
        break;
    case CtxSpouseLink:
        if (auto* x = in(s.FamsLinkRecords))
            return &x->NoteRows;
        break;
    case CtxChildLink:
        if (auto* x = in(s.FamcLinkRecords))
            return &x->NoteRows;
        break;
    case CtxAsso:
        if (auto* x = in(s.AssoRecords))
            return &x->NoteRows;
        break;
    case CtxName:
        if (auto* x = in(s.NameRecords))
            return &x->NoteRows;
        break;
    case CtxEvent:
        if (auto* x = in(s.EventRecords))
            return &x->NoteRows;
        break;
    case CtxPlace:
        if (auto* x = in(s.PlaceDetailRecords))
            return &x->NoteRows;
        break;
    case CtxChange:
        if (auto* x = in(s.ChanRecords))
            return &x->NoteRows;
        break;
    default:
        break;
    }
    sourceSide = true;
    switch (owner.Context) {
    case CtxSource:
        if (auto* x = in(s.SourceRecords))
            return &x->NoteRows;
        break;
    case CtxMedia:
        if (auto* x = in(s.MediaRecords))
            return &x->NoteRows;
        break;
    case CtxCitation:
        if (auto* x = in(s.CiteRecords))
            return &x->NoteRows;
        break;
    case CtxSourceData:
        if (auto* x = in(s.SourceDataRecords))
            return &x->NoteRows;
        break;
    case CtxRepo:
        if (auto* x = in(s.RepoRecords))
            return &x->NoteRows;
        break;
    case CtxRepoCite:
        if (auto* x = in(s.RepoCiteRecords))
            return &x->NoteRows;
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace

void GedcomParser::parseNoteLine()
{
    SlotTables& s = t();
    const QStringView value = line_.value;
    const bool pointer = value.size() >= 2 && value.startsWith(u'@') && value.endsWith(u'@');
    bool sourceSide = false;
    Text* const list = noteListOf(s, parent(), sourceSide);
    // A note written in place under a structure that keeps no notes (a submitter's, say) is left
    // to the unrecognised lines, which keep it when they are kept, rather than made an orphan.
    if (!pointer && !list)
        return;
    Row row = 0;
    if (pointer) {
        const QStringView id = QStringView(value).mid(1, value.size() - 2);
        row = store_.GetNTableInd(id);
        if (row == 0) {
            row = s.NoteRecords.append();
            s.NoteRecords[row].Id = id;
            store_.AddToNTable(id, row);
            RaiseHighIdNum(s.HighIds, HighIdNums::Note, u'N', value);
            line_.handled = true;
        }
    } else {
        row = newNoteInPlace(value);
        line_.handled = true;
    }
    if (list) {
        AppendListEntry(*list, row);
        if (sourceSide)
            s.NoteRecords[row].Attached = FlagTrue;
        line_.handled = true;
    }
    opens(CtxNote, row);
}

// The identifier of a note or source written in place: the next number of its counter and
// ListSep (with the merge prefix in the incoming slot).
QString GedcomParser::nextPrivateId(HighIdNums::Kind counter)
{
    double& number = t().HighIds[counter];
    number += 1;
    QString id = QString::number(qint64(number)) + ListSep;
    if (store_.ActiveSlot() == 1)
        id.prepend(load_.MergeIdPrefix);
    return id;
}

// A note written in place: a note row of its own.
Row GedcomParser::newNoteInPlace(QStringView text)
{
    SlotTables& s = t();
    const Row row = s.NoteRecords.append();
    const QString id = nextPrivateId(HighIdNums::PrivateNote);
    s.NoteRecords[row].Id = id;
    s.NoteRecords[row].Text = text;
    store_.AddToNTable(id, row);
    return row;
}

bool GedcomParser::writtenForFamilyTreeMakerForm() const
{
    const HeadRecord& head = store_.active().Head;
    return head.SourceSystem.view() == u"RTWV" && head.Destination.view() == u"GEDCOM55";
}

// CHAN: the change date of the record.
void GedcomParser::openChangeDate()
{
    SlotTables& s = t();
    const Row row = s.ChanRecords.append();
    opens(CtxChange, row);
    line_.handled = VisitRecord(s, record(), [row](auto& r) {
        r.ChanRow = row;
        return true;
    });
}

// REFN: a user reference number of the record.
void GedcomParser::openReferenceNumber()
{
    SlotTables& s = t();
    const Row row = s.SpareRecords.append();
    opens(CtxRefn, row);
    s.SpareRecords[row].Refn = line_.value;
    // Submitters keep no reference numbers.
    line_.handled = VisitRecord(s, record(), [row](auto& r) {
        if constexpr (requires { r.RefnRows; }) {
            AppendListEntry(r.RefnRows, row);
            return true;
        }
        return false;
    });
}

void GedcomParser::commonTail()
{
    if (line_.key == Tk("CHAN"))
        return openChangeDate();
    if (line_.key == Tk("REFN"))
        return openReferenceNumber();
    SlotTables& s = t();
    const GedPathEntry& rec = record();
    const GedPathEntry& up = parent();
    if (line_.level == 2) {
        if (line_.key == Tk("DATE") && up.Context == CtxChange && s.ChanRecords.holds(up.Row)) {
            s.ChanRecords[up.Row].ChangeDate = line_.value;
            line_.handled = true;
        } else if (line_.key == Tk("TYPE") && up.Context == CtxRefn &&
                   s.SpareRecords.holds(up.Row)) {
            s.SpareRecords[up.Row].RefnType = line_.value;
            line_.handled = true;
        } else if (line_.key == Tk("_FREL") || line_.key == Tk("_MREL") ||
                   line_.key == Tk("_STAT")) {
            // The family's CHIL line names the child; the child's FAMC line names the family.
            if (up.Key == Tk("CHIL") && rec.Context == CtxFam)
                collectChildRelation(rec.Value, up.Value);
            else if (up.Key == Tk("FAMC") && up.Context == CtxChildLink && rec.Context == CtxIndi)
                collectChildRelation(up.Value, rec.Value);
        }
    } else if (line_.level == 3 && line_.key == Tk("TIME") && up.Key == Tk("DATE") &&
               path_[1].Context == CtxChange && s.ChanRecords.holds(path_[1].Row)) {
        s.ChanRecords[path_[1].Row].ChangeTime = line_.value;
        line_.handled = true;
    }
}

void GedcomParser::collectChildRelation(QStringView family, QStringView child)
{
    static constexpr QStringView Known = u"/NATU/BIRT/BIOL/ADOP/FOST/SEAL/";
    auto known = [](const QString& word) {
        return !word.isEmpty() && Known.contains(QString(u'/' + word + u'/'));
    };
    const QString firstFour = QStringView(line_.value).left(4).toString().toUpper();
    QString word = firstFour;
    if (word.isEmpty() || (line_.key == Tk("_STAT") && !known(word)))
        return;
    line_.takenIn = true;
    if (word == u"PRIV" && load_.options.RPIN != 0)
        word = QStringLiteral("NATU");
    if (!known(word))
        word = QStringLiteral("UNKN");

    PendingChildRel* entry = nullptr;
    for (size_t i = 1; i < childRels_.size(); ++i) {
        if (childRels_[i].FamilyXref == family && childRels_[i].ChildXref == child) {
            entry = &childRels_[i];
            break;
        }
    }
    if (entry) {
        if (word == u"SEAL" || (word == u"ADOP" && entry->Pedigree != u"SEAL"))
            entry->Pedigree = word;
    } else {
        childRels_.push_back(PendingChildRel{family.toString(), child.toString(), word});
        entry = &childRels_.back();
    }
    if (firstFour == u"ADOP") {
        if (line_.key == Tk("_FREL"))
            entry->FatherAdopted = true;
        else if (line_.key == Tk("_MREL"))
            entry->MotherAdopted = true;
    }
}

} // namespace rw
