/*
 * Checks forms and the registry of loaded forms by means of a test form that writes each load and
 * each agreed unload into a shared journal. The tests load, unload, reload, close or destroy forms
 * and then compare the registry's names and the journal with what is expected. The answer given to
 * a form decides whether its unload goes through, which drives the tests of unloadAll and of
 * closing a window. A modal run ended by an unload and the naming of control array elements are
 * covered too.
 */
#include "ui/base/Form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <memory>
#include <stdexcept>

using namespace rw;

namespace {

enum class OnUnload { Agree, Refuse, Throw };

// A form that records its unloads in a shared journal and answers as told.
class JournalForm : public Form {
public:
    JournalForm(const QString& name, FormRegistry& registry, QStringList& journal,
                OnUnload answer = OnUnload::Agree)
        : Form(name, registry), journal_(journal), answer_(answer)
    {
    }

protected:
    void onLoad() override { journal_.append("load " + name()); }
    bool onUnload() override
    {
        // Both failing answers leave before the append, so an "unload" entry in the journal proves
        // that the handler agreed.
        if (answer_ == OnUnload::Throw)
            throw std::runtime_error("unload failed");
        if (answer_ == OnUnload::Refuse)
            return false;
        journal_.append("unload " + name());
        return true;
    }

private:
    // Held by reference: the list must outlive the form.
    QStringList& journal_;
    OnUnload answer_;
};

QStringList namesOf(const FormRegistry& registry)
{
    QStringList names;
    for (const Form* form : registry.forms())
        names.append(form->name());
    return names;
}

struct Forms {
    // Declared before forms and so destroyed after them: a destroyed form still leaves the
    // registry, which must exist by then.
    FormRegistry registry;
    QStringList journal;
    // Owned through pointers, so the references that add() returns stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<JournalForm>> forms;

    // Loads the form at once, so the order of add() calls is the load order.
    JournalForm& add(const QString& name, OnUnload answer = OnUnload::Agree)
    {
        forms.push_back(std::make_unique<JournalForm>(name, registry, journal, answer));
        forms.back()->load();
        return *forms.back();
    }
};

} // namespace

TEST(FormRegistry, KeepsLoadedFormsInLoadOrder)
{
    Forms f;
    f.add("RTWVMain");
    JournalForm& opts = f.add("RTPSOpts");
    f.add("EventForm");
    EXPECT_EQ(namesOf(f.registry), QStringList({"RTWVMain", "RTPSOpts", "EventForm"}));
    EXPECT_EQ(f.registry.find("RTPSOpts"), &opts);

    opts.load(); // loading twice runs the handler once
    EXPECT_EQ(f.journal.count("load RTPSOpts"), 1);

    EXPECT_TRUE(opts.unload());
    EXPECT_FALSE(opts.isLoaded());
    EXPECT_EQ(namesOf(f.registry), QStringList({"RTWVMain", "EventForm"}));

    opts.load(); // a reloaded form joins at the end
    EXPECT_EQ(namesOf(f.registry), QStringList({"RTWVMain", "EventForm", "RTPSOpts"}));

    f.forms.erase(f.forms.begin()); // a destroyed form leaves the registry
    EXPECT_EQ(namesOf(f.registry), QStringList({"EventForm", "RTPSOpts"}));
}

TEST(FormRegistry, UnloadAllKeepsOnlyTheNamedForm)
{
    struct Case {
        QString keep;
        QStringList left;
    };
    const Case cases[] = {
        {"", {}},
        {"RTWVMain", {"RTWVMain"}},
        {"rtwvmain", {}}, // names match exactly
        {"NotLoaded", {}},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, since unloadAll takes the forms out of the registry.
        Forms f;
        f.add("RTWVMain");
        f.add("RTPSForm");
        f.add("RTPSEmailer");
        f.registry.unloadAll(c.keep, nullptr);
        EXPECT_EQ(namesOf(f.registry), c.left) << c.keep.toStdString();
    }
}

