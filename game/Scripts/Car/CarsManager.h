// CarsManager: the car store. It owns the save files (one MS-NRBF file per car slot under
// <app data>/saves), creates a slot's file from its default car on first load, saves and
// resets cars, and holds the catalogue roots with their lookups. At start it removes the
// temporaries that writers killed mid-write left in the app data folder and the saves.
//
// Failures are values: LoadCar and SaveCar return what went wrong, log it, and never leave a
// half-written file (saves go through eng::WriteFileAtomically). A file that cannot be decoded
// (damaged, cut short, larger than a save may be, too costly to decode, or placing a part
// where no car keeps one, PartPlacement.h) is moved aside to "<id>.save.bad" (older damaged
// copies shift to ".bad.1", ".bad.2"), and the slot is loaded as on first launch: its default
// car is written and returned, and the game goes on. A file that is there but cannot be read
// (permissions, a folder or a FIFO in its place) is never saved over: the slot shows its
// default car, and its next save first moves the file aside, or is refused when that fails.
// A save naming parts the catalogue does not know is copied aside before its first save.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/core/World.h"
#include "engine/nrbf/Result.h"
#include "engine/services/DamagedFile.h"

// The serializer the store writes and reads with; built by InitFormatter.
struct CarFormatter {
  eng::nrbf::Expected<std::vector<std::uint8_t>> Serialize(const CarData& car) const;
  eng::nrbf::Expected<CarData> Deserialize(std::span<const std::uint8_t> bytes) const;
};

struct SaveResult {
  bool ok = true;
  std::string error;
};

class CarsManager : public eng::ComponentT<CarsManager> {
 public:
  static inline CarsManager* Instance = nullptr;
  static inline eng::Event<const std::string&> CarResetEvent;

  std::shared_ptr<CarSelectItems> _defaultCars;
  std::shared_ptr<CarItemListSO> _carBodiesAll, _carWheels, _carEngines, _carAccessories;
  std::shared_ptr<DummyHeadListSO> _dummyHeads;
  std::optional<CarFormatter> formatter;
  std::string SAVE_FOLDER = "/saves";
  std::string SAVE_EXTENSION = ".save";

  static const std::vector<std::shared_ptr<CarSelectItemInfo>>& DefaultCars();
  static std::shared_ptr<CarItemListSO> CarBodies();
  static std::shared_ptr<CarItemListSO> CarWheels();
  static std::shared_ptr<CarItemListSO> CarEngines();
  static std::shared_ptr<CarItemListSO> CarAccessories();
  static std::shared_ptr<DummyHeadListSO> DummyHeads();
  static std::shared_ptr<CarItemSO> GetCarItem(const std::string& id, CarItemType type);
  static std::shared_ptr<CarItemSO> GetCarItem(const std::string& id);

  // The slot's car; on a slot without a file, the slot's default record itself (not a copy)
  // after writing it.
  eng::nrbf::Expected<std::shared_ptr<CarData>> LoadCar(const std::string& carId);
  SaveResult SaveCar(const std::string& carId, const std::shared_ptr<CarData>& saveData);
  // Empty for an id that may not name a file.
  std::string FilePathToCarSave(const std::string& carId) const;
  std::shared_ptr<CarData> DefaultCar(const std::string& carId) const;
  SaveResult ResetCar(const std::string& carId);
  void InitFormatter();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Those of the app data folder (preferences) and of the saves.
  void RemoveStaleTemporaries();
  // The first id of a part the catalogue does not know: saving such a car would lose it.
  std::optional<std::string> UnknownPart(const CarData& car) const;
  // Empty when the slot's file may be written over; moves or copies it aside first when its
  // load could not use it whole.
  std::string KeepBeforeSave(const std::string& carId, const std::string& path);

  std::map<std::string, eng::KeepAside> keepBeforeSave_;
  // What the reader makes of a save's bytes: the one judge of a readable file, for loads and
  // for every save before it is written. Out of memory is an error too.
  eng::nrbf::Expected<CarData> DecodeSave(std::span<const std::uint8_t> bytes) const;
};
