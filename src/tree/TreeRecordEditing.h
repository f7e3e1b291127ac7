// TreeRecordEditing: the tree's record operations (tree/TreeView.h TreeRecordEditor) carried
// out by the editor's own record edits (edit/RecordEdits.h), so that identifiers, links, back
// references and change records come out as when the user works in the panels. What needs a
// window (the names dialog, the finder, the question, the refusal message) is asked through
// the functions the window sets; left empty, a new name is kept as entered in the panel,
// nothing is found and nothing is asked.
#pragma once

#include "edit/RecordEdits.h"
#include "tree/TreeView.h"

#include <functional>

namespace rw {

class TreeRecordEditing : public TreeRecordEditor {
public:
    explicit TreeRecordEditing(RecordEditing& edits);

    // The names dialog for a new individual (the tree window) or the focus in the person panel
    // (the frame): false when the user cancelled.
    std::function<bool(Row person, bool inTreeWindow)> enterName;
    std::function<Row()> findPerson;
    std::function<Row()> findFamilyRecord;
    std::function<bool()> askFamily;
    // "<name> is already a family member", shown as the tree's link error.
    std::function<void(const QString& text)> refused;

    Row newFamily() override;
    Row newHusband(Row family) override;
    Row newWife(Row family) override;
    Row newChild(Row family) override;
    bool linkHusband(Row person, Row family) override;
    bool linkWife(Row person, Row family) override;
    bool linkChild(Row person, Row family) override;
    void deleteIndividual(Row person) override;
    void deleteFamily(Row family) override;
    void setSex(Row person, const QString& sex) override;
    bool enterNewName(Row person, bool inTreeWindow) override;
    Row findIndividual() override;
    Row findFamily() override;
    bool askLinkToFamily() override;

private:
    Row newMember(NewIndiRole role, Row family);
    // False (with the refusal shown) when the person belongs to the family already.
    bool mayJoin(Row person, Row family);

    RecordEditing& edits_;
};

} // namespace rw
