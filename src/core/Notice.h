// Notice: a message for the user kept as its English sentences and the values that fill them,
// put into the interface language only when it is shown. A window that shows notices gives
// them the language in force again after a language switch; a command-line tool prints them
// through its own lookup.
//
//   Notice(QStringLiteral("Line %1: level %2 follows level %3.")).arg(line).arg(2).arg(5)
//
// The English text is the interface tables' key (collected from Notice("...") literals as from
// GuiStr). Value n fills %n; all are filled in one pass, so a value holding "%2" stays as it is.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rw {

class TextLookup;

class Notice {
public:
    Notice() = default;
    explicit Notice(const QString& english) { sentences_.push_back({english, {}}); }

    // The next value of the last sentence.
    Notice& arg(const QString& value);
    Notice& arg(QStringView value) { return arg(value.toString()); }
    Notice& arg(qint64 value) { return arg(QString::number(value)); }
    // The next values, in order.
    template <typename First, typename... More>
    requires(sizeof...(More) > 0) Notice& arg(const First& first, const More&... more)
    {
        arg(first);
        return arg(more...);
    }
    // Another sentence after this one, a blank between.
    Notice& then(const Notice& next);

    // The notice in the language of text; english() as the English tables give it.
    QString in(const TextLookup& text) const;
    QString english() const;
    bool isEmpty() const { return sentences_.isEmpty(); }

private:
    struct Sentence {
        QString english;
        QStringList values;
    };
    QList<Sentence> sentences_;
};

using Notices = QList<Notice>;

// Every notice in the language of text, one a line.
QStringList TextsOf(const Notices& notices, const TextLookup& text);
// The same in English.
QStringList EnglishOf(const Notices& notices);

} // namespace rw
