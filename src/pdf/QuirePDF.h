// QuirePDF: writes one PDF document at a time from a sequence of calls: settings, BeginDoc,
// pages (BeginPage ... EndPage) with their drawing, EndDoc. It knows nothing of the program
// that calls it.
//
// Lengths and coordinates at this interface are user units of ScaleFactor points; drawing
// coordinates start at the top-left corner of the margin box with y growing downward.
//
// Errors: BeginDoc, AddFont, DrawImage, DrawBarCode, GetInfo and ImportPage record a failed step in
// ErrNumber, ErrSource and ErrDescription and go on with the next step. A failed write makes EndDoc
// return false.
// One instance is used by one thread at a time.
#pragma once

#include "pdf/GlyphFont.h"
#include "pdf/Md5Rc4.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfImage.h"
#include "pdf/WriterTables.h"
#include "platform/OrderedWriter.h"
#include "platform/WriteBehind.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <charconv>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace rw {
class TaskPool;
}

namespace rw::pdf {

// Style flags of SetFont.
enum TextStyle : int {
    TextBold = 1,
    TextItalic = 2,
    TextUnderline = 4,
    TextOverline = 8,
    TextStrikeOut = 16,
};

// Alignment flags of the text operations.
enum TextAlign : int {
    AlignLeft = 1,
    AlignRight = 2,
    AlignCenter = 4,
    AlignJustify = 64,
    AlignShrink = 128,
    AlignFit = 256,
};

// Style flags of the path painting operations.
enum PathStyle : int {
    PathNoStroke = 1,
    PathClose = 2,
    PathFill = 4,
    PathClip = 128,
};

class RoomWriter;
struct RasterImage;

class QuirePDF {
public:
    QuirePDF();
    ~QuirePDF();
    QuirePDF(const QuirePDF&) = delete;
    QuirePDF& operator=(const QuirePDF&) = delete;

    // State, units, document settings.
    void Abort();
    int ErrNumber() const { return errNumber_; }
    QString ErrSource() const { return errSource_; }
    QString ErrDescription() const { return errDescription_; }
    // The system's error number (errno) of the write that made EndDoc fail: ENOSPC for a full
    // disk, EFBIG for a file larger than the system allows; 0 when it gave none.
    int WriteErrno() const { return outErrno_; }
    static QString Version() { return QStringLiteral("2.4.1"); }
    // The text that names the writer in the file's header and as the default producer.
    static QString Banner() { return QStringLiteral("Rootweave QuirePDF"); }
    qint64 FileSize() const;
    int GetPage() const { return pageCount_; }
    double GetPageWidth(bool KeepMargins = false) const;
    double GetPageHeight(bool KeepMargins = false) const;
    double GetX() const { return curX_ / scale_; }
    double GetY() const { return curY_ / scale_; }
    void SetXY(double X, double Y);
    void MoveTo(double X, double Y);
    // The time the document says it was made (the writer's making, unless set).
    void SetCreationTime(const QDateTime& when) { infoCreated_ = when; }
    void SetDocProperty(const QString& DocTitle = {}, const QString& DocSubject = {},
                        const QString& DocAuthor = {}, const QString& DocCreator = {},
                        const QString& DocProducer = {}, const QString& DocKeywords = {});
    void SetMargins(double Left = 0, double Right = 0, double Top = 0, double Bottom = 0,
                    bool ClipPage = true);
    void SetMemoryUsage(int Value);
    void SetPaperSize(int PaperSize, double UserWidth = 0, double UserHeight = 0);
    void SetScale(int ScaleMode, double UserFactor = 1);
    void zzSetLocale(int identifier);
    // The code page that texts become in streams and strings, from the locale of zzSetLocale.
    QString ConversionCodePage() const;

    // Documents and pages.
    QString BeginDoc(const QString& strFileName = {});
    int BeginPage();
    void EndPage();
    bool EndDoc();
    void SetLabel(int PageLabel, const QString& LabelPrefix = {}, int FirstValue = -1);
    void SetPageTransition(int Transition, double ShowTime = 1, double TransTime = 1);
    void SetPageView(int ViewMode);
    void SetViewerPreferences(int mode);

    // Streams and protection.
    void SetCompression(int CompressionMode, int Quality);
    // The threads that deflate streams beside the writer when compression is by Deflate alone
    // (0: as many as suit the machine; 1: every stream deflated in turn here). The file is the
    // same either way.
    void SetDeflateThreads(int threads) { deflateThreads_ = threads; }
    void SetProtection(int mode, const QString& OwnerPwd = {}, const QString& UserPwd = {});

