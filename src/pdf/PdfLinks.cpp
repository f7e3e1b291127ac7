// Links, named destinations and the outline.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace rw::pdf {

void QuirePDF::resetLinks()
{
    dests_.clear();
    refNames_.clear();
    outline_.clear();
    // The outline is empty at this point, so this entry gets level 0. It is the document's own
    // entry, under which all later bookmarks hang.
    AddBookmark(infoTitle_, 0, 0, 0, 0);
}

void QuirePDF::setDocumentCaption(const QString& title)
{
    // The document's entry was made with the title known at reset; this lets a title set later
    // still reach the outline.
    if (!outline_.empty())
        outline_.front().title = title;
}

QByteArray QuirePDF::ViewText(int code, double left, double top, double width, double height,
                              double zoom) const
{
    // left and top come in PDF points, already turned to count from the foot of the page, while
    // width and height are still in user units and are scaled here.
    switch (code) {
    case 0:
        return "/FitB";
    case 1:
        return "/FitV " + FmtNum(left);
    case 2:
        return "/FitH " + FmtNum(top);
    case 3:
        return "/FitR " + FmtNum(left) + " " + FmtNum(top) + " " + FmtNum(left + width * scale_) +
               " " + FmtNum(top - height * scale_);
    case 4:
        // zoom is a percentage, so 150 is written as 1.5. A zoom of 0 tells the reader to keep its
        // present one.
        return "/XYZ " + FmtNum(left) + " " + FmtNum(top) + " " + FmtNum(zoom / 100);
    default:
        // An unknown code gives an empty view, which WriteOutlines takes as a bookmark without a
        // destination.
        return {};
    }
}

void QuirePDF::WriteAnnots(QByteArray head, const QByteArray& target)
{
    // head arrives without its closing brackets, so that the action can be added to it. An empty
    // target means that head already holds its action or destination.
    const int number = BeginObj(0, true);
    if (!target.isEmpty()) {
        const QString t = QString::fromUtf8(target);
        if (target.startsWith("file:"))
            head += " /A << /Type /Action /S /GoToR /F " + PdfString(t.mid(5)) +
                    " /D [-1 /XYZ 0 0 0] >> ";
        else
            head += " /A << /S /URI /URI " + PdfString(t) + " >> ";
    }
    head += " >>";
    OutLine(head);
    EndObj();
    ListAnnot(number);
}

void QuirePDF::WriteAnnotObject(QByteArrayView dictionary)
{
    // The dictionary must be complete here, closing brackets included, unlike the head that
    // WriteAnnots takes.
    ListAnnot(WriteWholeObject(dictionary));
}

namespace {

// An annotation's entry in its page's list, "N 0 R ", written at at; its end.
char* PutAnnotEntry(char* at, QByteArrayView number)
{
    // Nothing is checked or terminated: the caller must leave room for the digits and the five
    // characters " 0 R ".
    std::memcpy(at, number.data(), size_t(number.size()));
    std::memcpy(at + number.size(), " 0 R ", 5);
    return at + number.size() + 5;
}

} // namespace

void QuirePDF::ListAnnot(const SpelledNumber& number)
{
    // Links made while an object is recorded are kept with that object, and PlayPageObjects hands
    // them to the pages it is painted on.
    QByteArray& annots = recordingObject_ ? objects_.back().annots : pageAnnots_;
    char entry[sizeof number.digits + 5];
    AppendView(annots, QByteArrayView(entry, PutAnnotEntry(entry, number.view()) - entry));
}

// A page drawn apart comes with its links' dictionaries one after another: its list is given
// room for them all at once.
void QuirePDF::WriteAnnotObjects(QByteArrayView dictionaries, std::span<const qsizetype> sizes)
{
    QByteArray& annots = recordingObject_ ? objects_.back().annots : pageAnnots_;
    const qsizetype listed = annots.size();
    // Grown to the most the entries can need and cut back to their real end below. Objects 98, 99
    // and 100 take 7 + 7 + 8 = 22 bytes.
    annots.resize(listed + qsizetype(sizes.size() * (sizeof SpelledNumber::digits + 5)));
    // Taken after the resize, which may move the data. Nothing may change the list's size until
    // the last entry is in.
    char* entry = annots.data() + listed;
    // This gives the number of the first object; the rest follow one by one, so counting up spells
    // each without another call.
    SpelledNumber number = WriteWholeObjects(dictionaries, sizes);
    for (size_t i = 0; i < sizes.size(); ++i, number.countUp())
        entry = PutAnnotEntry(entry, number.view());
    annots.resize(entry - annots.constData());
}

