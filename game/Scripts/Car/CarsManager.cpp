#include "Scripts/Car/CarsManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>

#include "Scripts/Catalogue/CatalogueLoader.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Utils/ScenePlacedService.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DamagedFile.h"

namespace fs = std::filesystem;

eng::nrbf::Expected<std::vector<std::uint8_t>> CarFormatter::Serialize(const CarData& car) const {
  return EncodeCarData(car);
}

eng::nrbf::Expected<CarData> CarFormatter::Deserialize(std::span<const std::uint8_t> bytes) const {
  return DecodeCarData(bytes);
}

namespace {

std::string FolderPath(const std::string& saveFolder) {
  return eng::AppData::Folder().string() + saveFolder;
}

// Nothing beyond a save's largest size is read: a larger file is damaged whatever it holds.
std::optional<std::vector<std::uint8_t>> ReadAtMost(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(limit + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The position a part is built at goes to physics and drawing; saved world positions are
// never read back, so only the local ones must be numbers.
std::optional<std::string> NonFinitePosition(const CarData& car) {
  if (car.dummyItem && !Finite(car.dummyItem->localPosition)) return "dummyItem";
  const std::pair<const CarData::Items*, const char*> arrays[] = {
      {&car.CarItems_body, "CarItems_body"},
      {&car.CarItems_engine, "CarItems_engine"},
      {&car.CarItems_accessory, "CarItems_accessory"},
      {&car.CarItems_wheel, "CarItems_wheel"}};
  for (const auto& [items, name] : arrays) {
    if (!*items) continue;
    for (std::size_t i = 0; i < (*items)->size(); ++i) {
      const auto& item = (**items)[i];
      if (item && !Finite(item->localPosition)) return name + ("[" + std::to_string(i) + "]");
    }
  }
  return std::nullopt;
}

}  // namespace

void CarsManager::Awake() {
  ClaimServiceInstance(*this, Instance);
}

void CarsManager::OnDestroy() {
  ReleaseServiceInstance(*this, Instance);
}

void CarsManager::Start() {
  if (Instance != this) return;
  std::error_code ec;
  fs::create_directories(FolderPath(SAVE_FOLDER), ec);
  if (ec) eng::Log::Error("Cannot create the save folder: " + ec.message());
  InitFormatter();
}

void CarsManager::InitFormatter() {
  formatter.emplace();
}

const std::vector<std::shared_ptr<CarSelectItemInfo>>& CarsManager::DefaultCars() {
  static const std::vector<std::shared_ptr<CarSelectItemInfo>> none;
  return Instance && Instance->_defaultCars ? Instance->_defaultCars->allCars : none;
}
std::shared_ptr<CarItemListSO> CarsManager::CarBodies() {
  return Instance ? Instance->_carBodiesAll : nullptr;
}
std::shared_ptr<CarItemListSO> CarsManager::CarWheels() {
  return Instance ? Instance->_carWheels : nullptr;
}
std::shared_ptr<CarItemListSO> CarsManager::CarEngines() {
  return Instance ? Instance->_carEngines : nullptr;
}
std::shared_ptr<CarItemListSO> CarsManager::CarAccessories() {
  return Instance ? Instance->_carAccessories : nullptr;
}
std::shared_ptr<DummyHeadListSO> CarsManager::DummyHeads() {
  return Instance ? Instance->_dummyHeads : nullptr;
}

std::shared_ptr<CarItemSO> CarsManager::GetCarItem(const std::string& id, CarItemType type) {
  std::shared_ptr<CarItemListSO> list;
  switch (type) {
    case CarItemType::Body:
      list = CarBodies();
      break;
    case CarItemType::Engine:
      list = CarEngines();
      break;
    case CarItemType::Wheel:
      list = CarWheels();
      break;
    case CarItemType::Accessories:
      list = CarAccessories();
      break;
    default:
      return nullptr;
  }
  return list ? list->GetItem(id) : nullptr;
}

std::shared_ptr<CarItemSO> CarsManager::GetCarItem(const std::string& id) {
  for (const auto& list : {CarBodies(), CarEngines(), CarAccessories(), CarWheels()})
    if (list)
      if (auto item = list->GetItem(id)) return item;
  eng::Log::Error("NO Item with id " + id);
  return nullptr;
}

std::string CarsManager::FilePathToCarSave(const std::string& carId) const {
  if (!IsSafeFileId(carId)) return "";
  return FolderPath(SAVE_FOLDER) + "/" + carId + SAVE_EXTENSION;
}

std::shared_ptr<CarData> CarsManager::DefaultCar(const std::string& carId) const {
  eng::Log::Info("Get DefaultCar " + carId);
  if (!_defaultCars) return nullptr;
  for (const auto& slot : _defaultCars->allCars)
    if (slot && slot->id == carId) return slot->defaultCar;
  return nullptr;
}

eng::nrbf::Expected<std::shared_ptr<CarData>> CarsManager::LoadCar(const std::string& carId) {
  auto fail = [&](std::string message) -> eng::nrbf::Error {
    message = "LoadCar " + carId + ": " + message;
    eng::Log::Error(message);
    return {message, 0};
  };
  const std::string path = FilePathToCarSave(carId);
  if (path.empty()) return fail("car ids may hold only letters, digits, '_' and '-'");
  if (!formatter) return fail("the store is not ready (its first frame has not run)");
  if (fs::exists(path)) {
    auto car = ReadSave(path);
    if (car) return std::make_shared<CarData>(std::move(car.value()));
    if (car.error().message.starts_with("cannot open")) return fail(car.error().message);
    eng::Log::Error("LoadCar " + carId + ": " + path + " is damaged (" + car.error().ToString() +
                    "); it is kept aside and the slot's default car is loaded");
    if (std::string failed = eng::KeepDamagedFile(path, eng::KeepAside::Move); !failed.empty())
      return fail(failed);
  }
  auto data = DefaultCar(carId);
  if (!data) return fail("no car slot has this id");
  if (auto saved = SaveCar(carId, data); !saved.ok) return fail(saved.error);
  return data;
}

SaveResult CarsManager::SaveCar(const std::string& carId, const std::shared_ptr<CarData>& data) {
  auto fail = [&](std::string message) {
    eng::Log::Error("SaveCar " + carId + ": " + message);
    return SaveResult{false, std::move(message)};
  };
  const std::string path = FilePathToCarSave(carId);
  if (path.empty()) return fail("car ids may hold only letters, digits, '_' and '-'");
  eng::Log::Info("save car at path " + path);
  if (!formatter) return fail("the store is not ready (its first frame has not run)");
  if (!data) return fail("there is no car to save");
  auto bytes = formatter->Serialize(*data);
  if (!bytes) return fail(bytes.error().ToString());
  // A file the next visit would set aside as damaged is worse than no save: the slot's last
  // good car stays.
  if (auto readBack = DecodeSave(bytes.value()); !readBack)
    return fail("the car would not load again (" + readBack.error().ToString() +
                "); the saved car is kept");
  std::error_code ec;
  fs::create_directories(FolderPath(SAVE_FOLDER), ec);
  auto written = eng::WriteFileAtomically(path, bytes.value());
  if (!written.ok) return fail(written.error);
  eng::AppData::Flush();
  return {};
}

SaveResult CarsManager::ResetCar(const std::string& carId) {
  auto result = SaveCar(carId, DefaultCar(carId));
  if (result.ok && CarResetEvent.HasSubscribers()) CarResetEvent.Raise(carId);
  return result;
}

// Every way a file can be unusable is an error here, out of memory included: the caller
// keeps the file aside and goes on with the default car.
eng::nrbf::Expected<CarData> CarsManager::ReadSave(const std::string& path) const {
  try {
    auto bytes = ReadAtMost(path, kMaxSaveBytes);
    if (!bytes) return eng::nrbf::Error{"cannot open " + path, 0};
    return DecodeSave(*bytes);
  } catch (const std::bad_alloc&) {
    return eng::nrbf::Error{"out of memory while reading the car", 0};
  }
}

eng::nrbf::Expected<CarData> CarsManager::DecodeSave(std::span<const std::uint8_t> bytes) const {
  try {
    auto car = formatter->Deserialize(bytes);
    if (!car) return car;
    if (auto where = NonFinitePosition(*car))
      return eng::nrbf::Error{"CarData." + *where + ".localPosition is not a finite number", 0};
    return car;
  } catch (const std::bad_alloc&) {
    return eng::nrbf::Error{"out of memory while reading the car", 0};
  }
}
