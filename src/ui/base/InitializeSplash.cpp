/*
 * Builds a small window whose title and message pass through the caller's translation function
 * when there is one, then sizes, centres and paints it before returning, so it can be seen while
 * the caller is busy.
 */
#include "ui/base/InitializeSplash.h"

#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"

#include <QApplication>
#include <QVBoxLayout>

namespace rw {

InitializeSplash::InitializeSplash(FormRegistry& forms, const GuiStrFn& guiStr, QWidget* owner)
    : Form(QStringLiteral("Initialize"), forms, owner)
{
    const auto tr = [&guiStr](const char* english) {
        const QString text = QString::fromLatin1(english);
        return guiStr ? guiStr(text) : text;
    };
    setWindowTitle(tr("Initializing Preference Selector..."));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* label = new Label(QStringLiteral("Label2"), this);
    label->setText(tr("Please wait one moment..."));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    setMinimumWidth(260);
    KeepWideForTitle(*this);
}

void InitializeSplash::showPainted()
{
    // The size has to be settled before the position is worked out from it: for an owner centred
    // at (500, 400), a splash of 260 by 60 asks for (371, 371).
    adjustSize();
    if (const QWidget* owner = parentWidget())
        PlaceOnScreen(*this, owner->frameGeometry().center() - rect().center());
    showModeless();
    // Painted now: the dialog that follows keeps the event loop busy while it is built.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace rw
