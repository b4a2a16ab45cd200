// SPDX-License-Identifier: MIT
#include "toolkit/Errors.h"

#include "toolkit/Product.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace toolkit {

namespace {

// Turns exceptions into message texts and puts them in front of the user. The reporting functions
// all end in showBox, which either runs a modal QMessageBox or hands the same strings to an
// installed hook. showException is for failures the program survives, reportFatal for those that
// end it. The title and the hook live in function-local statics, so both exist from their first
// use on, and the title starts as productTitle until setApplicationTitle replaces it.
QString &titleStorage()
{
    static QString title = QString::fromLatin1(productTitle);
    return title;
}

MessageBoxDetailHook &hookStorage()
{
    static MessageBoxDetailHook hook;
    return hook;
}

// The toolkit's own exceptions name themselves through the virtual className(); any other type
// gets its C++ name from typeid, such as "std::runtime_error".
QString className(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return QString::fromLatin1(own->className());
    const char *mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter. When it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

void showBox(const QString &caption, const QString &text, const QString &detail)
{
    // A hook replaces the box entirely, so nothing modal blocks while one is installed.
    if (const auto &hook = hookStorage()) {
        hook(caption, text, detail);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // Below the message, which stays as it always reads.
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.exec();
}

// The toolkit's own message texts in the user's language; any other message as it is.
QString translatedMessage(const QString &message)
{
    // The path varies, so this text is matched by its prefix and the rest fills %1 in the
    // translated form.
    const QString createFile = QStringLiteral("Cannot create file ");
    if (message.startsWith(createFile))
        return QCoreApplication::translate("toolkit::Errors", "Cannot create file %1")
            .arg(message.mid(createFile.size()));
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the lookup happens below. They
    // must stay equal to the texts thrown, or the message appears untranslated.
    for (const char *text : { QT_TRANSLATE_NOOP("toolkit::Errors", "Stream write error"),
                              QT_TRANSLATE_NOOP("toolkit::Errors", "Unknown exception") }) {
        if (message == QLatin1String(text))
            return QCoreApplication::translate("toolkit::Errors", text);
    }
    return message;
}

QString detailOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return QString::fromLocal8Bit(own->detail());
    return {};
}

} // namespace

QString applicationTitle()
{
    return titleStorage();
}

void setApplicationTitle(const QString &title)
{
    titleStorage() = title;
}

QString errorBoxText(const QString &message)
{
    // By character code, "Disk full" gains a full stop and so does a text ending in "?", while one
    // ending in "!", ")" or "." stays as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void Exception::addDetail(const std::string &sentence)
{
    if (sentence.empty())
        return;
    // The space goes only between sentences: "A." and then "B." give "A. B.".
    FDetail += FDetail.empty() ? sentence : ' ' + sentence;
}

std::string systemReason(int systemError)
{
    std::string reason = std::strerror(systemError);
    return reason + '.';
}

void showErrorBox(const QString &message, const QString &detail)
{
    showBox(applicationTitle(), errorBoxText(message), detail);
}

void showException(const std::exception &error) noexcept
{
    // Building the texts, the box or a hook may throw, and an exception leaving this noexcept
    // function would end the program; stderr is the fallback.
    try {
        showErrorBox(translatedMessage(QString::fromLocal8Bit(error.what())), detailOf(error));
    } catch (...) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

QString fatalReportText(const std::exception &error)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The address of the exception object, not of the code that threw it.
    const auto address = reinterpret_cast<quintptr>(&error);
    // One arg() call fills all four places in a single pass, so a "%1" inside the message itself
    // is not replaced.
    return QCoreApplication::translate("toolkit::Errors", "Exception %1 in module %2 at %3.\n%4")
        .arg(className(error), module,
             QStringLiteral("%1")
                 .arg(address, int(sizeof(void *) * 2), 16, QLatin1Char('0'))
                 .toUpper(),
             translatedMessage(QString::fromLocal8Bit(error.what())));
}

// Writes to stderr before opening the box, so the report is out even if the box cannot be shown.
// It calls showBox directly, which keeps the fixed caption and adds no full stop.
int reportFatal(const std::exception &error)
{
    const QString text = fatalReportText(error);
    const QString detail = detailOf(error);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(detail));
    showBox(QCoreApplication::translate("toolkit::Errors", "Application Error"), text, detail);
    return 1;
}

void setMessageBoxHook(MessageBoxHook hook)
{
    // An empty function wrapped in the lambda below would make the stored hook look set, and
    // calling it would throw std::bad_function_call.
    if (!hook) {
        hookStorage() = {};
        return;
    }
    hookStorage() = [hook = std::move(hook)](const QString &caption, const QString &text,
                                             const QString &) { hook(caption, text); };
}

// Shares one slot with setMessageBoxHook, so the later call of either wins.
void setMessageBoxDetailHook(MessageBoxDetailHook hook)
{
    hookStorage() = std::move(hook);
}

} // namespace toolkit
