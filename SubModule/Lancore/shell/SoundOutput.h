#pragma once
// Whether the machine can play the notification sounds. Asked once: on a
// machine without sound every new sound object makes the audio system print
// its failure again.
#include "common/LancoreExport.h"

#include <QString>

#include <functional>

namespace LOZ_SC_Space {

// Runs `call` with the Qt messages it raises on the calling thread held
// back. When it returns true they are passed on as they came; when false
// they are given back in `held` (joined by "; ") for the caller to say in
// one line. Messages of other threads pass meanwhile.
LANCORE_EXPORT bool callHoldingMessages(const std::function<bool()> &call, QString *held);

// Whether Qt finds an audio output device; when not, `why` holds what the
// audio system said while it was asked.
LANCORE_EXPORT bool soundOutputAvailable(QString *why);

} // namespace LOZ_SC_Space
