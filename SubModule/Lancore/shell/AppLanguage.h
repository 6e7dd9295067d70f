#pragma once

namespace LOZ_SC_Space {

// Interface language; the value is the column index of the bilingual texts.
enum AppLanguage : int {
    AppLanguage_Chinese = 0,
    AppLanguage_English = 1,
};

} // namespace LOZ_SC_Space
