#include "output/pdf/WriterQueue.h"

#include "pdf/QuirePDF.h"
#include "platform/SideBySide.h"

#include <QThread>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <utility>

namespace rw {

namespace {

// The room a batch starts with for the bytes of its lines.
constexpr qsizetype BatchBytes = 64 * 1024;
// The owner waits while this many batches are still to run, and then until half of them have
// run: a writer that is the slower side runs several batches for each time it wakes the owner.
// A report's threads outnumber the cores while the narrative is written, and the writer waits
// now and then for a page whose helper is held up: the batches queued meanwhile keep the owner
// going, where sixteen of them left it waiting.
constexpr size_t QueuedBatches = 64;
// Destinations and outline entries open the page fitted to the window's width.
constexpr int FitWidth = 2;

// The helpers that draw the pages' content when the caller leaves it to the machine. A page
// costs a helper more than the writer takes to put it in place, so with three the writer waited
// for the front page thousands of times in a large report; six keep it fed on a busy machine
// and leave cores for the report's own threads.
constexpr int MostPageHelpers = 6;

unsigned PageHelpers(int wanted)
{
    if (wanted > 0)
        return unsigned(wanted);
    return unsigned(std::clamp(QThread::idealThreadCount() - 2, 1, MostPageHelpers));
}

} // namespace

// Colours as a sheet's own strings: the calls' colours are strings of other threads too, and
// counting references to one string from several threads at once costs more than the drawing.
// The sheet keeps them from page to page, so that it meets each as one string of its own. A
// page's calls name a few colours hundreds of times, each by a string that stays as it is
// while the page is drawn: a string met before on the page is known by its place.
class WriterQueue::OwnColours {
public:
    const QString& operator()(const QString& colour)
    {
        for (const auto& [source, own] : seen_)
            if (source == &colour)
                return *own;
        return ownOf(colour);
    }
    // The strings of the page before may be gone.
    void beginPage() { seen_.clear(); }

private:
    const QString& ownOf(const QString& colour)
    {
        auto known = std::find(own_.begin(), own_.end(), colour);
        if (known == own_.end()) {
            if (own_.size() >= MostOwn) { // the sheet holds copies of what it draws with
                own_.clear();
                seen_.clear();
            }
            known = own_.emplace(own_.end(), colour.constData(), colour.size());
        }
        if (seen_.size() < MostSeen)
            seen_.emplace_back(&colour, &*known);
        return *known;
    }
    static constexpr size_t MostOwn = 256, MostSeen = 32;
    std::deque<QString> own_; // stays in place as it grows
    std::vector<std::pair<const QString*, const QString*>> seen_;
};

// A helper's writer for pages drawn apart, with its colours.
struct WriterQueue::Sheet {
    pdf::QuirePDF writer;
    OwnColours colours;
};

// The pages of the document while the writer's thread runs. A page's calls stay in their
// batches, shared by the page; the fonts and pictures they use are looked up in the writer as
// they come. At the page's end a helper draws its calls on a sheet, noting the pen at each
// link, destination and bookmark; the writer's thread puts the pages drawn in their place, in
// order, and goes on.
class WriterQueue::Sheets {
public:
    Sheets(WriterQueue& queue, unsigned helpers)
        : queue_(queue), writer_(queue.writer_), pool_(helpers),
          mostDrawing_(4 * std::max<size_t>(1, pool_.threads()) + 4)
    {
        // A sheet for each helper, made here: a writer is made reading the clock and its zone,
        // which is no helper's business.
        for (size_t i = 0; i < std::max<size_t>(1, pool_.threads()); ++i)
            sheets_.push_back(std::make_unique<Sheet>());
    }
    ~Sheets() { drop(); }
    Sheets(const Sheets&) = delete;
    Sheets& operator=(const Sheets&) = delete;

