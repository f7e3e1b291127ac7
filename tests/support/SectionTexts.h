// A report from a small family that reaches every standard section, each section given an
// introductory text of its own, and the check that each text stands under its section's
// heading in what a reader gets from the report (the text file, pdftotext of a PDF, a page of
// the site, the words of a Word document). The indirect relations' text is repeated under each
// of their branches and names the branch's root.
#pragma once

#include "platform/TextFile.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace rw::test {

// The options that bring every section of the family into the report.
inline void EverySectionOfTheFamily(ReportOptions& o)
{
    for (qint16* on : {&o.IncludeIntroduction,
                       &o.IncludeNotes,
                       &o.IncludeSources,
                       &o.IncludeIndirect,
                       &o.IncludeAssociated,
                       &o.IncludeUnconnected,
                       &o.IncludeParentsAncestries,
                       &o.IncludeDescendants,
                       &o.IncludeTreeCharts,
                       &o.IncludeMediaSection,
                       &o.IncludeNameDerivations,
                       &o.IncludeOccupationIndex,
                       &o.IncludePlaceIndex,
                       &o.PlaceDescriptions,
                       &o.PlaceMaps,
                       &o.IncludeDateIndex,
                       &o.IncludeAnniversaryIndex,
                       &o.IncludeDeathCauses,
                       &o.IncludeRelationPaths,
                       &o.IncludeIndividualsIndex})
        *on = 1;
    o.ShortSectionNoteInNarrative = -1; // a radio button, chosen
}

inline QString SectionTextMarker(qint16 code)
{
    return QStringLiteral("Opening words of section %1.").arg(code);
}

// Writes into folder the family's file (its picture beside it), the descriptor files of its
// places and names (folder is the run's folder of custom files and of custom sections) and
// the section list at sectionFile, each standard row naming its text; the family's file, or
// empty when something could not be written.
inline QString WriteSectionTextsFamily(const QString& folder, const QString& sectionFile)
{
    const auto write = [&](const QString& name, const QStringList& lines) {
        QFile f(QDir(folder).filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(lines.join(u'\n').toUtf8()) >= 0;
    };
    const auto picture = [](const QString& path) {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image.save(path);
    };
    const QString farm = QDir(folder).filePath(QStringLiteral("farm.png"));
    if (!picture(farm) || !QDir(folder).mkpath(QStringLiteral("maps")) ||
        !picture(QDir(folder).filePath(QStringLiteral("maps/london, middlesex, england.jpg"))) ||
        !write(QStringLiteral("places.txt"),
               {QStringLiteral("AUTOMAP:maps"), QStringLiteral("[England, Middlesex, London]"),
                QStringLiteral("The capital.")}) ||
        !write(QStringLiteral("lastnames.txt"),
               {QStringLiteral("[Smith]"), QStringLiteral("A smith.")}))
        return QString();
    QStringList gedcom = ReadTextFileLines(FixturePath("/report/section_texts.ged"), false).lines;
    gedcom.replaceInStrings(QStringLiteral("FILE PICTURE"), QStringLiteral("FILE ") + farm);
    if (gedcom.isEmpty() || !write(QStringLiteral("family.ged"), gedcom))
        return QString();
    SectionList list;
    CheckAppendComplete(list);
    for (SectionEntry& row : list.rows) {
        if (!row.isStandard() || row.DEFAULT == FrontPageSection ||
            row.DEFAULT == IntroductionSection)
            continue;
        const QString name = QStringLiteral("section%1.txt").arg(row.DEFAULT);
        QStringList text{SectionTextMarker(row.DEFAULT)};
        if (row.DEFAULT == IndirectRelationsCode) {
            text << QStringLiteral("Kin of <SECTION_SUBJECT>.");
            row.RepeatIntro = true;
        }
        if (!write(name, text))
            return QString();
        row.FILE = name;
    }
    if (!SaveAppendixConfig(sectionFile, list))
        return QString();
    return QDir(folder).filePath(QStringLiteral("family.ged"));
}

// The headings of the family's sections as the report prints them.
inline const std::pair<qint16, const char*> SectionTextHeadings[] = {
    {200, "CONTENTS"},
    {400, "PATERNAL ANCESTRY"},
    {450, "MATERNAL ANCESTRY"},
    {500, "DESCENDANTS"},
    {600, "DIRECT RELATIONS"},
    {700, "INDIRECTLY RELATED"},
    {750, "ASSOCIATED INDIVIDUALS"},
    {800, "UNCONNECTED INDIVIDUALS"},
    {900, "FAMILY TREES"},
    {1000, "MEDIA"},
    {1100, "NOTES"},
    {1200, "SOURCES"},
    {1300, "NAME DERIVATIONS"},
    {1400, "INDEX OF OCCUPATIONS"},
    {1500, "INDEX OF PLACES"},
    {1600, "MAPS"},
    {1700, "INDEX OF DATES"},
    {1800, "INDEX OF ANNIVERSARIES"},
    {1900, "CAUSES OF DEATH"},
    {2000, "RELATIONSHIP PATHS"},
    {2100, "INDEX OF INDIVIDUALS"},
};

// Each section's text in shown stands close under its own heading, no other section's heading
// between; found counts the texts of each section.
inline void ExpectTextsUnderTheirHeadings(const QString& shown, QMap<qint16, int>& found)
{
    for (const auto& [code, heading] : SectionTextHeadings) {
        const QString marker = SectionTextMarker(code);
        for (qsizetype at = shown.indexOf(marker); at >= 0; at = shown.indexOf(marker, at + 1)) {
            ++found[code];
            qint16 nearest = 0;
            qsizetype nearestAt = -1;
            for (const auto& [other, otherHeading] : SectionTextHeadings) {
                const qsizetype h = shown.lastIndexOf(QLatin1String(otherHeading), at);
                if (h > nearestAt) {
                    nearestAt = h;
                    nearest = other;
                }
            }
            EXPECT_EQ(nearest, code) << marker.toStdString();
            EXPECT_LT(at - nearestAt, 600) << shown.mid(nearestAt, at - nearestAt).toStdString();
        }
    }
}

// Every section's text was found, the indirect relations' under both their branches with the
// root of each, the unconnected individuals' under the first heading of each kind (the single
// persons', then the couple's), the contents' once.
inline void ExpectEverySectionsText(const QMap<qint16, int>& found, const QString& shown)
{
    for (const auto& [code, heading] : SectionTextHeadings)
        EXPECT_GE(found.value(code), 1) << code << " " << heading;
    EXPECT_EQ(found.value(IndirectRelationsCode), 2);
    EXPECT_TRUE(shown.contains(QStringLiteral("Kin of Mary Jones.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Kin of Jane Taylor.")));
    EXPECT_EQ(found.value(UnconnectedIndividualsCode), 2);
    EXPECT_EQ(found.value(ContentsSection), 1);
}

} // namespace rw::test
