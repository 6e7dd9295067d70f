#pragma once
// Binding of a strategy engine library by absolute path from the library
// folder in force (WindowManager::setMyDllDirectory): the engine's factory
// and version text are resolved by their exported names. A library that is
// missing or lacks either name is reported with one log line and nothing is
// bound; the account goes on without that engine.

#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

struct EngineEntryPoints
{
    void *create = nullptr;    // static Api *Create...()
    void *version = nullptr;   // static const char *GetApiVersion()
};

LANCORE_EXPORT bool bindEngineLibrary(const QString &libraryName, const char *createSymbol,
                                      const char *versionSymbol, EngineEntryPoints &out);

// Creates the engine object; null when the library cannot be bound. The
// version text goes to the debug output, as the binding steps ask.
template <class Api>
Api *createEngine(const QString &libraryName, const char *createSymbol, const char *versionSymbol)
{
    EngineEntryPoints entry;
    if (!bindEngineLibrary(libraryName, createSymbol, versionSymbol, entry))
        return nullptr;
    return reinterpret_cast<Api *(*)()>(entry.create)();
}

} // namespace LOZ_SC_Space
