// What the report window tests share: a report work with canned figures, and waiting for the
// window's work on its worker thread.
#pragma once

#include "press/ReportWork.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

// Canned figures: a file of 12 persons with media, notes and sources, whose analysis finds
// indirect relations and one unconnected group.
class CannedWork : public rw::ReportWork {
public:
    rw::ReportOptions opts;
    bool failLoad = false;
    bool failAnalysis = false;
    std::atomic<bool> holdCreate{false};  // create waits until cancelled
    std::atomic<bool> askInCreate{false}; // create asks a question first
    std::atomic<int> createAnswer{0};
    QStringList loadNotices;             // the processing log of each load
    std::atomic<int> unopenedCreates{0}; // so many creates find their file cannot be opened
    QStringList calls;
    QStringList admittedSubjects; // of each load: the subject let in whatever its restriction
    qint32 createdPages = 7;      // the pages a create tells it came to
    qint32 mediaItems = 2, documents = 0; // of the loaded data
    QString subjectFile;                  // the subject's name as a report file is named after it
    std::vector<rw::LatchRow> latchRows = std::vector<rw::LatchRow>(4);

    rw::ReportOptions& options() override { return opts; }
    rw::LoadedData load(const QString& file, bool fullLoad, const QString& admitted,
                        const rw::WorkProgress& p) override
    {
        calls << QStringLiteral("load %1%2")
                     .arg(file, fullLoad ? QStringLiteral(" full") : QString());
        admittedSubjects << admitted;
        p.show(QStringLiteral("Loading..."), 1, 2);
        rw::LoadedData d;
        if (failLoad) {
            d.title = QStringLiteral("Not GEDCOM");
            d.message = QStringLiteral("No individuals.  Possibly not a valid GEDCOM file");
            return d;
        }
        d.loaded = true;
        d.notices = loadNotices;
        d.persons = 12;
        d.families = 4;
        d.mediaItems = mediaItems;
        d.notes = 3;
        d.sources = 5;
        d.placeEntries = 7;
        d.facts.dataLoaded = true;
        d.facts.mediaCount = mediaItems;
        d.facts.documentCount = documents;
        d.facts.noteCount = 3;
        d.facts.sourcesPresent = true;
        d.facts.placeEntries = 7;
        return d;
    }
    std::vector<rw::SubjectEntry> subjects() override
    {
        const auto entry = [](const char* surname, const char* given, const char* id) {
            rw::SubjectEntry e{QString::fromUtf8(surname), QString::fromUtf8(given),
                               QString::fromUtf8(id)};
            e.givenNames = e.text;
            return e;
        };
        return {entry("Smith", "Ann", "I1"), entry("Smith", "John", "I2"),
                entry("West", "Mary", "i3")};
    }
    rw::AnalysisSummary analyse(const QString& subject, const rw::WorkProgress&) override
    {
        calls << QStringLiteral("analyse %1").arg(subject);
        rw::AnalysisSummary a;
        if (failAnalysis) {
            a.message = QStringLiteral("The subject is no longer in the file.");
            return a;
        }
        a.done = true;
        a.subjectName = QStringLiteral("Ann Smith");
        a.related = 8;
        a.indirect = 2;
        a.sections = 3;
        a.unconnected = 2;
        a.unconnectedSegments = 1;
        a.facts.analysisDone = true;
        a.facts.indirectRelationCount = 2;
        a.facts.subjectHasAncestors = true;
        return a;
    }
    rw::BranchLatches latches() override
    {
        for (size_t i = 1; i < latchRows.size(); ++i)
            latchRows[i].RootIndi = qint32(i);
        return {&latchRows, 2, 2, [](qint32 p) { return QStringLiteral("I%1").arg(p); }};
    }
    QString subjectFileName() override { return subjectFile; }
    QHash<int, QString> phrases; // the report language's phrases by number
    QString reportPhrase(int number) override { return phrases.value(number); }
    rw::SizeEstimateInput sizeCounts() override
    {
        rw::SizeEstimateInput in;
        in.persons = in.loadedPersons = 100;
        in.latchCount = 1;
        in.sources = opts.IncludeSources == 1;
        return in;
    }
    rw::CreateOutcome create(const QString& folder, const QString& baseName,
                             const rw::WorkProgress& p) override
    {
        calls << QStringLiteral("create %1 ").arg(opts.OutputFormat) + folder +
                     (baseName.isEmpty() ? QString() : u'/' + baseName);
        rw::CreateOutcome c;
        if (unopenedCreates > 0) {
            --unopenedCreates;
            c.unopenedFile = folder + u'/' +
                             (baseName.isEmpty() ? QStringLiteral("RTPS") : baseName) +
                             QStringLiteral(".pdf");
            c.error = QStringLiteral("Cannot write ") + c.unopenedFile;
            return c;
        }
        if (p.pagesCreated)
            p.pagesCreated(0);
        if (askInCreate)
            createAnswer =
                p.ask(QStringLiteral("Replace the report?"), QStringLiteral("File Exists"), 4, 32);
        while (holdCreate && !p.cancelled())
            QThread::msleep(5);
        if (p.cancelled()) {
            c.cancelled = true;
            return c;
        }
        if (p.pagesCreated)
            p.pagesCreated(createdPages);
        c.ok = true;
        c.files << folder + u'/' + (baseName.isEmpty() ? QStringLiteral("RTPS") : baseName) +
                       QStringLiteral(".pdf");
        return c;
    }
    void imageStore(rw::ImageStoreCommand command, const rw::WorkProgress&) override
    {
        calls << (command == rw::ImageStoreCommand::Size ? QStringLiteral("image store size")
                                                         : QStringLiteral("image store clear"));
    }
    QString imageStoreFolder() override { return QStringLiteral("/images"); }
    bool resetSectionFile() override
    {
        calls << QStringLiteral("reset sections");
        return true;
    }
};

// Waits until the window has taken the result of its running work.
template <typename Window> bool WaitForWork(Window& window, int count = 1, int ms = 20000)
{
    QSignalSpy spy(&window, &Window::workFinished);
    QElapsedTimer clock;
    clock.start();
    while (spy.count() < count && clock.elapsed() < ms)
        spy.wait(50);
    return spy.count() >= count;
}
