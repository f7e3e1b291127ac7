/*
 * Records drawing calls as packed bytes and later plays them on a PageTarget in the same order.
 * Each recording method writes one byte of kind and then its values, and drawOn() must read
 * exactly those values in that sequence, so a change to one side needs the same change to the
 * other. Font and colour names are stored once in names_ and recorded by number. The bytes lie in
 * blocks; once memory passes a bound, filled blocks move to a file and are read back one at a time
 * during playing.
 */
#include "output/pdf/PageCalls.h"

#include "output/OutputTarget.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace rw {

namespace {

constexpr qsizetype Floats(int n)
{
    return n * qsizetype(sizeof(float));
}

// A length of four bytes, then two for each UTF-16 unit: "Anna" takes 12.
constexpr qsizetype TextSize(qsizetype length)
{
    return qsizetype(sizeof(qint32)) + length * qsizetype(sizeof(char16_t));
}

} // namespace

// The record.

char* PageCalls::room(qsizetype size)
{
    // A record never spans two blocks: if it does not fit, the rest of the block stays unused. One
    // larger than blockSize_ gets a block of exactly its size.
    if (blocks_.empty() || blocks_.back().room - blocks_.back().size < size) {
        if (!blocks_.empty())
            putAside(blocks_.back()); // filled: nothing is added to it again
        const qsizetype room = std::max(size, blockSize_);
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(size_t(room)), 0, room});
        // held_ counts the room allocated, not the bytes used; putAside() subtracts the same
        // figure.
        held_ += room;
    }
    Block& block = blocks_.back();
    char* at = block.data.get() + block.size;
    block.size += size;
    return at;
}

void PageCalls::begin(Kind kind, qsizetype payload)
{
    // payload must equal the bytes added afterwards, as add() checks no bounds. Too small a figure
    // writes past the record; too large a one leaves stray bytes that the reader takes for the
    // next kind. A line needs 1 + 16 = 17 bytes.
    at_ = room(1 + payload);
    *at_++ = char(kind);
}

template <typename T> void PageCalls::add(T value)
{
    // Copied bytewise because the one-byte kind leaves the values unaligned.
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
}

void PageCalls::addText(QStringView text)
{
    add(qint32(text.size()));
    if (text.isEmpty()) // an empty view may hold no pointer, which memcpy must not be given
        return;
    std::memcpy(at_, text.data(), size_t(text.size()) * sizeof(char16_t));
    at_ += text.size() * qsizetype(sizeof(char16_t));
}

void PageCalls::addName(const QString& name)
{
    const auto known = std::find(names_.begin(), names_.end(), name);
    // Worked out before push_back, which may invalidate known. A new name gets the old count as
    // its number, which is its index.
    const qsizetype number = known - names_.begin();
    if (known == names_.end())
        names_.push_back(name);
    add(qint32(number));
}

void PageCalls::forget()
{
    // names_ is kept, so names met before keep their numbers.
    blocks_.clear();
    held_ = 0;
}

void PageCalls::clear()
{
    // A single block still in memory is reused, its room staying counted in held_. With several
    // blocks, or one that was put aside, everything is dropped.
    if (blocks_.size() != 1 || !blocks_.front().data) {
        forget();
        return;
    }
    blocks_.front().size = 0;
}

qint64 PageCalls::bytes() const
{
    // Includes blocks that were put aside, unlike held_.
    qint64 bytes = 0;
    for (const Block& block : blocks_)
        bytes += block.size;
    return bytes;
}

void PageCalls::holdAtMost(qint64 bytes, const QString& folder)
{
    heldMost_ = bytes;
    // An eighth of the bound, but at least 4096: a bound of 8000 gives 4096, not 1000. Blocks
    // already allocated keep their room.
    asideFolder_ = folder;
    // Blocks small enough for a few to be held within the bound.
    blockSize_ = std::clamp(qsizetype(bytes / 8), qsizetype(4096), BlockSize);
}

