#pragma once
// The engine records' fixed-width text fields: read up to their NUL, written
// cut to their width and always terminated.

#include <QString>

#include <algorithm>
#include <cstring>
#include <string>

namespace LOZ_SC_Space {
namespace gridtext {

template <size_t N>
QString read(const char (&field)[N])
{
    return QString::fromLatin1(field, int(strnlen(field, N)));
}

template <size_t N>
void write(char (&field)[N], const char *src, size_t srcCapacity)
{
    const size_t n = std::min(strnlen(src, srcCapacity), N - 1);
    std::memcpy(field, src, n);
    std::memset(field + n, 0, N - n);
}

template <size_t N>
void write(char (&field)[N], const std::string &src)
{
    write(field, src.data(), src.size());
}

template <size_t N>
void write(char (&field)[N], const QString &src)
{
    write(field, src.toLatin1().toStdString());
}

} // namespace gridtext
} // namespace LOZ_SC_Space
