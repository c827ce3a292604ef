#pragma once
#include "apps/quorvane-sim/HtmlReport.h"

namespace qvsim {

// A report of made-up runs over two planets and three stat levels, with or without an old side.
ReportInput SampleReport(bool compared);

}  // namespace qvsim
