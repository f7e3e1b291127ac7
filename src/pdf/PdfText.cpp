// Fonts and text: selecting, measuring and drawing lines and paragraph boxes, and registering
// TrueType font files.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"
#include "pdf/TrueTypeFont.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace rw::pdf {

namespace {

// Brings the spellings of a family to one name. The caller passes the family twice, in capitals
// and as given, both without blanks: "Times New Roman" arrives as TIMESNEWROMAN and becomes
// TimesNewRoman, as TIMES does. A family not listed comes back as it was given.
QString BuiltInFamily(const QString& upper, const QString& family)
{
    if (upper == QLatin1String("TIMES") || upper == QLatin1String("TIMESNEWROMAN"))
        return QStringLiteral("TimesNewRoman");
    if (upper == QLatin1String("COURIER") || upper == QLatin1String("COURIERNEW"))
        return QStringLiteral("CourierNew");
    if (upper == QLatin1String("HELVETICA") || upper == QLatin1String("ARIAL"))
        return QStringLiteral("Arial");
    if (upper == QLatin1String("SYMBOL"))
        return QStringLiteral("Symbol");
    if (upper == QLatin1String("ZAPFDINGBATS"))
        return QStringLiteral("ZapfDingbats");
    return family;
}

// Tells whether bold and italic become part of the font's name in ChooseFont. It expects the
// spelling that BuiltInFamily returns, so it has to be asked after that call.
bool IsStyledFamily(const QString& family)
{
    return family == QLatin1String("TimesNewRoman") || family == QLatin1String("CourierNew") ||
           family == QLatin1String("Arial");
}

// The Central European differences array: the glyph names of windows-1250 at codes 1-255.
QByteArray CentralEuropeanDifferences()
{
    static const char* const ascii =
        "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft "
        "parenright asterisk plus comma hyphen period slash zero one two three four five six "
        "seven eight nine colon semicolon less equal greater question at A B C D E F G H I J K "
        "L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright asciicircum "
        "underscore grave a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar "
        "braceright asciitilde";
    static const char* const high =
        "Euro space quotesinglbase space quotedblbase ellipsis dagger daggerdbl space "
        "perthousand Scaron guilsinglleft Sacute Tcaron Zcaron Zacute space quoteleft "
        "quoteright quotedblleft quotedblright bullet endash emdash space trademark scaron "
        "guilsinglright sacute tcaron zcaron zacute space caron breve Lslash currency Aogonek "
        "brokenbar section dieresis copyright Scedilla guillemotleft logicalnot hyphen "
        "registered Zdotaccent degree plusminus ogonek lslash acute mu paragraph periodcentered "
        "cedilla aogonek scedilla guillemotright Lcaron hungarumlaut lcaron zdotaccent "
        "Racute Aacute Acircumflex Abreve Adieresis Lacute Cacute Ccedilla Ccaron Eacute "
        "Eogonek Edieresis Ecaron Iacute Icircumflex Dcaron Dcroat Nacute Ncaron Oacute "
        "Ocircumflex Ohungarumlaut Odieresis multiply Rcaron Uring Uacute Uhungarumlaut "
        "Udieresis Yacute Tcommaaccent germandbls racute aacute acircumflex abreve adieresis "
        "lacute cacute ccedilla ccaron eacute eogonek edieresis ecaron iacute icircumflex "
        "dcaron dcroat nacute ncaron oacute ocircumflex ohungarumlaut odieresis divide rcaron "
        "uring uacute uhungarumlaut udieresis yacute tcommaaccent dotaccent";
    // The position in this list is what gives a name its code: index i stands for code i + 1. The
    // 31 fillers in front bring the first printable name, at index 31, to code 32. Adding or
    // dropping a name shifts the codes after it.
    QList<QByteArray> names;
    for (int c = 1; c < 32; ++c)
        names.append("space");
    names += QByteArray(ascii).split(' ');
    names.append("space");
    names += QByteArray(high).split(' ');
    QByteArray out = "[1 ";
    for (int i = 0; i < names.size(); ++i) {
        out += "/" + names[i];
        const int code = i + 1;
        if (code == 32 || code == 48)
            out += " ";
    }
    return out + "]";
}

} // namespace

// Returns the byte table of an encoding, built at its first use and kept in byteEncodings_. The
// last table is remembered apart, because measuring and drawing ask for the same encoding again
// and again. lastBytes_ and lastBytesEncoding_ belong together and must change together.
const ByteEncoding& QuirePDF::BytesOf(int encoding) const
{
    if (lastBytes_ && lastBytesEncoding_ == encoding)
        return *lastBytes_;
    auto it = byteEncodings_.find(encoding);
    if (it == byteEncodings_.end())
        it = byteEncodings_.emplace(encoding, ByteEncoding(EncodingCodePage(encoding))).first;
    lastBytes_ = &it->second;
    lastBytesEncoding_ = encoding;
    return it->second;
}

// Reports error 5 and returns false when the current font cannot show the text; the drawing
// methods call it before they touch the page or the position. Without a current font nothing is
// checked and the text passes. The error carries at most the first 80 characters.
bool QuirePDF::CheckEncodable(const QString& method, const QString& text)
{
    const bool ok = !curFont_ || FontShows(*curFont_, BytesOf(curFont_->encoding), text);
    if (!ok)
        SetError(method, 5,
                 QStringLiteral("The text holds characters that the font's encoding cannot show"),
                 text.left(80));
    return ok;
}

