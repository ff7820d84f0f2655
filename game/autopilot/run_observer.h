// What a run of levels shows around the play, for the autopilot's log: the
// world each level is built in (environment set, terrain, sky, cloud, road
// texture) and what comes up between levels (the gift panel, an interstitial,
// the rating prompt). It reads the scene and the services; it changes nothing.
//
// Call LevelBuilt() once a level is built and Between() once the finish panel
// of a level has shown; each returns the lines to print (empty when nothing
// is worth saying).
#pragma once

#include <string>
#include <vector>

namespace autopilot {

struct WorldLook {
  std::string enviroment;  // name of the set whose terrain stands
  std::string terrain;     // the terrain object
  std::string sky;         // sky material
  std::string cloud;       // cloud object
  std::string road;        // main texture of the road pieces
  bool operator==(const WorldLook&) const = default;
};

// The world standing now.
WorldLook LookAtWorld();

class RunObserver {
 public:
  // "level 7: world Autumn (terrain Autumn, cloud Cloud_1, road Road_4, sky Sky_2); new world"
  std::vector<std::string> LevelBuilt(int level);
  // "level 6: gift panel", "level 6: interstitial"
  std::vector<std::string> Between(int level);

 private:
  bool first_ = true;
  WorldLook last_;
  int giftPanels_ = 0;
  int interstitials_ = 0;
};

}  // namespace autopilot
