#pragma once
// Where the disk serial reader and the terminal identity get their raw
// disk data from. The system source reads the kernel; tests put their own.
#include "common/LancoreExport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace LOZ_SC_Space {

class LANCORE_EXPORT IDiskInfoSource
{
public:
    struct Descriptor
    {
        std::string vendor;
        std::string product;
        std::string revision;
        std::string serial;
    };

    virtual ~IDiskInfoSource();
    // The 256 ATA IDENTIFY words of the first drive.
    virtual bool identify(uint16_t (&words)[256]) = 0;
    // The first drive's property texts as the kernel reports them.
    virtual bool describe(Descriptor &out) = 0;
    // Serial of physical drive n.
    virtual bool driveSerial(int drive, std::string &out) = 0;
    // Serial number of the system (root) volume.
    virtual bool systemVolumeSerial(uint32_t &out) = 0;
};

// The running system's disks.
LANCORE_EXPORT std::unique_ptr<IDiskInfoSource> createSystemDiskInfoSource();

} // namespace LOZ_SC_Space
