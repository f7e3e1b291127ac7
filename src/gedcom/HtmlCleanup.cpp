/*
 * Turns the HTML of an imported text into plain text with "\r\n" line ends in a fixed chain of
 * steps. splitMarkedTags cuts the text into pieces, removeTags drops the remaining tags, and
 * joinPieces collapses white space, decodes references and glues the pieces together. Tags must go
 * before references are decoded, or a decoded "<" would be taken for the start of a tag. HTMLClean
 * and HTMLCleanNoteText run this same chain with different lists of tags to keep. The one state
 * that outlasts a call is the caller's fontCodesFound, which makes the result for one value depend
 * on the values before it.
 */
#include "gedcom/HtmlCleanup.h"
#include "gedcom/HtmlCleanup_p.h"

#include "core/ErrorReporter.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <vector>

namespace rw {

namespace {

// One row of the table that findEntity searches by halving, so a new row must go in at its sorted
// place or lookups will miss it and perhaps others.
struct NamedEntity {
    // The name without "&" and ";", in exact case: "Dagger" and "dagger" are different characters.
    QStringView name;
    // A single UTF-16 unit, so a character above U+FFFF would not fit.
    char16_t character;
};

// The named character references that imported notes use, sorted by name (ordinal, so capitals
// first). Each stands for its HTML 4.01 character, except apos (the apostrophe) and ensp and emsp,
// which become plain spaces.
constexpr NamedEntity Entities[] = {
    {u"AElig", 0x00C6},   {u"Aacute", 0x00C1},  {u"Acirc", 0x00C2},    {u"Agrave", 0x00C0},
    {u"Alpha", 0x0391},   {u"Aring", 0x00C5},   {u"Atilde", 0x00C3},   {u"Auml", 0x00C4},
    {u"Beta", 0x0392},    {u"Ccedil", 0x00C7},  {u"Chi", 0x03A7},      {u"Dagger", 0x2021},
    {u"Delta", 0x0394},   {u"ETH", 0x00D0},     {u"Eacute", 0x00C9},   {u"Ecirc", 0x00CA},
    {u"Egrave", 0x00C8},  {u"Epsilon", 0x0395}, {u"Eta", 0x0397},      {u"Euml", 0x00CB},
    {u"Gamma", 0x0393},   {u"Iacute", 0x00CD},  {u"Icirc", 0x00CE},    {u"Igrave", 0x00CC},
    {u"Iota", 0x0399},    {u"Iuml", 0x00CF},    {u"Kappa", 0x039A},    {u"Lambda", 0x039B},
    {u"Mu", 0x039C},      {u"Ntilde", 0x00D1},  {u"Nu", 0x039D},       {u"OElig", 0x0152},
    {u"Oacute", 0x00D3},  {u"Ocirc", 0x00D4},   {u"Ograve", 0x00D2},   {u"Omega", 0x03A9},
    {u"Omicron", 0x039F}, {u"Oslash", 0x00D8},  {u"Otilde", 0x00D5},   {u"Ouml", 0x00D6},
    {u"Phi", 0x03A6},     {u"Pi", 0x03A0},      {u"Prime", 0x2033},    {u"Psi", 0x03A8},
    {u"Rho", 0x03A1},     {u"Scaron", 0x0160},  {u"Sigma", 0x03A3},    {u"THORN", 0x00DE},
    {u"Tau", 0x03A4},     {u"Theta", 0x0398},   {u"Uacute", 0x00DA},   {u"Ucirc", 0x00DB},
    {u"Ugrave", 0x00D9},  {u"Upsilon", 0x03A5}, {u"Uuml", 0x00DC},     {u"Xi", 0x039E},
    {u"Yacute", 0x00DD},  {u"Yuml", 0x0178},    {u"Zeta", 0x0396},     {u"aacute", 0x00E1},
    {u"acirc", 0x00E2},   {u"acute", 0x00B4},   {u"aelig", 0x00E6},    {u"agrave", 0x00E0},
    {u"alpha", 0x03B1},   {u"amp", 0x0026},     {u"apos", 0x0027},     {u"aring", 0x00E5},
    {u"atilde", 0x00E3},  {u"auml", 0x00E4},    {u"bdquo", 0x201E},    {u"beta", 0x03B2},
    {u"brvbar", 0x00A6},  {u"bull", 0x2022},    {u"ccedil", 0x00E7},   {u"cedil", 0x00B8},
    {u"cent", 0x00A2},    {u"chi", 0x03C7},     {u"circ", 0x02C6},     {u"clubs", 0x2663},
    {u"copy", 0x00A9},    {u"crarr", 0x21B5},   {u"curren", 0x00A4},   {u"dagger", 0x2020},
    {u"darr", 0x2193},    {u"deg", 0x00B0},     {u"delta", 0x03B4},    {u"diams", 0x2666},
    {u"divide", 0x00F7},  {u"eacute", 0x00E9},  {u"ecirc", 0x00EA},    {u"egrave", 0x00E8},
    {u"emsp", 0x0020},    {u"ensp", 0x0020},    {u"epsilon", 0x03B5},  {u"eta", 0x03B7},
    {u"eth", 0x00F0},     {u"euml", 0x00EB},    {u"euro", 0x20AC},     {u"fnof", 0x0192},
    {u"frac12", 0x00BD},  {u"frac14", 0x00BC},  {u"frac34", 0x00BE},   {u"gamma", 0x03B3},
    {u"gt", 0x003E},      {u"harr", 0x2194},    {u"hearts", 0x2665},   {u"hellip", 0x2026},
    {u"iacute", 0x00ED},  {u"icirc", 0x00EE},   {u"iexcl", 0x00A1},    {u"igrave", 0x00EC},
    {u"iota", 0x03B9},    {u"iquest", 0x00BF},  {u"iuml", 0x00EF},     {u"kappa", 0x03BA},
    {u"lambda", 0x03BB},  {u"laquo", 0x00AB},   {u"larr", 0x2190},     {u"lceil", 0x2308},
    {u"ldquo", 0x201C},   {u"lfloor", 0x230A},  {u"loz", 0x25CA},      {u"lrm", 0x200E},
    {u"lsaquo", 0x2039},  {u"lsquo", 0x2018},   {u"lt", 0x003C},       {u"macr", 0x00AF},
    {u"mdash", 0x2014},   {u"micro", 0x00B5},   {u"middot", 0x00B7},   {u"mu", 0x03BC},
    {u"nbsp", 0x00A0},    {u"ndash", 0x2013},   {u"not", 0x00AC},      {u"ntilde", 0x00F1},
    {u"nu", 0x03BD},      {u"oacute", 0x00F3},  {u"ocirc", 0x00F4},    {u"oelig", 0x0153},
    {u"ograve", 0x00F2},  {u"oline", 0x203E},   {u"omega", 0x03C9},    {u"omicron", 0x03BF},
    {u"ordf", 0x00AA},    {u"ordm", 0x00BA},    {u"oslash", 0x00F8},   {u"otilde", 0x00F5},
    {u"ouml", 0x00F6},    {u"para", 0x00B6},    {u"permil", 0x2030},   {u"phi", 0x03C6},
    {u"pi", 0x03C0},      {u"piv", 0x03D6},     {u"plusmn", 0x00B1},   {u"pound", 0x00A3},
    {u"prime", 0x2032},   {u"psi", 0x03C8},     {u"quot", 0x0022},     {u"raquo", 0x00BB},
    {u"rarr", 0x2192},    {u"rceil", 0x2309},   {u"rdquo", 0x201D},    {u"reg", 0x00AE},
    {u"rfloor", 0x230B},  {u"rho", 0x03C1},     {u"rlm", 0x200F},      {u"rsaquo", 0x203A},
    {u"rsquo", 0x2019},   {u"sbquo", 0x201A},   {u"scaron", 0x0161},   {u"sect", 0x00A7},
    {u"shy", 0x00AD},     {u"sigma", 0x03C3},   {u"sigmaf", 0x03C2},   {u"spades", 0x2660},
    {u"sup1", 0x00B9},    {u"sup2", 0x00B2},    {u"sup3", 0x00B3},     {u"szlig", 0x00DF},
    {u"tau", 0x03C4},     {u"theta", 0x03B8},   {u"thetasym", 0x03D1}, {u"thinsp", 0x2009},
    {u"thorn", 0x00FE},   {u"tilde", 0x02DC},   {u"times", 0x00D7},    {u"trade", 0x2122},
    {u"uacute", 0x00FA},  {u"uarr", 0x2191},    {u"ucirc", 0x00FB},    {u"ugrave", 0x00F9},
    {u"uml", 0x00A8},     {u"upsih", 0x03D2},   {u"upsilon", 0x03C5},  {u"uuml", 0x00FC},
    {u"xi", 0x03BE},      {u"yacute", 0x00FD},  {u"yen", 0x00A5},      {u"yuml", 0x00FF},
    {u"zeta", 0x03B6},    {u"zwj", 0x200D},     {u"zwnj", 0x200C},
};

// Sets how far decodeEntities looks for the semicolon. A longer name added to the table needs a
// higher value here, or it is never found.
constexpr qsizetype LongestEntityName = 8; // "thetasym"

// The emphasis tags that stay when asked, in the system's own text mark-up.
constexpr std::array<QStringView, 8> KeptTags = {u"<b>", u"</b>", u"<i>",   u"</i>",
                                                 u"<u>", u"</u>", u"<sup>", u"</sup>"};
// Only an opening tag switches keeping on in HTMLClean; a stray "</b>" does not.
constexpr std::array<QStringView, 4> OpeningKeptTags = {u"<b>", u"<i>", u"<u>", u"<sup>"};
// Paragraphs break at their end, not their start: "<p>A</p><p>B" gives A, one line end and B,
// while "<p>" goes like any other tag.
constexpr std::array<QStringView, 3> BreakTags = {u"<br>", u"</p>", u"</title>"};
// The note mark-up a report reads: the font tags in their three forms and the private and
// sensitive passages.
constexpr std::array<QStringView, 19> NoteMarkupTags = {
    u"<b>",    u"</b>",   u"<-b>",    u"<i>",    u"</i>",   u"<-i>",  u"<u>",
    u"</u>",   u"<-u>",   u"<s>",     u"</s>",   u"<-s>",   u"<sup>", u"</sup>",
    u"<-sup>", u"<priv>", u"</priv>", u"<sens>", u"</sens>"};
using Tags = std::span<const QStringView>;

// Not among the characters of isHtmlSpace, so a mark inside plain text survives collapseSpaces.
// HTMLCleanNoteText relies on this to carry the text's own line ends through the chain.
constexpr char16_t BreakMark = 8; // a text that holds it already gets a line end there too

// The value split into plain text, line breaks and the emphasis tags that are kept.
struct Piece {
    // Only Plain text is searched for tags, collapsed and decoded; the other two kinds pass
    // through untouched or are dropped whole.
    enum Kind { Plain, Break, Kept } kind;
    // Empty for Break.
    QString text; // Plain: the characters; Kept: the tag
};
using Pieces = std::vector<Piece>;

bool isHtmlSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool containsAny(QStringView text, const auto& needles)
{
    return std::any_of(std::begin(needles), std::end(needles),
                       [text](QStringView needle) { return text.contains(needle); });
}

// The tag of tags that starts text at position, or an empty view.
QStringView tagAt(QStringView text, qsizetype position, const auto& tags)
{
    // Each tag in the lists has its ">" only at the end, so none is the start of another and the
    // order of a list does not matter.
    const QStringView rest = text.sliced(position);
    for (QStringView tag : tags)
        if (rest.startsWith(tag))
            return tag;
    return {};
}

// Keeps two rules for the list: no empty plain piece, and no two plain pieces side by side. The
// second matters when a piece between them was dropped, since blanks or a reference that now meet
// must be collapsed or decoded as one text.
void appendPlain(Pieces& pieces, QStringView text)
{
    if (text.isEmpty())
        return;
    if (!pieces.empty() && pieces.back().kind == Piece::Plain)
        pieces.back().text += text;
    else
        pieces.push_back({Piece::Plain, text.toString()});
}

// Line breaks and the tags that are kept become pieces of their own; non-breaking space
// references become blanks.
Pieces splitMarkedTags(QStringView text, Tags kept)
{
    Pieces pieces;
    QString plain;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'<') {
            // The match is exact, so a tag with attributes or in capitals is not recognised here
            // and stays in the plain text for removeTags.
            if (const QStringView tag = tagAt(text, i, kept); !tag.isEmpty()) {
                // The text gathered so far must go in before the tag, or the order of the pieces
                // would be lost.
                appendPlain(pieces, plain);
                plain.clear();
                pieces.push_back({Piece::Kept, tag.toString()});
                i += tag.size();
                continue;
            }
            if (const QStringView tag = tagAt(text, i, BreakTags); !tag.isEmpty()) {
                appendPlain(pieces, plain);
                plain.clear();
                pieces.push_back({Piece::Break, {}});
                i += tag.size();
                continue;
            }
        } else if (text[i] == u'&' && text.sliced(i).startsWith(u"&nbsp")) {
            // Becoming a blank before collapseSpaces runs, it merges with its neighbours: "a
            // &nbsp; b" ends as "a b". The reference counts with or without its semicolon, hence 6
            // or 5 characters.
            plain += u' ';
            i += text.sliced(i).startsWith(u"&nbsp;") ? 6 : 5;
            continue;
        }
        plain += text[i++];
    }
    appendPlain(pieces, plain);
    return pieces;
}

