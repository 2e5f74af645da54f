#include "Scripts/Car/CarsManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Scripts/Catalogue/CatalogueLoader.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Utils/ScenePlacedService.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"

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

std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Writes next to the target and renames over it only once the bytes are on the disk, so a
// failed save leaves the previous car as it was.
SaveResult WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return {false, "cannot create " + tmp};
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool synced = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return {false, "cannot write " + path};
  }
  return {};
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
    auto bytes = ReadAll(path);
    if (!bytes) return fail("cannot open " + path);
    auto car = formatter->Deserialize(*bytes);
    if (!car) {
      KeepDamagedFile(path);
      return fail(path + ": " + car.error().ToString());
    }
    return std::make_shared<CarData>(std::move(car.value()));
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
  std::error_code ec;
  fs::create_directories(FolderPath(SAVE_FOLDER), ec);
  auto written = WriteAtomically(path, bytes.value());
  if (!written.ok) return fail(written.error);
  eng::AppData::Flush();
  return written;
}

SaveResult CarsManager::ResetCar(const std::string& carId) {
  auto result = SaveCar(carId, DefaultCar(carId));
  if (result.ok && CarResetEvent.HasSubscribers()) CarResetEvent.Raise(carId);
  return result;
}

// The damaged bytes may be all that is left of a child's car: keep them beside the save so
// that a reset (or any later save) does not wipe them out without a trace.
void CarsManager::KeepDamagedFile(const std::string& path) const {
  std::error_code ec;
  fs::copy_file(path, path + ".bad", fs::copy_options::overwrite_existing, ec);
  if (ec) eng::Log::Error("Cannot keep the damaged save " + path + ": " + ec.message());
}
