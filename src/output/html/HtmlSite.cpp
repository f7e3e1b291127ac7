/*
 * Makes the pages of a web report and puts the finished folder in place of the earlier one.
 * HTMLInitFolder locks and checks the folder and makes a replacement beside it, which the HtmlSite
 * then owns and writes into. A line goes from HTMLWrite, which sees to line ends, indents and font
 * size, to writeOut, which encodes it into buffer_; flush or HTMLCloseFile passes the bytes on.
 * File names are recorded for the manifest before the files are made. finish(true) ends the work
 * and swaps the folders, while any other end takes the written files away.
 */
#include "output/html/HtmlSite.h"

#include "core/ReportMarks.h"
#include "output/OutputSettings.h"
#include "output/html/HtmlMarkup.h"
#include "output/html/PagesBeside.h"
#include "platform/CodePage.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace rw {

namespace {

constexpr QChar Bullet{0x2022};
// A page is written in one call when it fits: only the largest pages go out in pieces.
constexpr qsizetype FlushSize = 1 << 20;
// Most pages fit in this: their buffer grows only for the largest.
constexpr qsizetype PageReserve = 64 << 10;
// Room a buffer about to be flushed keeps for its last line, so that only a line longer than
// this makes it grow (and copy what it holds) before it goes.
constexpr qsizetype LastLineRoom = 128 << 10;

// The most bytes a UTF-16 code unit takes in the page's encoding: a numeric character reference
// in ANSI, three bytes in UTF-8, itself in UTF-16.
qsizetype BytesPerUnit(qint16 encoding)
{
    // "&#65535;" is eight bytes for one unit. The longest reference for a surrogate pair,
    // "&#1114111;", is ten bytes for two units, so eight covers it too.
    return encoding == 0 ? 8 : encoding == 1 ? 3 : 2;
}

QString Tag(const char* text)
{
    return QString::fromLatin1(text);
}

// The text as UTF-8 straight into out, as QString::toUtf8 writes it (a lone surrogate as "?").
void AppendUtf8(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size() * 3); // at most three bytes for each UTF-16 unit
    auto* p = reinterpret_cast<uchar*>(out.data() + at);
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    while (s < end) {
        const char32_t c = *s++;
        if (c < 0x80) {
            *p++ = uchar(c);
        } else if (c < 0x800) {
            *p++ = uchar(0xC0 | (c >> 6));
            *p++ = uchar(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *p++ = uchar(0xE0 | (c >> 12));
            *p++ = uchar(0x80 | ((c >> 6) & 0x3F));
            *p++ = uchar(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && s < end && QChar::isLowSurrogate(*s)) {
            // Takes the second half of the pair as well, so that the next round does not meet it
            // alone. U+1F600 comes out as F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(char16_t(c), *s++);
            *p++ = uchar(0xF0 | (u >> 18));
            *p++ = uchar(0x80 | ((u >> 12) & 0x3F));
            *p++ = uchar(0x80 | ((u >> 6) & 0x3F));
            *p++ = uchar(0x80 | (u & 0x3F));
        } else {
            *p++ = '?';
        }
    }
    // Cuts off the part of the worst-case room that was not used.
    out.resize(reinterpret_cast<char*>(p) - out.constData());
}

} // namespace

HtmlSiteOptions HtmlSiteOptionsFrom(const SiteSettings& settings, qint16 codePage)
{
    HtmlSiteOptions site;
    site.encoding = settings.encoding;
    // A code page other than 1250 falls back to 1252. Options that the settings do not hold, such
    // as the subject name and the button words, are left as they are by default.
    site.codePage = codePage == 1250 ? 1250 : 1252;
    site.fontSize = settings.fontSize;
    site.fontName = settings.fontName;
    site.backColour = settings.backColour;
    site.linkColour = settings.linkColour;
    site.frames = settings.frames;
    site.numberLinks = settings.numberLinks;
    site.maleColour = settings.maleColour;
    site.femaleColour = settings.femaleColour;
    site.tintBoxes = settings.tintBoxes;
    return site;
}

QString HtmlCharsetName(qint16 encoding, qint16 codePage)
{
    if (encoding == 1)
        return QStringLiteral("utf-8");
    if (encoding == 2)
        return QStringLiteral("utf-16");
    return QStringLiteral("windows-%1").arg(codePage);
}

// The bytes of the ANSI code page, by character, learnt as the characters first occur: a
// character the code page cannot hold is written as a numeric character reference.
class HtmlSite::AnsiEncoder {
public:
    // The table has an entry for each of the 65536 UTF-16 units, so a character indexes it without
    // a range check.
    explicit AnsiEncoder(qint16 codePage)
        : page_(QStringLiteral("windows-%1").arg(codePage)), bytes_(0x10000, Unknown)
    {
    }

    void append(QByteArray& out, QStringView line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t c = line[i].unicode();
            if (c < 0x80) {
                out += char(c);
                continue;
            }
            if (bytes_[c] == Unknown)
                bytes_[c] = learn(c);
            if (bytes_[c] != Unheld) {
                out += char(uchar(bytes_[c]));
                continue;
            }
            // A surrogate pair becomes one reference to the whole character, and ++i steps over
            // its second half.
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, line[++i].unicode());
            out += "&#" + QByteArray::number(quint32(code)) + ';';
        }
    }

