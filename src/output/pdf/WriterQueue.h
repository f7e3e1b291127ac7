// WriterQueue: the drawing calls of a report to the suite's PDF writer, run in order on a
// thread of their own while the report lays out what comes next. Making the content of a
// page (text objects, colours, links) costs about as much as laying it out, so the two run
// side by side.
//
// Thread notes. One thread owns the queue and the writer. Once start() has run, the owner
// posts calls and an ordered writer (OrderedWriter.h) applies them, in batches, to the writer
// in the order posted; the owner leaves the writer alone until sync() returns, which waits
// until every call posted has run. From then on the writer is the owner's again, until it posts
// the next call. The owner waits in post() only when many batches of calls are still to run.
// Where no thread can be started, the calls run at once on the owner's thread, with the same
// results.
//
// The content of the pages (their text objects, colours, lines) is drawn on sheets
// (pdf::QuirePDF's pages drawn apart) by helper threads, page beside page; the writer's thread
// puts each page in its place in order, with its links, destinations and bookmarks, so the file
// is the one the calls make on the writer itself. A page the owner touches in the middle (after
// sync()), or that writes an object into the document in the middle (a font used the first
// time, a picture read the first time), is drawn on the writer from there on.
//
// The writer records its own failures (a failed write makes its EndDoc fail); anything the
// threads throw (memory) is thrown again at the next hand-over or sync().
//
// A queue can record instead (record()): the calls posted then go, a batch at a time, into room
// its owner gives, and are run later by the document's queue (postRecorded), on its thread, as
// if they had been posted there. Pages laid out on another thread so reach the writer made,
// without going through the document's target call by call.
#pragma once

#include "platform/OrderedWriter.h"

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

namespace pdf {
class QuirePDF;
}

class WriterQueue {
public:
    // One call to the writer, with the arguments the report's back end gives it.
    struct Call {
        enum Kind : unsigned char {
            Font,        // SetFont(text, a, style, encoding)
            Text,        // DrawEncodedText(a, b, bytes, style): posted through postText
            TextColour,  // SetColorText: text, else the link colour when style is 1, else black
            Link,        // LinkTo(text)
            Line,        // DrawLine(a, b, c, d)
            LineWidth,   // SetLineWidth(a)
            FillColour,  // SetColorFill(text)
            LineColour,  // SetColorLine(text)
            Rect,        // DrawRect(a, b, c, d, style)
            Image,       // DrawImage(text, a, b, c, d), of a picture placed before
            BeginPage,   // BeginPage()
            EndPage,     // EndPage()
            Destination, // DefineRef(text) at y a, fitted to the width
            Bookmark,    // AddBookmark(text) at level style, y a, fitted to the width
            Reference,   // LinkTo("ref:K.N"): K the letter style, N the number in bytesAt
        };
        Call(Kind kind, float a = 0, float b = 0, float c = 0, float d = 0, int style = 0,
             QString text = {})
            : kind(kind), a(a), b(b), c(c), d(d), style(style), text(std::move(text))
        {
        }
        // A call whose text the owner keeps as it is, where it is, until the next sync() or
        // stop(): a font's name, a colour. It goes over without a copy.
        Call(Kind kind, float a, int style, const QString& kept)
            : kind(kind), a(a), b(0), c(0), d(0), style(style), kept(&kept)
        {
        }
        const QString& textOf() const { return kept ? *kept : text; }
        Kind kind;
        float a, b, c, d;
        int style;
        QString text;
        const QString* kept = nullptr;
        // of a Text call, in its batch's bytes; bytesAt: a Reference's number
        qsizetype bytesAt = 0, bytesSize = 0;
    };

    // encoding: of every Font call; linkColour: of link text; pageThreads: the helpers that draw
    // the pages' content (0: as many as suit the machine; 1: every page drawn on the writer's
    // thread). The file is the same whatever the number.
    WriterQueue(pdf::QuirePDF& writer, int encoding, QString linkColour, int pageThreads = 0);
    ~WriterQueue(); // drops the calls not run yet
    WriterQueue(const WriterQueue&) = delete;
    WriterQueue& operator=(const WriterQueue&) = delete;