void PageCalls::putAside(Block& block)
{
    // A negative bound means that nothing is put aside. The block being filled is not offered
    // here, so it stays in memory even above the bound.
    if (heldMost_ < 0 || held_ <= heldMost_ || asideFailed_)
        return;
    if (!asideOpen_)
        asideOpen_ = aside_.create(asideFolder_);
    const qint64 at =
        asideOpen_ ? aside_.append(QByteArray::fromRawData(block.data.get(), block.size)) : -1;
    if (at < 0) {
        asideFailed_ = true; // held in memory from here on
        return;
    }
    // The memory is released only after the append succeeded, so a failure loses nothing; at is
    // then the only way to the bytes.
    block.at = at;
    block.data.reset();
    held_ -= block.room;
}

const char* PageCalls::dataOf(size_t block, QByteArray& readBack) const
{
    // The pointer leads into the block or into readBack, so it holds only until that block is
    // released or readBack changes.
    const Block& b = blocks_[block];
    if (b.data)
        return b.data.get();
    if (!aside_.read(b.at, b.size, readBack))
        throw OutputLost(PathFileAccessError,
                         QStringLiteral("Pages laid out beside the report could not be read back "
                                        "from the folder \"%1\": %2.")
                             .arg(QFileInfo(asideFolder_).absoluteFilePath(),
                                  QString::fromLocal8Bit(std::strerror(aside_.error()))));
    return readBack.constData();
}

// The calls.

void PageCalls::font(const QString& name, float size, qint32 style)
{
    begin(Font, Floats(1) + 2 * qsizetype(sizeof(qint32)));
    add(size);
    add(style);
    addName(name);
}

void PageCalls::text(float x, float y, QStringView text)
{
    begin(Text, Floats(2) + TextSize(text.size()));
    add(x);
    add(y);
    addText(text);
}

void PageCalls::linkColour(bool on)
{
    begin(LinkColour, 1);
    add(quint8(on ? 1 : 0));
}

void PageCalls::link(QStringView destination)
{
    begin(Link, TextSize(destination.size()));
    addText(destination);
}

void PageCalls::reference(QChar kind, qint32 number)
{
    begin(Reference, 2 * qsizetype(sizeof(qint32)));
    // Widened to 32 bits here; drawOn() narrows it back to a character.
    add(qint32(kind.unicode()));
    add(number);
}

void PageCalls::line(float x1, float y1, float x2, float y2)
{
    begin(Line, Floats(4));
    add(x1);
    add(y1);
    add(x2);
    add(y2);
}

void PageCalls::lineWidth(float width)
{
    begin(LineWidth, Floats(1));
    add(width);
}

void PageCalls::colour(Kind kind, const QString& colour)
{
    // kind must be FillColour, LineColour or TextColour, the kinds drawOn() reads as a single
    // name.
    begin(kind, sizeof(qint32));
    addName(colour);
}

void PageCalls::rect(float x, float y, float width, float height, int style)
{
    begin(Rect, Floats(4) + qsizetype(sizeof(qint32)));
    add(x);
    add(y);
    add(width);
    add(height);
    add(qint32(style));
}

void PageCalls::destination(QStringView name, float y)
{
    begin(Destination, Floats(1) + TextSize(name.size()));
    add(y);
    addText(name);
}

void PageCalls::bookmark(QStringView title, int level, float y)
{
    begin(Bookmark, Floats(1) + qsizetype(sizeof(qint32)) + TextSize(title.size()));
    add(y);
    add(qint32(level));
    addText(title);
}

void PageCalls::page(Kind kind)
{
    // For kinds without values: NewPage, BeginPage and EndPage.
    begin(kind, 0);
}

void PageCalls::mark(qsizetype id)
{
    begin(Mark, sizeof(qint64));
    add(qint64(id));
}

char* PageCalls::posted(qsizetype size)
{
    begin(Posted, qsizetype(sizeof(qint32)) + size);
    add(qint32(size));
    // The caller fills size bytes here, and must do so before recording anything else: the next
    // record may put this block aside and free its memory.
    return at_;
}

