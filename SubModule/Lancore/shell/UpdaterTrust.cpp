#include "shell/UpdaterTrust.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace LOZ_SC_Space {

QString updaterProgramName()
{
    return QStringLiteral("PatchKit");
}

QString trustedUpdaterPath(const QString &programDir)
{
    const QString path = programDir + QLatin1Char('/') + updaterProgramName();
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    if (!(st.st_mode & S_IXUSR) || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return QString();
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QString();
    return path;
}

} // namespace LOZ_SC_Space
