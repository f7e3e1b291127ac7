/*
 * Holds the fixed list of export choices and completes a given file name with the .ged ending.
 */
#include "gedcom/writer/GedcomExport.h"

namespace rw {

std::span<const ExportMenuEntry> ExportMenuEntries()
{
    // Static storage keeps the returned span valid after the call; rows with a null label and -1
    // name no target.
    static constexpr ExportMenuEntry Entries[] = {
        {"GEDCOM 5.5", TargetGedcom55},
        {"GEDCOM 5.5 (Minimal)", TargetGedcom55Minimal},
        {"GEDCOM 5.5 (Embedded Objects)", TargetGedcom55Embedded},
        {nullptr, -1},
        {"GEDCOM 5.5.1", TargetGedcom551},
        {nullptr, -1},
        {"Disgen", TargetDisgen},
        {"Genbox", TargetGenbox},
        {"Family Historian", TargetFamilyHistorian},
        {"Family Tree (by GSP)", TargetFamilyTreeGsp},
        {"Brannoch", TargetBrannoch},
        {"Family Tree Maker", TargetFamilyTreeMaker},
        {"Legacy", TargetLegacy},
        {"PAF", TargetPaf},
        {"Roots Magic", TargetRootsMagic},
        {"The Master Genealogist", TargetMasterGenealogist},
        {nullptr, -1},
        {"Rootweave", TargetRootweave},
    };
    return Entries;
}

QString ExportFileName(QString answer)
{
    // Done before the empty test, so an answer of null characters alone also returns an empty
    // string.
    answer.remove(QChar(u'\0'));
    if (answer.isEmpty())
        return {};
    // Case is ignored: TREE.GED stays, while tree.txt becomes tree.txt.ged.
    if (!answer.endsWith(QStringLiteral(".ged"), Qt::CaseInsensitive))
        answer += QStringLiteral(".ged");
    return answer;
}

} // namespace rw
