// Addresses: the ADDR structure with its parts one level down and the telephone numbers (and, in
// the own dialect and GEDCOM 5.5.1, web, e-mail and fax) beside it; and the one-line form that a
// combined PLAC value begins with.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// GEDCOM 5.5.1 has WWW, EMAIL and FAX beside PHON; the own dialect keeps every field.
bool WritesContactLines(const WriteContext& c)
{
    return c.target == TargetRootweave || c.target == TargetGedcom551;
}

} // namespace

void SaveAddrRec(WriteContext& c, int level, Row addr)
{
    Trap(
        c, "SaveAddrRec",
        [&] {
            return QStringList{QString::number(level), QString::number(addr)};
        },
        [&] {
            // The value check doubles "@"; the line writer turns every line break into CONT.
            c.out.writeChecked(level, u"ADDR", c.t().AddrRecords[addr].AddrText.view());
        });
}

void SaveAddress(WriteContext& c, int level, Row addr, QStringView tagRows)
{
    if (addr <= 0)
        return;
    Trap(
        c, "SaveAddress",
        [&] {
            return QStringList{QString::number(level), QString::number(addr)};
        },
        [&] {
            const AddrRecord& a = c.t().AddrRecords[addr];
            if (a.AddrText.isEmpty())
                c.out.WriteGEDCOMRecord(level, u"ADDR");
            else
                SaveAddrRec(c, level, addr);
            CheckForInlineTags(c, tagRows);
            const std::pair<const char16_t*, const Text*> parts[] = {
                {u"ADR1", &a.Adr1},  {u"ADR2", &a.Adr2}, {u"CITY", &a.City},
                {u"STAE", &a.State}, {u"POST", &a.Post}, {u"CTRY", &a.Country}};
            for (const auto& [tag, value] : parts)
                if (!value->isEmpty())
                    c.out.writeChecked(level + 1, tag, value->view());
            for (const Text* phone : {&a.Phone1, &a.Phone2, &a.Phone3})
                if (!phone->isEmpty())
                    c.out.writeChecked(level, u"PHON", phone->view());
            const std::pair<const char16_t*, const Text*> contacts[] = {
                {u"EMAIL", &a.Email}, {u"FAX", &a.Fax}, {u"WWW", &a.Web}};
            for (const auto& [tag, value] : contacts) {
                if (value->isEmpty())
                    continue;
                if (WritesContactLines(c))
                    c.out.writeChecked(level, tag, value->view());
                else if (c.writingFile)
                    c.contactsLeftOut.note([&] { return QString::fromUtf16(tag) + u' ' + *value; });
            }
        });
}

QString CreateAddrString(const WriteContext& c, Row addr)
{
    if (addr <= 0)
        return {};
    const AddrRecord& a = c.t().AddrRecords[addr];
    if (!a.AddrText.isEmpty()) {
        QString text = a.AddrText.toString();
        text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
        text.replace(u'\r', QStringLiteral(", ")).replace(u'\n', QStringLiteral(", "));
        return text;
    }
    if (!a.Adr1.isEmpty() && !a.Adr2.isEmpty())
        return a.Adr1.toString() + QStringLiteral(", ") + a.Adr2.toString();
    return a.Adr1.isEmpty() ? a.Adr2.toString() : a.Adr1.toString();
}

} // namespace rw
