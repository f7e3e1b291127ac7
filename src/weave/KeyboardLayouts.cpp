/*
 * Builds the table of typing layouts from the desktop's layouts and the keyboard files, keeps
 * track of the active one and translates typed text through it. LoadKeyboardTable fills the state
 * that the other functions share; ReadKeyboardFile parses each file for it. A layout works in one
 * of two ways: a file's layout has a key map for MapTyped, while a desktop layout has no keys and
 * instead changes the order DesktopLayoutsFor returns.
 */
#include "weave/KeyboardLayouts.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace rw {

namespace {

bool IsLayoutName(const QString& name)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    return hex.match(name).hasMatch();
}

// The first character of a key line and the text after its "=": empty when the line is not one.
std::optional<std::pair<char32_t, QString>> KeyLine(const QString& line)
{
    // Whole code points are compared, so a key outside the basic plane counts as one character,
    // but it takes two UTF-16 units and its text then starts at 3 instead of 2. "q=" with nothing
    // after it is no key line.
    const QList<uint> chars = line.toUcs4();
    if (chars.size() < 3 || chars[1] != '=')
        return std::nullopt;
    return std::pair{char32_t(chars[0]), line.mid(QChar::requiresSurrogates(chars[0]) ? 3 : 2)};
}

} // namespace

KeyboardEntry ReadKeyboardFile(const QString& text, std::vector<int>& badLines)
{
    KeyboardEntry entry;
    const QStringList lines = SplitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A byte order mark left in the text would keep the first line from being recognised.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("layout="))) {
            const QString name = line.mid(7).trimmed();
            if (IsLayoutName(name)) {
                entry.LayoutName = name.toUpper();
                // The name's last four digits, at most FFFF, always fit: "0001040a" is stored as
                // "0001040A" with LangId 0x040A, or 1034.
                entry.LangId = name.right(4).toInt(nullptr, 16);
                continue;
            }
        } else if (line.startsWith(QLatin1String("language="))) {
            entry.LocaleName = line.mid(9).trimmed();
            continue;
        } else if (const auto key = KeyLine(line)) {
            // A key given twice keeps its last text.
            entry.keys.insert(key->first, key->second);
            continue;
        }
        // Reached by a line of no known form and by a layout line whose name is not eight hex
        // digits.
        badLines.push_back(i + 1);
    }
    return entry;
}

KeyboardLayouts LoadKeyboardTable(const QStringList& folders, const QString& systemLanguage,
                                  const QList<DesktopKeyboard>& desktop)
{
    KeyboardLayouts layouts;
    layouts.desktop = desktop;
    layouts.DefaultKeyboard = QString::fromLatin1(SystemLayoutName);
    layouts.ActiveKeyboard = layouts.DefaultKeyboard;
    // Keyed by layout name, so a later file replaces an earlier one, and entries leave it in name
    // order.
    std::map<QString, KeyboardEntry> byName;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.kbd")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            std::vector<int> bad;
            KeyboardEntry entry;
            if (file.open(QIODevice::ReadOnly))
                entry = ReadKeyboardFile(QString::fromUtf8(file.readAll()), bad);
            else
                bad.push_back(0);
            if (entry.LayoutName.isEmpty() && bad.empty())
                bad.push_back(1); // a file without its layout line
            if (!bad.empty()) {
                QStringList numbers;
                for (int line : bad)
                    numbers << QString::number(line);
                layouts.problems << QStringLiteral("%1: %2").arg(
                    dir.filePath(name), bad.front() == 0 ? QStringLiteral("cannot be read")
                                                         : QStringLiteral("line ") +
                                                               numbers.join(QStringLiteral(", ")));
            }
            // The default's name is reserved for the desktop's own layout. A file with bad lines
            // still counts if it named its layout.
            if (!entry.LayoutName.isEmpty() && entry.LayoutName != layouts.DefaultKeyboard)
                byName[entry.LayoutName] = std::move(entry);
        }
    }
    KeyboardEntry system;
    system.LayoutName = layouts.DefaultKeyboard;
    system.LocaleName = desktop.isEmpty() ? systemLanguage : desktop.front().description;
    system.IsDefault = true;
    layouts.table.push_back(std::move(system));
    // The first desktop layout is already in the table as the default, so the further ones start
    // at 1.
    for (qsizetype i = 1; i < desktop.size(); ++i) {
        KeyboardEntry entry;
        entry.desktopLayout = desktop[i].name();
        entry.LayoutName = QStringLiteral("xkb:") + entry.desktopLayout;
        entry.LocaleName = desktop[i].description;
        // The "xkb:" prefix keeps these names apart from the hex names of files. Of desktop
        // layouts with the same name the first is kept.
        if (!byName.count(entry.LayoutName) && desktop[i].name() != desktop.front().name())
            byName[entry.LayoutName] = std::move(entry);
    }
    for (auto& [name, entry] : byName)
        layouts.table.push_back(std::move(entry));
    // Stability matters for equal language names: the default, pushed first, stays ahead and the
    // rest stay in name order.
    std::stable_sort(
        layouts.table.begin(), layouts.table.end(),
        [](const KeyboardEntry& a, const KeyboardEntry& b) { return a.LocaleName < b.LocaleName; });
    return layouts;
}

// The name is not checked against the table; with an unknown one ActiveLayout returns null.
void SwitchKeyboard(KeyboardLayouts& layouts, const QString& layoutName)
{
    layouts.ActiveKeyboard = layoutName;
}

// The pointer leads into layouts.table, so it must not be kept across a change to the table.
const KeyboardEntry* ActiveLayout(const KeyboardLayouts& layouts)
{
    if (layouts.ActiveKeyboard == layouts.DefaultKeyboard)
        return nullptr;
    for (const KeyboardEntry& entry : layouts.table)
        if (entry.LayoutName == layouts.ActiveKeyboard)
            return &entry;
    return nullptr;
}

QList<DesktopKeyboard> DesktopLayoutsFor(const KeyboardLayouts& layouts)
{
    QList<DesktopKeyboard> order = layouts.desktop;
    const KeyboardEntry* active = ActiveLayout(layouts);
    if (!active || active->desktopLayout.isEmpty())
        return order;
    for (qsizetype i = 1; i < order.size(); ++i)
        if (order[i].name() == active->desktopLayout) {
            // Moving rather than swapping keeps the others in order: us, de, fr with fr active
            // becomes fr, us, de.
            order.move(i, 0);
            break;
        }
    return order;
}

// A character without a mapping passes through unchanged, so a layout with no keys returns the
// typed text as it was. One character may become several.
QString MapTyped(const KeyboardEntry& layout, const QString& typed)
{
    QString mapped;
    for (const uint c : typed.toUcs4()) {
        const char32_t typedChar = char32_t(c);
        const auto found = layout.keys.constFind(typedChar);
        mapped += found != layout.keys.constEnd() ? *found : QString::fromUcs4(&typedChar, 1);
    }
    return mapped;
}

} // namespace rw
