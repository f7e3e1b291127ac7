// The event sentences of one person: every event and attribute of the person, after the birth
// sentence, as running text in the report language. Christenings, occupations, residences,
// deaths and burials and the other recorded events become sentences, three to a paragraph;
// associations, attributes, custom and religious events and residences known only by their
// contact details become the items of a supplementary list after them ("The following is also
// recorded for John: ...").
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// The event text of person (a ReportIndis row): empty when the person's details are excluded,
// when the person has no events, or when none of them makes a sentence; otherwise the finished
// sentences, beginning with two blanks. The text carries the in-band marks of the sentences
// (bullets, indents, cross-references, links, the full stop that ends a name or place), which
// the page layer resolves. While it runs, context.sentence.EventSentenceActive is set.
QString EventDetail(SentenceContext& context, qint32 person);

} // namespace rw
