# The scenes made with lib3ds: the shipped knot and the player's test fixtures
# come from the same code; the large model is also written in the other
# formats the viewer reads.
add_library(sarvell_modelfixtures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/modelfixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modelfixtures_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modelfixtures_knot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modelfixtures_large.cpp
  ${CMAKE_CURRENT_LIST_DIR}/largemodelformats.cpp
)
target_include_directories(sarvell_modelfixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sarvell_modelfixtures PUBLIC lib3ds::lib3ds)

add_executable(make_knot ${CMAKE_CURRENT_LIST_DIR}/make_knot.cpp)
target_link_libraries(make_knot PRIVATE sarvell_modelfixtures)

add_executable(make_large_model ${CMAKE_CURRENT_LIST_DIR}/make_large_model.cpp)
target_link_libraries(make_large_model PRIVATE sarvell_modelfixtures)
