/*
 * Disabling notes each top-level window with its state before turning it off; enabling gives that
 * state back, and a window with no note, one opened in between, ends up enabled.
 */
#include "ui/weave/base/Drawing.h"

#include <QApplication>
#include <QWidget>

namespace rw {

void WindowsEnabler::AllFormsEnable(bool enabled)
{
    if (!enabled) {
        before_.clear();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            before_.emplace_back(window, window->isEnabled());
            window->setEnabled(false);
        }
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        bool was = true;
        for (const auto& [known, state] : before_)
            if (known == window)
                was = state;
        window->setEnabled(was);
    }
    before_.clear();
}

} // namespace rw