private:
    // Both marks are negative, while a learnt byte is stored as 0 to 255. That is why learn goes
    // through uchar: as a signed char the byte FF would be -1 and look unknown.
    static constexpr qint16 Unknown = -1;
    static constexpr qint16 Unheld = -2;

    qint16 learn(char16_t c) const
    {
        if (QChar::isSurrogate(c))
            return Unheld;
        const QString one(QChar{c});
        const QByteArray bytes = page_.fromUnicode(one);
        return bytes.size() == 1 && page_.toUnicode(bytes) == one ? qint16(uchar(bytes[0]))
                                                                  : Unheld;
    }

    CodePage page_;
    std::vector<qint16> bytes_;
};

namespace {

QString SystemReason(int error)
{
    // An error of 0 would give a message that speaks of success, so EIO takes its place.
    return QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}

QString WrittenFolder(const QString& folder, const ReplacementFolder* replacing)
{
    return replacing ? replacing->path() : folder;
}

} // namespace

// folder_ is the folder asked for and writing_ the one that files go into; they differ while a
// replacement is being filled. writing_ is worked out from replacing_ because the parameter has
// been moved from by then. The encoder exists for ANSI pages alone.
HtmlSite::HtmlSite(const QString& folder, const HtmlSiteOptions& options,
                   std::unique_ptr<ReplacementFolder> replacing)
    : replacing_(std::move(replacing)), folder_(folder),
      writing_(WrittenFolder(folder, replacing_.get())), options_(options),
      files_(QDir(writing_).filePath(QLatin1String(SiteManifestName)), folder)
{
    if (options_.encoding == 0)
        ansi_ = std::make_unique<AnsiEncoder>(options_.codePage);
}

// A second HtmlSite with the same options and indent that owns no ReplacementFolder. With maker_
// set it records no names, cannot copy files or start pages beside itself, and has nothing to
// clean up in finish.
std::unique_ptr<HtmlSite> HtmlSite::pageMaker(const HtmlSite& site)
{
    auto maker = std::make_unique<HtmlSite>(site.folder_, site.options_);
    maker->maker_ = true;
    maker->HTMLIndentLevel = site.HTMLIndentLevel;
    maker->HTMLAtPageTop = site.HTMLAtPageTop;
    return maker;
}

void HtmlSite::countPages(qint32 pages)
{
    pageCount_ += pages;
    if (pageCountChanged)
        pageCountChanged(pageCount_);
}

HtmlSite::~HtmlSite()
{
    // A site destroyed before finish was called counts as given up, and its files are removed.
    // Exceptions stop here because one leaving a destructor would end the program.
    if (!finished_) {
        try {
            finish(false);
        } catch (...) {
            // the run is over; what could not be removed stays
        }
    }
}

