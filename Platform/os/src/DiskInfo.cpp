#include "lanos/DiskInfo.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <linux/hdreg.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace lanos {

namespace {

// Reads a small text file; the kernel's attribute files are tiny, and a
// bound keeps a hostile tree from making us read without end.
bool readSmallFile(const std::string &p, std::string &out, size_t limit = 4096)
{
    std::ifstream f(p, std::ios::binary);
    if (!f)
        return false;
    std::string s(limit, '\0');
    f.read(&s[0], static_cast<std::streamsize>(limit));
    s.resize(static_cast<size_t>(f.gcount()));
    out = s;
    return true;
}

std::string trimmed(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (b < e && (std::isspace(static_cast<unsigned char>(s[b])) || s[b] == '\0'))
        ++b;
    while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == '\0'))
        --e;
    return s.substr(b, e - b);
}

bool readAttr(const std::string &p, std::string &out)
{
    std::string s;
    if (!readSmallFile(p, s))
        return false;
    out = trimmed(s);
    return !out.empty();
}

bool isVirtualName(const std::string &n)
{
    static const char *const prefixes[] = {"loop", "ram", "zram", "dm-", "md", "sr", "nbd", "fd", "rbd"};
    for (const char *p : prefixes)
        if (n.compare(0, std::strlen(p), p) == 0)
            return true;
    return false;
}

} // namespace

DiskInfo::DiskInfo(std::string rootPrefix) : m_root(std::move(rootPrefix))
{
    while (!m_root.empty() && m_root.back() == '/')
        m_root.pop_back();
}

std::string DiskInfo::path(const std::string &rel) const
{
    return m_root + rel;
}

std::vector<std::string> DiskInfo::physicalDrives() const
{
    std::vector<std::string> out;
    DIR *d = opendir(path("/sys/block").c_str());
    if (!d)
        return out;
    while (dirent *e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.empty() || n[0] == '.' || isVirtualName(n))
            continue;
        // Devices the kernel lists under /sys/devices/virtual have no drive.
        char buf[PATH_MAX];
        const std::string link = path("/sys/block/" + n);
        ssize_t len = readlink(link.c_str(), buf, sizeof(buf) - 1);
        if (len > 0) {
            buf[len] = '\0';
            if (std::strstr(buf, "/virtual/"))
                continue;
        }
        out.push_back(n);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

std::string DiskInfo::systemDrive() const
{
    const std::vector<std::string> drives = physicalDrives();
    struct stat st {};
    if (m_root.empty() && stat("/", &st) == 0) {
        // /sys/dev/block/M:m names the partition or disk of the root; a
        // partition's parent folder is its disk.
        const std::string node = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                                 std::to_string(minor(st.st_dev));
        char resolved[PATH_MAX];
        if (realpath(node.c_str(), resolved)) {
            std::string r = resolved;
            struct stat ps {};
            if (stat((r + "/partition").c_str(), &ps) == 0)
                r = r.substr(0, r.rfind('/'));
            const std::string name = r.substr(r.rfind('/') + 1);
            if (std::find(drives.begin(), drives.end(), name) != drives.end())
                return name;
        }
    }
    return drives.empty() ? std::string() : drives.front();
}

bool DiskInfo::identify(uint16_t (&words)[256]) const
{
    if (!m_root.empty())
        return false;
    const std::string drive = systemDrive();
    if (drive.empty())
        return false;
    const int fd = open(("/dev/" + drive).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char raw[512] = {};
    const bool ok = ioctl(fd, HDIO_GET_IDENTITY, raw) == 0;
    close(fd);
    if (!ok)
        return false;
    identityWordsFromKernel(raw, words);
    return true;
}

void identityWordsFromKernel(const unsigned char (&raw)[512], uint16_t (&words)[256])
{
    for (int i = 0; i < 256; ++i) {
        const bool text = (i >= 10 && i <= 19) || (i >= 23 && i <= 46);
        words[i] = text ? static_cast<uint16_t>((raw[2 * i] << 8) | raw[2 * i + 1])
                        : static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    }
}

bool DiskInfo::describeDrive(const std::string &drive, DriveDescriptor &out) const
{
    if (drive.empty() || drive.find('/') != std::string::npos)
        return false;
    const std::string dev = path("/sys/block/" + drive + "/device/");
    DriveDescriptor d;
    readAttr(dev + "vendor", d.vendor);
    if (!readAttr(dev + "model", d.product))
        readAttr(dev + "product", d.product);
    if (!readAttr(dev + "rev", d.revision))
        readAttr(dev + "firmware_rev", d.revision);

    // The udev database holds the serial that the drive reported, when the
    // kernel attributes do not carry it.
    std::string devno;
    if (readAttr(path("/sys/block/" + drive + "/dev"), devno)) {
        std::string db;
        if (readSmallFile(path("/run/udev/data/b" + devno), db, 65536)) {
            std::istringstream in(db);
            std::string line;
            std::string serialShort, model, vendor, rev;
            while (std::getline(in, line)) {
                auto val = [&](const char *key, std::string &dst) {
                    const size_t n = std::strlen(key);
                    if (line.compare(0, n, key) == 0)
                        dst = trimmed(line.substr(n));
                };
                val("E:ID_SERIAL_SHORT=", serialShort);
                val("E:ID_MODEL=", model);
                val("E:ID_VENDOR=", vendor);
                val("E:ID_REVISION=", rev);
            }
            d.serial = serialShort;
            if (d.product.empty())
                d.product = model;
            if (d.vendor.empty())
                d.vendor = vendor;
            if (d.revision.empty())
                d.revision = rev;
        }
    }
    if (d.serial.empty())
        readAttr(dev + "serial", d.serial);
    if (d.serial.empty()) // virtio disks keep it beside the device
        readAttr(path("/sys/block/" + drive + "/serial"), d.serial);
    if (d.serial.empty()) {
        // SCSI unit serial number page: four header bytes, then the text.
        std::string page;
        if (readSmallFile(dev + "vpd_pg80", page) && page.size() > 4) {
            const size_t len = std::min<size_t>(static_cast<unsigned char>(page[3]), page.size() - 4);
            d.serial = trimmed(page.substr(4, len));
        }
    }
    if (d.serial.empty() && d.product.empty() && d.vendor.empty())
        return false;
    out = d;
    return true;
}

bool DiskInfo::describe(DriveDescriptor &out) const
{
    return describeDrive(systemDrive(), out);
}

bool DiskInfo::driveSerial(int n, std::string &out) const
{
    const std::vector<std::string> drives = physicalDrives();
    if (n < 0 || static_cast<size_t>(n) >= drives.size())
        return false;
    DriveDescriptor d;
    if (!describeDrive(drives[static_cast<size_t>(n)], d) || d.serial.empty())
        return false;
    out = d.serial;
    return true;
}

bool DiskInfo::rootVolumeSerial(uint32_t &out) const
{
    struct statvfs sv {};
    const std::string root = m_root.empty() ? std::string("/") : m_root + "/";
    if (statvfs(root.c_str(), &sv) != 0)
        return false;
    const unsigned long long id = sv.f_fsid;
    const uint32_t folded = static_cast<uint32_t>(id ^ (id >> 32));
    if (folded == 0)
        return false;
    out = folded;
    return true;
}

} // namespace lanos
