/*
 * Gives dialogs a load and unload cycle on top of Qt's showing and hiding, and keeps the registry
 * of loaded ones. Showing loads first; the close button and Escape both lead through closeEvent()
 * to unload(), where onUnload() may refuse. The registry is told on load, on unload and on
 * destruction.
 */
#include "ui/base/Form.h"

#include "ui/base/DialogPlacement.h"
#include "ui/base/LanguageSwitch.h"

#include <QCloseEvent>
#include <QDebug>
#include <QShowEvent>

namespace rw {

Form::Form(const QString& name, FormRegistry& registry, QWidget* parent)
    : QDialog(parent), registry_(registry)
{
    setObjectName(name);
}

Form::~Form()
{
    registry_.remove(this);
}

void Form::load()
{
    if (loaded_)
        return;
    // Set before onLoad(), so a load() from inside it returns at once. The language follows
    // onLoad() and so reaches controls made there.
    loaded_ = true;
    registry_.add(this);
    onLoad();
    if (const LanguageSupport* language = registry_.layoutTexts())
        language->ApplyToForm(*this);
}

bool Form::unload()
{
    if (!loaded_)
        return true;
    if (!onUnload())
        return false;
    // State and registry are settled before hide(); a close event during it is accepted without
    // asking onUnload() again.
    loaded_ = false;
    registry_.remove(this);
    unloading_ = true;
    hide(); // ends a modal run of exec()
    unloading_ = false;
    return true;
}

int Form::showModal()
{
    load();
    // Sized after loading, when the texts are in their final language.
    SizeToContent(*this);
    return exec();
}

void Form::showModeless()
{
    load();
    SizeToContent(*this);
    show();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a return from being minimised, leaves the window where the user
    // had it.
    if (!event->spontaneous())
        KeepOnScreen(*this);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (unloading_ || !loaded_) {
        event->accept();
        return;
    }
    // An exception must not pass through Qt's event handling; it is reported and the window stays
    // open.
    try {
        if (unload())
            event->accept();
        else
            event->ignore();
    } catch (const std::exception& error) {
        event->ignore();
        registry_.reportHandlerError(error, name());
    }
}

// Escape calls this; QDialog's own version would hide the window without asking onUnload().
void Form::reject()
{
    close();
}

QList<Form*> FormRegistry::forms() const
{
    QList<Form*> loaded;
    for (const QPointer<Form>& form : forms_) {
        if (form)
            loaded.append(form.data());
    }
    return loaded;
}

Form* FormRegistry::find(const QString& name) const
{
    for (Form* form : forms()) {
        if (form->name() == name)
            return form;
    }
    return nullptr;
}

// Forms in the active window go first, the last loaded leading, then the others in load order. One
// refusal ends the whole walk.
void FormRegistry::unloadAll(const QString& keepForm, const QWidget* activeWindow)
{
    const auto kept = [&keepForm](const Form* form) {
        return !keepForm.isEmpty() && form->name() == keepForm;
    };
    try {
        if (activeWindow) {
            // forms() returns a copy, so unload() can change the registry during the walk.
            const QList<Form*> loaded = forms();
            for (auto it = loaded.crbegin(); it != loaded.crend(); ++it) {
                Form* form = *it;
                if (form->isLoaded() && form->window() == activeWindow && !kept(form) &&
                    !form->unload())
                    return;
            }
        }
        for (Form* form : forms()) {
            if (form->isLoaded() && !kept(form) && !form->unload())
                return;
        }
    } catch (const std::exception&) {
        // An error in a window's own unload handler ends the walk; the caller goes on.
    }
}

void FormRegistry::reportHandlerError(const std::exception& error, const QString& formName) const
{
    if (errorGuard_)
        errorGuard_(error, formName);
    else
        qWarning().noquote() << "Unloading" << formName << "failed:" << error.what();
}

void FormRegistry::add(Form* form)
{
    forms_.append(form);
}

void FormRegistry::remove(Form* form)
{
    // Entries of forms already destroyed are dropped along the way.
    forms_.removeIf([form](const QPointer<Form>& entry) { return !entry || entry == form; });
}

QString elementName(const QString& name, int index)
{
    // "Label1" with 2 gives "Label1(2)".
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

void nameControl(QWidget* control, const QString& name)
{
    control->setObjectName(name);
}

void nameControl(QWidget* control, const QString& name, int index)
{
    control->setObjectName(elementName(name, index));
}

} // namespace rw
