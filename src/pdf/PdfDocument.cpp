// Document and page assembly: the file's header, pages with their content streams, and
// everything written when the document ends.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"
#include "pdf/StreamFilters.h"
#include "pdf/XmpPacket.h"

#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <cstring>

namespace rw::pdf {

namespace {

// Indexed by the transition number, 0 to 17. Entry 0 is null because SetPageTransition writes no
// dictionary for it; the others end with the ">>" that closes the dictionary opened there, so a
// new entry must do the same.
const char* const TransitionStyles[] = {
    nullptr,
    "/S /Split /Dm /H /M /I >> ",
    "/S /Split /Dm /V /M /I >> ",
    "/S /Split /Dm /H /M /O >> ",
    "/S /Split /Dm /V /M /O >> ",
    "/S /Wipe /Di 180 >> ",
    "/S /Wipe /Di 0 >> ",
    "/S /Wipe /Di 270 >> ",
    "/S /Wipe /Di 90 >> ",
    "/S /Box /M /I >> ",
    "/S /Box /M /O >> ",
    "/S /Blinds /Dm /H >> ",
    "/S /Blinds /Dm /V >> ",
    "/S /Dissolve >> ",
    "/S /Glitter /Di 0 >> ",
    "/S /Glitter /Di 270 >> ",
    "/S /Glitter /Di 315 >> ",
    "/S /R >> ",
};

// /Rotate counts clockwise, so view mode 1 with its 270 degrees shows the page turned a quarter to
// the left. Any mode other than 1 to 3 gives an empty text, and WritePage then leaves the key out.
QByteArray RotationText(int viewMode)
{
    switch (viewMode) {
    case 1:
        return "/Rotate 270";
    case 2:
        return "/Rotate 180";
    case 3:
        return "/Rotate 90";
    default:
        return {};
    }
}

// The run-time errors of the file operations, by the numbers the callers know.
struct FileError {
    int number;
    QString description;
};

// A failed write tells its reason by the system's error number where it gave one.
FileError FileErrorOf(QFileDevice::FileError error, int system = 0)
{
    // The system's number is asked first, since it is more exact than Qt's error classes. With the
    // default of 0 none of these three tests holds and Qt's error decides, as when BeginDoc fails
    // to open the file.
    if (system == ENOSPC)
        return {61, QStringLiteral("Disk full")};
    if (system == EDQUOT)
        return {61, QStringLiteral("Disk quota exceeded")};
    if (system == EFBIG)
        return {75, QStringLiteral("File too large")};
    switch (error) {
    case QFileDevice::PermissionsError:
        return {70, QStringLiteral("Permission denied")};
    case QFileDevice::ResourceError:
        return {61, QStringLiteral("Disk full")};
    case QFileDevice::OpenError:
        return {76, QStringLiteral("Path not found")};
    default:
        return {75, QStringLiteral("Path/File access error")};
    }
}

} // namespace

QString QuirePDF::BeginDoc(const QString& strFileName)
{
    SettleDeflating(0);
    // out_ is still set when the earlier document never reached EndDoc. Its held bytes go out
    // before the file is closed.
    if (out_) {
        FlushOut();
        SettleFile();
        out_->close();
    }
    out_.reset();
    writeBehind_.finish(); // an earlier document's
    QString name = strFileName;
    if (name.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        // The name is built from the day, the time and a random digit, read as one number and
        // written in hexadecimal: the 5th at 14:30:09 with digit 7 gives 51430097 and so
        // "~310C2D1.pdf", a path relative to the current directory.
        const QString digits = QString::number(now.date().day()) +
                               now.toString(QStringLiteral("HHmmss")) +
                               QString::number(QRandomGenerator::global()->bounded(10));
        name = QLatin1Char('~') + QString::number(digits.toLongLong(), 16).toUpper() +
               QStringLiteral(".pdf");
    }
    outFileName_ = name;
    // The cross-reference offsets are taken from written_, so the count has to begin at 0 with the
    // new file.
    written_ = 0;
    writeFailed_ = false;
    outErrno_ = 0;
    outError_ = QFileDevice::NoError;
    outHeld_ = 0;
    packedAt_.clear();
    packIndex_.clear();
    packBody_.resize(0);
    packTarget_ = nullptr;
    packedAny_ = false;
    auto file = std::make_unique<QFile>(name);
    // The writer buffers the file itself, in large blocks.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // out_ stays null after a failed open. The rest of the set-up still runs, and EndDoc
        // returns false because of the null out_, without setting a second error.
        const FileError e = FileErrorOf(file->error());
        SetError(QStringLiteral("BeginDoc"), e.number, e.description, name);
    } else {
        out_ = std::move(file);
        StartFileWriter();
        // The header has to be the first output. EndDoc may overwrite its first eight bytes with a
        // higher version, so the text up to the minor digit must keep its length.
        OutLine("%PDF-1.3\n% " + Banner().toLatin1() + " rel. " + Version().toLatin1());
    }
    // Numbers 1 to 3 are reserved for the page tree, the page resources and the tiling resources:
    // pages and patterns refer to them long before EndDoc writes them.
    maxObject_ = 3;
    // Fonts and pictures kept from an earlier document are written again when used.
    fontResources_.clear();
    ForgetSupplements();
    glyphFonts_.clear(); // a caller's fonts belong to one document
    // A font kept in memory has no object in the new file, so its written mark and its
    // descriptor's number must not carry over.
    for (auto& f : fonts_) {
        f->written = false;
        f->descriptorObject = 0;
    }
    resetImages();
    // Fields, scripts, recorded objects, layers and imported pages belong to one document.
    resetForms();
    resetRecording();
    // The value -1 marks a number without an object; both cross-reference writers turn it into a
    // free entry.
    if (xref_.size() < 4)
        xref_.resize(size_t(4 + memoryUsage_ * 10), -1);
    if (protected_)
        ComputeProtection(); // the identifier takes this document's path
    return outFileName_;
}

