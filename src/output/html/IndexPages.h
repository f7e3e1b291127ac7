// IndexPages: the HTML form of the Index of Individuals, "individuals.htm": the A to Z buttons
// of the letters its entries begin with, then one table of number, tree and name columns. The
// first entry of each letter carries the anchor "Letter" and the letter that its button jumps
// to. The caller gives the texts as HTML (the data in them escaped) and the links resolved.
#pragma once

#include <QString>

#include <array>

namespace rw {

class HtmlSite;

// The letter buttons, "a.gif" to "z.gif", of the letters used (0 for A); nothing when none is.
void HTMLInsertButtonsAZ(HtmlSite& site, const std::array<bool, 26>& used);

struct IndividualsIndexRow {
    QString number;     // the report number
    QString numberHref; // the link to the narrative entry; empty: the number stays plain
    QString tree;       // the family tree that shows the person; empty: none
    QString treeHref;   // the link to the tree's page; empty: the number stays plain
    QString nameHtml;   // the name and what follows it, as HTML
    QString letter;     // the entry's letter, for the first entry under it; empty: none
};

class IndividualsIndexPage {
public:
    // The table on the page open in site, with its heading row (texts, not HTML); treeColumn:
    // the report has family trees.
    IndividualsIndexPage(HtmlSite& site, bool treeColumn, const QString& refTitle,
                         const QString& treeTitle, const QString& nameTitle);
    ~IndividualsIndexPage();
    IndividualsIndexPage(const IndividualsIndexPage&) = delete;
    IndividualsIndexPage& operator=(const IndividualsIndexPage&) = delete;

    void row(const IndividualsIndexRow& entry);

private:
    // The text escaped, a link when href is not empty.
    void appendLink(QString& line, const QString& href, const QString& text) const;

    HtmlSite& site_;
    bool treeColumn_;
};

} // namespace rw
