#include "game/level/object_pooler.h"

#include "game/foundation/placeholder_calls.h"

engine::GameObject* ObjectPooler::GetCube() { return nullptr; }
std::shared_ptr<engine::Material> ObjectPooler::GetCurrentCubeMaterial() { return nullptr; }
engine::GameObject* ObjectPooler::GetCoin() { return nullptr; }
engine::GameObject* ObjectPooler::GetCollectablePrefab(Tobrenn::Halvick::CollectableType /*type*/) { return nullptr; }
engine::GameObject* ObjectPooler::GetDestinationSegment() { return nullptr; }
void ObjectPooler::CLear() { PlaceholderCalls::Record("ObjectPooler.CLear"); }
