// DatasheetSheets: the individual and the family datasheet, drawn into an open (or first)
// datasheet document from the open project, which they read and never change.
//
// The individual sheet: the person's parents (a father and a mother box for each family in
// which the person is a child, the kind of child link said after the label), the person's own
// events, then for each family in which the person is a partner the partner and the couple's
// children. The family sheet: both partners with their birth and death (or all their events),
// the family's events, then each child. Every box shows what the project records and a grey
// placeholder where it records nothing; row 0 gives the blank form.
#pragma once

#include "store/Records.h"

#include <QString>

namespace rw {

class DatasheetDocument;
class DisplayContext;
struct SlotTables;

class DatasheetSheets {
public:
    // The records are those of slot 0, the open project.
    DatasheetSheets(DisplayContext& d, DatasheetDocument& document);

    DatasheetDocument& document() { return doc_; }
    DisplayContext& display() { return d_; }

    // One individual's sheet; person 0 the blank form (which shows no subtitle).
    void CreateIndiWorksheet(Row person, const QString& subtitle);
    // One family's sheet: a positive row with the husband first, a negative one with the wife
    // first (and first in the title), 0 the blank form.
    void CreateFamWorksheet(Row family, const QString& subtitle);

    // The event boxes of a person at the current box position (person 0: the blank ones);
    // extraBlanks asks for the two blank Fact boxes also for a recorded person.
    void DoIndiEventBoxes(Row person, bool extraBlanks);
    // The event boxes of a family, heavy outlined on the family sheet.
    void DoFamEventBoxes(Row family, bool extraBlanks);

    // The label of a partner in a family: "Husband", "Wife", "Spouse" or "Partner".
    QString GetSpouseType(Row partner, Row family);
    // The suffix of a parent's label for a child link's pedigree code: " (Adoptive)",
    // " (Foster)", " (Sealed)" or nothing.
    QString GetParentType(qint16 pedigree);

private:
    struct Found {
        QString date;
        QString place;
    };
    void drawIndiSheet(Row person, const QString& subtitle);
    void drawFamSheet(Row family, const QString& subtitle);
    const SlotTables& tables() const;
    IndiRecord* person(Row row);
    FamRecord* family(Row row);
    Row personOf(QStringView id) const;
    Row familyOf(QStringView id) const;
    QString nameOf(Row person);
    QString sexOf(Row person);
    // The first event of the list with the tag: its date as shown and its place.
    Found firstEvent(QStringView eventRows, QStringView tag);
    QString placeOf(const EventRecord& event);
    QString dateOf(EventRecord& event);
    QString descriptionOf(Row event);
    // "Son", "Daughter" or "Child" by the child's sex.
    QString childLabel(Row child);

    void parentBox(const QString& label, Row parent);
    void partnerBlock(Row family, Row signedFamily, bool husband);
    // label: translated already.
    void blankEventBox(const QString& label, const QString& tag);
    void blankFactBoxes();
    void eventBox(Row event, bool withCause);
    void blankNamedEntry(const QString& label);

    DisplayContext& d_;
    DatasheetDocument& doc_;
};

} // namespace rw
