#pragma once
// The profile folder's lock is the platform's file lock (platform/FileLock.h).
#include "platform/FileLock.h"

namespace App {

using ProfileLock = Platform::FileLock;

}  // namespace App
