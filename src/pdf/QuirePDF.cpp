// The writer's state, units and settings, the object writer and the stream writer.
#include "pdf/QuirePDF.h"

#include "pdf/Deflate.h"
#include "pdf/PdfFormat.h"
#include "pdf/Protection.h"
#include "pdf/StreamFilters.h"
#include "platform/CodePage.h"
#include "platform/FileDescriptor.h"
#include "platform/SideBySide.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <charconv>
#include <cmath>
#include <cstring>

namespace rw::pdf {

namespace {

struct PaperSize {
    int code;
    double width, height;
};
constexpr PaperSize PaperSizes[] = {
    {-8, 2384, 3371}, {-7, 3371, 2384}, {-6, 1685, 2384}, {-5, 2384, 1685}, {-4, 1192, 1685},
    {-3, 1685, 1192}, {-2, 842, 1192},  {-1, 1192, 842},  {0, 596, 842},    {1, 842, 596},
    {2, 421, 596},    {3, 596, 421},    {4, 298, 421},    {5, 421, 298},    {6, 210, 298},
    {7, 298, 210},    {8, 612, 792},    {9, 792, 612},    {10, 792, 1224},  {11, 1224, 792},
    {12, 612, 1008},  {13, 1008, 612},  {14, 396, 612},   {15, 612, 396},   {16, 522, 756},
    {17, 756, 522},
};

// Windows locale identifiers by their primary language, for the code page of the conversion.
QString LocaleCodePage(int lcid)
{
    switch (lcid & 0x3FF) {
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1A:
    case 0x1B:
    case 0x24:
    case 0x1C:
        return QStringLiteral("windows-1250"); // Czech, Hungarian, Polish, Romanian, ...
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x02:
    case 0x2F:
        return QStringLiteral("windows-1251"); // Russian, Ukrainian, Belarusian, Bulgarian
    case 0x08:
        return QStringLiteral("windows-1253"); // Greek
    case 0x1F:
        return QStringLiteral("windows-1254"); // Turkish
    case 0x25:
    case 0x26:
    case 0x27:
        return QStringLiteral("windows-1257"); // Estonian, Latvian, Lithuanian
    default:
        return QStringLiteral("windows-1252");
    }
}

} // namespace

QuirePDF::QuirePDF()
{
    Abort();
}

QuirePDF::~QuirePDF() = default;

void QuirePDF::Abort()
{
    deflating_.clear(); // what the helpers still deflate is dropped with them
    if (out_) {
        FlushOut();
        SettleFile();
        writeBehind_.finish(); // what it met no longer matters
        out_->close();         // the partial file stays
    }
    out_.reset();
    ForgetHeld();
    protected_ = false;
    rc4_.clear();
    outFileName_.clear();
    finalFileSize_ = 0;
    memoryUsage_ = 1;
    extraMinorVersion_ = 0;
    streamFilters_ = 0;
    compressionLevel_ = 0;
    infoTitle_ = QStringLiteral("(senza titolo)");
    infoSubject_.clear();
    infoKeywords_.clear();
    infoAuthor_.clear();
    infoCreator_ = QStringLiteral("Rootpress");
    infoProducer_ = Banner();
    infoCreated_ = QDateTime::currentDateTime();
    SetScale(0);
    SetPaperSize(0);
    defaultViewMode_ = pageViewMode_ = 0;
    marginLeft_ = marginRight_ = marginTop_ = marginBottom_ = 0;
    clipToMargins_ = false;
    pageOpen_ = false;
    pageLabelText_.clear();
    pageAnnots_.clear();
    pageKids_.clear();
    pageTable_.clear();
    pageCount_ = 0;
    viewerFlags_ = 0;
    supplements_.clear();
    supplementCodes_.clear();
    fonts_.clear();
    fontChoices_.clear();
    curFont_ = nullptr;
    fontResources_.clear();
    textColor_ = QStringLiteral("#000000");
    lineColor_ = QStringLiteral("#000000");
    fillColor_ = QStringLiteral("#FFFFFF");
    charSpacing_ = wordSpacing_ = 0;
    horizontalScaling_ = 100;
    lineSpacing_ = 1;
    fontFamily_.clear();
    fontSize_ = 0;
    curX_ = curY_ = 0;
    gstates_.clear();
    errNumber_ = 0;
    maxObject_ = 0;
    xref_.assign(1, 0);
    written_ = 0;
    writeFailed_ = false;
    outErrno_ = 0;
    resetLinks();
    resetImages();
    resetPaints();
    resetForms();
    resetRecording();
    imports_.clear();
}

qint64 QuirePDF::FileSize() const
{
    return out_ ? written_ : finalFileSize_;
}

double QuirePDF::GetPageWidth(bool KeepMargins) const
{
    return float((pageWidth_ - (KeepMargins ? marginLeft_ + marginRight_ : 0)) / scale_);
}

double QuirePDF::GetPageHeight(bool KeepMargins) const
{
    return float((pageHeight_ - (KeepMargins ? marginTop_ + marginBottom_ : 0)) / scale_);
}

void QuirePDF::SetXY(double X, double Y)
{
    curX_ = X * scale_;
    curY_ = Y * scale_;
}

void QuirePDF::MoveTo(double X, double Y)
{
    OutContent(FmtUser(X) + " " + FmtUser(Y) + " m");
    SetXY(X, Y);
}

void QuirePDF::SetDocProperty(const QString& DocTitle, const QString& DocSubject,
                              const QString& DocAuthor, const QString& DocCreator,
                              const QString& DocProducer, const QString& DocKeywords)
{
    infoTitle_ = DocTitle;
    infoSubject_ = DocSubject;
    infoKeywords_ = DocKeywords;
    if (!DocAuthor.isEmpty())
        infoAuthor_ = DocAuthor;
    if (!DocCreator.isEmpty())
        infoCreator_ = DocCreator;
    if (!DocProducer.isEmpty())
        infoProducer_ = DocProducer;
    setDocumentCaption(DocTitle);
}

void QuirePDF::SetMargins(double Left, double Right, double Top, double Bottom, bool ClipPage)
{
    marginLeft_ = Left * scale_;
    marginRight_ = Right * scale_;
    marginTop_ = Top * scale_;
    marginBottom_ = Bottom * scale_;
    clipToMargins_ = ClipPage;
}

void QuirePDF::SetMemoryUsage(int Value)
{
    if (Value >= 1 && Value <= 10)
        memoryUsage_ = Value;
}

void QuirePDF::SetPaperSize(int PaperSize, double UserWidth, double UserHeight)
{
    if (PaperSize == 255) {
        pageWidth_ = UserWidth * scale_;
        pageHeight_ = UserHeight * scale_;
        return;
    }
    for (const auto& p : PaperSizes)
        if (p.code == PaperSize) {
            pageWidth_ = p.width;
            pageHeight_ = p.height;
        }
}

void QuirePDF::SetScale(int ScaleMode, double UserFactor)
{
    switch (ScaleMode) {
    case 0:
        scale_ = 1;
        break;
    case 1:
        scale_ = 72;
        break;
    case 2:
        scale_ = double(72.0f / 25.4f);
        break;
    case 3:
        scale_ = double(720.0f / 25.4f);
        break;
    case 255:
        if (UserFactor > 0)
            scale_ = UserFactor;
        break;
    default:
        break;
    }
}

void QuirePDF::zzSetLocale(int identifier)
{
    convLocale_ = identifier;
}

QString QuirePDF::ConversionCodePage() const
{
    return LocaleCodePage(convLocale_);
}

// ---- object writer -------------------------------------------------------------------------

namespace {

// The file is written in blocks of this size.
constexpr qsizetype OutBlock = 1 << 20;
// Pieces this long go through the block, copied, at most; objects written whole are held there.
constexpr qsizetype WrittenInPlace = 16 * 1024;
// Arrays this long (a page's content, a font file) go to the file from where they are, laid in
// the block, instead of copied into it: a report's pages are most of its file.
constexpr qsizetype LaidInPlace = 4 * 1024;
// The held block goes to the file's thread once it has this many pieces laid in, or this many
// bytes of them: a few dozen pages' contents at a time, in one write.
constexpr size_t LaidAtMost = 64;
constexpr qsizetype LaidBytesAtMost = 2 * OutBlock;

} // namespace

void QuirePDF::OutBytes(QByteArrayView bytes)
{
    if (packTarget_) {
        AppendView(*packTarget_, bytes);
        return;
    }
    if (!deflating_.empty()) {
        AppendView(deflating_.back().after, bytes);
        return;
    }
    EmitBytes(bytes);
}

void QuirePDF::OutWhole(QByteArray bytes)
{
    if (packTarget_ || !deflating_.empty() || bytes.size() < LaidInPlace)
        OutBytes(bytes);
    else
        EmitWhole(std::move(bytes));
}

void QuirePDF::EmitBytes(QByteArrayView bytes)
{
    if (bytes.size() < WrittenInPlace) {
        // (an empty view may hold no pointer, which memcpy must not be given)
        if (char* room = HeldRoom(bytes.size()); room && !bytes.isEmpty())
            std::memcpy(room, bytes.data(), size_t(bytes.size()));
        return;
    }
    EmitWhole(bytes.toByteArray());
}

void QuirePDF::EmitWhole(QByteArray bytes)
{
    if (bytes.size() < LaidInPlace) {
        EmitBytes(bytes);
        return;
    }
    if (!out_ || writeFailed_) {
        writeFailed_ = true;
        return;
    }
    written_ += bytes.size();
    LayInPlace(std::move(bytes));
}

namespace {

// What the file's thread met: the system's reason.
struct FileWriteFailed {
    int system;
};

} // namespace

// The file's thread is woken for a few pages' worth at a time, and the writer waits while
// a few blocks' worth is in flight.
void QuirePDF::StartFileWriter()
{
    const int fd = out_->handle();
    fileWriter_ = std::make_unique<OrderedWriter<FilePiece>>(
        [this, fd](FilePiece& piece) { WriteFilePiece(fd, piece); },
        OrderedWriter<FilePiece>::Limits{.pieces = 32,
                                         .bytes = 16 * OutBlock,
                                         .wakePieces = 8,
                                         .wakeBytes = 2 * OutBlock,
                                         .spares = 8,
                                         .resumePieces = 16},
        [](const FilePiece& piece) { return piece.held + piece.laidBytes; });
    fileWriter_->start();
}

void QuirePDF::WriteFilePiece(int fd, FilePiece& piece)
{
    // The block's bytes in turn, each laid piece in its place among them.
    std::vector<iovec> parts;
    parts.reserve(2 * piece.laid.size() + 1);
    const auto add = [&parts](const char* bytes, qsizetype size) {
        if (size > 0)
            parts.push_back({const_cast<char*>(bytes), size_t(size)});
    };
    qsizetype from = 0;
    for (const LaidPiece& laid : piece.laid) {
        add(piece.block.get() + from, laid.at - from);
        add(laid.bytes.constData(), laid.bytes.size());
        from = laid.at;
    }
    add(piece.block.get() + from, piece.held - from);
    if (!WriteAll(fd, parts))
        throw FileWriteFailed{errno};
    writeBehind_.written(fd, piece.end);
    piece.held = 0;
    piece.laid.clear(); // its room kept; the block is kept for what follows
    piece.laidBytes = 0;
}

void QuirePDF::LayInPlace(QByteArray bytes)
{
    outLaidBytes_ += bytes.size();
    outLaid_.push_back({outHeld_, std::move(bytes)});
    if (outLaid_.size() >= LaidAtMost || outLaidBytes_ >= LaidBytesAtMost)
        HandToFile();
}

void QuirePDF::HandToFile()
{
    FilePiece piece = fileWriter_->spare();
    std::swap(piece.block, outBlock_); // the spare's block, if any, holds what follows
    piece.held = std::exchange(outHeld_, 0);
    std::swap(piece.laid, outLaid_);
    piece.laidBytes = std::exchange(outLaidBytes_, 0);
    piece.end = written_;
    try {
        fileWriter_->hand(std::move(piece));
    } catch (const FileWriteFailed& failed) {
        NoteWriteFailure(QFileDevice::WriteError, failed.system);
    }
}

void QuirePDF::SettleFile()
{
    if (!fileWriter_)
        return;
    try {
        fileWriter_->drain();
    } catch (const FileWriteFailed& failed) {
        NoteWriteFailure(QFileDevice::WriteError, failed.system);
    }
    fileWriter_.reset();
}

char* QuirePDF::HeldRoom(qsizetype size)
{
    if (!out_ || writeFailed_) {
        writeFailed_ = true;
        return nullptr;
    }
    if (outHeld_ + size > OutBlock)
        FlushOut();
    if (!outBlock_)
        outBlock_ = std::make_unique_for_overwrite<char[]>(size_t(OutBlock));
    char* room = outBlock_.get() + outHeld_;
    outHeld_ += size;
    written_ += size;
    return room;
}

void QuirePDF::OutLine(QByteArrayView line)
{
    OutBytes(line);
    OutBytes("\n");
}

void QuirePDF::FlushOut()
{
    if (out_ && !writeFailed_ && (outHeld_ > 0 || !outLaid_.empty()))
        HandToFile();
    outHeld_ = 0;
    outLaid_.clear();
    outLaidBytes_ = 0;
}

void QuirePDF::NoteWriteFailure()
{
    const int system = errno;
    NoteWriteFailure(out_->error(), system);
}

void QuirePDF::NoteWriteFailure(QFileDevice::FileError error, int system)
{
    writeFailed_ = true;
    outError_ = error;
    outErrno_ = system;
}

int QuirePDF::NumberObject(int number)
{
    if (number == 0)
        number = maxObject_ + 1;
    maxObject_ = std::max(maxObject_, number);
    if (size_t(maxObject_) >= xref_.size())
        xref_.resize(size_t(maxObject_) + 10 + size_t(memoryUsage_) * size_t(maxObject_) / 5, -1);
    currentObject_ = number;
    return number;
}

int QuirePDF::BeginObj(int number, bool packable)
{
    packable = packable && packsObjects();
    number = NumberObject(number);
    if (packable) {
        xref_[size_t(number)] = -1; // its place is the stream's, told in packedAt_
        packIndex_.emplace_back(number, int(packBody_.size()));
        packTarget_ = &packBody_;
        return number;
    }
    if (deflating_.empty()) {
        xref_[size_t(number)] = written_;
    } else {
        xref_[size_t(number)] = -1; // told when the stream before it is written
        deflating_.back().objects.emplace_back(number, deflating_.back().after.size());
    }
    char line[32];
    char* end = std::to_chars(line, line + 20, number).ptr;
    std::memcpy(end, " 0 obj\n", 7);
    OutBytes(QByteArrayView(line, end + 7 - line));
    return number;
}

namespace {

constexpr QByteArrayView ObjectHead(" 0 obj\n"), ObjectEnd("\nendobj\n");

} // namespace

bool QuirePDF::WritesWholeObject(qsizetype size) const
{
    return WritesInPlace(qsizetype(sizeof SpelledNumber::digits) + ObjectHead.size() + size +
                         ObjectEnd.size());
}

bool QuirePDF::WritesInPlace(qsizetype size) const
{
    return !packsObjects() && !packTarget_ && deflating_.empty() && size < WrittenInPlace && out_ &&
           !writeFailed_;
}

// Links are most of a report's objects: one that goes straight to the file is written there
// whole, its head, body and end at once.
QuirePDF::SpelledNumber QuirePDF::WriteWholeObject(QByteArrayView body)
{
    if (!WritesWholeObject(body.size())) {
        const int number = BeginObj(0, true);
        OutLine(body);
        EndObj();
        return SpelledNumber(number);
    }
    const SpelledNumber number(NumberObject(0));
    xref_[size_t(currentObject_)] = written_;
    char* at = HeldRoom(number.size + ObjectHead.size() + body.size() + ObjectEnd.size());
    // The room is longer than the digits' buffer: it goes over whole, and the head then
    // covers what lies past the number.
    std::memcpy(at, number.digits, sizeof number.digits);
    at += number.size;
    std::memcpy(at, ObjectHead.data(), size_t(ObjectHead.size()));
    at += ObjectHead.size();
    std::memcpy(at, body.data(), size_t(body.size()));
    std::memcpy(at + body.size(), ObjectEnd.data(), size_t(ObjectEnd.size()));
    return number;
}

// A page drawn apart brings its links' dictionaries together: the objects that go straight to
// the file are written a room's worth at a time, each number spelled from the one before.
QuirePDF::SpelledNumber QuirePDF::WriteWholeObjects(QByteArrayView bodies,
                                                    std::span<const qsizetype> sizes)
{
    const SpelledNumber first(maxObject_ + 1);
    const auto wholeSize = [](const SpelledNumber& number, qsizetype body) {
        return number.size + ObjectHead.size() + body + ObjectEnd.size();
    };
    const bool inPlace = WritesInPlace(0);
    for (size_t i = 0; i < sizes.size();) {
        // The objects from i on that fit one room.
        SpelledNumber number(maxObject_ + 1);
        qsizetype room = 0;
        size_t end = i;
        for (SpelledNumber next = number; inPlace && end < sizes.size(); ++end, next.countUp()) {
            if (room + wholeSize(next, sizes[end]) >= WrittenInPlace)
                break;
            room += wholeSize(next, sizes[end]);
        }
        if (end == i) { // one that goes its own way
            WriteWholeObject(bodies.first(sizes[i]));
            bodies = bodies.sliced(sizes[i++]);
            continue;
        }
        int n = maxObject_ + 1;
        NumberObject(maxObject_ + int(end - i));
        qint64 offset = written_;
        char* at = HeldRoom(room);
        for (; i < end; ++i, ++n, number.countUp()) {
            xref_[size_t(n)] = offset;
            offset += wholeSize(number, sizes[i]);
            std::memcpy(at, number.digits, size_t(number.size));
            at += number.size;
            std::memcpy(at, ObjectHead.data(), size_t(ObjectHead.size()));
            at += ObjectHead.size();
            std::memcpy(at, bodies.data(), size_t(sizes[i]));
            at += sizes[i];
            std::memcpy(at, ObjectEnd.data(), size_t(ObjectEnd.size()));
            at += ObjectEnd.size();
            bodies = bodies.sliced(sizes[i]);
        }
    }
    return first;
}

void QuirePDF::EndObj()
{
    if (packTarget_) {
        packTarget_->append('\n');
        packTarget_ = nullptr;
        return;
    }
    OutLine("endobj");
}

bool QuirePDF::packsObjects() const
{
    return streamFilters_ == 2 && !protected_;
}

void QuirePDF::FlushPacked()
{
    if (packIndex_.empty())
        return;
    QByteArray head;
    for (const auto& [number, offset] : packIndex_) {
        head += QByteArray::number(number);
        head += ' ';
        head += QByteArray::number(offset);
        head += ' ';
    }
    head += '\n';
    const int stream = BeginObj();
    if (packedAt_.size() < xref_.size())
        packedAt_.resize(xref_.size());
    for (size_t i = 0; i < packIndex_.size(); ++i)
        packedAt_[size_t(packIndex_[i].first)] = {stream, int(i)};
    OutLine("<< /Type /ObjStm /N " + QByteArray::number(qsizetype(packIndex_.size())) + " /First " +
            QByteArray::number(head.size()));
    WriteStream(head + packBody_, stream, {}, 0);
    EndObj();
    packIndex_.clear();
    packBody_.resize(0);
    packedAny_ = true;
    RequireVersion(2); // object streams came with PDF 1.5
}

QByteArray* QuirePDF::ContentBuffer()
{
    if (tilingOpen_)
        return &tilingBuffer_;
    if (recordingObject_)
        return &objectBuffer_;
    if (pageOpen_)
        return &pageBuffer_;
    return nullptr; // nothing is recording
}

void QuirePDF::OutContent(QByteArrayView line)
{
    if (QByteArray* content = ContentBuffer()) {
        RoomWriter out(*content, line.size() + 1);
        out.put('\r');
        out.put(line);
    }
}

void QuirePDF::RequireVersion(int increase)
{
    extraMinorVersion_ = std::max(extraMinorVersion_, increase);
}

void QuirePDF::SetError(const QString& method, int number, const QString& description,
                        const QString& extra)
{
    errNumber_ = number;
    errSource_ = QStringLiteral("QuirePDF.") + method;
    errDescription_ = extra.isEmpty() ? description : description + QStringLiteral(" - ") + extra;
}

QByteArray QuirePDF::FmtUser(double value) const
{
    return FmtNum(float(value) * float(scale_));
}

QByteArray QuirePDF::ToCodePage(const QString& text) const
{
    return CodePage(ConversionCodePage()).fromUnicode(text);
}

// ---- streams -------------------------------------------------------------------------------

void QuirePDF::SetCompression(int CompressionMode, int Quality)
{
    streamFilters_ = CompressionMode;
    compressionLevel_ = std::clamp(Quality, 0, 3);
}

void QuirePDF::WriteStream(QByteArray data, int objectNumber, const QByteArray& filterText,
                           int length1)
{
    if (filterText.isEmpty() && DeflatesAhead(data.size())) {
        DeflateAhead(std::move(data), length1);
        return;
    }
    QByteArray filters = filterText;
    if (filterText.isEmpty()) {
        if (streamFilters_ & 1) {
            data = ToRunLength(data);
            filters.prepend("/RunLengthDecode ");
        }
        if (streamFilters_ & 2) {
            data = pdf::zzToFlateDecode(data, compressionLevel_);
            filters.prepend("/FlateDecode ");
        }
        if (streamFilters_ & 4) {
            data = ToLZW(data, compressionLevel_);
            filters.prepend("/LZWDecode ");
        }
    }
    if (streamFilters_ & 8) {
        data = ToASCII85(data);
        filters.prepend("/ASCII85Decode ");
    }
    if (streamFilters_ & 16) {
        data = ToASCIIHex(data);
        filters.prepend("/ASCIIHexDecode ");
    }
    if (protected_)
        data = rc4_.crypt(ObjectKey(fileKey_, objectNumber ? objectNumber : currentObject_), data);
    if (!filters.isEmpty())
        OutLine("/Filter [" + filters + "]");
    if (length1 > 0)
        OutLine("/Length1 " + QByteArray::number(length1));
    OutBytes("/Length " + QByteArray::number(data.size()) + " >>\rstream\n");
    OutWhole(std::move(data));
    OutLine("\rendstream");
}

namespace {

// Streams shorter than this are deflated in turn: the hand-over would cost more than it saves.
constexpr qsizetype ShortestDeflatedAhead = 4096;

// The helpers beside the writer: the layout and the writer keep two cores busy.
int DeflateHelpers(int asked)
{
    if (asked > 0)
        return asked - 1;
    return std::clamp(QThread::idealThreadCount() - 2, 1, 6);
}

} // namespace

bool QuirePDF::DeflatesAhead(qsizetype size) const
{
    return streamFilters_ == 2 && !protected_ && out_ && !writeFailed_ &&
           size >= ShortestDeflatedAhead && DeflateHelpers(deflateThreads_) > 0;
}

void QuirePDF::DeflateAhead(QByteArray data, int length1)
{
    if (!deflatePool_)
        deflatePool_ = std::make_unique<TaskPool>(unsigned(DeflateHelpers(deflateThreads_)));
    // The same keys and bytes WriteStream writes for a stream deflated in turn.
    auto task = std::make_shared<std::packaged_task<QByteArray()>>(
        [data = std::move(data), level = compressionLevel_, length1] {
            const QByteArray deflated = pdf::zzToFlateDecode(data, level);
            QByteArray piece = "/Filter [/FlateDecode ]\n";
            if (length1 > 0)
                piece += "/Length1 " + QByteArray::number(length1) + "\n";
            piece += "/Length " + QByteArray::number(deflated.size()) + " >>\rstream\n";
            piece += deflated;
            piece += "\rendstream\n";
            return piece;
        });
    deflating_.push_back({task->get_future(), {}, {}});
    deflatePool_->post([task] { (*task)(); });
    SettleDeflating(4 * std::max<size_t>(1, deflatePool_->threads()));
}

void QuirePDF::SettleDeflating(size_t most)
{
    while (!deflating_.empty()) {
        DeflatingStream& front = deflating_.front();
        if (deflating_.size() <= most &&
            front.piece.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        EmitWhole(front.piece.get());
        for (const auto& [number, offset] : front.objects)
            xref_[size_t(number)] = written_ + offset;
        EmitWhole(std::move(front.after));
        deflating_.pop_front();
    }
}

int QuirePDF::WriteTextStream(const QString& text)
{
    const int number = BeginObj();
    OutLine("<<");
    WriteStream(ToCodePage(text), 0, {}, 0);
    EndObj();
    return number;
}

QByteArray QuirePDF::PdfString(const QString& text)
{
    if (text.isEmpty())
        return "()";
    // A text string of the file: single bytes where PDFDocEncoding agrees with Latin-1 (ASCII
    // and U+00A1-U+00FF but the soft hyphen), else UTF-16 with its byte-order mark.
    const bool latin = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || u == '\t' || u == '\r' || u == '\n' ||
               (u >= 0xA1 && u <= 0xFF && u != 0xAD);
    });
    QByteArray bytes;
    if (latin) {
        bytes = text.toLatin1();
    } else {
        bytes = "\xFE\xFF";
        for (QChar c : text) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xFF));
        }
    }
    if (protected_)
        bytes = rc4_.crypt(ObjectKey(fileKey_, currentObject_), bytes);
    return "(" + EscapeText(bytes) + ")";
}

