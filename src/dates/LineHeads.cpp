/*
 * Builds the head of a report notice from an owner kind and an index, choosing one of four layouts
 * by the kind. Ids, names and note texts come from NoticeOwners, and the leading words are looked
 * up through TextLookup while the head is put together. Nothing is kept between calls, and an
 * unknown kind falls through to an empty string.
 */
#include "dates/LineHeads.h"

#include "core/TextLookup.h"

namespace rw {

namespace {

constexpr QChar ListSeparator(7);
constexpr QChar NameMarker(16); // an in-band marker of report names, shown as a full stop
constexpr int NoteExcerptLength = 80;

QString IndividualHead(int index, const NoticeOwners& owners, const TextLookup& text,
                       bool markersAsStops)
{
    QString name = owners.individualName(index);
    if (markersAsStops)
        name.replace(NameMarker, QLatin1Char('.'));
    return text.GuiStr(QStringLiteral("Individual ")) + owners.individualId(index) +
           QStringLiteral(" (") + name + QLatin1Char(')');
}

QString NoteHead(int index, const NoticeOwners& owners, const TextLookup& text)
{
    QString head = text.GuiStr(QStringLiteral("Note"));
    const QString id = owners.noteId(index);
    // An id that holds the separator is left out whole, so the head then goes straight from the
    // word to the excerpt.
    if (!id.contains(ListSeparator))
        head += QLatin1Char(' ') + id;
    const QString note = owners.noteText(index);
    if (!note.isEmpty()) {
        // A text of 80 characters is shown whole; one of 81 keeps its first 80 and gains three
        // dots.
        const QString excerpt = note.size() <= NoteExcerptLength
                                    ? note
                                    : note.left(NoteExcerptLength) + QStringLiteral("...");
        head += QStringLiteral(" (\"") + excerpt + QStringLiteral("\")");
    }
    return head;
}

} // namespace

QString ExceptHead(const QString& ownerKind, int ownerIndex, const NoticeOwners& owners,
                   const TextLookup& text)
{
    if (ownerKind == QLatin1String("I"))
        return IndividualHead(ownerIndex, owners, text, true);
    if (ownerKind == QLatin1String("A")) {
        // Looked up one after the other, in the order they are shown.
        QString head = text.GuiStr(QStringLiteral("Adoption")) + QLatin1Char(' ');
        head += text.GuiStr(QStringLiteral("of")) + QLatin1Char(' ');
        return head + IndividualHead(ownerIndex, owners, text, false);
    }
    if (ownerKind == QLatin1String("F"))
        return text.GuiStr(QStringLiteral("Family ")) + owners.familyId(ownerIndex) +
               QStringLiteral(" (Family data)");
    if (ownerKind == QLatin1String("N"))
        return NoteHead(ownerIndex, owners, text);
    return {};
}

} // namespace rw
