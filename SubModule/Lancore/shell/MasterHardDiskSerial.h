#pragma once
// Reads the serial number of the computer's first disk for the terminal
// information of the trader login. Readers run one after another: the
// drive's own IDENTIFY data first, then the property texts the kernel keeps
// for the drive. Used once at start-up, on the stack.
#include "common/LancoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LOZ_SC_Space {
class IDiskInfoSource;
}

class LANCORE_EXPORT MasterHardDiskSerial
{
public:
    // Reads the running system's disks.
    MasterHardDiskSerial();
    // Reads through `source`, which must outlive the reader.
    explicit MasterHardDiskSerial(LOZ_SC_Space::IDiskInfoSource *source);
    ~MasterHardDiskSerial();
    MasterHardDiskSerial(const MasterHardDiskSerial &) = delete;
    MasterHardDiskSerial &operator=(const MasterHardDiskSerial &) = delete;

    // Fills `out` with the serial text and returns 0, or -1 with `out`
    // untouched when no serial was found. `flag` becomes true when the
    // first reader succeeded.
    int GetSerialNo(std::vector<char> &out, bool &flag);
    // Serial of physical drive `drive`; true with `out` set when found.
    bool GetSerialNoWithRights(int drive, std::string &out);

    // Keeps serial and model of 256 IDENTIFY words when no serial was kept
    // yet and the serial's first or twentieth character is a letter or digit.
    void StoreIdentifyStrings(const uint16_t *words);
    // Text of a descriptor field at `offset` (0 or less: none): hexadecimal
    // pairs when the whole field decodes to printable bytes, else the field
    // as printable text; optionally pair-swapped; trimmed.
    static std::string DecodeDescriptorString(const char *descriptor, int offset, bool swap);
    static std::string DecodeDescriptorString(const std::string &field, bool swap);

    const char *serialText() const { return m_serial; }
    const char *modelText() const { return m_model; }

private:
    void ReadDriveSerial(bool *flag);
    int ReadPhysicalDriveWithAdminRights();
    int ReadPhysicalDriveWithZeroRights();
    bool acceptSerial(const std::string &serial) const;

    char m_serial[1024];
    char m_model[1024];
    char m_diagnostic[256];
    LOZ_SC_Space::IDiskInfoSource *m_source = nullptr;
    LOZ_SC_Space::IDiskInfoSource *m_ownedSource = nullptr;
};
