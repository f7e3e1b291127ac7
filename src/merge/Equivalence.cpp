/*
 * Decides whether an incoming pointer, row or line and a project one mean the same record. An
 * identifier loses its at signs, FindRecord turns it into a row of its slot, and the incoming
 * row's ProjectRow in the match tables is compared with the project row. Line comparison splits
 * both lines and hands their pointers to that identifier check. In alias mode the equivalence
 * answers bypass the match tables and compare identifiers or rows as they stand.
 */
#include "merge/Equivalence.h"

#include <QHash>

#include "merge/SlotRecords.h"

#include <algorithm>
#include <optional>

namespace rw {

std::optional<MergeKind> PointerTagKind(QStringView tag)
{
    if (tag == u"FAMS" || tag == u"FAMC")
        return MergeKind::Fam;
    if (tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL" || tag == u"ASSO" || tag == u"ALIA")
        return MergeKind::Indi;
    if (tag == u"NOTE")
        return MergeKind::Note;
    if (tag == u"SOUR")
        return MergeKind::Source;
    if (tag == u"REPO")
        return MergeKind::Repo;
    if (tag == u"SUBM" || tag == u"ANCI" || tag == u"DESI")
        return MergeKind::Subm;
    return std::nullopt;
}

bool IsPointerValue(QStringView value)
{
    // More than two characters are needed, so "@@" is no pointer. The inner check turns away "@I1@
    // @I2@", which also begins and ends with an at sign.
    return value.size() > 2 && value.front() == u'@' && value.back() == u'@' &&
           !value.mid(1, value.size() - 2).contains(u'@');
}

LineTokens SplitLine(QStringView line)
{
    // The parts are views into the caller's text, which must outlive them. "1 HUSB @I12@" gives
    // tag HUSB and value @I12@; "0 @I12@ INDI" gives tag @I12@ and value INDI. With more words
    // after the tag, value holds the first and rest holds them all.
    LineTokens t;
    const qsizetype first = line.indexOf(u' ');
    if (first < 0) {
        t.level = line;
        return t;
    }
    t.level = line.left(first);
    const QStringView after = line.mid(first + 1);
    const qsizetype second = after.indexOf(u' ');
    if (second < 0) {
        t.tag = after;
        return t;
    }
    t.tag = after.left(second);
    t.rest = after.mid(second + 1);
    const qsizetype third = t.rest.indexOf(u' ');
    t.value = third < 0 ? t.rest : t.rest.left(third);
    return t;
}

namespace {

// The result views either id or buffer, so it holds only until buffer is next changed.
QStringView WithoutAts(QStringView id, QString& buffer)
{
    if (!id.contains(u'@'))
        return id;
    buffer = id.toString();
    buffer.remove(u'@');
    return buffer;
}

} // namespace

bool MergeEquivalence::EquivRef(MergeKind kind, QStringView incomingId, QStringView projectId) const
{
    if (aliasMode_)
        return incomingId == projectId;
    QString a, b;
    const Row m = FindRecord(incoming_, kind, WithoutAts(incomingId, a));
    const Row p = FindRecord(project_, kind, WithoutAts(projectId, b));
    return EquivRecord(kind, m, p);
}

Row MergeEquivalence::MatchedProjectRecord(MergeKind kind, QStringView incomingId) const
{
    QString scratch;
    const Row m = FindRecord(incoming_, kind, WithoutAts(incomingId, scratch));
    if (m <= 0 || m > data_.tables.count(kind))
        return 0;
    // A ProjectRow below 0 is reported as 0, the same as no match.
    return std::max<Row>(data_.tables.row(kind, m).ProjectRow, 0);
}

Row MergeEquivalence::ProjectRecord(MergeKind kind, QStringView projectId) const
{
    QString scratch;
    return FindRecord(project_, kind, WithoutAts(projectId, scratch));
}

std::vector<qint32>
MergeEquivalence::FirstEquivalents(MergeKind kind, const std::vector<QStringView>& incomingIds,
                                   const std::vector<QStringView>& projectIds) const
{
    std::vector<qint32> out(incomingIds.size(), -1);
    QString scratch;
    if (aliasMode_) {
        QHash<QStringView, qint32> first;
        for (size_t j = projectIds.size(); j-- > 0;)
            first.insert(projectIds[j], qint32(j));
        for (size_t k = 0; k < incomingIds.size(); ++k)
            out[k] = first.value(incomingIds[k], -1);
        return out;
    }
    QHash<Row, qint32> first; // by project row
    // Walking backwards lets insert overwrite later places with earlier ones: for project rows 7,
    // 9, 7 the hash ends with 7 at place 0. Identifiers without a row are left out.
    for (size_t j = projectIds.size(); j-- > 0;)
        if (const Row p = FindRecord(project_, kind, WithoutAts(projectIds[j], scratch)); p > 0)
            first.insert(p, qint32(j));
    for (size_t k = 0; k < incomingIds.size(); ++k) {
        const Row m = FindRecord(incoming_, kind, WithoutAts(incomingIds[k], scratch));
        if (m > 0 && m <= data_.tables.count(kind))
            if (const Row p = data_.tables.row(kind, m).ProjectRow; p > 0)
                out[k] = first.value(p, -1);
    }
    return out;
}

bool MergeEquivalence::EquivRecord(MergeKind kind, Row m, Row p) const
{
    if (aliasMode_)
        return m == p;
    // Requiring p above 0 keeps an incoming row whose ProjectRow is 0 from equalling a project
    // identifier that has no row.
    return m > 0 && p > 0 && m <= data_.tables.count(kind) &&
           data_.tables.row(kind, m).ProjectRow == p;
}

bool MergeEquivalence::EquivMergeRecord(QStringView a, QStringView b) const
{
    if (a.isEmpty() && b.isEmpty())
        return true;
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (!a.contains(u'@') || a.contains(u"@@"))
        return a == b;
    const LineTokens x = SplitLine(a);
    const LineTokens y = SplitLine(b);
    if (x.level != y.level)
        return false;
    // On a record line the identifier stands second and the kind third, so x.tag and y.tag carry
    // the pointers here.
    if (x.level == u"0") {
        static const std::pair<const char16_t*, MergeKind> records[] = {
            {u"FAM", MergeKind::Fam},     {u"INDI", MergeKind::Indi}, {u"NOTE", MergeKind::Note},
            {u"SOUR", MergeKind::Source}, {u"REPO", MergeKind::Repo}, {u"SUBM", MergeKind::Subm}};
        for (const auto& [tag, kind] : records)
            if (x.value == QStringView(tag))
                return EquivRef(kind, x.tag, y.tag);
        return true;
    }
    if (x.tag != y.tag)
        return false;
    const std::optional<MergeKind> kind = PointerTagKind(x.tag);
    if (kind && IsPointerValue(x.rest))
        return EquivRef(*kind, x.rest, y.rest);
    if (IsPointerValue(x.rest) && IsPointerValue(y.rest)) {
        // With the prefix "#", "@#M5@" is compared as "@M5@": the removal starts at index 1 to
        // keep the leading at sign.
        const QString prefix = QLatin1Char('@') + data_.MergeIdPrefix;
        QString incoming = x.rest.toString();
        if (!aliasMode_ && incoming.startsWith(prefix))
            incoming.remove(1, data_.MergeIdPrefix.size());
        return incoming == y.rest;
    }
    return a == b;
}

} // namespace rw