int QuirePDF::BeginPage()
{
    if (pageOpen_)
        EndPage();
    ++pageCount_;
    // Pages are numbered from 1 and index the table directly, so its size must exceed pageCount_.
    // It grows in steps that widen with the document: at page 100 with memoryUsage_ 1 it gets 100
    // + 10 + 20 = 130 entries.
    if (pageTable_.size() <= size_t(pageCount_))
        pageTable_.resize(size_t(pageCount_) + 10 + size_t(memoryUsage_) * size_t(pageCount_) / 5,
                          0);
    pageAnnots_.resize(0); // keeps its room for the next page's links
    StartPageContent();
    fields_.clear();
    scripts_.pageOpen.clear();
    scripts_.pageClose.clear();
    // The recorded objects are played into the content just started; EndPage makes the matching
    // call with true. Resetting the text state afterwards keeps their spacing and position from
    // leaking into the page's own text.
    if (!objects_.empty())
        PlayPageObjects(false);
    ResetTextState();
    // The page starts from the defaults. SetPageView and SetPageTransition change the page's own
    // values while it is open and these defaults between pages.
    pageViewMode_ = defaultViewMode_;
    pageTransition_ = defaultTransition_;
    pageShowTime_ = defaultShowTime_;
    return pageCount_;
}

void QuirePDF::StartPageContent()
{
    pageBuffer_.resize(0); // keeps its room: pages are much alike
    pageOpen_ = true;
    // Setting the colours outright puts the members and the new content in step, whatever paint
    // the page before ended with.
    SetColorFill(QStringLiteral("#000000"));
    SetColorLine(QStringLiteral("#000000"));
    SetColorText(QStringLiteral("#000000"));
}

void QuirePDF::ResetTextState()
{
    charSpacing_ = wordSpacing_ = 0;
    horizontalScaling_ = 100;
    curX_ = curY_ = 0;
    lineSpacing_ = 1;
}

