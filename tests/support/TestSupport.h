#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QTableView;

namespace lantest {

// ThreadSanitizer runs threaded code many times slower: a stress test sizes
// its workload by this, never what it checks.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool underThreadSanitizer = true;
#else
inline constexpr bool underThreadSanitizer = false;
#endif

// An exchange (Asia/Shanghai) wall-clock time for a fake clock, given as
// the instant in UTC: code that takes the clock's own zone, or the local
// one, for exchange time reads the wrong hour whatever TZ the test runs in.
QDateTime shanghaiTime(const QDate &date, const QTime &time);
// Today's date in Shanghai by the machine's real clock.
QDate shanghaiToday();

// The process runs in another time zone (TZ) until the end of the scope:
// an exchange-time rule must not notice. America/New_York is west of UTC
// and keeps daylight saving, so it catches both kinds of slip.
class ScopedZone
{
public:
    explicit ScopedZone(const char *zone);
    ~ScopedZone();
    ScopedZone(const ScopedZone &) = delete;
    ScopedZone &operator=(const ScopedZone &) = delete;

private:
    QByteArray m_saved;
    bool m_had = false;
};

// Folder of fixture files for a test folder: tests/<sub>/fixtures.
QString fixturePath(const QString &sub, const QString &name);

// Runs the event loop until pred() holds or timeoutMs passes. The default
// leaves room for a loaded machine: a wait that holds returns at once.
bool waitFor(const std::function<bool()> &pred, int timeoutMs = 20000);

// The decoded text of every line of one of the terminal's log files (each
// line the Base64 of GBK text, CR LF ended); checks the framing of each line.
QStringList decodedLogLines(const QString &filePath);

// The program folder's general log file of today.
QString generalLogPath(const QString &programFolder);

// Copies the desks and engines of the built program folder (data/submodule
// and data/api) into another program folder, as installed; the platform's
// libraries (data/api/kpl, data/api/emdapi) stay out: a test links them.
// Empty when every library is there; otherwise what could not be copied.
QString installProgramLibraries(const QString &programFolder);

// The user's drag of the right edge of a column's header by dx pixels:
// press, move and release on the header, as a mouse makes them.
void dragSectionEdge(QTableView &view, int column, int dx);

} // namespace lantest
