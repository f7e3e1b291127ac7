/*
 * Turns a report's family trees into text, in two independent forms, and extracts the passage that
 * explains them. For the numbered list, each partner becomes a shown text and a separate sort key,
 * rows are gathered per tree, sorted on request and tidied last. For the plain text file, one tree
 * becomes a fixed pattern of lines. The explanation passage is read in two passes: lines are first
 * gathered into elements, then directives decide which elements become paragraphs.
 */
#include "report/charts/FamilyTreesSection.h"

#include "core/RunContext.h"
#include "core/Strings.h"
#include "report/charts/FamilyTrees.h"
#include "report/charts/TreeNames.h"
#include "report/language/Euphony.h"
#include "report/language/PhraseTags.h"
#include "report/language/TitleArticles.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

#include <algorithm>

namespace rw {

namespace {

const QString Unknown = QStringLiteral(" Unknown");

// Reduces a suppressed person to 0, the same value as an absent one, so callers need a single
// test. The check for p > 0 comes first and keeps 0 from being looked up as a person.
qint32 Shown(const SentenceContext& context, qint32 p)
{
    return p > 0 && context.model().ReportIndis[p].Suppressed == 0 ? p : 0;
}

// A partner's part of a list entry: "SURNAME, Given" and the suffix. sortKey gets the same
// with the sort's stand-in for given names that were not recorded.
struct PartnerPart {
    QString shown;
    QString sortKey;
};

// Needs a person number that Shown let through, as the record is read without a further check.
PartnerPart PartOf(const SentenceContext& context, qint32 p, bool fixSuffix)
{
    const ReportIndi& x = context.model().ReportIndis[p];
    QString given, surname, key;
    if (context.membership().ReportAsLivingPer(p)) {
        given = context.phrase(Phrase::LIVING_PERSON_FIRST);
        surname = context.phrase(Phrase::LIVING_PERSON_LAST);
    } else {
        given = x.GivenNames.toString();
        surname = TreeCheckUnkLast(context, p);
    }
    // The key is taken before given is replaced below, so the wording shown for an unknown name
    // never reaches the sort. An unknown man is sorted under " Mr." whatever UnknownGivenNames
    // returns for him.
    key = given;
    if (given == Unknown) {
        const QString sex = x.Sex.toString();
        key = sex == u"M"   ? QStringLiteral(" Mr.")
              : sex == u"F" ? QStringLiteral(" Ms.")
                            : QStringLiteral(" Mr./Ms.");
        given = UnknownGivenNames(context, p);
    }
    const QString suffix =
        fixSuffix ? FixCommaSpace(x.NameSuffix.toString()) : x.NameSuffix.toString();
    const QString upper = context.phrases().DataUCase(surname) + QStringLiteral(", ");
    return {upper + given + suffix, upper + key + suffix};
}

// Removes the punctuation that empty name parts leave behind. Without a surname ", John" becomes
// "John"; without given names "SMITH, " is trimmed to "SMITH," and then loses its comma. With
// "and" as andWord, "SMITH, John and , Ann" becomes "SMITH, John and Ann".
QString CleanEntry(QString text, const QString& andWord)
{
    text = text.trimmed();
    if (text.startsWith(QStringLiteral(", ")))
        text.remove(0, 2);
    if (text.endsWith(QStringLiteral(" ,")))
        text.chop(2);
    if (text.endsWith(u','))
        text.chop(1);
    return text.replace(u' ' + andWord + QStringLiteral(" ,"), u' ' + andWord);
}

} // namespace

// Every entry carries its tree number, so sorting does not lose the tree it stands for. In the
// sorted list a couple, a single partner and a tree without partners give 2 + 1 + 1 = 4 entries;
// unsorted they give 3.
std::vector<TreeListEntry> TreeListEntries(SentenceContext& context, const ReportTreeSet& trees,
                                           bool sorted)
{
    const QString andWord = context.phrase(Phrase::GENERAL_AND);
    const QString joined = u' ' + andWord + u' ';
    struct Row {
        TreeListEntry entry;
        QString key;
        bool partnerless = false;
    };
    std::vector<Row> rows;
    for (qint32 i = 1; i <= trees.ReportTreeCount(); ++i) {
        // Both partners are judged after suppression, so a couple with one suppressed partner is
        // listed as a single person.
        const qint32 h = Shown(context, trees.tree(i).Husband);
        const qint32 w = Shown(context, trees.tree(i).Wife);
        if (h == 0 && w == 0) {
            // Sorted after every surname by its flag, shown in the report's language.
            const QString text = NoRecordedParents(context, trees, i);
            rows.push_back({{text, i}, text, true});
            continue;
        }
        const PartnerPart hp = h ? PartOf(context, h, !sorted) : PartnerPart{};
        const PartnerPart wp = w ? PartOf(context, w, !sorted && h != 0) : PartnerPart{};
        if (!sorted) {
            const QString text = h && w ? hp.shown + joined + wp.shown : h ? hp.shown : wp.shown;
            rows.push_back({{CleanEntry(text, QString()), i}, QString(), false});
            continue;
        }
        if (h && w) {
            rows.push_back({{hp.shown + joined + wp.shown, i}, hp.sortKey + joined + wp.sortKey});
            rows.push_back({{wp.shown + joined + hp.shown, i}, wp.sortKey + joined + hp.sortKey});
        } else {
            const PartnerPart& one = h ? hp : wp;
            rows.push_back({{one.shown, i}, one.sortKey});
        }
    }
    if (sorted) {
        const TextOrder order;
        // When just one row is partnerless, the other comes first. The stable sort leaves rows
        // with equal keys in tree order.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            if (a.partnerless != b.partnerless)
                return b.partnerless;
            return order.StrCmpLogical(a.key, b.key) < 0;
        });
    }
    std::vector<TreeListEntry> out;
    out.reserve(rows.size());
    for (Row& r : rows) {
        if (sorted && !r.partnerless)
            r.entry.text = CleanEntry(r.entry.text, andWord);
        out.push_back(std::move(r.entry));
    }
    return out;
}

