# One of the game's own libraries: every source under the calling folder, the
# project root as include folder, strict warnings. What it links is written
# beside the call, where tools/check_layers.py reads it.
function(catracks_game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  catracks_warnings(${name})
endfunction()
