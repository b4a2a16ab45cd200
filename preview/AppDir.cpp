#include "AppDir.h"

#include <QCoreApplication>
#include <QFile>

std::string GetAppDir()
{
    // applicationDirPath() reads /proc/self/exe, not argv[0].
    std::string dir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}