// Every other tag goes: an opening angle bracket with everything up to the next closing one,
// across line ends and across the pieces between them. A bracket never closed stays.
Pieces removeTags(Pieces pieces)
{
    // Where the last closing bracket stands: an opening bracket before it starts a tag.
    qsizetype lastClosePiece = -1, lastClose = -1;
    // Brackets of kept tags and breaks do not count as closing ones: in "a < b <br>" no plain
    // piece holds a ">", so the "<" stays as text.
    for (qsizetype p = 0; p < qsizetype(pieces.size()); ++p)
        if (pieces[p].kind == Piece::Plain)
            if (const qsizetype at = pieces[p].text.lastIndexOf(u'>'); at >= 0)
                lastClosePiece = p, lastClose = at;
    const auto closesLater = [&](qsizetype p, qsizetype i) {
        return p < lastClosePiece || (p == lastClosePiece && i < lastClose);
    };

    Pieces kept;
    // Lives across the pieces, so a tag may begin in one plain piece and end in a later one. As a
    // tag starts only where a ">" still follows, it is false again at the end.
    bool inTag = false;
    for (qsizetype p = 0; p < qsizetype(pieces.size()); ++p) {
        Piece& piece = pieces[p];
        if (piece.kind != Piece::Plain) {
            // A break or kept tag inside another tag goes with it: of "<a <b> c>d" only "d" is
            // left.
            if (!inTag)
                kept.push_back(std::move(piece));
            continue;
        }
        QString plain;
        const QString& text = piece.text;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (inTag) {
                inTag = text[i] != u'>';
            } else if (text[i] == u'<' && closesLater(p, i)) {
                inTag = true;
            } else {
                plain += text[i];
            }
        }
        appendPlain(kept, plain);
    }
    return kept;
}

