# The fuzz targets: each one's name (tests/fuzz/<name>_fuzz.cpp) and the
# sources of the code it reads with. Read by the test suite (tests/fuzz) and by
# the clang build of the targets (tests/fuzz/clang), which define
# halvick_fuzz_target each for their side.
halvick_fuzz_target(save_file game/data/save_text.cpp game/data/save_cipher.cpp)
# What reading object trees (templates, scenes) and typed fields needs.
set(FUZZ_TREE_SOURCES
  engine/core/block_pool.cpp engine/core/engine_context.cpp engine/core/log.cpp engine/core/time.cpp
  engine/routine/delayed_calls.cpp engine/routine/routine_runner.cpp
  engine/scene/component.cpp engine/scene/game_object.cpp engine/scene/lifecycle.cpp engine/scene/object.cpp
  engine/scene/scene.cpp engine/scene/scene_manager.cpp engine/scene/scene_queries.cpp engine/scene/transform.cpp
  engine/resource/component_registry.cpp engine/resource/content_files.cpp engine/resource/data_asset_registry.cpp
  engine/resource/field_reader.cpp engine/resource/field_traits.cpp engine/resource/instantiate.cpp
  engine/resource/object_description.cpp engine/resource/resources.cpp engine/resource/template.cpp
  engine/resource/tree_builder.cpp engine/io/regular_file.cpp)

halvick_fuzz_target(template ${FUZZ_TREE_SOURCES})
halvick_fuzz_target(level_config game/level/level_config_reader.cpp)
halvick_fuzz_target(preferences engine/prefs/preference_text.cpp)
halvick_fuzz_target(scene ${FUZZ_TREE_SOURCES} engine/resource/scene_files.cpp)
# The log's event keeps its listeners in the block pool.
halvick_fuzz_target(localization engine/text/localization.cpp engine/core/engine_context.cpp engine/core/log.cpp
  engine/core/block_pool.cpp engine/resource/content_files.cpp engine/io/regular_file.cpp)
halvick_fuzz_target(animation engine/animation/animator_controller.cpp engine/animation/animation_state_machine.cpp
  engine/animation/state_hook.cpp engine/core/log.cpp engine/core/block_pool.cpp engine/resource/content_files.cpp
  engine/io/regular_file.cpp)
halvick_fuzz_target(ad_settings engine/ads/ad_settings.cpp ${FUZZ_TREE_SOURCES})
halvick_fuzz_target(shop_config game/data/shop_config.cpp engine/resource/content_files.cpp engine/io/regular_file.cpp)
# The game's screen table is a stand-in: the parser only asks whether a name exists.
halvick_fuzz_target(command_line app/command_line.cpp engine/net/http_request.cpp tests/fuzz/show_screen_stand_in.cpp)
halvick_fuzz_target(remote_config game/data/remote_config_reader.cpp)
