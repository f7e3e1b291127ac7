// A fresh store and display context per test, with builders of named people, families and
// dated events.
#pragma once

#include "display/DisplayContext.h"
#include "store/StoreFixture.h"

#include "dates/PrintQString.h"

#include <gtest/gtest.h>

namespace rw::testing {

// Filled by position, so the order of the fields matters: {"", "Anna"} sets the given name, and
// whatever is left out stays empty.
struct NameParts {
    const char* prefix = "";
    const char* given = "";
    const char* surnamePrefix = "";
    const char* surname = "";
    const char* suffix = "";
    const char* nickname = "";
};

class DisplayTest : public StoreTest {
protected:
    // Built on the store of the base class, which exists before this member is constructed.
    DisplayContext d{store};
    using StoreTest::addFam;

    Row addName(const NameParts& n)
    {
        const Row r = t().NameRecords.append();
        NameRecord& name = t().NameRecords[r];
        name.Rare.edit().Prefix = n.prefix;
        name.Given = n.given;
        name.Rare.edit().SurnamePrefix = n.surnamePrefix;
        name.Surname = n.surname;
        name.Rare.edit().Suffix = n.suffix;
        name.Rare.edit().Nickname = n.nickname;
        return r;
    }
    Row addPerson(const QString& id, const NameParts& n)
    {
        const Row r = addIndi(id);
        // A person refers to names by row number, held as text in a list.
        t().IndiRecords[r].NameRows = List({QString::number(addName(n))});
        return r;
    }
    // Partner ids are stored as given and not looked up, so a test can name a partner who doesn't
    // exist.
    Row addFam(const QString& id, const QString& husband, const QString& wife)
    {
        const Row r = StoreTest::addFam(id);
        t().FamRecords[r].HusbandId = husband;
        t().FamRecords[r].WifeId = wife;
        return r;
    }
    // eventRows belongs to a person or family record, while the new event goes into the event
    // table. The caller's list and the table therefore grow together.
    Row addEvent(Text& eventRows, const QString& tag, const QString& date)
    {
        const Row r = t().EventRecords.append();
        t().EventRecords[r].Tag = tag;
        t().EventRecords[r].Date = date;
        // The separator goes before each entry, the first included, so readers skip one character
        // to reach the first number.
        eventRows.append(ListSep + QString::number(r));
        return r;
    }
    Row addIndiEvent(Row indi, const QString& tag, const QString& date)
    {
        return addEvent(t().IndiRecords[indi].EventRows, tag, date);
    }
    Row addFamEvent(Row fam, const QString& tag, const QString& date)
    {
        return addEvent(t().FamRecords[fam].EventRows, tag, date);
    }
};

} // namespace rw::testing
