#pragma once

// Checks and settings made before the program's first window.
namespace startup {

// A file-size limit makes writes fail (the error boxes say so) instead of ending the program.
void ignoreFileSizeLimit();

// From here until windowingReached(), a failure to reach the windowing system ends the program
// with one line on standard error naming the display it tried, and exit code 1, where Qt would
// print its own lines and abort. Qt's other messages meanwhile are held back and then passed on.
void reportUnreachableWindowing(int argc, char **argv);
void windowingReached();

} // namespace startup
