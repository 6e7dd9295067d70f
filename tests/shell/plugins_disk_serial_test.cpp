#include "shell/DiskInfoSource.h"
#include "shell/MasterHardDiskSerial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using LOZ_SC_Space::IDiskInfoSource;

namespace {

// Words 10..19 (serial) and 27..46 (model) of an IDENTIFY block, two
// characters per word, high byte first.
void putText(uint16_t *words, int first, int count, const std::string &text)
{
    std::string padded = text;
    padded.resize(size_t(count) * 2, ' ');
    for (int i = 0; i < count; ++i)
        words[first + i] = uint16_t((uint8_t(padded[size_t(2 * i)]) << 8) | uint8_t(padded[size_t(2 * i + 1)]));
}

class FakeDisk : public IDiskInfoSource
{
public:
    bool identify(uint16_t (&words)[256]) override
    {
        ++identifyCalls;
        if (!hasIdentify)
            return false;
        std::memcpy(words, identifyWords, sizeof(identifyWords));
        return true;
    }
    bool describe(Descriptor &out) override
    {
        ++describeCalls;
        if (!hasDescriptor)
            return false;
        out = descriptor;
        return true;
    }
    bool driveSerial(int drive, std::string &out) override
    {
        if (drive != 0 || driveZeroSerial.empty())
            return false;
        out = driveZeroSerial;
        return true;
    }
    bool systemVolumeSerial(uint32_t &out) override
    {
        if (!hasVolume)
            return false;
        out = volume;
        return true;
    }

    bool hasIdentify = false;
    uint16_t identifyWords[256] = {};
    bool hasDescriptor = false;
    Descriptor descriptor;
    std::string driveZeroSerial;
    bool hasVolume = false;
    uint32_t volume = 0;
    int identifyCalls = 0;
    int describeCalls = 0;
};

TEST(MasterHardDiskSerial, IdentifyTextDropsEveryBlank)
{
    FakeDisk disk;
    disk.hasIdentify = true;
    putText(disk.identifyWords, 10, 10, "  WD-W CC 4 ");
    putText(disk.identifyWords, 27, 20, "WDC WD10EZEX");
    MasterHardDiskSerial reader(&disk);
    std::vector<char> out;
    bool first = false;
    ASSERT_EQ(reader.GetSerialNo(out, first), 0);
    EXPECT_EQ(std::string(out.begin(), out.end()), "WD-WCC4");
    EXPECT_STREQ(reader.modelText(), "WDCWD10EZEX");
    EXPECT_TRUE(first);
    EXPECT_EQ(disk.describeCalls, 0); // the chain stops at the first reader
}

TEST(MasterHardDiskSerial, IdentifyTextEndsAtAZeroByte)
{
    struct Case
    {
        std::string serial; // words 10..19
        int result;
        const char *expected;
    };
    const Case cases[] = {
        {std::string("AB\0\0CD", 6), 0, "AB"},
        {std::string("A B\0 \0XYZ", 9), 0, "AB"},
        {std::string("\0\0ABCDEF", 8), -1, nullptr},
    };
    for (const Case &c : cases) {
        FakeDisk disk;
        disk.hasIdentify = true;
        putText(disk.identifyWords, 10, 10, c.serial);
        MasterHardDiskSerial reader(&disk);
        std::vector<char> out;
        bool first = false;
        EXPECT_EQ(reader.GetSerialNo(out, first), c.result);
        if (c.expected) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.expected);
        }
    }
}

TEST(MasterHardDiskSerial, FirstReaderAnswerEndsChainEvenWhenSerialIsRejected)
{
    FakeDisk disk;
    disk.hasIdentify = true;
    putText(disk.identifyWords, 10, 10, "-_-_-_-_-_-_-_-_-_-_"); // neither 1st nor 20th is alphanumeric
    disk.hasDescriptor = true;
    disk.descriptor.serial = "GOOD123";
    MasterHardDiskSerial reader(&disk);
    std::vector<char> out{'x'};
    bool first = false;
    EXPECT_EQ(reader.GetSerialNo(out, first), -1);
    EXPECT_EQ(out, std::vector<char>{'x'}); // untouched
    EXPECT_TRUE(first);
    EXPECT_EQ(disk.describeCalls, 0);
}

