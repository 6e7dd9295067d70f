#pragma once
// Public interface of the compound-condition engine library (ComboEngine),
// which lives outside this tree: the factory, the version text and the
// operations the account store binds with. The compound-condition service
// adds the engine's task, indicator and order operations after slot 7, and
// the callback operations to ComboEngineSpi, in their slot order.

#if defined(_WIN32)
#define MYCOMBOENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYCOMBOENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYCOMBOENGINEAPI {

// The caller's side of the engine (CompCondSpi implements it).
class ComboEngineSpi {
protected:
    virtual ~ComboEngineSpi() = default;
};

class MYCOMBOENGINEAPI_EXPORT ComboEngineApi {
public:
    static ComboEngineApi *CreateCompCondApi();
    static const char *GetApiVersion();

    /*0*/ virtual void Release() = 0;
    /*1*/ virtual void Init() = 0;
    /*2*/ virtual int Reserved2() = 0;
    /*3*/ virtual void RegisterSpi(ComboEngineSpi *spi) = 0;
    /*4*/ virtual int Reserved4() = 0;
    /*5*/ virtual int SetLanguage(int language) = 0;
    /*6*/ virtual int Reserved6() = 0;
    /*7*/ virtual int Reserved7() = 0;

protected:
    ~ComboEngineApi() = default;
};

constexpr const char *kCreateCompCondApiSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi17CreateCompCondApiEv";
constexpr const char *kGetApiVersionSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi13GetApiVersionEv";

} // namespace MYCOMBOENGINEAPI
