#include "shell/DiskInfoSource.h"

#include <lanos/DiskInfo.h>

namespace LOZ_SC_Space {

IDiskInfoSource::~IDiskInfoSource() = default;

namespace {

class SystemDiskInfoSource final : public IDiskInfoSource
{
public:
    bool identify(uint16_t (&words)[256]) override { return m_disk.identify(words); }
    bool describe(Descriptor &out) override
    {
        lanos::DriveDescriptor d;
        if (!m_disk.describe(d))
            return false;
        out.vendor = d.vendor;
        out.product = d.product;
        out.revision = d.revision;
        out.serial = d.serial;
        return true;
    }
    bool driveSerial(int drive, std::string &out) override { return m_disk.driveSerial(drive, out); }
    bool systemVolumeSerial(uint32_t &out) override { return m_disk.rootVolumeSerial(out); }

private:
    lanos::DiskInfo m_disk;
};

} // namespace

std::unique_ptr<IDiskInfoSource> createSystemDiskInfoSource()
{
    return std::make_unique<SystemDiskInfoSource>();
}

} // namespace LOZ_SC_Space
