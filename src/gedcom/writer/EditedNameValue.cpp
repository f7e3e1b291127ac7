// The NAME value after an edit of its parts: the value keeps its own form (the order of its
// words, particles, commas and blanks, a title it does or does not carry) and only the text of a
// part that changed is replaced where the value holds it.
#include "gedcom/writer/WriteRecords.h"

#include "store/Records.h"

namespace rw {

namespace {

// The three stretches of a NAME value: before the first slash, between the slashes, after the
// second one.
struct NameRegions {
    QString given, surname, suffix;
    int slashes = 0; // 0, 1 or 2
};

NameRegions SplitName(const QString& value)
{
    NameRegions r;
    const qsizetype first = value.indexOf(u'/');
    if (first < 0) {
        r.given = value;
        return r;
    }
    r.given = value.left(first);
    const qsizetype second = value.indexOf(u'/', first + 1);
    if (second < 0) {
        r.surname = value.mid(first + 1);
        r.slashes = 1;
        return r;
    }
    r.surname = value.mid(first + 1, second - first - 1);
    r.suffix = value.mid(second + 1);
    r.slashes = 2;
    return r;
}

QString JoinName(const NameRegions& r)
{
    QString value = r.given;
    if (r.slashes >= 1)
        value += u'/' + r.surname;
    if (r.slashes >= 2)
        value += u'/' + r.suffix;
    return value;
}

bool WordBoundary(const QString& text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    const QChar c = text[at];
    return c.isSpace() || c == u',' || c == u'"' || c == u'(' || c == u')';
}

// The first place where word stands in text as whole words, or -1.
qsizetype FindWords(const QString& text, const QString& word)
{
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (WordBoundary(text, at - 1) && WordBoundary(text, at + word.size()))
            return at;
    }
    return -1;
}

// Replaces `before` by `after` where the stretch holds it; false when it does not. An emptied
// part takes one blank beside it along.
bool ReplaceWords(QString& text, const QString& before, const QString& after)
{
    const qsizetype at = FindWords(text, before);
    if (at < 0)
        return false;
    qsizetype from = at;
    qsizetype length = before.size();
    if (after.isEmpty()) {
        if (from + length < text.size() && text[from + length] == u' ')
            ++length;
        else if (from > 0 && text[from - 1] == u' ')
            --from, ++length;
    }
    text.replace(from, length, after);
    return true;
}

// The blanks around the words of a stretch, kept when its words are written anew.
QString KeepSpacing(const QString& stretch, const QString& words)
{
    qsizetype lead = 0;
    while (lead < stretch.size() && stretch[lead].isSpace())
        ++lead;
    qsizetype trail = 0;
    while (trail < stretch.size() - lead && stretch[stretch.size() - 1 - trail].isSpace())
        ++trail;
    if (words.isEmpty())
        return stretch.left(lead);
    return stretch.left(lead) + words + stretch.right(trail);
}

QString Joined(std::initializer_list<const Text*> parts)
{
    QString words;
    for (const Text* part : parts) {
        if (part->isEmpty())
            continue;
        if (!words.isEmpty())
            words += u' ';
        words += part->view();
    }
    return words;
}

// One part that changed, in its stretch: replaced where the stretch holds it, added where the
// part was empty. False when the stretch holds words of the part that the value cannot show.
bool EditPart(QString& stretch, const Text& before, const Text& after, bool addAtFront)
{
    if (before == after)
        return true;
    if (before.isEmpty()) {
        if (after.isEmpty())
            return true;
        QString words = after.toString();
        const QString trimmed = stretch.trimmed();
        if (trimmed.isEmpty()) {
            stretch = KeepSpacing(stretch, words);
            return true;
        }
        const qsizetype at = addAtFront ? stretch.indexOf(trimmed) : stretch.lastIndexOf(trimmed);
        if (addAtFront)
            stretch.insert(at, words + u' ');
        else
            stretch.insert(at + trimmed.size(), u' ' + words);
        return true;
    }
    return ReplaceWords(stretch, before.toString(), after.toString());
}

} // namespace

QString EditedNameValue(const NameRecord& before, const NameRecord& after)
{
    const bool sameParts =
        before.Rare->Prefix == after.Rare->Prefix && before.Given == after.Given &&
        before.Rare->Nickname == after.Rare->Nickname &&
        before.Rare->SurnamePrefix == after.Rare->SurnamePrefix &&
        before.Surname == after.Surname && before.Rare->Suffix == after.Rare->Suffix;
    if (sameParts)
        return before.Rare->NameValue.toString();
    const QString value = NameLineValue(before);
    if (value == MakeNameRec(before))
        return MakeNameRec(after); // the value was never more than its parts
    NameRegions r = SplitName(value);
    const bool givenBlank = r.given.trimmed().isEmpty();
    if (r.slashes == 0 && (before.Surname != after.Surname ||
                           before.Rare->SurnamePrefix != after.Rare->SurnamePrefix)) {
        // A value without a surname gets one the way the parts are written.
        r.given = r.given.trimmed();
        r.given = r.given.isEmpty() ? QString() : r.given + u' ';
        r.slashes = 2;
    }
    if (r.slashes < 2 && before.Rare->Suffix != after.Rare->Suffix)
        r.slashes = 2;

    // A title the value does not carry stays out of it: the NPFX line holds it.
    const bool carriesTitle =
        !before.Rare->Prefix.isEmpty() && FindWords(r.given, before.Rare->Prefix.toString()) >= 0;
    if (carriesTitle)
        ReplaceWords(r.given, before.Rare->Prefix.toString(), after.Rare->Prefix.toString());
    if (!EditPart(r.given, before.Given, after.Given, false)) {
        const Text none;
        r.given = KeepSpacing(r.given,
                              Joined({carriesTitle ? &after.Rare->Prefix : &none, &after.Given}));
    }
    if (givenBlank && r.slashes > 0 && !r.given.trimmed().isEmpty() && !r.given.endsWith(u' '))
        r.given += u' ';
    if (before.Rare->Nickname != after.Rare->Nickname && !before.Rare->Nickname.isEmpty())
        ReplaceWords(r.given, before.Rare->Nickname.toString(), after.Rare->Nickname.toString());
    const bool surnameKept =
        EditPart(r.surname, before.Rare->SurnamePrefix, after.Rare->SurnamePrefix, true) &&
        EditPart(r.surname, before.Surname, after.Surname, false);
    if (!surnameKept)
        r.surname = KeepSpacing(r.surname, Joined({&after.Rare->SurnamePrefix, &after.Surname}));
    if (!EditPart(r.suffix, before.Rare->Suffix, after.Rare->Suffix, false))
        r.suffix = KeepSpacing(r.suffix, after.Rare->Suffix.toString());
    if (r.slashes == 2 && r.surname.isEmpty() && r.suffix.isEmpty() && after.Surname.isEmpty() &&
        after.Rare->SurnamePrefix.isEmpty() && after.Rare->Suffix.isEmpty() &&
        value.indexOf(u'/') < 0)
        r.slashes = 0;
    return JoinName(r);
}

} // namespace rw