    // The calls of a batch: those of pages drawn on sheets are kept for them, the others drawn
    // on the writer now.
    void take(const std::shared_ptr<const Batch>& batch);
    // Puts every page drawn in its place; the open page is drawn on the writer from here on.
    void settle();
    // Drops the pages not in place yet, once the helpers have left them.
    void drop() noexcept;

private:
    // The pen at a link, destination or bookmark, or at the end; what the sheet had not drawn
    // yet (a rectangle, a text) is the writer's from the page before. A link to a reference
    // over an area the sheet drew comes with its dictionary made, in the page's links.
    struct Mark {
        pdf::QuirePDF::Pen pen;
        bool rectDrawn = false, textDrawn = false;
        qsizetype linkAt = 0, linkSize = 0; // none made: 0 bytes
    };
    struct Part {
        std::shared_ptr<const Batch> batch;
        size_t from, to;
    };
    struct MarkCall { // in a batch a part of the page holds
        const Batch* batch;
        const Packed* call;
    };
    struct Page {
        pdf::QuirePDF::FontState font, drawingFont;  // at its start, and without its names
        std::vector<Part> parts;                     // its calls
        std::vector<pdf::QuirePDF::FontState> fonts; // of its Font calls, in turn
        std::vector<pdf::ImageEntry> images;         // of its Image calls, in turn
        std::vector<MarkCall> marks;                 // its links, destinations and bookmarks
        bool rectDrawn = false; // a call before drew a rectangle (the links' area), once known
        // What the sheet drew: the content stream, the pen at each mark and at the end, the
        // dictionaries of the links it made, its destinations in turn.
        QByteArray content;
        std::vector<Mark> pens;
        QByteArray links;
        std::vector<pdf::QuirePDF::MadeRef> destinations;
    };
    struct Drawing {
        std::unique_ptr<Page> page;
        std::future<void> drawn;
    };
    enum Taken { Kept, Ends, DrawnHere };

    // A call of the open page: kept for its sheet, the page's end, or a call that makes the
    // page the writer's.
    Taken takeInPage(const Batch& batch, const Packed& call);
    // Whether a call kept for the page drew a rectangle (a text, a rule, a picture).
    static bool drew(Page& page);
    void takeOutside(const Batch& batch, const Packed& call);
    // The open page to a helper, with the pages gathered before it, a few at a time.
    void drawBeside();
    // The pages gathered and not handed to a helper yet, handed over.
    void postGathered();
    void drawOnSheet(Page& page);
    void drawOnSheet(Page& page, Sheet& on) const;
    void makeLink(Page& page, Mark& mark, const Batch& batch, const Packed& call) const;
    // Puts the pages drawn in place, in order, waiting while more than `most` are drawing.
    void placeDrawn(size_t most);
    void place(Page& page);
    size_t placeLinks(const Page& page, size_t first);
    void usePen(const Mark& mark);
    // The open page drawn on the writer: its calls so far now, the rest as they come.
    void drawOpenHere();

    WriterQueue& queue_;
    pdf::QuirePDF& writer_;
    std::unique_ptr<Page> open_; // gathered for a sheet
    bool openHere_ = false;      // the open page is drawn on the writer
    std::deque<Drawing> drawing_;
    std::vector<std::shared_ptr<std::packaged_task<void()>>> gathered_; // of drawing_'s last
    std::vector<qsizetype> linkSizes_; // of the links placed in one go, its room kept
    std::mutex sheetsLock_;
    std::vector<std::unique_ptr<Sheet>> sheets_; // free ones, for the helpers
    TaskPool pool_;
    // Pages drawing at most, four for each helper: one helper held up by a busy machine leaves
    // the others pages enough to go on with.
    const size_t mostDrawing_;
    // Pages go to a helper this many at a time: waking a helper costs the writer's thread about
    // as much as putting a short page in its place, and a report has pages by the ten thousand.
    static constexpr size_t PagesATask = 4;
};

namespace {

const QString NoText;

} // namespace

const QString& WriterQueue::Batch::textOf(const Packed& call) const
{
    switch (call.text) {
    case Packed::Owned:
        return owned[call.textAt];
    case Packed::Kept:
        return *kept[call.textAt];
    default:
        return NoText;
    }
}

void WriterQueue::Sheets::take(const std::shared_ptr<const Batch>& batch)
{
    const Calls& calls = batch->calls;
    constexpr size_t None = size_t(-1);
    size_t from = None; // the open page's first call in the batch
    const auto endPart = [&](size_t to) {
        if (from != None && to > from)
            open_->parts.push_back({batch, from, to});
        from = None;
    };
    auto noted = batch->noted.begin();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (open_) {
            // The calls up to the next noted one only draw: they are the page's sheet's.
            while (noted != batch->noted.end() && *noted < i)
                ++noted;
            const size_t next = noted == batch->noted.end() ? calls.size() : *noted;
            if (next > i && from == None)
                from = i;
            if (next == calls.size())
                break;
            i = next;
            // A line continued: whether the page has drawn yet is found in its parts.
            if (calls[i].kind == Call::Text)
                endPart(i);
        }
        const Packed& call = calls[i];
        if (open_) {
            const Taken taken = takeInPage(*batch, call);
            if (taken == Kept) {
                if (from == None)
                    from = i;
                continue;
            }
            endPart(i);
            if (taken == DrawnHere) {
                drawOpenHere();
                queue_.applyHere(*batch, call);
                continue;
            }
            drawBeside();
            if (call.kind == Call::EndPage)
                continue;
        }
        takeOutside(*batch, call);
    }
    if (open_)
        endPart(calls.size());
}

