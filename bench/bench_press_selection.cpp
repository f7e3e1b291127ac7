// The person selection and branch dialogs of the report window on large generated lists,
// offscreen:
//   - the subject table of N persons built and sorted (on the worker thread, while loading);
//   - the subject dialog's two lists filled from it, the stored subject preselected;
//   - a keystroke in the surname list (its type-ahead search) and a surname chosen (the
//     first-name list filled anew);
//   - a Find over the whole table;
//   - the branch tree of B branches built and shown.
//
//   bench_press_selection                          1,000,000 persons, 10,000 branches
//   bench_press_selection --persons=N --branches=B
#include "QuietDesktop.h"
#include "core/Strings.h"
#include "press/BranchTree.h"
#include "press/FindIndividual.h"
#include "press/SubjectTable.h"
#include "ui/base/DesktopServices.h"
#include "ui/press/BranchSelectionDialog.h"
#include "ui/press/SubjectDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

using namespace rw;

using bench::QuietDesktop;

// Persons with surnames from a list of 20,000 and given names from one of 400, in random order.
std::vector<SubjectEntry> Persons(int count)
{
    std::mt19937 random(54);
    const auto word = [&](int length) {
        QString w;
        w += QChar(char16_t(u'A' + random() % 26));
        for (int i = 1; i < length; ++i)
            w += QChar(char16_t(u'a' + random() % 26));
        return w;
    };
    QStringList surnames, given;
    for (int i = 0; i < 20000; ++i)
        surnames << word(5 + int(random() % 6));
    for (int i = 0; i < 400; ++i)
        given << word(3 + int(random() % 6));
    std::vector<SubjectEntry> persons(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SubjectEntry& p = persons[size_t(i)];
        p.surname = surnames[int(random() % surnames.size())];
        p.text = given[int(random() % given.size())] + u' ' + given[int(random() % given.size())];
        p.id = QStringLiteral("I%1").arg(i + 1);
        const int born = 1700 + int(random() % 300);
        p.span = QStringLiteral("%1-%2").arg(born).arg(born + int(random() % 90));
        p.person = i + 1;
    }
    return persons;
}

double Ms(QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    int persons = 1000000, branches = 10000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            persons = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--branches=", 11) == 0)
            branches = std::atoi(argv[i] + 11);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietDesktop desktop;
    TextOrder order(QStringLiteral("en_US"));
    const Translate same = [](const QString& s) { return s; };

    std::vector<SubjectEntry> list = Persons(persons);
    QElapsedTimer clock;
    clock.start();
    SelectionTable table;
    table.build(std::move(list), order);
    std::printf("subject table of %d persons built and sorted: %.0f ms\n", persons, Ms(clock));

    FindMemory find;
    clock.restart();
    SubjectDialog dialog(table, order, find, desktop, same);
    dialog.preselect(QStringLiteral("I%1").arg(persons / 2));
    dialog.show();
    QApplication::processEvents();
    std::printf("subject dialog's lists filled (%lld surnames): %.0f ms (target 1000)\n",
                qlonglong(table.surnameItems().size()), Ms(clock));

    QComboBox* surnames = dialog.surnameList();
    surnames->setFocus();
    double worstKey = 0;
    for (const char* key : {"M", "Q", "Z", "B"}) {
        clock.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key[0] - 'A'), Qt::NoModifier,
                        QString::fromLatin1(key));
        QApplication::sendEvent(surnames, &press);
        Q_EMIT surnames->activated(surnames->currentIndex());
        QApplication::processEvents();
        worstKey = std::max(worstKey, Ms(clock));
    }
    std::printf("keystroke in the surname list, first-name list refilled: worst %.1f ms "
                "(target 50)\n",
                worstKey);

    double worstFind = 0;
    for (const char* words : {"ab 1800", "zzzz", "i12345", ""}) {
        clock.restart();
        FindIndividuals(table, QString::fromLatin1(words), false);
        worstFind = std::max(worstFind, Ms(clock));
    }
    std::printf("Find over %d entries: worst %.0f ms (target 200)\n", persons, worstFind);

    std::vector<BranchEntry> entries(static_cast<size_t>(branches));
    for (int i = 0; i < branches; ++i) {
        BranchEntry& e = entries[size_t(i)];
        e.row = i + 2;
        e.root = i + 10;
        // Every fifth branch at the top, the others under the branch before.
        e.viaRoot = i % 5 == 0 ? 1 : e.root - 1;
        e.members = 1 + i % 7;
        e.id = QStringLiteral("I%1").arg(e.root);
        e.name = QStringLiteral("Person %1").arg(e.root);
        e.viaName = QStringLiteral("Person %1").arg(e.viaRoot);
    }
    clock.restart();
    BranchTree tree(BranchClass::Indirect, std::move(entries), 1, {}, same);
    BranchSelectionDialog branchDialog(tree, same);
    branchDialog.show();
    QApplication::processEvents();
    std::printf("branch tree of %d branches built and shown: %.0f ms (target 500)\n", branches,
                Ms(clock));
    return 0;
}