    // Text. Sizes and spacings are in points.
    void SetFont(const QString& FontFamily, double Size = 0, int Style = 0, int Encoding = 0);
    void SetFontSize(double Points) { fontSize_ = Points; }
    void SetColorText(const QString& Color);
    void SetCharSpacing(double w);
    void WordSetSpacing(double w);
    void SetTextHorizontalScaling(double Percent);
    void SetTextLineSpacing(double Value);
    void SetTextMode(int mode);
    double TextLength(const QString& Phrase) const;
    // The font SetFont chose last (null before the first) and the text state that TextLength
    // measures in, for a caller that measures text itself (pdf/PdfFont.h, MeasureText). The
    // record stays as it is until Abort.
    const FontRecord* CurrentFont() const { return curFont_; }
    TextSpacing CurrentSpacing() const
    {
        return {fontSize_, charSpacing_, wordSpacing_, horizontalScaling_, scale_};
    }
    double TextHeight() const;
    // One line with its baseline at X, Y. False, with the error recorded, when the current
    // font's encoding cannot hold the text (nothing is drawn then).
    bool DrawText(double X, double Y, const QString& Text, int align = AlignLeft);
    // DrawText, left aligned, of a line already in the current font's bytes (EncodeText in
    // pdf/PdfFont.h), which the caller has checked the font shows. continued: the bytes go on
    // the piece of the line drawn last (in another font), and LastRect covers both.
    void DrawEncodedText(double X, double Y, QByteArrayView bytes, bool continued = false);
    // Where a letter that font's encoding has no byte for is shown, when the font is an
    // embedded TrueType font whose file has it (its glyphWidths): the supplement, a font of the
    // same file that SetFont selects by the supplement's key, and the letter's code in it,
    // given when the letter is first asked for. Null for any other letter. The supplements
    // belong to the open document.
    const FontRecord* SupplementCode(const FontRecord& font, char16_t letter, unsigned char* code);
    // How far the text drawn last moved the position, in user units: for a line drawn left
    // aligned, its TextLength.
    double LastTextAdvance() const { return lastTextAdvance_; }
    bool WriteText(const QString& Text, int TextStyle = 0, double PercenteSize = 66);
    bool WriteTextLn(const QString& Text);
    // A paragraph box with word wrap; returns the part of Text that did not fit.
    QString DrawTextBox(double X, double Y, double Width, double Height, const QString& Text,
                        double Indentation = 0, int align = 9, int Options = 1);
    // Registers a TrueType font file; returns the registered name, empty when the file is
    // missing. A damaged file is registered with what could be read, and the error recorded.
    QString AddFont(const QString& TTFFile, const QString& FontAlias = {}, bool Embedded = true,
                    int Encoding = 0);

    // Glyph fonts (pdf/GlyphFont.h): fonts the caller lays text out in itself, drawn by glyph
    // number. AddGlyphFont keeps the font for the open document and returns its number, -1
    // (with the error recorded) when it cannot be embedded. DrawGlyphs draws glyphs on the
    // baseline at Y, glyph i at X + Offsets[i], in the fill colour at Size points; glyph i shows
    // letter i of Letters, which readers extract through the font's map (Letters empty: the
    // caller notes the glyphs' letters, or marks the text with BeginActualText ...
    // EndActualText instead).
    // The fonts are written when the document ends, with the glyphs that were drawn.
    int AddGlyphFont(const FontTables& tables);
    const GlyphFont& GlyphFontAt(int font) const { return *glyphFonts_[size_t(font)].font; }
    void DrawGlyphs(int font, double Size, double X, double Y, std::span<const quint32> glyphs,
                    std::span<const double> Offsets, QStringView Letters);
    // The same in two steps, for glyphs drawn again and again at one size in the open document:
    // ShowGlyphs gives them as the page shows them (they count as drawn), DrawShownGlyphs puts
    // that on the page at X, Y.
    QByteArray ShowGlyphs(int font, double Size, std::span<const quint32> glyphs,
                          std::span<const double> Offsets, QStringView Letters);
    void DrawShownGlyphs(int font, double Size, double X, double Y, QByteArrayView shown);
    // The letters a glyph of a glyph font shows, for text shaped into glyphs of other shapes
    // (joined forms, ligatures): the first letters noted for a glyph stay.
    void NoteGlyphLetters(int font, quint32 glyph, QStringView Letters);
    void BeginActualText(QStringView Text);
    void EndActualText();
    // A picture given by its samples (pdf/RasterImage.h), made by Image only when Key is new to
    // the document; false, with nothing drawn, when the samples could not be made.
    bool DrawRasterImage(const QString& Key, const std::function<RasterImage()>& Image,
                         double DestX, double DestY, double ImgWidth, double ImgHeight);

    // Paints. A colour is #RRGGBB, %grey, @r;g;b, @c;m;y;k, a colour name, or the alias of
    // a gradient or tiling pattern, for an uncoloured pattern followed by ";" and the colour
    // to paint it with ("GRID;RED").
    void SetColorFill(const QString& Color);
    void SetColorLine(const QString& Color);
    // Fill and stroke opacity in percent, through a new graphics-state object.
    void SetAlpha(int Value);
    // An axial (Style other than 1) or radial (Style 1) gradient from StartColor to EndColor,
    // in page coordinates from the top-left corner of the page. False, with nothing written,
    // when a colour is not a plain colour.
    bool AddGradient(const QString& Alias, int Style, const QString& StartColor,
                     const QString& EndColor, double XStart, double YStart, double xEnd,
                     double YEnd, double RStart = 0, double REnd = 0, bool ExtendBefore = false,
                     bool ExtendAfter = false);
    // Between BeginTiling and EndTiling every drawing goes into the cell of the tiling
    // pattern Alias; Style 1 makes it uncoloured (colour calls inside do nothing; the pattern
    // takes its colour where it is used). One pattern is open at a time.
    void BeginTiling(const QString& Alias, double XMin, double YMin, double XMax, double YMax,
                     double XStep, double YStep, int Style = 0);
    void EndTiling();

