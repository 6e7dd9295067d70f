#pragma once
// Identity of the computer's first disk and of the root volume, read from
// the kernel (sysfs, the udev database, the drive itself and statvfs).
#include <cstdint>
#include <string>
#include <vector>

namespace lanos {

// What the kernel tells of a drive without opening it.
struct DriveDescriptor
{
    std::string vendor;
    std::string product;
    std::string revision;
    std::string serial;
};

// The kernel's answer to the identify request as the drive's own words.
// The kernel hands the words in CPU order but the text fields (serial,
// firmware revision, model) already as byte strings; those are put back
// into words whose high byte is the first character, as the drive gives them.
void identityWordsFromKernel(const unsigned char (&raw)[512], uint16_t (&words)[256]);

class DiskInfo
{
public:
    // rootPrefix "" reads the running system; tests point it at a fake tree
    // holding sys/block/..., sys/dev/block/... and run/udev/data/...
    explicit DiskInfo(std::string rootPrefix = std::string());

    // Whole-disk names (e.g. "sda", "nvme0n1") of the non-virtual drives,
    // sorted by name.
    std::vector<std::string> physicalDrives() const;
    // The drive holding the root file system when it is a physical one,
    // else the first physical drive; empty when there is none.
    std::string systemDrive() const;

    // The 256 ATA IDENTIFY words of the system drive; needs the rights to
    // send the command, so false is the common answer.
    bool identify(uint16_t (&words)[256]) const;
    // Vendor, product, revision and serial of the system drive.
    bool describe(DriveDescriptor &out) const;
    // Serial of physical drive n (in physicalDrives() order).
    bool driveSerial(int n, std::string &out) const;
    // Serial of the root file system: its id folded to 32 bits.
    bool rootVolumeSerial(uint32_t &out) const;

private:
    std::string path(const std::string &rel) const;
    bool describeDrive(const std::string &drive, DriveDescriptor &out) const;

    std::string m_root;
};

} // namespace lanos
