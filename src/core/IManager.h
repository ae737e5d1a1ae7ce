/*
 * Lets the hub initialize its managers through one pointer type.
 */
#pragma once

struct IManager {
  virtual ~IManager() = default;
  virtual void Initialize() = 0;
};
