// The list of the items that cite a source or a note, printed at the end of its entry in the
// Sources or Notes section: persons and families first, then notes, sources, pictures of the
// media, photographs and documents pages, and places of rest, each group in the order of first
// citation, an item cited again marked "(twice)" or "(3 times)".
#pragma once

#include "report/layout/PageLayout.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rw {

class CitationPage;
struct CitationContext;
class CitingItemsAhead;

// list: the referrer keys of the source or note (CitationMark::referrers); kind: 'S' for a
// source's list, 'N' for a note's, whose own kind is not listed. The finished list ends with a
// full stop; empty when nothing is listed or the run is cancelled.
QString DescribeRefered(CitationContext& context, const QString& list, QChar kind);

// How an entry's citing items are printed, where the page layout lays paragraphs out in lines
// ahead (PageLayout::laysLinesAhead): in face, with indents, formed on a helper while the
// entries before it are written.
struct CitingParagraph {
    PageLayout& layout;
    ParagraphIndents indents;
    ParagraphFace face = ParagraphFace::Upright;
};

// How the entries' citing items, printed after label at indent (CitationPage::citingItems), are
// formed ahead where the page's layout lays paragraphs out ahead; none elsewhere. Settles the
// layout's forms for the section (PageLayout::formsAhead).
std::optional<CitingParagraph> CitingParagraphAfter(CitationPage& page, float indent,
                                                    const QString& label);

// The entries of the Notes (kind 'N') or Sources ('S') section, rows in order: lists(context,
// row) makes an entry's own lists, write(row, lists, citing items, formed) lays it out. The
// citing items are made ahead on helper threads, each over a copy of the writer's sentence
// context, and meanwhile lists() gets a read-only context (CitationContext::readOnly); an entry
// whose lists would change the run stops the helpers, and the entries from it on are made here
// in turn. The citing items made ahead (CitingItemsAhead) are taken where they hold; the rest
// are made here. With paragraph, the helpers form the items' paragraphs too (formed; null
// where an entry's items were made here, and write forms them as it writes). False when the
// run is cancelled.
bool WriteSectionEntries(
    CitationContext& context, const std::vector<qint32>& rows, QChar kind,
    const std::function<QString(CitationContext& context, qint32 row)>& lists,
    const std::function<void(qint32 row, const QString& lists, const QString& citing,
                             const FormedParagraph* formed)>& write,
    CitingItemsAhead* ahead = nullptr, const CitingParagraph* paragraph = nullptr);

// The citing items of the Notes (kind 'N') or Sources ('S') section's entries, made on a thread
// of its own from the end of the numbering pass, when every referrer is known, while the report
// writes the sections before them. The thread works over copies of the sentence context and of
// the run's marks as they stood when it began; the section takes what it made only where its
// own context and marks still read as those (the same name and sentence switches, no name link
// pause pending, the same numbers and referrers), and makes the rest itself.
class CitingItemsAhead {
public:
    // Begins the items of the numbered rows of context's marks of kind. Where no thread
    // starts, nothing is made ahead.
    CitingItemsAhead(const CitationContext& context, QChar kind);
    ~CitingItemsAhead(); // stops the thread and waits for it
    CitingItemsAhead(const CitingItemsAhead&) = delete;
    CitingItemsAhead& operator=(const CitingItemsAhead&) = delete;

    // Waits for the items (a cancelled run stops the thread) and gives those made for rows, by
    // their place in rows; none where the section must make them itself: rows are not those
    // the thread began with, or context no longer reads as its copies.
    std::vector<std::optional<QString>> take(const CitationContext& context,
                                             const std::vector<qint32>& rows);

private:
    struct Beside;
    std::unique_ptr<Beside> beside_;
};

} // namespace rw
