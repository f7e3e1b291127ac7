// The person builder: one individual of the record store as one ReportIndi, with its names,
// parent and spouse links, associations, media, events, notes and citations.
#include "report/model/ModelBuilder.h"
#include "report/model/SurnamePrefixes.h"

#include "core/FieldSeparators.h"
#include "store/RefLists.h"

#include <algorithm>

namespace rw {

namespace {

// Counts separators, not entries. The callers take the result as the number of entries, so it
// holds for lists that carry one ListSep per entry. Empty text gives 0, which their "> 1" and "==
// 1" tests treat as no link at all.
qint32 ListCount(QStringView list)
{
    return qint32(list.count(ListSep));
}

// The number formed by the digits of an identifier ("I0012" gives 12); -1 when it has none.
double NumericExtractINDI(QStringView id)
{
    // A double lets a long run of digits grow without the overflow an integer would have, though
    // beyond 2^53 neighbouring numbers can become equal.
    double n = 0;
    bool any = false;
    // Letters between digits are skipped and do not end the number, so "A12B3" gives 123. Decimal
    // digits outside ASCII count by their digit value.
    for (QChar c : id) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            n = n * 10 + (u - u'0');
            any = true;
        } else if (u > 127 && c.isDigit()) {
            n = n * 10 + c.digitValue();
            any = true;
        }
    }
    return any ? n : -1;
}

// One trimmed comparison without regard to case: "RESN Confidential" is as confidential as
// "confidential", for the withholding and for the person's flags alike.
bool RestrictionIs(QStringView restriction, QStringView value)
{
    return restriction.trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

} // namespace

// The two options work independently: with PRIV on and CONF off, a confidential record still
// passes. A record without a restriction is never withheld here.
bool ModelBuilder::restrictedOut(QStringView restriction) const
{
    return (options_.on(u"PRIV") && RestrictionIs(restriction, u"private")) ||
           (options_.on(u"CONF") && RestrictionIs(restriction, u"confidential"));
}

bool ModelBuilder::admitted(const IndiRecord& rec) const
{
    const QString& subject = options_.admittedSubject();
    // The empty test comes first because otherwise an unset subject would match a record whose
    // identifier is empty, and that record would bypass every withholding rule. The comparison is
    // exact, case included.
    return !subject.isEmpty() && rec.Id.view() == subject;
}

// Decides whether row i is to be built. The admitted subject passes before any other test, even
// when it is deleted, restricted or unchanged. A full rebuild then takes every row that is not
// withheld, while a partial run takes the changed rows alone.
bool ModelBuilder::processIndi(Row i)
{
    const IndiRecord& rec = tables_.IndiRecords[i];
    if (admitted(rec))
        return true;
    const bool out = rec.Deleted != 0 || restrictedOut(rec.Restriction.view());
    if (request_.fullRebuild)
        return !out;
    if (out) {
        // In a partial run the row may still hold the person from the earlier build. It is blanked
        // before it is marked, so that no name or link of a person who is now withheld stays in
        // the model.
        model_.ReportIndis[i] = ReportIndi{};
        model_.ReportIndis[i].Withheld = FlagTrue;
        return false;
    }
    // The row number is searched with a separator on both sides, so row 1 is not found inside 12
    // or 112. The list therefore has to begin and end with ListSep.
    return changedIndis_.contains(ListSep + QString::number(i) + ListSep);
}

// Runs for every row that processIndi refuses, including persons who are merely unchanged in a
// partial run. The condition is tested again so that those keep their built data and are not
// counted as withheld.
void ModelBuilder::withholdIndi(Row i)
{
    const IndiRecord& rec = tables_.IndiRecords[i];
    if (!admitted(rec) && (rec.Deleted != 0 || restrictedOut(rec.Restriction.view()))) {
        model_.ReportIndis[i].Withheld = FlagTrue;
        ++made_.totals.WithheldIndiCount;
    }
}

void ModelBuilder::buildPersons()
{
    const Row count = tables_.IndiRecords.count();
    // Rows are numbered from 1, so one extra element keeps the row number usable as an index;
    // element 0 stays unused. The size must be set before either branch runs, since
    // buildPersonRange writes by index.
    builtThisRun_.assign(size_t(count) + 1, false);
    if (inParts())
        buildPersonsInParts();
    else
        buildPersonRange(1, count);
}