namespace {

constexpr QByteArrayView NoBorder("/Border [ 0 0 0] ");
// Indexed by the caller's 0 to 3: no effect, inverted area, inverted outline, pushed in. Any other
// value is checked for before indexing and leaves the entry out.
constexpr const char* Highlights[] = {" /H /N\r", " /H /I\r", " /H /O\r", " /H /P\r"};
// Four numbers at their longest and the spaces between them.
constexpr int LinkRectChars = 4 * MaxNumChars + 4;

// A link's area as its /Rect spells it, written into text.
QByteArrayView LinkRect(const QuirePDF::Rect& area, char (&text)[LinkRectChars])
{
    // The returned view points into text, so the caller's array has to outlive it.
    char* end = text;
    for (const double value : {area.x1, area.y1, area.x2, area.y2}) {
        if (end != text)
            *end++ = ' ';
        end = WriteNum(end, value);
    }
    return QByteArrayView(text, end - text);
}

// A reference link's dictionary up to the destination's name, appended to head.
void AppendRefLinkHead(QByteArray& head, QByteArrayView rect, QByteArrayView border,
                       QByteArrayView highlight)
{
    // The fixed pieces below take 53 of the 64 bytes, and the views bring their own sizes. Longer
    // fixed text needs a larger figure.
    RoomWriter out(head, 64 + rect.size() + border.size() + highlight.size());
    out.put("<< /Type /Annot\r/Subtype /Link /Rect [");
    out.put(rect);
    out.put("]\r");
    out.put(border);
    out.put(highlight);
    // The text stops in the middle of a name: the reference's encoded name must follow at once,
    // with no space.
    out.put("\r/Dest /_REF_");
}

// The whole dictionary of a reference link as LinkTo makes it (no border, the link's area shown
// while pressed as onMouseDown says), the name put by putName.
template <typename PutName>
void AppendPlainRefLink(QByteArray& into, const QuirePDF::Rect& area, int onMouseDown,
                        PutName putName)
{
    char rectText[LinkRectChars];
    const QByteArrayView highlight =
        onMouseDown >= 0 && onMouseDown <= 3 ? Highlights[onMouseDown] : QByteArrayView();
    // The name can be appended straight to into afterwards, because the RoomWriter on it has ended
    // with this call.
    AppendRefLinkHead(into, LinkRect(area, rectText), NoBorder, highlight);
    putName(into);
    AppendView(into, " >>");
}

} // namespace

// A reference's dictionary is made in a buffer of the writer's, which keeps its room: the head
// up to the destination's name, then the rest once the caller has put the name.
QByteArray& QuirePDF::BeginRefLink(QByteArrayView rect, QByteArrayView border,
                                   QByteArrayView highlight)
{
    // resize(0) keeps the allocation where clear() would give it up. The buffer is shared by all
    // reference links, so EndRefLink must follow before another is begun.
    linkHead_.resize(0);
    AppendRefLinkHead(linkHead_, rect, border, highlight);
    return linkHead_;
}

void QuirePDF::EndRefLink()
{
    AppendView(linkHead_, " >>");
    WriteAnnotObject(linkHead_);
}

void QuirePDF::AppendRefLink(QByteArray& into, const Rect& area, QByteArrayView refName,
                             int onMouseDown)
{
    // This overload takes the name as bytes, the next one as UTF-16. Both must encode a name just
    // as PdfName does in MakeRef, or the link would point at a destination that does not exist.
    AppendPlainRefLink(into, area, onMouseDown,
                       [refName](QByteArray& to) { AppendPdfNameBytes(to, refName); });
}

void QuirePDF::AppendRefLink(QByteArray& into, const Rect& area, QStringView refName,
                             int onMouseDown)
{
    AppendPlainRefLink(into, area, onMouseDown,
                       [refName](QByteArray& to) { AppendPdfName(to, refName); });
}

bool QuirePDF::LinksWith(QByteArrayView dictionaries, std::span<const qsizetype> sizes)
{
    // Without an open page or a recorded object there is no list the annotations could go into.
    if (!pageOpen_ && !recordingObject_)
        return false;
    WriteAnnotObjects(dictionaries, sizes);
    return true;
}

