// These services need only QtCore: one QCoreApplication for the whole run,
// no GUI platform.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class CoreApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Report names follow local time; the children inherit the zone.
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", "Asia/Shanghai");
            tzset();
        }
        m_app = new QCoreApplication(m_argc, m_argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[24] = "lanterm_startup_test";
    char *m_argv[2] = {m_name, nullptr};
    QCoreApplication *m_app = nullptr;
};

const ::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new CoreApplication);

} // namespace
