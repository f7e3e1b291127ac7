/*
 * Looks a GEDCOM event tag up in a fixed table of English descriptions and passes the match
 * through the run's GuiStr, so the caller gets text in the interface language.
 */
#include "gedcom/EventTagDescriptions_p.h"

#include "core/RunContext.h"

namespace rw {

namespace {

struct EventDescription {
    const char* tag;
    const char* english;
};

// The English text is also what GuiStr is given to look up, so changing a wording here changes
// that key. Both columns are read as Latin-1.
constexpr EventDescription Descriptions[] = {
    {"BIRT", "Birth"},
    {"CHR", "Christening"},
    {"CHRA", "Christening - Adult"},
    {"BAPL", "Baptism - LDS"},
    {"BAPM", "Baptism"},
    {"BLES", "Blessing"},
    {"ADOP", "Adoption"},
    {"BARM", "Bar Mitzvah"},
    {"BASM", "Bas Mitzvah"},
    {"EDUC", "Education"},
    {"GRAD", "Graduation"},
    {"RETI", "Retirement"},
    {"OCCU", "Occupation"},
    {"RESI", "Residence"},
    {"EMIG", "Emigration"},
    {"IMMI", "Immigration"},
    {"NATU", "Naturalization"},
    {"DEAT", "Death"},
    {"BURI", "Burial"},
    {"CREM", "Cremation"},
    {"NAME", "Name"},
    {"CENS", "Census"},
    {"ASSO", "Association"},
    {"ENGA", "Engagement"},
    {"MARR", "Marriage"},
    {"DIV", "Divorce"},
    {"ANUL", "Annulment"},
    {"CONF", "Confirmation"},
    {"FCOM", "First Communion"},
    {"ORDN", "Ordination"},
    {"CONL", "Confirmation - LDS"},
    {"ENDL", "Endowment - LDS"},
    {"SLGC", "Child Sealing - LDS"},
    {"DIVF", "Divorce Filing"},
    {"MARB", "Marriage Bann"},
    {"MARC", "Marriage Contract"},
    {"MARL", "Marriage License"},
    {"MARS", "Marriage Settlement"},
    {"SLGS", "Spouse Sealing - LDS"},
};

} // namespace

QString GetGuiEventDesc(const RunContext& context, const QString& tag)
{
    // The scan ends at the first match, so a tag listed twice would use its upper row. EVEN has no
    // row and comes back as it is.
    for (const EventDescription& d : Descriptions) {
        if (tag == QLatin1StringView(d.tag))
            return context.GuiStr(QString::fromLatin1(d.english));
    }
    return tag;
}

} // namespace rw
