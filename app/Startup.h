// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Checks and settings made before the program's first window.
namespace startup {

// Opens each of the standard descriptors 0-2 that is closed, before anything else opens a file:
// otherwise the next file opened (the X connection, Qt's event descriptor) takes its number and
// receives what is meant for the stream. A closed standard output is opened read-only, so that
// what the program writes there fails and is reported as any failed write.
void openClosedStandardStreams();

// A file-size limit makes writes fail (the error boxes say so) instead of ending the program.
void ignoreFileSizeLimit();

// The program's one message handler, for the whole run. Until the window is begun, Qt's notes
// (no runtime directory and the like) are dropped: the command line's answers are the program's
// own lines only; critical messages are shown, and a fatal one ends the program with exit code 1.
void installMessageHandler();

// From here until windowingReached(), Qt's messages are held back. A failure to reach the
// windowing system ends the program with exit code 1 and one line naming what it tried (Qt's
// -platform and -display options, when given, else the environment), followed by the messages
// held, where Qt would print its own lines and abort.
void holdMessagesUntilWindowing(const QString &platform, const QString &display);

// The held messages are passed on to Qt's own handler, as are all later ones.
void windowingReached();

// From here on (the application object made), SIGTERM, SIGINT and SIGHUP end the event loop, so
// the program ends as on a normal exit and keeps what it was about to write; a second one (any of
// the three) ends it at once, as before. A signal ignored at start (nohup, a background job) stays
// ignored. The handler itself only writes a byte to a pipe the event loop watches.
void quitOnTerminationSignals();

// After the window has gone: when a termination signal ended the event loop, ends the program by
// that very signal, so the parent sees the status it always saw. Otherwise returns.
void endAsSignalled();

} // namespace startup
