# The browser build's libraries: built by scripts/web_deps.sh from Debian's
# source packages into HALVICK_WEB_PREFIX, as the same targets the desktop
# build finds on the system. The web build plays its sound on SDL's own audio
# (no SDL2_mixer), fetches nothing (no libcurl), writes no PNG
# files (no libpng) and runs on one thread.
set(HALVICK_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH "Libraries of the web build")
if(NOT EXISTS "${HALVICK_WEB_PREFIX}/.done")
  message(FATAL_ERROR "The web build's libraries are missing in ${HALVICK_WEB_PREFIX}: run ./web.sh")
endif()

function(halvick_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${HALVICK_WEB_PREFIX}/include")
  if(ARGN)
    list(TRANSFORM ARGN PREPEND "${HALVICK_WEB_PREFIX}/lib/")
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

halvick_web_library(nlohmann_json::nlohmann_json)
halvick_web_library(glm::glm)
halvick_web_library(OpenSSL::Crypto libcrypto.a)
halvick_web_library(SDL2::SDL2 libSDL2.a)
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${HALVICK_WEB_PREFIX}/include/SDL2")
halvick_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
halvick_web_library(PkgConfig::SDL2_MIXER)
halvick_web_library(Threads::Threads)
halvick_web_library(CURL::libcurl)
halvick_web_library(PNG::PNG)

# The game's coroutines on libc++ 13 (web/compat/coroutine).
add_compile_options(-isystem "${PROJECT_SOURCE_DIR}/web/compat" -Wno-deprecated-experimental-coroutine)
# Bad content is reported through exceptions (the JSON reader): they are caught, not aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
