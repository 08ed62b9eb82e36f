#pragma once
// The requests to end that come from outside as signals: a closed terminal (SIGHUP), Ctrl-C
// (SIGINT) and a termination request (SIGTERM) end the program the way closing its window does,
// after the frame that runs, with the report and the saved data written. A reader that went
// away (SIGPIPE) ends nothing: the write that hit it fails and is reported like any other.

namespace Platform {

// Installs the handlers; called first thing in main, before SDL would install its own.
void CatchQuitSignals();
// Whether one of those signals has come since CatchQuitSignals.
bool QuitSignalled();
// The name of the signal that came ("SIGHUP (the terminal was closed)"; empty when none has), for the message that says
// why the program ends.
const char* QuitSignalName();

}  // namespace Platform
