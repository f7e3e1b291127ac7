/*
 * Converts between separate address elements and the texts made from them. Building goes through
 * PlaceLines, which gives city, state and country a line each and sets the post code beside one of
 * them; the multi-line address and the place differ in how they join these lines. TransferPlace
 * goes the other way: it splits a place at its commas and uses HasPostCode to find and cut out the
 * code. Both directions rely on the numbering of PostCodePosition, where each part has an even
 * "before" value followed by its odd "after" value.
 */
#include "weave/AddressText.h"

#include "dates/CharClasses.h"

#include <QStringList>

namespace rw {

namespace {

// A line of one part with the post code before or after it when the position names it.
QString PartLine(const QString& part, const QString& post, PostCodePosition position,
                 PostCodePosition before)
{
    if (part.isEmpty())
        return {};
    if (post.isEmpty())
        return part;
    if (position == before)
        return post + u' ' + part;
    if (int(position) == int(before) + 1)
        return part + u' ' + post;
    return part;
}

// The position the post code takes: the one chosen, or, when that names an empty part, after
// the first part that is filled in (city, state, country), so that the code is never lost.
PostCodePosition PostCodeHome(const AddressElements& e, PostCodePosition position)
{
    // Halving the position gives the part: 0 and 1 are the city, 2 and 3 the state, 4 and 5 the
    // country. Position 4 with an empty country and a filled city becomes 2 * 0 + 1 = 1, after the
    // city.
    const QString* named[] = {&e.city, &e.state, &e.country};
    if (!named[int(position) / 2]->isEmpty())
        return position;
    for (int part = 0; part < 3; ++part)
        if (!named[part]->isEmpty())
            return PostCodePosition(2 * part + 1);
    // All three parts are empty; PlaceLines then adds the code by itself.
    return position;
}

QStringList PlaceLines(const AddressElements& e, PostCodePosition chosen)
{
    const PostCodePosition position = PostCodeHome(e, chosen);
    QStringList lines;
    // Each call gets the same position, so the code lands in one line at most. City Leeds, country
    // England and code 12345 before the city give "12345 Leeds" and "England".
    for (const QString& line :
         {PartLine(e.city, e.post, position, PostCodePosition::BeforeCity),
          PartLine(e.state, e.post, position, PostCodePosition::BeforeState),
          PartLine(e.country, e.post, position, PostCodePosition::BeforeCountry)})
        if (!line.isEmpty())
            lines << line;
    // Without city, state or country the post code stands on a line of its own.
    if (lines.isEmpty() && !e.post.isEmpty())
        lines << e.post;
    return lines;
}

bool IsPostCodePiece(const QString& word, const DataUpper& upper)
{
    if (word.size() < 2)
        return false;
    if (IsInteger(word))
        return true;
    bool digit = false;
    for (const QChar c : word)
        digit = digit || c.isDigit();
    // A word that is not a plain number needs a digit and must be unchanged by upper(): "SW1A"
    // passes, "Sw1a" and "LONDON" do not.
    return digit && upper(word) == word;
}

} // namespace

QString BuildMultiLine(const AddressElements& e, PostCodePosition position)
{
    QStringList lines;
    for (const QString& line : {e.adr1, e.adr2})
        if (!line.isEmpty())
            lines << line;
    lines << PlaceLines(e, position);
    return lines.join(QStringLiteral("\r\n"));
}

QString MakeAddress(const AddressElements& e, const QString& multiLine)
{
    if (e.adr1.isEmpty() && e.adr2.isEmpty())
        return multiLine;
    // At most one of the two is filled, so joining them gives that one without a stray comma.
    if (e.adr1.isEmpty() || e.adr2.isEmpty())
        return e.adr1 + e.adr2;
    return e.adr1 + QStringLiteral(", ") + e.adr2;
}

QString MakePlace(const AddressElements& e, PostCodePosition position)
{
    return PlaceLines(e, position).join(QStringLiteral(", "));
}

// The result is the length of the code, positive at the end of the part, negative at its start and
// 0 for none. The end is tried first, and two neighbouring pieces count as one code with their
// space: "London SW1A 1AA" gives 4 + 1 + 3 = 8, "12345 Paris" gives -5. A single word gives 0, so
// a part is not taken for a code as a whole.
int HasPostCode(QStringView part, const DataUpper& upper)
{
    if (!part.contains(u' '))
        return 0;
    const QStringList words = part.toString().split(u' ');
    const qsizetype n = words.size();
    auto piece = [&](qsizetype i) { return IsPostCodePiece(words[i], upper); };
    if (piece(n - 1)) {
        if (n >= 2 && piece(n - 2))
            return int(words[n - 2].size() + 1 + words[n - 1].size());
        return int(words[n - 1].size());
    }
    if (piece(0)) {
        if (n >= 2 && piece(1))
            return -int(words[0].size() + 1 + words[1].size());
        return -int(words[0].size());
    }
    return 0;
}

PlaceTransfer TransferPlace(const QString& place, const DataUpper& upper)
{
    QStringList parts = place.split(u',');
    for (QString& p : parts)
        p = p.trimmed();
    PlaceTransfer out;
    AddressElements& e = out.elements;
    const qsizetype n = parts.size();
    if (n <= 3) {
        // value() gives an empty string for a part that is not there.
        e.city = parts.value(0);
        e.state = parts.value(1);
        e.country = parts.value(2);
    } else {
        // The last two parts are state and country and all before them is the city: "Soho, London,
        // Greater London, England" gives the city "Soho, London".
        e.city = parts.mid(0, n - 2).join(QStringLiteral(", "));
        e.state = parts[n - 2];
        e.country = parts[n - 1];
    }
    struct Candidate {
        QString* part;
        PostCodePosition before;
    };
    // The state is searched first, then the city, then the country, and the first code found ends
    // the search. In "Austin, TX 78701, USA" the state gives 5, so the code is "78701", the state
    // becomes "TX" and the position is after the state.
    for (const Candidate c : {Candidate{&e.state, PostCodePosition::BeforeState},
                              Candidate{&e.city, PostCodePosition::BeforeCity},
                              Candidate{&e.country, PostCodePosition::BeforeCountry}}) {
        const int k = HasPostCode(*c.part, upper);
        if (k == 0)
            continue;
        // A negative length is cut from the left and keeps the "before" value; a positive one is
        // cut from the right and takes the "after" value, one higher.
        if (k < 0) {
            e.post = c.part->left(-k);
            *c.part = c.part->mid(-k).trimmed();
            out.position = c.before;
        } else {
            e.post = c.part->right(k);
            *c.part = c.part->left(c.part->size() - k).trimmed();
            out.position = PostCodePosition(int(c.before) + 1);
        }
        out.positionFound = true;
        break;
    }
    e.city = e.city.trimmed();
    e.state = e.state.trimmed();
    e.post = e.post.trimmed();
    e.country = e.country.trimmed();
    return out;
}

} // namespace rw
