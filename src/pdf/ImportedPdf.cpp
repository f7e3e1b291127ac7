#include "pdf/ImportedPdf.h"

#include "pdf/FlateDecoder.h"
#include "pdf/StreamDecoders.h"

#include <QSet>
#include <QStringDecoder>

#include <cmath>

namespace rw::pdf {

namespace {

// A /Parent chain longer than this is taken for a loop.
constexpr int MaxTreeDepth = 256;
// Cross-reference sections followed through /Prev at most.
constexpr int MaxXrefSections = 4096;

bool IsWhite(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f' || c == '\0';
}

bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
           c == '}' || c == '/' || c == '%';
}

enum class Tok {
    End,
    Error,
    Name,
    Number,
    Keyword,
    String,
    HexString,
    DictOpen,
    DictClose,
    ArrayOpen,
    ArrayClose
};

struct Token {
    Tok kind = Tok::End;
    qsizetype begin = 0, end = 0;
};

// Tokens of PDF object syntax over one text, comments and blanks skipped.
class Lexer {
public:
    Lexer(const QByteArray& text, qsizetype pos = 0) : s_(text), pos_(pos) {}

    qsizetype pos() const { return pos_; }
    void setPos(qsizetype pos) { pos_ = pos; }

    void skipBlanks()
    {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (IsWhite(c)) {
                ++pos_;
            } else if (c == '%') {
                while (pos_ < s_.size() && s_[pos_] != '\r' && s_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    Token next()
    {
        skipBlanks();
        Token t;
        t.begin = pos_;
        if (pos_ >= s_.size())
            return t;
        const char c = s_[pos_];
        if (c == '/') {
            ++pos_;
            while (pos_ < s_.size() && !IsWhite(s_[pos_]) && !IsDelimiter(s_[pos_]))
                ++pos_;
            t.kind = Tok::Name;
        } else if (c == '(') {
            t.kind = skipLiteral() ? Tok::String : Tok::Error;
        } else if (c == '<' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '<') {
            pos_ += 2;
            t.kind = Tok::DictOpen;
        } else if (c == '>' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '>') {
            pos_ += 2;
            t.kind = Tok::DictClose;
        } else if (c == '<') {
            const qsizetype close = s_.indexOf('>', pos_);
            if (close < 0) {
                pos_ = s_.size();
                t.kind = Tok::Error;
            } else {
                pos_ = close + 1;
                t.kind = Tok::HexString;
            }
        } else if (c == '[') {
            ++pos_;
            t.kind = Tok::ArrayOpen;
        } else if (c == ']') {
            ++pos_;
            t.kind = Tok::ArrayClose;
        } else if (IsDelimiter(c)) {
            ++pos_; // a stray ), >, { or }
            t.kind = Tok::Keyword;
        } else {
            while (pos_ < s_.size() && !IsWhite(s_[pos_]) && !IsDelimiter(s_[pos_]))
                ++pos_;
            t.kind =
                IsNumber(s_.constData() + t.begin, pos_ - t.begin) ? Tok::Number : Tok::Keyword;
        }
        t.end = pos_;
        return t;
    }

    QByteArray text(const Token& t) const { return s_.mid(t.begin, t.end - t.begin); }
    bool is(const Token& t, const char* keyword) const
    {
        return t.kind == Tok::Keyword && text(t) == keyword;
    }
    bool isInteger(const Token& t) const
    {
        if (t.kind != Tok::Number)
            return false;
        for (qsizetype i = t.begin; i < t.end; ++i)
            if (s_[i] < '0' || s_[i] > '9')
                return false;
        return true;
    }

    // Behind one value: a reference, a number, a name, a string, or an array or dictionary up
    // to its matching end. False when the text ends first or a string is not closed.
    bool skipValue(Token* first = nullptr)
    {
        const Token t = next();
        if (first)
            *first = t;
        switch (t.kind) {
        case Tok::End:
        case Tok::Error:
            return false;
        case Tok::ArrayOpen:
        case Tok::DictOpen: {
            int depth = 1;
            while (depth > 0) {
                const Token u = next();
                if (u.kind == Tok::End || u.kind == Tok::Error)
                    return false;
                if (u.kind == Tok::ArrayOpen || u.kind == Tok::DictOpen)
                    ++depth;
                else if (u.kind == Tok::ArrayClose || u.kind == Tok::DictClose)
                    --depth;
            }
            return true;
        }
        case Tok::Number:
            if (isInteger(t))
                skipReferenceTail();
            return true;
        default:
            return true;
        }
    }

    // After an integer: the generation and "R" of a reference, when they follow.
    bool skipReferenceTail()
    {
        const qsizetype keep = pos_;
        const Token g = next();
        if (isInteger(g) && is(next(), "R"))
            return true;
        pos_ = keep;
        return false;
    }

private:
    static bool IsNumber(const char* p, qsizetype n)
    {
        bool digit = false;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c >= '0' && c <= '9')
                digit = true;
            else if (!(c == '.' || ((c == '-' || c == '+') && i == 0)))
                return false;
        }
        return digit;
    }

    bool skipLiteral()
    {
        int depth = 0;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '\\')
                ++pos_;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return true;
        }
        pos_ = s_.size();
        return false;
    }