    // Drawing.
    void SetLineWidth(double Width);
    void DrawLine(double X1, double Y1, double X2, double Y2, int Options = 0);
    void DrawRect(double X, double Y, double XDim, double YDim, int Options = 0, double Ray = 0,
                  int RoundedCorner = 15);
    void DrawLineTo(double X, double Y, int Options = 0);
    void DrawCircle(double X, double Y, double Ray, int Options = 0);
    void DrawEllipse(double X, double Y, double XRay, double YRay, int Options = 0);
    // Angles in degrees; a vertex every Quality degrees. False for Quality 0.
    bool DrawArc(double X, double Y, double Ray, double StartAngle = 0, double EndAngle = 360,
                 double Ratio = 1, bool Pie = false, double Quality = 1, int Options = 0);
    // CurveType 1: X1 Y1 X2 Y2 X3 Y3 c; 2: X1 Y1 X2 Y2 v; 3: X1 Y1 X2 Y2 y.
    void DrawCurve(int CurveType, double X1, double Y1, double X2, double Y2, double X3 = 0,
                   double Y3 = 0, int Options = 0);
    // A regular polygon; false for 0 sides.
    bool DrawPolygon(double X, double Y, double Ray, int sides, int Options = 0);
    // Points: x, y, x, y, ...; false for an odd or empty list.
    bool DrawPolyline(const std::vector<double>& Points, int Options = 0);
    void AxisRotation(double Angle);
    void AxisScaling(double ScaleX, double ScaleY);
    void AxisSkewing(double AngleX, double AngleY);
    void AxisTranslation(double TranslateX, double TranslateY);
    // "SOLID", "DASH", "DOT", "DASHDOT", "DASHDOTDOT" or lengths separated by ";".
    void SetDash(const QString& Pattern = {}, double Phase = 0);
    // Caps 0, 32, 64 and joins 0, 2, 4 added together.
    void SetLineStyle(int Style, double MiterLimit = 0);
    // The writer's own drawing state (colours, width, position, scale, font), saved and
    // restored by writing the setters again.
    void PushGState();
    void PopGState();

    // Links, named destinations and bookmarks. Positions are user units from the page's top
    // left corner; the link's area is LastRect.
    bool LinkTo(const QString& Destination, int BorderWidth = 0, int OnMouseDown = 0,
                int TypeOfLink = 0, double X = 0, double Y = 0, double Width = 0, double Height = 0,
                double Zoom = 0);
    // LinkTo("ref:" + RefName) of a name in printable ASCII, without a string made for it, the
    // link's area shown while pressed as LinkHighlight says.
    bool LinkToRef(QByteArrayView RefName);
    // How the area of the links LinkToRef and a sheet's AppendRefLink make shows while the mouse
    // is pressed on it: OnMouseDown as LinkTo takes it (0 not at all, 1 inverted, 2 outlined,
    // 3 pushed in). 0 until set.
    void SetLinkHighlight(int OnMouseDown) { linkHighlight_ = OnMouseDown; }
    int LinkHighlight() const { return linkHighlight_; }
    // The area the next LinkTo covers, for text the writer did not lay out itself (glyphs).
    void SetLinkArea(double X, double Y, double Width, double Height)
    {
        SetLastRect(X * scale_, pageHeight_ - Y * scale_, (X + Width) * scale_,
                    pageHeight_ - (Y + Height) * scale_);
    }
    void DefineRef(const QString& RefName, int TypeOfBookmark = 0, double X = 0, double Y = 0,
                   double Width = 0, double Height = 0, double Zoom = 0);
    QString AddBookmark(const QString& Caption, int Level = 0, int TypeOfBookmark = 0, double X = 0,
                        double Y = 0, double Width = 0, double Height = 0, double Zoom = 0,
                        const QString& Color = {}, int FontStyle = 0);

    // Pictures (JPEG, BMP, TGA, GIF), each file written once per document. Width or Height 0
    // keeps the picture's proportions. False, with the error recorded, for a file that cannot
    // be read.
    bool DrawImage(const QString& Filename, double DestX, double DestY, double ImgWidth = 0,
                   double ImgHeight = 0, int FrameNumber = 1, const QString& ColorMask = {});

    // A bar code of BarCodeType (pdf/BarCodes.h) with the top-left corner of its box at X, Y,
    // in the fill colour, with its text under it when ShowCode is set. ZoomFactor is limited
    // to 0.8 .. 2; Height 0 takes the symbology's own. Returns the width, quiet zones
    // included; 0, with the error recorded and nothing drawn, for an unknown type or a text
    // the symbology cannot carry.
    double DrawBarCode(int BarCodeType, const QString& Code, double X, double Y,
                       bool ShowCode = true, double ZoomFactor = 1, double Height = 0,
                       bool AddCheck = false);

    // Notes on the open page: a text box (TextAlign 1 left, 2 right, 4 centred; Border 0
    // solid, 1 dashed, 2 bevelled, 3 inset, 4 underlined) and an icon (Icon 0-6: Note,
    // Comment, Key, Help, Paragraph, NewParagraph, Insert). Flag is the annotation's /F.
    void AddNoteBox(const QString& Text, double X, double Y, double Width, double Height,
                    int TextAlign = 1, int Border = 0, double DashOn = 1, double DashOff = 1,
                    int Flag = 0);
    void AddNoteIcon(const QString& Text, int Icon, double X, double Y, bool Opened = true,
                     int Flag = 0);

