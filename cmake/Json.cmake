# nlohmann/json, header-only: the kept characters' file and the page's answers
# are JSON. A cross compiler sees its headers alone, not the host's whole
# include directory.
find_path(KELMORA_NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(kelmora_json_only ${CMAKE_BINARY_DIR}/json-headers)
file(MAKE_DIRECTORY ${kelmora_json_only})
file(CREATE_LINK ${KELMORA_NLOHMANN_JSON_DIR}/nlohmann ${kelmora_json_only}/nlohmann SYMBOLIC)
add_library(kelmora_json INTERFACE)
target_include_directories(kelmora_json SYSTEM INTERFACE ${kelmora_json_only})
