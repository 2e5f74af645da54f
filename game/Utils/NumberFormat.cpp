/*
 * Handles NaN and the infinities by hand, because printf would write them as nan and inf.
 */
#include "Utils/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace Utils {

std::string DefaultFormat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace Utils