// Both ends are included, and an empty table gives the range 1 to 0, which does nothing. A row is
// marked in builtThisRun_ after buildPerson returns, so a person not reached because of a cancel
// stays unmarked.
void ModelBuilder::buildPersonRange(Row first, Row last)
{
    for (Row i = first; i <= last; ++i) {
        if (!processIndi(i)) {
            withholdIndi(i);
            continue;
        }
        // Cancelling is polled here just by the builder that runs the whole range; one that works
        // as a part leaves this test out.
        if (!part_ && cancelled())
            return;
        buildPerson(i);
        builtThisRun_[size_t(i)] = true;
    }
}

// Fills one person in a fixed order. The identifier comes first because names, log lines and
// subject tracking read it. The parent links come before the events because they fill
// adoptionLinks_, which reconcileAdoptions then matches against the events already appended.
void ModelBuilder::buildPerson(Row i)
{
    const IndiRecord& rec = tables_.IndiRecords[i];
    ReportIndi& p = model_.ReportIndis[i];
    if (!request_.fullRebuild) {
        // The media items of the earlier build are replaced by new ones, so their number is added
        // to the superseded total before the reset wipes the count.
        made_.totals.SupersededMediaCount += p.MediaCount;
        p = ReportIndi{};
    }
    // The list is shared by all persons this builder handles. Without the clearing, the links of
    // the person before would become adoption events of this one.
    adoptionLinks_.clear();
    // Both starts are taken before anything is appended, so the person's items follow from there.
    // With 40 media items present FirstMedia is 41, and it is set even if the person turns out to
    // have none. PortraitNo is later counted from this start.
    p.FirstMedia = made_.ReportMediaItems.count() + 1;
    p.FirstEvent = made_.ReportEvents.count() + 1;
    ++made_.totals.PersonSequence;
    p.IndiId = storeText(rec.Id);
    p.IndiRin = storeText(rec.RecordNumber);

    personNames(i, rec);
    model_.ReportIndis[i].Sex = storeText(rec.Sex);
    personLinks(i, rec);
    trackSubject(i);
    personAssociations(i, rec);
    if (!options_.set(u"IGME") && !rec.MediaRows.isEmpty())
        mediaBlock({'I', i}, rec.MediaRows.view(), MediaUse::Own, false);
    const bool hadAdoption = personEvents(i, rec);
    // The list holds the parent links of a kind other than 1, so a person with birth links alone
    // skips this step.
    if (!adoptionLinks_.empty())
        reconcileAdoptions(i, hadAdoption);

    ForEachListedRow(rec.NoteRows.view(), tables_.NoteRecords.count(),
                     [&](Row n) { model_.ReportIndis[i].NoteRefs.append(ownerNoteRef(n)); });
    ForEachListedRow(rec.CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
        model_.ReportIndis[i].SourceRefs.append(citationRef(c, {'I', i}, false));
        if (!options_.set(u"IGME"))
            mediaBlock({'I', i}, tables_.CiteRecords[c].MediaRows.view(), MediaUse::Citation,
                       false);
    });
    personStatus(i, rec);
    model_.ReportIndis[i].Withheld = FlagFalse;
}