// Tells whether a page may be drawn in another QuirePDF and handed over by EndPageWith. BeginSheet
// copies layout and font but no recorded objects, recording or open tiling, so with any of these
// the page has to be drawn here.
bool QuirePDF::DrawsPagesApart() const
{
    return objects_.empty() && !recordingObject_ && !tilingOpen_;
}

// Prepares this instance to draw one page for document: BeginSheet, the drawing calls, then
// TakeSheet, whose result goes to the document's EndPageWith. The size and margins must be equal
// on both sides, since PageContent writes them into the sheet's opening matrix and clip.
void QuirePDF::BeginSheet(const QuirePDF& document, const FontState& font)
{
    scale_ = document.scale_;
    pageWidth_ = document.pageWidth_;
    pageHeight_ = document.pageHeight_;
    marginLeft_ = document.marginLeft_;
    marginRight_ = document.marginRight_;
    marginTop_ = document.marginTop_;
    marginBottom_ = document.marginBottom_;
    clipToMargins_ = document.clipToMargins_;
    UseFontState(font);
    StartPageContent();
    ResetTextState();
}

QByteArray QuirePDF::TakeSheet()
{
    pageOpen_ = false;
    return PageContent();
}

// Ends the open page with content drawn elsewhere, in place of pageBuffer_. The content must
// already begin with the matrix from PageContent, and no recorded objects are played here as
// EndPage would do. Without an open page the content is dropped.
void QuirePDF::EndPageWith(QByteArray content)
{
    if (pageOpen_)
        WritePage(std::move(content));
}

void QuirePDF::SetPen(const Pen& pen)
{
    lastRect_ = pen.lastRect;
    curX_ = pen.x;
    curY_ = pen.y;
    lastTextAdvance_ = pen.textAdvance;
}

QByteArray QuirePDF::PageContent() const
{
    // Moves the origin to the upper left margin corner and turns y downwards: with a height of
    // 842, a left margin of 30 and a top margin of 20, the matrix ends in "30 822" and the point
    // (0, 0) lands there.
    QByteArray content =
        "1 0 0 -1 " + FmtNum(marginLeft_) + " " + FmtNum(pageHeight_ - marginTop_) + " cm \r";
    // The clip comes after the matrix, so it starts at 0 0 and its size is the page's less both
    // margins. "W n" clips without painting the rectangle.
    if (clipToMargins_)
        content += "0 0 " + FmtNum(pageWidth_ - marginRight_ - marginLeft_) + " " +
                   FmtNum(pageHeight_ - marginBottom_ - marginTop_) + " re W n\r";
    AppendView(content, pageBuffer_);
    return content;
}

void QuirePDF::EndPage()
{
    if (!pageOpen_)
        return;
    if (!objects_.empty())
        PlayPageObjects(true);
    QByteArray content = PageContent();
    pageBuffer_.resize(0);
    WritePage(std::move(content));
}

