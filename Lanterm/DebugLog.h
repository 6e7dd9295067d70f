#pragma once
// The program's debug output (qDebug and kin) goes to a daily file under
// "logs/" in the program folder, readable by its owner only, instead of the
// console; warnings and worse go to both. When the file cannot be written
// the messages go where they went before.
#include <QString>

class DebugLog
{
public:
    // Routes the process's Qt messages to "<logsFolder>/Debug_yyyy-MM-dd.log".
    static void install(const QString &logsFolder);
    // Gives the messages back to the handler that was there before.
    static void uninstall();
    // The file messages of this day go to; empty when not installed.
    static QString currentFile();
};
