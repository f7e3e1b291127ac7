#include "output/pdf/QuirePdfTarget.h"

#include "output/LettersNotShown.h"
#include "output/TextState.h"
#include "output/pdf/PdfFonts.h"
#include "pdf/PdfFont.h"
#include "platform/Picture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rw {

namespace {

// The writer's paper codes.
constexpr int A4Portrait = 0, A4Landscape = 1, LetterPortrait = 8, LetterLandscape = 9;
// Printing as the only permission, 40-bit key.
constexpr int PrintOnly = 2052;

bool IsEmbeddedAlias(const QString& name)
{
    return name.startsWith(QLatin1String("MyArialFont")) ||
           name.startsWith(QLatin1String("MyTimesFont"));
}

} // namespace

QuirePdfTarget::QuirePdfTarget(PdfDocumentSettings settings)
    : settings_(std::move(settings)),
      queue_(writer_, encoding(), settings_.linkColour, settings_.pageThreads),
      file_(settings_.file), bytes_(pdf::EncodingCodePage(encoding()))
{
    forgetStyles();
}

QuirePdfTarget::QuirePdfTarget(PdfDocumentSettings settings, QHash<QString, QString> fontFiles)
    : QuirePdfTarget(std::move(settings))
{
    fontFiles_ = std::move(fontFiles);
    setUpPage();
}

QuirePdfTarget::~QuirePdfTarget()
{
    if (open_)
        abandonDocument();
}

void QuirePdfTarget::beginDocument()
{
    file_.create();
    writer_.SetMemoryUsage(10);
    writer_.SetDocProperty(settings_.title, settings_.title, settings_.author, settings_.author,
                           QStringLiteral("QuirePDF ") + pdf::QuirePDF::Version() +
                               (settings_.hostMode ? QStringLiteral(" ") : QString()));
    setUpPage();
    // Compression on: every stream, page contents and fonts too, through the writer's own Deflate
    // (about half the size its LZW gives).
    writer_.SetCompression(settings_.compress ? 2 : 0, 3);
    writer_.SetPageView(0);
    writer_.SetLinkHighlight(settings_.linkHighlight);
    if (settings_.protect)
        writer_.SetProtection(PrintOnly); // the writer makes a random owner password
    writer_.BeginDoc(file_.path());
    if (writer_.ErrNumber() != 0) {
        const QString why = writer_.ErrDescription();
        writer_.Abort();
        file_.discard();
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("The PDF file \"%1\" could not be begun: %2.").arg(settings_.file, why));
    }
    open_ = true;
    supplementCodes_.clear(); // the writer's supplements belong to one document
    pageWidth_ = float(writer_.GetPageWidth(false));
    pageHeight_ = float(writer_.GetPageHeight(false));
    queue_.start();
    beginPage();
}

void QuirePdfTarget::setUpPage()
{
    writer_.SetScale(0, 1);
    if (settings_.letter)
        writer_.SetPaperSize(settings_.landscape ? LetterLandscape : LetterPortrait);
    else
        writer_.SetPaperSize(settings_.landscape ? A4Landscape : A4Portrait);
    writer_.SetMargins(0, 0, 0, 0, true);
}

void QuirePdfTarget::registerFont(const QString& alias, qint32 style)
{
    if (registered_.contains(alias))
        return;
    const QString family = LiberationFamily(alias);
    QString file = fontFiles_.value(alias);
    if (file.isEmpty())
        file = FontFileOf(family, style & StyleBold, style & StyleItalic);
    if (file.isEmpty())
        throw OutputLost(FileNotFoundError,
                         QStringLiteral("The font \"%1\" to embed in the PDF is not installed "
                                        "(Debian package fonts-liberation2).")
                             .arg(family));
    writer_.AddFont(file, alias, true, encoding());
    if (writer_.ErrNumber() != 0)
        throw OutputLost(writer_.ErrNumber(),
                         QStringLiteral("The font file \"%1\" could not be embedded: %2.")
                             .arg(file, writer_.ErrDescription()));
    registered_.insert(alias);
    fontFiles_.insert(alias, file);
}

