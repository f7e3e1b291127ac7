// Every shipped interface language as a language switch words a window: its texts from the
// language's string file, then the captions of its layout file, which the test lays over the
// window it builds with them (LanguageSupport::ApplyToForm).
#pragma once

#include "i18n/GuiStrings.h"
#include "support/TestPaths.h"
#include "ui/base/LanguageSwitch.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

template <typename Look> void ForEachInterfaceLanguage(Look look)
{
    const QDir languages(rw::test::SourceDataPath("/Languages/Interface"));
    const QStringList files = languages.entryList({QStringLiteral("*.str")});
    ASSERT_GT(files.size(), 10);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        rw::GuiStrings strings;
        strings.LoadGUIStringFile(languages.filePath(file));
        const QString layoutFile =
            languages.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".gui"));
        ASSERT_TRUE(QFileInfo::exists(layoutFile));
        rw::LanguageSupport layout;
        layout.Start(layoutFile, QString(), &strings);
        look(strings, layout);
    }
}
