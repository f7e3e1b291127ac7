// The last steps of every line (the privacy mark of notes, keeping unrecognised lines) and the
// end of the file, where the children's relationship types from the family records are applied
// to their child links.
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/RecordEdits.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

// A _PRIV Y line below a note marks the note's text private in the conventions that use it.
void GedcomParser::markPrivateNote()
{
    SlotTables& s = t();
    if (Trimmed(line_.value) == u"Y" && line_.level >= 1 && parent().Context == CtxNote &&
        s.NoteRecords.holds(parent().Row)) {
        const qint16 convention = load_.options.IETC;
        const bool velmora = s.Head.Destination.view().contains(u"VELMORA") ||
                             load_.SourceProgramCode == ProgramVelmora;
        if (convention == 1 || (convention == 5 && velmora)) {
            Text& text = s.NoteRecords[parent().Row].Text;
            text = QStringLiteral("<priv>") + text.toString() + QStringLiteral("</priv>");
            line_.handled = true;
        }
    }
}

void GedcomParser::endOfFile()
{
    finishPreservedTags();
    applyPendingChildRels();
    renameRepeatedIds();
}

void GedcomParser::applyPendingChildRels()
{
    SlotTables& s = t();
    for (size_t i = 1; i < childRels_.size(); ++i) {
        const PendingChildRel& rel = childRels_[i];
        const Row child = store_.GetITableInd(WithoutAtSigns(rel.ChildXref));
        if (!s.IndiRecords.holds(child))
            continue;
        const QStringView family = QStringView(rel.FamilyXref);
        // The first child link to the family takes the relationship.
        ForEachListEntry(s.IndiRecords[child].FamcRows.view(), [&](QStringView entry, int) {
            const Row linkRow = ListEntryRow(entry);
            if (!s.FamcLinkRecords.holds(linkRow))
                return true;
            FamcLinkRecord& link = s.FamcLinkRecords[linkRow];
            const QStringView id = link.FamilyId.view();
            const bool belongs = family.size() == id.size() + 2 && family.startsWith(u'@') &&
                                 family.endsWith(u'@') && family.mid(1, id.size()) == id;
            if (!belongs)
                return true;
            if (link.PediCode == 1) {
                if (rel.Pedigree == u"ADOP")
                    link.PediCode = 0;
                else if (rel.Pedigree == u"FOST")
                    link.PediCode = 2;
                else if (rel.Pedigree == u"SEAL")
                    link.PediCode = 3;
                else if (rel.Pedigree == u"UNKN")
                    link.PediCode = 4;
            }
            if (link.PediCode == 0)
                CheckAddEventADOP(store_, child, family, rel.FatherAdopted, rel.MotherAdopted);
            return false;
        });
    }
}

} // namespace rw
