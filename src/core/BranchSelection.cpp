#include "core/BranchSelection.h"

#include "core/FieldSeparators.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

namespace {

const std::array<QString, 3> Keys = {QStringLiteral("INDIRECT"), QStringLiteral("ASSOCIATED"),
                                     QStringLiteral("UNCONNECTED")};

// A record identifier as it may stand in a file name.
QString fileNameSafe(const QString& id)
{
    QString safe;
    for (const char byte : id.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        safe += plain ? QString(QLatin1Char(char(c)))
                      : QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return safe;
}

// The base name of the data file: the name after the last separator, cut before its last ".".
QString dataFileBaseName(const QString& dataFile)
{
    const QString name = FileFromPath(dataFile);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        throw ProgramError(InvalidArgumentError,
                           QStringLiteral("The data file name %1 has no extension").arg(name));
    return name.left(dot);
}

// The latches of a group, as the first and last latch numbers (last < first when it has none).
std::pair<int, int> groupRange(const BranchLatches& latches, BranchGroup group)
{
    const int count = static_cast<int>(latches.latches.size());
    if (latches.lastIndirectLatch < 1 || latches.lastAssociatedLatch < latches.lastIndirectLatch ||
        latches.lastAssociatedLatch > count)
        throw ProgramError(SubscriptOutOfRangeError, QStringLiteral("Inconsistent latch groups"));
    switch (group) {
    case BranchGroup::Indirect:
        return {2, latches.lastIndirectLatch};
    case BranchGroup::Associated:
        return {latches.lastIndirectLatch + 1, latches.lastAssociatedLatch};
    case BranchGroup::Unconnected:
        break;
    }
    return {latches.lastAssociatedLatch + 1, count};
}

} // namespace

QString BranchSelectionPath(const QString& folder, const QString& dataFile, Program program,
                            const QString& subjectId)
{
    const QString marker =
        program == Program::Rootweave ? QStringLiteral("_B_") : QStringLiteral("_R_");
    const QString name =
        dataFileBaseName(dataFile) + marker + fileNameSafe(subjectId) + QStringLiteral(".secsel");
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(base + u'/' + name);
    if (QFileInfo(path).absolutePath() != base)
        throw ProgramError(
            InvalidArgumentError,
            QStringLiteral("The branch selection file %1 would lie outside %2").arg(name, base));
    return path;
}

void BranchSelections::LoadBranchSelects(const QString& path, const BranchLatches& latches,
                                         const CodePage& ansi)
{
    lists_ = {};
    states_ = {0, 0, 0};
    if (!FileExists(path))
        return;
    TextFileReader reader(ansi);
    if (!reader.open(path))
        throw ProgramError(PermissionDeniedError,
                           QStringLiteral("Cannot read %1: %2").arg(path, reader.errorString()));
    QString line;
    while (reader.readLine(line)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0 || colon == line.size() - 1)
            continue; // no key, or an empty list
        const auto key = std::find(Keys.begin(), Keys.end(), line.left(colon));
        if (key != Keys.end())
            lists_[key - Keys.begin()] = line.mid(colon + 1);
    }
    reader.close();
    CheckSelHits(latches);
}

void BranchSelections::SaveBranchSelects(const QString& path, const BranchLatches& latches,
                                         const CodePage& ansi, TextEncoding encoding)
{
    QString text;
    for (size_t i = 0; i < Keys.size(); ++i)
        text += Keys[i] + u':' + lists_[i] + QStringLiteral("\r\n");
    const WriteResult written = WriteTextFile(path, text, encoding, ansi);
    if (!written)
        throw ProgramError(written.status == WriteResult::DiskFull ? DiskFullError
                                                                   : PermissionDeniedError,
                           written.message);
    CheckSelHits(latches);
}

void BranchSelections::CheckSelHits(const BranchLatches& latches)
{
    for (const BranchGroup group :
         {BranchGroup::Indirect, BranchGroup::Associated, BranchGroup::Unconnected}) {
        const QString& list = lists_[index(group)];
        if (list.isEmpty()) {
            states_[index(group)] = 0;
            continue;
        }
        const auto [first, last] = groupRange(latches, group);
        int counted = 0;
        int hits = 0;
        for (int latch = first; latch <= last; ++latch) {
            ++counted;
            const BranchLatches::Latch& person = latches.latches[latch - 1];
            if (!person.withheld && list.contains(ListSep + person.personId + ListSep))
                ++hits;
        }
        states_[index(group)] = hits == counted ? 2 : 1;
    }
}

} // namespace rw
