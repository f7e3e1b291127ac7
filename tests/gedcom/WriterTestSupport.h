// A fresh run, store and write context for each writer test, builders of small linked records,
// and a whole export written the way the export driver writes it (header, records, trailer).
#pragma once

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/PhraseProvider.h"
#include "dates/PrintQString.h"
#include "gedcom/dates/DateParser.h"
#include "gedcom/writer/WriteRecords.h"
#include "platform/CodePage.h"
#include "store/RecordStore.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace rw::test {

// "\x07" "a" "\x07" "b" from the entries given.
inline QString List(std::initializer_list<QString> entries)
{
    QString out;
    for (const QString& e : entries)
        out += ListSep + e;
    return out;
}

// Puts the separator in front of every number, the first included, so rows 3 and 12 give "\x07"
// "3" "\x07" "12" and an empty list gives an empty string.
inline QString RowList(std::initializer_list<Row> rows)
{
    QString out;
    for (Row r : rows)
        out += ListSep + QString::number(r);
    return out;
}

// The lines of a text ended by CR LF each.
inline QStringList SplitWritten(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting "A\r\nB\r\n" yields "A", "B" and an empty tail after the last CR LF. Only that one
    // entry goes, so a blank line written at the end still shows up, and empty text gives no
    // lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Header, every record the target has and the trailer, in the export driver's order.
inline void WriteAllRecords(WriteContext& ctx, const QString& path)
{
    SlotTables& t = ctx.t();
    SaveHeader(ctx, path);
    // Rows are numbered from 1 and count() is itself a row, hence the <= in these loops.
    for (Row r = 1; r <= t.IndiRecords.count(); ++r)
        SaveINDIRec(ctx, r);
    for (Row r = 1; r <= t.FamRecords.count(); ++r)
        SaveFAMRec(ctx, r);
    // A minimal export consists of header, INDI and FAM records and the trailer; the other three
    // tables are passed over.
    if (!ctx.minimal()) {
        for (Row r = 1; r <= t.SourceRecords.count(); ++r)
            SaveSOURRec(ctx, r);
        for (Row r = 1; r <= t.RepoRecords.count(); ++r)
            SaveREPORec(ctx, r);
        for (Row r = 1; r <= t.NoteRecords.count(); ++r)
            SaveNOTERec(ctx, r);
    }
    ctx.out.WriteGEDCOMRecord(0, u"TRLR");
}

class WriterTest : public ::testing::Test {
protected:
    // Members are built in the order declared: store needs run, c needs store and out, and dates
    // needs letters, phrases and gui. Keep that order, or a reference is bound to an object that
    // does not exist yet.
    RunContext run;
    RecordStore store{run};
    GedcomWriter out;
    WriteContext c{store, out, run.errorReporter()};
    LetterTest letters{QLocale(QLocale::English, QLocale::UnitedStates)};
    PhraseTable phrases = PhraseTable::englishUS();
    TextLookup gui;
    DateParserContext dates{letters, phrases, gui, false};

    // c comes before dates in the class, so the pointer is filled in here, once both exist.
    WriterTest() { c.dates = &dates; }

    SlotTables& t() { return store.active(); }
    QStringList lines() { return SplitWritten(out.takeText()); }

    // A name record is made only if at least one name part is given. Its row goes into NameRows in
    // the form RowList builds, so name row 4 becomes "\x07" "4".
    Row addIndi(const QString& id, const QString& given = {}, const QString& surname = {})
    {
        const Row r = t().IndiRecords.append();
        t().IndiRecords[r].Id = id;
        store.AddToITable(id, r);
        if (!given.isEmpty() || !surname.isEmpty()) {
            const Row n = t().NameRecords.append();
            t().NameRecords[n].Given = given;
            t().NameRecords[n].Surname = surname;
            t().IndiRecords[r].NameRows = ListSep + QString::number(n);
        }
        return r;
    }
    // Spouses are kept as id text only: no individual is created or looked up, and none is linked
    // back to the family.
    Row addFam(const QString& id, const QString& husband = {}, const QString& wife = {})
    {
        const Row r = t().FamRecords.append();
        t().FamRecords[r].Id = id;
        t().FamRecords[r].HusbandId = husband;
        t().FamRecords[r].WifeId = wife;
        store.AddToFTable(id, r);
        return r;
    }
    // Returns an event that no other record refers to yet; the caller links it by its row. Without
    // a place no detail record is added and PlaceRow keeps its initial value.
    Row addEvent(const QString& tag, const QString& date = {}, const QString& place = {})
    {
        const Row r = t().EventRecords.append();
        t().EventRecords[r].Tag = tag;
        t().EventRecords[r].Date = date;
        if (!place.isEmpty()) {
            const Row p = t().PlaceDetailRecords.append();
            t().PlaceDetailRecords[p].Place = place;
            t().EventRecords[r].PlaceRow = p;
        }
        return r;
    }
    Row addNote(const QString& id, const QString& text)
    {
        const Row r = t().NoteRecords.append();
        t().NoteRecords[r].Id = id;
        t().NoteRecords[r].Text = text;
        store.AddToNTable(id, r);
        return r;
    }
    Row addSource(const QString& id, const QString& title = {})
    {
        const Row r = t().SourceRecords.append();
        t().SourceRecords[r].Id = id;
        t().SourceRecords[r].Title = title;
        store.AddToSTable(id, r);
        return r;
    }
    // The source id is stored unchecked, so a citation may name a source that was never added.
    Row addCite(const QString& sourceId)
    {
        const Row r = t().CiteRecords.append();
        t().CiteRecords[r].SourceId = sourceId;
        return r;
    }
    Row addAddress(const QString& text)
    {
        const Row r = t().AddrRecords.append();
        t().AddrRecords[r].AddrText = text;
        return r;
    }

    // The whole project as the export driver writes it, in lines.
    QString exportText(const QString& path = QStringLiteral("out.ged"))
    {
        // The flag stays set afterwards, so later writes through c in the same test run with it
        // too.
        c.writingFile = true;
        WriteAllRecords(c, path);
        return out.takeText();
    }
};

} // namespace rw::test
