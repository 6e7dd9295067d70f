/*
 * Runs each test of the account files in a temporary program folder, with a fresh WindowManager
 * and a small stock store. The free functions write and read raw bytes and convert them to and
 * from GBK, so a test can prepare a file, let the program work on it and compare the result. The
 * fixture owns the store and resets the global WindowManager and its directory at both ends, so
 * tests do not see each other's state.
 */
#pragma once
// The account files' tests: a program folder of the test's own, a store that
// knows a few securities, and GBK helpers.

#include "account/BasketField.h"
#include "shell/WindowManager.h"

#include "TestUserData.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

namespace filestest {

inline QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

inline QString fromGbk(const std::string &bytes)
{
    // The length is passed explicitly, so a zero byte inside the text does not cut it short.
    return QTextCodec::codecForName("GBK")->toUnicode(bytes.data(), int(bytes.size()));
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Replaces what the file held; true only if every byte was accepted.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The decoded lines of the program folder's general log of today (each line
// the Base64 of GBK text after a time stamp).
inline QStringList generalLogLines(const QString &programFolder)
{
    QStringList out;
    // The name uses the real date at the time of the call, so a log begun before midnight is not
    // found after it.
    const QByteArray all = readAll(programFolder + QStringLiteral("/logs/Detail_") +
                                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    for (const QByteArray &line : all.split('\n')) {
        // For "[10:00:00] abcd" the match is at 9 and the Base64 starts at 11. Lines without the
        // mark, such as the empty piece after the last newline, are skipped.
        const int at = line.indexOf("] ");
        if (at >= 0)
            out.append(QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(line.mid(at + 2).trimmed())));
    }
    return out;
}

class FilesTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    LOZ_SC_Space::WindowManager *wm = nullptr;
    lantest::TestUserData *store = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The old instance goes before the directory changes, so the one created below starts with
        // the temporary folder.
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        wm = LOZ_SC_Space::WindowManager::instance();
        store = new lantest::TestUserData(LOZ_SC_Space::ApiType_Stock);
        store->names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        store->names.insert(QStringLiteral("000001_2"), QStringLiteral("平安银行"));
        store->names.insert(QStringLiteral("00700_3"), QStringLiteral("腾讯控股"));
        store->names.insert(QStringLiteral("830799_4"), QStringLiteral("艾融软件"));
        store->names.insert(QStringLiteral("600001_1"), QStringLiteral("AB"));  // too short to count
    }
    void TearDown() override
    {
        // Also runs when SetUp stopped at its first check; store is then still null and the delete
        // does nothing.
        delete store;
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(QString());
    }

    QString path(const QString &name) const { return tmp.path() + QLatin1Char('/') + name; }
    // Refers to the manager's own list, so the reference is valid only until TearDown deletes the
    // instance.
    QVector<LOZ_SC_Space::BasketField *> &baskets() { return wm->vecBasket; }
};

} // namespace filestest