WriterQueue::Sheets::Taken WriterQueue::Sheets::takeInPage(const Batch& batch, const Packed& call)
{
    Page& page = *open_;
    switch (call.kind) {
    case Call::BeginPage: // the writer ends an open page when it begins the next
    case Call::EndPage:
        return Ends;
    case Call::Font:
        // The writer chooses the font, as it would here; a font it would write into the
        // document now makes the page the writer's.
        if (!writer_.SetFontWithoutWriting(batch.textOf(call), call.a, call.style,
                                           queue_.encoding_))
            return DrawnHere;
        page.fonts.push_back(writer_.CurrentFontState(false));
        return Kept;
    case Call::Image:
        if (const pdf::ImageEntry* image = writer_.PlacedImage(batch.textOf(call))) {
            page.images.push_back(*image);
            page.rectDrawn = true;
            return Kept;
        }
        return DrawnHere; // read into the document now
    case Call::Text:
        // A piece continuing a line that began on the page before takes that line's area.
        if ((call.style & Packed::Continued) && !drew(page))
            return DrawnHere;
        page.rectDrawn = true;
        return Kept;
    case Call::Line:
    case Call::Rect:
        page.rectDrawn = true;
        return Kept;
    case Call::Link:
    case Call::Reference:
    case Call::Destination:
    case Call::Bookmark:
        page.marks.push_back({&batch, &call});
        return Kept;
    default:
        return Kept;
    }
}

bool WriterQueue::Sheets::drew(Page& page)
{
    constexpr unsigned AreaKinds =
        1u << Call::Text | 1u << Call::Line | 1u << Call::Rect | 1u << Call::Image;
    for (const Part& part : page.parts)
        for (size_t i = part.from; i < part.to && !page.rectDrawn; ++i)
            page.rectDrawn = (AreaKinds >> part.batch->calls[i].kind & 1) != 0;
    return page.rectDrawn;
}

void WriterQueue::Sheets::takeOutside(const Batch& batch, const Packed& call)
{
    if (call.kind == Call::BeginPage) {
        openHere_ = false;
        if (writer_.DrawsPagesApart()) {
            open_ = std::make_unique<Page>();
            open_->font = writer_.CurrentFontState();
            open_->drawingFont = writer_.CurrentFontState(false);
            return;
        }
        placeDrawn(0);
        openHere_ = true;
    } else if (!openHere_ &&
               (call.kind != Call::Font ||
                writer_.SetFontWrites(batch.textOf(call), call.style, queue_.encoding_))) {
        // Outside a page the writer is brought up to date first, but for a font it only chooses.
        placeDrawn(0);
    }
    if (call.kind == Call::EndPage)
        openHere_ = false;
    queue_.applyHere(batch, call);
}

void WriterQueue::Sheets::drawBeside()
{
    Page* page = open_.get();
    auto task = std::make_shared<std::packaged_task<void()>>([this, page] { drawOnSheet(*page); });
    drawing_.push_back({std::move(open_), task->get_future()});
    gathered_.push_back(std::move(task));
    if (gathered_.size() >= PagesATask)
        postGathered();
    placeDrawn(mostDrawing_);
}

void WriterQueue::Sheets::postGathered()
{
    if (gathered_.empty())
        return;
    pool_.post([pages = std::exchange(gathered_, {})] {
        for (const auto& page : pages)
            (*page)();
    });
}

