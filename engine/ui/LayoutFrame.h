// LayoutFrame: marks a panel drawn with a frame, so that the layout log can show that what is
// drawn on it stays inside the frame. `inside` is the frame's inner edge as fractions of the
// panel's rectangle (x, y from its bottom left; width, height). A part is each active object
// below the panel that draws (an enabled Graphic) or that marks a place others draw over (a
// rectangle with nothing below it), at the rectangle it shows through the masks above it (a
// text too long for its rectangle at the text drawn).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class LayoutFrame : public ComponentT<LayoutFrame> {
 public:
  Rect inside{0, 0, 1, 1};

  struct Part {
    std::string name;
    Rect rect;  // screen pixels
  };
  Rect screenRect() const;
  Rect insideScreenRect() const;
  std::vector<Part> Parts() const;
};

}  // namespace eng
