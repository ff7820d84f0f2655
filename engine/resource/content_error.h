// An error in authored content (a template, scene or data file): which file,
// where in it (a JSON pointer such as "/children/2/components/0/holePosition/3",
// empty for the whole file) and what is wrong.
#pragma once

#include <string>

#include "engine/core/json_place.h"

namespace engine {

struct ContentError {
  std::string file;
  std::string place;
  std::string message;

  // "Pieces/Wall.json: /children/2/name: expected a string, found a number"
  // ("Pieces/Wall.json: <message>" for the whole file).
  std::string ToString() const { return PlacedMessage(file, place, message); }
};

}  // namespace engine