// Builds the heading name from the first name record, then adds one NAME event per name. The NAME
// value supplies the starting parts and the separate pieces override them where present. The order
// of the steps matters, since each works on what the one before left.
void ModelBuilder::personNames(Row i, const IndiRecord& rec)
{
    ReportIndi& p = model_.ReportIndis[i];
    std::vector<Row> names;
    ForEachListedRow(rec.NameRows.view(), tables_.NameRecords.count(),
                     [&](Row n) { names.push_back(n); });
    // Without a name record the person is logged and keeps blank name fields, gets no NAME event
    // and no entry in the subject list. The rest of buildPerson still runs.
    if (names.empty()) {
        log_ << guiStr("Individual ") + rec.Id.toString() + u':'
             << QStringLiteral("     ") + guiStr("No name data");
        return;
    }
    const NameRecord& first = tables_.NameRecords[names.front()];
    const bool recase = options_.on(u"SULC");
    const bool prefixLast = options_.on(u"NPFX");
    NameParts name;
    const QString value = first.ImportedName.isEmpty() ? first.Rare->NameValue.toString()
                                                       : first.ImportedName.toString();
    name.givenNames = RemoveNameSlashes(value);
    name.surname = ExtractLastName(value);
    // Taken from the given names of the NAME value, before the separate given name pieces replace
    // them and before any change of case.
    p.MiddleInitials = MiddleInits(name.givenNames, phrases_);
    if (!first.Rare->Prefix.isEmpty())
        p.NamePrefix = storeText(first.Rare->Prefix);
    if (!first.Given.isEmpty())
        name.givenNames = JoinGivenNamePieces(first.Given.toString());
    if (!first.Rare->Nickname.isEmpty())
        name.givenNames = DropNicknameBrackets(name.givenNames, value);
    QString surnamePrefix = first.Rare->SurnamePrefix.toString();
    // A surname that the NAME value writes as it stands is one surname, commas and all.
    if (!first.Surname.isEmpty())
        name.surname = first.Surname.view() == QStringView(name.surname)
                           ? name.surname
                           : JoinSurnamePieces(first.Surname.toString(), surnamePrefix, phrases_);
    name.indexSurname = name.surname;
    if (!surnamePrefix.isEmpty())
        ApplySPFX(name, surnamePrefix, recase, prefixLast, phrases_);
    if (!first.Rare->Suffix.isEmpty())
        ApplyNSFX(name, first.Rare->Suffix.toString(), recase, prefixLast, phrases_);
    p.Nickname = storeText(first.Rare->Nickname);
    if (recase) {
        name.givenNames = recased(name.givenNames, 1, prefixLast);
        // The placeholder is kept from being recased because the UCLN step below recognises it by
        // an exact comparison.
        if (name.surname != u"<Unknown>")
            name.surname = recased(name.surname, 2, prefixLast);
    }
    // The index form starts again from the finished surname. Differences between the two come from
    // the steps that follow.
    name.indexSurname = name.surname;
    if (options_.on(u"SUKN"))
        CheckNames(name, phrases_);
    if (prefixLast && !TrailingNamePrefix(name.surname, name.indexSurname, phrases_)) {
        // The result is used as the position just after the blank that ends the prefix. For "van
        // Dijk" and 4, mid(4) gives "Dijk" and left(3) gives "van", so the index form is "Dijk,
        // van" while the surname stays as it was. Zero or less leaves both alike.
        const int blank = LastNamePrefixLeads(name.surname, phrases_);
        if (blank > 0)
            name.indexSurname = name.surname.mid(blank) + QStringLiteral(", ") +
                                name.surname.left(blank - 1).trimmed();
    }
    // Capitals come last, so the prefix tests above have seen the surname in its earlier case. The
    // placeholder for an unknown surname is left as it is.
    if (options_.set(u"UCLN") && name.surname != u"<Unknown>") {
        name.indexSurname = phrases_.DataUCase(name.indexSurname);
        name.surname = phrases_.DataUCase(name.surname);
    }
    p.GivenNames = name.givenNames;
    p.Surname = name.surname;
    p.IndexSurname = name.indexSurname;
    p.NameSuffix = name.nameSuffix;
    // Reads the name fields just stored, so it cannot move above them.
    writeSubjectName(i);

    const bool onlyFirst = options_.on(u"MNOP");
    for (size_t k = 0; k < names.size(); ++k) {
        if (onlyFirst && k >= 1)
            break;
        const NameRecord& n = tables_.NameRecords[names[k]];
        const qint32 row = appendEvent({'I', i});
        ReportEvent& ev = made_.ReportEvents[row];
        ev.EventCode = 19;
        ev.EventTag = QStringLiteral("NAME");
        // Names are numbered from 1 in list order. The first needs no text in Cause because it
        // already stands in the person's own fields; for the second, EventText is "2" and Cause
        // holds the assembled name.
        ev.EventText = QString::number(k + 1);
        if (k > 0)
            ev.Cause = GetExtraName(n.Rare->Prefix, n.Given, n.Rare->SurnamePrefix, n.Surname,
                                    n.Rare->Suffix, options_.set(u"UCLN"), phrases_);
        ForEachListedRow(n.NoteRows.view(), tables_.NoteRecords.count(),
                         [&](Row note) { ev.EventNoteRefs.append(eventNoteRef(note)); });
        ForEachListedRow(n.CiteRows.view(), tables_.CiteRecords.count(), [&](Row c) {
            made_.ReportEvents[row].EventSourceRefs.append(citationRef(c, {'I', i}, true));
            if (!options_.set(u"IGME"))
                mediaBlock({'I', i}, tables_.CiteRecords[c].MediaRows.view(), MediaUse::Citation,
                           false);
        });
    }
}

