// The column heads of a list or grid, kept in English and given in the interface language each
// time the view asks: they follow a switch of language with the lookup they read through (the
// run's, which always answers in the language in force).
#pragma once

#include "core/TextLookup.h"

#include <QStringList>

namespace rw {

class ColumnHeads {
public:
    ColumnHeads(const TextLookup& lookup, QStringList english)
        : lookup_(&lookup), english_(std::move(english))
    {
    }
    template <size_t N>
    ColumnHeads(const TextLookup& lookup, const char* const (&english)[N]) : lookup_(&lookup)
    {
        for (const char* text : english)
            english_ << QString::fromLatin1(text);
    }

    qsizetype size() const { return english_.size(); }
    // A column that now shows something else under another head (in English); a section past
    // the last changes nothing.
    void rename(qsizetype section, QString english)
    {
        if (section >= 0 && section < english_.size())
            english_[section] = std::move(english);
    }
    // The head of a column in the language in force; empty past the last.
    QString value(qsizetype section) const
    {
        if (section < 0 || section >= english_.size() || english_[section].isEmpty())
            return {}; // past the last, or a column of marks
        return lookup_->GuiStr(english_[section]);
    }

private:
    const TextLookup* lookup_;
    QStringList english_;
};

} // namespace rw