// A name that passes stays directly inside the folder it is joined to. Control characters are
// refused too: a line end would split the name in the manifest, which has one name to a line.
bool IsSiteFileName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(u'\\'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

// Always throws, so the callers need no return after it.
void HtmlSite::fail(const QString& what)
{
    throw OutputLost(PathFileAccessError, what);
}

void HtmlSite::record(const QString& name)
{
    // writtenSet_ answers whether a name is known, and written_ is the list takeAway deletes from.
    // A name recorded twice is listed once.
    if (writtenSet_.contains(name))
        return;
    writtenSet_.insert(name);
    written_ << name;
    // The manifest lists every file before it is made, so that even a run that ends abruptly
    // leaves the list of what it wrote for the next report to clear: the writer adds the name
    // before it creates the file.
    unlisted_ += name.toUtf8();
    // The names wait here until the next first piece, placed file or listNow takes them to the
    // writer.
    unlisted_ += '\n';
}

void HtmlSite::HTMLOpenFile(const QString& fileName)
{
    // Tested before the open page is closed, so a bad name leaves that page as it was.
    if (!IsSiteFileName(fileName))
        fail(QStringLiteral("\"%1\" cannot name a page of the web folder").arg(fileName));
    if (pageOpen())
        HTMLCloseFile();
    const QString path = QDir(writing_).filePath(fileName);
    // A maker's page is recorded by the site that receives it, in addMadePiece or addMadePage, or
    // beforehand in makeBeside.
    if (!maker_)
        record(fileName);
    // The page is made in memory and handed to the writer at its close (the largest pages in
    // pieces); the writer creates the file.
    pagePath_ = path;
    pageBegun_ = false;
    currentPage_ = fileName;
    anchors_.clear();
    buffer_.clear();
    buffer_.reserve(PageReserve);
    // The byte order mark goes straight into the buffer as bytes, since writeOut would encode it
    // as text and add a line end.
    if (options_.encoding == 1)
        buffer_ += "\xEF\xBB\xBF";
    else if (options_.encoding == 2)
        buffer_ += "\xFF\xFE";
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
}

void HtmlSite::flush(bool last)
{
    // True for the first piece of a page alone: the exchange returns the old flag and sets it.
    // HTMLOpenFile and takeUp clear it again.
    const bool first = !std::exchange(pageBegun_, true);
    if (sink_) {
        // The piece carries the page's name, because the receiver needs it to find the path. The
        // name list stays out of it, as the receiver keeps its own.
        sink_(MadePiece{currentPage_, std::exchange(buffer_, QByteArray()), first, last, {}});
        return;
    }
    // New names travel with the first piece, so the writer has them before it creates the file.
    // Later pieces of the same page bring none.
    files_.write(pagePath_, std::exchange(buffer_, QByteArray()), first, last,
                 first ? std::exchange(unlisted_, QByteArray()) : QByteArray());
}

void HtmlSite::HTMLCloseFile()
{
    if (!pageOpen())
        return;
    // The paragraph is closed before the lists around it. The list ends go through writeOut
    // because HTMLWrite would first bring the lists back to HTMLIndentLevel.
    HTMLClosePara();
    if (indentWritten_ > 0) {
        writeOut(Tag("</DD></DL>").repeated(indentWritten_));
        indentWritten_ = 0;
    }
    if (keepsPages()) {
        made_.push_back({std::exchange(currentPage_, QString()), std::exchange(buffer_, {})});
    } else {
        // The name is cleared after the flush, which still puts it into the piece it sends.
        flush(true);
        currentPage_.clear();
    }
    countPages(1);
}

void HtmlSite::sendPiecesTo(PieceSink sink)
{
    sink_ = std::move(sink);
}

void HtmlSite::addMadePiece(MadePiece piece)
{
    // Just the first piece of a page checks and records the name, so a page's pieces must arrive
    // in order. A page still open here is closed first, so that its own last piece goes out before
    // the new page begins.
    if (piece.first) {
        if (!IsSiteFileName(piece.name))
            fail(QStringLiteral("\"%1\" cannot name a page of the web folder").arg(piece.name));
        if (pageOpen())
            HTMLCloseFile();
        record(piece.name);
    }
    const QString path = QDir(writing_).filePath(piece.name);
    // A piece either brings a finished file to be put under its name or bytes to be written.
    if (piece.file)
        files_.place(path, std::move(piece.file), std::exchange(unlisted_, QByteArray()));
    else
        files_.write(path, std::move(piece.bytes), piece.first, piece.last,
                     piece.first ? std::exchange(unlisted_, QByteArray()) : QByteArray());
    if (piece.last)
        countPages(1);
}

// Null when the file cannot be created in the folder being written, so the caller must test for
// it.
std::shared_ptr<UnnamedFile> HtmlSite::unnamedPageFile() const
{
    auto file = std::make_shared<UnnamedFile>();
    return file->create(writing_, 0666) ? file : nullptr; // the permissions of the site's pages
}

void HtmlSite::addMadePage(MadePage page)
{
    if (!IsSiteFileName(page.name))
        fail(QStringLiteral("\"%1\" cannot name a page of the web folder").arg(page.name));
    // The open page goes to the writer first, which keeps the pages in the order they were asked
    // for. The new one then goes out as first and last piece in one.
    if (pageOpen())
        HTMLCloseFile();
    record(page.name);
    files_.write(QDir(writing_).filePath(page.name), std::move(page.bytes), true, true,
                 std::exchange(unlisted_, QByteArray()));
    countPages(1);
}

// Records the pages and has them listed before a helper can create one. They are counted here,
// ahead of being made. The helpers number matters on the first call alone, when PagesBeside is
// made; later calls get the same object back.
PagesBeside& HtmlSite::makeBeside(const QStringList& names, unsigned helpers)
{
    if (maker_)
        fail(QStringLiteral("The pages %1... cannot be made beside the site").arg(names.value(0)));
    for (const QString& name : names) {
        if (!IsSiteFileName(name))
            fail(QStringLiteral("\"%1\" cannot name a page of the web folder").arg(name));
        record(name);
    }
    // Listed before any of them is made, once every page before them is written.
    files_.listNow(std::exchange(unlisted_, QByteArray()));
    countPages(qint32(names.size()));
    if (!beside_)
        beside_ = std::make_unique<PagesBeside>(*this, writing_, helpers);
    return *beside_;
}

// What a page maker takes up of a page begun here.
struct HtmlSite::PageBegun {
    QString name;
    QByteArray bytes;
    QSet<QString> anchors;
    qint16 indentWritten = 0;
    bool paraOpen = false;
    qint16 paraAlign = 0;
    qint16 indentLevel = 0;
    bool atPageTop = false;
};

bool HtmlSite::finishPageBeside(std::function<void(HtmlSite& maker, unsigned helper)> rest,
                                unsigned helpers)
{
    // Once a piece of the page has gone out, a maker could not take it up from the start. False
    // means nothing was changed and the caller must finish the page itself.
    if (maker_ || !pageOpen() || pageBegun_)
        return false;
    // The values stand in the order of PageBegun's fields and must move with them. A shared
    // pointer lets the job be copied without copying the page.
    auto page = std::make_shared<const PageBegun>(
        PageBegun{std::exchange(currentPage_, QString()), std::exchange(buffer_, QByteArray()),
                  std::exchange(anchors_, {}), std::exchange(indentWritten_, 0), HTMLParaOpen,
                  HTMLParaAlign, HTMLIndentLevel, HTMLAtPageTop});
    // Here it ends as its footer leaves it.
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
    // Counts the page here, since makeBeside is given no names and adds nothing.
    countPages(1);
    PagesBeside& pages = makeBeside({}, helpers); // lists the page, as a page begun here is
    // The footer and the close are added after rest, so rest must write the remaining body and no
    // more.
    pages.make([page, rest = std::move(rest)](HtmlSite& maker, unsigned helper) {
        maker.takeUp(*page);
        rest(maker, helper);
        maker.HTMLGeneralFooter();
        maker.HTMLCloseFile();
    });
    return true;
}

// The counterpart of finishPageBeside: a piece of page state that affects later lines has to be in
// PageBegun and be set here, or the maker's half would not fit the half already written. The
// fields are copied because the page is shared and const.
void HtmlSite::takeUp(const PageBegun& page)
{
    currentPage_ = page.name;
    pageBegun_ = false;
    buffer_ = page.bytes;
    anchors_ = page.anchors;
    indentWritten_ = page.indentWritten;
    HTMLParaOpen = page.paraOpen;
    HTMLParaAlign = page.paraAlign;
    HTMLIndentLevel = page.indentLevel;
    HTMLAtPageTop = page.atPageTop;
}

void HtmlSite::writeOut(const QString& line)
{
    // Declared outside the test because text may look into it until the end of the method.
    QString replaced;
    QStringView text = line;
    if (line.contains(NoBreakSpace)) {
        replaced = line;
        text = replaced.replace(NoBreakSpace, QStringLiteral("&nbsp;"));
    }
    // Room for the line as its encoding writes it at most, taken in one step: up to the next
    // flush and its last line on pages that go out in pieces, twice the page so far on a page
    // kept whole.
    const qsizetype need = buffer_.size() + text.size() * BytesPerUnit(options_.encoding) + 4;
    // A page that outgrows its first 64 KiB jumps at once to 1 MiB and 128 KiB, instead of growing
    // and being copied again and again.
    if (need > buffer_.capacity())
        buffer_.reserve(keepsPages() ? need * 2 : std::max(need, FlushSize) + LastLineRoom);
    switch (options_.encoding) {
    case 0:
        ansi_->append(buffer_, text);
        buffer_ += "\r\n";
        break;
    case 1:
        AppendUtf8(buffer_, text);
        buffer_ += "\r\n";
        break;
    default:
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "UTF-16LE pages are written as held");
        const qsizetype at = buffer_.size();
        buffer_.resize(at + text.size() * 2 + 4);
        char* p = buffer_.data() + at;
        std::memcpy(p, text.utf16(), size_t(text.size()) * 2);
        std::memcpy(p + text.size() * 2, "\r\0\n\0", 4);
        break;
    }
    // Tested after a whole line has gone in, so a piece ends at a line end and no character is
    // split between two.
    if (buffer_.size() >= FlushSize && !keepsPages())
        flush(false);
}

