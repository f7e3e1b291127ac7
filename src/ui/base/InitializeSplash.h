// "Initializing Preference Selector...": the splash over a window while the report preferences
// dialog builds its panels, shown by both programs.
#pragma once

#include "ui/base/Form.h"

#include <functional>

namespace rw {

class InitializeSplash : public Form {
    Q_OBJECT
public:
    using GuiStrFn = std::function<QString(const QString& english)>;
    InitializeSplash(FormRegistry& forms, const GuiStrFn& guiStr, QWidget* owner);

    // Shows the splash centred on its owner, painted before the caller goes on.
    void showPainted();
};

} // namespace rw
