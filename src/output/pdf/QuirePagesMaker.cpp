#include "output/pdf/QuirePagesMaker.h"

#include "output/TextState.h"

#include <algorithm>
#include <cstring>

namespace rw {

QuirePagesMaker::QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles)
    : QuirePdfTarget(std::move(settings), std::move(fontFiles))
{
}

// The record of the calls.

char* QuirePagesMaker::room(qsizetype size)
{
    if (blocks_.empty() || blocks_.back().room - blocks_.back().size < size) {
        const qsizetype room = std::max(size, BlockSize);
        blocks_.push_back({std::make_unique<char[]>(size_t(room)), 0, room});
    }
    Block& block = blocks_.back();
    char* at = block.data.get() + block.size;
    block.size += size;
    return at;
}

void QuirePagesMaker::begin(Kind kind, qsizetype payload)
{
    at_ = room(1 + payload);
    *at_++ = char(kind);
}

template <typename T> void QuirePagesMaker::add(T value)
{
    std::memcpy(at_, &value, sizeof value);
    at_ += sizeof value;
}

void QuirePagesMaker::addText(QStringView text)
{
    add(qint32(text.size()));
    std::memcpy(at_, text.data(), size_t(text.size()) * sizeof(char16_t));
    at_ += text.size() * qsizetype(sizeof(char16_t));
}

void QuirePagesMaker::addName(const QString& name)
{
    const auto known = std::find(names_.begin(), names_.end(), name);
    const qsizetype number = known - names_.begin();
    if (known == names_.end())
        names_.push_back(name);
    add(qint32(number));
}

namespace {

constexpr qsizetype Floats(int n)
{
    return n * qsizetype(sizeof(float));
}

constexpr qsizetype TextSize(qsizetype length)
{
    return qsizetype(sizeof(qint32)) + length * qsizetype(sizeof(char16_t));
}

} // namespace

void QuirePagesMaker::forget()
{
    blocks_.clear();
}

template <typename T> T QuirePagesMaker::Reader::take()
{
    T value;
    std::memcpy(&value, maker_.blocks_[block_].data.get() + at_, sizeof value);
    at_ += qsizetype(sizeof value);
    return value;
}

bool QuirePagesMaker::Reader::next(Kind& kind)
{
    while (block_ < maker_.blocks_.size() && at_ >= maker_.blocks_[block_].size) {
        ++block_;
        at_ = 0;
    }
    if (block_ >= maker_.blocks_.size())
        return false;
    kind = Kind(take<quint8>());
    return true;
}

float QuirePagesMaker::Reader::number()
{
    return take<float>();
}

qint64 QuirePagesMaker::Reader::whole()
{
    return take<qint64>();
}

qint32 QuirePagesMaker::Reader::whole32()
{
    return take<qint32>();
}

bool QuirePagesMaker::Reader::flag()
{
    return take<quint8>() != 0;
}

QString QuirePagesMaker::Reader::text()
{
    const qint32 length = take<qint32>();
    const char* at = maker_.blocks_[block_].data.get() + at_;
    at_ += length * qsizetype(sizeof(char16_t));
    QString text(length, Qt::Uninitialized);
    std::memcpy(text.data(), at, size_t(length) * sizeof(char16_t));
    return text;
}

QByteArrayView QuirePagesMaker::Reader::bytes()
{
    const qint32 count = take<qint32>();
    const char* at = maker_.blocks_[block_].data.get() + at_;
    at_ += count;
    return {at, count};
}

const QString& QuirePagesMaker::Reader::named()
{
    return maker_.names_[size_t(take<qint32>())];
}

// The calls.

// The font is chosen here too: the maker measures in it.
void QuirePagesMaker::selectFont(const QString& name, float size, qint32 style)
{
    begin(Font, Floats(1) + 2 * qsizetype(sizeof(qint32)));
    add(size);
    add(style);
    addName(name);
    QuirePdfTarget::selectFont(name, size, style);
}

// A line drawn moves the pen by what measure() gives for it, as on the document's target. A
// line the font shows whole is kept as the bytes the target would give its writer; any other
// as text, for the target to find how to show it.
float QuirePagesMaker::drawText(float x, float y, const QString& text)
{
    const qsizetype head = Floats(2) + qsizetype(sizeof(qint32));
    begin(Encoded, head + text.size());
    add(x);
    add(y);
    add(qint32(text.size()));
    double width = 0;
    if (encodesWhole(text, at_, &width))
        return x + float(width);
    blocks_.back().size -= 1 + head + text.size();
    begin(Text, Floats(2) + TextSize(text.size()));
    add(x);
    add(y);
    addText(text);
    return x + measure(text);
}

void QuirePagesMaker::setLinkColour(bool on)
{
    begin(LinkColour, 1);
    add(quint8(on ? 1 : 0));
}

void QuirePagesMaker::linkLastText(const QString& destination)
{
    begin(Link, TextSize(destination.size()));
    addText(destination);
}

void QuirePagesMaker::linkReference(QChar kind, qint32 number)
{
    begin(Reference, 2 * qsizetype(sizeof(qint32)));
    add(qint32(kind.unicode()));
    add(number);
}