// Each run of white space becomes one blank, also at the ends, so the blank between a word and a
// kept tag next to it is not lost.
QString collapseSpaces(QStringView text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (isHtmlSpace(text[i])) {
            collapsed += u' ';
            while (i < text.size() && isHtmlSpace(text[i]))
                ++i;
        } else {
            collapsed += text[i++];
        }
    }
    return collapsed;
}

const NamedEntity* findEntity(QStringView name)
{
    const auto* found = std::lower_bound(
        std::begin(Entities), std::end(Entities), name,
        [](const NamedEntity& entity, QStringView key) { return entity.name < key; });
    // lower_bound gives the first name not below the key, which may be another name or the end of
    // the table, so both are checked.
    return found != std::end(Entities) && found->name == name ? found : nullptr;
}

// Decodes the named references in one pass: what a reference becomes is never read again, so
// "&amp;lt;" gives "&lt;". The stray form "&amp))" some programs write stands for "&".
QString decodeEntities(QStringView text)
{
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'&') {
            decoded += text[i++];
            continue;
        }
        const QStringView rest = text.sliced(i);
        if (rest.startsWith(u"&amp))")) {
            decoded += u'&';
            i += 6;
            continue;
        }
        // The window takes "&", the longest name and ";", 10 characters: in "&thetasym;" the
        // semicolon is at 9, the last place seen.
        const qsizetype semicolon = rest.left(LongestEntityName + 2).indexOf(u';');
        // The index is -1 without a semicolon and 1 for "&;", which has no name. For "&eacute;" it
        // is 7, so the name is the 6 characters after "&" and the loop moves on by 8.
        const NamedEntity* entity =
            semicolon > 1 ? findEntity(rest.sliced(1, semicolon - 1)) : nullptr;
        if (entity) {
            decoded += QChar(entity->character);
            i += semicolon + 1;
        } else {
            // An unknown or numeric reference, such as "&#233;", stays as written: only its "&" is
            // copied here and the rest follows as ordinary text.
            decoded += text[i++];
        }
    }
    return decoded;
}

