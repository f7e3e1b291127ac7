// Every loaded window of the editor enabled or disabled at once (while the recovery save
// writes).
#pragma once

#include "store/RecoverySave.h"

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace rw {

// Disables every top-level window, and enables them again as each was before: a window that was
// disabled already (the editor under the embedded report window) stays disabled.
class WindowsEnabler : public FormsEnabler {
public:
    void AllFormsEnable(bool enabled) override;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> before_;
};

} // namespace rw