// Writes the page, its content and its annotations as consecutive objects: if the page is 10, the
// content is 11 and the annotation array 12. The dictionary names those numbers before they exist,
// so no other object may be begun between these three. WritePageInteractive runs first for that
// reason, and because its result goes into the dictionary.
void QuirePDF::WritePage(QByteArray content)
{
    pageOpen_ = false;
    const QByteArray actions = WritePageInteractive(); // scripts and field widgets
    const int page = BeginObj(0, true);
    // EndDoc looks destinations up here by page number.
    pageTable_[size_t(pageCount_)] = page;
    // A report has pages by the ten thousand: the page's dictionary is put together piece by
    // piece in one array.
    QByteArray dict;
    dict.reserve(384);
    const auto put = [&dict](QByteArrayView piece) { AppendView(dict, piece); };
    const auto putNumber = [&put](int number) {
        char digits[16];
        put(QByteArrayView(digits, std::to_chars(digits, digits + 16, number).ptr));
    };
    const QByteArrayView box = PageBoxText();
    put("<< /Type /Page /Parent 1 0 R /Contents ");
    putNumber(page + 1);
    put(" 0 R\r");
    const QByteArray rotation = RotationText(pageViewMode_);
    if (!rotation.isEmpty()) {
        put(rotation);
        put("\r");
    }
    for (const QByteArrayView name : {"/MediaBox ", "/CropBox ", "/BleedBox "}) {
        put(name);
        put(box);
    }
    if (!pageAnnots_.isEmpty()) {
        put("/Annots ");
        putNumber(page + 2);
        put(" 0 R");
    }
    put("/Resources 2 0 R");
    put(actions);
    // The show time is written together with a transition; without one the page gets neither key.
    if (!pageTransition_.isEmpty()) {
        put("\r/Dur ");
        put(FmtNum(pageShowTime_));
        put(" /Trans ");
        put(pageTransition_);
    }
    put(">>");
    OutLine(dict);
    EndObj();
    // An int takes at most 11 characters and " 0 R " five, so 24 are enough.
    char kid[24];
    char* kidEnd = std::to_chars(kid, kid + 16, page).ptr;
    std::memcpy(kidEnd, " 0 R ", 5);
    AppendView(pageKids_, QByteArrayView(kid, kidEnd + 5));

    BeginObj();
    OutLine("<<");
    WriteStream(content, 0, {}, 0);
    EndObj();
    if (!pageAnnots_.isEmpty()) {
        BeginObj(0, true);
        OutBytes("[ ");
        OutBytes(pageAnnots_);
        OutLine(" ]");
        EndObj();
    }
    FlushPacked();
}

// The text is rebuilt when the width or height changes and reused otherwise. The view points into
// pageBox_.text, so it must not be held across a call made after a change of size.
QByteArrayView QuirePDF::PageBoxText()
{
    if (pageBox_.width != pageWidth_ || pageBox_.height != pageHeight_) {
        pageBox_.text = "[0 0 " + FmtNum(pageWidth_) + ' ' + FmtNum(pageHeight_) + "]\r";
        pageBox_.width = pageWidth_;
        pageBox_.height = pageHeight_;
    }
    return pageBox_.text;
}

void QuirePDF::SetLabel(int PageLabel, const QString& LabelPrefix, int FirstValue)
{
    static const char* const styles[] = {nullptr, " /S /D", " /S /R", " /S /r", " /S /A", " /S /a"};
    if (PageLabel < 1 || PageLabel > 5)
        return;
    // Page labels count pages from 0. With three pages begun, the label goes to index 2 while the
    // third is open and to index 3, the page to come, once it is closed. As pages are only added,
    // the entries come out in the ascending order that /Nums requires.
    const int index = pageOpen_ ? pageCount_ - 1 : pageCount_;
    QByteArray entry = QByteArray::number(index) + " << " + styles[PageLabel];
    if (!LabelPrefix.isEmpty())
        entry += " /P " + PdfString(LabelPrefix);
    // With -1 the /St key is left out and viewers number from 1.
    if (FirstValue != -1)
        entry += " /St " + QByteArray::number(FirstValue);
    pageLabelText_ += entry + " >> ";
}

void QuirePDF::SetPageTransition(int Transition, double ShowTime, double TransTime)
{
    if (Transition < 0 || Transition > 17)
        return;
    QByteArray text;
    // Transition 0 leaves text empty, which takes away an earlier transition. The style from the
    // table closes the dictionary begun here.
    if (Transition > 0)
        text = "<< /Type /Trans /D " + FmtNum(TransTime) + " " + TransitionStyles[Transition];
    if (pageOpen_) {
        pageTransition_ = text;
        pageShowTime_ = ShowTime;
    } else {
        defaultTransition_ = text;
        defaultShowTime_ = ShowTime;
    }
}

