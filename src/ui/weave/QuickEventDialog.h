// QuickEventDialog: "QuickEvent", the four principal events of an individual (birth,
// christening, death, burial) or a family (engagement, marriage, divorce, annulment) entered at
// once, each with its date and place, the death also with its cause. OK makes one event per
// filled frame (weave/EventList.h SaveQuickEvents); Cancel makes none.
#pragma once

#include "store/Records.h"
#include "ui/weave/StackedDialog.h"

#include <array>
#include <vector>

class QLineEdit;

namespace rw {

class QuickEventDialog : public StackedDialog {
    Q_OBJECT
public:
    QuickEventDialog(const EditorWindows& windows, QWidget* mainWindow, bool family, Row owner,
                     QWidget* parent = nullptr);

    // After OK: the events made, in frame order.
    const std::vector<Row>& made() const { return made_; }

    void acceptDialog() override;

private:
    const EditorWindows& windows_;
    bool family_;
    Row owner_;
    std::array<QLineEdit*, 4> dates_{};
    std::array<QLineEdit*, 4> places_{};
    QLineEdit* cause_ = nullptr;
    std::vector<Row> made_;
};

} // namespace rw
