// A text compared with its golden file line by line; RW_UPDATE_GOLDEN=1 rewrites the file
// first (read it before committing).
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace rw {

inline void ExpectGoldenFile(const QString& actual, const QString& path)
{
    if (qEnvironmentVariableIsSet("RW_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList e = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList a = actual.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
        EXPECT_EQ((i < a.size() ? a[i] : QString()).toStdString(),
                  (i < e.size() ? e[i] : QString()).toStdString())
            << path.toStdString() << " line " << i + 1;
}

} // namespace rw
