#pragma once
// A manager on the hub; GameManager.h gives the start-up order.

struct IManager {
  virtual ~IManager() = default;
  virtual void Initialize() = 0;
  // Before every pause or close save: writes what the manager keeps in memory into the save
  // record (the level manager's completion progress).
  virtual void BeforeSave() {}
};
