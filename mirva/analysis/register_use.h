// The registers that traced code used.
#pragma once

namespace mirva {

struct RegisterUse {
  bool readsA = false, writesA = false, readsX = false, writesX = false;
};

}  // namespace mirva
