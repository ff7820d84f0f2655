# Build settings of the game: values a release build may replace on the command line.
set(HALVICK_PACKAGE_NAME "com.tobrenn.halvick" CACHE STRING "Application identifier (package name)")
set(HALVICK_VERSION_TEXT "${PROJECT_VERSION}" CACHE STRING "Version text shown to the player")
set(HALVICK_SAVE_PASSPHRASE "Hv7#qLm2pX9!s" CACHE STRING "Save-file pass phrase (13 printable characters)")
set(HALVICK_SAVE_MODULE "Halvick" CACHE STRING "Module word of the save file's type tag")
set(HALVICK_ADS_APP_KEY "1f3a9c2e" CACHE STRING "Ad network application key (8 lowercase hex digits)")
set(HALVICK_PRIVACY_URL "https://tobrenn.example/privacy" CACHE STRING "Privacy-policy page")
# Where the published version and the banner flag are read from (http/https
# address or a file); empty: nothing is fetched and the defaults stay.
set(HALVICK_REMOTE_CONFIG_URL "" CACHE STRING "Remote configuration address")
# The stores' own addresses, each followed directly by the app's identifier.
set(HALVICK_STORE_GOOGLE_PLAY_PREFIX "https://play.google.com/store/apps/details?id=" CACHE STRING
  "Google Play listing page prefix")
set(HALVICK_STORE_GALAXY_STORE_PREFIX "https://apps.samsung.com/appquery/AppRating.as?appId=" CACHE STRING
  "Galaxy Store rating page prefix")
set(HALVICK_STORE_HUAWEI_PREFIX "https://appgallery.huawei.com/#/app/" CACHE STRING "Huawei AppGallery app page prefix")
# The package-name part of builds published in the MiGetApp store.
set(HALVICK_STORE_EXT_MIGETAPP ".migc" CACHE STRING "Package-name part of MiGetApp builds (ends in .migc)")

string(LENGTH "${HALVICK_SAVE_PASSPHRASE}" _halvick_pass_len)
if(NOT _halvick_pass_len EQUAL 13)
  message(FATAL_ERROR "HALVICK_SAVE_PASSPHRASE must be 13 characters")
endif()
if(NOT HALVICK_ADS_APP_KEY MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
  message(FATAL_ERROR "HALVICK_ADS_APP_KEY must be 8 lowercase hexadecimal digits")
endif()

foreach(_halvick_prefix HALVICK_STORE_GOOGLE_PLAY_PREFIX HALVICK_STORE_GALAXY_STORE_PREFIX HALVICK_STORE_HUAWEI_PREFIX)
  if(NOT ${_halvick_prefix} MATCHES "^https?://[^ ]+$")
    message(FATAL_ERROR "${_halvick_prefix} must be an http:// or https:// address")
  endif()
endforeach()
if(NOT HALVICK_STORE_EXT_MIGETAPP MATCHES "\\.migc$")
  message(FATAL_ERROR "HALVICK_STORE_EXT_MIGETAPP must end in .migc")
endif()

set(HALVICK_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content" CACHE PATH "Folder of the game's authored data")
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/halvick/build_settings.h @ONLY)