void HtmlSite::HTMLHead(const QString& title)
{
    HTMLWrite(Tag("<!DOCTYPE html>"));
    if (options_.languageTag.isEmpty()) {
        HTMLWrite(Tag("<html>"));
        HTMLWrite(Tag("<head>"));
    } else {
        const QString tag = HtmlEscaped(options_.languageTag);
        HTMLWrite(Tag("<html lang=\"") + tag + Tag("\">"));
        HTMLWrite(Tag("<head>"));
        HTMLWrite(Tag("<meta http-equiv=\"Content-Language\" content=\"") + tag + Tag("\">"));
    }
    // The charset named here comes from the same options that writeOut encodes by; the two must
    // agree or browsers misread the page.
    HTMLWrite(Tag("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
              HtmlCharsetName(options_.encoding, options_.codePage) + Tag("\">"));
    HTMLWrite(Tag("<title>") + HtmlEscaped(title) + Tag("</title>"));
    HTMLWrite(Tag("</head>"));
}

void HtmlSite::HTMLBodyLine()
{
    // Arial is the one font written into the page; with another name the body tag has no font.
    HTMLWrite((options_.fontName == u"Arial" ? Tag("<body style=\"font-family: Arial\" bgcolor=\"")
                                             : Tag("<body bgcolor=\"")) +
              HtmlEscaped(options_.backColour) + Tag("\">"));
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
}

void HtmlSite::HTMLGeneralHeader(const QString& title)
{
    HTMLHead(options_.subjectName + Tag(" - ") + title);
    HTMLBodyLine();
}

void HtmlSite::HTMLGeneralFooter()
{
    HTMLClosePara();
    if (indentWritten_ > 0) {
        writeOut(Tag("</DD></DL>").repeated(indentWritten_));
        indentWritten_ = 0;
    }
    HTMLWrite(Tag("</body>"));
    HTMLWrite(Tag("</html>"));
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
}

namespace {

// Whether a line of report text holds a line end. Most hold none: one scan for a carriage
// return decides.
bool HoldsLineBreaks(const QString& text)
{
    return text.contains(u'\r') && text.contains(QLatin1String("\r\n"));
}

// Line ends of report text: a line end followed by n blanks becomes "<br>" and n - 1
// no-break spaces; a bulleted entry's lines are indented under its text.
QString WithLineBreaks(const QString& text)
{
    const QString nbsp = QStringLiteral("&nbsp;");
    // Seven no-break spaces and a bullet anywhere in the text mark it as a bulleted entry, and
    // then each line end gets nine no-break spaces after it.
    const QString br = QStringLiteral("<br>") +
                       (text.contains(nbsp.repeated(7) + Bullet) ? nbsp.repeated(9) : QString());
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += br;
            // Steps over the CR and LF. With three blanks after them, "a", line end, "   b"
            // becomes "a<br>&nbsp;&nbsp;b".
            i += 2;
            qsizetype blanks = 0;
            while (i < text.size() && text[i] == u' ') {
                ++blanks;
                ++i;
            }
            if (blanks > 1)
                out += nbsp.repeated(blanks - 1);
            // Undoes the last step, as the loop adds one itself; otherwise the first character
            // after the blanks would be lost.
            --i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

// Without an open page the text is dropped silently. Otherwise the text must already be HTML,
// since nothing is escaped here.
void HtmlSite::HTMLWrite(const QString& text)
{
    if (!pageOpen())
        return;
    // The line itself where it has no line ends: no copy of it is taken.
    const QString broken = HoldsLineBreaks(text) ? WithLineBreaks(text) : QString();
    const QString& t = broken.isNull() ? text : broken;
    // Levels outside 0 to 2 are brought into that range. The list tags are written just for the
    // difference from indentWritten_: from 0 to 2 gives "<DL><DD><DL><DD>" on a line of its own.
    const qint16 want = qBound(qint16(0), HTMLIndentLevel, qint16(2));
    if (want > indentWritten_)
        writeOut(Tag("<DL><DD>").repeated(want - indentWritten_));
    else if (want < indentWritten_)
        writeOut(Tag("</DD></DL>").repeated(indentWritten_ - want));
    indentWritten_ = want;
    // Size 3 is the HTML default and needs no tag. A title would show tags as text, and a line
    // that already sets a size keeps it.
    if (options_.fontSize == 3 || t.startsWith(QLatin1String("<!DOCTYPE")) ||
        t.contains(QLatin1String("<title>")) || t.contains(QLatin1String("<font size=")))
        writeOut(t);
    else
        writeOut(HTMLAddFontSize(t));
}

// Puts font tags around the text that follows a tag, up to the next one. At size 2, "<b>Ann</b>,
// 1900" becomes "<b><font size="2">Ann</font></b><font size="2">, 1900</font>". It goes by "<" and
// ">" alone, so those characters must be escaped where they are meant as text.
QString HtmlSite::HTMLAddFontSize(const QString& t) const
{
    const QString tag = Tag("<font size=\"") + QString::number(options_.fontSize) + Tag("\">");
    if (!t.contains(u'>'))
        return tag + t + Tag("</font>");
    QString result;
    qsizetype s = 0;
    for (;;) {
        const qsizetype p = t.indexOf(u'>', s);
        // No tag end is left, or the last one closes the line: no text follows that would need a
        // size.
        if (p < 0 || p == t.size() - 1) {
            result += t.mid(s);
            break;
        }
        result += t.mid(s, p - s + 1);
        // Two tags stand side by side, and an empty font element between them is avoided.
        if (t[p + 1] == u'<') {
            s = p + 1;
            continue;
        }
        result += tag;
        const qsizetype q = t.indexOf(u'<', p + 1);
        if (q < 0) {
            result += t.mid(p + 1) + Tag("</font>");
            break;
        }
        result += t.mid(p + 1, q - p - 1) + Tag("</font>");
        s = q;
    }
    return result;
}

QString HtmlSite::HTMLSetFontAtts(const QString& text, const HtmlFontState& font) const
{
    QString s = text;
    const qint16 size = font.sizeText.isEmpty() ? options_.fontSize : qint16(font.sizeText.toInt());
    // The tag is left out just when both the text and the site have size 3. In the other cases the
    // tag also keeps HTMLWrite from adding sizes to the line.
    if (size != options_.fontSize || options_.fontSize != 3)
        s = Tag("<font size=\"") + QString::number(size) + Tag("\">") + s + Tag("</font>");
    // Empty text gets no style tags. For other text the font tag stays innermost, then bold,
    // italic and underline around it.
    if (!text.isEmpty()) {
        if (font.bold)
            s = Tag("<b>") + s + Tag("</b>");
        if (font.italic)
            s = Tag("<i>") + s + Tag("</i>");
        if (font.underline)
            s = Tag("<u>") + s + Tag("</u>");
    }
    return s;
}

void HtmlSite::HTMLSetLeftAlign()
{
    // HTMLParaAlign is 1 while a left-aligned paragraph is open, so repeated calls go on in the
    // same paragraph.
    if (!pageOpen() || HTMLParaAlign == 1)
        return;
    HTMLClosePara();
    HTMLWrite(Tag("<p align=\"left\">"));
    HTMLParaOpen = true;
    HTMLParaAlign = 1;
}

void HtmlSite::HTMLClosePara()
{
    if (HTMLParaOpen)
        HTMLWrite(Tag("</p>"));
    // Cleared even when nothing was open, so the state is the same after each call.
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
}

void HtmlSite::HTMLAddBookmark(const QString& name)
{
    // An id may occur once in a page, so a repeated name is skipped. anchors_ starts empty with
    // each new page, and the same name may be used there again.
    if (!pageOpen() || name.isEmpty() || anchors_.contains(name))
        return;
    anchors_.insert(name);
    HTMLWrite(Tag("<a id=\"") + HtmlEscaped(name) + Tag("\"></a>"));
}

void HtmlSite::HTMLInsertButtonsFC()
{
    if (options_.frames)
        return;
    // The paragraph below is opened and closed as plain text within this method, so HTMLParaOpen
    // stays false and no second end tag follows.
    HTMLClosePara();
    HTMLWrite(Tag("<p align=\"left\"> <a href=\"index.html\">"));
    HTMLWrite(ButtonPicture("frontbut.gif", 101, options_.buttonWords.frontPage) + Tag("</a>"));
    HTMLWrite(Tag("<a href=\"contents.htm\">"));
    HTMLWrite(ButtonPicture("contentsbut.gif", 100, options_.buttonWords.contents) +
              Tag("</a></p>"));
}

void HtmlSite::HTMLFrontPageContentsButton()
{
    if (options_.frames)
        return;
    HTMLClosePara();
    HTMLWrite(Tag("<p><br></p>"));
    HTMLWrite(Tag("<p><br></p>"));
    HTMLWrite(Tag("<p align=\"center\">"));
    HTMLWrite(Tag("<a href=\"contents.htm\">"));
    const QString contents = ButtonPicture("contentsbut.gif", 100, options_.buttonWords.contents);
    // The paragraph ends after whichever button comes last: the index button when there is an
    // index, else the contents button.
    if (options_.individualsIndex) {
        HTMLWrite(contents + Tag("</a>&nbsp;&nbsp;&nbsp;&nbsp;"));
        HTMLWrite(Tag("<a href=\"individuals.htm\">"));
        HTMLWrite(ButtonPicture("indexbut.gif", 100, options_.buttonWords.index) + Tag("</a></p>"));
    } else {
        HTMLWrite(contents + Tag("</a></p>"));
    }
    HTMLWrite(Tag("<p><br></p>"));
    HTMLParaOpen = false;
    HTMLParaAlign = 0;
}

void HtmlSite::copyInto(const QString& source, const QString& name)
{
    if (maker_)
        fail(QStringLiteral("%1 can only be copied into the web folder by its site").arg(name));
    if (!IsSiteFileName(name))
        fail(QStringLiteral("\"%1\" cannot name a file of the web folder").arg(name));
    const QString target = QDir(writing_).filePath(name);
    // Asked before the test for an existing file, because the first copy would otherwise make the
    // second request for the same picture fail.
    if (writtenSet_.contains(name))
        return; // copied once already
    // This comes before record: a file found here is not the site's own, and a recorded name would
    // let takeAway delete it.
    if (QFileInfo::exists(target))
        fail(QStringLiteral("Cannot copy %1 into the web folder: %2 is there already")
                 .arg(source, target));
    record(name);
    // The name is listed before the copy starts, so a run that breaks off during it still leaves
    // the picture in the manifest.
    files_.listNow(std::exchange(unlisted_, QByteArray()));
    QFile from(source);
    if (!from.copy(target))
        fail(QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, from.errorString()));
}

void HtmlSite::finish(bool complete)
{
    if (finished_)
        return;
    // Set before the work, so that the destructor does not start the clean-up again after an
    // error.
    finished_ = true;
    if (maker_)
        return; // it wrote nothing
    if (complete) {
        try {
            if (pageOpen()) {
                HTMLGeneralFooter();
                HTMLCloseFile();
            }
            // The order matters: the last page is closed, the pages made beside are finished, the
            // writer is finished, and then the folder is put in place. Swapping earlier could show
            // readers an incomplete site.
            if (beside_)
                beside_->finish();
            files_.finish();
            replaceFolder();
            return;
        } catch (const OutputLost&) {
            takeAway();
            throw;
        }
    }
    takeAway();
}

// The files written so far are deleted again, with the manifest.
void HtmlSite::takeAway()
{
    // The helpers and the writer are stopped before the deletions, so that they do not create
    // files behind them.
    if (beside_)
        beside_->stop();
    files_.abandon();
    currentPage_.clear();
    const QDir dir(writing_);
    for (const QString& name : written_)
        QFile::remove(dir.filePath(name));
    // The manifest goes last: if the deleting breaks off, the list of what remains is still there.
    QFile::remove(dir.filePath(QLatin1String(SiteManifestName)));
    if (replacing_)
        replacing_->removeEmpty();
}

// The finished site takes the web folder's place; the earlier site, now in the new folder's
// place, is cleared. What cannot be cleared is cleared by the next report into the folder.
void HtmlSite::replaceFolder()
{
    // Without a replacement the pages were written straight into the web folder, and there is
    // nothing to swap.
    if (!replacing_)
        return;
    if (!replacing_->commit())
        throw FileNotWritten(PathFileAccessError,
                             QStringLiteral("Cannot put the new web report in place of %1: %2")
                                 .arg(replacing_->target(), SystemReason(replacing_->error())),
                             replacing_->error());
    // After the commit path() holds the earlier site and target() the new one, so the old files
    // are cleared from the first and the user's own things move to the second.
    RetireSiteFolder(replacing_->path(), replacing_->target());
    replacing_->removeEmpty();
    replacing_.reset();
}

namespace {

// The names the manifest of folder lists (none when it has none); false, with why, when it
// cannot be read.
bool ReadManifest(const QString& folder, QStringList& names, QString& why)
{
    QFile manifest(QDir(folder).filePath(QLatin1String(SiteManifestName)));
    names.clear();
    // A missing manifest is no failure: it gives an empty list. False is kept for a manifest that
    // is there but cannot be opened.
    if (!manifest.exists())
        return true;
    if (!manifest.open(QIODevice::ReadOnly)) {
        why = manifest.errorString();
        return false;
    }
    names = QString::fromUtf8(manifest.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return true;
}

} // namespace

// Clears an earlier site out of folder and moves what is not its own into home. If the manifest
// cannot be read, nothing is deleted and the files are moved instead.
void RetireSiteFolder(const QString& folder, const QString& home)
{
    const QDir dir(folder);
    QStringList names;
    QString why;
    if (ReadManifest(folder, names, why)) {
        for (const QString& name : names) {
            const QFileInfo file(dir.filePath(name));
            // The names come from a file on disk, so each is checked again: a path, a folder or a
            // symbolic link in the list is not deleted.
            if (IsSiteFileName(name) && file.isFile() && !file.isSymLink())
                QFile::remove(file.filePath());
        }
        QFile::remove(dir.filePath(QLatin1String(SiteManifestName)));
    }
    const QDir target(home);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!QFileInfo::exists(target.filePath(name)) &&
            !QFileInfo(target.filePath(name)).isSymLink())
            QDir().rename(dir.filePath(name), target.filePath(name));
    // rmdir removes an empty folder alone, so one that still holds something stays, with its
    // contents.
    QDir().rmdir(folder);
}

namespace {

// The longest start of text, at a whole character, that takes at most bytes in UTF-8.
QString LeadingBytes(const QString& text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Both halves of a surrogate pair are measured and taken together. For "aé" and 2 bytes
        // the "a" fits, the "é" would make 3, and "a" is returned.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = QStringView(text).mid(i, length).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        i += length;
    }
    return text.left(i);
}

} // namespace

QString WebFolderFor(const QString& root, const QString& subjectName, const QString& subjectId)
{
    QString name = subjectName;
    // Without full stops and separators the name cannot lead up or down the folder tree: "J.
    // Smith/2" becomes "J Smith2".
    name.remove(u'.');
    name.remove(u'/');
    name.remove(u'\\');
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Genealogy Report");
    // The limit is in UTF-8 bytes, not characters, so names with accents reach it sooner.
    if (name.toUtf8().size() > WebFolderNameBytes) {
        QString id = subjectId;
        id.remove(u'.');
        id.remove(u'/');
        id.remove(u'\\');
        // At most 32 bytes of the id and a blank are kept for the end. The name is shortened to
        // the room left, so that long names with the same start still get different folders by
        // their ids.
        id = LeadingBytes(id.trimmed(), 32);
        const QString tail = id.isEmpty() ? QString() : u' ' + id;
        name = LeadingBytes(name, WebFolderNameBytes - tail.toUtf8().size()).trimmed() + tail;
    }
    const QString base = QDir::cleanPath(root);
    const QString path = QDir::cleanPath(base + u'/' + name);
    if (!path.startsWith(base + u'/'))
        return base + QStringLiteral("/Genealogy Report");
    return path;
}

namespace {

// The names an earlier report's manifest lists, or nothing when the folder has none.
QSet<QString> ListedNames(const QString& folder)
{
    QStringList names;
    QString why;
    // An unreadable list must stop the report: taken as empty, it would make the report's own
    // files look like the user's.
    if (!ReadManifest(folder, names, why))
        throw OutputLost(
            PathFileAccessError,
            QStringLiteral("Cannot read the list of the files of %1: %2").arg(folder, why));
    return QSet<QString>(names.begin(), names.end());
}

// Refuses a folder with a file that no report listed: the user's own files are never replaced.
void CheckOnlyReportFiles(const QString& folder)
{
    const QSet<QString> listed = ListedNames(folder);
    // Hidden files count too, but folders do not: they are no reason to refuse, and
    // RetireSiteFolder later moves them into the new site.
    const QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : files)
        if (name != QLatin1String(SiteManifestName) && !listed.contains(name))
            throw OutputLost(
                PathFileAccessError,
                QStringLiteral("The web folder %1 holds files that no web report wrote there "
                               "(%2): choose an empty folder, or the folder of an earlier web "
                               "report")
                    .arg(folder, name));
}

} // namespace