// Writes the font's objects and returns the number of the font object. A Type1 font is one object;
// a TrueType font adds a descriptor, and the font file too when fileLength is not 0. The later
// objects are referred to as n + 1 and n + 2 before they exist, so no other object may be begun in
// between.
int QuirePDF::WriteFont(FontRecord& font, const QByteArray& fontFile, int fileLength,
                        const QByteArray& descriptor)
{
    font.written = true;
    const int n = BeginObj();
    // The entry pairs the resource name that text objects select with this object. WriteTextObject
    // uses the same resourceName, so the name must not change once the font is written.
    fontResources_ += "/" + font.resourceName + " " + QByteArray::number(n) + " 0 R ";
    OutLine("<< /Type /Font /Subtype /" + QByteArray(font.trueType ? "TrueType" : "Type1") +
            " /Name /" + font.resourceName + " /BaseFont /" + font.baseFont +
            " /FirstChar 0 /LastChar 255");
    const QByteArray upper = font.baseFont.toUpper();
    // Symbol and ZapfDingbats are pictorial fonts with an encoding of their own; naming a Latin
    // one here would map their codes to the wrong glyphs.
    if (upper != "SYMBOL" && upper != "ZAPFDINGBATS") {
        if (font.encoding == 0) {
            OutLine("/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding >>");
        } else if (font.encoding == 1) {
            // Any encoding other than 0 and 1 is written as the Central European differences.
            OutLine("/Encoding << /Type /Encoding /BaseEncoding /MacRomanEncoding >>");
        } else {
            OutLine("/Encoding << /Type /Encoding /Differences ");
            OutLine(CentralEuropeanDifferences());
            OutLine(" >>");
        }
    }
    // The Type1 fonts here are the standard faces, whose widths a reader knows, so they need
    // neither widths nor a descriptor.
    if (!font.trueType) {
        OutLine(" >>");
        EndObj();
        return n;
    }
    QByteArray line = "/FontDescriptor " + QByteArray::number(n + 1) + " 0 R\r/Widths [";
    // Exactly 256 widths, to match /FirstChar 0 and /LastChar 255 above. The line break after each
    // 16 is mere layout.
    for (int c = 0; c < 256; ++c) {
        line += QByteArray::number(font.widths[size_t(c)]) + " ";
        if (c % 16 == 15)
            line += "\r";
    }
    OutLine(line + "]\r>>");
    EndObj();
    BeginObj();
    OutLine("<< /Type /FontDescriptor /FontName /" + font.baseFont + " " + descriptor + " ");
    // Without a file the descriptor ends here, and descriptorObject is not set.
    if (fileLength == 0) {
        OutLine(" >>");
        EndObj();
        return n;
    }
    // Kept for WriteSupplements: the supplements of this font point to the same descriptor and so
    // to the same font file.
    font.descriptorObject = n + 1;
    OutLine("/FontFile2 " + QByteArray::number(n + 2) + " 0 R >>");
    EndObj();
    BeginObj();
    OutLine("<<");
    WriteStream(fontFile, 0, {}, fileLength);
    EndObj();
    return n;
}

namespace {

// Supplement codes skip the blank, so that a word spacing never widens them.
constexpr int SupplementLetters = 254;

// Turns a letter's position in a supplement into its code, leaving out 32: index 30 gives 31,
// index 31 gives 33, and the last index, 253, gives 255, which still fits a byte.
int SupplementCodeAt(size_t index)
{
    return index < 31 ? int(index) + 1 : int(index) + 2;
}

// Four capital hex digits padded with zeros, as glyph names of the form uniXXXX want them: U+0105
// gives 0105.
QByteArray Hex4(char16_t c)
{
    return QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0');
}

// The map from a supplement's codes back to the letters, for readers that extract text.
QByteArray SupplementToUnicode(const std::vector<char16_t>& letters)
{
    std::vector<std::pair<quint32, QString>> codes;
    for (size_t i = 0; i < letters.size(); ++i)
        codes.emplace_back(quint32(SupplementCodeAt(i)), QString(QChar(letters[i])));
    return ToUnicodeMap(1, codes);
}

} // namespace

// Finds a font and a one-byte code for a letter that the encoding of the given font lacks. Such
// letters are gathered in supplements, further font records over the same face, each with its own
// codes. Returns null and leaves code alone when the font has no width for the letter.
const FontRecord* QuirePDF::SupplementCode(const FontRecord& font, char16_t letter,
                                           unsigned char* code)
{
    const auto key = std::make_pair(&font, letter);
    // A letter keeps the code it got first, since text already drawn may use it.
    if (const auto known = supplementCodes_.find(key); known != supplementCodes_.end()) {
        *code = known->second.second;
        return known->second.first;
    }
    // glyphWidths is filled by AddFont for embedded files; a font without it can have no
    // supplements. A width below 0 means that the letter is not to be had.
    const int width = font.glyphWidths.empty() ? -1 : GlyphWidth(font, letter);
    if (width < 0)
        return nullptr;
    std::vector<FontRecord*>& own = supplements_[&font];
    // A supplement is full at 254 letters. The 255th letter opens a second one, whose name ends in
    // _U2 where the first ends in _U1.
    if (own.empty() || own.back()->letters.size() >= SupplementLetters) {
        auto added = std::make_unique<FontRecord>();
        const QByteArray ending = "_U" + QByteArray::number(qulonglong(own.size() + 1));
        added->key = font.key + QString::fromLatin1(ending);
        added->resourceName = font.resourceName + ending;
        added->trueType = true;
        added->baseFont = font.baseFont;
        added->height = font.height;
        added->descent = font.descent;
        added->encoding = font.encoding;
        added->supplementOf = &font;
        // Marked as written from the start so that SetFont never writes it: its list of letters is
        // still growing, and WriteSupplements needs that list complete.
        added->written = true; // when the document ends
        PrepareMeasuring(*added, BytesOf(font.encoding));
        // The list holds a plain pointer while fonts_ owns the record, so the pointer has to be
        // taken before the record is moved away.
        own.push_back(added.get());
        AddFontRecord(std::move(added));
    }
    // The code follows from the number of letters before this one is added, so it must be computed
    // before the push_back. Letters are only ever appended; removing one would shift the codes of
    // those behind it.
    FontRecord& supplement = *own.back();
    *code = static_cast<unsigned char>(SupplementCodeAt(supplement.letters.size()));
    supplement.letters.push_back(letter);
    supplement.widths[*code] = width;
    supplementCodes_.emplace(key, std::make_pair(&supplement, *code));
    return &supplement;
}

