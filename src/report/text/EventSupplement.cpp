// The supplementary list after a person's event sentences: associations, LDS and other
// religious events, attributes and generic events, and residences known only by their contact
// details. The first item opens the list with its header ("The following is also recorded for
// John."); the items follow as "; "-separated entries or, in bullet mode, as bullet lines.
#include "core/ReportMarks.h"
#include "dates/CharClasses.h"
#include "dates/NumberWords.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/RelativeGrammar.h"
#include "report/model/EventNames.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/text/CrossRefs.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventWriter_p.h"
#include "report/text/FamilyEvents.h"
#include "report/text/PersonNames.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

// The associate, with the same relation, is also named by an association of one of the
// person's partners: the couple's family sentences tell it once for both.
bool EventWriter::commonAssociate() const
{
    // The comparison below needs event_ to stand on the association being written, because ev()
    // reads that row.
    const ReportEvent& mine = ev();
    return ForEachSpouseFamily(model_, person_, [&](qint32, qint32 family) {
        if (family <= 0 || family > model_.ReportFams.count())
            return false;
        const ReportFam& fam = model_.ReportFams[family];
        // The partner is whichever side of the family is not person_. A missing partner comes out
        // as zero or less and the family is passed over.
        const qint32 partner = fam.Husband == person_ ? fam.Wife : fam.Husband;
        if (partner <= 0 || partner > model_.ReportIndis.count())
            return false;
        // The partner's events are a run of consecutive rows: FirstEvent 10 with EventCount 3
        // covers rows 10, 11 and 12. A FirstEvent of 0 means no run, and the end of the table
        // limits a run that claims too much.
        const ReportIndi& p = model_.ReportIndis[partner];
        for (qint32 e = p.FirstEvent;
             e > 0 && e < p.FirstEvent + p.EventCount && e <= model_.ReportEvents.count(); ++e) {
            const ReportEvent& theirs = model_.ReportEvents[e];
            // EventText holds the associate's row number as text and Cause the relation, and both
            // have to agree. The same person recorded under two different relations is therefore
            // told separately.
            if (theirs.EventCode == 90 && theirs.EventText == mine.EventText &&
                theirs.Cause == mine.Cause)
                return true;
        }
        return false;
    });
}

void EventWriter::association()
{
    const ReportEvent& e = ev();
    // TypeText decides which table the number in EventText indexes: "INDI" means ReportIndis,
    // anything else ReportFams. Text that is no number converts to 0 and fails the range test. The
    // early returns all come before addToList, so a skipped association never opens the list with
    // a header and nothing under it.
    const bool person = e.TypeText == u"INDI";
    const qint32 associate = e.EventText.toString().toInt();
    if (person) {
        // An associate the model does not hold cannot be named.
        if (associate <= 0 || associate > model_.ReportIndis.count())
            return;
        if (options_.ExcludeUnreportedAssociates == 1 &&
            (!IsInReport(ctx_, associate) || ctx_.membership().SuppressPerson(associate)))
            return;
        // EventDetailFamily lists these shared associates under the same CombineAssociates
        // setting. The two conditions have to stay in step, or an associate is told twice or not
        // at all.
        if (options_.CombineAssociates == 1 && commonAssociate())
            return;
    } else if (associate <= 0 || associate > model_.ReportFams.count()) {
        return;
    }
    sentence_ = phrase(Phrase::ASSOCIATION_WITH) + u' ';
    if (person)
        sentence_ += FullName(ctx_, false, associate) +
                     CrossRef(ctx_, model_.ReportIndis[associate].EntryNumber);
    else
        sentence_ += DescribeFamily(ctx_, associate);
    if (!e.Cause.isEmpty())
        sentence_ += QStringLiteral(" (") + e.Cause.toString() + u')';
    addToList(true);
}

void EventWriter::religiousEvent()
{
    // Leaving here keeps the list closed when the event did not take place.
    if (!occurred())
        return;
    const ReportEvent& e = ev();
    sentence_ = phrase(Phrase::EVENT_CUSTOM);
    QString word =
        EventCodeDesc(98, e.ExtraTag.view(), options_.BasmAsBatMitzvah == 1, ctx_.phrases());
    if (word.isEmpty())
        word = phrase(Phrase::EVENT_UNKNOWN);
    // The recorded type is added in parentheses when the event's tag is a standard one; for other
    // tags the word stands alone.
    if (IsStandardEventTag(e.EventTag.view()) && !e.TypeText.isEmpty())
        word += QStringLiteral(" (") + e.TypeText.toString() + u')';
    ReplaceEvery(sentence_, QStringLiteral("<customevent>"), word);
    customDateAndPlace();
    addToList(false);
}