// The layer selects the same few fonts again and again, and many only to measure (a raised
// reference changes the font twice while it is laid out, and twice again as its line is
// drawn): a choice made before takes effect here at once, and in the writer only when text is
// drawn in it (postChosenFont).
void QuirePdfTarget::forgetStyles()
{
    styledFace_.clear();
    byStyle_.fill(-1);
}

qsizetype QuirePdfTarget::findChoice(const QString& name, qint32 style)
{
    const bool indexed = style >= 0 && style < qint32(byStyle_.size());
    const bool sameFace =
        name.constData() == styledFace_.constData() && name.size() == styledFace_.size();
    const auto it =
        std::find_if(fontChoices_.begin(), fontChoices_.end(),
                     [&](const FontChoice& c) { return c.style == style && c.name == name; });
    if (it == fontChoices_.end())
        return -1;
    if (indexed) {
        if (!sameFace) {
            forgetStyles();
            styledFace_ = name;
        }
        byStyle_[size_t(style)] = it - fontChoices_.begin();
    }
    return it - fontChoices_.begin();
}

void QuirePdfTarget::selectFont(const QString& name, float size, qint32 style)
{
    const qsizetype known = knownChoice(name, style);
    if (known >= 0) {
        FontChoice& choice = fontChoices_[size_t(known)];
        // As the writer does: a size of 0 keeps the one before, 10 points at first.
        if (size != 0)
            spacing_.size = size;
        else if (spacing_.size == 0)
            spacing_.size = 10;
        chosen_ = known;
        if (font_ != choice.font) { // the table is the font's, whatever the size
            font_ = choice.font;
            tableFollowsFont();
        }
        // The writer puts a font in the document the first time it has it in one.
        if (open_ && !choice.announced)
            postChosenFont();
        return;
    }
    // A new choice may register a font file, which can fail: the writer catches up first.
    queue_.sync();
    FontChoice choice{name, style, name, style};
    if (settings_.embedFonts && IsEmbeddedAlias(name)) {
        choice.writerName = StyledAlias(name, style);
        choice.writerStyle = style & ~(StyleBold | StyleItalic);
        registerFont(choice.writerName, style);
    }
    writer_.SetFont(choice.writerName, size, choice.writerStyle, encoding());
    choice.font = font_ = writer_.CurrentFont();
    choice.announced = open_;
    spacing_ = writer_.CurrentSpacing();
    tableFollowsFont();
    if (fontChoices_.size() >= 64) {
        fontChoices_.clear();
        forgetStyles();
    }
    fontChoices_.push_back(std::move(choice));
    chosen_ = qsizetype(fontChoices_.size()) - 1;
    // (a queue that records hands the font to no writer: the calls recorded post it)
    posted_ = queue_.records() ? -1 : chosen_;
    postedSize_ = spacing_.size;
}

void QuirePdfTarget::postFont()
{
    FontChoice& choice = fontChoices_[size_t(chosen_)];
    // (the choices stay as they are until a new one, which waits for the writer first)
    queue_.post(
        {WriterQueue::Call::Font, float(spacing_.size), choice.writerStyle, choice.writerName});
    choice.announced = true;
    posted_ = chosen_;
    postedSize_ = spacing_.size;
}

float QuirePdfTarget::widthOfSum(const WidthSum& sum)
{
    return TableWidth(table_, sum);
}

// A font chosen before has its table at hand; measureIn() ends in the same formula at its size.
bool QuirePdfTarget::widthTableIn(qint32 style, WidthTable* table)
{
    const qsizetype known = knownChoice(state().PDFFontName, style);
    if (known < 0 || !fontChoices_[size_t(known)].font)
        return false;
    *table = table_; // the current spacing's
    TakeWidthsOf(fontChoices_[size_t(known)].font, *table);
    table->spacing = nullptr; // its sums come to widths at the size asked for (widthOfSumIn)
    return true;
}

