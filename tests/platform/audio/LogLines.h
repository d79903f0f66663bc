#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/LogCapture.h"

namespace crumble {

using LogLines = test::LogCapture;

}  // namespace crumble