void EventWriter::attribute()
{
    const QString description = ev().EventText.toString();
    // EventText comes in two shapes: a plain description, or a tag, ListSep and a value. The
    // tagged shape is listed even when the event is not flagged as having happened; the plain one
    // needs that flag.
    const qsizetype p = description.indexOf(ListSep);
    if (!occurred() && p < 0)
        return;
    sentence_ = phrase(Phrase::EVENT_CUSTOM);
    if (p < 0) {
        ReplaceEvery(sentence_, QStringLiteral("<customevent>"),
                     description.isEmpty() ? phrase(Phrase::EVENT_UNKNOWN) : description);
    } else {
        // With "NATI", ListSep and "Swedish", tag becomes "NATI" and value "Swedish". The text as
        // recorded is kept beside value, which the next steps may translate or spell out.
        const QString tag = description.left(p);
        const QString recorded = description.mid(p + 1);
        QString value = recorded;
        if (tag == u"DSCR" && value.contains(OpenBracketMark))
            value = TranslateBNQDescParts(value, ctx_);
        if (IsInteger(value)) {
            value = TextInteger(value.toInt(), ctx_.phrases());
            // The counts recorded (children, marriages) are of masculine nouns.
            ReplaceEvery(value, QString(GenderOpen + QStringLiteral("dois/duas}")),
                         QStringLiteral("dois"));
        }
        // An attribute recorded without a value is named alone.
        const QString valuePart = value.isEmpty()
                                      ? QString()
                                      : ctx_.phrases().separator(LangSeparator::ColonSpace) + value;
        // Tags with a fixed word that is followed by the value. The tags needing another form are
        // handled in the branches below, before this table is consulted.
        const struct {
            const char16_t* tag;
            Phrase::Tag word;
        } words[] = {{u"CAST", Phrase::ATTR_CAST},    {u"DSCR", Phrase::ATTR_DSCR},
                     {u"IDNO", Phrase::ATTR_IDNO},    {u"NATI", Phrase::ATTR_NATI},
                     {u"PROP", Phrase::ATTR_PROP},    {u"RELI", Phrase::ATTR_RELI},
                     {u"SSN", Phrase::ATTR_SSN},      {u"TITL", Phrase::ATTR_TITL},
                     {u"WILL", Phrase::EVENT_WILL},   {u"PROB", Phrase::EVENT_PROBATE},
                     {u"NMR", Phrase::ATTR_MARRIAGES}};
        QString item;
        if (tag == u"BIRT") {
            // The value is left out for births and deaths given as attributes; the item is the
            // event's name with a question mark.
            item = phrase(Phrase::EVENT_BIRTH) + QStringLiteral("(?)");
        } else if (tag == u"DEAT") {
            item = phrase(Phrase::EVENT_DEATH) + QStringLiteral("(?)");
        } else if (tag == u"NCHI") {
            item = ChildCountLabel(ctx_.phrases()) + valuePart;
        } else if (tag == u"EVEN") {
            item = phrase(Phrase::EVENT_UNKNOWN);
            // This branch uses the text as recorded, so a number keeps its digits. The text "
            // (EVEN)" merely repeats the tag and counts as no value.
            if (recorded != u" (EVEN)" && !recorded.isEmpty())
                item += ctx_.phrases().separator(LangSeparator::ColonSpace) + recorded;
        } else {
            // The general word is set first and a match in the table replaces it, so a tag missing
            // from the table still shows its value.
            item = phrase(Phrase::EVENT_UNKNOWN) + valuePart;
            for (const auto& w : words)
                if (tag == QStringView(w.tag))
                    item = phrase(w.word) + valuePart;
        }
        ReplaceEvery(sentence_, QStringLiteral("<customevent>"), item);
        // A value may carry its own tag, as in "Swedish (NATI)"; this leaves "Swedish". It has to
        // follow the replacement above, which brings the value into the sentence.
        RemoveEvery(sentence_, QString(QStringLiteral(" (") + tag + u')'));
    }
    customDateAndPlace();
    addToList(false);
}

