// SPDX-License-Identifier: MIT
// Replays a fuzzing corpus: every file named on the command line, or in a directory named there.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

// Feeds files one by one to the fuzz target's entry point in an ordinary process. Setup runs
// before the first input and teardown after the last, because the inputs share one harness. An
// unreadable file ends the run with 2.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
void htmlviewFuzzFinish();

int main(int argc, char *argv[])
{
    LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList files;
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(arg).isDir()) {
            // Subdirectories are not entered.
            QDirIterator it(arg, QDir::Files);
            while (it.hasNext())
                files << it.next();
            // Directory iteration has no guaranteed order; sorting makes runs repeatable.
            files.sort();
        } else {
            files << arg;
        }
        for (const QString &name : files) {
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
                return 2;
            }
            // Must outlive the call, since the target wraps these bytes without copying.
            const QByteArray bytes = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                   std::size_t(bytes.size()));
            ++count;
        }
    }
    htmlviewFuzzFinish();
    std::printf("replayed %d inputs\n", count);
    // An empty corpus counts as failure.
    return count > 0 ? 0 : 1;
}
