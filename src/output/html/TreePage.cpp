#include "output/html/TreePage.h"

#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"

#include <algorithm>

namespace rw {

const TreeBoxText& TreeCell::texts() const
{
    static const TreeBoxText None;
    return Text ? *Text : None;
}

QString TreePageName(qint32 n)
{
    return QStringLiteral("tree%1.htm").arg(n);
}

std::vector<int> ChildBoxes(qint32 n)
{
    std::vector<int> boxes;
    if (n <= 0)
        return boxes;
    struct Box {
        int box;
        qint32 first;
        qint32 second; // 0 none
    };
    static constexpr Box FirstRow[] = {{15, 7, 0}, {16, 5, 14}, {17, 3, 12}, {18, 1, 10},
                                       {19, 2, 9}, {20, 4, 11}, {21, 6, 13}};
    static constexpr Box SecondRow[] = {{23, 14, 0}, {24, 12, 0}, {25, 10, 0}, {26, 9, 0},
                                        {27, 11, 0}, {28, 13, 0}, {29, 15, 0}};
    std::vector<std::pair<qint32, int>> held; // child, box
    qint32 c = 0;
    qint32 leftOver = 0;
    for (const Box& b : FirstRow) {
        if (n < b.first)
            continue;
        ++c;
        if (b.second > 0 && n >= b.second) {
            if (leftOver == 0)
                leftOver = c;
            ++c;
        }
        held.push_back({c, b.box});
    }
    if (n >= 8) {
        ++c;
        if (n <= 15)
            held.push_back({n <= 14 ? c : 15, 22});
    }
    if (n >= 9) {
        c = leftOver - 2;
        for (const Box& b : SecondRow) {
            if (n < b.first)
                continue;
            c += 2;
            held.push_back({c, b.box});
        }
    }
    std::sort(held.begin(), held.end());
    for (const auto& [child, box] : held)
        boxes.push_back(box);
    return boxes;
}

void TreeCellAttributes::append(QString& out, QStringView alignment, QStringView colour,
                                QStringView borders, int width)
{
    // The key: width (20 bits), alignment letter (7), colour number (4), up to four border
    // letters (7 each). A cell that does not fit one is made as it comes.
    quint64 key = quint64(width);
    bool fits = width >= 0 && width < (1 << 20) && alignment.size() <= 1 && borders.size() <= 4;
    if (fits && !alignment.isEmpty()) {
        fits = alignment[0].unicode() < 0x80;
        key |= quint64(alignment[0].unicode()) << 20;
    }
    if (fits && !colour.isEmpty()) {
        auto known = std::find(colours_.begin(), colours_.end(), colour);
        if (known == colours_.end() && colours_.size() < 15)
            known = colours_.insert(known, colour.toString());
        fits = known != colours_.end();
        key |= quint64(known - colours_.begin() + 1) << 27;
    }
    for (qsizetype k = 0; fits && k < borders.size(); ++k) {
        fits = borders[k].unicode() < 0x80;
        key |= quint64(borders[k].unicode()) << (31 + 7 * k);
    }
    if (!fits) {
        AppendHTMLCell(out, alignment, colour, borders, width);
        return;
    }
    auto made = made_.find(key);
    if (made == made_.end()) {
        QString attributes;
        AppendHTMLCell(attributes, alignment, colour, borders, width);
        made = made_.insert(key, attributes);
    }
    out += *made;
}

namespace {

class TreePageWriter {
public:
    TreePageWriter(HtmlSite& site, const TreeCells& cells, const TreePageStyle& style,
                   TreeCellAttributes& attributes)
        : site_(site), cells_(cells), style_(style), attributes_(attributes),
          font_(QStringLiteral("<font size=\"") +
                QString::number(style.fontSize > 2 ? 2 : style.fontSize) + QStringLiteral("\">")),
          fontGapTail_(QStringLiteral(">") + font_ + QStringLiteral("&nbsp;</font></td>"))
    {
        line_.reserve(256);
    }

    void write(qint32 n, const QString& title)
    {
        head(n, title);
        grandparents();
        parents();
        partners();
        const qint32 c = cells_[0].Filled;
        if (c > 8) {
            connectOver8();
            kidsOver8();
        } else if (c > 0 && c % 2 == 1) {
            if (c > 1)
                connectOdd();
            kids1Odd();
        } else if (c > 0) {
            connectEven();
            kids1Even();
        }
        foot();
    }

private:
    void w(const QString& text) { site_.HTMLWrite(text); }