// The layout is fixed: heading and underline, seven lines for each partner's side, one line per
// child and an empty line. A tree with three children gives 2 + 14 + 3 + 1 = 20 lines.
QStringList TreeTextLines(SentenceContext& context, const ReportTreeSet& trees, qint32 i)
{
    const FamTreeRecord& t = trees.tree(i);
    // A name stands alone on its line: the full stop it ends with is its own.
    const auto name = [&](qint32 p) {
        return p > 0 ? CheckDateNamePlacePeriods(WithoutTitleMarks(FullName(context, false, p)))
                     : QString();
    };
    QString heading = QString::number(i) + QStringLiteral(". ");
    if (t.Husband && t.Wife)
        heading += JoinedWithAnd(context.phrases(), name(t.Husband), name(t.Wife));
    else
        heading += t.Husband ? name(t.Husband) : name(t.Wife);
    QStringList lines{heading, QString(heading.size(), u'-')};
    const QString g = QStringLiteral("G: "), p = QStringLiteral("    P: ");
    // An absent person still gets a line with its bare prefix, so positions never shift. With
    // parent 3 and grand 5 the order is grandparents 5 and 6, parent 3, grandparents 7 and 8,
    // parent 4, then the wife.
    const auto side = [&](int parent, int grand, const QString& partnerPrefix, qint32 partner) {
        lines << g + name(t.Grandparents[size_t(grand)])
              << g + name(t.Grandparents[size_t(grand + 1)]) << p + name(t.Parents[size_t(parent)])
              << g + name(t.Grandparents[size_t(grand + 2)])
              << g + name(t.Grandparents[size_t(grand + 3)])
              << p + name(t.Parents[size_t(parent + 1)]) << partnerPrefix + name(partner);
    };
    side(1, 1, QStringLiteral("        H: "), t.Husband);
    side(3, 5, QStringLiteral("        W: "), t.Wife);
    for (const qint32 c : trees.children(i))
        lines << QStringLiteral("            C: ") + name(c);
    lines << QString();
    return lines;
}

QStringList TreeExplanationParagraphs(const QStringList& lines)
{
    // The lines become elements: a directive or a "#" line stands alone, a line beginning
    // "+<" joins the element before, every other line is appended to the current one.
    QStringList elements(11);
    // A directive first steps to a new element and then leaves j on the next one. Starting from 1,
    // two directives in a row land in 2 and 4; the empty 1 and 3 are passed over later.
    qsizetype j = 1;
    // Must follow every increase of j, since elements[j] is written without a further check. At j
    // = 11 the initial 11 elements grow to 21.
    const auto grow = [&] {
        if (j >= elements.size())
            elements.resize(j + 10);
    };
    for (QString line : lines) {
        bool continuation = false;
        if (line.startsWith(QStringLiteral("+<"))) {
            // Just the plus sign goes; the "<" stays in the text. After a directive in element 2,
            // j is 3, so the line is appended to 2 and j returns to 3.
            line.remove(0, 1);
            j = std::max<qsizetype>(j - 1, 0);
            continuation = true;
        }
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        const bool own = line.startsWith(u'{') || line.startsWith(u'#');
        if (own) {
            ++j;
            grow();
        }
        elements[j] += line;
        if (continuation || own) {
            ++j;
            grow();
        }
    }
    QStringList paragraphs;
    // Nothing is collected until the passage opens. atStart drops "#" marks before the first text
    // and stays false from then on, so each later "#" in shown text adds an empty line.
    bool skipping = true, inBlock = false, atStart = true;
    QString collected;
    const auto flush = [&] {
        while (collected.endsWith(u' '))
            collected.chop(1);
        if (!collected.isEmpty())
            paragraphs << collected;
        collected.clear();
    };
    for (qsizetype k = 1; k <= j && k < elements.size(); ++k) {
        const QString& e = elements[k];
        if (e.isEmpty())
            continue;
        if (e.startsWith(QStringLiteral("{ENDIF}"))) {
            skipping = true;
            // Clearing inBlock keeps an {ELSE} that belongs to another passage from switching the
            // output on.
            inBlock = false;
        } else if (e == u"#" && !skipping) {
            if (!atStart) {
                flush();
                paragraphs << QString(); // the empty line after a paragraph
            }
        } else if (e.startsWith(QStringLiteral("{IF}FAMILYTREES")) && e.size() == 15) {
            skipping = false;
            inBlock = true;
        } else if (e == u"{ELSE}" && inBlock) {
            skipping = !skipping;
        } else if (!skipping && !e.startsWith(u'#')) {
            // An underscore in the file stands for a blank in the paragraph.
            collected += QString(e).replace(u'_', u' ');
            atStart = false;
        }
    }
    // Text after the last "#" has no mark to end it and would be lost without this call.
    flush();
    return paragraphs;
}

} // namespace rw
