#pragma once
// The check for path parts that come from outside input (user ids, node
// ids, module names) before they become folder or file names.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// True for a name usable as one path element: only letters, digits, "_",
// "-" and ".", not "." or "..", and no longer than a file system takes
// (255 bytes).
LANCORE_EXPORT bool isSafePathElement(const QString &name);

// True for a name that can become one folder name below a data folder: not
// empty, not "." or "..", no separator, no control character, none of the
// characters a file name cannot hold (: * ? " < > |), no space or dot at
// its end and at most 255 bytes in the file system's encoding. Other characters, also non-ASCII ones, are allowed.
LANCORE_EXPORT bool isSafeFolderName(const QString &name);

// An id (a login user id, a node id) as part of a folder name, the same
// whatever the machine's locale: ASCII letters, digits and "-" as they are,
// "." too except first, every other byte of its UTF-8 form as %XX. "_" is
// encoded as well, so "<user>_<node>" names one pair only. Empty for an
// empty id or one whose name would be longer than a file system takes.
LANCORE_EXPORT QString encodedFolderPart(const QString &id);

// The folder name of an account, "<user>_<node>" with both ids encoded;
// empty when either id is no safe folder name (the login's rule) or the
// name would be too long.
LANCORE_EXPORT QString accountFolderNameOf(const QString &user, const QString &node);

// The name an earlier rule gave the account's layout folder, "<user>_<node>"
// with the ids as they are, when that name is the account's alone: empty
// when the node holds "_" (the name is read as split at its last "_"), when
// the name is the encoded name of another account, or when it is the
// account's own encoded name already.
LANCORE_EXPORT QString olderAccountFolderNameOf(const QString &user, const QString &node);

} // namespace LOZ_SC_Space
