// Submitter records (SUBM). A submitter has no record number, no restriction and no branch test:
// every export writes every submitter.
#include "gedcom/writer/WriteSupport_p.h"

#include <QHash>

namespace rw {

namespace {

// Runs inside the Trap of SaveSUBMRec, so an exception ends this record at the point reached and
// is reported under that procedure's name.
void SaveSubmitter(WriteContext& c, Row index)
{
    const SubmRecord& subm = c.t().SubmRecords[index];
    auto inlineCheck = [&] { CheckForInlineTags(c, subm.TagRows.view()); };
    c.out.writeRecordLine(subm.Id.view(), u"SUBM");
    c.out.writeChecked(1, u"NAME", subm.Name.view());
    inlineCheck();
    SaveAddress(c, 1, subm.AddrRow, subm.TagRows.view());
    // An empty language is skipped rather than ending the loop: with Language1 and Language3 set
    // and Language2 empty, two LANG lines are written.
    for (const Text* language : {&subm.Language1, &subm.Language2, &subm.Language3}) {
        if (language->isEmpty())
            continue;
        c.out.writeChecked(1, u"LANG", language->view());
        inlineCheck();
    }
    if (!subm.MediaRows.isEmpty())
        SaveMedia(c, 1, subm.MediaRows.view());
    if (!subm.Rfn.isEmpty()) {
        c.out.writeChecked(1, u"RFN", subm.Rfn.view());
        inlineCheck();
    }
    // In the merge modes the record ends here, without its change block and its level-0 preserved
    // lines.
    if (c.mergeModes())
        return;
    SaveChangeBlock(c, subm.ChanRow);
    if (!subm.TagRows.isEmpty())
        SaveTags(c, 0, subm.TagRows.view());
}

} // namespace

void SaveSUBMRec(WriteContext& c, Row index)
{
    // The row test must come first, because the second operand already reads the table. During a
    // branch export a submitter outside the branch's collection is not written.
    if (index <= 0 || !ExportSubmitter(c, c.t().SubmRecords[index].Id.view()))
        return;
    Trap(
        c, "SaveSUBMRec", [&] { return Args(index); }, [&] { SaveSubmitter(c, index); });
}

// Rebuilds BackRefs from scratch: the lists are cleared before entries are appended, so a second
// run does not double them.
void BuildSubmitterRefs(RecordStore& store, ReportProgramError& reporter)
{
    Guard(reporter, ErrorSite(QStringLiteral("RTWVAppFiles"), QStringLiteral("BuildSubmitterRefs")),
          [&] {
              SlotTables& t = store.active();
              QHash<QString, Row> firstRow;
              // Runs downwards because insert replaces the value of an existing key: when rows 3
              // and 7 share an identifier, row 3 is stored last and receives the references.
              for (Row r = t.SubmRecords.count(); r >= 1; --r) {
                  t.SubmRecords[r].BackRefs.clear();
                  firstRow.insert(t.SubmRecords[r].Id.toString(), r);
              }
              auto refer = [&](QStringView id, QStringView entry) {
                  // An identifier that no submitter has yields 0, which is no row since rows start
                  // at 1, and the reference is dropped.
                  const Row r = firstRow.value(id.toString());
                  if (r > 0)
                      t.SubmRecords[r].BackRefs += entry;
              };
              if (!t.Subn.SubmId.isEmpty())
                  refer(t.Subn.SubmId.view(), QString(ListSep + QStringLiteral("UP1")));
              for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
                  const IndiRecord& indi = t.IndiRecords[i];
                  const std::pair<const Text*, char16_t> lists[] = {{&indi.SubmIds, u'S'},
                                                                    {&indi.Rare->AnciIds, u'A'},
                                                                    {&indi.Rare->DesiIds, u'D'}};
                  for (const auto& [ids, kind] : lists) {
                      if (ids->isEmpty())
                          continue;
                      // For individual 12 the entries are US12, UA12 and UD12, each led by the
                      // separator, for the three lists in the order above.
                      const QString entry =
                          ListSep + QString(u'U') + QChar(kind) + QString::number(i);
                      ForEachId(ids->view(), [&](QStringView id) { refer(id, entry); });
                  }
              }
          });
}

} // namespace rw