    // Form fields of the open page, written as widgets when the page ends. FieldType 0 text
    // box, 1 check box, 2 list box, 3 combo box, 4 radio button, 5 push button. Value is a text
    // box's text, the options of a list ("|" between them), "true" for a checked box, or a
    // button's caption; Param the longest text, the chosen option (from 1) or a push
    // button's click script. Options: the field's flags (see PdfForms.cpp).
    void AddField(const QString& FieldName, int FieldType, double X, double Y, double XDim,
                  double YDim, const QString& Value, const QString& Param = {},
                  const QString& Tooltip = {}, int Options = 0);
    // Scripts are JavaScript that the reader's viewer runs: pass only texts that the program
    // itself wrote, never text taken from the user's data. OnEvent 0 click, 1 button down,
    // 2 enter, 3 exit, 4 focus, 5 blur, 6 keystroke, 7 validate, 8 calculate, 9 format; the
    // field and its children ("addr" reaches "addr.city") on the open page get it.
    void OnFieldEvent(int OnEvent, const QString& FieldName, const QString& Action);
    // EventType 0 page opened, 1 page closed (the open page), 2 document opened, 3 will close,
    // 4 will print, 5 will save, 6 did print, 7 did save, 8 a document-level script.
    void OnDocEvent(int EventType, const QString& Script, bool ResetScript = false);

    // Between BeginObject and EndObject the drawing is recorded into a form object named
    // Alias, painted by PlayObject and, by the Options bits, on pages by themselves: 1 the
    // first page, 2 even pages, 4 odd pages, 8 never the first page, 16 on top of the page's
    // content rather than below it. Objects do not nest.
    void BeginObject(const QString& Alias, int Options = 0);
    void EndObject();
    void PlayObject(const QString& Name);
    // The drawing between BeginLayer and EndLayer belongs to the optional content group Layer
    // (one group per name, letter case ignored). "SCREEN" is shown and not printed, "PRINTER"
    // printed and not shown.
    void BeginLayer(const QString& Layer, bool StartState = true, bool ShowInList = true);
    void EndLayer();
    // A local coordinate system: origin, scale and rotation (degrees), until EndSpace.
    void BeginSpace(double NewX = 0, double NewY = 0, double ScaleX = 1, double ScaleY = 1,
                    double Angle = 0);
    void EndSpace();
    // Tables: rows of cells (BeginRow, then BeginColumn ... EndColumn per cell, EndRow) or
    // columns of cells; each cell has its origin at its top-left corner, the fill colour as
    // background and a border of the line width.
    void BeginTable(double X, double Y);
    void EndTable();
    void BeginRow(double Height);
    void EndRow();
    void BeginColumn(double Width);
    void EndColumn();

    // Page import: the number of pages of another PDF file (0 when it is missing, encrypted,
    // or its pages cannot be read, the error recorded) with its information.
    int GetInfo(const QString& Filename, QString* PDFTitle = nullptr, QString* PDFSubject = nullptr,
                QString* PDFAuthor = nullptr, bool* PDFEncrypted = nullptr);
    // Page PageNumber of that file drawn into the box at DestX, DestY of XDim by YDim (0 for
    // a size from the other side or from the page). False, with the error recorded, when the
    // page cannot be imported.
    bool ImportPage(const QString& Filename, int PageNumber, double DestX, double DestY,
                    double XDim = 0, double YDim = 0);
    // Hands the output file to the desktop's viewer for PDF files.
    bool OpenDoc() const;

    // The rectangle last drawn, in the page's default space (points, y upward).
    struct Rect {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    Rect LastRect() const { return lastRect_; }

