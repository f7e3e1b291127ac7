// The dots mark of a tick box: a box whose ticking shows a button, or a section box with more
// to set, shows its caption running on in dots. A box is as wide as it is with its dots, marked
// or not, so that marking it moves nothing.
#pragma once

#include <QString>

class QCheckBox;
class QFontMetrics;

namespace rw {

// The caption with the dots of a marked box in the given font.
QString MarkedCaption(const QString& caption, const QFontMetrics& metrics);
// Gives the box the width of its caption with the dots, whatever it shows now.
void FitMarkedBox(QCheckBox& box, const QString& caption);

} // namespace rw
