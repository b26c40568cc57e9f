// For GoogleTest programs that drive the headless backend: makes every
// headless failure fail the running test. Header-only, so the backend itself
// needs no GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

inline void report_headless_failures_to_gtest() {
    headless::set_failure_handler(
        [](const std::string& what) { ADD_FAILURE() << "headless: " << what; });
}
