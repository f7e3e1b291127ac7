/*
 * Writes a family's recorded events as a list in running text or bullets, and names a family by
 * its partners. EventDetailFamily checks the row and creates one FamilyEventWriter for the call.
 * Its run() takes the wording of each event from itemOf, adds the partners' ages from agesAt, and
 * has listStep write the header or separator before the item goes into text_. Associates that both
 * partners share follow the events in the same list. The finished text then passes through a chain
 * of replacements whose order matters, because later ones tidy what earlier ones leave.
 * DescribeFamily stands apart and uses none of this state.
 */
#include "report/text/FamilyEvents.h"

#include "core/ReportMarks.h"
#include "dates/Ages.h"
#include "dates/DatePhrasing.h"
#include "report/language/AgeWords.h"
#include "report/language/CatalanElision.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/model/EventNames.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventCleanup.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <utility>
#include <vector>

namespace rw {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

struct SharedAssociate {
    QString associate; // the associate's ReportIndis row as decimal text
    QString relation;
};

// Serves one family and one call of run(): text_ and listOpen_ build up during the run and are not
// reset.
class FamilyEventWriter {
public:
    // The family row must be valid before construction, since fam_ is bound directly to it. The
    // writer holds references into the context and the model, so both must outlive it.
    FamilyEventWriter(SentenceContext& context, qint32 family)
        : ctx_(context), model_(context.model()), options_(context.options()),
          fam_(context.model().ReportFams[family])
    {
    }

    QString run();

private:
    std::vector<SharedAssociate> sharedAssociates() const;
    QString itemOf(const ReportEvent& e) const;
    QString agesAt(const ReportEvent& e) const;
    void listStep(bool emptyItem, bool fromAssociates);
    const QString& phrase(Phrase::Tag tag) const { return ctx_.phrase(tag); }
    const LanguageRules& rules() const { return ctx_.phrases().rules(); }
    const ReportIndi& partner(qint32 row) const
    {
        // A row outside the table falls back to row 0, so callers always get a record and need no
        // test of their own. Code that must tell a missing partner apart has to look at the row
        // number, as agesAt does.
        return model_.ReportIndis[row > 0 && row <= model_.ReportIndis.count() ? row : 0];
    }

