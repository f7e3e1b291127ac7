// Form: the base of every window of the suite. A form has a name (its objectName, e.g.
// "RTWVMain"), is loaded before it is first shown and unloaded when it closes, and lives in the
// program run's FormRegistry while it is loaded. A form's unload handler may refuse, which keeps
// the form loaded, or throw, which the caller of unload() hears about.
//
// Controls are named after their names in the window designs; an element of a control array is
// named "Name(i)" (see elementName), so the interface-language layout files find every control
// by the same rule.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace rw {

class FormRegistry;
class LanguageSupport;

class Form : public QDialog {
    Q_OBJECT
public:
    Form(const QString& name, FormRegistry& registry, QWidget* parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }
    bool isLoaded() const { return loaded_; }
    FormRegistry& registry() const { return registry_; }

    // Loads the form once: joins the registry, runs onLoad(), then takes the texts of the
    // registry's layout file. Showing loads as well.
    void load();
    // Asks onUnload(); when it agrees, hides the form (ending a modal run) and leaves the
    // registry. Returns false when the handler refused. Errors of the handler pass to the caller.
    bool unload();

    // Loads and shows the form modally; returns when it is hidden or unloaded.
    int showModal();
    // Loads and shows the form without waiting.
    void showModeless();

protected:
    virtual void onLoad() {}
    // Return false to refuse the unload and stay loaded.
    virtual bool onUnload() { return true; }

    // A window opens whole on its screen.
    void showEvent(QShowEvent* event) override;
    // Closing the window (its close button, Escape) unloads the form.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    FormRegistry& registry_;
    bool loaded_ = false;
    bool unloading_ = false;
};

// The loaded forms of one program run, in load order. Created by main() (or a test) and
// passed to every form; forms join it when loaded and leave it when unloaded or destroyed.
class FormRegistry {
public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // Loaded forms, first loaded first.
    QList<Form*> forms() const;
    Form* find(const QString& name) const;
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }

    // The window walk of closing every window: first each loaded form that is the active window
    // (from the last loaded to the first), then every loaded form in load order, each time
    // leaving out the form named keepForm (exact match; none kept when empty). A form that
    // refuses or fails to unload ends the walk at once, silently; the rest stay loaded.
    void unloadAll(const QString& keepForm, const QWidget* activeWindow);

    // Where an error thrown by an unload handler goes when the user closed the window (no
    // caller to hear about it). Until one is set, it is written to the log.
    using ErrorGuard = std::function<void(const std::exception& error, const QString& formName)>;
    void setErrorGuard(ErrorGuard guard) { errorGuard_ = std::move(guard); }
    void reportHandlerError(const std::exception& error, const QString& formName) const;

    // The interface language's layout texts, which every form takes when it loads (none: forms
    // keep the texts they were built with). The language outlives its use here.
    void setLayoutTexts(const LanguageSupport* language) { layoutTexts_ = language; }
    const LanguageSupport* layoutTexts() const { return layoutTexts_; }

private:
    friend class Form;
    void add(Form* form);
    void remove(Form* form);

    QList<QPointer<Form>> forms_;
    ErrorGuard errorGuard_;
    const LanguageSupport* layoutTexts_ = nullptr;
};

// The name of element index of the control array name: "Name(i)".
QString elementName(const QString& name, int index);
// Names a control, or an element of a control array.
void nameControl(QWidget* control, const QString& name);
void nameControl(QWidget* control, const QString& name, int index);

} // namespace rw