    const QString& font() const { return font_; }
    bool filled(int k) const { return cells_[size_t(k)].Filled != 0; }
    QString left(int k) const { return cells_[size_t(k)].NotByBirth == 0 ? "L" : "l"; }
    QString right(int k) const { return cells_[size_t(k)].NotByBirth == 0 ? "R" : "r"; }

    // The line of a cell: "<td" and its attributes, built in place; the caller appends the
    // rest and writes it with put().
    QString& cellStart(QStringView alignment, QStringView colour, QStringView borders, int width)
    {
        line_.resize(0);
        line_ += QLatin1String("<td");
        attributes_.append(line_, alignment, colour, borders, width);
        return line_;
    }
    void put() { w(line_); }
    // A cell of the tree rows: "<td", its attributes, the tail.
    void cellLine(int width, QStringView borders, QStringView tail)
    {
        cellStart(u"c", u"", borders, width) += tail;
        put();
    }
    void blank(int width) { cellLine(width, {}, u"></td>"); }
    void spaced(int width) { cellLine(width, {}, u">&nbsp;</td>"); }
    void fontGap(int width = 2) { cellLine(width, {}, fontGapTail_); }

    QString sexColour(int k) const
    {
        const TreeCell& c = cells_[size_t(k)];
        if (!c.Filled)
            return QString();
        if (c.texts().Sex == u"M")
            return style_.maleColour;
        if (c.texts().Sex == u"F")
            return style_.femaleColour;
        return QString();
    }

    // The box of record k; extra goes between its attributes and ">".
    void personCell(int k, const QString& extra, int width = 100, bool consultFilled = true)
    {
        const TreeCell& c = cells_[size_t(k)];
        const bool box = !consultFilled || c.Filled != 0;
        QString& line = cellStart(u"c", box ? sexColour(k) : QString(), box ? u"A" : u"", width);
        line += extra;
        line += u'>';
        put();
        for (const int n : {1, 2, 3}) {
            line_.resize(0);
            if (n == 1)
                line_ += font();
            appendLine(c, n);
            line_ += QLatin1String("<br>");
            put();
        }
        if (const QString ref = entryRef(c); !ref.isEmpty())
            w(ref + QStringLiteral("</font></td>"));
        else if (style_.numberLinks)
            w(QStringLiteral("&nbsp;</font></td>"));
        else
            w(QStringLiteral("</font></td>"));
    }

    // Line n of a box: the names linked to the entry, the note's lines in italics.
    void appendLine(const TreeCell& c, int n)
    {
        const TreeBoxText& text = c.texts();
        const bool linked = n <= 2 && !text.NameHref.isEmpty();
        if (c.Note)
            line_ += QLatin1String("<i>");
        if (linked)
            AppendHtmlLinkOpening(line_, text.NameHref, style_.linkColour);
        line_ += text.Lines[size_t(n)];
        if (linked)
            AppendHtmlLinkClosing(line_);
        if (c.Note)
            line_ += QLatin1String("</i>");
    }

    // The bracketed entry number when the numbers are the links, and a child's "=" link to
    // the tree of its birth.
    QString entryRef(const TreeCell& c) const
    {
        QString ref;
        const TreeBoxText& text = c.texts();
        if (!text.NumberHref.isEmpty()) {
            ref += u'[';
            AppendHtmlLink(ref, text.NumberHref, QString::number(text.EntryNumber),
                           style_.linkColour);
            ref += u']';
        }
        if (c.ChildTree != 0)
            ref += treeLink(u"&nbsp;=", c.ChildTree) + u' ';
        return ref;
    }

    // The link to tree k after its lead; empty when k is 0.
    QString treeLink(QStringView lead, qint32 k) const
    {
        if (k == 0)
            return QString();
        QString link = lead.toString();
        AppendHtmlLink(link, TreePageName(k), QString::number(k), style_.linkColour);
        return link;
    }
    QString continuing(int k) const { return treeLink(u"&nbsp;...", cells_[size_t(k)].TreeLink); }
    QString marriage(int k, int m) const
    {
        return orSpace(treeLink(u"&nbsp;=", cells_[size_t(k)].Marriages[size_t(m)]));
    }

    // The link under (or above) a box, "&nbsp;" when there is none.
    void linkCell(int k, int width, const QString& extra)
    {
        const QString link = continuing(k);
        QString& line = cellStart(u"c", u"", u"", width);
        line += extra;
        line += u'>';
        line += font();
        if (link.isEmpty())
            line += QLatin1String("&nbsp;");
        else
            line += link;
        line += QLatin1String("</font></td>");
        put();
    }