// Writes the supplements that have letters, two objects each: the font and its ToUnicode map. It
// must run after the last text is drawn, as a letter added later would be missing from the
// differences and widths, and before the font resources are written out.
void QuirePDF::WriteSupplements()
{
    // In the order of the fonts' names: the map's order is that of the records' addresses.
    std::vector<std::pair<const FontRecord*, const std::vector<FontRecord*>*>> bases;
    for (const auto& [base, own] : supplements_)
        bases.emplace_back(base, &own);
    // Sorting makes the output the same from run to run, which the addresses would not.
    std::sort(bases.begin(), bases.end(), [](const auto& a, const auto& b) {
        return a.first->resourceName < b.first->resourceName;
    });
    for (const auto& [base, supplements] : bases) {
        const std::vector<FontRecord*>& own = *supplements;
        for (const FontRecord* f : own) {
            if (f->letters.empty())
                continue;
            const int n = BeginObj();
            fontResources_ += "/" + f->resourceName + " " + QByteArray::number(n) + " 0 R ";
            const int last = SupplementCodeAt(f->letters.size() - 1);
            QByteArray line = "<< /Type /Font /Subtype /TrueType /Name /" + f->resourceName +
                              " /BaseFont /" + f->baseFont + " /FirstChar 1 /LastChar " +
                              QByteArray::number(last) + "\r/Encoding << /Type /Encoding " +
                              "/Differences [1";
            for (size_t i = 0; i < f->letters.size(); ++i) {
                // A number in the differences sets the code of the next name. Code 32 is left out,
                // so the count starts anew at 33 for the letter at index 31; without this the
                // letters from there on would sit one code too low.
                if (i == 31)
                    line += " 33";
                line += " /uni" + Hex4(f->letters[i]);
                if (i % 12 == 11)
                    line += "\r";
            }
            line += "] >>\r/Widths [";
            // Widths run by code, not by letter, so code 32 has its place too. With 32 letters the
            // last code is 33 and 33 widths are written, as /FirstChar 1 and /LastChar 33 demand.
            for (int c = 1; c <= last; ++c) {
                line += QByteArray::number(f->widths[size_t(c)]) + " ";
                if (c % 16 == 15)
                    line += "\r";
            }
            line += "]\r";
            if (base->descriptorObject != 0)
                line += "/FontDescriptor " + QByteArray::number(base->descriptorObject) + " 0 R ";
            // Refers ahead to the map, which must be the very next object begun.
            OutLine(line + "/ToUnicode " + QByteArray::number(n + 1) + " 0 R >>");
            EndObj();
            BeginObj();
            OutLine("<<");
            WriteStream(SupplementToUnicode(f->letters), 0, {}, 0);
            EndObj();
        }
    }
}

// Drops the supplements with their codes, and leaves the fonts they were made for. The maps and
// the font choices hold plain pointers to records, so they are emptied along with the records.
void QuirePDF::ForgetSupplements()
{
    supplementCodes_.clear();
    supplements_.clear();
    // The current font may itself be a supplement. It is changed for its base font before the
    // records are erased, or curFont_ would point to a destroyed record.
    if (curFont_ && curFont_->supplementOf)
        curFont_ = const_cast<FontRecord*>(curFont_->supplementOf);
    const auto removed = std::erase_if(fonts_, [](const auto& f) { return f->supplementOf; });
    if (removed != 0)
        fontChoices_.clear();
}

// Selects a font for the text that follows and, when a document is open, writes it at its first
// use there.
void QuirePDF::SetFont(const QString& FontFamily, double Size, int Style, int Encoding)
{
    // A report switches between a few faces all the time: the choices are kept, until the
    // fonts change.
    TakeFontChoice(FontFamily, Size, Style, Encoding, KnownFontChoice(FontFamily, Style, Encoding));
    if (out_ && !curFont_->written) // new, or a font of an earlier document
        WriteFont(*curFont_, {}, 0, {});
}

