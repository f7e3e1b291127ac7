// Submitter records (SUBM). A submitter has no record number, no restriction and no branch test:
// every export writes every submitter.
#include "gedcom/WriteSupport.h"

namespace rw {

namespace {

void SaveSubmitter(WriteContext& c, Row index)
{
    const SubmRecord& subm = c.t().SubmRecords[index];
    // Matches preserved lines against the last line written, so it must run straight after that
    // line, before anything else goes out.
    auto inlineCheck = [&] { CheckForInlineTags(c, subm.TagRows.view()); };
    c.out.writeRecordLine(subm.Id.view(), u"SUBM");
    c.out.writeChecked(1, u"NAME", subm.Name.view());
    inlineCheck();
    SaveAddress(c, 1, subm.AddrRow);
    // An empty language is skipped without ending the loop, so Language3 is still written when
    // Language2 is empty.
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
    if (c.mergeModes())
        return;
    SaveChangeBlock(c, subm.ChanRow);
    // Comes last: groups already given back inline are skipped, and in inline mode level 0 lets
    // out only lines whose context starts with "(0".
    if (!subm.TagRows.isEmpty())
        SaveTags(c, 0, subm.TagRows.view());
}

} // namespace

void SaveSUBMRec(WriteContext& c, Row index)
{
    if (index <= 0)
        return;
    Trap(c, "SaveSUBMRec", [&] { return Args(index); }, [&] { SaveSubmitter(c, index); });
}

} // namespace rw