void WriterQueue::Sheets::drawOnSheet(Page& page)
{
    std::unique_ptr<Sheet> sheet;
    {
        const std::lock_guard lock(sheetsLock_); // one for each helper drawing
        sheet = std::move(sheets_.back());
        sheets_.pop_back();
    }
    drawOnSheet(page, *sheet);
    const std::lock_guard lock(sheetsLock_);
    sheets_.push_back(std::move(sheet));
}

// On a helper: the page's content as the writer would draw it.
void WriterQueue::Sheets::drawOnSheet(Page& page, Sheet& on) const
{
    pdf::QuirePDF& sheet = on.writer;
    sheet.BeginSheet(writer_, page.drawingFont);
    OwnColours& colours = on.colours;
    colours.beginPage();
    Mark mark;
    page.pens.reserve(page.marks.size() + 1);
    size_t font = 0, image = 0;
    for (const Part& part : page.parts) {
        const Batch& batch = *part.batch;
        for (size_t i = part.from; i < part.to; ++i) {
            const Packed& call = batch.calls[i];
            switch (call.kind) {
            case Call::Font:
                sheet.UseFontState(page.fonts[font++]);
                continue;
            case Call::Image:
                sheet.PlaceImage(page.images[image++], call.a, call.b, call.c, call.d);
                mark.rectDrawn = true;
                continue;
            case Call::Link:
            case Call::Reference:
            case Call::Destination:
            case Call::Bookmark:
                mark.pen = sheet.CurrentPen();
                makeLink(page, mark, batch, call);
                if (call.kind == Call::Destination)
                    page.destinations.push_back(
                        sheet.MakeRef(batch.textOf(call), FitWidth, 0, call.a));
                page.pens.push_back(mark);
                continue;
            case Call::Text:
                mark.textDrawn = true;
                [[fallthrough]];
            case Call::Line:
            case Call::Rect:
                mark.rectDrawn = true;
                break;
            default:
                break;
            }
            queue_.draw(sheet, call, batch.textOf(call), batch.bytesOf(call), &colours);
        }
    }
    mark.pen = sheet.CurrentPen();
    mark.linkSize = 0;
    page.pens.push_back(mark);
    page.content = sheet.TakeSheet();
}

// A link to a reference is most of the links of a report: its dictionary is made here where
// the area it covers is the sheet's, and the writer only lays it on the page.
void WriterQueue::Sheets::makeLink(Page& page, Mark& mark, const Batch& batch,
                                   const Packed& call) const
{
    mark.linkAt = page.links.size();
    if (mark.rectDrawn) {
        const pdf::QuirePDF::Rect& area = mark.pen.lastRect;
        if (call.kind == Call::Reference) {
            char name[ReferenceNameRoom];
            pdf::QuirePDF::AppendRefLink(page.links, area, ReferenceName(call, name),
                                         queue_.writer_.LinkHighlight());
        } else if (call.kind == Call::Link) {
            const QStringView destination(batch.textOf(call));
            if (destination.startsWith(u"ref:"))
                pdf::QuirePDF::AppendRefLink(page.links, area, destination.sliced(4),
                                             queue_.writer_.LinkHighlight());
        }
    }
    mark.linkSize = page.links.size() - mark.linkAt;
}

void WriterQueue::Sheets::placeDrawn(size_t most)
{
    while (!drawing_.empty()) {
        Drawing& front = drawing_.front();
        if (front.drawn.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (drawing_.size() <= most)
                return;
            postGathered(); // the page waited for may be among them
        }
        front.drawn.get(); // throws what the helper threw
        const std::unique_ptr<Page> page = std::move(front.page);
        drawing_.pop_front();
        place(*page);
    }
}

// The page in the document as its calls would have made it there. The links and destinations
// the sheet made need no pen; the other marks find the pen as the sheet had it.
void WriterQueue::Sheets::place(Page& page)
{
    writer_.BeginPage();
    auto destination = page.destinations.begin();
    for (size_t i = 0; i < page.marks.size();) {
        const Mark& mark = page.pens[i];
        if (mark.linkSize > 0) {
            i = placeLinks(page, i);
            continue;
        }
        if (page.marks[i].call->kind == Call::Destination) {
            writer_.DefineMadeRef(std::move(*destination++));
        } else {
            usePen(mark);
            queue_.applyHere(*page.marks[i].batch, *page.marks[i].call);
        }
        ++i;
    }
    usePen(page.pens.back());
    writer_.EndPageWith(std::move(page.content));
}

