// The workload on Albumry's engine: one catalogue file made from the
// empty-catalogue image, every operation through the rel_ calls.
#pragma once

#include <string>

#include "bench/workload.h"

// Runs every operation of `workload` on a new catalogue in `directory`.
EngineResults run_albumry(const Workload& workload, const std::string& directory);
