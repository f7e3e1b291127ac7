// The text work that the event, birth, family-event and marriage sentences share once their
// phrase templates are filled: the deferred brackets written out, template placeholders that
// nothing filled taken away, the end of the last sentence opened for a sentence that continues
// it, runs of spaces reduced, and the finishing pass over a person's whole event text.
//
// Sentence texts carry the marks of core/ReportMarks.h: SentenceSeparator between sentences,
// ParagraphBreak where a paragraph begins, BulletMarker before a list item, OpenBracketPair and
// CloseBracketPair around an agency qualifier.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace rw {

// OpenBracketPair becomes "(", CloseBracketPair ")"; a closing pair followed by " (" becomes
// ": ", so that the qualifier and a type remark after it share one pair of brackets.
void ResolveDeferredBrackets(QString& text);

// Every placeholder of the report phrases ("<date>", "<place>", "<heshe>", ...) that is still in
// the text is taken out with the blank before it; the punctuation it leaves is the clean-up's. The
// phrase templates mark with placeholders what the sentence puts in; a template whose placeholder
// had nothing to fill (or one the language file adds beyond the expected ones) must not leave it in
// the report. Names and places are put in after their template is filled, so this runs over
// the template parts only when called before data is added; called on a finished text it also
// takes a data text that happens to spell a placeholder.
void SweepPlaceholders(QString& text);
// True when the text holds one of those placeholders.
bool HasPlaceholder(QStringView text);

// The punctuation that empty parts leave, mended in a fixed order: ": .", ",.", ", ." become ".",
// ",," and " ," become ",", and ": ;", ".;", ",;", ", ;" the language's semicolon; a comma
// before a no-break space and a semicolon goes.
void MendEmptyPartPunctuation(QString& text, QStringView semicolon);

// How the last sentence of a text ended, as OpenLastSentence found it.
enum class SentenceEnd { Plain, Separator, ParagraphBreak };

// Makes the last sentence of text open again for a clause that continues it: trailing blanks,
// then a trailing SentenceSeparator or ParagraphBreak, then a final full stop are removed, each
// only when present. Answers which break it removed.
SentenceEnd OpenLastSentence(QString& text);

// Every run of blanks becomes one blank, except that a full stop keeps the two blanks after it.
void CollapseSpacesKeepingStops(QString& text);

// Two full stops in a row become one, wherever they stand: a recorded value that ends with its
// own ("Col.", "Countess of S.") and the sentence's. Three or more (an ellipsis) stay.
void MergeDoubledStops(QString& text);

// Removes the blanks at the end of text.
void TrimTrailingSpaces(QString& text);
// Removes the blanks at the start of text.
void TrimLeadingSpaces(QString& text);

// What the finishing pass of a person's event text needs to know of the report run.
struct EventTextEnd {
    bool listOpen = false;   // the supplementary list was opened
    bool bullets = false;    // BUEV 1: events as bullet items
    bool paragraphs = false; // PARE not 0: events structured as paragraphs
    bool html = false;       // the report goes to HTML
    QString language;        // the report language's English name
    QString semicolon;       // the language's semicolon separator
    QString heSheLower;      // the person's pronoun in small letters, for "<heshe?>"
    QString sex;             // the person's sex letter, for the gender alternatives
    // The gender alternatives resolved for the person (GenderStringFor).
    std::function<QString(QStringView text, QStringView sex)> genderString;
};

// The person's event text finished: the list closed, punctuation left behind by empty parts
// removed, paragraph breaks, separators and bullets given their final form, the capitals and
// word order of the languages that need them, gender forms resolved. The result begins with two
// blanks, or is empty when the text is.
QString FinishEventText(QString text, const EventTextEnd& end);

// The tag is one of the standard GEDCOM event tags after which a custom or religious event
// item shows its TYPE text ("Confirmation (Catholic)"); the LDS sealings are not among them.
bool IsStandardEventTag(QStringView tag);

// The clean-up after each event: leading blanks removed and deferred brackets written out.
void EventTail(QString& text);

} // namespace rw