float QuirePdfTarget::widthOfSumIn(const WidthSum& sum, float size)
{
    pdf::TextSpacing spacing = spacing_;
    spacing.size = size;
    return float(pdf::WidthOfSum(spacing, table_.plainSpacing, float(sum.units), sum.chars,
                                 int(sum.blanks)));
}

namespace {

// Text as the writer shows it: the invisible direction and joining marks that report text
// carries for bidirectional readers (a left-to-right mark after each reference bracket) have
// no place in its left-to-right single-byte text, and no byte in its code pages.
bool IsInvisibleMark(QChar c)
{
    return c.unicode() >= 0x2000 && c.category() == QChar::Other_Format;
}

bool HasInvisibleMarks(QStringView text)
{
    // Most text has no letter past U+1FFF at all.
    for (const QChar c : text)
        if (c.unicode() >= 0x2000)
            return std::any_of(text.begin(), text.end(), IsInvisibleMark);
    return false;
}

QString Shown(const QString& text)
{
    if (!HasInvisibleMarks(text))
        return text;
    QString shown = text;
    shown.removeIf(IsInvisibleMark);
    return shown;
}

} // namespace

float QuirePdfTarget::measureShown(const pdf::FontRecord* font, const pdf::TextSpacing& spacing,
                                   const QString& shown) const
{
    return font ? float(pdf::MeasureText(*font, bytes_, shown, spacing)) : 0;
}

float QuirePdfTarget::measureWith(const pdf::FontRecord* font, const pdf::TextSpacing& spacing,
                                  QStringView text, const QString* original) const
{
    if (text.isEmpty() || !font)
        return 0;
    // Text below U+0100 has no invisible marks to leave out; other text without them needs
    // no second look below U+0100.
    double width = 0;
    if (pdf::MeasureLatin1(*font, text, spacing, &width))
        return float(width);
    if (!HasInvisibleMarks(text))
        return float(pdf::MeasureBeyondLatin1(*font, bytes_, text, spacing));
    return measureShown(font, spacing, Shown(original ? *original : text.toString()));
}

float QuirePdfTarget::measure(const QString& text)
{
    return measureWith(font_, spacing_, text, &text);
}

// A font chosen before measures without being selected; a new one is selected for it once.
float QuirePdfTarget::measureIn(QStringView text, float size, qint32 style)
{
    const qsizetype known = knownChoice(state().PDFFontName, style);
    if (known < 0 || size == 0)
        return PdfTarget::measureIn(text, size, style);
    pdf::TextSpacing spacing = spacing_;
    spacing.size = size;
    return measureWith(fontChoices_[size_t(known)].font, spacing, text, nullptr);
}

// The writer shows single-byte text only; a letter outside the report's code page would be
// lost without a word, so the document notes it and is refused at its end, naming them all.
float QuirePdfTarget::drawText(float x, float y, const QString& original)
{
    // Drawn left aligned, the line moves the pen by its length. A line below U+0100 (nearly
    // every one) is measured, checked and put in bytes in one pass, and has no invisible marks
    // to leave out. The font's bytes are those of the report's code page: the target registers
    // and selects every font in it.
    postChosenFont();
    postTextColour();
    char* bytes = queue_.textRoom(original.size());
    double width = 0;
    bool shown = true;
    qsizetype count = original.size();
    if (font_ && pdf::EncodeLatin1(*font_, original, spacing_, bytes, &width, &shown)) {
        if (!shown && !font_->glyphWidths.empty())
            return x + drawInPieces(x, y, original);
        if (!shown)
            noteMissing(original);
    } else {
        // the pass below U+0100 is made: a line without invisible marks needs no second one
        const bool marked = HasInvisibleMarks(original);
        const QString text = marked ? Shown(original) : original;
        if (font_ && !pdf::FontShows(*font_, bytes_, text)) {
            if (!font_->glyphWidths.empty())
                return x + drawInPieces(x, y, text);
            noteMissing(text);
        }
        if (marked || !font_)
            width = measureShown(font_, spacing_, text);
        else
            width = pdf::MeasureBeyondLatin1(*font_, bytes_, text, spacing_);
        count = pdf::EncodeText(font_, bytes_, text, bytes);
    }
    queue_.postText(x, y, count);
    return x + float(width);
}