    // Pages drawn apart. The content of a page can be drawn on a sheet, a writer of its own that
    // holds no document (on another thread), and put in its place in the document afterwards:
    // BeginSheet starts a page on the sheet at the document's geometry in the font given; the
    // sheet takes the content calls (colours, text in the current font's bytes, lines,
    // rectangles, pictures placed through PlaceImage) and TakeSheet hands the content over. In
    // the document, BeginPage, the links, destinations and bookmarks each at the pen the sheet
    // had at that call, and EndPageWith(content) make the page the calls would have made there.
    // The document's fonts and pictures are the sheets' too: the document leaves them alone
    // while sheets draw. Pages are drawn apart only while no object is recorded or played on
    // pages and no tiling pattern is open (DrawsPagesApart).
    struct FontState {
        QString family, name;
        int style = 0;
        double size = 0;
        FontRecord* font = nullptr;
    };
    // names false: without the names where there is a font record, which is all a sheet draws
    // with (the names' strings stay the writer's).
    FontState CurrentFontState(bool names = true) const
    {
        if (!names && curFont_)
            return {{}, {}, fontStyle_, fontSize_, curFont_};
        return {fontFamily_, fontName_, fontStyle_, fontSize_, curFont_};
    }
    void UseFontState(const FontState& font);
    // Whether SetFont with these arguments would write a font into the document (a font new to
    // it, or one not chosen before).
    bool SetFontWrites(const QString& FontFamily, int Style, int Encoding) const;
    // SetFont where it would write nothing into the document; false, with nothing set, where
    // it would (see SetFontWrites).
    bool SetFontWithoutWriting(const QString& FontFamily, double Size, int Style, int Encoding);
    struct Pen {
        Rect lastRect;
        double x = 0, y = 0;    // the position, in points
        double textAdvance = 0; // LastTextAdvance
    };
    Pen CurrentPen() const { return {lastRect_, curX_, curY_, lastTextAdvance_}; }
    void SetPen(const Pen& pen);
    bool DrawsPagesApart() const;
    void BeginSheet(const QuirePDF& document, const FontState& font);
    QByteArray TakeSheet(); // the page's whole content stream
    void EndPageWith(QByteArray content);
    // A link to a reference over area, its dictionary appended to into as LinkTo("ref:" + name)
    // and LinkToRef write it: a sheet makes it, the document lays it on its open page with
    // LinksWith, with what LinkTo would have written there. LinksWith lays links one after
    // another: their dictionaries lie in turn in dictionaries, sizes long.
    static void AppendRefLink(QByteArray& into, const Rect& area, QByteArrayView refName,
                              int onMouseDown = 0);
    static void AppendRefLink(QByteArray& into, const Rect& area, QStringView refName,
                              int onMouseDown = 0);
    bool LinksWith(QByteArrayView dictionaries, std::span<const qsizetype> sizes);
    // A destination as DefineRef names and views it at the pen: a sheet makes it, the document
    // gives it a place on its open page with DefineMadeRef (the first of a name holds).
    struct MadeRef {
        QByteArray name, view;
    };
    MadeRef MakeRef(const QString& RefName, int TypeOfBookmark = 0, double X = 0, double Y = 0,
                    double Width = 0, double Height = 0, double Zoom = 0) const;
    void DefineMadeRef(MadeRef ref);
    // A picture DrawImage has read into the document, by its file; null for any other.
    const ImageEntry* PlacedImage(const QString& Filename, int FrameNumber = 1) const;
    void PlaceImage(const ImageEntry& image, double DestX, double DestY, double ImgWidth,
                    double ImgHeight);

private:
    struct PageGeometry;

    // Object writer. An object begun packable goes into the open object stream when the
    // document packs objects (see packsObjects), else into the file as any other.
    int BeginObj(int number = 0, bool packable = false);
    void EndObj();
    // An object's number as the file spells it.
    struct SpelledNumber {
        char digits[16];
        qsizetype size = 0;
        explicit SpelledNumber(int number = 0)
            : size(std::to_chars(digits, digits + sizeof digits, number).ptr - digits)
        {
        }
        QByteArrayView view() const { return {digits, size}; }
        // The next number, spelled from this one: objects are numbered in turn by the million.
        void countUp()
        {
            for (qsizetype i = size - 1; i >= 0; --i) {
                if (digits[i] != '9') {
                    ++digits[i];
                    return;
                }
                digits[i] = '0';
            }
            std::memmove(digits + 1, digits, size_t(size)); // 99 -> 100
            digits[0] = '1';
            ++size;
        }
    };
    // A packable object whose whole body is at hand, as BeginObj(0, true), OutLine(body) and
    // EndObj write it; its number, spelled.
    SpelledNumber WriteWholeObject(QByteArrayView body);
    // Objects numbered in turn, as WriteWholeObject writes each: their bodies lie one after
    // another in bodies, sizes long. The first one's number, spelled.
    SpelledNumber WriteWholeObjects(QByteArrayView bodies, std::span<const qsizetype> sizes);
    // Whether an object of size bytes at most, body and all, goes to the file whole.
    bool WritesWholeObject(qsizetype size) const;
    // Whether size bytes of whole objects go to the file through a room held for them.
    bool WritesInPlace(qsizetype size) const;
    // The number of the object begun now (number, or the next one) with its room in the table.
    int NumberObject(int number);
    void OutLine(QByteArrayView line);
    void OutBytes(QByteArrayView bytes); // without a line end
    // Hands what the buffer holds to the file; a failed write is remembered in writeFailed_
    // and outError_.
    void FlushOut();
    // Remembers that the file operation just made failed, and why; at once, while errno holds
    // the system's reason (or with the reason the file's thread met).
    void NoteWriteFailure();
    void NoteWriteFailure(QFileDevice::FileError error, int system);
    // A line of the content being recorded: the tiling pattern's cell, the recorded object or
    // the open page, in that order; lost when none is open.
    void OutContent(QByteArrayView line);
    QByteArray* ContentBuffer();
    // Glyph text: whether the font and size can be drawn, and the text object's start.
    bool CanDrawGlyphs(int font, double Size) const;
    qsizetype GlyphsStartRoom(int font) const;
    void StartGlyphs(RoomWriter& out, int font, double Size, double X, double Y);
    void RequireVersion(int increase);
    void SetError(const QString& method, int number, const QString& description,
                  const QString& extra);
    QByteArray FmtUser(double value) const;
    QByteArray ToCodePage(const QString& text) const;

    // Streams and strings.
    void WriteStream(QByteArray data, int objectNumber, const QByteArray& filterText, int length1);
    int WriteTextStream(const QString& text);
    QByteArray PdfString(const QString& text);
    void ComputeProtection();

