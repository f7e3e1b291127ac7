// Readable QString values in GoogleTest failure messages.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Kept in the global namespace beside QString, where GoogleTest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The separator supplies the inner quotes, so a and b print as ["a", "b"].
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString()
         << ']';
}