// A piece the font shows whole in its single bytes goes to the writer from the caller's text,
// with no string of its own; any other is drawn as drawText draws it.
float QuirePdfTarget::drawPiece(float x, float y, QStringView text, QString& piece)
{
    double width = 0;
    if (postShownWhole(x, y, text, &width))
        return x + float(width);
    return PdfTarget::drawPiece(x, y, text, piece);
}

bool QuirePdfTarget::postShownWhole(float x, float y, QStringView text, double* width)
{
    postChosenFont();
    postTextColour();
    if (!encodesWhole(text, queue_.textRoom(text.size()), width))
        return false;
    queue_.postText(x, y, text.size());
    return true;
}

bool QuirePdfTarget::inSupplement(QChar c) const
{
    return !c.isSurrogate() && bytes_.byteOf(c.unicode()) < 0 &&
           pdf::GlyphWidth(*font_, c.unicode()) >= 0;
}

const pdf::FontRecord* QuirePdfTarget::supplementCode(QChar letter, unsigned char* code)
{
    const auto key = std::make_pair(font_, letter.unicode());
    if (const auto known = supplementCodes_.constFind(key); known != supplementCodes_.constEnd()) {
        *code = known->second;
        return known->first;
    }
    queue_.sync(); // the writer gives the letter its code
    const pdf::FontRecord* supplement = writer_.SupplementCode(*font_, letter.unicode(), code);
    supplementCodes_.insert(key, {supplement, *code});
    return supplement;
}

// The pieces of the line in the font itself go as they are; the letters its code page lacks
// go in the font's supplements, which hold glyphs of the same file. The pieces follow one
// another as the whole line would, and a link over the line covers them all.
float QuirePdfTarget::drawInPieces(float x, float y, const QString& text)
{
    float at = x;
    bool continued = false;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && !inSupplement(text[end]))
            ++end;
        if (end > i) { // the font's own bytes, "?" for a letter the file lacks too
            const QStringView piece = QStringView(text).sliced(i, end - i);
            if (!pdf::FontShows(*font_, bytes_, piece))
                noteMissing(piece.toString());
            postChosenFont();
            const qsizetype count = pdf::EncodeText(font_, bytes_, piece, queue_.textRoom(end - i));
            queue_.postText(at, y, count, continued);
            at += float(pdf::MeasureText(*font_, bytes_, piece, spacing_));
        } else { // letters of one supplement
            const pdf::FontRecord* supplement = nullptr;
            QByteArray codes;
            for (; end < text.size() && inSupplement(text[end]); ++end) {
                unsigned char code = 0;
                const pdf::FontRecord* in = supplementCode(text[end], &code);
                if (supplement && in != supplement)
                    break;
                supplement = in;
                codes += char(code);
            }
            queue_.post({WriterQueue::Call::Font, float(spacing_.size),
                         fontChoices_[size_t(chosen_)].writerStyle, supplement->key});
            posted_ = -1; // the line's font is posted again for what follows
            std::copy_n(codes.constData(), codes.size(), queue_.textRoom(codes.size()));
            queue_.postText(at, y, codes.size(), continued);
            at += float(pdf::MeasureBytes(*supplement, codes, spacing_));
        }
        continued = true;
        i = end;
    }
    return float(pdf::MeasureText(*font_, bytes_, text, spacing_)); // what measure() gives
}

void QuirePdfTarget::noteMissing(const QString& text)
{
    for (qsizetype i = 0; i < text.size() && missing_.size() < 200; ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, n);
        const bool supplemented = n == 1 && font_ && inSupplement(text[i]);
        if (!IsInvisibleMark(text[i]) && !bytes_.canEncode(letter) && !supplemented &&
            !missing_.contains(letter))
            missing_ += letter;
        i += n - 1;
    }
}

QString QuirePdfTarget::lettersNotShown() const
{
    return missing_;
}