// Sets the font state, either from a kept choice or by a full search. The known pointer leads into
// fontChoices_, so it is used up before anything can clear or enlarge that list.
void QuirePDF::TakeFontChoice(const QString& FontFamily, double Size, int Style, int Encoding,
                              const FontChoice* known)
{
    fontFamily_ = FontFamily;
    fontStyle_ = Style;
    // Size 0 means that the current size stays; if there is none yet, it becomes 10.
    if (Size != 0)
        fontSize_ = Size;
    if (fontSize_ == 0)
        fontSize_ = 10;
    if (known) {
        fontName_ = known->name;
        curFont_ = known->font;
        return;
    }
    ChooseFont(FontFamily, Style, Encoding);
    // A bound on the list, which is searched from the front. When 64 choices are kept all are
    // dropped, and the ones still in use come back as they are asked for.
    if (fontChoices_.size() >= 64)
        fontChoices_.clear();
    fontChoices_.push_back({FontFamily, Style, Encoding, fontName_, curFont_});
}

// The font calls of the pages drawn beside are taken in here: one look for the choice.
bool QuirePDF::SetFontWithoutWriting(const QString& FontFamily, double Size, int Style,
                                     int Encoding)
{
    const FontChoice* known = KnownFontChoice(FontFamily, Style, Encoding);
    // Tested before any state is set, so that after a false the former font is still fully in
    // force.
    if (out_ && (!known || !known->font->written))
        return false;
    TakeFontChoice(FontFamily, Size, Style, Encoding, known); // (no document: none written)
    return true;
}

// Puts back a whole font state taken earlier, without a search or any output. The record it points
// to must still be in fonts_.
void QuirePDF::UseFontState(const FontState& font)
{
    fontFamily_ = font.family;
    fontName_ = font.name;
    fontStyle_ = font.style;
    fontSize_ = font.size;
    curFont_ = font.font;
}

// Asks the same question as SetFontWithoutWriting but changes nothing. A choice not yet known
// counts as writing, even if the search would find a font that is already written.
bool QuirePDF::SetFontWrites(const QString& FontFamily, int Style, int Encoding) const
{
    const FontChoice* known = KnownFontChoice(FontFamily, Style, Encoding);
    return out_ && (!known || !known->font->written);
}

// Looks for a choice made before with exactly these arguments, null if there is none. The family
// is compared as it was spelt, so "arial" and "Arial" are two choices that ChooseFont leads to one
// record. The result is valid until fontChoices_ next changes.
const QuirePDF::FontChoice* QuirePDF::KnownFontChoice(const QString& FontFamily, int Style,
                                                      int Encoding) const
{
    const auto known = std::find_if(fontChoices_.begin(), fontChoices_.end(), [&](const auto& c) {
        return c.style == Style && c.encoding == Encoding && c.family == FontFamily;
    });
    return known == fontChoices_.end() ? nullptr : &*known;
}

// Finds or creates the record for a family, style and encoding, and always leaves curFont_ set.
// The name is built up in steps: "Times New Roman", bold and italic, in encoding 1 becomes
// MACTimesNewRoman,BoldItalic, and its capitals are the key.
void QuirePDF::ChooseFont(const QString& FontFamily, int Style, int Encoding)
{
    QString family = FontFamily;
    family.remove(QLatin1Char(' '));
    family = BuiltInFamily(family.toUpper(), family);
    QString name = family;
    // For other families the style does not enter the name, so bold and plain lead to the same
    // record.
    if (IsStyledFamily(family)) {
        QString suffix;
        if (Style & TextBold)
            suffix += QStringLiteral("Bold");
        if (Style & TextItalic)
            suffix += QStringLiteral("Italic");
        if (!suffix.isEmpty())
            name += QLatin1Char(',') + suffix;
    }
    if (Encoding == 1)
        name.prepend(QStringLiteral("MAC"));
    fontName_ = name;
    const QString key = name.toUpper();
    // A registered TrueType font is the font of its name in any encoding: a second record
    // would be a built-in face's metrics under the same resource name.
    FontRecord* registered = nullptr;
    for (const auto& f : fonts_) {
        if (f->key == key && (f->encoding == Encoding || f->trueType)) {
            registered = f.get();
            // A record in the very encoding asked for wins at once; a TrueType font in another
            // encoding is held as second best while the search goes on.
            if (f->encoding == Encoding)
                break;
        }
    }
    if (registered) {
        curFont_ = registered;
        return;
    }
    auto font = std::make_unique<FontRecord>();
    // For a family that is not a standard one, Arial's metrics stand in.
    if (!LoadStandardFont(family, Style, *font))
        LoadStandardFont(QStringLiteral("Arial"), Style, *font);
    // An unknown family keeps the name asked for, so that selecting it again finds it.
    font->key = key;
    font->encoding = Encoding;
    font->resourceName = PdfName(name);
    PrepareMeasuring(*font, BytesOf(Encoding));
    // The same face in a second encoding is a font of its own, with a resource name of its own.
    for (const auto& f : fonts_) {
        if (f->resourceName == font->resourceName)
            font->resourceName += "_E" + QByteArray::number(Encoding);
    }
    curFont_ = font.get();
    AddFontRecord(std::move(font));
}

// Takes ownership of a record. The records live behind pointers, so their addresses hold while
// fonts_ grows, which curFont_ and the supplement maps rely on.
void QuirePDF::AddFontRecord(std::unique_ptr<FontRecord> font)
{
    fonts_.push_back(std::move(font));
    fontChoices_.clear(); // a new font can be the one a name finds
}

void QuirePDF::SetColorText(const QString& Color)
{
    // (a colour's normal form is its own: the same colour again is kept as given)
    if (!Color.isEmpty() && !SameCopy(Color, textColor_))
        textColor_ = Color == textColor_ ? Color : ParseColor(Color);
}

// Keeps the value as well as writing it: the content operator sets it for the reader.
void QuirePDF::SetCharSpacing(double w)
{
    charSpacing_ = w;
    OutContent(FmtNum(w) + " Tc");
}

