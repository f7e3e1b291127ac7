// DatasheetCommands: the six commands of the Datasheets menu (shown in development mode). Each
// writes one PDF document into the project's "Datasheets" folder on the worker thread, with the
// progress window, and opens it in the desktop's viewer; a set too large to write is refused
// in words.
#pragma once

#include <QObject>

namespace rw {

class MainCommands;
struct EditorWindows;
enum class DatasheetCommand;

class DatasheetCommands : public QObject {
    Q_OBJECT
public:
    DatasheetCommands(MainCommands& commands, QWidget& window, const EditorWindows& windows);

    void run(DatasheetCommand command);

private:
    MainCommands& commands_;
    QWidget& window_;
    const EditorWindows& windows_;
};

} // namespace rw