    // Starts the thread; until then, and after stop(), calls run at once.
    void start();
    // Records the calls from here on, leaving the writer alone: each batch, once full or at
    // sync(), is written whole into room(size), room for size bytes that the owner gives.
    using RecordRoom = std::function<char*(qsizetype size)>;
    void record(RecordRoom room);
    bool records() const { return bool(recordRoom_); }
    // Drops the calls recorded since the last batch was written.
    void forgetRecorded() { batch_.clear(); }
    // A batch another queue recorded, run after the calls posted before it.
    void postRecorded(QByteArrayView recorded);
    // A report posts calls by the million, nearly all without a text of their own: those are
    // written into the batch here, inline.
    void post(Call call)
    {
        if (!batching_ || !call.text.isEmpty()) {
            postApart(std::move(call));
            return;
        }
        Packed& packed = newCall(call.kind);
        Pack(call, packed);
        if (call.kept)
            keep(packed, call.kept);
        callAdded();
    }
    // A line of text in the current font's bytes, drawn left aligned at x, y: the owner writes
    // the bytes into textRoom, room for at most size bytes that stays its own until postText
    // posts the first count of them. A report draws lines by the million: they go over in
    // the batch's own bytes, with none of the report's strings.
    char* textRoom(qsizetype size)
    {
        Batch& b = batch_;
        if (b.bytesUsed + size > b.bytesRoom)
            growBytes(size);
        return b.bytes.get() + b.bytesUsed;
    }
    // continued: the piece goes on the line's piece posted last (DrawEncodedText).
    void postText(float x, float y, qsizetype count, bool continued = false)
    {
        if (!batching_) {
            drawTextHere(x, y, count, continued);
            return;
        }
        Batch& b = batch_;
        Packed& call = lineCall();
        if (continued) {
            call.style |= Packed::Continued;
            noteLast();
        }
        call.a = x;
        call.b = y;
        call.at = quint32(b.bytesUsed);
        call.size = quint32(count);
        b.bytesUsed += count;
        callAdded();
    }
    // Waits until every call posted has run; throws what the thread threw. A queue that records
    // writes what it holds.
    void sync();
    // Ends the thread, dropping the calls not run yet.
    void stop() noexcept;

private:
    // A call as a batch holds it: 32 bytes, its text apart. A report posts calls by the
    // million; the owner fills batches that other threads have read, and each line it writes
    // costs it a trip to them.
    //
    // A line of text carries the text colour posted just before it, if any: more than a quarter
    // of a report's calls would be colours otherwise. Its style then holds whether it continues
    // the line before (Continued) and the colour's own style (ColourSet, LinkColour), and its
    // text is the colour's.
    //
    // A call is made all zeros (Packed{}: no text, style 0), its kind then set; the calls of a
    // batch read back are left as they are made room for (Uninitialised), and copied over.
    struct Packed {
        Call::Kind kind;
        unsigned char text; // where its text is
        quint16 textAt;     // with a text: its place in the batch's owned or kept texts
        qint32 style;
        float a, b, c, d;
        // Text: its bytes in the batch's (at, size); Reference: the number in at.
        quint32 at, size;
        enum : unsigned char { NoText, Owned, Kept };
        enum : qint32 { Continued = 1, ColourSet = 2, LinkColour = 4 }; // a Text call's style
    };
    static_assert(sizeof(Packed) == 32 && std::is_trivially_default_constructible_v<Packed>);
    template <typename T> struct Uninitialised : std::allocator<T> {
        template <typename U> struct rebind {
            using other = Uninitialised<U>;
        };
        template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
        template <typename U, typename... Args> void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    using Calls = std::vector<Packed, Uninitialised<Packed>>;
    // Calls in order, with their texts and the bytes of their lines. A batch that has run
    // comes back to the owner empty, its room kept, to be filled again.
    //
    // Most calls only draw (lines of text, colours, rules); the few others are noted as they
    // are posted (pages begun and ended, fonts, pictures, links, destinations, bookmarks, a
    // line that continues another), so that the writer's thread finds a page's turns without
    // looking at every call.
    struct Batch {
        Calls calls;
        std::vector<quint16> noted; // places in calls, rising
        std::vector<QString> owned;
        std::vector<const QString*> kept;
        std::unique_ptr<char[]> bytes;
        qsizetype bytesUsed = 0, bytesRoom = 0;
        void clear()
        {
            calls.clear();
            noted.clear();
            owned.clear();
            kept.clear();
            bytesUsed = 0;
        }
        const QString& textOf(const Packed& call) const;
        QByteArrayView bytesOf(const Packed& call) const
        {
            return call.kind == Call::Text ? QByteArrayView(bytes.get() + call.at, call.size)
                                           : QByteArrayView();
        }
    };
    class Sheets;     // the pages drawn on helpers
    class OwnColours; // a sheet's colours
    struct Sheet;
    // Calls are handed over this many at a time: a batch is a few hundred lines of a page.
    static constexpr size_t BatchCalls = 1024;
    static_assert(BatchCalls <= 0x10000, "a call's text is found by 16 bits");
    // A call with a text of its own, or any call while no thread runs.
    void postApart(Call&& call);
    // A batch names the same few kept texts again and again (the colour of every line): one
    // met among the last few is named by its place.
    void keep(Packed& packed, const QString* kept)
    {
        std::vector<const QString*>& texts = batch_.kept;
        packed.text = Packed::Kept;
        for (size_t i = texts.size(), last = std::min<size_t>(texts.size(), 4); last > 0; --last)
            if (texts[--i] == kept) {
                packed.textAt = quint16(i);
                return;
            }
        packed.textAt = quint16(texts.size());
        texts.push_back(kept);
    }
    void growBytes(qsizetype size); // room for size bytes more in the batch
    void drawTextHere(float x, float y, qsizetype count, bool continued);
    // A new call at the batch's end, to be filled in; callAdded() once it is. The calls are
    // written where the batch holds them: a call made apart and copied in is read back in one
    // piece right after it was written in several, which stalls the owner.
    Packed& newCall(Call::Kind kind)
    {
        Calls& calls = batch_.calls;
        if (calls.capacity() == 0)
            calls.reserve(BatchCalls);
        Packed& call = calls.emplace_back(Packed{});
        call.kind = kind;
        if ((DrawingKinds >> kind & 1) == 0)
            noteLast();
        return call;
    }
    // The calls that only draw, as bits by kind; a Text call is noted when it continues a line.
    static constexpr unsigned DrawingKinds =
        1u << Call::Text | 1u << Call::TextColour | 1u << Call::Line | 1u << Call::LineWidth |
        1u << Call::FillColour | 1u << Call::LineColour | 1u << Call::Rect;
    void noteLast()
    {
        std::vector<quint16>& noted = batch_.noted;
        if (noted.capacity() == 0)
            noted.reserve(BatchCalls / 4);
        noted.push_back(quint16(batch_.calls.size() - 1));
    }
    // A line's call: the text colour posted just before it, taken in, else a new call.
    Packed& lineCall()
    {
        Calls& calls = batch_.calls;
        if (calls.empty() || calls.back().kind != Call::TextColour)
            return newCall(Call::Text);
        Packed& call = calls.back(); // its text, if any, is the colour's
        call.kind = Call::Text;
        call.style = Packed::ColourSet | (call.style == 1 ? Packed::LinkColour : 0);
        return call;
    }
    // Hands the batch over once it is full.
    void callAdded()
    {
        if (batch_.calls.size() >= BatchCalls)
            handOver();
    }
    void handOver();
    // A batch as record() writes it, its size first, and back.
    static qsizetype RecordedSize(const Batch& batch);
    static void WriteRecorded(const Batch& batch, char* into);
    static void ReadRecorded(QByteArrayView recorded, Batch& batch);
    // A batch the sheets' pages share; when the last of them is done with it, its room comes
    // back to be filled again (spare()).
    std::shared_ptr<const Batch> share(Batch&& batch);
    Batch spare();
    // A call on the writer, with its text and the bytes of its line.
    void applyHere(const Packed& call, const QString& text, QByteArrayView bytes);
    void applyHere(const Batch& batch, const Packed& call)
    {
        applyHere(call, batch.textOf(call), batch.bytesOf(call));
    }
    // A call that only draws, on the writer or on a sheet (with colours of its own); false for
    // any other.
    bool draw(pdf::QuirePDF& on, const Packed& call, const QString& text, QByteArrayView bytes,
              OwnColours* own = nullptr) const;
    static void Pack(const Call& call, Packed& packed) // but its kind and text
    {
        packed.style = call.style;
        packed.a = call.a;
        packed.b = call.b;
        packed.c = call.c;
        packed.d = call.d;
        if (call.kind == Call::Reference)
            packed.at = quint32(qint32(call.bytesAt));
    }
    // A TextColour call's colour: its text, else the link colour or black.
    const QString& textColour(const QString& text, bool link) const
    {
        return !text.isEmpty() ? text : link ? linkColour_ : black_;
    }
    // A Reference call's destination, "K.N", written into name.
    static constexpr size_t ReferenceNameRoom = 16;
    static QByteArrayView ReferenceName(const Packed& call, char (&name)[ReferenceNameRoom]);

    pdf::QuirePDF& writer_;
    const int encoding_;
    const QString linkColour_, black_;
    const int pageThreads_;
    bool threaded_ = false; // the owner's
    bool batching_ = false; // threaded or recording: calls go into batches
    RecordRoom recordRoom_;
    Batch batch_;                    // the owner's: calls not handed over yet
    std::unique_ptr<Sheets> sheets_; // while the thread runs: the thread's, the owner's after sync
    std::mutex sparesLock_;
    std::vector<Batch> spares_;  // batches the sheets are done with
    OrderedWriter<Batch> queue_; // last: ended before the state it uses is gone
};

} // namespace rw