// The kept value is what PutBytes returns to after a justified line, which sets a word spacing of
// its own.
void QuirePDF::WordSetSpacing(double w)
{
    wordSpacing_ = w;
    OutContent(FmtNum(w) + " Tw");
}

// In percent, 100 being the natural width. PutBytes returns to the kept value after a line it
// shrank or stretched.
void QuirePDF::SetTextHorizontalScaling(double Percent)
{
    horizontalScaling_ = Percent;
    OutContent(FmtNum(Percent) + " Tz");
}

// A factor on the line height, used for the step to the next line. Negative values are ignored,
// while 0 is accepted and sets lines on top of each other.
void QuirePDF::SetTextLineSpacing(double Value)
{
    if (Value >= 0)
        lineSpacing_ = Value;
}

void QuirePDF::SetTextMode(int mode)
{
    OutContent(QByteArray::number(qint16(mode)) + " Tr");
}

double QuirePDF::TextLength(const QString& Phrase) const
{
    if (!curFont_)
        return 0;
    return MeasureText(*curFont_, BytesOf(curFont_->encoding), Phrase, CurrentSpacing());
}

// Line height in user units, without the line spacing. The font's height counts thousandths of the
// size: height 1000 at size 12 with a scale of 2 gives 6.
double QuirePDF::TextHeight() const
{
    if (!curFont_)
        return 0;
    return float(curFont_->height * fontSize_ / 1000 / scale_);
}

void QuirePDF::PutText(double X, double Y, double Width, const QString& Text, double Indent,
                       int Flags, bool NewLine)
{
    PutBytes(X, Y, Width, EncodedText(Text), Indent, Flags, NewLine);
}

// Encodes into a buffer of one byte for each UTF-16 unit, then cuts it to the length that
// EncodeText reports.
QByteArray QuirePDF::EncodedText(QStringView text) const
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(
        EncodeText(curFont_, BytesOf(curFont_ ? curFont_->encoding : 0), text, bytes.data()));
    return bytes;
}

double QuirePDF::BytesLength(QByteArrayView bytes) const
{
    return curFont_ ? MeasureBytes(*curFont_, bytes, CurrentSpacing()) : 0;
}

