// MadeOutput: output made on another thread, in pieces of a target's own kind, and added to that
// target later in the order it was made. A section of a report that reads nothing the sections
// before it change can so be made while they are written, and take its place in the document
// when its turn comes.
//
// A maker is a target like the one it makes pieces for; what it writes goes to its sink in
// pieces as it writes, on its own thread. The target that takes the pieces adds them as if it
// had written their text itself, and can take back what it added when the maker turns out to
// have failed part way.
#pragma once

#include "platform/UnnamedFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace rw {

class OutputTarget;
class PageTarget;

// What a target of its own kind needs beside a piece's bytes to add it (the Word document's
// drawings and the numbers it gives out where the piece is added): that target's type.
class MadeExtra {
public:
    virtual ~MadeExtra() = default;
    // About the bytes it holds in memory while its piece waits to be added.
    virtual size_t heldBytes() const { return 0; }
};

// A piece of output: on a target of pages, a piece of the named page.
struct MadePiece {
    QString name; // the page it belongs to (empty on a target of one document)
    QByteArray bytes;
    bool first = false; // the page begins with it
    bool last = false;  // the page ends with it
    // Or a whole page that the maker wrote itself, into an unnamed file of the target's folder
    // (bytes empty, first and last set): the target puts the file in place under the name.
    std::shared_ptr<UnnamedFile> file;
    std::shared_ptr<MadeExtra> extra{};
};
using PieceSink = std::function<void(MadePiece piece)>;

// A target of one document that takes output made beside it.
class TakesMadePieces {
public:
    virtual ~TakesMadePieces() = default;
    // A target of this one's kind whose output goes to sink in pieces, on the thread that
    // writes it. Its endDoc(true) sends what it holds back as the last piece.
    virtual std::unique_ptr<OutputTarget> pieceMaker(PieceSink sink) const = 0;
    // What the target holds that the next text continues (a line begun and not ended): output
    // made beside is taken only where the target holds what the maker began with.
    virtual qint64 heldLength() const = 0;
    // A mark of the output so far, to take back to with takeBackTo.
    virtual qint64 madeMark() const = 0;
    // Adds the next piece of a maker's output, in the order it was sent.
    virtual void addMadePiece(MadePiece piece) = 0;
    // After its last piece: the target goes on from where the maker ended (its line begun).
    virtual void continueFrom(const OutputTarget& maker) = 0;
    // Takes out what was added since mark.
    virtual void takeBackTo(qint64 mark) = 0;
};

// A target of pages that takes pages laid out beside it. A page maker measures as the target
// does and keeps what it is asked to draw, pages and all; the target draws that later, in
// order, as if the layout had asked it itself, so that the document is the one laid out on it.
// What a maker cannot keep (a picture: the target reads each one once, in order) fails it.
class TakesMadePages {
public:
    virtual ~TakesMadePages() = default;
    // A maker of this target's kind, to lay pages out on another thread; its page count is the
    // layer's as for any page target.
    virtual std::unique_ptr<PageTarget> pageMaker() const = 0;
    // Marks the place the maker's output has come to, for drawMadePages to call back at.
    virtual void markMade(PageTarget& maker, qsizetype mark) const = 0;
    // Forgets what the maker kept so far.
    virtual void forgetMade(PageTarget& maker) const = 0;
    // The maker goes on on another thread than the one that used it so far, which lets go here
    // of what the maker made to measure with (a font of Qt's belongs to the thread that made it,
    // and two threads must not use one at once); the other thread makes it again as it needs
    // it, in the font selected last.
    virtual void handOverMaker(PageTarget& /*maker*/) const {}
    // Whether the maker kept all it was asked to draw (see the target's kind for what it
    // cannot keep).
    virtual bool keptAll(const PageTarget& maker) const = 0;
    // Holds at most about bytes of what maker keeps in memory; past them it goes aside on disk,
    // in folder, until it is drawn.
    virtual void holdAtMost(PageTarget& /*maker*/, qint64 /*bytes*/,
                            const QString& /*folder*/) const
    {
    }
    // Draws what maker kept, in order, calling at(mark) at each of its marks.
    virtual void drawMadePages(PageTarget& maker,
                               const std::function<void(qsizetype mark)>& at) = 0;
};

} // namespace rw
