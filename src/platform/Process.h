// Starting another program and waiting for it. Arguments go straight to the program, never
// through a shell, so no text in them can change what runs. The wait blocks the calling thread:
// a window waits through its desktop services, which wait on a worker.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rw {

struct ProcessOptions {
    int timeoutMs = 30000;    // a negative value waits for as long as the program runs
    QString workingFolder;    // empty: the current folder
    QByteArray standardInput; // written to the program, then its input is closed
};

struct ProcessResult {
    bool started = false;
    bool finished = false; // ended by itself (not killed after the time-out)
    bool timedOut = false;
    int exitCode = -1; // only meaningful when finished
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorText; // why it could not be started or was stopped, in words

    bool succeeded() const { return finished && exitCode == 0; }
};

// Starts program with arguments and waits until it ends or the time-out passes; a program still
// running then is killed.
ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const ProcessOptions& options = {});

// The full path of a program found on PATH; empty when there is none.
QString FindProgram(const QString& name);

} // namespace rw
