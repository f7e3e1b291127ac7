// The report program's own folders (its settings and report caches, the image store, the
// custom files) in a temporary folder of one test: what another test of the same run left in
// the process's folders (the report cache of the same file, say) does not reach it.
#pragma once

#include "core/DataFolders.h"
#include "press/ReportSession.h"

#include <QDir>
#include <QTemporaryDir>

class OwnReportFolders {
public:
    explicit OwnReportFolders(rw::ReportSession& session)
    {
        rw::DataFolders folders = session.folders();
        const QString root = dir_.path();
        folders.RTPSAppDataFolder = root + QStringLiteral("/Application Data");
        folders.RTPSUserFolder = root;
        folders.ImageStoreFolder = root + QStringLiteral("/Image Store/");
        folders.CustomFilesFolder = root + QStringLiteral("/Custom Files/");
        folders.WebReportsFolder = root + QStringLiteral("/Web Reports/");
        for (const QString& folder : {folders.RTPSAppDataFolder, folders.ImageStoreFolder,
                                      folders.CustomFilesFolder, folders.WebReportsFolder})
            QDir().mkpath(folder);
        session.moveFolders(folders);
    }

private:
    QTemporaryDir dir_;
};
