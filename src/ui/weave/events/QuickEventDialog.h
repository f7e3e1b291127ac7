// QuickEventDialog: "QuickEvent", the four principal events of an individual (birth,
// christening, death, burial) or a family (engagement, marriage, divorce, annulment) entered at
// once, each with its date and place, the death also with its cause. OK makes one event per
// filled frame (weave/EventList.h SaveQuickEvents); Cancel makes none and takes back what the
// place chooser changed meanwhile.
#pragma once

#include "store/Records.h"
#include "ui/weave/base/RecordDialog.h"

#include <array>
#include <vector>

class QLineEdit;

namespace rw {

class QuickEventDialog : public RecordDialog {
    Q_OBJECT
public:
    // parentScope: the event list's, which takes the events made.
    QuickEventDialog(const EditorWindows& windows, QWidget* mainWindow, bool family, Row owner,
                     EditScope* parentScope, QWidget* parent = nullptr);

    // After OK: the events made, in frame order.
    const std::vector<Row>& made() const { return made_; }

protected:
    bool saveRecord() override;
    void restoreValue() override;

private:
    bool family_;
    Row owner_;
    std::array<QLineEdit*, 4> dates_{};
    std::array<QLineEdit*, 4> places_{};
    QLineEdit* cause_ = nullptr;
    std::vector<Row> made_;
};

} // namespace rw
