// RunOnSignals: signals that end a desktop program (SIGTERM at the end of a session, SIGINT from
// a terminal) turned into a call on the event loop. The handler only writes a byte to a socket
// the loop reads, so the call may do anything a window does (ask, close, quit).
#pragma once

#include <functional>
#include <initializer_list>

class QObject;

namespace rw {

// From now on each of the signals runs react on owner's thread, until owner is gone. One set of
// signals a program: a later call replaces the earlier one's reaction.
void RunOnSignals(QObject& owner, std::initializer_list<int> signals, std::function<void()> react);

// The program is told to end and nobody is there to answer: every modal dialog and message box
// open now is closed as its Cancel does, so that whatever waits for one goes on.
void CloseModalDialogs();

} // namespace rw