    const QByteArray& s_;
    qsizetype pos_;
};

QByteArray LiteralBytes(const QByteArray& s)
{
    // s is the whole string, brackets included.
    QByteArray out;
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '\r') {
            if (i + 2 < s.size() && s[i + 1] == '\n')
                ++i;
            out.append('\n');
            continue;
        }
        if (c != '\\') {
            out.append(c);
            continue;
        }
        if (++i >= s.size() - 1)
            break;
        c = s[i];
        switch (c) {
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 'b':
            out.append('\b');
            break;
        case 'f':
            out.append('\f');
            break;
        case '\r':
            if (i + 1 < s.size() - 1 && s[i + 1] == '\n')
                ++i;
            break;
        case '\n':
            break;
        default:
            if (c >= '0' && c <= '7') {
                int v = c - '0';
                for (int k = 0; k < 2 && i + 1 < s.size() - 1 && s[i + 1] >= '0' && s[i + 1] <= '7';
                     ++k)
                    v = v * 8 + (s[++i] - '0');
                out.append(char(v & 0xFF));
            } else {
                out.append(c);
            }
        }
    }
    return out;
}

QByteArray HexBytes(const QByteArray& s)
{
    return FromASCIIHex(s.mid(1)).data;
}

double ToNumber(const QByteArray& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QByteArray Trimmed(const QByteArray& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && IsWhite(text[b]))
        ++b;
    while (e > b && IsWhite(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

} // namespace

QByteArray DictValue(const QByteArray& dict, const char* key)
{
    Lexer lex(dict);
    if (lex.next().kind != Tok::DictOpen)
        return {};
    while (true) {
        const Token k = lex.next();
        if (k.kind != Tok::Name)
            return {}; // the end, or damage
        Token first;
        lex.skipBlanks();
        const qsizetype begin = lex.pos();
        if (!lex.skipValue(&first) || first.kind == Tok::DictClose)
            return {};
        if (lex.text(k).mid(1) == key)
            return dict.mid(begin, lex.pos() - begin);
    }
}

int RefNumber(const QByteArray& value)
{
    Lexer lex(value);
    const Token n = lex.next();
    if (!lex.isInteger(n) || !lex.skipReferenceTail() || lex.next().kind != Tok::End)
        return 0;
    bool ok = false;
    const int number = lex.text(n).toInt(&ok);
    return ok ? number : 0;
}

std::vector<int> RefList(const QByteArray& value)
{
    std::vector<int> refs;
    Lexer lex(value);
    Token t = lex.next();
    const bool array = t.kind == Tok::ArrayOpen;
    if (array)
        t = lex.next();
    while (t.kind != Tok::End && t.kind != Tok::Error && t.kind != Tok::ArrayClose) {
        if (lex.isInteger(t) && lex.skipReferenceTail()) {
            bool ok = false;
            const int n = lex.text(t).toInt(&ok);
            if (ok && n > 0)
                refs.push_back(n);
        }
        if (!array)
            break;
        t = lex.next();
    }
    return refs;
}

std::vector<double> NumberList(const QByteArray& value)
{
    std::vector<double> numbers;
    Lexer lex(value);
    if (lex.next().kind != Tok::ArrayOpen)
        return numbers;
    for (Token t = lex.next(); t.kind == Tok::Number; t = lex.next())
        numbers.push_back(ToNumber(lex.text(t)));
    return numbers;
}

std::optional<QByteArray> StringBytes(const QByteArray& value)
{
    const QByteArray v = Trimmed(value);
    Lexer lex(v);
    const Token t = lex.next();
    if (t.kind == Tok::String)
        return LiteralBytes(lex.text(t));
    if (t.kind == Tok::HexString)
        return HexBytes(lex.text(t));
    return std::nullopt;
}

QString TextString(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFE\xFF")) {
        QString s;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            s.append(QChar(char16_t(quint8(bytes[i]) << 8 | quint8(bytes[i + 1]))));
        return s;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromLatin1(bytes);
}

QByteArray RewriteObjectText(const QByteArray& text, const std::function<QByteArray(int, int)>& ref,
                             const std::function<QByteArray(const QByteArray&)>& string)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    Lexer lex(text);
    qsizetype copied = 0;
    const auto replace = [&](qsizetype begin, qsizetype end, const QByteArray& with) {
        out.append(text.constData() + copied, begin - copied);
        out.append(with);
        copied = end;
    };
    for (Token t = lex.next(); t.kind != Tok::End && t.kind != Tok::Error; t = lex.next()) {
        if (lex.isInteger(t)) {
            const qsizetype keep = lex.pos();
            const Token g = lex.next();
            const Token r = lex.next();
            if (lex.isInteger(g) && lex.is(r, "R")) {
                bool ok1 = false, ok2 = false;
                const int n = lex.text(t).toInt(&ok1);
                const int gen = lex.text(g).toInt(&ok2);
                if (ok1 && ok2) {
                    replace(t.begin, r.end, ref(n, gen));
                    continue;
                }
            }
            lex.setPos(keep);
        } else if (string && t.kind == Tok::String) {
            replace(t.begin, t.end, string(LiteralBytes(lex.text(t))));
        } else if (string && t.kind == Tok::HexString) {
            replace(t.begin, t.end, string(HexBytes(lex.text(t))));
        }
    }
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}

// ---- the file ------------------------------------------------------------------------------

ImportedPdf::ImportedPdf(QByteArray bytes) : bytes_(std::move(bytes)) {}

bool ImportedPdf::fail(const QString& why)
{
    problem_ = why;
    return false;
}

bool ImportedPdf::read()
{
    const qsizetype header = bytes_.left(1024).indexOf("%PDF-1.");
    if (header < 0)
        return fail(QStringLiteral("no PDF header"));
    if (header + 7 < bytes_.size() && bytes_[header + 7] >= '0' && bytes_[header + 7] <= '9')
        minorVersion_ = bytes_[header + 7] - '0';

    const qsizetype tail = std::max<qsizetype>(0, bytes_.size() - 1024);
    const qsizetype start = bytes_.lastIndexOf("startxref");
    if (start < tail)
        return fail(QStringLiteral("no \"startxref\" at the end of the file"));
    Lexer lex(bytes_, start + 9);
    const Token offset = lex.next();
    if (!lex.isInteger(offset))
        return fail(QStringLiteral("no offset after \"startxref\""));
    if (!readXrefChain(lex.text(offset).toLongLong()))
        return false;
    if (encrypted_)
        return true;

    if (info_ != 0) {
        if (const auto info = object(info_)) {
            for (auto [key, field] : {std::pair{"Title", &title_}, std::pair{"Author", &author_},
                                      std::pair{"Subject", &subject_}})
                if (const auto bytes = StringBytes(resolved(DictValue(info->text, key))))
                    *field = TextString(*bytes);
        }
    }
    if (root_ == 0)
        return fail(QStringLiteral("the trailer names no catalog"));
    const auto catalog = object(root_);
    if (!catalog)
        return false;
    collectPages(RefNumber(DictValue(catalog->text, "Pages")));
    return problem_.isEmpty();
}

bool ImportedPdf::readXrefChain(qint64 offset)
{
    QSet<qint64> seen;
    while (true) {
        if (seen.contains(offset))
            return fail(QStringLiteral("the cross-reference sections form a loop"));
        if (seen.size() >= MaxXrefSections)
            return fail(QStringLiteral("too many cross-reference sections"));
        seen.insert(offset);
        QByteArray trailer;
        if (!readXrefSection(offset, &trailer))
            return false;
        if (!DictValue(trailer, "Encrypt").isEmpty()) {
            encrypted_ = true;
            return true;
        }
        if (info_ == 0)
            info_ = RefNumber(DictValue(trailer, "Info"));
        if (root_ == 0)
            root_ = RefNumber(DictValue(trailer, "Root"));
        const QByteArray prev = Trimmed(DictValue(trailer, "Prev"));
        if (prev.isEmpty())
            return true;
        bool ok = false;
        offset = prev.toLongLong(&ok);
        if (!ok)
            return fail(QStringLiteral("the trailer's /Prev is no offset"));
    }
}

bool ImportedPdf::readXrefSection(qint64 offset, QByteArray* trailer)
{
    if (offset < 0 || offset >= bytes_.size())
        return fail(QStringLiteral("a cross-reference offset lies outside the file"));
    Lexer lex(bytes_, offset);
    if (!lex.is(lex.next(), "xref"))
        return fail(QStringLiteral("no cross-reference table at its offset (a cross-reference "
                                   "stream is not read)"));
    Token t = lex.next();
    while (lex.isInteger(t)) {
        const Token count = lex.next();
        if (!lex.isInteger(count))
            return fail(QStringLiteral("a cross-reference subsection without its count"));
        const qint64 first = lex.text(t).toLongLong();
        const qint64 n = lex.text(count).toLongLong();
        for (qint64 k = 0; k < n; ++k) {
            const Token where = lex.next(), gen = lex.next(), kind = lex.next();
            if (!lex.isInteger(where) || !lex.isInteger(gen) ||
                !(lex.is(kind, "n") || lex.is(kind, "f")))
                return fail(QStringLiteral("a damaged cross-reference entry"));
            const qint64 number = first + k;
            // The newest section is read first and wins; free entries give no object.
            if (number > 0 && number < (qint64(1) << 31) && lex.is(kind, "n") &&
                !offsets_.contains(int(number)))
                offsets_.insert(int(number), lex.text(where).toLongLong());
        }
        t = lex.next();
    }
    if (!lex.is(t, "trailer"))
        return fail(QStringLiteral("a cross-reference section without its trailer"));
    lex.skipBlanks();
    const qsizetype begin = lex.pos();
    if (!lex.skipValue())
        return fail(QStringLiteral("a damaged trailer"));
    *trailer = bytes_.mid(begin, lex.pos() - begin);
    return true;
}

std::optional<ImportedObject> ImportedPdf::object(int number, bool withData)
{
    const auto found = offsets_.constFind(number);
    if (found == offsets_.constEnd() || *found < 0 || *found >= bytes_.size()) {
        fail(QStringLiteral("object %1 is not in the cross-reference table").arg(number));
        return std::nullopt;
    }
    Lexer lex(bytes_, *found);
    const Token n = lex.next(), g = lex.next(), obj = lex.next();
    if (!lex.isInteger(n) || lex.text(n).toInt() != number || !lex.isInteger(g) ||
        !lex.is(obj, "obj")) {
        fail(QStringLiteral("object %1 does not stand at its offset").arg(number));
        return std::nullopt;
    }
    const qsizetype begin = lex.pos();
    ImportedObject o;
    while (true) {
        lex.skipBlanks();
        const qsizetype at = lex.pos();
        Token t;
        if (!lex.skipValue(&t)) {
            fail(QStringLiteral("object %1 has no end marker").arg(number));
            return std::nullopt;
        }
        if (lex.is(t, "endobj") || lex.is(t, "stream")) {
            o.text = Trimmed(bytes_.mid(begin, at - begin));
            o.isStream = lex.is(t, "stream");
            break;
        }
    }
    if (!o.isStream || !withData)
        return o;

    qsizetype start = lex.pos();
    if (start < bytes_.size() && bytes_[start] == '\r')
        ++start;
    if (start < bytes_.size() && bytes_[start] == '\n')
        ++start;
    const QByteArray lengthValue = resolved(DictValue(o.text, "Length"));
    bool ok = false;
    const qint64 length = Trimmed(lengthValue).toLongLong(&ok);
    const auto endsThere = [&](qint64 end) {
        Lexer after(bytes_, end);
        return after.is(after.next(), "endstream");
    };
    if (ok && length >= 0 && length <= bytes_.size() - start && endsThere(start + length)) {
        o.data = bytes_.mid(start, length);
        return o;
    }
    // A wrong or missing /Length: the data end before "endstream" and its line end.
    qsizetype end = bytes_.indexOf("endstream", start);
    if (end < 0) {
        fail(QStringLiteral("the stream of object %1 has no end").arg(number));
        return std::nullopt;
    }
    if (end > start && bytes_[end - 1] == '\n')
        --end;
    if (end > start && bytes_[end - 1] == '\r')
        --end;
    o.data = bytes_.mid(start, end - start);
    return o;
}

QByteArray ImportedPdf::resolved(const QByteArray& value)
{
    const int ref = RefNumber(value);
    if (ref == 0)
        return value;
    const auto o = object(ref);
    return o ? o->text : QByteArray("null");
}

void ImportedPdf::collectPages(int root)
{
    QSet<int> seen;
    std::vector<int> todo{root};
    while (!todo.empty()) {
        const int node = todo.back();
        todo.pop_back();
        if (node == 0)
            continue;
        if (seen.contains(node)) {
            fail(QStringLiteral("the page tree leads back to object %1").arg(node));
            return;
        }
        seen.insert(node);
        const auto o = object(node);
        if (!o)
            return;
        const QByteArray type = Trimmed(DictValue(o->text, "Type"));
        if (type == "/Page") {
            pages_.push_back(node);
        } else if (type == "/Pages") {
            const std::vector<int> kids = RefList(resolved(DictValue(o->text, "Kids")));
            todo.insert(todo.end(), kids.rbegin(), kids.rend());
        }
    }
}

std::optional<QByteArray> ImportedPdf::inheritedKey(int page, const char* key)
{
    int node = page;
    for (int depth = 0; node != 0; ++depth) {
        if (depth == MaxTreeDepth) {
            fail(QStringLiteral("the /Parent chain of page object %1 does not end").arg(page));
            return std::nullopt;
        }
        const auto o = object(node);
        if (!o)
            return std::nullopt;
        const QByteArray value = DictValue(o->text, key);
        if (!value.isEmpty())
            return Trimmed(resolved(value));
        node = RefNumber(DictValue(o->text, "Parent"));
    }
    return QByteArray();
}

std::optional<QByteArray> ImportedPdf::decodedStream(const ImportedObject& stream)
{
    const QByteArray filterValue = Trimmed(resolved(DictValue(stream.text, "Filter")));
    const QByteArray parmsValue = Trimmed(resolved(DictValue(stream.text, "DecodeParms")));
    std::vector<QByteArray> filters, parms;
    const auto split = [this](const QByteArray& value, std::vector<QByteArray>* into) {
        if (value.isEmpty())
            return;
        Lexer lex(value);
        if (!value.startsWith('[')) {
            into->push_back(value);
            return;
        }
        lex.next();
        while (true) {
            lex.skipBlanks();
            const qsizetype begin = lex.pos();
            Token t;
            if (!lex.skipValue(&t) || t.kind == Tok::ArrayClose)
                return;
            into->push_back(resolved(Trimmed(value.mid(begin, lex.pos() - begin))));
        }
    };
    split(filterValue, &filters);
    split(parmsValue, &parms);
    QByteArray data = stream.data;
    for (size_t i = 0; i < filters.size(); ++i) {
        const QByteArray f = filters[i];
        const QByteArray p = i < parms.size() ? parms[i] : QByteArray();
        const auto parm = [&p](const char* key, int fallback) {
            const QByteArray v = Trimmed(DictValue(p, key));
            bool ok = false;
            const int n = v.toInt(&ok);
            return ok ? n : fallback;
        };
        DecodeResult r;
        if (f == "/FlateDecode" || f == "/Fl") {
            const InflateResult z = zzInflate(data, true, MaxDecodedStream);
            r = {z.ok, z.data, z.error};
        } else if (f == "/LZWDecode" || f == "/LZW") {
            r = FromLZW(data, parm("EarlyChange", 1));
        } else if (f == "/ASCII85Decode" || f == "/A85") {
            r = FromASCII85(data);
        } else if (f == "/ASCIIHexDecode" || f == "/AHx") {
            r = FromASCIIHex(data);
        } else if (f == "/RunLengthDecode" || f == "/RL") {
            r = FromRunLength(data);
        } else {
            fail(QStringLiteral("the filter %1 is not read").arg(QString::fromLatin1(f)));
            return std::nullopt;
        }
        if (r.ok && (f == "/FlateDecode" || f == "/Fl" || f == "/LZWDecode" || f == "/LZW"))
            r = UndoPredictor(r.data, parm("Predictor", 1), parm("Colors", 1),
                              parm("BitsPerComponent", 8), parm("Columns", 1));
        if (!r.ok) {
            fail(r.error);
            return std::nullopt;
        }
        data = r.data;
    }
    return data;
}

std::optional<PageContent> ImportedPdf::pageContent(int page)
{
    const auto o = object(page);
    if (!o)
        return std::nullopt;
    const QByteArray value = Trimmed(DictValue(o->text, "Contents"));
    PageContent content;
    if (value.isEmpty())
        return content;
    std::vector<int> streams = RefList(value);
    if (const int ref = RefNumber(value)) {
        const auto target = object(ref);
        if (!target)
            return std::nullopt;
        if (!target->isStream)
            streams = RefList(target->text); // an array object
    }
    if (streams.size() == 1) {
        const auto s = object(streams.front(), true);
        if (!s)
            return std::nullopt;
        if (s->isStream) {
            content.data = s->data;
            content.filter = Trimmed(DictValue(s->text, "Filter"));
            content.decodeParms = Trimmed(DictValue(s->text, "DecodeParms"));
        }
        return content;
    }
    for (const int n : streams) {
        const auto s = object(n, true);
        if (!s)
            return std::nullopt;
        if (!s->isStream)
            continue;
        const auto decoded = decodedStream(*s);
        if (!decoded)
            return std::nullopt;
        // A line end between the parts: the last token of one never fuses with the first of
        // the next.
        if (!content.data.isEmpty())
            content.data.append('\n');
        content.data.append(*decoded);
        if (content.data.size() > MaxDecodedStream) {
            fail(QStringLiteral("the page's content is larger than the writer takes"));
            return std::nullopt;
        }
    }
    return content;
}

} // namespace rw::pdf
