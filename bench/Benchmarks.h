#pragma once

#include "bench/Figure.h"
#include "bench/Installation.h"

// Each benchmark gets a fresh installation. It checks every answer that it times, with the tests' assertions; once one
// of them has failed, its figures count for nothing.

namespace varnel::bench {

// RadiusBenchmarks.cpp
Figures authorisationRate(Installation& varnel);
Figures refusalRate(Installation& varnel);
Figures accountingRate(Installation& varnel);
Figures radiusLatency(Installation& varnel);
Figures memory(Installation& varnel);
Figures startUp(Installation& varnel);

// TableBenchmarks.cpp
Figures pageClicks(Installation& varnel);
Figures quickSearch(Installation& varnel);
Figures sessionSorting(Installation& varnel);

// ActionBenchmarks.cpp
Figures removeAllLogs(Installation& varnel);
Figures userBatch(Installation& varnel);
Figures report(Installation& varnel);
Figures firstLoad(Installation& varnel);

// AttackBenchmarks.cpp
Figures underAttack(Installation& varnel);

}  // namespace varnel::bench
