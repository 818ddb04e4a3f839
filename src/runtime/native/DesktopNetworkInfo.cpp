#include "runtime/native/DesktopNetworkInfo.h"

#include "runtime/native/Settings.h"

namespace rt {

DesktopNetworkInfo::DesktopNetworkInfo() : offline_(Settings::shared().flag("offline")) {}

} // namespace rt
