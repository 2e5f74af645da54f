/*
 * Keeps the cars of all slots on disk and answers catalogue lookups by id. One instance serves the
 * whole run: Awake claims it, and Start prepares the save folder and the formatter, before which
 * LoadCar and SaveCar refuse to work. LoadCar decodes a slot's file or falls back to the slot's
 * default car. SaveCar encodes a car, proves that it decodes again and then replaces the file. The
 * two share keepBeforeSave_, where a load notes that the present file must be kept aside before
 * the next save.
 */
#include "Scripts/Car/CarsManager.h"

#include <filesystem>
#include <new>

#include "Scripts/Catalogue/CatalogueLoader.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "Scripts/LoaderStorage/PartPlacement.h"
#include "Utils/ScenePlacedService.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DamagedFile.h"
#include "engine/services/FileRead.h"

namespace fs = std::filesystem;

eng::nrbf::Expected<std::vector<std::uint8_t>> CarFormatter::Serialize(const CarData& car) const {
  return EncodeCarData(car);
}

eng::nrbf::Expected<CarData> CarFormatter::Deserialize(std::span<const std::uint8_t> bytes) const {
  return DecodeCarData(bytes);
}

namespace {

std::string FolderPath(const std::string& saveFolder) {
  // The two strings are joined as they are, with no separator added: "/data" and "/cars" give
  // "/data/cars", while "cars" would give "/datacars".
  return eng::AppData::Folder().string() + saveFolder;
}

// The position a part is built at goes to physics and drawing; saved world positions are
// never read back, so only the local ones are judged.
std::optional<std::string> MisplacedPart(const CarData& car) {
  if (car.dummyItem && !Placeable(car.dummyItem->localPosition)) return "dummyItem";
  const std::pair<const CarData::Items*, const char*> arrays[] = {
      {&car.CarItems_body, "CarItems_body"},
      {&car.CarItems_engine, "CarItems_engine"},
      {&car.CarItems_accessory, "CarItems_accessory"},
      {&car.CarItems_wheel, "CarItems_wheel"}};
  for (const auto& [items, name] : arrays) {
    if (!*items) continue;
    for (std::size_t i = 0; i < (*items)->size(); ++i) {
      const auto& item = (**items)[i];
      // Reports the first misplaced part by list and zero-based index, so a bad third wheel gives
      // "CarItems_wheel[2]". Missing entries are passed over but still count in the index.
      if (item && !Placeable(item->localPosition)) return name + ("[" + std::to_string(i) + "]");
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
  // A copy that did not become the instance leaves the disk alone and gets no formatter.
  if (Instance != this) return;
  std::error_code ec;
  fs::create_directories(FolderPath(SAVE_FOLDER), ec);
  if (ec)
    eng::Log::Error("Cannot create the save folder " + FolderPath(SAVE_FOLDER) + ": " +
                    ec.message());
  RemoveStaleTemporaries();
  // Comes last, since a present formatter is what LoadCar and SaveCar take as the sign that the
  // store is ready.
  InitFormatter();
}

// A save killed mid-write leaves its temporary; the saves beside it are whole.
void CarsManager::RemoveStaleTemporaries() {
  for (const auto& folder : {eng::AppData::Folder(), fs::path(FolderPath(SAVE_FOLDER))}) {
    const auto sweep = eng::RemoveStaleTemporaries(folder);
    for (const auto& path : sweep.removed) eng::Log::Info("Removed the stale " + path.string());
    for (const auto& error : sweep.errors) eng::Log::Error("Stale temporaries: " + error);
  }
}

void CarsManager::InitFormatter() {
  formatter.emplace();
}

const std::vector<std::shared_ptr<CarSelectItemInfo>>& CarsManager::DefaultCars() {
  // The function returns a reference, so it needs a lasting empty list to refer to when there is
  // no instance or no list of slots.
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

// Looks in the one list that belongs to the type and returns null without logging, unlike the
// lookup by id alone.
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
  // The lists are searched in this order, so an id present in two of them gives the body before
  // the engine, and so on.
  for (const auto& list : {CarBodies(), CarEngines(), CarAccessories(), CarWheels()})
    if (list)
      if (auto item = list->GetItem(id)) return item;
  eng::Log::Error("NO Item with id " + id);
  return nullptr;
}

std::string CarsManager::FilePathToCarSave(const std::string& carId) const {
  // The id becomes part of a file name, so it is checked before a path is built. An empty path
  // means a refused id, and both LoadCar and SaveCar test for it.
  if (!IsSafeFileId(carId)) return "";
  return FolderPath(SAVE_FOLDER) + "/" + carId + SAVE_EXTENSION;
}

// Returns the catalogue's own record, shared and not copied, so a change made through the pointer
// shows up in the next default car too. An unknown id gives null.
std::shared_ptr<CarData> CarsManager::DefaultCar(const std::string& carId) const {
  eng::Log::Info("Get DefaultCar " + carId);
  if (!_defaultCars) return nullptr;
  for (const auto& slot : _defaultCars->allCars)
    if (slot && slot->id == carId) return slot->defaultCar;
  return nullptr;
}

// A readable file gives its own car. A missing or damaged file gives the default car, which is
// written to the slot at once. A file that cannot be read gives the default car with nothing
// written.
eng::nrbf::Expected<std::shared_ptr<CarData>> CarsManager::LoadCar(const std::string& carId) {
  auto fail = [&](std::string message) -> eng::nrbf::Error {
    message = "LoadCar " + carId + ": " + message;
    eng::Log::Error(message);
    return {message, 0};
  };
  const std::string path = FilePathToCarSave(carId);
  if (path.empty()) return fail("car ids may hold only letters, digits, '_' and '-'");
  if (!formatter) return fail("the store is not ready (its first frame has not run)");
  keepBeforeSave_.erase(carId);  // every load judges the file afresh
  const auto read = eng::ReadRegularFile(path, kMaxSaveBytes);
  if (read.status == eng::FileRead::Status::Failed) {
    // Whatever the file holds may be a child's car: it is shown as the default car, and
    // the slot is saved only once the file is out of the way.
    eng::Log::Error("LoadCar " + carId + ": " + read.error +
                    "; the slot's default car is shown and the file is not saved over");
    // Nothing is moved yet; KeepBeforeSave does it at the next save, so a visit without a save
    // leaves the file where it is and a later load may still read it.
    keepBeforeSave_[carId] = eng::KeepAside::Move;
    auto data = DefaultCar(carId);
    if (!data) return fail("no car slot has this id");
    return data;
  }
  if (read.status == eng::FileRead::Status::Read) {
    auto car = DecodeSave(read.bytes);
    if (car) {
      if (auto unknown = UnknownPart(car.value())) {
        eng::Log::Error("LoadCar " + carId + ": " + path + " names the unknown part " + *unknown +
                        "; the file is kept aside before the car is saved");
        keepBeforeSave_[carId] = eng::KeepAside::Copy;
      }
      return std::make_shared<CarData>(std::move(car.value()));
    }
    eng::Log::Error("LoadCar " + carId + ": " + path + " is damaged (" + car.error().ToString() +
                    "); it is kept aside and the slot's default car is loaded");
    // An empty string means success. If the file cannot be put aside, the load fails here, before
    // the default car could be saved over it.
    if (std::string failed = eng::KeepDamagedFile(path, eng::KeepAside::Move); !failed.empty())
      return fail(failed);
  }
  // Reached when there was no file to read or the damaged one has been moved away, so the save
  // below overwrites nothing.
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
  // Runs after the checks on the new car, so a car that is refused leaves the old file untouched
  // and the note in place.
  if (auto kept = KeepBeforeSave(carId, path); !kept.empty()) return fail(kept);
  std::error_code ec;
  // The folder may have gone since Start, so it is made again; a failure here shows up in the
  // write that follows.
  fs::create_directories(FolderPath(SAVE_FOLDER), ec);
  auto written = eng::WriteFileAtomically(path, bytes.value());
  if (!written.ok) return fail(written.error);
  eng::AppData::Flush();
  return {};
}

SaveResult CarsManager::ResetCar(const std::string& carId) {
  // For an unknown id DefaultCar gives null, which SaveCar refuses. The event is raised after a
  // successful write, so a subscriber that reloads the slot finds the default car on disk.
  auto result = SaveCar(carId, DefaultCar(carId));
  if (result.ok && CarResetEvent.HasSubscribers()) CarResetEvent.Raise(carId);
  return result;
}

// Each id is judged by its own list's catalogue, so an engine's id among the bodies counts as
// unknown although GetCarItem by id alone would find it. Parts without an id are not judged.
std::optional<std::string> CarsManager::UnknownPart(const CarData& car) const {
  const std::pair<const CarData::Items*, std::shared_ptr<CarItemListSO>> arrays[] = {
      {&car.CarItems_body, _carBodiesAll},
      {&car.CarItems_engine, _carEngines},
      {&car.CarItems_accessory, _carAccessories},
      {&car.CarItems_wheel, _carWheels}};
  for (const auto& [items, list] : arrays) {
    if (!*items || !list) continue;  // no catalogue to judge by
    for (const auto& item : **items)
      if (item && item->id && !list->GetItem(*item->id)) return *item->id;
  }
  return std::nullopt;
}

std::string CarsManager::KeepBeforeSave(const std::string& carId, const std::string& path) {
  auto it = keepBeforeSave_.find(carId);
  if (it == keepBeforeSave_.end()) return "";
  std::string failed = eng::KeepDamagedFile(path, it->second);
  if (!failed.empty())
    return failed + "; " + path + " could not be read whole and is not saved over";
  eng::Log::Info("SaveCar " + carId + ": " + path + " kept as " +
                 eng::DamagedCopyName(path, 0).string() + " before the car is saved");
  // The note is dropped once the file has been kept; after a failure it stays, so the next save
  // tries again and does not write over the file.
  keepBeforeSave_.erase(it);
  return "";
}

// Callers must have checked that the formatter exists. A part at an unplaceable position is
// treated like damage: LoadCar puts the file aside and SaveCar refuses the car.
eng::nrbf::Expected<CarData> CarsManager::DecodeSave(std::span<const std::uint8_t> bytes) const {
  try {
    auto car = formatter->Deserialize(bytes);
    if (!car) return car;
    if (auto where = MisplacedPart(*car))
      return eng::nrbf::Error{"CarData." + *where + ".localPosition: " + PlacementRule(), 0};
    return car;
  } catch (const std::bad_alloc&) {
    return eng::nrbf::Error{"out of memory while reading the car", 0};
  }
}
