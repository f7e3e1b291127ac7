// A file holding every standard GEDCOM 5.5.1 record and substructure line, and the private lines
// other programs write most, imported with the default options, saved as a project and exported
// again by rwcli: every line comes back, under the same record and the same structure, with the
// same value. The comparison reads both files with a small GEDCOM reader of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include "support/TestPaths.h"

namespace {

QString RunCli(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(rw::test::CliProgramPath(), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    return output;
}

// The events, whose line the export writes with "Y" when it has no value.
const std::set<QString> EventTags = {
    "ADOP", "ANUL", "BAPL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA",
    "CONF", "CONL", "CREM", "DEAT", "DIV",  "DIVF", "EMIG", "ENDL", "ENGA", "FCOM", "GRAD", "IMMI",
    "MARB", "MARC", "MARL", "MARR", "MARS", "NATU", "ORDN", "PROB", "RETI", "SLGC", "SLGS", "WILL"};

// The header lines that an export writes anew: its own program, date, file name and version.
bool WrittenByTheExport(const QString& path)
{
    static const QRegularExpression own(
        QStringLiteral("^HEAD/(SOUR|DEST|DATE|FILE|GEDC/VERS|CHAR)(/|$)"));
    return own.match(path).hasMatch();
}

// A GEDCOM text as the multiset of its lines, each named by its record, the tags above it and
// its own tag, with its value (CONT and CONC joined into it, "@@" read as "@"). A media object
// may be written in place or as a record: the lines below an object are named by their tag alone
// (the primary mark _PRIM by the export's _PREF), and a link to an object record is left out.
std::multiset<QString> Lines(const QString& text, bool original)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+)\\s+(@[^@]+@\\s+)?(\\S+)(?: (.*))?$"));
    struct Open {
        QString tag;
        QString value;
    };
    std::vector<Open> open;
    std::vector<std::pair<QString, QString>> lines; // name, value
    std::vector<size_t> lineOfLevel;
    QString record;
    for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QRegularExpressionMatch m = pattern.match(raw);
        if (!m.hasMatch())
            continue;
        const int level = m.captured(1).toInt();
        const QString tag = m.captured(3);
        QString value = m.captured(4).replace(QStringLiteral("@@"), QStringLiteral("@"));
        if ((tag == u"CONT" || tag == u"CONC") && level >= 1 &&
            size_t(level) <= lineOfLevel.size()) {
            lines[lineOfLevel[size_t(level) - 1]].second +=
                (tag == u"CONT" ? QStringLiteral("\n") : QString()) + value;
            continue;
        }
        if (level == 0)
            record = m.captured(2).trimmed();
        open.resize(size_t(level));
        lineOfLevel.resize(size_t(level));
        open.push_back({tag, value});
        QStringList path;
        for (const Open& o : open)
            path << o.tag;
        // Below a media object, written in place or as a record: by the tag alone.
        const bool inObject = std::any_of(open.begin(), open.end() - 1,
                                          [](const Open& o) { return o.tag == u"OBJE"; });
        QString name = inObject ? QStringLiteral("OBJE*/") + (tag == u"_PRIM" ? u"_PREF"_qs : tag)
                                : record + u' ' + path.join(u'/');
        if (EventTags.count(tag) && (value.isEmpty() || value == u"Y"))
            value.clear();
        lineOfLevel.push_back(lines.size());
        const bool objectLink = tag == u"OBJE" && level > 0 && value.startsWith(u'@');
        const bool objectRecord = tag == u"OBJE" && level == 0;
        if ((original && objectLink) || objectRecord)
            name.clear(); // not compared
        lines.emplace_back(name, value);
    }
    std::multiset<QString> named;
    for (const auto& [name, value] : lines)
        if (!name.isEmpty() && !WrittenByTheExport(name.section(u' ', 1)))
            named.insert(name + QStringLiteral(" = ") + value);
    return named;
}

QString ReadUtf8(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

TEST(ImportKeepsEveryLine, EveryStandardAndCommonPrivateLineComesBackFromTheProject)
{
    QTemporaryDir dir;
    const QString original = rw::test::FixturePath("/gedcom/every-551-line.ged");
    const QString project = dir.filePath(QStringLiteral("every.rtwv"));
    const QString exported = dir.filePath(QStringLiteral("every.ged"));
    const QString said = RunCli({QStringLiteral("import"), original, project});
    EXPECT_TRUE(said.contains(QStringLiteral("Lines with unrecognised tags kept:")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("dropped"))) << said.toStdString();
    RunCli({QStringLiteral("export"), project, exported});

    const std::multiset<QString> before = Lines(ReadUtf8(original), true);
    const std::multiset<QString> after = Lines(ReadUtf8(exported), false);
    std::multiset<QString> lost;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                        std::inserter(lost, lost.end()));
    for (const QString& line : lost)
        ADD_FAILURE() << "lost: " << line.toStdString();
}

} // namespace
