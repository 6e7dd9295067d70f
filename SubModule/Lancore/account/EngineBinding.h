#pragma once
// Binding of a strategy engine library by absolute path from the library
// folder in force (WindowManager::setMyDllDirectory): the engine's factory
// and version text are resolved by their exported names. A library that is
// missing or lacks either name is reported with one log line (once per
// library for the run) and nothing is bound; the account goes on without
// that engine.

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

// The binding steps the TWAP and POV engines share: the engine object from
// the library folder in force, its version text, the callback registered,
// language 0 (Chinese), the account kind (1 stock, 2 credit) and Init, in
// this order. Null, with nothing called, when the library cannot be bound.
template <class Api, class SpiInterface>
Api *createStrategyEngine(const QString &libraryName, const char *createSymbol, const char *versionSymbol,
                          SpiInterface *spi, int apiType)
{
    Api *engine = createEngine<Api>(libraryName, createSymbol, versionSymbol);
    if (engine) {
        engine->RegisterSpi(spi);
        engine->SetLanguage(0);
        engine->SetApiType(apiType);
        engine->Init();
    }
    return engine;
}

} // namespace LOZ_SC_Space
