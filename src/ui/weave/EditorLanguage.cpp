#include "ui/weave/EditorLanguage.h"

#include "core/RunContext.h"
#include "editor/EditorContext.h"

#include <QWidget>

namespace rw {

EditorLanguage::EditorLanguage(EditorContext& editor, FormRegistry& forms,
                               const QString& commonFolder)
    : editor_(editor), switch_(editor.run, strings_, forms, support_, commonFolder)
{
    editor.run.setTextLookup(strings_);
}

void EditorLanguage::switchTo(const QString& language)
{
    strings_.setGuiLanguage(language);
    switch_.SwitchRTWVGui(language);
    editor_.start.GuiLanguage = strings_.GuiLanguage();
    editor_.settings.GuiLanguage = strings_.GuiLanguage();
}

void EditorLanguage::applyTo(QWidget& window) const
{
    support_.ApplyToForm(window);
}

} // namespace rw
