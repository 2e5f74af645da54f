// CarSelectSceneManager: the car selection screen. A carousel of car slot cards; a tap on the
// middle card stores the slot and opens the garage, a tap on a side card or a swipe moves by
// one, and the middle card's delete button (after a grown-up's confirmation, which shows the
// car as it is and as it will be) resets the slot's car.
#pragma once

#include <memory>
#include <string>

#include "Scripts/CarSelect/CarSelectItem.h"
#include "Scripts/CarSelect/CarouselController.h"
#include "Scripts/CarSelect/DeletePopup.h"
#include "Utils/Loading/LoadingCanvas.h"

namespace CarSelect {

class CarSelectSceneManager : public CarouselController<CarSelectSceneManager, CarSelectItem> {
 public:
  static inline int currentLevel = 0;
  static constexpr const char* currentLevelKey = "CarSelect_currentLevel";

  eng::Ref<CarSelectItem> itemTemplate;
  std::shared_ptr<CarSelectItems> levelsInfo;
  eng::Ref<DeletePopup> deletePopup;
  eng::Ref<LoadingCanvas> loadingCanvas;
  eng::AudioClipPtr audioResetCar;

  void InitLevels();
  void ClickOnLevel(CarSelectItem& level);
  void DeleteOnLevel(CarSelectItem& level);
  void DeletePopup_YES();
  void DeletePopup_NO();
  void OnCarResetedEvent(const std::string& carId);
  void EnableSwipe();
  void DisableSwipe();

  void VisitRefs(eng::RefVisitor& v) override {
    CarouselController::VisitRefs(v);
    v(itemTemplate);
    v(deletePopup);
    v(loadingCanvas);
  }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick();
};

}  // namespace CarSelect
