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

    // What failed and why, in the system's words ("No space left on device"), said after the
    // message without changing it; empty when the message says all there is.
    const std::string &detail() const noexcept { return FDetail; }
    void setDetail(std::string detail) { FDetail = std::move(detail); }
    // Appends a sentence to the detail.
    void addDetail(const std::string &sentence);

private:
    std::string FDetail;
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

// The system's reason for an errno, as a sentence: "No space left on device."
std::string systemReason(int systemError);

// The application title: the main window's caption and the error boxes' caption.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// The text the standard error box shows: the message, plus a full stop when its last character
// sorts after ".".
QString errorBoxText(const QString &message);

// The standard error box: modal, captioned with the application title, error icon, one OK button.
// A detail, when there is one, stands below the message as the box's informative text.
void showErrorBox(const QString &message, const QString &detail = {});

// The fatal start-up report ("Application Error"); returns the exit code, 1.
int reportFatal(const std::exception &error);
QString fatalReportText(const std::exception &error);

// Tests replace the modal boxes with a recorder. An empty function restores the real boxes.
using MessageBoxHook = std::function<void(const QString &caption, const QString &text)>;
void setMessageBoxHook(MessageBoxHook hook);
// The same, with the box's detail (empty when it has none).
using MessageBoxDetailHook
    = std::function<void(const QString &caption, const QString &text, const QString &detail)>;
void setMessageBoxDetailHook(MessageBoxDetailHook hook);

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
