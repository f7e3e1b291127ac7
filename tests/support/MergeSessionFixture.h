// A small merge for the tests of the merge windows and the merge session: a project of a few
// records read into slot 0 and an incoming file that matches some of them exactly, some
// roughly and brings some new, started through a MergeSession whose files go to a temporary
// folder. Rows of every state are there after start(): matched at 100, possibly matched,
// unmatched, in every kind.
#pragma once

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/MergeSession.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace rw::testing {

inline constexpr char MergeProjectGedcom[] = R"(0 HEAD
1 CHAR UTF-8
1 GEDC
2 VERS 5.5.1
1 SUBM @U1@
0 @U1@ SUBM
1 NAME Ada Keeper
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 12 MAR 1850
2 PLAC Leeds, Yorkshire, England
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 1852
1 FAMS @F1@
0 @I3@ INDI
1 NAME Thomas /Smith/
1 SEX M
1 BIRT
2 DATE 1875
1 FAMC @F1@
0 @I4@ INDI
1 NAME Edith /Clarke/
1 SEX F
1 BIRT
2 DATE 1801
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 MARR
2 DATE 1873
0 @N1@ NOTE The Smiths kept the mill at Leeds for three generations.
0 @R1@ REPO
1 NAME West Yorkshire Archive Service
0 @S1@ SOUR
1 TITL Leeds Parish Registers
1 REPO @R1@
0 TRLR
)";

inline constexpr char MergeIncomingGedcom[] = R"(0 HEAD
1 CHAR UTF-8
1 GEDC
2 VERS 5.5.1
1 SUBM @U7@
0 @U7@ SUBM
1 NAME Ada Keeper
0 @P1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 12 MAR 1850
2 PLAC Leeds, Yorkshire, England
1 FAMS @G1@
0 @P2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 1853
1 FAMS @G1@
0 @P3@ INDI
1 NAME Tom /Smith/
1 SEX M
1 BIRT
2 DATE 1876
1 FAMC @G1@
0 @P4@ INDI
1 NAME William /Brown/
1 SEX M
1 BIRT
2 DATE 1910
0 @G1@ FAM
1 HUSB @P1@
1 WIFE @P2@
1 CHIL @P3@
1 MARR
2 DATE 1873
0 @N7@ NOTE The Smiths kept the mill at Leeds for three generations.
0 @N8@ NOTE William emigrated to Canada in 1931.
0 @R7@ REPO
1 NAME West Yorkshire Archive Service
0 @S7@ SOUR
1 TITL Leeds Parish Registers
1 REPO @R7@
0 @S8@ SOUR
1 TITL Ontario Census 1931
0 TRLR
)";

struct MergeSessionFixture {
    RunContext context;
    RecordStore store{context};
    ProjectState project;
    QTemporaryDir dir;
    MergeSession session{context, store, project};

    MergeSessionFixture()
    {
        project.ProjectFile = dir.filePath(QStringLiteral("family.rtwv"));
        project.ProjectBaseName = QStringLiteral("family");
        project.ProjectFolder = dir.path() + u'/';
        project.ProjectEncoding = 2;
    }

    QString write(const QString& name, const char* text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    }
    // Reads a GEDCOM text as the project (slot 0).
    bool readProject(const char* text = MergeProjectGedcom)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        const bool read = reader.ReadGEDCOMFile(write(QStringLiteral("project.ged"), text));
        store.setActiveSlot(0);
        return read;
    }
    // The project and a new merge of the incoming text, matched and saved.
    MergeOutcome start(const char* incoming = MergeIncomingGedcom, MergeOptions options = {})
    {
        if (!readProject())
            return MergeOutcome::failure(QStringLiteral("the project was not read"));
        return startIncoming(incoming, options);
    }
    MergeOutcome startIncoming(const char* incoming, MergeOptions options = {})
    {
        MergeJob job;
        ProjectProgress progress;
        return session.startNew(write(QStringLiteral("incoming.ged"), incoming), options, job,
                                progress);
    }
};

} // namespace rw::testing
