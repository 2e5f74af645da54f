/*
 * Turns the safe area from pixels into anchor fractions, and leaves an object without a
 * RectTransform alone.
 */
#include "Utils/UISafeAreaRect.h"

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void UISafeAreaRect::UpdateSafeArea() {
  auto* rect = object().GetComponent<eng::RectTransform>();
  if (!rect) return;
  const eng::Screen& screen = eng::Screen::Current();
  const eng::Rect& safe = screen.safeArea;
  const float w = float(screen.width), h = float(screen.height);
  // On a 2340 pixel wide screen, x 80 and width 2180 give 80/2340 = 0.034 and 2260/2340 = 0.966.
  rect->SetAnchors({safe.x / w, safe.y / h},
                   {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}
