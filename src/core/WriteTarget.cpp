#include "core/WriteTarget.h"

#include "core/TextLookup.h"
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

namespace {

bool SameInput(const QFileInfo& target, const QString& input)
{
    const QFileInfo read(input);
    if (!read.exists())
        return false;
    const QString canonical = target.canonicalFilePath();
    return (!canonical.isEmpty() && canonical == read.canonicalFilePath()) ||
           SameFile(target.filePath(), input);
}

} // namespace

QString WriteTargetProblem(const QString& target, std::initializer_list<ReadFile> inputs,
                           const TextLookup* text)
{
    return WriteTargetProblem(target, std::span<const ReadFile>(inputs.begin(), inputs.size()),
                              text);
}

QString WriteTargetProblem(const QString& target, std::span<const ReadFile> inputs,
                           const TextLookup* text)
{
    const TextLookup english;
    const TextLookup& words = text ? *text : english;
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo info(target);
    if (info.isDir())
        return words.GuiStr(QStringLiteral("Cannot write %1: it is a folder")).arg(shown);
    if (!info.exists())
        return {};
    for (const ReadFile& input : inputs)
        if (!input.path.isEmpty() && SameInput(info, input.path))
            return words.GuiStr(QStringLiteral("Cannot write %1: it is the %2 being read"))
                .arg(shown, words.GuiStr(QString::fromLatin1(input.role)));
    return {};
}

} // namespace rw