    SentenceContext& ctx_;
    const ReportModel& model_;
    const ReportOptions& options_;
    const ReportFam& fam_;
    QString text_; // F
    bool listOpen_ = false;
};

// The events of a person's or family's run, within the table.
template <class Visit>
void ForEachEventOf(const ReportModel& m, qint32 first, qint32 count, Visit v)
{
    // The sum is taken in 64 bits so that a large first row plus its count cannot overflow. First
    // row 10 with count 3 visits 10, 11 and 12; first row 0 visits nothing.
    for (qint32 e = first; e > 0 && e < qint64(first) + count && e <= m.ReportEvents.count(); ++e)
        v(m.ReportEvents[e]);
}

std::vector<SharedAssociate> FamilyEventWriter::sharedAssociates() const
{
    std::vector<SharedAssociate> shared;
    // Sharing needs both partners and the CombineAssociates option, the same setting under which
    // EventWriter::association leaves such an associate out of the person's own list.
    if (options_.CombineAssociates != 1 || fam_.Husband <= 0 || fam_.Wife <= 0)
        return shared;
    const ReportIndi& husband = partner(fam_.Husband);
    const ReportIndi& wife = partner(fam_.Wife);
    ForEachEventOf(model_, husband.FirstEvent, husband.EventCount, [&](const ReportEvent& his) {
        if (his.EventCode != 90 || his.TypeText != u"INDI")
            return;
        ForEachEventOf(model_, wife.FirstEvent, wife.EventCount, [&](const ReportEvent& hers) {
            // The relation has to agree as well as the associate: a godfather of his who is a
            // witness of hers is not shared. The result follows the order of the husband's events.
            if (hers.EventCode == 90 && hers.EventText == his.EventText && hers.Cause == his.Cause)
                shared.push_back({hers.EventText.toString(), hers.Cause.toString()});
        });
    });
    return shared;
}

// The item of one family event, before the ages; empty for an event that has no form here.
QString FamilyEventWriter::itemOf(const ReportEvent& e) const
{
    // EventText may hold a real description or just the event's own tag, and the branches below
    // tell the two apart.
    const QString description = e.EventText.toString();
    QString s;
    if (e.EventCode == 20) {
        s = phrase(Phrase::FAMILY_WAS_IN_CENSUS);
        // A description of "CENS" is the bare tag and says nothing, so the placeholder is removed
        // instead of filled.
        if (description == u"CENS")
            RemoveEvery(s, QStringLiteral("<censusdesc>"));
        else
            ReplaceEvery(s, QStringLiteral("<censusdesc>"), description);
        // Taking out the description can leave empty parentheses and then a doubled blank; the
        // parentheses go first because their removal may create the blank.
        RemoveEvery(s, QStringLiteral("()"));
        ReplaceEvery(s, QStringLiteral("  "), QStringLiteral(" "));
    } else if (e.EventCode == 99) {
        s = phrase(Phrase::EVENT_CUSTOM);
        QString word = description;
        const std::pair<const char16_t*, Phrase::Tag> seconds[] = {
            {u"ENGA", Phrase::EVENT_ENGAGEMENT},
            {u"MARR", Phrase::EVENT_MARRIAGE},
            {u"DIV", Phrase::EVENT_DIVORCE},
            {u"ANUL", Phrase::EVENT_ANNULMENT}};
        if (description == u"EVEN" || description.isEmpty())
            word = phrase(Phrase::EVENT_UNKNOWN);
        // The match is on the tag followed by ListSep and nothing more: "DIV" with an empty value
        // gives the word for divorce and "(?)". With a value after the separator the description
        // stays as recorded.
        for (const auto& [tag, name] : seconds)
            if (description == QString::fromUtf16(tag) + ListSep)
                word = phrase(name) + QStringLiteral("(?)");
        ReplaceEvery(s, QStringLiteral("<customevent>"), word);
    } else if (e.EventCode == 98) {
        s = phrase(Phrase::EVENT_CUSTOM);
        QString word =
            EventCodeDesc(98, e.ExtraTag.view(), options_.BasmAsBatMitzvah == 1, ctx_.phrases());
        if (word.isEmpty())
            word = phrase(Phrase::EVENT_UNKNOWN);
        if (IsStandardEventTag(e.EventTag.view()) && !e.TypeText.isEmpty())
            word += QStringLiteral(" (") + e.TypeText.toString() + u')';
        ReplaceEvery(s, QStringLiteral("<customevent>"), word);
    } else {
        // A family residence or any other event without a form of its own tells nothing.
        return {};
    }
    const QString date = ExtractDate(e.EventDateCode, e.DateText, e.AltCalendarText,
                                     int(DateStyle::Phrase), ctx_.dates, ctx_.phrases());
    // Without a date the placeholder is removed along with its comma; the replacement below then
    // clears a placeholder that had no comma after it.
    if (date.isEmpty())
        RemoveEvery(s, QStringLiteral("<date>, "));
    ReplaceEvery(s, QStringLiteral("<date>"), date);
    ReplaceEvery(s, QStringLiteral("<place>"),
                 DescribeAddrPlac(ctx_, PlaceKind::Other, e.Agency, e.EventPlace, e.AddressExtra,
                                  QString()));
    // An empty date or place leaves a blank before a comma or two blanks together, which these two
    // steps close up.
    ReplaceEvery(s, QStringLiteral(" ,"), QStringLiteral(","));
    ReplaceEvery(s, QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

// ", when John was aged 30 and Mary was aged 28" and its one-partner forms; empty without ages.
QString FamilyEventWriter::agesAt(const ReportEvent& e) const
{
    if (options_.EventAges != 1)
        return {};
    const AgeContext ages{ctx_.dates, ctx_.phrases(), false};
    auto ageOf = [&](qint32 row, double recorded) {
        const ReportIndi& p = partner(row);
        // A birth row that is missing or out of range becomes row 0, so the reference below is
        // always to an existing record.
        const qint32 b =
            p.BirthEvent > 0 && p.BirthEvent <= model_.ReportEvents.count() ? p.BirthEvent : 0;
        const ReportEvent& birth = model_.ReportEvents[b];
        // No age is given for a missing partner or for an event past that partner's lifetime. The
        // other partner's age can still be told alone.
        if (row <= 0 || EventPastLifetime(model_, row, e, ages))
            return QString();
        // "about" for an age from an approximate date, as the partner's own events say it.
        return QualifiedDateAge(birth.EventDateCode, birth.AltCalendarText, e.EventDateCode,
                                e.AltCalendarText, recorded, ages);
    };
    // A family event carries two recorded ages: Age belongs to the husband and SecondAge to the
    // wife.
    const QString his = ageOf(fam_.Husband, e.Age);
    const QString hers = ageOf(fam_.Wife, e.SecondAge);
    const bool italian = rules().is(Grammar::Italian);
    // A stage of life stands as what the partner was ("y Mary estaba en la niñez"): each partner
    // then takes the one-partner phrase, its opening word once.
    const bool stage =
        !AgeAsState(ctx_.phrases(), his).isEmpty() || !AgeAsState(ctx_.phrases(), hers).isEmpty();
    if (stage && !his.isEmpty() && !hers.isEmpty()) {
        // The opening word is whatever the phrase has before "<person>". If that is "when ", then
        // "when Mary was a child" is cut to "Mary was a child", and the joined text says "when"
        // once.
        const QString lead =
            phrase(Phrase::WHEN_AGED_PERSON).section(QStringLiteral("<person>"), 0, 0);
        QString her = WhenPersonAged(ctx_.phrases(), FirstName(ctx_, fam_.Wife, true), hers);
        // The wife's phrase is cut before WordBefore sees it, because the form of "and" depends on
        // the word that really follows.
        if (her.startsWith(lead))
            her.remove(0, lead.size());
        return AgesInPhrase(
            ctx_.phrases(),
            QStringLiteral(", ") +
                WhenPersonAged(ctx_.phrases(), FirstName(ctx_, fam_.Husband, true), his) + u' ' +
                WordBefore(ctx_.phrases(), Phrase::GENERAL_AND, her) + u' ' + her);
    }
    QString a;
    if (!his.isEmpty() && !hers.isEmpty()) {
        const QString herName = FirstName(ctx_, fam_.Wife, true);
        a = QStringLiteral(", ") + phrase(Phrase::WHEN_AGED_COUPLE);
        ReplaceEvery(a, QStringLiteral("<hisname>"), FirstName(ctx_, fam_.Husband, true));
        ReplaceEvery(a, QStringLiteral("<hisage>"), his);
        // Italian writes "ed" for "e" before a vowel: "e Anna" becomes "ed Anna". This must happen
        // while "<hername>" is still in the phrase, and the test for an empty name protects the
        // look at its first letter.
        if (italian && !herName.isEmpty() && IsVowel(herName[0]))
            ReplaceEvery(a, QStringLiteral(" e <hername>"), QStringLiteral(" ed <hername>"));
        ReplaceEvery(a, QStringLiteral("<hername>"), herName);
        ReplaceEvery(a, QStringLiteral("<herage>"), hers);
        return AgesInPhrase(ctx_.phrases(), a);
    }
    if (his.isEmpty() && hers.isEmpty())
        return {};
    // Exactly one of the two ages is present from here on, so this flag picks the name, the age
    // and the grammatical gender together.
    const bool husband = !his.isEmpty();
    const QString age = AgeWithMarriageUnit(ctx_.phrases(), husband ? his : hers);
    a = QStringLiteral(", ") +
        WhenPersonAged(ctx_.phrases(), FirstName(ctx_, husband ? fam_.Husband : fam_.Wife, true),
                       age);
    return AgesInPhrase(ctx_.phrases(), GenderString(a, husband ? u"M" : u"F"));
}

// Before an item: the next entry of the open list, or the list's header.
void FamilyEventWriter::listStep(bool emptyItem, bool fromAssociates)
{
    const bool bullets = options_.EventsAsBullets == 1;
    const bool html = ctx_.output().OutputToHTML;
    if (listOpen_) {
        // Blanks that run() put after the previous item are dropped so that the separator joins
        // directly to the text.
        TrimTrailingSpaces(text_);
        text_ += bullets ? (html ? QString(LineBreak + QStringLiteral("- "))
                                 : QString(LineBreak + BulletMarker))
                         : ctx_.phrases().separator(LangSeparator::SemicolonSpace);
        return;
    }
    if (emptyItem)
        text_ += LineBreak;
    else if (!bullets)
        text_ += QStringLiteral("  ");
    if (bullets) {
        text_ += phrase(Phrase::ALSO_FOLLOWING_INFO_FAMILY) +
                 ctx_.phrases().separator(LangSeparator::Colon);
        if (html) {
            TrimTrailingSpaces(text_);
            text_ += LineBreak + QStringLiteral("- ");
        } else {
            text_ += LineBreak + BulletMarker;
        }
    } else {
        text_ += phrase(Phrase::ALSO_FOLLOWING_INFO_FAMILY) + QStringLiteral(".  ");
        // When shared associates open the list there is no line break after the header; their item
        // follows on the same line.
        if (options_.EventParagraphs == 1 && !fromAssociates)
            text_ += LineBreak;
    }
    listOpen_ = true;
}

QString FamilyEventWriter::run()
{
    const std::vector<SharedAssociate> shared = sharedAssociates();
    const Membership& m = ctx_.membership();
    // Excluded details of either partner suppress the whole text, the shared associates included.
    if ((fam_.Husband > 0 && m.ExcludeDetails(fam_.Husband)) ||
        (fam_.Wife > 0 && m.ExcludeDetails(fam_.Wife)))
        return {};
    // First row 10 with a count of 3 gives 12. With a count of 0 the last row lies before the
    // first and the loop does not run.
    const qint32 last = fam_.FirstFamEvent + fam_.FamEventCount - 1;
    for (qint32 row = fam_.FirstFamEvent;
         row > 0 && row <= last && row <= model_.ReportEvents.count(); ++row) {
        const ReportEvent& e = model_.ReportEvents[row];
        // Events with codes 50 to 53 are left out of this list altogether.
        if (e.EventCode >= 50 && e.EventCode <= 53)
            continue;
        QString s = itemOf(e);
        if (s.isEmpty())
            continue;
        s += agesAt(e);
        // The age clause begins with a comma, so an item ending in a full stop or comma would read
        // ".," or ", ,"; both shrink to one comma.
        ReplaceEvery(s, QStringLiteral(".,"), QStringLiteral(","));
        ReplaceEvery(s, QStringLiteral(", ,"), QStringLiteral(","));
        listStep(false, false);
        if (ContainsText(s, u"QX_")) {
            const std::pair<const char16_t*, Phrase::Tag> words[] = {
                {u"QX_PARTNERS", Phrase::QX_PARTNERS},
                {u"QX_FRIENDS", Phrase::QX_FRIENDS},
                {u"QX_REL_OTHER", Phrase::QX_REL_OTHER},
                {u"QX_REL_UNKNOWN", Phrase::QX_REL_UNKNOWN}};
            // The codes with a leading ListSep are replaced first. If the bare codes went first,
            // the separator would be left behind in the text.
            for (const auto& [code, word] : words)
                ReplaceEvery(s, QString(ListSep + QString::fromUtf16(code)), phrase(word));
            for (const auto& [code, word] : words)
                ReplaceEvery(s, QString::fromUtf16(code), phrase(word));
        }
        text_ += s;
        if (row < last)
            text_ += QStringLiteral("  ");
    }
    // Nothing has been written if no event produced an item, and then the first associate needs no
    // gap before it.
    if (!shared.empty() && !text_.isEmpty())
        text_ += QStringLiteral("  ");
    for (size_t i = 0; i < shared.size(); ++i) {
        const qint32 associate = shared[i].associate.toInt();
        // Checked before listStep, so an associate that the model does not hold leaves no empty
        // entry.
        if (associate <= 0 || associate > model_.ReportIndis.count())
            continue;
        QString s = phrase(Phrase::ASSOCIATION_WITH) + u' ' + FullName(ctx_, false, associate) +
                    CrossRef(ctx_, model_.ReportIndis[associate].EntryNumber) +
                    QStringLiteral(" (") + shared[i].relation + u')';
        if (rules().is(Grammar::Catalan))
            s = GenderString(s, u"M");
        listStep(false, true);
        text_ += s;
        if (i + 1 < shared.size())
            text_ += QStringLiteral("  ");
    }
    // Brackets and leftover placeholders are settled before the punctuation is repaired, because
    // removing them can expose stray commas and blanks.
    ResolveDeferredBrackets(text_);
    SweepPlaceholders(text_);
    if (!text_.isEmpty() && !text_.endsWith(u'.')) {
        TrimTrailingSpaces(text_);
        text_ += u'.';
    }
    if (text_.endsWith(QStringLiteral(", .")))
        ReplaceEvery(text_, QStringLiteral(", ."), QStringLiteral("."));
    const QString semicolon = ctx_.phrases().separator(LangSeparator::Semicolon);
    const QString nbspSemicolon = QString(NoBreakSpace) + u';';
    // The pairs run in this order because one can produce the input of the next: ",,." becomes
    // ",." through the doubled comma and then "." through the pair after it. An item that ended in
    // a full stop before a semicolon, as in "1900.;", keeps just the semicolon.
    const std::pair<QString, QString> punctuation[] = {{QStringLiteral(".;"), semicolon},
                                                       {QStringLiteral(",;"), semicolon},
                                                       {QStringLiteral(",,"), QStringLiteral(",")},
                                                       {QStringLiteral(",."), QStringLiteral(".")},
                                                       {QStringLiteral(", ;"), semicolon},
                                                       {u',' + nbspSemicolon, nbspSemicolon},
                                                       {QStringLiteral(" ."), QStringLiteral(".")},
                                                       {QStringLiteral(" ,"), QStringLiteral(",")},
                                                       {QStringLiteral(": ."), QStringLiteral(".")},
                                                       {QStringLiteral(": ;"), semicolon}};
    for (const auto& [what, with] : punctuation)
        if (ContainsText(text_, what))
            ReplaceEvery(text_, what, with);
    ReplaceEvery(text_, QStringLiteral("  "), QStringLiteral(" "));
    if (ctx_.output().OutputToHTML) {
        if (text_.endsWith(LineBreak + u'-'))
            text_.chop(3);
        else if (text_.endsWith(LineBreak + QStringLiteral("- ")))
            text_.chop(4);
    }
    if (options_.EventsAsBullets == 1) {
        const QString bullet(BulletMarker);
        // Puts a full stop at the end of each line that is followed by a bullet: "A", break,
        // bullet, "B" becomes "A.", break, bullet, "B".
        ReplaceEvery(text_, QString(LineBreak + bullet),
                     QString(QStringLiteral(".") + LineBreak + bullet));
        // The stops just added can follow a comma, another stop or the header's colon. These steps
        // repair the three cases, so a header ending in ":" does not become ":.".
        ReplaceEvery(text_, QStringLiteral(",."), QStringLiteral("."));
        MergeDoubledStops(text_);
        ReplaceEvery(text_, QStringLiteral(":.\r"), QStringLiteral(":\r"));
        // A text that began with a bullet line has gained a stop at its very start, which belongs
        // to no sentence.
        if (text_.startsWith(u'.'))
            text_.remove(0, 1);
    } else if (text_.startsWith(u' ')) {
        // In running text the header was preceded by blanks; the one still standing at the start
        // is removed.
        text_.remove(0, 1);
    }
    CollapseSpacesKeepingStops(text_);
    return text_;
}

} // namespace

QString EventDetailFamily(SentenceContext& context, qint32 family)
{
    // The test has to come before the writer is built, whose constructor takes a reference to the
    // family's row.
    if (family <= 0 || family > context.model().ReportFams.count())
        return {};
    return FamilyEventWriter(context, family).run();
}

QString DescribeFamily(SentenceContext& context, qint32 family)
{
    const ReportModel& model = context.model();
    if (family <= 0 || family > model.ReportFams.count())
        return QStringLiteral("No Recorded Parents");
    const ReportFam& fam = model.ReportFams[family];
    auto named = [&](qint32 p) {
        // A partner can be named if the row is in the table and is not suppressed.
        return p > 0 && p <= model.ReportIndis.count() && model.ReportIndis[p].Suppressed == 0;
    };
    if (named(fam.Husband) && named(fam.Wife))
        return JoinedWithAnd(context.phrases(), FullName(context, false, fam.Husband),
                             FullName(context, false, fam.Wife));
    // One partner is named alone when the other is not recorded at all. If the other is recorded
    // but suppressed, say husband 5 and suppressed wife 8, neither name is given and the fallback
    // text is returned.
    if (named(fam.Husband) && fam.Wife <= 0)
        return FullName(context, false, fam.Husband);
    if (named(fam.Wife) && fam.Husband <= 0)
        return FullName(context, false, fam.Wife);
    return QStringLiteral("No Recorded Parents");
}

} // namespace rw
