/*
 * Finds, reads and writes a small settings file of key and value lines. Reading starts from a
 * ScrivletSettings holding the defaults, takes the lines in order and stops at the first number it
 * cannot accept, describing it in the optional SettingsFault. Saving builds the whole text in
 * memory and hands it to WriteTextFile; FaultOfWrite then turns the WriteResult into the same
 * SettingsFault form, so both directions report alike. A key added to one side needs its
 * counterpart in the other.
 */
#include "textedit/ScrivletSettings.h"

#include "core/ProgramError.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace rw::textedit {

QString ScrivletSettingsPath()
{
    const QString folder = SpecialFolderPath(AppDataFolderId) + QStringLiteral("/Rootpress");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/scrivlet.ini");
}

namespace {

// A whole number as the settings file holds it: decimal, a fraction rounded half to even.
bool ReadNumber(const QString& text, int& value)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // The range is tested before the cast, since converting a double outside int's range is
    // undefined. With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. On failure value
    // is left untouched.
    if (!ok || !std::isfinite(number) || std::abs(number) > 2147483647.0)
        return false;
    value = int(std::nearbyint(number));
    return true;
}

} // namespace

ScrivletSettings ReadScrivletSettings(const QString& path, SettingsFault* fault)
{
    ScrivletSettings settings;
    if (!QFileInfo(path).isFile())
        return settings;
    const TextFileLines file = ReadTextFileLines(path, true);
    if (!file.read) {
        if (fault)
            *fault = {PathFileAccessError, file.error, 0};
        return settings;
    }
    // Gathered apart from settings, so a bad line further down leaves settings.placement at its
    // defaults.
    WindowPlacement placement;
    qint64 lineNumber = 0;
    for (const QString& line : file.lines) {
        ++lineNumber;
        const QString key = line.left(5);
        const QString value = line.mid(5);
        // The match is exact and includes the equals sign: a line with another key, other case or
        // a leading space is ignored. When a key is repeated, the last line wins.
        int* number = key == u"CASE="   ? &settings.caseSensitive
                      : key == u"NFIX=" ? &settings.nameFixMode
                      : key == u"WINS=" ? &placement.state
                      : key == u"WINL=" ? &placement.left
                      : key == u"WINT=" ? &placement.top
                      : key == u"WINW=" ? &placement.width
                      : key == u"WINH=" ? &placement.height
                                        : nullptr;
        if (number) {
            // CASE and NFIX are 16-bit numbers, the placement's 32-bit.
            const bool small = key == u"CASE=" || key == u"NFIX=";
            int got = 0;
            const bool read = ReadNumber(value, got);
            // 40000 is an overflow for CASE but a valid WINW. A number beyond 32 bits already
            // fails in ReadNumber and is reported as a type mismatch.
            if (!read || (small && (got < -32768 || got > 32767))) {
                if (fault)
                    *fault = {read ? OverflowError : TypeMismatchError,
                              QStringLiteral("%1: \"%2\" in %3")
                                  .arg(read ? QStringLiteral("Overflow")
                                            : QStringLiteral("Type mismatch"),
                                       line, path),
                              lineNumber};
                settings.placementRead = false; // nor is the placement applied
                return settings;
            }
            *number = got;
            if (key == u"WINS=")
                settings.placementRead = true;
        } else if (key == u"FILE=") {
            // An empty FILE value is taken as it is, while an empty font value keeps the font set
            // so far.
            settings.fileName = value;
        } else if (key == u"ANSF=" && !value.isEmpty()) {
            settings.ansiFont = value;
        } else if (key == u"UNIF=" && !value.isEmpty()) {
            settings.unicodeFont = value;
        }
    }
    // Without a WINS line the four geometry values are dropped, wherever they stood in the file.
    if (settings.placementRead) {
        settings.placement = placement;
        if (settings.placement.state == 1)
            settings.placement.state = 0; // a window is never restored minimised
    }
    return settings;
}

WriteResult SaveScrivletSettings(const QString& path, const ScrivletSettings& settings)
{
    QString text;
    auto line = [&](const char* key, const QString& value) {
        text += QString::fromLatin1(key) + u'=' + value + QStringLiteral("\r\n");
    };
    if (!settings.fileName.isEmpty())
        line("FILE", settings.fileName);
    const WindowPlacement& p = settings.placement;
    line("WINL", QString::number(p.left));
    line("WINT", QString::number(p.top));
    line("WINW", QString::number(p.width));
    line("WINH", QString::number(p.height));
    // Written even for state 0, because the reader takes the geometry lines only together with
    // this one.
    line("WINS", QString::number(p.state));
    line("CASE", QString::number(settings.caseSensitive));
    line("NFIX", QString::number(settings.nameFixMode));
    line("ANSF", settings.ansiFont);
    line("UNIF", settings.unicodeFont);
    return WriteTextFile(path, text, TextEncoding::Utf8);
}

SettingsFault FaultOfWrite(const WriteResult& result)
{
    switch (result.status) {
    case WriteResult::Ok:
        // Fault number 0, which tests as false.
        return {};
    case WriteResult::DiskFull:
        return {DiskFullError, result.message, 0};
    case WriteResult::Failed:
        break;
    }
    return {PathFileAccessError, result.message, 0};
}

} // namespace rw::textedit
