// The report Preferences, offscreen: opening the dialog on each of its panels (built, shown
// and painted once) and one Apply of the whole form into the options, each as the median and
// the longest of a few runs.
//
//   bench_preferences
#include "QuietDesktop.h"
#include "press/PreferencesForm.h"
#include "report/options/ReportSettingsFile.h"
#include "ui/base/DesktopServices.h"
#include "ui/press/PreferencesDialog.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace rw;

using bench::QuietDesktop;

void Report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %7.2f ms, longest %7.2f ms (%zu runs)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietDesktop desktop;
    ReportOptions options;
    SetDefaultOpts(options, ReportSettingsContext{});
    std::vector<double> open, apply;
    for (int round = 0; round < 3; ++round)
        for (int panel = 0; panel < PrefPanelCount; ++panel) {
            QElapsedTimer timer;
            timer.start();
            PreferencesDialogSetup setup;
            setup.options = &options;
            PreferencesDialog dialog(desktop, setup, panel);
            dialog.show();
            QApplication::processEvents();
            open.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            const PreferencesApplied applied = dialog.form().apply(options);
            apply.push_back(timer.nsecsElapsed() / 1e6);
            if (!applied.ok)
                return 1;
        }
    Report("open the dialog on a panel", open);
    Report("apply the whole form", apply);
    return 0;
}
