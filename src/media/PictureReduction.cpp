/*
 * Sizes, names, announces and writes a smaller JPEG made from an existing picture. The target
 * number runs through all of it: it becomes part of the file name, appears in the question and
 * sets the factor for the resize. Only WriteReducedCopy changes anything, leaving the reduced
 * picture as the workspace's working picture. A superseded copy is reported by name but not
 * deleted here.
 */
#include "media/PictureReduction.h"

#include "core/TextLookup.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace rw {

int ReductionTarget(double megaPix)
{
    // Any size above 5 megapixels gives at least 4. Sizes below about 0.7 round to 0, and a target
    // of 0 makes a factor that ResizeStdPic refuses.
    if (megaPix > 20)
        return 10;
    return int(std::nearbyint(0.7 * megaPix));
}

namespace {

// "Mill_12MPix" is a copy of "Mill": the text after the last "_" is a whole number then
// "MPix" (in this letter case).
bool IsReducedCopyStem(const QString& stem, QString& original)
{
    if (!stem.endsWith(QLatin1String("MPix")))
        return false;
    const qsizetype underscore = stem.lastIndexOf(u'_');
    // An underscore at position 0 is refused as well, because the original's stem would be empty:
    // "_12MPix" counts as an ordinary name.
    if (underscore <= 0 || underscore >= stem.size() - 4)
        return false;
    // The 5 takes off the underscore and "MPix". For "Mill_12MPix" the size is 11 and the
    // underscore is at 4, so this takes 2 characters from position 5: "12".
    const QStringView number = QStringView(stem).mid(underscore + 1, stem.size() - underscore - 5);
    if (number.isEmpty())
        return false;
    // isDigit also accepts digits of other scripts, so the range is held to ASCII.
    for (QChar c : number)
        if (!(c.isDigit() && c.unicode() < 0x80))
            return false;
    original = stem.left(underscore);
    return true;
}

} // namespace

ReducedCopyName ReducedCopyPath(const QString& oldPath, int target)
{
    // QFileInfo splits folder and name at "/", so backslashes are turned first. The superseded
    // path keeps the caller's spelling.
    const QString path = QString(oldPath).replace(u'\\', u'/');
    const QFileInfo old(path);
    const QString folder = old.path() + u'/';
    QString stem = old.fileName();
    // Only the last extension goes, and a leading dot is part of the stem: "a.b.png" gives "a.b",
    // ".png" stays whole.
    if (const qsizetype dot = stem.lastIndexOf(u'.'); dot > 0)
        stem.truncate(dot);
    ReducedCopyName name;
    QString original;
    if (IsReducedCopyStem(stem, original)) {
        stem = original;
        name.superseded = oldPath;
    }
    const QString base = folder + stem + u'_' + QString::number(target) + QStringLiteral("MPix");
    name.path = base + QStringLiteral(".jpg");
    // Existing files are stepped over: Mill_8MPix.jpg, then Mill_8MPix1.jpg, Mill_8MPix2.jpg. The
    // name is free only at the moment of this check.
    for (int i = 1; QFileInfo::exists(name.path); ++i)
        name.path = base + QString::number(i) + QStringLiteral(".jpg");
    return name;
}

PictureReduction WriteReducedCopy(PictureWorkspace& workspace, const QString& oldPath, int target,
                                  const QString& newPath)
{
    PictureReduction out;
    // A result of 2 means the placeholder was loaded, which must not be written out as the copy.
    if (workspace.ReuseStdPicFromFile(oldPath) != 1) {
        out.error = workspace.lastError();
        return out;
    }
    // The side factor starts from the pixels in memory, which may already be reduced. A file of
    // 8192 x 5120 held at 4096 x 2560 is 10 megapixels here, so a target of 10 gives a side of 1.
    const double pixels = double(workspace.PicPixWidth()) * workspace.PicPixHeight();
    const float side = float(std::sqrt(float(target / (pixels / 1048576))));
    // Must be taken before the resize, which changes PicPixWidth but not PicFileWidth. In the same
    // example it is 0.5, and so is the final factor.
    const double toFile = double(workspace.PicPixWidth()) / workspace.PicFileWidth();
    if (!workspace.ResizeStdPic(side)) {
        out.error = QStringLiteral("The picture cannot be resized.");
        return out;
    }
    const JpegWritten written = workspace.StdPicToFile(newPath);
    if (!written) {
        out.error = written.error;
        return out;
    }
    out.written = true;
    out.factor = side * toFile;
    return out;
}

QString ReductionQuestion(const ReducedCopyName& copy, const QString& oldPath, int target,
                          const TextLookup& text)
{
    const auto quoted = [](const QString& path) {
        return u'"' + QFileInfo(path).fileName() + u'"';
    };
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    QString question =
        text.GuiStr(QStringLiteral("This action will create <newfile> with a size of <size> "
                                   "megapixels.")) +
        crlf2 + text.GuiStr(QStringLiteral("All project references to <oldfile> will be updated."));
    // The number goes in before the file names, so a name that happens to contain "<size>" is left
    // as it is.
    question.replace(QLatin1String("<size>"), QString::number(target));
    question.replace(QLatin1String("<newfile>"), quoted(copy.path));
    question.replace(QLatin1String("<oldfile>"), quoted(oldPath));
    if (!copy.superseded.isEmpty())
        question += crlf2 + quoted(copy.superseded) + u' ' +
                    text.GuiStr(QStringLiteral("will be deleted."));
    return question + crlf2 + text.GuiStr(QStringLiteral("Proceed?"));
}

} // namespace rw
