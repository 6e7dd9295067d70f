#pragma once
// The files the terminal keeps for an account below the program folder
// (the layout, its template copy): read only as regular files of a bounded
// size, written only as regular files inside the program folder. Whatever
// stands at such a path came from outside the program: a FIFO would block
// the reader, a device never ends, and a symbolic link would carry a write
// to a file anywhere else.
#include "common/LancoreExport.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace LOZ_SC_Space {

// A layout file is a few kilobytes; anything this large is not one.
constexpr qint64 kMaxLayoutFileBytes = 1024 * 1024;
// A desk's template file holds a few records.
constexpr qint64 kMaxTemplateFileBytes = 1024 * 1024;

// The layout shipped for an account kind, "data/layout/<kind>/WinLayout.json"
// below the program folder: a new account's layout starts as its copy.
LANCORE_EXPORT QString shippedLayoutPath(const QString &kind);

enum class ProgramFileRead
{
    Read,       // *bytes holds the whole file
    Missing,    // nothing at the path
    Unreadable, // a link, FIFO, device, folder, too large or a read error: *why tells the user
};

// Reads a regular file of at most maxBytes; a symbolic link is not followed,
// neither at the file nor at a folder of its path below the program folder.
LANCORE_EXPORT ProgramFileRead readProgramFile(const QString &path, qint64 maxBytes, QByteArray *bytes,
                                               QString *why);

// Replaces the file with bytes, atomically. The file must lie below the
// program folder, and no folder of its path below it may be a link: the
// folder is opened once, element by element, and the file created, written
// and renamed within it. A symbolic link at the path itself is replaced by
// the new regular file, never written through. False, with *why (for the
// user), when nothing was written.
LANCORE_EXPORT bool writeProgramFile(const QString &path, const QByteArray &bytes, QString *why);

// Removes a file of the program folder (a link there is removed, never its
// target) within its folder opened without following a link. A file already
// gone counts as removed. False, with *why (for the user), when it stays.
LANCORE_EXPORT bool removeProgramFile(const QString &path, QString *why);

// Removes beside a file of the program folder the new files that replaces
// of it cut short by the end of the process left ("<name>.Ab3dE9", only its
// owner's to read, as writeProgramFile makes them), each logged; a user's
// file of another name or readable by others stays. The number removed.
LANCORE_EXPORT int removeReplaceLeftovers(const QString &path);

// Makes the folder at path and every missing folder above it up to the
// program folder, as mkdir -p would, but only inside the program folder: the
// path must lie below it, and a folder of the path below it that is a link
// (or no folder) stops it, so nothing is made where a link points. True when
// the folder is there; false, with *why (for the user), otherwise.
LANCORE_EXPORT bool makeProgramFolder(const QString &path, QString *why = nullptr);

// Whether anything stands at the path: a file of any kind, or a link,
// dangling or not (never followed).
LANCORE_EXPORT bool programPathTaken(const QString &path);

// Renames the file (whatever it is; a link is renamed, not its target) to
// "<name>.unreadable-<yyyyMMdd-hhmmss>" beside it (the program clock's
// time; "-2", "-3" ... added while that is taken), so that it is kept for
// inspection and its path is free. The new path, or empty when the rename
// failed.
LANCORE_EXPORT QString keepProgramFileAside(const QString &path);

// The desks' own files below the program folder (task lists, templates,
// default parameters, the basket list). Each is read within a cap of its
// own as readProgramFile reads; one that cannot be read, or whose content
// its desk cannot use, is set aside with one log line and one message, and
// the desk goes on from its defaults. A file whose folder is a link (or no
// folder) is neither read nor written this run, and told once.
enum class DeskFileRead
{
    Read,     // *bytes holds the whole file
    Missing,  // nothing at the path
    SetAside, // a link, FIFO, device, folder, over the cap or a read error: set aside and told
};

// name: the file as the user knows it, e.g. "网格单任务文件". capText names
// the cap in the message when the file is over it (by default in bytes).
LANCORE_EXPORT DeskFileRead readDeskFile(const QString &path, qint64 maxBytes, const QString &name, QByteArray *bytes,
                                         const QString &capText = QString());

