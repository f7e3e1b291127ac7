// ReportMarks: the in-band control characters of report text.
//
// Report text is built as plain text with these characters standing in for what the page
// layer and the output back ends do later: links, cross-references, brackets still to be
// written, bullets, indents and full stops that may merge with a sentence's own. Names,
// places and notes that came from outside stay data; only the back ends turn the marks
// into mark-up (HTML tags, PDF links, .docx runs), escaping the data as they do. Data can never
// hold a mark: the GEDCOM reader and the project loader take C0 controls but tab, line feed and
// carriage return out of the user's text.
//
// Only the report libraries and the output back ends read these marks; the separators of lists
// kept inside one field, which the store shares, are core/FieldSeparators.h.
//
// Several sentence marks have more than one meaning: the meaning depends on the text they sit
// in (a reference list, a sentence, a place text). The constants are named for each use so the
// code says which one it means; constants of one value are the same character. The marks of
// links and cross-references are the exception: each has a character of its own.
#pragma once

#include "core/FieldSeparators.h"

#include <QChar>
#include <QStringView>

#include <iterator>

namespace rw {

// Lists being built in report text.
inline constexpr QChar LabelMarker{0x0E}; // stands before an event label while a list is built
inline constexpr QChar NulMarker{0x00};   // joins the parts of a citation inside a note reference

// Sentences.
inline constexpr QChar BulletMarker{
    0x00}; // a bulleted list item; also a name whose possessive is formed
inline constexpr QChar SentenceMark{0x01};       // doubled: separates sentences and list items
inline constexpr QChar OpenBracketMark{0x02};    // doubled: an opening bracket still to be written
inline constexpr QChar CloseBracketMark{0x03};   // doubled: a closing bracket still to be written
inline constexpr QChar AgencyQualifierSep{0x02}; // single: qualifier, this mark, agency
inline constexpr QChar DescPartMark{0x02};   // with three letters: a coded part of a description
inline constexpr QChar VowelNameMark{0x00};  // in French: the name after it opens with a vowel
inline constexpr QChar PossessiveMark{0x08}; // after a word that takes a possessive ending
inline constexpr QChar UncertainEventMark{0x07}; // after an index row's event word: uncertain
inline constexpr QChar LiteralEventMark{
    0x08}; // before an index row's event word in the report language
inline constexpr QChar NameStopMark{
    0x10}; // a full stop ending a name, place or era inside a sentence
inline constexpr QChar NoBreakSpace{0xA0};
// Before a title that stands for a person's unknown given names ("Sig. Hill", "Sig.ra Hill"),
// one mark for a man's title and one for a woman's: running text gives the title the article or
// case of its gender, every other text drops the mark (TitleArticles.h). A person of unknown sex
// is named by a title of neither ("Sig./Sig.ra"), which stands unmarked.
inline constexpr QChar TitleNameMark{0x16};
inline constexpr QChar WomansTitleMark{0x17};

// Links and cross-references, turned into jumps, raised numbers or brackets by the back end.
// Each of these characters means its one mark in every report text: no sentence mark, list
// separator or other mark shares it (checked below), so a back end that meets one knows what it
// opens or closes whatever text it sits in.
inline constexpr QChar CrossRefOpen{0x11}; // CrossRefOpen, report number, CrossRefClose
inline constexpr QChar CrossRefClose{0x04};
inline constexpr QChar LinkStartMark{0x06}; // LinkStartMark, kind letter, target, LinkTextMark,
inline constexpr QChar LinkTextMark{0x0B};  // visible text, LinkEndMark
inline constexpr QChar LinkEndMark{0x0C};
inline constexpr QChar EmbedLinkOpen{0x12}; // EmbedLinkOpen, kind letter, number, EmbedLinkClose
inline constexpr QChar EmbedLinkClose{0x13};

// The date block that the report model puts before a citation's text and the citation text
// takes out again: CitationDateMark, the date code, CitationDateSep, the other calendar's text,
// CitationDateSep, the recorded date, CitationDateMark.
inline constexpr QChar CitationDateMark{0x14};
inline constexpr QChar CitationDateSep{0x15};

// Layout.
inline constexpr QStringView IndentMark{u"\x07\x07\x07"}; // a paragraph indent

// Pairs of sentence marks as they stand in sentence texts.
inline constexpr QStringView SentenceSeparator{u"\x01\x01"}; // between two sentences or items
inline constexpr QStringView OpenBracketPair{u"\x02\x02"};   // an opening bracket to be written
inline constexpr QStringView CloseBracketPair{u"\x03\x03"};  // a closing bracket to be written
inline constexpr QStringView ParagraphBreak{u"\r\n\x07\x07\x07"}; // line break and indent

// The marks of links and cross-references share their characters with no other mark, nor with
// the tab and the line breaks that text may hold.
static_assert([] {
    constexpr QChar links[] = {CrossRefOpen, CrossRefClose, LinkStartMark, LinkTextMark,
                               LinkEndMark,  EmbedLinkOpen, EmbedLinkClose};
    constexpr QChar others[] = {
        ListSep,         EntrySep,           SubListSep,         ContactSep,      PlaceCoordsSep,
        AddressPlaceSep, LabelMarker,        NulMarker,          BulletMarker,    SentenceMark,
        OpenBracketMark, CloseBracketMark,   AgencyQualifierSep, DescPartMark,    VowelNameMark,
        PossessiveMark,  UncertainEventMark, LiteralEventMark,   NameStopMark,    NoBreakSpace,
        TitleNameMark,   WomansTitleMark,    CitationDateMark,   CitationDateSep, IndentMark[0],
        QChar(u'\t'),    QChar(u'\n'),       QChar(u'\r')};
    for (qsizetype i = 0; i < qsizetype(std::size(links)); ++i) {
        for (qsizetype j = i + 1; j < qsizetype(std::size(links)); ++j)
            if (links[i] == links[j])
                return false;
        for (const QChar other : others)
            if (links[i] == other)
                return false;
    }
    return true;
}());

} // namespace rw