void QuirePDF::SetPageView(int ViewMode)
{
    (pageOpen_ ? pageViewMode_ : defaultViewMode_) = ViewMode;
}

void QuirePDF::SetViewerPreferences(int mode)
{
    viewerFlags_ = mode;
}

// Closes the pages and writes what had to wait. The shared resources, the page tree and the
// catalog follow the parts that they list or point to; the cross-reference comes after the last
// ordinary object because it needs their places; the version in the header is patched when
// everything else is in the file. Returns false if the file was never opened or a write failed.
bool QuirePDF::EndDoc()
{
    // A document needs at least one page, so an empty one is added. It also gives the destinations
    // below a page to point to.
    if (pageCount_ == 0)
        BeginPage();
    if (pageOpen_)
        EndPage();

    WriteSupplements();
    WriteGlyphFonts();
    const int outlines = WriteOutlines();

    int encrypt = 0;
    if (protected_) {
        encrypt = BeginObj();
        QByteArray line = "<< /Filter /Standard \r/O (" + EscapeText(ownerEntry_) + ")\r/U (" +
                          EscapeText(userEntry_) + ")\r/P " + QByteArray::number(permissionValue_) +
                          "\r";
        // Revision 3 uses a 128-bit key, revision 2 the 40-bit key that /V 1 implies.
        line += revision_ == 3 ? "/V 2 /R 3 /Length 128 >>" : "/V 1 /R 2 >>";
        OutLine(line);
        EndObj();
    }

    // The Info dictionary further down is filled from the same members, which keeps the two
    // descriptions of the document alike.
    DocumentInfo info{infoTitle_,   infoSubject_,  infoKeywords_, infoAuthor_,
                      infoCreator_, infoProducer_, infoCreated_};
    const int metadata = BeginObj();
    OutLine("<< /Type /Metadata /Subtype /XML");
    WriteStream(WriteMetadata(info), 0, {}, 0);
    EndObj();

    int destinations = 0;
    if (!dests_.empty()) {
        destinations = BeginObj(0, true);
        OutLine("<<");
        QByteArray line; // reports define destinations by the hundred thousand
        for (const DestEntry& d : dests_) {
            // Brings the page into the range written: with 5 pages, 9 and -1 go to page 5, 0 and
            // -3 to page 1. The lookup in pageTable_ relies on it.
            int page = d.page;
            if (page > pageCount_ || page == -1)
                page = pageCount_;
            else if (page < 1)
                page = 1;
            line.resize(0);
            {
                // The 32 bytes cover the fixed parts, 9 characters in all, and an integer of up to
                // 11.
                RoomWriter out(line, d.name.size() + d.view.size() + 32);
                out.put(d.name);
                out.put(" [");
                out.integer(pageTable_[size_t(page)]);
                out.put(" 0 R ");
                out.put(d.view);
                out.put("] ");
            }
            OutLine(line);
        }
        OutLine(">>");
        EndObj();
    }

    const QByteArray layers = WriteLayers();
    const QByteArray interactive = WriteDocumentInteractive();

    QByteArray resources = "<<\r";
    if (!fontResources_.isEmpty())
        resources += "/Font <<\r" + fontResources_ + ">>\r";
    resources += "/ProcSet [/PDF /Text";
    if (!images_.empty())
        resources += " /ImageB /ImageC /ImageI";
    resources += " ]\r";
    if (!images_.empty() || !objectResources_.isEmpty())
        resources += "/XObject <<\r" + imageResources_ + "\r" + objectResources_ + ">>\r";
    resources += layerResources_;
    const QByteArray patterns =
        patternResources_.isEmpty()
            ? QByteArray()
            : "/ColorSpace << /xxCSxx [ /Pattern /DeviceRGB ] >> \r/Pattern <<\r" +
                  patternResources_ + ">>\r";
    const QByteArray states = extGStateResources_.isEmpty()
                                  ? QByteArray()
                                  : "/ExtGState << " + extGStateResources_ + " >> \r";
    // Object 3, the resources of tiling patterns, leaves the patterns out.
    for (const auto& [number, extra] : {std::pair{3, QByteArray()}, std::pair{2, patterns}}) {
        BeginObj(number);
        OutLine(resources + extra + states + ">>");
        EndObj();
    }
    // The tree is written now because its count and list of kids are final once the last page has
    // ended.
    BeginObj(1, true);
    OutLine("<<\r/Type /Pages /Count " + QByteArray::number(pageCount_) + "\r/Kids [" + pageKids_ +
            "] \r>>");
    EndObj();

    const int catalog = BeginObj(0, true);
    QByteArray line = "<< /Type /Catalog\r/Pages 1 0 R";
    if (outlines)
        line += "\r/Outlines " + QByteArray::number(outlines) + " 0 R";
    if (!pageLabelText_.isEmpty())
        line += "\r/PageLabels << /Nums [ " + pageLabelText_ + " ] >>";
    line += "\r/Metadata " + QByteArray::number(metadata) + " 0 R";
    if (destinations)
        line += "\r/Dests " + QByteArray::number(destinations) + " 0 R";
    line += layers + interactive;
    OutLine(line);
    // The bits above the low twelve hold the page layout as one value; a combination of layouts
    // matches none and writes nothing. For example 8257 is 0x2000 + 64 + 1: one column, hidden
    // window controls, full screen.
    const int layout = viewerFlags_ & ~0xFFF;
    if (layout == 0x2000)
        OutLine("/PageLayout /OneColumn");
    else if (layout == 0x4000)
        OutLine("/PageLayout /TwoColumnLeft");
    else if (layout == 0x8000)
        OutLine("/PageLayout /TwoColumnRight");
    // The low four bits are compared as a whole, so they choose one page mode at most, while the
    // bits from 16 to 512 below are independent switches. The outline mode is skipped when there
    // is no outline to show.
    switch (viewerFlags_ & 15) {
    case 1:
        OutLine("/PageMode /FullScreen");
        break;
    case 2:
        if (outlines)
            OutLine("/PageMode /UseOutlines");
        break;
    case 4:
        OutLine("/PageMode /UseThumbs");
        break;
    case 8:
        OutLine("/PageMode /UseOC");
        // Optional content needs PDF 1.5, two minor versions above 1.3; the document title
        // preference below needs 1.4.
        RequireVersion(2);
        break;
    default:
        break;
    }
    QByteArray prefs;
    if (viewerFlags_ & 16)
        prefs += "/HideMenubar true ";
    if (viewerFlags_ & 32)
        prefs += "/HideToolbar true ";
    if (viewerFlags_ & 64)
        prefs += "/HideWindowUI true ";
    if (viewerFlags_ & 128) {
        prefs += "/DisplayDocTitle true ";
        RequireVersion(1);
    }
    if (viewerFlags_ & 256)
        prefs += "/CenterWindow true ";
    if (viewerFlags_ & 512)
        prefs += "/FitWindow true ";
    OutLine("/ViewerPreferences << " + prefs + " >>");
    OutLine(">>");
    EndObj();

    const int infoObject = BeginObj(0, true);
    OutLine("<<\r/Title " + PdfString(infoTitle_) + "\r/Author " + PdfString(infoAuthor_) +
            "\r/Creator " + PdfString(infoCreator_) + "\r/Producer " + PdfString(infoProducer_) +
            "\r/CreationDate " + PdfString(QString::fromLatin1(PdfDate(infoCreated_))) +
            "\r/Subject " + PdfString(infoSubject_) + "\r/Keywords " + PdfString(infoKeywords_) +
            "\r>>");
    EndObj();

    FlushPacked();
    // A plain table can give offsets in the file but cannot point into an object stream, so one
    // packed object is enough to require the stream form.
    if (packedAny_)
        WriteXrefStream(catalog, infoObject);
    else
        WriteXrefTable(catalog, infoObject, encrypt);

    SettleDeflating(0);
    if (out_) {
        // The held bytes must reach the file before the header is patched at offset 0. finish()
        // hands back the system error of a write lost on the way, which decides the message below.
        FlushOut();
        SettleFile();
        if (const int lost = writeBehind_.finish(); lost != 0)
            NoteWriteFailure(QFileDevice::WriteError, lost);
    }
    // The new text is 8 bytes, "%PDF-1." and one digit, and replaces the old one in place: two
    // extra versions give "%PDF-1.5". Offsets are unaffected because the length stays the same.
    if (out_ && extraMinorVersion_ > 0 && !writeFailed_) {
        if (!out_->seek(0) ||
            out_->write("%PDF-1." + QByteArray::number(3 + extraMinorVersion_)) != 8)
            NoteWriteFailure();
    }
    bool ok = out_ && !writeFailed_;
    if (out_) {
        out_->close();
        // Closing can bring up an error after the writes seemed to succeed, so the file is asked
        // once more.
        if (ok && out_->error() != QFileDevice::NoError) {
            ok = false;
            NoteWriteFailure();
        }
        if (!ok) {
            const FileError e = FileErrorOf(outError_, outErrno_);
            SetError(QStringLiteral("EndDoc"), e.number, e.description, outFileName_);
        }
        finalFileSize_ = written_;
        out_.reset();
    }
    ForgetHeld();
    return ok;
}