// Locks the folder first, so that two reports cannot clear and check it at the same time. The
// caller passes the result on to the HtmlSite, which fills it and puts it in place.
std::unique_ptr<ReplacementFolder> HTMLInitFolder(const QString& folder)
{
    auto replacing = std::make_unique<ReplacementFolder>(folder);
    if (!replacing->lock()) {
        if (replacing->busy())
            throw OutputLost(PathFileAccessError,
                             QStringLiteral("Another report is being written into the web "
                                            "folder %1: try again when it has ended")
                                 .arg(folder));
        throw FileNotWritten(PathNotFoundError,
                             QStringLiteral("Cannot make the web folder %1: %2")
                                 .arg(folder, SystemReason(replacing->error())),
                             replacing->error());
    }
    const QString& target = replacing->target();
    if (!QFileInfo(target).isWritable())
        throw FileNotWritten(PermissionDeniedError,
                             QStringLiteral("Cannot write into the web folder %1").arg(folder));
    // Folders left by earlier runs are cleared before the check below, because files moved back
    // from them into the target must be checked as well.
    for (const QString& stale : ReplacementFolder::staleFolders(target))
        RetireSiteFolder(stale, target);
    CheckOnlyReportFiles(target);
    if (!replacing->create())
        throw FileNotWritten(PermissionDeniedError,
                             QStringLiteral("Cannot make the new web folder beside %1: %2")
                                 .arg(folder, SystemReason(replacing->error())),
                             replacing->error());
    return replacing;
}