TEST(MasterHardDiskSerial, TwentiethCharacterAloneAcceptsSerial)
{
    FakeDisk disk;
    disk.hasIdentify = true;
    putText(disk.identifyWords, 10, 10, "-------------------Z");
    MasterHardDiskSerial reader(&disk);
    std::vector<char> out;
    bool first = false;
    ASSERT_EQ(reader.GetSerialNo(out, first), 0);
    EXPECT_EQ(std::string(out.begin(), out.end()), "-------------------Z");
}

TEST(MasterHardDiskSerial, PropertyReaderRunsWhenIdentifyIsRefused)
{
    struct Case
    {
        const char *serial;
        int result;
        const char *expected;
    };
    const Case cases[] = {
        {"34364142", 0, "46AB"},          // hexadecimal pairs
        {"S3Z9NB0K", 0, "S3Z9NB0K"},      // not hexadecimal: taken as text
        {"  1234", 0, "1234"},            // decodes to 0x12, so taken as text
        {"  ABC-1  ", 0, "ABC-1"},
        {"", -1, nullptr},
        {"-abc", -1, nullptr},            // first character not alphanumeric, too short for a 20th
        {"AB\x01" "CD", -1, nullptr},     // non-printable: no text
    };
    for (const Case &c : cases) {
        FakeDisk disk;
        disk.hasDescriptor = true;
        disk.descriptor.serial = c.serial;
        disk.descriptor.product = "Model X";
        MasterHardDiskSerial reader(&disk);
        std::vector<char> out;
        bool first = false;
        EXPECT_EQ(reader.GetSerialNo(out, first), c.result) << c.serial;
        EXPECT_FALSE(first) << c.serial;
        EXPECT_EQ(disk.identifyCalls, 1);
        if (c.expected) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.serial;
            EXPECT_STREQ(reader.modelText(), "Model X");
        }
    }
}

TEST(MasterHardDiskSerial, DescriptorStringDecoding)
{
    struct Case
    {
        std::string field;
        bool swap;
        std::string expected;
    };
    const Case cases[] = {
        {"34364142", false, "46AB"},
        {"34364142", true, "64BA"},
        {"3436414", false, "46A"},        // a trailing half digit is dropped
        {"00414243", false, ""},          // a zero byte ends the text
        {"WD-123 ", false, "WD-123"},
        {"WD-123X", true, "DW1-32X"},
        {"  1234  ", false, "1234"},
        {"7f41", false, "7f41"},          // 0x7f is not printable: taken as text
        {std::string("A\tB"), false, ""}, // "A\t" decodes to 0xa0, and as text the tab stops the copy
    };
    for (const Case &c : cases)
        EXPECT_EQ(MasterHardDiskSerial::DecodeDescriptorString(c.field, c.swap), c.expected) << c.field;

    const char descriptor[] = "xxxx34364142";
    EXPECT_EQ(MasterHardDiskSerial::DecodeDescriptorString(descriptor, 4, false), "46AB");
    EXPECT_EQ(MasterHardDiskSerial::DecodeDescriptorString(descriptor, 0, false), "");
    EXPECT_EQ(MasterHardDiskSerial::DecodeDescriptorString(descriptor, -3, false), "");
}

TEST(MasterHardDiskSerial, NoReaderAnswerGivesMinusOne)
{
    FakeDisk disk;
    MasterHardDiskSerial reader(&disk);
    std::vector<char> out;
    bool first = false;
    EXPECT_EQ(reader.GetSerialNo(out, first), -1);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(first);
}

TEST(MasterHardDiskSerial, SerialOfADriveByNumber)
{
    FakeDisk disk;
    disk.driveZeroSerial = "ZA1B2C3";
    MasterHardDiskSerial reader(&disk);
    std::string out = "keep";
    EXPECT_FALSE(reader.GetSerialNoWithRights(1, out));
    EXPECT_EQ(out, "keep");
    EXPECT_TRUE(reader.GetSerialNoWithRights(0, out));
    EXPECT_EQ(out, "ZA1B2C3");
}

} // namespace

// Shared with the identity tests.
namespace plugins_test {
IDiskInfoSource *makeFakeDisk(bool identify, const std::string &serial, bool volume, uint32_t volumeSerial)
{
    auto *d = new FakeDisk;
    if (identify) {
        d->hasIdentify = true;
        // IDENTIFY keeps 20 characters; longer serials go through the
        // property reader instead.
        putText(d->identifyWords, 10, 10, serial);
    } else if (!serial.empty()) {
        d->hasDescriptor = true;
        d->descriptor.serial = serial;
    }
    d->hasVolume = volume;
    d->volume = volumeSerial;
    return d;
}
} // namespace plugins_test
