// GuiLayout: the captions and tool tips of the windows' own controls in one interface language,
// read from its layout file (".gui").
//
// The file is in the profile-file layout: "[Window]" section lines, one per window, and
// "key=value" entry lines. The key is the window's own name (its caption), a control's name (its
// caption; a control-array member as "Name(i)") or a control's name followed by ".Tip" (its tool
// tip). Sections and keys match without regard to case; within a section the first line for a
// key wins. The value is everything after the first "="; a "#" starts a comment, and the value
// then loses the comment and its trailing blanks. "[CR]" in a value is a line break. A line
// without "=", or starting with it, is ignored. The file is UTF-16LE when it has that mark,
// UTF-8 when it has that mark, else text in the ANSI code page.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace rw {

class CodePage;

class GuiLayout {
public:
    GuiLayout() = default;

    // A missing or unreadable file gives an empty layout.
    static GuiLayout load(const QString& path, const CodePage& ansi);
    static GuiLayout parse(const QString& text);

    // Every entry line of a layout text in file order, later lines for a key included: the
    // section and key as written (trimmed), the value as the layout gives it, the line number
    // from 1. Checks of the language files read a file through it; parse() is built on it.
    using EntryVisitor = std::function<void(const QString& window, const QString& key,
                                            const QString& value, int line)>;
    static void forEachEntry(const QString& text, const EntryVisitor& visit);

    bool isEmpty() const { return sections_.isEmpty(); }
    // The value of a key in a window's section; empty when there is none.
    QString value(const QString& window, const QString& key) const;
    QString caption(const QString& window, const QString& control) const
    {
        return value(window, control);
    }
    QString toolTip(const QString& window, const QString& control) const
    {
        return value(window, control + QStringLiteral(".Tip"));
    }

private:
    using Section = QHash<QString, QString>; // lower-case key -> value
    QHash<QString, Section> sections_;       // lower-case window name -> its entries
};

} // namespace rw
