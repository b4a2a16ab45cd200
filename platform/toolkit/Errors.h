// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace toolkit {

// A failure with one of the toolkit's message texts. className() names it in the fatal report.
class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    virtual const char *className() const noexcept { return "Exception"; }
};

class EFCreateError : public Exception
{
public:
    // systemError: the errno of the open that failed; 0 when the file was refused for what it is.
    explicit EFCreateError(const std::string &message, int systemError = 0)
        : Exception(message)
        , FSystemError(systemError)
    {
    }
    const char *className() const noexcept override { return "EFCreateError"; }
    int systemError() const noexcept { return FSystemError; }

private:
    int FSystemError;
};

class EWriteError : public Exception
{
public:
    using Exception::Exception;
    const char *className() const noexcept override { return "EWriteError"; }
};

// The application title: the main window's caption and the error boxes' caption.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The text the standard error box shows: the message, plus a full stop when its last character
// sorts after ".".
QString errorBoxText(const QString &message);

// The standard error box: modal, captioned with the application title, error icon, one OK button.
void showErrorBox(const QString &message);

// The fatal start-up report ("Application Error"); returns the exit code, 1.
int reportFatal(const std::exception &error);
QString fatalReportText(const std::exception &error);

// Tests replace the modal boxes with a recorder. An empty function restores the real boxes.
using MessageBoxHook = std::function<void(const QString &caption, const QString &text)>;
void setMessageBoxHook(MessageBoxHook hook);

void showException(const std::exception &error) noexcept;

// Runs a handler body; no exception crosses into Qt's event dispatch.
template<class Body> void guarded(Body &&body) noexcept
{
    try {
        body();
    } catch (const std::exception &error) {
        showException(error);
    } catch (...) {
        showException(std::runtime_error("Unknown exception"));
    }
}

} // namespace toolkit
