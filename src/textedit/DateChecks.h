// The DATE values the date search stops at, and the repair it offers: a check of the value's
// words and characters against GEDCOM's date vocabulary, and a rewrite of the common informal
// ways of writing a date (c.1850, 1850-1860, full month names, about, between).
#pragma once

#include <QString>

namespace rw::textedit {

// True when value does not look like a GEDCOM date.
bool DodgyDate(const QString& value);
// The same by the full rules alone, which DodgyDate shortcuts for the common forms.
bool DodgyDateByRules(const QString& value);
// The value rewritten into GEDCOM form, upper case.
QString FixDate(const QString& value);
// The repair's letter test.
bool IsAlpha(QChar c);

} // namespace rw::textedit