// Remembers each recased name, so a surname shared by many persons is worked out once. Mode and
// prefixLast choose the table because they change the result. The reference points into the hash,
// and a later insertion may invalidate it, so copy the value before calling again.
const QString& ModelBuilder::recased(const QString& name, int mode, bool prefixLast)
{
    QHash<QString, QString>& known = recasedNames_[mode == 1 ? 0 : 1][prefixLast ? 1 : 0];
    auto found = known.find(name);
    if (found == known.end())
        found = known.insert(name, ReCase(name, mode, prefixLast, phrases_));
    return *found;
}

void ModelBuilder::writeSubjectName(Row i)
{
    const ReportIndi& p = model_.ReportIndis[i];
    const auto blank = [](const Text& t) {
        return std::all_of(t.view().begin(), t.view().end(), [](QChar c) { return c.isSpace(); });
    };
    // Empty text counts as blank too, since a test over no characters is true. A person with
    // neither given names nor surname leaves the list row untouched.
    if (blank(p.GivenNames) && blank(p.Surname))
        return;
    SubjectNameRow& row = model_.SubjectNameList[i];
    EntryBuilder entry;
    // Gives, for example, "Dijk, van, Jan  {I12} ". No blank is put in front of the suffix, so the
    // suffix must bring its own.
    entry << p.IndexSurname.view() << u", " << p.GivenNames.view() << p.NameSuffix.view() << u"  {"
          << p.IndiId.view() << u"} ";
    row.Entry = QStringView(entry);
    EntryBuilder number;
    number.number(i);
    row.RowText = QStringView(number);
    row.Id = p.IndiId;
}

// Adds the person's parent and spouse links to two tables shared by all persons; the person keeps
// the first node, the last node and the count. It also collects the links that reconcileAdoptions
// must account for.
void ModelBuilder::personLinks(Row i, const IndiRecord& rec)
{
    const qint32 parentLinks = ListCount(rec.FamcRows.view());
    if (parentLinks > 1)
        made_.totals.SeveralParentFamilies = -1;
    ForEachListedRow(rec.FamcRows.view(), tables_.FamcLinkRecords.count(), [&](Row l) {
        const FamcLinkRecord& link = tables_.FamcLinkRecords[l];
        if (options_.set(u"NOUP") && parentLinks > 1 && link.PediCode == 4)
            return;
        qint16 kind = link.PediCode;
        // Code 4 depends on the number of parent links: an only link becomes kind 1, and one among
        // several becomes 0, unless NOUP has already left it out above. Codes outside 0 to 3
        // become 1, so a code of 7 adds no adoption link.
        if (kind == 4)
            kind = parentLinks == 1 ? 1 : 0;
        if (kind < 0 || kind > 3)
            kind = 1;
        ReportIndi& p = model_.ReportIndis[i];
        const qint32 node = AppendListNode(made_.ParentLinks, p.FirstParentLink, p.LastParentLink,
                                           p.ParentFamCount);
        made_.ParentLinks[node].Row = store_.GetFTableInd(link.FamilyId.view());
        made_.ParentLinks[node].Kind = kind;
        if (kind != 1)
            adoptionLinks_.push_back({link.FamilyId.toString(), kind});
        linkNodesAdded_ = true;
    });

    if (ListCount(rec.FamsRows.view()) > 1)
        made_.totals.SeveralSpouseFamilies = -1;
    ForEachListedRow(rec.FamsRows.view(), tables_.FamsLinkRecords.count(), [&](Row l) {
        ReportIndi& p = model_.ReportIndis[i];
        const qint32 node = AppendListNode(made_.SpouseLinks, p.FirstSpouseLink, p.LastSpouseLink,
                                           p.SpouseFamCount);
        made_.SpouseLinks[node].Family =
            store_.GetFTableInd(tables_.FamsLinkRecords[l].FamilyId.view());
        linkNodesAdded_ = true;
    });
}

// Withheld persons are not built and so never become the fallback subject. A blank identifier is
// counted and passed over. The lowest identifier is kept up even after the wanted subject is
// found.
void ModelBuilder::trackSubject(Row i)
{
    const ReportIndi& p = model_.ReportIndis[i];
    const QStringView id = p.IndiId.view();
    if (id.trimmed().isEmpty()) {
        ++made_.totals.EmptyIdCount;
        return;
    }
    noteLowestId(id, NumericExtractINDI(id));
    if (p.IndiId == model_.totals.SubjectIndiId)
        subjectFound_ = true;
}

