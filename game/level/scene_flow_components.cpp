/*
 * Tells the component registry how to fill the camera and loading components from authored data,
 * one reader function per component.
 */
#include "game/level/scene_flow_components.h"

#include "engine/resource/component_registry.h"
#include "game/level/camera_controller.h"
#include "game/level/loading_controller.h"

void RegisterSceneFlowComponents() {
  engine::ComponentRegistry::Register<CameraController>(
      "CameraController", [](engine::FieldReader& r, CameraController& c) {
        // The quoted names are the keys that content uses, so renaming one also means changing the
        // templates.
        r.Field("followTarget", c.followTarget).Field("rotateSpeed", c.rotateSpeed);
        r.Field("rider", c.rider).Field("riderHeight", c.riderHeight).Field("headroom", c.headroom);
        r.Field("framingRate", c.framingRate);
      });
  engine::ComponentRegistry::Register<LoadingController>(
      "LoadingController", [](engine::FieldReader& r, LoadingController& l) { r.Field("loadingBar", l.loadingBar); });
}