    void openTable(const char* extra = "")
    {
        w(QStringLiteral("<table border=\"0\"%1 cellspacing=\"0\" cellpadding=\"0\">")
              .arg(QLatin1String(extra)));
    }

    void head(qint32 n, const QString& title)
    {
        site_.HTMLOpenFile(TreePageName(n));
        const HtmlSiteOptions::ButtonWords& words = site_.options().buttonWords;
        site_.HTMLGeneralHeader(words.familyTree + QStringLiteral(" %1").arg(n));
        if (style_.buttons) {
            w(QStringLiteral("<p align=\"left\"> <a href=\"index.html\">"));
            w(ButtonPicture("frontbut.gif", 101, words.frontPage) + QStringLiteral("</a>"));
            w(QStringLiteral("<a href=\"contents.htm\">"));
            w(ButtonPicture("contentsbut.gif", 100, words.contents) + QStringLiteral("</a>"));
            w(QStringLiteral("<a href=\"tree0.htm\">"));
            w(ButtonPicture("famtreebut.gif", 100, words.familyTrees) + QStringLiteral("</a></p>"));
        }
        w(QStringLiteral("<p align=\"center\"><font size=\"%1\"><u><b>").arg(style_.fontSize) +
          title + QStringLiteral("</b></u></font>&nbsp;</p>"));
        w(QStringLiteral("<p align=\"center\"></p>"));
        site_.HTMLParaOpen = false;
        site_.HTMLParaAlign = 0;
    }

    // The three cells between two couples of a row of table8.
    void betweenCouples()
    {
        spaced(51);
        cellLine(6, QString(), QStringLiteral(" colspan=\"2\">&nbsp;</td>"));
        spaced(51);
    }

    void grandparents()
    {
        w(QStringLiteral("<div align=\"center\">"));
        divOpen_ = true;
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        const QString fontSpacer =
            QStringLiteral(" rowspan=\"2\">") + font() + QStringLiteral("&nbsp;</font></td>");
        for (int i = 1; i <= 8; ++i) {
            if (i == 3 || i == 5 || i == 7)
                cellLine(6, QString(), QStringLiteral(" rowspan=\"2\"></td>"));
            else
                cellLine(2, QString(), fontSpacer);
            linkCell(i, 100, QString());
        }
        cellLine(2, QString(), fontSpacer);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("<tr>"));
        for (int i = 1; i <= 8; ++i)
            personCell(i, QString());
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
        openTable(" width=\"830\"");
        // The brackets from one grandparent of a couple to the other, and the stems down.
        w(QStringLiteral("<tr>"));
        blank(2);
        blank(51);
        for (int a = 1; a <= 7; a += 2) {
            cellLine(50, filled(a) ? QStringLiteral("BL") : QString(),
                     QStringLiteral(">&nbsp;</td>"));
            cellLine(50, filled(a + 1) ? QStringLiteral("BR") : QString(),
                     QStringLiteral(">&nbsp;</td>"));
            if (a < 7)
                betweenCouples();
        }
        spaced(51);
        blank(2);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("<tr>"));
        blank(2);
        spaced(51);
        for (int a = 1; a <= 7; a += 2) {
            cellLine(50, filled(a) || filled(a + 1) ? QStringLiteral("R") : QString(),
                     QStringLiteral(">&nbsp;</td>"));
            spaced(50);
            if (a < 7)
                betweenCouples();
        }
        spaced(51);
        blank(2);
        w(QStringLiteral("</tr>"));
    }