// Draws one line of encoded text, and the rules of its style, then moves the current position. X,
// Y, Width and Indent are in user units with Y at the baseline, counted from the top of the page.
// In the code below N is the width of the text itself, d the width that counts for aligning,
// indent included, and o the shift from X.
void QuirePDF::PutBytes(double X, double Y, double Width, QByteArrayView bytes, double Indent,
                        int Flags, bool NewLine)
{
    const double s = scale_, z = fontSize_, H = pageHeight_;
    const int D = curFont_ ? curFont_->descent : 0;
    // The mask drops the bits 8, 16 and 32. DrawTextBox passes its flags on whole, and its bits 16
    // and 32 place the block vertically, which has no meaning for one line.
    const int mode = Flags & 455;
    double N = 0, d = 0, w = 0;
    int gaps = 0;
    const double keptScaling = horizontalScaling_;
    if (mode == AlignJustify) {
        // A blank is the one character whose byte is a blank.
        double W = 0;
        // Adds up the words without their blanks and counts the gaps. Two blanks in a row count as
        // two gaps around an empty word.
        for (qsizetype start = 0;;) {
            const qsizetype blank = bytes.indexOf(' ', start);
            W += BytesLength(bytes.sliced(start, (blank < 0 ? bytes.size() : blank) - start));
            if (blank < 0)
                break;
            ++gaps;
            start = blank + 1;
        }
        w = BytesLength(" ");
        N = W + gaps * w;
        d = W;
    } else {
        // Measured at natural width, since the scaling worked out below replaces the current one
        // instead of multiplying it.
        if (mode == AlignShrink || mode == AlignFit)
            horizontalScaling_ = 100;
        N = d = BytesLength(bytes);
        horizontalScaling_ = keptScaling;
    }
    if (Indent != 0)
        d += Indent;
    double o = 0;
    QByteArray before, after;
    if (mode == AlignRight) {
        o = Width - d;
    } else if (mode == AlignCenter) {
        o = (Width - d) / 2;
    } else if (mode == AlignJustify && gaps >= 1) {
        // The room left over is shared out evenly among the gaps. With a width of 100, words of 70
        // and 3 blanks of 2, f is 24 and each gap grows by 8. A line too long gives a negative f,
        // which closes the gaps.
        const double f = Width - d - gaps * w;
        before = FmtUser(f / gaps) + " Tw ";
        after = " " + FmtNum(wordSpacing_) + " Tw";
        N += f;
    } else if ((mode == AlignShrink || mode == AlignFit) && d > 0) {
        // Shrinking acts on text that is too wide; fitting also stretches. For a width of 50, text
        // of 80 is set at 62.5 percent, and fitted text of 40 at 125. The test for d above 0 keeps
        // an empty line from dividing by 0.
        if (d > Width || mode == AlignFit) {
            before = FmtNum(100 * Width / d) + " Tz ";
            after = (d > Width ? " " : "  ") + FmtNum(keptScaling) + " Tz";
        }
    }
    // The indent was part of d, so adding it here keeps the edges right: right-aligned text of 40
    // with an indent of 10 in a width of 100 starts at 50 + 10 and ends at 100.
    if (Indent != 0)
        o += Indent;
    // The rectangle is counted up from the bottom of the page, Y down from the top, hence the turn
    // by the page height. A negative descent puts the lower edge below the baseline: 842 - 100 - 2
    // = 740 for Y 100, size 10 and descent -200 at scale 1.
    const double y1 = H - s * Y + z * D / 1000;
    SetLastRect((o + X) * s, y1, (d + o + X) * s, y1 + TextHeight() * lineSpacing_ * s);

    const double x = (o + X) * s;
    // The text is painted in its colour, and the fill comes back after it: a plain fill colour
    // as it is, a pattern with the colour that paints it. Plain colours painted before (nearly
    // every line) go into the text object's room as they are.
    const bool plainFill = fillPatternColor_.isEmpty() && fillColor_.size() == 7 &&
                           fillColor_.at(0) == QLatin1Char('#');
    const QByteArray* textPaint = colorLocked_ ? nullptr : PlainOperands(textPaint_, textColor_);
    const QByteArray* fillPaint =
        textPaint && plainFill ? PlainOperands(fillPaint_, fillColor_) : nullptr;
    if (fillPaint) {
        if (QByteArray* content = ContentBuffer())
            WriteTextObject(*content, x, float(Y) * float(s), bytes, before, after, *textPaint,
                            *fillPaint);
    } else {
        // Taken before SetColorFill replaces the members it is made of. A pattern is given back as
        // the colour and the pattern colour joined by a semicolon.
        const QString keptFill =
            plainFill ? fillColor_ : fillColor_ + QLatin1Char(';') + fillPatternColor_;
        SetColorFill(textColor_);
        if (QByteArray* content = ContentBuffer())
            WriteTextObject(*content, x, float(Y) * float(s), bytes, before, after);
        SetColorFill(keptFill);
    }

    if (fontStyle_ & (TextUnderline | TextOverline | TextStrikeOut)) {
        // q and Q guard the state in the content, but not the members that record it here, so the
        // line colour is also put back by hand.
        const QString keptLine = lineColor_ + QLatin1Char(';') + linePatternColor_;
        OutContent("q");
        SetColorLine(textColor_);
        OutContent(FmtNum(z / 16) + " w ");
        OutContent("1 0 0 1 " + FmtNum(x) + " " + FmtUser(Y) + " cm");
        // Draws a rule of the text's width at distance k from the baseline. The y axis runs
        // downwards here, so a positive k lies below: at size 16 the underline is 2 below, the
        // overline 12.8 above and the strike-out 4.8 above, each 1 thick.
        const auto rule = [&](double k) {
            OutContent("0 " + FmtNum(k) + " m " + FmtUser(N) + " " + FmtNum(k) + " l S");
        };
        if (fontStyle_ & TextUnderline)
            rule(z / 8);
        if (fontStyle_ & TextOverline)
            rule(-0.8 * z);
        if (fontStyle_ & TextStrikeOut)
            rule(-0.3 * z);
        SetColorLine(keptLine);
        OutContent("Q");
    }
    // The advance is in user units, whereas curX_ and curY_ are scaled. This and the position are
    // updated even when there is no content buffer to draw into.
    lastTextAdvance_ = N;
    if (NewLine) {
        curX_ = 0;
        curY_ = s * Y + s * TextHeight() * lineSpacing_;
    } else {
        curX_ = (N + X) * s;
        curY_ = s * Y;
    }
}

// Number text of a font size, made anew when the size differs from the last one. The view points
// into sizeText_, so it holds until a call with another size.
QByteArrayView QuirePDF::SizeAsText(double size)
{
    static_assert(sizeof(sizeText_.text) >= MaxNumChars);
    if (size != sizeText_.size) {
        sizeText_.length = WriteNum(sizeText_.text, size) - sizeText_.text;
        sizeText_.size = size;
    }
    return QByteArrayView(sizeText_.text, sizeText_.length);
}

// The text object of one line, written straight into the content: reports draw them by the
// million.
void QuirePDF::WriteTextObject(QByteArray& content, double x, double y, QByteArrayView bytes,
                               const QByteArray& before, const QByteArray& after,
                               QByteArrayView fillBefore, QByteArrayView fillAfter)
{
    // The font's record is shared by the sheets drawing beside: its name is read where it is,
    // as a copy would count a reference to it from each of their threads.
    QByteArray unrecorded;
    const QByteArrayView name = curFont_ ? QByteArrayView(curFont_->resourceName)
                                         : QByteArrayView(unrecorded = PdfName(fontName_));
    const QByteArrayView z = SizeAsText(fontSize_);
    // Each byte escaped into at most two characters.
    RoomWriter out(content, 64 + 4 * MaxNumChars + name.size() + before.size() + after.size() +
                                2 * bytes.size() + fillBefore.size() + fillAfter.size() + 8);
    const auto fill = [&out](QByteArrayView operands) {
        if (operands.isEmpty())
            return;
        out.put('\r');
        out.put(operands);
        out.put(" rg");
    };
    // Both fills stand outside BT and ET, the text's colour before and the former fill after.
    // Empty operands write nothing, which is the case where the caller sets the colours itself.
    fill(fillBefore);
    out.put("\rBT\r/");
    out.put(name);
    out.put(' ');
    out.put(z);
    out.put(" Tf ");
    out.put(z);
    // The matrix turns the glyphs over, because the y axis of the page content runs downwards and
    // they would otherwise stand on their heads.
    out.put(" TL\r1 0 0 -1 ");
    out.num(x);
    out.put(' ');
    out.num(y);
    out.put(" Tm\r");
    out.put(before);
    out.put('(');
    for (const char byte : bytes)
        out.escaped(byte);
    out.put(") Tj");
    out.put(after);
    out.put("\rET");
    fill(fillAfter);
}

