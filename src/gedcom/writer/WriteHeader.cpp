// The beginning of every export: the HEAD record, the submission record (SUBN) and every
// submitter. The header names this program as the source, except in the project rebuild, which
// keeps the source program of the file the project came from.
#include "gedcom/writer/WriteSupport_p.h"

#include "dates/ChangeStamps.h"

namespace rw {

namespace {

QString FileFromPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

void SaveSourceProgram(WriteContext& c, const HeadRecord& head)
{
    auto line = [&](int level, QStringView tag, QStringView value) {
        c.out.WriteGEDCOMRecord(level, tag, value);
        CheckForInlineTags(c, head.TagRows.view());
    };
    if (c.flags.rebuildActive) {
        line(1, u"SOUR", head.SourceSystem.view());
        line(2, u"NAME", head.SourceName.view());
        line(2, u"VERS", head.SourceVersion.view());
        line(2, u"CORP", head.Corporation.view());
        SaveAddress(c, 3, head.CorpAddrRow, head.TagRows.view());
        return;
    }
    line(1, u"SOUR", u"RTWV");
    line(2, u"NAME", u"Rootweave");
    line(2, u"VERS", u"1.0.0.0");
    line(2, u"CORP", QStringView(ProgramCorporation));
    line(3, u"ADDR", QStringView(ProgramWebAddress));
    line(4, u"CTRY", u"UK");
}

void SaveHead(WriteContext& c, const QString& path)
{
    const QString submitter = HeaderSubmitter(c.t());
    HeadRecord& head = c.t().Head;
    SubnRecord& subn = c.t().Subn;
    auto inlineCheck = [&] { CheckForInlineTags(c, head.TagRows.view()); };
    auto line = [&](int level, QStringView tag, QStringView value) {
        c.out.WriteGEDCOMRecord(level, tag, value);
        inlineCheck();
    };
    if (subn.Id.isEmpty())
        subn.Id = QStringLiteral("RTWV_SUBN");
    c.out.WriteGEDCOMRecord(0, u"HEAD");
    SaveSourceProgram(c, head);
    // The header's optional lines go out only with a value: GEDCOM has no empty form of them.
    auto optional = [&](int level, QStringView tag, QStringView value) {
        if (!value.isEmpty())
            line(level, tag, CheckFormats(value));
    };
    if (!head.SourceDataName.isEmpty() || !head.SourceDataDate.isEmpty() ||
        !head.SourceDataCopr.isEmpty()) {
        line(2, u"DATA", CheckFormats(head.SourceDataName.view()));
        if (!head.SourceDataDate.isEmpty()) {
            WriteGEDCOMDate(c, 3, u"DATE", head.SourceDataDate.view());
            inlineCheck();
        }
        optional(3, u"COPR", head.SourceDataCopr.view());
    }
    c.out.writePointer(1, u"SUBN", subn.Id.view());
    inlineCheck();
    if (!submitter.isEmpty()) {
        c.out.writePointer(1, u"SUBM", submitter);
        inlineCheck();
    }
    c.out.WriteGEDCOMRecord(1, u"DEST", ExportDestination(c.target));
    const QDateTime now = c.now.isValid() ? c.now : QDateTime::currentDateTime();
    WriteGEDCOMDate(c, 1, u"DATE", DateOfChange(now.date()).toUpper());
    inlineCheck();
    line(2, u"TIME", TimeOfChange(now.time()));
    line(1, u"FILE", FileFromPath(path));
    optional(1, u"COPR", head.HeadCopr.view());
    line(1, u"GEDC", {});
    line(2, u"VERS", u"5.5");
    line(2, u"FORM", u"LINEAGE-LINKED");
    // A header holds one language: the one the user gave the file, or English. A second LANG
    // line is not GEDCOM, and a reader that keeps the first would lose the user's choice; a file
    // read back after a rebuild would otherwise gain one more English line at every turn.
    line(1, u"LANG", head.Language.isEmpty() ? QStringView(u"English") : head.Language.view());
    line(1, u"CHAR", ExportCharSetName(c.out.charSet()));
    optional(2, u"VERS", head.CharSetVersion.view());
    if (!head.HeadPlaceForm.isEmpty()) {
        line(1, u"PLAC", {});
        line(2, u"FORM", CheckFormats(head.HeadPlaceForm.view()));
    }
    if (!head.HeadNote.isEmpty()) {
        SaveTextString(c, 1, u"NOTE", head.HeadNote.view());
        inlineCheck();
    }
    SaveTags(c, 0, head.TagRows.view());
}

void SaveSubmission(WriteContext& c)
{
    SubnRecord& subn = c.t().Subn;
    auto inlineCheck = [&] { CheckForInlineTags(c, subn.TagRows.view()); };
    c.out.writeRecordLine(subn.Id.view(), u"SUBN");
    if (!subn.SubmId.isEmpty()) {
        c.out.writePointer(1, u"SUBM", subn.SubmId.view());
        inlineCheck();
    }
    const std::pair<const char16_t*, const Text*> values[] = {{u"FAMF", &subn.FamilyFile},
                                                              {u"TEMP", &subn.Temple},
                                                              {u"ANCE", &subn.AncestorGens},
                                                              {u"DESC", &subn.DescendantGens},
                                                              {u"ORDI", &subn.Ordinance}};
    for (const auto& [tag, value] : values) {
        if (value->isEmpty())
            continue;
        c.out.WriteGEDCOMRecord(1, tag, value->view());
        inlineCheck();
    }
    if (subn.RecordNumber.isEmpty())
        subn.RecordNumber = QStringLiteral("RTWV_SUB0");
    c.out.WriteGEDCOMRecord(1, u"RIN", subn.RecordNumber.view());
    inlineCheck();
    SaveTags(c, 0, subn.TagRows.view());
}

} // namespace

QString HeaderSubmitter(const SlotTables& t)
{
    if (!t.Subn.SubmId.isEmpty())
        return t.Subn.SubmId.toString();
    // A file without a submission names its submitter in the header alone (the one line a
    // GEDCOM header must have of it); that link stays for as long as the submitter does.
    QStringView named = t.Head.SubmId.view();
    while (named.startsWith(u'@'))
        named = named.mid(1);
    while (named.endsWith(u'@'))
        named.chop(1);
    for (Row r = 1; !named.isEmpty() && r <= t.SubmRecords.count(); ++r)
        if (t.SubmRecords[r].Id.view() == named)
            return named.toString();
    return {};
}

void SaveHeader(WriteContext& c, const QString& path)
{
    Trap(
        c, "SaveHeader", [&] { return QStringList{path}; },
        [&] {
            SaveHead(c, path);
            SaveSubmission(c);
            for (Row r = 1; r <= c.t().SubmRecords.count(); ++r)
                SaveSUBMRec(c, r);
        });
}

} // namespace rw
