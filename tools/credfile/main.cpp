// Writes the terminal's credential file "data/misc/dm-LOZ.dat" in the
// format TerminalIdentity reads (see TerminalIdentity.h), readable by its
// owner only.
//
//   lan_credfile --out <file> --credential <8 characters> --key <key text> [--if-missing]
//
// With --if-missing a file already at <file> is left as it is (the build
// lays the default out once; the program folder's own stays).
// The key text must equal the terminal's credential key setting
// ("CredentialKeyText" of [SS_General] in data/config/SettingSystem.ini). The credential can also come from
// the environment variable LAN_CREDENTIAL, which keeps it out of the
// process list.
#include "shell/TerminalIdentity.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using LOZ_SC_Space::TerminalIdentity;

int main(int argc, char **argv)
{
    QString out;
    QString key;
    QString credential = QString::fromLocal8Bit(qgetenv("LAN_CREDENTIAL"));
    bool ifMissing = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue)
            out = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--key") && hasValue)
            key = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--credential") && hasValue)
            credential = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--if-missing"))
            ifMissing = true;
        else {
            std::fprintf(stderr, "usage: %s --out <file> --credential <8 characters> --key <key text> [--if-missing]\n",
                         argv[0]);
            return 2;
        }
    }
    if (out.isEmpty() || credential.isEmpty() || key.isEmpty()) {
        std::fprintf(stderr, "lan_credfile: --out, --key and a credential are required\n");
        return 2;
    }
    // A link counts as there: it is never written through.
    if (ifMissing && (QFileInfo::exists(out) || QFileInfo(out).isSymLink()))
        return 0;
    QString error;
    if (!TerminalIdentity::writeCredentialFile(out, credential, key, &error)) {
        std::fprintf(stderr, "lan_credfile: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
