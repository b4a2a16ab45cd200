// SPDX-License-Identifier: MIT
#pragma once

#include "core/SystemColors.h"
#include "toolkit/Colors.h"

// The system-colour table lives in the colour core; these names keep the toolkit's callers short.
namespace toolkit {

using core::SystemColorRow;
using core::systemColorRow;
using core::systemColorTable;

} // namespace toolkit
