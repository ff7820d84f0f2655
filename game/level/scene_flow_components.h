// Registers the camera and loading components with the component registry:
//   {"type": "CameraController", "followTarget": {"ref": ...}, "rotateSpeed": 20,
//    "rider": {"ref": ...}, "riderHeight": 2.0, "headroom": 0.76, "framingRate": 3.0}
//   {"type": "LoadingController", "loadingBar": {"ref": ..., "component": "UiImage"}}
#pragma once

void RegisterSceneFlowComponents();
