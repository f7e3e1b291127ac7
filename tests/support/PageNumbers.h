// The page numbers of a printed report, read back from its PDF with pdftotext: the last line of
// each page, and whether they run as a book's do.
#pragma once

#include "support/CliReports.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace rw::test {

// The last line of each page, as pdftotext lays it out: where the page number stands.
inline QStringList PageFeet(const QString& pdf, const QString& footnote = {},
                            int* footnotes = nullptr)
{
    const Ran ran =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList pages = QString::fromUtf8(ran.out).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    QStringList feet;
    for (const QString& page : pages) {
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        QString last;
        for (const QString& line : lines) {
            if (!footnote.isEmpty() && line.simplified() == footnote) {
                if (footnotes)
                    ++*footnotes;
                continue;
            }
            if (!line.trimmed().isEmpty())
                last = line.simplified();
        }
        feet << last;
    }
    return feet;
}

// The numbers a book's pages carry: none on the front page, i, ii, iii... on the contents
// pages when there are two or more, then "Page 1", "Page 2"... on every page of the body, or
// within sections "Page 3-2" (section 3, its second page). What is wrong, or empty.
inline QString WrongPageNumbers(const QStringList& feet, bool withinSections = false)
{
    static const QRegularExpression roman(QStringLiteral("^- ?([ivxlc]+) ?-$"));
    static const QRegularExpression page(QStringLiteral("^Page (\\d+)(?:-(\\d+))?$"));
    if (feet.isEmpty())
        return QStringLiteral("no pages");
    if (page.match(feet[0]).hasMatch() || roman.match(feet[0]).hasMatch())
        return QStringLiteral("the front page carries a number: ") + feet[0];
    qsizetype i = 1;
    QStringList romans;
    for (; i < feet.size() && roman.match(feet[i]).hasMatch(); ++i)
        romans << roman.match(feet[i]).captured(1);
    const QStringList expected{QStringLiteral("i"),   QStringLiteral("ii"),  QStringLiteral("iii"),
                               QStringLiteral("iv"),  QStringLiteral("v"),   QStringLiteral("vi"),
                               QStringLiteral("vii"), QStringLiteral("viii")};
    if (romans != expected.mid(0, romans.size()))
        return QStringLiteral("the contents pages read ") + romans.join(u' ');
    if (i < feet.size() && !page.match(feet[i]).hasMatch())
        ++i; // a contents of one page carries no number
    qint32 number = 0, section = 0;
    for (qint32 first = i; i < feet.size(); ++i) {
        const QRegularExpressionMatch m = page.match(feet[i]);
        if (!m.hasMatch())
            return QStringLiteral("page %1 carries no number: \"%2\"").arg(i + 1).arg(feet[i]);
        if (!withinSections) {
            if (m.captured(1).toInt() != i - first + 1 || !m.captured(2).isEmpty())
                return QStringLiteral("page %1 reads \"%2\"").arg(i + 1).arg(feet[i]);
            continue;
        }
        const qint32 s = m.captured(1).toInt(), n = m.captured(2).toInt();
        if (!(s == section && n == number + 1) && !(s > section && n == 1))
            return QStringLiteral("page %1 reads \"%2\" after %3-%4")
                .arg(i + 1)
                .arg(feet[i])
                .arg(section)
                .arg(number);
        section = s;
        number = n;
    }
    return {};
}

} // namespace rw::test
