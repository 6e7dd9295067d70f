#pragma once
// A trader login the counter answers with success and a text of its own:
// something of the account's day the user must know (part of its journal
// set aside, say). The callback adapters pass the text on; the stores tell
// the user in a message, not only in the log.

#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <MiruFlowAside.h>
#include <MiruKplRecords.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace LOZ_SC_Space {

// Whether the counter's text of a successful login is a notice of its
// journal (set aside, torn, too large, inconsistent): the only text the user
// is shown. Any other text ("成功", "登录成功", a greeting) is no notice.
inline bool isJournalNotice(const QString &counterText)
{
    return counterText.trimmed().startsWith(QStringLiteral("流水"));
}

// What the login signals carry for a successful login: a notice of the
// counter's journal, otherwise "交易登录成功".
inline QString loginAnswerText(const QString &counterText)
{
    return isJournalNotice(counterText) ? counterText.trimmed() : QStringLiteral("交易登录成功");
}

inline bool isLoginNotice(const QString &loginText)
{
    return isJournalNotice(loginText);
}

// The counter's message holds 80 bytes: a notice whose file name did not
// fit names it by its end, "…<end>". The file is beside the journal in the
// account's flow folder, so the terminal names it whole when exactly one
// file there ends so; otherwise the notice stays as the counter gave it.
inline QString withWholeFileName(const QString &notice, const QString &flowFolder)
{
    const int mark = notice.indexOf(QChar(0x2026));
    const QString end = mark < 0 ? QString() : notice.mid(mark + 1);
    if (end.isEmpty() || flowFolder.isEmpty())
        return notice;
    QStringList found;
    for (const QString &name : QDir(flowFolder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (name.endsWith(end))
            found.append(name);
    return found.size() == 1 ? notice.left(mark) + found.first() : notice;
}

// A notice of several files set aside at one start gives how many and the
// time stamp all their names carry ("流水另存了<n>个文件,名称含<stamp>"),
// as 80 bytes name no more than one: the terminal lists each file of the
// flow folder so stamped, with what its name says befell the journal.
inline QString withFilesSetAside(const QString &notice, const QString &flowFolder)
{
    static const QRegularExpression several(QStringLiteral("^流水另存了\\d+个文件,名称含([0-9]{8}-[0-9]{6})"));
    const QRegularExpressionMatch m = several.match(notice);
    if (!m.hasMatch() || flowFolder.isEmpty())
        return notice;
    const QString stamp = m.captured(1);
    QStringList suffixes;
    for (const MIRUKPL::FlowAsideKind &k : MIRUKPL::kFlowAsides)
        suffixes.append(QRegularExpression::escape(QString::fromUtf8(k.suffix)));
    const QRegularExpression stamped(QStringLiteral("\\.(") + suffixes.join(QLatin1Char('|')) + QStringLiteral(")-") +
                                     stamp + QStringLiteral("(-[0-9]+)?$"));
    QStringList named;
    for (const QString &name : QDir(flowFolder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch kind = stamped.match(name);
        if (!kind.hasMatch())
            continue;
        if (const MIRUKPL::FlowAsideKind *k = MIRUKPL::flowAsideBySuffix(kind.captured(1).toUtf8().constData()))
            named.append(QString::fromUtf8(k->what) + QString::fromUtf8(k->savedAs) + name);
    }
    return named.isEmpty() ? notice : notice + QStringLiteral("：\n") + named.join(QLatin1Char('\n'));
}

// A login refused because the simulated broker refused its data file: the
// answer's 80 bytes may cut the reason, and the broker runs in this process,
// so the whole text is asked of it. Any other refusal is the counter's text.
inline QString loginRefusalText(int errorId, const QString &counterText)
{
    if (errorId != MIRUKPL::kErrDataFileRefused)
        return counterText;
    QByteArray text(1024, '\0');
    int size = MIRUKPL::MiruKplDataFileRefusal(text.data(), text.size());
    if (size >= text.size()) {
        text.resize(size + 1);
        size = MIRUKPL::MiruKplDataFileRefusal(text.data(), text.size());
    }
    return size > 0 && size < text.size() ? QString::fromUtf8(text.constData(), size) : counterText;
}

// The account's flow folder, as its trader library was given it.
inline QString loginFlowFolder(ApiType kind, const QString &userId, const QString &nodeId)
{
    const std::string folder =
        WindowManager::instance()->getFlowDirectory(kind, QStringLiteral("%1_%2").arg(userId, nodeId));
    return QFile::decodeName(folder.c_str());
}

// Logged and shown once the login answer has been handled, so the login
// sequence goes on behind the box.
inline void tellLoginNotice(const QString &accountKind, const QString &notice, const QString &flowFolder = QString())
{
    WindowManager *wm = WindowManager::instance();
    const QString text = accountKind + QStringLiteral("交易柜台登录提示：") +
                         withFilesSetAside(withWholeFileName(notice, flowFolder), flowFolder);
    wm->LogOutput(LogType_General, text, LogLevel::warn);
    QTimer::singleShot(0, wm, [text] { WindowManager::instance()->popupMsgBoxInfo(text); });
}

} // namespace LOZ_SC_Space