// Text that only spells a tag that is kept through references ("&lt;b&gt;") must not turn into
// one: it is written back in its encoded form.
QString escapeSpelledTags(QString text, Tags kept)
{
    if (!text.contains(u'<'))
        return text;
    // The replacement holds no angle bracket, so a later tag of the list cannot match inside an
    // earlier one's result.
    for (QStringView tag : kept) {
        QString spelled = tag.toString();
        spelled.replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
        text.replace(tag.toString(), spelled);
    }
    return text;
}

QString joinPieces(const Pieces& pieces, Tags spelled)
{
    QString joined;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Plain:
            // Collapsing comes before decoding, so blanks from references are not merged:
            // "a&ensp;&ensp;b" keeps two. Escaping comes last because the spelled tags appear only
            // once decoded.
            joined += escapeSpelledTags(decodeEntities(collapseSpaces(piece.text)), spelled);
            break;
        case Piece::Break:
            joined += QChar(BreakMark);
            break;
        case Piece::Kept:
            joined += piece.text;
            break;
        }
    }
    // Done on the whole text, so marks from Break pieces and those already in plain text become
    // line ends alike.
    return joined.replace(QChar(BreakMark), QStringLiteral("\r\n"));
}

} // namespace

QString HTMLClean(QStringView text, bool keep, bool& fontCodesFound)
{
    // Must come before kept is chosen below, so that the value which first holds an emphasis tag
    // already keeps its own.
    if (keep && containsAny(text, OpeningKeptTags))
        fontCodesFound = true;
    // A closing paragraph tag at the very end would otherwise leave an empty line after the text.
    if (text.endsWith(u"</p>"))
        text.chop(4);
    const Tags kept = keep && fontCodesFound ? Tags(KeptTags) : Tags();
    // Spelled tags are escaped even when none are kept: without keep, "<b>x</b> &lt;b&gt;" gives
    // "x &lt;b&gt;".
    return joinPieces(removeTags(splitMarkedTags(text, kept)), KeptTags);
}

