// RTF written by real programs, against golden mark-up texts: LibreOffice Writer's (made by
// scripts/make-rtf-fixtures.sh) and the form the note editor's rich-text box writes (7-bit, CR LF
// between source lines). Each tests/fixtures/rtf/NAME.rtf has its mark-up in NAME.markup, shown
// as Visible() shows it; on a mismatch the mark-up made is left in actual-NAME.markup.
#include "RtfTestSupport.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rw {
namespace {

const QString FixtureDir = rw::test::FixturePath("/rtf/");

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectGolden(const std::string& actual, const QString& name)
{
    const QByteArray expected = ReadFile(FixtureDir + name);
    if (expected.toStdString() != actual) {
        QFile out(QStringLiteral("actual-") + name);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.c_str());
    }
    EXPECT_EQ(actual, expected.toStdString()) << name.toStdString();
}

TEST(RtfFixtures, EachConvertsToItsGoldenMarkup)
{
    const QStringList names = QDir(FixtureDir).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_GE(names.size(), 7);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString rtf = QString::fromLatin1(ReadFile(FixtureDir + name));
        ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
        test::RtfRun run;
        const QString base = name.chopped(4);
        ExpectGolden(test::Visible(run.convert(rtf)) + '\n', base + QStringLiteral(".markup"));
        EXPECT_EQ(run.errors(), 0u);
    }
}

} // namespace
} // namespace rw