// The fallback subject: the person of the lowest identifier number, the first of them; while
// no identifier has a number, the first person. A part's choice is handed to the run as one
// identifier with its number, which gives what the part's persons one by one would give.
void ModelBuilder::noteLowestId(QStringView id, double n)
{
    // A negative lowestIdNumber_ means no numbered identifier yet. Given "ABC", "I7", "I3" and
    // "X3" in turn, the choice is "ABC", then "I7", then "I3"; "X3" loses because an equal number
    // does not replace the earlier one.
    if (lowestIdNumber_ < 0 || (n >= 0 && n < lowestIdNumber_)) {
        lowestIdNumber_ = n < 0 ? lowestIdNumber_ : n;
        if (lowestId_.isEmpty() || n >= 0)
            lowestId_ = id.toString();
    }
}

void ModelBuilder::personAssociations(Row i, const IndiRecord& rec)
{
    if (options_.set(u"IGAR") || rec.Rare->AssoRows.isEmpty())
        return;
    ForEachListedRow(rec.Rare->AssoRows.view(), tables_.AssoRecords.count(), [&](Row a) {
        const AssoRecord& asso = tables_.AssoRecords[a];
        const QString type = asso.AssocType.toString();
        Row j = 0;
        bool usable = false;
        if (type == u"INDI") {
            j = store_.GetITableInd(asso.AssocId.view());
            // A row below 1 means the associate was not found. It counts as usable here so that it
            // reaches the log message below, and testing it first keeps the table from being
            // indexed with it. Deleted or restricted associates are dropped without a message.
            usable = j < 1 || (tables_.IndiRecords[j].Deleted == 0 &&
                               !restrictedOut(tables_.IndiRecords[j].Restriction.view()));
        } else if (type == u"FAM") {
            j = store_.GetFTableInd(asso.AssocId.view());
            usable = j < 1 || (tables_.FamRecords[j].Deleted == 0 &&
                               !restrictedOut(tables_.FamRecords[j].Restriction.view()));
        } else {
            return;
        }
        if (!usable)
            return;
        if (j < 1) {
            QString id = asso.AssocId.toString();
            id.remove(u'@');
            log_ << guiStr("Individual ") + rec.Id.toString() + guiStr(".  Missing associate") +
                        u':'
                 << QStringLiteral("        ") +
                        guiStr(type == u"INDI" ? "No record for individual "
                                               : "No record for family ") +
                        id;
            return;
        }
        const OwnerRef owner{'I', i};
        const qint32 row = appendEvent(owner);
        ReportEvent& ev = made_.ReportEvents[row];
        ev.EventCode = 90;
        ev.EventTag = QStringLiteral("ASSO");
        // EventText holds a row number and TypeText says which table it belongs to, persons or
        // families, so the two must be read together.
        ev.EventText = QString::number(j);
        ev.TypeText = type;
        ev.Cause = storeText(asso.Relation);
        // The association is cited as an event is: its sources reach the Sources section.
        ForEachListedRow(asso.CiteRows.view(), tables_.CiteRecords.count(),
                         [&](Row c) { ev.EventSourceRefs.append(citationRef(c, owner, true)); });
    });
}

bool ModelBuilder::personEvents(Row i, const IndiRecord& rec)
{
    bool seenBirth = false;
    bool seenDeath = false;
    bool adoption = false;
    ForEachListedRow(rec.EventRows.view(), tables_.EventRecords.count(), [&](Row r) {
        // personEventStep has to leave its event as the last one in ReportEvents whatever it
        // returns, since a refused event is removed as the last and a kept one is read as the
        // last.
        const bool keep = personEventStep(i, r, adoption);
        if (!keep) {
            dropLastEvent({'I', i});
            return;
        }
        ReportEvent& ev = made_.ReportEvents[made_.ReportEvents.count()];
        const bool birth = ev.EventTag == u"BIRT";
        const bool death = ev.EventTag == u"DEAT";
        if (!birth && !death)
            return;
        bool& seen = birth ? seenBirth : seenDeath;
        // The first kept birth and the first kept death in list order are the main ones. A refused
        // event returned earlier and does not use up that place.
        if (!seen) {
            seen = true;
            return;
        }
        if (options_.set(u"MEOP")) {
            dropLastEvent({'I', i});
            return;
        }
        // A further birth or death is kept as an event of code 99, with its tag and a separator as
        // text, such as "BIRT" followed by ListSep. With MEOP set it is removed instead.
        ev.EventCode = 99;
        ev.EventText = ev.EventTag.toString() + ListSep;
    });
    return adoption;
}