bool HoldsHtmlMarkup(QStringView text)
{
    // This also holds for the system's own closing tags, such as "</priv>", so a text with only
    // those is cleaned too, and the list of kept tags preserves them.
    if (text.contains(u"</"))
        return true;
    // The opening tags that stand without a closing one: the name, then its end or attributes.
    static constexpr QStringView Unclosed[] = {u"p", u"br", u"div", u"span", u"font"};
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const QStringView rest = text.sliced(at + 1);
        for (QStringView name : Unclosed) {
            // The size test guards the read of the character after the name, for a text that ends
            // right there, as "<br" does.
            if (!rest.startsWith(name, Qt::CaseInsensitive) || rest.size() == name.size())
                continue;
            // The character after the name tells "<p>" from "<priv>", which also starts with "p".
            const QChar after = rest[name.size()];
            if (after == u'>' || after == u' ' || after == u'/')
                return true;
        }
    }
    return false;
}

QString HTMLCleanNoteText(QStringView text)
{
    if (!HoldsHtmlMarkup(text))
        return text.toString();
    QString marked = text.toString();
    // The pair must be replaced first, or one "\r\n" would become two line ends. Without the
    // marks, collapseSpaces would turn the text's own line ends into blanks.
    marked.replace(QStringLiteral("\r\n"), QChar(BreakMark))
        .replace(u'\n', QChar(BreakMark))
        .replace(u'\r', QChar(BreakMark));
    QStringView rest(marked);
    if (rest.endsWith(u"</p>"))
        rest.chop(4);
    // "<p>\r\nA</p>\r\n<p>B</p>" gives "\r\nA\r\n\r\nB" here, since "</p>" and the line end after
    // it each count. The trimming below removes the empty first line and keeps the one between A
    // and B.
    const QString clean =
        joinPieces(removeTags(splitMarkedTags(rest, NoteMarkupTags)), NoteMarkupTags);
    // A line keeps no blank that a tag or a line end of the mark-up left at its ends.
    QStringList lines = clean.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line = line.trimmed();
    // Trimming the whole removes empty lines at the start and end; those inside the text stay.
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

QString HTMLCleanValue(ReportProgramError& reporter, const QString& value, bool keep,
                       bool& fontCodesFound, HtmlCleaner clean)
{
    // Names the procedure and its arguments for the error report, with keep written out as a word.
    const ErrorSite site(QStringLiteral("Rtwvgedload"), QStringLiteral("HTMLClean"),
                         {value, keep ? QStringLiteral("True") : QStringLiteral("False")});
    // The cleaner works on the caller's fontCodesFound itself, so a flag set before an error stays
    // set although the value comes back unchanged.
    return Guard(reporter, site, value, [&] { return clean(value, keep, fontCodesFound); });
}

} // namespace rw