void PageCalls::held(const QString& font, float size, qint32 style, qint32 colourKind,
                     const QString& colour)
{
    // Five values of four bytes. drawOn() does not read them itself but leaves them to its own
    // callback.
    begin(Held, Floats(1) + 4 * qsizetype(sizeof(qint32)));
    addName(font);
    add(size);
    add(style);
    add(colourKind);
    addName(colour);
}

// Reading back.

bool PageCalls::Reader::nextBlock()
{
    // here_ is null only before the first block, so block_ moves on from the second call.
    if (here_) { // the block read is done with
        ++block_;
        at_ = 0;
        here_ = nullptr;
    }
    // clear() can leave a block without records, which has no kind to read.
    while (block_ < calls_.blocks_.size() && calls_.blocks_[block_].size == 0)
        ++block_;
    if (block_ >= calls_.blocks_.size())
        return false;
    here_ = calls_.dataOf(block_, readBack_);
    return true;
}

QString PageCalls::Reader::text()
{
    const qint32 length = take<qint32>();
    const char* at = here_ + at_;
    at_ += length * qsizetype(sizeof(char16_t));
    // A copy, since the block's bytes may be replaced when the next block is read.
    QString text(length, Qt::Uninitialized);
    std::memcpy(text.data(), at, size_t(length) * sizeof(char16_t));
    return text;
}

void PageCalls::drawOn(PageTarget& target, const std::function<void(qsizetype mark)>& at,
                       const TextLine& text, const OwnCall& own) const
{
    // Each call starts a fresh reader, so a record can be drawn repeatedly.
    Reader calls(*this);
    for (Kind kind; calls.next(kind);) {
        switch (kind) {
        case Font: {
            // Each read moves the position on, and C++ does not fix the order in which arguments
            // are evaluated. Hence the locals: at most one read may stand in a call's argument
            // list.
            const float size = calls.number();
            const qint32 style = calls.whole32();
            target.selectFont(calls.named(), size, style);
            break;
        }
        case Text: {
            const float x = calls.number();
            const float y = calls.number();
            // When given, the callback takes the place of drawText() for each text.
            if (text)
                text(x, y, calls.text());
            else
                target.drawText(x, y, calls.text());
            break;
        }
        case LinkColour:
            target.setLinkColour(calls.flag());
            break;
        case Link:
            target.linkLastText(calls.text());
            break;
        case Reference: {
            const QChar letter(char16_t(calls.whole32()));
            target.linkReference(letter, calls.whole32());
            break;
        }
        case Line: {
            const float x1 = calls.number();
            const float y1 = calls.number();
            const float x2 = calls.number();
            const float y2 = calls.number();
            target.drawLine(x1, y1, x2, y2);
            break;
        }
        case LineWidth:
            target.setLineWidth(calls.number());
            break;
        case FillColour:
            target.setFillColour(calls.named());
            break;
        case LineColour:
            target.setLineColour(calls.named());
            break;
        case TextColour:
            target.setTextColour(calls.named());
            break;
        case Rect: {
            const float x = calls.number();
            const float y = calls.number();
            const float width = calls.number();
            const float height = calls.number();
            target.drawRect(x, y, width, height, calls.whole32());
            break;
        }
        case NewPage:
            target.newPage();
            break;
        case BeginPage:
            target.beginPage();
            break;
        case EndPage:
            target.endPage();
            break;
        case Destination: {
            const float y = calls.number();
            target.defineDestination(calls.text(), y);
            break;
        }
        case Bookmark: {
            const float y = calls.number();
            const qint32 level = calls.whole32();
            target.addBookmark(calls.text(), level, y);
            break;
        }
        case Mark:
            // An empty at would throw here, so it is needed whenever marks were recorded; the same
            // holds for own below.
            at(calls.whole());
            break;
        case Posted:
        case Held:
            // own must read the whole record, for Posted the length and then that many bytes, or
            // the next kind is read from the wrong place.
            own(kind, calls);
            break;
        }
    }
}

} // namespace rw
