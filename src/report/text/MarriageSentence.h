// The marriage sentence of a person's narrative: the spouses' names with cross-references, an
// engagement, the marriage with its date, place, type and the spouses' ages, the not-married
// and partnership forms, and the end of the marriage by divorce or annulment.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class SentenceContext;

// What MarriageOf told, for the narrative writer's next sentences.
struct MarriageSentence {
    // The sentence; it may begin with NoFamilyTreeMark: the narrative writer then adds no
    // family-tree reference and removes the mark before printing.
    QString text;
    bool engagementMentioned = false;
    bool marriageMentioned = false; // a marriage, not-married or partnership form
    bool partnersMentioned = false; // the couple was told as partners
    bool divorceMentioned = false;
    bool annulmentMentioned = false;
};

inline constexpr char16_t NoFamilyTreeMark[] = u"*NOFAM*";

// The marriage sentence of family (a ReportFams row) in the narrative of person. callerRoot and
// callerGeneration are the person's own ReachedFromRoot and Generation as the caller has them;
// anchor is the person whose report number bounds the cross-references of the person's own
// name. Empty text for a family with neither spouse. Sets context.sentence.AgencyWord to
// GENERAL_BY and pauses the name links (context.names) where the person's own name is given.
MarriageSentence MarriageOf(SentenceContext& context, qint32 person, qint32 family,
                            qint32 callerRoot, qint32 callerGeneration, qint32 anchor);

} // namespace rw
