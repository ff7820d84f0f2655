/*
 * Scaling by frame time keeps the turning speed independent of frame rate.
 */
#include "game/ui/widgets/ui_rotate.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

void UIRotate::Update() { transform()->Rotate(rotateAxis * speed * engine::Time::DeltaTime()); }
