# The browser build's libraries, under the names the native build's
# find_package and pkg-config calls give them. Bullet, SDL2 and SDL2_mixer are Debian's
# sources built for WebAssembly by ./web.sh into BREZZO_WEB_DEPS; the
# header-only libraries are Debian's own headers, reached through a folder of
# links so that the compiler sees those and none of the host's other headers.

set(BREZZO_WEB_DEPS "" CACHE PATH "Where ./web.sh installed Bullet and SDL2 built for WebAssembly")
foreach(library BulletDynamics SDL2 SDL2_mixer)
  if(NOT EXISTS "${BREZZO_WEB_DEPS}/lib/lib${library}.a")
    message(FATAL_ERROR "BREZZO_WEB_DEPS (${BREZZO_WEB_DEPS}) holds no ${library} built for WebAssembly: build with ./web.sh build")
  endif()
endforeach()

set(hostHeaders ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${hostHeaders})
foreach(folder glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: install the native build's packages (./web.sh does)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${hostHeaders}/${folder} SYMBOLIC)
endforeach()

function(brezzo_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

brezzo_web_headers(glm::glm ${hostHeaders})
brezzo_web_headers(nlohmann_json::nlohmann_json ${hostHeaders})
brezzo_web_headers(CLI11::CLI11 ${hostHeaders})

# stb's implementations are compiled here: Debian's come as a host library.
add_library(brezzo_web_stb STATIC ${PROJECT_SOURCE_DIR}/app/web/StbImplementations.cpp)
target_include_directories(brezzo_web_stb SYSTEM PUBLIC ${hostHeaders}/stb)
add_library(PkgConfig::STB ALIAS brezzo_web_stb)

add_library(PkgConfig::BULLET_SINGLE INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET_SINGLE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BREZZO_WEB_DEPS}/include/bullet"
  INTERFACE_LINK_LIBRARIES
    "${BREZZO_WEB_DEPS}/lib/libBulletDynamics.a;${BREZZO_WEB_DEPS}/lib/libBulletCollision.a;${BREZZO_WEB_DEPS}/lib/libLinearMath.a")

add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BREZZO_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${BREZZO_WEB_DEPS}/lib/libSDL2.a")

add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BREZZO_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${BREZZO_WEB_DEPS}/lib/libSDL2_mixer.a;SDL2::SDL2")

# WebGL 2 is OpenGL ES 3.0, from emscripten's own headers.
add_library(brezzo_opengl INTERFACE)
target_link_options(brezzo_opengl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# CMake knows no whole-archive linking for emscripten; its linker (wasm-ld)
# takes the same flags as GNU ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
