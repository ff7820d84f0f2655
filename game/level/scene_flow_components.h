// Registers the camera and loading components with the component registry:
//   {"type": "CameraController", "followTarget": {"ref": ...}, "rotateSpeed": 20}
//   {"type": "LoadingController", "loadingBar": {"ref": ..., "component": "UiImage"}}
#pragma once

void RegisterSceneFlowComponents();