// The links the sheet made from mark first on, up to the next mark of another kind; that mark.
size_t WriterQueue::Sheets::placeLinks(const Page& page, size_t first)
{
    linkSizes_.clear();
    size_t end = first;
    for (; end < page.pens.size() - 1 && page.pens[end].linkSize > 0; ++end)
        linkSizes_.push_back(page.pens[end].linkSize);
    const Mark& last = page.pens[end - 1];
    const qsizetype from = page.pens[first].linkAt;
    writer_.LinksWith(QByteArrayView(page.links).sliced(from, last.linkAt + last.linkSize - from),
                      linkSizes_);
    return end;
}

void WriterQueue::Sheets::usePen(const Mark& mark)
{
    pdf::QuirePDF::Pen pen = mark.pen;
    const pdf::QuirePDF::Pen before = writer_.CurrentPen();
    if (!mark.rectDrawn)
        pen.lastRect = before.lastRect;
    if (!mark.textDrawn)
        pen.textAdvance = before.textAdvance;
    writer_.SetPen(pen);
}

void WriterQueue::Sheets::drawOpenHere()
{
    const std::unique_ptr<Page> page = std::move(open_);
    placeDrawn(0);
    openHere_ = true;
    writer_.BeginPage();
    // from the page's first font, then its calls with the fonts by name, the pictures by file
    writer_.UseFontState(page->font);
    for (const Part& part : page->parts)
        for (size_t i = part.from; i < part.to; ++i)
            queue_.applyHere(*part.batch, part.batch->calls[i]);
}

void WriterQueue::Sheets::settle()
{
    if (open_)
        drawOpenHere();
    else
        placeDrawn(0);
}

void WriterQueue::Sheets::drop() noexcept
{
    gathered_.clear(); // never drawn: their pages are given up
    for (Drawing& d : drawing_)
        d.drawn.wait();
    drawing_.clear();
    open_.reset();
    openHere_ = false;
}

WriterQueue::WriterQueue(pdf::QuirePDF& writer, int encoding, QString linkColour, int pageThreads)
    : writer_(writer), encoding_(encoding), linkColour_(std::move(linkColour)),
      black_(QStringLiteral("#000000")), pageThreads_(pageThreads),
      queue_(
          [this](Batch& batch) {
              if (sheets_) {
                  sheets_->take(share(std::move(batch)));
                  return;
              }
              for (const Packed& call : batch.calls)
                  applyHere(batch, call);
              batch.clear(); // its room kept, to be filled again
          },
          {.pieces = QueuedBatches, .spares = QueuedBatches, .resumePieces = QueuedBatches / 2})
{
}

WriterQueue::~WriterQueue()
{
    stop();
}

void WriterQueue::start()
{
    if (threaded_)
        return;
    const unsigned helpers = PageHelpers(pageThreads_);
    if (helpers > 1)
        sheets_ = std::make_unique<Sheets>(*this, helpers);
    threaded_ = batching_ = queue_.start();
    if (!threaded_)
        sheets_.reset();
}

void WriterQueue::record(RecordRoom room)
{
    recordRoom_ = std::move(room);
    batching_ = true;
}

void WriterQueue::postApart(Call&& call)
{
    if (!batching_) {
        Packed packed{};
        packed.kind = call.kind;
        Pack(call, packed);
        applyHere(packed, call.textOf(), {});
        return;
    }
    Packed& packed = newCall(call.kind);
    Pack(call, packed);
    if (call.kept) {
        keep(packed, call.kept);
    } else if (!call.text.isEmpty()) {
        packed.text = Packed::Owned;
        packed.textAt = quint16(batch_.owned.size());
        batch_.owned.push_back(std::move(call.text));
    }
    callAdded();
}

QByteArrayView WriterQueue::ReferenceName(const Packed& call, char (&name)[ReferenceNameRoom])
{
    name[0] = char(call.style);
    name[1] = '.';
    const char* end = std::to_chars(name + 2, name + ReferenceNameRoom, qint32(call.at)).ptr;
    return QByteArrayView(name, end - name);
}