// Fills what is left of the template in sentence_, so the caller must already have put the event's
// word in place of "<customevent>".
void EventWriter::customDateAndPlace()
{
    QString date = dateAge();
    const QString place = ContainsText(sentence_, u"<place>") ? placePhrase() : QString();
    // An age set off after its date closes with a comma before the place, as in the narrative:
    // "den 31 december 1997, 32 år gammal, i Uppsala".
    if (!place.isEmpty() && date != datePhrase() && ContainsText(sentence_, u"<date><place>"))
        date += u',';
    if (date.isEmpty()) {
        // The placeholder goes together with its comma first: "<date>, <place>" becomes "<place>".
        // In the reverse order the comma would be left standing.
        RemoveEvery(sentence_, QStringLiteral("<date>, "));
        RemoveEvery(sentence_, QStringLiteral("<date>"));
    } else {
        ReplaceEvery(sentence_, QStringLiteral("<date>"), date);
    }
    // The place goes in after this step, so the step works on the template and never on the
    // recorded place text.
    norwegianStep(sentence_);
    if (ContainsText(sentence_, u"<place>"))
        ReplaceEvery(sentence_, QStringLiteral("<place>"), place);
}

// Appends the finished sentence_ to text_. The first call writes the header and sets listOpen_;
// later calls write a separator, so items A and B read as header, A, separator, B.
void EventWriter::addToList(bool isAssociation)
{
    const bool bullets = options_.EventsAsBullets == 1;
    const bool html = ctx_.output().OutputToHTML;
    const QString sep = SentenceSeparator.toString();
    auto nextItem = [&] {
        TrimTrailingSpaces(text_);
        text_ += bullets ? (html ? LineBreak + QStringLiteral("- ") : sep)
                         : ctx_.phrases().separator(LangSeparator::SemicolonSpace);
    };
    if (listOpen_) {
        nextItem();
        text_ += sentence_;
        return;
    }
    // An association in bullet mode drops the closing separator here, before the header is built.
    // Other items do their trimming further down, where a paragraph break may have to go as well.
    if (isAssociation && bullets && text_.endsWith(sep))
        text_.chop(sep.size());
    QString header;
    if (bullets) {
        header = LineBreak + phrase(Phrase::ALSO_RECORDED_FOR) +
                 ctx_.phrases().separator(LangSeparator::Colon);
    } else {
        header = QStringLiteral("  ") + LineBreak + BulletMarker + IndentMark.toString() +
                 phrase(Phrase::ALSO_RECORDED_FOR) + QStringLiteral(".  ");
        if (options_.EventParagraphs == 1)
            header += LineBreak + IndentMark.toString();
        // The header starts a new paragraph, so the count of sentences in the old one no longer
        // applies.
        paragraphCount_ = 0;
    }
    // The name follows the phrase's preposition: "Zu Herrn von_Merenberg ist außerdem ...".
    ReplaceEvery(header, QStringLiteral("<name>"),
                 NameAfterPreposition(ctx_.phrases(), FirstName(ctx_, person_, false)));
    header = ctx_.phrases().CheckCatalanOf(header); // "D'Alexander consta a més
    if (!isAssociation) {
        // A final indent mark is taken as the tail of a paragraph break, and the whole break is
        // cut. The separator test follows it, so that a separator standing before the break is
        // removed too.
        if (bullets && text_.size() > 3 && text_.endsWith(IndentMark))
            text_.chop(ParagraphBreak.size());
        if (text_.endsWith(sep))
            text_.chop(sep.size());
    }
    text_ += header;
    // The header supplies no bullet for the first item; later items get theirs from nextItem.
    if (bullets) {
        TrimTrailingSpaces(text_);
        text_ += html ? LineBreak + QStringLiteral("- ") : sep;
    }
    listOpen_ = true;
    text_ += sentence_;
}

void EventWriter::listEmptyResidences()
{
    for (qint32 e : emptyResidences_) {
        // The shared steps read the current event through ev(), so event_ has to be set before any
        // of them is called.
        event_ = e;
        sentence_ = placePhrase(0, ContactDetailsOnly);
        TrimLeadingSpaces(sentence_);
        // A residence with neither contact details nor anything else adds no empty item.
        if (sentence_.isEmpty())
            continue;
        addToList(false);
    }
    for (qint32 e : placelessResidences_) {
        event_ = e;
        QString word = phrase(Phrase::EVENT_RESIDENCE);
        // A type of a single character is not worth showing and is left out.
        if (ev().TypeText.size() > 1)
            word += QStringLiteral(" (") + ev().TypeText.toString() + u')';
        sentence_ = phrase(Phrase::EVENT_CUSTOM);
        ReplaceEvery(sentence_, QStringLiteral("<customevent>"), word);
        customDateAndPlace();
        addToList(false);
    }
    // The walk no longer stands on a residence once both lists are done.
    event_ = 0;
}

} // namespace rw
