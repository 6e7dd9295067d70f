#include "shell/MasterHardDiskSerial.h"

#include "shell/DiskInfoSource.h"

#include <cctype>
#include <cstring>

using LOZ_SC_Space::IDiskInfoSource;

namespace {

bool isPrintable(unsigned char c) { return c >= 0x20 && c < 0x7f; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string trimBoth(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// IDENTIFY text: high byte first, every blank dropped, trailing white
// space removed; a zero byte ends the text.
std::string identifyText(const uint16_t *words, int first, int last)
{
    std::string s;
    for (int i = first; i <= last; ++i) {
        const char hi = static_cast<char>(words[i] >> 8);
        const char lo = static_cast<char>(words[i] & 0xff);
        for (char c : {hi, lo})
            if (c != ' ')
                s.push_back(c);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    const size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return s;
}

void copyText(char *dst, size_t size, const std::string &src)
{
    const size_t n = std::min(size - 1, src.size());
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

} // namespace

MasterHardDiskSerial::MasterHardDiskSerial()
{
    std::memset(m_serial, 0, sizeof(m_serial));
    std::memset(m_model, 0, sizeof(m_model));
    std::memset(m_diagnostic, 0, sizeof(m_diagnostic));
    m_ownedSource = LOZ_SC_Space::createSystemDiskInfoSource().release();
    m_source = m_ownedSource;
}

MasterHardDiskSerial::MasterHardDiskSerial(IDiskInfoSource *source) : m_source(source)
{
    std::memset(m_serial, 0, sizeof(m_serial));
    std::memset(m_model, 0, sizeof(m_model));
    std::memset(m_diagnostic, 0, sizeof(m_diagnostic));
}

MasterHardDiskSerial::~MasterHardDiskSerial()
{
    delete m_ownedSource;
}

int MasterHardDiskSerial::GetSerialNo(std::vector<char> &out, bool &flag)
{
    ReadDriveSerial(&flag);
    const size_t n = std::strlen(m_serial);
    if (n == 0)
        return -1;
    out.assign(m_serial, m_serial + n);
    return 0;
}

void MasterHardDiskSerial::ReadDriveSerial(bool *flag)
{
    m_serial[0] = '\0';
    if (!m_source)
        return;
    // The first reader that answers ends the chain, even when the serial it
    // found was not kept.
    if (ReadPhysicalDriveWithAdminRights() > 0) {
        if (flag)
            *flag = true;
        return;
    }
    ReadPhysicalDriveWithZeroRights();
}

bool MasterHardDiskSerial::acceptSerial(const std::string &serial) const
{
    if (m_serial[0] != '\0' || serial.empty())
        return false;
    return isAlnum(serial[0]) || (serial.size() > 19 && isAlnum(serial[19]));
}

void MasterHardDiskSerial::StoreIdentifyStrings(const uint16_t *words)
{
    const std::string serial = identifyText(words, 10, 19);
    const std::string model = identifyText(words, 27, 46);
    if (acceptSerial(serial)) {
        copyText(m_serial, sizeof(m_serial), serial);
        copyText(m_model, sizeof(m_model), model);
    }
}

int MasterHardDiskSerial::ReadPhysicalDriveWithAdminRights()
{
    uint16_t words[256] = {};
    if (!m_source->identify(words)) {
        copyText(m_diagnostic, sizeof(m_diagnostic), "identify failed");
        return 0;
    }
    StoreIdentifyStrings(words);
    return 1;
}

int MasterHardDiskSerial::ReadPhysicalDriveWithZeroRights()
{
    IDiskInfoSource::Descriptor d;
    if (!m_source->describe(d)) {
        copyText(m_diagnostic, sizeof(m_diagnostic), "property query failed");
        return 0;
    }
    const std::string product = DecodeDescriptorString(d.product, false);
    const std::string serial = DecodeDescriptorString(d.serial, false);
    if (!acceptSerial(serial))
        return 0;
    copyText(m_serial, sizeof(m_serial), serial);
    copyText(m_model, sizeof(m_model), product);
    return 1;
}

std::string MasterHardDiskSerial::DecodeDescriptorString(const char *descriptor, int offset, bool swap)
{
    if (!descriptor || offset <= 0)
        return std::string();
    return DecodeDescriptorString(std::string(descriptor + offset), swap);
}

std::string MasterHardDiskSerial::DecodeDescriptorString(const std::string &field, bool swap)
{
    std::string text;
    bool decoded = true;
    int digits = 0;
    unsigned char byte = 0;
    for (char raw : field) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        int v;
        if (std::isspace(static_cast<unsigned char>(c)))
            v = 0;
        else if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else {
            decoded = false;
            break;
        }
        byte = static_cast<unsigned char>((byte << 4) | v);
        if (++digits == 2) {
            if (byte != 0 && !isPrintable(byte)) {
                decoded = false;
                break;
            }
            text.push_back(static_cast<char>(byte));
            digits = 0;
            byte = 0;
        }
    }
    if (decoded) {
        // A zero byte ends the text, as it would a C string.
        const size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
    } else {
        text.clear();
        for (char c : field) {
            if (!isPrintable(static_cast<unsigned char>(c)))
                return std::string();
            text.push_back(c);
        }
    }
    if (swap)
        for (size_t i = 0; i + 1 < text.size(); i += 2)
            std::swap(text[i], text[i + 1]);
    return trimBoth(text);
}

bool MasterHardDiskSerial::GetSerialNoWithRights(int drive, std::string &out)
{
    std::string s;
    if (!m_source || !m_source->driveSerial(drive, s) || s.empty())
        return false;
    out = s;
    return true;
}
