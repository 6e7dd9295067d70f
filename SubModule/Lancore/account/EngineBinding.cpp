#include "account/EngineBinding.h"

#include "shell/WindowManager.h"

#include <lanos/Library.h>

#include <QDebug>
#include <QFile>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace LOZ_SC_Space {

bool bindEngineLibrary(const QString &libraryName, const char *createSymbol, const char *versionSymbol,
                       EngineEntryPoints &out)
{
    const QString path = WindowManager::instance()->engineLibraryPath(libraryName);
    // The loader takes the path in the file system's encoding.
    const std::string file = QFile::encodeName(path).toStdString();
    // A library stays loaded for the run: its engine objects live in it.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<lanos::Library>> libraries;
    // Every account asks again; a library that is not there is told once.
    static std::set<std::string> reported;
    QString error;
    bool firstFailure = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (path.isEmpty()) {
            error = QStringLiteral("no library folder in force");
        } else {
            std::unique_ptr<lanos::Library> &lib = libraries[file];
            if (!lib)
                lib = std::make_unique<lanos::Library>(file);
            out.create = lib->resolve(createSymbol);
            out.version = out.create ? lib->resolve(versionSymbol) : nullptr;
            if (!out.create || !out.version)
                error = QFile::decodeName(lib->errorString().c_str());
        }
        if (!error.isEmpty())
            firstFailure = reported.insert((path.isEmpty() ? libraryName : path).toStdString()).second;
    }
    if (!error.isEmpty()) {
        out = EngineEntryPoints();
        if (firstFailure)
            WindowManager::instance()->LogDetail(
                QStringLiteral("策略引擎%1无法加载，该功能不可用：%2 %3").arg(libraryName, path, error),
                LogLevel::warn);
        return false;
    }
    qDebug().noquote() << libraryName << reinterpret_cast<const char *(*)()>(out.version)();
    return true;
}

} // namespace LOZ_SC_Space
