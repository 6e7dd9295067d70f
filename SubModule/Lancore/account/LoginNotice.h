#pragma once
// A trader login the counter answers with success and a text of its own:
// something of the account's day the user must know (part of its journal
// set aside, say). The callback adapters pass the text on; the stores tell
// the user in a message, not only in the log.

#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QString>
#include <QTimer>

namespace LOZ_SC_Space {

// What the login signals carry for a successful login.
inline QString loginAnswerText(const QString &counterText)
{
    const QString text = counterText.trimmed();
    return text.isEmpty() || text == QStringLiteral("成功") ? QStringLiteral("交易登录成功") : text;
}

inline bool isLoginNotice(const QString &loginText)
{
    return !loginText.isEmpty() && loginText != QStringLiteral("交易登录成功");
}

// Logged and shown once the login answer has been handled, so the login
// sequence goes on behind the box.
inline void tellLoginNotice(const QString &accountKind, const QString &notice)
{
    WindowManager *wm = WindowManager::instance();
    const QString text = accountKind + QStringLiteral("交易柜台登录提示：") + notice;
    wm->LogOutput(LogType_General, text, LogLevel::warn);
    QTimer::singleShot(0, wm, [text] { WindowManager::instance()->popupMsgBoxInfo(text); });
}

} // namespace LOZ_SC_Space
