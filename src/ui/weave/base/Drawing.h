// Drawing and window routines the editor's windows share: a picture drawn with one colour
// transparent, the rows a drop-down list shows, and every loaded window enabled or disabled at
// once (while the recovery save writes).
#pragma once

#include "store/RecoverySave.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class QComboBox;
class QPainter;

namespace rw {

// Draws the block of source onto painter at the point, leaving what lies beneath visible
// wherever the source has the transparent colour.
void TransBlt(QPainter& painter, const QPoint& at, const QImage& source, const QRect& block,
              const QColor& transparent);

// The drop-down list of the combo box shows rows entries.
void SetDropDownHeight(QComboBox& combo, int rows);

// Enables or disables every top-level window of the program.
void AllFormsEnable(bool enabled);

// Disables every top-level window, and enables them again as each was before: a window that was
// disabled already (the editor under the embedded report window) stays disabled.
class WindowsEnabler : public FormsEnabler {
public:
    void AllFormsEnable(bool enabled) override;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> before_;
};

} // namespace rw