QString ButtonSuffix(const QString& reportLanguage)
{
    // The language must match exactly. One that is not in the table gets no suffix, which leads to
    // the plain pictures.
    static const struct {
        const char16_t* language;
        const char16_t* suffix;
    } Suffixes[] = {
        {u"Polish (Prototype)", u"_pol"},
        {u"Czech", u"_ces"},
        {u"French", u"_fra"},
        {u"French (Belgium)", u"_fra"},
        {u"Finnish", u"_fin"},
        {u"Catalan", u"_cat"},
        {u"German", u"_deu"},
        {u"Spanish", u"_esp"},
        {u"Italian", u"_ita"},
        {u"Dutch", u"_ned"},
        {u"Portuguese (Europe)", u"_por"},
        {u"Portuguese (Brazil)", u"_porb"}, // its front page is the "Folha de rosto"
        {u"Slovak", u"_slo"},
        {u"Swedish", u"_sve"},
        {u"Norwegian", u"_nor"},
        {u"Development", u"_dev"},
        {u"Custom", u"_cus"},
        {u"Danish", u"_dan"},
    };
    for (const auto& s : Suffixes)
        if (reportLanguage == QStringView(s.language))
            return QString::fromUtf16(s.suffix);
    return QString();
}

QString ButtonPicture(const char* picture, int width, const QString& words)
{
    // The three values are put in by one call, so a "%1" inside words is not taken for a place to
    // fill.
    return QStringLiteral("<img border=\"0\" src=\"%1\" width=\"%2\" height=\"20\" alt=\"%3\">")
        .arg(QLatin1String(picture), QString::number(width), HtmlEscaped(words));
}

