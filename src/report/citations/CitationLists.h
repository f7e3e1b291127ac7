// The reference lists of a report: the notes and citations that the narrative prints after a
// person or a family, those of a picture, the citations of a note and the notes of a source,
// and the references to picture plates.
//
// A finished list is its entries joined by EntrySep (no leading separator, no LabelMarker), or
// the empty text. Person and family lists start with the item's own references, then those of
// its events, each labelled with the event's word in parentheses (and its date where two
// events would read alike); entries that differ only in their labels are merged, so a source
// cited alike for a birth and a death is listed once with "(Birth; Death)".
//
// The builders run in both passes of the citation walk (CitationWalk.h); in the numbering pass
// the order in which they meet references gives the numbers, and they return the empty text.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <vector>

namespace rw {

struct CitationContext;
class SentenceContext;

// The person's or family's details are withheld from the report.
bool ExcludePersonDetail(const SentenceContext& context, qint32 person);
bool ExcludeFamilyDetail(const SentenceContext& context, qint32 family);

QString PersonSourceRefStr(CitationContext& context, qint32 person);
QString PersonNoteRefStr(CitationContext& context, qint32 person);
QString FamilySourceRefStr(CitationContext& context, qint32 family);
QString FamilyNoteRefStr(CitationContext& context, qint32 family);
// A media item's lists, keyed by its first picture's plate; empty without a plate number.
QString MediaSourceRefStr(CitationContext& context, qint32 media);
QString MediaNoteRefStr(CitationContext& context, qint32 media);
// The citations attached to a note; the notes attached to a source.
QString NoteSourceRefStr(CitationContext& context, qint32 note);
QString SourceNoteRefStr(CitationContext& context, qint32 source);

// A list a builder met while its lists were only noted (CitationContext::notedLists): its
// owner's key, the list and its label, as the builder would have described them.
struct NotedList {
    bool sources = false; // else notes
    QString owner;
    QStringView list;
    QString label;
};
// Describes the noted list as its builder would have: in the numbering pass, numbers, places
// and records who cites what.
void DescribeNoted(CitationContext& context, const NotedList& noted);

// Merges the labelled entries of a list that differ only in their label text ("(Birth)" and
// "(Death)" become "(Birth; Death)") and drops exact repeats of labelled entries; unlabelled
// entries pass unchanged. The result keeps the leading EntrySep.
QString RationalizeRefs(const QString& list, const QString& semicolonSep);

// Plate references by kind (1 photographs, 2 places of rest, 3 documents) of an EntrySep-led
// list of kind digit and plate number; index 0 counts kind 0.
std::array<qint32, 4> CountRefs(const QString& plateRefs);

// The section word and the plate numbers of one kind: "Photographs 3-5, 8 and 12"; a single
// plate takes the singular word of the standard sections.
QString PicRefs(const CitationContext& context, const QString& sectionWord, qint32 kind,
                const QString& plateRefs);

// What a picture sentence says of the owner of the pictures and which plates it lists.
struct PictureRefsWording {
    QString oneWord;    // the subject word of a single reference: "Image", "This image" ...
    QString othersWord; // before the plural word of several references ("other "), or empty
    QString owner;      // what the pictures relate to: "this source", a name, the partners
    std::vector<qint32> kinds{1, 3}; // the plate kinds listed, in this order
    // The English "relating to ... is shown as" form only where the whole sentence holds no
    // semicolon (otherwise where all its references are of one kind).
    bool plainOnlyWithoutSemicolon = true;
};

// The sentence that tells where an owner's pictures are shown, from its plate references:
// "Two images relate to John Smith.  See: Photographs 3 and 4; Document 1." (the colon and
// semicolons as the language spaces them: "Voir : Photographies 3 et 4 ; Document 1."); in English
// one kind reads "Images relating to John Smith are shown as Photographs 3 and 4.". Empty when the
// owner has no reference of the listed kinds.
QString PictureRefsSentence(const CitationContext& context, const QString& plateRefs,
                            const PictureRefsWording& wording);

} // namespace rw