// Each non-birth parent link ends as the family of at most one adoption event: an ADOP event
// that names it, else the first ADOP event without a family, else a new one.
void ModelBuilder::reconcileAdoptions(Row i, bool hadAdoption)
{
    const auto addAdoption = [&](const QString& adopter, const AdoptionLink& link) {
        const qint32 row = appendEvent({'I', i});
        ReportEvent& ev = made_.ReportEvents[row];
        ev.EventCode = 5;
        ev.EventTag = QStringLiteral("ADOP");
        ev.ExtraTag = adopter + ListSep + link.familyId;
        ev.TypeText = QString::number(link.kind);
    };
    // With no adoption event there is nothing to match, so every collected link gets a new event,
    // with the adopter part left empty.
    if (!hadAdoption) {
        for (const AdoptionLink& link : adoptionLinks_)
            addAdoption(QString(), link);
        return;
    }
    // The end is fixed before new events are added, so the loop sees the person's existing events
    // and none that this method appends.
    const qint32 last = made_.ReportEvents.count();
    const ReportIndi& p = model_.ReportIndis[i];
    for (qint32 x = p.FirstEvent; x <= last; ++x) {
        ReportEvent& ev = made_.ReportEvents[x];
        if (ev.EventCode != 5)
            continue;
        if (!ev.ExtraTag.isEmpty()) {
            // The closing separator makes the comparison cover a whole identifier: F1 is not found
            // in an entry for F12.
            const QString extra = ev.ExtraTag.toString() + ListSep;
            for (AdoptionLink& link : adoptionLinks_)
                if (!link.familyId.isEmpty() && extra.contains(ListSep + link.familyId + ListSep)) {
                    if (ev.TypeText.isEmpty())
                        ev.TypeText = QString::number(link.kind);
                    // An empty familyId marks a link as used. With links to F3 of kind 2 and F5 of
                    // kind 0, an event naming F5 uses that link; a later one without a family then
                    // gets "BOTH", ListSep and "F3", with type "2", and nothing is left to add.
                    link.familyId.clear();
                    break;
                }
        } else {
            for (AdoptionLink& link : adoptionLinks_)
                if (!link.familyId.isEmpty()) {
                    ev.ExtraTag = QStringLiteral("BOTH") + ListSep + link.familyId;
                    ev.TypeText = QString::number(link.kind);
                    link.familyId.clear();
                    break;
                }
        }
    }
    for (AdoptionLink& link : adoptionLinks_)
        if (!link.familyId.isEmpty()) {
            addAdoption(QStringLiteral("BOTH"), link);
            link.familyId.clear();
        }
}

void ModelBuilder::personStatus(Row i, const IndiRecord& rec)
{
    ReportIndi& p = model_.ReportIndis[i];
    // The flags follow the record whatever the PRIV and CONF options say, so a restricted person
    // who is in the report still carries them. The tag lines below can raise the private flag but
    // not lower it.
    p.PrivateFlag = RestrictionIs(rec.Restriction.view(), u"private") ? FlagTrue : FlagFalse;
    p.ConfidentialFlag =
        RestrictionIs(rec.Restriction.view(), u"confidential") ? FlagTrue : FlagFalse;
    ForEachListedRow(rec.TagRows.view(), tables_.TagRecords.count(), [&](Row t) {
        const QString text = tables_.TagRecords[t].Lines.toString();
        if (!text.contains(u"_FLGS") || !text.contains(u"1 _FLGS"))
            return;
        // The line break in front ties the match to the start of a line and requires CR LF between
        // the lines. The blank after __LIVING is part of the match, whereas __PRIVATE is matched
        // without one.
        if (text.contains(QStringLiteral("\r\n2 __LIVING ")))
            p.LivingFlag = FlagTrue;
        if (text.contains(QStringLiteral("\r\n2 __PRIVATE")))
            p.PrivateFlag = FlagTrue;
    });
}

} // namespace rw
