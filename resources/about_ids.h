// The lines of the About box (template ABOUTBOX) that its procedure fills.
#pragma once

constexpr int ABOUT_VERSION_LINE = 425;
constexpr int ABOUT_PROCESSOR_LINE = 426;
constexpr int ABOUT_MODE_LINE = 427;