bool QuirePDF::LinkToRef(QByteArrayView RefName)
{
    if (!pageOpen_ && !recordingObject_)
        return false;
    linkHead_.resize(0);
    // The area is that of the last thing drawn, so the call has to come right after the drawing it
    // belongs to.
    AppendRefLink(linkHead_, lastRect_, RefName, linkHighlight_);
    WriteAnnotObject(linkHead_);
    return true;
}

bool QuirePDF::LinkTo(const QString& Destination, int BorderWidth, int OnMouseDown, int TypeOfLink,
                      double X, double Y, double Width, double Height, double Zoom)
{
    if (!pageOpen_ && !recordingObject_)
        return false;
    // A report lays a link over every reference: the rectangle and the border are built in
    // place, and a reference's dictionary in one buffer.
    char rectText[LinkRectChars];
    // X, Y, Width and Height describe the view at the target of a "page:" link; the area that can
    // be clicked is lastRect_.
    const QByteArrayView rect = LinkRect(lastRect_, rectText);
    const QByteArrayView highlight =
        OnMouseDown >= 0 && OnMouseDown <= 3 ? Highlights[OnMouseDown] : QByteArrayView();
    // Kept in a named variable because borderText only points at its bytes; as a temporary it
    // would be gone before the dictionary is made.
    const QByteArray width = BorderWidth != 0
                                 ? "/Border [ 0 0 " + QByteArray::number(BorderWidth) + "]\r"
                                 : QByteArray();
    const QByteArrayView borderText = BorderWidth != 0 ? QByteArrayView(width) : NoBorder;

    // (nearly every link of a report jumps to a reference: told by its four characters)
    const QStringView scheme = QStringView(Destination).left(4);
    if (scheme.size() == 4 && scheme[0] == u'r' && scheme[1] == u'e' && scheme[2] == u'f' &&
        scheme[3] == u':') {
        // The name goes directly into the buffer that BeginRefLink returns, and EndRefLink then
        // closes and writes the dictionary.
        AppendPdfName(BeginRefLink(rect, borderText, highlight), QStringView(Destination).mid(4));
        EndRefLink();
        return true;
    }
    // From here the other kinds of link follow, each with a head of its own that WriteAnnots will
    // close.
    QByteArray border = borderText.toByteArray();
    border += highlight;
    QByteArray head;
    head.reserve(160 + 3 * Destination.size());
    head += "<< /Type /Annot\r/Subtype /Link /Rect [";
    head += rect;
    head += "]\r";
    head += border;
    head += '\r';
    // The destination is passed with its prefix, since WriteAnnots needs it to tell a file from an
    // address.
    for (const char* prefix : {"http:", "https:", "mailto:", "file:"}) {
        if (Destination.startsWith(QLatin1String(prefix))) {
            WriteAnnots(head, Destination.toUtf8());
            return true;
        }
    }
    if (Destination.startsWith(QLatin1String("script:"))) {
        // The script becomes an object of its own, written before the annotation is begun, as one
        // object cannot be started inside another.
        const int script = WriteTextStream(Destination.mid(7));
        WriteAnnots(head + "/A << /S /JavaScript /JS " + QByteArray::number(script) + " 0 R >>",
                    {});
        return true;
    }

    DestEntry entry;
    if (Destination.startsWith(QLatin1String("page:"))) {
        const QString rest = Destination.mid(5);
        // A sign makes the page relative to the present one and never less than 1: on page 5,
        // "page:+2" leads to 7 and "page:-9" to 1.
        if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
            entry.page = std::max(1, pageCount_ + int(std::lround(LeadingNumber(rest))));
        } else if (rest.startsWith(QLatin1Char('#'))) {
            const QString word = rest.mid(1).toUpper();
            // The number of the last page is not settled while pages are still being added, so
            // LAST is kept as -1. A word not known here gives 0.
            entry.page = word == QLatin1String("LAST")    ? -1
                         : word == QLatin1String("NEXT")  ? pageCount_ + 1
                         : word == QLatin1String("PREV")  ? pageCount_ - 1
                         : word == QLatin1String("FIRST") ? 1
                                                          : 0;
        } else {
            entry.page = int(std::lround(LeadingNumber(rest)));
        }
        const QByteArray view =
            ViewText(TypeOfLink, X * scale_, pageHeight_ - Y * scale_, Width, Height, Zoom);
        entry.view = view.isEmpty() ? view : " " + view;
    } else if (Destination.startsWith(QLatin1String("bookmark:@"))) {
        bool ok = false;
        // The number is the one AddBookmark returned after its @. It counts from 1 with the
        // document's own entry first, so the caller's first bookmark is "@2".
        const int n = Destination.mid(10).toInt(&ok);
        if (!ok || n < 1 || size_t(n) > outline_.size())
            return false;
        // Page and view are copied from the bookmark, which must therefore exist before a link to
        // it is made.
        entry.page = outline_[size_t(n - 1)].page;
        entry.view = outline_[size_t(n - 1)].view;
    } else {
        return false;
    }
    // The number comes from dests_, which references share, so link names can skip numbers but do
    // not repeat within a document. It must be taken before the entry is pushed below.
    entry.name = "/_LINK_" + QByteArray::number(qsizetype(dests_.size()) + 1);
    WriteAnnots("<< /Type /Annot\r/Subtype /Link\r/Rect [" + rect.toByteArray() + "]\r" + border +
                    "/Dest " + entry.name,
                {});
    dests_.push_back(entry);
    return true;
}