void QuirePagesMaker::drawLine(float x1, float y1, float x2, float y2)
{
    begin(Line, Floats(4));
    add(x1);
    add(y1);
    add(x2);
    add(y2);
}

void QuirePagesMaker::setLineWidth(float width)
{
    begin(LineWidth, Floats(1));
    add(width);
}

void QuirePagesMaker::setFillColour(const QString& colour)
{
    begin(FillColour, sizeof(qint32));
    addName(colour);
}

void QuirePagesMaker::setLineColour(const QString& colour)
{
    begin(LineColour, sizeof(qint32));
    addName(colour);
}

void QuirePagesMaker::setTextColour(const QString& colour)
{
    begin(TextColour, sizeof(qint32));
    addName(colour);
}

void QuirePagesMaker::drawRect(float x, float y, float width, float height, int style)
{
    begin(Rect, Floats(4) + qsizetype(sizeof(qint32)));
    add(x);
    add(y);
    add(width);
    add(height);
    add(qint32(style));
}

void QuirePagesMaker::drawImage(const QString&, float, float, float, float)
{
    spoiled_ = true;
}

void QuirePagesMaker::defineDestination(const QString& name, float y)
{
    begin(Destination, Floats(1) + TextSize(name.size()));
    add(y);
    addText(name);
}

void QuirePagesMaker::addBookmark(const QString& title, int level, float y)
{
    begin(Bookmark, Floats(1) + qsizetype(sizeof(qint32)) + TextSize(title.size()));
    add(y);
    add(qint32(level));
    addText(title);
}

void QuirePagesMaker::newPage()
{
    begin(NewPage, 0);
    ++state().PDFPageCount;
}

void QuirePagesMaker::beginPage()
{
    begin(BeginPage, 0);
}

void QuirePagesMaker::endPage()
{
    begin(EndPage, 0);
}

void QuirePagesMaker::endDoc(bool) {}

void QuirePagesMaker::mark(qsizetype id)
{
    begin(Mark, sizeof(qint64));
    add(qint64(id));
}

// The document's target.

std::unique_ptr<PageTarget> QuirePdfTarget::pageMaker() const
{
    PdfDocumentSettings settings = settings_;
    settings.pageThreads = 1; // it draws no page
    return std::make_unique<QuirePagesMaker>(std::move(settings), fontFiles_);
}

void QuirePdfTarget::markMade(PageTarget& maker, qsizetype mark) const
{
    static_cast<QuirePagesMaker&>(maker).mark(mark);
}

void QuirePdfTarget::forgetMade(PageTarget& maker) const
{
    static_cast<QuirePagesMaker&>(maker).forget();
}

bool QuirePdfTarget::keptAll(const PageTarget& maker) const
{
    return !static_cast<const QuirePagesMaker&>(maker).spoiled();
}

void QuirePdfTarget::drawEncoded(float x, float y, QByteArrayView bytes)
{
    postChosenFont();
    std::copy_n(bytes.data(), bytes.size(), queue_.textRoom(bytes.size()));
    queue_.postText(x, y, bytes.size());
}

void QuirePdfTarget::drawMadePages(PageTarget& maker, const std::function<void(qsizetype mark)>& at)
{
    using M = QuirePagesMaker;
    M::Reader calls(static_cast<const M&>(maker));
    for (M::Kind kind; calls.next(kind);) {
        switch (kind) {
        case M::Font: {
            const float size = calls.number();
            const qint32 style = calls.whole32();
            selectFont(calls.named(), size, style);
            break;
        }
        case M::Text: {
            const float x = calls.number();
            const float y = calls.number();
            drawText(x, y, calls.text());
            break;
        }
        case M::Encoded: {
            const float x = calls.number();
            const float y = calls.number();
            drawEncoded(x, y, calls.bytes());
            break;
        }
        case M::LinkColour:
            setLinkColour(calls.flag());
            break;
        case M::Link:
            linkLastText(calls.text());
            break;
        case M::Reference: {
            const QChar letter(char16_t(calls.whole32()));
            linkReference(letter, calls.whole32());
            break;
        }
        case M::Line: {
            const float x1 = calls.number();
            const float y1 = calls.number();
            const float x2 = calls.number();
            const float y2 = calls.number();
            drawLine(x1, y1, x2, y2);
            break;
        }
        case M::LineWidth:
            setLineWidth(calls.number());
            break;
        case M::FillColour:
            setFillColour(calls.named());
            break;
        case M::LineColour:
            setLineColour(calls.named());
            break;
        case M::TextColour:
            setTextColour(calls.named());
            break;
        case M::Rect: {
            const float x = calls.number();
            const float y = calls.number();
            const float width = calls.number();
            const float height = calls.number();
            drawRect(x, y, width, height, calls.whole32());
            break;
        }
        case M::NewPage:
            newPage();
            break;
        case M::BeginPage:
            beginPage();
            break;
        case M::EndPage:
            endPage();
            break;
        case M::Destination: {
            const float y = calls.number();
            defineDestination(calls.text(), y);
            break;
        }
        case M::Bookmark: {
            const float y = calls.number();
            const qint32 level = calls.whole32();
            addBookmark(calls.text(), level, y);
            break;
        }
        case M::Mark:
            at(calls.whole());
            break;
        }
    }
}

} // namespace rw