void QuirePdfTarget::setLinkColour(bool on)
{
    wantTextColour({on ? TextColour::Link : TextColour::Black});
}

void QuirePdfTarget::postColour()
{
    const TextColour wanted = wantedColour_;
    if (wanted.kind == TextColour::Kept)
        queue_.post({WriterQueue::Call::TextColour, 0, 0, *wanted.kept});
    else
        queue_.post(
            {WriterQueue::Call::TextColour, 0, 0, 0, 0, wanted.kind == TextColour::Link ? 1 : 0});
    postedColour_ = wanted;
}

namespace {

bool IsReferenceKind(QChar kind)
{
    return kind.unicode() > 0x20 && kind.unicode() < 0x7F && kind.isLetter();
}

// Whether destination is "ref:K.N", K a letter the writer names a reference by and N a number
// spelled as the writer spells it (no sign, no leading zero): nearly every link of a report.
bool IsReferenceLink(QStringView destination, QChar* kind, qint32* number)
{
    constexpr qsizetype Head = 6, MostDigits = 9; // "ref:K."; a number below a thousand million
    const qsizetype digits = destination.size() - Head;
    if (digits < 1 || digits > MostDigits || !destination.startsWith(u"ref:") ||
        destination[5] != u'.' || !IsReferenceKind(destination[4]) ||
        (destination[Head] == u'0' && digits > 1))
        return false;
    qint32 n = 0;
    for (const QChar c : destination.sliced(Head)) {
        if (c < u'0' || c > u'9')
            return false;
        n = 10 * n + (c.unicode() - u'0');
    }
    *kind = destination[4];
    *number = n;
    return true;
}

} // namespace

// A link to a reference goes to the writer as the reference, without its text: the writer
// spells it again where it lays the link.
void QuirePdfTarget::linkLastText(const QString& destination)
{
    QChar kind;
    qint32 number = 0;
    if (IsReferenceLink(destination, &kind, &number)) {
        postReference(kind, number);
        return;
    }
    queue_.post({WriterQueue::Call::Link, 0, 0, 0, 0, 0, destination});
}

void QuirePdfTarget::linkReference(QChar kind, qint32 number)
{
    if (IsReferenceKind(kind)) {
        postReference(kind, number);
        return;
    }
    PdfTarget::linkReference(kind, number);
}

void QuirePdfTarget::postReference(QChar kind, qint32 number)
{
    WriterQueue::Call call(WriterQueue::Call::Reference, 0, 0, 0, 0, kind.unicode());
    call.bytesAt = number;
    queue_.post(std::move(call));
}

const QString& QuirePdfTarget::keptColour(const QString& colour)
{
    for (const QString& kept : keptColours_)
        if (kept == colour)
            return kept;
    if (keptColours_.size() >= 64) { // a report has a few; the writer is done with these first
        postTextColour();
        queue_.sync();
        keptColours_.clear();
        // (what the writer has is what was asked for)
        wantedColour_ = {TextColour::Writer};
        postedColour_ = {TextColour::Unknown};
    }
    return keptColours_.emplace_back(colour.constData(), colour.size());
}

void QuirePdfTarget::drawLine(float x1, float y1, float x2, float y2)
{
    queue_.post({WriterQueue::Call::Line, x1, y1, x2, y2});
}

void QuirePdfTarget::setLineWidth(float width)
{
    queue_.post({WriterQueue::Call::LineWidth, width});
}

void QuirePdfTarget::setFillColour(const QString& colour)
{
    queue_.post({WriterQueue::Call::FillColour, 0, 0, keptColour(colour)});
}

void QuirePdfTarget::setLineColour(const QString& colour)
{
    queue_.post({WriterQueue::Call::LineColour, 0, 0, keptColour(colour)});
}

void QuirePdfTarget::setTextColour(const QString& colour)
{
    wantTextColour({TextColour::Kept, &keptColour(colour)});
}

void QuirePdfTarget::drawRect(float x, float y, float width, float height, int style)
{
    queue_.post({WriterQueue::Call::Rect, x, y, width, height, style});
}