// Draws a line at a point, not in a box. With the width of 0, right-aligned text ends at X and
// centred text has its middle there: for text 40 wide the shifts are -40 and -20.
bool QuirePDF::DrawText(double X, double Y, const QString& Text, int align)
{
    if (!CheckEncodable(QStringLiteral("DrawText"), Text))
        return false;
    PutText(X, Y, 0, Text, 0, align & 7, false);
    return true;
}

// Draws bytes that are already in the current font's encoding, without the check of DrawText. For
// a continued piece the last rectangle keeps its former left edge, so that it spans a line drawn
// in several pieces.
void QuirePDF::DrawEncodedText(double X, double Y, QByteArrayView bytes, bool continued)
{
    const Rect before = lastRect_;
    PutBytes(X, Y, 0, bytes, 0, AlignLeft, false);
    if (continued)
        lastRect_.x1 = before.x1;
}

// Writes at the current position and moves it to the end of the text. TextStyle 1 raises the text,
// 2 lowers it when the descent is negative, and 3 merely changes the size to the given percentage.
bool QuirePDF::WriteText(const QString& Text, int TextStyle, double PercenteSize)
{
    if (!CheckEncodable(QStringLiteral("WriteText"), Text))
        return false;
    const double keptY = curY_, keptSize = fontSize_, s = scale_;
    const int D = curFont_ ? curFont_->descent : 0;
    double y = curY_ / s;
    if (TextStyle >= 1 && TextStyle <= 3) {
        // Has to be measured before the size changes, as the raise is half the height of the
        // full-sized line.
        const double h = TextHeight();
        fontSize_ = fontSize_ * PercenteSize / 100;
        // Aligns the small text by the descents: with curY_ 100, size 10, 60 percent, descent -200
        // and scale 1, y is 100 + 16 * 0.2 = 103.2.
        if (TextStyle == 2)
            y = (curY_ - (keptSize + fontSize_) * D / 1000) / s;
        else if (TextStyle == 1)
            y = (curY_ - fontSize_ * D / 1000) / s - h / 2;
    }
    PutText(curX_ / s, y, 0, Text, 0, AlignLeft, false);
    // PutText has set curY_ to the shifted baseline; the old one returns so that the next text
    // goes on along the same line. curX_ stays advanced.
    curY_ = keptY;
    fontSize_ = keptSize;
    return true;
}

// Writes at the current position, then goes to x 0 one line further down.
bool QuirePDF::WriteTextLn(const QString& Text)
{
    if (!CheckEncodable(QStringLiteral("WriteTextLn"), Text))
        return false;
    PutText(curX_ / scale_, curY_ / scale_, 0, Text, 0, AlignLeft, true);
    return true;
}

// Breaks text into lines for a box, draws those that fit and returns the rest, empty if nothing is
// left. The rest can be passed to a further call: a leading null character marks text that goes on
// within a paragraph, whose first line is then not indented.
QString QuirePDF::DrawTextBox(double X, double Y, double Width, double Height, const QString& Text,
                              double Indentation, int align, int Options)
{
    const double s = scale_;
    const double a = TextHeight() * s * lineSpacing_;
    const double space = TextLength(QStringLiteral(" "));
    QString text = Text;
    bool continuation = false;
    if (!text.isEmpty() && text.front() == QChar(0)) {
        text.remove(0, 1);
        continuation = true;
    }
    // Nothing is drawn in this case, and the text comes back whole with its marker, so a caller
    // sees it as not yet placed.
    if (!CheckEncodable(QStringLiteral("DrawTextBox"), text))
        return Text;
    const bool justify = align & AlignJustify;
    // Each blank is a gap that justifying widens, so doubled blanks would leave holes of twice the
    // size.
    if (justify)
        while (text.contains(QLatin1String("  ")))
            text.replace(QLatin1String("  "), QLatin1String(" "));
    const QString crlf = QStringLiteral("\r\n");
    while (text.contains(crlf + crlf))
        text.replace(crlf + crlf, crlf + QLatin1Char(' ') + crlf);
    if (text.endsWith(crlf))
        text += QLatin1Char(' ');
    const QStringList paragraphs = text.split(crlf);

    // The box is painted before the lines, so a filled one lies under the text. Options 1 means no
    // box.
    if (Options != 1) {
        OutContent(FmtUser(X) + " " + FmtUser(Y) + " " + FmtUser(Width) + " " + FmtUser(Height) +
                   " re");
        PaintOp(Options);
    }

    struct Line {
        QString text;
        bool first, last;
    };
    std::vector<Line> lines;
    QString rest;
    const bool oneLine = (align & (AlignShrink | AlignFit)) != 0;
    bool stopped = false;
    for (qsizetype p = 0; p < paragraphs.size() && !stopped; ++p) {
        const QStringList words = paragraphs[p].split(QLatin1Char(' '));
        qsizetype i = 0;
        while (i < words.size()) {
            const bool paragraphStart = i == 0;
            // A line takes its first word without a test, so a word wider than the box gets a line
            // of its own and the loop always moves on.
            QString line = words[i];
            double width = TextLength(words[i]) + (paragraphStart ? Indentation : 0);
            int spaces = 0;
            ++i;
            while (i < words.size()) {
                const double ww = TextLength(words[i]);
                // width holds the words without blanks, so the blanks are added here with the one
                // still to come. With a width of 100, blanks of 3 and words of 40, 30 and 30, the
                // second word fits at 73 and the third breaks at 106. Shrunk or fitted text is
                // never broken by width.
                if (!oneLine && (spaces + 1) * space + width + ww > Width)
                    break;
                line += QLatin1Char(' ') + words[i];
                width += ww;
                ++spaces;
                ++i;
            }
            const bool first = paragraphStart && !(p == 0 && continuation);
            lines.push_back({line, first, i >= words.size()});
            const double n = double(lines.size());
            if (Height > 0 && float(a * (n + 1)) > float(Height * s)) {
                stopped = true;
                // The null marker goes in front only when the paragraph was cut in the middle; if
                // it ended here, the rest opens with a new paragraph that is indented as usual.
                if (i < words.size())
                    rest = QChar(0) + words.mid(i).join(QLatin1Char(' '));
                for (qsizetype q = p + 1; q < paragraphs.size(); ++q)
                    rest += (rest.isEmpty() ? QString() : crlf) + paragraphs[q];
                break;
            }
        }
    }
    const double n = double(lines.size());
    double b;
    // b is the lower edge of the first line: centred for 32, at the bottom for 16, otherwise at
    // the top. If both bits are set, centring wins. When centred, one line ends half a step below
    // the middle, and of two the first ends exactly on it.
    if (align & 32)
        b = (Y + Height / 2) * s + a / 2 * (2 - n);
    else if (align & 16)
        b = (Y + Height) * s - a * (n - 1);
    else
        b = Y * s + a;
    // A negative descent lifts the baseline from the line's lower edge, leaving room for the
    // descenders.
    const double firstBaseline = b + fontSize_ * (curFont_ ? curFont_->descent : 0) / 1000;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        // The last line of a justified paragraph is set to the left, or a few words would be
        // pulled across the whole width.
        const int flags = l.last && justify ? AlignLeft : align;
        PutText(X, (firstBaseline + a * double(k)) / s, Width, l.text, l.first ? Indentation : 0,
                flags, false);
    }
    const double H = pageHeight_;
    // Set after the lines, as each PutText has left the rectangle of its own line; this one covers
    // the width of the box and the lines drawn.
    SetLastRect(X * s, H - Y * s, X * s + Width * s, H - Y * s - a * n);
    SetXY(X, Y + a * n / s);
    return rest;
}

