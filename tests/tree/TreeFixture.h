// Families for the tree tests: people with names and sex, families whose members carry the
// matching child and spouse links, and text metrics of fixed size.
#pragma once

#include "display/DisplayContext.h"
#include "store/RefLists.h"
#include "store/StoreFixture.h"
#include "tree/TreeLayout.h"
#include "tree/TreeView.h"

#include <gtest/gtest.h>

namespace rw::testing {

// Every character 8 pixels wide, every line 16 high: the metrics of the worked layout example.
class FixedMeasure : public TreeTextMeasure {
public:
    int textWidth(int, QStringView text) const override { return 8 * int(text.size()); }
    int textHeight(int) const override { return 16; }
};

// The main window as the tree sees it: the current records, and what the tree asked of it.
class FakeHost : public TreeHost {
public:
    bool main = true;
    Row indi = 0, fam = 0;
    int frozen = 0;
    std::vector<QString> calls;
    bool hostIsMain() const override { return main; }
    Row currentIndi() const override { return indi; }
    void setCurrentIndi(Row p) override { indi = p; }
    Row currentFam() const override { return fam; }
    void setCurrentFam(Row f) override { fam = f; }
    void loadIndiFrame(bool) override { calls.push_back("indi"); }
    void loadFamFrame() override { calls.push_back("fam"); }
    void showIndiPanelOverTree() override { calls.push_back("indi over tree"); }
    void showFamPanelOverTree() override { calls.push_back("fam over tree"); }
    void freezeMainWindow(bool on) override { frozen += on ? 1 : -1; }
};

// Builds people and families in a store: each family's partners get their spouse links and its
// children their child links.
class FamilyBuilder {
public:
    explicit FamilyBuilder(RecordStore& store) : store_(store) {}

    Row person(const QString& id, const QString& given, const QString& surname,
               const QString& sex = QStringLiteral("M"))
    {
        SlotTables& t = store_.active();
        const Row r = t.IndiRecords.append();
        t.IndiRecords[r].Id = id;
        store_.AddToITable(id, r);
        const Row n = t.NameRecords.append();
        t.NameRecords[n].Given = given;
        t.NameRecords[n].Surname = surname;
        t.IndiRecords[r].NameRows = ListEntry(n);
        t.IndiRecords[r].Sex = sex;
        return r;
    }
    Row row(const QString& id) const { return store_.GetITableInd(id); }
    void childLink(const QString& child, const QString& fam, qint16 pedi = 1)
    {
        SlotTables& t = store_.active();
        const Row l = t.FamcLinkRecords.append();
        t.FamcLinkRecords[l].FamilyId = fam;
        t.FamcLinkRecords[l].PediCode = pedi;
        t.IndiRecords[row(child)].FamcRows.append(ListEntry(l));
    }
    void spouseLink(const QString& partner, const QString& fam)
    {
        SlotTables& t = store_.active();
        const Row l = t.FamsLinkRecords.append();
        t.FamsLinkRecords[l].FamilyId = fam;
        t.IndiRecords[row(partner)].FamsRows.append(ListEntry(l));
    }
    Row family(const QString& id, const QString& husband, const QString& wife,
               const QStringList& children = {}, qint16 married = 1)
    {
        SlotTables& t = store_.active();
        const Row f = t.FamRecords.append();
        t.FamRecords[f].Id = id;
        store_.AddToFTable(id, f);
        t.FamRecords[f].HusbandId = husband;
        t.FamRecords[f].WifeId = wife;
        t.FamRecords[f].Married = married;
        for (const QString& c : children) {
            t.FamRecords[f].ChildIds.append(ListSep + c);
            if (row(c))
                childLink(c, id);
        }
        if (!husband.isEmpty() && row(husband))
            spouseLink(husband, id);
        if (!wife.isEmpty() && row(wife))
            spouseLink(wife, id);
        return f;
    }
    // Three full generations: grandparents G1-G8, parents P1-P4, the couple H + W, children C1-C3.
    Row threeGenerations()
    {
        for (int i = 1; i <= 8; ++i)
            person(QStringLiteral("G%1").arg(i), QStringLiteral("Grand%1").arg(i),
                   QStringLiteral("Old"), i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        for (int i = 1; i <= 4; ++i)
            person(QStringLiteral("P%1").arg(i), QStringLiteral("Parent%1").arg(i),
                   QStringLiteral("Mid"), i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        person("H", "Hugo", "Berg");
        person("W", "Wilma", "Lund", "F");
        for (int i = 1; i <= 3; ++i)
            person(QStringLiteral("C%1").arg(i), QStringLiteral("Child%1").arg(i),
                   QStringLiteral("Berg"), i == 2 ? QStringLiteral("F") : QStringLiteral("M"));
        family("FG1", "G1", "G2", {"P1"});
        family("FG2", "G3", "G4", {"P2"});
        family("FG3", "G5", "G6", {"P3"});
        family("FG4", "G7", "G8", {"P4"});
        family("FP1", "P1", "P2", {"H"});
        family("FP2", "P3", "P4", {"W"});
        return family("F1", "H", "W", {"C1", "C2", "C3"});
    }
    // Thirty children of H (who must exist), K0 to K29.
    Row thirtyChildren()
    {
        QStringList kids;
        for (int i = 0; i < 30; ++i) {
            kids << QStringLiteral("K%1").arg(i);
            person(kids.back(), QStringLiteral("Kid%1").arg(i), QStringLiteral("Berg"),
                   i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
        }
        return family("FK", "H", "", kids);
    }
    // Cousins married: both partners' grandparents are A1 and A2.
    Row pedigreeCollapse()
    {
        person("A1", "Adam", "Old");
        person("A2", "Eve", "Old", "F");
        person("B1", "Abel", "Old");
        person("B2", "Cora", "Old", "F");
        person("X1", "Hugo", "Old");
        person("X2", "Wilma", "Old", "F");
        family("FA", "A1", "A2", {"B1", "B2"});
        family("FB1", "B1", "", {"X1"});
        family("FB2", "", "B2", {"X2"});
        return family("FX", "X1", "X2");
    }

private:
    RecordStore& store_;
};

class TreeTest : public StoreTest, public FamilyBuilder {
protected:
    TreeTest() : FamilyBuilder(store) {}
    DisplayContext d{store};
    FixedMeasure measure;
    using FamilyBuilder::row;
};

} // namespace rw::testing
