// Kinds of car part, and the figure pieces a head can re-skin. Values are stored as 32-bit
// integers in authored content.
#pragma once

#include <cstdint>

enum class CarItemType : int32_t { Body = 0, Engine = 1, Wheel = 2, Accessories = 3, Dummy = 4 };

enum class ChangePartType : int32_t {
  Body = 0,
  LeftHand1 = 1,
  LeftHand2 = 2,
  LeftHand3 = 3,
  RightHand1 = 4,
  RightHand2 = 5,
  RightHand3 = 6,
  LeftLeg1 = 7,
  LeftLeg2 = 8,
  LeftLeg3 = 9,
  RightLeg1 = 10,
  RightLeg2 = 11,
  RightLeg3 = 12,
};