namespace {

// Shared by IsSiteOwnName and CopyButtonPictures, so a button added here is both copied and kept
// as a name of the site's own.
constexpr const char* ButtonStems[] = {"frontbut", "contentsbut", "indexbut", "famtreebut"};

} // namespace

bool IsSiteOwnName(const QString& name)
{
    // Folded so that "INDEX.HTML" counts as the site's own just as "index.html" does.
    const QString folded = name.toCaseFolded();
    if (folded.startsWith(u'.') || folded.endsWith(QLatin1StringView(".htm")) ||
        folded.endsWith(QLatin1StringView(".html")))
        return true;
    if (!folded.endsWith(QLatin1StringView(".gif")))
        return false;
    // Looks into folded without its ".gif". The buttons are compared by their start, so
    // "frontbut_fra.gif" counts as well as "frontbut.gif".
    const QStringView stem = QStringView(folded).chopped(4);
    if (stem.size() == 1 && stem[0] >= u'a' && stem[0] <= u'z')
        return true; // a letter of the index
    for (const char* button : ButtonStems)
        if (stem.startsWith(QLatin1StringView(button)))
            return true; // a button, of any language's set
    return false;
}

void CopyButtonPictures(HtmlSite& site, const QString& templatesFolder,
                        const QString& reportLanguage)
{
    const QString suffix = ButtonSuffix(reportLanguage);
    const QDir templates(templatesFolder);
    // Takes the picture in the report's language where there is one, else the plain one. The copy
    // has the plain name in either case, so the pages can link to "frontbut.gif" whatever the
    // language.
    auto copy = [&](const QString& stem, bool translated) {
        QString source = templates.filePath(stem + suffix + QStringLiteral(".gif"));
        if (!translated || !QFileInfo::exists(source))
            source = templates.filePath(stem + QStringLiteral(".gif"));
        if (!QFileInfo::exists(source))
            throw OutputLost(FileNotFoundError,
                             QStringLiteral("The button picture %1 is missing: the "
                                            "installation is not complete")
                                 .arg(source));
        site.copyInto(source, stem + QStringLiteral(".gif"));
    };
    // The family tree button is copied just for a site with family trees, so its picture may be
    // missing otherwise.
    for (const char* stem : ButtonStems)
        if (stem != std::string_view("famtreebut") || site.options().familyTrees)
            copy(QLatin1String(stem), true);
    // The letters of the index have no translated pictures, so the plain ones are taken directly.
    if (site.options().individualsIndex)
        for (char c = 'a'; c <= 'z'; ++c)
            copy(QString(QChar(c)), false);
}

} // namespace rw
