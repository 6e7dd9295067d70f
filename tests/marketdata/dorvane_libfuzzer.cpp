// libFuzzer entry for the packet decoder (clang builds only).
#include "dorvane_fuzz_common.h"

#include <QLoggingCategory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=false"));
        return true;
    }();
    (void)quiet;
    static DORVANEMDAPI::DorvaneDecoder dec;
    dorvanefuzz::CheckingSink sink;
    // The first byte chooses the read size, the rest is the stream.
    if (size == 0)
        return 0;
    dorvanefuzz::feed(dec, sink, data + 1, size - 1, size_t(data[0]));
    return 0;
}
