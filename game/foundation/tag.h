// Tag strings of scene objects: the contract with the authored content.
// Code only compares against them (case-sensitive).
#pragma once

namespace Tobrenn::Halvick {

class Tag {
 public:
  static constexpr const char* TAG_PLAYER = "Player";                    // the player's trigger collider
  static constexpr const char* TAG_COIN = "Coin";                        // a coin
  static constexpr const char* TAG_ITEM = "Item";                        // the magnet pickup
  static constexpr const char* TAG_CUBE = "Cube";                        // a loose cube on the road
  static constexpr const char* TAG_DESTINATION = "Destination";          // a step of the bonus stretch
  static constexpr const char* TAG_DESTROY = "Destroy";                  // takes a cube every 0.1 s
  static constexpr const char* TAG_DESTROY_HOLE = "DestroyHole";         // takes a cube every 0.15 s
  static constexpr const char* TAG_ROAD = "Road";                        // an ordinary road segment
  static constexpr const char* TAG_CORNER = "Turn";                      // a quarter-circle road segment
  static constexpr const char* TAG_OBSTACLE = "Obstacle";                // a wall of cubes
  static constexpr const char* TAG_HILL = "Hill";                        // a raised step of the road
  static constexpr const char* TAG_DETECTOR = "Detector";                // the magnet's pickup detector
  static constexpr const char* TAG_SLOPE = "Slope";                      // a slope of the road
  static constexpr const char* TAG_SPEEDUP = "SpeedUp";                  // the speed-up object
  static constexpr const char* TAG_OBSTACLE_SINGLE = "ObstacleSingle";  // a single-block obstacle
};

}  // namespace Tobrenn::Halvick
