#pragma once
// What the engine objects of this family do alike: they end themselves in
// Release(), keep the registered callback object, and write a log text to
// standard output before handing it to the callback.

#include <cstdio>
#include <cstring>

namespace lanengine {

template <class Api, class Spi>
class EngineApiBase : public Api {
public:
    void Release() override { delete this; }
    int Reserved() override { return 0; }
    void RegisterSpi(Spi *spi) override { m_spi = spi; }

    // Never read as a format.
    void WriteLog(const char *text) override
    {
        if (!text)
            return;
        std::fwrite(text, 1, std::strlen(text), stdout);
        std::fflush(stdout);
        if (m_spi)
            m_spi->RspText(text);
    }

protected:
    virtual ~EngineApiBase() = default;

    Spi *m_spi = nullptr;
};

} // namespace lanengine
