// Field readers for types whose authored keys are the names of their public
// members, so that each name is written once:
//   ENGINE_REGISTER_COMPONENT(UIShop, coinText, tabGroup, closeButton);
// registers UIShop under "UIShop" reading c.coinText from "coinText" and so on;
//   ENGINE_READ_MEMBERS(r, c, pagePrefab, itemPerPage);
// reads the same way inside a reader that checks more afterwards.
// Members behind setters, enums by name and checks stay in the reader function.
#pragma once

#include "engine/resource/component_registry.h"
#include "engine/resource/field_reader.h"

// Calls macro(x) for each further argument (up to 256 of them).
#define ENGINE_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_FE_EXPAND(ENGINE_FE_STEP(macro, __VA_ARGS__)))
#define ENGINE_FE_STEP(macro, first, ...) macro(first) __VA_OPT__(ENGINE_FE_AGAIN ENGINE_FE_PARENS(macro, __VA_ARGS__))
#define ENGINE_FE_AGAIN() ENGINE_FE_STEP
#define ENGINE_FE_PARENS ()
#define ENGINE_FE_EXPAND(...) ENGINE_FE_EXPAND3(ENGINE_FE_EXPAND3(ENGINE_FE_EXPAND3(ENGINE_FE_EXPAND3(__VA_ARGS__))))
#define ENGINE_FE_EXPAND3(...) ENGINE_FE_EXPAND2(ENGINE_FE_EXPAND2(ENGINE_FE_EXPAND2(ENGINE_FE_EXPAND2(__VA_ARGS__))))
#define ENGINE_FE_EXPAND2(...) ENGINE_FE_EXPAND1(ENGINE_FE_EXPAND1(ENGINE_FE_EXPAND1(ENGINE_FE_EXPAND1(__VA_ARGS__))))
#define ENGINE_FE_EXPAND1(...) __VA_ARGS__

// Reads each named member of `object` from the key of the same name.
#define ENGINE_READ_MEMBERS(reader, object, ...) \
  do {                                           \
    auto& engine_fields_reader_ = (reader);      \
    auto& engine_fields_object_ = (object);      \
    ENGINE_FOR_EACH(ENGINE_READ_MEMBER_, __VA_ARGS__) \
  } while (false)
#define ENGINE_READ_MEMBER_(member) engine_fields_reader_.Field(#member, engine_fields_object_.member);

// Registers Type under its own name; its fields are the named members.
#define ENGINE_REGISTER_COMPONENT(Type, ...)                                  \
  ::engine::ComponentRegistry::Register<Type>(#Type, [](::engine::FieldReader& r, Type& c) { \
    ENGINE_READ_MEMBERS(r, c, __VA_ARGS__);                                   \
  })
