// ScrewData: one screw of a placed part.
#pragma once

struct ScrewData {
  bool isActive = false;  // the screw is fastened

  ScrewData() = default;
  explicit ScrewData(bool _isActive) : isActive(_isActive) {}
};
