// NarrativePage: the paragraph and page calls through which the narrative writes: a wrapped
// paragraph, a centred line, the room left on the page and a new page.
//
// Until the page layout library gives the narrative its running text, this is a minimal
// stand-in over the page primitives: a paragraph goes out as one line at its indent (on the
// text file the indent is written as blanks, one per unit of the text target), a centred line
// as a line, and a page is never short of room. The calls keep the names and arguments that
// page layout gives them, so that pointing them there changes no caller.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class AttPrimitives;

class NarrativePage {
public:
    explicit NarrativePage(AttPrimitives& att);
    virtual ~NarrativePage() = default;

    AttPrimitives& att() { return att_; }

    // A paragraph of running text between the left margin plus leftIndent and the right
    // margin plus rightIndent; its first line moved by firstLineOffset.
    virtual void PrintWrap(float firstLineOffset, float leftIndent, const QString& text,
                           float rightIndent);
    // One centred line; the second form turns cross-reference marks into links or numbers.
    virtual void PrintCentre(const QString& text);
    virtual void PrintCentreWithRef(const QString& text);
    // An empty line.
    virtual void PrintEmptyLine();
    // Text lines still free on the page; 999 where pages have no end.
    virtual qint32 LinesLeftOnPage();
    virtual void DoNewpage();
    // The entry number, right-aligned against edge, on the line of the paragraph that follows.
    virtual void PrintEntryNumber(const QString& number, float edge);

    // The indent unit of narrative text: the width of "9999. " in the report font; on a
    // target that measures every text as 0, six units of one character.
    float EntryIndent();

private:
    bool unbounded();

    AttPrimitives& att_;
    QString pendingNumber_;
    float numberEdge_ = 0;
};

} // namespace rw
