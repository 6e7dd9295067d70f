#pragma once
// Security codes as the engines name them ("SH600000", "SZH00001") and the
// keys of the terminal ("600000_1", "00001_2").

#include <string>

namespace lanengine {

// The security key of an 8-character code: its digits (5 after "H" for a
// Hong Kong connect code, else 6), "_" and the exchange digit ('1' "SH",
// '2' "SZ", '4' "BJ"); empty for any other code.
inline std::string securityKeyOfCode(const std::string &code)
{
    if (code.size() != 8)
        return std::string();
    char exchange = 0;
    if (code.compare(0, 2, "SH") == 0)
        exchange = '1';
    else if (code.compare(0, 2, "SZ") == 0)
        exchange = '2';
    else if (code.compare(0, 2, "BJ") == 0)
        exchange = '4';
    if (!exchange)
        return std::string();
    const std::string digits = code[2] == 'H' ? code.substr(3) : code.substr(2);
    return (digits + "_" + exchange).substr(0, 9);
}

// The letters of an exchange code in log lines: "SH", "SZ", "BJ", or nothing.
inline const char *exchangeLetters(char exchange)
{
    return exchange == '1' ? "SH" : exchange == '2' ? "SZ" : exchange == '4' ? "BJ" : "";
}

inline bool isBuyDirection(char direction)
{
    return direction == '0' || direction == 'i';
}

inline bool isSellDirection(char direction)
{
    return direction == '1' || direction == 'j';
}

} // namespace lanengine