// ---- protection ----------------------------------------------------------------------------

void QuirePDF::SetProtection(int mode, const QString& OwnerPwd, const QString& UserPwd)
{
    protectionMode_ = mode;
    userPwd_ = UserPwd;
    // Without an owner password of its own the document gets a random one: an empty owner
    // password would unlock every permission.
    if (OwnerPwd.trimmed().isEmpty()) {
        QByteArray random(24, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 6);
        ownerPwd_ = QString::fromLatin1(random.toBase64());
    } else {
        ownerPwd_ = OwnerPwd;
    }
    protected_ = true;
    if (mode & Protect128)
        RequireVersion(1);
    ComputeProtection();
}

void QuirePDF::ComputeProtection()
{
    // A file identifier of its own for every document: time, path, size and random bytes.
    QByteArray seed = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    seed += QFileInfo(outFileName_).absoluteFilePath().toUtf8();
    seed += QByteArray::number(FileSize());
    QByteArray random(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 4);
    seed += random;
    fileIdentifier_ = MD5Digest(seed);
    const SecurityValues v = ComputeSecurity(protectionMode_, ToCodePage(ownerPwd_),
                                             ToCodePage(userPwd_), fileIdentifier_);
    fileKey_ = v.fileKey;
    ownerEntry_ = v.ownerEntry;
    userEntry_ = v.userEntry;
    permissionValue_ = v.permission;
    revision_ = v.revision;
    rc4_.clear();
}

} // namespace rw::pdf