void QuirePDF::DefineRef(const QString& RefName, int TypeOfBookmark, double X, double Y,
                         double Width, double Height, double Zoom)
{
    // The two steps can also be taken apart: MakeRef changes nothing in the writer, and
    // DefineMadeRef sets the page at the moment it is called.
    DefineMadeRef(MakeRef(RefName, TypeOfBookmark, X, Y, Width, Height, Zoom));
}

QuirePDF::MadeRef QuirePDF::MakeRef(const QString& RefName, int TypeOfBookmark, double X, double Y,
                                    double Width, double Height, double Zoom) const
{
    // 0 stands for the current position, not for the page's edge. curX_ and curY_ are already in
    // points and are not scaled; with pageHeight_ 792 and scale_ 72, Y = 2 gives a top of 648.
    const double left = X == 0 ? curX_ : X * scale_;
    const double top = Y == 0 ? pageHeight_ - curY_ : pageHeight_ - Y * scale_;
    return {"/_REF_" + PdfName(RefName), ViewText(TypeOfBookmark, left, top, Width, Height, Zoom)};
}

void QuirePDF::DefineMadeRef(MadeRef ref)
{
    // A name is one place of the document: the first definition holds (an index's letter met
    // again further on still leads to the first entry under it).
    const qsizetype known = refNames_.size();
    // One insertion both looks up and records the name: if the set has not grown, the name was
    // there already. It has to come before the name is moved away below.
    refNames_.insert(ref.name);
    if (refNames_.size() == known)
        return;
    dests_.push_back({pageCount_, std::move(ref.view), std::move(ref.name)});
}

QString QuirePDF::AddBookmark(const QString& Caption, int Level, int TypeOfBookmark, double X,
                              double Y, double Width, double Height, double Zoom,
                              const QString& Color, int FontStyle)
{
    int level = 0;
    if (!outline_.empty()) {
        const int p = outline_.back().level;
        // -1 means one below the previous entry, 0 the same level, and a larger value may go at
        // most one deeper. After an entry at level 2, -1 gives 3, 0 gives 2, 5 gives 3 and 1 gives
        // 1. WriteOutlines counts on no level being skipped when it looks for parents.
        level = Level == -1 ? p + 1 : Level == 0 ? p : Level > p + 1 ? p + 1 : Level;
        // Every bookmark of the caller lies below the document's own entry.
        level = std::max(level, 1);
    }
    // This keeps levels within the table WriteOutlines uses. The empty result means no bookmark
    // was added.
    if (level >= 255)
        return {};
    OutlineEntry e;
    e.title = Caption;
    e.level = level;
    // A bookmark set before the first page leads to page 1.
    e.page = pageCount_ > 0 ? pageCount_ : 1;
    e.view = ViewText(TypeOfBookmark, X * scale_, pageHeight_ - Y * scale_, Width, Height, Zoom);
    if (!Color.isEmpty()) {
        bool ok = false;
        e.color = ColorOperands(Color, &ok);
        // A colour that cannot be read drops the whole bookmark, not just its colour.
        if (!ok)
            return {};
        // Colour and style of outline entries came with PDF 1.4, which is 1 in RequireVersion's
        // count.
        RequireVersion(1);
    }
    if (FontStyle != 0) {
        // The caller's two bits change places: its 1 becomes PDF's 2 (bold), its 2 becomes PDF's 1
        // (italic), and 3 stays 3.
        e.style = ((FontStyle & 2) ? 1 : 0) + ((FontStyle & 1) ? 2 : 0);
        RequireVersion(1);
    }
    outline_.push_back(e);
    // The position after the push, counted from 1, which is what "bookmark:@" links expect.
    return QLatin1Char('@') + QString::number(outline_.size());
}

