// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the QtTest programs: guards that put back the process-wide state a test
// changes, whether the test ends at its last line or at a failing check, and helper processes
// that run this test program again instead of forking a process that already has its
// QApplication (a fork copies Qt's threads' locks but not the threads).

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QProcess>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <cstring>
#include <optional>

namespace testhelpers {

// A window's control, found by its object name as the layout gives it. A missing control means
// the layout and the tests no longer agree; no test of that program can mean anything then.
template<typename T> T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named \"%s\" in %s", T::staticMetaObject.className(), name,
               parent->metaObject()->className());
    return found;
}

// Holds the application palette as it was and puts it back on leaving the scope, so a check that
// fails half-way through a test cannot leak its palette into the tests after it.
class PaletteGuard
{
public:
    PaletteGuard()
        : m_saved(QApplication::palette())
    {
    }
    ~PaletteGuard()
    {
        QApplication::setPalette(m_saved);
        // Widgets hear of the change through posted events; deliver them before the next test.
        QCoreApplication::processEvents();
    }
    PaletteGuard(const PaletteGuard &) = delete;
    PaletteGuard &operator=(const PaletteGuard &) = delete;

    const QPalette &saved() const { return m_saved; }

private:
    QPalette m_saved;
};

// Holds the working directory and goes back to it on leaving the scope.
class CurrentDirGuard
{
public:
    CurrentDirGuard()
        : m_saved(QDir::currentPath())
    {
    }
    ~CurrentDirGuard() { QDir::setCurrent(m_saved); }
    CurrentDirGuard(const CurrentDirGuard &) = delete;
    CurrentDirGuard &operator=(const CurrentDirGuard &) = delete;

private:
    QString m_saved;
};

// The text on the clipboard as bytes (the style text is ASCII), or "<no text>".
inline QByteArray clipboardBytes()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text().toLatin1() : QByteArray("<no text>");
}

// Chooses an entry of a list as the user does: the list's activated() signal follows the change,
// which a programmatic change alone never raises.
inline void chooseType(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The thumb's rectangle in a scroll bar, as its style lays it out.
inline QRect thumbOf(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->sliderPosition();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

// --- Helper processes -------------------------------------------------------------------------

// The first argument that makes a test program run one of its helpers instead of its tests.
inline constexpr char helperSwitch[] = "--test-helper";

// One helper a test program can run in a process of its own: `<program> --test-helper name
// arguments...`. It gets main()'s argc and argv, for an application object of its own if it
// needs one, and the arguments after its name; it returns the exit code.
struct Helper
{
    const char *name;
    int (*run)(int &argc, char **argv, const QStringList &arguments);
};

// When the program was started as a helper, runs it and gives its exit code; otherwise nothing,
// and the program goes on to its tests. Call it first thing in main(), before any QApplication.
template<std::size_t N>
std::optional<int> runHelperIfAsked(int &argc, char *argv[], const Helper (&helpers)[N])
{
    if (argc < 3 || std::strcmp(argv[1], helperSwitch) != 0)
        return std::nullopt;
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    for (const Helper &helper : helpers) {
        if (std::strcmp(argv[2], helper.name) == 0)
            return helper.run(argc, argv, arguments);
    }
    return 120; // no such helper
}

// Starts this test program as helper `name`; the caller talks to it and waits for it.
inline void startHelper(QProcess &process, const char *name, const QStringList &arguments = {})
{
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(
        QStringList { QString::fromLatin1(helperSwitch), QString::fromLatin1(name) } + arguments);
    // What the helper says on stderr goes with this test's own output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
}

// Runs helper `name` to its end; its exit code, or -1 when it did not start, crashed or was
// still running after the timeout (then it is killed).
inline int runHelper(const char *name, const QStringList &arguments = {}, int timeoutMs = 120000)
{
    QProcess process;
    startHelper(process, name, arguments);
    process.closeWriteChannel();
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace testhelpers

// QTEST_MAIN with helpers: the program runs a helper when asked to, its tests otherwise.
#define TESTHELPERS_MAIN(TestObject, helpers)                                                      \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (const std::optional<int> code = testhelpers::runHelperIfAsked(argc, argv, helpers))    \
            return *code;                                                                          \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