void WriterQueue::growBytes(qsizetype size)
{
    Batch& b = batch_;
    const qsizetype room = std::max(2 * b.bytesRoom, b.bytesUsed + size + BatchBytes);
    auto bytes = std::make_unique_for_overwrite<char[]>(size_t(room));
    std::copy_n(b.bytes.get(), b.bytesUsed, bytes.get());
    b.bytes = std::move(bytes);
    b.bytesRoom = room;
}

void WriterQueue::drawTextHere(float x, float y, qsizetype count, bool continued)
{
    const Batch& b = batch_;
    writer_.DrawEncodedText(x, y, QByteArrayView(b.bytes.get() + b.bytesUsed, count), continued);
}

void WriterQueue::handOver()
{
    if (batch_.calls.empty())
        return;
    if (recordRoom_) {
        WriteRecorded(batch_, recordRoom_(RecordedSize(batch_)));
        batch_.clear();
        return;
    }
    queue_.hand(std::exchange(batch_, spare()));
}

// A recorded batch: its counts, its calls and places noted as they are, its texts (those it
// owns, then those it kept) each by its length and letters, and the bytes of its lines.
namespace {

struct RecordedHead {
    quint32 calls = 0, noted = 0, owned = 0, kept = 0;
    qint64 bytes = 0;
};

template <typename T> void Put(char*& into, const T* data, size_t count)
{
    if (count == 0) // as in Take
        return;
    std::memcpy(into, data, count * sizeof(T));
    into += count * sizeof(T);
}

template <typename T> void Take(const char*& from, T* data, size_t count)
{
    if (count == 0) // an empty array may have no memory yet, which memcpy must not be given
        return;
    std::memcpy(data, from, count * sizeof(T));
    from += count * sizeof(T);
}

void PutText(char*& into, const QString& text)
{
    const qint32 length = qint32(text.size());
    Put(into, &length, 1);
    Put(into, text.utf16(), size_t(length));
}

QString TakeText(const char*& from)
{
    qint32 length = 0;
    Take(from, &length, 1);
    QString text(length, Qt::Uninitialized);
    Take(from, reinterpret_cast<char16_t*>(text.data()), size_t(length));
    return text;
}

} // namespace

qsizetype WriterQueue::RecordedSize(const Batch& batch)
{
    qsizetype size = qsizetype(sizeof(RecordedHead)) +
                     qsizetype(batch.calls.size() * sizeof(Packed)) +
                     qsizetype(batch.noted.size() * sizeof(quint16)) + batch.bytesUsed;
    const auto text = [](const QString& t) { return qsizetype(sizeof(qint32)) + 2 * t.size(); };
    for (const QString& owned : batch.owned)
        size += text(owned);
    for (const QString* kept : batch.kept)
        size += text(*kept);
    return size;
}

void WriterQueue::WriteRecorded(const Batch& batch, char* into)
{
    const RecordedHead head{quint32(batch.calls.size()), quint32(batch.noted.size()),
                            quint32(batch.owned.size()), quint32(batch.kept.size()),
                            batch.bytesUsed};
    Put(into, &head, 1);
    Put(into, batch.calls.data(), batch.calls.size());
    Put(into, batch.noted.data(), batch.noted.size());
    for (const QString& owned : batch.owned)
        PutText(into, owned);
    for (const QString* kept : batch.kept)
        PutText(into, *kept);
    Put(into, batch.bytes.get(), size_t(batch.bytesUsed));
}

// The kept texts come back as texts the batch owns, after its own, and it keeps them by place.
void WriterQueue::ReadRecorded(QByteArrayView recorded, Batch& batch)
{
    const char* from = recorded.data();
    RecordedHead head;
    Take(from, &head, 1);
    batch.calls.resize(head.calls);
    Take(from, batch.calls.data(), head.calls);
    batch.noted.resize(head.noted);
    Take(from, batch.noted.data(), head.noted);
    batch.owned.reserve(head.owned + head.kept);
    for (quint32 i = 0; i < head.owned + head.kept; ++i)
        batch.owned.push_back(TakeText(from));
    for (quint32 i = 0; i < head.kept; ++i)
        batch.kept.push_back(&batch.owned[head.owned + i]);
    if (batch.bytesRoom < head.bytes) {
        batch.bytesRoom = std::max(qsizetype(head.bytes), BatchBytes);
        batch.bytes = std::make_unique_for_overwrite<char[]>(size_t(batch.bytesRoom));
    }
    Take(from, batch.bytes.get(), size_t(head.bytes));
    batch.bytesUsed = head.bytes;
}

