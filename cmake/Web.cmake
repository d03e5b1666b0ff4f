# The browser build, configured with emcmake by tools/web/build.sh: the SDL2 window program with
# the browser's own main loop, fonts and saves (src/Platform/Web), linked to the libraries
# tools/web/build-deps.sh built, packed into one folder a static web host can serve.

set(ARMWRESTLE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "The browser's SDL2, SDL2_image, SDL2_ttf, HarfBuzz and FreeType (tools/web/build-deps.sh)")
set(ARMWRESTLE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "The folder of the page")
if(NOT EXISTS "${ARMWRESTLE_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "No browser libraries in ${ARMWRESTLE_WEB_DEPS}: run tools/web/build-deps.sh")
endif()

# The window's code less its fontconfig lookup, which the bundled fonts replace.
file(GLOB web_window_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Platform/Sdl/*.cpp")
list(REMOVE_ITEM web_window_sources "${CMAKE_SOURCE_DIR}/src/Platform/Sdl/SystemFontFiles.cpp")
file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Platform/Web/*.cpp")
add_library(armwrestle_web STATIC ${web_window_sources} ${web_sources})
target_include_directories(armwrestle_web PUBLIC "${CMAKE_SOURCE_DIR}/src"
    "${ARMWRESTLE_WEB_DEPS}/include/SDL2" "${ARMWRESTLE_WEB_DEPS}/include")
foreach(library SDL2_ttf harfbuzz freetype SDL2_image SDL2)
    target_link_libraries(armwrestle_web PUBLIC "${ARMWRESTLE_WEB_DEPS}/lib/lib${library}.a")
endforeach()
target_link_libraries(armwrestle_web PUBLIC armwrestle_driver)

# The client of the online games service (src/Online) with the browser's fetch for its transport.
# Its JSON is Debian's nlohmann/json, a header-only library: its folder alone, not the system's
# headers, which are not the browser's.
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "No nlohmann/json: run tools/install-deps.sh")
endif()
set(web_json_include "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${web_json_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_json_include}/nlohmann" SYMBOLIC)
file(GLOB web_online_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Online/*.cpp"
    "${CMAKE_SOURCE_DIR}/src/Online/Fetch/*.cpp")
add_library(armwrestle_online STATIC ${web_online_sources})
target_include_directories(armwrestle_online PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_include_directories(armwrestle_online SYSTEM PRIVATE "${web_json_include}")
target_link_libraries(armwrestle_online PUBLIC armwrestle_driver)
# The address of the service a page built with it uses unless its address says otherwise.
set(ARMWRESTLE_WEB_GAMES_SERVICE "" CACHE STRING
    "The online games service's address (https://...) the page reports to; empty: none")
if(ARMWRESTLE_WEB_GAMES_SERVICE AND NOT ARMWRESTLE_WEB_GAMES_SERVICE MATCHES "^https?://[^\"\\ ]+$")
    message(FATAL_ERROR "ARMWRESTLE_WEB_GAMES_SERVICE is not an http:// or https:// address")
endif()

# The fonts, cut down to the letters of our texts, and their licences.
file(GLOB web_locale_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/Locale/*.txt")
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
add_custom_command(OUTPUT "${web_fonts}/stamp"
    COMMAND "${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py" "${CMAKE_SOURCE_DIR}/assets/Locale"
            "${web_fonts}" "${ARMWRESTLE_WEB_OUT}/licences"
    COMMAND "${CMAKE_COMMAND}" -E touch "${web_fonts}/stamp"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py" ${web_locale_files}
    COMMENT "Cutting the fonts down to our texts")
add_custom_target(armwrestle_web_fonts DEPENDS "${web_fonts}/stamp")

# The licences of what the page is built from: the libraries (the same Debian sources the
# desktop's packages come from) and emscripten's own libraries.
set(web_licence_outputs)
foreach(package libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libfreetype6 libharfbuzz0b
                emscripten)
    set(licence "${ARMWRESTLE_WEB_OUT}/licences/LICENSE-${package}.txt")
    add_custom_command(OUTPUT "${licence}"
        COMMAND "${CMAKE_COMMAND}" -E copy "/usr/share/doc/${package}/copyright" "${licence}"
        DEPENDS "/usr/share/doc/${package}/copyright")
    list(APPEND web_licence_outputs "${licence}")
endforeach()
add_custom_target(armwrestle_web_licences ALL DEPENDS ${web_licence_outputs})

# The sounds, packed small.
file(GLOB web_audio_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/audio/*.wav")
set(web_audio "${CMAKE_BINARY_DIR}/sounds")
add_custom_command(OUTPUT "${web_audio}/stamp"
    COMMAND "${CMAKE_SOURCE_DIR}/tools/web/pack-audio.sh" "${CMAKE_SOURCE_DIR}/assets/audio"
            "${web_audio}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${web_audio}/stamp"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/pack-audio.sh" ${web_audio_files}
    COMMENT "Packing the sounds")
add_custom_target(armwrestle_web_audio DEPENDS "${web_audio}/stamp")

file(GLOB_RECURSE web_asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(web_pre_js "${CMAKE_SOURCE_DIR}/src/Platform/Web/page/pre.js")
set(web_pixel_ratio_js "${CMAKE_SOURCE_DIR}/src/Platform/Web/pixel-ratio.js")
add_executable(armwrestle src/App/WebMain.cpp)
add_dependencies(armwrestle armwrestle_web_fonts armwrestle_web_audio)
target_link_libraries(armwrestle PRIVATE armwrestle_web armwrestle_online)
target_compile_definitions(armwrestle PRIVATE
    ARMWRESTLE_WEB_GAMES_SERVICE="${ARMWRESTLE_WEB_GAMES_SERVICE}")
# Linked beside the build; the page's folder gets it under hashed names (below).
set(web_built "${CMAKE_BINARY_DIR}/page")
set_target_properties(armwrestle PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${web_built}"
    LINK_DEPENDS "${web_pre_js};${web_pixel_ratio_js};${web_fonts}/stamp;${web_audio}/stamp;${web_asset_files}")
target_link_options(armwrestle PRIVATE
    -lopenal -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    # A script run waits for the browser's frames in the middle of the driver's loop.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "--pre-js=${web_pre_js}"
    "--js-library=${web_pixel_ratio_js}"
    # Every asset as it is but the sounds, which go packed.
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${web_audio}@/assets/audio"
    "--preload-file=${web_fonts}@/fonts"
    "--exclude-file=*/assets/audio/*" "--exclude-file=*.md" "--exclude-file=*/stamp")

# The page around the game: index.html, the manifest, the icons and the service worker, with the
# game's script, code and data under names that carry their hashes (tools/web/package-page.py).
file(GLOB_RECURSE web_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/Platform/Web/page/*")
list(REMOVE_ITEM web_page_files "${web_pre_js}")
set(web_packer "${CMAKE_SOURCE_DIR}/tools/web/package-page.py")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/page.stamp"
    COMMAND "${web_packer}" "${web_built}" "${CMAKE_SOURCE_DIR}/src/Platform/Web/page"
            "${ARMWRESTLE_WEB_OUT}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/page.stamp"
    DEPENDS armwrestle "$<TARGET_FILE:armwrestle>" ${web_page_files} "${web_packer}"
    COMMENT "Laying out the page with hashed names")
add_custom_target(armwrestle_web_page ALL DEPENDS "${CMAKE_BINARY_DIR}/page.stamp")

# For node, with the repository's files where the tests look for them (tests/web/node-files.js):
# the headless driver, which tests/web/driver-transcripts-test.sh holds to the desktop's
# transcripts, and on request (target armwrestle_node_tests) the engine's and the game's tests.
set(web_node_pre_js "${CMAKE_SOURCE_DIR}/tests/web/node-files.js")
function(armwrestle_for_node target)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -lnodefs.js
        "--pre-js=${web_node_pre_js}")
    set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_node_pre_js}")
endfunction()
armwrestle_for_node(armwrestle-run)

if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    add_library(armwrestle_node_test_support STATIC EXCLUDE_FROM_ALL
        "${CMAKE_SOURCE_DIR}/tests/support/AllocationCounter.cpp")
    target_include_directories(armwrestle_node_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
    add_custom_target(armwrestle_node_tests)
    foreach(dir engine game)
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
        # It holds the number stand-ins to the C++ library's own results, which this one lacks.
        list(FILTER sources EXCLUDE REGEX "NumberTextTest.cpp$")
        add_executable(test_${dir} EXCLUDE_FROM_ALL ${sources})
        target_link_libraries(test_${dir} PRIVATE armwrestle_headless armwrestle_node_test_support
                                                   gtest_main)
        target_compile_definitions(test_${dir} PRIVATE
            ARMWRESTLE_TEST_DIR="${CMAKE_SOURCE_DIR}/tests/${dir}" ARMWRESTLE_RUN_BIN="")
        armwrestle_for_node(test_${dir})
        add_dependencies(armwrestle_node_tests test_${dir})
    endforeach()
endif()
