// NarrativePage: the paragraph and page calls through which the narrative writes, over page
// layout (PageLayout): wrapped paragraphs, centred lines, the room left on the page and page
// breaks, and the two things only the narrative needs besides: the entry number set against
// the indent before its paragraph, and the indent unit of narrative text.
#pragma once

#include "output/KeptWidth.h"
#include "report/layout/PageLayout.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace rw {

class AttPrimitives;

// A paragraph of an entry formed ahead of writing, by the text it was formed from; a bulleted
// one was formed from that text with the bullet typed before it (BulletedReference).
struct FormedText {
    QString text;
    FormedParagraph paragraph;
    bool bulleted = false;
};

// A reference of a list with the bullet typed before it, where the target draws none.
inline QString BulletedReference(const QString& item)
{
    return QStringLiteral("\u2022 ") + item;
}

class NarrativePage {
public:
    explicit NarrativePage(PageLayout& layout);

    AttPrimitives& att();
    PageLayout& layout() { return layout_; }

    // A paragraph; one formed ahead from the same text, with the style tokens as they are now,
    // is written as formed.
    void PrintWrap(float firstLineOffset, float leftIndent, const QString& text, float rightIndent);
    // The paragraph of BulletedReference(item), taken as formed where it was formed ahead, so
    // that the bulleted text is not made again.
    void PrintBulleted(float firstLineOffset, float leftIndent, const QString& item,
                       float rightIndent);
    // The paragraphs formed ahead for the entry being written; null: none.
    void setFormed(const std::vector<FormedText>* formed)
    {
        formed_ = formed;
        nextFormed_ = 0;
    }
    void PrintCentre(const QString& text);
    void PrintCentreWithRef(const QString& text);
    void PrintEmptyLine();
    qint32 LinesLeftOnPage();
    void DoNewpage();
    // The entry number and ". " right-aligned against edge (from the left margin) on the line
    // where the entry's paragraph then starts; on a PDF with links also the destination "I."
    // and the number, where the links to the person jump.
    void PrintEntryNumber(qint32 number, float edge);
    // The numbered entries end here: what follows stands apart from them (on Word, after the
    // table whose rows they are).
    void EndEntries();

    // The indent unit of narrative text: the width of "9999. " in the report font (0 on the
    // targets that measure every text as 0).
    float EntryIndent();

private:
    // The paragraph formed ahead from text (bulleted or not), with the style tokens as they are
    // now; null: none. The search starts after the last one found: the paragraphs were formed
    // nearly in the order they are written, and each one looked at is memory another thread
    // wrote, read here for the first time.
    const FormedParagraph* formedOf(const QString& text, bool bulleted);

    PageLayout& layout_;
    KeptWidth entryIndent_{QStringLiteral("9999. ")}; // asked for before nearly every paragraph
    const std::vector<FormedText>* formed_ = nullptr;
    size_t nextFormed_ = 0; // where formedOf looks first
};

} // namespace rw