    // Text helpers.
    void PutText(double X, double Y, double Width, const QString& Text, double Indent, int Flags,
                 bool NewLine);
    // PutText of the text in the current font's bytes.
    void PutBytes(double X, double Y, double Width, QByteArrayView bytes, double Indent, int Flags,
                  bool NewLine);
    QByteArray EncodedText(QStringView text) const;
    double BytesLength(QByteArrayView bytes) const;
    // The text object of a line; fillBefore and fillAfter, when given: the operands of the
    // fill it is painted in and of the fill after it.
    void WriteTextObject(QByteArray& content, double x, double y, QByteArrayView bytes,
                         const QByteArray& before, const QByteArray& after,
                         QByteArrayView fillBefore = {}, QByteArrayView fillAfter = {});
    bool CheckEncodable(const QString& method, const QString& text);
    const ByteEncoding& BytesOf(int encoding) const;
    // Finds or makes the font of SetFont's arguments and makes it the current one.
    void ChooseFont(const QString& FontFamily, int Style, int Encoding);
    void AddFontRecord(std::unique_ptr<FontRecord> font);
    int WriteFont(FontRecord& font, const QByteArray& fontFile, int fileLength,
                  const QByteArray& descriptor);
    // Writes the supplements that show letters, each with its map back to Unicode.
    void WriteSupplements();
    void WriteGlyphFonts();
    // Drops the supplements of the document before.
    void ForgetSupplements();
    void PaintOp(int options);
    void PutUserPath(std::initializer_list<std::pair<double, double>> points,
                     std::initializer_list<QByteArrayView> operators);
    QByteArray ColorOperands(const QString& color, bool* ok) const;
    // The operands of a colour ColorOperands has given before, while they are kept; else null.
    const QByteArray* KnownOperands(const QString& color) const;
    // "r g b rg" (stroke: "RG") on a line of the content of its own.
    void PutPaintOperands(QByteArrayView operands, bool stroke);
    // A line of text is painted in the text colour and the fill comes back after it: the
    // operands of both as found last, by the strings they were found for.
    struct KnownPaint {
        QString colour;
        QByteArray operands;
    };
    KnownPaint textPaint_, fillPaint_;
    // The operands of a plain colour ("#RRGGBB") that ColorOperands has given before, through
    // known; else null.
    const QByteArray* PlainOperands(KnownPaint& known, const QString& colour) const;
    void SetPaint(const QString& Color, bool stroke);
    void SetLastRect(double x1, double y1, double x2, double y2) { lastRect_ = {x1, y1, x2, y2}; }

    // Links and outline.
    struct DestEntry {
        int page = 0;
        QByteArray view, name;
    };
    struct OutlineEntry {
        QString title;
        int level = 0, page = 1, style = 0;
        QByteArray color, view;
        int parent = 0, object = 0, first = 0, last = 0, next = 0, prev = 0;
    };
    // What BeginPage resets of the content and the text state, in that order, around the
    // objects played on the page.
    void StartPageContent();
    void ResetTextState();
    // The open page's content stream, and the page with its content written into the file.
    QByteArray PageContent() const;
    void WritePage(QByteArray content);
    void resetLinks();
    void setDocumentCaption(const QString& title);
    QByteArray ViewText(int code, double left, double top, double width, double height,
                        double zoom) const;
    void WriteAnnots(QByteArray head, const QByteArray& target);
    // A reference link's dictionary in the writer's buffer: its head up to the name, which the
    // caller appends, and its end, written as an annotation of the page.
    QByteArray& BeginRefLink(QByteArrayView rect, QByteArrayView border, QByteArrayView highlight);
    void EndRefLink();
    // A link's whole dictionary as an annotation of the page (or recorded object) being made.
    void WriteAnnotObject(QByteArrayView dictionary);
    // Dictionaries one after another (sizes long), each as WriteAnnotObject writes it.
    void WriteAnnotObjects(QByteArrayView dictionaries, std::span<const qsizetype> sizes);
    // Adds the annotation to the page's (or object's) list.
    void ListAnnot(int number) { ListAnnot(SpelledNumber(number)); }
    void ListAnnot(const SpelledNumber& number);
    int WriteOutlines();
    std::vector<DestEntry> dests_;
    QSet<QByteArray> refNames_; // the names DefineRef has given a place
    std::vector<OutlineEntry> outline_;

    // Patterns and transparency states.
    void resetPaints();
    QByteArray patternResources_, extGStateResources_;
    int extGStateCount_ = 0;
    bool tilingOpen_ = false;
    bool colorLocked_ = false; // an uncoloured tiling pattern is open
    QByteArray tilingName_, tilingHead_, tilingBuffer_;

    // Notes, fields and scripts.
    void resetForms();
    QByteArray FieldFlagsHead(int FieldType, int Options, int* fieldFlags);
    QByteArray WritePageInteractive();
    QByteArray WriteDocumentInteractive();
    QByteArray ScriptAction(const QString& script);
    QByteArray NoteRect(double X, double Y, double Width, double Height) const;
    QByteArray CurrentFontName();
    void WriteNote(const QByteArray& head, const QString& text, const QString& appearance);
    std::vector<FieldEntry> fields_;
    QByteArray fieldRefs_, calcOrderRefs_;
    DocumentScripts scripts_;

