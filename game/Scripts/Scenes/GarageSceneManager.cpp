#include "Scripts/Scenes/GarageSceneManager.h"

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/NotificationSender.h"

namespace Scenes {

void GarageSceneManager::Start() {
  SceneManager::Start();
  if (NotificationSender::Instance) NotificationSender::Instance->SendComeBackNotification();
}

void GarageSceneManager::ResetGlobalSortOrder() {
  globalSortOrderItems = INT32_MIN;
}

void GarageSceneManager::CorrectSortOrder(eng::Object& obj) {
  auto* item = obj.GetComponent<Car::Items::CarItem>();
  if (!item) return;
  // Wraps like the 32-bit counter it models; the orders keep the low 16 bits.
  globalSortOrderItems = static_cast<int32_t>(static_cast<uint32_t>(globalSortOrderItems) + 1u);
  item->SetSortOrder(globalSortOrderItems);
  globalSortOrderItems = static_cast<int32_t>(static_cast<uint32_t>(globalSortOrderItems) + 1u);
  item->SetScrewsSortOrder(globalSortOrderItems);
}

}  // namespace Scenes