    void parents()
    {
        w(QStringLiteral("<tr>"));
        for (int i = 9; i <= 12; ++i) {
            if (i == 9) {
                fontGap();
                spaced(51);
            } else {
                betweenCouples();
            }
            personCell(i, QStringLiteral(" colspan=\"2\""));
        }
        spaced(51);
        fontGap();
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("<tr>"));
        blank(2);
        spaced(51);
        spaced(50);
        const QString span3 = QStringLiteral(" colspan=\"3\">&nbsp;</td>");
        cellLine(104, filled(9) ? QStringLiteral("LB") : QString(), span3);
        cellLine(104, filled(10) ? QStringLiteral("RB") : QString(), span3);
        spaced(50);
        betweenCouples();
        spaced(50);
        cellLine(104, filled(11) ? QStringLiteral("LB") : QString(), span3);
        cellLine(104, filled(12) ? QStringLiteral("RB") : QString(), span3);
        spaced(50);
        spaced(51);
        blank(2);
        w(QStringLiteral("</tr>"));
    }

    QString orSpace(const QString& text) const
    {
        return text.isEmpty() ? QStringLiteral("&nbsp;") : text;
    }

    void partners()
    {
        const QString span3 = QStringLiteral(" colspan=\"3\">&nbsp;</td>");
        w(QStringLiteral("<tr>"));
        blank(2);
        spaced(51);
        spaced(50);
        cellLine(104, QString(), span3);
        cellLine(104, filled(9) || filled(10) ? QStringLiteral("L") : QString(), span3);
        spaced(50);
        spaced(51);
        cellLine(2, QString(), QStringLiteral(" colspan=\"2\">&nbsp;</td>"));
        spaced(51);
        spaced(50);
        cellLine(104, QString(), span3);
        cellLine(104, filled(11) || filled(12) ? QStringLiteral("L") : QString(), span3);
        spaced(50);
        spaced(51);
        blank(2);
        w(QStringLiteral("</tr>"));

        w(QStringLiteral("<tr>"));
        blank(2);
        spaced(51);
        // Left of each partner the link up to the tree of the partner's parents; right of the
        // husband (and of the wife) the links to the trees of other marriages.
        cellLine(104, QString(),
                 QStringLiteral(" colspan=\"2\"><p align=\"right\">") + font() + continuing(13) +
                     QStringLiteral("&nbsp;</font></p></td>"));
        personCell(13, QStringLiteral(" colspan=\"4\""));
        cellLine(104, QString(),
                 QStringLiteral(" colspan=\"2\"><p align=\"left\">") + font() + marriage(13, 1) +
                     QStringLiteral("</font></p><p align=\"left\">") + font() + marriage(13, 2) +
                     QStringLiteral("</font></p></td>"));
        spaced(51);
        cellLine(6, QString(), QStringLiteral(" colspan=\"2\">&nbsp;</td>"));
        spaced(51);
        cellLine(104, QString(),
                 QStringLiteral(" colspan=\"2\"><p align=\"right\">") + font() + continuing(14) +
                     QStringLiteral("&nbsp;</font></p></td>"));
        personCell(14, QStringLiteral(" colspan=\"4\""));
        w(QStringLiteral("<td") + HTMLCell(u"l", u"", u"", 104) +
          QStringLiteral(" colspan=\"2\">") + font() + marriage(14, 1) + QStringLiteral("<br>") +
          marriage(14, 2) + QStringLiteral("</font></td>"));

        spaced(51);
        blank(2);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));

        // The couple's bracket.
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        spaced(2);
        spaced(51);
        spaced(50);
        spaced(104);
        cellLine(211, filled(13) ? QStringLiteral("LB") : QString(),
                 QStringLiteral(">&nbsp;</td>"));
        cellLine(209, filled(14) ? QStringLiteral("RB") : QString(),
                 QStringLiteral(">&nbsp;</td>"));
        spaced(104);
        spaced(50);
        spaced(51);
        spaced(2);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
        if (cells_[0].Filled > 0) {
            downlink();
            if (cells_[0].Filled == 1)
                downlink(); // a single child has no connector row: the stem reaches it
        }
    }

    void downlink()
    {
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        fontGap();
        spaced(413);
        cellLine(413, QStringLiteral("L"), QStringLiteral(">&nbsp;</td>"));
        fontGap();
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
    }

    // One cell of a connector row: its border code and the two pieces of the cell.
    void connectorCell(int width, const QString& borders)
    {
        cellLine(width, borders, QStringLiteral(">"));
        w(font() + QStringLiteral("&nbsp;</font></td>"));
    }

    QString hanging(int k, bool leftSide) const
    {
        return filled(k) ? (leftSide ? left(k) : right(k)) + QStringLiteral("T") : QString();
    }

    void connectOdd()
    {
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        w(QStringLiteral("<td align=\"center\" width=\"107\">&nbsp;</td>"));
        connectorCell(103, hanging(15, true));
        connectorCell(103, hanging(16, true));
        connectorCell(104, hanging(17, true));
        connectorCell(104, (filled(18) ? left(18) : QString()) +
                               (filled(19) ? right(19) : QString()) + QStringLiteral("T"));
        connectorCell(103, hanging(20, false));
        connectorCell(103, hanging(21, false));
        spaced(105);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
    }

    void connectEven()
    {
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        spaced(50);
        for (int k = 15; k <= 17; ++k)
            connectorCell(103, hanging(k, true));
        connectorCell(103, left(18) + right(19) + QStringLiteral("T"));
        for (int k = 20; k <= 22; ++k)
            connectorCell(103, hanging(k, false));
        w(QStringLiteral("<td align=\"center\" width=\"50\">&nbsp;</td>"));
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
    }

    void connectOver8()
    {
        openTable();
        w(QStringLiteral("<tr>"));
        blank(1);
        spaced(50);
        for (int i = 23; i <= 29; ++i) {
            const int j = i - 8;
            cellLine(49, left(j) + QStringLiteral("T"), QStringLiteral(">&nbsp;</td>"));
            cellLine(2, QStringLiteral("T"), QStringLiteral(" rowspan=\"3\">&nbsp;</td>"));
            cellLine(2, filled(i) ? left(i) + QStringLiteral("T") : QStringLiteral("T"),
                     QStringLiteral(" rowspan=\"3\">") + font() +
                         QStringLiteral("&nbsp;</font></td>"));
            cellLine(49, i == 29 ? right(22) + QStringLiteral("T") : QStringLiteral("T"),
                     QStringLiteral(">&nbsp;</td>"));
        }
        spaced(49);
        blank(1);
        w(QStringLiteral("</tr>"));
    }

    // One row of boxes and the row of their links below, in a table of their own: the odd
    // children (15 to 21, margins 50 and 50) and the second row of many (23 to 29, 49 and 51).
    void childRowsTable(int first, int last, int leading, int trailing)
    {
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        blank(1);
        spaced(leading);
        for (int k = first; k <= last; ++k) {
            personCell(k, QString());
            if (k < last) {
                blank(2);
                blank(2);
            }
        }
        spaced(trailing);
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("<tr>"));
        blank(1);
        blank(leading);
        for (int k = first; k <= last; ++k) {
            linkCell(k, 100, QString());
            if (k < last) {
                fontGap();
                fontGap();
            }
        }
        spaced(trailing);
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
    }

    void kids1Odd() { childRowsTable(15, 21, 50, 50); }

    void kids1Even()
    {
        openTable(" width=\"830\"");
        w(QStringLiteral("<tr>"));
        blank(1);
        for (int k = 15; k <= 22; ++k) {
            personCell(k, QString());
            if (k < 22) {
                if (k <= 16)
                    fontGap();
                else
                    w(QStringLiteral("<td align=\"center\" width=\"2\">") + font() +
                      QStringLiteral("&nbsp;</font></td>"));
                connectorCell(2, QString());
            }
        }
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
        w(QStringLiteral("<div align=\"center\">"));
        openTable(" width=\"830\" height=\"22\"");
        w(QStringLiteral("<tr>"));
        blank(1);
        const QString top = QStringLiteral(" valign=\"top\"");
        for (int k = 15; k <= 22; ++k) {
            linkCell(k, k == 15 ? 99 : k == 22 ? 102 : 100, top);
            if (k < 22) {
                cellLine(2, QString(),
                         top + QStringLiteral(">") + font() + QStringLiteral("&nbsp;</font></td>"));
                cellLine(2, QString(), top + QStringLiteral(">"));
                w(font() + QStringLiteral("&nbsp;</font></td>"));
            }
        }
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
        w(QStringLiteral("</div>"));
    }

    void kidsOver8()
    {
        w(QStringLiteral("<tr>"));
        w(QStringLiteral("<td align=\"center\" width=\"1\"></td>"));
        for (int k = 15; k <= 22; ++k)
            personCell(k, QStringLiteral(" colspan=\"2\""), 98, false);
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("<tr>"));
        blank(1);
        for (int k = 15; k <= 22; ++k)
            linkCell(k, 98, QStringLiteral(" colspan=\"2\""));
        blank(1);
        w(QStringLiteral("</tr>"));
        w(QStringLiteral("</table>"));
        childRowsTable(23, 29, 49, 51);
    }

    void foot()
    {
        if (divOpen_)
            w(QStringLiteral("</div>"));
        site_.HTMLGeneralFooter();
        site_.HTMLCloseFile();
    }

    HtmlSite& site_;
    const TreeCells& cells_;
    const TreePageStyle& style_;
    TreeCellAttributes& attributes_;
    const QString font_;        // the font tag of the boxes
    const QString fontGapTail_; // a gap cell's text in that font
    QString line_;              // the line being built
    bool divOpen_ = false;
};

} // namespace

void HTMLWriteTree(HtmlSite& site, qint32 n, const QString& title, const TreeCells& cells,
                   const TreePageStyle& style, TreeCellAttributes& attributes)
{
    TreePageWriter(site, cells, style, attributes).write(n, title);
}

} // namespace rw
