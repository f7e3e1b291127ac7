// The texts of citations and note references:
//
//   CreateSourceString   the description of one source: title, author, publication facts,
//                        repository and address, the source's text;
//   SourceItemDesc       the citations of one item, each either the source's description given
//                        in full or a reference to its entry in the Sources section, with page,
//                        quality, the citation's text and references to its notes;
//   CreateNoteString     a note's text as printed;
//   ReportableNoteText   whether a note has text the options let the report show;
//   NoteItemDesc         the note references of one item, each the note in full with the
//                        citations of its reference, or a reference to its Notes entry;
//   QualDesc             the wording of a citation's quality (QUAY).
//
// The item-description routines return one entry per reference, each led by EntrySep. Given a
// label (an event name in parentheses), each entry carries it after LabelMarker, so that the
// list builders can merge entries that differ only in their labels (RationalizeRefs).
//
// In the numbering pass they only place and number what they cite and append the citing item's
// key to its referrer list: that pass prints nothing, so they build no text and return none. Texts
// of sources and notes are data: references to a section entry are in-band links (LinkMarks.h) when
// the output has links, plain text otherwise; no mark-up is written here.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace rw {

struct CitationContext;

// The in-band link kinds of citations: a Sources entry, a Notes entry, a picture plate of the
// Media or Photographs pages, of the Places of rest pages, of the Documents pages.
inline constexpr QChar SourceLinkKind{u'S'};
inline constexpr QChar NoteLinkKind{u'N'};
inline constexpr QChar MediaLinkKind{u'M'};
inline constexpr QChar RestingPlaceLinkKind{u'B'};
inline constexpr QChar DocumentLinkKind{u'D'};

// text as a link to the entry number of kind, when the output has links; text alone otherwise.
QString ReferenceLink(const CitationContext& context, QChar kind, qint32 number,
                      const QString& text);

QString CreateSourceString(const CitationContext& context, qint32 source);

// referrer: the citing item's key (a person's row in digits, or "F", "N", "S", "M", "P", "B",
// "D" and a number). A citation that names no source of the data is left out, with one line in
// the run's processing report.
QString SourceItemDesc(CitationContext& context, const QString& referrer, QStringView list,
                       const QString& label);

QString CreateNoteString(const CitationContext& context, qint32 note);
// A note text with its emphasis tags (<b>, <i>, <u>, <sup>) turned into style tokens when the
// report interprets them (option "NOFO", or notes of the run seen holding them); else as given.
QString NoteEmphasis(const CitationContext& context, const QString& text);
bool ReportableNoteText(const CitationContext& context, QStringView text);
// A note listed in the Notes section is cited as "Note 12", which names itself: a reference of
// that form, also inside its link, wants no "Note:" label before it.
bool NamesItsNote(QStringView item, const QString& notePhrase);
QString NoteItemDesc(CitationContext& context, const QString& owner, QStringView list,
                     const QString& label);

// A note text with its private and sensitive spans ("<priv>...</priv>", "<sens>...</sens>")
// resolved by the page layout's ProcessPrivSens (report/layout/PrivateText.h) under the run's
// options: kept without the tags when the options include that kind of text, else removed.
QString ProcessPrivSens(const CitationContext& context, const QString& text);

QString QualDesc(const CitationContext& context, const QString& value);

} // namespace rw
