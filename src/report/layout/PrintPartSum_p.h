// What the part of a text that prints adds up to in a width table: the text without its link
// heads, link and cross-reference marks, and without its trailing blanks. Private to the
// running text; here for its tests.
#pragma once

#include "output/PageTarget.h"

#include <QStringView>

namespace rw::layout {

// In one pass; false when the table cannot tell, or when the printed part holds a control
// character (a line feed, a tab, a bullet). A text with link marks comes to what
// PiecewisePrintPartSum gives.
bool PrintPartSum(const WidthTable& table, QStringView text, WidthSum* sum);

// The same with the printed pieces between the marks summed one by one: the reference for a
// text with link marks.
bool PiecewisePrintPartSum(const WidthTable& table, QStringView text, WidthSum* sum);

} // namespace rw::layout
