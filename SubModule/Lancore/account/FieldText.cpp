#include "account/FieldText.h"

#include "common/Util.h"

#include <cstring>
#include <string>

namespace LOZ_SC_Space {

void copyFieldText(char *dst, size_t dstSize, const QString &text, int maxChars)
{
    if (!dst || dstSize == 0)
        return;
    std::memset(dst, 0, dstSize);
    if (maxChars <= 0)
        return;
    const std::string gbk = Util::QStr2str(text.left(maxChars));
    const size_t room = dstSize - 1;
    size_t len = 0;
    while (len < gbk.size()) {
        const unsigned char c = static_cast<unsigned char>(gbk[len]);
        const size_t step = (c >= 0x81 && c <= 0xFE && len + 1 < gbk.size()) ? 2 : 1;
        if (len + step > room)
            break;
        len += step;
    }
    std::memcpy(dst, gbk.data(), len);
}

} // namespace LOZ_SC_Space