namespace {

// The digits of 0 to 99 in pairs.
constexpr std::array<char, 200> DigitPairs = [] {
    // Number i has its digits at 2i and 2i + 1: 47 gives '4' at 94 and '7' at 95.
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[size_t(2 * i)] = char('0' + i / 10);
        pairs[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return pairs;
}();

// A number under 10^10 as ten digits, zeros first, two at a time: the last eight in 32 bits.
void SpellTenDigits(quint64 number, char* into)
{
    // 1234567890 is split into 12, spelled here, and 34567890, whose pairs 90, 78, 56 and 34 are
    // set from the right. A number of 10^10 or more would index past the table, which is why
    // WriteXrefTable sends such offsets another way.
    std::memcpy(into, &DigitPairs[size_t(2 * (number / 100000000))], 2);
    auto rest = quint32(number % 100000000);
    for (int at = 8; at >= 2; at -= 2) {
        std::memcpy(into + at, &DigitPairs[2 * (rest % 100)], 2);
        rest /= 100;
    }
}

} // namespace

void QuirePDF::WriteXrefTable(int catalog, int infoObject, int encrypt)
{
    // Output still being compressed has to be settled first, or written_ would not yet be the
    // place where the table starts.
    SettleDeflating(0);
    const qint64 xrefOffset = written_;
    OutLine("xref\n0 " + QByteArray::number(maxObject_ + 1) + "\n0000000000 65535 f\r");
    // A report has objects by the million: their entries go to the file a few hundred at once.
    constexpr qsizetype EntrySize = 20, EntriesAtOnce = 512;
    // Entries have a fixed size, which lets readers jump to one by its number: ten digits, a
    // space, five digits, a space, a letter and two end-of-line characters make 20 bytes.
    char entries[EntrySize * EntriesAtOnce];
    qsizetype held = 0;
    const auto handOver = [&] {
        OutBytes(QByteArrayView(entries, held));
        held = 0;
    };
    for (int n = 1; n <= maxObject_; ++n) {
        const qint64 offset = xref_[size_t(n)];
        if (offset > 9999999999) { // beyond what the table can hold
            // The entries held so far go out first, since the position in the table is what ties
            // an entry to its object number.
            handOver();
            OutLine(QByteArray::number(offset) + " 00000 n\r");
            continue;
        }
        if (held == EntrySize * EntriesAtOnce)
            handOver();
        char* entry = entries + held;
        held += EntrySize;
        // An object number that was never written becomes a free entry of the same length.
        if (offset < 0) {
            std::memcpy(entry, "0000000000 65535 f\r\n", EntrySize);
            continue;
        }
        std::memcpy(entry, "0000000000 00000 n\r\n", EntrySize);
        SpellTenDigits(quint64(offset), entry);
    }
    handOver();
    OutLine("trailer\n<< /Size " + QByteArray::number(maxObject_ + 1) + " /Info " +
            QByteArray::number(infoObject) + " 0 R /Root " + QByteArray::number(catalog) + " 0 R");
    // Readers derive the decryption key from the first identifier as well. Both are equal in a
    // file that has just been created.
    if (protected_) {
        const QByteArray id = ToASCIIHex(fileIdentifier_);
        OutLine("/Encrypt " + QByteArray::number(encrypt) + " 0 R /ID [<" + id + "><" + id + ">]");
    }
    OutLine(">>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF");
}

// The cross-reference stream of a document with object streams: a row for each object, of its
// type (0 free, 1 in the file, 2 in an object stream), its offset or stream, and its generation
// or index; the stream also takes the trailer's keys.
void QuirePDF::WriteXrefStream(int catalog, int infoObject)
{
    SettleDeflating(0);
    // The stream lists itself, so its offset is taken before it is written. Nothing may be output
    // between here and BeginObj below, and BeginObj must hand out maxObject_ + 1, the number that
    // the last row stands for.
    const qint64 self = written_;
    // The fewest bytes that hold the largest offset, and the largest index in a stream (at
    // least two, for the generation 65535 of a free entry).
    const auto bytesFor = [](qint64 largest, int least) {
        int bytes = least;
        // An offset of 70000 leaves 273 after one byte and 1 after two, so it needs three bytes.
        while (bytes < 8 && (largest >> (8 * bytes)) != 0)
            ++bytes;
        return bytes;
    };
    int largestIndex = 0;
    for (const PackedSlot& slot : packedAt_)
        largestIndex = std::max(largestIndex, slot.index);
    // The stream comes after the objects it lists, so its own offset is the largest.
    const int offsetBytes = bytesFor(self, 1);
    const int lastBytes = bytesFor(largestIndex, 2);
    QByteArray rows;
    rows.reserve(qsizetype(maxObject_ + 2) * (1 + offsetBytes + lastBytes));
    const auto row = [&](int type, qint64 field, qint64 last) {
        // Fields are stored high byte first: 70000 in three bytes is 01 11 70.
        rows += char(type);
        for (int i = offsetBytes - 1; i >= 0; --i)
            rows += char((field >> (8 * i)) & 0xFF);
        for (int i = lastBytes - 1; i >= 0; --i)
            rows += char((last >> (8 * i)) & 0xFF);
    };
    row(0, 0, 65535);
    for (int n = 1; n <= maxObject_; ++n) {
        // packedAt_ may end before maxObject_; a number beyond it gets an empty slot and is
        // treated as not packed. A packed object is found through its stream, so the slot is asked
        // before xref_.
        const PackedSlot slot = size_t(n) < packedAt_.size() ? packedAt_[size_t(n)] : PackedSlot{};
        if (slot.stream)
            row(2, slot.stream, slot.index);
        else if (xref_[size_t(n)] >= 0)
            row(1, xref_[size_t(n)], 0);
        else
            row(0, 0, 65535);
    }
    row(1, self, 0);
    const int number = BeginObj();
    OutLine("<< /Type /XRef /Size " + QByteArray::number(number + 1) + " /W [1 " +
            QByteArray::number(offsetBytes) + " " + QByteArray::number(lastBytes) + "] /Root " +
            QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(infoObject) + " 0 R");
    WriteStream(rows, number, {}, 0);
    EndObj();
    OutLine("startxref\n" + QByteArray::number(self) + "\n%%EOF");
}

} // namespace rw::pdf