// Sets a file aside whose content cannot be used (why: for the user) and
// tells as above. asidePath names where it goes, beside the file (taken:
// "-2", "-3" ... are added, nothing is replaced); by default
// keepProgramFileAside chooses. details, lines for the user, follow the
// message.
LANCORE_EXPORT void setDeskFileAside(const QString &path, const QString &name, const QString &why,
                                     const QString &asidePath = QString(), const QString &details = QString());

// A file part of whose content is used all the same: what was read
// (original), what replaces it (usable; empty: it stays as it is) and, for
// the user, why not all of it, what is used (e.g. "其余3行照常使用") and
// details (lines, e.g. which parts and why).
struct DeskFilePart
{
    QByteArray original;
    QByteArray usable;
    QString why;
    QString used;
    QString details;
};

// Keeps the original whole beside the file, as a new file named as
// keepProgramFileAside names it, and only then replaces the file with the
// usable part: whenever the program ends, the file's name holds what the
// desk uses, or the original. Told as setDeskFileAside tells. A copy that
// cannot be made leaves the file untouched this run (as above). An
// original a copy beside the file holds already (kept at an earlier start
// that ended before the next write) is neither copied nor told again.
LANCORE_EXPORT void keepDeskFileWhole(const QString &path, const QString &name, const DeskFilePart &part);

// Whether the file is one this run neither reads nor writes any more (found
// unusable and not set aside, or its folder unusable): a write is refused.
LANCORE_EXPORT bool deskFileLeftAlone(const QString &path);

// writeProgramFile, except for a file found unusable this run that could
// not be set aside: it stays as it is, and false tells. A save that fails is
// told to the user (name, path and why) the first time for the file in the
// run, and logged every time.
LANCORE_EXPORT bool writeDeskFile(const QString &path, const QByteArray &bytes, const QString &name,
                                  QString *why = nullptr);

// Tells the user that a program file could not be saved, the first time
// for the file (or for onceKey, which several files may share) in the run:
// "<name>保存失败（<why>），<consequence>：<path>"; logged every time. By
// default the consequence is "所作的修改未能存入文件". Any thread.
LANCORE_EXPORT void tellProgramFileUnsaved(const QString &path, const QString &name, const QString &why,
                                           const QString &consequence = QString(),
                                           const QString &onceKey = QString());

// Tells the user, once per file and run, that a program file could not be
// read: "<name>无法读取（<why>），<consequence>：<path>". Any thread.
LANCORE_EXPORT void tellProgramFileUnread(const QString &path, const QString &name, const QString &why,
                                          const QString &consequence);

// The file messages above wait for the event loop. The program's end, which
// saves its files after the loop's last turn, shows them now instead.
LANCORE_EXPORT void showWaitingFileMessages(QWidget *parent = nullptr);

// A file the user picked to import (a basket, task or CSV file): read whole
// only when it is a regular file of at most maxBytes, so a FIFO or a device
// picked in the dialog never blocks or floods the desk. A link is followed
// (the user chose it). False with *why, for the user's message.
constexpr qint64 kMaxImportFileBytes = 16 * 1024 * 1024;
LANCORE_EXPORT bool readPickedFile(const QString &path, QByteArray *bytes, QString *why,
                                   qint64 maxBytes = kMaxImportFileBytes);

// For tests: a function called after each change this layer makes below
// the program folder (a file written, copied or renamed beside itself, or
// removed), with the path changed, on the thread that made it; null for
// none. What a process ended between two changes leaves is what the
// function sees.
using ProgramFileChangeSeam = void (*)(const QString &path);
LANCORE_EXPORT void setProgramFileChangeSeam(ProgramFileChangeSeam seam);

// A cap as the messages name it: "16 MB", "96 字节".
LANCORE_EXPORT QString byteSizeText(qint64 bytes);

} // namespace LOZ_SC_Space
