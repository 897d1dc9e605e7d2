#include "energy.h"

namespace variorbe::energy {

double pointLeft(int distance) {
    return distance * 180 + 780;
}

double pointTop(int distance) {
    return 6600 - (1.0 / distance) * 6000;
}

} // namespace variorbe::energy