namespace {

// The formats the writer reads itself; any other picture is placed through a JPEG copy.
bool WriterReads(const QString& file)
{
    static const QStringList formats = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("bmp"), QStringLiteral("tga"),
                                        QStringLiteral("gif")};
    return formats.contains(QFileInfo(file).suffix().toLower());
}

} // namespace

QString QuirePdfTarget::placeableFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return file;
    int w = 0, h = 0;
    // A picture too large to decode goes in as a reduced copy, even of a kind the writer reads.
    const bool huge = Picture::probeSize(file, w, h) && double(w) * h > LargestLoadablePixels;
    if (WriterReads(file) && !huge)
        return file;
    const auto known = jpegCopies_.constFind(file);
    if (known != jpegCopies_.constEnd())
        return *known;
    if (!copyFolder_)
        copyFolder_ = std::make_unique<QTemporaryDir>();
    const QString copy =
        copyFolder_->filePath(QStringLiteral("picture%1.jpg").arg(jpegCopies_.size() + 1));
    Picture picture;
    QString why;
    if (!Picture::probeSize(file, w, h) || !Picture::canLoad(file, w, h) || !picture.load(file) ||
        !picture.saveJpeg(copy, 90, &why))
        throw ProgramError(
            PathFileAccessError,
            QStringLiteral("The picture \"%1\" could not be placed: it cannot be "
                           "read%2.")
                .arg(file, why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'));
    jpegCopies_.insert(file, copy);
    return copy;
}

void QuirePdfTarget::drawImage(const QString& source, float x, float y, float width, float height)
{
    const QString file = placeableFile(source);
    // The writer keeps one copy of each picture: only the first placing reads the file.
    if (placedPictures_.contains(file)) {
        queue_.post({WriterQueue::Call::Image, x, y, width, height, 0, file});
        return;
    }
    queue_.sync();
    if (!writer_.DrawImage(file, x, y, width, height, 1, {}))
        throw ProgramError(writer_.ErrNumber(),
                           QStringLiteral("The picture \"%1\" could not be placed: %2.")
                               .arg(file, writer_.ErrDescription()));
    placedPictures_.insert(file);
}

float QuirePdfTarget::pageWidth()
{
    return open_ ? pageWidth_ : float(writer_.GetPageWidth(false));
}

float QuirePdfTarget::pageHeight()
{
    return open_ ? pageHeight_ : float(writer_.GetPageHeight(false));
}

// The watermark is drawn first, under everything else of the page; the writer keeps one copy
// of its picture for all pages.
void QuirePdfTarget::beginPage()
{
    textColourOfNewPage();
    queue_.post({WriterQueue::Call::BeginPage});
    if (!settings_.watermark.isEmpty())
        drawImage(settings_.watermark, 0, 0, pageWidth(), pageHeight());
}

void QuirePdfTarget::endPage()
{
    queue_.post({WriterQueue::Call::EndPage});
}

void QuirePdfTarget::defineDestination(const QString& name, float y)
{
    queue_.post({WriterQueue::Call::Destination, y, 0, 0, 0, 0, name});
}

void QuirePdfTarget::addBookmark(const QString& title, int level, float y)
{
    queue_.post({WriterQueue::Call::Bookmark, y, 0, 0, 0, level, title});
}

void QuirePdfTarget::writeDocument()
{
    try {
        queue_.sync();
    } catch (...) { // the writer's thread failed: nothing of the document is kept
        abandonDocument();
        throw;
    }
    if (!missing_.isEmpty()) {
        abandonDocument();
        throw OutputRefused(InvalidArgumentError,
                            LettersRefused(missing_, settings_.centralEuropean));
    }
    queue_.stop();
    if (!writer_.EndDoc())
        file_.fail(WriteFailure(writer_.WriteErrno(), writer_.ErrDescription()),
                   writer_.WriteErrno());
    file_.commit();
}

void QuirePdfTarget::abandonDocument()
{
    open_ = false;
    queue_.stop();
    writer_.Abort();
    file_.discard();
}

} // namespace rw
