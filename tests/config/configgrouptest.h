#pragma once

#include "testsupport.h"

namespace ConfigGroupTest {

using TestSupport::parse;
using TestSupport::saveToText;
using TestSupport::StdoutCapture;

} // namespace ConfigGroupTest