void WriterQueue::postRecorded(QByteArrayView recorded)
{
    if (!threaded_) {
        Batch batch;
        ReadRecorded(recorded, batch);
        for (const Packed& call : batch.calls)
            applyHere(batch, call);
        return;
    }
    handOver(); // what was posted before runs first
    Batch batch = spare();
    ReadRecorded(recorded, batch);
    queue_.hand(std::move(batch));
}

void WriterQueue::sync()
{
    if (recordRoom_) {
        handOver();
        return;
    }
    if (!threaded_)
        return;
    handOver();
    queue_.drain(); // throws what the thread threw
    if (sheets_)
        sheets_->settle(); // the thread is idle: the sheets are the owner's now
}

void WriterQueue::stop() noexcept
{
    if (!threaded_)
        return;
    queue_.abandon();
    sheets_.reset(); // once the helpers have left their pages
    batch_.clear();
    threaded_ = batching_ = false;
}

std::shared_ptr<const WriterQueue::Batch> WriterQueue::share(Batch&& batch)
{
    auto* shared = new Batch(std::move(batch));
    batch.bytesUsed = batch.bytesRoom = 0; // left without room
    return std::shared_ptr<const Batch>(shared, [this](const Batch* shared) {
        std::unique_ptr<Batch> done(const_cast<Batch*>(shared));
        done->clear();
        const std::lock_guard lock(sparesLock_);
        if (spares_.size() < QueuedBatches)
            spares_.push_back(std::move(*done));
    });
}

WriterQueue::Batch WriterQueue::spare()
{
    {
        const std::lock_guard lock(sparesLock_);
        if (!spares_.empty()) {
            Batch batch = std::move(spares_.back());
            spares_.pop_back();
            return batch;
        }
    }
    return queue_.spare();
}

void WriterQueue::applyHere(const Packed& call, const QString& text, QByteArrayView bytes)
{
    if (draw(writer_, call, text, bytes))
        return;
    switch (call.kind) {
    case Call::Font:
        writer_.SetFont(text, call.a, call.style, encoding_);
        break;
    case Call::Link:
        writer_.LinkTo(text, 0, writer_.LinkHighlight());
        break;
    case Call::Reference: {
        char name[ReferenceNameRoom];
        writer_.LinkToRef(ReferenceName(call, name));
        break;
    }
    case Call::Image:
        writer_.DrawImage(text, call.a, call.b, call.c, call.d, 1, {});
        break;
    case Call::BeginPage:
        writer_.BeginPage();
        break;
    case Call::EndPage:
        writer_.EndPage();
        break;
    case Call::Destination:
        writer_.DefineRef(text, FitWidth, 0, call.a);
        break;
    case Call::Bookmark:
        writer_.AddBookmark(text, call.style, FitWidth, 0, call.a);
        break;
    default:
        break;
    }
}

bool WriterQueue::draw(pdf::QuirePDF& on, const Packed& call, const QString& text,
                       QByteArrayView bytes, OwnColours* own) const
{
    const auto colour = [own](const QString& text) -> const QString& {
        return own ? (*own)(text) : text;
    };
    switch (call.kind) {
    case Call::Text:
        if (call.style & Packed::ColourSet)
            on.SetColorText(colour(textColour(text, call.style & Packed::LinkColour)));
        on.DrawEncodedText(call.a, call.b, bytes, call.style & Packed::Continued);
        return true;
    case Call::TextColour:
        on.SetColorText(colour(textColour(text, call.style == 1)));
        return true;
    case Call::Line:
        on.DrawLine(call.a, call.b, call.c, call.d, 0);
        return true;
    case Call::LineWidth:
        on.SetLineWidth(call.a);
        return true;
    case Call::FillColour:
        on.SetColorFill(colour(text));
        return true;
    case Call::LineColour:
        on.SetColorLine(colour(text));
        return true;
    case Call::Rect:
        on.DrawRect(call.a, call.b, call.c, call.d, call.style, 0, 15);
        return true;
    default:
        return false;
    }
}

} // namespace rw
