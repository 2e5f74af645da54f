/*
 * Derives the screen's size in inches and sorts it in two independent ways, IsTablet by diagonal
 * and Type by aspect ratio. The two can disagree. A screen of 2000 by 1500 pixels at 400 dpi has a
 * 6.25 inch diagonal, too small for IsTablet, yet its ratio of 1.33 makes Type answer Tablet.
 */
#include "Utils/ScreenUtil.h"

#include <cmath>
#include <string>

#include "Utils/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

float ScreenUtil::ScreenWidth() {
  const auto& s = eng::Screen::Current();
  return static_cast<float>(s.width) / s.dpi;
}

float ScreenUtil::ScreenHeight() {
  const auto& s = eng::Screen::Current();
  return static_cast<float>(s.height) / s.dpi;
}

float ScreenUtil::ScreenSize() {
  const float w = ScreenWidth(), h = ScreenHeight();
  return std::sqrt(w * w + h * h);
}

float ScreenUtil::ScreenWidthDivHeight() {
  return ScreenWidth() / ScreenHeight();
}
float ScreenUtil::ScreenHeightDivWidth() {
  return ScreenHeight() / ScreenWidth();
}

bool ScreenUtil::IsTablet() {
  const float diagonal = ScreenSize();
  eng::Log::Info("Screen SIZE - " + Utils::DefaultFormat(diagonal));
  return diagonal >= 6.5f;
}

ScreenType ScreenUtil::Type() {
  const float ratio = ScreenWidthDivHeight();
  // Any portrait screen has a ratio below 1 and so lands here; 2340 by 1080 gives about 2.17, a
  // Phone.
  if (ratio < 2.0f) return ScreenType::Tablet;
  if (ratio > 2.4f) return ScreenType::UltraWide;
  return ScreenType::Phone;  // also a ratio that is not a number (a dpi of 0)
}
