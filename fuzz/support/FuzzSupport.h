// What the fuzz targets share: a shell that answers every message without showing it, the one
// input file of a run and the Qt application that file and text handling expect.
#pragma once

#include "core/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace rw::fuzz {

// Messages are the expected outcome of most inputs: answered with `answer` and not shown.
class SilentShell : public Shell {
public:
    explicit SilentShell(MessageResult answer = MessageResult::No) : answer_(answer) {}
    MessageResult messageBox(const QString&, const QString&, MessageButtons, MessageIcon) override
    {
        return answer_;
    }
    void setClipboardText(const QString&) override {}
    void unloadAllForms(const QString&) override {}
    void setScreenMousePointer(MousePointer) override {}
    bool inputWaiting() override { return false; }
    void runPendingEvents() override {}

private:
    MessageResult answer_;
};

// The path of the run's input file `name` in a folder of its own, removed at the end of the run.
inline QString InputPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// Writes an input to path, replacing what the previous input left.
inline void WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort(); // the run cannot go on without its input file
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

// The application object of the run, made once (call from LLVMFuzzerInitialize).
inline void StartApplication(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
}

} // namespace rw::fuzz