// Registers a TrueType file and returns the name to select it by: the alias, or the font's full
// name if the alias is empty. A missing file gives an empty name. The font does not become the
// current one.
QString QuirePDF::AddFont(const QString& TTFFile, const QString& FontAlias, bool Embedded,
                          int Encoding)
{
    const QString method = QStringLiteral("AddFont");
    QFile file(TTFFile);
    if (!QFileInfo(TTFFile).isFile()) {
        SetError(method, 53, QStringLiteral("File not found"), TTFFile);
        return {};
    }
    QByteArray data;
    if (!file.open(QIODevice::ReadOnly))
        SetError(method, 75, QStringLiteral("Path/File access error"), TTFFile);
    else
        data = file.readAll();
    TrueTypeMetrics m = ReadTrueTypeMetrics(data, Encoding);
    if (!m.problem.isEmpty())
        SetError(method, 9, QStringLiteral("The font file is damaged: ") + m.problem, TTFFile);
    const QString registered = FontAlias.isEmpty() ? m.fullName : FontAlias;

    auto font = std::make_unique<FontRecord>();
    font->key = registered.toUpper();
    font->trueType = true;
    QString style;
    if (m.weight > 500)
        style = QStringLiteral("Bold");
    if (m.italicAngle != 0)
        style += QStringLiteral("Italic");
    // The document names the font by the file's own full name; the alias serves for the key and
    // the resource name.
    font->baseFont = PdfName(m.fullName.isEmpty() ? registered : m.fullName);
    if (!style.isEmpty())
        font->baseFont += "," + style.toLatin1();
    // Height is the whole extent from ascent to descent, while descent keeps its sign, which the
    // placing of baselines depends on.
    font->height = m.ascent + std::abs(m.descent);
    font->descent = m.descent;
    font->widths = m.widths;
    font->encoding = Encoding;
    font->symbolic = m.symbolic;
    font->resourceName = PdfName(registered);
    // Letters beyond the encoding are drawn from the file in supplements, so only when the
    // file goes into the document; the writer sets text from left to right, so no letter of a
    // right-to-left script.
    if (Embedded) {
        // Letters that have a byte in the encoding are taken out, so glyphWidths lists just those
        // that need a supplement. Without embedding it stays empty, and SupplementCode then
        // returns null.
        const ByteEncoding& bytes = BytesOf(Encoding);
        std::erase_if(m.unicodeWidths, [&bytes](const auto& g) {
            const QChar::Direction d = QChar::direction(char32_t(g.first));
            return bytes.byteOf(g.first) >= 0 || d == QChar::DirR || d == QChar::DirAL;
        });
        font->glyphWidths = std::move(m.unicodeWidths);
    }
    PrepareMeasuring(*font, BytesOf(Encoding));
    // The reference stays good after the move, since ownership passes on and the record itself
    // stays where it is.
    FontRecord& record = *font;
    AddFontRecord(std::move(font));
    if (out_)
        WriteFont(record, data, Embedded ? int(data.size()) : 0, m.descriptorText());
    return registered;
}

} // namespace rw::pdf
