# Warning and sanitizer flags shared by every target of the project.
add_library(tessarion_options INTERFACE)
target_compile_options(tessarion_options INTERFACE -Wall -Wextra $<$<BOOL:${TESSARION_WERROR}>:-Werror>)

if(TESSARION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  add_library(tessarion_keep_modules OBJECT ${CMAKE_CURRENT_LIST_DIR}/KeepModules.c)
  link_libraries(tessarion_keep_modules)
endif()

# Adds the project's warnings to a target: tessarion_target(name).
function(tessarion_target name)
  target_link_libraries(${name} PRIVATE tessarion_options)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

if(TESSARION_FUZZ)
  # As in the sanitize build, the first undefined behaviour stops the run, so the fuzzer keeps the input.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
