#include "datasheets/DatasheetSheets.h"

#include "core/ErrorReporter.h"
#include "core/Repeats.h"
#include "core/RunContext.h"
#include "datasheets/DatasheetDocument.h"
#include "display/DateDisplay.h"
#include "display/EventDescriptions.h"
#include "display/RecordLabels.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

namespace rw {

namespace {

// The tags whose wide cell shows the event's TYPE text rather than its value.
const QString StandardEventTags = QStringLiteral(
    " ADOP BAPM BARM BASM BIRT BLES BURI CENS CHR CHRA CONF CREM DEAT EMIG FCOM GRAD IMMI NATU "
    "ORDN PROB RETI WILL ANUL DIV DIVF ENGA MARR MARB MARC MARL MARS ");

bool IsStandardTag(QStringView tag)
{
    return !tag.isEmpty() && StandardEventTags.contains(tag.toString() + u' ');
}

template <typename F> void ForEachRow(const Text& list, Row count, F&& f)
{
    ForEachListedRow(list.view(), count, std::forward<F>(f));
}

} // namespace

DatasheetSheets::DatasheetSheets(DisplayContext& d, DatasheetDocument& document)
    : d_(d), doc_(document)
{
}

const SlotTables& DatasheetSheets::tables() const
{
    return d_.store().slot(0);
}

IndiRecord* DatasheetSheets::person(Row row)
{
    SlotTables& t = d_.store().slot(0);
    return t.IndiRecords.holds(row) ? &t.IndiRecords[row] : nullptr;
}

FamRecord* DatasheetSheets::family(Row row)
{
    SlotTables& t = d_.store().slot(0);
    return t.FamRecords.holds(row) ? &t.FamRecords[row] : nullptr;
}

Row DatasheetSheets::personOf(QStringView id) const
{
    return id.isEmpty() ? 0 : d_.store().GetITableInd(id);
}

Row DatasheetSheets::familyOf(QStringView id) const
{
    return id.isEmpty() ? 0 : d_.store().GetFTableInd(id);
}

QString DatasheetSheets::nameOf(Row row)
{
    return person(row) ? GetName(d_, row, IdMode::Never) : QString();
}

QString DatasheetSheets::sexOf(Row row)
{
    const IndiRecord* p = person(row);
    return p ? p->Sex.toString() : QString();
}

QString DatasheetSheets::placeOf(const EventRecord& event)
{
    const SlotTables& t = tables();
    return t.PlaceDetailRecords.holds(event.PlaceRow)
               ? t.PlaceDetailRecords[event.PlaceRow].Place.toString()
               : QString();
}

QString DatasheetSheets::dateOf(EventRecord& event)
{
    return event.Date.isEmpty() ? QString() : CachedEventDate(d_, event).toString();
}

DatasheetSheets::Found DatasheetSheets::firstEvent(QStringView eventRows, QStringView tag)
{
    Found found;
    SlotTables& t = d_.store().slot(0);
    ForEachListEntry(eventRows, [&](QStringView entry, int) {
        const Row row = ListEntryRow(entry);
        if (!t.EventRecords.holds(row) || t.EventRecords[row].Tag.view() != tag)
            return true;
        found = {dateOf(t.EventRecords[row]), placeOf(t.EventRecords[row])};
        return false;
    });
    return found;
}

QString DatasheetSheets::descriptionOf(Row event)
{
    QString description = GridEventDesc(d_, event);
    if (description.endsWith(QLatin1String(" (EVEN)")))
        description.chop(7);
    return description;
}

QString DatasheetSheets::GetParentType(qint16 pedigree)
{
    QString word;
    if (pedigree == 0)
        word = doc_.GuiStr(QStringLiteral("Adoptive"));
    else if (pedigree == 2)
        word = doc_.GuiStr(QStringLiteral("Foster"));
    else if (pedigree == 3)
        word = doc_.GuiStr(QStringLiteral("Sealed"));
    return word.isEmpty() ? word : QStringLiteral(" (") + word + u')';
}

QString DatasheetSheets::GetSpouseType(Row partner, Row fam)
{
    const QString partnerWord = doc_.GuiStr(QStringLiteral("Partner"));
    const FamRecord* f = family(fam);
    if (!f || f->Married != 1)
        return partnerWord;
    const Row h = personOf(f->HusbandId.view());
    const Row w = personOf(f->WifeId.view());
    if (!person(h) || !person(w))
        return partnerWord;
    const QString hSex = sexOf(h);
    const QString partnerSex = sexOf(partner);
    const QString spouseWord = doc_.GuiStr(QStringLiteral("Spouse"));
    if (hSex.isEmpty())
        return partnerSex.isEmpty() ? spouseWord : partnerWord;
    if (hSex == sexOf(w))
        return partnerWord;
    if (partnerSex == u"M")
        return doc_.GuiStr(QStringLiteral("Husband"));
    if (partnerSex == u"F")
        return doc_.GuiStr(QStringLiteral("Wife"));
    return spouseWord;
}

QString DatasheetSheets::childLabel(Row child)
{
    const QString sex = sexOf(child);
    if (sex == u"M")
        return doc_.GuiStr(QStringLiteral("Son"));
    if (sex == u"F")
        return doc_.GuiStr(QStringLiteral("Daughter"));
    return doc_.GuiStr(QStringLiteral("Child"));
}

void DatasheetSheets::parentBox(const QString& label, Row parent)
{
    const IndiRecord* p = person(parent);
    const Found birth = p ? firstEvent(p->EventRows.view(), u"BIRT") : Found{};
    doc_.CreateBoxType(ShadedNameFirstBox);
    doc_.SetBold(true);
    doc_.WorksheetWrite(label, 1, false);
    doc_.SetBold(false);
    doc_.WorksheetWrite(nameOf(parent), 4, true);
    doc_.SecondRowStep();
    doc_.WorksheetWriteDate(birth.date, 2, false);
    doc_.WorksheetWritePlace(birth.place, 3, true);
}

void DatasheetSheets::CreateIndiWorksheet(Row p, const QString& subtitle)
{
    GuardLazily(
        doc_.context().errorReporter(),
        [&] {
            return ErrorSite(QStringLiteral("RTWVWorksheets"),
                             QStringLiteral("CreateIndiWorksheet"), {QString::number(p), subtitle});
        },
        [&] { drawIndiSheet(p, subtitle); });
}

void DatasheetSheets::drawIndiSheet(Row p, const QString& subtitle)
{
    doc_.IndiSheetMode = true;
    const IndiRecord* record = person(p);
    if (!record)
        p = 0;
    QString nameText;
    if (p == 0) {
        nameText = doc_.GuiStr(QStringLiteral("Blank Individual Datasheet"));
        doc_.SheetTitle = nameText + u' ' + doc_.GuiStr(QStringLiteral("for")) + u' ' +
                          Repeats(QStringLiteral("_"), 40);
        doc_.SheetSubTitle.clear();
    } else {
        nameText = doc_.GuiStr(QStringLiteral("Individual Datasheet for")) + u' ' + nameOf(p);
        doc_.SheetTitle = nameText;
        doc_.SheetSubTitle = subtitle;
    }
    doc_.BeginSheet(nameText);
    if (!doc_.isOpen())
        return;
    const SlotTables& t = tables();
    const EditorSettings& s = doc_.settings();

    if (record) {
        ForEachRow(record->FamcRows, t.FamcLinkRecords.count(), [&](Row link) {
            const FamcLinkRecord& l = t.FamcLinkRecords[link];
            const FamRecord* f = family(familyOf(l.FamilyId.view()));
            const QString suffix = GetParentType(l.PediCode);
            parentBox(doc_.GuiStr(QStringLiteral("Father")) + suffix,
                      f ? personOf(f->HusbandId.view()) : 0);
            parentBox(doc_.GuiStr(QStringLiteral("Mother")) + suffix,
                      f ? personOf(f->WifeId.view()) : 0);
            doc_.SectionGap();
        });
    }

    DoIndiEventBoxes(p, p == 0 || s.DatasheetIndiBlanks == 1);
    doc_.SectionGap();

    if (record) {
        ForEachRow(record->FamsRows, t.FamsLinkRecords.count(), [&](Row link) {
            const Row fam = familyOf(t.FamsLinkRecords[link].FamilyId.view());
            const FamRecord* f = family(fam);
            Row partner = 0;
            if (f) {
                const Row h = personOf(f->HusbandId.view());
                partner = h == p ? personOf(f->WifeId.view()) : h;
            }
            const Found marriage = f ? firstEvent(f->EventRows.view(), u"MARR") : Found{};
            doc_.CreateBoxType(ShadedEventBox);
            doc_.SetBold(true);
            doc_.WorksheetWrite(GetSpouseType(partner, fam), 1, false);
            doc_.SetBold(false);
            doc_.WorksheetWriteDate(marriage.date, 2, false);
            doc_.WorksheetWritePlace(marriage.place, 3, true);
            doc_.SecondRowStep();
            doc_.WorksheetWrite(nameOf(partner), 4, true);
            if (f) {
                ForEachListEntry(f->ChildIds.view(), [&](QStringView id, int) {
                    const Row child = personOf(id);
                    const IndiRecord* c = person(child);
                    const Found birth = c ? firstEvent(c->EventRows.view(), u"BIRT") : Found{};
                    doc_.CreateBoxType(ShadedEventBox);
                    doc_.SetBold(true);
                    doc_.WorksheetWrite(childLabel(child), 1, false);
                    doc_.SetBold(false);
                    doc_.WorksheetWriteDate(birth.date, 2, false);
                    doc_.WorksheetWritePlace(birth.place, 3, true);
                    doc_.SecondRowStep();
                    doc_.WorksheetWrite(nameOf(child), 4, true);
                    return true;
                });
            }
            doc_.SectionGap();
        });
    }

    if (p == 0 || s.DatasheetIndiFamBlank == 1) {
        const QString sex = sexOf(p);
        blankNamedEntry(p != 0 && sex == u"M"   ? doc_.GuiStr(QStringLiteral("Wife/Partner"))
                        : p != 0 && sex == u"F" ? doc_.GuiStr(QStringLiteral("Husband/Partner"))
                                                : doc_.GuiStr(QStringLiteral("Spouse/Partner")));
        const QString child = doc_.GuiStr(QStringLiteral("Son/Daughter"));
        blankNamedEntry(child);
        blankNamedEntry(child);
        doc_.SetUnknownData(false);
        doc_.SectionGap();
    }
    doc_.SetLineWidth(1);
}

// A shaded box of the extra family entry: the label, blank date and place, a blank name.
void DatasheetSheets::blankNamedEntry(const QString& label)
{
    doc_.CreateBoxType(ShadedEventBox);
    doc_.SetBold(true);
    doc_.SetUnknownData(true);
    doc_.WorksheetWrite(label, 1, false);
    doc_.SetBold(false);
    doc_.WorksheetWriteDate(QString(), 2, false);
    doc_.WorksheetWritePlace(QString(), 3, true);
    doc_.SecondRowStep();
    doc_.SetUnknownData(true);
    doc_.WorksheetWrite(doc_.GuiStr(QStringLiteral("Name")), 4, true);
}

void DatasheetSheets::blankEventBox(const QString& label, const QString& tag)
{
    doc_.CreateBoxType(EventBox);
    doc_.SetBold(true);
    doc_.WorksheetWrite(label, 1, false);
    doc_.SetBold(false);
    doc_.WorksheetWriteDate(QString(), 2, false);
    doc_.WorksheetWritePlace(QString(), 3, true);
    doc_.SecondRowStep();
    if (doc_.settings().DatasheetEventTags == 1)
        doc_.WorksheetWrite(tag, 1, false);
}

void DatasheetSheets::blankFactBoxes()
{
    for (int i = 0; i < 2; ++i) {
        doc_.CreateBoxType(EventBox);
        doc_.SetUnknownData(true);
        doc_.WorksheetWrite(doc_.GuiStr(QStringLiteral("Fact")), 1, false);
        doc_.SetUnknownData(false);
        doc_.WorksheetWriteDate(QString(), 2, false);
        doc_.WorksheetWritePlace(QString(), 3, true);
    }
}

// A recorded event: description, date and place, then the tag (when asked for) and the wide
// cell: the cause of a death (withCause), the TYPE text of a standard event, else the value.
void DatasheetSheets::eventBox(Row row, bool withCause)
{
    EventRecord& event = d_.store().slot(0).EventRecords[row];
    doc_.CreateBoxType(EventBox);
    doc_.SetBold(true);
    doc_.WorksheetWrite(descriptionOf(row), 1, false);
    doc_.SetBold(false);
    doc_.WorksheetWriteDate(dateOf(event), 2, false);
    doc_.WorksheetWritePlace(placeOf(event), 3, true);
    doc_.SecondRowStep();
    if (doc_.settings().DatasheetEventTags == 1)
        doc_.WorksheetWrite(event.Tag.toString(), 1, false);
    const QStringView tag = event.Tag.view();
    const Text& wide = withCause && tag == u"DEAT" ? event.Rare->Cause
                       : IsStandardTag(tag)        ? event.Rare->EventType
                                                   : event.Rare->Descriptor;
    doc_.WorksheetWrite(wide.toString(), 4, true);
}

void DatasheetSheets::DoIndiEventBoxes(Row p, bool extraBlanks)
{
    const bool indiMode = doc_.IndiSheetMode;
    const EditorSettings& s = doc_.settings();
    if (indiMode)
        doc_.HeavyBoxLines = true;
    const IndiRecord* record = person(p);
    const Text events = record ? record->EventRows : Text();
    const SlotTables& t = tables();
    const auto hasTag = [&](QStringView tag) {
        bool found = false;
        ForEachRow(events, t.EventRecords.count(),
                   [&](Row row) { found = found || t.EventRecords[row].Tag.view() == tag; });
        return found;
    };
    const bool forcing = indiMode ? s.DatasheetAddBirthDeath == 1 : s.DatasheetAddBMD == 1;
    const bool test = !record || forcing;
    const bool hasBirth = !test || hasTag(u"BIRT");
    const bool hasDeath = !test || hasTag(u"DEAT");

    if (!hasBirth)
        blankEventBox(doc_.GuiStr(QStringLiteral("Birth")), QStringLiteral("BIRT"));
    ForEachRow(events, t.EventRecords.count(), [&](Row row) {
        const QStringView tag = t.EventRecords[row].Tag.view();
        if (indiMode || s.DatasheetFamIndiDetail == 1 || tag == u"BIRT" || tag == u"DEAT")
            eventBox(row, true);
    });
    doc_.ResetBoxColours();
    if (!record || extraBlanks)
        blankFactBoxes();
    if (!hasDeath)
        blankEventBox(doc_.GuiStr(QStringLiteral("Death")), QStringLiteral("DEAT"));
    if (indiMode)
        doc_.HeavyBoxLines = false;
}

void DatasheetSheets::DoFamEventBoxes(Row fam, bool extraBlanks)
{
    const bool indiMode = doc_.IndiSheetMode;
    if (!indiMode)
        doc_.HeavyBoxLines = true;
    const FamRecord* f = family(fam);
    const Text events = f ? f->EventRows : Text();
    const SlotTables& t = tables();
    bool marriageGiven = f != nullptr;
    if (doc_.settings().DatasheetAddBMD == 1) {
        marriageGiven = false;
        ForEachRow(events, t.EventRecords.count(), [&](Row row) {
            marriageGiven = marriageGiven || t.EventRecords[row].Tag.view() == u"MARR";
        });
    }
    if (!marriageGiven)
        blankEventBox(doc_.GuiStr(QStringLiteral("Marriage")), QStringLiteral("MARR"));
    ForEachRow(events, t.EventRecords.count(), [&](Row row) { eventBox(row, false); });
    doc_.ResetBoxColours();
    if (!f || extraBlanks)
        blankFactBoxes();
    if (!indiMode)
        doc_.HeavyBoxLines = false;
}

void DatasheetSheets::partnerBlock(Row fam, Row signedFamily, bool husband)
{
    const FamRecord* f = family(fam);
    const QString id = f ? (husband ? f->HusbandId : f->WifeId).toString() : QString();
    const bool otherThere = f && !(husband ? f->WifeId : f->HusbandId).isEmpty();
    doc_.CreateBoxType(NameBox);
    doc_.SetBold(true);
    Row partner = 0;
    if (id.isEmpty()) {
        doc_.SetUnknownData(true);
        QString label;
        if (signedFamily == 0)
            label = husband ? doc_.GuiStr(QStringLiteral("Husband/Partner"))
                            : doc_.GuiStr(QStringLiteral("Wife/Partner"));
        else if (otherThere && f->Married != 1)
            label = doc_.GuiStr(QStringLiteral("Partner"));
        else
            label = husband ? doc_.GuiStr(QStringLiteral("Husband"))
                            : doc_.GuiStr(QStringLiteral("Wife"));
        doc_.WorksheetWrite(label, 1, false);
        doc_.WorksheetWrite(doc_.GuiStr(QStringLiteral("Name")), 4, true);
        doc_.SetUnknownData(false);
    } else {
        partner = personOf(id);
        doc_.WorksheetWrite(GetSpouseType(partner, fam), 1, false);
        doc_.WorksheetWrite(nameOf(partner), 4, true);
        doc_.SecondRowStep();
    }
    doc_.SetBold(false);
    DoIndiEventBoxes(partner, false);
}

void DatasheetSheets::CreateFamWorksheet(Row signedFamily, const QString& subtitle)
{
    GuardLazily(
        doc_.context().errorReporter(),
        [&] {
            return ErrorSite(QStringLiteral("RTWVWorksheets"), QStringLiteral("CreateFamWorksheet"),
                             {QString::number(signedFamily), subtitle});
        },
        [&] { drawFamSheet(signedFamily, subtitle); });
}

void DatasheetSheets::drawFamSheet(Row signedFamily, const QString& subtitle)
{
    doc_.IndiSheetMode = false;
    Row fam = signedFamily < 0 ? -signedFamily : signedFamily;
    const FamRecord* f = family(fam);
    if (!f)
        signedFamily = fam = 0;
    QString nameText;
    if (fam == 0) {
        nameText = doc_.GuiStr(QStringLiteral("Blank Family Datasheet"));
        const QString blank = Repeats(QStringLiteral("_"), 30);
        doc_.SheetTitle = nameText + u' ' + doc_.GuiStr(QStringLiteral("for")) + u' ' + blank +
                          QStringLiteral(" + ") + blank;
        doc_.SheetSubTitle.clear();
    } else {
        nameText = doc_.GuiStr(QStringLiteral("Family Datasheet for")) + u' ' +
                   (signedFamily > 0 ? GetFamName(d_, fam, IdMode::Never)
                                     : GetHerFamName(d_, fam, IdMode::Never));
        doc_.SheetTitle = nameText;
        doc_.SheetSubTitle = subtitle;
    }
    doc_.BeginSheet(nameText);
    if (!doc_.isOpen())
        return;

    const bool wifeFirst = signedFamily < 0;
    partnerBlock(fam, signedFamily, !wifeFirst);
    partnerBlock(fam, signedFamily, wifeFirst);
    doc_.SectionGap();
    DoFamEventBoxes(fam, false);
    doc_.SectionGap();

    if (f) {
        ForEachListEntry(f->ChildIds.view(), [&](QStringView id, int) {
            const Row child = personOf(id);
            doc_.CreateBoxType(NameBox);
            doc_.SetBold(true);
            doc_.WorksheetWrite(childLabel(child), 1, false);
            doc_.WorksheetWrite(nameOf(child), 4, true);
            doc_.SetBold(false);
            DoIndiEventBoxes(child, false);
            return true;
        });
    }
    if (fam == 0 || doc_.settings().DatasheetKidBlanks == 1) {
        for (int i = 0; i < 2; ++i) {
            doc_.CreateBoxType(NameBox);
            doc_.SetBold(true);
            doc_.SetUnknownData(true);
            doc_.WorksheetWrite(doc_.GuiStr(QStringLiteral("Son/Daughter")), 1, false);
            doc_.WorksheetWrite(doc_.GuiStr(QStringLiteral("Name")), 4, true);
            doc_.SetBold(false);
            doc_.SetUnknownData(false);
            DoIndiEventBoxes(0, false);
        }
    }
}

} // namespace rw