    // Recorded objects, layers, layout regions.
    void resetRecording();
    void PlayPageObjects(bool atEnd);
    QByteArray WriteLayers();
    std::vector<RecordedObject> objects_;
    bool recordingObject_ = false;
    QByteArray objectBuffer_;
    QByteArray objectResources_; // recorded objects and imported pages
    std::vector<LayerEntry> layers_;
    QByteArray layerResources_;
    double tableX_ = 0, tableY_ = 0, columnWidth_ = 0, rowHeight_ = 0;
    bool rowOpen_ = false, columnOpen_ = false;
    void BeginCell(double width, double height);

    // Page import.
    int ReserveObj();
    ImportRecord* FindImport(const QString& Filename, int* index);
    bool ImportPageForm(ImportRecord& file, int index, int pageNumber);
    QByteArray CopyImportRefs(ImportRecord& file, const QByteArray& text, int inObject);
    std::vector<std::unique_ptr<ImportRecord>> imports_;

    // Drawings (EPS, AI, WMF) played into the content.
    bool PlayDrawing(const QString& Filename, const QString& kind, double DestX, double DestY,
                     double ImgWidth, double ImgHeight);

    // Pictures.
    void resetImages();
    int WriteImage(const RasterImage& img, const QByteArray& name);
    int AddImage(const QString& key, const RasterImage& img);
    std::vector<std::unique_ptr<ImageEntry>> images_;
    QHash<QString, int> imageIndex_; // by the file's canonical path
    QByteArray imageResources_;

    // Output.
    std::unique_ptr<QFile> out_;
    QString outFileName_;
    qint64 finalFileSize_ = 0;
    qint64 written_ = 0;
    bool writeFailed_ = false;
    QFileDevice::FileError outError_ = QFileDevice::NoError;
    int outErrno_ = 0;
    // The file's next bytes, written a large block at a time. The blocks, with the long pieces
    // that go from where they are (a page's content) laid in at their places, are written on a
    // thread of the file's own (platform/OrderedWriter.h) in the order handed over, while the
    // writer makes what follows: the system's part of writing a large file is as much as the
    // writer's own.
    struct LaidPiece {
        qsizetype at; // the bytes of the block before it
        QByteArray bytes;
    };
    std::unique_ptr<char[]> outBlock_;
    qsizetype outHeld_ = 0;
    std::vector<LaidPiece> outLaid_; // in the held block
    qsizetype outLaidBytes_ = 0;
    // A piece is the held block with the long pieces laid in it: the pieces in flight are full
    // blocks, or a few pages' contents with what lies between them.
    struct FilePiece {
        std::unique_ptr<char[]> block; // kept for what follows once written
        qsizetype held = 0;            // of the block
        std::vector<LaidPiece> laid;
        qsizetype laidBytes = 0;
        qint64 end = 0; // the file's size once the piece is written
    };
    WriteBehind writeBehind_; // fed by the file's thread, finished once it has settled
    std::unique_ptr<OrderedWriter<FilePiece>> fileWriter_; // while a file is open
    void StartFileWriter();
    void WriteFilePiece(int fd, FilePiece& piece); // on the file's thread; throws its failure
    // Lays a long piece in after the held bytes, without a copy; hands what is held to the
    // file's thread once it is a few pages' worth.
    void LayInPlace(QByteArray bytes);
    // Hands the held bytes with the pieces laid in them to the file's thread; notes a failure
    // it has met.
    void HandToFile();
    // Waits until the file's thread has written all it was handed; notes its failure.
    void SettleFile();
    void EmitBytes(QByteArrayView bytes); // straight to the file, after what is held
    void EmitWhole(QByteArray bytes);     // the same, the bytes handed over without a copy
    // A long stream's data, without a copy where it goes straight to the file.
    void OutWhole(QByteArray bytes);
    // Room for the next size bytes of the file, held in the block (size under WrittenInPlace);
    // nullptr once the file has failed or is not open.
    char* HeldRoom(qsizetype size);
    void ForgetHeld()
    {
        outBlock_.reset();
        outHeld_ = 0;
        outLaid_.clear();
        outLaidBytes_ = 0;
    }
    // Streams deflated on helper threads: from the first one in hand until it is done, what the
    // writer writes waits behind it, in order, so the file is the same as with every stream
    // deflated in turn; the objects begun meanwhile learn their offsets as it is written.
    struct DeflatingStream {
        std::future<QByteArray> piece; // the stream's filter and length keys, data and end
        QByteArray after;              // the bytes written behind it
        std::vector<std::pair<int, qint64>> objects; // begun in `after`: number, offset there
    };
    bool DeflatesAhead(qsizetype size) const;
    void DeflateAhead(QByteArray data, int length1);
    // Writes the streams in hand that are done, in order; waits while more than `most` are.
    void SettleDeflating(size_t most);
    int deflateThreads_ = 0;
    std::unique_ptr<TaskPool> deflatePool_;
    std::deque<DeflatingStream> deflating_;
    int maxObject_ = 0;
    int currentObject_ = 0;
    std::vector<qint64> xref_;
    // Object streams: with compression by Deflate alone and no protection, the small
    // dictionaries a report has by the hundred thousand (link annotations, the pages' lists of
    // them, the page objects, destinations and outline) are packed into compressed object
    // streams, and the cross-reference table becomes a compressed stream itself.
    struct PackedSlot {
        int stream = 0; // the object stream's number; 0 for an object not packed
        int index = 0;
    };
    bool packsObjects() const;
    void FlushPacked(); // writes the open object stream
    void WriteXrefTable(int catalog, int info, int encrypt);
    void WriteXrefStream(int catalog, int info);
    std::vector<PackedSlot> packedAt_;           // by object number
    std::vector<std::pair<int, int>> packIndex_; // the open stream's objects: number, offset
    QByteArray packBody_;                        // and their text
    QByteArray* packTarget_ = nullptr;           // &packBody_ while a packed object is open
    bool packedAny_ = false;                     // an xref stream ends the document
    int extraMinorVersion_ = 0;
    int memoryUsage_ = 1;
    int convLocale_ = 0;