int QuirePDF::WriteOutlines()
{
    const int n = int(outline_.size());
    // A single entry is the document's own, so without bookmarks from the caller no outline is
    // written and 0 is returned.
    if (n < 2)
        return 0;
    // All numbers are fixed in advance because entries refer to later ones through /First, /Last
    // and /Next. No other object may be numbered until the last entry is written.
    const int root = maxObject_ + 1;
    for (int i = 0; i < n; ++i)
        outline_[size_t(i)].object = root + 1 + i;
    outline_[0].parent = root;
    // For each level, the index of the latest entry seen there, or -1. Levels end at 254, so the
    // slot one deeper that is cleared below still fits.
    std::vector<int> lastAtLevel(257, -1);
    lastAtLevel[0] = 0;
    int topLevel = 0;
    for (int a = 1; a < n; ++a) {
        OutlineEntry& e = outline_[size_t(a)];
        const int level = e.level;
        lastAtLevel[size_t(level)] = a;
        // A new entry starts with no children, so the last entry one level deeper, which belongs
        // to an earlier branch, is forgotten.
        lastAtLevel[size_t(level) + 1] = -1;
        // The parent is the latest entry one level up. For levels 0, 1, 2, 2, 1, entries 2 and 3
        // hang under entry 1, and entry 4 under entry 0.
        OutlineEntry& parent = outline_[size_t(lastAtLevel[size_t(level) - 1])];
        e.parent = parent.object;
        // first is set once, by the first child; last is overwritten by each child in turn and
        // ends at the final one.
        if (parent.first == 0)
            parent.first = e.object;
        parent.last = e.object;
        if (level == 1)
            ++topLevel;
        for (int b = a + 1; b < n; ++b) {
            // A shallower entry ends the branch, so there is no further sibling. Deeper entries
            // are passed over as descendants of this one.
            if (outline_[size_t(b)].level < level)
                break;
            if (outline_[size_t(b)].level == level) {
                e.next = outline_[size_t(b)].object;
                outline_[size_t(b)].prev = e.object;
                break;
            }
        }
    }
    BeginObj(root, true);
    // The root has one child, the document's entry, which is therefore its first and its last.
    OutLine("<< /Count 1 /First " + QByteArray::number(outline_[0].object) + " 0 R /Last " +
            QByteArray::number(outline_[0].object) + " 0 R >>");
    EndObj();
    QByteArray line; // a report has an entry for each of thousands of persons
    for (int i = 0; i < n; ++i) {
        const OutlineEntry& e = outline_[size_t(i)];
        BeginObj(e.object, true);
        const QByteArray title = PdfString(e.title);
        line.resize(0);
        {
            // The block ends the RoomWriter before line is read by OutLine. The 400 bytes are for
            // the keys and numbers; the texts of varying length are added by size.
            RoomWriter out(line, 400 + title.size() + e.view.size() + e.color.size());
            out.put("<< /Title ");
            out.put(title);
            const auto ref = [&out](const char* key, int object) {
                out.put(QByteArrayView(key));
                out.integer(object);
                out.put(" 0 R\r");
            };
            ref("\r/Parent ", e.parent);
            if (e.first)
                ref("/First ", e.first);
            if (e.last)
                ref("/Last ", e.last);
            if (e.prev)
                ref("/Prev ", e.prev);
            if (e.next)
                ref("/Next ", e.next);
            // A positive count shows the document's entry opened, with its level 1 bookmarks in
            // view.
            if (i == 0 && topLevel) {
                out.put("/Count ");
                out.integer(topLevel);
                out.put('\r');
            }
            if (!e.view.isEmpty()) {
                out.put("/Dest [");
                // pageTable_ is read by page number and must already hold the pages' objects. The
                // clamp brings a page outside the document to its nearest one and needs at least
                // one page to exist.
                out.integer(pageTable_[size_t(std::clamp(e.page, 1, pageCount_))]);
                out.put(" 0 R ");
                out.put(e.view);
                out.put("]\r");
            }
            if (!e.color.isEmpty()) {
                out.put("/C [");
                out.put(e.color);
                out.put("]\r");
            }
            if (e.style) {
                out.put("/F ");
                out.integer(e.style);
                out.put('\r');
            }
            out.put(">>");
        }
        OutLine(line);
        EndObj();
    }
    return root;
}

} // namespace rw::pdf
