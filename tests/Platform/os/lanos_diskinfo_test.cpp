#include <lanos/DiskInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fake kernel tree: sys/block/<disk>/{dev,device/*}, run/udev/data.
class FakeTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/lanos_diskXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        mk("/sys/block");
        mk("/sys/devices/virtual/block");
        mk("/run/udev/data");
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    void mk(const std::string &rel) { std::system(("mkdir -p '" + root + rel + "'").c_str()); }
    void write(const std::string &rel, const std::string &content)
    {
        std::ofstream(root + rel, std::ios::binary) << content;
    }
    void disk(const std::string &name, const std::string &devno)
    {
        mk("/sys/block/" + name + "/device");
        write("/sys/block/" + name + "/dev", devno + "\n");
    }
    void virtualDisk(const std::string &name)
    {
        mk("/sys/devices/virtual/block/" + name);
        ASSERT_EQ(symlink(("../devices/virtual/block/" + name).c_str(), (root + "/sys/block/" + name).c_str()), 0);
    }

    std::string root;
};

TEST_F(FakeTree, ListsOnlyPhysicalDrivesInNameOrder)
{
    disk("sdb", "8:16");
    disk("nvme0n1", "259:0");
    disk("sda", "8:0");
    disk("loop0", "7:0");
    disk("zram0", "252:0");
    disk("dm-0", "253:0");
    virtualDisk("vfake");

    lanos::DiskInfo info(root);
    const std::vector<std::string> expected = {"nvme0n1", "sda", "sdb"};
    EXPECT_EQ(info.physicalDrives(), expected);
    EXPECT_EQ(info.systemDrive(), "nvme0n1");
}

TEST_F(FakeTree, SerialComesFromUdevThenSysfsThenUnitSerialPage)
{
    struct Case
    {
        const char *udev;     // udev db content, or null
        const char *serial;   // device/serial, or null
        const char *virtio;   // <disk>/serial, or null
        std::string vpd;      // device/vpd_pg80, or empty
        const char *expected; // null: describe fails
    };
    const std::string page = std::string("\0\x80\0\x08", 4) + "  VPD123";
    const Case cases[] = {
        {"S:disk/by-id/x\nE:ID_SERIAL_SHORT=WD-ABC123 \nE:ID_MODEL=Disk\n", "SYSFS1", "V1", page, "WD-ABC123"},
        {"E:ID_MODEL=Disk\n", "  SYSFS1\n", "V1", page, "SYSFS1"},
        {nullptr, nullptr, "2256632941681883\n", page, "2256632941681883"},
        {nullptr, nullptr, nullptr, page, "VPD123"},
        {nullptr, nullptr, nullptr, std::string(), nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string name = "sd" + std::string(1, char('a' + n));
        const std::string devno = "8:" + std::to_string(16 * n);
        disk(name, devno);
        if (c.udev)
            write("/run/udev/data/b" + devno, c.udev);
        if (c.serial)
            write("/sys/block/" + name + "/device/serial", c.serial);
        if (c.virtio)
            write("/sys/block/" + name + "/serial", c.virtio);
        if (!c.vpd.empty())
            write("/sys/block/" + name + "/device/vpd_pg80", c.vpd);
        lanos::DiskInfo info(root);
        std::string serial;
        const bool ok = info.driveSerial(n, serial);
        if (c.expected) {
            EXPECT_TRUE(ok) << n;
            EXPECT_EQ(serial, c.expected) << n;
        } else {
            EXPECT_FALSE(ok) << n;
        }
        ++n;
    }
    std::string serial;
    EXPECT_FALSE(lanos::DiskInfo(root).driveSerial(99, serial));
    EXPECT_FALSE(lanos::DiskInfo(root).driveSerial(-1, serial));
}

TEST_F(FakeTree, DescribeReadsTheKernelTexts)
{
    disk("sda", "8:0");
    write("/sys/block/sda/device/vendor", "ATA     \n");
    write("/sys/block/sda/device/model", "Fast SSD 1TB    \n");
    write("/sys/block/sda/device/rev", "1.02\n");
    write("/sys/block/sda/device/serial", "SN-0001\n");
    lanos::DriveDescriptor d;
    ASSERT_TRUE(lanos::DiskInfo(root).describe(d));
    EXPECT_EQ(d.vendor, "ATA");
    EXPECT_EQ(d.product, "Fast SSD 1TB");
    EXPECT_EQ(d.revision, "1.02");
    EXPECT_EQ(d.serial, "SN-0001");
}

TEST_F(FakeTree, NoDriveMeansNothingToDescribe)
{
    disk("loop3", "7:3");
    lanos::DiskInfo info(root);
    EXPECT_EQ(info.systemDrive(), "");
    lanos::DriveDescriptor d;
    EXPECT_FALSE(info.describe(d));
    uint16_t words[256];
    EXPECT_FALSE(info.identify(words)); // never opens devices of a fake tree
}

TEST_F(FakeTree, VolumeSerialIsThatOfTheTreesFileSystem)
{
    uint32_t a = 0, b = 0, c = 0;
    mk("/sub");
    ASSERT_TRUE(lanos::DiskInfo(root).rootVolumeSerial(a));
    ASSERT_TRUE(lanos::DiskInfo(root + "/sub").rootVolumeSerial(b));
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(lanos::DiskInfo(root + "/missing").rootVolumeSerial(c));
    EXPECT_EQ(c, 0u);
}

} // namespace

namespace {

TEST(LanOsIdentify, KernelTextFieldsBecomeDriveWords)
{
    // Serial at byte 20, firmware at 46, model at 54, as byte strings; the
    // numeric words around them stay in CPU (little-endian) order.
    unsigned char raw[512] = {};
    const std::string serial = "WD-WCC4N1234567     ";
    const std::string firmware = "01.01A01";
    const std::string model = "WDC WD10EZEX-08WN4A0                    ";
    std::copy(serial.begin(), serial.end(), raw + 20);
    std::copy(firmware.begin(), firmware.end(), raw + 46);
    std::copy(model.begin(), model.end(), raw + 54);
    raw[0] = 0x40; // word 0
    raw[1] = 0x0c;
    raw[94] = 0x34; // word 47
    raw[95] = 0x12;

    uint16_t words[256];
    lanos::identityWordsFromKernel(raw, words);
    auto text = [&](int first, int last) {
        std::string s;
        for (int i = first; i <= last; ++i) {
            s.push_back(char(words[i] >> 8));
            s.push_back(char(words[i] & 0xff));
        }
        return s;
    };
    EXPECT_EQ(text(10, 19), serial);
    EXPECT_EQ(text(23, 26), firmware);
    EXPECT_EQ(text(27, 46), model);
    EXPECT_EQ(words[0], 0x0c40);
    EXPECT_EQ(words[47], 0x1234);
}

} // namespace