    int errNumber_ = 0;
    QString errSource_, errDescription_;

    // Document information.
    QString infoTitle_, infoSubject_, infoKeywords_, infoAuthor_, infoCreator_, infoProducer_;
    QDateTime infoCreated_;

    // Geometry and position, in points.
    double scale_ = 1;
    double pageWidth_ = 596, pageHeight_ = 842;
    double marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0, marginBottom_ = 0;
    bool clipToMargins_ = false;
    double curX_ = 0, curY_ = 0;

    // Pages.
    bool pageOpen_ = false;
    int pageCount_ = 0;
    std::vector<int> pageTable_;
    QByteArray pageKids_, pageAnnots_, pageLabelText_, pageBuffer_;
    QByteArray linkHead_; // the dictionary of the reference link being written
    // The font size as the text objects write it, twice an object: kept for the size last
    // written (a run of lines has one).
    struct SizeText {
        double size = -1;
        char text[48] = {}; // MaxNumChars
        qsizetype length = 0;
    };
    SizeText sizeText_;
    QByteArrayView SizeAsText(double size);
    // A page's boxes, "[0 0 W H]\r", three times a page: kept for the paper last written.
    struct PageBox {
        double width = -1, height = -1;
        QByteArray text;
    };
    PageBox pageBox_;
    QByteArrayView PageBoxText();
    int defaultViewMode_ = 0, pageViewMode_ = 0;
    QByteArray defaultTransition_, pageTransition_;
    double defaultShowTime_ = 1, pageShowTime_ = 1;
    int viewerFlags_ = 0;

    // Streams.
    int streamFilters_ = 0;
    int compressionLevel_ = 0;

    // Protection.
    bool protected_ = false;
    int protectionMode_ = 0;
    QString ownerPwd_, userPwd_;
    QByteArray fileKey_, ownerEntry_, userEntry_, fileIdentifier_;
    int permissionValue_ = 0;
    int revision_ = 2;
    RC4Cipher rc4_;

    // Text state.
    QString textColor_ = QStringLiteral("#000000");
    QString fillColor_ = QStringLiteral("#FFFFFF");
    QString lineColor_ = QStringLiteral("#000000");
    QString fillPatternColor_, linePatternColor_; // the colours of uncoloured patterns
    double charSpacing_ = 0, wordSpacing_ = 0, horizontalScaling_ = 100, lineSpacing_ = 1;
    double lineWidth_ = 1;
    QString fontFamily_;
    double fontSize_ = 0;
    int fontStyle_ = 0;
    QString fontName_; // the lookup name of SetFont, also the resource name in Tf
    FontRecord* curFont_ = nullptr;
    std::vector<std::unique_ptr<FontRecord>> fonts_;
    struct FontChoice {
        QString family;
        int style = 0, encoding = 0;
        QString name;               // fontName_ of the choice
        FontRecord* font = nullptr; // one of fonts_
    };
    std::vector<FontChoice> fontChoices_; // SetFont's arguments and what they chose
    const FontChoice* KnownFontChoice(const QString& FontFamily, int Style, int Encoding) const;
    // SetFont's arguments taken in, the font chosen found (known) or chosen now (nullptr).
    void TakeFontChoice(const QString& FontFamily, double Size, int Style, int Encoding,
                        const FontChoice* known);
    // The supplements of each font, the last one filling, and each letter's place in them.
    std::map<const FontRecord*, std::vector<FontRecord*>> supplements_;
    std::map<std::pair<const FontRecord*, char16_t>, std::pair<const FontRecord*, unsigned char>>
        supplementCodes_;
    QByteArray fontResources_;
    struct GlyphFontEntry {
        std::unique_ptr<GlyphFont> font;
        QByteArray resourceName;
    };
    std::vector<GlyphFontEntry> glyphFonts_;
    mutable std::map<int, ByteEncoding> byteEncodings_; // by encoding, read when first needed
    mutable const ByteEncoding* lastBytes_ = nullptr;   // the one BytesOf gave last, and
    mutable int lastBytesEncoding_ = -1;                // its encoding
    // "rg" operands by colour text, of the few colours a document sets again and again.
    mutable std::vector<std::pair<QString, QByteArray>> colourOperands_;

    Rect lastRect_;
    int linkHighlight_ = 0; // SetLinkHighlight
    double lastTextAdvance_ = 0;

    struct GState {
        double scale, x, y;
        QString fillColor, lineColor, textColor, fontFamily;
        QString fillPatternColor, linePatternColor;
        int fontStyle;
        double fontSize, lineWidth;
    };
    std::vector<GState> gstates_;
};

} // namespace rw::pdf