TEST(FormRegistry, UnloadAllTakesTheActiveWindowFirst)
{
    Forms f;
    f.add("RTWVMain");
    JournalForm& report = f.add("RTPSForm");
    f.add("RTPSEmailer");
    // The active form goes first and the others follow in load order. The filter drops the "load"
    // entries, which do not contain "unload".
    f.registry.unloadAll("", &report);
    EXPECT_EQ(f.journal.filter("unload"),
              QStringList({"unload RTPSForm", "unload RTWVMain", "unload RTPSEmailer"}));

    Forms kept;
    kept.add("RTWVMain");
    JournalForm& main = kept.add("RTPSForm");
    kept.add("Progress");
    kept.registry.unloadAll("RTPSForm", &main); // the kept form stays even when active
    EXPECT_EQ(namesOf(kept.registry), QStringList({"RTPSForm"}));
}

TEST(FormRegistry, RefusalOrErrorStopsTheWalkSilently)
{
    for (OnUnload answer : {OnUnload::Refuse, OnUnload::Throw}) {
        Forms f;
        f.add("RTWVMain");
        f.add("RTPSOpts", answer);
        f.add("RTPSEmailer");
        EXPECT_NO_THROW(f.registry.unloadAll("", nullptr));
        // RTWVMain has gone by the time RTPSOpts refuses or throws; the walk ends there, so
        // RTPSEmailer stays loaded although it would agree.
        EXPECT_EQ(namesOf(f.registry), QStringList({"RTPSOpts", "RTPSEmailer"}));
    }
}

TEST(Form, ClosingTheWindowUnloadsUnlessTheHandlerRefuses)
{
    Forms f;
    JournalForm& willing = f.add("Progress");
    JournalForm& stubborn = f.add("RTPSOpts", OnUnload::Refuse);
    JournalForm& failing = f.add("EventForm", OnUnload::Throw);
    QStringList guarded;
    f.registry.setErrorGuard([&guarded](const std::exception& e, const QString& form) {
        guarded.append(form + ": " + e.what());
    });
    for (Form* form : {static_cast<Form*>(&willing), static_cast<Form*>(&stubborn),
                       static_cast<Form*>(&failing)}) {
        form->show();
        form->close();
    }
    EXPECT_FALSE(willing.isLoaded());
    EXPECT_FALSE(willing.isVisible());
    EXPECT_TRUE(stubborn.isLoaded());
    EXPECT_TRUE(stubborn.isVisible());
    // A throwing handler counts as a refusal, but only the exception reaches the error guard; the
    // plain refusal of RTPSOpts leaves no entry there.
    EXPECT_TRUE(failing.isLoaded());
    EXPECT_EQ(guarded, QStringList({"EventForm: unload failed"}));
}

TEST(Form, UnloadEndsAModalRun)
{
    FormRegistry registry;
    QStringList journal;
    JournalForm dialog("AddSource", registry, journal);
    // Queued now, but run only once showModal has its event loop going, so the unload meets a
    // dialog that is already modal.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.unload(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Hiding the dialog ends a run that the unload failed to end, so the test fails after 5000 ms
    // instead of hanging. A single-shot timer that has fired is no longer active, which tells the
    // two endings apart.
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, &QDialog::hide);
    watchdog.start(5000);
    dialog.showModal();
    EXPECT_TRUE(watchdog.isActive()) << "the modal run did not end on unload";
    // The test never calls load() itself, so the first entry shows that showModal loads the form.
    EXPECT_EQ(journal, QStringList({"load AddSource", "unload AddSource"}));
}

TEST(Form, ControlArrayElementsAreNamedByIndex)
{
    QWidget window;
    QWidget ok(&window);
    QWidget cancel(&window);
    nameControl(&ok, "Command2", 0);
    nameControl(&cancel, "Command2", 1);
    EXPECT_EQ(ok.objectName(), "Command2(0)");
    EXPECT_EQ(window.findChild<QWidget*>("Command2(1)"), &cancel);
    EXPECT_EQ(elementName("Label1", 5), "Label1(5)");
}
